#pragma once
// The game replay buffer: the piece sets and material of every ply of a game, recorded while
// the game is decoded, so that searches can test material and piece criteria at any ply
// without replaying moves on a position.
#include <cstdint>

#include "app/chess/bitboard.h"

class MoveLine;
class MoveNode;
class Position;

// Per-ply piece blocks of both sides, the move records and a working position.
class GameReplayBuffer {
public:
    static constexpr int kMaxPlies = 600;
    static constexpr int kPieceBlockSize = 64;
    static constexpr int kPawnBlockSize = 16;
    static constexpr int kMoveRecordSize = 6;
    // States.
    static constexpr int kReady = 0;
    static constexpr int kFreed = 4;
    static constexpr int kIncomplete = 6;

    std::int32_t state = kIncomplete; // 0 ready, 6 not all arrays allocated, 4 freed
    std::int32_t recordedCount = 0;   // ply block the next move fills
    std::int32_t reserved = 0;
    Position* startPosition = nullptr; // owned
    Position* workPosition = nullptr;  // owned
    std::int32_t workPly = -1;         // ply of the working position, -1 none
    std::uint8_t moves[kMaxPlies][kMoveRecordSize] =
        {};                            // from, to, special, promotion, piece, captured
    std::uint8_t* pieceBlocks[2] = {}; // per side kMaxPlies blocks of 64 bytes
    std::uint8_t* pawnBlocks[2] = {};  // per side kMaxPlies blocks of 16 bytes

    // Material values by kind (king 0, queen 9, knight 3, bishop 3, rook 5, pawn 1).
    static constexpr std::uint8_t kMaterial[8] = {0, 0, 9, 3, 3, 5, 1, 0};

    // Init: allocates the arrays; state 0 when all succeeded.
    GameReplayBuffer();
    // Init, then Fill from the position and the line.
    GameReplayBuffer(const Position& position, const MoveLine& line);
    GameReplayBuffer(const GameReplayBuffer&) = delete;
    GameReplayBuffer& operator=(const GameReplayBuffer&) = delete;
    // Frees positions and arrays.
    ~GameReplayBuffer();

    // No positions, counts 0, state 6, then the four arrays allocated.
    void Init();
    // Deletes both positions and the four arrays; state 4.
    void Free();
    // Records block 0 (and 1) from the position.
    void Start(const Position& position);
    // Records one move played by the side (0 white, 1 black).
    void AddMove(const MoveNode& node, int side);
    // Start, then every node of the line with alternating sides.
    void Fill(const Position& position, const MoveLine& line);
    // The working position after that many recorded moves (owned by the buffer).
    Position* ReplayTo(int ply);
    // The side to move after that many moves.
    int SideAt(int ply) const;

    // Piece block of a side after `ply` moves.
    const std::uint8_t* PieceBlock(int side, int ply) const;
    // Pawn block of a side after `ply` moves.
    const std::uint8_t* PawnBlock(int side, int ply) const;
    // The set of a side's pieces of a kind (1-6) after `ply` moves.
    Bitboard PieceSet(int side, int kind, int ply) const;
};

// A move node with from, to and promotion of a 6-byte move record, every other field 0.
void MoveRecordToNode(const std::uint8_t* record, MoveNode& node);
