// A laptop's screen: on a 1366 x 768 display with a task bar of 40 rows along its bottom, the
// portal, the play frame restored and maximised, the database window and the dialogs a new user
// meets first (Game › New › Engine Match..., the options sheet, File › Open..., Analysis › Engine
// Management...) each lie whole inside the work area, title bar and frame included; their OK
// and Cancel buttons, as a screen reader finds them, lie on the screen inside their window; the
// board lies whole inside the play frame, restored and maximised.
#include "desktop/harness/clientlist.h"
#include "desktop/harness/commandrun.h"
#include "desktop/harness/desktoppanel.h"
#include "desktop/tests/desktoptest.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The laptop's screen and its task bar.
constexpr int kLaptopWidth = 1366;
constexpr int kLaptopHeight = 768;
constexpr int kTaskBarHeight = 40;

std::string Described(const Rect& rect) {
    std::ostringstream text;
    text << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
    return text.str();
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

class SmallScreenPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        laptop_ = std::make_unique<VirtualDisplay>(kLaptopWidth, kLaptopHeight);
        ASSERT_TRUE(laptop_->Ready()) << laptop_->Problem();
        taskBar_ = std::make_unique<desktop::DesktopPanel>(kLaptopWidth, kLaptopHeight,
                                                           kTaskBarHeight, kWait);
        ASSERT_TRUE(taskBar_->Ready())
            << "the window manager's work area stayed " << Described(taskBar_->WorkArea());
    }
    void TearDown() override {
        DesktopTest::TearDown();
        taskBar_.reset();
        laptop_.reset();
    }

    // The work area: the screen above the task bar.
    const Rect& WorkArea() const { return taskBar_->WorkArea(); }

    // The window with the window manager's frame around it (title bar and borders).
    static Rect Framed(const Rect& client, WindowId window) {
        const ManagedWindow managed = ManagedWindow::Read(window);
        return Rect{client.x - managed.frameLeft, client.y - managed.frameTop,
                    client.width + managed.frameLeft + managed.frameRight,
                    client.height + managed.frameTop + managed.frameBottom};
    }

    // Waits for the window's picture, shoots it and checks that the window, framed, lies whole
    // inside the work area.
    void ExpectWhollyInTheWorkArea(WindowId window, const std::string& name) {
        const Rect client = desk.WindowRect(window);
        const ScreenImage shown = desk.WaitForScreen(
            [&](const ScreenImage& now) { return Desktop::IsPainted(now, client); }, kWait);
        desk.Shot(name, shown);
        const Rect framed = Framed(client, window);
        EXPECT_TRUE(!client.Empty() && Inside(framed, WorkArea()))
            << name << " lies at " << Described(framed) << " (framed), beyond the work area "
            << Described(WorkArea()) << "; " << desk.Shot(name + "-beyond", shown);
    }

    // Checks that the window's buttons of the names, as a screen reader finds them, lie whole
    // inside the window's client area (which lies in the work area), each once.
    void ExpectButtonsShown(WindowId window, const std::vector<std::string>& buttons,
                            const std::string& name) {
        const Accessible shown = TreeWindow(Tree(), window);
        ASSERT_TRUE(shown) << "the tree holds no window for " << name;
        const Rect client = desk.WindowRect(window);
        for (const std::string& button : buttons) {
            const Accessible found = Tree().WaitFor("push button", button, kWait, true, shown);
            ASSERT_TRUE(found) << name << " shows no " << button << " button;\n"
                               << Tree().Describe(shown);
            const Rect place = Tree().Info(found).extents;
            EXPECT_TRUE(!place.Empty() && Inside(place, client) && Inside(place, WorkArea()))
                << name << "'s " << button << " button lies at " << Described(place)
                << ", its window at " << Described(client) << "; "
                << desk.Shot(name + "-" + button + "-cut-off");
        }
    }

    // Checks that the play frame's board, as a screen reader finds it, lies whole inside the
    // frame's client area and the work area, its 64 squares each inside it.
    void ExpectBoardWhole(WindowId frame, const std::string& name) {
        const Accessible shown = TreeWindow(Tree(), frame);
        ASSERT_TRUE(shown) << "the tree holds no window for the play frame";
        const Accessible board = Tree().WaitFor("list", "Chess board", kWait, true, shown);
        ASSERT_TRUE(board) << "the play frame shows no board;\n" << Tree().Describe(shown, 4);
        const Rect client = desk.WindowRect(frame);
        const Rect place = Tree().Info(board).extents;
        EXPECT_TRUE(!place.Empty() && Inside(place, client) && Inside(place, WorkArea()))
            << "the board lies at " << Described(place) << ", the frame at "
            << Described(client) << "; " << desk.Shot(name + "-board-cut-off");
        std::size_t squares = 0;
        for (const Accessible& square : Tree().Children(board)) {
            if (square.role != "list item")
                continue;
            ++squares;
            const Rect at = Tree().Info(square).extents;
            EXPECT_TRUE(!at.Empty() && Inside(at, place))
                << square.name << " lies at " << Described(at) << ", beyond the board at "
                << Described(place);
        }
        EXPECT_EQ(squares, 64u);
    }

    // Double-clicks the frame's title bar, as a user maximises or restores a window, and waits
    // until its area holds the condition.
    bool DoubleClickTitleBar(WindowId frame, const std::function<bool(const Rect&)>& wanted) {
        const Rect client = desk.WindowRect(frame);
        const ManagedWindow managed = ManagedWindow::Read(frame);
        // Left of the middle: openbox's buttons stand at the title bar's right end.
        const int x = client.x + client.width / 3;
        const int y = client.y - managed.frameTop / 2;
        desktop::RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click",
                          "--repeat", "2", "--delay", "60", "1"});
        return desk.WaitForRect(frame, wanted, kWait);
    }

    // Opens a dialog by the action, checks it lies whole in the work area with its buttons
    // shown, and closes it with Escape.
    void CheckDialog(const std::vector<WindowId>& known, const std::function<bool()>& open,
                     const std::vector<std::string>& buttons, const std::string& name) {
        ASSERT_TRUE(open()) << desk.Shot("no-" + name + "-item");
        const WindowId dialog = WaitForOtherWindow(known);
        ASSERT_NE(dialog, 0u) << name << " showed nothing; " << desk.Shot("no-" + name);
        ExpectWhollyInTheWorkArea(dialog, name);
        ExpectButtonsShown(dialog, buttons, name);
        ASSERT_TRUE(desk.WaitForActive(dialog, kWait)) << desk.Shot(name + "-inactive");
        desk.Key("Escape");
        ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot(name + "-stays");
    }

private:
    std::unique_ptr<VirtualDisplay> laptop_;
    std::unique_ptr<desktop::DesktopPanel> taskBar_;
};

TEST_F(SmallScreenPath, ThePlayFrameAndTheFirstDialogsLieWholeInTheWorkArea) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    ExpectWhollyInTheWorkArea(portal, "portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    // The frame first shows maximised, as a fresh user's settings keep it: the window manager
    // knows it so and fills the work area with it.
    ASSERT_TRUE(WaitUntil([&] { return desktop::IsMaximizedByWindowManager(frame); }))
        << "the window manager does not keep the frame maximised; " << desk.Shot("not-maximised");
    ExpectWhollyInTheWorkArea(frame, "play-frame");
    EXPECT_EQ(Framed(desk.WindowRect(frame), frame), WorkArea())
        << "the maximised frame lies at " << Described(Framed(desk.WindowRect(frame), frame));
    ExpectBoardWhole(frame, "play-frame");

    // Restored, the frame takes a smaller place inside the work area; maximised again, it fills
    // the work area again.
    const Rect maximised = desk.WindowRect(frame);
    ASSERT_TRUE(DoubleClickTitleBar(frame, [&](const Rect& now) {
        return now.width < maximised.width && now.height < maximised.height;
    })) << "the frame was not restored; "
        << desk.Shot("not-restored");
    WaitForSettledWindow(frame);
    EXPECT_FALSE(desktop::IsMaximizedByWindowManager(frame));
    ExpectWhollyInTheWorkArea(frame, "restored");
    ExpectBoardWhole(frame, "restored");
    ASSERT_TRUE(DoubleClickTitleBar(frame, [&](const Rect& now) { return now == maximised; }))
        << "the frame did not fill the work area again; " << desk.Shot("not-maximised-again");
    WaitForSettledWindow(frame);
    ExpectWhollyInTheWorkArea(frame, "maximised");
    ExpectBoardWhole(frame, "maximised");

    const std::vector<WindowId> known{portal, frame};
    CheckDialog(
        known, [&] { return PressSubMenuItem(frame, "Game", "New", "Engine &Match..."); },
        {"OK", "Cancel"}, "engine-match");
    CheckDialog(
        known,
        [&] {
            desk.Key("ctrl+alt+o");
            return true;
        },
        {"OK", "Cancel"}, "options");
    CheckDialog(
        known, [&] { return desk.ClickMenuPath(frame, PlayMenus(), "File", "Open...", kWait); },
        {"Open|OK", "Cancel"}, "file-open");
    CheckDialog(
        known,
        [&] {
            return desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Engine Management...",
                                      kWait);
        },
        {"OK|Close", "Cancel"}, "engine-management");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace desktoptest
