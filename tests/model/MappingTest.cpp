// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "model/Mapping.h"

namespace qm {
namespace {

// Checks the conversion between millimetres and device units, for a screen with a zoom and for a
// printer with offsets. At zoom 100 a screen pixel is 0.25 mm, and both axes treat positions and
// lengths alike. The printer works in tenths of a millimetre, where a position gets the offset
// and, on Y, a reversed sign, while a length gets neither. MapX() and MapY() return callables that
// must agree with the direct methods.
TEST(MappingTest, ScreenMapRoundsTiesToEven) {
  // Pixels are Mm * Zoom / 25 with ties going to the even number: at zoom 100, 0.125 mm is 0.5 and
  // gives 0, 0.375 mm is 1.5 and gives 2, and 0.625 mm is 2.5 and gives 2.
  struct Case {
    int32_t Zoom;
    double Mm;
    int32_t Pixels;
  } Cases[] = {{100, 10.0, 40},   {100, 0.125, 0},    {100, 0.375, 2},   {100, 0.625, 2},
               {150, 10.0, 60},   {200, 482.6, 3861}, {50, 482.6, 965},  {100, -0.125, 0},
               {100, -0.375, -2}, {100, 482.6, 1930}, {100, 44.45, 178}, {7, 1.0, 0}};
  for (const Case& C : Cases) {
    const TScreenMapping Screen(C.Zoom);
    for (bool IsPosition : {true, false}) {
      EXPECT_EQ(Screen.ScreenMapX(IsPosition, C.Mm), C.Pixels) << C.Zoom << "% of " << C.Mm;
      EXPECT_EQ(Screen.ScreenMapY(IsPosition, C.Mm), C.Pixels) << C.Zoom << "% of " << C.Mm;
      EXPECT_EQ(Screen.MapX()(IsPosition, C.Mm), C.Pixels) << "the pair handed to drawing";
      EXPECT_EQ(Screen.MapY()(IsPosition, C.Mm), C.Pixels) << "the pair handed to drawing";
    }
  }
}

TEST(MappingTest, ScreenUnmapDividesByTheZoomWithoutRounding) {
  TScreenMapping Screen(100);
  EXPECT_DOUBLE_EQ(Screen.ScreenUnmapX(40), 10.0);
  EXPECT_DOUBLE_EQ(Screen.ScreenUnmapX(1), 0.25);
  EXPECT_DOUBLE_EQ(Screen.ScreenUnmapY(20), 5.0);
  Screen.SetZoom(300);
  EXPECT_DOUBLE_EQ(Screen.ScreenUnmapX(1), 1.0 / 300 * 25);
}

// Pixels that are whole tenths of a millimetre come back exactly, so that a point on a snapping
// border (at zoom 100, pixel 29 is 7.25 mm) takes the right-hand choice; 29 / 100 * 25 in doubles
// is 7.2499999999999991.
TEST(MappingTest, ScreenUnmapIsExactWhereTheQuotientIs) {
  const struct {
    int32_t Zoom, Pixels;
    double Mm;
  } Cases[] = {{100, 29, 7.25}, {100, 58, 14.5}, {100, 1, 0.25},   {200, 29, 3.625},
               {50, 29, 14.5},  {300, 3, 0.25},  {100, -29, -7.25}};
  for (const auto& C : Cases) {
    const TScreenMapping Screen(C.Zoom);
    // EXPECT_DOUBLE_EQ tolerates a few units in the last place and would accept 7.2499999999999991
    // for 7.25, so the comparison here is exact.
    EXPECT_EQ(Screen.ScreenUnmapX(C.Pixels), C.Mm) << C.Pixels << " px at " << C.Zoom << '%';
    EXPECT_EQ(Screen.ScreenUnmapY(C.Pixels), C.Mm) << C.Pixels << " px at " << C.Zoom << '%';
  }
}

TEST(MappingTest, PrinterMapAddsOffsetsToPositionsOnly) {
  const TPrinterMapping Printer{100, 100};
  const auto PrinterMapX = [&](bool P, double V) { return Printer.PrinterMapX(P, V); };
  const auto PrinterMapY = [&](bool P, double V) { return Printer.PrinterMapY(P, V); };
  EXPECT_EQ(PrinterMapX(true, 25.0), 350);
  EXPECT_EQ(PrinterMapX(false, 25.0), 250);
  EXPECT_EQ(PrinterMapY(true, 25.0), -350);
  EXPECT_EQ(PrinterMapY(true, 0.0), -100);
  EXPECT_EQ(PrinterMapY(false, 25.0), 250);
  // The product is rounded in extended precision: 44.45 mm is 445, not 444.
  struct Case {
    // Exact ties still go to even, 2.5 to 2 and 7.5 to 8. 0.15 is no tie: the double lies just
    // below it, so the product stays under 1.5 and gives 1.
    double Mm;
    int32_t Tenths;
  } Lengths[] = {{0.25, 2}, {0.75, 8}, {44.45, 445}, {88.9, 889}, {482.6, 4826}, {0.15, 1}};
  for (const Case& C : Lengths) EXPECT_EQ(PrinterMapX(false, C.Mm), C.Tenths) << C.Mm;
  EXPECT_EQ(Printer.MapX()(true, 25.0), 350) << "the pair handed to drawing";
  EXPECT_EQ(Printer.MapY()(true, 25.0), -350) << "the pair handed to drawing";
}

// Values no writer produces must still map to something drawable.
TEST(MappingTest, ValuesOutsideTheDeviceRangeSaturate) {
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  const double Inf = std::numeric_limits<double>::infinity();
  const TScreenMapping Screen(100);
  EXPECT_EQ(Screen.ScreenMapX(true, Nan), 0);
  EXPECT_EQ(Screen.ScreenMapX(true, Inf), INT32_MAX);
  EXPECT_EQ(Screen.ScreenMapY(true, -1e300), INT32_MIN);
  const TPrinterMapping Printer{0, 100};
  // The value is clamped, the offset added and the sum clamped again before the sign turns, so
  // INT32_MAX + 100 stays INT32_MAX. For -1e300 the sum is INT32_MIN + 100, whose negation,
  // 2147483548, fits an int32_t.
  EXPECT_EQ(Printer.PrinterMapY(true, 1e300), -INT32_MAX);
  EXPECT_EQ(Printer.PrinterMapY(true, -1e300), -(INT32_MIN + 100));
}

}  // namespace
}  // namespace qm
