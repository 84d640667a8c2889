/*
 * Shows whole numbers in edit fields paired with spin arrows and reads them back within bounds.
 * Values go out through the spin control, which writes its position into the edit field beside it,
 * and come back from the edit field's text through ParseBoundedNumber. Create builds the windows
 * without a value, so LoadValue has to follow it, and StoreValue has to run before DestroyWindows.
 * The range control uses the same helpers twice and puts its two ends in order when storing.
 */
#include "app/dialogs/controls/numbercontrols.h"

#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/controls/staticcontrol.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr plat::DWORD NumberClientEdge = 0x200;
// Spin arrows that set their buddy's text, keep to the right of it and answer the arrow keys.
constexpr plat::DWORD NumberSpinStyle = plat::WS_CHILD | plat::WS_VISIBLE | plat::UDS_SETBUDDYINT |
                                        plat::UDS_ALIGNRIGHT | plat::UDS_AUTOBUDDY |
                                        plat::UDS_ARROWKEYS | plat::UDS_NOTHOUSANDS;
constexpr int NumberSpinWidth = 10;
// The dash between the range's fields: visible and centred.
constexpr plat::DWORD NumberDashStyle = 0x10000001 | plat::WS_CHILD;
// The dash is placed in this gap, from 2 to 18 pixels after the low field, so a smaller gap would
// let it overlap the high field.
constexpr int NumberFieldGap = 20;

// Narrows the input part to at most `limit` pixels at its right end; the label grows by what
// the part loses.
void NumberNarrow(plat::RECT& label, plat::RECT& field, int limit) {
    // For a field from 100 to 300 and a limit of 80, d is 120: the field then starts at 220 and
    // the label ends 120 pixels further right. Both edges move alike, so the space between them
    // stays the same.
    const int width = field.right - field.left;
    if (width <= limit)
        return;
    const int d = width - limit;
    label.right += d;
    field.left += d;
}

// A digits-only field with its spin arrows on its right edge, both with fresh identifiers
// owned by the control.
void NumberMakeField(RZAutoDialogControl& control, plat::HWND parent, plat::RECT field,
                     plat::DWORD fieldStyle, std::int32_t minimum, std::int32_t maximum,
                     AutoControlWindow& edit, AutoControlWindow& spin) {
    // The rectangle is a copy, so the extra pixel does not reach the caller, which still places
    // the dash by the original bottom.
    field.bottom += 1;
    // The edit has to be created before the arrows: UDS_AUTOBUDDY takes the window that precedes
    // the spin control in the z-order.
    edit = MakeAutoControlWindow(plat::WC_EDIT, SString(), fieldStyle, field, parent,
                                 control.AddId(AllocateControlId()), NumberClientEdge);
    const plat::RECT arrows{field.right, field.top, field.right + NumberSpinWidth, field.bottom};
    spin = MakeAutoControlWindow(plat::UPDOWN_CLASS, SString(), NumberSpinStyle, arrows, parent,
                                 control.AddId(AllocateControlId()));
    if (!spin)
        return;
    // The arrows take the field made just before them as their buddy themselves.
    if (edit && !spin->SendMessage(plat::UDM_GETBUDDY, 0, 0))
        spin->SendMessage(plat::UDM_SETBUDDY, reinterpret_cast<plat::WPARAM>(edit->m_hWnd), 0);
    // Set before any position is loaded, since the spin control limits positions to its range. The
    // 32-bit message is needed for bounds beyond 16 bits.
    spin->SendMessage(plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(minimum),
                      static_cast<plat::LPARAM>(maximum));
}

// Writing the spin position also fills the edit field, through UDS_SETBUDDYINT. UDS_NOTHOUSANDS
// matters for the way back: the parser stops at the first character that is not a digit, so
// "1,000" would be read as 1.
void NumberSetPosition(const AutoControlWindow& spin, std::int32_t position) {
    if (spin)
        spin->SendMessage(plat::UDM_SETPOS32, 0, static_cast<plat::LPARAM>(position));
}

} // namespace

std::int32_t ParseBoundedNumber(const SString& text, std::int32_t minimum, std::int32_t maximum) {
    // strtol reads the leading number as atoi does, without atoi's overflow behaviour.
    long number = std::strtol(text.GetStr(), nullptr, 10);
    // With bounds 1 and 99, "250" gives 99, and an empty text reads as 0 and gives 1. The minimum
    // is tested last, so it wins if the bounds are reversed.
    if (number > maximum)
        number = maximum;
    if (number < minimum)
        number = minimum;
    return static_cast<std::int32_t>(number);
}

// --- one number ---

RZControlNum::RZControlNum(const SString& caption, const SString& name, std::int32_t minimum,
                           std::int32_t maximum, std::int32_t& value)
    : RZAutoDialogControl(caption, name), value(value), minimum(minimum), maximum(maximum) {
    heightLines = 1.2;
}

void RZControlNum::Create(plat::HWND parent, const Point& position, const Size& size) {
    plat::RECT label = LabelRect(position, size, labelPercent);
    label.top += 2;
    label.bottom += 2;
    plat::RECT field = ValueRect(position, size, labelPercent, valuePercent);
    // Has to come before CreateLabel, because it widens the label's rectangle. The field is
    // narrowed even when no label is shown.
    NumberNarrow(label, field, FieldWidth);
    if (showLabel)
        CreateLabel(parent, label);
    NumberMakeField(*this, parent, field, AutoControlStyle | plat::ES_NUMBER | plat::ES_AUTOHSCROLL,
                    minimum, maximum, editWindow, spinWindow);
}

void RZControlNum::DestroyWindows() {
    spinWindow.reset();
    editWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlNum::SetFocus() {
    if (editWindow)
        plat::SetFocus(editWindow->m_hWnd);
}

void RZControlNum::LoadValue() {
    NumberSetPosition(spinWindow, value);
}

// Reads the typed text, not the spin position. The field itself is not corrected: an entry beyond
// the bounds stays visible until the next LoadValue.
void RZControlNum::StoreValue() {
    if (editWindow)
        value = ParseBoundedNumber(SString(plat::GetWindowText(editWindow->m_hWnd).c_str()),
                                   minimum, maximum);
}

void RZControlNum::Enable(bool enabled) {
    // The loop goes over addresses and tests each window, since the label is missing when
    // showLabel is off.
    for (const AutoControlWindow* window : {&editWindow, &spinWindow, &labelWindow})
        if (*window)
            plat::EnableWindow((*window)->m_hWnd, enabled);
}

// The code matches the one IsCommandChange accepts. The number itself is not passed on, so a
// receiver has to get it from the bound value after StoreValue.
void RZControlNum::FillNotification(DialogNotification& notification) {
    notification.code = 0x300;
    notification.value = 0x300;
}

// --- a range ---

RZControlRange::RZControlRange(const SString& caption, const SString& name, std::int32_t minimum,
                               std::int32_t maximum, Range& value)
    : RZAutoDialogControl(caption, name), value(value), minimum(minimum), maximum(maximum) {
    heightLines = 1.2;
}

void RZControlRange::Create(plat::HWND parent, const Point& position, const Size& size) {
    plat::RECT label = LabelRect(position, size, labelPercent);
    label.top += 2;
    label.bottom += 2;
    plat::RECT area = ValueRect(position, size, labelPercent, valuePercent);
    NumberNarrow(label, area, FieldsWidth);
    if (showLabel)
        CreateLabel(parent, label);
    // Two fields of equal width, NumberFieldGap pixels apart, across the input part.
    const int half = (area.right - (area.left + NumberFieldGap) + 1) / 2;
    // An area 180 wide gives half 80, a low field from 0 to 80 and a high one from 100 to 180. At
    // 179 both fields are 79 wide and the low one starts one pixel in, so the widths stay equal.
    const int highLeft = area.left + NumberFieldGap + half;
    const plat::RECT high{highLeft, area.top, area.right, area.bottom};
    const plat::RECT low{2 * highLeft - area.right - NumberFieldGap, area.top, area.left + half,
                         area.bottom};
    // Without ES_AUTOHSCROLL, unlike the single number field, typing stops when the field is full.
    const plat::DWORD style = AutoControlStyle | plat::ES_NUMBER;
    // Each call makes an edit and then its arrows, so each spin control finds its own field as the
    // buddy.
    NumberMakeField(*this, parent, low, style, minimum, maximum, lowEdit, lowSpin);
    NumberMakeField(*this, parent, high, style, minimum, maximum, highEdit, highSpin);
    dashWindow =
        MakeAutoControlWindow(plat::WC_STATIC, SString("-"), NumberDashStyle,
                              plat::RECT{low.right + 2, low.top + 2, low.right + 18, low.bottom},
                              parent, AllocateControlId());
}

void RZControlRange::DestroyWindows() {
    dashWindow.reset();
    highSpin.reset();
    highEdit.reset();
    lowSpin.reset();
    lowEdit.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlRange::SetFocus() {
    if (lowEdit)
        plat::SetFocus(lowEdit->m_hWnd);
}

void RZControlRange::LoadValue() {
    NumberSetPosition(lowSpin, value.Min());
    NumberSetPosition(highSpin, value.Max());
}

void RZControlRange::StoreValue() {
    if (lowEdit)
        value.Min() = ParseBoundedNumber(SString(plat::GetWindowText(lowEdit->m_hWnd).c_str()),
                                         minimum, maximum);
    if (highEdit)
        value.Max() = ParseBoundedNumber(SString(plat::GetWindowText(highEdit->m_hWnd).c_str()),
                                         minimum, maximum);
    // Typing 50 and 20 stores 20 to 50. The fields keep showing the typed order until LoadValue
    // runs.
    if (value.Max() < value.Min())
        std::swap(value.Min(), value.Max());
}

// Both fields report the same code, so the notification does not tell which end changed.
void RZControlRange::FillNotification(DialogNotification& notification) {
    notification.code = 0x300;
    notification.value = 0x300;
}
