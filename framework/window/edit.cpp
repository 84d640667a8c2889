#include "framework/window/edit.h"

#include "framework/base/ustring.h"
#include "framework/draw/texture.h"

#include <string>

namespace {

constexpr int KindSingleLine = 4096;
constexpr int KindMultiLine = 8192;
constexpr int KindDigits = 2048;
constexpr unsigned long TextChanged = 0x300;
constexpr std::uint16_t KeyReturn = 0x500;
constexpr std::uint16_t KeyTab = 0x502;

// The platform style bits of the edit flags and kind.
unsigned long EditStyle(int flags, int kind) {
    unsigned long style = 0;
    if (flags & 0x0080)
        style |= plat::ES_READONLY;
    if (flags & 0x0400)
        style |= plat::ES_RIGHT;
    if (flags & 0x4000)
        style |= plat::ES_AUTOHSCROLL;
    if (flags & 0x2000)
        style |= plat::WS_VSCROLL | plat::ES_AUTOVSCROLL;
    if (kind == KindMultiLine)
        style |= plat::ES_MULTILINE | plat::ES_WANTRETURN;
    else if (kind == KindDigits)
        style |= plat::ES_NUMBER;
    return style;
}

} // namespace

void RZEdit::SetBackground(const Color& color) {
    background = Brush(color);
    customBackground = true;
    plat::InvalidateRect(GetSafeHwnd(), nullptr, 1);
}

plat::BOOL RZEdit::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM,
                                 plat::LRESULT* result) {
    if ((message != plat::WM_CTLCOLOREDIT && message != plat::WM_CTLCOLORSTATIC) ||
        !customBackground)
        return 0;
    plat::SetBkColor(
        reinterpret_cast<plat::HDC>(wParam),
        static_cast<plat::COLORREF>(static_cast<unsigned long>(background.GetColor())));
    *result = reinterpret_cast<plat::LRESULT>(background.GetOrCreatePCBrush());
    return 1;
}

Edit::Edit() = default;

Edit::Edit(Window* parentWindow, int style, int kind) {
    const int id = AttachToParent(parentWindow);
    InitEdit(parentWindow, style, kind, id);
}

void Edit::InitEdit(Window* parentWindow, int style, int kind, int id) {
    CreateEdit(parentWindow ? parentWindow->GetPCWnd() : nullptr, style, kind, id);
    FinishControlCreate();
}

void Edit::CreateEdit(CWnd* parentWnd, int style, int kind, int id) {
    plat::RegisterEditClass();
    unsigned long platformStyle = plat::WS_CHILD | plat::WS_VISIBLE | EditStyle(style, kind);
    TranslateControlStyles(platformStyle, style);
    platformEdit = new RZEdit;
    CreateNativeControl(platformEdit, plat::WC_EDIT, platformStyle, 0,
                        plat::RECT{20, 100, 200, 120}, parentWnd, id);
}

void Edit::SetText(const SString& text) {
    plat::SendMessage(GetHWND(), plat::WM_SETTEXT, 0,
                      reinterpret_cast<plat::LPARAM>(text.GetStr()));
}

SString Edit::GetText() {
    return SString(plat::GetWindowText(GetHWND()).c_str());
}

void Edit::ChangeMaxTextLen(unsigned length) {
    plat::SendMessage(GetHWND(), plat::EM_LIMITTEXT, length, 0);
}

void Edit::SetCaretToPos(int position) {
    if (platformEdit == nullptr)
        return;
    platformEdit->SetSel(position, position, 1);
    platformEdit->ScrollCaret();
}

void Edit::SetCueBanner(const SString& text) {
    const UString wide(text);
    plat::SendMessage(GetHWND(), plat::EM_SETCUEBANNER, 0,
                      reinterpret_cast<plat::LPARAM>(wide.GetStr()));
}

void Edit::ChangeFont(const Font& newFont) {
    Control::ChangeFont(newFont);
    editFont = newFont;
    SendFontToControl(editFont.GethFont());
}

void Edit::ChangeBackgroundTexture(const Texture& texture) {
    if (platformEdit == nullptr)
        return;
    platformEdit->SetBackground(TextBackgroundOf(texture));
}

bool Edit::ProcessCommandMsg(unsigned long command) {
    if (((command >> 16) & 0xFFFF) != TextChanged)
        return false;
    Modify();
    return true;
}

void Edit::Modify() {
    modifyHdl.Call(this);
}

SingleLineEdit::SingleLineEdit(Window* parentWindow, int style)
    : Edit(parentWindow, style, KindSingleLine) {}

bool SingleLineEdit::KeyInput(const KeyEvent& event) {
    const std::uint16_t key = event.GetKeyCode().GetCode();
    if (key == KeyReturn) {
        enterHdl.Call(this);
        return true;
    }
    if (key == KeyTab) {
        tabHdl.Call(this);
        return true;
    }
    return false;
}

MultiLineEdit::MultiLineEdit(Window* parentWindow, int style)
    : Edit(parentWindow, style, KindMultiLine) {}

bool MultiLineEdit::KeyInput(const KeyEvent&) {
    return false;
}

void MultiLineEdit::SetTabStops(int distance) {
    if (platformEdit != nullptr)
        platformEdit->SetTabStops(1, &distance);
}
