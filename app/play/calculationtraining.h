#pragma once
// CalculationTraining: the user enters a line of moves while the board keeps showing the
// position the training started from. The training keeps a copy of the game and of that start
// position; it checks the entered line move by move from the start position, compares the
// legal part with an engine's choices and scores the line.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Board;
class Move;
class Position;
namespace ChessEngine64 {
class EngineWrapper;
}

class CalculationTraining {
public:
    // How far the entered line holds and how well it was scored.
    struct ScoreRecord {
        int plies = 0;         // plies of the entered line
        int legalPlies = 0;    // plies legal from the start position, in order
        int comparedPlies = 0; // legal plies an engine was asked about
        int engineMatches = 0; // of them, the plies that are the engine's choice
        int score = 0;         // percent: the legal share, and with an engine the matched share
        // The whole line is legal (an empty line is not).
        bool IsLegal() const { return plies > 0 && legalPlies == plies; }
    };
    // CheckLine modes: the legality alone, or the legality with the score.
    static constexpr int kModeLegality = 0;
    static constexpr int kModeScore = 1;
    // The depth of the engine's search in each position of the line.
    static constexpr int kEngineDepth = 8;
    // The longest wait for one of the engine's answers, in milliseconds.
    static constexpr int kEngineWaitMs = 20000;

    // A training from the cursor's current position; changed is called whenever the training
    // changed what the views show.
    CalculationTraining(const GameCursor& cursor, std::function<void()> changed);
    CalculationTraining(const CalculationTraining&) = delete;
    CalculationTraining& operator=(const CalculationTraining&) = delete;

    // Plays the main line of the entered game from the start position while its moves are
    // legal; fills the record (with the score in kModeScore). True when the whole line is legal.
    bool CheckLine(GameCursor& entered, int mode, ScoreRecord& record);
    // Asks the engine for its move in each position of the line's legal part and counts the
    // plies that agree; the score becomes the mean of the legal and the matched share. wait
    // keeps messages flowing until its predicate holds (false after its time-out). True when
    // the engine answered every position.
    bool CheckWithEngine(ChessEngine64::EngineWrapper& engine,
                         const std::function<bool(const std::function<bool()>&)>& wait,
                         ScoreRecord& record);

    // The start position and its board.
    const Position& GetStartPosition() const { return *start; }
    const Board& GetBoard() const;
    // The copy of the game from before the training, with its cursor where the training began.
    GameCursor& GetGame() { return *gameCursor; }
    RZGame& GetGameCopy() { return game; }
    // The plies of the line entered last checked.
    const std::vector<Move>& GetLine() const { return line; }
    // Puts the cursor of a game that now starts from the start position at the end of the
    // line's legal part.
    void AdaptCursor(GameCursor& cursor) const;
    // Tells the views that the training changed.
    void Changed() const;

private:
    RZGame game;
    std::unique_ptr<GameCursor> gameCursor;
    std::unique_ptr<Position> start;
    std::function<void()> changed;
    std::vector<Move> line;
    int legalPlies = 0;
};
