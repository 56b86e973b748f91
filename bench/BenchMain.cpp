// Runs every benchmark and prints, after the table, each measured case beside its floor: a
// benchmark named "X/Floor..." is the floor of every "X/..." case run before or after it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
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

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Iteration && !R.error_occurred)
        FTimes.emplace_back(R.benchmark_name(), R.GetAdjustedRealTime());
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::map<std::string, double> Floors;
    for (const auto& [Name, Time] : FTimes)
      if (IsFloor(Name)) Floors[PairKey(Name)] = Time;
    if (Floors.empty()) return;
    std::printf("\n%-50s %14s %14s %8s\n", "case", "time", "floor", "ratio");
    for (const auto& [Name, Time] : FTimes) {
      if (IsFloor(Name)) continue;
      if (auto It = Floors.find(PairKey(Name)); It != Floors.end())
        std::printf("%-50s %14.1f %14.1f %8.2f\n", Name.c_str(), Time, It->second,
                    Time / It->second);
    }
  }

 private:
  std::vector<std::pair<std::string, double>> FTimes;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}
