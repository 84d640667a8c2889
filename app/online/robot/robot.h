#pragma once
// Robot: plays the user's account on the server by itself. Every step (2 s) while the lobby is
// connected and no game of its own runs, it accepts the first challenge addressed to the user
// that the user's challenge formula and its player filter allow (declining the others and
// answering refused challengers by private chat), or else challenges a random acceptable
// player. Refusals of its own challenges slow its seeking down (RobotBackoff). The engine that
// plays the games is EngineRobot's.
#include "app/game/clock/clockparams.h"
#include "app/online/robot/robotbackoff.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class ChallengeItem;
class PlayerItem;
class PlayServerRobotGameKernel;
class RobotLobby;

class Robot : public LinkHdl {
public:
    static constexpr std::uint32_t kStepPeriod = 2000;
    // An accepted challenge whose game has not begun blocks new passes this long.
    static constexpr std::uint32_t kAcceptingPeriod = 30000;
    // Challenge flags a challenge needs (timed) and must not carry (a typed suffix).
    static constexpr std::int32_t kNeededFlags = 0x2;
    static constexpr std::int32_t kRefusedFlags = 0x4;

    // Picks an index below the count.
    using Random = std::function<std::size_t(std::size_t count)>;

    explicit Robot(RobotLobby& lobby);
    virtual ~Robot();
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    // --- the step and its passes ---
    void Step();
    // True when it accepted a challenge.
    bool TryAcceptChallenge();
    void TrySeek();
    void ChallengeRandomPlayer(const std::vector<const PlayerItem*>& players);
    ChallengeItem FillChallenge(const PlayerItem& player) const;

    // --- the rules ---
    bool AcceptsChallenge(const ChallengeItem& challenge) const;
    bool AcceptsPlayer(const PlayerItem& player) const;
    // Automatic accepts are on and the user has not paused.
    bool IsOn() const;
    ClockParams GetDefaultClock() const;
    // The private line to a challenger whose challenge was declined.
    void AnswerRefused(std::int32_t challengerId);
    SString GetRefusalText(std::int32_t challengerId) const;
    // A game against the opponent ended: the player filter counts it.
    void RecordGame(std::int32_t opponentId, bool userIsWhite);
    // A refusal of an own challenge reported by the lobby.
    void OnChallengeRefused(std::int32_t userId);

    // --- the game ---
    // The kernel of the running game, or none when it went.
    void SetKernel(PlayServerRobotGameKernel* kernel);
    PlayServerRobotGameKernel* GetKernel() const { return kernel_; }
    void SetRandom(Random random) { random_ = std::move(random); }

    bool IsAccepting() const { return accepting_; }
    bool IsBusy() const { return busy_; }
    const RobotBackoff& GetBackoff() const { return backoff_; }
    RobotLobby& GetLobby() const { return lobby; }

protected:
    RobotLobby& lobby;

private:
    // Own challenges that went and were not answered by a game count as refusals.
    void NoteRefusals();

    PlayServerRobotGameKernel* kernel_ = nullptr;
    bool busy_ = false;
    bool accepting_ = false;
    std::uint32_t lastAcceptTick_ = 0;
    RobotBackoff backoff_;
    // The players the robot's own open challenges go to.
    std::set<std::int32_t> pending_;
    Random random_;
};
