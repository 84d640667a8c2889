// The lobby manager against the project's loopback playing server (testing/lobbyserver): log-on,
// bursts received in order, the keep-alive on a stepped clock, reconnection, redirect, the end
// by the server, damaged payloads and the own rating data, which need the own id of a log-on. Real
// sockets; time of the manager's timers is walked by hand, the network's own events are waited for.
#include "app/online/lobby/lobbymanager.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbyclientconnection.h"
#include "app/online/lobby/tests/heldport.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobby/tests/serverlines.h"
#include "app/online/thalers/thalersdialogs.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A manager that keeps the value of every message it dispatched, in order.
class RecordingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    bool Dispatch(SocketsMessage& message) override {
        values.push_back(message.value);
        types.push_back(message.type);
        return LobbyManager::Dispatch(message);
    }
    std::vector<std::int32_t> values;
    std::vector<std::uint16_t> types;
};

std::string Text(std::int32_t number) {
    return GetMessageText(number).GetStr();
}

class LobbyConnect : public ::testing::Test {
protected:
    // Starts the server with the steps after the log-on and connects the manager to it.
    void Start(const std::vector<std::string>& steps,
               const std::vector<LobbyServerEntry>& moreServers = {}) {
        std::vector<std::string> arguments = {"--user", "tester:secret"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server->Start(arguments, true));
        manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
        std::vector<LobbyServerEntry> servers = {{"localhost", server->Port(), 20}};
        servers.insert(servers.end(), moreServers.begin(), moreServers.end());
        manager.SetServerList(servers);
        manager.ConnectCurrentServer();
        // Logged on; the steps after the log-on may already have closed the connection (and
        // the lobby gone offline), so the log-on's line is what stays.
        ASSERT_TRUE(server->WaitForLogOn(
            [&] { return bed.output.Count(Text(LobbyManager::kMsgLoggedOn)) > 0; }));
    }
    // Walks the stepped clock in steps of the keep-alive period, letting the network answer
    // in between, until the condition holds (at most the given number of steps).
    bool StepUntil(const std::function<bool()>& condition, int steps, std::uint32_t step = 1000) {
        for (int k = 0; k < steps && !condition(); ++k) {
            ardenix_testing::PumpUntil([] { return false; }, 20);
            bed.clock.Advance(step);
        }
        return ardenix_testing::PumpUntil(condition, 2000);
    }

    LobbyTestBed bed;
    std::unique_ptr<LobbyServer> server = std::make_unique<LobbyServer>();
    RecordingManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
    OutputHearing heard{bed.output, manager};
};

TEST_F(LobbyConnect, LogsOnAndTellsTheOutputPane) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_TRUE(bed.output.Has(Text(LobbyManager::kMsgConnecting) + " localhost"));
    EXPECT_TRUE(bed.output.Has(Text(LobbyManager::kMsgLoggedOn)));
    EXPECT_GT(manager.GetOwnId(), 5000);
    EXPECT_TRUE(manager.HasOwnId());
    EXPECT_TRUE(manager.IsKeepAliveRunning());
    EXPECT_TRUE(server->WaitForLine("ACCEPTED tester"));
}

TEST_F(LobbyConnect, ABurstIsDispatchedInArrivalOrder) {
    ASSERT_NO_FATAL_FAILURE(Start({"burst:1000"}));
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return manager.values.size() >= 1000; }));
    for (std::int32_t k = 0; k < 1000; ++k)
        ASSERT_EQ(manager.values[k], k + 1) << "at " << k;
    // Chat lines through the chat assistant to the chat panes, user lists of type 155 to the
    // room helper, the others to their handlers.
    EXPECT_TRUE(bed.output.Has("line 1"));
    EXPECT_TRUE(manager.GetRoomHelper().record.Has("PreHandle 155"));
    EXPECT_GE(manager.GetHandled().size(), 600u);
}

TEST_F(LobbyConnect, AnsweredKeepAlivesKeepTheConnection) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(server->WaitForLine("RECEIVED type=11"));
    const auto answered = [&] {
        return std::find(manager.types.begin(), manager.types.end(), 13) != manager.types.end();
    };
    // Once the connection was idle a keep-alive goes out, counted at once. The clock stands
    // from then on, so that no further keep-alive falls due while the server's answer (13) is on
    // its way, however late it comes; it may come within the same turn of the message loop, so
    // the walk stops at the answer too.
    ASSERT_TRUE(StepUntil(
        [&] { return manager.GetConnectionHandler().GetMissedKeepAlives() > 0 || answered(); }, 20,
        LobbyManager::kKeepAlivePeriod));
    EXPECT_TRUE(ardenix_testing::PumpUntil(answered));
    // The answer clears the count.
    EXPECT_TRUE(ardenix_testing::PumpUntil(
        [&] { return manager.GetConnectionHandler().GetMissedKeepAlives() == 0; }));
    EXPECT_TRUE(server->WaitForLine("RECEIVED type=12"));
    EXPECT_EQ(manager.GetReconnectAttempts(), 0);
    EXPECT_EQ(bed.output.Count(Text(LobbyManager::kMsgConnecting)), 1) << "no reconnection";
}

TEST_F(LobbyConnect, TheThirdMissedKeepAliveReconnects) {
    ASSERT_NO_FATAL_FAILURE(Start({"quiet"}));
    // The server's round trip after the log-on is its last word: the idle time counts from it.
    ASSERT_TRUE(server->WaitForLine("RECEIVED type=11"));
    // The client's own first words after the log-on (the room tree request) are out too.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return server->HasLine("ROOMTREE 1"); }));
    // The idle limit is 60 seconds: ticks 7, 8 and 9 each send a keep-alive, and the third
    // one reconnects; the server logs the same user on again.
    for (int tick = 1; tick <= 8; ++tick) {
        bed.clock.Advance(LobbyManager::kKeepAlivePeriod);
        ardenix_testing::PumpUntil([] { return false; }, 20);
    }
    EXPECT_EQ(manager.GetConnectionHandler().GetMissedKeepAlives(), 2);
    EXPECT_FALSE(manager.IsReconnecting());
    bed.clock.Advance(LobbyManager::kKeepAlivePeriod);
    EXPECT_EQ(manager.GetReconnectAttempts(), 1);
    ASSERT_TRUE(ardenix_testing::PumpUntil(
        [&] { return bed.output.Count(Text(LobbyManager::kMsgLoggedOn)) == 2; }));
    EXPECT_EQ(manager.GetReconnectAttempts(), 0);
    EXPECT_FALSE(manager.IsReconnecting());
}

TEST_F(LobbyConnect, ADroppedConnectionIsFoundAgain) {
    ASSERT_NO_FATAL_FAILURE(Start({"drop"}));
    // The manager may find the drop and be connected again between two looks at its state, so
    // the test waits for what stays: the server's end of the dropped session, then the
    // reconnection's log-on to the same server.
    ASSERT_TRUE(server->WaitForLine("EOF"));
    EXPECT_TRUE(StepUntil([&] { return bed.output.Count(Text(LobbyManager::kMsgLoggedOn)) == 2; },
                          40, 1000));
    EXPECT_EQ(bed.output.Count(Text(LobbyManager::kMsgConnecting)), 2);
    EXPECT_TRUE(manager.IsOnline());
}

TEST_F(LobbyConnect, AServerGoneForGoodEndsAfterTheLastAttempt) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    // The server goes while the manager is logged on to it: no reconnection can reach it, so
    // every attempt after the manager found the loss fails. No other program's server may take
    // the port and answer in its place.
    const HeldPort held(server->Port());
    ASSERT_TRUE(held.IsHeld());
    server.reset();
    const std::string giveUp = Text(LobbyManager::kMsgServerDown);
    EXPECT_TRUE(StepUntil([&] { return bed.output.Has(giveUp); }, 400, 1000));
    // Five connections were tried after the loss; the sixth attempt gave up.
    EXPECT_EQ(bed.output.Count(Text(LobbyManager::kMsgConnecting)), 1 + 5);
    StepUntil([] { return false; }, 40, 1000);
    EXPECT_EQ(bed.output.Count(giveUp), 1);
    EXPECT_EQ(bed.output.Count(Text(LobbyManager::kMsgConnecting)), 1 + 5);
}

// The server goes down and is back 29 s after the manager found the loss, within the
// attempts' window: each attempt that found no server (its connect refused at once) still
// takes its log-on time-out, so that five attempts wait some fifty seconds, and the attempt
// after the server's return logs on again. The port is held while the server is down: no other
// program's server may take it meanwhile, and the server comes back on it.
TEST_F(LobbyConnect, AServerBackWithinTheAttemptsIsFoundAgain) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const std::uint16_t port = server->Port();
    const HeldPort held(port);
    ASSERT_TRUE(held.IsHeld());
    server.reset();
    const std::string connecting = Text(LobbyManager::kMsgConnecting);
    ASSERT_TRUE(StepUntil([&] { return bed.output.Count(connecting) == 2; }, 40, 1000))
        << "the first attempt after the loss";
    StepUntil([] { return false; }, 29, 1000);
    EXPECT_FALSE(bed.output.Has(Text(LobbyManager::kMsgServerDown))) << "given up too soon";
    server = std::make_unique<LobbyServer>();
    ASSERT_TRUE(server->Start({"--port", std::to_string(port), "--user", "tester:secret"}, true));
    EXPECT_TRUE(StepUntil([&] { return manager.IsOnline(); }, 40, 1000));
    EXPECT_TRUE(server->WaitForLine("ACCEPTED tester"));
    EXPECT_LE(bed.output.Count(connecting), 1 + 5);
    EXPECT_FALSE(bed.output.Has(Text(LobbyManager::kMsgServerDown)));
}

// Once the attempts are given up the lobby is offline, as its last line says: neither logged
// on nor reconnecting, so that closing it asks nothing and nothing logs on by itself; the
// user's Connect logs on again at the first server of the list (back on its port, held while it
// was down).
TEST_F(LobbyConnect, AfterTheAttemptsAreGivenUpTheLobbyIsOfflineAndConnectLogsOnAgain) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    const std::uint16_t port = server->Port();
    const HeldPort held(port);
    ASSERT_TRUE(held.IsHeld());
    server.reset();
    const std::string giveUp = Text(LobbyManager::kMsgServerDown);
    ASSERT_TRUE(StepUntil([&] { return bed.output.Has(giveUp); }, 400, 1000));
    EXPECT_FALSE(manager.IsLoggedOn());
    EXPECT_FALSE(manager.IsReconnecting());
    EXPECT_EQ(manager.GetConnection(), nullptr);
    server = std::make_unique<LobbyServer>();
    ASSERT_TRUE(server->Start({"--port", std::to_string(port), "--user", "tester:secret"}, true));
    StepUntil([] { return false; }, 60, 1000);
    EXPECT_FALSE(server->HasLine("ACCEPTED")) << "no log-on by itself";
    EXPECT_EQ(manager.GetConnectionOrRetry(), nullptr);
    EXPECT_TRUE(server->WaitForLine("ACCEPTED tester"));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsOnline(); }));
    EXPECT_EQ(bed.output.Count(giveUp), 1);
}

// The server count of lines that start with the prefix, once the server has said the last one
// it says.
int CountLines(LobbyServer& server, const std::string& prefix, const std::string& last) {
    server.WaitForLine(last);
    int count = 0;
    for (const std::string& line : server.Lines())
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

TEST_F(LobbyConnect, ARedirectMovesToTheOtherConfiguredServer) {
    LobbyServer other;
    ASSERT_TRUE(other.Start({"--user", "tester:secret"}, true));
    ASSERT_NO_FATAL_FAILURE(
        Start({"redirect:" + std::to_string(other.Port())}, {{"127.0.0.1", other.Port(), 20}}));
    // A question box ends the wait at once: the redirect was not followed without one.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return !bed.ui.boxes.empty() ||
               (manager.GetServerAddress().GetPort() == other.Port() && manager.IsOnline());
    }));
    ASSERT_TRUE(bed.ui.boxes.empty())
        << "a configured server is followed without a question: " << bed.ui.boxes.front().text;
    EXPECT_TRUE(other.WaitForLine("ACCEPTED tester"));
    EXPECT_TRUE(server->WaitForLine("RECEIVED type=16"));
}

// A server that answers every log-on with a redirect to itself (named by its address, which the
// settings do not name: the user agrees each time): the manager follows the named number of
// redirects in a row, then stops with a message and logs on no more.
TEST_F(LobbyConnect, ARedirectLoopStopsAfterTheLimitWithAMessage) {
    bed.ui.ScriptAnswers(std::vector<int>(LobbyManager::kMaxRedirectsInARow + 2, plat::IDYES));
    ASSERT_NO_FATAL_FAILURE(Start({"redirectloop"}));
    ASSERT_TRUE(ardenix_testing::PumpUntil(
        [&] { return bed.BoxSays(Text(LobbyManager::kMsgTooManyRedirects)); }));
    EXPECT_FALSE(manager.IsConnected());
    EXPECT_FALSE(manager.IsKeepAliveRunning());
    // The first log-on and one after each followed redirect; the stop's log-off ends it.
    EXPECT_TRUE(server->WaitForLine("RECEIVED type=16"));
    StepUntil([] { return false; }, 20, 1000);
    EXPECT_EQ(CountLines(*server, "ACCEPTED tester", "EOF"), 1 + LobbyManager::kMaxRedirectsInARow);
    EXPECT_EQ(bed.output.Count(Text(LobbyManager::kMsgTooManyRedirects)), 1);
    // The log-on has stopped, and the state says so: what the lobby sends now (a status) finds
    // no connection to lose and logs on no more.
    EXPECT_FALSE(manager.IsLoggedOn());
    EXPECT_FALSE(manager.IsReconnecting());
    manager.SendStatusRecord(0);
    StepUntil([] { return false; }, 60, 1000);
    EXPECT_EQ(CountLines(*server, "ACCEPTED tester", "EOF"), 1 + LobbyManager::kMaxRedirectsInARow);
    EXPECT_FALSE(manager.IsLoggedOn());
}

// A redirect to a server the online settings do not name asks first; the log-on, with its
// password, goes there only when the user agrees. A server is named only by its host and port
// together: the redirect's host on another port, or another host on the redirect's port, is not
// among the servers.
struct RedirectAnswerCase {
    const char* name;
    int answer;
    bool followed;
    // Configured servers besides the first one.
    std::vector<LobbyServerEntry> (*moreServers)(std::uint16_t redirectPort);
};

std::vector<LobbyServerEntry> NoMoreServers(std::uint16_t) {
    return {};
}

std::vector<LobbyServerEntry> TheRedirectHostOnAnotherPort(std::uint16_t redirectPort) {
    return {{"127.0.0.1", static_cast<std::uint16_t>(redirectPort + 1), 20}};
}

std::vector<LobbyServerEntry> AnotherHostOnTheRedirectPort(std::uint16_t redirectPort) {
    return {{"127.0.0.2", redirectPort, 20}};
}

class RedirectElsewhere : public LobbyConnect,
                          public ::testing::WithParamInterface<RedirectAnswerCase> {};

TEST_P(RedirectElsewhere, AsksFirstAndLogsOnThereOnlyWhenAllowed) {
    LobbyServer other;
    ASSERT_TRUE(other.Start({"--user", "tester:secret"}, true));
    bed.ui.ScriptAnswers({GetParam().answer});
    ASSERT_NO_FATAL_FAILURE(
        Start({"redirect:" + std::to_string(other.Port())}, GetParam().moreServers(other.Port())));
    const std::string question = "which is not among the servers of the online settings";
    // A log-on reaching the other server before the question ends the wait at once.
    ASSERT_TRUE(ardenix_testing::PumpUntil(
        [&] { return bed.BoxSays(question) || other.HasLine("LOGON"); }));
    ASSERT_TRUE(bed.BoxSays(question)) << "the log-on went there without asking";
    if (GetParam().followed) {
        EXPECT_TRUE(other.WaitForLine("ACCEPTED tester"));
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return manager.IsOnline(); }));
    } else {
        EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return bed.BoxSays("was not sent on"); }));
        EXPECT_TRUE(server->WaitForLine("RECEIVED type=16")) << "logged off the first server";
        EXPECT_FALSE(manager.IsConnected());
        EXPECT_FALSE(other.HasLine("LOGON")) << "no log-on reached the other server";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RedirectElsewhere,
    ::testing::Values(RedirectAnswerCase{"Yes", plat::IDYES, true, NoMoreServers},
                      RedirectAnswerCase{"No", plat::IDNO, false, NoMoreServers},
                      RedirectAnswerCase{"TheHostOnAnotherPortNo", plat::IDNO, false,
                                         TheRedirectHostOnAnotherPort},
                      RedirectAnswerCase{"AnotherHostOnThePortNo", plat::IDNO, false,
                                         AnotherHostOnTheRedirectPort}),
    [](const auto& info) { return std::string(info.param.name); });

// Rating data of another member are kept by nobody and told to nobody; the own rating data,
// once held, are told to the lobby's listeners (lobby event 34, which the opponent record
// waits for) with each rating answer from then on. The own id needs a log-on.
TEST_F(LobbyConnect, TheOwnRatingDataOnceHeldAreToldWithEachRatingAnswer) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    constexpr std::int32_t kRatingDataArrived = 34;
    const auto told = [&] {
        return std::count(bed.output.kinds.begin(), bed.output.kinds.end(), kRatingDataArrived);
    };
    const auto ratingData = [](std::int32_t member) {
        SocketsMessage message(1000, 1, 0);
        message.subType = 501;
        message.aux2 = member;
        return message;
    };
    ASSERT_EQ(told(), 0);
    SocketsMessage others = ratingData(manager.GetOwnId() + 1);
    manager.Dispatch(others);
    EXPECT_FALSE(manager.HasRatingData());
    EXPECT_EQ(told(), 0) << "no own rating data yet";

    SocketsMessage own = ratingData(manager.GetOwnId());
    manager.Dispatch(own);
    EXPECT_TRUE(manager.HasRatingData());
    EXPECT_EQ(told(), 1);

    SocketsMessage later = ratingData(manager.GetOwnId() + 1);
    manager.Dispatch(later);
    EXPECT_EQ(told(), 2) << "the own data are still held";
}

// A frame whose length word is out of range closes the connection: the manager says so once in
// plain words and the reconnection logs on again, as after any lost connection.
TEST_F(LobbyConnect, AnUnreadableFrameClosesSaysSoAndReconnects) {
    ASSERT_NO_FATAL_FAILURE(Start({"badlength"}));
    const std::string said = Text(LobbyManager::kMsgUnreadableFrame);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return bed.output.Has(said); }));
    EXPECT_TRUE(StepUntil([&] { return bed.output.Count(Text(LobbyManager::kMsgLoggedOn)) == 2; },
                          40, 1000));
    EXPECT_EQ(bed.output.Count(said), 1);
    EXPECT_TRUE(bed.ui.boxes.empty()) << bed.ui.boxes.front().text;
    EXPECT_TRUE(manager.IsOnline());
}

TEST_F(LobbyConnect, ARedirectDuringAPlaySessionChangesNothing) {
    manager.GetSessionAssistant()->Open(3, LobbySession::Kind::kPlay);
    SocketsMessage redirect(26, 1, 0);
    SocketAddress("127.0.0.1", 1).Write(redirect.GetStream());
    EXPECT_EQ(manager.HandleRedirect(redirect), 1);
    EXPECT_EQ(manager.GetServerAddress().GetPort(), 0);
    EXPECT_EQ(manager.GetConnection(), nullptr);
}

TEST_F(LobbyConnect, TheServersEndClosesAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(Start({"end"}));
    EXPECT_TRUE(ardenix_testing::PumpUntil(
        [&] { return bed.BoxSays(Text(LobbyManager::kMsgServerClosed)); }));
    EXPECT_FALSE(manager.IsConnected());
    EXPECT_FALSE(manager.IsKeepAliveRunning());
    EXPECT_FALSE(manager.IsLoggedOn()) << "the server ended the session";
    manager.SendStatusRecord(0);
    StepUntil([] { return false; }, 30, 1000);
    EXPECT_EQ(CountLines(*server, "ACCEPTED tester", "EOF"), 1) << "no log-on by itself";
}

TEST_F(LobbyConnect, RoutedContainersAndDamagedPayloadsAreDispatchedAndTheNextGoesOn) {
    std::int32_t accountBalance = 0;
    ThalersDialogs::Get().account = [&](const MoneyAccount& account, PaymentsManager&, PackedDate,
                                        std::int32_t) {
        accountBalance = account.balance;
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(Start({"routed", "damaged", "burst:6"}));
    // The burst's last message carries 6; the server's answers to the name queries that the
    // routed lists raise may come after it.
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        return std::find(manager.values.begin(), manager.values.end(), 6) != manager.values.end();
    }));
    ThalersDialogs::Get() = ThalersDialogs();
    EXPECT_EQ(accountBalance, 451) << "the routed account reached the account dialog";
    EXPECT_TRUE(manager.GetSessionAssistant()->record.Has("Handle 1000/41"));
    EXPECT_TRUE(manager.GetGeoData()->record.Has("Handle 1000/686"));
    // The routed challenge, start and restart records, game list, new game (and the empty
    // one), top ratings, the publishing point offer, photo and name answers of four bytes, the
    // two tactics grants of four bytes, the geographic list of four bytes, the cut chat lines,
    // status record and member lists are dropped; the list of 4001 status records is refused
    // as a whole; the burst behind them is read whole.
    EXPECT_EQ(manager.GetDamagedCount(), 19);
    EXPECT_FALSE(bed.BoxSays("Server message runtime error"));
}

TEST_F(LobbyConnect, AccountOutcomesReachTheirReactions) {
    bool asked = false;
    LobbyDialogsScope dialogs;
    LobbyDialogs::Get().userData = [&](LocalPlayerItem&) {
        asked = true;
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(Start({"outcome:1", "outcome:5"}));
    EXPECT_TRUE(ardenix_testing::PumpUntil(
        [&] { return bed.BoxSays("Server problem. Could not create new account"); }));
    EXPECT_TRUE(asked);
}

// A new member's account data: the account data dialog, then the new-member dialog; both
// confirmed, the entered name goes to the server (18) and the connection stays; the first
// cancelled, nothing goes and the connection stays; the second cancelled, nothing goes and the
// connection closes.
struct AccountDataCase {
    const char* name;
    bool dataConfirmed;
    bool memberConfirmed;
    int memberAsked;
    bool nameSent;
    bool closed;
};

class LobbyAccountData : public LobbyConnect,
                         public ::testing::WithParamInterface<AccountDataCase> {};

TEST_P(LobbyAccountData, TheNameGoesOnlyWhenBothDialogsAreConfirmed) {
    const AccountDataCase& c = GetParam();
    LobbyDialogsScope dialogs;
    int dataAsked = 0;
    int memberAsked = 0;
    LobbyDialogs::Get().userData = [&](LocalPlayerItem& own) {
        ++dataAsked;
        own.SetName("Newcomer");
        return c.dataConfirmed;
    };
    LobbyDialogs::Get().newMember = [&](LocalPlayerItem&) {
        ++memberAsked;
        return c.memberConfirmed;
    };
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ServerLines lines(*server);
    lines.Take();
    manager.RequestAccountData();
    EXPECT_EQ(dataAsked, 1);
    EXPECT_EQ(memberAsked, c.memberAsked);
    // "Newcomer" as the server reads a text: its length, then its bytes.
    const std::vector<std::string> named = {
        "RECEIVED type=18 user=0 value=1 payload=080000004e6577636f6d6572"};
    EXPECT_EQ(lines.SentBy(manager, "RECEIVED type=18 "),
              c.nameSent ? named : std::vector<std::string>{});
    EXPECT_EQ(lines.Ended(), c.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyAccountData,
    ::testing::Values(AccountDataCase{"BothConfirmed", true, true, 1, true, false},
                      AccountDataCase{"DataCancelled", false, true, 0, false, false},
                      AccountDataCase{"MemberCancelled", true, false, 1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused log-on asks for the log-on data again: confirmed, the log-on goes again on the same
// connection; cancelled, or with no dialog to ask, the connection closes and the lobby gives up.
struct RetryCase {
    const char* name;
    bool dialog;
    bool confirmed;
    bool loggedOnAgain;
};

class LobbyRetryLogOn : public LobbyConnect, public ::testing::WithParamInterface<RetryCase> {
protected:
    // The case's answer to the log-on dialog (none without a dialog), for as long as the scope
    // lives.
    static void AnswerTheLogOnDialog(const RetryCase& c) {
        if (c.dialog)
            LobbyDialogs::Get().serverLogin = [&c](LogonIdentity& identity) {
                identity.password = "secret";
                return c.confirmed;
            };
    }
};

TEST_P(LobbyRetryLogOn, ConfirmedLogsOnAgainOtherwiseGivesUp) {
    const RetryCase& c = GetParam();
    LobbyDialogsScope dialogs;
    AnswerTheLogOnDialog(c);
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ServerLines lines(*server);
    lines.Take();
    manager.RetryOrGiveUp();
    const auto logons = lines.SentBy(manager, "LOGON ");
    EXPECT_EQ(logons.size(), c.loggedOnAgain ? 1u : 0u);
    EXPECT_EQ(lines.Ended(), !c.loggedOnAgain);
    EXPECT_EQ(manager.IsConnectionGivenUp(), !c.loggedOnAgain);
}

// A password the server rejected asks the same way, after its error box (catalog text 1922).
TEST_P(LobbyRetryLogOn, ARejectedPasswordAsksTheSameWay) {
    const RetryCase& c = GetParam();
    LobbyDialogsScope dialogs;
    AnswerTheLogOnDialog(c);
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ServerLines lines(*server);
    lines.Take();
    manager.OnPasswordRejected();
    EXPECT_TRUE(bed.BoxSays(Text(1922)));
    EXPECT_EQ(lines.SentBy(manager, "LOGON ").size(), c.loggedOnAgain ? 1u : 0u);
    EXPECT_EQ(lines.Ended(), !c.loggedOnAgain);
}

INSTANTIATE_TEST_SUITE_P(Cases, LobbyRetryLogOn,
                         ::testing::Values(RetryCase{"Confirmed", true, true, true},
                                           RetryCase{"Cancelled", true, false, false},
                                           RetryCase{"NoDialog", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no server listed, connecting does nothing.
TEST_F(LobbyConnect, WithNoServerListedConnectingDoesNothing) {
    manager.SetServerList({});
    manager.ConnectCurrentServer();
    EXPECT_FALSE(bed.output.Has(Text(LobbyManager::kMsgConnecting)));
    EXPECT_FALSE(manager.IsConnected());
}

TEST_F(LobbyConnect, AOneServerListGivesUpWhenTheLogOnIsNotAnswered) {
    ASSERT_TRUE(server->Start({"--script", "silent"}, true));
    manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
    manager.SetServerList({{"localhost", server->Port(), 1}});
    manager.ConnectCurrentServer();
    const std::string giveUp = Text(LobbyManager::kMsgServerDown);
    ASSERT_TRUE(StepUntil([&] { return bed.output.Has(giveUp); }, 100, 0));
    EXPECT_FALSE(bed.output.Has(Text(LobbyManager::kMsgNextServer)));
}

TEST_F(LobbyConnect, TheNextServerOfTheListIsTriedWithItsLine) {
    LobbyServer second;
    ASSERT_TRUE(server->Start({"--script", "silent"}, true));
    ASSERT_TRUE(second.Start({"--user", "tester:secret"}, true));
    manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
    manager.SetServerList({{"localhost", server->Port(), 1}, {"localhost", second.Port(), 1}});
    manager.ConnectCurrentServer();
    ASSERT_TRUE(StepUntil([&] { return manager.IsOnline(); }, 100, 0));
    EXPECT_EQ(bed.output.Count(Text(LobbyManager::kMsgNextServer)), 1);
    EXPECT_EQ(manager.GetServerIndex(), 1);
}

} // namespace

namespace {

// A manager whose handling of the first flood line is slow: while it handles it, the socket is
// read on (the nested message loop of a dialog does the same), until reading has paused or the
// server has written everything (which it can only when the client reads without a bound).
class SlowManager : public RecordingManager {
public:
    using RecordingManager::RecordingManager;
    bool Dispatch(SocketsMessage& message) override {
        mostUnhandled = std::max(mostUnhandled, GetUnhandledReceiveBytes());
        if (message.type == 900)
            lineNumbers.push_back(message.aux2);
        if (message.type == 900 && !stalled) {
            stalled = true;
            ardenix_testing::PumpUntil([&] {
                mostUnhandled = std::max(mostUnhandled, GetUnhandledReceiveBytes());
                return IsReceivePaused() || (serverDone && serverDone());
            });
            pausedWhileStalled = IsReceivePaused();
        }
        return RecordingManager::Dispatch(message);
    }
    std::function<bool()> serverDone;
    // The numbers of the flood's lines, in the order handled.
    std::vector<std::int32_t> lineNumbers;
    bool stalled = false;
    bool pausedWhileStalled = false;
    std::size_t mostUnhandled = 0;
};

// A server that sends as fast as it can: what is received and not yet handled stays within its
// limit (the socket is not read meanwhile, the server waits), the messages the program ignores
// are dropped where they are read, and every chat line is handled, in order.
TEST(LobbyFlood, ReceivedButUnhandledBytesStayBoundedAndEveryLineArrives) {
    LobbyTestBed bed;
    LobbyServer server;
    SlowManager manager{LogonIdentity("tester", "secret", SString()), nullptr};
    bed.output.Hear(manager);
    // 32 MB of lines and ignored messages: many times the limit, and more than the system's
    // socket buffers hold besides.
    constexpr int kLines = 8000;
    constexpr int kSize = 2000;
    ASSERT_TRUE(server.Start({"--user", "tester:secret", "--then",
                              "flood:" + std::to_string(kLines) + ":" + std::to_string(kSize)},
                             true));
    manager.serverDone = [&] { return server.HasLine("FLOOD SENT"); };
    manager.SetTrustFile(LobbyServer::Trust().caFile.c_str());
    manager.SetServerList({{"localhost", server.Port(), 20}});
    manager.ConnectCurrentServer();
    const auto lines = [&] { return std::count(manager.types.begin(), manager.types.end(), 900); };
    // The server keeps the connection open after its flood: once it is closed (the log-on was
    // refused or could not be read, say) no more lines can come, and the wait ends there.
    ardenix_testing::PumpUntil([&] { return lines() == kLines || server.HasLine("EOF"); }, 60000);
    ASSERT_EQ(lines(), kLines) << "the connection closed: " << server.HasLine("EOF");
    EXPECT_TRUE(manager.pausedWhileStalled) << "reading never paused";
    // At most one message more than the limit: the one that crossed it.
    EXPECT_LE(manager.mostUnhandled, LobbyManager::kMaxUnhandledReceiveBytes + 2 * kSize + 256);
    EXPECT_GT(manager.mostUnhandled, LobbyManager::kResumeReceiveBytes);
    // The server's ignored messages carry their numbers; only the manager's own wake-up of its
    // held queue (value 0) is of that type.
    for (std::size_t k = 0; k < manager.types.size(); ++k)
        EXPECT_FALSE(manager.types[k] == Wire(MessageType::Ignored) && manager.values[k] != 0)
            << "ignored message " << manager.values[k] << " was dispatched";
    ASSERT_EQ(manager.lineNumbers.size(), static_cast<std::size_t>(kLines));
    for (int k = 0; k < kLines; ++k)
        ASSERT_EQ(manager.lineNumbers[k], k + 1) << "at " << k;
    EXPECT_TRUE(server.WaitForLine("FLOOD SENT"));
    EXPECT_FALSE(manager.IsReceivePaused());
}

} // namespace
