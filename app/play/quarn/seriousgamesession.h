#pragma once
// SeriousGameSession: the rated game the user plays against the engine. The session runs from
// Start until the game's result is counted or the game is cancelled; while it runs the play
// window keeps its serious mode and the engine may double. Start takes the user's record in
// rated games (not owned; it must outlive the running session), the user's name in it and the
// engine's rating; StartGame begins the game. Finish counts the result in the record, unless
// the game belongs to a tournament, and announces a title the user newly reached. Until a
// doubling the game may be cancelled; a cancelled game counts nothing. RatedGameState is the
// stake of the running game, which doublings raise.
#include "app/play/quarn/ratedgames.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

// The stake of a rated game: active while the game runs; the stake factor starts at 1 and
// doubles with each accepted doubling, whose side the doubling marks keep.
class RatedGameState {
public:
    // The doubling marks: the engine doubled (accepted by the user), the user doubled
    // (accepted by the engine).
    static constexpr std::uint32_t kEngineDoubled = 64;
    static constexpr std::uint32_t kUserDoubled = 128;

    bool IsActive() const { return active; }
    std::int32_t GetStakeFactor() const { return stakeFactor; }
    std::uint32_t GetDoublingMarks() const { return doublingMarks; }
    // A game starts at the stake 1 without doublings.
    void Start();
    void End() { active = false; }
    // A doubling accepted by the other side: the stake doubles, the mark is kept. Nothing
    // while no game runs.
    void OnDoubling(std::uint32_t mark);
    // The user may double while the game runs, once per game.
    bool AllowsDoubling() const { return active && (doublingMarks & kUserDoubled) == 0; }

private:
    std::int32_t stakeFactor = 1;
    std::uint32_t doublingMarks = 0;
    bool active = false;
};

class SeriousGameSession : public LinkHdl {
public:
    // The states: nothing runs; the game runs and may still be cancelled; the game runs and a
    // doubling made it count.
    static constexpr int kIdle = 0;
    static constexpr int kCancellable = 1;
    static constexpr int kCommitted = 2;
    static constexpr std::uint32_t kEngineDoubled = RatedGameState::kEngineDoubled;
    static constexpr std::uint32_t kUserDoubled = RatedGameState::kUserDoubled;

    SeriousGameSession() = default;
    SeriousGameSession(const SeriousGameSession&) = delete;
    SeriousGameSession& operator=(const SeriousGameSession&) = delete;
    // A session that goes while it runs (its window closed) runs `abandoned`.
    ~SeriousGameSession();

    bool IsRunning() const { return running; }
    // The game is the user's game of an engine tournament: its result goes to the tournament.
    bool IsTournamentGame() const { return tournamentGame; }
    void SetTournamentGame(bool on) { tournamentGame = on; }
    int GetState() const { return state; }
    // The stake of the running game.
    const RatedGameState& GetRatedGameState() const { return stake; }

    // The engine's own rating, when it reports one (above 0), becomes the full strength of the
    // strength record the user chooses the engine's strength from.
    static void AddEngineRating(EngineStrength& strength, std::int32_t engineRating);
    // The session starts for the user of the record against an engine of the rating.
    void Start(RatedGames& record, const SString& user, std::int32_t engineRating);
    // The game begins: cancellable, no doubling yet. Nothing when the session does not run.
    void StartGame();
    // The session ends without counting the game.
    void Cancel();
    // The game ended with the result (0 Black won, 1 draw, 2 White won; 3, no result, ends
    // nothing): the user's score goes into the record, a title newly reached is announced, and
    // the session ends. False when the session did not run or the result ends nothing.
    bool Finish(int result, bool userWhite);

    // A doubling accepted by the other side raises the stake; the game then counts.
    void OnDoubling(std::uint32_t mark);
    // The user may double while the game runs, once per game.
    bool AllowsDoubling() const { return running && stake.AllowsDoubling(); }

    // The session's cancel handler, which the program's long operation calls when the user
    // stops it: a running session is cancelled, then `cancelled` runs.
    Link GetCancelHandler();
    std::function<void()> cancelled;
    // Releases what the running session holds (the program's long operation) when the session
    // goes before its game ended.
    std::function<void()> abandoned;

    // Shows the award of a title: the title's text in quotes (the window shows the award
    // dialog with it); none: titles are not announced.
    std::function<void(const SString& awardText)> showAward;

private:
    long OnCancelRequest(void*);

    RatedGames* record = nullptr;
    SString user;
    std::int32_t engineRating = 0;
    RatedGameState stake;
    int state = kIdle;
    bool running = false;
    bool tournamentGame = false;
};
