// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel library: the panel definitions that come with Quillmark and the user's own, found
// wherever the program was started from, each named by its description.
#include <string>
#include <vector>

namespace qm {

struct TLibraryPanel {
  std::string Definition;   // the .ppd file
  std::string Description;  // the first comment line of the .panel beside it; else the file name
  bool Own = false;         // in the user's own folder
};

// The user's own panels: $XDG_DATA_HOME/quillmark/panels (not made here).
std::string OwnPanelFolder();
// The folders of the bundled panels that exist: the installation's (share/quillmark/panels
// beside the program's bin folder, and the data folders of the desktop), or, run from the build
// tree, its copy of them. Without duplicates.
std::vector<std::string> BundledPanelFolders();

// The description of a panel definition: the first comment line of the readable description
// beside it (same name, .panel), without its '#'; the file name without .ppd when there is none.
std::string PanelDescriptionOf(const std::string& Definition);

// The panels of the folders: the own folder's marked Own; each definition once (by name, the
// first folder's); sorted by description. The recently used (most recent first) go first.
std::vector<TLibraryPanel> ListPanelLibrary(const std::string& OwnFolder,
                                            const std::vector<std::string>& BundledFolders,
                                            const std::vector<std::string>& Recent = {});
// The same over the program's folders and its recently used panels.
std::vector<TLibraryPanel> PanelLibrary();

// The panels used for new designs, most recent first, as kept in the settings.
std::vector<std::string> RecentPanels();
void RememberPanel(const std::string& Definition);

}  // namespace qm
