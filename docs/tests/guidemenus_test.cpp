// The README and the user guide name menu commands as bold paths ("**Game › New › Rated
// Game...**", a shortcut after it as "(Shift+Ctrl+R)"): each path leads through the menus a
// frame of the program shows to an item of that text, and a shortcut named after it is the
// item's. The menus are taken from the running program, as the user sees them: the frames of
// each window kind are opened in the program's own application object and each of their popups
// is prepared as the menu bar prepares it when it opens (titles, items taken out, texts and keys
// of the commands). A path goes on past an item that opens a dialog ("View › Options... ›
// Design"): what follows names a page of the dialog, not a menu item.
#include "app/core/events/appeventbus.h"
#include "app/db/manager/dbmanager.h"
#include "app/gamewindow/commands/enginemenutexts.h"
#include "app/gamewindow/commands/gamecommandmgr.h"
#include "app/gamewindow/gamewin/clockedgamewin.h"
#include "app/gamewindow/gamewin/databasegameanalysis.h"
#include "app/gamewindow/gamewin/gamewincommandtarget.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/events/simul.h"
#include "app/online/models/watchsession.h"
#include "app/pgn/pgndatabase.h"
#include "app/playwindow/multiwatch/multiwatchcommands.h"
#include "app/playwindow/quarnframe/playquarnframewnd.h"
#include "app/playwindow/sessionwin/sessioncommands.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/playwindow/simulwin/multigamecommands.h"
#include "app/playwindow/watchwin/watchsessionservices.h"
#include "app/playwindow/window/playgamewin.h"
#include "app/shell/frames/ceditorframewnd.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/frames/sessionframes.h"
#include "app/shell/frames/tableframewnd.h"
#include "app/shell/frames/watchgameframewnd.h"
#include "app/shell/programenvironment.h"
#include "app/shell/q11app.h"
#include "app/shell/quarnwinmgr.h"
#include "framework/window/menubar.h"
#include "platform/controls/menu.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSeparator = " \xE2\x80\xBA "; // " › "

// An item of a shown menu: its text without the mnemonic mark, its shortcut, its submenu.
struct ShownItem {
    std::string text;
    std::string key;
    std::vector<ShownItem> items;
};

// The menu bar of one frame kind.
struct ShownMenuBar {
    std::string frame;
    std::vector<ShownItem> titles;
};

// A menu string split into the text a user reads and the shortcut shown after the tab.
ShownItem ItemOf(const std::string& menuString) {
    ShownItem item;
    const std::size_t tab = menuString.find('\t');
    const std::string text = menuString.substr(0, tab);
    if (tab != std::string::npos)
        item.key = menuString.substr(tab + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        item.text += text[i];
    }
    return item;
}

// The items of the menu, each submenu prepared by the frame as it is about to open.
std::vector<ShownItem> ShownItems(RZFrameWnd& frame, plat::CMenu& menu) {
    std::vector<ShownItem> items;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        if (menu.GetMenuState(plat::UINT(position), plat::MF_BYPOSITION) & plat::MF_SEPARATOR)
            continue;
        ShownItem item = ItemOf(menu.GetMenuString(plat::UINT(position), plat::MF_BYPOSITION));
        if (plat::CMenu* sub = menu.GetSubMenu(position)) {
            frame.OnMenuBarPopup(sub);
            item.items = ShownItems(frame, *sub);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// The frame's menu bar as its titles show it, each drop-down prepared as the bar prepares it.
ShownMenuBar ShownMenus(RZFrameWnd* frame, const std::string& name) {
    ShownMenuBar shown{name, {}};
    CMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    EXPECT_TRUE(bar && bar->GetMenuHandle()) << "the " << name << " window has no menu bar";
    if (!bar || !bar->GetMenuHandle())
        return shown;
    plat::CMenu& menu = *bar->GetMenuHandle();
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        ShownItem title = ItemOf(menu.GetMenuString(plat::UINT(position), plat::MF_BYPOSITION));
        if (plat::CMenu* sub = bar->GetSubMenu(position)) {
            frame->OnMenuBarPopup(sub);
            title.items = ShownItems(*frame, *sub);
        }
        shown.titles.push_back(std::move(title));
    }
    return shown;
}

// The program's application object, whose start ends with the script instead of the message
// loop's wait for the user.
class ScriptedProgram : public Q11App {
public:
    explicit ScriptedProgram(std::function<void(ScriptedProgram&)> script)
        : script_(std::move(script)) {}
    bool AfterStart() override {
        script_(*this);
        return true;
    }
    bool UseSingleInstance() override { return false; }

private:
    std::function<void(ScriptedProgram&)> script_;
};

// The scratch folders the program's run keeps its settings in, set as its XDG folders and home
// while the object lives.
class ScratchHome {
public:
    ScratchHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardenix-docs-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            root_ = pattern;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"}) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        for (const auto& [name, folder] : {std::pair{"HOME", "home"},
                                           {"XDG_CONFIG_HOME", "config"},
                                           {"XDG_DATA_HOME", "data"},
                                           {"XDG_CACHE_HOME", "cache"},
                                           {"XDG_RUNTIME_DIR", "run"}}) {
            std::filesystem::create_directories(root_ / folder);
            ::setenv(name, (root_ / folder).c_str(), 1);
        }
        std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    ~ScratchHome() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // The scratch home, where the run keeps the files it opens (and the settings it writes
    // beside them).
    std::filesystem::path Home() const { return root_ / "home"; }

    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The menus of every window kind a user meets, taken from one run of the program: the play
// frame (also the game window of an opened file; a server game's and a game session's windows
// take its menus, their commands given by the session), the database window, the text editor,
// the cross table, a watched game, the many-boards window, a simul and the lobby.
const std::vector<ShownMenuBar>& ProgramMenus() {
    static const std::vector<ShownMenuBar> menus = [] {
        // What the program's main installs before the start that reaches the frames' menus.
        RegisterPgnDatabaseKind();
        InstallPlayGameWinFactory();
        InstallGameWinFactory();
        InstallSessionGameWinFactory();
        InstallSessionGameCommands();
        InstallWatchSessionServices();
        InstallMultiWatchFrames();
        InstallSimulFrames();
        InstallPlayQuarnFrames();
        GameDocument::InstallGameCommandMgr();
        GameDocument::InstallEngineMenuTexts();
        InstallGameWinCommandTarget();
        InstallDatabaseGameAnalyses();
        const ScratchHome home;
        plat::RecordingUiService ui;
        plat::UiService* previousUi = plat::SetUiService(&ui);
        SetClosingRequested(false);
        std::vector<ShownMenuBar> shown;
        ScriptedProgram program([&](ScriptedProgram& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            shown.push_back(ShownMenus(frames->NewPlayFrame(), "play"));
            // A copy in the scratch home: a database opened writes its settings beside it.
            const std::filesystem::path games = home.Home() / "Fischer games.pgn";
            std::filesystem::copy_file(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                           "testdata/pgn/pgn-extract_test_fischer.pgn",
                                       games);
            Database* database = GetDBManager()->OpenDatabase(SString(games.c_str()));
            EXPECT_NE(database, nullptr) << games;
            if (database) {
                shown.push_back(ShownMenus(frames->NewDBListFrame(database), "database"));
                GetDBManager()->CloseDatabase(database);
            }
            shown.push_back(ShownMenus(frames->NewEditorFrame(), "text editor"));
            shown.push_back(ShownMenus(frames->NewTableFrame(), "cross table"));
            WatchSession watched(7);
            shown.push_back(ShownMenus(frames->OpenWatchGameFrame(&watched), "watched game"));
            GameSession boards(SString("Boards"));
            shown.push_back(ShownMenus(frames->OpenMultiWatchFrame(boards), "many boards"));
            Simul simul(nullptr, SString("Master"));
            shown.push_back(ShownMenus(frames->OpenSimulFrame(simul), "simul"));
            shown.push_back(
                ShownMenus(frames->OpenLobbyFrame(LogonIdentity(SString("Reader"))), "lobby"));
            frames->CloseAllFrames();
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(program.Main(1, argv), 0);
        plat::SetUiService(previousUi);
        return shown;
    }();
    return menus;
}

// A menu path a document names: its parts, the shortcut named after it (empty for none), and
// the line it starts on.
struct NamedPath {
    std::vector<std::string> parts;
    std::string key;
    int line = 0;
};

std::string Joined(const std::vector<std::string>& parts) {
    std::ostringstream text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text << (i == 0 ? "" : kSeparator) << parts[i];
    return text.str();
}

// The bold texts of the document that hold the separator, split at it (a line break inside
// reads as a space), with the shortcut in brackets right after one ("**Game › New Game**
// (Ctrl+N)").
std::vector<NamedPath> NamedPaths(const std::string& text) {
    static const std::regex bold(
        R"(\*\*([^*]+)\*\*(\s*\(((?:Shift\+|Ctrl\+|Alt\+)*(?:F\d{1,2}|Space|Delete|Tab|Backspace|[A-Z0-9]))\))?)");
    static const std::regex lineBreak(R"(\s*\n\s*)");
    std::vector<NamedPath> paths;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), bold);
         match != std::sregex_iterator(); ++match) {
        const std::string inside = std::regex_replace((*match)[1].str(), lineBreak, " ");
        if (inside.find(kSeparator) == std::string::npos)
            continue;
        NamedPath path;
        path.key = (*match)[3].str();
        path.line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + match->position(0), '\n'));
        std::size_t start = 0;
        for (std::size_t at; (at = inside.find(kSeparator, start)) != std::string::npos;
             start = at + std::string(kSeparator).size())
            path.parts.push_back(inside.substr(start, at - start));
        path.parts.push_back(inside.substr(start));
        paths.push_back(std::move(path));
    }
    return paths;
}

// How far the path leads in the frame's menus, and what is wrong with it there: no fault when
// it leads from a title through the drop-downs to an item (or past an item that opens a dialog
// into its pages) and the key named is that item's.
struct Walk {
    std::size_t parts = 0; // the parts found
    std::string fault;     // empty when the path holds
};

Walk Follow(const ShownMenuBar& bar, const NamedPath& path) {
    Walk walk;
    const std::vector<ShownItem>* items = &bar.titles;
    const ShownItem* reached = nullptr;
    for (const std::string& part : path.parts) {
        if (reached && reached->items.empty() && reached->text.ends_with("..."))
            break; // the rest names the dialog's pages
        if (reached && reached->items.empty()) {
            walk.fault = "\"" + reached->text + "\" has no submenu";
            return walk;
        }
        const auto found = std::find_if(items->begin(), items->end(),
                                        [&](const ShownItem& item) { return item.text == part; });
        if (found == items->end()) {
            walk.fault = "no \"" + part + "\" " +
                         (reached ? "under \"" + reached->text + "\"" : "in the menu bar");
            return walk;
        }
        reached = &*found;
        items = &found->items;
        ++walk.parts;
    }
    if (!path.key.empty() && reached && reached->key != path.key)
        walk.fault = "its shortcut is \"" + reached->key + "\", not \"" + path.key + "\"";
    return walk;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The menus as an outline, one item a line, indented by its depth, its shortcut after a tab.
void Outline(std::ostream& out, const std::vector<ShownItem>& items, int depth) {
    for (const ShownItem& item : items) {
        out << std::string(std::size_t(2 * depth), ' ') << item.text
            << (item.key.empty() ? "" : "\t" + item.key) << "\n";
        Outline(out, item.items, depth + 1);
    }
}

class DocumentMenus : public ::testing::TestWithParam<const char*> {};

// With ARDENIX_MENU_OUTLINE naming a file, the menus read are written there as outlines, one
// window kind after the other: what a writer of the guide looks the paths up in.
TEST(DocumentMenuOutline, IsWrittenWhereAsked) {
    const char* target = std::getenv("ARDENIX_MENU_OUTLINE");
    if (!target)
        GTEST_SKIP() << "ARDENIX_MENU_OUTLINE names no file";
    std::ofstream out(target);
    for (const ShownMenuBar& bar : ProgramMenus()) {
        out << "== " << bar.frame << "\n";
        Outline(out, bar.titles, 0);
    }
    EXPECT_TRUE(out.good()) << target;
}

TEST_P(DocumentMenus, EveryMenuPathLeadsToAnItemTheProgramShows) {
    const std::vector<ShownMenuBar>& menus = ProgramMenus();
    ASSERT_EQ(menus.size(), 8u) << "every window kind showed its menus";
    const std::filesystem::path document = std::filesystem::path(ARDENIX_SOURCE_DIR) / GetParam();
    const std::vector<NamedPath> paths = NamedPaths(FileText(document));
    ASSERT_FALSE(paths.empty()) << GetParam() << " names no menu path";
    for (const NamedPath& path : paths) {
        // The fault named is the one of the window kinds whose menus the path went furthest in.
        Walk furthest;
        std::string where;
        for (const ShownMenuBar& bar : menus) {
            const Walk walk = Follow(bar, path);
            if (walk.fault.empty()) {
                furthest = walk;
                break;
            }
            if (where.empty() || walk.parts > furthest.parts) {
                furthest = walk;
                where = bar.frame;
            } else if (walk.parts == furthest.parts && walk.parts > 0) {
                where += ", " + bar.frame;
            }
        }
        EXPECT_EQ(furthest.fault, "")
            << GetParam() << ":" << path.line << ": \"" << Joined(path.parts) << "\""
            << (path.key.empty() ? "" : " (" + path.key + ")") << " is in no menu of the program ("
            << where << ": " << furthest.fault << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentMenus,
                         ::testing::Values("README.md", "docs/user-guide.md"),
                         [](const auto& info) {
                             return std::string(info.param).find("README") == 0
                                        ? std::string("Readme")
                                        : std::string("UserGuide");
                         });

// The reading of a document and the walk, on a small menu bar: bold paths across a line break,
// the shortcut after one, a submenu entered, a dialog's page ending the walk, and a wrong place,
// a missing submenu or another key found wrong.
TEST(DocumentMenuPaths, AreReadFromBoldTextsAndFollowedThroughTheMenus) {
    const std::vector<NamedPath> read =
        NamedPaths("Start with **Game › New ›\n  Rated Game...** (Shift+Ctrl+R), then **Game**\n"
                   "and **View › Options... › Design** (its page) or *Game › New*.\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].parts, (std::vector<std::string>{"Game", "New", "Rated Game..."}));
    EXPECT_EQ(read[0].key, "Shift+Ctrl+R");
    EXPECT_EQ(read[0].line, 1);
    EXPECT_EQ(read[1].parts, (std::vector<std::string>{"View", "Options...", "Design"}));
    EXPECT_EQ(read[1].key, "");
    EXPECT_EQ(read[1].line, 3);

    const ShownMenuBar bar{
        "frame",
        {{"Game", "", {{"New", "", {{"Rated Game...", "Shift+Ctrl+R", {}}}}}},
         {"View", "", {{"Options...", "Ctrl+Alt+O", {}}, {"Flip Board", "Ctrl+F", {}}}}}};
    struct Case {
        std::vector<std::string> parts;
        std::string key;
        bool leads;
    };
    const Case cases[] = {
        {{"Game", "New", "Rated Game..."}, "Shift+Ctrl+R", true},
        {{"Game", "New", "Rated Game..."}, "Ctrl+R", false},
        {{"Game", "New", "Rated Game"}, "", false},
        {{"Game", "New"}, "", true},
        {{"View", "Options...", "Multimedia"}, "", true},
        {{"Game", "Flip Board"}, "", false},
        {{"View", "Flip Board"}, "Ctrl+F", true},
        {{"View", "Flip Board", "More"}, "", false},
        {{"Help"}, "", false},
    };
    for (const Case& one : cases)
        EXPECT_EQ(Follow(bar, {one.parts, one.key, 1}).fault.empty(), one.leads)
            << Joined(one.parts);
}

} // namespace
