/*
 * Lets the user pick one of several choices through radio buttons, a list box, a drop-down list or
 * an editable combo box, and keeps the result in a variable of the caller. Create builds the
 * windows, LoadValue shows the variable in them and StoreValue reads it back, so both belong
 * between Create and DestroyWindows. The choice is held as a zero-based index with -1 for none,
 * except in the editable combo, which exchanges text. The list and the combos can also fetch new
 * choices from their owning item, and FillNotification reports the current selection.
 */
#include "app/dialogs/controls/choicecontrols.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/mnemonictext.h"
#include "platform/dialogs/dialog.h"
#include "platform/window/gdi.h"

#include <algorithm>

namespace {

constexpr plat::DWORD ChoiceRadioStyle = 0x50000009;
constexpr plat::DWORD ChoiceDisabled = 0x08000000;
constexpr plat::DWORD ChoiceFirstRadio = 0x30000;
constexpr plat::DWORD ChoiceListStyle = 0xa00001;
constexpr plat::DWORD ChoiceWindowEdge = 0x100;
constexpr plat::DWORD ChoiceDropDownList = 0x200003;
constexpr plat::DWORD ChoiceDropDown = 0x200002;
// Create takes this gap off the room n - 1 times before the widths are worked out, then adds it
// after each button. Three buttons in 320 pixels share 300.
constexpr int ChoiceRadioGap = 10;
// What a radio button draws before its text: the circle and the space after it, with a pixel
// to spare on either side.
constexpr int ChoiceRadioMark = 13 + 4 + 2;

// The widths of radio buttons side by side in `room` pixels (gaps between them taken off):
// each at least as wide as its text in the parent's font, the rest shared out evenly up to
// `widest`; when the texts need more than there is, each gets its share of the room.
std::vector<int> RadioRowWidths(plat::HWND parent, const std::vector<SString>& choices, int room,
                                int widest) {
    const plat::HDC dc = plat::GetDC(parent);
    const auto font =
        reinterpret_cast<plat::HGDIOBJ>(plat::SendMessage(parent, plat::WM_GETFONT, 0, 0));
    // The text must be measured in the font the buttons will use. Without a parent font the device
    // context keeps its own, and there is nothing to restore afterwards.
    const plat::HGDIOBJ oldFont = font ? plat::SelectObject(dc, font) : nullptr;
    std::vector<int> needs;
    int total = 0;
    for (const SString& choice : choices) {
        needs.push_back(plat::MnemonicTextSize(dc, choice.GetStr()).cx + ChoiceRadioMark);
        total += needs.back();
    }
    if (oldFont)
        plat::SelectObject(dc, oldFont);
    plat::ReleaseDC(parent, dc);
    const int n = static_cast<int>(choices.size());
    std::vector<int> widths;
    // With 300 pixels of room, needs of 200 and 400 exceed it and shrink in proportion to 100 and
    // 200. Needs of 60, 80 and 100 stay below it, so the even share is 100; with a widest of 90
    // the widths become 90, 90 and 100.
    for (int need : needs) {
        if (total > room)
            widths.push_back(total > 0 ? need * room / total : room / n);
        else
            widths.push_back(std::max(need, std::min(room / n, widest)));
    }
    return widths;
}

// Reads one entry in two steps, first its length and then its characters. The caller supplies the
// message pair that fits the kind of window.
SString ChoiceListText(const plat::CControlWnd& list, plat::UINT lengthMessage,
                       plat::UINT textMessage, plat::WPARAM index) {
    const plat::LRESULT length = list.SendMessage(lengthMessage, index, 0);
    // The control answers with a negative number for an invalid index, which must not be turned
    // into a buffer size.
    if (length < 0)
        return SString();
    // The extra character holds the terminating zero that the control writes along with the text.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    list.SendMessage(textMessage, index, reinterpret_cast<plat::LPARAM>(text.data()));
    return SString(text.c_str());
}

void ChoiceAddAll(const plat::CControlWnd& window, plat::UINT message,
                  const std::vector<SString>& entries) {
    // Entries are appended in order, so an index in the window equals the index in the vector. The
    // stored values rely on this, and a sorting window style would break it.
    for (const SString& entry : entries)
        window.SendMessage(message, 0, reinterpret_cast<plat::LPARAM>(entry.GetStr()));
}

// The choices of the owning item (ControlOwner::GetChoiceEntries); false without an owner.
bool ChoiceOwnerEntries(const ControlOwner* item, bool suggestions, std::vector<SString>& entries) {
    return item != nullptr && item->GetChoiceEntries(suggestions, entries);
}

} // namespace

// --- radio buttons ---

RZControlMultiRadio::RZControlMultiRadio(const SString& name, const std::vector<SString>& choices,
                                         const SString& caption, std::int32_t& value,
                                         std::int32_t disabledMask, std::int32_t horizontalLimit)
    : RZAutoDialogControl(caption, name), choices(choices), value(value),
      disabledMask(disabledMask), horizontalLimit(horizontalLimit) {
    // From four choices on, each gets a line of its own; two or three are given a single line.
    // Four choices give 4.0, three give 1.0.
    heightLines = choices.size() >= 4 ? static_cast<double>(choices.size()) : 1.0;
    showLabel = caption.Len() > 0;
}

// The windows are appended to radios and their position there is the choice's index, so radios
// must be empty on entry. DestroyWindows sees to that before the page is built again.
void RZControlMultiRadio::Create(plat::HWND parent, const Point& position, const Size& size) {
    const int n = static_cast<int>(choices.size());
    // With fewer than two choices no window or label is created, and the other methods then find
    // radios empty.
    if (n < 2)
        return;
    plat::RECT area = CellRect(position, size);
    if (showLabel) {
        CreateLabel(parent, LabelRect(position, size, labelPercent));
        area = ValueRect(position, size, labelPercent, valuePercent);
    }
    const int aw = area.right - area.left;
    const int ah = area.bottom - area.top;
    // The limit is the largest number of buttons placed side by side: with a limit of 3, three
    // buttons form a row and four are stacked.
    const bool stacked = n > horizontalLimit;
    const std::vector<int> widths =
        stacked ? std::vector<int>(std::size_t(n), aw)
                : RadioRowWidths(parent, choices, aw - ChoiceRadioGap * (n - 1), MaxButtonWidth);
    // The division drops the remainder: 100 pixels for 3 stacked buttons give 33 each, and the
    // last pixel stays unused.
    const int height = stacked ? ah / n : ah;
    int x = area.left;
    int y = area.top;
    for (int i = 0; i < n; ++i) {
        plat::DWORD style = ChoiceRadioStyle;
        // Bit i disables choice i, so a mask of 5 disables the first and the third. The remainder
        // keeps the shift within 32 bits, and from the 33rd choice on the bits are used again.
        if (disabledMask & (1u << (i % 32)))
            style |= ChoiceDisabled;
        if (i == 0)
            style |= ChoiceFirstRadio;
        const int width = widths[std::size_t(i)];
        // The result is stored even if the window could not be created, because skipping it would
        // shift the indexes of the later choices. That is why the loops over radios test each
        // entry.
        radios.push_back(MakeAutoControlWindow(plat::WC_BUTTON, choices[i], style,
                                               plat::RECT{x, y, x + width, y + height}, parent,
                                               AddId(AllocateControlId())));
        if ((style & ChoiceDisabled) && radios.back())
            plat::EnableWindow(radios.back()->m_hWnd, 0);
        if (stacked)
            y += height;
        else
            x += width + ChoiceRadioGap;
    }
}

void RZControlMultiRadio::DestroyWindows() {
    // StoreValue writes -1 once radios is empty, so the value has to be stored before the windows
    // are destroyed.
    radios.clear();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlMultiRadio::SetFocus() {
    if (!radios.empty() && radios.front())
        plat::SetFocus(radios.front()->m_hWnd);
}

void RZControlMultiRadio::LoadValue() {
    // Each button is set explicitly, since BM_SETCHECK does not clear the others in the group. A
    // value of -1 or one beyond the last choice leaves them all unchecked.
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i])
            radios[i]->SendMessage(
                plat::BM_SETCHECK,
                static_cast<std::int32_t>(i) == value ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

void RZControlMultiRadio::StoreValue() {
    // Stays in place when no button is checked, so an old index does not survive.
    value = -1;
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i] && radios[i]->SendMessage(plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED) {
            value = static_cast<std::int32_t>(i);
            return;
        }
}

void RZControlMultiRadio::FillNotification(DialogNotification& notification) {
    // Unlike StoreValue this writes no -1: with nothing checked the notification keeps the value
    // it came with.
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i] && radios[i]->SendMessage(plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED)
            notification.value = static_cast<std::int32_t>(i);
}

// --- list ---

plat::BOOL RZListBoxImpl::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                   plat::LRESULT* result) {
    if (message != plat::WM_LBUTTONDBLCLK)
        return plat::CControlWnd::OnWndMsg(message, wParam, lParam, result);
    // A double click picks the entry under the pointer (as a click does) and confirms.
    DefWindowProc(plat::WM_LBUTTONDOWN, wParam, lParam);
    // The release ends the press begun by the call above; without it the list box would go on
    // tracking the mouse.
    DefWindowProc(plat::WM_LBUTTONUP, wParam, lParam);
    // Posting lets this handler finish first. The selection has already been made by then, so the
    // page finds the double-clicked entry when it handles OK.
    if (owner && owner->dialog)
        plat::PostMessage(owner->dialog, plat::WM_COMMAND, plat::IDOK, 0);
    if (result)
        *result = 0;
    return 1;
}

RZControlList::RZControlList(const SString& caption, const SString& name,
                             const std::vector<SString>& choices, std::int32_t& value,
                             std::int32_t minLines, std::int32_t maxLines)
    : RZAutoDialogControl(caption, name), value(value), choices(choices), minLines(minLines),
      maxLines(maxLines) {
    // The upper limit is applied last and wins if the two conflict. With limits of 3 and 8, two
    // choices give 3 lines, five give 5 and twelve give 8.
    const int lines = std::min(std::max(static_cast<int>(choices.size()), minLines), maxLines);
    heightLines = static_cast<double>(lines);
}

void RZControlList::Create(plat::HWND parent, const Point& position, const Size& size) {
    plat::RECT rectangle = CellRect(position, size);
    if (showLabel) {
        CreateLabel(parent, LabelRect(Point(position.X(), position.Y() + 3), size, labelPercent));
        rectangle = ValueRect(position, size, labelPercent, valuePercent);
    }
    // Without a fixed height the list ignores the height of its cell and takes whole lines, with
    // one more than minLines as the lower bound. For limits of 3 and 8, two choices give 4 lines
    // and twelve give 8.
    if (fixedHeight <= 0) {
        const int lines =
            std::min(std::max(minLines + 1, static_cast<int>(choices.size())), maxLines);
        rectangle.bottom = rectangle.top + LinePixels * lines;
    }
    listWindow = std::make_unique<RZListBoxImpl>(this);
    if (!CreateAutoControlWindow(*listWindow, plat::WC_LISTBOX, SString(),
                                 AutoControlStyle | ChoiceListStyle, rectangle, parent,
                                 AddId(AllocateControlId()), ChoiceWindowEdge)) {
        // The other methods take a null listWindow to mean that there is no list, so an object
        // without a window must not stay behind.
        listWindow.reset();
        return;
    }
    // Subclassing routes the messages to RZListBoxImpl, which the double click depends on.
    listWindow->SubclassWindow();
    ChoiceAddAll(*listWindow, plat::LB_ADDSTRING, choices);
}

void RZControlList::DestroyWindows() {
    listWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlList::SetFocus() {
    if (listWindow)
        plat::SetFocus(listWindow->m_hWnd);
}

void RZControlList::LoadValue() {
    // An index outside the list, -1 included, leaves no entry selected.
    if (listWindow)
        listWindow->SendMessage(plat::LB_SETCURSEL, static_cast<plat::WPARAM>(value), 0);
}

void RZControlList::StoreValue() {
    // With nothing selected the list box answers -1, and that is stored. Without a window the
    // value keeps its last state, unlike with the radio buttons.
    if (listWindow)
        value = static_cast<std::int32_t>(listWindow->SendMessage(plat::LB_GETCURSEL, 0, 0));
}

// The label follows the list. The two are tested separately because a list without a label is a
// normal case.
void RZControlList::Enable(bool enabled) {
    if (listWindow)
        plat::EnableWindow(listWindow->m_hWnd, enabled);
    if (labelWindow)
        plat::EnableWindow(labelWindow->m_hWnd, enabled);
}

void RZControlList::RefreshChoices() {
    // The new choices are fetched before the window is looked at, so a control without a window
    // still keeps them for its next Create.
    if (!ChoiceOwnerEntries(item, false, choices))
        return;
    if (!listWindow)
        return;
    listWindow->SendMessage(plat::LB_RESETCONTENT, 0, 0);
    ChoiceAddAll(*listWindow, plat::LB_ADDSTRING, choices);
    // Emptying the list also drops its selection. It is restored from the stored value and by
    // position, so a selection not yet stored is lost and the same index may now name another
    // entry.
    listWindow->SendMessage(plat::LB_SETCURSEL, static_cast<plat::WPARAM>(value), 0);
}

void RZControlList::FillNotification(DialogNotification& notification) {
    if (!listWindow)
        return;
    const plat::LRESULT selected = listWindow->SendMessage(plat::LB_GETCURSEL, 0, 0);
    notification.value = static_cast<std::int32_t>(selected);
    // With nothing selected the notification gets the value -1 and its text is left alone.
    if (selected >= 0)
        notification.text = ChoiceListText(*listWindow, plat::LB_GETTEXTLEN, plat::LB_GETTEXT,
                                           static_cast<plat::WPARAM>(selected));
}

// --- drop-down list and editable combo ---

RZControlCombo::RZControlCombo(const SString& caption, const SString& name,
                               const std::vector<SString>& choices, std::int32_t& value)
    : RZAutoDialogControl(caption, name), value(value), choices(choices) {
    heightLines = 1.2;
}

plat::DWORD RZControlCombo::GetWindowStyle() const {
    return AutoControlStyle | ChoiceDropDownList;
}

void RZControlCombo::Create(plat::HWND parent, const Point& position, const Size& size) {
    plat::RECT area = CellRect(position, size);
    if (showLabel) {
        CreateLabel(parent, LabelRect(Point(position.X(), position.Y() + 3), size, labelPercent));
        area = ValueRect(position, size, labelPercent, valuePercent);
    }
    // The platform's combo box is its face; its list drops below it by itself, here with up
    // to MaxDroppedEntries entries.
    comboWindow = std::make_unique<RZTreeCombo>(this);
    if (!CreateAutoControlWindow(*comboWindow, plat::WC_COMBOBOX, SString(), GetWindowStyle(), area,
                                 parent, AddId(AllocateControlId()))) {
        comboWindow.reset();
        return;
    }
    // The count is kept between 1 and MaxDroppedEntries, so an empty combo box still asks for room
    // for one entry.
    comboWindow->SendMessage(plat::CB_SETMINVISIBLE,
                             static_cast<plat::WPARAM>(std::max<std::size_t>(
                                 1, std::min<std::size_t>(choices.size(), MaxDroppedEntries))),
                             0);
    FillCombo();
}

// Needs an existing comboWindow and does not test for it; Create and RefreshChoices make sure of
// it before they call. It only appends, so a refill has to empty the box first.
void RZControlCombo::FillCombo() {
    ChoiceAddAll(*comboWindow, plat::CB_ADDSTRING, choices);
}

void RZControlCombo::DestroyWindows() {
    comboWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlCombo::SetFocus() {
    if (comboWindow)
        plat::SetFocus(comboWindow->m_hWnd);
}

void RZControlCombo::LoadValue() {
    if (comboWindow)
        comboWindow->SendMessage(plat::CB_SETCURSEL, static_cast<plat::WPARAM>(value), 0);
}

void RZControlCombo::StoreValue() {
    if (comboWindow)
        value = static_cast<std::int32_t>(comboWindow->SendMessage(plat::CB_GETCURSEL, 0, 0));
}

void RZControlCombo::RefreshChoices() {
    // The item is asked for its suggestions here, where the list asks with false. The order of the
    // tests matters: choices is updated even while there is no window.
    if (!ChoiceOwnerEntries(item, true, choices) || !comboWindow)
        return;
    comboWindow->SendMessage(plat::CB_RESETCONTENT, 0, 0);
    FillCombo();
    comboWindow->SendMessage(plat::CB_SETCURSEL, static_cast<plat::WPARAM>(value), 0);
}

void RZControlCombo::FillNotification(DialogNotification& notification) {
    // Both fields are set before the window is tested, so they are 1 in every case. The value is
    // not the selected index here, as it is for the list; the selection is reported through the
    // text alone.
    notification.code = 1;
    notification.value = 1;
    if (!comboWindow)
        return;
    // After a selection change an entry is selected; without one the text stays empty.
    const plat::LRESULT selected = comboWindow->SendMessage(plat::CB_GETCURSEL, 0, 0);
    // The text comes from choices and not from the window, so the index is checked against that
    // vector before it is used.
    if (selected >= 0 && static_cast<std::size_t>(selected) < choices.size())
        notification.text = choices[static_cast<std::size_t>(selected)];
}

// The base class gets selection as its index variable, while the caller's variable is text, which
// LoadValue and StoreValue use instead. The last parameter is ignored.
RZControlComboEdit::RZControlComboEdit(const SString& caption, const SString& name,
                                       const std::vector<SString>& suggestions, SString& text,
                                       std::int32_t)
    : RZControlCombo(caption, name, suggestions, selection), text(text) {}

plat::DWORD RZControlComboEdit::GetWindowStyle() const {
    return AutoControlStyle | ChoiceDropDown;
}

void RZControlComboEdit::SetFocus() {
    if (!comboWindow)
        return;
    plat::SetFocus(comboWindow->m_hWnd);
    comboWindow->SendMessage(plat::EM_SETSEL, 0, -1);
}

// The text is put into the edit part as it is and need not be one of the suggestions.
void RZControlComboEdit::LoadValue() {
    if (comboWindow)
        comboWindow->SendMessage(plat::WM_SETTEXT, 0,
                                 reinterpret_cast<plat::LPARAM>(text.GetStr()));
}

void RZControlComboEdit::StoreValue() {
    // Takes whatever stands in the edit part, typed or picked, without comparing it with the
    // suggestions. Without a window the caller's text stays unchanged.
    if (comboWindow)
        text = SString(plat::GetWindowText(comboWindow->m_hWnd).c_str());
}
