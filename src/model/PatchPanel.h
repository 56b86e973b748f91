// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "canvas/Canvas.h"
#include "canvas/CoordMap.h"
#include "model/PatchTypes.h"

namespace qm {

class TStream;

// The geometry of one patch panel, read from a panel definition file (.ppd): the outline of the
// front plate, the port grid and the label rows. Millimetres, X to the right, Y downwards.
class TPatchPanel {
 public:
  TPatchPanel() = default;
  virtual ~TPatchPanel() = default;

  std::string FileName;

  bool Active() const { return FActive; }
  // Assigning Active from outside has no effect: only LoadFromFile switches the panel.
  virtual void SetActive(bool Value);

  double OutlineTop = 0;
  double OutlineLeft = 0;
  double OutlineBottom = 0;
  double OutlineRight = 0;
  TDynamicRealArray PortColumns;  // ascending
  TDynamicRealArray PortRows;
  double PortRadius = 0;
  double LabelLeft = 0;
  double LabelWidth = 0;
  double LabelHeight = 0;
  TDynamicRealArray LabelRows;  // tops, ascending

  // Reads one array: a 32-bit count, then that many reals.
  virtual void ReadRealArray(TDynamicRealArray& Values, TStream& Stream);
  // Draws the empty panel: grey plate, white label rows, black numbered ports.
  virtual void Draw(TCanvas& Canvas, TCoordMapFunc MapX, TCoordMapFunc MapY);
  // Moves the point to a port centre or the midpoint between two ports, and to the vertical
  // centre of the nearest label row.
  virtual void SnapToGrid(double& X, double& Y) const;
  // The nearest snap position of X (a port centre or a midpoint) beyond X to the right, for a
  // positive Direction, or to the left; false when there is none that way.
  bool NextSnapX(double X, int Direction, double& Next) const;
  // Reads FileName. An empty name or an unreadable file makes the panel inactive without an
  // error; a file that cannot be opened throws and leaves everything as it was.
  virtual bool LoadFromFile();
  // The reading of LoadFromFile on an open stream: Active afterwards says whether the whole
  // definition was there.
  bool LoadFromStream(TStream& Stream);

 private:
  bool FActive = false;
};

// The index of the label row that Y belongs to, by the rule that snapping uses; -1 without rows.
int LabelRowAt(const TDynamicRealArray& LabelRows, double LabelHeight, double Y);

}  // namespace qm
