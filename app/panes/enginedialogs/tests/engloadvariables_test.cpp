// The loading page of a UCI start: shown for UCI configured engines only, naming the engine and
// its hash size; ended by the configured engine without cancelling the start, and a page the
// user cancels is forgotten by its configured engine.
#include "app/panes/enginedialogs/engloadvariables.h"

#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/options/variabledialogpage.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/shell/q11app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ChessEngine64::EngineSpec;

class EngLoadVariablesTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        InstallEngineLoadingPage();
        EngineSpec::SetLoadingDisplay([this](const EngineSpec& engineSpec, bool show) {
            display.push_back(std::string(show ? "show " : "close ") + engineSpec.Name.GetStr());
        });
    }
    void TearDown() override {
        EngineSpec::SetLoadingPageHooks(EngineSpec::LoadingPageHooks());
        EngineSpec::SetLoadingDisplay(nullptr);
        EntryDialogTest::TearDown();
    }
    static EngineSpec UciSpec() {
        EngineSpec engineSpec(SString("/opt/engines/stockfish"), SString("Stockfish 16.UCI"), 2048);
        engineSpec.Name = SString("Stockfish 16");
        return engineSpec;
    }

    std::vector<std::string> display;
};

TEST_F(EngLoadVariablesTest, AUciStartShowsThePageWithNameAndHashAndEndsItAfterwards) {
    EngineSpec engineSpec = UciSpec();
    engineSpec.ShowLoadingInfo();
    EngLoadVariables* page = engineSpec.GetLoadingPage();
    ASSERT_NE(page, nullptr);
    const plat::HWND window = page->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(plat::IsWindowVisible(window));
    EXPECT_EQ(plat::GetWindowText(window), "Loading engine");
    SString info;
    ASSERT_TRUE(page->FindString(SString(EngLoadVariables::kInfoName), info));
    EXPECT_EQ(std::string(info.GetStr()), "Stockfish 16, 2 MB");
    Screenshot(window, "engine_loading");
    EXPECT_TRUE(display.empty()) << "the page stands for the display";

    // A second show while the page stands falls back to the display.
    engineSpec.ShowLoadingInfo();
    EXPECT_EQ(engineSpec.GetLoadingPage(), page);
    EXPECT_EQ(display, std::vector<std::string>{"show Stockfish 16"});

    engineSpec.CloseLoadingInfo();
    EXPECT_EQ(engineSpec.GetLoadingPage(), nullptr);
    EXPECT_FALSE(plat::IsWindow(window));
}

TEST_F(EngLoadVariablesTest, OtherEnginesShowTheDisplayAndNoPage) {
    for (const char* path : {"/opt/engines/Runner.eng", "/opt/engines/Single.ENGINE"}) {
        display.clear();
        EngineSpec engineSpec(SString(path), SString(), 1024);
        engineSpec.ShowLoadingInfo();
        EXPECT_EQ(engineSpec.GetLoadingPage(), nullptr) << path;
        engineSpec.CloseLoadingInfo();
        EXPECT_EQ(display.size(), 2u) << path;
    }
}

// The user's button (Cancel fails the start, OK only hides the page): either way the page is
// forgotten and closing afterwards ends nothing twice.
class EngLoadVariablesButtonTest : public EngLoadVariablesTest,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(EngLoadVariablesButtonTest, ThePageTheUserEndsIsForgotten) {
    EngineSpec engineSpec = UciSpec();
    engineSpec.ShowLoadingInfo();
    EngLoadVariables* page = engineSpec.GetLoadingPage();
    ASSERT_NE(page, nullptr);
    const plat::HWND window = page->GetWindow();
    ModalDialogDriver::Click(window, GetParam());
    EXPECT_FALSE(plat::IsWindow(window));
    EXPECT_EQ(engineSpec.GetLoadingPage(), nullptr);
    engineSpec.CloseLoadingInfo();
    EXPECT_TRUE(display.empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, EngLoadVariablesButtonTest,
                         ::testing::Values(plat::IDOK, plat::IDCANCEL),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == plat::IDOK ? std::string("Ok")
                                                             : std::string("Cancel");
                         });

// Installed alone, every start but a UCI one shows the program's floating panel.
TEST_F(EngLoadVariablesTest, OtherStartsShowTheFloatingPanel) {
    Q11App app;
    InstallEngineLoadingPage();
    EngineSpec engineSpec(SString("/opt/engines/Runner.eng"), SString(), 3 * 1024);
    engineSpec.ShowLoadingInfo();
    EXPECT_EQ(std::string(app.GetPanelText().GetStr()),
              std::string(engineSpec.GetLoadingText().GetStr()));
    EXPECT_EQ(std::string(app.GetPanelText().GetStr()), "Loading engine Runner, 3 MB");
    engineSpec.CloseLoadingInfo();
    EXPECT_EQ(std::string(app.GetPanelText().GetStr()), "");
}

// A UCI program that never says it is ready: the user's Cancel on the loading page fails the
// start at once (without it the start would wait for the ready time-out), and the wrapper gets
// no engine.
TEST_F(EngLoadVariablesTest, CancelOnThePageFailsASilentStart) {
    enginetest::ScratchEngineFolders scratch("loadingpage");
    LoadedEngineManager& manager = scratch.Make(scratch.Folders());
    const std::string descriptor =
        enginetest::WriteUciDescriptor(scratch.root.string(), "Silent", ARDENIX_FAKE_UCI_ENGINE, "",
                                       "Author=Tests\nParameter=noreadyok\n");
    EngineSpec engineSpec(SString(), SString(descriptor.c_str()), 1024);
    ASSERT_TRUE(engineSpec.ReadUciDescriptor());
    bool cancelled = false;
    driver.Arm([&](plat::HWND window) {
        cancelled = true;
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    ChessEngine64::EngineWrapper wrapper;
    EXPECT_FALSE(engineSpec.LoadEngine(wrapper));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(wrapper.GetEngine(), nullptr);
    EXPECT_EQ(engineSpec.GetLoadingPage(), nullptr);
    EXPECT_EQ(manager.GetEngine(0), nullptr) << "the failed start is not kept";
}

TEST_F(EngLoadVariablesTest, AConfiguredEngineThatGoesEndsItsPage) {
    plat::HWND window = nullptr;
    {
        EngineSpec engineSpec = UciSpec();
        engineSpec.ShowLoadingInfo();
        ASSERT_NE(engineSpec.GetLoadingPage(), nullptr);
        window = engineSpec.GetLoadingPage()->GetWindow();
    }
    EXPECT_FALSE(plat::IsWindow(window));
}

} // namespace
