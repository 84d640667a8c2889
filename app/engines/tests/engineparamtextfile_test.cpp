// The text parameter file of runner engines: group and file names from engine names, the
// values written per entry type, loading with defaults, and the hash in megabytes.
#include "app/engines/engineparamtextfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using Entry = EngineParamTextFile::Entry;

namespace {

std::string ParamText(const SString& text) {
    return text.GetStr();
}

// Fields in order: type, key, value, text, default value, default text. Values differ from their
// defaults, so a test can tell a loaded default from an untouched entry. The last entry has type
// 3, which is neither saved nor loaded, so its 7 stays.
std::vector<Entry> Entries() {
    return {{EngineParamTextFile::kOnOff, SString("Ponder"), 1, SString(), 0, SString()},
            {EngineParamTextFile::kNumber, SString("Contempt"), 25, SString(), 10, SString()},
            {EngineParamTextFile::kChoice, SString("Style"), 2, SString(), 0, SString()},
            {EngineParamTextFile::kText, SString("Log"), 0, SString("run.log"), 0, SString("none")},
            {3, SString("Hidden"), 7, SString(), 0, SString()}};
}

class EngineParamTextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so tests running at the same time do
        // not touch each other's file. Process ids come round again, hence the removal of
        // leftovers before the folder is created.
        root = fs::temp_directory_path() /
               ("ardenix-paramtext-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        file = SString((root / "Engine1.param").c_str());
    }
    void TearDown() override { fs::remove_all(root); }
    std::string FileText() const {
        std::ifstream in(file.GetStr());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root;
    SString file;
};

TEST_F(EngineParamTextFileTest, NamesAreFilteredAndStayOneFileName) {
    // Of "Engine 1.0 / 64" the group name keeps "Engine1", and of "/x" nothing. The file name
    // loses everything from the last slash on and gets an underscore for the slash before it, so
    // it cannot lead into another folder.
    EXPECT_EQ(ParamText(EngineParamTextFile::GroupName(SString("Engine 1.0 / 64"))), "Engine1");
    EXPECT_EQ(ParamText(EngineParamTextFile::GroupName(SString("/x"))), "");
    EXPECT_EQ(ParamText(EngineParamTextFile::FileBaseName(SString("a/b/c"))), "a_b");
}

TEST_F(EngineParamTextFileTest, OnOffIsTwoOrOneAndChoicesAreIndices) {
    // The engine name is filtered on its way into the group line. Ponder is written as 2 for on
    // and 1 for off, and the hash line comes last.
    ASSERT_TRUE(EngineParamTextFile::Save(file, SString("Engine 1.0 / 64"), Entries(), 64));
    EXPECT_EQ(FileText(), "[Engine1]\nPonder=2\nContempt=25\nStyle=2\nLog=run.log\nHashSize=64\n");
    std::vector<Entry> off = Entries();
    off[0].value = 0;
    // A hash of 0 leaves out the HashSize line, and the second save replaces the file instead of
    // adding to it.
    ASSERT_TRUE(EngineParamTextFile::Save(file, SString("Engine1"), off, 0));
    EXPECT_EQ(FileText(), "[Engine1]\nPonder=1\nContempt=25\nStyle=2\nLog=run.log\n");
}

TEST_F(EngineParamTextFileTest, MissingKeysGiveTheDefaults) {
    // Only Contempt has a usable value: "x" is no number, and Style, Log and HashSize have no
    // line. Ponder thus falls from 1 to its default 0 and Style from 2 to 0, while the hash keeps
    // the 16 passed in.
    std::ofstream(file.GetStr()) << "[Engine1]\nContempt=-40\nPonder=x\n";
    std::vector<Entry> entries = Entries();
    std::int32_t hash = 16;
    EngineParamTextFile::Load(file, SString("Engine1"), entries, hash);
    EXPECT_EQ(entries[0].value, 0);
    EXPECT_EQ(entries[1].value, -40);
    EXPECT_EQ(entries[2].value, 0);
    EXPECT_EQ(ParamText(entries[3].text), "none");
    EXPECT_EQ(entries[4].value, 7);
    EXPECT_EQ(hash, 16);
}

// A stored switch is on at 2 and off at any other number; a number must be the whole text,
// else the default stands. Defaults here: the switch on, the number 10.
TEST_F(EngineParamTextFileTest, StoredValuesAreReadOnlyWhenTheyAreWholeNumbers) {
    // Too large a number is not treated like bad text: 99999999999 is cut to the 32-bit maximum,
    // while "12x" gives the default 10.
    const struct {
        const char* name;
        const char* ponder;
        const char* contempt;
        std::int32_t ponderValue;
        std::int32_t contemptValue;
    } cases[] = {
        {"OnAndANumber", "2", "12", 1, 12},
        {"OffAtOne", "1", "-40", 0, -40},
        {"OffAtThree", "3", "0", 0, 0},
        {"LettersBehindTheDigits", "2x", "12x", 1, 10},
        {"Empty", "", "", 1, 10},
        {"PastTheLargestNumber", "2", "99999999999", 1, 2147483647},
    };
    for (const auto& c : cases) {
        std::ofstream(file.GetStr(), std::ios::trunc)
            << "[Engine1]\nPonder=" << c.ponder << "\nContempt=" << c.contempt << "\n";
        std::vector<Entry> entries = Entries();
        // With the default at 1, a refused text such as "2x" gives 1 and can be told from a stored
        // "3", which gives 0.
        entries[0].defaultValue = 1;
        std::int32_t hash = 16;
        EngineParamTextFile::Load(file, SString("Engine1"), entries, hash);
        EXPECT_EQ(entries[0].value, c.ponderValue) << c.name;
        EXPECT_EQ(entries[1].value, c.contemptValue) << c.name;
    }
}

TEST_F(EngineParamTextFileTest, TheHashIsReadInMegabytesOnly) {
    // The result is held between 1 and 2048: 5000 becomes 2048 and 0 becomes 1. 1025 stays as it
    // is, so there is no rounding to a power of two.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"512", 512}, {"2048", 2048}, {"1025", 1025}, {"5000", 2048}, {"0", 1}};
    for (const auto& [stored, megabytes] : cases) {
        std::ofstream(file.GetStr(), std::ios::trunc) << "[Engine1]\nHashSize=" << stored << "\n";
        std::vector<Entry> entries;
        std::int32_t hash = 16;
        EngineParamTextFile::Load(file, SString("Engine1"), entries, hash);
        EXPECT_EQ(hash, megabytes) << stored;
    }
}

} // namespace
