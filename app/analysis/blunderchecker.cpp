/*
 * Walks a game backwards with an engine and writes a finding where the evaluation changes too much
 * across a move. CheckWithCurrentEngine makes one pass and CompareEngines repeats it per engine;
 * both rest on CheckLine, which recurses into variations and hands the evaluation of each position
 * back as the "after" score of the move before it. WriteFinding then chooses between a new
 * variation, a comment and a training question. All of them share one cursor, so a helper that
 * moves it must put it back at the ply being examined. Once set, aborted_ stays set, and later
 * passes return at once.
 */
#include "app/analysis/blunderchecker.h"

#include "app/analysis/analysisengine.h"
#include "app/analysis/gameannotator.h"
#include "app/analysis/mintextview.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/lineselector.h"

#include <cstdlib>

namespace {

// The catalog text written after the last book move.
constexpr int kMsgBookEnd = 93;
// The title of the check while it runs.
constexpr int kMsgBlunderTitle = 129;
// The language key of the texts written.
constexpr int kTextKey = 7;

SString LongMove(const Move& move) {
    return CompactMove(move.from, move.to, move.special, move.promotion).ToText();
}

} // namespace

BlunderChecker::BlunderChecker(GameCursor& cursor, const BlunderCheckSettings& settings)
    : cursor_(cursor), settings_(settings) {
    // The mask limits only which moves can get a finding. Positions of unselected moves are still
    // searched, because their evaluation is the "after" score of the move before.
    BuildPlyMask(settings_.Side, cursor_, plyMask_);
}

bool BlunderChecker::IsFinding(int best, int after, int threshold) {
    // With threshold 60, best 100 and after 30 give size 70, and 280 > 100, so it is a finding.
    // Best 400 and after 310 give size 90, but 360 is not above 400, so it is none. At threshold 0
    // an unchanged score still fails the second test.
    const int size = std::abs(best - after);
    return (threshold == 0 || threshold < size) && size * 4 > std::abs(best);
}

int BlunderChecker::FindingSymbol(int best, int after) {
    // Best 100 and after -200 are a change of 300 from a level position, giving 4. Best 300 and
    // after 0 change as much, but the best score is not below 250, so the result is 2.
    const int change = best - after;
    if (change > 250 && std::abs(best) < 250)
        return 4;
    return std::abs(change) > 150 ? 2 : 0;
}

long BlunderChecker::OnAbort(void*) {
    Abort();
    return 1;
}

void BlunderChecker::Abort() {
    // The flag is set before the stop, so the walk sees it as soon as the search returns. Between
    // passes there is no engine and the flag alone does the work.
    aborted_ = true;
    if (engine_)
        engine_->Stop();
}

bool BlunderChecker::CheckWithCurrentEngine(AnalysisEngine& engine, std::int32_t colour) {
    if (!cursor_.game || cursor_.game->body.mainLine.count == 0 || aborted_)
        return aborted_;
    engine_ = &engine;
    engineName_ = engine.GetName();
    cursor_.GotoStart();
    if (settings_.EraseAnnos && !settings_.Comparison) {
        cursor_.game->body.RemoveAnnotations(-1, true);
        cursor_.game->header.annotator.SetName(engineName_);
    }
    largest_ = 0;
    // While the pass goes on the frames take no input but the abort request.
    FeedBackManager* feedback = GetFeedBackManager();
    // True only when this pass opened the operation itself, so that it never ends one begun
    // elsewhere. Under an operation already running the check still goes ahead, but sets no
    // callback of its own.
    const bool operation = feedback && !feedback->IsOperationRunning() &&
                           feedback->BeginOperation(GetMessageText(kMsgBlunderTitle));
    if (operation)
        feedback->SetOperationCallback(
            Link(this, static_cast<Link::Function>(&BlunderChecker::OnAbort)));
    CheckLine(EvaluatedVariation(), 0, colour);
    if (operation)
        feedback->EndOperation();
    if (largest_ > kBlunderMedalChange) {
        GameHeader& header = cursor_.game->header;
        // The medal bit is joined to the word already there, which keeps its other bits.
        header.SetExtraWord(
            static_cast<std::uint16_t>(header.GetExtraWord() | kMedalTacticalBlunder));
    }
    // The engine belongs to the caller and may be gone after the pass (CompareEngines destroys
    // each one), so a later Abort must not reach it.
    engine_ = nullptr;
    return aborted_;
}

bool BlunderChecker::CompareEngines(const std::vector<ComparedEngine>& engines) {
    if (!cursor_.game || cursor_.game->body.mainLine.count == 0)
        return aborted_;
    // Erased once, ahead of all passes. The Comparison flag set next keeps each pass from erasing
    // again, which would remove the lines of the engines before it.
    if (settings_.EraseAnnos)
        cursor_.game->body.RemoveAnnotations(-1, true);
    settings_.Comparison = true;
    for (const ComparedEngine& entry : engines) {
        if (aborted_)
            break;
        std::unique_ptr<AnalysisEngine> engine = entry.load ? entry.load() : nullptr;
        if (engine)
            CheckWithCurrentEngine(*engine, entry.colour);
    }
    return aborted_;
}

EvaluatedVariation BlunderChecker::AnalysePosition() {
    if (aborted_ || !engine_)
        return EvaluatedVariation();
    const int value = settings_.DoPly ? settings_.PlyDepth : settings_.Time;
    EvaluatedVariation line = VariationVectorAt(
        engine_->Search(*cursor_.position, value, settings_.DoPly, 1, nullptr), 0);
    lastDepth_ = engine_->GetSearchDepth();
    // An evaluation belongs to the move that led to the position, hence ply - 1; at ply 0 there is
    // no such move.
    if (settings_.StoreEval && line.score.kind != -1 && cursor_.GetPly() > 0) {
        MoveNode& led = cursor_.GetMove(cursor_.GetPly() - 1);
        if (MoveAnnoBlock* block = led.GetAnnotations())
            block->SetEngineEval(line.score);
    }
    return line;
}

bool BlunderChecker::IsBookPosition() {
    return cursor_.GetPly() <= kBookPlies && engine_ && engine_->IsBookPosition(*cursor_.position);
}

void BlunderChecker::NoteBook(int lineStart) {
    const SString text = GetMessageText(kMsgBookEnd);
    const int ply = cursor_.GetPly();
    // Going backwards, the first book position met is the deepest, so the move leading to it is
    // the last book move. At the start of the line no move of the line led there, and its first
    // move takes the text.
    if (ply > lineStart)
        cursor_.GetMove(ply - 1).AddComment(text, false, true, 0);
    else
        cursor_.GetMove(ply).AddComment(text, false, false, 0);
    bookNoted_ = true;
}

void BlunderChecker::CheckLine(const EvaluatedVariation& inherited, int depth,
                               std::int32_t colour) {
    const int lineStart = cursor_.GetPly();
    cursor_.GotoEnd();
    // Variations are analysed in any case. Without Mainline the main line is walked without
    // searches, just to reach its variations and the end of the book.
    const bool analysed = depth > 0 || settings_.Mainline;
    EvalScore after;
    if (analysed)
        after = AnalysePosition().score;
    // Variations never get the book text.
    bookNoted_ = depth > 0;
    // The first move examined counts as having a book position after it.
    bool bookAfter = true;
    while (!aborted_ && cursor_.GetPly() > lineStart) {
        cursor_.Back(false);
        const int ply = cursor_.GetPly();
        const bool book = IsBookPosition();
        if (book && !bookNoted_)
            NoteBook(lineStart);
        // A move is skipped when the positions before and after it are both in the book, and its
        // variations are skipped with it. If ply 6 is the last book position, the move played
        // there is still examined, while the move at ply 5 is not.
        const bool skipped = book && bookAfter;
        bookAfter = book;
        if (skipped)
            continue;
        EvaluatedVariation analysis;
        if (analysed) {
            // The first position of a variation is the one its parent line branches from, so the
            // parent's analysis is reused instead of searching again. At depth 1 that exists only
            // if the main line was analysed.
            const bool inheritedHere = ply == lineStart && depth > 0 &&
                                       (depth >= 2 || settings_.Mainline) &&
                                       inherited.score.kind != -1;
            analysis = inheritedHere ? inherited : AnalysePosition();
        }
        if (settings_.Variations) {
            // Existing variations are walked before WriteFinding adds one at this ply, so the pass
            // does not check its own lines.
            const int count = cursor_.VariationsAt(ply);
            const int level = cursor_.GetDepth();
            for (int i = 0; i < count && !aborted_; ++i) {
                if (cursor_.EnterVariation(i) != 0)
                    continue;
                CheckLine(analysis, depth + 1, colour);
                // The nested walk ends inside the variation; the outer loop needs the cursor back
                // in its own line at the same ply.
                cursor_.ReturnToLine(level, ply);
            }
        }
        if (!analysed)
            continue;
        // Kind -1 marks a missing evaluation, and two real ones are needed for a comparison.
        // WriteFinding also reads the first move of the analysis, so an empty line must not get
        // through.
        if (ply < static_cast<int>(plyMask_.size()) && plyMask_[static_cast<std::size_t>(ply)] &&
            analysis.score.kind != -1 && after.kind != -1 && !analysis.moves.empty())
            WriteFinding(analysis, after, depth, lineStart, colour);
        // The position before this move is the one after the previous move: the score found at ply
        // 11 becomes "after" for the move at ply 10.
        if (lastDepth_ > 1)
            after = analysis.score;
    }
}

void BlunderChecker::WriteFinding(const EvaluatedVariation& analysis, const EvalScore& after,
                                  int depth, int lineStart, std::int32_t colour) {
    const int ply = cursor_.GetPly();
    const bool black = cursor_.position->IsBlackToMove();
    // Both scores are turned to the mover's view. If White's view goes from +50 to +200 over a
    // Black move, best is -50 and later is -200, a loss of 150 for Black.
    const int best = analysis.score.ToScoreForSide(black);
    const int later = after.ToScoreForSide(black);
    const Move played(cursor_.GetMove(ply));
    // A comparison writes a line at every selected move, even where the engine agrees with the
    // game. Otherwise playing the engine's own first move is never a finding.
    const bool finding = settings_.Comparison || (IsFinding(best, later, settings_.Thresh) &&
                                                  !(played == analysis.moves.front()));
    if (!finding)
        return;
    // Counted before the training step, which can end the finding early, so the medal does not
    // depend on how the finding is written.
    if (depth == 0)
        largest_ = std::max(largest_, std::abs(best - later));
    if (settings_.EraseAnnos && !settings_.Comparison)
        WriteSymbols(analysis.score, after);
    if (settings_.Training && !settings_.Comparison &&
        AskRefutation(analysis.score, std::abs(best - later)))
        return;
    // At the first move of one of the game's variations the finding is a comment of that move:
    // a new variation there would stand beside the one examined. It names only the engine's
    // first move unless findings are written as text.
    const bool firstOfVariation = depth > 0 && ply == lineStart;
    if (settings_.Text || firstOfVariation) {
        WriteComment(analysis, after, settings_.WriteFullVar && settings_.Text);
        return;
    }
    AddLine(analysis, after, colour);
}

bool BlunderChecker::BranchHas(const Move& move) {
    const int ply = cursor_.GetPly();
    if (ply < cursor_.GetLineLength() && Move(cursor_.GetMove(ply)) == move)
        return true;
    const int count = cursor_.VariationsAt(ply);
    const int level = cursor_.GetDepth();
    for (int i = 0; i < count; ++i) {
        if (cursor_.EnterVariation(i) != 0)
            continue;
        const bool found = Move(cursor_.GetMove(ply)) == move;
        // Returning before the result is tested restores the cursor on both paths.
        cursor_.ReturnToLine(level, ply);
        if (found)
            return true;
    }
    return false;
}

void BlunderChecker::AddLine(const EvaluatedVariation& analysis, const EvalScore& after,
                             std::int32_t colour) {
    const int ply = cursor_.GetPly();
    const int level = cursor_.GetDepth();
    // A check starts no variation that the game holds already, say one an annotation wrote:
    // as a variation that cannot be started, the finding becomes a comment. A comparison
    // writes every engine's line.
    const bool held = !settings_.Comparison && BranchHas(analysis.moves.front());
    if (held || !cursor_.position->IsLegal(analysis.moves.front()) ||
        cursor_.AddMove(analysis.moves.front(), GameAnnotator::kModeNewVariation) != 0) {
        WriteComment(analysis, after, settings_.WriteFullVar);
        return;
    }
    // The first move has already opened the variation. The rest extend it up to the first one that
    // is illegal or refused, and what was added until then stays.
    const std::size_t count = settings_.WriteFullVar ? analysis.moves.size() : 1;
    for (std::size_t i = 1; i < count; ++i)
        if (!cursor_.position->IsLegal(analysis.moves[i]) ||
            cursor_.AddMove(analysis.moves[i], GameCursor::kModeOverwrite) != 0)
            break;
    MoveNode& first = cursor_.GetMove(ply);
    SString label;
    // With StoreEval the played move can carry this score itself, so the label repeats it only at
    // ply 0.
    if (!settings_.Comparison && (!settings_.StoreEval || ply == 0)) {
        label += after.ToText();
        label += " ";
    }
    label += engineName_;
    label += ":";
    if (MoveAnnoBlock* block = first.GetAnnotations()) {
        block->SetPreText(label, 0, kTextKey);
        block->SetColor(colour & 0xFFFFFF);
    }
    // The engine's score describes the end of its line, so it goes to the last move added, not to
    // the first.
    const int last = cursor_.GetPly() - 1;
    if (MoveAnnoBlock* block = cursor_.GetMove(last).GetAnnotations())
        block->SetEngineEval(analysis.score);
    if (settings_.EraseAnnos && !settings_.Comparison)
        cursor_.SetPositionAnnotation(last, GameAnnotator::EvaluationSymbolOf(analysis.score));
    cursor_.ReturnToLine(level, ply);
}

bool BlunderChecker::AskRefutation(const EvalScore& best, int size) {
    constexpr int kLeastLoss = 150;
    constexpr int kCandidateMargin = 100;
    constexpr std::int16_t kQuestionPoints = 300;
    constexpr std::int16_t kAnswerPoints = 10;
    const bool mate = best.kind != -1 && (best.kind & 7) == 1;
    const bool black = cursor_.position->IsBlackToMove();
    // Goes on only for a loss above 150 from a position that was fairly level or a mate. A loss of
    // 200 from a best score of 40 qualifies; from 180 without a mate it is written as usual.
    if (size <= kLeastLoss || (std::abs(best.ToScoreForSide(black)) >= kLeastLoss && !mate))
        return false;
    const int ply = cursor_.GetPly();
    if (ply + 1 >= cursor_.GetLineLength())
        return true;
    // The reply to the played move is asked for when a single line refutes it.
    cursor_.Forward();
    // Two lines are asked for, so that a second reply of similar worth can show up in the
    // candidate count; timed searches get double the time.
    const int value = settings_.DoPly ? settings_.PlyDepth : 2 * settings_.Time;
    const std::vector<EvaluatedVariation> lines =
        aborted_ || !engine_
            ? std::vector<EvaluatedVariation>()
            : engine_->Search(*cursor_.position, value, settings_.DoPly, 2, nullptr);
    // The search needed the position after the played move; the question is inserted with the
    // cursor back at the examined ply.
    cursor_.GotoPly(ply);
    ChessEngine64::EvaluatedVariationVector all;
    for (const EvaluatedVariation& line : lines)
        all.Add(line);
    if (!lines.empty() && !lines.front().moves.empty() &&
        ChessEngine64::LineSelector::CountCandidates(all, kCandidateMargin, kCandidateMargin) == 1)
        MinTextView::InsertMoveInputItem(cursor_, CompactMove(lines.front().moves.front()), 1,
                                         kQuestionPoints, kAnswerPoints);
    return true;
}

void BlunderChecker::WriteComment(const EvaluatedVariation& analysis, const EvalScore& after,
                                  bool full) {
    // The text runs from the score after the played move through the engine's move or moves to the
    // engine's own score.
    SString text = after.ToText();
    text += "  ";
    const std::size_t count = full ? analysis.moves.size() : 1;
    for (std::size_t i = 0; i < count && i < analysis.moves.size(); ++i) {
        text += LongMove(analysis.moves[i]);
        text += " ";
    }
    text += " ";
    text += analysis.score.ToText();
    cursor_.GetMove(cursor_.GetPly()).AddComment(text, true, true, 0);
}

void BlunderChecker::WriteSymbols(const EvalScore& best, const EvalScore& after) {
    const int ply = cursor_.GetPly();
    const bool black = cursor_.position->IsBlackToMove();
    const int symbol = FindingSymbol(best.ToScoreForSide(black), after.ToScoreForSide(black));
    // A zero symbol leaves any move symbol already present; the evaluation sign is written either
    // way and describes the position after the played move.
    if (symbol != 0)
        cursor_.SetMoveAnnotation(ply, symbol);
    cursor_.SetPositionAnnotation(ply, GameAnnotator::EvaluationSymbolOf(after));
}
