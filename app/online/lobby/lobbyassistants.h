#pragma once
// The least forms of the lobby manager's helpers until their own parts come: the session
// assistant, the peer connection manager, the tournament, payments, streaming and
// premium-thalers helpers, the friend greeter, the photo icons, the mail store and the world-map
// data. Each answers what the manager may ask of it and writes
// every call it received into its `record`.
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/models/playgamesession.h"

#include <cstdint>
#include <map>
#include <memory>

// A tactics session of the server.
class TacticGameSession : public LobbySession {
public:
    using LobbySession::LobbySession;
};

// A game the user watches.
class WatchSession : public LobbySession {
public:
    using LobbySession::LobbySession;
};

// Game sessions by session id.
class LobbySessionAssistant {
public:
    void Open(std::int32_t id, LobbySession::Kind kind);
    LobbySession* Find(std::int32_t id);
    bool HasPlayOrTacticsSession() const;
    // Closes every watch session; answers how many sessions stay open.
    std::int32_t CloseWatchSessions();
    std::int32_t GetOpenCount() const { return static_cast<std::int32_t>(sessions_.size()); }
    // Takes routed messages of sub-types 17, 41 and 200.
    void Handle(const SocketsMessage& message);
    CallRecord record;

private:
    std::map<std::int32_t, std::unique_ptr<LobbySession>> sessions_;
};

// Direct peer connections: server messages 50 and 51.
class PeerConnectionManager {
public:
    void Handle(const SocketsMessage& message);
    CallRecord record;
};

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

// The money account and offers: routed sub-types 451, 452, 454, 472 and 474.
class PaymentsHelper {
public:
    bool Offer(const SocketsMessage& message);
    CallRecord record;
};

// Streaming messages and windows; takes nothing until streaming is built.
class StreamingHelper {
public:
    int PreHandle(const SocketsMessage&) { return 0; }
    int PreHandleRouted(const SocketsMessage&) { return 0; }
    void CloseWindows() { record.Note("CloseWindows"); }
    CallRecord record;
};

// Reads routed sub-type 467 and always lets it pass.
class PremiumThalersHelper {
public:
    bool PreHandle(const SocketsMessage& message);
    CallRecord record;
};

// Greets friends who enter.
class FriendGreeter {
public:
    CallRecord record;
};

// Player photos: the answers of routed 703 and the cache of them.
class PhotoIconManager {
public:
    void HandlePhoto(const SocketsMessage&) { record.Note("HandlePhoto"); }
    void ClearCache() { record.Note("ClearCache"); }
    CallRecord record;
};

// The user's server mail.
class MailStore {
public:
    bool Add(const SocketsMessage&, std::int32_t number) {
        record.Note("Add " + std::to_string(number));
        return true;
    }
    CallRecord record;
};

// World-map data: geo places (676, 678, 680), the location info and the map picture (686).
class GeoDataManager {
public:
    void Handle(const SocketsMessage& message);
    void OnOnline() { record.Note("OnOnline"); }
    int Request(std::int32_t a, std::int32_t b);
    int PassPosition(std::int32_t position);
    CallRecord record;
};

// The online sound cues.
class OnlineSounds {
public:
    // The system beep of the online sounds.
    static void Beep();
    // How often Beep ran.
    static int GetBeepCount();
};

// One game status change of routed sub-type 400: the game and its new state.
struct RZGameStatusChange {
    std::int32_t gameId = 0;
    std::int32_t state = 0;
    // Reads both; false on a short payload.
    bool Read(DataBuffer& payload);
};
