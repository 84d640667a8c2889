#include "app/shell/edition/q11portalwin.h"

#include "app/chess/rzgame.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/window/asynccaller.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/settings/gameserverparams.h"
#include "app/shell/command.h"
#include "app/shell/commandlinefile.h"
#include "app/shell/commands/notbuilt.h"
#include "app/shell/edition/portalconnection.h"
#include "app/shell/edition/q11mainframewnd.h"
#include "app/shell/edition/q11portalcommandmgr.h"
#include "app/shell/frames/chessframewinmgr.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/programenvironment.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/shellversion.h"
#include "app/shell/standinglobals.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "app/toolkit/widgets/touchscreen.h"
#include "framework/window/inputevent.h"
#include "framework/window/zwdata.h"
#include "platform/system/filesystem.h"
#include "platform/system/uiservice.h"
#include "platform/window/accessibility.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// How many play frames the product's manager lists; -1 without that manager.
int CountPlayFrames() {
    const auto* frames = dynamic_cast<const QuarnWinMgr*>(GetFrameWinMgr());
    return frames ? frames->CountPlayFrames() : -1;
}

} // namespace

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;
using shelltest::ScriptedApp;

// Sets up a playing server on a port where nothing answers: the Online item asks for the log-on
// only once a server is known.
void AddServer(ScriptedApp& app) {
    app.GetGameServerParams()->servers.push_back({SString("localhost"), 1, 20});
}

// Runs the program in the test process with fresh folders; the script runs before the loop.
class StartPortalRun : public ::testing::Test {
protected:
    StartPortalRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        SetClosingRequested(false);
    }
    ~StartPortalRun() override {
        SetServerLoginDialog(nullptr);
        SetInternetProbe(nullptr);
    }

    int Run(ScriptedApp& app, std::vector<std::string> words = {}) {
        std::vector<std::string> arguments = {"Ardenix11"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        return app.Main(static_cast<int>(arguments.size()), argv.data());
    }

    static Q11PortalWin* PortalOf(ScriptedApp& app) {
        auto* frame = dynamic_cast<Q11MainFrameWnd*>(app.GetMainFrame());
        return frame ? frame->GetPortal() : nullptr;
    }

    // Runs the function from the message loop once the calls posted before it have ended
    // (they may let waiting messages run, so the step waits one more round).
    static void Later(std::function<void()> step) {
        static std::deque<std::function<void()>> pending;
        pending.push_back(std::move(step));
        GetAsyncCaller()->PostObjectCall(
            [](void*) {
                GetAsyncCaller()->PostObjectCall(
                    [](void*) {
                        std::function<void()> next = std::move(pending.front());
                        pending.pop_front();
                        next();
                    },
                    nullptr);
            },
            nullptr);
    }

    ProgramFolders folders;

private:
    ScopedEnvironment config_;
    ScopedEnvironment data_;
    ScopedEnvironment runtime_;
    ScopedEnvironment bus_;
};

// The portal as the program shows it, written to screenshots/portal.png: the client area is
// the picture, the items lie at the edition's areas with their labels inside them, and the
// highlighted item is drawn differently (underlined, the picture at opacity 90).
TEST_F(StartPortalRun, ScreenshotShowsThePictureWithItsItems) {
    const std::filesystem::path shots = std::filesystem::path(ARDENIX_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string png = (shots / "portal.png").string();
    std::filesystem::remove(png);
    plat::RECT client{};
    Size picture;
    std::vector<CRectangle> areas;
    int labelInkInside = 0;
    int changedWhenHighlighted = 0;
    bool captionless = false;
    ScriptedApp app([&](ScriptedApp& self) {
        Q11PortalWin* portal = PortalOf(self);
        ASSERT_NE(portal, nullptr);
        const plat::HWND frame = self.GetMainFrameHandle();
        captionless = (plat::GetWindowStyle(frame) & plat::WS_CAPTION) == 0;
        plat::GetClientRect(frame, &client);
        picture = portal->GetPictureSize();
        TouchScreen* screen = portal->GetTouchScreen();
        for (const auto& item : screen->GetItems())
            areas.push_back(item->GetRect());
        plat::UpdateWindow(frame);
        plat::UpdateWindow(screen->GetHWND());
        // Normal pixels of the first item, then the same with the item highlighted.
        plat::HDC dc = plat::GetDC(screen->GetHWND());
        const CRectangle first = areas.front();
        std::vector<plat::COLORREF> before;
        for (int x = first.Left(); x < first.Left() + first.GetWidth(); x += 3)
            for (int y = first.Top(); y < first.Top() + first.GetHeight(); y += 3)
                before.push_back(plat::GetPixel(dc, x, y));
        // Label ink (light pixels) of the quit item stays inside its area.
        const CRectangle quit = areas.back();
        for (int x = quit.Left(); x < quit.Left() + quit.GetWidth(); ++x)
            for (int y = quit.Top(); y < quit.Top() + quit.GetHeight(); ++y)
                labelInkInside += (plat::GetPixel(dc, x, y) & 0xFF) > 200;
        screen->MouseMove(MouseEvent(screen, Point(first.Left() + 5, first.Top() + 5)));
        std::size_t index = 0;
        for (int x = first.Left(); x < first.Left() + first.GetWidth(); x += 3)
            for (int y = first.Top(); y < first.Top() + first.GetHeight(); y += 3)
                changedWhenHighlighted += plat::GetPixel(dc, x, y) != before[index++];
        plat::ReleaseDC(screen->GetHWND(), dc);
        EXPECT_TRUE(plat::SaveWindowImage(frame, png));
        plat::PostMessage(frame, plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_TRUE(captionless);
    EXPECT_GE(picture.Width(), Q11PortalWin::kMinPictureWidth);
    EXPECT_GE(picture.Height(), Q11PortalWin::kMinPictureHeight);
    EXPECT_EQ(client.right, picture.Width());
    EXPECT_EQ(client.bottom, picture.Height());
    // Play, online, training and quit at the edition's areas.
    ASSERT_EQ(areas.size(), 4u);
    const int tops[] = {313, 363, 409, 455};
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].Left(), 108);
        EXPECT_EQ(areas[i].Top(), tops[i]);
        EXPECT_EQ(areas[i].GetWidth(), 210);
        EXPECT_EQ(areas[i].GetHeight(), 32);
    }
    EXPECT_GT(labelInkInside, 20);
    EXPECT_GT(changedWhenHighlighted, 10);
    EXPECT_TRUE(std::filesystem::exists(png));
}

namespace {

// The portal's items as a screen reader reads them, and the one the keyboard lit (-1: none).
struct ReadPortal {
    std::vector<std::string> names;
    int lit = -1;
};

ReadPortal ReadPortalItems(TouchScreen& screen) {
    plat::AccessibleQuery query;
    EXPECT_TRUE(screen.DescribeAccessible(query));
    ReadPortal read;
    for (std::size_t at = 0; at < query.items.size(); ++at) {
        const plat::AccessibleItem& item = query.items[at];
        read.names.push_back(item.name);
        EXPECT_EQ(item.role, plat::AccessibleRole::PushButton) << item.name;
        EXPECT_EQ(item.selected, item.focused) << item.name;
        if (item.focused)
            read.lit = static_cast<int>(at);
    }
    return read;
}

} // namespace

// The arrows and Tab light the next or previous item round the ends, Return and Space choose
// the lit item, keys with Ctrl or Alt and other keys go on to the frame (whose Space, with no
// item lit, is Play); a screen reader reads the items as push buttons by their labels and
// presses an item that exists. The Online item without a server says so, which shows that it
// was chosen.
TEST_F(StartPortalRun, TheKeysAndTheScreenReaderLightAndChooseThePortalsItems) {
    struct Key {
        const char* name;
        std::uint16_t code;
        std::uint16_t modifier;
        bool taken;
        int litAfter;
        bool chooses;
        // The command of the frame's shortcuts the key ran; empty for none.
        const char* frameRan;
    };
    std::vector<std::string> names;
    std::vector<std::string> wrongSteps;
    std::size_t chosenByReader = 0;
    int playFrames = 0;
    ScriptedApp app([&](ScriptedApp& self) {
        plat::RecordingUiService ui;
        plat::UiService* previous = plat::SetUiService(&ui);
        SetInternetProbe([] { return true; });
        Q11PortalWin* portal = PortalOf(self);
        ASSERT_NE(portal, nullptr);
        TouchScreen& screen = *portal->GetTouchScreen();
        names = ReadPortalItems(screen).names;
        // The mouse leaves no item lit for the keyboard.
        screen.MouseMove(MouseEvent(&screen, Point(1, 1)));
        const char* const play = "Play against the engine";
        for (const Key& key : {Key{"Space with none lit", KEY_SPACE, 0, true, -1, false, play},
                               Key{"Up with none lit", KEY_UP, 0, true, 3, false, ""},
                               Key{"Down round the end", KEY_DOWN, 0, true, 0, false, ""},
                               Key{"Right", KEY_RIGHT, 0, true, 1, false, ""},
                               Key{"Tab", KEY_TAB, 0, true, 2, false, ""},
                               Key{"Shift+Tab", KEY_TAB, KeyShift, true, 1, false, ""},
                               Key{"Left", KEY_LEFT, 0, true, 0, false, ""},
                               Key{"Up round the start", KEY_UP, 0, true, 3, false, ""},
                               Key{"Shift+Down", KEY_DOWN, KeyShift, true, 0, false, ""},
                               Key{"Ctrl+Down", KEY_DOWN, KeyMod1, false, 0, false, ""},
                               Key{"Alt+Up", KEY_UP, KeyMod2, false, 0, false, ""},
                               Key{"Down to Online", KEY_DOWN, 0, true, 1, false, ""},
                               Key{"A letter", KEY_A, 0, false, 1, false, ""},
                               Key{"Return", KEY_RETURN, 0, true, 1, true, ""},
                               Key{"Space", KEY_SPACE, 0, true, 1, true, ""}}) {
            ui.boxes.clear();
            Command::SetCurrentText(SString());
            const bool taken = portal->KeyInput(KeyEvent(0, KeyCode(key.code, key.modifier), 1));
            const int lit = ReadPortalItems(screen).lit;
            const bool chose = !ui.boxes.empty();
            const std::string ran = Command::GetCurrentText().GetStr();
            if (taken != key.taken || lit != key.litAfter || chose != key.chooses ||
                ran != key.frameRan)
                wrongSteps.push_back(std::string(key.name) + ": taken " + std::to_string(taken) +
                                     ", lit " + std::to_string(lit) + ", chose " +
                                     std::to_string(chose) + ", ran '" + ran + "'");
        }
        ui.boxes.clear();
        EXPECT_TRUE(screen.DoAccessibleAction(plat::AccessiblePress, 1));
        EXPECT_FALSE(screen.DoAccessibleAction(plat::AccessiblePress, 4));
        EXPECT_FALSE(screen.DoAccessibleAction(plat::AccessiblePress, -1));
        EXPECT_FALSE(screen.DoAccessibleAction(plat::AccessiblePress + 1, 1));
        chosenByReader = ui.boxes.size();
        // Return on the first item opens the play window; pressed, the first item brings it
        // back and the last one ends the program.
        EXPECT_TRUE(portal->KeyInput(KeyEvent(0, KeyCode(KEY_UP, 0), 1)));
        EXPECT_EQ(ReadPortalItems(screen).lit, 0);
        EXPECT_TRUE(portal->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN, 0), 1)));
        playFrames = CountPlayFrames();
        EXPECT_TRUE(screen.DoAccessibleAction(plat::AccessiblePress, 0));
        plat::SetUiService(previous);
        EXPECT_TRUE(screen.DoAccessibleAction(plat::AccessiblePress, 3));
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(playFrames, 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Online", "Training", "Quit"}));
    EXPECT_EQ(wrongSteps, std::vector<std::string>{});
    EXPECT_EQ(chosenByReader, 1u);
}

// The training database a disc's viewer file names opens from the first two discs only: the
// viewer file of a third disc is not looked at.
TEST_F(StartPortalRun, AViewersTrainingDatabaseOpensFromTheFirstTwoDiscsOnly) {
    for (const int viewerDisc : {2, 3}) {
        const std::filesystem::path discs = folders.root / ("discs" + std::to_string(viewerDisc));
        std::string table;
        for (int disc = 1; disc <= 3; ++disc) {
            const std::filesystem::path mount = discs / ("disc" + std::to_string(disc));
            std::filesystem::create_directories(mount);
            table += "/dev/sr" + std::to_string(disc) + " " + mount.string() + " iso9660 ro 0 0\n";
        }
        const std::filesystem::path viewer = discs / ("disc" + std::to_string(viewerDisc));
        std::ofstream(viewer / "ArdenixViewer.ini") << "[Run]\nDatabase=Viewer.rzh\n";
        {
            RzgDatabase database(SString((viewer / "Viewer.rzh").c_str()), true, false);
            RZGame game = rzgtest::MakeGame(1, 6);
            database.AppendGame(&game);
        }
        std::ofstream(discs / "mounts") << table;
        SetMountTableFile((discs / "mounts").string());
        std::string opened;
        ScriptedApp app([&](ScriptedApp& self) {
            if (Database* database = PortalOf(self)->LocateTrainingDatabase(0)) {
                opened = plat::ToLinuxPath(database->path.GetStr());
                GetDBManager()->CloseDatabase(database);
            }
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(Run(app), 0);
        SetMountTableFile("");
        EXPECT_EQ(opened, viewerDisc <= 2 ? (viewer / "Viewer.rzh").string() : "")
            << "viewer on disc " << viewerDisc;
    }
}

// Pressing Escape in the portal shuts the main frame, which quits and saves the settings.
TEST_F(StartPortalRun, EscapeEndsTheProgram) {
    ScriptedApp app([&](ScriptedApp& self) {
        Q11PortalWin* portal = PortalOf(self);
        ASSERT_NE(portal, nullptr);
        EXPECT_TRUE(portal->KeyInput(KeyEvent(0, KeyCode(KEY_ESCAPE, 0), 1)));
    });
    EXPECT_EQ(Run(app), 0);
}

// Ten idle minutes start the name tune (on a hand-driven clock); choosing an item stops it
// and the idle timer, and the play item opens the play window in place of the portal.
TEST_F(StartPortalRun, IdleTimeStartsTheTuneAndAnItemStopsIt) {
    bool playedAfterIdle = false;
    bool playedBeforeIdle = true;
    bool stoppedByItem = false;
    bool timerStopped = false;
    int playFrames = 0;
    bool mainHidden = false;
    ScriptedApp app([&](ScriptedApp& self) {
        Q11PortalWin* portal = PortalOf(self);
        ASSERT_NE(portal, nullptr);
        // The hand-driven clock runs on with the real time afterwards, so that the program's
        // other timers keep working until it ends.
        TimerManager& timers = GetPZWData()->GetTimerManager();
        auto offset = std::make_shared<std::uint64_t>(timers.Now());
        const auto realStart = std::chrono::steady_clock::now();
        timers.SetClock([offset, realStart] {
            const auto real = std::chrono::steady_clock::now() - realStart;
            return *offset + std::chrono::duration_cast<std::chrono::milliseconds>(real).count();
        });
        // Ten minutes less a second leave the tune silent; the last second starts it.
        *offset += Q11PortalWin::kIdleTimeout - 1000;
        timers.Tick();
        playedBeforeIdle = GetNameTunePlayer()->IsPlaying();
        *offset += 1000;
        timers.Tick();
        playedAfterIdle = GetNameTunePlayer()->IsPlaying();
        portal->GetTouchScreen()->GetItems().front()->Choose();
        stoppedByItem = !GetNameTunePlayer()->IsPlaying();
        timerStopped = !portal->IsIdleTimerRunning();
        playFrames = CountPlayFrames();
        mainHidden = !plat::IsWindowVisible(self.GetMainFrameHandle());
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_FALSE(playedBeforeIdle);
    EXPECT_TRUE(playedAfterIdle);
    EXPECT_TRUE(stoppedByItem);
    EXPECT_TRUE(timerStopped);
    EXPECT_EQ(playFrames, 1);
    EXPECT_TRUE(mainHidden);
}

// The start window hides while other windows are open and comes back when the last of them
// closes; while another stays open it stays hidden.
TEST_F(StartPortalRun, TheStartWindowComesBackWhenTheLastOtherWindowCloses) {
    bool hiddenWithTwo = false;
    bool hiddenWithOne = false;
    bool shownWithNone = false;
    ScriptedApp app([&](ScriptedApp& self) {
        auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
        ASSERT_NE(frames, nullptr);
        CGameFrameWnd* first = frames->SwitchToPlayFrame();
        ASSERT_NE(first, nullptr);
        CGameFrameWnd* second = frames->NewPlayFrame();
        ASSERT_NE(second, nullptr);
        const plat::HWND main = self.GetMainFrameHandle();
        hiddenWithTwo = !plat::IsWindowVisible(main);
        plat::DestroyWindow(second->GetHwnd());
        hiddenWithOne = !plat::IsWindowVisible(main);
        plat::DestroyWindow(first->GetHwnd());
        shownWithNone = plat::IsWindowVisible(main);
        plat::PostMessage(main, plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_TRUE(hiddenWithTwo);
    EXPECT_TRUE(hiddenWithOne);
    EXPECT_TRUE(shownWithNone);
}

// A second click on the online item while its log-on runs starts nothing; with an online
// window open the item brings it forward, and the main frame refuses to close.
TEST_F(StartPortalRun, LogOnRunsOnceAndAnOpenOnlineWindowHoldsTheProgram) {
    int dialogs = 0;
    SString offeredUser;
    int lobbies = 0;
    bool mainClosed = true;
    bool closingRequested = true;
    ScriptedApp app([&](ScriptedApp& self) {
        Q11PortalWin* portal = PortalOf(self);
        ASSERT_NE(portal, nullptr);
        self.GetFrameParams()->loginName = SString("Tester");
        AddServer(self);
        TouchScreenItem& online = *portal->GetTouchScreen()->GetItems()[1];
        SetServerLoginDialog([&](LogonIdentity& identity) {
            ++dialogs;
            offeredUser = identity.userName;
            online.Choose(); // a second click while the dialog is up
            return true;
        });
        online.Choose();
        lobbies = GetFrameWinMgr()->CountFramesOfClass<QuarnLobbyFrameWnd>();
        online.Choose(); // brings the open window forward, no second dialog
        EXPECT_FALSE(portal->MayCloseFrame());
        plat::SendMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        mainClosed = !plat::IsWindow(self.GetMainFrameHandle());
        closingRequested = IsClosingRequested();
        // Closing the online window lets the program end.
        auto* lobby = GetFrameWinMgr()->FindFrameOfClass<QuarnLobbyFrameWnd>();
        plat::SendMessage(lobby->GetHwnd(), plat::WM_CLOSE, 0, 0);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(offeredUser, SString("Tester"));
    EXPECT_EQ(lobbies, 1);
    EXPECT_FALSE(mainClosed);
    EXPECT_FALSE(closingRequested);
}

// Without a connection the user is asked first; Cancel ends the log-on silently.
TEST_F(StartPortalRun, NoConnectionAsksAndCancelStopsTheLogOn) {
    int dialogs = 0;
    ScriptedApp app([&](ScriptedApp& self) {
        plat::RecordingUiService ui;
        plat::UiService* previous = plat::SetUiService(&ui);
        ui.ScriptAnswers({2}); // Cancel
        SetInternetProbe([] { return false; });
        AddServer(self);
        SetServerLoginDialog([&](LogonIdentity&) { return ++dialogs > 0; });
        PortalOf(self)->GetTouchScreen()->GetItems()[1]->Choose();
        EXPECT_EQ(ui.boxes.size(), 1u);
        plat::SetUiService(previous);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(dialogs, 0);
}

// Without a playing server set up the online item says so in a message box (naming the page
// that opens next); the training
// item starts the play window's tactical training.
TEST_F(StartPortalRun, OnlineWithoutServerSaysSoAndTrainingGoesToThePlayWindow) {
    std::vector<std::string> texts;
    ScriptedApp app([&](ScriptedApp& self) {
        plat::RecordingUiService ui;
        plat::UiService* previous = plat::SetUiService(&ui);
        SetInternetProbe([] { return true; });
        const auto& items = PortalOf(self)->GetTouchScreen()->GetItems();
        items[1]->Choose();
        items[2]->Choose();
        for (const plat::RecordedMessageBox& box : ui.boxes)
            texts.push_back(box.text);
        plat::SetUiService(previous);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    ASSERT_EQ(texts.size(), 1u) << "Training starts the play window's tactical training";
    EXPECT_EQ(texts[0], std::string("No playing server is set up. Enter its host and port on the "
                                    "Servers page of the online settings, which opens now."));
}

// A file named on the command line, and what the user is told about it.
struct CommandLineCase {
    const char* name;
    const char* file;
    int games; // a native database of that many games; -1: no such file; -2: no database
    int gameFrames;
    // The message, from the file's path; none for a file that opens.
    std::function<std::string(const SString&)> message;
};

std::ostream& operator<<(std::ostream& out, const CommandLineCase& c) {
    return out << c.name;
}

// Makes the case's file; answers the first game's moves (0 without games).
int MakeCommandLineFile(const CommandLineCase& c, const std::filesystem::path& file) {
    if (c.games == -2)
        std::ofstream(file) << "this is no database\n";
    if (c.games < 0)
        return 0;
    RzgDatabase database(SString(file.c_str()), true, false);
    int firstMoves = 0;
    for (int i = 0; i < c.games; ++i) {
        RZGame game = rzgtest::MakeGame(7 + static_cast<unsigned>(i), 6 + 2 * i);
        if (i == 0)
            firstMoves = game.body.CountMoves();
        database.AppendGame(&game);
    }
    return firstMoves;
}

class CommandLineFileRun : public StartPortalRun,
                           public ::testing::WithParamInterface<CommandLineCase> {};

// The file opens into a game frame that shows its first game, with no message; a missing,
// empty or foreign file opens no window and one message says why.
TEST_P(CommandLineFileRun, OpensTheFirstGameIntoAGameFrameOrSaysWhyNot) {
    const CommandLineCase& c = GetParam();
    const std::filesystem::path file = folders.root / c.file;
    const int firstMoves = MakeCommandLineFile(c, file);
    std::vector<plat::RecordedMessageBox> boxes;
    int gameFrames = -1;
    SString shownFrom;
    int shownNumber = -1;
    int moves = -1;
    ScriptedApp app([&](ScriptedApp& self) {
        static plat::RecordingUiService ui;
        ui.boxes.clear();
        static plat::UiService* previous = nullptr;
        previous = plat::SetUiService(&ui);
        Later([&] {
            boxes = ui.boxes;
            ChessFrameWinMgr* frames = GetChessFrameWinMgr();
            gameFrames = frames->CountGameFrames();
            if (CGameFrameWnd* game = frames->GetLastGameFrame()) {
                shownFrom = game->GetDatabasePath();
                shownNumber = game->GetGameNumber();
                moves = game->GetGame().body.CountMoves();
            }
            plat::SetUiService(previous);
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
    });
    EXPECT_EQ(Run(app, {file.string()}), 0);
    std::string shown;
    for (const plat::RecordedMessageBox& box : boxes)
        shown += box.text + "\n";
    if (!c.message) {
        EXPECT_TRUE(boxes.empty()) << "an opened file needs no message:\n" << shown;
    } else {
        ASSERT_EQ(boxes.size(), 1u) << "the user is told why once:\n" << shown;
        EXPECT_NE(boxes[0].text.find(c.message(SString(file.c_str()))), std::string::npos) << shown;
    }
    EXPECT_EQ(gameFrames, c.gameFrames);
    if (c.gameFrames > 0) {
        EXPECT_EQ(shownNumber, 1);
        EXPECT_EQ(std::filesystem::path(shownFrom.GetStr()), file);
        EXPECT_EQ(moves, firstMoves) << "the first game's moves";
    }
}

std::string Text(SString (*make)(const SString&), const SString& path) {
    return make(path).GetStr();
}

INSTANTIATE_TEST_SUITE_P(
    Files, CommandLineFileRun,
    ::testing::Values(CommandLineCase{"TwoGames", "two games.rzh", 2, 1, nullptr},
                      CommandLineCase{"Missing", "none.rzh", -1, 0,
                                      [](const SString& path) {
                                          return Text(&CommandLineFileMissingText, path);
                                      }},
                      CommandLineCase{"NoGame", "empty.rzh", 0, 0,
                                      [](const SString& path) {
                                          return Text(&CommandLineFileUnreadableText, path);
                                      }},
                      // The database manager names the file it cannot open.
                      CommandLineCase{
                          "NoDatabase", "notes.txt", -2, 0,
                          [](const SString& path) { return std::string(path.GetStr()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineFileTexts, NameTheFileAndWhy) {
    EXPECT_EQ(CommandLineFileMissingText(SString("/x/none.pgn")),
              SString("Ardenix cannot open \"none.pgn\": there is no such file."));
}

// Switches begin with "-" or "/"; an absolute path, which on Linux begins with "/" too, stays
// a document.
TEST(CommandLineFile, AnAbsolutePathIsADocumentNotASwitch) {
    const std::pair<const char*, bool> words[] = {
        {"-engine", true},    {"/engine", true}, {"/home/user/games.pgn", false}, {"/tmp", false},
        {"games.pgn", false}, {"-", false},      {"/two games.pgn/", false}};
    for (const auto& [word, isSwitch] : words)
        EXPECT_EQ(RZApp::IsSwitchWord(word), isSwitch) << word;
}

// A file whose name begins with "-" is opened when it exists, and "--" ends the switches:
// each word after it is a document, even one that looks like a switch.
TEST(CommandLineFile, AnExistingFileOrAWordAfterTwoDashesIsADocument) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix_dash_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "-notes.pgn") << "[Event \"x\"]\n\n*\n";
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const struct {
        std::vector<std::string> words;
        const char* document;
    } cases[] = {
        {{"-notes.pgn"}, "-notes.pgn"},
        {{"-missing.pgn"}, ""},
        {{"-engine", "games.pgn"}, "games.pgn"},
        {{"--", "-engine"}, "-engine"},
        {{"--", "--"}, "--"},
        {{"--", "/engine", "games.pgn"}, "/engine"},
    };
    for (const auto& c : cases) {
        RZCommandLineInfo info;
        RZApp::ParseArguments(c.words, info);
        EXPECT_EQ(std::string(info.fileToOpen.GetStr()), c.document) << c.words.back();
    }
    std::filesystem::current_path(cwd);
    std::filesystem::remove_all(folder);
}

// The updater's answer comes as a switch: "iup_ok" and "iup_notok" set the result, another
// switch leaves it, and the same word without its dash is a document.
TEST(CommandLineFile, TheUpdatersAnswerSetsTheUpdateResult) {
    const struct {
        const char* word;
        int result;
        const char* document;
    } cases[] = {{"-iup_ok", 1, ""},
                 {"-iup_notok", -1, ""},
                 {"-iup_later", 0, ""},
                 {"iup_notok", 0, "iup_notok"}};
    for (const auto& c : cases) {
        RZCommandLineInfo info;
        RZApp::ParseArguments({c.word}, info);
        EXPECT_EQ(info.updateResult, c.result) << c.word;
        EXPECT_STREQ(info.fileToOpen.GetStr(), c.document) << c.word;
    }
}

// A relative name is made absolute at start-up: the file opens later, from the loop.
TEST(CommandLineFile, ARelativeNameIsTakenFromTheWorkingFolder) {
    ScriptedApp app;
    RZCommandLineInfo info;
    info.fileToOpen = SString("games/two.pgn");
    app.ProcessCommandLineInfo(info);
    EXPECT_EQ(std::filesystem::path(info.fileToOpen.GetStr()),
              std::filesystem::current_path() / "games" / "two.pgn");
}

// The start words: "engine" opens the play window, "login" the log-on dialog, none leaves the
// portal up; each runs from the message loop, after start-up.
TEST_F(StartPortalRun, StartWordsRunTheirPortalActionFromTheLoop) {
    struct Case {
        const char* word;
        int playFrames;
        int dialogs;
    };
    for (const Case& c : {Case{"-engine", 1, 0}, Case{"-login", 0, 1}, Case{nullptr, 0, 0}}) {
        SCOPED_TRACE(c.word ? c.word : "none");
        int playFrames = -1;
        int dialogs = 0;
        int playFramesBeforeLoop = -1;
        SetServerLoginDialog([&](LogonIdentity&) {
            ++dialogs;
            return false;
        });
        ScriptedApp app([&](ScriptedApp& self) {
            AddServer(self);
            playFramesBeforeLoop = CountPlayFrames();
            // The check waits while the play window is being switched to (its switch lets
            // waiting messages run, this check among them).
            static std::function<void()> check;
            check = [&] {
                if (GetFrameWinMgr()->IsSwitching())
                    return Later(check);
                playFrames = CountPlayFrames();
                plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
            };
            Later(check);
        });
        std::vector<std::string> words;
        if (c.word)
            words.emplace_back(c.word);
        EXPECT_EQ(Run(app, words), 0);
        EXPECT_EQ(playFramesBeforeLoop, 0);
        EXPECT_EQ(playFrames, c.playFrames);
        EXPECT_EQ(dialogs, c.dialogs);
    }
}

// The portal's play command, run in the portal, opens the play window only once the current
// message has been handled.
TEST_F(StartPortalRun, ThePlayCommandActsAfterTheCurrentMessage) {
    int framesRightAfter = -1;
    int framesLater = -1;
    bool ran = false;
    ScriptedApp app([&](ScriptedApp& self) {
        OpenQuarnWindowCmd play;
        ran = play.Run();
        framesRightAfter = CountPlayFrames();
        static std::function<void()> check;
        check = [&] {
            if (GetFrameWinMgr()->IsSwitching())
                return Later(check);
            framesLater = CountPlayFrames();
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        };
        Later(check);
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(framesRightAfter, 0);
    EXPECT_EQ(framesLater, 1);
}

// The main close handler refuses while a dialog is open or automatic play runs; a refused
// close leaves the closing-requested flag down (automatic play goes on) and the frame up.
TEST_F(StartPortalRun, ARefusedCloseChangesNothing) {
    bool upAfterDialog = false;
    bool upAfterAutoPlay = false;
    bool requestedAfterRefusals = true;
    ScriptedApp app([&](ScriptedApp& self) {
        const plat::HWND frame = self.GetMainFrameHandle();
        SetClosingRequested(false);
        GetFrameWinMgr()->NoteDialog(frame, true);
        plat::SendMessage(frame, plat::WM_CLOSE, 0, 0);
        upAfterDialog = plat::IsWindow(frame);
        GetFrameWinMgr()->NoteDialog(frame, false);
        EnterAutoPlayLoop();
        plat::SendMessage(frame, plat::WM_CLOSE, 0, 0);
        upAfterAutoPlay = plat::IsWindow(frame);
        requestedAfterRefusals = IsClosingRequested();
        LeaveAutoPlayLoop();
        plat::PostMessage(frame, plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_TRUE(upAfterDialog);
    EXPECT_TRUE(upAfterAutoPlay);
    EXPECT_FALSE(requestedAfterRefusals);
    EXPECT_TRUE(IsClosingRequested());
    SetClosingRequested(false);
}

// A design change that only switched the edition renames the main frame after the edition and
// retitles it; the same flag among other changes, or another kind of event, leaves it alone.
TEST_F(StartPortalRun, AnEditionSwitchRenamesTheMainFrame) {
    std::vector<std::string> names;
    std::vector<std::string> titles;
    std::string edition;
    ScriptedApp app([&](ScriptedApp& self) {
        RZMainFrameWnd* frame = self.GetMainFrame();
        edition = GetShellVersion()->GetName().GetStr();
        const auto note = [&] {
            names.push_back(frame->GetName().GetStr());
            titles.push_back(plat::GetWindowText(frame->GetHwnd()));
        };
        frame->SetTitle("Before");
        for (const std::pair<std::int32_t, std::int32_t>& event :
             {std::pair{DesignChangeEvent::kKind,
                        DesignChangeEvent::kEditionSwitched | DesignChangeEvent::kWindowDesign},
              std::pair{16, DesignChangeEvent::kEditionSwitched},
              std::pair{DesignChangeEvent::kKind, DesignChangeEvent::kEditionSwitched}}) {
            AppEvent change(event.first, event.second);
            BroadcastAppEvent(change);
            note();
        }
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "Main", edition}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Before", "Before", edition}));
}

// A text from another start is shown as "Received '<text>'".
TEST_F(StartPortalRun, AReceivedTextIsShown) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    ScriptedApp app([&](ScriptedApp& self) {
        self.GetMainFrame()->ShowReceivedText("hello");
        self.GetMainFrame()->ShowReceivedText(nullptr);
        plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(Run(app), 0);
    plat::SetUiService(previous);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes.front().text.find("Received 'hello'"), std::string::npos);
}

TEST(StartPortal, TheClientRectangleIsCentredOnTheWorkArea) {
    const CRectangle first =
        Q11MainFrameWnd::PortalClientRect(plat::RECT{0, 0, 1280, 1024}, Size(700, 500));
    EXPECT_EQ(first, CRectangle(290, 262, 990, 762));
    const CRectangle second =
        Q11MainFrameWnd::PortalClientRect(plat::RECT{0, 0, 1280, 1000}, Size(701, 501));
    EXPECT_EQ(second.Left(), 290);
    EXPECT_EQ(second.Top(), 250);
}

TEST(StartPortal, LabelsShrinkFrom18To15) {
    struct Case {
        int fitsFrom; // the largest size whose width is below the area less 2; 0 for none
        int expected;
    };
    for (const Case& c : {Case{18, 18}, Case{17, 17}, Case{16, 16}, Case{15, 15}, Case{0, 15}}) {
        const int size = Q11PortalWin::ChooseLabelSize(
            [&](int height) { return height <= c.fitsFrom ? 100 : 300; }, 200);
        EXPECT_EQ(size, c.expected) << c.fitsFrom;
    }
    // A width of exactly the area less 2 does not fit.
    EXPECT_EQ(Q11PortalWin::ChooseLabelSize([](int) { return 198; }, 200), 15);
}

TEST(StartPortal, PictureNamesFallBackToTheStandardPictureInAnyCase) {
    EXPECT_NE(Q11PortalWin::FindPictureFile(SString("Portal")).GetFull().Len(), 0u);
    EXPECT_NE(Q11PortalWin::FindPictureFile(SString("PORTAL")).GetFull().Len(), 0u);
    EXPECT_EQ(Q11PortalWin::FindPictureFile(SString("NoSuchPicture")).GetFull().Len(), 0u);
}

// The picture decoded ahead while the program starts is the one its file gives, pixel for
// pixel; it is taken once, and a later portal reads the file again.
TEST(StartPortal, ThePictureDecodedAheadIsTheFilesPicture) {
    Q11PortalWin::PrefetchPicture();
    const Bitmap ahead = Q11PortalWin::LoadPicture();
    const Bitmap again = Q11PortalWin::LoadPicture();
    ASSERT_GT(ahead.GetSize().Width(), 0);
    EXPECT_EQ(ahead.GetSize(), again.GetSize());
    EXPECT_NE(ahead, again);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("portal-ahead-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto saved = [&](const Bitmap& picture, const char* name) {
        const std::filesystem::path file = folder / name;
        EXPECT_EQ(picture.Save(DirEntry(SString(file.c_str()))), ERR_NONE);
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string aheadBytes = saved(ahead, "ahead.png");
    EXPECT_FALSE(aheadBytes.empty());
    EXPECT_TRUE(aheadBytes == saved(again, "again.png"));
    std::filesystem::remove_all(folder);
}

} // namespace
