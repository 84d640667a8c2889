#include "desktop/harness/virtualdisplay.h"

#include "desktop/harness/screencapture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace desktop {

namespace {

using namespace std::chrono_literals;

// The ceiling for the X server's and the window manager's start: each answers as soon as it
// runs, and only a hang reaches it, even on a machine that starts many displays at once.
constexpr auto kStartTimeout = 60s;

// The root window property the window manager's start-up command sets.
constexpr const char* kReadyMark = "_ARDENIX_TEST_WM_READY";

// Reads the display number the server writes when it accepts connections.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const auto end = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < end) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 100) <= 0)
            continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return number;
        number += c;
    }
    return {};
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height) : width_(width), height_(height) {
    if (const char* before = std::getenv("DISPLAY"))
        previousName_ = before;
    std::string pattern = (std::filesystem::temp_directory_path() / "ardenix-x-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        scratch_ = pattern;
    if (StartServer())
        StartWindowManager();
}

VirtualDisplay::~VirtualDisplay() {
    CloseScreenReader(name_);
    windowManager_.Stop();
    server_.Stop();
    if (previousName_)
        ::setenv("DISPLAY", previousName_->c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

bool VirtualDisplay::StartServer() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        problem_ = "no pipe for the X server's display number";
        return false;
    }
    const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
    server_ = ChildProcess({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", screen,
                            "-nolisten", "tcp", "-noreset"},
                           {}, {ends[1]});
    ::close(ends[1]);
    const std::string number = server_.Started() ? ReadDisplayNumber(ends[0]) : std::string();
    ::close(ends[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not start (is the package xvfb installed?)";
        return false;
    }
    name_ = ":" + number;
    ::setenv("DISPLAY", name_.c_str(), 1);
    return true;
}

bool VirtualDisplay::StartWindowManager() {
    // The manager reads its settings from folders of its own, never the user's.
    const std::filesystem::path config = scratch_ / "config";
    std::error_code ignored;
    std::filesystem::create_directories(config, ignored);
    // Openbox names its check window on the root window before it has taken up the windows
    // already there and entered its event loop; a window mapped in that moment stays in its
    // event queue unmapped until some later event wakes it. The command it runs once started
    // marks the root window, and only that mark says the manager takes new windows.
    windowManager_ = ChildProcess(
        {"openbox", "--sm-disable", "--startup",
         std::string("xprop -root -f ") + kReadyMark + " 8s -set " + kReadyMark + " 1"},
        EnvironmentWith({"XDG_CONFIG_HOME", "HOME"},
                        {"XDG_CONFIG_HOME=" + config.string(), "HOME=" + scratch_.string()}));
    const auto end = std::chrono::steady_clock::now() + kStartTimeout;
    while (windowManager_.Running() && std::chrono::steady_clock::now() < end) {
        const ToolResult mark = RunTool({"xprop", "-root", kReadyMark});
        if (mark.exitCode == 0 && mark.output.find("= \"1\"") != std::string::npos)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    problem_ = "openbox did not start on " + name_ + " (is the package openbox installed?)";
    return false;
}

} // namespace desktop
