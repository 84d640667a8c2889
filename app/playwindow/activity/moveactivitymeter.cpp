#include "app/playwindow/activity/moveactivitymeter.h"

#include "platform/system/clock.h"

#include <cstdlib>

namespace {

// A move counts as a jump after a rest of more than kSmallMovePause ms when it goes more than
// kSmallMove pixels sideways; any move after more than kLongPause ms ends a pause.
constexpr std::int32_t kSmallMove = 6;
constexpr std::uint32_t kSmallMovePause = 100;
constexpr std::uint32_t kLongPause = 2000;
// An interval counts with a pause above kLongPause ended by a jump above kJump pixels, or
// with a pause above kVeryLongPause that took more than half of it.
constexpr std::int32_t kJump = 10;
constexpr std::int32_t kVeryLongPause = 3000;

} // namespace

MoveActivityMeter::MoveActivityMeter(Clock clock) : clock_(std::move(clock)) {}

std::unique_ptr<ActivityMonitor> MoveActivityMeter::Make() {
    return std::make_unique<MoveActivityMeter>();
}

MoveActivityMeter::~MoveActivityMeter() {
    MouseMoveHub::Get().Remove(this);
}

std::uint32_t MoveActivityMeter::Now() const {
    return clock_ ? clock_() : plat::GetTickCount();
}

void MoveActivityMeter::Start() {
    MouseMoveHub::Get().Add(this);
    running_ = true;
    placed_ = false;
    startTick_ = lastMoveTick_ = Now();
    longestPause_ = 0;
    jumpAtLongestPause_ = 0;
    lastX_ = 0;
}

void MoveActivityMeter::OnMouseMove(int x, int y) {
    (void)y;
    if (!running_)
        return;
    const std::uint32_t now = Now();
    const std::uint32_t gap = now - lastMoveTick_;
    const std::int32_t jump = placed_ ? x - lastX_ : 0;
    if ((std::abs(jump) > kSmallMove && gap > kSmallMovePause) || gap > kLongPause) {
        if (static_cast<std::int64_t>(gap) > longestPause_) {
            longestPause_ = static_cast<std::int32_t>(gap);
            jumpAtLongestPause_ = jump;
        }
    }
    placed_ = true;
    lastX_ = x;
    lastMoveTick_ = now;
}

void MoveActivityMeter::Stop() {
    MouseMoveHub::Get().Remove(this);
    if (!running_)
        return;
    running_ = false;
    const std::uint32_t interval = Now() - startTick_;
    if (longestPause_ > static_cast<std::int32_t>(kLongPause) &&
        std::abs(jumpAtLongestPause_) > kJump) {
        ++count_;
        return;
    }
    if (longestPause_ > kVeryLongPause && static_cast<std::uint32_t>(longestPause_) > interval / 2)
        ++count_;
}
