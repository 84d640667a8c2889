/*
 * Collects the first moves a task accepts by walking its game with a cursor, then compares answers
 * with them and decides when the hint is due.
 */
#include "app/online/tactics/tacticsolutions.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"

TacticSolutions TacticSolutions::FromGame(const RZGame& game) {
    TacticSolutions solutions;
    // The game is const and the cursor takes a pointer to a changeable one, so it walks a copy.
    RZGame copy(game);
    GameCursor cursor(&copy);
    cursor.GotoStart();
    if (cursor.GetLineLength() < 1)
        return solutions;
    solutions.moves.emplace_back(cursor.GetMove(0));
    const int variations = cursor.GetVariationCount(0);
    for (int i = 0; i < variations; ++i) {
        if (cursor.EnterVariation(i) != 0)
            continue;
        if (cursor.GetLineLength() > 0)
            solutions.moves.emplace_back(cursor.GetMove(0));
        cursor.LeaveVariation();
        // The next variation index is counted at the start of the main line, so the cursor returns
        // there.
        cursor.GotoStart();
    }
    return solutions;
}

bool TacticSolutions::Matches(const CompactMove& answer) const {
    if (answer.from == 0 && answer.to == 0)
        return false;
    for (const CompactMove& solution : moves) {
        if (solution.from != answer.from || solution.to != answer.to)
            continue;
        // The promotion piece matters only if the solution itself is a promotion.
        if ((solution.special & MoveFlag::kPromotion) == 0 ||
            solution.promotion == answer.promotion)
            return true;
    }
    return false;
}

bool TacticSolutions::IsHintDue(std::int32_t taskSeconds, std::int32_t elapsedHundredths) {
    // Whole seconds elapsed are rounded down: 3699 hundredths of a 60-second task still leave 24.
    const std::int32_t left = taskSeconds - elapsedHundredths / 100;
    return left < 0.4 * taskSeconds || left < 5;
}
