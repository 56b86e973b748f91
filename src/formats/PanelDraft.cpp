// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/PanelDraft.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "core/Errors.h"
#include "core/Stream.h"

namespace qm {
namespace {

std::string Trimmed(const std::string& Text) {
  const size_t First = Text.find_first_not_of(" \t");
  // Without this, text made up of blanks only would call substr with npos as its start, which
  // throws.
  if (First == std::string::npos) return {};
  return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

bool Blank(const std::string& Text) {
  return Trimmed(Text).empty();
}

std::string Show(double Value) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Result.ptr);
}

// The form the blank-separated list fields use: 7 and 16 become "7 16", and no values give an
// empty text.
std::string List(const std::vector<double>& Values) {
  std::string Text;
  for (const double V : Values) Text += (Text.empty() ? "" : " ") + Show(V);
  return Text;
}

// Keeps a line together with the part it came from, so that Text() and LineParts() draw on the
// same list and cannot disagree about which line is which.
struct TLine {
  TDraftPart Part;
  std::string Text;
};

// One statement a line, each field's text as typed: a field left empty leaves its statement a
// number short, which the reader names.
std::vector<TLine> Lines(const TPanelDraft& D) {
  std::vector<TLine> L;
  L.push_back({TDraftPart::Name, "# " + Trimmed(D.Description)});
  L.push_back(
      {TDraftPart::Outline, "outline     0 0 " + Trimmed(D.Height) + " " + Trimmed(D.Width)});
  L.push_back({TDraftPart::Radius, "radius      " + Trimmed(D.Radius)});
  // A list of centres takes precedence; the three grid fields are then left out of the text,
  // whatever they hold.
  if (!Blank(D.Columns))
    L.push_back({TDraftPart::Columns, "columns     " + Trimmed(D.Columns)});
  else
    L.push_back({TDraftPart::Columns, "column-grid " + Trimmed(D.FirstColumn) + " " +
                                          Trimmed(D.Pitch) + " " + Trimmed(D.Count)});
  // A blank field drops the statement altogether, since the reader refuses "port-rows" without a
  // number.
  if (!Blank(D.PortRows)) L.push_back({TDraftPart::PortRows, "port-rows   " + Trimmed(D.PortRows)});
  // The label's left edge, width and height are written only along with label rows. Without rows
  // they are not checked either, so a wrong text in them goes unreported.
  if (!Blank(D.LabelRows)) {
    L.push_back({TDraftPart::Label, "label       " + Trimmed(D.LabelLeft) + " " +
                                        Trimmed(D.LabelWidth) + " " + Trimmed(D.LabelHeight)});
    L.push_back({TDraftPart::LabelRows, "label-rows  " + Trimmed(D.LabelRows)});
  }
  return L;
}

}  // namespace

std::string TPanelDraft::Text() const {
  std::string Text;
  for (const TLine& L : Lines(*this)) Text += L.Text + "\n";
  return Text;
}

std::vector<TDraftPart> TPanelDraft::LineParts() const {
  std::vector<TDraftPart> Parts;
  for (const TLine& L : Lines(*this)) Parts.push_back(L.Part);
  return Parts;
}

std::optional<TPanelDraft::TFault> TPanelDraft::Check(TPanelGeometry* Geometry) const {
  std::istringstream In(Text());
  try {
    const TPanelGeometry G = ParsePanelDescription(In);
    // Reached only when the parser accepts the text; after a fault the caller's geometry is
    // unchanged.
    if (Geometry) *Geometry = G;
    return std::nullopt;
  } catch (const TDescriptionError& E) {
    const std::vector<TDraftPart> Parts = LineParts();
    const size_t Line = static_cast<size_t>(E.Line());
    // Parts is indexed from 0 and lines from 1. A line outside the list falls back to the outline,
    // so the index stays in range.
    return TFault{Line >= 1 && Line <= Parts.size() ? Parts[Line - 1] : TDraftPart::Outline,
                  E.what()};
  }
}

std::optional<TPanelDraft::TFault> TPanelDraft::CheckName() const {
  const std::string N = Trimmed(Name);
  if (N.empty()) return TFault{TDraftPart::Name, "the panel needs a name"};
  // Tested byte by byte against ASCII ranges, independent of the locale, so accented letters are
  // refused. Blanks around the name are no fault, as WriteTo trims them too.
  for (const char C : N)
    if (!((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '.' ||
          C == '-' || C == '_'))
      return TFault{TDraftPart::Name,
                    "a name may hold letters, digits, '.', '-' and '_' only, not '" +
                        std::string(1, C) + "'"};
  // Also rules out "." and "..", which name folders. With the slash already refused above, the
  // name stays a single entry in its folder.
  if (N.front() == '.') return TFault{TDraftPart::Name, "a name may not begin with '.'"};
  return std::nullopt;
}

// Collects the words of each statement into a new draft and takes it over only at the end, so a
// false return leaves this draft as it was. The words are not checked to be numbers; Check does
// that.
bool TPanelDraft::ReadText(const std::string& Text) {
  // Port rows and label rows the text does not give are none, not a new panel's defaults.
  TPanelDraft D;
  // The text does not carry the name, so the present one is kept.
  D.Name = Name;
  D.PortRows.clear();
  D.LabelRows.clear();
  std::istringstream In(Text);
  std::string Line;
  bool Commented = false;
  while (std::getline(In, Line)) {
    std::string Trim = Trimmed(Line);
    if (Trim.empty()) continue;
    if (Trim[0] == '#') {
      if (!Commented) D.Description = Trimmed(Trim.substr(Trim.find_first_not_of('#')));
      Commented = true;
      continue;
    }
    Commented = true;  // a comment after the first statement describes nothing
    // The line does not begin with '#' at this point, so at least one word remains for Key after
    // the cut.
    if (const size_t Hash = Trim.find('#'); Hash != std::string::npos)
      Trim = Trimmed(Trim.substr(0, Hash));
    std::istringstream Words(Trim);
    std::string Key;
    Words >> Key;
    std::vector<std::string> V;
    for (std::string W; Words >> W;) V.push_back(W);
    const auto Joined = [&] {
      std::string J;
      for (const std::string& W : V) J += (J.empty() ? "" : " ") + W;
      return J;
    };
    // The fields have no place for an origin, so only an outline starting at a literal "0 0" can
    // be held; any other one makes the whole text unreadable here.
    if (Key == "outline" && V.size() == 4 && V[0] == "0" && V[1] == "0") {
      D.Height = V[2];
      D.Width = V[3];
    } else if (Key == "radius" && V.size() == 1) {
      D.Radius = V[0];
    } else if (Key == "column-grid" && V.size() == 3 && D.Columns.empty()) {
      D.FirstColumn = V[0], D.Pitch = V[1], D.Count = V[2];
    } else if (Key == "columns") {
      // Several "columns" lines merge into the one field: "columns 10 20" and "columns 30" give
      // "10 20 30".
      D.Columns += (D.Columns.empty() ? "" : " ") + Joined();
    } else if (Key == "port-rows") {
      D.PortRows = Joined();
    } else if (Key == "label" && V.size() == 3) {
      D.LabelLeft = V[0], D.LabelWidth = V[1], D.LabelHeight = V[2];
    } else if (Key == "label-rows") {
      D.LabelRows = Joined();
    } else {
      return false;  // more than the editor's fields say: not one of its descriptions
    }
  }
  *this = D;
  return true;
}

void TPanelDraft::ReadGeometry(const TPanelGeometry& G) {
  // Text() writes the outline from 0 0, so only the extent is kept: a top of 10 and a bottom of 54
  // give a height of 44.
  Height = Show(G.OutlineBottom - G.OutlineTop);
  Width = Show(G.OutlineRight - G.OutlineLeft);
  Radius = Show(G.PortRadius);
  Columns = List(G.PortColumns);
  PortRows = List(G.PortRows);
  LabelLeft = Show(G.LabelLeft - G.OutlineLeft);
  LabelWidth = Show(G.LabelWidth);
  LabelHeight = Show(G.LabelHeight);
  LabelRows = List(G.LabelRows);
}

// Checks the name and the draft before touching the disk, so a faulty draft does not even create
// the folder. Errors from the folder and the files are turned into the sentences the caller can
// show.
std::string TPanelDraft::WriteTo(const std::string& Folder) const {
  if (const std::optional<TFault> Fault = CheckName()) throw std::runtime_error(Fault->Message);
  TPanelGeometry Geometry;
  if (const std::optional<TFault> Fault = Check(&Geometry))
    throw std::runtime_error(Fault->Message);
  std::error_code Error;
  // The overload with an error code reports instead of throwing, and a folder that already exists
  // is no error.
  std::filesystem::create_directories(Folder, Error);
  if (Error)
    throw std::runtime_error("the folder " + Folder + " cannot be made: " + Error.message());
  const std::string Base = (std::filesystem::path(Folder) / Trimmed(Name)).string();
  const std::string Readable = Text(), Definition = EncodePanelDefinition(Geometry);
  try {
    TReplacingFile PanelFile(Base + ".panel"), PpdFile(Base + ".ppd");
    WriteReplacement(PanelFile, [&](TStream& S) { S.Write(Readable.data(), Readable.size()); });
    WriteReplacement(PpdFile, [&](TStream& S) { S.Write(Definition.data(), Definition.size()); });
    // Reached only when both contents were written without an exception, so a failed write of the
    // second file does not replace the first one.
    TReplacingFile::CommitAll({&PanelFile, &PpdFile});
  } catch (const EFCreateError& E) {
    throw std::runtime_error(E.FileName + " cannot be written: " + E.Reason);
  } catch (const EWriteError&) {
    throw std::runtime_error(Base + ".ppd cannot be written: the data did not reach the disk");
  }
  return Base + ".ppd";
}

}  // namespace qm
