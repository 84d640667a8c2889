#include "app/analysis/mintextview.h"

#include "app/chess/gamecursor.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/trainingitem.h"

#include <memory>

bool MinTextView::InsertMoveInputItem(const CompactMove& answer, int offset, std::int16_t points,
                                      std::int16_t answerPoints) {
    const int ply = cursor_.GetPly() + offset;
    if (ply < 0 || ply >= cursor_.GetLineLength())
        return false;
    MoveAnnoBlock* block = cursor_.GetMove(ply).GetAnnotations();
    if (block == nullptr || block->HasTraining())
        return false;
    auto item = std::make_unique<MoveInputItem>();
    item->AddAnswer(answer);
    item->SetAnswerPoints(0, answerPoints);
    item->maxPoints = points;
    block->SetTraining(std::make_unique<TrainingItemHolder>(std::move(item)));
    return true;
}
