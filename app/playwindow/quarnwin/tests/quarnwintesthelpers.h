#pragma once
// What the tests of the product play window's panes share: a shown host standing in for the
// play window, with the program's message texts, a recording user interface, and the chess,
// frame, layout and board settings bound.
#include "app/boards/board3d/d3setting.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

class QuarnPaneTest : public HostWindowTest {
protected:
    explicit QuarnPaneTest(const Size& size = Size(640, 480)) : HostWindowTest(size, true) {}
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        HostWindowTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
        BindLayoutSettings(&layout);
        BindBoardSettings(&board);
        D3Setting::Global().SetDefaults();
    }
    void TearDown() override {
        BindBoardSettings(nullptr);
        BindLayoutSettings(nullptr);
        BindFrameSettings(nullptr);
        BindChessSettings(nullptr);
        plat::SetUiService(previousUi);
        HostWindowTest::TearDown();
        SetProgramMessageManager(nullptr);
        messages.reset();
        unsetenv("ARDENIX_RESOURCES");
    }
    // Dispatches what is queued, then paints every window marked for painting: a picture
    // read after it shows the pane's present state, without waiting any time.
    static void PumpAndPaint() {
        Pump();
        plat::UpdateThreadWindows();
    }
    // The catalog text of the number.
    static std::string Message(int id) { return GetUiMessageText(id).GetStr(); }

    std::unique_ptr<ProgramMessageManager> messages;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    ChessParams chess;
    FrameParams frame;
    QuarnLayoutParams layout;
    BoardParams board;
};

// The set of the squares (bit i square i).
inline std::uint64_t Bits(std::initializer_list<int> squares) {
    std::uint64_t bits = 0;
    for (int square : squares)
        bits |= std::uint64_t{1} << square;
    return bits;
}

// Counts the calls of a link and keeps the last argument.
class LinkCounter : public LinkHdl {
public:
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&LinkCounter::OnCall)); }
    long OnCall(void* argument) {
        ++calls;
        last = argument;
        return 0;
    }
    int calls = 0;
    void* last = nullptr;
};
