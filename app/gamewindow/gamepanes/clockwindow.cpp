/*
 * Runs the clock pane: it makes the clock, works out where clock and logo go, and carries out the
 * pane's menu. ArrangeClient hides the clock and computes clockPosition and clockSize, through
 * PlaceLogo when a logo fits; PlaceClock then applies them, at once or from a timer. Clock types
 * picked in the menu go to the owner, while the display switches are flipped directly in the chess
 * settings, which may be absent.
 */
#include "app/gamewindow/gamepanes/clockwindow.h"

#include "app/boards/board/logowindow.h"
#include "app/clocks/windows/chessclockwindow.h"
#include "app/clocks/windows/chessclockwindowfactory.h"
#include "app/core/texts/messagecatalog.h"
#include "app/gamewindow/gamepanes/clockpaneowner.h"
#include "app/panegrid/grid/gridlayoutrecipe.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/base/datetime.h"
#include "framework/window/inputevent.h"
#include "framework/window/timer.h"
#include "framework/window/windowframe.h"
#include "platform/controls/popupmenu.h"

#include <algorithm>

namespace {

// Menu texts.
constexpr int kDigitalText = 721;
constexpr int kDigitalBothText = 722;
constexpr int kAnalogueText = 723;
constexpr int kTimeDifferenceText = 3374;
constexpr int kEngineLogoText = 1003;
constexpr int kClockSideText = 2687;
constexpr int kOption1Text = 1494;
constexpr int kOption2Text = 1496;
constexpr int kClosePaneText = 2;
constexpr int kClockTitleText = 187;
// The name of the 3D clock, the same in every language.
constexpr const char* kThreeDName = "3D";
// The pane is at least this wide and high before the logo is shown.
constexpr int kLogoMinWidth = 350;
// Both limits are exclusive: a client area of 350 by 55 gets no logo, one of 351 by 56 can.
constexpr int kLogoMinHeight = 55;
// The clock shows only above this client height.
constexpr int kClockMinHeight = 20;

// Can be null, so the callers test it and fall back to defaults.
ChessParams* Settings() {
    return GetChessSettings();
}

int SettingClockType() {
    const ChessParams* settings = Settings();
    return settings ? settings->ClockType : ClockWindow::kDigital;
}

bool LogoClockOn() {
    const ChessParams* settings = Settings();
    return settings != nullptr && settings->LogoClock;
}

// The two flags combine: Flags(true, false) gives an entry that is ticked and greyed, as the logo
// item is when the option is on but no engine can supply a logo.
plat::UINT Flags(bool checked, bool enabled = true) {
    return (checked ? plat::MF_CHECKED : 0u) | (enabled ? 0u : plat::MF_GRAYED);
}

} // namespace

ClockWindow::ClockWindow(Window* parent, ClockPaneOwner* owner, int type)
    : InGridWindow(parent, SString(), 0),
      background(Color(static_cast<ColorName>(kBackgroundColour))), owner(owner) {
    // The base version is named explicitly because this class's override uses logoFrame, which is
    // made only on the next line.
    Window::ChangeBackgroundTexture(background);
    logoFrame = std::make_unique<WindowFrame3D>(this, 2, 0, true);
    SetClockType(type);
    clock->ShowWhiteElapsed(Time(0L));
    clock->ShowBlackElapsed(Time(0L));
}

ClockWindow::~ClockWindow() {
    // The timer goes first because its link points at this pane and would call PlaceClock.
    showTimer.reset();
    logo.reset();
    logoFrame.reset();
    clock.reset();
}

void ClockWindow::SetClockType(int type) {
    // The old clock is destroyed before its successor is made, so the pane holds one clock at a
    // time.
    clock.reset();
    clockType = type;
    clock = CreateChessClockWindow(this, type, background);
    clock->menuLink = Link(this, static_cast<Link::Function>(&ClockWindow::OpenMenu));
    Resize();
    // PlaceClock also drops a waiting show timer, so a newly chosen clock appears without the
    // delay.
    PlaceClock();
    Invalidate();
}

// A type without a case, such as 3, leaves the recipe as it was.
void ClockWindow::ApplyRecipeSizes(GridLayoutRecipe& recipe, int type, bool logoClock) {
    // The ratios are kept as an ordered range: the smaller one is the least aspect.
    auto apply = [&recipe](double wide, double narrow, Size minimum, Size maximum) {
        recipe.minAspect = std::min(wide, narrow);
        recipe.maxAspect = std::max(wide, narrow);
        recipe.minSize = minimum;
        recipe.maxSize = maximum;
    };
    switch (type) {
    case kDigital:
        // Gives aspects from 2.0 to 10.0. The logo option raises the least height from 50 to 60;
        // PlaceLogo wants a client height above 55.
        apply(10.0, 2.0, logoClock ? Size(100, 60) : Size(100, 50), Size(2000, 100));
        break;
    case kAnalogue:
    case kThreeD:
        apply(8.0, 1.5, Size(200, 120), Size(2000, 1000));
        break;
    case kDigitalBoth:
        apply(7.0, 2.0, Size(100, 60), Size(2000, 160));
        break;
    default:
        break;
    }
}

// Example: 600 by 100 gives d = 200 and e = 80. As e is at most 105, d drops to 140; kind is 3 and
// the margin 600 / 16 = 37.
ClockLogoBox ClockWindow::ComputeLogoBox(int width, int height) {
    ClockLogoBox box;
    // Widths snap down to steps: above 200 becomes 200, 141 to 180 becomes 140, and 111 to 140
    // becomes 110. Values from 181 to 200 and those up to 110 stay as they are.
    int d = width / 3;
    if (d > 200)
        d = 200;
    else if (d > 140 && d <= 180)
        d = 140;
    else if (d > 110 && d <= 140)
        d = 110;
    const int e = 4 * height / 5;
    // A low pane cannot use a wide logo, so the width falls to a step that suits the height.
    if (e <= 75 && d > 130)
        d = 110;
    else if (e <= 105 && d > 180)
        d = 140;
    box.width = d;
    box.height = e;
    box.margin = std::max(width / 16, 20);
    // Tested on the reduced values, so the picture kind always agrees with the final limits.
    if (d > 180 && e > 105)
        box.kind = 2;
    else if (d > 130 && e > 75)
        box.kind = 3;
    else
        box.kind = 1;
    return box;
}

// On false nothing has been placed and clockPosition and clockSize are unchanged; ArrangeClient
// then removes any earlier logo and centres the clock.
bool ClockWindow::PlaceLogo(const Size& client) {
    const int w = client.Width();
    const int h = client.Height();
    if (!LogoClockOn() || w <= kLogoMinWidth || h <= kLogoMinHeight || owner == nullptr ||
        !owner->HasMainEngine())
        return false;
    logoBox = ComputeLogoBox(w, h);
    logo = std::make_unique<LogoWindow>(this);
    logo->maxWidth = logoBox.width;
    logo->maxHeight = logoBox.height;
    logo->SetLogo(owner->GetMainEngineLogo(logoBox.kind));
    // The real size is read back because logoBox holds only limits, and a narrower logo leaves
    // more room for the clock.
    const Size logoSize = logo->GetLogo().GetSizePixel();
    const int lw = logoSize.Width();
    const int lh = logoSize.Height();
    // Width left of the logo. With w = 600, a logo 120 wide and margin 37 it is 443, so the clock
    // may take 423 and the logo starts at 443.
    const int space = w - lw - logoBox.margin;
    clock->FitSize(clockSize, Size(space - 20, h - 14));
    const Point origin = GetClientOrigin();
    const Point logoAt(origin.X() + w - lw - logoBox.margin, origin.Y() + (h - lh) / 2);
    logo->SetPosSizePixel(logoAt, logoSize);
    logoFrame->SetPosSizePixel(logoAt, logoSize);
    // Centres the clock in the space left of the logo, not in the whole client area. It is only
    // stored here; PlaceClock moves the window.
    clockPosition = Point(origin.X() + (space - clockSize.Width()) / 2,
                          origin.Y() + (h - clockSize.Height()) / 2);
    logo->Show();
    return true;
}

void ClockWindow::ArrangeClient() {
    if (!clock)
        return;
    // Hidden until PlaceClock runs, so the clock is not seen at its old place while the layout
    // changes.
    clock->Hide();
    const Size client = GetClientSize();
    if (!PlaceLogo(client)) {
        logo.reset();
        clock->FitSize(clockSize, Size(client.Width() - 10, client.Height() - 14));
        const Point origin = GetClientOrigin();
        clockPosition = Point(origin.X() + (client.Width() - clockSize.Width()) / 2,
                              origin.Y() + (client.Height() - clockSize.Height()) / 2);
    }
    // A new layout cancels the waiting one, so during a series of size changes the delay restarts
    // and only the last layout shows the clock.
    showTimer.reset();
    // These types wait kShowDelayMs; the digital ones are placed immediately.
    if (clockType == kAnalogue || clockType == 3 || clockType == kThreeD) {
        showTimer = std::make_unique<Timer>();
        showTimer->Start(Link(this, static_cast<Link::Function>(&ClockWindow::OnShowTimer)),
                         kShowDelayMs);
    } else {
        PlaceClock();
    }
}

long ClockWindow::OnShowTimer(void*) {
    PlaceClock();
    return 0;
}

void ClockWindow::PlaceClock() {
    showTimer.reset();
    if (!clock)
        return;
    clock->SetPosSizePixel(clockPosition, clockSize);
    // At a height of 20 or less a clock hidden by ArrangeClient simply stays hidden.
    if (GetClientSize().Height() > kClockMinHeight)
        clock->Show();
    Invalidate();
}

void ClockWindow::RefreshLogo() {
    // Refreshes only a logo already on view; this call does not bring up one that was absent.
    if (logo && logo->IsVisible()) {
        Resize();
        Invalidate();
    }
}

std::unique_ptr<RZPopupMenu> ClockWindow::BuildMenu() const {
    // The tick follows the stored setting, not clockType, so the owner has to store the type it is
    // given for the menu to match the clock.
    const int type = SettingClockType();
    const ChessParams* settings = Settings();
    const bool difference = settings != nullptr && settings->ClockDiff;
    const bool side = settings != nullptr && settings->ClockSide;
    // An engine whose flag word is 0 counts as having no logo to offer, and the item is greyed.
    const bool engineLogo =
        owner != nullptr && owner->HasMainEngine() && owner->GetMainEngineFlags() != 0;
    auto menu = std::make_unique<RZPopupMenu>();
    auto item = [&menu](unsigned long id, plat::UINT flags, const SString& text) {
        menu->AppendMenu(flags, static_cast<plat::UINT>(id), text.GetStr());
    };
    item(kMenuDigital, Flags(type == kDigital), GetMessageText(kDigitalText));
    item(kMenuDigitalBoth, Flags(type == kDigitalBoth), GetMessageText(kDigitalBothText));
    // The time difference is offered for the two digital types only.
    if (type == kDigital || type == kDigitalBoth)
        item(kMenuTimeDifference, Flags(difference), GetMessageText(kTimeDifferenceText));
    item(kMenuAnalogue, Flags(type == kAnalogue), GetMessageText(kAnalogueText));
    item(kMenuThreeD, Flags(type == kThreeD), SString(kThreeDName));
    item(kMenuEngineLogo, Flags(LogoClockOn(), engineLogo), GetMessageText(kEngineLogoText));
    item(kMenuClockSide, Flags(side), GetMessageText(kClockSideText));
    menu->AddSeparator();
    if (owner != nullptr && owner->HasClockMenuOptions()) {
        item(kMenuOption1, Flags(owner->IsClockMenuOption1On()), GetMessageText(kOption1Text));
        item(kMenuOption2, Flags(owner->IsClockMenuOption2On()), GetMessageText(kOption2Text));
        menu->AddSeparator();
    }
    item(kMenuClose, 0, GetMessageText(kClosePaneText));
    return menu;
}

long ClockWindow::OpenMenu(void* event) {
    auto* mouse = static_cast<MouseEvent*>(event);
    // The menu is a temporary that lives until TrackAt returns.
    BuildMenu()->TrackAt(this, *mouse);
    return 0;
}

// Returns false for every command, handled or not.
bool ClockWindow::ProcessMenuCommand(unsigned long command) {
    ChessParams* settings = Settings();
    switch (command) {
    case kMenuDigital:
        // The owner stores the type and has the pane switch through SetClockType; clockType is not
        // changed here.
        owner->SetClockType(kDigital);
        break;
    case kMenuDigitalBoth:
        owner->SetClockType(kDigitalBoth);
        break;
    case kMenuAnalogue:
        owner->SetClockType(kAnalogue);
        break;
    case kMenuThreeD:
        owner->SetClockType(kThreeD);
        break;
    case kMenuTimeDifference:
        if (settings)
            settings->ClockDiff = !settings->ClockDiff;
        break;
    case kMenuEngineLogo:
        if (settings)
            settings->LogoClock = !settings->LogoClock;
        // The logo appears or goes, which also moves the clock, so the whole pane is laid out
        // again.
        Resize();
        Invalidate();
        break;
    case kMenuClockSide:
        if (settings)
            settings->ClockSide = !settings->ClockSide;
        ArrangeClient();
        break;
    case kMenuOption1:
        owner->ClockMenuOption1();
        break;
    case kMenuOption2:
        owner->ClockMenuOption2();
        break;
    case kMenuClose:
        owner->CloseClockPane();
        break;
    default:
        break;
    }
    return false;
}

void ClockWindow::ChangeBackgroundTexture(const Texture& texture) {
    // The constructor's base call does not come here, but later calls can, so the clock is tested.
    if (clock)
        clock->SetBackground(texture);
    InGridWindow::ChangeBackgroundTexture(texture);
    // Kept so that SetClockType can give the next clock the same background.
    background = texture;
    logoFrame->SetTexture(texture);
    Invalidate();
}

void ClockWindow::PaintClient() {
    // The frame object outlives the logo, so it is drawn only while a logo is visible.
    if (logo && logo->IsVisible())
        logoFrame->Draw();
}

std::unique_ptr<ClockWindow> CreateClockPane(Window* gameWindow, ClockPaneOwner* owner) {
    // The type comes from the settings, or is digital when there are none.
    auto pane = std::make_unique<ClockWindow>(gameWindow, owner, SettingClockType());
    pane->SetTitle(GetMessageText(kClockTitleText));
    return pane;
}
