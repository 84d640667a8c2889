// The inactive engine list: its file byte for byte, damaged files, and switching engines
// between active and inactive on disk.
#include "app/engines/enginelist.h"
#include "app/engines/inactiveenginelist.h"
#include "app/engines/tests/enginetesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, so a list that was not written shows up as a
// byte mismatch and not as an exception.
std::vector<std::uint8_t> FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns the paths into standard strings, which the tests can compare with literal lists and print
// when they differ.
std::vector<std::string> Texts(const std::vector<SString>& paths) {
    std::vector<std::string> texts;
    for (const SString& path : paths)
        texts.push_back(path.GetStr());
    return texts;
}

class InactiveEngineListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep apart tests that run at the same time. Leftovers
        // of an earlier run with the same id are cleared first. Of the two folders the tests use,
        // just "uci" is made here; "engines" does not exist yet when a test begins.
        root = fs::temp_directory_path() /
               ("ardenix-inactive-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        uci = root / "uci";
        fs::create_directories(uci);
    }
    void TearDown() override { fs::remove_all(root); }
    SString Descriptor(const std::string& name) {
        std::ofstream(uci / (name + ".uci")) << "[ENGINE]\nName=" << name << "\n";
        return S(uci / (name + ".uci"));
    }
    static SString S(const fs::path& path) { return SString(path.c_str()); }
    SString ListFile() const { return InactiveEngineList::FilePath(S(root / "engines")); }
    std::vector<std::string> Listed() const { return Texts(InactiveEngineList::Read(ListFile())); }
    // As the tests fill it, a Choice holds four lists in this order: the engines active in the
    // end, those inactive in the end, those moved to inactive, and those moved to active.
    void Apply(const InactiveEngineList::Choice& choice) {
        InactiveEngineList::Apply(choice, S(uci), S(root / "engines"));
    }

    fs::path root;
    fs::path uci;
};

TEST_F(InactiveEngineListTest, TheFileIsTheInstalledListsFileOfTheLowerCasePaths) {
    ASSERT_TRUE(InactiveEngineList::Write(ListFile(), {SString("/E/Deep.ENG"), SString("/x")}));
    // The byte count of the rest, the count, then each path with its length; all little-endian,
    // as the installed-engine list reads it.
    std::vector<std::uint8_t> expected = enginetest::Words({25, 2, 11});
    for (char c : std::string("/e/deep.eng"))
        expected.push_back(static_cast<std::uint8_t>(c));
    const auto tail = enginetest::Words({2});
    expected.insert(expected.end(), tail.begin(), tail.end());
    expected.push_back('/');
    expected.push_back('x');
    EXPECT_EQ(FileBytes(fs::path(ListFile().GetStr())), expected);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"/e/deep.eng", "/x"}));
    // The installed list is given the folder and not the file, so this also holds both classes to
    // the same file name inside it.
    const std::vector<std::string> installedSees =
        EngineList::LoadInactiveList(S(root / "engines"));
    EXPECT_EQ(installedSees, (std::vector<std::string>{"/e/deep.eng", "/x"}));
}

TEST_F(InactiveEngineListTest, DamagedFilesReadAsEmpty) {
    const fs::path file(ListFile().GetStr());
    fs::create_directories(file.parent_path());
    const auto write = [&file](const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    // A count far beyond the paths present, then one path and a length past the end.
    std::vector<std::uint8_t> bytes = enginetest::Words({14, 0x7FFFFFFF, 2});
    bytes.push_back('/');
    bytes.push_back('a');
    const auto tail = enginetest::Words({0x7FFFFFF0});
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    write(bytes);
    EXPECT_TRUE(Listed().empty());
    // A size word with nothing behind it; after that, no file at all.
    write(enginetest::Words({0xFFFFFFFF}));
    EXPECT_TRUE(Listed().empty());
    fs::remove(file);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(InactiveEngineListTest, ADeactivatedDescriptorMovesIntoTheInactiveFolder) {
    const SString alpha = Descriptor("Alpha");
    // A descriptor inside the user's UCI folder is switched off by its place on disk, so the list
    // file stays empty.
    Apply({{}, {alpha}, {alpha}, {}});
    EXPECT_FALSE(fs::exists(uci / "Alpha.uci"));
    EXPECT_TRUE(fs::exists(uci / "Inactive Engines" / "Alpha.uci"));
    EXPECT_TRUE(Listed().empty());

    // Activated again, it moves back.
    const SString moved = S(uci / "Inactive Engines" / "Alpha.uci");
    Apply({{moved}, {}, {}, {moved}});
    EXPECT_TRUE(fs::exists(uci / "Alpha.uci"));
}

TEST_F(InactiveEngineListTest, OtherEnginesAreRecordedAndDroppedWhenActiveAgain) {
    // Neither engine lies in the UCI folder and neither file is created: recording a path does not
    // need the file to exist.
    const SString plugin("/Engines/Runner.ENG");
    const SString outside = S(root / "elsewhere" / "Beta.uci");
    Apply({{}, {plugin, outside}, {plugin, outside}, {}});
    // The whole path is lowered, not just the file name, because the scratch folder's name
    // contains the test's name with its capitals. The cast to unsigned char matters, since tolower
    // is undefined for negative values.
    std::string beta = (root / "elsewhere" / "beta.uci").string();
    std::transform(beta.begin(), beta.end(), beta.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(Listed(), (std::vector<std::string>{"/engines/runner.eng", beta}));
    Apply({{plugin, outside}, {}, {}, {plugin, outside}});
    EXPECT_TRUE(Listed().empty());
}

TEST_F(InactiveEngineListTest, AnEngineMovedAndMovedBackChangesNothing) {
    const SString alpha = Descriptor("Alpha");
    // Alpha stands among the moved engines but is active in the end, and the end state decides.
    // Even the inactive folder must not be created.
    Apply({{alpha}, {}, {alpha}, {}});
    EXPECT_TRUE(fs::exists(uci / "Alpha.uci"));
    EXPECT_FALSE(fs::exists(uci / "Inactive Engines"));
}

} // namespace
