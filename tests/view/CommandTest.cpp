#include "view/Command.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qm {
namespace {

std::vector<std::string> Reported;

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reported.clear();
    SetErrorReport([](const std::string& Text) { Reported.push_back(Text); });
  }
  void TearDown() override { SetErrorReport(nullptr); }
};

TEST_F(CommandTest, AnErrorIsReportedOnceAfterTheViewIsSettled) {
  std::vector<std::string> Order;
  const bool Ran = RunCommand(
      [&] {
        Order.push_back("command");
        throw std::runtime_error("Cannot open file \"x.ppf\".");
      },
      [&] {
        Order.push_back("settle");
        EXPECT_TRUE(Reported.empty()) << "the window is set right before the message shows";
      });
  EXPECT_FALSE(Ran);
  EXPECT_EQ(Order, (std::vector<std::string>{"command", "settle"}));
  EXPECT_EQ(Reported, std::vector<std::string>{"Cannot open file \"x.ppf\"."});
}

TEST_F(CommandTest, ACommandThatRunsThroughReportsNothingAndSettlesNothing) {
  bool Settled = false;
  EXPECT_TRUE(RunCommand([] {}, [&] { Settled = true; }));
  EXPECT_FALSE(Settled);
  EXPECT_TRUE(Reported.empty());
}

TEST_F(CommandTest, AFailingSettleIsReportedWithTheError) {
  EXPECT_FALSE(RunCommand([] { throw 42; }, [] { throw std::runtime_error("and then this"); }));
  EXPECT_EQ(Reported, std::vector<std::string>{"Unknown error\nand then this"});
}

}  // namespace
}  // namespace qm
