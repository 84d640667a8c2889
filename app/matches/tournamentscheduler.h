#pragma once
// The games of an engine tournament: the round robin, gauntlet, knockout and Swiss schedules
// written into the tournament's database as empty games with a complete header and the result
// "unknown", and the next knockout or Swiss round paired from the results stored there.
#include "app/chess/pairingtable.h"
#include "app/matches/tournamentsetup.h"

#include <cstdint>
#include <vector>

class Database;
class GameHeader;
class SString;

// The all-play-all pairing table the schedules are built from.
using RoundRobinTable = PairingTable;

// One scheduled game: participant positions and the round, sub-round and day it is given.
struct ScheduledGame {
    int white = 0;
    int black = 0;
    int round = 0;    // 0: not numbered
    int subRound = 0; // 0: not numbered
    int day = 0;      // days after the tournament's date
};

// One stored game of the tournament as the next round reads it.
struct PlayedGame {
    int white = 0;  // participant position
    int black = 0;  // participant position
    int result = 3; // 0 "0-1", 1 draw, 2 "1-0", 3 unknown
    int round = 0;
};

// A knockout match of one round: 2 points a win, 1 each for a draw; player B is -1 for a bye.
struct KnockoutMatch {
    int playerA = 0;
    int playerB = -1;
    int pointsA = 0;
    int pointsB = 0;
    int round = 0;
    int gamesPlayed = 0;
};

// Who has met whom, for n participants (symmetric).
class MetTable {
public:
    explicit MetTable(int n) : n(n), met(static_cast<std::size_t>(n) * n, false) {}
    // Marks a pairing as played.
    void Mark(int a, int b) { met[a * n + b] = met[b * n + a] = true; }
    // True when a and b have met.
    bool HaveMet(int a, int b) const { return met[a * n + b]; }

private:
    int n;
    std::vector<bool> met;
};

// What the next Swiss round came to.
struct SwissRound {
    enum Outcome { Over, NoPairing, Paired };
    Outcome outcome = Over;
    std::vector<ScheduledGame> games;
};

// Writes the schedules of a tournament into its database (not owned).
class TournamentScheduler {
public:
    // Answers of the first-round operations.
    static constexpr int kWritten = 0;        // the games were written (or writing was refused)
    static constexpr int kNoParticipants = 1; // the setup has no participant
    // The steps after which the search of a Swiss pairing gives up as if none existed.
    static constexpr long kPairingStepLimit = 2000000;
    // The width of a tournament title.
    static constexpr std::size_t kTitleWidth = 40;
    // The text shown when no Swiss round can be paired.
    static constexpr const char* kPairingFailedText =
        "Can't find valid pairings for next round. Tournament will be canceled!";

    explicit TournamentScheduler(Database& database) : database(database) {}

    // Every round of every cycle of an all-play-all; kWritten or kNoParticipants.
    int WriteRoundRobin(const TournamentSetup& setup);
    // Participant 0 against each other participant once per cycle; kWritten or kNoParticipants.
    int WriteGauntlet(const TournamentSetup& setup);
    // The first knockout round by rating seeds; kWritten or kNoParticipants.
    int WriteKnockoutFirstRound(const TournamentSetup& setup);
    // The first Swiss round, top half against bottom half; kWritten or kNoParticipants.
    int WriteSwissFirstRound(const TournamentSetup& setup);
    // Appends "-1", "-2", ... to the title until no game of the database has an equal
    // tournament.
    void MakeTitleUnique(RZTournament& tournament);
    // The tie-break games of drawn matches, else the next knockout round, read from the games
    // from firstGame on; added counts the tie-break games. True when games were written.
    bool WriteNextKnockoutRound(const TournamentSetup& setup, int firstGame, int& added);
    // The next Swiss round from the games from firstGame on; false when the event is over,
    // when no pairing exists (the user is told) or when writing is refused.
    bool WriteNextSwissRound(const TournamentSetup& setup, int firstGame);

    // ---- the schedules, without a database ----
    // The round robin's games in round order, byes left out.
    static std::vector<ScheduledGame> RoundRobinGames(const TournamentSetup& setup);
    // The gauntlet's games: participant 0 has White when i + cycle is odd.
    static std::vector<ScheduledGame> GauntletGames(int n, int cycles);
    // The first knockout round's games by rating seeds, byes left out.
    static std::vector<ScheduledGame> KnockoutFirstRoundGames(const std::vector<int>& ratings,
                                                              int cycles);
    // The first Swiss round's games.
    static std::vector<ScheduledGame> SwissFirstRoundGames(const std::vector<int>& ratings);
    // Participant positions by rating, highest first; equal ratings keep their order.
    static std::vector<int> RatingOrder(const std::vector<int>& ratings);
    // The seed positions of the first knockout round, read in pairs, for a bracket of the
    // smallest power of two not below n (empty below 2): for 8, 0 7 4 3 2 5 6 1.
    static std::vector<int> KnockoutBracket(int n);
    // The match records of the last round of a knockout (with the byes of round 1).
    static std::vector<KnockoutMatch> KnockoutMatches(const std::vector<int>& ratings,
                                                      const std::vector<PlayedGame>& games);
    // The tie-break games of drawn matches, or when there are none the next round's games.
    static std::vector<ScheduledGame> NextKnockoutGames(const std::vector<int>& ratings, int cycles,
                                                        const std::vector<PlayedGame>& games,
                                                        bool& tieBreaks);
    // The next Swiss round of n participants with the given ratings.
    static SwissRound NextSwissGames(int cycles, const std::vector<int>& ratings,
                                     const std::vector<PlayedGame>& games);
    // Gives unpaired participants of the order pair numbers depth, depth + 1, ... so that no
    // two who have met are paired; pairNumbers is left complete on success. The search stops
    // after steps reaches zero and answers false then.
    static bool FindPairing(int depth, int n, std::vector<int>& pairNumbers, const MetTable& met,
                            const std::vector<int>& order, long& steps);
    // The title with its "-<digits>" ending (when it has one) replaced by "-<count>".
    static SString NumberedTitle(const SString& title, int count);

private:
    // Writes the games between the database's open and end of writing; false when refused.
    bool WriteGames(const TournamentSetup& setup, const std::vector<ScheduledGame>& games);
    // The games from firstGame on of firstGame's tournament, with participant positions.
    std::vector<PlayedGame> ReadGames(int firstGame, const TournamentSetup& setup);
    // The participants' ratings by position.
    static std::vector<int> Ratings(const TournamentSetup& setup);
    // True when a game of the database has a tournament equal to this one.
    bool TournamentExists(const RZTournament& tournament);

    Database& database;
};
