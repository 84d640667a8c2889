// A kibitzer of the many-boards window with the project's test engine: the engine the user
// chooses starts on the selected board's game, it follows the selection to another board, and
// a board that goes with the analysed game leaves the engine on a board that stays; the default
// kibitzer starts only with an engine that loads.
#include "app/boards/board/boardwindow2d.h"
#include "app/chess/move.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/localenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/models/sessionhost.h"
#include "app/online/models/watchsession.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/playwindow/multiwatch/multiwatchgamekernel.h"
#include "app/playwindow/multiwatch/multiwatchgamewin.h"
#include "common/testing/generouswait.h"
#include "framework/window/tests/pumpandpaint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Stands in for the lobby behind the watch sessions, with fixed answers and no connection. Sending
// reports 1 and drops the message, player lookups find nobody, the clock stands at 0 and only
// variant 0 is allowed, so what a test sees comes from the boards and the engine alone.
class KibitzerHost : public SessionHost {
public:
    int Send(const SocketsMessage&, std::int32_t) override { return 1; }
    std::int32_t GetOwnId() const override { return 41; }
    SString GetOwnName() const override { return "Ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return "someone"; }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}
};

class MultiWatchKibitzerTest : public GameWinTest {
protected:
    void SetUp() override {
        GameWinTest::SetUp();
        root = folder / "engines";
        std::filesystem::create_directories(root);
        engines = enginetest::ScratchEngineManager(enginetest::UserEngineFolder(root));
        // The path of the descriptor is kept because both the engine chooser below and the default
        // kibitzer test build their engine spec from it.
        description = enginetest::WriteUciDescriptor(root, "Fake Kibitzer", ARDENIX_FAKE_UCI_ENGINE,
                                                     "", "Parameter=handshake\n");
        log = root / "received.log";
        // A child process gets its environment when it starts, so the log path must be set before
        // a test launches the engine.
        setenv("ARDENIX_FAKE_UCI_LOG", log.c_str(), 1);
        // The chooser is set on the class, not on one pane set, and captures this fixture.
        // TearDown has to clear it, or it would point to a destroyed fixture in the next test.
        EnginePaneSet::SetEngineChooser(
            [this](ChessEngine64::EngineWrapper& wrapper, int, const auto&) {
                ChessEngine64::EngineSpec spec(SString(ARDENIX_FAKE_UCI_ENGINE),
                                               SString(description.c_str()), 1024);
                return spec.LoadEngine(wrapper);
            });
    }
    void TearDown() override {
        // The window goes first because it was built on references to the sessions. The sessions
        // follow after a pump, and the engine manager stays until no board is left that could run
        // an engine.
        boards.reset();
        Pump();
        sessions.clear();
        EnginePaneSet::SetEngineChooser(nullptr);
        engines.reset();
        unsetenv("ARDENIX_FAKE_UCI_LOG");
        GameWinTest::TearDown();
    }
    WatchSession& NewSession() {
        RZStartGameData start;
        // The id comes from the count before the new session is added, so the first is 5200 and
        // the second 5201. The vector holds pointers, so a reference returned earlier stays valid
        // when it grows.
        start.sessionId = 5200 + std::int32_t(sessions.size());
        sessions.push_back(std::make_unique<WatchSession>(&lobby, start, false));
        return *sessions.back();
    }
    // Reads the whole log afresh on each call. While the engine has not created the file yet the
    // result is an empty string, so the waits can poll from the start.
    std::string Received() const {
        std::ifstream file(log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The outcome of the wait is not passed on. The log is read once more and returned either way,
    // so the caller's own check decides and can print what the engine really received.
    std::string ReceivedOnceItHolds(const std::function<bool(const std::string&)>& holds) {
        ardenix_testing::PumpUntil([&] { return holds(Received()); });
        return Received();
    }
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa". The word "position" cannot overlap itself, so its count is exact.
    static std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++count;
        return count;
    }

    KibitzerHost lobby;
    std::vector<std::unique_ptr<WatchSession>> sessions;
    std::unique_ptr<MultiWatchGameWin> boards;
    std::unique_ptr<LoadedEngineManager> engines;
    std::filesystem::path root;
    std::filesystem::path description;
    std::filesystem::path log;
};

TEST_F(MultiWatchKibitzerTest, TheKibitzerFollowsTheSelectedBoard) {
    boards = std::make_unique<MultiWatchGameWin>(host.get(), NewSession(), 1024);
    boards->InitPanes();
    boards->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    boards->ApplyLayout();
    ASSERT_TRUE(boards->AddSession(NewSession()));
    ardenix_testing::PumpAndPaint();
    // A move on the second board's game tells it apart from the first.
    MultiWatchGameKernel* second = boards->GetKernel(1);
    ASSERT_TRUE(second->ExecuteMove(Move(chesstest::Square("e2"), chesstest::Square("e4"), 0), 0,
                                    false, false));
    // The first board, still without a move, must be selected before the kibitzer starts.
    // Otherwise e2e4 could reach the engine at once and would prove nothing about following the
    // selection.
    boards->Activate(boards->GetKernel(0));

    ASSERT_TRUE(boards->AddKibitzer());
    EXPECT_TRUE(boards->HasKibitzer());
    // In UCI the position is sent before the "go" that searches it, so once "go" is in the log the
    // position can be checked without another wait.
    std::string received = ReceivedOnceItHolds(
        [](const std::string& text) { return text.find("go") != std::string::npos; });
    ASSERT_NE(received.find("position startpos"), std::string::npos) << received;
    // The log only grows. That the move is missing here is what makes its appearance after the
    // switch below a proof that the engine changed boards.
    EXPECT_EQ(received.find("moves e2e4"), std::string::npos) << received;

    boards->Activate(second);
    received = ReceivedOnceItHolds(
        [](const std::string& text) { return text.find("moves e2e4") != std::string::npos; });
    EXPECT_NE(received.find("moves e2e4"), std::string::npos) << received;

    // The analysed board goes; the engine moves to the board that stays.
    const std::size_t before = Count(received, "position");
    boards->RemoveBoard(dynamic_cast<BoardWindow2D*>(second->GetBoard()));
    received = ReceivedOnceItHolds(
        [&](const std::string& text) { return Count(text, "position") > before; });
    EXPECT_GT(Count(received, "position"), before) << received;
    EXPECT_TRUE(boards->CloseAllKibitzers());
    ardenix_testing::PumpAndPaint();
}

// The default kibitzer is the configured engine the store offers for the boards' variant: one
// whose program does not start makes no pane and the command does not count as done; the test
// engine then starts on the selected board as the main kibitzer.
TEST_F(MultiWatchKibitzerTest, TheDefaultKibitzerStartsOnlyWithAnEngineThatLoads) {
    // The descriptor itself exists and only the program it names is missing, so the failure under
    // test is that of starting the program.
    const std::string gone =
        enginetest::WriteUciDescriptor(root, "Gone", root / "no-such-engine", "");
    EngineSpecStore store;
    // The window gets no store passed to it, so the local store must be the one the global getter
    // returns. Otherwise the specs remembered below would not be the ones on offer.
    ASSERT_EQ(GetEngineSpecStore(), &store);
    ChessEngine64::EngineSpec missing(SString((root / "no-such-engine").c_str()),
                                      SString(gone.c_str()), 1024);
    missing.Name = SString("Gone");
    store.Remember(missing);
    boards = std::make_unique<MultiWatchGameWin>(host.get(), NewSession(), 1024);
    boards->InitPanes();
    boards->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    boards->ApplyLayout();
    ardenix_testing::PumpAndPaint();

    // The failed start must leave nothing behind: neither a kibitzer nor a main kibitzer may be
    // registered.
    EXPECT_FALSE(boards->AddDefaultKibitzer());
    EXPECT_FALSE(boards->HasKibitzer());
    EXPECT_FALSE(boards->HasMainKibitzer());
    // Without a main kibitzer there is none to close.
    EXPECT_FALSE(boards->CloseMainKibitzer());

    ChessEngine64::EngineSpec kibitzer(SString(ARDENIX_FAKE_UCI_ENGINE),
                                       SString(description.c_str()), 1024);
    kibitzer.Name = SString("Fake Kibitzer");
    // The store has now been given both engines. The next call succeeds only if the working one is
    // started, so the earlier failure must not block a second try.
    store.Remember(kibitzer);
    ASSERT_TRUE(boards->AddDefaultKibitzer());
    EXPECT_TRUE(boards->HasMainKibitzer());
    // No engine ran earlier in this test, so the "go" awaited here belongs to the default
    // kibitzer.
    const std::string received = ReceivedOnceItHolds(
        [](const std::string& text) { return text.find("go") != std::string::npos; });
    EXPECT_NE(received.find("position startpos"), std::string::npos) << received;
    EXPECT_TRUE(boards->CloseMainKibitzer());
    EXPECT_FALSE(boards->HasMainKibitzer());
    // Closing reports true just for the call that really closed a pane, so the repeat gives false.
    EXPECT_FALSE(boards->CloseMainKibitzer());
    ardenix_testing::PumpAndPaint();
}

} // namespace
