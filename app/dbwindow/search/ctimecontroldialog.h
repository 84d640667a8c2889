#pragma once
// The search mask's page for time control: blitz or tournament, a range of base times
// (minutes) and a range of increments (seconds). It reads and writes the time-control part of
// the working mask and tells the dialog whether the group is in use (a range box ticked).
#include "app/dialogs/rzdialog.h"

#include <string>

class CSearchMask;
class GameSearchMask;
struct TimeControlCriterion;

class CTimeControlDialog : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25122;
    static constexpr int kBlitz = 1369, kTournament = 1370;
    static constexpr int kTimeOn = 2633, kTimeFrom = 2635, kTimeTo = 2637;
    static constexpr int kIncrementOn = 2634, kIncrementFrom = 1012, kIncrementTo = 1014;
    static constexpr int kReset = 1089;

    // The page of the dialog (borrowed) over its working mask (borrowed), filled from the mask.
    CTimeControlDialog(CSearchMask& dialog, GameSearchMask& mask);

    // Texts, spinner ranges 0..999 and the controls filled.
    plat::BOOL OnInitDialog() override;
    // Edits, boxes, radio buttons and Reset.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Enter: the dialog's OK.
    void OnOK() override;
    // Escape: the dialog ends with 0.
    void OnCancel() override;

    // Shows the criterion.
    void ReadCriterion(const TimeControlCriterion& criterion);
    // Writes the shown criterion into the mask's time-control part.
    void WriteMask(GameSearchMask& target) const;
    // Takes the controls' state into the page's values (nothing before the window exists).
    void ReadControls();
    // Shows an empty criterion and tells the dialog the group is off.
    void Reset();
    // Whether the time or the increment box is ticked.
    bool IsInUse() const { return values.timeOn || values.incrementOn; }

private:
    struct Values {
        bool tournament = false;
        bool timeOn = false, incrementOn = false;
        std::string timeFrom, timeTo, incrementFrom, incrementTo;
    };

    void WriteControls();
    void ReportUse();

    CSearchMask& dialog;
    Values values;
    bool updating = false;
};
