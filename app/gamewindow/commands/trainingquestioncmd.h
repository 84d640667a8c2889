#pragma once
// InsertTrainingQuestionCmd (Insert > Training Question...): makes the move that follows the
// game window's position a training question: the user words the question, the move played
// there is its answer, worth kAnswerPoints. Replayed with training on, the game stops before
// that move and asks for it.
#include "app/gamewindow/commands/gamecommand.h"

class GameCursor;
class SString;

namespace GameDocument {

class InsertTrainingQuestionCmd : public GameCommandWithFlags<0x40> {
public:
    static constexpr std::uint32_t kCommand = 40590;
    static constexpr std::int16_t kAnswerPoints = 5;
    // The question's text when the user gives none.
    static constexpr const char* kDefaultQuestion = "Which move would you play here?";

    InsertTrainingQuestionCmd()
        : GameCommandWithFlags("InsertTrainingQuestion", kCommand, 3747, 3748, 0, true) {}
    // A move follows the position, and it has no question yet.
    bool IsEnabled() const override;
    // Asks for the question's text; on OK the move becomes the question.
    bool Execute() override;

    // Puts the question with the text on the move that follows the cursor's position, answered
    // by that move; false (nothing changed) at the end of the line or on a move that has a
    // question already.
    static bool InsertQuestion(GameCursor& cursor, const SString& question);
};

} // namespace GameDocument
