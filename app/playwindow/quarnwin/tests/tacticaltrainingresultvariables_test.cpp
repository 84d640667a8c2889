// The result of the tactical training: the latest, the overall and the best rate of the mode's
// entry, each behind its label, under the heading.
#include "app/playwindow/quarnwin/tacticaltrainingresultvariables.h"

#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const SString& text) {
    return text.GetStr();
}

std::string Label(std::int32_t message) {
    return Text(GetMessageText(message));
}

TEST(TacticalTrainingResultVariables, ItemsShowTheLatestTheOverallAndTheBestRate) {
    HighScoreEntry entry;
    entry.Add(7, 60);
    entry.Add(5, 120);
    // Latest 3, all 12 points in 180 seconds 4, best 7.
    const TacticalTrainingResultVariables result(entry);
    const auto items = result.GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Text(items[0]), Label(TacticalTrainingResultVariables::kMsgRates) + ": 3 / 4");
    EXPECT_EQ(Text(items[1]), Label(TacticalTrainingResultVariables::kMsgHighest) + ": 7");
    EXPECT_EQ(Text(result.GetText()), Label(TacticalTrainingResultVariables::kMsgHeading) + "\n\n" +
                                          Text(items[0]) + "\n" + Text(items[1]));
}

TEST(TacticalTrainingResultVariables, AModeWithoutRunsShowsNoughts) {
    const TacticalTrainingResultVariables result{HighScoreEntry{}};
    const auto items = result.GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Text(items[0]), Label(TacticalTrainingResultVariables::kMsgRates) + ": 0 / 0");
    EXPECT_EQ(Text(items[1]), Label(TacticalTrainingResultVariables::kMsgHighest) + ": 0");
}

} // namespace
