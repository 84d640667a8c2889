// The training dialogs bound to a product kernel: with the scripted engine the coach's warning
// speaks the situation of the side that moved and its hints speak of the lost piece; without an
// engine the warning opens without a sentence of the talking opponent, its hints keep the text,
// and its switch reaches the kernel's coach.
#include "app/playwindow/trainingdialogs/trainingdialogbinding.h"

#include "app/chess/rzgame.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/chintdia.h"
#include "app/play/quarn/coaching/quarncoaching.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/playwindow/trainingdialogs/coachwarningdialog.h"
#include "app/playwindow/trainingdialogs/tests/coachdialogtesthelpers.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "common/testing/generouswait.h"
#include "framework/window/zwinit.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class TrainingBindingTest : public QuarnDialogTest {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &link, ticks);
    }
    void TearDown() override {
        CCoachDia::SetAnswerer(nullptr);
        CHintDia::SetAnswerer(nullptr);
        ChessFrameWinMgr::SetGameBoardFinder(nullptr);
        kernel.reset();
        QuarnDialogTest::TearDown();
    }

    NoWindowGameKernelWinLink link;
    ManualClockTickSource ticks;
    std::unique_ptr<PlayQuarnGameKernel> kernel;
};

// The text the coach's dialog shows.
std::string CoachText(plat::HWND dialog) {
    CenteredText* text = CoachTextWindow(dialog);
    return text ? text->GetText().GetStr() : "(no text window)";
}

// The kernel's coach listens to the scripted engine, the play window's engine driver; the
// coach's text window is found through the program's message router.
class TrainingBindingEngineTest : public TrainingBindingTest {
protected:
    void SetUp() override {
        TrainingBindingTest::SetUp();
        ZWInit();
    }
    void TearDown() override {
        kernel->SetDriverEngine(nullptr);
        wrapper.SetEngine(nullptr);
        engines.reset();
        ZWExit();
        TrainingBindingTest::TearDown();
    }
    void LoadScriptedEngine(const std::string& behaviour) {
        const std::string root = dir.Path("engines");
        engines = enginetest::ScratchEngineManager(root);
        const std::string descriptor = enginetest::WriteUciDescriptor(
            root, "Scripted", ARDENIX_FAKE_UCI_ENGINE, "", "Parameter=" + behaviour + "\n");
        std::int32_t status = -1;
        const int index =
            engines->LoadUciEngine(SString(), SString(descriptor.c_str()), status, 1024);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        wrapper.permanentBrain = false;
        kernel->SetDriverEngine(&wrapper);
    }
    // Searches the game's position as the play window's engine driver does.
    bool DriverSearches() {
        wrapper.SetSearchSettings(&level);
        wrapper.PrepareGameSearch(kernel->GetCursor());
        if (!wrapper.PlayBookOrSearch())
            return false;
        return searchtest::PumpUntil([&] { return !wrapper.IsSearching(); },
                                     ardenix_testing::kGenerousWaitMs);
    }

    ScratchDir dir;
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
    ChessEngine64::SearchSettings level;
};

// The warning speaks the situation of the side that has just moved, by the engine's score: a
// loss of 20 is clear (22), of 900 heavy (21). The hints speak of the piece the engine's reply
// takes where the user's move put it (subtle 4, broad 2); with nothing to say they keep the
// warning's text. The program has no phrase files here, so each sentence names its situation.
struct WarningCase {
    const char* name;
    const char* moves;
    const char* lines;
    std::vector<std::string> texts;
};

void PrintTo(const WarningCase& c, std::ostream* out) {
    *out << c.name;
}

class TrainingBindingWarning : public TrainingBindingEngineTest,
                               public ::testing::WithParamInterface<WarningCase> {};

TEST_P(TrainingBindingWarning, SpeaksForTheSideThatMovedAndTheHintsSpeakOfTheLostPiece) {
    const WarningCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoadScriptedEngine(std::string("lines ") + c.lines));
    BindTrainingDialogs(*kernel);
    std::istringstream moves(c.moves);
    for (std::string move; moves >> move;)
        kernel->PlayMove(playtest::MoveOf(move), GameCursor::kModeOverwrite);
    ASSERT_TRUE(DriverSearches());
    CCoachDia record(true);
    std::vector<std::string> texts;
    driver.Arm([&](plat::HWND dialog) {
        texts.push_back(CoachText(dialog));
        for (int hint : {CoachWarningDialog::kSubtleHint, CoachWarningDialog::kBroadHint}) {
            ModalDialogDriver::Click(dialog, hint);
            texts.push_back(CoachText(dialog));
        }
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kGoOn);
    });
    EXPECT_TRUE(record.ShowModal());
    EXPECT_EQ(texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TrainingBindingWarning,
    ::testing::Values(WarningCase{"WhiteWithoutAHint",
                                  "e2e4",
                                  "e7e5:20",
                                  {"\"NOTEXT: 22\"", "\"NOTEXT: 22\"", "\"NOTEXT: 22\""}},
                      WarningCase{"WhiteLosesTheQueen",
                                  "e2e4 e7e5 d1h5 b8c6 h5f7",
                                  "e8f7:900",
                                  {"\"NOTEXT: 21\"", "\"NOTEXT: 4\"", "\"NOTEXT: 2\""}},
                      WarningCase{"BlackLosesTheQueen",
                                  "e2e4 e7e5 g1f3 d8h4",
                                  "f3h4:900",
                                  {"\"NOTEXT: 21\"", "\"NOTEXT: 4\"", "\"NOTEXT: 2\""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingBindingTest, WithoutAnEngineTheWarningAndItsHintsSayNothing) {
    BindTrainingDialogs(*kernel);
    kernel->PlayMove(playtest::MoveOf("e2e4"), GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel->GetCoachEngine(), nullptr);
    kernel->GetCoaching().SetTutor(true);
    const std::string before = kernel->GetTalkingOpponent().GetChatter().GetText();
    CCoachDia record(true);
    int shown = 0;
    driver.Arm([&](plat::HWND dialog) {
        ++shown;
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kSubtleHint);
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kBroadHint);
        ClickCheck(dialog, CoachWarningDialog::kCoachWatching);
        ModalDialogDriver::Click(dialog, CoachWarningDialog::kGoOn);
    });
    EXPECT_TRUE(record.ShowModal());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(kernel->GetTalkingOpponent().GetChatter().GetText(), before);
    EXPECT_FALSE(record.coachOn);
    EXPECT_FALSE(kernel->GetCoaching().IsTutorOn()) << "the switch went to the kernel's coach";
}

} // namespace
