// The database frame in a running program: its game list, its title, the game that Return
// opens and the list that next and previous game follow.
#include "app/chess/rzgame.h"
#include "app/db/database/databasekind.h"
#include "app/db/database/dbmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

constexpr unsigned kReturn = 0x0D;

class DatabaseFrameRun : public ::testing::Test {
protected:
    DatabaseFrameRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        SetClosingRequested(false);
        previous_ = plat::SetUiService(&ui);
    }
    ~DatabaseFrameRun() override { plat::SetUiService(previous_); }

    void Run(std::function<void(ScriptedApp&, QuarnWinMgr&)> script) {
        ScriptedApp app([&](ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            script(self, *frames);
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    ProgramFolders folders;
    plat::RecordingUiService ui;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
    plat::UiService* previous_ = nullptr;
};

TEST_F(DatabaseFrameRun, ListsTheGamesAndReturnOpensTheCursorGame) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Club games.rzh");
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
        GameListWindow* list = frame->GetGameList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetLineCount(), 12);
        EXPECT_EQ(
            plat::GetWindowText(frame->GetHwnd()),
            std::string(DBListFrameWnd::MakeTitle(GetDatabaseTitle(DirEntry(path)), 12).GetStr()));
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        plat::UpdateWindow(frame->GetHwnd());
        const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(
            plat::SaveWindowImage(frame->GetHwnd(), (shots / "dbwindow-frame.png").string()));

        list->GoToLine(4, 0);
        plat::SendMessage(list->GetHWND(), plat::WM_KEYDOWN, kReturn, 0);
        CGameFrameWnd* game = GetChessFrameWinMgr()->FindGameFrameOfGame(path, 5);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(frame->GetNeighbourNumber(5, true), 6);
        EXPECT_EQ(frame->GetNeighbourNumber(1, false), -1);
        EXPECT_TRUE(game->LoadNextItem());
        EXPECT_EQ(game->GetGameNumber(), 6);
    });
}

} // namespace
