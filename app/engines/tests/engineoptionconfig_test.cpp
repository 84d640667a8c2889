// Engine options kept in the configuration store: keys, the value written per type, the
// round trip onto a fresh option, and missing keys.
#include "app/engines/engineconfigstore.h"
#include "app/engines/engineoption.h"
#include "app/engines/tests/enginetesthelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace ChessEngine64;

namespace {

// Holds a factory rather than an option, as the test needs three separate instances: one to save,
// one to load and one that must stay at its default.
struct StoredOptionCase {
    const char* name;
    std::function<std::unique_ptr<EngineOption>()> make;
    std::function<void(EngineOption&)> change;
    const char* storedValue;
};

class EngineOptionStored : public ::testing::TestWithParam<StoredOptionCase> {};

TEST_P(EngineOptionStored, RoundTripsUnderNameAndSuffix) {
    const StoredOptionCase& c = GetParam();
    enginetest::MemoryConfigStore store;
    std::unique_ptr<EngineOption> saved = c.make();
    c.change(*saved);
    saved->SaveToConfig(store, SString("3_0"));
    const std::string name = saved->name.GetStr();
    // Two entries are written per option. With the suffix "3_0" the bool case leaves
    // "string:Ponder" under "N_3_0" and "bool:1" under "Ponder3_0"; the word before the colon is
    // the stored type.
    EXPECT_EQ(store.values["N_3_0"], "string:" + name);
    EXPECT_EQ(store.values[name + "3_0"], c.storedValue);

    std::unique_ptr<EngineOption> loaded = c.make();
    // The fresh option starts at its default, which every change in the table leaves, so equal
    // getters show that the value came from the store.
    EXPECT_TRUE(loaded->LoadFromConfig(store, SString("3_0")));
    EXPECT_EQ(loaded->GetBool(), saved->GetBool());
    EXPECT_EQ(loaded->GetInt(), saved->GetInt());
    EXPECT_EQ(loaded->GetString(), saved->GetString());

    std::unique_ptr<EngineOption> elsewhere = c.make();
    // The suffix is part of the key, so entries saved under "3_0" do not answer for "4_0": loading
    // fails and the option keeps its default.
    EXPECT_FALSE(elsewhere->LoadFromConfig(store, SString("4_0")));
    EXPECT_TRUE(elsewhere->IsDefault());
}

INSTANTIATE_TEST_SUITE_P(
    Types, EngineOptionStored,
    ::testing::Values(
        StoredOptionCase{
            "Bool", [] { return std::make_unique<EngineOptionBool>(SString("Ponder"), false); },
            [](EngineOption& o) { o.SetBool(true); }, "bool:1"},
        StoredOptionCase{
            "Slider",
            [] { return std::make_unique<EngineOptionSlider>(SString("Contempt"), 0, -100, 100); },
            [](EngineOption& o) { o.SetInt(-24); }, "int:-24"},
        StoredOptionCase{
            "Path",
            [] { return std::make_unique<EngineOptionPath>(SString("SyzygyPath"), SString()); },
            [](EngineOption& o) { o.SetString(SString("/tb")); }, "string:/tb"},
        StoredOptionCase{"StringList",
                         [] {
                             // A list choice is stored as its index, not its text: index 2 is
                             // Risky, written "uint:2". Reordering the texts would change what a
                             // stored number selects.
                             return std::make_unique<EngineOptionStringList>(
                                 SString("Style"), 1,
                                 std::vector<SString>{SString("Solid"), SString("Normal"),
                                                      SString("Risky")});
                         },
                         [](EngineOption& o) { o.SetInt(2); }, "uint:2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineOptionStoredName, LoadsAndSavesTheNameAlone) {
    enginetest::MemoryConfigStore store;
    EngineOptionInt option(SString("Threads"), 1, 1, 64);
    option.SaveName(store, SString("7_2"));
    // Built without a name, so the name checked below can only come from the store. The suffix has
    // to match: nothing is found under "7_3".
    EngineOptionInt other;
    EXPECT_TRUE(other.LoadName(store, SString("7_2")));
    EXPECT_EQ(other.name, SString("Threads"));
    EXPECT_FALSE(other.LoadName(store, SString("7_3")));
}

} // namespace
