#pragma once
// Opening classification: finds the ECO code of a game by looking its positions up in the
// classification file "Eco.rzcod" (or the older "Eco.cod", which has no side to move).
// One classifier exists for the whole program (the first one made registers itself); database
// tools may make their own for a run over many games.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

class GameCursor;
class Position;
class RZGame;

// The classifier and its table of coded positions.
class EcoClassifier {
public:
    // One classified position: its code and the 64 piece codes packed two to a byte (the lower
    // square in the high nibble), the king of the side to move as 7 or 15 in the newer file.
    struct Record {
        std::uint16_t code = 0;
        std::array<std::uint8_t, 32> key{};
    };

    // Reads its file from the program's resource folder; becomes the global classifier
    // (GetEcoClassifier) unless one exists.
    EcoClassifier();
    // Reads its file from the given folder instead (tools and tests).
    explicit EcoClassifier(std::string folder);
    // Frees the table; stops being the global classifier.
    ~EcoClassifier();
    EcoClassifier(const EcoClassifier&) = delete;
    EcoClassifier& operator=(const EcoClassifier&) = delete;

    // Loads the file on first use (tried once); answers the status: 0 loaded, 13 no file.
    int Load();
    // The file's depth word: the highest ply from which a game is looked up.
    int GetDepth();
    // The record index of a 64-square board (square = file * 8 + rank) with that side to move
    // (0 white, 1 black), or -1.
    int Lookup(const std::uint8_t* board, int sideToMove);
    // The code of the game at a cursor (from the game's start with fromStart): a copy of the
    // cursor goes to ply depth of its current line (its end when shorter) and walks back until
    // a position is found; 0 when none, or when the game is not classical chess from the
    // initial position. Kept in lastCode.
    std::uint16_t Classify(const GameCursor& cursor, bool fromStart);
    // The code of a whole game, walking back from the end of its main line without a depth
    // limit; 0 when none or not classical chess from the initial position.
    std::uint16_t ClassifyGame(const RZGame& game);
    // Moves the cursor itself to the deepest classified position within the depth and answers
    // its ply; 0 when nothing is found or the game is not classical from the initial position.
    int FindEcoPly(GameCursor& cursor);
    // The code of a single position; 0 when none or not classical chess.
    std::uint16_t ClassifyPosition(const Position& position);
    // The code of the record at an index (0 outside the table).
    std::uint16_t GetCode(int index) const;
    // The number of records in the table (0 before Load).
    int GetRecordCount() const { return static_cast<int>(table.size()); }
    // The status word: 13 until a table was read, then 0.
    int GetStatus() const { return status; }
    // The last answer of Classify.
    std::uint16_t GetLastCode() const { return lastCode; }

private:
    // Reads the records of a file's bytes; stops at the first record that cannot be read.
    void ReadTable(const std::vector<std::uint8_t>& bytes);
    // Walks the cursor back from ply depth to the first classified position; its code, 0 when none.
    std::uint16_t WalkBack(GameCursor& cursor);

    std::string folder;
    std::int32_t status = 13;
    bool loaded = false;
    bool newFormat = false;
    bool missingReported = false;
    std::vector<Record> table;
    std::uint16_t depth = 0;
    std::uint16_t lastCode = 0;
    std::unique_ptr<GameCursor> work; // the copy that Classify walks; made without a game
};

// The program's classifier, or null before one was made.
EcoClassifier* GetEcoClassifier();

// Stores the classification of the cursor's game in its header: for classical chess from the
// standard start, the global classifier's Classify from the start (only when the header has no
// code, with onlyWhenEmpty); for a Chess960 set-up, its start-position key. Other games are
// left alone.
void UpdateGameEco(GameCursor& cursor, bool onlyWhenEmpty);
