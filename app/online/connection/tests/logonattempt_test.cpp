/*
 * Runs whole log-on attempts against a LobbyServer process and compares the outcome, then checks
 * how ServerChoice takes stored numbers. The parameterised test starts a TLS server with the
 * arguments of its case, points a ServerChoice at the reported port and lets Run go to its end.
 * The unreachable case uses a port whose server has already ended.
 */
#include "app/online/connection/logonattempt.h"

#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/connection/tests/logcatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct AttemptCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::vector<std::string> server;
    const char* user;
    const char* password;
    LogonAttempt::Outcome outcome;
};

class LogonAttemptRun : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(LogonAttemptRun, EndsAsTheServerAnswers) {
    LogCatcher catcher;
    LobbyServer server;
    ASSERT_TRUE(server.Start(GetParam().server, true));
    ServerChoice choice;
    choice.host = "localhost";
    choice.port = server.Port();
    // The silent server never answers the log-on, so this second is what that case waits for.
    choice.logonTimeoutSeconds = 1;
    choice.trustFile = LobbyServer::Trust().caFile.c_str();
    choice.userName = GetParam().user;
    choice.password = GetParam().password;
    LogonAttempt attempt;
    EXPECT_EQ(attempt.Run(choice), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    LogonAttempt, LogonAttemptRun,
    ::testing::Values(
        AttemptCase{"Accepted", {"--user", "kim:"}, "kim", "", LogonAttempt::Outcome::kAccepted},
        AttemptCase{
            "Refused", {"--user", "kim:pw1234"}, "kim", "other", LogonAttempt::Outcome::kRefused},
        AttemptCase{"Silent", {"--script", "silent"}, "kim", "", LogonAttempt::Outcome::kNoAnswer}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogonAttempt, ServerThatIsNotThereIsUnreachable) {
    LogCatcher catcher;
    ServerChoice choice;
    {
        // A port that was free a moment ago.
        LobbyServer server;
        // The port is all that is wanted here, so the server runs without TLS. The end of the
        // block destroys it, and nothing listens on the port when the attempt connects.
        ASSERT_TRUE(server.Start({}, false));
        choice.port = server.Port();
    }
    choice.host = "localhost";
    choice.userName = "kim";
    LogonAttempt attempt;
    EXPECT_EQ(attempt.Run(choice), LogonAttempt::Outcome::kUnreachable);
    EXPECT_STREQ(attempt.GetReason().GetStr(), "WSAECONNREFUSED");
}

// The stored numbers at their limits: a port from 1 to 65535 and a time-out from 1 second.
TEST(ServerChoice, TakesThePortAndTimeOutInsideTheirLimitsOnly) {
    // 70000 tells a refused value from a truncated one: cut to 16 bits it would be 4464, not 0. In
    // the same way -1 would turn into 65535, while 65536 would give 0 either way.
    const std::pair<std::int32_t, std::uint16_t> ports[] = {{-1, 0},        {0, 0},     {1, 1},
                                                            {65535, 65535}, {65536, 0}, {70000, 0}};
    for (const auto& [stored, port] : ports) {
        ServerChoice choice;
        choice.SetPort(stored);
        EXPECT_EQ(choice.port, port) << "port " << stored;
    }
    // -1 taken as unsigned would be a wait of 4294967295 seconds; it has to give the default
    // instead, as 0 does.
    const std::pair<std::int32_t, std::uint32_t> timeouts[] = {
        {-1, ServerChoice::kDefaultTimeoutSeconds},
        {0, ServerChoice::kDefaultTimeoutSeconds},
        {1, 1},
        {40, 40}};
    for (const auto& [stored, seconds] : timeouts) {
        ServerChoice choice;
        choice.SetLogonTimeout(stored);
        EXPECT_EQ(choice.logonTimeoutSeconds, seconds) << "time-out " << stored;
    }
}

} // namespace
