#pragma once
// The ready-made questions: message boxes with the program's standard caption, asked through
// the feedback manager over the active frame window. Without a feedback manager every
// question is answered Cancel (or No). A number is asked through the installed answerer: the
// program installs its entry dialog (app/dialogs/askdialogs.h), tests a script. The entry
// dialogs themselves live with the dialogs; code below the windows asks only through here.
#include "framework/base/sstring.h"

#include <functional>

// OK and Cancel with a question icon; true when OK was pressed.
bool AskOkCancel(const SString& text);
// Yes and No with a question icon under the caption; Yes is the default button when mode is 1,
// otherwise No. True when Yes was pressed.
bool AskYesNoWithTitle(const SString& text, const SString& caption, int mode);
// AskYesNoWithTitle under the standard caption.
bool AskYesNo(const SString& text, int mode);
// Yes, No and Cancel without icon; the default button is No for 2, Cancel for 3, otherwise
// Yes. Answers the pressed button: Yes 6, No 7, Cancel 2.
int AskYesNoCancel(const SString& text, const SString& caption, int defaultButton);

// A number within minimum .. maximum from the installed answerer; false when it was
// cancelled, value unchanged then. The answer is brought into the bounds. Without an answerer
// the proposed value is taken (true).
bool AskNumber(const SString& prompt, int& value, int minimum, int maximum);
// What answers AskNumber: true and the number when the user confirmed.
using NumberAnswerer =
    std::function<bool(const SString& prompt, int& value, int minimum, int maximum)>;
// Installs the answerer of AskNumber (an empty one restores the default).
void SetNumberAnswerer(NumberAnswerer answerer);
