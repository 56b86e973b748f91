// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every benchmark in several rounds and prints each measured case beside its floor: a
// benchmark named "X/Floor..." is the floor of every "X/..." case. Within a round a case and its
// floor run close together, so the ratio of the two is taken round by round and the median ratio
// printed: a machine busy in one round then moves case and floor alike.
//
// Usage: quillmark-bench [--rounds=N] [Google Benchmark options]   (N defaults to 5)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// "Group/Variant/Args..." pairs with "Group/Floor/Args...": the key drops the variant.
std::string PairKey(const std::string& Name) {
  const size_t First = Name.find('/');
  if (First == std::string::npos) return Name;
  const size_t Second = Name.find('/', First + 1);
  return Name.substr(0, First) + (Second == std::string::npos ? "" : Name.substr(Second));
}

bool IsFloor(const std::string& Name) {
  const size_t First = Name.find('/');
  return First != std::string::npos && Name.compare(First + 1, 5, "Floor") == 0;
}

double Median(std::vector<double> Values) {
  if (Values.empty()) return 0;
  std::sort(Values.begin(), Values.end());
  const size_t N = Values.size();
  return N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

// Keeps every round's times; shows the first round's table as Google Benchmark prints it.
class TRoundsReporter : public benchmark::ConsoleReporter {
 public:
  int Round = 0;

  bool ReportContext(const Context& C) override {
    return Round == 0 ? ConsoleReporter::ReportContext(C) : true;
  }
  void ReportRuns(const std::vector<Run>& Runs) override {
    if (Round == 0) ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs) {
      if (R.run_type != Run::RT_Iteration || R.error_occurred) continue;
      const std::string Name = R.benchmark_name();
      if (std::find(FOrder.begin(), FOrder.end(), Name) == FOrder.end()) FOrder.push_back(Name);
      FTimes[Name].resize(static_cast<size_t>(Round) + 1);
      FTimes[Name][static_cast<size_t>(Round)] = R.GetAdjustedRealTime();
      FUnits[Name] = benchmark::GetTimeUnitString(R.time_unit);
    }
  }
  void Finalize() override {
    if (Round == 0) ConsoleReporter::Finalize();
  }

  void PrintRatios(int Rounds) const {
    std::map<std::string, std::string> FloorOf;
    for (const std::string& Name : FOrder)
      if (IsFloor(Name)) FloorOf[PairKey(Name)] = Name;
    if (FloorOf.empty()) return;
    std::printf("\nMedian of %d rounds; the ratio is taken within each round.\n", Rounds);
    std::printf("%-44s %12s %12s %4s %8s %15s\n", "case", "time", "floor", "", "ratio",
                "ratio min-max");
    for (const std::string& Name : FOrder) {
      if (IsFloor(Name)) continue;
      const auto It = FloorOf.find(PairKey(Name));
      if (It == FloorOf.end()) continue;
      const std::vector<double>& Case = FTimes.at(Name);
      const std::vector<double>& Floor = FTimes.at(It->second);
      std::vector<double> Ratios;
      for (size_t R = 0; R < Case.size() && R < Floor.size(); ++R)
        if (Case[R] > 0 && Floor[R] > 0) Ratios.push_back(Case[R] / Floor[R]);
      if (Ratios.empty()) continue;
      const auto [Low, High] = std::minmax_element(Ratios.begin(), Ratios.end());
      std::printf("%-44s %12.3f %12.3f %4s %8.2f %7.2f-%-7.2f\n", Name.c_str(), Median(Case),
                  Median(Floor), FUnits.at(Name).c_str(), Median(Ratios), *Low, *High);
    }
  }

 private:
  std::vector<std::string> FOrder;
  std::map<std::string, std::vector<double>> FTimes;
  std::map<std::string, std::string> FUnits;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int Rounds = 5;
  std::vector<char*> Args;
  for (int I = 0; I < argc; ++I) {
    if (std::strncmp(argv[I], "--rounds=", 9) == 0)
      Rounds = std::max(1, std::atoi(argv[I] + 9));
    else
      Args.push_back(argv[I]);
  }
  int Count = static_cast<int>(Args.size());
  Args.push_back(nullptr);
  QApplication App(Count, Args.data());
  benchmark::Initialize(&Count, Args.data());
  if (benchmark::ReportUnrecognizedArguments(Count, Args.data())) return 1;
  TRoundsReporter Reporter;
  for (Reporter.Round = 0; Reporter.Round < Rounds; ++Reporter.Round) {
    if (Reporter.Round > 0) std::fprintf(stderr, "round %d of %d\n", Reporter.Round + 1, Rounds);
    benchmark::RunSpecifiedBenchmarks(&Reporter);
  }
  Reporter.PrintRatios(Rounds);
  benchmark::Shutdown();
  return 0;
}
