// The tabbed list container on real databases: a native one (five key tabs), an old
// single-file one with and without a native header file beside it, and a PGN one.
#include "app/core/system/systeminfo.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/keyfiles.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/tabbeddblistwin.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "framework/window/button.h"
#include "platform/system/tests/systemtesting.h"
#include "platform/system/uiservice.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The container with plain game and key lists.
class PlainTabbedList : public TabbedDBListWin {
public:
    using TabbedDBListWin::TabbedDBListWin;
    // The container shows a new database with a reference of its own (as the frame keeps one).
    void ShowDatabase(Database* database) override {
        held = GetDBManager()->OpenDatabase(SString(database->path));
        SetDatabase(held);
    }
    ~PlainTabbedList() override {
        if (held)
            GetDBManager()->CloseDatabase(held);
    }
    Database* held = nullptr;
    // How often the hooks were told.
    int tabsCleared = 0;
    int listShown = 0;
    int keyTabShown = 0;
    int panelRemoved = 0;
    int panelClosed = 0;

protected:
    void OnKeyTabsCleared() override { ++tabsCleared; }
    void OnGameListShown() override { ++listShown; }
    void OnKeyTabShown() override { ++keyTabShown; }
    void OnKeyPanelRemoved() override { ++panelRemoved; }
    void OnKeyPanelClosed() override {
        // The frame hears of the panel after the container did.
        EXPECT_EQ(panelClosed + 1, panelRemoved);
        ++panelClosed;
    }
    std::unique_ptr<DBListWin> CreateGameList(Database* database) override {
        auto list =
            std::make_unique<GameListWindow>(this, database, Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        return list;
    }
    std::unique_ptr<KeyListWindow> CreateKeyList(std::uint64_t kind, std::int32_t line) override {
        auto list = std::make_unique<KeyListWindow>(this, GetDatabase(), kind, line, false,
                                                    Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        return list;
    }
};

// Records the change events of the bus.
class EventRecorder : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (auto* change = dynamic_cast<DBChangeEvent*>(&event))
            seen.push_back({change->kind, change->GetDatabase()});
    }
    std::vector<std::pair<std::int32_t, Database*>> seen;
};

class TabbedDBListWinTest : public DBWindowTest {
protected:
    void SetUp() override {
        DBWindowTest::SetUp();
        SetDBManager(std::make_unique<DBManager>());
    }
    void TearDown() override {
        container.reset();
        SetDBManager(nullptr);
        DBWindowTest::TearDown();
    }
    PlainTabbedList& Show(Database* db) {
        container = std::make_unique<PlainTabbedList>(host.get());
        container->Init(db);
        container->SetPosSizePixel(Point(0, 0), Size(880, 400));
        container->Show();
        Pump();
        return *container;
    }
    std::unique_ptr<PlainTabbedList> container;
};

// An old single-file database of two games, with a native header file beside it when asked.
std::unique_ptr<RzfDatabase> OldDatabase(ScratchDir& scratch, bool nativeBeside) {
    const SString path = scratch.SPath("Old games.rzf");
    {
        RzfDatabase writer(path, true, false);
        for (unsigned n = 1; n <= 2; ++n) {
            RZGame game = rzgtest::MakeGame(n, 6);
            writer.AppendGame(&game);
        }
    }
    if (nativeBeside)
        std::ofstream(scratch.Path("Old games.rzh")) << "";
    return std::make_unique<RzfDatabase>(path, false, false);
}

// The key tabs follow the database: five for a native one, the first only for an old
// single-file one, none when a native header file lies beside it or for a PGN database.
TEST_F(TabbedDBListWinTest, KeyTabsFollowTheDatabaseKind) {
    EXPECT_EQ(Show(database.get()).GetTabCount(), 6);
    EXPECT_EQ(container->GetFirstKeyTab(), 1);
    EXPECT_EQ(container->GetActiveList(), container->GetGameList());

    ScratchDir other;
    auto old = OldDatabase(other, false);
    EXPECT_EQ(Show(old.get()).GetTabCount(), 2);

    ScratchDir beside;
    auto shadowed = OldDatabase(beside, true);
    EXPECT_EQ(Show(shadowed.get()).GetTabCount(), 1);
    EXPECT_EQ(container->GetFirstKeyTab(), -1);

    const std::string pgn = scratch.Path("Two games.pgn");
    std::ofstream(pgn) << "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 *\n";
    PgnDatabase games(SString(pgn.c_str()), false, false);
    EXPECT_EQ(Show(&games).GetTabCount(), 1);
    container->SetCurSel(1);
    EXPECT_FALSE(container->HasKeyPanel());
}

// A role read back from a tab selects that same tab again, the fourth and fifth tabs too.
class TabRoleTest : public TabbedDBListWinTest, public ::testing::WithParamInterface<int> {};
TEST_P(TabRoleTest, RoleReadBackSelectsTheSameTab) {
    // Every key tab of a fresh database holds a key, so no panel opens.
    for (std::uint64_t kind : TabbedDBListWin::kKeyKinds)
        ASSERT_TRUE(CreateKeyFiles(path, static_cast<std::uint32_t>(kind), 0, kKeyModeNew));
    Show(database.get()).SetCurSel(GetParam());
    const int role = container->GetTabRole();
    container->SelectTabByRole(TabbedDBListWin::kRoleList);
    ASSERT_EQ(container->GetCurSel(), 0);
    container->SelectTabByRole(role);
    EXPECT_EQ(container->GetCurSel(), GetParam()) << "role " << role;
}
INSTANTIATE_TEST_SUITE_P(Tabs, TabRoleTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Tab" + std::to_string(info.param);
                         });

// A key tab whose key is missing shows the four buttons; the list tab removes them; the
// empty-key button makes the key and lists it.
TEST_F(TabbedDBListWinTest, MissingKeyShowsTheButtonPanel) {
    Show(database.get()).SetCurSel(1);
    Pump();
    ASSERT_TRUE(container->HasKeyPanel());
    EXPECT_EQ(container->GetKeyList(0), nullptr);
    SaveScreenshot(*container, "dbwindow-key-panel.png");

    container->SetCurSel(0);
    EXPECT_FALSE(container->HasKeyPanel());

    container->SetCurSel(1);
    ASSERT_TRUE(container->HasKeyPanel());
    container->GetKeyButton(TabbedDBListWin::kEmptyKey)->Click();
    EXPECT_FALSE(container->HasKeyPanel());
    ASSERT_NE(container->GetKeyList(0), nullptr);
    EXPECT_EQ(container->GetActiveList(), container->GetKeyList(0));
    EXPECT_EQ(container->CurrentKeyKind(), 4u);
}

// The big-key button installs the supplied big key (both its files, the key growing by the
// games it classifies) and lists its volumes.
TEST_F(TabbedDBListWinTest, TheBigKeyButtonInstallsTheSuppliedBigKey) {
    Show(database.get()).SetCurSel(1);
    Pump();
    ASSERT_TRUE(container->HasKeyPanel());
    container->GetKeyButton(TabbedDBListWin::kBigKey)->Click();
    Pump();
    EXPECT_FALSE(container->HasKeyPanel());
    ASSERT_NE(container->GetKeyList(0), nullptr);
    EXPECT_GE(container->GetKeyList(0)->GetLineCount(), 5);
    for (const char* extension : {".cko", ".cpo"}) {
        const std::filesystem::path installed =
            std::filesystem::path(path.GetStr()).replace_extension(extension);
        const std::filesystem::path supplied = std::filesystem::path(ARDENIX_RESOURCE_FOLDER) /
                                               "Default.cko" / "English" /
                                               (std::string("Big") + extension);
        ASSERT_TRUE(std::filesystem::exists(installed)) << installed;
        EXPECT_GE(std::filesystem::file_size(installed), std::filesystem::file_size(supplied));
    }
    SaveScreenshot(*container, "dbwindow-big-key.png");
}

// A role names a tab only when that tab is there: of an old single-file database's two tabs,
// the first key role selects the key tab, the second key role, a role past the key roles and
// a role below them leave the tab as it is.
TEST_F(TabbedDBListWinTest, ARoleWithoutItsTabLeavesTheTab) {
    ScratchDir other;
    auto old = OldDatabase(other, false);
    ASSERT_EQ(Show(old.get()).GetTabCount(), 2);
    const struct {
        int from;
        int role;
        int shown;
    } kRoles[] = {{0, TabbedDBListWin::kRoleFirstKey, 1},
                  {0, TabbedDBListWin::kRoleFirstKey + 1, 0},
                  {0, TabbedDBListWin::kRoleFirstKey + TabbedDBListWin::kKeyTabs, 0},
                  {1, TabbedDBListWin::kRoleFirstKey - 1, 1}};
    for (const auto& c : kRoles) {
        container->SetCurSel(c.from);
        container->SelectTabByRole(c.role);
        EXPECT_EQ(container->GetCurSel(), c.shown) << c.from << " " << c.role;
    }
}

// Offering the key of a kind shows its tab with the button panel, from the list tab and
// from the kind's own tab.
TEST_F(TabbedDBListWinTest, OfferingAKeyShowsItsTabWithTheButtons) {
    ASSERT_TRUE(CreateKeyFiles(path, 0x200000, 0, kKeyModeNew));
    Show(database.get());
    const int tab = container->GetFirstKeyTab() + 1;
    for (const int from : {0, tab}) {
        container->SetCurSel(from);
        container->OfferKey(0x200000);
        EXPECT_EQ(container->GetCurSel(), tab) << from;
        EXPECT_TRUE(container->HasKeyPanel()) << from;
        EXPECT_EQ(container->GetKeyList(1), nullptr) << from;
    }
}

// The load button takes over the key file the user chooses and lists it; a cancelled choice
// keeps the panel.
TEST_F(TabbedDBListWinTest, TheLoadButtonTakesOverTheChosenKey) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    std::filesystem::create_directories(scratch.Path("other"));
    const SString source = scratch.SPath("other/source.rzh");
    { RzgDatabase(source, true, false); }
    ASSERT_TRUE(CreateKeyFiles(source, 4, 0, kKeyModeNew));
    Show(database.get()).SetCurSel(1);
    Pump();
    ASSERT_TRUE(container->HasKeyPanel());
    ui.ScriptChoice("");
    container->GetKeyButton(TabbedDBListWin::kLoadKey)->Click();
    EXPECT_TRUE(container->HasKeyPanel());
    ui.ScriptChoice(scratch.Path("other/source.cko"));
    container->GetKeyButton(TabbedDBListWin::kLoadKey)->Click();
    Pump();
    EXPECT_FALSE(container->HasKeyPanel());
    ASSERT_NE(container->GetKeyList(0), nullptr);
    EXPECT_EQ(container->GetActiveList(), container->GetKeyList(0));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path("Games list.cko")));
    plat::SetUiService(previous);
}

// Without a list on the shown tab (the button panel) there is no filter to switch.
TEST_F(TabbedDBListWinTest, TheFilterSwitchesOnlyOnAList) {
    Show(database.get());
    EXPECT_TRUE(container->ToggleFilter());
    container->SetCurSel(1);
    Pump();
    ASSERT_TRUE(container->HasKeyPanel());
    EXPECT_FALSE(container->ToggleFilter());
}

// Ctrl+K opens the first key tab and Ctrl+L the list tab.
TEST_F(TabbedDBListWinTest, KeysSelectTheTabs) {
    ASSERT_TRUE(CreateKeyFiles(path, 4, 0, kKeyModeNew));
    Show(database.get());
    container->KeyInput(KeyEvent(0, KeyCode(KEY_A + ('K' - 'A'), 0, 1, 0), 1));
    EXPECT_EQ(container->GetCurSel(), 1);
    EXPECT_NE(container->GetKeyList(0), nullptr);
    container->KeyInput(KeyEvent(0, KeyCode(KEY_A + ('L' - 'A'), 0, 1, 0), 1));
    EXPECT_EQ(container->GetCurSel(), 0);
}

// Setting a database, the same one too, announces 69 with the old and 70 with the new one.
TEST_F(TabbedDBListWinTest, SetDatabaseAnnouncesReleaseAndReplacement) {
    Show(database.get());
    EventRecorder recorder;
    container->SetDatabase(database.get());
    using Seen = std::vector<std::pair<std::int32_t, Database*>>;
    EXPECT_EQ(recorder.seen, (Seen{{DBChangeEvent::kDatabaseReleased, database.get()},
                                   {DBChangeEvent::kDatabaseReplaced, database.get()}}));
    EXPECT_EQ(container->GetTabCount(), 6);

    ScratchDir other;
    auto old = OldDatabase(other, false);
    recorder.seen.clear();
    container->SetDatabase(old.get());
    EXPECT_EQ(recorder.seen, (Seen{{DBChangeEvent::kDatabaseReleased, database.get()},
                                   {DBChangeEvent::kDatabaseReplaced, old.get()}}));
    EXPECT_EQ(container->GetTabCount(), 2);
    EXPECT_EQ(container->GetGameList()->GetDatabase(), old.get());
}

// A key kind's tab is selected and, once its key is loaded, shows the key; a kind without a
// tab goes to the openings tab.
TEST_F(TabbedDBListWinTest, ShowKeyTabSelectsTheKindsTab) {
    for (std::uint64_t kind : TabbedDBListWin::kKeyKinds)
        ASSERT_TRUE(CreateKeyFiles(path, static_cast<std::uint32_t>(kind), 0, kKeyModeNew));
    Show(database.get());
    container->ShowKeyTab(0x800000, 0);
    EXPECT_EQ(container->GetCurSel(), container->GetFirstKeyTab() + 3);
    EXPECT_EQ(container->GetActiveList(), container->GetKeyList(3));
    container->ShowKeyTab(0x12345, 0);
    EXPECT_EQ(container->GetCurSel(), container->GetFirstKeyTab());

    ScratchDir beside;
    auto shadowed = OldDatabase(beside, true);
    Show(shadowed.get()).ShowKeyTab(4, 0);
    EXPECT_EQ(container->GetCurSel(), 0);
}

// The product's hooks hear the key tabs cleared on every rebuild, the tabs shown and the
// button panel removed.
TEST_F(TabbedDBListWinTest, HooksHearTabsAndPanel) {
    Show(database.get());
    EXPECT_EQ(container->tabsCleared, 1);
    EXPECT_FALSE(container->HasDatabaseListTab());
    EXPECT_EQ(container->GetListTab(), 0);
    container->SetCurSel(1);
    Pump();
    ASSERT_TRUE(container->HasKeyPanel());
    const int removedBefore = container->panelRemoved;
    container->SetCurSel(0);
    EXPECT_FALSE(container->HasKeyPanel());
    EXPECT_GT(container->panelRemoved, removedBefore);
    EXPECT_EQ(container->panelClosed, container->panelRemoved);
    EXPECT_GE(container->listShown, 1);
    container->SetDatabase(database.get());
    EXPECT_EQ(container->tabsCleared, 2);
}

// A new database the user names is made and announced (92) for a window of its own: the
// container keeps the database it shows. Cancelling the name changes nothing.
TEST_F(TabbedDBListWinTest, NewDatabaseIsAnnouncedAndTheShownOneStays) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    Show(database.get());
    EventRecorder recorder;
    ui.ScriptChoice("");
    EXPECT_EQ(container->NewDatabase(), nullptr);
    EXPECT_EQ(container->GetDatabase(), database.get());
    EXPECT_TRUE(recorder.seen.empty());

    ui.ScriptChoice(scratch.Path("Fresh games.rzh"));
    Database* made = container->NewDatabase();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(container->GetDatabase(), database.get());
    EXPECT_EQ(container->GetGameList()->GetDatabase(), database.get());
    EXPECT_EQ(made->GetGameCount(), 0);
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.back(), std::make_pair(DBChangeEvent::kDatabaseCreated, made));
    GetDBManager()->CloseDatabase(made);
    plat::SetUiService(previous);
}

// The file box of a new database starts in the folder of the database shown, where the user
// is, not in the folder of the last database made.
TEST_F(TabbedDBListWinTest, NewDatabaseStartsInTheShownDatabasesFolder) {
    Show(database.get());
    const std::filesystem::path shown =
        std::filesystem::path(database->path.GetStr()).parent_path();
    std::string started;
    DatabaseFileChoice::SetAnswerer([&](int, const DirEntry& start, DirEntry& chosen) {
        started = start.GetPath().GetFull().GetStr();
        chosen = DirEntry(SString((shown / "Fresh games").c_str()));
        return true;
    });
    Database* made = container->NewDatabase();
    DatabaseFileChoice::SetAnswerer({});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::filesystem::weakly_canonical(started), std::filesystem::weakly_canonical(shown))
        << started;
    GetDBManager()->CloseDatabase(made);
}

// Counts the close requests and keeps the list that made the last one.
class CloseRecorder : public LinkHdl {
public:
    long OnClose(void* list) {
        lists.push_back(static_cast<DBListWin*>(list));
        return 0;
    }
    std::vector<DBListWin*> lists;
};

// The frame's close request reaches every list, a key list loaded later too; each calls it
// only from its Close entry, never when its cursor moves.
TEST_F(TabbedDBListWinTest, CloseLinkReachesEveryList) {
    ASSERT_TRUE(CreateKeyFiles(path, 4, 0, kKeyModeNew));
    Show(database.get());
    CloseRecorder frame;
    const Link link(&frame, static_cast<Link::Function>(&CloseRecorder::OnClose));
    EXPECT_FALSE(container->SetCloseLink(link).IsSet()) << "no link before";
    DBListWin* games = container->GetGameList();
    EXPECT_TRUE(games->GetOnSelect() == link);

    container->SelectTabByRole(TabbedDBListWin::kRoleFirstKey);
    DBListWin* keys = container->GetKeyList(0);
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->GetOnSelect() == link);
    int changed = 0;
    keys->MoveCursorDown(1, false, changed);
    games->GoToLine(5, 0);
    Pump();
    EXPECT_TRUE(frame.lists.empty());

    constexpr int kClose = 'w';
    EXPECT_TRUE(keys->GetFuncs()->ExecuteMenuCode(kClose));
    EXPECT_TRUE(games->GetFuncs()->ExecuteMenuCode(kClose));
    EXPECT_EQ(frame.lists, (std::vector<DBListWin*>{keys, games}));
    EXPECT_TRUE(container->SetCloseLink(Link()) == link) << "the active list's link comes back";
}

// The database windows' layout file lies beside the program's other layout files, in the
// program's folder of the user's application data.
TEST_F(TabbedDBListWinTest, LayoutPathNamesTheListsLayoutFile) {
    const ScopedEnvironmentVariable config("XDG_CONFIG_HOME", scratch.Path("config"));
    const ScopedEnvironmentVariable data("XDG_DATA_HOME", scratch.Path("data"));
    const SystemInfo info(scratch.SPath("bin/Ardenix11"));
    Show(database.get());
    const DirEntry layout = container->GetLayoutPath();
    EXPECT_EQ(layout.GetName(), SString("DBLists.lay"));
    const std::string expected = scratch.Path("config/Ardenix/Ardenix11/DBLists.lay");
    EXPECT_EQ(layout.GetFull(), SString(expected.c_str()));
}

} // namespace
