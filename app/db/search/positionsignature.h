#pragma once
// The summary of all positions of a game's main line that the position search booster stores
// per game, and the stored record forms of its four versions.
#include <array>
#include <cstdint>
#include <span>
#include <utility>

class RZGame;

// Piece codes of the square sets.
enum SignaturePiece : int {
    SigKing = 1,
    SigQueen = 2,
    SigKnight = 3,
    SigBishop = 4,
    SigRook = 5,
    SigPawn = 6,
    SigBlack = 8
};

struct PositionSignature {
    // Record sizes of versions 0 to 3.
    static constexpr std::array<std::int32_t, 4> kRecordSizes = {36, 52, 96, 36};

    std::array<std::uint8_t, 4> nameLetters{}; // older format: letters A-X (bit k = 'A' + k)
    std::uint32_t pawnLocks = 0;               // 24 bits of pawn-chain information
    std::uint8_t pawnCounts = 0;               // pawns in the last position, "no pieces" marks
    std::uint8_t spare = 255;                  // never stored
    std::uint8_t fewerMarks = 0; // fewer queens, rooks, bishops, knights, white then black
    std::uint8_t noneMarks = 0;  // no queen, rook, bishop, knight, white then black
    std::uint32_t reserved = 0;
    std::array<std::uint64_t, 16> squareSets{}; // per piece code: byte r = rank r + 1, bit f = file

    // The summary of the game's start position and main line; older-format signatures also
    // take the players' name letters.
    static PositionSignature FromGame(const RZGame& game, bool native);
    // The blank signature that passes every test.
    static PositionSignature Blank();

    // Marks square s (file x 8 + rank) in the set of the piece code.
    void SetSquare(int piece, int square);
    // Counts the material of the board (64 piece codes) into the marks; answers the white and
    // black pawn numbers.
    std::pair<int, int> CountMaterial(const std::uint8_t* board);
    // Recomputes the pawn locks from the pawn sets, keeping what earlier steps found.
    void UpdatePawnLocks();
    // Cuts the record of the version (0-3) into bytes (its record size long); false for an
    // unknown version or too few bytes.
    bool ToRecord(int version, bool native, std::span<std::uint8_t> bytes) const;
};

// Byte r (rank r + 1) of a square set.
std::uint8_t SetByte(std::uint64_t set, int rank);
// Bit r set when the set has a square on rank r + 1.
std::uint8_t RankBits(std::uint64_t set);
// Bit f set when the set has a square on file a + f.
std::uint8_t FileBits(std::uint64_t set);
