#include "desktop/tests/desktoptest.h"

#include <algorithm>
#include <thread>

namespace desktoptest {

namespace {

std::string ScreenshotFolder() {
    const std::filesystem::path folder = std::filesystem::path(ARDENIX_SCREENSHOTS) / "desktop";
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string TestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : "desktop";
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

} // namespace

VirtualDisplay& Display() {
    return environment->Get();
}

DesktopTest::DesktopTest() : program(ARDENIX_PROGRAM), desk(ScreenshotFolder(), TestName()) {}

void DesktopTest::SetUp() {
    ASSERT_TRUE(Display().Ready()) << Display().Problem();
}

bool DesktopTest::ShowsPortal(const ScreenImage& image, const Rect& window) {
    const int area = window.width * window.height;
    return area > 0 && image.CountColour(window, kLightSquare, 6) > area / 20 &&
           image.CountColour(window, kDarkSquare, 6) > area / 20;
}

WindowId DesktopTest::StartToPortal(const std::vector<std::string>& arguments) {
    if (!program.Start(arguments))
        return 0;
    const WindowId portal = desk.WaitForWindow(kTitle, kWait);
    if (portal == 0)
        return 0;
    bool shown = false;
    desk.WaitForScreen(
        [&](const ScreenImage& image) { return ShowsPortal(image, desk.WindowRect(portal)); },
        kWait, &shown);
    return shown ? portal : 0;
}

WindowId DesktopTest::OpenPlayFrame(WindowId portal) {
    const Rect at = desk.WindowRect(portal);
    desk.Click(at.x + kPlayItemX, at.y + kPlayItemY);
    // The play frame is the window titled with the program's name that shows the menu bar
    // (its X window may reuse the portal's id once the portal is gone).
    WindowId frame = 0;
    desk.WaitForScreen(
        [&](const ScreenImage& image) {
            for (const WindowId window : desk.FindWindows(kTitle))
                if (desk.MenuBarTitles(window, image).size() == PlayMenus().Titles().size())
                    frame = window;
            return frame != 0;
        },
        kWait);
    return frame;
}

WindowId DesktopTest::WaitForOtherWindow(const std::vector<WindowId>& known) {
    const auto end = std::chrono::steady_clock::now() + kWait;
    do {
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), window) == known.end())
                return window;
        std::this_thread::sleep_for(25ms);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

int DesktopTest::WaitForEnd() {
    const int code = program.WaitForExit(kWait);
    if (code == -2)
        program.Stop();
    return code;
}

const MenuLayout& DesktopTest::PlayMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "128.menu").string());
    return layout;
}

} // namespace desktoptest
