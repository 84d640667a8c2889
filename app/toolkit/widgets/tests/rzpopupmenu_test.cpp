// Popup menus: shown only while the program is ready, no dialog of it is open and no message
// box is up, unless forced; the chosen command is answered when asked for; a submenu joins the
// menu as one popup entry, and none joins for no submenu.
#include "app/toolkit/widgets/rzpopupmenu.h"

#include "app/core/feedback/feedbackmanager.h"
#include "platform/controls/popupmenu.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The number of open dialogs the test gives the menus.
int openDialogs = 0;
int CountOpenDialogs() {
    return openDialogs;
}

// A message box that runs the test's action while it is up.
class ActingUiService : public plat::RecordingUiService {
public:
    int MessageBox(plat::HWND owner, const std::string& text, const std::string& caption,
                   plat::UINT type) override {
        if (whileShown)
            whileShown();
        return plat::RecordingUiService::MessageBox(owner, text, caption, type);
    }
    std::function<void()> whileShown;
};

struct TrackCase {
    const char* name;
    bool feedback;   // a feedback manager exists
    bool ready;      // the program is ready
    bool messageBox; // the menu is asked for while a message box is up
    int dialogs;     // open dialogs; -1: nobody counts them
    bool forced;     // forceTrack
    bool shown;
};

class PopupMenuTrackTest : public ::testing::TestWithParam<TrackCase> {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        plat::SetMenuTracker([this](plat::HMENU, int, int) -> plat::UINT_PTR {
            ++tracked;
            return 4711;
        });
    }
    void TearDown() override {
        plat::SetMenuTracker({});
        RZPopupMenu::SetDialogCounter(nullptr);
        openDialogs = 0;
        plat::SetUiService(previousUi);
    }
    ActingUiService ui;
    plat::UiService* previousUi = nullptr;
    int tracked = 0;
};

TEST_P(PopupMenuTrackTest, ShowsOnlyWhenNothingElseHoldsTheUser) {
    const TrackCase& c = GetParam();
    std::unique_ptr<FeedBackManager> feedback;
    if (c.feedback) {
        feedback = std::make_unique<FeedBackManager>();
        feedback->SetReady(c.ready);
    }
    openDialogs = c.dialogs;
    RZPopupMenu::SetDialogCounter(c.dialogs >= 0 ? &CountOpenDialogs : nullptr);
    RZPopupMenu menu;
    menu.AppendItem(4711, SString("Copy"));
    menu.forceTrack = c.forced;
    bool shown = false;
    plat::UINT command = 1;
    const auto track = [&] {
        shown = menu.Track(nullptr, Point(10, 10));
        command = menu.TrackForCommand(nullptr, Point(10, 10));
    };
    if (c.messageBox) {
        ui.whileShown = track;
        feedback->ShowMessageBox(nullptr, SString("Busy"), SString("Ardenix"), 0);
    } else {
        track();
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(command, c.shown ? 4711u : 0u);
    EXPECT_EQ(tracked, c.shown ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, PopupMenuTrackTest,
    ::testing::Values(TrackCase{"Ready", true, true, false, -1, false, true},
                      TrackCase{"NoFeedbackManager", false, true, false, -1, false, true},
                      TrackCase{"NotReady", true, false, false, -1, false, false},
                      TrackCase{"WhileAMessageBoxIsUp", true, true, true, -1, false, false},
                      TrackCase{"NoDialogOpen", true, true, false, 0, false, true},
                      TrackCase{"OneDialogOpen", true, true, false, 1, false, false},
                      TrackCase{"ForcedWhileNotReady", true, false, false, -1, true, true},
                      TrackCase{"ForcedWhileAMessageBoxIsUp", true, true, true, -1, true, true},
                      TrackCase{"ForcedWithADialogOpen", true, true, false, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PopupMenu, ASubmenuJoinsAsOnePopupEntry) {
    RZPopupMenu menu;
    menu.AppendItem(1, SString("First"));
    menu.AddSubMenu(nullptr, SString("Nothing"));
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.subMenuCount, 0);
    auto sub = std::make_unique<RZPopupMenu>();
    sub->AppendItem(2, SString("Inner"));
    RZPopupMenu* inner = sub.get();
    menu.AddSubMenu(std::move(sub), SString("More"));
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_NE(menu.GetMenuState(1, plat::MF_BYPOSITION) & plat::MF_POPUP, 0u);
    EXPECT_EQ(menu.GetMenuString(1, plat::MF_BYPOSITION), "More");
    ASSERT_EQ(menu.subMenus.size(), 1u);
    EXPECT_EQ(menu.subMenus[0], inner);
    EXPECT_EQ(menu.subMenuCount, 1);
}

} // namespace
