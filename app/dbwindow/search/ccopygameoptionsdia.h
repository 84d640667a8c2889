#pragma once
// Copy games: which range of the source database's games a copy into the target takes. The
// count of the range follows the typed numbers; on OK the range is held to the source's games.
#include "app/dialogs/rzdialog.h"

#include <cstdint>

class GameCopyOptions;

class CCopyGameOptionsDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 313;
    static constexpr int kSourceName = 1001, kTargetName = 1003, kFirst = 1279, kFirstSpin = 1280,
                         kLast = 1281, kLastSpin = 1282, kCount = 1859;

    // The dialog over the parent on the options (borrowed).
    CCopyGameOptionsDia(plat::CWnd* parent, GameCopyOptions& options);

    // Names, the range, spinners 1 to the source's game count and the count text.
    plat::BOOL OnInitDialog() override;
    // Changes of the two numbers update the count text.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The range, held to 1..count with first <= last, goes into the options (the copy question
    // that runs the dialog makes them classify into every key kind); ends with OK.
    void OnOK() override;

    // A typed game number: every "." removed, then the leading decimal number (0 without one).
    static std::int32_t ReadGameNumber(const std::string& text);

private:
    // The range of the typed numbers held to the source's games.
    void ClampedRange(std::int32_t& first, std::int32_t& last) const;
    void UpdateCount();

    GameCopyOptions& options;
    bool updating = true;
};

// Runs the dialog over the active frame on the options; false without asking when the range
// ends before game 1, else true when it ended with OK.
bool AskCopyGameOptions(GameCopyOptions& options);
