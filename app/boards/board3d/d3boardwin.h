#pragma once
// D3BoardWin: the board seen in perspective, drawn in software. Squares, frame and pieces are
// solids projected by the orbiting camera of the shared view settings; pieces are rendered
// once into a mask and a colour picture and then put on the board like sprites, with flat
// shadows cast by the light. The whole picture lives in an off-screen image; a change repaints
// only the region it touches. A child window (D3BoardInlayWindow) covers the board, shows the
// image and follows the mouse.
#include "app/boards/board/boardwindow.h"
#include "app/boards/board3d/d3solid.h"
#include "app/core/window/deferredcall.h"
#include "app/game/scene/d3scenereader.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class D3BoardWin;
class D3RedrawList;
class NavControl;
class D3Setting;
class VirtualDevice;

// The child window that shows the board's image and hands mouse gestures to the board.
class D3BoardInlayWindow : public Window {
public:
    // A hidden child of the board window.
    explicit D3BoardInlayWindow(D3BoardWin& board);

    void Paint(const CRectangle& area) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;

    bool dragInProgress = false;

private:
    D3BoardWin& board_;
};

class D3BoardWin : public BoardWindow {
public:
    // Period after the last held camera button at which the pieces come back.
    static constexpr unsigned long kNavTimeout = 2800;
    // The colour shadows are ANDed with the picture in.
    static constexpr int kShadowGrey = 31;

    // A board of the nominal size on the board area, shown through the global view settings;
    // mode is accepted for the area's sake and not used.
    D3BoardWin(Window* area, BoardParams* settings, const Size& nominalSize, int mode);
    ~D3BoardWin() override;

    // ---- Window ----
    void Paint(const CRectangle& area) override {}
    void Resize() override;

    // ---- Board operations ----
    void ShowPositionWithMarks(const Board& board, const BoardMarks& marks, bool force) override;
    void ShowPosition(const Board& board, bool force) override;
    void ShowBoard(const Board& board) override;
    void AnimateMoves(const ::Move& move, const ::Move& second, const ::Move& third, bool fast,
                      bool backwards) override;
    void MarkLastMove(const ::Move& move) override;
    void MarkSquare(int square) override;
    void MarkHintSquare(int square) override { MarkSquare(square); }
    void RedrawSquare(int square) override;
    void Flip() override;
    void SetFlipped(bool flipped) override;
    bool IsFlipped() const override { return false; }
    void ShowMoveMade(bool show, int from, int to, int promotion) override;
    Bitmap GetBoardBitmap() override { return Bitmap(); }
    Size LimitSize(const Size& size) override;
    void CancelDrag() override;
    void RestoreDragMark() override;
    void EndDragImage() override;

    // ---- Scene ----
    // Copies other into the global settings (unless it is them), then projects, shades and
    // draws everything again.
    void ApplySettings(const D3Setting& other);
    // Builds squares and frame again from the current square size and margin.
    void RebuildBoard();
    // Builds the piece models and the pieces of the shown position again.
    void RebuildPieces();
    // A new piece of the code on the square, projected, shaded and pre-rendered, appended to
    // the pieces; null for a code without a model.
    D3Solid* AddPiece(int code, int square);
    // The piece standing on the square, or null.
    D3Solid* FindPiece(int square) const;
    // Takes the piece of the square out of the piece list; the caller owns it (null: none).
    std::unique_ptr<D3Solid> TakePiece(int square);
    // Adds to the list what must be drawn again when solid (or nothing) is added to or removed
    // from the screen region.
    void CollectRegion(D3RedrawList& list, D3Solid* solid, const CRectangle& region, bool removing);
    // The screen points, rectangle, anchor and visible flag of a solid.
    void ProjectSolid(D3Solid& solid);
    // The screen outline and rectangle of a piece's shadow on the board.
    void ProjectShadow(D3Solid& solid);
    // The mask and colour pictures of a piece at its screen rectangle.
    void PreRender(D3Solid& solid);
    // The square under the point, preferring a piece whose picture covers it; -1 for none.
    int HitTest(const Point& point);
    // The camera buttons rest: the pieces come back after the preview.
    void OnNavTimer();
    // Replaces the camera control by a new one centred 15 pixels right of and below the
    // point of the board, and shows it.
    void ShowNavControl(const Point& point);
    // The camera control closed: the board forgets it, and it goes 10 ms later (its own
    // button may still be on the call stack).
    void ReleaseNavControl();
    NavControl* GetNavControl() const { return navControl.get(); }

    // ---- Drawing primitives shared with the redraw lists ----
    // Fills the polygon in the colour (white while the mask is rendered), with a black outline
    // when asked.
    void FillPolygon(OutputDevice& device, const CPolygon& polygon, const Color& color,
                     bool outline);
    // Darkens the polygon by ANDing it with the shadow grey.
    void FillShadowPolygon(OutputDevice& device, const CPolygon& polygon);
    // Puts a pre-rendered piece on the device: its mask ORed, its colour picture ANDed.
    void PutSprite(OutputDevice& device, const D3Solid& solid);

    // ---- State read by tests, the area and the dialog ----
    D3Setting& Settings() const { return *viewSettings; }
    VirtualDevice& GetImage() const { return *image; }
    D3BoardInlayWindow& GetInlay() const { return *inlay; }
    const D3SolidList& Pieces() const { return *pieceSolids; }
    const D3SolidList& BoardSolids() const { return *boardSolids; }
    Timer& GetNavTimer() { return navTimer; }
    std::uint8_t ShownCode(int square) const { return shownBoard[std::size_t(square)]; }
    // The projected polygon of a square's face.
    CPolygon SquarePolygon(int square) const;

    // Called after every step of a move animation with the moving piece's position and key
    // frame, once the step is on screen (tests follow the path with it).
    void SetAnimationObserver(std::function<void(const D3Vector&, int)> observer) {
        animationObserver = std::move(observer);
    }

    // The colour of a face of the given colour under the shade.
    static Color ShadeColor(const D3Color& color, double shade);

private:
    friend class D3BoardInlayWindow;

    long NavTimerHdl(void*);
    long DeleteClosedNavControl(void*);
    void BuildBoard(double squareSize, double margin);
    void BuildPrototypes();
    void BuildPieces();
    void PrepareSolid(D3Solid& solid);
    void MarkHiddenFaces(D3Solid& solid) const;
    void ShadeFaces(D3Solid& solid) const;
    void DrawFilled(const D3Solid& solid, OutputDevice& device, bool outline);
    void DrawWire(const D3Solid& solid, OutputDevice& device);
    void DrawShadows(OutputDevice& device);
    void RenderAll();
    void RefreshVisibility();
    void ProjectAll();
    void SetVisibility(D3Solid& solid) const;
    void PaintSquare(int square, const Color& color);
    void ToggleSimpleMark(int square);
    void CopyImage(const CRectangle& clip);
    void CollectSurround(D3RedrawList& list, const CRectangle& region, const CRectangle& shadow);
    void CollectOverlaps(D3RedrawList& list, D3Solid* solid, const CRectangle& region,
                         const CRectangle& shadowRect, bool removing);
    D3Solid* Prototype(int code) const;
    void ReplacePromoted(const ::Move& move);

    // Move animation (d3boardwin_animation.cpp).
    void AnimateMove(const ::Move& move);
    int PrepareKeyFrames(int from, int to, int limit);
    void RunAnimation(int from, int to, int limit, int speed, double height, int removal);
    void AnimationStep(const D3Vector& position, int keyFrame);
    D3Vector SquareCentre(int square) const;

    std::array<std::uint8_t, 64> shownBoard{};
    std::uint8_t dragSquare = kNoSquare;
    std::unique_ptr<VirtualDevice> image;
    std::unique_ptr<D3SolidList> pieceSolids;
    std::unique_ptr<D3SolidList> boardSolids;
    D3Setting* viewSettings;
    std::array<std::unique_ptr<D3Solid>, 14> prototypes;
    Bitmap savedBackground;
    Point savedBackgroundAt{0, 0};
    std::vector<std::unique_ptr<D3Solid>> keyFrames;
    std::unique_ptr<D3Solid> pendingRemoval;
    std::unique_ptr<D3RedrawList> animationList;
    bool maskMode = false;
    Point renderOrigin{0, 0};
    bool shadowFlag = true;
    std::unique_ptr<D3BoardInlayWindow> inlay;
    std::unique_ptr<NavControl> navControl;
    std::unique_ptr<NavControl> closedNavControl;
    DeferredCall navControlDeletion;
    Size nominalSize;
    Timer navTimer;
    D3SceneReader reader;
    std::function<void(const D3Vector&, int)> animationObserver;
};
