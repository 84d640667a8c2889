#pragma once
// EngineJudge follows the scores of an engine's moves in a game against the user. Counters
// that run from move to move tell when the engine gives up, proposes or takes a draw, and
// proposes or takes a doubling of the stakes.
// The engine handle owns one judge per game and asks it after every decided move.
#include "app/chess/board.h"
#include "app/chess/move.h"
#include "app/engines/engineofferlistener.h"

#include <array>
#include <cstdint>
#include <functional>

class Position;

namespace ChessEngine64 {

// The playing settings the judge follows (group "Playing"): 1 and 2 are the two strengths of
// each decision, any other value switches it off.
struct JudgeSettings {
    std::int32_t Resign = 1;
    std::int32_t Draw = 1;
    bool Doubling = false; // the play kernel offers and answers doubling
};

// What the judge counts of a position: pieces and the square of the last one met per piece
// code, and each side's material (queen 9, rook 5, bishop 3, knight 3, pawn 1).
struct MaterialCount {
    std::array<int, 16> count{};
    std::array<int, 16> lastSquare{};
    int white = 0;
    int black = 0;
};

class EngineJudge {
public:
    // The first ply a new game's counters compare with: far from every real ply.
    static constexpr std::int16_t kNoPly = 1000;
    // Scores at or below this are mates against the engine: it never resigns on them.
    static constexpr std::int32_t kMateScore = -28000;

    // Counters of a new game; the draw and doubling offers armed.
    void NewGame();
    // The engine decided a move at the ply with the score (its own view, centipawns): a book
    // move (or a move at ply 0) resets the counters; a move one or two plies after the last
    // judged one is judged (standard chess or giveaway by the variant); any other only resets.
    // The ply is recorded in every case. Answers what the judge answered.
    bool AfterMoveDecided(std::int16_t ply, std::int32_t score, bool scoreKnown, bool isBook,
                          int variant);
    // The book answered a move at the ply.
    void NoteBookMove(std::int16_t ply) { lastBookPly = ply; }

    // The judges of standard chess and of giveaway; true when a listener they told took the
    // offer up.
    bool JudgeStandard(std::int16_t ply, std::int32_t score);
    bool JudgeGiveaway(std::int16_t ply, std::int32_t score);
    // Offers a draw to the draw-offer listener when one is due (once until re-armed).
    bool OfferDrawIfDue();
    // Whether the engine takes the user's draw offer; re-arms the engine's own offer.
    bool WouldAcceptDraw();
    // Whether the engine offers to double now (a random choice while it is not worse).
    bool ShouldOfferDoubling(std::int16_t ply, std::int32_t score);
    // Whether the engine takes the user's doubling; re-arms the engine's own offer.
    bool AcceptsDoubling();

    // Counts the material of the position.
    static MaterialCount CountMaterial(const Position& position);

    JudgeSettings settings;
    // The position the engine searched, or null when it is not known; not owned.
    const Position* position = nullptr;
    // The engine's best move, for the giveaway judge; false when there is none.
    std::function<bool(Move&)> bestMove;
    // A random number in 0 ... n - 1; the program's shared generator unless set.
    std::function<std::uint32_t(std::uint32_t)> random;
    // Told, with the owner, when the engine offers a draw, offers to double or resigns (not
    // owned); an offer nobody is bound to is not made.
    EngineOfferListener* drawOfferListener = nullptr;
    EngineOfferListener* doublingOfferListener = nullptr;
    EngineOfferListener* resignListener = nullptr;
    // The engine whose judge this is, passed to the listeners.
    EngineWrapper* owner = nullptr;

    // The counters, readable for the engine's display and tests.
    std::int32_t lossStreak = 0;
    std::int32_t deadDrawCount = 0;
    std::int32_t drawAcceptance = 0;
    std::int32_t lostCount = 0;
    std::int16_t lastJudgedPly = kNoPly;
    std::int16_t lastBookPly = kNoPly;
    bool drawOfferArmed = true;
    bool doublingOfferArmed = true;

private:
    // The thresholds of the settings for standard chess or giveaway.
    struct Limits {
        std::int32_t resignScore;
        std::int32_t resignMoves;
        std::int32_t drawMargin;
        std::int32_t offerAfter;
        std::int32_t acceptAfter;
        std::int32_t acceptWorse;
    };
    Limits LimitsFor(bool giveaway) const;
    void ResetCounters();
    std::uint32_t Random(std::uint32_t n);
    // The weight of a drawish pattern of the position for the score; 0 for none.
    int DrawishWeight(std::int32_t score) const;
    // Whether the engine's best move is a quiet move of a piece other than a pawn.
    bool BestMoveIsQuietPieceMove() const;
    // The shared steps after the dead-draw count: draw acceptance, lost count, doubling and
    // resignation; increment is the draw acceptance's step.
    bool JudgeScore(std::int16_t ply, std::int32_t score, const Limits& limits, int increment,
                    bool giveaway);
};

} // namespace ChessEngine64
