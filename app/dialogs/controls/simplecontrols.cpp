/*
 * Implements the plain controls of a generated page: labels, section headings, texts, edit fields,
 * check boxes, sliders and line lists. They share one life cycle: Create makes the child windows,
 * LoadValue copies the bound variable into them, StoreValue copies it back, and DestroyWindows
 * drops them. The variables are held by reference and have to outlive the control. Methods that
 * touch a window test it first, so a failed or destroyed window leaves the variable unchanged. The
 * pre-checked control is built from two others and passes these calls on to them.
 */
#include "app/dialogs/controls/simplecontrols.h"

#include "framework/draw/font.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/controls/trackbarcontrol.h"
#include "platform/window/gdi.h"

#include <algorithm>

namespace {

// Static styles of the section line, the slider's value caption and the text colours.
constexpr plat::DWORD SimpleEtchedLineStyle = 0x50000010;
constexpr plat::DWORD SimpleRightAlignedStyle = 0x10000002;
// The edit field's extra styles.
constexpr plat::DWORD SimplePasswordStyle = 0x20;
constexpr plat::DWORD SimpleUpperCaseStyle = 0x8;
constexpr plat::DWORD SimpleMultiLineStyles = 0x201044;
constexpr plat::DWORD SimpleClientEdge = 0x200;
// The check state a three-state box has when it is neither checked nor unchecked.
constexpr plat::LRESULT SimpleIndeterminate = 2;

plat::RECT SimpleRect(int left, int top, int right, int bottom) {
    return plat::RECT{left, top, right, bottom};
}

// The window only borrows the font handle, so the Font has to live as long as the window uses it.
// The final 1 asks for an immediate redraw.
void SimpleGiveFont(const AutoControlWindow& window, Font* font) {
    if (window && font)
        window->SendMessage(plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(font->GethFont()), 1);
}

} // namespace

// --- label and section ---

RZControlLabel::RZControlLabel(const SString& caption, const SString& name)
    : RZAutoDialogControl(caption, name) {}

void RZControlLabel::Create(plat::HWND parent, const Point& position, const Size& size) {
    textWindow = MakeAutoControlWindow(plat::WC_STATIC, caption, plat::WS_CHILD | plat::WS_VISIBLE,
                                       CellRect(position, size), parent, AllocateControlId());
}

void RZControlLabel::DestroyWindows() {
    textWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

RZControlSection::RZControlSection(const SString& caption, const SString& name)
    : RZAutoDialogControl(caption, name) {
    heightLines = 2.0;
}

void RZControlSection::Create(plat::HWND parent, const Point& position, const Size& size) {
    const int x = position.X();
    const int y = position.Y();
    // At a height of 40 the heading fills 20 to 40 and the line lies at 37 to 39, inside the
    // heading's lower edge. With an odd height the heading ends one pixel above the cell's bottom.
    const int half = size.Height() / 2;
    headingWindow = MakeAutoControlWindow(
        plat::WC_STATIC, caption, plat::WS_CHILD | plat::WS_VISIBLE,
        SimpleRect(x, y + half, x + size.Width(), y + 2 * half), parent, AllocateControlId());
    lineWindow = MakeAutoControlWindow(
        plat::WC_STATIC, SString(), SimpleEtchedLineStyle,
        SimpleRect(x, y + size.Height() - 3, x + size.Width(), y + size.Height() - 1), parent,
        AllocateControlId());
}

void RZControlSection::DestroyWindows() {
    headingWindow.reset();
    lineWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

// --- text ---

RZControlText::RZControlText(const SString& caption, const SString& name, SString& text)
    : RZAutoDialogControl(caption, name), text(text) {
    heightLines = 1.2;
}

void RZControlText::Create(plat::HWND parent, const Point& position, const Size& size) {
    // A labelPercent of -1 means the default split of 40 to 60; 30 would give 30 to 70. An empty
    // caption overrides both and gives the text the whole cell.
    int labelPart = labelPercent == -1 ? 40 : labelPercent;
    int textPart = labelPercent == -1 ? 60 : 100 - labelPercent;
    if (caption.Len() == 0) {
        labelPart = 0;
        textPart = 100;
    } else {
        CreateLabel(parent, LabelRect(position, size, labelPart));
    }
    // The identifier is kept because OnCtlColor uses it to recognise this window.
    textId = AllocateControlId();
    textWindow = MakeAutoControlWindow(
        plat::WC_STATIC, text,
        static_cast<plat::DWORD>(textStyle) | plat::WS_CHILD | plat::WS_VISIBLE,
        ValueRect(position, size, labelPart, textPart), parent, textId);
    // Applies a font that was set before the window existed; SetFont handles the case where the
    // window is already there.
    SimpleGiveFont(textWindow, font);
}

void RZControlText::DestroyWindows() {
    textWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlText::LoadValue() {
    if (textWindow)
        plat::SetWindowText(textWindow->m_hWnd, text.GetStr());
}

// A null font only clears the stored pointer. The window keeps the font it has, and the text
// colour stays as it was.
void RZControlText::SetFont(Font* newFont) {
    if (newFont) {
        SetTextColor(newFont->GetColor());
        SimpleGiveFont(textWindow, newFont);
    }
    font = newFont;
}

// The test on the identifier limits the colour to the text window; the caption's label and other
// controls' windows keep theirs.
void RZControlText::OnCtlColor(plat::HBRUSH, plat::UINT, plat::HDC dc, plat::HWND window) {
    if (hasTextColor && window && plat::GetDlgCtrlID(window) == textId)
        plat::SetTextColor(dc, static_cast<plat::COLORREF>(static_cast<unsigned long>(textColor)));
}

// --- edit field ---

RZControlEdit::RZControlEdit(const SString& caption, const SString& name, SString& value,
                             std::int32_t maxLength, bool password, bool upperCase, bool readOnly)
    : RZAutoDialogControl(caption, name), value(value), maxLength(maxLength), password(password),
      upperCase(upperCase), readOnly(readOnly) {
    heightLines = 1.2;
}

void RZControlEdit::Create(plat::HWND parent, const Point& position, const Size& size) {
    // Without a label the field takes the whole cell; with one it is limited to the value part.
    plat::RECT rectangle = CellRect(position, size);
    if (showLabel) {
        CreateLabel(parent, LabelRect(position, size, labelPercent));
        rectangle = ValueRect(position, size, labelPercent, valuePercent);
    }
    rectangle.bottom += 1;
    plat::DWORD style = AutoControlStyle | plat::ES_AUTOHSCROLL;
    if (password)
        style |= SimplePasswordStyle;
    if (upperCase)
        style |= SimpleUpperCaseStyle;
    if (readOnly)
        style |= plat::ES_READONLY;
    // The multi-line style has to be given at creation, since an edit control does not take it
    // later. Word wrap needs ES_AUTOHSCROLL removed, because a multi-line field that scrolls
    // sideways does not wrap.
    if (multiLine) {
        style |= SimpleMultiLineStyles;
        if (wordWrap)
            style &= ~plat::ES_AUTOHSCROLL;
    }
    editWindow = MakeAutoControlWindow(plat::WC_EDIT, SString(), style, rectangle, parent,
                                       AddId(AllocateControlId()), SimpleClientEdge);
    if (!editWindow)
        return;
    SimpleGiveFont(editWindow, font);
    // A maxLength of 0 keeps the edit control's default limit. The limit applies to what the user
    // enters, not to text set by LoadValue, so a longer bound text is shown and stored in full.
    if (maxLength != 0)
        editWindow->SendMessage(plat::EM_LIMITTEXT, static_cast<plat::WPARAM>(maxLength), 0);
    if (multiLine) {
        // A single entry sets one distance for all tab stops, measured in dialog units, not
        // pixels. The local variable is enough, as SendMessage returns only after the control has
        // read it.
        int tabStop = 12;
        editWindow->SendMessage(plat::EM_SETTABSTOPS, 1, reinterpret_cast<plat::LPARAM>(&tabStop));
    }
}

void RZControlEdit::DestroyWindows() {
    editWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlEdit::SetFocus() {
    if (!editWindow)
        return;
    plat::SetFocus(editWindow->m_hWnd);
    // Selecting from 0 to -1 marks the whole text, so typing replaces it. The selection does not
    // scroll the field by itself, hence the second message.
    editWindow->SendMessage(plat::EM_SETSEL, 0, -1);
    editWindow->SendMessage(plat::EM_SCROLLCARET, 0, 0);
}

// Setting the text of a single-line field makes it send a change command to its parent, so loading
// can look like typing to the page.
void RZControlEdit::LoadValue() {
    if (editWindow)
        plat::SetWindowText(editWindow->m_hWnd, value.GetStr());
}

void RZControlEdit::StoreValue() {
    if (editWindow)
        value = SString(plat::GetWindowText(editWindow->m_hWnd).c_str());
}

// The text is what the field shows now; the bound value may still be older, as only StoreValue
// updates it. Without a window the notification's text is left as it came.
void RZControlEdit::FillNotification(DialogNotification& notification) {
    if (editWindow)
        notification.text = SString(plat::GetWindowText(editWindow->m_hWnd).c_str());
    notification.code = EditChangeCode;
    notification.value = EditChangeCode;
}

// --- check box ---

RZControlCheck::RZControlCheck(const SString& caption, const SString& name, bool& value)
    : RZAutoDialogControl(caption, name), value(value) {}

// Makes a check box without a name, as RZPreCheckedControl needs for its inner box.
RZControlCheck::RZControlCheck(const SString& caption, bool& value)
    : RZAutoDialogControl(caption, SString()), value(value) {}

void RZControlCheck::Create(plat::HWND parent, const Point& position, const Size& size) {
    // The box is clickable over its whole window, so its width is held to 70 percent of the cell
    // within 80 and 260. A cell of 201 gives 140, one of 100 gives 80 and one of 500 gives 260.
    const int width = std::max(80, std::min(260, static_cast<int>(0.7 * size.Width())));
    checkWindow = MakeAutoControlWindow(
        plat::WC_BUTTON, caption, AutoControlStyle | plat::BS_AUTOCHECKBOX,
        CellRect(position, Size(width, size.Height())), parent, AddId(AllocateControlId()));
}

void RZControlCheck::DestroyWindows() {
    checkWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlCheck::SetFocus() {
    if (checkWindow)
        plat::SetFocus(checkWindow->m_hWnd);
}

void RZControlCheck::LoadValue() {
    if (checkWindow)
        checkWindow->SendMessage(plat::BM_SETCHECK, value ? plat::BST_CHECKED : plat::BST_UNCHECKED,
                                 0);
}

void RZControlCheck::StoreValue() {
    if (!checkWindow)
        return;
    // An indeterminate box says neither yes nor no, so the variable keeps its value.
    const plat::LRESULT state = checkWindow->SendMessage(plat::BM_GETCHECK, 0, 0);
    if (state != SimpleIndeterminate)
        value = state == plat::BST_CHECKED;
}

// Reports the box as it stands on screen, before StoreValue has copied it. An unchecked,
// indeterminate or missing box gives 0.
void RZControlCheck::FillNotification(DialogNotification& notification) {
    notification.code = 0;
    notification.value =
        checkWindow && checkWindow->SendMessage(plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED ? 1
                                                                                              : 0;
}

// --- pre-checked control ---

RZPreCheckedControl::RZPreCheckedControl(const SString& caption, const SString& name,
                                         std::unique_ptr<RZAutoDialogControl> inner,
                                         std::uint8_t& value)
    : RZAutoDialogControl(caption, name), innerControl(std::move(inner)), value(value) {
    // The check box already shows the caption, so the inner control leaves its own label out. This
    // has to be set before its Create, which reads the flag.
    if (innerControl)
        innerControl->showLabel = false;
}

void RZPreCheckedControl::Create(plat::HWND parent, const Point& position, const Size& size) {
    const Size half(size.Width() / 2, size.Height());
    // RZControlCheck binds to a bool while the variable here is a byte, so checkState stands
    // between them. The check control refers to that member and must not outlive this object.
    checkState = value != 0;
    checkControl = std::make_unique<RZControlCheck>(caption, checkState);
    checkControl->Create(parent, position, half);
    if (innerControl) {
        // Both parts get half the width, rounded down: a cell of 301 gives 150 each and leaves one
        // pixel at the right.
        innerControl->Create(parent, Point(position.X() + size.Width() / 2, position.Y()), half);
        // The inner control needs the page's window to post its own commands, as a path chooser
        // does in SetPath.
        innerControl->dialog = parent;
    }
}

void RZPreCheckedControl::DestroyWindows() {
    if (checkControl)
        checkControl->DestroyWindows();
    // The check control is made anew by each Create, so it is deleted here. The inner control was
    // handed over once and only loses its windows.
    checkControl.reset();
    if (innerControl)
        innerControl->DestroyWindows();
    RZAutoDialogControl::DestroyWindows();
}

void RZPreCheckedControl::LoadValue() {
    // Has to be refreshed first, because the check control loads from checkState.
    checkState = value != 0;
    if (checkControl)
        checkControl->LoadValue();
    if (innerControl)
        innerControl->LoadValue();
}

void RZPreCheckedControl::StoreValue() {
    if (checkControl) {
        // The box writes checkState, which is then copied to the byte as 1 or 0; any other
        // non-zero value becomes 1. The inner value is stored whether or not the box is checked.
        checkControl->StoreValue();
        value = checkState ? 1 : 0;
    }
    if (innerControl)
        innerControl->StoreValue();
}

bool RZPreCheckedControl::IsCommandChange(std::int32_t code) const {
    return innerControl && innerControl->IsCommandChange(code);
}

void RZPreCheckedControl::FillNotification(DialogNotification& notification) {
    if (innerControl)
        innerControl->FillNotification(notification);
}

// Answers for the inner control only, as do the two methods above. The check box's state is picked
// up in StoreValue.
bool RZPreCheckedControl::OwnsId(std::int32_t id) const {
    return innerControl && innerControl->OwnsId(id);
}

// --- slider ---

RZControlSlider::RZControlSlider(const SString& caption, const SString& name,
                                 const SString& valueCaption, std::int32_t minimum,
                                 std::int32_t maximum, std::int32_t& value)
    : RZAutoDialogControl(caption, name), valueCaption(valueCaption), minimum(minimum),
      maximum(maximum), value(value) {
    heightLines = 2.2;
    spaceBelowFactor = 0.5;
}

void RZControlSlider::Create(plat::HWND parent, const Point& position, const Size& size) {
    const int x = position.X();
    const int y = position.Y();
    const int width = size.Width();
    // For a cell of 200 by 44, d is 17 and e is 10. The caption covers 10 to 90 and the value
    // caption 110 to 190 in the top 17 pixels, and the slider runs from 10 to 190 below them,
    // starting at 20. Cells narrower than 100 get a smaller edge: 6 for a width of 60.
    const int d = static_cast<int>(0.4 * size.Height());
    const int e = std::min(width / 10, 10);
    CreateLabel(parent, SimpleRect(x + e, y, x + width / 2 - e, y + d));
    valueCaptionWindow = MakeAutoControlWindow(
        plat::WC_STATIC, valueCaption, SimpleRightAlignedStyle | plat::WS_CHILD,
        SimpleRect(x + e + width / 2, y, x + 2 * (width / 2) - e, y + d), parent,
        AllocateControlId());
    sliderWindow =
        MakeAutoControlWindow(plat::TRACKBAR_CLASS, SString(), plat::WS_CHILD | plat::WS_VISIBLE,
                              SimpleRect(x + e, y + d + 3, x + width - e, y + size.Height()),
                              parent, AddId(AllocateControlId()));
    if (!sliderWindow)
        return;
    // The range goes in before the position, because a trackbar moves a position outside its range
    // to the nearest end. Only the second range message asks for a redraw.
    sliderWindow->SendMessage(plat::TBM_SETRANGEMIN, 0, minimum);
    sliderWindow->SendMessage(plat::TBM_SETRANGEMAX, 1, maximum);
    // The slider already shows the value after Create, without waiting for LoadValue.
    sliderWindow->SendMessage(plat::TBM_SETPOS, 1, value);
}

void RZControlSlider::DestroyWindows() {
    sliderWindow.reset();
    valueCaptionWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlSlider::SetFocus() {
    if (sliderWindow)
        plat::SetFocus(sliderWindow->m_hWnd);
}

void RZControlSlider::LoadValue() {
    if (sliderWindow)
        sliderWindow->SendMessage(plat::TBM_SETPOS, 1, value);
}

void RZControlSlider::StoreValue() {
    if (sliderWindow)
        value = static_cast<std::int32_t>(sliderWindow->SendMessage(plat::TBM_GETPOS, 0, 0));
}

// --- memo ---

RZControlMemo::RZControlMemo(const SString& caption, const SString& name,
                             const std::vector<SString>& lines, std::int32_t& value)
    : RZAutoDialogControl(caption, name), lines(lines), value(value) {
    // One line for each entry and one more, so three entries give 4.0.
    heightLines = static_cast<double>(lines.size()) + 1.0;
}

void RZControlMemo::Create(plat::HWND parent, const Point& position, const Size& size) {
    const int x = position.X();
    const int y = position.Y();
    CreateLabel(parent, SimpleRect(x, y, x + size.Width() / 2, y + size.Height()));
    // The list starts 20 pixels below the top of the cell, which leaves that strip for the caption
    // whatever the line height.
    listWindow = MakeAutoControlWindow(
        plat::WC_LISTBOX, SString(), AutoControlStyle | plat::WS_VSCROLL,
        SimpleRect(x, y + 20, x + size.Width(), y + size.Height()), parent, AllocateControlId());
    if (!listWindow)
        return;
    SimpleGiveFont(listWindow, font);
    // Entries are added in the order of lines, and the bound value is a row index, so a sorting
    // list style would break the match between the two.
    for (const SString& line : lines)
        listWindow->SendMessage(plat::LB_ADDSTRING, 0,
                                reinterpret_cast<plat::LPARAM>(line.GetStr()));
}

void RZControlMemo::DestroyWindows() {
    listWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

void RZControlMemo::SetFocus() {
    if (listWindow)
        plat::SetFocus(listWindow->m_hWnd);
}

// A value of -1 clears the selection, and StoreValue reads -1 back when no row is selected, so
// "none" survives both ways.
void RZControlMemo::LoadValue() {
    if (listWindow)
        listWindow->SendMessage(plat::LB_SETCURSEL, static_cast<plat::WPARAM>(value), 0);
}

void RZControlMemo::StoreValue() {
    if (listWindow)
        value = static_cast<std::int32_t>(listWindow->SendMessage(plat::LB_GETCURSEL, 0, 0));
}
