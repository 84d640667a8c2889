#include "framework/window/control.h"

#include "framework/draw/texture.h"
#include "framework/window/messagerouter.h"
#include "platform/window/window.h"

namespace {

// Platform style bits of the common framework flags.
constexpr unsigned long StyleThinBorder = 0x800000;
constexpr unsigned long StyleTabStop = 0x10000;
constexpr unsigned long StyleGroup = 0x20000;
constexpr unsigned long StyleClassBit = 0x4000;

} // namespace

Control::Control() : Window(static_cast<CFrameWnd*>(nullptr)) {}

Control::~Control() {
    if (WinMsgRouter* router = GlGetPWinMsgRouter()) {
        if (GetHWND() != nullptr)
            router->RemoveControl(GetHWND());
    }
}

void Control::TranslateControlStyles(unsigned long& style, int flags) {
    if (flags & 0x0001)
        style |= StyleThinBorder;
    if (flags & 0x0010)
        style |= StyleTabStop;
    if (flags & 0x0020)
        style |= StyleGroup;
    if (flags & 0x0100)
        style |= StyleClassBit;
}

bool Control::ProcessCommandMsg(unsigned long) {
    return false;
}

int Control::AttachToParent(Window* parentWindow) {
    const int id = parentWindow ? parentWindow->GetControlIdCnt() : 0;
    parent = parentWindow;
    InitWindowBeforeCreate();
    return id;
}

void Control::CreateNativeControl(CWnd* object, const char* className, unsigned long style,
                                  unsigned long exStyle, const plat::RECT& rect, CWnd* parentWnd,
                                  int id) {
    ownsCWnd = true;
    cWnd = object;
    const plat::HWND parentHandle = parentWnd ? parentWnd->m_hWnd : nullptr;
    // A child style without a parent would fail; such a control stands alone.
    const unsigned long platformStyle = parentHandle ? style : (style & ~plat::WS_CHILD);
    object->m_hWnd = plat::CreateWindowEx(static_cast<plat::DWORD>(exStyle), className, "",
                                          static_cast<plat::DWORD>(platformStyle), rect.left,
                                          rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                          parentHandle, static_cast<plat::UINT>(id));
}

void Control::FinishControlCreate() {
    // Controls made with WS_VISIBLE are shown from the start; the window knows it.
    const bool shown = (plat::GetWindowStyle(GetHWND()) & plat::WS_VISIBLE) != 0;
    InitWindowAfterCreate();
    SetVisibleFlag(shown);
    if (WinMsgRouter* router = GlGetPWinMsgRouter()) {
        if (GetHWND() != nullptr)
            router->InsertControl(GetHWND(), this);
    }
}

void Control::SendFontToControl(plat::HFONT font) {
    plat::SendMessage(GetHWND(), plat::WM_SETFONT, reinterpret_cast<plat::WPARAM>(font), 1);
}

Color Control::TextBackgroundOf(const Texture& texture) {
    const plat::HDC own = plat::GetDC(GetHWND());
    Color color;
    {
        OutputDevice device(own);
        Texture copy(texture);
        color = copy.GetColor(&device).Lighten(14, 12, 12);
    }
    plat::ReleaseDC(GetHWND(), own);
    return color;
}
