#pragma once
// MoveEntryModes: how the next move entered into a game kernel's line goes in. A step back to
// start a line makes the next move a new variation, a take-back makes it replace the old
// continuation, both without asking; otherwise the cursor asks the user through the move-entry
// questions where a move goes inside the line, and the answer is kept as the entry flags of
// the move being executed. The questions of the line to follow and of a typed promotion are
// asked here too; without questions a move inside the line starts a new variation, the main
// line is followed and a promotion is cancelled.
#include "app/chess/movemodelistener.h"
#include "app/game/kernel/moveentryquestions.h"

#include <memory>

class GameCursor;

namespace GameDocument {

class MoveEntryModes : private MoveModeListener {
public:
    // The new-move answer that makes the new variation the main line.
    static constexpr int kModeNewMainLine = 0x800;

    MoveEntryModes() = default;
    MoveEntryModes(const MoveEntryModes&) = delete;
    MoveEntryModes& operator=(const MoveEntryModes&) = delete;

    // The cursor asks this part how to add a move inside its line.
    void Bind(GameCursor& cursor);

    // The questions (the window gives the entry dialogs); null: none.
    void SetQuestions(std::unique_ptr<MoveEntryQuestions> questions) {
        entryQuestions = std::move(questions);
    }
    MoveEntryQuestions* GetQuestions() const { return entryQuestions.get(); }
    // Which line to follow where the cursor's next move has variations: the variation index,
    // the count for the main line, or a negative value to stay.
    int AskLine(GameCursor& cursor);
    // The piece a typed promotion becomes; 0 cancels.
    int AskPromotion();

    // The next move starts a new variation, or replaces the continuation, without a question.
    void StartNewLine() { newLineMode = true; }
    void StartOverwrite() { overwriteMode = true; }
    bool IsNewLine() const { return newLineMode; }
    bool IsOverwrite() const { return overwriteMode; }
    // A move went in (or the view was refreshed): the next move is asked about again.
    void EndOverwrite() { overwriteMode = false; }
    void Clear() { newLineMode = overwriteMode = false; }

    // The mode of the move being executed: the mode its caller gave, or the new-move answer.
    void SetMoveEntryFlags(int flags) { moveEntryFlags = flags; }
    int GetMoveEntryFlags() const { return moveEntryFlags; }
    // Whether the new-move answer asked for the new variation as the main line.
    bool AsksNewMainLine() const { return (moveEntryFlags & kModeNewMainLine) != 0; }

private:
    // The cursor asks how to add a move inside its line: the new-move question's answer, kept
    // as the entry flags (0 when cancelled).
    int OnNewMoveQuestion(GameCursor& asking) override;

    std::unique_ptr<MoveEntryQuestions> entryQuestions;
    bool newLineMode = false;
    bool overwriteMode = false;
    int moveEntryFlags = 0;
};

} // namespace GameDocument
