/*
 * One maker pointer, shared by the whole program, decides what Create returns; the base methods
 * ignore the input.
 */
#include "app/online/models/activitymonitor.h"

namespace {

ActivityMonitor::Maker activityMonitorMaker = nullptr;

} // namespace

void ActivityMonitor::SetMaker(Maker maker) {
    activityMonitorMaker = maker;
}

std::unique_ptr<ActivityMonitor> ActivityMonitor::Create() {
    // A maker that returns null also leads to the base, so the result is not null.
    if (activityMonitorMaker)
        if (std::unique_ptr<ActivityMonitor> made = activityMonitorMaker())
            return made;
    return std::make_unique<ActivityMonitor>();
}

void ActivityMonitor::Reset() {}

void ActivityMonitor::Start() {}

void ActivityMonitor::Stop() {}

std::int32_t ActivityMonitor::GetCount() const {
    return 0;
}
