// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <map>
#include <memory>

#include "WindowFakes.h"
#include "formats/LabelSheet.h"
#include "labels/PortLabels.h"
#include "support/ModelTestSupport.h"
#include "ui/AboutForm.h"
#include "ui/EditTextFigure.h"
#include "ui/HowTo.h"
#include "ui/NewForm.h"
#include "ui/RecoverForm.h"
#include "ui/ShellDialogs.h"

namespace qm {
namespace {

// Checks which translation a desktop's languages select, and what the menus, dialogs, captions and
// sheet faults then say in German. The GermanWindows fixture installs the translators on the one
// application object all tests share and takes them out afterwards, so tests outside it see the
// English of the source. Modal dialogs block the call that opens them; they are read and closed
// from a zero timer queued before that call.
const std::string kPanel24 = QM_SOURCE_DIR "/data/panels/19in-1U-24port.ppd";

TEST(LoadTranslations, FollowsTheFirstLanguageOfTheDesktopThatHasTexts) {
  const struct {
    QStringList Languages;
    QString Loaded;  // empty: none, the English of the source
  } Cases[] = {
      {{"de-DE"}, "de"},
      {{"de_AT.UTF-8"}, "de"},
      {{"de"}, "de"},
      {{"fr-FR", "de-DE"}, "de"},  // no French texts: the next language the user reads
      {{"en-US"}, ""},
      {{"en-GB", "de-DE"}, ""},  // English first: wanted before German
      {{"fr"}, ""},
      {{"C"}, ""},
      {{}, ""},
  };
  for (const auto& C : Cases) {
    const TTranslations T = LoadTranslations(C.Languages);
    const std::string Case = C.Languages.join(',').toStdString();
    EXPECT_EQ(T.Language, C.Loaded) << Case;
    // Program is set exactly when a language was loaded; the English cases have nothing to look up
    // and stop at the next line.
    EXPECT_EQ(T.Program != nullptr, !C.Loaded.isEmpty()) << Case;
    if (!T.Program) continue;
    EXPECT_EQ(T.Program->translate("qm::TMainForm", "&File"), "&Datei") << Case;
    // Qt's own German (qt6-translations-l10n, see scripts/install-deps.sh): the standard
    // dialogs' buttons.
    ASSERT_NE(T.Qt, nullptr) << Case;
    EXPECT_EQ(T.Qt->translate("QPlatformTheme", "Cancel"), "Abbrechen") << Case;
  }
}

// The windows as a German desktop shows them: the translations installed as the program installs
// them, and taken out again afterwards.
class GermanWindows : public ::testing::Test {
 protected:
  // "en-US" stands second, so German has to win by its place in the list.
  void SetUp() override { ASSERT_EQ(InstallTranslations(*qApp, {"de-DE", "en-US"}), "de"); }
  void TearDown() override {
    // The installed translators are direct children of the application. findChildren returns a
    // list of its own, so deleting them does not disturb the loop. One left behind would turn the
    // windows of later tests German.
    for (QTranslator* T : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
      QCoreApplication::removeTranslator(T);
      delete T;
    }
  }
};

// Each menu's captions, separators as "-", without the shortcut shown beside them.
std::string Captions(const QMenu* Menu) {
  QStringList Items;
  // Qt sets a shortcut apart from the caption by a tab within the text; section keeps what stands
  // before the first tab.
  for (QAction* A : Menu->actions())
    Items << (A->isSeparator() ? "-" : A->text().section('\t', 0, 0));
  return Items.join('|').toStdString();
}

TEST_F(GermanWindows, TheMainWindowsMenusAreGermanWithADistinctKeyForEachItem) {
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Form(Dialogs, Prompt);
  QStringList Titles;
  for (QAction* A : Form.menuBar()->actions()) Titles << A->text();
  EXPECT_EQ(Titles.join('|'), "&Datei|&Bearbeiten|&Hilfe");
  EXPECT_EQ(Captions(Form.findChild<QMenu*>("File1")),
            "&Neu…|Ö&ffnen…|&Zuletzt geöffnet|&Speichern…|Speichern &unter…|-|"
            "Neu aus Bib&liothek…|Neue Panel&definition…|Paneldefinition bea&rbeiten…|-|"
            "Drucker&einrichtung|Dru&cken|Druck&vorschau…|&Kalibrierseite drucken…|E&xportieren…|"
            "&Mehrere drucken…|Mehrere ex&portieren…|-|Beschriftungen &importieren…|"
            "Beschriftungen exp&ortieren…|-|&Beenden");
  EXPECT_EQ(
      Captions(Form.findChild<QMenu*>("Edit")),
      "Aus&wählen|Neuer &Text|Neuer &Balken|Neues &Hintergrundfeld|-|Auswahl &löschen|"
      "Gelöschtes &zurückholen|&Duplizieren|-|&Alles auswählen|Bearb&eiten…|Auswahl an&gleichen|-|"
      "Ports be&schriften…|Entwurf &prüfen…|-|"
      "&Rückgängig|Wiederh&olen");
  EXPECT_EQ(Captions(Form.findChild<QMenu*>("Help1")),
            "&Kurzanleitung|Ü&ber Quill Mark|Benutzer&handbuch");
  EXPECT_EQ(Form.Speichern->toolTip(), "Speichert das aktuelle Dokument.");
  // The last entry is the one with a word to translate, so it is found from the end and not by a
  // fixed index.
  EXPECT_EQ(Form.ZoomCombo->itemText(Form.ZoomCombo->count() - 1), "Fenster");
  test::ExpectOwnMenuKeys(Form);
}

// A step the view names from a figure's kind ("New " + "Text") is translated whole, and the
// Edit menu says what Undo takes back.
TEST_F(GermanWindows, PlacingATextIsAGermanDialogAndAGermanUndoStep) {
  test::TScriptedDialogs Dialogs;
  test::TSilentPrompt Prompt;
  TMainForm Form(Dialogs, Prompt);
  Form.show();
  // Set before the load below, which asks the scripted dialogs and not a user for the panel.
  Dialogs.Panel = kPanel24;
  Form.LoadPatchPanelExecute();
  Form.NewText->trigger();
  QStringList Seen;
  // Must be queued before the mouse click further down: that click opens the modal dialog and does
  // not return until it is closed. The dialog's own event loop runs this timer, which reads the
  // texts and presses OK.
  QTimer::singleShot(0, [&Seen] {
    auto* Dialog = qobject_cast<TEditTextF*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves only this lambda, which keeps the lines below from using a null
    // dialog.
    ASSERT_NE(Dialog, nullptr);
    Seen << Dialog->windowTitle() << Dialog->Label1->text() << Dialog->Label2->text()
         << Dialog->Label3->text() << Dialog->BitBtn1->text() << Dialog->BitBtn2->text();
    Dialog->Text->setText("Uplink");
    Dialog->BitBtn1->click();
  });
  TScreenViewer& View = *Form.ScreenViewer1;
  // The place is given in the model's coordinates and turned into the view's by the view's own
  // mapping, so the click lands there whatever the zoom.
  QTest::mouseClick(
      &View, Qt::LeftButton, {},
      QPoint(View.Mapping().ScreenMapX(true, 89.3), View.Mapping().ScreenMapY(true, 11)));
  EXPECT_EQ(Seen.join('|'), "Text bearbeiten|Text|Höhe|Farbe|OK|Abbrechen");
  ASSERT_EQ(Form.PatchModel1.TextFigures.size(), 1u);
  EXPECT_EQ(Form.Undo->text(), "&Rückgängig: Neuer Text");
}

TEST_F(GermanWindows, TheSaveQuestionAndItsButtonsAreGerman) {
  TShellDialogs Shell;
  QStringList Seen;
  // Queued first, since AskSaveChanges blocks until the box is answered.
  QTimer::singleShot(0, [&Seen] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Box, nullptr);
    Seen << Box->windowTitle() << Box->text();
    QStringList Buttons;
    // Styles may add a mnemonic's "&" and put the buttons in an order of their own; removing the
    // one and sorting the texts gives a fixed result: Abbrechen, Ja, Nein.
    for (QAbstractButton* B : Box->buttons()) Buttons << B->text().remove('&');
    Buttons.sort();
    Seen << Buttons;
    // Escape answers as the Cancel button does, which also lets AskSaveChanges return.
    QTest::keyClick(Box, Qt::Key_Escape);
  });
  EXPECT_EQ(Shell.AskSaveChanges(nullptr), TSaveAnswer::Cancel);
  EXPECT_EQ(Seen.join('|'),
            "Bestätigen|Änderungen am aktuellen Patchpanel speichern?|Abbrechen|Ja|Nein");
}

// The windows' captions: the same table in English, the language of the source, which no
// translation may change, and in German.
struct TCaption {
  const char* Window;
  // A function and not a stored text: the window is built when it is called, so one table gives
  // English or German according to the translators installed at that moment.
  std::function<QString()> Shown;
  const char* English;
  const char* German;
};

// Each function builds a temporary window, takes one text from it as a QString of its own and lets
// the window go.
std::vector<TCaption> WindowCaptions() {
  return {
      {"New", [] { return TNewF().windowTitle(); }, "New Patchpanel", "Neues Patchpanel"},
      {"About", [] { return TAboutF().windowTitle(); }, "About Quillmark", "Über Quillmark"},
      {"Help", [] { return THowToForm(nullptr).windowTitle(); }, "How To ...", "Kurzanleitung …"},
      {"Edit Text", [] { return TEditTextF().windowTitle(); }, "Edit Text", "Text bearbeiten"},
      {"Recovery", [] { return TRecoverForm({}).windowTitle(); }, "Recover Unsaved Work",
       "Ungesicherte Arbeit wiederherstellen"},
      {"Help's first question", [] { return THowToForm(nullptr).Questions->itemText(0); },
       "Welcome to the interactive help of Quillmark.",
       "Willkommen bei der interaktiven Hilfe von Quillmark."},
  };
}

TEST(WindowCaptions, StayAsTheyAreInTheDefaultLanguage) {
  // Guards the test's precondition: with a translator still installed, the captions below would
  // not be those of the source.
  ASSERT_TRUE(qApp->findChildren<QTranslator*>().isEmpty());
  for (const TCaption& C : WindowCaptions()) EXPECT_EQ(C.Shown(), C.English) << C.Window;
}

// A label sheet's fault is a whole German sentence in the German program, as the column dialog
// and Import Labels show it; the tool, which installs no translation, says it in English.
TEST_F(GermanWindows, ASheetsFaultIsAGermanSentence) {
  try {
    ReadLabelSheet("row,port,text\n1,x,a\n1,2,b\n");
    // Reached only if the sheet was read without a fault; the test then fails instead of passing
    // with nothing checked.
    FAIL() << "read";
  } catch (const ELabelSheetError& E) {
    EXPECT_EQ(std::string(E.what()), "Zeile 2, Spalte 'port': 'x' ist keine ganze Zahl");
  }
  test::TNewDocument D(QM_SOURCE_DIR "/data/panels/10in-1U-12port.ppd");
  try {
    // Port 13 is a sound whole number, so the sheet itself can be read; the fault comes up only
    // when it is applied to a panel whose ports end at 12.
    ApplyLabelSheet(D.Model, ReadLabelSheet("row,port,text\n1,13,a\n"));
    FAIL() << "placed";
  } catch (const ELabelSheetError& E) {
    EXPECT_EQ(std::string(E.what()),
              "Zeile 2, Spalte 'port': es gibt keinen Port 13 auf diesem Panel; seine Ports sind "
              "1 bis 12");
  }
}

// The same table as in the English test, called while the fixture's translators are installed.
TEST_F(GermanWindows, CaptionsAreGerman) {
  for (const TCaption& C : WindowCaptions()) EXPECT_EQ(C.Shown(), C.German) << C.Window;
}

}  // namespace
}  // namespace qm
