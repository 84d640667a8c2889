// The command list, the managers of the item and portal frames and the frame tool bar, with
// real (headless) frames.
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/commandmanager.h"
#include "app/shell/commands/commandlist.h"
#include "app/shell/edition/q11portalcommandmgr.h"
#include "app/shell/frames/rzframetoolbar.h"
#include "app/shell/frames/rzitemcommandmgr.h"
#include "app/shell/frames/rzitemframewnd.h"
#include "app/shell/frameworkdialogs.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "framework/window/window.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A command that only carries its name (and a number), for the list's order.
class NamedCommand : public Command {
public:
    // The number stays 0 where a test looks only at names and order.
    explicit NamedCommand(const char* commandName, std::uint32_t number = 0) {
        name = SString(commandName);
        commandId = number;
    }
};

TEST(CommandList, OwnsItsCommandsInOrderAndSkipsNone) {
    CommandList list;
    list.Add(std::make_unique<NamedCommand>("First"));
    // A null command is dropped rather than stored, so the size below is 2 and the loop can
    // dereference each entry.
    list.Add(nullptr);
    list.Add(std::make_unique<NamedCommand>("Second"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].GetName(), SString("First"));
    std::vector<std::string> names;
    // Iterating yields the owning pointers, while indexing yields the command itself.
    for (const auto& command : list)
        names.emplace_back(command->GetName().GetStr());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
}

// A frame kind's own form of a command takes the place of the first command with its number,
// which goes; a number no command has is appended, and a null command changes nothing.
TEST(CommandManager, AFramesOwnFormOfACommandTakesItsPlace) {
    CommandManager manager;
    manager.AddCommand(std::make_unique<NamedCommand>("Save", 1));
    manager.AddCommand(std::make_unique<NamedCommand>("Annotate", 2));
    manager.AddCommand(std::make_unique<NamedCommand>("Print", 3));
    // Number 2 belongs to the entry at index 1, so the new command lands there, between "Save" and
    // "Print". Number 4 matches nothing and goes to the end.
    manager.ReplaceCommand(std::make_unique<NamedCommand>("OwnAnnotate", 2));
    manager.ReplaceCommand(std::make_unique<NamedCommand>("Replay", 4));
    manager.ReplaceCommand(nullptr);
    std::vector<std::string> names;
    for (const auto& command : manager.GetCommands())
        names.emplace_back(command->GetName().GetStr());
    EXPECT_EQ(names, (std::vector<std::string>{"Save", "OwnAnnotate", "Print", "Replay"}));
}

TEST(FrameFamilyCommandManagers, NamesAndTheApplicationWideCommandsFirst) {
    KeyboardCommandTable keys;
    const RZFrameWndCommandMgr all;
    const RZItemCommandMgr item;
    const Q11PortalCommandMgr portal;
    EXPECT_EQ(item.GetName(), SString("All Windows"));
    EXPECT_EQ(portal.GetName(), SString("Portal Window"));
    // The length of the shared front part: entries below this index must match in both managers,
    // and entries from it on are the manager's own.
    const std::size_t common = all.GetCommands().size();
    for (const CommandManager* manager :
         {static_cast<const CommandManager*>(&item), static_cast<const CommandManager*>(&portal)}) {
        // Stops the test before the loop could index past a list that is too short, and demands at
        // least one command beyond the shared ones.
        ASSERT_GT(manager->GetCommands().size(), common);
        for (std::size_t i = 0; i < common; ++i)
            EXPECT_EQ(manager->GetCommands()[i].GetName(), all.GetCommands()[i].GetName());
    }
    // Collects the names after the shared front part, in list order.
    auto ownNames = [&](const CommandManager& manager) {
        std::vector<std::string> names;
        for (std::size_t i = common; i < manager.GetCommands().size(); ++i)
            names.emplace_back(manager.GetCommands()[i].GetName().GetStr());
        return names;
    };
    EXPECT_EQ(ownNames(item), (std::vector<std::string>{"LoadNextItem", "LoadPreviousItem"}));
    EXPECT_EQ(ownNames(portal), (std::vector<std::string>{"OpenServerWindow", "OpenQuarnWindow",
                                                          "OpenDatabaseWindow"}));
}

// A frame on a headless screen with the program's catalogs and keys.
class FrameToolBarTest : public ::testing::Test {
protected:
    // The GUI application must exist before the frame's windows. The layout folder is set before
    // the default layout path is asked for, and the catalogs are installed before the frame is
    // built. A failed assertion leaves SetUp early, so a frame without its parts is not added to
    // the manager.
    void SetUp() override {
        plat::EnsureGuiApplication();
        previousUi_ = plat::SetUiService(&ui);
        manager.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
        catalogs_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs_.get());
        frame = std::make_unique<RZFrameWnd>(SString("Bar"));
        ASSERT_TRUE(frame->CreateFrameParts(SString("Bar"), manager.GetDefaultLayoutPath()));
        manager.AddFrame(frame.get());
    }
    // The frame goes first, while the catalogs and the recording service are still installed. The
    // global catalog pointer is cleared here because catalogs_ is freed only later, with the
    // fixture, and would otherwise leave it dangling.
    void TearDown() override {
        frame.reset();
        SetProgramMessageManager(nullptr);
        plat::SetUiService(previousUi_);
    }

    // Members are destroyed in reverse order, so the scratch folder outlasts the managers declared
    // after it, and the frame is gone before its manager.
    settingstest::ScratchFolder folder;
    FeedBackManager feedback;
    AppEventBus bus;
    RZFrameWinMgr manager;
    KeyboardCommandTable keys;
    plat::RecordingUiService ui;
    std::unique_ptr<RZFrameWnd> frame;

private:
    // The service that was installed before the test; it has to be put back because ui dies with
    // the fixture.
    plat::UiService* previousUi_ = nullptr;
    std::unique_ptr<ProgramMessageManager> catalogs_;
};

TEST_F(FrameToolBarTest, ToolTipsAndPromptsComeFromTheFramesCommands) {
    RZFrameToolBar bar(frame->GetStatusBarWindow());
    EXPECT_NE(bar.GetPCToolTipCtrl(), nullptr) << "tool tips are on";
    const CommandManager& commands = *frame->GetCommandManager();
    const SString quitText = commands.GetTextById(40001);
    // Without this check the next comparison could pass with two empty texts.
    ASSERT_NE(quitText.Len(), 0u);
    EXPECT_EQ(bar.GetToolTipText(40001), quitText);
    EXPECT_EQ(bar.GetToolTipText(4242), SString()) << "no command carries the number";

    // Hovering writes the command's tool tip text to the frame's info line, whereas the bar's own
    // tip above shows the command's plain text.
    bar.OnHotItemChange(40001);
    EXPECT_EQ(frame->GetInfoText(), commands.GetToolTipById(40001));
    EXPECT_NE(frame->GetInfoText().Len(), 0u);
    bar.OnHotItemChange(0); // off every button: the line is cleared
    EXPECT_EQ(frame->GetInfoText(), SString());
}

TEST_F(FrameToolBarTest, OutsideAFrameTheNumberIsTheToolTip) {
    // The host has no parent, so the bar finds no frame above it and no commands to ask. The
    // number itself then becomes the tip, unlike the empty text for an unknown number inside a
    // frame.
    Window host(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    RZFrameToolBar bar(&host);
    EXPECT_EQ(bar.GetToolTipText(40001), SString("40001"));
    bar.OnHotItemChange(40001); // no frame to tell: nothing happens
    EXPECT_EQ(frame->GetInfoText(), SString());
}

TEST_F(FrameToolBarTest, WithoutTheProductLibraryTheAboutBoxIsTheFrameworkCredits) {
    FrameWorkDialogs dialogs;
    ModalDialogDriver driver;
    std::string title;
    int lines = 0;
    // Armed before ShowCredits, because that call runs a modal dialog and returns only once it is
    // closed. The title and line count are read before the click on OK, since the dialog's windows
    // do not outlast it.
    driver.Arm([&](plat::HWND dialog) {
        title = plat::GetWindowText(dialog);
        lines = static_cast<int>(plat::SendMessage(plat::GetDlgItem(dialog, CCreditsDialog::kLines),
                                                   plat::LB_GETCOUNT, 0, 0));
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(dialogs.ShowCredits(nullptr));
    // Nothing pending means the callback really ran; otherwise title and lines would still hold
    // their starting values.
    EXPECT_EQ(driver.Pending(), 0u);
    EXPECT_NE(title.find(BuildDateText().GetStr()), std::string::npos) << title;
    EXPECT_EQ(lines, static_cast<int>(CreditLines().size()));
    EXPECT_TRUE(ui.boxes.empty());
}

// An item frame whose stepping the test allows or forbids; it counts its steps.
class SteppingFrame : public RZItemFrameWnd {
public:
    SteppingFrame() : RZItemFrameWnd(SString("Stepping")) {}
    DirEntry GetItemDatabasePath() const override { return DirEntry(); }
    int GetItemNumber() const override { return 1; }
    // The comma operator counts the step first and then answers true.
    bool LoadNextItem() override { return ++steps, true; }
    bool CanLoadNextItem() override { return mayStep; }
    bool mayStep = true;
    int steps = 0;

protected:
    // The test keeps this frame on its stack, so nothing here may delete it.
    void OnDestroyed() override {}
};

namespace {

// The editor is bound as a plain function with no object of its own, so its record and its
// prepared answer live in these globals.
CommandManager* customizedCommands = nullptr;
bool customizeAnswer = false;
bool RecordCustomize(plat::HWND, CommandManager& commands) {
    customizedCommands = &commands;
    return customizeAnswer;
}

} // namespace

// The shortcut editor runs over the active frame's commands and answers whether the user
// confirmed; without an editor it says so and answers no.
TEST_F(FrameToolBarTest, TheShortcutEditorRunsOverTheFramesCommands) {
    feedback.SetReady(true);
    manager.ActivateFrame(frame.get());
    CustomizeCmd customize;
    for (const bool confirmed : {true, false}) {
        CustomizeCmd::Bind(&RecordCustomize);
        // Cleared in each round, so that the pointer left by the first run cannot satisfy the
        // check in the second.
        customizedCommands = nullptr;
        customizeAnswer = confirmed;
        EXPECT_EQ(customize.Run(), confirmed);
        EXPECT_EQ(customizedCommands, frame->GetCommandManager()) << "confirmed " << confirmed;
    }
    // The binding is static and would outlast this test; null takes the recorder away and leaves
    // none bound afterwards.
    CustomizeCmd::Bind(nullptr);
    // Emptied so that the single box expected below can only come from the next run.
    ui.boxes.clear();
    EXPECT_FALSE(customize.Run());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "\"Customize\" is not built yet in this version of Ardenix.");
}

// The settings and engine commands are greyed while an operation runs, and usable again after;
// the mate search wants a game frame's game besides.
TEST_F(FrameToolBarTest, TheSettingsCommandsWaitForARunningOperation) {
    feedback.SetReady(true);
    manager.ActivateFrame(frame.get());
    PageSetupCmd pageSetup;
    PrinterSetupCmd printerSetup;
    SetOptionsCmd options;
    EngineManagementCmd engines;
    CreateUCIEngineCmd uciEngine;
    FactorySettingsCmd factorySettings;
    MateSearchCmd mateSearch;
    // Binding succeeds with just a frame, yet the command stays disabled in all three rounds
    // because that frame has no game.
    ASSERT_TRUE(mateSearch.Bind());
    // The first round touches nothing, the second begins an operation and the third ends it, so
    // the commands go from enabled to disabled and back, and no operation is left running.
    for (const bool running : {false, true, false}) {
        if (running)
            ASSERT_TRUE(feedback.BeginOperation(SString("Copying games")));
        else if (feedback.IsOperationRunning())
            feedback.EndOperation();
        EXPECT_FALSE(mateSearch.IsEnabled()) << "a frame without a game";
        // The element type is spelled out because pointers to six different classes give the
        // compiler no common type to deduce.
        for (const Command* command : std::initializer_list<const Command*>{
                 &pageSetup, &printerSetup, &options, &engines, &uciEngine, &factorySettings})
            EXPECT_EQ(command->IsEnabled(), !running)
                << command->GetName().GetStr() << (running ? " while running" : " idle");
    }
}

// Outside an item frame the item commands do not bind and say so; in one whose item cannot
// step the next command is greyed; the portal commands bind only to the portal.
TEST_F(FrameToolBarTest, ItemAndPortalCommandsBindOnlyToTheirFrames) {
    LoadNextItemCmd next;
    // No frame has been activated yet, so the run fails and reports it in exactly one box.
    EXPECT_FALSE(next.Run());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Cannot execute: " + std::string(next.GetText().GetStr()));
    OpenQuarnWindowCmd play;
    EXPECT_FALSE(play.Bind());
    EXPECT_EQ(play.GetPortal(), nullptr);

    // Declared inside the test, the frame is destroyed when the body ends, before TearDown runs
    // and while the manager still exists.
    SteppingFrame item;
    ASSERT_TRUE(item.CreateFrameParts(SString("Stepping"), manager.GetDefaultLayoutPath()));
    manager.AddFrame(&item);
    manager.ActivateFrame(&item);
    ASSERT_EQ(manager.GetActiveFrame(), &item);
    EXPECT_NE(dynamic_cast<RZItemCommandMgr*>(item.GetCommandManager()), nullptr);
    // The same command object that failed above now works: it looks for the active frame anew
    // instead of keeping the earlier failure.
    EXPECT_TRUE(next.IsEnabled());
    EXPECT_TRUE(next.Run());
    EXPECT_EQ(item.steps, 1);
    // The frame is asked again on each check, so the change shows without activating or binding
    // anew.
    item.mayStep = false;
    EXPECT_FALSE(next.IsEnabled());
    // An active item frame is still not the portal, so the portal command keeps refusing.
    EXPECT_FALSE(play.Bind());
}

} // namespace
