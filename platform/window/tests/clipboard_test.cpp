/*
 * Checks how a data object holds its formats, derives one bitmap form from the other, packs file
 * names and renders on demand, then how the clipboard functions work on top of such data. The data
 * object tests each build their own objects. The clipboard tests share one clipboard, so a test
 * that fills it first empties it between OpenClipboard and CloseClipboard, or replaces its content
 * whole with OleSetClipboard.
 */
#include "platform/window/clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ByteBlock;

// Takes the characters alone, without a closing zero: Bytes("riff") is four bytes and equals data
// set with length 4, while text set as "x" with length 2 carries its zero along.
ByteBlock Bytes(const std::string& text) {
    return ByteBlock(text.begin(), text.end());
}

// The derived CF_DIB is listed last, even behind CF_TEXT, which was set after the bitmap it comes
// from.
TEST(DataObject, BitmapAlsoOffersTheDeviceIndependentBitmapAfterTheOthers) {
    plat::DataObject data;
    data.SetBitmap(plat::CreateScreenBitmap(4, 3));
    data.SetData(plat::CF_TEXT, "a", 2);
    EXPECT_EQ(data.GetFormats(),
              (std::vector<plat::UINT>{plat::CF_BITMAP, plat::CF_TEXT, plat::CF_DIB}));
    ByteBlock dib;
    ASSERT_TRUE(data.GetData(plat::CF_DIB, dib));
    // A 40-byte header, then 3 rows of 4 pixels at 4 bytes each: 40 + 48 = 88 bytes, with no
    // colour table between them.
    EXPECT_EQ(dib.size(), 40u + 4 * 4 * 3);
    // The fields are little-endian and their values stay below 256, so the lowest byte of each is
    // enough to compare.
    EXPECT_EQ(dib[0], 40);  // header size, little-endian
    EXPECT_EQ(dib[4], 4);   // width
    EXPECT_EQ(dib[8], 3);   // height
    EXPECT_EQ(dib[14], 32); // bits per pixel

    // The way back: an object given only the packed bytes offers CF_BITMAP too and builds a bitmap
    // of the same size from them.
    plat::DataObject fromDib;
    fromDib.SetData(plat::CF_DIB, dib.data(), dib.size());
    EXPECT_TRUE(fromDib.HasFormat(plat::CF_BITMAP));
    plat::HBITMAP bitmap = fromDib.GetBitmap();
    plat::BITMAP description;
    ASSERT_TRUE(plat::GetObject(bitmap, &description));
    EXPECT_EQ(description.bmWidth, 4);
    EXPECT_EQ(description.bmHeight, 3);
    plat::DeleteObject(bitmap);
}

TEST(DataObject, DamagedDeviceIndependentBitmapsGiveNoBitmap) {
    ByteBlock header(40, 0);
    header[0] = 40;
    header[4] = 100; // 100 x 100 pixels of 32 bits, but no pixels follow
    header[8] = 100;
    // One plane and 32 bits make the header valid in itself, so only the missing 100 * 100 * 4 =
    // 40000 bytes of pixels can be the reason for refusing it.
    header[12] = 1;
    header[14] = 32;
    // The first block is too short to hold even the 40-byte header, the second ends right behind
    // it.
    const std::vector<ByteBlock> damaged = {ByteBlock(10, 0), header};
    for (const ByteBlock& dib : damaged) {
        plat::DataObject data;
        data.SetData(plat::CF_DIB, dib.data(), dib.size());
        EXPECT_EQ(data.GetBitmap(), nullptr) << dib.size();
    }
}

TEST(DataObject, FileNamesRoundTripAndCutListsFail) {
    plat::DataObject data;
    data.SetFileNames({"/tmp/a.pgn", "/home/x/b c.rzh"});
    std::vector<std::string> paths;
    ASSERT_TRUE(data.GetFileNames(paths));
    EXPECT_EQ(paths, (std::vector<std::string>{"/tmp/a.pgn", "/home/x/b c.rzh"}));

    ByteBlock list;
    ASSERT_TRUE(data.GetData(plat::CF_HDROP, list));
    // The cut falls at the end of the list, so the header stays whole and the names alone make the
    // reading fail.
    list.resize(list.size() - 4); // the last name loses its end
    plat::DataObject cut;
    cut.SetData(plat::CF_HDROP, list.data(), list.size());
    paths.clear();
    EXPECT_FALSE(cut.GetFileNames(paths));
}

// A dropped file list another program hands over is read when its header is whole, its names
// begin at or behind the header within the list and are 8-bit; otherwise it is refused.
TEST(DataObject, DamagedFileListsAreRefused) {
    // The header (names' offset, drop point, flags, wide flag), then the names.
    const auto list = [](std::uint32_t offset, std::uint32_t wide, const std::string& names,
                         std::size_t headerBytes = 20) {
        // The offset goes to bytes 0 to 3 and the wide flag to bytes 16 to 19, lowest byte first;
        // the drop point and flags between them stay zero. A header below 20 bytes has no room for
        // the wide flag, so nothing is written to it.
        ByteBlock bytes(headerBytes, 0);
        for (int i = 0; i < 4 && headerBytes >= 20; ++i) {
            bytes[std::size_t(i)] = std::uint8_t(offset >> (8 * i));
            bytes[std::size_t(16 + i)] = std::uint8_t(wide >> (8 * i));
        }
        bytes.insert(bytes.end(), names.begin(), names.end());
        return bytes;
    };
    // The length is given because the text holds zeros: without it the string would end at
    // "a.pgn". Two names of 5 letters, a zero behind each and one more to end the list make 13
    // bytes.
    const std::string names("a.pgn\0b.rzh\0\0", 13);
    struct Case {
        const char* name;
        ByteBlock bytes;
        bool read;
        std::vector<std::string> paths;
    };
    // With a 20-byte header and 13 bytes of names the list is 33 bytes long, so offset 33 is the
    // first one outside it and 19 the last one inside the header. Offset 24 skips the four filler
    // letters. A lone zero is a valid list without names, which is read and gives no paths.
    const Case cases[] = {
        {"whole", list(20, 0, names), true, {"a.pgn", "b.rzh"}},
        {"names behind a gap", list(24, 0, std::string(4, 'x') + names), true, {"a.pgn", "b.rzh"}},
        {"no names", list(20, 0, std::string(1, '\0')), true, {}},
        {"short header", ByteBlock(19, 0), false, {}},
        {"names inside the header", list(19, 0, names), false, {}},
        {"names beyond the list", list(33, 0, names), false, {}},
        {"wide names", list(20, 1, names), false, {}},
    };
    for (const Case& c : cases) {
        plat::DataObject data;
        data.SetData(plat::CF_HDROP, c.bytes.data(), c.bytes.size());
        std::vector<std::string> paths;
        EXPECT_EQ(data.GetFileNames(paths), c.read) << c.name;
        // A refused list must also leave the paths empty, not half filled.
        EXPECT_EQ(paths, c.paths) << c.name;
    }
}

// Asking whether the format is there does not render it. The first GetData does, and the second is
// answered from the bytes kept then, so the count stays at 1.
TEST(DataObject, DelayedFormatIsRenderedOnceOnFirstRequest) {
    plat::DataObject data;
    int renders = 0;
    data.SetDelayed(plat::CF_TEXT, [&](plat::UINT format, ByteBlock& block) {
        ++renders;
        EXPECT_EQ(format, plat::CF_TEXT);
        block = Bytes("late");
        return true;
    });
    EXPECT_TRUE(data.HasFormat(plat::CF_TEXT));
    EXPECT_EQ(renders, 0);
    ByteBlock block;
    ASSERT_TRUE(data.GetData(plat::CF_TEXT, block));
    ASSERT_TRUE(data.GetData(plat::CF_TEXT, block));
    EXPECT_EQ(block, Bytes("late"));
    EXPECT_EQ(renders, 1);

    // A renderer that returns false makes GetData fail, although the format was announced.
    data.SetDelayed(plat::CF_WAVE, [](plat::UINT, ByteBlock&) { return false; });
    EXPECT_FALSE(data.GetData(plat::CF_WAVE, block));
}

TEST(Clipboard, OpenRulesAndEnumeration) {
    // The handles are mere numbers that tell two owners apart; no window stands behind them.
    const auto owner = reinterpret_cast<plat::HWND>(0x10);
    const auto other = reinterpret_cast<plat::HWND>(0x20);
    EXPECT_FALSE(plat::EmptyClipboard()); // not open
    ASSERT_TRUE(plat::OpenClipboard(owner));
    // The owner may open the clipboard again, but the openings are not counted: one CloseClipboard
    // ends them both and the next one fails.
    EXPECT_TRUE(plat::OpenClipboard(owner));
    EXPECT_FALSE(plat::OpenClipboard(other));
    ASSERT_TRUE(plat::EmptyClipboard());
    EXPECT_TRUE(plat::SetClipboardData(plat::CF_TEXT, "x", 2));
    EXPECT_TRUE(plat::SetClipboardData(plat::CF_RIFF, "riff", 4));
    EXPECT_TRUE(plat::CloseClipboard());
    EXPECT_FALSE(plat::CloseClipboard());
    EXPECT_FALSE(plat::SetClipboardData(plat::CF_TEXT, "y", 2)); // closed

    EXPECT_EQ(plat::CountClipboardFormats(), 2);
    // Asking with 0 gives the first format, asking with a format gives the one after it, and 0 as
    // the answer ends the walk. All this reading is done with the clipboard closed.
    EXPECT_EQ(plat::EnumClipboardFormats(0), plat::CF_TEXT);
    EXPECT_EQ(plat::EnumClipboardFormats(plat::CF_TEXT), plat::CF_RIFF);
    EXPECT_EQ(plat::EnumClipboardFormats(plat::CF_RIFF), 0u);
    ByteBlock block;
    ASSERT_TRUE(plat::GetClipboardData(plat::CF_RIFF, block));
    EXPECT_EQ(block, Bytes("riff"));
}

// A bitmap goes onto the clipboard only while it is open, and only a real one.
TEST(Clipboard, ABitmapIsPutOnlyOnTheOpenClipboard) {
    const auto owner = reinterpret_cast<plat::HWND>(0x10);
    plat::HBITMAP bitmap = plat::CreateScreenBitmap(2, 2);
    EXPECT_FALSE(plat::SetClipboardBitmap(bitmap)); // not open
    ASSERT_TRUE(plat::OpenClipboard(owner));
    ASSERT_TRUE(plat::EmptyClipboard());
    EXPECT_FALSE(plat::SetClipboardBitmap(nullptr));
    // Checked before the real bitmap is set, so that a refused null bitmap cannot have left the
    // format announced.
    EXPECT_FALSE(plat::IsClipboardFormatAvailable(plat::CF_BITMAP));
    EXPECT_TRUE(plat::SetClipboardBitmap(bitmap));
    EXPECT_TRUE(plat::CloseClipboard());
    EXPECT_TRUE(plat::IsClipboardFormatAvailable(plat::CF_BITMAP));
}

TEST(Clipboard, AnnouncedFormatIsRenderedThroughTheRenderProcedure) {
    const plat::UINT format = plat::RegisterClipboardFormat("Platform Test Render");
    plat::SetClipboardRenderProc([](plat::UINT asked) {
        // The text carries the number asked for, which shows that the procedure was called with
        // the right format.
        const std::string text = "rendered " + std::to_string(asked);
        plat::SetClipboardData(asked, text.data(), text.size());
    });
    ASSERT_TRUE(plat::OpenClipboard(nullptr));
    plat::EmptyClipboard();
    // Null data only announces the format. The bytes come when GetClipboardData first needs them:
    // it calls the render procedure, whose SetClipboardData is accepted although the clipboard was
    // closed before.
    plat::SetClipboardData(format, nullptr, 0);
    plat::CloseClipboard();
    EXPECT_TRUE(plat::IsClipboardFormatAvailable(format));
    ByteBlock block;
    ASSERT_TRUE(plat::GetClipboardData(format, block));
    EXPECT_EQ(block, Bytes("rendered " + std::to_string(format)));
    // The procedure is shared by the whole process, so it is taken off again before other tests
    // run.
    plat::SetClipboardRenderProc(nullptr);
}

TEST(Clipboard, RegisteredFormatsHaveStableNumbersAndNames) {
    const plat::UINT a = plat::RegisterClipboardFormat("Platform Test Game");
    // Registered formats are numbered from 0xC000 up, apart from the predefined ones. Names that
    // differ only in case share a number, and an empty name gets 0.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(plat::RegisterClipboardFormat("platform test GAME"), a);
    EXPECT_NE(plat::RegisterClipboardFormat("Platform Test Other"), a);
    EXPECT_EQ(plat::RegisterClipboardFormat(""), 0u);
    char name[8];
    // Eight characters hold seven letters and the end mark, and the result counts the letters
    // only. CF_TEXT is predefined and has no registered name, hence 0.
    EXPECT_EQ(plat::GetClipboardFormatName(a, name, sizeof name), 7);
    EXPECT_STREQ(name, "Platfor");
    EXPECT_EQ(plat::GetClipboardFormatName(plat::CF_TEXT, name, sizeof name), 0);
}

// A format's name fills a buffer of any size but none: a buffer one longer than the name
// takes it whole, the name's own length cuts its last letter, one character holds the end
// mark alone and an empty buffer is left untouched.
TEST(Clipboard, AFormatsNameFillsBuffersOfEverySizeButNone) {
    const plat::UINT format = plat::RegisterClipboardFormat("Board");
    struct Case {
        int size;
        int length;
        const char* text;
    };
    for (const Case c : {Case{6, 5, "Board"}, Case{5, 4, "Boar"}, Case{1, 0, ""}, Case{0, 0, "#"},
                         Case{-1, 0, "#"}}) {
        // The "#" shows whether the buffer was written: sizes 1 and 0 both return 0, but the first
        // leaves an empty text and the second leaves the "#".
        char name[8] = "#";
        EXPECT_EQ(plat::GetClipboardFormatName(format, name, c.size), c.length) << c.size;
        EXPECT_STREQ(name, c.text) << c.size;
    }
}

TEST(Clipboard, OleDataObjectIsTheClipboardsUntilReplaced) {
    auto data = std::make_shared<plat::DataObject>();
    int renders = 0;
    data->SetDelayed(plat::CF_OEMTEXT, [&](plat::UINT, ByteBlock& block) {
        ++renders;
        block = Bytes("oem");
        return true;
    });
    plat::OleSetClipboard(data);
    EXPECT_EQ(plat::OleGetClipboard(), data);
    // Flushing renders what was only promised, without anyone having asked for the format.
    plat::OleFlushClipboard();
    EXPECT_EQ(renders, 1);
    // Setting no object empties the clipboard, which also drops the renderer that refers to this
    // test's counter.
    plat::OleSetClipboard(nullptr);
    EXPECT_EQ(plat::CountClipboardFormats(), 0);
}

} // namespace
