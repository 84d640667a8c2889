/*
 * Reads and writes dialog controls by identifier through window messages, and turns typed text
 * into numbers that fit 16 bits.
 */
#include "app/dbwindow/search/searchpagecontrols.h"

#include "app/core/texts/messagecatalog.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/spincontrol.h"

namespace searchpage {

bool IsChecked(const plat::CDialog& page, int id) {
    // A box in the third, indeterminate state counts as not ticked.
    return plat::SendMessage(page.GetDlgItem(id), plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void SetChecked(plat::CDialog& page, int id, bool checked) {
    plat::SendMessage(page.GetDlgItem(id), plat::BM_SETCHECK,
                      checked ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

std::uint16_t ReadNumber(const std::string& text) {
    constexpr std::uint32_t kLargest = 0xFFFF;
    std::uint32_t value = 0;
    for (const char character : text) {
        // A thousands separator between digits is skipped; anything else ends the number.
        if (character == '.' || character == ',')
            continue;
        if (character < '0' || character > '9')
            break;
        // Capping at each digit keeps the next step at 655359 or less, so 32 bits can't overflow.
        // "70000" reaches 7000, then is held at 65535.
        value = std::min(kLargest, value * 10 + static_cast<std::uint32_t>(character - '0'));
    }
    return static_cast<std::uint16_t>(value);
}

void SetLabels(plat::CDialog& page, std::span<const Label> labels) {
    for (const Label& label : labels) {
        std::string text = GetPlainMessageText(label.message).GetStr();
        // Without a catalog text the control keeps the label it already has.
        if (text.empty())
            continue;
        if (label.colon)
            text += ":";
        page.SetDlgItemText(label.control, text);
    }
}

void SetSpinRange(plat::CDialog& page, int spin, int low, int high) {
    // The 32-bit message takes low and high as separate parameters, so neither is cut to 16 bits.
    plat::SendMessage(page.GetDlgItem(spin), plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low),
                      high);
}

} // namespace searchpage
