#pragma once
// The window of a progress display: the dialog of template 384 (one bar) or 25083 (an overall
// bar above the bar of the current step) from the frame's resource library, which shows what
// the program's progress displays (app/core/feedback/feedbackdialog.h) hand to the
// user-interface service. Cancel (and Return) runs the display's cancel handling; Escape does
// the same and hides the two-bar dialog; the close box closes it only while closing is allowed.
// The dialog widens, within the screen's work area, so that its caption and its status lines
// show whole.
#include "app/dialogs/rzframedialog.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/system/uiservice.h"

#include <functional>
#include <vector>

// Whether the layer's own progress controls show the bars (true: the layer has one control
// kind for every system).
bool UseSystemProgressBar();

class ProgressDialog : public RZFrameDialog {
public:
    // Catalog texts of the title and the cancel button.
    static constexpr int TitleMessage = 982;
    static constexpr int CancelMessage = 633;

    // The dialog of the template; onCancel runs for Cancel and Escape.
    ProgressDialog(int templateId, std::function<void()> onCancel);

    // Makes the hidden window, placed over the active frame (or the screen's work area);
    // false when the description is missing.
    bool CreateHidden();
    // Shows what the state holds: caption, texts, bars, the cancel button and visibility.
    void Show(const plat::ProgressState& state);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnCancel() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    // The cancel button: Return sent to it while the run pumps its messages (no dialog
    // handling reads the keys then) presses it.
    class EndButton : public plat::CButton {
    public:
        explicit EndButton(ProgressDialog& dialog) : dialog(dialog) {}
        plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                            plat::LRESULT* result) override;

    private:
        ProgressDialog& dialog;
    };

    // Cancels when the cancel button shows (as the state asks).
    void PressEnd();
    void SetBar(int control, std::int64_t range, std::int64_t position);
    // Widens the dialog and its controls across it until the caption and the status lines fit.
    void FitTexts();
    // Keeps the template's client width, frame and control places: what every fit starts from.
    void RecordTemplateLayout();
    // The client width at which the status lines and the caption show whole.
    int WidthForTexts() const;
    // Where a control of the template's place goes when its dialog, the template's width wide,
    // is made the width wide.
    static plat::RECT PlaceAtWidth(const plat::RECT& place, int templateWidth, int width);

    struct PlacedControl {
        plat::HWND window = nullptr;
        plat::RECT place{0, 0, 0, 0};
    };
    struct TemplateLayout {
        int width = 0;  // the template's client width
        int frame = 0;  // what the window's frame adds to it
        int fitted = 0; // the client width last set
        std::vector<PlacedControl> controls;
    };

    int bars;
    EndButton endButton{*this};
    bool closeAllowed = false;
    bool cancelShown = true;
    std::function<void()> cancel;
    TemplateLayout layout;
};
