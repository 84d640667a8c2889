/*
 * Turns the scores of successive moves into counters and compares them with thresholds chosen by
 * the settings. AfterMoveDecided is the entry: it checks how far the ply lies from the last judged
 * one, then passes the score to the standard or the giveaway judge. Those first feed the dead-draw
 * count, which can lead to a draw offer, and otherwise go on to JudgeScore for draw acceptance,
 * doubling and resignation. WouldAcceptDraw and AcceptsDoubling answer the user from the same
 * counters, so their answers depend on the moves judged before.
 */
#include "app/engines/enginejudge.h"

#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"

#include <cstdlib>

namespace ChessEngine64 {

namespace {

constexpr int kGiveawayVariant = 1;
// Material values by piece kind (index 1 king ... 6 pawn).
constexpr std::array<int, 7> kJudgeMaterialValue = {0, 0, 9, 3, 3, 5, 1};
// Move flags that make a giveaway move loud: capture, promotion, castling.
constexpr std::uint8_t kLoudMoveFlags =
    MoveFlag::kEnPassant | MoveFlag::kPromotion | MoveFlag::kCapture;

// White's codes equal the kinds and black's lie kBlack higher, so one array of 16 holds both
// sides.
int JudgeCodeOf(int colour, int kind) {
    return colour * Piece::kBlack + kind;
}

// Neighbouring squares get different parities: square 0 gives 0, square 1 gives 1, square 8 gives
// (1 + 8) % 2 = 1 and square 9 gives 0.
int SquareColour(int square) {
    return ((square / 8) + square) % 2;
}

} // namespace

// With kNoPly as the last ply, the first scored move lies far outside the one-or-two-ply window,
// so it resets the counters and becomes the base for the next one.
void EngineJudge::NewGame() {
    lossStreak = 0;
    ResetCounters();
    lastJudgedPly = kNoPly;
    lastBookPly = kNoPly;
    drawOfferArmed = true;
    doublingOfferArmed = true;
}

void EngineJudge::ResetCounters() {
    deadDrawCount = 0;
    drawAcceptance = 0;
    lostCount = 0;
}

// The bound function comes first, then the global generator; the static one is built on first need
// and keeps its state between calls.
std::uint32_t EngineJudge::Random(std::uint32_t n) {
    if (random)
        return random(n);
    if (RandomGenerator* generator = RandomGenerator::GetGlobal())
        return generator->GetRandom(n);
    static RandomGenerator fallback;
    return fallback.GetRandom(n);
}

EngineJudge::Limits EngineJudge::LimitsFor(bool giveaway) const {
    Limits limits{};
    switch (settings.Resign) {
    case 1:
        limits.resignScore = giveaway ? 2000 : 650;
        limits.resignMoves = giveaway ? 4 : 3;
        break;
    case 2:
        limits.resignScore = giveaway ? 1000 : 480;
        limits.resignMoves = giveaway ? 3 : 2;
        break;
    // Resigning also tests settings.Resign, so these out-of-reach values mainly keep lostCount at
    // 0 for ordinary scores.
    default:
        limits.resignScore = 32000;
        limits.resignMoves = 99999;
        break;
    }
    switch (settings.Draw) {
    case 1:
        limits.drawMargin = giveaway ? 500 : 150;
        limits.offerAfter = 53;
        limits.acceptAfter = 35;
        limits.acceptWorse = 9;
        break;
    case 2:
        limits.drawMargin = giveaway ? 350 : 100;
        limits.offerAfter = 29;
        limits.acceptAfter = 19;
        limits.acceptWorse = 9;
        break;
    // With draws off the engine makes no offer but can still accept one, after a longer run than
    // in the other two cases.
    default:
        limits.drawMargin = giveaway ? 2000 : 1000;
        limits.offerAfter = 32000;
        limits.acceptAfter = 53;
        limits.acceptWorse = 19;
        break;
    }
    return limits;
}

bool EngineJudge::AfterMoveDecided(std::int16_t ply, std::int32_t score, bool scoreKnown,
                                   bool isBook, int variant) {
    if (isBook || ply == 0) {
        if (isBook)
            lastBookPly = ply;
        ResetCounters();
        lastJudgedPly = ply;
        return false;
    }
    // Without a score nothing changes, not even the recorded ply, so the next distance is measured
    // from the older move.
    if (!scoreKnown)
        return false;
    const int distance = ply - lastJudgedPly;
    bool answer = false;
    if (distance == 1 || distance == 2) {
        answer =
            variant == kGiveawayVariant ? JudgeGiveaway(ply, score) : JudgeStandard(ply, score);
    } else {
        // A gap, a repeated ply or a step back breaks the run of moves, so counts from before it
        // must not add to later ones.
        drawOfferArmed = true;
        ResetCounters();
    }
    // Set after the judging, because JudgeScore still compares the ply with the previous one.
    lastJudgedPly = ply;
    return answer;
}

MaterialCount EngineJudge::CountMaterial(const Position& position) {
    MaterialCount material;
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = Piece::kKing; kind <= Piece::kPawn; ++kind) {
            const auto code = static_cast<std::size_t>(JudgeCodeOf(colour, kind));
            Bitboard squares = position.GetPieceSquares(kind, colour);
            for (int square = 0; square < 64; ++square)
                if (squares >> square & 1u) {
                    ++material.count[code];
                    material.lastSquare[code] = square;
                    (colour == 0 ? material.white : material.black) +=
                        kJudgeMaterialValue[static_cast<std::size_t>(kind)];
                }
        }
    return material;
}

int EngineJudge::DrawishWeight(std::int32_t score) const {
    const MaterialCount m = CountMaterial(*position);
    const auto count = [&](int colour, int kind) {
        return m.count[static_cast<std::size_t>(JudgeCodeOf(colour, kind))];
    };
    const int w = m.white;
    const int b = m.black;
    const int pw = count(0, Piece::kPawn);
    const int pb = count(1, Piece::kPawn);
    const int magnitude = std::abs(score);
    const auto both = [&](int kind) { return count(0, kind) >= 1 && count(1, kind) >= 1; };
    const auto exactly = [&](int kind, int n) {
        return count(0, kind) == n && count(1, kind) == n;
    };
    if (pw == 0 && pb == 0) {
        // Without pawns just level material of at most 9 counts: minor piece against minor piece
        // weighs 3, rook against rook 2. Two knights each (6) or three minor pieces each (9) weigh
        // 0.
        if (w != b || w > 9)
            return 0;
        if (w <= 3)
            return 3;
        if (w <= 5)
            return 2;
        if ((w == 6 && both(Piece::kBishop)) || (w == 8 && both(Piece::kRook)) ||
            (w == 9 && both(Piece::kQueen)))
            return 1;
        return 0;
    }
    // Opposite-coloured bishops and nothing else but pawns.
    if (exactly(Piece::kBishop, 1) && std::abs(w - b) <= 1 && w - 3 == pw && b - 3 == pb &&
        SquareColour(m.lastSquare[Piece::kBishop]) !=
            SquareColour(m.lastSquare[static_cast<std::size_t>(Piece::kBishop + Piece::kBlack)]))
        return 1;
    // Nearly level scores with at most one pawn each: up to a minor piece, rook and pawn (6),
    // queen and pawn (10) or two rooks and pawn (11) a side.
    if (magnitude <= 25 && pw <= 1 && pb <= 1 &&
        ((w <= 3 && b <= 3) || (w <= 6 && b <= 6 && both(Piece::kRook)) ||
         (magnitude <= 15 && w <= 10 && b <= 10 && both(Piece::kQueen)) ||
         (w <= 11 && b <= 11 && exactly(Piece::kRook, 2))))
        return 1;
    // Material minus 5 equal to the pawn count proves that the rook is the sole piece beside king
    // and pawns; the queen test below does the same with 9.
    if (magnitude <= 20 && std::abs(pw - pb) <= 1 && pw <= 3 && pb <= 3 &&
        exactly(Piece::kRook, 1) && w - 5 == pw && b - 5 == pb)
        return 1;
    if (magnitude <= 10 && std::abs(pw - pb) <= 1 && pw <= 3 && pb <= 3 &&
        exactly(Piece::kQueen, 1) && w - 9 == pw && b - 9 == pb)
        return 1;
    return 0;
}

bool EngineJudge::BestMoveIsQuietPieceMove() const {
    Move move;
    if (!bestMove || !bestMove(move))
        return false;
    return (move.special & kLoudMoveFlags) == 0 && Piece::KindOf(move.piece) != Piece::kPawn;
}

bool EngineJudge::OfferDrawIfDue() {
    // The count must exceed the limit: with Draw 1 (53) and 10 points per zero score, the sixth in
    // a row reaches 60 and is due.
    if (!drawOfferArmed || settings.Draw == 0 || deadDrawCount <= LimitsFor(false).offerAfter ||
        drawOfferListener == nullptr)
        return false;
    // Disarmed before the listener is told, and left so if the offer is refused; the user's own
    // offer, a gap in the plies or a new game arms it again.
    drawOfferArmed = false;
    return drawOfferListener->OnEngineDrawOffer(owner);
}

bool EngineJudge::WouldAcceptDraw() {
    drawOfferArmed = true;
    const Limits limits = LimitsFor(false);
    // With Draw 1, four zero scores (40 over 35) suffice, and so does one standard step of 10 over
    // 9; a running lost count accepts at once.
    return deadDrawCount > limits.acceptAfter || drawAcceptance > limits.acceptWorse ||
           lostCount != 0;
}

bool EngineJudge::ShouldOfferDoubling(std::int16_t ply, std::int32_t score) {
    constexpr int kOpeningPlies = 20;
    constexpr int kBookDistance = 10;
    // Without a book move lastBookPly is 1000, which bars the first 20 plies entirely. After a
    // book move at ply 6, doubling opens at ply 17.
    if (!doublingOfferArmed || (ply <= kOpeningPlies && ply <= lastBookPly + kBookDistance))
        return false;
    bool offer = false;
    // Above 150 the chance is one in seven, and a failed draw still gets the one in fifty that
    // scores above -150 have. At -150 or below no offer comes.
    if (Random(7) == 0 && score > 150)
        offer = true;
    else if (score > -150)
        offer = Random(50) == 0;
    doublingOfferArmed = !offer;
    return offer;
}

bool EngineJudge::AcceptsDoubling() {
    doublingOfferArmed = true;
    // Random gives 0 to 4: without a streak the engine accepts, a streak of 1 refuses on 0 and 1,
    // and one of 4 or more refuses for certain.
    return !(lossStreak != 0 && static_cast<std::uint32_t>(lossStreak) >= Random(5));
}

bool EngineJudge::JudgeStandard(std::int16_t ply, std::int32_t score) {
    // A zero score ends the judging here, leaving lostCount, drawAcceptance and lossStreak as they
    // were.
    if (score == 0) {
        deadDrawCount += 10;
        return OfferDrawIfDue();
    }
    if (settings.Draw != 0 && std::abs(score) <= 40 && ply >= 60 && position != nullptr) {
        if (const int weight = DrawishWeight(score); weight > 0) {
            // Weight 3 adds 18, so a plain minor-piece ending passes the limit of 53 on its third
            // move.
            deadDrawCount += 6 * weight;
            return OfferDrawIfDue();
        }
    }
    deadDrawCount = 0;
    return JudgeScore(ply, score, LimitsFor(false), 10, false);
}

bool EngineJudge::JudgeGiveaway(std::int16_t ply, std::int32_t score) {
    if (score == 0) {
        deadDrawCount += 8;
        return OfferDrawIfDue();
    }
    if (settings.Draw != 0 && BestMoveIsQuietPieceMove()) {
        deadDrawCount += 6;
        return OfferDrawIfDue();
    }
    deadDrawCount = 0;
    return JudgeScore(ply, score, LimitsFor(true), 4, true);
}

bool EngineJudge::JudgeScore(std::int16_t ply, std::int32_t score, const Limits& limits,
                             int increment, bool giveaway) {
    // One ply apart means that moves of both sides are judged, whose scores have opposite views;
    // hence the absolute values here, and the sign in the other branch.
    const bool consecutive = ply == lastJudgedPly + 1;
    if (consecutive) {
        if (std::abs(score) > limits.resignScore) {
            ++lostCount;
        } else {
            lostCount = 0;
            drawAcceptance = std::abs(score) > limits.drawMargin ? drawAcceptance + increment : 0;
        }
    } else {
        // The listener is tested first, so without one no random number is drawn and the offer
        // stays armed. An offer skips the remaining counters for this move.
        if (doublingOfferListener != nullptr && ShouldOfferDoubling(ply, score))
            return doublingOfferListener->OnEngineDoublingOffer(owner);
        if (score < -limits.resignScore) {
            ++lostCount;
        } else {
            lostCount = 0;
            if (score < -limits.drawMargin) {
                drawAcceptance += increment;
            } else if (giveaway) {
                drawAcceptance =
                    settings.Draw != 0 && BestMoveIsQuietPieceMove() ? drawAcceptance + 2 : 0;
            } else if (settings.Draw != 0 && score < -20 && ply >= 80 && position != nullptr) {
                const MaterialCount m = CountMaterial(*position);
                const bool engineWhite = !position->IsBlackToMove();
                const int own = engineWhite ? m.white : m.black;
                const int other = engineWhite ? m.black : m.white;
                const int pw = m.count[Piece::kPawn];
                const int pb = m.count[Piece::kPawn + Piece::kBlack];
                // Either a minor piece at most against a rook without pawns, or one point down
                // with pawn counts one apart, such as rook and three pawns (8) against rook and
                // four (9).
                const bool worseEnding = pw + pb == 0 ? own <= 3 && other == 5
                                                      : std::abs(m.white - m.black) <= 1 &&
                                                            std::abs(pw - pb) == 1 && own < other;
                drawAcceptance = worseEnding ? drawAcceptance + 5 : 0;
            } else {
                drawAcceptance = 0;
            }
        }
    }
    // With Resign 1 the fourth judged score in a row below -650 resigns, as lostCount must exceed
    // 3.
    if (settings.Resign != 0 && score > kMateScore && score < -limits.resignScore &&
        lostCount > limits.resignMoves && resignListener != nullptr)
        return resignListener->OnEngineResignOffer(owner);
    const std::int32_t streakScore = giveaway ? -450 : -150;
    lossStreak = score < streakScore ? lossStreak + 1 : 0;
    return false;
}

} // namespace ChessEngine64
