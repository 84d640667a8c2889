/*
 * Wraps a progress bar control as a meter: Start sets the range and base, SetPosition moves the
 * bar relative to that base, and SetFull jumps to the total. The meter draws nothing itself; its
 * paint and resize are passed on to the bar.
 */
#include "app/toolkit/widgets/volumemeterwin.h"

#include "framework/draw/brush.h"
#include "platform/system/clock.h"

#include <algorithm>

namespace {

// The bar's control id inside the meter.
constexpr plat::UINT VolumeMeterBarId = 1;

} // namespace

VolumeMeterWin::VolumeMeterWin(Window* parent, bool showPercentage, bool vertical)
    : Window(parent, 0, WinKindChild), bar(showPercentage) {
    plat::DWORD style = plat::WS_CHILD | plat::WS_VISIBLE | plat::PBS_SMOOTH;
    if (vertical)
        style |= plat::PBS_VERTICAL;
    // The size is a placeholder until LayoutBar; the control must exist before Start sets its
    // range.
    bar.Create(style, plat::RECT{0, 0, 10, 10}, GetPCWnd(), VolumeMeterBarId);
    Start(100, 0);
    LayoutBar();
}

void VolumeMeterWin::Start(std::int64_t newTotal, std::int64_t startBase) {
    total = newTotal == 0 ? 1 : newTotal;
    base = startBase;
    position = 0;
    startSeconds = plat::GetTickCount() / 1000;
    // The range is the total as given: a run of 0 shows the empty range 0..0.
    bar.SetRange32(0, static_cast<int>(newTotal));
}

void VolumeMeterWin::SetPosition(std::int64_t value) {
    // With a base of 30, a value of 80 gives position 50.
    position = value - base;
    bar.SetPos(static_cast<int>(position));
    Update();
}

void VolumeMeterWin::SetFull() {
    bar.SetPos(static_cast<int>(total));
    position = total;
}

void VolumeMeterWin::ChangeBackgroundTexture(const Texture& texture) {
    // The texture is reduced to one colour, so meter and bar match.
    const Color color = texture.GetColor();
    ChangeBackgroundBrush(Brush(color));
    bar.ChangeBackgroundTexture(Texture(color));
}

void VolumeMeterWin::Paint(const CRectangle& /*area*/) {
    if (bar.GetSafeHwnd() != nullptr)
        plat::InvalidateRect(bar.GetSafeHwnd(), nullptr, 1);
}

void VolumeMeterWin::Resize() {
    LayoutBar();
    Invalidate();
}

void VolumeMeterWin::LayoutBar() {
    if (bar.GetSafeHwnd() == nullptr)
        return;
    const Size size = GetOutputSizePixel();
    // A 200 x 60 meter gets top 10 and a 195 x 40 bar.
    const int top = std::max(size.Height() / 6, 1);
    plat::MoveWindow(bar.GetSafeHwnd(), 5, top, std::max(size.Width() - 5, 10),
                     size.Height() - 2 * top, 1);
}
