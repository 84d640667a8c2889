#include "desktop/bench/databasewindowdriver.h"

#include "desktop/harness/clientlist.h"
#include "desktop/harness/commandrun.h"
#include "desktop/harness/menulayout.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <thread>

namespace desktop {

namespace {

using namespace std::chrono_literals;

// The ceiling of every wait: only a hang reaches it (the real file's append takes seconds).
constexpr auto kWait = 120s;
constexpr std::chrono::milliseconds kTreeWait = kWait;
// How often the end state is looked for: the client list is a few requests on the benchmark's
// own connection, so the moments are exact to a few milliseconds.
constexpr auto kLook = 3ms;
// The program's windows: the portal's title, its Play item from the client area's corner and
// its board's light squares; the toolkit's title of a window the program has not titled yet.
constexpr const char* kPortalTitle = "^Ardenix$";
constexpr int kPlayItemX = 160;
constexpr int kPlayItemY = 328;
constexpr Rgb kLightSquare{232, 214, 176};
constexpr const char* kToolkitTitle = "Ardenix11";
// The caption of the append's progress box and the title of the box that says an export is
// done.
constexpr const char* kCopyingCaption = "Copying games from";
constexpr const char* kDoneTitle = "Info";
// The database window's list rows, from the client area's corner: below the menu bar, the tab
// strip and the column headers, left of the columns that may stay empty; and the rows of text
// that show a filled list (an empty one shows a single dark band, "No games").
constexpr int kListTop = 80;
constexpr int kListFoot = 120;
constexpr std::size_t kFilledListRows = 10;
// The ground of the selected text in the export sheet's file field.
constexpr Rgb kSelectedText{51, 153, 255};

double Between(Moment start, Moment end) {
    return std::chrono::duration<double>(end - start).count();
}

const MenuLayout& Menus(const char* file) {
    static std::map<std::string, MenuLayout> layouts;
    auto found = layouts.find(file);
    if (found == layouts.end())
        found = layouts
                    .emplace(file, MenuLayout::Read((std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                                     "resources" / "menus" / file)
                                                        .string()))
                    .first;
    return found->second;
}

// The play frame's menus and the database window's.
const MenuLayout& PlayMenus() {
    return Menus("130.menu");
}
const MenuLayout& DatabaseMenus() {
    return Menus("276.menu");
}

// The number of games a database window's title counts after the name ("Book.rzh, 5,000
// games"): the first number after it, thousands separators left out; -1 without one.
int CountInTitle(const std::string& title, const std::string& name) {
    const std::size_t named = title.find(name);
    if (named == std::string::npos)
        return -1;
    std::size_t at = title.find_first_of("0123456789", named + name.size());
    if (at == std::string::npos)
        return -1;
    int count = 0;
    for (; at < title.size(); ++at) {
        const char c = title[at];
        if (std::isdigit(static_cast<unsigned char>(c)))
            count = count * 10 + (c - '0');
        else if (c != ',' && c != '.')
            break;
    }
    return count;
}

// The titles the window manager shows, followed look by look: each title's coming and going.
class TitleWatch {
public:
    // Looks at the client list now; the titles shown, by window.
    std::map<unsigned long, std::string> Look(Moment now) {
        std::map<unsigned long, std::string> current;
        for (const ShownClient& client : ShownClients())
            current[client.window] = client.title;
        for (auto open = open_.begin(); open != open_.end();) {
            const auto still = current.find(open->first);
            if (still != current.end() && still->second == shown_[open->second].title) {
                ++open;
                continue;
            }
            shown_[open->second].went = now;
            open = open_.erase(open);
        }
        for (const auto& [window, title] : current)
            if (!open_.count(window)) {
                shown_.push_back({title, now, Moment{}});
                open_[window] = shown_.size() - 1;
            }
        return current;
    }
    // What came and went, those still shown ending at the moment.
    std::vector<ShownTitle> Shown(Moment end) const {
        std::vector<ShownTitle> shown = shown_;
        for (ShownTitle& title : shown)
            if (title.went == Moment{})
                title.went = end;
        return shown;
    }

private:
    std::vector<ShownTitle> shown_;
    // The windows shown at the last look, each with its entry in shown_.
    std::map<unsigned long, std::size_t> open_;
};

// The bytes of the file; -1 while it does not exist.
long long FileBytes(const std::filesystem::path& file) {
    std::error_code failed;
    const auto bytes = std::filesystem::file_size(file, failed);
    return failed ? -1 : static_cast<long long>(bytes);
}

} // namespace

double CommandRun::ProgramSeconds() const {
    return BoxSeconds() + AfterAnswerSeconds();
}

double CommandRun::BoxSeconds() const {
    return Between(clicked, boxShown);
}

double CommandRun::AfterAnswerSeconds() const {
    return Between(answered, ended);
}

double CommandRun::ListAfterTitleSeconds() const {
    return Between(titled, ended);
}

double CommandRun::FreeAfterEndSeconds() const {
    return Between(ended, free);
}

DatabaseWindowDriver::DatabaseWindowDriver(const std::string& program,
                                           const std::filesystem::path& screenshots)
    : program_(program), desk_(screenshots.string(), "DatabaseWindowMenus") {}

DatabaseWindowDriver::~DatabaseWindowDriver() {
    tree_.reset();
    program_.Stop();
}

double DatabaseWindowDriver::ProgramCpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(program_.Pid()) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // After the command's name in parentheses: the state, then the fields up to the user and
    // system time in clock ticks (the 14th and 15th fields of the line).
    const std::size_t named = text.rfind(')');
    if (named == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(named + 2));
    std::string field;
    for (int skipped = 0; skipped < 11; ++skipped)
        fields >> field;
    long long user = 0;
    long long system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

AccessibilityDriver& DatabaseWindowDriver::Tree() {
    if (!tree_)
        tree_ = std::make_unique<AccessibilityDriver>(program_.SessionBus(), program_.Pid());
    return *tree_;
}

WindowId DatabaseWindowDriver::WaitForTitled(const std::string& text) const {
    const Moment end = std::chrono::steady_clock::now() + kWait;
    do {
        for (const WindowId window : desk_.FindWindowsOfProcess(program_.Pid()))
            if (desk_.WindowTitle(window).find(text) != std::string::npos)
                return window;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

bool DatabaseWindowDriver::WaitForMenuBar(WindowId window, std::size_t titles) const {
    bool met = false;
    desk_.WaitForScreen(
        [&](const ScreenImage& now) { return desk_.MenuBarTitles(window, now).size() == titles; },
        kWait, &met);
    return met;
}

WindowId DatabaseWindowDriver::WaitForBox(const std::vector<WindowId>& known, Moment* seen) const {
    const Moment end = std::chrono::steady_clock::now() + kWait;
    std::vector<WindowId> others;
    do {
        const Moment look = std::chrono::steady_clock::now();
        for (const ShownClient& client : ShownClients()) {
            if (std::find(known.begin(), known.end(), client.window) != known.end() ||
                std::find(others.begin(), others.end(), client.window) != others.end() ||
                client.title.empty() || client.title == kToolkitTitle)
                continue;
            if (desk_.WindowPid(client.window) != program_.Pid()) {
                others.push_back(client.window);
                continue;
            }
            *seen = look;
            return client.window;
        }
        std::this_thread::sleep_for(kLook);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

bool DatabaseWindowDriver::WaitForBoxReady(WindowId box) const {
    bool painted = false;
    desk_.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, desk_.WindowRect(box)); },
        kWait, &painted);
    return painted && desk_.WaitForActive(box, kWait);
}

Moment DatabaseWindowDriver::Answer(const std::string& text) const {
    desk_.Type(text);
    // The moment before the key's tool starts: the press comes a few milliseconds later, which
    // counts against the program. No delay after the press, as the harness's keys keep.
    const Moment pressed = std::chrono::steady_clock::now();
    RunTool({"xdotool", "key", "--delay", "0", "Return"});
    return pressed;
}

bool DatabaseWindowDriver::ClickMenuItem(const std::string& title, const std::string& item,
                                         Moment* clicked) const {
    const MenuLayout& menus = DatabaseMenus();
    const int titleIndex = menus.TitleIndex(title);
    const int itemIndex = menus.ItemIndex(titleIndex, item);
    if (titleIndex < 0 || itemIndex < 0)
        return false;
    const Rect menu = desk_.OpenMenu(database_, titleIndex, kWait, menus.Titles().size());
    if (menu.Empty())
        return false;
    const std::vector<Rect> items = desk_.MenuItems(menu, desk_.Screen());
    if (itemIndex >= static_cast<int>(items.size()))
        return false;
    const Rect& row = items[static_cast<std::size_t>(itemIndex)];
    // The pointer goes to the item and presses it; the menu runs the item on the release. The
    // moment is the one before the release's tool starts, as for a key: xdotool's click waits
    // a tenth of a second after the release, which would count as the program's.
    desk_.MoveMouse(row.x + row.width / 3, row.y + row.height / 2);
    RunTool({"xdotool", "mousedown", "1"});
    *clicked = std::chrono::steady_clock::now();
    RunTool({"xdotool", "mouseup", "1"});
    return true;
}

bool DatabaseWindowDriver::OpenDatabaseWindow(const std::string& name, std::string& problem) {
    if (!program_.Start()) {
        problem = "the program did not start";
        return false;
    }
    const WindowId portal = desk_.WaitForWindow(kPortalTitle, kWait);
    bool shown = false;
    if (portal != 0)
        desk_.WaitForScreen(
            [&](const ScreenImage& now) {
                const Rect area = desk_.WindowRect(portal);
                return !area.Empty() &&
                       now.CountColour(area, kLightSquare, 6) > area.width * area.height / 20;
            },
            kWait, &shown);
    if (!shown) {
        problem = "the portal did not show: " + program_.StartReport();
        return false;
    }
    const Rect at = desk_.WindowRect(portal);
    desk_.Click(at.x + kPlayItemX, at.y + kPlayItemY);
    desk_.WaitForScreen(
        [&](const ScreenImage& now) {
            for (const WindowId window : desk_.FindWindowsOfProcess(program_.Pid()))
                if (desk_.MenuBarTitles(window, now).size() == PlayMenus().Titles().size())
                    play_ = window;
            return play_ != 0;
        },
        kWait);
    if (play_ == 0) {
        problem = "the play frame did not show; " + desk_.Shot("no-play-frame");
        return false;
    }
    desk_.SettledScreen(kWait, desk_.WindowRect(play_));
    const std::vector<WindowId> known = desk_.FindWindowsOfProcess(program_.Pid());
    if (!desk_.ClickMenuPath(play_, PlayMenus(), "File", "Open Database", kWait)) {
        problem = "no File > Open Database in the play frame; " + desk_.Shot("no-open-database");
        return false;
    }
    Moment seen;
    const WindowId chooser = WaitForBox(known, &seen);
    if (chooser == 0 || !WaitForBoxReady(chooser)) {
        problem = "no file box for Open Database; " + desk_.Shot("no-open-chooser");
        return false;
    }
    Answer(name);
    database_ = WaitForTitled(name);
    if (database_ == 0 || !WaitForMenuBar(database_, DatabaseMenus().Titles().size())) {
        problem = "the database window did not show; " + desk_.Shot("no-database-window");
        return false;
    }
    databaseName_ = name;
    // The tree's helper starts now, so that the first round's question is answered as the
    // others are.
    if (!Tree().WaitFor("frame", ".*" + name + ".*", kTreeWait)) {
        problem = "the accessibility tree shows no database window";
        return false;
    }
    return true;
}

bool DatabaseWindowDriver::NewDatabase(const std::filesystem::path& path, std::string& problem) {
    const std::vector<WindowId> known = desk_.FindWindowsOfProcess(program_.Pid());
    if (!desk_.ClickMenuPath(database_, DatabaseMenus(), "File", "New Database", kWait)) {
        problem = "no File > New Database; " + desk_.Shot("no-new-database");
        return false;
    }
    Moment seen;
    const WindowId chooser = WaitForBox(known, &seen);
    if (chooser == 0 || !WaitForBoxReady(chooser)) {
        problem = "no file box for New Database; " + desk_.Shot("no-new-chooser");
        return false;
    }
    Answer(path.string());
    const std::string name = path.filename().string();
    const WindowId made = WaitForTitled(name);
    if (made == 0 || !WaitForMenuBar(made, DatabaseMenus().Titles().size())) {
        problem = "the new database's window did not show; " + desk_.Shot("no-new-window");
        return false;
    }
    const WindowId before = database_;
    database_ = made;
    databaseName_ = name;
    // The database the last round filled goes, as a user closes a window done with.
    if (before != made && !desk_.CloseByWindowManager(before, kWait)) {
        problem = "the last database's window stays; " + desk_.Shot("old-window-stays");
        return false;
    }
    return true;
}

CommandRun DatabaseWindowDriver::AppendGames(const std::filesystem::path& pgn, int expected) {
    CommandRun run;
    const std::vector<WindowId> known = desk_.FindWindowsOfProcess(program_.Pid());
    if (!ClickMenuItem("File", "Append Games", &run.clicked)) {
        run.problem = "no File > Append Games; " + desk_.Shot("no-append");
        return run;
    }
    const WindowId chooser = WaitForBox(known, &run.boxShown);
    if (chooser == 0 || !WaitForBoxReady(chooser)) {
        run.problem = "no file box for Append Games; " + desk_.Shot("no-append-chooser");
        return run;
    }
    const Rect window = desk_.WindowRect(database_);
    const Rect rows{window.x + 4, window.y + kListTop, window.width / 2,
                    window.height - kListTop - kListFoot};
    TitleWatch watch;
    watch.Look(std::chrono::steady_clock::now());
    const double cpu = ProgramCpuSeconds();
    run.answered = Answer(pgn.string());
    const Moment end = run.answered + kWait;
    for (;;) {
        const Moment look = std::chrono::steady_clock::now();
        const std::map<unsigned long, std::string> titles = watch.Look(look);
        const auto window = titles.find(database_);
        const bool copying = std::any_of(titles.begin(), titles.end(), [](const auto& entry) {
            return entry.second.find(kCopyingCaption) != std::string::npos;
        });
        const bool boxGone = !titles.count(chooser);
        if (window != titles.end()) {
            run.games = CountInTitle(window->second, databaseName_);
            if (run.games == expected && !copying && boxGone) {
                run.titled = look;
                break;
            }
        }
        if (look > end) {
            run.problem =
                "the window did not count the games appended; " + desk_.Shot("append-not-ended");
            run.shown = watch.Shown(look);
            return run;
        }
        std::this_thread::sleep_for(kLook);
    }
    // The list shows the games: its rows of text on the screen.
    for (;;) {
        const Moment look = std::chrono::steady_clock::now();
        const ScreenImage picture = screen_.Capture(rows);
        if (!picture.Empty() &&
            picture.DarkSpans(picture.Bounds(), false, 2).size() >= kFilledListRows) {
            run.ended = look;
            run.cpuSeconds = ProgramCpuSeconds() - cpu;
            break;
        }
        if (look > end) {
            run.problem = "the list does not show the games; " + desk_.Shot("append-no-rows");
            return run;
        }
        std::this_thread::sleep_for(kLook);
    }
    run.shown = watch.Shown(run.ended);
    const Accessible frame = Tree().WaitFor("frame", ".*" + databaseName_ + ".*", kTreeWait);
    run.free = std::chrono::steady_clock::now();
    // The same question once more, to a window at rest: what a question takes by itself.
    const Accessible again = Tree().WaitFor("frame", ".*" + databaseName_ + ".*", kTreeWait);
    run.restingQuestionSeconds = Between(run.free, std::chrono::steady_clock::now());
    run.done = frame && again;
    if (!run.done)
        run.problem = "the database window does not answer the accessibility tree";
    return run;
}

CommandRun DatabaseWindowDriver::CreateTextFile(const std::filesystem::path& file) {
    CommandRun run;
    std::error_code failed;
    std::filesystem::remove(file, failed);
    if (!desk_.ClickMenuPath(database_, DatabaseMenus(), "Edit", "Select All", kWait)) {
        run.problem = "no Edit > Select All; " + desk_.Shot("no-select-all");
        return run;
    }
    const std::vector<WindowId> known = desk_.FindWindowsOfProcess(program_.Pid());
    if (!ClickMenuItem("File", "Create Text File", &run.clicked)) {
        run.problem = "no File > Create Text File; " + desk_.Shot("no-create-text-file");
        return run;
    }
    const WindowId sheet = WaitForBox(known, &run.boxShown);
    if (sheet == 0 || !WaitForBoxReady(sheet)) {
        run.problem = "no sheet for Create Text File; " + desk_.Shot("no-export-sheet");
        return run;
    }
    // The sheet offers a file, selected in its field: a click into it, and the name typed.
    const Rect field = desk_.Screen().FindColour(desk_.WindowRect(sheet), kSelectedText, 8);
    if (field.Empty()) {
        run.problem = "the sheet offers no file; " + desk_.Shot("no-file-field");
        return run;
    }
    desk_.Click(field.x + field.width / 2, field.y + field.height / 2);
    desk_.Key("ctrl+a");
    TitleWatch watch;
    watch.Look(std::chrono::steady_clock::now());
    const double cpu = ProgramCpuSeconds();
    run.answered = Answer(file.string());
    const Moment end = run.answered + kWait;
    long long bytes = -1;
    Moment grew = run.answered;
    WindowId done = 0;
    for (;;) {
        const Moment look = std::chrono::steady_clock::now();
        const long long now = FileBytes(file);
        if (now != bytes) {
            bytes = now;
            grew = look;
        }
        for (const auto& [window, title] : watch.Look(look))
            if (title == kDoneTitle && std::find(known.begin(), known.end(), window) == known.end())
                done = window;
        if (done != 0) {
            run.ended = std::max(look, grew);
            run.cpuSeconds = ProgramCpuSeconds() - cpu;
            break;
        }
        if (look > end) {
            run.problem = "no box said the export was done; " + desk_.Shot("export-not-ended");
            run.shown = watch.Shown(look);
            return run;
        }
        std::this_thread::sleep_for(kLook);
    }
    run.shown = watch.Shown(run.ended);
    // The user reads the box and closes it; the file is whole by then.
    if (!desk_.WaitForActive(done, kWait)) {
        run.problem = "the done box does not take the keys; " + desk_.Shot("done-box-inactive");
        return run;
    }
    desk_.Key("Return");
    if (!desk_.WaitForWindowGone(done, kWait)) {
        run.problem = "the done box stays; " + desk_.Shot("done-box-stays");
        return run;
    }
    if (FileBytes(file) != bytes) {
        run.problem = "the file grew after the box said the export was done";
        return run;
    }
    run.done = true;
    return run;
}

bool DatabaseWindowDriver::CloseDatabaseWindow() {
    return database_ != 0 && desk_.CloseByWindowManager(database_, kWait);
}

} // namespace desktop
