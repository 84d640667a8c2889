#pragma once
// The lobby manager's helpers: the session assistant, the photo icons, the sound cues, the
// friend greeter, the peer connection manager, the streaming helper and the payments and
// premium-thalers helpers in their own headers; here the tournament assistant the event model
// plugs into, and the small lobby records the helpers share.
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
#include <functional>
#include <map>
#include <memory>

class ClientGameItem;
class EventDirector;
class InvitedEvent;
class PlayerStatusRecord;
class LobbyManager;
class ServerTournament;

// The director of the one event the user hosts (a server tournament or a simultaneous
// exhibition), as the lobby asks it: offered every routed message first, asked for the states
// that set the own player-state bits and enable the commands, and told of room changes. The
// event model above the lobby installs its assistant with `SetMaker`; without it the lobby
// keeps this stand-in, which hosts nothing and writes every call it received into its `record`.
class TournamentAssistant {
public:
    using Maker = std::function<std::unique_ptr<TournamentAssistant>(LobbyManager&)>;
    // The maker every lobby manager made afterwards takes its assistant from.
    static void SetMaker(Maker maker);
    static std::unique_ptr<TournamentAssistant> Make(LobbyManager& lobby);

    virtual ~TournamentAssistant() = default;

    // True when it takes the routed message (the stand-in: the sub-types in `takes`).
    virtual bool OfferMessage(const SocketsMessage& message);
    // A tournament is hosted: the director's rights.
    virtual bool HasAnyEvent() const { return anyEvent; }
    // A hosted tournament still runs (player-state bit 0x8000): it is over once its last
    // round's end was taken, though its director still holds it.
    virtual bool HasRunningEvent() const { return HasAnyEvent(); }
    // A simul exists (player-state bit 0x10000).
    virtual bool IsSimulEvent() const { return simulEvent; }
    virtual bool HasNoEvent() const { return !anyEvent; }
    virtual bool IsTournamentActive() const { return tournamentActive; }
    virtual bool IsTournamentInPhase2() const { return phase2; }
    virtual bool IsTournamentInPhase4() const { return phase4; }
    virtual void RunCurrentEventAction() { record.Note("RunCurrentEventAction"); }
    virtual void ApplyStatusRecord(const SocketsMessage&) { record.Note("ApplyStatusRecord"); }
    // A player's status record (before his entry takes it): the hosted event answers his join
    // and leave requests.
    virtual void ForwardPlayerStatus(const PlayerStatusRecord&, std::int32_t) {}
    // The current event when it is a server tournament.
    virtual ServerTournament* GetCurrentTournament() const { return nullptr; }
    // The tournament file dialog for a new or an existing tournament, which it then opens; false
    // when refused or cancelled.
    virtual bool ChooseTournamentFile(bool newTournament);
    // Opens the simultaneous exhibition the assistant holds; false when there is none.
    virtual bool OpenSimul();
    // Shows the window of the hosted event again (its manager pane or its play frame); false
    // when there is none to show.
    virtual bool OpenEventWindow();
    // The director of the hosted event the player list's commands use; none without one.
    virtual EventDirector* GetEventDirector() { return nullptr; }
    // Asked before the lobby changes room; true lets it change.
    virtual bool ConfirmRoomChange() { return true; }
    // Told after the user entered another room.
    virtual void OnRoomChanged() { record.Note("OnRoomChanged"); }
    // A game of the room's list with its result word (the list refreshed while hosting).
    virtual int OnGameResult(const ClientGameItem&, std::int32_t) { return 0; }
    // A change of a listed game: 410 a game began, codes below 260 results; others answered
    // with themselves.
    virtual int OnGameEvent(const ClientGameItem&, std::int32_t event) { return event; }

    bool anyEvent = false;
    bool simulEvent = false;
    bool tournamentActive = false;
    bool phase2 = false;
    bool phase4 = false;
    std::vector<std::uint16_t> takes;
    CallRecord record;
};

// The boards of an invited event the user hosts (a simul): its name, the names of its players,
// each to be played on a board of its own, and the event itself, which the frame of its boards
// plays (not owned; the event model above the lobby knows its kind).
struct EventBoardList {
    SString name;
    std::vector<SString> players;
    InvitedEvent* event = nullptr;
};

// The operator's watcher of all the room's games, shared by the sessions that use it: it sees
// the game list and counts its users.
class AllGamesWatcher {
public:
    explicit AllGamesWatcher(const GameItemList& games) : games(&games) {}
    const GameItemList* games;
    std::int32_t users = 0;
};
