#pragma once
// The search of the tactical training for its next position: the games of the training
// database are tried in turn from the next game number on (round to game 1 after the last);
// a game from the initial position is taken when plies remain after its classified opening,
// a game set up from another position (a problem) always, from its first position on; in a
// taken game every position after the opening (or from the set-up position on) where the side
// to move is not in check is judged by the mode's detector, and the best one (its score plus a
// random 0 to 4; the earlier of equals) becomes the position, with its squares the target.
#include "app/play/tacticaltargets.h"

#include <memory>

class Database;
class GameCursor;
class Position;
class RandomGenerator;
class RZGame;

class TacticalPositionFinder {
public:
    // The position found: where it stands and what the user has to mark.
    struct Result {
        int game = 0; // number of the game in the database
        int ply = 0;
        std::unique_ptr<Position> position;
        SquareSet target;
    };

    // A finder over the database (not owned); the random part from the generator (not owned;
    // null: the program's generator, or none).
    explicit TacticalPositionFinder(Database& database, RandomGenerator* random = nullptr);

    // The next position of the mode from the game number on: true with the result, the game
    // number then naming the game after the one used. A number outside the database counts
    // as 1. False when no game of the database yields a position.
    bool FindNextPosition(int mode, int& nextGame, Result& result);

private:
    // Loads the game; true when it passes the filter, the cursor then standing at the end of
    // its classified opening (at the set-up position of a problem).
    bool LoadGame(int number, RZGame& game, std::unique_ptr<GameCursor>& cursor);
    // The best position of the game from the cursor on; false when none has a target.
    bool SearchGame(int mode, GameCursor& cursor, TargetCandidate& best);
    // Judges the cursor's position; a better one than the best becomes the best.
    void Judge(int mode, const GameCursor& cursor, TargetCandidate& best);
    int Noise();

    Database& database;
    RandomGenerator* random;
};
