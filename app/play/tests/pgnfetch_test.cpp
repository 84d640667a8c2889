// Following a PGN source from the play kernel over the network: a file served by a loopback web
// server and by a loopback FTP server, its games arriving in the kernel as the file changes.
#include "app/game/follow/transmissionlist.h"
#include "app/play/tests/loopbackftpserver.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/loopbackhttpserver.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace playtest {
namespace {

using ardenix_testing::PumpUntil;
using GameDocument::PlayGameKernel;

// PGN of a game of knights hopping out and back, plies long.
std::string KnightsGame(int plies) {
    // The moves repeat after four plies: ply 5 takes row (5 / 2) % 2 = 0 and column 1, "Nf6". A
    // longer game thus begins with the same moves as a shorter one, as in a live file that grows.
    static const char* const moves[2][2] = {{"Nf3", "Nf6"}, {"Ng1", "Ng8"}};
    std::string text = "[Event \"Live\"]\n[White \"Anna\"]\n[Black \"Bert\"]\n[Result \"*\"]\n\n";
    for (int ply = 0; ply < plies; ++ply) {
        if (ply % 2 == 0)
            text += std::to_string(ply / 2 + 1) + ". ";
        text += moves[(ply / 2) % 2][ply % 2];
        text += " ";
    }
    return text + "*\n\n";
}

enum class Server { kWeb, kFtp };

struct FetchCase {
    std::string name;
    Server server;
};

class PgnFetchTest : public PlayKernelTest, public ::testing::WithParamInterface<FetchCase> {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
        // The value is copied before setenv replaces it, as the pointer from getenv may not
        // outlast that. An empty optional records that HOME was not set at all.
        if (const char* home = std::getenv("HOME"))
            savedHome = home;
        std::filesystem::create_directories(dir.Path("home"));
        setenv("HOME", dir.Path("home").c_str(), 1);
        std::filesystem::create_directories(served);
        CreateTransmissionList(20);
    }
    void TearDown() override {
        // The kernel goes first, while the list it may still be following a source in exists. HOME
        // belongs to the whole process, so it is put back for the tests that run later.
        kernel.reset();
        DeleteTransmissionList();
        if (savedHome)
            setenv("HOME", savedHome->c_str(), 1);
        else
            unsetenv("HOME");
        PlayKernelTest::TearDown();
    }
    int Plies() { return kernel->GetGame().body.mainLine.GetCount(); }

    const std::filesystem::path served{dir.Path("served")};
    std::optional<std::string> savedHome;
};

TEST_P(PgnFetchTest, GamesArriveAsTheServedFileChanges) {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a server reads it.
    std::ofstream(served / "live.pgn") << KnightsGame(4);
    // Optionals let the test start just the server its case names, and keep it running until the
    // test ends.
    std::optional<ardenix_testing::LoopbackHttpServer> web;
    std::optional<LoopbackFtpServer> ftp;
    std::string address;
    if (GetParam().server == Server::kWeb) {
        web.emplace(served);
        ASSERT_GT(web->Port(), 0);
        address = web->Address("live.pgn");
    } else {
        ftp.emplace(served);
        ASSERT_GT(ftp->Port(), 0) << "install the package python3-pyftpdlib";
        address = ftp->Address("live.pgn");
    }
    playView.askPgnSourceKind = [] { return 1; };
    // The address is captured by reference, which holds because it is a local of the test and
    // outlives both calls of FetchPgn.
    playView.askInternetAddress = [&](SString& text, SString& name, SString&) {
        text = SString(address.c_str());
        name = "Live";
        return true;
    };
    ASSERT_TRUE(kernel->FetchPgn());
    ASSERT_TRUE(kernel->IsFetchingPgn());
    ASSERT_TRUE(PumpUntil([this] { return Plies() == 4; })) << Plies();
    std::ofstream(served / "live.pgn") << KnightsGame(5);
    // Polls at once, so the test does not wait for the next regular look at the source.
    GetTransmissionList()->PollNow();
    ASSERT_TRUE(PumpUntil([this] { return Plies() == 5; })) << Plies();

    // The same call that started the following now ends it, and again returns true.
    ASSERT_TRUE(kernel->FetchPgn());
    EXPECT_FALSE(kernel->IsFetchingPgn());
    std::ofstream(served / "live.pgn") << KnightsGame(6);
    GetTransmissionList()->PollNow();
    // The condition is never met, so messages are pumped until the time runs out. That gives a
    // sixth ply the chance to arrive if the source were still followed.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Plies(), 5) << "no longer followed";
}

INSTANTIATE_TEST_SUITE_P(Servers, PgnFetchTest,
                         ::testing::Values(FetchCase{"Web", Server::kWeb},
                                           FetchCase{"Ftp", Server::kFtp}),
                         [](const auto& info) { return info.param.name; });

// A web server on the loopback address that takes connections and never answers.
class SilentServer {
public:
    explicit SilentServer(const std::filesystem::path& folder) {
        const std::filesystem::path script = folder / ".silent.py";
        // Port 0 lets the system pick a free port, which the script prints. Accepted connections
        // are kept in a list because Python would close them once dropped, and the client would
        // then see an end instead of silence.
        std::ofstream(script) << "import socket,time\n"
                                 "s=socket.socket()\n"
                                 "s.bind(('127.0.0.1',0))\n"
                                 "s.listen(8)\n"
                                 "print(s.getsockname()[1],flush=True)\n"
                                 "c=[]\n"
                                 "while True:\n"
                                 "    c.append(s.accept())\n";
        pipe = popen(("python3 '" + script.string() + "' & echo $!").c_str(), "r");
        char line[64] = {};
        if (pipe && fgets(line, sizeof line, pipe))
            pid = std::atoi(line);
        if (pipe && fgets(line, sizeof line, pipe))
            port = std::atoi(line);
    }
    ~SilentServer() {
        // Closing the pipe would not end the server, which runs in the background of a shell that
        // has already finished. The test for a positive pid matters because kill with 0 signals
        // the caller's whole process group.
        if (pid > 0)
            kill(pid, SIGTERM);
        if (pipe)
            pclose(pipe);
    }
    // A copy would signal the process and close the pipe a second time.
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int Port() const { return port; }

private:
    FILE* pipe = nullptr;
    int pid = 0;
    int port = 0;
};

// Its tests use TEST_F and so have no parameter; GetParam must not be called in them.
class PgnFetchLimitTest : public PgnFetchTest {
protected:
    // Follows the address until the kernel stops following it.
    void FollowUntilStopped(const std::string& address) {
        playView.askPgnSourceKind = [] { return 1; };
        // The address is captured by value because the view keeps this function after the helper
        // has returned.
        playView.askInternetAddress = [address](SString& text, SString&, SString&) {
            text = SString(address.c_str());
            return true;
        };
        ASSERT_TRUE(kernel->FetchPgn());
        ASSERT_TRUE(PumpUntil([this] { return !kernel->IsFetchingPgn(); }));
    }
};

TEST_F(PgnFetchLimitTest, ASourceLargerThanTheLimitIsDroppedWithAMessage) {
    std::ofstream(served / "big.pgn") << KnightsGame(40);
    ardenix_testing::LoopbackHttpServer web(served);
    ASSERT_GT(web.Port(), 0);
    // The first limit is the size and the second the time. The game of 40 plies comes to 293
    // characters, over the 200 allowed, while the time is left generous.
    GetTransmissionList()->SetLimits(200, 5000);
    FollowUntilStopped(web.Address("big.pgn"));
    EXPECT_EQ(Shown(),
              std::vector<std::string>{Message(PlayGameKernel::kPgnSourceTooLargeMessage)});
    EXPECT_EQ(Plies(), 0) << "nothing of it was read";
}

TEST_F(PgnFetchLimitTest, ASourceSlowerThanTheLimitIsDroppedWithAMessage) {
    SilentServer silent(served);
    ASSERT_GT(silent.Port(), 0);
    // Here the size limit is 1048576, far out of reach, so that the short time limit is the one
    // that ends the fetch.
    GetTransmissionList()->SetLimits(1 << 20, 300);
    FollowUntilStopped("http://127.0.0.1:" + std::to_string(silent.Port()) + "/live.pgn");
    EXPECT_EQ(Shown(), std::vector<std::string>{Message(PlayGameKernel::kPgnSourceTooSlowMessage)});
}

} // namespace
} // namespace playtest
