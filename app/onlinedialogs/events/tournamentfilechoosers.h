#pragma once
// The file choosers of the tournament director: the server tournament file ("*.online-tourn")
// and the two exchange files of the outside pairing program, its players file ("*.lst") and
// its pairings file ("*.txt"). Each is a SelectFileDialog with its one filter and default
// extension; the caller decides whether it opens or saves and what it does with the path.
#include "app/dialogs/filedialog.h"

// Modes of the choosers.
inline constexpr int kChooseToOpen = 1;
inline constexpr int kChooseToSave = 2;

class SelectTournamentDialog : public SelectFileDialog {
public:
    SelectTournamentDialog(plat::HWND parent, int mode, const DirEntry& start);
};

// The outside pairing program's players file.
class SelectPairingPlayersDialog : public SelectFileDialog {
public:
    SelectPairingPlayersDialog(plat::HWND parent, int mode, const DirEntry& start);
};

// The outside pairing program's pairings file of a round.
class SelectPairingsFileDialog : public SelectFileDialog {
public:
    SelectPairingsFileDialog(plat::HWND parent, int mode, const DirEntry& start);
};
