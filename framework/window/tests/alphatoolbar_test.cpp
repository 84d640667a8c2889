/*
 * A toolbar is built on a real parent window from strips and toolbar resources that the tests
 * write themselves. WriteStrip gives the images of a strip distinct greys, so a pixel tells which
 * image a button received, and WriteWords produces the binary command list. The tests load these
 * through the toolbar and then check its buttons, its image lists, the menu bar filled from it,
 * and its answers to window messages. The fixture owns the folder, the parent and the bar, and
 * files must be written before the load that names them.
 */
#include "framework/window/alphatoolbar.h"

#include "controlfixture.h"
#include "framework/base/direntry.h"
#include "framework/window/menubar.h"
#include "framework/window/tests/resourcefolder.h"
#include "platform/controls/tooltipcontrol.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Opens the protected image step.
class OpenToolBar : public CAlphaToolBar {
public:
    using CAlphaToolBar::SetImageList;
};

// Receives a link call whose argument is a Point. Count casts without checking, so it may be
// connected only to a link that passes one, such as the right-click link.
class Counter : public LinkHdl {
public:
    long Count(void* argument) {
        ++calls;
        last = *static_cast<Point*>(argument);
        return 0;
    }
    int calls = 0;
    Point last{0, 0};
};

class AlphaToolBarTest : public ControlTest {
protected:
    void SetUp() override {
        // The base goes first because it supplies parentWindow, whose handle is wrapped below. The
        // bar is created last, since it needs that wrapped parent.
        ControlTest::SetUp();
        resources.emplace("alphatoolbar_");
        folder = resources->path;
        std::filesystem::create_directories(folder / "bitmaps");
        std::filesystem::create_directories(folder / "toolbars");
        parent = std::make_unique<plat::CWnd>(parentWindow->GetHWND());
        ASSERT_TRUE(bar.Create(parent.get(), 0, 77));
    }
    void TearDown() override {
        resources.reset();
        ControlTest::TearDown();
    }
    // Saves a strip whose image n is filled with the colour n * 10 grey.
    void WriteStrip(unsigned id, int width, int height, int images) {
        plat::HBITMAP strip = plat::CreateScreenBitmap(width, height);
        for (int n = 0; n < images; ++n) {
            // Image 0 is black, image 1 is 0x0A0A0A. The value has to fit a byte, so a strip can
            // hold at most 26 images before the colours spill into each other.
            int grey = n * 10;
            // Image width is the strip width divided by the count; 320 pixels for 20 images gives
            // 16 each. The division should leave no remainder, or the last columns stay unfilled.
            plat::FillBitmapArea(strip, n * (width / images), 0, width / images, height,
                                 plat::COLORREF(grey | grey << 8 | grey << 16));
        }
        Bitmap(strip).Save(
            DirEntry(SString((folder / "bitmaps" / (std::to_string(id) + ".bmp")).c_str())));
        plat::DeleteObject(strip);
    }
    // Stores each word as 16 bits, low byte first. The tests lay a toolbar out as version, image
    // width, image height, number of commands, then the command ids.
    void WriteWords(unsigned id, const std::vector<unsigned>& words) {
        std::ofstream file(folder / "toolbars" / (std::to_string(id) + ".bin"), std::ios::binary);
        for (unsigned word : words) {
            file.put(char(word & 0xFF));
            file.put(char(word >> 8));
        }
    }

    std::optional<ScopedResourceFolder> resources;
    std::filesystem::path folder;
    std::unique_ptr<plat::CWnd> parent;
    OpenToolBar bar;
};

TEST_F(AlphaToolBarTest, ImageStepCutsStripBySlots) {
    WriteStrip(4000, 320, 16, 20);
    Size buttonSize;
    // 20 slots in 320 pixels give images 16 wide. The button adds 8 to the width and 7 to the
    // height, so 16 x 16 becomes 24 x 23.
    EXPECT_TRUE(bar.SetImageList(4000, 1, 20, buttonSize));
    EXPECT_EQ(buttonSize.Width(), 24);
    EXPECT_EQ(buttonSize.Height(), 23);
    EXPECT_EQ(bar.GetAlphaImageList().GetSize().Width(), 16);
    EXPECT_EQ(bar.GetAlphaImageList().GetImageList(CAlphaImageList::Hot)->GetImageCount(), 20);
    // With zero slots there is no image width to compute, so the step is refused.
    EXPECT_FALSE(bar.SetImageList(4000, 1, 0, buttonSize));
}

TEST_F(AlphaToolBarTest, CommandListGivesButtonsAndImagesForMenuBar) {
    WriteStrip(4001, 48, 16, 3);
    // The 0 is a separator. It counts as a button, so Count gives 3, but it takes no image from
    // the strip.
    const unsigned ids[3] = {100, 0, 101};
    ASSERT_EQ(bar.LoadToolBar(ids, 3, 4001, 1), 1);
    EXPECT_EQ(bar.Count(), 3);
    Bitmap image;
    // The start value 99 is not a command in the list, so reading 101 afterwards proves that
    // FillButton wrote the id.
    unsigned id = 99;
    ASSERT_TRUE(bar.FillButton(2, image, id));
    EXPECT_EQ(id, 101u);
    // Button 2 shows strip image 1, grey 10, because the separator at index 1 used none. Counting
    // images by button index would give grey 20, 0x141414.
    EXPECT_EQ(plat::GetBitmapPixel(image.GetHBitmap(), 3, 3) & 0xFFFFFF, 0x0A0A0Au);
    // A separator has neither image nor command, so FillButton reports false for it. An empty
    // command list below likewise loads nothing.
    EXPECT_FALSE(bar.FillButton(1, image, id));
    EXPECT_EQ(bar.LoadToolBar(ids, 0, 4001, 1), 0);

    CMenuBar menuBar;
    ASSERT_TRUE(menuBar.Create(parent.get(), 78));
    menuBar.LoadButtonsFromToolBar(bar);
    EXPECT_TRUE(menuBar.HasItemImage(100));
    EXPECT_FALSE(menuBar.HasItemImage(101)); // the loop stops at the separator
}

TEST_F(AlphaToolBarTest, ToolBarResourceIsReadAndCheckedForLength) {
    WriteStrip(4002, 32, 16, 2);
    // A complete resource: version 1, images of 16 x 16, two commands, and exactly two ids after
    // the header.
    WriteWords(4002, {1, 16, 16, 2, 300, 301});
    ASSERT_EQ(bar.LoadToolBar(4002, 1), 1);
    EXPECT_EQ(bar.Count(), 2);
    // The header announces five commands but one id follows. The length must be checked against
    // the count before the ids are read.
    WriteWords(4003, {1, 16, 16, 5, 300});
    ToolBarResource resource;
    EXPECT_FALSE(LoadToolBarResource(4003, resource));
    // A resource that is not there is not read.
    EXPECT_FALSE(LoadToolBarResource(4999, resource));
    EXPECT_TRUE(LoadToolBarResource(4002, resource));
    // Another version, and a file shorter than the header, are refused.
    WriteWords(4007, {2, 16, 16, 0});
    EXPECT_FALSE(LoadToolBarResource(4007, resource));
    WriteWords(4008, {1, 16, 16});
    EXPECT_FALSE(LoadToolBarResource(4008, resource));
    // Four words are a whole header, and a count of zero needs no ids, so this shortest file is
    // accepted while the three-word one above is not.
    WriteWords(4009, {1, 16, 16, 0});
    EXPECT_TRUE(LoadToolBarResource(4009, resource));
    // The toolbar relies on the same reader, so a truncated or absent resource makes the load
    // return 0.
    EXPECT_EQ(bar.LoadToolBar(4003, 1), 0);
    EXPECT_EQ(bar.LoadToolBar(4999, 1), 0);
}

TEST_F(AlphaToolBarTest, ChangeButtonBitmapsSwapsStrip) {
    WriteStrip(4004, 32, 16, 2);
    WriteStrip(4005, 48, 24, 2);
    const unsigned ids[2] = {100, 101};
    ASSERT_EQ(bar.LoadToolBar(ids, 2, 4004, 1), 1);
    // The new strip is cut by the buttons already present: 48 / 2 gives 24, where the old strip
    // gave 32 / 2 = 16. A strip that does not exist is reported as false.
    EXPECT_TRUE(bar.ChangeButtonBitmaps(4005, 1));
    EXPECT_EQ(bar.GetAlphaImageList().GetSize().Width(), 24);
    EXPECT_FALSE(bar.ChangeButtonBitmaps(4998, 1));
}

TEST_F(AlphaToolBarTest, RightClickAndToolTipText) {
    Counter right;
    bar.SetRightClickHdl(Link(&right, static_cast<Link::Function>(&Counter::Count)));
    // The message carries client coordinates, but the handler receives screen coordinates, so the
    // expected point is converted before it is compared.
    plat::SendMessage(bar.GetSafeHwnd(), plat::WM_RBUTTONUP, 0, plat::MAKELPARAM(3, 4));
    EXPECT_EQ(right.calls, 1);
    plat::POINT expected{3, 4};
    plat::ClientToScreen(bar.GetSafeHwnd(), &expected);
    EXPECT_EQ(right.last.X(), expected.x);
    plat::NMTTDISPINFOA info;
    // A tooltip asks for its text with this notification. The expected answer for command 1234 is
    // its number written out as text.
    info.hdr.code = plat::TTN_NEEDTEXTA;
    info.hdr.idFrom = 1234;
    plat::LRESULT result = 5;
    EXPECT_TRUE(bar.OnWndMsg(plat::WM_NOTIFY, 0, reinterpret_cast<plat::LPARAM>(&info), &result));
    EXPECT_STREQ(info.lpszText, "1234");
}

TEST_F(AlphaToolBarTest, UpdateKeepsButtonsWithoutHandlerEnabled) {
    WriteStrip(4006, 16, 16, 1);
    const unsigned ids[1] = {100};
    ASSERT_EQ(bar.LoadToolBar(ids, 1, 4006, 1), 1);
    plat::CCmdTarget target;
    // In MFC a second argument of 1 asks for buttons without a handler to be disabled. The target
    // handles no command, and the button must stay enabled all the same.
    bar.OnUpdateCmdUI(&target, 1);
    EXPECT_TRUE(bar.IsButtonEnabled(100));
}

TEST_F(AlphaToolBarTest, HotButtonShowsTheDarkerImage) {
    plat::HBITMAP strip = plat::CreateScreenBitmap(32, 16);
    // Both images get the same grey, so a difference between the two buttons can come only from
    // the hot state.
    plat::FillBitmapArea(strip, 0, 0, 32, 16, 0x808080);
    Bitmap(strip).Save(DirEntry(SString((folder / "bitmaps" / "4007.bmp").c_str())));
    plat::DeleteObject(strip);
    const unsigned ids[2] = {100, 101};
    ASSERT_EQ(bar.LoadToolBar(ids, 2, 4007, 1), 1);
    EXPECT_EQ(bar.GetHotImageList(), bar.GetAlphaImageList().GetImageList(CAlphaImageList::Hot));
    plat::RECT r{0, 0, 0, 0};
    ASSERT_TRUE(bar.GetItemRect(1, &r));
    EXPECT_EQ(r.right - r.left, 24); // image width + 8
    EXPECT_EQ(r.bottom - r.top, 23); // image height + 7
    plat::SIZE size{0, 0};
    ASSERT_TRUE(bar.GetMaxSize(&size));
    // The window is grown to the full size of the bar, so that both button centres lie inside it
    // and get painted.
    plat::MoveWindow(bar.GetSafeHwnd(), 0, 0, size.cx, size.cy, 1);
    bar.SetHotItem(1);
    // Setting the hot item leads to a repaint; the messages must be dispatched before the pixels
    // are read.
    Pump();
    // Reads the middle of a button, where the 16-pixel image covers the 24 x 23 face and no border
    // interferes.
    auto centre = [&](int index) {
        plat::RECT item{0, 0, 0, 0};
        bar.GetItemRect(index, &item);
        plat::HDC dc = plat::GetDC(bar.GetSafeHwnd());
        plat::COLORREF color =
            plat::GetPixel(dc, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        plat::ReleaseDC(bar.GetSafeHwnd(), dc);
        return color & 0xFFFFFF;
    };
    EXPECT_EQ(centre(0), 0x808080u);
    EXPECT_EQ(centre(1), 0x616161u); // 128 darkened to 97
}

} // namespace
