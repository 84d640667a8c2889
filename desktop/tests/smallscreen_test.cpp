// Laptops' screens: on a 1366 x 768 display with a task bar of 40 rows along its bottom, the
// portal, the play frame maximised and restored and the dialogs a new user meets first (Game ›
// New › Engine Match..., the options sheet, File › Open..., Analysis › Engine Management...), and
// on a 1280 x 720 one the database window with its chooser and the engine dialog of Add
// Kibitzer... with its engine's parameters, each lie whole inside the work area, title bar and
// frame included; their OK and Cancel buttons, as a screen reader finds them, lie inside their
// window; the board lies whole inside the play frame. The frame the user restored comes back
// restored after a restart, and one left reaching beyond the screen's edges or with its foot
// under the task bar comes back with its whole frame, the window manager's borders included,
// inside the work area.
#include "desktop/harness/clientlist.h"
#include "desktop/harness/commandrun.h"
#include "desktop/harness/desktoppanel.h"
#include "desktop/harness/framewatch.h"
#include "desktop/tests/desktoptest.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The height of the laptops' task bar.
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

// A path on a display of its own, of the screen's size, with a task bar.
class SmallScreenPath : public DesktopTest {
protected:
    SmallScreenPath(int width, int height) : width_(width), height_(height) {}
    void SetUp() override {
        DesktopTest::SetUp();
        laptop_ = std::make_unique<VirtualDisplay>(width_, height_);
        ASSERT_TRUE(laptop_->Ready()) << laptop_->Problem();
        taskBar_ = std::make_unique<desktop::DesktopPanel>(width_, height_, kTaskBarHeight, kWait);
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
            << "the board lies at " << Described(place) << ", the frame at " << Described(client)
            << "; " << desk.Shot(name + "-board-cut-off");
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

    // Opens the frame's File menu with a click on its title, checks that the menu lies whole in
    // the work area and that the click chose none of its items (a menu moved over the pointer
    // to stay on the screen lies under it), and chooses Quit with a click on its item, as a
    // user does; the program's exit code.
    int QuitByTheFileMenu(WindowId frame, const std::string& name) {
        const std::vector<Rect> titles =
            desk.StandingMenuBarTitles(frame, PlayMenus().Titles().size(), kWait);
        EXPECT_FALSE(titles.empty()) << desk.Shot(name + "-no-menu-bar");
        if (titles.empty())
            return -1;
        desk.Click(titles[0].x + titles[0].width / 2, titles[0].y + titles[0].height / 2);
        const Accessible first = Tree().WaitFor("menu item", "Open\\.\\.\\.", kWait);
        const Accessible quit = Tree().WaitFor("menu item", "Quit", kWait);
        EXPECT_TRUE(first && quit)
            << "the File menu did not stay open; " << desk.Shot(name + "-no-file-menu");
        if (!first || !quit)
            return -1;
        const Rect top = Tree().Info(first).extents;
        const Rect bottom = Tree().Info(quit).extents;
        EXPECT_TRUE(Inside(top, WorkArea()) && Inside(bottom, WorkArea()))
            << "the File menu runs from " << Described(top) << " to " << Described(bottom)
            << ", beyond the work area; " << desk.Shot(name + "-file-menu-beyond");
        desk.Shot(name + "-file-menu");
        desk.Click(bottom.x + bottom.width / 2, bottom.y + bottom.height / 2);
        return WaitForEnd();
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
    int width_;
    int height_;
    std::unique_ptr<VirtualDisplay> laptop_;
    std::unique_ptr<desktop::DesktopPanel> taskBar_;
};

// The screen of many laptops.
class LaptopScreenPath : public SmallScreenPath {
protected:
    LaptopScreenPath() : SmallScreenPath(1366, 768) {}
};

// The smallest laptops' screen.
class SmallLaptopScreenPath : public SmallScreenPath {
protected:
    SmallLaptopScreenPath() : SmallScreenPath(1280, 720) {}
};

TEST_F(LaptopScreenPath, ThePlayFrameAndTheFirstDialogsLieWholeInTheWorkArea) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    ExpectWhollyInTheWorkArea(portal, "portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    // The frame first shows maximised, as a fresh user's settings keep it: the window manager
    // knows it so and fills the work area with it.
    const bool maximizedByManager =
        WaitUntil([&] { return desktop::IsMaximizedByWindowManager(frame); });
    desk.WaitForRect(
        frame, [&](const Rect& now) { return Framed(now, frame) == WorkArea(); }, kWait);
    ExpectWhollyInTheWorkArea(frame, "play-frame");
    ASSERT_TRUE(maximizedByManager)
        << "the window manager does not keep the frame maximised; " << desk.Shot("not-maximised");
    EXPECT_EQ(Framed(desk.WindowRect(frame), frame), WorkArea())
        << "the maximised frame lies at " << Described(Framed(desk.WindowRect(frame), frame));
    ExpectBoardWhole(frame, "play-frame");

    // Restored, the frame takes a smaller place inside the work area; maximised again, it fills
    // the work area again.
    const Rect maximised = desk.WindowRect(frame);
    ASSERT_TRUE(DoubleClickTitleBar(frame,
                                    [&](const Rect& now) {
                                        return now.width < maximised.width &&
                                               now.height < maximised.height;
                                    }))
        << "the frame was not restored; " << desk.Shot("not-restored");
    WaitForSettledWindow(frame);
    EXPECT_FALSE(desktop::IsMaximizedByWindowManager(frame));
    ExpectWhollyInTheWorkArea(frame, "restored");
    ExpectBoardWhole(frame, "restored");
    const Rect restored = desk.WindowRect(frame);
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

    // Restored by the user, the frame comes back restored, at its place, after a restart.
    ASSERT_TRUE(DoubleClickTitleBar(frame, [&](const Rect& now) { return now == restored; }))
        << "the frame was not restored again; " << desk.Shot("not-restored-again");
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
    ASSERT_EQ(WaitForEnd(), 0);
    const WindowId portalAgain = StartToPortal();
    ASSERT_NE(portalAgain, 0u) << desk.Shot("no-portal-again");
    const WindowId again = OpenPlayFrame(portalAgain);
    ASSERT_NE(again, 0u) << desk.Shot("no-play-frame-again");
    EXPECT_FALSE(desktop::IsMaximizedByWindowManager(again)) << desk.Shot("maximised-again");
    EXPECT_EQ(desk.WindowRect(again), restored)
        << "the frame came back at " << Described(desk.WindowRect(again)) << ", not at "
        << Described(restored) << "; " << desk.Shot("elsewhere-again");
    ExpectWhollyInTheWorkArea(again, "restarted");

    // Left with its foot a few rows under the task bar, the frame comes back after a restart
    // at its size and column with its whole frame in the work area, the window manager's
    // handle along its foot included: openbox's handle is wider than the program's own border,
    // so the foot meets the work area's foot.
    const int underTheTaskBar = WorkArea().Bottom() - Framed(restored, again).height + 12 +
                                ManagedWindow::Read(again).frameTop;
    desk.MoveWindow(again, restored.x, underTheTaskBar);
    ASSERT_TRUE(desk.WaitForRect(
        again, [&](const Rect& now) { return Framed(now, again).Bottom() > WorkArea().Bottom(); },
        kWait))
        << "the frame did not move under the task bar from " << Described(restored) << " to "
        << underTheTaskBar << ", it lies at " << Described(Framed(desk.WindowRect(again), again))
        << " (framed); " << desk.Shot("not-under-task-bar");
    const Rect under = desk.WindowRect(again);
    desk.Shot("under-task-bar");
    ASSERT_TRUE(desk.ClickMenuPath(again, PlayMenus(), "File", "Quit", kWait));
    ASSERT_EQ(WaitForEnd(), 0);
    desktop::FrameWatch frames;
    const WindowId portalLast = StartToPortal();
    ASSERT_NE(portalLast, 0u) << desk.Shot("no-portal-last");
    const WindowId last = OpenPlayFrame(portalLast);
    ASSERT_NE(last, 0u) << desk.Shot("no-play-frame-last");
    WaitForSettledWindow(last);
    ExpectWhollyInTheWorkArea(last, "foot-brought-back");
    // The frame shows at its place at once: it never showed under the task bar first.
    const std::vector<desktop::FramePlace> places = frames.PlacesSinceShown(last);
    ASSERT_FALSE(places.empty()) << "the frame's showing was not seen";
    EXPECT_EQ(places.size(), 1u) << "the frame moved after it showed, from " << places.front().x
                                 << "," << places.front().y << " to " << places.back().x << ","
                                 << places.back().y;
    const Rect back = desk.WindowRect(last);
    EXPECT_EQ(back.x, under.x);
    EXPECT_EQ(back.width, under.width);
    EXPECT_EQ(back.height, under.height);
    EXPECT_EQ(Framed(back, last).Bottom(), WorkArea().Bottom())
        << "the frame came back at " << Described(Framed(back, last)) << " (framed)";
    ASSERT_TRUE(desk.ClickMenuPath(last, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

// The database window a user opens from the play frame, its chooser, and the engine dialog of
// Add Kibitzer... with the parameters of the engine it offers: Fairy-Stockfish's long list of
// options makes the parameter dialog the tallest a new user meets. Then the frame, left
// reaching beyond the screen's edges, comes back whole after a restart.
TEST_F(SmallLaptopScreenPath, TheDatabaseWindowAndTheEngineDialogsLieWholeInTheWorkArea) {
    CopyFischerGames(program.Home());
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Open Database...", kWait))
        << desk.Shot("no-open-database-item");
    const WindowId chooser = WaitForOtherWindow({portal, frame});
    ASSERT_NE(chooser, 0u) << "Open Database showed nothing; " << desk.Shot("no-chooser");
    ExpectWhollyInTheWorkArea(chooser, "database-chooser");
    ExpectButtonsShown(chooser, {"Open|OK", "Cancel"}, "database-chooser");
    desk.Type((program.Home() / "Fischer games.rzh").string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(chooser, kWait)) << desk.Shot("chooser-stays");
    const WindowId database = WaitForTitled("Fischer games");
    ASSERT_NE(database, 0u) << desk.Shot("no-database-window");
    WaitForSettledWindow(database);
    ExpectWhollyInTheWorkArea(database, "database-window");
    ASSERT_TRUE(desk.CloseByWindowManager(database, kWait)) << desk.Shot("database-stays");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "Analysis", "Add Kibitzer...", kWait))
        << desk.Shot("no-add-kibitzer-item");
    const WindowId engines = WaitForOtherWindow({portal, frame});
    ASSERT_NE(engines, 0u) << "Add Kibitzer showed nothing; " << desk.Shot("no-engine-dialog");
    ExpectWhollyInTheWorkArea(engines, "engine-dialog");
    ExpectButtonsShown(engines, {"OK", "Cancel"}, "engine-dialog");
    // Fairy-Stockfish, chosen in the list where it is installed, brings the longest list of
    // parameters; else the engine the dialog offers shows its own.
    if (std::filesystem::exists("/usr/games/fairy-stockfish")) {
        const Accessible fairy = Tree().WaitFor("list item", "Fairy-Stockfish", kWait, true,
                                                TreeWindow(Tree(), engines));
        ASSERT_TRUE(fairy) << Tree().Describe(TreeWindow(Tree(), engines));
        const Rect row = Tree().Info(fairy).extents;
        desk.Click(row.x + row.width / 2, row.y + row.height / 2);
        ASSERT_TRUE(WaitForSelected(Tree(), fairy)) << desk.Shot("fairy-stockfish-not-chosen");
    }
    ASSERT_TRUE(PressButton(engines, "Param.*")) << desk.Shot("no-parameters-button");
    const WindowId parameters = WaitForOtherWindow({portal, frame, engines});
    ASSERT_NE(parameters, 0u) << "Parameters showed nothing; " << desk.Shot("no-parameters");
    ExpectWhollyInTheWorkArea(parameters, "engine-parameters");
    ExpectButtonsShown(parameters, {"OK", "Cancel"}, "engine-parameters");
    ASSERT_TRUE(PressButton(parameters, "Cancel")) << desk.Shot("no-parameters-cancel");
    ASSERT_TRUE(desk.WaitForWindowGone(parameters, kWait)) << desk.Shot("parameters-stay");
    ASSERT_TRUE(PressButton(engines, "Cancel")) << desk.Shot("no-engine-cancel");
    ASSERT_TRUE(desk.WaitForWindowGone(engines, kWait)) << desk.Shot("engine-dialog-stays");

    // A frame the user left reaching beyond the screen's edges (as one placed on a larger
    // screen does) comes back after a restart whole inside the work area, at its size.
    const Rect maximised = desk.WindowRect(frame);
    ASSERT_TRUE(DoubleClickTitleBar(frame,
                                    [&](const Rect& now) {
                                        return now.width < maximised.width &&
                                               now.height < maximised.height;
                                    }))
        << "the frame was not restored; " << desk.Shot("not-restored");
    const Rect restored = desk.WindowRect(frame);
    const int beyondX = WorkArea().Right() - restored.width / 2;
    const int beyondY = WorkArea().Bottom() - restored.height / 2;
    desk.MoveWindow(frame, beyondX, beyondY);
    ASSERT_TRUE(desk.WaitForRect(
        frame, [&](const Rect& now) { return now.x > restored.x && now.y > restored.y; }, kWait))
        << "the frame did not move beyond the screen's edges; " << desk.Shot("not-moved");
    desk.Shot("moved-beyond");
    ASSERT_EQ(QuitByTheFileMenu(frame, "moved-beyond"), 0);
    const WindowId portalAgain = StartToPortal();
    ASSERT_NE(portalAgain, 0u) << desk.Shot("no-portal-again");
    const WindowId again = OpenPlayFrame(portalAgain);
    ASSERT_NE(again, 0u) << desk.Shot("no-play-frame-again");
    WaitForSettledWindow(again);
    ExpectWhollyInTheWorkArea(again, "brought-back");
    EXPECT_EQ(desk.WindowRect(again).width, restored.width);
    EXPECT_EQ(desk.WindowRect(again).height, restored.height);
    // Brought up to the work area's foot, the window manager's handle included.
    EXPECT_EQ(Framed(desk.WindowRect(again), again).Bottom(), WorkArea().Bottom())
        << "the frame came back at " << Described(Framed(desk.WindowRect(again), again))
        << " (framed)";
    ASSERT_TRUE(desk.ClickMenuPath(again, PlayMenus(), "File", "Quit", kWait));
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace desktoptest
