#pragma once
// The search mask's page for medals: a box per medal of the 16 with which a native database
// marks remarkable games, and the row of the ticked medals above them. It reads and writes the
// medal word of the working mask and tells the dialog whether the group is in use (a medal
// ticked).
#include "app/dbwindow/search/cmedalsbasedialog.h"

#include <array>
#include <cstdint>

class CSearchMask;
class GameSearchMask;

class CSearchMedalsDialog : public CMedalsBaseDialog {
public:
    static constexpr unsigned kTemplate = 312;
    static constexpr int kReset = 1062;
    // The boxes of the medals, in bit order (bit 0 best game ... bit 15 user).
    static constexpr std::array<int, 16> kBoxes = {1059, 1061, 1060, 1063, 1064, 1065, 1066, 1067,
                                                   1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075};
    // Where the medal row stands (pixels from the page's top).
    static constexpr int kRowY = 2;

    // The page of the dialog (borrowed) over its working mask, its boxes set from the mask's
    // medal word.
    CSearchMedalsDialog(CSearchMask& dialog, const GameSearchMask& mask);

    // Texts, the medal row and the boxes.
    plat::BOOL OnInitDialog() override;
    // Box clicks and Reset.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Enter: the dialog's OK.
    void OnOK() override;
    // Escape: the dialog ends with 0.
    void OnCancel() override;

    // The medal word of the ticked boxes.
    std::uint16_t GetMedals() const override { return medals; }
    // Takes the boxes' state (nothing before the window exists).
    void ReadControls();
    // Writes the medal word into the mask.
    void WriteMask(GameSearchMask& target) const;
    // Clears every box and tells the dialog the group is off.
    void Reset();

private:
    void WriteControls();

    CSearchMask& dialog;
    std::uint16_t medals = 0;
    bool updating = false;
};
