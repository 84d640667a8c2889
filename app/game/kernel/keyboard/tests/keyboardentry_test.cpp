/*
 * Types coordinate moves into a whole kernel, key by key, and checks what comes out: the ply
 * reached, the text still held and the main window title. Each test builds its own Typing fixture,
 * whose kernel starts on a new game. Text that is no move yet must stay visible as the title,
 * while a played move or a cancelled promotion must leave no text behind.
 */
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedentryquestions.h"

#include <gtest/gtest.h>

#include <string>

using Kernel = GameDocument::MiniGameKernel;

namespace {

constexpr std::int32_t kCtrl = 0x2000;
constexpr std::int32_t kShift = 0x1000;

// The key code of a character of a coordinate move.
std::int32_t KeyOf(char c) {
    // Digits sort below letters in the character set, so one comparison tells them apart: "e"
    // gives 516 and "2" gives 258.
    return c >= 'a' ? 512 + (c - 'a') : 257 + (c - '1');
}

// A kernel with the objects it reports to. The link is declared before the kernel, which holds its
// address, so it is destroyed after it; the kernel owns the game it is given.
struct Typing {
    void Type(const std::string& text) {
        for (char c : text)
            EXPECT_TRUE(kernel.OnKeyInput(KeyOf(c))) << c;
    }
    std::string Title() const { return feedback.GetMainWindowTitle().GetStr(); }

    FeedBackManager feedback;
    RecordingLink link;
    Kernel kernel{new RZGame, true, &link};
};

TEST(KeyboardEntryTest, LettersOrDigitsPlayTheMove) {
    for (const char* text : {"e2e4", "5254"}) {
        Typing t;
        t.Type(text);
        EXPECT_EQ(t.kernel.GetCurrentPly(), 1) << text;
        EXPECT_EQ(t.kernel.GetLastMove().to, MoveOf("e2e4").to) << text;
        // Playing the move empties the text through the kernel's BeforeRefresh, which also resets
        // the title.
        EXPECT_EQ(t.kernel.GetKeyboardEntry().GetText().Len(), 0u) << text;
        EXPECT_EQ(t.Title(), "") << text;
    }
}

TEST(KeyboardEntryTest, UnfinishedOrIllegalTextIsShownAsTitle) {
    Typing t;
    t.Type("e2e");
    EXPECT_EQ(t.Title(), "e2e");
    EXPECT_EQ(t.kernel.GetCurrentPly(), 0);
    t.Type("5"); // e2e5 is no legal move
    EXPECT_EQ(t.Title(), "e2e5");
    EXPECT_TRUE(t.kernel.OnKeyInput(1283)); // Backspace
    EXPECT_EQ(t.Title(), "e2e");
    // The fourth character is taken although "ee" names no square, since keys are accepted without
    // regard to their place in the text.
    EXPECT_TRUE(t.kernel.OnKeyInput(KeyOf('e') | kShift)); // with Shift still a letter
    EXPECT_EQ(t.Title(), "e2ee");
    EXPECT_TRUE(t.kernel.OnKeyInput(1286)); // Delete empties
    EXPECT_EQ(t.kernel.GetKeyboardEntry().GetText().Len(), 0u);
    EXPECT_FALSE(t.kernel.OnKeyInput(KeyOf('2') | kCtrl));
    EXPECT_FALSE(t.kernel.OnKeyInput(1026)); // an arrow key is navigation, not typing
}

TEST(KeyboardEntryTest, TypedPromotionAsksForThePiece) {
    Typing t;
    // White's h-pawn captures its way to h7 and Black's knight returns to g8, so h7g8 is a capture
    // that promotes.
    for (const char* move : {"h2h4", "g7g5", "h4g5", "h7h6", "g5h6", "g8f6", "h6h7", "f6g8"})
        t.kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    ASSERT_EQ(t.kernel.GetCurrentPly(), 8);
    t.Type("h7g8"); // unset question: cancelled, text emptied
    EXPECT_EQ(t.kernel.GetCurrentPly(), 8);
    EXPECT_EQ(t.kernel.GetKeyboardEntry().GetText().Len(), 0u);
    int asked = 0;
    // The comma expression counts the question and answers 5. A count of one shows that completing
    // the move twice still asks only once.
    kerneltest::ScriptEntryQuestions(t.kernel).askPromotion = [&] { return ++asked, 5; };
    t.Type("h7g8");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.kernel.GetCurrentPly(), 9);
}

} // namespace
