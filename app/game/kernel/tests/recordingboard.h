#pragma once
// A board for the kernel tests that writes down the calls of its road and otherwise shows
// nothing, with the presses, releases, clicks and drags a user makes on it.
#include "app/game/kernel/boardview.h"

#include <cstdint>
#include <vector>

namespace kerneltest {

// The square of a coordinate text such as "e2".
inline int SquareOf(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

class RecordingBoard : public BoardView {
public:
    void ShowPositionWithMarks(const Board&, const BoardMarks&, bool) override {}
    void AnimateMoves(const Move&, const Move&, const Move&, bool, bool) override {}
    void RedrawSquare(int square) override { redrawn.push_back(square); }
    bool IsFlipped() const override { return false; }
    void SetMarks(const BoardMarks&, bool) override {}
    void SetBoardVariant(const Position&) override {}
    void SetMoveSquares(int, int) override {}
    void ShowMoveMade(bool, int, int, int) override {}
    void CancelDrag() override { ++dragsCancelled; }
    void RestoreDragMark() override { ++dragMarksRestored; }
    void ShowLastMoveText(const SString&) override {}
    void ShowGameText(const SString&) override {}
    void SetWaitingForInput(bool) override {}
    void PlayMoveSound(const Position&, const Move&) override {}
    void PaintNow() override {}
    bool CanShowEngineAnimation() override { return false; }
    void ShowEngineAnimation(EngineAnimation&) override {}

    // The left button pressed on the square and released on another (a drag) or the same (a
    // click); the board reports the move of a drag itself.
    void Press(const char* square) {
        pickSquare = fromSquare = static_cast<std::uint8_t>(SquareOf(square));
        squarePressed.Call(this);
    }
    void Release(const char* square, std::uint16_t gesture = 0) {
        toSquare = static_cast<std::uint8_t>(SquareOf(square));
        modifiers = gesture;
        acceptDrop = true;
        dropQuery.Call(this);
        if (acceptDrop && fromSquare != toSquare)
            moveEntered.Call(this);
    }
    void Click(const char* square) {
        Press(square);
        Release(square);
    }
    void Drag(const char* from, const char* to, std::uint16_t gesture = 0) {
        Press(from);
        Release(to, gesture);
    }

    std::vector<int> redrawn;
    int dragsCancelled = 0;
    int dragMarksRestored = 0;
};

} // namespace kerneltest
