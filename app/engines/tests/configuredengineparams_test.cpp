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

RunnerOptions Table() {
    RunnerOptions table;
    table.entries = {{0, RunnerOptions::kTypeSwitch, "Ponder", 0, 1, 0, 1},
                     {0, RunnerOptions::kTypeNumber, "Contempt", 0, 25, -100, 100},
                     {0, 3, "Clear Hash", 0, 7, 0, 0}};
    return table;
}

TEST(ConfiguredEngineParameters, ATakenTableStoresNamesAndValuesOfSwitchesAndNumbersOnly) {
    EngineSpec spec;
    spec.AllocateParameters(5);
    spec.TakeParameterTable(Table());
    ASSERT_EQ(spec.ParamCount, 3);
    EXPECT_EQ(std::string(spec.ParamNames[1].GetStr()), "Contempt");
    EXPECT_EQ(spec.ParamValues[0], 1);
    EXPECT_EQ(spec.ParamValues[1], 25);
    EXPECT_EQ(spec.ParamValues[2], 0) << "an entry of another type stores no value";
}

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
    EngineSpec spec;
    spec.AllocateParameters(1);
    spec.ParamNames[0] = SString(GetParam().stored);
    spec.ParamValues[0] = GetParam().value;
    spec.ParamLists[0] = SString(GetParam().text);
    RunnerOptions table = Table();
    spec.ApplyStoredParameters(table);
    EXPECT_EQ(table.entries[0].value, GetParam().ponder);
    EXPECT_EQ(table.entries[1].value, GetParam().contempt);
    EXPECT_EQ(table.entries[2].value, 7) << "entries of other types keep their values";
}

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
    EngineSpec spec;
    spec.TakeParameterTable(changed);
    RunnerOptions fresh = Table();
    spec.ApplyStoredParameters(fresh);
    EXPECT_EQ(fresh.entries[0].value, 0);
    EXPECT_EQ(fresh.entries[1].value, -7);
}

} // namespace
} // namespace configuredengineparamstest
