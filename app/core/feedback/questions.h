#pragma once
// The ready-made questions: message boxes with the program's standard caption, asked through
// the feedback manager over the active frame window. Without a feedback manager every
// question is answered Cancel (or No).
#include "framework/base/sstring.h"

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
