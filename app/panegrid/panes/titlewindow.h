#pragma once
// TitleWindow: the title bar a pane shows across its top: a 3D frame around the centred
// title text, and two optional slots for small windows at its left and right ends.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"
#include "framework/window/window.h"

#include <memory>

class CenteredText;
class WindowFrame3D;

class TitleWindow : public Window {
public:
    // Width of the text area before the extra width is added.
    static constexpr int kBaseTextWidth = 160;
    // Size of the windows in the left and right slots, and their distance from the edges.
    static constexpr int kSlotWidth = 120;
    static constexpr int kSlotInset = 2;
    // Height of the italic title font.
    static constexpr int kTitleFontHeight = 14;

    // A title on the pane with the text.
    TitleWindow(Window* pane, const SString& text);
    // Deletes the frame and the windows of the slots.
    ~TitleWindow() override;

    // Draws the frame.
    void Paint(const CRectangle& area) override;
    // Places the frame around the text area and the windows of the slots.
    void Resize() override;
    // A right click calls the right-click link with the mouse event.
    void MouseButtonDown(const MouseEvent& event) override;
    // The frame, the text and the slot windows take their colours from the texture.
    void ChangeBackgroundTexture(const Texture& texture) override;

    // Shows another title text.
    virtual void SetTitleText(const SString& text);
    // The size of the text area: (160 + extra width, title height - 6).
    Size GetTextSize();
    // The text area centred in the title, 2 pixels higher with visual styles.
    Point GetTextPosition();

    // The text shown.
    const SString& GetTitleText() const { return titleText; }
    // The windows of the slots; the title owns them once set.
    Window* GetLeftWindow() const { return leftWindow; }
    void SetLeftWindow(Window* window) { leftWindow = window; }
    Window* GetRightWindow() const { return rightWindow; }
    void SetRightWindow(Window* window) { rightWindow = window; }
    // Width added to the text area.
    void SetExtraTextWidth(int width) { extraTextWidth = width; }
    // The frame around the text area.
    WindowFrame3D* GetFrame() const { return frame.get(); }
    // The text display inside the frame.
    CenteredText* GetTextWindow() const { return textWindow.get(); }

    // Called with the mouse event of a right click; the pane binds its context menu here.
    Link rightClickLink;

private:
    SString titleText;
    std::unique_ptr<WindowFrame3D> frame;
    std::unique_ptr<CenteredText> textWindow;
    Window* leftWindow = nullptr;
    Window* rightWindow = nullptr;
    int extraTextWidth = 0;
};
