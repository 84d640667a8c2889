// The many-boards frames' registry: each command with its name, number, keyboard command, tool
// tip and dots, one command per number, those the game, watch and simul frames offer too with
// the same names and texts; on a frame, the board commands act on the window, the kibitzer
// commands start and close the chosen engine, and the broadcaster's transmission switches on
// and off.
#include "app/playwindow/multiwatch/multiwatchcommands.h"

#include "app/boards/board/boardwindow2d.h"
#include "app/chess/gameheader.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/models/tests/recordingsessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/playwindow/multiwatch/multiboardarea.h"
#include "app/playwindow/multiwatch/multiwatchgamekernel.h"
#include "app/playwindow/multiwatch/multiwatchgamewin.h"
#include "app/shell/frames/sessionframes.h"
#include "common/testing/generouswait.h"
#include "common/testing/pumpmessages.h"
#include "framework/window/clipboard.h"
#include "framework/window/tests/pumpandpaint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct RegistryRow {
    const char* name;
    std::uint32_t number;
    int key;
    std::int32_t toolTip;
    bool ellipsis; // the menu text ends in "..."
};

void PrintTo(const RegistryRow& row, std::ostream* out) {
    *out << row.name;
}

// Every command the registry holds beside the application-wide ones.
constexpr RegistryRow kRows[] = {
    {"MultiWatchEditCopyGame", 32973, 53, 1256, false},
    {"MultiWatchEditCopyPosition", 33068, 55, 1260, false},
    {"MultiWatchMaxMinimize", 40367, 210, 2357, true},
    {"MultiWatchCloseSelected", 40368, 211, 2361, true},
    {"ToggleMultiWatchChat", 40066, 175, 1304, true},
    {"ToggleMultiWatchWatchers", 40246, 173, 1513, true},
    {"MaximizeNext", 40438, 217, 2852, true},
    {"AddKibitzer", 40073, 71, 1293, true},
    {"CloseKibitzer", 40075, 72, 1295, false},
    {"CloseAllKibitzers", 40077, 73, 1297, false},
    {"ToggleDefaultKibitzer", 40076, 74, 1687, false},
    {"ViewFlipboard", 32931, 34, 1216, false},
    {"EditGameHeader", 33035, 62, 1274, true},
    {"SendRefreshedGame", 40343, 195, 2174, false},
    {"ServerTransmitPgn", 40347, 197, 2199, true},
    {"AddTransmissions", 40518, 208, 3524, true},
    {"ShowManualClock", 40417, 158, 2667, false},
    {"AnnoPosttext", 40046, 46, 1240, true},
    {"AnnoPretext", 40045, 47, 1242, true},
    {"Toggle Publish PGN", 40535, 157, 3625, false},
    {"ToggleMultiWNotation", 32888, 27, 1211, true},
};

class MultiWatchRegistry : public ::testing::TestWithParam<RegistryRow> {
protected:
    void SetUp() override { SetProgramMessageManager(&messages); }
    void TearDown() override { SetProgramMessageManager(nullptr); }

    ProgramMessageManager messages{0};
};

TEST_P(MultiWatchRegistry, HoldsTheCommandOnceWithItsNameAndKeyboardCommand) {
    const RegistryRow& row = GetParam();
    const MultiWatchCommandMgr registry;
    int found = 0;
    for (const auto& command : registry.GetCommands()) {
        if (command->GetCommandId() != row.number)
            continue;
        ++found;
        EXPECT_EQ(command->GetName(), SString(row.name));
        EXPECT_EQ(command->GetKeyNumber(), row.key);
        EXPECT_EQ(command->GetToolTip(), GetMessageText(row.toolTip));
        EXPECT_NE(GetMessageText(row.toolTip).Len(), 0u);
        EXPECT_EQ(std::string(command->GetMenuText().GetStr()).find("...") != std::string::npos,
                  row.ellipsis);
        EXPECT_NE(dynamic_cast<const MultiWatchCommand*>(command.get()), nullptr)
            << "binds only to a many-boards frame";
    }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, MultiWatchRegistry, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RegistryRow>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

// The application-wide commands and the frame's own share no number, so the menus, keys and
// shortcut lists reach one command per number.
TEST(MultiWatchRegistryNumbers, EachNumberNamesOneCommand) {
    const MultiWatchCommandMgr registry;
    std::map<std::uint32_t, int> numbers;
    for (const auto& command : registry.GetCommands())
        if (command->GetCommandId() != 0)
            ++numbers[command->GetCommandId()];
    for (const auto& [number, count] : numbers)
        EXPECT_EQ(count, 1) << "number " << number;
    EXPECT_EQ(registry.GetCommands().size(),
              RZFrameWndCommandMgr().GetCommands().size() + std::size(kRows));
}

// The commands run on a frame of the many-boards window with boards of watched (or, for a
// chairman, broadcast) sessions.
class MultiWatchCommandRun : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        InstallMultiWatchFrames();
    }
    void TearDown() override {
        if (frame && frame->GetHwnd())
            plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
        Pump();
        sessions.clear();
        MultiWatchFrameWnd::SetContentMaker(nullptr);
        MultiWatchFrameWnd::SetCommandsMaker(nullptr);
        GameWinTest::TearDown();
    }
    WatchSession& NewSession(bool chairman) {
        RZStartGameData start;
        start.sessionId = 5300 + std::int32_t(sessions.size());
        start.firstPlayerId = 701;
        start.secondPlayerId = 702;
        start.firstPlayerName = SString("Orlanda");
        start.secondPlayerName = SString("Grimbald");
        sessions.push_back(std::make_unique<WatchSession>(&lobby, start, chairman));
        return *sessions.back();
    }
    MultiWatchGameWin& OpenFrame(bool chairman, int boards) {
        WatchSession& first = NewSession(chairman);
        frame = static_cast<MultiWatchFrameWnd*>(
            chairman ? MultiBroadcastFrameFactory(first).CreateFrame()
                     : MultiWatchFrameFactory(first).CreateFrame());
        EXPECT_NE(frame, nullptr);
        frame->ShowFrame();
        plat::MoveWindow(frame->GetHwnd(), 0, 0, 1000, 760, 1);
        auto* window = dynamic_cast<MultiWatchGameWin*>(frame->GetManyBoardsWin());
        EXPECT_NE(window, nullptr);
        for (int board = 1; board < boards; ++board)
            EXPECT_TRUE(window->AddSession(NewSession(chairman)));
        ardenix_testing::PumpAndPaint();
        return *window;
    }
    template <class C> bool Run() {
        C command;
        EXPECT_TRUE(command.BindTo(frame));
        return command.Execute();
    }

    RecordingSessionHost lobby{41, SString("Ludo")};
    std::vector<std::unique_ptr<WatchSession>> sessions;
    MultiWatchFrameWnd* frame = nullptr;
};

// Closing the finished games, maximising the next board, maximise/restore and flipping the
// selected one act on the window and report done.
TEST_F(MultiWatchCommandRun, TheBoardCommandsActOnTheWindow) {
    MultiWatchGameWin& window = OpenFrame(false, 3);
    window.GetKernel(0)->GetGameHeader().SetResult(1);
    window.GetKernel(2)->GetGameHeader().SetResult(0);
    EXPECT_TRUE(Run<MultiWatchCloseSelectedCmd>());
    EXPECT_EQ(window.GetKernelCount(), 1);
    ASSERT_TRUE(window.AddSession(NewSession(false)));
    EXPECT_FALSE(window.GetBoardArea()->IsMaximized());
    EXPECT_TRUE(Run<MultiWatchMaximizeNextCmd>());
    EXPECT_TRUE(window.GetBoardArea()->IsMaximized());
    // Maximise/restore gives the grid back and maximises again.
    EXPECT_TRUE(Run<MultiWatchMaxMinimizeCmd>());
    EXPECT_FALSE(window.GetBoardArea()->IsMaximized());
    EXPECT_TRUE(Run<MultiWatchMaxMinimizeCmd>());
    EXPECT_TRUE(window.GetBoardArea()->IsMaximized());
    MultiWatchFlipboardCmd flip;
    ASSERT_TRUE(flip.BindTo(frame));
    ASSERT_NE(window.GetBoardArea()->GetSelectedBoard(), nullptr);
    EXPECT_FALSE(flip.IsChecked());
    EXPECT_TRUE(flip.Execute());
    EXPECT_TRUE(flip.IsChecked());
    EXPECT_TRUE(window.GetBoardArea()->GetSelectedBoard()->IsFlipped());
}

// Copy Game puts the selected board's game on the clipboard, as PGN text among its forms.
TEST_F(MultiWatchCommandRun, CopyGamePutsTheSelectedGameOnTheClipboard) {
    OpenFrame(false, 2);
    Clipboard::Clear();
    EXPECT_TRUE(Run<MultiWatchEditCopyGameCmd>());
    ReleaseHeldClipboard();
    EXPECT_EQ(std::string(Clipboard::PasteString().GetStr()).rfind("[Event", 0), 0u);
}

// The broadcaster's refresh sends the selected board's game; the PGN transmission is not
// checked before it is switched on.
TEST_F(MultiWatchCommandRun, TheBroadcastersRefreshSendsTheGame) {
    OpenFrame(true, 1);
    lobby.sent.clear();
    EXPECT_TRUE(Run<MultiWatchSendRefreshedGameCmd>());
    EXPECT_FALSE(lobby.sent.empty()) << "the whole game went out";
    MultiWatchTransmitPgnCmd transmit;
    ASSERT_TRUE(transmit.BindTo(frame));
    EXPECT_FALSE(transmit.IsChecked());
}

// The kibitzer commands on a frame, with the project's test engine as the engine the user
// chooses.
class MultiWatchKibitzerCommandRun : public MultiWatchCommandRun {
protected:
    void SetUp() override {
        MultiWatchCommandRun::SetUp();
        const std::filesystem::path root = folder / "engines";
        std::filesystem::create_directories(root);
        engines = enginetest::ScratchEngineManager(enginetest::UserEngineFolder(root));
        const std::string description = enginetest::WriteUciDescriptor(
            root, "Fake Kibitzer", ARDENIX_FAKE_UCI_ENGINE, "", "Parameter=handshake\n");
        log = root / "received.log";
        setenv("ARDENIX_FAKE_UCI_LOG", log.c_str(), 1);
        EnginePaneSet::SetEngineChooser(
            [description](ChessEngine64::EngineWrapper& wrapper, int, const auto&) {
                ChessEngine64::EngineSpec spec(SString(ARDENIX_FAKE_UCI_ENGINE),
                                               SString(description.c_str()), 1024);
                return spec.LoadEngine(wrapper);
            });
    }
    void TearDown() override {
        if (frame && frame->GetHwnd())
            plat::DestroyWindow(frame->GetHwnd());
        frame = nullptr;
        Pump();
        EnginePaneSet::SetEngineChooser(nullptr);
        engines.reset();
        unsetenv("ARDENIX_FAKE_UCI_LOG");
        MultiWatchCommandRun::TearDown();
    }
    // What the engine received once it was told to go.
    std::string ReceivedOnceGone() const {
        const auto received = [this] {
            std::ifstream file(log);
            std::stringstream text;
            text << file.rdbuf();
            return text.str();
        };
        ardenix_testing::PumpUntil([&] { return received().find("\ngo") != std::string::npos; });
        return received();
    }

    std::unique_ptr<LoadedEngineManager> engines;
    std::filesystem::path log;
};

// Add Kibitzer starts the chosen engine on the selected board and reports done; Close Kibitzer
// and Close All Kibitzers, enabled only while one runs, close the last one and all of them.
TEST_F(MultiWatchKibitzerCommandRun, TheKibitzerCommandsStartAndCloseTheChosenEngines) {
    MultiWatchGameWin& window = OpenFrame(false, 2);
    MultiWatchAddKibitzerCmd add;
    ASSERT_TRUE(add.BindTo(frame));
    MultiWatchCloseKibitzerCmd close;
    ASSERT_TRUE(close.BindTo(frame));
    MultiWatchCloseAllKibitzersCmd closeAll;
    ASSERT_TRUE(closeAll.BindTo(frame));
    EXPECT_TRUE(add.IsEnabled());
    EXPECT_FALSE(close.IsEnabled()) << "no kibitzer yet";
    EXPECT_FALSE(closeAll.IsEnabled()) << "no kibitzer yet";

    EXPECT_TRUE(add.Execute());
    ASSERT_TRUE(window.HasKibitzer()) << "no engine to wait for";
    EXPECT_NE(ReceivedOnceGone().find("position startpos"), std::string::npos);
    EXPECT_TRUE(close.IsEnabled());
    EXPECT_TRUE(close.Execute());
    EXPECT_FALSE(window.HasKibitzer());
    EXPECT_FALSE(close.IsEnabled());

    EXPECT_TRUE(add.Execute());
    EXPECT_TRUE(add.Execute());
    EXPECT_TRUE(closeAll.IsEnabled());
    EXPECT_TRUE(closeAll.Execute());
    EXPECT_FALSE(window.HasKibitzer());
    EXPECT_FALSE(closeAll.IsEnabled());
    ardenix_testing::PumpAndPaint();
}

// A transmission that sends nothing.
class QuietTransmission : public WatchPgnTransmissionLink {
public:
    void SendHeader() override {}
};

// The broadcaster's PGN transmission goes to the file he chooses, and the command run again
// switches it off.
TEST_F(MultiWatchCommandRun, TheBroadcastersTransmissionGoesToTheChosenFileAndOffAgain) {
    struct ServicesScope {
        ~ServicesScope() { WatchSession::SetServices({}); }
    } scope;
    std::vector<std::string> targets;
    WatchSessionServices services;
    services.askTargetKind = [] { return 1; };
    services.askFile = [](SString& path) {
        path = "/broadcasts/Live.pgn";
        return true;
    };
    services.makeTransmission = [&targets](WatchSession&, const SString& target, const SString&,
                                           const SString&) {
        targets.emplace_back(target.GetStr());
        return std::make_unique<QuietTransmission>();
    };
    WatchSession::SetServices(services);
    OpenFrame(true, 1);
    MultiWatchTransmitPgnCmd transmit;
    ASSERT_TRUE(transmit.BindTo(frame));
    EXPECT_FALSE(transmit.IsChecked());
    EXPECT_TRUE(transmit.Execute());
    EXPECT_TRUE(transmit.IsChecked());
    EXPECT_EQ(targets, std::vector<std::string>{"/broadcasts/Live.pgn"});
    EXPECT_TRUE(transmit.Execute());
    EXPECT_FALSE(transmit.IsChecked());
    EXPECT_EQ(targets.size(), 1u) << "switched off, not started again";
}

} // namespace
