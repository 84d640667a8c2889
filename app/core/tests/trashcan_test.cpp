#include "app/core/files/trashcan.h"

#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it, given none) for the test and puts the old
// value back.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = ::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentValue() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class TrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ardenix_trash_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        dataHome.emplace("XDG_DATA_HOME", (dir / "data").string());
    }
    void TearDown() override {
        dataHome.reset();
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    std::optional<EnvironmentValue> dataHome;
};

TEST_F(TrashTest, TheTrashLiesInTheAbsoluteDataHomeElseInTheHome) {
    EXPECT_EQ(UserTrashFolder(), dir / "data" / "Trash");
    struct Case {
        const char* name;
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        const char* trash;
    };
    const Case cases[] = {
        {"absolute data home", "/srv/data", "/home/ann", "/srv/data/Trash"},
        {"relative data home", "srv/data", "/home/ann", "/home/ann/.local/share/Trash"},
        {"empty data home", "", "/home/ann", "/home/ann/.local/share/Trash"},
        {"no data home", std::nullopt, "/home/ann", "/home/ann/.local/share/Trash"},
        {"nothing", std::nullopt, std::nullopt, "/.local/share/Trash"},
    };
    for (const Case& c : cases) {
        const EnvironmentValue data("XDG_DATA_HOME", c.dataHome);
        const EnvironmentValue home("HOME", c.home);
        EXPECT_EQ(UserTrashFolder(), fs::path(c.trash)) << c.name;
    }
}

// The record names the original path with every byte escaped but letters, digits, '/' and
// "-_.~": the letters and digits at both ends of their ranges stay, the signs beside those
// ranges, a blank, '%' and the two bytes of an accented letter are escaped.
TEST_F(TrashTest, TheRecordEscapesThePathForTheDesktopsTrashTools) {
    const std::string name = "AZaz09-_.~ @[`{/:%\xC3\xA9";
    fs::create_directories(dir / "AZaz09-_.~ @[`{");
    const fs::path original = dir / name;
    std::ofstream(original) << "game";
    ASSERT_FALSE(MoveToTrash(original));
    EXPECT_FALSE(fs::exists(original));
    EXPECT_EQ(Read(dir / "data/Trash/files" / ":%\xC3\xA9"), "game");
    const std::string record = Read(dir / "data/Trash/info" / ":%\xC3\xA9.trashinfo");
    const std::regex form("\\[Trash Info\\]\nPath=(/.*)\nDeletionDate="
                          "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(record, parts, form)) << record;
    const std::string escapedName = "/AZaz09-_.~%20%40%5B%60%7B/%3A%25%C3%A9";
    const std::string path = parts[1];
    ASSERT_GE(path.size(), escapedName.size()) << path;
    EXPECT_EQ(path.substr(path.size() - escapedName.size()), escapedName) << path;
}

TEST_F(TrashTest, AMissingEntryLeavesNoRecord) {
    EXPECT_TRUE(MoveToTrash(dir / "no such game.rzh"));
    EXPECT_TRUE(fs::is_empty(dir / "data/Trash/info"));
    EXPECT_TRUE(fs::is_empty(dir / "data/Trash/files"));
}

// An entry in the trash's files without a record (left by a tool that stopped half-way) keeps
// its name: the new entry takes the next free one, and only its own record is left.
TEST_F(TrashTest, AnEntryWithoutRecordIsNotReplaced) {
    fs::create_directories(dir / "data/Trash/files");
    std::ofstream(dir / "data/Trash/files/game.rzh") << "old";
    std::ofstream(dir / "game.rzh") << "new";
    ASSERT_FALSE(MoveToTrash(dir / "game.rzh"));
    EXPECT_EQ(Read(dir / "data/Trash/files/game.rzh"), "old");
    EXPECT_EQ(Read(dir / "data/Trash/files/game.rzh.2"), "new");
    std::vector<std::string> records;
    for (const auto& entry : fs::directory_iterator(dir / "data/Trash/info"))
        records.push_back(entry.path().filename().string());
    EXPECT_EQ(records, std::vector<std::string>{"game.rzh.2.trashinfo"});
}

// A record that cannot be written whole (a full disk) fails the move: the entry stays where it
// was and no part of the record is left.
TEST_F(TrashTest, ARecordThatCannotBeWrittenLeavesTheEntryWhereItWas) {
    std::ofstream(dir / "game.rzh") << "kept";
    std::error_code error;
    {
        const plat::FileSizeLimit full(16);
        ASSERT_TRUE(full.IsActive());
        error = MoveToTrash(dir / "game.rzh");
    }
    EXPECT_EQ(error, std::make_error_code(std::errc::io_error));
    EXPECT_EQ(Read(dir / "game.rzh"), "kept");
    EXPECT_TRUE(fs::is_empty(dir / "data/Trash/info"));
    EXPECT_TRUE(fs::is_empty(dir / "data/Trash/files"));
}

} // namespace
