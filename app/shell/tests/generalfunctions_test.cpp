#include "app/core/feedback/questions.h"
#include "app/shell/commands/quarngeneralfunctions.h"

#include "app/chess/moveparser.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbservices/recentmanager.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/editor/rztextitem.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/pgn/pgndatabase.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/clogondialog.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/tablecommands.h"
#include "app/shell/frames/tableframewnd.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/keyinputframewrap.h"
#include "app/shell/laterservices.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnapp.h"
#include "app/shell/rzdialogbar.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/tests/askinggamewindows.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "app/tables/tablestyle.h"
#include "framework/window/inputevent.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/system/messagequeue.h"
#include "platform/system/uiservice.h"
#include "platform/window/clipboard.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// Hears the database events: kind and value of each.
class EventLog : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (auto* change = dynamic_cast<DBChangeEvent*>(&event))
            seen.emplace_back(event.kind, change->value);
    }
    std::vector<std::pair<int, int>> seen;
};

// A native database that counts its game loads and can run a step from inside a load (as a
// message pumped during the load would) or refuse appends.
class WatchedDatabase : public RzgDatabase {
public:
    using RzgDatabase::RzgDatabase;
    int LoadGame(int n, RZGame* game, int loadMode) override {
        ++loads;
        if (duringLoad) {
            auto step = std::move(duringLoad);
            step();
        }
        return RzgDatabase::LoadGame(n, game, loadMode);
    }
    int AppendGame(RZGame* game) override {
        return refuseAppends ? 7 : RzgDatabase::AppendGame(game);
    }
    int loads = 0;
    bool refuseAppends = false;
    std::function<void()> duringLoad;
};

// Runs the program in the test process with fresh folders, a recording message service and a
// scratch folder for databases; the script runs before the message loop, then the program
// closes.
class GeneralFunctionsRun : public ::testing::Test {
protected:
    GeneralFunctionsRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        SetClosingRequested(false);
        previous_ = plat::SetUiService(&ui);
    }
    ~GeneralFunctionsRun() override {
        FrameWorkDialogs::SetGameHeaderAnswer(nullptr);
        plat::SetUiService(previous_);
    }

    void Run(std::function<void(QuarnGeneralFunctions&)> script) {
        ScriptedApp app([&](ScriptedApp& self) {
            auto* functions = dynamic_cast<QuarnGeneralFunctions*>(GetGeneralFunctions());
            EXPECT_NE(functions, nullptr);
            if (functions)
                script(*functions);
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    // A native database of the path holding games made from the seeds.
    SString MakeDatabase(const std::string& name, std::vector<unsigned> seeds) {
        const SString path = scratch.SPath(name);
        RzgDatabase db(path, true, false);
        for (unsigned seed : seeds) {
            RZGame game = rzgtest::MakeGame(seed, 8);
            db.AppendGame(&game);
        }
        return path;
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

// The text of a combo list's entry.
std::string GetText(plat::HWND list, int index) {
    char text[256] = {};
    plat::SendMessage(list, plat::CB_GETLBTEXT, static_cast<plat::WPARAM>(index),
                      reinterpret_cast<plat::LPARAM>(text));
    return text;
}

bool ShowedMessage(const plat::RecordingUiService& ui, std::int32_t number) {
    const std::string text = GetMessageText(number).GetStr();
    for (const auto& box : ui.boxes)
        if (box.text.find(text) != std::string::npos)
            return true;
    return false;
}

// Appending: a cancelled header dialog stores nothing; a confirmed one stores the game and
// announces one added game; a database that refuses it shows message 1363.
TEST_F(GeneralFunctionsRun, AppendingAsksForTheHeaderAndAnnouncesTheGame) {
    const SString path = MakeDatabase("Append.rzh", {1});
    Run([&](QuarnGeneralFunctions& functions) {
        WatchedDatabase db(path, false, false);
        EventLog events;
        RZGame game = rzgtest::MakeGame(4, 6);
        EXPECT_FALSE(functions.AppendGame(&db, game)); // no answer: cancelled
        EXPECT_EQ(db.GetGameCount(), 1);
        FrameWorkDialogs::SetGameHeaderAnswer([](GameHeader&, Database*) { return true; });
        EXPECT_TRUE(functions.AppendGame(&db, game));
        EXPECT_EQ(db.GetGameCount(), 2);
        EXPECT_EQ(events.seen, (std::vector<std::pair<int, int>>{{65, 1}}));
        db.refuseAppends = true;
        EXPECT_FALSE(functions.AppendGame(&db, &game));
        EXPECT_TRUE(ShowedMessage(ui, DBGeneralFunctions::kMsgAppendFailed));
        EXPECT_EQ(events.seen.size(), 1u);
    });
}

// Compaction: the question comes first, and Cancel leaves the files and the windows alone (no
// window lets go of the database, nothing is announced); OK rewrites the database with its
// games and tells the windows (65 with -1, then 130). No window holds the database here, so
// none switches to a stand-in (70).
TEST_F(GeneralFunctionsRun, CompactionAsksFirstAndTellsTheWindowsOnlyWhenItRan) {
    const SString path = MakeDatabase("Compact.rzh", {1, 2, 3});
    Run([&](QuarnGeneralFunctions& functions) {
        EventLog events;
        ui.ScriptAnswers({plat::IDCANCEL});
        EXPECT_FALSE(functions.CompactDatabase(path, false));
        EXPECT_TRUE(events.seen.empty());
        EXPECT_TRUE(functions.CompactDatabase(path, true));
        EXPECT_EQ(events.seen, (std::vector<std::pair<int, int>>{{65, -1}, {130, 0}}));
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db->GetGameCount(), 3);
        GetDBManager()->CloseDatabase(db);
    });
    // Nothing but the database is left in its folder.
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path("")))
        left += entry.path().stem() != "Compact" && (ADD_FAILURE() << entry.path(), true);
    EXPECT_EQ(left, 0);
}

// Presses End on the running work once, the first time the program pumps its messages.
void PressEndOnce(plat::HWND, plat::UINT, plat::UINT_PTR timer, plat::DWORD) {
    plat::KillTimer(nullptr, timer);
    GetFeedBackManager()->RequestAbort();
}

// A compaction that cannot start while another operation runs, or that is ended while it lists
// the games it keeps, rewrites nothing: the deleted game stays. Once it runs it drops it.
TEST_F(GeneralFunctionsRun, ACompactionThatIsRefusedOrEndedKeepsTheDeletedGame) {
    const SString path = MakeDatabase("Pruned.rzh", {1, 2, 3});
    {
        RzgDatabase db(path, false, false);
        ASSERT_EQ(db.SetDeleted(2, true), 0);
    }
    const auto gamesLeft = [&] {
        Database* db = GetDBManager()->OpenDatabase(path);
        const int games = db ? db->GetGameCount() : -1;
        if (db)
            GetDBManager()->CloseDatabase(db);
        return games;
    };
    Run([&](QuarnGeneralFunctions& functions) {
        FeedBackManager* feedback = GetFeedBackManager();
        ASSERT_TRUE(feedback->BeginOperation(SString("Other work")));
        EXPECT_FALSE(functions.CompactDatabase(path, true));
        EXPECT_TRUE(feedback->IsOperationRunning()) << "the other operation goes on";
        feedback->EndOperation();
        EXPECT_EQ(gamesLeft(), 3);

        ASSERT_NE(plat::SetTimer(nullptr, 0, 0, PressEndOnce), 0u);
        EXPECT_FALSE(functions.CompactDatabase(path, true));
        EXPECT_EQ(gamesLeft(), 3);

        EXPECT_TRUE(functions.CompactDatabase(path, true));
        EXPECT_EQ(gamesLeft(), 2);
    });
}

// The database's own append asks for the header first: a cancelled header stores nothing, and
// without a database nothing is asked or shown.
TEST_F(GeneralFunctionsRun, TheDatabasesAppendAsksForTheHeaderOfAGivenDatabase) {
    const SString path = MakeDatabase("Asked.rzh", {1});
    Run([&](QuarnGeneralFunctions& functions) {
        RzgDatabase db(path, false, false);
        RZGame game = rzgtest::MakeGame(4, 6);
        int asked = 0;
        bool confirm = false;
        FrameWorkDialogs::SetGameHeaderAnswer([&](GameHeader&, Database*) {
            ++asked;
            return confirm;
        });
        EXPECT_FALSE(functions.DBGeneralFunctions::AppendGame(&db, game));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(db.GetGameCount(), 1);
        confirm = true;
        EXPECT_FALSE(functions.DBGeneralFunctions::AppendGame(nullptr, game));
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(functions.DBGeneralFunctions::AppendGame(&db, game));
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(db.GetGameCount(), 2);
    });
}

// A table of chosen games is titled with the first game's tournament; a tournament without
// games has a table of its own under the plain title.
TEST_F(GeneralFunctionsRun, AGamesTableIsTitledWithTheFirstGamesTournament) {
    const SString path = scratch.SPath("Titled.rzh");
    {
        RzgDatabase db(path, true, false);
        for (unsigned seed : {1u, 2u}) {
            RZGame game = rzgtest::MakeGame(seed, 8);
            game.header.tournament = RZTournament(SString("Spring Cup"), 2026);
            db.AppendGame(&game);
        }
    }
    Run([&](QuarnGeneralFunctions& functions) {
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        SortedLONGArr games;
        games.Append(1);
        games.Append(2);
        TableFrameWnd* table = functions.OpenGamesTable(games, db);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(plat::GetWindowText(table->GetHwnd()), "Tournament table: Spring Cup 2026");
        TableFrameWnd* empty = functions.OpenTournamentTable(77, db);
        ASSERT_NE(empty, nullptr);
        EXPECT_NE(empty, table);
        EXPECT_EQ(plat::GetWindowText(empty->GetHwnd()), "Tournament table");
        GetDBManager()->CloseDatabase(db);
    });
}

// Escape alone closes a table window; Escape with Shift, Ctrl or Alt, and other keys, do not.
TEST_F(GeneralFunctionsRun, EscapeAloneClosesATable) {
    const SString path = MakeDatabase("Keys.rzh", {1, 2});
    Run([&](QuarnGeneralFunctions& functions) {
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        SortedLONGArr games;
        games.Append(1);
        TableFrameWnd* table = functions.OpenGamesTable(games, db);
        ASSERT_NE(table, nullptr);
        plat::SendMessage(table->GetHwnd(), plat::WM_ACTIVATE, 1, 0);
        const plat::HWND window = table->GetHwnd();
        const auto press = [&](std::uint16_t code, std::uint16_t modifier) {
            table->GetKeyWrap()->KeyInput(KeyEvent(0, KeyCode(code, modifier), 1));
            plat::MSG msg;
            while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
                plat::DispatchMessage(&msg);
            return !plat::IsWindow(window);
        };
        for (const std::uint16_t modifier : {KeyShift, KeyMod1, KeyMod2})
            EXPECT_FALSE(press(KEY_ESCAPE, modifier)) << modifier;
        EXPECT_FALSE(press(KEY_A, 0));
        EXPECT_FALSE(press(KEY_RETURN, 0));
        EXPECT_TRUE(press(KEY_ESCAPE, 0));
        GetDBManager()->CloseDatabase(db);
    });
}

// A game opened at a position shows the ply where it reaches the position, or its start when it
// never does; without a position the shown ply stays, and a game that does not load opens
// nothing.
TEST_F(GeneralFunctionsRun, AGameOpensAtThePositionItReaches) {
    const SString path = scratch.SPath("Positions.rzh");
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    std::unique_ptr<Position> reached(start->Clone());
    std::unique_ptr<Position> elsewhere(start->Clone());
    {
        MoveLine moves;
        MoveParser().ParseLine("1.e4 e5 2.Nf3 Nc6 3.Bb5 a6", *start, moves);
        for (int ply = 0; ply < 3; ++ply)
            reached->DoMove(moves.nodes[std::size_t(ply)]);
        MoveLine other;
        MoveParser().ParseLine("1.d4", *start, other);
        elsewhere->DoMove(other.nodes[0]);
        RZGame game;
        game.body.mainLine.MoveFrom(moves, 0);
        RzgDatabase db(path, true, false);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    Run([&](QuarnGeneralFunctions& functions) {
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        CGameFrameWnd* frame = functions.OpenGameAtPosition(1, db, reached.get(), nullptr, false);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetKernel()->GetCurrentPly(), 3);
        EXPECT_EQ(functions.OpenGameAtPosition(1, db, nullptr, nullptr, false), frame);
        EXPECT_EQ(frame->GetKernel()->GetCurrentPly(), 3);
        EXPECT_EQ(functions.OpenGameAtPosition(1, db, elsewhere.get(), nullptr, false), frame);
        EXPECT_EQ(frame->GetKernel()->GetCurrentPly(), 0);
        EXPECT_EQ(functions.OpenGameAtPosition(9, db, reached.get(), nullptr, false), nullptr);
        GetDBManager()->CloseDatabase(db);
    });
}

// Archiving writes the chosen archive and shows message 4; a failed archive leaves no file, and
// none is asked for while another operation runs.
TEST_F(GeneralFunctionsRun, AFailedArchiveLeavesNoFile) {
    const SString path = MakeDatabase("Packed.rzh", {1, 2});
    Run([&](QuarnGeneralFunctions& functions) {
        ui.ScriptChoice(scratch.Path("Out.rzv"));
        EXPECT_TRUE(functions.ArchiveDatabase(path));
        EXPECT_TRUE(std::filesystem::exists(scratch.Path("Out.rzv")));
        EXPECT_TRUE(ShowedMessage(ui, DBGeneralFunctions::kMsgArchiveDone));
        // An archive that cannot be written fails and leaves nothing behind.
        ui.ScriptChoice(scratch.Path("Gone/Broken.rzv"));
        EXPECT_FALSE(functions.ArchiveDatabase(path));
        EXPECT_FALSE(std::filesystem::exists(scratch.Path("Gone/Broken.rzv")));
        ui.ScriptChoice("");
        EXPECT_FALSE(functions.ArchiveDatabase(path));
        // While another operation runs nothing is asked or written.
        FeedBackManager* feedback = GetFeedBackManager();
        ASSERT_TRUE(feedback->BeginOperation(SString("Other work")));
        ui.ScriptChoice(scratch.Path("Busy.rzv"));
        EXPECT_FALSE(functions.ArchiveDatabase(path));
        EXPECT_FALSE(std::filesystem::exists(scratch.Path("Busy.rzv")));
        feedback->EndOperation();
    });
}

// A shown game is only brought forward; a second request while a game loads opens nothing.
TEST_F(GeneralFunctionsRun, OpeningAShownGameLoadsNothingAndOpeningsDoNotNest) {
    const SString path = MakeDatabase("Open.rzh", {1, 2});
    Run([&](QuarnGeneralFunctions& functions) {
        WatchedDatabase db(path, false, false);
        CGameFrameWnd* nested = nullptr;
        bool nestedAsked = false;
        db.duringLoad = [&] {
            nestedAsked = true;
            nested = functions.OpenGameInWindow(2, &db, nullptr, 0, false);
        };
        CGameFrameWnd* frame = functions.OpenGameInWindow(1, &db, nullptr, 3, false);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(nestedAsked);
        EXPECT_EQ(nested, nullptr);
        EXPECT_EQ(frame->GetGameNumber(), 1);
        EXPECT_EQ(frame->GetKernel()->GetCurrentPly(), 3);
        EXPECT_EQ(db.loads, 1);
        EXPECT_EQ(functions.OpenGameInWindow(1, &db, nullptr, 0, false), frame);
        EXPECT_EQ(db.loads, 1);
        // Into the given frame, keeping the ply it showed.
        EXPECT_EQ(functions.OpenGameInWindow(2, &db, frame, GeneralFunctions::kPlyNone, false),
                  frame);
        EXPECT_EQ(frame->GetGameNumber(), 2);
        EXPECT_EQ(frame->GetKernel()->GetCurrentPly(), 3);
    });
}

// An appended game's header takes its move count and, when it has none, its opening code
// from its moves before it is stored.
TEST_F(GeneralFunctionsRun, AnAppendedGameTakesHeaderValuesFromItsMoves) {
    const SString path = MakeDatabase("Counted.rzh", {1});
    Run([&](QuarnGeneralFunctions& functions) {
        RzgDatabase db(path, false, false);
        RZGame game;
        std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
        MoveLine moves;
        MoveParser().ParseLine("1.d4 d5 2.c4 dxc4 3.e4", *start, moves);
        game.body.mainLine.MoveFrom(moves, 0);
        game.header.SetLastByte(0);
        FrameWorkDialogs::SetGameHeaderAnswer([](GameHeader&, Database*) { return true; });
        ASSERT_TRUE(functions.DBGeneralFunctions::AppendGame(&db, game));
        GameHeader stored;
        ASSERT_EQ(db.LoadHeader(2, &stored), 0);
        EXPECT_EQ(stored.GetLastByte(), game.body.CountMoves());
        EXPECT_EQ(stored.GetLastByte(), 3);
        EXPECT_EQ(stored.GetEcoText(), SString("D20"));
    });
}

// The game frame's recent-games bar lists the recent games with the frame's own game selected
// and fills again whenever the list changes; choosing an entry loads that game into the frame
// and releases the database it opened for it.
TEST_F(GeneralFunctionsRun, TheRecentGamesBarFollowsTheListAndLoadsTheChosenGame) {
    const SString path = MakeDatabase("Recent.rzh", {1, 2, 3});
    Run([&](QuarnGeneralFunctions& functions) {
        RecentManager* recent = GetQuarnRecentManager();
        ASSERT_NE(recent, nullptr);
        RzgDatabase db(path, false, false);
        CGameFrameWnd* frame = functions.OpenGameInWindow(1, &db, nullptr, 0, false);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->GetComboBar(), nullptr);
        const plat::HWND list = frame->GetComboBar()->list.m_hWnd;
        ASSERT_NE(list, nullptr);
        const auto items = [&] {
            return static_cast<int>(plat::SendMessage(list, plat::CB_GETCOUNT, 0, 0));
        };
        const auto selected = [&] {
            return static_cast<int>(plat::SendMessage(list, plat::CB_GETCURSEL, 0, 0));
        };
        const DirEntry file(path);
        GameHeader first, second;
        ASSERT_EQ(db.LoadHeader(1, &first), 0);
        ASSERT_EQ(db.LoadHeader(2, &second), 0);
        // Each added game changes the list: the bar fills again with the new entry.
        recent->AddRecentGame(file, first, 1, false);
        const int before = recent->GetRecentGameCount();
        recent->AddRecentGame(file, second, 2, false);
        ASSERT_EQ(recent->GetRecentGameCount(), before + 1);
        EXPECT_EQ(items(), recent->GetRecentGameCount());
        ASSERT_GE(recent->FindRecentGame(file, 1), 0);
        EXPECT_EQ(selected(), recent->FindRecentGame(file, 1)) << "the frame's own game";
        EXPECT_STREQ(GetText(list, recent->FindRecentGame(file, 2)).c_str(),
                     recent->GetRecentGameText(recent->FindRecentGame(file, 2)).GetStr());

        DBManager* manager = GetDBManager();
        ASSERT_NE(manager, nullptr);
        const int open = manager->GetOpenCount();
        plat::SendMessage(list, plat::CB_SETCURSEL,
                          static_cast<plat::WPARAM>(recent->FindRecentGame(file, 2)), 0);
        frame->GetComboBar()->selectionLink.Call(frame->GetComboBar());
        EXPECT_EQ(frame->GetGameNumber(), 2);
        EXPECT_EQ(manager->GetOpenCount(), open) << "the chosen game's database is released";
    });
}

// A game frame that runs a step while it closes, just before it leaves the manager's list.
class ClosingProbeFrame : public CGameFrameWnd {
public:
    void OnBeforeRemove() override {
        CGameFrameWnd::OnBeforeRemove();
        if (whileClosing)
            whileClosing(*this);
    }
    std::function<void(ClosingProbeFrame&)> whileClosing;
};

// A recent-games list that changes while a frame closes (the closing game window remembers
// its game) leaves the closing frame's bar as it was.
TEST_F(GeneralFunctionsRun, AClosingFrameDoesNotRefillItsRecentGamesBar) {
    const SString path = MakeDatabase("Closing.rzh", {1, 2});
    Run([&](QuarnGeneralFunctions&) {
        RecentManager* recent = GetQuarnRecentManager();
        RZFrameWinMgr* manager = GetFrameWinMgr();
        ASSERT_NE(recent, nullptr);
        ASSERT_NE(manager, nullptr);
        RzgDatabase db(path, false, false);
        GameHeader first, second;
        ASSERT_EQ(db.LoadHeader(1, &first), 0);
        ASSERT_EQ(db.LoadHeader(2, &second), 0);
        const DirEntry file(path);
        recent->AddRecentGame(file, first, 1, false);

        auto* frame = new ClosingProbeFrame;
        ASSERT_TRUE(frame->CreateFrameParts(SString("Game"), manager->GetDefaultLayoutPath()));
        manager->AddFrame(frame);
        frame->ShowFrame();
        ASSERT_NE(frame->GetComboBar(), nullptr);
        const plat::HWND list = frame->GetComboBar()->list.m_hWnd;
        ASSERT_NE(list, nullptr);
        const auto items = [&] {
            return static_cast<int>(plat::SendMessage(list, plat::CB_GETCOUNT, 0, 0));
        };
        const int before = recent->GetRecentGameCount();
        ASSERT_EQ(items(), before);
        EXPECT_FALSE(frame->IsClosing());

        bool closing = false;
        int itemsWhileClosing = -1;
        frame->whileClosing = [&](ClosingProbeFrame& probe) {
            closing = probe.IsClosing();
            recent->AddRecentGame(file, second, 2, false);
            itemsWhileClosing = items();
        };
        plat::SendMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
        EXPECT_TRUE(closing);
        EXPECT_EQ(recent->GetRecentGameCount(), before + 1) << "the list did change";
        EXPECT_EQ(itemsWhileClosing, before);
    });
}

// A given frame's kernel is held while the game loads into it and let go afterwards.
TEST_F(GeneralFunctionsRun, TheFramesKernelIsHeldOnlyWhileTheGameLoads) {
    const SString path = MakeDatabase("Held.rzh", {1, 2});
    Run([&](QuarnGeneralFunctions& functions) {
        WatchedDatabase db(path, false, false);
        CGameFrameWnd* frame = functions.OpenGameInWindow(1, &db, nullptr, 0, false);
        ASSERT_NE(frame, nullptr);
        int holdsDuringLoad = -1;
        db.duringLoad = [&] { holdsDuringLoad = frame->GetKernel()->GetHoldCount(); };
        EXPECT_EQ(functions.OpenGameInWindow(2, &db, frame, 0, false), frame);
        EXPECT_EQ(holdsDuringLoad, 1);
        EXPECT_EQ(frame->GetKernel()->GetHoldCount(), 0);
    });
}

// Loading a game into a frame whose game was changed asks first: Cancel keeps the changed
// game, No replaces it.
TEST_F(GeneralFunctionsRun, LoadingIntoAFrameAsksBeforeReplacingAChangedGame) {
    const SString path = MakeDatabase("Changed.rzh", {1, 2});
    const shelltest::AskingGameWindows windows;
    Run([&](QuarnGeneralFunctions& functions) {
        WatchedDatabase db(path, false, false);
        CGameFrameWnd* frame = functions.OpenGameInWindow(1, &db, nullptr, 0, false);
        ASSERT_NE(frame, nullptr);
        frame->GetKernel()->SetModified(true);
        ui.ScriptAnswers({plat::IDCANCEL, plat::IDNO});
        const std::size_t asked = ui.boxes.size();
        EXPECT_EQ(functions.OpenGameInWindow(2, &db, frame, 0, false), nullptr);
        EXPECT_EQ(ui.boxes.size(), asked + 1);
        EXPECT_EQ(frame->GetGameNumber(), 1);
        EXPECT_TRUE(frame->GetKernel()->IsModified());
        EXPECT_EQ(functions.OpenGameInWindow(2, &db, frame, 0, false), frame);
        EXPECT_EQ(ui.boxes.size(), asked + 2);
        EXPECT_EQ(frame->GetGameNumber(), 2);
        // An unchanged game is replaced without a question.
        EXPECT_EQ(functions.OpenGameInWindow(1, &db, frame, 0, false), frame);
        EXPECT_EQ(ui.boxes.size(), asked + 2);
        EXPECT_EQ(frame->GetGameNumber(), 1);
    });
}

// Save As of a game frame's game offers PGN files beside native databases: a new PGN file
// chosen is made and holds the game.
TEST_F(GeneralFunctionsRun, SaveAsWritesTheGameIntoANewPgnFile) {
    const SString path = MakeDatabase("Source.rzh", {1});
    const shelltest::AskingGameWindows windows;
    RegisterPgnDatabaseKind(); // as the program's start does
    Run([&](QuarnGeneralFunctions& functions) {
        WatchedDatabase db(path, false, false);
        CGameFrameWnd* frame = functions.OpenGameInWindow(1, &db, nullptr, 0, false);
        ASSERT_NE(frame, nullptr);
        ui.ScriptChoice(scratch.Path("Saved.pgn"));
        EXPECT_TRUE(frame->GetKernel()->SaveGameAs(true));
        ASSERT_TRUE(std::filesystem::exists(scratch.Path("Saved.pgn")));
        PgnDatabase saved(SString(scratch.Path("Saved.pgn").c_str()), false, false);
        EXPECT_EQ(saved.GetGameCount(), 1);
    });
}

// An edited header moves the item's library references: the new player gains the game, the
// old one loses it; an unchanged header keeps the counts.
TEST_F(GeneralFunctionsRun, EditingAHeaderMovesTheLibraryReferences) {
    const SString path = MakeDatabase("Libraries.rzh", {1, 1});
    Run([&](QuarnGeneralFunctions& functions) {
        Database* opened = GetDBManager()->OpenDatabase(path);
        auto* db = opened ? opened->AsRzgDatabase() : nullptr;
        ASSERT_NE(db, nullptr);
        GameHeader before;
        ASSERT_EQ(db->LoadHeader(1, &before), 0);
        const auto games = [&](std::int32_t player) {
            std::uint32_t first = 0;
            std::uint32_t count = 0;
            EXPECT_EQ(db->libraries->GetRefs(1, player, first, count), 0);
            return count;
        };
        const std::int32_t oldPlayer = before.GetWhitePlayerIndex();
        ASSERT_EQ(games(oldPlayer), 2u);
        FrameWorkDialogs::SetGameHeaderAnswer([](GameHeader&, Database*) { return true; });
        ASSERT_TRUE(functions.EditItemHeader(1, db, false));
        EXPECT_EQ(games(oldPlayer), 2u);
        FrameWorkDialogs::SetGameHeaderAnswer([](GameHeader& header, Database*) {
            header.whitePlayer = RZPlayer(SString("Newcomer, Nina"));
            return true;
        });
        ASSERT_TRUE(functions.EditItemHeader(1, db, false));
        GameHeader after;
        ASSERT_EQ(db->LoadHeader(1, &after), 0);
        EXPECT_NE(after.GetWhitePlayerIndex(), oldPlayer);
        EXPECT_EQ(games(after.GetWhitePlayerIndex()), 1u);
        EXPECT_EQ(games(oldPlayer), 1u);
        GetDBManager()->CloseDatabase(opened);
    });
}

// The product's reset after the user agrees: the speech data are checked again, the music
// stops, the level of the user-name dialog is applied and the last database becomes the
// default one; Cancel does none of it.
TEST_F(GeneralFunctionsRun, TheProductResetChecksSpeechStopsMusicAndAsksTheUser) {
    Run([&](QuarnGeneralFunctions& functions) {
        QuarnApp* app = GetQuarnApp();
        ASSERT_NE(app, nullptr);
        ASSERT_NE(app->GetChatter(), nullptr);
        ChessParams* chess = GetChessSettings();
        chess->LastOpenDB = DirEntry(scratch.SPath("Elsewhere.rzh"));
        ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
        functions.ResetFactorySettings();
        EXPECT_EQ(app->GetChatter()->GetCheckCount(), 0);
        EXPECT_EQ(chess->LastOpenDB.GetFull(), scratch.SPath("Elsewhere.rzh"));
        // The user data dialog: the user picks the club player and confirms.
        ModalDialogDriver driver;
        driver.Arm([](plat::HWND dialog) {
            plat::SendMessage(plat::GetDlgItem(dialog, CLogonDialog::kClubPlayer), plat::BM_CLICK,
                              0, 0);
            ModalDialogDriver::Click(dialog, plat::IDOK);
        });
        functions.ResetFactorySettings();
        EXPECT_EQ(driver.Pending(), 0u);
        EXPECT_EQ(app->GetChatter()->GetCheckCount(), 1);
        EXPECT_EQ(app->GetBackgroundMusic()->GetStopCount(), 1);
        EXPECT_FALSE(app->GetBackgroundMusic()->IsPlaying());
        EXPECT_EQ(app->GetUserLevel()->GetLevel(), 2);
        EXPECT_EQ(chess->LastOpenDB.GetFull(), app->GetDefaultDatabasePath().GetFull());
        // Another level picked and the dialog cancelled: the level stays.
        ui.ScriptAnswers({plat::IDOK});
        driver.Arm([](plat::HWND dialog) {
            plat::SendMessage(plat::GetDlgItem(dialog, CLogonDialog::kBeginner), plat::BM_CLICK, 0,
                              0);
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        functions.ResetFactorySettings();
        EXPECT_EQ(driver.Pending(), 0u);
        EXPECT_EQ(app->GetUserLevel()->GetLevel(), 2);
    });
}

// Only native databases have their headers edited; others show message 461.
TEST_F(GeneralFunctionsRun, HeadersOfOtherKindsAreNotEdited) {
    const SString path = MakeDatabase("Edit.rzh", {1});
    Run([&](QuarnGeneralFunctions& functions) {
        EventLog events;
        EXPECT_FALSE(functions.EditItemHeader(1, nullptr, false));
        EXPECT_TRUE(ShowedMessage(ui, DBGeneralFunctions::kMsgNotNative));
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        EXPECT_FALSE(functions.EditItemHeader(1, db, false)); // cancelled
        FrameWorkDialogs::SetGameHeaderAnswer([](GameHeader&, Database*) { return true; });
        EXPECT_TRUE(functions.EditItemHeader(1, db, true));
        EXPECT_EQ(events.seen, (std::vector<std::pair<int, int>>{{66, 1}}));
        EXPECT_FALSE(GetDBManager()->IsOpen(path));
    });
}

// A text opens in the preferred language when it has a text there, else in its first one.
TEST_F(GeneralFunctionsRun, TextsOpenInALanguageTheyHave) {
    Run([&](QuarnGeneralFunctions& functions) {
        RZTextItem item;
        item.SetText("zwei", 2);
        item.SetText("fuenf", 5);
        ChessParams* chess = GetChessSettings();
        ASSERT_NE(chess, nullptr);
        for (const auto& [preferred, expected] :
             std::vector<std::pair<int, int>>{{5, 5}, {9, 2}, {3, 2}}) {
            chess->LangChoice[0] = preferred;
            EXPECT_EQ(functions.ChooseTextLanguage(item), expected) << preferred;
        }
        std::unique_ptr<RZBaseTextItem> created(
            functions.CreateTextItem(scratch.SPath("T.rzh"), false));
        EXPECT_NE(dynamic_cast<RZTextItem*>(created.get()), nullptr);
    });
}

// The text on the clipboard, without its closing zero; empty when none.
std::string ClipboardText() {
    plat::ByteBlock bytes;
    if (!plat::GetClipboardData(plat::CF_TEXT, bytes))
        return {};
    std::string text(bytes.begin(), bytes.end());
    if (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

// The table window's commands work on the active table window alone. Next and Previous are
// offered for a table of games and step through the tournaments; the all-play-all reading is
// checked while it is forced; Copy asks for plain or tabbed text, copies what the table writes
// and nothing on Cancel; the font size is asked within 6 and 128 and a cancelled question keeps
// the size. In another window, or for a table without games, they are not offered.
TEST_F(GeneralFunctionsRun, TheTableCommandsWorkOnTheActiveTableWindow) {
    const SString path = scratch.SPath("Tables.rzh");
    {
        RzgDatabase db(path, true, false);
        for (const auto& [seed, tournament] :
             {std::pair{1u, "Club Cup"}, std::pair{2u, "Club Cup"}, std::pair{3u, "Town Open"},
              std::pair{4u, "Town Open"}}) {
            RZGame game = rzgtest::MakeGame(seed, 8);
            game.header.tournament = RZTournament(SString(tournament), 2026);
            db.AppendGame(&game);
        }
    }
    Run([&](QuarnGeneralFunctions& functions) {
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        SortedLONGArr games;
        games.Append(1);
        games.Append(2);
        TableFrameWnd* table = functions.OpenGamesTable(games, db);
        ASSERT_NE(table, nullptr);
        RZFrameWinMgr* frames = GetFrameWinMgr();
        NextTableCmd next;
        PrevTableCmd previous;
        ForceRoundRobinCmd force;
        ClipTableCmd copy;
        FormatTableCmd format;

        // In the main window none of them binds, and none is offered or runs.
        frames->FrameActivated(frames->GetMainFrame());
        EXPECT_EQ(next.GetTableFrame(), nullptr);
        EXPECT_FALSE(next.IsEnabled());
        EXPECT_FALSE(previous.IsEnabled());
        EXPECT_FALSE(copy.IsEnabled());
        EXPECT_FALSE(force.IsChecked());
        for (TableCommand* command :
             std::initializer_list<TableCommand*>{&next, &previous, &force, &copy, &format}) {
            EXPECT_FALSE(command->Bind()) << command->GetName().GetStr();
            EXPECT_FALSE(command->Execute()) << command->GetName().GetStr();
        }

        frames->FrameActivated(table);
        EXPECT_TRUE(next.Bind());
        ASSERT_EQ(next.GetTableFrame(), table);
        EXPECT_TRUE(next.IsEnabled());
        EXPECT_TRUE(previous.IsEnabled());
        const auto firstGame = [&] { return table->GetFirstGame(); };
        EXPECT_TRUE(next.Execute());
        EXPECT_EQ(firstGame(), 3);
        EXPECT_FALSE(next.Execute()) << "the last tournament";
        EXPECT_TRUE(previous.Execute());
        EXPECT_EQ(firstGame(), 1);
        EXPECT_FALSE(previous.Execute()) << "the first tournament";

        EXPECT_FALSE(force.IsChecked());
        EXPECT_TRUE(force.Execute());
        EXPECT_EQ(table->GetTolerance(), TableStyle::kForcedTolerance);
        EXPECT_TRUE(force.IsChecked());
        EXPECT_TRUE(force.Execute());
        EXPECT_FALSE(force.IsChecked());

        EXPECT_TRUE(copy.IsEnabled());
        for (const auto& [answer, tabbed] :
             {std::pair{plat::IDYES, false}, std::pair{plat::IDNO, true}}) {
            SCOPED_TRACE(tabbed ? "tabbed" : "plain");
            ui.ScriptAnswers({answer});
            ASSERT_TRUE(copy.Execute());
            std::string written;
            table->WriteTableText(&written, tabbed);
            EXPECT_EQ(ClipboardText(), written);
            EXPECT_EQ(written.find('\t') != std::string::npos, tabbed);
        }
        ui.ScriptAnswers({plat::IDCANCEL});
        const std::string before = ClipboardText();
        std::string plain;
        table->WriteTableText(&plain, false);
        ASSERT_NE(before, plain) << "the tabbed text is still on the clipboard";
        EXPECT_FALSE(copy.Execute());
        EXPECT_EQ(ClipboardText(), before);

        struct Asked {
            int value;
            int minimum;
            int maximum;
        };
        std::vector<Asked> asked;
        bool confirm = true;
        SetNumberAnswerer([&](const SString&, int& value, int minimum, int maximum) {
            asked.push_back({value, minimum, maximum});
            value = 20;
            return confirm;
        });
        const int size = table->GetFontSize();
        ASSERT_NE(size, 20);
        confirm = false;
        EXPECT_FALSE(format.Execute());
        EXPECT_EQ(table->GetFontSize(), size);
        confirm = true;
        EXPECT_TRUE(format.Execute());
        EXPECT_EQ(table->GetFontSize(), 20);
        SetNumberAnswerer(nullptr);
        ASSERT_EQ(asked.size(), 2u);
        for (const Asked& question : asked) {
            EXPECT_EQ(question.value, size);
            EXPECT_EQ(question.minimum, 6);
            EXPECT_EQ(question.maximum, 128);
        }

        // A table of no games: nothing to step from or copy.
        table->SetSelection({}, *db);
        EXPECT_FALSE(next.IsEnabled());
        EXPECT_FALSE(previous.IsEnabled());
        EXPECT_FALSE(copy.IsEnabled());
        GetDBManager()->CloseDatabase(db);
    });
}

} // namespace
