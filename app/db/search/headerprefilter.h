#pragma once
// The header pre-filter of a native database's search: the library numbers of the players,
// tournaments and annotators a mask names, so that most games are rejected from the numbers in
// their raw header record without loading their library items, and the smallest game number
// that can match at all.
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class AnnotatorLib;
class GameHeader;
class GameSearchMask;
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
    // the collected items; otherwise the mask's header test on the header, which is left in
    // header (decoded from the record alone when the test needs no library item).
    bool TestGame(RzgDatabase& database, GameHeader& header, std::int32_t n);
    // Drops the three lists; afterwards every record is tested in full.
    void Release();
    // The smallest first-use game number of the collected items; 1 without lists, and
    // kNoFirstGame when lists exist but no item matched.
    std::int32_t GetFirstGame() const { return firstGame; }
    // The number of library items the walks visited.
    std::int32_t GetVisitedCount() const { return visited; }

    // Walk callbacks over the libraries' records (slot, record bytes): the item joins its
    // list when the pattern occurs in its text. Always 0, so that the walk goes on.
    std::int32_t CollectPlayer(std::int32_t item, const std::uint8_t* record);
    std::int32_t CollectTournament(std::int32_t item, const std::uint8_t* record);
    std::int32_t CollectAnnotator(std::int32_t item, const std::uint8_t* record);

private:
    // Collects the players of one colour's last and first name.
    void CollectPlayerName(const SString& last, const SString& first);
    // Adds an item to a list and lowers first game to its first-use word.
    void Add(std::vector<std::int32_t>& list, std::int32_t item, std::uint32_t firstUse);
    // True when the record's white or black player, tournament or annotator is listed.
    bool RecordPasses(const GameHeader& header) const;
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
};

// The name the native database's search gives its header criteria: the same class.
using HeaderMatcher = HeaderPreFilter;
