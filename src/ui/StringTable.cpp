// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StringTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

namespace qm {

namespace {

// Maps fixed numbers to English texts and hands them out translated. The table is built at compile
// time, before a translator can be installed, so it holds the source texts only, marked for the
// translation tools. LoadString searches it, translates what it finds at the moment of the call
// and cuts the result to the buffer's length. Nothing is cached: a text follows the translators
// installed when it is asked for, and a caller that keeps the returned string keeps it in that
// language.
struct TStringEntry {
  // Has to be unique in the table: the search stops at the first match, so a second entry with the
  // same number would never be returned.
  int Id;
  // Points to a string literal, which lives as long as the program, so nobody frees it. It is also
  // the key its translation is found by: after a change of even one character the old translation
  // no longer matches, and the English text shows until the translation files are updated.
  const char* Text;
};

// Texts are read into a buffer of 300 characters, one of them the terminator.
constexpr int MaxStringLength = 299;

// An answer's number is its question's plus 100, so question 3 is answered by 103, and a new
// question needs both entries. The context given to each QT_TRANSLATE_NOOP must be the one
// LoadString passes to translate, or the translation is not found. The compiler joins the pieces
// of a long text without adding anything, so each piece that ends between two words carries its
// own trailing space.
constexpr TStringEntry StringTable[] = {
    {1, QT_TRANSLATE_NOOP("qm::StringTable", "Welcome to the interactive help of Quillmark.")},
    {2, QT_TRANSLATE_NOOP("qm::StringTable", "How can I make a new Patchpanel?")},
    {3, QT_TRANSLATE_NOOP("qm::StringTable", "What can I do if the Patchpanel list is empty?")},
    {4, QT_TRANSLATE_NOOP("qm::StringTable", "How can I add a text on a label?")},
    {5, QT_TRANSLATE_NOOP("qm::StringTable", "How can I edit an existing text?")},
    {6, QT_TRANSLATE_NOOP("qm::StringTable", "How can I add a bar?")},
    {7, QT_TRANSLATE_NOOP("qm::StringTable", "How can I edit an existing bar?")},
    {8, QT_TRANSLATE_NOOP("qm::StringTable", "How can I change the background color?")},
    {9, QT_TRANSLATE_NOOP("qm::StringTable", "How can I edit a background field?")},
    {10, QT_TRANSLATE_NOOP("qm::StringTable", "How can I delete an object?")},
    {11, QT_TRANSLATE_NOOP("qm::StringTable", "Can I recall a deleted object?")},
    {12, QT_TRANSLATE_NOOP("qm::StringTable", "Can I duplicate an object?")},
    {13, QT_TRANSLATE_NOOP("qm::StringTable", "How can I save a drawing?")},
    {14, QT_TRANSLATE_NOOP("qm::StringTable", "How can I load a stored drawing?")},
    {15, QT_TRANSLATE_NOOP("qm::StringTable", "How can I print the Patchpanel label?")},
    {16, QT_TRANSLATE_NOOP("qm::StringTable", "How can I change the view of the Patchpanel?")},
    {101,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "This small program shows you how the Quillmark works. There are two possibilities of "
         "finding information. First you can step through all questions by using the two arrows. "
         "(Recommended as an introduction to the program.) The second possibility is to choose "
         "directly a question.")},
    {102, QT_TRANSLATE_NOOP(
              "qm::StringTable",
              "Click on the button for a new document. Then select a Patchpanel from the list.")},
    {103,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "The Patchpanel Definition Files (*.ppd) are not in the current directory. You can select "
         "another directory by pressing the directory button. Select a directory and press OK.")},
    {104,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "First select the text tool. Then click on the position where you want the center of the "
         "text. In the following dialogue you have to enter the text. It is possible to use two "
         "lines for the Text. You can also change the height and the color of the Text.")},
    {105,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "Choose the selection tool and double-click on the text you want to edit. A selected text "
         "can simply be moved around. It is always centered to the grid.")},
    {106,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "Select the bar tool and click on the position where you want the bar. Then you can enter "
         "the length and the line width of the bar. It is also possible to choose a color.")},
    {107,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "Choose the selection tool. Now you can either double-click on the bar or resize it by "
         "moving the left or right rectangle of the selected bar. A selected bar can simply be "
         "moved "
         "around and is always centered to the grid.")},
    {108,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "You can add a background field by choosing the background tool. Click on the position "
         "where you want the background field. Then you can enter the length and the color of the "
         "field.")},
    {109,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "Choose the selection tool. Now you can either double-click on the field or resize it by "
         "moving the left or right rectangle of the selected field. A selected field can simply be "
         "moved around and is always centered to the grid.")},
    {110,
     QT_TRANSLATE_NOOP("qm::StringTable", "Select the object and press on the delete button.")},
    {111, QT_TRANSLATE_NOOP(
              "qm::StringTable",
              "Yes, you can undelete the last deleted object by pressing on the restore button.")},
    {112,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "Yes, you can duplicate a selected object by pressing on the duplicate button. Now you "
         "have to choose the position of the duplicated object.")},
    {113,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "Press on the save button and choose a filename. The extension of a Patchpanel File is "
         "PPF.")},
    {114, QT_TRANSLATE_NOOP("qm::StringTable",
                            "Press on the load button and select the file you want to load.")},
    {115, QT_TRANSLATE_NOOP("qm::StringTable", "Press on the print button.")},
    {116,
     QT_TRANSLATE_NOOP(
         "qm::StringTable",
         "You can change the zoom by selecting a zoom-factor from the list in the zoom-box. It is "
         "also possible to enter a value.")},
};

}  // namespace

QString LoadString(int Id) {
  // A linear search, which does not depend on the entries being in order.
  const auto Entry = std::find_if(std::begin(StringTable), std::end(StringTable),
                                  [Id](const TStringEntry& E) { return E.Id == Id; });
  // Tested before Entry is read, since end lies past the last entry. LoadString(50), for one,
  // falls between the questions and the answers and comes back empty.
  if (Entry == std::end(StringTable)) return {};
  // In the user's language; the buffer holds as much of a translation as of the original.
  return QCoreApplication::translate("qm::StringTable", Entry->Text).left(MaxStringLength);
}

}  // namespace qm
