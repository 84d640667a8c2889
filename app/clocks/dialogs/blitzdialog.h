#pragma once
// CBlitzDialog: the time control of a blitz game as minutes with an increment per move, and a
// time bonus (minutes and increment) that one side gets. It is opened on the caller's two
// periods (game and bonus) and writes them back on OK; it stores nothing itself.
#include <string>

#include "app/chess/timecontrolperiods.h"
#include "app/dialogs/rzframedialog.h"

class CBlitzDialog : public RZChessDialog {
public:
    // Controls of the description.
    static constexpr int kMinutes = 1002;
    static constexpr int kIncrement = 1003;
    static constexpr int kBonusMinutes = 1006;
    static constexpr int kBonusIncrement = 1008;
    static constexpr int kMinutesSpin = 1004;
    static constexpr int kIncrementSpin = 1005;
    static constexpr int kBonusMinutesSpin = 1007;
    static constexpr int kBonusIncrementSpin = 1009;
    // Presets: whole minutes, then minutes with an increment.
    static constexpr int kFiveMinutes = 1010;
    static constexpr int kTenMinutes = 1011;
    static constexpr int kTwentyFiveMinutes = 1012;
    static constexpr int kSixtyMinutes = 1013;
    static constexpr int kFourPlusTwo = 1014;
    static constexpr int kTwoPlusTwelve = 1015;
    static constexpr int kFifteenPlusTen = 1028;
    static constexpr int kNinetyPlusThirty = 1029;
    static constexpr int kMinutesLabel = 1101;
    static constexpr int kIncrementLabel = 1701;
    static constexpr int kBonusMinutesLabel = 1702;
    static constexpr int kBonusIncrementLabel = 1703;
    static constexpr int kPresetGroup = 1700;
    static constexpr int kHelpContext = 14;

    // The fields from the caller's periods: [0] the game, [1] the bonus.
    CBlitzDialog(plat::CWnd* parent, const TimeControl blitz[2]);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void DoDataExchange(plat::CDataExchange* exchange) override;

    // Writes the entered control into the two periods.
    void GetTimeControl(TimeControl blitz[2]);

    std::string minutes;
    std::string increment;
    std::string bonusMinutes;
    std::string bonusIncrement;
};

// A blitz dialog on the caller's periods; the caller runs it and deletes it.
CBlitzDialog* CreateBlitzDialog(plat::CWnd* parent, const TimeControl blitz[2]);
