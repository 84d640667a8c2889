/*
 * Shows a chess position in perspective and lets the user enter moves with the mouse. Solids are
 * built in scene coordinates, projected by the view settings, shaded, and drawn into an off-screen
 * image that the inlay window copies out. A change of view goes through ApplySettings, which
 * redoes these steps in a fixed order, while ShowBoard and the square marks repaint only the
 * affected parts through a D3RedrawList. shownBoard holds the position on display and each man
 * carries his square as index, so the two must change together. The settings object is the global
 * one, shared with its other users.
 */
#include "app/boards/board3d/d3boardwin.h"

#include "app/boards/board3d/chessmenmodels.h"
#include "app/boards/board3d/d3redrawlist.h"
#include "app/boards/board3d/d3setting.h"
#include "app/boards/board3d/drawinglog.h"
#include "app/boards/board3d/navcontrol.h"
#include "app/boards/board3d/screengeometry.h"
#include "app/chess/classicalposition.h"
#include "app/chess/move.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "framework/draw/brush.h"
#include "framework/draw/pen.h"
#include "framework/draw/region.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/sound.h"
#include "platform/window/gdi.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Places of the frame solids after the 64 squares.
constexpr int kFrameTop = 64;
constexpr int kFrameLeft = 65;
constexpr int kFrameRight = 66;
constexpr int kFrameBottom = 67;
constexpr int kFrameBlock = 68;
// The squares come first, so a square number is also its place in boardSolids. The five places
// above must match the order in which BuildBoard adds the frame parts.
constexpr int kBoardSolids = 69;
constexpr int kMaxPieces = 32;
// The frame block's depth below the board, in scene units whatever the square size.
constexpr double kFrameDepth = 1.5;
// Faces and shadows are drawn with at most this many points.
constexpr int kMaxFacePoints = 20;
constexpr int kMaxShadowPoints = 100;
// From this many changed squares on, ShowBoard shows the wait cursor.
constexpr int kWaitCursorChanges = 4;

// The wait cursor, switched on when asked and off again when the scope ends.
class WaitCursor {
public:
    WaitCursor() = default;
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() {
        if (shown_)
            Show(false);
    }
    // Only the first call switches the cursor on, so the single switch-off in the destructor
    // balances it however often this is called.
    void Show() {
        if (!shown_)
            Show(true);
        shown_ = true;
    }

private:
    static void Show(bool on) {
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowHourGlass(on);
    }
    bool shown_ = false;
};

D3Color ToD3Color(const Color& c) {
    return D3Color{c.Get8BitRed(), c.Get8BitGreen(), c.Get8BitBlue()};
}

// The slot of a piece code's prototype: white pieces in the even slots 2 ... 12, black ones in
// the odd slots 3 ... 13.
int PrototypeSlot(int code) {
    // White king, code 1: 2 % 16 + 0 = 2. Black pawn, code 14: 28 % 16 + 1 = 13. The modulo drops
    // the colour bit, which comes back as the last term.
    return (code * 2) % 16 + (code / 8) % 2;
}

SString SquareName(int square) {
    // Squares are counted up the files: 0 is a1, 7 is a8, 8 is b1 and 63 is h8.
    const char name[3] = {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8),
                          0};
    return SString(name);
}

// The polygon moved by minus origin, limited to the first count points.
CPolygon Shifted(const CPolygon& polygon, const Point& origin, int count) {
    const int n = std::min(polygon.Count(), count);
    std::vector<Point> points(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        points[std::size_t(i)] =
            Point(polygon[unsigned(i)].X() - origin.X(), polygon[unsigned(i)].Y() - origin.Y());
    return CPolygon(static_cast<unsigned>(n), points.data());
}

// An empty rectangle meets nothing. The collecting methods rely on this when they pass an empty
// shadow rectangle.
bool Meets(const CRectangle& a, const CRectangle& b) {
    return !a.IsEmpty() && !b.IsEmpty() && a.IsOver(b);
}

// Continues the line from b through a. With factor 1, a = (10, 10) and b = (110, 90) give (-90,
// -70), as far beyond a as b lies before it.
Point Offset(const Point& a, const Point& b, int factor) {
    return Point(a.X() + factor * (a.X() - b.X()), a.Y() + factor * (a.Y() - b.Y()));
}

} // namespace

// ---- Inlay window ----

D3BoardInlayWindow::D3BoardInlayWindow(D3BoardWin& board)
    : Window(&board, 0, WinKindChild), board_(board) {}

// The image keeps the finished picture, so a repaint needs no rendering and can ignore the
// rectangle asked for.
void D3BoardInlayWindow::Paint(const CRectangle&) {
    const Size size = board_.GetImage().GetOutputSizePixel();
    DrawOutDev(Point(0, 0), size, Point(0, 0), size, board_.GetImage(), 255);
}

void D3BoardInlayWindow::MouseButtonDown(const MouseEvent& event) {
    if (!board_.inputEnabled)
        return;
    board_.modifiers = event.GetModifier();
    if (event.IsRight()) {
        board_.ShowNavControl(event.GetPosPixel());
        return;
    }
    const int square = board_.HitTest(event.GetPosPixel());
    // A miss becomes kNoSquare and is caught by the test against 63, so that constant has to lie
    // above 63.
    board_.fromSquare = square < 0 ? BoardView::kNoSquare : static_cast<std::uint8_t>(square);
    if (board_.fromSquare > 63) {
        Sound::Beep(SoundError);
        return;
    }
    // The drag is opened before the handler runs, so the handler can end it with CancelDrag. The
    // flag is not set again afterwards, and the mouse-up that follows is then ignored.
    dragInProgress = true;
    board_.pickSquare = board_.fromSquare;
    board_.dragSquare = board_.fromSquare;
    board_.MarkSquare(board_.fromSquare);
    if (board_.squarePressed.IsSet())
        board_.squarePressed.Call(&board_);
}

void D3BoardInlayWindow::MouseMove(const MouseEvent& event) {
    // The mark of the last move stays until the mouse next moves. The flag must be cleared with
    // it: in simple mark mode a second RedrawSquare would bring the mark back.
    if (board_.lastMoveMarked) {
        board_.RedrawSquare(board_.lastMoveSquare);
        board_.lastMoveMarked = false;
    }
    if (!dragInProgress)
        return;
    const int square = board_.HitTest(event.GetPosPixel());
    // Off the board the mark stays on the last square crossed. Moving within one square does
    // nothing, and the old mark comes off before the new one goes on, so marking and unmarking
    // stay paired.
    if (square >= 0 && square < 64 && square != board_.dragSquare) {
        board_.RedrawSquare(board_.dragSquare);
        board_.dragSquare = static_cast<std::uint8_t>(square);
        board_.MarkSquare(square);
    }
}

void D3BoardInlayWindow::MouseButtonUp(const MouseEvent& event) {
    if (!dragInProgress)
        return;
    const int square = board_.HitTest(event.GetPosPixel());
    const auto target = square < 0 ? BoardView::kNoSquare : static_cast<std::uint8_t>(square);
    board_.pickSquare = target;
    board_.toSquare = target;
    dragInProgress = false;
    board_.RedrawSquare(board_.dragSquare);
    // The drop counts as accepted unless the query handler clears this. pickSquare and toSquare
    // are set before the query so that the handler can read them. A drop on the start square or
    // off the board enters no move in any case.
    board_.acceptDrop = true;
    if (board_.dropQuery.IsSet())
        board_.dropQuery.Call(&board_);
    if (board_.acceptDrop && board_.toSquare != board_.fromSquare && board_.toSquare < 64 &&
        board_.moveEntered.IsSet())
        board_.moveEntered.Call(&board_);
}

// ---- Construction ----

D3BoardWin::D3BoardWin(Window* area, BoardParams* settings, const Size& nominalSize, int)
    : BoardWindow(area, settings, false),
      pieceSolids(std::make_unique<D3SolidList>(kMaxPieces, true)),
      boardSolids(std::make_unique<D3SolidList>(kBoardSolids, true)),
      viewSettings(&D3Setting::Global()), nominalSize(nominalSize) {
    navTimer.ChangeTimeout(kNavTimeout);
    navTimer.ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&D3BoardWin::NavTimerHdl)));
    // A nominal width of 760 gives 760 / 3800 + 0.025 = 0.225.
    viewSettings->zoomAngle = nominalSize.Width() / 3800.0 + 0.025;
    viewSettings->defaultZoomAngle = viewSettings->zoomAngle;
    // The inlay comes before the image, which is a virtual device made for it.
    inlay = std::make_unique<D3BoardInlayWindow>(*this);
    BuildBoard(viewSettings->SqSize, viewSettings->BoardMargin);
    BuildPrototypes();
    viewSettings->UpdateCamera();
    image = std::make_unique<VirtualDevice>(*inlay);
    if (!viewSettings->wireFrame)
        image->ChangeBackgroundBrush(Brush(viewSettings->ColBG));
    inlay->Show();
    SetPosSizePixel(Point(0, 0), nominalSize);
    ShowNavControl(Point(0, 0));
}

D3BoardWin::~D3BoardWin() {
    // The timer and the pending deletion are stopped first, so that neither calls back into a
    // board being taken apart. The pads and the image go before the inlay they were created on.
    navTimer.Stop();
    navControlDeletion.Cancel();
    navControl.reset();
    closedNavControl.reset();
    keyFrames.clear();
    animationList.reset();
    image.reset();
    inlay.reset();
}

long D3BoardWin::NavTimerHdl(void*) {
    OnNavTimer();
    return 0;
}

void D3BoardWin::ShowNavControl(const Point& point) {
    navControl.reset();
    navControl = std::make_unique<NavControl>(inlay.get(), *this);
    // Centred 15 pixels right of and below the point, but never beyond the board's top-left
    // corner: the pad shown at the corner (the board's start) would otherwise hang over the
    // frame's menu bar and off the screen.
    const Point screen = inlay->OutputToScreenPixel(point);
    const Point corner = inlay->OutputToScreenPixel(Point(0, 0));
    navControl->ChangePosPixel(
        Point(std::max(corner.X(), screen.X() - NavControl::kWidth / 2 + 15),
              std::max(corner.Y(), screen.Y() - NavControl::kHeight / 2 + 15)));
    navControl->Show();
}

void D3BoardWin::ReleaseNavControl() {
    // The pad is put aside rather than destroyed, so that a call coming from the pad itself can
    // return into a living object. DeleteClosedNavControl destroys it later.
    closedNavControl = std::move(navControl);
    navControlDeletion.Schedule(
        Link(this, static_cast<Link::Function>(&D3BoardWin::DeleteClosedNavControl)), 0, 10);
}

long D3BoardWin::DeleteClosedNavControl(void*) {
    closedNavControl.reset();
    return 0;
}

// Squares of pitch 1.004 a overlap their neighbours a little, so no seam of background shows
// between them; the frame strips enclose a field of exactly 8 a.
void D3BoardWin::BuildBoard(double a, double m) {
    boardSolids = std::make_unique<D3SolidList>(kBoardSolids, true);
    const double w = 8 * a;
    const double g = 1.004 * a;
    const double h = 0.01 * a;
    const auto quad = [](const SString& name, std::initializer_list<D3Vector> corners,
                         const Color& color) {
        // The corners of all quads below run counter-clockwise seen from above. Keep that order:
        // normals are worked out from the finished faces, and MarkHiddenFaces drops a face whose
        // normal points away from the observer.
        auto solid = std::make_unique<D3Solid>(name, 4, 1);
        int i = 0;
        for (const D3Vector& corner : corners)
            solid->vertices[std::size_t(i++)].SetPosition(corner);
        solid->faces[0].index = {0, 1, 2, 3};
        solid->faces[0].count = 4;
        solid->faces[0].color = ToD3Color(color);
        return solid;
    };
    for (int s = 0; s < 64; ++s) {
        const int f = s / 8;
        const int r = s % 8;
        // Ranks run towards smaller x, files towards larger y. With a = 1 the first rank spans x
        // from 8.01 down to 7.006 and the eighth from 0.982 to -0.022, so the squares overshoot
        // the field of 8 slightly at both ends.
        const double x0 = w - r * g + h;
        const double x1 = w - (r + 1) * g + h;
        const double y0 = f * g - h;
        const double y1 = (f + 1) * g - h;
        const Color& color =
            (f + r) % 2 == 0 ? viewSettings->ColBlackSquares : viewSettings->ColWhiteSquares;
        boardSolids->Add(
            quad(SquareName(s), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}}, color)
                .release());
    }
    const Color& frame = viewSettings->ColMarg;
    boardSolids->Add(
        quad("BFTop", {{0, 0, 0}, {0, w, 0}, {-m, w + m, 0}, {-m, -m, 0}}, frame).release());
    boardSolids->Add(
        quad("BFLeft", {{w, 0, 0}, {0, 0, 0}, {-m, -m, 0}, {w + m, -m, 0}}, frame).release());
    boardSolids->Add(
        quad("BFRight", {{0, w, 0}, {w, w, 0}, {w + m, w + m, 0}, {-m, w + m, 0}}, frame)
            .release());
    boardSolids->Add(
        quad("BFBott", {{w, w, 0}, {w, 0, 0}, {w + m, -m, 0}, {w + m, w + m, 0}}, frame).release());
    auto block = std::make_unique<D3Solid>(SString("BFThick"), 8, 4);
    const D3Vector corners[] = {{w + m, -m, 0}, {w + m, w + m, 0}, {-m, w + m, 0}, {-m, -m, 0}};
    for (int i = 0; i < 4; ++i) {
        block->vertices[std::size_t(i)].SetPosition(corners[i]);
        block->vertices[std::size_t(i + 4)].SetPosition(corners[i] + D3Vector{0, 0, -kFrameDepth});
    }
    // Corner i + 4 lies straight below corner i. Side {1, 0, 4, 5} thus follows the top edge from
    // 1 to 0, drops to 4 and returns along the bottom to 5. The block has no top or bottom face.
    const std::array<std::array<int, 4>, 4> sides{
        {{1, 0, 4, 5}, {2, 1, 5, 6}, {3, 2, 6, 7}, {0, 3, 7, 4}}};
    for (std::size_t i = 0; i < sides.size(); ++i) {
        block->faces[i].index = sides[i];
        block->faces[i].count = 4;
        block->faces[i].color = ToD3Color(frame);
    }
    boardSolids->Add(block.release());
    for (int i = 0; i < boardSolids->Count(); ++i) {
        D3Solid& solid = *boardSolids->At(i);
        // Moves the board from 0..8a to -4a..4a, so that the origin is its middle, as SquareCentre
        // expects. Centroids and normals are taken after the move because the hidden-face test
        // compares them with the observer's place in the scene.
        solid.Translate({-4 * a, -4 * a, 0});
        solid.ComputeCentroidsAndNormals();
        solid.index = i;
    }
}

void D3BoardWin::BuildPrototypes() {
    constexpr PieceModel kOrder[] = {PieceModel::King,   PieceModel::Queen, PieceModel::Knight,
                                     PieceModel::Bishop, PieceModel::Rook,  PieceModel::Pawn};
    for (int black = 0; black < 2; ++black) {
        for (int kind = 0; kind < 6; ++kind) {
            auto model =
                BuildPieceModel(reader, kOrder[kind], viewSettings->Rotation, viewSettings->Pieces);
            model->SetColor(
                ToD3Color(black ? viewSettings->ColBlackPieces : viewSettings->ColWhitePieces));
            // Codes are 1 to 6 for white and 9 to 14 for black, in the order of kOrder. Men
            // already on the board are clones and keep their old shape and colour until
            // BuildPieces makes them anew.
            prototypes[std::size_t(PrototypeSlot(kind + 1 + 8 * black))] = std::move(model);
        }
    }
}

D3Solid* D3BoardWin::Prototype(int code) const {
    // Rejects codes whose low three bits are 0 or 7, such as 0, 7, 8 and 15; they have no
    // prototype.
    if ((code & 7) < 1 || (code & 7) > 6)
        return nullptr;
    return prototypes[std::size_t(PrototypeSlot(code & 15))].get();
}

D3Vector D3BoardWin::SquareCentre(int square) const {
    // With a = 1, a1 (square 0) lies at (3.5, -3.5) and h8 (square 63) at (-3.5, 3.5), matching
    // the squares that BuildBoard lays out.
    const double a = viewSettings->SqSize;
    return {a * (7 - square % 8) - 3.5 * a, a * (square / 8) - 3.5 * a, 0};
}

void D3BoardWin::PrepareSolid(D3Solid& solid) {
    // Projection comes first because it sets the screen points, the rectangle and the visible flag
    // that the other steps read. The shadow is projected even for a man outside the picture, since
    // it may still fall inside.
    ProjectSolid(solid);
    if (viewSettings->Shadows)
        ProjectShadow(solid);
    if (solid.visible) {
        MarkHiddenFaces(solid);
        ShadeFaces(solid);
        PreRender(solid);
    }
}

D3Solid* D3BoardWin::AddPiece(int code, int square) {
    const D3Solid* prototype = Prototype(code);
    if (prototype == nullptr)
        return nullptr;
    auto piece = prototype->Clone();
    // The clone is moved into place before its centroids are computed and before it is projected.
    // Its index is the square, by which FindPiece and HitTest know the man.
    piece->Translate(SquareCentre(square));
    piece->index = square;
    piece->ComputeCentroidsAndNormals();
    PrepareSolid(*piece);
    D3Solid* added = piece.get();
    if (!pieceSolids->Add(piece.release()))
        return nullptr;
    return added;
}

void D3BoardWin::BuildPieces() {
    pieceSolids = std::make_unique<D3SolidList>(kMaxPieces, true);
    for (int square = 0; square < 64; ++square)
        if (shownBoard[std::size_t(square)] != 0)
            AddPiece(shownBoard[std::size_t(square)], square);
    // RenderAll draws the men in list order, so the list has to be sorted again whenever a man is
    // added or the observer moves.
    pieceSolids->Sort(viewSettings->observer);
}

D3Solid* D3BoardWin::FindPiece(int square) const {
    for (D3Solid* piece : *pieceSolids)
        if (piece->index == square)
            return piece;
    return nullptr;
}

std::unique_ptr<D3Solid> D3BoardWin::TakePiece(int square) {
    return std::unique_ptr<D3Solid>(pieceSolids->Remove(FindPiece(square)));
}

void D3BoardWin::RebuildBoard() {
    // The new solids have no screen points yet; ApplySettings has to project them before they can
    // be drawn.
    BuildBoard(viewSettings->SqSize, viewSettings->BoardMargin);
}

void D3BoardWin::RebuildPieces() {
    WaitCursor wait;
    wait.Show();
    // The prototypes come first, since BuildPieces clones the men from them.
    BuildPrototypes();
    BuildPieces();
}

// ---- Projection and shading ----

void D3BoardWin::SetVisibility(D3Solid& solid) const {
    // Without an image the picture counts as empty, so no solid is visible and PrepareSolid makes
    // no sprite.
    const Size size = image ? image->GetOutputSizePixel() : Size(0, 0);
    solid.visible = Meets(solid.screenRect, CRectangle(0, 0, size.Width(), size.Height()));
}

void D3BoardWin::ProjectSolid(D3Solid& solid) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int lowest = INT_MIN;
    for (D3Vertex& v : solid.vertices) {
        viewSettings->Project(v.Position(), v.sx, v.sy);
        left = std::min(left, v.sx);
        top = std::min(top, v.sy);
        right = std::max(right, v.sx);
        bottom = std::max(bottom, v.sy);
        // Screen y grows downwards, so the largest sy is the lowest point on the screen. Of
        // several equal ones the first is kept as the anchor.
        if (v.sy > lowest) {
            lowest = v.sy;
            solid.anchorX = v.sx;
            solid.anchor = v.Position();
        }
    }
    solid.screenRect =
        solid.vertices.empty() ? CRectangle() : CRectangle(left, top, right + 1, bottom + 1);
    SetVisibility(solid);
}

// The outline stands upright through the piece, turned across the light, and is laid down
// on the board away from the light, lengthened by the light's low elevation.
void D3BoardWin::ProjectShadow(D3Solid& solid) {
    // (u1, u2) is the light's direction along the board, scaled to about length 1, and e is the
    // sine of its elevation. The 1e-6 prevents a division by zero: for light from straight above,
    // u1 and u2 become 0 and the shadow shrinks to one point.
    const D3Vector& light = viewSettings->light.Direction();
    const double s = std::sqrt(light.x * light.x + light.y * light.y + 1e-6);
    const double u1 = light.x / s;
    const double u2 = light.y / s;
    const double e = light.z / std::sqrt(light.Dot(light) + 1e-6);
    const D3Vector& at = solid.reference;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (D3Vertex& o : solid.shadowOutline) {
        // Light from (1, 0, 1) gives e of about 0.71, so an outline point 2 above the board lands
        // about 2.83 away, towards smaller x. Light level with the board has e = 0 and gives no
        // length at all.
        const double k = e != 0 ? (o.z + at.z) / e : 0;
        viewSettings->Project({at.x - u1 * k - u2 * o.x, at.y - u2 * k + u1 * o.x, 0}, o.sx, o.sy);
        left = std::min(left, o.sx);
        top = std::min(top, o.sy);
        right = std::max(right, o.sx);
        bottom = std::max(bottom, o.sy);
    }
    solid.shadowRect =
        solid.shadowOutline.empty() ? CRectangle() : CRectangle(left, top, right + 1, bottom + 1);
}

void D3BoardWin::MarkHiddenFaces(D3Solid& solid) const {
    // The product is positive when the normal points the same way as the line of sight, that is,
    // away from the observer. A face seen exactly edge-on gives 0 and is kept.
    for (D3Face& face : solid.faces)
        face.hidden = (face.centroid - viewSettings->observer).Dot(face.normal) > 0;
}

void D3BoardWin::ShadeFaces(D3Solid& solid) const {
    const D3Light& light = viewSettings->light;
    // With ambient 0.3, intensity 0.7 and a normal of length 1, a face turned to the light gets
    // 1.0, one edge-on to it 0.3, and one turned away -0.4, which is raised to 0. A light of
    // length 0 is divided by 1 instead.
    const double length = light.Length() > 0 ? light.Length() : 1;
    for (D3Face& face : solid.faces)
        face.shade = std::clamp(light.Ambient() +
                                    light.Intensity() * face.normal.Dot(light.Direction()) / length,
                                0.0, 1.0);
}

Color D3BoardWin::ShadeColor(const D3Color& color, double shade) {
    // The shade must lie in 0 to 1, as ShadeFaces leaves it: 200 at 0.5 gives 100. A larger one
    // would wrap in the mask, 200 at 1.5 giving 300 & 0xFF = 44.
    const auto part = [shade](std::uint16_t c) {
        return static_cast<int>(static_cast<long>(c * 256 * shade) / 256) & 0xFF;
    };
    return RgbColor(part(color.red), part(color.green), part(color.blue));
}

// ---- Drawing ----

void D3BoardWin::FillPolygon(OutputDevice& device, const CPolygon& polygon, const Color& color,
                             bool outline) {
    // Mask mode fills every face white whatever its colour, so PreRender can use the same drawing
    // code for both bitmaps. The cast below needs Point to be laid out like the platform's POINT.
    device.ChangeFillInBrush(Brush(maskMode ? Color(ColorWhite) : color));
    device.ChangePen(outline ? Pen(Color(ColorBlack), 1, plat::PS_SOLID) : Pen(plat::PS_NULL));
    plat::Polygon(device.GethDC(), reinterpret_cast<const plat::POINT*>(polygon.GetPointArr()),
                  polygon.Count());
}

void D3BoardWin::FillShadowPolygon(OutputDevice& device, const CPolygon& polygon) {
    device.ChangeFillInBrush(Brush(RgbColor(kShadowGrey, kShadowGrey, kShadowGrey)));
    device.ChangePen(Pen(plat::PS_NULL));
    // This mode ANDs the grey with what is already there, so the squares show through the shadow.
    // Where two shadows overlap it gets no darker, since the same AND a second time changes
    // nothing. The old mode is put back for later drawing.
    const int previous = plat::SetROP2(device.GethDC(), plat::R2_MASKPEN);
    const CPolygon limited = Shifted(polygon, Point(0, 0), kMaxShadowPoints);
    plat::Polygon(device.GethDC(), reinterpret_cast<const plat::POINT*>(limited.GetPointArr()),
                  limited.Count());
    plat::SetROP2(device.GethDC(), previous);
}

void D3BoardWin::PutSprite(OutputDevice& device, const D3Solid& solid) {
    const unsigned long previous = device.GetRasterOp();
    const Point at = solid.screenRect.TopLeft();
    // Two steps make a transparent copy. The OR with the mask turns the man's area white and
    // leaves the rest; the AND with the colour bitmap, white around the man, then puts in his
    // colours and again leaves the rest. In the other order the OR would wipe the colours out.
    device.ChangeRasterOp(plat::SRCPAINT);
    device.DrawBitmap(at, solid.maskBitmap.GetHBitmap());
    device.ChangeRasterOp(plat::SRCAND);
    device.DrawBitmap(at, solid.colorBitmap.GetHBitmap());
    device.ChangeRasterOp(previous);
}

void D3BoardWin::DrawFilled(const D3Solid& solid, OutputDevice& device, bool outline) {
    for (const D3Face& face : solid.faces) {
        if (face.hidden)
            continue;
        // renderOrigin is (0, 0) for drawing into the image and the sprite's top-left corner while
        // PreRender fills its own small bitmaps.
        FillPolygon(device, Shifted(solid.FacePolygon(face), renderOrigin, kMaxFacePoints),
                    ShadeColor(face.color, face.shade), outline);
    }
}

void D3BoardWin::DrawWire(const D3Solid& solid, OutputDevice& device) {
    device.ChangePen(Pen(Color(ColorBlack), 1, plat::PS_SOLID));
    for (const D3Face& face : solid.faces) {
        if (face.hidden)
            continue;
        const CPolygon polygon = solid.FacePolygon(face);
        for (int i = 0; i < polygon.Count(); ++i)
            device.DrawLine(polygon[unsigned(i)], polygon[unsigned((i + 1) % polygon.Count())]);
    }
}

void D3BoardWin::PreRender(D3Solid& solid) {
    // The bitmaps are as large as screenRect and fit only the current projection, so they have to
    // be made again when the view changes.
    const Size size(solid.screenRect.GetWidth(), solid.screenRect.GetHeight());
    VirtualDevice memory(*inlay);
    memory.SetOutputSize(size, false);
    renderOrigin = solid.screenRect.TopLeft();
    // The mask pass draws a white man on black, the colour pass the same faces on white, as
    // PutSprite needs them. maskMode and renderOrigin are put back because the board's faces go
    // through the same fill methods.
    maskMode = true;
    memory.ChangeBackgroundBrush(Brush(Color(ColorBlack)));
    memory.Erase();
    DrawFilled(solid, memory, false);
    solid.maskBitmap = memory.GetBitmap(Point(0, 0), size);
    maskMode = false;
    memory.ChangeBackgroundBrush(Brush(Color(ColorWhite)));
    memory.Erase();
    DrawFilled(solid, memory, viewSettings->Grating);
    solid.colorBitmap = memory.GetBitmap(Point(0, 0), size);
    renderOrigin = Point(0, 0);
}

void D3BoardWin::DrawShadows(OutputDevice& device) {
    for (D3Solid* piece : *pieceSolids) {
        std::vector<Point> points;
        for (const D3Vertex& o : piece->shadowOutline)
            points.emplace_back(o.sx, o.sy);
        FillShadowPolygon(device, CPolygon(unsigned(points.size()), points.data()));
    }
}

void D3BoardWin::RenderAll() {
    WaitCursor wait;
    if (!viewSettings->preview)
        wait.Show();
    image->ChangeBackgroundBrush(Brush(viewSettings->ColBG));
    image->Erase();
    // A preview draws the bare board, without men, shadows or wait cursor. OnNavTimer ends it and
    // has the full picture drawn.
    const bool pieces = !viewSettings->preview;
    if (viewSettings->wireFrame) {
        for (D3Solid* solid : *boardSolids)
            DrawWire(*solid, *image);
        if (pieces) {
            if (viewSettings->Shadows)
                DrawShadows(*image);
            for (D3Solid* piece : *pieceSolids)
                DrawWire(*piece, *image);
        }
        return;
    }
    for (D3Solid* solid : *boardSolids)
        if (solid->visible)
            DrawFilled(*solid, *image, false);
    if (!pieces)
        return;
    // All shadows are laid before the first man is drawn, so none falls across a man.
    if (viewSettings->Shadows)
        DrawShadows(*image);
    for (D3Solid* piece : *pieceSolids) {
        if (!piece->visible)
            continue;
        PreRender(*piece);
        PutSprite(*image, *piece);
    }
}

void D3BoardWin::RefreshVisibility() {
    // Reads the visible flags that the projection set, so ProjectAll has to run first. During a
    // preview the men are skipped here and there, and their data stays out of date until it ends.
    if (!viewSettings->preview) {
        for (D3Solid* piece : *pieceSolids) {
            if (piece->visible) {
                MarkHiddenFaces(*piece);
                ShadeFaces(*piece);
            }
        }
        pieceSolids->Sort(viewSettings->observer);
    }
    for (D3Solid* solid : *boardSolids) {
        if (solid->visible) {
            MarkHiddenFaces(*solid);
            ShadeFaces(*solid);
        }
    }
    // Turns the constructor's formula round: a zoom of 0.225 at width 760 gives 0.2 / 760 = 1 /
    // 3800.
    viewSettings->SizeCoeff = (viewSettings->zoomAngle - 0.025) / nominalSize.Width();
}

void D3BoardWin::ProjectAll() {
    if (!viewSettings->preview) {
        for (D3Solid* piece : *pieceSolids) {
            ProjectSolid(*piece);
            if (viewSettings->Shadows)
                ProjectShadow(*piece);
        }
    }
    for (D3Solid* solid : *boardSolids)
        ProjectSolid(*solid);
}

void D3BoardWin::CopyImage(const CRectangle& clip) {
    if (clip.IsEmpty())
        return;
    const Size size = image->GetOutputSizePixel();
    // The clip limits the copy to the changed part. It is lifted again so that later drawing in
    // the window is not cut off.
    inlay->ChangeClipRegion(Region(clip));
    inlay->DrawOutDev(Point(0, 0), size, Point(0, 0), size, *image, 255);
    inlay->ChangeClipRegion();
    inlay->ReleaseDevice();
}

void D3BoardWin::ApplySettings(const D3Setting& other) {
    // Flip, SetFlipped and the timer pass the board's own settings, and then there is nothing to
    // copy. Square size, margin, piece detail and the colours of men and squares are built into
    // the solids, so changing those needs RebuildBoard or RebuildPieces as well.
    if (&other != viewSettings)
        *viewSettings = other;
    if (viewSettings->SizeCoeff == 0)
        viewSettings->zoomAngle = nominalSize.Width() / 3400.0 + 0.025;
    // Each step from here on reads what the one before it wrote: camera, screen points, hidden
    // faces and shades, then the picture.
    viewSettings->UpdateCamera();
    ProjectAll();
    RefreshVisibility();
    RenderAll();
    const Size size = image->GetOutputSizePixel();
    CopyImage(CRectangle(Point(0, 0), size));
}

void D3BoardWin::Resize() {
    // Both are made late in the constructor; a call before that has nothing to lay out.
    if (!inlay || !image)
        return;
    const Size requested = GetOutputSizePixel();
    inlay->SetPosSizePixel(Point(0, 0), requested);
    image->SetOutputSize(requested, true);
    if (image->GetOutputSizePixel().Width() < requested.Width())
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ShowError(
                SString("Couldn't initialise 3D graphics\nPlease try color reduction."));
    // The image may have come out smaller than asked for, so the centre is taken from its real
    // size: 800 by 600 gives (400, 300).
    const Size size = image->GetOutputSizePixel();
    viewSettings->centreX = static_cast<std::int16_t>(size.Width() / 2);
    viewSettings->centreY = static_cast<std::int16_t>(size.Height() / 2);
    viewSettings->UpdateCamera();
    ProjectAll();
    RefreshVisibility();
    RenderAll();
    inlay->Invalidate();
    for (D3Solid* solid : *pieceSolids)
        solid->visible = true;
    for (D3Solid* solid : *boardSolids)
        solid->visible = true;
    if (navControl) {
        navControl->ChangePosPixel(OutputToScreenPixel(Point(size.Width() - 160, 30)));
        navControl->Show();
        navControl->Update();
    }
}

Size D3BoardWin::LimitSize(const Size& size) {
    // Each side is limited on its own, so the proportions may change: with 760 by 570 as the
    // limit, 1000 by 400 becomes 760 by 400.
    return Size(std::min(size.Width(), nominalSize.Width()),
                std::min(size.Height(), nominalSize.Height()));
}

// ---- Showing positions ----

void D3BoardWin::ShowPositionWithMarks(const Board& board, const BoardMarks&, bool force) {
    ShowPosition(board, force);
}

void D3BoardWin::ShowPosition(const Board& board, bool) {
    // The force flag has no effect: ShowBoard compares with shownBoard and works only on squares
    // that differ.
    ShowBoard(board);
}

void D3BoardWin::ShowBoard(const Board& board) {
    D3RedrawList list(*this);
    WaitCursor wait;
    // A plain move counts 2, a capture 3 because the target square changes in both passes, and
    // castling 4, which is enough for the wait cursor.
    int changes = 0;
    const auto count = [&] {
        if (++changes >= kWaitCursorChanges)
            wait.Show();
    };
    // First pass: men that vanish or are replaced are taken off and painted over. Setting shown to
    // 0 makes the second pass see a replaced man's square as one still to be filled.
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = board.squares[square];
        std::uint8_t& shown = shownBoard[std::size_t(square)];
        if (code == shown || shown == 0)
            continue;
        count();
        if (std::unique_ptr<D3Solid> old = TakePiece(square)) {
            // An overlap found for an earlier square may have queued this man already, so he is
            // struck from the list before he is destroyed at the end of this block. He has left
            // pieceSolids too, so CollectRegion cannot queue him again.
            list.RemoveSolid(old.get());
            CollectRegion(list, old.get(), old->screenRect, true);
            list.Include(old->screenRect);
            if (viewSettings->Shadows)
                list.Include(old->shadowRect);
        } else {
            LogDrawingProblemOnce(SString("pOldObj not found!! ") + SquareName(square));
        }
        shown = 0;
    }
    list.SortSolids();
    list.Paint(*image);
    list.Reset(false);
    bool added = false;
    for (int square = 0; square < 64; ++square) {
        const std::uint8_t code = board.squares[square];
        if (code == shownBoard[std::size_t(square)] || code == 0)
            continue;
        count();
        if (D3Solid* piece = AddPiece(code, square)) {
            CollectRegion(list, piece, piece->screenRect, false);
            list.Include(piece->screenRect);
            if (viewSettings->Shadows)
                list.Include(piece->shadowRect);
            added = true;
        }
        // Recorded even when no solid could be made, so that the next call does not try the same
        // square again.
        shownBoard[std::size_t(square)] = code;
    }
    if (added) {
        pieceSolids->Sort(viewSettings->observer);
        list.SortSolids();
        list.Paint(*image);
    }
    // The window is updated once, after both passes, so the half-changed position is not shown.
    CopyImage(list.Dirty());
}

// ---- Region collection ----

void D3BoardWin::CollectRegion(D3RedrawList& list, D3Solid* solid, const CRectangle& region,
                               bool removing) {
    // solid is null for a square mark, which then has an empty shadow. For a man being removed,
    // his key, the square number, is excluded so that his own shadow is not laid down again.
    const CRectangle shadow = solid ? solid->shadowRect : CRectangle();
    if (viewSettings->Shadows && solid) {
        if (!removing && shadowFlag) {
            std::vector<Point> points;
            for (const D3Vertex& o : solid->shadowOutline)
                points.emplace_back(o.sx, o.sy);
            list.AddShadow(CPolygon(unsigned(points.size()), points.data()), solid->index);
        } else if (removing) {
            list.ExcludeKey(solid->index);
        }
    }
    CollectOverlaps(list, solid, region, shadow, removing);
    // What a piece leaves behind is board and background; a piece being added or a mark
    // covers the board and needs none of it.
    if (!removing)
        return;
    const bool withShadow = viewSettings->Shadows && shadowFlag && !shadow.IsEmpty();
    // Places 0 to 67 are the squares and the four frame strips. Each is a single face, so faces[0]
    // covers all of it.
    for (int i = 0; i < kFrameBlock; ++i) {
        const D3Solid& part = *boardSolids->At(i);
        const Color color = ShadeColor(part.faces[0].color, part.faces[0].shade);
        const CPolygon face = part.FacePolygon(part.faces[0]);
        if (Meets(region, part.screenRect))
            list.AddPolygon(ClipToRectangle(face, region), color);
        if (withShadow && Meets(shadow, part.screenRect))
            list.AddPolygon(ClipToRectangle(face, shadow), color);
    }
    CollectSurround(list, region, withShadow ? shadow : CRectangle());
}

// Pieces that overlap the region, or the shadow of the solid, are drawn again, and with them
// whatever overlaps those.
void D3BoardWin::CollectOverlaps(D3RedrawList& list, D3Solid* solid, const CRectangle& region,
                                 const CRectangle& shadow, bool removing) {
    const auto distance = [this](const D3Solid* s) {
        const D3Vector d = s->reference - viewSettings->observer;
        return d.Dot(d);
    };
    const auto recurse = [&](D3Solid* piece, bool forceShadow) {
        // The flag decides whether the shadows of the men reached from here are redrawn with them.
        // It is put back afterwards so that the next man in the loop starts from the caller's
        // value.
        const bool saved = shadowFlag;
        if (forceShadow)
            shadowFlag = true;
        CollectRegion(list, piece, piece->screenRect, false);
        shadowFlag = saved;
    };
    for (int i = 0; i < pieceSolids->Count(); ++i) {
        D3Solid* piece = pieceSolids->At(i);
        if (Meets(region, piece->screenRect)) {
            // Around an added man, only men as near to the observer as he is, or nearer, can cover
            // him and need drawing again. He meets his own rectangle and so enters the list here,
            // without recursing into himself. That the recursion ends rests on AddSolid refusing a
            // man who is already listed.
            const bool qualifies =
                removing || solid == nullptr || distance(piece) <= distance(solid);
            if (qualifies && list.AddSolid(piece) && piece != solid)
                recurse(piece, false);
        }
        if (!viewSettings->Shadows)
            continue;
        // The shadow lies on the board beneath the men, so a man it reaches on the screen has to
        // be drawn again on top of it.
        if ((shadowFlag || removing) && Meets(shadow, piece->screenRect) && list.AddSolid(piece))
            recurse(piece, false);
        // Repainting the ground wipes out the shadows that cross it, so the men who cast them are
        // queued with their shadows forced on.
        if ((removing || solid == nullptr) && Meets(region, piece->shadowRect) &&
            list.AddSolid(piece))
            recurse(piece, true);
    }
}

// The background around the board: four quadrilaterals that reach outwards from the frame's
// outer edges.
void D3BoardWin::CollectSurround(D3RedrawList& list, const CRectangle& region,
                                 const CRectangle& shadow) {
    const auto corner = [this](int place) {
        // Vertex 3 of each strip is an outer corner of the frame. Taken as top, right, bottom,
        // left they go round the board in order, so a lies opposite c and b opposite d, and moving
        // each one away from its opposite leads outwards.
        const D3Vertex& v = boardSolids->At(place)->vertices[3];
        return Point(v.sx, v.sy);
    };
    const Point a = corner(kFrameTop);
    const Point b = corner(kFrameRight);
    const Point c = corner(kFrameBottom);
    const Point d = corner(kFrameLeft);
    const Point quads[4][4] = {{a, Offset(a, c, 1), Offset(b, d, 1), b},
                               {b, Offset(b, d, 1), Offset(c, a, 1), c},
                               {c, Offset(c, a, 1), Offset(d, b, 1), d},
                               {d, Offset(d, b, 1), Offset(a, c, 1), a}};
    for (const auto& quad : quads) {
        const CPolygon polygon(4, quad);
        if (!region.IsEmpty())
            list.AddPolygon(ClipToRectangle(polygon, region), viewSettings->ColBG);
        if (!shadow.IsEmpty())
            list.AddPolygon(ClipToRectangle(polygon, shadow), viewSettings->ColBG);
    }
}

// ---- Marks ----

CPolygon D3BoardWin::SquarePolygon(int square) const {
    const D3Solid& solid = *boardSolids->At(square);
    return solid.FacePolygon(solid.faces[0]);
}

void D3BoardWin::ToggleSimpleMark(int square) {
    const D3Solid& solid = *boardSolids->At(square);
    image->ChangeFillInBrush(Brush(RgbColor(kShadowGrey, kShadowGrey, kShadowGrey)));
    image->ChangePen(Pen(plat::PS_NULL));
    // XOR with the same grey twice gives back the old picture, so one call marks and the next
    // unmarks. In this mode each MarkSquare needs exactly one RedrawSquare to follow it, and the
    // colour asked for plays no part.
    const int previous = plat::SetROP2(image->GethDC(), plat::R2_XORPEN);
    const CPolygon face = SquarePolygon(square);
    plat::Polygon(image->GethDC(), reinterpret_cast<const plat::POINT*>(face.GetPointArr()),
                  face.Count());
    plat::SetROP2(image->GethDC(), previous);
    CopyImage(solid.screenRect);
}

void D3BoardWin::PaintSquare(int square, const Color& color) {
    // Values such as kNoSquare end here, so callers can pass on a square they have not checked.
    if (square < 0 || square > 63)
        return;
    if (viewSettings->SqMarkSimple) {
        ToggleSimpleMark(square);
        return;
    }
    const D3Solid& solid = *boardSolids->At(square);
    D3RedrawList list(*this);
    list.AddPolygon(SquarePolygon(square), color);
    list.Include(solid.screenRect);
    if (const D3Solid* piece = FindPiece(square))
        list.Include(piece->screenRect);
    // Without a solid and without removing, this queues the men who stand over the square or cast
    // a shadow on it. Neighbouring squares are left alone, since painting this one does not change
    // them.
    CollectRegion(list, nullptr, solid.screenRect, false);
    list.SortSolids();
    list.Paint(*image);
    CopyImage(list.Dirty());
}

void D3BoardWin::MarkSquare(int square) {
    PaintSquare(square, viewSettings->markColor);
}

void D3BoardWin::RedrawSquare(int square) {
    if (square < 0 || square > 63)
        return;
    const D3Face& face = boardSolids->At(square)->faces[0];
    // The square's own colour with its current shade is what RenderAll used, so the repaired
    // square matches the rest.
    PaintSquare(square, ShadeColor(face.color, face.shade));
}

void D3BoardWin::MarkLastMove(const ::Move& move) {
    if (lastMoveMarked)
        RedrawSquare(lastMoveSquare);
    lastMoveMarked = true;
    lastMoveSquare = move.to;
    MarkSquare(move.to);
}

void D3BoardWin::CancelDrag() {
    // With the flag off, the inlay ignores dragging and the mouse-up until the next press.
    inlay->dragInProgress = false;
    RedrawSquare(dragSquare);
}

void D3BoardWin::RestoreDragMark() {
    if (lastMoveMarked && inlay->dragInProgress)
        MarkSquare(dragSquare);
}

// ---- Orientation ----

void D3BoardWin::Flip() {
    viewSettings->TurnHalf();
    ApplySettings(*viewSettings);
}

void D3BoardWin::SetFlipped(bool flipped) {
    viewSettings->ViewFromSide(flipped);
    ApplySettings(*viewSettings);
}

void D3BoardWin::OnNavTimer() {
    // Stopped first, so that the timer acts once for each start. If no preview is on, nothing is
    // redrawn.
    navTimer.Stop();
    if (viewSettings->preview) {
        viewSettings->preview = false;
        ApplySettings(*viewSettings);
    }
}

// ---- Picking ----

int D3BoardWin::HitTest(const Point& point) {
    // Men rise over the squares behind them, so two candidates are weighed: the man whose
    // rectangle has its centre nearest the point, and the square under the point. With squared
    // distances of 400 for the man and 100 for the square, the square wins; otherwise the answer
    // is the man's own square, or -1 if there is no man either.
    const D3Solid* piece = nullptr;
    long best = 1000000;
    for (const D3Solid* candidate : *pieceSolids) {
        if (!candidate->screenRect.IsInside(point))
            continue;
        const long d = candidate->screenRect.Center().GetSqDistance(point);
        if (d < best) {
            best = d;
            piece = candidate;
        }
    }
    // Neighbouring squares overlap a little. A point in the overlap goes to the first square
    // found, and no other is tried.
    for (int square = 0; square < 64; ++square) {
        const D3Solid& solid = *boardSolids->At(square);
        if (!solid.screenRect.IsInside(point) || !PointInPolygon(SquarePolygon(square), point))
            continue;
        if (solid.screenRect.Center().GetSqDistance(point) < best)
            return square;
        break;
    }
    return piece ? piece->index : -1;
}

// ---- Moves ----

void D3BoardWin::ShowMoveMade(bool, int, int, int promotion) {
    // The squares come from the board's own fromSquare and toSquare; of the arguments only the
    // promotion is used.
    const int from = fromSquare;
    ClassicalPosition position;
    // shownBoard still holds the position before the move, but neither the side to move nor the
    // castling rights. The side is read from the colour bit of the man on the start square, and
    // all rights are granted so that castling is not ruled out. The mask with 63 keeps the index
    // inside the board.
    position.SetUp(shownBoard.data(), (shownBoard[std::size_t(from & 63)] & 8) ? 1 : 0,
                   Castling::kAll, 0);
    ::Move move(from, toSquare, promotion);
    ChessPosition::CompleteMove(position, move);
    AnimateMoves(move, ::Move(), ::Move(), false, false);
}
