// Which sentence the coach's dialogs choose: the warning's situation by the score of the user's
// move, the hint's clear best suggestion, a threat worth naming and the plan's situation.
#include "app/play/quarn/ccoachdia.h"
#include "app/play/quarn/chintdia.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ChessEngine64::EvaluatedVariationVector LinesScoring(const std::vector<int>& scores) {
    ChessEngine64::EvaluatedVariationVector lines;
    for (int score : scores) {
        EvaluatedVariation line;
        line.score.kind = 0;
        line.score.value = static_cast<std::int16_t>(score);
        lines.Add(line);
    }
    return lines;
}

TEST(CoachDialogRulesTest, WarningSituationFollowsTheLoss) {
    struct Case {
        int score;
        int situation;
    };
    for (const Case c : {Case{0, 23}, Case{-10, 23}, Case{-11, 22}, Case{-199, 22}, Case{-200, 21},
                         Case{-5000, 21}})
        EXPECT_EQ(CCoachDia::WarningSituation(c.score), c.situation) << "score " << c.score;
}

TEST(CoachDialogRulesTest, HintThresholds) {
    EXPECT_TRUE(CHintDia::IsClearBest(LinesScoring({35, -46}))) << "81 apart";
    EXPECT_FALSE(CHintDia::IsClearBest(LinesScoring({35, -45}))) << "80 apart";
    EXPECT_TRUE(CHintDia::IsClearBest(LinesScoring({35}))) << "a single line";
    EXPECT_TRUE(CHintDia::IsClearBest(LinesScoring({})));
    EXPECT_FALSE(CHintDia::IsThreat(-60, 30)) << "90 away is no threat";
    EXPECT_TRUE(CHintDia::IsThreat(-61, 30)) << "91 away is a threat";
    EXPECT_EQ(CHintDia::PlanSituation(130, 30), 25) << "100 away";
    EXPECT_EQ(CHintDia::PlanSituation(131, 30), 24) << "101 away";
}

} // namespace
