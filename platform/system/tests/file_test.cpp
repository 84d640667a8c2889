/*
 * Exercises plat::File and GetFileAccessRights on real files: offsets past 4 GB, share modes
 * between several open files, mapping, names in another case and time stamps. The fixture makes a
 * scratch folder before each test and drops it afterwards, so a test starts without files and
 * creates what it needs. Within a test the steps build on each other: what one Open created or
 * left locked decides what the next one finds.
 */
#include "platform/system/file.h"

#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: parallel test processes may place fixtures at equal addresses.
        scratch_.emplace("plat_file_");
        // An empty path means that the folder could not be made; a fatal failure here keeps the
        // test body from running.
        ASSERT_FALSE(scratch_->path.empty());
        dir_ = scratch_->path;
    }
    void TearDown() override { scratch_.reset(); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Optional, so that the folder is made in SetUp and released in TearDown, not together with
    // the fixture object.
    std::optional<ScratchFolder> scratch_;
    std::filesystem::path dir_;
};

TEST_F(FileTest, CreateWriteReadSizeTruncate) {
    plat::File file;
    // OpenExisting must not create anything: the file only comes into being with CreateAlways
    // below.
    EXPECT_FALSE(
        file.Open(Path("a"), false, plat::FileShare::Read, plat::FileCreation::OpenExisting));
    ASSERT_TRUE(
        file.Open(Path("a"), true, plat::FileShare::None, plat::FileCreation::CreateAlways));
    const char text[] = "0123456789";
    EXPECT_EQ(file.WriteAt(text, 10, 0x100000000ull), 10); // a 64-bit offset
    // 0x100000000 + 10 = 0x10000000A; an offset cut to 32 bits would give a size of 10 instead.
    EXPECT_EQ(file.Size(), 0x10000000Aull);
    char back[10];
    EXPECT_EQ(file.ReadAt(back, 10, 0x100000000ull), 10);
    EXPECT_EQ(std::memcmp(back, text, 10), 0);
    EXPECT_EQ(file.ReadAt(back, 10, 0x100000005ull), 5); // short at the end
    EXPECT_TRUE(file.Truncate(4));
    EXPECT_EQ(file.Size(), 4);
    EXPECT_TRUE(file.Flush());
    file.Close();
    EXPECT_EQ(file.ReadAt(back, 1, 0), -1);
    EXPECT_EQ(file.Size(), -1);
}

TEST_F(FileTest, ShareModesBecomeAdvisoryLocks) {
    plat::File writer, reader, other;
    ASSERT_TRUE(
        writer.Open(Path("l"), true, plat::FileShare::None, plat::FileCreation::OpenAlways));
    // The reader itself would share, but the writer came first with None, and that alone is enough
    // to refuse it.
    EXPECT_FALSE(
        reader.Open(Path("l"), false, plat::FileShare::Read, plat::FileCreation::OpenExisting));
    // A refused CreateAlways must not cut the locked file.
    writer.WriteAt("xy", 2, 0);
    EXPECT_FALSE(
        other.Open(Path("l"), true, plat::FileShare::None, plat::FileCreation::CreateAlways));
    EXPECT_EQ(writer.Size(), 2);
    writer.Close();
    ASSERT_TRUE(
        reader.Open(Path("l"), false, plat::FileShare::Read, plat::FileCreation::OpenExisting));
    EXPECT_TRUE(
        other.Open(Path("l"), false, plat::FileShare::Read, plat::FileCreation::OpenExisting));
    // Two readers may hold the file together, but a writer asking for None is refused while they
    // do.
    EXPECT_FALSE(
        writer.Open(Path("l"), true, plat::FileShare::None, plat::FileCreation::OpenExisting));
    // Both readers still hold the file with FileShare::Read, yet a writer that asks for ReadWrite
    // gets in: their locks do not hold that mode back.
    plat::File free;
    EXPECT_TRUE(
        free.Open(Path("l"), true, plat::FileShare::ReadWrite, plat::FileCreation::OpenExisting));
}

TEST_F(FileTest, MapReadOnlyAndRights) {
    plat::File file;
    ASSERT_TRUE(
        file.Open(Path("m"), true, plat::FileShare::None, plat::FileCreation::CreateAlways));
    EXPECT_EQ(file.Map(), nullptr); // empty file
    file.WriteAt("abc", 3, 0);
    const std::uint8_t* view = file.Map();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(file.GetMappedSize(), 3u);
    EXPECT_EQ(view[2], 'c');
    file.Unmap();
    EXPECT_EQ(file.GetView(), nullptr);
    file.Close();
    EXPECT_EQ(plat::GetFileAccessRights(Path("m")), plat::FILE_RIGHTS_READWRITE);
    ::chmod(Path("m").c_str(), 0444);
    EXPECT_EQ(plat::GetFileAccessRights(Path("m")), plat::FILE_RIGHTS_READ);
    // A missing file has the same answer as a folder: no rights, not an error of its own.
    EXPECT_EQ(plat::GetFileAccessRights(Path("none")), plat::FILE_RIGHTS_NONE);
}

// An existing file is opened, or its rights read, by a name in another case; creating by such
// a name opens the existing twin instead of making a second file.
TEST_F(FileTest, NamesInAnotherCaseReachTheExistingFile) {
    std::filesystem::create_directory(Path("Sub"));
    plat::File file;
    ASSERT_TRUE(
        file.Open(Path("Sub/Twin"), true, plat::FileShare::None, plat::FileCreation::CreateAlways));
    file.WriteAt("abc", 3, 0);
    file.Close();
    // Folder and file name both differ in case, so the matching has to work at each level of the
    // path.
    ASSERT_TRUE(file.Open(Path("SUB/twin"), false, plat::FileShare::Read,
                          plat::FileCreation::OpenExisting));
    EXPECT_EQ(file.Size(), 3);
    file.Close();
    EXPECT_EQ(plat::GetFileAccessRights(Path("sub/TWIN")), plat::FILE_RIGHTS_READWRITE);
    ASSERT_TRUE(
        file.Open(Path("sub/twin"), true, plat::FileShare::None, plat::FileCreation::OpenAlways));
    // Three bytes, not 0: OpenAlways found Twin and did not start a new, empty file.
    EXPECT_EQ(file.Size(), 3);
    file.Close();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "Sub"),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(file.Open(Path("sub/none"), false, plat::FileShare::Read,
                           plat::FileCreation::OpenExisting));
    EXPECT_EQ(plat::GetFileAccessRights(Path("sub")), plat::FILE_RIGHTS_NONE); // a folder
}

TEST_F(FileTest, FileTimesRoundTripInUtc) {
    plat::File file;
    ASSERT_TRUE(
        file.Open(Path("t"), true, plat::FileShare::None, plat::FileCreation::CreateAlways));
    // Two seconds before the year ends: a time zone offset applied in one direction only would
    // change the hour, and could carry over into day, month and year.
    plat::SystemTime set;
    set.year = 2001;
    set.month = 12;
    set.day = 31;
    set.hour = 23;
    set.minute = 59;
    set.second = 58;
    // A time kept in whole seconds would come back as 0 here, so the temporary folder's file
    // system must store fractions.
    set.milliseconds = 470;
    ASSERT_TRUE(file.SetTimes(set));
    plat::SystemTime got;
    ASSERT_TRUE(file.GetWriteTime(got));
    EXPECT_EQ(got.year, 2001);
    EXPECT_EQ(got.month, 12);
    EXPECT_EQ(got.day, 31);
    EXPECT_EQ(got.hour, 23);
    EXPECT_EQ(got.second, 58);
    EXPECT_EQ(got.milliseconds, 470);
}

} // namespace
