// The database frame in a running program: its game list, its title, the game that Return
// opens and the list that next and previous game follow.
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/database/databasechangeguard.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/searchmaskquestion.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbservices/recentmanager.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/playersearchprompt.h"
#include "app/dbwindow/tabbeddblistwin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/dblistcommands.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnapp.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "platform/system/filesystem.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// The virtual-key code of the Return key, which WM_KEYDOWN carries as its first parameter.
constexpr unsigned kReturn = 0x0D;

// The tests built on this fixture write their database files first, while no program runs, and
// then give Run a script that works inside a started program. The files go into a ScratchDir of
// the test itself; what the program keeps under the XDG folders goes below folders.root.
class DatabaseFrameRun : public ::testing::Test {
protected:
    // The initializers read folders.root, which works because folders is declared before the four
    // environment members and is therefore constructed first. Moving it below them would make them
    // read a member that does not exist yet.
    DatabaseFrameRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        // The flag outlives a single test, and a run ends by closing the main window, so it is
        // cleared before the next program starts.
        SetClosingRequested(false);
        // SetUiService hands back the service it replaces; the destructor needs it to undo the
        // exchange.
        previous_ = plat::SetUiService(&ui);
    }
    // A destructor's body runs before the members are destroyed, so the program-wide service no
    // longer points at ui when ui goes.
    ~DatabaseFrameRun() override { plat::SetUiService(previous_); }

    // Starts the program, runs the script inside it and returns once Main has ended. An ASSERT
    // that fails in the script leaves only the script: the lambda here goes on, posts the close
    // message, and the program still ends instead of waiting for a user.
    void Run(std::function<void(ScriptedApp&, QuarnWinMgr&)> script) {
        ScriptedApp app([&](ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            script(self, *frames);
            // Posted and not sent: the message waits in the queue until this callback has
            // returned, so the main window is not closed underneath the script.
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        // Main takes argv as non-const char pointers, so the name is an array that may be written
        // to. The closing null pointer follows the convention for argv.
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    ProgramFolders folders;
    // Records the message boxes, so a test can look in ui.boxes for what would have been shown and
    // no box waits for an answer.
    plat::RecordingUiService ui;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
    plat::UiService* previous_ = nullptr;
};

// List lines count from 0 and game numbers from 1, so in an unfiltered list line n shows game n +
// 1. The numbers in this and the later tests rest on that.
TEST_F(DatabaseFrameRun, ListsTheGamesAndReturnOpensTheCursorGame) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Club games.rzh");
    {
        // The inner block ends the life of this database object before the program opens the same
        // file through the database manager.
        RzgDatabase db(path, true, false);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        Database* database = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(database, nullptr);
        DBListFrameWnd* frame = frames.OpenDBListFrame(database);
        // Gives back the hold that OpenDatabase gave the test. The frame took its own when it
        // opened, so the database stays open and the pointer stays usable; closing before
        // OpenDBListFrame would leave nothing to keep it open.
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(frame, nullptr);
        GameListWindow* list = frame->GetGameList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetLineCount(), 12);
        EXPECT_EQ(
            plat::GetWindowText(frame->GetHwnd()),
            std::string(DBListFrameWnd::MakeTitle(GetDatabaseTitle(DirEntry(path)), 12).GetStr()));
        // Handles the messages still waiting from the opening of the frame, so that the picture
        // shows the window in its settled state.
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        // UpdateWindow paints what is still invalid at once, without waiting for the message loop,
        // which does not run while the script does.
        plat::UpdateWindow(frame->GetHwnd());
        const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(
            plat::SaveWindowImage(frame->GetHwnd(), (shots / "dbwindow-frame.png").string()));

        list->GoToLine(4, 0);
        // SendMessage returns only after the key has been handled, so the game's window can be
        // looked up in the next statement.
        plat::SendMessage(list->GetHWND(), plat::WM_KEYDOWN, kReturn, 0);
        CGameFrameWnd* game = GetChessFrameWinMgr()->FindGameFrameOfGame(path, 5);
        ASSERT_NE(game, nullptr);
        // The list is in file order, so game 6 follows game 5. Game 1 has nothing before it, and
        // -1 stands for no neighbour.
        EXPECT_EQ(frame->GetNeighbourNumber(5, true), 6);
        EXPECT_EQ(frame->GetNeighbourNumber(1, false), -1);
        // The game window takes its next game from the list: from 5 it goes to 6, the neighbour
        // the frame named above, and stays the same window.
        EXPECT_TRUE(game->LoadNextItem());
        EXPECT_EQ(game->GetGameNumber(), 6);
    });
}

// The title: the database's name, a comma and one blank, the count with its thousands
// separators and the word in its number.
TEST_F(DatabaseFrameRun, TheTitleCountsGamesInTheirNumber) {
    Run([&](ScriptedApp&, QuarnWinMgr&) {
        // The first element names its pair type so that the others can be plain braces. The counts
        // sit at the borders: only 1 takes the singular, 21 shows that a last digit of 1 does not,
        // and 999 and 1000 lie on the two sides of the first separator.
        for (const auto& [count, wanted] : {std::pair<int, std::string>{1, "Book, 1 game"},
                                            {0, "Book, 0 games"},
                                            {21, "Book, 21 games"},
                                            {999, "Book, 999 games"},
                                            {1000, "Book, 1,000 games"},
                                            {145716, "Book, 145,716 games"},
                                            {1234567, "Book, 1,234,567 games"}})
            EXPECT_EQ(std::string(DBListFrameWnd::MakeTitle(SString("Book"), count).GetStr()),
                      wanted);
    });
}

// Physical deletions from the database's own window: the window lets go of the database while
// its files are rewritten (an open database is not rewritten) and shows it again afterwards.
TEST_F(DatabaseFrameRun, TheShownDatabaseIsCompactedAndShownAgain) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Compacted games.rzh");
    {
        RzgDatabase db(path, true, false);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        Database* database = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(database, nullptr);
        DBListFrameWnd* frame = frames.OpenDBListFrame(database);
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(GetGeneralFunctions(), nullptr);
        // No game is marked deleted here, so the rewrite must keep all 12, and the test is about
        // the window finding its way back to the database.
        EXPECT_TRUE(GetGeneralFunctions()->CompactDatabase(path, true));
        EXPECT_TRUE(ui.boxes.empty()) << "an error was shown";
        // The frame is asked for its database again, and the pointer from before the rewrite is
        // not used: the database was let go in between, so that pointer may no longer be valid.
        ASSERT_NE(frame->GetDatabase(), nullptr);
        EXPECT_EQ(frame->GetDatabase()->path, path);
        EXPECT_EQ(frame->GetDatabase()->GetGameCount(), 12);
        // Shows that the manager has the file open again, not merely that the frame holds a
        // pointer.
        EXPECT_TRUE(GetDBManager()->IsOpen(path));
        ASSERT_NE(frame->GetGameList(), nullptr);
        EXPECT_EQ(frame->GetGameList()->GetLineCount(), 12);
    });
}

// A user-interface service that runs a check as each message box comes, then answers it.
class WatchingUiService : public plat::RecordingUiService {
public:
    int MessageBox(plat::HWND owner, const std::string& text, const std::string& caption,
                   plat::UINT type) override {
        // The check runs before the base class records and answers the box, so it sees the program
        // while the question is still unanswered. Calling an empty std::function throws, hence the
        // test for boxes that come before a check is set.
        if (onBox)
            onBox();
        return RecordingUiService::MessageBox(owner, text, caption, type);
    }
    std::function<void()> onBox;
};

// Calls the check when a rewrite of a database begins.
class RewriteWatch : public AppEventBusDevice {
public:
    explicit RewriteWatch(std::function<void()> check) : check_(std::move(check)) {}
    // Other events pass by unheeded, so the check runs once for each start of a change and a test
    // can count the calls.
    void OnAppEvent(AppEvent& event) override {
        if (event.kind == DatabaseChangeGuard::kChangeStarts)
            check_();
    }

private:
    std::function<void()> check_;
};

// Physical deletions asked in the database's window: while the question is open and while the
// files are rewritten the window shows the database as it is (its title and its twelve games),
// then the nine games left.
TEST_F(DatabaseFrameRun, TheWindowShowsTheDatabaseWhileTheQuestionIsOpenAndTheRewriteRuns) {
    // Both checks run from inside PhysicallyDelete, the first from the message box and the second
    // from the event bus, because the states they look at are gone by the time that call returns.
    ScratchDir scratch;
    const SString path = scratch.SPath("Pruned games.rzh");
    {
        RzgDatabase db(path, true, false);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
        // A deletion mark leaves the game in the file and in the count: the database still has 12
        // games until the rewrite drops these three and 9 remain. SetDeleted returns 0 when it
        // succeeds.
        for (const int deleted : {2, 5, 11})
            ASSERT_EQ(db.SetDeleted(deleted, true), 0);
    }
    // Declared outside Run so that it outlives the program. It takes the place of the fixture's ui
    // for this test.
    WatchingUiService watching;
    plat::SetUiService(&watching);
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        Database* database = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(database, nullptr);
        DBListFrameWnd* frame = frames.OpenDBListFrame(database);
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(frame, nullptr);
        // The title is built before anything is deleted and kept as text, so the later comparisons
        // do not depend on the state of the files at that moment.
        const std::string before =
            DBListFrameWnd::MakeTitle(GetDatabaseTitle(DirEntry(path)), 12).GetStr();
        ASSERT_EQ(plat::GetWindowText(frame->GetHwnd()), before);
        int checks = 0;
        // The counter goes up before the expectations, so it counts calls even when one of them
        // fails. The ASSERTs leave only this lambda; the deletion that called it goes on.
        const auto showsTheDatabase = [&](const char* when) {
            ++checks;
            EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()), before) << when;
            ASSERT_NE(frame->GetDatabase(), nullptr) << when;
            EXPECT_EQ(frame->GetDatabase()->GetGameCount(), 12) << when;
            ASSERT_NE(frame->GetGameList(), nullptr) << when;
            EXPECT_EQ(frame->GetGameList()->GetLineCount(), 12) << when;
        };
        // Set only after the frame is open, so a box shown while the program starts would not be
        // counted.
        watching.onBox = [&] { showsTheDatabase("while the question is open"); };
        // Answers the question with OK. With any refusal the rewrite would not begin and the
        // second check would not come.
        watching.ScriptAnswers({plat::IDOK});
        RewriteWatch watch([&] { showsTheDatabase("while the files are rewritten"); });
        // Question, rewrite and the showing of the result all happen within this one call.
        ASSERT_TRUE(frame->GetGameList() && frame->GetGameList()->PhysicallyDelete());
        // One box and one start of a change. A further box, such as an error message, would raise
        // the count to 3.
        EXPECT_EQ(checks, 2);
        // Database and list are fetched from the frame again, since the rewrite makes the window
        // let go of the database and take it up anew.
        ASSERT_NE(frame->GetDatabase(), nullptr);
        EXPECT_EQ(frame->GetDatabase()->GetGameCount(), 9);
        EXPECT_EQ(frame->GetGameList()->GetLineCount(), 9);
        EXPECT_EQ(
            plat::GetWindowText(frame->GetHwnd()),
            std::string(DBListFrameWnd::MakeTitle(GetDatabaseTitle(DirEntry(path)), 9).GetStr()));
    });
    // The fixture's service is put back before watching goes out of scope; the fixture's
    // destructor then restores the one from before the test.
    plat::SetUiService(&ui);
}

// The frame's own operations reach its list: a line to the top, a game's line, the cursor game
// opened once (a second time its window comes forward); the game window's game is saved into
// the database and put in place of the cursor game.
TEST_F(DatabaseFrameRun, FrameOperationsReachTheList) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Town games.rzh");
    {
        RzgDatabase db(path, true, false);
        for (unsigned seed = 1; seed <= 150; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        Database* database = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(database, nullptr);
        DBListFrameWnd* frame = frames.OpenDBListFrame(database);
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(frame, nullptr);
        GameListWindow* list = frame->GetGameList();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(frame->ScrollListTo(4));
        EXPECT_EQ(list->GetTopLine(), 4);
        EXPECT_FALSE(frame->ScrollListTo(150));
        // ShowGameAt takes a game number and not a line. Going to 9, then 1, then 9 again makes
        // each step a real move of the cursor and leaves game 9 current for the steps below.
        frame->ShowGameAt(9);
        EXPECT_EQ(list->CurrentGame(), 9);
        frame->ShowGameAt(1);
        EXPECT_EQ(list->CurrentGame(), 1) << "the game of the first line";
        frame->ShowGameAt(9);

        // Without a game window there is no game to save or to put in place: no sheet asks.
        int unasked = 0;
        // This answer would confirm the sheet. If one were asked after all, both the counter and
        // the number of games could show it.
        FrameWorkDialogs::SetGameHeaderAnswer([&](GameHeader&, Database*) {
            ++unasked;
            return true;
        });
        EXPECT_FALSE(list->HasGameWindow());
        EXPECT_FALSE(list->SaveGameHere());
        EXPECT_FALSE(list->ReplaceGameHere());
        // The answer is kept outside the frame and captures local variables by reference, so it is
        // taken away as soon as its steps are done.
        FrameWorkDialogs::SetGameHeaderAnswer(nullptr);
        EXPECT_EQ(unasked, 0);
        EXPECT_EQ(database->GetGameCount(), 150);

        // The number of frames before the first opening, from which the two openings are measured:
        // one more after the first, still one more after the second.
        const std::size_t before = frames.GetFrames().size();
        ASSERT_TRUE(frame->OpenCurrentGame(1));
        CGameFrameWnd* game = GetChessFrameWinMgr()->FindGameFrameOfGame(path, 9);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(frames.GetFrames().size(), before + 1);
        // Opening the game brought its window to the front. The list frame is made active again so
        // that the second call starts from the same situation as the first.
        frames.ActivateFrame(frame);
        ASSERT_TRUE(frame->OpenCurrentGame(1));
        EXPECT_EQ(frames.GetFrames().size(), before + 1);

        // The append sheet asks first, on the game window's game (game 9) for the list's
        // database: cancelled, nothing is stored; confirmed, the game is saved as game 151 with
        // the header the sheet gave. It then replaces game 2.
        ASSERT_TRUE(list->HasGameWindow());
        GameHeader ninth;
        ASSERT_EQ(database->LoadHeader(9, &ninth), 0);
        GameHeader shown;
        Database* shownFor = nullptr;
        // The header is only lent for the duration of the call, so it is copied out for the
        // comparison below. Returning false cancels the sheet.
        FrameWorkDialogs::SetGameHeaderAnswer([&](GameHeader& header, Database* target) {
            shown = header;
            shownFor = target;
            return false;
        });
        EXPECT_FALSE(list->SaveGameHere());
        EXPECT_EQ(database->GetGameCount(), 150);
        EXPECT_EQ(shownFor, database);
        EXPECT_EQ(shown.GetWhitePlayerIndex(), ninth.GetWhitePlayerIndex());
        // Picks a result that differs from the stored one: 1 becomes 2, anything else becomes 1.
        // Without a difference the check on game 151 could not tell the sheet's header from the
        // game's own.
        const int edited = ninth.GetResult() == 1 ? 2 : 1;
        FrameWorkDialogs::SetGameHeaderAnswer([&](GameHeader& header, Database*) {
            header.SetResult(edited);
            return true;
        });
        ASSERT_TRUE(list->SaveGameHere());
        FrameWorkDialogs::SetGameHeaderAnswer(nullptr);
        EXPECT_EQ(database->GetGameCount(), 151);
        GameHeader appended;
        ASSERT_EQ(database->LoadHeader(151, &appended), 0);
        EXPECT_EQ(appended.GetResult(), edited);
        // The replace sheet asks first: cancelled, game 2 stays; confirmed, it is replaced.
        list->GoToLine(1, 0);
        GameHeader stored;
        ASSERT_EQ(database->LoadHeader(2, &stored), 0);
        int asked = 0;
        // The first call makes asked 1, and 1 > 1 is false, so the sheet is cancelled; the second
        // makes it 2 and confirms. One answer thus serves both attempts, and the final count of 2
        // shows that each attempt asked once.
        FrameWorkDialogs::SetGameHeaderAnswer([&](GameHeader&, Database*) { return ++asked > 1; });
        EXPECT_FALSE(list->ReplaceGameHere());
        GameHeader kept;
        ASSERT_EQ(database->LoadHeader(2, &kept), 0);
        EXPECT_EQ(kept.GetWhitePlayerIndex(), stored.GetWhitePlayerIndex());
        ASSERT_TRUE(list->ReplaceGameHere());
        FrameWorkDialogs::SetGameHeaderAnswer(nullptr);
        EXPECT_EQ(asked, 2);
        GameHeader replaced;
        GameHeader saved;
        ASSERT_EQ(database->LoadHeader(2, &replaced), 0);
        ASSERT_EQ(database->LoadHeader(151, &saved), 0);
        // The index of the white player tells the games apart here. Game 2 must now agree with
        // game 151, the saved game 9, and must differ from what it held before, so a replacement
        // that changed nothing would fail.
        EXPECT_EQ(replaced.GetWhitePlayerIndex(), saved.GetWhitePlayerIndex());
        EXPECT_NE(replaced.GetWhitePlayerIndex(), stored.GetWhitePlayerIndex());
    });
}

// The panel of a missing key, closed, leaves the caption naming the frame's database and its
// games again, a key list's caption names the database (and the key below the root); the frame
// hands its active list another database and holds it open.
TEST_F(DatabaseFrameRun, ListDatabaseAndKeyPanelCaption) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Home games.rzh");
    const SString other = scratch.SPath("Away games.rzh");
    for (const SString& file : {path, other}) {
        RzgDatabase db(file, true, false);
        // Seven games in one file and three in the other, so a count alone shows which database a
        // list or a title belongs to.
        for (unsigned seed = 1; seed <= (file == path ? 7u : 3u); ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        Database* database = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(database, nullptr);
        DBListFrameWnd* frame = frames.OpenDBListFrame(database);
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(frame, nullptr);
        const std::string title =
            DBListFrameWnd::MakeTitle(GetDatabaseTitle(DirEntry(path)), 7).GetStr();

        TabbedDBListWin* container = frame->GetContainer();
        ASSERT_NE(container, nullptr);
        container->OfferKey(kKeyKindOpenings);
        ASSERT_TRUE(container->HasKeyPanel());
        // Puts a different text into the caption first; otherwise a CloseKeyPanel that left the
        // title alone would pass as well.
        frame->SetTitle(SString("Openings"));
        container->CloseKeyPanel();
        EXPECT_FALSE(container->HasKeyPanel());
        EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()), title);

        // A key list names the database alone at its root; the game list's tab (tab 1 of a
        // game list link) brings the count back.
        container->OfferKey(kKeyKindOpenings);
        ASSERT_TRUE(container->CreateEmptyKey());
        // The cast succeeds only if creating the key has made a key list the active one.
        auto* keys = dynamic_cast<KeyListWindow*>(container->GetActiveList());
        ASSERT_NE(keys, nullptr);
        // Key 0 is the root, where the caption carries the database's name without a count.
        EXPECT_EQ(keys->GetCurrentKey(), 0);
        EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()),
                  std::string(GetDatabaseTitle(DirEntry(path)).GetStr()));
        frame->ShowTab(1);
        EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()), title);

        // SetListDatabase works on the active list, so the list's tab is selected first.
        frame->SelectListTab();
        Database* away = GetDBManager()->OpenDatabase(other);
        ASSERT_NE(away, nullptr);
        // Must come before CloseDatabase: the frame takes its own hold here, and only then may the
        // test give up the one it got from OpenDatabase.
        frame->SetListDatabase(away);
        // The frame holds the list's database open.
        GetDBManager()->CloseDatabase(away);
        ASSERT_NE(frame->GetActiveList(), nullptr);
        EXPECT_EQ(frame->GetActiveList()->GetDatabase(), away);
        // The frame's own database follows that of its list, and the line count of 3 shows that
        // the list was filled anew.
        EXPECT_EQ(frame->GetDatabase(), away);
        EXPECT_EQ(away->GetGameCount(), 3);
        EXPECT_EQ(frame->GetActiveList()->GetLineCount(), 3);
    });
}

// The frame's keys run its commands: F10 moves to the next game and opens it; Down still
// reaches the list.
TEST_F(DatabaseFrameRun, KeysRunTheFramesCommands) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Key games.rzh");
    {
        RzgDatabase db(path, true, false);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        Database* database = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(database, nullptr);
        DBListFrameWnd* frame = frames.OpenDBListFrame(database);
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(frame, nullptr);
        GameListWindow* list = frame->GetGameList();
        ASSERT_NE(list, nullptr);
        constexpr unsigned kDown = 0x28;
        constexpr unsigned kF10 = 0x79;
        plat::SendMessage(frame->GetHwnd(), plat::WM_KEYDOWN, kDown, 0);
        EXPECT_EQ(list->GetCursorLine(), 1);
        plat::SendMessage(frame->GetHwnd(), plat::WM_KEYDOWN, kF10, 0);
        EXPECT_EQ(list->GetCursorLine(), 2);
        EXPECT_NE(GetChessFrameWinMgr()->FindGameFrameOfGame(path, 3), nullptr);
    });
}

// The combo of recent databases leaves out a database whose files are gone; choosing the item
// after it shows the database that item names, not the one at the same recent index.
TEST_F(DatabaseFrameRun, TheComboSkipsMissingDatabases) {
    ScratchDir scratch;
    const SString paths[] = {scratch.SPath("Xanten.rzh"), scratch.SPath("Ypres.rzh"),
                             scratch.SPath("Zwolle.rzh")};
    for (const SString& path : paths) {
        RzgDatabase db(path, true, false);
        RZGame game = rzgtest::MakeGame(1, 4);
        db.AppendGame(&game);
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        DBListFrameWnd* frame = nullptr;
        // The first database opens the frame and the later ones are shown in the same frame.
        // Showing a database puts it at the front of the recent list, so the order ends up the
        // reverse of this array.
        for (const SString& path : paths) {
            Database* database = GetDBManager()->OpenDatabase(path);
            ASSERT_NE(database, nullptr);
            if (frame)
                frame->ShowDatabase(database);
            else
                frame = frames.OpenDBListFrame(database);
            GetDBManager()->CloseDatabase(database);
            ASSERT_NE(frame, nullptr);
        }
        // The recent list is Zwolle, Ypres, Xanten; Ypres goes.
        ASSERT_TRUE(GetDBManager()->DeleteDatabase(paths[1], DBManager::kKindNative, false));
        frame->RefreshComboBar();
        const RecentComboMap& map = frame->GetComboMap();
        // Recent 0 (Zwolle) is item 0 and recent 2 (Xanten) is item 1; recent 1 (Ypres) has no
        // item. The map must translate in both directions.
        ASSERT_EQ(map.GetItemCount(), 2);
        EXPECT_EQ(map.ItemOfRecent(0), 0);
        EXPECT_EQ(map.ItemOfRecent(2), 1);
        EXPECT_EQ(map.RecentOfItem(1), 2);
        // Item 1 means Xanten. Taken as a recent index, 1 would lead to the deleted Ypres.
        frame->ChooseComboItem(1);
        ASSERT_NE(frame->GetDatabase(), nullptr);
        EXPECT_EQ(DirEntry(frame->GetDatabase()->path).GetName(), DirEntry(paths[0]).GetName());
        // The chosen database has moved to the front of the recent list, so recent 0 is again the
        // first item.
        EXPECT_EQ(frame->GetComboMap().ItemOfRecent(0), 0);
    });
}

// Refreshing the combo offers the standard databases that exist: the automatic saves in the
// game folder, the engine tournaments in the engines' database folder (both in a scratch
// folder here).
TEST_F(DatabaseFrameRun, TheComboOffersTheStandardDatabasesThatExist) {
    ScratchDir scratch;
    const SString listed = scratch.SPath("Listed.rzh");
    // A temporary object: it creates the empty database file and is gone at the end of the
    // statement.
    RzgDatabase(listed, true, false);
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        ChessParams* settings = GetChessSettings();
        ASSERT_NE(settings, nullptr);
        // The settings belong to the whole program, so the game folder is remembered here and put
        // back at the end of the script.
        const DirEntry root = settings->GameRoot;
        // Set before the two paths are formed, because both the game root and the engines' folder
        // are asked for afterwards and must lie in the scratch folder.
        settings->GameRoot = DirEntry(scratch.SPath("Games"));
        const DirEntry autoSave = settings->GetGameRoot() + DirEntry(SString("AutoSave.rzh"));
        const DirEntry tournaments =
            settings->GetCompBaseFolder() + DirEntry(SString("EngTourn.rzh"));
        for (const DirEntry& path : {autoSave, tournaments}) {
            // The folders must exist before the database files can be created in them.
            std::filesystem::create_directories(
                plat::ToLinuxPath(path.GetPath().GetFull().GetStr()));
            RzgDatabase(path.GetFull(), true, false);
        }
        Database* database = GetDBManager()->OpenDatabase(listed);
        ASSERT_NE(database, nullptr);
        DBListFrameWnd* frame = frames.OpenDBListFrame(database);
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(frame, nullptr);
        frame->RefreshComboBar();
        RecentManager* recent = GetQuarnRecentManager();
        ASSERT_NE(recent, nullptr);
        // FindRecentDatabase gives an index from 0 or a negative number when the path is not
        // listed.
        EXPECT_GE(recent->FindRecentDatabase(autoSave), 0);
        EXPECT_GE(recent->FindRecentDatabase(tournaments), 0);
        // These files were never created, so refreshing must leave them out although their folder
        // exists.
        for (const char* missing : {"EngMatch.rzh", "Shootout.rzh", "Autoplay.rzh"})
            EXPECT_LT(recent->FindRecentDatabase(settings->GetCompBaseFolder() +
                                                 DirEntry(SString(missing))),
                      0)
                << missing;
        settings->GameRoot = root;
    });
}

// The database window's commands: their numbers and texts, and what each does to the list.
struct DBCommandCase {
    // Also becomes the name of the test case, so it may hold only letters, digits and underscores.
    const char* name;
    std::uint32_t id;
    // The number of the message whose text, without its ampersands, is the command's text.
    std::int32_t text;
    std::int32_t key;
    // True when the menu text must contain three dots, the usual sign that a command asks
    // something before it acts.
    bool dialog;
};

class DBListCommandTable : public ::testing::TestWithParam<DBCommandCase> {};

TEST_P(DBListCommandTable, RegisteredWithItsNumbers) {
    const DBCommandCase& c = GetParam();
    DBListCommandMgr manager;
    const Command* found = nullptr;
    // The pointer found here belongs to the manager's list of commands, so it is used only while
    // manager is alive.
    for (const auto& command : manager.GetCommands())
        if (command->GetName() == SString(c.name))
            found = command.get();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetCommandId(), c.id);
    EXPECT_EQ(found->GetKeyNumber(), c.key);
    std::string label = GetPlainMessageText(c.text).GetStr();
    // In the catalogue an ampersand marks the menu's access key; the command's own text is
    // expected without it.
    std::erase(label, '&');
    EXPECT_EQ(std::string(found->GetText().GetStr()), label);
    const SString menu = found->GetMenuText();
    EXPECT_EQ(std::string(menu.GetStr()).find("...") != std::string::npos, c.dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DBListCommandTable,
    ::testing::Values(DBCommandCase{"DBListOpenDatabase", 40258, 1576, 308, true},
                      DBCommandCase{"LoadSelectedGames", 40177, 1696, 291, false},
                      DBCommandCase{"DBLoadNextGame", 32806, 1698, 292, false},
                      DBCommandCase{"DBLoadPreviousGame", 32807, 1700, 293, false},
                      DBCommandCase{"ToggleHeadersAndMoves", 32850, 1702, 294, false},
                      DBCommandCase{"SetFullGameHeaders", 32789, 1704, 295, false},
                      DBCommandCase{"SetHeaderAndMoves", 32791, 1706, 296, false},
                      DBCommandCase{"SetMovesOnly", 32790, 1708, 297, false},
                      DBCommandCase{"DBEditCopy", 57634, 1762, 301, false},
                      DBCommandCase{"DBEditPaste", 57637, 1764, 302, false},
                      DBCommandCase{"DBEditDelete", 32794, 1766, 303, false},
                      DBCommandCase{"DBEditSelectAll", 57642, 1768, 304, false},
                      DBCommandCase{"DBToolsSearch", 32793, 1772, 306, true},
                      DBCommandCase{"DBToolsEdit", 33085, 1770, 305, true},
                      DBCommandCase{"InputListFirstMove", 40231, 1710, 298, true},
                      DBCommandCase{"GoToNextTournament", 40230, 1714, 300, false},
                      DBCommandCase{"GotoLine", 40340, 85, 288, true},
                      DBCommandCase{"DBToolsSetEcoCode", 40058, 1796, 285, true}),
    [](const ::testing::TestParamInfo<DBCommandCase>& info) { return info.param.name; });

// The commands on the active database frame: they change its list; on another frame they
// refuse with "Cannot execute: ".
TEST_F(DatabaseFrameRun, CommandsActOnTheActiveList) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Club games.rzh");
    {
        RzgDatabase db(path, true, false);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    // Stands in for the search dialog: it fills the mask with a player's name and confirms. It is
    // set before the program starts and serves the search command further down.
    SearchMaskQuestion::SetAnswerer([](GameSearchMask& mask, int, const SString&) {
        SetPlayerSearch(mask, "White3");
        return true;
    });
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        Database* database = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(database, nullptr);
        DBListFrameWnd* frame = frames.OpenDBListFrame(database);
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(frame, nullptr);
        frames.ActivateFrame(frame);
        ASSERT_EQ(frames.GetActiveFrame(), frame);
        GameListWindow* list = frame->GetGameList();

        // The numbers are the command ids from the table above. Moves only gives row mode 2, the
        // toggle turns that into 1, and full headers gives 0, so each command has a change to
        // show.
        EXPECT_TRUE(frame->OnCmdMsg(32790));
        EXPECT_EQ(list->GetRowMode(4), 2);
        EXPECT_TRUE(frame->OnCmdMsg(32850));
        EXPECT_EQ(list->GetRowMode(4), 1);
        EXPECT_TRUE(frame->OnCmdMsg(32789));
        EXPECT_EQ(list->GetRowMode(4), 0);

        list->GoToLine(2, 0);
        EXPECT_TRUE(frame->OnCmdMsg(32794));
        GameHeader header;
        ASSERT_EQ(database->LoadHeader(3, &header), 0);
        EXPECT_NE(header.record.kindWord & 0x80, 0);

        // Run on the command object itself, without going through the frame: it finds its list by
        // way of the active frame.
        DBEditSelectAllCmd selectAll;
        EXPECT_TRUE(selectAll.Run());
        EXPECT_EQ(selectAll.GetResultText(), SString("Select All=1"));
        list->ClearSelection();

        EXPECT_TRUE(frame->OnCmdMsg(32793));
        EXPECT_TRUE(list->IsFilterOn());
        EXPECT_EQ(list->GetGameCount(), 1);
        EXPECT_EQ(list->GameAtLine(0), 3);

        // A game frame becomes the active one, so a command for database lists has nothing to work
        // on.
        CGameFrameWnd* game = frames.NewPlayFrame();
        ASSERT_NE(game, nullptr);
        frames.ActivateFrame(game);
        // Boxes recorded so far; the refusal must add one, and the last of them must carry the
        // message.
        const std::size_t shown = ui.boxes.size();
        SetMovesOnlyCmd other;
        EXPECT_FALSE(other.Run());
        ASSERT_GT(ui.boxes.size(), shown);
        EXPECT_NE(ui.boxes.back().text.find("Cannot execute: "), std::string::npos);
    });
    // The answerer is held by the class and would otherwise stay in force for the tests that
    // follow.
    SearchMaskQuestion::SetAnswerer({});
}

} // namespace
