#pragma once
// CTournDialog: the time control of a tournament game as up to two periods of moves in a time,
// then a final period for the rest of the game, each with an increment per move. It is opened
// on the caller's three periods and writes them back on OK; it stores nothing itself.
#include <string>

#include "app/chess/timecontrolperiods.h"
#include "app/dialogs/rzframedialog.h"

class CTournDialog : public RZChessDialog {
public:
    // Controls of the description: hours, minutes, moves and increment of each row.
    static constexpr int kHours1 = 1002;
    static constexpr int kMinutes1 = 1003;
    static constexpr int kMoves1 = 1006;
    static constexpr int kIncrement1 = 1029;
    static constexpr int kHours2 = 1018;
    static constexpr int kMinutes2 = 1020;
    static constexpr int kMoves2 = 1022;
    static constexpr int kIncrement2 = 1016;
    static constexpr int kFinalHours = 1024;
    static constexpr int kFinalMinutes = 1026;
    static constexpr int kFinalIncrement = 1962;
    // Presets, in the order of the preset table.
    static constexpr int kFirstPreset = 1010;
    static constexpr int kPresetCount = 6;
    static constexpr int kHelpContext = 13;
    // The range of an increment in seconds.
    static constexpr int kMaxIncrement = 999;

    // The rows from the caller's periods.
    CTournDialog(plat::CWnd* parent, const TimeControl tournament[3]);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void DoDataExchange(plat::CDataExchange* exchange) override;

    // Writes the entered control into the three periods.
    void GetTimeControl(TimeControl tournament[3]);

    // One row of the dialog: hours and minutes of its time, its moves (not in the final row)
    // and its increment in seconds.
    struct Row {
        std::string hours = "0";
        std::string minutes = "0";
        std::string moves = "0";
        int increment = 0;
    };
    Row first;
    Row second;
    Row final;

private:
    void ApplyPreset(int index);
};

// A tournament dialog on the caller's periods; the caller runs it and deletes it.
CTournDialog* CreateTournDialog(plat::CWnd* parent, const TimeControl tournament[3]);
