#pragma once
// The move numbering of the old single-file database format: each stored move is its index
// in a list of pseudo-legal moves made by this fixed generator, which must reproduce the
// order in which the stored numbers were written. It works on a bare 64-square board and
// knows no castling rights, check or legality.
#include <cstdint>

// One numbered move: origin, target, flags (0 quiet, 0x80 capture, 0x20 double step,
// 0x10 en passant, 0x40 promotion, castling 1/2/4/8) and the promotion kind (0 when none).
struct NumberedMove {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t flags = 0;
    std::uint8_t promotion = 0;
};

// The generator of the numbered move lists.
class MoveNumberingGenerator {
public:
    static constexpr int kMaxEntries = 126;

    // Count 0, first entry zeroed.
    MoveNumberingGenerator();
    // Fills the entries for the 64-byte board (square = file * 8 + rank, pieces 1-6, +8 black);
    // enPassant is the file + 1 of a pawn that just made a double step, 0 none. Answers the
    // count, at most min(limit, 126).
    int Generate(const std::uint8_t* board, int enPassant, bool blackToMove, int limit);
    // Entry i for i below 126, else entry 0.
    const NumberedMove& GetEntry(int i) const;
    // Number of entries made by the last Generate.
    int GetCount() const { return count; }

private:
    // Adds an entry from the current square; false (and the generation ends) at the limit.
    bool Add(int to, int flags, int promotion = 0);
    void Step(int offset, int mask);
    void Slide(int offset, int mask);
    void Promotions(int to, int flags);
    void RunHandler(int kind);
    void King();
    void Queen();
    void Knight();
    void Bishop();
    void Rook();
    void Pawn();
    void Castling();
    bool IsOwn(int square) const;
    bool IsEnemy(int square) const;

    NumberedMove entries[kMaxEntries];
    std::uint16_t count = 0;
    std::uint16_t limit = 0;
    std::uint8_t enPassantFile = 255; // argument - 1, modulo 256
    std::uint8_t currentSquare = 0;
    std::uint8_t currentKind = 0;
    std::uint8_t currentColour = 0; // 0 white, 8 black
    bool stopped = false;           // the limit was reached
    const std::uint8_t* board = nullptr;
};
