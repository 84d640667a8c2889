// The game window's layouts and window operations: the board of the board-chat-notation preset
// capped at the area's height less 80, the narrow window at the right edge with a width a
// window can take, the presets' visible panes and free space, the layout file written and read
// back ("ControlBoard", "NotaSel", the "Engines" group), the picture extensions, the move-number
// prompt on an empty game and the book pane moved out of the tabs and back.
#include "app/boards/area/boardarea.h"
#include "app/core/feedback/questions.h"
#include "app/engines/localenginemanager.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/panegrid/grid/gridbag.h"
#include "app/panegrid/panes/tabingridwindow.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/book/bookingamewindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/settings/rzconfig.h"

#include <string>

namespace {

// One row for the board of that preset: the area and the controls' size go in, the board's width
// and height are expected out. In every row the height is the width less the controls, so Square
// expects 400 - 40 = 360.
struct ChatCase {
    const char* name;
    Size area;
    int controls;
    int width;
    int height;
};

class ChatBoard : public ::testing::TestWithParam<ChatCase> {};

TEST_P(ChatBoard, HalfTheWidthCappedByTheHeight) {
    const ChatCase& c = GetParam();
    // The size is worked out from the two arguments alone, with no window, so this fixture does
    // without GameWinTest and its host.
    const ClockedGameWin::ChatBoard board = ClockedGameWin::ChatBoardSize(c.area, c.controls);
    EXPECT_EQ(board.width, c.width);
    EXPECT_EQ(board.height, c.height);
}

// Half the width is rounded up: 801 gives 401, not 400. WideAndLow starts from 1600 / 2 = 800, far
// more than an area 500 high can hold, so the cap of 500 - 80 = 420 sets the height and the width
// is worked back from it as 420 + 40 = 460.
INSTANTIATE_TEST_SUITE_P(Areas, ChatBoard,
                         ::testing::Values(ChatCase{"Square", Size(800, 800), 40, 400, 360},
                                           ChatCase{"OddWidth", Size(801, 800), 0, 401, 401},
                                           // Wide and low: the board is H - 80 high.
                                           ChatCase{"WideAndLow", Size(1600, 500), 40, 460, 420}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected frame holds the position as well as the size, so a row fails on a wrong edge even
// when the width and height are right.
struct NarrowCase {
    const char* name;
    Size usable;
    int controls;
    CRectangle frame;
};

class NarrowWindow : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowWindow, StandsAtTheRightEdgeWithAWidthAWindowCanTake) {
    const NarrowCase& c = GetParam();
    EXPECT_EQ(ClockedGameWin::NarrowWindowRect(c.usable, c.controls), c.frame);
}

// The left edge is the usable width less the window's width: 1280 - 400 = 880, and 300 - 300 = 0
// where the screen has less than 400 to give. Tall and Narrow differ in height by 40, exactly
// their difference in controls, so the width cut to 300 does not lower the height.
INSTANTIATE_TEST_SUITE_P(Screens, NarrowWindow,
                         ::testing::Values(NarrowCase{"Tall", Size(1280, 1024), 40,
                                                      CRectangle(Point(880, 10), Size(400, 520))},
                                           // The height capped at UH - 80 keeps the width of 400.
                                           NarrowCase{"Low", Size(1280, 500), 40,
                                                      CRectangle(Point(880, 10), Size(400, 420))},
                                           NarrowCase{"Narrow", Size(300, 900), 0,
                                                      CRectangle(Point(0, 10), Size(300, 480))}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    const char* chosen;
    const char* saved;
};

class PictureExtension : public ::testing::TestWithParam<PictureCase> {};

// The extension decides the picture's kind, so it is compared without regard to case and written
// back in lower case; anything else, or no extension at all, ends in .jpg.
TEST_P(PictureExtension, JpgUnlessJpgOrBmp) {
    EXPECT_EQ(ClockedGameWin::PicturePath(SString(GetParam().chosen)), SString(GetParam().saved));
}

INSTANTIATE_TEST_SUITE_P(Names, PictureExtension,
                         ::testing::Values(PictureCase{"Png", "/p/board.png", "/p/board.jpg"},
                                           PictureCase{"UpperBmp", "/p/board.BMP", "/p/board.bmp"},
                                           PictureCase{"Jpg", "/p/board.jpg", "/p/board.jpg"},
                                           PictureCase{"None", "/p/board", "/p/board.jpg"}),
                         [](const auto& info) { return std::string(info.param.name); });

using GameWinLayoutTest = GameWinTest;

// The presets run one after another on the same window, so each has to undo what the one before it
// left behind: panes shown, free space taken, the tab selected.
TEST_F(GameWinLayoutTest, PresetsShowTheirPanesAndSizeTheBoard) {
    ClockedGameWin& win = MakeWindow();
    const Size area = win.GetLayoutArea();
    win.LayoutBoardOnly();
    EXPECT_FALSE(win.visible[ClockedGameWin::kNotationSlot]);
    // The free space is counted in thousandths of the layout area, so 1000 by 1000 means that the
    // board has all of it.
    EXPECT_EQ(win.freeSpaceSize, Size(1000, 1000));
    win.LayoutBoardAndNotation();
    EXPECT_TRUE(win.visible[ClockedGameWin::kNotationSlot]);
    // The board's part is cut to a whole pixel before it is subtracted, and the division cuts
    // again, so the expected value has to follow the same order. For an area 801 wide: 0.55 * 801
    // = 440.55 becomes 440, which leaves 361, and 361 * 1000 / 801 gives 450.
    EXPECT_EQ(win.freeSpaceSize.Width(),
              (area.Width() - static_cast<int>(0.55 * area.Width())) * 1000 / area.Width());
    const GridLayoutRecipe& notation = win.recipes[ClockedGameWin::kNotationSlot];
    // This stops the test before the arrays below are read at index 0 without an entry there.
    ASSERT_EQ(notation.neighbourCount, 1);
    EXPECT_EQ(notation.neighbourNames[0], SString("GFS"));
    EXPECT_EQ(notation.neighbourSides[0], SString("L")) << "the board at the notation's left";
    win.LayoutAnalysis();
    EXPECT_FALSE(win.visible[ClockedGameWin::kFirstEngineSlot]) << "no engine, no Eng0 pane";
    EXPECT_EQ(win.recipes[ClockedGameWin::kAnalysisSlot].name, SString("Analysis"));
    win.LayoutBookBesideBoard();
    EXPECT_TRUE(win.IsBookTabVisible());
    // The book tab was brought forward by the preset before. The square board has to select the
    // first notation tab again, not just leave the pane visible.
    win.LayoutSquareBoard();
    EXPECT_FALSE(win.IsBookTabVisible()) << "the first notation tab again";
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
}

// The presets with an engine keep the window's engine pane and show it; the others close it.
TEST_F(GameWinLayoutTest, OnlyThePresetsWithAnEngineKeepTheEnginePane) {
    // The preset's text goes into the failure messages, because the loop runs all the cases inside
    // one test and the test's name does not tell them apart.
    struct Case {
        const char* preset;
        void (ClockedGameWin::*apply)();
        bool keeps;
    };
    for (const Case& test :
         {Case{"with one engine", &ClockedGameWin::LayoutWithOneEngine, true},
          Case{"analysis", &ClockedGameWin::LayoutAnalysis, true},
          Case{"board only", &ClockedGameWin::LayoutBoardOnly, false},
          Case{"board and notation", &ClockedGameWin::LayoutBoardAndNotation, false},
          Case{"square board", &ClockedGameWin::LayoutSquareBoard, false}}) {
        ClockedGameWin& win = MakeWindow();
        // The pane has to exist before the preset is applied. Without it the presets that close
        // engine panes would find nothing to close, and their expected count of 0 would hold
        // whatever they did.
        ASSERT_NE(win.GetEnginePaneSet()->CreateNextPane(), nullptr);
        (win.*test.apply)();
        EXPECT_EQ(win.CountEnginePanes(), test.keeps ? 1 : 0) << test.preset;
        EXPECT_EQ(win.visible[ClockedGameWin::kFirstEngineSlot], test.keeps) << test.preset;
    }
}

TEST_F(GameWinLayoutTest, TheLayoutFileIsWrittenAndReadBack) {
    ClockedGameWin& win = MakeWindow();
    // One step makes the selected index 1, so the file has to carry a choice made by the user and
    // not just a default of 0.
    win.SelectNextNotationTab();
    const DirEntry file = folder.Entry("layouts/Saved.lay");
    win.SaveLayoutFile(file);
    {
        // The inner block ends the config object before the window reads the same file. The
        // variables start at values the file should not hold (false, -1), so a key that was not
        // read cannot pass for a right one.
        RZConfig config(file);
        ASSERT_TRUE(config.OpenGroup(SString("GameConfig")));
        bool control = false;
        int selected = -1;
        EXPECT_TRUE(config.ReadBool(SString("ControlBoard"), control));
        EXPECT_TRUE(control);
        EXPECT_TRUE(config.ReadInt(SString("NotaSel"), selected));
        EXPECT_EQ(selected, 1);
        ASSERT_TRUE(config.OpenGroup(SString("Engines")));
        int engines = -1;
        EXPECT_TRUE(config.ReadInt(SString("NEngines"), engines));
        EXPECT_EQ(engines, 0);
    }
    // The window is moved away from the saved state in both respects, tab and visible panes.
    // Otherwise the checks after loading would hold even if the load did nothing.
    win.SelectNotationTab();
    win.LayoutBoardOnly();
    win.LoadLayoutFile(file);
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    EXPECT_EQ(win.GetNotationPane()->GetTabWindow()->GetCurSel(), 1);
}

TEST_F(GameWinLayoutTest, MoveNumberOnAnEmptyGameOffersMoveOneAndGoesToTheStart) {
    // The window is made by hand to give it an empty game, and it is never built: the command has
    // to work with a kernel alone, before there are panes.
    window = std::make_unique<TestGameWin>(host.get(), folder.Entry("Default.lay"));
    window->CreateKernel(new RZGame, true);
    int offeredMaximum = 0;
    // The answerer stands in for the prompt and accepts the largest number offered. It holds a
    // reference to a local variable, so it is taken out again right after the command, before any
    // check could leave the test.
    SetNumberAnswerer([&](const SString&, int& value, int, int maximum) {
        offeredMaximum = maximum;
        value = maximum;
        return true;
    });
    window->GoToMoveNumber();
    SetNumberAnswerer(nullptr);
    EXPECT_EQ(offeredMaximum, 1);
    EXPECT_EQ(window->GetKernel()->GetCurrentPly(), 0);
    EXPECT_FALSE(window->HasMoves());
}

TEST_F(GameWinLayoutTest, TheBookPaneLeavesTheTabsAndComesBack) {
    ClockedGameWin& win = MakeWindow();
    // This reference is kept across both toggles, so the tab window itself has to survive while
    // the book tab is taken out and put back.
    TabWindow& tabs = *win.GetNotationPane()->GetTabWindow();
    EXPECT_EQ(win.GetBookTabIndex(), 2);
    win.ToggleBookPane();
    EXPECT_EQ(win.panes[ClockedGameWin::kBookSlot], win.GetBookPane());
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kBookSlot));
    // The book counts as visible in its own slot too, while the check for a selected tab is false
    // because there is no book tab then.
    EXPECT_TRUE(win.IsBookTabVisible());
    EXPECT_FALSE(win.IsBookTabSelected());
    win.ToggleBookPane();
    // An empty slot and the tab text together show that the pane has one place at a time. The tab
    // returns at its old index 2.
    EXPECT_EQ(win.panes[ClockedGameWin::kBookSlot], nullptr);
    EXPECT_EQ(tabs.GetTabText(2), SString("Book"));
    win.SelectBookTab();
    EXPECT_TRUE(win.IsBookTabSelected());
}

} // namespace

TEST_F(GameWinLayoutTest, TheTemporaryLayoutComesBackOnceAndIsThenGone) {
    // The temporary file's path is built below this root, as the path check further down shows, so
    // the test writes inside its own folder.
    chess.NonGameRoot = folder.Entry("work");
    ClockedGameWin& win = MakeWindow();
    EXPECT_FALSE(win.RestoreTemporaryLayout()) << "nothing saved yet";
    const std::string path = win.GetTemporaryLayoutPath().GetFull().GetStr();
    EXPECT_EQ(path, (folder / "work" / "Temp" / "QLayouts" / "$" / "Ardenix.lay").string());
    ASSERT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    win.SaveTemporaryLayout();
    // Hiding the notation between saving and restoring makes the restore visible. The second round
    // does the same and expects the notation to stay hidden, since a restore without a file
    // returns false and leaves the panes alone.
    win.LayoutBoardOnly();
    ASSERT_FALSE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    ASSERT_TRUE(win.RestoreTemporaryLayout());
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
    win.LayoutBoardOnly();
    EXPECT_FALSE(win.RestoreTemporaryLayout()) << "the file was deleted after reading";
    EXPECT_FALSE(win.IsPaneVisible(ClockedGameWin::kNotationSlot));
}

TEST_F(GameWinLayoutTest, ALayoutFileNamingAMissingTabKeepsATabOfThePane) {
    ClockedGameWin& win = MakeWindow();
    const DirEntry file = folder.Entry("Broken.lay");
    win.SaveLayoutFile(file);
    {
        RZConfig config(file);
        // The group written by the save is changed in place, so the rest of the layout stays valid
        // and just the tab index is out of range. The flush puts the change into the file before
        // the window reads it.
        ASSERT_TRUE(config.ContinueGroup(SString("GameConfig")));
        config.WriteInt(SString("NotaSel"), 1000000);
        config.Flush();
    }
    win.LoadLayoutFile(file);
    TabWindow* tabs = win.GetNotationPane()->GetTabWindow();
    // The test accepts any tab from 0 to the count less one. It does not fix which one is chosen,
    // just that the pane is not left without a selected tab.
    EXPECT_GE(tabs->GetCurSel(), 0);
    EXPECT_LT(tabs->GetCurSel(), tabs->GetTabCount());
}

TEST_F(GameWinLayoutTest, ClosingAWindowWithAnEnginePaneClosesItsEngine) {
    ClockedGameWin& win = MakeWindow();
    ASSERT_NE(win.GetEnginePaneSet()->CreateNextPane(), nullptr);
    // With no engine running at this point, the final count of 0 would prove nothing.
    ASSERT_GT(win.GetEngineManager()->GetEngineCount(), 0);
    EXPECT_TRUE(win.CanClose());
    // The request closes the engines but must leave the window object alive, since its engine
    // manager is asked for the count afterwards.
    EXPECT_TRUE(win.CloseRequest());
    EXPECT_EQ(win.GetEngineManager()->GetEngineCount(), 0);
}

// Closing an engine pane, the first as well as a later one, closes its engine; the analysis
// pane, asked for, stands shown.
TEST_F(GameWinLayoutTest, ClosingAnEnginePaneClosesItsEngineAndTheAnalysisPaneShows) {
    // Two engines run in each round, so closing index 0 leaves a later pane behind and closing
    // index 1 leaves the first. In both rounds the count has to fall from 2 to 1: the other engine
    // goes on.
    for (const int closed : {0, 1}) {
        ClockedGameWin& win = MakeWindow();
        EnginePaneSet& set = *win.GetEnginePaneSet();
        ASSERT_NE(set.CreateNextPane(), nullptr);
        ASSERT_NE(set.CreateNextPane(), nullptr);
        ASSERT_EQ(win.GetEngineManager()->GetEngineCount(), 2);
        win.ClosePane(set.GetPane(closed));
        EXPECT_EQ(win.GetEngineManager()->GetEngineCount(), 1) << closed;
    }
    ClockedGameWin& win = MakeWindow();
    ASSERT_TRUE(win.ShowAnalysisPane());
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kAnalysisSlot));
}

// The name becomes part of the test's name and of the screenshot's file name. It therefore has to
// be unique and made of letters, digits or underscores, as googletest demands.
struct PresetCase {
    const char* name;
    void (ClockedGameWin::*preset)();
};

// GameWinTest already brings the googletest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring that base a second time.
class PresetScreenshot : public GameWinTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetScreenshot, ShowsTheBoard) {
    ClockedGameWin& win = MakeWindow();
    // The game is moved on before the preset is applied, so the layout is laid out and painted
    // with a position from the middle of the game.
    win.GetKernel()->GotoMove(12);
    (win.*GetParam().preset)();
    PumpFor(200);
    ASSERT_NE(win.GetBoardArea(), nullptr);
    EXPECT_TRUE(win.GetBoardArea()->IsVisible());
    SaveScreenshot(win, (std::string("layout_") + GetParam().name + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetScreenshot,
    ::testing::Values(PresetCase{"BoardAndNotation", &ClockedGameWin::LayoutBoardAndNotation},
                      PresetCase{"SquareBoard", &ClockedGameWin::LayoutSquareBoard},
                      PresetCase{"NotationBesideBoard", &ClockedGameWin::LayoutNotationBesideBoard},
                      PresetCase{"BoardOnly", &ClockedGameWin::LayoutBoardOnly},
                      PresetCase{"BoardAndClock", &ClockedGameWin::LayoutBoardAndClock},
                      PresetCase{"WithOneEngine", &ClockedGameWin::LayoutWithOneEngine},
                      PresetCase{"BookBesideBoard", &ClockedGameWin::LayoutBookBesideBoard},
                      PresetCase{"BoardChatNotation", &ClockedGameWin::LayoutBoardChatNotation},
                      PresetCase{"Analysis", &ClockedGameWin::LayoutAnalysis},
                      PresetCase{"MaximizedDefault", &ClockedGameWin::LayoutMaximizedDefault}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

namespace {

// After a layout is read the control board stands in slot 20 only when it is wanted and the
// board is not flat; the media, recorder and editor slots stay hidden whatever the file says.
struct ControlCase {
    // The expected value is wanted && threeD: FlatAndWanted gives true && false, so the board
    // stays hidden although the wish is kept.
    const char* name;
    bool threeD;
    bool wanted;
    bool shown;
};

class ControlBoardAfterLayout : public GameWinLayoutTest,
                                public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlBoardAfterLayout, ShownOnlyWhenWantedBesideARaisedBoard) {
    ClockedGameWin& win = MakeWindow();
    if (!GetParam().wanted) {
        // A new window wants the control board, so a toggle that merely negated the wish would
        // leave it wanted after two calls. The check below expects it unwanted: the toggle goes by
        // more than that flag.
        win.ToggleControlBoard();
        win.ToggleControlBoard();
    }
    ASSERT_EQ(win.IsControlBoardWanted(), GetParam().wanted);
    const DirEntry file = folder.Entry("Control.lay");
    win.SaveLayoutFile(file);
    // The board's kind changes after the save, so the file was written under the same conditions
    // in every row and the decision has to be taken while loading.
    board.threeD = GetParam().threeD;
    win.LoadLayoutFile(file);
    EXPECT_EQ(win.IsControlBoardVisible(), GetParam().shown);
    // The wish outlives a layout in which the control board cannot be shown. If loading cleared
    // it, a flat board would lose the user's choice.
    EXPECT_EQ(win.IsControlBoardWanted(), GetParam().wanted);
    // The flags are set by hand to imitate a layout that shows these slots; AfterPanesCreated then
    // has to clear them.
    for (const int slot :
         {ClockedGameWin::kMediaSlot, ClockedGameWin::kEncoderSlot, ClockedGameWin::kEditorSlot})
        win.visible[slot] = true;
    win.AfterPanesCreated();
    // There is no ASSERT between the change to threeD and this line, so the flat board is put back
    // even when a check above fails.
    board.threeD = false;
    EXPECT_FALSE(win.IsPaneVisible(ClockedGameWin::kMediaSlot));
    EXPECT_FALSE(win.IsPaneVisible(ClockedGameWin::kEncoderSlot));
    EXPECT_FALSE(win.IsEditorPaneVisible());
}

INSTANTIATE_TEST_SUITE_P(Boards, ControlBoardAfterLayout,
                         ::testing::Values(ControlCase{"RaisedAndWanted", true, true, true},
                                           ControlCase{"RaisedNotWanted", true, false, false},
                                           ControlCase{"FlatAndWanted", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWinLayoutTest, TheBookPaneStandsWhereTheLayoutFilePutIt) {
    ClockedGameWin& win = MakeWindow();
    // Two files are saved from the same window, one with the book in the tabs and one with it in
    // its own slot, so loading them in turn has to move the pane both ways.
    const DirEntry inTabs = folder.Entry("BookInTabs.lay");
    win.SaveLayoutFile(inTabs);
    win.ToggleBookPane();
    ASSERT_EQ(win.panes[ClockedGameWin::kBookSlot], win.GetBookPane());
    const DirEntry file = folder.Entry("BookAlone.lay");
    win.SaveLayoutFile(file);
    // The pane goes back into the tabs before the file is read; otherwise it would already stand
    // where the file wants it.
    win.ToggleBookPane();
    ASSERT_EQ(win.panes[ClockedGameWin::kBookSlot], nullptr);
    win.LoadLayoutFile(file);
    EXPECT_EQ(win.panes[ClockedGameWin::kBookSlot], win.GetBookPane());
    EXPECT_TRUE(win.IsPaneVisible(ClockedGameWin::kBookSlot));
    EXPECT_EQ(win.GetNotationPane()->GetTabWindow()->GetTabCount(), 2)
        << "no book tab beside the book pane";
    // Loading the same layout with the pane already out must not take it out again or lose it.
    win.LoadLayoutFile(file);
    EXPECT_EQ(win.panes[ClockedGameWin::kBookSlot], win.GetBookPane()) << "read twice, still once";
    win.LoadLayoutFile(inTabs);
    EXPECT_EQ(win.panes[ClockedGameWin::kBookSlot], nullptr);
    EXPECT_EQ(win.GetNotationPane()->GetTabWindow()->GetTabCount(), 3) << "the book tab is back";
    win.SelectBookTab();
    EXPECT_TRUE(win.IsBookTabSelected());
}

} // namespace
