#pragma once
// TransmittedGameFollower: what every follower of a game transmitted as a PGN file shares, the
// play window's follower of a live game and the chairman's transmission to the server alike. It
// subscribes to its source in the program's transmission list and leaves it when it goes; on
// each new state of the source it picks the followed game (asking its view once when the
// collection holds several), reads it and hands it to the follower's own update; it takes the
// transmitted clock values out of a game by one rule, and keeps each changed version in the
// standard database.
#include "app/game/follow/transmissionlist.h"
#include "app/game/follow/transmittedgameview.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class Database;
class RZGame;

// The clock values a transmitted version brought, in hundredths of a second: a side whose
// clock did not come is -1.
struct TransmittedClocks {
    std::int32_t white = -1;
    std::int32_t black = -1;
    // Whether the version brought a clock pair other than the last one taken: at least one of
    // the two clocks came, and the user does not keep the clocks by hand.
    bool fresh = false;
};

class TransmittedGameFollower {
public:
    // Games in a collection up to which the user picks from a list; above, by number.
    static constexpr int kListChoiceLimit = 25;
    // Catalog text of the number question.
    static constexpr int kAskNumberText = 1312;
    // Code of the standard database the changed versions go to.
    static constexpr int kStandardDatabase = 1;

    // Leaves the transmission list.
    virtual ~TransmittedGameFollower();
    TransmittedGameFollower(const TransmittedGameFollower&) = delete;
    TransmittedGameFollower& operator=(const TransmittedGameFollower&) = delete;

    // Brings the follower's board up to one transmitted version of the followed game.
    virtual void ApplyGame(RZGame& game) = 0;

    // The window's questions of the game to follow (owned; null: every question cancelled).
    void SetView(std::unique_ptr<TransmittedGameView> shown) { view = std::move(shown); }

    std::int32_t GetTransmissionId() const { return transmissionId; }
    // The game of the collection followed; below 1 the last one.
    std::int32_t GetGameNumber() const { return gameNumber; }
    std::int32_t GetLastWhiteTime() const { return lastWhiteTime; }
    std::int32_t GetLastBlackTime() const { return lastBlackTime; }

protected:
    // Follows the game of that number (below 1: the last game); ask: whether the user picks the
    // game on the first state while no number is given.
    TransmittedGameFollower(std::int32_t gameNumber, bool ask) : gameNumber(gameNumber), ask(ask) {}

    // Subscribes to the source (a file path, an http or an ftp address) in the program's
    // transmission list, made when missing; user and password go to the list with it, and
    // refused is told when the list drops the source.
    void Subscribe(const std::string& source, const SString& user, const SString& password,
                   TransmissionList::RefusalCallback refused = {});
    // A new state of the source: nothing for a missing or empty collection; else the followed
    // game, read from it, goes to ApplyGame (nothing when it cannot be read).
    void TakeState(Database* games);
    // Takes the clock entries out of the game's annotations (an emptied block goes). Each clock
    // that came is a value, whether or not the other came; while the user keeps the clocks by
    // hand (byHand) none counts, and a pair equal to the last one taken is not fresh.
    TransmittedClocks TakeClocks(RZGame& game, bool byHand);
    // Appends the version to the standard database of its variant; nothing without one.
    static void KeepInStandardDatabase(RZGame& game);

private:
    // Picks the game on the first state of a collection of count games.
    void ChooseGameNumber(Database& games, int count);

    std::unique_ptr<TransmittedGameView> view;
    std::int32_t transmissionId = -1;
    std::int32_t gameNumber = -1;
    std::int32_t lastWhiteTime = -1;
    std::int32_t lastBlackTime = -1;
    bool ask = true;
};
