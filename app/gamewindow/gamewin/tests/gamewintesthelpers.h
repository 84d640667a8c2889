#pragma once
// What the game window tests share: the window library with a shown host, the settings sets a
// game window reads, the message catalog, the feedback manager and the posted calls, a fixed
// screen, games read from the tests' data, and a game window whose layout file lies in a
// scratch folder.
#include "app/boards/board3d/d3setting.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/pgn/filepgn.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/window/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// A game window without a frame whose default layout file lies in the folder.
class TestGameWin : public ClockedGameWin {
public:
    TestGameWin(Window* parent, const DirEntry& layout)
        : ClockedGameWin(parent, nullptr), layout(layout) {}
    DirEntry GetDefaultLayoutPath() override { return layout; }

private:
    DirEntry layout;
};

class GameWinTest : public HostWindowTest {
protected:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    GameWinTest() : HostWindowTest(Size(1000, 700), true) {}
    void SetUp() override {
        const plat::RECT screen{0, 0, kScreenWidth, kScreenHeight};
        plat::SetScreenOverride(&screen, &screen);
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        HostWindowTest::SetUp();
        feedback = std::make_unique<FeedBackManager>();
        caller = std::make_unique<AsyncCaller>();
        // No current book until a test names one: the default one lies in the tests' shared
        // home, where a run of the program may have put the book it ships.
        chess.CurrBook = folder.Entry("No book.rtg");
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
        BindLayoutSettings(&layout);
        BindBoardSettings(&board);
        D3Setting::Global().SetDefaults();
    }
    void TearDown() override {
        window.reset();
        Pump();
        BindBoardSettings(nullptr);
        BindLayoutSettings(nullptr);
        BindFrameSettings(nullptr);
        BindChessSettings(nullptr);
        caller.reset();
        feedback.reset();
        HostWindowTest::TearDown();
        SetProgramMessageManager(nullptr);
        messages.reset();
        unsetenv("ARDENIX_RESOURCES");
        plat::SetScreenOverride(nullptr, nullptr);
    }
    // Game n of a PGN file of the tests' data.
    static RZGame* GameFromFile(const std::string& name, int n = 1) {
        std::ifstream file(std::string(ARDENIX_TEST_DATA) + "/" + name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        FilePgn pgn;
        pgn.OpenText(text.str());
        auto* game = new RZGame;
        EXPECT_EQ(pgn.ReadGame(n, *game), 0);
        return game;
    }
    // A built game window filling the host, showing the first game of the Fischer file.
    TestGameWin& MakeWindow() {
        window = std::make_unique<TestGameWin>(host.get(), folder.Entry("Default.lay"));
        window->CreateKernel(GameFromFile("fischer.pgn"), true);
        window->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window->Build();
        window->Show();
        PumpFor(250);
        EXPECT_EQ(window->GetKernel()->GetCurrentPly(), 0) << "showing the panes chose no move";
        return *window;
    }

    AppEventBus bus;
    std::unique_ptr<ProgramMessageManager> messages;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<AsyncCaller> caller;
    ChessParams chess;
    FrameParams frame;
    LayoutParams layout;
    BoardParams board;
    settingstest::ScratchFolder folder;
    std::unique_ptr<TestGameWin> window;
};
