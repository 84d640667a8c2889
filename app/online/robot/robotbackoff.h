#pragma once
// RobotBackoff: how the robot's seeking slows down after refusals. Each refusal in a row doubles
// the wait before the next challenge (from one step of 2 s up to 5 minutes), and a player who
// refused is not challenged again for 10 minutes; a game that starts ends the row. Times are
// the lobby clock's milliseconds.
#include <cstdint>
#include <map>

class RobotBackoff {
public:
    static constexpr std::uint32_t kStep = 2000;
    static constexpr std::uint32_t kLongestWait = 300000;
    static constexpr std::uint32_t kPlayerRest = 600000;

    void OnRefused(std::int32_t userId, std::uint32_t now);
    void OnGameStarted() { refusalsInRow_ = 0; }
    bool MaySeek(std::uint32_t now) const;
    bool MayChallenge(std::int32_t userId, std::uint32_t now) const;
    std::int32_t GetRefusalsInRow() const { return refusalsInRow_; }
    // The wait after the refusals in a row so far.
    std::uint32_t GetWait() const;

private:
    // Whether the time lies before the mark (the clock's wrap-around allowed).
    static bool IsBefore(std::uint32_t now, std::uint32_t mark) {
        return static_cast<std::int32_t>(now - mark) < 0;
    }

    std::int32_t refusalsInRow_ = 0;
    std::uint32_t nextSeek_ = 0;
    bool waiting_ = false;
    std::map<std::int32_t, std::uint32_t> restingUntil_;
};
