#pragma once
// CClockInput: the modeless window in which an operator keeps the clocks of games whose times
// are not transmitted. It holds one hand-kept clock per attached game, shows the selected
// game's two times in large digits, takes corrections by hours, minutes and seconds, and an
// increment per move. Its owner hears (through the notification link) when a game's moves
// have settled, and then takes the times. A game kernel holds it as its clock-input window.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/dialogs/rzdialog.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/clock/clocktimer.h"
#include "app/game/gamekernel/mediaplayback.h"
#include "framework/base/datetime.h"
#include "framework/base/link.h"

class ClockInputClock;
class ClockInputGame;
class Digits;

class CClockInput : public RZModelessDialog, public ClockInputWindow {
public:
    static constexpr unsigned kTemplate = 25018;
    static constexpr int kIncrementEdit = 5200;
    static constexpr int kIncrementSpin = 5201;
    // Correction spins of White's and Black's hours, minutes and seconds.
    static constexpr int kWhiteHours = 1006;
    static constexpr int kWhiteMinutes = 5050;
    static constexpr int kWhiteSeconds = 5049;
    static constexpr int kBlackHours = 1007;
    static constexpr int kBlackMinutes = 5052;
    static constexpr int kBlackSeconds = 5051;
    // Size of the two time displays.
    static constexpr int kDisplayWidth = 160;
    static constexpr int kDisplayHeight = 42;

    using TimerFactory = std::function<std::unique_ptr<ClockTimer>()>;

    // The window over the parent with the game attached; the clocks read the tick source and
    // get their timers from the factory.
    CClockInput(plat::CWnd* parent, ClockInputGame* game, const ClockTickSource& ticks,
                TimerFactory makeTimer);
    ~CClockInput() override;

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Destroys the window, which deletes the dialog (every attached game forgets it first).
    void Close() override;

    // Selects the game's clock, making one when it has none; null selects none.
    void AttachGame(ClockInputGame* game);
    // Selects the game's clock if it has one.
    void SelectGame(ClockInputGame* game);
    // Drops the game's clock.
    void DetachGame(ClockInputGame* game);
    // The game has a clock here; with null, whether any game has.
    bool Contains(ClockInputGame* game) const;
    // A game's hand-kept times; a zero time for a game without a clock.
    Time GetWhiteTime(ClockInputGame* game) const;
    Time GetBlackTime(ClockInputGame* game) const;
    // The increment in seconds as typed; 0 before the window exists.
    int GetIncrement();

    // A correction spin moved by delta steps (negative adds time); answers 0.
    long OnSpinDelta(int spin, int delta);

    // Called by the clocks: a side's time changed on the shown clock; a game settled.
    void ShowTime(bool black, const Time& time);
    void Notify(ClockInputGame* game);

    // Called with the game when its moves have settled; set by the owner.
    Link notification;
    // The clock shown now, or null.
    ClockInputClock* Selected() const { return selected; }
    Digits* WhiteDisplay() const { return whiteDisplay.get(); }
    Digits* BlackDisplay() const { return blackDisplay.get(); }

    std::string incrementText;

private:
    void Select(ClockInputGame* game, bool create);
    void RefreshDisplays();

    const ClockTickSource& ticks;
    TimerFactory makeTimer;
    std::map<ClockInputGame*, std::unique_ptr<ClockInputClock>> clocks;
    ClockInputClock* selected = nullptr;
    std::unique_ptr<Digits> whiteDisplay;
    std::unique_ptr<Digits> blackDisplay;
    std::map<int, int> spinPositions;
    // The program's main frame as the window's parent, when there is one.
    plat::CWnd mainFrame;
    friend CClockInput* CreateClockInput(ClockInputGame* game);
};

// The clock input window over the program's main frame with the game attached, placed beside
// the active game's board and shown.
CClockInput* CreateClockInput(ClockInputGame* game);
