// SPDX-License-Identifier: GPL-3.0-or-later
// The printout on label tape: labels by row, the band each tape prints, what does not fit, and
// the files made for other tape tools.
#include "print/TapePrintout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <filesystem>

#include "formats/LabelSheet.h"
#include "labels/PortLabels.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "support/ModelTestSupport.h"

namespace qm {
namespace {

const std::string kPanel2U = QM_SOURCE_DIR "/data/panels/19in-2U-48port.ppd";

TEST(Tape, TouchingRowsAreOneLabelAndTheLabelIsAsLongAsItsFrame) {
  TPatchPanel Panel;
  Panel.LabelLeft = 5;
  Panel.LabelWidth = 230;
  Panel.LabelHeight = 8;
  Panel.LabelRows = {3, 11, 30};  // the first two touch
  const std::vector<TTapeLabel> Labels = TapeLabels(Panel);
  ASSERT_EQ(Labels.size(), 2u);
  EXPECT_EQ(Labels[0].FirstRow, 0);
  EXPECT_EQ(Labels[0].LastRow, 1);
  EXPECT_DOUBLE_EQ(Labels[0].BottomMm, 19);
  EXPECT_EQ(Labels[1].FirstRow, 2);
  EXPECT_DOUBLE_EQ(TapeLabelLengthMm(Panel), 231);
}

// The bands of the tape driver's heads: 12 mm tape prints 70 dots at 180 dpi (9.9 mm), and a
// 24 mm page keeps on the 128-pin head only what lands on it.
TEST(Tape, TheBandIsWhatTheHeadPrintsOfThePage) {
  const struct {
    double Tape;
    int Dpi;
    int Dots;
  } Cases[] = {{6, 180, 32},   {9, 180, 50},   {12, 180, 70}, {18, 180, 112},
               {24, 180, 122}, {12, 360, 150}, {24, 360, 320}};
  for (const auto& C : Cases) {
    const std::optional<TTapeMedia> Media = TapeOfHead(C.Tape, C.Dpi);
    ASSERT_TRUE(Media) << C.Tape;
    EXPECT_NEAR((Media->BandRightPt - Media->BandLeftPt) * C.Dpi / 72, C.Dots, 1e-9) << C.Tape;
    EXPECT_GE(Media->BandLeftPt, 0);
    EXPECT_LE(Media->BandRightPt, Media->PageWidthPt + 1e-9);
  }
  EXPECT_FALSE(TapeOfHead(36, 180));
}

// The check names each figure beyond the band, by row and port; on wider tape there is none.
TEST(Tape, TheCheckNamesWhatDoesNotFitOnTheTape) {
  test::TNewDocument D(kPanel2U);
  ApplyLabelSheet(D.Model, ReadLabelSheet("row,port,text\n1,5,Uplink\n2,1,A\n"));
  D.Model.TextFigures.front()->Height = 8;
  const std::vector<TDesignProblem> Narrow = CheckTape(D.Model, *TapeOfHead(6, 180));
  ASSERT_EQ(Narrow.size(), 2u);
  EXPECT_EQ(Narrow[0].Message,
            "row 1, port 5: the text \"Uplink\" does not fit on 6 mm tape (4.5 mm printable)");
  EXPECT_EQ(Narrow[0].Kind, TDesignProblem::PastTape);
  EXPECT_EQ(Narrow[1].Row, 1);
  EXPECT_TRUE(CheckTape(D.Model, *TapeOfHead(24, 180)).empty());
}

// A PNG a label, 1 bit deep, at the printer's dots: as long as the label, as wide as the band.
TEST(Tape, ImagesAreTheLabelsAtThePrintersDots) {
  test::TNewDocument D(kPanel2U);
  ApplyLabelSheet(D.Model, ReadLabelSheet("row,port,text\n1,1,A\n"));
  const TPatchPanel& Panel = *D.Model.PatchPanel;
  const std::vector<QImage> Images = TapeImages(*TapeOfHead(12, 180), {{"doc", &Panel, &D.Model}});
  ASSERT_EQ(Images.size(), TapeLabels(Panel).size());
  EXPECT_EQ(Images[0].width(), std::lround(TapeLabelLengthMm(Panel) * 180 / 25.4));
  EXPECT_EQ(Images[0].height(), 70);
  EXPECT_EQ(Images[0].depth(), 1);
  // The frame's ends are inked, from the first column to the last.
  const auto Inked = [&](int X) {
    for (int Y = 0; Y < Images[0].height(); ++Y)
      if (qGray(Images[0].pixel(X, Y)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(Inked(0));
  EXPECT_TRUE(Inked(Images[0].width() - 1));
}

}  // namespace
}  // namespace qm
