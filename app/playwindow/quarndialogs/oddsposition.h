#pragma once
// Odds start positions: a game at odds starts from the normal starting position with material
// taken from one side and, for some odds, pawn moves already made. AskOddsPosition asks which
// of the 15 odds the user wants and sets the position up.
#include "framework/base/sstring.h"

#include <memory>
#include <vector>

class Position;
class RandomGenerator;
class VariableHierarchy;

// What the user chose: the entry (-1 when cancelled) and whether White gives the odds.
struct OddsChoice {
    int choice = -1;
    bool whiteGivesOdds = false;
};

class OddsPositions {
public:
    // How many odds there are.
    static constexpr int kCount = 15;
    // The name of the choice in the settings model.
    static constexpr const char* kVariable = "V_HANDICAP";

    // The texts of the 15 entries, from the catalog's piece and move words.
    static std::vector<SString> EntryTexts();
    // The settings model of the question with the entry preselected (0 when the last choice
    // lies outside 0 to 14).
    static std::unique_ptr<VariableHierarchy> MakeQuestion(int lastChoice);
    // Sets the position to the starting position changed by the entry; pawns taken from a
    // random file use the generator. Answers whether White gives the odds; false and the
    // position untouched for an entry outside 0 to 14.
    static bool Apply(Position& position, int choice, RandomGenerator& random);
};

// Asks for the odds (the last choice preselected) and, for a valid choice, sets the position
// up; the program's random generator picks the files of entries 0 and 1. Cancel answers
// choice -1 and leaves the position untouched.
OddsChoice AskOddsPosition(Position& position, int lastChoice);
