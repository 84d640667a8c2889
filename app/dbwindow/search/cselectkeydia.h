#pragma once
// Installing a key in a database window: one of three built-in choices (the big or the small
// openings key, an empty key) or a key file chosen on disk.
#include "app/dialogs/rzdialog.h"

#include <array>
#include <cstdint>

class DirEntry;

class CSelectKeyDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 1316;
    static constexpr std::array<int, 3> kRadios = {1798, 1799, 1800};
    static constexpr int kKeyFile = 1134;
    // The choice after a key file was chosen.
    static constexpr int kChosenFile = 3;

    // The dialog over the parent for the key kind (its low and high words; the chooser starts
    // on that kind's key files and offers every key file); a chosen key file goes to chosen
    // (borrowed).
    CSelectKeyDia(plat::CWnd* parent, std::uint32_t low, std::uint32_t high, DirEntry& chosen);

    // The second choice selected.
    plat::BOOL OnInitDialog() override;
    // The key-file button: a confirmed file ends the dialog with OK.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The selected radio button is kept; ends with OK.
    void OnOK() override;

    // 0 to 2 for the radio buttons, 3 after a chosen key file.
    int GetChoice() const { return choice; }

private:
    void ChooseKeyFile();

    DirEntry& chosen;
    std::uint64_t keyKind;
    int choice = -1;
};

// Runs the dialog over the parent (the active frame when null): 0 when cancelled, 1 to 3 for
// the three built-in choices, 4 when a key file was chosen, its path then in chosen.
int AskKeyInstall(plat::CWnd* parent, std::uint32_t low, std::uint32_t high, DirEntry& chosen);
