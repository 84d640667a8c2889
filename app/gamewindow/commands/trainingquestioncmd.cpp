/*
 * Turns the move after the game window's cursor into a training question. Execute asks for the
 * wording and passes it to InsertQuestion, which builds an item whose answer is the move itself
 * and hangs it on the move's annotation block. IsEnabled and InsertQuestion share one test, so a
 * move that has a question is refused in both places.
 */
#include "app/gamewindow/commands/trainingquestioncmd.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/trainingitem.h"
#include "app/dialogs/askdialogs.h"
#include "app/game/kernel/minigamekernel.h"

#include <memory>

namespace GameDocument {

namespace {

// The question's table of texts.
constexpr int kQuestionTexts = 1;

// Whether the move that follows the cursor's position may take a question.
bool CanTakeQuestion(GameCursor& cursor) {
    const int ply = cursor.GetPly();
    // The ply serves as the index of the next move: in a line of 10 moves, ply 9 tests the last
    // move and ply 10 has none to test.
    if (ply >= cursor.GetLineLength())
        return false;
    const MoveAnnoBlock* block = cursor.GetMove(ply).annotations;
    return block == nullptr || !block->HasTraining();
}

} // namespace

bool InsertTrainingQuestionCmd::IsEnabled() const {
    MiniGameKernel* kernel = GetKernel();
    return GameCommand::IsEnabled() && kernel && CanTakeQuestion(kernel->GetCursor());
}

bool InsertTrainingQuestionCmd::Execute() {
    MiniGameKernel* kernel = GetKernel();
    if (!kernel)
        return false;
    SString question(kDefaultQuestion);
    // Leaving the dialog without a text still returns true: the command ran, and the game stays as
    // it was.
    if (!AskForText(SString("The question for the next move"), question))
        return true;
    if (InsertQuestion(kernel->GetCursor(),
                       question.Len() > 0 ? question : SString(kDefaultQuestion)))
        kernel->AnnotationEdited();
    return true;
}

bool InsertTrainingQuestionCmd::InsertQuestion(GameCursor& cursor, const SString& question) {
    if (!CanTakeQuestion(cursor))
        return false;
    const MoveNode& move = cursor.GetMove(cursor.GetPly());
    MoveAnnoBlock* block = cursor.GetMove(cursor.GetPly()).GetAnnotations();
    if (block == nullptr)
        return false;
    auto item = std::make_unique<MoveInputItem>();
    item->SetText(kQuestionTexts, 0, 0, question);
    item->AddAnswer(CompactMove(move.from, move.to, move.special, move.promotion));
    // Index 0 is the answer just added, so the points must come after AddAnswer.
    item->SetAnswerPoints(0, kAnswerPoints);
    block->SetTraining(std::make_unique<TrainingItemHolder>(std::move(item)));
    return true;
}

} // namespace GameDocument
