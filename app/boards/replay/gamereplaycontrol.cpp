/*
 * Builds the strip of navigation buttons under a game in two forms, a centred row of buttons and a
 * row with a slider for the ply. The base class owns the buttons and connects them to the links
 * its owner supplies; the derived classes decide in Resize where each button stands and whether it
 * shows. Clicks leave through those links, while the slider also takes news back: GetUpdateLink
 * hands out the handler that receives a GameCursor. One flag, updating, is shared by both
 * directions and keeps a move of the slider from echoing.
 */
#include "app/boards/replay/gamereplaycontrol.h"

#include "app/chess/gamecursor.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "framework/draw/brush.h"
#include "framework/draw/color.h"
#include "framework/window/button.h"
#include "framework/window/slider.h"
#include "framework/window/windowframe.h"
#include "framework/window/zwdata.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <cstdint>

namespace {

// The tool tips: the texts of the navigation commands the buttons stand for.
constexpr std::int32_t kTipTakeBack = 1675;
constexpr std::int32_t kTipForward = 1681;
constexpr std::int32_t kTipBack = 1683;
constexpr std::int32_t kTipNextLine = 3054;
constexpr std::int32_t kTipPrevLine = 3056;

// A tip of 0 means no tool tip, as for the two extra buttons; the text is not looked up then.
std::unique_ptr<BitmapButton> MakeButton(Window* parent, unsigned bitmap, std::int32_t tip) {
    auto button = std::make_unique<BitmapButton>(parent, Bitmap(bitmap));
    if (tip != 0)
        button->SetToolTip(GetMessageText(tip));
    // Buttons start visible; owners may hide take-back and next-line, which the row then
    // leaves out.
    button->Show();
    return button;
}

// The bitmap a button shows, by the button.
unsigned BitmapOf(const GameReplayControl& strip, const BitmapButton* button) {
    // The button is recognised by its address, so it must be one of the strip's own; whatever
    // matches none of the first six is taken for the second extra button.
    if (button == strip.GetBackButton())
        return GameReplayControl::kBackBitmap;
    if (button == strip.GetForwardButton())
        return GameReplayControl::kForwardBitmap;
    if (button == strip.GetTakeBackButton())
        return GameReplayControl::kTakeBackBitmap;
    if (button == strip.GetPrevLineButton())
        return GameReplayControl::kPrevLineBitmap;
    if (button == strip.GetNextLineButton())
        return GameReplayControl::kNextLineBitmap;
    if (button == strip.GetExtraButton1())
        return GameReplayControl::kExtraBitmap1;
    return GameReplayControl::kExtraBitmap2;
}

// Placing also shows the button, so a layout that wants one hidden must not pass it through here.
void Place(BitmapButton& button, int x, int y, int width, int height) {
    button.SetPosSizePixel(Point(x, y), Size(width, height));
    button.Show();
}

} // namespace

// ---- GameReplayControl ----

GameReplayControl::GameReplayControl(Window* parent)
    : Window(parent, 0, WinKindChild), backButton(MakeButton(this, kBackBitmap, kTipBack)),
      forwardButton(MakeButton(this, kForwardBitmap, kTipForward)),
      takeBackButton(MakeButton(this, kTakeBackBitmap, kTipTakeBack)),
      prevLineButton(MakeButton(this, kPrevLineBitmap, kTipPrevLine)),
      nextLineButton(MakeButton(this, kNextLineBitmap, kTipNextLine)),
      extraButton1(MakeButton(this, kExtraBitmap1, 0)),
      extraButton2(MakeButton(this, kExtraBitmap2, 0)) {}

GameReplayControl::~GameReplayControl() = default;

// Without system information the smallest class is assumed. Callers clamp the result before using
// it as an index into their size tables.
int GameReplayControl::ScreenClass() {
    const SystemInfo* info = GetSystemInfo();
    return info != nullptr ? int(info->GetScreenClass()) : int(ScreenSmall);
}

// Holding back or take-back repeats the click's link, whereas forward has a link of its own for
// holding. The line buttons do nothing while held, and the extra buttons get no hold handler here.
void GameReplayControl::BindButtons() {
    backButton->ChangeClickHdl(backLink);
    backButton->ChangeHoldHdl(backLink);
    forwardButton->ChangeClickHdl(forwardLink);
    forwardButton->ChangeHoldHdl(forwardHoldLink);
    takeBackButton->ChangeClickHdl(takeBackLink);
    takeBackButton->ChangeHoldHdl(takeBackLink);
    prevLineButton->ChangeClickHdl(prevLineLink);
    prevLineButton->ChangeHoldHdl(idleLink);
    nextLineButton->ChangeClickHdl(nextLineLink);
    nextLineButton->ChangeHoldHdl(idleLink);
    extraButton1->ChangeClickHdl(extraLink1);
    extraButton2->ChangeClickHdl(extraLink2);
}

// Clicks are silenced by exchanging the handlers for idleLink; the buttons' visibility is not
// touched, so the layout stays as it is.
void GameReplayControl::EnableButtons(bool enable) {
    backButton->ChangeClickHdl(enable ? backLink : idleLink);
    forwardButton->ChangeClickHdl(enable ? forwardLink : idleLink);
    takeBackButton->ChangeClickHdl(enable ? takeBackLink : idleLink);
    prevLineButton->ChangeClickHdl(enable ? prevLineLink : idleLink);
    nextLineButton->ChangeClickHdl(enable ? nextLineLink : idleLink);
    extraButton1->ChangeClickHdl(enable ? extraLink1 : idleLink);
    extraButton2->ChangeClickHdl(enable ? extraLink2 : idleLink);
}

void GameReplayControl::SetTexture(const Texture& texture) {
    ChangeBackgroundTexture(texture);
    for (BitmapButton* button :
         {backButton.get(), forwardButton.get(), takeBackButton.get(), prevLineButton.get(),
          nextLineButton.get(), extraButton1.get(), extraButton2.get()})
        button->SetBitmap(Bitmap(BitmapOf(*this, button)), texture, Color(ColorMagenta), 0, 0);
}

// Only records the wish; the extra buttons appear or vanish at the next Resize.
void GameReplayControl::SetExtended(bool on) {
    extended = on;
}

// An empty link: a strip without a slider has no position to follow. SliderReplayControl overrides
// it.
Link GameReplayControl::GetUpdateLink() {
    return Link();
}

WindowFrame3D* GameReplayControl::GetSliderFrame() const {
    return nullptr;
}

// ---- ButtonReplayControl ----

ButtonReplayControl::ButtonReplayControl(Window* parent) : GameReplayControl(parent) {
    const ZWData* data = GetPZWData();
    buttonSize = data != nullptr && data->HasVisualStyles()
                     ? kVisualStyleButtonSize
                     : kButtonSizes[std::clamp(ScreenClass(), 0, 2)];
    ChangeBackgroundBrush(Brush(Color(ColorButtonFace)));
}

// Each button takes buttonSize - 2 pixels of width, the same step Resize uses. With a size of 24
// and five buttons this gives 110 by 24.
Size ButtonReplayControl::GetPreferredSize() const {
    return Size((buttonSize - 2) * buttonCount, buttonSize);
}

void ButtonReplayControl::SetTexture(const Texture& texture) {
    GameReplayControl::SetTexture(texture);
    Invalidate();
}

void ButtonReplayControl::SetExtended(bool on) {
    GameReplayControl::SetExtended(on);
    // Updated at once, so that GetPreferredSize answers for the new row even before a Resize.
    buttonCount = on ? 7 : 5;
}

void ButtonReplayControl::Resize() {
    buttonCount = extended ? 7 : 5;
    const Size size = GetOutputSizePixel();
    const int step = buttonSize - 2;
    const int top = (size.Height() - buttonSize) / 2;
    // Centres the full row: 200 pixels wide with a step of 22 and five buttons, it starts at (200
    // - 110) / 2 = 45. In a window narrower than the row x is negative and both ends are cut off.
    int x = (size.Width() - step * buttonCount) / 2;
    const auto place = [&](BitmapButton& button) {
        Place(button, x, top, step, buttonSize);
        x += step;
    };
    if (extended)
        place(*extraButton1);
    else
        extraButton1->Hide();
    place(*prevLineButton);
    place(*backButton);
    // Visibility is the owner's choice here and has to be tested before place, which would show
    // the button again. A hidden button does not advance x, so the next one closes the gap.
    if (takeBackButton->IsVisible())
        place(*takeBackButton);
    place(*forwardButton);
    if (nextLineButton->IsVisible())
        place(*nextLineButton);
    if (extended)
        place(*extraButton2);
    else
        extraButton2->Hide();
}

// ---- SliderReplayControl ----

SliderReplayControl::SliderReplayControl(Window* parent)
    : GameReplayControl(parent), slider(std::make_unique<Slider>(this, false, false)),
      frame(std::make_unique<WindowFrame3D>(this, 1, 1, true)),
      height(kHeights[std::clamp(ScreenClass(), 0, 2)]) {
    ChangeBackgroundBrush(Brush(Color(ColorButtonFace)));
    // Until a cursor reports a game the range is empty; the slider stays hidden until Resize has
    // given it a place.
    slider->SetRange(0, 0, false);
    slider->Hide();
    slider->SetParentGrabsFocus(true);
}

SliderReplayControl::~SliderReplayControl() = default;

void SliderReplayControl::BindButtons() {
    GameReplayControl::BindButtons();
    slider->SetChangePosHdl(
        Link(this, static_cast<Link::Function>(&SliderReplayControl::OnSliderMoved)));
}

Size SliderReplayControl::GetPreferredSize() const {
    return Size(0, height);
}

void SliderReplayControl::EnableButtons(bool enable) {
    GameReplayControl::EnableButtons(enable);
    slider->SetChangePosHdl(
        enable ? Link(this, static_cast<Link::Function>(&SliderReplayControl::OnSliderMoved))
               : idleLink);
}

// Bypasses the base version on purpose of layout: only the background takes the texture, and the
// buttons' bitmaps stay as they were made.
void SliderReplayControl::SetTexture(const Texture& texture) {
    ChangeBackgroundTexture(texture);
    Invalidate();
}

Link SliderReplayControl::GetUpdateLink() {
    return Link(this, static_cast<Link::Function>(&SliderReplayControl::OnCursorChanged));
}

void SliderReplayControl::Paint(const CRectangle&) {
    frame->Draw();
}

void SliderReplayControl::Resize() {
    const Size size = GetOutputSizePixel();
    const int W = size.Width();
    const int H = size.Height();
    // The width alone decides which buttons fit, the slider keeping the rest. With a height of 18,
    // w is 20: back and forward need more than 100 pixels, take-back 120, the line buttons 160 and
    // the extras 200.
    const int w = height + 2;
    const bool backAndForward = W > 5 * w;
    const bool takeBack = W > 6 * w;
    const bool lines = W > 8 * w;
    const bool extras = W > 10 * w && extended;
    // The free stretch begins at x and is rest wide; every block below must keep both in step,
    // since the slider's frame finally fills it. At 180 pixels with w = 20, the line buttons leave
    // 20 and 140, back and forward 61 and 99, take-back 81 and 79, ending exactly at the next-line
    // button at 160.
    int x = 0;
    int rest = W;
    if (extras) {
        Place(*extraButton1, x, 0, w, height);
        Place(*extraButton2, x + w, 0, w, height);
        x += 2 * w;
        rest -= 2 * w;
    } else {
        extraButton1->Hide();
        extraButton2->Hide();
    }
    if (lines) {
        Place(*prevLineButton, x, 0, w, height);
        // Stands at the right end of the free stretch, so x moves by one width but rest shrinks by
        // two.
        Place(*nextLineButton, x + rest - w, 0, w, height);
        x += w;
        rest -= 2 * w;
    } else {
        prevLineButton->Hide();
        nextLineButton->Hide();
    }
    if (backAndForward) {
        Place(*backButton, x, 0, w, height);
        Place(*forwardButton, x + w + 1, 0, w, height);
        x += 2 * w + 1;
        rest -= 2 * w + 1;
    } else {
        backButton->Hide();
        forwardButton->Hide();
    }
    if (takeBack) {
        Place(*takeBackButton, x, 0, w, height);
        x += w;
        rest -= w;
    } else {
        takeBackButton->Hide();
    }
    frame->SetPosSizePixel(Point(x, 0), Size(rest, H - 1));
    frame->PlaceWindow(slider.get());
    slider->ChangeSizePixel(Size(rest - 3, H - 7));
    // The thumb is measured only after the slider has its final size. The slider then moves down
    // by half the height the thumb leaves over, less 3: with H = 22 and a thumb from 2 to 12, (2 +
    // 21 - 12) / 2 - 3 = 2.
    plat::RECT thumb{};
    slider->GetThumbRect(&thumb);
    const Point at = slider->GetPosPixel();
    slider->ChangePosPixel(Point(at.X(), at.Y() + (thumb.top + H - 1 - thumb.bottom) / 2 - 3));
    slider->Show();
}

long SliderReplayControl::OnSliderMoved(void*) {
    if (updating)
        return 0;
    // Following the link may move the cursor and so call OnCursorChanged; the flag makes that call
    // return at once, leaving the slider where the user put it.
    updating = true;
    // The ply travels as the pointer's value, not as an address; the receiver must convert it back
    // and never dereference it.
    gotoPlyLink.Call(reinterpret_cast<void*>(std::intptr_t(slider->GetPos())));
    updating = false;
    return 0;
}

// A null argument means no game and empties the slider. Otherwise the range is set before the
// position, so that the ply lies within it: a line of 40 plies at ply 12 gives 0 to 40 and 12.
// Negative values count as 0.
long SliderReplayControl::OnCursorChanged(void* argument) {
    if (updating)
        return 0;
    updating = true;
    if (auto* cursor = static_cast<GameCursor*>(argument)) {
        const unsigned length = unsigned(std::max(cursor->GetLineLength(), 0));
        if (slider->GetRangeMin() != 0 || slider->GetRangeMax() != length)
            slider->SetRange(0, length, false);
        const unsigned ply = unsigned(std::max(cursor->GetPly(), 0));
        if (slider->GetPos() != ply)
            slider->FeedBack(ply);
    } else {
        slider->SetRange(0, 0, false);
        slider->FeedBack(0);
    }
    updating = false;
    return 0;
}
