#pragma once
// What the list tests share: the window library started with a shown host window and a
// feedback manager, a list of numbered lines that records what the list asks of it, key and
// mouse input sent as platform messages, and the pixel check that the body shows exactly
// what a fresh paint of the same state shows.
#include "app/core/feedback/feedbackmanager.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listwindow.h"
#include "framework/base/link.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Virtual key numbers of the keys the tests press.
namespace listkeys {
inline constexpr unsigned kA = 0x41;
inline constexpr unsigned kReturn = 0x0D;
inline constexpr unsigned kSpace = 0x20;
inline constexpr unsigned kPageUp = 0x21;
inline constexpr unsigned kPageDown = 0x22;
inline constexpr unsigned kEnd = 0x23;
inline constexpr unsigned kHome = 0x24;
inline constexpr unsigned kLeft = 0x25;
inline constexpr unsigned kUp = 0x26;
inline constexpr unsigned kRight = 0x27;
inline constexpr unsigned kDown = 0x28;
inline constexpr unsigned kF5 = 0x74;
} // namespace listkeys

// Modifiers held while a key or button is pressed.
enum ListModifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// A list of numbered lines; each line shows its number and a bar whose length depends on
// it, so that every row looks different.
class NumberList : public ListWindow {
public:
    NumberList(Window* parent, std::uint32_t style, int lines)
        : ListWindow(parent, style, Font(SString("DejaVu Sans"), 12)), lines(lines) {}
    int GetLineCount() override { return lines; }
    int PaintLine(int line, const Point& origin, int firstColumn) override {
        if (line < 0 || line >= lines)
            return stopAtEnd ? 1 : 0;
        ++painted;
        LineWindow& body = *GetBody();
        const SString text = SString("Line ") + SString(line);
        body.DrawTextA(Point(origin.X() + 2 - firstColumn, origin.Y()), text, 0, text.Len());
        const int bar = 4 + (line * 7) % 40;
        body.Erase(Color(ColorDarkGreen),
                   CRectangle(90, origin.Y() + 2, 90 + bar, origin.Y() + GetLineHeight() - 2));
        return 0;
    }
    // Pixel mode: items are 30 pixels wide.
    CRectangle GetItemRect(int, int x) override {
        const int left = x / 30 * 30;
        return CRectangle(left, 0, left + 30, GetLineHeight());
    }
    int MoveCursorLeft() override {
        ++movedLeft;
        return 0;
    }
    int MoveCursorRight() override {
        ++movedRight;
        return 0;
    }
    void ActivateLine() override { ++activated; }
    void OnTopLineChanged() override { ++topChanges; }
    void OnRightButtonDown(const MouseEvent&) override { ++rightPresses; }

    int lines;
    // Painting stops at the first row past the last line.
    bool stopAtEnd = false;
    int painted = 0;
    int activated = 0;
    int topChanges = 0;
    int rightPresses = 0;
    int movedLeft = 0;
    int movedRight = 0;
};

// Counts the calls of the links made from it.
class ListCallCounter : public LinkHdl {
public:
    long OnCall(void*) {
        ++calls;
        return 0;
    }
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&ListCallCounter::OnCall)); }
    int calls = 0;
};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        feedback = std::make_unique<FeedBackManager>();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(420, 340));
        host->Show();
        Pump();
    }
    void TearDown() override {
        host.reset();
        Pump();
        feedback.reset();
        ZWExit();
    }
    // Dispatches everything queued.
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // A list of the style and line count, sized so that it shows `rows` rows.
    std::unique_ptr<NumberList> MakeList(std::uint32_t style, int lines, int rows) {
        auto list = std::make_unique<NumberList>(host.get(), style, lines);
        // A first layout finds the line height of the font.
        list->SetPosSizePixel(Point(0, 0), Size(240, 300));
        const int height = rows * list->GetLineHeight() +
                           ((style & ListStyleHorizontalBar) ? ListWindow::kScrollBarSize : 0);
        list->SetPosSizePixel(Point(0, 0), Size(240, height));
        list->Show();
        Pump();
        list->GetBody()->Update();
        return list;
    }
    // Holds the modifiers down (plat key state) while the key goes to the list.
    static bool Press(ListWindow& list, unsigned key, unsigned modifiers = kNoModifier) {
        HoldModifiers(modifiers);
        const long lParam = (modifiers & kAlt) ? (1L << 29) : 0;
        const bool handled =
            plat::SendMessage(list.GetHWND(),
                              (modifiers & kAlt) ? plat::WM_SYSKEYDOWN : plat::WM_KEYDOWN, key,
                              lParam) != 0;
        HoldModifiers(kNoModifier);
        return handled;
    }
    static void HoldModifiers(unsigned modifiers) {
        plat::SetKeyDown(0x10, (modifiers & kShift) != 0);
        plat::SetKeyDown(0x11, (modifiers & kCtrl) != 0);
        plat::SetKeyDown(0x12, (modifiers & kAlt) != 0);
    }
    // The flags word of a mouse message with the button and modifiers.
    static unsigned MouseFlags(unsigned button, unsigned modifiers) {
        unsigned flags = button;
        if (modifiers & kShift)
            flags |= plat::MK_SHIFT;
        if (modifiers & kCtrl)
            flags |= plat::MK_CONTROL;
        return flags;
    }
    // A mouse message to the body at (x, y).
    static void Mouse(ListWindow& list, unsigned message, unsigned flags, int x, int y,
                      unsigned modifiers = kNoModifier) {
        HoldModifiers(modifiers & kAlt);
        plat::SendMessage(list.GetBody()->GetHWND(), message, MouseFlags(flags, modifiers),
                          plat::MAKELPARAM(x, y));
        HoldModifiers(kNoModifier);
    }
    // The selection as ascending runs, "3..5,8"; empty for none.
    static std::string SelectionText(ListWindow& list) {
        std::vector<std::int32_t> rows = list.GetRowMap().GetSelection();
        std::sort(rows.begin(), rows.end());
        std::string text;
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i;
            while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
                ++j;
            text += (text.empty() ? "" : ",") + std::to_string(rows[i]);
            if (j > i)
                text += ".." + std::to_string(rows[j]);
            i = j + 1;
        }
        return text;
    }
    // The y in the middle of a row.
    static int RowY(ListWindow& list, int row) {
        return row * list.GetLineHeight() + list.GetLineHeight() / 2;
    }
    // Every pixel of the body's backing image, row by row.
    static std::vector<plat::COLORREF> BodyPixels(ListWindow& list) {
        Window& body = *list.GetBody();
        const Size size = body.GetOutputSizePixel();
        std::vector<plat::COLORREF> pixels;
        pixels.reserve(static_cast<std::size_t>(size.Width() * size.Height()));
        const plat::HDC dc = plat::GetDC(body.GetHWND());
        for (int y = 0; y < size.Height(); ++y)
            for (int x = 0; x < size.Width(); ++x)
                pixels.push_back(plat::GetPixel(dc, x, y));
        plat::ReleaseDC(body.GetHWND(), dc);
        return pixels;
    }
    // Paints what is pending, then checks that a full repaint of the body changes no pixel:
    // no row is inverted that should not be, and none is missing its inversion.
    static ::testing::AssertionResult ShowsFreshPaint(ListWindow& list) {
        Pump();
        list.GetBody()->Update();
        const auto before = BodyPixels(list);
        list.GetBody()->Invalidate();
        list.GetBody()->Update();
        const auto after = BodyPixels(list);
        if (before == after)
            return ::testing::AssertionSuccess();
        const int width = list.GetBody()->GetOutputSizePixel().Width();
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i])
                return ::testing::AssertionFailure()
                       << "first differing pixel at (" << i % width << ", " << i / width
                       << "), row " << (i / width) / list.GetLineHeight();
        return ::testing::AssertionFailure() << "sizes differ";
    }
    // Whether the row is drawn inverted: its left-most pixel is not the background.
    static bool RowLooksInverted(ListWindow& list, int row) {
        const plat::HDC dc = plat::GetDC(list.GetBody()->GetHWND());
        const plat::COLORREF color = plat::GetPixel(dc, 1, row * list.GetLineHeight() + 1);
        plat::ReleaseDC(list.GetBody()->GetHWND(), dc);
        return color == 0x000000;
    }
    // Writes the window's picture to screenshots/<name> of the build folder.
    static void SaveScreenshot(Window& window, const char* name) {
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
        ASSERT_TRUE(plat::SaveWindowImage(window.GetHWND(), path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }

    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<Window> host;
};
