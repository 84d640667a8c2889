/*
 * Draws a titled frame and fits the controls that follow it in the page's sequence into it.
 * ArrangeGroup works in layout units before any window exists: it lets the children arrange
 * themselves, then changes their offset and size factors and this control's own heightLines.
 * Create later turns the finished cell into the frame window. GetSpan walks the same children
 * without changing them.
 */
#include "app/dialogs/controls/groupboxcontrol.h"

#include "platform/controls/buttoncontrol.h"

#include <algorithm>

namespace {

// Share of the unit left below a group box.
constexpr double GroupBoxSpaceBelow = 0.3;
// Where the children go inside the frame, in layout units.
constexpr double GroupBoxChildDown = 0.9;
constexpr double GroupBoxChildRight = 1.0;
constexpr double GroupBoxChildNarrower = 2.0;

} // namespace

RZControlGroupBox::RZControlGroupBox(const SString& caption, const SString& name,
                                     std::int32_t itemCount)
    : RZAutoDialogControl(caption, name), itemCount(itemCount) {}

void RZControlGroupBox::Create(plat::HWND parent, const Point& position, const Size& size) {
    frameWindow =
        MakeAutoControlWindow(plat::WC_BUTTON, caption, AutoControlStyle | plat::BS_GROUPBOX,
                              CellRect(position, size), parent, AllocateControlId());
}

void RZControlGroupBox::DestroyWindows() {
    frameWindow.reset();
    RZAutoDialogControl::DestroyWindows();
}

std::int32_t RZControlGroupBox::GetSpaceBelow(int unit) const {
    return static_cast<std::int32_t>(unit * GroupBoxSpaceBelow);
}

std::int32_t RZControlGroupBox::ArrangeGroup(std::size_t next, std::size_t end, double spacing,
                                             std::vector<RZAutoDialogControl*>& sequence) {
    // Both limits are clamped, so a count that runs past the sequence takes what is there. A
    // negative itemCount counts as 0; cast directly it would become a huge index.
    end = std::min(end, sequence.size());
    const std::size_t children =
        std::min(end, next + static_cast<std::size_t>(std::max(itemCount, 0)));
    std::int32_t consumed = 0;
    std::int32_t count = 0;
    for (std::size_t p = next; p < children; ++p) {
        consumed += sequence[p]->ArrangeGroup(p + 1, end, spacing, sequence);
        ++count;
    }
    // This adds to the present height, and the factors below are adjusted in place too, so a
    // second call would grow and shift everything again. Three children with spacing 0.5 add 1.0.
    heightLines += (count - 1) * spacing;
    // Summed only after the children arranged themselves, because a nested group has grown its own
    // heightLines by then.
    innerHeight = 0.0;
    for (std::size_t p = next; p < children; ++p)
        innerHeight += sequence[p]->spaceBelowFactor + sequence[p]->heightLines + spacing;
    const std::size_t moved = std::min(end, next + static_cast<std::size_t>(consumed));
    for (std::size_t p = next; p < moved; ++p) {
        sequence[p]->offsetXFactor += GroupBoxChildRight;
        sequence[p]->offsetYFactor -= innerHeight + GroupBoxChildDown;
        sequence[p]->sizeAdjustXFactor -= GroupBoxChildNarrower;
    }
    return consumed + 1;
}

std::int32_t RZControlGroupBox::GetSpan(std::size_t next, std::size_t end,
                                        const std::vector<RZAutoDialogControl*>& sequence) const {
    end = std::min(end, sequence.size());
    const std::size_t children =
        std::min(end, next + static_cast<std::size_t>(std::max(itemCount, 0)));
    std::int32_t span = 1;
    for (std::size_t p = next; p < children; ++p)
        span += sequence[p]->GetSpan(p + 1, end, sequence);
    return span;
}
