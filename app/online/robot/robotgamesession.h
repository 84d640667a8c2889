#pragma once
// RobotGameSession: a server game that the engine account's robot plays for the user. It names
// the players after their engines, reports the robot's machine to the opponent every 40 (or 41)
// plies and at the end, declines the opponent's abort offers while nobody is at the keyboard,
// takes draws only at the engine's draw counters, applauds long games of a machine account,
// switches the robot off after a loss on time, and closes its window when the game ends.
#include "app/chess/rzplayer.h"
#include "app/online/models/playgamesession.h"

#include <cstdint>

class EngineRobot;
class PlayServerRobotGameKernel;
class RobotLobby;

class RobotGameSession : public PlayGameSession {
public:
    // An abort offer while the user was idle this long is declined at once.
    static constexpr std::int32_t kIdleAbortSeconds = 16;
    // A machine account applauds its opponent after a game of at least this many plies.
    static constexpr std::int32_t kApplausePlies = 60;
    // The machine report goes out every this many plies (White's count, Black's one more).
    static constexpr std::int32_t kReportPlies = 40;
    // The session request that declines an abort offer.
    static constexpr std::int32_t kDeclineAbortRequest = 282;

    RobotGameSession(EngineRobot& robot, RobotLobby& lobby, const RZStartGameData& start);

    EngineRobot& GetRobot() const { return robot_; }
    // The kernel the robot plays in; none before the window made it.
    PlayServerRobotGameKernel* GetRobotKernel() const;

    // The player of the name with the engine text as his first name, the text shortened
    // ("Hum", "Dyn", "w32", "1cpu") when the first-name field cuts it.
    static RZPlayer MakePlayer(const SString& name, const SString& engineText);

    // The opponent offers to abort: true when the session declined it at once (the user was
    // idle), false when the offer goes on as in any played game.
    bool DeclinesAbortOffer();
    // The opponent offers a draw: true when the engine takes it (its draw counters are
    // reached); otherwise the offer stays pending for the user.
    bool OnOpponentDrawOffer();
    bool IsOpponentDrawOfferPending() const { return drawOfferPending_; }
    // A move of the game was applied with the game's ply count now.
    void OnMoveApplied(std::int32_t plyCount, bool userIsWhite);
    // The played game's end, then the robot's end of the game below.
    void OnGameOver() override;
    // The game ended after the plies against the opponent: the robot stops, counts the game,
    // reports its machine, applauds a long game of a machine account and closes the window.
    void OnGameOver(std::int32_t plies, std::int32_t opponentId, bool userIsWhite);
    // The user lost on time: the played game's step, then the robot is switched off.
    void LoseOnTime() override;
    // The robot's machine report to the opponent; false before the robot has one.
    bool SendMachineReport(std::int32_t opponentId);

    std::int32_t GetReportsSent() const { return reportsSent_; }

protected:
    // An abort offer while nobody is at the keyboard is declined at once; else as in any
    // played game.
    void OnAbortOffer() override;
    // The abort goes into the chat (no box waits for the user) and the window closes.
    void OnAborted() override;

private:
    EngineRobot& robot_;
    RobotLobby& lobby_;
    bool drawOfferPending_ = false;
    std::int32_t reportsSent_ = 0;
};
