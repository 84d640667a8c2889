#pragma once
// The button wrappers: push buttons, check boxes, radio buttons, group boxes, buttons that
// show a bitmap and buttons that draw an arrow. A button decides from the mouse messages of
// its own window when it was clicked (any mouse button, released after a press that was not
// held) and when it is held down (400 ms, then every 200 ms), and calls its click or hold
// link. With visual styles off the library draws push and bitmap buttons itself.
#include "framework/draw/bitmap.h"
#include "framework/window/control.h"
#include "framework/window/timer.h"
#include "platform/controls/buttoncontrol.h"

#include <memory>

class Button;

// The platform button object of the wrappers; reflects owner drawing, custom drawing and
// colour requests to its wrapper.
class RZButton : public plat::CButton {
public:
    // A platform button of the wrapper (not owned).
    explicit RZButton(Button* owner) : button(owner) {}
    // Owner draw, custom draw (the themed bitmap face) and colour requests.
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;

protected:
    // The themed face of a bitmap button with visual styles on; the custom-draw answer.
    plat::LRESULT OnCustomDraw(plat::NMCUSTOMDRAW& draw);

    Button* button;
};

// The platform object of a resource bitmap button: loads its four resource bitmaps and
// shows them by the button's state.
class RZBitmapButton : public plat::CBitmapButton {
public:
    // Loads the resource bitmaps (0: none) for up, down, focus and disabled; false without
    // the up bitmap.
    bool LoadBitmaps(int up, int down, int focus, int disabled);

private:
    Bitmap up;
    Bitmap down;
    Bitmap focus;
    Bitmap disabled;
};

class Button : public Control {
public:
    // A kind-32 push button under the parent (kind not recorded).
    Button(Window* parent, int style);
    // Deletes the font object and any hold timer.
    ~Button() override;

    // Installs the click link.
    void ChangeClickHdl(const Link& link) { clickHdl = link; }
    // Installs the hold link.
    void ChangeHoldHdl(const Link& link) { holdHdl = link; }
    // While false, neither Click nor Hold calls its link.
    void AllowClick(bool on) { clickAllowed = on; }
    // Calls the click link with the button when clicks are allowed.
    virtual void Click();
    // Calls the hold link with the button when clicks are allowed.
    virtual void Hold();
    // Whether the hold timer fired with a hold link during the current press.
    bool HeldDown() const { return held; }
    // Sets the platform check state.
    void Check(bool on);
    // Whether the platform reports the button checked.
    bool IsChecked() const;
    // The platform button object (an RZButton, or an RZBitmapButton for resource bitmaps).
    plat::CButton* GetPCButton() const { return platformButton; }

    // Theme change: visual styles on remove the owner-draw style, off add it.
    void OnThemeChanged() override;
    // A press: pressed, a new hold timer of 400 ms.
    void MouseButtonDown(const MouseEvent& event) override;
    // A release: the timer goes, the focus goes back, an unheld press clicks.
    void MouseButtonUp(const MouseEvent& event) override;
    // Remembers the window that had the focus before; never consumes.
    bool ProcessFocusMsg(unsigned message, unsigned wParam, long lParam) override;
    // The native button paints itself.
    bool OwnPaintingAllowed() const override { return false; }
    // Answers false: the platform's click notification is not used.
    bool ProcessCommandMsg(unsigned long command) override;
    // Answers false; push buttons draw.
    bool ProcessDrawItem(DRAWITEMSTRUCT* item) override;

protected:
    // A wrapper without a platform button.
    Button();
    // The construction steps: members, identifier, create step, routing; the update mode on.
    void InitButton(Window* parent, int style, int kind, int id);
    // The create step: platform object, style by kind, the 8.5-point "MS Sans Serif" font.
    void CreateButton(CWnd* parent, int style, int kind, int id);
    // The hold timer's handler.
    long HoldTimerHdl(void* timer);
    // Hands the remembered focus window to the router and forgets it.
    void GiveFocusBack();
    // The brush that answers the platform's colour request: the background brush while
    // visual styles are off; null otherwise.
    plat::HBRUSH ColorRequestBrush();
    friend class RZButton;

    Link clickHdl;
    Link holdHdl;
    plat::CButton* platformButton = nullptr;
    std::unique_ptr<Font> buttonFont;
    plat::HWND focusBefore = nullptr;
    std::unique_ptr<Timer> holdTimer;
    bool held = false;
    bool pressed = false;
    bool clickAllowed = true;
};

class PushButton : public Button {
public:
    // A push button (kind 32); style 0x100 makes it the default push button.
    PushButton(Window* parent, int style);
    // A push button of any button kind.
    PushButton(Window* parent, int style, int kind);
    // The library's flat drawing of the button (visual styles off).
    bool ProcessDrawItem(DRAWITEMSTRUCT* item) override;
    // Draws the content: the window text centred, one pixel lower and right when pressed.
    virtual void DrawButtonFace(const CRectangle& face, bool pressed);

protected:
    // A wrapper without a platform button.
    PushButton() = default;
};

class CheckBox : public Button {
public:
    // An automatic check box (kind 256).
    CheckBox(Window* parent, int style);
    // Sets the platform state and the stored state.
    void SetCheck(bool on);
    // The stored state.
    bool GetCheck() const { return checked; }
    // A press only marks the button pressed (no hold timer).
    void MouseButtonDown(const MouseEvent& event) override;
    // A release after a press stores the opposite of the platform state and clicks.
    void MouseButtonUp(const MouseEvent& event) override;

private:
    bool checked = false;
};

class RadioButton : public Button {
public:
    // An automatic radio button (kind 512).
    RadioButton(Window* parent, int style);
};

class GroupBox : public Button {
public:
    // A group box (kind 1024, not recorded).
    GroupBox(Window* parent, int style);
};

class BitmapButton : public PushButton {
public:
    // A button showing the bitmap (kind 0x4000).
    BitmapButton(Window* parent, const Bitmap& bitmap);
    // A resource bitmap button (kind 0x80000) with four resource bitmaps.
    BitmapButton(Window* parent, int up, int down, int focus, int disabled);
    // Keeps the bitmap and a copy of it as the face.
    void SetBitmap(const Bitmap& bitmap);
    // Keeps the bitmap and prepares the face: the texture with the bitmap over it, the
    // transparent colour left out; the background brush becomes the texture's colour.
    void SetBitmap(const Bitmap& bitmap, const Texture& background, const Color& transparent, int x,
                   int y);
    // Loads the four resource bitmaps of a resource bitmap button; nothing for others.
    void SetBitmaps(int up, int down, int focus, int disabled);
    // The bitmap the program set.
    Bitmap GetBitmap() const { return bitmap; }
    // Prepares the face over the texture, then takes the texture as the background.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Draws the face bitmap centred.
    void DrawButtonFace(const CRectangle& face, bool pressed) override;

private:
    // With visual styles on, the face becomes the platform button's image.
    void GiveFaceToPlatform();

    std::unique_ptr<Bitmap> faceBitmap;
    Bitmap bitmap;
};

class DrawButton : public PushButton {
public:
    // The shapes of a draw button.
    enum DrawButtonType : std::int32_t {
        ArrowLeft = 0,
        ArrowRight = 1,
        ArrowLeftRed = 2,
        ArrowLeftBar = 3,
        ArrowRightBar = 4,
        Back = 5,
        Forward = 6,
    };
    // A button that draws its shape (kind 0x40000), owner-drawn always.
    DrawButton(Window* parent, DrawButtonType type);
    // Draws the shape.
    void DrawButtonFace(const CRectangle& face, bool pressed) override;

protected:
    // A dark red cancel arrow over shape 0 in dark red.
    void DrawCancel(const CRectangle& face, bool pressed);
    // The face rectangle with the current pen and brush.
    void DrawBack(const CRectangle& face);
    void DrawForward(const CRectangle& face);

private:
    void DrawArrowShape(const CRectangle& face, int p, bool right, const Color& color);

    DrawButtonType type;
};
