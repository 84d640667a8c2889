#pragma once
// Classify all keys: the user chooses which of a database's key kinds are classified in one
// run. Only the kinds the database has can be seen chosen or be chosen.
#include "app/dialogs/rzdialog.h"

#include <array>
#include <cstdint>

class CClassifyAllKeysDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 1317;
    // The check box of each key kind, in the order of kKinds.
    static constexpr std::array<int, 5> kBoxes = {1799, 1803, 1800, 1801, 1802};
    // The key kinds offered: themes, strategy, tactics, endgames and openings.
    static constexpr std::array<std::uint32_t, 5> kKinds = {0x200000, 0x400000, 0x800000, 0x1000000,
                                                            4};

    // The dialog over the parent for the kinds of the mask (its low and high words).
    CClassifyAllKeysDia(plat::CWnd* parent, std::uint32_t low, std::uint32_t high);

    // Every box ticked and enabled exactly when its kind is in the mask; captions and title.
    plat::BOOL OnInitDialog() override;
    // The ticked kinds become the mask; ends with OK.
    void OnOK() override;

    // The chosen kinds after OK (the high word is 0); the offered ones before.
    std::uint32_t GetLow() const { return low; }
    std::uint32_t GetHigh() const { return high; }

private:
    std::uint32_t low;
    std::uint32_t high;
};

// Runs the dialog over the active frame: the mask of the ticked kinds after OK, else 0.
std::uint32_t AskKeyKindsToClassify(std::uint32_t low, std::uint32_t high);
