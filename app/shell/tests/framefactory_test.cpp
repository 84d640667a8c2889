/*
 * Checks that a FrameFactory builds a working frame around the content it supplies, and that the
 * frame's client window puts the closing question to that content. TestFactory makes either an
 * AskingGrid or a plain window, and hands the frame a second factory of the same kind, so the one
 * in the test body stays with the test. The fixture fixes the screen and installs a recording UI
 * service, a layout folder and a message catalog before a test runs. Both tests end by destroying
 * the window through its handle, after which the frame pointer is not used again.
 */
#include "app/shell/frames/framefactory.h"

#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using settingstest::ScratchFolder;

// A grid content whose closing answer the test decides (and may ask again meanwhile).
class AskingGrid : public GridParentWindow {
public:
    // Init runs in this constructor and not in the base's, because virtual calls reach the
    // CreatePanes below only once the base part is complete; panesMade already holds its 0 by
    // then.
    explicit AskingGrid(Window* parent) : GridParentWindow(parent, 0, SString("Asking")) { Init(); }
    // Without a function the grid agrees to close, so a test can set ask back to nullptr before it
    // destroys the frame.
    bool CanClosePanes() override { return ask ? ask() : true; }
    std::function<bool()> ask;
    int panesMade = 0;

protected:
    void CreatePanes() override { ++panesMade; }
};

// A factory of frames named "Made" whose content is a grid or a plain window.
class TestFactory : public FrameFactory {
public:
    explicit TestFactory(bool grid) : grid_(grid) {}
    std::unique_ptr<Window> CreateContent(Window* parent, void*) override {
        if (grid_)
            return std::make_unique<AskingGrid>(parent);
        return std::make_unique<Window>(parent, 0, 0);
    }
    unsigned GetMenuResourceId() const override { return 131; }
    void FillMenuBarTitles(std::array<SString, RZFrameWnd::kMaxMenuBarTitles>& titles) override {
        titles[0] = "Game";
    }
    SString GetFrameName() const override { return "Made"; }
    RZFrameWnd* CreateFrameWindow() override {
        // The frame owns this new factory, which copies the grid_ choice; the one the call is made
        // on may be a local variable.
        return new FrameFactoryWnd(std::make_unique<TestFactory>(grid_));
    }

private:
    bool grid_;
};

class FrameFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        const plat::RECT screen{0, 0, 1600, 1200};
        plat::SetScreenOverride(&screen, &screen);
        previousUi_ = plat::SetUiService(&ui);
        manager.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
        catalogs_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs_.get());
    }
    // gtest calls this before it destroys the fixture, so the global catalog and UI service are
    // reset while catalogs_ and ui still exist.
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        plat::SetUiService(previousUi_);
        plat::SetScreenOverride(nullptr, nullptr);
    }

    ScratchFolder folder;
    FeedBackManager feedback;
    AppEventBus bus;
    RZFrameWinMgr manager;
    KeyboardCommandTable keys;
    plat::RecordingUiService ui;

private:
    plat::UiService* previousUi_ = nullptr;
    std::unique_ptr<ProgramMessageManager> catalogs_;
};

// The factory names, titles and lists the frame; its client window hosts the content.
TEST_F(FrameFactoryTest, TheFactoryMakesAndListsTheFrame) {
    TestFactory factory(false);
    RZFrameWnd* frame = factory.CreateFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(manager.FindFrameByHandle(frame->GetHwnd()), frame);
    EXPECT_EQ(frame->GetName(), "Made");
    EXPECT_EQ(frame->GetMenuResourceId(), 131u);
    EXPECT_EQ(frame->GetIconResourceId(), RZFrameWnd::kDefaultIcon);
    EXPECT_EQ(frame->GetToolBarName(0), GetMessageText(FrameFactoryWnd::kMsgToolBarName));
    // The arrange submenu takes the factory's title; others keep the frame's own rule.
    EXPECT_EQ(factory.GetPopupTitle(FrameFactory::kArrangeFirstCommand),
              GetUiMessageText(FrameFactory::kMsgArrangeTitle));
    EXPECT_EQ(factory.GetPopupTitle(40006), SString());
    // The qualified call skips the override, so both sides agree only if the factory's empty title
    // for 40006 leads back to the base rule.
    EXPECT_EQ(frame->GetPopupTitle(40006), frame->RZFrameWnd::GetPopupTitle(40006));
    auto* client = dynamic_cast<FrameFactoryFirstChildWin*>(frame->GetClientWindow());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetHostedWindow(), client->GetContent());
    EXPECT_TRUE(client->CanClose());
    plat::DestroyWindow(frame->GetHwnd());
    EXPECT_EQ(manager.GetFrames().size(), 0u);
}

// A grid content builds its panes; asked again while its answer is still open, the client
// window refuses.
TEST_F(FrameFactoryTest, ACloseQuestionAskedAgainMeanwhileIsRefused) {
    TestFactory factory(true);
    RZFrameWnd* frame = factory.CreateFrame();
    ASSERT_NE(frame, nullptr);
    auto* client = dynamic_cast<FrameFactoryFirstChildWin*>(frame->GetClientWindow());
    ASSERT_NE(client, nullptr);
    auto* grid = dynamic_cast<AskingGrid*>(client->GetContent());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->panesMade, 1);
    // Starts true, so the check below fails as well when the grid is not asked at all.
    bool inner = true;
    grid->ask = [&] {
        inner = client->CanClose();
        return true;
    };
    EXPECT_TRUE(client->CanClose());
    EXPECT_FALSE(inner);
    grid->ask = [] { return false; };
    EXPECT_FALSE(client->CanClose());
    grid->ask = nullptr;
    plat::DestroyWindow(frame->GetHwnd());
}

} // namespace
