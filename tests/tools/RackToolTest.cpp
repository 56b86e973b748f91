// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-ppd fill and rack on DCIM exports: the documents they write for a device or a whole
// rack, the columns they leave unused, their refusals that write nothing, and their command
// lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ToolTestSupport.h"
#include "cli/LabelTool.h"
#include "formats/LabelSheet.h"
#include "labels/PortLabels.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Runs quillmark-ppd fill and rack on CSV exports and compares their documents, messages and exit
// statuses with what is expected. For fill, the expected bytes come from OwnSheetDocument, which
// applies a sheet with explicit rows and ports to a new document in the test's own process; rack's
// documents are then compared with those of fill. SetUp puts the common export ports.csv into the
// folder before each test. A refused run must give status 1 and leave the existing files as they
// were, and a misused command line gives status 2.
const std::string kPanel1U = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";
// This panel has two label rows of 24 ports, so port 25 of the export exists here but not on the
// 1U panel. Several cases depend on that difference.
const std::string kPanel2U = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";

using test::tool::ReadFile;
using test::tool::TRun;
using test::tool::WriteFile;

// A list export of front ports: two devices, one port without a label, colours with and without
// '#', and columns that labels have no use for.
const char* const kExport =
    "ID,Name,Device,Label,Type,Color,Rear Port,Position,Description\r\n"
    "11,Port 1,sw1,PC 1,8P8C,ff0000,Rear 1,1,Desk 4\r\n"
    "12,Port 2,sw1,,8P8C,,Rear 1,2,\r\n"
    "13,Port 25,sw1,AP,8P8C,#00FF00,Rear 1,3,Ceiling\r\n"
    "21,FP01,core/1,Uplink,LC,,Rear 1,1,to sw1\r\n"
    "22,FP02,core/1,Spare,LC,,Rear 1,2,\r\n";

// Name, Device, Label and Color are missing from this list because fill and rack use them. The
// note changes when an option such as --text takes up another column.
const char* const kUnused =
    "ports.csv: the columns ID, Type, Rear Port, Position and Description are not used\n";

class RackTool : public test::tool::TToolTest {
 protected:
  RackTool() : TToolTest("racktool") {}
  void SetUp() override {
    // The base class runs first, as the file is written into the folder Dir.
    TToolTest::SetUp();
    WriteFile(Dir / "ports.csv", kExport);
  }

  // The document that the program's own sheet gives on a new document of the panel: what each
  // device's lines stand for.
  static std::string OwnSheetDocument(const std::string& Panel, const std::string& Csv) {
    // The panel and the sheet are read by the program's own code, so a difference from the tool's
    // file points to how the tool maps a device's lines to rows and ports.
    test::TNewDocument D(Panel);
    ApplyLabelSheet(D.Model, ReadLabelSheet(Csv), TLabelFit{true});  // as the tool fits
    const std::vector<uint8_t> Bytes = test::SavedBytes(D.Model);
    return std::string(Bytes.begin(), Bytes.end());
  }

  // The names in the folder, temporary files included.
  std::vector<std::string> Listing(const fs::path& Folder) const {
    // A folder that does not exist gives an empty list instead of an exception.
    std::vector<std::string> Names;
    if (fs::exists(Folder))
      for (const fs::directory_entry& E : fs::directory_iterator(Folder))
        Names.push_back(E.path().filename().string());
    // directory_iterator gives no particular order, so the names are sorted for comparison with a
    // fixed list.
    std::sort(Names.begin(), Names.end());
    return Names;
  }
};

TEST_F(RackTool, FillTakesOneDeviceOfAnExport) {
  // Numbering by rows fills the top row first: port 25 is 25 - 24 = 1, the first port of row 2.
  // Port 2 has no label, and its line stays in the sheet with an empty text.
  const std::string Sw1Rows =
      OwnSheetDocument(kPanel2U, "row,port,text,fill\n1,1,PC 1,#FF0000\n1,2,,\n2,1,AP,#00FF00\n");
  // Alternate numbering puts odd ports on the top row and even ones below. Port 1 stays at row 1,
  // port 1; port 2 becomes row 2, port 1; port 25 becomes row 1, port (25 + 1) / 2 = 13.
  const std::string Sw1Alternate =
      OwnSheetDocument(kPanel2U, "row,port,text,fill\n1,1,PC 1,#FF0000\n2,1,,\n1,13,AP,#00FF00\n");
  // With --text and --line2 the description becomes the first line and the label the second. The
  // option says "label" where the header says "Label", so column names have to match without
  // regard to case.
  const std::string Sw1Described =
      OwnSheetDocument(kPanel2U,
                       "row,port,text,line2,fill\n1,1,Desk 4,PC 1,#FF0000\n"
                       "1,2,,,\n2,1,Ceiling,AP,#00FF00\n");
  // The options are given before and after each other and with a space or "=", and must mean the
  // same. The first two cases also show that numbering by rows is the default.
  const struct {
    std::string Options;
    std::string Expected;
  } Cases[] = {
      {"--device sw1", Sw1Rows},
      {"--device=sw1 --numbering rows", Sw1Rows},
      {"--numbering alternate --device sw1", Sw1Alternate},
      {"--device sw1 --text Description --line2 label", Sw1Described},
      {"--device core/1", OwnSheetDocument(kPanel2U, "row,port,text\n1,1,Uplink\n1,2,Spare\n")},
  };
  for (const auto& C : Cases) {
    // --new makes each case start from an empty document, although the case before it left an
    // out.ppf.
    const TRun R = Run("fill --new " + kPanel2U + " ports.csv out.ppf " + C.Options);
    EXPECT_EQ(R.Status, 0) << C.Options << "\n" << R.Err;
    EXPECT_EQ(R.Out.rfind("out.ppf: written, ", 0), 0u) << R.Out;
    // Only the case that uses Description as text drops that column from the note.
    EXPECT_EQ(R.Err, C.Options.find("Description") == std::string::npos
                         ? kUnused
                         : "ports.csv: the columns ID, Type, Rear Port and Position are not "
                           "used\n")
        << C.Options;
    EXPECT_EQ(ReadFile(Dir / "out.ppf"), C.Expected) << C.Options;
  }
  // A sheet of one device needs no --device; one unused column is named as one.
  WriteFile(Dir / "one.csv", "device,name,label,notes\nsw9,7,x,spare\n");
  // The lower-case header and the bare port name "7" must be understood as well.
  const TRun One = Run("fill " + kPanel1U + " one.csv one.ppf");
  EXPECT_EQ(One.Status, 0) << One.Err;
  EXPECT_EQ(One.Err, "one.csv: the column notes is not used\n");
  EXPECT_EQ(ReadFile(Dir / "one.ppf"), OwnSheetDocument(kPanel1U, "row,port,text\n1,7,x\n"));
}

TEST_F(RackTool, FillRefusesAndWritesNothing) {
  WriteFile(Dir / "twice.csv", "Device,Name,Label\nsw1,Port 3,a\nsw1,Port 4,b\nsw1,FP03,c\n");
  WriteFile(Dir / "own.csv", "row,port,text\n1,1,a\n");
  WriteFile(Dir / "nolabel.csv", "Device,Name,Label\n");
  // Each case reaches a different refusal: the choice of device, the range of ports, the panel's
  // rows, a named column, a repeated port, an empty sheet, and options that do not suit the sheet.
  const struct {
    std::string Args;
    std::string Err;  // after the note of unused columns
  } Cases[] = {
      {kPanel2U + " ports.csv out.ppf",
       "ports.csv: the sheet names 2 devices, 'sw1' and 'core/1'; choose one with --device "
       "NAME\n"},
      {kPanel2U + " ports.csv out.ppf --device sw2",
       "ports.csv: column 'Device': the sheet has no device 'sw2'; its devices are 'sw1' and "
       "'core/1'\n"},
      {kPanel1U + " ports.csv out.ppf --device sw1",
       "ports.csv:4: column 'Name': there is no port 25 on this panel; its ports are 1 to 24\n"},
      {kPanel1U + " ports.csv out.ppf --device core/1 --numbering alternate",
       kPanel1U +
           ": alternate numbering (odd ports on the top row, even ones below) needs a panel of "
           "two label rows; this one has 1\n"},
      {kPanel2U + " ports.csv out.ppf --device sw1 --text Comments",
       "ports.csv:1: column 'Comments': the column Comments is missing\n"},
      {kPanel2U + " twice.csv out.ppf",
       "twice.csv:4: column 'Name': port 3 is given on line 2 already\n"},
      {kPanel2U + " nolabel.csv out.ppf",
       "nolabel.csv: the sheet has no labels; below its header, each line names a port in the "
       "column Name\n"},
      {kPanel2U + " own.csv out.ppf --numbering rows",
       "own.csv: --device, --numbering, --text and --line2 are for a sheet without row and port "
       "columns; this one has them\n"},
  };
  for (const auto& C : Cases) {
    // Written anew for each case, so a file replaced by one case cannot pass or fail the next.
    WriteFile(Dir / "out.ppf", "old");  // replaced, were the sheet whole: --new
    const TRun R = Run("fill --new " + C.Args);
    EXPECT_EQ(R.Status, 1) << C.Args;
    // The note of unused columns precedes the refusal only for some sheets, so it is cut off where
    // present and the rest compared exactly.
    const std::string Err =
        R.Err.rfind(kUnused, 0) == 0 ? R.Err.substr(std::string(kUnused).size()) : R.Err;
    EXPECT_EQ(Err, C.Err) << C.Args;
    EXPECT_EQ(ReadFile(Dir / "out.ppf"), "old") << C.Args;
  }
}

TEST_F(RackTool, RackWritesADocumentForEveryDevice) {
  const TRun R =
      Run("rack ports.csv --panel " + kPanel2U + " --panel core/1=" + kPanel1U + " --out labels");
  EXPECT_EQ(R.Status, 0) << R.Err;
  // The lines follow the order of devices in the sheet. sw1 has three ports but only two with a
  // label, so its count is 2.
  EXPECT_EQ(R.Out, "labels/sw1.ppf: written, 2 labels\nlabels/core_1.ppf: written, 2 labels\n")
      << "a line for each document";
  EXPECT_EQ(R.Err, kUnused) << "said once, not for every device";
  EXPECT_EQ(Listing(Dir / "labels"), (std::vector<std::string>{"core_1.ppf", "sw1.ppf"}));
  // Each the document that fill makes of its device.
  ASSERT_EQ(Run("fill " + kPanel2U + " ports.csv sw1.ppf --device sw1").Status, 0);
  ASSERT_EQ(Run("fill " + kPanel1U + " ports.csv core.ppf --device core/1").Status, 0);
  EXPECT_EQ(ReadFile(Dir / "labels" / "sw1.ppf"), ReadFile(Dir / "sw1.ppf"));
  EXPECT_EQ(ReadFile(Dir / "labels" / "core_1.ppf"), ReadFile(Dir / "core.ppf"));

  // Again, with options: existing files are replaced, --device writes its device only.
  const TRun Again =
      Run("rack --numbering=alternate ports.csv --out=labels --device sw1 --panel " + kPanel2U);
  EXPECT_EQ(Again.Status, 0) << Again.Err;
  ASSERT_EQ(
      Run("fill " + kPanel2U + " ports.csv sw1.ppf --device sw1 --numbering alternate").Status, 0);
  EXPECT_EQ(ReadFile(Dir / "labels" / "sw1.ppf"), ReadFile(Dir / "sw1.ppf"));
  // core.ppf still dates from the first run, so equality shows that the second rack run left the
  // other device's document alone.
  EXPECT_EQ(ReadFile(Dir / "labels" / "core_1.ppf"), ReadFile(Dir / "core.ppf"));
}

TEST_F(RackTool, FileNamesKeepOnlyPlainCharacters) {
  // Each character outside the plain set becomes one underscore, however many bytes it has in
  // UTF-8: the two-byte letter gives one, and the colon and the three-byte sign give two. The
  // literal is split after \xBC because the "c" that follows would be read as part of the hex
  // escape.
  const struct {
    const char* Device;
    const char* File;
  } Cases[] = {{"sw1", "sw1.ppf"},
               {"Rack 3/Patch-A_2.b", "Rack_3_Patch-A_2.b.ppf"},
               {"K\xC3\xBC"
                "che:\xE2\x82\xAC",
                "K_che__.ppf"},
               {"..", "...ppf"},
               {"a\\b*c?", "a_b_c_.ppf"}};
  for (const auto& C : Cases) EXPECT_EQ(DeviceFileName(C.Device), C.File) << C.Device;
}

// Any refusal comes before the first file is written: the folder stays as it was.
TEST_F(RackTool, ARefusedRackWritesNothing) {
  // Both names turn into sw_1.ppf, so one document would overwrite the other.
  WriteFile(Dir / "clash.csv", "Device,Name,Label\nsw 1,1,a\nsw/1,1,b\n");
  WriteFile(Dir / "own.csv", "row,port,text\n1,1,a\n");
  // In several cases only one device is at fault. With missing.ppd, for example, sw1 has a good
  // panel and comes first in the sheet, yet its file must not be replaced, so all devices have to
  // be worked out before the first write.
  const struct {
    std::string Args;
    std::string Err;  // after the note of unused columns
  } Cases[] = {
      {"ports.csv --panel core/1=" + kPanel1U,
       "ports.csv: the device 'sw1' has no panel; give --panel PANEL.ppd for every device or "
       "--panel DEVICE=PANEL.ppd for each\n"},
      {"ports.csv --panel " + kPanel1U,
       "ports.csv:4: column 'Name': there is no port 25 on this panel; its ports are 1 to 24 "
       "(device 'sw1' on 19in-1U-24port.ppd; --panel sw1=PANEL.ppd gives it another panel)\n"},
      {"ports.csv --panel " + kPanel2U + " --panel cor/1=" + kPanel1U,
       "ports.csv: there is no device 'cor/1' in the sheet for --panel cor/1=" + kPanel1U + "\n"},
      {"ports.csv --panel " + kPanel2U + " --panel core/1=missing.ppd",
       "missing.ppd: cannot be read: No such file or directory\n"},
      {"ports.csv --panel " + kPanel1U + " --panel sw1=" + kPanel2U + " --numbering alternate",
       kPanel1U +
           ": alternate numbering (odd ports on the top row, even ones below) needs a panel of "
           "two label rows; this one has 1\n"},
      {"clash.csv --panel " + kPanel1U,
       "clash.csv: the devices 'sw 1' and 'sw/1' would both be written to sw_1.ppf\n"},
      {"own.csv --panel " + kPanel1U,
       "own.csv: rack takes a DCIM export: a sheet without row and port columns that names the "
       "device of every port\n"},
  };
  // The old sw1.ppf is there to be overwritten, which shows a premature write that an empty folder
  // would not.
  fs::create_directory(Dir / "labels");
  WriteFile(Dir / "labels" / "sw1.ppf", "old");
  for (const auto& C : Cases) {
    // With --new the content "old", which is no document, cannot itself be the reason for the
    // refusal.
    const TRun R = Run("rack --new " + C.Args + " --out labels");
    EXPECT_EQ(R.Status, 1) << C.Args;
    const std::string Err =
        R.Err.rfind(kUnused, 0) == 0 ? R.Err.substr(std::string(kUnused).size()) : R.Err;
    EXPECT_EQ(Err, C.Err) << C.Args;
    // The exact listing also catches a document for the other device and a leftover temporary
    // file.
    EXPECT_EQ(Listing(Dir / "labels"), std::vector<std::string>{"sw1.ppf"}) << C.Args;
    EXPECT_EQ(ReadFile(Dir / "labels" / "sw1.ppf"), "old") << C.Args;
  }
}

// A realistic DCIM export of a rack (names up to 14 characters on a 16 mm pitch): every document
// rack writes passes lint, where the strip's full height gave most labels a problem.
TEST_F(RackTool, ARacksPortNamesFitWithoutAProblem) {
  static const char* const kNames[] = {
      "AP-01",       "D-107",        "Printer Lobby", "Conference 3A", "Reception", "Uplink core-1",
      "Camera East", "Badge reader", "VoIP 2107",     "WAP Hall 2F",   "D-110",     "Spare"};
  std::string Csv = "Name,Device,Label\n";
  // Device[4] is the digit '1' or '2', code 49 or 50, which shifts the names by one between the
  // devices. As 5 and 12 share no factor, any twelve ports in a row use all twelve names. Port 1
  // of pp-a1 gives (5 + 49) % 12 = 6, "Camera East"; on pp-a2 it gives 7, "Badge reader".
  for (const char* Device : {"pp-a1", "pp-a2"})
    for (int Port = 1; Port <= 24; ++Port)
      Csv += "Port " + std::to_string(Port) + "," + Device + "," +
             kNames[(Port * 5 + Device[4]) % 12] + "\n";
  WriteFile(Dir / "rack.csv", Csv);
  ASSERT_EQ(Run("rack rack.csv --panel " + kPanel1U + " --out fitted").Status, 0);
  // The same sheet with a fixed height of 8 is the counterpart: it shows that lint does find
  // problems in these names when the height is not fitted.
  ASSERT_EQ(Run("rack rack.csv --panel " + kPanel1U + " --height 8 --out full").Status, 0);
  for (const char* Name : {"pp-a1.ppf", "pp-a2.ppf"}) {
    const TRun Fitted = Run(std::string("lint fitted/") + Name);
    EXPECT_EQ(Fitted.Status, 0) << Fitted.Out << Fitted.Err;
    EXPECT_EQ(Fitted.Out, "");
    EXPECT_NE(Run(std::string("lint full/") + Name).Status, 0) << "at 8 mm they overlap";
  }
}

// rack again after one port changed in the DCIM system: that port's text gets the new label and
// keeps the height set by hand, and every figure placed since stays; a document the sheet leaves
// as it is is not written again. Each document is named with what became of it.
TEST_F(RackTool, RackAgainUpdatesOnlyWhatTheSheetChanged) {
  const std::string Args =
      "rack ports.csv --panel " + kPanel2U + " --panel core/1=" + kPanel1U + " --out labels";
  // The first run creates both documents, which are the state that the later run has to update.
  ASSERT_EQ(Run(Args).Status, 0);
  const fs::path Sw1 = Dir / "labels" / "sw1.ppf";
  {
    // The model keeps a pointer to the panel, so the panel is declared first and destroyed last.
    // The pointer is set before loading.
    TPatchPanel Panel;
    TPatchModel Model;
    Model.PatchPanel = &Panel;
    ASSERT_EQ(Model.LoadFromFile(Sw1.string()), TPatchModel::TLoadResult::Loaded);
    Model.TextFigures[0]->Height = 5;  // "PC 1", by hand
    Model.AddBarFigure(200, 11);
    Model.SaveToFile(Sw1.string());
  }
  std::string Changed = kExport;
  // The first "PC 1" in the export is the label of port 1; "Port 1" does not match. The new text
  // has the same length and nothing else in the sheet changes.
  Changed.replace(Changed.find("PC 1"), 4, "PC 9");
  WriteFile(Dir / "ports.csv", Changed);

  // Without --new, rack reads the existing documents and applies the sheet to them.
  const TRun R = Run(Args);
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out, "labels/sw1.ppf: updated: 1 label replaced\nlabels/core_1.ppf: unchanged\n");
  TPatchPanel Panel;
  TPatchModel Model;
  Model.PatchPanel = &Panel;
  ASSERT_EQ(Model.LoadFromFile(Sw1.string()), TPatchModel::TLoadResult::Loaded);
  EXPECT_EQ(Model.TextFigures[0]->Line1, "PC 9");
  EXPECT_EQ(Model.TextFigures[0]->Height, 5) << "the height set by hand";
  EXPECT_EQ(Model.BarFigures.size(), 1u) << "the bar placed by hand";

  // A document on another panel is refused, naming it; --new starts it afresh.
  const TRun Other = Run("rack ports.csv --panel " + kPanel1U + " --out labels");
  EXPECT_EQ(Other.Status, 1);
  // The note of unused columns is in the same stream, so the parts of the message are searched for
  // instead of comparing the whole.
  EXPECT_NE(Other.Err.find("labels/sw1.ppf: is a document on "), std::string::npos) << Other.Err;
  EXPECT_NE(Other.Err.find("give --new"), std::string::npos) << Other.Err;
  const TRun Afresh = Run("rack --new ports.csv --panel " + kPanel2U +
                          " --panel core/1=" + kPanel1U + " --out labels");
  EXPECT_EQ(Afresh.Status, 0) << Afresh.Err;
  // Loading into the model used above must replace its figures; otherwise the bar from the earlier
  // load would still be counted.
  ASSERT_EQ(Model.LoadFromFile(Sw1.string()), TPatchModel::TLoadResult::Loaded);
  EXPECT_TRUE(Model.BarFigures.empty());
}

TEST_F(RackTool, AReadOnlyDocumentIsReplacedOnlyWithForce) {
  const std::string Args = "rack --new ports.csv --panel " + kPanel2U + " --out labels";
  ASSERT_EQ(Run(Args).Status, 0);
  // Neither text is a document, so any later change of these files is easy to see. Only sw1.ppf is
  // made read-only.
  WriteFile(Dir / "labels" / "core_1.ppf", "old core");
  WriteFile(Dir / "labels" / "sw1.ppf", "old sw1");
  fs::permissions(Dir / "labels" / "sw1.ppf", fs::perms::owner_read | fs::perms::group_read);

  const TRun Refused = Run(Args);
  EXPECT_EQ(Refused.Status, 1);
  EXPECT_EQ(Refused.Err,
            std::string(kUnused) + "labels/sw1.ppf: is read-only; --force replaces it\n");
  // core_1.ppf is writable, yet the read-only sw1.ppf must stop the whole run before any file is
  // replaced.
  EXPECT_EQ(ReadFile(Dir / "labels" / "core_1.ppf"), "old core") << "no file is replaced";
  EXPECT_EQ(Listing(Dir / "labels"), (std::vector<std::string>{"core_1.ppf", "sw1.ppf"}));

  const TRun Forced = Run(Args + " --force");
  EXPECT_EQ(Forced.Status, 0) << Forced.Err;
  EXPECT_NE(ReadFile(Dir / "labels" / "sw1.ppf"), "old sw1");
  EXPECT_NE(ReadFile(Dir / "labels" / "core_1.ppf"), "old core");
  // The mask leaves only the permission bits, which must equal those set before the run; a newly
  // created file would normally let its owner write.
  EXPECT_EQ(fs::status(Dir / "labels" / "sw1.ppf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read)
      << "the replaced file keeps its permissions";
}

TEST_F(RackTool, MisuseOfTheCommandLine) {
  // The cases cover a missing or second sheet, a missing --out, options without a value, an empty
  // side of DEVICE=PANEL, two panels for the same target, an unknown numbering or option, and
  // rack's options given to fill. Files such as a.ppd do not exist, so status 2 instead of 1 shows
  // that the command line is judged before any file is read.
  for (const char* Args :
       {"rack", "rack ports.csv --panel a.ppd", "rack ports.csv other.csv --out x",
        "rack ports.csv --out", "rack ports.csv --out x --panel",
        "rack ports.csv --out x --panel =a.ppd",
        "rack ports.csv --out x --panel sw1=", "rack ports.csv --out x --panel a --panel b",
        "rack ports.csv --out x --panel s=a --panel s=b", "rack ports.csv --out x --numbering odd",
        "rack ports.csv --out x --text", "rack ports.csv --out x --device=", "rack ports.csv -x",
        "fill a.ppd b.csv c.ppf --panel a.ppd", "fill a.ppd b.csv c.ppf --out x",
        "fill a.ppd b.csv c.ppf --line2", "fill a.ppd b.csv c.ppf --numbering"}) {
    const TRun R = Run(Args);
    EXPECT_EQ(R.Status, 2) << Args;
    EXPECT_NE(R.Err.find("\nUsage: "), std::string::npos) << Args << "\n" << R.Err;
  }
  const TRun Help = Run("rack --help");
  EXPECT_EQ(Help.Status, 0);
  EXPECT_NE(Help.Out.find("\nDCIM EXPORTS\n"), std::string::npos);
}

}  // namespace
}  // namespace qm
