// SPDX-License-Identifier: GPL-3.0-or-later
// The panel editor's draft: the description its fields make, read by quillmark-ppd's own reader,
// each refusal at the fields of its statement, and the files written as the tool writes them.
#include "formats/PanelDraft.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qm {
namespace {

namespace fs = std::filesystem;

// Checks TPanelDraft, a panel description held as typed strings, by reading, checking and writing
// it. One complete draft is the common starting point: a test either writes it and compares the
// result with the bundled panel, or changes a field and expects a particular fault. Files go into
// a temporary folder that is made for each test and removed after it. Bytes reads a file in
// binary, so the comparisons see line endings too, and gives an empty string for a file that
// cannot be opened.
std::string Bytes(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// The bundled 10-inch 12-port panel typed into the editor's fields.
TPanelDraft TenInchTwelvePorts() {
  // The numbers have to agree with each other, as the draft must pass Check unchanged. The twelfth
  // port centre is at 41.75 + 11 * 15.5 = 212.25, so with the radius it ends at 217.75, inside the
  // width of 254.
  TPanelDraft D;
  D.Name = "10in-1U-12port";
  D.Description = "10-inch patch panel, 1U, 12 ports with a label strip above them.";
  D.Width = "254", D.Height = "44.45", D.Radius = "5.5";
  D.FirstColumn = "41.75", D.Pitch = "15.5", D.Count = "12";
  D.PortRows = "27.5";
  D.LabelLeft = "34", D.LabelWidth = "186", D.LabelHeight = "8", D.LabelRows = "7";
  return D;
}

class PanelDraftTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the XXXXXX in place, so it needs a writable buffer, and
    // Dir can take the name only after the call.
    std::string Template = (fs::path(testing::TempDir()) / "draft-XXXXXX").string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    Dir = Template;
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir;
};

TEST_F(PanelDraftTest, TheEditorWritesWhatTheToolWritesForTheSamePanel) {
  const fs::path Bundled = fs::path(QM_SOURCE_DIR) / "data/panels";
  // The folder "own" does not exist yet, so WriteTo has to create it. It returns the path of the
  // .ppd and leaves the .panel description beside it.
  const std::string Written = TenInchTwelvePorts().WriteTo((Dir / "own").string());
  EXPECT_EQ(Written, (Dir / "own/10in-1U-12port.ppd").string());
  EXPECT_EQ(Bytes(Written), Bytes(Bundled / "10in-1U-12port.ppd"));
  // Its description reads back into the same fields, and a bundled one into the editor.
  TPanelDraft Again;
  ASSERT_TRUE(Again.ReadText(Bytes(Dir / "own/10in-1U-12port.panel")));
  // The drafts are compared through Text, so what counts is the description they produce.
  EXPECT_EQ(Again.Text(), TenInchTwelvePorts().Text());
  TPanelDraft FromBundle;
  ASSERT_TRUE(FromBundle.ReadText(Bytes(Bundled / "10in-1U-12port.panel")));
  EXPECT_EQ(FromBundle.Text(), TenInchTwelvePorts().Text());
  EXPECT_FALSE(FromBundle.ReadText("outline 0 0 10 10\nshape round\n")) << "not the editor's";
}

// Every refusal of the tool's reader, at the fields of the statement it names.
TEST_F(PanelDraftTest, EachFaultStandsAtItsFields) {
  // Each case breaks one thing in a valid draft. The ranges in the messages follow from it: a
  // first column at 1 with radius 5.5 spans -4.5 to 6.5, and a strip at 100 that is 186 wide ends
  // at 286. The lambdas capture nothing, which lets them convert to plain function pointers.
  const struct {
    const char* Case;
    void (*Change)(TPanelDraft&);
    TDraftPart Part;
    const char* Message;
  } Cases[] = {
      {"width not a number", [](TPanelDraft& D) { D.Width = "abc"; }, TDraftPart::Outline,
       "'abc' is not a number"},
      {"width left empty", [](TPanelDraft& D) { D.Width = ""; }, TDraftPart::Outline,
       "'outline' takes 4 numbers (TOP LEFT BOTTOM RIGHT), not 3"},
      {"height below 0", [](TPanelDraft& D) { D.Height = "-5"; }, TDraftPart::Outline,
       "the outline must have BOTTOM below TOP and RIGHT right of LEFT"},
      {"radius 0", [](TPanelDraft& D) { D.Radius = "0"; }, TDraftPart::Radius,
       "the port radius must be above 0, not 0"},
      {"pitch 0", [](TPanelDraft& D) { D.Pitch = "0"; }, TDraftPart::Columns,
       "the column pitch must be above 0, not 0"},
      {"count not whole", [](TPanelDraft& D) { D.Count = "2.5"; }, TDraftPart::Columns,
       "the column count must be a whole number from 1 to 1000, not 2.5"},
      {"columns descending", [](TPanelDraft& D) { D.Columns = "30 20"; }, TDraftPart::Columns,
       "port columns must be in ascending order: column 2 (20) is not right of column 1 (30)"},
      {"port off the outline", [](TPanelDraft& D) { D.FirstColumn = "1"; }, TDraftPart::Columns,
       "port column 1 (from -4.5 to 6.5) lies outside the outline (from 0 to 254)"},
      {"port row off the outline", [](TPanelDraft& D) { D.PortRows = "50"; }, TDraftPart::PortRows,
       "port row 1 (from 44.5 to 55.5) lies outside the outline (from 0 to 44.45)"},
      {"strip width 0", [](TPanelDraft& D) { D.LabelWidth = "0"; }, TDraftPart::Label,
       "the label width must be above 0, not 0"},
      {"strip past the outline", [](TPanelDraft& D) { D.LabelLeft = "100"; }, TDraftPart::Label,
       "the label rows (from 100 to 286) reach outside the outline (from 0 to 254)"},
      {"strips descending", [](TPanelDraft& D) { D.LabelRows = "20 7"; }, TDraftPart::LabelRows,
       "label rows must be in ascending order: row 2 (top 7) is not below row 1 (top 20)"},
      {"strips overlapping", [](TPanelDraft& D) { D.LabelRows = "7 10"; }, TDraftPart::LabelRows,
       "label row 2 (top 10) overlaps label row 1 (from 7 to 15)"},
      {"strip below the outline", [](TPanelDraft& D) { D.LabelRows = "40"; }, TDraftPart::LabelRows,
       "label row 1 (from 40 to 48) lies outside the outline (from 0 to 44.45)"},
  };
  for (const auto& C : Cases) {
    // A fresh draft for each case keeps one change from hiding or causing the fault of the next.
    TPanelDraft D = TenInchTwelvePorts();
    C.Change(D);
    const std::optional<TPanelDraft::TFault> Fault = D.Check();
    ASSERT_TRUE(Fault) << C.Case;
    EXPECT_EQ(Fault->Part, C.Part) << C.Case;
    EXPECT_EQ(Fault->Message, C.Message) << C.Case;
    // WriteTo must refuse the same draft itself, without relying on the caller to have run Check.
    EXPECT_THROW(D.WriteTo((Dir / "never").string()), std::runtime_error) << C.Case;
  }
  // No case changes the name, so this one path stands for the .ppd of all of them.
  EXPECT_FALSE(fs::exists(Dir / "never" / "10in-1U-12port.ppd"));
  // The unchanged draft has no fault, which ties each fault above to its change.
  EXPECT_FALSE(TenInchTwelvePorts().Check());
}

TEST_F(PanelDraftTest, ANameIsAFileNameInTheFolderOnly) {
  // The empty name, path separators, a leading dot and a space are all refused, the first three
  // before they can form a path or a hidden file.
  for (const char* Bad : {"", "../x", "a/b", ".hidden", "rack 3"}) {
    TPanelDraft D = TenInchTwelvePorts();
    D.Name = Bad;
    ASSERT_TRUE(D.CheckName()) << Bad;
    EXPECT_EQ(D.CheckName()->Part, TDraftPart::Name);
    EXPECT_THROW(D.WriteTo(Dir.string()), std::runtime_error) << Bad;
  }
  EXPECT_TRUE(fs::is_empty(Dir));
}

}  // namespace
}  // namespace qm
