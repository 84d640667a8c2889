// The scans of the engine-assistance analysis: book marking, the pre-scan, the quick first scan
// with the built-in tactics search and the deep engine scan with its threat search. Every scan
// walks the main line from its end towards the book and stops at the stop flag.
#include "app/analysis/analysisengine.h"
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/analysis/cheating/cheatinganalyzer.h"
#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/threatscan.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/lineselector.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/tactics/tacticssearch.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace CheatingMoveFlags;
using ChessEngine64::LineSelector;

namespace {

constexpr const char* kOperationTitle = "Cheating Analysis";
// The annotation type of thinking times, the only one the analysis keeps.
constexpr int kTimeAnnotationType = 7;
// Lines of the first scan's ranking and the engine scan's searches.
constexpr int kRankedLines = 16;
constexpr int kEngineLines = 3;
constexpr int kFinalPositionSeconds = 5;
constexpr int kThreatDepth = 7;
// The limit is strict: with the best line at 20, a threat scored 120 is none, while 121 and -81
// both are.
constexpr int kThreatMargin = 100;
constexpr int kHeavyMaterial = 1800;

ChessEngine64::EvaluatedVariationVector ToVector(std::vector<EvaluatedVariation> lines) {
    ChessEngine64::EvaluatedVariationVector vector;
    vector.lines = std::move(lines);
    return vector;
}

bool StartsWith(const EvaluatedVariation& line, const Move& move) {
    return !line.moves.empty() && line.moves.front() == move &&
           line.moves.front().special == move.special;
}

SString MoveText(const Move& move) {
    return CompactMove(move.from, move.to, move.special, move.promotion).ToText();
}

int LineDepth(const EvaluatedVariation& line) {
    return line.score.depth;
}

// Whether a standard game's position still holds heavy material: a side with pieces worth at
// least kHeavyMaterial, pawns and king left out. The material sum counts the king, whose value
// alone would exceed the limit in every position.
bool HoldsHeavyMaterial(const ChessPosition& position) {
    if (position.GetVariant() != 0)
        return false;
    const int king = position.GetPieceValue(Piece::kKing);
    return std::max(CountMaterial(position, 0, false), CountMaterial(position, 1, false)) - king >=
           kHeavyMaterial;
}

} // namespace

// Moves the shared cursor to the ply and leaves it there; EngineScan counts on that when it sets a
// critical mark straight after a comment. Several marks on one move add up in its comment.
void CheatingAnalyzer::Comment(int ply, const SString& text) {
    cursor->GotoPly(ply);
    SetMoveComment(*cursor, text, 0);
}

void CheatingAnalyzer::ApplyBook(int bookPlies) {
    const int n = std::clamp(bookPlies, 0, kMaxMoves - 1);
    // Plain assignment drops any other flag, so this has to run before the scans. With 4 known
    // plies, moves 0 to 4 become book: move 4 is the first played from a position the book does
    // not know, and the scans go no lower than move 5.
    for (int i = 0; i <= n; ++i)
        data.flags[static_cast<std::size_t>(i)] = Book;
    data.bookEnd = n;
    if (n > 0)
        Comment(n - 1, SString("Last Book Move"));
}

void CheatingAnalyzer::PreScan() {
    const int last = std::min(data.lineLength, kMaxMoves) - 1;
    for (int i = last; i > data.bookEnd && i > 1; --i) {
        // At ply i the cursor holds the position before move i, and GetMove(i) is the move played
        // from it.
        cursor->GotoPly(i);
        if (cursor->position == nullptr)
            continue;
        const ThreatScan scan(*cursor->position);
        const Move played(cursor->GetMove(i));
        const Move previous(cursor->GetMove(i - 1));
        std::uint32_t& flags = data.flags[static_cast<std::size_t>(i)];
        if (scan.IsRecapture(previous, played)) {
            flags |= Recapture;
            Comment(i, SString("<Recap>"));
        }
        if (scan.GivesCheck(played))
            flags |= Check;
        if (scan.IsOnlyLegalMove(played))
            flags |= Forced;
    }
}

// Flags how the played move fares in the built-in search's ranking, while clear and late look for
// the ply at which the game counts as decided.
void CheatingAnalyzer::FirstScan() {
    int clear = 0;
    int late = 0;
    const int last = std::min(data.lineLength, kMaxMoves) - 1;
    for (int i = last; i > data.bookEnd && !data.stopped; --i) {
        cursor->GotoPly(i);
        const ChessPosition* position =
            cursor->position != nullptr ? cursor->position->AsChessPosition() : nullptr;
        if (position == nullptr)
            continue;
        std::vector<EvaluatedVariation> ranked;
        tactics->RankMoves(*position, kRankedLines, ranked);
        if (ranked.empty())
            continue;
        const ChessEngine64::EvaluatedVariationVector lines = ToVector(ranked);
        const Move played(cursor->GetMove(i));
        std::uint32_t& flags = data.flags[static_cast<std::size_t>(i)];
        if (StartsWith(lines.At(0), played)) {
            flags |= QuickBest;
            if (LineSelector::CountCandidates(lines, 80, 50) == 1) {
                flags |= QuickOnly;
                Comment(i, SString("<1Only>"));
            } else {
                Comment(i, SString("<1Best>"));
            }
        }
        if (!LineSelector::ContainsMove(lines, played, 70)) {
            flags |= QuickBad;
            Comment(i, SString("<1Bad>"));
        }
        const int s = std::abs(lines.At(0).score.ToScore());
        const bool heavy = HoldsHeavyMaterial(*position);
        if (s > 450 && !heavy)
            ++clear;
        // Scores from 400 to 450 without heavy material raise neither counter, and heavy material
        // makes a position open whatever its score. The counters are not reset on the way, so the
        // positions need not be consecutive.
        if ((s < 400 || heavy) && i < data.lineLength - 10 && clear > 5)
            ++late;
        // The walk runs backwards, so the first hit is the latest one and must not be overwritten.
        // In a game of 60 plies that is won from ply 48 on and open before, plies 47 to 43 raise
        // late to 5, and the game is decided at 43 + 8 = 51.
        if (late > 4 && data.decidedPly == 0)
            data.decidedPly = std::min(data.lineLength, i + 8);
    }
}

void CheatingAnalyzer::SetCutOffMarks() {
    // The limit puts the mark on the last move when the end ply lies beyond it.
    Comment(std::min(GetEndPly(0), data.lineLength - 1), SString("<CUTOFF White>"));
    Comment(std::min(GetEndPly(1), data.lineLength - 1), SString("<CUTOFF Black>"));
}

std::vector<EvaluatedVariation> CheatingAnalyzer::RunEngine(AnalysisEngine& engine,
                                                            const Position& position, int lines,
                                                            int value, bool depth) {
    // After a stop the empty answer reads to ThreatSearch like a search that found nothing, so it
    // sets no flag.
    if (data.stopped)
        return {};
    return engine.Search(position, value, depth, lines, nullptr);
}

// Looks for what the move at ply threatens: the opponent passes by a null move, and the engine
// searches the mover's best follow-up to a fixed depth. Its score is compared with the best line
// of the position before the move.
void CheatingAnalyzer::ThreatSearch(AnalysisEngine& engine, int ply, const EvalScore& best) {
    if (ply >= data.lineLength - 1)
        return;
    cursor->GotoPly(ply);
    const Move played(cursor->GetMove(ply));
    const Move reply(cursor->GetMove(ply + 1));
    // A capture answered on the same square is an exchange, not searched for a threat.
    if (played.captured != 0 && reply.to == played.to)
        return;
    cursor->GotoPly(ply + 1);
    if (cursor->position == nullptr)
        return;
    // The null move is made on a clone, so the cursor's own position stays as the game has it.
    std::unique_ptr<Position> after(cursor->position->Clone());
    const ChessPosition* chess = after->AsChessPosition();
    // A side in check may not pass, so such a position is not searched.
    if (chess == nullptr || chess->IsInCheck() || !after->IsNullMoveAllowed())
        return;
    after->DoNullMove();
    const std::vector<EvaluatedVariation> lines = RunEngine(engine, *after, 1, kThreatDepth, true);
    if (lines.empty() || lines.front().moves.empty())
        return;
    const Move& threat = lines.front().moves.front();
    const int threatScore = lines.front().score.ToScore();
    if (std::abs(threatScore - best.ToScore()) > kThreatMargin) {
        data.flags[static_cast<std::size_t>(ply)] |= Threat;
        Comment(ply, SString("<THREAT: ") + MoveText(threat) + " = " + SString(threatScore) + ">");
    }
    // Tested apart from the margin: a reply that moves the piece off the threatened square counts
    // however small the threat. Move ply + 1 was scanned before this one, so the flag joins those
    // it already has. The bound matters because a line can be longer than kMaxMoves.
    if (reply.from == threat.to && ply + 1 < kMaxMoves) {
        data.flags[static_cast<std::size_t>(ply + 1)] |= Reacted;
        Comment(ply + 1, SString("<REACTED>"));
    }
}

void CheatingAnalyzer::EngineScan(AnalysisEngine& engine, const SString& engineName, int search) {
    const int start = std::min({data.lineLength - 1, GetSearchEndPly(), kMaxMoves - 1});
    // Ply lineLength is the position after the last move. Its score is what the first scanned move
    // is compared with.
    cursor->GotoPly(data.lineLength);
    EvalScore previous;
    if (cursor->position != nullptr) {
        const auto final =
            engine.Search(*cursor->position, kFinalPositionSeconds, false, 1, nullptr);
        if (!final.empty())
            previous = final.front().score;
    }
    data.lowestEvaluation = 99999;
    data.highestEvaluation = -99999;
    for (int ply = start; ply > data.bookEnd && !data.stopped; --ply) {
        cursor->GotoPly(ply);
        kernel->GotoMove(ply);
        if (cursor->position == nullptr)
            continue;
        const ChessEngine64::EvaluatedVariationVector lines = ToVector(engine.Search(
            *cursor->position, GetSearchSeconds(ply, search), false, kEngineLines, nullptr));
        // previous stays as it was, so the next change is measured across the skipped ply.
        if (lines.GetCount() == 0)
            continue;
        std::uint32_t& flags = data.flags[static_cast<std::size_t>(ply)];
        // near limits how far down the lines the played move still counts as a candidate; single
        // asks, with other limits, whether the best line stands alone.
        const int near = LineSelector::CountCandidates(lines, 30, 25);
        const bool single = LineSelector::CountCandidates(lines, 60, 60) == 1;
        if (single)
            flags |= SingleChoice;
        const Move played(cursor->GetMove(ply));
        bool matched = false;
        for (int k = 0; k < near; ++k) {
            const EvaluatedVariation& line = lines.At(k);
            if (!StartsWith(line, played))
                continue;
            matched = true;
            flags |= Candidate;
            if ((flags & Recapture) == 0)
                Comment(ply, SString("<") + engineName + "=" + MoveText(played) + "/" +
                                 SString(LineDepth(line)) + ">");
            if (k != 0)
                continue;
            flags |= EngineFirst;
            if (single) {
                flags |= BestOnly;
                // QuickBad and QuickBest come from FirstScan, which must have run before. A lone
                // best move the quick search rejected is marked 1; marks 2 and 3 are set only
                // where the quick search did not rank the move first.
                if ((flags & QuickBad) != 0) {
                    Comment(ply, SString("<DEEP_REFUTE>"));
                    SetCriticalPosition(*cursor, 1, 0);
                } else {
                    Comment(ply, SString("<ONLY>"));
                    if ((flags & QuickBest) == 0)
                        SetCriticalPosition(*cursor, 2, 0);
                }
            } else {
                Comment(ply, SString("<BEST>"));
                if ((flags & QuickBest) == 0)
                    SetCriticalPosition(*cursor, 3, 0);
            }
        }
        if (!matched && !lines.At(0).moves.empty())
            Comment(ply, SString("< NOT ") + engineName + ": " +
                             MoveText(lines.At(0).moves.front()) + "/" +
                             SString(LineDepth(lines.At(0))) + ">");
        const EvalScore best = lines.At(0).score;
        // As the scan runs backwards, previous is the score of the position after this move. With
        // 80 before the move and 30 after it, change is 50, and 80 becomes previous for the move
        // before.
        const int change = best.ToScore() - previous.ToScore();
        previous = best;
        data.lowestEvaluation = std::min(data.lowestEvaluation, best.ToScore());
        data.highestEvaluation = std::max(data.highestEvaluation, best.ToScore());
        data.bestLine[static_cast<std::size_t>(ply)] = best;
        if ((flags & Book) == 0) {
            const int symbol = RecordEvaluationChange(ply, change, std::abs(best.ToScore()));
            if (symbol != 0) {
                cursor->GotoPly(ply);
                SetMoveSymbol(*cursor, symbol, 0);
            }
        }
        // Comes last because it can move the cursor to ply + 1, away from the position used above;
        // the loop places it anew.
        ThreatSearch(engine, ply, best);
    }
}

void CheatingAnalyzer::AnalyseWith(AnalysisEngine* engine, const SString& engineName, int search,
                                   CheatingGameResult& result, bool& cancelled) {
    // Set before the early returns, so a game left alone reports no cancel.
    cancelled = false;
    ReadTimes();
    if (!kernel || data.lineLength < kMinimumPlies)
        return;
    if (!data.timesPresent) {
        cursor->GotoPly(0);
        SetMoveComment(*cursor, SString("No thinking time annotations found, can't analyze, sorry"),
                       0);
        return;
    }
    // The mask spares only the thinking times, so marks of an earlier run do not pile up. It comes
    // after the time test, so a game without times keeps its annotations.
    kernel->RemoveAnnotations(~(1 << kTimeAnnotationType));
    kernel->Refresh(true, true);
    FeedBackManager* feedback = GetFeedBackManager();
    // Remembers whether the operation began here, since only then is it ended below.
    const bool operation =
        feedback != nullptr && feedback->BeginOperation(SString(kOperationTitle));
    int bookPlies = 0;
    if (engine != nullptr) {
        cursor->GotoPly(0);
        while (bookPlies < data.lineLength && cursor->position != nullptr &&
               engine->IsBookPosition(*cursor->position))
            cursor->GotoPly(++bookPlies);
    }
    // The order matters: ApplyBook assigns the flags and the scans add to them, FirstScan finds
    // the decided ply that limits the cut-off marks and the engine scan, and WriteReport needs
    // what all of them left.
    ApplyBook(bookPlies);
    PreScan();
    FirstScan();
    SetCutOffMarks();
    if (engine != nullptr)
        EngineScan(*engine, engineName, search);
    WriteReport(result);
    if (feedback != nullptr) {
        cancelled = feedback->IsAbortRequested();
        if (operation)
            feedback->EndOperation();
    }
    kernel->Refresh(true, true);
}

void CheatingAnalyzer::Analyse(CheatingAnalysisSettings& settings, CheatingGameResult& result,
                               bool& cancelled) {
    // The engine may be null, which leaves out both the book test and the engine scan.
    std::unique_ptr<AnalysisEngine> engine = settings.MakeAnalysisEngine();
    AnalyseWith(engine.get(), settings.GetEngineName(), settings.GetSearch(), result, cancelled);
}
