// The user's README names menu commands as bold paths ("**File › Save As...**"): each such path
// leads through the menus the program ships (resources/menus/*.menu) to an item of that text.
// A path goes on past an item that opens a dialog ("View › Options... › Multimedia"): what
// follows names a page of the dialog, not a menu item.
#include "platform/controls/menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSeparator = " \xE2\x80\xBA "; // " › "

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An item's text as the README writes it: no mnemonic marks, no shortcut after a tab.
std::string Shown(std::string text) {
    text = text.substr(0, text.find('\t'));
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        shown += text[i];
    }
    return shown;
}

// The bold texts of the README naming a menu path, each split at the path's separators; the
// text's line breaks read as spaces.
std::vector<std::vector<std::string>> ReadmeMenuPaths() {
    std::string readme = FileText(std::filesystem::path(ARDENIX_SOURCE_DIR) / "README.md");
    readme = std::regex_replace(readme, std::regex(R"(\s*\n\s*)"), " ");
    static const std::regex bold(R"(\*\*([^*]+)\*\*)");
    std::vector<std::vector<std::string>> paths;
    for (auto match = std::sregex_iterator(readme.begin(), readme.end(), bold);
         match != std::sregex_iterator(); ++match) {
        const std::string text = (*match)[1].str();
        if (text.find(kSeparator) == std::string::npos)
            continue;
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find(kSeparator, start)) != std::string::npos;
             start = at + std::string(kSeparator).size())
            parts.push_back(text.substr(start, at - start));
        parts.push_back(text.substr(start));
        paths.push_back(parts);
    }
    return paths;
}

// The menu bars the program ships.
std::vector<std::unique_ptr<plat::CMenu>> ShippedMenus() {
    std::vector<std::unique_ptr<plat::CMenu>> menus;
    const std::filesystem::path folder =
        std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "menus";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".menu")
            continue;
        auto menu = std::make_unique<plat::CMenu>();
        EXPECT_TRUE(menu->LoadFromText(FileText(entry.path()))) << entry.path();
        menus.push_back(std::move(menu));
    }
    return menus;
}

// Whether the menu item's text names the part: the same text, or the part adds the dots that
// the command of an item opening a dialog shows whether its menu text has them or not
// ("Options" reads "Options...").
bool Names(const std::string& item, const std::string& part) {
    return item == part || item + "..." == part;
}

// Whether the path leads from the menu bar through its drop-downs to an item; the path's rest
// after an item opening a dialog ("...") names the dialog's page.
bool Leads(const plat::CMenu& bar, const std::vector<std::string>& path) {
    const plat::CMenu* menu = &bar;
    for (const std::string& part : path) {
        if (menu == nullptr)
            return false;
        const plat::CMenu* next = nullptr;
        bool found = false;
        for (int position = 0; position < menu->GetMenuItemCount() && !found; ++position) {
            if (!Names(Shown(menu->GetMenuString(plat::UINT(position), plat::MF_BYPOSITION)), part))
                continue;
            found = true;
            next = menu->GetSubMenu(position);
        }
        if (!found)
            return false;
        if (next == nullptr && part.ends_with("..."))
            return true;
        menu = next;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& path) {
    std::ostringstream text;
    for (std::size_t i = 0; i < path.size(); ++i)
        text << (i == 0 ? "" : kSeparator) << path[i];
    return text.str();
}

TEST(ReadmeMenus, EveryBoldMenuPathOfTheReadmeLeadsToAShippedItem) {
    const std::vector<std::unique_ptr<plat::CMenu>> menus = ShippedMenus();
    ASSERT_FALSE(menus.empty());
    const std::vector<std::vector<std::string>> paths = ReadmeMenuPaths();
    ASSERT_FALSE(paths.empty()) << "the README's menu paths were read";
    for (const std::vector<std::string>& path : paths) {
        bool leads = false;
        for (const auto& menu : menus)
            leads = leads || Leads(*menu, path);
        EXPECT_TRUE(leads) << "README.md names \"" << Joined(path)
                           << "\", which no shipped menu holds";
    }
}

// The parsing itself, on a small menu: mnemonics and shortcuts are not part of the names, a
// submenu is entered, a dialog's page ends the walk, and a wrong place is found wrong.
TEST(ReadmeMenus, PathsAreFollowedThroughSubmenusAndStopAtADialog) {
    plat::CMenu bar;
    ASSERT_TRUE(bar.LoadFromText("POPUP \"&Game\"\n"
                                 "  POPUP \"New\"\n"
                                 "    MENUITEM \"&Rated Game...\", 1\n"
                                 "  END\n"
                                 "END\n"
                                 "POPUP \"&View\"\n"
                                 "  MENUITEM \"&Options...\\tCtrl+Alt+O\", 2\n"
                                 "  MENUITEM \"&Flip Board\", 3\n"
                                 "  MENUITEM \"Settings\", 4\n"
                                 "END\n"));
    struct Case {
        std::vector<std::string> path;
        bool leads;
    };
    const Case cases[] = {
        {{"Game", "New", "Rated Game..."}, true},
        {{"Game", "New", "Rated Game"}, false},
        {{"View", "Options...", "Multimedia"}, true},
        {{"View", "Options..."}, true},
        {{"View", "Settings..."}, true},
        {{"Game", "Flip Board"}, false},
        {{"View", "Flip Board"}, true},
        {{"View", "Flip Board", "More"}, false},
    };
    for (const Case& one : cases)
        EXPECT_EQ(Leads(bar, one.path), one.leads) << Joined(one.path);
}

} // namespace
