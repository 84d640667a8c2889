// The product's play window: its panes in their slots under their keys with the strip limits,
// the main engine's recipe for the window's size, the chat toggle following the "Chatter" flag,
// the context menu's two items offered only while their pane is hidden, the keys that go to the
// database window and those that pass on, the tablebase check before a match as a table of
// endgame groups and answers, a tactical training without its database that keeps the game, the
// training's markings on the board, the arrangements keeping the main engine's pane and setting
// its display, the notation's recipe and a tutor that exists, the book commands reading their
// chosen source into the shown book, a match without the program's devices, and a screenshot of
// the window with its product panes shown.
#include "app/playwindow/window/playquarngamewin.h"

#include "app/boards/area/tests/boardlayoutwait.h"
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/core/feedback/questions.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/tablebaseaccess.h"
#include "app/game/clock/chessclock.h"
#include "app/game/clock/clockevent.h"
#include "app/game/kernel/boardview.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/game/script/tests/scripttesthelpers.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/enginedialogs/booklearndialogs.h"
#include "app/pgn/pgndatabase.h"
#include "app/play/playenginedriver.h"
#include "app/play/quarn/chatterrules.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/devicewait.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/quarnwin/chatterwindow.h"
#include "app/playwindow/quarnwin/d3commandinterpreter.h"
#include "app/playwindow/quarnwin/enginetextwindow.h"
#include "app/playwindow/quarnwin/evaluationprofile.h"
#include "app/playwindow/quarnwin/movetutorwindow.h"
#include "app/playwindow/quarnwin/quarnboardarea.h"
#include "app/playwindow/quarnwin/quarnbookingamewindow.h"
#include "app/playwindow/quarnwin/seriousmodedisplay.h"
#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "app/playwindow/trainingdialogs/trainingdialogbinding.h"
#include "app/playwindow/window/playquarngamewinlink.h"
#include "app/playwindow/window/playquarngamewintraining.h"
#include "app/playwindow/window/tests/playwindowtesthelpers.h"
#include "app/printing/rzview.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/appparams.h"
#include "app/settings/playingparams.h"
#include "app/settings/printersetupparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tacticaltrainingvariables.h"
#include "app/sound/gamesoundeffects.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
// The hang watch over every test of the program: a pane closing that never ends (a wrong
// count in the arrangement's loop) fails within the ceiling set in CMakeLists.txt.
#include "common/testing/hangwatch.h"
#include "framework/base/datetime.h"
#include "framework/window/inputevent.h"
#include "platform/controls/commoncontrols.h"
#include "platform/sound/playsound.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"
#include "platform/system/messagequeue.h"
#include "platform/system/uiservice.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// OpenAL reads its configuration once per process, when the output is first opened: the sound
// sink is configured as this program starts, so that the sounds played here reach the sink
// even when an earlier test (a character's board) opened the output first.
const std::filesystem::path& soundSink = soundtest::SinkFolder::Get();

// A product play frame that shows its play window in the tests' host.
class TestQuarnFrame : public PlayQuarnFrameWnd {
public:
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this)); }
};

class PlayQuarnGameWinTest : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        PlayQuarnGameWin::SetAppSettings(&app);
    }
    void TearDown() override {
        quarnFrame.reset();
        Pump();
        PlayQuarnGameWin::SetAppSettings(nullptr);
        plat::SetUiService(previousUi);
        PlayWindowTest::TearDown();
    }
    PlayQuarnGameWin& MakeQuarnWindow() {
        quarnFrame = std::make_unique<TestQuarnFrame>();
        quarnFrame->ShowIn(host.get());
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        // The board is made and laid out on a short timer once the window is built.
        EXPECT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea()))
            << "the board's layout is done";
        return window;
    }
    // The ids of the menu's items.
    static std::vector<unsigned> ItemIds(RZPopupMenu& menu) {
        std::vector<unsigned> ids;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            ids.push_back(static_cast<unsigned>(menu.GetMenuItemID(i)));
        return ids;
    }
    static std::string Message(int id) { return GetMessageText(id).GetStr(); }
    static bool Holds(const std::vector<unsigned>& ids, unsigned id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    AppParams app;
    std::unique_ptr<TestQuarnFrame> quarnFrame;
};

TEST_F(PlayQuarnGameWinTest, TheProductPanesStandInTheirSlotsUnderTheirKeys) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    ASSERT_NE(window.GetSeriousDisplay(), nullptr);
    ASSERT_NE(window.GetEngineTextPane(), nullptr);
    ASSERT_NE(window.GetChatterPane(), nullptr);
    EXPECT_EQ(window.panes[PlayQuarnGameWin::kSeriousSlot], window.GetSeriousDisplay());
    EXPECT_EQ(window.panes[PlayQuarnGameWin::kEngineTextSlot], window.GetEngineTextPane());
    EXPECT_EQ(window.panes[ClockedGameWin::kChatSlot], window.GetChatterPane());
    const auto key = [&window](int slot) {
        return std::string(window.recipes[static_cast<std::size_t>(slot)].name.GetStr());
    };
    EXPECT_EQ(key(PlayQuarnGameWin::kProfileSlot), "EvProf");
    EXPECT_EQ(key(PlayQuarnGameWin::kSeriousSlot), "Serious");
    EXPECT_EQ(key(PlayQuarnGameWin::kEngineTextSlot), "EngText");
    EXPECT_EQ(key(PlayQuarnGameWin::kTutorSlot), "MvTutor");
    EXPECT_EQ(key(ClockedGameWin::kChatSlot), "Chat");
    EXPECT_EQ(key(PlayGameWin::kMainEngineSlot), "Eng0");
    // The engine's recipe asks for a share of the grid, whether or not the window had its size
    // when the recipes were set up.
    const Size engine = window.recipes[PlayGameWin::kMainEngineSlot].size;
    EXPECT_GT(engine.Width(), 0);
    EXPECT_LE(engine.Width(), 1000);
    EXPECT_EQ(engine.Height(), 250);
    // The titles are the catalog's texts without their menu mnemonics.
    EXPECT_EQ(window.GetChatterPane()->GetText(),
              GetUiMessageText(PlayQuarnGameWin::kMsgChatTitle, true));
    EXPECT_EQ(window.GetEngineTextPane()->GetText(),
              GetUiMessageText(PlayQuarnGameWin::kMsgEngineTextTitle, true));
    EXPECT_EQ(std::string(window.GetEngineTextPane()->GetText().GetStr()).find('~'),
              std::string::npos);
    // Hidden until a layout or a toggle shows them.
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kEngineTextSlot));
}

TEST_F(PlayQuarnGameWinTest, TheBookPaneIsTheProducts) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    const std::unique_ptr<BookInGameWindow> book(window.CreateBookPane());
    EXPECT_NE(dynamic_cast<QuarnBookInGameWindow*>(book.get()), nullptr);
    if (window.GetBookPane() != nullptr)
        EXPECT_NE(dynamic_cast<QuarnBookInGameWindow*>(window.GetBookPane()), nullptr)
            << "the window's own book pane is the product's too";
}

TEST_F(PlayQuarnGameWinTest, StripPanesAreLimitedAndTheEngineTextHasItsOwnLimits) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    for (int slot : {PlayQuarnGameWin::kSeriousSlot, int{ClockedGameWin::kChatSlot}}) {
        const GridLayoutRecipe& recipe = window.recipes[static_cast<std::size_t>(slot)];
        EXPECT_DOUBLE_EQ(recipe.minAspect, 2.0) << slot;
        EXPECT_DOUBLE_EQ(recipe.maxAspect, 20.0) << slot;
        EXPECT_EQ(recipe.minSize, Size(100, 60)) << slot;
        EXPECT_EQ(recipe.maxSize, Size(2000, 160)) << slot;
    }
    const GridLayoutRecipe& text = window.recipes[PlayQuarnGameWin::kEngineTextSlot];
    EXPECT_DOUBLE_EQ(text.minAspect, 0.1);
    EXPECT_EQ(text.maxSize, Size(2000, 2000));
}

struct EngineRecipeCase {
    const char* name;
    Size window;
    Size expected;
};

std::ostream& operator<<(std::ostream& out, const EngineRecipeCase& c) {
    return out << c.name;
}

class MainEngineRecipe : public testing::TestWithParam<EngineRecipeCase> {};

TEST_P(MainEngineRecipe, IsAtLeast320WideAndAQuarterHighInThousandthsOfTheWindow) {
    EXPECT_EQ(PlayQuarnGameWin::MainEngineRecipeSize(GetParam().window), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MainEngineRecipe,
    testing::Values(EngineRecipeCase{"Narrow_Keeps320", Size(600, 400), Size(533, 250)},
                    EngineRecipeCase{"Wide_Takes35Percent", Size(2000, 1000), Size(350, 250)},
                    EngineRecipeCase{"AtTheEdge", Size(915, 800), Size(349, 250)},
                    EngineRecipeCase{"NarrowerThan320_TakesTheWidth", Size(200, 100),
                                     Size(1000, 250)},
                    EngineRecipeCase{"NoSizeYet_TakesTheShares", Size(0, 0), Size(350, 250)}),
    [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
    const char* name;
    Size window;
    int a;
    int h1;
    int g;
};

std::ostream& operator<<(std::ostream& out, const MatchCase& c) {
    return out << c.name;
}

class EngineMatchMeasures : public testing::TestWithParam<MatchCase> {};

TEST_P(EngineMatchMeasures, GiveTheClockAndEngines60PercentAndTheProfileAtLeast120) {
    const MatchCase& c = GetParam();
    const auto m = PlayQuarnGameWin::MeasureEngineMatch(c.window, 120, 4);
    EXPECT_EQ(m.a, c.a);
    EXPECT_EQ(m.h1, c.h1);
    EXPECT_EQ(m.c, 120);
    EXPECT_EQ(m.g, c.g);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EngineMatchMeasures,
    testing::Values(MatchCase{"Narrow500", Size(500, 600), 300, 120, 180},
                    MatchCase{"Under533", Size(530, 900), 318, 120, 330},
                    MatchCase{"TallWindowTakes12Percent", Size(1600, 1200), 960, 144, 468},
                    MatchCase{"Exactly1000High", Size(1000, 1000), 600, 120, 380}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayQuarnGameWinTest, TheEngineMatchLayoutShowsClockAndNotationBesideTheBoard) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.ApplyEngineMatchLayout();
    SettlePanes(window);
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kClockSlot));
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kNotationSlot));
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
    EXPECT_STREQ(window.recipes[ClockedGameWin::kClockSlot].name.GetStr(), "Clock");
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "playquarngamewin-enginematch.png");
}

TEST_F(PlayQuarnGameWinTest, TheChatToggleFollowsTheChatterFlag) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    app.Chatter = false;
    EXPECT_TRUE(window.ToggleChatter());
    EXPECT_TRUE(app.Chatter);
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
    // The flag already matching the pane: a flag that goes off hides it; with the pane hidden
    // by hand, the toggle changes only the flag.
    window.TogglePane(ClockedGameWin::kChatSlot);
    ASSERT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
    EXPECT_TRUE(window.ToggleChatter());
    EXPECT_FALSE(app.Chatter);
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
}

TEST_F(PlayQuarnGameWinTest, TheChatPanesCloseClearsTheChatterFlag) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    app.Chatter = true;
    window.TogglePane(ClockedGameWin::kChatSlot);
    window.GetChatterPane()->closeLink.Call(window.GetChatterPane());
    SettlePanes(window);
    EXPECT_FALSE(app.Chatter);
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
}

TEST_F(PlayQuarnGameWinTest, MenuItemsAreOfferedOnlyWhileTheirPaneIsHidden) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    std::unique_ptr<RZPopupMenu> menu = window.CreatePaneMenu();
    std::vector<unsigned> ids = ItemIds(*menu);
    // Neither the main engine's pane nor the profile is shown: both items are offered.
    EXPECT_TRUE(Holds(ids, PlayQuarnGameWin::kToggleEnginePaneItem));
    EXPECT_TRUE(Holds(ids, PlayQuarnGameWin::kToggleProfileItem));
    EXPECT_TRUE(window.ProcessMenuCommand(PlayQuarnGameWin::kToggleProfileItem));
    EXPECT_TRUE(window.ProcessMenuCommand(PlayQuarnGameWin::kToggleEnginePaneItem));
}

TEST_F(PlayQuarnGameWinTest, TheMoveTutorComesOnFirstUseAThirdWideAndReArmsOnlyWhenShown) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EXPECT_EQ(window.GetMoveTutor(), nullptr);
    // No engine store, so no coach engine: the toggle shows nothing.
    EXPECT_FALSE(window.ToggleMoveTutor());
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kTutorSlot));
    window.CreateMoveTutorPane();
    MoveTutorWindow* tutor = window.GetMoveTutor();
    ASSERT_NE(tutor, nullptr);
    EXPECT_EQ(window.panes[PlayQuarnGameWin::kTutorSlot], tutor);
    EXPECT_EQ(window.recipes[PlayQuarnGameWin::kTutorSlot].size, Size(333, 1000));
    window.RearmMoveTutor(true);
    EXPECT_FALSE(tutor->GetTimer().IsActive());
    window.ShowPane(PlayQuarnGameWin::kTutorSlot, true);
    window.RearmMoveTutor(true);
    EXPECT_TRUE(tutor->GetTimer().IsActive());
    tutor->GetList().AddString(SString("1.e4"), 400, 0);
    window.RearmMoveTutor(false);
    EXPECT_FALSE(tutor->GetTimer().IsActive());
    EXPECT_EQ(tutor->GetList().GetLineCount(), 0) << "the old position's candidates go";
    // The link hides a shown tutor through the toggle.
    EXPECT_TRUE(window.GetQuarnLink()->CloseMoveTutor());
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kTutorSlot));
    EXPECT_FALSE(window.GetQuarnLink()->CloseMoveTutor());
}

// Without a move tutor, and with one that is not inside its own wait, the window closes and a
// shown tutor stays where it is.
TEST_F(PlayQuarnGameWinTest, AnIdleMoveTutorOrNoneLetsTheWindowClose) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EXPECT_FALSE(window.IsCloseBlocked()) << "no move tutor";
    window.CreateMoveTutorPane();
    window.ShowPane(PlayQuarnGameWin::kTutorSlot, true);
    EXPECT_FALSE(window.IsCloseBlocked()) << "an idle move tutor";
    EXPECT_TRUE(window.IsPaneVisible(PlayQuarnGameWin::kTutorSlot));
}

// The window's level commands and questions are its kernel's: the optimal level with its preset
// runs no clock, and the fixed time per move counts as running only with a per-move level and
// a running clock.
TEST_F(PlayQuarnGameWinTest, TheLevelCommandsAndQuestionsReachTheKernel) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    PlayQuarnGameKernel& kernel = *window.GetQuarnKernel();
    kernel.GetQuarnLevel().RunClock = true;
    EXPECT_TRUE(window.SetLevelOptimalWithPreset());
    EXPECT_FALSE(kernel.GetQuarnLevel().RunClock) << "the optimal level runs no clock";
    EXPECT_FALSE(window.IsFixedTimeRunning()) << "no per-move level";
    ASSERT_TRUE(kernel.SetLevelFixedTime(5));
    kernel.ResumeClock();
    ASSERT_FALSE(kernel.IsClockStopped());
    EXPECT_TRUE(window.IsFixedTimeRunning()) << "five seconds a move, the clock running";
    kernel.StopClock();
    EXPECT_FALSE(window.IsFixedTimeRunning()) << "the clock stopped";
}

// The last remaining time the clock showed for each side.
class ShownClockTimes : public LinkHdl {
public:
    long OnShown(void* argument) {
        const auto* event = static_cast<const ClockEvent*>(argument);
        if (event->code == ClockEvent::kWhiteTime || event->code == ClockEvent::kBlackTime)
            shown[event->code == ClockEvent::kWhiteTime ? 0 : 1] = event->time;
        return 0;
    }
    Link Listener() { return Link(this, static_cast<Link::Function>(&ShownClockTimes::OnShown)); }
    // Both sides show a time left of the run: above zero, at most the minute.
    bool ShowTheRun() const {
        const std::int32_t minute = static_cast<std::int32_t>(ClockTime(6000, 0).GetTime());
        return shown[0] > 0 && shown[0] <= minute && shown[1] > 0 && shown[1] <= minute;
    }
    std::int32_t shown[2] = {0, 0};
};

TEST_F(PlayQuarnGameWinTest, ATacticalTrainingRunsOnTheBoardAndAnAbortGivesItBack) {
    // The training database: real games imported into a native database of a temporary folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-tactical-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const SString path((folder / "Tactics.rzg").string().c_str());
    {
        const std::string source =
            std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/pgn-extract_test_fischer.pgn";
        PgnDatabase pgn(SString(source.c_str()), false, false);
        RzgDatabase native(path, true, false);
        ImportParameters params;
        int last = pgn.GetGameCount();
        ASSERT_EQ(native.ImportRange(&pgn, 1, &last, &params), 0);
    }
    SetDBManager(std::make_unique<DBManager>());
    TacticalTrainingVariables variables;
    variables.SetDatabase(DirEntry(path));
    PlayQuarnGameWin& window = MakeQuarnWindow();
    // The settings dialog (bound when the window's training is made) confirmed with a round of
    // one minute.
    window.GetTacticalTraining();
    TacticalTrainingVariables::BindDialog([](TacticalTrainingVariables& settings, std::int32_t) {
        settings.SetTrainTime(1);
        return true;
    });
    ShownClockTimes clock;
    window.GetPlayKernel()->GetClock().eventListener = clock.Listener();
    EXPECT_TRUE(window.StartAttackTraining());
    EXPECT_TRUE(clock.ShowTheRun())
        << "the clock counts the round's minute down, not from zero: " << clock.shown[0] << " "
        << clock.shown[1];
    TacticalTrainingVariables::BindDialog(nullptr);
    TacticalTrainer& training = window.GetTacticalTraining().GetTraining();
    ASSERT_EQ(training.GetMode(), TacticalTrainer::kAttack);
    EXPECT_EQ(training.GetMinutes(), 1);
    EXPECT_EQ(window.GetDisplayFlags(), TacticalTrainer::kRunDisplayFlags);
    EXPECT_TRUE(
        training.GetTarget() ==
        TacticalTargets::Detect(TacticalTrainer::kAttack, *window.GetKernel()->GetCursor().position)
            .squares);
    BoardView* board = window.GetKernel()->GetBoard();
    ASSERT_NE(board, nullptr);
    // The user presses every target square: the position is solved.
    const SquareSet first = training.GetTarget();
    clock.shown[0] = clock.shown[1] = -1;
    for (int square = 0; square < 64; ++square)
        if (first.Test(square)) {
            board->pickSquare = static_cast<std::uint8_t>(square);
            board->squarePressed.Call(board);
        }
    EXPECT_EQ(training.GetPoints(), first.Count());
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return clock.shown[0] >= 0 && clock.shown[1] >= 0;
    })) << "the clock shows both sides' time for the next position";
    EXPECT_TRUE(clock.ShowTheRun())
        << "the next position keeps the round's time: " << clock.shown[0] << " " << clock.shown[1];
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "playquarngamewin-training.png");
    feedback->RequestAbort();
    window.GetPlayKernel()->GetClock().eventListener = Link();
    EXPECT_EQ(training.GetMode(), TacticalTrainer::kNone);
    EXPECT_EQ(window.GetDisplayFlags(), 0xFFFFFFFFu);
    EXPECT_FALSE(feedback->IsOperationRunning());
    EXPECT_EQ(window.GetTacticalTraining().GetDatabase(), nullptr);
    EXPECT_GT(variables.GetNextGame(), 1) << "the next start continues after the game used";
    SetDBManager(nullptr);
    std::filesystem::remove_all(folder);
}

// A training whose database does not open, or that names none, does not start: the user is
// told that it cannot (after the database's own message for a file that does not open), the
// command counts as handled, and the game on the board stays as it was.
TEST_F(PlayQuarnGameWinTest, ATacticalTrainingWithoutItsDatabaseKeepsTheGame) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    SetDBManager(std::make_unique<DBManager>());
    TacticalTrainingVariables variables;
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.GetTacticalTraining();
    TacticalTrainingVariables::BindDialog(
        [](TacticalTrainingVariables&, std::int32_t) { return true; });
    for (const char* move : {"e2e4", "e7e5"})
        window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    const std::string cannot = GetMessageText(TacticalTrainer::kMsgCannotStart).GetStr();
    const DirEntry missing = folder.Entry("Missing.rzg");
    struct Case {
        const char* name;
        DirEntry database;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"Missing",
         missing,
         {"The database cannot be opened:\n" + std::string(missing.GetFull().GetStr()), cannot}},
        {"NoneNamed", DirEntry(), {cannot}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        variables.SetDatabase(c.database);
        ui.boxes.clear();
        EXPECT_TRUE(window.StartAttackTraining()) << "handled";
        EXPECT_EQ(window.GetTacticalTraining().GetTraining().GetMode(), TacticalTrainer::kNone);
        EXPECT_EQ(window.GetKernel()->GetCursor().GetLineLength(), 2) << "the game stays";
        EXPECT_FALSE(feedback->IsOperationRunning());
        std::vector<std::string> told;
        for (const plat::RecordedMessageBox& box : ui.boxes)
            told.push_back(box.text);
        EXPECT_EQ(told, c.told);
    }
    TacticalTrainingVariables::BindDialog(nullptr);
    SetDBManager(nullptr);
    plat::SetUiService(previous);
}

// The tactical training's markings reach the window's board, and none clear them again.
TEST_F(PlayQuarnGameWinTest, TheTacticalTrainingsMarkingsReachTheBoard) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    const int e4 = chesstest::Square("e4");
    const int d5 = chesstest::Square("d5");
    SquareMap marks;
    marks.SetAt(e4, TacticalTrainer::kMarked);
    marks.SetAt(d5, TacticalTrainer::kMissed);
    BoardView* board = window.GetKernel()->GetBoard();
    ASSERT_NE(board, nullptr);
    window.GetTacticalTraining().ShowMarkings(marks);
    const BoardMarks& shown = board->marks;
    EXPECT_EQ(shown.squares.At(e4), TacticalTrainer::kMarked);
    EXPECT_EQ(shown.squares.At(d5), TacticalTrainer::kMissed);
    EXPECT_EQ(shown.squares.At(chesstest::Square("e5")), 0);
    window.GetTacticalTraining().ShowMarkings(SquareMap());
    EXPECT_EQ(shown.squares.At(e4), 0);
    EXPECT_EQ(shown.squares.At(d5), 0);
}

TEST_F(PlayQuarnGameWinTest, TheAnalysisAndTheEnginePaneFollowTheEnginesSwitch) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EXPECT_TRUE(window.MayEngineMove());
    EXPECT_TRUE(window.CanGiveHint());
    EXPECT_TRUE(window.CanSuggest());
    window.StartInfiniteAnalysis();
    EXPECT_TRUE(window.IsEngineOff());
    // Hiding the engine pane with the engine off switches the engine on.
    EXPECT_TRUE(window.ToggleEnginePane());
    EXPECT_FALSE(window.IsPaneVisible(PlayGameWin::kMainEngineSlot));
    EXPECT_FALSE(window.IsEngineOff());
    // The line count of the main engine's pane changes nothing while the engine plays.
    window.ChangeMainEngineLines(3);
}

TEST_F(PlayQuarnGameWinTest, TheCoachWatchingFlagIsThePlayingSettingsTutor) {
    PlayingParams playing;
    PlayQuarnGameWin::SetPlayingSettings(&playing);
    PlayQuarnGameWin& window = MakeQuarnWindow();
    playing.Tutor = true;
    EXPECT_TRUE(window.IsCoachWatching());
    EXPECT_TRUE(window.ToggleCoachWatching());
    EXPECT_FALSE(playing.Tutor);
    EXPECT_FALSE(window.IsCoachWatching());
    PlayQuarnGameWin::SetPlayingSettings(nullptr);
}

TEST_F(PlayQuarnGameWinTest, ResettingBookLearningWithoutABookOffersToOpenOne) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    ui.ScriptChoice("");
    EXPECT_FALSE(window.ResetBookLearning());
    window.HideNotationTabs();
    window.ShowNotationTabs();
    EXPECT_EQ(window.GetQuarnLink()->GetPlatformWindow(), window.GetHWND());
}

TEST_F(PlayQuarnGameWinTest, ACoachHintWithTheEngineToMoveNamesTheUser) {
    frameSettings.UserFirst = SString("Maja");
    PlayQuarnGameWin& window = MakeQuarnWindow();
    // The program plays White and has the move.
    window.GetPlayKernel()->SetProgramColour(0);
    EXPECT_FALSE(window.CoachHint());
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, "It is the program's turn to move, Maja");
    EXPECT_EQ(window.GetCoachState(), PlayQuarnGameWin::CoachState::kIdle);
}

TEST_F(PlayQuarnGameWinTest, AHintAfterTheGameEndedSaysSoAndWithoutEngineStartsNothing) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    // Without an installed engine nobody searches.
    EXPECT_FALSE(window.Hint(0));
    EXPECT_FALSE(window.CoachSuggestion());
    EXPECT_TRUE(ui.boxes.empty());
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"})
        window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    ui.boxes.clear();
    EXPECT_FALSE(window.Hint(0));
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().text, Message(PlayQuarnGameWin::kMsgGameOver));
}

// Where a picture printed by pdftoppm (a PPM file) shows green pixels (more green than red)
// and red ones (more red than green): the smallest boxes around them, as left, top, right and
// bottom; -1 without any.
struct ColourBox {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
    void Add(int x, int y) {
        left = left < 0 ? x : std::min(left, x);
        top = top < 0 ? y : std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

std::pair<ColourBox, ColourBox> GreenAndRedBoxes(const std::string& ppmPath) {
    std::ifstream in(ppmPath, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int depth = 0;
    in >> magic >> width >> height >> depth;
    in.get();
    ColourBox green;
    ColourBox red;
    unsigned char pixel[3] = {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            in.read(reinterpret_cast<char*>(pixel), 3);
            if (pixel[1] > 90 && pixel[0] < 60 && pixel[2] < 60)
                green.Add(x, y);
            if (pixel[0] > 180 && pixel[1] < 60 && pixel[2] < 60)
                red.Add(x, y);
        }
    return {green, red};
}

// The printed profile gets the time each ply took, as the pane's time lines show it: the
// window binds the pane to its kernel's clock, and the print asks the pane for every ply.
TEST_F(PlayQuarnGameWinTest, TheProfilePrintsTheTimeEachPlyTook) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EvaluationProfile* profile = window.GetEvaluationProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->moveTime) << "the pane's times come from the kernel's clock";
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6"})
        window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    for (int ply = 0; ply < 4; ++ply) {
        EvalScore score;
        score.kind = 0;
        score.depth = 10;
        score.value = 20;
        ASSERT_TRUE(profile->RecordEvaluation(ply, score));
    }
    profile->moveTime = [](int ply) { return 150 * (ply + 1); };
    std::unique_ptr<RZView> shown;
    RZView::BindPreview([&](void*, std::unique_ptr<RZView> view) { shown = std::move(view); });
    ChessPrintParams settings;
    PrinterSetupParams records;
    EXPECT_TRUE(window.PrintProfileWith(quarnFrame.get(), settings, records));
    RZView::BindPreview({});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Request().times, (std::vector<std::int32_t>{150, 300, 450, 600}));
}

TEST_F(PlayQuarnGameWinTest, TheProfilePrintsOnePageWithItsBarsAboveAndBelowTheAxis) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EvaluationProfile* profile = window.GetEvaluationProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(window.panes[PlayQuarnGameWin::kProfileSlot], profile);
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6"})
        window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    // White better for four plies, then Black.
    for (int ply = 0; ply < 8; ++ply) {
        EvalScore score;
        score.kind = 0;
        score.depth = 10;
        score.value = static_cast<std::int16_t>(ply < 4 ? 150 : -150);
        EXPECT_TRUE(profile->RecordEvaluation(ply, score));
    }
    EvalScore shallow;
    shallow.kind = 0;
    shallow.depth = 3;
    EXPECT_FALSE(profile->RecordEvaluation(0, shallow));
    EXPECT_FALSE(profile->RecordEvaluation(EvaluationArr::kSize, shallow));
    EXPECT_EQ(profile->GetPlies(), 8);

    plat::PrinterSelection printer =
        printing_test::FakePrinter(8.5, 11.0, printing_test::kHalfInch, 100);
    plat::SetPrinterSelection(printer);
    std::unique_ptr<RZView> shown;
    RZView::BindPreview([&](void*, std::unique_ptr<RZView> view) { shown = std::move(view); });
    ChessPrintParams settings;
    PrinterSetupParams records;
    EXPECT_TRUE(window.PrintProfileWith(quarnFrame.get(), settings, records));
    RZView::BindPreview({});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Request().kind, PrintRequest::kProfile);
    std::unique_ptr<RZView> printing = shown->CreatePrintView();
    ASSERT_TRUE(printing->PrintAll());
    EXPECT_EQ(printing_test::PdfPageCount(printer.outputPath), 1);
    const std::string picture = printer.outputPath + "-page";
    ASSERT_EQ(
        std::system(
            ("pdftoppm -r 40 -singlefile '" + printer.outputPath + "' '" + picture + "'").c_str()),
        0);
    const auto [green, red] = GreenAndRedBoxes(picture + ".ppm");
    // White's better plies stand first and rise from the axis, Black's follow and hang below.
    ASSERT_GE(green.left, 0);
    ASSERT_GE(red.left, 0);
    EXPECT_LT(green.right, red.left);
    EXPECT_LE(green.bottom, red.top + 2);
    EXPECT_GT(green.bottom - green.top, 5);
    EXPECT_GT(red.bottom - red.top, 5);
    plat::SetPrinterSelection(plat::PrinterSelection{});
    for (const std::string& path :
         {printer.outputPath, picture + ".ppm", printer.outputPath + ".info"})
        std::filesystem::remove(path);
    SettlePanes(window);
    SaveScreenshot(*profile, "evaluationprofile-pane.png");
}

TEST_F(PlayQuarnGameWinTest, TheGameKeptAtClosingComesBackInTheNextWindow) {
    const DirEntry kept(SString(folder.Path().c_str()));
    {
        PlayQuarnGameWin& window = MakeQuarnWindow();
        window.GetQuarnKernel()->savedGameFolder = kept;
        for (const char* move : {"e2e4", "c7c5", "g1f3"})
            window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
        window.SaveLayout(DirEntry(SString((folder.Path() / "Play.lay").c_str())));
        quarnFrame.reset();
        Pump();
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Saved.game"));
    {
        // The play window's arrangement is its own: another game window's never takes it.
        RZConfig layout(DirEntry(SString((folder.Path() / "Play.lay").c_str())));
        EXPECT_TRUE(layout.OpenGroup(SString("PlayQuarnConfig")));
        EXPECT_FALSE(layout.OpenGroup(SString("GameConfig")));
    }
    PlayQuarnGameWin& next = MakeQuarnWindow();
    EXPECT_EQ(next.GetKernel()->GetCursor().GetLineLength(), 0);
    next.GetQuarnKernel()->savedGameFolder = kept;
    EXPECT_TRUE(next.RestoreSavedGame());
    EXPECT_EQ(next.GetKernel()->GetCursor().GetLineLength(), 3);
    EXPECT_EQ(next.GetKernel()->GetCurrentPly(), 3) << "the game comes back where it was left";
    // A window that holds a game keeps it.
    EXPECT_FALSE(next.RestoreSavedGame());
}

// The level goes into the main settings file's time-control group as the window saves its
// layout, beside what other groups the file holds, and the next window plays with it.
TEST_F(PlayQuarnGameWinTest, TheLevelKeptAtClosingComesBackInTheNextWindow) {
    const DirEntry previousSettings = GetMainSettingsPath();
    const DirEntry settings(SString((folder.Path() / "Ardenix.ini").c_str()));
    SetMainSettingsPath(settings);
    {
        RZConfig main;
        main.ResetGroup(SString("ChessGeneral"));
        main.WriteInt(SString("Kept"), 17);
        ASSERT_TRUE(main.Save());
    }
    const DirEntry kept(SString(folder.Path().c_str()));
    std::int32_t shownTime = 0;
    const TimeControl oneMinute[3] = {{6000, 0, TimeControl::kRestOfGame, TimeControl::Blitz},
                                      {0, 0, 0, TimeControl::Unset},
                                      {0, 0, 0, TimeControl::Unset}};
    {
        PlayQuarnGameWin& window = MakeQuarnWindow();
        window.GetQuarnKernel()->savedGameFolder = kept;
        window.GetQuarnKernel()->SetTimeControl(oneMinute);
        shownTime = window.GetQuarnKernel()->GetClock().GetTimeLeftAtPly(0);
        window.SaveLayout(DirEntry(SString((folder.Path() / "Play.lay").c_str())));
        quarnFrame.reset();
        Pump();
    }
    {
        RZConfig main;
        ASSERT_TRUE(main.OpenGroup(SString("TimeControl")));
        std::int32_t time = 0;
        EXPECT_TRUE(main.ReadLong(SString("BlitzTime"), time));
        EXPECT_EQ(time, 6000);
        int type = -1;
        EXPECT_TRUE(main.ReadInt(SString("TCType"), type));
        EXPECT_EQ(type, TimeControl::Blitz);
        ASSERT_TRUE(main.OpenGroup(SString("ChessGeneral")));
        int other = 0;
        EXPECT_TRUE(main.ReadInt(SString("Kept"), other));
        EXPECT_EQ(other, 17) << "the other groups of the file stay";
    }
    PlayQuarnGameWin& next = MakeQuarnWindow();
    next.GetQuarnKernel()->savedGameFolder = kept;
    ASSERT_NE(next.GetQuarnKernel()->GetQuarnLevel().ActivePeriods[0].time, 6000);
    next.RestoreSavedGame();
    const QuarnSearchSettings& level = next.GetQuarnKernel()->GetQuarnLevel();
    EXPECT_EQ(level.ActivePeriods[0].time, 6000);
    EXPECT_EQ(level.ActivePeriods[0].kind, TimeControl::Blitz);
    EXPECT_EQ(next.GetQuarnKernel()->GetClock().GetTimeLeftAtPly(0), shownTime) << "the clock's";
    SetMainSettingsPath(previousSettings);
}

TEST_F(PlayQuarnGameWinTest, AnEnginesBoundSoundsWithTheSwitchAndTheRemarkIsLeftToTheRules) {
    soundtest::WaveSink sink;
    const std::filesystem::path sounds = folder.Path() / "Sounds";
    std::filesystem::create_directories(sounds / "board");
    plat::WriteWaveFile((sounds / "board" / "FailHigh.wav").string(),
                        plat::PcmSound{1, 8000, 8, std::vector<std::uint8_t>(800, 200)});
    GameSoundEffects effects(true);
    effects.SetSoundsFolder(sounds);
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EngineOutputWindow* pane = window.AddEmptyEnginePane();
    ASSERT_NE(pane, nullptr);
    ChatterRules& rules = *window.GetQuarnKernel()->GetMoveCommentRules();
    rules.ClearCalls();
    plat::ClearPlaySoundLog();
    chess.MoveSound = true;
    pane->failHighNotify.Call(pane);
    pane->failLowNotify.Call(pane);
    EXPECT_EQ(plat::GetPlaySoundLog().size(), 2u) << "both bounds play the same sound";
    EXPECT_EQ(rules.GetCalls(), (std::vector<std::string>{"WindowComment 0", "WindowComment 1"}));
    chess.MoveSound = false;
    pane->failHighNotify.Call(pane);
    EXPECT_EQ(plat::GetPlaySoundLog().size(), 2u) << "the sound switch is off";
    EXPECT_EQ(rules.GetCalls().size(), 3u) << "the rules still hear of it";
    chess.MoveSound = true;
    window.SetAutomaticPlay(true);
    pane->failHighNotify.Call(pane);
    EXPECT_EQ(plat::GetPlaySoundLog().size(), 2u) << "automatic play keeps quiet";
    EXPECT_EQ(rules.GetCalls().size(), 3u);
}

struct BeginnerCase {
    const char* name;
    int userType;
    std::int32_t starts;
    bool pending;
    std::int32_t friendGames;
    std::int32_t friendScore;
    bool applies;
    std::int32_t value;
};

std::ostream& operator<<(std::ostream& out, const BeginnerCase& c) {
    return out << c.name;
}

class BeginnerFriendValue : public testing::TestWithParam<BeginnerCase> {};

TEST_P(BeginnerFriendValue, BeginnersStartAtTheFriendLevelAndThePendingFlagIsUsedOnce) {
    const BeginnerCase& c = GetParam();
    AppParams app;
    app.UserType = c.userType;
    app.FirstLevelPending = c.pending;
    PlayingParams playing;
    playing.FriendGames = c.friendGames;
    playing.FriendScore = c.friendScore;
    std::int32_t value = 12345;
    EXPECT_EQ(PlayQuarnGameWin::BeginnerFriendValue(app, c.starts, &playing, value), c.applies);
    EXPECT_EQ(value, c.applies ? c.value : 12345);
    EXPECT_EQ(app.FirstLevelPending, c.pending && !c.applies);
}

INSTANTIATE_TEST_SUITE_P(
    Users, BeginnerFriendValue,
    testing::Values(BeginnerCase{"FirstStartPending", 0, 1, true, 0, 0, true, 700},
                    BeginnerCase{"LaterStartStillPending", 0, 9, true, 0, 0, true, 700},
                    BeginnerCase{"HobbyPlayerTakesTheHandicap", 1, 0, true, 4, 0, true, 300},
                    BeginnerCase{"SecondStartNotPending", 0, 1, false, 6, 4, true, 277},
                    BeginnerCase{"ThirdStartNotPending", 0, 2, false, 0, 0, false, 0},
                    BeginnerCase{"ClubPlayer", 2, 0, true, 0, 0, false, 0}),
    [](const testing::TestParamInfo<BeginnerCase>& info) { return info.param.name; });

TEST_F(PlayQuarnGameWinTest, ABeginnersFirstWindowPlaysAtFriendLevelMinus700) {
    app.UserType = 0;
    app.FirstLevelPending = true;
    frameSettings.life = 1;
    PlayQuarnGameWin& window = MakeQuarnWindow();
    PlayQuarnGameKernel& kernel = *window.GetQuarnKernel();
    EXPECT_TRUE(kernel.IsFriendMode());
    EXPECT_EQ(kernel.GetQuarnLevel().personality.level, -700);
    EXPECT_FALSE(app.FirstLevelPending);
    quarnFrame.reset();
    Pump();
    app.UserType = 2;
    EXPECT_FALSE(MakeQuarnWindow().GetQuarnKernel()->IsFriendMode()) << "a club player";
}

TEST_F(PlayQuarnGameWinTest, ThePaneMenuListsTheProductPanesInSlotOrder) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    std::unique_ptr<RZPopupMenu> menu = window.CreatePaneMenu();
    const std::vector<unsigned> ids = ItemIds(*menu);
    const unsigned first = GridParentWindow::kPaneMenuFirstId;
    // The desktop path picks the engine text and the chat by their places from the end.
    ASSERT_GE(ids.size(), 6u);
    EXPECT_EQ(ids[0], first + ClockedGameWin::kNotationSlot);
    EXPECT_EQ(ids[1], first + ClockedGameWin::kClockSlot);
    EXPECT_EQ(ids[2], first + PlayQuarnGameWin::kProfileSlot);
    EXPECT_EQ(ids[3], first + PlayQuarnGameWin::kSeriousSlot);
    EXPECT_EQ(ids[4], first + PlayQuarnGameWin::kEngineTextSlot);
    EXPECT_EQ(ids[5], first + ClockedGameWin::kChatSlot);
    const std::size_t n = ids.size();
    EXPECT_EQ(ids[n - 6], first + PlayQuarnGameWin::kEngineTextSlot);
    EXPECT_EQ(ids[n - 5], first + ClockedGameWin::kChatSlot);
    EXPECT_EQ(ids[n - 2], PlayQuarnGameWin::kToggleEnginePaneItem);
    EXPECT_EQ(ids[n - 1], PlayQuarnGameWin::kToggleProfileItem);
}

TEST_F(PlayQuarnGameWinTest, EscapeAndCtrlF6AreTakenTheirShiftedFormsPassOn) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    const auto press = [&window](std::uint16_t code, std::uint16_t modifier) {
        return window.KeyInput(KeyEvent(0, KeyCode(code, modifier), 0));
    };
    EXPECT_TRUE(press(PlayQuarnGameWin::kKeyEscape, 0));
    EXPECT_TRUE(press(PlayQuarnGameWin::kKeyF6, KeyMod1));
    EXPECT_FALSE(press(PlayQuarnGameWin::kKeyEscape, KeyShift));
    EXPECT_FALSE(press(PlayQuarnGameWin::kKeyF6, KeyMod1 | KeyMod2));
}

// The position search in the database window: while a long operation runs the window says so
// (message 105) and searches nothing; without a database window there is nothing to search. The
// command counts as done in both cases.
TEST_F(PlayQuarnGameWinTest, ThePositionSearchWaitsForARunningOperation) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    ASSERT_TRUE(feedback->BeginOperation(SString("Blunder check")));
    EXPECT_TRUE(window.FindPositionInDatabase());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes.back().text, Message(PlayQuarnGameWin::kMsgOperationRuns));
    feedback->EndOperation();
    EXPECT_TRUE(window.FindPositionInDatabase());
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(PlayQuarnGameWinTest, ARatedGameSetsTheStateWordAndItsEndAllBits) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.SetSeriousMode(true);
    EXPECT_TRUE(window.IsSeriousMode());
    EXPECT_EQ(window.GetDisplayFlags(), PlayQuarnGameWin::kSeriousStateFlags);
    window.SetSeriousMode(false);
    EXPECT_FALSE(window.IsSeriousMode());
    EXPECT_EQ(window.GetDisplayFlags(), 0xFFFFFFFFu);
}

// ---- The tablebase check before a match ----

// The endgame bytes the fake library reports: the small group (6-35) and the large (36-110).
std::array<std::uint8_t, 128> endgameBytes{};

void FillEndgames(std::uint8_t* buffer, int size) {
    for (int i = 1; i < size && i < static_cast<int>(endgameBytes.size()); ++i)
        buffer[i] = endgameBytes[static_cast<std::size_t>(i)];
}

enum class Group { kNone, kSome, kAll };

void SetGroup(std::size_t first, std::size_t last, Group group) {
    for (std::size_t i = first; i <= last; ++i)
        endgameBytes[i] = group == Group::kAll || (group == Group::kSome && i == first) ? 1 : 0;
}

struct TablebaseCase {
    const char* name;
    Group small;
    Group large;
    std::vector<int> answers;
    std::vector<int> asked; // message numbers in order
    bool expected;
};

std::ostream& operator<<(std::ostream& out, const TablebaseCase& c) {
    return out << c.name;
}

class TablebaseCheck : public PlayQuarnGameWinTest,
                       public testing::WithParamInterface<TablebaseCase> {};

TEST_P(TablebaseCheck, AsksByTheGroupsPresent) {
    const TablebaseCase& c = GetParam();
    SetGroup(6, 35, c.small);
    SetGroup(36, 110, c.large);
    ChessEngine64::TablebaseAccess::Library library;
    library.hasEndgames = &FillEndgames;
    ChessEngine64::TablebaseAccess access(true, SString(), library);
    ChessEngine64::TablebaseAccess::Install(&access);
    ui.ScriptAnswers(c.answers);
    const bool answer = PlayQuarnGameWin::CheckTablebasesForMatch();
    ChessEngine64::TablebaseAccess::Install(nullptr);
    EXPECT_EQ(answer, c.expected);
    ASSERT_EQ(ui.boxes.size(), c.asked.size());
    for (std::size_t i = 0; i < c.asked.size(); ++i)
        EXPECT_EQ(ui.boxes[i].text, std::string(GetMessageText(c.asked[i]).GetStr())) << i;
}

constexpr int kYes = plat::IDYES;
constexpr int kNo = plat::IDNO;

INSTANTIATE_TEST_SUITE_P(
    Groups, TablebaseCheck,
    testing::Values(
        TablebaseCase{"NoSmall_No", Group::kNone, Group::kAll, {kNo}, {50116}, false},
        TablebaseCase{"NoSmall_Yes_AllLarge", Group::kNone, Group::kAll, {kYes}, {50116}, true},
        TablebaseCase{"SomeSmall_No", Group::kSome, Group::kAll, {kNo}, {50117}, false},
        TablebaseCase{"AllSmall_AllLarge", Group::kAll, Group::kAll, {}, {}, true},
        TablebaseCase{"AllSmall_SomeLarge_No", Group::kAll, Group::kSome, {kNo}, {50119}, false},
        TablebaseCase{"AllSmall_SomeLarge_Yes", Group::kAll, Group::kSome, {kYes}, {50119}, true},
        TablebaseCase{"AllSmall_NoLarge_No", Group::kAll, Group::kNone, {kNo}, {50118}, false},
        TablebaseCase{"SomeSmall_Yes_NoLarge_Yes",
                      Group::kSome,
                      Group::kNone,
                      {kYes, kYes},
                      {50117, 50118},
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayQuarnGameWinTest, WithoutTablebaseAccessAMatchStartsUnasked) {
    ChessEngine64::TablebaseAccess::Install(nullptr);
    EXPECT_TRUE(PlayQuarnGameWin::CheckTablebasesForMatch());
    EXPECT_TRUE(ui.boxes.empty());
}

// Without the program's device list a match between two computers cannot wait for a device:
// the user is told there is none, and releasing the devices has nothing to do.
TEST_F(PlayQuarnGameWinTest, WithoutTheProgramsDevicesTheMatchIsToldThereIsNone) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    ui.boxes.clear();
    EXPECT_FALSE(window.WaitForDevices());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, GetPlainMessageText(DeviceWait::kMsgNoDevice).GetStr());
    window.ReleaseDevices();
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(PlayQuarnGameWinTest, ScreenshotWithTheProductPanes) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.GetChatterPane()->SetText(SString("Let us play a good game."));
    window.GetSeriousDisplay()->SetLeftValue(-15);
    window.GetSeriousDisplay()->SetRightValue(30);
    window.CreateMoveTutorPane();
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"})
        window.GetKernel()->PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    for (int ply = 0; ply < 6; ++ply) {
        EvalScore score;
        score.kind = 0;
        score.depth = 12;
        score.value = static_cast<std::int16_t>(ply % 2 == 0 ? 35 : -20);
        window.GetEvaluationProfile()->RecordEvaluation(ply, score);
    }
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "playquarngamewin-before-panes.png");
    for (int slot : {int{ClockedGameWin::kChatSlot}, PlayQuarnGameWin::kEngineTextSlot,
                     PlayQuarnGameWin::kSeriousSlot, PlayQuarnGameWin::kTutorSlot,
                     PlayQuarnGameWin::kProfileSlot})
        window.TogglePane(slot);
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "playquarngamewin-panes-empty-engine.png");
    const Window& engineLines = *window.GetEngineTextPane()->GetList().GetBody();
    const int emptyLines = quarntest::DrawnBoxOf(engineLines).pixels;
    // The line comes the engine's way: the main engine's wrapper hands its texts to the pane.
    ASSERT_NE(window.GetEngineDriver(), nullptr);
    ChessEngine64::EngineTextListener* engineText =
        window.GetEngineDriver()->GetWrapper().engineTextLink;
    ASSERT_EQ(engineText, window.GetEngineTextPane());
    engineText->EngineText(SString("info string NNUE evaluation using nn-default.nnue enabled"));
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "playquarngamewin-panes.png");

    // The five panes take room in the window, and the engine's line shows in its pane.
    const std::string shots = std::string(ARDENIX_SCREENSHOTS) + "/";
    const auto before = quarntest::SavedPicture(shots + "playquarngamewin-before-panes.png");
    const auto withPanes =
        quarntest::SavedPicture(shots + "playquarngamewin-panes-empty-engine.png");
    ASSERT_FALSE(before.empty());
    EXPECT_GT(quarntest::DifferingPixels(before, withPanes), 20000u);
    EXPECT_GT(quarntest::DrawnBoxOf(engineLines).pixels, emptyLines + 50) << "the engine's line";
}

// ---- The arrangements ----

// Records the tool bar a mode shows alone.
class ToolBarRecorder : public LinkHdl {
public:
    long OnToolBar(void* bar) {
        bars.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(bar)));
        return 1;
    }
    Link GetLink() { return Link(this, static_cast<Link::Function>(&ToolBarRecorder::OnToolBar)); }
    std::vector<int> bars;
};

TEST_F(PlayQuarnGameWinTest, TheRatedGameLayoutShowsTheStakesOnlyWhenAsked) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.LayoutRatedGame(true);
    SettlePanes(window);
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kClockSlot));
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kNotationSlot));
    EXPECT_TRUE(window.IsPaneVisible(PlayQuarnGameWin::kSeriousSlot));
    EXPECT_FALSE(window.IsPaneVisible(PlayGameWin::kMainEngineSlot));
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "playquarngamewin-ratedgame.png");
    window.LayoutRatedGame(false);
    SettlePanes(window);
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kClockSlot));
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kSeriousSlot));
}

TEST_F(PlayQuarnGameWinTest, TheAllWindowsCommandShowsTheProductColumn) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.LayoutBoardChatNotation();
    SettlePanes(window);
    for (int slot : {ClockedGameWin::kClockSlot, ClockedGameWin::kNotationSlot,
                     PlayQuarnGameWin::kProfileSlot, ClockedGameWin::kChatSlot})
        EXPECT_TRUE(window.IsPaneVisible(slot)) << slot;
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kSeriousSlot));
    // The recipes carry the arrangement's neighbours.
    EXPECT_STREQ(window.recipes[PlayQuarnGameWin::kProfileSlot].name.GetStr(), "EvProf");
    ASSERT_TRUE(PaintOnceBoardIsLaidOut(*window.GetBoardArea())) << "the board's layout is done";
    SaveScreenshot(window, "playquarngamewin-allwindows.png");
    window.LayoutBoardAndNotation();
    SettlePanes(window);
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kNotationSlot));
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
}

TEST_F(PlayQuarnGameWinTest, TheBookAndProfileLayoutsShowTheirPanes) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.LayoutProfile();
    SettlePanes(window);
    EXPECT_TRUE(window.IsPaneVisible(PlayQuarnGameWin::kProfileSlot));
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kNotationSlot));
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kClockSlot));
    window.LayoutAllWindowsWithTutor();
    SettlePanes(window);
    // The tutor does not exist before its first use: its recipe is written, the pane not shown.
    EXPECT_STREQ(window.recipes[PlayQuarnGameWin::kTutorSlot].name.GetStr(), "MvTutor");
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kTutorSlot));
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
}

// The arrangements close the kibitzers' panes down to the main engine's (the book's keeps
// them), set the main engine's variation board as the arrangement asks, and the rated game's
// cuts the main engine down to one line.
TEST_F(PlayQuarnGameWinTest, TheArrangementsKeepTheMainEnginePaneAndSetItsDisplay) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EnginePaneSet& engines = *window.GetEnginePaneSet();
    EngineOutputWindow* main = engines.GetOrCreatePane(0);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(engines.GetOrCreatePane(1), nullptr);
    ASSERT_NE(engines.GetOrCreatePane(2), nullptr);
    window.LayoutBook();
    SettlePanes(window);
    EXPECT_EQ(engines.GetPaneCount(), 3);
    ASSERT_FALSE(main->GetSearchInfo().varBoard);
    window.LayoutWithOneEngine();
    SettlePanes(window);
    EXPECT_EQ(engines.GetPaneCount(), 1);
    EXPECT_EQ(engines.GetPane(0), main);
    EXPECT_TRUE(main->GetSearchInfo().varBoard) << "the big engine pane shows its board";
    window.LayoutBoardAndNotation();
    SettlePanes(window);
    EXPECT_EQ(engines.GetPane(0), main);
    EXPECT_FALSE(main->GetSearchInfo().varBoard) << "the big notation leaves it out";
    window.SetEnginePaneAnalysisMode(true);
    main->ChangeLineCount(2);
    ASSERT_GT(main->GetLineCount(), 1);
    window.LayoutRatedGame(false);
    SettlePanes(window);
    EXPECT_EQ(main->GetLineCount(), 1);
}

// The notation's recipe (slot 0) is written with the arrangement's neighbours and size, in
// thousandths of the host's layout area: left of the board, 55 % of the width and the height
// below the clock; right of the board over the big engine pane, the width the board (as high as
// half the area) leaves and half the height.
TEST_F(PlayQuarnGameWinTest, EachArrangementWritesTheNotationsRecipe) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    const GridLayoutRecipe& notation = window.recipes[ClockedGameWin::kNotationSlot];
    window.LayoutBoardAndNotation();
    SettlePanes(window);
    EXPECT_STREQ(notation.name.GetStr(), "Nota");
    ASSERT_EQ(notation.neighbourCount, 3);
    EXPECT_STREQ(notation.neighbourNames[0].GetStr(), "GFS");
    EXPECT_STREQ(notation.neighbourSides[0].GetStr(), "R") << "the board right of the notation";
    EXPECT_EQ(notation.size, Size(550, 871));
    window.LayoutWithOneEngine();
    SettlePanes(window);
    ASSERT_EQ(notation.neighbourCount, 2);
    EXPECT_STREQ(notation.neighbourSides[0].GetStr(), "L") << "the board left of the notation";
    EXPECT_EQ(notation.size, Size(650, 500));
}

TEST_F(PlayQuarnGameWinTest, TheAllWindowsWithTutorArrangementShowsATutorThatExists) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.CreateMoveTutorPane();
    window.LayoutAllWindowsWithTutor();
    SettlePanes(window);
    EXPECT_TRUE(window.IsPaneVisible(PlayQuarnGameWin::kTutorSlot));
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
}

struct ModeCase {
    const char* name;
    int mode;
    std::vector<int> bars;
    bool tabsShown;
};

class ModeLayouts : public PlayQuarnGameWinTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeLayouts, ShowTheModesToolBarAloneAndHideTheNotationTabs) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    ToolBarRecorder recorder;
    window.toolBarModeLink = recorder.GetLink();
    window.ApplyModeLayout(GetParam().mode);
    SettlePanes(window);
    EXPECT_EQ(recorder.bars, GetParam().bars);
    TabWindow* tabs = window.GetNotationPane()->GetTabWindow();
    EXPECT_EQ(tabs->IsTabStripShown(), GetParam().tabsShown);
    window.RestoreTemporaryLayout();
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeLayouts,
                         testing::Values(ModeCase{"EngineMatch", 2, {7}, false},
                                         ModeCase{"MonteCarloKeepsTheTabs", 3, {8}, true},
                                         ModeCase{"ShootOut", 4, {8}, false},
                                         ModeCase{"Analysis", 5, {8}, false},
                                         ModeCase{"Auto232Match", 6, {7}, false},
                                         ModeCase{"OtherModesOnlyHideTheTabs", 7, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayQuarnGameWinTest, BackspaceInterruptsTheCharactersScript) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    RecordingConsole console;
    auto interpreter = std::make_unique<D3CommandInterpreter>(&console);
    D3CommandInterpreter& script = *interpreter;
    int presses = 0;
    // The key arrives while the script runs, as the pumped messages bring it.
    script.AddCommand(std::make_unique<ScriptTestCommand>(
        "press", std::vector<std::int32_t>{}, [&](InterpreterArguments&) {
            ++presses;
            window.KeyInput(KeyEvent(0, KeyCode(PlayQuarnGameWin::kKeyBackspace, 0), 0));
            return nullptr;
        }));
    console.script = SString("walk = 1\npress\nwalk = 2");
    window.SetCommandInterpreter(std::move(interpreter));
    EXPECT_STREQ(script.Run(false)->GetText().GetStr(), "Ready.");
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(script.IsRunning());
    EXPECT_EQ(console.printed, std::vector<std::string>{"Program interrupted (400, 15)"});
}

// A script whose every pass fails on its first line still hears the key: the messages are
// processed between passes too.
TEST_F(PlayQuarnGameWinTest, BackspaceStopsAScriptThatFailsOnItsFirstLine) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    // Ends the run itself, should the key never arrive.
    class EndlessGuardConsole : public RecordingConsole {
    public:
        void Print(const SString& text, std::int32_t first, std::int32_t second) override {
            RecordingConsole::Print(text, first, second);
            if (printed.size() == 10000 && interpreter)
                interpreter->Interrupt();
        }
        CommandInterpreter* interpreter = nullptr;
    } console;
    auto interpreter = std::make_unique<D3CommandInterpreter>(&console);
    D3CommandInterpreter& script = *interpreter;
    console.interpreter = &script;
    console.script = SString("7 = walk");
    window.SetCommandInterpreter(std::move(interpreter));
    plat::PostMessage(window.GetHWND(), plat::WM_KEYDOWN, plat::VK_BACK, 0);
    EXPECT_STREQ(script.Run(false)->GetText().GetStr(), "Ready.");
    ASSERT_FALSE(console.printed.empty());
    EXPECT_LT(console.printed.size(), 10000u) << "the key stopped the run";
    EXPECT_EQ(console.printed.front(),
              "Error: Unknown variable name, command or keyword (700, 12)");
}

TEST_F(PlayQuarnGameWinTest, TheBookCommandsWithoutAWritableBookAskForNothing) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    int asked = 0;
    window.SetBookSourceChooser([&asked](PlayQuarnGameWin::BookSource, SString&) {
        ++asked;
        return true;
    });
    EXPECT_FALSE(window.LearnBookFromGames());
    EXPECT_FALSE(window.AddPriorityAnalysis());
    EXPECT_FALSE(window.ImportOldBook());
    EXPECT_EQ(asked, 0);
}

// A book of the older format holding the one move (like "a2a3"): its squares with their halves
// swapped, the record marked as the book's last.
std::vector<std::uint8_t> OldBookOf(const char* move) {
    const auto coded = [](const char* square) {
        const int s = booktest::Sq(square);
        return static_cast<std::uint8_t>(((s & 7) << 3) | ((s >> 3) & 7));
    };
    return {static_cast<std::uint8_t>(coded(move) | 64 | 128),
            static_cast<std::uint8_t>(coded(move + 2) | (3 << 6))};
}

// With a writable book in the book pane, each book command asks for its source: a cancelled
// choice and a database that does not open change nothing; the learning and the analysis run
// their range dialog over an opened database (its Cancel ends the command), the analysis makes
// a game's good moves the book's tournament lines, and a chosen old book is read into the book's
// tree. A book whose editing ended is not offered.
TEST_F(PlayQuarnGameWinTest, TheBookCommandsReadTheChosenSourceIntoTheShownBook) {
    InstallRtgBookOpener();
    booktest::ScratchFolder files;
    const std::string bookPath = files.File("Own.rtg");
    {
        PositionTree made{SString(bookPath.c_str())};
        booktest::ForEachGame(
            booktest::RealGames("pgn-extract_test_fischer.pgn"), 1,
            [&made](RZGame& game) { made.AddGame(game, PositionTree::kAddGames); });
    }
    // The analysis game marks White's first move good.
    const std::string analysis = files.File("Analysis.pgn");
    std::ofstream(analysis) << "[White \"Analyst\"]\n[Black \"Analyst\"]\n[Result \"*\"]\n\n"
                               "1. a4! a5 *\n\n"
                               "[White \"Analyst\"]\n[Black \"Analyst\"]\n[Result \"*\"]\n\n"
                               "1. h4! h5 *\n";
    const SString games(files.File("Games.rzg").c_str());
    {
        PgnDatabase pgn(SString(analysis.c_str()), false, false);
        RzgDatabase native(games, true, false);
        ImportParameters params;
        int last = 2;
        ASSERT_EQ(native.ImportRange(&pgn, 1, &last, &params), 0);
    }
    SetDBManager(std::make_unique<DBManager>());
    PlayQuarnGameWin& window = MakeQuarnWindow();
    ChessEngine64::BookManager books;
    ChessEngine64::OpeningsBook* book = books.OpenBook(SString(bookPath.c_str()));
    ASSERT_NE(book, nullptr);
    window.SetBook(book);
    books.ReleaseBook(book);
    ASSERT_NE(window.GetBook(), nullptr);
    PositionTree& tree = *window.GetBook()->GetTree();

    using Source = PlayQuarnGameWin::BookSource;
    std::vector<Source> asked;
    bool chosen = false;
    SString chosenPath;
    window.SetBookSourceChooser([&](Source source, SString& path) {
        asked.push_back(source);
        path = chosenPath;
        return chosen;
    });
    EXPECT_FALSE(window.LearnBookFromGames());
    EXPECT_FALSE(window.AddPriorityAnalysis());
    EXPECT_FALSE(window.ImportOldBook());
    EXPECT_EQ(asked, (std::vector<Source>{Source::kDatabase, Source::kDatabase, Source::kOldBook}));

    chosen = true;
    chosenPath = SString(files.File("Missing.rzg").c_str());
    EXPECT_FALSE(window.LearnBookFromGames());
    EXPECT_FALSE(window.AddPriorityAnalysis());

    // Both range dialogs offer every game of the database, 1 to 2.
    chosenPath = games;
    ModalDialogDriver driver;
    std::vector<std::string> offered;
    for (int run = 0; run < 2; ++run)
        driver.Arm([&offered](plat::HWND dialog) {
            offered.push_back(
                plat::GetWindowText(plat::GetDlgItem(dialog, CBookRangeDialog::kFrom)) + "-" +
                plat::GetWindowText(plat::GetDlgItem(dialog, CBookRangeDialog::kTo)));
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
    EXPECT_FALSE(window.LearnBookFromGames());
    EXPECT_FALSE(window.AddPriorityAnalysis());
    EXPECT_EQ(driver.Pending(), 0u) << "both commands showed their range dialog";
    EXPECT_EQ(offered, (std::vector<std::string>{"1-2", "1-2"}));

    // The analysis over game 1 adds its moves and makes its good move White's tournament line:
    // the move to play, the book's other first move (Fischer's 1.e4) one to avoid.
    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(plat::GetDlgItem(dialog, CBookRangeDialog::kTo), "1");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(window.AddPriorityAnalysis());
    QuarnItem learned;
    ASSERT_TRUE(tree.Lookup(*booktest::After({"a2a4"}), nullptr, &learned));
    EXPECT_EQ(learned.userFlags, 0x80);
    ASSERT_TRUE(tree.Lookup(*booktest::After({"e2e4"}), nullptr, &learned));
    EXPECT_EQ(learned.userFlags, 0x40);
    EXPECT_TRUE(tree.Lookup(*booktest::After({"a2a4", "a7a5"})));
    EXPECT_FALSE(tree.Lookup(*booktest::After({"h2h4"}))) << "game 2 lay outside the range";
    // OK on the offered range takes every game.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_TRUE(window.AddPriorityAnalysis());
    ASSERT_TRUE(tree.Lookup(*booktest::After({"h2h4"}), nullptr, &learned));
    EXPECT_EQ(learned.userFlags, 0x80);

    const std::string old = files.File("old.qbk");
    booktest::WriteBytes(old, OldBookOf("a2a3"));
    chosenPath = SString(old.c_str());
    ASSERT_FALSE(tree.Lookup(*booktest::After({"a2a3"})));
    EXPECT_TRUE(window.ImportOldBook());
    EXPECT_TRUE(tree.Lookup(*booktest::After({"a2a3"})));

    // Once the book's editing has ended, its tree is not written: nothing is asked.
    window.GetBookPane()->EndTreeEditing();
    asked.clear();
    EXPECT_FALSE(window.LearnBookFromGames());
    EXPECT_FALSE(window.ImportOldBook());
    EXPECT_TRUE(asked.empty());
    SetDBManager(nullptr);
}

TEST_F(PlayQuarnGameWinTest, TheBoardPaneIsTheProducts) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EXPECT_NE(dynamic_cast<QuarnBoardArea*>(window.GetBoardArea()), nullptr);
}

// The window's training dialogs with the training of the current game confirmed.
class CurrentGameConfirmed final : public TrainingDialogs {
public:
    bool AskCurrentGameTraining(LineTrainer&) override { return true; }
};

// The training of the current game chooses the colours while the engine plays and is the
// window's training of its kind; a training left running while the engine is switched off is
// neither. (The opening and endgame trainings start
// only from their databases: the product kernel's tests run them.)
TEST_F(PlayQuarnGameWinTest, ATrainingDrivesTheColoursOnlyWithTheEngineOn) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    PlayQuarnGameKernel& kernel = *window.GetQuarnKernel();
    // The user confirms the training of the current game.
    kernel.GetLineTraining().SetView(std::make_unique<CurrentGameConfirmed>());
    EXPECT_FALSE(kernel.IsColourDrivingTraining());
    EXPECT_FALSE(window.IsTrainingKind(1)) << "no training";
    kernel.ToggleTraining(1);
    EXPECT_TRUE(kernel.IsColourDrivingTraining());
    EXPECT_TRUE(window.IsTrainingKind(1));
    EXPECT_FALSE(window.IsTrainingKind(2)) << "another kind";
    EXPECT_TRUE(window.SetEngineOff(true));
    EXPECT_FALSE(kernel.IsColourDrivingTraining()) << "engine off";
    EXPECT_FALSE(window.IsTrainingKind(1)) << "engine off";
    EXPECT_TRUE(window.SetEngineOff(false));
    kernel.ToggleTraining(1);
    EXPECT_FALSE(kernel.IsColourDrivingTraining()) << "stopped";
}

} // namespace
