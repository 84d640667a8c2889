#pragma once
// The ready-made entry dialogs: a number, a line of text (with a title, with suggestions, or
// masked as a password) and a choice between two texts, each asked with one call. Each builds
// a small settings model with one variable "V" that has the keyboard focus, runs its modal
// options dialog over the active frame, and reads "V" back only when the user confirmed; the
// caller's value is left as it was otherwise, also when dialogs are not allowed (the quiet
// state). The ready-made questions (OK/Cancel, Yes/No, Yes/No/Cancel) and AskNumber come
// with them from questions.h, which code below the windows uses alone.
#include "app/core/feedback/questions.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

// The catalog messages of the entry dialogs' titles.
inline constexpr std::int32_t AskNumberTitleMessage = 977;
inline constexpr std::int32_t AskTextTitleMessage = 1078;
inline constexpr std::int32_t AskPasswordTitleMessage = 1145;
// The longest text the text dialogs take is one less than this.
inline constexpr std::int32_t AskTextMaxLength = 255;
// The least width of the text field of AskForTextWithTitle, in pixels.
inline constexpr std::int32_t AskTextMinWidth = 380;

// The number dialog: a whole number within min .. max under the prompt; true and value set
// when confirmed. InstallEntryDialogs makes it the answerer of AskNumber (questions.h).
bool RunNumberDialog(const SString& prompt, int& value, int min, int max);
// Makes the entry dialogs answer the window-free requests of questions.h.
void InstallEntryDialogs();
// AskNumber for a long value, changed only when confirmed.
bool AskNumberInPlace(const SString& prompt, long& value, long min, long max);
// A line of text under the title and the prompt, starting with text; true and text set when
// confirmed.
bool AskForTextWithTitle(const SString& title, const SString& prompt, SString& text);
// The event director's dialogs' name of the same.
inline bool AskForTextTitled(const SString& title, const SString& prompt, SString& text) {
    return AskForTextWithTitle(title, prompt, text);
}
// AskForTextWithTitle under the standard title.
bool AskForText(const SString& prompt, SString& text);
// The online dialogs' name of AskForText: the one-text input dialog under the standard title
// with the caption as its label.
inline bool AskTextInput(const SString& caption, SString& text) {
    return AskForText(caption, text);
}
// A password, shown masked, starting with text; true and text set when confirmed.
bool AskPassword(const SString& prompt, SString& text);
// A line of text offered from the suggestions (the first one stands in the field at first);
// true and text set to the entered or chosen text when confirmed.
bool AskForTextWithSuggestions(const SString& prompt, const std::vector<SString>& suggestions,
                               SString& text);
// One of two texts as radio buttons, the second chosen at first when preselect is 2; answers
// 1 or 2 when confirmed, -1 otherwise.
int AskChoiceOfTwo(const SString& first, const SString& second, const SString& title,
                   int preselect);
