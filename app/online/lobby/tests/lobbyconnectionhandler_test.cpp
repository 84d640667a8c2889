// The lobby's connection handler over a host of the test's own: which messages it takes, the
// log-on outcomes it names, the keep-alive answer that times the user's ping, the redirects it
// follows, asks about or stops at, the server's end, the players' pings, the upgrade offers it
// asks about and runs, the web pages it opens and the addresses it refuses, the system
// information it answers with and the own record it takes or reports as damaged.
#include "app/online/lobby/lobbyconnectionhandler.h"

#include "app/core/texts/messagecatalog.h"
#include "app/engines/socketaddress.h"
#include "app/online/connection/tests/logcatcher.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/models/playeritem.h"
#include "app/online/rzplayerdata.h"
#include "platform/internet/serverupgrade.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The file's names are kept apart from those of the other tests its unity batch holds.
namespace {
namespace connectionhandler {

// Must not be zero, since the host reads a zero own id as one the server has not assigned yet. It
// also differs from kListedId, so a message with sender and target swapped fails its checks.
constexpr std::int32_t kOwnId = 4242;
// The one user id the host has a name and a player record for. Any other id, such as 9999 in the
// ping reply cases, gets an empty name and a null player.
constexpr std::int32_t kListedId = 7002;

// One call of AddConnectionLine. The members stand in the order of its arguments because the host
// fills the struct by position.
struct Line {
    std::string text;
    std::int16_t colour;
    std::int32_t replyTarget;
};

// Stands in for the program around the handler. A test sets the plain fields first, such as
// answer, openSessions and configuredPorts, and the overrides reply from them. What the handler
// does goes into the vectors and counters, which the test reads afterwards. No override reaches a
// real connection or a real user.
class ConnectionHost : public LobbyConnectionHost {
public:
    ConnectionHost() { listed.connection = 0x0103; }

    // Keeps the name as a std::string, so the tests compare it by content and not by pointer.
    void NoteConnectionHandled(const char* handler, SocketsMessage&) override {
        handled.push_back(handler);
    }
    void ReportDamagedConnectionMessage(const SocketsMessage&) override { ++damaged; }
    std::int32_t GetConnectionUserId() const override { return ownId; }
    bool HasConnectionUserId() const override { return ownId != 0; }
    // Message and flag are pushed together, so sent[i] went out with sendFlags[i]. The message is
    // copied, which lets a test read its fields and payload after the handler has returned.
    int SendConnectionMessage(const SocketsMessage& message, std::int32_t sendFlag) override {
        sent.push_back(message);
        sendFlags.push_back(sendFlag);
        return 1;
    }
    void AddConnectionLine(const SString& text, std::int16_t colour,
                           std::int32_t replyTarget) override {
        lines.push_back({text.GetStr(), colour, replyTarget});
    }
    void ShowConnectionOutput() override { ++outputShown; }
    void ShowConnectionBox(const SString& text) override { boxes.push_back(text.GetStr()); }
    // Needs gate to be set, which the fixture's constructor does. The text, the default and the
    // gate's state share one index per question.
    bool AskConnectionQuestion(const SString& question, bool defaultNo) override {
        questions.push_back(question.GetStr());
        questionsDefaultNo.push_back(defaultNo);
        // The state has to be noted at this moment: the handler lets sessions open again after an
        // offer, so a test looking later could not tell that they were held back while the user
        // was asked.
        sessionsAllowedWhenAsked.push_back(gate->AreSessionsAllowed());
        return answer;
    }
    // Records the wait and returns at once, so tests that cause one take no real time.
    void PumpConnectionMessages(std::uint32_t milliseconds) override {
        pumped.push_back(milliseconds);
    }
    void TakeLogonOutcome(LogonOutcome outcome) override { outcomes.push_back(outcome); }
    void NotePingAnswered() override { ++pingAnswers; }
    // Runs the step before it returns, and busy is true just for that span. ConnectRedirected
    // copies the flag, which is how a test learns that the connection was made from inside the
    // step.
    void RunWhileBusy(const std::function<void()>& step) override {
        busy = true;
        step();
        busy = false;
    }
    // Gives the number of sessions still open after the attempt. It leaves openSessions as it is,
    // so a test that sets 2 plays a user whose sessions did not close.
    std::int32_t CloseSessionsForRedirect() override {
        ++sessionClosings;
        return openSessions;
    }
    bool IsConfiguredServer(const SocketAddress& address) const override {
        return configuredPorts.count(address.GetPort()) > 0;
    }
    void ConnectRedirected(const SocketAddress& address) override {
        connectedPorts.push_back(address.GetPort());
        connectedWhileBusy.push_back(busy);
    }
    void CloseConnection() override { ++closings; }
    void LeaveConnection() override { ++leavings; }
    SString GetConnectionUserName(std::int32_t userId) const override {
        return userId == kListedId ? "Tjark" : "";
    }
    // Points into the host itself, so the record is valid as long as the host lives.
    const PlayerItem* FindConnectionPlayer(std::int32_t userId) const override {
        return userId == kListedId ? &listed : nullptr;
    }
    bool HasOpenSession() const override { return openSessions > 0; }
    void TellUserAway() override { ++awayTold; }
    void ForgetUserNames() override { ++namesForgotten; }
    void OpenServerPage(const std::string& address) override { opened.push_back(address); }
    void TakeOwnRecord(const RZPlayerData& record) override { ownRecords.push_back(record); }

    std::int32_t ownId = kOwnId;
    // Questions are answered with No unless a test says otherwise.
    bool answer = false;
    std::int32_t openSessions = 0;
    // While this is empty, a redirect to any port leads to a server that is not configured.
    std::set<std::uint16_t> configuredPorts;
    PlayerItem listed{kListedId, "Tjark"};
    bool busy = false;
    // The handler under test, whose session gate the questions look at.
    const LobbySessionGate* gate = nullptr;

    std::vector<std::string> handled;
    std::vector<SocketsMessage> sent;
    std::vector<std::int32_t> sendFlags;
    std::vector<Line> lines;
    std::vector<std::string> boxes;
    std::vector<std::string> questions;
    // Runs parallel to questions, as does sessionsAllowedWhenAsked: the same index means the same
    // question.
    std::vector<bool> questionsDefaultNo;
    std::vector<bool> sessionsAllowedWhenAsked;
    std::vector<std::uint32_t> pumped;
    std::vector<LogonOutcome> outcomes;
    int pingAnswers = 0;
    std::vector<std::uint16_t> connectedPorts;
    std::vector<bool> connectedWhileBusy;
    std::vector<std::string> opened;
    std::vector<RZPlayerData> ownRecords;
    int damaged = 0;
    int outputShown = 0;
    int sessionClosings = 0;
    int closings = 0;
    int leavings = 0;
    int awayTold = 0;
    int namesForgotten = 0;
};

// Time that moves only when the test says so, installed for the test's life.
class SteppedTime {
public:
    // Install hands back the clock that was in place, and the destructor puts it back. The member
    // clock is declared before previous_, so it is already built when its address is installed
    // here.
    SteppedTime() : previous_(LobbyClock::Install(&clock)) {}
    ~SteppedTime() { LobbyClock::Install(previous_); }
    SteppedLobbyClock clock;

private:
    LobbyClock* previous_;
};

// The English texts of the program's catalogs, installed for the test's life, so that the
// lines and questions read as the user sees them.
class EnglishTexts {
public:
    EnglishTexts() { SetProgramMessageManager(&messages_); }
    // Runs before messages_ is destroyed, so the program is not left with a pointer to a dead
    // manager. It sets null and does not bring back an earlier manager, unlike SteppedTime with
    // its clock.
    ~EnglishTexts() { SetProgramMessageManager(nullptr); }

private:
    ProgramMessageManager messages_{0};
};

// The result is a copy, so it outlives the temporary SString whose characters it was made from.
std::string Text(std::int32_t id) {
    return GetMessageText(id).GetStr();
}

// The order of the members matters. The texts and the stepped clock are in place before the
// handler is built, and the host comes before the handler because the handler is built on it.
// Destruction runs the other way, so the handler goes while its host still exists.
class ConnectionHandlerTest : public testing::Test {
protected:
    // The body runs after all members are built, so the gate pointer refers to a finished handler.
    ConnectionHandlerTest() { host.gate = &handler; }
    SocketsMessage From(MessageType type, std::int32_t userId = 1) {
        return SocketsMessage(type, userId, 0);
    }
    // Writes the address with SocketAddress's own Write, so the payload has the form the program
    // itself produces. A test steers the outcome by listing the port in configuredPorts or leaving
    // it out.
    SocketsMessage RedirectTo(std::uint16_t port) {
        SocketsMessage message = From(MessageType::Redirect);
        SocketAddress("127.0.0.1", port).Write(message.GetStream());
        return message;
    }
    SocketsMessage TextMessage(MessageType type, const std::string& text) {
        SocketsMessage message = From(type);
        message.GetStream().WriteString(SString(text.c_str()));
        return message;
    }
    // Takes the message by value so that a test can pass a temporary, while Handle gets a named
    // object. True means that the kind belongs to this handler, not that the payload was good: the
    // cut payloads further down go through here as well.
    void Take(SocketsMessage message) { EXPECT_TRUE(handler.Handle(message)); }

    EnglishTexts texts;
    LogCatcher log;
    SteppedTime time;
    ConnectionHost host;
    LobbyConnectionHandler handler{host};
};

// ---- Which messages it takes ----

struct TakenCase {
    const char* name;
    MessageType type;
    // What Handle returns: true when the kind is the connection's, false when the message is left
    // for others.
    bool taken;
};

class ConnectionHandlerTakes : public ConnectionHandlerTest,
                               public testing::WithParamInterface<TakenCase> {};

// The messages carry no payload, so for a kind that is taken just the return value is checked
// here, and its effects have their own tests below. For a kind that is not taken, the recorders
// must also show that nothing happened on the way to returning false.
TEST_P(ConnectionHandlerTakes, OnlyTheConnectionsKinds) {
    SocketsMessage message = From(GetParam().type);
    EXPECT_EQ(handler.Handle(message), GetParam().taken);
    if (!GetParam().taken) {
        EXPECT_TRUE(host.handled.empty());
        EXPECT_TRUE(host.sent.empty());
        EXPECT_TRUE(host.outcomes.empty());
        EXPECT_EQ(host.pingAnswers, 0);
        EXPECT_EQ(host.closings, 0);
    }
}

// KeepAlive is refused although the handler sends that kind itself, because what comes back is a
// KeepAliveAnswer. The lambda at the end turns the case name into part of the test's name, so
// names must be unique within a suite and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConnectionHandlerTakes,
    testing::Values(TakenCase{"KeepAliveAnswer", MessageType::KeepAliveAnswer, true},
                    TakenCase{"AccountLogon", MessageType::AccountLogon, true},
                    TakenCase{"OwnRecord", MessageType::OwnRecord, true},
                    TakenCase{"Redirect", MessageType::Redirect, true},
                    TakenCase{"ServerClose", MessageType::ServerClose, true},
                    TakenCase{"UpgradeOffer", MessageType::UpgradeOffer, true},
                    TakenCase{"PlayerPing", MessageType::PlayerPing, true},
                    TakenCase{"PlayerPingReply", MessageType::PlayerPingReply, true},
                    TakenCase{"ProgramRequest", MessageType::ProgramRequest, true},
                    TakenCase{"ProgramRequestAlike", MessageType::ProgramRequestAlike, true},
                    TakenCase{"SystemInfo", MessageType::SystemInfo, true},
                    TakenCase{"KeepAlive", MessageType::KeepAlive, false},
                    TakenCase{"Chat", MessageType::Chat, false},
                    TakenCase{"Mail", MessageType::Mail, false},
                    TakenCase{"UserData", MessageType::UserData, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The log-on outcomes ----

struct OutcomeCase {
    const char* name;
    // Goes into aux2 of the answer, the field the outcome is read from.
    std::int32_t word;
    LogonOutcome outcome;
};

class ConnectionHandlerLogon : public ConnectionHandlerTest,
                               public testing::WithParamInterface<OutcomeCase> {};

TEST_P(ConnectionHandlerLogon, TheLastHeaderWordNamesTheOutcome) {
    SocketsMessage answer = From(MessageType::AccountLogon);
    answer.aux2 = GetParam().word;
    Take(answer);
    EXPECT_EQ(host.outcomes, std::vector<LogonOutcome>{GetParam().outcome});
    EXPECT_TRUE(host.handled.empty()) << "the log-on outcome is not recorded as handled";
}

// The words 1 to 6 have an outcome of their own. The cases 0, 7 and -1 lie just outside that range
// and far below it as an unsigned value would not, and they end as Other instead of being refused.
INSTANTIATE_TEST_SUITE_P(
    Words, ConnectionHandlerLogon,
    testing::Values(OutcomeCase{"Zero", 0, LogonOutcome::Other},
                    OutcomeCase{"DataWanted", 1, LogonOutcome::AccountDataWanted},
                    OutcomeCase{"PasswordRejected", 2, LogonOutcome::PasswordRejected},
                    OutcomeCase{"NameRefused", 3, LogonOutcome::NameRefused},
                    OutcomeCase{"AccountCreated", 4, LogonOutcome::AccountCreated},
                    OutcomeCase{"CreateFailed", 5, LogonOutcome::CreateFailed},
                    OutcomeCase{"DataRefused", 6, LogonOutcome::DataRefused},
                    OutcomeCase{"Seven", 7, LogonOutcome::Other},
                    OutcomeCase{"Negative", -1, LogonOutcome::Other}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The keep-alive answer and the user's ping ----

TEST_F(ConnectionHandlerTest, AKeepAliveAnswerWithoutAPingSaysNothing) {
    // The answer is still taken, because Take expects true, but with no ping waiting there is no
    // time to report.
    Take(From(MessageType::KeepAliveAnswer));
    EXPECT_EQ(host.pingAnswers, 0);
    EXPECT_TRUE(host.lines.empty());
    EXPECT_TRUE(host.handled.empty());
}

// SendPing notes the time, sends a KeepAlive and prints a first line. The next KeepAliveAnswer
// finds the ping waiting, prints the elapsed time as a second line and ends the wait.
TEST_F(ConnectionHandlerTest, TheUsersPingIsSentAsAKeepAliveAndItsAnswerTimed) {
    handler.SendPing();
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::KeepAlive);
    EXPECT_EQ(host.sent[0].userId, kOwnId);
    EXPECT_EQ(host.sent[0].value, 1);
    EXPECT_EQ(host.sendFlags, std::vector<std::int32_t>{-1}) << "sent as a ping";
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, Text(LobbyConnectionHandler::kMsgPingSent));

    // The clock counts milliseconds: 1234 of them are shown as 1.23s, with two decimals. A
    // player's ping further down is shown with one.
    time.clock.Advance(1234);
    Take(From(MessageType::KeepAliveAnswer));
    EXPECT_EQ(host.pingAnswers, 1);
    ASSERT_EQ(host.lines.size(), 2u);
    const std::string expected =
        std::string(GetPlainMessageText(LobbyConnectionHandler::kMsgPingName).GetStr()) +
        " = 1.23s, " + Text(LobbyConnectionHandler::kMsgPingUnit);
    EXPECT_EQ(host.lines[1].text, expected);
    EXPECT_EQ(host.lines[1].colour, LobbyConnectionHandler::kColourSystem);

    // A second answer finds no ping waiting, so neither the counter nor the lines may grow.
    Take(From(MessageType::KeepAliveAnswer));
    EXPECT_EQ(host.pingAnswers, 1) << "the ping is answered";
    EXPECT_EQ(host.lines.size(), 2u);
}

// Without an own id SendPing must return before it does anything. The answer afterwards shows that
// it did not leave a ping waiting either, which would have been timed although nothing was sent.
TEST_F(ConnectionHandlerTest, NoPingGoesOutBeforeTheServerAssignedTheOwnId) {
    host.ownId = 0;
    handler.SendPing();
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(host.lines.empty());
    Take(From(MessageType::KeepAliveAnswer));
    EXPECT_EQ(host.pingAnswers, 0);
}

// The manager's keep-alives on an idle connection count as missed until the server answers
// one; more than two missed mean the connection is lost.
TEST_F(ConnectionHandlerTest, KeepAlivesCountAsMissedUntilTheServerAnswers) {
    EXPECT_EQ(handler.GetMissedKeepAlives(), 0);
    EXPECT_FALSE(handler.HasLostKeepAlives());
    // Indexed by the number sent less one: one and two missed are still fine, the third makes the
    // connection count as lost, and the fourth keeps it so.
    const bool lostAfter[] = {false, false, true, true};
    for (int sent = 1; sent <= 4; ++sent) {
        handler.NoteKeepAliveSent();
        EXPECT_EQ(handler.GetMissedKeepAlives(), sent);
        EXPECT_EQ(handler.HasLostKeepAlives(), lostAfter[sent - 1]) << sent << " missed";
    }
    // Another message of the connection's family is no answer.
    Take(From(MessageType::PlayerPingReply));
    EXPECT_EQ(handler.GetMissedKeepAlives(), 4);
    Take(From(MessageType::KeepAliveAnswer));
    EXPECT_EQ(handler.GetMissedKeepAlives(), 0);
    EXPECT_FALSE(handler.HasLostKeepAlives());
    EXPECT_EQ(host.pingAnswers, 0) << "no ping waited";

    // Three are enough to reach the lost state again, so the call below has to clear both the
    // count and the verdict, this time without any message from the server.
    handler.NoteKeepAliveSent();
    handler.NoteKeepAliveSent();
    handler.NoteKeepAliveSent();
    handler.ForgetMissedKeepAlives();
    EXPECT_EQ(handler.GetMissedKeepAlives(), 0);
    EXPECT_FALSE(handler.HasLostKeepAlives());
}

// The user's ping answered clears the missed keep-alives as any answer does.
TEST_F(ConnectionHandlerTest, TheAnswerToAPingClearsTheMissedKeepAlivesToo) {
    handler.NoteKeepAliveSent();
    handler.NoteKeepAliveSent();
    handler.NoteKeepAliveSent();
    handler.SendPing();
    Take(From(MessageType::KeepAliveAnswer));
    EXPECT_EQ(handler.GetMissedKeepAlives(), 0);
    EXPECT_EQ(host.pingAnswers, 1);
}

// ---- Redirects ----

TEST_F(ConnectionHandlerTest, ARedirectToAConfiguredServerIsFollowedWithoutAQuestion) {
    host.configuredPorts = {5301};
    SocketsMessage redirect = RedirectTo(5301);
    // Called directly instead of through Handle, because Handle does not pass on the number of
    // sessions that stayed open. Zero means that nothing stood in the way of the redirect.
    EXPECT_EQ(handler.FollowRedirect(redirect), 0);
    EXPECT_EQ(host.sessionClosings, 1);
    EXPECT_EQ(host.connectedPorts, std::vector<std::uint16_t>{5301});
    // The connection has to be made inside RunWhileBusy, and the next check shows that the busy
    // state has ended again.
    EXPECT_EQ(host.connectedWhileBusy, std::vector<bool>{true});
    EXPECT_FALSE(host.busy);
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(host.leavings, 0);
}

struct ElsewhereCase {
    const char* name;
    bool answer;
    bool followed;
};

class ConnectionHandlerElsewhere : public ConnectionHandlerTest,
                                   public testing::WithParamInterface<ElsewhereCase> {};

// No port is configured here, so 6400 is elsewhere and the user is asked. On Yes the handler
// connects. On No it leaves the connection and reports the address twice, as an alert line and in
// a box with the same text.
TEST_P(ConnectionHandlerElsewhere, ARedirectElsewhereIsFollowedOnlyWhenTheUserAgrees) {
    host.answer = GetParam().answer;
    Take(RedirectTo(6400));
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questionsDefaultNo, std::vector<bool>{true}) << "No is the default";
    EXPECT_NE(host.questions[0].find("127.0.0.1, Port=6400"), std::string::npos);
    if (GetParam().followed) {
        EXPECT_EQ(host.connectedPorts, std::vector<std::uint16_t>{6400});
        EXPECT_EQ(host.leavings, 0);
        EXPECT_TRUE(host.boxes.empty());
        // The checks below are those of a refusal and would fail for a redirect that was followed.
        return;
    }
    EXPECT_TRUE(host.connectedPorts.empty());
    EXPECT_EQ(host.leavings, 1);
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].colour, LobbyConnectionHandler::kColourAlert);
    EXPECT_NE(host.lines[0].text.find("127.0.0.1, Port=6400"), std::string::npos);
    EXPECT_EQ(host.boxes, std::vector<std::string>{host.lines[0].text});
}

INSTANTIATE_TEST_SUITE_P(Answers, ConnectionHandlerElsewhere,
                         testing::Values(ElsewhereCase{"Yes", true, true},
                                         ElsewhereCase{"No", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two servers that redirect to each other would otherwise keep the program connecting without end.
// The count rises with each redirect followed, and an answered keep-alive sets it back to zero.
TEST_F(ConnectionHandlerTest, RedirectsInARowStopAfterTheLimitUntilAKeepAliveIsAnswered) {
    host.configuredPorts = {5301};
    for (int i = 0; i < LobbyConnectionHandler::kMaxRedirectsInARow; ++i)
        Take(RedirectTo(5301));
    EXPECT_EQ(host.connectedPorts.size(),
              static_cast<std::size_t>(LobbyConnectionHandler::kMaxRedirectsInARow));
    EXPECT_EQ(handler.GetRedirectsInARow(), LobbyConnectionHandler::kMaxRedirectsInARow);

    // One more than the limit: the number of connections stays where it was, and the handler
    // leaves and shows the reason in a box.
    Take(RedirectTo(5301));
    EXPECT_EQ(host.connectedPorts.size(),
              static_cast<std::size_t>(LobbyConnectionHandler::kMaxRedirectsInARow));
    EXPECT_EQ(host.leavings, 1);
    EXPECT_EQ(host.boxes,
              std::vector<std::string>{Text(LobbyConnectionHandler::kMsgTooManyRedirects)});

    // No ping was sent, so a plain keep-alive answer is enough to clear the count. The redirect
    // after it is followed again and brings the connections to the limit plus one.
    Take(From(MessageType::KeepAliveAnswer));
    EXPECT_EQ(handler.GetRedirectsInARow(), 0);
    Take(RedirectTo(5301));
    EXPECT_EQ(host.connectedPorts.size(),
              static_cast<std::size_t>(LobbyConnectionHandler::kMaxRedirectsInARow) + 1);

    // The count stands at one after the redirect just followed, so the zero below comes from this
    // call.
    handler.ForgetRedirects();
    EXPECT_EQ(handler.GetRedirectsInARow(), 0);
}

// The sessions are asked to close once, two stay open, and that number is returned. The port is
// configured, so the open sessions alone keep the handler from connecting.
TEST_F(ConnectionHandlerTest, ARedirectWhileSessionsStayOpenChangesNothing) {
    host.openSessions = 2;
    host.configuredPorts = {5301};
    SocketsMessage redirect = RedirectTo(5301);
    EXPECT_EQ(handler.FollowRedirect(redirect), 2);
    EXPECT_EQ(host.sessionClosings, 1);
    EXPECT_TRUE(host.connectedPorts.empty());
    EXPECT_EQ(handler.GetRedirectsInARow(), 0) << "a redirect not followed does not count";
}

// ---- The server's end ----

TEST_F(ConnectionHandlerTest, TheServersEndClosesTheConnectionAndSaysSo) {
    Take(From(MessageType::ServerClose));
    EXPECT_EQ(host.closings, 1);
    EXPECT_EQ(host.leavings, 0) << "no log-off to a server that ended";
    EXPECT_EQ(host.boxes, std::vector<std::string>{Text(LobbyConnectionHandler::kMsgServerClosed)});
}

// ---- The players' pings ----

TEST_F(ConnectionHandlerTest, APlayersPingIsAnsweredToHim) {
    Take(From(MessageType::PlayerPing, kListedId));
    EXPECT_EQ(host.handled, std::vector<std::string>{"AnswerPlayerPing"});
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::PlayerPingReply);
    EXPECT_EQ(host.sent[0].userId, kOwnId);
    EXPECT_EQ(host.sent[0].value, kListedId);
    EXPECT_EQ(host.sendFlags, std::vector<std::int32_t>{0});
}

struct PingReplyCase {
    const char* name;
    std::int32_t userId;
    const char* line;
};

class ConnectionHandlerPingReply : public ConnectionHandlerTest,
                                   public testing::WithParamInterface<PingReplyCase> {};

// PingPlayer passes its second argument on as the send flag and prints nothing itself. The one
// line comes with the reply, which also brings the output forward and waits once for kPingSpacing.
TEST_P(ConnectionHandlerPingReply, TheReplyIsTimedFromThePing) {
    handler.PingPlayer(GetParam().userId, 3);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].Type(), MessageType::PlayerPing);
    EXPECT_EQ(host.sent[0].userId, kOwnId);
    EXPECT_EQ(host.sent[0].value, GetParam().userId);
    EXPECT_EQ(host.sendFlags, std::vector<std::int32_t>{3});

    // 740 milliseconds are shown as 0.7s.
    time.clock.Advance(740);
    Take(From(MessageType::PlayerPingReply, GetParam().userId));
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandlePingReply"});
    EXPECT_EQ(host.outputShown, 1);
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0].text, GetParam().line);
    EXPECT_EQ(host.lines[0].colour, LobbyConnectionHandler::kColourPing);
    EXPECT_EQ(host.lines[0].replyTarget, GetParam().userId);
    EXPECT_EQ(host.pumped, std::vector<std::uint32_t>{LobbyConnectionHandler::kPingSpacing});
}

// The user 9999 has no name, which leaves two blanks before the equals sign, and no player record,
// so the line ends after the time. Both lines carry the user id as their reply target.
INSTANTIATE_TEST_SUITE_P(Players, ConnectionHandlerPingReply,
                         testing::Values(PingReplyCase{"Listed", kListedId,
                                                       "Ping Tjark = 0.7s, 3 line breaks"},
                                         PingReplyCase{"NotListed", 9999, "Ping  = 0.7s"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The upgrade offer ----

// An upgrade runner that notes what the handler had recorded when the run began and refuses to
// start, so that the run fails without a download.
class RefusingUpgradeHost : public plat::UpgradeHost {
public:
    bool BeginOperation(const std::string&) override {
        // The -1 marks a run begun before the handler was set, so it cannot be taken for a version
        // offered in these tests.
        versionsAtBegin.push_back(handler ? handler->GetLastOfferedVersion() : -1);
        return false;
    }
    void EndOperation() override {}
    void ShowError(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    void Post(std::function<void()>) override {}
    void CloseOtherFrames() override {}
    void StartAtExitAndQuit(const std::string&) override {}
    std::string GetProgramFolder() const override { return "/nonexistent/program"; }
    std::string GetUpdatesFolder() const override { return "/nonexistent/updates"; }
    std::string GetPackageName() const override { return "Ardenix.upgrade"; }
    bool OnProgress(std::uint64_t, std::uint64_t) override { return false; }

    const LobbyConnectionHandler* handler = nullptr;
    std::vector<std::int32_t> versionsAtBegin;
};

// A digest of the accepted form, 64 hexadecimal digits. Round brackets are needed: with braces the
// string would hold two characters instead of 64.
const std::string kDigest(64, 'a');

// The order of the writes is the order in which the handler reads them: package, version, a string
// left empty here, then the digest. Moving one would make the handler read the wrong field.
SocketsMessage UpgradeOffer(const std::string& package, std::int32_t version,
                            const std::string& digest) {
    SocketsMessage offer(MessageType::UpgradeOffer, 1, 0);
    DataBuffer& payload = offer.GetStream();
    payload.WriteString(SString(package.c_str()));
    payload.WriteInt(version);
    payload.WriteString(SString());
    payload.WriteString(SString(digest.c_str()));
    return offer;
}

class ConnectionHandlerUpgrade : public ConnectionHandlerTest {
protected:
    // Runs before each test of this class. Without a runner the handler takes another path, which
    // prints the offer and asks nothing.
    void SetUp() override {
        runner.handler = &handler;
        handler.SetUpgradeHost(&runner);
    }
    RefusingUpgradeHost runner;
};

// The offer passes every check, so the whole course can be followed: hold sessions back, ask, tell
// the others that the user is away, record the version and begin the run. The runner refuses to
// begin, so the version is taken back, yet the user names are forgotten all the same.
TEST_F(ConnectionHandlerUpgrade, AnAgreedOfferWithADigestRunsWithSessionsHeldBack) {
    host.answer = true;
    Take(UpgradeOffer("http://127.0.0.1:1/pack.bin", 7, kDigest));
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleUpgradeOffer"});
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_NE(host.questions[0].find("version 7"), std::string::npos);
    // Yes is the default here, while the question about a redirect has No.
    EXPECT_EQ(host.questionsDefaultNo, std::vector<bool>{false});
    EXPECT_EQ(host.sessionsAllowedWhenAsked, std::vector<bool>{false});
    EXPECT_TRUE(handler.AreSessionsAllowed()) << "sessions may open again afterwards";
    EXPECT_EQ(host.awayTold, 1);
    EXPECT_EQ(runner.versionsAtBegin, std::vector<std::int32_t>{7}) << "recorded before the run";
    EXPECT_EQ(handler.GetLastOfferedVersion(), 0) << "a run that failed may be offered again";
    EXPECT_EQ(host.namesForgotten, 1);
}

struct NotRunCase {
    const char* name;
    std::string package;
    std::int32_t version;
    std::string digest;
    bool answer;
    // Whether the user sees the question at all. Where this and answer are both true, the run is
    // stopped after the user agreed.
    bool asked;
    // Whether the offer is logged as one without a checksum.
    bool logged;
};

constexpr const char* kNoChecksum = "Upgrade offer without a checksum ignored";

class ConnectionHandlerOfferNotRun : public ConnectionHandlerUpgrade,
                                     public testing::WithParamInterface<NotRunCase> {};

TEST_P(ConnectionHandlerOfferNotRun, NothingRuns) {
    // With 5 recorded, the offers of 5 and 4 are not newer and end before the question, while 6
    // and 9 are newer and have to be stopped by something else.
    handler.SetLastOfferedVersion(5);
    host.answer = GetParam().answer;
    Take(UpgradeOffer(GetParam().package, GetParam().version, GetParam().digest));
    EXPECT_EQ(host.questions.size(), GetParam().asked ? 1u : 0u);
    EXPECT_TRUE(runner.versionsAtBegin.empty());
    EXPECT_EQ(host.awayTold, 0);
    EXPECT_EQ(host.namesForgotten, 0);
    // An offer that did not run leaves the record alone. After a No to version 6 the record is
    // still 5, so version 6 still counts as newer.
    EXPECT_EQ(handler.GetLastOfferedVersion(), 5);
    EXPECT_TRUE(handler.AreSessionsAllowed());
    EXPECT_EQ(log.Has(kNoChecksum), GetParam().logged);
}

// The digest cases are asked and agreed to, and still nothing runs. They cover no digest, one of
// 63 digits, and one of 64 characters whose last is not hexadecimal. In the other cases the digest
// is good, so the version, the empty package or the user's No is what stops the offer.
INSTANTIATE_TEST_SUITE_P(
    Offers, ConnectionHandlerOfferNotRun,
    testing::Values(
        NotRunCase{"SameVersion", "http://h/p", 5, kDigest, true, false, false},
        NotRunCase{"OlderVersion", "http://h/p", 4, kDigest, true, false, false},
        NotRunCase{"NoPackage", "", 9, kDigest, true, false, false},
        NotRunCase{"UserSaysNo", "http://h/p", 6, kDigest, false, true, false},
        NotRunCase{"NoDigest", "http://h/p", 6, "", true, true, true},
        NotRunCase{"ShortDigest", "http://h/p", 6, std::string(63, 'a'), true, true, true},
        NotRunCase{"NotHex", "http://h/p", 6, std::string(63, 'a') + "g", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The version is newer, the digest is good and the user would agree, so the open session is the
// one thing that can stop this offer. It is noted as handled even so.
TEST_F(ConnectionHandlerUpgrade, AnOfferDuringASessionIsNotAsked) {
    host.openSessions = 1;
    host.answer = true;
    Take(UpgradeOffer("http://h/p", 9, kDigest));
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleUpgradeOffer"});
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(runner.versionsAtBegin.empty());
}

// Without an upgrade runner nothing could be installed: the user is not asked, the output
// says what the server offers, once for each newer version.
TEST_F(ConnectionHandlerTest, AnOfferWithoutAnUpgradeRunnerIsToldNotAsked) {
    // The host would say Yes, so the absence of a question is the handler's own decision.
    host.answer = true;
    Take(UpgradeOffer("http://h/p", 9, kDigest));
    // Version 9 was recorded when it was told, so the same offer prints nothing now. The next one,
    // 10, is newer and gives the second line. Unlike after a failed run, the record is kept.
    Take(UpgradeOffer("http://h/p", 9, kDigest));
    Take(UpgradeOffer("http://h/p", 10, kDigest));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(host.awayTold, 0);
    EXPECT_EQ(handler.GetLastOfferedVersion(), 10);
    ASSERT_EQ(host.lines.size(), 2u);
    EXPECT_EQ(host.lines[0].text, "The server offers version 9 of the program; this "
                                  "installation does not install upgrades itself.");
    EXPECT_EQ(host.lines[1].colour, LobbyConnectionHandler::kColourSystem);
    EXPECT_NE(host.lines[1].text.find("version 10 "), std::string::npos);
    EXPECT_FALSE(log.Has(kNoChecksum));
    EXPECT_TRUE(handler.AreSessionsAllowed());
}

// ---- The web pages the server asks for ----

struct PageCase {
    const char* name;
    MessageType type;
    std::string address;
    bool opened;
    // Whether the refusal is logged: a request that reads and is not empty.
    bool logged;
};

constexpr const char* kPageRefused = "Server request to open a non-web address ignored";

class ConnectionHandlerPages : public ConnectionHandlerTest,
                               public testing::WithParamInterface<PageCase> {};

// The address must reach the host unchanged, and the request is noted as handled whether or not a
// page opens.
TEST_P(ConnectionHandlerPages, OnlyAWebAddressIsOpened) {
    Take(TextMessage(GetParam().type, GetParam().address));
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleProgramRequest"});
    if (GetParam().opened)
        EXPECT_EQ(host.opened, std::vector<std::string>{GetParam().address});
    else
        EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(log.Has(kPageRefused), GetParam().logged);
}

// The fixed part of the long addresses has 24 characters, so 231 more make 255, the longest that
// is read, and 232 make 256. The longer one fails while being read, so no refusal is logged. The
// scheme must be in lower case, and one blank, quote, angle bracket, control character or byte
// above 0x7e anywhere in the address is enough to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, ConnectionHandlerPages,
    testing::Values(
        PageCase{"Https", MessageType::ProgramRequest, "https://ardenix.example/news", true, false},
        PageCase{"Http", MessageType::ProgramRequest, "http://ardenix.example/a?b=c", true, false},
        PageCase{"Alike", MessageType::ProgramRequestAlike, "https://ardenix.example/", true,
                 false},
        PageCase{"LongestRead", MessageType::ProgramRequest,
                 "https://ardenix.example/" + std::string(255 - 24, 'x'), true, false},
        PageCase{"TooLong", MessageType::ProgramRequest,
                 "https://ardenix.example/" + std::string(256 - 24, 'x'), false, false},
        PageCase{"LocalFile", MessageType::ProgramRequest, "file:///etc/passwd", false, true},
        PageCase{"Program", MessageType::ProgramRequestAlike, "/usr/bin/xterm", false, true},
        PageCase{"SchemeCase", MessageType::ProgramRequest, "HTTPS://ardenix.example/", false,
                 true},
        PageCase{"Blank", MessageType::ProgramRequest, "https://ardenix.example/a b", false, true},
        PageCase{"Quote", MessageType::ProgramRequest, "https://ardenix.example/\"x", false, true},
        PageCase{"Angle", MessageType::ProgramRequest, "https://ardenix.example/<x>", false, true},
        PageCase{"Control", MessageType::ProgramRequest, "https://ardenix.example/\tx", false,
                 true},
        PageCase{"Delete", MessageType::ProgramRequest, "https://ardenix.example/\x7f", false,
                 true},
        PageCase{"HighByte", MessageType::ProgramRequest, "https://ardenix.example/\xc3\xa9", false,
                 true},
        PageCase{"Empty", MessageType::ProgramRequest, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The system information ----

TEST_F(ConnectionHandlerTest, TheSystemInformationIsTheProgramsNameAndItsProcessors) {
    Take(From(MessageType::SystemInfo));
    EXPECT_EQ(host.handled, std::vector<std::string>{"AnswerSystemInfoRequest"});
    ASSERT_EQ(host.sent.size(), 1u);
    // A reference into host.sent, good as long as nothing more is sent. It is not const because
    // reading moves the payload's position.
    SocketsMessage& reply = host.sent[0];
    EXPECT_EQ(reply.Type(), MessageType::SystemInfo);
    EXPECT_EQ(reply.userId, kOwnId);
    EXPECT_EQ(reply.value, 1);
    DataBuffer& payload = reply.GetReadStream();
    SString name;
    ASSERT_TRUE(payload.ReadString(name, 100));
    EXPECT_EQ(name, SString("Ardenix"));
    // The number depends on the machine the test runs on, so just its lower bound can be checked.
    EXPECT_GE(payload.ReadInt(), 1);
}

// ---- The own record ----

TEST_F(ConnectionHandlerTest, TheOwnRecordIsTaken) {
    RZPlayerData record;
    record.name = "Maren";
    record.rating = 1875;
    SocketsMessage message = From(MessageType::OwnRecord);
    ASSERT_TRUE(record.Write(message.GetStream()));
    Take(message);
    EXPECT_EQ(host.handled, std::vector<std::string>{"HandleOwnRecord"});
    ASSERT_EQ(host.ownRecords.size(), 1u);
    EXPECT_EQ(host.ownRecords[0].GetName(), SString("Maren"));
    EXPECT_EQ(host.ownRecords[0].rating, 1875);
    EXPECT_EQ(host.damaged, 0);
}

// ---- Damaged payloads ----

struct DamagedCase {
    const char* name;
    MessageType type;
    // The names expected in host.handled. It is empty for the redirect, which is not noted as
    // handled when its payload cannot be read.
    std::vector<std::string> handled;
    int damaged;
};

class ConnectionHandlerDamaged : public ConnectionHandlerTest,
                                 public testing::WithParamInterface<DamagedCase> {};

// A payload cut short after a length word that promises far more: nothing is taken, sent,
// opened or asked; only the own record counts as damaged.
TEST_P(ConnectionHandlerDamaged, ACutPayloadDoesNothing) {
    // A redirect that could not be read might be left with port 0. Listing 0 as configured and
    // answering Yes removes the other obstacles, so the handler has to stop because the payload is
    // bad.
    host.configuredPorts = {0, 5301};
    host.answer = true;
    SocketsMessage cut = From(GetParam().type);
    // Read as the length of a string, this promises two million bytes, and nothing follows it.
    cut.GetStream().WriteInt(2000000);
    Take(cut);
    EXPECT_EQ(host.handled, GetParam().handled);
    EXPECT_EQ(host.damaged, GetParam().damaged);
    EXPECT_TRUE(host.ownRecords.empty());
    EXPECT_TRUE(host.connectedPorts.empty());
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.sent.empty());
    // A redirect that cannot be read is dropped and the present connection is kept, unlike one the
    // user refuses.
    EXPECT_EQ(host.leavings, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, ConnectionHandlerDamaged,
    testing::Values(
        DamagedCase{"OwnRecord", MessageType::OwnRecord, {"HandleOwnRecord"}, 1},
        DamagedCase{"Redirect", MessageType::Redirect, {}, 0},
        DamagedCase{"UpgradeOffer", MessageType::UpgradeOffer, {"HandleUpgradeOffer"}, 0},
        DamagedCase{"ProgramRequest", MessageType::ProgramRequest, {"HandleProgramRequest"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionHandlerTest, ARedirectWithoutAPortIsNotFollowed) {
    // Port 0 is listed as configured so that the redirect would pass that test. It has to fail on
    // the port itself, and it must not add to the redirects in a row.
    host.configuredPorts = {0};
    Take(RedirectTo(0));
    EXPECT_TRUE(host.connectedPorts.empty());
    EXPECT_EQ(handler.GetRedirectsInARow(), 0);
}

} // namespace connectionhandler
} // namespace
