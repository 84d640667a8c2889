// Product play commands: in the play frame, Game › Level › Sparring opens the sparring dialog,
// where the hardest depth is chosen and confirmed; Game › New › Friendly Game opens the friendly
// game dialog, where the clock is switched on and confirmed; the program keeps both choices in
// its settings file.
#include "app/settings/rzconfig.h"
#include "desktop/tests/desktoptest.h"

namespace desktoptest {
namespace {

// The sparring dialog's size and the middle of its hardest radio button's circle, in its
// description's dialog units: the window scales them alike in both directions.
constexpr int kSparringWidth = 200;
constexpr int kSparringHeight = 140;
constexpr int kRadioX = 21;
constexpr int kHardestY = 77;

class ProductPlayCommandsPath : public DesktopTest {
protected:
    // Opens the menu of the title, points at its submenu and clicks the submenu's item, as
    // the menu resource orders them; false when a step found nothing to click.
    bool ClickSubMenuItem(WindowId frame, const std::string& title, const std::string& submenu,
                          const std::string& item) {
        const MenuLayout& menus = PlayMenus();
        const int titleIndex = menus.TitleIndex(title);
        const int subIndex = menus.ItemIndex(titleIndex, submenu);
        if (titleIndex < 0 || subIndex < 0)
            return false;
        const desktop::MenuEntry& sub = menus.Titles()[std::size_t(titleIndex)]
                                            .items[std::size_t(ItemPosition(titleIndex, subIndex))];
        // The item's place counted from the submenu's end: the frame may leave out items of
        // the resource before it.
        int fromEnd = -1;
        for (int i = static_cast<int>(sub.items.size()) - 1, shown = 1; i >= 0; --i) {
            if (sub.items[std::size_t(i)].separator)
                continue;
            if (Plain(sub.items[std::size_t(i)].label) == Plain(item))
                fromEnd = shown;
            ++shown;
        }
        if (fromEnd < 0)
            return false;
        const Rect menu = desk.OpenMenu(frame, titleIndex, kWait);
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

    // The stored number and flag of the play settings ("Playing"); -1 when the file does not
    // hold the key.
    static int StoredPlayNumber(const std::filesystem::path& file, const char* key) {
        if (!std::filesystem::exists(file))
            return -1;
        RZConfig config(DirEntry(SString(file.c_str())));
        config.OpenGroup(SString("Playing"));
        int value = 0;
        return config.ReadInt(SString(key), value) ? value : -1;
    }
    static int StoredPlayFlag(const std::filesystem::path& file, const char* key) {
        if (!std::filesystem::exists(file))
            return -1;
        RZConfig config(DirEntry(SString(file.c_str())));
        config.OpenGroup(SString("Playing"));
        bool value = false;
        return config.ReadBool(SString(key), value) ? int(value) : -1;
    }

private:
    // The position among all items (separators too) of the title's n-th shown item.
    static int ItemPosition(int title, int shown) {
        const auto& items = PlayMenus().Titles()[std::size_t(title)].items;
        for (int i = 0, seen = 0; i < static_cast<int>(items.size()); ++i) {
            if (items[std::size_t(i)].separator)
                continue;
            if (seen++ == shown)
                return i;
        }
        return -1;
    }
    // A label without "&" marks, dots and case.
    static std::string Plain(const std::string& label) {
        std::string plain;
        for (char c : label)
            if (c != '&' && c != '.')
                plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return plain;
    }
};

TEST_F(ProductPlayCommandsPath, TheSparringAndFriendlyDialogsOpenFromTheMenusAndKeepTheirChoice) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const WindowId frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");

    // Game › Level › Sparring: the hardest depth, the fifth radio button, confirmed.
    ASSERT_TRUE(ClickSubMenuItem(frame, "Game", "Level", "Sparring")) << desk.Shot("no-level-menu");
    const WindowId sparring = WaitForOtherWindow({portal, frame});
    ASSERT_NE(sparring, 0u) << "Level › Sparring showed nothing; " << desk.Shot("no-sparring");
    EXPECT_EQ(desk.WindowTitle(sparring), "Sparring") << desk.Shot("not-sparring");
    const Rect sparringArea = desk.WindowRect(sparring);
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, sparringArea); }, kWait);
    desk.Shot("sparring-dialog", image);
    desk.Click(sparringArea.x + sparringArea.width * kRadioX / kSparringWidth,
               sparringArea.y + sparringArea.height * kHardestY / kSparringHeight);
    image = desk.SettledScreen(kWait);
    desk.Shot("sparring-hardest", image);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sparring, kWait)) << desk.Shot("sparring-stays");

    // Game › New › Friendly Game: the clock switched on (Alt+U), confirmed.
    ASSERT_TRUE(ClickSubMenuItem(frame, "Game", "New", "Friendly Game"))
        << desk.Shot("no-new-menu");
    const WindowId friendly = WaitForOtherWindow({portal, frame});
    ASSERT_NE(friendly, 0u) << "New › Friendly Game showed nothing; " << desk.Shot("no-friendly");
    EXPECT_EQ(desk.WindowTitle(friendly), "Friendly game") << desk.Shot("not-friendly");
    const Rect friendlyArea = desk.WindowRect(friendly);
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return Desktop::IsPainted(now, friendlyArea); }, kWait);
    desk.Shot("friendly-dialog", image);
    desk.Key("alt+u");
    image = desk.SettledScreen(kWait);
    desk.Shot("friendly-clock-on", image);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(friendly, kWait)) << desk.Shot("friendly-stays");
    desk.Shot("new-friendly-game", desk.SettledScreen(kWait));

    ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait))
        << desk.Shot("no-file-menu");
    ASSERT_EQ(WaitForEnd(), 0);
    EXPECT_EQ(StoredPlayNumber(program.MainSettings(), "SparringLevel"), 4)
        << program.MainSettings();
    EXPECT_EQ(StoredPlayFlag(program.MainSettings(), "HandicapUseClock"), 1)
        << program.MainSettings();
}

} // namespace
} // namespace desktoptest
