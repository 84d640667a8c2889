#pragma once
// The lobby manager's helpers: the session assistant, the photo icons, the sound cues, the
// friend greeter, the peer connection manager and the payments and premium-thalers helpers in
// their own headers (the streaming helper too), and the least form of the tournament helper
// until its own part comes. Each least form answers what the manager may ask of it
// and writes every call it received into its `record`.
#include "app/online/cues/friendgreeter.h"
#include "app/online/cues/onlinesounds.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/mediaplayerwin.h"
#include "app/online/lobby/photoiconmanager.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/mail/mailstore.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/peer/peerconnectionmanager.h"
#include "app/online/thalers/paymentsmanager.h"
#include "app/online/thalers/premiumthalershelper.h"

#include <cstdint>
#include <map>
#include <memory>

// Tournaments and exhibitions: offered every routed message first.
class TournamentAssistant {
public:
    // True when it takes the routed message (the sub-types in `takes`).
    bool OfferMessage(const SocketsMessage& message);
    bool HasAnyEvent() const { return anyEvent; }
    bool IsSimulEvent() const { return simulEvent; }
    bool HasNoEvent() const { return !anyEvent; }
    bool IsTournamentActive() const { return tournamentActive; }
    bool IsTournamentInPhase2() const { return phase2; }
    bool IsTournamentInPhase4() const { return phase4; }
    void RunCurrentEventAction() { record.Note("RunCurrentEventAction"); }
    void ApplyStatusRecord(const SocketsMessage&) { record.Note("ApplyStatusRecord"); }

    bool anyEvent = false;
    bool simulEvent = false;
    bool tournamentActive = false;
    bool phase2 = false;
    bool phase4 = false;
    std::vector<std::uint16_t> takes;
    CallRecord record;
};

// An event the user is invited to: its name and the user ids of its players.
struct InvitedEvent {
    SString name;
    std::vector<std::int32_t> players;
};

// The own tactics rating data: the results of the user's tactics exercises.
class TacticsRatingData {
public:
    void AddResult(const TacticsRecord& result) { results.push_back(result); }
    std::vector<TacticsRecord> results;
};

// The operator's watcher of all the room's games, shared by the sessions that use it: it sees
// the game list and counts its users.
class AllGamesWatcher {
public:
    explicit AllGamesWatcher(const GameItemList& games) : games(&games) {}
    const GameItemList* games;
    std::int32_t users = 0;
};
