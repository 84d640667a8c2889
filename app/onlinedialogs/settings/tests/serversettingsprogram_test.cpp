// The online settings model with its pages over the program's settings of the test: what the
// dialog reads and writes back, what a confirmed dialog announces, the design page's
// backgrounds, colour dialog and window design, the model's own file in a temporary
// configuration folder with damaged and out-of-range contents, and a picture of every page.
#include "app/onlinedialogs/settings/serversettingsprogram.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/autodialogcontrol.h"
#include "app/dialogs/controls/pathcontrols.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/options/autodialogmanager.h"
#include "app/dialogs/options/rztreeviewoptions.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/onlinedialogs/settings/serverdesignpage.h"
#include "app/onlinedialogs/settings/serversettingpages.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/gameserverparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/rzconfig.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/treeviewcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/tests/support/desktoppalette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Keeps the kind and word of every event broadcast.
class EventRecorder : public AppEventBusDevice {
public:
    // Copies the two numbers out of the event instead of keeping a reference, so a test can
    // compare them long after the broadcast has ended.
    void OnAppEvent(AppEvent& event) override { events.emplace_back(event.kind, event.word); }
    std::vector<std::pair<std::int32_t, std::int32_t>> events;
};

// Runs the real settings program against plain members that stand in for the program's settings.
// The tests set those members, run a dialog whose user is the `userDialog` function, and then look
// at the members, the recorded events and what the hooks noted. The hooks sit in objects that
// outlive one test, so SetUp installs them anew and TearDown takes them out again.
class ServerSettingsTest : public ::testing::Test {
protected:
    // The order matters: the environment is redirected before anything looks up a folder, and the
    // hooks and the program are installed before the model is built, because its pages come from
    // the installed program.
    void SetUp() override {
        plat::EnsureGuiApplication();
        // The random suffix keeps two test processes running at the same time out of each other's
        // folder.
        root = std::filesystem::temp_directory_path() /
               ("serversettingsprogram_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(root / "config");
        // The value is copied into a string before setenv runs, since the pointer from getenv may
        // no longer be valid after the environment changes. `hadConfig` tells a variable that was
        // unset from one that was set but empty, so that TearDown can restore either state.
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        savedConfig = saved ? saved : "";
        hadConfig = saved != nullptr;
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        info = std::make_unique<SystemInfo>((root / "Ardenix11").string().c_str());
        ServerSettingsProgram::Hooks hooks;
        // Hands out the addresses of the fixture's own members, so a test that assigns
        // `chess.PreMove` changes what the program reads next, and what the program writes shows
        // in the same member.
        hooks.sets = [this] {
            return ServerSettingsProgram::Sets{&chess, &server, &layout, &frame, &board};
        };
        hooks.reloadCatalogs = [this] { ++catalogReloads; };
        // This hook and the next store into optionals, which lets a test tell "called with false"
        // from "not called".
        hooks.gameSounds = [this](bool on) { gameSounds = on; };
        hooks.nameTune = [this](bool play) { tune = play; };
        // With no `userDialog` set the dialog counts as cancelled, so a test that forgets to set
        // one sees false and not a crash on an empty function.
        hooks.runDialog = [this](ServerSettingVariables& dialogModel) {
            return userDialog ? userDialog(dialogModel) : false;
        };
        ServerSettingsProgram::Get().SetHooks(std::move(hooks));
        ServerDesignPage::Program design;
        design.layout = [this] { return &layout; };
        design.serverBoard = [this] { return &board; };
        // Notes which colour was offered, by its address, and answers as a user who pressed OK
        // without altering it. Comparing the address tells the window's colour from the board's
        // even when both hold the same value.
        design.pickColour = [this](Color& colour) {
            pickedColour = &colour;
            return true;
        };
        design.designTheme = [this] { ++designThemes; };
        design.updateFrameStyles = [this] { ++frameStyleUpdates; };
        ServerDesignPage::SetProgram(std::move(design));
        // Has to come before the model is created on the next line: `Design()` below already
        // relies on the pages this program builds.
        ServerSettingVariables::InstallProgram(&ServerSettingsProgram::Get());
        model = std::make_unique<ServerSettingVariables>();
        // The counts come from the design page, so they can be filled in only once the model
        // exists. With them the settings and the page agree on how many library backgrounds there
        // are.
        layout.textureCount = Design().GetWindowBackgroundCount();
        board.backgroundCount = Design().GetBoardBackgroundCount();
    }
    // Undoes SetUp, starting with the model while its program is still installed. The hooks
    // capture `this`, and some tests add ones that capture their locals, so they must be emptied
    // before the fixture is gone; the program object itself stays for the next test.
    void TearDown() override {
        model.reset();
        ServerSettingVariables::InstallProgram(nullptr);
        ServerSettingsProgram::Get().SetHooks({});
        ServerDesignPage::SetProgram({});
        info.reset();
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        // Puts the variable back as it was found: the old value, or no variable at all if there
        // was none.
        if (hadConfig)
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // Comes after the model and the system information are gone, as their files live in this
        // folder.
        std::filesystem::remove_all(root);
    }
    // The cast is unchecked. It holds because the model is built with ServerSettingsProgram
    // installed, and it needs a live model, so it can't be used before SetUp's last lines or after
    // TearDown's first.
    ServerDesignPage& Design() const { return *static_cast<ServerDesignPage*>(model->designPage); }
    // The user changes the variable in the dialog: its control's change reaches the page.
    static void Edit(ServerSettingVariables& dialogModel, const char* name, std::int32_t value) {
        // A failed ASSERT here ends only this helper, not the test that called it; the test goes
        // on and is reported as failed.
        DialogVariable* variable = dialogModel.FindVariable(SString(name));
        ASSERT_NE(variable, nullptr) << name;
        // SetInt refuses a check box, so the value then goes in as a switch, with any number but 0
        // meaning on. A name that takes neither kind fails the test.
        if (!dialogModel.SetInt(SString(name), value))
            ASSERT_TRUE(dialogModel.SetBool(SString(name), value != 0)) << name;
        // Setting the value alone would not reach the page's reactions. The notification goes to
        // the variable first and then down its link chain, as after a change in a control, which
        // is how the design page comes to open its colour dialog.
        DialogNotification notification;
        notification.value = value;
        notification.variable = variable;
        variable->OnControlChanged(notification);
        variable->linkChain.Call(&notification);
    }
    // The dialog as a user runs it: the edits, then OK (or Cancel).
    void UserEdits(std::vector<std::pair<const char*, std::int32_t>> edits, bool confirm) {
        // The edits are captured by value because the function runs later, when UserEdits has
        // returned. Only the pointers to the names are copied, so the names must be literals or
        // otherwise outlive the dialog.
        userDialog = [edits, confirm](ServerSettingVariables& dialogModel) {
            for (const auto& [name, value] : edits)
                Edit(dialogModel, name, value);
            // The edits are made in the model on Cancel too; what differs is that AcceptChanges is
            // left out and false is returned. A cancelled run thus tests that edited values stay
            // out of the program's settings.
            if (confirm)
                dialogModel.AcceptChanges();
            return confirm;
        };
    }
    // A choice's or number's value, a check box's as 0 or 1.
    std::int32_t Value(const char* name) const {
        // FindInt reports whether the name holds a number, so a choice at 0 is returned as 0 and
        // only a name without a number falls through to the switch.
        std::int32_t value = 0;
        if (model->FindInt(SString(name), value))
            return value;
        return model->GetBool(SString(name)) ? 1 : 0;
    }
    // Keeps the order of the broadcasts and one entry per event, so a comparison with a list also
    // catches a design change announced twice or split in two.
    std::vector<std::int32_t> DesignWords() const {
        std::vector<std::int32_t> words;
        for (const auto& [kind, word] : recorder.events)
            if (kind == DesignChangeEvent::kKind)
                words.push_back(word);
        return words;
    }
    // Matches on the event's kind, not its word: the globe is announced both by this plain event
    // and by kGlobeFlag in a design change, and the two are checked separately.
    int GlobeEvents() const {
        int count = 0;
        for (const auto& [kind, word] : recorder.events)
            count += kind == ServerSettingsProgram::kGlobeEvent ? 1 : 0;
        return count;
    }

    std::filesystem::path root;
    std::string savedConfig;
    bool hadConfig = false;
    ProgramMessageManager messages{0};
    std::unique_ptr<SystemInfo> info;
    // Declared before the recorder so that it is built first and destroyed last; members are
    // destroyed in reverse order, and the bus must outlive its device.
    AppEventBus bus;
    EventRecorder recorder;
    ChessParams chess;
    GameServerParams server;
    LayoutParams layout;
    FrameParams frame;
    BoardParams board{SString("ServerBoard")};
    // Held by pointer because it can be built only after SetUp has installed the program, and
    // because the label checks replace it with a fresh one.
    std::unique_ptr<ServerSettingVariables> model;
    std::function<bool(ServerSettingVariables&)> userDialog;
    int catalogReloads = 0;
    std::optional<bool> gameSounds;
    std::optional<bool> tune;
    Color* pickedColour = nullptr;
    int designThemes = 0;
    int frameStyleUpdates = 0;

    // Opens the dialog sized for the screen and checks every label of every page.
    void ExpectEveryLabelWhole(Size screen, const std::string& size);
};

// The rows' variables are numbered from 1, the first row's and the last's alike.
TEST(ServerServersPageNames, TheRowsVariablesAreNumberedFromOne) {
    // Rows are counted from 0 in the code and from 1 in the names: index 0 gives "V_SERVERHOST1".
    EXPECT_EQ(std::string(ServerServersPage::HostVariable(0).GetStr()), "V_SERVERHOST1");
    EXPECT_EQ(std::string(ServerServersPage::PortVariable(0).GetStr()), "V_SERVERPORT1");
    // The last index is 2 and must give the names ending in 3, so this also fixes the number of
    // rows at three.
    const int last = ServerServersPage::kServerRows - 1;
    EXPECT_EQ(std::string(ServerServersPage::HostVariable(last).GetStr()), "V_SERVERHOST3");
    EXPECT_EQ(std::string(ServerServersPage::PortVariable(last).GetStr()), "V_SERVERPORT3");
}

TEST_F(ServerSettingsTest, TheFourteenPagesInTheirTreeWithTitlesAndHelp) {
    struct Page {
        const char* name;
        const char* parent;
        std::int32_t title;
        std::int32_t help;
    };
    // Listed in the order of the walk below: a top page, then its subpages, then the next top
    // page. The order is part of the check, so a page that moves must move here as well.
    const Page pages[] = {{"Servers", "", 3728, -1},
                          {"GameOptions", "", 421, 530},
                          {"Chat", "", 1157, -1},
                          {"AutoChat", "Chat", 1917, 520},
                          {"Chat 2", "Chat", 2849, 520},
                          {"PlayerList", "", 67, 555},
                          {"Sounds", "", 183, 519},
                          {"Music", "Sounds", 182, 552},
                          {"Globe", "", 2079, 521},
                          {"GDIGlobe", "Globe", 2379, 553},
                          {"DXGlobe", "Globe", 2380, 554},
                          {"Language", "", 0, -1},
                          {"PhysUnits", "Language", 3127, -1},
                          {"Design", "", 987, -1}};
    std::vector<const VariableDialogPage*> found;
    // Goes two levels deep, which is as deep as the tree is expected to be.
    for (const auto& top : model->GetRootPage()->subpages) {
        found.push_back(top.get());
        for (const auto& sub : top->subpages)
            found.push_back(sub.get());
    }
    // An ASSERT and not an EXPECT, since the loop below indexes the table with the positions
    // found.
    ASSERT_EQ(found.size(), std::size(pages));
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(std::string(found[k]->name.GetStr()), pages[k].name);
        EXPECT_EQ(found[k]->titleId, pages[k].title) << pages[k].name;
        EXPECT_EQ(found[k]->helpId, pages[k].help) << pages[k].name;
        // A top page has the root as its parent, which the table writes as an empty name.
        const std::string parent =
            found[k]->parent == model->GetRootPage() ? "" : found[k]->parent->name.GetStr();
        EXPECT_EQ(parent, pages[k].parent) << pages[k].name;
    }
}

// The servers page: the rows show the servers in their order; on OK the rows with a host and a
// port become the servers to try (a known server keeps its log-on time), the trust file goes
// with them, and the set is handed to be stored at once; Cancel stores nothing.
TEST_F(ServerSettingsTest, TheServersPageShowsAndStoresTheServersToTry) {
    // Each entry is host, port and log-on time. The 25 belongs to the first server, which is about
    // to be removed.
    server.servers = {{SString("first.example"), 4100, 25}, {SString("second.example"), 4200, 0}};
    server.serverTrustFile = SString("/etc/ardenix/authorities.pem");
    int stored = 0;
    std::vector<GameServerEntry> storedServers;
    // Adds to the hooks SetUp installed without replacing the others. The list is copied at the
    // moment of the call, so the test can see that the new servers were already in the set when it
    // was handed over.
    ServerSettingsProgram::Get().GetHooks().storeServer = [&](GameServerParams& set) {
        ++stored;
        storedServers = set.servers;
    };
    // Runs where the user would see the dialog: after the program's settings were read into the
    // model and before anything is written back.
    userDialog = [&](ServerSettingVariables& dialogModel) {
        SString host;
        EXPECT_TRUE(dialogModel.FindString(ServerServersPage::HostVariable(1), host));
        EXPECT_EQ(host, SString("second.example"));
        // The base class is named because the model also offers the GetInt of
        // GameServerParams::SettingsModel, which takes a plain name.
        EXPECT_EQ(dialogModel.VariableHierarchy::GetInt(ServerServersPage::PortVariable(1)), 4200);
        EXPECT_EQ(dialogModel.GetDirEntry(SString(ServerServersPage::V_TRUSTFILE)).GetFull(),
                  SString("/etc/ardenix/authorities.pem"));
        // The first row emptied, the second kept, the third filled in.
        dialogModel.SetString(ServerServersPage::HostVariable(0), SString(""));
        // The blanks around the host are there on purpose; the stored entry must be "localhost"
        // without them.
        dialogModel.SetString(ServerServersPage::HostVariable(2), SString(" localhost "));
        dialogModel.VariableHierarchy::SetInt(ServerServersPage::PortVariable(2), 4300);
        dialogModel.AcceptChanges();
        return true;
    };
    // Makes sure the page is not selected beforehand, as otherwise the check after the dialog
    // would prove nothing.
    EXPECT_FALSE(model->selectedPage == GetPlainMessageText(ServerServersPage::kTitle));
    ASSERT_TRUE(RunServerSettingsOnServersPage());
    EXPECT_EQ(model->selectedPage, GetPlainMessageText(ServerServersPage::kTitle));
    // The first row still has port 4100 but no host, so it drops out and the others move up. The
    // third row is new and starts with a log-on time of 0.
    const std::vector<GameServerEntry> expected = {{SString("second.example"), 4200, 0},
                                                   {SString("localhost"), 4300, 0}};
    EXPECT_EQ(server.servers, expected);
    EXPECT_EQ(server.serverTrustFile, SString("/etc/ardenix/authorities.pem"));
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(storedServers, expected);

    // A host without a port is no server; Cancel leaves everything as it was.
    server.servers = {{SString("first.example"), 4100, 25}};
    // Clears the port and then cancels: the list keeps its one server and the store count stays at
    // 1.
    userDialog = [](ServerSettingVariables& dialogModel) {
        dialogModel.VariableHierarchy::SetInt(ServerServersPage::PortVariable(0), 0);
        return false;
    };
    EXPECT_FALSE(RunServerSettingsOnServersPage());
    EXPECT_EQ(server.servers.size(), 1u);
    EXPECT_EQ(stored, 1);
    // The same edit, now confirmed. The only row has a host but port 0, so the list becomes empty,
    // and that empty list is stored as well, which brings the count to 2.
    UserEdits({{"V_SERVERPORT1", 0}}, true);
    ASSERT_TRUE(RunServerSettingsDialog());
    EXPECT_TRUE(server.servers.empty());
    EXPECT_EQ(stored, 2);
}

// The servers page holds its three rows and no fourth.
TEST_F(ServerSettingsTest, TheServersPageHoldsThreeRowsAndNoFourth) {
    // Both start as the opposite of what is expected, so the test fails if the dialog function
    // doesn't run.
    bool third = false;
    bool fourth = true;
    userDialog = [&](ServerSettingVariables& dialogModel) {
        SString host;
        third = dialogModel.FindString(ServerServersPage::HostVariable(2), host);
        fourth = dialogModel.FindString(ServerServersPage::HostVariable(3), host);
        return false;
    };
    EXPECT_FALSE(RunServerSettingsOnServersPage());
    EXPECT_TRUE(third);
    EXPECT_FALSE(fourth);
}

// A known server keeps its log-on time on its host and port; the same host on another port is
// a new server.
TEST_F(ServerSettingsTest, AKnownServerKeepsItsLogOnTimeOnItsOwnPortOnly) {
    server.servers = {{SString("first.example"), 4100, 25}};
    ServerSettingsProgram::Get().GetHooks().storeServer = [](GameServerParams&) {};
    // Only the second row is filled in. Host and port are compared together, so 4101 doesn't
    // inherit the 25 of port 4100, while the untouched first row keeps it.
    userDialog = [](ServerSettingVariables& dialogModel) {
        dialogModel.SetString(ServerServersPage::HostVariable(1), SString("first.example"));
        dialogModel.VariableHierarchy::SetInt(ServerServersPage::PortVariable(1), 4101);
        dialogModel.AcceptChanges();
        return true;
    };
    ASSERT_TRUE(RunServerSettingsOnServersPage());
    const std::vector<GameServerEntry> expected = {{SString("first.example"), 4100, 25},
                                                   {SString("first.example"), 4101, 0}};
    EXPECT_EQ(server.servers, expected);
}

// What the servers page stores is read back by a program started later from the same file.
// The certificate authorities' file is typed as well as chosen: the Servers page shows the
// stored path whole in an edit field beside the browse button, and what is typed there (without
// the blanks around it) is the path the servers' certificates are checked against after OK.
TEST_F(ServerSettingsTest, TheTrustFileIsTypedOnTheServersPage) {
    RecordingDialogHost host;
    ModalDialogDriver driver;
    // Long enough that a display which shortens paths would show something else, so an equal text
    // proves the field holds the whole path.
    const std::string stored = "/home/a/very/long/folder/of/the/user/who/keeps/certificates/"
                               "of/the/servers/they/play/on/authorities.pem";
    server.serverTrustFile = SString(stored.c_str());
    std::string shown;
    std::string fieldClass;
    // Armed before the dialog is started, because the call that opens it returns only when the
    // dialog has closed; the checks and the click have to happen from inside.
    driver.Arm([&](plat::HWND dialog) {
        RZAutoDialogManager* manager = model->GetRootPage()->manager;
        ASSERT_NE(manager, nullptr);
        // The dialog was opened on the Servers page, so the manager's current page is the one that
        // holds this control.
        auto* chooser = dynamic_cast<RZControlDirEntry*>(RZAutoDialogManager::FindControlByName(
            manager->GetCurrent(), SString(ServerServersPage::V_TRUSTFILE)));
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(chooser->pathWindow);
        ASSERT_TRUE(chooser->browseButton);
        // Class and text are copied out while the window exists and compared after the dialog has
        // closed.
        fieldClass = plat::GetClassName(chooser->pathWindow->m_hWnd);
        shown = plat::GetWindowText(chooser->pathWindow->m_hWnd);
        // Replaces the whole text. The blanks at both ends must go, but the one inside "club
        // authorities.pem" belongs to the path and must stay.
        plat::SetWindowText(chooser->pathWindow->m_hWnd, "  /srv/ardenix/club authorities.pem ");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    // Runs the model's real dialog with its windows, where most other tests only edit the
    // variables.
    userDialog = [](ServerSettingVariables& dialogModel) { return dialogModel.RunDialog(); };
    ASSERT_TRUE(RunServerSettingsOnServersPage());
    EXPECT_EQ(fieldClass, std::string(plat::WC_EDIT));
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(std::string(server.serverTrustFile.GetStr()), "/srv/ardenix/club authorities.pem");
}

TEST_F(ServerSettingsTest, StoredServersSurviveARestart) {
    const DirEntry file(SString((root / "App.rzini").c_str()));
    // Writes to a real file in the test's folder, so the values below can have come only through
    // that file.
    ServerSettingsProgram::Get().GetHooks().storeServer = [&](GameServerParams& set) {
        set.Save(file);
    };
    userDialog = [](ServerSettingVariables& dialogModel) {
        dialogModel.SetString(ServerServersPage::HostVariable(0), SString("localhost"));
        dialogModel.VariableHierarchy::SetInt(ServerServersPage::PortVariable(0), 4711);
        dialogModel.SetDirEntry(SString(ServerServersPage::V_TRUSTFILE),
                                DirEntry(SString("/tmp/authorities.pem")));
        dialogModel.AcceptChanges();
        return true;
    };
    ASSERT_TRUE(RunServerSettingsDialog());
    // A fresh set plays the program started later; it shares nothing with `server` but the file.
    GameServerParams later;
    later.Load(file);
    ASSERT_EQ(later.servers.size(), 1u);
    EXPECT_EQ(later.servers[0].host, SString("localhost"));
    EXPECT_EQ(later.servers[0].port, 4711);
    EXPECT_EQ(later.serverTrustFile, SString("/tmp/authorities.pem"));
}

TEST_F(ServerSettingsTest, ReadersByNameGetSwitchesAndChoices) {
    // This view looks up by plain name and answers with a bare number: a switch as 1 or 0, and an
    // unknown name as 0 too, so a reader can't tell a misspelt name from a switch that is off.
    const GameServerParams::SettingsModel& byName = *model;
    EXPECT_EQ(byName.GetInt("V_CHAT_FILTERBAD"), 1) << "a switch on by default";
    EXPECT_EQ(byName.GetInt("V_EMOS_TO_ALL"), 0);
    EXPECT_EQ(byName.GetInt("V_PHOTOICONS"), 1);
    EXPECT_EQ(byName.GetInt("V_MUSIC"), 2);
    EXPECT_EQ(byName.GetInt("V_SPLITTERTHICKNESS"), 8);
    EXPECT_EQ(byName.GetInt("V_NOSUCHNAME"), 0);
    model->SetBool("V_EMOS_TO_ALL", true);
    EXPECT_EQ(byName.GetInt("V_EMOS_TO_ALL"), 1);
}

TEST_F(ServerSettingsTest, OpeningAndCancellingChangesNothingAndAnnouncesNothing) {
    // The stored values are ones a write-back would disturb. PreMove 2, for instance, shows as
    // "on" and would go back as 1, so a 2 that survives proves that nothing was written.
    chess.PreMove = 2;
    server.SetArrivalRankLimit(7);
    layout.splitter = 11;
    // Chosen so that OK would have set off something of each kind: a design change, a globe event
    // and the name tune.
    UserEdits({{"V_PREMOVE", 0},
               {"V_ANNOUNCEENTRY", 5},
               {"V_SPLITTERTHICKNESS", 5},
               {"V_DAYNIGHT", 1},
               {"V_MUSIC", 3}},
              false);
    EXPECT_FALSE(RunServerSettingsDialog());
    EXPECT_EQ(chess.PreMove, 2);
    EXPECT_EQ(server.GetArrivalRankLimit(), 7);
    EXPECT_EQ(layout.splitter, 11);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(tune.has_value());
    EXPECT_FALSE(gameSounds.has_value());
}

TEST_F(ServerSettingsTest, WhatAConfirmedChangeAnnounces) {
    // `designWords` lists the word of each expected design change in order; an empty list means
    // that none may be broadcast.
    struct Case {
        const char* variable;
        std::int32_t value;
        std::vector<std::int32_t> designWords;
        int globeEvents;
    };
    // The words are bit flags, and one edit may set several within a single event: V_VISUALSTYLES
    // gives 0x20002, which is 0x20000 together with the 0x2 of a window background. The globe
    // switches give 0x10000 and the plain event besides. Gradients and window colours announce
    // nothing.
    const Case cases[] = {
        {"V_DAYNIGHT", 1, {0x10000}, 1},
        {"V_CITIES", 1, {0x10000}, 1},
        {"V_STARS", 0, {0x10000}, 1},
        {"V_CHATTOSPEECH", 1, {}, 0},
        {"V_SPLITTERTHICKNESS", 5, {0x4}, 0},
        {"V_LARGEBUTTONS", 1, {0x8}, 0},
        {"V_WINDOWTITLES", 1, {0x4000}, 0},
        {"V_BOARDBACKGROUND", 0, {0x40}, 0},
        {"V_WINDOWBACKGROUND", 0, {0x2}, 0},
        {"V_VISUALSTYLES", 0, {0x20002}, 0},
        {"V_GRADIENTS", 0, {}, 0},
        {"V_WINCOLORS", 1, {}, 0},
    };
    for (const Case& c : cases) {
        // Only the events start afresh for each row; the model and the settings carry on with what
        // earlier rows changed.
        recorder.events.clear();
        UserEdits({{c.variable, c.value}}, true);
        EXPECT_TRUE(RunServerSettingsDialog()) << c.variable;
        EXPECT_EQ(DesignWords(), c.designWords) << c.variable;
        EXPECT_EQ(GlobeEvents(), c.globeEvents) << c.variable;
        // A flag left standing would be announced again by the next confirmed dialog, even if the
        // user changed something else.
        EXPECT_EQ(model->GetChangeMask(), 0u) << "the flags are cleared after " << c.variable;
    }
}

TEST_F(ServerSettingsTest, TheNameTuneFollowsTheMusicChoiceWhateverElseChanged) {
    // Chat to speech broadcasts nothing and music has no event either, so the tune has to follow
    // from the choice itself and not from an announcement.
    UserEdits({{"V_CHATTOSPEECH", 1}, {"V_MUSIC", 3}}, true);
    ASSERT_TRUE(RunServerSettingsDialog());
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(tune, std::optional<bool>(true));
    EXPECT_TRUE(server.GetChatToSpeech());
    // The optional still holds true from the first run, so finding false shows that the hook was
    // called again.
    UserEdits({{"V_MUSIC", 1}}, true);
    ASSERT_TRUE(RunServerSettingsDialog());
    EXPECT_EQ(tune, std::optional<bool>(false));
}

TEST_F(ServerSettingsTest, StoredValuesShowAsTheirChoicesAndGoBackConverted) {
    // One round trip: `store` sets the program's value, `shown` is what the dialog must display,
    // `chosen` is what the user picks, and `expected` is what `written` must then find in the
    // settings.
    struct Case {
        const char* name;
        std::function<void()> store;
        const char* variable;
        std::int32_t shown;
        std::int32_t chosen;
        std::function<std::int32_t()> written;
        std::int32_t expected;
    };
    const std::int32_t windows = Design().GetWindowBackgroundCount();
    const std::int32_t boards = Design().GetBoardBackgroundCount();
    // Arrival ranks are shown less 4, so rank 4 is choice 0 and choice 5 is stored as 9, while
    // chat ranks are kept as they are. The distance choice runs the other way from its setting:
    // kilometres are choice 0, and choice 1 stores false. Background 100 sits just behind the
    // library entries and 101 one further.
    const Case cases[] = {
        {"arrival rank 4 shows the first rank", [&] { server.SetArrivalRankLimit(4); },
         "V_ANNOUNCEENTRY", 0, 5, [&] { return server.GetArrivalRankLimit(); }, 9},
        {"PreMove 2 shows on and stores 1", [&] { chess.PreMove = 2; }, "V_PREMOVE", 1, 1,
         [&] { return chess.PreMove; }, 1},
        {"PreMove 0 shows off and stays 0", [&] { chess.PreMove = 0; }, "V_PREMOVE", 0, 0,
         [&] { return chess.PreMove; }, 0},
        {"user picture 101", [&] { layout.backgroundType = 101; }, "V_WINDOWBACKGROUND",
         windows + 1, windows + 1, [&] { return layout.backgroundType; }, 101},
        {"plain colour 100 of the board", [&] { board.backgroundKind = 100; }, "V_BOARDBACKGROUND",
         boards, boards, [&] { return board.backgroundKind; }, 100},
        {"kilometres", [&] { chess.DistanceInKm = true; }, "V_DIST_KILOMETRES", 0, 1,
         [&] { return chess.DistanceInKm ? 1 : 0; }, 0},
        {"chat rank 3", [&] { server.SetChatRankLimit(3); }, "V_MINCHATRANK", 3, 9,
         [&] { return server.GetChatRankLimit(); }, 9},
    };
    for (const Case& c : cases) {
        // The model holds copies, so a value put into the settings shows only after
        // ReadFromProgram.
        c.store();
        model->ReadFromProgram();
        EXPECT_EQ(Value(c.variable), c.shown) << c.name;
        UserEdits({{c.variable, c.chosen}}, true);
        ASSERT_TRUE(RunServerSettingsDialog()) << c.name;
        EXPECT_EQ(c.written(), c.expected) << c.name;
    }
}

TEST_F(ServerSettingsTest, GameSoundsStayOnWhileTheMoveSoundIs) {
    std::vector<std::pair<const char*, std::int32_t>> allOff;
    for (const char* name : SoundVariableName)
        allOff.emplace_back(name, 0);
    // The move sound is now in the list twice, first as 0 and then as 1. The edits are applied in
    // order, so the last one counts and it ends up as the only sound that is on.
    allOff.emplace_back("V_MOVESOUND", 1);
    UserEdits(allOff, true);
    ASSERT_TRUE(RunServerSettingsDialog());
    EXPECT_EQ(gameSounds, std::optional<bool>(true));
    EXPECT_TRUE(chess.MoveSound);
    EXPECT_FALSE(chess.ReadNotation);
    EXPECT_FALSE(server.IsSoundOn(GameServerParams::SoundApplause));
    // The last entry is the move sound appended above; with it at 0 every listed sound is off, and
    // the effects must go off with them.
    allOff.back().second = 0;
    UserEdits(allOff, true);
    ASSERT_TRUE(RunServerSettingsDialog());
    EXPECT_EQ(gameSounds, std::optional<bool>(false));
    EXPECT_FALSE(GetSoundSwitch(*model, 1));
    // An index outside 0 to 6, on either side, answers false.
    EXPECT_FALSE(GetSoundSwitch(*model, 7)) << "no eighth switch";
    PutSoundSwitch(*model, 0, true);
    EXPECT_TRUE(GetSoundSwitch(*model, 0)) << "the first switch";
    PutSoundSwitch(*model, 6, true);
    EXPECT_TRUE(GetSoundSwitch(*model, 6)) << "the seventh and last switch";
    EXPECT_FALSE(GetSoundSwitch(*model, -1));
}

TEST_F(ServerSettingsTest, TheBackgroundChoicesEndWithThePlainColourAndTheUserPicture) {
    for (const char* name : {"V_WINDOWBACKGROUND", "V_BOARDBACKGROUND"}) {
        auto* choice = dynamic_cast<StringChoiceVariable*>(model->FindVariable(SString(name)));
        ASSERT_NE(choice, nullptr);
        // The letter after "V_" tells the two names apart: 'W' for the window, 'B' for the board.
        const std::size_t count = name[2] == 'W' ? Design().GetWindowBackgroundCount()
                                                 : Design().GetBoardBackgroundCount();
        // Stops the test before the two entries behind the library are read by index.
        ASSERT_EQ(choice->choices.size(), count + 2) << name;
        EXPECT_EQ(choice->choices[count], GetPlainMessageText(745)) << name;
        EXPECT_EQ(choice->choices[count + 1], GetPlainMessageText(2045) + "...") << name;
    }
    struct Stored {
        std::int32_t stored;
        std::int32_t choice;
    };
    // With 7 library backgrounds the choices 0 to 6 are the textures themselves, 7 is the stored
    // 100 and 8 the stored 101. Each pair is checked in both directions, so a value must survive
    // being shown and stored again.
    for (const Stored s : {Stored{0, 0}, Stored{3, 3}, Stored{100, 7}, Stored{101, 8}}) {
        EXPECT_EQ(ServerDesignPage::WindowBackgroundToChoice(s.stored, 7), s.choice);
        EXPECT_EQ(ServerDesignPage::ChoiceToWindowBackground(s.choice, 7), s.stored);
        EXPECT_EQ(ServerDesignPage::BoardBackgroundToChoice(s.stored, 7), s.choice);
        EXPECT_EQ(ServerDesignPage::ChoiceToBoardBackground(s.choice, 7), s.stored);
    }
}

TEST_F(ServerSettingsTest, ThePlainColourEntryOpensTheColourDialogAtOnce) {
    // With n library textures numbered from 0, the index n is the plain colour. No dialog is run
    // and nothing is accepted, so the colour is asked for by the edit alone.
    Edit(*model, "V_WINDOWBACKGROUND", Design().GetWindowBackgroundCount());
    EXPECT_EQ(pickedColour, &layout.backgroundColor);
    // Cleared so that the next check can't pass on the colour picked before.
    pickedColour = nullptr;
    Edit(*model, "V_BOARDBACKGROUND", Design().GetBoardBackgroundCount());
    EXPECT_EQ(pickedColour, &board.backgroundColor);
    pickedColour = nullptr;
    Edit(*model, "V_WINDOWBACKGROUND", 0);
    EXPECT_EQ(pickedColour, nullptr) << "a library texture asks for no colour";
}

TEST_F(ServerSettingsTest, TheWindowDesignAppliesOnlyForItsFlags) {
    // The two text colours differ so that applying the design shows: it replaces the current
    // colour with the user's.
    layout.xpStyle = true;
    layout.userTextColor = Color(10, 20, 30);
    layout.textColor = Color(1, 2, 3);
    UserEdits({{"V_GRADIENTS", 0}, {"V_WINCOLORS", 1}}, true);
    ASSERT_TRUE(RunServerSettingsDialog());
    EXPECT_TRUE(layout.xpStyle);
    EXPECT_EQ(layout.textColor, Color(1, 2, 3)) << "no design applied for gradients or colours";
    EXPECT_EQ(frameStyleUpdates, 0);

    // The background sets off the design and the colours are switched back to the user's in the
    // same OK, so the text takes (10, 20, 30). The visual styles go off in the layout although the
    // user didn't touch their switch.
    UserEdits({{"V_WINCOLORS", 0}, {"V_WINDOWBACKGROUND", 0}}, true);
    ASSERT_TRUE(RunServerSettingsDialog());
    EXPECT_FALSE(layout.xpStyle) << "a window background turns the visual styles off";
    EXPECT_EQ(layout.textColor, Color(10, 20, 30));
    EXPECT_EQ(frameStyleUpdates, 1);
    EXPECT_EQ(designThemes, 0);
    // The model has to be read again to show the switch that applying the background turned off in
    // the layout.
    model->ReadFromProgram();
    EXPECT_FALSE(model->GetBool(SString("V_VISUALSTYLES")));

    // Set apart from the user's colour again; if the window design were applied here too, the text
    // would turn back to (10, 20, 30).
    layout.textColor = Color(1, 2, 3);
    UserEdits({{"V_VISUALSTYLES", 1}}, true);
    ASSERT_TRUE(RunServerSettingsDialog());
    EXPECT_EQ(designThemes, 1) << "visual styles on go through the design theme alone";
    EXPECT_TRUE(layout.xpStyle);
    EXPECT_EQ(layout.textColor, Color(1, 2, 3));
}

TEST_F(ServerSettingsTest, ANewLanguageBecomesTheProgramsWithItsCatalogs) {
    // The program's language is already 0, so the choice is recorded but no catalog is loaded
    // again.
    ServerSettingsProgram::Get().SetLanguage(0);
    EXPECT_EQ(catalogReloads, 0);
    EXPECT_EQ(chess.LangChoice[0], 0);
    ServerSettingsProgram::Get().SetLanguage(2);
    EXPECT_EQ(frame.language, 2);
    EXPECT_EQ(chess.LangChoice[0], 2);
    EXPECT_EQ(catalogReloads, 1);
}

TEST_F(ServerSettingsTest, TheSettingsFileKeepsOneGroupPerPageAndReadsBackTheValues) {
    // All three differ from their defaults (music 2, photo icons on, thickness 8), so a load that
    // did nothing couldn't pass for one that worked.
    model->SetInt(SString("V_MUSIC"), 1);
    model->SetBool(SString("V_PHOTOICONS"), false);
    model->SetInt(SString("V_SPLITTERTHICKNESS"), 12);
    model->SetString(SString("V_IDLEAUTOTEXT"), SString("back soon"));
    model->SetBool(SString("V_CHAT2_FILTER_FRIENDS"), false);
    model->SetInt(SString("V_TEMP_CELSIUS"), 1);
    model->Save();
    {
        // The block closes this reader before the second model opens the same file.
        RZConfig file(model->GetSettingsPath());
        // Subpages get a group of their own beside their parent's, under the page's internal name
        // and not its title.
        for (const char* group :
             {"Servers", "GameOptions", "Chat", "AutoChat", "Chat 2", "PlayerList", "Sounds",
              "Music", "Globe", "GDIGlobe", "DXGlobe", "Language", "PhysUnits", "Design"})
            EXPECT_TRUE(file.OpenGroup(group)) << group;
    }
    // A second model starts with its defaults and finds the file by the same path, since both use
    // the redirected configuration folder.
    ServerSettingVariables loaded;
    loaded.Load();
    EXPECT_EQ(loaded.VariableHierarchy::GetInt(SString("V_MUSIC")), 1);
    EXPECT_FALSE(loaded.GetBool(SString("V_PHOTOICONS")));
    EXPECT_EQ(loaded.VariableHierarchy::GetInt(SString("V_SPLITTERTHICKNESS")), 12);
    SString text;
    EXPECT_TRUE(loaded.FindString(SString("V_IDLEAUTOTEXT"), text));
    EXPECT_EQ(text, SString("back soon"));
    EXPECT_FALSE(loaded.GetBool(SString("V_CHAT2_FILTER_FRIENDS")));
    EXPECT_EQ(loaded.VariableHierarchy::GetInt(SString("V_TEMP_CELSIUS")), 1);
}

TEST_F(ServerSettingsTest, OutOfRangeValuesLoadAsTheirDefaults) {
    {
        // Written straight into the file, past the limits the model would set. The block ends the
        // RZConfig before Load opens the same file.
        RZConfig file(model->GetSettingsPath());
        file.ResetGroup("Music");
        file.WriteInt("V_MUSIC", 7);
        file.ResetGroup("Chat");
        file.WriteInt("V_ANNOUNCEENTRY", 8);
        file.ResetGroup("Design");
        file.WriteInt("V_WINDOWBACKGROUND", 500);
        file.WriteInt("V_SPLITTERTHICKNESS", 99);
    }
    // Each bad value falls back alone to its variable's default: music 7 to 2, thickness 99 to 8,
    // and the other two to 0.
    model->Load();
    EXPECT_EQ(model->VariableHierarchy::GetInt(SString("V_MUSIC")), 2);
    EXPECT_EQ(model->VariableHierarchy::GetInt(SString("V_ANNOUNCEENTRY")), 0);
    EXPECT_EQ(model->VariableHierarchy::GetInt(SString("V_WINDOWBACKGROUND")), 0);
    EXPECT_EQ(model->VariableHierarchy::GetInt(SString("V_SPLITTERTHICKNESS")), 8);

    // The program's own settings out of range: rank 12, background 500.
    server.SetArrivalRankLimit(12);
    // The same limits hold for values that come from the program. Rank 12 would be choice 8,
    // beyond the last choice 5, so the first one is shown; background 500 is none of the known
    // ones and shows as 0.
    layout.backgroundType = 500;
    model->ReadFromProgram();
    EXPECT_EQ(model->VariableHierarchy::GetInt(SString("V_ANNOUNCEENTRY")), 0);
    EXPECT_EQ(model->VariableHierarchy::GetInt(SString("V_WINDOWBACKGROUND")), 0);
}

TEST_F(ServerSettingsTest, RankLimitsNoMemberHasLoadAsTheirDefaults) {
    struct Case {
        std::int32_t arrival;
        std::int32_t chat;
        std::int32_t loadedArrival;
        std::int32_t loadedChat;
    };
    const DirEntry ini(SString((root / "App.ini").string().c_str()));
    // Arrival ranks from 4 to 9 are kept and others become 6; chat ranks from 0 to 9 are kept and
    // others become 0. The last two rows test the borders themselves, the first two lie outside
    // them.
    for (const Case c :
         {Case{12, -3, 6, 0}, Case{3, 10, 6, 0}, Case{4, 9, 4, 9}, Case{9, 0, 9, 0}}) {
        {
            RZConfig file(ini);
            file.ResetGroup(GameServerParams::GetGroup());
            file.WriteInt("MinRankReported", c.arrival);
            file.WriteInt("MinRankChat", c.chat);
        }
        // A new set for each row, so a fallback can't be mistaken for a value left by the row
        // before.
        GameServerParams loaded;
        loaded.Load(ini);
        EXPECT_EQ(loaded.GetArrivalRankLimit(), c.loadedArrival) << c.arrival;
        EXPECT_EQ(loaded.GetChatRankLimit(), c.loadedChat) << c.chat;
    }
}

TEST_F(ServerSettingsTest, ADamagedSettingsFileLoadsTheDefaults) {
    model->SetInt(SString("V_MUSIC"), 0);
    model->Save();
    // The saved data is found beside the settings path under the same name with "rz" put before
    // the extension, so "ini" becomes "rzini".
    DirEntry binary = model->GetSettingsPath();
    binary.ChangeExtension(SString("rz") + binary.GetExtension());
    const std::filesystem::path path(binary.GetFull().GetStr());
    // Without this, a wrong path would let the test damage nothing and still pass.
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto size = std::filesystem::file_size(path);
    {
        // Opened for reading and writing together, which keeps the contents; opening for writing
        // alone would empty the file, and that is a different case from a damaged one.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites the bytes 0, 3, 6 and so on. The length stays the same, so the damage shows
        // in the contents and not in the size.
        for (std::uintmax_t at = 0; at < size; at += 3) {
            file.seekp(static_cast<std::streamoff>(at));
            file.put(static_cast<char>(0xA5));
        }
    }
    ServerSettingVariables loaded;
    loaded.Load();
    const std::int32_t music = loaded.VariableHierarchy::GetInt(SString("V_MUSIC"));
    // Any valid choice will do here: the test asks that damaged data leaves no value out of range,
    // not which value is left.
    EXPECT_TRUE(music >= 0 && music <= 3);
    for (const char* name : {"V_ANNOUNCEENTRY", "V_MINCHATRANK", "V_WINDOWBACKGROUND",
                             "V_TRANSCRIPT", "V_SPLITTERTHICKNESS"})
        EXPECT_TRUE(loaded.FindVariable(SString(name))->IsValid()) << name;
}

// Every label of every page shows whole in its own font, on the smallest desktop and on larger
// ones: the page is as wide as its longest label needs.
TEST_F(ServerSettingsTest, EveryLabelShowsWholeAtTheDesktopsSizes) {
    RecordingDialogHost host;
    for (const Size screen : {Size(1024, 768), Size(1280, 1024), Size(1920, 1080)}) {
        const std::string size =
            std::to_string(screen.Width()) + "x" + std::to_string(screen.Height());
        ExpectEveryLabelWhole(screen, size);
    }
}

// On a desktop whose interface font is larger (DejaVu Sans at 13 points against Qt's 9) the
// labels grow with it, and so does the page.
TEST_F(ServerSettingsTest, EveryLabelShowsWholeAtALargeDesktopFont) {
    RecordingDialogHost host;
    // The destructor restores the built-in font when the test ends, also if a check fails on the
    // way, so later tests measure with the usual one.
    struct LargeDesktopFont {
        LargeDesktopFont() { desktoppalette::SetDesktopFont("DejaVu Sans", 13); }
        ~LargeDesktopFont() { desktoppalette::SetBuiltInFont(); }
    } font;
    ExpectEveryLabelWhole(Size(1024, 768), "13 points");
}

// Opens the real dialog for the given screen, visits each page through the tree, measures its
// labels and cancels. `size` only marks the failure messages.
void ServerSettingsTest::ExpectEveryLabelWhole(const Size screen, const std::string& size) {
    // A fresh model for each screen, sized before its dialog opens, so no measure of an earlier
    // size remains.
    model = std::make_unique<ServerSettingVariables>();
    model->ComputeDialogSize(screen);
    ModalDialogDriver driver;
    // Counted inside the dialog and checked at the end. A failed ASSERT in the function below
    // leaves only that function, and the count then shows that pages were missed.
    int pages = 0;
    driver.Arm([&](plat::HWND dialog) {
        RZAutoDialogManager* manager = model->GetRootPage()->manager;
        ASSERT_NE(manager, nullptr);
        // The dialog's outer rectangle; within this function it hides the fixture's `frame`
        // settings.
        plat::RECT frame{};
        plat::GetWindowRect(dialog, &frame);
        EXPECT_LE(frame.right - frame.left, screen.Width()) << size;
        EXPECT_LE(frame.bottom - frame.top, screen.Height()) << size;
        std::vector<const VariableDialogPage*> shown;
        for (const auto& top : model->GetRootPage()->subpages) {
            shown.push_back(top.get());
            for (const auto& sub : top->subpages)
                shown.push_back(sub.get());
        }
        for (const VariableDialogPage* page : shown) {
            // The tree's nodes carry the pages' titles, not their internal names, so the title is
            // what finds them.
            RZAutoDialogItem* node =
                RZAutoDialogManager::FindNodeByTitle(model->currentTree, page->GetTitle());
            ASSERT_NE(node, nullptr) << page->GetTitle().GetStr();
            // Selecting the node is what brings up its page. The message is sent, not posted, so
            // the page is in place when its labels are measured.
            plat::SendMessage(manager->GetTree(), plat::TVM_SELECTITEM, plat::TVGN_CARET,
                              reinterpret_cast<plat::LPARAM>(node->treeHandle));
            ExpectLabelsFit(dialog, size + " " + page->GetTitle().GetStr());
            ++pages;
        }
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    userDialog = [](ServerSettingVariables& dialogModel) { return dialogModel.RunDialog(); };
    EXPECT_FALSE(RunServerSettingsDialog());
    EXPECT_EQ(pages, 14) << size;
}

TEST_F(ServerSettingsTest, ScreenshotOfEveryPage) {
    RecordingDialogHost host;
    ModalDialogDriver driver;
    // One entry per page in the order of the walk below, used for the failure message and for the
    // count at the end.
    const char* titles[] = {"Servers",    "GameOptions", "Chat",      "AutoChat", "Chat 2",
                            "PlayerList", "Sounds",      "Music",     "Globe",    "GDIGlobe",
                            "DXGlobe",    "Language",    "PhysUnits", "Design"};
    std::vector<std::string> shown;
    driver.Arm([&](plat::HWND dialog) {
        RZAutoDialogManager* manager = model->GetRootPage()->manager;
        ASSERT_NE(manager, nullptr);
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        std::vector<const VariableDialogPage*> pages;
        for (const auto& top : model->GetRootPage()->subpages) {
            pages.push_back(top.get());
            for (const auto& sub : top->subpages)
                pages.push_back(sub.get());
        }
        for (std::size_t k = 0; k < pages.size(); ++k) {
            RZAutoDialogItem* node =
                RZAutoDialogManager::FindNodeByTitle(model->currentTree, pages[k]->GetTitle());
            ASSERT_NE(node, nullptr) << titles[k];
            plat::SendMessage(manager->GetTree(), plat::TVM_SELECTITEM, plat::TVGN_CARET,
                              reinterpret_cast<plat::LPARAM>(node->treeHandle));
            // The picture is taken inside this function, before the dialog gets back to its own
            // message handling, so the dialog and then each of its direct children are made to
            // paint first.
            plat::UpdateWindow(dialog);
            for (plat::HWND child = plat::GetWindow(dialog, plat::GW_CHILD); child;
                 child = plat::GetWindow(child, plat::GW_HWNDNEXT))
                plat::UpdateWindow(child);
            shown.push_back(manager->GetCurrent()->title.GetStr());
            // The files are numbered from 1 in page order, from online_settings_1.png to
            // online_settings_14.png.
            EXPECT_TRUE(plat::SaveWindowImage(
                dialog, (shots / ("online_settings_" + std::to_string(k + 1) + ".png")).string()));
        }
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    userDialog = [](ServerSettingVariables& dialogModel) { return dialogModel.RunDialog(); };
    EXPECT_FALSE(RunServerSettingsDialog());
    // Catches a walk that stopped early, as an ASSERT inside the function above doesn't end the
    // test.
    EXPECT_EQ(shown.size(), std::size(titles));
    // Visiting every page and then cancelling must announce nothing: selecting a page is not a
    // change.
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
