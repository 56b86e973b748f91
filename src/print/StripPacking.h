// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Several documents on shared pages: the label rows ("strips") of each document, at real size with
// their frames and cut marks, packed side by side and stacked on as few pages as they fit, so that
// a whole rack takes two sheets rather than one or two for each panel.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Mapping.h"
#include "print/Printout.h"

namespace qm {

class TPatchModel;
class TPatchPanel;
class TUserPrompt;

// One document of a packed printout.
struct TPackedDocument {
  std::string Name;  // its file name, shown in the captions (bytes, as the file system has it)
  const TPatchPanel* Panel = nullptr;
  TPatchModel* Document = nullptr;  // its figures; none: frames and marks only
};

// One piece of a strip on its page. A strip is a label row, or rows that touch (framed as one, as
// the single printout frames them); one wider than the page is cut into pieces.
// Lengths are tenths of a millimetre; page positions run from the top-left corner of the
// printable area with Y downwards.
struct TStripPiece {
  size_t Document = 0;               // index into the documents packed
  size_t FirstRow = 0, LastRow = 0;  // the label rows on it, by index
  int Part = 1, Parts = 1;           // which piece of its strip, counted from the left
  int Page = 0;                      // from 0
  int32_t X = 0, Y = 0;              // the top-left corner of its box
  int32_t Width = 0, Height = 0;     // of the box
  // The part of the panel shown: panel X from FromX to ToX (tenths from the panel's X = 0).
  int32_t FromX = 0, ToX = 0;
  // The page Y (downwards) the figures are limited to: the rows and what stands out of them,
  // short of the neighbouring rows of the same document.
  int32_t FigureTop = 0, FigureBottom = 0;
  // The document's panel onto the page.
  TPrinterMapping Mapping;
};

class TStripPacking {
 public:
  // The pieces of every label row of Documents on pages with a printable area of HS x VS tenths,
  // in page order. A strip wider than the page is cut into pieces side by side, so that every
  // text the single printout shows is whole on one piece (a text that runs past its
  // strip's end widens the piece it is on). Texts are measured on Measure (a canvas in the metric
  // mode, the job's own), or as on the program's printer. Throws EPrintoutTooWide when the page
  // is too narrow for that.
  static std::vector<TStripPiece> Pack(const std::vector<TPackedDocument>& Documents, int32_t HS,
                                       int32_t VS, TCanvas& Measure);
  static std::vector<TStripPiece> Pack(const std::vector<TPackedDocument>& Documents, int32_t HS,
                                       int32_t VS);
  // How many pages the pieces take.
  static int PageCount(const std::vector<TStripPiece>& Pieces);
  // The area of a piece with its frame and cut marks, in square tenths.
  static int64_t MarkedArea(const TStripPiece& Piece);

  // The job: every piece with its caption, its frame and marks and its document's figures, each
  // limited to the printable area. The job is aborted and the error passed on when anything
  // fails.
  static void PrintJob(TPrinterJob& Job, const std::vector<TPackedDocument>& Documents);
  // One piece, on a canvas in the printer's metric mode with a printable area of HS x VS.
  static void DrawPiece(TCanvas& Canvas, const TPackedDocument& Document, const TStripPiece& Piece,
                        int32_t HS, int32_t VS);
  // The caption of a piece, one line: the document's whole file name, its rows and, when it is
  // cut, its part.
  static std::string Caption(const TPackedDocument& Document, const TStripPiece& Piece);
};

// Documents read from their files for a packed printout, each with its own panel definition, as
// the program opens a document.
class TPackedFiles {
 public:
  TPackedFiles();
  ~TPackedFiles();
  TPackedFiles(const TPackedFiles&) = delete;
  TPackedFiles& operator=(const TPackedFiles&) = delete;

  // Reads every file in turn; Prompt answers where a moved panel definition is. False when a read
  // was refused (the user has been told why); throws, naming the file, when one cannot be read or
  // is damaged. Nothing of an earlier Read is kept.
  bool Read(const std::vector<std::string>& Files, TUserPrompt* Prompt);
  // Valid while this lives and until the next Read.
  std::vector<TPackedDocument> Documents() const;

 private:
  struct TFile;
  std::vector<std::unique_ptr<TFile>> FFiles;
};

}  // namespace qm
