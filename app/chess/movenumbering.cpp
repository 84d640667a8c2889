/*
 * Generates pseudo-legal moves in one fixed order, so that a move's index in the list can serve as
 * its number. Generate walks the squares file by file from a1, keeps the current square, kind and
 * colour as shared state, and lets RunHandler pick the piece routine; the routines reach the list
 * through Add alone. The order of the squares, of the ray tables and of the Add calls is therefore
 * part of the result, and swapping two of them renumbers moves. When an entry no longer fits, Add
 * sets stopped, which ends the slides and the square loop.
 */
#include "app/chess/movenumbering.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Edge mask of a square: bit 0 rank 8, 1 rank 7, 2 a-file, 3 b-file, 4 rank 1, 5 rank 2,
// 6 h-file, 7 g-file. A step or slide whose mask shares a bit with it would leave the board.
constexpr std::array<std::uint8_t, 64> MakeEdgeMasks() {
    std::array<std::uint8_t, 64> masks{};
    for (int square = 0; square < 64; ++square) {
        const int file = square / 8;
        const int rank = square % 8;
        std::uint8_t mask = 0;
        if (rank == 7)
            mask |= 1;
        if (rank == 6)
            mask |= 2;
        if (file == 0)
            mask |= 4;
        if (file == 1)
            mask |= 8;
        if (rank == 0)
            mask |= 16;
        if (rank == 1)
            mask |= 32;
        if (file == 7)
            mask |= 64;
        if (file == 6)
            mask |= 128;
        masks[square] = mask;
    }
    return masks;
}

constexpr std::array<std::uint8_t, 64> kEdgeMasks = MakeEdgeMasks();

struct Ray {
    int offset;
    int mask;
};

// A mask joins the edges a step would cross: -9 goes one file and one rank down, so it holds 4
// (a-file) + 16 (rank 1) = 20. The order of the rows is the order of the entries.
constexpr Ray kKingSteps[] = {{-9, 20}, {-8, 4}, {-7, 5}, {-1, 16},
                              {1, 1},   {7, 80}, {8, 64}, {9, 65}};
constexpr Ray kKnightSteps[] = {{-17, 28}, {-15, 13}, {15, 208}, {17, 193},
                                {-10, 52}, {-6, 7},   {6, 112},  {10, 67}};
constexpr Ray kBishopRays[] = {{-9, 20}, {7, 80}, {9, 65}, {-7, 5}};
constexpr Ray kRookRays[] = {{-8, 4}, {-1, 16}, {8, 64}, {1, 1}};
constexpr int kPromotionOrder[] = {2, 5, 4, 3};

} // namespace

MoveNumberingGenerator::MoveNumberingGenerator() = default;

// The handler of a piece kind; kinds 0 and 7 have none.
void MoveNumberingGenerator::RunHandler(int kind) {
    switch (kind) {
    case 1:
        King();
        break;
    case 2:
        Queen();
        break;
    case 3:
        Knight();
        break;
    case 4:
        Bishop();
        break;
    case 5:
        Rook();
        break;
    case 6:
        Pawn();
        break;
    default:
        break;
    }
}

int MoveNumberingGenerator::Generate(const std::uint8_t* squares, int enPassant, bool blackToMove,
                                     int maxCount) {
    board = squares;
    count = 0;
    limit = static_cast<std::uint16_t>(std::clamp(maxCount, 0, kMaxEntries));
    // 0 wraps to 255 here, and Pawn counts on that value.
    enPassantFile = static_cast<std::uint8_t>(enPassant - 1);
    currentColour = blackToMove ? 8 : 0;
    stopped = false;
    for (int square = 0; square < 64 && !stopped; ++square) {
        const std::uint8_t piece = board[square];
        if (piece == 0 || (piece & 8) != currentColour)
            continue;
        currentSquare = static_cast<std::uint8_t>(square);
        currentKind = piece & 7;
        RunHandler(currentKind);
    }
    return count;
}

const NumberedMove& MoveNumberingGenerator::GetEntry(int i) const {
    // The bound is the array, not count: an index from count to 125 answers a leftover of an
    // earlier run or a zeroed entry, so only indexes below GetCount belong to the last list.
    return i >= 0 && i < kMaxEntries ? entries[i] : entries[0];
}

bool MoveNumberingGenerator::Add(int to, int flags, int promotion) {
    // The first entry that does not fit sets stopped, so a list of exactly limit entries ends with
    // it still false.
    if (stopped || count >= limit) {
        stopped = true;
        return false;
    }
    entries[count++] =
        NumberedMove{currentSquare, static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(flags),
                     static_cast<std::uint8_t>(promotion)};
    return true;
}

bool MoveNumberingGenerator::IsOwn(int square) const {
    return board[square] != 0 && (board[square] & 8) == currentColour;
}

bool MoveNumberingGenerator::IsEnemy(int square) const {
    return board[square] != 0 && (board[square] & 8) != currentColour;
}

void MoveNumberingGenerator::Step(int offset, int mask) {
    // Without this test, +1 from a8 (square 7) would land on b1 (square 8).
    if (kEdgeMasks[currentSquare] & mask)
        return;
    const int target = currentSquare + offset;
    if (board[target] == 0)
        Add(target, 0);
    else if (IsEnemy(target))
        Add(target, 0x80);
}

void MoveNumberingGenerator::Slide(int offset, int mask) {
    int square = currentSquare;
    // The mask is tested on the square being left, once per step: a rook sliding +8 from a1 passes
    // 8, 16 and so on to 56 (h1), whose mask holds 64, and ends there.
    while (!stopped && !(kEdgeMasks[square] & mask)) {
        square += offset;
        if (board[square] == 0) {
            Add(square, 0);
            continue;
        }
        if (IsEnemy(square))
            Add(square, 0x80);
        return;
    }
}

void MoveNumberingGenerator::King() {
    for (const Ray& step : kKingSteps)
        Step(step.offset, step.mask);
    Castling();
}

// Castling by the squares alone: the king on its start square and the rook on its own.
void MoveNumberingGenerator::Castling() {
    const int rank = currentColour == 0 ? 0 : 7;
    const std::uint8_t rook = static_cast<std::uint8_t>(5 | currentColour);
    const int shortFlag = currentColour == 0 ? 2 : 8;
    const int longFlag = currentColour == 0 ? 1 : 4;
    // 32 and 39 are e1 and e8. A king that moved away and came back still gets the entries, as no
    // rights are known here.
    if (currentSquare != 32 + rank)
        return;
    const auto empty = [&](int file) { return board[file * 8 + rank] == 0; };
    if (board[56 + rank] == rook && empty(5) && empty(6))
        Add(48 + rank, shortFlag);
    if (board[rank] == rook && empty(1) && empty(2) && empty(3))
        Add(16 + rank, longFlag);
}

void MoveNumberingGenerator::Queen() {
    // Diagonals come before straight lines; the reverse would renumber queen moves.
    Bishop();
    Rook();
}

void MoveNumberingGenerator::Knight() {
    for (const Ray& step : kKnightSteps)
        Step(step.offset, step.mask);
}

void MoveNumberingGenerator::Bishop() {
    for (const Ray& ray : kBishopRays)
        Slide(ray.offset, ray.mask);
}

void MoveNumberingGenerator::Rook() {
    for (const Ray& ray : kRookRays)
        Slide(ray.offset, ray.mask);
}

void MoveNumberingGenerator::Promotions(int to, int flags) {
    for (int kind : kPromotionOrder)
        Add(to, flags | 0x40, kind);
}

void MoveNumberingGenerator::Pawn() {
    const bool white = currentColour == 0;
    const int forward = white ? 1 : -1;
    const int rank = currentSquare % 8;
    const int file = currentSquare / 8;
    const int lastButOne = white ? 6 : 1;
    const int startRank = white ? 1 : 6;

    const int ahead = currentSquare + forward;
    if (board[ahead] == 0) {
        if (rank == lastButOne) {
            Promotions(ahead, 0);
        } else {
            // The double step is numbered before the single one, and it needs both squares empty.
            if (rank == startRank && board[ahead + forward] == 0)
                Add(ahead + forward, 0x20);
            Add(ahead, 0);
        }
    }

    const int lowerCapture = currentSquare + (white ? -7 : -9);
    const int higherCapture = currentSquare + (white ? 9 : 7);
    // The lower file comes first for both colours. The file test has to precede IsEnemy: from a2
    // (square 1) the lower target would be -6.
    for (const auto& [allowed, target] :
         {std::pair{file != 0, lowerCapture}, std::pair{file != 7, higherCapture}}) {
        if (!allowed || !IsEnemy(target))
            continue;
        if (rank == lastButOne)
            Promotions(target, 0x80);
        else
            Add(target, 0x80);
    }

    // The en-passant file is kept modulo 256, so "file 255" (no en passant) sits next to the
    // a-file; the entry that makes keeps its place in the numbering of the stored files.
    const int passRank = white ? 4 : 3;
    const auto fileByte = static_cast<std::uint8_t>(file);
    // With enPassant 4 the stored file is 3 (d): a white pawn on e5 has file 4 = 3 + 1 and gets
    // target 3 * 8 + 5 = 29, d6. With 0 the stored 255 plus 1 wraps to 0, so a white pawn on a5
    // gets 255 * 8 + 5 modulo 256 = 253, a number that is no square of the board.
    if (rank == passRank && (fileByte == static_cast<std::uint8_t>(enPassantFile + 1) ||
                             fileByte == static_cast<std::uint8_t>(enPassantFile - 1)))
        Add(static_cast<std::uint8_t>(enPassantFile * 8 + (white ? 5 : 2)), 0x10);
}
