#pragma once
// Push buttons of generated pages run an action rather than change a value: the button
// window calls its control's action link with a ButtonClick and then does what the action
// asked (close the dialog with OK or Cancel, restart the program after OK). The colour
// chooser is a button beside a colour swatch; its action runs the colour chooser.
#include "app/dialogs/controls/autodialogcontrol.h"
#include "framework/draw/bitmap.h"
#include "framework/window/dialogbitmapbutton.h"

// What a button's action is told and may ask for.
struct ButtonClick {
    bool closeOk = false;        // close the dialog with OK
    bool closeCancel = false;    // close the dialog with Cancel (when not closeOk)
    bool checked = false;        // the button's check state after the click
    std::int32_t restart = 0;    // with closeOk: 1 (or 2) restarts the program
    plat::HWND button = nullptr; // the button window
    RZAutoDialogControl* control = nullptr;
};

// The push button of a generated control: runs the owner's action on the release of the
// left button and of the space bar, then acts on the click record.
class RZControlButtonImpl : public plat::CControlWnd {
public:
    explicit RZControlButtonImpl(RZAutoDialogControl* owner) : owner(owner) {}
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    RZAutoDialogControl* owner;
};

// The owner-drawn bitmap button of a generated control: runs the owner's action on the
// release of the left button, then closes with OK or Cancel as asked (no restart, no keys).
class RZControlBitmapButtonImpl : public RZDialogBitmapButton {
public:
    explicit RZControlBitmapButtonImpl(RZAutoDialogControl* owner) : owner(owner) {}
    // Destroys the window when it still exists.
    ~RZControlBitmapButtonImpl() override;
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    RZAutoDialogControl* owner;
};

// A push button of a PushButtonItem.
class RZControlButton : public RZAutoDialogControl {
public:
    // Buttons with the default value part are at most this wide.
    static constexpr int MaxDefaultWidth = 160;

    RZControlButton(const SString& caption, const SString& name, const Link& action);
    // With a bitmap: an owner-drawn bitmap button when the framework draws with visual styles.
    RZControlButton(const Bitmap& bitmap, const SString& name, const Link& action,
                    const SString& caption);
    // Two lines high, 0.6 below, the action as the action link.
    void SetAction(const Link& action);
    // valuePercent of the width, rounded; at most 160 with the default 50 percent.
    Size GetSize(int availableWidth, int lineHeight) override;
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;

    // An RZControlButtonImpl or an RZControlBitmapButtonImpl.
    std::unique_ptr<plat::CWnd> buttonWindow;
    Bitmap bitmap;

private:
    // Creates the bitmap button with the bitmap and the parent's font, routed to its object.
    bool CreateBitmapButtonWindow(RZControlBitmapButtonImpl& button, const plat::RECT& rect,
                                  plat::HWND parent);
};

// A button that opens the colour chooser beside a swatch of the colour.
class RZControlColor : public RZAutoDialogControl {
public:
    // The colour is 0x00BBGGRR (not owned).
    explicit RZControlColor(std::uint32_t& value);
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    void SetFocus() override;
    // Runs the colour chooser over the page with the colour preset; a confirmed colour
    // becomes the value and the swatch's colour.
    bool ShowColorDialog();

    std::uint32_t& value;
    std::unique_ptr<RZControlButtonImpl> buttonWindow;
    plat::HWND parentWindow = nullptr;
    AutoControlWindow swatchHost;

private:
    long ColorClick(void* click);
    void PaintSwatch();
};
