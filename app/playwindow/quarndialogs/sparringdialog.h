#pragma once
// CSparringDia: the set-up of sparring, where the engine lays traps for the user: how deep
// they are (five levels), whether the program points out a winning chance, and whether the
// clock runs. It edits the play kernel's sparring record and the play settings.
#include "app/dialogs/rzframedialog.h"

#include <cstdint>

class PlayingParams;

// The sparring record of the play kernel: the depth of the traps (0 very easy to 4 hardest)
// and whether winning chances are pointed out.
struct SparringSettings {
    static constexpr std::int16_t kHardest = 4;
    std::int16_t level = 0;
    bool winSignal = true;
    // The record as the play settings keep it; a stored level outside 0 to 4 is brought
    // into that range.
    static SparringSettings FromPlaySettings(const PlayingParams& playing);
};

class CSparringDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 476;
    static constexpr int kHelpTopic = 94;
    static constexpr int kWinSignal = 1046, kUseClock = 1736, kDepthGroup = 1592;
    // The level radios, from very easy to hardest.
    static constexpr int kLevels[] = {1596, 1593, 1594, 1595, 1597};

    // The dialog over the parent on the record and the play settings (both kept by the
    // caller).
    CSparringDia(plat::CWnd* parent, SparringSettings& settings, PlayingParams& playing);
    // Texts; the level radio, the signal and the clock from the record and the settings.
    plat::BOOL OnInitDialog() override;
    // Ends the dialog, then stores the level and the signal into the record and into
    // "SparringLevel" and "SparringSignal", and the clock into "HandicapUseClock".
    void OnOK() override;

private:
    SparringSettings& settings;
    PlayingParams& playing;
};

// Runs the sparring dialog over the current frame; true when confirmed. Cancel changes
// neither the record nor the settings.
bool RunSparringDialog(SparringSettings& settings, PlayingParams& playing);
