#include "framework/base/config.h"

#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class ConfigFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        path = SString((folder / "settings.ini").string().c_str());
    }

    // A folder of this test's own, which no test run in parallel shares.
    ScratchFolder scratch{"config_test_"};
    const fs::path& folder = scratch.path;
    SString path;
};

TEST_F(ConfigFile, MissingKeysReadAsEmptyOrDefault) {
    Config config(path);
    config.SetGroup("Board");
    EXPECT_EQ(config.ReadKey("x", "def"), "def");
    EXPECT_EQ(config.ReadKey("x"), "");
    EXPECT_EQ(config.GetKeyCount(), 0);
    EXPECT_EQ(config.GetKeyName(0), "");
    EXPECT_EQ(config.ReadKey(std::uint16_t{0}), "");
    EXPECT_FALSE(fs::exists(folder / "settings.ini"));
}

TEST_F(ConfigFile, WrittenKeysReadBackAndAreCounted) {
    Config config(path);
    config.SetGroup("Board");
    config.WriteKey("Size", "8");
    EXPECT_EQ(config.GetKeyCount(), 1);
    config.WriteKey("Colour", "Brown");
    EXPECT_EQ(config.GetKeyCount(), 2); // the write dropped the cached key list
    EXPECT_EQ(config.GetKeyName(0), "Size");
    EXPECT_EQ(config.GetKeyName(1), "Colour");
    EXPECT_EQ(config.GetKeyName(2), "");
    EXPECT_EQ(config.ReadKey(std::uint16_t{1}), "Brown");
    EXPECT_EQ(config.ReadKey("size"), "8");
    config.WriteKey("Size", "10");
    EXPECT_EQ(Config(path).ReadKey("Size"), ""); // another object starts without a group
    Config other(path);
    other.SetGroup("Board");
    EXPECT_EQ(other.ReadKey("Size"), "10");
    config.DeleteKey("Size");
    EXPECT_EQ(config.GetKeyCount(), 1);
    EXPECT_EQ(config.ReadKey("Size", "gone"), "gone");
    config.Flush();
}

TEST_F(ConfigFile, LongValuesAreReadWhole) {
    for (std::size_t length : {1021u, 1022u, 1023u, 3070u, 5000u}) {
        Config config(path);
        config.SetGroup("Long");
        const std::string value(length, 'v');
        config.WriteKey("text", value.c_str());
        EXPECT_EQ(config.ReadKey("text").Len(), length);
        EXPECT_EQ(config.ReadKey("text"), value.c_str());
    }
}

TEST_F(ConfigFile, LongKeyListsAreReadWhole) {
    Config config(path);
    config.SetGroup("Many");
    {
        std::ofstream out((folder / "settings.ini").string());
        out << "[Many]\n";
        for (int i = 0; i < 1000; ++i)
            out << "SomeLongKeyName" << i << "=" << i << "\n";
    }
    EXPECT_EQ(config.GetKeyCount(), 1000);
    EXPECT_EQ(config.GetKeyName(999), "SomeLongKeyName999");
    EXPECT_EQ(config.ReadKey(std::uint16_t{999}), "999");
}

TEST_F(ConfigFile, DeleteGroupLeavesTheCurrentGroup) {
    Config config(path);
    config.SetGroup("Keep");
    config.WriteKey("a", "1");
    config.SetGroup("Drop");
    config.WriteKey("b", "2");
    config.SetGroup("Keep");
    EXPECT_EQ(config.GetKeyCount(), 1);
    config.DeleteGroup("Drop");
    EXPECT_EQ(config.GetKeyCount(), 1);
    EXPECT_EQ(config.ReadKey("a"), "1");
    config.SetGroup("Drop");
    EXPECT_EQ(config.GetKeyCount(), 0);
}

// A batch puts its writes into the file at Flush (or when the object ends) and leaves the
// text that writing each at once leaves.
TEST_F(ConfigFile, BatchReachesTheFileAtFlushAsSingleWritesWould) {
    const auto fill = [](Config& config) {
        config.SetGroup("Drop");
        config.WriteKey("x", "1");
        config.SetGroup("Keep");
        config.WriteKey("a", "1");
        config.WriteKey("b", "2");
        config.DeleteGroup("Drop");
        config.DeleteKey("a");
        config.WriteKey("A", "3");
    };
    const auto text = [&] {
        std::ifstream in((folder / "settings.ini").string());
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        Config config(path);
        fill(config);
    }
    const std::string single = text();
    EXPECT_EQ(single, "[Keep]\nb=2\nA=3\n");
    fs::remove(folder / "settings.ini");

    Config config(path);
    config.BeginBatch();
    fill(config);
    EXPECT_FALSE(fs::exists(folder / "settings.ini"));
    EXPECT_EQ(config.GetKeyCount(), 0); // reads see the file without the waiting writes
    config.Flush();
    EXPECT_EQ(text(), single);
    EXPECT_EQ(config.GetKeyCount(), 2);
    config.WriteKey("c", "4"); // the batch ended: straight to the file
    EXPECT_EQ(text(), single + "c=4\n");

    fs::remove(folder / "settings.ini");
    {
        Config unfinished(path);
        unfinished.BeginBatch();
        fill(unfinished);
    }
    EXPECT_EQ(text(), single);
    {
        Config renamed(path);
        renamed.BeginBatch();
        renamed.SetGroup("Keep");
        renamed.WriteKey("b", "5");
        renamed = Config(SString((folder / "other.ini").string().c_str()));
        renamed.SetGroup("Keep");
        renamed.WriteKey("b", "6");
    }
    EXPECT_EQ(text(), "[Keep]\nb=5\nA=3\n");
}

TEST_F(ConfigFile, ComparesFileAndGroup) {
    Config a(path);
    Config b(path);
    a.SetGroup("G");
    b.SetGroup("G");
    EXPECT_TRUE(a == b);
    b.SetGroup("H");
    EXPECT_TRUE(a != b);
    Config c(a);
    EXPECT_TRUE(c == a);
    EXPECT_EQ(c.GetGroup(), "G");
    b = a;
    EXPECT_TRUE(b == a);
    EXPECT_EQ(b.GetPathName(), path);
}

TEST(Config, DefaultFileIsTheProgramsIniInTheConfigurationFolder) {
    const Config config;
    std::string folder;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        folder = xdg;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.config";
    const std::string expected =
        folder.empty() ? "wexelnet_base_tests.ini" : folder + "/Ardenix/wexelnet_base_tests.ini";
    EXPECT_EQ(std::string(config.GetPathName().GetStr()), expected);
    EXPECT_EQ(config.GetGroup(), "");
}

} // namespace
