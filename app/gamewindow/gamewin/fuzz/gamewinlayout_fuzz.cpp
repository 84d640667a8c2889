// Fuzz target of the game window's stored settings: the input is a whole settings file, binary
// or text (see settingsfuzzfile.h). One built game window on an offscreen host loads it as the
// user's layout (the grid's placements, the control-board wish, the selected notation tab, the
// engine list), saves its placements again and loads what it saved; then an engine pane reads
// the same input as the engine panes' settings file (the search settings of each pane).
#include "app/boards/board3d/d3setting.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/fuzz/settingsfuzzfile.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <memory>

namespace {

void Pump() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

// The window library and the settings a game window reads, made once for the process.
struct FuzzSettings {
    FuzzSettings() {
        ZWInit();
        feedback = std::make_unique<FeedBackManager>();
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
        BindLayoutSettings(&layout);
        BindBoardSettings(&board);
        D3Setting::Global().SetDefaults();
    }

    std::unique_ptr<FeedBackManager> feedback;
    ChessParams chess;
    FrameParams frame;
    LayoutParams layout;
    BoardParams board;
};

// Made on first use and kept to the end of the process.
void MakeSettingsOnce() {
    static FuzzSettings* made = new FuzzSettings;
    (void)made;
}

// A game window whose default layout file, and so its engine panes' settings file beside it,
// lies in the scratch folder.
class FuzzGameWin : public ClockedGameWin {
public:
    using ClockedGameWin::ClockedGameWin;
    DirEntry GetDefaultLayoutPath() override {
        return DirEntry((fuzz::ScratchFolder() + "Window.lay").c_str());
    }
};

// A game window built over an empty game for one input and destroyed after it, so every window
// the layout made goes with it.
struct LayoutFuzzWindow {
    LayoutFuzzWindow() {
        MakeSettingsOnce();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(900, 640));
        host->Show();
        window = std::make_unique<FuzzGameWin>(host.get(), nullptr);
        window->CreateKernel(new RZGame, true);
        window->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window->Build();
        window->Show();
        Pump();
    }
    ~LayoutFuzzWindow() {
        window.reset();
        host.reset();
        Pump();
    }

    std::unique_ptr<Window> host;
    std::unique_ptr<ClockedGameWin> window;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LayoutFuzzWindow built;
    ClockedGameWin& window = *built.window;
    const DirEntry path = settingsfuzz::WriteFuzzFile(data, size, "Default", "lay");
    window.LoadLayoutFile(path);
    Pump();
    const DirEntry saved((path.GetPath().GetFull(true) + SString("Saved.lay")).GetStr());
    window.SaveLayoutFile(saved);
    window.LoadLayoutFile(saved);
    Pump();
    settingsfuzz::WriteFuzzFile(data, size, "Engines", "lay");
    window.AddEmptyEnginePane(); // reads its settings when made
    window.LoadEnginePaneSettings();
    window.SaveEnginePaneSettings();
    window.LoadEnginePaneSettings();
    Pump();
    return 0;
}
