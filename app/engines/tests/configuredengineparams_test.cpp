// A configured engine's stored parameters and a runner engine's options table: taken from a
// table, given back to a table by name in any letter case, and written and read with the
// configured engine.
#include "app/engines/configuredengine.h"
#include "app/engines/runneroptions.h"

#include <gtest/gtest.h>

#include <string>

namespace configuredengineparamstest {
namespace {

using ChessEngine64::EngineSpec;

// Returns a new table on each call, so a test can change one copy and compare it with an untouched
// one. The tests reach entries by position, so the order here matters: 0 is the switch, 1 the
// number, 2 an entry of another type.
RunnerOptions Table() {
    RunnerOptions table;
    // The fifth initializer is the entry's current value: 1, 25 and 7. The 7 is nonzero on
    // purpose, so that a stored 0 or a changed value shows up for the third entry.
    table.entries = {{0, RunnerOptions::kTypeSwitch, "Ponder", 0, 1, 0, 1},
                     {0, RunnerOptions::kTypeNumber, "Contempt", 0, 25, -100, 100},
                     {0, 3, "Clear Hash", 0, 7, 0, 0}};
    return table;
}

TEST(ConfiguredEngineParameters, ATakenTableStoresNamesAndValuesOfSwitchesAndNumbersOnly) {
    EngineSpec configured;
    // Five slots are more than the table's three entries, so the count of 3 below shows that
    // taking a table replaces the earlier count.
    configured.AllocateParameters(5);
    configured.TakeParameterTable(Table());
    ASSERT_EQ(configured.ParamCount, 3);
    EXPECT_EQ(std::string(configured.ParamNames[1].GetStr()), "Contempt");
    EXPECT_EQ(configured.ParamValues[0], 1);
    EXPECT_EQ(configured.ParamValues[1], 25);
    // The entry still takes up a slot, which keeps parameter indexes in line with table indexes.
    EXPECT_EQ(configured.ParamValues[2], 0) << "an entry of another type stores no value";
}

// One stored parameter (stored, value, text) and the values that the switch and the number must
// have after it is applied. Both are checked in each case, so a parameter that reaches the wrong
// entry fails too.
struct StoredCase {
    const char* name;
    const char* stored;
    std::int32_t value;
    const char* text;
    std::int32_t ponder;
    std::int32_t contempt;
};

class ConfiguredEngineStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ConfiguredEngineStored, StoredParametersSetTheTableByNameInAnyCase) {
    EngineSpec configured;
    configured.AllocateParameters(1);
    // The parameter is filled in by hand because TakeParameterTable would copy the table's own
    // spelling of the name.
    configured.ParamNames[0] = SString(GetParam().stored);
    configured.ParamValues[0] = GetParam().value;
    configured.ParamLists[0] = SString(GetParam().text);
    RunnerOptions table = Table();
    configured.ApplyStoredParameters(table);
    EXPECT_EQ(table.entries[0].value, GetParam().ponder);
    EXPECT_EQ(table.entries[1].value, GetParam().contempt);
    EXPECT_EQ(table.entries[2].value, 7) << "entries of other types keep their values";
}

// The table starts at Ponder 1 and Contempt 25. SwitchOff and SwitchTrueText both store the value
// 0; the empty text gives 0, while "True" gives 1, so the text decides over the number. "Threads"
// matches no entry and leaves 1 and 25.
INSTANTIATE_TEST_SUITE_P(Cases, ConfiguredEngineStored,
                         ::testing::Values(StoredCase{"NumberInOtherCase", "CONTEMPT", -40, "", 1,
                                                      -40},
                                           StoredCase{"SwitchOff", "ponder", 0, "", 0, 25},
                                           StoredCase{"SwitchTrueText", "Ponder", 0, "True", 1, 25},
                                           StoredCase{"UnknownName", "Threads", 4, "", 1, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfiguredEngineParameters, TakenAndAppliedAgainTheTableIsUnchanged) {
    RunnerOptions changed = Table();
    changed.entries[0].value = 0;
    changed.entries[1].value = -7;
    EngineSpec configured;
    // No AllocateParameters call comes first: taking a table makes its own room.
    configured.TakeParameterTable(changed);
    // The fresh table holds 1 and 25, so 0 and -7 can only come from the stored parameters.
    RunnerOptions fresh = Table();
    configured.ApplyStoredParameters(fresh);
    EXPECT_EQ(fresh.entries[0].value, 0);
    EXPECT_EQ(fresh.entries[1].value, -7);
}

// A choice list and a text beside the switch and number.
RunnerOptions TableWithChoiceAndText() {
    // The two entries are appended after the three of Table(), so they are at indexes 3 and 4.
    RunnerOptions table = Table();
    RunnerOption style;
    style.type = RunnerOptions::kTypeChoice;
    style.name = "Style";
    style.choices = {"Solid", "Normal", "Aggressive"};
    style.defaultValue = 1;
    style.value = 1;
    RunnerOption log;
    log.type = RunnerOptions::kTypeText;
    log.name = "Log";
    // A size of 8 leaves room for seven characters of text.
    log.textSize = 8;
    log.text = "a.log";
    table.entries.push_back(style);
    table.entries.push_back(log);
    return table;
}

TEST(ConfiguredEngineParameters, AChoiceStoresItsIndexAndTextAndATextItsText) {
    RunnerOptions changed = TableWithChoiceAndText();
    changed.entries[3].value = 2;
    changed.entries[4].text = "b.log";
    EngineSpec configured;
    configured.TakeParameterTable(changed);
    ASSERT_EQ(configured.ParamCount, 5);
    EXPECT_EQ(configured.ParamValues[3], 2);
    // For a choice, ParamLists holds the text of the chosen item, not the whole list.
    EXPECT_EQ(std::string(configured.ParamLists[3].GetStr()), "Aggressive");
    EXPECT_EQ(configured.ParamValues[4], 0);
    EXPECT_EQ(std::string(configured.ParamLists[4].GetStr()), "b.log");
    RunnerOptions fresh = TableWithChoiceAndText();
    configured.ApplyStoredParameters(fresh);
    EXPECT_EQ(fresh.entries[3].value, 2);
    EXPECT_EQ(fresh.entries[4].text, "b.log");
}

struct TakenChoiceCase {
    const char* name;
    std::int32_t value;
    const char* text;
};

class ConfiguredEngineTakenChoice : public ::testing::TestWithParam<TakenChoiceCase> {};

// A choice stores its index and, when the index names one of its choices, that choice's text;
// an index on either side past the list stores no text.
TEST_P(ConfiguredEngineTakenChoice, TheChoicesTextIsStoredOnlyForAnIndexInTheList) {
    RunnerOptions changed = TableWithChoiceAndText();
    changed.entries[3].value = GetParam().value;
    EngineSpec configured;
    configured.TakeParameterTable(changed);
    ASSERT_EQ(configured.ParamCount, 5);
    // The index is stored unchanged even when it lies outside the list, as with -1 and 3; only the
    // text is left empty.
    EXPECT_EQ(configured.ParamValues[3], GetParam().value);
    EXPECT_EQ(std::string(configured.ParamLists[3].GetStr()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfiguredEngineTakenChoice,
                         ::testing::Values(TakenChoiceCase{"OneBeforeTheFirst", -1, ""},
                                           TakenChoiceCase{"TheFirst", 0, "Solid"},
                                           TakenChoiceCase{"TheLast", 2, "Aggressive"},
                                           TakenChoiceCase{"OnePastTheLast", 3, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The value and text are stored for the choice, and chosen is the index expected afterwards. The
// logText is both the stored text and, cut to seven characters, the expected one.
struct StoredChoiceCase {
    const char* name;
    std::int32_t value;
    const char* text;
    std::int32_t chosen;
    const char* logText;
};

class ConfiguredEngineStoredChoice : public ::testing::TestWithParam<StoredChoiceCase> {};

// The stored text picks the choice in any letter case; without text the stored index counts
// when it names a choice; a text is cut to its buffer.
TEST_P(ConfiguredEngineStoredChoice, TheStoredTextOrIndexChoosesAndTextsFitTheirBuffer) {
    EngineSpec configured;
    configured.AllocateParameters(2);
    configured.ParamNames = {SString("STYLE"), SString("log")};
    configured.ParamValues = {GetParam().value, 0};
    configured.ParamLists = {SString(GetParam().text), SString(GetParam().logText)};
    RunnerOptions table = TableWithChoiceAndText();
    configured.ApplyStoredParameters(table);
    EXPECT_EQ(table.entries[3].value, GetParam().chosen);
    EXPECT_LE(table.entries[4].text.size(), 7u);
    // An empty stored text also replaces the entry's "a.log".
    EXPECT_EQ(table.entries[4].text, std::string(GetParam().logText).substr(0, 7));
}

// The choice starts at index 1. "aggressive" gives 2 although the stored index is 0. "Wild"
// matches nothing and keeps 1, without falling back to the stored 0. With no text, index 0 is
// taken, but 5 is past the three choices and keeps 1. "long-name.log" becomes "long-na".
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguredEngineStoredChoice,
    ::testing::Values(StoredChoiceCase{"TextInOtherCase", 0, "aggressive", 2, "x.log"},
                      StoredChoiceCase{"UnknownTextKeeps", 0, "Wild", 1, ""},
                      StoredChoiceCase{"IndexWithoutText", 0, "", 0, "long-name.log"},
                      StoredChoiceCase{"IndexPastTheList", 5, "", 1, "y"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace configuredengineparamstest
