#include "framework/window/scrollbar.h"

#include "framework/draw/outputdevice.h"
#include "framework/draw/texture.h"
#include "framework/window/messagerouter.h"
#include "platform/controls/controlwnd.h"

namespace {

// The control identifier of every scroll bar.
constexpr int ScrollBarId = 1676;
// Platform styles of the framework style bits.
constexpr unsigned long ThinBorder = 0x00800000;
constexpr unsigned long VerticalLeftAligned = 0x3;
constexpr unsigned long TopAligned = 0x2;

bool DispatchScroll(ScrollBar* bar, unsigned message, unsigned wParam, long lParam) {
    return bar->ProcessScroll(message, wParam, lParam);
}

} // namespace

// ---- RZScrollBar ----

void RZScrollBar::ChangeBackgroundTexture(const Texture& texture) {
    const plat::HDC dc = plat::GetDC(m_hWnd);
    {
        OutputDevice device(dc);
        Texture copy(texture);
        background = Brush(copy.GetColor(&device));
    }
    plat::ReleaseDC(m_hWnd, dc);
    customBackground = true;
}

plat::BOOL RZScrollBar::OnWndMsg(plat::UINT message, plat::WPARAM, plat::LPARAM,
                                 plat::LRESULT* result) {
    if (message != plat::OCM_CTLCOLORSCROLLBAR || !customBackground)
        return 0;
    *result = reinterpret_cast<plat::LRESULT>(background.GetOrCreatePCBrush());
    return 1;
}

// ---- ScrollBar ----

ScrollBar::ScrollBar(Window* parentWindow, int style) {
    parent = parentWindow;
    InitWindowBeforeCreate();
    unsigned long platformStyle = plat::WS_CHILD | plat::WS_VISIBLE;
    if (style & 0x1)
        platformStyle |= ThinBorder;
    if (style & 0x2000)
        platformStyle |= VerticalLeftAligned;
    if (style & 0x1000)
        platformStyle |= TopAligned;
    plat::RegisterScrollBarClass();
    scrollBar = new RZScrollBar;
    ownsCWnd = true;
    cWnd = scrollBar;
    const plat::HWND parentHandle = parentWindow ? parentWindow->GetHWND() : nullptr;
    if (parentHandle == nullptr)
        platformStyle &= ~static_cast<unsigned long>(plat::WS_CHILD);
    scrollBar->CreateEx(0, plat::SCROLLBAR_CLASS, static_cast<plat::DWORD>(platformStyle),
                        plat::RECT{0, 0, 20, 100}, parentHandle, ScrollBarId);
    InitWindowAfterCreate();
    SetVisibleFlag(true);
    WinMsgRouter::SetScrollBarDispatch(&DispatchScroll);
    if (WinMsgRouter* router = GlGetPWinMsgRouter())
        router->InsertScrollBar(GetHWND(), this);
    rangeMin = 0;
    rangeMax = 500;
    scrollBar->SetScrollRange(0, 500, false);
    scrollBar->SetScrollPos(40, true);
}

ScrollBar::~ScrollBar() {
    if (WinMsgRouter* router = GlGetPWinMsgRouter())
        router->RemoveScrollBar(GetHWND());
}

void ScrollBar::ChangeRange(const Range& range) {
    if (range.Min() == rangeMin && range.Max() == rangeMax)
        return;
    rangeMin = range.Min();
    rangeMax = range.Max();
    scrollBar->SetScrollRange(rangeMin, rangeMax, false);
    lastPos = static_cast<short>(scrollBar->GetScrollPos());
}

void ScrollBar::ChangeThumbPos(short position) {
    if (scrollBar->GetScrollPos() != position)
        scrollBar->SetScrollPos(position, true);
    lastPos = position;
    trackingPos = position;
}

short ScrollBar::GetThumbPos() const {
    return tracking ? trackingPos : static_cast<short>(scrollBar->GetScrollPos());
}

void ScrollBar::Scroll() {
    scrollHdl.Call(this);
}

void ScrollBar::EndScroll() {
    endScrollHdl.Call(this);
}

void ScrollBar::ChangeBackgroundTexture(const Texture& texture) {
    scrollBar->ChangeBackgroundTexture(texture);
}

bool ScrollBar::ProcessCtlColorMsg(plat::HDC dc) {
    plat::SetBkColor(dc,
                     static_cast<plat::COLORREF>(static_cast<unsigned long>(Color(ColorDarkRed))));
    return true;
}

bool ScrollBar::OwnPaintingAllowed() const {
    return false;
}

short ScrollBar::LimitedDelta(short size, bool down) const {
    const short current = GetThumbPos();
    if (down)
        return static_cast<short>(current + size > rangeMax ? rangeMax - current : size);
    return static_cast<short>(current - size < rangeMin ? rangeMin - current : -size);
}

void ScrollBar::Step(ScrollType stepType, short stepDelta, short position) {
    type = stepType;
    delta = stepDelta;
    ChangeThumbPos(position);
    Scroll();
    type = ScrollNone;
    delta = 0;
}

bool ScrollBar::ProcessScroll(unsigned, unsigned wParam, long) {
    const unsigned code = wParam & 0xFFFF;
    const auto position = static_cast<short>((wParam >> 16) & 0xFFFF);
    const short current = GetThumbPos();
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const bool down = (code & 1) != 0;
        const short size = code < 2 ? lineSize : pageSize;
        const short stepDelta = LimitedDelta(size, down);
        const auto stepType = static_cast<ScrollType>(code + 1);
        Step(stepType, stepDelta, static_cast<short>(current + stepDelta));
        return true;
    }
    case 4: {
        const auto stepDelta = static_cast<short>(position - lastPos);
        lastPos = position;
        Step(ScrollDrag, stepDelta, position);
        return true;
    }
    case 5:
        type = ScrollDrag;
        delta = static_cast<short>(position - lastPos);
        lastPos = position;
        trackingPos = position;
        tracking = true;
        Scroll();
        type = ScrollNone;
        delta = 0;
        return true;
    case 8:
        EndScroll();
        tracking = false;
        delta = 0;
        trackingPos = 0;
        lastPos = GetThumbPos();
        return true;
    default:
        return false;
    }
}
