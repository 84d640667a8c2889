// The move activity meter on a clock of the test's own, fed by real mouse moves: Qt's mouse
// events on a shown window of the program, through the platform's message queue and the
// message router. Two meters both count: the router's one callback is shared.
#include "app/playwindow/activity/moveactivitymeter.h"
#include "app/playwindow/activity/tests/support/mousedriver.h"
#include "framework/window/messagerouter.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        window = std::make_unique<Window>(static_cast<plat::CWnd*>(nullptr), 0, WinKindTool);
        window->ChangeSizePixel(Size(300, 200));
        plat::SetWindowText(window->GetHWND(), "Move activity meter");
        window->Show();
        Pump();
    }
    void TearDown() override {
        window.reset();
        ZWExit();
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // A mouse move of Qt's to the window's point, handled as the program handles it.
    void MoveMouseTo(int x, int y) {
        ASSERT_TRUE(activitytest::ReportMouseMove(window->GetHWND(), x, y));
        Pump();
    }
    // Moves at the times (ms after the start) to the x positions.
    void Walk(MoveActivityMeter& meter, const std::vector<std::pair<std::uint32_t, int>>& moves,
              std::uint32_t end) {
        const std::uint32_t start = now;
        meter.Start();
        for (const auto& [at, x] : moves) {
            now = start + at;
            MoveMouseTo(x, 50);
        }
        now = start + end;
        meter.Stop();
    }

    std::uint32_t now = 100000;
    MoveActivityMeter::Clock clock = [this] { return now; };
    std::unique_ptr<Window> window;
};

struct PauseCase {
    std::string name;
    std::vector<std::pair<std::uint32_t, int>> moves;
    std::uint32_t interval;
    int count;
};

class MeterPause : public MeterTest, public ::testing::WithParamInterface<PauseCase> {};

} // namespace

TEST_P(MeterPause, CountsALongRestEndedByAJumpOrTakingHalfTheInterval) {
    const PauseCase& c = GetParam();
    MoveActivityMeter meter(clock);
    Walk(meter, c.moves, c.interval);
    EXPECT_EQ(meter.GetCount(), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, MeterPause,
    ::testing::Values(
        PauseCase{"Rest2500ThenJump20", {{10, 100}, {2510, 120}}, 4000, 1},
        PauseCase{"Rest2500ThenMove8", {{10, 100}, {2510, 108}}, 4000, 0},
        PauseCase{"Rest3500ThenMove8InInterval5000", {{10, 100}, {3510, 108}}, 5000, 1},
        PauseCase{"Rest3500ThenMove8InInterval8000", {{10, 100}, {3510, 108}}, 8000, 0},
        PauseCase{"Rest5000InInterval12000", {{10, 100}, {5010, 103}}, 12000, 0},
        PauseCase{"Rest5000InInterval8000", {{10, 100}, {5010, 103}}, 8000, 1},
        // Each limit on both sides: a rest of more than 2000 ms ended by a jump of more than
        // 10 pixels, either way.
        PauseCase{"Rest2000ThenJump20", {{10, 100}, {2010, 120}}, 4000, 0},
        PauseCase{"Rest2001ThenJump20", {{10, 100}, {2011, 120}}, 4000, 1},
        PauseCase{"Rest2500ThenJump10", {{10, 100}, {2510, 110}}, 4000, 0},
        PauseCase{"Rest2500ThenJump11", {{10, 100}, {2510, 111}}, 4000, 1},
        PauseCase{"Rest2500ThenJump10Left", {{10, 100}, {2510, 90}}, 4000, 0},
        PauseCase{"Rest2500ThenJump11Left", {{10, 100}, {2510, 89}}, 4000, 1},
        // A rest of more than 3000 ms that took more than half of the interval.
        PauseCase{"Rest3000InInterval5000", {{10, 100}, {3010, 103}}, 5000, 0},
        PauseCase{"Rest3001InInterval5000", {{10, 100}, {3011, 103}}, 5000, 1},
        PauseCase{"Rest3500InInterval7000", {{10, 100}, {3510, 103}}, 7000, 0},
        PauseCase{"Rest3500InInterval6999", {{10, 100}, {3510, 103}}, 6999, 1},
        // Of two equally long rests the first one's jump is the one that counts.
        PauseCase{"EqualRestsFirstEndedByAJump", {{10, 100}, {2510, 120}, {5010, 123}}, 6000, 1},
        PauseCase{"EqualRestsSecondEndedByAJump", {{10, 100}, {2510, 103}, {5010, 123}}, 6000, 0},
        PauseCase{"SmallQuickMovesOnly",
                  {{10, 100}, {1900, 104}, {3800, 110}, {5700, 116}, {7600, 120}},
                  8000,
                  0}),
    [](const auto& info) { return info.param.name; });

TEST_F(MeterTest, CountsAcrossIntervalsUntilReset) {
    MoveActivityMeter meter(clock);
    Walk(meter, {{10, 100}, {2510, 130}}, 3000);
    Walk(meter, {{10, 100}, {2510, 70}}, 3000);
    Walk(meter, {{10, 100}, {500, 101}}, 3000);
    EXPECT_EQ(meter.GetCount(), 2);
    meter.Reset();
    EXPECT_EQ(meter.GetCount(), 0);
}

TEST_F(MeterTest, MovesBetweenIntervalsAreNotHeard) {
    MoveActivityMeter meter(clock);
    Walk(meter, {{10, 100}}, 100);
    EXPECT_FALSE(meter.IsRunning());
    now += 5000;
    MoveMouseTo(250, 50);
    meter.Start();
    now += 100;
    MoveMouseTo(250, 60);
    now += 200;
    meter.Stop();
    EXPECT_EQ(meter.GetCount(), 0);
}

TEST_F(MeterTest, TwoGamesMetersBothCountAndTheLastOneHandsTheCallbackBack) {
    auto first = std::make_unique<MoveActivityMeter>(clock);
    MoveActivityMeter second(clock);
    first->Start();
    second.Start();
    EXPECT_EQ(MouseMoveHub::Get().GetCount(), 2u);
    now += 10;
    MoveMouseTo(100, 50);
    now += 2500;
    MoveMouseTo(140, 50);
    now += 500;
    first->Stop();
    second.Stop();
    EXPECT_EQ(first->GetCount(), 1);
    EXPECT_EQ(second.GetCount(), 1);
    EXPECT_FALSE(GlGetPWinMsgRouter()->mouseMoveLink.IsSet());

    first->Start();
    second.Start();
    first.reset();
    EXPECT_TRUE(GlGetPWinMsgRouter()->mouseMoveLink.IsSet()) << "the second meter still hears";
    second.Stop();
    EXPECT_FALSE(GlGetPWinMsgRouter()->mouseMoveLink.IsSet());
}
