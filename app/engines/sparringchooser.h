#pragma once
// The chooser of weaker moves in sparring games, as far as the engine road needs it: whether
// it is deciding the current engine move, the move it hands to the game, and the calls the
// controller and the coordinator make at the start of a search, on a book move and when the
// move is read. The probe searches that pick the weaker move come with the sparring level.
#include "app/chess/move.h"

namespace ChessEngine64 {

class SparringChooser {
public:
    // Takes the other's state.
    void Assign(const SparringChooser& other) {
        Active = other.Active;
        Verifying = other.Verifying;
        HintPending = other.HintPending;
        ChosenMove = other.ChosenMove;
    }

    // A search for a move starts: the chooser decides it afresh, with no move chosen yet.
    void OnSearchStart() {
        Active = true;
        Verifying = false;
        ChosenMove = Move();
    }
    // The book answered: its move is the one played, with no hint for the user.
    void TakeBookMove(const Move& move) {
        ChosenMove = move;
        HintPending = false;
    }
    // The move handed to the game (the null move while none is chosen).
    void GetChosenMove(Move& move) const { move = ChosenMove; }

    // Set while a sparring game picks the engine's moves.
    bool Active = false;
    // The verification search after the weak move runs.
    bool Verifying = false;
    // The weak move was played and the user has an answer to find.
    bool HintPending = false;
    Move ChosenMove;
};

} // namespace ChessEngine64
