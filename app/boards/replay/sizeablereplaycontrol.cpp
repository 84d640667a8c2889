/*
 * Lays four push buttons side by side and passes the owner's links and texture on to them. The
 * constructor creates the buttons, so links can be set at once, while their places and font come
 * from Resize.
 */
#include "app/boards/replay/sizeablereplaycontrol.h"

#include "framework/draw/font.h"
#include "framework/draw/texture.h"
#include "framework/window/button.h"

#include <algorithm>

namespace {

constexpr const char* kButtonTexts[SizeableReplayControl::kButtonCount] = {"<<", "<", ">", ">>"};
// The font height follows the strip's height within these bounds.
constexpr int kSmallestFont = 6;
constexpr int kLargestFont = 12;
constexpr int kBold = 700;

} // namespace

SizeableReplayControl::SizeableReplayControl(Window* parent) : Window(parent, 0, WinKindChild) {
    for (int i = 0; i < kButtonCount; ++i) {
        buttons[std::size_t(i)] = std::make_unique<PushButton>(this, 0);
        buttons[std::size_t(i)]->SetText(SString(kButtonTexts[i]));
        buttons[std::size_t(i)]->Show();
    }
}

// Defined here because destroying the buttons needs the complete PushButton type, which the header
// only declares.
SizeableReplayControl::~SizeableReplayControl() = default;

void SizeableReplayControl::Resize() {
    const Size size = GetOutputSizePixel();
    const int width = size.Width() / kButtonCount;
    // The pixels left by the division go one each to the first buttons: 146 wide gives 37, 37, 36,
    // 36, so no gap remains at the right.
    const int wider = size.Width() % kButtonCount;
    // A strip 26 high gets the limit of 12, one 12 high gets 9.
    Font font(SString("Arial"), std::min(std::max(size.Height() - 3, kSmallestFont), kLargestFont));
    font.ChangeWeight(kBold);
    font.ChangeTransparent(true);
    int x = 0;
    for (int i = 0; i < kButtonCount; ++i) {
        const int w = width + (i < wider ? 1 : 0);
        buttons[std::size_t(i)]->SetPosSizePixel(Point(x, 0), Size(w, size.Height()));
        buttons[std::size_t(i)]->ChangeFont(font);
        x += w;
    }
}

void SizeableReplayControl::SetButtonLink(int index, const Link& link) {
    // The index is not checked, so it must be 0 to 3.
    PushButton& button = *buttons[std::size_t(index)];
    button.ChangeClickHdl(link);
    if (index == 1 || index == 2)
        button.ChangeHoldHdl(link);
}

void SizeableReplayControl::SetTexture(const Texture& texture) {
    for (const auto& button : buttons)
        button->ChangeBackgroundTexture(texture);
    ChangeBackgroundTexture(texture);
}
