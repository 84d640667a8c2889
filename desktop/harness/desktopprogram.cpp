#include "desktop/harness/desktopprogram.h"

#include "desktop/harness/clientlist.h"
#include "desktop/harness/waitceiling.h"

#include <stdlib.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace desktop {

namespace {

// The programs of the test process, in the order they were made.
std::vector<DesktopProgram*>& Programs() {
    static std::vector<DesktopProgram*> programs;
    return programs;
}

// The engine of a line of the engine record ("<time> <process> <direction> <text>") when it
// is an "info" line the engine wrote; empty otherwise.
std::string InfoLineEngine(const std::string& line) {
    const std::size_t process = line.find(' ');
    const std::size_t direction =
        process == std::string::npos ? process : line.find(' ', process + 1);
    if (direction == std::string::npos || line.compare(direction, 8, " < info ") != 0)
        return {};
    return line.substr(process + 1, direction - process - 1);
}

// The last lines of the engine record. A run of one engine's "info" lines stands as its last
// line and its count: the lines around a search's start and end are the ones that tell.
std::string EngineTraceTail(const std::filesystem::path& file) {
    constexpr std::size_t kShownLines = 40;
    struct Shown {
        std::string line;
        std::string infoEngine;
        int count = 1;
    };
    std::ifstream in(file);
    std::deque<Shown> last;
    for (std::string line; std::getline(in, line);) {
        std::string engine = InfoLineEngine(line);
        if (!engine.empty() && !last.empty() && last.back().infoEngine == engine) {
            last.back().line = std::move(line);
            ++last.back().count;
            continue;
        }
        last.push_back({std::move(line), std::move(engine)});
        if (last.size() > kShownLines)
            last.pop_front();
    }
    std::string tail;
    for (const Shown& shown : last)
        tail += "\n  " + shown.line +
                (shown.count > 1 ? " (the last of " + std::to_string(shown.count) + " info lines)"
                                 : "");
    return tail.empty() ? " none" : tail;
}

} // namespace

DesktopProgram::DesktopProgram(std::string program) : program_(std::move(program)) {
    Programs().push_back(this);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ardenix-desktop-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        root_ = pattern;
    std::error_code ignored;
    for (const char* sub : {"config", "data", "cache", "run", "home"})
        std::filesystem::create_directories(root_ / sub, ignored);
    std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all, ignored);
}

DesktopProgram::~DesktopProgram() {
    std::erase(Programs(), this);
    run_.Stop();
    bus_.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

int DesktopProgram::WaitForExit(std::chrono::milliseconds timeout) {
    const int code = run_.WaitForExit(timeout);
    if (code == -2)
        WaitCeiling::Reached("the program's end", timeout);
    return code;
}

int DesktopProgram::CrashSignal() {
    run_.Running();
    if (crashSignal_ == 0)
        crashSignal_ = run_.CrashSignal();
    return crashSignal_;
}

void DesktopProgram::StartSessionBus() {
    if (bus_.Running())
        return;
    const std::filesystem::path socket = root_ / "run" / "bus";
    std::error_code ignored;
    std::filesystem::remove(socket, ignored);
    // The accessibility bus that the session bus starts for the program's tree puts its socket
    // into the runtime folder, named by the display: a folder for each program's bus, or the
    // second program's accessibility bus on the display takes the first one's socket.
    bus_ = ChildProcess({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--syslog-only",
                         "--address=unix:path=" + socket.string()},
                        EnvironmentWith({"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"},
                                        {"XDG_RUNTIME_DIR=" + (root_ / "run").string()}));
    // The bus takes its connections once its socket is there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (bus_.Running() && !std::filesystem::exists(socket, ignored) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    busAddress_ = std::filesystem::exists(socket, ignored) ? "unix:path=" + socket.string() : "";
}

bool DesktopProgram::Start(const std::vector<std::string>& arguments) {
    run_.Stop();
    CrashSignal();
    std::error_code ignored;
    std::filesystem::remove(Trace(), ignored);
    std::filesystem::remove(EngineTrace(), ignored);
    StartSessionBus();
    // The display names the accessibility bus of the last program whose tree was read, which Qt
    // takes before the one of the program's own session bus: the property goes.
    RunTool({"xprop", "-root", "-remove", "AT_SPI_BUS"});
    std::vector<std::string> argv = {program_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // On the X display, with folders and a session bus of its own, its accessibility tree
    // always published, and no desktop session of the tester's (whose theme would give the
    // program the look of the tester's desktop): only the desktop variables the test gave.
    std::vector<std::string> added = {"XDG_CONFIG_HOME=" + ConfigFolder().string(),
                                      "XDG_DATA_HOME=" + (root_ / "data").string(),
                                      "XDG_CACHE_HOME=" + (root_ / "cache").string(),
                                      "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
                                      "HOME=" + Home().string(),
                                      "QT_QPA_PLATFORM=xcb",
                                      "ARDENIX_STARTUP_TRACE=" + Trace().string(),
                                      "ARDENIX_ENGINE_TRACE=" + EngineTrace().string(),
                                      "DBUS_SESSION_BUS_ADDRESS=" + busAddress_,
                                      "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
    added.insert(added.end(), desktopVariables_.begin(), desktopVariables_.end());
    const std::vector<std::string> environment =
        EnvironmentWith({"XDG_CONFIG_HOME",
                         "XDG_DATA_HOME",
                         "XDG_CACHE_HOME",
                         "XDG_RUNTIME_DIR",
                         "HOME",
                         "QT_QPA_PLATFORM",
                         "ARDENIX_STARTUP_TRACE",
                         "ARDENIX_ENGINE_TRACE",
                         "DBUS_SESSION_BUS_ADDRESS",
                         "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                         "QT_ACCESSIBILITY",
                         "XDG_CURRENT_DESKTOP",
                         "XDG_SESSION_DESKTOP",
                         "DESKTOP_SESSION",
                         "KDE_SESSION_VERSION",
                         "KDE_FULL_SESSION",
                         "GNOME_DESKTOP_SESSION_ID",
                         "QT_QPA_PLATFORMTHEME",
                         "QT_SCALE_FACTOR",
                         "QT_SCREEN_SCALE_FACTORS",
                         "QT_FONT_DPI"},
                        added);
    launchedAt_ = std::chrono::steady_clock::now();
    run_ = ChildProcess(argv, environment);
    return run_.Started();
}

void DesktopProgram::SetDesktopVariable(const std::string& name, const std::string& value) {
    std::erase_if(desktopVariables_,
                  [&](const std::string& entry) { return entry.starts_with(name + "="); });
    desktopVariables_.push_back(name + "=" + value);
}

std::filesystem::path DesktopProgram::MainSettings() const {
    return root_ / "config" / "Ardenix" / "Ardenix11" / "App.rzini";
}

bool DesktopProgram::TraceHas(const std::string& line) const {
    std::ifstream in(Trace());
    for (std::string seen; std::getline(in, seen);)
        if (seen == line)
            return true;
    return false;
}

std::string DesktopProgram::StartReport() {
    std::ostringstream report;
    if (Running())
        report << "the program still runs (process " << Pid() << ")";
    else if (const int code = run_.WaitForExit(std::chrono::milliseconds(0)); code >= 0)
        report << "the program ended with exit code " << code;
    else
        report << "the program ended by a signal or never ran";
    report << "; the last steps of its start-up record:";
    std::ifstream in(Trace());
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back(line);
        if (last.size() > 8)
            last.pop_front();
    }
    for (const std::string& line : last)
        report << "\n  " << line;
    if (last.empty())
        report << " none";
    std::error_code missing;
    if (std::filesystem::exists(EngineTrace(), missing))
        report << "\nthe last lines between it and its engines:" << EngineTraceTail(EngineTrace());
    if (Running()) {
        report << "\n" << DescribeWindowsOfProcess(Pid());
        // Deep enough to reach, below the message waits, the command or job that waits.
        const ToolResult threads = RunTool(
            {"gdb", "-p", std::to_string(Pid()), "-batch", "-nx", "-ex", "thread apply all bt 40"});
        if (threads.exitCode >= 0)
            report << "\nits threads:\n" << threads.output;
    }
    return report.str();
}

std::string DesktopProgram::ReportOfEveryRun() {
    std::string report;
    for (DesktopProgram* program : Programs())
        if (program->Pid() > 0)
            report +=
                "program " + std::to_string(program->Pid()) + ": " + program->StartReport() + "\n";
    return report;
}

} // namespace desktop
