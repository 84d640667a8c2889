/*
 * Runs the pauses before games with one timer and a list of entries. Scheduling a board appends an
 * entry and arms the timer if the list was empty; the timer call then takes entries from the
 * front, puts a first-stage entry back at the end for its second half, and starts the game of a
 * second-stage one.
 */
#include "app/online/events/gamestartqueue.h"

#include "platform/system/clock.h"

#include <algorithm>

GameStartQueue::GameStartQueue(Reports queueReports)
    : reports(std::move(queueReports)),
      now([] { return static_cast<std::int32_t>(plat::GetTickCount()); }) {}

GameStartQueue::~GameStartQueue() {
    Clear();
}

void GameStartQueue::Schedule(std::int32_t round, std::int32_t board, std::int32_t delaySeconds) {
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const STScheduledGame& e) {
        return e.round == round && e.board == board;
    });
    // A board already waiting is left as it is: no second announcement and no new due time.
    if (listed)
        return;
    if (reports.announce)
        reports.announce(round, board, delaySeconds);
    // A pause of 30 seconds is first due after 30 * 500 = 15000 ms, its halfway point.
    entries.push_back({round, board, 0, delaySeconds, now() + delaySeconds * kMsPerDelaySecond});
    if (entries.size() == 1)
        Arm(entries.front().due - now());
}

void GameStartQueue::Remove(std::int32_t round, std::int32_t board) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const STScheduledGame& e) {
        return e.round == round && e.board == board;
    });
    if (found != entries.end())
        entries.erase(found);
    if (entries.empty())
        Disarm();
}

void GameStartQueue::Clear() {
    Disarm();
    entries.clear();
}

long GameStartQueue::OnTimer(void*) {
    while (!entries.empty()) {
        // Copied and taken out before the reports run, since erasing ends any reference to it.
        const STScheduledGame entry = entries.front();
        entries.erase(entries.begin());
        if (entry.stage == 0) {
            if (reports.announce)
                reports.announce(entry.round, entry.board, entry.delay / 2);
            entries.push_back({entry.round, entry.board, 1, entry.delay,
                               now() + entry.delay * kMsPerDelaySecond});
        } else if (reports.start) {
            reports.start(entry.round, entry.board);
        }
        if (entries.empty()) {
            Disarm();
            return 0;
        }
        const std::int32_t wait = entries.front().due - now();
        if (wait > kTimerPeriod) {
            Arm(wait);
            return 0;
        }
    }
    return 0;
}

void GameStartQueue::Arm(std::int32_t milliseconds) {
    // At least 1 ms, because the arming hook takes 0 as "stop" and an overdue entry gives a
    // negative wait.
    const std::int32_t wait = std::max<std::int32_t>(milliseconds, 1);
    if (arm) {
        arm(wait);
        return;
    }
    timer.Start(Link(this, static_cast<Link::Function>(&GameStartQueue::OnTimer)),
                static_cast<unsigned long>(wait));
}

void GameStartQueue::Disarm() {
    if (arm)
        arm(0);
    else
        timer.Stop();
}
