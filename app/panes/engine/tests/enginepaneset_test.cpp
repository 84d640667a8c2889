// The engine-pane set: panes in the window's engine slots, kept dense when one goes, at most
// six, the main pane's line count, the pane recipes and the list of engines a layout keeps.
#include "app/panes/engine/enginepaneset.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/panegrid/grid/gridaccess.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/book/simplebookingamewindow.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "app/settings/settingssets.h"
#include "platform/system/uiservice.h"

#include <new>
#include <stdexcept>
#include <vector>

namespace {

using ChessEngine64::EngineWrapper;

class EnginePaneSetTest : public EnginePaneTest {
protected:
    void SetUp() override {
        EnginePaneTest::SetUp();
        set = std::make_unique<EnginePaneSet>(link.get());
    }
    void TearDown() override {
        set.reset();
        EnginePaneTest::TearDown();
    }
    Window* Slot(int slot) { return GridAccess(grid.get()).GetPaneSlot(slot); }

    std::unique_ptr<EnginePaneSet> set;
};

TEST_F(EnginePaneSetTest, PanesFillTheEngineSlotsInOrderAndASeventhIsRefused) {
    for (int i = 0; i < EnginePaneSet::kMaxPanes; ++i) {
        EngineOutputWindow* pane = set->CreateNextPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(Slot(26 + i), pane);
        EXPECT_EQ(pane->GetSearchInfo().GetGroupName(), SString("SearchInfo") + SString(i));
    }
    EXPECT_FALSE(set->CanAddPane());
    EXPECT_EQ(set->CreateNextPane(), nullptr);
    EXPECT_EQ(set->AddKibitzer(), nullptr);
    EXPECT_EQ(set->AddPaneForEngineCopy(set->GetPane(0)), nullptr);
    EXPECT_EQ(set->GetPaneCount(), 6);
}

TEST_F(EnginePaneSetTest, ClosingTheSecondOfThreeMovesTheThirdDown) {
    set->CreateNextPane();
    EngineOutputWindow* second = set->CreateNextPane();
    EngineOutputWindow* third = set->CreateNextPane();
    EXPECT_TRUE(set->ClosePane(second));
    set->UnloadAndRemovePane(set->IndexOf(second));
    EXPECT_EQ(set->GetPaneCount(), 2);
    EXPECT_EQ(set->GetPane(1), third);
    EXPECT_EQ(Slot(27), third);
    EXPECT_EQ(Slot(28), nullptr);
    EXPECT_EQ(EnginePaneSet::PaneKey(0), SString("Eng0"));
    EXPECT_EQ(EnginePaneSet::PaneKey(1), SString("Eng1"));
    EXPECT_FALSE(set->ClosePane(nullptr));
}

TEST_F(EnginePaneSetTest, PlusAndMinusKeepTheMainLineCountWithinOneAndSixtyFour) {
    EngineOutputWindow* pane = set->CreateNextPane();
    pane->SetMultiLine(true);
    set->GetEngineManager().pause = [](std::uint32_t) {};
    set->GetEngineManager().SetMainEngine(pane->GetEngine());
    for (int i = 0; i < 70; ++i)
        EXPECT_TRUE(set->KeyInput('+'));
    EXPECT_EQ(pane->GetLineCount(), 64);
    for (int i = 0; i < 70; ++i)
        EXPECT_TRUE(set->KeyInput('-'));
    EXPECT_EQ(pane->GetLineCount(), 1);
    EXPECT_FALSE(set->KeyInput('x'));
}

TEST_F(EnginePaneSetTest, EveryEngineSlotGetsItsRecipe) {
    set->BuildPaneRecipes(340);
    for (int slot = 26; slot <= 31; ++slot) {
        const GridLayoutRecipe& recipe = GridAccess(grid.get()).GetRecipe(slot);
        EXPECT_EQ(recipe.name, EnginePaneSet::PaneKey(slot - 26));
        EXPECT_EQ(recipe.size, Size(340, 120));
        EXPECT_EQ(recipe.minSize, Size(100, 80));
        ASSERT_EQ(recipe.neighbourCount, 3);
        EXPECT_EQ(recipe.neighbourNames[0], SString("GFS"));
        EXPECT_EQ(recipe.neighbourSides[0], SString("L"));
        EXPECT_EQ(recipe.neighbourNames[2], SString("Clock"));
    }
}

// Only visible panes are written, with dense indexes and the number written.
TEST_F(EnginePaneSetTest, SavedEnginesAreDenseAndCounted) {
    for (int i = 0; i < 3; ++i)
        set->CreateNextPane();
    GridAccess access(grid.get());
    access.GetVisibleFlag(26) = true;
    access.GetVisibleFlag(27) = false;
    access.GetVisibleFlag(28) = true;
    RZConfig config(DirEntry(SString((folder / "Layout.lay").string().c_str())));
    config.ResetGroup(SString("Engines"));
    set->SaveEngines(config);
    RZEngineConfigStore store(config);
    EngineSpecStore configuredEngines;
    configuredEngines.Load(store);
    EXPECT_EQ(configuredEngines.GetSpecs().size(), 2u);
}

// The old form counted hidden panes without writing their configured engines: such a file still
// reads.
TEST_F(EnginePaneSetTest, AnOldEngineListWithAGapStillReads) {
    RZConfig config(DirEntry(SString((folder / "Old.lay").string().c_str())));
    config.ResetGroup(SString("Engines"));
    RZEngineConfigStore store(config);
    store.WriteInt(SString("NEngines"), 3);
    ChessEngine64::EngineSpec first(1024);
    first.Name = SString("First");
    first.WriteToConfig(store, 0);
    ChessEngine64::EngineSpec third(1024);
    third.Name = SString("Third");
    third.WriteToConfig(store, 2);
    EngineSpecStore configuredEngines;
    configuredEngines.Load(store);
    ASSERT_EQ(configuredEngines.GetSpecs().size(), 3u);
    EXPECT_EQ(configuredEngines.GetSpecs()[0]->Name, SString("First"));
    EXPECT_EQ(configuredEngines.GetSpecs()[1]->Name, SString());
    EXPECT_EQ(configuredEngines.GetSpecs()[2]->Name, SString("Third"));
    // The gap's empty configured engine loads no engine: the set makes no pane of it.
    EXPECT_EQ(set->AddEngineFromSpec(*configuredEngines.GetSpecs()[1]), nullptr);
    EXPECT_EQ(set->GetPaneCount(), 0);
}

// A kibitzer with "KibitzerHashMB" 0 keeps the engine's own hash and stores it; another value
// is handed to the engine first.
TEST_F(EnginePaneSetTest, TheKibitzerHashSettingIsUsedAndStored) {
    ChessParams chess;
    BindChessSettings(&chess);
    searchtest::RecordingEngine engine;
    std::uint32_t hashSeen = 0;
    EnginePaneSet::SetEngineChooser(
        [&](ChessEngine64::EngineWrapper& wrapper, int, const std::vector<EngineWrapper*>&) {
            hashSeen = wrapper.hashSize;
            if (wrapper.hashSize == 0)
                wrapper.hashSize = 64 * 1024;
            wrapper.SetEngine(&engine);
            return true;
        });
    chess.KibitzerHashMB = 0;
    EngineOutputWindow* kibitzer = set->AddKibitzer();
    ASSERT_NE(kibitzer, nullptr);
    EXPECT_EQ(hashSeen, 0u);
    EXPECT_EQ(chess.KibitzerHashMB, 64);
    EXPECT_TRUE(kibitzer->IsMultiLine());
    chess.KibitzerHashMB = 32;
    ASSERT_NE(set->AddKibitzer(), nullptr);
    EXPECT_EQ(hashSeen, 32u * 1024);
    EXPECT_EQ(chess.KibitzerHashMB, 32);
    for (int i = set->GetPaneCount() - 1; i >= 0; --i)
        if (EngineWrapper* wrapper = set->GetPane(i)->GetEngine())
            wrapper->SetEngine(nullptr);
    EnginePaneSet::SetEngineChooser(nullptr);
    BindChessSettings(nullptr);
}

// A match's engine borrows the window's panes through the engine manager: a window without
// panes opens the first, then the second, shown and listing several lines, as Add Engine opens
// them; a pane further on, one lent already and a seventh are refused. Paired with the manager,
// each pane shows its engine's name and gives that engine as its own; given back, each pane
// opened for the loan is closed again.
TEST_F(EnginePaneSetTest, AMatchOpensThePanesItBorrowsAndClosesThemAfter) {
    LocalEngineManager& engines = set->GetEngineManager();
    searchtest::RecordingEngine alpha("Alpha 1.0");
    searchtest::RecordingEngine beta("Beta 2.0");
    EngineWrapper handles[2];
    handles[0].SetEngine(&alpha);
    handles[1].SetEngine(&beta);
    EXPECT_EQ(engines.lendPane(1), nullptr) << "the first pane comes first";
    EngineOutputWindow* lent[2] = {engines.lendPane(0), nullptr};
    ASSERT_NE(lent[0], nullptr);
    EXPECT_EQ(engines.lendPane(0), nullptr) << "lent already";
    lent[1] = engines.lendPane(1);
    ASSERT_NE(lent[1], nullptr);
    const char* names[2] = {"Alpha 1.0", "Beta 2.0"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(set->GetPane(i), lent[i]);
        EXPECT_TRUE(GridAccess(grid.get()).GetVisibleFlag(26 + i)) << "shown";
        EXPECT_TRUE(lent[i]->IsMultiLine());
        EXPECT_FALSE(lent[i]->AreEnginesAllowed()) << "no engine commands while lent";
        EXPECT_EQ(lent[i]->GetEngine(), nullptr) << "no engine of the window's";
        engines.AddPair(&handles[i], lent[i]);
        EXPECT_STREQ(lent[i]->GetText(), names[i]) << "the title";
        EXPECT_STREQ(lent[i]->GetEngineName(), names[i]);
        EXPECT_EQ(lent[i]->GetEngine(), &handles[i]);
    }
    EXPECT_EQ(engines.GetEngineCount(), 0) << "the borrowing engines are no engines of the window";
    for (int i = 0; i < 2; ++i) {
        engines.DetachPair(&handles[i]);
        engines.returnPane(lent[i]);
    }
    EXPECT_EQ(set->GetPaneCount(), 0);
    EXPECT_EQ(Slot(26), nullptr);
    EXPECT_EQ(Slot(27), nullptr);
    engines.returnPane(lent[0]); // nothing: no longer lent
    for (int i = 0; i < EnginePaneSet::kMaxPanes; ++i)
        ASSERT_NE(engines.lendPane(i), nullptr);
    EXPECT_EQ(engines.lendPane(EnginePaneSet::kMaxPanes), nullptr) << "a seventh";
    for (EngineWrapper& handle : handles)
        handle.SetEngine(nullptr);
}

// A run that the user may stop from the panes sets the manager's stop link: a click on the
// start button of any pane of the set calls it with that pane, a lent pane (which offers no
// engine commands of its own) as well as one of the window's own; cleared, a click calls
// nothing.
TEST_F(EnginePaneSetTest, AClickOnAPanesStartButtonCallsTheManagersStopLink) {
    struct Stops : public LinkHdl {
        long On(void* pane) {
            pressed.push_back(static_cast<EngineOutputWindow*>(pane));
            return 0;
        }
        std::vector<EngineOutputWindow*> pressed;
    } stops;
    LocalEngineManager& engines = set->GetEngineManager();
    EngineOutputWindow* own = set->CreateNextPane();
    ASSERT_NE(own, nullptr);
    EngineOutputWindow* lent = engines.lendPane(1);
    ASSERT_NE(lent, nullptr);
    own->GetStartButton().Click();
    EXPECT_TRUE(stops.pressed.empty()) << "no run, no stop link";

    engines.SetPaneStopLink(Link(&stops, static_cast<Link::Function>(&Stops::On)));
    lent->GetStartButton().Click();
    own->GetStartButton().Click();
    EXPECT_EQ(stops.pressed, (std::vector<EngineOutputWindow*>{lent, own}));

    engines.SetPaneStopLink(Link());
    lent->GetStartButton().Click();
    own->GetStartButton().Click();
    EXPECT_EQ(stops.pressed.size(), 2u) << "cleared: the clicks reach no run";
    engines.returnPane(lent);
}

// A pane the window has is lent with its own engine stopped, taken from it and frozen; given
// back, the engine has its pane again, frozen as before, and the pane its name, title and
// shown state as before the loan. A pane the user closed during the loan only gives its engine
// its freeze back.
TEST_F(EnginePaneSetTest, ABorrowedPaneComesBackToItsOwnEngineAsItWas) {
    struct Case {
        const char* name;
        bool frozen;
        bool shown;
        bool closedDuringLoan;
        bool enginesAllowed;
    };
    for (const Case& c : {Case{"FreeAndShown", false, true, false, true},
                          Case{"FrozenAndHidden", true, false, false, true},
                          Case{"WithoutEngineCommands", false, true, false, false},
                          Case{"FrozenAndClosedDuringTheLoan", true, true, true, true}}) {
        SCOPED_TRACE(c.name);
        set = std::make_unique<EnginePaneSet>(link.get());
        LocalEngineManager& engines = set->GetEngineManager();
        searchtest::RecordingEngine ownEngine("Own 3.0");
        searchtest::RecordingEngine alpha("Alpha 1.0");
        EngineWrapper handle;
        handle.SetEngine(&alpha);
        EngineOutputWindow* pane = set->CreateNextPane();
        EngineWrapper* own = pane->GetEngine();
        ASSERT_NE(own, nullptr);
        own->SetEngine(&ownEngine);
        pane->SetEngineName(own->GetDisplayName());
        engines.SetOutputFrozen(own, c.frozen);
        GridAccess(grid.get()).GetVisibleFlag(26) = c.shown;
        pane->SetEnginesAllowed(c.enginesAllowed);

        ASSERT_EQ(engines.lendPane(0), pane);
        EXPECT_EQ(pane->GetEngine(), nullptr) << "taken from its own engine";
        EXPECT_FALSE(pane->AreEnginesAllowed()) << "no engine commands while lent";
        EXPECT_TRUE(engines.IsOutputFrozen(own));
        EXPECT_TRUE(GridAccess(grid.get()).GetVisibleFlag(26)) << "shown for the loan";
        engines.AddPair(&handle, pane);
        EXPECT_STREQ(pane->GetText(), "Alpha 1.0");
        engines.DetachPair(&handle);
        if (c.closedDuringLoan)
            set->RemovePane(pane);
        engines.returnPane(c.closedDuringLoan ? pane : set->GetPane(0));
        EXPECT_EQ(engines.IsOutputFrozen(own), c.frozen);
        if (c.closedDuringLoan) {
            EXPECT_EQ(set->GetPaneCount(), 0);
        } else {
            ASSERT_EQ(set->GetPaneCount(), 1) << "the window's pane stays";
            EXPECT_EQ(pane->GetEngine(), own);
            EXPECT_STREQ(pane->GetText(), "Own 3.0");
            EXPECT_STREQ(pane->GetEngineName(), "Own 3.0");
            EXPECT_EQ(GridAccess(grid.get()).GetVisibleFlag(26), c.shown);
            EXPECT_EQ(pane->AreEnginesAllowed(), c.enginesAllowed);
        }
        own->SetEngine(nullptr);
        handle.SetEngine(nullptr);
        set.reset();
    }
}

TEST_F(EnginePaneSetTest, AFailedBookTabIsReportedAsRuntimeError11804) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    FeedBackManager feedback;
    link->makeBook = []() -> BookInGameWindow* { throw std::bad_alloc(); };
    set->AttachBookTab(nullptr);
    link->makeBook = []() -> BookInGameWindow* { throw std::runtime_error("no book"); };
    set->AttachBookTab(nullptr);
    plat::SetUiService(previous);
    std::string shown;
    for (const plat::RecordedMessageBox& box : ui.boxes)
        shown += box.text + "\n";
    EXPECT_NE(shown.find("Memory problem in 11804"), std::string::npos) << shown;
    EXPECT_NE(shown.find("11804, no book"), std::string::npos) << shown;
    EXPECT_EQ(set->GetBookWindow(), nullptr);
}

// Indexes outside the panes ask for nothing and change nothing: the first and last pane answer,
// the places one before and one after them do not, and removing there keeps every pane.
TEST_F(EnginePaneSetTest, IndexesOutsideThePanesAnswerNothingAndRemoveNothing) {
    EngineOutputWindow* first = set->CreateNextPane();
    EngineOutputWindow* last = set->CreateNextPane();
    EXPECT_EQ(set->GetPane(0), first);
    EXPECT_EQ(set->GetPane(1), last);
    EXPECT_EQ(set->GetPane(-1), nullptr);
    EXPECT_EQ(set->GetPane(2), nullptr);
    set->RemovePaneAt(-1);
    set->RemovePaneAt(2);
    EXPECT_EQ(set->GetPaneCount(), 2);
    EXPECT_EQ(Slot(26), first);
    EXPECT_EQ(Slot(27), last);
}

// A layout puts the book back where it says: in its grid slot when the slot shows (out of the
// tab strip), in the tab strip when it does not.
TEST_F(EnginePaneSetTest, TheBookGoesBackToItsSlotOrItsTabAsTheLayoutSays) {
    ChessParams chess;
    BindChessSettings(&chess);
    for (const bool slotShown : {true, false}) {
        SCOPED_TRACE(slotShown ? "slot shown" : "slot hidden");
        auto book = std::make_unique<SimpleBookInGameWindow>(link.get(), Link(), SString(""), 0);
        link->makeBook = [&book]() -> BookInGameWindow* { return book.release(); };
        TabWindow tabs(host.get());
        set->AttachBookTab(&tabs);
        BookInGameWindow* made = set->GetBookWindow();
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(tabs.GetTabCount(), 1);
        ASSERT_EQ(tabs.GetTabWindow(0), made) << "attached in the strip";
        GridAccess(grid.get()).GetVisibleFlag(1) = slotShown;
        set->RestoreBookPlacement(&tabs);
        EXPECT_EQ(Slot(1) == made, slotShown);
        EXPECT_EQ(tabs.GetTabCount(), slotShown ? 0 : 1);
        GridAccess(grid.get()).GetPaneSlot(1) = nullptr;
        set->DeleteBookWindow();
    }
    BindChessSettings(nullptr);
}

} // namespace
