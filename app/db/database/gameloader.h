#pragma once
// GameLoader: loads the games of a database on a thread of its own, beside other loaders of the
// same database. It keeps its own read state and leaves the database's alone, so that several
// load at once: a copy's read-ahead parses a text file's games on several threads. Neither the
// database nor its file may change while a loader of it loads. What its loads found for the
// database's notes (GetReadNote, GetOldCodePageValues) goes back to the database when the
// loader ends, on the thread that made it.
class RZGame;

class GameLoader {
public:
    virtual ~GameLoader() = default;
    // Loads game n into the game as the database's LoadGame does, with the same answers.
    virtual int LoadGame(int n, RZGame& game) = 0;
};
