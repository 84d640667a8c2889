// Commands whose part of the program is not built yet say so in a message box, never
// silently: the frame's Page Setup, Printer Setup, Customize and Toolbars (a frame without
// switchable tool bars), and Options while no options sheet answers.
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/commands/notbuilt.h"
#include "app/shell/frames/chessframedialogs.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// A frame command and the label its message names.
struct UnbuiltCommand {
    // Becomes part of the test's name, where googletest allows no spaces; hence "PageSetup" here
    // beside the label "Page Setup".
    const char* name;
    unsigned id;
    const char* label;
};

// Lets googletest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const UnbuiltCommand& command) {
    return out << command.name;
}

// A plain frame (no switchable tool bars) on a headless screen with the program's catalogs.
class NotBuiltTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        // From here on message boxes are recorded in ui.boxes, where the tests read them. The
        // former service is kept for TearDown, since ui dies with the fixture.
        previousUi_ = plat::SetUiService(&ui);
        // The layout folder is set before GetDefaultLayoutPath is asked for below, so the frame
        // works in the scratch folder.
        manager.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
        catalogs_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs_.get());
        frame = std::make_unique<RZFrameWnd>(SString("Frame"));
        ASSERT_TRUE(frame->CreateFrameParts(SString("Frame"), manager.GetDefaultLayoutPath()));
        manager.AddFrame(frame.get());
    }
    void TearDown() override {
        // Destroyed by hand because members die in reverse order: catalogs_ is declared after
        // frame and would otherwise go first, while the frame still exists.
        frame.reset();
        SetProgramMessageManager(nullptr);
        plat::SetUiService(previousUi_);
    }

    settingstest::ScratchFolder folder;
    FeedBackManager feedback;
    AppEventBus bus;
    RZFrameWinMgr manager;
    KeyboardCommandTable keys;
    plat::RecordingUiService ui;
    std::unique_ptr<RZFrameWnd> frame;

private:
    plat::UiService* previousUi_ = nullptr;
    std::unique_ptr<ProgramMessageManager> catalogs_;
};

// Adds the parameter to the same fixture, so the parameterized test and the plain test on
// NotBuiltTest each have their own suite.
class UnbuiltFrameCommand : public NotBuiltTest,
                            public ::testing::WithParamInterface<UnbuiltCommand> {};

TEST_P(UnbuiltFrameCommand, SaysInAMessageBoxThatItIsNotBuiltYet) {
    const UnbuiltCommand& command = GetParam();
    // True means the frame handled the command itself; the box is checked separately, since a
    // handled command could still say nothing.
    EXPECT_TRUE(frame->OnCmdMsg(command.id));
    // Stops the test unless there is exactly one box, because the next lines read boxes[0].
    ASSERT_EQ(ui.boxes.size(), 1u) << "the command stayed silent";
    EXPECT_EQ(ui.boxes[0].text, NotBuiltText(SString(command.label)).GetStr());
    // The comparison above uses NotBuiltText on both sides of the wording, so these two checks pin
    // the label and the phrase independently of it.
    EXPECT_NE(ui.boxes[0].text.find(command.label), std::string::npos);
    EXPECT_NE(ui.boxes[0].text.find("not built yet"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(FrameMenus, UnbuiltFrameCommand,
                         ::testing::Values(UnbuiltCommand{"PageSetup", 57605, "Page Setup"},
                                           UnbuiltCommand{"PrinterSetup", 57606, "Printer Setup"},
                                           UnbuiltCommand{"Customize", 40292, "Customize"},
                                           UnbuiltCommand{"Toolbars", 40002, "Toolbars"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotBuiltTest, OptionsAnswerWithTheInstalledSheetAndNeverSayNotBuilt) {
    QuarnChessFrameDialogs dialogs;
    BoardParams board;
    // With no answer installed, RunOptions returns false and shows no box; with one installed, it
    // returns that answer's result.
    EXPECT_FALSE(dialogs.RunOptions(board));
    QuarnChessFrameDialogs::SetOptionsAnswer([](BoardParams&) { return true; });
    EXPECT_TRUE(dialogs.RunOptions(board));
    // The answer is set through the class, not through dialogs, so it would outlast this test if
    // it were not removed.
    QuarnChessFrameDialogs::SetOptionsAnswer(nullptr);
    EXPECT_TRUE(ui.boxes.empty());
}

// Needs neither frame nor catalogs, so it runs without the fixture. The label must appear in
// double quotes.
TEST(NotBuiltText, NamesThePartAndTheProduct) {
    EXPECT_EQ(NotBuiltText(SString("Page Setup")),
              SString("\"Page Setup\" is not built yet in this version of Ardenix."));
}

} // namespace
