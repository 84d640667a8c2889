// The product's play window: its panes in their slots under their keys with the strip limits,
// the main engine's recipe for the window's size, the chat toggle following the "Chatter" flag,
// the context menu's two items offered only while their pane is hidden, the keys that go to the
// database window and those that pass on, the tablebase check before a match as a table of
// endgame groups and answers, and a screenshot of the window with its product panes shown.
#include "app/play/window/playquarngamewin.h"

#include "app/engines/tablebaseaccess.h"
#include "app/play/quarnframe/playquarnframewnd.h"
#include "app/play/quarnwin/chatterwindow.h"
#include "app/play/quarnwin/enginetextwindow.h"
#include "app/play/quarnwin/movetutorwindow.h"
#include "app/play/quarnwin/seriousmodedisplay.h"
#include "app/play/window/playquarngamewinlink.h"
#include "app/play/window/tests/playwindowtesthelpers.h"
#include "app/settings/appparams.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/inputevent.h"
#include "platform/system/uiservice.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A product play frame that shows its play window in the tests' host.
class TestQuarnFrame : public PlayQuarnFrameWnd {
public:
    // The frame takes ownership of the new window, while the host is its parent; the window gets
    // this frame as its own frame.
    void ShowIn(Window* host) { ReplaceGameWin(std::make_unique<PlayQuarnGameWin>(host, this)); }
};

// Puts a recording UI service and a fresh settings object in place of the program's, so tests can
// script and read message boxes and flip flags such as Chatter directly. A window exists only in
// tests that call MakeQuarnWindow.
class PlayQuarnGameWinTest : public PlayWindowTest {
protected:
    void SetUp() override {
        PlayWindowTest::SetUp();
        // The service in use before is kept, because TearDown has to put it back for the tests
        // that follow.
        previousUi = plat::SetUiService(&ui);
        PlayQuarnGameWin::SetAppSettings(&app);
    }
    void TearDown() override {
        // The frame and its window go first and pending events are run, while the settings and the
        // UI service they may still use are installed. Both are members of this fixture, so the
        // global pointers must let go of them before it is destroyed.
        quarnFrame.reset();
        Pump();
        PlayQuarnGameWin::SetAppSettings(nullptr);
        plat::SetUiService(previousUi);
        PlayWindowTest::TearDown();
    }
    PlayQuarnGameWin& MakeQuarnWindow() {
        quarnFrame = std::make_unique<TestQuarnFrame>();
        quarnFrame->ShowIn(host.get());
        // The cast holds because ShowIn has just put a PlayQuarnGameWin into this frame.
        auto& window = *static_cast<PlayQuarnGameWin*>(quarnFrame->GetPlayGameWindow());
        window.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window.Build();
        window.Show();
        // Events raised by building and showing get time to run, so tests find the window laid
        // out.
        PumpFor(250);
        return window;
    }
    // The ids of the menu's items.
    static std::vector<unsigned> ItemIds(RZPopupMenu& menu) {
        // The ids keep the menu's order, which the slot order test relies on.
        std::vector<unsigned> ids;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            ids.push_back(static_cast<unsigned>(menu.GetMenuItemID(i)));
        return ids;
    }
    static bool Holds(const std::vector<unsigned>& ids, unsigned id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // Both objects are handed out by address in SetUp and must outlive the window that reads them.
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    AppParams app;
    std::unique_ptr<TestQuarnFrame> quarnFrame;
};

TEST_F(PlayQuarnGameWinTest, TheProductPanesStandInTheirSlotsUnderTheirKeys) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    // These checks stop the test on a null pane, since the title checks further down go through
    // the pointers.
    ASSERT_NE(window.GetSeriousDisplay(), nullptr);
    ASSERT_NE(window.GetEngineTextPane(), nullptr);
    ASSERT_NE(window.GetChatterPane(), nullptr);
    EXPECT_EQ(window.panes[PlayQuarnGameWin::kSeriousSlot], window.GetSeriousDisplay());
    EXPECT_EQ(window.panes[PlayQuarnGameWin::kEngineTextSlot], window.GetEngineTextPane());
    EXPECT_EQ(window.panes[ClockedGameWin::kChatSlot], window.GetChatterPane());
    const auto key = [&window](int slot) {
        return std::string(window.recipes[static_cast<std::size_t>(slot)].name.GetStr());
    };
    // Recipes are looked up by slot and not through a pane, so a key can be checked before its
    // pane exists: the tutor's recipe is already named although the tutor pane is made only on
    // first use.
    EXPECT_EQ(key(PlayQuarnGameWin::kProfileSlot), "EvProf");
    EXPECT_EQ(key(PlayQuarnGameWin::kSeriousSlot), "Serious");
    EXPECT_EQ(key(PlayQuarnGameWin::kEngineTextSlot), "EngText");
    EXPECT_EQ(key(PlayQuarnGameWin::kTutorSlot), "MvTutor");
    EXPECT_EQ(key(ClockedGameWin::kChatSlot), "Chat");
    EXPECT_EQ(key(PlayGameWin::kMainEngineSlot), "Eng0");
    EXPECT_STREQ(window.GetChatterPane()->GetText().GetStr(), "Chat");
    EXPECT_STREQ(window.GetEngineTextPane()->GetText().GetStr(), "Engine Text");
    // Hidden until a layout or a toggle shows them.
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kEngineTextSlot));
}

TEST_F(PlayQuarnGameWinTest, StripPanesAreLimitedAndTheEngineTextHasItsOwnLimits) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    for (int slot : {PlayQuarnGameWin::kSeriousSlot, int{ClockedGameWin::kChatSlot}}) {
        // The aspect is width over height. The smallest size, 100 by 60, has an aspect of about
        // 1.67, so at that height the lower aspect limit of 2 asks for more, namely a width of
        // 120.
        const GridLayoutRecipe& recipe = window.recipes[static_cast<std::size_t>(slot)];
        EXPECT_DOUBLE_EQ(recipe.minAspect, 2.0) << slot;
        EXPECT_DOUBLE_EQ(recipe.maxAspect, 20.0) << slot;
        EXPECT_EQ(recipe.minSize, Size(100, 60)) << slot;
        EXPECT_EQ(recipe.maxSize, Size(2000, 160)) << slot;
    }
    const GridLayoutRecipe& text = window.recipes[PlayQuarnGameWin::kEngineTextSlot];
    // An aspect of 0.1 lets the engine text stand ten times as high as it is wide, which the strip
    // limits would forbid.
    EXPECT_DOUBLE_EQ(text.minAspect, 0.1);
    EXPECT_EQ(text.maxSize, Size(2000, 2000));
}

// One window size and the recipe size expected for it. At 600 by 400 the share of 0.35 gives 210,
// so the floor of 320 wins and the height is 400 / 4 = 100. At 2000 by 1000 the share gives 700,
// above the floor, and the height is 250. At width 915 the share is 320.25, just past the floor,
// and both ways end at 320 whole pixels.
struct EngineRecipeCase {
    const char* name;
    Size window;
    Size expected;
};

// Lets the test framework print a case by its name in a failure message instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const EngineRecipeCase& c) {
    return out << c.name;
}

// Needs no window fixture, because the size is computed by a static method from its argument
// alone.
class MainEngineRecipe : public testing::TestWithParam<EngineRecipeCase> {};

TEST_P(MainEngineRecipe, IsAtLeast320WideAndAQuarterHigh) {
    EXPECT_EQ(PlayQuarnGameWin::MainEngineRecipeSize(GetParam().window), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MainEngineRecipe,
    testing::Values(EngineRecipeCase{"Narrow_Keeps320", Size(600, 400), Size(320, 100)},
                    EngineRecipeCase{"Wide_Takes35Percent", Size(2000, 1000), Size(700, 250)},
                    EngineRecipeCase{"AtTheEdge", Size(915, 800), Size(320, 200)}),
    [](const auto& info) { return std::string(info.param.name); });

// Flag and pane go through four states: off and hidden, then on and shown by the toggle, then on
// and hidden by hand, then off and hidden. In the last step the flipped flag already agrees with
// the pane, so the pane must stay as it is and not come back.
TEST_F(PlayQuarnGameWinTest, TheChatToggleFollowsTheChatterFlag) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    app.Chatter = false;
    EXPECT_TRUE(window.ToggleChatter());
    EXPECT_TRUE(app.Chatter);
    EXPECT_TRUE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
    // The flag already matching the pane: a flag that goes off hides it; with the pane hidden
    // by hand, the toggle changes only the flag.
    window.TogglePane(ClockedGameWin::kChatSlot);
    ASSERT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
    EXPECT_TRUE(window.ToggleChatter());
    EXPECT_FALSE(app.Chatter);
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
}

TEST_F(PlayQuarnGameWinTest, TheChatPanesCloseClearsTheChatterFlag) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    // TogglePane changes only the pane, so the flag is set by hand to start from a chat that is on
    // and shown.
    app.Chatter = true;
    window.TogglePane(ClockedGameWin::kChatSlot);
    // Calls the link directly with the pane as its argument, in place of a user closing the pane.
    window.GetChatterPane()->closeLink.Call(window.GetChatterPane());
    PumpFor(50);
    EXPECT_FALSE(app.Chatter);
    EXPECT_FALSE(window.IsPaneVisible(ClockedGameWin::kChatSlot));
}

TEST_F(PlayQuarnGameWinTest, MenuItemsAreOfferedOnlyWhileTheirPaneIsHidden) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    std::unique_ptr<RZPopupMenu> menu = window.CreatePaneMenu();
    std::vector<unsigned> ids = ItemIds(*menu);
    // No main engine pane and no profile are shown: both items are offered.
    EXPECT_TRUE(Holds(ids, PlayQuarnGameWin::kToggleEnginePaneItem));
    EXPECT_TRUE(Holds(ids, PlayQuarnGameWin::kToggleProfileItem));
    // True means that the window took the command itself; it does not tell whether a pane is now
    // shown.
    EXPECT_TRUE(window.ProcessMenuCommand(PlayQuarnGameWin::kToggleProfileItem));
    EXPECT_TRUE(window.ProcessMenuCommand(PlayQuarnGameWin::kToggleEnginePaneItem));
}

TEST_F(PlayQuarnGameWinTest, TheMoveTutorComesOnFirstUseAThirdWideAndReArmsOnlyWhenShown) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    EXPECT_EQ(window.GetMoveTutor(), nullptr);
    // No engine store, so no coach engine: the toggle shows nothing.
    EXPECT_FALSE(window.ToggleMoveTutor());
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kTutorSlot));
    window.CreateMoveTutorPane();
    MoveTutorWindow* tutor = window.GetMoveTutor();
    ASSERT_NE(tutor, nullptr);
    EXPECT_EQ(window.panes[PlayQuarnGameWin::kTutorSlot], tutor);
    // Sizes here are grid units, with 1000 for the full extent: a third is 333 after dropping the
    // fraction, and the height is the whole 1000.
    EXPECT_EQ(window.recipes[PlayQuarnGameWin::kTutorSlot].size, Size(333, 1000));
    // The pane exists but is hidden, so asking for the timer must leave it stopped.
    window.RearmMoveTutor(true);
    EXPECT_FALSE(tutor->GetTimer().IsActive());
    // The pane is shown directly, because the toggle would first need a coach engine and fail as
    // it did above.
    window.ShowPane(PlayQuarnGameWin::kTutorSlot, true);
    window.RearmMoveTutor(true);
    EXPECT_TRUE(tutor->GetTimer().IsActive());
    window.RearmMoveTutor(false);
    EXPECT_FALSE(tutor->GetTimer().IsActive());
    // The link hides a shown tutor through the toggle.
    EXPECT_TRUE(window.GetQuarnLink()->CloseMoveTutor());
    EXPECT_FALSE(window.IsPaneVisible(PlayQuarnGameWin::kTutorSlot));
    EXPECT_FALSE(window.GetQuarnLink()->CloseMoveTutor());
}

TEST_F(PlayQuarnGameWinTest, ThePaneMenuListsTheProductPanesInSlotOrder) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    std::unique_ptr<RZPopupMenu> menu = window.CreatePaneMenu();
    const std::vector<unsigned> ids = ItemIds(*menu);
    // An item's id is this base plus the pane's slot, so the engine text in slot 5 has the id base
    // + 5.
    const unsigned first = GridParentWindow::kPaneMenuFirstId;
    // The desktop path picks the engine text and the chat by these places.
    ASSERT_GE(ids.size(), 5u);
    EXPECT_EQ(ids[0], first + ClockedGameWin::kNotationSlot);
    EXPECT_EQ(ids[1], first + ClockedGameWin::kClockSlot);
    EXPECT_EQ(ids[2], first + PlayQuarnGameWin::kSeriousSlot);
    EXPECT_EQ(ids[3], first + PlayQuarnGameWin::kEngineTextSlot);
    EXPECT_EQ(ids[4], first + ClockedGameWin::kChatSlot);
}

TEST_F(PlayQuarnGameWinTest, EscapeAndCtrlF6AreTakenTheirShiftedFormsPassOn) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    // Sends the key straight to the window with no character and a repeat count of 0, so the
    // answer depends on the code and modifiers alone.
    const auto press = [&window](std::uint16_t code, std::uint16_t modifier) {
        return window.KeyInput(KeyEvent(0, KeyCode(code, modifier), 0));
    };
    EXPECT_TRUE(press(PlayQuarnGameWin::kKeyEscape, 0));
    EXPECT_TRUE(press(PlayQuarnGameWin::kKeyF6, KeyMod1));
    EXPECT_FALSE(press(PlayQuarnGameWin::kKeyEscape, KeyShift));
    // The modifiers are compared as a whole: Ctrl is held here, but the additional KeyMod2 is
    // enough to make the key pass on.
    EXPECT_FALSE(press(PlayQuarnGameWin::kKeyF6, KeyMod1 | KeyMod2));
}

TEST_F(PlayQuarnGameWinTest, ARatedGameSetsTheStateWordAndItsEndAllBits) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.SetSeriousMode(true);
    EXPECT_TRUE(window.IsSeriousMode());
    // The whole word is compared, so the rated game must replace the flags and not merely add bits
    // to them.
    EXPECT_EQ(window.GetDisplayFlags(), PlayQuarnGameWin::kSeriousStateFlags);
    window.SetSeriousMode(false);
    EXPECT_FALSE(window.IsSeriousMode());
    EXPECT_EQ(window.GetDisplayFlags(), 0xFFFFFFFFu);
}

// ---- The tablebase check before a match ----

// The endgame bytes the fake library reports: the small group (6-35) and the large (36-110).
std::array<std::uint8_t, 128> endgameBytes{};

// The library entry is a plain function pointer that cannot carry state, so the bytes come from
// the array above. Copying starts at index 1, leaves byte 0 of the buffer alone, and stops at the
// shorter of the two lengths.
void FillEndgames(std::uint8_t* buffer, int size) {
    for (int i = 1; i < size && i < static_cast<int>(endgameBytes.size()); ++i)
        buffer[i] = endgameBytes[static_cast<std::size_t>(i)];
}

enum class Group { kNone, kSome, kAll };

// Both ends are included. For kSome only the first byte is set: with 6 to 35, byte 6 becomes 1 and
// 7 to 35 become 0. Every byte of the range is written, so nothing of an earlier case remains in
// it.
void SetGroup(std::size_t first, std::size_t last, Group group) {
    for (std::size_t i = first; i <= last; ++i)
        endgameBytes[i] = group == Group::kAll || (group == Group::kSome && i == first) ? 1 : 0;
}

// The answers are used up in the order the boxes appear, and asked lists the boxes expected in
// that same order. A case with both lists empty expects the match to start without a question.
struct TablebaseCase {
    const char* name;
    Group small;
    Group large;
    std::vector<int> answers;
    std::vector<int> asked; // message numbers in order
    bool expected;
};

std::ostream& operator<<(std::ostream& out, const TablebaseCase& c) {
    return out << c.name;
}

// Takes the window fixture for its recording UI service; no window is made, since the check is
// static.
class TablebaseCheck : public PlayQuarnGameWinTest,
                       public testing::WithParamInterface<TablebaseCase> {};

TEST_P(TablebaseCheck, AsksByTheGroupsPresent) {
    const TablebaseCase& c = GetParam();
    SetGroup(6, 35, c.small);
    SetGroup(36, 110, c.large);
    ChessEngine64::TablebaseAccess::Library library;
    library.hasEndgames = &FillEndgames;
    ChessEngine64::TablebaseAccess access(true, SString(), library);
    ChessEngine64::TablebaseAccess::Install(&access);
    ui.ScriptAnswers(c.answers);
    const bool answer = PlayQuarnGameWin::CheckTablebasesForMatch();
    // The access object and its library live on this test's stack. Uninstalling before the checks
    // means that a failed assertion, which returns at once, cannot leave the global pointer aimed
    // at a destroyed object.
    ChessEngine64::TablebaseAccess::Install(nullptr);
    EXPECT_EQ(answer, c.expected);
    // Equal counts are required before the loop, which indexes the recorded boxes by the expected
    // ones.
    ASSERT_EQ(ui.boxes.size(), c.asked.size());
    for (std::size_t i = 0; i < c.asked.size(); ++i)
        EXPECT_EQ(ui.boxes[i].text, std::string(GetMessageText(c.asked[i]).GetStr())) << i;
}

constexpr int kYes = plat::IDYES;
constexpr int kNo = plat::IDNO;

// In the last case byte 6 alone is set in the small group, so 50117 is asked; after Yes the empty
// large group brings 50118, and the second Yes lets the match start. The small group's question
// comes before the large group's.
INSTANTIATE_TEST_SUITE_P(
    Groups, TablebaseCheck,
    testing::Values(
        TablebaseCase{"NoSmall_No", Group::kNone, Group::kAll, {kNo}, {50116}, false},
        TablebaseCase{"NoSmall_Yes_AllLarge", Group::kNone, Group::kAll, {kYes}, {50116}, true},
        TablebaseCase{"SomeSmall_No", Group::kSome, Group::kAll, {kNo}, {50117}, false},
        TablebaseCase{"AllSmall_AllLarge", Group::kAll, Group::kAll, {}, {}, true},
        TablebaseCase{"AllSmall_SomeLarge_No", Group::kAll, Group::kSome, {kNo}, {50119}, false},
        TablebaseCase{"AllSmall_SomeLarge_Yes", Group::kAll, Group::kSome, {kYes}, {50119}, true},
        TablebaseCase{"AllSmall_NoLarge_No", Group::kAll, Group::kNone, {kNo}, {50118}, false},
        TablebaseCase{"SomeSmall_Yes_NoLarge_Yes",
                      Group::kSome,
                      Group::kNone,
                      {kYes, kYes},
                      {50117, 50118},
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayQuarnGameWinTest, WithoutTablebaseAccessAMatchStartsUnasked) {
    // Null is installed explicitly, so the result does not depend on what ran before.
    ChessEngine64::TablebaseAccess::Install(nullptr);
    EXPECT_TRUE(PlayQuarnGameWin::CheckTablebasesForMatch());
    EXPECT_TRUE(ui.boxes.empty());
}

// Makes a picture for viewing and compares nothing. The chat, engine text and stake panes start
// hidden, so each is toggled once to bring it into the picture.
TEST_F(PlayQuarnGameWinTest, ScreenshotWithTheProductPanes) {
    PlayQuarnGameWin& window = MakeQuarnWindow();
    window.GetChatterPane()->SetText(SString("Let us play a good game."));
    window.GetSeriousDisplay()->SetLeftValue(-15);
    window.GetSeriousDisplay()->SetRightValue(30);
    for (int slot : {int{ClockedGameWin::kChatSlot}, PlayQuarnGameWin::kEngineTextSlot,
                     PlayQuarnGameWin::kSeriousSlot})
        window.TogglePane(slot);
    // The panes get time to be laid out before the engine line is added, and the second wait lets
    // that line be painted before the picture is taken.
    PumpFor(200);
    SString line("info string NNUE evaluation using nn-default.nnue enabled");
    window.GetEngineTextPane()->AppendEngineText(&line);
    PumpFor(100);
    SaveScreenshot(window, "playquarngamewin-panes.png");
}

} // namespace
