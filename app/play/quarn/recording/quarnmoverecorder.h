#pragma once
// QuarnMoveRecorder: what the product kernel writes into the game about its moves. It counts the
// moves of the user and of the engine, writes the engine's evaluation of each move into the
// move's annotations and remembers the last one of the main line (for an adjudication), and
// writes the move the engine expected beside a user's move that differs from it. The product
// kernel owns it, tells it which of these the settings ask for and when a record may be made.
#include "app/chess/evalscore.h"
#include "app/chess/move.h"

#include <memory>

class ChessPosition;
class GameCursor;
class Position;

class QuarnMoveRecorder {
public:
    // Longest text of an expected move.
    static constexpr int kExpectedMoveChars = 16;

    QuarnMoveRecorder();
    ~QuarnMoveRecorder();
    QuarnMoveRecorder(const QuarnMoveRecorder&) = delete;
    QuarnMoveRecorder& operator=(const QuarnMoveRecorder&) = delete;

    // Which records the settings ask for: the evaluations, the expected moves.
    void SetRecording(bool evaluations, bool expectedMoves);
    // A new game: the move expected is forgotten; StartOver then forgets the counts and the
    // last evaluation.
    void ForgetExpectedMove() { expectedMove = Move(); }
    void StartOver();

    void CountUserMove() { ++userMoves; }
    void CountEngineMove() { ++engineMoves; }
    int GetUserMoves() const { return userMoves; }
    int GetEngineMoves() const { return engineMoves; }

    // The engine expects the user's move in the position (copied).
    void ExpectMove(const Move& move, const Position& position);
    const Move& GetExpectedMove() const { return expectedMove; }

    // Writes the score into the annotations of the move before the cursor's ply, with the
    // setting on, after the first move and for a score of a known kind; an evaluation on the
    // main line is remembered. True when it was written.
    bool WriteEvaluation(GameCursor& cursor, const EvalScore& score);
    // The result the last remembered evaluation gives (White's view): a side beyond the margin
    // wins, else a draw; -1 without one.
    int EvaluationVerdict(int margin) const;
    // After the user's move: the expected move, when the setting is on and it differs from the
    // move played in the position it was expected in, goes in brackets into the played move's
    // text. True when it was written.
    bool WriteExpectedMove(GameCursor& cursor, const Move& played);

private:
    bool recordEvaluations = true;
    bool recordExpected = true;
    std::unique_ptr<ChessPosition> expectedIn;
    Move expectedMove;
    int userMoves = 0;
    int engineMoves = 0;
    int lastEvaluationPly = -1;
    EvalScore lastEvaluation;
};
