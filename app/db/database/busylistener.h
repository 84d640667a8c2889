#pragma once
// What a database's longer work on its files (building the search booster, reading or saving a
// key's mask table) tells whoever asked for it, beside the steps it reports to the feedback
// manager's progress display. The work sets no window title and no cursor: the one who asked
// shows what it is told.

class BusyListener {
public:
    virtual ~BusyListener() = default;
    // The work begins (true) or has ended (false).
    virtual void Busy(bool on) = 0;
};
