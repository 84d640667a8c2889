#pragma once
// The two small choices made before a game of another variant starts: the variant itself and
// the start position of a Chess960 game. Both are settings models shown in the generated
// options dialog.
//
// The chess core numbers Chess960 start positions 0 to 959; the chooser displays 1 to 960,
// with core position 0 displayed as 960.
#include "app/dialogs/options/variablehierarchy.h"

class RandomGenerator;

// The variant chooser: one choice of classical chess, giveaway chess and Chess960.
class SelChessVarDia : public VariableHierarchy {
public:
    static constexpr const char* kVariantName = "V_CHESS_VARIANT";

    // The choice preset with the variant (0 classical, 1 giveaway, 2 Chess960).
    explicit SelChessVarDia(int variant);
    // The variant of the choice made (0, 1 or 2).
    int GetChosenVariant() const;
};

// The Chess960 chooser: the start number and a button that draws one at random.
class SelChess960Dia : public VariableHierarchy {
public:
    static constexpr const char* kPositionName = "V_960_POS";
    static constexpr const char* kRandomName = "V_960_RND";

    // The number field shows the start (0-959); the button draws from the generator (not
    // owned; must outlive the model).
    SelChess960Dia(int start, RandomGenerator& random);
    // The start number (0-959) the field holds.
    int GetChosenStart() const;
    // The button's link: a random start into the field, shown at once while the dialog is
    // open.
    long OnRandom(void*);

private:
    void ShowStart(int start);

    RandomGenerator& random;
};

// The shown number of a start number (0 shows as 960) and back.
int Chess960ShownNumber(int start);
int Chess960StartOfShown(int shown);

// Opens the variant chooser on *variant; on OK stores the pick there (classical = 0,
// giveaway = 1, Chess960 = 2) and returns true.
bool ChooseChessVariant(int* variant);
// Shows the Chess960 chooser preset with the start (a random one when outside 0-959, drawn
// from the program's generator or, without one, from one seeded by the clock); answers the
// chosen start 0-959, or -1 when cancelled.
int ChooseChess960Start(int start);
