#pragma once
// The navigation strips under the board of a game window: bitmap buttons for back, forward,
// take back, previous line and next line (two extra buttons in the extended layout), and in
// one variant a slider over the current line. The strips only forward clicks: each button
// invokes a link, and the owner sets those links before BindButtons. ButtonReplayControl centres a
// row of buttons; SliderReplayControl puts buttons at the ends and lets the slider fill the rest,
// dropping buttons as the strip gets narrower.
#include "framework/base/link.h"
#include "framework/draw/texture.h"
#include "framework/window/window.h"

#include <cstdint>
#include <memory>

class BitmapButton;
class GameCursor;
class Slider;
class WindowFrame3D;

class GameReplayControl : public Window {
public:
    // Bitmap resources of the buttons.
    static constexpr unsigned kBackBitmap = 265;
    static constexpr unsigned kForwardBitmap = 264;
    static constexpr unsigned kTakeBackBitmap = 261;
    static constexpr unsigned kPrevLineBitmap = 263;
    static constexpr unsigned kNextLineBitmap = 25134;
    static constexpr unsigned kExtraBitmap1 = 25097;
    static constexpr unsigned kExtraBitmap2 = 25098;

    // A strip on the parent with its seven buttons, every link empty.
    explicit GameReplayControl(Window* parent);
    ~GameReplayControl() override;

    // Whether the strip carries a slider.
    virtual bool IsSlider() const = 0;
    // Puts the owner's links on the buttons (click and hold).
    virtual void BindButtons();
    // The size the strip wants.
    virtual Size GetPreferredSize() const = 0;
    // On: the click links again; off: every click does nothing (hold links stay).
    virtual void EnableButtons(bool enable);
    // The texture becomes the background; the button pictures are drawn over it again.
    virtual void SetTexture(const Texture& texture);
    // The extended layout with the two extra buttons.
    virtual void SetExtended(bool on);
    // The link the owner calls with its game cursor after every board update; empty here.
    virtual Link GetUpdateLink();
    // The frame around the slider; null here.
    virtual WindowFrame3D* GetSliderFrame() const;

    BitmapButton* GetBackButton() const { return backButton.get(); }
    BitmapButton* GetForwardButton() const { return forwardButton.get(); }
    BitmapButton* GetTakeBackButton() const { return takeBackButton.get(); }
    BitmapButton* GetPrevLineButton() const { return prevLineButton.get(); }
    BitmapButton* GetNextLineButton() const { return nextLineButton.get(); }
    BitmapButton* GetExtraButton1() const { return extraButton1.get(); }
    BitmapButton* GetExtraButton2() const { return extraButton2.get(); }
    bool IsExtended() const { return extended; }

    // The owner's callbacks; all empty at construction.
    Link backLink;
    Link forwardLink;
    Link forwardHoldLink;
    Link takeBackLink;
    Link prevLineLink;
    Link nextLineLink;
    Link gotoPlyLink; // called with the ply (slider variant)
    Link idleLink;    // does nothing; sits on the buttons while they are disabled
    Link extraLink1;
    Link extraLink2;

protected:
    // The screen-size class of the system (0 small, 1 medium, 2 large).
    static int ScreenClass();

    bool extended = false;
    std::unique_ptr<BitmapButton> backButton;
    std::unique_ptr<BitmapButton> forwardButton;
    std::unique_ptr<BitmapButton> takeBackButton;
    std::unique_ptr<BitmapButton> prevLineButton;
    std::unique_ptr<BitmapButton> nextLineButton;
    std::unique_ptr<BitmapButton> extraButton1;
    std::unique_ptr<BitmapButton> extraButton2;
};

class ButtonReplayControl : public GameReplayControl {
public:
    // Button sizes by screen class, and with visual styles.
    static constexpr int kButtonSizes[3] = {32, 34, 36};
    static constexpr int kVisualStyleButtonSize = 39;

    explicit ButtonReplayControl(Window* parent);

    bool IsSlider() const override { return false; }
    // ((buttonSize - 2) x buttonCount, buttonSize).
    Size GetPreferredSize() const override;
    void SetTexture(const Texture& texture) override;
    void SetExtended(bool on) override;
    // Centres the visible buttons in a row.
    void Resize() override;

    int GetButtonSize() const { return buttonSize; }
    int GetButtonCount() const { return buttonCount; }

private:
    std::int32_t buttonCount = 5;
    std::int32_t buttonSize = 32;
};

class SliderReplayControl : public GameReplayControl {
public:
    // Strip heights by screen class.
    static constexpr int kHeights[3] = {32, 34, 36};

    explicit SliderReplayControl(Window* parent);
    ~SliderReplayControl() override;

    bool IsSlider() const override { return true; }
    // The buttons' links, then the slider's to OnSliderMoved.
    void BindButtons() override;
    // (0, height): the strip takes whatever width it is given.
    Size GetPreferredSize() const override;
    void EnableButtons(bool enable) override;
    // The background only; the button pictures are not drawn again.
    void SetTexture(const Texture& texture) override;
    // A link to OnCursorChanged.
    Link GetUpdateLink() override;
    WindowFrame3D* GetSliderFrame() const override { return frame.get(); }
    // Chooses the buttons the width allows and gives the slider the rest.
    void Resize() override;
    // Draws the slider's frame.
    void Paint(const CRectangle& area) override;

    // The slider moved: the owner goes to its position (not while the strip follows the
    // cursor itself).
    long OnSliderMoved(void*);
    // The owner's cursor (a GameCursor, or null) changed: the slider follows it.
    long OnCursorChanged(void* cursor);

    Slider* GetSlider() const { return slider.get(); }
    int GetHeight() const { return height; }

private:
    std::unique_ptr<Slider> slider;
    std::unique_ptr<WindowFrame3D> frame;
    std::int32_t height = 32;
    bool updating = false;
};
