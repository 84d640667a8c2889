#pragma once
// QuarnBoardWindow3D: the accelerated 3D board of the product's play window, the board the
// "D3CloseOk" guard protects: closing it properly gives leave to try it again at the next
// start, while a program that dies with it open keeps that leave cleared. Its device window
// shows the product's scene (QuarnBoardDXWin, QuarnD3Scene); when the design seats a
// character at the board, the board's positions, moves, arrows and turns go to that
// character's board, which plays them through the character.
#include "app/boards/boarddx/boardwindow3d.h"

class D3FrameBoardChar;
class QuarnD3Scene;

class QuarnBoardWindow3D : public BoardWindow3D {
public:
    // A board of the size on the area, with the area's board settings.
    QuarnBoardWindow3D(Window* area, BoardParams* settings, const Size& size);
    // Gives leave to try the accelerated board again ("D3CloseOk") when it came up.
    ~QuarnBoardWindow3D() override;

    // Whether the current design is a character design (its Mia or Turk flag).
    bool HasCharacter() const override;
    // The product's scene of the device window.
    QuarnD3Scene* GetQuarnScene() const;
    // The character board of the scene while it shows a character, else null.
    D3FrameBoardChar* GetCharacterBoard() const;

    // ---- Board operations, routed to the character when there is one ----
    void ShowPositionWithMarks(const Board& board, const BoardMarks& marks, bool force) override;
    void ShowPosition(const Board& board, bool force) override;
    void ShowBoard(const Board& board) override;
    // The character carries the moves' pieces (taken back when backwards).
    void AnimateMoves(const ::Move& move, const ::Move& second, const ::Move& third, bool fast,
                      bool backwards) override;
    // The character's board turns under it; otherwise the camera turns.
    void Flip() override;
    // The character sets the new game up; the start position that follows is shown, not
    // played as a move taken back.
    void SceneNewGame() override;

    // The moves that lead from one position to the next: one piece's move (a capture, a
    // promotion, en passant) or castling's two, forwards; a capture taken back backwards with
    // the piece that comes back. False for any other change.
    struct PlayedMoves {
        ::Move first;
        ::Move second;
        bool forward = true;
        std::uint8_t captured = 0;
    };
    static bool FindPlayedMoves(const Board& before, const Board& after, PlayedMoves& played);

private:
    // Hands the shown position to the character board when it changed.
    void ShowCharacterPosition();
    Board characterShown;
    bool characterShownSet = false;
};
