// The window's own commands through the frame's own target, as a user runs them from the
// menus and tool bars: each pane toggle shows and hides its pane and checks its item, watch
// mode switches the engine off and on again, the switched-off engine is checked, the coach's
// watching follows the "Tutor" flag; the adjudication ends a running game with the user's
// choice (or lets the running match judge it), the cross table is there only while a match
// installs one; the book settings edit the program's book settings and the book the engine
// plays from, and stay on with books switched off; the learn weights are reset after a question,
// Goto Tarvex hands the game over and Print Profile reaches the window's printing. On today's
// product frame none of them answers false while its item is shown.
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/chess/setupposition.h"
#include "app/db/tests/testfiles.h"
#include "app/dbservices/siblingexchange.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/engines/booksettings.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/panes/enginedialogs/bookoptionsdialog.h"
#include "app/play/playenginedriver.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/tests/scriptedlevelquestions.h"
#include "app/play/tests/scriptedplaygameview.h"
#include "app/playwindow/quarnframe/playquarngamecommands.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/settings/playingparams.h"
#include "framework/base/link.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/system/uiservice.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ProductPlay;

class WindowCommandsTest : public QuarnFrameTest {
protected:
    // The product frame with its own target and a built play window.
    PlayQuarnGameWin& MakeWindow() {
        quarnFrame = std::make_unique<TestQuarnFrame>();
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        ardenix_testing::PumpAndPaint();
        return window;
    }

public:
    // A command bound to the frame, as the frame's handlers build one for each use.
    template <class Command> std::unique_ptr<Command> Bound() {
        auto command = std::make_unique<Command>();
        EXPECT_TRUE(command->BindTo(quarnFrame.get()));
        return command;
    }
};

// A handler that counts its calls and keeps the last argument.
struct LinkRecorder : public LinkHdl {
    long OnCall(void* argument) {
        ++calls;
        value = argument ? *static_cast<int*>(argument) : -1;
        return 1;
    }
    Link AsLink() { return Link(this, static_cast<Link::Function>(&LinkRecorder::OnCall)); }
    int calls = 0;
    int value = -1;
};

// One pane toggle: the command, run and asked, and the grid slot of its pane.
struct PaneToggle {
    const char* name;
    std::function<bool(WindowCommandsTest&)> execute;
    std::function<bool(WindowCommandsTest&)> checked;
    int slot;
};

template <class Command> PaneToggle Toggle(const char* name, int slot) {
    return PaneToggle{
        name, [](WindowCommandsTest& t) { return t.template Bound<Command>()->Execute(); },
        [](WindowCommandsTest& t) { return t.template Bound<Command>()->IsChecked(); }, slot};
}

TEST_F(WindowCommandsTest, EachPaneToggleShowsAndHidesItsPaneAndChecksItsItem) {
    PlayQuarnGameWin& window = MakeWindow();
    const std::vector<PaneToggle> toggles = {
        Toggle<ToggleEvProfileCmd>("EvaluationProfile", PlayQuarnGameWin::kProfileSlot),
        Toggle<EngineTextoutCmd>("EngineText", PlayQuarnGameWin::kEngineTextSlot),
        Toggle<ToggleChatterCmd>("Chatter", PlayQuarnGameWin::kChatSlot),
    };
    for (const PaneToggle& toggle : toggles) {
        SCOPED_TRACE(toggle.name);
        const bool before = window.IsProductPaneVisible(toggle.slot);
        EXPECT_EQ(toggle.checked(*this), before);
        EXPECT_TRUE(toggle.execute(*this));
        EXPECT_EQ(window.IsProductPaneVisible(toggle.slot), !before);
        EXPECT_EQ(toggle.checked(*this), !before);
        EXPECT_TRUE(toggle.execute(*this));
        EXPECT_EQ(window.IsProductPaneVisible(toggle.slot), before);
        EXPECT_EQ(toggle.checked(*this), before);
    }
}

TEST_F(WindowCommandsTest, TheEnginePaneWithoutAnEngineStartsTheUsersOrSaysThatNoneIsThere) {
    PlayQuarnGameWin& window = MakeWindow();
    ASSERT_EQ(window.GetMainEnginePane(), nullptr) << "no engine is installed here";
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    EXPECT_FALSE(Bound<ToggleEnginePaneCmd>()->Execute());
    ASSERT_EQ(ui.boxes.size(), 1u) << "the user hears why nothing shows";
    EXPECT_NE(ui.boxes.front().text.find("Engine Management"), std::string::npos);
    EXPECT_FALSE(Bound<ToggleEnginePaneCmd>()->IsChecked());
    plat::SetUiService(previous);
}

TEST_F(WindowCommandsTest, WatchModeSwitchesTheEngineOffAndTheSecondPressOnAgain) {
    PlayQuarnGameWin& window = MakeWindow();
    ASSERT_NE(window.GetQuarnKernel(), nullptr);
    ASSERT_FALSE(window.IsEngineOff());
    EXPECT_FALSE(Bound<SetInfiniteAnalysisCmd>()->IsChecked());
    EXPECT_TRUE(Bound<SetInfiniteAnalysisCmd>()->Execute());
    EXPECT_TRUE(window.IsEngineOff()) << "the engine analyses";
    EXPECT_TRUE(Bound<SetInfiniteAnalysisCmd>()->IsChecked());
    EXPECT_FALSE(Bound<SwitchOffEngineCmd>()->IsChecked()) << "analysing is not switched off";
    EXPECT_TRUE(Bound<SetInfiniteAnalysisCmd>()->Execute());
    EXPECT_FALSE(window.IsEngineOff()) << "the engine plays again";
    EXPECT_FALSE(Bound<SetInfiniteAnalysisCmd>()->IsChecked());

    // Switched off for good, the engine neither plays nor analyses: watch mode is not checked,
    // and pressing it lets the engine play again.
    EXPECT_TRUE(Bound<SwitchOffEngineCmd>()->Execute());
    EXPECT_TRUE(window.IsEngineOffIdle());
    EXPECT_TRUE(Bound<SwitchOffEngineCmd>()->IsChecked());
    EXPECT_FALSE(Bound<SetInfiniteAnalysisCmd>()->IsChecked());
    EXPECT_TRUE(Bound<SetInfiniteAnalysisCmd>()->Execute());
    EXPECT_FALSE(window.IsEngineOff());
    EXPECT_FALSE(Bound<SwitchOffEngineCmd>()->IsChecked());
}

TEST_F(WindowCommandsTest, TheCoachsCommandsStandWhileTheEngineMayMove) {
    PlayQuarnGameWin& window = MakeWindow();
    ASSERT_TRUE(window.MayEngineMove());
    EXPECT_TRUE(Bound<CoachSuggestionCmd>()->IsEnabled());
    EXPECT_TRUE(Bound<CoachWatchingCmd>()->IsEnabled());
    EXPECT_TRUE(Bound<CoachExplainAllCmd>()->IsEnabled());
    // After the mate the coach suggests nothing and says why.
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"})
        window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    ui.boxes.clear();
    if (Bound<CoachSuggestionCmd>()->IsEnabled()) {
        EXPECT_FALSE(Bound<CoachSuggestionCmd>()->Execute());
        EXPECT_FALSE(ui.boxes.empty()) << "a suggestion after the game's end is explained";
    }
    plat::SetUiService(previous);

    // While a serious game runs the engine may not help: the coach's commands are off.
    RatedGame& session = window.GetQuarnKernel()->GetSeriousGameSession();
    session.EnterTournamentMode(false);
    EXPECT_FALSE(window.MayEngineMove());
    EXPECT_FALSE(Bound<CoachSuggestionCmd>()->IsEnabled());
    EXPECT_FALSE(Bound<CoachWatchingCmd>()->IsEnabled());
    EXPECT_FALSE(Bound<CoachExplainAllCmd>()->IsEnabled());
    session.Stop();
    EXPECT_TRUE(Bound<CoachWatchingCmd>()->IsEnabled());
}

TEST_F(WindowCommandsTest, CoachIsWatchingFollowsTheTutorFlag) {
    MakeWindow();
    PlayingParams playing;
    playing.Tutor = true;
    PlayingParams* previous = PlayQuarnGameWin::GetPlayingSettings();
    PlayQuarnGameWin::SetPlayingSettings(&playing);
    EXPECT_TRUE(Bound<CoachWatchingCmd>()->IsChecked());
    EXPECT_TRUE(Bound<CoachWatchingCmd>()->Execute());
    EXPECT_FALSE(playing.Tutor);
    EXPECT_FALSE(Bound<CoachWatchingCmd>()->IsChecked());
    EXPECT_TRUE(Bound<CoachWatchingCmd>()->Execute());
    EXPECT_TRUE(playing.Tutor);
    EXPECT_TRUE(Bound<CoachWatchingCmd>()->IsChecked());
    PlayQuarnGameWin::SetPlayingSettings(previous);
}

TEST_F(WindowCommandsTest, TheFixedLevelsAskTheirNumberAndOnlyAClockedLevelIsOptimised) {
    PlayQuarnGameWin& window = MakeWindow();
    PlayQuarnGameKernel& kernel = *window.GetQuarnKernel();
    std::vector<int> asked;
    quarntest::ScriptLevelQuestions(kernel).askNumber = [&](std::int32_t& value, std::int32_t,
                                                            std::int32_t, int message) {
        asked.push_back(message);
        value = 6;
        return true;
    };
    ASSERT_TRUE(window.IsBlitzLevel() || window.IsTournamentLevel()) << "a clocked level first";
    EXPECT_TRUE(Bound<SetLevelOptimalCmd>()->IsEnabled());

    EXPECT_TRUE(Bound<SetLevelFixedDepthCmd>()->Execute());
    EXPECT_TRUE(Bound<SetLevelFixedDepthCmd>()->IsChecked());
    EXPECT_EQ(kernel.GetQuarnLevel().Plies, 6);
    EXPECT_FALSE(Bound<SetLevelOptimalCmd>()->IsEnabled()) << "a fixed depth has no clock";

    EXPECT_TRUE(Bound<SetLevelFixedTimeCmd>()->Execute());
    EXPECT_FALSE(Bound<SetLevelFixedDepthCmd>()->IsChecked());
    EXPECT_EQ(kernel.GetQuarnLevel().Kind, 4) << "six seconds a move";
    EXPECT_FALSE(Bound<SetLevelOptimalCmd>()->IsEnabled());
    EXPECT_EQ(asked.size(), 2u) << "each level asked its number once";

    // Cancelled, the fixed depth changes nothing.
    quarntest::ScriptLevelQuestions(kernel).askNumber = [](std::int32_t&, std::int32_t,
                                                           std::int32_t, int) { return false; };
    EXPECT_FALSE(Bound<SetLevelFixedDepthCmd>()->Execute());
    EXPECT_EQ(kernel.GetQuarnLevel().Kind, 4);
}

TEST_F(WindowCommandsTest, OptimalStrengthTakesTheStrongestBookSettingsAndSaysWhatTheBookLacks) {
    PlayQuarnGameWin& window = MakeWindow();
    ChessEngine64::ApplicationBookSettings record;
    record.useBook = false;
    record.bookType = 1;
    ChessEngine64::BindApplicationBookSettings(&record);
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    ASSERT_TRUE(Bound<SetLevelOptimalCmd>()->IsEnabled());
    // The engine plays from no tree book: the settings are the strongest all the same, and the
    // user is told what the book lacks (the command then counts as not fully done).
    EXPECT_FALSE(Bound<SetLevelOptimalCmd>()->Execute());
    ChessEngine64::BookPlaySettings optimal;
    optimal.SetOptimal();
    EXPECT_TRUE(record.useBook);
    EXPECT_EQ(record.bookType, 0);
    EXPECT_EQ(record.play, optimal);
    EXPECT_EQ(ui.boxes.size(), 1u) << "one word about the book";
    plat::SetUiService(previous);
    ChessEngine64::BindApplicationBookSettings(nullptr);
    (void)window;
}

// The adjudication dialog's answers: the result chosen, and whether it was confirmed.
struct AdjudicationCase {
    const char* name;
    bool confirmed;
    int chosen;
    int result; // the game's result afterwards
};

class AdjudicationTest : public WindowCommandsTest,
                         public ::testing::WithParamInterface<AdjudicationCase> {};

TEST_P(AdjudicationTest, TheChosenWinOrDrawEndsTheRunningGame) {
    const AdjudicationCase& c = GetParam();
    PlayQuarnGameWin& window = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *window.GetPlayKernel();
    for (const char* move : {"e2e4", "e7e5"})
        kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    int proposed = -1;
    playtest::ScriptedPlayGameView dialogs;
    const playtest::ViewStandIn standIn(kernel, dialogs);
    dialogs.askAdjudication = [&](int proposal, int& chosen) {
        proposed = proposal;
        chosen = c.chosen;
        return c.confirmed;
    };
    ASSERT_TRUE(Bound<AdjudicateCmd>()->IsEnabled()) << "a running game may be adjudicated";
    EXPECT_EQ(Bound<AdjudicateCmd>()->Execute(),
              c.result != GameDocument::PlayGameKernel::kNoResult);
    EXPECT_EQ(proposed, GameDocument::PlayGameKernel::kNoResult) << "the dialog opens on open";
    EXPECT_EQ(kernel.GetResult(), c.result);
    EXPECT_EQ(Bound<AdjudicateCmd>()->IsEnabled(),
              c.result == GameDocument::PlayGameKernel::kNoResult)
        << "a decided game is not adjudicated again";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, AdjudicationTest,
    ::testing::Values(AdjudicationCase{"WhiteWins", true, 2, 2},
                      AdjudicationCase{"Draw", true, 1, 1},
                      AdjudicationCase{"BlackWins", true, 0, 0},
                      AdjudicationCase{"Cancelled", false, 2, 3},
                      // An open result judged by an evaluation ("+/=") leaves the game running.
                      AdjudicationCase{"OpenByEvaluation", true, 3 + 4 * 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCommandsTest, ARunningMatchJudgesItsOwnGameAndSeriousGamesAreNotAdjudicated) {
    PlayQuarnGameWin& window = MakeWindow();
    GameDocument::PlayGameKernel& kernel = *window.GetPlayKernel();
    int asked = 0;
    playtest::ScriptedPlayGameView dialogs;
    const playtest::ViewStandIn standIn(kernel, dialogs);
    dialogs.askAdjudication = [&](int, int&) { return ++asked, false; };
    LinkRecorder match;
    window.adjudicationLink = match.AsLink();
    EXPECT_TRUE(Bound<AdjudicateCmd>()->Execute());
    EXPECT_EQ(match.calls, 1) << "the match's adjudication";
    EXPECT_EQ(asked, 0) << "not the window's dialog";
    window.adjudicationLink = Link();

    window.SetSeriousMode(true);
    window.ResetDisplayFlags();
    EXPECT_FALSE(Bound<AdjudicateCmd>()->IsEnabled()) << "a rated game ends by its own rules";
    EXPECT_FALSE(Bound<AdjudicateCmd>()->Execute());
    EXPECT_EQ(asked, 0);
    window.SetSeriousMode(false);
}

TEST_F(WindowCommandsTest, TheCrossTableIsThereOnlyWhileAMatchInstallsOne) {
    PlayQuarnGameWin& window = MakeWindow();
    window.SetDisplayFlags(0x01262888);
    EXPECT_FALSE(Bound<CrossTableCmd>()->IsEnabled()) << "no match runs: nothing to show";
    EXPECT_FALSE(Bound<CrossTableCmd>()->Execute());
    LinkRecorder table;
    window.crossTableLink = table.AsLink();
    EXPECT_TRUE(Bound<CrossTableCmd>()->IsEnabled());
    EXPECT_TRUE(Bound<CrossTableCmd>()->Execute());
    EXPECT_EQ(table.calls, 1);
    EXPECT_EQ(table.value, 0) << "the running tournament shows its table";
    window.crossTableLink = Link();
    EXPECT_FALSE(Bound<CrossTableCmd>()->IsEnabled());
    window.ResetDisplayFlags();
}

// A book the engine plays from.
class PlayedBook : public ChessEngine64::OpeningsBook {};

TEST_F(WindowCommandsTest, BookSettingsEditTheProgramsBookSettingsAndTheBookPlayedFrom) {
    PlayQuarnGameWin& window = MakeWindow();
    PlayEngineDriver* driver = window.GetEngineDriver();
    ASSERT_NE(driver, nullptr);
    // A normal book (type 1) that the engine plays from.
    ChessEngine64::ApplicationBookSettings record;
    record.bookType = 1;
    const ChessEngine64::ApplicationBookSettings before = record;
    ChessEngine64::BindApplicationBookSettings(&record);
    PlayedBook book;
    driver->GetWrapper().SetBook(&book);
    ASSERT_TRUE(Bound<BookSettingsCmd>()->IsEnabled());

    // Cancel keeps everything.
    ModalDialogDriver dialogs;
    dialogs.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    EXPECT_FALSE(Bound<BookSettingsCmd>()->Execute());
    EXPECT_EQ(record, before);

    // The strongest preset (a tournament book, type 0) with books switched off: the program's
    // settings and the book played from take it.
    dialogs.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CBookOptions::kOptimal);
        plat::SendMessage(plat::GetDlgItem(dialog, CBookOptions::kUseBook), plat::BM_SETCHECK,
                          plat::BST_UNCHECKED, 0);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(Bound<BookSettingsCmd>()->Execute());
    EXPECT_EQ(dialogs.Pending(), 0u);
    ChessEngine64::BookPlaySettings optimal;
    optimal.SetOptimal();
    EXPECT_FALSE(record.useBook);
    EXPECT_EQ(record.play, optimal);
    EXPECT_EQ(record.bookType, 0);
    EXPECT_EQ(book.options.play, optimal);
    EXPECT_EQ(book.options.bookType, 0);
    EXPECT_TRUE(Bound<BookSettingsCmd>()->IsEnabled())
        << "with books switched off the dialog is where they come back";

    driver->GetWrapper().SetBook(nullptr);
    ChessEngine64::BindApplicationBookSettings(nullptr);
}

// The learn weights of the shown book are reset after the user's OK (and kept after Cancel);
// without a shown book the command opens one.
TEST_F(WindowCommandsTest, ResetLearnWeightsAsksAndClearsWhatTheShownBookLearned) {
    PlayQuarnGameWin& window = MakeWindow();
    ScratchDir dir;
    for (const char* ending : {"rtg", "rtb", "rto"})
        std::filesystem::copy_file(std::filesystem::path(ARDENIX_RESOURCE_FOLDER) / "Books" /
                                       (std::string("Book.") + ending),
                                   dir.Path(std::string("Book.") + ending));
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    ui.ScriptChoice("");
    EXPECT_FALSE(Bound<BookResetLearnCmd>()->Execute()) << "the user chose no book to open";

    InstallRtgBookOpener();
    ChessEngine64::BookManager books;
    ChessEngine64::OpeningsBook* book = books.OpenBook(dir.SPath("Book.rtg"));
    ASSERT_NE(book, nullptr);
    window.SetBook(book);
    books.ReleaseBook(book);
    window.SelectBookTab();
    ASSERT_TRUE(window.IsBookPaneShown());
    PositionTree* tree = static_cast<RtgBook*>(window.GetBook())->GetTree();
    ASSERT_NE(tree, nullptr);
    const std::unique_ptr<ChessPosition> start(dynamic_cast<ChessPosition*>(CreatePosition(0)));
    QuarnItem learned;
    learned.userFlags = 0x80 | 0x04;
    learned.weight = -60;
    ASSERT_EQ(tree->SetLearnItem(*start, learned), 0);

    ui.boxes.clear();
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(Bound<BookResetLearnCmd>()->Execute());
    QuarnItem back;
    ASSERT_TRUE(tree->Lookup(*start, nullptr, &back));
    EXPECT_EQ(back.weight, -60) << "Cancel keeps what the book learned";

    ui.ScriptAnswers({plat::IDOK});
    EXPECT_TRUE(Bound<BookResetLearnCmd>()->Execute());
    ASSERT_EQ(ui.boxes.size(), 2u) << "each run asks first";
    EXPECT_EQ(ui.boxes.back().text, GetMessageText(PlayQuarnGameWin::kMsgResetLearning).GetStr());
    ASSERT_TRUE(tree->Lookup(*start, nullptr, &back));
    EXPECT_EQ(back.weight, 0);
    EXPECT_EQ(back.userFlags, 0x80) << "the marks stay, the learn flags go";
    window.SetBook(nullptr);
    plat::SetUiService(previous);
}

// Goto Tarvex hands the game to the database program through the exchange folder; this
// program stays (false) when no database program can be started.
TEST_F(WindowCommandsTest, GotoTarvexHandsTheGameToTheDatabaseProgram) {
    PlayQuarnGameWin& window = MakeWindow();
    ScratchDir dir;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string oldRuntime = runtime ? runtime : "";
    std::filesystem::create_directories(dir.Path("run"));
    std::filesystem::permissions(dir.Path("run"), std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", dir.Path("run").c_str(), 1);
    SiblingSetup none;
    none.versionFiles[0] = DirEntry(dir.SPath("first.ini"));
    none.versionFiles[1] = DirEntry(dir.SPath("second.ini"));
    SetSiblingSetup(none);
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);

    EXPECT_FALSE(Bound<GotoTarvexCmd>()->Execute());
    RZGame handed;
    GameCursor received(&handed);
    SString database;
    EXPECT_TRUE(ReceiveGameExchange(received, database)) << "the game waits for the program";
    received.GotoEnd();
    EXPECT_EQ(received.GetPly(), 3);

    SetSiblingSetup(SiblingSetup{});
    setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
}

// Print Profile reaches the window's printing of the evaluation profile.
TEST_F(WindowCommandsTest, PrintProfileRunsTheWindowsPrinting) {
    MakeWindow();
    EXPECT_TRUE(Bound<PrintProfileCmd>()->Execute());
}

} // namespace
