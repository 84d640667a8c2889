#pragma once
// CTourManager: turns the games of one tournament into the raw material of a cross table: the
// participants, one compact record per game, one standing per participant with score,
// tie-breaks and mini-match points, and measurements of the pairing structure. From those it
// decides which kind of table the games form and builds it (CreateTable).
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CHtmlTextFile;
class Database;
class GameSelection;
class ServerEventTable;
class Tournament;
struct TableStyle;

// The low five bits of a tournament's type word.
enum TournamentType : int {
    TournamentNone = 0,
    TournamentGame = 1,
    TournamentMatch = 2,
    TournamentAllPlayAll = 3,
    TournamentSwiss = 4,
    TournamentTeam = 5,
    TournamentKnockout = 6,
    TournamentSimul = 7,
    TournamentScheveningen = 8,
};

// The tie-break values a table can rank by, all in quarter points.
enum TieBreakCode : std::int32_t {
    TieBreakNone = 1,
    TieBreakBuchholz = 10,
    TieBreakBuchholzSum = 11,
    TieBreakMedianBuchholz = 12,
    TieBreakProgressive = 13,
    TieBreakSonnebornBerger = 20,
    TieBreakWins = 21,
    TieBreakBlackWins = 22,
};

// One participant: a player, or a team in tables of teams.
struct CTournamentPlayer {
    std::int16_t rating = 0; // 0: unrated
    std::uint8_t nation = 0; // 0: none
    RZPlayer name;
    SString addition; // shown after the name: the player's team in tables of team events
};

// One game: the two participants' ids, the result (0 Black won, 1 draw, 2 White won, 3 and up
// no result), round, sub-round and the game's number in its database.
struct TourGame {
    std::int16_t white = 0;
    std::int16_t black = 0;
    std::int16_t result = 0;
    std::uint8_t resultExtra = 0;
    std::int16_t round = 0; // 0 or -1: no round
    std::int16_t subRound = 0;
    std::uint8_t marked = 0;
    std::int32_t gameNumber = 0;
};

// One participant's standing; scores in half points, tie-breaks in quarter points.
struct TourStanding {
    std::int16_t playerId = 0;
    std::int16_t score = 0;
    std::int16_t medianBase = 0;
    std::int16_t tieBreak1 = 0;
    std::int16_t tieBreak2 = 0;
    std::int16_t gamesScored = 0;
    std::int16_t ratingDelta = 0;
    std::int16_t matchPointsWon = 0;
    std::int16_t matchPointsLost = 0;
};

class CTourManager {
public:
    // Sort modes of the standings.
    static constexpr std::int32_t kSortByScore = 1;
    static constexpr std::int32_t kSortByName = 2;
    // The highest round of a database load.
    static constexpr int kDatabaseHighestRound = 16383;
    // The fewest and most participants a database load makes room for.
    static constexpr int kMinPlayers = 1000;
    static constexpr int kMaxPlayers = 14500;
    // Players the all-play-all test accepts at most.
    static constexpr int kMaxAllPlayAllPlayers = 255;

    CTourManager();
    virtual ~CTourManager();
    CTourManager(const CTourManager&) = delete;
    CTourManager& operator=(const CTourManager&) = delete;

    // The tournament's display name.
    virtual SString GetTournamentName() const;
    // The tournament's year.
    virtual int GetYear() const;

    // Makes room for the games, the participants and the pair histogram; false (nothing held)
    // when that fails.
    bool Init(int maxGames, int maxPlayers, int highestRound);
    // Appends a game; dropped when the games are full.
    void AddGame(int white, int black, int result, int resultExtra, int round, int subRound,
                 bool marked, std::int32_t gameNumber);
    // The id of the participant of that name (last and first name, case-sensitive), or -1.
    int FindPlayer(const RZPlayer& name) const;
    // The id of the participant, added with rating and nation when new; -1 when the
    // participants are full.
    int AddPlayer(const RZPlayer& name, int rating, int nation);
    void SetPlayerAddition(int id, const SString& text);

    // Reads the selected games of the database: tournament, participants and games.
    bool LoadGames(Database& database, GameSelection& selection);
    // Reads a server event's pairings.
    bool LoadServerEvent(const ServerEventTable& event);
    // Standings, head-to-head scores and mini-match points.
    void BuildTable();
    // Decides the kind of table, fills the tie-breaks it ranks by and builds and computes it.
    std::unique_ptr<Tournament> CreateTable(const TableStyle& style);

    // --- pairing measurements ---
    void AnalysePairings();
    // The number of games per pair when the games spread evenly enough; 0 otherwise.
    int EstimateCycles(int tolerance) const;
    bool IsAllPlayAll(int& cycles, int tolerance, int* completeness);
    bool IsSimul(int& master, int& gamesPerGuest) const;
    bool IsTeamMatch() const;
    bool IsSchevening(int* largestOpponentCount) const;
    bool IsKnockout();
    // Fills the two tie-break values of every standing by the codes.
    void ComputeTieBreaks(std::int32_t code1, std::int32_t code2);

    // --- services for the tables ---
    // Sorts the standings first to last (inclusive), best first.
    void SortPlayers(int first, int last, bool useMatchPoints);
    // "Last,First" with at most 20 letters of the first name.
    SString GetPlayerText(int id) const;
    SString GetPlayerAddition(int id) const;
    // Rating and name of the participant of the standing at the index.
    std::int32_t GetPlayerElo(int index) const;
    SString GetPlayerName(int index) const;
    // The highest round; 0 as soon as a game has none.
    int GetHighestRound() const;
    // The longest participant text in characters.
    int LongestName() const;
    // The width of a text on the measuring device.
    using TextWidth = std::function<int(const SString&)>;
    // The widest participant text.
    int MeasureNameColumn(const TextWidth& width) const;
    // The widest score text "6.5 / 9" over the standings; the widest and the longest (in
    // characters) whole score "6" come back in the out values.
    int MeasureScoreColumn(const TextWidth& width, int& widestNumber, int& longestNumber) const;

    const CTournamentPlayer& GetPlayer(int id) const {
        return *players[static_cast<std::size_t>(id)];
    }
    // The index of the participant's standing; -1 when it has none.
    int StandingIndexOf(int id) const {
        return id >= 0 && id < static_cast<int>(standingIndex.size())
                   ? standingIndex[static_cast<std::size_t>(id)]
                   : -1;
    }
    const std::vector<TourGame>& GetGames() const { return games; }
    std::vector<TourStanding>& GetStandings() { return standings; }
    const std::vector<TourStanding>& GetStandings() const { return standings; }
    int GetPlayerCount() const { return static_cast<int>(players.size()); }
    int GetGameCount() const { return static_cast<int>(games.size()); }
    const std::vector<std::int16_t>& GetOpponentsMet() const { return opponentsMet; }
    const std::vector<std::int16_t>& GetGamesPlayed() const { return gamesPlayed; }
    const std::vector<std::int32_t>& GetRoundParticipants() const { return roundParticipants; }
    const RZTournament& GetTournament() const { return tournament; }
    int GetTournamentType() const { return tournament.Type & 0x1F; }
    bool GetTeamMode() const { return teamMode; }
    void SetTeamMode(bool on) { teamMode = on; }
    void SetTypeFixed(bool on) { typeFixed = on; }
    void SetSortMode(std::int32_t mode) { sortMode = mode; }
    void SetTournament(const RZTournament& event) { tournament = event; }

private:
    // Whether standing a ranks below standing b in the sort mode.
    bool RanksBelow(const TourStanding& a, const TourStanding& b, bool useMatchPoints) const;
    // The standing of the participant, created at the end when missing.
    TourStanding& StandingOf(int id);
    // Rebuilds the standing index of every participant after the standings moved.
    void IndexStandings();
    // The lookup key of a participant's name.
    static std::string NameKey(const RZPlayer& name);
    // The head-to-head matrix: half points of row against column, -1 never met.
    std::vector<std::int16_t> HeadToHead() const;
    void ComputeMatchPoints(const std::vector<std::int16_t>& cells);
    void AddTieBreak(std::int32_t code, bool second);

    int maxGames = 0;
    int maxPlayers = 0;
    int histogramSize = 0;
    bool noTriangle = false;
    bool typeFixed = false;
    std::int32_t sortMode = kSortByScore;
    RZTournament tournament;
    bool teamMode = true;
    std::vector<TourGame> games;
    std::vector<std::int16_t> opponentsMet;
    std::vector<std::int16_t> gamesPlayed;
    std::vector<std::unique_ptr<CTournamentPlayer>> players;
    // Participant ids by name key, and standing indices by participant id (-1 for none).
    std::unordered_map<std::string, int> playerIds;
    std::vector<TourStanding> standings;
    std::vector<int> standingIndex;
    std::vector<std::int32_t> pairHistogram;
    std::vector<std::int32_t> roundParticipants;
    std::vector<std::uint8_t> playedInRound;
};

// Writes the table of the selected games into the HTML page (a text link's table); nothing
// when the selection is empty or the games name no tournament.
void WriteTournamentTable(Database& database, GameSelection& selection, CHtmlTextFile& html);
// Publishes the standings of a server event into the HTML page.
void PublishServerEventTable(const ServerEventTable& event, CHtmlTextFile& html);
