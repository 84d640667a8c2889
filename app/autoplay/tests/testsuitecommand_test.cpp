// The test-suite command of a play window: the installed command runs with the window's engine
// handle; without a handle or without a command nothing runs.
#include "app/autoplay/testsuitecommand.h"
#include "app/engines/enginewrapper.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

namespace {

class TestSuiteCommandTest : public playtest::PlayKernelTest {
protected:
    void TearDown() override {
        TestSuiteCommand::Install(nullptr);
        PlayKernelTest::TearDown();
    }
};

TEST_F(TestSuiteCommandTest, TheCommandRunsOnlyWithAHandleAndGivesItsAnswer) {
    ChessEngine64::EngineWrapper engine;
    EXPECT_FALSE(TestSuiteCommand::Run(*kernel, &engine)) << "no command installed";
    int runs = 0;
    bool answer = true;
    ChessEngine64::EngineWrapper* given = nullptr;
    TestSuiteCommand::Install(
        [&](GameDocument::PlayGameKernel&, ChessEngine64::EngineWrapper& handle) {
            ++runs;
            given = &handle;
            return answer;
        });
    EXPECT_FALSE(TestSuiteCommand::Run(*kernel, nullptr));
    EXPECT_EQ(runs, 0) << "no command without a handle";
    EXPECT_TRUE(TestSuiteCommand::Run(*kernel, &engine));
    EXPECT_EQ(given, &engine);
    answer = false;
    EXPECT_FALSE(TestSuiteCommand::Run(*kernel, &engine));
    EXPECT_EQ(runs, 2);
}

} // namespace
