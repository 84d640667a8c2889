// Deleting the layout files of a folder when the system refuses to delete one of them: the
// others go, and the answer is a failure, which the frames report to the user.
#include "app/settings/framelayout.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

// Sets or clears the file's immutable flag, which makes even the superuser's delete fail (the
// tests run as root, so permissions cannot refuse it); false where the file system or the
// process cannot.
bool SetImmutable(const std::filesystem::path& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

// A file that cannot be deleted while the guard lives.
class UndeletableFile {
public:
    explicit UndeletableFile(std::filesystem::path path) : path_(std::move(path)) {
        std::ofstream(path_) << "layout";
        set_ = SetImmutable(path_, true);
    }
    ~UndeletableFile() {
        if (set_)
            SetImmutable(path_, false);
    }
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;
    bool IsSet() const { return set_; }

private:
    std::filesystem::path path_;
    bool set_ = false;
};

TEST(LayoutFilesDelete, AFileTheSystemKeepsFailsTheDeleteAndTheOthersGo) {
    settingstest::ScratchFolder folder;
    const std::filesystem::path root(folder.Path());
    for (const char* name : {"A.lay", "Z.rzlay"})
        std::ofstream(root / name) << "layout";
    // Declared after the folder: the flag is cleared before the folder goes.
    const UndeletableFile kept(root / "Kept.lay");
    if (!kept.IsSet())
        GTEST_SKIP() << "the file system here keeps no immutable flag";
    EXPECT_FALSE(LayoutFiles::DeleteLayoutFiles(DirEntry(SString(root.c_str()))));
    EXPECT_TRUE(std::filesystem::exists(root / "Kept.lay"));
    EXPECT_FALSE(std::filesystem::exists(root / "A.lay"));
    EXPECT_FALSE(std::filesystem::exists(root / "Z.rzlay"))
        << "the delete goes on past the kept file";
}

} // namespace
