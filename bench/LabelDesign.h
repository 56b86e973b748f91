// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A realistic design on the bundled 2U, 48-port panel, the way a user labels its ports: on each of
// the two label rows, every port gets a background field in the colour of its group, a bar and a
// name (two lines on every other port), every gap between two ports a short text, each group of
// six ports a heading and the row its letter. That makes 200 figures. Larger designs repeat it,
// each copy shifted by 0.05 mm so that every field adds its own colour marks.
#include <memory>
#include <string>

#include "model/Figure.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm::bench {

inline std::unique_ptr<TPatchPanel> LoadBundledPanel() {
  auto Panel = std::make_unique<TPatchPanel>();
  Panel->FileName = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";
  Panel->LoadFromFile();
  return Panel;
}

// Fills Doc, which must be active on the 2U panel, with Count figures (a multiple of 200).
inline void BuildLabelDesign(TPatchModel& Doc, int Count) {
  const TPatchPanel& P = *Doc.PatchPanel;
  static const uint32_t kGroupColors[] = {0xC0FFC0, 0xFFFFC0, 0xC0C0FF, 0xC0FFFF};
  for (int Copy = 0; Copy < Count / 200; ++Copy) {
    const double Shift = 0.05 * Copy;
    for (size_t Row = 0; Row < P.LabelRows.size(); ++Row) {
      const double Y = P.LabelRows[Row] + P.LabelHeight / 2;
      for (size_t Port = 0; Port < P.PortColumns.size(); ++Port) {
        const double X = P.PortColumns[Port] + Shift;
        const int Number = static_cast<int>(Row * P.PortColumns.size() + Port + 1);
        Doc.AddColorFigure(X, Y);
        Doc.ColorFigures.back()->Color = kGroupColors[(Port / 6) % 4];
        Doc.ColorFigures.back()->Length = 16;
        Doc.AddBarFigure(X, Y);
        Doc.BarFigures.back()->Length = 12;
        Doc.BarFigures.back()->LineWidth = 0.4;
        Doc.AddTextFigure(X, Y);
        Doc.TextFigures.back()->Line1 = "P" + std::to_string(Number);
        if (Port % 2 == 0) Doc.TextFigures.back()->Line2 = "VLAN " + std::to_string(10 + Port / 6);
        if (Port + 1 < P.PortColumns.size()) {
          Doc.AddTextFigure(X + 8, Y);
          Doc.TextFigures.back()->Line1 = "|";
          Doc.TextFigures.back()->Height = 5;
        }
      }
      Doc.AddTextFigure(P.PortColumns.front() - 4 + Shift, Y);
      Doc.TextFigures.back()->Line1 = Row == 0 ? "A" : "B";
      for (size_t Group = 0; Group + 1 < P.PortColumns.size(); Group += 6) {
        Doc.AddTextFigure(P.PortColumns[Group] / 2 + P.PortColumns[Group + 5] / 2 + Shift, Y);
        Doc.TextFigures.back()->Line1 = "Floor " + std::to_string(Group / 6 + 1);
        Doc.TextFigures.back()->Line2 = "Room " + std::to_string(Row + 1);
      }
    }
  }
  Doc.SetActiveFigure(nullptr);
}

// The bundled panel and an active document on it holding the design of Count figures.
struct TLabelDesign {
  std::unique_ptr<TPatchPanel> Panel = LoadBundledPanel();
  TPatchModel Doc;

  explicit TLabelDesign(int Count) {
    Doc.PatchPanel = Panel.get();
    Doc.SetActive(true);
    BuildLabelDesign(Doc, Count);
  }
};

inline int CountFigures(const TPatchModel& Doc) {
  int N = 0;
  Doc.ForEachFigure([&N](const TFigure&) { ++N; });
  return N;
}

}  // namespace qm::bench
