#pragma once
// BoardDXWin: the accelerated board of a board area. It is a board window like the others and
// holds the device window (BoardDXScene) that draws the board on the 3-D device; the board's
// position, orientation and size go to the scene.
#include "app/boards/board/boardwindow.h"
#include "app/boards/boarddx/boarddxscene.h"

#include <memory>

class BoardDXWin : public BoardWindow {
public:
    BoardDXWin(Window* area, BoardParams* settings, const Size& size);
    ~BoardDXWin() override;

    // Makes the device; false when no 3-D device can be made (the errors were shown).
    bool Start();
    BoardDXScene* GetScene() const { return scene.get(); }

    // ---- Window ----
    void Resize() override;
    void Paint(const CRectangle&) override {}

    // ---- Board operations ----
    void ShowPositionWithMarks(const Board& board, const BoardMarks& marks, bool force) override;
    void ShowPosition(const Board& board, bool force) override;
    void ShowBoard(const Board& board) override;
    void AnimateMoves(const ::Move& move, const ::Move& second, const ::Move& third, bool fast,
                      bool backwards) override;
    void MarkLastMove(const ::Move& move) override;
    void MarkSquare(int square) override;
    void MarkHintSquare(int square) override;
    void Flip() override;
    void SetFlipped(bool flipped) override;
    bool IsFlipped() const override;
    void ShowMoveMade(bool show, int from, int to, int promotion) override;
    Bitmap GetBoardBitmap() override;
    Size LimitSize(const Size& size) override { return size; }
    void RestoreDragMark() override {}

private:
    std::unique_ptr<BoardDXScene> scene;
};
