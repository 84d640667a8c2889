/*
 * This base turns times into text and hands menu requests to the owner, while its text operations
 * do nothing unless a style overrides them.
 */
#include "app/clocks/windows/chessclockwindow.h"

#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"
#include "framework/window/inputevent.h"

namespace {

constexpr std::int32_t kFlagFallenMessage = 80;

} // namespace

SString ClockTimeText(const Time& time) {
    // Only a negative time yields the message; exactly zero is still written as a time.
    if (time.GetTime() < 0)
        return GetPlainMessageText(kFlagFallenMessage);
    PackedTime packed;
    packed.SetTime(time);
    return packed.ToText(0, false);
}

ChessClockWindow::ChessClockWindow(Window* parent) : Window(parent, 0, WinKindChild) {}

void ChessClockWindow::SetBackground(const Texture& texture) {
    background = texture;
    ChangeBackgroundTexture(texture);
}

void ChessClockWindow::ShowTextBoth(const SString& text, int color) {
    (void)text;
    (void)color;
}

void ChessClockWindow::ShowText(const SString& text, int color, int side) {
    (void)text;
    (void)color;
    (void)side;
}

// The link receives a pointer to a local copy, so a handler must not keep it after the call
// returns.
void ChessClockWindow::RaiseMenu(const MouseEvent& event) {
    MouseEvent copy = event;
    menuLink.Call(&copy);
}

SString ChessClockWindow::FormatClockTime(const Time& time) const {
    const bool underAMinute = time.GetTime() >= 0 && time.GetHour() == 0 && time.GetMin() == 0;
    if (!showTenths || !underAMinute)
        return ClockTimeText(time);
    // Tenths are cut off, not rounded: 9.87 seconds gives "9.8".
    return SString(static_cast<int>(time.GetSec())) + SString('.') +
           SString(static_cast<int>(time.Get100Sec() / 10));
}
