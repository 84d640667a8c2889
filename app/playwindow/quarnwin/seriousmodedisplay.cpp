/*
 * Shows two stake numbers in framed boxes and offers a close entry on a click. LayoutClient
 * computes the geometry from the client size and keeps it in members, which PaintClient and
 * ShowsCaptions then read, so painting relies on an earlier layout. The pane draws the frames and
 * captions, while the numbers are child windows that paint themselves in the font handed over with
 * their value.
 */
#include "app/playwindow/quarnwin/seriousmodedisplay.h"

#include "app/core/texts/messagecatalog.h"
#include "app/toolkit/widgets/drawroutines.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/draw/brush.h"
#include "framework/window/inputevent.h"
#include "framework/window/windowframe.h"

#include <algorithm>

namespace {

// The "Arial" face at the height, transparent, optionally bold and in a named colour.
Font ArialFont(int height, bool bold, ColorName colour) {
    Font font(SString("Arial"), height);
    if (bold)
        font.ChangeWeight(700);
    font.ChangeColor(Color(colour));
    font.ChangeTransparent(true);
    return font;
}

// The frame's inner rectangle on the window.
void PlaceInside(WindowFrame3D& frame, const Point& position, const Size& size, Window& window) {
    // The frame is sized first, because the window is then fitted into it.
    frame.SetPosSizePixel(position, size);
    frame.PlaceWindow(&window);
}

} // namespace

// ---- NumberWindow ----

NumberWindow::NumberWindow(Window* parent) : Window(parent, 0, WinKindChild) {}

// The colour travels inside the font, so value and colour change together with one repaint.
void NumberWindow::SetValue(std::int32_t newValue, const Font& font) {
    value = newValue;
    valueFont = font;
    Invalidate();
}

SString NumberWindow::GetValueText() const {
    // The sign follows the dollar sign: -5 reads "$-5".
    return SString("$") + SString(static_cast<long>(value));
}

void NumberWindow::Paint(const CRectangle&) {
    const SString text = GetValueText();
    // The font must be set before the text is measured, or the centring would use the size of
    // another font.
    ChangeFont(valueFont);
    const Size textSize = GetTextSize(text, 0, text.Len());
    DrawTextA(GetCenteredOffset(textSize, GetOutputSizePixel()), text, 0, text.Len());
}

// ---- SeriousModeDisplay ----

SeriousModeDisplay::SeriousModeDisplay(Window* parent, int style)
    : InGridWindow(parent, SString(), style),
      leftFrame(std::make_unique<WindowFrame3D>(this, 4, 0, true)),
      rightFrame(std::make_unique<WindowFrame3D>(this, 4, 0, true)),
      leftNumber(std::make_unique<NumberWindow>(this)),
      rightNumber(std::make_unique<NumberWindow>(this)) {
    for (NumberWindow* number : {leftNumber.get(), rightNumber.get()}) {
        number->ChangeBackgroundBrush(Brush(Color(ColorBlack)));
        number->Show();
    }
    ChangeBackgroundBrush(Brush(Color(ColorLightGray)));
    // Gives both numbers their font and a first text, "$0", before anyone sets a stake.
    SetLeftValue(0);
    SetRightValue(0);
}

// Left to themselves, members die in reverse order of declaration, numbers before frames. The
// resets turn this round, so a frame is gone before the number window it was given.
SeriousModeDisplay::~SeriousModeDisplay() {
    leftFrame.reset();
    rightFrame.reset();
    leftNumber.reset();
    rightNumber.reset();
}

void SeriousModeDisplay::SetLeftValue(std::int32_t value) {
    leftNumber->SetValue(value, ArialFont(20, false, value < 0 ? ColorRed : ColorGreen));
}

void SeriousModeDisplay::SetRightValue(std::int32_t value) {
    rightNumber->SetValue(value, ArialFont(20, false, ColorGreen));
}

// For a client of 300 x 100 at origin 0 and a text height of 28: gap 20, boxes 100 x 42, captions
// at y 13, boxes at y 44, left box at x 40 and right box at x 160.
void SeriousModeDisplay::LayoutClient() {
    if (!IsVisible())
        return;
    const Size client = GetClientSize();
    const int width = client.Width();
    const int height = client.Height();
    // A quarter of the height, at most 24. This font only supplies the text height for the layout;
    // PaintClient draws the captions in a font of its own.
    captionFont = Font(SString("Times New Roman"), std::min(height / 4, 24));
    captionFont.ChangeColor(Color(ColorBlack));
    captionFont.ChangeTransparent(true);
    ChangeFont(captionFont);
    const SString probe("Stake");
    const int textHeight = GetTextSize(probe, 0, probe.Len()).Height();
    const int gap = std::min(width / 10, 20);
    // The minimum is applied last and so beats the space available: with height 20 and text height
    // 6, the 4 pixels left become a box of 12.
    const int boxHeight = std::max(std::min(height - textHeight - 10, 42), kMinBoxHeight);
    const int boxWidth = std::max(std::min((width - 3 * gap) / 2, 100), kMinBoxWidth);
    const Point origin = GetClientOrigin();
    captionY = origin.Y() + (height - boxHeight - textHeight - 3) / 2;
    boxY = captionY + textHeight + 3;
    // Centres the two boxes and the gap between them as one block.
    leftBoxX = origin.X() + (width - 2 * boxWidth - gap) / 2;
    rightBoxX = leftBoxX + boxWidth + gap;
    boxSize = Size(boxWidth, boxHeight);
    PlaceInside(*leftFrame, Point(leftBoxX, boxY), boxSize, *leftNumber);
    PlaceInside(*rightFrame, Point(rightBoxX, boxY), boxSize, *rightNumber);
    Invalidate();
}

// The distance is box width plus gap: a client 160 wide gives 56 + 16 = 72 and shows captions, one
// 150 wide gives 52 + 15 = 67 and does not. The test of captionY hides them when the height leaves
// no room above, and also before the first layout.
bool SeriousModeDisplay::ShowsCaptions() const {
    return captionY > 0 && rightBoxX - leftBoxX > kCaptionMinDistance;
}

void SeriousModeDisplay::PaintClient() {
    leftFrame->Draw();
    rightFrame->Draw();
    if (!ShowsCaptions())
        return;
    ChangeFont(ArialFont(14, true, ColorBlack));
    const SString left = GetUiMessageText(kLeftCaption) + SString(":");
    const SString right = GetUiMessageText(kRightCaption) + SString(":");
    DrawTextA(Point(leftBoxX + 2, captionY), left, 0, left.Len());
    DrawTextA(Point(rightBoxX + 2, captionY), right, 0, right.Len());
}

void SeriousModeDisplay::MouseButtonDown(const MouseEvent& event) {
    RZPopupMenu menu;
    // The id 0 is the one command that ProcessMenuCommand acts on.
    menu.AppendItem(0, GetUiMessageText(kCloseText, true));
    // The mouse position is relative to this window, while the menu is placed in screen
    // coordinates.
    menu.Track(GetHWND(), OutputToScreenPixel(event.GetPosPixel()));
}

bool SeriousModeDisplay::ProcessMenuCommand(unsigned long command) {
    if (command == 0)
        commandLink.Call(this);
    return false;
}
