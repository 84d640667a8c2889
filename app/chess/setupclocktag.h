#pragma once
// The half-move clock of a game's start position beside its stored form. The setup record a
// native database stores has no field for the clock, so a game that starts from a set-up
// position whose clock is not 0 keeps it in a FEN tag among its tag texts, which the database
// stores with its header only for such games; loading gives the clock back from that tag.
class RZGame;

class SetupClockTag {
public:
    // Puts the start position's FEN with its clock among the game's tag texts, as a value kept
    // while the fields give the FEN they give now (with the clock 0, as the record keeps it):
    // a FEN tag there takes the text, else one is added. Nothing for a standard start or a
    // clock of 0.
    static void Keep(RZGame& game);
    // Takes the clock of the FEN tag among the game's tag texts into its start position when
    // the tag names that position, clock aside; nothing otherwise.
    static void Take(RZGame& game);
};
