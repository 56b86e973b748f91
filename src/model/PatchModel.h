// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/CoordMap.h"
#include "core/Stream.h"
#include "model/ColorMark.h"
#include "model/DesignCheck.h"
#include "model/Figure.h"
#include "model/PatchPanel.h"

namespace qm {

class TDesignHistory;

// What the document must ask the user. The shell answers with real message boxes and dialogs;
// tests answer with scripted replies.
class TUserPrompt {
 public:
  virtual ~TUserPrompt() = default;
  // An error message box with a single OK button.
  virtual void ShowError(const std::string& Text) = 0;
  // The open dialog "Load Patchpanel Definition", preset to InitialName. True with the chosen
  // path when the user confirmed it, false when cancelled.
  virtual bool OpenPanelDefinition(const std::string& InitialName, std::string& FileName) = 0;
};

// The view the document asks to repaint, and tells when presses under way must end: the view's
// tools hold the state of a press, which a step of the history or a load makes stale.
class TRepaintTarget {
 public:
  virtual ~TRepaintTarget() = default;
  virtual void Repaint() = 0;
  virtual void EndPresses() {}
};

// Told of every change the model announces (TPatchModel::AnnounceChange).
class TDesignObserver {
 public:
  virtual ~TDesignObserver() = default;
  virtual void DesignAnnounced() = 0;
};

class TPatchModel;

// Whether the design differs from what was read or last saved: the history's clean state, read as
// a bool. Set to true, it marks the design unsaved where no step of the history is open to
// record the change (inside a step the step decides, and one that changed no figure leaves the
// design as it was); set to false, it takes the design as it is now as saved.
class TChangedFlag {
 public:
  explicit TChangedFlag(TPatchModel& Model) : FModel(Model) {}
  TChangedFlag(const TChangedFlag&) = delete;
  TChangedFlag& operator=(const TChangedFlag&) = delete;
  operator bool() const;
  TChangedFlag& operator=(bool Value);

 private:
  TPatchModel& FModel;
};

// The document: the figures placed on one panel, the selection, the figure kept for undelete and
// whether the design changed since it was last saved or loaded. List slots may be empty: a
// deletion empties its slot so that the other figures keep their indices.
class TPatchModel {
 public:
  TPatchModel();
  virtual ~TPatchModel();
  TPatchModel(const TPatchModel&) = delete;
  TPatchModel& operator=(const TPatchModel&) = delete;

  TPatchPanel* PatchPanel = nullptr;               // not owned
  std::function<void(TPatchModel*)> OnDataChange;  // fired after a document file was read
  TRepaintTarget* Viewer = nullptr;                // not owned
  TUserPrompt* Prompt = nullptr;                   // not owned

  bool Active() const { return FActive; }
  // Active only while the panel is active too.
  void SetActive(bool Value);
  // Unsaved changes: the history is away from where the design was saved or opened. A call that
  // changes nothing, or a click that only selects, leaves it as it was.
  TChangedFlag Changed{*this};
  // Changed, and with no step of the history where it is not: what was read in part, or
  // restored from a recovery copy, is in no file.
  void MarkUnsaved();
  std::string HomePath;  // searched for a panel definition that has moved
  // The design check of this document as of its last change: the view outlines what it found,
  // Print and Check Design list it. Kept current by AnnounceChange while KeepDesignCheck is set
  // (by the window: a check measures with fonts, which a mere reader of files need not have).
  TDesignChecker DesignCheck;
  bool KeepDesignCheck = false;
  // Tells what derives from the design that it changed: first the design check, then the view
  // (Viewer repaints), then the observers (the document that holds this model). Every operation
  // that changes the design ends in it.
  void AnnounceChange();
  std::vector<TDesignObserver*> Observers;  // not owned

  std::unique_ptr<TFigure> DeletedFigure;
  int32_t DeletedIndex = 0;
  std::vector<std::unique_ptr<TTextFigure>> TextFigures;
  std::vector<std::unique_ptr<TBarFigure>> BarFigures;
  std::vector<std::unique_ptr<TColorFigure>> ColorFigures;
  TFigure* ActiveFigure = nullptr;

  // Draws the empty panel and resets the pass's colour marks for the figures drawn after it.
  virtual void Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                    TColorMarkStore& ColorMarks);
  virtual void ClearFigures();
  // Appends a copy of the active figure, which becomes the one selected; nullptr when nothing
  // was copied. The view makes copies follow the pointer.
  virtual TFigure* DuplicateActiveFigure();
  void SnapToGrid(double& X, double& Y) const;
  // Makes Figure the one selected figure (none for nullptr).
  void SetActiveFigure(TFigure* Figure);
  // What a load gave. A load is all or nothing: unless it says Loaded or Partial, the document,
  // its panel and Changed are as they were.
  enum class TLoadResult {
    Loaded,   // the whole file
    Partial,  // what could be read of a file damaged part-way; Changed is set, and it belongs
              // to no file any more, so that a save asks for a name
    Refused,  // the user has been told why (an incompatible version, a panel definition not
              // found and the search cancelled)
  };
  // The document file (.ppf): version 2 written, versions 1 and 2 read. A file that cannot be
  // read, ends before its figures or names an unreadable panel definition throws, naming it.
  TLoadResult LoadFromFile(const std::string& FileName);
  // Why the last load read only part of the file (a Partial result), for the caller to tell.
  std::string LoadNote;
  // A read-only file is refused (EReadOnlyFile) unless ReadOnly says Replace.
  void SaveToFile(const std::string& FileName, TReadOnly ReadOnly = TReadOnly::Refuse);
  // The same on an open stream, with the file's name for messages. LoadFromStream expects the
  // stream at its start; SaveToStream writes the whole file whatever the document's state and
  // leaves Changed alone.
  TLoadResult LoadFromStream(TStream& Stream, const std::string& FileName = "the document");
  void SaveToStream(TStream& Stream) const;
  void AddTextFigure(double X, double Y);
  void AddBarFigure(double X, double Y);
  void AddColorFigure(double X, double Y);
  void DeleteActiveFigure();
  void UndeleteFigure();

  // Several selected figures. ActiveFigure is one of them: the one a double click edits.
  // The selected figures, in drawing order.
  std::vector<TFigure*> SelectedFigures() const;
  // Exactly Figures become selected; Active, or else the last of them, becomes the active figure.
  void SelectFigures(const std::vector<TFigure*>& Figures, TFigure* Active = nullptr);
  // Adds Figure to the selection as the active figure, or takes it out.
  void ToggleSelected(TFigure& Figure);
  // Deletes every selected figure (sets Changed, as DeleteActiveFigure does); the active one is
  // deleted last and so is the one held for undelete.
  void DeleteSelectedFigures();
  // Copies every selected figure, as DuplicateActiveFigure copies one; the copies become the
  // selection (the active figure's copy active) and are returned in drawing order.
  std::vector<TFigure*> DuplicateSelectedFigures();
  // Moves every selected figure to its next snap position to the right (Direction > 0) or left;
  // when one of them has none that way, none moves. True when they moved.
  bool StepSelected(int Direction);
  // Ends every press, drag and resize under way without a click: the view lets go of them.
  void CancelMouse();
  // What the edit dialogs accept on this document's panel.
  TEditLimits EditLimits() const;
  // The undo history of the design; New and Open (ClearFigures, a load) start it afresh.
  TDesignHistory& History() { return *FHistory; }

  // Every figure in drawing order (background fields, bars, texts; each list in index order),
  // empty slots skipped.
  template <typename F>
  void ForEachFigure(F&& Visit) const {
    for (const auto& Fig : ColorFigures)
      if (Fig) Visit(*Fig);
    for (const auto& Fig : BarFigures)
      if (Fig) Visit(*Fig);
    for (const auto& Fig : TextFigures)
      if (Fig) Visit(*Fig);
  }

 private:
  friend class TChangedFlag;
  // A whole file into this document, which the load made for it: the header, then the rest.
  TLoadResult ReadFile(TStream& Stream, const std::string& Quoted);
  // After the header: the panel definition's path, then the figure records to the end, into
  // this document's lists; Partial when the records stop early.
  TLoadResult ReadDocument(TStream& Stream, bool Version1, const std::string& Quoted);
  // New figures as AddTextFigure and its kin make them, before they are read or placed.
  std::unique_ptr<TTextFigure> NewText(double X, double Y) const;
  std::unique_ptr<TBarFigure> NewBar(double X, double Y) const;
  std::unique_ptr<TColorFigure> NewField(double X, double Y) const;
  // Loads the panel definition named by PatchPanel->FileName, or one of that name found in the
  // working directory, HomePath or beside the document being read, or the one the user picks;
  // false when the user cancelled.
  bool ResolvePanelDefinition();
  // Appends a copy of Figure to the list of its kind, as DuplicateActiveFigure makes it.
  TFigure* AppendCopy(const TFigure& Figure);

  bool FActive = false;
  std::unique_ptr<TDesignHistory> FHistory;
  std::string FDocumentFolder;  // of the file being read, while it is read
};

}  // namespace qm
