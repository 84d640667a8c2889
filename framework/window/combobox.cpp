/*
 * Wraps a native combo box: ComboBox passes list operations straight to the platform object, which
 * holds the entries, their data pointers and the selection. RZComboBox answers the messages that
 * need the framework's state, namely colours and maximum size. Construction takes the identifier
 * from the parent first, then creates the native control, and the other operations need that
 * control to exist.
 */
#include "framework/window/combobox.h"

#include "framework/draw/texture.h"

namespace {

constexpr int KindList = 0x10000;
constexpr int DroppedWidth = 100;
constexpr int MaxHeight = 100;
constexpr unsigned long SelectionChanged = 1;

} // namespace

void RZComboBox::SetBackground(const Color& color) {
    background = Brush(color);
    customBackground = true;
    // Repainting makes the platform ask for the colours again, which is when the new brush is
    // picked up.
    plat::InvalidateRect(GetSafeHwnd(), nullptr, 1);
}

plat::BOOL RZComboBox::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM,
                                     plat::LRESULT* result) {
    const bool colourRequest = message == plat::WM_CTLCOLOREDIT ||
                               message == plat::WM_CTLCOLORLISTBOX ||
                               message == plat::WM_CTLCOLORSTATIC;
    // Until SetBackground has run, the request counts as unhandled and the standard colours stay.
    if (!colourRequest || !customBackground)
        return 0;
    const auto dc = reinterpret_cast<plat::HDC>(wParam);
    plat::SetBkColor(
        dc, static_cast<plat::COLORREF>(static_cast<unsigned long>(background.GetColor())));
    // Transparent mode lets the brush show behind the characters. The brush belongs to the
    // background member, so it stays valid after this call.
    plat::SetBkMode(dc, plat::TRANSPARENT);
    *result = reinterpret_cast<plat::LRESULT>(background.GetOrCreatePCBrush());
    return 1;
}

plat::BOOL RZComboBox::OnWndMsg(plat::UINT message, plat::WPARAM, plat::LPARAM lParam,
                                plat::LRESULT* result) {
    if (message != plat::WM_GETMINMAXINFO || lParam == 0)
        return 0;
    auto* info = reinterpret_cast<plat::MINMAXINFO*>(lParam);
    const Point screen = wrapper->OutputToScreenPixel(wrapper->GetPosPixel());
    info->ptMaxPosition = plat::POINT{screen.X(), screen.Y()};
    info->ptMaxSize = plat::POINT{wrapper->GetSizePixel().Width(), MaxHeight};
    *result = 0;
    return 1;
}

ComboBox::ComboBox(Window* parentWindow, int style) {
    // The identifier has to be known before creation, because the native control is created with
    // it.
    const int id = AttachToParent(parentWindow);
    InitComboBox(parentWindow, style, KindList, id);
}

void ComboBox::InitComboBox(Window* parentWindow, int style, int kind, int id) {
    CreateComboBox(parentWindow ? parentWindow->GetPCWnd() : nullptr, style, kind, id);
    FinishControlCreate();
}

void ComboBox::CreateComboBox(CWnd* parentWnd, int style, int kind, int id) {
    // The window class must be registered before a window of that class can be created.
    plat::RegisterComboBoxClass();
    unsigned long platformStyle = plat::WS_CHILD | plat::WS_VSCROLL | plat::WS_HSCROLL |
                                  plat::CBS_HASSTRINGS |
                                  (kind == KindList ? plat::CBS_DROPDOWNLIST : plat::CBS_DROPDOWN);
    TranslateControlStyles(platformStyle, style);
    platformCombo = new RZComboBox(this);
    CreateNativeControl(platformCombo, plat::WC_COMBOBOX, platformStyle, 0,
                        plat::RECT{0, 0, 70, 20}, parentWnd, id);
    // This is a minimum for the opened list, so it can be wider than the control, which starts at
    // 70 pixels.
    platformCombo->SetDroppedWidth(DroppedWidth);
}

void ComboBox::AddString(const SString& text) {
    platformCombo->AddString(text.GetStr());
}

void ComboBox::InsertString(int index, const SString& text) {
    platformCombo->InsertString(index, text.GetStr());
}

void ComboBox::RemoveEntry(int index) {
    platformCombo->DeleteString(static_cast<plat::UINT>(index));
}

void ComboBox::Remove(const SString& text) {
    // The match is by beginning and ignores case, so the text "app" can remove an entry "Apple".
    const int index = FindString(text);
    if (index >= 0)
        RemoveEntry(index);
}

void ComboBox::Clear() {
    platformCombo->ResetContent();
}

int ComboBox::Count() const {
    return platformCombo->GetCount();
}

int ComboBox::GetCurSel() const {
    return platformCombo->GetCurSel();
}

void ComboBox::SetCurSel(int index) {
    platformCombo->SetCurSel(index);
}

void ComboBox::SelectString(const SString& text) {
    const int index = FindString(text);
    if (index >= 0)
        platformCombo->SetCurSel(index);
}

int ComboBox::FindString(const SString& text) const {
    // The search starts after index 0 and reaches entry 0 last: with "Apple" and "Apricot" in the
    // list, "ap" finds index 1.
    return platformCombo->FindString(0, text.GetStr());
}

bool ComboBox::Contains(const SString& text) const {
    return FindString(text) >= 0;
}

int ComboBox::FindStringExact(const SString& text) const {
    // Compares entry by entry, because the platform search used by FindString also accepts longer
    // entries that merely begin with the text.
    const int count = Count();
    for (int index = 0; index < count; ++index) {
        if (SString(platformCombo->GetLBText(index).c_str()) == text)
            return index;
    }
    return -1;
}

void ComboBox::SetDataPointer(int index, void* data) {
    platformCombo->SetItemData(index, reinterpret_cast<plat::LPARAM>(data));
}

void* ComboBox::GetDataPointer(int index) const {
    const plat::LPARAM data = platformCombo->GetItemData(index);
    // The platform reports failure as CB_ERR, which is -1; it is turned into null so that callers
    // do not take it for a pointer.
    return data == plat::CB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

void ComboBox::ShowDropDown(bool show) {
    platformCombo->ShowDropDown(show ? 1 : 0);
}

bool ComboBox::IsDroppedDown() const {
    return platformCombo->GetDroppedState() != 0;
}

void ComboBox::ChangeFont(const Font& newFont) {
    Control::ChangeFont(newFont);
    comboFont = newFont;
    // The handle comes from the held copy, not from the parameter, because the native control uses
    // the font without owning it.
    SendFontToControl(comboFont.GethFont());
}

void ComboBox::ChangeBackgroundTexture(const Texture& texture) {
    const plat::HDC own = plat::GetDC(GetHWND());
    Color color;
    {
        // The inner block ends the OutputDevice before its device context is released below.
        OutputDevice device(own);
        Texture copy(texture);
        color = copy.GetColor(&device).Lighten(14, 12, 12);
    }
    plat::ReleaseDC(GetHWND(), own);
    platformCombo->SetBackground(color);
}

bool ComboBox::ProcessCommandMsg(unsigned long command) {
    // The notification code is in the upper 16 bits: 0x00010065 holds code 1 and identifier 0x65.
    // The platform sends this code for the user's choices, not for SetCurSel.
    if (((command >> 16) & 0xFFFF) == SelectionChanged)
        selectHdl.Call(this);
    return false;
}

bool ComboBox::ProcessFocusMsg(unsigned message, unsigned wParam, long lParam) {
    // The base class still does its work, but its answer is dropped.
    Window::ProcessFocusMsg(message, wParam, lParam);
    return false;
}
