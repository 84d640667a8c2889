/*
 * Checks the text that FormatTimeControl and FormatTimeControlByType build from a time control.
 * The first suite varies the kind of the first period and leaves the other two at zero; the second
 * fixes a tournament first period and varies the two after it. Each set is built from MakePeriod
 * values in the order time, increment, moves, kind, with times in hundredths of a second.
 */
#include "app/game/clock/timecontroltext.h"

#include <gtest/gtest.h>

#include "app/game/clock/tests/clocktesthelpers.h"

#include <string>

#include "app/core/texts/messagecatalog.h"

namespace {

struct TextCase {
    std::string name;
    TimeControl first;
    // Only tested for being empty: any other value makes the test expect the catalogue's label, so
    // the "T" itself is never compared.
    std::string label; // the blitz label before the rest, or none
    std::string rest;
};

class TimeControlText : public testing::TestWithParam<TextCase> {};

TEST_P(TimeControlText, FormatsByTheFirstPeriod) {
    const TextCase& c = GetParam();
    const TimeControl none = MakePeriod(0, 0, 0, 0);
    TimeControlSet set(c.first, none, none);
    // The std::string copies the characters within this statement, before the temporary returned
    // by GetMessageText is destroyed.
    const std::string label = c.label.empty() ? "" : GetMessageText(1952).GetStr();
    EXPECT_EQ(std::string(FormatTimeControl(set).GetStr()), label + c.rest);
}

// 30000 / 6000 gives 5 minutes and an increment of 200 / 100 gives 2 seconds, hence :5'+2". The
// per-move case shows seconds instead: 1500 / 100 is 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeControlText,
    testing::Values(TextCase{"Blitz", MakePeriod(30000, 0, 1000, 0), "T", ":5'"},
                    TextCase{"Increment", MakePeriod(30000, 200, 1000, 3), "T", ":5'+2\""},
                    TextCase{"Delay", MakePeriod(18000, 300, 1000, 4), "T", ":3'+3\""},
                    TextCase{"PerMove", MakePeriod(1500, 0, 1, 2), "", "15\"/1"},
                    TextCase{"Odds", MakePeriod(1500, 0, 1, 5), "", ""},
                    TextCase{"Unset", MakePeriod(1500, 0, 1, 7), "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(TimeControlText, TournamentJoinsItsPeriods) {
    TimeControlSet set;
    EXPECT_EQ(std::string(FormatTimeControl(set).GetStr()), "12'/40+6'/20+3'");
    // The second period lasts the rest of the game, so the third must not appear although it has
    // both time and moves.
    TimeControlSet withIncrement(MakePeriod(540000, 3000, 40, 1), MakePeriod(180000, 3000, 1000, 1),
                                 MakePeriod(60000, 0, 20, 1));
    EXPECT_EQ(std::string(FormatTimeControl(withIncrement).GetStr()), "90'+30\"/40+30'+30\"");
    EXPECT_EQ(std::string(FormatTimeControlByType(1, MakePeriod(0, 0, 0, 0), set).GetStr()),
              "12'/40+6'/20+3'");
    // Asked for by type, the per-move kind gives no text, unlike in FormatTimeControl.
    EXPECT_EQ(std::string(FormatTimeControlByType(2, MakePeriod(0, 0, 0, 0), set).GetStr()), "");
}

// A tournament period is shown when it has moves and either time or an increment; the text
// ends with the third period even when none lasts the rest of the game.
struct TournamentCase {
    const char* name;
    TimeControl second;
    TimeControl third;
    std::string text;
};

class TournamentText : public testing::TestWithParam<TournamentCase> {};

TEST_P(TournamentText, ShowsThePeriodsThatCount) {
    const TournamentCase& c = GetParam();
    TimeControlSet set(MakePeriod(72000, 0, 40, 1), c.second, c.third);
    EXPECT_EQ(std::string(FormatTimeControl(set).GetStr()), c.text);
}

// One hundredth is enough for a period to count, yet 1 / 6000 truncates to 0'. GoogleTest needs
// the case names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Periods, TournamentText,
    testing::Values(TournamentCase{"ThreePeriodsWithMoves", MakePeriod(36000, 0, 20, 1),
                                   MakePeriod(18000, 0, 10, 1), "12'/40+6'/20+3'/10"},
                    TournamentCase{"SecondWithoutMovesLeftOut", MakePeriod(36000, 0, 0, 1),
                                   MakePeriod(18000, 0, 1000, 1), "12'/40+3'"},
                    TournamentCase{"SecondWithOneMove", MakePeriod(36000, 0, 1, 1),
                                   MakePeriod(18000, 0, 1000, 1), "12'/40+6'/1+3'"},
                    TournamentCase{"SecondWithoutTimeLeftOut", MakePeriod(0, 0, 20, 1),
                                   MakePeriod(18000, 0, 1000, 1), "12'/40+3'"},
                    TournamentCase{"SecondWithAHundredth", MakePeriod(1, 0, 20, 1),
                                   MakePeriod(18000, 0, 1000, 1), "12'/40+0'/20+3'"},
                    TournamentCase{"SecondWithIncrementOnly", MakePeriod(0, 100, 20, 1),
                                   MakePeriod(18000, 0, 1000, 1), "12'/40+0'+1\"/20+3'"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
