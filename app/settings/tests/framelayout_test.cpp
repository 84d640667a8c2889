/*
 * Checks how a frame's place and flags are stored in a layout file and read back, and how layout
 * files are recognised and deleted. Save writes one group per frame into a shared file, so several
 * frames can be saved one after another under the same name; Load overwrites only what its group
 * holds and otherwise leaves the caller's values. A caller names the file with the ending .lay,
 * while the data lies beside it in .rzlay, and deleting has to deal with both. Fitting a stored
 * rectangle into the work area is a separate static step that the tests call on its own.
 */
#include "app/settings/framelayout.h"

#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using settingstest::Bytes;
using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;
using settingstest::WriteWhole;

class FrameLayoutTest : public ::testing::Test {
protected:
    // The name callers use; the tests look for the stored bytes in Default.rzlay.
    DirEntry Default() const { return folder.Entry("Default.lay"); }
    ScratchFolder folder;
};

// One frame group in the file's form: the marker, then the keys in key order.
Bytes FrameGroup(const std::string& name, bool comboBar, bool maxim, int left, int top, int right,
                 int bottom, bool statBar) {
    // A flag is type byte 1, its value and then the key name. The rectangle has type byte 17 and
    // four signed 32-bit numbers before its name.
    return ByteWriter()
        .Group(name)
        .U8(1)
        .U8(comboBar ? 1 : 0)
        .Str("ComboBar")
        .U8(1)
        .U8(maxim ? 1 : 0)
        .Str("Maxim")
        .U8(17)
        .I32(left)
        .I32(top)
        .I32(right)
        .I32(bottom)
        .Str("Rect")
        .U8(1)
        .U8(statBar ? 1 : 0)
        .Str("StatBar")
        .bytes;
}

// The two frames hold opposite values in each of the three flags, so both states of every flag are
// checked in the bytes. The negative left edge of -4 must survive as well.
TEST_F(FrameLayoutTest, DefaultLayoutOfTwoFramesIsByteExact) {
    FrameLayout main(CRectangle(10, 20, 810, 620));
    main.maximized = false;
    ASSERT_TRUE(main.Save(Default(), "Main"));
    FrameLayout database(CRectangle(-4, 0, 1020, 700));
    database.comboBarVisible = true;
    database.statusBarVisible = false;
    ASSERT_TRUE(database.Save(Default(), "Database"));

    // Main was saved first but its group stands second: groups are in name order. Both being there
    // shows that the second Save kept the first group, and the word Frame is added to the name
    // given.
    const Bytes expected =
        StoreFile(ByteWriter()
                      .Append(FrameGroup("DatabaseFrame", true, true, -4, 0, 1020, 700, false))
                      .Append(FrameGroup("MainFrame", false, false, 10, 20, 810, 620, true))
                      .bytes);
    EXPECT_EQ(ReadWhole(folder / "Default.rzlay"), expected);
    EXPECT_FALSE(std::filesystem::exists(folder / "Default.lay"));

    // Starts from a rectangle unlike the stored one, so the values below must come from the file.
    FrameLayout read(CRectangle(1, 2, 3, 4));
    read.Load(Default(), "Database");
    EXPECT_EQ(read.rect.Left(), -4);
    EXPECT_EQ(read.rect.Right(), 1020);
    EXPECT_TRUE(read.comboBarVisible);
    EXPECT_FALSE(read.statusBarVisible);
    EXPECT_TRUE(read.maximized);
}

// The top left corner stays and the far edges move out: 40 + 300 gives 340 and 60 + 300 gives 360.
// The width of 200 and the height of 150 are raised separately.
TEST_F(FrameLayoutTest, SmallFrameIsStoredAtLeast300Square) {
    FrameLayout small(CRectangle(40, 60, 240, 210)); // 200 x 150
    ASSERT_TRUE(small.Save(Default(), "Main"));
    FrameLayout read;
    read.Load(Default(), "Main");
    EXPECT_EQ(read.rect.Left(), 40);
    EXPECT_EQ(read.rect.Top(), 60);
    EXPECT_EQ(read.rect.Right(), 340);
    EXPECT_EQ(read.rect.Bottom(), 360);
}

TEST_F(FrameLayoutTest, MissingFileOrGroupKeepsTheDefaults) {
    FrameLayout layout(CRectangle(1, 2, 303, 404));
    layout.Load(Default(), "Main");
    EXPECT_EQ(layout.rect.Right(), 303);
    EXPECT_TRUE(layout.maximized);
    EXPECT_TRUE(layout.statusBarVisible);
    EXPECT_FALSE(layout.comboBarVisible);
    // The file now exists but has only another frame's group, whose values all differ from the
    // defaults; none of them may reach this layout.
    WriteWhole(folder / "Default.rzlay",
               StoreFile(FrameGroup("OtherFrame", true, false, 0, 0, 500, 500, false)));
    layout.Load(Default(), "Main");
    EXPECT_EQ(layout.rect.Right(), 303);
    EXPECT_TRUE(layout.maximized);
}

struct FitCase {
    const char* name;
    CRectangle stored;
    CRectangle expected;
};

class FrameLayoutFit : public ::testing::TestWithParam<FitCase> {};

// Work area 1280 x 1024. A frame keeps its size and moves in whole; only a frame larger than
// the work area shrinks.
TEST_P(FrameLayoutFit, IntoTheWorkArea) {
    // Each side is handled by itself, so a case can move in one direction and stay in the other.
    const CRectangle got =
        FrameLayout::FitIntoWorkArea(GetParam().stored, CRectangle(0, 0, 1280, 1024));
    const CRectangle& want = GetParam().expected;
    EXPECT_EQ(got.Left(), want.Left());
    EXPECT_EQ(got.Top(), want.Top());
    EXPECT_EQ(got.Right(), want.Right());
    EXPECT_EQ(got.Bottom(), want.Bottom());
}

// Moving keeps the size: the frame right of the screen is 400 wide, so its left edge becomes 1280
// - 400 = 880 while its top stays 10. With inverted edges the right and bottom edges are lifted to
// the left and top ones, giving an empty rectangle at 50, 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLayoutFit,
    ::testing::Values(
        // Stored on a screen below this one: 800 x 600, reopens whole at the bottom edge.
        FitCase{"OffScreenBelowKeepsItsSize", CRectangle(-50, 5000, 750, 5600),
                CRectangle(0, 424, 800, 1024)},
        FitCase{"InsideStaysWhereItWas", CRectangle(100, 100, 900, 700),
                CRectangle(100, 100, 900, 700)},
        FitCase{"RightOfTheScreenMovesLeft", CRectangle(2000, 10, 2400, 310),
                CRectangle(880, 10, 1280, 310)},
        FitCase{"LargerThanTheWorkAreaShrinks", CRectangle(-100, -100, 2000, 1500),
                CRectangle(0, 0, 1280, 1024)},
        FitCase{"InvertedEdgesBecomeEmpty", CRectangle(50, 50, 10, 10),
                CRectangle(50, 50, 50, 50)}),
    [](const auto& info) { return std::string(info.param.name); });

struct LayoutNameCase {
    const char* name;
    const char* file;
    bool isLayout;
};

class LayoutFileNames : public ::testing::TestWithParam<LayoutNameCase> {};

// Only the last extension counts, in any case of letters: a.lay.bak is a backup, and a file merely
// called lay has no extension.
TEST_P(LayoutFileNames, ByExtension) {
    EXPECT_EQ(LayoutFiles::IsLayoutFile(DirEntry(SString(GetParam().file))), GetParam().isLayout);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutFileNames,
                         ::testing::Values(LayoutNameCase{"UpperLay", "/x/Default.LAY", true},
                                           LayoutNameCase{"MixedRzLay", "/x/Mine.RzLay", true},
                                           LayoutNameCase{"Layout", "/x/Mine.layout", false},
                                           LayoutNameCase{"LayBackup", "/x/a.lay.bak", false},
                                           LayoutNameCase{"NoExtension", "/x/lay", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameLayoutTest, DeletingRemovesLayoutFilesOfTheFolderOnly) {
    for (const char* name : {"Default.lay", "Default.rzlay", "DBLists.rzlay", "Engines.lay",
                             "Noname.RZLAY", "App.rzini", "notes.layout"})
        WriteWhole(folder / name, Bytes{1});
    std::filesystem::create_directories(folder / "sub");
    WriteWhole(folder / "sub" / "Deep.lay", Bytes{1});
    EXPECT_TRUE(LayoutFiles::DeleteLayoutFiles(DirEntry(SString(folder.Path().c_str()))));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file())
            left.push_back(std::filesystem::relative(entry.path(), folder.Path()).string());
    // Directory iteration has no fixed order, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"App.rzini", "notes.layout", "sub/Deep.lay"}));
    EXPECT_TRUE(LayoutFiles::DeleteLayoutFiles(DirEntry(SString((folder / "none").c_str()))))
        << "no folder, no layout files to fail on";
}

TEST_F(FrameLayoutTest, DeletingTheDefaultLayoutLeavesTheOthers) {
    for (const char* name : {"Default.lay", "Default.rzlay", "DBLists.rzlay"})
        WriteWhole(folder / name, Bytes{1});
    // The name given ends in .lay, yet the .rzlay file of the same name goes too. The second call
    // finds neither and still answers true, so callers need not check for the file first.
    EXPECT_TRUE(LayoutFiles::DeleteLayoutFile(Default()));
    EXPECT_TRUE(LayoutFiles::DeleteLayoutFile(Default())); // nothing left is no failure
    EXPECT_FALSE(std::filesystem::exists(folder / "Default.lay"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Default.rzlay"));
    EXPECT_TRUE(std::filesystem::exists(folder / "DBLists.rzlay"));
}

} // namespace
