// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PatchPanel.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "canvas/RecordingCanvas.h"
#include "core/Errors.h"
#include "support/PanelFixture.h"

namespace qm {
namespace {

using test::PpdBytes;
using test::TPanelGeometry;
using test::WriteFile;

// Checks loading a panel from its binary file, snapping a point to its ports and label rows, and
// drawing it. LoadedPanel writes a geometry to a temporary file and loads it back, because filling
// the arrays by hand would not make the panel active. The panel it returns keeps the values it
// read, while the file goes away with its directory. The loading tests damage the bytes or the
// name and check the result together with the active state, since an inactive panel neither snaps,
// steps nor draws.
TPatchPanel LoadedPanel(std::vector<double> Columns, std::vector<double> LabelRows,
                        double LabelHeight = 10) {
  QTemporaryDir Dir;
  TPanelGeometry G;
  G.Columns = std::move(Columns);
  G.LabelRows = std::move(LabelRows);
  G.LabelHeight = LabelHeight;
  TPatchPanel P;
  P.FileName = WriteFile(Dir, "p.ppd", PpdBytes(G));
  EXPECT_TRUE(P.LoadFromFile());
  return P;
}

TEST(PatchPanelSnap, SnapsXToPortsAndMidpoints) {
  const TPatchPanel P = LoadedPanel({10, 20, 30}, {50, 70});
  // The borders lie at a quarter and three quarters of the gap between two ports. From 10 to 20,
  // an X below 12.5 goes to 10, from 12.5 to just under 17.5 it goes to 15, and from 17.5 on to
  // 20. Beyond the ports the end port is taken, so 35 goes to 30.
  struct Case {
    double In, Out;
  } Cases[] = {{12, 10},     {13, 15}, {17.5, 20}, {25, 25}, {35, 30},
               {5, 10},      {-3, 10}, {12.5, 15},  // on the quarter border: the midpoint
               {17.5, 20},                          // on the three-quarter border: the right port
               {12.499, 10}, {10, 10}, {20, 20},   {30, 30}};
  for (const Case& C : Cases) {
    double X = C.In, Y = 0;
    P.SnapToGrid(X, Y);
    EXPECT_DOUBLE_EQ(X, C.Out) << "X = " << C.In;
  }
}

TEST(PatchPanelSnap, SnapsYToTheCentreOfTheNearestLabelRow) {
  const TPatchPanel P = LoadedPanel({10, 20, 30}, {50, 70});
  // A label row is given by the edge where it starts, so with height 10 the rows at 50 and 70 have
  // their centres at 55 and 75. The border is halfway, at 65, and a Y exactly on it goes to the
  // second row.
  struct Case {
    double In, Out;
  } Cases[] = {{45, 55}, {52, 55}, {64.999, 55}, {65, 75}, {100, 75}, {0, 55}, {-20, 55}};
  for (const Case& C : Cases) {
    double X = 10, Y = C.In;
    P.SnapToGrid(X, Y);
    EXPECT_DOUBLE_EQ(Y, C.Out) << "Y = " << C.In;
  }
}

TEST(PatchPanelSnap, EmptyArraysAndASingleColumn) {
  // The two axes are handled apart: a single port draws X to 42 from however far away, while the
  // missing label rows leave Y alone.
  const TPatchPanel Single = LoadedPanel({42}, {});
  for (double In : {-100.0, 0.0, 41.0, 42.0, 500.0}) {
    double X = In, Y = 33;
    Single.SnapToGrid(X, Y);
    EXPECT_EQ(X, 42);
    EXPECT_EQ(Y, 33) << "no label rows: Y unchanged";
  }
  const TPatchPanel Empty = LoadedPanel({}, {});
  double X = 7.3, Y = 9.1;
  Empty.SnapToGrid(X, Y);
  EXPECT_EQ(X, 7.3);
  EXPECT_EQ(Y, 9.1);
}

TEST(PatchPanelSnap, NextSnapPositionEitherWay) {
  // A gap between the third and fourth port: the midpoint there is farther away.
  const TPatchPanel P = LoadedPanel({10, 20, 30, 45}, {50});
  // The stops are 10, 15, 20, 25, 30, 37.5 and 45. A step goes to the nearest stop strictly beyond
  // From, so 12 leads to 10 or 15, and 10 going right leads to 15. From outside the ports it
  // enters at the end port, as -5 goes to 10.
  struct Case {
    double From;
    int Direction;
    bool Found;
    double To;
  } Cases[] = {{10, 1, true, 15}, {15, 1, true, 20},    {30, 1, true, 37.5}, {37.5, 1, true, 45},
               {45, 1, false, 0}, {45, -1, true, 37.5}, {10, -1, false, 0},  {12, -1, true, 10},
               {12, 1, true, 15}, {-5, 1, true, 10},    {99, -1, true, 45}};
  for (const Case& C : Cases) {
    double To = 0;
    EXPECT_EQ(P.NextSnapX(C.From, C.Direction, To), C.Found) << C.From << ' ' << C.Direction;
    if (!C.Found) continue;
    EXPECT_EQ(To, C.To) << C.From << ' ' << C.Direction;
    // Every step lands where snapping would put it.
    double X = To, Y = 0;
    P.SnapToGrid(X, Y);
    EXPECT_EQ(X, To);
  }
  TPatchPanel Inactive;
  double To = 0;
  EXPECT_FALSE(Inactive.NextSnapX(10, 1, To));
}

TEST(PatchPanelSnap, InactivePanelChangesNothing) {
  TPatchPanel P;
  // The arrays are filled to show that the inactive state, and not a lack of ports, stops the
  // work: an active panel would move X from 13 to 15.
  P.PortColumns = {10, 20};
  P.LabelRows = {50};
  P.SetActive(true);  // has no effect
  EXPECT_FALSE(P.Active());
  double X = 13, Y = 1;
  P.SnapToGrid(X, Y);
  EXPECT_EQ(X, 13);
  EXPECT_EQ(Y, 1);
  TRecordingCanvas Canvas;
  P.Draw(
      Canvas, [](bool, double V) { return static_cast<int32_t>(V); },
      [](bool, double V) { return static_cast<int32_t>(V); });
  EXPECT_TRUE(Canvas.Calls.empty());
}

TEST(PatchPanelLoad, ReadsEveryFieldOfAWellFormedFile) {
  QTemporaryDir Dir;
  // The distinct values and the three different array lengths make a swapped or misplaced field
  // show up.
  TPanelGeometry G{1, 2, 3, 4, 5, 6, 7, 8, {10, 20}, {30, 31, 32}, {40}};
  const std::string Bytes = PpdBytes(G);
  // Eight reals of 8 bytes and three counts of 4 make 76. The six array entries add 48, which
  // gives 124.
  ASSERT_EQ(Bytes.size(), 76u + 8 * (2 + 3 + 1));
  TPatchPanel P;
  P.FileName = WriteFile(Dir, "a.ppd", Bytes + "trailing bytes are not read");
  EXPECT_TRUE(P.LoadFromFile());
  EXPECT_TRUE(P.Active());
  EXPECT_EQ(P.OutlineTop, 1);
  EXPECT_EQ(P.OutlineLeft, 2);
  EXPECT_EQ(P.OutlineBottom, 3);
  EXPECT_EQ(P.OutlineRight, 4);
  EXPECT_EQ(P.PortRadius, 5);
  EXPECT_EQ(P.LabelLeft, 6);
  EXPECT_EQ(P.LabelWidth, 7);
  EXPECT_EQ(P.LabelHeight, 8);
  EXPECT_EQ(P.PortColumns, (TDynamicRealArray{10, 20}));
  EXPECT_EQ(P.PortRows, (TDynamicRealArray{30, 31, 32}));
  EXPECT_EQ(P.LabelRows, (TDynamicRealArray{40}));
}

TEST(PatchPanelLoad, EmptyArraysLoadAndDrawOnlyThePlate) {
  QTemporaryDir Dir;
  TPanelGeometry G;
  // A count of zero is valid, so the panel loads and becomes active; with no ports or label rows
  // to go through, drawing comes down to the one grey rectangle.
  G.Columns = G.PortRows = G.LabelRows = {};
  TPatchPanel P;
  P.FileName = WriteFile(Dir, "empty.ppd", PpdBytes(G));
  ASSERT_TRUE(P.LoadFromFile());
  TRecordingCanvas Canvas;
  P.Draw(
      Canvas, [](bool, double V) { return static_cast<int32_t>(V); },
      [](bool, double V) { return static_cast<int32_t>(V); });
  ASSERT_EQ(Canvas.Calls.size(), 1u);
  EXPECT_EQ(Canvas.Calls[0].Op, TCanvasCall::FillRect);
  EXPECT_EQ(Canvas.Calls[0].Brush.Color, clGray);
}

// A file cut off anywhere before its last real fails, whatever the panel held before.
TEST(PatchPanelLoad, EveryTruncationLeavesThePanelInactive) {
  QTemporaryDir Dir;
  const std::string Bytes = PpdBytes(TPanelGeometry{});
  TPatchPanel P;
  for (size_t Length = 0; Length < Bytes.size(); ++Length) {
    // A good load before each cut makes the panel active, so the failed load has to switch it off.
    // Without it the check would pass on a panel that was inactive from the start.
    P.FileName = WriteFile(Dir, "good.ppd", Bytes);
    ASSERT_TRUE(P.LoadFromFile());
    P.FileName = WriteFile(Dir, "cut.ppd", Bytes.substr(0, Length));
    EXPECT_FALSE(P.LoadFromFile()) << "cut at " << Length;
    EXPECT_FALSE(P.Active());
  }
}

TEST(PatchPanelLoad, BadCountsFailWithoutAllocating) {
  QTemporaryDir Dir;
  const std::string Good = PpdBytes(TPanelGeometry{});
  struct Case {
    const char* Name;
    // The column count follows the eight reals, at 64. The port row count comes after three
    // columns, at 64 + 4 + 24 = 92. The label row count stands 12 bytes before the end, ahead of a
    // single real.
    size_t Offset;  // of the count
    int32_t Count;
  } Cases[] = {
      {"negative column count", 64, -1},
      {"negative label row count", Good.size() - 12, -1},
      {"huge column count", 64, INT32_MAX},
      {"column count one too many", 64, 4},
      {"huge port row count", 64 + 4 + 3 * 8, 0x10000000},
  };
  // 0x10000000 reals would take 2147483648 bytes, one more than INT32_MAX, so a size worked out in
  // signed 32 bits would overflow. A column count of 4 takes the eight bytes starting at the port
  // row count as a fourth column and shifts what is read after it.
  for (const Case& C : Cases) {
    std::string Bytes = Good;
    std::memcpy(Bytes.data() + C.Offset, &C.Count, 4);
    TPatchPanel P;
    P.FileName = WriteFile(Dir, "bad.ppd", Bytes);
    EXPECT_FALSE(P.LoadFromFile()) << C.Name;
    EXPECT_FALSE(P.Active()) << C.Name;
  }
}

TEST(PatchPanelLoad, EmptyNameAndUnopenableFile) {
  QTemporaryDir Dir;
  TPatchPanel P;
  EXPECT_FALSE(P.LoadFromFile());
  EXPECT_FALSE(P.Active());

  P.FileName = WriteFile(Dir, "good.ppd", PpdBytes(TPanelGeometry{}));
  ASSERT_TRUE(P.LoadFromFile());
  P.FileName = Dir.filePath("missing.ppd").toStdString();
  // A file that cannot be opened throws, whereas bad content or an empty name returns false, so a
  // caller has to handle both ways of failing.
  EXPECT_THROW(P.LoadFromFile(), EFOpenError);
  EXPECT_TRUE(P.Active()) << "an open error leaves the panel as it was";
  P.FileName = Dir.path().toStdString();  // a directory cannot be read as a file
  EXPECT_THROW(P.LoadFromFile(), EFOpenError);

  // Unlike the failed open of the missing file, loading with an empty name switches the panel off.
  P.FileName.clear();
  EXPECT_FALSE(P.LoadFromFile());
  EXPECT_FALSE(P.Active());
}

}  // namespace
}  // namespace qm
