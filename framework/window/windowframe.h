#pragma once
// Window frames: a frame of a given thickness drawn around a child window on its parent's
// output device. WindowFrame draws in one colour, WindowFrame3D raised or sunken with light
// and dark edges (shaded on displays of many colours), WindowFrame3DRound with edges that
// blend toward each other inward. With a visual stylist the theme draws the frame instead.
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "framework/draw/pen.h"
#include "framework/draw/texture.h"

#include <cstdint>
#include <memory>

class OutputDevice;
class VisualStylist;
class Window;

class WindowFrame {
public:
    // A visible black frame on the device (not owned).
    WindowFrame(OutputDevice* device, short thickness, short distance);
    // Copies everything but the stylist, which stays with the original.
    WindowFrame(const WindowFrame& other);
    WindowFrame& operator=(const WindowFrame& other);
    // Deletes the visual stylist.
    virtual ~WindowFrame();

    // Draws the frame unless it is hidden or a stylist drew it.
    virtual void Draw();
    // Takes the texture's colour on the device as the frame colour.
    virtual void SetTexture(const Texture& texture);
    // Creates a stylist for the window: theme class "Button", part 4 (group box), state 0.
    virtual void CreateVisualStylist(Window* window);

    // The outer rectangle.
    void SetPosSizePixel(const Point& position, const Size& size);
    void SetPosPixel(const Point& position);
    // Outer position from the window's position.
    void SetPosPixelMinusFrame(const Point& windowPos);
    // Outer size from the window's size.
    void AdaptToWindowSize(const Size& windowSize);
    // The outer position and size.
    Point GetPosPixel() const { return position; }
    Size GetSizePixel() const { return size; }
    // The inner (window) position and size.
    Point GetWindowPosPixel() const;
    Size GetWindowSizePixel() const;
    // Places the window inside the frame; nothing for null.
    void PlaceWindow(Window* window);
    // The outer rectangle with its far edges one pixel further.
    CRectangle GetRectangle() const;
    // The frame colour.
    void SetColor(const Color& newColor) { color = newColor; }
    // Shows or hides the frame.
    void Show() { visible = true; }
    void Hide() { visible = false; }
    // The thickness, for changing it.
    short& GetrNThick() { return thickness; }
    // The number of colours of the display.
    static void SetNColors(unsigned long colors) { nColors = colors; }
    // Lets the stylist draw; whether it is valid; false without one.
    bool DrawWithStylist() const;

    // Colours of the display as told by the main program.
    static unsigned long nColors;

protected:
    // The pixels between the window and the outer edge of the frame.
    int Border() const { return thickness + distance; }
    // Draws one line of ring i of the frame.
    void DrawTop(int ring);
    void DrawLeft(int ring);
    void DrawRight(int ring);
    void DrawBottom(int ring);

    OutputDevice* device = nullptr;
    short thickness = 0;
    short distance = 0;
    Point position{0, 0};
    Size size{0, 0};
    Color color{0u, 0u, 0u};
    bool visible = true;
    std::unique_ptr<VisualStylist> stylist;
};

class WindowFrame3D : public WindowFrame {
public:
    // A raised or sunken frame with ButtonLight and ButtonShadow pens.
    WindowFrame3D(OutputDevice* device, short thickness, short distance, bool sunken);

    // Draws the 3D frame.
    void Draw() override;
    // Light and dark pens from the texture's 3D colours on the device.
    void SetTexture(const Texture& texture) override;

protected:
    // The pens of the edges.
    void SetLightPen(const Pen& pen) { lightPen = pen; }
    void SetDarkPen(const Pen& pen) { darkPen = pen; }

    bool sunken = false;
    Pen lightPen;
    Pen darkPen;
};

class WindowFrame3DRound : public WindowFrame3D {
public:
    // A 3D frame whose edges blend from the light and dark colours toward each other.
    WindowFrame3DRound(OutputDevice* device, short thickness, short distance, bool sunken);

    // Draws the blended frame.
    void Draw() override;
};
