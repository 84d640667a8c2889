/*
 * Draws frames around windows on an output device: flat in one colour, with light and dark 3D
 * edges, or with edges whose colours blend from ring to ring. Position and size describe the outer
 * edge of the frame, and Border() on each side leads to the window inside; the geometry methods
 * convert between the two in both directions. Each Draw skips a hidden frame, then offers the work
 * to the visual stylist, and draws rings itself only when that has no valid result. The ring
 * methods use the pen currently set in the device, so the pen must be changed before they are
 * called.
 */
#include "framework/window/windowframe.h"

#include "framework/draw/outputdevice.h"
#include "framework/window/visualstylist.h"
#include "framework/window/window.h"
#include "platform/window/gdiobject.h"

#include <cmath>

// Shared by all frames. While it is 256 or less, as at the start, WindowFrame3D draws with two
// plain pens instead of shades of grey.
unsigned long WindowFrame::nColors = 0;

namespace {

Pen SolidPen(const Color& color) {
    return Pen(color, 1, plat::PS_SOLID);
}

// A grey of the level in the 16-bit scale.
Color Grey(long level) {
    const unsigned value = static_cast<unsigned>(level);
    return Color(value, value, value);
}

// The channels 0 to 255 of a colour.
struct Channels {
    int red;
    int green;
    int blue;
};

// Keeps the high byte of each 16-bit channel: 0xC000 becomes 192.
Channels ChannelsOf(const Color& color) {
    return Channels{color.GetRed() >> 8, color.GetGreen() >> 8, color.GetBlue() >> 8};
}

// Goes back to the 16-bit scale, with the low byte zero: 255 becomes 0xFF00. The mask also wraps
// the sums and differences of the blending into one byte.
Color ColorOfChannels(int red, int green, int blue) {
    return Color(static_cast<unsigned>((red & 0xFF) << 8),
                 static_cast<unsigned>((green & 0xFF) << 8),
                 static_cast<unsigned>((blue & 0xFF) << 8));
}

// part = ring / thickness * diff rounded half up, with diff = (light - dark) modulo 256.
int BlendPart(int light, int dark, int ring, int thickness) {
    // Light 255, dark 128, ring 1 of 3: diff is 127, a third of it is 42.33, and the part is 42.
    // Thickness must not be 0.
    const int diff = (light - dark) & 0xFF;
    return static_cast<int>(std::floor(static_cast<double>(ring) * diff / thickness + 0.5)) & 0xFF;
}

} // namespace

WindowFrame::WindowFrame(OutputDevice* outputDevice, short frameThickness, short frameDistance)
    : device(outputDevice), thickness(frameThickness), distance(frameDistance) {}

// The stylist is not copied, so the copy draws its own rings until CreateVisualStylist is called
// on it.
WindowFrame::WindowFrame(const WindowFrame& other)
    : device(other.device), thickness(other.thickness), distance(other.distance),
      position(other.position), size(other.size), color(other.color), visible(other.visible) {}

// Leaves the stylist this frame already has in place.
WindowFrame& WindowFrame::operator=(const WindowFrame& other) {
    device = other.device;
    thickness = other.thickness;
    distance = other.distance;
    position = other.position;
    size = other.size;
    color = other.color;
    visible = other.visible;
    return *this;
}

WindowFrame::~WindowFrame() = default;

void WindowFrame::SetPosSizePixel(const Point& newPosition, const Size& newSize) {
    position = newPosition;
    size = newSize;
}

void WindowFrame::SetPosPixel(const Point& newPosition) {
    position = newPosition;
}

// For a window at (50, 40) and a Border() of 3 the frame starts at (47, 37); GetWindowPosPixel
// turns this round.
void WindowFrame::SetPosPixelMinusFrame(const Point& windowPos) {
    position = Point(windowPos.X() - Border(), windowPos.Y() - Border());
}

// The border counts on both sides: a 100 by 60 window with a Border() of 3 needs a frame of 106 by
// 66.
void WindowFrame::AdaptToWindowSize(const Size& windowSize) {
    size = Size(windowSize.Width() + 2 * Border(), windowSize.Height() + 2 * Border());
}

Point WindowFrame::GetWindowPosPixel() const {
    return Point(position.X() + Border(), position.Y() + Border());
}

Size WindowFrame::GetWindowSizePixel() const {
    return Size(size.Width() - 2 * Border(), size.Height() - 2 * Border());
}

// Fits the window into the frame, so the frame needs its position and size first. A null window is
// ignored.
void WindowFrame::PlaceWindow(Window* window) {
    if (window != nullptr)
        window->SetPosSizePixel(GetWindowPosPixel(), GetWindowSizePixel());
}

// One larger each way than the stored size: 106 by 66 gives 107 by 67. The stylist draws into this
// rectangle, while the ring methods work from the stored size.
CRectangle WindowFrame::GetRectangle() const {
    return CRectangle(position, Size(size.Width() + 1, size.Height() + 1));
}

// Just the colour the texture yields for this device is kept, so later changes to the texture have
// no effect.
void WindowFrame::SetTexture(const Texture& texture) {
    Texture copy(texture);
    color = copy.GetColor(device);
}

// Replaces an earlier stylist. Without a window it is made with a null handle.
void WindowFrame::CreateVisualStylist(Window* window) {
    stylist = std::make_unique<VisualStylist>(window ? window->GetHWND() : nullptr, "Button", 4, 0);
}

bool WindowFrame::DrawWithStylist() const {
    if (!stylist)
        return false;
    // The stylist is asked to draw first and its validity is checked afterwards; false sends the
    // caller on to the rings.
    stylist->DrawBackground(device->GethDC(), GetRectangle());
    return stylist->IsValid();
}

// Ring i lies i pixels inside the outer edge. With x = 10, width 20 and i = 1 the line runs from
// 11 to 28. The other three edges shrink in the same way.
void WindowFrame::DrawTop(int i) {
    const int x = position.X(), y = position.Y(), w = size.Width();
    device->DrawLine(Point(x + i, y + i), Point(x + w - i - 1, y + i));
}

void WindowFrame::DrawLeft(int i) {
    const int x = position.X(), y = position.Y(), h = size.Height();
    device->DrawLine(Point(x + i, y + i), Point(x + i, y + h - i - 1));
}

void WindowFrame::DrawRight(int i) {
    const int x = position.X(), y = position.Y(), w = size.Width(), h = size.Height();
    device->DrawLine(Point(x + w - i - 1, y + i), Point(x + w - i - 1, y + h - i - 1));
}

void WindowFrame::DrawBottom(int i) {
    const int x = position.X(), y = position.Y(), w = size.Width(), h = size.Height();
    device->DrawLine(Point(x + i, y + h - i - 1), Point(x + w - i - 1, y + h - i - 1));
}

void WindowFrame::Draw() {
    // Visibility is tested first, so a hidden frame does not let the stylist draw either.
    if (!visible || DrawWithStylist())
        return;
    device->ChangePen(SolidPen(color));
    for (int i = 0; i < thickness; ++i) {
        DrawTop(i);
        DrawLeft(i);
        DrawRight(i);
        DrawBottom(i);
    }
}

// The pens start with the system's button colours and stay so until SetTexture replaces them.
WindowFrame3D::WindowFrame3D(OutputDevice* outputDevice, short frameThickness, short frameDistance,
                             bool isSunken)
    : WindowFrame(outputDevice, frameThickness, frameDistance), sunken(isSunken),
      lightPen(SolidPen(Color(ColorButtonLight))), darkPen(SolidPen(Color(ColorButtonShadow))) {}

// Sets the two pens and leaves the base class's colour as it is. The grey shades in Draw do not
// depend on these pens.
void WindowFrame3D::SetTexture(const Texture& texture) {
    Color base, light, dark;
    texture.Det3DColors(device, base, light, dark);
    lightPen = SolidPen(light);
    darkPen = SolidPen(dark);
}

void WindowFrame3D::Draw() {
    if (!visible || DrawWithStylist())
        return;
    if (nColors <= 256 || thickness == 1) {
        device->ChangePen(sunken ? darkPen : lightPen);
        for (int i = 0; i < thickness; ++i) {
            DrawTop(i);
            DrawLeft(i);
        }
        // Right and bottom come after all top and left lines, so they cover the corners where the
        // two meet.
        device->ChangePen(sunken ? lightPen : darkPen);
        for (int i = 0; i < thickness; ++i) {
            DrawRight(i);
            DrawBottom(i);
        }
        return;
    }
    // Needed for the division below. The member itself changes, so later calls see 1 as well.
    if (thickness == 0)
        thickness = 1;
    // Thickness 4 gives a step of 4095. Rising greys are then 49152, 53247, 57342 and 61437,
    // falling ones 49152, 43009, 36867 and 30724. The total of 16383 keeps the lightest within 16
    // bits.
    const long step = 16383 / thickness;
    for (int i = 0; i < thickness; ++i) {
        const long rising = 0xc000 + i * step;
        const long falling = static_cast<long>(49152 - 1.5 * static_cast<double>(step) * i);
        device->ChangePen(SolidPen(Grey(sunken ? falling : rising)));
        DrawTop(i);
        DrawLeft(i);
        device->ChangePen(SolidPen(Grey(sunken ? rising : falling)));
        DrawRight(i);
        DrawBottom(i);
    }
}

WindowFrame3DRound::WindowFrame3DRound(OutputDevice* outputDevice, short frameThickness,
                                       short frameDistance, bool isSunken)
    : WindowFrame3D(outputDevice, frameThickness, frameDistance, isSunken) {}

void WindowFrame3DRound::Draw() {
    if (!visible || DrawWithStylist())
        return;
    // BlendPart divides by the thickness, so 0 becomes 1 for good.
    if (thickness == 0)
        thickness = 1;
    const Channels light = ChannelsOf(lightPen.GetColor());
    const Channels dark = ChannelsOf(darkPen.GetColor());
    // Ring 0 has the pure light colour and each further ring moves towards dark. Light 240 and
    // dark 80 with thickness 4 give 240, 200, 160 and 120.
    for (int i = 0; i < thickness; ++i) {
        device->ChangePen(
            SolidPen(ColorOfChannels(light.red - BlendPart(light.red, dark.red, i, thickness),
                                     light.green - BlendPart(light.green, dark.green, i, thickness),
                                     light.blue - BlendPart(light.blue, dark.blue, i, thickness))));
        DrawTop(i);
        DrawLeft(i);
    }
    // Runs the opposite way, from dark towards light: the same numbers give 80, 120, 160 and 200.
    for (int i = 0; i < thickness; ++i) {
        device->ChangePen(
            SolidPen(ColorOfChannels(dark.red + BlendPart(light.red, dark.red, i, thickness),
                                     dark.green + BlendPart(light.green, dark.green, i, thickness),
                                     dark.blue + BlendPart(light.blue, dark.blue, i, thickness))));
        DrawRight(i);
        DrawBottom(i);
    }
}
