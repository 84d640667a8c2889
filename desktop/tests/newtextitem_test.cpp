// A text item made from the menus: the Fischer games with a text that links to the second
// game. The user opens that text from the database window and copies its link; the database
// window's Edit > New Text... asks for the new text's title and opens the editor on the empty
// text; the user types a line and pastes the link into it, and File > Store Text adds the text to
// the database. Closed and opened again from the list's last row, the text shows with its link,
// and a double click on the link opens the linked game.
#include "app/db/database/rzgdatabase.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/gamelink.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textfragment.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

// The editor's background and a link's colour.
constexpr Rgb kEditorBackground{0xFE, 0xFD, 0xE8};
constexpr Rgb kLinkColour{0xB7, 0x08, 0x01};
constexpr int kLinkTolerance = 40;
// A player of the database's second game, as the game window's title shows it.
constexpr const char* kSecondGamePlayer = "Addison";

// Appends a text whose first character is a link to the database's second game.
void AppendLinkText(const std::filesystem::path& database) {
    RzgDatabase db(SString(database.c_str()), false, false);
    GameHeader second;
    ASSERT_EQ(db.LoadHeader(2, &second), 0);
    TextBuilder body;
    body.Append(SString(" the second game\r"));
    RZText text;
    EditorLinkManager links;
    ASSERT_TRUE(text.InsertFragment(body, 0, body.GetLength(), 0, links, false));
    ASSERT_EQ(text.InsertLink(0, std::make_unique<GameLink>(second), false), 1);
    SString chars;
    SString format;
    ASSERT_TRUE(text.Save(chars, format));
    RZTextItem item;
    item.SetTitle(SString("Links"), 0);
    item.SetText(chars, 0);
    item.SetFormat(format, 0);
    ASSERT_EQ(db.AppendTextItem(&item), 0);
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

// The links shown in the area, left to right and line by line: the runs of the link colour,
// a gap of more than a few pixels parting two.
std::vector<Rect> LinkRuns(const ScreenImage& image, const Rect& area) {
    constexpr int kGap = 12;
    std::vector<Rect> runs;
    const Rect inked = image.FindColour(area, kLinkColour, kLinkTolerance);
    if (inked.Empty())
        return runs;
    // The lines: runs of rows holding the colour.
    std::vector<std::pair<int, int>> lines;
    for (int y = inked.y; y < inked.Bottom(); ++y) {
        const bool ink =
            image.CountColour(Rect{inked.x, y, inked.width, 1}, kLinkColour, kLinkTolerance) > 0;
        if (ink && (lines.empty() || lines.back().second < y - 1))
            lines.emplace_back(y, y);
        else if (ink)
            lines.back().second = y;
    }
    for (const auto& [top, bottom] : lines) {
        int start = -1;
        int last = -1;
        for (int x = inked.x; x <= inked.Right(); ++x) {
            const bool ink =
                x < inked.Right() && image.CountColour(Rect{x, top, 1, bottom - top + 1},
                                                       kLinkColour, kLinkTolerance) > 0;
            if (ink) {
                if (start < 0)
                    start = x;
                last = x;
            } else if (start >= 0 && x - last > kGap) {
                runs.push_back(Rect{start, top, last - start + 1, bottom - top + 1});
                start = -1;
            }
        }
        if (start >= 0)
            runs.push_back(Rect{start, top, last - start + 1, bottom - top + 1});
    }
    return runs;
}

class NewTextItemPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        AppendLinkText(program.Home() / "Fischer games.rzh");
        headersBefore = std::filesystem::file_size(program.Home() / "Fischer games.rzh");
    }
    // File > Open Database in the play frame, the Fischer games chosen; the list window.
    WindowId OpenDatabase() {
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, play});
        if (chooser == 0)
            return 0;
        desk.Type("Fischer games");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        const WindowId found = WaitForTitled("Fischer games");
        if (found != 0)
            WaitForSettledWindow(found);
        return found;
    }
    // Return on the list's last row (the newest item): the editor frame that shows it.
    WindowId OpenLastItem(const std::vector<WindowId>& known) {
        desk.Click(desk.WindowRect(list).x + desk.WindowRect(list).width / 2,
                   desk.WindowRect(list).y + desk.WindowRect(list).height / 2);
        desk.Key("ctrl+End");
        desk.Key("Return");
        const WindowId shown = WaitForOtherWindow(known);
        if (shown != 0)
            WaitForSettledWindow(shown);
        return shown;
    }
    // The editor's text area with a link shown in it; empty while there is none.
    Rect ShownLink(const ScreenImage& image, WindowId editor) const {
        const Rect area = image.FindColour(desk.WindowRect(editor), kEditorBackground);
        if (area.Empty() || image.CountColour(area, kLinkColour, kLinkTolerance) < 20)
            return {};
        return image.FindColour(area, kLinkColour, kLinkTolerance);
    }

    // The titles of the program's windows, for a failure's message.
    std::string WindowTitles() const {
        std::string titles;
        for (const WindowId window : desk.FindWindowsOfProcess(program.Pid()))
            titles += "[" + desk.WindowTitle(window) + "] ";
        return titles;
    }

    WindowId portal = 0;
    WindowId play = 0;
    WindowId list = 0;
    std::uintmax_t headersBefore = 0;
};

// The bytes of an item's record in the header file.
constexpr std::uintmax_t kHeaderRecord = 46;

TEST_F(NewTextItemPath, ANewTextTakesAPastedLinkIsStoredAndOpensAgainWithIt) {
    portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    list = OpenDatabase();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");

    // The linking text, its link copied.
    WindowId editor = OpenLastItem({portal, play, list});
    ASSERT_NE(editor, 0u) << desk.Shot("no-editor");
    bool shown = false;
    Rect link;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !(link = ShownLink(now, editor)).Empty(); }, kWait,
        &shown);
    ASSERT_TRUE(shown) << "the linking text did not show; " << desk.Shot("no-link", image);
    const Rect text = image.FindColour(desk.WindowRect(editor), kEditorBackground);
    desk.Click(text.x + text.width / 2, text.y + text.height - 10);
    desk.Key("ctrl+Home");
    desk.Key("shift+Right");
    desk.Shot("link-selected");
    desk.Key("ctrl+c");
    ASSERT_TRUE(WaitUntil([&] { return !desk.Clipboard().empty(); }))
        << "nothing copied; " << desk.Shot("not-copied");
    // The copy outlives the editor, which closes.
    ASSERT_TRUE(desk.CloseByWindowManager(editor, kWait)) << desk.Shot("linking-editor-stays");
    WaitForSettledWindow(list);

    // Edit > New Text...: the title, then the editor on the empty text.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(list, Menus("276.menu"), "Edit", "New Text...", kWait))
        << desk.Shot("no-new-text-item");
    const WindowId asked = WaitForOtherWindow(known);
    ASSERT_NE(asked, 0u) << "no title asked; " << desk.Shot("no-title-dialog");
    WaitForSettledWindow(asked);
    desk.Key("ctrl+a");
    desk.Type("My notes");
    desk.Shot("title");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(asked, kWait)) << desk.Shot("title-stays");
    editor = WaitForOtherWindow(known);
    ASSERT_NE(editor, 0u) << "no editor on the new text; " << desk.Shot("no-new-editor");
    WaitForSettledWindow(editor);
    image = desk.Screen();
    ASSERT_TRUE(ShownLink(image, editor).Empty())
        << "the new text is empty; " << desk.Shot("not-new", image);

    // A line typed and the link pasted.
    const Rect area = image.FindColour(desk.WindowRect(editor), kEditorBackground);
    desk.Click(area.x + area.width / 2, area.y + area.height / 2);
    desk.Type("Read ");
    desk.Key("ctrl+v");
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !ShownLink(now, editor).Empty(); }, kWait, &shown);
    ASSERT_TRUE(shown) << "the pasted link does not show; " << desk.Shot("no-pasted-link", image);
    desk.Shot("edited", image);

    // File > Store Text adds it to the database; the editor closes.
    ASSERT_TRUE(desk.ClickMenuPath(editor, Menus("5120.menu"), "File", "Store Text", kWait))
        << desk.Shot("no-store-item");
    const std::filesystem::path headers = program.Home() / "Fischer games.rzh";
    ASSERT_TRUE(WaitUntil([&] {
        std::error_code failed;
        return std::filesystem::file_size(headers, failed) == headersBefore + kHeaderRecord;
    })) << "the text did not join the database; "
        << desk.Shot("not-stored");
    WaitForSettledWindow(editor);
    ASSERT_TRUE(desk.CloseByWindowManager(editor, kWait)) << desk.Shot("editor-stays");
    WaitForSettledWindow(list);

    // Opened again from the list's last row (the new text, after the linking one): the stored
    // text with its link.
    editor = OpenLastItem({portal, play, list});
    ASSERT_NE(editor, 0u) << "the stored text does not open; " << desk.Shot("not-stored");
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !(link = ShownLink(now, editor)).Empty(); }, kWait,
        &shown);
    ASSERT_TRUE(shown) << "the stored text lost its link; " << desk.Shot("no-stored-link", image);
    desk.Shot("reopened", image);

    // A double click on the link opens the game.
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.MoveMouse(link.x + link.width / 2, link.y + link.height / 2);
    desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    const WindowId game = WaitForOtherWindow(known);
    ASSERT_NE(game, 0u) << desk.Shot("no-game-window");
    WaitForSettledWindow(game);
    EXPECT_NE(desk.WindowTitle(game).find(kSecondGamePlayer), std::string::npos)
        << desk.WindowTitle(game) << "; " << desk.Shot("another-game");
    desk.Shot("linked-game");
}

// The links a user makes in a new text: a game copied in the database window and pasted, and
// Insert > Link to Game..., Link to Text... and Link to Web Address...; each shows as a link,
// and a double click follows it: the games open in game windows, the text in the editor, the
// address goes to the desktop's opener.
TEST_F(NewTextItemPath, LinksMadeInANewTextLeadToTheirGamesTextAndWebPage) {
    // The desktop's opener stands in as a script that writes down what it was given.
    const std::filesystem::path bin = program.Home() / "bin";
    const std::filesystem::path opened = program.Home() / "opened.txt";
    std::filesystem::create_directories(bin);
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\necho \"$@\" >> '" << opened.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    portal = StartToPortal();
    setenv("PATH", path.c_str(), 1);
    ASSERT_NE(portal, 0u);
    play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    list = OpenDatabase();
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");

    // The second game copied from the list.
    const Rect rows = desk.WindowRect(list);
    desk.Click(rows.x + rows.width / 2, rows.y + rows.height / 2);
    desk.Key("ctrl+Home");
    desk.Key("Down");
    desk.Key("ctrl+c");
    ASSERT_TRUE(WaitUntil([&] {
        return desk.Clipboard().find(kSecondGamePlayer) != std::string::npos;
    })) << "the copied game is not on the clipboard: "
        << desk.Clipboard() << "; " << desk.Shot("not-copied");

    // Edit > New Text...: the title, then the editor on the empty text.
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(desk.ClickMenuPath(list, Menus("276.menu"), "Edit", "New Text...", kWait))
        << desk.Shot("no-new-text-item");
    const WindowId asked = WaitForOtherWindow(known);
    ASSERT_NE(asked, 0u) << "no title asked; " << desk.Shot("no-title-dialog");
    WaitForSettledWindow(asked);
    desk.Key("ctrl+a");
    desk.Type("Linked notes");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(asked, kWait)) << desk.Shot("title-stays");
    const WindowId editor = WaitForOtherWindow(known);
    ASSERT_NE(editor, 0u) << "no editor on the new text; " << desk.Shot("no-new-editor");
    WaitForSettledWindow(editor);
    ScreenImage image = desk.Screen();
    const Rect area = image.FindColour(desk.WindowRect(editor), kEditorBackground);
    ASSERT_FALSE(area.Empty()) << desk.Shot("no-text-area", image);
    desk.Click(area.x + area.width / 2, area.y + area.height / 2);

    // The pasted game, then each Insert command's link, with words between.
    const auto linksShown = [&](const ScreenImage& now) { return LinkRuns(now, area).size(); };
    desk.Type("Game ");
    desk.Key("ctrl+v");
    bool shown = false;
    image = desk.WaitForScreen([&](const ScreenImage& now) { return linksShown(now) >= 1; }, kWait,
                               &shown);
    ASSERT_TRUE(shown) << "the pasted game is no link; " << desk.Shot("no-pasted-link", image);
    const auto insert = [&](const char* item, const std::string& typed, std::size_t links) {
        desk.Type(" and ");
        const std::vector<WindowId> before = desk.FindWindowsOfProcess(program.Pid());
        if (!desk.ClickMenuPath(editor, Menus("5120.menu"), "Insert", item, kWait))
            return std::string("no menu item ") + item;
        const WindowId dialog = WaitForOtherWindow(before);
        if (dialog == 0)
            return std::string("no dialog for ") + item;
        WaitForSettledWindow(dialog);
        if (!typed.empty()) {
            desk.Key("ctrl+a");
            desk.Type(typed);
        }
        desk.Shot(std::string("asked-") + item);
        desk.Key("Return");
        if (!desk.WaitForWindowGone(dialog, kWait))
            return std::string("the dialog of ") + item + " stays";
        bool made = false;
        desk.WaitForScreen([&](const ScreenImage& now) { return linksShown(now) >= links; }, kWait,
                           &made);
        return made ? std::string() : std::string("no link made by ") + item;
    };
    const std::vector<std::pair<const char*, std::string>> commands = {
        {"Link to Game...", "3"},
        {"Link to Text...", ""},
        {"Link to Web Address...", "https://ardenix.example/club"}};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string failed = insert(commands[i].first, commands[i].second, i + 2);
        ASSERT_TRUE(failed.empty()) << failed << "; " << desk.Shot("not-linked");
    }
    image = desk.SettledScreen(kWait, area);
    std::vector<Rect> links = LinkRuns(image, area);
    desk.Shot("linked", image);
    ASSERT_EQ(links.size(), 4u) << desk.Shot("links-missing", image);

    // Each followed with a double click.
    const auto follow = [&](const Rect& link) {
        desk.MoveMouse(link.x + link.width / 2, link.y + link.height / 2);
        desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    };
    for (const auto& [index, player] :
         std::vector<std::pair<std::size_t, const char*>>{{0, kSecondGamePlayer}, {1, nullptr}}) {
        known = desk.FindWindowsOfProcess(program.Pid());
        follow(links[index]);
        const WindowId game = WaitForOtherWindow(known);
        ASSERT_NE(game, 0u) << "link " << index << " opened nothing; "
                            << desk.Shot("no-game-window");
        WaitForSettledWindow(game);
        if (player != nullptr)
            EXPECT_NE(desk.WindowTitle(game).find(player), std::string::npos)
                << desk.WindowTitle(game) << "; " << desk.Shot("another-game");
        desk.Shot("followed-game");
        ASSERT_TRUE(desk.CloseByWindowManager(game, kWait)) << desk.Shot("game-stays");
        WaitForSettledWindow(editor);
    }
    // The text link: the editor shows the linking text (its one link to the second game), and
    // Back brings the new text again with its four links.
    follow(links[2]);
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return LinkRuns(now, area).size() == 1; }, kWait, &shown);
    ASSERT_TRUE(shown) << "the linked text did not show; " << desk.Shot("no-text", image);
    desk.Shot("followed-text", image);
    desk.Click(area.x + 40, area.Bottom() + 12);
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return LinkRuns(now, area).size() == 4; }, kWait, &shown);
    ASSERT_TRUE(shown) << "Back did not bring the new text with its links; "
                       << desk.Shot("links-gone", image);
    desk.Shot("back-with-links", image);
    links = LinkRuns(image, area);
    follow(links[3]);
    std::string given;
    EXPECT_TRUE(WaitUntil([&] {
        std::ifstream in(opened);
        std::getline(in, given);
        return !given.empty();
    })) << "the web address was not opened; "
        << desk.Shot("no-web-page");
    EXPECT_EQ(given, "https://ardenix.example/club");
}

} // namespace
} // namespace desktoptest
