#pragma once
// What the tool's document commands share: reading a document (.ppf) with its panel definition
// as the program opens one, and a GUI application without a screen for fonts and pages.
#include <QGuiApplication>
#include <memory>
#include <ostream>
#include <string>

#include "model/PatchModel.h"
#include "model/PatchPanel.h"

namespace qm {

// A fault that ends a command, with the file it concerns. An empty File means that it has been
// reported already.
struct TToolFault {
  std::string File;
  std::string Message;
};

// What the document asks the user goes to stderr. Nobody is there to pick a panel definition in
// the open dialog, so it counts as cancelled; either way the command must not go on.
class TConsolePrompt : public TUserPrompt {
 public:
  TConsolePrompt(const std::string& Document, std::ostream& Err) : FDocument(Document), FErr(Err) {}

  void ShowError(const std::string& Text) override;
  bool OpenPanelDefinition(const std::string& InitialName, std::string&) override;

  bool Failed = false;

 private:
  std::string FDocument;
  std::ostream& FErr;
};

// A document and its panel definition, read as the program opens a document: a panel definition
// that has moved is looked for in the working directory and beside the document. The constructor
// throws TToolFault; what the reader reports through the model's prompt has gone to Err by then.
class TDocumentFile {
 public:
  TDocumentFile(const std::string& Document, std::ostream& Err);
  TDocumentFile(const TDocumentFile&) = delete;
  TDocumentFile& operator=(const TDocumentFile&) = delete;

  TPatchPanel Panel;
  TConsolePrompt Prompt;
  TPatchModel Model;
};

// Fonts and pages need a GUI application, but no screen: Qt's offscreen platform serves, unless
// the user has named a platform. Null when there is an application already.
std::unique_ptr<QGuiApplication> StartApplication();

}  // namespace qm
