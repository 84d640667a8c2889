#pragma once
// TacticalMoveTable: the tactical table of a position's legal moves that the weakened play
// levels consult (the talking opponent's candidate-move list keeps one score per move; this
// table keeps three). Each move carries three scores in centipawns from the mover's view:
//   first  the exchange the move starts on its target square (0 for a quiet move);
//   second the first score less what the opponent's best capture on the moved piece then wins;
//   third  the first score less what the opponent's best capture elsewhere then wins.
// A negative second or third score marks a move that leaves material to be taken.
//
// The same table serves as the candidate-move list of the weaker play levels: Build fills it
// with the candidate moves of a position, each with its static exchange value, the scores the
// embedded tactics search gives to the shallow and deep lines starting with it, and a random
// number.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"
#include "app/tactics/evaluatedvariation.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ChessPosition;
class TacticsSearch;

class TacticalMoveTable {
public:
    // A candidate move with its exchange value, its lines' scores and a random number.
    struct Candidate {
        static constexpr std::int16_t kRandomRange = 30;

        Move move;
        std::int16_t exchangeValue = 0;
        std::int16_t score = 0;     // the shallow line's score
        std::int16_t deepScore = 0; // the deep line's score, 0 when none
        std::int16_t reserved = 0;
        std::int16_t random = 0; // below randomRange
        std::int16_t randomRange = kRandomRange;
        std::uint8_t deepFound = 0;
    };

    TacticalMoveTable();
    ~TacticalMoveTable();
    TacticalMoveTable(const TacticalMoveTable&) = delete;
    TacticalMoveTable& operator=(const TacticalMoveTable&) = delete;

    // The candidates of the position from the tactics search's lines; with null move also the
    // score the side to move would have after passing, with deep lines a deeper second search.
    void Build(const ChessPosition& position, bool withNullMove, bool withDeepLines);
    int GetCandidateCount() const { return static_cast<int>(candidates.size()); }
    // The candidate at the index, or an empty candidate.
    const Candidate& At(int index) const;
    // The first candidate with the move, or an empty candidate.
    const Candidate& FindCandidate(const Move& move) const;
    // The score of the first deep line (else the first shallow line); 0 when there is none.
    std::int32_t BestScore() const;
    // The score of the first deep (else shallow) line starting with the move; 0 when none.
    std::int32_t ScoreOfMove(const Move& move) const;
    // Whether the best line starts with a null move or a move that is no capture, promotion
    // or en-passant capture; true when there is no line.
    bool IsBestMoveQuiet() const;
    std::int32_t GetNullMoveScore() const { return nullMoveScore; }

    struct Entry {
        std::uint8_t from = 0;
        std::uint8_t to = 0;
        std::uint8_t promotion = 0;
        std::array<std::int32_t, 3> scores{};
    };

    // Scores every legal move of the position (the table is emptied first). The two flags ask
    // for the exchange on the target and for the captures elsewhere; without them those scores
    // stay equal to the first.
    void Analyse(const ChessPosition& position, bool onTarget, bool elsewhere);
    // The entry of the move (same squares and promotion kind); null when it is not in the table.
    const Entry* Find(const Move& move) const;
    int GetCount() const { return static_cast<int>(entries.size()); }

private:
    std::vector<Entry> entries;
    std::vector<Candidate> candidates;
    std::unique_ptr<TacticsSearch> search;
    std::vector<EvaluatedVariation> shallowLines;
    std::vector<EvaluatedVariation> deepLines;
    std::int32_t nullMoveScore = 0;
};
