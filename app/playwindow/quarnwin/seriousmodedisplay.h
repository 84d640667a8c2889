#pragma once
// SeriousModeDisplay: the stake display of the product's play window. During a rated game it
// shows the two numbers of the stake side by side, each in a framed NumberWindow with a
// caption above it; the rated-game session sets the numbers. The boxes shrink with the pane
// down to 40 x 12 pixels, and the captions give way once the boxes stand 70 pixels apart or
// closer. A click offers the close entry, whose command calls the command link.
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/base/link.h"
#include "framework/draw/font.h"

#include <cstdint>
#include <memory>

class WindowFrame3D;

// One stake number, drawn as "$" and the value centred in the window.
class NumberWindow : public Window {
public:
    explicit NumberWindow(Window* parent);

    // The value and the font it is drawn in; repaints.
    void SetValue(std::int32_t value, const Font& font);
    std::int32_t GetValue() const { return value; }
    // The text drawn: "$" and the value in decimal.
    SString GetValueText() const;
    const Font& GetValueFont() const { return valueFont; }

    void Paint(const CRectangle& area) override;

private:
    std::int32_t value = 0;
    Font valueFont;
};

class SeriousModeDisplay : public InGridWindow {
public:
    // The catalog texts of the two captions and of the close entry.
    static constexpr int kLeftCaption = 568;
    static constexpr int kRightCaption = 569;
    static constexpr int kCloseText = 2;
    // The captions are drawn only when the boxes stand further apart than this.
    static constexpr int kCaptionMinDistance = 70;
    // The smallest box.
    static constexpr int kMinBoxWidth = 40;
    static constexpr int kMinBoxHeight = 12;

    // A pane on the parent (the play window) with an empty key.
    SeriousModeDisplay(Window* parent, int style);
    ~SeriousModeDisplay() override;

    // The left number, red when negative and green otherwise; the right number, green.
    void SetLeftValue(std::int32_t value);
    void SetRightValue(std::int32_t value);

    // The boxes and captions for the client size (nothing while the pane is hidden).
    void LayoutClient();
    void ArrangeClient() override { LayoutClient(); }
    // Both borders, and the captions when there is room for them.
    void PaintClient() override;
    // Any button offers the close entry (command 0) at the point.
    void MouseButtonDown(const MouseEvent& event) override;
    // Command 0 calls the command link with the pane; every command answers false.
    bool ProcessMenuCommand(unsigned long command) override;

    // Whether the captions are drawn in the current layout.
    bool ShowsCaptions() const;

    // Called with the pane when the user picks the menu entry; empty until set.
    Link commandLink;

    // The current geometry (pane client pixels).
    int GetLeftBoxX() const { return leftBoxX; }
    int GetRightBoxX() const { return rightBoxX; }
    int GetBoxY() const { return boxY; }
    int GetCaptionY() const { return captionY; }
    Size GetBoxSize() const { return boxSize; }
    NumberWindow& GetLeftNumber() const { return *leftNumber; }
    NumberWindow& GetRightNumber() const { return *rightNumber; }

private:
    Font captionFont;
    std::unique_ptr<WindowFrame3D> leftFrame;
    std::unique_ptr<WindowFrame3D> rightFrame;
    std::unique_ptr<NumberWindow> leftNumber;
    std::unique_ptr<NumberWindow> rightNumber;
    int leftBoxX = 0;
    int rightBoxX = 0;
    int boxY = 0;
    int captionY = 0;
    Size boxSize{0, 0};
};
