// SIGTERM and SIGINT end the program with the lobby open, logged on, as they do with any other
// window: no question whether to leave the server holds the end up, the program leaves the
// server and ends (its exit code 0), also in the middle of a game played on the server.
#include "desktop/tests/lobbysession.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <string>

namespace desktoptest {
namespace {

using lobbysession::LobbySessionTest;

class LobbySignalsPath : public LobbySessionTest {
protected:
    // Sends the signal and waits for the program's end; prints how long it took.
    void SignalAndExpectTheEnd(int signal) {
        const auto sent = std::chrono::steady_clock::now();
        program.Signal(signal);
        const int code = program.WaitForExit(kWait);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - sent);
        std::cout << "[ figures  ] the program ended " << took.count() << " ms after signal "
                  << signal << "\n";
        EXPECT_EQ(code, 0) << "still running (-2) or killed (-1) " << desk.Shot("still-running");
    }
};

TEST_F(LobbySignalsPath, SigtermEndsTheProgramWithTheLobbyOpen) {
    StartServer({"--user", "tester:"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    SignalAndExpectTheEnd(SIGTERM);
    EXPECT_TRUE(ServerSaid("RECEIVED type=16")) << "no log-off";
}

TEST_F(LobbySignalsPath, SigintEndsTheProgramDuringAServerGame) {
    StartServer(
        {"--user", "tester:", "--then", "room", "--then", "wait:2", "--then", "robotgame:7002"});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    ASSERT_TRUE(ServerSaid("ROBOT MOVE")) << desk.Shot("no-game");
    SignalAndExpectTheEnd(SIGINT);
}

} // namespace
} // namespace desktoptest
