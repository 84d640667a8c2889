/*
 * Text, bitmaps, registered formats and private pointers are copied to the clipboard and pasted
 * back through the library's interfaces. Operations share one hold on the platform clipboard,
 * which lasts until EndMessage releases it, so the tests call that between steps. Renderer and
 * OleRenderer supply data late, when a format that was merely announced is requested. The library
 * globals live in the fixture, and a final test runs without them.
 */
#include "framework/window/clipboard.h"

#include "framework/window/rzoledatasource.h"
#include "framework/window/zwdata.h"
#include "platform/window/clipboard.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A colour word 0x00BBGGRR.
constexpr plat::COLORREF Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Red sits in the lowest byte: Rgb(0, 0, 255) is 0xFF0000.
    return r | (g << 8) | (b << 16);
}

// A 3 x 2 bitmap with distinct pixels.
Bitmap TestBitmap() {
    // Only two opposite corners are coloured, so a flipped or mirrored picture is noticed. The
    // rest keeps the black of a new bitmap.
    plat::HBITMAP handle = plat::CreateScreenBitmap(3, 2);
    plat::SetBitmapPixel(handle, 0, 0, Rgb(255, 0, 0));
    plat::SetBitmapPixel(handle, 2, 1, Rgb(0, 0, 255));
    Bitmap bitmap(handle);
    plat::DeleteObject(handle);
    return bitmap;
}

void ExpectTestPixels(const Bitmap& bitmap) {
    plat::HBITMAP handle = bitmap.GetHBitmap();
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line.
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(plat::GetBitmapPixel(handle, 0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(plat::GetBitmapPixel(handle, 2, 1), Rgb(0, 0, 255));
    EXPECT_EQ(plat::GetBitmapPixel(handle, 1, 0), Rgb(0, 0, 0));
}

// Makes a std::string so that EXPECT_EQ compares characters; two plain char pointers would be
// compared by address.
std::string Text(const SString& s) {
    return s.GetStr();
}

// Library globals installed; the clipboard emptied; the library's hold released after each
// step as the router does when a message ends.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals come first because the clipboard operations do nothing without them.
        // Clearing also takes the hold, which EndMessage gives back.
        SetPZWData(&data);
        Clipboard::Clear();
        EndMessage();
    }
    void TearDown() override {
        // The hold is released while the globals are still installed, since the open state is kept
        // in them.
        EndMessage();
        SetPZWData(nullptr);
    }
    static void EndMessage() { ReleaseHeldClipboard(); }

    ZWData data;
};

TEST_F(ClipboardTest, TextRoundTrip) {
    EXPECT_EQ(Clipboard::CopyString("Nf3 d5"), 1);
    EndMessage();
    EXPECT_TRUE(Clipboard::HasString());
    EXPECT_EQ(Text(Clipboard::PasteString()), "Nf3 d5");
    // The length includes the terminating zero: six characters and one more make 7.
    EXPECT_EQ(Clipboard::GetDataLen(ExchangeText), 7u);
}

TEST_F(ClipboardTest, OperationsOfOneMessageOpenTheClipboardOnce) {
    Clipboard::CopyString("a");
    // The first operation opens the clipboard and keeps it open. Another window is refused
    // meanwhile, and the next copy uses the existing hold.
    EXPECT_EQ(data.clipboardOpen, 1);
    EXPECT_FALSE(plat::OpenClipboard(reinterpret_cast<plat::HWND>(0x1234))); // held by us
    EXPECT_EQ(Clipboard::CopyData("xy", 2, plat::CF_OEMTEXT), 1);
    EndMessage();
    EXPECT_EQ(data.clipboardOpen, 0);
    EXPECT_TRUE(plat::OpenClipboard(reinterpret_cast<plat::HWND>(0x1234)));
    // This opening was made directly on the platform, so EndMessage does not undo it; left open,
    // it would block later tests.
    plat::CloseClipboard();
}

TEST_F(ClipboardTest, BitmapRoundTripAndFormatEnumeration) {
    EXPECT_EQ(Clipboard::CopyBitmap(TestBitmap()), 1);
    // The second copy in the same message adds a format and does not empty the clipboard, so both
    // remain and are listed in the order of copying. An index past the end gives 0.
    EXPECT_EQ(Clipboard::CopyString("board"), 1);
    EndMessage();
    EXPECT_TRUE(Clipboard::HasFormat(ExchangeBitmap));
    EXPECT_EQ(Clipboard::GetFormatCount(), 2);
    EXPECT_EQ(Clipboard::GetFormat(0), ExchangeBitmap);
    EXPECT_EQ(Clipboard::GetFormat(1), ExchangeText);
    EXPECT_EQ(Clipboard::GetFormat(2), 0u);
    ExpectTestPixels(Clipboard::PasteBitmap());
    // The bitmap's length is that of its device-independent form, a header of 40 bytes followed by
    // pixels.
    EXPECT_GT(Clipboard::GetDataLen(ExchangeBitmap), 40u);
}

TEST_F(ClipboardTest, PastingADeviceIndependentBitmapGivesThePicture) {
    const PackedDIB dib = DIBFromBitmap(TestBitmap().GetHBitmap(), nullptr);
    ASSERT_FALSE(dib.empty());
    // The block is placed through the platform, as another program would do it, so pasting must
    // decode a picture the library did not copy.
    ASSERT_TRUE(plat::OpenClipboard(nullptr));
    plat::EmptyClipboard();
    plat::SetClipboardData(plat::CF_DIB, dib.data(), dib.size());
    plat::CloseClipboard();
    EXPECT_TRUE(Clipboard::HasFormat(ExchangeBitmap));
    ExpectTestPixels(Clipboard::PasteBitmap());
    EXPECT_EQ(Clipboard::GetDataLen(ExchangeBitmap), dib.size());
}

TEST_F(ClipboardTest, DamagedDeviceIndependentBitmapPastesEmpty) {
    // The block claims a header of 40 bytes and a width of 3 but ends after 12 bytes. Pasting must
    // notice the short length and give an empty bitmap.
    const std::uint8_t truncated[12] = {40, 0, 0, 0, 3, 0, 0, 0};
    plat::OpenClipboard(nullptr);
    plat::EmptyClipboard();
    plat::SetClipboardData(plat::CF_DIB, truncated, sizeof truncated);
    plat::CloseClipboard();
    EXPECT_EQ(Clipboard::PasteBitmap().GetHBitmap(), nullptr);
}

TEST_F(ClipboardTest, RegisteredFormatRoundTripCopiesAtMostTheBlock) {
    const unsigned long game = Exchange::RegisterFormatName("Ardenix Game");
    // Windows numbers registered formats from 0xC000, and a repeated name gets the same number.
    EXPECT_GE(game, 0xC000u);
    EXPECT_EQ(Exchange::RegisterFormatName("Ardenix Game"), game);
    const char bytes[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Clipboard::CopyData(bytes, sizeof bytes, game), 1);
    EndMessage();
    EXPECT_TRUE(Clipboard::HasFormat(game));
    EXPECT_EQ(Clipboard::GetDataLen(game), 5u);
    char target[8];
    // The filler 0x7f shows how far PasteData writes: five bytes arrive, and target[5] is
    // unchanged although the buffer has room for 8.
    std::memset(target, 0x7f, sizeof target);
    EXPECT_EQ(Clipboard::PasteData(target, sizeof target, game), 1);
    EXPECT_EQ(std::memcmp(target, bytes, 5), 0);
    EXPECT_EQ(target[5], 0x7f);
    // This format was not copied, so the paste reports 0.
    EXPECT_EQ(Clipboard::PasteData(target, sizeof target, plat::CF_WAVE), 0);
}

TEST_F(ClipboardTest, FormatTableNamesAndNumbers) {
    EXPECT_EQ(Exchange::RegisterFormatName("Text"), 1u);
    EXPECT_EQ(Text(Exchange::GetFormatName(2)), "Bitmap");
    EXPECT_EQ(Text(Exchange::GetFormatName(3)), "GDIMetaFile");
    EXPECT_EQ(Text(Exchange::GetFormatName(55)), "DIF");
    // Exchange numbers and platform numbers are separate ranges joined by a table. CF_DIB maps
    // back to 2, the bitmap entry, and 99, which has no entry, passes through unchanged.
    EXPECT_EQ(Exchange::GetPlatformFormat(55), plat::CF_DIF);
    EXPECT_EQ(Exchange::GetExchangeNumber(plat::CF_DIB), 2u);
    EXPECT_EQ(Exchange::GetPlatformFormat(99), 99u);
    const plat::UINT foreign = plat::RegisterClipboardFormat("Foreign Notation");
    EXPECT_EQ(Text(Exchange::GetFormatName(foreign)), "Foreign Notation");
    EXPECT_EQ(Exchange::GetPlatformFormat(4), data.privateClipboardFormat);
}

TEST_F(ClipboardTest, PrivateDataIsMarkedUntilCleared) {
    int game = 0;
    EXPECT_EQ(Clipboard::CopyPrivateData(&game), 1);
    EXPECT_TRUE(Clipboard::HasFormat(ExchangePrivate));
    // The pointer itself comes back and not a copy of the data, so the object must live as long as
    // the entry is in use.
    EXPECT_EQ(Clipboard::PastePrivateData(), &game);
    Clipboard::Clear();
    EXPECT_FALSE(Clipboard::HasFormat(ExchangePrivate));
    EXPECT_EQ(Clipboard::PastePrivateData(), nullptr);
}

// A clipboard owner that renders its announced formats when asked.
struct Renderer : LinkHdl {
    int requests = 0;
    unsigned long format = 0;
    long OnRequest(void*) {
        ++requests;
        // The requested format can be read only while a request is being served; afterwards it is
        // 0 again. The data is delivered by an ordinary copy from inside the call.
        format = Clipboard::GetRequestFormat();
        if (format == ExchangeText)
            Clipboard::CopyString("rendered late");
        else if (format == ExchangeBitmap)
            Clipboard::CopyBitmap(TestBitmap());
        return 1;
    }
};

TEST_F(ClipboardTest, AnnouncedFormatsAreRenderedOnDemand) {
    Renderer renderer;
    Clipboard owner;
    owner.ChangeRequestHdl(Link(&renderer, static_cast<Link::Function>(&Renderer::OnRequest)));
    // Announces a format without data. Nothing is rendered until a paste asks for it, which is why
    // the request count is still 0 after the message ends.
    EXPECT_EQ(Clipboard::CopyRequest(ExchangeText), 1);
    EXPECT_EQ(Clipboard::CopyRequest(ExchangeBitmap), 1);
    EndMessage();
    EXPECT_EQ(renderer.requests, 0);
    EXPECT_EQ(Text(Clipboard::PasteString()), "rendered late");
    EXPECT_EQ(renderer.requests, 1);
    EXPECT_EQ(renderer.format, ExchangeText);
    EXPECT_EQ(Text(Clipboard::PasteString()), "rendered late");
    EXPECT_EQ(renderer.requests, 1); // kept after the first rendering
    ExpectTestPixels(Clipboard::PasteBitmap());
    EXPECT_EQ(Clipboard::GetRequestFormat(), 0u);
}

TEST_F(ClipboardTest, ClipboardObjectsAreListedWhileTheyLive) {
    {
        // Construction enters an object in the global list and destruction removes it. The copy
        // constructor must do so too, or the count would be 1.
        Clipboard a;
        Clipboard b(a);
        EXPECT_EQ(data.clipboards.size(), 2u);
    }
    EXPECT_TRUE(data.clipboards.empty());
}

// Renders "late" for any request through the OLE data source.
struct OleRenderer : LinkHdl {
    int calls = 0;
    long OnRender(void* argument) {
        auto* request = static_cast<RenderRequest*>(argument);
        ++calls;
        const char text[] = "late";
        // sizeof text counts the terminating zero, so five bytes are stored, which exactly fills
        // the target buffer of the test.
        request->global->assign(text, text + sizeof text);
        return 1;
    }
};

TEST_F(ClipboardTest, OleClipboardPutsAtOnceAndOnDemand) {
    OleClipboard ole;
    ole.Put(SString("e4 e5"));
    // Put only collects data in the source; DoClip hands the source to the clipboard.
    ole.DoClip();
    EXPECT_TRUE(OleClipboard::m_bClipDone);
    EXPECT_TRUE(ole.HasFormat(plat::CF_TEXT));
    EXPECT_EQ(Text(ole.GetString()), "e4 e5");

    OleRenderer renderer;
    const unsigned short format = static_cast<unsigned short>(Exchange::RegisterFormatName("Late"));
    ole.PutDelayed(format, Link(&renderer, static_cast<Link::Function>(&OleRenderer::OnRender)));
    ole.DoClip();
    EXPECT_FALSE(ole.HasFormat(plat::CF_TEXT)); // a new source replaced the first one
    EXPECT_EQ(renderer.calls, 0);
    // Flush makes the clipboard independent of the source, so delayed data has to be rendered now.
    // The later Get finds it ready, and the call count stays 1.
    OleClipboard::Flush();
    EXPECT_EQ(renderer.calls, 1);
    char target[5] = {};
    EXPECT_TRUE(ole.Get(target, sizeof target, format));
    EXPECT_STREQ(target, "late");
    EXPECT_EQ(renderer.calls, 1);

    OleClipboard::Clear();
    EXPECT_FALSE(ole.HasFormat(format));
    EXPECT_FALSE(ole.Get(target, sizeof target, format));
}

// Uses no fixture, so no globals are installed: the TearDown of ClipboardTest leaves the pointer
// null. The calls must then answer 0 or null.
TEST(ClipboardWithoutLibrary, OperationsAnswerNothing) {
    EXPECT_EQ(Clipboard::CopyString("x"), 0);
    EXPECT_EQ(Exchange::RegisterFormatName("Text"), 0u);
    EXPECT_EQ(Clipboard::PastePrivateData(), nullptr);
}

} // namespace
