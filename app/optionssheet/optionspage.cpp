/*
 * Gives the option pages their shared handling of captions, check boxes, radio groups and the
 * Apply button. Pages pass in tables of control numbers, and the helpers look up the controls in
 * the page's own window, so that window must exist first.
 */
#include "app/optionssheet/optionspage.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

void OptionsPage::MarkChanged(std::uint32_t bits) {
    changeBits |= bits;
    EnableApply();
}

// Does nothing while the page has no sheet or the sheet has no window; bits set by MarkChanged are
// kept all the same.
void OptionsPage::EnableApply() {
    if (plat::CPropertySheet* sheet = GetSheet(); sheet && sheet->m_hWnd)
        if (plat::HWND apply = sheet->GetDlgItem(plat::ID_APPLY_NOW))
            plat::EnableWindow(apply, 1);
}

void OptionsPage::SetCaptions(std::span<const Caption> captions) {
    for (const Caption& caption : captions)
        SetDlgItemText(caption.id, GetMessageText(caption.text).GetStr());
}

void OptionsPage::SetUiCaptions(std::span<const Caption> captions) {
    for (const Caption& caption : captions)
        SetDlgItemText(caption.id, GetUiMessageText(caption.text).GetStr());
}

void OptionsPage::SetPlainCaptions(std::span<const Caption> captions) {
    for (const Caption& caption : captions)
        SetDlgItemText(caption.id, GetUiMessageText(caption.text, true).GetStr());
}

bool OptionsPage::SelectRadio(std::span<const RadioGroup> groups, int id) {
    bool found = false;
    for (const RadioGroup& group : groups) {
        const auto button = std::find(group.buttons.begin(), group.buttons.end(), id);
        // The position in the group becomes the field's value: with buttons 1305 and 1306, a click
        // on 1306 stores 1.
        if (button != group.buttons.end()) {
            *group.index = static_cast<int>(button - group.buttons.begin());
            found = true;
        }
    }
    if (!found)
        return false;
    // Redrawing waits until the button is found, so a foreign control number changes neither
    // fields nor buttons.
    for (const RadioGroup& group : groups)
        CheckIndex(group.buttons, *group.index);
    return true;
}

int OptionsPage::CheckedIndex(std::span<const int> buttons) const {
    for (std::size_t index = 0; index < buttons.size(); ++index)
        if (IsChecked(buttons[index]))
            return static_cast<int>(index);
    return -1;
}

// An index of -1 equals no position, so it clears the whole group.
void OptionsPage::CheckIndex(std::span<const int> buttons, int index) {
    for (std::size_t button = 0; button < buttons.size(); ++button)
        SetChecked(buttons[button], static_cast<int>(button) == index);
}

bool OptionsPage::IsChecked(int id) const {
    return IsButtonChecked(GetDlgItem(id));
}

void OptionsPage::SetChecked(int id, bool checked) {
    CheckButton(GetDlgItem(id), checked);
}
