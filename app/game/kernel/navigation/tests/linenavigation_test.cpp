// Navigation of a kernel without a view: jumps between sibling variations, leaving a variation
// without a question, finding a position in the game, the navigation keys, the chosen line and
// the guard against a step inside a step.
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/trainingitem.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/kernelkeys.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/kernel/tests/scriptedentryquestions.h"
#include "app/game/kernel/training/trainingquestions.h"
#include "app/game/kernel/traininginput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using Kernel = GameDocument::MiniGameKernel;

// 1.e4 e5 2.Nf3 with the variations 1.d4 d5 (index 0) and 1.c4 (index 1) at the first move.
class NavigationTest : public ::testing::Test {
protected:
    // Each variation is entered from the start, so both branch off at ply 0 beside 1.e4 and get
    // their indexes in the order they are played. The last GotoStart lets every test begin at ply
    // 0 of the main line.
    void SetUp() override {
        for (const char* move : {"e2e4", "e7e5", "g1f3"})
            kernel.PlayMove(MoveOf(move), GameCursor::kModeAsk);
        kernel.GotoStart();
        kernel.PlayMove(MoveOf("d2d4"), Kernel::kModeNewLine);
        kernel.PlayMove(MoveOf("d7d5"), GameCursor::kModeAsk);
        kernel.GotoStart();
        kernel.PlayMove(MoveOf("c2c4"), Kernel::kModeNewLine);
        kernel.GotoStart();
    }
    // The line the cursor stands in: -1 the main line, else the variation's index.
    int Line() {
        GameCursor& cursor = kernel.GetCursor();
        return cursor.GetDepth() == 0 ? -1 : cursor.path.Top().index;
    }

    // Declared before the kernel, which gets its address: members are destroyed in reverse order,
    // so the link outlives the kernel.
    GameKernelWinLink link;
    Kernel kernel{new RZGame, true, &link};
};

TEST_F(NavigationTest, JumpsGoToTheNeighbouringVariationOrTheEndsOfTheMainLine) {
    ASSERT_EQ(kernel.GetCursor().GetVariationCount(0), 2);
    // Entering a variation leaves the cursor at the branch; the Forward after it plays 1.d4 and
    // brings it to ply 1.
    kernel.GetCursor().EnterVariation(0);
    kernel.GetCursor().Forward();
    kernel.JumpToPrevLine();
    EXPECT_EQ(Line(), 1) << "from the first variation to the second";
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    // From index 1 the neighbour would be 2, outside the count of 2, so the variation is left and
    // no other is entered.
    kernel.JumpToPrevLine();
    EXPECT_EQ(Line(), -1) << "no third variation: back at the branch";
    EXPECT_EQ(kernel.GetCurrentPly(), 0);

    kernel.GetCursor().EnterVariation(1);
    kernel.GetCursor().Forward();
    kernel.JumpToNextLine();
    EXPECT_EQ(Line(), 0);
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("d2d4").from);
    kernel.JumpToNextLine();
    EXPECT_EQ(Line(), -1) << "the first variation has none before it";

    // The cursor now stands in the main line at ply 0, where the same call means going to the end,
    // ply 3 after 2.Nf3.
    kernel.JumpToNextLine();
    EXPECT_EQ(kernel.GetCurrentPly(), 3) << "in the main line: to its end";
    kernel.JumpToPrevLine();
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "and to its start";
}

// From 1.d4 d5 at ply 2, ending the variation returns to the branch at ply 0 and then plays 1.e4,
// hence ply 1. No entry questions are scripted here, so the main line is followed at the branch.
TEST_F(NavigationTest, EndingAVariationStepsOnInTheMainLine) {
    kernel.GetCursor().EnterVariation(0);
    kernel.GetCursor().Forward();
    kernel.GetCursor().Forward();
    kernel.EndVariation();
    EXPECT_EQ(Line(), -1);
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("e2e4").from);
    kernel.EndVariation();
    EXPECT_EQ(kernel.GetCurrentPly(), 1) << "nothing in the main line";
}

TEST_F(NavigationTest, GotoPositionFindsAPositionInAVariationOrStaysWhereItWas) {
    // A second cursor on the same game walks to 1.d4 d5, so the kernel's own cursor is not moved
    // while the wanted position is made.
    GameCursor probe(&kernel.GetGame());
    probe.EnterVariation(0);
    probe.Forward();
    probe.Forward();
    std::unique_ptr<Position> wanted(probe.position->Clone());
    // The search starts from the end of the main line, so the wanted position lies in another line
    // than the cursor.
    kernel.GotoEnd();
    EXPECT_TRUE(kernel.GotoPosition(*wanted, true));
    EXPECT_EQ(Line(), 0);
    EXPECT_EQ(kernel.GetCurrentPly(), 2);

    // No line of the game plays h2h4, so this position cannot be found, and the cursor must still
    // be at ply 2 of variation 0 afterwards.
    std::unique_ptr<Position> absent(CreatePosition(0));
    absent->DoMove(MoveOf("h2h4"));
    EXPECT_FALSE(kernel.GotoPosition(*absent, false));
    EXPECT_EQ(Line(), 0) << "the cursor stays";
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
}

// Keys from 1.e4 e5 of the main line (ply 2 of 3): the ply and the line they lead to.
struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold no
    // spaces or punctuation.
    const char* name;
    std::int32_t key;
    bool used;
    int ply;
    int line;
};

class NavigationKeyTest : public NavigationTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(NavigationKeyTest, KeyLeadsToItsPlace) {
    const KeyCase& c = GetParam();
    // Ply 2 leaves room both ways: two moves to take back and one to play. An unused key must
    // leave the cursor at ply 2 of the main line.
    kernel.GotoMove(2);
    EXPECT_EQ(kernel.OnKeyNavigate(c.key), c.used);
    EXPECT_EQ(kernel.GetCurrentPly(), c.ply);
    EXPECT_EQ(Line(), c.line);
}

using namespace KernelKey;

// With one move left, the right-hand keys in the table all end at ply 3. To the left, Ctrl+Alt and
// Shift+Ctrl reach ply 0, the latter because a jump in the main line goes to its start. Backspace
// and Alt+Up need a variation and are therefore unused here.
INSTANTIATE_TEST_SUITE_P(
    Table, NavigationKeyTest,
    testing::Values(
        KeyCase{"Left", kLeft, true, 1, -1}, KeyCase{"ShiftLeft", kLeft | kShift, true, 1, -1},
        KeyCase{"CtrlLeft", kLeft | kCtrl, true, 1, -1},
        KeyCase{"CtrlAltLeft", kLeft | kCtrl | kAlt, true, 0, -1},
        KeyCase{"ShiftCtrlLeft", kLeft | kShift | kCtrl, true, 0, -1},
        KeyCase{"Right", kRight, true, 3, -1}, KeyCase{"CtrlRight", kRight | kCtrl, true, 3, -1},
        KeyCase{"CtrlAltRight", kRight | kCtrl | kAlt, true, 3, -1},
        KeyCase{"ShiftCtrlRight", kRight | kShift | kCtrl, true, 3, -1},
        KeyCase{"BackspaceInTheMainLine", kBackspace, false, 2, -1},
        KeyCase{"AltUpInTheMainLine", kUp | kAlt, false, 2, -1},
        KeyCase{"AltLeft", kLeft | kAlt, false, 2, -1}, KeyCase{"Up", kUp, false, 2, -1}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The keys have rows in the table, but their checks refuse at the ends, so the kernel reports them
// unused and the cursor stays. This holds for the jump to the start as well as for single steps.
TEST_F(NavigationTest, KeysStopAtTheEndsOfTheLine) {
    EXPECT_FALSE(kernel.OnKeyNavigate(kLeft)) << "nothing to take back at the start";
    EXPECT_FALSE(kernel.OnKeyNavigate(kLeft | kCtrl | kAlt));
    kernel.GotoEnd();
    EXPECT_FALSE(kernel.OnKeyNavigate(kRight)) << "nothing to play at the end";
    EXPECT_FALSE(kernel.OnKeyNavigate(kRight | kCtrl));
    EXPECT_EQ(kernel.GetCurrentPly(), 3);
}

TEST_F(NavigationTest, BackspaceAndAltUpInAVariation) {
    kernel.GetCursor().EnterVariation(0);
    kernel.GetCursor().Forward();
    EXPECT_TRUE(kernel.OnKeyNavigate(kBackspace));
    EXPECT_EQ(Line(), -1) << "left the variation and stepped on in the main line";
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("e2e4").from);

    // Backspace has left the variation, so it is entered again before Alt+Up can promote it.
    kernel.GotoStart();
    kernel.GetCursor().EnterVariation(0);
    kernel.GetCursor().Forward();
    EXPECT_TRUE(kernel.OnKeyNavigate(kUp | kAlt));
    // Going to the start and then to the end walks the main line as it is now. Its last move is
    // d7d5 after the promotion; it would be g1f3 if 1.e4 were still the main line.
    kernel.GotoStart();
    kernel.GotoEnd();
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("d7d5").from) << "1.d4 d5 is the main line";
}

TEST_F(NavigationTest, ForwardFollowsTheChosenLineOrStaysWhenTheChoiceIsCancelled) {
    kerneltest::ScriptedEntryQuestions& questions = kerneltest::ScriptEntryQuestions(kernel);
    int choice = -1;
    // The choice is captured by reference, so each later assignment changes the answer to the next
    // question without a new script.
    questions.askLine = [&](GameCursor&) { return choice; };
    kernel.Forward();
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "cancelled";
    // Index 1 is 1.c4: the step enters that variation and plays its first move at once.
    choice = 1;
    kernel.Forward();
    EXPECT_EQ(Line(), 1);
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("c2c4").from);
    kernel.GotoStart();
    choice = 2; // past the variations: the main line
    kernel.Forward();
    EXPECT_EQ(Line(), -1);
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("e2e4").from);
    kernel.GotoStart();
    kernel.ForwardWithoutQuestion();
    EXPECT_EQ(Line(), -1) << "no question: the main line";
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
}

// Zero is the lowest index that is followed, as just negative values cancel; it must not be taken
// for "no choice".
TEST_F(NavigationTest, ChoosingTheFirstVariationFollowsIt) {
    kerneltest::ScriptEntryQuestions(kernel).askLine = [](GameCursor&) { return 0; };
    kernel.Forward();
    EXPECT_EQ(Line(), 0);
    EXPECT_EQ(kernel.GetLastMove().from, MoveOf("d2d4").from);
}

// Keys that are not navigation keys inside the variation 1.d4: they are not used, the cursor
// stays and 1.e4 stays the main line.
TEST_F(NavigationTest, OnlyAltUpPromotesAVariation) {
    // Near misses of the used keys: arrows with a modifier that has no row, and Up with none or
    // with another one than Alt.
    for (const std::int32_t key : {kLeft | kAlt, kRight | kAlt, kUp, kUp | kCtrl, kUp | kShift}) {
        kernel.GotoStart();
        kernel.GetCursor().EnterVariation(0);
        kernel.GetCursor().Forward();
        EXPECT_FALSE(kernel.OnKeyNavigate(key)) << key;
        EXPECT_EQ(Line(), 0) << key;
        EXPECT_EQ(kernel.GetCurrentPly(), 1) << key;
        // Read from the game itself, since the cursor stands in the variation and its moves would
        // not tell which line is the main one.
        EXPECT_EQ(kernel.GetGame().body.mainLine.nodes[0].from, MoveOf("e2e4").from) << key;
    }
}

// A question dialog that stays open until the test ends it.
class OpenDialog : public CTrainingInput {
public:
    void AnswerMove(const Move&) override {}
    void GetResults(std::int32_t& first, std::int32_t& second) const override {
        first = 0;
        second = 0;
    }
    void SetBoardOrientation(bool) override {}
};

// Both kinds of question: a move to find (1) and a choice (2).
TEST_F(NavigationTest, AStepForwardOpensTheQuestionOfTheNextMoveAndNoStepPassesIt) {
    // Replaces the dialog factory, so the question opens without a window and the training part
    // holds the stub instead.
    kernel.GetTraining().createDialog = [](GameDocument::MiniGameKernel&, RzgDatabase*,
                                           TrainingItem&, bool, int,
                                           int) { return std::make_unique<OpenDialog>(); };
    AddMoveInputItem(kernel.GetCursor(), MoveOf("e2e4"), 0, 10, 10);
    // Outside training mode a step forward plays the move without looking at its item.
    kernel.SetTrainingEnabled(true);
    for (const int kind : {1, 2}) {
        // The second round puts a choice question on 1.e4 in place of the move question; the new
        // item is unanswered, so it opens as the first one did.
        if (kind == 2)
            kernel.GetCursor().GetMove(0).annotations->SetTraining(
                std::make_unique<TrainingItemHolder>(std::make_unique<MultipleChoiceItem>()));
        kernel.GotoStart();
        kernel.Forward();
        ASSERT_TRUE(kernel.GetTraining().IsLocked()) << "the question of 1.e4 is open: " << kind;
        EXPECT_EQ(kernel.GetCurrentPly(), 0) << kind;
        // Stepping without questions skips the look at the item, yet the training lock is tested
        // before that and refuses this step too.
        kernel.ForwardWithoutQuestion();
        EXPECT_EQ(kernel.GetCurrentPly(), 0) << "no step while the question is open: " << kind;
        kernel.GetTraining().End();
        // Ending the question lifts the lock. This step does not ask, so it plays 1.e4 instead of
        // looking at the question again.
        kernel.ForwardWithoutQuestion();
        EXPECT_EQ(kernel.GetCurrentPly(), 1) << "steps are taken again: " << kind;
    }
}

TEST_F(NavigationTest, AStepWhileAStepRunsIsIgnored) {
    kerneltest::ScriptedEntryQuestions& questions = kerneltest::ScriptEntryQuestions(kernel);
    // Starts as true, so the false expected below also proves that the question was asked.
    bool couldStep = true;
    // The callback runs in the middle of the outer step, while its busy flag is cleared, as a
    // dialog that pumps messages would. The three inner steps must return at once, and the answer
    // 2, the number of variations, then follows the main line.
    questions.askLine = [&](GameCursor&) {
        couldStep = kernel.CanForward() || kernel.CanBack();
        kernel.Forward();
        kernel.ForwardWithoutQuestion();
        kernel.Back();
        return 2;
    };
    kernel.Forward();
    EXPECT_FALSE(couldStep);
    EXPECT_EQ(kernel.GetCurrentPly(), 1) << "one step, the inner ones ignored";
    // The outer step has ended and freed the flag, and ply 1 of 3 allows a step in both
    // directions.
    EXPECT_TRUE(kernel.CanForward());
    EXPECT_TRUE(kernel.CanBack());
    kernel.Back();
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "steps are taken again";
}

} // namespace
