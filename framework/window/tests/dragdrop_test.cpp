/*
 * Checks the carrying of dragged bytes in both directions. On the way out, a drop-data object
 * hands its block to a drag source, either at once or through a link called when the data is
 * requested. On the way in, a drop event built on a platform data object fills a drop-data object
 * of the matching format or splits a file list into texts. Who holds the bytes matters throughout:
 * a block may be borrowed from the caller or owned, and copies follow that choice.
 */
#include "framework/window/dragdrop.h"

#include "framework/window/rzoledatasource.h"
#include "platform/window/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The size counts the closing NUL: 65533 characters plus one give 65534, or 0xfffe, so index 65533
// is the last byte of the block.
TEST(StringDropData, LongestTextKeepsEveryCharacterAndTheFinalNul) {
    const std::string text(65533, 'x');
    StringDropData data(SString(text.c_str()), 1);
    EXPECT_EQ(data.GetClipboardFormat(), plat::CF_TEXT);
    EXPECT_EQ(data.GetNSize(), 0xfffeu);
    EXPECT_EQ(static_cast<const char*>(data.GetPData())[65533], '\0');
    EXPECT_EQ(std::string(data.GetString().GetStr()), text);
}

TEST(StringDropData, LongerTextIsCutAndCopiesKeepTheirOwnBuffer) {
    StringDropData data(SString(std::string(70000, 'y').c_str()), 3);
    EXPECT_EQ(data.GetString().Len(), 65533u);
    StringDropData copy(data);
    // The new text goes into the copy's own buffer, so `data` still reports 65533 characters
    // below. The drop effect 3 came over with the copy and outlives the change of text.
    copy.CopyFrom(SString("Qd1-h5"));
    EXPECT_EQ(std::string(copy.GetString().GetStr()), "Qd1-h5");
    EXPECT_EQ(data.GetString().Len(), 65533u);
    EXPECT_EQ(copy.GetDropEffect(), 3u);
}

TEST(DropData, CallerDataIsReferredToAndOwnedDataDuplicatedOnCopy) {
    char bytes[] = "abc";
    // Passing a pointer makes the object refer to `bytes`, which must therefore outlive it. The
    // constructor without a pointer gives the object a buffer of its own, here 4 bytes for "abc"
    // and its NUL.
    DropData referring(0xC123, bytes, 4, 2);
    EXPECT_EQ(referring.GetPData(), bytes);
    DropData owning(0xC123, 4, 1);
    owning.CopyFrom(bytes);
    DropData copy(owning);
    EXPECT_NE(copy.GetPData(), owning.GetPData());
    EXPECT_STREQ(static_cast<const char*>(copy.GetPData()), "abc");
    // Assignment switches a copy that owned its buffer to referring: it now returns the caller's
    // address.
    copy = referring;
    EXPECT_EQ(copy.GetPData(), bytes);
}

TEST(DropData, OffersItsDataToTheDragSourceAtOnceOrOnDemand) {
    char bytes[] = "1. d4";
    DropData data(0xC200, bytes, 6, 1);
    DragDataSource source;
    EXPECT_FALSE(source.HasSource());
    data.CopyToDataSource(source);
    plat::ByteBlock block;
    ASSERT_TRUE(source.GetSource().GetDataObject()->GetData(0xC200, block));
    EXPECT_EQ(block.size(), 6u);

    struct Renderer : LinkHdl {
        long Render(void* argument) {
            auto* request = static_cast<RenderRequest*>(argument);
            // The answer depends on the requested format, so three nines prove both that the link
            // ran and that it was asked for 0xC300.
            request->global->assign(3, request->format == 0xC300 ? 9 : 0);
            return 1;
        }
    } renderer;
    DropData delayed(0xC300, 3, 1);
    DragDataSource later;
    delayed.CopyDelayedToDataSource(
        later, Link(&renderer, static_cast<Link::Function>(&Renderer::Render)));
    ASSERT_TRUE(later.GetSource().GetDataObject()->GetData(0xC300, block));
    EXPECT_EQ(block, plat::ByteBlock(3, 9));
}

TEST(DropEvent, FillsDropDataAndPadsShortBlocks) {
    plat::DataObject data;
    data.SetData(plat::CF_TEXT, "e4", 2); // another program's text without its NUL
    data.SetData(0xC400, "ab", 2);
    DropEvent event(Point(3, 4), &data);
    EXPECT_EQ(event.GetPosPixel().X(), 3);
    EXPECT_EQ(event.GetDropEffect(), 0u);
    EXPECT_FALSE(event.IsLeaveWindow());
    EXPECT_TRUE(event.HasClipboardFormat(plat::CF_TEXT));
    EXPECT_FALSE(event.HasFileNames());

    StringDropData text;
    ASSERT_TRUE(event.FillDropData(text));
    EXPECT_EQ(std::string(text.GetString().GetStr()), "e4");
    DropData four(0xC400, 4, 1);
    // Filling with 0x55 first makes the padding visible: the two zeros after "ab" must have been
    // written by FillDropData.
    std::memset(four.GetPData(), 0x55, 4);
    ASSERT_TRUE(event.FillDropData(four));
    EXPECT_EQ(std::string(static_cast<const char*>(four.GetPData()), 4), std::string("ab\0\0", 4));
    DropData missing(0xC401, 4, 1);
    EXPECT_FALSE(event.FillDropData(missing));
}

TEST(DropEvent, ExtractsOneTextPerDroppedFile) {
    plat::DataObject data;
    // The 300-character name is longer than an extracted text may be and arrives cut to 260.
    data.SetFileNames({"/tmp/a.pgn", std::string(300, 'p')});
    DropEvent event(Point(0, 0), &data);
    EXPECT_TRUE(event.HasFileNames());
    PointerList<SString> names(4, true);
    ASSERT_TRUE(event.ExtractFileNames(names));
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_STREQ(names[0]->GetStr(), "/tmp/a.pgn");
    EXPECT_EQ(names[1]->Len(), 260u);

    // An empty file list and a missing data object are both reported as false.
    plat::DataObject empty;
    empty.SetFileNames({});
    PointerList<SString> none(4, true);
    EXPECT_FALSE(DropEvent(Point(0, 0), &empty).ExtractFileNames(none));
    EXPECT_FALSE(DropEvent(Point(0, 0), nullptr).ExtractFileNames(none));
}

} // namespace
