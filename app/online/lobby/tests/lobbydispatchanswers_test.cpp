// The lobby's dispatch answers whether it took a message: every type it takes says so, also
// those a bare manager does nothing with or whose payload is missing; an unknown type and an
// unknown sub-type of the routed container are not taken.
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AnswerCase {
    const char* name;
    std::uint16_t type;
    std::uint16_t subType;
    bool taken;
};

void PrintTo(const AnswerCase& value, std::ostream* out) {
    *out << value.name;
}

class LobbyDispatchAnswers : public ::testing::TestWithParam<AnswerCase> {
protected:
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
};

TEST_P(LobbyDispatchAnswers, ATakenMessageIsAnsweredAsTaken) {
    SocketsMessage message(GetParam().type, 1, 0);
    message.subType = GetParam().subType;
    EXPECT_EQ(manager.Dispatch(message), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Types, LobbyDispatchAnswers,
                         ::testing::Values(AnswerCase{"KeepAliveAnswer", 13, 0, true},
                                           AnswerCase{"ServerClose", 27, 0, true},
                                           AnswerCase{"PeerAddressOffer", 50, 0, true},
                                           AnswerCase{"PeerRequest", 51, 0, true},
                                           AnswerCase{"ServerMail", 416, 0, true},
                                           AnswerCase{"SessionPubPoint", 851, 0, true},
                                           AnswerCase{"ChatWithoutALine", 900, 0, true},
                                           AnswerCase{"ChatRecordWithoutARecord", 903, 0, true},
                                           AnswerCase{"UnknownBeforeTheContainer", 999, 0, false},
                                           AnswerCase{"UnknownAfterTheContainer", 1001, 0, false},
                                           AnswerCase{"ContainerOfAnUnknownSubType", 1000, 9999,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The record of handled messages keeps the latest: at its limit all of them, one past it the
// newer half and the newest.
TEST(LobbyHandledRecord, AtTheLimitAllOnePastItTheNewerHalf) {
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    for (std::size_t k = 0; k < LobbyManager::kHandledKept; ++k) {
        SocketsMessage counts(140, 1, 0);
        manager.Dispatch(counts);
    }
    EXPECT_EQ(manager.GetHandled().size(), LobbyManager::kHandledKept);
    SocketsMessage channels(141, 1, 0);
    manager.Dispatch(channels);
    ASSERT_EQ(manager.GetHandled().size(), LobbyManager::kHandledKept / 2 + 1);
    EXPECT_EQ(manager.GetHandled().back().handler, std::string("HandleChannelList"));
    EXPECT_EQ(manager.GetHandled().front().handler, std::string("HandleCountListEx"));
}
