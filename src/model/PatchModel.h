#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/CoordMap.h"
#include "model/ColorMark.h"
#include "model/Figure.h"
#include "model/PatchPanel.h"

namespace qm {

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

// The view the document asks to repaint.
class TRepaintTarget {
 public:
  virtual ~TRepaintTarget() = default;
  virtual void Repaint() = 0;
};

// The document: the figures placed on one panel, the selection, the figure kept for undelete and
// whether the design changed since it was last saved or loaded. List slots may be empty: a
// deletion empties its slot so that the other figures keep their indices.
class TPatchModel {
 public:
  TPatchModel() = default;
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
  bool Changed = false;
  std::string HomePath;  // searched for a panel definition that has moved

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
  // Appends a copy of the active figure and starts dragging it.
  virtual void DuplicateActiveFigure();
  void SnapToGrid(double& X, double& Y) const;
  void SetActiveFigure(TFigure* Figure);
  // The document file (.ppf): version 2 written, versions 1 and 2 read.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  // The same on an open stream. LoadFromStream expects the stream at its start; SaveToStream writes
  // the whole file whatever the document's state and leaves Changed alone.
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream) const;
  void AddTextFigure(double X, double Y);
  void AddBarFigure(double X, double Y);
  void AddColorFigure(double X, double Y);
  void DeleteActiveFigure();
  void UndeleteFigure();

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
  // After the header: the panel definition's path, then the figure records to the end.
  void ReadDocument(TStream& Stream, bool Version1);
  // Loads the panel definition named by PatchPanel->FileName, or one of that name found in the
  // working directory or HomePath, or the one the user picks; false when the user cancelled.
  bool ResolvePanelDefinition();

  bool FActive = false;
};

}  // namespace qm
