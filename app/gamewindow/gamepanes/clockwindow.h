#pragma once
// ClockWindow: the clock pane of a clocked game window. It holds the clock window of the clock
// type chosen in the settings (digital, digital for both sides, or analogue), centres it or
// places it beside the main engine's logo, and offers a menu of clock types and options.
//
// A clocked window creates it with CreateClockPane (below), puts it into pane slot 2 under
// the key "Clock" with the sizes ApplyRecipeSizes gives, and draws the times through
// GetClock.
#include "app/panegrid/panes/ingridwindow.h"

#include <memory>

class ChessClockWindow;
class ClockPaneOwner;
class GridLayoutRecipe;
class LogoWindow;
class MouseEvent;
class RZPopupMenu;
class Timer;
class WindowFrame3D;

// Where the clock pane puts the engine's logo: the logo's limits and its picture kind.
struct ClockLogoBox {
    int width = 0;  // the logo's width limit
    int height = 0; // the logo's height limit
    int kind = 1;   // 2 large, 3 medium, 1 small
    int margin = 0; // space right of the logo
};

class ClockWindow : public InGridWindow {
public:
    // Clock types of the "ClockType" setting.
    static constexpr int kDigital = 0;
    static constexpr int kAnalogue = 1;
    static constexpr int kDigitalBoth = 2;
    static constexpr int kThreeD = 4;
    // The pane's menu items.
    enum MenuItem : unsigned long {
        kMenuDigital = 1,
        kMenuDigitalBoth = 2,
        kMenuTimeDifference = 3,
        kMenuAnalogue = 4,
        kMenuThreeD = 5,
        kMenuEngineLogo = 6,
        kMenuClockSide = 7,
        kMenuOption1 = 8,
        kMenuOption2 = 9,
        kMenuClose = 10,
    };
    // The delay before a picture clock is shown after a layout.
    static constexpr unsigned long kShowDelayMs = 200;
    // The framework colour of the pane's background.
    static constexpr int kBackgroundColour = 25;

    // A pane on the parent for the owner (not owned) with a clock of the type, both times 0.
    ClockWindow(Window* parent, ClockPaneOwner* owner, int type);
    // Deletes the timer, the logo, the frame and the clock.
    ~ClockWindow() override;

    // Replaces the clock by one of the type and places it.
    void SetClockType(int type);
    int GetClockType() const { return clockType; }
    // The clock window of the pane.
    ChessClockWindow* GetClock() const { return clock.get(); }
    // The recipe of the pane's slot takes the ratios and limits of the clock type.
    static void ApplyRecipeSizes(GridLayoutRecipe& recipe, int type, bool logoClock);
    // The logo's box in a client area of the size: the width limit from a third of the width
    // in steps, the height limit four fifths of the height, the kind by both.
    static ClockLogoBox ComputeLogoBox(int width, int height);
    // Places the clock at the computed place and shows it when the pane is high enough.
    void PlaceClock();
    // Lays the pane out again when its logo is shown.
    void RefreshLogo();
    // The pane's menu with the items and marks of the settings and the owner.
    std::unique_ptr<RZPopupMenu> BuildMenu() const;
    // Shows the menu at the event's position.
    long OpenMenu(void* event);

    // The logo while shown (null otherwise), and its box.
    LogoWindow* GetLogo() const { return logo.get(); }
    const ClockLogoBox& GetLogoBox() const { return logoBox; }
    Point GetClockPosition() const { return clockPosition; }
    Size GetClockSize() const { return clockSize; }
    bool IsShowTimerRunning() const { return showTimer != nullptr; }

    // ---- overrides of InGridWindow ----
    void ChangeBackgroundTexture(const Texture& texture) override;
    bool ProcessMenuCommand(unsigned long command) override;
    // The clock centred, or beside the logo (see ComputeLogoBox).
    void ArrangeClient() override;
    // The logo's frame while the logo is shown.
    void PaintClient() override;

private:
    long OnShowTimer(void*);
    // Places the logo (and the clock beside it) for the client size; false when no logo is
    // shown at this size.
    bool PlaceLogo(const Size& client);

    std::unique_ptr<ChessClockWindow> clock;
    int clockType = kDigital;
    Point clockPosition;
    Size clockSize;
    Texture background;
    std::unique_ptr<Timer> showTimer;
    std::unique_ptr<LogoWindow> logo;
    std::unique_ptr<WindowFrame3D> logoFrame;
    ClockPaneOwner* owner;
    ClockLogoBox logoBox;
};

// Creates the clock pane of a clocked game window (its parent; the owner) with the clock type
// of the "ClockType" setting and the title text 187. The window owns the pane.
std::unique_ptr<ClockWindow> CreateClockPane(Window* gameWindow, ClockPaneOwner* owner);
