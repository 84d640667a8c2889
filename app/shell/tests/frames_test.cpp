// The frame windows, their manager and the application-wide commands, with real (headless)
// windows on a screen fixed to known sizes.
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/keynames.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/commandmenuselecthandler.h"
#include "app/shell/framefirstchildwin.h"
#include "app/shell/frames/editorfirstchildwin.h"
#include "app/shell/keyinputframewrap.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/rzframewndcommandmgr.h"
#include "app/shell/shellversion.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "app/toolkit/lists/configuredlistcontrol.h"
#include "app/toolkit/widgets/designmenuagent.h"
#include "common/testing/generouswait.h"
#include "common/testing/pumpmessages.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"
#include "framework/window/alphatoolbar.h"
#include "framework/window/menubar.h"
#include "framework/window/window.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/menu.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/sound.h"
#include "platform/system/uiservice.h"
#include "platform/window/cmdui.h"
#include "platform/window/guiapp.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using settingstest::ScratchFolder;

// The last two arguments are edges, not a width and a height: Rect(0, 30, 1600, 1000) is 1600 wide
// and 970 high.
plat::RECT Rect(int left, int top, int right, int bottom) {
    plat::RECT rect;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

// Gives the outer rectangle in screen coordinates, caption and borders included. The zeroed start
// value means that a failed query yields an empty rectangle at the origin and not random edges.
CRectangle WindowRect(const RZFrameWnd& frame) {
    plat::RECT rect{};
    plat::GetWindowRect(frame.GetHwnd(), &rect);
    return CRectangle(rect.left, rect.top, rect.right, rect.bottom);
}

// A second kind of frame, for the partner choice of tiling.
class OtherFrame : public RZFrameWnd {
public:
    // The kind of a frame goes by its class here, not by its name: in the tiling tests two
    // CountingFrames called "First" and "Same" count as one kind, and this class as another.
    OtherFrame() : RZFrameWnd(SString("Other")) {}
};

// Counts the tool-bar rebuilds the manager asks for.
class CountingFrame : public RZFrameWnd {
public:
    explicit CountingFrame(const char* name) : RZFrameWnd(SString(name)) {}
    // Replaces the base method without calling it, so the count rises and no buttons are rebuilt.
    void RefreshToolBarButtons() override { ++toolBarRefreshes; }
    int toolBarRefreshes = 0;
};

// The program's services a frame needs, a screen of 1600 x 1200 and a scratch layout folder.
class FramesTest : public ::testing::Test {
protected:
    // The screen is fixed before a test makes its frames, so that the pixel positions checked
    // later do not depend on the machine. The record of played sounds belongs to the process and
    // not to the fixture; it is emptied here because several tests compare its exact size.
    void SetUp() override {
        plat::EnsureGuiApplication();
        SetScreen(1600, 1200);
        previousUi_ = plat::SetUiService(&ui);
        manager.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
        catalogs_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs_.get());
        plat::ClearPlayedSounds();
    }
    // Frames made in a test body are locals and already gone when this runs, while catalogs_ and
    // ui still exist. Resetting the global pointers here keeps them from outliving the objects
    // they refer to.
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        plat::SetUiService(previousUi_);
        plat::SetScreenOverride(nullptr, nullptr);
    }
    // Passes the same rectangle as screen and as work area, so no panel takes room away.
    // FrameWorkAreaTest sets the two apart where the difference matters.
    static void SetScreen(int width, int height) {
        const plat::RECT screen = Rect(0, 0, width, height);
        plat::SetScreenOverride(&screen, &screen);
    }
    // Builds the frame, creates its window and bars, and lists it with the manager, which gets a
    // bare pointer: the caller owns the frame. The name also serves as the title and as the key
    // under which the layout file stores its settings. EXPECT_TRUE is used because gtest's ASSERT
    // macros do not compile in a function that returns a value.
    template <class Frame = CountingFrame> std::unique_ptr<Frame> MakeFrame(const char* name) {
        auto frame = std::make_unique<Frame>(name);
        EXPECT_TRUE(frame->CreateFrameParts(SString(name), manager.GetDefaultLayoutPath()));
        manager.AddFrame(frame.get());
        return frame;
    }
    // OtherFrame's constructor takes no name, so it cannot go through MakeFrame, which passes one.
    std::unique_ptr<OtherFrame> MakeOther() {
        auto frame = std::make_unique<OtherFrame>();
        EXPECT_TRUE(frame->CreateFrameParts(SString("Other"), manager.GetDefaultLayoutPath()));
        manager.AddFrame(frame.get());
        return frame;
    }

    ScratchFolder folder;
    FeedBackManager feedback;
    AppEventBus bus;
    // Members are built from top to bottom and destroyed in reverse, so the manager comes to life
    // after the feedback manager and the event bus and goes before them. Keep that order: the
    // manager listens on the bus and sets the question owner in feedback.
    RZFrameWinMgr manager;
    KeyboardCommandTable keys;
    plat::RecordingUiService ui;

private:
    plat::UiService* previousUi_ = nullptr;
    std::unique_ptr<ProgramMessageManager> catalogs_;
};

// --- the manager's list ---

TEST_F(FramesTest, ActivationOrderAndRemoval) {
    EXPECT_EQ(manager.GetActiveFrame(), nullptr);
    auto a = MakeFrame("A");
    auto b = MakeFrame("B");
    auto c = MakeFrame("C");
    EXPECT_EQ(manager.GetActiveFrame(), c.get()); // none activated yet: the last listed
    // An activation moves the frame to the end of the list. From A B C, activating A gives B C A,
    // then B gives C A B, C gives A B C, and the second A leaves B C A.
    for (RZFrameWnd* frame : {a.get(), b.get(), c.get(), a.get()})
        manager.FrameActivated(frame);
    EXPECT_EQ(manager.GetFrames(), (std::vector<RZFrameWnd*>{b.get(), c.get(), a.get()}));
    EXPECT_EQ(manager.GetActiveFrameHandle(), a->GetHwnd());
    EXPECT_EQ(feedback.GetQuestionOwner(), a->GetHwnd());
    // B and C remain, in that order, so the last listed, C, becomes the active frame, and
    // questions get it as their owner.
    manager.RemoveFrame(a.get());
    EXPECT_EQ(manager.GetActiveFrame(), c.get());
    EXPECT_EQ(feedback.GetQuestionOwner(), c->GetHwnd());
    manager.RemoveFrame(b.get());
    manager.RemoveFrame(c.get());
    EXPECT_EQ(manager.GetActiveFrame(), nullptr);
}
// A frame added twice is listed once; the 50th frame is listed, the 51st is not.
TEST_F(FramesTest, AFrameIsListedOnceAndNoMoreThanTheMostFramesAreListed) {
    std::vector<std::unique_ptr<CountingFrame>> made;
    // The bound is inclusive, so one frame more than the limit is made: with a limit of 50 the
    // indices run from 0 to 50, and made[50] is the one to be turned away. The frames are only
    // constructed; they get no windows.
    for (int i = 0; i <= RZFrameWinMgr::kMaxFrames; ++i)
        made.push_back(std::make_unique<CountingFrame>("F"));
    manager.AddFrame(made[0].get());
    manager.AddFrame(made[0].get());
    EXPECT_EQ(manager.GetFrames(), std::vector<RZFrameWnd*>{made[0].get()});
    // Starts at 1 because made[0] is in the list already; adding made[1] to made[49] fills it to
    // exactly 50.
    for (int i = 1; i < RZFrameWinMgr::kMaxFrames; ++i)
        manager.AddFrame(made[i].get());
    ASSERT_EQ(manager.GetFrames().size(), std::size_t(RZFrameWinMgr::kMaxFrames));
    EXPECT_EQ(manager.GetFrames().back(), made[RZFrameWinMgr::kMaxFrames - 1].get());
    // One frame beyond the most is not listed; one listed already stays listed once.
    manager.AddFrame(made[RZFrameWinMgr::kMaxFrames].get());
    // A full list must still recognise a frame it holds. Both calls leave 50 entries with made[49]
    // at the end, so neither adds a frame or moves one.
    manager.AddFrame(made[0].get());
    EXPECT_EQ(manager.GetFrames().size(), std::size_t(RZFrameWinMgr::kMaxFrames));
    EXPECT_EQ(manager.GetFrames().back(), made[RZFrameWinMgr::kMaxFrames - 1].get());
}

// Closing another frame keeps the main frame, which messages to the program go to.
TEST_F(FramesTest, RemovingAFrameKeepsTheMainFrameUnlessItIsTheMainFrame) {
    auto main = MakeFrame("Main");
    manager.InitMainFrame(main.get());
    auto other = MakeFrame("Other");
    // The ordinary frame goes first, while a main frame is set. Removing it must leave that
    // pointer alone; only the second removal, of the main frame itself, clears it.
    manager.RemoveFrame(other.get());
    EXPECT_EQ(manager.GetMainFrame(), main.get());
    manager.RemoveFrame(main.get());
    EXPECT_EQ(manager.GetMainFrame(), nullptr);
}

// A frame activated while it is not listed yet (or no longer) moves no listed frame.
TEST_F(FramesTest, AFrameActivatedBeforeItIsListedLeavesTheListAsItIs) {
    auto a = MakeFrame("A");
    auto b = MakeFrame("B");
    CountingFrame unlisted("New");
    // Shows that the active frame and the last listed frame are two separate facts: the active one
    // is now a frame the list does not hold, while b is still the last entry.
    manager.FrameActivated(&unlisted);
    EXPECT_EQ(manager.GetFrames(), (std::vector<RZFrameWnd*>{a.get(), b.get()}));
    EXPECT_EQ(manager.GetActiveFrame(), &unlisted);
    manager.FrameActivated(b.get()); // the last listed stays last
    EXPECT_EQ(manager.GetFrames(), (std::vector<RZFrameWnd*>{a.get(), b.get()}));
}

// 50 open dialogs are noted, the 51st is not.
TEST_F(FramesTest, NoMoreThanTheMostDialogsAreNoted) {
    for (int i = 0; i < RZFrameWinMgr::kMaxDialogs; ++i)
        manager.NoteDialog(nullptr, true);
    EXPECT_EQ(manager.dialogCount(), RZFrameWinMgr::kMaxDialogs);
    manager.NoteDialog(nullptr, true);
    EXPECT_EQ(manager.dialogCount(), RZFrameWinMgr::kMaxDialogs);
    // Exactly as many closings as noted openings bring the count to 0. Had the refused 51st been
    // counted after all, one dialog would be left over here and would keep the frames from
    // closing.
    for (int i = 0; i < RZFrameWinMgr::kMaxDialogs; ++i)
        manager.NoteDialog(nullptr, false);
    EXPECT_EQ(manager.dialogCount(), 0);
}

// The full-screen board leaves the screen for each dialog opened over the program and returns
// only when the last one has closed; without the full screen neither happens.
TEST_F(FramesTest, TheFullScreenBoardReturnsOnlyWhenTheLastDialogCloses) {
    for (const bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "in its frame");
        int left = 0;
        int restored = 0;
        manager.SetFullScreen3D(fullScreen);
        // The second pass puts handlers for its own counters in place before it notes any dialog,
        // so the ones from the first pass are not called after their counters have ended.
        manager.SetFullScreenDialogHandlers([&] { ++left; }, [&] { ++restored; });
        manager.NoteDialog(nullptr, true);
        manager.NoteDialog(nullptr, true);
        EXPECT_EQ(left, fullScreen ? 2 : 0);
        manager.NoteDialog(nullptr, false);
        EXPECT_EQ(restored, 0);
        manager.NoteDialog(nullptr, false);
        EXPECT_EQ(restored, fullScreen ? 1 : 0);
    }
    // The handlers refer to counters of a loop pass that is over, so they are taken out before
    // anything can call them again.
    manager.SetFullScreenDialogHandlers({}, {});
}

// Without a frame of its own kind open, a frame is tiled beside a frame of another kind, never
// beside the main frame.
TEST_F(FramesTest, WithoutAPartnerOfTheSameKindAFrameOfAnotherKindIsTiledBeside) {
    auto main = MakeFrame("Main");
    manager.InitMainFrame(main.get());
    auto partner = MakeFrame("Partner");
    auto other = MakeOther();
    // Mode 1 places the two frames side by side: on a screen 1600 wide the given frame starts at 0
    // and its partner at 800. The empty sound record shows that the request was not refused.
    manager.TileWithPartner(other.get(), 1);
    EXPECT_TRUE(plat::GetPlayedSounds().empty());
    EXPECT_EQ(WindowRect(*other).Left(), 0);
    EXPECT_EQ(WindowRect(*partner).Left(), 800);
    EXPECT_NE(WindowRect(*main).Left(), 800);
}

TEST_F(FramesTest, DeactivationCountsOnlyWhenNoFrameFollowsWithinTheDelay) {
    auto a = MakeFrame("A");
    auto b = MakeFrame("B");
    manager.FrameDeactivated(a.get());
    // The activation that follows at once cancels the pending deactivation, so moving between two
    // frames of the program is not counted as leaving it.
    manager.FrameActivated(b.get()); // switching between own frames
    EXPECT_FALSE(manager.IsDeactivationPending());
    manager.FrameDeactivated(b.get()); // switching to another program
    EXPECT_TRUE(manager.IsDeactivationPending());
    // The delay ends through a message, so waiting means taking messages from the queue and
    // dispatching them; a plain sleep would wait in vain. The time limit turns a deactivation that
    // does not end into a failed check instead of a hanging test.
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (manager.IsDeactivationPending() && std::chrono::steady_clock::now() < end) {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // Two deactivations took place, but the first was cancelled, so one is counted.
    EXPECT_EQ(manager.GetDeactivationCount(), 1);
    EXPECT_EQ(manager.GetActiveFrame(), b.get()); // the last listed answers meanwhile
}

TEST_F(FramesTest, DialogsKeepFramesOpen) {
    auto a = MakeFrame("A");
    // The application asks the frames before its main window closes.
    shelltest::ScriptedApp app;
    // A dialog noted without a frame holds back the closing of the whole program. One noted with a
    // frame's handle, as further down, also makes that frame refuse to close until the dialog is
    // noted as gone.
    manager.NoteDialog(nullptr, true);
    EXPECT_FALSE(manager.CanCloseAll());
    EXPECT_FALSE(app.CanCloseAllFrames());
    manager.NoteDialog(nullptr, false);
    EXPECT_EQ(manager.dialogCount(), 0);
    EXPECT_TRUE(manager.CanCloseAll());
    EXPECT_TRUE(app.CanCloseAllFrames());
    manager.NoteDialog(a->GetHwnd(), true);
    EXPECT_TRUE(manager.IsDialogOpenOver(a->GetHwnd()));
    EXPECT_FALSE(a->CanClose());
    manager.NoteDialog(a->GetHwnd(), false);
    EXPECT_TRUE(a->CanClose());
}

// The dialogs reach the manager through the shell's dialog host: the active frame, the popup
// place over it and the dialogs opened over a frame.
TEST_F(FramesTest, TheDialogHostAnswersFromTheManager) {
    auto a = MakeFrame("A");
    auto b = MakeFrame("B");
    // a was listed first, so the host can only answer with it if it asks for the activated frame;
    // the last listed one would be b.
    manager.FrameActivated(a.get());
    DialogHost& host = GetDialogHost();
    EXPECT_EQ(host.ActiveFrame(), a->GetHwnd());
    EXPECT_EQ(host.PopupPosition().x, manager.GetPopupPosition().x);
    EXPECT_EQ(host.PopupPosition().y, manager.GetPopupPosition().y);
    host.DialogOpened(a->GetHwnd(), true);
    EXPECT_TRUE(manager.IsDialogOpenOver(a->GetHwnd()));
    EXPECT_FALSE(a->CanClose());
    host.DialogOpened(a->GetHwnd(), false);
    EXPECT_EQ(manager.dialogCount(), 0);
    EXPECT_FALSE(host.HasLayoutSettings()) << "no application object";
}

// --- tiling ---

TEST_F(FramesTest, TilingNeedsThreeFramesAndAPartner) {
    auto a = MakeOther(); // the main frame, of another kind
    manager.InitMainFrame(a.get());
    auto b = MakeFrame("B");
    // Tiling needs two frames beside the main frame. With a as the main frame and only b next to
    // it there is no pair; c makes it one.
    EXPECT_FALSE(manager.CanTileTwo(0));
    manager.TileWithPartner(b.get(), 0); // only the main frame beside it
    // A refused request makes one sound, so the record grows from 1 to 2 over the two attempts.
    EXPECT_EQ(plat::GetPlayedSounds().size(), 1u);
    manager.TileWithPartner(a.get(), 0); // the main frame is never tiled
    EXPECT_EQ(plat::GetPlayedSounds().size(), 2u);
    auto c = MakeFrame("C");
    EXPECT_TRUE(manager.CanTileTwo(0));
}

// One tiling mode with the places expected for the frame given to the manager and for the partner
// it finds by itself. The mode is the number passed to TileWithPartner, and the name becomes part
// of the test's name.
struct TileCase {
    const char* name;
    int mode;
    CRectangle first;
    CRectangle second;
};

// Joins the frame fixture with gtest's parameters, so SetUp gives each mode a new manager and the
// full 1600 x 1200 screen.
class FramesTile : public FramesTest, public ::testing::WithParamInterface<TileCase> {};

// A work area of 1600 x 1200 measures 1601 x 1201 with both edges counted.
TEST_P(FramesTile, OnTheWorkArea) {
    auto main = MakeFrame("Main");
    manager.InitMainFrame(main.get());
    auto first = MakeFrame("First");
    auto second = MakeFrame("Second");
    manager.TileWithPartner(first.get(), GetParam().mode);
    const CRectangle got[2] = {WindowRect(*first), WindowRect(*second)};
    const CRectangle want[2] = {GetParam().first, GetParam().second};
    // Left and top are compared as they are, right and bottom as a width and a height. A failure
    // then tells a frame in the wrong place from one of the wrong size.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got[i].Left(), want[i].Left()) << i;
        EXPECT_EQ(got[i].Top(), want[i].Top()) << i;
        EXPECT_EQ(got[i].Right() - got[i].Left(), want[i].Right() - want[i].Left()) << i;
        EXPECT_EQ(got[i].Bottom() - got[i].Top(), want[i].Bottom() - want[i].Top()) << i;
    }
}

// Vertical and horizontal halve the counted measure and drop the remainder: 1601 / 2 = 800 and
// 1201 / 2 = 600. Diagonal gives each frame two thirds, 1067 x 800, and sets the second one flush
// with the far corner: 1601 - 1067 = 534 and 1201 - 800 = 401.
INSTANTIATE_TEST_SUITE_P(Modes, FramesTile,
                         ::testing::Values(TileCase{"Diagonal", 0, CRectangle(0, 0, 1067, 800),
                                                    CRectangle(534, 401, 1601, 1201)},
                                           TileCase{"Vertical", 1, CRectangle(0, 0, 800, 1201),
                                                    CRectangle(800, 0, 1600, 1201)},
                                           TileCase{"Horizontal", 2, CRectangle(0, 0, 1601, 600),
                                                    CRectangle(0, 600, 1601, 1200)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FramesTest, APartnerOfTheSameKindWinsOverTheLastActivated) {
    auto main = MakeFrame("Main");
    manager.InitMainFrame(main.get());
    auto first = MakeFrame("First");
    auto same = MakeFrame("Same");
    auto other = MakeOther();
    // Puts the other kind at the end of the list, where a search that looked at activation alone
    // would find it first. The frame called "Same" must still be chosen, because its class
    // matches.
    manager.FrameActivated(other.get());
    manager.TileWithPartner(first.get(), 1);
    EXPECT_EQ(WindowRect(*same).Left(), 800);
    EXPECT_NE(WindowRect(*other).Left(), 800);
}

TEST_F(FramesTest, TiledFramesKeepTheirStoredSizes) {
    auto main = MakeFrame("Main");
    manager.InitMainFrame(main.get());
    auto first = MakeFrame("First");
    auto second = MakeFrame("Second");
    // Restored first, so that the move below sets the frame's normal rectangle, which is the one
    // the layout file keeps.
    plat::ShowWindow(first->GetHwnd(), plat::SW_RESTORE);
    plat::MoveWindow(first->GetHwnd(), 10, 20, 700, 500, 1);
    first->SaveFrameSettings(manager.GetDefaultLayoutPath());
    // Tiled diagonally, the frame would measure 1067 x 800. Closing writes its settings once more,
    // and the file must still hold the 700 x 500 from before the tiling.
    manager.TileWithPartner(first.get(), 0);
    first->CloseDown(manager.GetDefaultLayoutPath());
    FrameLayout stored;
    stored.Load(manager.GetDefaultLayoutPath(), SString("First"));
    EXPECT_EQ(stored.rect.Right() - stored.rect.Left(), 700);
    EXPECT_EQ(stored.rect.Bottom() - stored.rect.Top(), 500);
}

// --- frames ---

TEST_F(FramesTest, DefaultRectangles) {
    // On the larger area the default frame stays inside, with margins of 20 and 21 at the sides
    // and 15 above and below.
    const CRectangle large = RZFrameWnd::GetDefaultRect(Rect(0, 0, 1024, 738));
    EXPECT_EQ(large.Left(), 20);
    EXPECT_EQ(large.Top(), 15);
    EXPECT_EQ(large.Right(), 1003);
    EXPECT_EQ(large.Bottom(), 723);
    // On a small area the frame is made larger than the area: 12 beyond each side and 40 above and
    // below, so 600 x 400 becomes 624 x 480.
    const CRectangle small = RZFrameWnd::GetDefaultRect(Rect(0, 0, 600, 400));
    EXPECT_EQ(small.Left(), -12);
    EXPECT_EQ(small.Top(), -40);
    EXPECT_EQ(small.Right(), 612);
    EXPECT_EQ(small.Bottom(), 440);
}

TEST_F(FramesTest, ClosingWhileBusyBeepsAndKeepsTheFrame) {
    auto a = MakeFrame("A");
    manager.SetReady(false);
    // SendMessage returns only when the window has handled the message, so the outcome can be
    // checked on the next line without running a message loop.
    plat::SendMessage(a->GetHwnd(), plat::WM_CLOSE, 0, 0);
    EXPECT_TRUE(plat::IsWindow(a->GetHwnd()));
    EXPECT_EQ(plat::GetPlayedSounds().size(), 1u);
    EXPECT_EQ(a->GetInfoText(), GetMessageText(2791));
    manager.SetReady(true);
    plat::SendMessage(a->GetHwnd(), plat::WM_CLOSE, 0, 0);
    // The frame object is still owned by the test; closing took away its window, its place in the
    // manager's list and left a layout file behind.
    EXPECT_EQ(a->GetHwnd(), nullptr);
    EXPECT_TRUE(manager.GetFrames().empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "Default.rzlay"));
}

// A frame whose veto sends a second close request while the first is handled.
class ReenteringFrame : public RZFrameWnd {
public:
    explicit ReenteringFrame(const char* name) : RZFrameWnd(SString(name)) {}
    // The nested WM_CLOSE is handled before SendMessage returns, that is, inside the first close.
    // It is sent from the first query only, so that the test ends with a wrong count, and not in
    // endless recursion, if the second close gets through.
    bool QueryClose() override {
        ++queries;
        if (queries == 1)
            plat::SendMessage(GetHwnd(), plat::WM_CLOSE, 0, 0);
        return false;
    }
    int queries = 0;
};

TEST_F(FramesTest, ASecondCloseWhileTheFirstIsHandledIsIgnored) {
    auto a = MakeFrame<ReenteringFrame>("A");
    plat::SendMessage(a->GetHwnd(), plat::WM_CLOSE, 0, 0);
    EXPECT_EQ(a->queries, 1);
    EXPECT_TRUE(plat::IsWindow(a->GetHwnd()));
}

TEST_F(FramesTest, FullScreenCoversTheScreenAndIsStoredMaximised) {
    SetScreen(640, 480);
    auto a = MakeFrame("A");
    // Gives the frame a normal rectangle of 400 x 300 at 30, 40. The later checks look for its
    // left edge 30 and its right edge 430 to see that this placement came through the full screen.
    plat::ShowWindow(a->GetHwnd(), plat::SW_RESTORE);
    plat::MoveWindow(a->GetHwnd(), 30, 40, 400, 300, 1);
    a->SetInfoText(SString("ready"));
    a->ToggleFullScreen();
    EXPECT_TRUE(a->IsFullScreen());
    EXPECT_FALSE(a->IsMenuBarVisible()) << "full screen hides the bars";
    EXPECT_FALSE(a->IsStatusBarVisible());
    // The client area covers the screen and a pixel beyond it; the caption lies above it.
    const CRectangle full = WindowRect(*a);
    EXPECT_EQ(full, a->GetFullScreenRect());
    plat::POINT origin{0, 0};
    plat::ClientToScreen(a->GetHwnd(), &origin);
    EXPECT_EQ(origin.x, -1);
    EXPECT_EQ(origin.y, -1);
    plat::RECT client;
    plat::GetClientRect(a->GetHwnd(), &client);
    // The client area is three pixels larger than the screen both ways: 640 + 3 = 643 and 480 + 3
    // = 483. As it starts at -1, its last column is 641 and its last row 481.
    EXPECT_EQ(client.right, 643);
    EXPECT_EQ(client.bottom, 483);
    EXPECT_LT(full.Top(), -1);
    // A window's size is held to the limits it reports in this message, which would normally stop
    // it at about the size of the screen. In full screen the frame has to report its own larger
    // size, or it would be cut down and the caption could not lie above the screen.
    plat::MINMAXINFO limits{};
    plat::SendMessage(a->GetHwnd(), plat::WM_GETMINMAXINFO, 0,
                      reinterpret_cast<plat::LPARAM>(&limits));
    EXPECT_EQ(limits.ptMaxSize.x, full.Right() - full.Left()) << "the window may exceed the screen";
    EXPECT_EQ(limits.ptMaxTrackSize.y, full.Bottom() - full.Top());
    plat::UpdateWindow(a->GetHwnd());
    const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveWindowImage(a->GetHwnd(), (shots / "frame_fullscreen.png").string()));
    // Saved while the full screen is on, to show that the file gets the maximised flag together
    // with the normal rectangle, and not the momentary one that reaches beyond the screen.
    a->SaveFrameSettings(manager.GetDefaultLayoutPath());
    FrameLayout stored;
    stored.Load(manager.GetDefaultLayoutPath(), SString("A"));
    EXPECT_TRUE(stored.maximized);
    EXPECT_EQ(stored.rect.Left(), 30); // the placement it returns to
    a->ToggleFullScreen();
    EXPECT_EQ(WindowRect(*a).Right(), 430);
    EXPECT_TRUE(a->IsMenuBarVisible());
    EXPECT_TRUE(a->IsStatusBarVisible());
    // A maximised frame returns maximised, with its normal rectangle kept.
    plat::ShowWindow(a->GetHwnd(), plat::SW_SHOWMAXIMIZED);
    a->ToggleFullScreen();
    // The full screen is a state of its own: a frame that came from maximised does not count as
    // zoomed meanwhile, yet it has to remember that it was, for the way back.
    EXPECT_FALSE(plat::IsZoomed(a->GetHwnd()));
    a->ToggleFullScreen();
    EXPECT_TRUE(plat::IsZoomed(a->GetHwnd()));
    // The restored left edge shows that the first normal rectangle outlived two rounds of full
    // screen and the maximising between them.
    plat::ShowWindow(a->GetHwnd(), plat::SW_RESTORE);
    EXPECT_EQ(WindowRect(*a).Left(), 30);
}

// A screen of 1600 x 1000 whose work area leaves room for a panel.
struct WorkAreaCase {
    const char* name;
    plat::RECT workArea;
};

// gtest finds this operator and prints the case by its name in failure messages; without it the
// struct would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const WorkAreaCase& test) {
    return out << test.name;
}

class FrameWorkAreaTest : public FramesTest, public ::testing::WithParamInterface<WorkAreaCase> {
protected:
    // Whether the rectangle lies inside the work area.
    bool InWorkArea(const plat::RECT& rect) const {
        // Touching edges count as inside: a status bar that ends exactly at the bottom of the work
        // area passes, one pixel lower fails.
        const plat::RECT& area = GetParam().workArea;
        return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
               rect.bottom <= area.bottom;
    }
};

TEST_P(FrameWorkAreaTest, MaximizedAndRestoredFramesKeepTheStatusBarOnTheScreen) {
    const plat::RECT screen = Rect(0, 0, 1600, 1000);
    // Replaces the override from SetUp, and does so before the frame is made, so that its first
    // placement already takes the smaller work area into account.
    plat::SetScreenOverride(&screen, &GetParam().workArea);
    auto frame = MakeFrame("A");
    frame->ShowFrame();
    // Asks for the place anew at every call, because each step below moves the bar.
    const auto statusBar = [&] {
        plat::RECT rect;
        plat::GetWindowRect(frame->GetStatusBar().GetSafeHwnd(), &rect);
        return rect;
    };
    ASSERT_TRUE(frame->IsStatusBarVisible());
    // The steps build on one another: each starts from the state the one before left. The empty
    // first action checks the frame just as ShowFrame brought it up, and the last one restores it
    // from maximised.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"first", [] {}},
        {"maximized", [&] { frame->ShowMaximized(); }},
        {"maximized by the manager", [&] { manager.MaximizeAllFrames(); }},
        {"restored", [&] { plat::ShowWindow(frame->GetHwnd(), plat::SW_RESTORE); }},
    };
    for (const auto& [step, action] : steps) {
        action();
        EXPECT_TRUE(InWorkArea(statusBar())) << step;
        plat::POINT origin{0, 0};
        plat::ClientToScreen(frame->GetHwnd(), &origin);
        // Looks at the client area's origin, so a frame whose contents begin above the work area,
        // under a panel at the top, would be caught.
        EXPECT_GE(origin.y, GetParam().workArea.top) << step;
    }
    plat::RECT restored;
    plat::GetWindowRect(frame->GetHwnd(), &restored);
    EXPECT_TRUE(InWorkArea(restored));
}

// The screen stays 1600 x 1000 in the three cases. A panel at the top moves the work area's start
// to 30, one at the bottom moves its end to 960, so both ends of the frame are put to the test.
INSTANTIATE_TEST_SUITE_P(Screens, FrameWorkAreaTest,
                         ::testing::Values(WorkAreaCase{"WholeScreen", Rect(0, 0, 1600, 1000)},
                                           WorkAreaCase{"PanelAtTop", Rect(0, 30, 1600, 1000)},
                                           WorkAreaCase{"PanelAtBottom", Rect(0, 0, 1600, 960)}),
                         [](const ::testing::TestParamInfo<WorkAreaCase>& info) {
                             // gtest allows only letters, digits and underscores in the name of a
                             // case, so the names are written without blanks.
                             return std::string(info.param.name);
                         });

TEST_F(FramesTest, DesignEventsByFlags) {
    auto a = MakeFrame("A");
    // The answer tells whether the manager acted on the event. Of the values tried here, 8
    // rebuilds the tool bars, 2 is handled without a rebuild, and 32 and 0x80 are left alone.
    EXPECT_TRUE(manager.HandleDesignEvent(DesignChangeEvent(8)));
    EXPECT_EQ(a->toolBarRefreshes, 1);
    EXPECT_FALSE(manager.HandleDesignEvent(DesignChangeEvent(32)));
    EXPECT_FALSE(manager.HandleDesignEvent(DesignChangeEvent(0x80)));
    EXPECT_TRUE(manager.HandleDesignEvent(DesignChangeEvent(2)));
    EXPECT_EQ(a->toolBarRefreshes, 1);
    manager.SetDesign(3); // broadcast on the bus, heard by the manager itself
    EXPECT_EQ(a->GetDesign(), 3);
}

TEST_F(FramesTest, ResettingLayoutsDeletesEveryLayoutFile) {
    auto a = MakeFrame("A");
    a->SaveFrameSettings(manager.GetDefaultLayoutPath());
    // A layout file that no frame of this test wrote, so its removal shows that the reset goes
    // through the folder and not just through the frames' own file.
    settingstest::WriteWhole(folder / "DBLists.rzlay", {1});
    // The extension is recognised whatever its case.
    EXPECT_TRUE(RZFrameWinMgr::IsLayoutFile(DirEntry(SString("x.RzLay"))));
    manager.ResetLayouts();
    EXPECT_FALSE(std::filesystem::exists(folder / "Default.rzlay"));
    EXPECT_FALSE(std::filesystem::exists(folder / "DBLists.rzlay"));
    EXPECT_TRUE(ui.boxes.empty()); // no error when every file went
}

// --- commands ---

// A command that records its runs; enabled, hidden and key as the test sets them.
class ProbeCommand : public Command {
public:
    // A probe built with key number 0 stands alone in a test; the ones in ProbeFrame get numbers
    // from the keyboard table. The text number gives it a catalog text for the status line and the
    // shortcut list.
    ProbeCommand(int key, bool hidden) : hidden_(hidden) {
        keyNumber = key;
        textId = 1185;
    }
    // The run is counted before onRun is called, so an attempt to run the command again from
    // inside onRun shows up as a second run.
    bool Execute() override {
        ++runs;
        if (onRun)
            onRun();
        return true;
    }
    bool IsHidden() const override { return hidden_; }
    int runs = 0;
    std::function<void()> onRun;

private:
    bool hidden_;
};

// A frame with the probe commands only.
class ProbeFrame : public RZFrameWnd {
public:
    explicit ProbeFrame(const char* name) : RZFrameWnd(SString(name)) {}
    std::unique_ptr<CommandManager> CreateCommandManager() override {
        auto commands = std::make_unique<CommandManager>();
        for (int i = 0; i < 3; ++i) {
            // The comparison counts as 0 or 1. The first two probes therefore share key number 22
            // and are visible, while the third gets 23 and is hidden.
            auto probe = std::make_unique<ProbeCommand>(kProbeKey + (i == 2), i == 2);
            // The command manager takes over the probe, so the pointer has to be copied before the
            // move; it is good for as long as the frame keeps its commands.
            probes[i] = probe.get();
            commands->AddCommand(std::move(probe));
        }
        return commands;
    }
    static constexpr int kProbeKey = 22; // numbers without a default key
    ProbeCommand* probes[3] = {};
};

// Counts letters from KEY_A: for 'K' that is KEY_A + 10. KeyCode takes the Ctrl bit 0x2000 as a
// separate argument, whereas ShortcutKey in the tests below wants it combined with the key in one
// number.
KeyEvent CtrlKey(char letter) {
    return KeyEvent(0, KeyCode(static_cast<std::uint16_t>(KEY_A + (letter - 'A')), 0x2000), 0);
}

TEST_F(FramesTest, KeysRunTheFirstEnabledVisibleCommand) {
    auto frame = MakeFrame<ProbeFrame>("P");
    const ShortcutKey ctrlK(static_cast<std::uint16_t>((KEY_A + 10) | 0x2000), 0);
    keys.SetKey(ProbeFrame::kProbeKey, ctrlK);
    // The hidden probe's number gets the same shortcut, so the key matches three commands: one
    // that is switched off, one that can run and one that is hidden.
    keys.SetKey(ProbeFrame::kProbeKey + 1, ctrlK);
    frame->probes[0]->SetEnabled(false);
    EXPECT_TRUE(manager.ExecuteShortcut(CtrlKey('K')));
    EXPECT_EQ(frame->probes[0]->runs, 0);
    EXPECT_EQ(frame->probes[1]->runs, 1);
    EXPECT_EQ(frame->probes[2]->runs, 0); // hidden: never by key
    // Now both visible commands are disabled and only the hidden one is left for the key. The
    // answer must be false and not a run of the hidden command.
    frame->probes[1]->SetEnabled(false);
    EXPECT_FALSE(manager.ExecuteShortcut(CtrlKey('K')));
    ShortcutList list;
    frame->GetCommandManager()->FillShortcutList(list, false);
    // Both visible commands are disabled at this point and are listed all the same: being hidden
    // keeps a command out of the list, being disabled does not.
    EXPECT_EQ(list.size(), 2u); // the hidden command is not listed
    EXPECT_FALSE(manager.ExecuteShortcut(CtrlKey('J')));
}

TEST_F(FramesTest, AShortcutRunFromACommandAnswersFalse) {
    auto frame = MakeFrame<ProbeFrame>("P");
    keys.SetKey(ProbeFrame::kProbeKey, ShortcutKey((KEY_A + 10) | 0x2000, 0));
    // Starts true so that only a real refusal from the inner call turns it false.
    bool nested = true;
    // Sends the same key again while its command is still running. If the manager let it through,
    // the run count would exceed 1.
    frame->probes[0]->onRun = [&] { nested = manager.ExecuteShortcut(CtrlKey('K')); };
    EXPECT_TRUE(manager.ExecuteShortcut(CtrlKey('K')));
    EXPECT_FALSE(nested);
    EXPECT_EQ(frame->probes[0]->runs, 1);
}

// The status line of the frame a command ran in tells its end, even when a dialog or another
// frame took the activation while it ran (as an export's file chooser and closing message do).
TEST_F(FramesTest, TheEndOfACommandIsToldInTheFrameItRanIn) {
    auto list = MakeFrame("List");
    auto other = MakeFrame("Other");
    manager.FrameActivated(list.get());
    // The command belongs to no frame's command manager, so it is the active frame it ties itself
    // to when it runs.
    ProbeCommand command(0, false);
    // Builds the status line expected for a message number: the message, a dash and the command's
    // text. Below, 2697 is looked for while the command runs and 4 when it has ended.
    auto status = [&](std::int32_t message) {
        return std::string((GetMessageText(message) + SString(" - ") + command.GetText()).GetStr());
    };
    // The activation moves to the other frame in the middle of the run, as a dialog or a second
    // window would cause.
    command.onRun = [&] {
        EXPECT_EQ(std::string(list->GetInfoText().GetStr()), status(2697));
        manager.FrameDeactivated(list.get());
        manager.FrameActivated(other.get());
    };
    EXPECT_TRUE(command.Run());
    EXPECT_EQ(std::string(list->GetInfoText().GetStr()), status(4));
    EXPECT_EQ(other->GetInfoText().Len(), 0u);

    // A frame closed meanwhile: the end goes to the active frame.
    manager.FrameActivated(list.get());
    // Deletes the frame the command is tied to while Run is still going on. The command must
    // notice that before it writes its end, and fall back to the active frame.
    command.onRun = [&] { list.reset(); };
    EXPECT_TRUE(command.Run());
    EXPECT_EQ(std::string(other->GetInfoText().GetStr()), status(4));
}

// What a client-area window was asked and told; outlives the window.
struct ClientRecord {
    // The defaults describe a client that raises no objection and uses no keys, so a test sets
    // only what it is about.
    bool canClose = true;
    bool queryClose = true;
    int closings = 0;
    // Run while the client is told that the frame closes, before it notes the layout file.
    std::function<void()> whileClosing;
    SString layoutFile;
    // Counts the keys that reached the content, whether it took them or not.
    int keys = 0;
    bool takesKeys = false;
};

// A client-area window that answers the closing questions and takes keys as recorded.
class RecordingClient : public FrameFirstChildWin {
public:
    RecordingClient(Window* parent, ClientRecord& record)
        : FrameFirstChildWin(parent, nullptr), record(record) {}
    bool CanClose() override { return record.canClose; }
    bool QueryClose() override { return record.queryClose; }
    // The layout file is noted last, after the hook has run. The write goes through this window's
    // reference, so it depends on the window still being there, even if the hook let other
    // messages through.
    void OnFrameClosing(const DirEntry& layoutFile) override {
        ++record.closings;
        if (record.whileClosing)
            record.whileClosing();
        record.layoutFile = layoutFile.GetFull();
    }

private:
    ClientRecord& record;
};

// Content that takes keys when the record says so.
class KeyContent : public Window {
public:
    KeyContent(Window* parent, ClientRecord& record) : Window(parent, 0, 1), record(record) {}
    bool KeyInput(const KeyEvent&) override {
        ++record.keys;
        // The key has been counted by now, so a test can tell a key that was refused from one that
        // did not arrive.
        return record.takesKeys;
    }

private:
    ClientRecord& record;
};

// A frame with the probe commands, a recording client window and a count of size changes.
class ClientFrame : public ProbeFrame {
public:
    explicit ClientFrame(const char* name) : ProbeFrame(name) {}
    // Runs when the frame's parts are created and not during construction, so the record member
    // handed over here is already in place.
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override {
        return std::make_unique<RecordingClient>(parent, record);
    }
    // Creating a frame may already change its size, so tests compare the count with an earlier one
    // and not with a fixed number.
    void OnFrameSized() override { ++sizings; }
    // The cast relies on CreateFirstChild above, which makes no other type. Once the frame has
    // closed and dropped its client, the result is null.
    RecordingClient* Client() const { return static_cast<RecordingClient*>(GetClientWindow()); }
    ClientRecord record;
    int sizings = 0;
};

// Gives a window's rectangle in the client coordinates of the frame. Only the corner is converted,
// and the size is added to it. With the frame's client area at 100, 50 on the screen, a window
// from 110, 80 to 710, 480 has its corner at 10, 30 and ends at 610, 430.
plat::RECT PlacedInFrame(plat::HWND window, plat::HWND frame) {
    plat::RECT rect;
    plat::GetWindowRect(window, &rect);
    plat::POINT corner{rect.left, rect.top};
    plat::ScreenToClient(frame, &corner);
    return plat::RECT{corner.x, corner.y, corner.x + rect.right - rect.left,
                      corner.y + rect.bottom - rect.top};
}

TEST_F(FramesTest, TheClientWindowFillsTheFrameBetweenTheBars) {
    auto frame = MakeFrame<ClientFrame>("Client");
    ASSERT_NE(frame->GetClientWindow(), nullptr);
    ASSERT_NE(frame->GetKeyWrap(), nullptr);
    EXPECT_EQ(frame->GetKeyWrap()->GetKeyTarget(), frame->GetClientWindow());
    EXPECT_EQ(frame->GetKeyWrap()->GetHWND(), frame->GetHwnd());
    EXPECT_EQ(plat::GetParent(frame->GetClientWindow()->GetHWND()), frame->GetHwnd());
    plat::ShowWindow(frame->GetHwnd(), plat::SW_RESTORE);
    const int sizingsBefore = frame->sizings;
    plat::MoveWindow(frame->GetHwnd(), 0, 0, 640, 420, 1);
    EXPECT_GT(frame->sizings, sizingsBefore);
    EXPECT_TRUE(plat::IsWindowVisible(frame->GetClientWindow()->GetHWND()));
    plat::RECT client;
    plat::GetClientRect(frame->GetHwnd(), &client);
    const plat::RECT placed = PlacedInFrame(frame->GetClientWindow()->GetHWND(), frame->GetHwnd());
    const plat::RECT status = PlacedInFrame(frame->GetStatusBar().GetSafeHwnd(), frame->GetHwnd());
    EXPECT_EQ(placed.left, 0);
    // CalcFixedLayout gives the height that the bars at the top take, so the client has to begin
    // on that very line and end where the status bar begins.
    EXPECT_EQ(placed.top, frame->CalcFixedLayout());
    EXPECT_EQ(placed.right, client.right);
    EXPECT_EQ(placed.bottom, status.top);
    // The client is expected to take over the bar's room at once, without a further change of the
    // frame's size.
    frame->ShowStatusBar(false);
    EXPECT_EQ(PlacedInFrame(frame->GetClientWindow()->GetHWND(), frame->GetHwnd()).bottom,
              client.bottom);
    frame->ShowMenuBar(false);
    frame->HideToolBars();
    EXPECT_EQ(PlacedInFrame(frame->GetClientWindow()->GetHWND(), frame->GetHwnd()).top, 0)
        << "no band is shown";
}

TEST_F(FramesTest, KeysReachTheFrameShortcutsFromTheClientArea) {
    auto other = MakeFrame<ClientFrame>("Other");
    auto frame = MakeFrame<ClientFrame>("Client");
    // Nothing has been activated, so the frame listed last counts as the active one. The parts
    // about active and inactive frames below rest on that.
    ASSERT_EQ(manager.GetActiveFrame(), frame.get());
    keys.SetKey(ProbeFrame::kProbeKey, ShortcutKey((KEY_A + 10) | 0x2000, 0));
    Window* client = frame->GetClientWindow();
    // The key runs the frame's command and never reaches the content.
    KeyContent content(client, frame->record);
    // The content is a local, so the client only borrows it. It has to be taken out again at the
    // end, before it is destroyed ahead of the frames.
    frame->Client()->SetHostedWindow(&content);
    EXPECT_TRUE(client->KeyInput(CtrlKey('K')));
    EXPECT_EQ(frame->probes[0]->runs, 1);
    EXPECT_EQ(frame->record.keys, 0);
    // A key no command takes goes to the content.
    frame->record.takesKeys = true;
    EXPECT_TRUE(client->KeyInput(CtrlKey('J')));
    EXPECT_EQ(frame->record.keys, 1);
    frame->record.takesKeys = false;
    EXPECT_FALSE(client->KeyInput(CtrlKey('J'))) << "the active frame's own key: nobody";
    // From inside a command the shortcut step is skipped.
    bool nested = true;
    // The inner call cannot run a shortcut while one is running, so the key goes on to the
    // content. That refuses it, since takesKeys is false, and the inner answer is false.
    frame->probes[0]->onRun = [&] { nested = client->KeyInput(CtrlKey('K')); };
    EXPECT_TRUE(client->KeyInput(CtrlKey('K')));
    EXPECT_FALSE(nested);
    EXPECT_EQ(frame->probes[0]->runs, 2);
    frame->probes[0]->onRun = nullptr;
    // In an inactive frame a key its commands do not take goes to the active frame's.
    other->probes[0]->SetEnabled(false);
    // Both frames carry probes with the same key number, so the key would find a command here
    // first. With its two visible ones off, this frame has none to offer and the active frame's
    // first probe runs for the third time.
    other->probes[1]->SetEnabled(false);
    EXPECT_TRUE(other->GetClientWindow()->KeyInput(CtrlKey('K')));
    EXPECT_EQ(other->probes[0]->runs, 0);
    EXPECT_EQ(frame->probes[0]->runs, 3);
    frame->Client()->SetHostedWindow(nullptr);

    // Keys of the frame's own window pass the key adapter once the program's window is up,
    // while the program is ready.
    EXPECT_FALSE(frame->GetKeyWrap()->KeyInput(CtrlKey('K'))) << "not up yet";
    // The key adapter lets keys through only after this, as the refused key above shows. It is set
    // back at the end of the test.
    feedback.SetRunning(true);
    EXPECT_TRUE(frame->GetKeyWrap()->KeyInput(CtrlKey('K')));
    EXPECT_EQ(frame->probes[0]->runs, 4);
    // A key pressed in the frame's own window takes the same way.
    keys.SetKey(ProbeFrame::kProbeKey, ShortcutKey(KEY_A + 10, 0));
    // The key is now bound without Ctrl because a plain WM_KEYDOWN carries no modifiers with it.
    plat::SendMessage(frame->GetHwnd(), plat::WM_KEYDOWN, 'K', 0);
    EXPECT_EQ(frame->probes[0]->runs, 5);
    manager.SetReady(false);
    EXPECT_FALSE(frame->GetKeyWrap()->KeyInput(CtrlKey('K'))) << "busy";
    manager.SetReady(true);
    feedback.SetRunning(false);
}

// A shortcut as a user types it on the keyboard.
struct TypedShortcut {
    const char* name;
    const char* keyText; // as the keyboard-command table names it
    // The virtual-key code to post. For a letter it is the capital's character code, for a
    // function key a number of its own.
    plat::WPARAM key;
    bool shift;
    bool ctrl;
    bool alt;
};

std::ostream& operator<<(std::ostream& out, const TypedShortcut& typed) {
    return out << typed.name;
}

// Posts the key messages of a shortcut typed quickly, as the screen reports them: the
// modifiers go down, the key goes down and up, the modifiers come up, all before the first
// message is read. Alt without Ctrl makes system keys; Alt held sets the context bit.
void PostTyped(plat::HWND hwnd, const TypedShortcut& typed) {
    // Windows reports a key pressed with Alt alone as a system key, but with Ctrl held as well as
    // an ordinary one. Alt+F9 is therefore posted as WM_SYSKEYDOWN, Ctrl+Alt+F9 as WM_KEYDOWN.
    const bool system = typed.alt && !typed.ctrl;
    // Holds the repeat count 1 in the low bits and, with Alt held, the context bit 29.
    const plat::LPARAM data = 1 | (typed.alt ? (1L << 29) : 0);
    // A release also sets bits 30 and 31: the key was down before, and it is now coming up.
    const plat::LPARAM released = data | (3L << 30);
    std::vector<plat::WPARAM> modifiers;
    if (typed.ctrl)
        modifiers.push_back(plat::VK_CONTROL);
    if (typed.shift)
        modifiers.push_back(plat::VK_SHIFT);
    if (typed.alt)
        modifiers.push_back(plat::VK_MENU);
    for (plat::WPARAM modifier : modifiers)
        plat::PostMessage(
            hwnd, modifier == plat::VK_MENU && system ? plat::WM_SYSKEYDOWN : plat::WM_KEYDOWN,
            modifier, modifier == plat::VK_MENU ? data : 1);
    plat::PostMessage(hwnd, system ? plat::WM_SYSKEYDOWN : plat::WM_KEYDOWN, typed.key, data);
    plat::PostMessage(hwnd, system ? plat::WM_SYSKEYUP : plat::WM_KEYUP, typed.key, released);
    // The modifiers come up in the reverse of the order in which they went down. For Ctrl+Alt+F
    // the whole sequence is Ctrl down, Alt down, F down, F up, Alt up, Ctrl up.
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        plat::PostMessage(hwnd, plat::WM_KEYUP, *modifier, 1 | (3L << 30));
}

class TypedShortcutTest : public FramesTest, public ::testing::WithParamInterface<TypedShortcut> {};

TEST_P(TypedShortcutTest, RunsTheFramesCommand) {
    const TypedShortcut& typed = GetParam();
    auto frame = MakeFrame<ClientFrame>("Client");
    keys.SetKey(ProbeFrame::kProbeKey, KeyNames().TextToKey(SString(typed.keyText)));
    // A text the key names did not understand would leave the command without a key, and the test
    // would then wait for a run that cannot come. It stops here instead.
    ASSERT_TRUE(keys.GetKey(ProbeFrame::kProbeKey).HasKey());
    feedback.SetRunning(true);
    PostTyped(frame->GetHwnd(), typed);
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return frame->probes[0]->runs > 0; }))
        << "the shortcut did not reach the keyboard-command table";
    // The condition is never met, so this only goes on handling messages for a while. A second run
    // caused by the same key press would turn up in that time and spoil the count below.
    ardenix_testing::PumpUntil([] { return false; }, 50);
    EXPECT_EQ(frame->probes[0]->runs, 1);
    // GetKeyState returns a negative number while the key is down. A release that got lost would
    // leave Ctrl pressed for the tests that follow.
    EXPECT_GE(plat::GetKeyState(plat::VK_CONTROL), 0) << "every key came up again";
    feedback.SetRunning(false);
}

// Covers a function key alone and with each modifier, letters with Ctrl, and combinations up to
// all three modifiers. The table writes SHIFT before CTRL, hence the order in the key text of
// CtrlShiftS.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedShortcutTest,
    ::testing::Values(TypedShortcut{"F9", "F9", 0x78, false, false, false},
                      TypedShortcut{"ShiftF9", "SHIFT+F9", 0x78, true, false, false},
                      TypedShortcut{"CtrlF9", "CTRL+F9", 0x78, false, true, false},
                      TypedShortcut{"AltF9", "ALT+F9", 0x78, false, false, true},
                      TypedShortcut{"CtrlN", "CTRL+N", 'N', false, true, false},
                      TypedShortcut{"CtrlShiftS", "SHIFT+CTRL+S", 'S', true, true, false},
                      TypedShortcut{"CtrlAltO", "CTRL+ALT+O", 'O', false, true, true},
                      TypedShortcut{"CtrlAltF", "CTRL+ALT+F", 'F', false, true, true},
                      TypedShortcut{"CtrlAltF9", "CTRL+ALT+F9", 0x78, false, true, true},
                      TypedShortcut{"CtrlShiftAltF12", "SHIFT+CTRL+ALT+F12", 0x7B, true, true,
                                    true}),
    [](const ::testing::TestParamInfo<TypedShortcut>& info) {
        return std::string(info.param.name);
    });

TEST_F(FramesTest, FullScreenIsLeftByItsOwnKeyAndByEscape) {
    auto frame = MakeFrame("A");
    plat::ShowWindow(frame->GetHwnd(), plat::SW_RESTORE);
    plat::MoveWindow(frame->GetHwnd(), 30, 40, 400, 300, 1);
    feedback.SetRunning(true);
    // No key is set in this test, so the combination has to work without a binding by the user.
    const TypedShortcut ownKey{"CtrlAltF", "CTRL+ALT+F", 'F', false, true, true};
    const TypedShortcut escape{"Escape", "ESCAPE", 0x1B, false, false, false};
    const auto typed = [&](const TypedShortcut& shortcut) {
        PostTyped(frame->GetHwnd(), shortcut);
        // Handles messages for a short while so that the releases are dealt with too, and the next
        // shortcut starts with no key held.
        ardenix_testing::PumpUntil([] { return false; }, 50);
    };
    typed(ownKey);
    EXPECT_TRUE(frame->IsFullScreen()) << "the key enters full screen";
    typed(ownKey);
    EXPECT_FALSE(frame->IsFullScreen()) << "and leaves it";
    EXPECT_EQ(WindowRect(*frame).Left(), 30);
    typed(ownKey);
    ASSERT_TRUE(frame->IsFullScreen());
    typed(escape);
    EXPECT_FALSE(frame->IsFullScreen()) << "Escape leaves full screen";
    EXPECT_EQ(WindowRect(*frame).Right(), 430);
    EXPECT_TRUE(frame->IsStatusBarVisible());
    // Sent once more from the normal state, since a key that merely toggled would bring the full
    // screen back.
    typed(escape);
    EXPECT_FALSE(frame->IsFullScreen()) << "Escape does not enter it";
    feedback.SetRunning(false);
}

TEST_F(FramesTest, EscapeTheContentTakesStaysInFullScreen) {
    auto frame = MakeFrame<ClientFrame>("Client");
    KeyContent content(frame->GetClientWindow(), frame->record);
    frame->Client()->SetHostedWindow(&content);
    frame->ToggleFullScreen();
    const KeyEvent escape(0, KeyCode(KEY_ESCAPE, 0), 0);
    frame->record.takesKeys = true;
    // The content is offered Escape before the frame acts on it. As long as the content takes it,
    // as an open input field might, the full screen stays.
    EXPECT_TRUE(frame->GetClientWindow()->KeyInput(escape));
    EXPECT_TRUE(frame->IsFullScreen()) << "the content used the key";
    frame->record.takesKeys = false;
    EXPECT_TRUE(frame->GetClientWindow()->KeyInput(escape));
    EXPECT_FALSE(frame->IsFullScreen());
    // The content was asked both times, also when it refused the key and the frame used it.
    EXPECT_EQ(frame->record.keys, 2);
    frame->Client()->SetHostedWindow(nullptr);
}

TEST_F(FramesTest, TheClientWindowAnswersTheClosingQuestions) {
    auto frame = MakeFrame<ClientFrame>("Client");
    const plat::HWND hwnd = frame->GetHwnd();
    // The two questions are tried one at a time: first the client cannot close, then it could but
    // refuses. Neither attempt may get as far as telling the client that the frame closes, hence
    // the count of 0 below.
    frame->record.canClose = false;
    plat::SendMessage(hwnd, plat::WM_CLOSE, 0, 0);
    EXPECT_TRUE(plat::IsWindow(hwnd)) << "the client cannot close";
    frame->record.canClose = true;
    frame->record.queryClose = false;
    plat::SendMessage(hwnd, plat::WM_CLOSE, 0, 0);
    EXPECT_TRUE(plat::IsWindow(hwnd)) << "the client refuses";
    EXPECT_EQ(frame->record.closings, 0);
    frame->record.queryClose = true;
    const ClientRecord* record = &frame->record;
    frame->CloseDown(manager.GetDefaultLayoutPath());
    EXPECT_EQ(record->closings, 1);
    EXPECT_EQ(record->layoutFile, manager.GetDefaultLayoutPath().GetFull());
    EXPECT_EQ(frame->GetClientWindow(), nullptr) << "the client window is gone after closing";
    // The adapter has to let go of the client together with the frame, or the next key would be
    // passed to a deleted window.
    EXPECT_EQ(frame->GetKeyWrap()->GetKeyTarget(), nullptr);
}

// A frame with the text editor's client.
class EditorClientFrame : public ProbeFrame {
public:
    explicit EditorClientFrame(const char* name) : ProbeFrame(name) {}
    std::unique_ptr<Window> CreateFirstChild(Window* parent) override {
        // This client also gets the frame itself, since it closes the frame later, when a store
        // that held the close back has ended.
        return std::make_unique<EditorFirstChildWin>(parent, this);
    }
    EditorFirstChildWin& Client() const {
        return *static_cast<EditorFirstChildWin*>(GetClientWindow());
    }
};

// A close asked for while the editor stores its text waits for the end of the store, and then
// closes the frame; a store nobody asked to close during leaves the frame open.
TEST_F(FramesTest, TheEditorClosesWhenTheStoreItWaitedForHasEnded) {
    auto frame = MakeFrame<EditorClientFrame>("Editor");
    const plat::HWND hwnd = frame->GetHwnd();
    { const EditorFirstChildWin::StoringScope store(frame->Client()); }
    // If the end of the store had posted a close without being asked to, it would be carried out
    // here.
    feedback.ProcessPendingMessages();
    EXPECT_TRUE(plat::IsWindow(hwnd)) << "no close was asked for";
    {
        // The store lasts as long as this object: it begins here and ends with the closing brace.
        // The close request sent inside that time is kept and not carried out.
        const EditorFirstChildWin::StoringScope store(frame->Client());
        plat::SendMessage(hwnd, plat::WM_CLOSE, 0, 0);
        EXPECT_TRUE(plat::IsWindow(hwnd)) << "the store still runs";
    }
    // The close that was held back comes as a message after the scope has ended, so the window
    // goes only when the waiting messages are handled.
    feedback.ProcessPendingMessages();
    EXPECT_FALSE(plat::IsWindow(hwnd));
}

// Closing all frames closes each of them down once with the default layout, the first listed
// as well as the ones after it, and leaves no frame listed.
TEST_F(FramesTest, ClosingAllFramesClosesEachDownOnce) {
    auto a = MakeFrame<ClientFrame>("A");
    auto b = MakeFrame<ClientFrame>("B");
    auto c = MakeFrame<ClientFrame>("C");
    manager.CloseAllFrames();
    // The test still owns the frame objects, so their records can be read although the windows are
    // closed and the list is empty.
    for (ClientFrame* frame : {a.get(), b.get(), c.get()}) {
        SCOPED_TRACE(frame->GetName().GetStr());
        EXPECT_EQ(frame->record.closings, 1);
        EXPECT_EQ(frame->record.layoutFile, manager.GetDefaultLayoutPath().GetFull());
    }
    EXPECT_TRUE(manager.GetFrames().empty());
}

// The main frame posts a close request to every frame before it closes them all; a frame whose
// client lets waiting messages through while it closes down (an engine quitting pumps them)
// meets that request then. It is left to the close under way: the client is not closed twice,
// nor deleted while it still saves.
TEST_F(FramesTest, ACloseRequestThatComesWhileTheFrameClosesDownIsLeftToThatClose) {
    auto frame = MakeFrame<ClientFrame>("Client");
    const plat::HWND hwnd = frame->GetHwnd();
    // Posts a close to the frame and handles it on the spot, so it arrives while OnFrameClosing is
    // still on the stack. If the frame acted on it, the client would be told twice, or deleted
    // before it notes its layout file.
    frame->record.whileClosing = [&] {
        plat::PostMessage(hwnd, plat::WM_CLOSE, 0, 0);
        feedback.ProcessPendingMessages();
    };
    const ClientRecord* record = &frame->record;
    frame->CloseWithLayout(manager.GetDefaultLayoutPath());
    EXPECT_EQ(record->closings, 1);
    EXPECT_EQ(record->layoutFile, manager.GetDefaultLayoutPath().GetFull());
    EXPECT_EQ(frame->GetClientWindow(), nullptr);
    EXPECT_FALSE(plat::IsWindow(hwnd));
}

// A command without work of its own says so, and counts as done in the status line.
TEST_F(FramesTest, ACommandWithoutWorkOfItsOwnSaysSoAndIsDone) {
    class BareCmd : public Command {
    public:
        // Declares a command but overrides no Execute, so running it ends in the base class, which
        // shows the box checked below.
        BareCmd() : Command(CommandDeclaration{"Bare", 40999, 1185, 1186, 0, false}) {}
    };
    auto frame = MakeFrame("A");
    BareCmd bare;
    EXPECT_TRUE(bare.Run());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Empty command called");
    EXPECT_EQ(frame->GetInfoText(), GetMessageText(4) + SString(" - ") + bare.GetText());
}

TEST_F(FramesTest, WhileBusyOnlyTheStopCommandRuns) {
    auto frame = MakeFrame("A");
    manager.SetReady(false);
    QuitCmd quit;
    // A refused command leaves its reason in the status line, with its own text in front, and
    // makes no link to the frame. The stop command below does run and gets that link, for
    // otherwise nothing could end the work that keeps the program busy.
    EXPECT_FALSE(quit.Run());
    EXPECT_EQ(frame->GetInfoText(), quit.GetText() + SString(": ") + GetMessageText(3047));
    EXPECT_EQ(quit.GetFrame(), nullptr); // not even bound
    ProcessStopCmd stop;
    EXPECT_TRUE(stop.Run());
    EXPECT_EQ(stop.GetFrame(), frame.get());
}

TEST_F(FramesTest, WithoutAFrameACommandCannotExecute) {
    HelpHelpCmd help;
    // No frame has been made, so there is no status line to carry the refusal and it appears in a
    // box.
    EXPECT_FALSE(help.Run());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string("Cannot execute: ") + help.GetText().GetStr());
    // A menu update only sets the text.
    plat::CCmdUI update;
    help.UpdateUI(&update);
    // The flag would be set by any call that enables or disables the menu item, so it shows that
    // the item's state was left alone.
    EXPECT_FALSE(update.m_bEnableChanged);
}

// The engine management and the UCI engine setup, which every frame holds (the game frames
// too), carry their numbers, texts and keyboard commands: a key the user gives either in the
// customisation reaches it in every frame.
TEST_F(FramesTest, TheEngineCommandsCarryTheirNumbersTextsAndKeyboardCommands) {
    struct Row {
        std::unique_ptr<Command> command;
        const char* name;
        std::uint32_t number;
        std::int32_t text;
        std::int32_t toolTip;
        const char* keyboardName;
    };
    Row rows[] = {
        {std::make_unique<EngineManagementCmd>(), "EngineManagement", 40226, 1518, 1519,
         "M_KC_ENGINEMANAGEMENT"},
        {std::make_unique<CreateUCIEngineCmd>(), "CreateUCIEngine", 40345, 2193, 2194,
         "M_KC_CREATEUCIENGINE"},
    };
    for (const Row& row : rows) {
        const Command& command = *row.command;
        EXPECT_EQ(command.GetName(), SString(row.name));
        EXPECT_EQ(command.GetCommandId(), row.number) << row.name;
        // The two texts come from different functions: the label from GetUiMessageText and the
        // tool tip from GetMessageText.
        EXPECT_EQ(command.GetLabel(), GetUiMessageText(row.text)) << row.name;
        EXPECT_EQ(command.GetToolTip(), GetMessageText(row.toolTip)) << row.name;
        EXPECT_EQ(KeyboardCommandTable::GetCommandName(command.GetKeyNumber()),
                  SString(row.keyboardName));
        const std::string menuText = command.GetMenuText().GetStr();
        // The first run of three dots must also be the end of the text. For "Setup..." the find
        // gives 5, which is 8 - 3; with four dots it would still give 5 against 9 - 3 = 6, and
        // without dots nothing would be found.
        EXPECT_EQ(menuText.find("..."), menuText.size() - 3) << menuText;
    }
}

TEST_F(FramesTest, MenuTextsAndToolTips) {
    CustomizeCmd customize;
    EXPECT_EQ(customize.GetMenuText(), GetMessageText(1665) + SString("..."));
    // With a key bound to its number, the menu text gets a tab and the name of the key after the
    // dots, which sets the key at the right of the menu.
    keys.SetKey(16, ShortcutKey((KEY_A + 10) | 0x2000, 0));
    EXPECT_EQ(customize.GetMenuText(),
              GetMessageText(1665) + SString("...\t") + KeyCode(KEY_A + 10, 0x2000).GetName());
    // A catalog text that ends in dots keeps them once.
    CreateUCIEngineCmd create;
    EXPECT_EQ(create.GetMenuText(), SString("&Create UCI Engine..."));
    RZFrameWndCommandMgr commands;
    EXPECT_EQ(commands.GetName(), SString("All Windows"));
    // The number of commands that every frame shares. Adding one to this manager or taking one
    // away means changing it here.
    EXPECT_EQ(commands.GetCommands().size(), 26u);
    for (const auto& command : commands.GetCommands())
        EXPECT_EQ(std::string(command->GetMenuText().GetStr()).find("...."), std::string::npos)
            << command->GetMenuText().GetStr();
    // Neither 0, the number of a separator, nor an unknown number belongs to a command; both give
    // an empty text and not an error.
    EXPECT_EQ(commands.GetToolTipById(0), SString());
    EXPECT_EQ(commands.GetToolTipById(12345), SString());
    EXPECT_EQ(commands.GetToolTipById(40001), GetMessageText(1186));
    EXPECT_EQ(commands.GetTextById(40001), GetPlainMessageText(1185));
    // Texts built with tool tips match nothing when applied without them.
    ShortcutList list;
    commands.FillShortcutList(list, true);
    // Gives each line the same new key, so that one stored line is enough to be noticed in the
    // table.
    for (Shortcut& line : list)
        line.key = ShortcutKey(KEY_F1, 0);
    // Lines are matched with commands by their text. The list was built with tool tips, so storing
    // it without them finds no command and leaves the table as it was; the second call, with the
    // same setting as the filling, finds them.
    commands.StoreShortcutList(list, false);
    EXPECT_EQ(keys.GetKey(1), ShortcutKey());
    commands.StoreShortcutList(list, true);
    EXPECT_EQ(keys.GetKey(1), ShortcutKey(KEY_F1, 0));
}

TEST_F(FramesTest, TopTwoCommandsNeedThreeFrames) {
    auto main = MakeFrame("Main");
    manager.InitMainFrame(main.get());
    auto b = MakeFrame("B");
    WindowTop2DiagonalCmd diagonal;
    // With the main frame and b alone there is no pair to tile; the entry becomes usable with the
    // third frame, by the same rule as CanTileTwo.
    EXPECT_FALSE(diagonal.IsEnabled());
    auto c = MakeFrame("C");
    EXPECT_TRUE(diagonal.IsEnabled());
    EXPECT_TRUE(WindowTop2VerticalCmd().IsEnabled());
}

// An edition whose name carries an ampersand.
class AmpersandEdition : public ShellVersion {
public:
    SString GetName() const override { return SString("Rook & Pawn"); }
};

TEST_F(FramesTest, TheAboutEntryShowsTheAmpersand) {
    AmpersandEdition edition;
    // The label takes the name of whichever edition is global. If that is not the one made here,
    // the text below could not match, so the test is skipped and not failed.
    if (GetShellVersion() != &edition)
        GTEST_SKIP() << "another edition descriptor is global";
    // The ampersand appears twice because a single one in a menu text is not shown but underlines
    // the letter after it.
    EXPECT_EQ(HelpAboutCmd().GetLabel(), GetMessageText(1179) + SString(" Rook && Pawn"));
}

TEST_F(FramesTest, FullScreenEntryIsCheckedWithItsOwnText) {
    auto a = MakeFrame("A");
    ViewFullscreenCmd command;
    EXPECT_FALSE(command.IsChecked());
    // Running it once switches the full screen on, which changes both the check mark and the text
    // of the entry.
    EXPECT_TRUE(command.Run());
    EXPECT_TRUE(command.IsChecked());
    EXPECT_EQ(command.GetLabel(), GetMessageText(724));
}

TEST(ShortcutOverview, AlignsTheTextsAfterTheKeys) {
    const KeyNames names;
    const ShortcutList list = {
        {SString("New"), names.TextToKey("CTRL+N")},
        {SString("Without key"), ShortcutKey()},
        {SString("Mixed"), names.TextToKey("SHIFT+CTRL+ALT+F12")},
        {SString("Bracket"), ShortcutKey(0, ']')},
    };
    const std::vector<SString> lines = ViewShortcutsCmd::FormatShortcuts(list);
    // Four entries give three lines, because the one without a key is left out. That is also why
    // "Bracket", the fourth entry, is found in the third line.
    ASSERT_EQ(lines.size(), 3u);
    const unsigned width = GetShortcutKeyName(list[2].key).Len();
    const SString ctrlN = GetShortcutKeyName(list[0].key);
    SString expected = ctrlN;
    // The padding is two blanks for each character a name is shorter than the longest, and two
    // more. A name of 6 characters beside one of 18 would get 2 * 12 + 2 = 26, since a blank is
    // narrower than most letters in a proportional font.
    for (unsigned i = 0; i < 2 * (width - ctrlN.Len()) + 2; ++i)
        expected += ' ';
    expected += "\tNew";
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(std::string(lines[2].GetStr()).find("]"), 0u);
    // "]" and its padding stay longer than ten characters only with a long key beside it.
    const std::vector<SString> shortOnly = ViewShortcutsCmd::FormatShortcuts({list[3]});
    // Alone in the list the name is the longest itself, so it gets just the two blanks. With the
    // tab that makes 1 + 2 + 1 = 4 characters, few enough for the second tab.
    EXPECT_EQ(shortOnly[0], SString("]  \t\tBracket"));
    // A key with its padding and tab of ten characters or fewer takes a second tab, one of
    // eleven does not.
    struct Row {
        const char* key;
        const char* line;
    };
    // "Ctrl+F1" with two blanks and a tab makes 7 + 2 + 1 = 10 and takes the second tab;
    // "Ctrl+F12" makes 11 and does not.
    for (const Row& row : {Row{"ALT+F1", "Alt+F1  \t\tHelp"}, Row{"CTRL+F1", "Ctrl+F1  \t\tHelp"},
                           Row{"CTRL+F12", "Ctrl+F12  \tHelp"}})
        EXPECT_EQ(
            ViewShortcutsCmd::FormatShortcuts({{SString("Help"), names.TextToKey(row.key)}})[0],
            SString(row.line))
            << row.key;
}

// --- the frame's bars ---

plat::COLORREF FramePixel(plat::HWND window, int x, int y) {
    // Carries out any painting still waiting, so the pixel read is the current one and not what
    // was there before the last change.
    plat::UpdateWindow(window);
    const plat::HDC dc = plat::GetDC(window);
    // Drops the top byte, which is no part of the colour, so the result can be compared with a
    // plain colour number.
    const plat::COLORREF color = plat::GetPixel(dc, x, y) & 0xFFFFFF;
    plat::ReleaseDC(window, dc);
    return color;
}

TEST_F(FramesTest, StatusBarPanesTextsAndColour) {
    SetScreen(800, 600);
    auto a = MakeFrame("A");
    plat::ShowWindow(a->GetHwnd(), plat::SW_RESTORE);
    plat::MoveWindow(a->GetHwnd(), 10, 10, 600, 400, 1);
    RZStatusBar& bar = a->GetStatusBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(a->IsStatusBarVisible());
    // Asked with no room for the edges, the call just returns how many panes there are.
    EXPECT_EQ(bar.GetParts(0, nullptr), 3);
    EXPECT_EQ(bar.CommandToIndex(40325), 2);
    EXPECT_EQ(bar.GetItemID(1), 40044u);
    a->SetInfoText(SString("Ready"));
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    // The bar spans the frame's bottom; the message pane stretches, the indicators do not.
    plat::RECT client;
    plat::GetClientRect(a->GetHwnd(), &client);
    plat::RECT barRect;
    plat::GetClientRect(bar.GetSafeHwnd(), &barRect);
    EXPECT_EQ(barRect.right, client.right);
    plat::RECT message;
    ASSERT_TRUE(bar.GetRect(0, &message));
    // The two indicators keep their fixed width at the right, and the message pane gets the rest,
    // so it ends two indicator widths before the edge of the client area.
    EXPECT_EQ(message.right, client.right - 2 * RZStatusBar::kIndicatorWidth);
    a->SetStatusBarColor(Color(0x00C0FFul));
    // A COLORREF holds red in its lowest byte, so this is red 0xFF, green 0xC0 and blue 0, an
    // orange. The pixel is taken close to the corner, clear of the pane's text.
    EXPECT_EQ(FramePixel(bar.GetSafeHwnd(), 2, 1), 0x00C0FFu);
    Window* wrap = a->GetStatusBarWindow();
    ASSERT_NE(wrap, nullptr);
    // Asking a second time must give the same wrapper and not make another one for the same
    // window.
    EXPECT_EQ(wrap, a->GetStatusBarWindow());
    EXPECT_EQ(wrap->GetHWND(), bar.GetSafeHwnd());
    const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    plat::UpdateWindow(a->GetHwnd());
    // The picture is for people to look at; the test itself only requires that it can be saved.
    EXPECT_TRUE(plat::SaveWindowImage(a->GetHwnd(), (shots / "frame_statusbar.png").string()));
}

TEST_F(FramesTest, StatusBarVisibilityIsStoredAndSurvivesFullScreen) {
    SetScreen(800, 600);
    auto a = MakeFrame("A");
    a->ShowStatusBar(false);
    EXPECT_FALSE(a->IsStatusBarVisible());
    a->SaveFrameSettings(manager.GetDefaultLayoutPath());
    FrameLayout stored;
    stored.Load(manager.GetDefaultLayoutPath(), SString("A"));
    EXPECT_FALSE(stored.statusBarVisible);
    a->ShowStatusBar(true);
    a->ToggleFullScreen();
    EXPECT_FALSE(a->IsStatusBarVisible()) << "full screen hides the bar";
    // The bar is hidden at this moment, but the file must record that the user wants it. If the
    // momentary state were stored, the next frame of this name would come up without its status
    // bar.
    a->SaveFrameSettings(manager.GetDefaultLayoutPath());
    stored.Load(manager.GetDefaultLayoutPath(), SString("A"));
    EXPECT_TRUE(stored.statusBarVisible) << "the user's choice, not the full-screen state";
    a->ToggleFullScreen();
    EXPECT_TRUE(a->IsStatusBarVisible());
}

TEST_F(FramesTest, StatusPromptsComeFromTheCommands) {
    auto a = MakeFrame("A");
    SString prompt;
    a->GetMessageString(40001, prompt);
    EXPECT_EQ(prompt, a->GetCommandManager()->GetToolTipById(40001));
    EXPECT_NE(prompt.Len(), 0u);
    // No command has this number. The line then shows the edition's name, so the prompt does not
    // keep the text from the call before.
    a->GetMessageString(12345, prompt);
    EXPECT_EQ(prompt, ShellVersion::GetEditionDisplayName(ShellVersion::GetGuiVersionIndex()));
}

// A frame with two switchable tool bars in front of the main tool bar.
class BarsFrame : public RZFrameWnd {
public:
    explicit BarsFrame(const char* name) : RZFrameWnd(SString(name)) {}
    // The two extra tool bars take the places 0 and 1, so the main tool bar comes at 2. Tests use
    // that number for the bar that appears in operation mode.
    int GetStandardToolBarIndex() const override { return 2; }
    void CreateExtraBars() override {
        static constexpr unsigned first[] = {40004};
        static constexpr unsigned second[] = {40005};
        CreateToolBar(kToolBarBitmap, 0, first, 1);
        CreateToolBar(kToolBarBitmap, 1, second, 1);
        SetToolBarName(0, SString("Standard"));
        SetToolBarName(1, SString("Window"));
    }
    SString GetPopupTitle(unsigned firstItemId) override {
        // The special answer "keeptitle" leaves the submenu with the title from the menu resource;
        // the submenu test expects it to go on reading "Arrange".
        return firstItemId == 40166 ? SString("keeptitle") : RZFrameWnd::GetPopupTitle(firstItemId);
    }
};

// Paints the window and every window below it, as the screen would before a screenshot.
void PaintAll(plat::HWND window) {
    // The window is painted before the windows inside it, each of which is then handled the same
    // way with its own children, so that inner windows end up on top.
    plat::UpdateWindow(window);
    for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        PaintAll(child);
}

bool Shown(plat::HWND window) {
    // Looks at the window's own style bit. IsWindowVisible would also require every parent to be
    // visible, and would report a bar as hidden in a frame that has not been shown.
    return window && (plat::GetWindowStyle(window) & plat::WS_VISIBLE) != 0;
}

bool ToolBarShown(const RZFrameWnd& frame, int index) {
    // A tool bar that does not exist counts as not shown, so the index need not be checked first.
    return frame.GetToolBar(index) && Shown(frame.GetToolBar(index)->GetSafeHwnd());
}

TEST_F(FramesTest, TheFrameCarriesRebarMenuBarToolBarsMessageBarAndStatusBar) {
    SetScreen(800, 600);
    auto frame = MakeFrame<BarsFrame>("Bars");
    plat::ShowWindow(frame->GetHwnd(), plat::SW_RESTORE);
    plat::MoveWindow(frame->GetHwnd(), 0, 0, 640, 420, 1);
    ASSERT_NE(frame->GetReBar(), nullptr);
    ASSERT_NE(frame->GetMenuBar(), nullptr);
    ASSERT_NE(frame->GetMessageBar(), nullptr);
    EXPECT_EQ(frame->GetMenuBar()->GetButtonCount(), 6);
    EXPECT_TRUE(frame->IsMenuBarVisible());
    // Bands: menu bar, main tool bar, message bar, the two switchable tool bars, combo bar.
    EXPECT_EQ(frame->GetReBar()->GetBandCount(), 6);
    EXPECT_EQ(frame->FindBand(frame->GetMenuBar()->GetSafeHwnd()), 0);
    // Band numbers and tool bar numbers differ: the menu bar, the main tool bar and the message
    // bar come first, so tool bar 0 lies in band 3 and tool bar 1 in band 4.
    EXPECT_EQ(frame->FindBand(frame->GetToolBar(0)->GetSafeHwnd()), 3);
    ASSERT_NE(frame->GetComboBar(), nullptr);
    EXPECT_EQ(frame->FindBand(frame->GetComboBar()->m_hWnd), 5);
    EXPECT_EQ(frame->GetComboBar()->GetBarId(), 528u);
    EXPECT_FALSE(frame->IsComboBarVisible()) << "hidden until the user chooses it";
    // Measured while the combo bar is still hidden; showing it must make the bars at the top take
    // more height than this.
    const int heightWithoutComboBar = frame->CalcFixedLayout();
    EXPECT_TRUE(frame->OnCmdMsg(40030));
    EXPECT_TRUE(frame->IsComboBarVisible());
    EXPECT_TRUE(frame->IsComboBarChosen());
    EXPECT_GT(frame->CalcFixedLayout(), heightWithoutComboBar);
    EXPECT_GE(frame->CalcFixedLayout(), RZFrameWnd::kComboBarMinHeight)
        << "the combo bar's row is at least 32 pixels high";
    EXPECT_FALSE(ToolBarShown(*frame, 2)) << "the main tool bar waits for operation mode";
    EXPECT_FALSE(Shown(frame->GetMessageBar()->GetSafeHwnd()));
    EXPECT_TRUE(ToolBarShown(*frame, 0));
    EXPECT_TRUE(ToolBarShown(*frame, 1));
    // The control numbers follow the tool bar index, so neighbouring tool bars have neighbouring
    // numbers.
    EXPECT_EQ(plat::GetDlgCtrlID(frame->GetToolBar(1)->GetSafeHwnd()),
              plat::GetDlgCtrlID(frame->GetToolBar(0)->GetSafeHwnd()) + 1);
    EXPECT_EQ(frame->GetToolBar(5), nullptr);
    // A number without a tool bar is ignored: it must neither fail nor leave a choice behind for a
    // bar that does not exist.
    frame->ShowToolBar(5, true, true); // no such tool bar: nothing
    EXPECT_FALSE(frame->IsToolBarChosen(5));
    // The rebar spans the top, the status bar the bottom.
    plat::RECT client;
    plat::GetClientRect(frame->GetHwnd(), &client);
    plat::RECT rebar;
    plat::GetClientRect(frame->GetReBar()->GetSafeHwnd(), &rebar);
    EXPECT_EQ(rebar.right, client.right);
    EXPECT_EQ(rebar.bottom, frame->CalcFixedLayout());
    EXPECT_GT(rebar.bottom, 20);
    // The message bar is shown only in operation mode; shown here for the picture.
    frame->GetReBar()->ShowBand(frame->FindBand(frame->GetMessageBar()->GetSafeHwnd()), true);
    frame->RecalcLayout();
    frame->SetMessageText(SString("Searching the database"));
    for (const char* name : {"Main database", "Openings"})
        frame->GetComboBar()->list.SendMessage(plat::CB_ADDSTRING, 0,
                                               reinterpret_cast<plat::LPARAM>(name));
    frame->GetComboBar()->list.SendMessage(plat::CB_SETCURSEL, 0, 0);
    // The colour parts here have 16 bits, so the usual bytes are shifted up by 8. Red 0x30, green
    // 0x60 and blue 0xA0 are read back at the end as 0xA06030, because a COLORREF puts blue first.
    frame->GetComboBar()->SetTexture(Texture(Color(0x30 << 8, 0x60 << 8, 0xA0 << 8)));
    plat::InvalidateRect(frame->GetComboBar()->m_hWnd, nullptr, 1);
    frame->SetInfoText(SString("Ready"));
    PaintAll(frame->GetHwnd());
    const std::filesystem::path shots = ARDENIX_SCREENSHOTS;
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(plat::SaveWindowImage(frame->GetHwnd(), (shots / "frame_bars.png").string()));
    // The client area lies between the rebar and the status bar.
    plat::RECT clientArea;
    // The rectangle comes in screen coordinates, so its corner is converted to the frame's client
    // area before it can be compared with the height of the bars.
    plat::GetWindowRect(frame->GetClientWindow()->GetHWND(), &clientArea);
    plat::POINT clientCorner{clientArea.left, clientArea.top};
    plat::ScreenToClient(frame->GetHwnd(), &clientCorner);
    EXPECT_EQ(clientCorner.y, frame->CalcFixedLayout());
    // The menu bar's first button sits at the rebar's top left, past the gripper.
    plat::RECT menuRect;
    plat::GetWindowRect(frame->GetMenuBar()->GetSafeHwnd(), &menuRect);
    plat::POINT corner{menuRect.left, menuRect.top};
    plat::ScreenToClient(frame->GetHwnd(), &corner);
    EXPECT_LT(corner.y, 5);
    EXPECT_LT(corner.x, 20);
    // The combo bar lies in the rebar, at least 260 x 32, with its list inside it and drawn.
    plat::RECT comboRect;
    plat::GetWindowRect(frame->GetComboBar()->m_hWnd, &comboRect);
    plat::POINT comboCorner{comboRect.left, comboRect.top};
    plat::ScreenToClient(frame->GetHwnd(), &comboCorner);
    EXPECT_GE(comboCorner.y, 0);
    EXPECT_LE(comboCorner.y + (comboRect.bottom - comboRect.top), frame->CalcFixedLayout());
    EXPECT_GE(comboRect.right - comboRect.left, RZFrameWnd::kComboBarMinWidth);
    EXPECT_GE(comboRect.bottom - comboRect.top, RZFrameWnd::kComboBarMinHeight);
    // It overlaps none of the other shown bars.
    for (const plat::HWND other :
         {frame->GetMenuBar()->GetSafeHwnd(), frame->GetToolBar(0)->GetSafeHwnd(),
          frame->GetToolBar(1)->GetSafeHwnd(), frame->GetMessageBar()->GetSafeHwnd()}) {
        plat::RECT otherRect;
        plat::GetWindowRect(other, &otherRect);
        // Two rectangles are apart when one ends before the other begins, across or down. Bars
        // that merely touch pass, since a right or bottom edge is one pixel past the last one
        // drawn.
        const bool apart = otherRect.right <= comboRect.left || comboRect.right <= otherRect.left ||
                           otherRect.bottom <= comboRect.top || comboRect.bottom <= otherRect.top;
        EXPECT_TRUE(apart) << otherRect.left << "," << otherRect.top << " " << otherRect.right
                           << "," << otherRect.bottom;
    }
    plat::RECT listRect;
    plat::GetWindowRect(frame->GetComboBar()->list.m_hWnd, &listRect);
    EXPECT_GE(listRect.left, comboRect.left);
    EXPECT_LE(listRect.bottom, comboRect.bottom);
    EXPECT_GT(listRect.right - listRect.left, 200);
    std::set<plat::COLORREF> colours;
    const plat::HDC listDc = plat::GetDC(frame->GetComboBar()->list.m_hWnd);
    // Collects the colours along the middle row of the list, where the selected entry's text runs.
    // An undrawn list would give a single colour there.
    for (int x = 0; x < listRect.right - listRect.left; ++x)
        colours.insert(plat::GetPixel(listDc, x, (listRect.bottom - listRect.top) / 2));
    plat::ReleaseDC(frame->GetComboBar()->list.m_hWnd, listDc);
    EXPECT_GT(colours.size(), 2u) << "the list's face and its text are drawn";
    // The bar paints its own background beside the list.
    const plat::HDC comboDc = plat::GetDC(frame->GetComboBar()->m_hWnd);
    EXPECT_EQ(plat::GetPixel(comboDc, 2, 2), 0xA06030u);
    plat::ReleaseDC(frame->GetComboBar()->m_hWnd, comboDc);
}

TEST_F(FramesTest, TheShortcutOverviewListsTheBoundKeysInTheMessageList) {
    auto frame = MakeFrame("A");
    manager.FrameActivated(frame.get());
    const KeyNames names;
    keys.SetKey(1, names.TextToKey("CTRL+Q"));
    keys.SetKey(3, names.TextToKey("F11"));
    keys.SetKey(4, names.TextToKey("SHIFT+CTRL+ALT+F12"));
    keys.SetKey(16, names.TextToKey("CTRL+K"));
    MessageList& messages = feedback.GetMessageList();
    // A line from an earlier use, which must be gone after the command has run.
    messages.Add(SString("left from before"));
    ViewShortcutsCmd command;
    ASSERT_TRUE(command.Run());
    // The list starts afresh, one line per key bound to an enabled command: the key name
    // padded to the longest one, a tab (two for short lines) and the command's text.
    const std::vector<SString>& lines = messages.GetTexts();
    // At least the four keys set above; commands that have a key by default may add lines of their
    // own.
    ASSERT_GE(lines.size(), 4u);
    for (const SString& line : lines) {
        const std::string text = line.GetStr();
        EXPECT_NE(text.find('\t'), std::string::npos) << text;
        EXPECT_EQ(text.find("left from before"), std::string::npos);
    }
    bool found = false;
    for (const SString& line : lines)
        found = found || std::string(line.GetStr()).rfind("F11 ", 0) == 0;
    EXPECT_TRUE(found);
}

TEST_F(FramesTest, TheComboBarFollowsTheChoiceTheLayoutAndOperationMode) {
    auto frame = MakeFrame<BarsFrame>("Combo");
    frame->OnCmdMsg(40030);
    ASSERT_TRUE(frame->IsComboBarVisible());
    OperationRequest request(SString("Searching"));
    // Without this flag, operation mode would leave the bars as they are, and the check that
    // follows would fail.
    request.flags |= RZFrameWnd::kShowOperationBars;
    frame->SetOperationMode(true, request);
    EXPECT_FALSE(frame->IsComboBarVisible()) << "operation mode hides the combo bar";
    frame->SetOperationMode(false, request);
    EXPECT_TRUE(frame->IsComboBarVisible()) << "and shows it again as chosen";
    // The choice is stored under "ComboBar" and a new frame of the kind starts with it.
    frame->SaveFrameSettings(manager.GetDefaultLayoutPath());
    // The first frame is destroyed before the second is made, so the choice can only come from the
    // layout file, where both use the name "Combo".
    frame.reset();
    auto again = MakeFrame<BarsFrame>("Combo");
    EXPECT_TRUE(again->IsComboBarChosen());
    EXPECT_TRUE(again->IsComboBarVisible());
    again->ShowComboBar(false);
    EXPECT_FALSE(again->IsComboBarVisible());
    EXPECT_TRUE(again->IsComboBarChosen()) << "showing and hiding alone keeps the choice";
    // Creating it again replaces the bar; removing it leaves no band behind.
    const int bands = again->GetReBar()->GetBandCount();
    // The band count stays the same only if the old bar's band is taken out before the new one is
    // added.
    again->CreateComboBar();
    EXPECT_EQ(again->GetReBar()->GetBandCount(), bands);
    again->RemoveComboBar();
    EXPECT_EQ(again->GetComboBar(), nullptr);
    EXPECT_EQ(again->GetReBar()->GetBandCount(), bands - 1);
    EXPECT_FALSE(again->IsComboBarVisible());
    // Without a bar, neither showing it nor the menu command may fail. The command still counts as
    // handled, and the earlier choice is not turned round by it.
    again->ShowComboBar(true); // no combo bar: nothing
    EXPECT_TRUE(again->OnCmdMsg(40030));
    EXPECT_TRUE(again->IsComboBarChosen()) << "the item does nothing without a combo bar";
}

// A frame without a combo bar.
class NoComboFrame : public RZFrameWnd {
public:
    explicit NoComboFrame(const char* name) : RZFrameWnd(SString(name)) {}
    // Turns the bar down for this kind of frame, so a missing combo bar is a normal state that the
    // methods dealing with it have to allow for.
    bool HasComboBar() const override { return false; }
};

TEST_F(FramesTest, AFrameThatWantsNoComboBarHasNone) {
    auto frame = MakeFrame<NoComboFrame>("NoCombo");
    EXPECT_EQ(frame->GetComboBar(), nullptr);
    EXPECT_FALSE(frame->IsComboBarVisible());
}

TEST_F(FramesTest, ToolBarsShowHideAndToggle) {
    auto frame = MakeFrame<BarsFrame>("Bars");
    // Two things decide whether a switchable tool bar is seen: the user's choice for that bar and
    // the switch for the whole group. This changes only the switch.
    frame->HideToolBars();
    EXPECT_FALSE(ToolBarShown(*frame, 0));
    EXPECT_FALSE(ToolBarShown(*frame, 1));
    EXPECT_TRUE(frame->IsToolBarChosen(0)) << "hiding the group keeps the choice";
    EXPECT_FALSE(frame->AreToolBarsShown());
    EXPECT_TRUE(frame->OnCmdMsg(40002)); // the tool-bars command shows the group again
    EXPECT_TRUE(ToolBarShown(*frame, 0));
    EXPECT_TRUE(frame->AreToolBarsShown());
    frame->ToggleToolBar(1);
    EXPECT_FALSE(ToolBarShown(*frame, 1));
    EXPECT_FALSE(frame->IsToolBarChosen(1));
    frame->HideToolBars();
    // Turning the group on again brings back the chosen bars and no others: bar 0 returns, while
    // bar 1, switched off by its own command before, does not.
    frame->ShowToolBars();
    EXPECT_TRUE(ToolBarShown(*frame, 0));
    EXPECT_FALSE(ToolBarShown(*frame, 1)) << "the stored choice";
    EXPECT_EQ(frame->IndexOfToolBar(frame->GetToolBar(1)), 1);
    CAlphaToolBar foreign;
    EXPECT_EQ(frame->IndexOfToolBar(&foreign), -1);
    EXPECT_EQ(frame->IndexOfToolBar(nullptr), -1);
    frame->HideToolBars();
    frame->ShowMenuBar(false);
    EXPECT_FALSE(frame->IsMenuBarVisible());
    // With the tool bars and the menu bar hidden, and the combo bar hidden from the start, no band
    // is left to take up height.
    EXPECT_EQ(frame->CalcFixedLayout(), 0) << "no band is shown";
    frame->ShowMenuBar(true);
    EXPECT_TRUE(frame->IsMenuBarVisible());
    EXPECT_GT(frame->CalcFixedLayout(), 20);
}

// Rebuilding reloads the bars as the user chose them, whatever was shown in between; a hidden
// group of switchable bars stays hidden, and the bar kept for operation mode stays out.
TEST_F(FramesTest, RebuildingTheToolBarsRestoresTheChosenBars) {
    auto frame = MakeFrame<BarsFrame>("Bars");
    frame->ToggleToolBar(1);
    ASSERT_FALSE(frame->IsToolBarChosen(1));
    // These three calls bring the bars into the opposite of what was chosen. The last argument is
    // false so that the choice itself is not changed, and the rebuild has something to put right.
    frame->ShowToolBar(0, false, false);
    frame->ShowToolBar(1, true, false);
    frame->ShowToolBar(2, true, false);
    frame->RebuildToolBars();
    EXPECT_TRUE(ToolBarShown(*frame, 0));
    EXPECT_FALSE(ToolBarShown(*frame, 1));
    EXPECT_FALSE(ToolBarShown(*frame, 2));
    EXPECT_TRUE(frame->IsToolBarChosen(0)) << "rebuilding stores nothing";
    frame->HideToolBars();
    // Rebuilding must respect the group's switch too, or bars the user has hidden would reappear.
    frame->RebuildToolBars();
    EXPECT_FALSE(ToolBarShown(*frame, 0)) << "the hidden group stays hidden";
    frame->ShowToolBars();
    frame->RebuildToolBars();
    EXPECT_TRUE(ToolBarShown(*frame, 0));
    EXPECT_FALSE(ToolBarShown(*frame, 1));
}

TEST_F(FramesTest, SubmenusGetTheirTitlesAndItemsTheirCommandsState) {
    auto frame = MakeFrame<BarsFrame>("Bars");
    plat::CMenu* view = frame->GetMenuBar()->GetSubMenu(2);
    plat::CMenu* window = frame->GetMenuBar()->GetSubMenu(4);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(window, nullptr);
    frame->OnMenuBarPopup(view);
    // The entry sits at position 5. Its text is replaced while the menu is being opened, and that
    // must not turn it from a submenu into a plain item.
    EXPECT_EQ(SString(view->GetMenuString(5, plat::MF_BYPOSITION).c_str()),
              GetMenuItemText(987, SString(), 0))
        << "the design submenu";
    EXPECT_NE(view->GetSubMenu(5), nullptr) << "it stays a submenu";
    // Kept from before the status bar is hidden. The menu has to be prepared again for a change to
    // show, as is done below.
    const plat::UINT toolBars = view->GetMenuState(0, plat::MF_BYPOSITION);
    const plat::UINT statusBar = view->GetMenuState(2, plat::MF_BYPOSITION);
    EXPECT_NE(toolBars & plat::MF_CHECKED, 0u);
    EXPECT_NE(statusBar & plat::MF_CHECKED, 0u);
    frame->ShowStatusBar(false);
    frame->OnMenuBarPopup(view);
    EXPECT_EQ(view->GetMenuState(2, plat::MF_BYPOSITION) & plat::MF_CHECKED, 0u);
    frame->OnMenuBarPopup(window);
    // BarsFrame answers "keeptitle" for this submenu, so the title of the menu resource stays.
    EXPECT_EQ(window->GetMenuString(1, plat::MF_BYPOSITION), "Arrange") << "keeptitle";
    EXPECT_EQ(frame->RZFrameWnd::GetPopupTitle(1), SString("No Popup Title yet"));
    // "Top2" needs three frames: disabled with one.
    plat::CMenu* arrange = window->GetSubMenu(1);
    ASSERT_NE(arrange, nullptr);
    EXPECT_NE(arrange->GetMenuState(0, plat::MF_BYPOSITION) & plat::MF_GRAYED, 0u);
}

TEST_F(FramesTest, OperationModeSwapsTheBars) {
    auto frame = MakeFrame<BarsFrame>("Bars");
    OperationRequest plain(SString("Searching"));
    frame->SetOperationMode(true, plain);
    EXPECT_TRUE(frame->IsMenuBarVisible()) << "a request without flag 8 changes no bars";
    // Operation mode is on at this point, but with the bars unchanged there is no tool bar that
    // serves it.
    EXPECT_EQ(frame->GetOperationToolBar(), nullptr);
    OperationRequest request(SString("Searching"));
    request.flags |= RZFrameWnd::kShowOperationBars;
    frame->SetOperationMode(true, request);
    EXPECT_FALSE(frame->IsMenuBarVisible());
    EXPECT_FALSE(ToolBarShown(*frame, 0));
    EXPECT_FALSE(ToolBarShown(*frame, 1));
    // The bar used for the operation is the main tool bar, which BarsFrame puts at 2. It stays out
    // of sight until then and goes away again when the operation ends.
    EXPECT_EQ(frame->GetOperationToolBar(), frame->GetToolBar(2));
    EXPECT_TRUE(ToolBarShown(*frame, 2));
    EXPECT_TRUE(Shown(frame->GetMessageBar()->GetSafeHwnd()));
    EXPECT_EQ(frame->GetMessageBar()->GetMessage(), SString("Searching"));
    frame->SetMessageTexts(SString("Searching"), SString("12 games"));
    EXPECT_EQ(frame->GetMessageBar()->GetDetail(), SString("12 games"));
    frame->SetOperationMode(false, request);
    EXPECT_TRUE(frame->IsMenuBarVisible());
    EXPECT_TRUE(ToolBarShown(*frame, 0));
    EXPECT_FALSE(ToolBarShown(*frame, 2));
    EXPECT_FALSE(Shown(frame->GetMessageBar()->GetSafeHwnd()));
    EXPECT_EQ(frame->GetOperationToolBar(), nullptr);
}

TEST_F(FramesTest, CaptionFlashingOnlyForInactiveFramesAndStopsOnActivation) {
    auto frame = MakeFrame("A");
    // The hook is called directly, with no real activation of the window, so that the test alone
    // decides which state the frame believes it is in.
    frame->OnFrameActivated();
    frame->FlashCaption();
    EXPECT_FALSE(frame->IsFlashing());
    EXPECT_EQ(frame->GetFlashCount(), 0);
    frame->OnFrameDeactivated();
    frame->FlashCaption();
    EXPECT_EQ(frame->GetFlashCount(), 1) << "the first step runs at once";
    EXPECT_TRUE(frame->IsFlashing());
    EXPECT_TRUE(plat::IsWindowFlashed(frame->GetHwnd())) << "the caption changed at once";
    frame->OnFrameActivated();
    EXPECT_FALSE(frame->IsFlashing());
    EXPECT_FALSE(plat::IsWindowFlashed(frame->GetHwnd())) << "activation restores the caption";
}

TEST_F(FramesTest, TheCloseCommandPostsAClose) {
    auto frame = MakeFrame("A");
    plat::HWND hwnd = frame->GetHwnd();
    EXPECT_TRUE(frame->OnCmdMsg(57602));
    plat::MSG msg;
    bool posted = false;
    for (int i = 0; i < 1000 && !posted && plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE);
         ++i) {
        // The close request is recognised but not dispatched, so the frame stays open and its
        // owner can destroy it as usual. Other messages are carried out on the way, and the limit
        // of 1000 ends the search in any case.
        posted = msg.hwnd == hwnd && msg.message == plat::WM_CLOSE;
        if (!posted)
            plat::DispatchMessage(&msg);
    }
    EXPECT_TRUE(posted);
}

// A frame with two switchable tool bars that records the states of the popup menus it owns
// and the theme changes it hears.
class MenuRecordingFrame : public BarsFrame {
public:
    explicit MenuRecordingFrame(const char* name) : BarsFrame(name) {}
    struct Item {
        int id = 0;
        bool checked = false;
    };
    std::vector<Item> items;
    int themeChanges = 0;

protected:
    plat::LRESULT Handle(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        // Notes the items and then passes the message on, so the base class still does its part.
        // The list is emptied for each menu, which leaves the items of the last one opened;
        // separators appear with the number 0.
        if (message == plat::WM_INITMENUPOPUP) {
            auto* menu = reinterpret_cast<plat::CMenu*>(wParam);
            items.clear();
            for (int position = 0; position < menu->GetMenuItemCount(); ++position)
                items.push_back(
                    {menu->GetMenuItemID(position),
                     (menu->GetMenuState(static_cast<plat::UINT>(position), plat::MF_BYPOSITION) &
                      plat::MF_CHECKED) != 0});
        }
        if (message == plat::WM_THEMECHANGED)
            ++themeChanges;
        return BarsFrame::Handle(message, wParam, lParam);
    }
};

// Chooses the command for the next popup menu (0: none) and removes the chooser afterwards.
class ChooseFromMenu {
public:
    // The tracker stands in for the user: without it an opened menu would wait for a choice that
    // nobody makes. The command is captured by value because the function is called after this
    // constructor has ended.
    explicit ChooseFromMenu(plat::UINT_PTR command) {
        plat::SetMenuTracker([command](plat::HMENU, int, int) { return command; });
    }
    ~ChooseFromMenu() { plat::SetMenuTracker(nullptr); }
    // The tracker is global, so a copy of this object would remove it with its own destructor
    // while the first one is still in use.
    ChooseFromMenu(const ChooseFromMenu&) = delete;
    ChooseFromMenu& operator=(const ChooseFromMenu&) = delete;
};

// A frame whose last hook before leaving the list fails.
class FailingFrame : public RZFrameWnd {
public:
    explicit FailingFrame(const char* name) : RZFrameWnd(SString(name)) {}
    // Throws where a frame may do its last work, so a test can follow how the manager deals with a
    // step that fails.
    void OnBeforeRemove() override { throw std::runtime_error("broken hook"); }
};

// Handles whatever waits in the thread's queue; a quit (which a fatal-error report posts) is
// dropped.
void PumpWaitingMessages() {
    plat::MSG msg;
    // Stops after 1000 messages, so a window that keeps posting to itself cannot hold the test up
    // for ever.
    for (int i = 0; i < 1000 && plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE); ++i)
        if (msg.message != plat::WM_QUIT)
            plat::DispatchMessage(&msg);
}

// Alt with a letter that a drop-down marks opens it, wherever in the frame the key went;
// other keys pass on to the window.
TEST_F(FramesTest, AltWithALetterOpensTheDropDownItMarks) {
    auto frame = MakeFrame<BarsFrame>("Bars");
    int opened = 0;
    plat::SetMenuTracker([&](plat::HMENU, int, int) -> plat::UINT_PTR {
        ++opened;
        // Answers that nothing was chosen, so the menu closes again without a command.
        return 0;
    });
    struct Case {
        const char* name;
        plat::UINT message;
        plat::WPARAM key;
        // Says both whether the frame takes the key for itself and whether a menu opens.
        bool used;
    };
    const Case cases[] = {
        {"AltV", plat::WM_SYSKEYDOWN, 'V', true},
        {"AltH", plat::WM_SYSKEYDOWN, 'H', true},
        {"PlainV", plat::WM_KEYDOWN, 'V', false},
        {"AltQMarksNoDropDown", plat::WM_SYSKEYDOWN, 'Q', false},
        {"AltF1IsNoLetter", plat::WM_SYSKEYDOWN, 0x70, false},
    };
    for (const Case& c : cases) {
        opened = 0;
        plat::MSG msg;
        msg.hwnd = frame->GetHwnd();
        msg.message = c.message;
        msg.wParam = c.key;
        msg.lParam = 1 << 29;
        EXPECT_EQ(frame->PreTranslateMessage(msg), c.used) << c.name;
        // The menu opens through a message the key leaves in the queue, so the count is right only
        // after the queue has been worked off.
        PumpWaitingMessages();
        EXPECT_EQ(opened, c.used ? 1 : 0) << c.name;
    }
    // Drop-downs are counted from 0, so this is the last of the six. The cases after AltH open
    // nothing and leave it there.
    EXPECT_EQ(frame->GetMenuBar()->GetCurrentPosition(), 5) << "Help, the last one opened";
    plat::SetMenuTracker(nullptr);
}

TEST_F(FramesTest, TheBarMenuListsTheSwitchableToolBarsAndToggles) {
    auto frame = MakeFrame<MenuRecordingFrame>("Bars");
    frame->ToggleToolBar(1); // only the first shown
    {
        // Stays in place just for this one menu; at the end of the block the tracker is gone
        // again.
        ChooseFromMenu choose(40014);
        frame->OnBarMenu(Point(10, 10));
    }
    PumpWaitingMessages(); // the chosen command arrives as a posted WM_COMMAND
    std::vector<int> ids;
    std::vector<bool> checks;
    for (const auto& item : frame->items) {
        ids.push_back(item.id);
        checks.push_back(item.checked);
    }
    // Tool bars get numbers from 40013 upwards, so bar 0 is 40013 and bar 1 is 40014. The check
    // marks show bar 0 and the menu bar as visible; the unchecked 40014 is the one chosen here.
    EXPECT_EQ(ids, (std::vector<int>{40013, 40014, 0, 40031, 0, 40032, 40030}));
    EXPECT_EQ(checks, (std::vector<bool>{true, false, false, false, false, true, false}));
    EXPECT_EQ(frame->GetBarMenuToolBars(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(ToolBarShown(*frame, 1)) << "choosing 40014 shows the second tool bar";
    EXPECT_TRUE(frame->IsToolBarChosen(1));
    // Counted from 40013 this would be the eleventh tool bar, and just two were listed. The
    // command counts as handled but changes nothing.
    EXPECT_TRUE(frame->OnCmdMsg(40023)) << "beyond the listed tool bars: nothing";
    EXPECT_TRUE(ToolBarShown(*frame, 1));
    EXPECT_TRUE(frame->OnCmdMsg(40013));
    EXPECT_FALSE(ToolBarShown(*frame, 0)) << "40013, the first listed, hides the first tool bar";
    EXPECT_TRUE(ToolBarShown(*frame, 1));
}

TEST_F(FramesTest, ABarMenuWithoutSwitchableToolBarsHasOnlyTheMenuBarItem) {
    auto frame = MakeFrame<BarsFrame>("Bars");
    auto plain = MakeFrame<CountingFrame>("Plain");
    std::vector<std::string> texts;
    plat::SetMenuTracker([&texts](plat::HMENU menu, int, int) -> plat::UINT_PTR {
        for (int position = 0; position < plat::GetMenuItemCount(menu); ++position) {
            // Filled with zeros, so an item without a text gives an empty string and not leftover
            // characters.
            char text[128] = {};
            plat::GetMenuString(menu, static_cast<plat::UINT>(position), text, sizeof text,
                                plat::MF_BYPOSITION);
            texts.push_back(std::to_string(plat::GetMenuItemID(menu, position)) + " " + text);
        }
        return 0;
    });
    plain->OnBarMenu(Point(5, 5));
    // A frame with no switchable tool bars has nothing to list before the menu bar's item, so two
    // items remain, both without a separator.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "40032 " + std::string(GetUiMessageText(685).GetStr()));
    EXPECT_EQ(texts[1], "40030 ") << "the combo bar's item with the bar's (empty) text";
    // Without a combo bar the menu-bar item stays alone.
    texts.clear();
    plain->RemoveComboBar();
    plain->OnBarMenu(Point(5, 5));
    ASSERT_EQ(texts.size(), 1u);
    // Nothing while a long operation runs.
    texts.clear();
    ASSERT_TRUE(feedback.BeginOperation(SString("busy")));
    // This frame does have tool bars to offer, so an empty record can only mean that no menu was
    // opened.
    frame->OnBarMenu(Point(5, 5));
    feedback.EndOperation();
    plat::SetMenuTracker(nullptr);
    EXPECT_TRUE(texts.empty());
}

TEST_F(FramesTest, HidingTheMenuBarAsksAndShowingItDoesNot) {
    auto frame = MakeFrame<BarsFrame>("Bars");
    // The answers are used in turn: the first question is cancelled, the second confirmed. There
    // is none for a third question, as showing the menu bar should not ask.
    ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
    frame->ToggleMenuBarCommand();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetUiMessageText(783).GetStr()));
    EXPECT_TRUE(frame->IsMenuBarVisible()) << "cancelled";
    EXPECT_TRUE(frame->OnCmdMsg(40032));
    EXPECT_FALSE(frame->IsMenuBarVisible());
    frame->ToggleMenuBarCommand();
    EXPECT_TRUE(frame->IsMenuBarVisible());
    EXPECT_EQ(ui.boxes.size(), 2u) << "showing it asks nothing";
}

TEST_F(FramesTest, OperationModeOfTheFramesHidesTheOthers) {
    auto a = MakeFrame<BarsFrame>("A");
    auto b = MakeFrame<BarsFrame>("B");
    // The second frame must be visible beforehand, or finding it hidden during the operation would
    // prove nothing.
    plat::ShowWindow(b->GetHwnd(), plat::SW_SHOWNORMAL);
    OperationRequest request(SString("Import"), a->GetHwnd());
    // Sets the flags as a whole, so nothing that the constructor put there takes part in the test.
    request.flags = OperationRequest::HideOtherFrames | RZFrameWnd::kShowOperationBars;
    manager.SetOperationMode(true, request);
    EXPECT_EQ(manager.GetOperationFrame(), a.get());
    EXPECT_FALSE(Shown(b->GetHwnd()));
    EXPECT_FALSE(manager.IsReady());
    EXPECT_TRUE(manager.IsHidingFrames());
    EXPECT_EQ(a->GetMessageBar()->GetMessage(), SString("Import"));
    // The texts go to the active frame, so the operation's frame is activated before they are set.
    manager.FrameActivated(a.get());
    manager.SetMessageBarTexts(SString("Import"), SString("400 games"));
    EXPECT_EQ(a->GetMessageBar()->GetDetail(), SString("400 games"));
    manager.SetMessageBarText(SString("Sorting"));
    // Setting the one text clears the detail, so the count of games from the step before does not
    // stay beside the new message.
    EXPECT_EQ(a->GetMessageBar()->GetDetail(), SString());
    manager.SetOperationMode(false, request);
    EXPECT_EQ(manager.GetOperationFrame(), nullptr);
    EXPECT_TRUE(Shown(b->GetHwnd()));
    EXPECT_TRUE(manager.IsReady());
    EXPECT_TRUE(a->IsMenuBarVisible());
}

TEST_F(FramesTest, TheFeedbackManagersOperationsSwitchTheFrames) {
    auto a = MakeFrame<BarsFrame>("A");
    auto b = MakeFrame<BarsFrame>("B");
    plat::ShowWindow(b->GetHwnd(), plat::SW_SHOWNORMAL);
    OperationRequest request(SString("Import"), a->GetHwnd());
    request.flags = OperationRequest::HideOtherFrames;
    ASSERT_TRUE(feedback.BeginOperation(request));
    EXPECT_EQ(manager.GetOperationFrame(), a.get());
    EXPECT_FALSE(Shown(b->GetHwnd()));
    // Asks for a refusal without a message, since the second request is meant to fail here.
    request.flags |= OperationRequest::RefuseSilently;
    EXPECT_FALSE(feedback.BeginOperation(request)) << "one operation at a time";
    EXPECT_EQ(manager.GetOperationFrame(), a.get());
    feedback.EndOperation();
    EXPECT_EQ(manager.GetOperationFrame(), nullptr);
    EXPECT_TRUE(Shown(b->GetHwnd()));
    // No operation is running any more. An extra end must not hide or show anything.
    feedback.EndOperation();
    EXPECT_TRUE(Shown(b->GetHwnd())) << "ending no operation switches nothing";
}

// A frame closed while an operation hides the others leaves the operation's frame, and the
// hidden frames come back at its end; the operation's own frame closed is its frame no more.
TEST_F(FramesTest, AFrameClosedDuringAnOperationKeepsTheOperationsFrame) {
    auto a = MakeFrame<BarsFrame>("A");
    auto b = MakeFrame<BarsFrame>("B");
    plat::ShowWindow(b->GetHwnd(), plat::SW_SHOWNORMAL);
    OperationRequest request(SString("Match"), a->GetHwnd());
    request.flags = OperationRequest::HideOtherFrames;
    ASSERT_TRUE(feedback.BeginOperation(request));
    // Made after the other frames were hidden. Removing it must neither end the operation nor lose
    // track of which frame it belongs to.
    auto closed = MakeFrame<BarsFrame>("Closed");
    manager.RemoveFrame(closed.get());
    EXPECT_EQ(manager.GetOperationFrame(), a.get());
    feedback.EndOperation();
    EXPECT_TRUE(Shown(b->GetHwnd()));

    ASSERT_TRUE(feedback.BeginOperation(request));
    // With its own frame gone the operation goes on without one; the pointer has to be cleared,
    // and ending the operation afterwards must still work.
    manager.RemoveFrame(a.get());
    EXPECT_EQ(manager.GetOperationFrame(), nullptr);
    feedback.EndOperation();
}

TEST_F(FramesTest, FramesOfWindowsAndDeactivationsOfBoards) {
    auto a = MakeFrame("A");
    auto b = MakeFrame("B");
    EXPECT_EQ(GetFrameOfWindow(nullptr), nullptr);
    // A window that lies inside the frame without being the frame itself, so the search has to go
    // up through the parents.
    Window* inside = a->GetStatusBarWindow();
    EXPECT_EQ(GetFrameOfWindow(inside), a.get());
    manager.FrameActivated(a.get());
    manager.CountDeactivationUnlessActive(inside);
    EXPECT_FALSE(manager.IsDeactivationPending()) << "the board's frame is active";
    manager.CountDeactivationUnlessActive(b->GetStatusBarWindow());
    EXPECT_TRUE(manager.IsDeactivationPending());
    // Takes back the pending deactivation, so that its delay does not run out after the test.
    manager.FrameActivated(a.get());
}

TEST_F(FramesTest, AFailingStepIsReportedUnderItsPlace) {
    auto frame = MakeFrame<FailingFrame>("Failing");
    // An answer has to be ready for the error box, or the report would have nothing to go on with.
    ui.ScriptAnswers({plat::IDNO});
    manager.FrameClosing(frame.get());
    PumpWaitingMessages();
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes[0].text.find("11400"), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find("broken hook"), std::string::npos);
    // The failing hook comes before the frame leaves the list, so the rest of the step did not
    // happen and the frame is still there. The test therefore removes it itself before it is
    // destroyed.
    EXPECT_EQ(manager.FindFrameByHandle(frame->GetHwnd()), frame.get()) << "the work ended";
    manager.RemoveFrame(frame.get());
}

TEST_F(FramesTest, VisualStylesFollowDesignSixAndReachEveryFrame) {
    auto frame = MakeFrame<MenuRecordingFrame>("Bars");
    manager.SetVisualStyleForDesign(6);
    EXPECT_TRUE(manager.UsesVisualStyles());
    // Notes the count and does not fix it at 1, so the later checks are about what one further
    // change adds.
    const int heard = frame->themeChanges;
    EXPECT_GE(heard, 1);
    manager.SetVisualStyleForDesign(6);
    EXPECT_EQ(frame->themeChanges, heard) << "no change, no message";
    manager.SetVisualStyleForDesign(2);
    EXPECT_FALSE(manager.UsesVisualStyles());
    EXPECT_GT(frame->themeChanges, heard);
}

TEST_F(FramesTest, TheProductManagerResetsOnlyTheDefaultLayout) {
    // A second manager beside the fixture's, pointed at the same folder, so its own rule for the
    // reset can be seen.
    QuarnWinMgr product;
    product.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
    const std::filesystem::path base = folder.Path();
    std::ofstream(base / "Default.rzlay") << "x";
    std::ofstream(base / "Second.lay") << "x";
    product.ResetLayouts();
    EXPECT_FALSE(std::filesystem::exists(base / "Default.rzlay"));
    EXPECT_TRUE(std::filesystem::exists(base / "Second.lay"));
    // The product's manager takes over pasted games and databases (posted for the loop).
    EXPECT_TRUE(product.StartWithPastedGame());
    EXPECT_TRUE(product.StartWithPastedDatabase());
}

// Callback data that notes its end.
struct NotedData : RZFrameWnd::FrameCallbackData {
    // Keeps a reference to the caller's flag, which can therefore still be read after this object
    // has gone.
    explicit NotedData(bool& freed) : freed(freed) {}
    ~NotedData() override { freed = true; }
    bool& freed;
};

// An agent that titles the first command 40011 and notes the dropdowns it was given.
class TitlingAgent : public DesignMenuAgent {
public:
    TitlingAgent() : DesignMenuAgent(6, 40011) {}
    SString GetPopupTitle(unsigned firstItemId) override {
        return firstItemId == 40011 ? SString("Designs") : SString();
    }
    // Notes that it was asked and answers that it inserted nothing, so the menu is left as it is.
    bool InsertInto(plat::CMenu*) override {
        ++insertions;
        return false;
    }
    int insertions = 0;
};

TEST_F(FramesTest, TheFrameWindowItsClassTitleIconAndMessageTable) {
    auto frame = MakeFrame("Titled");
    EXPECT_EQ(frame->GetWindowClassName(), plat::GetClassName(frame->GetHwnd()));
    EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()), "Titled");
    EXPECT_EQ(frame->GetIconId(), 5121u);
    EXPECT_FALSE(frame->UpdateTitle());
    EXPECT_EQ(frame->GetDockingSides(), 0xF000u);
    // An empty title falls back to the frame's name, so the caption is not left blank.
    frame->SetIconAndTitle(SString());
    EXPECT_EQ(plat::GetWindowText(frame->GetHwnd()), "Titled") << "no title: the name";
    // The message table: each message once, and the frame answers through it.
    std::set<plat::UINT> messages;
    for (const auto& entry : RZFrameWnd::GetMessageMap())
        EXPECT_TRUE(messages.insert(entry.message).second) << entry.message;
    for (const plat::UINT message : {plat::WM_CLOSE, plat::WM_ACTIVATE, plat::WM_COMMAND,
                                     plat::WM_SIZE, plat::WM_GETMINMAXINFO, plat::WM_KEYDOWN})
        EXPECT_EQ(messages.count(message), 1u) << message;
    EXPECT_EQ(plat::SendMessage(frame->GetHwnd(), plat::WM_COMMAND, 40002, 0), 0);
    EXPECT_FALSE(frame->AreToolBarsShown()) << "40002 reached the frame through the table";
    // Without a callback entry the data is freed and nothing is posted.
    bool freed = false;
    // The data is handed over with the call. When it cannot be delivered the frame has to delete
    // it, as the caller no longer holds it.
    EXPECT_FALSE(frame->PostCallbackData(std::make_unique<NotedData>(freed)));
    EXPECT_TRUE(freed);
}

TEST_F(FramesTest, HoveredMenuItemsShowTheirCommandsHelp) {
    auto frame = MakeFrame("Help");
    CommandMenuSelectHandler* handler = frame->GetMenuSelectHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->OnMenuSelect(0));
    EXPECT_FALSE(handler->OnMenuSelect(12345)) << "no such command: the line stays";
    // The window's menu-select entry reaches the same help.
    ASSERT_TRUE(handler->SelectMenuItem(40001));
    EXPECT_EQ(frame->GetInfoText(), frame->GetCommandManager()->GetToolTipById(40001));
}

TEST_F(FramesTest, AReportListInAFrameShowsTheFramesCommandHelp) {
    auto frame = MakeFrame("Lists");
    ASSERT_NE(frame->GetClientWindow(), nullptr);
    // The list lies inside the client window and knows nothing of the frame's commands itself; it
    // has to find the frame through its parent to show the help.
    ConfiguredListControl list(frame->GetClientWindow(), SString("Games"));
    ASSERT_TRUE(list.ProcessMenuSelect(40001));
    EXPECT_EQ(frame->GetInfoText(), frame->GetCommandManager()->GetToolTipById(40001));
}

TEST_F(FramesTest, TheDesignAgentTitlesAndPreparesDropdowns) {
    auto frame = MakeFrame<BarsFrame>("Agent");
    auto agent = std::make_unique<TitlingAgent>();
    // Copied before the agent moves into the frame, which owns it from then on, so the test can
    // still read its counter.
    TitlingAgent* seen = agent.get();
    frame->SetDesignMenuAgent(std::move(agent));
    EXPECT_EQ(frame->GetPopupTitle(40011), SString("Designs"));
    EXPECT_EQ(frame->GetPopupTitle(40006), GetMenuItemText(987, SString(), 0))
        << "the agent's empty title leaves the frame's own";
    // Opening any dropdown offers it to the agent, here the one at position 1, whose count goes
    // from 0 to 1.
    frame->OnMenuBarPopup(frame->GetMenuBar()->GetSubMenu(1));
    EXPECT_EQ(seen->insertions, 1);
}

TEST_F(FramesTest, APrintPreviewHidesTheBarsAndEndsBeforeTheFrameCloses) {
    auto frame = MakeFrame<BarsFrame>("Preview");
    const plat::HWND hwnd = frame->GetHwnd();
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    frame->ShowPreview();
    ASSERT_NE(frame->GetActiveView(), nullptr);
    EXPECT_FALSE(frame->IsMenuBarVisible());
    EXPECT_FALSE(frame->IsStatusBarVisible());
    EXPECT_FALSE(ToolBarShown(*frame, 0));
    // The preview answers the first close by ending itself and bringing back the bars it had
    // hidden. Only the second request, with no preview left, reaches the frame.
    plat::SendMessage(hwnd, plat::WM_CLOSE, 0, 0);
    EXPECT_TRUE(plat::IsWindow(hwnd)) << "the first close ends the preview only";
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    EXPECT_TRUE(frame->IsMenuBarVisible());
    EXPECT_TRUE(frame->IsStatusBarVisible());
    EXPECT_TRUE(ToolBarShown(*frame, 0));
    plat::SendMessage(hwnd, plat::WM_CLOSE, 0, 0);
    EXPECT_FALSE(plat::IsWindow(hwnd)) << "the next close closes the frame";
}

// A command of a tool button that may be switched off.
class ButtonCommand : public ProbeCommand {
public:
    // The command carries the same number as its tool button, which is how the button finds it. It
    // gets no key and is not hidden.
    explicit ButtonCommand(unsigned id) : ProbeCommand(0, false) { commandId = id; }
};

// A frame whose tool bar holds two command buttons and a separator.
class ProbeButtonsFrame : public RZFrameWnd {
public:
    static constexpr unsigned kFirst = 41001;
    static constexpr unsigned kSecond = 41002;
    explicit ProbeButtonsFrame(const char* name) : RZFrameWnd(SString(name)) {}
    std::unique_ptr<CommandManager> CreateCommandManager() override {
        auto commands = std::make_unique<CommandManager>();
        for (int i = 0; i < 2; ++i) {
            // Gives the commands 41001 and 41002, which match kFirst and kSecond and so the two
            // buttons created below.
            auto command = std::make_unique<ButtonCommand>(kFirst + static_cast<unsigned>(i));
            probes[i] = command.get();
            commands->AddCommand(std::move(command));
        }
        return commands;
    }
    void CreateExtraBars() override {
        // The 0 between the two numbers is a separator. It counts as an entry, hence the 3 in the
        // call.
        static constexpr unsigned buttons[] = {kFirst, 0, kSecond};
        CreateToolBar(kToolBarBitmap, 0, buttons, 3);
    }
    // The extra tool bar above takes place 0, so the main tool bar moves to 1.
    int GetStandardToolBarIndex() const override { return 1; }
    ButtonCommand* probes[2] = {};
};

TEST_F(FramesTest, ToolButtonsFollowTheirCommands) {
    auto frame = MakeFrame<ProbeButtonsFrame>("Buttons");
    CAlphaToolBar* bar = frame->GetToolBar(0);
    ASSERT_NE(bar, nullptr);
    const int first = static_cast<int>(ProbeButtonsFrame::kFirst);
    const int second = static_cast<int>(ProbeButtonsFrame::kSecond);
    EXPECT_TRUE(bar->IsButtonEnabled(first));
    frame->probes[0]->SetEnabled(false);
    // Brings the buttons in line with their commands; the second button stays enabled because its
    // own command was not touched.
    frame->UpdateToolBarButtons();
    EXPECT_FALSE(bar->IsButtonEnabled(first));
    EXPECT_TRUE(bar->IsButtonEnabled(second));
    // Running a command brings the buttons up to date.
    frame->probes[0]->SetEnabled(true);
    // Runs the second command, and the first button has to follow its command again although
    // nothing asked for an update of the buttons.
    EXPECT_TRUE(frame->OnCmdMsg(ProbeButtonsFrame::kSecond));
    EXPECT_TRUE(bar->IsButtonEnabled(first));
}

} // namespace
