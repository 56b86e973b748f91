// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Command.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/ErrorCapture.h"

namespace qm {
namespace {

class CommandTest : public ::testing::Test {
 protected:
  // Built anew with the fixture for each test, so Reported holds only what that test's own
  // commands reported.
  test::TErrorCapture Errors;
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
        EXPECT_TRUE(Errors.Reported.empty()) << "the window is set right before the message shows";
      });
  EXPECT_FALSE(Ran);
  EXPECT_EQ(Order, (std::vector<std::string>{"command", "settle"}));
  EXPECT_EQ(Errors.Reported, std::vector<std::string>{"Cannot open file \"x.ppf\"."});
}

// The second callback is for failure only: a command that returns normally gives true and leaves
// the view as the command left it.
TEST_F(CommandTest, ACommandThatRunsThroughReportsNothingAndSettlesNothing) {
  bool Settled = false;
  EXPECT_TRUE(RunCommand([] {}, [&] { Settled = true; }));
  EXPECT_FALSE(Settled);
  EXPECT_TRUE(Errors.Reported.empty());
}

// An int is no std::exception and carries no text, so "Unknown error" stands in for it. The settle
// step's own exception does not escape RunCommand either: its text joins the same report on a
// second line.
TEST_F(CommandTest, AFailingSettleIsReportedWithTheError) {
  EXPECT_FALSE(RunCommand([] { throw 42; }, [] { throw std::runtime_error("and then this"); }));
  EXPECT_EQ(Errors.Reported, std::vector<std::string>{"Unknown error\nand then this"});
}

}  // namespace
}  // namespace qm
