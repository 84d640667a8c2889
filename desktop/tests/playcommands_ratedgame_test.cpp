// A rated game from the play frame's menus: at the sparring level Game › New › Rated Game asks
// for a blitz time control first; cancelled, no rated game starts; a blitz level confirmed
// leads on to the rated-game dialog. At a blitz level the rated-game dialog opens at once, and
// its confirmation starts the game, which Quit stops with the program.
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

class PlayCommandsRatedGamePath : public DesktopTest {
protected:
    // Game › New › Rated Game: the window it opened (0 for none), painted and shot.
    WindowId OpenRatedGame(WindowId portal, WindowId frame, const std::string& shot) {
        if (!PressSubMenuItem(frame, "Game", "New", "Rated Game"))
            return 0;
        const WindowId dialog = WaitForOtherWindow({portal, frame});
        if (dialog != 0)
            ShootPainted(dialog, shot);
        return dialog;
    }
    void ShootPainted(WindowId window, const std::string& name) {
        const Rect area = desk.WindowRect(window);
        desk.Shot(name, desk.WaitForScreen(
                            [&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                            kWait));
    }
};

TEST_F(PlayCommandsRatedGamePath, ARatedGameAsksForATimeControlFirstAndThenStarts) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // The sparring level: no time control.
    ASSERT_TRUE(PressSubMenuItem(frame, "Game", "Level", "Sparring")) << desk.Shot("no-level");
    const WindowId sparring = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sparring, 0u) << desk.Shot("no-sparring");
    ASSERT_EQ(desk.WindowTitle(sparring), "Sparring") << desk.Shot("not-sparring");
    ASSERT_TRUE(desk.WaitForActive(sparring, kWait)) << desk.Shot("sparring-not-active");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sparring, kWait)) << desk.Shot("sparring-stays");

    // The rated game asks for a blitz level; cancelled, nothing follows.
    WindowId blitz = OpenRatedGame(portal, frame, "blitz-before-rated-game");
    ASSERT_NE(blitz, 0u) << "New › Rated Game showed nothing; " << desk.Shot("no-blitz");
    ASSERT_EQ(desk.WindowTitle(blitz), "Blitz time control") << desk.Shot("not-blitz");
    ASSERT_TRUE(desk.WaitForActive(blitz, kWait)) << desk.Shot("blitz-not-active");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(blitz, kWait)) << desk.Shot("blitz-stays");

    // Asked again (the level is still no time control), the blitz level confirmed leads on to
    // the rated-game dialog.
    blitz = OpenRatedGame(portal, frame, "blitz-again");
    ASSERT_NE(blitz, 0u) << desk.Shot("no-blitz-again");
    ASSERT_EQ(desk.WindowTitle(blitz), "Blitz time control")
        << "a cancelled blitz level must not start a rated game; " << desk.Shot("not-blitz-again");
    ASSERT_TRUE(desk.WaitForActive(blitz, kWait)) << desk.Shot("blitz-again-not-active");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(blitz, kWait)) << desk.Shot("blitz-again-stays");
    const WindowId rated = WaitForOtherWindow({portal, frame});
    ASSERT_NE(rated, 0u) << desk.Shot("no-rated-game");
    ASSERT_EQ(desk.WindowTitle(rated), "Rated game") << desk.Shot("not-rated-game");
    ShootPainted(rated, "rated-game-dialog");
    ASSERT_TRUE(desk.WaitForActive(rated, kWait)) << desk.Shot("rated-not-active");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(rated, kWait)) << desk.Shot("rated-stays");

    // Now at a blitz level, the rated-game dialog opens at once; its confirmation starts the
    // game.
    const WindowId direct = OpenRatedGame(portal, frame, "rated-game-direct");
    ASSERT_NE(direct, 0u) << desk.Shot("no-rated-game-direct");
    EXPECT_EQ(desk.WindowTitle(direct), "Rated game") << desk.Shot("not-rated-game-direct");
    ASSERT_TRUE(desk.WaitForActive(direct, kWait)) << desk.Shot("direct-not-active");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(direct, kWait)) << desk.Shot("direct-stays");
    WaitForSettledWindow(frame);
    desk.Shot("rated-game-started");

    // Quit stops the running rated game and ends the program.
    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace desktoptest
