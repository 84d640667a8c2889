#pragma once
// RatedGame: the rated game the user plays against the engine, one per play kernel. It runs
// from Start until the game is over or cancelled; while it runs the play window keeps its
// serious mode and the engine may double. Start takes the users' store of rated games (not
// owned; it must outlive the running game), the user's name in it and the engine's rating, and
// picks the user's colour (the other than last time). StartGame records the game as a loss at
// once and saves the store, so that an abandoned game counts as lost; each doubling and the
// game's end update that result in place and save again. In tournament mode a game counts
// nothing here: the tournament takes its result. Until the second ply at stake 1 the game may
// be cancelled, which takes the result back. RatedGameState is the stake of the running game,
// which doublings raise.
#include "app/play/quarn/ratedgames.h"
#include "app/play/quarn/ratedgameview.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <utility>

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

class RatedGame : public LinkHdl {
public:
    // The states: nothing runs; the game runs and may still be cancelled; the game runs and a
    // doubling made it count.
    static constexpr int kIdle = 0;
    static constexpr int kCancellable = 1;
    static constexpr int kCommitted = 2;
    static constexpr std::uint32_t kEngineDoubled = RatedGameState::kEngineDoubled;
    static constexpr std::uint32_t kUserDoubled = RatedGameState::kUserDoubled;
    // Who may offer the next doubling: anyone at the start, else the side that did not double
    // last (the user may unless it holds the engine's side).
    static constexpr std::int32_t kAnyoneDoubles = 2;

    RatedGame() = default;
    RatedGame(const RatedGame&) = delete;
    RatedGame& operator=(const RatedGame&) = delete;
    // A game that goes while it runs (its window closed) tells its view it was abandoned; its
    // provisional loss stays in the store.
    ~RatedGame();

    bool IsRunning() const { return running; }
    // The game is the user's game of an engine tournament: its result goes to the tournament.
    bool IsTournamentGame() const { return tournamentMode; }
    int GetState() const { return state; }
    // The stake of the running game.
    const RatedGameState& GetRatedGameState() const { return stake; }
    // Whether the user plays Black in this game.
    bool IsUserBlack() const { return userIsBlack; }
    // The user's capital during the game.
    std::int32_t GetCapital() const { return capital; }

    // The engine's own rating, when it reports one (above 0), becomes the full strength of the
    // strength record the user chooses the engine's strength from.
    static void AddEngineRating(EngineStrength& strength, std::int32_t engineRating);
    // A rated game starts for the user of the store against an engine of the rating, with
    // doubling or without; it leaves tournament mode and picks the user's colour.
    void Start(RatedResultStore& store, const SString& user, std::int32_t engineRating,
               bool doubling = false);
    // The next game is the user's game of an engine tournament, with the colour given.
    void EnterTournamentMode(bool userBlack);
    // The game begins: cancellable, no doubling yet; a rated game is recorded as lost until
    // its end. Nothing when no game runs.
    void StartGame();
    // The user cancels the game: its provisional result is taken back (and the stake with
    // doubling), then the game stops.
    void Cancel();
    // The game stops without counting more; what is stored stays.
    void Stop();
    // The game ended with the result (0 Black won, 1 draw, 2 White won; 3, no result, ends
    // nothing): the user's result and capital are stored, a better title than before is
    // announced, and the game stops. False when nothing ran or the result ends nothing.
    bool GameOver(int result, bool userWhite);

    // A doubling accepted by the other side raises the stake; the game then counts.
    void OnDoubling(std::uint32_t mark);
    // The user may double while the game runs, once per game, unless the engine doubled last.
    bool AllowsDoubling() const { return running && stake.AllowsDoubling() && CanDouble(); }
    bool CanDouble() const { return doublingRight != static_cast<std::int32_t>(kEngineDoubled); }

    // The user's statistics with the title they earn; the capital follows the store.
    RatedGameStats GetUserStatistics();
    // The user's performance.
    std::int32_t GetUserPerformance() { return GetUserStatistics().rating; }

    // The window's view of the session (owned; null: none), given before each game starts.
    void SetView(std::unique_ptr<RatedGameView> newView) { view = std::move(newView); }
    // The game's cancel handler, which the program's long operation calls when the user stops
    // it: a game the view may still cancel is cancelled, any other running game stops counted
    // as it stands; then the view is told.
    Link GetCancelHandler();

private:
    long OnCancelRequest(void*);
    // Stores the user's result (White's view) and the capital, over the last result with
    // update, and saves the store.
    void Record(int result, std::int32_t withCapital, bool update);

    std::unique_ptr<RatedGameView> view;
    RatedResultStore* store = nullptr;
    SString user;
    std::int16_t engineElo = 0;
    RatedGameState stake;
    std::int32_t capital = 100;
    std::int32_t doublingRight = kAnyoneDoubles;
    // The title the user held when the game began: a better one at its end is an award.
    std::int32_t titleBefore = kNoRatedTitle;
    int state = kIdle;
    bool doubling = false;
    bool userIsBlack = false;
    bool tournamentMode = false;
    bool running = false;
};
