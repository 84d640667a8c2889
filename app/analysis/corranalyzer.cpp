/*
 * Extends a game with engine-suggested variations and moves the best line of an analysed node to
 * the front. Run starts AnalyseNode at the cursor; a node collects engine lines, adds new moves,
 * descends through DescendCandidates, which calls AnalyseNode one level deeper, and then lets
 * PromoteBest reorder the moves. Results are not returned: evaluations are stored as annotations
 * on moves and read back by LineEvaluation. All steps share one cursor, so a node must leave it at
 * the ply where it found it. After an abort, nodes already open still order their moves and save.
 */
#include "app/analysis/corranalyzer.h"

#include "app/analysis/analysisengine.h"
#include "app/analysis/gameannotator.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/lineselector.h"

#include <algorithm>
#include <memory>

namespace {

// The title of the run while it goes on.
constexpr int kMsgCorrTitle = 343;
// Move symbols of moves not descended into.
constexpr int kMistake = 2;
constexpr int kBlunder = 4;

// The special flags are compared only when the first move is a promotion; otherwise a difference
// in them does not make two moves distinct.
bool SameCandidate(const Move& a, const Move& b) {
    if (a.from != b.from || a.to != b.to || a.promotion != b.promotion)
        return false;
    return (a.special & MoveFlag::kPromotion) == 0 || a.special == b.special;
}

int CountLegalMoves(const Position& position) {
    std::unique_ptr<MoveList> legal(position.NewMoveList(true, true));
    return legal ? legal->GetCount() : 0;
}

} // namespace

CorrAnalyzer::CorrAnalyzer(GameCursor& cursor, const CorrAnalysisSettings& settings,
                           std::vector<AnalysisEngine*> engines, std::function<void()> save)
    : cursor_(cursor), settings_(settings), engines_(std::move(engines)), save_(std::move(save)) {
    // Damaged settings stay within the table and give at least one candidate.
    settings_.NAhead = std::clamp(settings_.NAhead, 0, kLevels);
    for (int& branch : settings_.Branch)
        branch = std::clamp(branch, 1, kMaxCandidates);
    widths_.fill(1);
    const bool black = cursor_.position && cursor_.position->IsBlackToMove();
    // With Side 2 the branch widths go to levels 0 to 3. Otherwise they go to every second level,
    // starting at 0 if the chosen side is to move and at 1 if not; the levels between keep width
    // 1. The highest index is 1 + 2 * 3 = 7, so the table needs at least eight entries.
    const int first = settings_.Side == 2 || settings_.Side == (black ? 1 : 0) ? 0 : 1;
    const int step = settings_.Side == 2 ? 1 : 2;
    for (int i = 0; i < 4; ++i)
        widths_[static_cast<std::size_t>(first + step * i)] = settings_.Branch[i];
    // Estimates the number of searches for sharing out the total time: two levels of widths 3 and
    // 1 give 2 * 3 * 1 = 6. The cap after each level holds the product down before the next
    // multiplication. The result is at least 1, so SecondsAt can divide by it.
    estimated_ = std::max(settings_.NAhead, 1);
    for (int level = 0; level < settings_.NAhead; ++level)
        estimated_ = std::min(estimated_ * widths_[static_cast<std::size_t>(level)], 1 << 24);
}

// Forced moves are followed beyond NAhead, so a level can lie past the end of the table; it then
// gets width 1.
int CorrAnalyzer::GetWidth(int level) const {
    return level >= 0 && level < kLevels ? widths_[static_cast<std::size_t>(level)] : 1;
}

int CorrAnalyzer::SecondsAt(int level) const {
    if (settings_.DoTotalTime) {
        // Division with rounding: a total of 100 s over 6 estimated searches gives (3 + 100) / 6 =
        // 17 s, and 34 s at the root.
        const int seconds = (estimated_ / 2 + std::max(settings_.TotalTime, 0)) / estimated_;
        return level == 0 ? 2 * seconds : seconds;
    }
    return std::max(1, settings_.Time + (level == 0 ? settings_.ExtraTime : 0));
}

void CorrAnalyzer::Abort() {
    // The flag is set before the engines are stopped, so a search that returns early already finds
    // it set.
    aborted_ = true;
    for (AnalysisEngine* engine : engines_)
        if (engine)
            engine->Stop();
}

long CorrAnalyzer::OnAbort(void*) {
    Abort();
    return 1;
}

bool CorrAnalyzer::Run() {
    if (save_)
        save_();
    // While the run goes on the frames take no input but the abort request.
    FeedBackManager* feedback = GetFeedBackManager();
    // Remembers whether this run opened the operation itself; one that was already running is
    // neither given the callback nor ended here.
    const bool operation = feedback && !feedback->IsOperationRunning() &&
                           feedback->BeginOperation(GetMessageText(kMsgCorrTitle));
    if (operation)
        feedback->SetOperationCallback(
            Link(this, static_cast<Link::Function>(&CorrAnalyzer::OnAbort)));
    AnalyseNode(-kInfinity, kInfinity, 0);
    if (operation)
        feedback->EndOperation();
    if (save_)
        save_();
    // True means that the run was aborted, not that it succeeded.
    return aborted_;
}

std::vector<EvaluatedVariation> CorrAnalyzer::AnalyseLines(int wanted, int level) {
    // The limit is a depth in plies or a time in seconds, depending on DoPly; Search gets both the
    // number and the flag.
    const int value = settings_.DoPly
                          ? std::max(1, settings_.PlyDepth + (level == 0 ? settings_.ExtraPly : 0))
                          : SecondsAt(level);
    std::vector<EvaluatedVariation> collected;
    if (engines_.empty() || aborted_)
        return collected;
    // A single line, or a single engine, needs no merging, so only the first engine searches.
    if (wanted <= 1 || engines_.size() == 1) {
        if (engines_.front())
            collected = engines_.front()->Search(*cursor_.position, value, settings_.DoPly, wanted,
                                                 nullptr);
        return collected;
    }
    std::vector<std::vector<EvaluatedVariation>> byEngine;
    std::size_t ranks = 0;
    for (AnalysisEngine* engine : engines_) {
        // No more engines are asked than lines are wanted. A null engine adds an empty list and so
        // still counts towards that number.
        if (static_cast<int>(byEngine.size()) >= wanted || aborted_)
            break;
        byEngine.push_back(
            engine ? engine->Search(*cursor_.position, value, settings_.DoPly, wanted, nullptr)
                   : std::vector<EvaluatedVariation>());
        ranks = std::max(ranks, byEngine.back().size());
    }
    // Rank by rank, each engine's line unless its first move was collected already.
    for (std::size_t rank = 0; rank < ranks; ++rank)
        for (const auto& lines : byEngine) {
            if (static_cast<int>(collected.size()) >= wanted)
                return collected;
            const EvaluatedVariation& line = VariationVectorAt(lines, static_cast<int>(rank));
            // With engine lines e4, d4 and e4, c4 and three wanted, the second e4 is dropped and
            // the result is e4, d4, c4.
            const bool known =
                !line.moves.empty() &&
                std::any_of(collected.begin(), collected.end(), [&](const EvaluatedVariation& c) {
                    return !c.moves.empty() && SameCandidate(c.moves.front(), line.moves.front());
                });
            if (!known)
                collected.push_back(line);
        }
    return collected;
}

void CorrAnalyzer::AnalyseNode(int alpha, int beta, int level) {
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    if (!chess)
        return;
    const int legal = CountLegalMoves(*chess);
    if (legal == 0) {
        const int ply = cursor_.GetPly();
        // The result is stored on the move that led here, so a starting position without a
        // previous move gets none.
        if (ply > 0 && (chess->IsMate() || chess->IsStalemate())) {
            EvalScore score;
            score.kind = chess->IsMate() ? 1 : 0;
            // The mated side is to move: the mover of the last move mates.
            score.value =
                static_cast<std::int16_t>(chess->IsMate() ? (chess->IsBlackToMove() ? 1 : -1) : 0);
            if (MoveAnnoBlock* block = cursor_.GetMove(ply - 1).GetAnnotations())
                block->SetEngineEval(score);
            cursor_.SetPositionAnnotation(ply - 1, GameAnnotator::EvaluationSymbolOf(score));
        }
        return;
    }
    // A single legal move does not end the descent at NAhead: the line is followed through it to
    // the next real choice.
    const bool forced = legal == 1;
    const int ply = cursor_.GetPly();
    const bool continues = ply < cursor_.GetLineLength();
    // Collects the moves the game already has here, the line's own move first and then the
    // variations, so that they are not added again.
    std::vector<Move> candidates;
    if (continues) {
        candidates.push_back(Move(cursor_.GetMove(ply)));
        const int count = cursor_.VariationsAt(ply);
        for (int i = 0; i < count; ++i) {
            if (cursor_.EnterVariation(i) != 0)
                continue;
            candidates.push_back(Move(cursor_.GetMove(ply)));
            cursor_.LeaveVariation();
        }
    }
    const int width = GetWidth(level);
    // Asks for one line more than there are known moves, which leaves room for a new one: with
    // width 2 and three known moves, four lines are wanted.
    const int wanted = std::max(width, static_cast<int>(candidates.size()) + 1);
    std::vector<EvaluatedVariation> lines;
    if (!aborted_)
        lines = AnalyseLines(wanted, level);
    ChessEngine64::EvaluatedVariationVector all;
    for (const EvaluatedVariation& line : lines)
        all.Add(line);
    const int good =
        ChessEngine64::LineSelector::CountCandidates(all, settings_.NWindow, settings_.NWindow);
    std::vector<Move> added;
    // Known moves use up places within the width. With width 2 and lines e4, d4, c4, a game that
    // already has e4 can gain only d4.
    for (int i = 0; i < static_cast<int>(lines.size()) && i < good && i < width && !aborted_; ++i) {
        const EvaluatedVariation& line = lines[static_cast<std::size_t>(i)];
        if (line.moves.empty())
            continue;
        const Move& move = line.moves.front();
        const bool known = std::any_of(candidates.begin(), candidates.end(),
                                       [&](const Move& c) { return SameCandidate(c, move); });
        if (known || static_cast<int>(candidates.size()) >= kMaxCandidates)
            continue;
        candidates.push_back(move);
        added.push_back(move);
    }
    // At the end of a line the first added move becomes its continuation, and later ones become
    // variations to it.
    bool lineContinues = continues;
    for (const Move& move : added) {
        if (aborted_ || !cursor_.position->IsLegal(move))
            break;
        const bool asVariation = lineContinues;
        if (cursor_.AddMove(move, asVariation ? GameAnnotator::kModeNewVariation
                                              : GameCursor::kModeOverwrite) != 0)
            continue;
        // The condition mirrors the early return in DescendCandidates: only a move that will not
        // be descended into takes its value from this search. With NAhead 1, the root's candidates
        // get theirs from the replies added at level 1.
        if (level >= settings_.NAhead && !forced)
            StoreLeafEvaluation(lines, move);
        if (asVariation) {
            cursor_.LeaveVariation();
            cursor_.GotoPly(ply);
        } else {
            cursor_.Back(false);
        }
        lineContinues = true;
    }
    DescendCandidates(alpha, beta, level, forced);
    PromoteBest();
}

// Expects the cursor just after the added move, so the evaluation goes to the ply before it.
void CorrAnalyzer::StoreLeafEvaluation(const std::vector<EvaluatedVariation>& lines,
                                       const Move& move) {
    for (const EvaluatedVariation& line : lines)
        if (!line.moves.empty() && SameCandidate(line.moves.front(), move)) {
            const int ply = cursor_.GetPly() - 1;
            if (MoveAnnoBlock* block = cursor_.GetMove(ply).GetAnnotations())
                block->SetEngineEval(line.score);
            cursor_.SetPositionAnnotation(ply, GameAnnotator::EvaluationSymbolOf(line.score));
            return;
        }
}

bool CorrAnalyzer::IsQuestioned(int ply) {
    const int symbol = cursor_.GetMoveSymbol(ply);
    return symbol == kMistake || symbol == kBlunder;
}

// Expects the cursor just after the move to be judged and searches from the end of the line back
// to that move, so the deepest evaluation counts. Nodes below have already been ordered by
// PromoteBest, which makes the end of the line the outcome of the best play found.
bool CorrAnalyzer::LineEvaluation(EvalScore& score) {
    const int from = cursor_.GetPly() - 1;
    for (int ply = cursor_.GetLineLength() - 1; ply >= std::max(from, 0); --ply) {
        const MoveAnnoBlock* block = cursor_.GetMove(ply).annotations;
        if (block && block->HasEngineEval()) {
            score = block->GetEngineEval();
            return true;
        }
    }
    return false;
}

void CorrAnalyzer::Update(int& best, int& alpha, int beta, bool black) {
    EvalScore score;
    if (!LineEvaluation(score) || score.kind == -1)
        return;
    const int s = score.ToScoreForSide(black);
    best = std::max(best, s);
    // Alpha is held below beta so that the window handed to the next child is not empty. With beta
    // 50 and a score of 80, alpha becomes 49, while best keeps the 80 for the cut-off test.
    if (s > alpha)
        alpha = s >= beta ? beta - 1 : s;
}

void CorrAnalyzer::DescendCandidates(int alpha, int beta, int level, bool forced) {
    if (aborted_ || (level >= settings_.NAhead && !forced))
        return;
    const int ply = cursor_.GetPly();
    if (ply >= cursor_.GetLineLength())
        return;
    // Read before the cursor moves on, because the scores are compared from the view of the side
    // to move at this node.
    const bool black = cursor_.position->IsBlackToMove();
    int best = -kInfinity;
    if (!IsQuestioned(ply)) {
        cursor_.Forward();
        // The opponent moves next, so the window is negated and its bounds change places.
        AnalyseNode(-beta, -alpha, level + 1);
        Update(best, alpha, beta, black);
        cursor_.GotoPly(ply);
    }
    const int count = cursor_.VariationsAt(ply);
    const int depth = cursor_.GetDepth();
    for (int i = 0; i < count && !aborted_; ++i) {
        // The cut-off needs a margin: with beta 50 and NWindow 30, the remaining variations are
        // skipped from a best score of 80 on.
        if (settings_.AlphaBeta && best >= beta + settings_.NWindow)
            return;
        if (cursor_.EnterVariation(i) != 0)
            continue;
        if (!IsQuestioned(ply)) {
            cursor_.Forward();
            AnalyseNode(-beta, -alpha, level + 1);
            Update(best, alpha, beta, black);
        }
        // Needed for skipped moves too, since the variation has been entered by then; depth and
        // ply together lead back to this node.
        cursor_.ReturnToLine(depth, ply);
    }
}

void CorrAnalyzer::PromoteBest() {
    const int ply = cursor_.GetPly();
    const int count = cursor_.VariationsAt(ply);
    const int depth = cursor_.GetDepth();
    if (count > 0) {
        const bool black = cursor_.position->IsBlackToMove();
        const auto valueOfLine = [&]() {
            EvalScore score;
            // A line without a usable evaluation ranks below -kInfinity, so it cannot displace one
            // that has a score.
            return LineEvaluation(score) && score.kind != -1 ? score.ToScoreForSide(black)
                                                             : -kInfinity - 1;
        };
        cursor_.Forward();
        int bestValue = valueOfLine();
        cursor_.GotoPly(ply);
        int bestIndex = -1;
        for (int i = 0; i < count; ++i) {
            if (cursor_.EnterVariation(i) != 0)
                continue;
            cursor_.Forward();
            const int value = valueOfLine();
            cursor_.ReturnToLine(depth, ply);
            // The strict comparison keeps the existing order on ties: if the main line and a
            // variation both have 20, the main line stays.
            if (value > bestValue) {
                bestValue = value;
                bestIndex = i;
            }
        }
        // An index of -1 means that the main line is already the best and nothing is moved.
        if (bestIndex >= 0 && cursor_.EnterVariation(bestIndex) == 0) {
            cursor_.PromoteVariation();
            cursor_.GotoPly(ply);
        }
    }
    // Runs even without variations to compare, so the work is saved after each node that gets this
    // far.
    if (save_)
        save_();
}
