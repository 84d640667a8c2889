#pragma once
// The window of a progress display: the dialog of template 384 (one bar) or 25083 (an overall
// bar above the bar of the current step) from the frame's resource library, which shows what
// the program's progress displays (app/core/feedback/feedbackdialog.h) hand to the
// user-interface service. Cancel runs the display's cancel handling; Escape does the same and
// hides the two-bar dialog; the close box closes it only while closing is allowed.
#include "app/dialogs/rzframedialog.h"
#include "platform/system/uiservice.h"

#include <functional>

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
    void SetBar(int control, std::int64_t range, std::int64_t position);

    int bars;
    bool closeAllowed = false;
    std::function<void()> cancel;
};
