#pragma once
// MoveActivityMeter: counts, over the intervals between two moves of a server game, those in
// which the mouse rested long and then jumped: a pause above 2000 ms ended by a jump of more
// than 10 pixels sideways, or a pause above 3000 ms that took more than half of the interval.
// The game starts the meter after every move and stops it at the next; the count goes into the
// game's session report. It is the activity monitor the program's server games get.
#include "app/online/models/activitymonitor.h"
#include "app/playwindow/activity/mousemovehub.h"

#include <cstdint>
#include <functional>

class MoveActivityMeter : public ActivityMonitor, public MouseMoveListener {
public:
    using Clock = std::function<std::uint32_t()>;

    // The tick count of the platform; tests give their own clock.
    explicit MoveActivityMeter(Clock clock = {});
    ~MoveActivityMeter() override;
    MoveActivityMeter(const MoveActivityMeter&) = delete;
    MoveActivityMeter& operator=(const MoveActivityMeter&) = delete;

    // The maker the program installs for its server games' monitors.
    static std::unique_ptr<ActivityMonitor> Make();

    // count := 0.
    void Reset() override { count_ = 0; }
    // A new interval: the meter hears the mouse from now on.
    void Start() override;
    // The interval ends: the meter stops hearing the mouse and judges it.
    void Stop() override;
    void OnMouseMove(int x, int y) override;

    std::int32_t GetCount() const override { return count_; }
    bool IsRunning() const { return running_; }

private:
    std::uint32_t Now() const;

    Clock clock_;
    bool running_ = false;
    // The interval's first move only takes its place: the messages carry window positions,
    // which are not comparable with the screen position the cursor had at the start.
    bool placed_ = false;
    std::uint32_t startTick_ = 0;
    std::uint32_t lastMoveTick_ = 0;
    std::int32_t longestPause_ = 0;
    std::int32_t lastX_ = 0;
    std::int32_t jumpAtLongestPause_ = 0;
    std::int32_t count_ = 0;
};
