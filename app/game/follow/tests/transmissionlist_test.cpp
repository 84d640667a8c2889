// The list of transmitted sources: subscribers of one source share it and its database, a new
// subscriber makes the next pass deliver to all, a local file is delivered when its size or
// write time changed, a web file when its Last-Modified stamp is newer, an FTP file (also over
// TLS) at every turn; a file with no game calls nothing, a source removed while a pass fetches
// it goes at the pass's end, callbacks may remove subscriptions, and oversized FTP sources are
// dropped with their refusal.
#include "app/db/database/database.h"
#include "app/game/follow/transmissionlist.h"
#include "common/testing/loopbackhttpserver.h"
#include "common/testing/loopbacklistener.h"
#include "common/testing/pumpmessages.h"
#include "common/testing/testfolders.h"
#include "platform/internet/tests/internetpeer.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using ardenix_testing::PumpUntil;

// PGN of one short game whose moves depend on the variant number (0..3).
std::string OneGame(int variant) {
    static const char* const moves[] = {"1. e4 e5", "1. d4 d5", "1. c4 c5", "1. Nf3 Nf6"};
    return std::string("[Event \"Live\"]\n[Result \"*\"]\n\n") + moves[variant % 4] + " *\n\n";
}

// What one subscriber received: the database of each delivery and its game count.
struct Received {
    std::vector<Database*> databases;
    std::vector<int> counts;
    TransmissionList::Callback Callback() {
        return [this](Database* games) {
            databases.push_back(games);
            counts.push_back(games->GetGameCount());
        };
    }
    int Calls() const { return static_cast<int>(databases.size()); }
};

// A list whose worker waits an hour between passes and whose sources are always due, so that
// the tests run each pass themselves.
class TransmissionListTest : public ::testing::Test {
protected:
    TransmissionListTest() : list(3600000, TransmissionIntervals{0, 0, 0}) {}

    // Waits for the pass a subscription started and hands its deliveries over.
    void AfterSubscribing(int passesBefore) {
        ASSERT_TRUE(PumpUntil([&] { return list.GetPassCount() > passesBefore; }));
        Drain();
    }
    // One pass on this thread, then its deliveries.
    void Pass() {
        list.PollSources();
        Drain();
    }
    static void Drain() {
        PumpUntil([] { return true; }, 0);
    }
    std::int32_t Subscribe(const std::string& source, Received& received) {
        const int before = list.GetPassCount();
        const std::int32_t id = list.Register(source, received.Callback(), "", "");
        AfterSubscribing(before);
        return id;
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = scratch.path / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }

    ScratchFolder scratch{"ardenix-transmission-"};
    TransmissionList list;
};

// A local file's new state against the stored one.
struct LocalChangeCase {
    std::string name;
    int sizeChange;       // bytes added to the rewritten file
    int writeTimeChangeS; // seconds added to the stored write time
    int expectedDeliveries;
};

class LocalChangeTest : public TransmissionListTest,
                        public ::testing::WithParamInterface<LocalChangeCase> {};

TEST_P(LocalChangeTest, ARewrittenFileIsDeliveredOnlyWhenItsSizeOrTimeChanged) {
    const std::filesystem::path file = Write("live.pgn", OneGame(0));
    const auto written = std::filesystem::last_write_time(file);
    Received received;
    Subscribe(file.string(), received);
    ASSERT_EQ(received.Calls(), 1);

    std::string text = OneGame(1); // the same size as game 0
    text.append(static_cast<std::size_t>(GetParam().sizeChange), '\n');
    Write("live.pgn", text);
    std::filesystem::last_write_time(file,
                                     written + std::chrono::seconds(GetParam().writeTimeChangeS));
    Pass();
    Pass();
    EXPECT_EQ(received.Calls(), 1 + GetParam().expectedDeliveries);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalChangeTest,
                         ::testing::Values(LocalChangeCase{"SameSizeOlderTime", 0, -10, 0},
                                           LocalChangeCase{"SameSizeSameTime", 0, 0, 0},
                                           LocalChangeCase{"SameSizeLaterTime", 0, 10, 1},
                                           LocalChangeCase{"OtherSizeOlderTime", 3, -10, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TransmissionListTest, SubscribersOfOneSourceShareItAndItsDatabaseUntilTheLastLeaves) {
    const std::filesystem::path file = Write("live.pgn", OneGame(0));
    Received first;
    Received second;
    const std::int32_t firstId = Subscribe(file.string(), first);
    const std::int32_t secondId = Subscribe(file.string(), second);
    EXPECT_EQ(list.GetSourceCount(), 1);
    EXPECT_EQ(first.Calls(), 2) << "the second subscription delivers to all, unchanged or not";
    ASSERT_EQ(second.Calls(), 1);
    EXPECT_EQ(first.databases.back(), second.databases.back()) << "one database for both";
    EXPECT_GT(secondId, firstId);

    list.Remove(firstId);
    EXPECT_EQ(list.GetSourceCount(), 1);
    Write("live.pgn", OneGame(0) + OneGame(1));
    Pass();
    EXPECT_EQ(first.Calls(), 2);
    ASSERT_EQ(second.Calls(), 2);
    EXPECT_EQ(second.counts.back(), 2);

    list.Remove(secondId);
    EXPECT_EQ(list.GetSourceCount(), 0);
    list.Remove(secondId); // an id removed already
    list.Remove(12345);    // and one never issued
    EXPECT_EQ(list.GetSourceCount(), 0);
}

TEST_F(TransmissionListTest, RemovingTheOnlySubscriberOfOneSourceKeepsTheOtherSource) {
    const std::filesystem::path kept = Write("kept.pgn", OneGame(0));
    const std::filesystem::path left = Write("left.pgn", OneGame(1));
    Received keptReceived;
    Received leftReceived;
    Subscribe(kept.string(), keptReceived);
    const std::int32_t leftId = Subscribe(left.string(), leftReceived);
    ASSERT_EQ(list.GetSourceCount(), 2);
    const int keptCalls = keptReceived.Calls();
    const int leftCalls = leftReceived.Calls();
    list.Remove(leftId);
    EXPECT_EQ(list.GetSourceCount(), 1);
    Write("kept.pgn", OneGame(0) + OneGame(2));
    Write("left.pgn", OneGame(1) + OneGame(3));
    Pass();
    ASSERT_EQ(keptReceived.Calls(), keptCalls + 1) << "the other source is still fetched";
    EXPECT_EQ(keptReceived.counts.back(), 2);
    EXPECT_EQ(leftReceived.Calls(), leftCalls);
}

TEST_F(TransmissionListTest, AFileWithNoGameCallsNothing) {
    const std::filesystem::path file = Write("empty.pgn", "this is no game at all\n");
    Received received;
    Subscribe(file.string(), received);
    Write("empty.pgn", "still no game, a little longer now\n");
    Pass();
    EXPECT_EQ(received.Calls(), 0);
}

TEST_F(TransmissionListTest, ACallbackMayRemoveItselfAndOneAfterIt) {
    const std::filesystem::path file = Write("live.pgn", OneGame(0));
    std::int32_t firstId = 0;
    std::int32_t secondId = 0;
    int firstCalls = 0;
    int secondCalls = 0;
    firstId = list.Register(
        file.string(),
        [&](Database*) {
            ++firstCalls;
            if (secondId != 0) {
                list.Remove(firstId);
                list.Remove(secondId);
            }
        },
        "", "");
    ASSERT_TRUE(PumpUntil([&] { return firstCalls == 1; }));
    const int before = list.GetPassCount();
    secondId = list.Register(
        file.string(), [&](Database*) { ++secondCalls; }, "", "");
    AfterSubscribing(before);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0) << "removed by the callback before it";
    EXPECT_FALSE(list.IsRegistered(firstId));
    EXPECT_EQ(list.GetSourceCount(), 0);
}

TEST_F(TransmissionListTest, ASourceRemovedWhileAPassFetchesItGoesAtTheEndOfThePass) {
    const std::filesystem::path file = Write("live.pgn", OneGame(0));
    Received received;
    const std::int32_t id = Subscribe(file.string(), received);
    std::promise<void> fetching;
    std::promise<void> removed;
    std::shared_future<void> removedSignal = removed.get_future().share();
    list.SetFetchObserver([&](const std::string&) {
        fetching.set_value();
        removedSignal.wait();
    });
    std::thread pass([this] { list.PollSources(); });
    fetching.get_future().wait();
    list.Remove(id);
    EXPECT_EQ(list.GetSourceCount(), 1) << "kept while the pass works on it";
    removed.set_value();
    pass.join();
    list.SetFetchObserver({});
    EXPECT_EQ(list.GetSourceCount(), 0);
}

TEST_F(TransmissionListTest, TheLastSourceIsTheLastRemoteOneAndItsUser) {
    SString url;
    SString user;
    list.GetLastSource(url, user);
    EXPECT_EQ(std::string(url.GetStr()), "");
    EXPECT_EQ(std::string(user.GetStr()), "");
    Received received;
    Subscribe(Write("live.pgn", OneGame(0)).string(), received);
    list.GetLastSource(url, user);
    EXPECT_EQ(std::string(url.GetStr()), "") << "a local file never changes it";

    const std::string remote = "http://127.0.0.1:9/live.pgn";
    list.SetLimits(1 << 20, 2000);
    const int before = list.GetPassCount();
    list.Register(remote, received.Callback(), "relay", "pa55");
    AfterSubscribing(before);
    list.GetLastSource(url, user);
    EXPECT_EQ(std::string(url.GetStr()), remote);
    EXPECT_EQ(std::string(user.GetStr()), "relay");
}

TEST_F(TransmissionListTest, AWebSourceIsDeliveredWhenItsStampIsNewer) {
    const std::filesystem::path file = Write("live.pgn", OneGame(0));
    const auto written = std::filesystem::last_write_time(file);
    ardenix_testing::LoopbackHttpServer server(scratch.path);
    ASSERT_GT(server.Port(), 0);
    Received received;
    Subscribe(server.Address("live.pgn"), received);
    ASSERT_EQ(received.Calls(), 1);
    Pass();
    EXPECT_EQ(received.Calls(), 1) << "not modified since";
    Write("live.pgn", OneGame(0) + OneGame(1));
    std::filesystem::last_write_time(file, written + std::chrono::seconds(5));
    Pass();
    ASSERT_EQ(received.Calls(), 2);
    EXPECT_EQ(received.counts.back(), 2);
}

constexpr const char* kUser = "relay";
constexpr const char* kPassword = "Pa55-w0rd";

struct FtpCase {
    std::string name;
    bool encrypted;
};

class FtpSourceTest : public TransmissionListTest, public ::testing::WithParamInterface<FtpCase> {
protected:
    std::string CertificateFile() {
        return ardenix_testing::SourcePath("platform/internet/tests/testserver.pem");
    }
};

TEST_P(FtpSourceTest, AnFtpSourceIsFetchedAtEveryTurnWithItsAccount) {
    std::vector<std::string> arguments{kUser, kPassword};
    if (GetParam().encrypted)
        arguments.push_back(CertificateFile());
    internettest::InternetPeer peer("ftp", arguments);
    ASSERT_GT(peer.Port(), 0) << "install the package python3-pyftpdlib";
    std::ofstream(peer.Served() / "live.pgn") << OneGame(0);
    list.SetCertificateFile(CertificateFile());
    Received received;
    const int before = list.GetPassCount();
    list.Register((GetParam().encrypted ? "ftps://" : "ftp://") + peer.HostAndPort() + "/live.pgn",
                  received.Callback(), kUser, kPassword);
    AfterSubscribing(before);
    ASSERT_EQ(received.Calls(), 1);
    Pass();
    EXPECT_EQ(received.Calls(), 2) << "no change test for FTP";
    const std::string log = internettest::ReadAll(peer.Root() / "ftp.log");
    EXPECT_EQ(log.find(kPassword), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpSourceTest,
                         ::testing::Values(FtpCase{"Plain", false}, FtpCase{"Tls", true}),
                         [](const auto& info) { return info.param.name; });

// Web sources that do not answer within the time limit are dropped with their refusal, each
// of them (the transfer's own clock may end it a hair before the list's reaches the limit);
// one whose server refuses at once stays for the next turn.
TEST_F(TransmissionListTest, WebSourcesThatNeverAnswerAreDroppedAsTooSlow) {
    // Ports that listen and never accept: a request to one waits for ever.
    std::array<ardenix_testing::LoopbackListener, 8> silent;
    list.SetLimits(1 << 20, 300);
    Received received;
    std::vector<int> refusals;
    for (const ardenix_testing::LoopbackListener& port : silent) {
        ASSERT_GT(port.port, 0);
        list.Register("http://127.0.0.1:" + std::to_string(port.port) + "/live.pgn",
                      received.Callback(), "", "", [&](int reason) { refusals.push_back(reason); });
    }
    ASSERT_TRUE(PumpUntil([&] { return refusals.size() == silent.size(); }))
        << refusals.size() << " of " << silent.size() << " refused";
    EXPECT_EQ(refusals, std::vector<int>(silent.size(), TransmissionList::kTooSlow));
    // The refusals may arrive while their pass still runs; the pass lets its dropped sources go
    // as it ends (a source kept would be fetched again by the next pass).
    const int refusing = list.GetPassCount();
    ASSERT_TRUE(
        PumpUntil([&] { return list.GetSourceCount() == 0 || list.GetPassCount() > refusing; }));
    EXPECT_EQ(list.GetSourceCount(), 0);

    int refusal = 0;
    const int before = list.GetPassCount();
    list.Register("http://127.0.0.1:9/live.pgn", received.Callback(), "", "",
                  [&](int reason) { refusal = reason; });
    AfterSubscribing(before);
    EXPECT_EQ(refusal, 0);
    EXPECT_EQ(list.GetSourceCount(), 1);
    EXPECT_EQ(received.Calls(), 0);
}

// A web server on the loopback address that answers every request with the body it holds and
// no Last-Modified stamp, one connection at a time.
class StamplessServer {
public:
    StamplessServer() {
        serving = std::thread([this] { Serve(); });
    }
    ~StamplessServer() {
        listener.Shutdown(); // ends the accept
        serving.join();
    }
    StamplessServer(const StamplessServer&) = delete;
    StamplessServer& operator=(const StamplessServer&) = delete;

    void SetBody(const std::string& text) {
        std::lock_guard<std::mutex> hold(lock);
        body = text;
    }
    std::uint16_t Port() const { return listener.port; }
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(listener.port) + "/live.pgn";
    }

private:
    void Serve() {
        for (;;) {
            const int client = ::accept(listener.Descriptor(), nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, std::size_t(got));
            }
            std::string answer;
            {
                std::lock_guard<std::mutex> hold(lock);
                answer = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body;
            }
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    ardenix_testing::LoopbackListener listener;
    std::mutex lock;
    std::string body;
    std::thread serving;
};

TEST_F(TransmissionListTest, AWebSourceWithoutAStampIsFetchedAtEveryTurn) {
    StamplessServer server;
    ASSERT_GT(server.Port(), 0);
    server.SetBody(OneGame(0));
    Received received;
    Subscribe(server.Address(), received);
    ASSERT_EQ(received.Calls(), 1);
    server.SetBody(OneGame(0) + OneGame(1));
    Pass();
    ASSERT_EQ(received.Calls(), 2);
    EXPECT_EQ(received.counts.back(), 2);
}

// A user name without its password is no account: the source is fetched anonymously.
TEST_F(TransmissionListTest, AnFtpUserWithoutAPasswordLogsInAnonymously) {
    internettest::InternetPeer peer("ftp", {kUser, kPassword});
    ASSERT_GT(peer.Port(), 0) << "install the package python3-pyftpdlib";
    std::ofstream(peer.Served() / "live.pgn") << OneGame(0);
    Received received;
    const int before = list.GetPassCount();
    list.Register("ftp://" + peer.HostAndPort() + "/live.pgn", received.Callback(), kUser, "");
    AfterSubscribing(before);
    EXPECT_EQ(received.Calls(), 0) << "the server knows no anonymous user";
    const std::string log = internettest::ReadAll(peer.Root() / "ftp.log");
    EXPECT_NE(log.find("USER anonymous"), std::string::npos) << log;
    EXPECT_EQ(log.find("USER relay"), std::string::npos) << log;
}

TEST_F(TransmissionListTest, AnOversizedFtpSourceIsDroppedWithItsRefusal) {
    internettest::InternetPeer peer("ftp", {kUser, kPassword});
    ASSERT_GT(peer.Port(), 0) << "install the package python3-pyftpdlib";
    std::string big;
    for (int i = 0; i < 40; ++i)
        big += OneGame(i);
    std::ofstream(peer.Served() / "big.pgn") << big;
    list.SetLimits(300, 10000);
    Received received;
    int refusal = 0;
    const int before = list.GetPassCount();
    list.Register("ftp://" + peer.HostAndPort() + "/big.pgn", received.Callback(), kUser, kPassword,
                  [&](int reason) { refusal = reason; });
    // The refusal comes while its pass still runs; the pass lets the source go at its end.
    ASSERT_TRUE(PumpUntil([&] { return refusal != 0 && list.GetPassCount() > before; }));
    EXPECT_EQ(refusal, TransmissionList::kTooLarge);
    EXPECT_EQ(received.Calls(), 0);
    EXPECT_EQ(list.GetSourceCount(), 0);
}

} // namespace
