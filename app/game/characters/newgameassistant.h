#pragma once
// NewGameAssistant: when a new game starts on a board with a character, works out which
// pieces the character must carry back to their starting squares. For every piece of the
// starting position it finds a piece of the same colour and kind on a wrong square, or one
// lying beside the board among the captured pieces, and records a return (from where, to which
// home square). It also shifts the drawing of each returning piece, so that the piece is still
// drawn at its old place until the character has carried it.
#include "app/chess/board.h"
#include "app/game/direct3d/dxmath.h"

#include <array>
#include <cstdint>

// What the assistant reads and sets on the board frame with a character and its pieces; the
// board frame fills it in.
class NewGameBoard {
public:
    virtual ~NewGameBoard() = default;
    // The board the piece container keeps as its starting position.
    virtual Board GetStoredBoard() const = 0;
    // The board the scene shows now.
    virtual Board GetShownBoard() const = 0;
    virtual void ShowPosition(const Board& board) = 0;
    // The centre of a square (file × 8 + rank) in the scene, negated on a turned board.
    virtual dxmath::Vector3f GetSquareCentre(int square) const = 0;
    virtual bool IsTurned() const = 0;
    // The captured pieces of a colour (0 white, 1 black) and kind (1 to 6) beside the board,
    // the first one's place and the step from one to the next.
    virtual int GetCapturedCount(int colour, int kind) const = 0;
    virtual dxmath::Vector3f GetCapturedRowStart(int colour, int kind) const = 0;
    virtual dxmath::Vector3f GetCapturedRowStep(int kind) const = 0;
    // The drawing offset of the piece on a square in the container's numbering (rank × 8 +
    // file).
    virtual void SetPieceOffset(int containerSquare, const dxmath::Vector3f& offset) = 0;
};

class NewGameAssistant {
public:
    static constexpr int kMaxReturns = 32;
    static constexpr int kMaxInstances = 8;

    // One planned return: where the piece is now, the centre of its home square, the home
    // square and the piece code.
    struct Return {
        dxmath::Vector3f from;
        dxmath::Vector3f to;
        std::int32_t homeSquare = -1;
        std::int32_t piece = 0;
    };

    explicit NewGameAssistant(NewGameBoard* boardFrame);
    virtual ~NewGameAssistant() = default;

    // Plans the returns from the shown board to the starting position; a shown board equal to
    // the stored one, or an empty one, plans nothing and keeps the previous records.
    void PlanReturns();
    // Whether the square is one of the home squares of that colour and kind.
    static bool IsHomeSquareOf(int colour, int kind, int square);
    // The home square of instance k of a colour and kind (-1 past the kind's count), and the
    // number of pieces of a kind in the starting position.
    static int HomeSquare(int colour, int kind, int instance);
    static int InstanceCount(int kind);
    void AddBoardReturn(int homeSquare, int piece, int currentSquare);
    void AddSideReturn(int homeSquare, int piece, float x, float y, float z);

    std::uint8_t GetPieceAt(int square) const { return board[std::size_t(square & 63)]; }
    void SetPieceAt(int square, std::uint8_t piece) { board[std::size_t(square & 63)] = piece; }
    int GetReturnCount() const { return returnCount; }
    const Return& GetReturn(int index) const { return returns[std::size_t(index)]; }

private:
    void PlanBoardReturns(const Board& shown);
    void PlanSideReturns();
    void AddReturn(const dxmath::Vector3f& from, const dxmath::Vector3f& to, int homeSquare,
                   int piece);

    // Per colour, kind and instance: the instance's home square has been served.
    std::array<std::array<std::array<bool, kMaxInstances>, 7>, 2> used{};
    std::array<std::uint8_t, 64> board{};
    std::array<Return, kMaxReturns> returns{};
    std::int32_t returnCount = 0;
    NewGameBoard* boardFrame;
};
