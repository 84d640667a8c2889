// The Monte Carlo settings page: its values from the settings, the workers only on a machine
// of several processors, and OK taking the depth and the workers and applying the tree size.
#include "app/playwindow/autoplaydialogs/montecarlovariables.h"

#include <gtest/gtest.h>

namespace {

TEST(MonteCarloVariablesTest, OkTakesDepthAndWorkersAndSizesTheTree) {
    MonteCarloSettings settings = MonteCarlo::DefaultSettings();
    settings.parallel = 2;
    MonteCarloVariables variables(settings, 4);
    EXPECT_TRUE(variables.IsParallelShown());
    EXPECT_EQ(variables.GetInt(SString("V_DEPTH")), 5);
    EXPECT_EQ(variables.GetInt(SString("V_PARALLEL")), 2);
    variables.SetInt(SString("V_DEPTH"), 9);
    variables.SetInt(SString("V_TREESIZE"), 2);
    variables.OnOK();
    EXPECT_EQ(settings.depth, 9);
    EXPECT_EQ(settings.parallel, 2);
    EXPECT_EQ(settings.randomDepth, 14);
    EXPECT_EQ(settings.randomValue, 12);
    EXPECT_NE(settings.flags & MonteCarlo::kFlagStartLines, 0);
}

TEST(MonteCarloVariablesTest, OneProcessorPlaysOneGameAtATime) {
    MonteCarloSettings settings = MonteCarlo::DefaultSettings();
    settings.parallel = 4;
    MonteCarloVariables variables(settings, 1);
    EXPECT_FALSE(variables.IsParallelShown());
    variables.OnOK();
    EXPECT_EQ(settings.parallel, 1);
    EXPECT_EQ(settings.flags & MonteCarlo::kFlagStartLines, 0) << "one worker needs no start lines";
}

} // namespace
