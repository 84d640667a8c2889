// The database window's 41 commands in a running program, as one table: name, id, texts, key
// command, dialog flag, whether each is enabled in a game list, while the program is busy, in a key
// list and while a frame of another kind is active, and the effect of running it in the game list.
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/busyscope.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/database/databasechangeguard.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/maintenance/databasereorganizer.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/tests/keyfiletest.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/search/cpositiondialog.h"
#include "app/dbwindow/selectionoutput.h"
#include "app/dbwindow/tabbeddblistwin.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/shell/commands/searchdoors.h"
#include "app/shell/frames/dblistcommands.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/tablegridwin.h"
#include "app/shell/frames/tournamenttablewin.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzdialogbar.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "app/toolkit/lists/genericlistwindow.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/button.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/menu.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// What the frame shows while a row of the table is checked.
struct CommandScene {
    DBListFrameWnd* frame = nullptr;
    TabbedDBListWin* container = nullptr;
    GameListWindow* games = nullptr;
    plat::RecordingUiService* ui = nullptr;
};

struct CommandRow {
    std::function<std::unique_ptr<Command>()> make;
    const char* name;
    std::uint32_t id;
    std::int32_t text;
    std::int32_t tip;
    const char* keyCommand;
    bool dialog;
    bool inGameList;
    bool inKeyList;
    // The effect of running it in the game list (checked after Run), or none.
    std::function<void(Command&, bool, CommandScene&)> effect;
};

template <class C> std::function<std::unique_ptr<Command>()> Make() {
    return [] { return std::make_unique<C>(); };
}

const std::vector<CommandRow>& Rows() {
    static const std::vector<CommandRow> rows = {
        {Make<KeyListGoUpOneLevelCmd>(), "KeyListGoUpOneLevel", 32858, 1712, 1713,
         "M_KC_KEYLISTGOUPONELEVEL", false, false, true,
         [](Command&, bool result, CommandScene&) { EXPECT_FALSE(result); }},
        {Make<DBNewTextfileCmd>(), "DBNewTextfile", 33122, 1760, 1761, "M_KC_DBNEWTEXTFILE", true,
         true, true, nullptr},
        {Make<DBToolsArchiveCmd>(), "DBToolsArchive", 40232, 1776, 1777, "M_KC_DBTOOLSARCHIVE",
         true, true, true, nullptr},
        {Make<DBToolsPhysicalDeletionsCmd>(), "DBToolsPhysicalDeletions", 40296, 1778, 1779,
         "M_KC_DBTOOLSPHYSICALDELETIONS", true, true, true, nullptr},
        {Make<DBToolsInstallCmd>(), "DBToolsInstall", 33083, 1780, 1781, "M_KC_DBTOOLSINSTALL",
         true, false, false, nullptr},
        {Make<DBToolsCreateSearchBoosterCmd>(), "DBToolsCreateSearchBooster", 33072, 1782, 1783,
         "M_KC_DBTOOLSCREATESEARCHBOOSTER", false, true, true, nullptr},
        {Make<DBToolsDeleteSearchBoosterCmd>(), "DBToolsDeleteSearchBooster", 33073, 1784, 1785,
         "M_KC_DBTOOLSDELETESEARCHBOOSTER", false, false, false, nullptr},
        // The product container asks before it deletes (quarndblistframe_test.cpp).
        {Make<DBToolsDeleteDatabaseCmd>(), "DBToolsDeleteDatabase", 33078, 1786, 1787,
         "M_KC_DBTOOLSDELETEDATABASE", true, true, true, nullptr},
        {Make<DBToolsClassifyActualKeyCmd>(), "DBToolsClassifyActualKey", 40060, 1790, 1791,
         "M_KC_DBTOOLSCLASSIFYSELECTEDKEY", true, false, true, nullptr},
        {Make<DBToolsInstallKeyCmd>(), "DBToolsInstallKey", 40061, 1792, 1793,
         "M_KC_DBTOOLSINSTALLKEY", true, true, true,
         [](Command&, bool result, CommandScene& scene) {
             EXPECT_TRUE(result);
             EXPECT_TRUE(scene.container->HasKeyPanel());
             EXPECT_EQ(scene.container->GetCurSel(), scene.container->GetFirstKeyTab());
             scene.container->SetCurSel(0);
         }},
        {Make<DBToolsClassifyAllKeysCmd>(), "DBToolsClassifyAllKeys", 40062, 1794, 1795,
         "M_KC_DBTOOLSCLASSIFYALLKEYS", true, true, true, nullptr},
        {Make<DBToolsSetEcoCodeCmd>(), "DBToolsSetEcoCode", 40058, 1796, 1797,
         "M_KC_DBTOOLSSETECOCODE", true, true, true, nullptr},
        {Make<DBListSaveGameCmd>(), "DBListSaveGameCmd", 40315, 2033, 2034,
         "M_KC_DBLISTSAVEGAMECMD", true, false, false, nullptr},
        {Make<DBListReplaceGameCmd>(), "DBListReplaceGame", 40316, 2035, 2036,
         "M_KC_DBLISTREPLACEGAME", true, false, false, nullptr},
        {Make<GotoLineCmd>(), "GotoLine", 40340, 85, 2167, "M_KC_GOTOLINE", true, true, false,
         nullptr},
        {Make<ChooseGameListFontCmd>(), "ChooseGameListFont", 40444, 1874, 1875,
         "M_KC_CHOOSEGAMELISTFONT", true, true, true, nullptr},
        {Make<PrintSelectionCmd>(), "PrintSelection", 33121, 1694, 1695, "M_KC_DBPRINTSELECTION",
         true, true, true, nullptr},
        {Make<LoadSelectedGamesCmd>(), "LoadSelectedGames", 40177, 1696, 1697,
         "M_KC_LOADSELECTEDGAMES", false, true, true, nullptr},
        {Make<DBLoadNextGameCmd>(), "DBLoadNextGame", 32806, 1698, 1699, "M_KC_DBLOADNEXTGAME",
         false, true, true, nullptr},
        {Make<DBLoadPreviousGameCmd>(), "DBLoadPreviousGame", 32807, 1700, 1701,
         "M_KC_DBLOADPREVIOUSGAME", false, true, true, nullptr},
        {Make<ToggleHeaderAndMovesCmd>(), "ToggleHeadersAndMoves", 32850, 1702, 1703,
         "M_KC_TOGGLEHEADERANDMOVES", false, true, true,
         [](Command&, bool result, CommandScene& scene) {
             EXPECT_TRUE(result);
             EXPECT_EQ(scene.games->GetRowMode(0), DBListWin::kRowMoves);
             scene.games->SetRowModesFullHeader();
         }},
        {Make<SetFullGameHeaderCmd>(), "SetFullGameHeaders", 32789, 1704, 1705,
         "M_KC_SETFULLGAMEHEADER", false, true, true, nullptr},
        {Make<SetHeaderAndMovesCmd>(), "SetHeaderAndMoves", 32791, 1706, 1707,
         "M_KC_SETHEADERANDMOVES", false, true, true,
         [](Command&, bool, CommandScene& scene) {
             EXPECT_EQ(scene.games->GetRowMode(5), DBListWin::kRowHeaderAndMoves);
             scene.games->SetRowModesFullHeader();
         }},
        {Make<SetMovesOnlyCmd>(), "SetMovesOnly", 32790, 1708, 1709, "M_KC_SETMOVESONLY", false,
         true, true,
         [](Command&, bool, CommandScene& scene) {
             EXPECT_EQ(scene.games->GetRowMode(5), DBListWin::kRowMoves);
             scene.games->SetRowModesFullHeader();
         }},
        {Make<InputListFirstMoveCmd>(), "InputListFirstMove", 40231, 1710, 1711,
         "M_KC_INPUTLISTFIRSTMOVE", true, true, true, nullptr},
        {Make<GoToNextTournamentCmd>(), "GoToNextTournament", 40230, 1714, 1715,
         "M_KC_GOTONEXTTOURNAMENT", false, true, false, nullptr},
        {Make<DBEditCopyCmd>(), "DBEditCopy", 57634, 1762, 1763, "M_KC_DBEDITCOPY", false, true,
         true, nullptr},
        {Make<DBEditPasteCmd>(), "DBEditPaste", 57637, 1764, 1765, "M_KC_DBEDITPASTE", false, false,
         false, nullptr},
        {Make<DBEditDeleteCmd>(), "DBEditDelete", 32794, 1766, 1767, "M_KC_DBEDITDELETE", false,
         true, false, nullptr},
        {Make<DBEditSelectAllCmd>(), "DBEditSelectAll", 57642, 1768, 1769, "M_KC_DBEDITSELECTALL",
         false, true, true,
         [](Command& command, bool result, CommandScene& scene) {
             EXPECT_TRUE(result);
             EXPECT_EQ(scene.games->GetSelectionCount(), scene.games->GetLineCount());
             const std::string text =
                 static_cast<DBEditSelectAllCmd&>(command).GetResultText().GetStr();
             EXPECT_EQ(text.substr(text.size() - 2), "=1");
             scene.games->SetCursorRow(0);
         }},
        {Make<DBToolsEditCmd>(), "DBToolsEdit", 33085, 1770, 1771, "M_KC_DBTOOLSEDIT", true, true,
         false, nullptr},
        {Make<DBToolsSearchCmd>(), "DBToolsSearch", 32793, 1772, 1773, "M_KC_DBTOOLSSEARCH", true,
         true, true, nullptr},
        {Make<DBToolsCrossTableCmd>(), "DBToolsCrossTable", 32857, 1774, 1775,
         "M_KC_DBTOOLSCROSSTABLE", false, true, false, nullptr},
        {Make<DBListOpenDatabaseCmd>(), "DBListOpenDatabase", 40258, 1576, 1577,
         "M_KC_DBLISTOPENDATABASE", true, true, true, nullptr},
        {Make<NewDatabaseCmd>(), "NewDatabase", 40259, 1580, 1581, "M_KC_NEWDATABASE", true, true,
         true, nullptr},
        {Make<DBNewPositionCmd>(), "DBNewPosition", 32961, 1758, 1759, "M_KC_DBNEWPOSITION", true,
         true, true, nullptr},
        {Make<EditGameListPropertiesCmd>(), "EditGameListProperties", 0, 1872, 1873,
         "M_KC_EDITGAMELISTPROPERTIES", true, true, true, nullptr},
        {Make<DBToolsClassifyDatabaseCmd>(), "DBToolsClassifyDatabase", 40059, 1788, 1789,
         "M_KC_DBCLASSIFYDATABASE", true, true, true,
         [](Command&, bool result, CommandScene&) {
             EXPECT_TRUE(result) << "the game list classifies the database in its keys";
         }},
        {Make<MailGamesCmd>(), "MailGames", 40445, 2653, 2654, "M_KC_MAILGAMES", true, true, true,
         nullptr},
        {Make<CreateTextfileCmd>(), "CreateTextfile", 40446, 2651, 2652, "M_KC_CREATETEXTFILE",
         true, true, true, nullptr},
        {Make<DBListReplaceSelectedCmd>(), "DBListReplaceGame", 40447, 2035, 2036,
         "M_KC_DBLISTREPLACEGAME", true, false, false,
         [](Command&, bool result, CommandScene&) { EXPECT_FALSE(result); }},
    };
    return rows;
}

// A command's numbers, read through a subclass of its base.
class CommandNumbers : public Command {
public:
    static std::int32_t Text(const Command& c) {
        return static_cast<const CommandNumbers&>(c).textId;
    }
    static std::int32_t Tip(const Command& c) {
        return static_cast<const CommandNumbers&>(c).toolTipId;
    }
    static bool Dialog(const Command& c) {
        return static_cast<const CommandNumbers&>(c).hasEllipsis;
    }
};

class DBListCommandsRun : public ::testing::Test {
protected:
    DBListCommandsRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        SetClosingRequested(false);
        previous_ = plat::SetUiService(&ui);
    }
    ~DBListCommandsRun() override { plat::SetUiService(previous_); }

    // A native database of twelve games whose openings key holds "B20 - Sicilian" (games 1
    // and 2, sub-key "Najdorf" with game 3).
    SString MakeDatabase() {
        const SString path = scratch.SPath("Club games.rzh");
        {
            RzgDatabase db(path, true, false);
            for (unsigned seed = 1; seed <= 12; ++seed) {
                RZGame game = rzgtest::MakeGame(seed, 10);
                db.AppendGame(&game);
            }
        }
        EXPECT_TRUE(CreateKeyFiles(path, kKeyKindOpenings, 0, kKeyModeNew));
        FileCko key(path, kKeyKindOpenings);
        const std::int32_t sicilian = keytest::MakeEntry(key, 0, "B20 - Sicilian");
        const std::int32_t najdorf = keytest::MakeEntry(key, sicilian, "Najdorf");
        EXPECT_EQ(key.AddEntry(sicilian, 1, CkoIO::AddGame), 0);
        EXPECT_EQ(key.AddEntry(sicilian, 2, CkoIO::AddGame), 0);
        EXPECT_EQ(key.AddEntry(najdorf, 3, CkoIO::AddGame), 0);
        return path;
    }

    void Run(std::function<void(QuarnWinMgr&, CommandScene&)> script) {
        const SString path = MakeDatabase();
        ScriptedApp app([&](ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            Database* database = GetDBManager()->OpenDatabase(path);
            ASSERT_NE(database, nullptr);
            CommandScene scene;
            scene.frame = frames->OpenDBListFrame(database);
            GetDBManager()->CloseDatabase(database);
            ASSERT_NE(scene.frame, nullptr);
            scene.container = scene.frame->GetContainer();
            scene.games = scene.frame->GetGameList();
            scene.ui = &ui;
            ASSERT_NE(scene.games, nullptr);
            frames->FrameActivated(scene.frame);
            scene.games->SetCursorRow(0);
            script(*frames, scene);
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    // Shows the first key tab, which opens its only top key "B20 - Sicilian", with the cursor
    // on its sub-key.
    static KeyListWindow* ShowKeyList(CommandScene& scene) {
        scene.container->SetCurSel(scene.container->GetFirstKeyTab());
        auto* keys = dynamic_cast<KeyListWindow*>(scene.container->GetActiveList());
        if (!keys)
            return nullptr;
        keys->SetCursorRow(1);
        return keys;
    }

    ProgramFolders folders;
    ScratchDir scratch;
    plat::RecordingUiService ui;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
    plat::UiService* previous_ = nullptr;
};

TEST_F(DBListCommandsRun, EveryCommandAsOneTable) {
    Run([&](QuarnWinMgr& frames, CommandScene& scene) {
        // The registry holds every command of the table but the list menu's replace.
        DBListCommandMgr registry;
        for (const CommandRow& row : Rows()) {
            const std::unique_ptr<Command> command = row.make();
            SCOPED_TRACE(row.name);
            EXPECT_STREQ(command->GetName().GetStr(), row.name);
            EXPECT_EQ(command->GetCommandId(), row.id);
            EXPECT_EQ(CommandNumbers::Text(*command), row.text);
            EXPECT_EQ(CommandNumbers::Tip(*command), row.tip);
            EXPECT_STREQ(KeyboardCommandTable::GetCommandName(command->GetKeyNumber()).GetStr(),
                         row.keyCommand);
            EXPECT_EQ(CommandNumbers::Dialog(*command), row.dialog);
            int registered = 0;
            for (const auto& held : registry.GetCommands())
                registered +=
                    held->GetCommandId() == row.id && held->GetName() == command->GetName();
            EXPECT_EQ(registered, row.id == 40447 ? 0 : 1);

            // In the game list.
            ASSERT_TRUE(command->Bind());
            EXPECT_EQ(command->IsEnabled(), row.inGameList) << "in the game list";
        }

        // While the program is busy none of them is enabled, although the list is there.
        {
            const BusyScope busy;
            for (const CommandRow& row : Rows()) {
                const std::unique_ptr<Command> command = row.make();
                ASSERT_TRUE(command->Bind());
                EXPECT_FALSE(command->IsEnabled()) << row.name << " while busy";
            }
        }

        // In a key list.
        KeyListWindow* keys = ShowKeyList(scene);
        ASSERT_NE(keys, nullptr);
        ASSERT_EQ(keys->GetEntries().size(), 4u);
        for (const CommandRow& row : Rows()) {
            const std::unique_ptr<Command> command = row.make();
            ASSERT_TRUE(command->Bind());
            EXPECT_EQ(command->IsEnabled(), row.inKeyList) << row.name << " in a key list";
        }
        scene.container->SetCurSel(0);

        // While a frame of another kind is active no command of the family runs.
        frames.FrameActivated(frames.GetMainFrame());
        for (const CommandRow& row : Rows()) {
            if (row.id == 40258)
                continue;
            const std::unique_ptr<Command> command = row.make();
            ui.boxes.clear();
            EXPECT_FALSE(command->Run()) << row.name;
            ASSERT_EQ(ui.boxes.size(), 1u) << row.name;
            EXPECT_EQ(ui.boxes[0].text.rfind("Cannot execute: ", 0), 0u) << ui.boxes[0].text;
        }
        frames.FrameActivated(scene.frame);

        // The effects in the game list.
        for (const CommandRow& row : Rows()) {
            if (!row.effect)
                continue;
            SCOPED_TRACE(row.name);
            const std::unique_ptr<Command> command = row.make();
            ui.boxes.clear();
            const bool result = command->Run();
            row.effect(*command, result, scene);
        }
    });
}

// A game copied from another database pastes into the list's database and the paste says it
// is done; in a key list, which holds no games, delete does nothing and says it did not
// complete.
TEST_F(DBListCommandsRun, PasteAddsTheCopiedGameAndDeleteNeedsAGameList) {
    const SString otherPath = scratch.SPath("Other games.rzh");
    {
        RzgDatabase other(otherPath, true, false);
        RZGame game = rzgtest::MakeGame(20, 10);
        other.AppendGame(&game);
    }
    Run([&](QuarnWinMgr& frames, CommandScene& scene) {
        Database* database = scene.games->GetDatabase();
        ASSERT_NE(database, nullptr);
        Database* other = GetDBManager()->OpenDatabase(otherPath);
        ASSERT_NE(other, nullptr);
        DBListFrameWnd* otherFrame = frames.OpenDBListFrame(other);
        GetDBManager()->CloseDatabase(other);
        ASSERT_NE(otherFrame, nullptr);
        frames.FrameActivated(otherFrame);
        otherFrame->GetGameList()->SetCursorRow(0);
        DBEditCopyCmd copy;
        EXPECT_TRUE(copy.Run());

        frames.FrameActivated(scene.frame);
        ui.ScriptAnswers({plat::IDYES});
        DBEditPasteCmd paste;
        EXPECT_TRUE(paste.Run());
        EXPECT_EQ(database->GetGameCount(), 13);

        ASSERT_NE(ShowKeyList(scene), nullptr);
        DBEditDeleteCmd remove;
        EXPECT_FALSE(remove.Run());
        EXPECT_EQ(database->GetGameCount(), 13);
        scene.container->SetCurSel(0);
        GetDragDropServer().GetGamesClipboard().Clear();
    });
}

// Each of the twelve games has a tournament of its own: at the last game there is no next one,
// and the command keeps the cursor and says it did not complete. The ECO codes' range
// cancelled where its first game is asked sets nothing and says the same.
TEST_F(DBListCommandsRun, NextTournamentAtTheLastGameAndACancelledEcoRangeAreNotDone) {
    Run([&](QuarnWinMgr&, CommandScene& scene) {
        scene.games->SetCursorRow(11);
        ASSERT_EQ(scene.games->CurrentGame(), 12);
        GoToNextTournamentCmd next;
        EXPECT_FALSE(next.Run());
        EXPECT_EQ(scene.games->CurrentGame(), 12);

        int asked = 0;
        SetNumberAnswerer([&](const SString&, int&, int, int) {
            ++asked;
            return false;
        });
        DBToolsSetEcoCodeCmd eco;
        EXPECT_FALSE(eco.Run());
        SetNumberAnswerer(nullptr);
        EXPECT_EQ(asked, 1);
    });
}

// In a key list: up one level goes to the root; Select All on an empty key list logs "=0".
TEST_F(DBListCommandsRun, KeyListCommandsWalkAndSelect) {
    Run([&](QuarnWinMgr&, CommandScene& scene) {
        KeyListWindow* keys = ShowKeyList(scene);
        ASSERT_NE(keys, nullptr);
        KeyListGoUpOneLevelCmd up;
        EXPECT_TRUE(up.Run());
        EXPECT_EQ(keys->GetCurrentKey(), 0);
        EXPECT_FALSE(up.IsEnabled());

        DBToolsInstallKeyCmd install;
        EXPECT_TRUE(install.Run());
        ASSERT_TRUE(scene.container->HasKeyPanel());
        scene.container->GetKeyButton(TabbedDBListWin::kEmptyKey)->Click();
        auto* empty = dynamic_cast<KeyListWindow*>(scene.container->GetActiveList());
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->GetEntries().empty());
        DBEditSelectAllCmd all;
        EXPECT_FALSE(all.Run());
        const std::string text = all.GetResultText().GetStr();
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), "=0");
    });
}

// The positions page's copy-board button takes the board and ply of the last game window, and
// finds nothing without one.
TEST_F(DBListCommandsRun, TheCopyBoardDoorTakesTheLastGameWindowsBoard) {
    InstallSearchDoors();
    Run([&](QuarnWinMgr& frames, CommandScene&) {
        Board board;
        int ply = -1;
        if (!frames.GetLastGameFrame())
            EXPECT_FALSE(CPositionDialog::GetGamePositionSource()(board, ply));
        CGameFrameWnd* game = frames.NewGameFrame();
        ASSERT_NE(game, nullptr);
        RZGame played = rzgtest::MakeGame(3, 6, false);
        game->SetGame(played);
        game->GetKernel()->GetCursor().GotoStart();
        game->GetKernel()->GetCursor().Forward();
        ASSERT_TRUE(CPositionDialog::GetGamePositionSource()(board, ply));
        EXPECT_EQ(ply, 1);
        const Board& shown = game->GetKernel()->GetCursor().position->GetBoard();
        EXPECT_TRUE(std::equal(std::begin(board.squares), std::end(board.squares),
                               std::begin(shown.squares)));
    });
    CPositionDialog::SetGamePositionSource({});
}

// The list's context menu: the edit and list-format submenus with their menu codes, greyed
// where the code's command cannot run, and Close; an entry runs its code through the list.
TEST_F(DBListCommandsRun, TheContextMenuOffersTheListsCodes) {
    Run([&](QuarnWinMgr&, CommandScene& scene) {
        GetDragDropServer().Clear();
        // The codes of a menu's entries: 0 for a separator or a submenu.
        auto codesOf = [](const RZPopupMenu& menu) {
            std::vector<int> codes;
            for (int i = 0; i < menu.GetMenuItemCount(); ++i)
                codes.push_back(std::max(menu.GetMenuItemID(i), 0));
            return codes;
        };
        // The edit submenu, the output submenu and the tournament table, the list-format
        // submenu, Close; two selected games add merging and numbering them.
        scene.games->SetCursorRow(0);
        std::unique_ptr<RZPopupMenu> menu = scene.games->GetFuncs()->BuildContextMenu();
        ASSERT_EQ(menu->subMenus.size(), 3u);
        EXPECT_EQ(codesOf(*menu), (std::vector<int>{0, 0, 'N', 0, 0, 0, 'w'}));
        const RZPopupMenu& edit = *menu->subMenus[0];
        EXPECT_EQ(codesOf(edit), (std::vector<int>{'?', '@', '>', 0, 'A', 0, 'm', 'o'}));
        EXPECT_FALSE(edit.GetMenuState('?', plat::MF_BYCOMMAND) & plat::MF_GRAYED) << "copy";
        EXPECT_TRUE(edit.GetMenuState('@', plat::MF_BYCOMMAND) & plat::MF_GRAYED) << "paste";
        EXPECT_EQ(codesOf(*menu->subMenus[1]), (std::vector<int>{'H', 0, 'F', 'G', 0, 'K', 'L'}));
        const RZPopupMenu& format = *menu->subMenus[2];
        EXPECT_EQ(codesOf(format), (std::vector<int>{'c', 'd', 'e', 'j', 0, 't', 'v'}));
        scene.games->SelectAll();
        EXPECT_EQ(codesOf(*scene.games->GetFuncs()->BuildContextMenu()),
                  (std::vector<int>{0, '<', 0, 'N', 'O', 0, 0, 0, 'w'}));

        // The list format entry runs the format dialog.
        ModalDialogDriver driver;
        bool shown = false;
        driver.Arm([&](plat::HWND dialog) {
            shown = true;
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        EXPECT_TRUE(scene.games->ProcessMenuCommand('v'));
        EXPECT_TRUE(shown);
    });
}

} // namespace

namespace {

struct MenuCodeRow {
    int code;
    std::function<std::unique_ptr<Command>()> command;
};

// Every list menu code records "DBListFuncs=" and the code, then runs its command (whose text
// becomes the last action); 'l' toggles a key list's counts, 'w' closes the frame, and an
// unknown code is not taken.
TEST_F(DBListCommandsRun, MenuCodesRunTheirCommands) {
    const std::vector<MenuCodeRow> rows = {
        {'<', Make<LoadSelectedGamesCmd>()},
        {'>', Make<DBEditDeleteCmd>()},
        {32794, Make<DBEditDeleteCmd>()},
        {'?', Make<DBEditCopyCmd>()},
        {57634, Make<DBEditCopyCmd>()},
        {'@', Make<DBEditPasteCmd>()},
        {57637, Make<DBEditPasteCmd>()},
        {'A', Make<DBEditSelectAllCmd>()},
        {57642, Make<DBEditSelectAllCmd>()},
        {'H', Make<PrintSelectionCmd>()},
        {'K', Make<MailGamesCmd>()},
        {'L', Make<CreateTextfileCmd>()},
        {'N', Make<DBToolsCrossTableCmd>()},
        {'c', Make<SetFullGameHeaderCmd>()},
        {'d', Make<SetHeaderAndMovesCmd>()},
        {'e', Make<SetMovesOnlyCmd>()},
        {'j', Make<InputListFirstMoveCmd>()},
        {'m', Make<DBToolsSearchCmd>()},
        {'o', Make<DBToolsEditCmd>()},
        {33085, Make<DBToolsEditCmd>()},
        {'t', Make<ChooseGameListFontCmd>()},
        {'v', Make<EditGameListPropertiesCmd>()},
        {40447, Make<DBListReplaceSelectedCmd>()},
    };
    Run([&](QuarnWinMgr& frames, CommandScene& scene) {
        DBListFuncs* funcs = scene.games->GetFuncs();
        ASSERT_NE(funcs, nullptr);
        // The questions of the searches and dialogs are cancelled; printing and mailing run
        // without a selection, so that they show and send nothing.
        ModalDialogDriver driver;
        for (const MenuCodeRow& row : rows) {
            SCOPED_TRACE(row.code);
            scene.games->SetCursorRow(0);
            if (row.code == 'H' || row.code == 'K')
                scene.games->ClearSelection();
            if (row.code == 'L' || row.code == 't' || row.code == 'v')
                driver.Arm(
                    [](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
            EXPECT_TRUE(funcs->ExecuteMenuCode(row.code));
            EXPECT_STREQ(Command::GetPreviousText().GetStr(),
                         ("DBListFuncs=" + std::to_string(row.code)).c_str());
            EXPECT_EQ(Command::GetCurrentText(), row.command()->GetText());
        }
        EXPECT_FALSE(funcs->ExecuteMenuCode('z'));
        EXPECT_STREQ(Command::GetCurrentText().GetStr(), "DBListFuncs=122");

        KeyListWindow* keys = ShowKeyList(scene);
        ASSERT_NE(keys, nullptr);
        const bool counts = keys->ShowsCounts();
        EXPECT_TRUE(keys->GetFuncs()->ExecuteMenuCode('l'));
        EXPECT_NE(keys->ShowsCounts(), counts);

        EXPECT_TRUE(funcs->ExecuteMenuCode('w'));
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        EXPECT_EQ(frames.FindLastDBListFrame(), nullptr);
    });
}

// An event kind that no listener of the program takes.
constexpr std::int32_t kOtherNews = 987654;

// The lines of the table's plain text.
std::vector<std::string> TableLines(const TableFrameWnd& table) {
    std::string text;
    table.WriteTableText(&text, false);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// A round of three players in one tournament, appended to the database: Cross Table on one of
// its games shows the three players ranked by their points, in a window titled with the
// tournament.
TEST_F(DBListCommandsRun, CrossTableShowsTheTournamentsPlayers) {
    Run([&](QuarnWinMgr& frames, CommandScene& scene) {
        Database* database = scene.frame->GetDatabase();
        ASSERT_NE(database, nullptr);
        const int before = database->GetGameCount();
        const std::vector<std::tuple<const char*, const char*, int>> round = {
            {"Amber, Ada", "Birch, Bo", 2},
            {"Birch, Bo", "Cedar, Cy", 1},
            {"Cedar, Cy", "Amber, Ada", 0}};
        for (const auto& [white, black, result] : round) {
            RZGame game = rzgtest::MakeGame(1, 10);
            game.header.whitePlayer = RZPlayer(SString(white));
            game.header.blackPlayer = RZPlayer(SString(black));
            game.header.tournament = RZTournament(SString("Club Cup"), 2026);
            game.header.SetResult(result);
            ASSERT_EQ(database->AsRzgDatabase()->AppendGame(&game), 0);
        }
        ASSERT_EQ(database->GetGameCount(), before + 3);
        ASSERT_TRUE(scene.games->GetFuncs()->CrossTableOfGame(before + 2));
        auto* table = frames.FindFrameOfClass<TableFrameWnd>();
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->GetGridWin(), nullptr);
        const std::vector<std::string> lines = TableLines(*table);
        TournamentTableWin& pane = table->GetGridWin()->GetUpperPane();
        // The title, a blank line, the column numbers, the three players, a blank line.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0], "Club Cup  2026");
        // Amber beats Birch and Cy: 2 points (a "0" result is black's win).
        EXPECT_EQ(lines[3].rfind("1   Amber,Ada", 0), 0u) << lines[3];
        EXPECT_NE(lines[3].find("* 1 1   2.0/2"), std::string::npos) << lines[3];
        EXPECT_NE(lines[4].find("Birch,Bo"), std::string::npos) << lines[4];
        EXPECT_NE(lines[5].find("Cedar,Cy"), std::string::npos) << lines[5];
        EXPECT_NE(plat::GetWindowText(table->GetHwnd()).find("Club Cup"), std::string::npos);
        // A double click on the first mark met from the top, one of Amber's in the first row,
        // opens her game against that opponent.
        const Size paneSize = pane.GetOutputSizePixel();
        const auto opened = [&] {
            return frames.FindGameFrameOfGame(database->path, before + 1) ||
                   frames.FindGameFrameOfGame(database->path, before + 3);
        };
        for (int y = 0; y < paneSize.Height() && !opened(); y += 3)
            for (int x = 0; x < paneSize.Width() && !opened(); x += 3)
                pane.DoubleClickAt(x, y);
        EXPECT_TRUE(opened());
        EXPECT_FALSE(frames.FindGameFrameOfGame(database->path, before + 2));

        // Two games of the next tournament: the table moves on to them, and back.
        for (const auto& [white, black, result] :
             {std::tuple{"Amber, Ada", "Dune, Di", 2}, std::tuple{"Dune, Di", "Amber, Ada", 1}}) {
            RZGame game = rzgtest::MakeGame(2, 10);
            game.header.whitePlayer = RZPlayer(SString(white));
            game.header.blackPlayer = RZPlayer(SString(black));
            game.header.tournament = RZTournament(SString("Town Open"), 2026);
            game.header.SetResult(result);
            ASSERT_EQ(database->AsRzgDatabase()->AppendGame(&game), 0);
        }
        auto firstLine = [&] { return TableLines(*table).front(); };
        ASSERT_TRUE(table->ShowNextTournament(true));
        EXPECT_EQ(firstLine(), "Town Open  2026");
        EXPECT_NE(plat::GetWindowText(table->GetHwnd()).find("Town Open"), std::string::npos);
        EXPECT_FALSE(table->ShowNextTournament(true)) << "the last tournament";
        ASSERT_TRUE(table->ShowNextTournament(false));
        EXPECT_EQ(firstLine(), "Club Cup  2026");
        // A new selection replaces the shown games and their table; one without games shows
        // the message instead of a table.
        const std::vector<int> shown = table->GetGames();
        table->SetSelection({before + 4, before + 5}, *database);
        EXPECT_EQ(table->GetGames(), (std::vector<int>{before + 4, before + 5}));
        EXPECT_EQ(firstLine(), "Town Open  2026");
        table->SetSelection({}, *database);
        EXPECT_FALSE(table->IsTableShown());
        EXPECT_EQ(table->WriteTableText(nullptr, false), 0);
        EXPECT_FALSE(table->CopyTableText(false)) << "no table, nothing copied";
        table->SetSelection(shown, *database);
        EXPECT_TRUE(table->IsTableShown());
        EXPECT_TRUE(table->CopyTableText(false));
        EXPECT_EQ(firstLine(), "Club Cup  2026");
        // The font-size box offers the 20 sizes with the current one chosen; a size outside
        // them becomes a 21st entry and the table is measured again: it grows wider.
        CComboBar* sizes = table->GetComboBar();
        ASSERT_NE(sizes, nullptr);
        const plat::HWND box = sizes->list.m_hWnd;
        EXPECT_EQ(plat::SendMessage(box, plat::CB_GETCOUNT, 0, 0), 20);
        EXPECT_EQ(plat::SendMessage(box, plat::CB_GETCURSEL, 0, 0), 5);
        // A table narrower than the pane stands centred: its width from the offset.
        const auto tableWidth = [&] {
            return pane.GetOutputSizePixel().Width() + 2 * pane.GetOffsetX();
        };
        const int width = tableWidth();
        table->SetFontSize(13);
        EXPECT_EQ(plat::SendMessage(box, plat::CB_GETCOUNT, 0, 0), 21);
        EXPECT_EQ(plat::SendMessage(box, plat::CB_GETCURSEL, 0, 0), 20);
        EXPECT_GT(tableWidth(), width);
        // A size chosen in the box is taken: the first one, then the last of the 20 left.
        plat::SendMessage(box, plat::CB_SETCURSEL, 0, 0);
        sizes->selectionLink.Call(sizes);
        EXPECT_EQ(table->GetFontSize(), 6);
        EXPECT_EQ(plat::SendMessage(box, plat::CB_GETCOUNT, 0, 0), 20);
        plat::SendMessage(box, plat::CB_SETCURSEL, 19, 0);
        sizes->selectionLink.Call(sizes);
        EXPECT_EQ(table->GetFontSize(), 72);
        // Forcing the all-play-all reading twice restores the default tolerance.
        table->ForceRoundRobin();
        EXPECT_EQ(table->GetTolerance(), TableStyle::kForcedTolerance);
        table->ForceRoundRobin();
        EXPECT_EQ(table->GetTolerance(), TableStyle::kDefaultTolerance);

        // While the database is rewritten the frame leaves it closed; the end of the rewrite
        // carries the new order (the old numbers reversed), which the shown games follow.
        const std::vector<int> shownBefore = table->GetGames();
        const int count = database->GetGameCount();
        {
            DatabaseChangeGuard rewrite(database->path, 0, count);
            EXPECT_EQ(table->GetClosedDatabasePath().GetFull(), DirEntry(database->path).GetFull());
            EXPECT_FALSE(table->ShowNextTournament(true)) << "the database is closed";
            // The end of another database's rewrite, and news of another kind about this one,
            // leave it closed.
            DirEntryEvent other(DirEntry(scratch.SPath("Other.rzh")),
                                DatabaseChangeGuard::kChangeEnds, 0, 0);
            BroadcastAppEvent(other);
            DirEntryEvent news(DirEntry(database->path), kOtherNews, 0, 0);
            BroadcastAppEvent(news);
            EXPECT_EQ(table->GetClosedDatabasePath().GetFull(), DirEntry(database->path).GetFull());
        }
        EXPECT_EQ(table->GetClosedDatabasePath().GetFull().Len(), 0u);
        EXPECT_EQ(table->GetGames(), shownBefore) << "a rewrite without a new order";
        std::vector<std::int32_t> reversed(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k)
            reversed[static_cast<std::size_t>(k)] = count - 1 - k;
        DirEntryEvent started(DirEntry(database->path), DatabaseChangeGuard::kChangeStarts, 0, 0);
        BroadcastAppEvent(started);
        DirEntryEvent ended(DirEntry(database->path), DatabaseChangeGuard::kChangeEnds, count, 0);
        ended.payload = reversed.data();
        BroadcastAppEvent(ended);
        std::vector<int> expected;
        for (const int game : shownBefore)
            expected.push_back(count + 1 - game);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(table->GetGames(), expected);
        EXPECT_TRUE(table->IsTableShown());

        // The games of a match, player by player, stand in the lower pane, which opens.
        ASSERT_FALSE(table->GetGridWin()->IsLowerPaneShown());
        const std::vector<int> match(expected.begin(), expected.begin() + 2);
        table->ShowTeamGames(std::vector<std::int32_t>(match.begin(), match.end()));
        ASSERT_NE(table->GetLowerTable(), nullptr);
        EXPECT_TRUE(table->GetGridWin()->IsLowerPaneShown());
        // Games that do not load leave the lower pane without a table, showing its message.
        table->ShowTeamGames({count + 7});
        EXPECT_EQ(table->GetLowerTable(), nullptr);
        table->ShowTeamGames(std::vector<std::int32_t>(match.begin(), match.end()));
        EXPECT_NE(table->GetLowerTable(), nullptr);

        // A rewrite that keeps one of the shown games, as the only game of the database: the
        // table shows it alone, under its new number 1.
        std::int32_t kept[] = {expected.front() - 1};
        BroadcastAppEvent(started);
        DirEntryEvent keptOne(DirEntry(database->path), DatabaseChangeGuard::kChangeEnds, 1, 0);
        keptOne.payload = kept;
        BroadcastAppEvent(keptOne);
        EXPECT_EQ(table->GetGames(), std::vector<int>{1});
    });
}

// A table frame open on a closed native database while it is sorted: the rewrite's end gives
// the shown games their new numbers, and the table is built again from them.
TEST_F(DBListCommandsRun, ASortedDatabasesTableShowsTheNewNumbers) {
    Run([&](QuarnWinMgr& frames, CommandScene&) {
        const SString path = scratch.SPath("Club cup.rzh");
        {
            RzgDatabase db(path, true, false);
            const std::vector<std::tuple<const char*, const char*, const char*, int>> games = {
                {"Amber, Ada", "Birch, Bo", "Club Cup", 2},
                {"Birch, Bo", "Cedar, Cy", "Club Cup", 1},
                {"Cedar, Cy", "Amber, Ada", "Club Cup", 0},
                {"Amber, Ada", "Dune, Di", "Town Open", 2},
                {"Dune, Di", "Amber, Ada", "Town Open", 1}};
            unsigned seed = 1;
            for (const auto& [white, black, event, result] : games) {
                RZGame game = rzgtest::MakeGame(seed++, 10);
                game.header.whitePlayer = RZPlayer(SString(white));
                game.header.blackPlayer = RZPlayer(SString(black));
                game.header.tournament = RZTournament(SString(event), 2026);
                game.header.SetResult(result);
                ASSERT_EQ(db.AppendGame(&game), 0);
            }
        }
        TableFrameWnd* table = frames.NewTableFrame();
        ASSERT_NE(table, nullptr);
        {
            Database* database = GetDBManager()->OpenDatabase(path);
            ASSERT_NE(database, nullptr);
            table->ShowGames(database->path, {1, 2, 3});
            table->SetSelection({1, 2, 3}, *database);
            GetDBManager()->CloseDatabase(database);
        }
        ASSERT_EQ(TableLines(*table).front(), "Club Cup  2026");

        // Sorted backwards: old games 1, 2 and 3 become 5, 4 and 3.
        const std::vector<int> backwards{4, 3, 2, 1, 0};
        {
            DatabaseReorganizer sort(path, backwards.data(), 5, false, true);
            ASSERT_TRUE(sort.Run());
        }
        EXPECT_EQ(table->GetGames(), (std::vector<int>{3, 4, 5}));
        ASSERT_TRUE(table->IsTableShown());
        const std::vector<std::string> lines = TableLines(*table);
        EXPECT_EQ(lines.front(), "Club Cup  2026");
        EXPECT_EQ(lines[3].rfind("1   Amber,Ada", 0), 0u) << lines[3];
    });
}

// The shown games under their new numbers: the table holds each new number's old number - 1;
// a game without an entry is gone and the list comes back sorted.
TEST(TableFrameRenumbering, GamesFollowTheNewOrderAndDroppedGamesGo) {
    // Old games 1 to 5; the new order keeps 5, 3, 1 and 2 and drops game 4.
    const std::int32_t table[] = {4, 2, 0, 1};
    EXPECT_EQ(TableFrameWnd::RenumberedGames({1, 2, 3, 4, 5}, table, 4),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(TableFrameWnd::RenumberedGames({4}, table, 4), std::vector<int>{});
    EXPECT_EQ(TableFrameWnd::RenumberedGames({5, 2}, table, 4), (std::vector<int>{1, 4}));
    EXPECT_EQ(TableFrameWnd::RenumberedGames({0, 9}, table, 4), std::vector<int>{});
}

// The font sizes offered: 20 steps, and a size from elsewhere as a 21st entry.
TEST(TableFrameFontSizes, ASizeOutsideTheStepsBecomesTheTwentyFirst) {
    const std::vector<int> sizes = TableFrameWnd::FontSizeChoices(12);
    EXPECT_EQ(sizes.size(), 20u);
    EXPECT_EQ(sizes.front(), 6);
    EXPECT_EQ(sizes.back(), 72);
    const std::vector<int> odd = TableFrameWnd::FontSizeChoices(13);
    ASSERT_EQ(odd.size(), 21u);
    EXPECT_EQ(odd.back(), 13);
}

// A new database opens in a window of its own and the command says it is done; with the
// chooser cancelled nothing opens and it says it did not complete. The list's font and the
// text export, their dialogs cancelled, say the same; printing previews the selection; the
// archive is written where the chooser says.
TEST_F(DBListCommandsRun, NewDatabaseOpensItsWindowAndCancelledDialogsAreNotDone) {
    Run([&](QuarnWinMgr& frames, CommandScene&) {
        NewDatabaseCmd create;
        DatabaseFileChoice::SetAnswerer([](int, const DirEntry&, DirEntry&) { return false; });
        EXPECT_FALSE(create.Run());
        EXPECT_EQ(frames.CountFramesOfClass<DBListFrameWnd>(), 1);
        DatabaseFileChoice::SetAnswerer([&](int, const DirEntry&, DirEntry& chosen) {
            chosen = DirEntry(scratch.SPath("New games.rzh"));
            return true;
        });
        EXPECT_TRUE(create.Run());
        DatabaseFileChoice::SetAnswerer({});
        EXPECT_EQ(frames.CountFramesOfClass<DBListFrameWnd>(), 2);

        ModalDialogDriver driver;
        bool shown = false;
        driver.Arm([&](plat::HWND dialog) {
            shown = true;
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        ChooseGameListFontCmd font;
        EXPECT_FALSE(font.Run());
        EXPECT_TRUE(shown);

        int chosen = 0;
        SelectionOutput::BindFileChoice([&](plat::HWND, TextFileParams&) {
            ++chosen;
            return false;
        });
        CreateTextfileCmd text;
        EXPECT_FALSE(text.Run());
        SelectionOutput::BindFileChoice({});
        EXPECT_EQ(chosen, 1);

        // Printing the selection previews the game of the cursor row.
        std::vector<std::vector<std::int32_t>> previews;
        SelectionOutput::BindPreview([&](void*, int, Database&,
                                         std::shared_ptr<SortedLONGArr> selection,
                                         const ChessPrintParams&, const PrinterSetupParams&) {
            std::vector<std::int32_t> games;
            for (std::int32_t i = 0; i < selection->GetCount(); ++i)
                games.push_back(*selection->At(i));
            previews.push_back(games);
            return true;
        });
        PrintSelectionCmd print;
        EXPECT_TRUE(print.Run());
        SelectionOutput::BindPreview({});
        EXPECT_EQ(previews, (std::vector<std::vector<std::int32_t>>{{1}}));

        // The archive is written where the chooser says; cancelled, there is none.
        DBToolsArchiveCmd archive;
        ui.ScriptChoice("");
        EXPECT_FALSE(archive.Run());
        ui.ScriptChoice(scratch.Path("Club games.rzv"));
        EXPECT_TRUE(archive.Run());
        EXPECT_TRUE(std::filesystem::exists(scratch.Path("Club games.rzv")));
    });
}

// Each database opens in a window of its own; the Window menu lists both, the frame's own
// ticked, and its entry brings the other window to the front.
TEST_F(DBListCommandsRun, EachDatabaseHasItsWindowAndTheWindowMenuListsThem) {
    const SString second = scratch.SPath("Second.rzh");
    {
        RzgDatabase db(second, true, false);
        RZGame game = rzgtest::MakeGame(5, 10);
        db.AppendGame(&game);
    }
    Run([&](QuarnWinMgr& frames, CommandScene& scene) {
        // File > Open Database in the database window, the chooser answering the second one.
        DatabaseFileChoice::SetAnswerer([&](int, const DirEntry&, DirEntry& chosen) {
            chosen = DirEntry(second);
            return true;
        });
        DBListOpenDatabaseCmd open;
        EXPECT_TRUE(open.Run());
        DatabaseFileChoice::SetAnswerer({});
        DBListFrameWnd* other = frames.FindLastDBListFrame();
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, scene.frame);
        EXPECT_EQ(scene.frame->GetDatabase() == other->GetDatabase(), false);
        // Opening it again brings its window forward instead of a third.
        Database* again = GetDBManager()->OpenDatabase(second);
        EXPECT_EQ(frames.OpenDBListFrame(again), other);
        GetDBManager()->CloseDatabase(again);
        EXPECT_EQ(frames.CountFramesOfClass<DBListFrameWnd>(), 2);

        plat::CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(DBListFrameWnd::kDatabaseMenu));
        plat::CMenu* window = nullptr;
        for (int i = 0; i < menu.GetMenuItemCount() && !window; ++i)
            if (plat::CMenu* sub = menu.GetSubMenu(i);
                sub && sub->GetMenuItemID(0) == static_cast<int>(DBListFrameWnd::kWindowMenuFirst))
                window = sub;
        ASSERT_NE(window, nullptr);
        const int own = window->GetMenuItemCount();
        // Twice, as the menu opens twice: the entries are not added again.
        other->AdjustPopup(window);
        other->AdjustPopup(window);
        ASSERT_EQ(window->GetMenuItemCount(), own + 3);
        std::vector<std::string> texts;
        for (int i = own + 1; i < window->GetMenuItemCount(); ++i)
            texts.push_back(window->GetMenuString(static_cast<plat::UINT>(i), plat::MF_BYPOSITION));
        EXPECT_EQ(std::count_if(
                      texts.begin(), texts.end(),
                      [](const std::string& t) { return t.find("Second") != std::string::npos; }),
                  1);
        const int ticked =
            own + 1 +
            static_cast<int>(std::find_if(texts.begin(), texts.end(),
                                          [](const std::string& t) {
                                              return t.find("Second") != std::string::npos;
                                          }) -
                             texts.begin());
        EXPECT_NE(window->GetMenuState(static_cast<plat::UINT>(ticked), plat::MF_BYPOSITION) &
                      plat::MF_CHECKED,
                  0u);
        // The other entry brings the first window to the front.
        const int first = ticked == own + 1 ? own + 2 : own + 1;
        EXPECT_TRUE(other->OnCmdMsg(static_cast<unsigned>(window->GetMenuItemID(first))));
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        EXPECT_EQ(frames.GetActiveFrame(), scene.frame);
    });
}
