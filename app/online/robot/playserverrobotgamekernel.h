#pragma once
// PlayServerRobotGameKernel: the kernel of a server game that the engine account's robot plays
// for the user. On the robot's turn its engine searches and the chosen move goes out like a
// user's move; on the opponent's turn the engine ponders on the reply it expects. When the
// opponent plays that reply the search goes on (and, with the playing mode's expected-move
// setting, the hit shows in brackets); any other reply starts a new search. The user moves no
// piece himself, except to set up a set-up game.
#include "app/chess/move.h"
#include "app/online/servergame/playservergamekernel.h"

class EngineRobot;

class PlayServerRobotGameKernel : public PlayServerGameKernel {
public:
    // The longest text of an expected reply.
    static constexpr std::size_t kExpectedTextLength = 16;

    // A kernel of the session with the robot (not owned), which is bound to it.
    PlayServerRobotGameKernel(EngineRobot& robot, RZGame* game, bool ownsGame,
                              GameKernelWinLink* link, const ClockTickSource& ticks,
                              PlayGameSession* session,
                              std::unique_ptr<ClockTimer> timer = std::make_unique<ClockTimer>());
    ~PlayServerRobotGameKernel() override;

    EngineRobot& GetRobot() const { return robot_; }

    // The engine searches the current position; with a rule ending nothing is searched.
    void ThinkNow();
    // The engine ponders on the opponent's turn; the expected reply is kept.
    void PonderNow();
    // Before the opponent's move counts: his move in brackets when it was the expected reply
    // (and the playing mode shows expected moves); the expected reply is cleared.
    void ShowPonderHit();
    // The reply the engine expects, as a move of the current position.
    void StoreExpectedReply(const Move& move);
    const Move& GetExpectedReply() const { return expectedReply_; }
    // The engine's move, played like the user's on the robot's turn only.
    void PlayEngineMove(const Move& move);

    // The lobby's line of a decided result: "White-Black" and the result.
    static constexpr std::int16_t kResultLineColour = 10;
    // The played game's engine marks, then the machine, the engine's book and its hash size
    // as a comment of the game.
    void MarkEngineMoves() override;

    bool AcceptsMoveInput() const override;
    void AfterUserMove(const Move& move) override;
    void BeginRunning() override;
    void OnOpponentAcceptedDraw() override;
    // The robot wins: the result only, no box that waits for someone at the keyboard.
    void OnOpponentResigned() override;
    // The engine takes the opponent's draw offer at its draw counters; otherwise the offer
    // stays pending for the user.
    void OnOpponentDrawOffer() override;

protected:
    void OnOpponentMovePlayed(const Move& move) override;
    // A decided result teaches the engine's book, reaches the engine and goes into the
    // lobby's output before the played game's step.
    void OnResultChanged() override;

private:
    // The targets of the robot's links.
    struct EngineReceiver : public LinkHdl {
        PlayServerRobotGameKernel* kernel = nullptr;
        long OnMove(void* move);
        long OnPonder(void* move);
    };
    // Whether the position ends the game by the rules (the result is then set).
    bool EndsByRules();
    void ClearRobotLinks();
    Link MoveLink();

    EngineRobot& robot_;
    EngineReceiver receiver_;
    Move expectedReply_;
    // The ply count of the position the expected reply answers.
    int expectedAtPly_ = -1;
};
