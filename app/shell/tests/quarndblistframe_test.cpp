// The product's database window: its sixteen commands as one table, the nine-button tool bar,
// the menus pruned once, the product list operations (numbering rounds, EPD files, ratings,
// the cheating analysis's log) and the product container's database deletion.
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedback.h"
#include "app/core/feedback/feedbackdialog.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/keys/ckoio.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dbwindow/arraygameiterator.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/keylistwindow.h"
#include "app/dbwindow/ratinglistmanager.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/editor/rztextitem.h"
#include "app/settings/framelayout.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/dblistcommands.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/laterframewnd.h"
#include "app/shell/frames/quarndblistcommands.h"
#include "app/shell/frames/quarndblistframewnd.h"
#include "app/shell/frames/quarndblistfuncs.h"
#include "app/shell/itemsourceregistry.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzapp.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/font.h"
#include "framework/window/alphatoolbar.h"
#include "framework/window/menubar.h"
#include "platform/controls/menu.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// ---- Without a window ----

TEST(ArrayGameIterator, WalksACopyOfTheNumbers) {
    SortedLONGArr numbers;
    for (int n : {7, 3, 9})
        numbers.Append(n);
    ArrayGameIterator walk(&numbers);
    numbers.Append(11);
    std::vector<int> seen;
    for (walk.Reset(); !walk.AtEnd(); walk.Next())
        seen.push_back(walk.Current());
    EXPECT_EQ(seen, (std::vector<int>{7, 3, 9}));
    EXPECT_EQ(walk.Current(), 0);

    ArrayGameIterator none(nullptr);
    EXPECT_TRUE(none.AtEnd());
    EXPECT_EQ(none.Current(), 0);
    EXPECT_EQ(ValueAt(numbers, -1), 0);
    EXPECT_EQ(ValueAt(numbers, 3), 11);
    EXPECT_EQ(ValueAt(numbers, 4), 0);
}

TEST(CheatingLog, EndsWithTheSortedSummaryAndTheTime) {
    const std::vector<SString> lines = QuarnDBListFuncs::CheatingLogTail(
        {SString("Mayer - Berg: 0.31"), SString("Adler - Cole: 0.12")}, SString("14:05:09"));
    std::vector<std::string> texts;
    for (const SString& line : lines)
        texts.emplace_back(line.GetStr());
    EXPECT_EQ(texts, (std::vector<std::string>{" ", "Summary:", "Adler - Cole: 0.12",
                                               "Mayer - Berg: 0.31", " ", "Finished: 14:05:09"}));
}

// Rounds count 1 to 255, then 0, then on from 1: 300 games end at round 44.
// A tournament's games are the neighbours of the game that name the same tournament: the run
// around the game, from the database's first game to its last.
TEST(NeighbourGames, TheRunOfTheGamesTournamentFromFirstToLast) {
    ScratchDir scratch;
    RzgDatabase db(scratch.SPath("Events.rzh"), true, false);
    for (const char* event : {"Spring", "Spring", "Summer", "Summer", "Summer", "Winter"}) {
        RZGame game = rzgtest::MakeGame(1, 6);
        game.header.tournament = RZTournament(SString(event), 2026);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    struct Case {
        int game;
        std::vector<std::int32_t> games;
    };
    for (const Case& c : {Case{1, {1, 2}}, Case{2, {1, 2}}, Case{3, {3, 4, 5}}, Case{4, {3, 4, 5}},
                          Case{5, {3, 4, 5}}, Case{6, {6}}}) {
        const std::unique_ptr<SortedLONGArr> found =
            QuarnDBListFuncs::NeighbourGamesOfTournament(db, c.game);
        std::vector<std::int32_t> games;
        for (std::int32_t i = 0; i < found->GetCount(); ++i)
            games.push_back(*found->At(i));
        EXPECT_EQ(games, c.games) << "game " << c.game;
    }
}

TEST(NumberGames, RoundsWrapAfter255) {
    ScratchDir scratch;
    const SString path = scratch.SPath("Rounds.rzh");
    RzgDatabase database(path, true, false);
    SortedLONGArr games;
    for (int n = 1; n <= 300; ++n) {
        RZGame game = rzgtest::MakeGame(static_cast<unsigned>(n % 7 + 1), 2);
        ASSERT_EQ(database.AppendGame(&game), 0);
        games.Append(n);
    }
    GameHeader before;
    ASSERT_EQ(database.LoadHeader(300, &before), 0);
    EXPECT_EQ(QuarnDBListFuncs::WriteRounds(database, games), 300);
    // Only the round changes: the players and the tournament stay.
    GameHeader after;
    ASSERT_EQ(database.LoadHeader(300, &after), 0);
    EXPECT_EQ(std::string(after.whitePlayer.GetName(20).GetStr()),
              std::string(before.whitePlayer.GetName(20).GetStr()));
    EXPECT_EQ(after.GetTournamentIndex(), before.GetTournamentIndex());
    for (const auto& [game, round] : {std::pair{1, 1}, {255, 255}, {256, 0}, {257, 1}, {300, 44}}) {
        GameHeader header;
        ASSERT_EQ(database.ReadHeader(game, &header), 0);
        EXPECT_EQ(header.GetRound(), round) << "game " << game;
    }
}

// ---- In a running program ----

// Answers as a loaded rating list that knows every player at 2345.
class FakeRatingList : public RatingListManager {
public:
    bool CreateNewList(const SString&) override { return created = creates; }
    bool OpenList() override { return loaded = opens; }
    bool IsLoaded() const override { return loaded; }
    bool IsUsable() const override { return true; }
    bool Save() override { return ++saved > 0; }
    void ShowDialog(void*) override { ++shown; }
    int RateGames(Database&, const SortedLONGArr& games) override {
        rated = games.GetCount();
        return 0;
    }
    int AddGames(Database&, const SortedLONGArr& games) override {
        rated += games.GetCount();
        return 0;
    }
    std::uint16_t FindRating(const SString&, const SString&, bool& found) const override {
        if (onFind)
            onFind();
        found = true;
        return 2345;
    }
    // Called at each look-up, while the Elos are being written.
    std::function<void()> onFind;
    bool opens = true;
    // Whether making a new list succeeds.
    bool creates = true;
    bool created = false;
    bool loaded = false;
    int saved = 0;
    int shown = 0;
    int rated = 0;
};

// Counts the change events of one kind.
class EventCounter : public AppEventBusDevice {
public:
    explicit EventCounter(std::int32_t kind) : kind_(kind) {}
    void OnAppEvent(AppEvent& event) override {
        if (auto* change = dynamic_cast<DBChangeEvent*>(&event); change && event.kind == kind_) {
            ++count;
            value = change->GetValue();
        }
    }
    int count = 0;
    int value = 0;

private:
    std::int32_t kind_;
};

// A database kept nowhere on disk: no games, nothing to read or write.
class MemoryDatabase : public Database {
public:
    MemoryDatabase() : Database(SString("Memory games"), 0) {}
    int OpenForWriting() override { return 1; }
    int Close() override { return 0; }
    int GetGameCount() override { return 0; }
    int LoadGame(int, RZGame*, int) override { return 1; }
    int LoadHeader(int, GameHeader*) override { return 1; }
    int WriteHeader(int, GameHeader*) override { return 1; }
    int ReplaceGame(int, RZGame*) override { return 1; }
    int ReadHeader(int, GameHeader*) override { return 1; }
    int LoadGamePart(int, RZGame*, int, int, bool) override { return 1; }
    int LoadGameForSearch(int, GameReplayBuffer*, RZGame*, int) override { return 1; }
    int ImportRange(Database*, int, int*, ImportParameters*) override { return 1; }
    bool StoresGames() override { return false; }
    int SetDeleted(int, bool) override { return 1; }
    int ToggleSecondFlag(int) override { return 1; }
    int ToggleDeleted(int) override { return 1; }
    int RemoveDeleted(int**, int*, DirEntryList*) override { return 1; }
    bool CanSort() override { return false; }
    std::int32_t* GetSortedOrder(int, int*) override { return nullptr; }
    void NoOperation() override {}
    void Search(SearchJob*) override {}
    std::int64_t EstimateBytes(int) override { return 0; }
};

// A product frame whose game list has only the chess layer's list operations.
class PlainListFrame : public QuarnDBListFrameWnd {
public:
    using QuarnDBListFrameWnd::QuarnDBListFrameWnd;
    std::unique_ptr<GameListWindow> MakeGameList(Window* parent, Database* database) override {
        auto list =
            std::make_unique<GameListWindow>(parent, database, Font(SString("DejaVu Sans"), 13));
        list->CreateFuncs();
        return list;
    }
};

// Counts the notices that the list container's key panel went.
class PanelWatchFrame : public QuarnDBListFrameWnd {
public:
    using QuarnDBListFrameWnd::QuarnDBListFrameWnd;
    void OnKeyPanelClosed() override { ++panelClosed; }
    int panelClosed = 0;
};

struct ProductRow {
    std::function<std::unique_ptr<Command>()> make;
    const char* name;
    std::uint32_t id;
    std::int32_t text;
    std::int32_t tip;
    bool dialog;
    // Whether it acts on the product list operations.
    bool usesFuncs;
};

template <class C> std::function<std::unique_ptr<Command>()> Make() {
    return [] { return std::make_unique<C>(); };
}

// In registration order.
const std::vector<ProductRow>& ProductRows() {
    static const std::vector<ProductRow> rows = {
        {Make<GotoTarvexDBCmd>(), "GotoTarvex", 40172, 50140, 50141, false, false},
        {Make<DBAnalysisFullCmd>(), "AnalysisFull", 40229, 50156, 50157, true, true},
        {Make<DBAnalysisBlundercheckCmd>(), "DBAnalysisBlundercheck", 32792, 50158, 50159, true,
         true},
        {Make<DBAnalysisCompareCmd>(), "DBAnalysisCompare", 33082, 50160, 50161, true, true},
        {Make<ActivatePortalWndCmd>(), "ActivatePortalWnd", 40143, 50172, 50173, true, false},
        {Make<ActivateGameWndCmd>(), "ActivateGameWnd", 40317, 50188, 50189, true, false},
        {Make<DBAnalysisCheatingCmd>(), "DBAnalysisCheating", 40420, 50268, 50269, true, true},
        {Make<AppendGamesCmd>(), "AppendGames", 32780, 1623, 1624, true, true},
        {Make<AppendEPDCmd>(), "AppendEPD", 32808, 1625, 1626, true, true},
        {Make<EloViewListCmd>(), "EloViewList", 32802, 1735, 1736, true, true},
        {Make<EloStartListCmd>(), "EloStartList", 32800, 1737, 1738, true, true},
        {Make<EloAddToListCmd>(), "EloAddToList", 32801, 1739, 1740, true, true},
        {Make<EloSetInGamesCmd>(), "EloSetInGames", 32803, 1741, 1742, true, true},
        {Make<EloEraseInGamesCmd>(), "EloEraseInGames", 32804, 1743, 1744, true, true},
        {Make<EloNewListCmd>(), "EloNewList", 32829, 1745, 1746, true, true},
        {Make<EloOpenListCmd>(), "EloOpenList", 32830, 1747, 1748, true, true},
    };
    return rows;
}

// A command's numbers, read through a subclass of its base.
class CommandNumbers : public Command {
public:
    static std::int32_t Text(const Command& c) {
        return static_cast<const CommandNumbers&>(c).textId;
    }
    static std::int32_t Tip(const Command& c) {
        return static_cast<const CommandNumbers&>(c).toolTipId;
    }
    static bool Dialog(const Command& c) {
        return static_cast<const CommandNumbers&>(c).hasEllipsis;
    }
};

class ProductDatabaseFrameRun : public ::testing::Test {
protected:
    ProductDatabaseFrameRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        SetClosingRequested(false);
        previous_ = plat::SetUiService(&ui);
    }
    ~ProductDatabaseFrameRun() override { plat::SetUiService(previous_); }

    SString MakeDatabase(int games) {
        const SString path = scratch.SPath("Club games.rzh");
        RzgDatabase db(path, true, false);
        for (int seed = 1; seed <= games; ++seed) {
            RZGame game = rzgtest::MakeGame(static_cast<unsigned>(seed), 10);
            db.AppendGame(&game);
        }
        return path;
    }

    // Runs the script with the database of the path open in a product database frame of the
    // application App.
    template <class App = ScriptedApp>
    void Run(const SString& path, std::function<void(QuarnWinMgr&, QuarnDBListFrameWnd&)> script) {
        App app([&](ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            Database* database = GetDBManager()->OpenDatabase(path);
            ASSERT_NE(database, nullptr);
            auto* frame = dynamic_cast<QuarnDBListFrameWnd*>(frames->OpenDBListFrame(database));
            GetDBManager()->CloseDatabase(database);
            ASSERT_NE(frame, nullptr);
            frames->FrameActivated(frame);
            script(*frames, *frame);
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }

    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }

    static QuarnDBListFuncs* Funcs(QuarnDBListFrameWnd& frame) {
        return dynamic_cast<QuarnDBListFuncs*>(frame.GetGameList()->GetFuncs());
    }

    ProgramFolders folders;
    ScratchDir scratch;
    plat::RecordingUiService ui;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
    plat::UiService* previous_ = nullptr;
};

TEST_F(ProductDatabaseFrameRun, CommandsToolBarAndCurrentFrame) {
    Run(MakeDatabase(6), [&](QuarnWinMgr& frames, QuarnDBListFrameWnd& frame) {
        EXPECT_EQ(QuarnDBListFrameWnd::GetCurrent(), &frame);
        CommandManager* commands = frame.GetCommandManager();
        ASSERT_NE(commands, nullptr);
        EXPECT_EQ(std::string(commands->GetName().GetStr()), "Database List Window");

        // The product commands come after the database window's own, in the table's order.
        std::vector<std::uint32_t> ids;
        for (const auto& command : commands->GetCommands())
            ids.push_back(command->GetCommandId());
        const std::size_t base = DBListCommandMgr().GetCommands().size();
        ASSERT_EQ(ids.size(), base + ProductRows().size());
        for (std::size_t i = 0; i < ProductRows().size(); ++i) {
            const ProductRow& row = ProductRows()[i];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(ids[base + i], row.id);
            const std::unique_ptr<Command> command = row.make();
            EXPECT_EQ(std::string(command->GetName().GetStr()), row.name);
            EXPECT_EQ(command->GetCommandId(), row.id);
            EXPECT_EQ(CommandNumbers::Text(*command), row.text);
            EXPECT_EQ(CommandNumbers::Tip(*command), row.tip);
            EXPECT_EQ(CommandNumbers::Dialog(*command), row.dialog);
        }

        // The tool bar's nine buttons, in order (the screenshot shows them beside the menu).
        Pump();
        plat::UpdateWindow(frame.GetHwnd());
        const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SaveWindowImage(frame.GetHwnd(),
                                          (shots / "dbwindow-product-frame.png").string()));
        CAlphaToolBar* bar = frame.GetToolBar(0);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->Count(), 9);
        for (int i = 0; i < 9; ++i) {
            plat::TBBUTTON button;
            ASSERT_TRUE(bar->GetButton(i, &button));
            EXPECT_EQ(static_cast<unsigned>(button.idCommand),
                      QuarnDBListFrameWnd::kToolBarCommands[std::size_t(i)]);
        }

        // The start portal and a game window come forward; the cheating analysis is for the
        // lobby's staff only.
        EXPECT_TRUE(ActivatePortalWndCmd().Run());
        frames.FrameActivated(&frame);
        EXPECT_FALSE(ActivateGameWndCmd().Run());
        DBAnalysisCheatingCmd cheating;
        ASSERT_TRUE(cheating.Bind());
        EXPECT_FALSE(cheating.IsEnabled());
    });
    EXPECT_EQ(QuarnDBListFrameWnd::GetCurrent(), nullptr);
}

// Answers "Title <number>" for the menu-bar title messages and the shipped text otherwise.
class NumberedTitles : public ProgramMessageManager {
public:
    NumberedTitles() : ProgramMessageManager(0) {}
    SString GetText(std::int32_t id) override {
        for (const QuarnDBListFrameWnd::MenuBarTitle& title : QuarnDBListFrameWnd::kMenuBarTitles)
            if (title.message == id)
                return SString("Title ") + SString(id);
        return ProgramMessageManager::GetText(id);
    }
};

// The menu bar's titles as the frame shows them.
std::vector<std::string> MenuBarTitles(QuarnDBListFrameWnd& frame) {
    std::vector<std::string> titles;
    CMenuBar* bar = frame.GetMenuBar();
    plat::CMenu* menu = bar ? bar->GetMenuHandle() : nullptr;
    for (int position = 0; menu && position < bar->GetButtonCount(); ++position)
        titles.push_back(menu->GetMenuString(plat::UINT(position), plat::MF_BYPOSITION));
    return titles;
}

// The menu bar's popups take their titles from the catalogs, each at its own popup, with
// English menu names shipped; the Elo popup keeps its menu's title.
TEST_F(ProductDatabaseFrameRun, TheMenuBarTitlesComeFromTheCatalogs) {
    Run(MakeDatabase(1), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        EXPECT_EQ(MenuBarTitles(frame),
                  (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "&Analysis",
                                            "E&lo", "&Window", "&Help"}));

        ProgramMessageManager* shipped = GetProgramMessageManager();
        NumberedTitles numbered;
        SetProgramMessageManager(&numbered);
        frame.UpdateTexts();
        EXPECT_EQ(MenuBarTitles(frame),
                  (std::vector<std::string>{"Title 665", "Title 666", "Title 667", "Title 669",
                                            "Title 1373", "E&lo", "Title 670", "Title 671"}));
        SetProgramMessageManager(shipped);
        frame.UpdateTexts();
        EXPECT_EQ(MenuBarTitles(frame)[0], "&File");
    });
}

// "Cheating Analysis" leaves the Analysis popup at its first opening only, and not while the
// user is lobby staff then; "Goto Tarvex" stays with an edition that offers the program.
TEST_F(ProductDatabaseFrameRun, PopupsArePrunedOnce) {
    Run(MakeDatabase(2), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        auto analysis = [] {
            auto menu = std::make_unique<plat::CMenu>();
            menu->AppendMenu(plat::MF_STRING, 40229, "Full Analysis");
            menu->AppendMenu(plat::MF_STRING, 32792, "Blunder Check");
            menu->AppendMenu(plat::MF_STRING, 40420, "Cheating Analysis");
            return menu;
        };
        auto first = analysis();
        frame.PruneMenuPopup(first.get());
        EXPECT_EQ(first->GetMenuItemCount(), 2);
        auto second = analysis();
        frame.PruneMenuPopup(second.get());
        EXPECT_EQ(second->GetMenuItemCount(), 3) << "pruned only once per frame";

        plat::CMenu file;
        file.AppendMenu(plat::MF_STRING, 40172, "Goto Database Program");
        file.AppendMenu(plat::MF_STRING, 40001, "Quit");
        frame.PruneMenuPopup(&file);
        EXPECT_EQ(file.GetMenuItemCount(), 2);

        QuarnDBListFrameWnd::EnableMenuEntry(&file, 40172, false);
        EXPECT_NE(file.GetMenuState(40172, plat::MF_BYCOMMAND) & plat::MF_GRAYED, 0u);
        QuarnDBListFrameWnd::EnableMenuEntry(&file, 40172, true);
        EXPECT_EQ(file.GetMenuState(40172, plat::MF_BYCOMMAND) & plat::MF_GRAYED, 0u);
    });
}

TEST_F(ProductDatabaseFrameRun, StaffKeepTheCheatingAnalysis) {
    QuarnDBListFrameWnd::SetLobbyStaff(true);
    Run(MakeDatabase(2), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        plat::CMenu menu;
        menu.AppendMenu(plat::MF_STRING, 40229, "Full Analysis");
        menu.AppendMenu(plat::MF_STRING, 40420, "Cheating Analysis");
        frame.PruneMenuPopup(&menu);
        EXPECT_EQ(menu.GetMenuItemCount(), 2);
        DBAnalysisCheatingCmd cheating;
        ASSERT_TRUE(cheating.Bind());
        EXPECT_TRUE(cheating.IsEnabled());
    });
    QuarnDBListFrameWnd::SetLobbyStaff(false);
}

// Every product command that acts on the list's product operations answers false, and does
// nothing, in a frame whose list has only the chess layer's operations.
TEST_F(ProductDatabaseFrameRun, ProductCommandsNeedProductOperations) {
    const SString path = MakeDatabase(3);
    Run(path, [&](QuarnWinMgr& frames, QuarnDBListFrameWnd&) {
        Database* database = GetDBManager()->OpenDatabase(path);
        auto* plain = OpenNewFrame<PlainListFrame>(SString("Plain"), database);
        GetDBManager()->CloseDatabase(database);
        ASSERT_NE(plain, nullptr);
        frames.FrameActivated(plain);
        ASSERT_NE(plain->GetGameList(), nullptr);
        plain->GetGameList()->SelectAll();
        for (const ProductRow& row : ProductRows()) {
            if (!row.usesFuncs)
                continue;
            SCOPED_TRACE(row.name);
            const std::unique_ptr<Command> command = row.make();
            ui.boxes.clear();
            ASSERT_TRUE(command->Bind());
            EXPECT_EQ(static_cast<QuarnDBListCommand&>(*command).ProductFuncs(), nullptr);
            EXPECT_FALSE(command->Execute());
            EXPECT_TRUE(ui.boxes.empty());
        }
        EXPECT_EQ(plain->GetGameList()->GetDatabase()->GetGameCount(), 3);
    });
}

// The tool bar's buttons take the large pictures while the layout asks for large tool bars, and
// the small ones again after.
TEST_F(ProductDatabaseFrameRun, TheToolBarFollowsTheLargeToolBarsSetting) {
    Run(MakeDatabase(1), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        LayoutParams* layout = GetLayoutSettings();
        ASSERT_NE(layout, nullptr);
        const auto width = [&](bool large) {
            layout->largeToolBar = large;
            frame.UpdateToolBarBitmaps();
            Bitmap image;
            unsigned id = 0;
            EXPECT_TRUE(frame.GetToolBar(0)->FillButton(0, image, id));
            return image.GetSizePixel().Width();
        };
        EXPECT_EQ(width(false), 16);
        EXPECT_EQ(width(true), 32);
        EXPECT_EQ(width(false), 16);
    });
}

// The product commands that need only the product operations, and those that bring the portal
// and a game window forward, are offered while the program is idle and greyed while an
// operation runs.
TEST_F(ProductDatabaseFrameRun, TheProductCommandsAreGreyedWhileAnOperationRuns) {
    Run(MakeDatabase(3), [&](QuarnWinMgr& frames, QuarnDBListFrameWnd& frame) {
        ASSERT_NE(
            GetGeneralFunctions()->OpenGameInWindow(1, frame.GetDatabase(), nullptr, 0, false),
            nullptr);
        frames.FrameActivated(&frame);
        const std::set<std::string> idleOnly = {"AnalysisFull",      "DBAnalysisBlundercheck",
                                                "DBAnalysisCompare", "ActivatePortalWnd",
                                                "ActivateGameWnd",   "AppendGames",
                                                "EloViewList",       "EloNewList",
                                                "EloOpenList"};
        FeedBackManager* feedback = GetFeedBackManager();
        for (const ProductRow& row : ProductRows()) {
            if (!idleOnly.contains(row.name))
                continue;
            SCOPED_TRACE(row.name);
            const std::unique_ptr<Command> command = row.make();
            ASSERT_TRUE(command->Bind());
            EXPECT_TRUE(command->IsEnabled());
            ASSERT_TRUE(feedback->BeginOperation(SString("Copying games")));
            EXPECT_FALSE(command->IsEnabled());
            feedback->EndOperation();
            EXPECT_TRUE(command->IsEnabled());
        }
    });
}

// An EPD file that adds nothing sends no event and keeps the list where it was; one with two
// positions announces the two new items.
TEST_F(ProductDatabaseFrameRun, EpdFilesAnnounceOnlyNewItems) {
    Run(MakeDatabase(4), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        EventCounter added(DBChangeEvent::kGamesAdded);
        const std::string empty = scratch.Path("Nothing.epd");
        std::ofstream(empty).close();
        const int top = frame.GetGameList()->GetTopLine();
        EXPECT_TRUE(funcs->AppendEpdPath(SString(empty.c_str())));
        EXPECT_EQ(added.count, 0);
        EXPECT_EQ(frame.GetGameList()->GetTopLine(), top);

        const std::string two = scratch.Path("Two.epd");
        std::ofstream(two) << "8/8/8/4k3/8/8/4K3/4Q3 w - - bm Qe1-e4;\n"
                           << "8/8/8/4k3/8/8/4K3/4R3 w - - bm Re1-e4;\n";
        EXPECT_TRUE(funcs->AppendEpdPath(SString(two.c_str())));
        EXPECT_EQ(added.count, 1);
        EXPECT_EQ(added.value, 2);
        EXPECT_EQ(frame.GetGameList()->GetDatabase()->GetGameCount(), 6);
        EXPECT_FALSE(funcs->AppendEpdPath(SString(scratch.Path("Missing.epd").c_str())));
    });
}

// The rating list through an injected manager: a start list rates the selection, set and
// erase write both ratings into the headers.
TEST_F(ProductDatabaseFrameRun, RatingsGoThroughTheRatingListManager) {
    FakeRatingList ratings;
    RatingListManager* previous = SetRatingListManager(&ratings);
    Run(MakeDatabase(3), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        frame.GetGameList()->SelectAll();
        EXPECT_TRUE(funcs->RateGames(true));
        EXPECT_TRUE(ratings.created);
        EXPECT_EQ(ratings.rated, 3);
        EXPECT_EQ(ratings.shown, 1);

        Database* database = frame.GetGameList()->GetDatabase();
        GameHeader header;
        EXPECT_TRUE(funcs->WriteElosToGames(false));
        ASSERT_EQ(database->LoadHeader(2, &header), 0);
        EXPECT_EQ(header.GetWhiteElo(), 2345);
        EXPECT_EQ(header.GetBlackElo(), 2345);
        EXPECT_TRUE(funcs->WriteElosToGames(true));
        ASSERT_EQ(database->LoadHeader(2, &header), 0);
        EXPECT_EQ(header.GetWhiteElo(), 0);
        EXPECT_EQ(header.GetBlackElo(), 0);

        // Cancel at the question changes nothing.
        ui.ScriptAnswers({plat::IDCANCEL});
        EXPECT_FALSE(funcs->WriteElosToGames(false));
        ASSERT_EQ(database->LoadHeader(2, &header), 0);
        EXPECT_EQ(header.GetWhiteElo(), 0);
    });
    SetRatingListManager(previous);
}

// New Elo List is done when the rating list was made, and not completed when making it failed.
TEST_F(ProductDatabaseFrameRun, ANewEloListIsDoneJustWhenTheListWasMade) {
    FakeRatingList ratings;
    RatingListManager* previous = SetRatingListManager(&ratings);
    Run(MakeDatabase(1), [&](QuarnWinMgr&, QuarnDBListFrameWnd&) {
        for (const bool creates : {true, false}) {
            ratings.creates = creates;
            EloNewListCmd command;
            EXPECT_EQ(command.Run(), creates) << "creates " << creates;
        }
    });
    SetRatingListManager(previous);
}

// Loading the selected games opens the first one in a game window, and the others join it as
// variations; one selected game opens as it is, and no selection opens nothing.
TEST_F(ProductDatabaseFrameRun, LoadingTheSelectedGamesMergesTheOthersIntoTheFirst) {
    const SString path = scratch.SPath("Openings.rzh");
    {
        RzgDatabase db(path, true, false);
        for (RZGame game :
             {rzgtest::GameOfMoves({"e2e4", "e7e5", "g1f3"}),
              rzgtest::GameOfMoves({"e2e4", "c7c5"}), rzgtest::GameOfMoves({"d2d4", "d7d5"})})
            db.AppendGame(&game);
    }
    Run(path, [&](QuarnWinMgr& frames, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        Database* database = frame.GetGameList()->GetDatabase();
        SelectedGameArr none;
        EXPECT_FALSE(funcs->LoadSelectedGames(none));
        EXPECT_EQ(frames.FindGameFrameOfGame(database->path, 1), nullptr);
        struct Case {
            const char* name;
            std::vector<std::int32_t> dropped;
            const char* text;
        };
        // The notation's knight is the figurine character 0xA4.
        for (const Case& c : {Case{"one game",
                                   {2, 3},
                                   "1.e4 e5 2.\xA4"
                                   "f3"},
                              Case{"three games",
                                   {},
                                   "1.e4 (1.d4 d5) 1...e5 (1...c5) 2.\xA4"
                                   "f3"}}) {
            frame.GetGameList()->SelectAll();
            std::unique_ptr<SelectedGameArr> games = frame.GetGameList()->GetSelectedGames();
            ASSERT_NE(games, nullptr);
            for (const std::int32_t game : c.dropped)
                games->RemoveValue(game);
            EXPECT_TRUE(funcs->LoadSelectedGames(*games)) << c.name;
            CGameFrameWnd* shown = frames.FindGameFrameOfGame(database->path, 1);
            ASSERT_NE(shown, nullptr) << c.name;
            RZGame game = shown->GetGame();
            EXPECT_EQ(std::string(game.body.ToNotationText(0, 3, false).GetStr()), c.text)
                << c.name;
        }
    });
}

// A text of the list's database opens in a window of its own; a number beyond the database's
// items opens nothing.
TEST_F(ProductDatabaseFrameRun, ATextOfTheListOpensInAWindowOfItsOwn) {
    const SString path = MakeDatabase(2);
    {
        RzgDatabase database(path, false, false);
        RZTextItem report;
        report.SetTitle(SString("Round report"), 0);
        report.SetText(SString("Round one"), 0);
        ASSERT_EQ(database.AppendTextItem(&report), 0);
    }
    Run(path, [&](QuarnWinMgr& frames, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        const std::size_t before = frames.GetFrames().size();
        EXPECT_FALSE(funcs->OpenNativeGame(4));
        EXPECT_EQ(frames.GetFrames().size(), before);
        EXPECT_TRUE(funcs->OpenNativeGame(3));
        EXPECT_EQ(frames.GetFrames().size(), before + 1);
    });
}

// A game opens at the move the list asks for, and the list it came from steps it on; a number
// past the database's games opens nothing and answers so.
TEST_F(ProductDatabaseFrameRun, AGameOpensAtTheAskedMoveAndAMissingGameOpensNothing) {
    const SString path = MakeDatabase(2);
    Run(path, [&](QuarnWinMgr& frames, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        const std::size_t before = frames.GetFrames().size();
        EXPECT_FALSE(funcs->OpenGameWith(3, 4));
        EXPECT_EQ(frames.GetFrames().size(), before);
        EXPECT_TRUE(funcs->OpenGameWith(2, 4));
        CGameFrameWnd* shown =
            frames.FindGameFrameOfGame(frame.GetGameList()->GetDatabase()->path, 2);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetKernel()->GetCurrentPly(), 4);
        EXPECT_EQ(GetItemSourceRegistry().GetSource(shown),
                  static_cast<const DBListFrameWnd*>(&frame));
    });
}

// A rating list shows only once it opened; games join it after the user's Yes; the Elos are
// erased without any rating list, and without one none are written.
TEST_F(ProductDatabaseFrameRun, TheEloListShowsOnceOpenTakesGamesAfterYesAndErasingNeedsNoList) {
    FakeRatingList ratings;
    RatingListManager* previous = SetRatingListManager(&ratings);
    Run(MakeDatabase(3), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        for (const bool opens : {false, true}) {
            ratings.opens = opens;
            ratings.shown = 0;
            EXPECT_EQ(funcs->OpenEloList(), opens);
            EXPECT_EQ(ratings.shown, opens ? 1 : 0) << "opens " << opens;
        }
        // Adding to the list asks first: Yes adds the selected games, No only shows the list.
        frame.GetGameList()->SelectAll();
        ratings.opens = true;
        for (const int answer : {plat::IDYES, plat::IDNO}) {
            ratings.rated = 0;
            ratings.shown = 0;
            ui.ScriptAnswers({plat::IDOK, answer});
            EXPECT_TRUE(funcs->RateGames(false));
            EXPECT_EQ(ratings.rated, answer == plat::IDYES ? 3 : 0) << "answer " << answer;
            EXPECT_EQ(ratings.shown, 1) << "answer " << answer;
        }
        // While another operation runs the Elos are not written, and nothing is asked.
        FeedBackManager* feedback = GetFeedBackManager();
        ASSERT_TRUE(feedback->BeginOperation(SString("Copying games")));
        ui.boxes.clear();
        EXPECT_FALSE(funcs->WriteElosToGames(false));
        EXPECT_TRUE(ui.boxes.empty());
        feedback->EndOperation();
        SetRatingListManager(nullptr);
        Database* database = frame.GetGameList()->GetDatabase();
        GameHeader header;
        ASSERT_EQ(database->LoadHeader(2, &header), 0);
        ASSERT_EQ(header.GetWhiteElo(), 2002);
        EXPECT_TRUE(funcs->WriteElosToGames(false));
        ASSERT_EQ(database->LoadHeader(2, &header), 0);
        EXPECT_EQ(header.GetWhiteElo(), 2002);
        EXPECT_TRUE(funcs->WriteElosToGames(true));
        ASSERT_EQ(database->LoadHeader(2, &header), 0);
        EXPECT_EQ(header.GetWhiteElo(), 0);
    });
    SetRatingListManager(previous);
}

// While the Elos are written the progress bar counts the games done: while the second game is
// looked up it shows the first one done.
TEST_F(ProductDatabaseFrameRun, WritingElosCountsTheGamesDoneOnTheProgressBar) {
    FakeRatingList ratings;
    RatingListManager* previous = SetRatingListManager(&ratings);
    std::vector<std::int64_t> shown;
    ratings.onFind = [&] {
        const auto* display = dynamic_cast<const FeedBackDialog*>(FeedBack::GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        const plat::ProgressState* state = ui.GetProgress(display->GetDisplayId());
        ASSERT_NE(state, nullptr);
        shown.push_back(state->position[0]);
    };
    Run(MakeDatabase(2), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        frame.GetGameList()->SelectAll();
        EXPECT_TRUE(funcs->WriteElosToGames(false));
    });
    // Two look-ups a game, White's and Black's.
    EXPECT_EQ(shown, (std::vector<std::int64_t>{0, 0, 1, 1}));
    SetRatingListManager(previous);
}

// The program's message filter hands a key to the frame of its window first: Alt with a
// menu letter opens that drop-down, Tab moves the focus on in the frame; a plain letter and
// a key of no frame's window pass on.
TEST_F(ProductDatabaseFrameRun, TheProgramsFilterHandsKeysToTheFrameOfTheirWindow) {
    Run(MakeDatabase(2), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        int opened = 0;
        plat::SetMenuTracker([&](plat::HMENU, int, int) -> plat::UINT_PTR {
            ++opened;
            return 0;
        });
        struct Case {
            const char* name;
            plat::UINT message;
            plat::WPARAM key;
            bool ofFrame;
            bool taken;
            int menus;
        };
        for (const Case& c : {Case{"Alt+F", plat::WM_SYSKEYDOWN, 'F', true, true, 1},
                              Case{"Tab", plat::WM_KEYDOWN, plat::VK_TAB, true, true, 0},
                              Case{"F", plat::WM_KEYDOWN, 'F', true, false, 0},
                              Case{"Alt+F elsewhere", plat::WM_SYSKEYDOWN, 'F', false, false, 0}}) {
            opened = 0;
            plat::MSG msg{};
            msg.hwnd = c.ofFrame ? frame.GetGameList()->GetHWND() : nullptr;
            msg.message = c.message;
            msg.wParam = c.key;
            msg.lParam = 1 << 29;
            EXPECT_EQ(GetRZApp()->PreTranslateMessage(msg), c.taken) << c.name;
            Pump();
            EXPECT_EQ(opened, c.menus) << c.name;
        }
        plat::SetMenuTracker(nullptr);
    });
}

// The context menu's "number games" entry numbers the selected games' rounds after the user's
// OK; one selected game is left alone without a question.
TEST_F(ProductDatabaseFrameRun, TheContextMenuNumbersTheSelectedGames) {
    Run(MakeDatabase(3), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        GameListWindow* list = frame.GetGameList();
        Database* database = list->GetDatabase();
        list->SetCursorRow(2);
        ui.boxes.clear();
        EXPECT_FALSE(Funcs(frame)->NumberGames());
        EXPECT_TRUE(ui.boxes.empty());

        list->SelectAll();
        ui.ScriptAnswers({plat::IDOK});
        EXPECT_TRUE(list->ProcessMenuCommand(QuarnDBListFuncs::kNumberGamesCode));
        ASSERT_EQ(ui.boxes.size(), 1u);
        for (int game = 1; game <= 3; ++game) {
            GameHeader header;
            ASSERT_EQ(database->ReadHeader(game, &header), 0);
            EXPECT_EQ(header.GetRound(), game);
        }
    });
}

// Tab in the list container shows the next tab; while the search mask has criteria it
// switches the list between its found games and all of them instead.
TEST_F(ProductDatabaseFrameRun, TabSwitchesTheFilterWhileTheMaskHasCriteria) {
    Run(MakeDatabase(6), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        constexpr unsigned kTab = 0x09;
        TabbedDBListWin* container = frame.GetContainer();
        GameListWindow* list = frame.GetGameList();
        GameSearchMask* mask = GetDBManager()->GetSearchMask();
        ASSERT_NE(mask, nullptr);
        mask->Reset();
        plat::SendMessage(container->GetHWND(), plat::WM_KEYDOWN, kTab, 0);
        EXPECT_EQ(container->GetCurSel(), 1);
        container->SetCurSel(0);

        mask->players.Set(SString("White2"), SString(""), SString(""), SString(""), false, false);
        mask->gameDataOn = true;
        mask->UpdateCombined();
        ASSERT_TRUE(mask->HasCriteria());
        list->RunSearch(*mask);
        ASSERT_TRUE(list->IsFilterOn());
        const int found = list->GetLineCount();
        EXPECT_LT(found, 6);
        plat::SendMessage(container->GetHWND(), plat::WM_KEYDOWN, kTab, 0);
        EXPECT_EQ(container->GetCurSel(), 0);
        EXPECT_FALSE(list->IsFilterOn());
        EXPECT_EQ(list->GetLineCount(), 6);
        plat::SendMessage(container->GetHWND(), plat::WM_KEYDOWN, kTab, 0);
        EXPECT_TRUE(list->IsFilterOn());
        EXPECT_EQ(list->GetLineCount(), found);
        mask->Reset();
    });
}

// A game window's board position filters the frame's list: the game that reaches it is
// found; while another operation runs the search is refused with its information.
TEST_F(ProductDatabaseFrameRun, ThePositionSearchFiltersTheList) {
    Run(MakeDatabase(6), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        Database* database = frame.GetGameList()->GetDatabase();
        RZGame third;
        ASSERT_EQ(database->LoadGame(3, &third, 1), 0);
        std::unique_ptr<Position> board(third.body.setup.position->Clone());
        for (int ply = 0; ply < 6; ++ply)
            board->DoMove(third.body.mainLine.nodes[ply]);

        FeedBackManager* feedback = GetFeedBackManager();
        ASSERT_TRUE(feedback->BeginOperation(SString("Busy")));
        const std::size_t boxes = ui.boxes.size();
        EXPECT_FALSE(frame.SearchPositionInList(board->GetBoard(), 6, 0));
        EXPECT_FALSE(frame.GetGameList()->IsFilterOn());
        EXPECT_EQ(ui.boxes.size(), boxes + 1);
        feedback->EndOperation();

        ASSERT_TRUE(frame.SearchPositionInList(board->GetBoard(), 6, 0));
        GameListWindow* list = frame.GetGameList();
        EXPECT_TRUE(list->IsFilterOn());
        EXPECT_GE(list->GetGameCount(), 1);
        EXPECT_EQ(list->GameAtLine(list->LineOfGame(3)), 3);
        GetDBManager()->GetSearchMask()->Reset();
    });
}

// The analyses run through the program's hooks; without them they are refused.
TEST_F(ProductDatabaseFrameRun, AnalysesRunThroughTheHooks) {
    ProductAnalysisHooks& hooks = GetProductAnalysisHooks();
    const ProductAnalysisHooks saved = hooks;
    const SString target = scratch.SPath("Graded.rzh");
    Run(MakeDatabase(3), [&](QuarnWinMgr& frames, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        frame.GetGameList()->SelectAll();
        hooks = ProductAnalysisHooks();
        EXPECT_FALSE(funcs->FullAnalysis());
        EXPECT_FALSE(funcs->CheatingAnalysis());

        // The analyses run in a play frame: a new one at first, then the same one again.
        std::vector<int> kinds;
        std::vector<CGameFrameWnd*> playFrames;
        hooks.playAnalysis = [&](ProductAnalysisHooks::PlayAnalysis kind, CGameFrameWnd& play,
                                 Database& database, const SortedLONGArr& games) {
            kinds.push_back(kind);
            playFrames.push_back(&play);
            return &database == frame.GetDatabase() && games.GetCount() == 3;
        };
        EXPECT_EQ(frames.FindLastPlayFrame(), nullptr);
        EXPECT_TRUE(funcs->FullAnalysis());
        EXPECT_TRUE(funcs->BlunderCheck());
        EXPECT_TRUE(funcs->CompareAnalysis());
        EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2}));
        ASSERT_EQ(playFrames.size(), 3u);
        EXPECT_NE(playFrames[0], nullptr);
        EXPECT_EQ(playFrames[0], frames.FindLastPlayFrame());
        EXPECT_EQ(playFrames[1], playFrames[0]);
        EXPECT_EQ(playFrames[2], playFrames[0]);
        EXPECT_EQ(QuarnDBListFuncs::FindOrCreatePlayFrame(), playFrames[0]);

        // A failing analysis reports false; so does one that throws.
        hooks.playAnalysis = [](ProductAnalysisHooks::PlayAnalysis, CGameFrameWnd&, Database&,
                                const SortedLONGArr&) -> bool {
            throw std::runtime_error("engine gone");
        };
        EXPECT_FALSE(funcs->BlunderCheck());
        EXPECT_FALSE(funcs->CompareAnalysis());

        std::vector<bool> modes;
        hooks.playWindowMode = [&](bool entering) { modes.push_back(entering); };
        hooks.cheatingSettings = [] { return true; };
        hooks.chooseTargetDatabase = [&] { return GetDBManager()->OpenDatabase(target); };
        std::vector<int> graded;
        hooks.cheatingRun = [&](Database&, GameIterator& games, Database&,
                                std::vector<SString>& summary, MessageList&) {
            for (games.Reset(); !games.AtEnd(); games.Next()) {
                graded.push_back(games.Current());
                summary.push_back(SString("Game ") + SString(games.Current()));
            }
            return true;
        };
        { RzgDatabase create(target, true, false); }
        EXPECT_TRUE(funcs->CheatingAnalysis());
        EXPECT_EQ(graded, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(modes, (std::vector<bool>{true, false}));
        std::ifstream log(scratch.Path("Graded.txt"));
        std::string line;
        std::vector<std::string> lines;
        while (std::getline(log, line))
            lines.push_back(line.substr(0, line.find('\r')));
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[1], "Summary:");
        EXPECT_EQ(lines[2], "Game 1");
        EXPECT_EQ(lines[6].rfind("Finished: ", 0), 0u);

        // Cancel in the settings leaves the play window's mode as well.
        modes.clear();
        hooks.cheatingSettings = [] { return false; };
        EXPECT_FALSE(funcs->CheatingAnalysis());
        EXPECT_EQ(modes, (std::vector<bool>{true, false}));
    });
    hooks = saved;
}

// The product's database manager with the answer of its append of a chosen database set by the
// test, and the application that makes it.
class AnsweringManager : public QuarnDBManager {
public:
    int ImportFromChosenDatabase(plat::HWND, Database*) override { return answer; }
    int answer = EC_OK;
};

class AnsweringManagerApp : public ScriptedApp {
public:
    using ScriptedApp::ScriptedApp;
    void CreateDatabaseManager() override { SetDBManager(std::make_unique<AnsweringManager>()); }
};

// File › Append Games asks the database manager and refreshes the list after a whole append and
// after one the user stopped (the games copied so far stay); an unreadable source is a failure,
// not a stop.
TEST_F(ProductDatabaseFrameRun, AppendGamesTellsAStopFromAFailure) {
    Run<AnsweringManagerApp>(MakeDatabase(2), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        auto* manager = dynamic_cast<AnsweringManager*>(GetDBManager());
        ASSERT_NE(manager, nullptr);
        const std::pair<int, bool> cases[] = {{EC_OK, true},
                                              {EC_CANCELLED, true},
                                              {EC_NOT_READABLE, false},
                                              {EC_WRITE_FAILED, false},
                                              {EC_REFUSED, false}};
        for (const auto& [answer, done] : cases) {
            manager->answer = answer;
            EXPECT_EQ(funcs->AppendGames(), done) << answer;
        }
    });
}

// The whole road of File › Append Games with the product's manager: the chosen database's games
// come behind the list's; no choice, or the database itself chosen, appends nothing.
TEST_F(ProductDatabaseFrameRun, AppendGamesAppendsTheChosenDatabase) {
    const SString path = MakeDatabase(2);
    const SString source = scratch.SPath("Chosen.rzh");
    {
        RzgDatabase db(source, true, false);
        for (unsigned seed = 11; seed <= 13; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 10);
            db.AppendGame(&game);
        }
    }
    std::string chosen;
    DatabaseFileChoice::SetAnswerer([&chosen](int, const DirEntry&, DirEntry& answer) {
        if (chosen.empty())
            return false;
        answer = DirEntry(SString(chosen.c_str()));
        return true;
    });
    Run(path, [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        QuarnDBListFuncs* funcs = Funcs(frame);
        ASSERT_NE(funcs, nullptr);
        Database* database = frame.GetGameList()->GetDatabase();
        ASSERT_NE(database, nullptr);
        EXPECT_FALSE(funcs->AppendGames()) << "nothing chosen";
        chosen = path.GetStr();
        EXPECT_FALSE(funcs->AppendGames()) << "the database itself";
        EXPECT_EQ(database->GetGameCount(), 2);
        chosen = source.GetStr();
        EXPECT_TRUE(funcs->AppendGames());
        EXPECT_EQ(database->GetGameCount(), 5);
        EXPECT_EQ(frame.GetGameList()->GetGameCount(), 5);
    });
    DatabaseFileChoice::SetAnswerer({});
}

// The product container deletes its database only after OK; Cancel keeps every file, and a
// database not kept in files is refused without a question.
TEST_F(ProductDatabaseFrameRun, DeletingTheDatabaseAsksFirst) {
    const SString path = MakeDatabase(2);
    Run(path, [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        ui.ScriptAnswers({plat::IDCANCEL});
        EXPECT_FALSE(frame.GetContainer()->DeleteDatabase());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find(std::string("'") + path.GetStr() + "'..."),
                  std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(path.GetStr()));

        // A database not kept in files is refused without a question.
        MemoryDatabase memory;
        QuarnDBListFrameWnd holder(nullptr);
        QuarnTabbedDBListWin container(frame.GetContainer(), &holder);
        container.Init(&memory);
        ui.boxes.clear();
        EXPECT_FALSE(container.DeleteDatabase());
        EXPECT_TRUE(ui.boxes.empty());

        ui.ScriptAnswers({plat::IDOK, plat::IDOK});
        EXPECT_TRUE(frame.GetContainer()->DeleteDatabase());
        Pump();
        EXPECT_FALSE(std::filesystem::exists(path.GetStr()));
    });
}

// Close in a list's menu closes the frame through the close request the frame gives every
// list, a key list made after the frame opened too; cursor keys in a list leave it open, and a
// list outside a frame takes no Close.
TEST_F(ProductDatabaseFrameRun, ListCloseClosesTheFrameAndCursorKeysDoNot) {
    Run(MakeDatabase(4), [&](QuarnWinMgr& frames, QuarnDBListFrameWnd& frame) {
        constexpr unsigned kDown = 0x28;
        constexpr unsigned kUp = 0x26;
        constexpr int kClose = 'w';
        GameListWindow* games = frame.GetGameList();
        for (unsigned key : {kDown, kDown, kUp})
            plat::SendMessage(games->GetHWND(), plat::WM_KEYDOWN, key, 0);
        Pump();
        EXPECT_EQ(games->GetCursorLine(), 1);
        EXPECT_EQ(frames.FindLastDBListFrame(), &frame);

        TabbedDBListWin* container = frame.GetContainer();
        container->OfferKey(kKeyKindOpenings);
        ASSERT_TRUE(container->CreateEmptyKey());
        auto* keys = dynamic_cast<KeyListWindow*>(container->GetActiveList());
        ASSERT_NE(keys, nullptr);
        plat::SendMessage(keys->GetHWND(), plat::WM_KEYDOWN, kDown, 0);
        Pump();
        EXPECT_EQ(frames.FindLastDBListFrame(), &frame);

        auto outside = std::make_unique<GameListWindow>(container, games->GetDatabase(),
                                                        Font(SString("DejaVu Sans"), 13));
        outside->CreateFuncs();
        EXPECT_FALSE(outside->GetFuncs()->ExecuteMenuCode(kClose));
        outside.reset();
        Pump();
        EXPECT_EQ(frames.FindLastDBListFrame(), &frame);

        EXPECT_TRUE(keys->GetFuncs()->ExecuteMenuCode(kClose));
        Pump();
        EXPECT_EQ(frames.FindLastDBListFrame(), nullptr);
    });
}

// The product container tells its frame once each time the key panel goes, by the user or
// as another tab shows.
TEST_F(ProductDatabaseFrameRun, TheFrameHearsTheKeyPanelGo) {
    Run(MakeDatabase(2), [&](QuarnWinMgr&, QuarnDBListFrameWnd& frame) {
        PanelWatchFrame holder(nullptr);
        QuarnTabbedDBListWin container(frame.GetContainer(), &holder);
        container.Init(frame.GetGameList()->GetDatabase());
        container.OfferKey(kKeyKindOpenings);
        ASSERT_TRUE(container.HasKeyPanel());
        const int before = holder.panelClosed;
        container.CloseKeyPanel();
        EXPECT_FALSE(container.HasKeyPanel());
        EXPECT_EQ(holder.panelClosed, before + 1);
        container.SetCurSel(container.GetListTab());
        EXPECT_EQ(holder.panelClosed, before + 2);
    });
}

// A database window opens with its tool bar as the layout left it: hidden when the user hid it,
// shown when the user showed it.
TEST_F(ProductDatabaseFrameRun, TheToolBarOpensAsTheLayoutLeftIt) {
    const SString second = scratch.SPath("Second.rzh");
    { RzgDatabase created(second, true, false); }
    Run(MakeDatabase(2), [&](QuarnWinMgr& frames, QuarnDBListFrameWnd& first) {
        for (const bool chosen : {false, true}) {
            SCOPED_TRACE(chosen ? "shown" : "hidden");
            {
                RZConfig layout(frames.GetDefaultLayoutPath());
                layout.ResetGroup(FrameLayout::GroupName(first.GetName()));
                layout.WriteBool(DBListFrameWnd::ToolBarKey(0), chosen);
                ASSERT_TRUE(layout.Save());
            }
            Database* database = GetDBManager()->OpenDatabase(second);
            ASSERT_NE(database, nullptr);
            auto* frame = dynamic_cast<QuarnDBListFrameWnd*>(frames.OpenDBListFrame(database));
            GetDBManager()->CloseDatabase(database);
            ASSERT_NE(frame, nullptr);
            ASSERT_NE(&first, frame);
            EXPECT_EQ(frame->IsToolBarChosen(0), chosen);
            ASSERT_NE(frame->GetToolBar(0), nullptr);
            EXPECT_EQ(
                (plat::GetWindowStyle(frame->GetToolBar(0)->GetSafeHwnd()) & plat::WS_VISIBLE) != 0,
                chosen);
            plat::SendMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
            Pump();
        }
    });
}

} // namespace
