// The product's device window makes the product's scene; a scene that cannot be made shows
// "Quarn app InitScene failed" and, unlike the base window's failure, asks for no rebuild.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/playwindow/quarnwin/quarnboarddxwin.h"
#include "app/playwindow/quarnwin/quarnd3scene.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The product's window whose scene fails to be made.
class FailingSceneWindow : public QuarnBoardDXWin {
public:
    FailingSceneWindow() : QuarnBoardDXWin(nullptr) {}
    // Off at first, so one window can make a real scene and later fail on the same call.
    bool fail = false;

protected:
    // Throws before the base method runs, so a failing call yields no scene at all; otherwise the
    // product's own result is passed on unchanged.
    std::unique_ptr<D3Scene> CreateScene(D3SceneLink* link, D3DesignSettings* settings,
                                         const DeviceCaps* caps, RenderParams* params) override {
        if (fail)
            throw std::runtime_error("no product scene");
        return QuarnBoardDXWin::CreateScene(link, settings, caps, params);
    }
};

class QuarnBoardDXWinSceneTest : public testing::Test {
protected:
    // The name in Current matches the key just added to Designs, so the settings point at a design
    // that exists.
    QuarnBoardDXWinSceneTest() {
        scenery.Designs().emplace("wood", MaterialParams(SString("wood")));
        scenery.Current = SString("wood");
    }
    void SetUp() override { previousUi = plat::SetUiService(&ui); }
    void TearDown() override {
        // The count is static and outlives the window, so it is zeroed here to keep one test's
        // failures out of the next.
        BoardDXWin::ConsecutiveFailures() = 0;
        plat::SetUiService(previousUi);
    }
    // Declared before the view, which holds its address: members are built in this order and
    // destroyed in reverse.
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
};

TEST_F(QuarnBoardDXWinSceneTest, MakesTheProductsSceneAndAFailureOnlyTellsTheUser) {
    FailingSceneWindow window;
    window.SetDesignSettings(&view);
    EXPECT_NE(window.GetQuarnScene(), nullptr) << "the product's scene";
    EXPECT_TRUE(ui.boxes.empty());

    window.fail = true;
    window.SetDesignSettings(&view);
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_EQ(ui.boxes.size(), 1u) << "no rebuild message follows";
    EXPECT_EQ(ui.boxes.front().text, "Quarn app InitScene failed");
    EXPECT_EQ(BoardDXWin::ConsecutiveFailures(), 0);
    EXPECT_EQ(window.GetQuarnScene(), nullptr) << "the plain scene stands in";
}

} // namespace
