#pragma once
// The chooser of weaker moves in sparring games, as far as the search settings hold it: its
// active flag, which the settings clear when the engine stops, and its state copied with the
// settings.
namespace ChessEngine64 {

class SparringChooser {
public:
    // Takes the other's state.
    void Assign(const SparringChooser& other) { active = other.active; }

    // Set while a sparring game picks the engine's moves.
    bool active = false;
};

} // namespace ChessEngine64
