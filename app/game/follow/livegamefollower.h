#pragma once
// LiveGameFollower: keeps a play kernel's game up to date with a game transmitted elsewhere. As
// every follower of a transmitted game (TransmittedGameFollower) it registers its source with the
// program's transmission list, picks the game to follow and keeps every changed version in the
// standard database; each new version arrives as a PGN collection on the user-interface thread.
// Of its own, it appends a move that the source added or replaces the whole game when more
// changed, and hands the transmitted clock times and time control to the play kernel's clock.
#include "app/game/follow/transmittedgamefollower.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <string>

class Database;
class RZGame;
namespace GameDocument {
class MiniGameKernel;
}

// What the follower asks of the play kernel it serves beyond its game.
class FollowedPlayKernel {
public:
    virtual ~FollowedPlayKernel() = default;
    // Whether the clock-input dialog is open (the user keeps the clocks by hand).
    virtual bool IsClockInputOpen() const = 0;
    // Whether the clock runs on a timer (it shows times).
    virtual bool HasClockTimer() const = 0;
    // The clock shows the remaining times (hundredths) of White and Black; a negative time
    // leaves that side's clock as it stands.
    virtual void ShowTimes(std::int32_t white, std::int32_t black) = 0;
    // Sets the clock from the followed game: its time control, the per-move times stored in
    // it, whose turn it is and at which ply; then the clock continues.
    virtual void ApplyGameClock() = 0;
};

class LiveGameFollower : public TransmittedGameFollower {
public:
    // Follows the source (a file path or an http address) for the kernel and its play side
    // (neither owned); registers with the program's transmission list, made when missing.
    LiveGameFollower(GameDocument::MiniGameKernel& kernel, FollowedPlayKernel& play,
                     const std::string& source, const SString& name, const SString& text);

    // A new version of the source: the collection read from it (null or empty: nothing).
    void OnTransmission(Database* games) { TakeState(games); }
    // Brings the kernel, its clock and the standard database up to one transmitted version of
    // the followed game (its clock entries are taken out of it): a clock that came is shown,
    // the other side's clock keeps its time.
    void ApplyGame(RZGame& game) override;

    // Told when the transmission list dropped the source for its size or its slowness
    // (TransmissionList::kTooLarge or kTooSlow); the follower may be deleted from it.
    std::function<void(int reason)> sourceRefused;

private:
    // Whether the transmitted game only continues the kernel's (by at most one move).
    bool ContinuesKernelGame(RZGame& game);
    // Brings the kernel's game up to the transmitted one; answers whether it changed.
    bool UpdateKernelGame(RZGame& game);

    std::string source;
    SString name;
    SString text;
    GameDocument::MiniGameKernel& kernel;
    FollowedPlayKernel& play;
};

// The follower of a PGN source under the name play mode gives it.
using PgnFetcher = LiveGameFollower;
