#pragma once
// HostingAssistant: the lobby's tournament assistant over the event model, the client-side
// director of the one server tournament the user hosts. It creates, loads and deletes the
// tournament, runs the tournament file chooser and the set-up wizard for New and Open
// Tournament, starts the tournament when its registration is finished, tells players by
// private chat lines whether they are in or out, announces boards, rings the gong, and takes
// the routed messages of the hosted event (type 1000, sub-types 10, 11 and 25) before the
// lobby's own dispatch. The file chooser, the wizard and the questions come through its dialog
// hooks; the collect and pairing dialogs and the manager window are opened through its window
// hook and tell it when they close. It builds without any window.
#include "app/game/clock/clockparams.h"
#include "app/online/connection/messagekind.h"
#include "app/online/events/hostedeventdirector.h"
#include "app/online/events/tournamentround.h"
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/models/startgamedata.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <functional>
#include <memory>

class ClientGameItem;
class EventLobby;
class InvitedEvent;
class PlayerCollector;
class ServerTournament;
class Simul;

// A window of a hosted event (a collect or pairing dialog, the manager window) as the
// assistant keeps it.
class HostedEventWindow {
public:
    virtual ~HostedEventWindow() = default;
    // Ends the window as its Cancel would, without asking.
    virtual void EndWindow() = 0;
    // The assistant goes first: the window calls it no more.
    virtual void ForgetAssistant() = 0;
    // A player's join request the lobby forwards (the player collection adds him).
    virtual void TakeJoinRequest(const SString&) {}
    // The director takes the player out (the player collection removes him).
    virtual void TakeLeaveRequest(const SString&) {}
    // The manual pairing: its slots as the entries a player is assigned to, and a player put
    // into one of them.
    virtual std::vector<EventDirector::Entry> GetEntries() const { return {}; }
    virtual void AssignEntry(const SString&, int) {}
    // The manager window: a game of two players began, or ended with the result (round and
    // game number 0 when unknown).
    virtual void OnGameStarted(const SString&, const SString&) {}
    virtual void OnGameResult(const SString&, const SString&, std::int32_t, std::int32_t,
                              std::int32_t) {}
    // The manager window: the pairing's row shows its changed state.
    virtual void RefreshItem(std::int32_t) {}
};

class HostingAssistant : public TournamentAssistant {
public:
    // The windows of a hosted event.
    enum class EventWindow { PlayerCollect, TeamCollect, ManualPairing, Manager };
    static constexpr int kWindowKinds = 4;

    // What the director is asked and shown; the real dialogs unless a test replaces them.
    // The exchange files of the outside pairing program.
    enum class ExchangeFile { Players, Pairings };
    struct Dialogs {
        // The tournament file chooser (save mode for a new tournament) on the start path; the
        // chosen path, empty when cancelled.
        std::function<SString(bool newTournament, const DirEntry& start)> chooseFile;
        // The new-tournament wizard; false when cancelled.
        std::function<bool(ServerTournament&)> runWizard;
        // The settings page alone (a Swiss tournament's registration); false when cancelled.
        std::function<bool(ServerTournament&)> runSettings;
        std::function<bool(const SString&)> askYesNo;
        // Opens a window of the event for the assistant; null when none was opened.
        std::function<HostedEventWindow*(HostingAssistant&, EventWindow)> openWindow;
        // The simul's invitation wizard; false when cancelled.
        std::function<bool(Simul&)> runSimulSheet;
        // An error the director is shown.
        std::function<void(const SString&)> showError;
        // The chooser of an exchange file of the outside pairing program (its players file or
        // a round's pairings file), to open or to save, on the start path; the chosen path,
        // empty when cancelled.
        std::function<SString(ExchangeFile file, bool save, const DirEntry& start)>
            chooseExchangeFile;
    };

    // Catalog text of the question before a room change while an event is hosted.
    static constexpr std::int32_t kRoomChangeQuestion = 2377;
    // Colour codes of the director's lines: notices, and an opponent gone.
    static constexpr std::int16_t kNoticeColour = 11;
    static constexpr std::int16_t kGoneColour = 12;
    // The highest rank another event host in the room keeps out.
    static constexpr std::int32_t kHighestRankKeptOut = 4;
    // The room flag whose events rate by the room's rule.
    static constexpr std::uint32_t kRoomCategoryFlag = 0x100;

    HostingAssistant(LobbyManager& lobby, Dialogs dialogs);
    ~HostingAssistant() override;
    HostingAssistant(const HostingAssistant&) = delete;
    HostingAssistant& operator=(const HostingAssistant&) = delete;

    // --- as the lobby asks it ---
    bool OfferMessage(const SocketsMessage& message) override;
    bool HasAnyEvent() const override { return IsHostingTournament(); }
    bool HasRunningEvent() const override { return IsHostingTournament() && !IsTournamentOver(); }
    bool IsSimulEvent() const override { return HasSimul(); }
    bool HasNoEvent() const override;
    bool IsTournamentActive() const override;
    bool IsTournamentInPhase2() const override { return IsSwissRunning(); }
    bool IsTournamentInPhase4() const override { return IsManualPairingOpen(); }
    ServerTournament* GetCurrentTournament() const override { return GetTournament(); }
    bool ChooseTournamentFile(bool newTournament) override;
    // The manager pane of a started tournament, or the simul's play frame.
    bool OpenEventWindow() override;
    EventDirector* GetEventDirector() override { return &director; }
    bool ConfirmRoomChange() override;
    void OnRoomChanged() override;
    int OnGameResult(const ClientGameItem& game, std::int32_t result) override;
    int OnGameEvent(const ClientGameItem& game, std::int32_t event) override;
    // The current event hears of the player's join or leave request.
    void ForwardPlayerStatus(const PlayerStatusRecord& status, std::int32_t userId) override;
    // A game began on the server, and the codes below this one are results.
    static constexpr std::int32_t kGameBeganEvent = 410;
    static constexpr std::int32_t kFirstNonResultEvent = 260;

    // --- predicates ---
    bool IsHostingTournament() const;
    // The tournament's end was reported after its last round.
    bool IsTournamentOver() const;
    bool HasSimul() const { return GetSimul() != nullptr; }
    bool IsRegistrationOpen() const;
    bool IsSwissRunning() const;
    bool IsManualPairingOpen() const;
    bool IsWindowOpen(EventWindow window) const;
    ServerTournament* GetTournament() const;
    Simul* GetSimul() const;
    InvitedEvent* GetCurrentEvent() const { return event.get(); }
    // The user is a system operator.
    bool IsOperator() const;

    // --- event life ---
    void CreateTournament();
    void DeleteTournament();
    void CloseTournament();
    bool NewTournament();
    void OpenTournamentFile();
    void FinishRegistration();
    void CancelTournamentSetup();
    void CancelPlayerCollection();
    // --- the simul (hostingsimul.cpp) ---
    void CreateSimul();
    void DeleteSimul();
    // The invitation wizard, the room text, the announcement and the player collection; false,
    // with no simul left, when the wizard is cancelled.
    bool NewSimul();
    // The simul of "Default.simul" after a restart, its boards reconnected.
    void ResumeSimul();
    // The lobby's Open Simul: the simul's play frame, or "No players".
    bool OpenSimulFrame();
    // The lobby's Open Simul: the simul held now, or the one of "Default.simul" after a
    // restart, in its play frame; a resumed simul without players is told so and dropped.
    bool OpenSimul() override;
    void ReconnectSimulBoards();
    // The simul's window closed: the event is announced closed and deleted on the next tick.
    void ScheduleSimulClose();
    // Where the simul keeps its settings: the client folder's "Default.simul" unless another
    // path was set.
    SString GetSimulFilePath() const;
    void SetSimulFilePath(const SString& path) { simulFilePath = path; }
    // Routed sub-types 10 and 11 of a simul game; true when consumed.
    bool OnSimulStartGame(const SocketsMessage& message);
    bool OnSimulGameStarted(const SocketsMessage& message);
    static constexpr std::int32_t kSimulCloseDelay = 10;

    // Routed type 1000: true when consumed.
    bool HandleRoutedMessage(const SocketsMessage& message);

    // --- windows ---
    void OpenPlayerCollectDialog();
    void OpenTeamCollectDialog();
    void OpenManualPairingDialog();
    void OpenManagerWindow();
    // A window that made itself for the assistant (the lobby window's manager pane).
    void AttachWindow(EventWindow window, HostedEventWindow* made);
    HostedEventWindow* GetWindow(EventWindow window) const {
        return windows[static_cast<int>(window)];
    }
    // Told by a window of the event when it goes.
    void OnWindowClosed(EventWindow window);
    void OnPlayerCollectDialogClosed() { OnWindowClosed(EventWindow::PlayerCollect); }
    void OnTeamCollectDialogClosed() { OnWindowClosed(EventWindow::TeamCollect); }
    void OnManualPairingDialogClosed() { OnWindowClosed(EventWindow::ManualPairing); }

    // --- texts and notices ---
    void NotifyEntry(const SString& name, bool in);
    void NotifyTeamEntry(const SString& name, std::int32_t team, bool in);
    void NotifyRegistration(const SString& name, bool registered);
    void ReportOpponentGone(const SString& present, const SString& absent);
    void AnnounceBoard(std::int32_t board, const SString& white, const SString& black,
                       std::int32_t seconds);
    void AnnounceBoardOfPairing(std::int32_t round, std::int32_t board, std::int32_t seconds);
    void SendRoomLine(const SString& text, std::int16_t weight);
    void RingGong();
    void SendEntryNotice(std::int32_t userId, bool in);
    void AnnounceEventClosed();
    void SendInvitation();
    // Sends the event's invitation to the player of the name in the room and says so in the
    // own output; a name not in the room gets nothing, which the output says too. Whether
    // the invitation went.
    bool InvitePlayer(const SString& name);
    // The event's title to the room, each player of the room told whether he is registered,
    // and the numbered list of the registered players in the own output.
    void ListRegistrations();

    // --- running a tournament ---
    void StartRound(std::int32_t round, bool replan);
    void StartTournamentGame(std::int32_t round, std::int32_t board);
    // The start data of the pairing's next game (its clock, number and start position).
    RZStartTournamentGameData MakeStartData(std::int32_t round, std::int32_t board,
                                            const TournamentPairing& pairing);
    // The clock of the pairing's next game under the time cut and the deciding game's rule.
    ClockParams GetGameClock(std::int32_t roundNumber, const PairingMatchScore& score) const;
    void CheckAttendance();
    void RefreshPresence();
    void ReportMissingPlayers();
    bool IsPlayerPresent(std::int32_t index) const;
    bool AddPlayerByName(const SString& name);
    bool WithdrawPlayerByName(const SString& name);
    void PublishStandings();
    void UpdateRoomText();
    void ReportTournamentEnd();
    void PublishTournamentRecord();
    bool MatchesTournamentClock(const ClientGameItem& game) const;
    // The exchange with the outside pairing program (tournaments of that kind only): the
    // current round's pairings and the player list read from or written to the file the
    // director chooses; the folders last used are kept in the chess settings. A file that
    // cannot be read is skipped; one that cannot be written is reported. False when nothing
    // was exchanged.
    bool ImportPairings();
    bool ExportPairings();
    bool ImportPlayers();
    bool ExportPlayers();

    // Room texts from this length of cross table on go as the two-part list; from the second
    // length on the table is left out.
    static constexpr std::int32_t kTwoPartRoomText = 15000;
    static constexpr std::int32_t kTooBigRoomText = 160000;
    // The routed sub-type of the tournament's end, sent to the server.
    static constexpr std::uint16_t kTournamentEndType = Wire(RoutedType::TournamentEnd);

    // The dialog hooks (a test replaces some after construction).
    Dialogs& GetDialogs() { return dialogs; }

    // The path of the current tournament file ("LastServerTourn" of the chess settings, or
    // the assistant's own when there are none).
    DirEntry& LastTournamentFile();

private:
    bool OnTournamentGame(const SocketsMessage& message);
    // A player of the room asks to join the tournament whose registration is open, or to leave
    // it, by the state bits of his status record: the director takes him in or out.
    void TakeRegistrationRequest(const PlayerStatusRecord& status, std::int32_t userId);
    bool OpenWindow(EventWindow window);
    void CloseWindow(EventWindow window);
    std::int32_t UserIdInRoom(const SString& name) const;
    bool AnotherHostInRoom() const;
    std::int32_t OwnRank() const;
    SString OwnName() const;
    void SendPrivateLine(const SString& text, std::int32_t userId, std::int16_t colour,
                         std::int16_t weight, std::uint32_t flags);
    void ShowLine(const SString& text, std::int16_t colour, std::int16_t weight);
    // The player of that name in the room with player-state bit 0 clear.
    bool IsInRoomAndAvailable(const SString& name) const;
    void ScoreForfeit(TournamentPairing& pairing, bool whiteWins);
    // The manager window, when open, draws the pairing's row again.
    void RefreshManagerItem(std::int32_t board);
    // Writes the text beside the tournament file under the suffix; the director is told once
    // when such a file cannot be written.
    void WriteBesideTournament(const SString& suffix, const SString& text);

    LobbyManager& manager;
    Dialogs dialogs;
    HostedEventDirector director{*this};
    std::unique_ptr<EventLobby> link;
    std::unique_ptr<InvitedEvent> event;
    HostedEventWindow* windows[kWindowKinds] = {};
    DirEntry ownLastTournament;
    bool standingsFailureTold = false;
    // Runs the deletion of a closed simul once control is back in the message loop.
    class SimulCloser;
    std::unique_ptr<SimulCloser> simulCloser;
    SString simulFilePath;
};
