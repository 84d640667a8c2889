#pragma once
// ServerTournament: a tournament that a tournament director runs on the playing server from his
// own client. The client holds the whole tournament: players, kind and settings, every round
// with its pairings and results, the current round. This class builds each kind's schedule,
// advances rounds, decides matches of several games, stores the tournament record in its file,
// keeps the finished games for the tournament database, and writes the standings, result texts
// and the event page.
#include "app/online/events/invitedevent.h"
#include "app/online/events/tournamentround.h"
#include "framework/base/link.h"
#include "framework/window/timer.h"

#include <cstdint>
#include <functional>
#include <vector>

class RandomGenerator;

enum TournamentKind : std::int32_t {
    KindRoundRobin = 0,
    KindKnockout = 1,
    KindSwiss = 2,
    KindScheveningen = 3,
    KindMatches = 4,
    KindOutside = 5, // paired by an outside pairing program
};

enum MatchRule : std::int32_t {
    MatchFirstToWins = 0, // first to N wins
    MatchWithDecider = 1, // N games, then one deciding game
    MatchExactGames = 2,  // exactly N games
};

// A finished tournament game as the assistant receives it: its title, the database it belongs
// to, and the game's stored bytes.
struct FinishedTournamentGame {
    SString title;
    SString database;
    std::vector<std::uint8_t> bytes;
};

// Where finished games go: the tournament database.
class TournamentGameStore {
public:
    virtual ~TournamentGameStore() = default;
    virtual bool Open(const SString& database) = 0;
    virtual bool IsOpen() const = 0;
    virtual bool Append(const FinishedTournamentGame& game) = 0;
    // Closes the member files; the database stays referenced.
    virtual void CloseFiles() = 0;
    virtual void Release() = 0;
    virtual SString GetMainFileName() const = 0;
};

class ServerTournament : public InvitedEvent, public LinkHdl {
public:
    // Milliseconds after the last change before the tournament saves itself.
    static constexpr unsigned long kSaveDelay = 3000;
    // Initial room of the record buffer.
    static constexpr std::int32_t kRecordRoom = 131040;
    // The most rounds a record may hold: a double round robin of the most players.
    static constexpr std::int32_t kMaxRoundCount = 2 * 16384;
    // The most minutes a time cut takes off and a deciding game adds (the set-up's limit):
    // loading holds the record's values to them before they reach a clock's arithmetic.
    static constexpr std::int32_t kMaxMinutesPerTimeCut = 9;
    static constexpr std::int32_t kMaxDeciderAddition = 9;
    // Fallback names tried when the file cannot be created.
    static constexpr int kFallbackNames = 10;
    // Catalog texts of what the director is told.
    static constexpr std::int32_t kNoSwissPairingText = 3715;
    static constexpr std::int32_t kNotSavedText = 3716;
    static constexpr std::int32_t kFileDamagedText = 3717;
    // Catalog texts of the kinds.
    static constexpr std::int32_t kKindTexts[] = {2312, 2313, 2314, 2352, 2818, 3437};

    ServerTournament(const SString& organiser, EventLobby* lobby);
    // Saves once more when a file is set.
    ~ServerTournament() override;

    // --- the slots of the event ---
    std::uint32_t GetGameFlags() const override;
    void UpdatePlayers() override;
    void OnPlayerStatus(const PlayerStatusRecord& status, std::int32_t userId) override;
    std::int32_t GetEventType() const override { return 0; }
    SString GetEventPageHtml(std::int32_t tableSize) const override;
    bool SortsByRating() const override;

    // --- life cycle ---
    bool Start();
    bool CreateSchedule(std::int32_t n);
    void NextRound();
    // Pairs the current Swiss round; false (round cleared, director told) when no pairing was
    // found.
    bool PairSwissRound();
    void UndoRound(std::int32_t i);
    void AddMatchGame(std::int32_t i, std::int32_t j);
    void InsertPlayerIndex(std::int32_t i);
    void StartSaveTimer();
    void StopSaveTimer();
    bool IsClosed() const;

    // --- record and file ---
    void Write(DataBuffer& buffer) const;
    // Items 1 to 19 of the record; drops the rounds. False on a refused string, a player
    // count beyond 16-bit positions, too many rounds, or a board count no team match has.
    bool ReadSettings(DataBuffer& buffer);
    // Reads a whole record (settings and rounds, with the repairs of loading) into this
    // tournament; false (state unchanged) when the record is damaged.
    bool ReadRecord(DataBuffer& buffer);
    // Writes the tournament file; the path actually written (a fallback name when the file
    // could not be created), empty when nothing could be written.
    SString Save();
    // Replaces the state with the file's; false when the file is missing or damaged (the
    // state then stays as it was).
    bool Load();
    void StoreGame(const FinishedTournamentGame& game);
    void SetFilePath(const SString& path) { filePath = path; }
    const SString& GetFilePath() const { return filePath; }
    void SetGameStore(TournamentGameStore* store) { gameStore = store; }
    // Told once when a save or load fails: the reason as a text.
    void SetFailureHandler(std::function<void(const SString&)> handler) {
        failureHandler = std::move(handler);
    }

    // --- queries ---
    TournamentRound* GetRound(std::int32_t i);
    const TournamentRound* GetRound(std::int32_t i) const;
    TournamentRound* GetCurrentRoundRecord();
    std::int32_t GetPairingCount(std::int32_t i) const;
    const TournamentPairing* GetPairing(std::int32_t i, std::int32_t j) const;
    TournamentPairing* GetPairing(std::int32_t i, std::int32_t j);
    const TournamentPairing* GetLatestPairing(std::int32_t i, std::int32_t j) const;
    const TournamentPairing* GetRepeatPairing(std::int32_t i, std::int32_t j, std::int32_t n) const;
    PairingMatchScore GetMatchScore(std::int32_t i, std::int32_t j) const;
    bool IsPairingFinished(std::int32_t i, std::int32_t j) const;
    bool IsRoundFinished(std::int32_t i) const;
    bool HasMoreRounds() const;
    bool IsMatchKind() const;
    std::int32_t CountByes() const;
    std::int32_t GetRoundColumns() const;
    std::int32_t GetTableColumns() const;
    std::int32_t GetGameCount() const;
    SString GetKindText() const;
    std::int32_t GetKindCode() const;
    SString GetPlayerName(std::int32_t i) const;
    SString GetPlayerDisplayName(std::int32_t i) const;
    std::int32_t GetPlayerRating(std::int32_t i) const;
    std::int32_t GetPlayerCountry(std::int32_t i) const;
    SString GetPlayerTeamName(std::int32_t i) const;
    bool TakesPart(std::int32_t i) const;
    const std::vector<TournamentRound>& GetRounds() const { return rounds; }
    // Games per match of the round with that round number.
    std::int32_t GamesPerMatch(std::int32_t roundNumber) const;

    // --- the outside pairing program ---
    SString GetOutsidePlayerText() const;
    void SetOutsidePlayers(const SString& text);
    SString GetOutsideRoundText(std::int32_t r) const;
    void SetOutsideRound(const SString& text, std::int32_t r);

    // --- texts and pages ---
    SString GetStandingsText() const;
    SString GetTeamRoundText(std::int32_t r) const;
    SString GetPairingText(std::int32_t i, std::int32_t j) const;
    SString GetRoundLabel(std::int32_t i) const;
    SString GetCrossTableHtml() const;

    // Draws of 0 or 1 come from this generator (the program's own when unset).
    void SetRandom(RandomGenerator* generator) { random = generator; }

    std::int32_t kind = KindSwiss;
    std::int32_t playerCount = 0;
    std::int32_t boardsPerMatch = 4;
    std::int32_t roundCount = 0;
    std::int32_t currentRound = 0;
    std::int32_t firstRoundGames = 2;
    std::int32_t laterRoundGames = 2;
    std::int32_t matchRule = MatchFirstToWins;
    std::int32_t drawsPerTimeCut = 2;
    std::int32_t minutesPerTimeCut = 1;
    std::int32_t deciderAddition = 1;
    std::int32_t secondsBeforeNextGame = 20;
    std::uint8_t rated = 1;
    std::uint8_t doubleRound = 0;
    std::uint8_t timeCut = 0;
    std::uint8_t matchSeries = 1;
    std::uint8_t started = 0;
    std::uint8_t closed = 0;
    std::uint8_t seedByRating = 0;
    std::uint8_t teams = 0;
    std::uint8_t endReported = 0;

private:
    long OnSaveTimer(void*);
    RandomGenerator& Random() const;
    void FreeRounds();
    void SetRoundCount(std::int32_t count);
    bool CreateScheveningen(std::int32_t n);
    void PairKnockoutInto(std::int32_t last);
    bool PairSwissTeams(std::int32_t r);
    void ReportFailure(const SString& text);
    bool ReadRounds(DataBuffer& buffer, bool& repaired);
    void AdoptState(ServerTournament& other);
    void RepairSettings();
    SString IndividualStandings() const;
    SString TeamStandings() const;
    SString KnockoutStandings() const;

    std::vector<TournamentRound> rounds;
    TournamentGameStore* gameStore = nullptr;
    bool storing = false;
    std::vector<FinishedTournamentGame> pendingGames;
    Timer saveTimer;
    SString filePath;
    RandomGenerator* random = nullptr;
    std::function<void(const SString&)> failureHandler;
    bool saveFailureReported = false;
};
