#pragma once
// Simul: the simultaneous exhibition the user hosts as its master, an invited event of kind 1.
// It holds the simul's settings (kind, rating range, boards, colours), its waiting list and
// result counters, asks the server to start and restart the board games, answers the join and
// leave requests of other players while it runs, and keeps its settings in "Default.simul".
// The simul play window reaches it through a SimulWindowLink; it builds without any window.
#include "app/online/events/invitedevent.h"
#include "app/online/models/startgamedata.h"

#include <cstdint>
#include <functional>
#include <vector>

// The simul play window's holder of board sessions, as the simul drives it.
class SimulWindowLink {
public:
    virtual ~SimulWindowLink() = default;
    // A board session for the game start of two players of the simul.
    virtual void AddGame(const RZStartGameData& start) = 0;
    // The waiting list changed.
    virtual void RefreshWaitingList() {}
    // Every board with an open play session starts again as a reconnect.
    virtual void ReconnectBoards() {}
};

class Simul : public InvitedEvent {
public:
    // The kinds of simul.
    enum Mode : std::int32_t {
        ModeClock = 0,      // every board with its clock
        ModeWalking = 1,    // classical walking simul
        ModeWaitingList = 2 // open-end walking simul with waiting list
    };
    // The player-state bits of a join request, of a place on the waiting list, and of leaving.
    static constexpr std::uint32_t kJoinState = 0x20000;
    static constexpr std::uint32_t kLeaveState = 0x40000;
    static constexpr std::uint32_t kWaitingState = 0x80000;
    static constexpr std::int32_t kDefaultBoards = 6;
    static constexpr std::int32_t kDefaultRatingMaximum = 2300;
    // Result codes the window counts: White wins, draw, Black wins, not played.
    static constexpr std::int32_t kWhiteWins = 0;
    static constexpr std::int32_t kDraw = 1;
    static constexpr std::int32_t kBlackWins = 2;
    static constexpr std::int32_t kNotPlayed = 3;
    // Bytes reserved for the record when it is saved, and for its first read.
    static constexpr std::int32_t kSaveRoom = 65504;
    static constexpr std::int32_t kFirstReadRoom = 192;
    // The settings behind the event base: rating range, kind, boards and two switches.
    static constexpr std::int32_t kSettingsBytes = 8 + 4 + 4 + 1 + 1;
    // Most boards a simul has (the invitation sheet's limit).
    static constexpr std::int32_t kMaxBoards = 1000;
    // Catalog text of the heading's "by" word.
    static constexpr std::int32_t kHeadingText = 1118;

    Simul(EventLobby* lobby, const SString& master);
    ~Simul() override;

    // --- the invited event ---
    void UpdatePlayers() override;
    void OnPlayerStatus(const PlayerStatusRecord& status, std::int32_t userId) override;
    std::int32_t GetEventType() const override { return 1; }
    SString GetInvitationHtml() const override;
    void Announce() override;
    bool SortsByRating() const override { return false; }

    // --- settings and texts ---
    bool IsWalking() const { return mode == ModeWalking || mode == ModeWaitingList; }
    // "Classical walking simul", "Open end walking simul with waiting list" or "Clock: " and
    // the clock.
    SString GetModeText() const;
    // The results so far as the room text.
    void UpdateResultsText();
    // The heading of the simul's pages (who invites, the title) as the body, and the page
    // colour.
    void WriteHeading(SString& body, SString& pageColour) const;
    // The page of the heading and the text.
    SString BuildPage(const SString& text) const;

    // --- players and waiting list ---
    bool AddToWaitingList(const SString& name);
    void RemoveFromWaitingList(const SString& name);
    bool IsOnWaitingList(const SString& name) const;
    bool IsWaitingListOpen() const;
    const std::vector<SString>& GetWaitingList() const { return waitingList; }
    // The master, a listed player, or in the waiting-list kind the one last taken from it.
    bool BelongsToSimul(std::int32_t userId) const;

    // --- board games ---
    // The master has White on the board (counted from 0).
    bool MasterHasWhiteOn(std::int32_t board) const;
    SString GetWhiteName(std::int32_t board) const;
    SString GetBlackName(std::int32_t board) const;
    void StartBoard(const SString& white, const SString& black, bool reconnect, std::int32_t board);
    void StartAllBoards(bool reconnect);
    // Every board of the window is ready: the games begin.
    void StartSimul();
    // The next waiting player on the board; the length of the waiting list before, 0 when it
    // was empty.
    std::int32_t StartNextFromWaitingList(std::int32_t board);
    // Asks the server again for a board's game from its start data.
    void Relaunch(const RZStartGameData& start);
    // A game start of the server: a board session when both players belong to the simul.
    bool TakeStartData(const RZStartGameData& start);
    void CountResult(bool masterPlaysWhite, std::int32_t result);
    void ReconnectBoards();
    // The play window closed: the link is forgotten and the simul asks to be closed.
    void OnWindowClosed();
    void SetCloseHandler(std::function<void()> handler) { closeHandler = std::move(handler); }
    void SetWindowLink(SimulWindowLink* link) { windowLink = link; }
    SimulWindowLink* GetWindowLink() const { return windowLink; }

    // --- the file ---
    void SetFilePath(const SString& path) { filePath = path; }
    const SString& GetFilePath() const { return filePath; }
    void Write(DataBuffer& buffer) const;
    // Reads the record; false when it is damaged (the event base, a cut settings part, an
    // unknown kind or a board count out of range).
    bool Read(DataBuffer& buffer);
    // False, with every setting unchanged, when the file is missing, unreadable or damaged.
    bool Load();
    // Writes the record to the file, made when missing; false when it cannot be written.
    bool Save() const;

    std::int32_t mode = ModeClock;
    std::int32_t ratingMinimum = 0;
    std::int32_t ratingMaximum = kDefaultRatingMaximum;
    std::uint8_t resumed = 0;
    std::int32_t boards = kDefaultBoards;
    std::uint8_t waitingListOpen = 0;
    std::uint8_t running = 0;
    std::int32_t gamesFinished = 0;
    std::int32_t masterWins = 0;
    std::int32_t draws = 0;
    std::int32_t masterLosses = 0;
    SString lastFromWaitingList;
    std::uint8_t masterHasWhite = 0;

private:
    SString PlayerName(std::int32_t index) const;
    std::int32_t UserIdOf(const SString& name) const;
    std::int32_t OwnId() const;

    std::vector<SString> waitingList;
    SimulWindowLink* windowLink = nullptr;
    std::function<void()> closeHandler;
    SString filePath;
};
