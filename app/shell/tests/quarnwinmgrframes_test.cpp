// The program's frame manager shows its hidden main frame again when the last other frame
// closes, and only then; closing all frames also ends a frame that stays listed.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzframewnd.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

bool Shown(plat::HWND window) {
    return window && (plat::GetWindowStyle(window) & plat::WS_VISIBLE) != 0;
}

class QuarnMainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        previousUi_ = plat::SetUiService(&ui);
        manager.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
        catalogs_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs_.get());
    }
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        plat::SetUiService(previousUi_);
    }
    // A frame made but not listed by the manager.
    std::unique_ptr<RZFrameWnd> MakeUnlisted(const char* name) {
        auto frame = std::make_unique<RZFrameWnd>(SString(name));
        EXPECT_TRUE(frame->CreateFrameParts(SString(name), manager.GetDefaultLayoutPath()));
        return frame;
    }
    std::unique_ptr<RZFrameWnd> MakeListed(const char* name) {
        auto frame = MakeUnlisted(name);
        manager.AddFrame(frame.get());
        return frame;
    }
    // The main frame, listed alone and hidden, as the start window is once a database
    // window has opened.
    std::unique_ptr<RZFrameWnd> MakeHiddenMain() {
        auto main = MakeUnlisted("Main");
        manager.InitMainFrame(main.get());
        plat::ShowWindow(main->GetHwnd(), plat::SW_HIDE);
        return main;
    }

    settingstest::ScratchFolder folder;
    FeedBackManager feedback;
    QuarnWinMgr manager;
    plat::RecordingUiService ui;

private:
    plat::UiService* previousUi_ = nullptr;
    std::unique_ptr<ProgramMessageManager> catalogs_;
};

TEST_F(QuarnMainFrameTest, TheMainFrameComesBackWhenTheLastOtherFrameCloses) {
    auto main = MakeHiddenMain();
    auto first = MakeListed("First");
    auto second = MakeListed("Second");
    manager.RemoveFrame(first.get());
    EXPECT_FALSE(Shown(main->GetHwnd())) << "another frame is still open";
    manager.RemoveFrame(second.get());
    EXPECT_TRUE(Shown(main->GetHwnd())) << "the last other frame closed";
    EXPECT_EQ(manager.GetFrames(), std::vector<RZFrameWnd*>{main.get()});
}

TEST_F(QuarnMainFrameTest, AFrameThatWasNotListedLeavesTheMainFrameHidden) {
    auto main = MakeHiddenMain();
    auto unlisted = MakeUnlisted("Unlisted");
    manager.RemoveFrame(unlisted.get());
    EXPECT_FALSE(Shown(main->GetHwnd()));
    EXPECT_EQ(manager.GetMainFrame(), main.get());
}

// The main frame itself closing, with one other frame left, shows nothing: the other frame
// is no main frame.
TEST_F(QuarnMainFrameTest, TheMainFrameClosingShowsNoFrame) {
    auto main = MakeHiddenMain();
    auto other = MakeListed("Other");
    plat::ShowWindow(other->GetHwnd(), plat::SW_HIDE);
    manager.RemoveFrame(main.get());
    EXPECT_FALSE(Shown(main->GetHwnd()));
    EXPECT_FALSE(Shown(other->GetHwnd()));
    EXPECT_EQ(manager.GetMainFrame(), nullptr);
}

// Without a main frame the last frame left is not shown as one.
TEST_F(QuarnMainFrameTest, WithoutAMainFrameTheLastFrameLeftStaysAsItIs) {
    auto first = MakeListed("First");
    auto second = MakeListed("Second");
    plat::ShowWindow(first->GetHwnd(), plat::SW_HIDE);
    manager.RemoveFrame(second.get());
    EXPECT_FALSE(Shown(first->GetHwnd()));
}

// A frame without a window whose step before its removal fails stays listed through its own
// close (the failure is reported and the work ends): closing all frames takes it off the list
// itself and ends.
class FailingWindowlessFrame : public RZFrameWnd {
public:
    FailingWindowlessFrame() : RZFrameWnd(SString("Failing")) {}
    void OnBeforeRemove() override { throw std::runtime_error("broken hook"); }
};

TEST_F(QuarnMainFrameTest, ClosingAllFramesEndsAlsoAFrameThatStaysListed) {
    FailingWindowlessFrame failing;
    manager.AddFrame(&failing);
    auto made = MakeListed("Made");
    ASSERT_EQ(manager.GetFrames().size(), 2u);
    ui.ScriptAnswers({plat::IDNO});
    manager.CloseAllFrames();
    EXPECT_TRUE(manager.GetFrames().empty());
    EXPECT_FALSE(plat::IsWindow(made->GetHwnd()));
    ASSERT_FALSE(ui.boxes.empty()) << "the failed step is reported";
}

} // namespace
