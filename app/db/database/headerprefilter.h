#pragma once
// The header pre-filter of a native database's search: the library numbers of the players,
// tournaments and annotators a mask names, so that most games are rejected from the numbers in
// their raw header record without loading their library items, and the smallest game number
// that can match at all.
#include "app/db/search/playercriterion.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class AnnotatorLib;
class GameHeader;
class GameSearchMask;
struct HeaderRecord;
class PlayerLib;
class RzgDatabase;
class SourceLib;
class TournamentLib;

class HeaderPreFilter {
public:
    // The first game when no item the mask names exists.
    static constexpr std::int32_t kNoFirstGame = 999999999;

    // Looks the mask's names up in the libraries (not owned; the source library is not used)
    // and keeps the numbers of the matching items. A mask without names, tournament and
    // annotator, or with its header verdict inverted, gets no lists and first game 1.
    HeaderPreFilter(const GameSearchMask& mask, PlayerLib* players, TournamentLib* tournaments,
                    SourceLib* sources, AnnotatorLib* annotators);
    ~HeaderPreFilter();
    HeaderPreFilter(const HeaderPreFilter&) = delete;
    HeaderPreFilter& operator=(const HeaderPreFilter&) = delete;

    // The header verdict for game n: false when its record cannot be read or names none of
    // the collected items; otherwise the mask's header test. The players, tournament and
    // annotator are judged by their library numbers, each player's names read once per
    // search; the whole header is loaded only for a free text, a text item or, when hit
    // headers are on, a game that passes. header holds the record or that whole header. The
    // caller holds the database's lock.
    bool TestGame(RzgDatabase& database, GameHeader& header, std::int32_t n);
    // What a stored record settles of the header test on its own.
    enum class StoredVerdict {
        kFails,    // the game fails the header test
        kPasses,   // the game passes it, and no whole header is wanted
        kFullTest, // only TestGame decides (texts, inverted verdicts, free texts, hit headers)
    };
    // The verdict of a stored record (kHeaderRecordSize bytes) from its own fields and its
    // library numbers, as TestGame would answer it.
    StoredVerdict JudgeStoredRecord(const std::uint8_t* record);
    // True when the decoded record is let through to the header test: always without lists and
    // for items other than games, else when it names a collected item.
    bool AdmitsRecord(const HeaderRecord& record) const;
    // On: TestGame leaves the whole header of a passing game in header, for a search whose hits
    // are shown or kept. Off (the default): the record alone, as a list of the games found
    // needs (it loads the headers of the rows it shows).
    void LoadHitHeaders(bool on) { hitHeaders = on; }
    // Drops the three lists; afterwards every record is tested in full.
    void Release();
    // The smallest first-use game number of the collected items; 1 without lists, and
    // kNoFirstGame when lists exist but no item matched.
    std::int32_t GetFirstGame() const { return firstGame; }
    // The number of library items the walks visited.
    std::int32_t GetVisitedCount() const { return visited; }
    // True when only a game that names a collected item can pass the header test: the mask
    // names a player whom an unnamed side does not fit, so that neither a text item nor a game
    // without a collected item passes (the verdict is not inverted, or there were no lists).
    bool PassesOnlyCollectedItems() const;
    // Calls fn(kind bit, item) for every collected item, kind 1 players, 2 tournaments, 8
    // annotators.
    template <typename Fn> void ForEachCollectedItem(Fn fn) const {
        const std::pair<const std::vector<std::int32_t>*, std::int32_t> lists[] = {
            {playerList.get(), 1}, {tournamentList.get(), 2}, {annotatorList.get(), 8}};
        for (const auto& [list, kind] : lists)
            if (list != nullptr)
                for (const std::int32_t item : *list)
                    fn(kind, item);
    }

    // Walk callbacks over the libraries' records (slot, record bytes): the item joins its
    // list when the pattern occurs in its text. Always 0, so that the walk goes on.
    std::int32_t CollectPlayer(std::int32_t item, const std::uint8_t* record);
    std::int32_t CollectTournament(std::int32_t item, const std::uint8_t* record);
    std::int32_t CollectAnnotator(std::int32_t item, const std::uint8_t* record);

private:
    // Collects the players in whose names one colour's last-name pattern occurs (the first
    // name is left to the header test).
    void CollectPlayerName(const SString& last);
    // Adds an item to a list and lowers first game to its first-use word.
    void Add(std::vector<std::int32_t>& list, std::int32_t item, std::uint32_t firstUse);
    // True when one of the numbers is listed: white or black player, tournament, annotator.
    bool NamesListedItem(std::int32_t white, std::int32_t black, std::int32_t tournament,
                         std::int32_t annotator) const;
    // The player, tournament and annotator criteria of a game on its library numbers and
    // result code, with the lists present.
    bool MatchItems(int result, std::int32_t white, std::int32_t black, std::int32_t tournament,
                    std::int32_t annotator);
    // True when the search has a player, tournament or annotator list.
    bool HasLists() const { return playerList || tournamentList || annotatorList; }
    // The name checks of library player index, read from the library on first use.
    PlayerCriterion::NameChecks PlayerChecks(std::int32_t index);
    // Sorts each list and drops repeated numbers, so that records are tested by bisection.
    void SortLists();

    const GameSearchMask& mask;
    PlayerLib* players;
    TournamentLib* tournaments;
    AnnotatorLib* annotators;
    std::unique_ptr<std::vector<std::int32_t>> playerList;     // none = no player criterion
    std::unique_ptr<std::vector<std::int32_t>> tournamentList; // none = no tournament pattern
    std::unique_ptr<std::vector<std::int32_t>> annotatorList;  // none = no annotator pattern
    std::int32_t firstGame = kNoFirstGame;
    SString pattern; // the wildcard pattern of the running walk
    std::int32_t visited = 0;
    // One mark per item number, set for the listed items, so that a record's numbers are
    // looked up directly.
    std::vector<std::uint8_t> playerMarks;
    std::vector<std::uint8_t> tournamentMarks;
    std::vector<std::uint8_t> annotatorMarks;
    bool hitHeaders = false;
    // Per library player index: 0 not yet read, else kChecked with the fitting colours' bits.
    std::vector<std::uint8_t> playerChecks;
};

// The name the native database's search gives its header criteria: the same class.
using HeaderMatcher = HeaderPreFilter;
