#include "framework/window/richedit.h"

#include "framework/draw/texture.h"
#include "platform/controls/popupmenu.h"

namespace {

constexpr int KindMultiLine = 8192;
constexpr int KindDigits = 2048;
constexpr unsigned long TextChanged = 0x300;

// The platform style bits of the rich edit's flags and kind (the scroll flag is not read).
unsigned long RichEditStyle(int flags, int kind) {
    unsigned long style = 0;
    if (flags & 0x0080)
        style |= plat::ES_READONLY;
    if (flags & 0x0400)
        style |= plat::ES_RIGHT;
    if (flags & 0x4000)
        style |= plat::ES_AUTOHSCROLL;
    if (kind == KindMultiLine)
        style |= plat::ES_MULTILINE | plat::ES_WANTRETURN;
    else if (kind == KindDigits)
        style |= plat::ES_NUMBER;
    return style;
}

plat::COLORREF Word(const Color& color) {
    return static_cast<plat::COLORREF>(static_cast<unsigned long>(color));
}

} // namespace

void RZRichEdit::SetBackground(const Color& color) {
    background = Brush(color);
    customBackground = true;
    SetBackgroundColor(0, Word(color));
}

plat::BOOL RZRichEdit::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM,
                                     plat::LRESULT* result) {
    if ((message != plat::WM_CTLCOLOREDIT && message != plat::WM_CTLCOLORSTATIC) ||
        !customBackground)
        return 0;
    plat::SetBkColor(reinterpret_cast<plat::HDC>(wParam), Word(background.GetColor()));
    *result = reinterpret_cast<plat::LRESULT>(background.GetOrCreatePCBrush());
    return 1;
}

plat::BOOL RZRichEdit::OnWndMsg(plat::UINT message, plat::WPARAM, plat::LPARAM,
                                plat::LRESULT* result) {
    switch (message) {
    case plat::WM_RBUTTONDOWN:
        ShowContextMenu();
        break;
    case CommandPaste:
        Paste();
        break;
    case CommandCopy:
        Copy();
        break;
    case CommandCut:
        Cut();
        break;
    default:
        return 0;
    }
    *result = 0;
    return 1;
}

void RZRichEdit::ShowContextMenu() {
    try {
        plat::POINT cursor;
        plat::GetCursorPos(&cursor);
        const plat::HMENU menu = plat::CreatePopupMenu();
        const plat::UINT flags = plat::MF_BYPOSITION | plat::MF_STRING;
        if (CanPaste(0))
            plat::InsertMenu(menu, 0, flags, CommandPaste, "Paste");
        if (!GetSelText().empty()) {
            plat::InsertMenu(menu, 0, flags, CommandCopy, "Copy");
            plat::InsertMenu(menu, 0, flags, CommandCut, "Cut");
        }
        const int chosen = plat::TrackPopupMenu(menu, plat::TPM_RIGHTBUTTON | plat::TPM_RETURNCMD,
                                                cursor.x, cursor.y, 0, GetSafeHwnd(), nullptr);
        plat::DestroyMenu(menu);
        if (chosen != 0)
            plat::PostMessage(GetSafeHwnd(), static_cast<plat::UINT>(chosen), 0, 0);
    } catch (...) {
        // The menu is a convenience: a failure leaves the control as it was.
    }
}

RichEdit::RichEdit() = default;

RichEdit::RichEdit(Window* parentWindow, int style, int kind) {
    const int id = AttachToParent(parentWindow);
    InitRichEdit(parentWindow, style, kind, id);
}

void RichEdit::InitRichEdit(Window* parentWindow, int style, int kind, int id) {
    CreateRichEdit(parentWindow ? parentWindow->GetPCWnd() : nullptr, style, kind, id);
    FinishControlCreate();
}

void RichEdit::CreateRichEdit(CWnd* parentWnd, int style, int kind, int id) {
    plat::RegisterRichEditClass();
    unsigned long platformStyle = plat::WS_CHILD | plat::WS_VISIBLE | RichEditStyle(style, kind);
    TranslateControlStyles(platformStyle, style);
    platformRichEdit = new RZRichEdit;
    CreateNativeControl(platformRichEdit, plat::RICHEDIT_CLASS, platformStyle, 0,
                        plat::RECT{20, 100, 200, 120}, parentWnd, id);
}

void RichEdit::SetText(const SString& text) {
    plat::SendMessage(GetHWND(), plat::WM_SETTEXT, 0,
                      reinterpret_cast<plat::LPARAM>(text.GetStr()));
}

SString RichEdit::GetText() {
    return SString(plat::GetWindowText(GetHWND()).c_str());
}

void RichEdit::SetReadOnly() {
    plat::SendMessage(GetHWND(), plat::EM_SETREADONLY, 1, 0);
}

void RichEdit::SetOptions(unsigned short operation, unsigned long options) {
    plat::SendMessage(GetHWND(), plat::EM_SETOPTIONS, operation,
                      static_cast<plat::LPARAM>(options));
}

long RichEdit::StreamIn(int format, plat::EDITSTREAM& stream) {
    return static_cast<long>(plat::SendMessage(GetHWND(), plat::EM_STREAMIN,
                                               static_cast<plat::WPARAM>(format),
                                               reinterpret_cast<plat::LPARAM>(&stream)));
}

void RichEdit::Copy() {
    plat::SendMessage(GetHWND(), plat::WM_COPY, 0, 0);
}

void RichEdit::Paste() {
    plat::SendMessage(GetHWND(), plat::WM_PASTE, 0, 0);
}

void RichEdit::Cut() {
    plat::SendMessage(GetHWND(), plat::WM_CUT, 0, 0);
}

void RichEdit::ScrollToBottom() {
    const plat::LRESULT lines = plat::SendMessage(GetHWND(), plat::EM_GETLINECOUNT, 0, 0);
    plat::SendMessage(GetHWND(), plat::EM_LINESCROLL, 0, lines);
}

void RichEdit::ChangeMaxTextLen(unsigned) {}

void RichEdit::ChangeFont(const Font& newFont) {
    Control::ChangeFont(newFont);
    richEditFont = newFont;
    SendFontToControl(richEditFont.GethFont());
}

void RichEdit::ChangeBackgroundTexture(const Texture& texture) {
    if (platformRichEdit == nullptr)
        return;
    platformRichEdit->SetBackground(TextBackgroundOf(texture));
}

bool RichEdit::ProcessCommandMsg(unsigned long command) {
    if (((command >> 16) & 0xFFFF) != TextChanged)
        return false;
    Modify();
    return true;
}

void RichEdit::Modify() {
    modifyHdl.Call(this);
}
