// The typed move on its own: which keys type, how a text reads as a move in a position, and
// which keys the kernel's key filter takes.
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/kernelkeys.h"
#include "app/game/kernel/keyboard/keyboardmoveentry.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedentryquestions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameDocument::KeyboardMoveEntry;

// One row of keys to press in order. The expected answer concerns the last key alone; the text is
// what remains after all of them.
struct KeyCase {
    const char* name;
    std::vector<std::int32_t> keys;
    bool lastTaken;
    const char* text;
};

class TypingKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TypingKeys, GiveTheText) {
    KeyboardMoveEntry entry;
    bool taken = false;
    for (std::int32_t key : GetParam().keys)
        taken = entry.TakeKey(key);
    EXPECT_EQ(taken, GetParam().lastTaken);
    EXPECT_STREQ(entry.GetText().GetStr(), GetParam().text);
}

constexpr std::int32_t kA = KernelKey::kLetterA;
constexpr std::int32_t kOne = KernelKey::kDigit1;

// The offsets probe both ends of each range: adding 7 reaches "h" or "8", and adding 8 is the
// first code refused, which must leave the earlier text as it was. In the shifted letter the sum
// binds before the bit operator, so the code is 516 with the Shift bit added.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingKeys,
    ::testing::Values(KeyCase{"FirstAndLastLetters", {kA, kA + 7}, true, "ah"},
                      KeyCase{"FirstAndLastDigits", {kOne, kOne + 7}, true, "18"},
                      KeyCase{"ALetterPastH", {kA, kA + 8}, false, "a"},
                      KeyCase{"ADigitPastEight", {kOne, kOne + 8}, false, "1"},
                      KeyCase{"AShiftedLetterTypes", {kA + 4 | KernelKey::kShift}, true, "e"},
                      KeyCase{"AShiftedDigitDoesNot", {kOne | KernelKey::kShift}, false, ""},
                      KeyCase{"ACtrlLetterDoesNot", {kA | KernelKey::kCtrl}, false, ""},
                      KeyCase{
                          "BackspaceTakesTheLast", {kA, kOne, KernelKey::kBackspace}, true, "a"},
                      KeyCase{"BackspaceOnNothing", {KernelKey::kBackspace}, true, ""},
                      KeyCase{"DeleteEmpties", {kA, kOne, KernelKey::kDelete}, true, ""},
                      KeyCase{"AnArrowKeyIsNoTyping", {kA, KernelKey::kLeft}, false, "a"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The text's move in the start position.
struct ReadCase {
    const char* name;
    const char* text;
    // When this is false the two squares below are placeholders and are not compared.
    bool read;
    int from;
    int to;
};

class ReadingTheText : public ::testing::TestWithParam<ReadCase> {};

// The keys go straight into the entry without a kernel, so nothing plays the move or empties the
// text between typing and checking.
TEST_P(ReadingTheText, InTheStartPosition) {
    RZGame game;
    GameCursor cursor(&game);
    KeyboardMoveEntry entry;
    // Rows may hold only letters from "a" and digits from "1", as any other character would turn
    // into an unrelated key code.
    for (const char* c = GetParam().text; *c != 0; ++c)
        entry.TakeKey(*c >= 'a' ? kA + (*c - 'a') : kOne + (*c - '1'));
    Move move;
    // Null questions are enough here, because no move of the start position promotes.
    EXPECT_EQ(entry.ReadMove(*cursor.position, nullptr, move), GetParam().read);
    if (GetParam().read) {
        EXPECT_EQ(move.from, GetParam().from);
        EXPECT_EQ(move.to, GetParam().to);
    }
    // Only a cancelled promotion makes ReadMove empty the text; a move that was read or refused
    // leaves it for the caller.
    EXPECT_STREQ(entry.GetText().GetStr(), GetParam().text) << "reading keeps the text";
}

// The a and h files test both ends of the square arithmetic: "1213" runs from square 1 to 2, and
// "8284" from 57 to 59. "e2e4e" fails on its length although its first four characters are a legal
// move, and "e7e5" fails because White is to move.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingTheText,
    ::testing::Values(
        ReadCase{"Letters", "e2e4", true, MoveOf("e2e4").from, MoveOf("e2e4").to},
        ReadCase{"Digits", "5254", true, MoveOf("e2e4").from, MoveOf("e2e4").to},
        ReadCase{"AKnightMove", "g1f3", true, MoveOf("g1f3").from, MoveOf("g1f3").to},
        ReadCase{"TheAFile", "a2a3", true, MoveOf("a2a3").from, MoveOf("a2a3").to},
        ReadCase{"TheHFile", "h2h4", true, MoveOf("h2h4").from, MoveOf("h2h4").to},
        ReadCase{"TheAFileAsDigits", "1213", true, MoveOf("a2a3").from, MoveOf("a2a3").to},
        ReadCase{"TheHFileAsDigits", "8284", true, MoveOf("h2h4").from, MoveOf("h2h4").to},
        ReadCase{"ThreeCharacters", "e2e", false, 0, 0},
        ReadCase{"FiveCharacters", "e2e4e", false, 0, 0},
        ReadCase{"NoLegalMove", "e2e5", false, 0, 0},
        ReadCase{"TheOpponentsPiece", "e7e5", false, 0, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// One position serves three attempts, two cancelled and one answered. The kernel only supplies the
// position; the entry under test is a separate object, so nothing is played on the board.
TEST(KeyboardMoveEntryTest, APromotionTakesTheAnsweredPieceOrEmptiesTheText) {
    GameKernelWinLink link;
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    // These eight plies bring a white pawn to h7 with a black knight on g8, ready to be captured
    // with promotion.
    for (const char* move : {"h2h4", "g7g5", "h4g5", "h7h6", "g5h6", "g8f6", "h6h7", "f6g8"})
        kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
    ASSERT_EQ(kernel.GetCurrentPly(), 8);
    const Position& position = *kernel.GetCursor().position;
    KeyboardMoveEntry entry;
    const auto type = [&entry] {
        // Offsets 7 and 6 from the first letter give "h" and "g"; offsets 6 and 7 from the first
        // digit give "7" and "8".
        for (std::int32_t key : {kA + 7, kOne + 6, kA + 6, kOne + 7}) // h7g8
            entry.TakeKey(key);
    };
    kerneltest::ScriptedEntryQuestions questions;
    Move move;
    type();
    EXPECT_FALSE(entry.ReadMove(position, nullptr, move)) << "no questions: cancelled";
    EXPECT_EQ(entry.GetText().Len(), 0u);
    // The text must be typed again, since the cancelled attempt before has emptied it.
    type();
    questions.askPromotion = [] { return 0; };
    EXPECT_FALSE(entry.ReadMove(position, &questions, move)) << "the question cancelled";
    EXPECT_EQ(entry.GetText().Len(), 0u);
    type();
    questions.askPromotion = [] { return 5; };
    ASSERT_TRUE(entry.ReadMove(position, &questions, move));
    EXPECT_EQ(move.to, MoveOf("h7g8").to);
    // The answered piece must survive the second completion, which accepts only a legal move with
    // that same promotion.
    EXPECT_EQ(move.promotion, 5);
}

TEST(KeyboardMoveEntryTest, ClearAnswersWhetherThereWasText) {
    KeyboardMoveEntry entry;
    EXPECT_FALSE(entry.Clear());
    entry.TakeKey(kA);
    EXPECT_TRUE(entry.Clear());
    EXPECT_EQ(entry.GetText().Len(), 0u);
    // A second Clear finds nothing. The kernel relies on this answer to touch the window title
    // only when there was text.
    EXPECT_FALSE(entry.Clear());
}

// A key press and the filter's expected answer, 1 for taken and 0 for not.
struct FilterCase {
    const char* name;
    std::int32_t code;
    char character;
    long taken;
};

class FilteringKeys : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilteringKeys, TakesTheCursorGroupAndABareEscape) {
    KeyboardMoveEntry entry;
    // The filter takes an untyped pointer, so the press must be a real KeyPress that lives through
    // the call.
    GameDocument::MiniGameKernel::KeyPress press{GetParam().code, GetParam().character};
    EXPECT_EQ(entry.FilterKey(&press), GetParam().taken);
}

// The cursor group spans 0x400 to 0x4FF, so the rows test both ends and the codes just outside,
// 0x3FF and 0x500. The latter shares its group with Escape, 0x501, yet is refused because Escape
// is compared as a whole key. Escape also fails with a modifier or with a character such as 27.
INSTANTIATE_TEST_SUITE_P(
    Keys, FilteringKeys,
    ::testing::Values(
        FilterCase{"FirstOfTheCursorGroup", KernelKey::kCursorGroup, 0, 1},
        FilterCase{"LastOfTheCursorGroup", KernelKey::kCursorGroup + 0xFF, 0, 1},
        FilterCase{"JustBelowTheGroup", KernelKey::kCursorGroup - 1, 0, 0},
        FilterCase{"JustAboveTheGroup", KernelKey::kCursorGroup + 0x100, 0, 0},
        FilterCase{"AnArrowWithModifiers",
                   KernelKey::kLeft | KernelKey::kShift | KernelKey::kCtrl | KernelKey::kAlt, 0, 1},
        FilterCase{"Escape", KernelKey::kEscape, 0, 1},
        FilterCase{"EscapeWithACharacter", KernelKey::kEscape, 27, 0},
        FilterCase{"EscapeWithShift", KernelKey::kEscape | KernelKey::kShift, 0, 0},
        FilterCase{"ALetter", KernelKey::kLetterA, 'a', 0}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

} // namespace
