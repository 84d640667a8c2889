/*
 * Writes the engine's view of a game into its move annotations: the evaluation of the last move,
 * and the move the engine expected when the user played another. ExpectMove keeps the move with
 * its position, and WriteExpectedMove uses it only if the game went on from that same position.
 * WriteEvaluation also keeps the latest score at depth 0, which EvaluationVerdict turns into a
 * result until StartOver clears it.
 */
#include "app/play/quarn/recording/quarnmoverecorder.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/play/playgamekernel.h"

QuarnMoveRecorder::QuarnMoveRecorder()
    : expectedIn(static_cast<ChessPosition*>(CreatePosition(Variant::kClassical))) {}

QuarnMoveRecorder::~QuarnMoveRecorder() = default;

void QuarnMoveRecorder::SetRecording(bool evaluations, bool expectedMoves) {
    recordEvaluations = evaluations;
    recordExpected = expectedMoves;
}

void QuarnMoveRecorder::StartOver() {
    userMoves = engineMoves = 0;
    lastEvaluationPly = -1;
    lastEvaluation = EvalScore();
}

void QuarnMoveRecorder::ExpectMove(const Move& move, const Position& position) {
    expectedMove = move;
    expectedIn->Assign(position);
}

bool QuarnMoveRecorder::WriteEvaluation(GameCursor& cursor, const EvalScore& score) {
    const int ply = cursor.GetPly();
    if (!recordEvaluations || ply < 1 || score.kind == -1)
        return false;
    // The score is kept before the annotations are looked up, so the verdict has it even when it
    // cannot be written to the move.
    if (cursor.GetDepth() == 0) {
        lastEvaluationPly = ply;
        lastEvaluation = score;
    }
    MoveAnnoBlock* block = cursor.GetMove(ply - 1).GetAnnotations();
    if (block == nullptr)
        return false;
    block->SetEngineEval(score);
    return true;
}

int QuarnMoveRecorder::EvaluationVerdict(int margin) const {
    if (lastEvaluationPly < 0 || lastEvaluation.kind == -1)
        return -1;
    // Both limits are exclusive: with a margin of 150, a score of 151 is a White win, 150 and -150
    // are draws, and -151 is a Black win.
    const std::int32_t score = lastEvaluation.ToScore();
    if (score > margin)
        return GameDocument::PlayGameKernel::kWhiteWon;
    if (score < -margin)
        return GameDocument::PlayGameKernel::kBlackWon;
    return GameDocument::PlayGameKernel::kDraw;
}

bool QuarnMoveRecorder::WriteExpectedMove(GameCursor& cursor, const Move& played) {
    // The user's move is on the board already: the current ply follows the expected move's.
    const int ply = cursor.GetPly();
    if (!recordExpected || (expectedMove.from == 0 && expectedMove.to == 0) || ply < 1 ||
        ply != expectedIn->plyCount + 1)
        return false;
    // Promotion pieces are compared only when both moves name one.
    const bool differs = expectedMove.from != played.from || expectedMove.to != played.to ||
                         (expectedMove.promotion != 0 && played.promotion != 0 &&
                          expectedMove.promotion != played.promotion);
    if (!differs || played.special == MoveFlag::kNullMove)
        return false;
    // An equal ply does not prove the same line of play, so the position before the user's move is
    // rebuilt and compared. Undoing on a clone leaves the cursor's own position unchanged.
    const std::unique_ptr<Position> before(cursor.position->Clone());
    before->UndoMove(cursor.GetLastMove());
    if (!before->IsEqual(*expectedIn))
        return false;
    MoveNode node(expectedMove);
    Position::CompleteMove(*expectedIn, node);
    NotationSymbols notation;
    char text[kExpectedMoveChars + 1] = {};
    notation.FormatMove(*expectedIn, node, text, sizeof text);
    MoveAnnoBlock* block = cursor.GetMove(ply - 1).GetAnnotations();
    if (block == nullptr)
        return false;
    const SString letters = NotationSymbols::ReplacePieceFigurines(SString(text));
    block->AppendText(SString("(") + letters + ")", 0,
                      GameDocument::PlayGameKernel::kGameTextLanguage);
    return true;
}
