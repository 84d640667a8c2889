// The engine pool: the hash share, the option-file copy that differs in three keys at most,
// no "OPTIONS" change without a thread option, no line break smuggled into an option, group
// names only between both brackets and a last line without line end kept, no copy left behind
// by Clear (also of instances that did not load), and real stockfish instances.
#include "app/autoplay/enginepool.h"
#include "app/autoplay/tests/autoplaytesthelpers.h"
#include "app/engines/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using autoplaytest::StockfishKernelTest;

// A missing file gives an empty string just like an empty one, so comparing with a non-empty text
// also proves that the file was written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// 131072 over 4 instances is 32768 each. 512 × 1024 over 4 would be 131072, so the cap of 65536
// applies. A count of 0 must give 0 and not divide.
TEST(EnginePoolTest, HashIsSharedAndCapped) {
    EXPECT_EQ(EnginePool::HashShare(131072, 4), 32768);
    EXPECT_EQ(EnginePool::HashShare(512 * 1024, 4), 65536);
    EXPECT_EQ(EnginePool::HashShare(1000, 0), 0);
}

// Gives each test an empty folder with a source and a copy path. The process number in the name
// keeps test processes running at the same time apart, and the folder goes away after every test.
class OptionCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("ardenix-pool-test-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        source = (folder / "Engine.uci").string();
        copy = (folder / "Copy.uci").string();
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    std::string source;
    std::string copy;
};

// The old lines of the three keys are taken out and the new ones written at the end of their
// group, which is why Filename comes after Priority in the result. Every other line keeps its text
// and order.
TEST_F(OptionCopyTest, TheCopyDiffersInTheThreeKeysAtMost) {
    std::ofstream(source) << "[ENGINE]\nName=Alpha\nFilename=/old/alpha\nPriority=below\n"
                             "[OPTIONS]\nHash=64\nThreads=8\n[TABLEBASE]\nDisable=false\n";
    ASSERT_TRUE(
        EnginePool::WriteOptionCopy(source, copy, SString("/usr/games/alpha"), SString("Threads")));
    EXPECT_EQ(ReadAll(copy), "[ENGINE]\nName=Alpha\nPriority=below\nFilename=/usr/games/alpha\n"
                             "[OPTIONS]\nHash=64\nThreads=1\n[TABLEBASE]\nDisable=true\n");
}

// An empty thread option name means that the engine has none, so no thread line may appear. The
// [TABLEBASE] group is missing in the source and has to be added at the end with Disable=true.
TEST_F(OptionCopyTest, NoThreadOptionLeavesTheOptionsAlone) {
    std::ofstream(source) << "[ENGINE]\nFilename=x\n[OPTIONS]\nHash=64\nSkill Level=3\n";
    ASSERT_TRUE(EnginePool::WriteOptionCopy(source, copy, SString("x"), SString()));
    EXPECT_EQ(
        ReadAll(copy),
        "[ENGINE]\nFilename=x\n[OPTIONS]\nHash=64\nSkill Level=3\n[TABLEBASE]\nDisable=true\n");
}

// Only a line both opening with "[" and closing with "]" names a group; a last line without a
// line end is kept like any other.
TEST_F(OptionCopyTest, GroupLinesNeedBothBracketsAndTheLastLineNeedsNoLineEnd) {
    // If "Style=[Solid]" or "[Style=Solid" were taken for a group line, the [OPTIONS] group would
    // end there and later keys would be judged in the wrong group.
    const struct {
        const char* name;
        const char* source;
        const char* expected;
    } cases[] = {
        {"a value in brackets", "[OPTIONS]\nStyle=[Solid]\n",
         "[OPTIONS]\nStyle=[Solid]\n[TABLEBASE]\nDisable=true\n"},
        {"an opening bracket alone", "[OPTIONS]\n[Style=Solid\n",
         "[OPTIONS]\n[Style=Solid\n[TABLEBASE]\nDisable=true\n"},
        {"no line end after the last line", "[OPTIONS]\nHash=64",
         "[OPTIONS]\nHash=64\n[TABLEBASE]\nDisable=true\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode writes the line ends exactly as given, and truncation removes the text of
        // the case before.
        std::ofstream(source, std::ios::binary | std::ios::trunc) << c.source;
        // With an empty program path and no thread option, neither a Filename nor a thread line is
        // expected; the [TABLEBASE] group is the one addition.
        ASSERT_TRUE(EnginePool::WriteOptionCopy(source, copy, SString(), SString()));
        EXPECT_EQ(ReadAll(copy), c.expected);
    }
}

// Breaks come in by three ways: a value in the source, the program path and the option name. The
// characters are removed and the rest is joined, so "/bin/engine\nquit" becomes "/bin/enginequit"
// on one line. The source has no [ENGINE] group, yet the Filename line must still be written.
TEST_F(OptionCopyTest, LineBreaksCannotCarryASecondCommand) {
    std::ofstream(source) << "[OPTIONS]\nHash=64\rquit\nThreads=2\n";
    ASSERT_TRUE(EnginePool::WriteOptionCopy(source, copy, SString("/bin/engine\nquit"),
                                            SString("Threads\r\ngo")));
    const std::string text = ReadAll(copy);
    EXPECT_EQ(text.find("\r"), std::string::npos);
    EXPECT_EQ(text.find("\nquit"), std::string::npos) << text;
    EXPECT_NE(text.find("Filename=/bin/enginequit\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Threadsgo=1\n"), std::string::npos) << text;
    // A source that cannot be read must be reported as a failure.
    EXPECT_FALSE(EnginePool::WriteOptionCopy((folder / "missing.uci").string(), copy, SString("x"),
                                             SString()));
}

TEST_F(StockfishKernelTest, TwoStockfishInstancesAndNoCopyLeftAfterClear) {
    EnginePool pool;
    auto stockfish = EngineRecord(64 * 1024);
    pool.CreateEngines(*stockfish, 2, *engines);
    ASSERT_EQ(pool.Size(), 2u);
    // Copied before Clear, since the check after it needs the path of a folder that is gone by
    // then.
    const std::string folder = pool.GetFolder();
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask leaves the permission bits: 0700 lets only the owner read, write or enter the
    // folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the copies lie in a private folder";
    for (std::size_t i = 0; i < pool.Size(); ++i) {
        ASSERT_NE(pool.At(i).GetEngine(), nullptr);
        const std::string copy(pool.At(i).GetOptionFile().GetStr());
        EXPECT_EQ(fs::path(copy).parent_path(), fs::path(folder));
        EXPECT_EQ(fs::path(copy).extension(), ".uci");
        EXPECT_NE(ReadAll(copy).find("Threads=1"), std::string::npos);
    }
    // Each instance needs an option file and an engine of its own; with a shared one, the two
    // would not be separate processes.
    EXPECT_NE(pool.At(0).GetOptionFile(), pool.At(1).GetOptionFile());
    ASSERT_NE(pool.At(0).GetEngine(), pool.At(1).GetEngine());
    pool.Clear();
    EXPECT_FALSE(fs::exists(folder));
}

// Both the record and its option file name a program that does not exist, so loading fails for
// every instance. The pool stays empty, but a folder may already have been made, and Clear must
// remove it even with no instance to go by.
TEST_F(StockfishKernelTest, InstancesThatDoNotStartLeaveNoCopy) {
    EnginePool pool;
    auto broken = EngineRecord();
    broken->Path = SString("/nonexistent/engine");
    const std::string bad = root + "/Broken.uci";
    std::ofstream(bad) << "[ENGINE]\nName=Broken\nFilename=/nonexistent/engine\n";
    broken->Ini = SString(bad.c_str());
    pool.CreateEngines(*broken, 2, *engines);
    EXPECT_EQ(pool.Size(), 0u);
    const std::string folder = pool.GetFolder();
    pool.Clear();
    EXPECT_TRUE(folder.empty() || !fs::exists(folder));
    // Not a UCI engine, or no instances asked for: nothing.
    auto other = EngineRecord();
    other->Ini = SString("alpha.engine");
    pool.CreateEngines(*other, 2, *engines);
    pool.CreateEngines(*EngineRecord(), 0, *engines);
    EXPECT_EQ(pool.Size(), 0u);
    // Neither call may make a folder: the first has an option file without the .uci ending, the
    // second asks for 0 instances.
    EXPECT_TRUE(pool.GetFolder().empty());
}

} // namespace
