// The tablebase settings in "Tarvesk.ini": the file's text, the cache rounding, the folders
// of "Path", and the program's fallback to the engines' group.
#include "app/engines/tablebasesettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TablebaseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("ardenix-tablebases-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        file = SString((root / "Tarvesk.ini").c_str());
    }
    void TearDown() override { fs::remove_all(root); }
    void WriteFile(const std::string& text) { std::ofstream(file.GetStr()) << text; }
    std::string FileText() const {
        std::ifstream in(file.GetStr());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string S(const SString& text) { return text.GetStr(); }

    fs::path root;
    SString file;
};

TEST_F(TablebaseSettingsTest, TheCacheIsRoundedToTheNearestMegabyte) {
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {0, 1},          {1535, 1}, {1536, 2},         {1048576, 1024},
        {5000000, 1024}, {-7, 1},   {INT64_MAX, 1024}, {INT64_MAX - 511, 1024},
        {INT64_MIN, 1}};
    for (const auto& [kilobytes, megabytes] : cases)
        EXPECT_EQ(TablebaseSettings::CacheMBFromKB(kilobytes), megabytes) << kilobytes;
}

TEST_F(TablebaseSettingsTest, OnlyTheFirstFourFoldersAreRead) {
    WriteFile("[Tablebase]\nPath=/a;/b;/c;/d;/e\nCacheSizeKB=1536\n");
    TablebaseSettings settings;
    settings.Read(file, TablebaseSettings::kEngines);
    EXPECT_EQ(S(settings.Folders[0]), "/a");
    EXPECT_EQ(S(settings.Folders[3]), "/d");
    EXPECT_EQ(settings.CacheMB, 2);
    EXPECT_EQ(S(settings.JoinedPath()), "/a;/b;/c;/d");
}

TEST_F(TablebaseSettingsTest, EmptyFoldersLeaveNoSeparators) {
    TablebaseSettings settings;
    settings.Folders[2] = SString("/tb/three");
    settings.CacheMB = 16;
    ASSERT_TRUE(settings.Write(file, TablebaseSettings::kEngines));
    EXPECT_EQ(FileText(), "[Tablebase]\nPath=/tb/three\nCacheSizeKB=16384\n");
}

TEST_F(TablebaseSettingsTest, TheProgramUsesTheEnginesFoldersUntilItHasItsOwn) {
    WriteFile("[Tablebase]\nPath=/engines/tb\nCacheSizeKB=4096\n");
    TablebaseSettings program;
    program.Read(file, TablebaseSettings::kProgram);
    EXPECT_EQ(S(program.Folders[0]), "/engines/tb");
    EXPECT_EQ(program.CacheMB, 4);

    program.Folders = {SString("/own"), SString(), SString(), SString()};
    program.CacheMB = 1;
    ASSERT_TRUE(program.Write(file, TablebaseSettings::kProgram));
    TablebaseSettings again;
    again.Read(file, TablebaseSettings::kProgram);
    EXPECT_EQ(S(again.Folders[0]), "/own");
    EXPECT_EQ(again.CacheMB, 1);
    TablebaseSettings engines;
    engines.Read(file, TablebaseSettings::kEngines);
    EXPECT_EQ(S(engines.Folders[0]), "/engines/tb");
}

TEST_F(TablebaseSettingsTest, AMissingFileGivesNoFoldersAndOneMegabyte) {
    TablebaseSettings settings;
    settings.Folders[0] = SString("/stale");
    settings.Read(file, TablebaseSettings::kProgram);
    EXPECT_EQ(S(settings.JoinedPath()), "");
    EXPECT_EQ(settings.CacheMB, 1);
}

} // namespace
