#pragma once
// Slider: the framework's slider over a native track bar. Its platform object takes over the
// mouse: it computes the position from the pointer, moves the thumb, reports every change
// while the thumb is dragged and the final position on release, and can draw the channel and
// the thumb itself.
#include "framework/base/link.h"
#include "framework/draw/texture.h"
#include "framework/window/control.h"
#include "platform/controls/trackbarcontrol.h"

class Slider;

// The platform track bar of a Slider.
class RZSliderCtrl : public plat::CSliderCtrl {
public:
    // A track bar for the slider (may be null), without custom drawing.
    explicit RZSliderCtrl(Slider* slider = nullptr) : slider(slider) {}

    // The owning slider (may be null).
    void SetPSlider(Slider* owner) { slider = owner; }
    // Switches drawing the channel and the thumb by the library on or off.
    void EnableCustomDraw(bool on) { customDraw = on; }
    // Calls the owning slider's OnPositionChanged.
    virtual void OnPositionChanged(int position);
    // Keeps the texture for erasing.
    void ChangeBackgroundTexture(const Texture& texture) { background = texture; }
    // Moves the thumb to the point (Algorithms of the slider); whether the position changed.
    bool SetThumb(const plat::CPoint& point);
    // The clamped position of the point, without setting it.
    int CalcPos(const plat::CPoint& point);
    // Posts the horizontal-scroll message with the code and the position to the parent.
    void PostMessageToParent(int code);
    // Posts the notify message with the shared block (handle, identifier, code) to the parent.
    void PostNotificationToParent(int code);
    // Draws the channel / the thumb for the custom-draw notification.
    void DrawChannel(plat::NMCUSTOMDRAW& draw);
    void DrawThumb(plat::NMCUSTOMDRAW& draw);
    // Answers 0.
    long OnNotifyPos();
    // Does nothing: ticks are not drawn by the library.
    void DrawTicks();

    // Mouse handling, custom drawing and erasing.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

private:
    // The unclamped position of the point.
    double RawPos(const plat::CPoint& point);
    plat::LRESULT OnCustomDraw(plat::NMCUSTOMDRAW& draw, bool* answered);
    void OnLButtonDown(plat::LPARAM point);
    void OnMouseMove(plat::LPARAM point);
    void OnLButtonUp(plat::LPARAM point);
    void EraseBackground(plat::HDC dc);

    Texture background;
    bool dragging = false;
    bool moved = false;
    Slider* slider = nullptr;
    bool customDraw = false;
};

class Slider : public Control {
public:
    // A horizontal or vertical slider under the parent, custom drawn when asked.
    Slider(Window* parent, bool vertical, bool customDraw);

    // The position link: called with the position itself as its argument.
    void SetChangePosHdl(const Link& link) { positionHdl = link; }
    // While on, the slider hands the keyboard focus to its parent.
    void SetParentGrabsFocus(bool on) { parentGrabsFocus = on; }
    // The native position, minimum and maximum.
    virtual unsigned GetPos() const;
    virtual unsigned GetRangeMin() const;
    virtual unsigned GetRangeMax() const;
    // Sets the native range (nothing without a track bar).
    virtual void SetRange(unsigned min, unsigned max, bool redraw);
    // Shows a position the program computed: sets it with redraw and updates at once,
    // calling no link.
    virtual void FeedBack(unsigned position);
    // Calls the position link with the position.
    virtual void OnPositionChanged(int position);
    // The end of a track; does nothing here.
    virtual void OnEndTrack(int position);
    // Mouse release and press on the track bar; do nothing here.
    virtual void OnLButtonUp();
    virtual void OnLButtonDown();
    // The native tick frequency.
    void SetTickFreq(int frequency);
    // The native thumb rectangle.
    void GetThumbRect(plat::RECT* rect);
    // A notification block of the track bar: codes 0 to 7 call the position link with a
    // pointer to the position, code 8 calls OnEndTrack; false.
    bool ReflectNotification(unsigned message, long parameter);
    // Do nothing.
    void Resize() override;
    void CalcGeometry();
    // The background texture of the device and of the track bar's erasing.
    void ChangeBackgroundTexture(const Texture& texture) override;
    // Hands the focus to the parent while the parent grabs it.
    void OnSetFocus() override;
    // Calls the position link with the position before the key; false.
    bool KeyInput(const KeyEvent& event) override;
    // False: the native track bar paints itself.
    bool OwnPaintingAllowed() const override;
    // The platform track bar.
    RZSliderCtrl* GetPCSliderCtrl() const { return sliderCtrl; }

private:
    RZSliderCtrl* sliderCtrl = nullptr;
    bool parentGrabsFocus = false;
    Link positionHdl;
};
