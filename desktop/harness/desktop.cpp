#include "desktop/harness/desktop.h"

#include "desktop/harness/clientlist.h"
#include "desktop/harness/commandrun.h"
#include "desktop/harness/waitceiling.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace desktop {

namespace {

using namespace std::chrono_literals;

constexpr auto kPoll = 25ms;
// How long a window manager's close goes unanswered before it is pressed again.
constexpr auto kCloseAgain = 5s;
// The ceiling for the window manager's restore of a maximised window, which it does at once.
constexpr auto kRestoreWait = 30s;
// The rows of a frame's top that hold its menu bar.
constexpr int kMenuBarBand = 40;
// Text rows are at least this tall; a separator or an edge line is thinner.
constexpr int kLeastTextHeight = 6;
// Columns of ink closer than this belong to one menu title.
constexpr int kTitleGap = 8;

std::string Run(const std::vector<std::string>& argv) {
    return RunTool(argv).output;
}

// The number after "<label>:" in xwininfo's report; -1 without one.
int FieldOf(const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label + ":");
    if (at == std::string::npos)
        return -1;
    return std::atoi(report.c_str() + at + label.size() + 1);
}

// The window ids xdotool printed, one a line.
std::vector<WindowId> Ids(const std::string& output) {
    std::vector<WindowId> windows;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            windows.push_back(std::stoul(line));
    return windows;
}

// Columns without a difference that end a block: a window that changes beside the menu (an
// engine's running output) is not taken for part of it. A menu's own margins, where the picture
// below may show through unchanged, are narrower.
constexpr int kBlockGap = 24;

// The first run of columns from `left` on in which the two pictures differ below `top` (gaps
// narrower than kBlockGap bridged), and within those columns the first run of rows that
// differ: the window that opened below a menu title. Keeping to the popup's own columns leaves
// out what changes beside it at the same time, such as an engine pane that goes on thinking.
Rect FirstChangedBlock(const ScreenImage& now, const ScreenImage& before, int top, int left) {
    const int height = now.Height() - top;
    int firstColumn = -1, lastColumn = -1;
    for (int x = std::max(left, 0); x < now.Width(); ++x) {
        if (lastColumn >= 0 && x - lastColumn > kBlockGap)
            break;
        if (now.DifferenceFrom(before, {x, top, 1, height}).Empty())
            continue;
        if (firstColumn < 0)
            firstColumn = x;
        lastColumn = x;
    }
    if (firstColumn < 0)
        return {};
    const int width = lastColumn - firstColumn + 1;
    int first = -1, last = -1;
    for (int y = top; y < now.Height(); ++y) {
        const bool changed = !now.DifferenceFrom(before, {firstColumn, y, width, 1}).Empty();
        if (changed && first < 0)
            first = y;
        if (!changed && first >= 0)
            break;
        if (changed)
            last = y;
    }
    if (first < 0)
        return {};
    return now.DifferenceFrom(before, {firstColumn, first, width, last - first + 1});
}

} // namespace

Desktop::Desktop(std::string screenshotFolder, std::string prefix)
    : folder_(std::move(screenshotFolder)), prefix_(std::move(prefix)) {
    std::error_code error;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, error))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        if (entry.path().filename().string().rfind(prefix_ + "-", 0) == 0)
            std::filesystem::remove(entry.path(), error);
}

std::vector<WindowId> Desktop::FindWindows(const std::string& title) const {
    const std::vector<unsigned long> found = VisibleWindowsNamed(title);
    return {found.begin(), found.end()};
}

std::vector<WindowId> Desktop::FindWindowsOfProcess(int pid) const {
    std::vector<WindowId> windows;
    for (const WindowId window : VisibleWindowsOfProcess(pid))
        if (!WindowRect(window).Empty())
            windows.push_back(window);
    return windows;
}

Rect Desktop::NewWindowOfProcess(int pid, const std::vector<WindowId>& known,
                                 const std::function<bool(const Rect&)>& where) const {
    Rect found;
    for (const WindowId window : FindWindowsOfProcess(pid)) {
        if (std::find(known.begin(), known.end(), window) != known.end())
            continue;
        const Rect area = WindowRect(window);
        if (where(area))
            found = area;
    }
    return found;
}

std::vector<WindowId> Desktop::FindManagedWindows(const std::string& title) const {
    std::vector<WindowId> windows;
    for (const ShownClient& client : ShownClients())
        if (client.title.find(title) != std::string::npos)
            windows.push_back(client.window);
    return windows;
}

WindowId Desktop::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        for (const WindowId window : FindWindows(title))
            if (!WindowRect(window).Empty())
                return window;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < end);
    WaitCeiling::Reached("a window titled " + title, timeout);
    return 0;
}

bool Desktop::WaitForWindowGone(WindowId window, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (WindowRect(window).Empty())
            return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < end);
    WaitCeiling::Reached("window " + std::to_string(window) + " to go", timeout);
    return false;
}

bool Desktop::WaitForActive(WindowId window, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        const std::vector<WindowId> active = Ids(Run({"xdotool", "getactivewindow"}));
        if (!active.empty() && active.front() == window)
            return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < end);
    WaitCeiling::Reached("window " + std::to_string(window) + " to be the active one", timeout);
    return false;
}

Rect Desktop::WindowRect(WindowId window) const {
    const ToolResult report = QueryTool({"xwininfo", "-id", std::to_string(window)});
    if (report.exitCode != 0 || report.output.find("IsViewable") == std::string::npos)
        return {};
    return {FieldOf(report.output, "Absolute upper-left X"),
            FieldOf(report.output, "Absolute upper-left Y"), FieldOf(report.output, "Width"),
            FieldOf(report.output, "Height")};
}

std::string Desktop::WindowTitle(WindowId window) const {
    std::string title = QueryTool({"xdotool", "getwindowname", std::to_string(window)}).output;
    while (!title.empty() && title.back() == '\n')
        title.pop_back();
    return title;
}

void Desktop::MoveWindow(WindowId window, int x, int y) const {
    Restore(window);
    RunTool(
        {"xdotool", "windowmove", std::to_string(window), std::to_string(x), std::to_string(y)});
}

void Desktop::ResizeWindow(WindowId window, int width, int height) const {
    Restore(window);
    RunTool({"xdotool", "windowsize", std::to_string(window), std::to_string(width),
             std::to_string(height)});
}

void Desktop::Restore(WindowId window) const {
    if (!IsMaximizedByWindowManager(window))
        return;
    AskWindowManagerToRestore(window);
    const auto end = std::chrono::steady_clock::now() + kRestoreWait;
    while (IsMaximizedByWindowManager(window)) {
        if (std::chrono::steady_clock::now() >= end) {
            WaitCeiling::Reached("window " + std::to_string(window) + " to be restored",
                                 kRestoreWait);
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

bool Desktop::CloseByWindowManager(WindowId window, std::chrono::milliseconds timeout,
                                   const std::function<bool()>& closed) const {
    const auto shows = [&] { return !WindowRect(window).Empty(); };
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        // The user turns to the window and closes it; the close names the window, so that one
        // that goes meanwhile does not pass it on to the window under it.
        if (shows()) {
            RunTool({"xdotool", "windowactivate", "--sync", std::to_string(window)});
            if (WaitForActive(window, kCloseAgain) && shows())
                AskWindowManagerToClose(window);
        }
        const auto again = std::min(end, std::chrono::steady_clock::now() + kCloseAgain);
        do {
            if (closed ? closed() : !shows())
                return true;
            std::this_thread::sleep_for(kPoll);
        } while (std::chrono::steady_clock::now() < again);
    } while (std::chrono::steady_clock::now() < end);
    WaitCeiling::Reached("window " + std::to_string(window) + " to close", timeout);
    return false;
}

bool Desktop::WaitForRect(WindowId window, const std::function<bool(const Rect&)>& wanted,
                          std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (wanted(WindowRect(window)))
            return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < end);
    WaitCeiling::Reached("window " + std::to_string(window) + " to take its area", timeout);
    return false;
}

void Desktop::MoveMouse(int x, int y) const {
    RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
}

void Desktop::Click(int x, int y) const {
    RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

void Desktop::Drag(int fromX, int fromY, int toX, int toY) const {
    DragWithButton(1, fromX, fromY, toX, toY);
}

void Desktop::Wheel(int x, int y, int clicks, const std::string& held) const {
    std::vector<std::string> argv = {"xdotool", "mousemove", std::to_string(x), std::to_string(y)};
    if (!held.empty())
        for (const char* word : {"keydown", held.c_str()})
            argv.push_back(word);
    // Button 4 turns the wheel away from the user, 5 towards.
    const std::string button = clicks > 0 ? "4" : "5";
    for (int click = 0; click < std::abs(clicks); ++click)
        for (const std::string& word :
             {std::string("sleep"), std::string("0.05"), std::string("click"), button})
            argv.push_back(word);
    if (!held.empty())
        for (const char* word : {"keyup", held.c_str()})
            argv.push_back(word);
    RunTool(argv);
}

void Desktop::DragWithButton(int button, int fromX, int fromY, int toX, int toY) const {
    const std::string pressed = std::to_string(button);
    std::vector<std::string> argv = {
        "xdotool", "mousemove", std::to_string(fromX), std::to_string(fromY), "mousedown", pressed};
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        const int x = fromX + (toX - fromX) * step / kSteps;
        const int y = fromY + (toY - fromY) * step / kSteps;
        for (const std::string& word :
             {std::string("sleep"), std::string("0.03"), std::string("mousemove"),
              std::to_string(x), std::to_string(y)})
            argv.push_back(word);
    }
    for (const std::string& word :
         {std::string("sleep"), std::string("0.05"), std::string("mouseup"), pressed})
        argv.push_back(word);
    RunTool(argv);
}

void Desktop::Key(const std::string& keys) const {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "40"};
    std::istringstream words(keys);
    for (std::string word; words >> word;)
        argv.push_back(word);
    RunTool(argv);
}

void Desktop::Type(const std::string& text) const {
    RunTool({"xdotool", "type", "--delay", "20", text});
}

ScreenImage Desktop::Screen() const {
    std::this_thread::sleep_for(kPictureDelay);
    return ScreenImage::CaptureRoot();
}

ScreenImage Desktop::WaitForScreen(const std::function<bool(const ScreenImage&)>& wanted,
                                   std::chrono::milliseconds timeout, bool* met) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    ScreenImage image;
    bool ok = false;
    do {
        image = Screen();
        ok = !image.Empty() && wanted(image);
        if (!ok)
            std::this_thread::sleep_for(kPoll);
    } while (!ok && std::chrono::steady_clock::now() < end);
    if (!ok)
        WaitCeiling::Reached("the screen to show what a step waits for", timeout);
    if (met)
        *met = ok;
    return image;
}

ScreenImage Desktop::SettledScreen(std::chrono::milliseconds timeout, const Rect& area) const {
    ScreenImage last = Screen();
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kPoll);
        ScreenImage now = Screen();
        if (!now.Empty() && now.DifferenceFrom(last, area.Empty() ? now.Bounds() : area).Empty())
            return now;
        last = std::move(now);
    }
    WaitCeiling::Reached("the screen to stand still", timeout);
    return last;
}

bool Desktop::IsPainted(const ScreenImage& image, const Rect& area) {
    return !area.Empty() && image.CountColours(area, 8) >= 4;
}

std::string Desktop::Shot(const std::string& name) const {
    return Shot(name, Screen());
}

std::string Desktop::Shot(const std::string& name, const ScreenImage& image) const {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++shots_);
    const std::string path = folder_ + "/" + prefix_ + "-" + number + "-" + name + ".png";
    return image.SavePng(path) ? "screenshot: " + path : "no screenshot could be saved at " + path;
}

std::vector<Rect> Desktop::MenuBarTitles(WindowId frame, const ScreenImage& image) const {
    const Rect window = WindowRect(frame);
    const Rect band{window.x, window.y, window.width, kMenuBarBand};
    for (const Span& row : image.DarkSpans(band, false, 2)) {
        if (row.length < kLeastTextHeight)
            continue;
        std::vector<Rect> titles;
        const Rect line{window.x, row.start, window.width, row.length};
        for (const Span& column : image.DarkSpans(line, true, kTitleGap))
            if (column.length >= 2 * kLeastTextHeight)
                titles.push_back({column.start, row.start, column.length, row.length});
        if (!titles.empty())
            return titles;
    }
    return {};
}

std::vector<Rect> Desktop::StandingMenuBarTitles(WindowId frame, std::size_t expected,
                                                 std::chrono::milliseconds timeout) const {
    // The titles are read once the menu bar stands (an engine's pane or a running clock
    // elsewhere may go on changing).
    const Rect window = WindowRect(frame);
    const Rect band{window.x, window.y, window.width, kMenuBarBand};
    const std::vector<Rect> settled = MenuBarTitles(frame, SettledScreen(timeout, band));
    if (expected == 0 || settled.size() == expected)
        return settled;
    // A window still repainting after a long job may show its menu bar blank for a while,
    // when the first row of text in the band is another one (a tab strip): the bar counts
    // once it shows as many titles as the layout has. A bar that never does (titles drawn
    // so close that they read as one) is taken as it stands.
    std::vector<Rect> titles;
    bool shown = false;
    WaitForScreen(
        [&](const ScreenImage& now) {
            titles = MenuBarTitles(frame, now);
            return titles.size() == expected;
        },
        timeout, &shown);
    return shown ? titles : settled;
}

Rect Desktop::OpenMenu(WindowId frame, int title, std::chrono::milliseconds timeout,
                       std::size_t titleCount) const {
    const std::vector<Rect> titles = StandingMenuBarTitles(frame, titleCount, timeout);
    if (title < 0 || title >= static_cast<int>(titles.size()))
        return {};
    const Rect& at = titles[static_cast<std::size_t>(title)];
    // The menu is the popup window the program maps below the title: its place is the X
    // server's, whatever else on the screen paints or changes meanwhile. It counts once it is
    // painted with its items and two looks in a row find them alike (a popup still being
    // painted would give too few).
    const int pid = WindowPid(frame);
    const std::vector<WindowId> known = FindWindowsOfProcess(pid);
    Click(at.x + at.width / 2, at.y + at.height / 2);
    Rect menu;
    std::size_t seenItems = 0;
    bool opened = false;
    WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect popup = NewWindowOfProcess(pid, known, [&](const Rect& area) {
                return area.x <= at.Right() && area.Right() > at.x && area.y >= at.Bottom() - 4;
            });
            const std::size_t items = IsPainted(now, popup) ? MenuItems(popup, now).size() : 0;
            const bool alike = items > 0 && items == seenItems && popup == menu;
            menu = popup;
            seenItems = items;
            return alike;
        },
        timeout, &opened);
    return opened ? menu : Rect{};
}

int Desktop::WindowPid(WindowId window) const {
    return std::atoi(QueryTool({"xdotool", "getwindowpid", std::to_string(window)}).output.c_str());
}

Rect Desktop::WaitForMenuBelow(const Rect& title, const ScreenImage& closed,
                               std::chrono::milliseconds timeout) const {
    // The menu is the first block that changed below the title from its left on, once it is
    // painted with text, its left edge lies under the title and two looks in a row find it
    // alike: a popup still being painted would give too few items.
    const int top = title.Bottom() + kLeastTextHeight;
    const int left = title.x - kTitleGap - 4;
    Rect menu;
    Rect seen;
    std::size_t seenItems = 0;
    WaitForScreen(
        [&](const ScreenImage& now) {
            menu = FirstChangedBlock(now, closed, top, left);
            const std::size_t items = IsPainted(now, menu) ? MenuItems(menu, now).size() : 0;
            const bool alike = items > 0 && items == seenItems && menu == seen;
            seen = menu;
            seenItems = items;
            return alike && menu.x <= title.Right();
        },
        timeout);
    return menu;
}

std::vector<Rect> Desktop::MenuItems(const Rect& menu, const ScreenImage& image) const {
    std::vector<Rect> items;
    const Rect inside{menu.x + 2, menu.y + 2, menu.width - 4, menu.height - 4};
    // Greyed items count too: their text is drawn in 0x6D6D6D.
    constexpr int kGreyTextInk = 120;
    for (const Span& row : image.DarkSpans(inside, false, 3, kGreyTextInk))
        if (row.length >= kLeastTextHeight)
            items.push_back({menu.x, row.start, menu.width, row.length});
    return items;
}

bool Desktop::ClickMenuPath(WindowId frame, const MenuLayout& layout, const std::string& title,
                            const std::string& item, std::chrono::milliseconds timeout) const {
    const int titleIndex = layout.TitleIndex(title);
    const int itemIndex = layout.ItemIndex(titleIndex, item);
    if (titleIndex < 0 || itemIndex < 0)
        return false;
    const Rect menu = OpenMenu(frame, titleIndex, timeout, layout.Titles().size());
    if (menu.Empty())
        return false;
    const std::vector<Rect> items = MenuItems(menu, Screen());
    if (itemIndex >= static_cast<int>(items.size()))
        return false;
    const Rect& row = items[static_cast<std::size_t>(itemIndex)];
    Click(row.x + row.width / 3, row.y + row.height / 2);
    return true;
}

std::string Desktop::Clipboard() const {
    return Run({"xclip", "-selection", "clipboard", "-o"});
}

} // namespace desktop
