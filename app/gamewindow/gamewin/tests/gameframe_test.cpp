// The game frame with its real game window: the command rows of its map reach their game
// commands, the commands act on the shown game, the navigation bar follows the screen width and
// the large-button setting, the popups are pruned once, and the frame as a user sees it
// (screenshots/gameframe.png and gameframe_largetb.png).
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/commands/gamecommand.h"
#include "app/gamewindow/commands/gamecommandmgr.h"
#include "app/gamewindow/gamewin/gamewincommandtarget.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/rzconfig.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/rzframewinmgr.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/alphatoolbar.h"
#include "platform/controls/menu.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// One command row of the game frame's map: the number and the command it reaches.
struct MapRow {
    // Compared with Command::GetCommandId, so it is the number that a menu item or tool bar button
    // sends to the frame.
    unsigned number;
    // Compared with Command::GetName. Names may hold spaces and need not be unique: 40412 and
    // 40430 both reach "Streaming".
    const char* command;
};

// googletest finds this operator when PrintToString gets a row, so a failure trace reads "32799
// ReplaceGame" instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const MapRow& row) {
    return out << row.number << " " << row.command;
}

// The 81 numbers of the frame's map (40260 and 40519 both open the database window), and the two
// File menu items that save the game as an RTF document or an HTML page.
const MapRow kMapRows[] = {
    {32799, "ReplaceGame"},
    {32809, "PrintSingleGame"},
    {32812, "ViewBoard2d"},
    {32813, "ViewBoard3d"},
    {32824, "LoadNextItem"},
    {32828, "GameReplay"},
    {32863, "BookImportGames"},
    {32867, "BookInstall"},
    {32877, "GameNew"},
    {32882, "GameMoveNow"},
    {32888, "WindowNotation"},
    {32915, "LayoutBigBoard"},
    {32919, "DesignBoard"},
    {32921, "LayoutBoardOnly"},
    {32930, "LayoutTreeBrowse"},
    {32931, "ViewFlipboard"},
    {32942, "PrintSingleDiagram"},
    {32952, "NewBook"},
    {32961, "NewPosition"},
    {32970, "OpenBook"},
    {32973, "EditCopyGame"},
    {32974, "EditPasteGame"},
    {32976, "EditUndoMove"},
    {32990, "BookImportBook"},
    {32992, "LayoutBigNotation"},
    {32993, "LayoutAllWindows"},
    {32995, "LoadLayout"},
    {32996, "SaveLayout"},
    {32999, "LayoutMiniQuarn"},
    {33034, "LoadPreviousItem"},
    {33035, "EditGameHeader"},
    {33068, "EditCopyPosition"},
    {33069, "EditPastePosition"},
    {33079, "ClassifyGame"},
    {33081, "LayoutBigEngine"},
    {40045, "AnnoPretext"},
    {40046, "AnnoPosttext"},
    {40047, "AnnoDeleteAll"},
    {40048, "AnnoStartLine"},
    {40049, "SaveAs"},
    {40050, "GameNullmove"},
    {40051, "DeleteVariation"},
    {40052, "PromoteVariation"},
    {40053, "EndVariation"},
    {40054, "ExchangeMoves"},
    {40055, "InsertVariationIntoGame"},
    {40056, "PasteEngineVariations"},
    {40058, "PasteEngineMove"},
    {40059, "MoveBegin"},
    {40061, "MoveBack"},
    {40063, "MoveExec"},
    {40064, "MoveEnd"},
    {40068, "ToggleBookPane"},
    {40073, "AddKibitzer"},
    {40075, "CloseKibitzer"},
    {40076, "ToggleDefaultKibitzer"},
    {40077, "CloseAllKibitzers"},
    {40226, "EngineManagement"},
    {40234, "SavePosition"},
    {40249, "LayoutBoardAndClock"},
    {40260, "OpenDBWindow"},
    {40279, "ShowSymbolPalette"},
    {40291, "LayoutBigAnalysis"},
    {40306, "LayoutStandard"},
    {40345, "CreateUCIEngine"},
    {40362, "Board DirectX"},
    {40386, "D3BoardOptions"},
    {40408, "Toggle2D3D"},
    {40412, "Streaming"},
    {40421, "Encoder"},
    {40425, "ToggleDGTBoard"},
    {40426, "Board FullScreen3D"},
    {40430, "Streaming"},
    {40443, "PrintSingleScoresheet"},
    {40448, "JumpToNextLine"},
    {40449, "JumpToPrevLine"},
    {40471, "ToggleControlBoard"},
    {40519, "OpenDBWindow"},
    {40562, "SaveGameRtf"},
    {40563, "SaveGameHtml"},
    {57603, "SaveGame"},
    {57636, "FindPosition"},
    {57643, "EditUndo"},
};

// Fixture for one game frame at a time. A test calls MakeFrame first, since CommandOf and many
// test bodies use gameFrame without a null check. A test that closes the frame itself must set
// gameFrame back to null, or TearDown would work on a deleted frame.
class GameFrameTest : public GameWinTest {
protected:
    // The base set-up runs first and its tear-down last, so its folder and host outlive everything
    // added here. The factories are installed before any frame exists, because a frame made by
    // MakeFrame depends on them for its game window and its commands.
    void SetUp() override {
        GameWinTest::SetUp();
        InstallGameWinFactory();
        GameDocument::InstallGameCommandMgr();
        InstallGameWinCommandTarget();
        // The manager works on layouts in the test's own folder, so a test can write a layout
        // before MakeFrame, or read one back after closing.
        manager.SetLayoutFolder(folder.Entry(""));
    }
    void TearDown() override {
        // Null when the test made no frame or has closed it already.
        if (gameFrame) {
            manager.ForgetActiveFrame(gameFrame);
            gameFrame->CloseWithLayout(manager.GetDefaultLayoutPath());
            // Lets the closed frame finish its own deletion while the factories are still
            // installed.
            Pump();
        }
        // The factories are global, so they are cleared for the tests that follow.
        GameDocument::SetGameCommandTargetFactory(nullptr);
        SetGameCommandMgrFactory(nullptr);
        SetGameWinFactory(nullptr);
        GameWinTest::TearDown();
    }
    // A shown, active game frame with the first Fischer game; it deletes itself when closed.
    CGameFrameWnd& MakeFrame() {
        // No smart pointer holds the frame, because it deletes itself on closing; gameFrame only
        // refers to it.
        gameFrame = new CGameFrameWnd;
        EXPECT_TRUE(gameFrame->CreateFrameParts(SString("Game"), manager.GetDefaultLayoutPath()));
        // The frame is registered before it is activated. ForgetActiveFrame undoes the activation
        // below and has to come before CloseWithLayout, so that the manager keeps no pointer to a
        // deleted frame.
        manager.AddFrame(gameFrame);
        std::unique_ptr<RZGame> game(GameFromFile("fischer.pgn"));
        gameFrame->SetGame(*game);
        gameFrame->ShowFrame();
        manager.FrameActivated(gameFrame);
        // Lets the messages of showing and activating run, so that the tests start from a settled
        // frame.
        PumpFor(250);
        return *gameFrame;
    }
    // The first command of the frame's registry with the number; null without one.
    Command* CommandOf(unsigned number) const {
        // The command stays the property of the frame's command manager, so the returned pointer
        // is good only while the frame lives.
        for (const auto& command : gameFrame->GetCommandManager()->GetCommands())
            if (command->GetCommandId() == number)
                return command.get();
        return nullptr;
    }

    // Writes the whole frame's picture to screenshots/<name> of the build folder.
    static void SaveFrameShot(CGameFrameWnd& frame, const char* name) {
        // Succeeds as well when the folder is already there, so several pictures can share it.
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
        // Carries out any pending painting now; otherwise the picture could show the state before
        // the last change.
        plat::UpdateWindow(frame.GetHwnd());
        // A failed ASSERT in a helper leaves only the helper: the test is marked as failed but
        // goes on after the call.
        ASSERT_TRUE(plat::SaveWindowImage(frame.GetHwnd(), path));
    }

    KeyboardCommandTable keys;
    RZFrameWinMgr manager;
    // Set by MakeFrame. After a test has closed one frame and nulled this, MakeFrame can be called
    // again for a second one.
    CGameFrameWnd* gameFrame = nullptr;
};

TEST_F(GameFrameTest, EveryRowOfTheMapReachesItsCommand) {
    MakeFrame();
    for (const MapRow& row : kMapRows) {
        SCOPED_TRACE(::testing::PrintToString(row));
        Command* command = CommandOf(row.number);
        // A missing command ends the test here, as the next line would use a null pointer. A wrong
        // name is only noted, and the remaining rows are still checked.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetName(), SString(row.command));
    }
}

TEST_F(GameFrameTest, TheMenuAndBarCommandsActOnTheShownGame) {
    CGameFrameWnd& frame = MakeFrame();
    GameWin* window = frame.GetGameWin();
    // Shows that the installed factory supplied the window, and with the right type.
    ASSERT_NE(dynamic_cast<ClockedGameWin*>(window), nullptr);
    GameDocument::MiniGameKernel* kernel = frame.GetKernel();
    // The steps below need moves to walk through; with an empty line the end would be ply 0 and
    // nothing could be taken back.
    ASSERT_GT(kernel->GetCursor().GetLineLength(), 4);

    // The starting side is read and not assumed, so the check holds for either orientation.
    const bool flipped = window->IsBoardFlipped();
    EXPECT_TRUE(frame.OnCmdMsg(32931));
    EXPECT_NE(window->IsBoardFlipped(), flipped) << "View > Flip Board";

    // MoveEnd goes to the end of the line, then MoveBack takes one step: from an end at ply 60 the
    // cursor must stand at ply 59.
    EXPECT_TRUE(frame.OnCmdMsg(40064));
    Pump();
    const int end = kernel->GetCurrentPly();
    EXPECT_GT(end, 0);
    EXPECT_TRUE(frame.OnCmdMsg(40061));
    Pump();
    EXPECT_EQ(kernel->GetCurrentPly(), end - 1) << "the navigation bar's back button";

    // NewGame empties the line of the kernel already in use, so the same kernel pointer is read
    // again afterwards.
    EXPECT_TRUE(frame.OnCmdMsg(32877));
    Pump();
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0) << "Game > New Game";
}

TEST_F(GameFrameTest, TheFileMenuSavesTheGameAsRtfAndHtmlDocuments) {
    CGameFrameWnd& frame = MakeFrame();
    plat::RecordingUiService ui;
    // The recording service is a local object, so the previous one must be put back before the
    // test returns. The checks in between are EXPECTs, which do not leave the test early.
    plat::UiService* previous = plat::SetUiService(&ui);
    const std::string base = folder.Entry("documents/game").GetFull().GetStr();
    // The answer for the file dialog has to be queued before the command that asks for it; each
    // command uses up one choice.
    ui.ScriptChoice(base + ".rtf");
    EXPECT_TRUE(frame.OnCmdMsg(40562)) << "File > Save as RTF...";
    ui.ScriptChoice(base + ".htm");
    EXPECT_TRUE(frame.OnCmdMsg(40563)) << "File > Save as HTML...";
    plat::SetUiService(previous);
    for (const char* extension : {".rtf", ".htm"}) {
        std::ifstream file(base + extension, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        // A name from the game must appear in both documents, so a file with only a header or no
        // content fails.
        EXPECT_NE(text.find("Kampars"), std::string::npos) << extension;
    }
}

// Activated, the frame's keyboard window asks the kernel's key filter first: the cursor keys
// and Escape belong to the game's navigation, letters do not.
TEST_F(GameFrameTest, TheActivatedFrameFiltersTheNavigationKeysThroughTheKernel) {
    CGameFrameWnd& frame = MakeFrame();
    frame.OnFrameActivated();
    struct Case {
        // The first argument of KeyEvent is the character. Escape with character 0 is taken for
        // navigation, while the same key code with character 27 is not, so the filter looks at
        // more than the key code. Letters have codes from 512 up: 'a' gives 512 + 97 = 609.
        KeyEvent event;
        long navigates;
    };
    const Case cases[] = {
        {KeyEvent(0, KeyCode(1026, 0), 1), 1},        // Left
        {KeyEvent(0, KeyCode(1029, 0x2000), 1), 1},   // Ctrl+End
        {KeyEvent(0, KeyCode(1281, 0), 1), 1},        // Escape
        {KeyEvent(27, KeyCode(1281, 0), 1), 0},       // Escape with a character
        {KeyEvent('a', KeyCode(512 + 'a', 0), 1), 0}, // a letter
    };
    for (const Case& c : cases) {
        // The filter takes a pointer to a changeable event, so it gets a copy of the constant
        // case.
        KeyEvent event = c.event;
        EXPECT_EQ(frame.OnKernelKeyFilter(&event), c.navigates) << event.GetKeyCode().GetCode();
    }
}

TEST_F(GameFrameTest, TheNavigationBarIsNamedWithTheFramesTexts) {
    CGameFrameWnd& frame = MakeFrame();
    // Both sides come from the message texts, so the test does not depend on the wording or the
    // language.
    EXPECT_EQ(frame.GetToolBarName(CGameFrameWnd::kNavigationBarIndex),
              GetMessageText(CGameFrameWnd::kMsgNavigationBar));
}

TEST_F(GameFrameTest, TheWindowsDisplayFlagsEnableTheFramesGameCommands) {
    CGameFrameWnd& frame = MakeFrame();
    Command* kibitzer = CommandOf(40076);     // needs display flag 0x8
    Command* controlBoard = CommandOf(40471); // needs no flag
    ASSERT_NE(kibitzer, nullptr);
    ASSERT_NE(controlBoard, nullptr);
    // Flags of 0 lack bit 0x8, so the kibitzer command goes off, while a command that needs no bit
    // stays on. With all 32 bits set the kibitzer command returns.
    frame.GetGameWin()->SetDisplayFlags(0);
    EXPECT_FALSE(kibitzer->IsEnabledFlag());
    EXPECT_TRUE(controlBoard->IsEnabledFlag());
    frame.GetGameWin()->SetDisplayFlags(0xFFFFFFFFu);
    EXPECT_TRUE(kibitzer->IsEnabledFlag());
}

TEST_F(GameFrameTest, TheControlBoardCommandTogglesThePaneOfTheWindow) {
    CGameFrameWnd& frame = MakeFrame();
    auto* window = dynamic_cast<ClockedGameWin*>(frame.GetGameWin());
    ASSERT_NE(window, nullptr);
    // Only the change is checked: one command inverts the pane's state and a second restores it,
    // whatever the layout started with.
    const bool shown = window->IsControlBoardVisible();
    EXPECT_TRUE(frame.OnCmdMsg(40471));
    EXPECT_NE(window->IsControlBoardVisible(), shown) << "Board > Control board";
    EXPECT_TRUE(frame.OnCmdMsg(40471));
    EXPECT_EQ(window->IsControlBoardVisible(), shown);
}

TEST_F(GameFrameTest, TheNavigationBarHoldsItsFiveCommandsAndFollowsTheLargeSetting) {
    CGameFrameWnd& frame = MakeFrame();
    CAlphaToolBar* bar = frame.GetToolBar(CGameFrameWnd::kNavigationBarIndex);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(frame.IsToolBarChosen(CGameFrameWnd::kNavigationBarIndex));
    EXPECT_FALSE(frame.IsToolBarChosen(CGameFrameWnd::kStandardBarIndex));
    // The order is that of the buttons. By the names in the map above they are previous line,
    // back, undo move, forward and next line.
    EXPECT_EQ(CGameFrameWnd::GetNavigationBarCommands(),
              (std::array<unsigned, 5>{40449, 40061, 32976, 40063, 40448}));
    EXPECT_EQ(CGameFrameWnd::GetNavigationBarBitmapId(), CGameFrameWnd::kNavigationBarBitmap);
    // The pictures show both bars and the recent-games bar, as a user who chose them sees them.
    frame.ShowToolBar(CGameFrameWnd::kStandardBarIndex, true, false);
    frame.ShowComboBar(true);
    PumpFor(100);
    SaveFrameShot(frame, "gameframe.png");
    // The bitmap number is worked out from the setting at each call, so it changes at once; the
    // existing bar changes only with UpdateToolBarBitmaps.
    layout.largeToolBar = true;
    EXPECT_EQ(CGameFrameWnd::GetNavigationBarBitmapId(), CGameFrameWnd::kLargeNavigationBarBitmap);
    frame.UpdateToolBarBitmaps();
    // The bar must be the same object with new pictures. The pointer is used again below for its
    // window rectangle.
    EXPECT_EQ(frame.GetToolBar(CGameFrameWnd::kNavigationBarIndex), bar) << "not rebuilt";
    PumpFor(100);
    // The larger buttons widen the navigation bar's band: the recent-games bar moves right.
    ASSERT_NE(frame.GetComboBar(), nullptr);
    // Both rectangles are in screen coordinates, so the edges of two different windows can be
    // compared directly.
    plat::RECT navigation{};
    plat::RECT recent{};
    plat::GetWindowRect(bar->GetSafeHwnd(), &navigation);
    plat::GetWindowRect(frame.GetComboBar()->GetSafeHwnd(), &recent);
    // The right edge of a rectangle is exclusive, so equal values mean that the bars touch without
    // overlapping.
    EXPECT_LE(navigation.right, recent.left);
    SaveFrameShot(frame, "gameframe_largetb.png");
}

// The screen width at which a new frame starts with or without its navigation bar.
struct ScreenCase {
    int width;
    bool navigationBar;
};

// Adds a parameter to the frame fixture; each width runs as a test of its own with a fresh frame
// and folder.
class GameFrameScreen : public GameFrameTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GameFrameScreen, TheNavigationBarNeedsMoreThan1000Pixels) {
    // The height is the same in both cases, so only the width can decide.
    const plat::RECT screen{0, 0, GetParam().width, 800};
    // Must come before MakeFrame, because the frame chooses its starting bars while it is created.
    plat::SetScreenOverride(&screen, &screen);
    CGameFrameWnd& frame = MakeFrame();
    EXPECT_EQ(frame.IsToolBarChosen(CGameFrameWnd::kNavigationBarIndex), GetParam().navigationBar);
}

// The two values lie on either side of the limit: 1000 is still too narrow and 1001 is the first
// width with the bar.
INSTANTIATE_TEST_SUITE_P(Widths, GameFrameScreen,
                         ::testing::Values(ScreenCase{1000, false}, ScreenCase{1001, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // googletest accepts only letters, digits and underscores in the name
                             // and needs it to be unique, as in "Width1000".
                             return "Width" + std::to_string(info.param.width);
                         });

TEST_F(GameFrameTest, ThePanesAndBookPopupsArePrunedOnce) {
    CGameFrameWnd& frame = MakeFrame();
    plat::CMenu panes;
    ASSERT_TRUE(panes.LoadFromText("MENUITEM \"Notation\", 32888\nMENUITEM \"Encoder\", 40421\n"
                                   "MENUITEM \"Streaming Editor\", 40433\n"));
    // Three items become two. With 40421 now at index 1, 32888 is still before it, so 40433 is the
    // one removed.
    frame.AdjustPopup(&panes);
    ASSERT_EQ(panes.GetMenuItemCount(), 2) << "the game window offers the recorder";
    EXPECT_EQ(panes.GetMenuItemID(1), 40421);
    plat::CMenu again;
    ASSERT_TRUE(again.LoadFromText("MENUITEM \"Notation\", 32888\n"
                                   "MENUITEM \"Streaming Editor\", 40433\n"));
    // The popup holds 40433 again but keeps both items, because the frame remembers that it has
    // pruned the panes popup.
    frame.AdjustPopup(&again);
    EXPECT_EQ(again.GetMenuItemCount(), 2) << "pruned once per frame";
    plat::CMenu book;
    ASSERT_TRUE(book.LoadFromText("MENUITEM \"Import Games\", 32863\n"
                                  "MENUITEM \"Extract Tournament\", 40528\n"));
    // The book popup is remembered separately: it is still pruned, from two items to one, after
    // the panes popup has been done.
    frame.AdjustPopup(&book);
    EXPECT_EQ(book.GetMenuItemCount(), 1);
}

TEST_F(GameFrameTest, ToolBarChoicesAreStoredInTenKeysAndReadBack) {
    // The bar is on by default, so switching it off gives a stored value that a frame with
    // defaults could not show by chance.
    MakeFrame().ToggleToolBar(CGameFrameWnd::kNavigationBarIndex);
    ASSERT_FALSE(gameFrame->IsToolBarChosen(CGameFrameWnd::kNavigationBarIndex));
    // Closing is what writes the layout, so the test closes the frame itself and nulls the pointer
    // before it reads the file.
    manager.ForgetActiveFrame(gameFrame);
    gameFrame->CloseWithLayout(manager.GetDefaultLayoutPath());
    gameFrame = nullptr;
    Pump();
    {
        RZConfig config(manager.GetDefaultLayoutPath());
        ASSERT_TRUE(config.OpenGroup(SString("Game")));
        for (int index = 0; index < 10; ++index) {
            // Only the success of each read counts here, so the starting value has no meaning. The
            // keys run from TBVisible0 to TBVisible9, also for bars the test never touched.
            bool visible = true;
            EXPECT_TRUE(
                config.ReadBool(SString(("TBVisible" + std::to_string(index)).c_str()), visible))
                << index;
        }
        EXPECT_NE(config.FindItem(SString("RectRBC")), nullptr);
    }
    // A second frame reads the same layout file and must start with the bar hidden.
    EXPECT_FALSE(MakeFrame().IsToolBarChosen(CGameFrameWnd::kNavigationBarIndex));
}

// The frame hands its layout saving on to its game window as it closes: the window's panes
// come back so in the next game frame.
TEST_F(GameFrameTest, TheGameWindowsLayoutIsSavedAsTheFrameClosesAndComesBackInTheNext) {
    auto* window = dynamic_cast<ClockedGameWin*>(MakeFrame().GetGameWin());
    ASSERT_NE(window, nullptr);
    const bool shown = window->IsControlBoardVisible();
    ASSERT_TRUE(gameFrame->OnCmdMsg(40471));
    // Copied before closing, since the window is gone with its frame and could not be asked
    // afterwards.
    const SString group = window->GetGroupName();
    manager.ForgetActiveFrame(gameFrame);
    gameFrame->CloseWithLayout(manager.GetDefaultLayoutPath());
    gameFrame = nullptr;
    Pump();
    {
        RZConfig config(manager.GetDefaultLayoutPath());
        ASSERT_TRUE(config.OpenGroup(group));
        // Starts with the old state, so a key that is missing or left unchanged fails the
        // comparison below.
        bool wanted = shown;
        EXPECT_TRUE(config.ReadBool(SString("ControlBoard"), wanted));
        EXPECT_NE(wanted, shown);
        ASSERT_TRUE(config.OpenGroup(SString("Game"))) << "the frame's tool bars go as well";
    }
    auto* next = dynamic_cast<ClockedGameWin*>(MakeFrame().GetGameWin());
    ASSERT_NE(next, nullptr);
    // Compares the wish read from the layout, not whether the pane is visible at this moment.
    EXPECT_NE(next->IsControlBoardWanted(), shown);
}

TEST_F(GameFrameTest, ToolBarKeysOfAnotherKindMissingOrExtraKeepTheDefaults) {
    {
        RZConfig config(manager.GetDefaultLayoutPath());
        config.ResetGroup(SString("Game"));
        // Three keys that must be ignored: a number and a text where a flag is expected, and index
        // 12 beyond the ten keys 0 to 9. If the number 0 counted as false, it would hide a bar.
        config.WriteLong(SString("TBVisible0"), 0);
        config.WriteString(SString("TBVisible7"), SString("yes"));
        config.WriteBool(SString("TBVisible12"), true);
        // Must be saved before MakeFrame, which reads the file while it creates the frame.
        ASSERT_TRUE(config.Save());
    }
    CGameFrameWnd& frame = MakeFrame();
    EXPECT_TRUE(frame.IsToolBarChosen(CGameFrameWnd::kNavigationBarIndex));
    EXPECT_FALSE(frame.IsToolBarChosen(CGameFrameWnd::kStandardBarIndex));
}

// After an upgrade only the older text layout file may hold the frame's group: its tool bar
// flags are read (without the group the standard bar stays hidden, as the test above shows).
TEST_F(GameFrameTest, ToolBarFlagsComeFromTheOlderTextFileWhileTheBinaryFileHasNoGroup) {
    // The text below spells the key as TBVisible1, which is right only while the standard bar has
    // index 1.
    ASSERT_EQ(CGameFrameWnd::kStandardBarIndex, 1);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // frame reads it. The value 2 shows that a number other than 0 and 1 also switches a bar on,
    // and the [Other] group shows that the search goes by group.
    std::ofstream(manager.GetDefaultLayoutPath().GetFull().GetStr(), std::ios::trunc)
        << "[Other]\nTBVisible0=1\n[Game]\nTBVisible1=2\n";
    CGameFrameWnd& frame = MakeFrame();
    EXPECT_TRUE(frame.IsToolBarChosen(CGameFrameWnd::kStandardBarIndex));
    // [Game] has no further key, so this bar keeps its default.
    EXPECT_TRUE(frame.IsToolBarChosen(CGameFrameWnd::kNavigationBarIndex));
}

// The file a layout dialog proposes for the last layout's name.
TEST(GameFrameLayoutPath, SavingProposesNonameWithoutTheLayoutExtension) {
    // Used only to build paths; the folder need not exist, and no window or fixture is needed.
    const DirEntry folder(SString("/home/user/RZLayout"));
    struct Case {
        const char* last;
        bool save;
        // Empty when only the folder is proposed, without a file name.
        const char* proposed;
    };
    // The layout extension is recognised in any case and written in lower case: "Mine.RZLAY"
    // becomes "Mine.rzlay". A name with another extension gives Noname when saving, but keeps its
    // stem when loading, so "Mine.lay" becomes "Mine.rzlay".
    for (const Case& c :
         {Case{"Mine.rzlay", true, "Mine.rzlay"}, Case{"Mine.RZLAY", true, "Mine.rzlay"},
          Case{"Mine.lay", true, "Noname.rzlay"}, Case{"", true, "Noname.rzlay"},
          Case{"Mine.lay", false, "Mine.rzlay"}, Case{"", false, ""}}) {
        SCOPED_TRACE(std::string(c.last) + (c.save ? " saving" : " loading"));
        const SString proposed = CGameFrameWnd::ProposeLayoutPath(folder, SString(c.last), c.save);
        // rfind with position 0 can match only at the start, so this checks that the proposal
        // begins with the folder.
        EXPECT_EQ(std::string(proposed.GetStr()).rfind(folder.GetFull().GetStr(), 0), 0u);
        EXPECT_EQ(std::string(*c.proposed ? DirEntry(proposed).GetName().GetStr() : ""),
                  c.proposed);
    }
}

// The popups' titles: the game frame's own by their first item, the menu's own text for the
// popups without one, the base's for the others.
TEST_F(GameFrameTest, PopupTitlesComeFromTheFirstItem) {
    CGameFrameWnd& frame = MakeFrame();
    EXPECT_EQ(frame.GetPopupTitle(32888), SString("Panes"));
    EXPECT_EQ(frame.GetPopupTitle(40306), SString("Standard Layouts"));
    EXPECT_EQ(frame.GetPopupTitle(40260), SString("&Open"));
    // This is a marker, not a title to show: it tells the caller to leave the text that the menu
    // already has.
    EXPECT_EQ(frame.GetPopupTitle(32961), SString("keeptitle"));
    // The qualified call goes to the base class version directly, so the expected text follows the
    // base and is not repeated here.
    EXPECT_EQ(frame.GetPopupTitle(40006), frame.RZFrameWnd::GetPopupTitle(40006));
}

// Where the frame's game came from and whether it may step to the next game.
struct NextGameCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* database;
    // Games count from 1, so 0 stands for a game that has no place in the database.
    int number;
    bool canLoad;
};

class GameFrameNextGame : public GameFrameTest,
                          public ::testing::WithParamInterface<NextGameCase> {};

TEST_P(GameFrameNextGame, OnlyAGameOfADatabaseWithANumber) {
    CGameFrameWnd& frame = MakeFrame();
    // Only the path and number are set and no file is opened, so the databases need not exist.
    frame.SetSource(SString(GetParam().database), GetParam().number);
    EXPECT_EQ(frame.CanLoadNextItem(), GetParam().canLoad);
    EXPECT_EQ(frame.CanLoadPreviousItem(), GetParam().canLoad);
}

INSTANTIATE_TEST_SUITE_P(Sources, GameFrameNextGame,
                         ::testing::Values(NextGameCase{"NoDatabase", "", 3, false},
                                           NextGameCase{"NumberZero", "/tmp/Games.rzh", 0, false},
                                           NextGameCase{"Numbered", "/tmp/Games.rzh", 3, true}),
                         [](const ::testing::TestParamInfo<NextGameCase>& info) {
                             return std::string(info.param.name);
                         });

// A game without players from a database is captioned by the database; a new game comes from
// none, so its caption no longer names the file and the frame no longer steps through it.
TEST_F(GameFrameTest, ANewGameLeavesTheDatabaseOfTheGameBefore) {
    CGameFrameWnd& frame = MakeFrame();
    auto* window = dynamic_cast<ClockedGameWin*>(frame.GetGameWin());
    ASSERT_NE(window, nullptr);
    GameHeader& header = window->GetKernel()->GetGameHeader();
    // With both players empty the caption has no names to show and falls back on the database.
    header.whitePlayer = RZPlayer();
    header.blackPlayer = RZPlayer();
    header.SetResultInfo(3, 0, 0);
    frame.SetSource(SString("/tmp/Club games.rzh"), 3);
    SString caption;
    window->BuildTitle(caption);
    // Only the file's name is looked for, so the rest of the caption may change.
    EXPECT_NE(std::string(caption.GetStr()).find("Club games"), std::string::npos)
        << caption.GetStr();

    // Called on the window and not through the frame's command, yet the frame must lose its source
    // as well.
    ASSERT_TRUE(window->NewGame());
    window->BuildTitle(caption);
    EXPECT_EQ(std::string(caption.GetStr()), "Ardenix");
    // The frame and the kernel each answer for the database path, so both must be empty; one left
    // behind would still tie the new game to the old file.
    EXPECT_EQ(frame.GetDatabasePath().Len(), 0u);
    EXPECT_EQ(window->GetKernel()->GetDatabasePath().GetFull().Len(), 0u);
    EXPECT_FALSE(frame.CanLoadNextItem());
}

} // namespace
