#pragma once
// OptionsPage: the base of the options sheet's pages. A page keeps a word of change bits that
// its control handlers set (each also enables the sheet's Apply button); the sheet calls Apply
// when the user presses Apply and StoreOnOk (through OnOK) when the user confirms the sheet, and
// reads the bits left after OK to tell the program what changed.
#include "app/clocks/dialogs/dialognumbers.h"
#include "app/dialogs/rzpropertysheet.h"

#include <cstdint>
#include <span>

class OptionsPage : public RZPropertyPage {
public:
    // A control and the message number of its caption.
    struct Caption {
        int id;
        std::int32_t text;
    };

    using RZPropertyPage::RZPropertyPage;

    // Stores the page and announces its changes; true.
    virtual bool Apply() = 0;
    // Stores the page when the sheet is confirmed (its change bits stay for the sheet).
    virtual void StoreOnOk() = 0;
    // The sheet's OK reaches every page while its window exists: the page stores.
    void OnOK() override { StoreOnOk(); }
    // The change bits not yet announced.
    std::uint32_t GetChangeBits() const { return changeBits; }

protected:
    // Sets the bits and enables the sheet's Apply button.
    void MarkChanged(std::uint32_t bits);
    // Clears the change bits once they are announced.
    void ClearChangeBits() { changeBits = 0; }
    // Enables the sheet's Apply button.
    void EnableApply();
    // Each control's caption from the message catalog as the text stands.
    void SetCaptions(std::span<const Caption> captions);
    // Each control's caption with "~" made the mnemonic marker "&".
    void SetUiCaptions(std::span<const Caption> captions);
    // Each control's caption with "~" and "&" removed.
    void SetPlainCaptions(std::span<const Caption> captions);

    // A group of radio buttons and the field that holds the index of its checked button.
    struct RadioGroup {
        std::span<const int> buttons;
        int* index;
    };
    // A click on a radio button: its group's field takes the button and every group shows its
    // field again (an automatic radio button may have cleared the page's other groups); false
    // when the control is no button of the groups.
    bool SelectRadio(std::span<const RadioGroup> groups, int id);

    // The index of the checked button among the buttons; -1 when none is checked.
    int CheckedIndex(std::span<const int> buttons) const;
    // Checks the button at the index and clears the others (none for -1).
    void CheckIndex(std::span<const int> buttons, int index);
    // Whether the control is checked.
    bool IsChecked(int id) const;
    // Checks or clears the control.
    void SetChecked(int id, bool checked);

private:
    std::uint32_t changeBits = 0;
};
