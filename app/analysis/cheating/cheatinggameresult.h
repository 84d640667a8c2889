#pragma once
// CheatingGameResult: what the engine-assistance analysis of one game reports per player, for
// White and then Black: the player's short name, the level score, the average loss and the
// weighted quote. The batch names the same record CheatingAnalysisResult.
#include "framework/base/sstring.h"

struct CheatingGameResult {
    struct Side {
        SString player;
        double levelScore = 0;
        double averageLoss = 0;
        double weightedQuote = 0;
    };
    Side sides[2]; // 0 White, 1 Black
};

using CheatingAnalysisResult = CheatingGameResult;
