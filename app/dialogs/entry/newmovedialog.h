#pragma once
// CNewMoveDialog: asked when the user enters a move where the game already goes on. It lists
// the continuations and answers what the move should do, as the decision code the game
// cursor's adding of moves takes:
//   -1             not entered (Cancel, Escape, or overwrite without a selection)
//   index          a new variation
//   128            overwrite the game's own line (its last line selected)
//   256 + index    overwrite the selected variation
//   1024 + index   insert into the selected line
//   2048 + index   a new variation that becomes the main line
#include "app/dialogs/entry/figlistbox.h"
#include "app/dialogs/rzdialog.h"
#include "framework/draw/font.h"

#include <memory>

class GameCursor;

// The list's font: the notation font's height in the "Arial" face when the lists are written
// in letters, else in the figurine face; drawn transparent.
std::unique_ptr<Font> MakeContinuationListFont();
// Puts the dialog's top-left corner at the frame manager's popup position beside the board;
// its size stays. Nothing without a frame manager or frame.
void PlaceAtPopupPosition(plat::HWND dialog);

class CNewMoveDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kList = 1000;
    static constexpr int kNewVariation = 1323;
    static constexpr int kOverwrite = 1324;
    static constexpr int kInsert = 1325;
    static constexpr int kExplanation = 1326;
    static constexpr int kNewMainLine = 1327;
    // The codes the dialog ends with (see the file comment).
    static constexpr int kNotEntered = -1;
    static constexpr int kOverwriteOwnLine = 128;
    static constexpr int kOverwriteVariation = 256;
    static constexpr int kInsertMove = 1024;
    static constexpr int kNewMain = 2048;

    // The dialog over the parent for the position at the cursor (not owned).
    CNewMoveDialog(plat::CWnd* parent, GameCursor& cursor);

    // Place, list font, captions and the list with its last line selected; the focus goes to
    // the new-variation button.
    plat::BOOL OnInitDialog() override;
    // The four choices end the dialog with their codes.
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Ends with -1, not with the cancel answer.
    void OnCancel() override;
    // Draws the list's lines.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    GameCursor& cursor;
    CFigListBox list;
    std::unique_ptr<Font> listFont;
};

// Runs the dialog over the active frame for the cursor's position and answers its code.
int RunNewMoveDialog(GameCursor& cursor);
