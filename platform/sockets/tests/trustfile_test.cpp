// The trusted-certificate file is taken only when no other user can change it: not when its
// group or every user may write it, when it or a symbolic link on its way belongs to another
// user, or when a folder on its way, as named or as the links lead, lets others rename what
// lies in it (written by its group or every user without the sticky bit). A sticky folder
// such as the temporary folder keeps the user's own file safe; a missing file is not read.
#include "platform/sockets/trustfile.h"

#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The nobody account, another user than this one.
constexpr uid_t kOtherUser = 65534;

struct TrustCase {
    const char* name;
    // Builds the place inside the scratch folder; the path to check.
    std::function<fs::path(const fs::path& folder)> make;
    // The words the reason holds; empty when the file may be trusted.
    const char* reason;
    // The case needs the right to give files to another user.
    bool needsRoot = false;
};

std::ostream& operator<<(std::ostream& out, const TrustCase& c) {
    return out << c.name;
}

fs::path WriteFile(const fs::path& file, mode_t mode) {
    std::ofstream(file) << "-----BEGIN CERTIFICATE-----\n";
    chmod(file.c_str(), mode);
    return file;
}

fs::path Folder(const fs::path& folder, mode_t mode) {
    fs::create_directories(folder);
    chmod(folder.c_str(), mode);
    return folder;
}

class TrustFileCheck : public testing::TestWithParam<TrustCase> {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch.path.empty());
        // The scratch folder lies in the sticky temporary folder; it is the user's own.
        chmod(scratch.path.c_str(), 0700);
    }
    ScratchFolder scratch{"ardenix-trust-"};
};

TEST_P(TrustFileCheck, NamesWhyOthersCouldChangeTheFile) {
    const TrustCase& c = GetParam();
    if (c.needsRoot && geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const fs::path file = c.make(scratch.path);
    const std::string problem = plat::TrustFileProblem(file.string());
    if (std::string(c.reason).empty())
        EXPECT_EQ(problem, "") << c.name;
    else
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Places, TrustFileCheck,
    testing::Values(
        TrustCase{"OwnFileInOwnFolder",
                  [](const fs::path& f) { return WriteFile(f / "ca.pem", 0644); }, ""},
        TrustCase{"OwnReadOnlyFile",
                  [](const fs::path& f) { return WriteFile(f / "ca.pem", 0400); }, ""},
        TrustCase{"GroupMayWrite", [](const fs::path& f) { return WriteFile(f / "ca.pem", 0664); },
                  "other users may write it"},
        TrustCase{"EveryoneMayWrite",
                  [](const fs::path& f) { return WriteFile(f / "ca.pem", 0646); },
                  "other users may write it"},
        TrustCase{
            "FolderEveryoneMayWriteWithoutStickyBit",
            [](const fs::path& f) { return WriteFile(Folder(f / "open", 0777) / "ca.pem", 0644); },
            "other users may write into the folder"},
        TrustCase{
            "FolderGroupMayWriteWithoutStickyBit",
            [](const fs::path& f) { return WriteFile(Folder(f / "group", 0775) / "ca.pem", 0644); },
            "other users may write into the folder"},
        TrustCase{"OwnFileInAStickyFolderEveryoneMayWrite",
                  [](const fs::path& f) {
                      return WriteFile(Folder(f / "shared", 01777) / "ca.pem", 0644);
                  },
                  ""},
        TrustCase{"AFolderFurtherUpLetsOthersIn",
                  [](const fs::path& f) {
                      Folder(f / "open", 0777);
                      return WriteFile(Folder(f / "open" / "deep", 0755) / "ca.pem", 0644);
                  },
                  "other users may write into the folder"},
        TrustCase{"ALinkToAFileInAnOpenFolder",
                  [](const fs::path& f) {
                      const fs::path target = WriteFile(Folder(f / "open", 0777) / "ca.pem", 0644);
                      fs::create_symlink(target, f / "link.pem");
                      return f / "link.pem";
                  },
                  "other users may write into the folder"},
        TrustCase{"AnOwnLinkToAGoodFile",
                  [](const fs::path& f) {
                      const fs::path target = WriteFile(f / "ca.pem", 0644);
                      fs::create_symlink(target, f / "link.pem");
                      return f / "link.pem";
                  },
                  ""},
        TrustCase{"FileOfAnotherUser",
                  [](const fs::path& f) {
                      const fs::path file = WriteFile(f / "ca.pem", 0644);
                      chown(file.c_str(), kOtherUser, kOtherUser);
                      return file;
                  },
                  "belongs to another user", true},
        TrustCase{"AnotherUsersLinkInAStickyFolder",
                  [](const fs::path& f) {
                      const fs::path target = WriteFile(f / "ca.pem", 0644);
                      const fs::path shared = Folder(f / "shared", 01777);
                      fs::create_symlink(target, shared / "link.pem");
                      lchown((shared / "link.pem").c_str(), kOtherUser, kOtherUser);
                      return shared / "link.pem";
                  },
                  "the symbolic link", true},
        TrustCase{"AFolderOfAnotherUser",
                  [](const fs::path& f) {
                      const fs::path folder = Folder(f / "theirs", 0755);
                      const fs::path file = WriteFile(folder / "ca.pem", 0644);
                      chown(folder.c_str(), kOtherUser, kOtherUser);
                      return file;
                  },
                  "belongs to another user", true},
        TrustCase{"AFolderIsNoFile", [](const fs::path& f) { return Folder(f / "ca", 0755); },
                  "no regular file"},
        TrustCase{"AMissingFileIsNotRead", [](const fs::path& f) { return f / "missing.pem"; },
                  ""}),
    [](const testing::TestParamInfo<TrustCase>& info) { return std::string(info.param.name); });

} // namespace
