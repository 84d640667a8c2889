// The program's popup menu: its entries and submenus, when it may be shown, and the command
// the owner receives. A tracker stands in for the user's choice. A menu left open waits in its
// modal loop: the hang watch ends the program then.
#include "app/toolkit/widgets/rzpopupmenu.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/shell/rzframewinmgr.h"
#include "common/testing/hangwatch.h"
#include "framework/draw/geometry.h"
#include "platform/controls/menu.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/imagecodec.h"
#include "platform/window/syscolor.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A submenu that counts how many of its kind were deleted.
class CountedMenu : public RZPopupMenu {
public:
    explicit CountedMenu(int& deleted) : deleted_(deleted) {}
    ~CountedMenu() override { ++deleted_; }

private:
    int& deleted_;
};

// Describes the entries: the text of each, "-" for a separator, ">" before a submenu's text.
std::vector<std::string> Entries(const RZPopupMenu& menu) {
    std::vector<std::string> entries;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        const plat::UINT state = menu.GetMenuState(plat::UINT(position), plat::MF_BYPOSITION);
        const std::string text = menu.GetMenuString(plat::UINT(position), plat::MF_BYPOSITION);
        if (state & plat::MF_POPUP)
            entries.push_back(">" + text);
        else if (state & plat::MF_SEPARATOR)
            entries.push_back("-");
        else
            entries.push_back(text + "=" + std::to_string(menu.GetMenuItemID(position)));
    }
    return entries;
}

TEST(RZPopupMenuTest, EveryAddedSubMenuIsShownAndDeletedWithTheMenu) {
    int deleted = 0;
    {
        RZPopupMenu menu;
        menu.AddSubMenu(nullptr, SString("None"));
        EXPECT_EQ(menu.GetMenuItemCount(), 0);
        for (int i = 0; i < 21; ++i)
            menu.AddSubMenu(std::make_unique<CountedMenu>(deleted), SString("Sub"));
        EXPECT_EQ(menu.GetMenuItemCount(), 21);
        EXPECT_EQ(menu.subMenuCount, 21);
        ASSERT_EQ(menu.subMenus.size(), 21u);
        // A submenu is still filled after it was added, and the entry shows what it holds.
        menu.subMenus[20]->AppendItem(7, SString("Late"));
        EXPECT_EQ(menu.GetSubMenu(20), menu.subMenus[20]);
        EXPECT_EQ(menu.GetMenuString(7, plat::MF_BYCOMMAND), "Late");
    }
    EXPECT_EQ(deleted, 21); // the 21st too, which the original menu leaked
}

TEST(RZPopupMenuTest, SeparatorsAndEntriesAtTheTop) {
    RZPopupMenu menu;
    menu.AddSeparator(); // nothing on an empty menu
    menu.AppendItem(10, SString("Copy"));
    menu.AddSeparator();
    menu.AddSeparator(); // never two in a row
    menu.AddSubMenu(std::make_unique<RZPopupMenu>(), SString("More"));
    menu.AddSeparator(); // a submenu entry is no separator
    menu.InsertItemAtTop(11, SString("Paste"));
    menu.InsertSeparatorAtTop();
    menu.InsertItemAtTop(12, SString("Cut"));
    EXPECT_EQ(Entries(menu),
              (std::vector<std::string>{"Cut=12", "-", "Paste=11", "Copy=10", "-", ">More", "-"}));
}

// The program's states a menu may be asked for in, and whether it is shown in each.
struct TrackCase {
    const char* name;
    bool ready;
    bool dialogOpen;
    bool inMessageBox;
    bool force;
    bool shown;
};
constexpr TrackCase kTrackCases[] = {
    {"ready", true, false, false, false, true},
    {"not ready", false, false, false, false, false},
    {"dialog open", true, true, false, false, false},
    {"message box up", true, false, true, false, false},
    {"not ready, forced", false, false, false, true, true},
    {"dialog open, forced", true, true, false, true, true},
    {"message box up, forced", true, false, true, true, true},
};

// The program's state around a menu: the feedback manager, the frame manager and an owner
// window that collects the commands it receives.
class RZPopupMenuTrackTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        feedback.SetReady(true);
        previousUi_ = plat::SetUiService(&ui);
        plat::SetMenuTracker([this](plat::HMENU menu, int x, int y) -> plat::UINT_PTR {
            shownAt.push_back(Point(x, y));
            openWhileShown = PopupMenuOpen;
            return plat::UINT_PTR(plat::GetMenuItemID(menu, 0));
        });
        menu.AppendItem(42, SString("Choose"));
    }
    void TearDown() override {
        plat::SetMenuTracker(nullptr);
        plat::SetUiService(previousUi_);
    }
    // The command numbers that reached the owner so far.
    std::vector<plat::WPARAM> Commands(plat::HWND owner) {
        std::vector<plat::WPARAM> commands;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, owner, plat::WM_COMMAND, plat::WM_COMMAND, plat::PM_REMOVE))
            commands.push_back(msg.wParam & 0xFFFF);
        return commands;
    }

    // Puts the program into the case's state and calls `track` in it.
    void TrackIn(const TrackCase& c, const std::function<void()>& track);

    // Calls `during` from inside a message box of the feedback manager.
    class HookedUi : public plat::RecordingUiService {
    public:
        int MessageBox(plat::HWND owner, const std::string& text, const std::string& caption,
                       plat::UINT type) override {
            if (during)
                during();
            return RecordingUiService::MessageBox(owner, text, caption, type);
        }
        std::function<void()> during;
    };

    FeedBackManager feedback;
    RZFrameWinMgr frames;
    HookedUi ui;
    RZPopupMenu menu;
    std::vector<Point> shownAt;
    bool openWhileShown = false;

private:
    plat::UiService* previousUi_ = nullptr;
};

// Puts the program into the case's state and calls `track` in it.
void RZPopupMenuTrackTest::TrackIn(const TrackCase& c, const std::function<void()>& track) {
    feedback.SetReady(c.ready);
    if (c.dialogOpen)
        frames.NoteDialog(nullptr, true);
    menu.forceTrack = c.force;
    if (c.inMessageBox) {
        ui.during = track;
        feedback.ShowMessageBox(nullptr, SString("text"), SString("caption"), 0);
        ui.during = nullptr;
    } else {
        track();
    }
    if (c.dialogOpen)
        frames.NoteDialog(nullptr, false);
}

TEST_F(RZPopupMenuTrackTest, ShownOnlyWhenTheProgramMayTakeACommand) {
    plat::HWND owner = plat::CreateWindowEx(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, 0);
    for (const TrackCase& c : kTrackCases) {
        SCOPED_TRACE(c.name);
        shownAt.clear();
        feedback.SetMainWindowTitle(SString("info"));
        bool answered = false;
        TrackIn(c, [&] { answered = menu.Track(owner, Point(5, 6)); });
        EXPECT_EQ(answered, c.shown);
        EXPECT_EQ(shownAt.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(Commands(owner),
                  c.shown ? std::vector<plat::WPARAM>{42} : std::vector<plat::WPARAM>{});
        // The info line is emptied only when the menu was shown.
        EXPECT_EQ(std::string(feedback.GetMainWindowTitle().GetStr()), c.shown ? "" : "info");
        EXPECT_FALSE(PopupMenuOpen);
    }
    EXPECT_TRUE(openWhileShown);
    plat::DestroyWindow(owner);
}

// A menu whose caller takes the chosen command itself: the command is answered, never posted
// to the owner, and a menu the program may not show answers none.
TEST_F(RZPopupMenuTrackTest, TheChosenCommandIsAnsweredOnlyWhenTheProgramMayTakeOne) {
    plat::HWND owner = plat::CreateWindowEx(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, 0);
    for (const TrackCase& c : kTrackCases) {
        SCOPED_TRACE(c.name);
        shownAt.clear();
        feedback.SetMainWindowTitle(SString("info"));
        plat::UINT chosen = 99;
        TrackIn(c, [&] { chosen = menu.TrackForCommand(owner, Point(7, 8)); });
        EXPECT_EQ(chosen, c.shown ? 42u : 0u);
        EXPECT_EQ(shownAt, c.shown ? std::vector<Point>{Point(7, 8)} : std::vector<Point>{});
        EXPECT_EQ(Commands(owner), std::vector<plat::WPARAM>{});
        EXPECT_EQ(std::string(feedback.GetMainWindowTitle().GetStr()), c.shown ? "" : "info");
        EXPECT_FALSE(PopupMenuOpen);
    }
    plat::DestroyWindow(owner);
}

// The rectangle of a window on the screen.
plat::RECT ScreenRect(plat::HWND window) {
    plat::RECT rect{};
    plat::GetWindowRect(window, &rect);
    return rect;
}

// Sends a mouse message at the screen point to the window holding the menu's capture.
void MenuMouse(plat::UINT message, int x, int y) {
    const plat::HWND capture = plat::GetCapture();
    plat::POINT point{x, y};
    plat::ScreenToClient(capture, &point);
    plat::SendMessage(capture, message, 0, plat::MAKELPARAM(unsigned(point.x), unsigned(point.y)));
}

// The screen centre of entry `index` of a menu window whose entries are all texts.
plat::POINT EntryCentre(plat::HWND window, int count, int index) {
    plat::RECT client{};
    plat::GetClientRect(window, &client);
    const int height = (client.bottom - 2) / count;
    plat::POINT point{client.right / 2, 1 + index * height + height / 2};
    plat::ClientToScreen(window, &point);
    return point;
}

// Whether some pixel of the client row at the entry's centre has the colour.
bool RowHasColour(plat::HWND window, int y, plat::COLORREF colour) {
    plat::RECT client{};
    plat::GetClientRect(window, &client);
    const plat::HDC dc = plat::GetDC(window);
    bool found = false;
    for (int x = 0; x < client.right && !found; ++x)
        found = plat::GetPixel(dc, x, y) == colour;
    plat::ReleaseDC(window, dc);
    return found;
}

// The menu windows side by side as on the screen, written as one PNG.
void SaveMenuPicture(const std::vector<plat::HWND>& windows, const std::string& path) {
    plat::RECT all = ScreenRect(windows.front());
    for (plat::HWND window : windows) {
        const plat::RECT rect = ScreenRect(window);
        all = {std::min(all.left, rect.left), std::min(all.top, rect.top),
               std::max(all.right, rect.right), std::max(all.bottom, rect.bottom)};
    }
    // A bitmap made for a memory context alone would be monochrome: take the window's.
    const plat::HDC screen = plat::GetDC(windows.front());
    const plat::HDC picture = plat::CreateCompatibleDC(screen);
    const plat::HBITMAP bitmap =
        plat::CreateCompatibleBitmap(screen, all.right - all.left, all.bottom - all.top);
    plat::ReleaseDC(windows.front(), screen);
    const plat::HGDIOBJ old = plat::SelectObject(picture, bitmap);
    plat::BitBlt(picture, 0, 0, all.right - all.left, all.bottom - all.top, nullptr, 0, 0,
                 plat::WHITENESS);
    for (plat::HWND window : windows) {
        plat::RECT client{};
        plat::GetClientRect(window, &client);
        plat::POINT corner{0, 0};
        plat::ClientToScreen(window, &corner);
        const plat::HDC source = plat::GetDC(window);
        plat::BitBlt(picture, corner.x - all.left, corner.y - all.top, client.right, client.bottom,
                     source, 0, 0, plat::SRCCOPY);
        plat::ReleaseDC(window, source);
    }
    plat::SelectObject(picture, old);
    EXPECT_TRUE(plat::SavePngFile(bitmap, path.c_str()));
    plat::DeleteObject(bitmap);
    plat::DeleteDC(picture);
}

// A real menu shown headless: the pointer rests on the submenu entry, which opens the
// submenu beside it; its picture goes to screenshots/popupmenu.png, and a click in the
// submenu sends its command to the owner.
TEST_F(RZPopupMenuTrackTest, SubMenuOpensBesideItsEntryAndItsCommandReachesTheOwner) {
    plat::SetMenuTracker(nullptr);
    auto board = std::make_unique<RZPopupMenu>();
    board->AppendItem(20, SString("Flip board"));
    board->AppendItem(21, SString("Coordinates"));
    menu.AppendItem(43, SString("Copy position"));
    menu.AddSubMenu(std::move(board), SString("Board"));
    const std::filesystem::path folder(ARDENIX_SCREENSHOTS);
    std::filesystem::create_directories(folder);
    const std::string shot = (folder / "popupmenu.png").string();
    std::filesystem::remove(shot);

    plat::HWND owner = plat::CreateWindowEx(0, "menuowner", "", 0, 0, 0, 10, 10, nullptr, 0);
    constexpr plat::UINT Step = plat::WM_USER + 5;
    std::vector<plat::HWND> seen;
    plat::RECT entry{};
    const plat::COLORREF highlight = plat::GetSysColor(plat::COLOR_HIGHLIGHT);
    plat::SetMenuFilter([&](plat::MSG& message) {
        if (message.message != Step)
            return false;
        seen = plat::GetOpenMenuWindows();
        const plat::POINT sub = EntryCentre(seen.at(0), 3, 2);
        MenuMouse(plat::WM_MOUSEMOVE, sub.x, sub.y);
        seen = plat::GetOpenMenuWindows();
        if (seen.size() != 2) {
            // No submenu to choose in: the menu closes, and the test fails at once.
            plat::EndMenu();
            return true;
        }
        const plat::POINT choice = EntryCentre(seen[1], 2, 1);
        MenuMouse(plat::WM_MOUSEMOVE, choice.x, choice.y);
        for (plat::HWND window : seen)
            plat::UpdateWindow(window);
        entry = ScreenRect(seen[0]);
        plat::POINT row = sub;
        plat::ScreenToClient(seen[0], &row);
        EXPECT_TRUE(RowHasColour(seen[0], row.y, highlight)) << "the submenu entry is lit";
        row = choice;
        plat::ScreenToClient(seen[1], &row);
        EXPECT_TRUE(RowHasColour(seen[1], row.y, highlight)) << "the submenu's entry is lit";
        const plat::RECT subRect = ScreenRect(seen[1]);
        EXPECT_EQ(subRect.left, entry.right - 2);
        EXPECT_GT(subRect.top, entry.top);
        SaveMenuPicture(seen, shot);
        MenuMouse(plat::WM_LBUTTONUP, choice.x, choice.y);
        return true;
    });
    plat::PostMessage(owner, Step, 0, 0);
    menu.forceTrack = true;
    EXPECT_TRUE(menu.Track(owner, Point(200, 150)));
    plat::SetMenuFilter(nullptr);
    ASSERT_EQ(seen.size(), 2u) << "the submenu opened";
    EXPECT_EQ(entry.left, 200);
    EXPECT_EQ(Commands(owner), std::vector<plat::WPARAM>{21});
    EXPECT_TRUE(plat::GetOpenMenuWindows().empty());
    EXPECT_TRUE(std::filesystem::exists(shot));
    plat::DestroyWindow(owner);
}

} // namespace
