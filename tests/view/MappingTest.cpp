/*
 * Checks the conversions from millimetres to device units, and from screen pixels back. The screen
 * takes 4 pixels per millimetre at zoom 100 and scales with the zoom; the printer takes tenths of
 * a millimetre, shifted by the print offsets. Zoom and offsets outlive a test, so the fixture
 * resets them afterwards.
 */
#include <gtest/gtest.h>

#include <limits>

#include "view/PatchPrint.h"
#include "view/ScreenViewer.h"

namespace qm {
namespace {

class MappingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetZoom(100);
    PrintOffsetX = PrintOffsetY = 0;
  }
};

TEST_F(MappingTest, ScreenMapRoundsTiesToEven) {
  struct Case {
    int32_t Zoom;
    double Mm;
    int32_t Pixels;
  } Cases[] = {{100, 10.0, 40},   {100, 0.125, 0},    {100, 0.375, 2},   {100, 0.625, 2},
               {150, 10.0, 60},   {200, 482.6, 3861}, {50, 482.6, 965},  {100, -0.125, 0},
               {100, -0.375, -2}, {100, 482.6, 1930}, {100, 44.45, 178}, {7, 1.0, 0}};
  for (const Case& C : Cases) {
    SetZoom(C.Zoom);
    for (bool IsPosition : {true, false}) {
      EXPECT_EQ(ScreenMapX(IsPosition, C.Mm), C.Pixels) << C.Zoom << "% of " << C.Mm;
      EXPECT_EQ(ScreenMapY(IsPosition, C.Mm), C.Pixels) << C.Zoom << "% of " << C.Mm;
    }
  }
}

TEST_F(MappingTest, ScreenUnmapDividesByTheZoomWithoutRounding) {
  SetZoom(100);
  EXPECT_DOUBLE_EQ(ScreenUnmapX(40), 10.0);
  EXPECT_DOUBLE_EQ(ScreenUnmapX(1), 0.25);
  EXPECT_DOUBLE_EQ(ScreenUnmapY(20), 5.0);
  SetZoom(300);
  EXPECT_DOUBLE_EQ(ScreenUnmapX(1), 1.0 / 300 * 25);
}

TEST_F(MappingTest, PrinterMapAddsOffsetsToPositionsOnly) {
  PrintOffsetX = 100;
  PrintOffsetY = 100;
  EXPECT_EQ(PrinterMapX(true, 25.0), 350);
  EXPECT_EQ(PrinterMapX(false, 25.0), 250);
  // Y runs downwards as negative values: -(250 + 100) is -350, while a length keeps its sign.
  EXPECT_EQ(PrinterMapY(true, 25.0), -350);
  EXPECT_EQ(PrinterMapY(true, 0.0), -100);
  EXPECT_EQ(PrinterMapY(false, 25.0), 250);
  // The product is rounded in extended precision: 44.45 mm is 445, not 444.
  struct Case {
    double Mm;
    int32_t Tenths;
  } Lengths[] = {{0.25, 2}, {0.75, 8}, {44.45, 445}, {88.9, 889}, {482.6, 4826}, {0.15, 1}};
  for (const Case& C : Lengths) EXPECT_EQ(PrinterMapX(false, C.Mm), C.Tenths) << C.Mm;
}

// Values no writer produces must still map to something drawable.
TEST_F(MappingTest, ValuesOutsideTheDeviceRangeSaturate) {
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  const double Inf = std::numeric_limits<double>::infinity();
  SetZoom(100);
  EXPECT_EQ(ScreenMapX(true, Nan), 0);
  EXPECT_EQ(ScreenMapX(true, Inf), INT32_MAX);
  EXPECT_EQ(ScreenMapY(true, -1e300), INT32_MIN);
  PrintOffsetY = 100;
  EXPECT_EQ(PrinterMapY(true, 1e300), -INT32_MAX);
  // The product is limited to INT32_MIN before the offset is added, so the negated sum,
  // 2147483548, still fits; negating INT32_MIN itself would overflow.
  EXPECT_EQ(PrinterMapY(true, -1e300), -(INT32_MIN + 100));
}

}  // namespace
}  // namespace qm
