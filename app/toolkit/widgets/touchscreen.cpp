/*
 * Draws a picture with clickable items over it and turns mouse events into item states and link
 * calls. Painting lays down the background, lets the items copy what lies beneath them, then draws
 * them. Those copies later let a button change its look without repainting the whole window. Mouse
 * handlers find their item through ItemAt, so hit testing and its fallbacks are shared by
 * hovering, pressing and choosing.
 */
#include "app/toolkit/widgets/touchscreen.h"

#include "app/toolkit/widgets/drawroutines.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/draw/texture.h"
#include "framework/draw/virtualdevice.h"

namespace {

// The colour a picture button leaves out.
Color TouchScreenMagenta() {
    return Color(static_cast<unsigned long>(0xff00ff));
}

} // namespace

// The item keeps a reference to the screen, which owns it through its item list and so outlives
// it.
TouchScreenItem::TouchScreenItem(TouchScreen& owner, const Point& at, const Link& chosen)
    : screen(owner), position(at), link(chosen) {}

// The saved area starts two pixels up and left and is four larger each way: a 190 x 60 button at
// (100, 50) saves 194 x 64 from (98, 48).
BMPTouchScreenItem::BMPTouchScreenItem(TouchScreen& owner, const Point& at, const Link& chosen,
                                       const Bitmap& normal, const Bitmap& hover)
    : TouchScreenItem(owner, at, chosen), bitmap(normal), hoverBitmap(hover),
      savedOrigin(at.X() - 2, at.Y() - 2),
      savedSize(normal.GetSize().Width() + 4, normal.GetSize().Height() + 4) {}

CRectangle BMPTouchScreenItem::GetRect() const {
    return CRectangle(position, bitmap.GetSize());
}

void BMPTouchScreenItem::Draw() {
    // The pressed state has no picture of its own and shows the normal one.
    const Bitmap& picture = state == StateHighlighted ? hoverBitmap : bitmap;
    screen.DrawBitmapTransparent(position, picture, TouchScreenMagenta());
}

void BMPTouchScreenItem::SaveBackground() {
    // Must run before the button is drawn, or the copy would hold the button itself.
    savedBackground = screen.GetBitmap(savedOrigin, savedSize);
}

void BMPTouchScreenItem::ChangeState(int newState) {
    // MouseMove sets a state on every item at each event, so an unchanged state must cost no
    // drawing.
    if (newState == state)
        return;
    state = newState;
    // The old picture has to go first, since it would show through the magenta parts of the new
    // one. Before the first paint there is no copy to put back.
    if (savedBackground.GetSize().Width() > 0)
        screen.DrawBitmap(savedOrigin, savedBackground, 255);
    Draw();
}

HotspotTouchScreenItem::HotspotTouchScreenItem(TouchScreen& owner, const CRectangle& area,
                                               const Link& chosen)
    : TouchScreenItem(owner, Point(area.Left(), area.Top()), chosen), rect(area) {}

TouchScreen::TouchScreen(Window* parent) : Window(parent, 0, WinKindChild) {
    ChangeBackgroundBrush(Brush(Color(ColorBlack)));
    // Room for ten items without reallocating, not a limit.
    items.reserve(10);
}

void TouchScreen::SetBackground(const Bitmap& bitmap) {
    // Nothing is redrawn here; the picture appears with the next paint. Text buttons take their
    // colour when added, so those added earlier keep theirs.
    background = std::make_unique<Bitmap>(bitmap);
}

void TouchScreen::AddHotspot(const Link& link, const CRectangle& rect) {
    items.push_back(std::make_unique<HotspotTouchScreenItem>(*this, rect, link));
}

void TouchScreen::AddBitmapButton(const Link& link, const Bitmap& bitmap, const Bitmap& hoverBitmap,
                                  const Point& position, const SString& /*label*/) {
    items.push_back(
        std::make_unique<BMPTouchScreenItem>(*this, position, link, bitmap, hoverBitmap));
}

void TouchScreen::AddTextButton(const Link& link, const SString& label, const Point& position) {
    Color base = Color(static_cast<unsigned long>(0xff0000)); // blue
    if (background)
        base = Texture(*background).GetColor(this);
    Color normal = base;
    Color hover = base;
    // The label becomes part of both pictures, so the button itself gets an empty text.
    AddBitmapButton(link, MakeTextButtonPicture(normal.Lighten(30, 1), label),
                    MakeTextButtonPicture(hover.Lighten(50, 1), label), position, SString());
}

Bitmap TouchScreen::MakeTextButtonPicture(const Color& color, const SString& label) {
    const Size size(TextButtonWidth, TextButtonHeight);
    VirtualDevice device(*this);
    device.SetOutputSize(size, false);
    device.Erase(color, CRectangle(Point(0, 0), size));
    // The font is set before measuring, because centring depends on the text's size in that font.
    device.ChangeFont(Font(SString("Arial"), 20));
    const Size extent = device.GetTextSize(label, 0, StringToEnd);
    device.DrawTextA(GetCenteredOffset(extent, size), label, 0, StringToEnd);
    return device.GetBitmap(Point(0, 0), size);
}

TouchScreenItem* TouchScreen::ItemAt(const Point& point) {
    for (const auto& item : items)
        if (item->GetRect().IsInside(point))
            return item.get();
    // The fallbacks apply only when no area holds the point. With two items on a 200 pixel wide
    // screen, x below 90 gives the first, above 110 the second, and 90 to 110 neither.
    if (items.size() == 1)
        return items.front().get();
    if (items.size() == 2) {
        const double width = GetOutputSizePixel().Width();
        if (point.X() < 0.45 * width)
            return items[0].get();
        if (point.X() > 0.55 * width)
            return items[1].get();
    }
    return nullptr;
}

void TouchScreen::RedrawItems() {
    // Two passes, so that no copy picks up a neighbour already drawn within its two pixel margin.
    for (const auto& item : items)
        item->SaveBackground();
    for (const auto& item : items)
        item->Draw();
}

void TouchScreen::Paint(const CRectangle& /*area*/) {
    if (background)
        DrawBitmap(GetCenteredOffset(background->GetSize(), GetOutputSizePixel()), *background,
                   255);
    RedrawItems();
}

void TouchScreen::MouseMove(const MouseEvent& event) {
    // A null result matches no item, so every item goes back to normal. Moving over a pressed
    // button turns it from pressed to highlighted.
    TouchScreenItem* under = ItemAt(event.GetPosPixel());
    for (const auto& item : items)
        if (item.get() == under)
            item->Highlight();
        else
            item->Unhighlight();
}

void TouchScreen::MouseButtonDown(const MouseEvent& event) {
    if (TouchScreenItem* item = ItemAt(event.GetPosPixel()))
        item->Press();
}

void TouchScreen::MouseButtonUp(const MouseEvent& event) {
    TouchScreenItem* item = ItemAt(event.GetPosPixel());
    if (!item)
        return;
    // The button leaves its pressed look before the link runs.
    item->Highlight();
    item->Choose();
}
