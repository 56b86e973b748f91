// SPDX-License-Identifier: GPL-3.0-or-later
// Where the copies of a panel go on the paper: offsets in tenths of a millimetre, pages.
#include "print/Printout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "model/PatchPanel.h"

namespace qm {
namespace {

struct TPlace {
  int32_t X, Y;
  bool NewPage;
  bool operator==(const TPlace&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TPlace& P) {
  return Out << '(' << P.X << ", " << P.Y << (P.NewPage ? ", new page)" : ")");
}

std::vector<TPlace> Places(double Width, double Height, int32_t HS, int32_t VS) {
  TPatchPanel Panel;
  Panel.OutlineRight = Width;
  Panel.OutlineBottom = Height;
  std::vector<TPlace> Result;
  for (const TCopyPlace& C : TPrintout::CopyPlaces(Panel, HS, VS))
    Result.push_back({C.Mapping.PrintOffsetX, C.Mapping.PrintOffsetY, C.NewPage});
  return Result;
}

struct TLayoutCase {
  const char* Name;
  double Width, Height;  // of the outline, from (0, 0)
  int32_t HS, VS;        // the printable area
  std::vector<TPlace> Copies;
};

// The printable areas of the export's PDF pages (10 pt margins): A4 landscape 287 x 200 mm,
// A4 portrait 203 x 290 mm, Letter portrait 209 x 272 mm.
const TLayoutCase kLayouts[] = {
    {"fits", 250.0, 44.45, 2870, 2000, {{100, 100, false}}},
    {"just fits", 267.0, 44.45, 2870, 2000, {{100, 100, false}}},
    {"a tenth too wide", 267.1, 44.45, 2870, 2000, {{100, 100, false}, {99, 645, false}}},
    // Unchanged: the 19-inch panel in landscape, and the second copy on a page of its own.
    {"19in 1U, A4 landscape", 482.6, 44.45, 2870, 2000, {{100, 100, false}, {-2056, 645, false}}},
    {"19in 2U, A4 landscape", 482.6, 88.9, 2870, 2000, {{100, 100, false}, {-2056, 100, true}}},
    // The two copies just meet: still two. One tenth more needs a third.
    {"two copies meet", 554.0, 44.45, 2870, 2000, {{100, 100, false}, {-2770, 645, false}}},
    {"a gap of a tenth",
     554.1,
     44.45,
     2870,
     2000,
     {{100, 100, false}, {-1336, 645, false}, {-2771, 1190, false}}},
    // Portrait: three copies at equal steps, overlapping by 53.2 and 62.2 mm.
    {"19in 1U, A4 portrait",
     482.6,
     44.45,
     2030,
     2900,
     {{100, 100, false}, {-1398, 645, false}, {-2896, 1190, false}}},
    {"19in 1U, Letter portrait",
     482.6,
     44.45,
     2090,
     2720,
     {{100, 100, false}, {-1368, 645, false}, {-2836, 1190, false}}},
    // The third copy of a 2U panel would come within 20 mm of the bottom: a new page.
    {"19in 2U, A4 portrait",
     482.6,
     88.9,
     2030,
     2900,
     {{100, 100, false}, {-1398, 1089, false}, {-2896, 100, true}}},
    // Four copies: the steps are rounded to whole tenths, the last lands exactly.
    {"700 mm, A4 portrait",
     700.0,
     44.45,
     2030,
     2900,
     {{100, 100, false}, {-1623, 645, false}, {-3347, 1190, false}, {-5070, 1735, false}}},
    {"600 mm, Letter portrait",
     600.0,
     44.45,
     2090,
     2720,
     {{100, 100, false}, {-1270, 645, false}, {-2640, 1190, false}, {-4010, 1735, false}}},
    // Below each other until the page is full, then on further pages.
    {"four copies, short pages",
     700.0,
     44.45,
     2030,
     1500,
     {{100, 100, false}, {-1623, 645, false}, {-3347, 100, true}, {-5070, 645, false}}},
    // A page narrower than 40 mm: neighbours overlap by half of it.
    {"narrow paper",
     100.0,
     10.0,
     300,
     2000,
     {{100, 100, false},
      {-50, 300, false},
      {-200, 500, false},
      {-350, 700, false},
      {-500, 900, false},
      {-650, 1100, false},
      {-800, 1300, false}}},
    // No printable width at all: the two copies of old, whatever the panel.
    {"no page", 482.6, 44.45, 0, 0, {{100, 100, false}, {-4926, 100, true}}},
};

class CopyLayoutTest : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(CopyLayoutTest, PlacesEveryCopy) {
  const TLayoutCase& C = GetParam();
  EXPECT_EQ(Places(C.Width, C.Height, C.HS, C.VS), C.Copies);
}

INSTANTIATE_TEST_SUITE_P(Panels, CopyLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& Info) {
                           std::string Name = Info.param.Name;
                           for (char& Ch : Name)
                             if (!std::isalnum(static_cast<unsigned char>(Ch))) Ch = '_';
                           return Name;
                         });

// Whatever the sizes, the copies together show every tenth of the outline, neighbours overlap
// by 20 mm once more than two are needed, and the first and last sit where the two of old did.
TEST(CopyLayoutTest, CoversTheWholeOutline) {
  for (const int32_t HS : {410, 1000, 2030, 2090, 2870, 4000})
    for (int32_t W = 100; W <= 20000; W += 37) {
      SCOPED_TRACE("HS " + std::to_string(HS) + ", W " + std::to_string(W));
      const std::vector<TPlace> P = Places(W / 10.0, 44.45, HS, 2000);
      ASSERT_FALSE(P.empty());
      EXPECT_EQ(P.front().X, 100);
      if (W <= HS - 200) {
        EXPECT_EQ(P.size(), 1u);
        continue;
      }
      EXPECT_EQ(P.back().X, HS - W - 100);
      // Copy K shows the outline's tenths from -X to HS - X.
      for (size_t K = 1; K < P.size(); ++K) {
        const int32_t Overlap = (HS - P[K - 1].X) - (-P[K].X);
        EXPECT_GE(Overlap, P.size() > 2 ? 200 : 0) << "copies " << K << " and " << K + 1;
      }
      // No more copies than it takes: with one fewer, the widest step would leave too little.
      if (P.size() > 2) {
        const int64_t Shift = W + 200 - HS, Steps = static_cast<int64_t>(P.size()) - 2;
        EXPECT_LT(HS - (Shift + Steps - 1) / Steps, Steps > 1 ? 200 : 0);
      }
    }
}

TEST(CopyLayoutTest, RefusesAPanelThatWouldTakeAThousandCopies) {
  EXPECT_EQ(Places(1830.0 * 1000 / 10, 10, 2030, 2900).size(), 1000u);
  EXPECT_THROW(Places(1830.0 * 1001 / 10, 10, 2030, 2900), EPrintoutTooWide);
  EXPECT_THROW(Places(std::numeric_limits<double>::max(), 10, 2030, 2900), EPrintoutTooWide);
}

}  // namespace
}  // namespace qm
