// The product's frame manager in a running program: where a shown game goes, the lobby that
// must agree first, the saved game a database game replaces, and the play windows of kernels.
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/chessparams.h"
#include "app/shell/framemgr/chessframewinmgr.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/shellversion.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// A lobby whose answer to the closing question the test sets.
class RefusingLobby : public LobbyFrameWnd {
public:
    bool CanClose() override { return agrees; }
    bool agrees = false;
};

class ProductFramesRun : public ::testing::Test {
protected:
    ProductFramesRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        SetClosingRequested(false);
        previous_ = plat::SetUiService(&ui);
    }
    ~ProductFramesRun() override { plat::SetUiService(previous_); }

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

    static RZGame GameNumbered(int number) {
        RZGame game;
        game.header.gameNumber = number;
        return game;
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

// The game goes to the frame whose window asked for the list, even when another game frame
// was activated later; without that window, to the last game frame.
TEST_F(ProductFramesRun, TheListRequestingFrameWins) {
    Run([&](ScriptedApp&, QuarnWinMgr& frames) {
        CGameFrameWnd* first = frames.NewPlayFrame();
        CGameFrameWnd* second = frames.NewPlayFrame();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        frames.ActivateFrame(second);
        frames.SetListRequestWindow(first->GetGameWin());
        EXPECT_EQ(frames.GetListRequestingGameFrame(), first);
        EXPECT_EQ(frames.ShowGame(GameNumbered(0)), first);
        frames.SetListRequestWindow(nullptr);
        EXPECT_EQ(frames.ShowGame(GameNumbered(0)), frames.GetLastGameFrame());
        EXPECT_EQ(frames.CountGameFrames(), 2);
        // Play windows: the frame's own for its kernel, the invisible one for any other.
        auto* play = dynamic_cast<PlayQuarnFrameWnd*>(first);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(frames.GetPlayGameWin(first->GetKernel()), play->GetPlayGameWin());
        EXPECT_EQ(frames.GetGameWinOfKernel(first->GetKernel()), first->GetGameWin());
        PlayQuarnGameWin* none = frames.GetPlayGameWin(nullptr);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->GetFrame(), nullptr);
        // A game window that goes stops being the list-requesting one.
        frames.SetListRequestWindow(second->GetGameWin());
        plat::DestroyWindow(second->GetHwnd());
        EXPECT_EQ(frames.GetListRequestWindow(), nullptr);
    });
}

// With no game frame, a lobby that refuses to close keeps the game from showing; one that
// agrees is closed without its question. A database game deletes the saved game, a game
// without a number leaves it.
TEST_F(ProductFramesRun, TheLobbyAndTheSavedGame) {
    Run([&](ScriptedApp& self, QuarnWinMgr& frames) {
        auto* lobby = new RefusingLobby;
        ASSERT_TRUE(lobby->Open(SString("Lobby")));
        EXPECT_EQ(frames.ShowGame(GameNumbered(3)), nullptr);
        EXPECT_EQ(frames.CountGameFrames(), 0);

        DirEntry saved = self.GetUserDataFolder();
        saved += DirEntry(SString(QuarnWinMgr::kAutoSavedGame));
        // The platform reads the folder separators of the program's paths as slashes.
        std::string savedPath = saved.GetFull().GetStr();
        std::replace(savedPath.begin(), savedPath.end(), '\\', '/');
        std::filesystem::create_directories(std::filesystem::path(savedPath).parent_path());
        std::ofstream(savedPath) << "game";
        lobby->agrees = true;
        EXPECT_NE(frames.ShowGame(GameNumbered(0)), nullptr);
        EXPECT_TRUE(lobby->ClosesWithoutQuestion());
        EXPECT_TRUE(std::filesystem::exists(savedPath));
        // A second game goes to the open frame and deletes nothing.
        EXPECT_NE(frames.ShowGame(GameNumbered(4)), nullptr);
        EXPECT_TRUE(std::filesystem::exists(savedPath));
        for (CGameFrameWnd* frame = frames.GetLastGameFrame(); frame;
             frame = frames.GetLastGameFrame())
            plat::DestroyWindow(frame->GetHwnd());
        EXPECT_EQ(frames.CountGameFrames(), 0);
        EXPECT_EQ(frames.FindFrameOfClass<LobbyFrameWnd>(), nullptr);
        EXPECT_NE(frames.ShowGame(GameNumbered(4)), nullptr);
        EXPECT_FALSE(std::filesystem::exists(savedPath));
    });
}

// The chess settings carry the edition's engine once the program runs; no memory warning on a
// computer with enough memory.
TEST_F(ProductFramesRun, TheChessSettingsTakeTheEditionsEngine) {
    Run([&](ScriptedApp& self, QuarnWinMgr&) {
        const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
        ASSERT_NE(edition, nullptr);
        ASSERT_NE(self.GetChessParams(), nullptr);
        EXPECT_EQ(self.GetChessParams()->defaultEngine, edition->GetDefaultEngineName());
        EXPECT_EQ(self.GetChessParams()->editionEngine, edition->GetEngineFile());
    });
    const std::string warning = GetMessageText(50192).GetStr();
    for (const auto& box : ui.boxes)
        EXPECT_NE(box.text, warning);
}

} // namespace
