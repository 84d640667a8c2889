#pragma once
// BoardWindow2D: the flat board. Squares and pieces come ready-made from a piece set and are
// copied onto an off-screen picture of the whole board, which the window shows. Around the
// squares lie a border in the set's texture with file letters and rank digits; over them mark
// tints, the marker of the last move, a hint ring and coloured arrows. Pieces glide from square
// to square and follow the pointer while dragged (the base turns gestures into moves).
#include "app/boards/board/boardwindow.h"
#include "app/core/data/boardmarks.h"
#include "framework/draw/bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class PieceBMPSet;
class VirtualDevice;
class WindowFrame3D;

class BoardWindow2D : public BoardWindow {
public:
    // With coordinates the border is at least this wide.
    static constexpr int kCoordinateBorder = 18;
    // Constant alphas (of 255) of the mark tints, of translucent pieces and of the drag target.
    static constexpr int kTintAlpha = 130;
    static constexpr int kTranslucentAlpha = 129;
    static constexpr int kTargetAlpha = 100;
    // Opacity (percent) of mark arrows.
    static constexpr int kMarkArrowOpacity = 54;
    // The wash of the square under a dragged piece.
    static constexpr std::uint32_t kTargetTint = 0xDCDC64;

    // A board of the set's square size on the parent; the set is not owned and must outlive
    // the board (its owner acquires and releases it).
    BoardWindow2D(Window* parent, BoardParams* settings, PieceBMPSet* pieceSet, bool flipped,
                  bool coordinates, int frameWidth, int borderWidth);
    ~BoardWindow2D() override;

    // The board's pixel size for a square size, frame and border.
    static Size BoardSizeFor(const Size& square, int frameWidth, int borderWidth);
    // The one-square tile of plain colour of a mark colour code; empty for codes drawn
    // untinted (0, 7, 8 and any unknown code).
    static Bitmap MakeTintTile(int code, const Size& square);
    // The tick source of piece glides (milliseconds); the platform's tick count by default.
    void SetClock(std::function<std::uint32_t()> clock) { ticks = std::move(clock); }
    void SetAnimationSpeed(int speed) { animationSpeed = std::int16_t(speed); }
    std::int16_t GetAnimationSpeed() const { return animationSpeed; }

    // ---- Window ----
    void Paint(const CRectangle& area) override;

    // ---- Board operations ----
    void ShowPositionWithMarks(const Board& board, const BoardMarks& marks, bool force) override;
    void ShowPosition(const Board& board, bool force) override;
    void InvalidateSquare(int square) override;
    void ShowBoard(const Board& board) override;
    void AnimateMoves(const ::Move& move, const ::Move& second, const ::Move& third, bool fast,
                      bool backwards) override;
    void MarkLastMove(const ::Move& move) override;
    void MarkSquare(int square) override;
    void MarkHintSquare(int square) override;
    void Flip() override;
    void SetFlipped(bool flipped) override;
    bool IsFlipped() const override { return geometry.flipped; }
    // Tints the square the dragged piece is over, and takes the tint off again.
    void ShowDragTarget() override;
    void HideDragTarget() override;
    void SetMarks(const BoardMarks& marks, bool redrawAll) override;
    void ClearMarks() override;
    // Redraws the squares under the mark arrows on the device.
    void RedrawArrowSquares(OutputDevice& device) override;
    // Creates the sound player of moves.
    void Initialize() override { CreateSounds(); }
    void ShowMoveMade(bool show, int from, int to, int promotion) override;
    // Drops the copy of the board kept for the drag-over callback when the link is emptied.
    void SetDragOverLink(const Link& link) override;
    Bitmap GetBoardBitmap() override;
    Size LimitSize(const Size&) override { return geometry.boardSize; }
    void RestoreDragMark() override {}
    void Rebuild() override;
    void SquareAt(const Point& point, int& file, int& rank) override;
    void DrawPiece(OutputDevice& device, int piece, int square) override;
    void DrawEmptySquare(OutputDevice& device, int square) override;
    void RedrawAllSquares() override;
    void DrawArrows(const std::vector<BoardDrawArrow>& arrows) override;
    void DrawMarkArrows(OutputDevice& device, const ArrowList& arrows, const Board& board,
                        const BoardGeometry& geometry) override;
    // Draws mark arrows on any device for squares laid out as the geometry says (boards and
    // diagram pictures share it).
    static void PaintMarkArrows(OutputDevice& device, const ArrowList& arrows, const Board& board,
                                const BoardGeometry& layout);
    void RedrawArrowsAt(OutputDevice& device, int square) override;
    void BeginDragImage(int piece, int x, int y, int square) override;
    void EndDragImage() override;
    void MoveDragImage(int x, int y) override;
    void UseFastAnimation() override { animationSpeed = 2; }

    // Sounds of moves when the settings want them: a positional player of the "3dboard"
    // sounds with "3dSound", else a plain one.
    void CreateSounds() override;

    // AnimateMoves with the other arguments; the first is not used.
    virtual void AnimateMovesFrom(int ignored, const ::Move& move, const ::Move& second,
                                  const ::Move& third, bool fast, bool backwards);
    // Glides the piece on from to to; the flags change nothing.
    virtual void AnimatePiece(int from, int to, bool = false, bool = false);
    // The square drawn as usual, then washed with the colour (a piece stays unwashed).
    virtual void DrawPieceTinted(OutputDevice& device, int piece, int square, const Color& colour);
    virtual void DrawEmptySquareTinted(OutputDevice& device, int square, const Color& colour);
    // A square image at the point: blended at 129 of 255 when translucent, otherwise copied
    // with the device's raster operation.
    virtual void BlitSquareImage(OutputDevice& device, const Point& point, const Bitmap& image,
                                 int ignored, bool translucent);
    // An image at the point, at half size when halved: copied with the device's raster
    // operation at alpha 255 and above, blended with the alpha below that.
    virtual void BlitImage(OutputDevice& device, const Point& point, const Bitmap& image,
                           bool halved, int alpha);

    // Takes the dragged piece off the picture around a redraw of the whole board, and puts it
    // back (with the pressed square drawn empty when redrawFrom is set).
    void SuspendDragImage();
    void ResumeDragImage(bool redrawFrom);
    // Whether a drag image is put aside.
    bool IsDragSuspended() const { return savedDrag.suspended; }

    // The top-left pixel of a square as the board shows it.
    Point SquareOrigin(int square) const;
    // The centre pixel of a square.
    Point SquareCentre(int square) const;
    // The off-screen picture of the board.
    OutputDevice& GetMemory() { return *memory; }

private:
    // The drag image put aside while the board is redrawn.
    struct SavedDrag {
        Bitmap shape;
        Bitmap piece;
        Point position{0, 0};
        bool suspended = false;
    };

    // The whole picture: bevel, border, outline, squares, coordinates.
    void DrawFrame();
    void DrawCoordinates();
    // The piece on a white background, as ANDed over a square or dragged.
    Bitmap PieceOnWhite(int piece, int square, bool bypassCache);
    // Whether pieces on marked squares are drawn translucent (the settings' "Transparent").
    bool TransparentPieces() const;
    // The area of one square at the point, one pixel larger to the right and bottom.
    CRectangle SquareArea(const Point& origin) const;
    // The board's picture copied to the window: all of it, or only the area.
    void CopyMemoryToWindow();
    void CopyMemoryToWindow(const CRectangle& area);
    // Draws the square's content (piece or empty) on memory and copies it to the window.
    void DrawSquareShown(int square);
    // Draws the square's content again with the mark arrows that cross it, clipped
    // to the square, and copies it to the window: a square a dragged piece passed over.
    void DrawSquareShownWithArrows(int square);
    // Fills arrowsAtSquare with the mark arrows whose span of files and ranks holds the square.
    void CollectArrowsAt(int square);

    PieceBMPSet* pieceSet;
    SavedDrag savedDrag;
    std::unique_ptr<WindowFrame3D> bevel;
    std::unique_ptr<VirtualDevice> surface;
    std::unique_ptr<VirtualDevice> composite;
    std::unique_ptr<VirtualDevice> dragOverSurface;
    Bitmap dragBackground;
    Bitmap dragShape;
    Bitmap dragPiece;
    std::array<Bitmap, 9> tintTiles;
    ArrowList arrowsAtSquare;
    std::function<std::uint32_t()> ticks;
};
