#pragma once
// MoveCommentator: the short comment the move tutor writes behind each candidate move. This
// form judges a candidate by how much it loses against the best one: its evaluation and, for
// a weaker move, the assessment symbol of the loss ("?!" from a third of a pawn, "?" from one
// pawn, "??" from three); the best move is marked "!". It marks the candidate's expected reply
// as an arrow, and after a noted threat the threat's first move too.
#include "app/core/data/boardmarks.h"
#include "app/tactics/evaluatedvariation.h"
#include "framework/base/sstring.h"

class GameCursor;
namespace ChessEngine64 {
class OpeningsBook;
}

// A candidate's marks on the board: its squares and arrows.
using BoardMarking = BoardMarks;

class MoveCommentator {
public:
    // The losses (hundredths of a pawn) from which a candidate gets "?!", "?" and "??".
    static constexpr int kDubiousLoss = 30;
    static constexpr int kMistakeLoss = 100;
    static constexpr int kBlunderLoss = 300;
    // Mark colours: the expected reply, the threat.
    static constexpr std::uint8_t kReplyColour = 2;
    static constexpr std::uint8_t kThreatColour = 3;

    // A commentator of the cursor's game (not owned).
    explicit MoveCommentator(GameCursor& cursor);

    // The book the comments may consult (not owned; null for none).
    void SetBook(ChessEngine64::OpeningsBook* newBook) { book = newBook; }
    ChessEngine64::OpeningsBook* GetBook() const { return book; }
    // The line the opponent threatens; its first move joins every candidate's marks.
    void SetThreatLine(const EvaluatedVariation& line);
    void ClearThreat() { threatNoted = false; }
    bool IsThreatNoted() const { return threatNoted; }

    // The comment of the candidate (scores as the engine gives them, for White; blackToMove
    // turns them to the mover's view); its marks go into marking (cleared first).
    SString CommentCandidate(const EvaluatedVariation& candidate, const EvalScore& best,
                             BoardMarking& marking, bool isBest, bool blackToMove) const;

private:
    GameCursor& cursor;
    ChessEngine64::OpeningsBook* book = nullptr;
    EvaluatedVariation threat;
    bool threatNoted = false;
};
