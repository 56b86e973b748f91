// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>

#include "core/Errors.h"
#include "core/Stream.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

using test::BarRecord;
using test::BarRecord1;
using test::FieldRecord;
using test::Header;
using test::PathField;
using test::TBytes;
using test::TCountingViewer;
using test::TextRecord;
using test::TextRecord1;
using test::TScriptedPrompt;
using test::TWorkingDirectoryGuard;
using Bytes = std::vector<uint8_t>;

// Drives a patch model through real files in a temporary directory and checks the bytes it saves,
// what it loads, and what is left when either fails. SetUp gives the model a loaded panel, so each
// test starts from an active, empty design. Load writes the built bytes to doc.ppf and reads them
// back. A scripted prompt answers for the user, while the viewer and DataChanges count
// notifications. Tests of failure call AddPreviousFigures first and ExpectDocumentUnchanged
// afterwards, which compares figure addresses with those kept in Previous.
class DocumentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    PanelPath = At("panel.ppd");
    test::WriteFile(PanelPath, test::PanelBytes({}).Data);
    Wire(Model, Panel);
    // The name has to be set before LoadFromFile, which takes no path of its own; the later tests
    // also compare Panel.FileName with this exact string.
    Panel.FileName = PanelPath;
    ASSERT_TRUE(Panel.LoadFromFile());
    Model.SetActive(true);
    ASSERT_TRUE(Model.Active());
  }

  // Every model wired here shares the fixture's one viewer, one prompt and one change counter, so
  // a test with two models sees the sum of both. The callback captures this and must not outlive
  // the fixture.
  void Wire(TPatchModel& M, TPatchPanel& P) {
    M.PatchPanel = &P;
    M.Viewer = &Viewer;
    M.Prompt = &Prompt;
    M.OnDataChange = [this](TPatchModel*) { ++DataChanges; };
  }

  std::string At(const std::string& Name) const {
    return Dir.filePath(QString::fromStdString(Name)).toStdString();
  }

  // Writes the bytes as a document file and loads it.
  TPatchModel::TLoadResult Load(const TBytes& File) {
    // The name is fixed because the error texts and LoadNote quote "doc.ppf"; each call overwrites
    // the file of the call before.
    const std::string Path = At("doc.ppf");
    test::WriteFile(Path, File.Data);
    return Model.LoadFromFile(Path);
  }
  // What a failed load must leave: the previous design, its panel and its changed-state.
  void ExpectDocumentUnchanged() {
    EXPECT_TRUE(Model.Active());
    ExpectPreviousFiguresKept();
    EXPECT_TRUE(Model.Changed);
    EXPECT_EQ(Panel.FileName, PanelPath);
    EXPECT_TRUE(Panel.Active());
    // Both counters run from the start of the test, so this holds only where no load has succeeded
    // before it, or where the test has set them back to zero.
    EXPECT_EQ(DataChanges, 0);
    EXPECT_EQ(Viewer.Repaints, 0);
  }

  // Gives the document figures of its own, so that failures can show they were kept.
  void AddPreviousFigures() {
    Model.AddTextFigure(10, 48);
    Model.AddBarFigure(20, 48);
    // Slot 0 is taken to be the new figure, so the text and bar lists must be empty on entry.
    // Tests that loop call ClearFigures, or let a load replace the figures, before they come here
    // again.
    Previous = {Model.TextFigures[0].get(), Model.BarFigures[0].get()};
    Model.Changed = true;
  }
  void ExpectPreviousFiguresKept() {
    // ASSERT leaves only this helper, not the test that called it; it is needed so that the
    // indexing below cannot run past an empty list.
    ASSERT_EQ(Model.TextFigures.size(), 1u);
    ASSERT_EQ(Model.BarFigures.size(), 1u);
    EXPECT_TRUE(Model.ColorFigures.empty());
    // Comparing addresses also catches a load that threw the figures away and rebuilt equal ones.
    EXPECT_EQ(Model.TextFigures[0].get(), Previous[0]);
    EXPECT_EQ(Model.BarFigures[0].get(), Previous[1]);
  }

  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Dir.path().toStdString()))
      Names.push_back(Entry.path().filename().string());
    // directory_iterator gives no fixed order, and the callers compare two listings for equality.
    std::sort(Names.begin(), Names.end());
    return Names;
  }

  QTemporaryDir Dir;
  std::string PanelPath;
  // Declared before Model, which points to it, so it is destroyed after the model.
  TPatchPanel Panel;
  TPatchModel Model;
  TScriptedPrompt Prompt;
  TCountingViewer Viewer;
  int DataChanges = 0;
  // Borrowed pointers; the model owns the figures, and they dangle once it clears or replaces
  // them.
  std::vector<TFigure*> Previous;
};

// ---- saving ----

TEST_F(DocumentFile, EmptyDocumentIsHeaderAndPath) {
  Model.Changed = true;
  Model.SaveToFile(At("empty.ppf"));
  const Bytes Saved = test::ReadFile(At("empty.ppf"));
  // 101 bytes are fixed and the path adds its own length: a panel path of 16 bytes gives a file of
  // 117.
  EXPECT_EQ(Saved.size(), 101 + PanelPath.size());
  EXPECT_EQ(Saved, TBytes().Append(Header(2)).Append(PathField(PanelPath)).Data);
  EXPECT_FALSE(Model.Changed);
}

// The figures are added as text, bar, field, so a writer that followed the order of creation would
// fail. Within a kind the slot order counts: field 12 comes before field 14.
TEST_F(DocumentFile, SavesFieldsThenBarsThenTextsSkippingEmptySlots) {
  Model.AddTextFigure(10, 48);
  Model.TextFigures[0]->Line1 = "a";
  Model.AddBarFigure(11, 48);
  Model.AddColorFigure(12, 48);
  Model.AddTextFigure(13, 63);
  Model.TextFigures[1]->Line1 = "b";
  Model.TextFigures[1]->Line2 = "c";
  Model.AddColorFigure(14, 63);
  Model.ColorFigures[1]->Color = 0x0000FF;
  Model.AddBarFigure(15, 63);
  // Adding a figure makes it the active one, so this deletes the bar at 15 and the file must hold
  // the bar at 11 alone.
  Model.DeleteActiveFigure();  // the second bar leaves an empty slot
  Model.SaveToFile(At("mixed.ppf"));

  const TBytes Expected = TBytes()
                              .Append(Header(2))
                              .Append(PathField(PanelPath))
                              .Append(FieldRecord(12, 48, 10, 6, clYellow))
                              .Append(FieldRecord(14, 63, 10, 6, 0x0000FF))
                              .Append(BarRecord(11, 48, 10, 6, 0.6, clBlack))
                              .Append(TextRecord(10, 48, 6, clBlack, "a"))
                              .Append(TextRecord(13, 63, 6, clBlack, "b", "c"));
  EXPECT_EQ(test::ReadFile(At("mixed.ppf")), Expected.Data);
}

TEST_F(DocumentFile, RoundTripIsByteIdentical) {
  Model.AddColorFigure(12, 48);
  Model.AddColorFigure(22, 48);
  Model.ColorFigures[1]->Color = 0x0000FF;
  Model.AddBarFigure(15, 63);
  Model.BarFigures[0]->Color = 0x00FF00;
  Model.AddBarFigure(17.5, 63);
  Model.DeleteActiveFigure();
  Model.AddTextFigure(20, 48);
  // The byte C4 followed by 'r' is not valid UTF-8, so the text has to pass through as plain
  // bytes; any conversion on the way would alter it.
  Model.TextFigures[0]->Line1 = "\xC4rger";
  Model.TextFigures[0]->Color = 0xFF0000;
  Model.AddTextFigure(25, 63);
  Model.TextFigures[1]->Line2 = "only two";
  Model.SaveToFile(At("first.ppf"));

  TPatchPanel Panel2;
  TPatchModel Loaded;
  Wire(Loaded, Panel2);
  // Set by hand so that the check below proves the load clears it, not that it was never set.
  Loaded.Changed = true;
  Loaded.LoadFromFile(At("first.ppf"));
  // This model was never activated and its panel had no file name; the load has to supply both
  // from the file.
  EXPECT_TRUE(Loaded.Active());
  EXPECT_FALSE(Loaded.Changed);
  EXPECT_EQ(Loaded.ActiveFigure, nullptr);
  // The counter is shared with Model, so this also shows that adding, deleting and saving figures
  // above raised no data change.
  EXPECT_EQ(DataChanges, 1);
  EXPECT_EQ(Panel2.FileName, PanelPath);
  ASSERT_EQ(Loaded.ColorFigures.size(), 2u);
  ASSERT_EQ(Loaded.BarFigures.size(), 1u);  // no empty slot after a load
  ASSERT_EQ(Loaded.TextFigures.size(), 2u);
  EXPECT_EQ(Loaded.ColorFigures[0]->X, 12);  // the order within each kind is kept
  EXPECT_EQ(Loaded.ColorFigures[1]->Color, 0x0000FFu);
  EXPECT_EQ(Loaded.BarFigures[0]->Color, 0x00FF00u);
  EXPECT_EQ(Loaded.TextFigures[0]->Line1, "\xC4rger");
  EXPECT_EQ(Loaded.TextFigures[1]->Line2, "only two");
  Loaded.ForEachFigure([](const TFigure& Fig) { EXPECT_FALSE(Fig.Selected); });

  Loaded.SaveToFile(At("second.ppf"));
  // Comparing whole files covers the fields that have no check of their own above, such as sizes
  // and line widths.
  EXPECT_EQ(test::ReadFile(At("second.ppf")), test::ReadFile(At("first.ppf")));
}

// Saving with no active design is a silent no-op: it neither throws nor creates the file, and it
// must not claim the changes were saved.
TEST_F(DocumentFile, InactiveDocumentWritesNothing) {
  Model.SetActive(false);
  Model.Changed = true;
  Model.SaveToFile(At("none.ppf"));
  EXPECT_FALSE(std::filesystem::exists(At("none.ppf")));
  EXPECT_TRUE(Model.Changed);
}

// A save that fails must leave the file it would have replaced as it was, and no stray file.
TEST_F(DocumentFile, FailedSaveKeepsTheOldFile) {
  const std::string Target = At("kept.ppf");
  test::WriteFile(Target, {'o', 'l', 'd'});

  // Writes its complete record and then throws, so the save breaks off after real output has been
  // produced. Fields are written before texts, so the color figure has gone out by then as well.
  struct TFailingText : TTextFigure {
    using TTextFigure::TTextFigure;
    void WriteToStream(TStream& Stream) const override {
      TTextFigure::WriteToStream(Stream);
      throw EWriteError();
    }
  };
  Model.AddColorFigure(12, 48);
  Model.TextFigures.push_back(std::make_unique<TFailingText>("x", 1, 1, 6));
  Model.Changed = true;
  const auto Before = FilesInDir();
  EXPECT_THROW(Model.SaveToFile(Target), EWriteError);
  EXPECT_EQ(test::ReadFile(Target), (Bytes{'o', 'l', 'd'}));
  // Comparing the listings finds a leftover temporary file under whatever name it was given.
  EXPECT_EQ(FilesInDir(), Before);
  EXPECT_TRUE(Model.Changed);
}

TEST_F(DocumentFile, SaveWhereNoFileCanBeCreated) {
  std::filesystem::create_directory(At("adir"));
  // The first target lies in a folder that does not exist; the second is itself a directory, which
  // a save must neither replace nor remove.
  for (const std::string& Target : {At("missing/doc.ppf"), At("adir")}) {
    SCOPED_TRACE(Target);
    Model.Changed = true;
    const auto Before = FilesInDir();
    EXPECT_THROW(Model.SaveToFile(Target), EFCreateError);
    EXPECT_TRUE(Model.Changed);
    EXPECT_EQ(FilesInDir(), Before);
  }
  EXPECT_TRUE(std::filesystem::is_directory(At("adir")));
}

// The temporary file beside it must not need a longer name than the document's own.
TEST_F(DocumentFile, SavesUnderTheLongestNameTheFileSystemAllows) {
  // 251 letters and the 4 of ".ppf" make 255 bytes, the usual limit for one file name. A temporary
  // name formed by adding a suffix to it would be too long to create.
  const std::string Longest = At(std::string(251, 'd') + ".ppf");
  Model.AddTextFigure(10, 48);
  Model.SaveToFile(Longest);
  Model.SaveToFile(Longest);  // and over itself
  EXPECT_FALSE(Model.Changed);
  // The lambda runs at once: it saves the same design under a short name and returns that path, so
  // the long name must not have changed the contents.
  EXPECT_EQ(test::ReadFile(Longest), test::ReadFile([&] {
              Model.SaveToFile(At("short.ppf"));
              return At("short.ppf");
            }()));
}

TEST_F(DocumentFile, ReplacedFileKeepsItsPermissions) {
  const std::string Target = At("mode.ppf");
  test::WriteFile(Target, {'o'});
  // The mode is set explicitly so that the umask has no say in it. A save that puts a new file in
  // place of the old one has to carry this mode over.
  ASSERT_EQ(chmod(Target.c_str(), 0640), 0);
  Model.SaveToFile(Target);
  struct stat St {};
  ASSERT_EQ(stat(Target.c_str(), &St), 0);
  // The mask drops the file type bits that st_mode also carries and keeps the permission, set-id
  // and sticky bits.
  EXPECT_EQ(St.st_mode & 07777, 0640u);
  // Proves the one-byte file was really replaced, since an untouched file would pass the mode
  // check too.
  EXPECT_EQ(test::ReadFile(Target).size(), 101 + PanelPath.size());
}

// ---- reading the versions ----

TEST_F(DocumentFile, ReadsBothFormsOfVersion1) {
  // Version 1 text and bar records carry no color, so both must come out as clBlack, while field
  // records have the same form as in version 2. The kinds are mixed here on purpose: a reader may
  // not rely on the order that saving uses.
  const TBytes Body = TBytes()
                          .Append(PathField(PanelPath))
                          .Append(TextRecord1(10, 48, 6, "A"))
                          .Append(BarRecord1(20, 48, 10, 6, 0.5))
                          .Append(FieldRecord(30, 63, 8, 6, 0x0000FF))
                          .Append(TextRecord1(40, 63, 7, "B", "C"));
  // Without a header the file begins with the path length, and the reader tells the forms apart by
  // a first byte of 'H'. The second pass loads over the first, so unchanged counts also show that
  // a load replaces the figures and does not add to them.
  for (const bool WithHeader : {false, true}) {
    SCOPED_TRACE(WithHeader ? "with header" : "without header");
    Load(WithHeader ? TBytes().Append(Header(1)).Append(Body) : Body);
    EXPECT_TRUE(Model.Active());
    ASSERT_EQ(Model.TextFigures.size(), 2u);
    ASSERT_EQ(Model.BarFigures.size(), 1u);
    ASSERT_EQ(Model.ColorFigures.size(), 1u);
    EXPECT_EQ(Model.TextFigures[0]->Line1, "A");
    EXPECT_EQ(Model.TextFigures[0]->Color, clBlack);
    EXPECT_EQ(Model.TextFigures[1]->Line2, "C");
    EXPECT_EQ(Model.TextFigures[1]->Height, 7);
    EXPECT_EQ(Model.BarFigures[0]->LineWidth, 0.5);
    EXPECT_EQ(Model.BarFigures[0]->Color, clBlack);
    EXPECT_EQ(Model.ColorFigures[0]->Color, 0x0000FFu);
    EXPECT_TRUE(Prompt.Messages.empty());
  }
}

TEST_F(DocumentFile, IncompatibleVersions) {
  // A headerless file whose path is 72 bytes long starts with 'H' and is taken for a header.
  const std::string Long72 = "/" + std::string(71, 'p');
  const TBytes Files[] = {
      TBytes().Append(Header(3)).Append(PathField(PanelPath)),
      TBytes().Append(Header(0)).Append(PathField(PanelPath)),
      TBytes().Append(PathField(Long72)).Append(FieldRecord(1, 2, 3, 4, 5)),
  };
  for (const TBytes& File : Files) {
    AddPreviousFigures();
    Prompt.Messages.clear();
    // A wrong version is told through the prompt and returned as Refused; it does not throw,
    // unlike a file that ends too early.
    EXPECT_EQ(Load(File), TPatchModel::TLoadResult::Refused);
    EXPECT_EQ(Prompt.Messages, std::vector<std::string>{"The file has an incompatible version!"});
    ExpectDocumentUnchanged();
    // Empties the lists so that the next pass finds its own figures in slot 0 again.
    Model.ClearFigures();
  }
}

// What comes before the bad letter is offered as a changed document of its own.
TEST_F(DocumentFile, UnknownKindStopsTheRecords) {
  // The bar after the 'X' is a complete record, yet it must not be read: with an unknown kind the
  // reader cannot tell how many bytes to skip.
  const auto Result = Load(TBytes()
                               .Append(Header(2))
                               .Append(PathField(PanelPath))
                               .Append(FieldRecord(1, 48, 3, 6, 5))
                               .Append(TextRecord(2, 48, 6, 0, "t"))
                               .Char('X')
                               .Append(BarRecord(3, 48, 3, 6, 1, 0)));
  EXPECT_EQ(Result, TPatchModel::TLoadResult::Partial);
  EXPECT_EQ(Model.LoadNote, "There is an error in the File!");
  EXPECT_TRUE(Prompt.Messages.empty()) << "the caller tells, once";
  EXPECT_TRUE(Model.Active());
  EXPECT_EQ(Model.ColorFigures.size(), 1u);
  EXPECT_EQ(Model.TextFigures.size(), 1u);
  EXPECT_TRUE(Model.BarFigures.empty());
  // The design now holds less than the file does, so it counts as unsaved.
  EXPECT_TRUE(Model.Changed);
  EXPECT_EQ(Model.ActiveFigure, nullptr);
  EXPECT_EQ(DataChanges, 1);
  EXPECT_EQ(Viewer.Repaints, 1);
}

// ---- files that end early or announce more than they hold ----

TEST_F(DocumentFile, FileEndsBeforeThePathIsComplete) {
  // Each case breaks off one stage later than the last, and Where is the part the error must name.
  // In "inside the path" the length says 20 but 8 bytes follow. The length 0x7FFFFFFF must end in
  // the same error, not in an attempt to read that much. The headerless case starts with byte 30,
  // not 'H', so it is taken as a path length.
  const struct {
    const char* Name;
    TBytes File;
    const char* Where;
  } Cases[] = {
      {"empty file", TBytes(), "its header"},
      {"inside the header", TBytes().Char('H').Int(2).Zeros(10), "its header"},
      {"inside the path length", TBytes().Append(Header(2)).Byte(9), "the name of its panel"},
      {"inside the path", TBytes().Append(Header(2)).Int(20).Str("/some/pa"),
       "the name of its panel"},
      {"a path length beyond the file", TBytes().Append(Header(2)).Int(0x7FFFFFFF).Str("/x"),
       "the name of its panel"},
      {"headerless, inside the path", TBytes().Int(30).Str("/abc"), "the name of its panel"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    AddPreviousFigures();
    // A try block in place of EXPECT_THROW, because the text of the error is checked as well.
    try {
      Load(C.File);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
      EXPECT_THAT(E.what(), ::testing::HasSubstr("\"doc.ppf\" is damaged: it ends inside"));
      EXPECT_THAT(E.what(), ::testing::HasSubstr(C.Where));
    }
    ExpectDocumentUnchanged();
    EXPECT_TRUE(Prompt.Messages.empty());
    Model.ClearFigures();
  }
}

TEST_F(DocumentFile, FileEndsInsideARecord) {
  // One whole field record, with X at 7, stands before every cut and is what each case must still
  // deliver.
  const TBytes Start =
      TBytes().Append(Header(2)).Append(PathField(PanelPath)).Append(FieldRecord(7, 48, 3, 6, 5));
  const TBytes Text = TextRecord(2, 48, 9, 0xFF, "abc", "de");
  const TBytes Bar = BarRecord(3, 48, 3, 6, 1, 0xFF);
  std::vector<std::pair<std::string, TBytes>> Cases;
  // A cut of 1 leaves just the letter 'T'; the later ones fall further and further into the
  // record, up to its second line.
  for (size_t Cut : {1, 20, 36, 38, 41, 44}) {
    TBytes F = Start;
    F.Data.insert(F.Data.end(), Text.Data.begin(), Text.Data.begin() + static_cast<long>(Cut));
    Cases.emplace_back("text cut at " + std::to_string(Cut), F);
  }
  // The record is sound up to its first line, which announces 0x7FFFFFFF bytes where 3 follow. It
  // must count as a record cut short, like the others.
  Cases.emplace_back("a line count beyond the file", TBytes(Start)
                                                         .Char('T')
                                                         .Real(2)
                                                         .Real(48)
                                                         .Real(9)
                                                         .Int(0xFF)
                                                         .Zeros(4)
                                                         .Int(0x7FFFFFFF)
                                                         .Str("abc"));
  {
    TBytes F = Start;
    F.Data.insert(F.Data.end(), Bar.Data.begin(), Bar.Data.begin() + 30);
    Cases.emplace_back("bar cut", F);
  }
  // The whole records before the cut are offered as a changed document of its own; the record
  // the file ends in is left out.
  for (const auto& [Name, File] : Cases) {
    SCOPED_TRACE(Name);
    AddPreviousFigures();
    // Unlike a refused load, each of these puts a new design in place and raises both counters, so
    // they start from zero in every pass.
    DataChanges = 0;
    Viewer.Repaints = 0;
    Prompt.Messages.clear();
    EXPECT_EQ(Load(File), TPatchModel::TLoadResult::Partial);
    EXPECT_EQ(Model.LoadNote, "\"doc.ppf\" ends inside a figure record.");
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_TRUE(Model.Active());
    // The field figure alone is left: the previous text and bar are gone, and the broken record
    // has added no half-filled figure.
    ASSERT_EQ(Model.ColorFigures.size(), 1u);
    EXPECT_EQ(Model.ColorFigures[0]->X, 7);
    EXPECT_TRUE(Model.TextFigures.empty());
    EXPECT_TRUE(Model.BarFigures.empty());
    EXPECT_EQ(Model.ActiveFigure, nullptr);
    EXPECT_TRUE(Model.Changed);
    EXPECT_EQ(DataChanges, 1);
    EXPECT_EQ(Viewer.Repaints, 1);
  }
}

// A count of -3 must consume no bytes after it. Only then does "second" land in Line2 and the bar
// that follows start at its kind letter.
TEST_F(DocumentFile, NegativeLineCountReadsAsEmpty) {
  Load(TBytes()
           .Append(Header(2))
           .Append(PathField(PanelPath))
           .Char('T')
           .Real(2)
           .Real(48)
           .Real(9)
           .Int(0)
           .Zeros(4)
           .Int(-3)
           .Line("second")
           .Append(BarRecord(3, 48, 3, 6, 1, 0)));
  ASSERT_EQ(Model.TextFigures.size(), 1u);
  EXPECT_EQ(Model.TextFigures[0]->Line1, "");
  EXPECT_EQ(Model.TextFigures[0]->Line2, "second");
  EXPECT_EQ(Model.BarFigures.size(), 1u);
}

TEST_F(DocumentFile, DocumentThatCannotBeOpened) {
  AddPreviousFigures();
  EXPECT_THROW(Model.LoadFromFile(At("nowhere.ppf")), EFOpenError);
  ExpectDocumentUnchanged();
}

// ---- the panel definition named in the file ----

TEST_F(DocumentFile, MovedPanelIsFoundInHomePath) {
  const std::string Home = At("home");
  std::filesystem::create_directory(Home);
  std::filesystem::copy_file(PanelPath, Home + "/moved.ppd");
  // HomePath may be given with or without a closing slash; both must lead to the same panel name,
  // with a single slash in it.
  for (const std::string& HomePath : {Home, Home + "/"}) {
    Model.HomePath = HomePath;
    Load(TBytes()
             .Append(Header(2))
             .Append(PathField("/gone/away/moved.ppd"))
             .Append(FieldRecord(1, 48, 3, 6, 5)));
    EXPECT_TRUE(Prompt.Messages.empty());
    EXPECT_EQ(Panel.FileName, Home + "/moved.ppd");
    EXPECT_TRUE(Model.Active());
    EXPECT_EQ(Model.ColorFigures.size(), 1u);
  }
  // The next save names the panel where it was found.
  Model.SaveToFile(At("resaved.ppf"));
  EXPECT_EQ(test::ReadFile(At("resaved.ppf")), TBytes()
                                                   .Append(Header(2))
                                                   .Append(PathField(Home + "/moved.ppd"))
                                                   .Append(FieldRecord(1, 48, 3, 6, 5))
                                                   .Data);
}

TEST_F(DocumentFile, WindowsPathIsSearchedByItsFileName) {
  // The working directory belongs to the whole process, so the guard has to exist before
  // current_path changes it below.
  TWorkingDirectoryGuard Guard;
  const std::string Work = At("work");
  const std::string Home = At("home");
  std::filesystem::create_directory(Work);
  std::filesystem::create_directory(Home);
  std::filesystem::copy_file(PanelPath, Home + "/Rack 24.ppd");
  std::filesystem::current_path(Work);
  Model.HomePath = Home;
  // A backslash is an ordinary character in a path here, so the stored name must be split by the
  // program's own rule: "C:\Panels\Rack 24.ppd" gives "Rack 24.ppd".
  const TBytes File = TBytes()
                          .Append(Header(2))
                          .Append(PathField("C:\\Panels\\Rack 24.ppd"))
                          .Append(FieldRecord(1, 48, 3, 6, 5));

  Load(File);
  EXPECT_EQ(Panel.FileName, Home + "/Rack 24.ppd");

  // The name relative to the working directory comes before HomePath.
  std::filesystem::copy_file(PanelPath, Work + "/Rack 24.ppd");
  Load(File);
  // The panel keeps the bare relative name under which it was found, and the copy still in Home is
  // passed over.
  EXPECT_EQ(Panel.FileName, "Rack 24.ppd");
  EXPECT_TRUE(Model.Active());

  // Drive-relative and slash forms give the same name.
  std::filesystem::remove(Work + "/Rack 24.ppd");
  std::filesystem::remove(Home + "/Rack 24.ppd");
  std::filesystem::copy_file(PanelPath, Work + "/Rack.ppd");
  // With no HomePath left and both older copies removed, only the working directory can supply the
  // panel.
  Model.HomePath.clear();
  Load(TBytes().Append(Header(2)).Append(PathField("D:Rack.ppd")));
  EXPECT_EQ(Panel.FileName, "Rack.ppd");
  EXPECT_TRUE(Prompt.Messages.empty());
}

TEST(StoredPath, FileNamePartTakesOnlyALeadingLetterAndColonForADrive) {
  // A drive is one letter and a colon at the very start, and is taken off once: "x:rack:24.ppd"
  // gives "rack:24.ppd". In "rack:24.ppd" the colon is the fifth character, and in "1:rack.ppd" a
  // digit stands before it, so both stay whole. A path that ends in a slash has an empty name.
  const struct {
    const char* Path;
    const char* Name;
  } Cases[] = {
      {"C:\\Panels\\Rack 24.ppd", "Rack 24.ppd"},
      {"D:Rack.ppd", "Rack.ppd"},
      {"d:/panels/rack.ppd", "rack.ppd"},
      {"/srv/panels/rack:24.ppd", "rack:24.ppd"},
      {"C:\\Panels\\rack:24.ppd", "rack:24.ppd"},
      {"rack:24.ppd", "rack:24.ppd"},
      {"x:rack:24.ppd", "rack:24.ppd"},
      {"1:rack.ppd", "1:rack.ppd"},
      {":rack.ppd", ":rack.ppd"},
      {"/srv/panels/", ""},
      {"", ""},
  };
  for (const auto& C : Cases) EXPECT_EQ(ExtractFileName(C.Path), C.Name) << C.Path;
}

TEST_F(DocumentFile, ColonInAPanelNameIsPartOfTheName) {
  const std::string Home = At("home");
  std::filesystem::create_directory(Home);
  std::filesystem::copy_file(PanelPath, Home + "/rack:24.ppd");
  Model.HomePath = Home;
  Load(TBytes()
           .Append(Header(2))
           .Append(PathField("/gone/away/rack:24.ppd"))
           .Append(FieldRecord(1, 48, 3, 6, 5)));
  EXPECT_TRUE(Prompt.Messages.empty());
  EXPECT_EQ(Panel.FileName, Home + "/rack:24.ppd");
  EXPECT_TRUE(Model.Active());

  // Not found: the message and the open dialog name the whole file name.
  Model.HomePath.clear();
  Load(TBytes().Append(Header(2)).Append(PathField("/gone/away/rack:25.ppd")));
  EXPECT_EQ(Prompt.Messages,
            std::vector<std::string>{"The file \"rack:25.ppd\" could not be found."});
  EXPECT_EQ(Prompt.OpenRequests, std::vector<std::string>{"rack:25.ppd"});
}

TEST_F(DocumentFile, PanelNotFoundAsksTheUser) {
  const std::string Chosen = At("chosen.ppd");
  std::filesystem::copy_file(PanelPath, Chosen);
  // Confirm and Answer together play a user who picks a file in the open dialog.
  Prompt.Confirm = true;
  Prompt.Answer = Chosen;
  AddPreviousFigures();
  Load(TBytes()
           .Append(Header(2))
           .Append(PathField("C:\\Panels\\Rack 24.ppd"))
           .Append(BarRecord(3, 48, 3, 6, 1, 0)));
  EXPECT_EQ(Prompt.Messages,
            std::vector<std::string>{"The file \"Rack 24.ppd\" could not be found."});
  EXPECT_EQ(Prompt.OpenRequests, std::vector<std::string>{"Rack 24.ppd"});
  EXPECT_EQ(Panel.FileName, Chosen);
  EXPECT_TRUE(Model.Active());
  EXPECT_TRUE(Model.TextFigures.empty());
  ASSERT_EQ(Model.BarFigures.size(), 1u);
  EXPECT_EQ(Model.BarFigures[0]->X, 3);
  // AddPreviousFigures had set this, so the load cleared it; choosing the panel elsewhere does not
  // by itself mark the design as changed.
  EXPECT_FALSE(Model.Changed);
}

TEST_F(DocumentFile, CancelledOpenDialogKeepsTheDocument) {
  AddPreviousFigures();
  // The bar was added last and is active, so the text is chosen here to make sure the check at the
  // end sees this selection and not the default one.
  Model.SetActiveFigure(Previous[0]);
  // A value from the panel definition itself, to show that the panel's contents stayed and not
  // just its file name.
  const double Radius = Panel.PortRadius;
  EXPECT_EQ(Load(TBytes()
                     .Append(Header(2))
                     .Append(PathField("/gone/panel-x.ppd"))
                     .Append(BarRecord(3, 48, 3, 6, 1, 0))),
            TPatchModel::TLoadResult::Refused);
  EXPECT_EQ(Prompt.OpenRequests, std::vector<std::string>{"panel-x.ppd"});
  EXPECT_EQ(Panel.PortRadius, Radius);
  ExpectDocumentUnchanged();
  EXPECT_EQ(Model.ActiveFigure, Previous[0]);
  EXPECT_TRUE(Previous[0]->Selected);
}

// A chosen file that does not exist ends in an exception, where a cancelled dialog returns
// Refused; the design must survive both.
TEST_F(DocumentFile, ChosenPanelThatCannotBeOpened) {
  Prompt.Confirm = true;
  Prompt.Answer = At("not-there.ppd");
  AddPreviousFigures();
  EXPECT_THROW(Load(TBytes().Append(Header(2)).Append(PathField("/gone/p.ppd"))), EFOpenError);
  ExpectDocumentUnchanged();
}

TEST_F(DocumentFile, UnreadablePanelKeepsTheDocument) {
  const std::string Broken = At("broken.ppd");
  const Bytes Whole = test::PanelBytes({}).Data;
  // The first 70 bytes only: the file is found and opened, so nobody is asked, but reading it
  // breaks off. The old panel must still be whole afterwards.
  test::WriteFile(Broken, Bytes(Whole.begin(), Whole.begin() + 70));
  AddPreviousFigures();
  try {
    Load(TBytes().Append(Header(2)).Append(PathField(Broken)).Append(BarRecord(3, 48, 3, 6, 1, 0)));
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& E) {
    EXPECT_STREQ(E.what(),
                 "The panel definition \"broken.ppd\" that \"doc.ppf\" names cannot be read.");
  }
  EXPECT_TRUE(Prompt.Messages.empty());
  ExpectDocumentUnchanged();
}

// The panel definition's name comes from the document's bytes: messages show what would not
// print escaped, while the open dialog gets the name itself.
TEST_F(DocumentFile, PanelNamesInMessagesShowUnprintableBytesEscaped) {
  // 1B starts a terminal control sequence and FF never occurs in UTF-8. The message spells each as
  // a backslash, an x and two hex digits, while the dialog must get the raw bytes or it would look
  // for a different file.
  Load(TBytes().Append(Header(2)).Append(PathField("/gone/r\x1B[2Jack\xFF.ppd")));
  EXPECT_EQ(Prompt.Messages,
            std::vector<std::string>{"The file \"r\\x1B[2Jack\\xFF.ppd\" could not be found."});
  EXPECT_EQ(Prompt.OpenRequests, std::vector<std::string>{"r\x1B[2Jack\xFF.ppd"});

  // The error raised for an unreadable panel is built apart from the prompt's message, so its
  // escaping is checked too; the byte 01 keeps its leading zero.
  const std::string Broken = At("bro\x01ken.ppd");
  const Bytes Whole = test::PanelBytes({}).Data;
  test::WriteFile(Broken, Bytes(Whole.begin(), Whole.begin() + 70));
  try {
    Load(TBytes().Append(Header(2)).Append(PathField(Broken)));
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& E) {
    EXPECT_STREQ(E.what(),
                 "The panel definition \"bro\\x01ken.ppd\" that \"doc.ppf\" names cannot be read.");
  }
}

TEST_F(DocumentFile, LoadForgetsTheFigureHeldForUndelete) {
  Model.AddTextFigure(10, 48);
  Model.AddTextFigure(20, 48);
  Model.DeleteActiveFigure();  // slot 1
  // Two texts fill slots 0 and 1, so the slot the deleted figure came from is taken again.
  Load(TBytes()
           .Append(Header(2))
           .Append(PathField(PanelPath))
           .Append(TextRecord(1, 48, 6, 0, "a"))
           .Append(TextRecord(2, 48, 6, 0, "b")));
  // Must do nothing: a figure still held from the old design would overwrite "b" in slot 1 or
  // become active.
  Model.UndeleteFigure();
  ASSERT_EQ(Model.TextFigures.size(), 2u);
  EXPECT_EQ(Model.TextFigures[1]->Line1, "b");
  EXPECT_EQ(Model.ActiveFigure, nullptr);
}

}  // namespace
}  // namespace qm
