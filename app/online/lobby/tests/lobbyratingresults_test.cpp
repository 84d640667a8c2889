// A member's rating data (routed 501) after the user asked for his ratings run the installed
// results sheet with his id and name; the sheet's answer asks the server for the member (99) or
// for the opponent of the id it names (-id); any other answer asks for nobody.
#include "app/online/lobby/tests/keepingmanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playeridcache.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lobbyratingresultstest {

constexpr std::int32_t kFenna = 7001;
constexpr std::int32_t kGerd = 7005;

// The names of the player queries (200) among the messages.
std::vector<std::string> QueriedNames(const std::vector<SocketsMessage>& sent) {
    std::vector<std::string> names;
    for (SocketsMessage message : sent)
        if (message.Type() == MessageType::PlayerQuery) {
            SString name;
            message.GetReadStream().ReadString(name, 100);
            names.push_back(name.GetStr());
        }
    return names;
}

class LobbyRatingResults : public testing::Test {
protected:
    LobbyRatingResults() {
        manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(kFenna, SString("Fenna")));
        DatabaseIdItem gerd;
        gerd.userId = kGerd;
        gerd.name = SString("Gerd");
        manager.GetPlayerIdCache().AddPlaces({gerd});
    }
    ~LobbyRatingResults() override { LobbyManager::SetRatingResultsRunner(nullptr); }
    // Asks for Fenna's ratings and lets her rating data arrive.
    void RatingDataArrive() {
        manager.ShowPlayerRatings(kFenna, SString("Fenna"));
        manager.sent.clear();
        SocketsMessage data(RoutedType::RatingData, 1, 0);
        data.aux2 = kFenna;
        manager.Dispatch(data);
    }

    LobbyTestBed bed;
    KeepingManager manager{LogonIdentity("tester"), nullptr};
};

struct AnswerCase {
    const char* name;
    int answer;
    std::vector<std::string> queried;
};

class LobbyRatingAnswers : public LobbyRatingResults,
                           public testing::WithParamInterface<AnswerCase> {};

TEST_P(LobbyRatingAnswers, TheSheetsAnswerAsksForWhomItNames) {
    std::vector<std::string> shownFor;
    LobbyManager::SetRatingResultsRunner([&](const SocketsMessage& message, std::int32_t userId,
                                             const SString& name, const PlayerIdCache&) {
        EXPECT_EQ(message.aux2, kFenna);
        shownFor.push_back(std::to_string(userId) + " " + name.GetStr());
        return GetParam().answer;
    });
    RatingDataArrive();
    EXPECT_EQ(shownFor, std::vector<std::string>{"7001 Fenna"});
    EXPECT_EQ(QueriedNames(manager.sent), GetParam().queried);
}

INSTANTIATE_TEST_SUITE_P(Answers, LobbyRatingAnswers,
                         testing::Values(AnswerCase{"QueryTheMember", 99, {"Fenna"}},
                                         AnswerCase{"Below99", 98, {}},
                                         AnswerCase{"Above99", 100, {}},
                                         AnswerCase{"Closed", 0, {}},
                                         AnswerCase{"QueryAnOpponent", -kGerd, {"Gerd"}},
                                         AnswerCase{"AnOpponentWithoutAName", -kGerd - 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyRatingResults, WithoutAnInstalledSheetTheDataShowNothing) {
    LobbyManager::SetRatingResultsRunner(nullptr);
    EXPECT_NO_THROW(RatingDataArrive());
    EXPECT_TRUE(QueriedNames(manager.sent).empty());
}

} // namespace lobbyratingresultstest
