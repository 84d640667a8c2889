#include "desktop/tests/desktoptest.h"

#include "desktop/harness/commandrun.h"
#include "desktop/harness/waitceiling.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace desktoptest {

namespace {

// The title the window toolkit gives a window before the program titles it: the program file's
// name.
const std::string kToolkitTitle = std::filesystem::path(ARDENIX_PROGRAM).filename().string();
// The page an engine shows while it loads: it comes and goes by itself, beside the window a
// path waits for.
constexpr std::string_view kEngineLoadingTitle = "Loading engine";
// How long one Copy Game is watched on the clipboard before the command is asked again: a run
// that goes on writes its lines into the game meanwhile. The whole wait ends at its ceiling.
constexpr auto kCopyAgain = 3s;

std::string ScreenshotFolder() {
    const std::filesystem::path folder = std::filesystem::path(ARDENIX_SCREENSHOTS) / "desktop";
    std::filesystem::create_directories(folder);
    return folder.string();
}

// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b) {
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return Rect{x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

// The test's full name as its screenshots' prefix: the slashes of a parameterised test's name
// ("Lists/LobbyListFloodPath.MemoryStaysBoundedAndTypedKeysShow/Mail") become dashes, so that
// its screenshots go into the screenshot folder itself rather than into folders never made.
std::string TestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "desktop";
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

// Starts the display before the first test and ends it after the last.
class DisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override { display_ = std::make_unique<VirtualDisplay>(); }
    void TearDown() override { display_.reset(); }
    VirtualDisplay& Get() { return *display_; }

private:
    std::unique_ptr<VirtualDisplay> display_;
};

DisplayEnvironment* const environment =
    static_cast<DisplayEnvironment*>(::testing::AddGlobalTestEnvironment(new DisplayEnvironment));

// Adds to a test's failure, once, what stood when a wait before it met its ceiling: which waits
// did, and each program's windows, last trace lines and thread stacks. A stall under load then
// names its cause in the log of the run that met it.
class CeilingReporter : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { desktop::WaitCeiling::Forget(); }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed())
            return;
        const std::string reached = desktop::WaitCeiling::TakeReached();
        if (reached.empty())
            return;
        std::cout << "[ stalled  ] before this failure, these waits met their ceiling:\n"
                  << reached << DesktopProgram::ReportOfEveryRun() << std::flush;
    }
};

// The listener is added before the tests run; each test starts with an empty record of waits.
const bool ceilingReporter = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CeilingReporter);
    return true;
}();

// The bits of the title bar's request (_MOTIF_WM_HINTS): its flags, functions and
// decorations.
constexpr long kMotifHasFunctions = 0x1;
constexpr long kMotifHasDecorations = 0x2;
constexpr long kMotifMinimizeFunction = 0x8;
constexpr long kMotifMaximizeFunction = 0x10;
constexpr long kMotifCloseFunction = 0x20;
constexpr long kMotifMinimizeButton = 0x20;
constexpr long kMotifMaximizeButton = 0x40;
// How far a dialog's middle may lie from the screen's: its own caption above the client area.
constexpr int kMiddleTolerance = 16;

// The value of the window's X property as xprop prints it (after " = "); empty without one.
std::string PropertyText(WindowId window, const std::string& property) {
    const std::string output =
        desktop::QueryTool({"xprop", "-id", std::to_string(window), property}).output;
    const std::size_t at = output.find(" = ");
    return at == std::string::npos ? std::string() : output.substr(at + 3);
}

// Whether the window is a popup (a menu) that the window manager leaves alone.
bool IsPopup(WindowId window) {
    return desktop::QueryTool({"xwininfo", "-id", std::to_string(window)})
               .output.find("Override Redirect State: yes") != std::string::npos;
}

// The numbers of a property's value ("1, 1, 20, 1" or "0x3, 0x26, 0x1e").
std::vector<long> PropertyNumbers(WindowId window, const std::string& property) {
    std::vector<long> numbers;
    std::istringstream words(PropertyText(window, property));
    for (std::string word; std::getline(words, word, ',');)
        numbers.push_back(std::strtol(word.c_str(), nullptr, 0));
    return numbers;
}

} // namespace

int CountInTitle(const std::string& title, const std::string& name) {
    const std::size_t named = title.find(name);
    if (named == std::string::npos)
        return -1;
    auto at = title.find_first_of("0123456789", named + name.size());
    if (at == std::string::npos)
        return -1;
    std::string digits;
    for (; at < title.size() && (std::isdigit(static_cast<unsigned char>(title[at])) ||
                                 (title[at] == ',' && !digits.empty()));
         ++at)
        if (title[at] != ',')
            digits += title[at];
    return std::stoi(digits);
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<int> RunningChildren(int parent, const std::string& program) {
    std::vector<int> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so it is read up to its ')'.
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        int ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && state != "Z" && line.substr(open + 1, close - open - 1) == program)
            children.push_back(std::stoi(line.substr(0, open)));
    }
    return children;
}

ManagedWindow ManagedWindow::Read(WindowId window) {
    ManagedWindow managed;
    managed.type = PropertyText(window, "_NET_WM_WINDOW_TYPE");
    managed.allowedActions = PropertyText(window, "_NET_WM_ALLOWED_ACTIONS");
    const std::vector<long> frame = PropertyNumbers(window, "_NET_FRAME_EXTENTS");
    if (frame.size() == 4) {
        managed.frameLeft = static_cast<int>(frame[0]);
        managed.frameRight = static_cast<int>(frame[1]);
        managed.frameTop = static_cast<int>(frame[2]);
        managed.frameBottom = static_cast<int>(frame[3]);
    }
    const std::vector<long> motif = PropertyNumbers(window, "_MOTIF_WM_HINTS");
    if (motif.size() >= 3 && (motif[0] & kMotifHasFunctions) && (motif[0] & kMotifHasDecorations)) {
        managed.motifValid = true;
        managed.motifFunctions = motif[1];
        managed.motifDecorations = motif[2];
    }
    return managed;
}

VirtualDisplay& Display() {
    return environment->Get();
}

DesktopTest::DesktopTest() : program(ARDENIX_PROGRAM), desk(ScreenshotFolder(), TestName()) {}

void DesktopTest::SetUp() {
    ASSERT_TRUE(Display().Ready()) << Display().Problem();
}

void DesktopTest::TearDown() {
    program.Stop();
    EXPECT_EQ(program.CrashSignal(), 0)
        << "the program crashed (signal " << program.CrashSignal() << ")";
}

AccessibilityDriver& DesktopTest::Tree(DesktopProgram& of) {
    std::unique_ptr<AccessibilityDriver>& tree = trees_[&of];
    if (!tree || tree->Pid() != of.Pid())
        tree = std::make_unique<AccessibilityDriver>(of.SessionBus(), of.Pid());
    return *tree;
}

std::string DesktopTest::Literally(const std::string& text) {
    std::string pattern;
    for (const char c : text) {
        if (std::strchr(".^$|()[]{}*+?\\", c))
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::vector<Accessible> DesktopTest::PopupMenuItems(const Rect& menu) {
    // A walk of the tree takes seconds: the first popup it finds counts once its middle lies
    // in the menu's window, then only its items are read again, until two reads agree.
    Accessible popup;
    const bool there = WaitUntil([&] {
        popup = Tree().Find("popup menu", ".*");
        const Rect at = popup ? Tree().Info(popup).extents : Rect{};
        return menu.Contains(at.x + at.width / 2, at.y + at.height / 2);
    });
    if (!there)
        return {};
    std::vector<Accessible> items;
    std::vector<std::string> last;
    WaitUntil([&] {
        items = Tree().Children(popup);
        std::vector<std::string> names;
        for (const Accessible& item : items)
            names.push_back(item.name);
        const bool same = !names.empty() && names == last;
        last = names;
        return same;
    });
    return items;
}

Accessible DesktopTest::TreeWindow(AccessibilityDriver& tree, WindowId window) {
    const std::string title = desk.WindowTitle(window);
    // The program's windows are the application's children: the window itself is among them,
    // not a label or group inside it that bears its title too. Reading them alone takes a few
    // questions, where a search of the whole tree for a dialog the program does not show walks
    // every control of every window, seconds on a game frame.
    const Accessible application = tree.Application(kWait);
    Accessible shown;
    WaitUntil([&] {
        const std::vector<Accessible> windows = tree.Children(application);
        for (const char* role : {"dialog", "frame"})
            for (const Accessible& candidate : windows)
                if (candidate.role == role && candidate.name == title && candidate.Has("showing")) {
                    shown = candidate;
                    return true;
                }
        return false;
    });
    return shown;
}

bool DesktopTest::PressButton(WindowId window, const std::string& button) {
    const Accessible shown = TreeWindow(Tree(), window);
    const Accessible pressed =
        shown ? Tree().WaitFor("push button", button, kWait, true, shown) : Accessible{};
    EXPECT_TRUE(pressed) << "no button " << button << " in \"" << desk.WindowTitle(window)
                         << "\";\n"
                         << Tree().Describe(shown);
    return pressed && Tree().Do(pressed, "press");
}

Accessible DesktopTest::WaitForLabel(AccessibilityDriver& tree, const Accessible& within,
                                     const std::string& words) {
    // A label's text may run over several lines.
    return tree.WaitFor("label", "(?s).*" + Literally(words) + ".*", kWait, true, within);
}

std::string DesktopTest::WaitForFooter(WindowId window,
                                       const std::function<bool(const std::string&)>& wanted) {
    std::string text;
    WaitUntil([&] {
        const Accessible shown = TreeWindow(Tree(), window);
        // The footer of the list in front: its count comes first.
        const Accessible footer = shown ? Tree().Find("label", "n=.*", true, shown) : Accessible{};
        if (!footer)
            return false;
        text = footer.name;
        return wanted(text);
    });
    return text;
}

std::vector<std::string> DesktopTest::RowsOfPage(AccessibilityDriver& tree,
                                                 const std::string& page) {
    const Accessible panel = tree.Find("panel", Literally(page));
    const Accessible list = panel ? tree.Find("list", ".*", true, panel) : Accessible{};
    std::vector<std::string> names;
    if (list)
        for (const Accessible& row : tree.Children(list))
            if (row.role == "list item")
                names.push_back(row.name);
    return names;
}

std::vector<std::string> DesktopTest::ChatRows(AccessibilityDriver& tree) {
    std::vector<std::string> names;
    for (const Accessible& chat : tree.FindAll("list", "Chat"))
        for (const Accessible& row : tree.Children(chat))
            if (row.role == "list item")
                names.push_back(row.name);
    return names;
}

bool DesktopTest::WaitForChatRows(AccessibilityDriver& tree, const std::vector<std::string>& rows,
                                  std::string& read) {
    return WaitUntil([&] {
        const std::vector<std::string> shown = ChatRows(tree);
        read.clear();
        for (const std::string& row : shown)
            read += (read.empty() ? "" : " | ") + row;
        return std::all_of(rows.begin(), rows.end(), [&](const std::string& row) {
            return std::find(shown.begin(), shown.end(), row) != shown.end();
        });
    });
}

std::vector<std::string> DesktopTest::TickedBoxes(AccessibilityDriver& tree,
                                                  const Accessible& window) {
    std::vector<std::string> ticked;
    for (const Accessible& box : tree.FindAll("check box", ".*", true, window))
        if (box.Has("checked"))
            ticked.push_back(box.name);
    return ticked;
}

std::vector<Accessible> DesktopTest::ShowingRows(AccessibilityDriver& tree, std::size_t count) {
    std::vector<Accessible> rows;
    WaitUntil([&] {
        for (const Accessible& list : tree.FindAll("list", ".*")) {
            rows.clear();
            for (const Accessible& item : tree.Children(list))
                if (item.role == "list item" && item.Has("showing") && !item.name.empty())
                    rows.push_back(item);
            if (!rows.empty())
                return rows.size() >= count;
        }
        return false;
    });
    return rows;
}

bool DesktopTest::WaitForSelected(AccessibilityDriver& tree, const Accessible& row) {
    return tree.WaitUntil(
        row, [](const AccessibleInfo& info) { return info.Has("selected"); }, kWait);
}

Rect DesktopTest::DeviceWindowArea(const ScreenImage& image, const Rect& window,
                                   desktop::Rgb background) {
    const Rect found = image.FindColour(window, background, 4);
    if (found.Empty())
        return found;
    // The tool bar's grey: light, with its three channels alike (the squares' light colour is
    // yellower).
    const auto toolBarGrey = [](const desktop::Rgb& colour) {
        const int low = std::min({colour.red, colour.green, colour.blue});
        const int high = std::max({colour.red, colour.green, colour.blue});
        return low > 200 && high - low < 12;
    };
    const int column = found.x + 3;
    int bottom = found.y;
    while (bottom < window.Bottom() && !toolBarGrey(image.At(column, bottom)))
        ++bottom;
    return {found.x, found.y, found.width, bottom - found.y};
}

bool DesktopTest::ShowsPortal(const ScreenImage& image, const Rect& window) {
    const int area = window.width * window.height;
    return area > 0 && image.CountColour(window, kLightSquare, 6) > area / 20 &&
           image.CountColour(window, kDarkSquare, 6) > area / 20;
}

WindowId DesktopTest::StartToPortal(const std::vector<std::string>& arguments) {
    if (!program.Start(arguments))
        return 0;
    const WindowId portal = desk.WaitForWindow(kTitle, kStartWait);
    bool shown = false;
    if (portal != 0)
        desk.WaitForScreen(
            [&](const ScreenImage& image) { return ShowsPortal(image, desk.WindowRect(portal)); },
            kStartWait, &shown);
    if (!shown)
        std::cerr << "The portal did not show: " << program.StartReport() << "\n";
    return shown ? portal : 0;
}

void DesktopTest::WriteUserNames(const std::string& first, const std::string& last) const {
    std::filesystem::create_directories(program.MainSettings().parent_path());
    RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
    config.ContinueGroup(SString("General"));
    config.WriteString(SString("UserFirst"), SString(first.c_str()));
    config.WriteString(SString("UserLast"), SString(last.c_str()));
    config.Flush();
}

WindowId DesktopTest::OpenPlayFrame(WindowId portal) {
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + kPlayItemX, at.y + kPlayItemY);
    // The play frame is the program's window that shows the play menu bar (its X window may
    // reuse the portal's id once the portal is gone). It is titled with the program's name,
    // or with the caption of the game the last run left on its board, which comes back.
    WindowId frame = 0;
    desk.WaitForScreen(
        [&](const ScreenImage& image) {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (desk.MenuBarTitles(window, image).size() == PlayMenus().Titles().size())
                    frame = window;
            return frame != 0;
        },
        kStartWait);
    if (frame != 0)
        WaitForSettledWindow(frame);
    return frame;
}

void DesktopTest::WaitForSettledWindow(WindowId window) {
    // Settled: two pictures in a row show the window alike (its panes laid out and drawn).
    ScreenImage previous = desk.Screen();
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const bool settled = now.DifferenceFrom(previous, desk.WindowRect(window)).Empty();
            previous = now;
            return settled;
        },
        kWait);
}

WindowId DesktopTest::WaitForOtherWindow(const std::vector<WindowId>& known) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    do {
        // The window toolkit maps a dialog under its own name or none, and the program titles
        // it a moment later (on a loaded machine, much later): until then it is not yet the
        // dialog a path checks. A popup menu keeps the toolkit's name.
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid())) {
            if (std::find(known.begin(), known.end(), window) != known.end())
                continue;
            const std::string title = desk.WindowTitle(window);
            if (title.starts_with(kEngineLoadingTitle))
                continue;
            if (IsPopup(window) || (title != kToolkitTitle && !title.empty()))
                return window;
        }
        std::this_thread::sleep_for(25ms);
    } while (std::chrono::steady_clock::now() < end);
    desktop::WaitCeiling::Reached("another window of the program", kWait);
    return 0;
}

bool DesktopTest::NextWizardPage(WindowId wizard) {
    const Rect sheet = desk.WindowRect(wizard);
    // The pressed button and the focus it takes change the button rows themselves.
    const Rect page{sheet.x, sheet.y, sheet.width, sheet.height - kWizardButtonRows};
    const ScreenImage before = desk.Screen();
    desk.Click(sheet.Right() - kWizardNextFromRight, sheet.Bottom() - kWizardNextFromBottom);
    bool gone = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            gone = desk.WindowRect(wizard).Empty();
            return gone || !now.DifferenceFrom(before, page).Empty();
        },
        kWait);
    if (!gone)
        WaitForSettledWindow(wizard);
    return gone;
}

bool DesktopTest::CloseLoggedOnLobby(WindowId lobby) {
    // The close asks once: the question is the program's window that was not there before.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    WindowId question = 0;
    const auto askedOrGone = [&] {
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), window) == known.end() &&
                !desk.WindowRect(window).Empty() && !IsPopup(window))
                question = window;
        return question != 0 || desk.WindowRect(lobby).Empty();
    };
    if (!desk.CloseByWindowManager(lobby, kWait, askedOrGone))
        return false;
    if (question == 0)
        return true;
    if (!desk.WaitForActive(question, kWait))
        return false;
    desk.Key("Return");
    return desk.WaitForWindowGone(lobby, kWait);
}

void DesktopTest::ConfirmLogOnDialog(WindowId portal) {
    const WindowId logon = WaitForOtherWindow({portal});
    ASSERT_NE(logon, 0u) << desk.Shot("no-logon-dialog");
    WaitForSettledWindow(logon);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(logon, kWait)) << desk.Shot("logon-dialog-stays");
}

WindowId DesktopTest::WaitForTitled(const std::string& text) {
    WindowId found = 0;
    desk.WaitForScreen(
        [&](const ScreenImage&) {
            for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
                if (desk.WindowTitle(window).find(text) != std::string::npos)
                    found = window;
            return found != 0;
        },
        kWait);
    return found;
}

WindowId DesktopTest::WaitForOtherTitled(const std::vector<WindowId>& known,
                                         const std::string& title) {
    WindowId found = 0;
    WaitUntil([&] {
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), window) == known.end() &&
                desk.WindowTitle(window) == title && !desk.WindowRect(window).Empty())
                found = window;
        return found != 0;
    });
    return found;
}

bool DesktopTest::WaitUntil(const std::function<bool()>& met, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!met()) {
        if (std::chrono::steady_clock::now() >= end) {
            desktop::WaitCeiling::Reached("what the step waits for", wait);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

int DesktopTest::WaitForEnd() {
    const int code = program.WaitForExit(kWait);
    if (code == -2) {
        // What the program stood in when it did not end, before it is stopped: the failure
        // that follows can no longer read it.
        std::cout << "[ stalled  ] the program did not end within "
                  << std::chrono::duration_cast<std::chrono::seconds>(kWait).count() << " s:\n"
                  << DesktopProgram::ReportOfEveryRun() << std::flush;
        program.Stop();
    }
    return code;
}

bool DesktopTest::StackedAbove(WindowId upper, WindowId lower) {
    // _NET_CLIENT_LIST_STACKING lists the windows bottom to top.
    const desktop::ToolResult stacking =
        desktop::RunTool({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
    const auto place = [&stacking](WindowId window) {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(window));
        return stacking.output.find(id);
    };
    const std::size_t up = place(upper);
    const std::size_t low = place(lower);
    return up != std::string::npos && low != std::string::npos && up > low;
}

void DesktopTest::ExpectDialogInTheMiddleOfTheScreen(WindowId dialog) {
    const Rect area = desk.WindowRect(dialog);
    EXPECT_NEAR(area.x + area.width / 2, VirtualDisplay::kWidth / 2, kMiddleTolerance)
        << desk.Shot("dialog-not-in-the-middle");
    EXPECT_NEAR(area.y + area.height / 2, VirtualDisplay::kHeight / 2, kMiddleTolerance)
        << desk.Shot("dialog-not-in-the-middle");
    const ManagedWindow managed = ManagedWindow::Read(dialog);
    EXPECT_NE(managed.type.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << managed.type;
    // The manager offers neither maximizing nor sizing, and draws no handle below the window:
    // its bottom edge is a border as thin as the sides.
    EXPECT_EQ(managed.allowedActions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos)
        << managed.allowedActions;
    EXPECT_EQ(managed.allowedActions.find("_NET_WM_ACTION_RESIZE"), std::string::npos)
        << managed.allowedActions;
    EXPECT_EQ(managed.frameBottom, managed.frameLeft) << desk.Shot("dialog-sizing-handle");
    // The title bar asks only for closing. (Openbox keeps its minimize button for dialogs
    // whatever a window asks.)
    ASSERT_TRUE(managed.motifValid);
    EXPECT_NE(managed.motifFunctions & kMotifCloseFunction, 0);
    EXPECT_EQ(managed.motifFunctions & (kMotifMinimizeFunction | kMotifMaximizeFunction), 0);
    EXPECT_EQ(managed.motifDecorations & (kMotifMinimizeButton | kMotifMaximizeButton), 0);
}

const MenuLayout& DesktopTest::PlayMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "130.menu").string());
    return layout;
}

const MenuLayout& DesktopTest::DatabaseWindowMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "276.menu").string());
    return layout;
}

void CopyFischerGames(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(ARDENIX_TEST_DATA))
        if (entry.path().stem() == "Fischer games")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
}

Rect ThinkingBand(const Desktop& desk, const Rect& area, std::chrono::milliseconds timeout) {
    ScreenImage previous = desk.Screen();
    Rect band;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            band = Union(band, now.DifferenceFrom(previous, area));
            previous = now;
            return !band.Empty() &&
                   now.DarkSpans(Rect{area.x, band.y, area.width, band.height}, false, 2).size() >=
                       3;
        },
        timeout);
    return band;
}

void PassLayout(const Desktop& desk, const Rect& area) {
    ScreenImage previous = desk.Screen();
    int quiet = 0;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect moved = now.DifferenceFrom(previous, area);
            previous = now;
            quiet = moved.height < area.height / 3 ? quiet + 1 : 0;
            return quiet >= 2;
        },
        kWait);
}

namespace {

// The position among all items (separators too) of the play menu title's n-th shown item.
int ShownItemPosition(const MenuLayout& menus, int title, int shown) {
    const auto& items = menus.Titles()[std::size_t(title)].items;
    for (int i = 0, seen = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[std::size_t(i)].separator)
            continue;
        if (seen++ == shown)
            return i;
    }
    return -1;
}

// A label without "&" marks, dots and case.
std::string PlainLabel(const std::string& label) {
    std::string plain;
    for (char c : label)
        if (c != '&' && c != '.')
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return plain;
}

// A label without its "&" marks.
std::string Unmarked(const std::string& label) {
    std::string unmarked;
    for (char c : label)
        if (c != '&')
            unmarked += c;
    return unmarked;
}

// The row of the title's submenu of the name among the menu's rows (separators are none); -1
// when the menu has no such submenu.
int SubMenuRow(const desktop::MenuEntry& title, const std::string& submenu) {
    int row = 0;
    for (const desktop::MenuEntry& entry : title.items) {
        if (entry.separator)
            continue;
        if (!entry.items.empty() && Unmarked(entry.label) == submenu)
            return row;
        ++row;
    }
    return -1;
}

} // namespace

bool DesktopTest::ClickSubMenuItem(WindowId frame, const std::string& title,
                                   const std::string& submenu, const std::string& item) {
    return ClickSubMenuItem(frame, PlayMenus(), title, submenu, item);
}

bool DesktopTest::ClickSubMenuItem(WindowId frame, const MenuLayout& menus,
                                   const std::string& title, const std::string& submenu,
                                   const std::string& item) {
    const int titleIndex = menus.TitleIndex(title);
    const int subIndex = menus.ItemIndex(titleIndex, submenu);
    if (titleIndex < 0 || subIndex < 0)
        return false;
    const int subPosition = ShownItemPosition(menus, titleIndex, subIndex);
    if (subPosition < 0)
        return false;
    const desktop::MenuEntry& sub =
        menus.Titles()[std::size_t(titleIndex)].items[std::size_t(subPosition)];
    // The item's place counted from the submenu's end: the frame may leave out items of the
    // resource before it.
    int fromEnd = -1;
    for (int i = static_cast<int>(sub.items.size()) - 1, shown = 1; i >= 0; --i) {
        if (sub.items[std::size_t(i)].separator)
            continue;
        if (PlainLabel(sub.items[std::size_t(i)].label) == PlainLabel(item))
            fromEnd = shown;
        ++shown;
    }
    if (fromEnd < 0)
        return false;
    const Rect menu = desk.OpenMenu(frame, titleIndex, kWait, menus.Titles().size());
    if (menu.Empty())
        return false;
    const ScreenImage open = desk.Screen();
    const std::vector<Rect> rows = desk.MenuItems(menu, open);
    if (subIndex >= static_cast<int>(rows.size()))
        return false;
    const Rect& row = rows[std::size_t(subIndex)];
    desk.Click(row.x + row.width / 3, row.y + row.height / 2);
    // The submenu opens beside the menu: the block that changed to its right.
    const Rect beside{menu.Right() - 4, 0, open.Bounds().width - menu.Right() + 4,
                      open.Bounds().height};
    Rect submenuArea;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            submenuArea = now.DifferenceFrom(open, beside);
            return Desktop::IsPainted(now, submenuArea) &&
                   static_cast<int>(desk.MenuItems(submenuArea, now).size()) >= fromEnd;
        },
        kWait);
    const std::vector<Rect> items = desk.MenuItems(submenuArea, desk.Screen());
    if (fromEnd > static_cast<int>(items.size()))
        return false;
    const Rect& target = items[items.size() - std::size_t(fromEnd)];
    desk.Click(target.x + target.width / 3, target.y + target.height / 2);
    return true;
}

bool DesktopTest::PressSubMenuItem(WindowId frame, const std::string& title,
                                   const std::string& submenu, const std::string& item) {
    return PressSubMenuItem(frame, PlayMenus(), title, submenu, item);
}

bool DesktopTest::PressSubMenuItem(WindowId frame, const MenuLayout& menus,
                                   const std::string& title, const std::string& submenu,
                                   const std::string& item) {
    const int titleIndex = menus.TitleIndex(title);
    const int subIndex = menus.ItemIndex(titleIndex, submenu);
    if (titleIndex < 0 || subIndex < 0)
        return false;
    return PressSubMenuItemOfRow(frame, menus, titleIndex, subIndex, submenu, item,
                                 [](const std::string& shown, const std::string& label) {
                                     return PlainLabel(shown) == PlainLabel(label);
                                 });
}

bool DesktopTest::PressExactSubMenuItem(WindowId frame, const std::string& title,
                                        const std::string& submenu, const std::string& item) {
    return PressExactSubMenuItem(frame, PlayMenus(), title, submenu, item);
}

bool DesktopTest::PressExactSubMenuItem(WindowId frame, const MenuLayout& menus,
                                        const std::string& title, const std::string& submenu,
                                        const std::string& item) {
    const int titleIndex = menus.TitleIndex(title);
    if (titleIndex < 0)
        return false;
    const int subRow = SubMenuRow(menus.Titles()[std::size_t(titleIndex)], submenu);
    if (subRow < 0)
        return false;
    return PressSubMenuItemOfRow(
        frame, menus, titleIndex, subRow, submenu, item,
        [](const std::string& shown, const std::string& label) { return shown == label; });
}

bool DesktopTest::PressSubMenuItemOfRow(
    WindowId frame, const MenuLayout& menus, int titleIndex, int subRow, const std::string& submenu,
    const std::string& item,
    const std::function<bool(const std::string&, const std::string&)>& same) {
    const Rect menu = desk.OpenMenu(frame, titleIndex, kWait, menus.Titles().size());
    if (menu.Empty())
        return false;
    const std::vector<Rect> rows = desk.MenuItems(menu, desk.Screen());
    if (subRow >= static_cast<int>(rows.size()))
        return false;
    const Rect& row = rows[std::size_t(subRow)];
    desk.Click(row.x + row.width / 3, row.y + row.height / 2);
    // The item of a showing menu that is not the one holding the submenu's row (a menu may
    // name an item as its submenu does).
    Accessible found;
    WaitUntil([&] {
        for (const Accessible& popup : Tree().FindAll("popup menu", ".*")) {
            const std::vector<Accessible> items = Tree().Children(popup);
            const auto named = [&](const std::string& label) {
                return std::find_if(items.begin(), items.end(), [&](const Accessible& entry) {
                    return entry.role == "menu item" && same(entry.name, label);
                });
            };
            if (named(submenu) == items.end() && named(item) != items.end()) {
                found = *named(item);
                return true;
            }
        }
        return false;
    });
    return found && Tree().Do(found, "press");
}

Rect DesktopTest::OpenSubMenu(const Rect& menu, const ScreenImage& open, const Rect& row,
                              ScreenImage& shown) {
    // The submenu is the popup window the program maps beside the menu: its place is the X
    // server's. The pixels that changed beside the menu are no guide, since a pane of the
    // window behind may paint meanwhile (the lobby's late "0 online"), and one block over it
    // and the submenu reads as a single row.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(row.x + row.width / 3, row.y + row.height / 2);
    // A loaded machine may map the submenu before it paints it, or while it still paints its
    // rows: it counts as open once it differs from the picture before, and two looks in a row
    // find the same window with the same rows.
    Rect submenu;
    std::size_t lastRows = 0;
    bool opened = false;
    shown = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            // Beside the menu, to its right or left; a tool tip, which opens under the
            // pointer inside the menu, is not a submenu.
            const Rect popup = desk.NewWindowOfProcess(program.Pid(), known, [&](const Rect& area) {
                return area.x >= menu.Right() - menu.width / 4 ||
                       area.Right() <= menu.x + menu.width / 4;
            });
            const bool painted = !popup.Empty() && !now.DifferenceFrom(open, popup).Empty() &&
                                 Desktop::IsPainted(now, popup);
            const std::size_t rows = painted ? desk.MenuItems(popup, now).size() : 0;
            const bool settled = rows > 0 && popup == submenu && rows == lastRows;
            submenu = popup;
            lastRows = rows;
            return settled;
        },
        kWait, &opened);
    return opened ? submenu : Rect{};
}

void DesktopTest::ClickDialogPlace(WindowId dialog, std::pair<int, int> place, int width,
                                   int height) {
    const Rect area = desk.WindowRect(dialog);
    desk.Click(area.x + area.width * place.first / width,
               area.y + area.height * place.second / height);
}

void DesktopTest::TypeIntoDialogField(WindowId dialog, std::pair<int, int> place, int width,
                                      int height, const std::string& text) {
    ClickDialogPlace(dialog, place, width, height);
    desk.Key("End");
    for (int i = 0; i < 6; ++i)
        desk.Key("BackSpace");
    desk.Type(text);
}

// Where the PGN writer wraps a line (between a move number and its move, say) depends on
// the length of the engine's lines, so the copied text is read with its line breaks as blanks.
std::string DesktopTest::OneLine(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string DesktopTest::CopiedPlayGame(WindowId frame,
                                        const std::function<bool(const std::string&)>& finished,
                                        std::chrono::milliseconds wait) {
    return CopiedByEditItem(frame, "Copy Game", finished, wait);
}

std::string DesktopTest::CopiedPlayPosition(WindowId frame,
                                            const std::function<bool(const std::string&)>& finished,
                                            std::chrono::milliseconds wait) {
    return CopiedByEditItem(frame, "Copy Position", finished, wait);
}

std::string DesktopTest::CopiedByEditItem(WindowId frame, const std::string& item,
                                          const std::function<bool(const std::string&)>& finished,
                                          std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    std::string text;
    while (std::chrono::steady_clock::now() < end) {
        if (desk.ClickMenuPath(frame, PlayMenus(), "Edit", item, kWait)) {
            bool copied = false;
            desk.WaitForScreen(
                [&](const ScreenImage&) {
                    text = OneLine(desk.Clipboard());
                    return finished(text);
                },
                kCopyAgain, &copied);
            if (copied)
                return text;
        }
        desk.Key("Escape");
    }
    desktop::WaitCeiling::Reached("the copied text to hold what the step waits for", wait);
    return text;
}

ScreenImage DesktopTest::RepeatUntilShown(const std::function<void()>& act,
                                          const std::function<bool(const ScreenImage&)>& wanted,
                                          std::chrono::milliseconds again, bool& met) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    ScreenImage image;
    met = false;
    do {
        act();
        image = desk.WaitForScreen(wanted, again, &met);
    } while (!met && std::chrono::steady_clock::now() < end);
    if (!met)
        desktop::WaitCeiling::Reached("a step done again and again to show", kWait);
    return image;
}

Rect DesktopTest::KibitzerPane(const Rect& window) {
    return {window.x + window.width * 2 / 3, window.y + window.height / 8, window.width / 3,
            window.height * 6 / 8};
}

std::size_t DesktopTest::NewTextRows(const ScreenImage& before, const ScreenImage& now,
                                     const Rect& area) {
    const std::vector<desktop::Span> shown = before.DarkSpans(area, false, 2);
    const auto isNewRow = [&shown](const desktop::Span& row) {
        return std::none_of(shown.begin(), shown.end(), [&row](const desktop::Span& old) {
            return row.start < old.start + old.length && old.start < row.start + row.length;
        });
    };
    const std::vector<desktop::Span> rows = now.DarkSpans(area, false, 2);
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), isNewRow));
}

void DesktopTest::StartKibitzerPane(WindowId frame, const ScreenImage& before,
                                    const std::string& engineProgram,
                                    std::chrono::milliseconds wait) {
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Kibitzer", kWait))
        << desk.Shot("no-kibitzer-item");
    const Rect pane = KibitzerPane(desk.WindowRect(frame));
    bool running = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !RunningChildren(program.Pid(), engineProgram).empty() &&
                   NewTextRows(before, now, pane) >= 3;
        },
        wait, &running);
    ASSERT_TRUE(running) << desk.Shot("no-engine");
}

} // namespace desktoptest
