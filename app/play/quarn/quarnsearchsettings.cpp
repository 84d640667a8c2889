/*
 * Fills search requests with a fixed depth and 64 lines, then picks the move to play from the
 * lines that come back. ChooseMove fetches the lines and finds the last move, and ChooseAmongLines
 * turns them into the parallel lists firstMoves and scores and analyses the position. One of two
 * choices then reads those lists: a random walk down the lines, or a score with a personality
 * bonus. Both also need the personality's tables and evaluators, which must be made and filled for
 * the same position first. A false result leaves the engine's move in place.
 */
#include "app/play/quarn/quarnsearchsettings.h"

#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginerecords.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/thinkdata.h"

#include <algorithm>
#include <memory>

using ChessEngine64::EngineWrapper;
using ChessEngine64::EvaluatedVariationVector;

namespace {

// Special bits other than these three leave a move quiet.
constexpr std::uint8_t kNotQuiet = MoveFlag::kEnPassant | MoveFlag::kPromotion | MoveFlag::kCapture;

bool IsQuiet(const Move& move) {
    return (move.special & kNotQuiet) == 0;
}

// Equal squares stand for no move. ChooseAmongLines stores such a move for an empty or unmatched
// line, so that firstMoves and scores keep the same indices.
bool HasMove(const Move& move) {
    return move.from != move.to;
}

// The legal move of the position with the squares and promotion of the engine's move, with its
// moved piece and special bits; a null move when the position has no such move.
Move CompleteAgainst(const ChessPosition& position, const MoveList& legal, const Move& move) {
    for (int i = 0; i < legal.GetCount(); ++i) {
        const CompactMove& entry = legal.At(i);
        // An engine move without a promotion piece matches on its squares alone, so the first
        // legal entry with those squares is taken.
        if (entry.from != move.from || entry.to != move.to ||
            (move.promotion != 0 && entry.promotion != move.promotion))
            continue;
        Move completed(entry);
        completed.piece = position.board[entry.from];
        completed.captured = position.board[entry.to];
        return completed;
    }
    return Move();
}

} // namespace

QuarnSearchSettings::QuarnSearchSettings() = default;
QuarnSearchSettings::~QuarnSearchSettings() = default;

ChessEngine64::SearchSettings& QuarnSearchSettings::CopyFrom(const SearchSettings& other) {
    // Other settings leave the personality and its form as they are. The last-move source is not
    // copied, so the target keeps its own.
    if (const auto* quarn = dynamic_cast<const QuarnSearchSettings*>(&other)) {
        personality = quarn->personality;
        fixedLevel = quarn->fixedLevel;
    }
    return SearchSettings::CopyFrom(other);
}

void QuarnSearchSettings::SetHandicapLevel(std::int32_t level) {
    personality.SetLevel(level);
    personality.levelMode = true;
    Kind = ChessEngine64::kLevelHandicap;
    RunClock = HandicapUsesClock();
    fixedLevel = true;
}

// levelMode arrives with the record and steers the choice and the level text, while fixedLevel
// alone separates IsPersonalityLevel from IsHandicapLevel.
void QuarnSearchSettings::SetPersonality(const PlayerPersonality& record) {
    personality = record;
    Kind = ChessEngine64::kLevelHandicap;
    RunClock = HandicapUsesClock();
    fixedLevel = false;
}

void QuarnSearchSettings::SetEngineRating(std::int32_t rating) {
    // The base class must be named here: this class's SetEngineElo calls SetEngineRating, so an
    // unqualified call would recurse without end.
    SearchSettings::SetEngineElo(rating);
    personality.engineRating = rating;
}

SString QuarnSearchSettings::GetLevelText() const {
    if (Kind != ChessEngine64::kLevelHandicap)
        return SearchSettings::GetLevelText();
    return GetMessageText(personality.levelMode ? kHandicapLevelText : kPersonalityText);
}

bool QuarnSearchSettings::IsPersonalityLevel() const {
    return Kind == ChessEngine64::kLevelHandicap && !fixedLevel;
}

bool QuarnSearchSettings::IsHandicapLevel() const {
    return Kind == ChessEngine64::kLevelHandicap && fixedLevel;
}

std::int32_t QuarnSearchSettings::Random(std::int32_t n) {
    if (RandomGenerator* global = RandomGenerator::GetGlobal())
        return static_cast<std::int32_t>(global->GetRandom(static_cast<std::uint32_t>(n)));
    // Static, so that successive draws continue one sequence instead of starting from a new seed
    // at each call.
    static RandomGenerator own;
    return static_cast<std::int32_t>(own.GetRandom(static_cast<std::uint32_t>(n)));
}

bool QuarnSearchSettings::FillEngineOptions(ChessEngine64::EngSearchOptions& options) {
    RandomGenerator* global = RandomGenerator::GetGlobal();
    RandomGenerator own;
    options.depth = personality.SearchDepth(global != nullptr ? *global : own);
    options.mode = ChessEngine64::kSearchDepth;
    options.lines = kLineCount;
    return true;
}

bool QuarnSearchSettings::FillThinkData(ChessEngine64::ThinkData32& request) {
    RandomGenerator* global = RandomGenerator::GetGlobal();
    RandomGenerator own;
    request.SetSearchLimits(kLineCount, personality.SearchDepth(global != nullptr ? *global : own),
                            ChessEngine64::ThinkData32::kFixedDepth);
    return true;
}

// ---- the choice ----

bool QuarnSearchSettings::ChooseMove(EngineWrapper& wrapper, const ChessPosition& position,
                                     const MoveNode* lastMove, Move& move) {
    // Must precede the use of personality.lines below.
    personality.MakeEvaluators();
    EvaluatedVariationVector& lines = *personality.lines;
    lines.Tidy();
    if (!position.HasLegalMove() || !wrapper.GetLines(lines))
        return false;
    Move last;
    // The comma expression copies the node's move and yields true. Without a node, a bound source
    // fills last and reports whether it found a move; an unbound one tests false and is not
    // called.
    const bool haveLast = lastMove != nullptr ? (last = Move(*lastMove), true)
                                              : lastMoveSource && lastMoveSource(last);
    return ChooseAmongLines(lines, position, haveLast ? &last : nullptr, move);
}

bool QuarnSearchSettings::ChooseAmongLines(const EvaluatedVariationVector& lines,
                                           const ChessPosition& position, const Move* lastMove,
                                           Move& move) {
    // Repeated here because callers with lines already fetched enter at this method.
    personality.MakeEvaluators();
    const std::unique_ptr<MoveList> legal(position.NewMoveList(true, true));
    if (!legal || legal->GetCount() == 0)
        return false;
    // Table 0 and evaluator 0 describe the position before any candidate move. The handicap choice
    // looks its candidates up in the table, and PersonalityBonus measures gains against the
    // evaluator.
    personality.moveTables[0]->Analyse(position, true, true);
    personality.evaluators[0]->Evaluate(position);
    firstMoves.clear();
    scores.clear();
    const int count = std::min(lines.GetCount(), kLineCount);
    for (int i = 0; i < count; ++i) {
        const EvaluatedVariation& line = lines.At(i);
        firstMoves.push_back(line.moves.empty() ? Move()
                                                : CompleteAgainst(position, *legal, line.moves[0]));
        // Seen from the side to move, a higher score is better for Black too, so the choices need
        // no colour cases.
        scores.push_back(line.score.ToScoreForSide(position.IsBlackToMove()));
    }
    // A single line leaves nothing to choose between.
    if (count < 2)
        return false;
    return personality.levelMode ? HandicapChoice(position, lastMove, move)
                                 : PersonalityChoice(position, move);
}

int QuarnSearchSettings::LineCount() const {
    return static_cast<int>(firstMoves.size());
}

// The index is not checked. Callers stay below LineCount, and index 0 exists because
// ChooseAmongLines stops at fewer than two lines.
std::int32_t QuarnSearchSettings::Score(int i) const {
    return scores[static_cast<std::size_t>(i)];
}

const Move& QuarnSearchSettings::FirstMove(int i) const {
    return firstMoves[static_cast<std::size_t>(i)];
}

bool QuarnSearchSettings::HandicapChoice(const ChessPosition& position, const Move* lastMove,
                                         Move& move) {
    if (!HasMove(FirstMove(0)))
        return false;
    const std::int32_t level = personality.level;
    // The level is compared with the best line's score: at level -100 a best score of -150 is
    // already low enough, so the best move is played.
    if (level > kBestMoveLevel || Score(0) <= level) {
        move = FirstMove(0);
        return true;
    }
    const bool recapture =
        lastMove != nullptr && !IsQuiet(*lastMove) && FirstMove(0).to == lastMove->to;
    Move weaker;
    // WeakerRecapture runs before the level is tested, so its random draws are used up even when a
    // low level discards the result. Swapping the conditions would change the moves a seeded
    // generator gives.
    if (recapture && WeakerRecapture(lastMove, weaker) && level > kWeakLevel) {
        move = weaker;
        return true;
    }
    move = RandomWeakening(position, lastMove);
    return true;
}

// Requires a last move, which the caller's recapture test ensures. Among lines close to the best,
// it takes the move with the highest first table score, not the highest engine score.
bool QuarnSearchSettings::WeakerRecapture(const Move* lastMove, Move& move) {
    const std::int32_t best0 = Score(0);
    // With a best score of 100 and level -100 the step is 200 / 4 = 50, so lines up to 49 behind
    // are considered. The minimum of 35 keeps some room when the level is close to the best score.
    const std::int32_t step = std::max((best0 - personality.level) / 4, 35);
    std::int32_t best = -30000;
    bool found = false;
    for (int i = 0; i < LineCount(); ++i) {
        const Move& candidate = FirstMove(i);
        if (!HasMove(candidate) || best0 - Score(i) >= step)
            break;
        const bool onLastSquare = !IsQuiet(*lastMove) && candidate.to == lastMove->to;
        // A move to another square must beat the best table score so far by more than this. At
        // step 80 that is 80 for a quiet move and 65 for others; at step 50 it is 50 for both.
        const std::int32_t penalty =
            onLastSquare ? 0 : std::min(step, IsQuiet(candidate) ? 95 : 65);
        if (i != 0 && Random(i + 3) != 0)
            continue;
        const CandidateMoveList::Entry* entry = personality.moveTables[0]->Find(candidate);
        const std::int32_t m = entry != nullptr ? entry->scores[0] : 0;
        if (best + penalty < m) {
            move = candidate;
            found = true;
            best = m;
        }
    }
    return found;
}

// Walks down from the best line. Each round either stops, keeping the candidate reached so far, or
// moves the candidate one line down, so no line is skipped.
Move QuarnSearchSettings::RandomWeakening(const ChessPosition& position, const Move* lastMove) {
    const std::int32_t level = personality.level;
    const std::int32_t ply = position.plyCount;
    // Drawn once per choice, giving a limit of 14 to 19 plies; below it each step stops half the
    // time.
    const std::int32_t opening = 14 + Random(6);
    const bool weak = level <= kWeakLevel;
    const bool lastNotQuiet = lastMove != nullptr && !IsQuiet(*lastMove);
    int candidate = 0;
    for (int i = 1; i < LineCount(); ++i) {
        const Move& next = FirstMove(i);
        if (!HasMove(next))
            break;
        // At level -100 a line scoring -150 is passed only one time in 6; at a weak level it would
        // be one time in 2.
        if (Score(i) < level && Random(weak ? 2 : 6) != 0)
            break;
        if (Random(weak ? 10 : 5) == 0)
            break;
        const CandidateMoveList::Entry* entry = personality.moveTables[0]->Find(next);
        const std::int32_t s1 = entry != nullptr ? entry->scores[0] : 0;
        const std::int32_t s2 = entry != nullptr ? entry->scores[1] : 0;
        const std::int32_t s3 = entry != nullptr ? entry->scores[2] : 0;
        // The table scores can end the walk before a bad move: for certain when both are low,
        // otherwise by chance, and less often at a weak level.
        if (s2 < -90 && s1 < -110)
            break;
        if (s2 < -110 && s1 >= 0) {
            if (Random(weak ? 6 : 2) == 0)
                break;
        } else if (s3 < -110 && s1 >= 0 && Random(weak ? 10 : 3) == 0) {
            break;
        }
        if (ply < opening && Random(2) == 0)
            break;
        // A king move of either colour counts.
        if (Piece::KindOf(next.piece) == Piece::kKing && Random(4) == 0)
            break;
        // The last two tests look at the move the walk would leave, not the next one. A capture on
        // the last move's square can meet both, so it is kept with chance 1 - 3/4 * 3/4 = 7/16.
        const Move& current = FirstMove(candidate);
        if (lastNotQuiet && current.to == lastMove->to && Random(4) == 0)
            break;
        if (!IsQuiet(current) && Random(4) == 0)
            break;
        candidate = i;
    }
    return FirstMove(candidate);
}

bool QuarnSearchSettings::PersonalityChoice(const ChessPosition& position, Move& move) {
    const std::int32_t best0 = Score(0);
    std::int32_t best = -32000;
    bool found = false;
    const int mover = position.IsBlackToMove() ? 1 : 0;
    for (int i = 0; i < LineCount(); ++i) {
        // A blunderRange of 15 admits lines up to 150 behind the best. Scores fall from line to
        // line, so the first one outside ends the loop.
        if (best0 - Score(i) > personality.blunderRange * 10)
            break;
        const Move& candidate = FirstMove(i);
        if (!HasMove(candidate))
            continue;
        // The scratch board is set anew for each line because DoMove changes it. Evaluator 1 must
        // see the result before PersonalityBonus reads it.
        personality.scratch->AssignChess(position);
        personality.scratch->DoMove(candidate);
        personality.evaluators[1]->Evaluate(*personality.scratch);
        const std::int32_t value = Score(i) + PersonalityBonus(candidate, mover);
        // A tie keeps the earlier line. With scores 40 and 20 and bonuses 0 and 30, the second
        // line wins by 50 to 40.
        if (i == 0 || value > best) {
            move = candidate;
            best = value;
            found = true;
        }
    }
    return found;
}

// Scales the weight by the slider's distance from neutral, mixing a fixed and a random share by
// randomness. A neutral slider draws no random number.
std::int32_t QuarnSearchSettings::Bonus(std::int16_t slider, std::int32_t weight) const {
    const std::int32_t r = personality.randomness;
    if (slider == PlayerPersonality::kNeutral)
        return 0;
    if (slider > PlayerPersonality::kNeutral) {
        // Slider 60 gives k = 11: randomness 0 yields 11 times the weight, randomness 100 yields 0
        // to 10 times. Slider 40 mirrors this with the opposite sign.
        const std::int32_t k = slider - 49;
        return weight * (r * Random(k) + (100 - r) * k) / 100;
    }
    if (slider > 0) {
        const std::int32_t k = 51 - slider;
        return -weight * (r * Random(k) + (100 - r) * k) / 100;
    }
    // At 0 or below, fixed numbers replace k: -76 times the weight without randomness, 0 to -25
    // times at randomness 100.
    return weight * ((r - 100) * 76 - r * Random(26)) / 100;
}

// Evaluator 0 must hold the position before the move and evaluator 1 the one after it. The order
// of the terms fixes the order of the random draws.
std::int32_t QuarnSearchSettings::PersonalityBonus(const Move& move, int mover) const {
    FeatureEvaluator& before = *personality.evaluators[0];
    FeatureEvaluator& after = *personality.evaluators[1];
    const int opponent = 1 - mover;
    const auto gain = [&](FeatureEvaluator::Pair FeatureEvaluator::*term) {
        return (after.*term).Of(mover) - (before.*term).Of(mover);
    };
    std::int32_t bonus = 0;
    // Counts what the opponent's king safety loses, hence before minus after, the reverse of gain.
    bonus += Bonus(personality.kingAttack,
                   3 * ((before.kingSafety).Of(opponent) - (after.kingSafety).Of(opponent)));
    bonus += Bonus(personality.kingDefence, 3 * gain(&FeatureEvaluator::kingSafety));
    // A slider above neutral favours captures and promotions; below neutral Bonus turns the sign,
    // so quiet moves gain.
    bonus += Bonus(personality.pieceTrading, IsQuiet(move) ? -30 : 30);
    if (personality.piecePlaySet & (1 << Piece::KindOf(move.piece)))
        bonus += Bonus(personality.piecePlay, 20);
    bonus += Bonus(personality.pawnStructure, gain(&FeatureEvaluator::pawnScore));
    bonus += Bonus(personality.piecePlacement, gain(&FeatureEvaluator::piecePlacement));
    // Pins share the placement slider but make their own random draw.
    bonus += Bonus(personality.piecePlacement, gain(&FeatureEvaluator::pins));
    bonus += Bonus(personality.mobility, gain(&FeatureEvaluator::mobility));
    bonus += Bonus(personality.centreControl, gain(&FeatureEvaluator::centreControl));
    return bonus;
}
