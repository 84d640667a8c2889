/*
 * Lets the user set up a chess position with a clickable board, a piece palette, castling and
 * en-passant controls and the clipboard. While the dialog is open, the pieces live in the board
 * window and the rest of the position lives in the controls; a cloned position serves for deriving
 * castling rights and testing validity. Mouse input changes the board and then calls back into the
 * dialog, which brings castling boxes, en-passant field and OK button into line. Code that
 * replaces the board must do the same and also repaint. The caller's position and move number are
 * written when OK is pressed and not before.
 */
#include "app/dialogs/entry/posinputdialog.h"

#include "app/chess/classicalposition.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/sound.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/controlwnd.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/window/clipboard.h"
#include "platform/window/cursorresource.h"
#include "platform/window/gdi.h"
#include "platform/window/screen.h"
#include "platform/window/syscolor.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr const char* kBoardClass = "ArdenixPosInpBoard";
// Timer numbers are per window, so this one needs to be unique among the board window's timers
// alone.
constexpr plat::UINT_PTR kHoldTimer = 1;
// The dialog's margin left of the board, in pixels.
constexpr int kMargin = 10;
// Squares are at least this many pixels wide.
constexpr int kMinSquare = 30;
// Catalog texts.
constexpr int kPositionTitle = 1225;
// The catalog's "White" and "Black" (its texts 62 and 63 are "No" and "Yes").
constexpr int kWhiteText = 1100;
constexpr int kBlackText = 1101;
constexpr int kMirrorLeft = 15;
constexpr int kMirrorRight = 16;
constexpr int kCastlingText = 115;
constexpr int kSideText = 116;
constexpr int kClearText = 114;
constexpr int kInitialText = 915;
constexpr int kMoveNumberText = 1103;
constexpr int kEnPassantText = 956;
// The order matters: the text at index n goes to the control numbered kCopy + n.
constexpr std::array<int, 4> kClipboardTexts = {952, 953, 954, 955};

// Red sits in the lowest byte, as COLORREF wants it: Rgb(244, 223, 193) gives 0xC1DFF4.
constexpr plat::COLORREF Rgb(int red, int green, int blue) {
    return static_cast<plat::COLORREF>(red | (green << 8) | (blue << 16));
}

// The castling boxes with the right each stands for.
// The square colour of the palette set, left out when its pictures are drawn.
constexpr plat::COLORREF kMagenta = Rgb(255, 0, 255);

// Ties a check box to one bit of the castling mask. Reading, showing and refreshing the rights all
// loop over the table of these pairs, so box and bit are matched in one place.
struct CastlingBox {
    int id;
    std::uint8_t right;
};
constexpr std::array<CastlingBox, 4> kCastlingBoxes = {{
    {CPosInputDialog::kWhiteShort, Castling::kWhiteShort},
    {CPosInputDialog::kWhiteLong, Castling::kWhiteLong},
    {CPosInputDialog::kBlackShort, Castling::kBlackShort},
    {CPosInputDialog::kBlackLong, Castling::kBlackLong},
}};

// Maps window handles to their board objects, since a window procedure is a plain function and
// receives just the handle. Being a function-local static, the map is built on first use.
std::map<plat::HWND, DialogBoard*>& Boards() {
    static std::map<plat::HWND, DialogBoard*> boards;
    return boards;
}

// The file (1-8) of an en-passant text's first character: "a"-"h" or "1"-"8"; 0 otherwise.
int EnPassantFile(const std::string& text) {
    if (text.empty())
        return 0;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // Upper-case letters are accepted too, so "E", "e" and "5" all give 5.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (first >= 'A' && first <= 'H')
        return first - 'A' + 1;
    if (first >= '1' && first <= '8')
        return first - '0';
    return 0;
}

// A control's rectangle in the dialog's client pixels.
plat::RECT ClientRectOf(plat::HWND dialog, plat::HWND control) {
    // Only the top-left corner is converted to client pixels; the far corner is rebuilt from the
    // size, which is the same in screen and client pixels.
    plat::RECT rect;
    plat::GetWindowRect(control, &rect);
    plat::POINT topLeft{rect.left, rect.top};
    plat::ScreenToClient(dialog, &topLeft);
    return plat::RECT{topLeft.x, topLeft.y, topLeft.x + rect.right - rect.left,
                      topLeft.y + rect.bottom - rect.top};
}

int Width(const plat::RECT& rect) {
    return rect.right - rect.left;
}
int Height(const plat::RECT& rect) {
    return rect.bottom - rect.top;
}

void PlaceControl(plat::HWND control, int x, int y, int width, int height) {
    plat::SetWindowPos(control, nullptr, x, y, width, height,
                       plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

// Describes the piece pictures to request from the cache. The board set has real square colours;
// the palette set has magenta squares that can be keyed out later. Smoothed edges would mix
// magenta into the outline, where an exact colour match no longer removes it.
PieceSetKey BoardPieceKey(int squareSize, bool palette) {
    PieceSetKey key;
    key.size = squareSize;
    const auto colour = [](plat::COLORREF word) { return Color(static_cast<unsigned long>(word)); };
    key.design = BoardDesign(colour(Rgb(254, 251, 214)), colour(Rgb(0, 0, 0)),
                             colour(palette ? kMagenta : Rgb(244, 223, 193)),
                             colour(palette ? kMagenta : Rgb(182, 135, 107)), false, false);
    // The palette's squares are the buttons' transparent colour: no blended edges, no shadow.
    key.antiAlias = !palette;
    key.shadow = palette ? 0 : key.shadow;
    return key;
}

// The clipboard's bytes of the format as text, up to the first zero; false when the format
// is missing, and false with tooLong set when it holds the limit or more.
bool ClipboardText(plat::UINT format, std::string& text, bool& tooLong) {
    tooLong = false;
    // The order of the test matters: the clipboard is opened only when the format is there, so the
    // early return never leaves it open.
    if (!plat::IsClipboardFormatAvailable(format) || !plat::OpenClipboard(nullptr))
        return false;
    plat::ByteBlock bytes;
    const bool found = plat::GetClipboardData(format, bytes) != 0;
    plat::CloseClipboard();
    if (!found)
        return false;
    // Clipboard memory can be larger than its text, so the length is measured to the first zero
    // byte, or to the end of the block when there is none.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    if (static_cast<std::size_t>(end - bytes.begin()) >= CPosInputDialog::kClipboardLimit) {
        tooLong = true;
        return false;
    }
    text.assign(bytes.begin(), end);
    return true;
}

// Removes all quotes at both ends, not just one pair, and keeps those inside the text. A text made
// of quotes alone becomes empty.
std::string StripQuotes(std::string text) {
    while (!text.empty() && text.front() == '"')
        text.erase(text.begin());
    while (!text.empty() && text.back() == '"')
        text.pop_back();
    return text;
}

// A copy of a piece picture of the palette set in which its magenta square takes the colour
// of the button face, so that a palette button shows the piece alone; owned by the caller,
// null when the picture is missing.
plat::HBITMAP OnButtonFace(plat::HWND window, plat::HBITMAP piece) {
    plat::BITMAP info;
    if (piece == nullptr || !plat::GetObject(piece, &info))
        return nullptr;
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    const plat::HDC screen = plat::GetDC(window);
    const plat::HBITMAP copy = plat::CreateCompatibleBitmap(screen, width, height);
    const plat::HDC target = plat::CreateCompatibleDC(screen);
    const plat::HDC source = plat::CreateCompatibleDC(screen);
    // The bitmaps are drawn on through memory contexts. Both are selected out again before the
    // contexts are deleted, because a bitmap still selected into one context can't be used freely
    // by another.
    const plat::HGDIOBJ oldTarget = plat::SelectObject(target, copy);
    const plat::HGDIOBJ oldSource = plat::SelectObject(source, piece);
    const plat::HBRUSH face = plat::CreateSolidBrush(plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::FillRect(target, plat::RECT{0, 0, width, height}, face);
    // Pixels of exactly this magenta are skipped, so the button-face colour filled in before shows
    // through around the piece.
    plat::TransparentBlt(target, 0, 0, width, height, source, 0, 0, width, height, kMagenta);
    plat::DeleteObject(face);
    plat::SelectObject(source, oldSource);
    plat::SelectObject(target, oldTarget);
    plat::DeleteDC(source);
    plat::DeleteDC(target);
    plat::ReleaseDC(window, screen);
    return copy;
}

} // namespace

SString VariantDisplayName(int variant) {
    // The leading 0 is a filler that lets the variant number index the table directly; the range
    // check below keeps it from being looked up.
    static constexpr std::array<int, 6> messages = {0, 3081, 3082, 3114, 3119, 3611};
    if (variant < 1 || variant > 5)
        return SString();
    return GetUiMessageText(messages[static_cast<std::size_t>(variant)], true);
}

// ---- DialogBoard ----

DialogBoard::DialogBoard(plat::HWND parent, PieceBMPSet* pieces) : pieces(pieces) {
    // The window class is shared by all boards and registered once. The window is created hidden,
    // sized to eight squares a side, and entered in the map after creation; messages sent during
    // creation therefore get default handling.
    if (!plat::IsClassRegistered(kBoardClass))
        plat::RegisterClass(plat::WNDCLASS{kBoardClass, &DialogBoard::Procedure});
    const int side = 8 * GetSquareSize();
    window = plat::CreateWindowEx(0, kBoardClass, "", plat::WS_CHILD, 0, 0, side, side, parent, 0);
    Boards()[window] = this;
}

DialogBoard::~DialogBoard() {
    // The entry goes first, so that messages sent while the window is being destroyed no longer
    // reach this half-destroyed object. The window may already be gone together with its parent,
    // hence the check.
    Boards().erase(window);
    if (plat::IsWindow(window))
        plat::DestroyWindow(window);
}

int DialogBoard::GetSquareSize() const {
    return pieces->GetSquareSize().Width();
}

// Copies one square's picture to its place. Squares are numbered file * 8 + rank, both from 0, and
// rank 0 is at the bottom. For e4, file 4 and rank 3 give index 35, drawn four squares from the
// left and 7 - 3 = 4 from the top. An even sum of file and rank marks the a1 colour, passed as 1.
void DialogBoard::DrawSquareOn(plat::HDC dc, int square) {
    const int side = GetSquareSize();
    const int file = FileOfSquare(square);
    const int rank = RankOfSquare(square);
    const int squareColour = (file + rank) % 2 == 0 ? 1 : 0;
    const int code = board[square];
    const int index = file * 8 + rank;
    const Bitmap image = code ? pieces->GetPieceBitmap(Piece::KindOf(code), Piece::ColourOf(code),
                                                       squareColour, index)
                              : pieces->GetSquareBitmap(index);
    const plat::HBITMAP bitmap = image.GetHBitmap();
    const plat::HDC memory = plat::CreateCompatibleDC(dc);
    const plat::HGDIOBJ old = plat::SelectObject(memory, bitmap);
    plat::BitBlt(dc, file * side, (7 - rank) * side, side, side, memory, 0, 0, plat::SRCCOPY);
    plat::SelectObject(memory, old);
    plat::DeleteDC(memory);
}

// Paints at once instead of waiting for a paint message, so a click shows its result immediately.
void DialogBoard::DrawSquare(int square) {
    const plat::HDC dc = plat::GetDC(window);
    DrawSquareOn(dc, square);
    plat::ReleaseDC(window, dc);
}

void DialogBoard::Paint() {
    const plat::HDC dc = plat::GetDC(window);
    for (int square = 0; square < 64; ++square)
        DrawSquareOn(dc, square);
    plat::ReleaseDC(window, dc);
}

plat::LRESULT DialogBoard::HandleMessage(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    if (message == plat::WM_PAINT) {
        plat::PAINTSTRUCT paint;
        // BeginPaint also clears the window's update region; without it the system would keep
        // sending WM_PAINT.
        const plat::HDC dc = plat::BeginPaint(window, &paint);
        for (int square = 0; square < 64; ++square)
            DrawSquareOn(dc, square);
        plat::EndPaint(window, &paint);
        return 0;
    }
    return plat::DefWindowProc(window, message, wParam, lParam);
}

plat::LRESULT DialogBoard::Procedure(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                     plat::LPARAM lParam) {
    // Windows not in the map, which includes a board still being created or already being
    // destroyed, get the default handling.
    const auto found = Boards().find(hwnd);
    if (found == Boards().end())
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    return found->second->HandleMessage(message, wParam, lParam);
}

// ---- PosInpBoard ----

PosInpBoard::PosInpBoard(plat::HWND parent, PieceBMPSet* pieces, CPosInputDialog& dialog)
    : DialogBoard(parent, pieces), dialog(dialog) {}

// Turns client pixels into a square, clamped to the board since a captured mouse can report points
// outside it. With 40-pixel squares, (170, 130) gives file 4 and rank 7 - 3 = 4, which is e5.
int PosInpBoard::SquareAt(int x, int y) const {
    const int side = GetSquareSize();
    const int file = std::clamp(x / side, 0, 7);
    const int rank = std::clamp(7 - y / side, 0, 7);
    return MakeSquare(file, rank);
}

// Starts a click. An empty square is filled right away; on an occupied one the outcome waits, as a
// quick release replaces or removes the piece and a longer hold picks it up. A further button
// pressed meanwhile is ignored, except that it clears the dragging flag: a piece being dragged
// then returns to its origin square on release.
void PosInpBoard::MouseButtonDown(int buttons, int x, int y) {
    dragging = false;
    if (buttonDown)
        return;
    // With the mouse captured, the release reaches this window even when it happens outside the
    // board.
    plat::SetCapture(GetHwnd());
    buttonDown = true;
    pressedSquare = SquareAt(x, y);
    if (buttons & kMiddle) {
        Sound::Beep(SoundDefault);
        const int square = pressedSquare;
        // No pressed square tells the release handler that the click is already dealt with.
        pressedSquare = kNoSquare;
        if (board[square]) {
            board[square] = 0;
            DrawSquare(square);
            dialog.UpdateState(false);
        }
        return;
    }
    heldPiece = static_cast<std::uint8_t>(dialog.GetSelectedPiece());
    if (board[pressedSquare]) {
        holdPending = true;
        plat::SetTimer(GetHwnd(), kHoldTimer, kHoldMilliseconds, nullptr);
        return;
    }
    // The right button places the selected piece in the opposite colour by flipping the colour
    // bit. This holds for empty squares; on an occupied one the selected colour is used.
    board[pressedSquare] = (buttons & kRight) ? heldPiece ^ Piece::kBlack : heldPiece;
    DrawSquare(pressedSquare);
    pressedSquare = kNoSquare;
    dialog.UpdateState(false);
}

// Turns a long press into a drag: the piece leaves its square and becomes the selected one, so the
// cursor shows it. The dialog's state is not updated until the release, when the piece has found
// its new place.
void PosInpBoard::OnHoldTimeout() {
    // A window timer repeats until it is killed, so it is stopped first to fire once per press.
    StopHoldTimer();
    if (!buttonDown || pressedSquare == kNoSquare)
        return;
    heldPiece = board[pressedSquare];
    board[pressedSquare] = 0;
    DrawSquare(pressedSquare);
    dialog.SelectPiece(Piece::KindOf(heldPiece), Piece::ColourOf(heldPiece));
    dragging = true;
}

void PosInpBoard::MouseButtonUp(int x, int y) {
    if (!buttonDown)
        return;
    plat::ReleaseCapture();
    buttonDown = false;
    StopHoldTimer();
    // The press has already done its work here, either by filling an empty square or by deleting
    // with the middle button.
    if (pressedSquare == kNoSquare && !dragging)
        return;
    const int side = 8 * GetSquareSize();
    if (dragging) {
        // The bounds are tested before SquareAt, which would otherwise clamp an outside point to
        // an edge square. Dropping outside leaves the origin square empty, and so removes the
        // piece; dropping on another piece replaces it.
        if (x >= 0 && y >= 0 && x < side && y < side) {
            const int square = SquareAt(x, y);
            board[square] = heldPiece;
            DrawSquare(square);
        }
    } else {
        // A short click toggles: the selected piece on the square is taken off, any other piece is
        // replaced by it. This branch also puts back a piece whose drag was broken off, as its
        // origin square is empty by then.
        board[pressedSquare] = board[pressedSquare] == heldPiece ? 0 : heldPiece;
        DrawSquare(pressedSquare);
    }
    dialog.UpdateState(false);
    dragging = false;
    pressedSquare = kNoSquare;
}

// May be called when no timer is running; the flag makes a second call do nothing.
void PosInpBoard::StopHoldTimer() {
    if (holdPending)
        plat::KillTimer(GetHwnd(), kHoldTimer);
    holdPending = false;
}

plat::LRESULT PosInpBoard::HandleMessage(plat::UINT message, plat::WPARAM wParam,
                                         plat::LPARAM lParam) {
    const int x = plat::PointParamX(lParam);
    const int y = plat::PointParamY(lParam);
    switch (message) {
    case plat::WM_LBUTTONDOWN:
        MouseButtonDown(kLeft, x, y);
        return 0;
    case plat::WM_MBUTTONDOWN:
        MouseButtonDown(kMiddle, x, y);
        return 0;
    case plat::WM_RBUTTONDOWN:
        MouseButtonDown(kRight, x, y);
        return 0;
    case plat::WM_LBUTTONUP:
    case plat::WM_MBUTTONUP:
    case plat::WM_RBUTTONUP:
        MouseButtonUp(x, y);
        return 0;
    case plat::WM_TIMER:
        if (wParam == kHoldTimer)
            OnHoldTimeout();
        return 0;
    case plat::WM_MOUSEMOVE:
        plat::SetCursor(dialog.GetPieceCursor());
        return DialogBoard::HandleMessage(message, wParam, lParam);
    default:
        return DialogBoard::HandleMessage(message, wParam, lParam);
    }
}

// ---- CPosInputDialog ----

CPosInputDialog::CPosInputDialog(plat::CWnd* parent, ChessPosition* position, int* moveNumber,
                                 bool validate)
    : RZDialog(432, parent), callerPosition(position), callerMoveNumber(moveNumber),
      validate(validate), working(position->CloneChess()) {
    SetHelpContext(7);
}

CPosInputDialog::~CPosInputDialog() {
    // The board window draws from the piece set, so it must go before the sets are released. The
    // palette images are copies made by this dialog and are deleted here.
    boardWindow.reset();
    for (plat::HBITMAP image : paletteImages)
        if (image)
            plat::DeleteObject(image);
    PieceSetCache::Release(boardPieces);
    PieceSetCache::Release(palettePieces);
}

bool CPosInputDialog::IsClassical() const {
    return callerPosition->GetVariant() == Variant::kClassical;
}

bool CPosInputDialog::Checked(int id) const {
    return IsButtonChecked(GetDlgItem(id));
}

void CPosInputDialog::Check(int id, bool on) {
    CheckButton(GetDlgItem(id), on);
}

// Prepares the whole dialog. The order is binding: sizes first, then the board window that uses
// the piece set, then the layout that needs both, and finally the position, which is written into
// the board and the controls.
plat::BOOL CPosInputDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    const std::string white = GetUiMessageText(kWhiteText, true).GetStr();
    const std::string black = GetUiMessageText(kBlackText, true).GetStr();
    SetDlgItemText(kSwap, std::string(GetUiMessageText(kWhiteText).GetStr()) + "<->" +
                              GetUiMessageText(kBlackText).GetStr());
    SetDlgItemText(kMirror, std::string(GetUiMessageText(kMirrorLeft).GetStr()) + "<->" +
                                GetUiMessageText(kMirrorRight).GetStr());
    SetDlgItemText(kCastlingGroup, GetUiMessageText(kCastlingText).GetStr());
    SetDlgItemText(kWhiteShort, white + " 0-0");
    SetDlgItemText(kWhiteLong, white + " 0-0-0");
    SetDlgItemText(kBlackShort, black + " 0-0");
    SetDlgItemText(kBlackLong, black + " 0-0-0");
    SetDlgItemText(kSideGroup, GetUiMessageText(kSideText).GetStr());
    SetDlgItemText(kWhiteToMove, GetUiMessageText(kWhiteText).GetStr());
    SetDlgItemText(kBlackToMove, GetUiMessageText(kBlackText).GetStr());
    // Relies on the four clipboard controls having consecutive numbers starting at kCopy.
    for (std::size_t index = 0; index < kClipboardTexts.size(); ++index)
        SetDlgItemText(kCopy + static_cast<int>(index),
                       GetUiMessageText(kClipboardTexts[index]).GetStr());
    SetDlgItemText(kMoveLabel, std::string(GetUiMessageText(kMoveNumberText).GetStr()) + ":");
    SetDlgItemText(kEnPassantLabel, std::string(GetUiMessageText(kEnPassantText).GetStr()) + ":");
    SetDlgItemText(kInitial, GetUiMessageText(kInitialText).GetStr());
    SetDlgItemText(kClear, GetUiMessageText(kClearText).GetStr());

    // A square is a 24th of the screen width: 1920 pixels give 80, while 640 would give 26 and are
    // raised to 30.
    squareSize = std::max(kMinSquare, plat::GetSystemMetrics(plat::SM_CXSCREEN) / 24);
    // Eight horizontal dialog units are converted to pixels, so the gaps in the layout grow with
    // the dialog's font.
    plat::RECT unit{0, 0, 8, 8};
    MapDialogRect(&unit);
    gapUnit = unit.right;
    boardPieces = PieceSetCache::Acquire(BoardPieceKey(squareSize, false));
    boardWindow = std::make_unique<PosInpBoard>(m_hWnd, boardPieces, *this);
    LayOut();
    plat::ShowWindow(boardWindow->GetHwnd(), plat::SW_SHOW);

    palettePieces = PieceSetCache::Acquire(BoardPieceKey(squareSize, true));
    for (std::size_t index = 0; index < kPalette.size(); ++index) {
        plat::CBitmapButton& button = paletteButtons[index];
        // The button object is given the handle directly; its drawing requests arrive at the
        // dialog, and WindowProc passes them on.
        button.m_hWnd = GetDlgItem(kPalette[index]);
        paletteImages[index] =
            OnButtonFace(m_hWnd, palettePieces
                                     ->GetPieceBitmap(static_cast<int>(index % 6) + 1,
                                                      static_cast<int>(index / 6), 0)
                                     .GetHBitmap());
        button.LoadBitmaps(paletteImages[index], nullptr, nullptr, nullptr);
    }
    plat::SendMessage(GetDlgItem(kSpin), plat::UDM_SETRANGE32, 0, 999);
    plat::SendMessage(GetDlgItem(kEnPassant), plat::EM_SETLIMITTEXT, 1, 0);
    // Three digits match the spin control's upper limit of 999.
    plat::SendMessage(GetDlgItem(kMoveNumber), plat::EM_SETLIMITTEXT, 3, 0);
    SelectPiece(Piece::kKing, 0);

    SString title = GetUiMessageText(kPositionTitle, true);
    // Variants have no castling or en-passant input, so these controls are hidden;
    // ReadIntoPosition ignores them in that case.
    if (!IsClassical()) {
        title += SString(": ") + VariantDisplayName(callerPosition->GetVariant());
        for (int id : {kCastlingGroup, kWhiteShort, kWhiteLong, kBlackShort, kBlackLong,
                       kEnPassantLabel, kEnPassant})
            plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
    }
    plat::SetWindowText(m_hWnd, title.GetStr());
    SetFromPosition(*callerPosition, *callerMoveNumber);
    // Passing true keeps the rights the position came with and just drops those the board can't
    // support; false would tick every possible one.
    UpdateState(true);
    return 1;
}

// Places all controls from the square size s and the gap u, since the board's size depends on the
// screen. Palette buttons are e = s + 4 wide. With s = 80 and u = 16 the board starts at x = 26,
// the white palette column at 10 + 32 + 640 = 682 and the black one at 682 + 84 + 16 = 782.
void CPosInputDialog::LayOut() {
    const int s = squareSize;
    const int u = gapUnit;
    const int e = s + 4;
    PlaceControl(boardWindow->GetHwnd(), u + kMargin, u, 8 * s, 8 * s);
    const int whiteX = kMargin + 2 * u + 8 * s;
    const int blackX = whiteX + e + u;
    for (int row = 0; row < 6; ++row) {
        PlaceControl(GetDlgItem(kPalette[static_cast<std::size_t>(row)]), whiteX, u + row * (e + 2),
                     e, e);
        PlaceControl(GetDlgItem(kPalette[static_cast<std::size_t>(row + 6)]), blackX,
                     u + row * (e + 2), e, e);
    }
    const plat::RECT swapRect = ClientRectOf(m_hWnd, GetDlgItem(kSwap));
    // Seven pixels below the sixth palette button; the clipboard buttons in the right column start
    // at the same height.
    const int swapY = u + 5 * (e + 2) + e + 7;
    PlaceControl(GetDlgItem(kSwap), whiteX, swapY, 2 * e + u, Height(swapRect));
    PlaceControl(GetDlgItem(kMirror), whiteX, swapY + Height(swapRect) + 5, 2 * e + u,
                 Height(swapRect));

    // The right column: the two groups with their boxes centred, then the clipboard buttons.
    const int rightX = blackX + e + 2 * u;
    const plat::RECT castling = ClientRectOf(m_hWnd, GetDlgItem(kCastlingGroup));
    const auto placeGroup = [&](int group, int y, std::initializer_list<int> boxes) {
        const plat::RECT groupRect = ClientRectOf(m_hWnd, GetDlgItem(group));
        PlaceControl(GetDlgItem(group), rightX, y, Width(groupRect), Height(groupRect));
        // Starting at -5 cancels the gap counted after the last box: four boxes of height 20 make
        // -5 + 4 * 25 = 95.
        int blockHeight = -5;
        for (int id : boxes)
            blockHeight += Height(ClientRectOf(m_hWnd, GetDlgItem(id))) + 5;
        int boxY = y + (Height(groupRect) - blockHeight) / 2 + 3;
        for (int id : boxes) {
            const plat::RECT box = ClientRectOf(m_hWnd, GetDlgItem(id));
            PlaceControl(GetDlgItem(id), rightX + (Width(groupRect) - Width(box)) / 2, boxY,
                         Width(box), Height(box));
            boxY += Height(box) + 5;
        }
        return y + Height(groupRect);
    };
    const int castlingBottom =
        placeGroup(kCastlingGroup, u, {kWhiteShort, kWhiteLong, kBlackShort, kBlackLong});
    placeGroup(kSideGroup, castlingBottom + 2 * u, {kWhiteToMove, kBlackToMove});
    int clipboardY = swapY;
    for (int id = kCopy; id <= kPasteFen; ++id) {
        const plat::RECT button = ClientRectOf(m_hWnd, GetDlgItem(id));
        PlaceControl(GetDlgItem(id), rightX, clipboardY, Width(button), Height(button));
        clipboardY += Height(button) + 2;
    }
    const int clipboardBottom = clipboardY - 2;

    // The row under the board: move number with its spin, then the en-passant file.
    const int rowY = u + 8 * s + 2 * u + 13;
    const plat::RECT moveLabel = ClientRectOf(m_hWnd, GetDlgItem(kMoveLabel));
    const plat::RECT moveEdit = ClientRectOf(m_hWnd, GetDlgItem(kMoveNumber));
    const plat::RECT spin = ClientRectOf(m_hWnd, GetDlgItem(kSpin));
    const plat::RECT epLabel = ClientRectOf(m_hWnd, GetDlgItem(kEnPassantLabel));
    const plat::RECT epEdit = ClientRectOf(m_hWnd, GetDlgItem(kEnPassant));
    PlaceControl(GetDlgItem(kMoveLabel), u, rowY + 4, Width(moveLabel), Height(moveLabel));
    const int moveEditX = u + Width(moveLabel) + 3;
    PlaceControl(GetDlgItem(kMoveNumber), moveEditX, rowY, Width(moveEdit), Height(moveEdit));
    // The spin control takes the edit field's height and overlaps its border by one pixel, so the
    // two look like one control.
    PlaceControl(GetDlgItem(kSpin), moveEditX + Width(moveEdit) - 1, rowY, Width(spin),
                 Height(moveEdit));
    const int epLabelX = moveEditX + 2 * Width(moveEdit) + 2 * u + 3;
    PlaceControl(GetDlgItem(kEnPassantLabel), epLabelX, rowY + 4, Width(epLabel), Height(epLabel));
    PlaceControl(GetDlgItem(kEnPassant), epLabelX + Width(epLabel) + 3, rowY, Width(epEdit),
                 Height(epEdit));

    // The bottom row, lower when the clipboard buttons reach further down.
    int bottomY = rowY + Height(moveEdit) + 2 * u;
    int growth = 0;
    // The bottom row must clear the clipboard column. If that ends at 760 with u = 16 and the row
    // would start at 750, it moves to 778, and the growth of 28 is added to the dialog's height as
    // well.
    if (clipboardBottom + u + 2 > bottomY) {
        growth = clipboardBottom + u + 2 - bottomY;
        bottomY += growth;
    }
    const plat::RECT ok = ClientRectOf(m_hWnd, GetDlgItem(plat::IDOK));
    // Equals the right edge of the castling group plus one more gap u.
    const int width = 2 * (3 * u + e) + Width(castling) + 8 * s + kMargin;
    const int height = 6 * u + Height(ok) + Height(moveEdit) + 8 * s + kMargin + growth;
    // Five buttons of equal width leave four gaps between margins of u: a width of 1000 with
    // 100-pixel buttons and u = 16 gives (1000 - 500 - 32) / 4 = 117.
    const int gap = (width - 5 * Width(ok) - 2 * u) / 4;
    int buttonX = u;
    for (int id : {static_cast<int>(plat::IDOK), kInitial, kClear, static_cast<int>(plat::IDHELP),
                   static_cast<int>(plat::IDCANCEL)}) {
        PlaceControl(GetDlgItem(id), buttonX, bottomY, Width(ok), Height(ok));
        buttonX += Width(ok) + gap;
    }
    PlaceWindowNearActiveFrame(m_hWnd, Size(width, height));
}

// Loads board and controls without repainting or checking anything, so callers follow it with
// UpdateState or Repaint.
void CPosInputDialog::SetFromPosition(const ChessPosition& position, int moveNumber) {
    boardWindow->board = position.board;
    for (const CastlingBox& box : kCastlingBoxes)
        Check(box.id, (position.castlingRights & box.right) != 0);
    Check(kWhiteToMove, position.GetSideToMove() == 0);
    Check(kBlackToMove, position.GetSideToMove() != 0);
    // Two plies make one move: a start at move 1 with 5 plies played shows 1 + 5 / 2 = 3. A start
    // number below 1 counts as 1.
    SetDlgItemText(kMoveNumber, std::to_string(std::max(1, moveNumber) + position.plyCount / 2));
    const int file = position.enPassantFile;
    SetDlgItemText(kEnPassant, file >= 1 && file <= 8 ? std::string(1, char('a' + file - 1)) : "");
}

// Reads the controls back, the counterpart of SetFromPosition. Outside classical chess all
// castling rights and no en-passant file are passed on. An empty move number field is read as 0,
// and the en-passant file counts from 1, with 0 for none.
void CPosInputDialog::ReadIntoPosition(ChessPosition& target, int* moveNumber) const {
    std::uint8_t mask = Castling::kAll;
    std::uint8_t enPassant = 0;
    if (IsClassical()) {
        mask = 0;
        for (const CastlingBox& box : kCastlingBoxes)
            if (Checked(box.id))
                mask |= box.right;
        enPassant = static_cast<std::uint8_t>(EnPassantFile(GetDlgItemText(kEnPassant)));
    }
    *moveNumber = std::atoi(GetDlgItemText(kMoveNumber).c_str());
    target.SetUp(boardWindow->board.squares, Checked(kBlackToMove) ? 1 : 0, mask, enPassant);
}

// Call after any change to board, side to move or castling boxes. The argument is false when
// castling rights should be worked out afresh from the board, and true when the present ticks are
// to be respected. Without validation the OK button is left alone.
void CPosInputDialog::UpdateState(bool fromCastlingBox) {
    RefreshCastling(fromCastlingBox);
    CheckEnPassant();
    if (!validate)
        return;
    working->board = boardWindow->board;
    working->SetSideToMove(Checked(kBlackToMove) ? 1 : 0);
    plat::EnableWindow(GetDlgItem(plat::IDOK), working->IsValidSetup() ? 1 : 0);
}

// Compares the boxes with the rights that the clone derives from the piece placement. After a
// board change every derivable right is ticked, including one the user had cleared. With
// fromCastlingBox set, boxes are only ever cleared, so a right the user gave up stays off.
void CPosInputDialog::RefreshCastling(bool fromCastlingBox) {
    working->board = boardWindow->board;
    working->SetCastlingFromBoard();
    for (const CastlingBox& box : kCastlingBoxes) {
        const bool derivable = (working->castlingRights & box.right) != 0;
        if (!fromCastlingBox)
            Check(box.id, derivable);
        else if (!derivable)
            Check(box.id, false);
    }
}

// Blanks the en-passant field unless a double pawn step on that file could have just been played.
// For "e" with White to move, a black pawn must stand on e5, with e6 and e7 empty; with Black to
// move, a white pawn on e4, with e3 and e2 empty. Whether a pawn could capture is not looked at.
void CPosInputDialog::CheckEnPassant() {
    const std::string text = GetDlgItemText(kEnPassant);
    if (text.empty())
        return;
    const int file = EnPassantFile(text) - 1;
    const Board& board = boardWindow->board;
    // Unusable text gives file -1; testing this first keeps it from being turned into a square.
    bool possible = file >= 0;
    if (possible && !Checked(kBlackToMove))
        possible = board[MakeSquare(file, 4)] == Piece::kPawn + Piece::kBlack &&
                   board[MakeSquare(file, 5)] == 0 && board[MakeSquare(file, 6)] == 0;
    else if (possible)
        possible = board[MakeSquare(file, 3)] == Piece::kPawn && board[MakeSquare(file, 2)] == 0 &&
                   board[MakeSquare(file, 1)] == 0;
    if (!possible)
        SetDlgItemText(kEnPassant, "");
}

void CPosInputDialog::SelectPiece(int kind, int colour) {
    selectedKind = kind;
    selectedColour = colour;
    // The inverse of the palette order: kind 3 in colour 1 gives button 2 + 6 = 8. A kind of 0 in
    // colour 0 wraps to a huge value, fails the range check and leaves the cursor as it was.
    const std::size_t button = static_cast<std::size_t>((kind - 1) + 6 * colour);
    if (button < kPalette.size()) {
        // The piece cursors carry the same resource numbers as the palette buttons.
        pieceCursor = plat::LoadCursorResource(static_cast<unsigned>(kPalette[button]));
        plat::SetCursor(pieceCursor);
    }
}

// For boards replaced as a whole. It never ticks a castling box, so a caller wanting the rights
// derived from the board must call RefreshCastling(false) first.
void CPosInputDialog::Repaint() {
    boardWindow->Paint();
    UpdateState(true);
}

void CPosInputDialog::Copy(bool fenAsText) {
    ClassicalPosition position;
    int moveNumber = 0;
    ReadIntoPosition(position, &moveNumber);
    SetupPosition setup;
    setup.Free();
    // An empty move number field reads as 0 and is written as move 1.
    setup.Set(position, moveNumber == 0 ? 1 : static_cast<unsigned>(moveNumber));
    const std::string fen = setup.ToFen(kFenLetters).GetStr();
    setup.Free();
    const std::string list = position.board.ToPieceListText().GetStr();
    const std::string& plain = fenAsText ? fen : list;
    if (!plat::OpenClipboard(m_hWnd)) {
        Sound::Beep(SoundError);
        return;
    }
    plat::EmptyClipboard();
    plat::SetClipboardData(plat::CF_TEXT, plain.c_str(), plain.size() + 1);
    // The FEN is stored in its own format whichever text was asked for, so pasting back into this
    // dialog restores side, rights and move number even after a piece-list copy. The extra byte in
    // both sizes is the terminating zero.
    plat::SetClipboardData(plat::RegisterClipboardFormat(kFenFormat), fen.c_str(), fen.size() + 1);
    plat::CloseClipboard();
    Sound::Beep(SoundInformation);
}

// Returns true when the FEN format settles the paste, so that plain text is not tried. That
// includes a text that is too long, reported by a beep, and one that yields no chess position,
// where the present setup stays.
bool CPosInputDialog::PasteFenFormat() {
    std::string fen;
    bool tooLong = false;
    if (!ClipboardText(plat::RegisterClipboardFormat(kFenFormat), fen, tooLong)) {
        if (tooLong)
            Sound::Beep(SoundError);
        return tooLong;
    }
    SetupPosition setup(SString(fen.c_str()), kFenLetters);
    // The position is reached through the setup object, so it is copied into the controls before
    // the setup is freed.
    if (const ChessPosition* position =
            setup.position ? setup.position->AsChessPosition() : nullptr)
        SetFromPosition(*position, setup.startMoveNumber);
    setup.Free();
    return true;
}

void CPosInputDialog::Paste(bool fenOnly) {
    // The FEN format has priority for both paste buttons; fenOnly merely decides how plain text is
    // read.
    if (PasteFenFormat()) {
        Repaint();
        return;
    }
    std::string text;
    bool tooLong = false;
    if (!ClipboardText(plat::CF_TEXT, text, tooLong) || text.empty()) {
        Sound::Beep(SoundError);
        return;
    }
    text = StripQuotes(text);
    if (fenOnly) {
        SetupPosition setup(SString(text.c_str()), kFenLetters);
        if (const ChessPosition* position =
                setup.position ? setup.position->AsChessPosition() : nullptr)
            SetFromPosition(*position, setup.startMoveNumber);
        setup.Free();
    } else {
        Board board;
        board.FromPieceListText(SString(text.c_str()));
        ClassicalPosition position;
        position.SetBoard(board.squares);
        SetFromPosition(position, 1);
        // The piece-list route ticks every castling right the placement allows; the FEN route
        // above keeps the rights given by the position.
        RefreshCastling(false);
    }
    Repaint();
}

plat::BOOL CPosInputDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    // Notifications other than clicks, such as typing in an edit field, go to the base class and
    // don't trigger an update here.
    if (CommandCode(wParam) != plat::BN_CLICKED)
        return RZDialog::OnCommand(wParam, lParam);
    const int id = CommandId(wParam);
    for (std::size_t index = 0; index < kPalette.size(); ++index)
        if (kPalette[index] == id) {
            SelectPiece(static_cast<int>(index % 6) + 1, static_cast<int>(index / 6));
            return 1;
        }
    Board& board = boardWindow->board;
    switch (id) {
    case kWhiteToMove:
    case kBlackToMove:
        UpdateState(false);
        return 1;
    case kWhiteShort:
    case kWhiteLong:
    case kBlackShort:
    case kBlackLong:
        UpdateState(true);
        return 1;
    case kSwap: {
        Board swapped;
        // The rank is in the low three bits, so ^ 7 flips it: e2 is 33 and becomes 38, which is
        // e7. Empty squares are kept at 0 explicitly, because flipping the colour bit would make
        // them non-empty. A second board is needed, as writing in place would overwrite squares
        // not yet read.
        for (int square = 0; square < 64; ++square)
            swapped[square ^ 7] = board[square] ? board[square] ^ Piece::kBlack : 0;
        board = swapped;
        const bool black = Checked(kBlackToMove);
        // The side to move changes with the colours, before the update. A black pawn on e5 with
        // White to move becomes a white pawn on e4 with Black to move, so an en-passant file "e"
        // remains valid.
        Check(kBlackToMove, !black);
        Check(kWhiteToMove, black);
        UpdateState(false);
        boardWindow->Paint();
        return 1;
    }
    case kMirror: {
        Board mirrored;
        for (int square = 0; square < 64; ++square)
            mirrored[square ^ 56] = board[square];
        board = mirrored;
        UpdateState(false);
        boardWindow->Paint();
        return 1;
    }
    case kInitial:
        board.SetStart(callerPosition->GetVariant());
        Check(kWhiteToMove, true);
        Check(kBlackToMove, false);
        SetDlgItemText(kMoveNumber, "1");
        // Needed before Repaint, which would leave boxes that were cleared earlier unticked.
        RefreshCastling(false);
        Repaint();
        return 1;
    case kClear:
        board.Clear();
        Check(kWhiteToMove, true);
        Check(kBlackToMove, false);
        SetDlgItemText(kMoveNumber, "");
        Repaint();
        return 1;
    case kCopy:
    case kCopyFen:
        Copy(id == kCopyFen);
        return 1;
    case kPaste:
    case kPasteFen:
        Paste(id == kPasteFen);
        return 1;
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

void CPosInputDialog::OnOK() {
    // The single place where the caller's position and move number are changed; cancelling leaves
    // both as they were.
    ReadIntoPosition(*callerPosition, callerMoveNumber);
    EndDialog(plat::IDOK);
}

void CPosInputDialog::DrawCoordinates(plat::HDC dc) {
    const FrameParams* frame = GetFrameSettings();
    plat::LOGFONT description;
    // A negative height asks for the character height in pixels, without the internal leading.
    description.lfHeight = -14;
    const std::string face =
        frame && frame->timesFace.Len() > 0 ? frame->timesFace.GetStr() : "Times New Roman";
    std::memcpy(description.lfFaceName, face.data(),
                std::min(face.size(), sizeof(description.lfFaceName) - 1));
    const plat::HFONT font = plat::CreateFontIndirect(&description);
    const plat::HGDIOBJ old = plat::SelectObject(dc, font);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    const int s = squareSize;
    const int u = gapUnit;
    for (int index = 0; index < 8; ++index) {
        const char file = static_cast<char>('a' + index);
        // Drawing runs from top to bottom, so index 0 is rank 8.
        const char rank = static_cast<char>('8' - index);
        plat::SIZE extent{0, 0};
        plat::GetTextExtentPoint32A(dc, &file, 1, &extent);
        plat::TextOutA(dc, u + kMargin + index * s + (s - extent.cx) / 2, u + 8 * s + 2, &file, 1);
        plat::GetTextExtentPoint32A(dc, &rank, 1, &extent);
        plat::TextOutA(dc, u - extent.cx / 2 - 1, u + index * s + (s - extent.cy) / 2, &rank, 1);
    }
    // The font must be out of the context before it can be deleted.
    plat::SelectObject(dc, old);
    plat::DeleteObject(font);
}

plat::LRESULT CPosInputDialog::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                          plat::LPARAM lParam) {
    if (message == plat::WM_DRAWITEM && lParam) {
        const auto* item = reinterpret_cast<const plat::DRAWITEMSTRUCT*>(lParam);
        for (std::size_t index = 0; index < kPalette.size(); ++index)
            if (kPalette[index] == static_cast<int>(item->CtlID)) {
                plat::LRESULT answer = 0;
                // Owner-draw requests are sent to the parent window, so they are handed back to
                // the button object that holds the picture.
                paletteButtons[index].OnChildNotify(message, wParam, lParam, &answer);
                return 1;
            }
    }
    // The base class paints first; coordinates drawn earlier would be covered by the background.
    // The check for the board window also skips paints that arrive before the square size and gap
    // are known.
    const plat::LRESULT answer = RZDialog::WindowProc(message, wParam, lParam);
    if (message == plat::WM_PAINT && boardWindow) {
        const plat::HDC dc = plat::GetDC(m_hWnd);
        DrawCoordinates(dc);
        plat::ReleaseDC(m_hWnd, dc);
    }
    return answer;
}

// Returns true for OK alone. Both pointers must be valid for the whole call, since they are read
// at the start and written on OK.
bool RunPositionInputDialog(ChessPosition* position, int* moveNumber, bool validate) {
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CPosInputDialog dialog(frame.Get(), position, moveNumber, validate);
    return dialog.DoModal() == plat::IDOK;
}
