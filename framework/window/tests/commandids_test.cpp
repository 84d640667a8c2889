/*
 * Checks a list of commands with a fixed capacity, whose entries hold an identifier, a text, an
 * image and a tool tip, and then the platform sound played for each sound type. Separators take up
 * places in the list as commands do and are recognised by a reserved identifier, while images are
 * numbered separately from entries. The list tests run between ZWInit and ZWExit, and their lists
 * and bitmaps are locals, destroyed before ZWExit. The sound test uses no fixture and reads the
 * platform's record of played sounds.
 */
#include "framework/window/commandids.h"

#include "framework/window/sound.h"
#include "framework/window/zwinit.h"
#include "platform/system/sound.h"
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A bitmap of the size filled with one colour.
Bitmap SolidBitmap(int width, int height, plat::COLORREF color) {
    const plat::HBITMAP handle = plat::CreateScreenBitmap(width, height);
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    const plat::HGDIOBJ previous = plat::SelectObject(dc, handle);
    const plat::HBRUSH brush = plat::CreateSolidBrush(color);
    plat::FillRect(dc, plat::RECT{0, 0, width, height}, brush);
    // FillRect takes the brush as an argument and never selects it into the device context, so it
    // can be deleted right after the fill.
    plat::DeleteObject(brush);
    // The bitmap has to leave the device context before either is deleted, because GDI does not
    // delete a bitmap that is still selected.
    plat::SelectObject(dc, previous);
    plat::DeleteDC(dc);
    Bitmap bitmap(handle);
    // The raw handle still belongs to this function after the Bitmap is built from it, so it is
    // released here.
    plat::DeleteObject(handle);
    return bitmap;
}

// The identifier of a separator. GetCommandId also returns it for an index past the count, so the
// value alone does not prove that an entry exists.
constexpr unsigned Separator = 0xFFFFFFFFu;

class CommandIdsTest : public ::testing::Test {
protected:
    void SetUp() override { ZWInit(); }
    void TearDown() override { ZWExit(); }
};

TEST_F(CommandIdsTest, CapacityLimitsEntries) {
    CommandIds ids(2);
    ids.Add(10, SString("A"), Bitmap(), SString());
    ids.AddSeparator();
    ids.Add(11, SString("B"), Bitmap(), SString());
    ids.AddSeparator();
    // "A" and the first separator fill both places; "B" and the second separator are dropped
    // without an error.
    EXPECT_EQ(ids.Count(), 2);
    EXPECT_EQ(ids.GetCommandId(1), Separator);
    EXPECT_EQ(CommandIds().GetCapacity(), 40);
}

// An assigned list takes the other's entries and capacity; a list assigned to itself keeps its.
TEST_F(CommandIdsTest, AssignmentCopiesTheEntriesAndSelfAssignmentKeepsThem) {
    CommandIds source(3);
    source.Add(10, SString("A"), Bitmap(), SString());
    source.AddSeparator();
    source.Add(11, SString("B"), Bitmap(), SString());
    // The target starts with the default capacity of 40 and an entry of its own. Both are
    // replaced: afterwards it has capacity 3 and exactly the source's three entries.
    CommandIds target;
    target.Add(20, SString("Z"), Bitmap(), SString());
    target = source;
    EXPECT_EQ(target.Count(), 3);
    EXPECT_EQ(target.GetCapacity(), 3);
    EXPECT_EQ(target.GetCommandId(0), 10u);
    EXPECT_EQ(target.GetCommandId(1), Separator);
    EXPECT_EQ(target.GetCommandId(2), 11u);
    EXPECT_TRUE(target.GetString(2) == SString("B"));
    // Another name for the target, so the same object stands on both sides. An assignment that
    // emptied the left side first would lose the entries.
    CommandIds& same = target;
    target = same;
    EXPECT_EQ(target.Count(), 3);
    EXPECT_EQ(target.GetCommandId(2), 11u);
}

TEST_F(CommandIdsTest, ImageIndicesFollowTheOrderOfImages) {
    CommandIds ids;
    const Bitmap image = SolidBitmap(16, 16, 0x0000FF);
    ids.Add(101, SString("one"), image, SString());
    ids.AddSeparator();
    ids.Add(103, SString("three"), Bitmap(), SString());
    ids.Add(104, SString("four"), image, SString());
    // Only entries with an image use up an image index, so entry 3 has image 1. The same bitmap
    // added twice counts as two images.
    const std::vector<int> images = {0, -1, -1, 1};
    const std::vector<unsigned> commands = {101, Separator, 103, 104};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ids.GetBitmapId(i), images[i]) << i;
        EXPECT_EQ(ids[i], commands[i]) << i;
    }
    EXPECT_EQ(ids.GetImageList().Count(), 2);
    EXPECT_EQ(ids.GetCommandId(4), Separator) << "below the capacity but past the count";
    EXPECT_EQ(ids.GetBitmapId(4), -1);
    EXPECT_EQ(std::string(ids.GetString(1).GetStr()), "$sep$");
}

TEST_F(CommandIdsTest, ToolTipsAndTexts) {
    CommandIds ids;
    ids.Add(1, SString("Open"), Bitmap(), SString());
    ids.Add(2, SString("Save"), Bitmap(), SString("Save the game"));
    // A command added without a tool tip of its own answers with its text.
    EXPECT_EQ(std::string(ids.GetToolTipText(0).GetStr()), "Open");
    EXPECT_EQ(std::string(ids.GetToolTipText(1).GetStr()), "Save the game");
    EXPECT_TRUE(ids.HasToolTips());
    // Turning tool tips off wins even though the entries still have texts to show.
    ids.EnableToolTips(false);
    EXPECT_FALSE(ids.HasToolTips());
    ids.SetString(0, SString("Load"));
    EXPECT_EQ(std::string(ids.GetString(0).GetStr()), "Load");

    CommandIds onlySeparator;
    onlySeparator.AddSeparator();
    // A separator carries the text "$sep$", and a list of nothing else reports texts but no tool
    // tips.
    EXPECT_TRUE(onlySeparator.HasTexts());
    EXPECT_FALSE(onlySeparator.HasToolTips());
    CommandIds silent;
    silent.Add(5, SString(), Bitmap(), SString());
    EXPECT_FALSE(silent.HasTexts());
}

TEST_F(CommandIdsTest, StringListPacksTheTexts) {
    CommandIds ids;
    ids.Add(1, SString("A"), Bitmap(), SString());
    ids.Add(2, SString("BC"), Bitmap(), SString());
    const char* list = ids.GetPWinStringList();
    // Each text ends with a zero byte and one more zero ends the list: 2 + 3 + 1 = 6 bytes. They
    // are copied before the second call, so the comparison does not depend on how long the first
    // buffer lives.
    const std::vector<char> bytes(list, list + 6);
    EXPECT_EQ(bytes, (std::vector<char>{'A', 0, 'B', 'C', 0, 0}));
    EXPECT_NE(ids.GetPWinStringList(), nullptr) << "a second call makes a new buffer";
}

TEST(SoundTest, EachTypePlaysItsPlatformSound) {
    // Empties the record first, so that sounds played earlier in the process do not enter the
    // comparison.
    plat::ClearPlayedSounds();
    for (int type = 0; type <= 5; ++type)
        Sound::Beep(static_cast<SoundType>(type));
    // Listed in the order of types 0 to 5; the first and the last share one sound.
    const std::vector<plat::UINT> expected = {plat::MB_OK,           plat::MB_ICONINFORMATION,
                                              plat::MB_ICONWARNING,  plat::MB_ICONERROR,
                                              plat::MB_ICONQUESTION, plat::MB_OK};
    EXPECT_EQ(plat::GetPlayedSounds(), expected);
}

} // namespace
