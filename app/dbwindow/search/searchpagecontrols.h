#pragma once
// What the search mask's pages share: check boxes read and set by identifier, numbers typed
// into edits read without overflow, and the catalog texts put on labels.
#include "platform/dialogs/dialog.h"

#include <cstdint>
#include <span>
#include <string>

namespace searchpage {

// A label's catalog text: the control and the message number, with ":" added when colon is set.
struct Label {
    int control;
    int message;
    bool colon;
};

// Whether the check box or radio button is ticked.
bool IsChecked(const plat::CDialog& page, int id);
// Ticks or clears the check box or radio button.
void SetChecked(plat::CDialog& page, int id, bool checked);
// The leading decimal number of a typed text ("1.000" reads 1000, "12x" 12, empty 0), held at
// 65535 however many digits are typed.
std::uint16_t ReadNumber(const std::string& text);
// Puts the catalog texts of the labels on their controls.
void SetLabels(plat::CDialog& page, std::span<const Label> labels);
// Sets the spinner's range.
void SetSpinRange(plat::CDialog& page, int spin, int low, int high);

} // namespace searchpage
