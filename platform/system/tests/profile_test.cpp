/*
 * Exercises the reading and writing of ini files on real files: what a lookup answers, which text
 * a write leaves and where a name without a folder leads. The fixture gives the tests a fresh
 * folder, and its helpers either touch the raw bytes or go through the profile calls, so that the
 * two views can be held against each other. Environment variables belong to the whole process, so
 * tests that change them put the old values back.
 */
#include "platform/system/profile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The folder exists when a test begins, but test.ini does not: a test that needs it writes it
// first, and the one for a missing file relies on its absence.
class Profile : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart, the test name the tests
        // within one program. Whatever a broken-off run left under the same name is cleared before
        // the folder is made.
        folder = fs::temp_directory_path() /
                 ("profile_test_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = (folder / "test.ini").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Binary mode keeps the line ends exactly as given. The unnamed stream is closed at the end of
    // the statement, so the text is on disk before the next call reads it.
    void WriteFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string FileText() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Returns as many characters as the call reports, not those up to a zero: the buffer starts
    // full of x, so a count that is too large shows in the comparison. The size is that of the
    // whole buffer, closing zero included.
    std::string Read(const char* group, const char* key, const char* def = "",
                     std::uint32_t size = 256) {
        std::vector<char> buffer(size, 'x');
        const auto n =
            plat::GetPrivateProfileString(group, key, def, buffer.data(), size, file.c_str());
        return std::string(buffer.data(), n);
    }
    // Without a key the call lists the keys of the group, and without a group too, the groups.
    // Names stand one after another, each with its zero, and an empty name ends the list: for
    // "Name", "other" the loop steps 5, then 6 characters and stops at the last zero.
    std::vector<std::string> List(const char* group, std::uint32_t size = 256) {
        std::vector<char> buffer(size, 'x');
        plat::GetPrivateProfileString(group, nullptr, "", buffer.data(), size, file.c_str());
        std::vector<std::string> names;
        for (const char* p = buffer.data(); *p; p += names.back().size() + 1)
            names.emplace_back(p);
        return names;
    }

    fs::path folder;
    // The helpers look this path up at each call, so a test can point them at another file by
    // assigning it.
    std::string file;
};

TEST_F(Profile, MissingFileGivesDefault) {
    EXPECT_EQ(Read("g", "k", "def"), "def");
    // A null default counts as an empty text.
    EXPECT_EQ(Read("g", "k", nullptr), "");
    EXPECT_TRUE(List("g").empty());
    EXPECT_TRUE(List(nullptr).empty());
}

TEST_F(Profile, UnreadableFileGivesDefaultAndRefusesWrites) {
    fs::create_directories(file); // a folder where the file should be
    EXPECT_EQ(Read("g", "k", "def"), "def");
    EXPECT_TRUE(List(nullptr).empty());
    EXPECT_FALSE(plat::WritePrivateProfileString("g", "k", "v", file.c_str()));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(Profile, ValuesKeepEqualSignsAndBrackets) {
    // The first equal sign parts key from value and later ones belong to the value; a bracket that
    // does not begin the line opens no group.
    ASSERT_TRUE(plat::WritePrivateProfileString("g", "k", "a=b [c]", file.c_str()));
    EXPECT_EQ(Read("g", "k"), "a=b [c]");
}

TEST_F(Profile, ReadsGroupsAndKeysWithoutRegardToCase) {
    // Line ends of both kinds are mixed here, and blanks surround a key and its value: neither may
    // show in the answers, while blanks inside the value stay.
    WriteFile(
        "; comment\r\n[First]\r\n Name = Value with spaces \r\nother=1\r\n\r\n[second]\nname=2\n");
    EXPECT_EQ(Read("first", "NAME"), "Value with spaces");
    EXPECT_EQ(Read("SECOND", "name"), "2");
    EXPECT_EQ(Read("second", "other", "d"), "d");
    EXPECT_EQ(List("first"), (std::vector<std::string>{"Name", "other"}));
    EXPECT_EQ(List(nullptr), (std::vector<std::string>{"First", "second"}));
}

// Damaged or hand-edited lines: what each gives for key "k" of group "g" (default "d"),
// and the groups the file lists.
TEST_F(Profile, DamagedLinesGiveTheirKnownAnswers) {
    // A key with nothing after its equal sign has an empty value, whereas a line without the sign
    // is no key and gives the default. Of two groups with one name both are listed, but the lookup
    // here is answered by the first. Keys under no group, or under one without a name, are not
    // found in "g".
    const struct {
        const char* name;
        std::string text;
        const char* value;
        std::vector<std::string> groups;
    } cases[] = {
        {"unclosed_group_name", "[g\nk=1\n", "1", {"g"}},
        {"line_without_equals", "[g]\nk\n", "d", {"g"}},
        {"empty_value", "[g]\nk=\n", "", {"g"}},
        {"key_before_any_group", "k=1\n[g]\nk=2\n", "2", {"g"}},
        {"key_only_before_any_group", "k=1\n[g]\n", "d", {"g"}},
        {"commented_key", "[g]\n ;k=1\n", "d", {"g"}},
        {"last_line_without_line_feed", "[g]\nk=1", "1", {"g"}},
        {"group_without_name", "[]\nk=1\n[g]\n", "d", {"g"}},
        {"first_of_two_groups", "[g]\nk=1\n[g]\nk=2\n", "1", {"g", "g"}},
        {"first_of_two_keys", "[g]\nk=1\nk=2\n", "1", {"g"}},
        {"empty_file", "", "d", {}},
    };
    for (const auto& c : cases) {
        // A file of its own for each case, so that no answer can come from the text of the case
        // before.
        file = (folder / (std::string(c.name) + ".ini")).string();
        WriteFile(c.text);
        EXPECT_EQ(Read("g", "k", "d"), c.value) << c.name;
        EXPECT_EQ(List(nullptr), c.groups) << c.name;
    }
}

// A value of ten characters against buffers on both sides of its length and its zero.
TEST_F(Profile, ValuesAreCutAtTheBufferLimit) {
    WriteFile("[g]\nkey=0123456789\n");
    // The size counts the closing zero: 11 is the smallest that holds all ten characters, 10
    // leaves room for nine, and 1 for the zero alone.
    const struct {
        std::uint32_t size;
        const char* value;
    } cases[] = {{12, "0123456789"}, {11, "0123456789"}, {10, "012345678"}, {2, "0"}, {1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Read("g", "key", "", c.size), c.value) << c.size;
    // With a size of 0 there is no room even for the zero, so the byte must stay as it was.
    char untouched = 'x';
    EXPECT_EQ(plat::GetPrivateProfileString("g", "key", "", &untouched, 0, file.c_str()), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(Profile, WritesReplacesAndDeletes) {
    EXPECT_TRUE(plat::WritePrivateProfileString("g", "a", "1", file.c_str()));
    EXPECT_TRUE(plat::WritePrivateProfileString("g", "b", "2", file.c_str()));
    EXPECT_TRUE(plat::WritePrivateProfileString("h", "c", "3", file.c_str()));
    // The names match in another case: the line is replaced in place and takes the new spelling
    // "A", while the group line keeps its "g".
    EXPECT_TRUE(plat::WritePrivateProfileString("G", "A", "one", file.c_str()));
    EXPECT_EQ(FileText(), "[g]\nA=one\nb=2\n[h]\nc=3\n");
    // A null value deletes one key; a null key, below, deletes the group together with its heading
    // line.
    EXPECT_TRUE(plat::WritePrivateProfileString("g", "a", nullptr, file.c_str()));
    EXPECT_EQ(List("g"), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(plat::WritePrivateProfileString("g", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(FileText(), "[h]\nc=3\n");
    EXPECT_TRUE(plat::WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()));
}

TEST_F(Profile, NewKeyGoesAfterTheGroupsLastKey) {
    WriteFile("[g]\na=1\n\n[h]\nb=2\n");
    // The new line belongs directly after a=1, so that the blank line goes on separating the two
    // groups.
    plat::WritePrivateProfileString("g", "c", "3", file.c_str());
    EXPECT_EQ(FileText(), "[g]\na=1\nc=3\n\n[h]\nb=2\n");
}

TEST_F(Profile, RefusesTextsTheLineFormatCannotHold) {
    plat::WritePrivateProfileString("g", "a", "1", file.c_str());
    const std::string before = FileText();
    // Written as they are, these texts would read back as something else: the line feed would
    // start a second key y, and "a=b" with value 1 would become key a with value "b=1".
    EXPECT_FALSE(plat::WritePrivateProfileString("g", "a", "x\ny=2", file.c_str()));
    EXPECT_FALSE(plat::WritePrivateProfileString("g", "a=b", "1", file.c_str()));
    EXPECT_FALSE(plat::WritePrivateProfileString("g]x", "a", "1", file.c_str()));
    EXPECT_FALSE(plat::WritePrivateProfileString("g\r", "a", "1", file.c_str()));
    EXPECT_EQ(FileText(), before);
}

// A batch leaves the text that the same writes made one by one leave, refusals included.
TEST_F(Profile, BatchLeavesTheFileOfTheWritesMadeOneByOne) {
    const std::string start = "; settings\n[g]\na=1\n\n[h]\nb=2\n[old]\nx=9\n";
    // A missing value deletes the key and a missing key the whole group, as null does in the
    // single call. The entries build on each other, so their order counts: "m" joins the group
    // that "n" created.
    const std::vector<plat::ProfileWrite> writes = {
        {"old", std::nullopt, std::nullopt}, // the group goes
        {"g", "c", "3"},                     // after the group's last key
        {"G", "A", "one"},                   // replaced in place, other case
        {"h", "b", std::nullopt},            // the key goes
        {"new", "n", "4"},                   // a new group at the end
        {"g", "bad=key", "5"},               // refused, the rest still written
        {"new", "m", ""},
    };
    WriteFile(start);
    bool allWritten = true;
    for (const plat::ProfileWrite& w : writes)
        allWritten =
            plat::WritePrivateProfileString(w.group.c_str(), w.key ? w.key->c_str() : nullptr,
                                            w.value ? w.value->c_str() : nullptr, file.c_str()) &&
            allWritten;
    const std::string oneByOne = FileText();
    EXPECT_FALSE(allWritten);
    // Group h loses its only key but keeps its heading, and an empty value is written as "m="
    // rather than taken for a deletion.
    EXPECT_EQ(oneByOne, "; settings\n[g]\nA=one\nc=3\n\n[h]\n[new]\nn=4\nm=\n");
    WriteFile(start);
    EXPECT_FALSE(plat::WritePrivateProfileStrings(writes, file.c_str()));
    EXPECT_EQ(FileText(), oneByOne);
    EXPECT_EQ(Read("new", "n"), "4");
    // An empty batch succeeds, and writing a value the file already holds leaves the text as it
    // was.
    EXPECT_TRUE(plat::WritePrivateProfileStrings({}, file.c_str()));
    EXPECT_TRUE(plat::WritePrivateProfileStrings({{"g", "c", "3"}}, file.c_str()));
    EXPECT_EQ(FileText(), oneByOne);
}

// The file is replaced once for the whole batch: when that fails, it keeps every old line.
TEST_F(Profile, BatchThatCannotBeWrittenLeavesTheOldFile) {
    WriteFile("[g]\na=1\n");
    fs::create_directory(file + ".new"); // the temporary file cannot be made
    // The batch begins by deleting the group, so a file changed step by step would already have
    // lost its line when the failure came.
    EXPECT_FALSE(plat::WritePrivateProfileStrings(
        {{"g", std::nullopt, std::nullopt}, {"g", "a", "2"}, {"h", "b", "3"}}, file.c_str()));
    EXPECT_EQ(FileText(), "[g]\na=1\n");
    EXPECT_EQ(Read("g", "a"), "1");
    fs::remove(file + ".new");
    EXPECT_TRUE(plat::WritePrivateProfileStrings({{"g", "a", "2"}, {"h", "b", "3"}}, file.c_str()));
    EXPECT_EQ(FileText(), "[g]\na=2\n[h]\nb=3\n");
}

TEST_F(Profile, CutsValuesAndListsToTheBuffer) {
    WriteFile("[g]\nkey=0123456789\nsecond=1\n");
    EXPECT_EQ(Read("g", "key", "", 5), "0123");
    std::vector<char> buffer(8, 'x');
    // The full list needs 12 bytes, "key" and "second" with their zeros and the closing one. In 8
    // bytes the names get 6, "key", its zero and "se", and the last two must be zeros to end both
    // the cut name and the list.
    EXPECT_EQ(plat::GetPrivateProfileString("g", nullptr, "", buffer.data(), 8, file.c_str()), 6u);
    EXPECT_STREQ(buffer.data(), "key");
    EXPECT_EQ(buffer[6], '\0');
    EXPECT_EQ(buffer[7], '\0');
}

// Reads are served from the parsed file while it is unchanged; every way the file can
// change on disk (or through a write here) shows in the next read.
TEST_F(Profile, ReadsFollowEveryChangeOfTheFile) {
    // Putting the file back to this one time takes the time away as a sign of change: going from
    // "aaaa" to "ccccc" with it, the size still differs.
    const auto lastHour = fs::file_time_type::clock::now() - std::chrono::hours(1);
    auto settle = [&] { fs::last_write_time(file, lastHour); };
    WriteFile("[g]\nk=aaaa\n");
    settle();
    EXPECT_EQ(Read("g", "k"), "aaaa");
    EXPECT_EQ(Read("g", "k"), "aaaa");
    // The cases run in this order on the same file, each starting from the text and time the one
    // before left.
    const struct {
        const char* name;
        std::function<void()> change;
        const char* value;
    } cases[] = {
        {"rewritten in place, same size, new time", [&] { WriteFile("[g]\nk=bbbb\n"); }, "bbbb"},
        {"grown in place, old time kept", [&] { WriteFile("[g]\nk=ccccc\n"), settle(); }, "ccccc"},
        {"replaced by another file",
         [&] {
             // Five letters again and the same time as the file it replaces: neither size nor time
             // of writing tells the two apart.
             std::ofstream(file + ".other", std::ios::binary) << "[g]\nk=ddddd\n";
             fs::last_write_time(file + ".other", lastHour);
             fs::rename(file + ".other", file);
         },
         "ddddd"},
        {"written through the profile",
         [&] { plat::WritePrivateProfileString("g", "k", "eeeee", file.c_str()); }, "eeeee"},
        {"written through the profile, old time kept",
         [&] { plat::WritePrivateProfileString("g", "k", "fffff", file.c_str()), settle(); },
         "fffff"},
        {"removed", [&] { fs::remove(file); }, "gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(Read("g", "k", "gone"), c.value);
        // The next case needs the old time to start from, and the second read must give the same
        // value although the time may just have moved. A removed file has no time to set.
        if (fs::exists(file))
            settle();
        EXPECT_EQ(Read("g", "k", "gone"), c.value);
    }
}

// Sets an environment variable, or removes it for null, for one test and restores it after.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        // Copied into a string at once, since the text getenv points to may not survive the setenv
        // that follows.
        if (old)
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentScope() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the scope; the string literals used here
    // do.
    const char* name_;
    // Empty means the variable was not set, so that the destructor removes it instead of leaving
    // it with an empty value.
    std::optional<std::string> old_;
};

// Only an absolute folder names the configuration folder; without one there is none.
TEST_F(Profile, TheConfigurationFolderComesOnlyFromAnAbsoluteFolder) {
    const std::string home = folder.string();
    // A null entry stands for a variable that is not set. A relative XDG_CONFIG_HOME is passed
    // over in favour of HOME, and when neither is absolute the answer has length 0.
    const struct {
        const char* name;
        const char* config;
        const char* home;
        std::string expected;
    } cases[] = {
        {"ConfigFolder", home.c_str(), "relative", home + "/Ardenix/"},
        {"RelativeConfigFolderFallsBackToHome", "relative", home.c_str(),
         home + "/.config/Ardenix/"},
        {"RelativeHome", nullptr, "relative", ""},
        {"NoHome", nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        const EnvironmentScope config("XDG_CONFIG_HOME", c.config);
        const EnvironmentScope homeScope("HOME", c.home);
        char windows[1024] = {};
        const auto length = plat::GetWindowsDirectory(windows, sizeof windows);
        EXPECT_EQ(std::string(windows, length), c.expected) << c.name;
    }
}

// A write makes the configuration folder when it is missing, but no other missing folder.
TEST_F(Profile, AWriteMakesNoMissingFolderOutsideTheConfigurationFolder) {
    const EnvironmentScope config("XDG_CONFIG_HOME", folder.c_str());
    const std::string inMissing = (folder / "missing" / "a.ini").string();
    EXPECT_FALSE(plat::WritePrivateProfileString("g", "k", "v", inMissing.c_str()));
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // The fixture made only the outer folder, so "Ardenix" is missing at this point and the write
    // itself has to create it.
    EXPECT_TRUE(plat::WritePrivateProfileString("g", "k", "v", "own.ini"));
    EXPECT_TRUE(fs::exists(folder / "Ardenix" / "own.ini"));
}

TEST_F(Profile, BareNameLivesInTheConfigurationFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The value is copied before the variable changes; afterwards the pointer serves only to tell
    // whether there was one.
    const std::string savedValue = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    char windows[1024];
    const auto length = plat::GetWindowsDirectory(windows, sizeof windows);
    EXPECT_EQ(std::string(windows, length), folder.string() + "/Ardenix/");
    // Four bytes cannot hold the path: the answer is then the size needed, closing zero included,
    // hence one more than the length.
    EXPECT_EQ(plat::GetWindowsDirectory(windows, 4), length + 1);
    EXPECT_TRUE(plat::WritePrivateProfileString("g", "k", "v", "bare.ini"));
    EXPECT_TRUE(fs::exists(folder / "Ardenix" / "bare.ini"));
    char value[16];
    plat::GetPrivateProfileString("g", "k", "", value, sizeof value, "bare.ini");
    EXPECT_STREQ(value, "v");
    if (saved)
        ::setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
