// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text description of a patch panel that quillmark-ppd turns into a panel definition (.ppd):
// parsing with checks that name the offending line, and the byte encoding of the result.
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

// The geometry of one panel, member for member what a .ppd file holds. Millimetres, X to the
// right and Y downwards.
struct TPanelGeometry {
  double OutlineTop = 0;
  double OutlineLeft = 0;
  double OutlineBottom = 0;
  double OutlineRight = 0;
  double PortRadius = 0;
  double LabelLeft = 0;
  double LabelWidth = 0;
  double LabelHeight = 0;
  std::vector<double> PortColumns;  // ascending
  std::vector<double> PortRows;
  std::vector<double> LabelRows;  // tops, ascending
};

// A description that would not make a panel the program can use. Line counts from 1; what()
// is the message without file or line.
class TDescriptionError : public std::runtime_error {
 public:
  TDescriptionError(int Line, const std::string& Message)
      : std::runtime_error(Message), FLine(Line) {}
  int Line() const { return FLine; }

 private:
  int FLine;
};

// Reads a whole description and checks it. Throws TDescriptionError at the first fault.
TPanelGeometry ParsePanelDescription(std::istream& In);

// The .ppd bytes of a geometry: eight little-endian doubles, then each array as a signed 32-bit
// count followed by its doubles.
std::string EncodePanelDefinition(const TPanelGeometry& Geometry);

// The length of a well-formed .ppd with these array lengths.
constexpr std::size_t PanelDefinitionSize(std::size_t Columns, std::size_t PortRows,
                                          std::size_t LabelRows) {
  return 76 + 8 * (Columns + PortRows + LabelRows);
}

}  // namespace qm
