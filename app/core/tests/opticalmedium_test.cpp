// Optical media from an injected mount table: the longest mount that holds a path decides,
// escaped blanks in mount points are decoded, and the media are listed in table order.
#include "app/core/files/opticalmedium.h"
#include "common/testing/mounttable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Points the mount table lookup at a file in a temporary folder, so the results don't depend on
// what the machine running the tests has mounted.
class OpticalMediumTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardenix_optical_XXXXXX").string();
        // The X characters are replaced in place, so dir and the table's name are taken from
        // pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        table = (dir / "mounts").string();
        SetMountTableFile(table);
    }
    void TearDown() override {
        // The table's name is a setting of the whole program, so it is reset before the folder
        // that holds the file goes away.
        SetMountTableFile(std::string());
        std::filesystem::remove_all(dir);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    SString SPath(const char* name) const { return SString(Path(name).c_str()); }
    void WriteTable(const std::string& text) const { std::ofstream(table) << text; }

    std::filesystem::path dir;
    std::string table;
};

TEST_F(OpticalMediumTest, TheLongestMountHoldingThePathDecides) {
    // Mount points must be written in the table's own escaped form, or a blank in the temporary
    // path would split the field.
    const std::string root = MountTableField(dir.string());
    struct Case {
        std::string table;
        const char* path;
        bool optical;
    };
    // The third and fourth cases hold the same two mounts in both orders: the one ending in /root
    // is longer and wins either way. In the fifth, "/ro" is a prefix of "/root" as text but not a
    // folder above it, so it must not match. Between mounts of equal length the later line wins.
    // An empty table holds no optical mount and gives false.
    const Case cases[] = {
        {"/dev/sda1 / ext4 rw 0 0\n/dev/sr0 " + root + " iso9660 ro 0 0\n", "games.rzh", true},
        {"/dev/sda1 / ext4 rw 0 0\n/dev/sr0 " + root + " udf ro 0 0\n", "games.rzh", true},
        {"/dev/sr0 " + root + " udf ro 0 0\n/dev/sda2 " + root + "/root ext4 rw 0 0\n",
         "root/x.rzh", false},
        {"/dev/sda2 " + root + "/root ext4 rw 0 0\n/dev/sr0 " + root + " udf ro 0 0\n",
         "root/x.rzh", false},
        {"/dev/sr0 " + root + "/ro iso9660 ro 0 0\n", "root/x.rzh", false},
        // A later mount on the same folder hides the earlier one.
        {"/dev/sda2 " + root + " ext4 rw 0 0\n/dev/sr0 " + root + " udf ro 0 0\n", "games.rzh",
         true},
        {"/dev/sr0 " + root + " udf ro 0 0\n/dev/sda2 " + root + " ext4 rw 0 0\n", "games.rzh",
         false},
        {"/dev/sda1 / ext4 rw 0 0\n", "games.rzh", false},
        {"", "games.rzh", false},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same file, and the next query must see the new content, so a
        // table kept from an earlier call would fail here.
        WriteTable(c.table);
        EXPECT_EQ(IsOnOpticalMedium(SPath(c.path)), c.optical) << c.table << c.path;
    }
}

TEST_F(OpticalMediumTest, MountTableEscapesAreDecoded) {
    std::filesystem::create_directories(Path("my disc"));
    // The table names the folder "my\040disc".
    WriteTable("/dev/sr0 " + MountTableField(Path("my disc")) + " iso9660 ro 0 0\n");
    EXPECT_TRUE(IsOnOpticalMedium(SPath("my disc/a.rzh")));
    // A reader that cut the mount point at the blank would take "my" for the mount and answer true
    // here.
    EXPECT_FALSE(IsOnOpticalMedium(SPath("my/a.rzh")));
    ASSERT_EQ(ListOpticalMedia().size(), 1u);
    EXPECT_EQ(std::string(ListOpticalMedia()[0].GetStr()), Path("my disc") + "/");
}

// Digits after a letter are no escape; an escape as the field's last four characters is one; a
// backslash followed by fewer than three digits stays as it is.
TEST_F(OpticalMediumTest, OnlyABackslashWithThreeOctalDigitsIsAnEscape) {
    struct Case {
        std::string field;
        std::string folder;
    };
    // In the last case the escape ends after exactly three digits: \0401 is the blank \040
    // followed by an ordinary 1, giving "odd 1". With only two digits, \04 stays as four
    // characters less one, backslash included.
    const Case cases[] = {
        {MountTableField(Path("cd2017")), Path("cd2017")},
        {MountTableField(Path("trailing ")), Path("trailing ")},
        {MountTableField(Path("odd")) + "\\04", Path("odd") + "\\04"},
        {MountTableField(Path("odd")) + "\\0401", Path("odd") + " 1"},
    };
    for (const Case& c : cases) {
        WriteTable("/dev/sr0 " + c.field + " iso9660 ro 0 0\n");
        // Must stop the test on a wrong size, because the next line reads element 0.
        ASSERT_EQ(ListOpticalMedia().size(), 1u) << c.field;
        EXPECT_EQ(std::string(ListOpticalMedia()[0].GetStr()), c.folder + "/") << c.field;
    }
}

// The medium a device change brought: the first root now known that was not known before.
TEST(VolumeRootFromDeviceChange, NamesTheFirstNewRoot) {
    struct Case {
        const char* name;
        std::vector<SString> before;
        std::vector<SString> now;
        const char* root;
    };
    // New roots are found by comparing names, not positions: in "inserted before" the new one
    // stands first although the old list had one entry. With two new roots the order of the second
    // list decides, and a removal alone gives an empty text.
    const Case cases[] = {
        {"one inserted", {"/media/a/"}, {"/media/a/", "/media/b/"}, "/media/b/"},
        {"inserted before", {"/media/b/"}, {"/media/a/", "/media/b/"}, "/media/a/"},
        {"two inserted", {}, {"/media/a/", "/media/b/"}, "/media/a/"},
        {"one removed", {"/media/a/", "/media/b/"}, {"/media/b/"}, ""},
        {"nothing changed", {"/media/a/"}, {"/media/a/"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(VolumeRootFromDeviceChange(c.before, c.now).GetStr()), c.root)
            << c.name;
}

TEST_F(OpticalMediumTest, MediaAreListedInTableOrder) {
    WriteTable("/dev/sda1 / ext4 rw 0 0\n/dev/sr1 /media/b udf ro 0 0\n"
               "/dev/sr0 /media/a/ iso9660 ro 0 0\nbroken\n");
    // sr1 comes before sr0 because its line does; neither device nor folder names are sorted. The
    // ext4 mount and the line without enough fields are skipped. Each root ends in exactly one
    // slash, whether or not the table wrote it.
    const std::vector<SString> media = ListOpticalMedia();
    ASSERT_EQ(media.size(), 2u);
    EXPECT_STREQ(media[0].GetStr(), "/media/b/");
    EXPECT_STREQ(media[1].GetStr(), "/media/a/");
}

TEST_F(OpticalMediumTest, AnUnreadableTableMeansNoMedium) {
    // A table that can't be opened is not reported as an error; it counts as one without media.
    SetMountTableFile(Path("missing"));
    EXPECT_FALSE(IsOnOpticalMedium(SPath("games.rzh")));
    EXPECT_TRUE(ListOpticalMedia().empty());
}

TEST_F(OpticalMediumTest, CdDrivesAreFoundOneByOneAndSearchedForAFile) {
    // The first medium stays empty and only the second holds the file, so the search has to go on
    // past a drive without a match.
    std::filesystem::create_directories(Path("e"));
    std::filesystem::create_directories(Path("g/data"));
    std::ofstream(Path("g/data/Eco.rzcod")) << "x";
    WriteTable("/dev/sda1 / ext4 rw 0 0\n/dev/sr0 " + MountTableField(Path("e")) +
               " iso9660 ro 0 0\n/dev/sr1 " + MountTableField(Path("g")) + " udf ro 0 0\n");
    SString root;
    ASSERT_TRUE(FindFirstCdDrive(root));
    EXPECT_EQ(std::string(root.GetStr()), Path("e") + "/");
    ASSERT_TRUE(FindNextCdDrive(root));
    EXPECT_EQ(std::string(root.GetStr()), Path("g") + "/");
    // When no drive follows, root keeps the last one found, so callers must go by the returned
    // value and not by the text.
    EXPECT_FALSE(FindNextCdDrive(root));
    EXPECT_EQ(std::string(root.GetStr()), Path("g") + "/");
    EXPECT_TRUE(IsCdRomDrive(SPath("g")));
    // The folder lies on the medium but is not its mount point, so it is no drive, while IsOnCdRom
    // accepts paths below the root.
    EXPECT_FALSE(IsCdRomDrive(SPath("g/data")));
    EXPECT_TRUE(IsOnCdRom(SPath("g/data/Eco.rzcod")));

    // The argument goes in as a relative path and comes out as the full path on a hit; on a miss
    // it is left as it was.
    SString file("data/Eco.rzcod");
    EXPECT_TRUE(FindOnCdDrives(file));
    EXPECT_EQ(std::string(file.GetStr()), Path("g/data/Eco.rzcod"));
    SString missing("data/Openings.strings");
    EXPECT_FALSE(FindOnCdDrives(missing));
    EXPECT_STREQ(missing.GetStr(), "data/Openings.strings");

    // Only the first two drives are searched: a file on the third one is not found, and with
    // a single drive nothing beyond it is read.
    WriteTable("/dev/sr0 " + MountTableField(Path("e")) + " iso9660 ro 0 0\n/dev/sr1 " +
               MountTableField(Path("e")) + " udf ro 0 0\n/dev/sr2 " + MountTableField(Path("g")) +
               " udf ro 0 0\n");
    // Folder e fills both of the searched places. Were its two lines merged into one drive, g
    // would be second and the file would be found.
    SString third("data/Eco.rzcod");
    EXPECT_FALSE(FindOnCdDrives(third));
    EXPECT_STREQ(third.GetStr(), "data/Eco.rzcod");
    WriteTable("/dev/sr0 " + MountTableField(Path("e")) + " iso9660 ro 0 0\n");
    EXPECT_FALSE(FindOnCdDrives(third));
}

} // namespace
