/*
 * Checks ZWInit and ZWExit as a pair: the first installs the global record and its device-context
 * cache, the second takes both away. It also covers a Timer and a Window that are still alive
 * after ZWExit. Each test ends the library itself, so the next one starts without globals.
 */
#include "framework/window/zwinit.h"

#include "framework/draw/dcmanager.h"
#include "framework/draw/imagelist.h"
#include "framework/window/timer.h"
#include "framework/window/window.h"
#include "framework/window/zwdata.h"
#include "platform/window/gdiobject.h"

#include <gtest/gtest.h>

namespace {

TEST(ZWInit, StartsAndEndsTheGlobals) {
    EXPECT_EQ(GetPZWData(), nullptr);
    ZWInit();
    ZWData* data = GetPZWData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(GetPDCManager(), data->dcManager.get());
    EXPECT_FALSE(data->HasVisualStyles());
    EXPECT_FALSE(data->windowClassName.Len() == 0);
    // Starts are not counted: after two calls, the single ZWExit below ends the library.
    ZWInit(); // once only
    EXPECT_EQ(GetPZWData(), data);
    ZWExit();
    EXPECT_EQ(GetPZWData(), nullptr);
    EXPECT_EQ(GetPDCManager(), nullptr);
    ZWExit(); // nothing to end
}

TEST(ZWInit, TimersAndMainFrameBetweenStartAndEnd) {
    ZWInit();
    Timer outliving;
    outliving.Start(50);
    ASSERT_NE(GetPZWData()->timerManager, nullptr);
    // Only the address matters; it serves as a handle value that can be recognised afterwards.
    static int instance;
    SetZWMainFrame(nullptr, &instance);
    EXPECT_EQ(ImageList::aResHandle, &instance);
    ZWData* data = GetPZWData();
    plat::BITMAP checker;
    ASSERT_TRUE(plat::GetObject(data->checkerBrushBitmap.GetHBitmap(), &checker));
    EXPECT_EQ(checker.bmWidth, 8);
    EXPECT_EQ(checker.bmHeight, 8);
    // In a checkerboard the neighbour in the row differs, while the diagonal neighbour below is
    // equal.
    EXPECT_NE(plat::GetBitmapPixel(data->checkerBrushBitmap.GetHBitmap(), 0, 0),
              plat::GetBitmapPixel(data->checkerBrushBitmap.GetHBitmap(), 1, 0));
    EXPECT_EQ(plat::GetBitmapPixel(data->checkerBrushBitmap.GetHBitmap(), 0, 0),
              plat::GetBitmapPixel(data->checkerBrushBitmap.GetHBitmap(), 1, 1));
    EXPECT_NE(plat::GetBitmapPixel(data->sparseBrushBitmap.GetHBitmap(), 0, 0),
              plat::GetBitmapPixel(data->sparseBrushBitmap.GetHBitmap(), 1, 0));
    ZWExit();
    // The timer still counts as active here, but its manager is gone, so Stop only clears the
    // flag.
    outliving.Stop(); // the timer outlived the library: nothing left to touch
    EXPECT_FALSE(outliving.IsActive());
    // This static outlives the test and would otherwise keep the address of instance.
    ImageList::aResHandle = nullptr;
}

TEST(ZWInit, LayoutKeyCodesCarryTheShiftState) {
    ZWInit();
    const ZWData* data = GetPZWData();
    // The low byte is the key and 0x100 marks shift: 0x100 + 0xBB gives 0x1BB, while the bare 0xBB
    // is "=" below.
    EXPECT_EQ(data->layoutKeyCodes[0], 0x1BB); // "+" is shift and the "=" key
    EXPECT_EQ(data->layoutKeyCodes[1], 0xBD);  // "-"
    EXPECT_EQ(data->layoutKeyCodes[8], 0xBB);  // "="
    ZWExit();
}

} // namespace

namespace {

// Counts the size notifications the router turns into Resize.
class CountingWindow : public Window {
public:
    CountingWindow() : Window(static_cast<Window*>(nullptr), 0, WinKindWork) {}
    void Resize() override { ++resizes; }
    int resizes = 0;
};

TEST(ZWExit, WindowsThatOutliveTheLibraryAreAnsweredWithoutProcessing) {
    ZWInit();
    {
        CountingWindow window;
        // The low word is the width, 80, and the high word the height, 50.
        const plat::LPARAM size = (50 << 16) | 80;
        plat::SendMessage(window.GetHWND(), plat::WM_SIZE, 0, size);
        EXPECT_EQ(window.resizes, 1);
        // Ending the library inside the block means that the window's destructor also runs without
        // the globals.
        ZWExit();
        // The answer is 1 and the count stays at 1, so the message did not reach Resize.
        EXPECT_EQ(plat::SendMessage(window.GetHWND(), plat::WM_SIZE, 0, size), 1);
        EXPECT_EQ(window.resizes, 1);
    }
    EXPECT_EQ(GetPZWData(), nullptr);
}

} // namespace
