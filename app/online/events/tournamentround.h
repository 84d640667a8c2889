#pragma once
// The rounds of a server tournament: TournamentPairing (two player positions with a result and
// its flags), PairingMatchScore (two players' score over a round of several games), and
// TournamentRound (the pairings of one game of a round, chained to the record of the round's
// next game), with the fillers of every kind of event and the round record.
#include "app/matches/enginematch.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;
class PlayerCollector;
class RandomGenerator;
class TeamCollector;

// The index written for an empty seat; any index at or above the player count is one.
inline constexpr std::int32_t ByeIndex = 16384;

// Result codes: White's score in half points.
inline constexpr std::int32_t kBlackWon = 0;
inline constexpr std::int32_t kDrawn = 1;
inline constexpr std::int32_t kWhiteWon = 2;
inline constexpr std::int32_t kNotPlayed = 3;

// True for the results 0 to 2 (a game was decided or drawn).
inline bool HasGameResult(std::int32_t result) {
    return result >= kBlackWon && result <= kWhiteWon;
}

struct TournamentPairing {
    std::int32_t white = 0;
    std::int32_t black = 0;
    std::int32_t result = kNotPlayed;
    std::uint8_t started = 0; // the game is under way or finished on the server
    std::uint8_t forfeit = 0; // the result was given without play

    // Same two players in either colours.
    bool SamePlayers(std::int32_t a, std::int32_t b) const {
        return (white == a && black == b) || (white == b && black == a);
    }
};

// Two players' score over a round's chain of games: the first player's wins, the second's
// (the engine matches' losses) and the draws, and whether any game was a forfeit.
struct PairingMatchScore {
    MatchScore games;
    std::uint8_t anyForfeit = 0;

    int FirstWins() const { return games.wins; }
    int SecondWins() const { return games.losses; }
    int Draws() const { return games.draws; }
};

class TournamentRound {
public:
    TournamentRound() = default;
    TournamentRound(const TournamentRound& other) { Copy(other); }
    TournamentRound& operator=(const TournamentRound& other);

    // Frees the pairings and the chain; numbers and flags 0.
    void Clear();
    // A deep copy with the chain.
    void Copy(const TournamentRound& other);
    // started := 1 and every game-started byte of this record 0.
    void MarkStarted();
    // Drops the chain, started := 0, game-started bytes 0.
    void ResetExtraGames();
    // Some pairing of this record has a result 0 to 2.
    bool HasResult() const;
    // This record has a pairing of the same two players in either colours.
    bool Contains(const TournamentPairing& pairing) const;
    // Appends an empty next record (same round number, game number + 1) unless one exists.
    TournamentRound* AddNextGameRecord();
    // Appends (x, y) when the game number is odd, (y, x) when it is even.
    void AppendPairing(std::int32_t x, std::int32_t y);
    // The two players' score over this record and its chain.
    PairingMatchScore GetMatchScore(std::int32_t first, std::int32_t second) const;
    // The round number, then "." and the game number when that is not 0; empty for round 0.
    SString GetLabel() const;

    // The record of this game and then of each further game of the chain.
    void Write(DataBuffer& buffer) const;
    // Reads the record (and its chain); false when the numbers or a pairing's position do
    // not match what is expected (expectedGame 0 takes any game number).
    bool Read(DataBuffer& buffer, std::int32_t expectedRound, std::int32_t expectedGame);

    // Round i of the round robin of n players (Berger tables).
    void FillRoundRobin(std::int32_t i, std::int32_t n);
    // Round i of a Swiss event of n players: the first round top half against bottom half,
    // later rounds empty seats until they are paired.
    void FillSwissFirst(std::int32_t i, std::int32_t n, RandomGenerator& random);
    // The same for the teams of a team event.
    void FillSwissTeamsFirst(std::int32_t i, const TeamCollector& teams, RandomGenerator& random);
    // The first knock-out round of n players, top seeds against empty seats.
    void FillKnockoutFirst(std::int32_t n);
    // The next knock-out round from the winners of the previous one.
    void FillKnockoutNext(const TournamentRound& previous, bool decidingGame);
    // Players 2i and 2i + 1 meet.
    void FillMatches(std::int32_t n);
    // The round number, game number 1 and that many pairings in their initial state.
    void FillEmpty(std::int32_t number, std::int32_t count);
    // Round i of a Scheveningen event: side B meets side A in a rotation.
    void FillScheveningen(std::int32_t i, std::int32_t colourBit,
                          const std::vector<std::int32_t>& sideA,
                          const std::vector<std::int32_t>& sideB);

    // The winner of pairing p over this record's chain (see FillKnockoutNext).
    std::int32_t KnockoutWinner(std::int32_t p, bool decidingGame) const;

    std::int32_t GetPairingCount() const { return static_cast<std::int32_t>(pairings.size()); }
    TournamentPairing* GetPairing(std::int32_t j);
    const TournamentPairing* GetPairing(std::int32_t j) const;
    TournamentRound* GetNextGame() const { return nextGame.get(); }

    std::int32_t roundNumber = 0;
    std::int32_t gameNumber = 0;
    std::vector<TournamentPairing> pairings;
    std::int32_t startPosition = 0; // 0 none, else the Chess960 start position of the round
    std::uint8_t started = 0;

private:
    std::unique_ptr<TournamentRound> nextGame;
};
