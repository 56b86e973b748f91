// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "canvas/CoordMap.h"
#include "model/ColorMark.h"

namespace qm {

class TStream;

// A box in millimetres: left, top, right, bottom.
struct TBoundsMm {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The smallest text height that prints as typed: a text's font cell is its height less 2 mm, so
// 2 mm and less print nothing or wrongly. The edit dialog raises a smaller height to it, sheets
// and the tool refuse one, and the design check names a text below it.
constexpr double kMinTextHeight = 2.5;

// What an edit dialog accepts from the user, in millimetres: every value must be above 0 and at
// most its limit. The document gives its panel's limits; without a panel nothing caps a value.
struct TEditLimits {
  double MaxTextHeight = std::numeric_limits<double>::infinity();  // twice the strip height
  double MaxLength = std::numeric_limits<double>::infinity();      // the panel's width
  double MaxLineWidth = std::numeric_limits<double>::infinity();   // the strip height
};

class TFigure;

// Opens the edit dialog of Kind's kind (text, bar or background field) for every figure of
// Figures of that kind, as one edit; true when the user confirmed it.
bool EditFigures(const std::vector<TFigure*>& Figures, const TFigure& Kind,
                 const TEditLimits& Limits);

// One left-button press as it concerns one figure: whether it began on the figure, whether it
// drags the figure or one of its ends, and where it took hold. The view's tools keep one for each
// figure a press reaches; a figure only reads and answers it, so that it holds its data alone.
struct TFigurePress {
  bool Pressed = false;                              // the press began on the figure
  bool Dragging = false;                             // the anchor follows the pointer
  bool ResizingLeft = false, ResizingRight = false;  // that end of a bar or field follows it
  // Where the pointer took hold (unsnapped) and the anchor then: a drag moves the anchor by the
  // pointer's snapped distance from there.
  double GrabX = 0, GrabY = 0;
  double StartX = 0, StartY = 0;

  // Whether a move can change the figure (a drag or a resize is under way).
  bool Moving() const { return Dragging || ResizingLeft || ResizingRight; }
};

// The base of every figure placed on the label rows: an anchor and the selection flag.
// Millimetres, X to the right, Y downwards.
class TFigure {
 public:
  TFigure() = default;
  virtual ~TFigure() = default;
  TFigure(const TFigure&) = delete;
  TFigure& operator=(const TFigure&) = delete;

  double X = 0;
  double Y = 0;
  bool Selected = false;

  // The record body after the kind letter: the current layout, and the older one.
  virtual void ReadFromStream(TStream& Stream);
  virtual void ReadVersion1(TStream& Stream);
  // On screen, with selection marks while Selected.
  virtual void Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                    TColorMarkStore& ColorMarks);
  // On paper, never with selection marks.
  virtual void DrawForPrint(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                            TColorMarkStore& ColorMarks);
  // Runs the kind's modal dialog; true when the user confirmed it. The dialog refuses values the
  // user types beyond Limits.
  virtual bool Edit(const TEditLimits& Limits = {});
  // The whole record, kind letter first.
  virtual void WriteToStream(TStream& Stream) const;
  virtual bool HitTest(double PX, double PY) const;
  // A box that holds everything Draw paints, selection marks included, at any zoom: a repaint
  // of what lies outside it may skip the figure. Not finite for values no writer produces.
  virtual TBoundsMm Bounds() const;
  // The box a rubber band must touch to take the figure: the area its hit test covers.
  virtual TBoundsMm Outline() const;
  // The mouse protocol on this figure's press state. Press: true when it landed on the figure.
  // Release: true for a click; the press state is idle afterwards. Move (a snapped point): true
  // when the figure moved or changed size, which only a press that is Moving() does.
  virtual bool MouseDown(TFigurePress& Press, double PX, double PY) const;
  virtual bool MouseUp(TFigurePress& Press, double PX, double PY) const;
  virtual bool MouseMove(TFigurePress& Press, double PX, double PY);
  // Starts a drag that measures from the point (GX, GY), whether or not the figure was pressed.
  void StartDrag(TFigurePress& Press, double GX, double GY) const;
};

// A box in device units, corner to corner as the drawing fills it.
struct TDeviceBox {
  int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// One or two lines of text on a box in the background colour of the row under the anchor.
class TTextFigure : public TFigure {
 public:
  TTextFigure(std::string Text, double AX, double AY, double AHeight);

  std::string Line1;  // bytes, Windows-1252
  std::string Line2;  // empty for a one-line text
  double Height = 0;
  uint32_t Color = clBlack;

  void ReadFromStream(TStream& Stream) override;
  void ReadVersion1(TStream& Stream) override;
  void Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
            TColorMarkStore& ColorMarks) override;
  void DrawForPrint(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                    TColorMarkStore& ColorMarks) override;
  bool Edit(const TEditLimits& Limits = {}) override;
  void WriteToStream(TStream& Stream) const override;
  TBoundsMm Bounds() const override;
  TBoundsMm Outline() const override;
  bool HitTest(double PX, double PY) const override;
  // The box the text is written on, as Draw lays it out with this mapping: as wide as the longer
  // line plus 1 mm on each side, as high as the lines, centred on the anchor. Leaves the canvas's
  // font at the text's height.
  TDeviceBox TextBox(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY) const;

 private:
  struct TLayout {
    TSize E1, E2;    // the extents of the two lines
    int64_t W2, H2;  // half the block's width and height
    int64_t AX, AY;  // the anchor
  };
  TLayout Layout(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY) const;
  // Draw and DrawForPrint: the same layout, with or without the selection marks.
  void DrawText(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                TColorMarkStore& ColorMarks, bool WithMarks);
};

// A bar or a background field: Length wide and Height high around its anchor. A press just
// outside either end of a selected one, within 2 mm of Y, grabs that end; moves then put the
// grabbed end at the pointer while the other end stays.
class TResizableFigure : public TFigure {
 public:
  double Length = 0;
  double Height = 0;

  bool MouseDown(TFigurePress& Press, double PX, double PY) const override;
  bool MouseMove(TFigurePress& Press, double PX, double PY) override;

 protected:
  TResizableFigure(double AX, double AY, double ALength, double AHeight);
};

// A horizontal line with an end tick at each side, resizable at both ends.
class TBarFigure : public TResizableFigure {
 public:
  TBarFigure(double AX, double AY, double ALength, double AHeight, double ALineWidth);

  double LineWidth = 0;
  uint32_t Color = clBlack;

  void ReadFromStream(TStream& Stream) override;
  void ReadVersion1(TStream& Stream) override;
  void Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
            TColorMarkStore& ColorMarks) override;
  void DrawForPrint(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                    TColorMarkStore& ColorMarks) override;
  bool Edit(const TEditLimits& Limits = {}) override;
  void WriteToStream(TStream& Stream) const override;
  TBoundsMm Bounds() const override;
  bool HitTest(double PX, double PY) const override;
  TBoundsMm Outline() const override;

 private:
  // The three lines, as both Draw and DrawForPrint draw them.
  void DrawLines(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY);
};

// A filled rectangle the full height of its row, which registers its colour with the colour
// marks; resizable at both ends.
class TColorFigure : public TResizableFigure {
 public:
  TColorFigure(uint32_t AColor, double AX, double AY, double ALength, double AHeight);

  uint32_t Color = clYellow;

  void ReadFromStream(TStream& Stream) override;
  // Registers the field's span with the pass's colour marks, as Draw does, without drawing.
  void MarkColor(TColorMarkStore& ColorMarks) const;
  void Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
            TColorMarkStore& ColorMarks) override;
  void DrawForPrint(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                    TColorMarkStore& ColorMarks) override;
  bool Edit(const TEditLimits& Limits = {}) override;
  void WriteToStream(TStream& Stream) const override;
  TBoundsMm Bounds() const override;
  bool HitTest(double PX, double PY) const override;
  TBoundsMm Outline() const override;

 private:
  // Draw and DrawForPrint: the registration and the fill, with or without the selection marks.
  void DrawField(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY,
                 TColorMarkStore& ColorMarks, bool WithMarks);
};

}  // namespace qm
