#pragma once
// CFirstMoveDialog: asks for a point of a game as a move number and the side whose move it
// is, and AskFirstMove turns the answer into a ply.
#include "app/dialogs/rzdialog.h"

#include <string>

class CFirstMoveDialog : public RZDialog {
public:
    // Control numbers of the description.
    static constexpr int kSpin = 1060;
    static constexpr int kMoveNumber = 1061;
    static constexpr int kWhite = 1062;
    static constexpr int kBlack = 1063;

    // The dialog over the parent, shown with the move number and side (true: White's move);
    // the spin runs from 1 to the highest move number.
    CFirstMoveDialog(plat::CWnd* parent, int moveNumber, bool white, int highestMoveNumber);

    // The spin range, the side's radio button, the move number and the catalog captions.
    plat::BOOL OnInitDialog() override;
    // Takes the move number (an empty or unreadable text counts 0) and the side, then ends.
    void OnOK() override;

    int GetMoveNumber() const { return moveNumber; }
    bool IsWhite() const { return white; }

private:
    int moveNumber;
    bool white;
    int highestMoveNumber;
};

// Lets the user pick a ply, displayed as move number plus side to move and starting from
// *ply; the spin box goes up to the move containing highestPly. OK stores the pick in *ply
// and returns true (move numbers under 1 mean the first move, ply 0); Cancel leaves *ply
// alone.
bool AskFirstMove(int* ply, int highestPly);
