// The database window opened without a database named: the last database of the settings.
#include "app/chess/rzgame.h"
#include "app/core/events/pumpingwait.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbservices/siblingexchange.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/dblistframewnd.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// Surrounds a program run with its own folders, environment and recording UI service, all set in
// the constructor so that they are in place before Run starts the program.
class LastDatabaseRun : public ::testing::Test {
protected:
    LastDatabaseRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        // Clears the request before the program starts, so that a value left by an earlier run in
        // the same process does not carry over.
        SetClosingRequested(false);
        previous_ = plat::SetUiService(&ui);
    }
    // The destructor body runs before the members are destroyed, so the earlier service is back in
    // place while ui still exists.
    ~LastDatabaseRun() override { plat::SetUiService(previous_); }

    // Starts the program, hands the script its window manager and returns once Main has ended, so
    // scripts may capture the test's locals by reference.
    void Run(std::function<void(ScriptedApp&, QuarnWinMgr&)> script) {
        ScriptedApp app([&](ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            script(self, *frames);
            // A failed ASSERT inside the script returns from the script alone, so this close
            // request is still posted and Main can end.
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    // Declared ahead of the environment members because their initialisers read folders.root, and
    // members are built in declaration order.
    ProgramFolders folders;
    plat::RecordingUiService ui;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
    plat::UiService* previous_ = nullptr;
};

// Opening the database window without a database named opens the last database the settings
// name; one that is gone opens nothing.
TEST_F(LastDatabaseRun, TheLastDatabaseOpensWhenItExists) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Last games.rzh");
    {
        // The inner scope destroys this database object before the program opens the same file.
        RzgDatabase db(path, true, false);
        for (unsigned seed = 1; seed <= 7; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        ChessParams* chess = GetChessSettings();
        ASSERT_NE(chess, nullptr);
        ASSERT_EQ(frames.FindLastDBListFrame(), nullptr) << "no database window is open yet";
        // Taken as a baseline, since the program may already have frames of its own; the checks
        // below count from it.
        const std::size_t before = frames.GetFrames().size();
        // The missing file goes first: a null result, an unchanged frame count and no new message
        // box show that the attempt left nothing behind for the second one.
        chess->LastOpenDB = DirEntry(scratch.SPath("Gone.rzh"));
        const std::size_t boxes = ui.boxes.size();
        EXPECT_EQ(frames.OpenDBListFrame(nullptr), nullptr);
        EXPECT_EQ(frames.GetFrames().size(), before);
        EXPECT_EQ(ui.boxes.size(), boxes) << "a database that is gone is not tried";
        chess->LastOpenDB = DirEntry(path);
        DBListFrameWnd* frame = frames.OpenDBListFrame(nullptr);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->GetDatabase(), nullptr);
        // Seven games were written above, so the count shows that the file named in the settings
        // was loaded.
        EXPECT_EQ(frame->GetDatabase()->GetGameCount(), 7);
        EXPECT_EQ(frames.GetFrames().size(), before + 1);
    });
}

// A database handed over by another program start opens in a window of its own and becomes
// the last database of the settings.
TEST_F(LastDatabaseRun, AHandedOverDatabaseOpens) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Handed games.rzh");
    {
        RzgDatabase db(path, true, false);
        for (unsigned seed = 1; seed <= 5; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        ASSERT_EQ(frames.FindLastDBListFrame(), nullptr) << "no database window is open yet";
        // The path has to be written first, because StartWithPastedDatabase receives no path as an
        // argument.
        ASSERT_TRUE(WriteDatabaseExchange(path, 0));
        ASSERT_TRUE(frames.StartWithPastedDatabase());
        // The window may appear only after further messages are handled, so the loop pumps them in
        // short waits until it is found or the deadline passes.
        const auto until = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (frames.FindLastDBListFrame() == nullptr && std::chrono::steady_clock::now() < until)
            WaitPumpingMessages(10, false);
        // Looked up again because the loop also ends on the deadline, in which case this is null
        // and the next check fails.
        DBListFrameWnd* frame = frames.FindLastDBListFrame();
        ASSERT_NE(frame, nullptr) << "the handed database opened";
        ASSERT_NE(frame->GetDatabase(), nullptr);
        EXPECT_EQ(frame->GetDatabase()->GetGameCount(), 5);
        EXPECT_EQ(GetChessSettings()->LastOpenDB.GetFull(), path);
    });
}

} // namespace
