// SPDX-License-Identifier: GPL-3.0-or-later
// The panel editor: faults beside their fields and under the drawing, the drawing following the
// fields, undo inside the editor, and every field reachable by its own underlined letter.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <set>

#include "ui/PanelEditorForm.h"

namespace qm {
namespace {

// A draft without faults, its values held as text. Parts not set here keep their defaults, such as
// the "7" in LabelRows.
TPanelDraft TenInch() {
  TPanelDraft D;
  D.Width = "254", D.FirstColumn = "41.75", D.Pitch = "15.5", D.Count = "12";
  D.LabelLeft = "34", D.LabelWidth = "186";
  return D;
}

// The fixed size and the white fill, without which the pixels would start undefined, let two
// drawings be compared exactly.
QImage Drawn(const TPanelEditorForm& Editor) {
  QImage Image(400, 120, QImage::Format_RGB32);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  Editor.Drawing->Draw(Painter, Image.width(), Image.height());
  return Image;
}

// Selecting all makes the first key replace the old text. Real key events count as edits by the
// user, which setText() would not.
void Type(QLineEdit* Field, const QString& Text) {
  Field->selectAll();
  QTest::keyClicks(Field, Text);
}

TEST(PanelEditor, AFaultStandsBesideItsFieldsAndUndoTakesTheEditBack) {
  TPanelEditorForm Editor(TenInch());
  Editor.show();
  EXPECT_TRUE(Editor.Fault->text().isEmpty());
  const QImage Before = Drawn(Editor);

  Type(Editor.Fields["Pitch"], "0");
  EXPECT_EQ(Editor.Fault->text(), "the column pitch must be above 0, not 0");
  EXPECT_FALSE(Editor.PartFaults[TDraftPart::Columns]->isHidden());
  EXPECT_EQ(Editor.PartFaults[TDraftPart::Columns]->text(), Editor.Fault->text());
  EXPECT_TRUE(Editor.PartFaults[TDraftPart::Outline]->isHidden());

  Type(Editor.Fields["Pitch"], "16");
  EXPECT_TRUE(Editor.Fault->text().isEmpty());
  EXPECT_TRUE(Editor.PartFaults[TDraftPart::Columns]->isHidden());
  EXPECT_NE(Drawn(Editor), Before) << "the ports moved";

  // Row 1 runs from 7 to 15, so a second row starting at 10 begins inside it.
  Type(Editor.Fields["LabelRows"], "7 10");  // a fault of two statements' values
  EXPECT_EQ(Editor.PartFaults[TDraftPart::LabelRows]->text(),
            "label row 2 (top 10) overlaps label row 1 (from 7 to 15)");

  // One step for each field's edits: the rows, then the pitch.
  Editor.History.undo();
  EXPECT_EQ(Editor.Fields["LabelRows"]->text(), "7");
  EXPECT_TRUE(Editor.Fault->text().isEmpty());
  Editor.History.undo();
  // Typing "0" and then "16" was a single step, so one undo passes over the faulty value back to
  // the first one.
  EXPECT_EQ(Editor.Fields["Pitch"]->text(), "15.5");
  EXPECT_EQ(Drawn(Editor), Before);
  Editor.History.redo();
  EXPECT_EQ(Editor.Fields["Pitch"]->text(), "16");
}

TEST(PanelEditor, EveryFieldHasItsOwnLetterAndName) {
  TPanelEditorForm Editor(TenInch());
  std::set<QChar> Letters;
  int Buddies = 0;
  for (QLabel* Label : Editor.findChildren<QLabel*>()) {
    // Labels without a buddy belong to no field and need no letter.
    if (!Label->buddy()) continue;
    ++Buddies;
    const qsizetype Amp = Label->text().indexOf('&');
    // indexOf() gives -1 when there is no '&', and the next statement would then take the label's
    // first character for its letter.
    ASSERT_GE(Amp, 0) << Label->text().toStdString();
    EXPECT_TRUE(Letters.insert(Label->text().at(Amp + 1).toLower()).second)
        << "letter of " << Label->text().toStdString() << " used twice";
    EXPECT_FALSE(Label->buddy()->accessibleName().isEmpty()) << Label->text().toStdString();
  }
  // Catches a field whose label lost its buddy, which the loop would silently pass over.
  EXPECT_EQ(Buddies, 16);
}

}  // namespace
}  // namespace qm
