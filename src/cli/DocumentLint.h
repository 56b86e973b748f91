// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// quillmark-ppd lint: the design check of a document (.ppf), for scripts and build machines.
#include <ostream>
#include <string>
#include <vector>

#include "cli/ToolDocument.h"
#include "model/DesignCheck.h"

namespace qm {

struct TLintOptions {
  bool Help = false;  // -h or --help among the arguments; nothing else is then checked
  std::string Document;
  double TapeMm = 0;  // --tape: also what would not fit on that tape; 0 for none
  int Dpi = 180;      // the tape printer's, with --tape
};

// The arguments that follow the word "lint". Throws TUsageError.
TLintOptions ParseLintArguments(const std::vector<std::string>& Args);

// Loads the document with its panel definition and writes each problem of the design check to
// Out as "DOCUMENT: row 1, port 3: what is wrong". Faults of the document go to Err as "FILE:
// what is wrong". Returns the exit status: 0 when the design has no problem, 1 when it has, or
// when the document cannot be read. Starts a QGuiApplication when there is no application yet.
int LintDocument(const std::string& Document, std::ostream& Out, std::ostream& Err);
// The same, with the tape check when Options has a tape.
int LintDocument(const TLintOptions& Options, std::ostream& Out, std::ostream& Err);

// Writes each problem of the design check of Model (read from Document) to To as lint does and
// returns how many there are; needs a QGuiApplication.
size_t TellProblems(const TPatchModel& Model, const std::string& Document, std::ostream& To);
// The same for problems found otherwise (what does not fit on a tape).
size_t TellProblems(const std::vector<TDesignProblem>& Problems, const std::string& Document,
                    std::ostream& To);
// The same before a command writes or prints: with Strict, a problem ends it (TToolFault, the
// problems reported).
void TellProblemsFirst(const TPatchModel& Model, const std::string& Document, bool Strict,
                       std::ostream& Err);

}  // namespace qm
