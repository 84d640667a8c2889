// The engine-assistance dialog: the side shown but fixed, OK stores side 2 with the speed and
// loads the chosen engine at once, Cancel puts the earlier engine back, the Choose Engine
// button, the program's dialog's answer, and its picture
// (screenshots/autoplay_cheating_dialog.png); opened without an owner it holds the active frame.
#include "app/playwindow/autoplaydialogs/cheatinganalysisdia.h"

#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/engines/configuredengine.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"

#include <memory>
#include <string>

namespace {

class CheatingAnalysisDiaTest : public EntryDialogTest {
protected:
    bool Run(const std::function<void(plat::HWND, CCheatingAnalysisDia&)>& steps,
             int button = plat::IDOK) {
        CCheatingAnalysisDia dialog(nullptr, settings);
        dialog.chooseEngine = [](ChessEngine64::EngineSpec& engine) {
            engine.Title = SString("Stockfish 16");
            engine.Name = SString("Stockfish");
            engine.Path = SString("/usr/games/stockfish");
            return true;
        };
        dialog.loadEngine = [this](CheatingAnalysisSettings& chosen) {
            loaded = chosen.GetEngineSpec().Title.GetStr();
        };
        driver.Arm([&](plat::HWND window) {
            steps(window, dialog);
            if (plat::IsWindow(window))
                ModalDialogDriver::Click(window, button);
        });
        return dialog.DoModal() == plat::IDOK;
    }

    CheatingAnalysisSettings settings;
    std::string loaded;
};

TEST_F(CheatingAnalysisDiaTest, OkStoresBothSidesTheSpeedAndLoadsTheChosenEngine) {
    settings.SetSide(0);
    settings.GetEngineSpec().Title = SString("Fruit");
    ASSERT_TRUE(Run([&](plat::HWND window, CCheatingAnalysisDia& dialog) {
        EXPECT_TRUE(Checked(window, CCheatingAnalysisDia::kWhite));
        EXPECT_FALSE(plat::IsWindowEnabled(plat::GetDlgItem(window, CCheatingAnalysisDia::kBoth)));
        EXPECT_TRUE(Checked(window, CCheatingAnalysisDia::kSpeeds[0]));
        EXPECT_EQ(Text(window, CCheatingAnalysisDia::kEngineText), "Fruit");
        dialog.OnChooseEngine();
        EXPECT_EQ(Text(window, CCheatingAnalysisDia::kEngineText), "Stockfish 16");
        ClickCheck(window, CCheatingAnalysisDia::kSpeeds[2]);
        ScreenshotInside(window, CCheatingAnalysisDia::kEngineText, "autoplay_cheating_dialog");
    }));
    EXPECT_EQ(settings.GetSide(), 2);
    EXPECT_EQ(settings.GetSearch(), 2);
    EXPECT_EQ(loaded, "Stockfish 16");
}

TEST_F(CheatingAnalysisDiaTest, CancelPutsTheEarlierEngineBack) {
    settings.GetEngineSpec().Title = SString("Fruit");
    settings.GetEngineSpec().Path = SString("/usr/games/fruit");
    EXPECT_FALSE(Run([&](plat::HWND, CCheatingAnalysisDia& dialog) { dialog.OnChooseEngine(); },
                     plat::IDCANCEL));
    EXPECT_STREQ(settings.GetEngineSpec().Title, "Fruit");
    EXPECT_STREQ(settings.GetEngineSpec().Path, "/usr/games/fruit");
    EXPECT_EQ(loaded, "");
    EXPECT_EQ(settings.GetSearch(), 0);
}

// The Choose Engine button itself opens the engine choice: the chosen engine's title shows.
TEST_F(CheatingAnalysisDiaTest, TheChooseEngineButtonShowsTheChosenEngine) {
    settings.GetEngineSpec().Title = SString("Fruit");
    ASSERT_TRUE(Run([&](plat::HWND window, CCheatingAnalysisDia&) {
        ModalDialogDriver::Click(window, CCheatingAnalysisDia::kChooseEngine);
        EXPECT_EQ(Text(window, CCheatingAnalysisDia::kEngineText), "Stockfish 16");
    }));
    EXPECT_EQ(loaded, "Stockfish 16");
}

// The program's dialog answers whether the user confirmed: OK answers yes, Cancel no.
TEST_F(CheatingAnalysisDiaTest, TheProgramsDialogAnswersWhetherTheUserConfirmed) {
    for (const int end : {plat::IDOK, plat::IDCANCEL}) {
        SCOPED_TRACE(end == plat::IDOK ? "Ok" : "Cancel");
        driver.Arm([end](plat::HWND window) { ModalDialogDriver::Click(window, end); });
        EXPECT_EQ(RunCheatingAnalysisDialog(nullptr, settings), end == plat::IDOK);
        EXPECT_EQ(driver.Pending(), 0u);
    }
}

// Opened without an owner, the program's dialog belongs to the active frame: the frame takes no
// input while the dialog is open, and takes it again once the dialog is closed.
TEST_F(CheatingAnalysisDiaTest, OpenedWithoutAnOwnerItHoldsTheActiveFrame) {
    FeedBackManager feedback;
    AppEventBus bus;
    KeyboardCommandTable keys;
    settingstest::ScratchFolder folder;
    RZFrameWinMgr frames;
    frames.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
    auto frame = std::make_unique<RZFrameWnd>(SString("Assistance"));
    ASSERT_TRUE(frame->CreateFrameParts(SString("Assistance"), frames.GetDefaultLayoutPath()));
    frames.AddFrame(frame.get());
    const plat::HWND frameWindow = frame->GetHwnd();
    bool frameTookInput = true;
    driver.Arm([&](plat::HWND window) {
        frameTookInput = plat::IsWindowEnabled(frameWindow) != 0;
        ModalDialogDriver::Click(window, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunCheatingAnalysisDialog(nullptr, settings));
    EXPECT_FALSE(frameTookInput);
    EXPECT_TRUE(plat::IsWindowEnabled(frameWindow));
    frames.RemoveFrame(frame.get());
}

} // namespace
