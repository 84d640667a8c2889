#include "app/shell/itemsourceregistry.h"

#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/shell/dbchessframewinmgr.h"
#include "app/shell/frames/generalfunctions.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/programenvironment.h"
#include "app/shell/tests/askinggamewindows.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// An item window without a window of its own: it shows item n of a database path.
class PlainItem : public RZItemFrameWnd {
public:
    PlainItem(const SString& path, int number)
        : RZItemFrameWnd(SString("Item")), path_(path), number_(number) {}
    DirEntry GetItemDatabasePath() const override { return DirEntry(path_); }
    int GetItemNumber() const override { return number_; }

private:
    SString path_;
    int number_;
};

// A database of three games in a scratch folder.
class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() : path(scratch.SPath("Three.rzh")) {
        RzgDatabase db(path, true, false);
        for (unsigned seed : {1u, 2u, 3u}) {
            RZGame game = rzgtest::MakeGame(seed, 6);
            db.AppendGame(&game);
        }
        plat::ClearPlayedSounds();
    }
    static int Beeps() { return int(plat::GetPlayedSounds().size()); }

    // Runs the program on a configuration of its own with the script; `ui` answers its
    // questions.
    void RunProgram(const std::function<void(ScriptedApp&)>& script) {
        ProgramFolders folders;
        ScopedEnvironment config("XDG_CONFIG_HOME", (folders.root / "config").c_str());
        ScopedEnvironment data("XDG_DATA_HOME", (folders.root / "data").c_str());
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", (folders.root / "run").c_str());
        ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
        SetClosingRequested(false);
        plat::UiService* previous = plat::SetUiService(&ui);
        ScriptedApp app(script);
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
        plat::SetUiService(previous);
    }

    ScratchDir scratch;
    SString path;
    ItemSourceRegistry registry;
    plat::RecordingUiService ui;
};

// Without a list window the neighbours are the database's numbers, wrapping round with a beep.
TEST_F(RegistryTest, ThePlainDatabaseRuleWrapsWithABeep) {
    struct Case {
        int current;
        bool next;
        int expected;
        int beeps;
    };
    for (const Case& c : {Case{1, true, 2, 0}, Case{3, true, 1, 1}, Case{2, false, 1, 0},
                          Case{1, false, 3, 1}, Case{-4, true, 1, 0}}) {
        plat::ClearPlayedSounds();
        PlainItem item(path, c.current);
        EXPECT_EQ(registry.GetNeighbourNumber(&item, c.next), c.expected) << c.current;
        EXPECT_EQ(Beeps(), c.beeps) << c.current;
    }
    PlainItem nowhere(scratch.SPath("Missing.rzh"), 2);
    EXPECT_EQ(registry.GetNeighbourNumber(&nowhere, true), 0);
    // Nothing to load: the item frame answers false; it agrees to close at once.
    EXPECT_FALSE(nowhere.LoadNextItem());
    EXPECT_TRUE(nowhere.QueryClose());
}

TEST(ItemSourceRegistry, SortedListsWrapPreviousQuietlyAndNextWithABeep) {
    const std::vector<int> list{4, 9, 12};
    plat::ClearPlayedSounds();
    EXPECT_EQ(ItemSourceRegistry::NeighbourInSortedList(list, 4, false), 12);
    EXPECT_TRUE(plat::GetPlayedSounds().empty());
    EXPECT_EQ(ItemSourceRegistry::NeighbourInSortedList(list, 12, true), 4);
    EXPECT_EQ(plat::GetPlayedSounds().size(), 1u);
    EXPECT_EQ(ItemSourceRegistry::NeighbourInSortedList(list, 9, true), 12);
    EXPECT_EQ(ItemSourceRegistry::NeighbourInSortedList(list, 9, false), 4);
    EXPECT_EQ(ItemSourceRegistry::NeighbourInSortedList(list, 5, true), -1);
}

// A list window answers in its own order; registering the same item window from another list
// replaces its entry; after the list closed the plain rule applies again.
TEST_F(RegistryTest, EntriesFollowTheirListWindows) {
    PlainItem item(path, 2);
    DBListFrameWnd first(nullptr);
    DBListFrameWnd second(nullptr);
    first.SetListedNumbers({3, 2, 1});
    second.SetListedNumbers({2, 1});
    registry.RegisterFromList(&first, &item);
    registry.RegisterFromList(&second, &item);
    EXPECT_EQ(registry.GetCount(), 1);
    EXPECT_EQ(registry.GetSource(&item), &second);
    EXPECT_EQ(registry.GetNeighbourNumber(&item, true), 1);
    EXPECT_EQ(registry.GetEntry(0).itemNumber, 1);
    registry.ForgetItemNumbers(&second);
    EXPECT_EQ(registry.GetEntry(0).itemNumber, 0);
    EXPECT_EQ(registry.SetItemNumber(2, &item), 0);
    registry.ListWindowClosed(&second);
    EXPECT_EQ(registry.GetSource(&item), nullptr);
    EXPECT_EQ(registry.GetNeighbourNumber(&item, true), 3);
    // A window whose entry lost both its list and its window is forgotten.
    registry.ItemWindowClosed(&item);
    EXPECT_EQ(registry.GetCount(), 0);
}

// A source that names item 2 as every neighbour.
class FixedSource : public ItemNeighbourSource {
public:
    int GetNeighbourItem(const SString&, bool) override { return 2; }
};

// A list window, and a source, keep one entry, for the item window they opened last: the window
// opened before steps in the database's plain order again, and other entries stay as they are,
// also when a list closes.
TEST_F(RegistryTest, AListOrASourceFollowsTheItemWindowItOpenedLast) {
    DBListFrameWnd list(nullptr);
    list.SetListedNumbers({3, 2, 1});
    PlainItem before(path, 2);
    PlainItem after(path, 2);
    registry.RegisterFromList(&list, &before);
    registry.RegisterFromList(&list, &after);
    EXPECT_EQ(registry.GetCount(), 1);
    EXPECT_EQ(registry.GetSource(&after), &list);
    EXPECT_EQ(registry.GetSource(&before), nullptr);
    EXPECT_EQ(registry.GetNeighbourNumber(&before, true), 3);

    FixedSource source;
    PlainItem first(path, 1);
    PlainItem second(path, 1);
    registry.RegisterFromSource(&first, &source, SString("Query"));
    registry.RegisterFromSource(&second, &source, SString("Query"));
    EXPECT_EQ(registry.GetCount(), 2);
    EXPECT_EQ(registry.GetSource(&after), &list);
    EXPECT_EQ(registry.GetSource(&second), &source);
    EXPECT_EQ(registry.GetSource(&first), nullptr);
    EXPECT_EQ(registry.GetNeighbourNumber(&second, true), 2);
    // The list closes: its window's entry stays without it, the source's entry as it was.
    registry.ListWindowClosed(&list);
    EXPECT_EQ(registry.GetCount(), 2);
    EXPECT_EQ(registry.GetSource(&second), &source);
}

// The 21st window is not registered and steps through the plain database rule.
TEST_F(RegistryTest, TwentyWindowsAtMost) {
    std::vector<std::unique_ptr<PlainItem>> items;
    std::vector<std::unique_ptr<DBListFrameWnd>> lists;
    for (int i = 0; i <= ItemSourceRegistry::kMaxEntries; ++i) {
        items.push_back(std::make_unique<PlainItem>(path, 1));
        lists.push_back(std::make_unique<DBListFrameWnd>(nullptr));
        lists.back()->SetListedNumbers({1, 3});
        registry.RegisterFromList(lists.back().get(), items.back().get());
    }
    EXPECT_EQ(registry.GetCount(), ItemSourceRegistry::kMaxEntries);
    EXPECT_EQ(registry.IndexOf(items.back().get()), -1);
    EXPECT_EQ(registry.GetNeighbourNumber(items.front().get(), true), 3);
    EXPECT_EQ(registry.GetNeighbourNumber(items.back().get(), true), 2);
}

// Stepping in a running program: a game frame loads the next game in place, past the last
// game it beeps and loads game 1; the main title names the game.
TEST_F(RegistryTest, GameFramesStepThroughTheirDatabase) {
    RunProgram([&](ScriptedApp& self) {
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        CGameFrameWnd* frame = GetGeneralFunctions()->OpenGameInWindow(2, db, nullptr, 0, false);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->LoadNextItem());
        EXPECT_EQ(frame->GetGameNumber(), 3);
        plat::ClearPlayedSounds();
        EXPECT_TRUE(frame->LoadNextItem());
        EXPECT_EQ(frame->GetGameNumber(), 1);
        EXPECT_EQ(plat::GetPlayedSounds().size(), 1u);
        EXPECT_TRUE(frame->LoadPreviousItem());
        EXPECT_EQ(frame->GetGameNumber(), 3);
        const std::string title = GetFeedBackManager()->GetMainWindowTitle().GetStr();
        EXPECT_EQ(title.substr(title.size() - 2), "#3") << title;
        GetDBManager()->CloseDatabase(db);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
}

// A game frame opened from a database list steps in the list's order, which does not wrap: a
// step past either end loads nothing and keeps the frame's place, so that the step back works.
TEST_F(RegistryTest, AStepPastTheListsEndKeepsThePlace) {
    RunProgram([&](ScriptedApp& self) {
        auto* frames = dynamic_cast<DBChessFrameWinMgr*>(GetFrameWinMgr());
        ASSERT_NE(frames, nullptr);
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        DBListFrameWnd* list = frames->OpenDBListFrame(db);
        ASSERT_NE(list, nullptr);
        struct Case {
            int start;
            bool past;
            int back;
        };
        for (const Case& c : {Case{3, true, 2}, Case{1, false, 2}}) {
            SCOPED_TRACE(c.start);
            CGameFrameWnd* frame =
                GetGeneralFunctions()->OpenGameInWindow(c.start, db, nullptr, 0, false);
            ASSERT_NE(frame, nullptr);
            GetItemSourceRegistry().RegisterFromList(list, frame);
            EXPECT_FALSE(c.past ? frame->LoadNextItem() : frame->LoadPreviousItem());
            EXPECT_EQ(frame->GetGameNumber(), c.start);
            EXPECT_TRUE(c.past ? frame->LoadPreviousItem() : frame->LoadNextItem());
            EXPECT_EQ(frame->GetGameNumber(), c.back);
            plat::SendMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
        }
        GetDBManager()->CloseDatabase(db);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
}

// Stepping away from a changed game asks first: Cancel keeps the game and the place in the
// database, so that the next step after No goes to the neighbour of the game kept.
TEST_F(RegistryTest, SteppingFromAChangedGameAsksAndCancelKeepsThePlace) {
    const shelltest::AskingGameWindows windows;
    RunProgram([&](ScriptedApp& self) {
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        CGameFrameWnd* frame = GetGeneralFunctions()->OpenGameInWindow(1, db, nullptr, 0, false);
        ASSERT_NE(frame, nullptr);
        frame->GetKernel()->SetModified(true);
        ui.ScriptAnswers({plat::IDCANCEL, plat::IDNO});
        EXPECT_FALSE(frame->LoadNextItem());
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(frame->GetGameNumber(), 1);
        EXPECT_TRUE(frame->GetKernel()->IsModified());
        EXPECT_TRUE(frame->LoadNextItem());
        EXPECT_EQ(frame->GetGameNumber(), 2) << "the cancelled step moved the place on";
        GetDBManager()->CloseDatabase(db);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
}

// Stepping within a search result opens the next game at the ply where it meets the search.
TEST_F(RegistryTest, SearchResultsOpenAtTheirHit) {
    RunProgram([&](ScriptedApp& self) {
        Database* db = GetDBManager()->OpenDatabase(path);
        ASSERT_NE(db, nullptr);
        RZGame third;
        ASSERT_EQ(db->LoadGame(3, &third, 1), 0);
        std::unique_ptr<Position> board(third.body.setup.position->Clone());
        for (int ply = 0; ply < 3; ++ply)
            board->DoMove(third.body.mainLine.nodes[ply]);
        GameSearchMask mask;
        mask.SetPatternFromBoard(board->GetBoard(), 3, 1);
        EXPECT_EQ(ItemSourceRegistry::SearchHitPly(*db, 3, mask), 3);
        DBListFrameWnd list(db);
        list.SetListedNumbers({2, 3});
        list.SetSearchMask(&mask);
        CGameFrameWnd* frame = GetGeneralFunctions()->OpenGameInWindow(2, db, nullptr, 0, false);
        ASSERT_NE(frame, nullptr);
        GetItemSourceRegistry().RegisterFromList(&list, frame);
        EXPECT_TRUE(frame->LoadNextItem());
        EXPECT_EQ(frame->GetGameNumber(), 3);
        EXPECT_EQ(frame->GetKernel()->GetCurrentPly(), 3);
        GetItemSourceRegistry().ListWindowClosed(&list);
        GetDBManager()->CloseDatabase(db);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
}

} // namespace
