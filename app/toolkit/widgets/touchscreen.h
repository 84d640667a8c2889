#pragma once
// TouchScreen: a window that shows one large background picture with clickable items on it:
// picture buttons that light up under the mouse (BMPTouchScreenItem) and invisible
// rectangular hotspots on the picture (HotspotTouchScreenItem). The start portal page uses it
// for its entry picture.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/geometry.h"
#include "framework/window/window.h"

#include <memory>
#include <vector>

class TouchScreen;

// One clickable item of a touch screen.
class TouchScreenItem {
public:
    // An item of the screen (not owned) at the position, calling the link when chosen.
    TouchScreenItem(TouchScreen& screen, const Point& position, const Link& link);
    virtual ~TouchScreenItem() = default;
    TouchScreenItem(const TouchScreenItem&) = delete;
    TouchScreenItem& operator=(const TouchScreenItem&) = delete;

    // The area that reacts to the mouse.
    virtual CRectangle GetRect() const = 0;
    // Draws the item; nothing in the base.
    virtual void Draw() {}
    // Keeps a copy of the screen under the item; nothing in the base.
    virtual void SaveBackground() {}
    // Lights the item up, puts it back, shows it pressed; nothing in the base.
    virtual void Highlight() {}
    virtual void Unhighlight() {}
    virtual void Press() {}
    // Whether the item is pressed; true in the base.
    virtual bool IsPressed() const { return true; }

    // Calls the link with a null argument.
    void Choose() const { link.Call(nullptr); }

    TouchScreen& screen;
    Point position;
    Link link;
    SString text;
};

// A picture button: its normal picture, another one while the mouse is over it.
class BMPTouchScreenItem : public TouchScreenItem {
public:
    // States of the button.
    static constexpr int StateNormal = 0;
    static constexpr int StateHighlighted = 1;
    static constexpr int StatePressed = 2;

    // A button with the two pictures (copied) at the position.
    BMPTouchScreenItem(TouchScreen& screen, const Point& position, const Link& link,
                       const Bitmap& bitmap, const Bitmap& hoverBitmap);

    // The position with the normal picture's size.
    CRectangle GetRect() const override;
    // The hover picture while highlighted, else the normal one; magenta is left out.
    void Draw() override;
    // Copies the screen under the button and two pixels around it.
    void SaveBackground() override;
    void Highlight() override { ChangeState(StateHighlighted); }
    void Unhighlight() override { ChangeState(StateNormal); }
    void Press() override { ChangeState(StatePressed); }
    bool IsPressed() const override { return state == StatePressed; }
    // The state: 0 normal, 1 highlighted, 2 pressed.
    int GetState() const { return state; }

    Bitmap bitmap;
    Bitmap hoverBitmap;
    Bitmap savedBackground;
    Point savedOrigin;
    Size savedSize;

private:
    // A different state puts the saved background back and draws the button again.
    void ChangeState(int newState);

    int state = StateNormal;
};

// An invisible rectangle of the picture.
class HotspotTouchScreenItem : public TouchScreenItem {
public:
    // A hotspot over the rectangle.
    HotspotTouchScreenItem(TouchScreen& screen, const CRectangle& rect, const Link& link);
    CRectangle GetRect() const override { return rect; }

    CRectangle rect;
};

class TouchScreen : public Window {
public:
    // The width and height of a text button.
    static constexpr int TextButtonWidth = 190;
    static constexpr int TextButtonHeight = 60;

    // A black child window of the parent with no items and no picture.
    explicit TouchScreen(Window* parent);

    // The background picture becomes a copy of the bitmap.
    void SetBackground(const Bitmap& bitmap);
    // Appends a hotspot over the rectangle.
    virtual void AddHotspot(const Link& link, const CRectangle& rect);
    // Appends a button with the text drawn on a colour taken from the picture (blue without
    // one): lightened by 30 normally, by 50 under the mouse.
    virtual void AddTextButton(const Link& link, const SString& label, const Point& position);
    // Appends a picture button at the position; the text is not used.
    virtual void AddBitmapButton(const Link& link, const Bitmap& bitmap, const Bitmap& hoverBitmap,
                                 const Point& position, const SString& label);

    // The item under the point, or null: the first one added whose area holds it; otherwise
    // a single item, or of exactly two the first left of 45 % and the second right of 55 % of
    // the width.
    TouchScreenItem* ItemAt(const Point& point);
    // The items, in the order they were added.
    const std::vector<std::unique_ptr<TouchScreenItem>>& GetItems() const { return items; }

    // The picture centred, then the items.
    void Paint(const CRectangle& area) override;
    // Lights up the item under the mouse and puts every other one back.
    void MouseMove(const MouseEvent& event) override;
    // Presses the item under the mouse.
    void MouseButtonDown(const MouseEvent& event) override;
    // Lights the item under the mouse up again and chooses it.
    void MouseButtonUp(const MouseEvent& event) override;

private:
    // Every item saves its background, then every item draws itself.
    void RedrawItems();
    // The picture of a text button on the colour.
    Bitmap MakeTextButtonPicture(const Color& color, const SString& label);

    std::vector<std::unique_ptr<TouchScreenItem>> items;
    std::unique_ptr<Bitmap> background;
};
