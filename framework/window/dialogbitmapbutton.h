#pragma once
// RZDialogBitmapButton: an owner-drawn push button of the program's dialogs that shows an
// image (a bitmap set with SetPngBitmap, else the platform button's image) and, with visual
// styles on, the themed button with its text; with the newer effects it cross-fades between
// states and lets a default button pulse. CDCBitmap: the memory picture the drawing uses.
#include "framework/draw/bitmap.h"
#include "framework/draw/geometry.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

// A memory device context that is copied onto its target when it ends.
class CDCBitmap {
public:
    // A context compatible with `dc` with the object selected (nothing for null).
    CDCBitmap(plat::HDC dc, plat::HGDIOBJ object);
    // A context compatible with the target holding a new bitmap of the rectangle's size; the
    // drawing uses the target's coordinates (the rectangle starts at the origin here).
    CDCBitmap(plat::HDC target, const plat::RECT& rect);
    // Copies a created bitmap onto the target at the rectangle, then frees everything.
    ~CDCBitmap();
    CDCBitmap(const CDCBitmap&) = delete;
    CDCBitmap& operator=(const CDCBitmap&) = delete;

    // The memory context.
    plat::HDC GetSafeHdc() const { return memory; }

private:
    plat::HDC target = nullptr;
    plat::RECT rect{0, 0, 0, 0};
    plat::HDC memory = nullptr;
    plat::HBITMAP created = nullptr;
    plat::HGDIOBJ previous = nullptr;
};

// Dialog codes of the button.
constexpr plat::UINT DLGC_BUTTON = 0x2000;
constexpr plat::UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr plat::UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
// The dialog-code query and the animation timer's number.
constexpr plat::UINT WM_GETDLGCODE = 0x0087;
constexpr plat::UINT_PTR DialogButtonTimer = 200;

class RZDialogBitmapButton : public plat::CButton {
public:
    // Theme states of a push button.
    static constexpr int StateNormal = 1;
    static constexpr int StateHot = 2;
    static constexpr int StatePressed = 3;
    static constexpr int StateDisabled = 4;
    static constexpr int StateDefaulted = 5;

    // No timer, no state yet, fade alpha step 25, newer effects unknown, no bitmap.
    RZDialogBitmapButton();
    // Deletes the fade picture.
    ~RZDialogBitmapButton() override;

    // Keeps a copy of the bitmap (ColorMagenta transparent) for the next drawings.
    void SetPngBitmap(const Bitmap& bitmap);
    // Draws the button into a memory picture and copies it to the request's context.
    virtual void DrawItem(plat::DRAWITEMSTRUCT* item);
    // The dialog code: button, plus default or non-default push button when enabled.
    plat::UINT OnGetDlgCode();
    // Tracks the default-button style and keeps the button owner-drawn.
    plat::LRESULT OnSetStyle(plat::WPARAM style, plat::LPARAM redraw);
    // The animation tick.
    void OnTimer(plat::UINT_PTR id);
    // True without erasing.
    bool OnEraseBkgnd(plat::HDC dc);
    // Stops the timer and deletes the fade picture.
    void OnDestroy();
    // Draw requests reflected from the parent.
    plat::BOOL OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                             plat::LRESULT* result) override;
    // The button's own messages.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    // Blends the source rectangle onto the destination with one opacity (clamped to 0..255).
    static bool AlphaBlt(plat::HDC dest, const plat::RECT& destRect, plat::HDC source,
                         const plat::RECT& sourceRect, int alpha);
    // The fade length from the previous to the new state, in timer ticks.
    static int FadeSteps(int newState, int previousState);

    // The state last drawn (0 before the first drawing) and the default flag.
    int GetDrawnState() const { return state; }
    bool IsDefaultButton() const { return defaultButton != 0; }

protected:
    // Whether the newer effects are used: a Windows NT platform above version 5.
    bool UseVistaEffects();
    // Whether the mouse is over the button.
    bool HitTest();
    // The classic button: face colour, raised or sunken frame, focus frame.
    void DrawNonThemedButtonBackground(plat::HDC dc, const plat::RECT& rect, bool pushed,
                                       bool focused, bool enabled);
    // The cross-fade from the previous state's picture and the default button's pulse.
    void DrawThemedVistaEffects(plat::HDC dc, int drawState, const plat::RECT& rect);
    // Draws the text into the content rectangle; the measured width.
    int DrawContent(plat::HDC dc, const std::string& text, plat::RECT content, plat::UINT format,
                    int drawState, bool hidePrefix);
    // Draws the window text in the content rectangle by the button's style; its width.
    int DrawTextContent(plat::HDC dc, const plat::RECT& content, int drawState);

private:
    void DrawThemedBackground(plat::HDC dc, const plat::RECT& rect, int drawState);
    void DrawImage(plat::HDC dc, const plat::RECT& rect, plat::HBITMAP image, int textWidth);

    int timerRunning = 0;
    int hot = 0;
    int state = 0;
    int pulse = 0;
    int fadeSteps = 0;
    int fadeAlphaStep = 25;
    int newerEffects = -1;
    plat::HBITMAP fadePicture = nullptr;
    int defaultButton = 0;
    Bitmap pngBitmap;
    bool settingStyle = false;
};
