// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ShellDialogs.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPushButton>
#include <QStandardPaths>

#include "core/PathText.h"
#include "core/Stream.h"
#include "document/PanelLibrary.h"
#include "ui/AboutForm.h"
#include "ui/FillPortsForm.h"
#include "ui/HowTo.h"
#include "ui/NewForm.h"
#include "ui/NewFromLibraryForm.h"
#include "ui/PanelEditorForm.h"
#include "ui/SheetColumnsForm.h"
#include "view/PatchPrint.h"

namespace qm {
namespace {

// Puts the program's questions to the user through Qt dialogs and turns the answers into plain
// values. Most of the file questions set up a QFileDialog and pass it to RunFileDialog, which
// turns the chosen path into the byte string the rest of the program uses. A true result means
// that the user confirmed and the output arguments are filled; after false they are not to be
// relied on. The dialogs are mostly built anew for each question, while NewF, AboutF and HowToForm
// are supplied from outside and may be null. Only the last port pattern is carried from one call
// to the next.
const char* const kDocumentFilter =
    QT_TRANSLATE_NOOP("qm::TShellDialogs", "Patchpanel (*.ppf);;All Files (*)");
const char* const kLabelsFilter =
    QT_TRANSLATE_NOOP("qm::TShellDialogs", "CSV files (*.csv);;All Files (*)");

// Looks up a text that was only marked by QT_TRANSLATE_NOOP. The lookup happens at each call, so
// the constants need no translator when the program loads.
QString Tr(const char* Text) {
  return QCoreApplication::translate("qm::TShellDialogs", Text);
}

// A save dialog starts at the file suggested (FileName, when given): in its folder, with its name.
void Suggest(QFileDialog& Dialog, const std::string& FileName) {
  if (FileName.empty()) return;
  const QFileInfo File(PathText(FileName));
  // When the folder is gone, the dialog stays in the folder it was given at first and still
  // proposes the name.
  if (File.dir().exists()) Dialog.setDirectory(File.absolutePath());
  Dialog.selectFile(File.fileName());
}

// Expects a dialog that is fully set up. FileName changes only after an accepted choice, so a
// cancelled dialog leaves the caller's name as it was; only the first file selected is taken.
bool RunFileDialog(QFileDialog& Dialog, std::string& FileName) {
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
  FileName = PathBytes(Dialog.selectedFiles().first());
  return true;
}

}  // namespace

// The check asks the system with the effective user's rights (AT_EACCESS), the ones that count
// when a file is created. A working directory that no longer exists fails it as well, and the
// documents folder is taken only if it exists.
QString DocumentFolder(const QString& WorkingDirectory) {
  const QByteArray Native = QFile::encodeName(WorkingDirectory);
  if (faccessat(AT_FDCWD, Native.constData(), W_OK, AT_EACCESS) == 0) return WorkingDirectory;
  const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!Documents.isEmpty() && QDir(Documents).exists()) return Documents;
  return QDir::homePath();
}

TSaveAnswer TShellDialogs::AskSaveChanges(QWidget* Owner) {
  QMessageBox Box(
      QMessageBox::Question, QCoreApplication::translate("qm::TShellDialogs", "Confirm"),
      QCoreApplication::translate("qm::TShellDialogs", "Save changes of current Patchpanel?"),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Owner);
  // Escape and the close box must not count as No, which would give up the changes.
  Box.setEscapeButton(QMessageBox::Cancel);
  switch (Box.exec()) {
    case QMessageBox::Yes:
      return TSaveAnswer::Yes;
    case QMessageBox::No:
      return TSaveAnswer::No;
    default:
      return TSaveAnswer::Cancel;  // Cancel, Escape, the close box
  }
}

TReadOnlyAnswer TShellDialogs::AskReadOnly(QWidget* Owner, const std::string& Name) {
  QMessageBox Box(
      QMessageBox::Warning, "Quill Mark",
      QCoreApplication::translate("qm::TShellDialogs", "\"%1\" is read-only.").arg(PathText(Name)),
      QMessageBox::NoButton, Owner);
  QPushButton* SaveAs = Box.addButton(
      QCoreApplication::translate("qm::TShellDialogs", "Save As..."), QMessageBox::AcceptRole);
  Box.addButton(QMessageBox::Cancel);
  Box.setDefaultButton(SaveAs);
  Box.setEscapeButton(QMessageBox::Cancel);
  Box.exec();
  // The button itself is compared, because exec() returns no standard button value for one added
  // with its own text.
  return Box.clickedButton() == SaveAs ? TReadOnlyAnswer::SaveAs : TReadOnlyAnswer::Cancel;
}

// Only the file names are listed, without their folders. Whatever is not a clear Yes gives false,
// so nothing is replaced by closing the box.
bool TShellDialogs::AskReplacePages(QWidget* Owner, const std::vector<std::string>& Existing) {
  QStringList Names;
  for (const std::string& Path : Existing) Names << PathText(ExtractFileName(Path));
  QMessageBox Box(
      QMessageBox::Warning, QCoreApplication::translate("qm::TShellDialogs", "Export"),
      QCoreApplication::translate(
          "qm::TShellDialogs", "These pages already exist:\n\n%1\n\nDo you want to replace them?")
          .arg(Names.join('\n')),
      QMessageBox::Yes | QMessageBox::No, Owner);
  Box.setDefaultButton(QMessageBox::No);  // as the file dialog asks about one file
  return Box.exec() == QMessageBox::Yes;
}

std::vector<TRecoveryChoice> TShellDialogs::ChooseRecovery(
    QWidget* Owner, const std::vector<TRecoveryCopy>& Copies) {
  TRecoverForm Form(Copies, Owner);
  // The result of exec() is not needed: Choices answers for a cancelled form too, with Later for
  // each copy.
  Form.exec();
  return Form.Choices();
}

bool TShellDialogs::ChoosePanel(QWidget*, std::string& FileName) {
  // NewF is not created here; without it the question counts as cancelled.
  if (!NewF || NewF->exec() != QDialog::Accepted) return false;
  FileName = PathBytes(NewF->FileName());
  return true;
}

bool TShellDialogs::ChooseOpenFile(QWidget* Owner, std::string& FileName) {
  QFileDialog Dialog(Owner, QCoreApplication::translate("qm::TShellDialogs", "Load Patchpanel"),
                     DocumentFolder(QDir::currentPath()), Tr(kDocumentFilter));
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFile);
  Dialog.setDefaultSuffix("ppf");
  return RunFileDialog(Dialog, FileName);
}

bool TShellDialogs::ChooseDocuments(QWidget* Owner, const std::string& Title,
                                    std::vector<std::string>& Files) {
  // Files only: the open design takes part as it was saved.
  QFileDialog Dialog(Owner, QString::fromStdString(Title), DocumentFolder(QDir::currentPath()),
                     Tr(kDocumentFilter));
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFiles);
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
  // Emptied only now, so a cancelled dialog leaves the caller's list alone.
  Files.clear();
  for (const QString& File : Dialog.selectedFiles()) Files.push_back(PathBytes(File));
  return true;
}

bool TShellDialogs::ChooseSaveFile(QWidget* Owner, std::string& FileName) {
  QFileDialog Dialog(Owner, QCoreApplication::translate("qm::TShellDialogs", "Save Patchpanel"),
                     DocumentFolder(QDir::currentPath()), Tr(kDocumentFilter));
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setDefaultSuffix("ppf");  // the save dialog asks before replacing a file
  // Comes after the constructor's start folder and overrides it: a design that already has a file
  // is offered its own folder, and DocumentFolder matters only for one without a name or whose
  // folder is gone.
  Suggest(Dialog, FileName);
  return RunFileDialog(Dialog, FileName);
}

void TShellDialogs::ShowAbout(QWidget*) {
  if (AboutF) AboutF->exec();
}

// show() returns at once, so the help stays open beside the main window, unlike the about box,
// whose exec() waits until it is closed.
void TShellDialogs::ShowHelp(QWidget*, bool Show) {
  if (!HowToForm) return;
  Show ? HowToForm->show() : HowToForm->hide();
}

namespace {

// The paper and orientation below the export dialog's file type, for Page.
struct TPaperChoice {
  // Both stay null when the dialog has no grid to put them in; otherwise the dialog owns them and
  // they live no longer than it does.
  QComboBox* Paper = nullptr;
  QComboBox* Orientation = nullptr;
};

// Extends the layout of Qt's own file dialog, which is a QGridLayout; a native dialog offers none,
// and then the choice comes back empty and the page is left as it is. The boxes keep the Qt enum
// values as item data, so the translated texts play no part in reading the answer.
TPaperChoice AddPaperChoice(QFileDialog& Dialog, const QPageLayout& Page) {
  TPaperChoice Choice;
  auto* Grid = qobject_cast<QGridLayout*>(Dialog.layout());
  if (!Grid) return Choice;
  Choice.Paper = new QComboBox(&Dialog);
  for (const QPageSize::PageSizeId Id :
       {QPageSize::A4, QPageSize::Letter, QPageSize::A3, QPageSize::A5, QPageSize::Legal})
    Choice.Paper->addItem(QPageSize::name(Id), static_cast<int>(Id));
  // A page size outside the five offered is added as a sixth item and selected, so that confirming
  // the dialog does not silently change the paper. B5, for example, is not found (-1), is
  // appended, and gets index 6 - 1 = 5.
  const int Known = Choice.Paper->findData(static_cast<int>(Page.pageSize().id()));
  if (Known < 0)
    Choice.Paper->addItem(Page.pageSize().name(), static_cast<int>(Page.pageSize().id()));
  Choice.Paper->setCurrentIndex(Known < 0 ? Choice.Paper->count() - 1 : Known);
  Choice.Orientation = new QComboBox(&Dialog);
  Choice.Orientation->addItem(QCoreApplication::translate("qm::TShellDialogs", "Portrait"),
                              static_cast<int>(QPageLayout::Portrait));
  Choice.Orientation->addItem(QCoreApplication::translate("qm::TShellDialogs", "Landscape"),
                              static_cast<int>(QPageLayout::Landscape));
  Choice.Orientation->setCurrentIndex(Page.orientation() == QPageLayout::Portrait ? 0 : 1);
  // Taken before anything is added, since rowCount() grows with the new widgets: with 4 rows
  // present, the paper goes to row 4 and the orientation to row 5.
  const int Row = Grid->rowCount();
  auto* PaperLabel =
      new QLabel(QCoreApplication::translate("qm::TShellDialogs", "&Paper:"), &Dialog);
  PaperLabel->setBuddy(Choice.Paper);
  auto* OrientationLabel =
      new QLabel(QCoreApplication::translate("qm::TShellDialogs", "O&rientation:"), &Dialog);
  OrientationLabel->setBuddy(Choice.Orientation);
  Grid->addWidget(PaperLabel, Row, 0);
  Grid->addWidget(Choice.Paper, Row, 1);
  Grid->addWidget(OrientationLabel, Row + 1, 0);
  Grid->addWidget(Choice.Orientation, Row + 1, 1);
  return Choice;
}

}  // namespace

// Asks for the file, its format and the paper in one dialog. Page and Format are written only
// after the name has passed the check below, so a cancelled or refused export leaves both
// unchanged. FileName is set earlier and already holds the refused name when that check returns
// false.
bool TShellDialogs::ChooseExportFile(QWidget* Owner, std::string& FileName, TExportFormat& Format,
                                     QPageLayout& Page) {
  // One table serves the filter list and the way back from the chosen filter to its format. The
  // first entry is the filter selected at the start, so its order matters.
  static const struct {
    const char* Filter;
    TExportFormat Format;
  } kFormats[] = {{"PDF (*.pdf)", TExportFormat::Pdf},
                  {"SVG (*.svg)", TExportFormat::Svg},
                  {"PNG (*.png)", TExportFormat::Png}};
  QStringList Filters;
  for (const auto& F : kFormats) Filters << F.Filter;
  QFileDialog Dialog(Owner, QCoreApplication::translate("qm::TShellDialogs", "Export"),
                     DocumentFolder(QDir::currentPath()));
  // Has to come before AddPaperChoice, which needs the layout of Qt's own dialog.
  Dialog.setOption(QFileDialog::DontUseNativeDialog);  // it carries the paper choice
  Dialog.setNameFilters(Filters);
  const TPaperChoice Paper = AddPaperChoice(Dialog, Page);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension gets the chosen format's.
  const auto Chosen = [&] {
    // The filter is recognised by its exact text, so the strings given to the dialog must stay
    // those of the table.
    for (const auto& F : kFormats)
      if (Dialog.selectedNameFilter() == F.Filter) return F.Format;
    return TExportFormat::Pdf;
  };
  // Set once for the filter selected at the start, as filterSelected reports only later changes.
  // The lambda refers to locals of this method, which is sound because the connection ends with
  // Dialog.
  Dialog.setDefaultSuffix(ExportExtension(Chosen()));
  QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog,
                   [&] { Dialog.setDefaultSuffix(ExportExtension(Chosen())); });
  Suggest(Dialog, FileName);
  if (!RunFileDialog(Dialog, FileName)) return false;
  // An export written over a design would destroy it.
  const QString Suffix = QFileInfo(QString::fromStdString(FileName)).suffix().toLower();
  // The default suffix is added only to a name without one, so "rack.ppf" typed under the PDF
  // filter arrives here unchanged. Lower case makes "RACK.PPF" count as well.
  if (Suffix == "ppf" || Suffix == "ppd") {
    QMessageBox::warning(Owner, "Quill Mark",
                         QCoreApplication::translate(
                             "qm::TShellDialogs",
                             "\"%1\" is a document or panel definition and is not written over; "
                             "an export is a .pdf, .svg or .png file.")
                             .arg(QFileInfo(QString::fromStdString(FileName)).fileName()));
    return false;
  }
  // Null when AddPaperChoice found no grid; Paper and Orientation are set together, so one test
  // covers both.
  if (Paper.Paper) {
    Page.setPageSize(
        QPageSize(static_cast<QPageSize::PageSizeId>(Paper.Paper->currentData().toInt())));
    Page.setOrientation(
        static_cast<QPageLayout::Orientation>(Paper.Orientation->currentData().toInt()));
  }
  // The extension decides; any other name is written in the format of the chosen filter.
  Format = ExportFormatOf(FileName).value_or(Chosen());
  return true;
}

void TShellDialogs::ShowDesignCheck(QWidget* Owner, const std::vector<std::string>& Problems) {
  // An empty list still gets an answer, since otherwise the user could not tell a passed check
  // from one that did not run.
  if (Problems.empty()) {
    QMessageBox::information(
        Owner, QCoreApplication::translate("qm::TShellDialogs", "Check Design"),
        QCoreApplication::translate("qm::TShellDialogs", "The design check found no problems."));
    return;
  }
  // The first ones in the box, all of them under Show Details.
  const QString Text =
      (Problems.size() == 1
           ? QCoreApplication::translate(
                 "qm::TShellDialogs", "The design has a problem, outlined in red on the panel:\n\n")
           : QCoreApplication::translate(
                 "qm::TShellDialogs",
                 "The design has %1 problems, outlined in red on the panel:\n\n")
                 .arg(Problems.size())) +
      ProblemLines(Problems);
  QMessageBox Box(QMessageBox::Warning,
                  QCoreApplication::translate("qm::TShellDialogs", "Check Design"), Text,
                  QMessageBox::Ok, Owner);
  WidenForProblems(Box);
  // Details are added only when there are more problems than the box itself lists; with
  // kShownProblems or fewer they would repeat it.
  if (Problems.size() > kShownProblems) {
    QString All;
    for (const std::string& Problem : Problems) All += QString::fromStdString(Problem) + '\n';
    Box.setDetailedText(All);
  }
  Box.exec();
}

bool TShellDialogs::ChooseLabelsToImport(QWidget* Owner, std::string& FileName) {
  // No start folder is given, so Qt decides where the dialog opens; DocumentFolder serves the
  // design and export dialogs only.
  QFileDialog Dialog(Owner, QCoreApplication::translate("qm::TShellDialogs", "Import Labels"),
                     QString(), Tr(kLabelsFilter));
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFile);
  return RunFileDialog(Dialog, FileName);
}

bool TShellDialogs::ChooseLabelsToExport(QWidget* Owner, std::string& FileName) {
  QFileDialog Dialog(Owner, QCoreApplication::translate("qm::TShellDialogs", "Export Labels"),
                     QString(), Tr(kLabelsFilter));
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setDefaultSuffix("csv");  // the save dialog asks before replacing a file
  return RunFileDialog(Dialog, FileName);
}

// The labels are made only after the dialog was accepted, and the pattern is kept only when that
// worked. A cancelled or failed attempt therefore leaves the earlier pattern as the next start.
// The assignment comes last because the dialog was given a pointer into FLastPattern.
bool TShellDialogs::FillPorts(QWidget* Owner, const TPatchPanel& Panel, TLabelSheet& Labels) {
  TFillPortsF Dialog(Panel, FLastPattern ? &*FLastPattern : nullptr, Owner);
  std::string Problem;
  if (Dialog.exec() != QDialog::Accepted || !Dialog.MakeLabels(Labels, Problem)) return false;
  FLastPattern = Dialog.Pattern();
  return true;
}

bool TShellDialogs::ChooseLibraryPanel(QWidget* Owner, std::string& FileName) {
  TNewFromLibraryForm Dialog(Owner);
  // An accepted dialog without a chosen panel counts as cancelled, so true comes with a name that
  // is not empty.
  if (Dialog.exec() != QDialog::Accepted || Dialog.Chosen().empty()) return false;
  FileName = Dialog.Chosen();
  return true;
}

bool TShellDialogs::EditPanel(QWidget* Owner, const TPanelDraft& Draft, std::string& Saved) {
  TPanelEditorForm Dialog(Draft, Owner);
  // Save keeps the editor open until the panel is written: what could not be saved stays there.
  while (Dialog.exec() == QDialog::Accepted) {
    // An empty result means that the panel was not written. The loop then runs the same Dialog
    // object again, so the user's input is still in it; only Cancel ends the loop without a file.
    // Saved is overwritten at each attempt and is empty after a failed one.
    Saved = Dialog.Save(OwnPanelFolder());
    if (!Saved.empty()) return true;
  }
  return false;
}

bool TShellDialogs::ChooseSheetColumns(QWidget* Owner, const std::string& Sheet,
                                       const TPatchPanel& Panel, const std::string& Document,
                                       TLabelSheet& Labels) {
  TSheetColumnsF Dialog(Sheet, Panel, Document, Owner);
  // Labels holds a usable result only while OK is enabled, so the button is checked as well as the
  // dialog's result. The choice is remembered only past this point, never for a cancelled import.
  if (Dialog.exec() != QDialog::Accepted || !Dialog.OkButton->isEnabled()) return false;
  Dialog.Remember();
  Labels = Dialog.Labels();
  return true;
}

void TShellDialogs::ShowError(const std::string& Text) {
  QMessageBox Box(QMessageBox::Critical, QCoreApplication::translate("qm::TShellDialogs", "Error"),
                  QString::fromLocal8Bit(Text.c_str()), QMessageBox::Ok,
                  QApplication::activeWindow());
  Box.exec();
}

bool TShellDialogs::OpenPanelDefinition(const std::string& InitialName, std::string& FileName) {
  QFileDialog Dialog(QApplication::activeWindow(),
                     QCoreApplication::translate("qm::TShellDialogs", "Load Patchpanel Definition"),
                     QString(),
                     QCoreApplication::translate(
                         "qm::TShellDialogs", "Patchpanel Definition-File (*.ppd);;All Files (*)"));
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A true result therefore does not prove that the file exists; the caller has to cope with a
  // name that cannot be opened.
  Dialog.setFileMode(QFileDialog::AnyFile);  // the file need not exist
  Dialog.setDefaultSuffix("ppd");
  Dialog.selectFile(PathText(InitialName));
  return RunFileDialog(Dialog, FileName);
}

}  // namespace qm
