#pragma once
// The clock dialogs on the time-control records of matches and tournaments: the blitz dialog on
// the two blitz records, the tournament-control dialog on the three periods.
#include <functional>

struct TimeControlPeriod;
struct TimeControlRecord;
namespace plat {
class CWnd;
}

// What edits the records' periods (two for blitz, three for a tournament control): true when
// confirmed.
using TimeControlEditor = std::function<bool(TimeControlPeriod* periods, int count)>;

// The program's clock dialog over the parent for the count of periods.
bool RunClockDialog(plat::CWnd* parent, TimeControlPeriod* periods, int count);
// The records (count of them) edited through the editor as the clock's periods; true when
// confirmed (the records then take the answer).
bool EditTimeControlRecords(TimeControlRecord* records, int count, const TimeControlEditor& edit);
