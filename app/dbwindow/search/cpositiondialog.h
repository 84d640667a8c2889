#pragma once
// The search mask's page for positions: three pattern boards (pieces to look for, pieces of
// which one must stand on a square, and pieces that must not), drawn with the mouse on the motif
// board, mirrored or not, within a range of moves and optionally after a sacrifice. It reads and
// writes the position part of the working mask and tells the dialog whether the group is in use.
#include "app/dbwindow/search/patternboard.h"
#include "app/dialogs/rzdialog.h"
#include "framework/base/link.h"
#include "framework/draw/bitmap.h"

#include <array>
#include <functional>
#include <memory>

class Board;
class CSearchMask;
class GameSearchMask;
class MotivBoardWindow;
class PieceBMPSet;
struct PositionPattern;

class CPositionDialog : public RZDialog, public LinkHdl {
public:
    static constexpr unsigned kTemplate = 314;
    // The piece buttons: white king, queen, knight, bishop, rook, pawn, joker; then black.
    static constexpr std::array<int, 7> kWhitePieces = {1090, 1092, 1093, 1094, 1095, 1096, 1097};
    static constexpr std::array<int, 7> kBlackPieces = {1105, 1106, 1107, 1108, 1109, 1110, 1111};
    static constexpr int kLookFor = 1083, kOr = 1084, kNot = 1085;
    static constexpr int kMirrorHorizontal = 1086, kMirrorVertical = 1087;
    static constexpr int kFirst = 1098, kLength = 1113, kLast = 1116;
    static constexpr int kSacrifice = 1302, kCopyBoard = 1088, kReset = 1089;
    // The boards by their index: look for, not, or.
    enum BoardIndex : int { LookForBoard = 0, NotBoard = 1, OrBoard = 2 };

    // Where the copy-board button takes the position from: the board and ply of the game shown
    // in the active game window; false without one. Bound by the program.
    using GamePositionSource = std::function<bool(Board& board, int& ply)>;
    static void SetGamePositionSource(GamePositionSource source);
    static const GamePositionSource& GetGamePositionSource();

    // The page of the dialog (borrowed) over its working mask, its boards read from the mask.
    CPositionDialog(CSearchMask& dialog, const GameSearchMask& mask);
    ~CPositionDialog() override;

    // Texts, the motif board, spinners and the controls filled.
    plat::BOOL OnInitDialog() override;
    // Piece buttons, board radios, mirrors, sacrifice, copy board and Reset.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Enter: the dialog's OK.
    void OnOK() override;
    // Escape: the dialog ends with 0.
    void OnCancel() override;

    // Fills the three boards, range, mirrors and sacrifice from the pattern.
    void ReadPattern(const PositionPattern& pattern);
    // Writes the boards and the fields into the mask's position part (a first or length below
    // 1 becomes 1, a last not above first becomes first + 1) and switches the group on when the
    // pattern has content.
    void WriteMask(GameSearchMask& target);
    // Takes the controls' state (nothing before the window exists).
    void ReadControls();
    // Sets the boards from a game's board at the ply (negative when unknown): the pieces to look
    // for, jokers on every empty square of the not board, the moves around the ply.
    void CopyBoard(const Board& board, int ply);
    // Empties the boards and fields and tells the dialog the group is off.
    void Reset();
    // Edits another board (its contents kept): look for in single mode, or and not in multiple.
    void EditBoard(int index);

    const PatternBoard& GetBoard(int index) const {
        return boards[static_cast<std::size_t>(index)];
    }
    int GetEditedBoard() const { return edited; }
    MotivBoardWindow* GetMotivBoard() const { return motivBoard.get(); }

private:
    struct Values {
        int first = 1, length = 1, last = 40;
        bool horizontal = false, vertical = false, sacrifice = false;
    };

    void WriteControls();
    // Puts piece pictures of the buttons' height on the piece buttons (the jokers keep their
    // sign).
    void ShowPieceImages();
    long OnBoardChanged(void* window);
    void ReportUse();
    bool AnyBoard() const;

    CSearchMask& dialog;
    std::array<PatternBoard, 3> boards;
    int edited = LookForBoard;
    Values values;
    bool updating = false;
    std::unique_ptr<MotivBoardWindow> motivBoard;
    PieceBMPSet* buttonSet = nullptr;
    std::array<Bitmap, 12> pieceImages;
};
