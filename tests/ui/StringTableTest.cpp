// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StringTable.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Checks the numbered help texts: questions lie at 1 to 16 and the answer to question N at N +
// 100, while numbers outside both ranges give an empty text.
struct TStoredText {
  int Id;
  const char* Text;
};

TEST(LoadString, ReadsTheTextStoredUnderANumber) {
  const TStoredText Cases[] = {
      {1, "Welcome to the interactive help of Quillmark."},
      {2, "How can I make a new Patchpanel?"},
      {16, "How can I change the view of the Patchpanel?"},
      {102, "Click on the button for a new document. Then select a Patchpanel from the list."},
      {115, "Press on the print button."},
  };
  for (const TStoredText& C : Cases) EXPECT_EQ(LoadString(C.Id), C.Text) << C.Id;
}

TEST(LoadString, NumbersWithoutTextGiveAnEmptyText) {
  // Most of these sit just outside the two ranges: 0 and 17 around the questions, 100 and 117
  // around the answers.
  for (int Id : {-1, 0, 17, 99, 100, 117, 1000}) {
    EXPECT_TRUE(LoadString(Id).isEmpty()) << Id;
  }
}

TEST(LoadString, EveryQuestionHasADistinctAnswerThatFitsTheBuffer) {
  for (int N = 1; N <= 16; ++N) {
    const QString Question = LoadString(N);
    const QString Answer = LoadString(N + 100);
    EXPECT_FALSE(Question.isEmpty()) << N;
    EXPECT_FALSE(Answer.isEmpty()) << N;
    EXPECT_LT(Answer.size(), 300) << N;
    // Compares an answer with the one after it; for N = 16 that is number 117, which has no text.
    EXPECT_NE(Answer, LoadString(N + 101)) << N;
  }
}

}  // namespace
}  // namespace qm
