#pragma once
// EloList: the program's own rating list of the players of game databases. Every player
// (RankingItem) has a start rating and a list of tournament results (EloTournamentItem), and
// the current rating is computed from them, weighted by age (Recompute). The list lives in a
// list file with the extension "elo"; games enter it tournament by tournament (AddGames), and
// a new list gets its start ratings from an iterative rating of a game selection
// (BuildStartList, elostartlist.h).
#include "app/core/numbers/eloperformance.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class Database;
class RZPlayer;
class RZTournament;
class SortedLONGArr;

// One result of one player: the position of its tournament in the list and the result.
struct EloTournamentItem {
    std::int32_t tournament = 0;
    TournamentResult result;
    bool operator==(const EloTournamentItem&) const = default;
};

// A tournament of the list: title, place, the database's flags and packed date (year × 512).
// Only counted tournaments enter ratings.
struct EloTournament {
    SString title;
    SString place;
    std::uint32_t flags = 0;
    std::uint32_t date = 0;
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;
    bool counted = true;
    bool marked = false;

    std::int32_t GetYear() const { return static_cast<std::int32_t>(date / 512); }
};

// One player of the list. Rating, change, player number and counted games are computed and
// not stored.
class RankingItem {
public:
    // The title flags.
    static constexpr std::uint32_t kGrandmaster = 2;
    static constexpr std::uint32_t kInternationalMaster = 1;

    RankingItem() = default;
    RankingItem(const SString& last, const SString& first, std::int32_t start)
        : lastName(last), firstName(first), startRating(start), rating(start) {}

    // Without start games, fewer than 2 results or fewer than 9 counted games.
    bool IsProvisional() const;
    // Orders the results by tournament date, equal dates by title.
    void SortResults(const std::vector<std::unique_ptr<EloTournament>>& tournaments);

    SString lastName;
    SString firstName;
    std::int32_t startRating = 0;
    std::int32_t rating = 0;
    std::int32_t change = 0;
    std::int32_t playerNumber = 0;
    std::int32_t countedGames = 0;
    std::int32_t startGames = 0;
    std::uint32_t titleFlags = 0;
    std::uint32_t reserved1 = 0;
    std::uint32_t reserved2 = 0;
    bool marked = false;
    std::vector<EloTournamentItem> results;
};

// Last names first, then first names, each by byte comparison; -1, 0 or 1.
int CompareEloNames(const RankingItem& a, const RankingItem& b);
// The players' orders of the list dialog's sort buttons.
bool LessByName(const RankingItem& a, const RankingItem& b);
bool HigherRating(const RankingItem& a, const RankingItem& b);
bool MoreGames(const RankingItem& a, const RankingItem& b);
// The results' order: earlier tournament date first, equal dates by title.
bool EarlierTournament(const EloTournament& a, const EloTournament& b);

// A search tree over the players, ordered by CompareEloNames; it holds no name twice. It
// points into the player list and is rebuilt after every change of it.
class EloNameIndex {
public:
    EloNameIndex();
    ~EloNameIndex();
    void Clear();
    // Hangs the player where the search for its names ends; an equal name inserts nothing.
    void Insert(RankingItem* player);
    // The player with the names, or null.
    RankingItem* Find(const SString& lastName, const SString& firstName) const;

private:
    struct Node;
    std::unique_ptr<Node> root;
};

class EloList {
public:
    // The results of Read and BuildStartList.
    static constexpr int kOk = 0;
    static constexpr int kTooFewGames = 1;
    static constexpr int kBadFile = 13;
    static constexpr int kNoPlayers = 14;
    // The largest tournament count a list file may announce, and the longest text it holds.
    static constexpr std::int32_t kMaxTournaments = 199999;
    static constexpr std::size_t kMaxText = 999;

    EloList();
    ~EloList();
    EloList(const EloList&) = delete;
    EloList& operator=(const EloList&) = delete;

    // ---- the file ----
    // The user chooses a list file ("*.elo"); on OK the path takes the name with the extension
    // "elo" and the answer is true.
    static bool ChooseFile(void* parentWindow, SString& path, bool save);
    // Installs the file dialog ChooseFile runs (the database window fills it in at start-up);
    // without one every choice counts as cancelled.
    static void SetFileChooser(std::function<bool(void*, SString&, bool)> chooser);
    // Asks for a new list file; on OK the path becomes it and the players are emptied.
    bool New(void* parentWindow, SString& path);
    // Opens the list file (asked for first with ask set): reads it, recomputes for the current
    // year, sorts by rating. False when cancelled or the file cannot be read; the path is the
    // file's in any case.
    bool Open(void* parentWindow, SString& path, bool ask);
    // Writes the list to its path through a temporary file; nothing without a path. 0, or -1
    // when the file cannot be written (the old file then stays).
    int Save();
    // Reads a list file image: kOk or kBadFile. Counts are bounded by the bytes left, indexes
    // checked, and the reading stops at the first record that does not fit; records read
    // before stay.
    int Read(std::span<const std::uint8_t> bytes);
    // The list file image.
    std::vector<std::uint8_t> Write() const;
    const SString& GetPath() const { return path; }
    void SetPath(const SString& file) { path = file; }
    bool IsSaved() const { return saved; }
    void SetSaved(bool on) { saved = on; }
    // Whether a list was created, opened or built.
    bool HasPlayers() const { return hasPlayers; }

    // ---- queries ----
    std::int32_t GetPlayerCount() const { return static_cast<std::int32_t>(players.size()); }
    RankingItem& GetPlayer(std::int32_t index) { return *players[static_cast<std::size_t>(index)]; }
    const RankingItem& GetPlayer(std::int32_t index) const {
        return *players[static_cast<std::size_t>(index)];
    }
    std::int32_t GetTournamentCount() const {
        return static_cast<std::int32_t>(tournaments.size());
    }
    const EloTournament& GetTournament(std::int32_t index) const {
        return *tournaments[static_cast<std::size_t>(index)];
    }
    EloTournament& GetTournament(std::int32_t index) {
        return *tournaments[static_cast<std::size_t>(index)];
    }
    // The player with the record's names, or null.
    RankingItem* FindPlayer(const RZPlayer& player) const;
    // The player's rating; 0 with provisional set for a player not in the list.
    std::int32_t LookupRating(const RZPlayer& player, bool& provisional) const;
    // The year of the player's earliest or latest result; 0 without results.
    std::int32_t GetFirstYear(RankingItem& player) const;
    std::int32_t GetLastYear(RankingItem& player) const;
    // The latest last year over all players; 0 for an empty list.
    std::int32_t GetLatestYear();
    // The list dialog's filter (see EloListModel::IsShown).
    bool IsShown(std::int32_t index, bool showAll, std::int32_t yearLimit, std::int32_t latestYear);
    // The first tournament with the title, place and date; -1 when none.
    std::int32_t FindTournament(const SString& title, const SString& place,
                                std::uint32_t date) const;

    // ---- edits ----
    // Adds a player (start games 0) and indexes it; the list owns it.
    RankingItem& AddPlayer(std::unique_ptr<RankingItem> player);
    // Adds a tournament; answers its position.
    std::int32_t AddTournament(std::unique_ptr<EloTournament> tournament);
    // Removes the provisional players whose last year is above 0 and below the year; answers
    // the remaining count.
    std::int32_t RemoveInactiveProvisional(std::int32_t year);
    // Removes the players at the positions (beyond the end skipped).
    void RemovePlayers(const std::vector<std::int32_t>& positions);
    // Removes the tournaments at the positions with every result that refers to them; the
    // other results keep their tournaments.
    void RemoveTournaments(const std::vector<std::int32_t>& positions);
    void SortByName();
    void SortByRating();
    void SortByGames();
    // Empties the name index and inserts every player in list order; answers the count.
    std::int32_t RebuildNameIndex();

    // ---- ratings (eloratings.cpp) ----
    // Adds the selected games, tournament run by tournament run; with write ratings the
    // players' list ratings are written into each run's games before the run enters.
    void AddGames(Database& database, const SortedLONGArr& games, bool writeRatings);
    // Adds one tournament's games.
    void AddTournament(Database& database, const std::vector<std::int32_t>& games);
    // Fills the player's result over the games against rated list players; the tournament
    // record of the first game and the most games against one opponent come out.
    void CollectPlayerGames(Database& database, const std::vector<std::int32_t>& games,
                            std::int32_t player, TournamentResult& result, RZTournament& tournament,
                            std::int32_t& repeats);
    // Adds the player's result (a new player starts from the performance).
    RankingItem& AddPlayerResult(const RZPlayer& player, const RZTournament& tournament,
                                 TournamentResult result, std::int32_t repeats);
    // Computes every player's rating from the results up to the year.
    void Recompute(std::int32_t year);
    // Every start rating grows by the offset; recomputed for the current year.
    void AddStartOffset(std::int32_t offset);

    // ---- start list (elostartlist.cpp) ----
    // Replaces the players with start ratings from an iterative rating of the games: kOk,
    // kTooFewGames (fewer than 2 games, or the operation did not begin) or kNoPlayers.
    int BuildStartList(Database& database, const SortedLONGArr& games);

    // ---- clipboard ----
    // The spreadsheet text of the players: a header line, then number, names, rating and games
    // per player; provisional players only with all (their numbers are kept either way).
    SString GetClipboardText(bool all) const;
    void CopyToClipboard(bool all) const;

    // The current year of the ratings.
    static std::int32_t CurrentYear();

private:
    void ClearPlayers();

    std::vector<std::unique_ptr<RankingItem>> players;
    std::vector<std::unique_ptr<EloTournament>> tournaments;
    EloNameIndex nameIndex;
    SString path;
    bool saved = true;
    bool hasPlayers = false;
};

// The spreadsheet text of the tournaments: number, title and date per tournament.
SString GetEloTournamentsText(const EloList& list);
void CopyEloTournamentsToClipboard(const EloList& list);
