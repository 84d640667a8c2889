#pragma once
// The start position of a game: an owned position of the game's variant, the form in which
// its board is stored, the number of its first move and whether it is the variant's standard
// start. Also the position's FEN text and the setup record that the game file stores in
// front of a game that does not begin at the standard start.
#include <cstdint>

#include "framework/base/sstring.h"

class ChessPosition;
class DataBuffer;
class Position;

// The piece letters every caller passes to the FEN operations, indexed by piece code.
constexpr const char* kFenPieceLetters = " KQNBRP  kqnbrp ";

// A plain record copied by its owners, who free its position with Free.
class SetupPosition {
public:
    // Record sizes: bit form, nibble form or Chess960 bit form, Chess960 nibble form.
    static constexpr int kMinRecordSize = 28;
    static constexpr int kMaxRecordSize = 44;
    // Longest FEN text the reader looks at; anything longer is malformed.
    static constexpr unsigned kMaxFenLength = 256;
    // Largest start move number the setup record holds (11 bits).
    static constexpr unsigned kMaxRecordMoveNumber = 2047;

    Position* position = nullptr;      // the start position; owned; never null after construction
    std::uint16_t boardCoding = 1;     // 2: nibble form in the record, else the bit form
    std::uint16_t startMoveNumber = 1; // number of the game's first move
    std::uint8_t isStandardStart = 1;  // 1 when position is the variant's standard start
    // Half-moves since the last capture or pawn move at the start, as a FEN gave it; the setup
    // record has no field for it, so a record read gives 0.
    std::uint16_t halfMoveClock = 0;

    // The standard start of standard chess.
    SetupPosition();
    // Reads a FEN text leniently: what does not fit is skipped (see CheckFen for a strict test).
    SetupPosition(const SString& fen, const char* pieceLetters);
    // A position of the variant read from a setup record of `length` bytes; a record that is
    // too short leaves the variant's start position.
    SetupPosition(const std::uint8_t* record, int length, int variant);

    // Initialises a record holding no position yet from a clone of the chess position (clock 0).
    void Set(const ChessPosition& position, unsigned startMoveNumber);
    // Deletes the owned position.
    void Free();
    // Copies a position in (in place when the variants agree); ply 0, move number 1.
    void Assign(const Position& position);
    // Makes the record the variant's standard start.
    void SetStandard(int variant);
    // Writes the position's stored form, then coding, move number and standard flag.
    void Write(DataBuffer& buffer) const;
    // Reads what Write wrote into a new position of the variant; false when the position's
    // form cannot be read (the record then holds the variant's start position).
    bool Read(DataBuffer& buffer, int variant);
    // Writes the setup record into `bytes` (room for kMaxRecordSize); answers its size.
    int ToRecord(std::uint8_t* bytes) const;
    // Reads a setup record of at most `length` bytes into the held position (which must be of
    // the record's variant); answers the bytes read, or 0 when the record is short or corrupt.
    int FromRecord(const std::uint8_t* bytes, int length);
    // Size of the record ToRecord writes: 28, plus 8 for the nibble form, plus 8 for Chess960.
    int RecordSize() const;
    // The FEN text of the start position.
    SString ToFen(const char* pieceLetters) const;

    // Strict test of a FEN text: true when it is well formed and describes a legal setup;
    // otherwise false with a message saying what is wrong.
    static bool CheckFen(const SString& fen, const char* pieceLetters, SString& error);

private:
    // The board form the record uses: the nibble form when asked for, or when the board
    // holds more pieces than the bit form can take.
    int RecordBoardCoding() const;
};
