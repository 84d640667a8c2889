/*
 * Attaches a training question, answered by a move, to a move near the cursor, refusing when there
 * is no place for it.
 */
#include "app/analysis/mintextview.h"

#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/trainingitem.h"

#include <memory>

bool MinTextView::InsertMoveInputItem(GameCursor& cursor, const CompactMove& answer, int offset,
                                      std::int16_t points, std::int16_t answerPoints) {
    // A negative offset reaches back: at ply 10, -1 picks ply 9.
    const int ply = cursor.GetPly() + offset;
    if (ply < 0 || ply >= cursor.GetLineLength())
        return false;
    MoveAnnoBlock* block = cursor.GetMove(ply).GetAnnotations();
    // A move without an annotation block is refused; none is created here.
    if (block == nullptr || block->HasTraining())
        return false;
    auto item = std::make_unique<MoveInputItem>();
    item->AddAnswer(answer);
    item->SetAnswerPoints(0, answerPoints);
    item->maxPoints = points;
    block->SetTraining(std::make_unique<TrainingItemHolder>(std::move(item)));
    return true;
}
