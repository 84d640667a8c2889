#pragma once
// The wait cursor, through the feedback manager, while the work it is lent to is busy: what the
// database manager and the maintenance lend a search booster's build.
#include "app/db/database/busylistener.h"

class BusyWaitCursor : public BusyListener {
public:
    // Switches the feedback manager's wait cursor on or off; nothing without a feedback manager.
    void Busy(bool on) override;
};
