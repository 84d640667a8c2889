// The variant starts of a play kernel: the first and the last shuffle start with their notes, a
// cancelled shuffle question keeping the game, each variant started with result and colour reset,
// a variant start kept from replacing a game the user keeps, and a Chess960 start: the first and
// the last arrangement the window chooses, and the game kept without the window's question or
// when the user keeps it.
#include "app/play/variants/playvariantstarts.h"

#include "app/chess/chess960position.h"
#include "app/chess/chess960startaliases.h"
#include "app/chess/moveannoblock.h"
#include "app/core/feedback/questions.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;
using GameDocument::PlayVariantStarts;

// Puts a PlayVariantStarts on the kernel of the base fixture and gives the tests two ways to look
// at the outcome: the text of the game and the squares of the board.
class PlayVariantStartsTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        starts = std::make_unique<PlayVariantStarts>(*kernel);
    }
    void TearDown() override {
        // The starts hold a reference to the kernel, so they go before the base class takes it
        // down.
        starts.reset();
        // The answerer is set through a free function and not on the fixture. Clearing it keeps a
        // lambda that refers to one test's locals from being called in a later test.
        SetNumberAnswerer(nullptr);
        PlayKernelTest::TearDown();
    }
    // A game without an annotation block gives an empty string, so a missing text fails the
    // comparison instead of crashing the test.
    std::string GameText() {
        const MoveAnnoBlock* block = kernel->GetGame().body.gameAnnotations;
        return block == nullptr ? std::string()
                                : block->GetText(PlayGameKernel::kGameTextLanguage).GetStr();
    }
    // Whether the board is the shuffle start of the number (from 1).
    bool ShowsShuffleStart(int number) {
        // CreatePosition hands over a raw pointer that the caller owns, hence the unique_ptr
        // around the cast.
        std::unique_ptr<ChessPosition> expected(
            static_cast<ChessPosition*>(CreatePosition(Variant::kClassical)));
        SetupShuffleStart(*expected, number - 1);
        const Board& board = kernel->GetCursor().position->GetBoard();
        // Compares the squares alone; the side to move and the castling rights are not part of the
        // check.
        return std::equal(std::begin(board.squares), std::end(board.squares),
                          std::begin(expected->GetBoard().squares));
    }
    std::unique_ptr<PlayVariantStarts> starts;
};

TEST_F(PlayVariantStartsTest, TheFirstAndTheLastShuffleStartsAreSetUpAndNamed) {
    // Both ends of the range are tried because the number is shifted by one on its way to the
    // setup: 1 must give arrangement 0 and 2880 arrangement 2879.
    for (const int number : {1, PlayVariantStarts::kShuffleStarts}) {
        SetNumberAnswerer([number](const SString&, int& value, int low, int high) {
            EXPECT_EQ(low, 1);
            EXPECT_EQ(high, PlayVariantStarts::kShuffleStarts);
            value = number;
            return true;
        });
        // The proposal 7 is neither of the tested numbers, so the board can match only if the
        // user's answer is used.
        ASSERT_TRUE(starts->StartShuffle(7)) << number;
        EXPECT_TRUE(ShowsShuffleStart(number)) << number;
        EXPECT_EQ(GameText(), "Shuffle-" + Message(PlayVariantStarts::kShuffleNumberMessage) + " " +
                                  std::to_string(number));
        // The text is appended to the game and compared as an exact string, so the next round
        // begins from a new game.
        kernel->NewGame();
    }
}

TEST_F(PlayVariantStartsTest, TheQuestionProposesTheNumberAndACancelKeepsTheGame) {
    // One move on the board makes the last check meaningful: a replaced game would have a line
    // length of 0.
    ASSERT_TRUE(UserPlays("e2e4"));
    int proposed = 0;
    SetNumberAnswerer([&](const SString&, int& value, int, int) {
        proposed = value;
        return false;
    });
    EXPECT_FALSE(starts->StartShuffle(2880));
    EXPECT_EQ(proposed, 2880);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 1);
}

// One parameter of the variant tests; the name serves just for the test's title.
struct VariantCase {
    const char* name;
    int variant;
};

class VariantStartTest : public PlayVariantStartsTest,
                         public ::testing::WithParamInterface<VariantCase> {};

// Result, program colour and line all get values other than the expected ones first, so a start
// that resets nothing cannot pass.
TEST_P(VariantStartTest, TheNewGameOfTheVariantStartsWithoutResultOrColour) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    kernel->SetProgramColour(PlayGameKernel::kBlack);
    kernel->SetGameResult(PlayGameKernel::kDraw);
    // The moves were entered by the user; clearing the mark keeps the question about the current
    // game, which the cancel test below answers, from holding up the start.
    kernel->SetModified(false);
    ASSERT_TRUE(starts->StartVariant(GetParam().variant));
    EXPECT_EQ(kernel->GetVariant(), GetParam().variant);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
    EXPECT_EQ(kernel->GetResult(), PlayGameKernel::kNoResult);
    EXPECT_EQ(kernel->GetProgramColour(), PlayGameKernel::kColourUnknown);
}

INSTANTIATE_TEST_SUITE_P(Variants, VariantStartTest,
                         ::testing::Values(VariantCase{"Giveaway", Variant::kGiveaway},
                                           VariantCase{"OukChatrang", Variant::kOukChatrang},
                                           VariantCase{"TwinChess", Variant::kTwinChess}),
                         [](const ::testing::TestParamInfo<VariantCase>& info) {
                             // GoogleTest puts this into the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return info.param.name;
                         });

// This fixture sets no kernel services itself. Without them StartChess960 works with -1 and gives
// up before it asks for a new game.
TEST_F(PlayVariantStartsTest, AChess960StartWithoutTheWindowsQuestionKeepsTheGame) {
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_FALSE(starts->StartChess960());
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 1);
}

// Covers the early return of StartVariant: the variant is already right after the new game, and
// the two moves must still be gone.
TEST_F(PlayVariantStartsTest, TheVariantInPlayStartsANewGameOfIt) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    kernel->SetModified(false);
    EXPECT_TRUE(starts->StartVariant(Variant::kClassical));
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
}

TEST_F(PlayVariantStartsTest, AVariantStartKeepsTheGameTheUserKeeps) {
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    // The modified mark stays as the moves left it, so the new game asks first, and the scripted
    // cancel makes it answer false.
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(starts->StartVariant(Variant::kGiveaway));
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
}

// Adds scripted services to the kernel, so that a test can decide which Chess960 number the
// window's question answers.
class PlayChess960StartTest : public PlayVariantStartsTest {
protected:
    void SetUp() override {
        PlayVariantStartsTest::SetUp();
        auto owned = std::make_unique<kerneltest::ScriptedKernelServices>();
        // The kernel takes over the services; this plain pointer stays for scripting them and is
        // good only as long as the kernel keeps them.
        services = owned.get();
        kernel->SetServices(std::move(owned));
    }
    // Whether the board is the Chess960 arrangement of the number.
    bool ShowsChess960Start(int number) {
        Chess960Position expected;
        SetupChess960Start(expected, number);
        const Board& board = kernel->GetCursor().position->GetBoard();
        return std::equal(std::begin(board.squares), std::end(board.squares),
                          std::begin(expected.GetBoard().squares));
    }
    kerneltest::ScriptedKernelServices* services = nullptr;
};

TEST_F(PlayChess960StartTest, TheFirstAndTheLastChosenArrangementsStartTheGame) {
    // The 960 arrangements count from 0, unlike the shuffle starts. The 0 also proves that the
    // first arrangement is not mistaken for a cancel.
    for (const int number : {0, 959}) {
        services->askChess960Start = [number](int) { return number; };
        ASSERT_TRUE(starts->StartChess960()) << number;
        EXPECT_EQ(kernel->GetVariant(), Variant::kChess960) << number;
        EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0) << number;
        EXPECT_TRUE(ShowsChess960Start(number)) << number;
    }
}

// The number is chosen but the new game is refused, which is the second of the two places where
// StartChess960 can stop.
TEST_F(PlayChess960StartTest, AChosenArrangementKeepsTheGameTheUserKeeps) {
    services->askChess960Start = [](int) { return 959; };
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(starts->StartChess960());
    EXPECT_EQ(kernel->GetVariant(), Variant::kClassical);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2);
}

} // namespace
} // namespace playtest
