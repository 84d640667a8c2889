// Files only this user may see: the private run-time folder and its checks, reading and writing
// without following links, and the check of a program file before it is started.
#include "platform/system/filesizelimit.h"
#include "platform/system/privatefiles.h"
#include "platform/system/trustedexecutable.h"

#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        oldRuntime = runtime != nullptr ? runtime : "";
        setenv("XDG_RUNTIME_DIR", scratch.path.c_str(), 1);
    }
    void TearDown() override { setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1); }
    std::string Path(const std::string& name) const { return (scratch.path / name).string(); }

    ScratchFolder scratch{"privatefiles_"};
    std::string oldRuntime;
};

TEST_F(PrivateFilesTest, TheRunTimeFolderIsMadeForThisUserOnly) {
    const std::string folder = plat::MakePrivateRuntimeFolder("exchange");
    ASSERT_EQ(folder, Path("exchange"));
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(plat::MakePrivateRuntimeFolder("exchange"), folder) << "made once, then reused";

    fs::permissions(folder, fs::perms(0750));
    EXPECT_EQ(plat::MakePrivateRuntimeFolder("exchange"), "") << "others may enter it";
    fs::create_directories(Path("real"));
    fs::permissions(Path("real"), fs::perms(0700));
    fs::create_directory_symlink(Path("real"), Path("linked"));
    EXPECT_EQ(plat::MakePrivateRuntimeFolder("linked"), "") << "a link is not a folder";
    std::ofstream(Path("plain")) << "x";
    EXPECT_EQ(plat::MakePrivateRuntimeFolder("plain"), "");
}

TEST_F(PrivateFilesTest, FilesAreReadAndWrittenWithoutFollowingLinks) {
    ASSERT_TRUE(plat::WriteFileNoFollow(Path("a.ini"), "[DB]\nPath=x\n"));
    struct stat info {};
    ASSERT_EQ(stat(Path("a.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string text;
    ASSERT_TRUE(plat::ReadFileNoFollow(Path("a.ini"), text, 100));
    EXPECT_EQ(text, "[DB]\nPath=x\n");
    EXPECT_FALSE(plat::ReadFileNoFollow(Path("a.ini"), text, 5)) << "larger than the limit";
    EXPECT_FALSE(plat::ReadFileNoFollow(Path("missing"), text, 100));

    fs::create_symlink(Path("a.ini"), Path("link.ini"));
    EXPECT_TRUE(plat::IsSymbolicLink(Path("link.ini")));
    EXPECT_FALSE(plat::IsSymbolicLink(Path("a.ini")));
    EXPECT_FALSE(plat::WriteFileNoFollow(Path("link.ini"), "changed"));
    EXPECT_FALSE(plat::ReadFileNoFollow(Path("link.ini"), text, 100));
    ASSERT_TRUE(plat::ReadFileNoFollow(Path("a.ini"), text, 100));
    EXPECT_EQ(text, "[DB]\nPath=x\n");
}

// Only an absolute run-time folder is taken; otherwise the folder stands in an absolute TMPDIR,
// else in /tmp, named for this user. A plain file of mode 0600 is no folder.
TEST_F(PrivateFilesTest, OnlyAnAbsoluteFolderHoldsThePrivateFolder) {
    const char* temporary = std::getenv("TMPDIR");
    const std::string oldTemporary = temporary != nullptr ? temporary : "";
    const bool hadTemporary = temporary != nullptr;
    const std::string user = std::to_string(geteuid());
    fs::create_directories(Path("tmp"));
    setenv("TMPDIR", Path("tmp").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    const std::string fromTemporary = plat::MakePrivateRuntimeFolder("exchange");
    unsetenv("XDG_RUNTIME_DIR");
    const std::string withoutRuntime = plat::MakePrivateRuntimeFolder("exchange");
    setenv("TMPDIR", "relative", 1);
    const std::string inTmp = plat::MakePrivateRuntimeFolder("ardenix-private-test");
    if (hadTemporary)
        setenv("TMPDIR", oldTemporary.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(fromTemporary, Path("tmp") + "/exchange-" + user);
    EXPECT_EQ(withoutRuntime, fromTemporary);
    EXPECT_EQ(inTmp, "/tmp/ardenix-private-test-" + user);
    if (!inTmp.empty())
        fs::remove(inTmp);
    EXPECT_FALSE(fs::exists("relative"));

    setenv("XDG_RUNTIME_DIR", scratch.path.c_str(), 1);
    std::ofstream(Path("private")) << "x";
    fs::permissions(Path("private"), fs::perms(0600));
    EXPECT_EQ(plat::MakePrivateRuntimeFolder("private"), "");
}

// A file as large as the limit is read, one byte more is refused; a write cut short by a full
// disk (a file-size limit) answers false.
TEST_F(PrivateFilesTest, ReadsUpToTheLimitAndAShortWriteFails) {
    ASSERT_TRUE(plat::WriteFileNoFollow(Path("a.ini"), "12345"));
    std::string text;
    EXPECT_TRUE(plat::ReadFileNoFollow(Path("a.ini"), text, 5));
    EXPECT_EQ(text, "12345");
    EXPECT_FALSE(plat::ReadFileNoFollow(Path("a.ini"), text, 4));
    {
        plat::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsActive());
        EXPECT_FALSE(plat::WriteFileNoFollow(Path("b.ini"), std::string(100000, 'n')));
    }
}

TEST_F(PrivateFilesTest, OnlyTrustedExecutablesPass) {
    fs::create_directories(Path("bin"));
    fs::create_directories(Path("other"));
    const auto program = [this](const std::string& name, fs::perms mode) {
        std::ofstream(Path(name)) << "#!/bin/sh\n";
        fs::permissions(Path(name), mode);
        return Path(name);
    };
    const std::vector<std::string> folders{Path("bin")};
    EXPECT_TRUE(plat::IsTrustedExecutable(program("bin/good", fs::perms(0755)), folders));
    EXPECT_TRUE(plat::IsTrustedExecutable(program("bin/own", fs::perms(0700)), folders));
    EXPECT_FALSE(plat::IsTrustedExecutable(program("bin/group", fs::perms(0775)), folders));
    EXPECT_FALSE(plat::IsTrustedExecutable(program("bin/world", fs::perms(0757)), folders));
    EXPECT_FALSE(plat::IsTrustedExecutable(program("bin/data", fs::perms(0644)), folders));
    EXPECT_FALSE(plat::IsTrustedExecutable(program("other/good", fs::perms(0755)), folders));
    EXPECT_FALSE(plat::IsTrustedExecutable(Path("bin"), folders));
    fs::create_directories(Path("bin/tools"));
    EXPECT_FALSE(plat::IsTrustedExecutable(Path("bin/tools"), folders)) << "a folder";
    EXPECT_FALSE(plat::IsTrustedExecutable("", folders));
    // A link inside the folder to a program outside it is judged by the program's real path.
    fs::create_symlink(Path("other/good"), Path("bin/escape"));
    EXPECT_FALSE(plat::IsTrustedExecutable(Path("bin/escape"), folders));
    // A folder's name as a prefix of another folder's name does not count.
    fs::create_directories(Path("binary"));
    EXPECT_FALSE(plat::IsTrustedExecutable(program("binary/good", fs::perms(0755)), folders));
}

// A program belongs to the user who asks or to the super-user; another user's program is not
// started. The asking user here is the super-user and, on a thread of its own whose effective
// user the system call changes for that thread only, the user "nobody" (65534).
TEST_F(PrivateFilesTest, OnlyProgramsOfTheUserOrTheSuperUserPass) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs the super-user";
    fs::create_directories(Path("bin"));
    fs::permissions(scratch.path, fs::perms(0755));
    const auto program = [this](const std::string& name, uid_t owner) {
        std::ofstream(Path(name)) << "#!/bin/sh\n";
        fs::permissions(Path(name), fs::perms(0755));
        EXPECT_EQ(::chown(Path(name).c_str(), owner, 0), 0);
        return Path(name);
    };
    const std::vector<std::string> folders{Path("bin")};
    const std::string ofRoot = program("bin/root", 0);
    const std::string ofNobody = program("bin/nobody", 65534);
    const std::string ofAnother = program("bin/another", 65533);
    EXPECT_TRUE(plat::IsTrustedExecutable(ofRoot, folders));
    EXPECT_FALSE(plat::IsTrustedExecutable(ofNobody, folders));
    EXPECT_FALSE(plat::IsTrustedExecutable(ofAnother, folders));

    bool changed = false;
    bool root = false;
    bool own = false;
    bool another = true;
    std::thread([&] {
        changed = ::syscall(SYS_setresuid, -1, 65534, -1) == 0 && ::geteuid() == 65534;
        root = plat::IsTrustedExecutable(ofRoot, folders);
        own = plat::IsTrustedExecutable(ofNobody, folders);
        another = plat::IsTrustedExecutable(ofAnother, folders);
    }).join();
    ASSERT_TRUE(changed);
    EXPECT_TRUE(root);
    EXPECT_TRUE(own);
    EXPECT_FALSE(another);
}

} // namespace
