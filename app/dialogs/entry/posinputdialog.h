#pragma once
// The position set-up dialog: pieces are placed on a board of its own and removed from it,
// the side to move, castling rights, en-passant file and move number are entered beside it,
// and positions go to and come from the clipboard as FEN or as a piece list.
//
// PosInpBoard, the dialog's board, takes the mouse: a click puts the palette's piece on a
// square (the other colour with the right button; a click on exactly that piece empties the
// square), holding the button 200 ms on a piece lifts it for dragging (released outside the
// board it is gone), and the middle button empties a square with a beep.
#include "app/chess/board.h"
#include "app/dialogs/rzdialog.h"
#include "platform/controls/buttoncontrol.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class ChessPosition;
class CPosInputDialog;
class PieceBMPSet;

// A board drawn square by square from a piece set in a child window of the dialog.
class DialogBoard {
public:
    // The board window over the parent at the place, drawn from the set (not owned).
    DialogBoard(plat::HWND parent, PieceBMPSet* pieces);
    virtual ~DialogBoard();
    DialogBoard(const DialogBoard&) = delete;
    DialogBoard& operator=(const DialogBoard&) = delete;

    // Draws one square (a1 = 0, h8 = 63) at (file × side, (7 − rank) × side); the square's
    // colour is dark when file + rank is even.
    void DrawSquare(int square);
    // Draws every square.
    void Paint();
    plat::HWND GetHwnd() const { return window; }
    int GetSquareSize() const;

    Board board;

protected:
    // The window's messages; the base paints.
    virtual plat::LRESULT HandleMessage(plat::UINT message, plat::WPARAM wParam,
                                        plat::LPARAM lParam);

private:
    static plat::LRESULT Procedure(plat::HWND hwnd, plat::UINT message, plat::WPARAM wParam,
                                   plat::LPARAM lParam);
    void DrawSquareOn(plat::HDC dc, int square);

    plat::HWND window = nullptr;
    PieceBMPSet* pieces;
};

class PosInpBoard : public DialogBoard {
public:
    // The hold time after which a pressed piece is lifted.
    static constexpr unsigned kHoldMilliseconds = 200;
    // Button bits passed to MouseButtonDown (left = 1, middle = 2, right = 4).
    static constexpr int kLeft = 1;
    static constexpr int kMiddle = 2;
    static constexpr int kRight = 4;
    static constexpr int kNoSquare = 255;

    PosInpBoard(plat::HWND parent, PieceBMPSet* pieces, CPosInputDialog& dialog);

    // The square under the point (board window pixels), clamped to the board.
    int SquareAt(int x, int y) const;
    void MouseButtonDown(int buttons, int x, int y);
    void MouseButtonUp(int x, int y);
    // The button was held on an occupied square: the piece is lifted and selected.
    void OnHoldTimeout();
    // Whether the hold timer runs.
    bool IsHoldPending() const { return holdPending; }

protected:
    plat::LRESULT HandleMessage(plat::UINT message, plat::WPARAM wParam,
                                plat::LPARAM lParam) override;

private:
    void StopHoldTimer();

    CPosInputDialog& dialog;
    bool buttonDown = false;
    bool dragging = false;
    bool holdPending = false;
    int pressedSquare = kNoSquare;
    std::uint8_t heldPiece = 0;
};

class CPosInputDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kInitial = 1089;
    static constexpr int kClear = 1091;
    static constexpr int kWhiteToMove = 1194;
    static constexpr int kBlackToMove = 1195;
    static constexpr int kWhiteShort = 1342;
    static constexpr int kWhiteLong = 1343;
    static constexpr int kBlackShort = 1344;
    static constexpr int kBlackLong = 1345;
    static constexpr int kCastlingGroup = 1346;
    static constexpr int kCopy = 1347;
    static constexpr int kCopyFen = 1348;
    static constexpr int kPaste = 1349;
    static constexpr int kPasteFen = 1350;
    static constexpr int kMoveNumber = 1351;
    static constexpr int kSpin = 1352;
    static constexpr int kEnPassant = 1353;
    static constexpr int kMoveLabel = 1354;
    static constexpr int kEnPassantLabel = 1355;
    static constexpr int kSwap = 1356;
    static constexpr int kMirror = 1357;
    static constexpr int kSideGroup = 1199;
    // The palette's white king to pawn, then the black ones.
    static constexpr std::array<int, 12> kPalette = {1090, 1092, 1093, 1094, 1095, 1096,
                                                     1105, 1106, 1107, 1108, 1109, 1110};
    // Clipboard texts this long or longer are refused.
    static constexpr std::size_t kClipboardLimit = 65536;
    // The registered clipboard format of FEN texts.
    static constexpr const char* kFenFormat = "FEN Position";
    // The piece letters of the FEN reader and writer, by piece code 0-15.
    static constexpr const char* kFenLetters = " KQNBRP  kqnbrp ";

    // Edits *position and *moveNumber (not owned; written back on OK) over parent. With
    // validate set, OK stays disabled while the set-up is illegal.
    CPosInputDialog(plat::CWnd* parent, ChessPosition* position, int* moveNumber, bool validate);
    ~CPosInputDialog() override;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Exchange and end, then the dialog's set-up goes into the caller's position and cell.
    void OnOK() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Shows a position and its move number.
    void SetFromPosition(const ChessPosition& position, int moveNumber);
    // Copies the edited position into target and stores the move number.
    void ReadIntoPosition(ChessPosition& target, int* moveNumber) const;
    // After every change: castling boxes (fromCastlingBox: only rights the board cannot have
    // are cleared), the en-passant field and OK.
    void UpdateState(bool fromCastlingBox);
    // The castling boxes from the rights the board allows.
    void RefreshCastling(bool fromCastlingBox);
    // Clears the en-passant field unless a pawn could just have made its double step there.
    void CheckEnPassant();
    // The palette's selection; the pointer over the board shows it.
    void SelectPiece(int kind, int colour);
    // Places every control in pixels (see the layout in the source).
    void LayOut();

    PosInpBoard* GetBoard() const { return boardWindow.get(); }
    int GetSelectedPiece() const { return selectedKind + 8 * selectedColour; }
    int GetSquareSize() const { return squareSize; }
    int GetGapUnit() const { return gapUnit; }
    // The pointer over the board: the cursor of the selected palette button.
    plat::HCURSOR GetPieceCursor() const { return pieceCursor; }

private:
    bool IsClassical() const;
    bool Checked(int id) const;
    void Check(int id, bool on);
    void Copy(bool fenAsText);
    void Paste(bool fenOnly);
    bool PasteFenFormat();
    void Repaint();
    void DrawCoordinates(plat::HDC dc);

    ChessPosition* callerPosition;
    int* callerMoveNumber;
    bool validate;
    std::unique_ptr<ChessPosition> working;
    int selectedKind = 1;
    int selectedColour = 0;
    int squareSize = 30;
    int gapUnit = 12;
    PieceBMPSet* boardPieces = nullptr;
    PieceBMPSet* palettePieces = nullptr;
    std::unique_ptr<PosInpBoard> boardWindow;
    std::array<plat::CBitmapButton, 12> paletteButtons;
    std::array<plat::HBITMAP, 12> paletteImages{};
    plat::HCURSOR pieceCursor = nullptr;
};

// Display name of a variant code: giveaway = 1, Chess960 = 2, Ouk Chatrang = 3,
// twin chess = 4, illegal positions = 5; classical chess has no name (empty).
SString VariantDisplayName(int variant);

// Opens the dialog over the current frame; true after OK, with the position and move number
// written; on Cancel neither is touched.
bool RunPositionInputDialog(ChessPosition* position, int* moveNumber, bool validate);
