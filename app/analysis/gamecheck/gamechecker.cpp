/*
 * Scores the moves of a game by comparing engine evaluations before and after each one, and
 * separately tests a game for illegal moves. Run looks for neglected first moves in CheckStart,
 * then CheckLine steps back from the end of a line, recursing into variations and passing moves
 * that are not mistakes to JudgeGoodMove. The evaluation before a move is carried over as the
 * evaluation after the move one ply earlier. foundGoodMove links these methods: it holds the
 * outcome of the last judged move, so the order of visits affects the verdicts. Marks, comments
 * and counters go to the cursor's game and the caller's score, not to gameCopy.
 */
#include "app/analysis/gamecheck/gamechecker.h"

#include "app/analysis/gamecheck/gamecheckengine.h"
#include "app/chess/gamebody.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/lineselector.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using ChessEngine64::EvaluatedVariationVector;
using ChessEngine64::LineSelector;

// The start position is searched 1.6 times, a second look 1.4 times the base time.
constexpr double kStartTimeFactor = 1.6;
constexpr double kSecondLookFactor = 1.4;
// Margins of the line selector, in centipawns.
constexpr int kStartMargin = 20;
// A played move listed this close to the best line is no mistake, however large the computed drop.
constexpr int kMistakeMargin = 85;
// Moves that miss this margin but are not mistakes get no comment at all.
constexpr int kFoundMargin = 30;
constexpr int kOnlyMoveMargin = 60;
constexpr int kTacticMargin = 70;
constexpr int kLoneTacticMargin = 50;
// Applied only after kOnlyMoveMargin has found more than one candidate, to see whether the best
// line still stands apart.
constexpr int kLoneBestMargin = 25;
// Compared with ExchangeGain, not with line scores; the gain must exceed it, so exactly 80 does
// not count.
constexpr int kWinningExchange = 80;

// Converts seconds to the unit Analyse expects, cutting off any fraction: 5 seconds with factor
// 1.6 give 800.
int Hundredths(int seconds, double factor = 1.0) {
    return static_cast<int>(seconds * 100 * factor);
}

int ValueOf(const EvaluatedVariation& line) {
    return line.score.ToScore();
}

// Compares only the two squares, so promotions to different pieces count as the same move.
bool StartsWith(const EvaluatedVariation& line, const MoveNode& move) {
    return !line.moves.empty() && line.moves.front().from == move.from &&
           line.moves.front().to == move.to;
}

// Symbol 0 removes annotation kind 3 instead of setting anything. That case occurs for real
// mistakes too, as MistakeSymbol returns 0 for a drop of 120 from a best value of 200.
void SetMoveSymbol(MoveNode& move, int symbol) {
    if (MoveAnnoBlock* block = move.GetAnnotations()) {
        if (symbol == 0)
            block->RemoveKinds(1 << 3);
        else
            block->SetSymbols(symbol);
    }
}

// The text of a move from the cursor's position.
std::string MoveText(GameCursor& cursor, const Move& move) {
    // WriteNodeText is given the position after the move, so the move is played on a clone and the
    // cursor's own position stays as it was.
    MoveNode node(move);
    Position::CompleteMove(*cursor.position, node);
    std::unique_ptr<Position> after(cursor.position->Clone());
    after->DoMove(node);
    cursor.game->body.WriteNodeText(*after, node);
    return node.text;
}

// The number of lines within the margin of the best one (a line selector's count with one
// margin for both steps).
int CountWithin(const EvaluatedVariationVector& lines, int margin) {
    return LineSelector::CountCandidates(lines, margin, margin);
}

} // namespace

GameChecker::GameChecker(GameCursor* cursor, const Link& promotionRequest)
    : promotionRequest(promotionRequest) {
    if (cursor && cursor->game)
        gameCopy = std::make_unique<RZGame>(*cursor->game);
}

GameChecker::~GameChecker() = default;

std::array<std::uint8_t, 64> GameChecker::GetBoard() const {
    std::array<std::uint8_t, 64> board{};
    if (!gameCopy)
        return board;
    // A separate cursor is run to the end of the copy's line, so the board returned is the one
    // after its last move.
    GameCursor cursor(gameCopy.get());
    cursor.GotoEnd();
    for (int square = 0; square < 64; ++square)
        board[static_cast<std::size_t>(square)] = cursor.position->GetBoard()[square];
    return board;
}

const RZGame& GameChecker::GetGame() const {
    // The static game lets the method return a reference even without a copy; a reference to the
    // copy is valid only as long as this checker.
    static const RZGame empty;
    return gameCopy ? *gameCopy : empty;
}

void GameChecker::ClearCheckAnnotations(GameCursor& cursor) {
    if (!cursor.game)
        return;
    // Uses its own cursor so that the caller's place does not move.
    GameCursor walk(cursor.game);
    walk.GotoStart();
    for (int ply = 0; ply < walk.GetLineLength(); ++ply)
        if (MoveAnnoBlock* block = walk.GetMove(ply).annotations)
            block->RemoveKinds(kCheckAnnotationMask);
}

bool GameChecker::CheckLegality(GameCursor& cursor, bool silent, GameCheckScore& score) {
    if (!gameCopy || !cursor.game)
        return false;
    ClearCheckAnnotations(cursor);
    // WalkLine may stop in the middle of a line, so the place is saved here and restored by
    // PopHistory whatever the result.
    cursor.PushHistory();
    cursor.GotoStart();
    std::unique_ptr<Position> position(cursor.position->Clone());
    const bool legal = WalkLine(*position, cursor, false, silent, score);
    cursor.PopHistory();
    return legal;
}

// Plays a line on position in step with the cursor, which must stand at the same point. An illegal
// move ends its own line at once; one inside a variation only turns the result false, and the
// surrounding line is walked on.
bool GameChecker::WalkLine(Position& position, GameCursor& cursor, bool insideVariation,
                           bool silent, GameCheckScore& score) {
    // Belongs to this call and is handed to IsListedMove for each move; both exits have to delete
    // it.
    MoveList* legalMoves = nullptr;
    bool result = true;
    bool first = true;
    while (cursor.GetPly() < cursor.GetLineLength()) {
        MoveNode& move = cursor.GetMove(cursor.GetPly());
        // The move is completed and tested on a copy, so the stored move keeps its data except for
        // a promotion piece chosen below.
        MoveNode copy;
        copy.CopyMoveData(move);
        Position::CompleteMove(position, copy);
        if (!position.IsLegal(copy) || !IsListedMove(position, copy, legalMoves)) {
            if (!silent) {
                if (MoveAnnoBlock* block = move.GetAnnotations())
                    block->SetCriticalPosition(kIllegalMark);
                move.AddComment(GetMessageText(kMsgIllegalMove), false, true, 0);
            }
            // Silent mode suppresses the mark and the comment, but the illegal move is still
            // counted.
            ++score.illegal;
            delete legalMoves;
            return false;
        }
        ++score.checked;
        // Asks for a piece only when completing the move reveals a promotion that the stored move
        // does not flag. The answer goes into both, so DoMove below plays the same piece that is
        // saved; 0 changes neither.
        if ((copy.special & MoveFlag::kPromotion) && !(move.special & MoveFlag::kPromotion))
            if (const long piece = promotionRequest.Call(nullptr))
                move.promotion = copy.promotion = static_cast<std::uint8_t>(piece);
        const int variations = move.variations ? move.variations->GetCount() : 0;
        // Variations attached to the first move of a variation are skipped here; those of its
        // later moves are walked.
        for (int i = 0; i < variations && !(first && insideVariation); ++i) {
            if (cursor.EnterVariation(i) != 0)
                continue;
            // A variation replaces the current move, so it starts from a clone taken before
            // DoMove.
            std::unique_ptr<Position> branch(position.Clone());
            if (!WalkLine(*branch, cursor, true, silent, score))
                result = false;
            cursor.LeaveVariation();
        }
        position.DoMove(copy);
        cursor.Forward();
        first = false;
    }
    delete legalMoves;
    return result;
}

bool GameChecker::AskOptions(GameCheckOptions& options) {
    // Works on a local value so that cancelling the question leaves the options untouched.
    int seconds = options.timePerMove;
    if (!AskNumber(GetMessageText(kMsgTimePerMove), seconds, GameCheckOptions::kMinTime,
                   GameCheckOptions::kMaxTime))
        return false;
    if (options.offerComments)
        options.withComments = AskYesNo(GetMessageText(kMsgWithComments), 1);
    options.SetEnteredTime(seconds);
    return true;
}

bool GameChecker::IsSignificantDrop(int d, int best) {
    // The second condition scales with the evaluation: at a best value of 600 a drop of 150 does
    // not count, since 180 is not below it, while a drop of 200 does.
    return std::abs(d) > 90 && std::abs(0.3 * best) < std::abs(d);
}

int GameChecker::MistakeSymbol(int d, int best) {
    const int drop = std::abs(d);
    if (drop <= 80)
        return 0;
    if (drop <= 150)
        return std::abs(best) > 149 ? 0 : kSymbolDubious;
    // With a best value of 40 a drop of 320 is a blunder; with 350 it is only a mistake.
    return d >= 301 && std::abs(best) <= 299 ? kSymbolBlunder : kSymbolMistake;
}

SString GameChecker::PointText(std::int32_t message, int points, bool withMessage) {
    std::string text;
    if (withMessage)
        text = std::string(GetMessageText(message).GetStr()) + ", ";
    text += std::to_string(points) + "P";
    return SString(text.c_str());
}

bool GameChecker::Run(GameCheckEngine& engine, GameCursor& cursor, const GameCheckOptions& options,
                      GameCheckScore& score) {
    // Clears what an earlier run left behind, as CheckLine reads the flag before it judges a first
    // move.
    foundGoodMove = false;
    cursor.GotoStart();
    ClearCheckAnnotations(cursor);
    CheckStart(engine, cursor, options, score);
    // CheckLine takes the cursor's ply as the start of its line, so it must begin at the start
    // position.
    cursor.GotoStart();
    CheckLine(engine, cursor, options, nullptr, 0, score);
    return engine.IsCancelled();
}

void GameChecker::CheckStart(GameCheckEngine& engine, GameCursor& cursor,
                             const GameCheckOptions& options, GameCheckScore& score) {
    if (cursor.GetLineLength() == 0)
        return;
    MoveNode& first = cursor.GetMove(0);
    // Collects the played first move and the first moves of its variations, so that none of them
    // is reported as missed. The key from * 64 + to is distinct for each pair of squares: 12 to 28
    // gives 796.
    std::set<int> tried{first.from * 64 + first.to};
    if (first.variations)
        for (int i = 0; i < first.variations->GetCount(); ++i)
            if (first.variations->At(i).GetCount() > 0) {
                const MoveNode& start = first.variations->At(i).At(0);
                tried.insert(start.from * 64 + start.to);
            }
    EvaluatedVariationVector lines;
    engine.Analyse(cursor, 4, Hundredths(options.timePerMove, kStartTimeFactor), lines);
    if (lines.GetCount() == 0)
        return;
    const int good = CountWithin(lines, kStartMargin);
    // At least three good candidates are required, which also makes the access to the second line
    // valid. Nothing is reported when the game began with either of the top two.
    if (good < 3 || StartsWith(lines.At(0), first) || StartsWith(lines.At(1), first))
        return;
    std::string missed;
    int count = 0;
    for (int i = 0; i < good; ++i) {
        const EvaluatedVariation& line = lines.At(i);
        if (line.moves.empty() || tried.count(line.moves.front().from * 64 + line.moves.front().to))
            continue;
        missed += (count++ ? "," : "") + MoveText(cursor, line.moves.front());
    }
    // A single untried candidate is not worth a comment; two or more are listed together and each
    // is counted in startMissed.
    if (count < 2)
        return;
    score.startMissed += count;
    const std::string text =
        std::string(GetMessageText(kMsgStartList).GetStr()) + ": " + missed + ", -2P";
    first.AddComment(SString(text.c_str()), false, true, 0);
}

void GameChecker::CheckLine(GameCheckEngine& engine, GameCursor& cursor,
                            const GameCheckOptions& options, const EvaluatedVariation* parent,
                            int depth, GameCheckScore& score) {
    const int firstPly = cursor.GetPly();
    while (cursor.GetPly() < cursor.GetLineLength())
        cursor.Forward();
    EvaluatedVariationVector lines;
    engine.Analyse(cursor, 2, Hundredths(options.timePerMove), lines);
    // With no line at the end of the game or variation, the evaluation there counts as 0.
    int after = lines.GetCount() ? ValueOf(lines.At(0)) : 0;
    for (int ply = cursor.GetPly() - 1; ply >= firstPly && !engine.IsCancelled(); --ply) {
        cursor.Back(false);
        MoveNode& move = cursor.GetMove(ply);
        // Each variation's first move is measured against the best line after the game's move.
        const int variations = move.variations ? move.variations->GetCount() : 0;
        const EvaluatedVariation afterMove = lines.At(0);
        // Variations are checked before lines is filled again, while it still describes the
        // position after the move. Their verdicts overwrite foundGoodMove, which the mistake
        // branch below reads.
        for (int i = 0; i < variations; ++i) {
            if (cursor.EnterVariation(i) != 0)
                continue;
            CheckLine(engine, cursor, options, lines.GetCount() ? &afterMove : nullptr, depth + 1,
                      score);
            cursor.LeaveVariation();
        }
        lines.Tidy();
        engine.Analyse(cursor, 2, Hundredths(options.timePerMove), lines);
        // The parent's line takes the first slot here, in place of the fresh search's best.
        // Without a parent or without any line the move gets no verdict.
        if (depth >= 1 && ply == firstPly) {
            if (!parent)
                continue;
            if (lines.GetCount())
                lines.lines[0] = *parent;
            else
                continue;
        }
        if (lines.GetCount() == 0 || lines.At(0).moves.empty()) {
            foundGoodMove = false;
            continue;
        }
        const EvaluatedVariation best = lines.At(0);
        // after is scored for the opponent, who is to move then, so adding it subtracts the
        // mover's own result: b = 50 and after = 70 mean the mover fell from 50 to -70, and d is
        // 120.
        const int b = ValueOf(best);
        // The loss of the played move for its side: the best evaluation before it less the
        // evaluation after it, both from the mover's view.
        const int d = b + after;
        const bool mistake = IsSignificantDrop(d, b) &&
                             !LineSelector::ContainsMove(lines, ::Move(move), kMistakeMargin);
        SString text;
        if (mistake) {
            // foundGoodMove still describes the move judged just before, either a variation to
            // this move or the move that follows it. If that was good and this is the first move
            // of the line, one point is noted as missed instead of a loss.
            if (!foundGoodMove || ply != firstPly) {
                SetMoveSymbol(move, MistakeSymbol(d, b));
                // score.lost counts units of two points: a drop of 120 adds 1 and writes "-2P", a
                // drop of 200 adds 2 and writes "-4P". The better move follows in brackets.
                const int lost = std::abs(d) < 151 ? 1 : 2;
                score.lost += lost;
                text = SString(
                    (std::to_string(-2 * lost) + "P (" + MoveText(cursor, best.moves.front()) + ")")
                        .c_str());
            } else {
                ++score.missed1;
                text = PointText(kMsgMissedOne, 1, options.withComments);
            }
            foundGoodMove = false;
        } else {
            text = JudgeGoodMove(engine, cursor, options, best, ply, score);
        }
        if (text.Len() > 0)
            move.AddComment(text, false, true, 0);
        // The loop moves one ply back next, where b is the evaluation after the move. It is taken
        // over only if the latest search, possibly one made in JudgeGoodMove, went deeper than 1.
        if (engine.GetSearchDepth() > 1)
            after = b;
    }
}

SString GameChecker::JudgeGoodMove(GameCheckEngine& engine, GameCursor& cursor,
                                   const GameCheckOptions& options, const EvaluatedVariation& best,
                                   int ply, GameCheckScore& score) {
    MoveNode& move = cursor.GetMove(ply);
    // Decides only whether the message accompanies the points: with a best value of -100 the
    // comment is just "3P". The verdicts for an only move or a tactic ignore it.
    const bool worthy = !(ValueOf(best) < -99 || ((best.score.kind & 3) == 1 && ValueOf(best) < 3));
    const bool texts = options.withComments;
    EvaluatedVariationVector lines;
    engine.Analyse(cursor, 3, Hundredths(options.timePerMove, kSecondLookFactor), lines);
    // Sets the flag for the next move CheckLine judges, and ensures that lines has a first entry
    // for the code below.
    foundGoodMove =
        lines.GetCount() > 0 && LineSelector::ContainsMove(lines, ::Move(move), kFoundMargin);
    if (!foundGoodMove)
        return SString();
    if (!StartsWith(lines.At(0), move)) {
        ++score.good2a;
        return PointText(kMsgGoodTwo, 2, texts && worthy);
    }
    const int within60 = CountWithin(lines, kOnlyMoveMargin);
    // One candidate within the margin means the played move has no close rival. It earns four
    // points if the tactics search finds lines but not this move, one if it is the lone tactic,
    // otherwise two.
    if (within60 == 1) {
        EvaluatedVariationVector tactics;
        engine.SearchTactics(cursor, tactics);
        if (tactics.GetCount() == 0) {
            ++score.good2b;
            return PointText(kMsgOnlyMove, 2, texts);
        }
        if (!LineSelector::ContainsMove(tactics, ::Move(move), kTacticMargin)) {
            ++score.good4;
            SetMoveSymbol(move, kSymbolGood);
            return PointText(kMsgGoodFour, 4, texts && worthy);
        }
        if (CountWithin(tactics, kLoneTacticMargin) == 1) {
            ++score.tactic1;
            return PointText(kMsgTactic, 1, texts);
        }
        ++score.good2b;
        return PointText(kMsgOnlyMove, 2, texts);
    }
    if (CountWithin(lines, kLoneBestMargin) == 1) {
        // A capture on the square the previous move went to is a recapture; the test of ply keeps
        // the look back inside the line.
        const bool recapture = ply > 0 && move.captured && cursor.GetMove(ply - 1).to == move.to;
        if (engine.ExchangeGain(cursor, ply) > kWinningExchange || recapture) {
            ++score.tactic1;
            return PointText(kMsgTactic, 1, texts);
        }
    }
    // Reached when the best move has rivals within 25, or stands alone there without being a
    // recapture or winning more than 80 by exchanges.
    ++score.good3;
    return PointText(kMsgGoodThree, 3, texts && worthy);
}
