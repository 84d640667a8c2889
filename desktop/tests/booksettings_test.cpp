// Edit Book Settings: in the play frame the book settings' key, F4, opens the book options over
// the window (the engine's book settings); the Handicap preset and OK make them the program's,
// and the settings file the program leaves behind holds the preset's five numbers as a normal
// book. A second F4 opens the dialog on them again, and Cancel keeps them.
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

#include <string>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace booksettings {

// The book options' title, size and Handicap preset button, in its description's units.
constexpr const char* kBookOptionsTitle = "^Book Options$";
constexpr int kBookOptionsWidth = 263;
constexpr int kBookOptionsHeight = 192;
constexpr std::pair<int, int> kHandicapPreset{47, 152};
constexpr std::pair<int, int> kOkButton{32, 177};

class BookSettingsPath : public DesktopTest {
protected:
    // Presses F4 in the frame and waits for the book options; 0 when they did not come.
    WindowId OpenBookOptions(WindowId frame) {
        if (!desk.WaitForActive(frame, kWait))
            return 0;
        desk.Key("F4");
        WindowId dialog = 0;
        WaitUntil([&] {
            const std::vector<WindowId> found = desk.FindWindows(kBookOptionsTitle);
            dialog = found.empty() ? 0 : found.front();
            return dialog != 0;
        });
        if (dialog != 0)
            WaitForSettledWindow(dialog);
        return dialog;
    }
    // An integer of the group "BookSettings" in the settings file; -1 when missing.
    int StoredNumber(const char* key) const {
        RZConfig config(DirEntry(SString(program.MainSettings().c_str())));
        config.OpenGroup(SString("BookSettings"));
        std::int32_t value = -1;
        config.ReadInt(key, value);
        return value;
    }
};

TEST_F(BookSettingsPath, TheKeyOpensTheBookOptionsAndOkKeepsTheirPreset) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    WaitForSettledWindow(frame);

    const WindowId dialog = OpenBookOptions(frame);
    ASSERT_NE(dialog, 0u) << "F4 opened no book options; " << desk.Shot("no-book-options");
    desk.Shot("book-options");
    ClickDialogPlace(dialog, kHandicapPreset, kBookOptionsWidth, kBookOptionsHeight);
    desk.Shot("book-options-handicap", desk.SettledScreen(kWait));
    ClickDialogPlace(dialog, kOkButton, kBookOptionsWidth, kBookOptionsHeight);
    ASSERT_TRUE(desk.WaitForWindowGone(dialog, kWait)) << desk.Shot("book-options-stay");

    // Opened again on the preset, cancelled: nothing changes.
    const WindowId again = OpenBookOptions(frame);
    ASSERT_NE(again, 0u) << "the second F4 opened nothing; " << desk.Shot("no-second-options");
    desk.Shot("book-options-again");
    desk.Key("Escape");
    ASSERT_TRUE(desk.WaitForWindowGone(again, kWait)) << desk.Shot("second-options-stay");

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
    // The Handicap preset: a normal book (type 1) with 70, 0, 0, 50 and 20.
    EXPECT_EQ(StoredNumber("BookType"), 1);
    EXPECT_EQ(StoredNumber("Stat0"), 70);
    EXPECT_EQ(StoredNumber("Weight0"), 0);
    EXPECT_EQ(StoredNumber("Learn0"), 0);
    EXPECT_EQ(StoredNumber("MinGames0"), 50);
    EXPECT_EQ(StoredNumber("MaxMove0"), 20);
}

} // namespace booksettings
} // namespace desktoptest
