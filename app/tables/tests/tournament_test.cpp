/*
 * Checks that a cleared layout is zero throughout, that repeated measuring keeps the widest digit
 * width, and that a subtitle joins the HTML title only once it is set.
 */
#include "app/tables/tablelayout.h"
#include "app/tables/tournament.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TableLayoutTest, AClearedLayoutReadsZeroEverywhere) {
    TableLayout layout;
    // A non-zero fill first, so the zeros read below can come only from Clear.
    layout.values.fill(7);
    EXPECT_EQ(&layout.Clear(), &layout);
    for (const std::int16_t value : layout.values)
        EXPECT_EQ(value, 0);
}

TEST(TableLayoutTest, MeasuringKeepsTheWidestDigitFromTheRecordsValue) {
    Tournament table(SString("Open"));
    TableLayout layout;
    layout.Clear();
    // Only '4' is wide here, so a 9 shows that this digit was tried and that its width outlived
    // the narrower ones.
    table.MeasureLayout(layout, [](char digit) { return digit == '4' ? 9 : 6; });
    EXPECT_EQ(layout.values[TableLayout::kDigitWidth], 9);
    table.MeasureLayout(layout, [](char) { return 3; }); // a running maximum
    EXPECT_EQ(layout.values[TableLayout::kDigitWidth], 9);
    TableLayout unmeasured;
    unmeasured.Clear();
    table.MeasureLayout(unmeasured, nullptr); // no device: nothing measured
    EXPECT_EQ(unmeasured.values[TableLayout::kDigitWidth], 0);
}

TEST(TournamentTest, TheSubtitleIsEmptyUntilSetAndOnlyThenJoinsTheHtmlTitle) {
    Tournament table(SString("Open"));
    EXPECT_EQ(table.GetSubtitle().Len(), 0u);
    EXPECT_EQ(std::string(table.GetHtmlTitle().GetStr()), "Open");
    table.SetSubtitle(SString("Round robin, 10 players"));
    EXPECT_EQ(std::string(table.GetSubtitle().GetStr()), "Round robin, 10 players");
    EXPECT_EQ(std::string(table.GetHtmlTitle().GetStr()), "Open<BR>Round robin, 10 players");
}

} // namespace
