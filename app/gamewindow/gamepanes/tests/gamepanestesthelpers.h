#pragma once
// What the pane tests share: a shown host window standing in for the game window, with the
// program's message texts, a recording user interface and the chess, frame and board settings
// bound, and a main kernel on a recording link.
#include "app/boards/board3d/d3setting.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <cstdlib>
#include <initializer_list>

class GamePaneTest : public HostWindowTest {
protected:
    explicit GamePaneTest(const Size& size = Size(480, 420)) : HostWindowTest(size, true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
        D3Setting::Global().SetDefaults();
    }
    void TearDown() override {
        BindFrameSettings(nullptr);
        BindChessSettings(nullptr);
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        HostWindowTest::TearDown();
    }
    static void Play(GameDocument::MiniGameKernel& kernel,
                     std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    ChessParams chess;
    FrameParams frame;
    RecordingLink mainLink;
    GameDocument::GameKernel main{new RZGame, true, &mainLink};
};
