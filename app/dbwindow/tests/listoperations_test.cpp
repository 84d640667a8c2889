// The operations a database list hands to the program around it: opening the selection or the
// cursor game, the game windows' save and replace, cross tables, the database tools and a new
// game from a set-up position, each reaching the list operations' hook with the list's games;
// putting a line at the top of the list; the classification of the database from its game list.
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/db/keys/ckoio.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/keyfiles.h"
#include "app/dbservices/siblingexchange.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/dialogs/fontdialog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/editor/rztextitem.h"
#include "app/pgn/pgndatabase.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/base/config.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// List operations that record which hook the list reached, with what.
class HookFuncs : public DBListFuncs {
public:
    using DBListFuncs::DBListFuncs;
    bool OpenGame(int game) override {
        calls.push_back("open " + std::to_string(game));
        return true;
    }
    bool LoadSelectedGames(const SelectedGameArr& games) override {
        calls.push_back("merge " + Numbers(games));
        return true;
    }
    bool HasGameWindow() override { return gameWindow; }
    bool SaveGameHere() override { return Record("save"); }
    bool ReplaceGameHere() override { return Record("replace"); }
    bool NewPositionGame(bool open, Database* database) override {
        return Record(std::string("position ") + (open ? "open" : "closed") +
                      (database == GetList()->GetDatabase() ? " here" : " elsewhere"));
    }
    bool CrossTableOfSelection(const SelectedGameArr& games) override {
        return Record("table of " + Numbers(games));
    }
    bool CrossTableOfGame(int game) override {
        return Record("tournament of " + std::to_string(game));
    }
    bool OpenGameWith(int game, int ply) override {
        return Record("open " + std::to_string(game) + " at " + std::to_string(ply));
    }
    bool ArchiveDatabase() override { return Record("archive"); }
    bool PhysicallyDelete() override { return Record("compact"); }

    bool Record(const std::string& call) {
        calls.push_back(call);
        return true;
    }
    static std::string Numbers(const SelectedGameArr& games) {
        std::string text;
        for (int i = 0; i < games.GetCount(); ++i)
            text += (i ? "," : "") + std::to_string(*games.At(i));
        return text;
    }

    std::vector<std::string> calls;
    bool gameWindow = false;
};

class HookList : public GameListWindow {
public:
    using GameListWindow::GameListWindow;
    std::unique_ptr<DBListFuncs> MakeFuncs() override { return std::make_unique<HookFuncs>(this); }
    HookFuncs& Funcs() { return static_cast<HookFuncs&>(*GetFuncs()); }
};

class ListOperationsTest : public DBWindowTest {
protected:
    std::unique_ptr<HookList> MakeList(Database* db) {
        auto list = std::make_unique<HookList>(host.get(), db, Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        list->SetPosSizePixel(Point(0, 0), Size(880, 400));
        list->Show();
        Pump();
        return list;
    }
    // Puts the cursor on the line and selects the rows first..last of the page.
    static void Select(HookList& list, int cursorLine, int first, int last) {
        list.GoToLine(cursorLine, 0);
        if (first >= 0)
            list.GetRowMap().SelectRange(first, last);
    }
};

// What one operation of the list reaches, for a cursor line and a selected row range (-1:
// only the cursor row).
struct HookCase {
    const char* name;
    int cursorLine;
    int firstRow;
    int lastRow;
    std::function<bool(HookList&)> run;
    const char* call;
};

class ListHookTest : public ListOperationsTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(ListHookTest, ReachesTheHookWithTheListsGames) {
    const HookCase& row = GetParam();
    auto list = MakeList(database.get());
    Select(*list, row.cursorLine, row.firstRow, row.lastRow);
    EXPECT_TRUE(row.run(*list));
    EXPECT_EQ(list->Funcs().calls, std::vector<std::string>{row.call});
}

const HookCase kHookCases[] = {
    {"OneRowOpensTheCursorGame", 4, -1, -1,
     [](HookList& l) { return l.GetFuncs()->LoadSelected(); }, "open 5"},
    {"SeveralRowsMerge", 1, 1, 3, [](HookList& l) { return l.GetFuncs()->LoadSelected(); },
     "merge 2,3,4"},
    {"CurrentGameOpens", 6, -1, -1, [](HookList& l) { return l.GetFuncs()->OpenCurrentGame(1); },
     "open 7"},
    {"CurrentGameOfASelectionMerges", 0, 0, 1,
     [](HookList& l) { return l.GetFuncs()->OpenCurrentGame(1); }, "merge 1,2"},
    {"CrossTableOfTheCursorGame", 2, -1, -1, [](HookList& l) { return l.CrossTable(); },
     "tournament of 3"},
    {"CrossTableOfTheSelection", 2, 2, 4, [](HookList& l) { return l.CrossTable(); },
     "table of 3,4,5"},
    {"SaveGameHere", 0, -1, -1, [](HookList& l) { return l.SaveGameHere(); }, "save"},
    {"ReplaceGameHere", 0, -1, -1, [](HookList& l) { return l.ReplaceGameHere(); }, "replace"},
    {"NewPositionForThisDatabase", 0, -1, -1, [](HookList& l) { return l.NewPosition(); },
     "position open here"},
    {"Archive", 0, -1, -1, [](HookList& l) { return l.ArchiveDatabase(); }, "archive"},
    {"PhysicalDeletion", 0, -1, -1, [](HookList& l) { return l.PhysicallyDelete(); }, "compact"},
    {"ForwardedOpen", 0, -1, -1, [](HookList& l) { return l.ForwardToFuncs5(12); }, "open 12"},
};

INSTANTIATE_TEST_SUITE_P(Operations, ListHookTest, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a database nothing reaches the program: no selection to open, no game to save into,
// no table.
TEST_F(ListOperationsTest, WithoutADatabaseNothingIsAsked) {
    auto list = MakeList(nullptr);
    EXPECT_FALSE(list->GetFuncs()->LoadSelected());
    EXPECT_FALSE(list->GetFuncs()->OpenCurrentGame(1));
    EXPECT_FALSE(list->SaveGameHere());
    EXPECT_FALSE(list->ReplaceGameHere());
    EXPECT_FALSE(list->CrossTable());
    EXPECT_FALSE(list->ArchiveDatabase());
    EXPECT_FALSE(list->PhysicallyDelete());
    EXPECT_FALSE(list->IsOnRemovableMedium());
    EXPECT_TRUE(list->Funcs().calls.empty());
}

// Only a database below /media/ or /run/media/ is on a removable medium, where the list offers
// to install it on the hard disk.
TEST_F(ListOperationsTest, OnlyADatabaseBelowAMountFolderIsOnARemovableMedium) {
    const struct {
        const char* path;
        bool removable;
    } kPaths[] = {{"/media/stick/Games.pgn", true},
                  {"/run/media/anna/stick/Games.pgn", true},
                  {"/home/anna/media/Games.pgn", false},
                  {"/home/anna/run/media/Games.pgn", false},
                  {"/mediathek/Games.pgn", false}};
    for (const auto& c : kPaths) {
        PgnDatabase games(SString(c.path), false, false);
        auto list = MakeList(&games);
        EXPECT_EQ(list->IsOnRemovableMedium(), c.removable) << c.path;
    }
}

// A native database gets a search booster, which can then be deleted and is not offered again;
// a PGN database gets none.
TEST_F(ListOperationsTest, ASearchBoosterIsBuiltForANativeDatabaseOnly) {
    SetDBManager(std::make_unique<DBManager>());
    Database* held = GetDBManager()->OpenDatabase(SString(database->path));
    ASSERT_NE(held, nullptr);
    {
        auto list = MakeList(held);
        EXPECT_TRUE(list->CanCreateSearchBooster());
        EXPECT_FALSE(list->CanDeleteSearchBooster());
        EXPECT_TRUE(list->CreateSearchBooster());
        EXPECT_TRUE(list->CanDeleteSearchBooster());
        EXPECT_FALSE(list->CanCreateSearchBooster());
        const std::string pgn = scratch.Path("Two games.pgn");
        std::ofstream(pgn) << "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 *\n\n";
        PgnDatabase games(SString(pgn.c_str()), false, false);
        auto pgnList = MakeList(&games);
        EXPECT_FALSE(pgnList->CanCreateSearchBooster());
        EXPECT_FALSE(pgnList->CreateSearchBooster());
    }
    GetDBManager()->CloseDatabase(held);
    SetDBManager(nullptr);
}

// The list's font is chosen in the font dialog: OK is done, Cancel is not and keeps the font.
TEST_F(ListOperationsTest, ChoosingTheListFontIsDoneOnlyOnOk) {
    auto list = MakeList(database.get());
    ModalDialogDriver driver;
    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(plat::GetDlgItem(dialog, RZFontDialog::SizeBox), "20");
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(list->ChooseListFont());
    EXPECT_EQ(Font(list->GetPlainFont()).GetHeight(), 12);
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_TRUE(list->ChooseListFont());
    EXPECT_EQ(driver.Pending(), 0u);
}

// Classifying every key needs a database; with one it is done.
TEST_F(ListOperationsTest, EveryKeyIsClassifiedOnlyWithADatabase) {
    EXPECT_FALSE(MakeList(nullptr)->ClassifyAllKeys());
    EXPECT_TRUE(MakeList(database.get())->ClassifyAllKeys());
}

// The list's menu offers the game window's game in place of the cursor game only with one row
// selected, a game window open and a database that takes writing; the offered entry acts.
TEST_F(ListOperationsTest, ReplaceFromGameWindowNeedsOneRowAndAGameWindow) {
    auto list = MakeList(database.get());
    Select(*list, 3, -1, -1);
    EXPECT_FALSE(list->CanReplaceFromGameWindow());
    list->Funcs().gameWindow = true;
    EXPECT_TRUE(list->CanReplaceFromGameWindow());
    EXPECT_TRUE(list->CanReplaceCurrentGame());
    EXPECT_TRUE(list->ReplaceCurrentGame());
    EXPECT_EQ(list->Funcs().calls, std::vector<std::string>{"replace"});
    list->GetRowMap().SelectRange(0, 1);
    EXPECT_FALSE(list->CanReplaceFromGameWindow());
    EXPECT_FALSE(list->ReplaceCurrentGame());
    EXPECT_EQ(list->Funcs().calls.size(), 1u);
}

// A line becomes the top line with the cursor on it; lines the list lacks are refused.
TEST_F(ListOperationsTest, ShowLinePutsTheLineAtTheTop) {
    auto list = MakeList(database.get());
    ASSERT_GT(list->GetVisibleRows(), 5);
    EXPECT_TRUE(list->ShowLine(5));
    EXPECT_EQ(list->GetTopLine(), 5);
    EXPECT_EQ(list->GetCursorLine(), 5);
    EXPECT_EQ(list->CurrentGame(), 6);
    for (int line : {-1, kGames, kGames + 7})
        EXPECT_FALSE(list->ShowLine(line)) << line;
    EXPECT_EQ(list->GetTopLine(), 5);
}

// Counts the calls of a link and keeps the argument of the last.
class CallCounter : public LinkHdl {
public:
    long OnCall(void* argument) {
        ++calls;
        last = argument;
        return 0;
    }
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&CallCounter::OnCall)); }
    int calls = 0;
    void* last = nullptr;
};

// The close request the container installs is called with the list when Close is selected in
// the list's menu, and never when the cursor moves; a list without one does nothing.
TEST_F(ListOperationsTest, CloseRequestOnlyFromTheCloseEntry) {
    auto list = MakeList(database.get());
    constexpr int kClose = 'w';
    EXPECT_FALSE(list->GetFuncs()->ExecuteMenuCode(kClose));
    CallCounter close;
    list->SetOnSelect(close.MakeLink());
    list->GoToLine(7, 0);
    int changed = 0;
    list->MoveCursorDown(3, false, changed);
    list->MoveCursorUp(1, false, changed);
    Pump();
    EXPECT_EQ(close.calls, 0) << "a cursor move closed the frame";
    EXPECT_TRUE(list->GetFuncs()->ExecuteMenuCode(kClose));
    EXPECT_EQ(close.calls, 1);
    EXPECT_EQ(close.last, static_cast<void*>(static_cast<DBListWin*>(list.get())));
    EXPECT_FALSE(list->GetFuncs()->ExecuteMenuCode('?')) << "the program's operations take it";
}

// The key entries go onto a given menu or a new one: counts, a separator, the font.
TEST_F(ListOperationsTest, KeyEntriesAppendCountsAndFont) {
    auto list = MakeList(database.get());
    std::unique_ptr<RZPopupMenu> fresh = list->GetFuncs()->AddKeyEntries(nullptr);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->GetMenuItemCount(), 3);
    EXPECT_EQ(fresh->GetMenuItemID(0), DBListFuncs::kKeyCountsCode);
    EXPECT_EQ(fresh->GetMenuItemID(2), DBListFuncs::kKeyFontCode);
    EXPECT_EQ(fresh->GetMenuItemID(1), 0) << "a separator";
    EXPECT_EQ(fresh->GetMenuString(0, plat::MF_BYPOSITION), "Show Game &Counts");
    EXPECT_EQ(fresh->GetMenuString(2, plat::MF_BYPOSITION), "&Font");

    auto menu = std::make_unique<RZPopupMenu>();
    menu->AppendItem('w', SString("Close"));
    RZPopupMenu* given = menu.get();
    std::unique_ptr<RZPopupMenu> extended = list->GetFuncs()->AddKeyEntries(std::move(menu));
    EXPECT_EQ(extended.get(), given);
    EXPECT_EQ(extended->GetMenuItemCount(), 4);
}

// The database goes to a sibling database program with its path and the cursor game: the
// exchange file holds both, also when no such program is registered (nothing starts).
TEST_F(ListOperationsTest, SiblingProgramGetsTheDatabaseAndCursorGame) {
    const std::string runtime = scratch.Path("run");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string keep = oldRuntime ? oldRuntime : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    SiblingSetup setup;
    setup.versionFiles[0] = DirEntry(scratch.SPath("none-first.ini"));
    setup.versionFiles[1] = DirEntry(scratch.SPath("none-second.ini"));
    SetSiblingSetup(setup);

    auto list = MakeList(database.get());
    list->GoToLine(8, 0);
    EXPECT_FALSE(list->GetFuncs()->OpenInSiblingProgram()) << "no program to start";
    Config exchange(SString((runtime + "/ardenix-exchange/Ardenix-Exchange.init").c_str()));
    exchange.SetGroup(SString("DB"));
    EXPECT_EQ(exchange.ReadKey(SString("Path")), database->path);
    EXPECT_EQ(exchange.ReadKey(SString("GameNumber")), SString("9"));

    SetSiblingSetup(SiblingSetup{});
    setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
}

} // namespace

namespace {

// The first window below the window without windows of its own, depth first: the window the
// overview draws its diagrams in.
plat::HWND DiagramWindow(plat::HWND window) {
    for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT)) {
        plat::RECT rect{};
        plat::GetWindowRect(child, &rect);
        if (rect.right - rect.left >= 100 && rect.bottom - rect.top >= 100 &&
            plat::GetWindow(child, plat::GW_CHILD) == nullptr)
            return child;
        if (const plat::HWND below = DiagramWindow(child))
            return below;
    }
    return nullptr;
}

// Open at a chosen move: a game without moves offers its start alone, and choosing it opens
// the game at ply 0.
TEST_F(ListOperationsTest, TheStartOfAGameWithoutMovesIsChosenAndOpened) {
    const SString bare = scratch.SPath("Bare.rzh");
    {
        RzgDatabase writer(bare, true, false);
        RZGame game = rzgtest::MakeGame(3, 0);
        writer.AppendGame(&game);
    }
    RzgDatabase games(bare, false, false);
    auto list = MakeList(&games);
    list->GoToLine(0, 0);
    ModalDialogDriver driver;
    bool clicked = false;
    driver.Arm([&](plat::HWND dialog) {
        const plat::HWND diagrams = DiagramWindow(dialog);
        ASSERT_NE(diagrams, nullptr);
        plat::RECT rect{};
        plat::GetClientRect(diagrams, &rect);
        // A press anywhere on a diagram chooses it: the first press that ends the dialog.
        for (int y = 8; y < rect.bottom && plat::IsWindowVisible(dialog); y += 16)
            for (int x = 8; x < rect.right && plat::IsWindowVisible(dialog); x += 16)
                plat::SendMessage(diagrams, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                                  plat::MAKELPARAM(x, y));
        clicked = !plat::IsWindowVisible(dialog);
        if (!clicked)
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_TRUE(list->GetFuncs()->OpenAtChosenMove());
    EXPECT_TRUE(clicked);
    EXPECT_EQ(list->Funcs().calls, std::vector<std::string>{"open 1 at 0"});
}

// Several rows with fewer than two games among them: two texts, or one game and a text, open
// nothing on their own.
TEST_F(ListOperationsTest, SelectedTextsWithAtMostOneGameOpenNothing) {
    for (const char* title : {"Report", "Summary"}) {
        RZTextItem text;
        text.SetTitle(SString(title), 0);
        text.SetText(SString("Round report"), 0);
        ASSERT_EQ(database->AppendTextItem(&text), 0);
    }
    const struct {
        const char* name;
        int firstLine;
    } kSelections[] = {{"TwoTexts", kGames}, {"AGameAndAText", kGames - 1}};
    for (const auto& c : kSelections) {
        auto list = MakeList(database.get());
        list->GoToLine(c.firstLine + 1, 0);
        const int top = list->GetTopLine();
        list->GetRowMap().SelectRange(c.firstLine - top, c.firstLine + 1 - top);
        ASSERT_EQ(list->GetSelectionCount(), 2) << c.name;
        EXPECT_FALSE(list->GetFuncs()->LoadSelected()) << c.name;
        EXPECT_TRUE(list->Funcs().calls.empty()) << c.name;
    }
}

// Only a native database with games can be classified: an empty native one and a PGN one
// with games are refused, and Classify Database answers that it did nothing.
TEST_F(ListOperationsTest, OnlyANativeDatabaseWithGamesIsClassified) {
    RzgDatabase empty(scratch.SPath("Empty.rzh"), true, false);
    const std::string pgn = scratch.Path("Two games.pgn");
    std::ofstream(pgn) << "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 *\n\n"
                       << "[White \"C\"]\n[Black \"D\"]\n[Result \"*\"]\n\n1. d4 *\n";
    PgnDatabase games(SString(pgn.c_str()), false, false);
    ASSERT_EQ(games.GetGameCount(), 2);
    auto filled = MakeList(database.get());
    EXPECT_TRUE(filled->GetFuncs()->CanClassifyDatabase());
    for (Database* refused : {static_cast<Database*>(&empty), static_cast<Database*>(&games)}) {
        auto list = MakeList(refused);
        EXPECT_FALSE(list->GetFuncs()->CanClassifyDatabase()) << refused->path.GetStr();
        EXPECT_FALSE(list->GetFuncs()->ClassifyDatabase()) << refused->path.GetStr();
    }
}

// Classify Database in the game list, which shows no key: the database's games go into the
// openings key it has, from the first game the user confirms; a database without a key is not
// classified and the user is told it has none.
TEST_F(ListOperationsTest, ClassifyDatabaseInTheGameListClassifiesTheKeyTheDatabaseHas) {
    constexpr std::uint32_t kOpeningsKey = 4;
    auto list = MakeList(database.get());
    ASSERT_EQ(list->GetKeyKind(), 0u);
    ASSERT_TRUE(list->GetFuncs()->CanClassifyDatabase());
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    EXPECT_TRUE(list->GetFuncs()->ClassifyDatabase());
    ASSERT_EQ(ui.boxes.size(), 1u) << "without a key the user hears why";
    EXPECT_EQ(ui.boxes[0].text, std::string(GetMessageText(1110).GetStr()));

    const std::filesystem::path supplied = std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" /
                                           "Default.cko" / "English" / "Big.cko";
    ASSERT_TRUE(CopyKeyFiles(path, SString(supplied.string().c_str()), kOpeningsKey, 0));
    std::vector<int> proposed;
    SetNumberAnswerer([&](const SString&, int& value, int, int) {
        proposed.push_back(value);
        return true;
    });
    ui.boxes.clear();
    EXPECT_TRUE(list->GetFuncs()->ClassifyDatabase());
    SetNumberAnswerer({});
    plat::SetUiService(previous);
    EXPECT_EQ(proposed, std::vector<int>{1});
    FileCko key(path, kOpeningsKey);
    std::int32_t classified = -1;
    ASSERT_EQ(key.GetClassifiedCount(&classified), 0);
    EXPECT_EQ(classified, kGames);
}

} // namespace
