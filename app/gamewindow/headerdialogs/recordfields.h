#pragma once
// What the game header sheet and its record editors share: numbers typed into fields, packed
// dates built from three known-or-not fields, and the country list of nation names.
#include "framework/base/sstring.h"
#include "platform/window/window.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace plat {
class CDialog;
}

// The number a field's text starts with; 0 for a text that is no number.
int NumberOfText(const std::string& text);

// A packed date (year × 512 + month × 32 + day) from the year, month and day fields: a field
// whose box is clear gives 0, the others are clamped to 0-4000, 0-12 and 0-31.
std::uint32_t PackedDateOfFields(const std::array<bool, 3>& known,
                                 const std::array<std::string, 3>& texts);

// A drop-down list of the nation names sorted by name; its entries stand for nation codes.
class NationList {
public:
    // Fills the list control with the names.
    static void Fill(plat::HWND list);
    // The nation of a list entry; 0 for no entry or one outside the list.
    static std::int32_t NationOfEntry(int entry);
    // The entry of a nation; -1 for nation 0 or one not in the list.
    static int EntryOfNation(std::int32_t nation);
};

// A caption a dialog sets when it opens: the control, its catalog text (mnemonics removed)
// and whether a colon follows.
struct DialogCaption {
    int id;
    int text;
    bool colon;
};
// Sets the captions of the dialog's controls.
void SetDialogCaptions(plat::CDialog& dialog, std::span<const DialogCaption> captions);

// The range of a spin control.
struct SpinRange {
    int id;
    int low;
    int high;
};
// Sets the ranges of the dialog's spins.
void SetSpinRanges(plat::CDialog& dialog, std::span<const SpinRange> spins);
