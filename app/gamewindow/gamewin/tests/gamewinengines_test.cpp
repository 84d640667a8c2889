// The game window's engine panes: a seventh pane refused (six panes, or no display flag
// 0x4000), panes standing in slots 26 to 31, hiding a pane removing it with its engine unless
// the window switched that off (slot 31 too), the main pane's line count kept within 1 to 64,
// the link answering no main engine without panes, and the A/B analysis's wait that ends.
#include "app/engines/configuredengine.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/notation/gamekernelgamewinlink.h"
#include "app/panes/notation/notationpaneset.h"
#include "app/panes/notation/notationwindow.h"
#include "app/settings/rzconfig.h"
#include "app/settings/searchinfoparams.h"
#include "common/testing/generouswait.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GameWinEngineTest = GameWinTest;

TEST_F(GameWinEngineTest, ASeventhPaneIsRefused) {
    ClockedGameWin& win = MakeWindow();
    EnginePaneSet& set = *win.GetEnginePaneSet();
    EXPECT_EQ(win.GetKernelLink()->GetMainEngine(), nullptr);
    EXPECT_TRUE(win.CanAddEnginePane());
    for (int i = 0; i < EnginePaneSet::kMaxPanes; ++i) {
        EngineOutputWindow* pane = set.CreateNextPane();
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(win.panes[ClockedGameWin::kFirstEngineSlot + i], pane);
    }
    EXPECT_FALSE(win.CanAddEnginePane()) << "six panes";
    EXPECT_FALSE(win.AddDefaultEnginePane());
    EXPECT_EQ(win.CountEnginePanes(), EnginePaneSet::kMaxPanes);
    set.RemovePaneAt(5);
    EXPECT_TRUE(win.CanAddEnginePane());
    win.GetKernelLink()->SetDisplayFlags(~ClockedGameWin::kFlagEnginePanes);
    EXPECT_FALSE(win.CanAddEnginePane()) << "no display flag 0x4000";
    EXPECT_FALSE(win.EnginePanesAllowed());
    EXPECT_FALSE(win.AddKibitzer());
}

// The state word of a long operation reaches the engine panes, the notation panes and the
// book pane's rule; all bits again give everything back.
TEST_F(GameWinEngineTest, TheStateWordReachesEveryPaneOfTheWindow) {
    ClockedGameWin& win = MakeWindow();
    EngineOutputWindow* pane = win.GetEnginePaneSet()->CreateNextPane();
    NotationPaneSet* notation = win.GetKernelLink()->GetNotationPanes();
    ASSERT_NE(notation, nullptr);
    ASSERT_NE(notation->GetFullPane(), nullptr);
    const std::uint32_t narrow =
        ~(ClockedGameWin::kFlagEnginePanes | ClockedGameWin::kFlagAnnotation);
    win.SetStateFlags(narrow);
    EXPECT_EQ(win.GetDisplayFlags(), narrow);
    EXPECT_EQ(win.GetKernel()->GetDisplayFlags(), narrow);
    EXPECT_EQ(static_cast<std::uint32_t>(notation->GetFullPane()->GetDisplayFlags()), narrow);
    EXPECT_FALSE(win.CanAddEnginePane());
    EXPECT_FALSE(pane->AreEnginesAllowed());
    win.SetStateFlags(0xFFFFFFFFu);
    EXPECT_EQ(static_cast<std::uint32_t>(notation->GetFullPane()->GetDisplayFlags()), 0xFFFFFFFFu);
    EXPECT_TRUE(win.CanAddEnginePane());
    EXPECT_TRUE(pane->AreEnginesAllowed());
}

// Opening an engine pane takes the default engine of the game's variant: without the stored
// engine descriptions, or with six panes, nothing opens.
TEST_F(GameWinEngineTest, AnEnginePaneOpensOnlyWithADefaultEngineAndRoom) {
    ClockedGameWin& win = MakeWindow();
    EXPECT_FALSE(win.OpenEnginePane()) << "no engine descriptions";
    EXPECT_EQ(win.CountEnginePanes(), 0);
    for (int i = 0; i < EnginePaneSet::kMaxPanes; ++i)
        win.GetEnginePaneSet()->CreateNextPane();
    EXPECT_FALSE(win.OpenEnginePane()) << "six panes";
    EXPECT_EQ(win.CountEnginePanes(), EnginePaneSet::kMaxPanes);
}

struct HideCase {
    const char* name;
    int pane;     // the pane hidden
    bool follows; // engine panes follow hiding
    int left;     // panes left in the set
};

class HidingAnEnginePane : public GameWinTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HidingAnEnginePane, RemovesItUnlessSwitchedOff) {
    ClockedGameWin& win = MakeWindow();
    EnginePaneSet& set = *win.GetEnginePaneSet();
    for (int i = 0; i < EnginePaneSet::kMaxPanes; ++i)
        set.CreateNextPane();
    const int slot = ClockedGameWin::kFirstEngineSlot + GetParam().pane;
    win.ShowPane(slot, true);
    win.SetEnginePanesFollowHiding(GetParam().follows);
    win.HidePane(slot, true, true);
    EXPECT_EQ(win.CountEnginePanes(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Slots, HidingAnEnginePane,
                         ::testing::Values(HideCase{"FirstSlot", 0, true, 5},
                                           HideCase{"Slot31", 5, true, 5},
                                           HideCase{"SwitchedOff", 5, false, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameWinEngineTest, TheMainPanesLinesStayWithinOneAndSixtyFour) {
    ClockedGameWin& win = MakeWindow();
    EnginePaneSet& set = *win.GetEnginePaneSet();
    EngineOutputWindow* pane = set.CreateNextPane();
    pane->SetMultiLine(true);
    set.GetEngineManager().SetMainEngine(pane->GetEngine());
    win.ChangeMainEngineLines(-100);
    EXPECT_EQ(pane->GetLineCount(), 1);
    win.ChangeMainEngineLines(200);
    EXPECT_EQ(pane->GetLineCount(), 64);
    win.ChangeMainEngineLines(0);
    EXPECT_EQ(pane->GetLineCount(), 64);
}

// The A/B analysis's wait for the first engine ends with its best move, after the time-out or
// at the user's cancel: an engine that never answers does not hang the window.
TEST_F(GameWinEngineTest, TheABWaitEndsOnTheBestMoveTheTimeOutOrACancel) {
    int polls = 0;
    EXPECT_TRUE(ClockedGameWin::WaitForBestMove(
        [&] { return ++polls >= 3; }, ardenix_testing::kGenerousWaitMs, [] { return false; }));
    EXPECT_FALSE(ClockedGameWin::WaitForBestMove([] { return false; }, 50, [] { return false; }))
        << "an engine that never answers";
    int cancelPolls = 0;
    EXPECT_FALSE(ClockedGameWin::WaitForBestMove([] { return false; }, 60000,
                                                 [&] { return ++cancelPolls == 2; }))
        << "the user's cancel";
}

TEST_F(GameWinEngineTest, ABAnalysisWithoutAnEngineAddsNoPane) {
    ClockedGameWin& win = MakeWindow();
    EngineOutputWindow* pane = win.GetEnginePaneSet()->CreateNextPane();
    EXPECT_FALSE(win.StartABAnalysisOfPane(pane));
    EXPECT_FALSE(win.StartABAnalysisOfPane(nullptr));
    EXPECT_EQ(win.CountEnginePanes(), 1);
    EXPECT_FALSE(pane->IsLocked());
}

} // namespace

TEST_F(GameWinTest, EmptyEnginePanesAndTheMainEngineQueriesWithoutAnEngine) {
    ClockedGameWin& win = MakeWindow();
    EXPECT_FALSE(win.ToggleMainEngineLock()) << "no main engine pane";
    EXPECT_FALSE(win.GoToLockedPosition());
    EXPECT_FALSE(win.MainEngineHasBestMove());
    EXPECT_EQ(win.GetMainEngineName().Len(), 0u);
    EXPECT_FALSE(win.SearchBetterMove(false)) << "no main engine pane";
    EXPECT_FALSE(win.CanSearchBetterMove());
    const std::string settings = win.GetEngineSettingsPath().GetFull().GetStr();
    EXPECT_EQ(settings.substr(settings.rfind('/') + 1).rfind("Engines", 0), 0u) << settings;
    EngineOutputWindow* first = win.AddEmptyEnginePane();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(win.CountEnginePanes(), 1);
    EXPECT_EQ(win.GetEnginePane(0), first) << "an existing pane is answered";
    EngineOutputWindow* second = win.GetEnginePane(1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(win.CountEnginePanes(), 2) << "an index past the panes makes a new one";
    win.RemoveEnginePane(second);
    EXPECT_EQ(win.CountEnginePanes(), 1);
}

TEST_F(GameWinTest, EnginePaneSettingsAreSavedAndReadBackFromTheEnginesFile) {
    ClockedGameWin& win = MakeWindow();
    EngineOutputWindow* pane = win.AddEmptyEnginePane();
    ASSERT_NE(pane, nullptr);
    pane->GetSearchInfo().evalWindowWidth = 77;
    win.SaveEnginePaneSettings();
    pane->GetSearchInfo().evalWindowWidth = 10;
    win.LoadEnginePaneSettings();
    EXPECT_EQ(pane->GetSearchInfo().evalWindowWidth, 77);
}

namespace {

// The A/B analysis with the test engine in an engine pane: its description and A/B file lie in
// a folder of their own, and the engine writes every line it receives into a log.
class GameWinABTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        root = folder / "engines";
        std::filesystem::create_directories(root);
        engines = enginetest::ScratchEngineManager(enginetest::UserEngineFolder(root));
        description = enginetest::WriteUciDescriptor(root, "Main", ARDENIX_FAKE_UCI_ENGINE, "",
                                                     "Author=Tester\nParameter=handshake\n");
        log = root / "received.log";
        setenv("ARDENIX_FAKE_UCI_LOG", log.c_str(), 1);
    }
    void TearDown() override {
        window.reset();
        engines.reset();
        unsetenv("ARDENIX_FAKE_UCI_LOG");
        GameWinTest::TearDown();
    }
    // The window with the test engine loaded into its first engine pane as the main engine.
    EngineOutputWindow* LoadMainPane(ClockedGameWin& win) {
        ChessEngine64::EngineSpec configured(SString(ARDENIX_FAKE_UCI_ENGINE),
                                             SString(description.c_str()), 1024);
        EngineOutputWindow* pane = win.GetEnginePaneSet()->AddEngineFromSpec(configured);
        if (pane)
            win.GetEngineManager()->SetMainEngine(win.GetEngineManager()->GetWindowEngine(pane));
        return pane;
    }
    std::string Received() const {
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The log once it holds what the test waits for, or after the ceiling of a test's waits.
    std::string ReceivedOnceItHolds(const std::function<bool(const std::string&)>& holds) {
        for (int waited = 0; waited < ardenix_testing::kGenerousWaitMs && !holds(Received());
             waited += 50)
            PumpFor(50);
        return Received();
    }

    std::filesystem::path root;
    std::filesystem::path description;
    std::filesystem::path log;
    std::unique_ptr<LoadedEngineManager> engines;
};

TEST_F(GameWinABTest, BothOptionSetsAnalyseSideBySide) {
    std::ofstream(root / "Main.uci_b") << "[OPTIONSA]\nLog File=pair.log\n"
                                       << "[ENGINE]\nParameter=handshake\n";
    ClockedGameWin& win = MakeWindow();
    EngineOutputWindow* pane = LoadMainPane(win);
    ASSERT_NE(pane, nullptr) << "the test engine did not load";
    ASSERT_TRUE(win.StartABAnalysis());
    EXPECT_EQ(win.CountEnginePanes(), 2);
    EXPECT_TRUE(pane->IsLocked()) << "the first engine's pane holds its position";
    EngineOutputWindow* second = win.GetEnginePaneSet()->GetPane(1);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(win.GetEngineManager()->GetWindowEngine(second)->GetEngine(), nullptr);
    EXPECT_NE(Received().find("setoption name Log File value pair.log"), std::string::npos)
        << "the first engine takes the option set A";
}

// The command line a running process was started with, one argument per entry.
std::vector<std::string> CommandLineOf(int processId) {
    std::ifstream file("/proc/" + std::to_string(processId) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(file, argument, '\0');)
        arguments.push_back(argument);
    return arguments;
}

// The second engine is started with the option set B of the A/B file: its own command line,
// with "%PID" and "%CPUS" filled in, and the option values that the first engine took.
TEST_F(GameWinABTest, TheSecondEngineRunsWithOptionSetB) {
    std::ofstream(root / "Main.uci_b") << "[OPTIONSA]\nLog File=pair.log\n"
                                       << "[ENGINE]\nParameter=handshake %PID %CPUS\n";
    ClockedGameWin& win = MakeWindow();
    EngineOutputWindow* pane = LoadMainPane(win);
    ASSERT_NE(pane, nullptr) << "the test engine did not load";
    dynamic_cast<GameDocument::GameKernel&>(*win.GetKernel()).stopRequest = true;
    ASSERT_TRUE(win.StartABAnalysis()) << "a stop request from before does not end the wait";
    ChessEngine64::EngineWrapper* main = win.GetEngineManager()->GetWindowEngine(pane);
    EngineOutputWindow* second = win.GetEnginePaneSet()->GetPane(1);
    ASSERT_NE(second, nullptr);
    ChessEngine64::EngineWrapper* companion = win.GetEngineManager()->GetWindowEngine(second);
    ASSERT_NE(companion->GetEngine(), nullptr);
    ChessEngine64::Engine64* mainEngine = main->GetEngine()->AsEngine64();
    ChessEngine64::Engine64* companionEngine = companion->GetEngine()->AsEngine64();
    ASSERT_NE(mainEngine, nullptr);
    ASSERT_NE(companionEngine, nullptr);
    EXPECT_TRUE(companionEngine->IsCompanion());
    EXPECT_EQ(mainEngine->GetPartnerProcessId(), companionEngine->GetProcessId());
    EXPECT_EQ(CommandLineOf(companionEngine->GetProcessId()),
              (std::vector<std::string>{ARDENIX_FAKE_UCI_ENGINE, "handshake",
                                        std::to_string(mainEngine->GetProcessId()), "1"}))
        << "the B command line with the first engine's process and one processor";
    // The second engine's start reaches its log a little later.
    const std::string received = ReceivedOnceItHolds([](const std::string& text) {
        const std::size_t go = text.find("go infinite");
        return go != std::string::npos && text.find("go infinite", go + 1) != std::string::npos;
    });
    const std::string optionA = "setoption name Log File value pair.log";
    const std::size_t first = received.find(optionA);
    ASSERT_NE(first, std::string::npos) << "the first engine takes the option set A";
    EXPECT_NE(received.find(optionA, first + 1), std::string::npos)
        << "the second engine takes the first engine's option values";
}

// The stop key pressed while the A/B analysis waits for the first engine's best move ends the
// wait: the second pane goes and the first stays unlocked.
TEST_F(GameWinABTest, TheStopKeyEndsTheWaitForTheFirstEngine) {
    std::ofstream(root / "Main.uci_b") << "[OPTIONSA]\nLog File=pair.log\n"
                                       << "[ENGINE]\nParameter=handshake\n";
    ClockedGameWin& win = MakeWindow();
    EngineOutputWindow* pane = LoadMainPane(win);
    ASSERT_NE(pane, nullptr) << "the test engine did not load";
    struct Press {
        ClockedGameWin* window;
        int presses = 0;
    } press{&win};
    caller->PostObjectCall(
        [](void* data) {
            auto* pressing = static_cast<Press*>(data);
            ++pressing->presses;
            pressing->window->KeyInput(KeyEvent(0, KeyCode(KEY_F1 + 4, 0, 0, 0), 1));
        },
        &press);
    EXPECT_FALSE(win.StartABAnalysis());
    EXPECT_EQ(press.presses, 1) << "the key came while the window pumped";
    EXPECT_EQ(win.CountEnginePanes(), 1);
    EXPECT_FALSE(pane->IsLocked());
}

TEST_F(GameWinABTest, TheLayoutFileNamesTheEngineOfEachPane) {
    ClockedGameWin& win = MakeWindow();
    ASSERT_NE(LoadMainPane(win), nullptr) << "the test engine did not load";
    win.GetEnginePaneSet()->CreateNextPane();
    const DirEntry file = folder.Entry("Engines.lay");
    win.SaveLayoutFile(file);
    RZConfig config(file);
    ASSERT_TRUE(config.OpenGroup(SString("Engines")));
    int count = -1;
    EXPECT_TRUE(config.ReadInt(SString("NEngines"), count));
    EXPECT_EQ(count, 2);
    SString path;
    EXPECT_TRUE(config.ReadString(SString("Path0"), path));
    EXPECT_EQ(path, SString(ARDENIX_FAKE_UCI_ENGINE));
    EXPECT_FALSE(config.ReadString(SString("Path1"), path)) << "the second pane has no engine";
}

// Changing a pane's engine offers the engine choice: a chosen engine is loaded into the pane,
// which takes its name; a cancelled choice, or no pane, changes nothing.
TEST_F(GameWinABTest, AnotherEngineChosenForAPaneTakesItsPlace) {
    ClockedGameWin& win = MakeWindow();
    EngineOutputWindow* pane = LoadMainPane(win);
    ASSERT_NE(pane, nullptr) << "the test engine did not load";
    const std::string other = enginetest::WriteUciDescriptor(root, "Other", ARDENIX_FAKE_UCI_ENGINE,
                                                             "", "Parameter=normal\n");
    bool choose = false;
    int offered = 0;
    EnginePaneSet::SetEngineChooser([&](ChessEngine64::EngineWrapper& wrapper, int, const auto&) {
        ++offered;
        ChessEngine64::EngineSpec spec(SString(ARDENIX_FAKE_UCI_ENGINE), SString(other.c_str()),
                                       1024);
        return choose && spec.LoadEngine(wrapper);
    });
    ChessEngine64::EngineWrapper& wrapper = *win.GetEngineManager()->GetWindowEngine(pane);
    const Engine* before = wrapper.GetEngine();
    EXPECT_FALSE(win.ConfigureEnginePane(pane, false)) << "the choice is cancelled";
    EXPECT_EQ(wrapper.GetEngine(), before);
    choose = true;
    EXPECT_TRUE(win.ChangeEngineOfPane(pane));
    ASSERT_NE(wrapper.GetEngine(), nullptr);
    EXPECT_NE(wrapper.GetEngine(), before) << "the other engine runs in the pane";
    EXPECT_EQ(pane->GetEngineName(), wrapper.GetDisplayName());
    EXPECT_FALSE(win.ConfigureEnginePane(nullptr, false)) << "no pane";
    EXPECT_FALSE(win.ConfigureEnginePane(nullptr, true));
    EXPECT_EQ(offered, 2);
    EnginePaneSet::SetEngineChooser(nullptr);
}

TEST_F(GameWinABTest, WithoutAnABFileTheSecondPaneGoes) {
    ClockedGameWin& win = MakeWindow();
    EngineOutputWindow* pane = LoadMainPane(win);
    ASSERT_NE(pane, nullptr) << "the test engine did not load";
    EXPECT_FALSE(win.StartABAnalysis());
    EXPECT_EQ(win.CountEnginePanes(), 1);
    EXPECT_FALSE(pane->IsLocked());
}

} // namespace

namespace {

// The A/B analysis with Stockfish beside an A/B file: Stockfish offers no pairing, so the
// analysis is refused, no second pane stays and the first pane keeps running unlocked.
class GameWinStockfishABTest : public GameWinABTest {
protected:
    static constexpr const char* kStockfish = "/usr/games/stockfish";
};

TEST_F(GameWinStockfishABTest, AnEngineWithoutPairingIsRefusedAndKeepsItsPane) {
    ASSERT_TRUE(std::filesystem::exists(kStockfish)) << "install the package stockfish";
    engines->uciTimeouts.uciOk = 60000;
    const std::string sf =
        enginetest::WriteUciDescriptor(root, "Stockfish", kStockfish, "Threads=1\n");
    std::ofstream(root / "Stockfish.uci_b")
        << "[OPTIONSA]\nHash=16\n[ENGINE]\nName=Stockfish B\nFilename=" << kStockfish << "\n";
    ClockedGameWin& win = MakeWindow();
    ChessEngine64::EngineSpec spec(SString(kStockfish), SString(sf.c_str()), 16 * 1024);
    spec.Name = SString("Stockfish");
    EngineOutputWindow* pane = win.GetEnginePaneSet()->AddEngineFromSpec(spec);
    ASSERT_NE(pane, nullptr) << "Stockfish did not load";
    win.GetEngineManager()->SetMainEngine(win.GetEngineManager()->GetWindowEngine(pane));
    EXPECT_FALSE(win.StartABAnalysis());
    EXPECT_EQ(win.CountEnginePanes(), 1);
    EXPECT_FALSE(pane->IsLocked());
    EXPECT_NE(win.GetEngineManager()->GetWindowEngine(pane)->GetEngine(), nullptr);
}

} // namespace
