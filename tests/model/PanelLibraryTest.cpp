// SPDX-License-Identifier: GPL-3.0-or-later
// The panel library: the user's own panels and the bundled ones, each by its description.
#include "document/PanelLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qm {
namespace {

namespace fs = std::filesystem;

// Builds a small library of panel files on disk and checks what ListPanelLibrary makes of it, then
// checks the panels in the source tree. A .ppd file makes an entry, and a .panel file of the same
// name beside it can supply the description. Write creates the parent directories first, because
// std::ofstream does not create them.
void Write(const fs::path& Path, const std::string& Text) {
  fs::create_directories(Path.parent_path());
  std::ofstream(Path) << Text;
}

TEST(PanelLibrary, ListsOwnAndBundledPanelsByDescriptionTheRecentFirst) {
  // mkdtemp replaces the six X in place, so it needs a writable buffer, and Dir has to be taken
  // from Template after the call.
  std::string Template = (fs::path(testing::TempDir()) / "library-XXXXXX").string();
  ASSERT_NE(mkdtemp(Template.data()), nullptr);
  const fs::path Dir = Template, Own = Dir / "own", Bundled = Dir / "bundled";
  Write(Bundled / "a.ppd", "x");
  Write(Bundled / "a.panel", "\n#  Zeta panel, 1U  \noutline 0 0 1 1\n");
  Write(Bundled / "b.ppd", "x");  // no description beside it: its file name
  Write(Bundled / "c.ppd", "x");
  Write(Bundled / "c.panel", "outline 0 0 1 1\n# not a description: after a statement\n");
  Write(Bundled / "notes.txt", "x");
  Write(Own / "c.ppd", "x");  // the user's own of a bundled name stands in its place
  Write(Own / "c.panel", "# Alpha, my own\n");

  const std::vector<TLibraryPanel> All = ListPanelLibrary(Own.string(), {Bundled.string()});
  ASSERT_EQ(All.size(), 3u);
  EXPECT_EQ(All[0].Description, "Alpha, my own");
  EXPECT_TRUE(All[0].Own);
  EXPECT_EQ(All[0].Definition, (Own / "c.ppd").string());
  EXPECT_EQ(All[1].Description, "Zeta panel, 1U");
  EXPECT_FALSE(All[1].Own);
  // Zeta comes before b, so a plain sort by description that ignores case would fail here.
  EXPECT_EQ(All[2].Description, "b");

  const std::vector<TLibraryPanel> Recent =
      ListPanelLibrary(Own.string(), {Bundled.string()}, {(Bundled / "b.ppd").string()});
  // The recent panel moves to the front, and Alpha, first until now, follows it.
  EXPECT_EQ(Recent[0].Description, "b");
  EXPECT_EQ(Recent[1].Description, "Alpha, my own");
  EXPECT_TRUE(ListPanelLibrary((Dir / "missing").string(), {}).empty());
  fs::remove_all(Dir);
}

TEST(PanelLibrary, TheBundledPanelsHaveTheirDescriptions) {
  const std::vector<TLibraryPanel> All = ListPanelLibrary("", {QM_SOURCE_DIR "/data/panels"});
  // Adding a panel to data/panels or removing one means changing this count.
  ASSERT_EQ(All.size(), 9u);
  for (const TLibraryPanel& P : All)
    EXPECT_NE(P.Description.find("patch panel"), std::string::npos) << P.Definition;
}

}  // namespace
}  // namespace qm
