// SPDX-License-Identifier: GPL-3.0-or-later
// The question before printing or exporting a design with problems: the open design's points to
// Check Design, which marks them; several documents' (not open) do not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "view/PatchPrint.h"

namespace qm {
namespace {

TEST(ProblemQuestion, OnlyTheOpenDesignIsSentToCheckDesign) {
  const struct {
    bool (*Ask)(const std::vector<std::string>&);
    const char* Begins;
    bool Hint;
  } Cases[] = {{AskPrintAnyway, "The design has a problem:", true},
               {AskExportAnyway, "The design has a problem:", true},
               {AskPrintSeveralAnyway, "The designs have a problem:", false},
               {AskExportSeveralAnyway, "The designs have a problem:", false}};
  for (const auto& C : Cases) {
    QString Shown;
    QTimer::singleShot(0, [&] {
      auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(Box, nullptr);
      Shown = Box->text();
      Box->reject();
    });
    EXPECT_FALSE(C.Ask({"a.ppf: row 1, port 3: text \"{?}\" is empty"})) << "cancelled";
    EXPECT_TRUE(Shown.startsWith(C.Begins)) << Shown.toStdString();
    EXPECT_EQ(Shown.contains("Check Design"), C.Hint) << Shown.toStdString();
  }
}

}  // namespace
}  // namespace qm
