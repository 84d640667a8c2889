#include "platform/system/atomicfile.h"

#include "platform/system/filesizelimit.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Replace(const std::filesystem::path& path, const std::string& text, std::string& error) {
    return plat::ReplaceFileContents(path.string(), text.data(), text.size(), error);
}

// Counts the writes refused at the file-size limit while it lives. A second refusal lifts the
// limit: a writer that tries a refused write again then gets through at once, and its answer
// shows it, where it would otherwise try without end.
class WriteRefusals {
public:
    WriteRefusals() {
        refusals = 0;
        struct sigaction refused {};
        refused.sa_handler = &Refused;
        sigemptyset(&refused.sa_mask);
        ::sigaction(SIGXFSZ, &refused, &previous);
    }
    ~WriteRefusals() { ::sigaction(SIGXFSZ, &previous, nullptr); }
    WriteRefusals(const WriteRefusals&) = delete;
    WriteRefusals& operator=(const WriteRefusals&) = delete;

    int Count() const { return refusals; }

private:
    static void Refused(int) {
        if (++refusals < 2)
            return;
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    }

    static inline std::atomic<int> refusals{0};
    struct sigaction previous {};
};

// Only the named file is left: no temporary file of a failed or finished replacement.
void ExpectOnlyFile(const std::filesystem::path& folder, const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string(), name);
}

TEST(AtomicFile, ReplacesAndKeepsThePermissions) {
    ScratchFolder folder("plat_atomic_");
    const auto path = folder.path / "sub" / "App.rzini";
    std::string error;
    ASSERT_TRUE(Replace(path, "first", error)) << error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    ASSERT_TRUE(Replace(path, "second", error)) << error;
    EXPECT_EQ(ReadText(path), "second");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ExpectOnlyFile(path.parent_path(), "App.rzini");
}

TEST(AtomicFile, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the super-user";
    ScratchFolder folder("plat_atomic_");
    const auto path = folder.path / "App.rzini";
    std::string error;
    ASSERT_TRUE(Replace(path, "old", error));
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    EXPECT_FALSE(Replace(path, "new", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadText(path), "old");
}

// The permission bits under a umask that takes group and other writing: a new file gets the
// mode less the umask, a replaced one keeps the old file's bits, the umask notwithstanding.
TEST(AtomicFile, ANewFileTakesTheModeLessTheUmaskAReplacedOneKeepsItsBits) {
    ScratchFolder folder("plat_atomic_");
    const auto path = folder.path / "App.rzini";
    const mode_t before = ::umask(022);
    std::string error;
    const bool made = Replace(path, "first", error);
    const auto fresh = std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(0666));
    const bool replaced = Replace(path, "second", error);
    const auto kept = std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    ::umask(before);
    ASSERT_TRUE(made) << error;
    ASSERT_TRUE(replaced) << error;
    EXPECT_EQ(fresh, static_cast<std::filesystem::perms>(0644));
    EXPECT_EQ(kept, static_cast<std::filesystem::perms>(0666));
    EXPECT_EQ(ReadText(path), "second");
}

// A file whose folder is a file cannot be made: the answer is false with the step named, also
// for the super-user.
TEST(AtomicFile, AFileInsideAFileIsRefusedWithTheStepNamed) {
    ScratchFolder folder("plat_atomic_");
    const auto blocker = folder.path / "plain";
    std::string error;
    ASSERT_TRUE(Replace(blocker, "not a folder", error)) << error;
    EXPECT_FALSE(Replace(blocker / "App.rzini", "new", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(ReadText(blocker), "not a folder");
    ExpectOnlyFile(folder.path, "plain");
}

// A full disk, made with a file-size limit: the write of the temporary file fails, the old
// file stays whole and the temporary file is gone.
TEST(AtomicFile, FullDiskKeepsTheOldFile) {
    ScratchFolder folder("plat_atomic_");
    const auto path = folder.path / "App.rzini";
    std::string error;
    ASSERT_TRUE(Replace(path, "old contents", error));
    {
        plat::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsActive());
        const WriteRefusals refusals;
        EXPECT_FALSE(Replace(path, std::string(100000, 'n'), error));
        EXPECT_EQ(refusals.Count(), 1) << "a refused write is not tried again";
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(ReadText(path), "old contents");
    ExpectOnlyFile(folder.path, "App.rzini");
}

// A child that saves two large contents in turn is killed at random moments: the file is
// always one of them, whole.
TEST(AtomicFile, KilledWriterLeavesOldOrNewWhole) {
    ScratchFolder folder("plat_atomic_");
    const auto path = folder.path / "App.rzini";
    const std::string a(300000, 'a'), b(200000, 'b');
    std::string error;
    ASSERT_TRUE(Replace(path, a, error));
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string childError;
            for (int i = 0;; ++i)
                plat::ReplaceFileContents(path.string(), (i % 2 ? a : b).data(),
                                          (i % 2 ? a : b).size(), childError);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = ReadText(path);
        EXPECT_TRUE(now == a || now == b) << "size " << now.size();
    }
}

} // namespace
