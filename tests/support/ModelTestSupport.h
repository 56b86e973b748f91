// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixtures of the document tests: panel definition files, a scripted user, a counting view and
// byte builders for document files.
#include <filesystem>
#include <string>
#include <vector>

#include "core/Stream.h"
#include "model/PatchModel.h"
#include "model/PatchPanel.h"
#include "support/DocumentTestSupport.h"
#include "support/PanelFixture.h"

namespace qm::test {

// A panel of 200 x 80 mm whose port and label geometry a test chooses.
struct TPanelShape {
  double PortRadius = 2.5;
  double LabelHeight = 6;
  std::vector<double> Columns{10, 20, 30};
  std::vector<double> Rows{30};
  std::vector<double> LabelRows{45, 60};
};

inline TBytes PanelBytes(const TPanelShape& Shape) {
  const TPanelGeometry G{0,
                         0,
                         80,
                         200,
                         Shape.PortRadius,
                         5,
                         190,
                         Shape.LabelHeight,
                         Shape.Columns,
                         Shape.Rows,
                         Shape.LabelRows};
  TBytes B;
  B.Str(PpdBytes(G));
  return B;
}

// Records the messages it is shown and answers the open dialog as scripted.
class TScriptedPrompt : public TUserPrompt {
 public:
  std::vector<std::string> Messages;
  std::vector<std::string> OpenRequests;  // the initial file name of each open dialog
  bool Confirm = false;
  std::string Answer;

  void ShowError(const std::string& Text) override { Messages.push_back(Text); }
  bool OpenPanelDefinition(const std::string& InitialName, std::string& FileName) override {
    OpenRequests.push_back(InitialName);
    if (Confirm) FileName = Answer;
    return Confirm;
  }
};

class TCountingViewer : public TRepaintTarget {
 public:
  int Repaints = 0;
  int PressesEnded = 0;
  void Repaint() override { ++Repaints; }
  void EndPresses() override { ++PressesEnded; }
};

// A new document on a panel definition file, as New makes it; Loaded tells whether the panel
// could be read.
struct TNewDocument {
  explicit TNewDocument(const std::string& PanelFile) {
    Panel.FileName = PanelFile;
    Loaded = Panel.LoadFromFile();
    Model.PatchPanel = &Panel;
    Model.SetActive(true);
  }
  TNewDocument(const TNewDocument&) = delete;
  TNewDocument& operator=(const TNewDocument&) = delete;

  TPatchPanel Panel;
  TPatchModel Model;
  bool Loaded = false;
};

// The document file as a save would write it now.
inline std::vector<uint8_t> SavedBytes(const TPatchModel& Model) {
  TMemoryStream Stream;
  Model.SaveToStream(Stream);
  return Stream.Bytes();
}

// Restores the working directory when it goes out of scope.
class TWorkingDirectoryGuard {
 public:
  TWorkingDirectoryGuard() : FSaved(std::filesystem::current_path()) {}
  ~TWorkingDirectoryGuard() { std::filesystem::current_path(FSaved); }
  TWorkingDirectoryGuard(const TWorkingDirectoryGuard&) = delete;
  TWorkingDirectoryGuard& operator=(const TWorkingDirectoryGuard&) = delete;

 private:
  std::filesystem::path FSaved;
};

// ---- document files, built independently of the writer ----

inline TBytes Header(int32_t Version) {
  return TBytes().Char('H').Int(Version).Zeros(92);
}
inline TBytes PathField(const std::string& Path) {
  return TBytes().Int(static_cast<int32_t>(Path.size())).Str(Path);
}
inline TBytes TextRecord(double X, double Y, double Height, uint32_t Color, const std::string& L1,
                         const std::string& L2 = "") {
  return TBytes()
      .Char('T')
      .Real(X)
      .Real(Y)
      .Real(Height)
      .Int(static_cast<int32_t>(Color))
      .Zeros(4)
      .Line(L1)
      .Line(L2);
}
inline TBytes TextRecord1(double X, double Y, double Height, const std::string& L1,
                          const std::string& L2 = "") {
  return TBytes().Char('T').Real(X).Real(Y).Real(Height).Line(L1).Line(L2);
}
inline TBytes BarRecord(double X, double Y, double Length, double Height, double Width,
                        uint32_t Color) {
  return TBytes()
      .Char('B')
      .Real(X)
      .Real(Y)
      .Real(Length)
      .Real(Height)
      .Real(Width)
      .Int(static_cast<int32_t>(Color))
      .Zeros(4);
}
inline TBytes BarRecord1(double X, double Y, double Length, double Height, double Width) {
  return TBytes().Char('B').Real(X).Real(Y).Real(Length).Real(Height).Real(Width);
}
inline TBytes FieldRecord(double X, double Y, double Length, double Height, uint32_t Color) {
  return TBytes()
      .Char('C')
      .Real(X)
      .Real(Y)
      .Real(Length)
      .Real(Height)
      .Int(static_cast<int32_t>(Color))
      .Zeros(4);
}

}  // namespace qm::test
