#pragma once
// D3CharChess: the chess layer of an animated character. Its board frame asks it to play a
// move, to lift or straighten a piece, to set pieces up, to point with a hand, to react to game
// events and to bring the board in step (new game, board turned, position, arrows). It never
// moves the skeleton itself: each request becomes a sequence of commands that the command
// processor lays out on the animation timeline. When playback reaches the synchronisation
// keys, the character updates its own copy of the board, tells the board frame which piece is
// in the hand and where it hangs, reports the finished move and passes the rest on.
#include "app/chess/board.h"
#include "app/core/data/boardmarks.h"
#include "app/game/characters/d3char.h"
#include "app/game/characters/d3charcommands.h"
#include "framework/base/link.h"
#include "framework/window/timer.h"

#include <cstdint>

// What the links of the chess character are called with.
struct CharOnFlag {
    bool on = false;
};
struct CharTurnRecord {
    bool on = false;
    std::int32_t value = 0;
};
// The position after a carried piece arrived, and the move that brought it there.
struct CharArrivalRecord {
    Board board;
    std::int32_t from = -1;
    std::int32_t to = -1;
};

class D3CharChess : public D3Char {
public:
    static constexpr unsigned long kRestMilliseconds = 10000;
    static constexpr unsigned long kOpenHandMilliseconds = 8000;
    static constexpr int kCatchUpSteps = 100;
    // The arc code of a step of a series of moves that keeps the earlier commands.
    static constexpr std::int32_t kKeepingArc = 10;

    explicit D3CharChess(const SString& name);
    ~D3CharChess() override;

    // ---- Operations the board frame calls ----
    virtual dxmath::Vector3f GetLiftedPieceOffset();
    virtual dxmath::Vector3f GetPlacedPieceOffset();
    virtual void PickUpWithFirstHand(std::int32_t square, float height);
    virtual void PickUpWithSecondHand(std::int32_t square, float height);
    virtual void SetUpPiece(const dxmath::Vector3f& from, const dxmath::Vector3f& to,
                            std::int32_t square, float height);
    virtual void SetUpPieceWithHand(std::uint32_t hand, std::int32_t square,
                                    const dxmath::Vector3f& from, const dxmath::Vector3f& to,
                                    float height, const CharCommandHeader& header);
    // The move from one square to another; a capture square of -1 (or a capture hand of 6)
    // plays no capture. With capture first the captured piece leaves before the move; with a
    // returned piece a captured one comes back from the side afterwards.
    virtual void PlayMove(std::int32_t from, std::int32_t to, std::int32_t captureSquare,
                          std::int32_t arcCode, float height, float capturedHeight,
                          const dxmath::Vector3f& sidePoint, std::int32_t restSquare,
                          bool captureFirst, std::uint8_t returnedPiece);
    // Puts a displaced piece back: the first matrix where it belongs, the second where it
    // stands now.
    virtual void StraightenPiece(std::int32_t square, const dxmath::Matrix& home,
                                 const dxmath::Matrix& displaced);

    dxmath::Vector3f SquareToPoint(std::int32_t square) const;
    void PointFirstHand(float x, float y, float z);
    void PointSecondHand(float x, float y, float z);
    void DragAcross(std::int32_t from, std::int32_t to, float height, float arc);

    void QueueBoard(const Board& board, bool keep);
    void QueueArrows(const ArrowList& arrows);
    void QueueNewGame(bool on);
    void QueueTurnBoard(bool on, std::int32_t value);
    std::int32_t QueueMoveWhite(bool on);
    std::int32_t QueueMoveBlack(bool on);
    void Pause();
    void Resume();
    const Board& GetBoard() const { return board; }

    // The pose-group kind a game event plays; 0 for none (event 2 plays only one time in
    // five, which the caller decides).
    static std::int32_t GroupKindOfGameEvent(std::int32_t event);

    // ---- Settings of the board frame ----
    void SetBoardTurned(bool on) { boardTurned = on; }
    bool IsBoardTurned() const { return boardTurned; }
    void SetSquareSize(double width, double depth) {
        squareWidth = width;
        squareDepth = depth;
    }
    void SetMoveHand(std::int32_t hand);
    std::int32_t GetMoveHand() const { return moveHand; }
    void SetCaptureHand(std::int32_t hand) { captureHand = hand; }
    std::int32_t GetCaptureHand() const { return captureHand; }
    std::int32_t GetLiftedSquare() const { return liftedSquare; }
    std::int32_t GetPlacedSquare() const { return placedSquare; }
    const ArrowList& GetArrows() const { return arrows; }
    bool IsPaused() const { return paused; }
    bool IsCatchingUp() const { return catchUp; }
    bool GetLastNewGame() const { return lastNewGame; }

    void SetViewLink(const Link& link) { viewLink = link; }
    const Link& GetViewLink() const { return viewLink; }
    void SetMoveLink(const Link& link) { moveLink = link; }
    void SetArrivalLink(const Link& link) { arrivalLink = link; }
    void SetNewGameLink(const Link& link) { newGameLink = link; }
    void SetTurnLink(const Link& link) { turnLink = link; }
    void SetBoardLink(const Link& link) { boardLink = link; }
    void SetCatchUpLink(const Link& link) { catchUpLink = link; }

    // ---- D3Char ----
    bool FrameMove(double step, std::int32_t ignored = 0) override;
    void OnGameEvent(std::int32_t event) override;
    bool OnKeyFrameEvent(const FrameKeyState& event) override;
    bool HandleFrame(const FrameKeyState& event) override;

    // The timers' handlers.
    long OnRestTimer(void*);
    long OnOpenHandTimer(void*);

private:
    struct MoveStep {
        std::uint32_t hand = 0;
        std::int32_t from = -1;
        std::int32_t to = -1;
        dxmath::Vector3f fromPoint;
        dxmath::Vector3f toPoint;
        float height = 0;
        std::int32_t arcCode = 0;
        std::int32_t restSquare = 0;
        bool skipRaise = false;
        std::int32_t carryKind = 1;
    };

    void Push(const HandCommand& hand, const CharCommandHeader& header);
    void PushHand(std::uint32_t type, const CharCommandHeader& header,
                  std::uint32_t hand = HandCommand::kNoHand);
    void PushGoto(std::uint32_t type, const CharCommandHeader& header, std::uint32_t hand,
                  const dxmath::Vector3f& point, float w);
    void PushDragSteps(const CharCommandHeader& header, const HandCommand::DragStep& path);
    void PickUp(std::uint32_t hand, std::int32_t square, float height);
    void Point(std::uint32_t hand, float x, float y, float z);
    void MovePiece(const MoveStep& move, const CharCommandHeader& header);
    // MovePiece with the points of the move's two squares.
    void MovePieceBetweenSquares(MoveStep move, const CharCommandHeader& header);
    void RemoveCapturedPiece(std::uint32_t hand, std::int32_t square, float height,
                             const dxmath::Vector3f& side, const CharCommandHeader& header);
    void BringPieceFromSide(std::uint32_t hand, std::int32_t square, std::int32_t returnSquare,
                            float height, const dxmath::Vector3f& side, std::uint8_t piece,
                            const CharCommandHeader& header);
    std::int32_t QueueSideMove(bool on, std::uint32_t syncKind);
    bool IsBlackOn(std::int32_t square) const;
    void HandleCarry(const FrameKeyState& event);
    void RestartGestureTimers();
    std::int32_t FirstEmptySquare() const;

    bool boardTurned = false;
    dxmath::Vector3f carryOffsetA;
    dxmath::Vector3f carryOffsetB;
    double squareWidth = 0;
    double squareDepth = 0;
    std::int32_t liftedSquare = -1;
    std::int32_t placedSquare = -1;
    Board board;
    Link viewLink;
    Link moveLink;
    Link arrivalLink;
    Link newGameLink;
    Link turnLink;
    Link boardLink;
    Link catchUpLink;
    Timer restTimer;
    Timer openHandTimer;
    bool lastNewGame = false;
    bool paused = false;
    std::int32_t moveHand = 0;
    std::int32_t captureHand = HandCommand::kNoHand;
    bool catchUp = false;
    ArrowList arrows;
};
