#pragma once
// CAnalysisFocusDia: the analysis-focus dialog of a session window in its least form: it keeps
// what the session tells it (who holds the focus, the notices, whether this client holds the
// focus) and, when it closes with its closing notice on, tells its window.
#include "framework/base/sstring.h"

#include <functional>

class CAnalysisFocusDia {
public:
    // The dialog of a window; the callback runs when the dialog closes with its notice on.
    explicit CAnalysisFocusDia(std::function<void()> onClosed) : onClosed_(std::move(onClosed)) {}

    void OnFocusGranted() { hasFocus = true; }
    void OnFocusLost() { hasFocus = false; }
    void ShowFocusHolder(const SString& text) { holder = text; }
    void ShowFocusNotice(const SString& text) { notice = text; }
    // Without the notice the window is not called back (it is going itself).
    void SetClosingNotice(bool on) { closingNotice_ = on; }
    // Closes the dialog; the window hears of it when the notice is on.
    void Close();

    bool hasFocus = false;
    SString holder;
    SString notice;

private:
    std::function<void()> onClosed_;
    bool closingNotice_ = true;
};
