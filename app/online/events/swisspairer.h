#pragma once
// SwissPairer: the Swiss pairing of a server tournament's later rounds, for players or for the
// teams of a team event. Entries are sorted by score into score groups; a depth-first search
// pairs them alternately from the top and the bottom of the order, trying each entry's own
// group first (upper half against lower half) and then the neighbours further out, under the
// colour rules; when an odd field needs a bye, the lowest entry that may have one gets it.
// Passes allow more meetings and byes each time; the search is bounded.
#include <cstdint>
#include <utility>
#include <vector>

class PlayerCollector;
class TeamCollector;
class TournamentRound;

struct SwissHistoryEntry {
    std::int32_t colour = 0; // +1 White, -1 Black, 0 none or bye
    std::int32_t points = 3; // half points; 3 no game
    std::int32_t opponent = -1;
};

struct SwissEntry {
    // Enters one round: a game (colour, points, opponent) or a bye (opponent -1, colour 0).
    void Enter(std::int32_t round, std::int32_t colour, std::int32_t points, std::int32_t opponent);
    // How often the history holds the other entry as opponent.
    std::int32_t Meetings(std::int32_t other) const;

    std::vector<SwissHistoryEntry> history;
    std::int32_t index = 0;
    std::int32_t score = 0;
    std::int32_t boardPoints = 0;
    std::int32_t group = 0;
    std::int32_t colourBalance = 0;
    std::int32_t colourRun = 0;
    std::int32_t byes = 0;
    std::uint8_t takingPart = 1;
    std::uint8_t paired = 0;
};

struct ScoreGroup {
    std::int32_t score = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t middle = 0; // (first + last + 1) / 2
};

class SwissPairer {
public:
    // Search steps after which a pairing gives up as if none existed; the engine
    // tournaments' Swiss search stops at the same count.
    static constexpr long kStepLimit = 2000000;
    // The second member of a bye pair.
    static constexpr std::int32_t kNoOpponent = 16384;

    // One entry per listed player with the games of the rounds (history of historyLength).
    void Prepare(const PlayerCollector& players, const std::vector<TournamentRound>& rounds,
                 std::int32_t historyLength);
    // One entry per team with the team matches of the rounds.
    void PrepareTeams(const TeamCollector& teams, const PlayerCollector& players,
                      const std::vector<TournamentRound>& rounds, std::int32_t historyLength);
    // Enters round j for team t from the round's boards.
    void AddTeamRound(const TeamCollector& teams, const PlayerCollector& players,
                      const TournamentRound& round, std::int32_t j, std::int32_t t);

    // Pairs the entries for round index r; false when no pass finds a complete pairing (the
    // pairs are then empty).
    bool Pair(std::int32_t r);
    // Whether the entries at the two sorted positions may meet in this pass.
    bool CanPair(std::int32_t a, std::int32_t b) const;

    // The pairs in board order: (White's index, Black's index), or (index, kNoOpponent).
    const std::vector<std::pair<std::int32_t, std::int32_t>>& GetPairs() const { return pairs; }
    std::int32_t GetPassNumber() const { return pass; }
    std::vector<SwissEntry>& GetEntries() { return entries; }

private:
    void SortEntries();
    void BuildGroups(std::int32_t r);
    bool PairPass();
    bool PairNext(bool top);
    void MakePair(std::int32_t b, std::int32_t c);
    void UnmakePair();
    void SortPairs();

    std::vector<SwissEntry> entries;
    std::int32_t takingPart = 0;
    std::int32_t roundCount = 0;
    std::vector<ScoreGroup> groups;
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    std::vector<std::pair<std::int32_t, std::int32_t>> pairedPositions;
    std::int32_t pass = 0;
    long steps = 0;
};
