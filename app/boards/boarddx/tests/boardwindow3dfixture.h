#pragma once
// The 3D board's host window on offscreen Qt as its tests make it: a host window of the given
// size, recorded message boxes, the chess settings bound and one design current; on request
// the build's data folder and a real device runtime (llvmpipe) beside it.
#include "app/boards/boarddx/boardwindow3d.h"
#include "app/boards/boarddx/tests/builddatafolder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <memory>
#include <string>

namespace boarddxtesting {

class BoardWindow3DFixture : public HostWindowTest {
protected:
    explicit BoardWindow3DFixture(const Size& window, std::string design = "wood")
        : HostWindowTest(window, true), design(std::move(design)) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        BindChessSettings(&chess);
        settings.GetScenery().Designs().emplace(design, MaterialParams(SString(design.c_str())));
        settings.GetScenery().Current = SString(design.c_str());
    }
    void TearDown() override {
        if (onDevice) {
            ForgetBuildsDataFolder();
            SetDXRuntime(nullptr);
        }
        BindChessSettings(nullptr);
        plat::SetUiService(previousUi);
        HostWindowTest::TearDown();
    }
    // The build's data folder and the device runtime, without tool bar.
    void UseDevice() {
        UseBuildsDataFolder();
        SetDXRuntime(&runtime);
        settings.ShowToolbar = false;
        onDevice = true;
    }
    std::unique_ptr<BoardWindow3D> MakeBoard(const Size& size) {
        return std::make_unique<BoardWindow3D>(host.get(), &settings, size);
    }

    std::string design;
    BoardParams settings{SString("Board")};
    ChessParams chess;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    DXRuntime runtime;
    bool onDevice = false;
};

} // namespace boarddxtesting
