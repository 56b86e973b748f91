// SPDX-License-Identifier: GPL-3.0-or-later
// Labels that fit: one height for a set of port labels, as large as the longest text allows.
#include "labels/TextFit.h"

#include <gtest/gtest.h>

#include "labels/PortLabels.h"
#include "model/DesignCheck.h"
#include "model/PatchModel.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

const std::string kPanel2U = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";

// A rack's ordinary port names, up to 14 characters, as a DCIM system exports them.
const char* const kRack =
    "row,port,text\n"
    "1,1,AP-01\n1,2,AP-02\n1,3,D-107\n1,4,D-108\n1,5,Printer Lobby\n1,6,Conference 3A\n"
    "1,7,Reception\n1,8,Uplink core-1\n1,9,Camera East\n1,10,Camera West\n1,11,D-109\n"
    "1,12,D-110\n2,1,Badge reader\n2,2,WAP Hall 2F\n2,3,VoIP 2107\n2,4,VoIP 2108\n";

TEST(TextFit, AFittedImportOfARackHasNoProblemWhereTheStripHeightHasMany) {
  test::TNewDocument Strip(kPanel2U), Fitted(kPanel2U);
  ApplyLabelSheet(Strip.Model, ReadLabelSheet(kRack));
  EXPECT_GT(CheckDesign(Strip.Model).size(), 5u) << "at 8 mm the names overlap";

  ApplyLabelSheet(Fitted.Model, ReadLabelSheet(kRack), TLabelFit{true});
  EXPECT_EQ(DesignProblemMessages(Fitted.Model), std::vector<std::string>{});
  const double Height = Fitted.Model.TextFigures.front()->Height;
  EXPECT_GE(Height, kFitLowerLimit);
  EXPECT_LT(Height, 8);
  for (const auto& T : Fitted.Model.TextFigures) EXPECT_EQ(T->Height, Height) << "one height";
}

// The fit is the largest height: a tenth of a millimetre more, and texts as long as their
// neighbours run into them.
TEST(TextFit, ATenthMoreAndNeighboursOfTheSameLengthOverlap) {
  test::TNewDocument D(kPanel2U);
  ApplyLabelSheet(D.Model,
                  ReadLabelSheet("row,port,text\n1,1,Conference 3A\n1,2,Conference 3B\n"
                                 "1,3,Conference 3C\n"),
                  TLabelFit{true});
  EXPECT_EQ(DesignProblemMessages(D.Model), std::vector<std::string>{});
  for (const auto& T : D.Model.TextFigures) T->Height += 0.1;
  EXPECT_FALSE(CheckDesign(D.Model).empty());
}

TEST(TextFit, LimitsAndLinesAreKept) {
  test::TNewDocument D(kPanel2U);
  TPrinterMeasure Measure;
  const TPatchPanel& Panel = *D.Model.PatchPanel;
  const auto Fit = [&](const char* Csv, double Lower = kFitLowerLimit) {
    return FitTextHeight(Panel, ReadLabelSheet(Csv).Labels, Measure.Canvas, Lower);
  };
  EXPECT_EQ(FitTextHeight(Panel, std::vector<TPortLabel>{}, Measure.Canvas), Panel.LabelHeight)
      << "nothing to fit";
  EXPECT_EQ(Fit("row,port,text\n1,1,A\n"), Panel.LabelHeight) << "no taller than the strip";
  EXPECT_LT(Fit("row,port,text,line2\n1,1,AP,Conference 3A\n"),
            Fit("row,port,text,line2\n1,1,AP,AB\n"))
      << "the second line counts";
  const char* const TooLong =
      "row,port,text\n1,1,A name far too long for any port of any panel there is even at the "
      "smallest height that a text can have and still be printed\n";
  EXPECT_EQ(Fit(TooLong), kFitLowerLimit) << "what cannot fit keeps the lower limit";
  EXPECT_EQ(Fit(TooLong, 1), kMinTextHeight) << "never below the smallest height that prints";
  EXPECT_EQ(Fit("row,port,text,height\n1,1,A name far too long,6\n1,2,AP,\n"), Panel.LabelHeight)
      << "a label with its own height is not fitted";
}

}  // namespace
}  // namespace qm
