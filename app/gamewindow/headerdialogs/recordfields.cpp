/*
 * Converts between what dialogs show and what records hold, and applies tables of captions and
 * spin ranges to a dialog's controls. The nation list rests on one sorted table, built on first
 * use and shared by filling the control and by both look-ups, so a list position and a table index
 * mean the same nation. Dates are packed from text fields that are read leniently and then
 * clamped.
 */
#include "app/gamewindow/headerdialogs/recordfields.h"

#include "app/core/nations/nationtable.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/dialogs/dialog.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The nations with a name, sorted by it: one entry of the country lists each.
const std::vector<std::pair<std::string, std::int32_t>>& SortedNations() {
    static const std::vector<std::pair<std::string, std::int32_t>> nations = [] {
        std::vector<std::pair<std::string, std::int32_t>> list;
        // Starts at 1 because code 0 means no nation; codes without a name get no entry, so
        // entries and codes do not run in step.
        for (std::int32_t nation = 1; nation < NationCount; ++nation) {
            const std::string name = GetNationText(nation).GetStr();
            if (!name.empty())
                list.emplace_back(name, nation);
        }
        // Pairs compare by name first and by code second, so nations of equal name have a fixed
        // order.
        std::stable_sort(list.begin(), list.end());
        return list;
    }();
    return nations;
}

} // namespace

int NumberOfText(const std::string& text) {
    return std::atoi(text.c_str());
}

// The highest values fit their bit fields, so the parts never overlap: 2001, 5 and 7 give 2001 *
// 512 + 5 * 32 + 7 = 1024679. A month typed as 15 becomes 12, and a negative number becomes 0.
std::uint32_t PackedDateOfFields(const std::array<bool, 3>& known,
                                 const std::array<std::string, 3>& texts) {
    static constexpr std::array<int, 3> kHighest = {4000, 12, 31};
    static constexpr std::array<int, 3> kShift = {9, 5, 0};
    std::uint32_t date = 0;
    for (std::size_t part = 0; part < 3; ++part)
        if (known[part])
            date |=
                static_cast<std::uint32_t>(std::clamp(NumberOfText(texts[part]), 0, kHighest[part]))
                << kShift[part];
    return date;
}

// Expects an empty control that keeps the order of insertion; otherwise its positions would not
// match the table that NationOfEntry and EntryOfNation index.
void NationList::Fill(plat::HWND list) {
    for (const auto& [name, nation] : SortedNations())
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.c_str()));
}

std::int32_t NationList::NationOfEntry(int entry) {
    const auto& nations = SortedNations();
    // The check for negative entries also covers the -1 a combo box reports when nothing is
    // selected.
    return entry >= 0 && entry < static_cast<int>(nations.size())
               ? nations[static_cast<std::size_t>(entry)].second
               : 0;
}

int NationList::EntryOfNation(std::int32_t nation) {
    const auto& nations = SortedNations();
    for (std::size_t entry = 0; entry < nations.size(); ++entry)
        if (nations[entry].second == nation)
            return static_cast<int>(entry);
    return -1;
}

void SetDialogCaptions(plat::CDialog& dialog, std::span<const DialogCaption> captions) {
    for (const DialogCaption& caption : captions) {
        std::string text = GetUiMessageText(caption.text, true).GetStr();
        if (caption.colon)
            text += ":";
        dialog.SetDlgItemText(caption.id, text);
    }
}

void SetSpinRanges(plat::CDialog& dialog, std::span<const SpinRange> spins) {
    for (const SpinRange& spin : spins)
        plat::SendMessage(dialog.GetDlgItem(spin.id), plat::UDM_SETRANGE32,
                          static_cast<plat::WPARAM>(spin.low), spin.high);
}
