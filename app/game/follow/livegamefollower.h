#pragma once
// LiveGameFollower: keeps a play kernel's game up to date with a game transmitted elsewhere. It
// registers its source with the program's transmission list; each new version of the source
// arrives as a PGN collection on the user-interface thread. The follower picks the game to
// follow (asking once when the collection holds several), appends a move that the source added
// or replaces the whole game when more changed, hands the transmitted clock times and time
// control to the play kernel's clock, and keeps every changed version in the standard database.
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
    // The clock shows the remaining times (hundredths) of White and Black.
    virtual void ShowTimes(std::int32_t white, std::int32_t black) = 0;
    // Sets the clock from the followed game: its time control, the per-move times stored in
    // it, whose turn it is and at which ply; then the clock continues.
    virtual void ApplyGameClock() = 0;
};

class LiveGameFollower {
public:
    // Games in a collection up to which the user picks from a list; above, by number.
    static constexpr int kListChoiceLimit = 25;
    // Catalog text of the number question.
    static constexpr int kAskNumberText = 1312;
    // Code of the standard database the changed versions go to.
    static constexpr int kStandardDatabase = 1;

    // Follows the source (a file path or an http address) for the kernel and its play side
    // (neither owned); registers with the program's transmission list, made when missing.
    LiveGameFollower(GameDocument::MiniGameKernel& kernel, FollowedPlayKernel& play,
                     const std::string& source, const SString& name, const SString& text);
    // Removes the source from the transmission list.
    ~LiveGameFollower();
    LiveGameFollower(const LiveGameFollower&) = delete;
    LiveGameFollower& operator=(const LiveGameFollower&) = delete;

    // A new version of the source: the collection read from it (null or empty: nothing).
    void OnTransmission(Database* games);
    // Brings the kernel, its clock and the standard database up to one transmitted version of
    // the followed game (its clock entries are taken out of it).
    void ApplyGame(RZGame& game);

    // The game picked from a list of the collection's games; answers its number, or 0 or less
    // when cancelled. The window binds the game-selection dialog; unset, cancels.
    std::function<int(Database& games)> chooseGame;
    // Asks for a game number (catalog text, default, lowest, highest); answers it, or a negative
    // value when cancelled. The window binds the number question; unset, cancels.
    std::function<int(int text, int defaultValue, int lowest, int highest)> askNumber;

    // Told when the transmission list dropped the source for its size or its slowness
    // (TransmissionList::kTooLarge or kTooSlow); the follower may be deleted from it.
    std::function<void(int reason)> sourceRefused;

    std::int32_t GetTransmissionId() const { return transmissionId; }
    std::int32_t GetGameNumber() const { return gameNumber; }
    std::int32_t GetLastWhiteTime() const { return lastWhiteTime; }
    std::int32_t GetLastBlackTime() const { return lastBlackTime; }

private:
    // Picks the game on the first update of a collection of count games.
    void ChooseGameNumber(Database& games, int count);
    // Takes the transmitted clock values out of the game; false when they count as absent.
    bool TakeClockValues(RZGame& game, std::int32_t& white, std::int32_t& black);
    // Whether the transmitted game only continues the kernel's (by at most one move).
    bool ContinuesKernelGame(RZGame& game);
    // Brings the kernel's game up to the transmitted one; answers whether it changed.
    bool UpdateKernelGame(RZGame& game);
    // Keeps the changed version in the standard database of its variant.
    static void KeepInStandardDatabase(RZGame& game);

    std::string source;
    SString name;
    SString text;
    GameDocument::MiniGameKernel& kernel;
    FollowedPlayKernel& play;
    std::int32_t transmissionId = -1;
    std::int32_t gameNumber = -1;
    std::int32_t lastWhiteTime = -1;
    std::int32_t lastBlackTime = -1;
    bool firstUpdate = true;
};

// The follower of a PGN source under the name play mode gives it.
using PgnFetcher = LiveGameFollower;
