// The simul master's window with 40 running boards, each a shown cell of the board area: one
// round of the simul is the master's move on every board and the participant's answer to it,
// with the board views, clocks and indicators following. Beside it the many-boards watch
// window's peer on the same area: forty cells built and laid out. The counter ms_per_board
// is the time of one board's move and answer; the goal is under 20 ms.
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/events/eventlobby.h"
#include "app/online/events/simul.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessionhost.h"
#include "app/playwindow/multiwatch/multiboardarea.h"
#include "app/playwindow/simulwin/simulgamewin.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSimulBenchBoards = 40;
constexpr std::int32_t kSimulBenchMaster = 41;

class BenchEventLobby : public EventLobby {
public:
    std::int32_t GetOwnId() const override { return kSimulBenchMaster; }
    int Send(const SocketsMessage&, std::int32_t) override { return 1; }
    void AddOutputLine(const SString&, std::int16_t, std::int16_t) override {}
    const PlayerItem* FindPlayerByName(const SString&) const override { return nullptr; }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    std::vector<std::int32_t> GetPlayerIds() const override { return {}; }
};

class BenchSessionHost : public SessionHost {
public:
    int Send(const SocketsMessage&, std::int32_t) override {
        ++sent;
        return 1;
    }
    std::int32_t GetOwnId() const override { return kSimulBenchMaster; }
    SString GetOwnName() const override { return "Magnus"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    SString GetUserName(std::int32_t) const override { return SString(); }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return true; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    std::uint32_t Now() const override { return 100000; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}
    int sent = 0;
};

void PumpSimulBench() {
    plat::MSG msg;
    while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
        plat::DispatchMessage(&msg);
}

// The program's environment of a window: the catalog, the settings sets, a shown host.
struct SimulBenchDesk {
    SimulBenchDesk() {
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        ZWInit();
        SetProgramMessageManager(&messages);
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
        BindLayoutSettings(&layout);
        BindBoardSettings(&board);
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(1600, 1000));
        host->Show();
        PumpSimulBench();
    }
    ~SimulBenchDesk() {
        host.reset();
        PumpSimulBench();
        BindBoardSettings(nullptr);
        BindLayoutSettings(nullptr);
        BindFrameSettings(nullptr);
        BindChessSettings(nullptr);
        SetProgramMessageManager(nullptr);
        ZWExit();
    }
    ProgramMessageManager messages{0};
    FeedBackManager feedback;
    AsyncCaller caller;
    ChessParams chess;
    FrameParams frame;
    LayoutParams layout;
    BoardParams board;
    std::unique_ptr<Window> host;
};

// A simul with clocks of 40 boards, each game running with the master to move.
struct RunningSimul {
    RunningSimul() {
        simul.title = "Bench Simul";
        simul.masterHasWhite = 1;
        for (int board = 0; board < kSimulBenchBoards; ++board)
            simul.GetPlayers().FindOrAdd(SString(("P" + std::to_string(board)).c_str()), 1800, 0);
        simul.boards = kSimulBenchBoards;
        window = std::make_unique<SimulGameWin>(desk.host.get(), simul);
        window->InitPanes();
        window->ChangeOutputSizePixel(Size(1600, 1000));
        window->ApplyLayout();
        window->Show();
        PumpSimulBench();
        for (int board = 0; board < kSimulBenchBoards; ++board)
            StartGame(board);
        PumpSimulBench();
    }
    ~RunningSimul() {
        window.reset();
        sessions.clear();
    }
    void StartGame(int board) {
        RZStartGameData start;
        start.sessionId = 9001 + board;
        start.flags = RZSessionData::kSimul;
        start.firstPlayerId = kSimulBenchMaster;
        start.secondPlayerId = 801 + board;
        start.firstPlayerName = "Magnus";
        start.secondPlayerName = SString(("P" + std::to_string(board)).c_str());
        start.ownId = kSimulBenchMaster;
        sessions.push_back(std::make_unique<PlayGameSession>(start));
        PlayGameSession& session = *sessions.back();
        session.SetHost(&host);
        session.SetWinLink(std::make_unique<MultiGameSessionWinLink>(*window, session));
        window->AssignBoard(session);
        session.TakeRequest(RZGameStatusChange(PlayGameSession::kHandshakeWhiteAnswer,
                                               session.GetId(), session.GetOpponentId()));
    }
    // The master's move on the board and the participant's answer.
    void MoveAndAnswer(int board, const char* move, const char* answer) {
        auto* kernel =
            static_cast<SimulBoardKernel*>(window->FindKernelOfSession(*sessions[board]));
        kernel->PlayMoveBySquares(chesstest::Square(std::string(move, 2)),
                                  chesstest::Square(std::string(move + 2, 2)), 0);
        SessionMoveRecord record;
        record.sessionId = sessions[board]->GetId();
        record.moveIndex = static_cast<std::int16_t>(kernel->GetCurrentPly());
        record.timeHundredths = 100;
        record.fromSquare = static_cast<std::uint8_t>(chesstest::Square(std::string(answer, 2)));
        record.toSquare = static_cast<std::uint8_t>(chesstest::Square(std::string(answer + 2, 2)));
        kernel->HandleOpponentMove(record);
    }
    SimulBenchDesk desk;
    BenchEventLobby lobby;
    Simul simul{&lobby, SString("Magnus")};
    BenchSessionHost host;
    std::vector<std::unique_ptr<PlayGameSession>> sessions;
    std::unique_ptr<SimulGameWin> window;
};

// The knights go out and back: the same two positions come back every four plies.
constexpr const char* kSimulBenchMoves[][2] = {{"g1f3", "g8f6"}, {"f3g1", "f6g8"}};

void BM_SimulFortyBoardsAnswerOneMoveEach(benchmark::State& state) {
    RunningSimul running;
    double seconds = 0;
    int rounds = 0;
    for (auto _ : state) {
        const auto& moves = kSimulBenchMoves[rounds % 2];
        const auto start = std::chrono::steady_clock::now();
        for (int board = 0; board < kSimulBenchBoards; ++board)
            running.MoveAndAnswer(board, moves[0], moves[1]);
        PumpSimulBench();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rounds;
    }
    state.counters["ms_per_board"] =
        benchmark::Counter(seconds * 1000.0 / (double(rounds) * kSimulBenchBoards));
    state.counters["boards"] = benchmark::Counter(double(running.window->GetActiveCount()));
    // Every move was played: two plies a round on each board.
    int plies = 0;
    for (int board = 0; board < kSimulBenchBoards; ++board)
        plies += running.window->GetKernel(board)->GetCurrentPly();
    state.counters["plies_per_round"] = benchmark::Counter(double(plies) / double(rounds));
}
BENCHMARK(BM_SimulFortyBoardsAnswerOneMoveEach)->Unit(benchmark::kMillisecond)->Iterations(10);

// The peer on the same area: forty cells with their boards made and laid out, as the watch
// window makes them for the games it adds.
void BM_MultiBoardAreaBuildsFortyCells(benchmark::State& state) {
    SimulBenchDesk desk;
    for (auto _ : state) {
        MultiBoardArea area(desk.host.get(), Link(), Link(), Link(), Link(),
                            std::make_unique<MultiBoardOptions>());
        area.ChangeOutputSizePixel(Size(1000, 1000));
        area.Show();
        area.AddCells(kSimulBenchBoards);
        area.ArrangeContent();
        PumpSimulBench();
    }
    state.counters["boards"] = benchmark::Counter(kSimulBenchBoards);
}
BENCHMARK(BM_MultiBoardAreaBuildsFortyCells)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
