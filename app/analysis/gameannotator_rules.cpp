// The annotation rules of the game analysis: the judged played move, the engine's better line,
// the refuted alternatives, the threats and the combinations.
#include "app/analysis/analysisengine.h"
#include "app/analysis/gameannotator.h"
#include "app/analysis/mintextview.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/see.h"
#include "app/commentary/gameeventmodel.h"
#include "app/core/data/boardmarks.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/lineselector.h"
#include "app/tactics/combinationfinder.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The worth of a training question at a combination and of its answer.
constexpr std::int16_t kTrainingPoints = 300;
constexpr std::int16_t kTrainingAnswerPoints = 10;

// A kind of -1 marks an entry without a value; its number must not be weighed against others.
bool IsSet(const EvalScore& score) {
    return score.kind != -1;
}

// The low three bits of the kind hold the class, 1 for a mate and 0 for a plain score. Higher bits
// are ignored, so a kind of 9 still counts as a mate.
bool IsMate(const EvalScore& score) {
    return score.kind != -1 && (score.kind & 7) == 1;
}

bool IsPlain(const EvalScore& score) {
    return score.kind != -1 && (score.kind & 7) == 0;
}

// The score for the mover; the no-value score for an entry that is not set.
int ScoreFor(const EvalScore& score, bool black) {
    return IsSet(score) ? score.ToScoreForSide(black) : EvalScore::kNoValue;
}

// Both set, and apart by more than the tolerance and by more than 0.4 times the first.
bool SignificantlyDifferent(const EvalScore& x, const EvalScore& y, int tolerance) {
    return IsSet(x) && IsSet(y) && x.DiffersFrom(y, tolerance);
}

int MoverSide(bool black) {
    return black ? 1 : 0;
}

SString MoveText(const Move& move) {
    return CompactMove(move.from, move.to, move.special, move.promotion).ToText();
}

bool IsCapture(const MoveNode& node) {
    return (node.special & MoveFlag::kCapture) != 0 || node.captured != 0;
}

} // namespace

RuleVerdict RatePlayedMove(int a, const EvalScore& best, bool black) {
    RuleVerdict verdict;
    CommentaryPhrases phrases;
    const int mover = MoverSide(black);
    const int r = best.ToScoreForSide(black);
    if (r < 0) {
        if (std::abs(a) > std::abs(r) && std::abs(a) > 200) {
            verdict.symbol = "??";
            if (r < -250) {
                if (IsMate(best)) {
                    // Even the best line gets the mover mated here, so the symbol is taken back
                    // and the mate is just stated.
                    verdict.symbol = SString();
                    phrases.SayMate(std::abs(best.value));
                } else {
                    phrases.Say(157, mover);
                }
            } else if (r < -120) {
                phrases.Say(a < -150 ? 158 : 159, mover);
            } else if (r < -70) {
                phrases.Say(193, mover);
            }
        } else if (std::abs(a) * 2 > std::abs(r) && std::abs(a) > 100) {
            verdict.symbol = r >= -250 ? "?" : "??";
        } else if (a < -150) {
            verdict.symbol = "?";
            phrases.Say(162, -1);
        } else if (a < -100) {
            verdict.symbol = "?!";
            phrases.Say(160, mover);
        }
    } else if (a < -150) {
        if (r - a > 100) {
            // Missing a mate is told in words alone; the symbol stays empty.
            if (IsMate(best)) {
                phrases.Say(163, mover);
            } else {
                verdict.symbol = "??";
                phrases.Say(r - a > 500 ? 164 : 165, mover);
            }
        } else if (std::abs(r) * 4 < std::abs(a) * 10) {
            verdict.symbol = "?";
        }
    }
    verdict.text = phrases.GetText();
    return verdict;
}

RuleVerdict RateBestLine(const EvalScore& best, const EvalScore& later, int exchange, bool black) {
    RuleVerdict verdict;
    CommentaryPhrases phrases;
    const int mover = MoverSide(black);
    const int f = best.ToScoreForSide(black);
    // How much better the best line is than what came after the played move, in the mover's view.
    const int c = f - ScoreFor(later, black);
    // The two symbols exclude each other by the outer test: with an exchange of 320 and f at 40, a
    // c of 45 gives no symbol at all, although f and c alone are not hopeless. With an exchange of
    // 0, a c of 60 gives "!?" and a c of 120 nothing.
    if (exchange > 300 && f > -80) {
        if (c > 50)
            verdict.symbol = "!";
    } else if (c >= 51 && c <= 119 && f > -150) {
        verdict.symbol = "!?";
    }
    // The text depends on the band of the best evaluation. Values between the bands, such as 100
    // or -200, and those from 28000 up, leave the text empty.
    if (f >= -69 && f <= 69) {
        if (c > 200)
            phrases.Say(172, -1);
        else if (c > 100)
            phrases.Say(173, mover);
        else if (c > 60)
            phrases.Say(174, -1);
    } else if (f >= 151 && f <= 249) {
        if (c > 120)
            phrases.Say(169, mover);
    } else if (f >= 251 && f <= 27999) {
        phrases.Say(c > 150 ? 171 : 170, mover);
    } else if (f < -300) {
        // Whole-number form of asking whether the gain exceeds 0.4 of the deficit: with f at -400,
        // a c of 170 compares 1600 with 1700 and gives 175, while 160 compares equal and gives
        // 176.
        phrases.Say(std::abs(f) * 4 < c * 10 ? 175 : 176, -1);
    }
    verdict.text = phrases.GetText();
    return verdict;
}

RuleVerdict RateAlternative(const EvalScore& line, const EvalScore& best, int a, bool sameSquare,
                            int captured, int count, bool black) {
    RuleVerdict verdict;
    CommentaryPhrases phrases;
    const int mover = MoverSide(black);
    const int l = line.ToScoreForSide(black);
    const int h = best.ToScoreForSide(black);
    const int t = std::abs(h - l);
    if (l < -300) {
        if (count == 0)
            verdict.symbol = "??";
        if (IsMate(line)) {
            // A mate value above 5 takes the symbol back, since so distant a mate is no plain
            // blunder; the mate is still stated.
            if (std::abs(line.value) > 5)
                verdict.symbol = SString();
            phrases.SayMate(std::abs(line.value));
        } else if (a < -400) {
            phrases.Say(count == 0 ? 177 : 178, mover);
        } else if (a < -300) {
            phrases.Say(count == 0 ? 179 : 180, mover, SString(), SString(captured));
        } else if (a == -110) {
            phrases.Say(count == 0 ? 181 : 182, mover);
        } else {
            phrases.Say(185, -1);
        }
    } else if (l < -150 && t * 2 > std::abs(h)) {
        // Example: a line at -200 against a best of 50 gives t 250, and 500 exceeds 50, so the
        // move gets "?".
        verdict.symbol = "?";
        phrases.Say(a < -200 ? 186 : 187, -1);
    } else {
        if (t > 400)
            phrases.Say(188, -1);
        else if (t > 200)
            phrases.Say(189, -1);
        // Independent of the phrases above: a line at 20 against 120 gives "?!" without text, and
        // against 250 it gives "?!" with phrase 189.
        if (l >= -29 && l <= 299 && t > 80)
            verdict.symbol = "?!";
    }
    // On the same square the text is dropped but the symbol is kept, so the verdict need not be
    // empty.
    if (!sameSquare)
        verdict.text = phrases.GetText();
    return verdict;
}

// A candidate is taken when it heads an engine line that is still above -50 for the mover. Both
// inputs must be sorted as the header says, because the loops stop at the first entry that fails.
std::vector<ScoredCandidate> SelectCandidates(const std::vector<EvaluatedVariation>& lines,
                                              const std::vector<ScoredCandidate>& moves,
                                              bool black) {
    std::vector<ScoredCandidate> selected;
    if (lines.size() <= 3)
        return selected;
    ChessEngine64::EvaluatedVariationVector all;
    for (const EvaluatedVariation& line : lines)
        all.Add(line);
    const int k = ChessEngine64::LineSelector::CountCandidates(all, 50, 35);
    // Only moves with a negative static value can tempt; the first value of 0 or more ends the
    // search.
    for (std::size_t i = 0; i < moves.size() && moves[i].value < 0; ++i) {
        const ScoredCandidate& candidate = moves[i];
        bool chosen = false;
        for (std::size_t j = 0; j < lines.size(); ++j) {
            if (lines[j].score.ToScoreForSide(black) <= -50)
                break;
            // Beyond the first k lines only candidates below -150 are still looked up; a candidate
            // at -120 must be among those k.
            if (static_cast<int>(j) >= k && candidate.value >= -150)
                break;
            if (!lines[j].moves.empty() && lines[j].moves.front() == candidate.move) {
                chosen = true;
                break;
            }
        }
        // The move with the lowest static value is taken without a matching line once it is below
        // -500.
        if (!chosen && i == 0 && candidate.value < -500)
            chosen = true;
        if (chosen && selected.size() < 255)
            selected.push_back(candidate);
    }
    return selected;
}

bool GameAnnotator::CheckPlayedMove(int& loss) {
    if (!bestLineKnown_) {
        EvaluatedVariation line;
        FindBestLine(line, settings_.PlyDepth, false, true);
    }
    // Nothing is judged when the engine's own choice was played. A best move with equal squares
    // stands for no move. In these cases the caller's loss is left untouched.
    if (PlayedMove() == bestMove_ || cancelled_ || bestMove_.from == bestMove_.to)
        return false;
    return JudgePlayedMove(loss);
}

// Loss of the played move in the mover's view, negative when worse. The evaluation after the move
// usually exists from the backward loop; if not, the cursor steps forward, the position is
// searched and stored under ply + 1, and the cursor steps back.
int GameAnnotator::PlayedMoveLoss() {
    const int ply = cursor_.GetPly();
    const int length = cursor_.GetLineLength();
    if (!HasNextEvaluation() && ply < length) {
        cursor_.Forward();
        EvaluatedVariation line;
        SearchPosition(settings_.PlyDepth, false, line);
        StoreEvaluation(line.score, StateAfterLine(line), ply + 1);
        cursor_.Back(false);
    }
    const bool black = Mover();
    // Takes the first following ply whose state is not skipped; an entry without a value there
    // ends the comparison with 0 instead of looking further.
    for (int next = ply + 1; next < length && next < EvaluationArr::kSize; ++next) {
        if (IsSkippedState(next))
            continue;
        const EvalScore& entry = evaluations_.GetEntry(next);
        // An entry the engine left without a line holds no value to weigh.
        if (!IsSet(entry) || !IsSet(bestEvaluation_))
            return 0;
        // Entries are in White's view, so the subtraction turns with the mover. White with 60
        // before and -90 after gets -150; Black with -60 before and 90 after also gets -150.
        return black ? bestEvaluation_.ToScore() - entry.ToScore()
                     : entry.ToScore() - bestEvaluation_.ToScore();
    }
    return 0;
}

bool GameAnnotator::IsSkippedState(int ply) const {
    const int state = evaluations_.GetState(ply);
    return state == GameEndDetector::kPlyLimit || state == GameEndDetector::kOccurredBefore;
}

bool GameAnnotator::JudgePlayedMove(int& lossOut) {
    const int loss = PlayedMoveLoss();
    // Set before the decision, so the caller has the size of the loss even when the move is not
    // judged.
    lossOut = std::abs(loss);
    const bool black = Mover();
    const int s = ScoreFor(bestEvaluation_, black);
    // Ordinary losses must pass the threshold and are not judged in positions worse than -999.
    // With a mate as the best evaluation, even a loss of 0 is judged.
    const bool judged = (loss < -static_cast<int>(settings_.Threshold) && s >= -999) ||
                        (IsMate(bestEvaluation_) && loss <= 0);
    if (!judged || !IsSet(bestEvaluation_))
        return false;
    // Outside this range the played move gets no symbol or text, but the better line below is
    // still inserted.
    if (s >= -249 && s < 300) {
        const RuleVerdict verdict = RatePlayedMove(loss, bestEvaluation_, black);
        SetMoveSymbolText(verdict.symbol, 0);
        if (settings_.Verbose)
            AddText(verdict.text, 0, true);
    }
    const int ply = cursor_.GetPly();
    const int length = cursor_.GetLineLength();
    // p is the ply after the played move and q one further, both kept inside the line. With 40
    // plies, ply 10 gives 11 and 12, ply 37 gives 38 for both, and ply 39 gives 39 for both.
    const int p = std::max(0, std::min(ply + 1, length - 1));
    const int q = p < length - 2 ? p + 1 : p;
    const EvalScore later = evaluations_.GetEntry(q);
    // The symbol goes on the reply, and only when that reply was the engine's best move there, so
    // that the changed assessment comes from the played move and not from a poor answer.
    if (IsSet(later) && later.ToAssessment() != bestEvaluation_.ToAssessment() &&
        p < static_cast<int>(bestMoves_.size()) &&
        Move(cursor_.GetMove(p)) == bestMoves_[static_cast<std::size_t>(p)])
        SetEvaluationSymbol(EvaluationSymbolOf(later), 1);
    if (cancelled_)
        return false;
    const int prefix = std::abs(bestEvaluation_.ToScore() - ScoreFor(later, false)) > 80 &&
                               s > -200 && IsPlain(bestEvaluation_)
                           ? 142
                           : 0;
    // Stays 0 for a position that is not standard chess or a best move that is not legal, which
    // keeps the "!" rule of RateBestLine out of play.
    int exchange = 0;
    if (const ChessPosition* chess = cursor_.position->AsChessPosition())
        if (chess->IsLegal(bestMove_))
            exchange = Position::StaticExchange(*chess, bestMove_.from, bestMove_.to);
    const RuleVerdict line = RateBestLine(bestEvaluation_, later, exchange, black);
    int side = MoverSide(black);
    // InsertLine always plays on when the given side is to move. That is the mover if the
    // difference is significant, otherwise the opponent.
    if (!SignificantlyDifferent(bestEvaluation_, later, 50))
        side ^= 1;
    InsertLine(bestMove_, bestEvaluation_, side, line.symbol, line.text, prefix, settings_.PlyDepth,
               0);
    // InsertLine leaves the cursor inside the new variation; it must come back before the next
    // rule reads the game.
    LeaveVariation();
    return true;
}

// Adds the first move as a new variation and plays it on with engine moves until the position is
// quiet, the game ends or the run is cancelled. Symbols and texts are written last, at offsets
// counted back from the end of the line. The cursor is left in the variation, so callers have to
// leave it.
void GameAnnotator::InsertLine(const Move& first, const EvalScore& value, int side,
                               const SString& symbol, const SString& text, int prefix, int seconds,
                               int depth) {
    if (!cursor_.position->IsLegal(first) || cursor_.AddMove(first, kModeNewVariation) != 0)
        return;
    EvalScore lineValue = value;
    bool mate = IsMate(value);
    int added = 0;
    int sinceCheck = 99;
    bool changed = false;
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    while (!cancelled_ && chess && !chess->IsMate()) {
        const bool capture = IsCapture(cursor_.GetLastMove());
        const int toMove = Mover() ? 1 : 0;
        // Captures and recent checks carry the line on by themselves. In a nested line with two
        // added moves, only a check by the move just added does. sinceCheck starts at 99, meaning
        // no check so far.
        const bool anyway = depth > 0 && added >= 2 ? sinceCheck == 0 : capture || sinceCheck < 2;
        bool extend = anyway || toMove == side || mate;
        bool searched = false;
        if (!extend) {
            if (chess->IsInCheck()) {
                extend = true;
            } else {
                searched = true;
                // Nothing forces a continuation, so a short search decides: the line goes on if
                // the result strays from its running value. A third of the time is used, at least
                // 3 seconds: 30 gives 10, and 6 gives 3.
                const EvaluatedVariation quick = QuickSearch(std::max(seconds / 3, 3));
                const int limit = depth == 0 ? 80 : 200;
                extend = !IsSet(quick.score) ||
                         std::abs(quick.score.ToScore() - lineValue.ToScore()) > limit;
                if (cancelled_)
                    extend = false;
            }
        }
        // Requires more than two added moves, so the variation's first move cannot be removed
        // here. The count is lowered too, because the offsets at the end depend on it.
        if (!searched && extend && !capture && sinceCheck >= 2 && added > 2 && !mate &&
            toMove == side) {
            // A quiet move of the judged side at the end of a long line adds nothing.
            cursor_.Back(false);
            cursor_.DeleteRemainingMoves();
            --added;
            extend = false;
        }
        changed = SignificantlyDifferent(lineValue, value, 50);
        if (!extend)
            break;
        EvaluatedVariation next;
        // The order of the tests matters: the first move is read only after the search succeeded,
        // and it is added only if legal.
        if (!SearchPosition(std::max(2 * seconds / 3, 1), false, next) ||
            !cursor_.position->IsLegal(next.moves.front()) ||
            cursor_.AddMove(next.moves.front(), GameCursor::kModeOverwrite) != 0)
            break;
        ++added;
        chess = cursor_.position->AsChessPosition();
        if (!cancelled_ && settings_.DepthMode >= 2 && depth < settings_.VarDepth &&
            !IsMate(next.score) && toMove == side) {
            // The alternatives belong to the position before the move just added, hence the step
            // back. The cached best line and lines are dropped before, as they describe another
            // position, and after, as the nested call replaces them. The depth grows by one per
            // nesting and is bounded by VarDepth.
            cursor_.Back(false);
            bestLineKnown_ = linesKnown_ = false;
            const Move before(cursor_.GetLastMove());
            CommentAlternatives(std::max(seconds / 3, 5), depth + 1, before);
            cursor_.Forward();
            bestLineKnown_ = linesKnown_ = false;
        }
        // A mate once found stays the value of the line; later searches do not overwrite it.
        if (!IsMate(lineValue))
            lineValue = next.score;
        mate = mate || IsMate(next.score);
        extend = endDetector_.Check(cursor_, false) == GameEndDetector::kGoesOn;
        if (extend)
            sinceCheck = chess->IsInCheck() ? 0 : sinceCheck + 1;
        // Looks for a combination in the first reply of a top-level line. FindCombination reads
        // the move at the cursor, so the cursor steps back before it and returns afterwards.
        if (added == 1 && depth == 0 && !cancelled_) {
            cursor_.Back(false);
            FindCombination();
            cursor_.Forward();
        }
        if (!extend)
            break;
    }
    if (IsSet(lineValue))
        SetEvaluationSymbol(EvaluationSymbolOf(lineValue), -1);
    // The verdict was made for the value handed in. If the line drifted significantly from it,
    // symbol and text would no longer fit, and only the evaluation symbol stays.
    if (changed)
        return;
    // The cursor stands after the first move and all added ones: with 3 added moves the first is
    // at -4.
    const int firstMove = -(added + 1);
    SetMoveSymbolText(symbol, firstMove);
    if (settings_.Verbose)
        AddText(text, firstMove, true);
    // This code comes from CommentAlternatives for a verdict with neither symbol nor text. A
    // verbose run puts a phrase before the move in its place.
    if (prefix == 143 && depth == 0 && settings_.Verbose) {
        phrases_.Say(234, -1);
        AddText(phrases_.GetText(), firstMove, false);
    } else {
        SetPrefixSymbol(prefix, firstMove);
    }
}

// Finds losing but tempting moves in the current position and inserts the line that answers each.
// A one-ply search with 25 lines does the cheap selection; only the selected moves get a timed
// search.
void GameAnnotator::CommentAlternatives(int seconds, int depth, const Move& reference) {
    if (!linesKnown_) {
        lines_ = SearchLines(1, true, 25);
        // Lines from a nested call describe a position inside a variation, so they are not kept as
        // known.
        linesKnown_ = depth == 0;
    }
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    if (!chess || cancelled_)
        return;
    std::vector<ScoredCandidate> moves;
    std::unique_ptr<MoveList> legal(chess->NewMoveList(true, true));
    for (int i = 0; legal && i < legal->GetCount(); ++i) {
        const CompactMove& move = legal->At(i);
        moves.push_back({Move(move), Position::StaticExchange(*chess, move.from, move.to)});
    }
    // Lowest static value first, as SelectCandidates requires; equal values keep the order of the
    // move list.
    std::stable_sort(
        moves.begin(), moves.end(),
        [](const ScoredCandidate& a, const ScoredCandidate& b) { return a.value < b.value; });
    const bool black = Mover();
    const std::vector<ScoredCandidate> candidates = SelectCandidates(lines_, moves, black);
    if (candidates.empty())
        return;
    // A nested call searches its own best line even if one is marked known, and does not store it
    // among the game's evaluations.
    if (!bestLineKnown_ || depth >= 1) {
        EvaluatedVariation best;
        FindBestLine(best, seconds, false, depth == 0);
    }
    // Every candidate is weighed against this position's best line: a candidate's own line
    // looks for alternatives of its own, which find the best lines of their positions.
    const EvalScore best = bestEvaluation_;
    const Move bestMove = bestMove_;
    const Move played = PlayedMove();
    for (const ScoredCandidate& candidate : candidates) {
        if (cancelled_)
            break;
        if (candidate.move == played)
            continue;
        SetSearchLevel(seconds, false, 1);
        const EvaluatedVariation line =
            VariationVectorAt(SearchAtLevel(*cursor_.position, &candidate.move), 0);
        if (!IsSet(line.score) || !IsSet(best))
            continue;
        const int l = line.score.ToScoreForSide(black);
        const int h = best.ToScoreForSide(black);
        // Too small a gap is not worth a line, nor is a move that still wins well: 210 against 600
        // is skipped despite a gap of 390, while -20 against 60 is kept.
        if (std::abs(l - h) < 71 || (l > 199 && h > 499))
            continue;
        const int captured = cursor_.position->GetBoard()[candidate.move.to];
        const bool sameSquare =
            candidate.move.to == reference.to || (candidate.move.to == bestMove.to && captured);
        const int count = repeatMemory_.Count(candidate.move, MoverSide(black));
        const RuleVerdict verdict =
            RateAlternative(line.score, best, candidate.value, sameSquare, captured, count, black);
        const int mark = verdict.symbol.Len() == 0 && verdict.text.Len() == 0 ? 143 : 0;
        // The side passed is the opponent of the candidate's mover, so the refuting replies are
        // always played out.
        InsertLine(candidate.move, line.score, black ? 0 : 1, verdict.symbol, verdict.text, mark,
                   seconds, depth);
        LeaveVariation();
    }
}

// Looks at the opponent's next two moves, ply + 1 and ply + 3, for a capture on the same square.
bool GameAnnotator::IsRecaptured(int ply) {
    const int length = cursor_.GetLineLength();
    const int target = cursor_.GetMove(ply).to;
    for (int reply = ply + 1; reply <= ply + 3 && reply < length; reply += 2)
        if (cursor_.GetMove(reply).to == target && IsCapture(cursor_.GetMove(reply)))
            return true;
    return false;
}

// Lets the opponent pass after the played move and searches what the mover could do next. A mate
// threat is held as pending text, other threats are written at once, and a ply without a noted
// threat writes out what is pending.
void GameAnnotator::CheckThreat() {
    if (!bestLineKnown_) {
        EvaluatedVariation line;
        FindBestLine(line, settings_.PlyDepth, false, true);
    }
    const bool black = Mover();
    const int ply = cursor_.GetPly();
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    if (!chess || ply >= cursor_.GetLineLength() || ScoreFor(bestEvaluation_, black) >= 300) {
        FlushPendingText();
        return;
    }
    const MoveNode& played = cursor_.GetMove(ply);
    // A capture is examined only if it is not retaken and more than four plies remain. With 40
    // plies, one at ply 35 can pass, while one at ply 36 is filed as an exchange in any case.
    if (IsCapture(played) && !(ply < cursor_.GetLineLength() - 4 && !IsRecaptured(ply))) {
        if (events_)
            events_->MarkExchange(ply);
        FlushPendingText();
        return;
    }
    std::unique_ptr<ChessPosition> after(chess->CloneChess());
    after->DoMove(played);
    bool noted = false;
    if (after->IsInCheck() && events_)
        events_->MarkCheck(ply);
    if (!after->IsInCheck() && after->IsNullMoveAllowed()) {
        // The opponent passes: what the mover's move threatens.
        std::unique_ptr<ChessPosition> passed(after->CloneChess());
        passed->DoNullMove();
        const int seconds = std::min(std::max<int>(settings_.PlyDepth, 2), 60);
        SetSearchLevel(seconds, false, 1);
        const EvaluatedVariation threat = VariationVectorAt(SearchAtLevel(*passed, nullptr), 0);
        if (IsSet(threat.score) && !threat.moves.empty() && !cancelled_) {
            // What the free move adds for the mover: a threat at 340 over a best of 40 is a gain
            // of 300.
            const int gain = threat.score.ToScoreForSide(black) - ScoreFor(bestEvaluation_, black);
            const Move& t = threat.moves.front();
            const SString text = MoveText(t);
            if (gain > 0)
                RegisterThreat(ply, *passed, threat, gain);
            if (IsMate(threat.score) && gain > 1000) {
                // There is room for one pending text. One about a different move is written out
                // first; one about the same move is not, so that a lasting mate threat is not
                // announced repeatedly.
                if (pendingText_ && !(pendingMove_ == t))
                    FlushPendingText();
                phrases_.Say(216, MoverSide(black), text);
                SetPendingText(phrases_.GetText(), ply, t);
                if (events_)
                    events_->ClearFreeForComment(ply);
                noted = true;
            } else if (gain > 100 && passed->IsLegal(t) &&
                       Position::StaticExchange(*passed, t.from, t.to) >= 0 && played.to != t.to &&
                       !cancelled_) {
                SetSearchLevel(1, true, 3);
                const std::vector<EvaluatedVariation> shallow = SearchAtLevel(*passed, nullptr);
                const EvaluatedVariation& first = VariationVectorAt(shallow, 0);
                const EvaluatedVariation& second = VariationVectorAt(shallow, 1);
                // The threat must not be obvious: a one-ply search must find a move, and neither
                // its first nor its second line may begin with the threat.
                const bool unique =
                    !first.moves.empty() && !(first.moves.front() == t) &&
                    (shallow.size() < 2 || second.moves.empty() || !(second.moves.front() == t));
                // As the gain is the threat's score minus the best one, q is the shallow score
                // minus the threat's score. With 90, 40 and 300 it is -250, far enough from 0 to
                // pass.
                const int q =
                    ScoreFor(first.score, black) - ScoreFor(bestEvaluation_, black) - gain;
                if (unique && std::abs(q) > 200 &&
                    SignificantlyDifferent(bestEvaluation_, threat.score, 50)) {
                    if (pendingText_ && !(pendingMove_ == t))
                        FlushPendingText();
                    CommentThreat(MoverSide(black), t, gain, bestEvaluation_, text);
                    if (events_)
                        events_->ClearFreeForComment(ply);
                    noted = true;
                }
            }
        }
    }
    if (!noted)
        FlushPendingText();
}

bool GameAnnotator::RegisterThreat(int ply, const ChessPosition& from,
                                   const EvaluatedVariation& threat, int gain) {
    // Counted before the checks, so refused threats use up a number as well. The same number ties
    // the supporters below to their threat.
    ++threatCounter_;
    if (!events_ || threat.moves.empty() || !from.IsLegal(threat.moves.front()))
        return false;
    Move threatened = threat.moves.front();
    // The move must be completed first, since the side is read from its piece.
    ChessPosition::CompleteMove(from, threatened);
    const int side = Piece::ColourOf(threatened.piece);
    const bool mate = IsMate(threat.score);
    if (!events_->AddThreat(ply, side, threatened, gain, threatCounter_, mate))
        return false;
    threatSquares_.CollectSupporters(from, threatened);
    PieceSquareList supporters;
    for (int i = 0; i < threatSquares_.GetCount(); ++i)
        supporters.Add(threatSquares_.At(i).value, threatSquares_.At(i).square.value);
    events_->AddThreatSupporters(ply, side, threatened.to, supporters, threatCounter_);
    return true;
}

void GameAnnotator::CommentThreat(int side, const Move& threat, int gain, const EvalScore& best,
                                  const SString& moveText) {
    phrases_.ClearText();
    const int c = best.ToScoreForSide(side == 1);
    // A side that stands worse than -50 has only threats above 300 mentioned. At -80 a gain of 250
    // leaves the text empty.
    if (c < -50) {
        if (gain > 300)
            phrases_.Say(219, side, moveText);
    } else {
        phrases_.Say(gain <= 400 ? 217 : 218, side, moveText);
    }
    // The arrow accompanies a text; when AddText reports 0, none is drawn.
    if (AddText(phrases_.GetText(), 0, true) == 0 || !settings_.Graphical)
        return;
    MoveNode* node = NodeAt(0);
    MoveAnnoBlock* block = node ? node->GetAnnotations() : nullptr;
    if (!block)
        return;
    // Starts from the arrows already in the block, so those drawn earlier are kept.
    ArrowList arrows(block->GetArrows());
    arrows.Add(BoardArrow{3, threat.from, threat.to});
    block->SetArrows(arrows.GetText());
}

// Explains the move at the cursor, in the game or in an inserted line. Only a move the finder can
// explain is rated, gets the finder's lines as variations on the reply and, in a training run,
// becomes a question.
bool GameAnnotator::FindCombination() {
    const ChessPosition* chess = cursor_.position->AsChessPosition();
    const int ply = cursor_.GetPly();
    if (!chess || ply >= cursor_.GetLineLength() || cancelled_)
        return false;
    const MoveNode& played = cursor_.GetMove(ply);
    CombinationResult result;
    if (!combinations_->Explain(*chess, CompactMove(played), result))
        return false;
    const RuleVerdict verdict = RateCombination(result, chess->IsInCheck(), IsCapture(played));
    SetMoveSymbolText(verdict.symbol, 0);
    if (settings_.Verbose)
        AddText(verdict.text, 0, true);
    StoreCombinationLines(result);
    if (settings_.Training)
        MinTextView::InsertMoveInputItem(cursor_, CompactMove(played), 0, kTrainingPoints,
                                         kTrainingAnswerPoints);
    return true;
}

// Weighs the combination's gain and sacrifice against the mover's evaluation g and material
// balance h. A gain of 80 or less leaves the verdict empty.
RuleVerdict GameAnnotator::RateCombination(const CombinationResult& result, bool inCheck,
                                           bool capture) {
    RuleVerdict verdict;
    const bool black = Mover();
    const int mover = MoverSide(black);
    const int g = ScoreFor(bestEvaluation_, black);
    const int h = MaterialBalance(black);
    const int sacrifice = result.sacrifice;
    phrases_.ClearText();
    if (result.gain > 200 && sacrifice > 300 && g > 250 && h <= 110) {
        verdict.symbol = "!!";
        phrases_.Say(g > 400 ? 166 : (capture ? 168 : 167), -1);
    } else if (result.gain > 80) {
        // Fails for a lead above 200 that does not exceed the sacrifice: 250 with a sacrifice of
        // 300 goes to the branches below, while 250 with a sacrifice of 100 stays here.
        if (h > sacrifice || h <= 200) {
            if (g > 80) {
                verdict.symbol = "!";
                if (g > 150)
                    phrases_.Say(inCheck && !capture ? 190 : 191, -1);
                else
                    phrases_.Say(LossAgainstLastEvaluation(g) > 50 ? 197 : 196, mover);
            } else if ((g < -149 || g > -1) && sacrifice > 400) {
                // Reached with g at 80 or less: a sacrifice of 450 gets "!?" at 40 or at -200, but
                // nothing at -100.
                verdict.symbol = "!?";
            }
        } else if (g >= 60) {
            phrases_.Say(195, mover);
            verdict.symbol = "!";
        } else {
            phrases_.Say(194, mover);
        }
    }
    verdict.text = phrases_.GetText();
    return verdict;
}

// Goes back to the nearest earlier ply that has a value and no skipped state; 0 when there is
// none.
int GameAnnotator::LossAgainstLastEvaluation(int score) {
    const bool whiteToMove = !Mover();
    for (int ply = cursor_.GetPly() - 1; ply >= 0; --ply) {
        if (IsSkippedState(ply))
            continue;
        const EvalScore& entry = evaluations_.GetEntry(ply);
        if (IsSet(entry))
            return score - entry.ToScoreForSide(whiteToMove);
    }
    return 0;
}

int GameAnnotator::MaterialBalance(bool black) const {
    // Indexed by piece kind in tenths of the score unit, hence the factor 10 at the end. A lead of
    // one 11 gives 110, the highest balance that still allows "!!" in RateCombination.
    static constexpr int kValues[7] = {0, 90, 80, 31, 34, 44, 11};
    int white = 0;
    int blackSum = 0;
    const Board& board = cursor_.position->GetBoard();
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        if (code == Piece::kNone)
            continue;
        const int value = kValues[Piece::KindOf(code) % 7];
        (Piece::ColourOf(code) ? blackSum : white) += value;
    }
    return black ? (blackSum - white) * 10 : (white - blackSum) * 10;
}

// Adds the finder's lines as alternatives to the reply in the game. Nothing is added when there is
// no reply or when the reply played is the single entry.
void GameAnnotator::StoreCombinationLines(const CombinationResult& result) {
    const int ply = cursor_.GetPly();
    if (ply + 1 >= cursor_.GetLineLength() || result.entries.empty())
        return;
    MoveNode& reply = cursor_.GetMove(ply + 1);
    if (result.FindEntry(CompactMove(reply)) >= 0 && result.entries.size() < 2)
        return;
    std::vector<EvaluatedVariation> lines;
    result.BuildLines(lines);
    // The reply's earlier variations are discarded, so the finder's lines replace them.
    reply.FreeVariations();
    cursor_.Forward();
    for (const EvaluatedVariation& line : lines) {
        // The first move opens a variation and the rest extend it. A line whose first move is
        // refused opens none, so it skips LeaveVariation as well.
        if (line.moves.empty() || !cursor_.position->IsLegal(line.moves.front()) ||
            cursor_.AddMove(line.moves.front(), kModeNewVariation) != 0)
            continue;
        // A refused move ends the line early; the moves added before it stay.
        for (std::size_t i = 1; i < line.moves.size(); ++i)
            if (!cursor_.position->IsLegal(line.moves[i]) ||
                cursor_.AddMove(line.moves[i], GameCursor::kModeOverwrite) != 0)
                break;
        // Returns to the reply's ply, so that the next line starts from the same position.
        cursor_.LeaveVariation();
    }
    cursor_.Back(false);
}
