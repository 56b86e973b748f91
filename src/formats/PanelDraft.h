// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel definition as the panel editor holds it: the texts of its fields, the readable
// description they make (the one quillmark-ppd reads), and where a fault of that description
// stands. The editor and the tool share one reader and one set of checks.
#include <optional>
#include <string>
#include <vector>

#include "formats/PanelDescription.h"

namespace qm {

// The statements of a description, each the home of some fields.
enum class TDraftPart { Outline, Radius, Columns, PortRows, Label, LabelRows, Name };

struct TPanelDraft {
  std::string Name;         // the file name without .ppd
  std::string Description;  // the first comment line
  // The outline is "0 0 HEIGHT WIDTH": the panel's width across and its height.
  std::string Width = "482.6", Height = "44.45";
  std::string Radius = "5.5";
  // The port columns: a grid (first centre, pitch, count), or, when Columns is not blank, the
  // list of their centres.
  std::string FirstColumn = "30", Pitch = "17.5", Count = "24", Columns;
  std::string PortRows = "27.5";  // centres, blank-separated
  std::string LabelLeft = "20", LabelWidth = "440", LabelHeight = "8";
  std::string LabelRows = "7";  // tops, blank-separated

  // The readable description: a comment with the description, then one statement a line.
  std::string Text() const;
  // The part each line of Text() belongs to, line 1 first.
  std::vector<TDraftPart> LineParts() const;

  // A fault of the draft: the part whose fields it concerns and the message quillmark-ppd gives
  // (without file and line).
  struct TFault {
    TDraftPart Part;
    std::string Message;
  };
  // The geometry, or the first fault, as quillmark-ppd would read Text().
  std::optional<TFault> Check(TPanelGeometry* Geometry = nullptr) const;
  // A name may hold letters, digits, '.', '-' and '_' only, so that it names a file in the folder.
  std::optional<TFault> CheckName() const;

  // The fields of a readable description (as written by WriteTo or by hand, one statement of
  // each kind, columns as a grid or a list); false when it is not one.
  bool ReadText(const std::string& Text);
  // The fields of a geometry (columns as a list).
  void ReadGeometry(const TPanelGeometry& Geometry);

  // Writes Name.panel and Name.ppd into Folder (made when missing), each whole or not at all, as
  // quillmark-ppd writes them. Throws std::runtime_error with a sentence; returns the .ppd.
  std::string WriteTo(const std::string& Folder) const;
};

// The 19-inch and 10-inch widths of a rack panel, and a rack unit's height, in millimetres.
constexpr double kRack19Width = 482.6;
constexpr double kRack10Width = 254;
constexpr double kRackUnit = 44.45;

}  // namespace qm
