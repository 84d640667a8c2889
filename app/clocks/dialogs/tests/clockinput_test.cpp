// The clock input window: hand-kept clocks of attached games counting down, increments
// credited once per side, take-backs and browsing, the operator's corrections, the settle
// notice, and its picture (screenshots/clock_input.png).
#include <memory>
#include <string>
#include <vector>

#include "app/clocks/dialogs/clockinput.h"
#include "app/clocks/dialogs/clockinputclock.h"
#include "app/clocks/dialogs/clockinputgame.h"
#include "app/clocks/windows/digits.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/rzframedialog.h"
#include "app/game/clock/chessclock.h"
#include "app/game/clock/externalclock.h"
#include "framework/window/zwinit.h"
#include "platform/controls/spincontrol.h"

namespace {

// A play kernel standing still wherever the test puts it.
class FakeGame : public ClockInputGame {
public:
    int CursorPly() const override { return ply; }
    bool CursorAtMainLineEnd() const override { return atEnd; }
    bool IsBlackToMove() const override { return ply % 2 == 1; }
    const ChessClock* GetChessClock() const override { return clock; }
    const ExternalClock* GetExternalClock() const override { return external; }
    void SetExternalClock(std::int32_t white, std::int32_t black, bool blackToMove) override {
        handed.push_back(std::to_string(white) + " " + std::to_string(black) +
                         (blackToMove ? " b" : " w"));
    }
    void ForgetToolWindow(void*) override { ++forgotten; }

    int ply = 0;
    bool atEnd = true;
    const ChessClock* clock = nullptr;
    const ExternalClock* external = nullptr;
    std::vector<std::string> handed;
    int forgotten = 0;
};

plat::COLORREF HostWindowPixel(const Window& window, int x, int y) {
    const plat::HDC dc = plat::GetDC(window.GetHWND());
    const plat::COLORREF color = plat::GetPixel(dc, x, y);
    plat::ReleaseDC(window.GetHWND(), dc);
    return color;
}

class Settled : public LinkHdl {
public:
    long OnSettled(void* game) {
        games.push_back(static_cast<ClockInputGame*>(game));
        return 0;
    }
    std::vector<ClockInputGame*> games;
};

class ClockInputTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit(); // the displays are framework windows
        dialog =
            new CClockInput(nullptr, &game, ticks, [] { return std::make_unique<ClockTimer>(); });
        const DialogFolderSwitch library(ResourceLibraryFolder(ResourceLibrary::Ressilo));
        ASSERT_TRUE(dialog->Create(CClockInput::kTemplate, nullptr));
        dialog->notification = Link(&settled, static_cast<Link::Function>(&Settled::OnSettled));
    }
    void TearDown() override {
        if (dialog != nullptr)
            plat::DestroyWindow(dialog->m_hWnd); // the modeless dialog deletes itself
        ZWExit();
        EntryDialogTest::TearDown();
    }
    ClockInputClock& Clock() { return *dialog->Selected(); }
    std::string White() { return dialog->WhiteDisplay()->Text().GetText().GetStr(); }
    std::string Black() { return dialog->BlackDisplay()->Text().GetText().GetStr(); }
    void SetIncrement(const std::string& seconds) {
        Type(dialog->m_hWnd, CClockInput::kIncrementEdit, seconds);
    }
    // The operator's correction spin moved by one step up (true) or down.
    void Step(int spin, bool up) {
        const plat::HWND control = dialog->GetDlgItem(spin);
        const int position = static_cast<int>(plat::SendMessage(control, plat::UDM_GETPOS32, 0, 0));
        plat::SendMessage(control, plat::UDM_SETPOS32, 0, position + (up ? -1 : 1));
        plat::SendMessage(dialog->m_hWnd, plat::WM_VSCROLL, 4,
                          reinterpret_cast<plat::LPARAM>(control));
    }

    FakeGame game;
    ManualClockTickSource ticks;
    Settled settled;
    CClockInput* dialog = nullptr;
};

TEST_F(ClockInputTest, StartsAtTwoHoursAndCountsDownTheSideToMove) {
    EXPECT_EQ(game.handed, std::vector<std::string>{"720000 720000 w"});
    EXPECT_EQ(White(), "2:00:00");
    EXPECT_EQ(Black(), "2:00:00");
    EXPECT_TRUE(Clock().TickTimer().IsActive());
    ticks.Advance(1500);
    Clock().TickTimer().Fire();
    EXPECT_EQ(White(), "1:59:45");
    EXPECT_EQ(Black(), "2:00:00");
    EXPECT_EQ(dialog->GetWhiteTime(&game).GetTime(), Time::Sec100ToTime(718500).GetTime());
}

struct CreditCase {
    const char* name;
    int start;  // ply the game stands at when the increment is set
    int plies;  // made between two ticks
    bool white; // White credited
    bool black; // Black credited
};

class ClockInputCredits : public ClockInputTest,
                          public ::testing::WithParamInterface<CreditCase> {};

TEST_P(ClockInputCredits, EachSideEarnsTheIncrementOnce) {
    const CreditCase& c = GetParam();
    game.ply = c.start;
    Clock().TickTimer().Fire(); // no increment yet: the start earns nothing
    SetIncrement("30");
    game.ply = c.start + c.plies;
    Clock().TickTimer().Fire();
    EXPECT_EQ(White(), c.white ? "2:00:30" : "2:00:00");
    EXPECT_EQ(Black(), c.black ? "2:00:30" : "2:00:00");
    EXPECT_EQ(Clock().Increment(), 30);
    EXPECT_TRUE(Clock().SettleTimer().IsActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockInputCredits,
                         ::testing::Values(CreditCase{"OneMove", 0, 1, true, false},
                                           CreditCase{"TwoMoves", 0, 2, true, true},
                                           CreditCase{"ThreeMoves", 0, 3, true, true},
                                           CreditCase{"OneMoveOfBlack", 1, 1, false, true},
                                           CreditCase{"TwoMovesFromBlack", 1, 2, true, true},
                                           CreditCase{"ThreeMovesFromBlack", 1, 3, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockInputTest, TakeBacksAndBrowsing) {
    SetIncrement("10");
    game.ply = 1;
    Clock().TickTimer().Fire();
    EXPECT_EQ(White(), "2:00:10");
    SetIncrement("5"); // read only when the next move is credited
    game.ply = 0;      // taken back: nothing earned
    Clock().TickTimer().Fire();
    EXPECT_EQ(White(), "2:00:10");
    game.ply = 1; // played again: earns again, at the new increment
    Clock().TickTimer().Fire();
    EXPECT_EQ(White(), "2:00:15");

    // Browsing before the end of the line: Black, last seen to move, keeps losing time.
    game.atEnd = false;
    game.ply = 0;
    ticks.Advance(1000);
    Clock().TickTimer().Fire();
    EXPECT_EQ(Black(), "1:59:50");
    EXPECT_EQ(White(), "2:00:15");
}

TEST_F(ClockInputTest, SettledMovesTellTheOwner) {
    Clock().TickTimer().Fire(); // no move: nothing to settle
    EXPECT_FALSE(Clock().SettleTimer().IsActive());
    game.ply = 2;
    Clock().TickTimer().Fire();
    EXPECT_TRUE(settled.games.empty());
    Clock().SettleTimer().Fire();
    EXPECT_EQ(settled.games, std::vector<ClockInputGame*>{&game});
    EXPECT_FALSE(Clock().SettleTimer().IsActive());
}

TEST_F(ClockInputTest, CorrectionsAndTheFlagFallenText) {
    Step(CClockInput::kWhiteHours, true);
    EXPECT_EQ(White(), "3:00:00");
    Step(CClockInput::kBlackMinutes, false);
    Step(CClockInput::kBlackMinutes, false);
    EXPECT_EQ(Black(), "1:58:00");
    Step(CClockInput::kBlackSeconds, true);
    EXPECT_EQ(Black(), "1:58:01");
    for (int hour = 0; hour < 2; ++hour)
        Step(CClockInput::kBlackHours, false);
    EXPECT_EQ(Black(), "Time");
    for (Digits* display : {dialog->WhiteDisplay(), dialog->BlackDisplay()}) {
        display->Update();
        display->Text().Update();
    }
    Screenshot(dialog->m_hWnd, "clock_input");
    // The white display's digits stand on black.
    EXPECT_EQ(HostWindowPixel(dialog->WhiteDisplay()->Text(), 2, 2), plat::RGB(0, 0, 0));
}

TEST_F(ClockInputTest, SelectingDetachingAndOtherGames) {
    FakeGame second;
    second.ply = 21; // attached mid-game: earlier moves earn nothing
    ChessClock clock(nullptr, nullptr, ticks, std::make_unique<ClockTimer>());
    clock.countUp = false;
    clock.Reset(false);
    clock.ply = 21;
    clock.Start(false);
    second.clock = &clock;
    SetIncrement("60");
    dialog->AttachGame(&second);
    EXPECT_EQ(Black(), "0:12:00");
    EXPECT_EQ(second.handed, std::vector<std::string>{"72030 72030 b"});
    EXPECT_TRUE(dialog->Contains(&second));
    EXPECT_TRUE(dialog->Contains(nullptr));

    dialog->SelectGame(&game);
    EXPECT_EQ(White(), "2:00:00");
    FakeGame unknown;
    dialog->SelectGame(&unknown);
    EXPECT_EQ(dialog->Selected(), nullptr);
    EXPECT_FALSE(dialog->Contains(&unknown));

    dialog->AttachGame(&second);
    dialog->DetachGame(&second);
    EXPECT_EQ(White(), "0:00:00");
    EXPECT_EQ(Black(), "0:00:00");
    EXPECT_EQ(dialog->GetBlackTime(&second).GetTime(), 0);
    EXPECT_FALSE(dialog->Contains(&second));
}

TEST_F(ClockInputTest, AttachedMidGameEachSideKeepsItsOwnClockTime) {
    FakeGame second;
    second.ply = 21; // Black to move
    ChessClock clock(nullptr, nullptr, ticks, std::make_unique<ClockTimer>());
    clock.countUp = false;
    clock.Reset(false);
    clock.ScaleSide(50, 1); // Black gets half as much time again
    clock.ply = 21;
    clock.Start(false);
    second.clock = &clock;
    dialog->AttachGame(&second);
    EXPECT_EQ(second.handed, std::vector<std::string>{"72030 108045 b"});
    EXPECT_EQ(White(), "0:12:00");
    EXPECT_EQ(Black(), "0:18:00");
    dialog->DetachGame(&second);
}

// A game attached mid-game, with Black's clock half as long again as White's.
class MidGame {
public:
    explicit MidGame(ManualClockTickSource& ticks)
        : clock(nullptr, nullptr, ticks, std::make_unique<ClockTimer>()) {
        game.ply = 21; // Black to move
        clock.countUp = false;
        clock.Reset(false);
        clock.ScaleSide(50, 1);
        clock.ply = 21;
        clock.Start(false);
        game.clock = &clock;
    }
    FakeGame game;
    ChessClock clock;
};

// Each side's time is asked of the game's own clock; a game never attached has none.
TEST_F(ClockInputTest, EachSidesTimeIsTheAskedGames) {
    MidGame second(ticks);
    dialog->AttachGame(&second.game);
    dialog->SelectGame(&game);
    EXPECT_EQ(dialog->GetWhiteTime(&second.game).GetTime(), Time::Sec100ToTime(72030).GetTime());
    EXPECT_EQ(dialog->GetBlackTime(&second.game).GetTime(), Time::Sec100ToTime(108045).GetTime());
    EXPECT_EQ(dialog->GetWhiteTime(&game).GetTime(), Time::Sec100ToTime(720000).GetTime());
    EXPECT_EQ(dialog->GetBlackTime(&game).GetTime(), Time::Sec100ToTime(720000).GetTime());
    FakeGame unknown;
    EXPECT_EQ(dialog->GetWhiteTime(&unknown).GetTime(), 0);
    EXPECT_EQ(dialog->GetBlackTime(&unknown).GetTime(), 0);
    dialog->DetachGame(&second.game); // before the game goes
}

// A game attached again keeps the clock it has: it is not read from the game anew.
TEST_F(ClockInputTest, AGameAttachedAgainKeepsItsClock) {
    MidGame second(ticks);
    dialog->AttachGame(&second.game);
    ticks.Advance(1000);
    Clock().TickTimer().Fire();
    EXPECT_EQ(Black(), "0:17:50");
    dialog->SelectGame(&game);
    dialog->AttachGame(&second.game);
    EXPECT_EQ(second.game.handed, std::vector<std::string>{"72030 108045 b"});
    EXPECT_EQ(Black(), "0:17:50");
    dialog->DetachGame(&second.game); // before the game goes
}

// Only the selected game's clock draws on the displays: one selected before goes on counting
// without drawing.
TEST_F(ClockInputTest, OnlyTheSelectedGamesClockDraws) {
    ClockInputClock& first = Clock();
    MidGame second(ticks);
    dialog->AttachGame(&second.game);
    ticks.Advance(1500);
    first.TickTimer().Fire();
    EXPECT_EQ(White(), "0:12:00");
    EXPECT_EQ(Black(), "0:18:00");
    dialog->SelectGame(&game);
    EXPECT_EQ(White(), "1:59:45");
    dialog->DetachGame(&second.game); // before the game goes
}

// Detaching a game that is not shown leaves the shown one on the displays; once every game is
// detached, the window holds none.
TEST_F(ClockInputTest, DetachingAnotherGameKeepsTheShownOne) {
    MidGame second(ticks);
    dialog->AttachGame(&second.game);
    dialog->SelectGame(&game);
    dialog->DetachGame(&second.game);
    EXPECT_EQ(dialog->Selected(), &Clock());
    EXPECT_EQ(White(), "2:00:00");
    EXPECT_TRUE(dialog->Contains(nullptr));
    FakeGame unknown;
    dialog->DetachGame(&unknown);
    EXPECT_TRUE(dialog->Contains(&game));
    dialog->DetachGame(&game);
    EXPECT_FALSE(dialog->Contains(nullptr));
}

// Only a spin's scroll corrects a time: another message from the spin (its colour request,
// when it paints) leaves the clocks as they are, even after its position moved.
TEST_F(ClockInputTest, OnlyASpinsScrollCorrectsATime) {
    const plat::HWND spin = dialog->GetDlgItem(CClockInput::kBlackMinutes);
    plat::SendMessage(spin, plat::UDM_SETPOS32, 0, 1); // one step down
    plat::SendMessage(dialog->m_hWnd, plat::WM_CTLCOLORBTN, 0,
                      reinterpret_cast<plat::LPARAM>(spin));
    EXPECT_EQ(Black(), "2:00:00");
    plat::SendMessage(dialog->m_hWnd, plat::WM_VSCROLL, 4, reinterpret_cast<plat::LPARAM>(spin));
    EXPECT_EQ(Black(), "1:59:00");
    EXPECT_EQ(White(), "2:00:00");
}

// The increment is the number typed in its field.
TEST_F(ClockInputTest, TheIncrementIsTheTypedNumber) {
    EXPECT_EQ(dialog->GetIncrement(), 0);
    SetIncrement("45");
    EXPECT_EQ(dialog->GetIncrement(), 45);
}

// Closing the window destroys it, and its games forget it.
TEST_F(ClockInputTest, ClosingTheWindowLetsItsGamesForgetIt) {
    const plat::HWND window = dialog->m_hWnd;
    dialog->Close();
    dialog = nullptr;
    EXPECT_FALSE(plat::IsWindow(window));
    EXPECT_EQ(game.forgotten, 1);
}

TEST_F(ClockInputTest, ExternalClockTimesAndForgottenWindow) {
    ExternalClock external(ticks);
    external.Set(30000, 45000, true);
    FakeGame watched;
    watched.ply = 5;
    watched.external = &external;
    dialog->AttachGame(&watched);
    EXPECT_EQ(watched.handed, std::vector<std::string>{"30000 45000 b"});
    EXPECT_EQ(White(), "0:05:00");
    plat::DestroyWindow(dialog->m_hWnd);
    dialog = nullptr;
    EXPECT_EQ(watched.forgotten, 1);
    EXPECT_EQ(game.forgotten, 1);
}

TEST_F(ClockInputTest, FactoryOpensTheWindowOnTheGame) {
    FakeGame opened;
    CClockInput* window = CreateClockInput(&opened);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(plat::IsWindowVisible(window->m_hWnd));
    EXPECT_TRUE(window->Contains(&opened));
    EXPECT_EQ(window->GetIncrement(), 0);
    plat::DestroyWindow(window->m_hWnd);
    EXPECT_EQ(opened.forgotten, 1);
}

} // namespace
