// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PatchModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/Errors.h"
#include "core/Printable.h"
#include "core/Stream.h"
#include "core/Translate.h"
#include "model/ColorMark.h"
#include "model/DesignHistory.h"

namespace qm {
namespace {

// Holds the figures of a document together with their selection, deletion and copying, and reads
// and writes the document as a binary stream. Figures live in three lists by kind; ActiveFigure
// and the results of SelectedFigures are plain pointers into them, so they hold only until the
// figure is destroyed. Edits need FActive, and they report through Changed, which is backed by the
// undo stack's clean state. A load runs ReadFile, then ReadDocument, in a temporary model with its
// own panel, and LoadFromStream moves the result over only when it was not refused. The panel
// definition must be loaded before any figure record, because new figures take their default sizes
// from it.
constexpr uint8_t kHeaderMark = 'H';
constexpr size_t kHeaderBlock = 96;
constexpr int32_t kVersion = 2;

// Puts Figure into slot Index of List when that slot exists and is empty; otherwise appends it,
// so that a figure never replaces another.
template <typename T>
T* PutBack(std::vector<std::unique_ptr<T>>& List, int32_t Index, std::unique_ptr<T> Figure) {
  // Taken before the move, since Figure is null afterwards.
  T* Raw = Figure.get();
  // With five slots and Index 3, the figure returns to slot 3 if that is still empty; an occupied
  // slot, or an Index of 5 or more, sends it to the end.
  if (Index >= 0 && static_cast<size_t>(Index) < List.size() && !List[static_cast<size_t>(Index)])
    List[static_cast<size_t>(Index)] = std::move(Figure);
  else
    List.push_back(std::move(Figure));
  return Raw;
}

// Moves Figure out of List into Deleted, leaving a null slot so that the later indices stay put.
// False means the figure is not in this list and neither output was touched, which lets callers
// chain the three lists with ||.
template <typename T>
bool TakeFromList(std::vector<std::unique_ptr<T>>& List, const TFigure* Figure,
                  std::unique_ptr<TFigure>& Deleted, int32_t& DeletedIndex) {
  for (size_t I = 0; I < List.size(); ++I) {
    if (List[I].get() != Figure) continue;
    Deleted = std::move(List[I]);  // destroys the figure held until now
    DeletedIndex = static_cast<int32_t>(I);
    return true;
  }
  return false;
}

// An empty Dir yields the bare name, because adding a slash would turn it into a path from the
// root. "a" and "b" give "a/b", and so do "a/" and "b".
std::string JoinPath(const std::string& Dir, const std::string& Name) {
  if (Dir.empty() || Dir.back() == '/') return Dir + Name;
  return Dir + '/' + Name;
}

// The error_code form does not throw when the directory cannot be determined; the result is then
// empty, and JoinPath falls back to the bare name.
std::string WorkingDirectory() {
  std::error_code Error;
  const std::filesystem::path Path = std::filesystem::current_path(Error);
  return Error ? std::string() : Path.string();
}

}  // namespace

TPatchModel::TPatchModel() : FHistory(std::make_unique<TDesignHistory>(*this)) {}

// The history is still alive while this body runs, which ClearFigures needs. With Viewer null, its
// CancelMouse does nothing.
TPatchModel::~TPatchModel() {
  Viewer = nullptr;  // the view may be gone before its document
  TPatchModel::ClearFigures();
}

void TPatchModel::SetActive(bool Value) {
  FActive = Value && PatchPanel && PatchPanel->Active();
}

void TPatchModel::Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                       TColorMarkStore& ColorMarks) {
  if (!FActive) return;
  PatchPanel->Draw(Canvas, MapX, MapY);
  ColorMarks.Reset(PatchPanel->LabelRows, PatchPanel->LabelHeight);
}

// Drops the whole design: figures, selection, the figure held for undelete and the undo history.
// The panel and FActive stay as they are, and nothing is announced, so the caller does that where
// it is needed.
void TPatchModel::ClearFigures() {
  CancelMouse();  // no press may hold on to a figure that goes
  Changed = false;
  TextFigures.clear();
  BarFigures.clear();
  ColorFigures.clear();
  ActiveFigure = nullptr;
  // The held figure's slot belongs to the lists just emptied; the next document could have
  // another figure there.
  DeletedFigure.reset();
  DeletedIndex = 0;
  FHistory->Clear();
}

void TPatchModel::SetActiveFigure(TFigure* Figure) {
  if (FActive) {
    // ForEachFigure reaches only figures that are in the lists, so the previous active figure is
    // cleared on its own as well.
    if (ActiveFigure) ActiveFigure->Selected = false;
    ForEachFigure([](TFigure& F) { F.Selected = false; });
  }
  ActiveFigure = Figure;
  if (Figure) Figure->Selected = true;
}

void TPatchModel::SnapToGrid(double& X, double& Y) const {
  if (FActive) PatchPanel->SnapToGrid(X, Y);
}

// Like NewBar and NewField, this reads its default sizes from the panel, so PatchPanel must not be
// null and its definition should be loaded.
std::unique_ptr<TTextFigure> TPatchModel::NewText(double X, double Y) const {
  return std::make_unique<TTextFigure>(std::string(), X, Y, PatchPanel->LabelHeight);
}

std::unique_ptr<TBarFigure> TPatchModel::NewBar(double X, double Y) const {
  return std::make_unique<TBarFigure>(X, Y, 4 * PatchPanel->PortRadius, PatchPanel->LabelHeight,
                                      PatchPanel->LabelHeight / 10);
}

std::unique_ptr<TColorFigure> TPatchModel::NewField(double X, double Y) const {
  return std::make_unique<TColorFigure>(clYellow, X, Y, 4 * PatchPanel->PortRadius,
                                        PatchPanel->LabelHeight);
}

// The flag can exist before the history does; until FHistory is set it reads as unchanged.
TChangedFlag::operator bool() const {
  return FModel.FHistory && !FModel.FHistory->Stack().isClean();
}

// False makes the present position of the undo stack the clean one. True outside a step drops the
// clean position altogether, so no undo leads back to "unchanged" until something sets it clean
// again. True inside an open step does nothing here.
TChangedFlag& TChangedFlag::operator=(bool Value) {
  TDesignHistory& History = *FModel.FHistory;
  if (!Value)
    History.Stack().setClean();
  else if (!History.IsOpen())
    History.Stack().resetClean();
  return *this;
}

void TPatchModel::AddTextFigure(double X, double Y) {
  // FActive was settled earlier and the panel may have become inactive since, so both are tested.
  if (!FActive || !PatchPanel->Active()) return;
  SetActiveFigure(TextFigures.emplace_back(NewText(X, Y)).get());
  Changed = true;
}

void TPatchModel::AddBarFigure(double X, double Y) {
  if (!FActive || !PatchPanel->Active()) return;
  SetActiveFigure(BarFigures.emplace_back(NewBar(X, Y)).get());
  Changed = true;
}

void TPatchModel::AddColorFigure(double X, double Y) {
  if (!FActive || !PatchPanel->Active()) return;
  SetActiveFigure(ColorFigures.emplace_back(NewField(X, Y)).get());
  Changed = true;
}

void TPatchModel::AnnounceChange() {
  if (KeepDesignCheck) DesignCheck.Check(*this);
  if (Viewer) Viewer->Repaint();
  // An observer must not add to or remove from Observers while it is being told, as that would
  // invalidate this loop.
  for (TDesignObserver* Observer : Observers) Observer->DesignAnnounced();
}

void TPatchModel::DeleteActiveFigure() {
  if (!FActive || !ActiveFigure) return;
  Changed = true;
  // The figure lives on in DeletedFigure, so its selection mark is taken off before it leaves the
  // list.
  ActiveFigure->Selected = false;
  // The chain stops at the first list that holds the figure. ActiveFigure serves as the search key
  // and is therefore cleared only afterwards.
  TakeFromList(TextFigures, ActiveFigure, DeletedFigure, DeletedIndex) ||
      TakeFromList(BarFigures, ActiveFigure, DeletedFigure, DeletedIndex) ||
      TakeFromList(ColorFigures, ActiveFigure, DeletedFigure, DeletedIndex);
  ActiveFigure = nullptr;
  AnnounceChange();
}

void TPatchModel::UndeleteFigure() {
  if (!FActive || !DeletedFigure) return;
  Changed = true;
  TFigure* Restored = nullptr;
  // Ownership is released so that the figure can be wrapped again under its concrete type, as the
  // lists require. DeletedFigure is null from here on, so a second undelete does nothing.
  TFigure* Held = DeletedFigure.release();
  if (auto* Field = dynamic_cast<TColorFigure*>(Held))
    Restored = PutBack(ColorFigures, DeletedIndex, std::unique_ptr<TColorFigure>(Field));
  else if (auto* Bar = dynamic_cast<TBarFigure*>(Held))
    Restored = PutBack(BarFigures, DeletedIndex, std::unique_ptr<TBarFigure>(Bar));
  else if (auto* Text = dynamic_cast<TTextFigure*>(Held))
    Restored = PutBack(TextFigures, DeletedIndex, std::unique_ptr<TTextFigure>(Text));
  else
    delete Held;  // no kind of the document; only the three kinds are ever held
  SetActiveFigure(Restored);
  AnnounceChange();
}

// The copy goes to the end of its list, and selecting it is left to the caller. Growing a list
// moves only the owning pointers, so pointers to other figures remain valid. A figure of no known
// kind gives nullptr.
TFigure* TPatchModel::AppendCopy(const TFigure& Figure) {
  if (const auto* Text = dynamic_cast<const TTextFigure*>(&Figure)) {
    auto& Fig = TextFigures.emplace_back(
        std::make_unique<TTextFigure>(Text->Line1, Text->X, Text->Y, Text->Height));
    // The constructor takes only the first line, so the second is set separately.
    Fig->Line2 = Text->Line2;
    return Fig.get();
  }
  if (const auto* Bar = dynamic_cast<const TBarFigure*>(&Figure))
    return BarFigures
        .emplace_back(
            std::make_unique<TBarFigure>(Bar->X, Bar->Y, Bar->Length, Bar->Height, Bar->LineWidth))
        .get();
  if (const auto* Field = dynamic_cast<const TColorFigure*>(&Figure))
    return ColorFigures
        .emplace_back(std::make_unique<TColorFigure>(Field->Color, Field->X, Field->Y,
                                                     Field->Length, Field->Height))
        .get();
  return nullptr;
}

TFigure* TPatchModel::DuplicateActiveFigure() {
  if (!FActive || !ActiveFigure || !ActiveFigure->Selected) return nullptr;
  TFigure* Copy = AppendCopy(*ActiveFigure);
  if (Copy) {
    SetActiveFigure(Copy);
    Changed = true;
  }
  return Copy;
}

// ---- Several selected figures ----

std::vector<TFigure*> TPatchModel::SelectedFigures() const {
  std::vector<TFigure*> Selected;
  ForEachFigure([&Selected](TFigure& F) {
    if (F.Selected) Selected.push_back(&F);
  });
  return Selected;
}

// Unlike SetActiveFigure, this clears the old selection even when the document is inactive. Active
// is marked too, so one that is missing from Figures joins the selection. With no Figures and no
// Active, nothing stays selected.
void TPatchModel::SelectFigures(const std::vector<TFigure*>& Figures, TFigure* Active) {
  ForEachFigure([](TFigure& F) { F.Selected = false; });
  for (TFigure* F : Figures) F->Selected = true;
  ActiveFigure = Active ? Active : Figures.empty() ? nullptr : Figures.back();
  if (ActiveFigure) ActiveFigure->Selected = true;
}

void TPatchModel::ToggleSelected(TFigure& Figure) {
  if (!Figure.Selected) {
    Figure.Selected = true;
    ActiveFigure = &Figure;
    return;
  }
  Figure.Selected = false;
  if (ActiveFigure == &Figure) {
    // When the active figure leaves the selection, the last remaining one in drawing order takes
    // over. With a bar and a text selected and the text active, toggling the text makes the bar
    // active.
    const std::vector<TFigure*> Rest = SelectedFigures();
    ActiveFigure = Rest.empty() ? nullptr : Rest.back();
  }
}

void TPatchModel::DeleteSelectedFigures() {
  if (FActive) {
    std::vector<TFigure*> Others = SelectedFigures();
    // The active figure is kept back for DeleteActiveFigure below. If there is none, the last
    // selected figure in drawing order takes that part.
    std::erase(Others, ActiveFigure);
    if (!ActiveFigure && !Others.empty()) {
      ActiveFigure = Others.back();
      Others.pop_back();
    }
    // Only one figure is held for undelete; the others go for good (undo brings them back).
    for (TFigure* F : Others) {
      // Gone destroys its figure at the end of each pass, so DeletedFigure keeps what it held
      // until the last deletion replaces it. Of three selected figures, two end here and the third
      // is held.
      std::unique_ptr<TFigure> Gone;
      int32_t Index = 0;
      TakeFromList(TextFigures, F, Gone, Index) || TakeFromList(BarFigures, F, Gone, Index) ||
          TakeFromList(ColorFigures, F, Gone, Index);
    }
  }
  // Sets Changed and announces once for the whole group, after the other figures are gone.
  DeleteActiveFigure();
}

std::vector<TFigure*> TPatchModel::DuplicateSelectedFigures() {
  if (!FActive || !ActiveFigure || !ActiveFigure->Selected) return {};
  std::vector<TFigure*> Copies;
  TFigure* ActiveCopy = nullptr;
  // The selection is collected before the first copy is appended, so copies are not themselves
  // copied.
  for (TFigure* Original : SelectedFigures()) {
    TFigure* Copy = AppendCopy(*Original);
    if (!Copy) continue;
    Copies.push_back(Copy);
    if (Original == ActiveFigure) ActiveCopy = Copy;
  }
  if (!Copies.empty()) Changed = true;
  if (!ActiveCopy) return {};
  SelectFigures(Copies, ActiveCopy);
  return Copies;
}

bool TPatchModel::StepSelected(int Direction) {
  if (!FActive) return false;
  const std::vector<TFigure*> Selected = SelectedFigures();
  // All targets are worked out before any figure moves. If the second of two figures has no
  // further snap position, the return below leaves the first where it was.
  std::vector<double> To;
  for (const TFigure* F : Selected) {
    double Next = 0;
    if (!PatchPanel->NextSnapX(F->X, Direction, Next)) return false;
    To.push_back(Next);
  }
  for (size_t I = 0; I < Selected.size(); ++I) Selected[I]->X = To[I];
  if (!Selected.empty()) Changed = true;
  return !Selected.empty();
}

void TPatchModel::CancelMouse() {
  if (Viewer) Viewer->EndPresses();
}

TEditLimits TPatchModel::EditLimits() const {
  TEditLimits Limits;
  if (!PatchPanel || !PatchPanel->Active()) return Limits;
  // A panel whose strip or outline has no size caps nothing rather than everything.
  const auto Cap = [](double Value, double& Limit) {
    // NaN and negative sizes fail the first test and infinity the second; Limit then keeps the
    // default from TEditLimits.
    if (Value > 0 && std::isfinite(Value)) Limit = Value;
  };
  // A label height of 6 allows text up to 12 high and lines up to 6 wide; an outline from 10 to
  // 440 allows a length of 430.
  Cap(2 * PatchPanel->LabelHeight, Limits.MaxTextHeight);
  Cap(PatchPanel->OutlineRight - PatchPanel->OutlineLeft, Limits.MaxLength);
  Cap(PatchPanel->LabelHeight, Limits.MaxLineWidth);
  return Limits;
}

// ---- The document file ----

void TPatchModel::SaveToFile(const std::string& FileName, TReadOnly ReadOnly) {
  // Without an active panel nothing is written, Changed keeps its value and the caller gets no
  // error.
  if (!FActive || !PatchPanel || !PatchPanel->Active()) return;

  // The new file is written whole beside the old one and only then takes its name, so a failed
  // save leaves the old file as it was.
  ReplaceFile(
      FileName, [this](TStream& Stream) { SaveToStream(Stream); }, ReadOnly);
  // Undo back to here is back to what the file holds.
  Changed = false;
}

void TPatchModel::MarkUnsaved() {
  FHistory->Stack().resetClean();
}

// Layout: the mark byte, a 96-byte block that starts with the version and is otherwise zero, the
// path length as int32, the path bytes without terminator, then the figures. With a 5-byte path
// the first figure starts at offset 97 + 4 + 5 = 106. ReadFile and ReadDocument must follow any
// change made here.
void TPatchModel::SaveToStream(TStream& Stream) const {
  std::array<uint8_t, 1 + kHeaderBlock> Header{};
  Header[0] = kHeaderMark;
  // The version sits at offset 1, which is not aligned for an int32_t, so it is copied as bytes.
  std::memcpy(Header.data() + 1, &kVersion, sizeof kVersion);
  Stream.Write(Header.data(), Header.size());
  const std::string Path = PatchPanel ? PatchPanel->FileName : std::string();
  Stream.WriteValue(static_cast<int32_t>(Path.size()));
  Stream.Write(Path.data(), Path.size());
  ForEachFigure([&Stream](const TFigure& Fig) { Fig.WriteToStream(Stream); });
}

TPatchModel::TLoadResult TPatchModel::LoadFromFile(const std::string& FileName) {
  // A document is read to its end anyway, and its figures take more memory than its bytes:
  // reading it whole first spares a library call for every field.
  TMemoryStream Stream([&FileName] {
    // The file is closed again when the lambda returns, before any parsing or dialog. An error on
    // opening passes through unchanged, while a read error is replaced by one that names the file.
    TFileStream File(FileName, TFileStream::OpenRead);
    std::vector<uint8_t> Bytes(static_cast<size_t>(File.Size()));
    try {
      File.Read(Bytes.data(), Bytes.size());
    } catch (const EReadError&) {
      throw EReadError(TranslatedText(
          "qm::TPatchModel", QT_TRANSLATE_NOOP("qm::TPatchModel", "\"%1\" could not be read."),
          {ExtractFileName(FileName)}));
    }
    return Bytes;
  }());
  // A panel definition that moved with its document is found beside it, however the document
  // was opened: by the window, the tool or a packed printout.
  const size_t Slash = FileName.rfind('/');
  // "docs/a.ppf" gives "docs"; a bare "a.ppf" gives the working directory.
  FDocumentFolder = Slash == std::string::npos ? WorkingDirectory() : FileName.substr(0, Slash);
  const TLoadResult Result = LoadFromStream(Stream, ExtractFileName(FileName));
  FDocumentFolder.clear();
  return Result;
}

TPatchModel::TLoadResult TPatchModel::LoadFromStream(TStream& Stream, const std::string& FileName) {
  LoadNote.clear();
  // The file is read into a document of its own, on a panel of its own; this document and its
  // panel change only when that one is whole (or all that could be read of it).
  TPatchPanel Panel;
  // Reader gets no Viewer, observers or OnDataChange, so nothing outside sees the reading. It does
  // share Prompt, because the user may have to pick a panel definition.
  TPatchModel Reader;
  Reader.PatchPanel = &Panel;
  Reader.Prompt = Prompt;
  Reader.HomePath = HomePath;
  Reader.FDocumentFolder = FDocumentFolder;
  const TLoadResult Result = Reader.ReadFile(Stream, "\"" + FileName + "\"");
  LoadNote = Reader.LoadNote;
  // Up to here only LoadNote has changed, and the same holds when ReadFile throws.
  if (Result == TLoadResult::Refused) return Result;

  *PatchPanel = Panel;
  // Must come before the moves below, or it would empty the new lists. It also ends presses and
  // drops undo steps that refer to the old figures.
  ClearFigures();
  TextFigures = std::move(Reader.TextFigures);
  BarFigures = std::move(Reader.BarFigures);
  ColorFigures = std::move(Reader.ColorFigures);
  // Set directly, as ReadDocument gets this far only with an active panel.
  FActive = true;
  if (Result == TLoadResult::Partial)
    MarkUnsaved();
  else
    Changed = false;
  if (OnDataChange) OnDataChange(this);
  AnnounceChange();
  return Result;
}

// Tells the two file forms apart by the first byte: with the mark, the version comes from the
// header block; without it, the file is version 1 and starts at once with the path length. Both
// continue in ReadDocument.
TPatchModel::TLoadResult TPatchModel::ReadFile(TStream& Stream, const std::string& Quoted) {
  bool Version1 = true;
  try {
    if (Stream.ReadValue<uint8_t>() == kHeaderMark) {
      std::array<uint8_t, kHeaderBlock> Header;
      Stream.Read(Header.data(), Header.size());
      int32_t Version;
      std::memcpy(&Version, Header.data(), sizeof Version);
      if (Version != 1 && Version != 2) {
        if (Prompt)
          Prompt->ShowError(TranslatedText(
              "qm::TPatchModel",
              QT_TRANSLATE_NOOP("qm::TPatchModel", "The file has an incompatible version!")));
        return TLoadResult::Refused;
      }
      // A file with a header may still be version 1, so the header alone does not decide how its
      // figures are read.
      Version1 = Version == 1;
    } else {
      // The byte just tested is the first of the path length and has to be read again.
      Stream.Seek(0);
    }
  } catch (const EReadError&) {
    throw EReadError(TranslatedText(
        "qm::TPatchModel",
        QT_TRANSLATE_NOOP("qm::TPatchModel", "%1 is damaged: it ends inside its header."),
        {Quoted}));
  }
  return ReadDocument(Stream, Version1, Quoted);
}

TPatchModel::TLoadResult TPatchModel::ReadDocument(TStream& Stream, bool Version1,
                                                   const std::string& Quoted) {
  // The path as far as the file holds it; a length beyond the end is a read error, but nothing
  // is allocated for it.
  std::string& Path = PatchPanel->FileName;
  try {
    Path.clear();
    const auto Length = Stream.ReadValue<int32_t>();
    // A zero or negative length leaves the path empty.
    if (Length > 0) {
      const int64_t Available = std::max<int64_t>(0, Stream.Remaining());
      // If the file claims 1000 bytes and 20 remain, only 20 are allocated and read, and the next
      // check then reports the damage.
      Path.resize(static_cast<size_t>(std::min<int64_t>(Length, Available)));
      Stream.Read(Path.data(), Path.size());
      // Thrown without text, because the catch below supplies the message.
      if (static_cast<int64_t>(Path.size()) < Length) throw EReadError();
    }
  } catch (const EReadError&) {
    throw EReadError(TranslatedText(
        "qm::TPatchModel",
        QT_TRANSLATE_NOOP("qm::TPatchModel",
                          "%1 is damaged: it ends inside the name of its panel definition."),
        {Quoted}));
  }

  // Has to happen before the records: NewBar, NewField and NewText take their sizes from the
  // loaded panel.
  if (!ResolvePanelDefinition()) return TLoadResult::Refused;
  if (!PatchPanel->Active())
    throw EFOpenError(TranslatedText(
        "qm::TPatchModel",
        QT_TRANSLATE_NOOP("qm::TPatchModel",
                          "The panel definition \"%1\" that %2 names cannot be read."),
        {Printable(ExtractFileName(Path)), Quoted}));

  // A file that ends exactly between two records counts as whole; one that ends within a record
  // lands in the catch below.
  while (Stream.Position() < Stream.Size()) {
    try {
      const auto Kind = Stream.ReadValue<uint8_t>();
      if (Kind == 'B') {
        auto Bar = NewBar(0, 0);
        if (Version1)
          Bar->ReadVersion1(Stream);
        else
          Bar->ReadFromStream(Stream);
        // The figure joins the list only after its record was read completely; if reading throws,
        // the unfinished figure is destroyed with Bar.
        BarFigures.push_back(std::move(Bar));
      } else if (Kind == 'C') {
        auto Field = NewField(0, 0);
        Field->ReadFromStream(Stream);
        ColorFigures.push_back(std::move(Field));
      } else if (Kind == 'T') {
        auto Text = NewText(0, 0);
        if (Version1)
          Text->ReadVersion1(Stream);
        else
          Text->ReadFromStream(Stream);
        TextFigures.push_back(std::move(Text));
      } else {
        // Nothing read so far tells how long a record of unknown kind is, so the next one cannot
        // be found. Reading stops and the figures before it are kept.
        LoadNote =
            TranslatedText("qm::TPatchModel",
                           QT_TRANSLATE_NOOP("qm::TPatchModel", "There is an error in the File!"));
        return TLoadResult::Partial;
      }
    } catch (const EReadError&) {
      // The figures before the cut are whole; the one it cut is left out.
      LoadNote = TranslatedText(
          "qm::TPatchModel",
          QT_TRANSLATE_NOOP("qm::TPatchModel", "%1 ends inside a figure record."), {Quoted});
      return TLoadResult::Partial;
    }
  }
  return TLoadResult::Loaded;
}

bool TPatchModel::ResolvePanelDefinition() {
  // A reference, so every assignment below also changes the panel's own FileName, which
  // LoadFromFile uses and a later save writes.
  std::string& Path = PatchPanel->FileName;
  const std::string ShortName = ExtractFileName(Path);
  if (!FileExists(Path)) {
    std::string Found;
    // Tried in this order, and the first existing file wins. For "/old/p.def" with HomePath
    // "/home/u", these start with "p.def" and "/home/u/p.def". An unset folder gives an empty
    // entry, which the loop skips.
    std::string Candidates[] = {
        ShortName, HomePath.empty() ? "" : JoinPath(HomePath, ShortName),
        JoinPath(WorkingDirectory(), ShortName),
        FDocumentFolder.empty() ? "" : JoinPath(FDocumentFolder, ShortName)};
    for (const std::string& Candidate : Candidates)
      if (!Candidate.empty() && FileExists(Candidate)) {
        Found = Candidate;
        break;
      }
    Path = Found;
    if (!FileExists(Path)) {
      // The name is bytes from the document; the dialog that follows takes it as it is.
      if (Prompt)
        Prompt->ShowError(TranslatedText(
            "qm::TPatchModel",
            QT_TRANSLATE_NOOP("qm::TPatchModel", "The file \"%1\" could not be found."),
            {Printable(ShortName)}));
      std::string Chosen;
      // Without a Prompt nobody can choose a file, so this ends like a cancelled dialog and the
      // load is refused.
      if (!Prompt || !Prompt->OpenPanelDefinition(ShortName, Chosen)) return false;
      Path = Chosen;
    }
  }
  // True means only that a file was settled on. Whether its definition could be read shows in
  // PatchPanel->Active(), which ReadDocument tests next.
  PatchPanel->LoadFromFile();
  return true;
}

}  // namespace qm
