#include "app/core/feedback/questions.h"

#include "app/core/feedback/feedbackmanager.h"
#include "platform/uiservice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A feedback manager over a recording user-interface service, asking over a frame window.
class QuestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        manager = std::make_unique<FeedBackManager>();
        manager->SetQuestionOwner(frameWindow);
    }
    void TearDown() override {
        manager.reset();
        plat::SetUiService(previous);
    }

    plat::RecordingUiService ui;
    std::unique_ptr<FeedBackManager> manager;
    plat::HWND frameWindow = reinterpret_cast<plat::HWND>(0x1234);

private:
    plat::UiService* previous = nullptr;
};

TEST_F(QuestionsTest, OkCancelAsksOverTheActiveFrameAndAnswersOk) {
    ui.ScriptAnswers({plat::IDOK, plat::IDCANCEL});
    EXPECT_TRUE(AskOkCancel(SString("Go on?")));
    EXPECT_FALSE(AskOkCancel(SString("Go on?")));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].owner, frameWindow);
    EXPECT_EQ(ui.boxes[0].text, "Go on?");
    EXPECT_EQ(ui.boxes[0].type, plat::MB_OKCANCEL | plat::MB_ICONQUESTION);
}

TEST_F(QuestionsTest, YesNoDefaultButtonFollowsTheMode) {
    struct Case {
        int mode;
        plat::UINT defaultButton;
    };
    for (const Case& c : {Case{1, plat::MB_DEFBUTTON1}, Case{0, plat::MB_DEFBUTTON2},
                          Case{2, plat::MB_DEFBUTTON2}}) {
        ui.boxes.clear();
        ui.ScriptAnswers({plat::IDYES});
        EXPECT_TRUE(AskYesNoWithTitle(SString("Replace?"), SString("Title"), c.mode));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "Title");
        EXPECT_EQ(ui.boxes[0].type, plat::MB_YESNO | plat::MB_ICONQUESTION | c.defaultButton);
    }
    ui.ScriptAnswers({plat::IDNO});
    EXPECT_FALSE(AskYesNo(SString("Replace?"), 1));
}

TEST_F(QuestionsTest, YesNoCancelDefaultsAndAnswers) {
    struct Case {
        int defaultButton;
        plat::UINT type;
    };
    for (const Case& c : {Case{3, plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON3},
                          Case{2, plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON2},
                          Case{0, plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON1}}) {
        ui.boxes.clear();
        ui.ScriptAnswers({plat::IDNO});
        EXPECT_EQ(AskYesNoCancel(SString("Save?"), SString("Title"), c.defaultButton), plat::IDNO);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].type, c.type);
    }
}

} // namespace
