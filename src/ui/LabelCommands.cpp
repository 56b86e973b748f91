// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands for port labels: Import Labels, Export Labels and Fill Ports. What
// they cannot do is thrown, as for every command, to the report at the command's boundary.
#include <QCoreApplication>
#include <QStatusBar>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/Printable.h"
#include "core/Stream.h"
#include "labels/PortLabels.h"
#include "model/DesignHistory.h"
#include "ui/Main.h"

namespace qm {
namespace {

const char* const kNoPanel = QT_TRANSLATE_NOOP(
    "qm::TMainForm", "There is no panel to label yet. Choose one with File \u25B8 New... first.");

// One and Many are marked for translation in the window's context.
QString Plural(int32_t Count, const char* One, const char* Many) {
  return Count == 1 ? QCoreApplication::translate("qm::TMainForm", One)
                    : QCoreApplication::translate("qm::TMainForm", Many).arg(Count);
}

// The ports a sheet gives a text: an empty label of a DCIM export keeps the port's text, and an
// empty one of the program's own sheets takes it away; neither labels a port.
int32_t LabelledPorts(const TLabelSheet& Sheet) {
  return static_cast<int32_t>(std::count_if(
      Sheet.Labels.begin(), Sheet.Labels.end(),
      [](const TPortLabel& L) { return !L.KeepText && (!L.Line1.empty() || !L.Line2.empty()); }));
}

}  // namespace

bool TMainDialogs::ChooseLabelsToImport(QWidget*, std::string&) {
  return false;
}
bool TMainDialogs::ChooseLabelsToExport(QWidget*, std::string&) {
  return false;
}
bool TMainDialogs::FillPorts(QWidget*, const TPatchPanel&, TLabelSheet&) {
  return false;
}
bool TMainDialogs::ChooseSheetColumns(QWidget*, const std::string&, const TPatchPanel&,
                                      const std::string&, TLabelSheet&) {
  return false;
}

void TMainForm::ImportLabelsExecute() {
  if (!PatchModel1.Active()) throw std::runtime_error(tr(kNoPanel).toStdString());
  std::string FileName;
  if (!FDialogs.ChooseLabelsToImport(this, FileName)) return;
  const std::string Name = ExtractFileName(FileName);
  TLabelSheet Sheet;
  try {
    // A sheet of the program's own imports at once; any other asks which column says what.
    const std::string Bytes = ReadLabelSheetBytes(FileName);
    const std::vector<std::string> Header = LabelSheetHeader(Bytes);
    if (Header.empty() || NamesRowOrPort(Header))
      Sheet = ReadLabelSheet(Bytes);
    else if (!FDialogs.ChooseSheetColumns(this, Bytes, PatchPanel1, FSession->FileName(), Sheet))
      return;
    PatchModel1.History().Record(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Import Labels"),
                                 [&] { ApplyLabelSheet(PatchModel1, Sheet, TLabelFit{true}); });
  } catch (const std::exception& E) {
    throw std::runtime_error(
        tr("No label of \"%1\" was imported.\n\n%2")
            .arg(QString::fromStdString(Name), QString::fromStdString(Sentence(E.what())))
            .toStdString());
  }
  PatchModel1.AnnounceChange();
  QString Message = Plural(LabelledPorts(Sheet), QT_TR_NOOP("1 port labelled from %2."),
                           QT_TR_NOOP("%1 ports labelled from %2."))
                        .arg(QString::fromStdString(Name));
  if (const std::string Unused = UnusedColumnsNote(Sheet); !Unused.empty())
    Message += ' ' + QString::fromStdString(Sentence(Unused));
  statusBar()->showMessage(Message);
}

void TMainForm::ExportLabelsExecute() {
  if (!PatchModel1.Active()) throw std::runtime_error(tr(kNoPanel).toStdString());
  std::string FileName;
  if (!FDialogs.ChooseLabelsToExport(this, FileName)) return;
  const TLabelExport Labels = ExportLabelSheet(PatchModel1);
  WriteLabelSheetFile(FileName, Labels.Sheet);
  QString Message =
      Plural(static_cast<int32_t>(Labels.Sheet.Labels.size()),
             QT_TR_NOOP("1 port label written to %2."), QT_TR_NOOP("%1 port labels written to %2."))
          .arg(QString::fromStdString(ExtractFileName(FileName)));
  if (Labels.LeftOut > 0)
    Message +=
        ' ' + Plural(Labels.LeftOut, QT_TR_NOOP("1 figure is not a port label and was left out."),
                     QT_TR_NOOP("%1 figures are not port labels and were left out."));
  statusBar()->showMessage(Message);
}

void TMainForm::FillPortsExecute() {
  if (!PatchModel1.Active()) throw std::runtime_error(tr(kNoPanel).toStdString());
  if (PatchPanel1.LabelRows.empty() || PatchPanel1.PortColumns.empty())
    throw std::runtime_error(tr("This panel has no ports in label rows to fill.").toStdString());
  TLabelSheet Labels;
  if (!FDialogs.FillPorts(this, PatchPanel1, Labels)) return;
  try {
    PatchModel1.History().Record(QT_TRANSLATE_NOOP("qm::TDesignHistory", "Fill Ports"),
                                 [&] { ApplyLabelSheet(PatchModel1, Labels, TLabelFit{true}); });
  } catch (const ELabelSheetError& E) {
    throw std::runtime_error(Sentence(E.what()));
  }
  PatchModel1.AnnounceChange();
  statusBar()->showMessage(Plural(LabelledPorts(Labels), QT_TR_NOOP("1 port labelled."),
                                  QT_TR_NOOP("%1 ports labelled.")));
}

}  // namespace qm
