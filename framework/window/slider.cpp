/*
 * Turns mouse input on a native track bar into slider positions and passes them to a framework
 * link. RZSliderCtrl receives the messages in OnWndMsg, works out a position from the channel and
 * thumb rectangles, sets it, and tells the owning Slider directly and the parent window by posted
 * messages. The dragging flag, set on press and cleared on release, decides in SetThumb whether a
 * position is reported as a step or as the end of the track. Slider creates the track bar in its
 * constructor and forwards range, position and tick calls to it.
 */
#include "framework/window/slider.h"

#include "framework/draw/gradient.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/pen.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// RawPos and DrawThumb read the direction back from TBS_VERT in the window style, so that bit must
// be present in VerticalStyle and absent here.
constexpr unsigned long HorizontalStyle = 0x50000001;
constexpr unsigned long VerticalStyle = 0x5000000B;
constexpr plat::LRESULT NotifyItemDraw = 0x20;
constexpr plat::LRESULT SkipDefault = 0x04;
constexpr plat::DWORD ItemPrePaint = 0x10001;

// The notification block shared by all sliders.
plat::NMHDR g_notification;

// Packs red into the lowest byte, green into the next and blue above it: Rgb(60, 90, 60) gives
// 0x3C5A3C. A component above 255 would spill into its neighbour.
Color Rgb(unsigned red, unsigned green, unsigned blue) {
    return Color(static_cast<unsigned long>(red | green << 8 | blue << 16));
}

plat::CPoint PointOf(plat::LPARAM value) {
    plat::CPoint point;
    point.x = plat::PointParamX(value);
    point.y = plat::PointParamY(value);
    return point;
}

} // namespace

// ---- RZSliderCtrl ----

void RZSliderCtrl::OnPositionChanged(int position) {
    if (slider != nullptr)
        slider->OnPositionChanged(position);
}

// The thumb's centre can travel only the channel length less one thumb length, so that distance is
// scaled to the range. With a channel from 10 to 110, a thumb 10 wide and a range of 0 to 100, x =
// 60 gives pixel 45 of 90, hence 50.0. Points beyond the travel give values outside the range.
double RZSliderCtrl::RawPos(const plat::CPoint& point) {
    const int minimum = GetRangeMin();
    const int maximum = GetRangeMax();
    plat::RECT channel;
    plat::RECT thumb;
    GetChannelRect(&channel);
    GetThumbRect(&thumb);
    const bool vertical = (plat::GetWindowStyle(m_hWnd) & plat::TBS_VERT) != 0;
    int length = 0;
    int pixel = 0;
    if (vertical) {
        const int thumbHeight = thumb.bottom - thumb.top;
        // The native track bar reports the channel of a vertical slider as if it lay horizontally,
        // so left and right hold its extent along the y axis. The thumb rectangle is not turned
        // this way, hence its top and bottom.
        length = channel.right - channel.left - thumbHeight;
        pixel = point.y - thumbHeight / 2 - channel.left;
    } else {
        const int thumbWidth = thumb.right - thumb.left;
        length = channel.right - channel.left - thumbWidth;
        pixel = point.x - thumbWidth / 2 - channel.left;
    }
    // A channel no longer than the thumb leaves zero or less; the minimum of one pixel prevents a
    // division by zero or a reversed direction.
    length = std::max(length, 1);
    // The cast must come before the division: in integers, 45 / 90 would already be 0.
    return static_cast<double>(pixel) / length * (maximum - minimum) + minimum;
}

int RZSliderCtrl::CalcPos(const plat::CPoint& point) {
    // The fraction is dropped: in a range of 0 to 100, 49.9 becomes 49, and 100 needs the pointer
    // at or past the end of the travel.
    const int position = static_cast<int>(std::trunc(RawPos(point)));
    return std::max(std::min(position, GetRangeMax()), GetRangeMin());
}

// During a drag an unchanged position returns early, so moves within one step report nothing. With
// dragging cleared, as on release, the position is set and OnEndTrack runs even if nothing
// changed.
bool RZSliderCtrl::SetThumb(const plat::CPoint& point) {
    const int position = CalcPos(point);
    const int native = GetPos();
    if (position == native && dragging)
        return false;
    SetPos(position);
    if (dragging)
        OnPositionChanged(position);
    else if (slider != nullptr)
        slider->OnEndTrack(position);
    return position != native;
}

// The code goes into the low word and the position into the high word, which holds only its low 16
// bits. The position is read here, so the thumb must be moved before the call.
void RZSliderCtrl::PostMessageToParent(int code) {
    const plat::HWND parent = plat::GetParent(m_hWnd);
    const auto word = static_cast<plat::WPARAM>(code & 0xFFFF) |
                      (static_cast<plat::WPARAM>(GetPos() & 0xFFFF) << 16);
    plat::PostMessage(parent, plat::WM_HSCROLL, word, reinterpret_cast<plat::LPARAM>(m_hWnd));
}

// PostMessage returns before the parent handles the message, so the block must outlive this call;
// a local variable would be gone by then.
void RZSliderCtrl::PostNotificationToParent(int code) {
    g_notification.hwndFrom = m_hWnd;
    g_notification.idFrom = static_cast<plat::UINT_PTR>(GetDlgCtrlID());
    g_notification.code = static_cast<plat::UINT>(code);
    plat::PostMessage(plat::GetParent(m_hWnd), plat::WM_NOTIFY, g_notification.idFrom,
                      reinterpret_cast<plat::LPARAM>(&g_notification));
}

void RZSliderCtrl::DrawChannel(plat::NMCUSTOMDRAW& draw) {
    OutputDevice device(draw.hdc);
    device.ChangeFillInBrush(Brush(Rgb(60, 90, 60)));
    plat::RECT r = draw.rc;
    // A channel taller than it is wide gets one more pixel on its left side. The change is made to
    // a copy, not to the notification's rectangle.
    if (r.bottom - r.top > r.right - r.left)
        r.left -= 1;
    device.DrawRect(CRectangle(r.left, r.top, r.right, r.bottom));
}

void RZSliderCtrl::DrawThumb(plat::NMCUSTOMDRAW& draw) {
    OutputDevice device(draw.hdc);
    const CRectangle r(draw.rc.left, draw.rc.top, draw.rc.right - 1, draw.rc.bottom - 1);
    device.DrawRect(r);
    CenterPointGradient gradient(ColorPair(Rgb(200, 200, 200), Rgb(120, 120, 120)),
                                 Rgb(240, 240, 240));
    gradient.SetCenterPercent(35, 35);
    gradient.SetPen(Pen(Color(ColorBlack), 1, 0));
    gradient.FillRect(&device, r);
    device.ChangePen(Pen(Rgb(50, 50, 50), 1, 0));
    // The line on the thumb runs across the direction of travel: horizontal on a vertical slider,
    // vertical on a horizontal one.
    const bool vertical = (plat::GetWindowStyle(m_hWnd) & plat::TBS_VERT) != 0;
    if (vertical) {
        const double middle = (r.Top() + r.Bottom()) / 2;
        device.DrawLineHQ(FPoint{double(r.Right() - 2), middle},
                          FPoint{double(r.Left() + 2), middle}, 100, 2);
    } else {
        const double middle = (r.Left() + r.Right()) / 2;
        device.DrawLineHQ(FPoint{middle, double(r.Bottom() - 3)},
                          FPoint{middle, double(r.Top() + 3)}, 100, 2);
    }
}

long RZSliderCtrl::OnNotifyPos() {
    return 0;
}

void RZSliderCtrl::DrawTicks() {}

// The answer starts as given, so returning 0 for a listed item still counts and asks for native
// drawing. Other items and stages clear it, and OnWndMsg then reports the message as not handled.
plat::LRESULT RZSliderCtrl::OnCustomDraw(plat::NMCUSTOMDRAW& draw, bool* answered) {
    *answered = true;
    // The native control sends the item notifications handled below only when the first stage asks
    // for them with this value.
    if (draw.dwDrawStage == plat::CDDS_PREPAINT)
        return NotifyItemDraw;
    if (draw.dwDrawStage == ItemPrePaint) {
        switch (draw.dwItemSpec) {
        case plat::TBCD_TICS:
            // With custom drawing on, the native ticks are suppressed and nothing replaces them.
            return customDraw ? SkipDefault : 0;
        case plat::TBCD_THUMB:
            if (!customDraw)
                return 0;
            DrawThumb(draw);
            return SkipDefault;
        case plat::TBCD_CHANNEL:
            if (!customDraw)
                return 0;
            DrawChannel(draw);
            return SkipDefault;
        default:
            break;
        }
    }
    *answered = false;
    return 0;
}

// Sets dragging before SetThumb, which would otherwise report the press as the end of a track. The
// capture keeps mouse messages coming while the pointer is outside the track bar.
void RZSliderCtrl::OnLButtonDown(plat::LPARAM point) {
    dragging = true;
    moved = false;
    plat::SetCapture(m_hWnd);
    plat::SetFocus(m_hWnd);
    if (slider != nullptr)
        slider->OnLButtonDown();
    if (SetThumb(PointOf(point))) {
        moved = true;
        PostMessageToParent(plat::TB_THUMBTRACK);
    }
}

void RZSliderCtrl::OnMouseMove(plat::LPARAM point) {
    if (SetThumb(PointOf(point))) {
        moved = true;
        PostMessageToParent(plat::TB_THUMBTRACK);
    }
}

// Clears dragging before SetThumb, so the final position goes to OnEndTrack rather than
// OnPositionChanged. The closing TB_THUMBPOSITION is posted only if the position changed at some
// time since the press.
void RZSliderCtrl::OnLButtonUp(plat::LPARAM point) {
    if (slider != nullptr)
        slider->OnLButtonUp();
    dragging = false;
    plat::ReleaseCapture();
    if (SetThumb(PointOf(point))) {
        PostMessageToParent(plat::TB_THUMBTRACK);
        moved = true;
    }
    if (moved) {
        PostMessageToParent(plat::TB_THUMBPOSITION);
        moved = false;
    }
}

void RZSliderCtrl::EraseBackground(plat::HDC dc) {
    OutputDevice device(dc);
    plat::RECT client;
    plat::GetClientRect(m_hWnd, &client);
    plat::POINT origin{0, 0};
    plat::ClientToScreen(m_hWnd, &origin);
    device.Erase(background, CRectangle(0, 0, client.right - 1, client.bottom - 1), origin.x,
                 origin.y);
}

plat::BOOL RZSliderCtrl::OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                  plat::LRESULT* result) {
    switch (message) {
    case plat::WM_LBUTTONDOWN:
        OnLButtonDown(lParam);
        *result = 0;
        return 1;
    case plat::WM_MOUSEMOVE:
        if (!dragging)
            return 0;
        OnMouseMove(lParam);
        *result = 0;
        return 1;
    case plat::WM_LBUTTONUP:
        if (dragging)
            OnLButtonUp(lParam);
        else
            *result = DefWindowProc(message, wParam, lParam);
        // Posted after either branch, so it follows the scroll messages that OnLButtonUp has
        // posted.
        PostNotificationToParent(plat::TB_THUMBPOSITION);
        return 1;
    case plat::WM_ERASEBKGND:
        if (!customDraw)
            return 0;
        EraseBackground(reinterpret_cast<plat::HDC>(wParam));
        *result = 1;
        return 1;
    case plat::OCM_NOTIFY: {
        auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
        // The code is checked before the cast below, because only a custom-draw notification
        // carries the further fields of NMCUSTOMDRAW.
        if (header == nullptr || header->hwndFrom != m_hWnd || header->code != plat::NM_CUSTOMDRAW)
            return 0;
        bool answered = false;
        *result = OnCustomDraw(*reinterpret_cast<plat::NMCUSTOMDRAW*>(lParam), &answered);
        return answered ? 1 : 0;
    }
    default:
        return 0;
    }
}

// ---- Slider ----

// The track bar keeps both choices: the direction in its style, custom drawing in its flag.
Slider::Slider(Window* parentWindow, bool vertical, bool customDraw) {
    const int id = AttachToParent(parentWindow);
    plat::RegisterTrackBarClass();
    sliderCtrl = new RZSliderCtrl(this);
    CreateNativeControl(sliderCtrl, plat::TRACKBAR_CLASS,
                        vertical ? VerticalStyle : HorizontalStyle, 0, plat::RECT{0, 0, 80, 10},
                        parentWindow ? parentWindow->GetPCWnd() : nullptr, id);
    FinishControlCreate();
    // Until this call the flag is off, so custom-draw requests that arrive during creation get
    // native drawing.
    sliderCtrl->EnableCustomDraw(customDraw);
}

unsigned Slider::GetPos() const {
    return static_cast<unsigned>(sliderCtrl->GetPos());
}

unsigned Slider::GetRangeMin() const {
    return static_cast<unsigned>(sliderCtrl->GetRangeMin());
}

unsigned Slider::GetRangeMax() const {
    return static_cast<unsigned>(sliderCtrl->GetRangeMax());
}

void Slider::SetRange(unsigned min, unsigned max, bool redraw) {
    if (sliderCtrl == nullptr || sliderCtrl->GetSafeHwnd() == nullptr)
        return;
    sliderCtrl->SetRange(static_cast<int>(min), static_cast<int>(max), redraw);
}

void Slider::FeedBack(unsigned position) {
    sliderCtrl->SetPos(static_cast<int>(position));
    Update();
}

// The number itself travels in the pointer argument, so the receiver converts it back and must not
// dereference it.
void Slider::OnPositionChanged(int position) {
    positionHdl.Call(reinterpret_cast<void*>(static_cast<std::intptr_t>(position)));
}

void Slider::OnEndTrack(int) {}

void Slider::OnLButtonUp() {}

void Slider::OnLButtonDown() {}

void Slider::SetTickFreq(int frequency) {
    sliderCtrl->SetTicFreq(frequency);
}

void Slider::GetThumbRect(plat::RECT* rect) {
    sliderCtrl->GetThumbRect(rect);
}

bool Slider::ReflectNotification(unsigned, long parameter) {
    const auto* block = reinterpret_cast<const plat::NMHDR*>(parameter);
    if (block == nullptr || static_cast<int>(block->idFrom) != sliderCtrl->GetDlgCtrlID())
        return false;
    // The code is unsigned, so common-control codes such as NM_CUSTOMDRAW, defined as negative
    // numbers, become very large and match neither branch.
    if (block->code <= 7) {
        int position = sliderCtrl->GetPos();
        positionHdl.Call(&position);
    } else if (block->code == 8) {
        OnEndTrack(sliderCtrl->GetPos());
    }
    return false;
}

void Slider::Resize() {}

void Slider::CalcGeometry() {}

// The track bar needs its own texture because EraseBackground paints with that one, and only while
// custom drawing is on.
void Slider::ChangeBackgroundTexture(const Texture& texture) {
    OutputDevice::ChangeBackgroundTexture(texture);
    sliderCtrl->ChangeBackgroundTexture(texture);
}

void Slider::OnSetFocus() {
    if (parentGrabsFocus)
        ParentGrabFocus();
}

bool Slider::KeyInput(const KeyEvent&) {
    positionHdl.Call(reinterpret_cast<void*>(static_cast<std::intptr_t>(sliderCtrl->GetPos())));
    return false;
}

bool Slider::OwnPaintingAllowed() const {
    return false;
}
