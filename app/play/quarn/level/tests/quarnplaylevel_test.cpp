// The product level of the kernel's game: mirrored into the play kernel's level, copied for an
// engine the window drives as the product kind with its personality and fixed level, and the
// rated level's Elo taken up and left again (only from a rated level).
#include "app/play/quarn/level/quarnplaylevel.h"

#include "app/engines/sparringchooser.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "app/play/quarn/tests/scriptedlevelquestions.h"

#include <gtest/gtest.h>

namespace {

class QuarnPlayLevelTest : public quarntest::QuarnKernelTest {
protected:
    QuarnPlayLevel& Level() { return kernel->GetPlayLevel(); }
};

TEST_F(QuarnPlayLevelTest, TheMirrorGivesTheKernelsLevelTheProductLevel) {
    Level().Get().SetPlies(7);
    EXPECT_FALSE(kernel->GetLevel().IsFixedPlies()) << "not before the mirror";
    Level().Mirror();
    EXPECT_TRUE(kernel->GetLevel().IsFixedPlies());
    EXPECT_EQ(kernel->GetLevel().Kind, ChessEngine64::kLevelPlies);
    Level().Get().SetSecondsPerMove(4);
    Level().Mirror();
    EXPECT_FALSE(kernel->GetLevel().IsFixedPlies());
    EXPECT_EQ(kernel->GetLevel().Kind, Level().Get().Kind);
}

// A plain level in the target, none, or a product level already: the target is a product
// level afterwards, with the play level's kind, personality and fixed level.
struct CopyCase {
    const char* name;
    int start; // 0 none, 1 plain, 2 product
};
void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class QuarnLevelCopyTest : public QuarnPlayLevelTest,
                           public ::testing::WithParamInterface<CopyCase> {};

TEST_P(QuarnLevelCopyTest, TheEngineGetsAProductLevel) {
    std::unique_ptr<ChessEngine64::SearchSettings> target;
    if (GetParam().start == 1)
        target = std::make_unique<ChessEngine64::SearchSettings>();
    else if (GetParam().start == 2)
        target = std::make_unique<QuarnSearchSettings>();
    const ChessEngine64::SearchSettings* before = target.get();
    Level().Get().SetPlies(5);
    Level().Get().fixedLevel = true;
    Level().Get().personality.kingAttack = 93;
    Level().Mirror();
    Level().CopyForEngine(target);
    auto* copy = dynamic_cast<QuarnSearchSettings*>(target.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(GetParam().start == 2, copy == before) << "a product level is kept";
    EXPECT_EQ(copy->Kind, ChessEngine64::kLevelPlies);
    EXPECT_TRUE(copy->fixedLevel);
    EXPECT_EQ(copy->personality.kingAttack, 93);
    EXPECT_FALSE(copy->EloLimiterData.SkipDepthLimit) << "no engine limits itself here";
}

INSTANTIATE_TEST_SUITE_P(Targets, QuarnLevelCopyTest,
                         ::testing::Values(CopyCase{"None", 0}, CopyCase{"Plain", 1},
                                           CopyCase{"Product", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnPlayLevelTest, TheRatedLevelTakesTheEloAndEndsOnlyFromARatedLevel) {
    Level().Get().SetPlies(6);
    Level().Mirror();
    Level().EndRated();
    EXPECT_EQ(Level().Get().Kind, ChessEngine64::kLevelPlies) << "another level stays";

    Level().UseRated(1725);
    EXPECT_EQ(Level().Get().Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_EQ(Level().Get().EloLimiterData.TargetElo, 1725);
    EXPECT_EQ(kernel->GetLevel().Kind, ChessEngine64::kLevelRatedElo) << "mirrored";
    Level().EndRated();
    EXPECT_EQ(Level().Get().Kind, ChessEngine64::kLevelTimeControl);
    EXPECT_EQ(kernel->GetLevel().Kind, ChessEngine64::kLevelTimeControl) << "mirrored";
}

// The sparring level's move chooser reads the game through the level: the position, no main
// engine without a window, and the kernel's coach monitor; a cancelled sparring dialog leaves
// the level.
TEST_F(QuarnPlayLevelTest, TheSparringChooserReadsTheGameThroughTheLevel) {
    bool answer = false;
    quarntest::ScriptLevelQuestions(*kernel).askSparring = [&answer] { return answer; };
    EXPECT_FALSE(kernel->SetLevelSparring(false));
    EXPECT_FALSE(kernel->IsSparring()) << "cancelled";
    answer = true;
    ASSERT_TRUE(kernel->SetLevelSparring(false));
    ASSERT_NE(Level().Get().Sparring, nullptr);
    EXPECT_EQ(Level().Get().Sparring->Host, &Level());
    EXPECT_EQ(Level().GetCurrentPosition(), &kernel->CurrentPosition());
    EXPECT_EQ(Level().GetMainWrapper(), nullptr);
    EXPECT_EQ(Level().GetCoachMonitor(), kernel->GetCoachMonitor());
    EXPECT_NE(Level().GetCoachMonitor(), nullptr);
}

} // namespace
