/*
 * Runs the modal clock dialogs on periods and carries match or tournament records through such an
 * edit. The records are copied into periods, handed to the editor and written back only when it
 * confirms, so a cancelled edit leaves them untouched.
 */
#include "app/playwindow/matchdialogs/clockrecords.h"

#include "app/chess/timecontrolperiods.h"
#include "app/clocks/dialogs/blitzdialog.h"
#include "app/clocks/dialogs/tourndialog.h"
#include "app/matches/engineengine.h"

#include <memory>

bool RunClockDialog(plat::CWnd* parent, TimeControlPeriod* periods, int count) {
    if (count == 2) {
        std::unique_ptr<CBlitzDialog> dialog(CreateBlitzDialog(parent, periods));
        if (!dialog || dialog->DoModal() != plat::IDOK)
            return false;
        dialog->GetTimeControl(periods);
        return true;
    }
    std::unique_ptr<CTournDialog> dialog(CreateTournDialog(parent, periods));
    if (!dialog || dialog->DoModal() != plat::IDOK)
        return false;
    dialog->GetTimeControl(periods);
    return true;
}

bool EditTimeControlRecords(TimeControlRecord* records, int count, const TimeControlEditor& edit) {
    // There is room for three periods, so count must not exceed 3.
    TimeControlPeriod periods[3];
    for (int i = 0; i < count; ++i)
        periods[i] = TimeControlPeriod{records[i].time, records[i].perMove, records[i].spare,
                                       records[i].type};
    if (!edit(periods, count))
        return false;
    // perMove went out as increment and spare as moves; they return the same way.
    for (int i = 0; i < count; ++i)
        records[i] = TimeControlRecord{periods[i].time, periods[i].increment, periods[i].moves,
                                       periods[i].kind};
    return true;
}
