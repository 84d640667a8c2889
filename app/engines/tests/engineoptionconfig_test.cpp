// Engine options kept in the configuration store: keys, the value written per type, the
// round trip onto a fresh option, and missing keys.
#include "app/engines/engineconfigstore.h"
#include "app/engines/engineoption.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace ChessEngine64;

namespace {

// The store as typed text, so that a test sees which write went where.
class MemoryConfigStore : public EngineConfigStore {
public:
    void WriteBool(const SString& key, bool v) override { Put(key, v ? "bool:1" : "bool:0"); }
    void WriteInt(const SString& key, int v) override { Put(key, "int:" + std::to_string(v)); }
    void WriteUInt(const SString& key, unsigned v) override {
        Put(key, "uint:" + std::to_string(v));
    }
    void WriteString(const SString& key, const SString& v) override {
        Put(key, std::string("string:") + v.GetStr());
    }
    bool ReadBool(const SString& key, bool& v) const override {
        const std::string* text = Get(key, "bool:");
        return text && ((v = *text == "1"), true);
    }
    bool ReadInt(const SString& key, int& v) const override {
        const std::string* text = Get(key, "int:");
        return text && ((v = std::stoi(*text)), true);
    }
    bool ReadUInt(const SString& key, unsigned& v) const override {
        const std::string* text = Get(key, "uint:");
        return text && ((v = static_cast<unsigned>(std::stoul(*text))), true);
    }
    bool ReadString(const SString& key, SString& v) const override {
        const std::string* text = Get(key, "string:");
        return text && ((v = SString(text->c_str())), true);
    }
    std::map<std::string, std::string> values;

private:
    void Put(const SString& key, const std::string& text) { values[key.GetStr()] = text; }
    const std::string* Get(const SString& key, const std::string& type) const {
        const auto it = values.find(key.GetStr());
        if (it == values.end() || it->second.rfind(type, 0) != 0)
            return nullptr;
        static thread_local std::string rest;
        rest = it->second.substr(type.size());
        return &rest;
    }
};

struct StoredOptionCase {
    const char* name;
    std::function<std::unique_ptr<EngineOption>()> make;
    std::function<void(EngineOption&)> change;
    const char* storedValue;
};

class EngineOptionStored : public ::testing::TestWithParam<StoredOptionCase> {};

TEST_P(EngineOptionStored, RoundTripsUnderNameAndSuffix) {
    const StoredOptionCase& c = GetParam();
    MemoryConfigStore store;
    std::unique_ptr<EngineOption> saved = c.make();
    c.change(*saved);
    saved->SaveToConfig(store, SString("3_0"));
    const std::string name = saved->name.GetStr();
    EXPECT_EQ(store.values["N_3_0"], "string:" + name);
    EXPECT_EQ(store.values[name + "3_0"], c.storedValue);

    std::unique_ptr<EngineOption> loaded = c.make();
    EXPECT_TRUE(loaded->LoadFromConfig(store, SString("3_0")));
    EXPECT_EQ(loaded->GetBool(), saved->GetBool());
    EXPECT_EQ(loaded->GetInt(), saved->GetInt());
    EXPECT_EQ(loaded->GetString(), saved->GetString());

    std::unique_ptr<EngineOption> elsewhere = c.make();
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
                             return std::make_unique<EngineOptionStringList>(
                                 SString("Style"), 1,
                                 std::vector<SString>{SString("Solid"), SString("Normal"),
                                                      SString("Risky")});
                         },
                         [](EngineOption& o) { o.SetInt(2); }, "uint:2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineOptionStoredName, LoadsAndSavesTheNameAlone) {
    MemoryConfigStore store;
    EngineOptionInt option(SString("Threads"), 1, 1, 64);
    option.SaveName(store, SString("7_2"));
    EngineOptionInt other;
    EXPECT_TRUE(other.LoadName(store, SString("7_2")));
    EXPECT_EQ(other.name, SString("Threads"));
    EXPECT_FALSE(other.LoadName(store, SString("7_3")));
}

} // namespace
