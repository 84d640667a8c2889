// Played games between two lobby managers in one process through the loopback server: the time
// from the user's move until it stands on the opponent's board, for 40-move games, through the
// server alone and with the direct link between the two clients that the server sets up,
// beside the round trip of the same client's connection through the same server (message 10
// answered by 11), in the same run.
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/bench/scratchfolder.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/playgamesession.h"
#include "common/testing/pumpmessages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kGameId = 3301;
constexpr std::int32_t kMainHall = 10;
// Plies of a 40-move game.
constexpr int kPlies = 80;
constexpr int kRoundTrips = 1000;

// A board that counts the plies it holds.
class Board : public PlaySessionKernelLink, public LinkHdl {
public:
    Board(PlayGameSession& session, bool white) : session(session), white(white) {
        session.AttachKernel(this, Link(this, static_cast<Link::Function>(&Board::OnMove)));
    }
    long OnMove(void*) {
        ++plies;
        return 1;
    }
    void UserMoves() {
        ++plies;
        session.SendUserMove(Move(12, 28, 0), plies - 1, 100, 0);
    }
    int GetResult() const override { return 3; }
    void SetResult(int) override {}
    int GetPlyCount() const override { return plies; }
    bool IsUserToMove() const override { return (plies % 2 == 0) == white; }
    std::int32_t GetLagAverage() const override { return 0; }
    void ShowMessage(const SString&) override {}
    void ShowClockText(const SString&) override {}
    void StopClock() override {}
    void BeginRunning() override {}
    void EndPlay() override {}
    void ClaimFlag() override {}
    void ResignForUser() override {}
    void OnOpponentResigned() override {}
    void OnOpponentLostOnTime() override {}
    void OnOpponentDrawOffer() override {}
    void OnOpponentAcceptedDraw() override {}
    void OnDrawDeclined() override {}
    bool OnTakebackRequest() override { return false; }
    void OnTakebackGranted() override {}
    void OnTakebackRefused() override {}
    void ShowLagSummary() override {}
    bool IsDrawOfferAllowed() const override { return true; }

    PlayGameSession& session;
    bool white;
    int plies = 0;
};

// The loopback server with two logged-on clients whose game runs (the scene's step names the
// game: through the server alone, or with the direct link as well).
class PlayedGame {
public:
    bool Start(const char* step = "servergame:5:0") {
        if (!server.Start({"--rooms", "--user", "bench:secret", "--then", step}, true))
            return false;
        Connect(white);
        if (!ardenix_testing::PumpUntil([&] { return InMainHall(white); }))
            return false;
        Connect(black);
        if (!ardenix_testing::PumpUntil([&] { return Session(white) && Session(black); }))
            return false;
        whiteBoard = std::make_unique<Board>(*Session(white), true);
        blackBoard = std::make_unique<Board>(*Session(black), false);
        Session(white)->OnBoardReady(true);
        Session(black)->OnBoardReady(true);
        return ardenix_testing::PumpUntil(
            [&] { return Session(white)->IsRunning() && Session(black)->IsRunning(); });
    }
    // Starts the game with the direct link and waits until both sessions hold it.
    bool StartLinked() {
        return Start("peergame:5:0") && ardenix_testing::PumpUntil([&] {
                   return Session(white)->HasPeerLink() && Session(black)->HasPeerLink();
               });
    }
    // The side to move moves; false when the move did not reach the other board.
    bool Move() {
        const bool whiteMoves = whiteBoard->IsUserToMove();
        Board& mover = whiteMoves ? *whiteBoard : *blackBoard;
        Board& other = whiteMoves ? *blackBoard : *whiteBoard;
        const int expected = mover.plies + 1;
        mover.UserMoves();
        return ardenix_testing::PumpUntil([&] { return other.plies == expected; });
    }
    void Connect(LobbyManager& manager) {
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager.SetServerList({{"localhost", server.Port(), 20}});
        manager.ConnectCurrentServer();
    }
    static bool InMainHall(LobbyManager& manager) {
        return manager.GetCurrentRoom().roomId == kMainHall &&
               manager.FindPlayer(manager.GetOwnId());
    }
    static PlayGameSession* Session(LobbyManager& manager) {
        return dynamic_cast<PlayGameSession*>(manager.FindSession(kGameId));
    }
    ~PlayedGame() {
        whiteBoard.reset();
        blackBoard.reset();
    }

    ScratchWorkingFolder folder;
    ProgramMessageManager catalogs{0};
    LobbyServer server;
    LobbyManager white{LogonIdentity("bench", "secret", SString()), nullptr};
    LobbyManager black{LogonIdentity("Guest"), nullptr};
    std::unique_ptr<Board> whiteBoard;
    std::unique_ptr<Board> blackBoard;
};

double Median(std::vector<double> samples) {
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The plies of a game, each timed from the move until it stands on the other board.
void TimeMoves(PlayedGame& game, benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        const auto before = std::chrono::steady_clock::now();
        if (!game.Move()) {
            state.SkipWithError("a move did not arrive");
            break;
        }
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - before;
        samples.push_back(took.count());
    }
    state.counters["median_us"] = Median(samples);
}

void BM_PlayedMoveToTheOpponentsBoard(benchmark::State& state) {
    PlayedGame game;
    SetProgramMessageManager(&game.catalogs);
    if (!game.Start()) {
        state.SkipWithError("the loopback server's game did not start");
        return;
    }
    TimeMoves(game, state);
    SetProgramMessageManager(nullptr);
}
BENCHMARK(BM_PlayedMoveToTheOpponentsBoard)
    ->Iterations(kPlies)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

// The same with the direct link: every move but the first crosses it beside the server.
void BM_PlayedMoveOverThePeerLink(benchmark::State& state) {
    PlayedGame game;
    SetProgramMessageManager(&game.catalogs);
    if (!game.StartLinked()) {
        state.SkipWithError("the loopback server's linked game did not start");
        return;
    }
    TimeMoves(game, state);
    SetProgramMessageManager(nullptr);
}
BENCHMARK(BM_PlayedMoveOverThePeerLink)
    ->Iterations(kPlies)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

void BM_RoundTripThroughTheServer(benchmark::State& state) {
    PlayedGame game;
    SetProgramMessageManager(&game.catalogs);
    if (!game.Start() || !game.white.GetConnection()) {
        state.SkipWithError("the loopback server's clients did not log on");
        return;
    }
    LobbyClientConnection& connection = *game.white.GetConnection();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto before = std::chrono::steady_clock::now();
        const std::uint32_t count = connection.roundTripCount;
        connection.Write(SocketsMessage(MessageType::RoundTripRequest, connection.GetId(), 1));
        if (!ardenix_testing::PumpUntil([&] { return connection.roundTripCount != count; })) {
            state.SkipWithError("a round trip did not come back");
            break;
        }
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - before;
        samples.push_back(took.count());
    }
    state.counters["median_us"] = Median(samples);
    SetProgramMessageManager(nullptr);
}
BENCHMARK(BM_RoundTripThroughTheServer)
    ->Iterations(kRoundTrips)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);

} // namespace
