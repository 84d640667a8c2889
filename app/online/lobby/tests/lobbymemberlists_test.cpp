// The lobby manager's member lists without a server: the names it asks for first (only listed
// ids the name cache lacks, each once, never 0 or a negative id), the empty list's notice, the
// dialog it opens, and the rank information shown only when it was asked for.
#include "app/core/data/databuffer.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/keepingmanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/playeridcache.h"
#include "app/online/models/rankrequirements.h"
#include "app/online/ratings/gameresultitem.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/online/tests/payloadfixture.h"
#include "app/online/userlistsrecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ids a name query asks for: a kind word, a count, then per id an empty text and the id.
std::vector<std::int32_t> AskedIds(const std::vector<SocketsMessage>& sent) {
    if (sent.size() != 1)
        return {};
    SocketsMessage copy = sent[0];
    if (!copy.HasPayload())
        return {};
    DataBuffer& in = copy.GetReadStream();
    in.ReadInt();
    const std::int32_t count = in.ReadInt();
    std::vector<std::int32_t> ids;
    for (std::int32_t k = 0; k < count; ++k) {
        SString name;
        in.ReadString(name, 100);
        ids.push_back(in.ReadInt());
    }
    return ids;
}

class LobbyMemberLists : public ::testing::Test {
protected:
    LobbyMemberLists() {
        DatabaseIdItem known;
        known.userId = 11;
        known.name = SString("Known");
        DatabaseIdItem unnamed;
        unnamed.userId = 12;
        manager.GetPlayerIdCache().AddPlaces({known, unnamed});
        LobbyDialogs::Get().memberList = [this](LobbyManager&, const UserListsRecord& record,
                                                std::int32_t mode) {
            shownLists.emplace_back(record.listA.GetCount(), mode);
        };
        LobbyDialogs::Get().rankInfo = [this](const RankRequirements& shown) {
            ++rankShown;
            shownRank = shown.rank;
        };
    }
    static SocketsMessage Requirements(const char* payload) {
        return SocketsMessage(RankRequirements::kType, onlinetest::ReadPayload(payload), 1, 0);
    }
    static SocketsMessage Request(std::uint16_t type) {
        SocketsMessage request;
        request.type = type;
        return request;
    }
    UserListsRecord ListOf(const std::vector<std::int32_t>& ids) {
        UserListsRecord record;
        for (const std::int32_t id : ids)
            record.listA.Append(id);
        return record;
    }

    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    KeepingManager manager{LogonIdentity("tester"), nullptr};
    std::vector<std::pair<std::int32_t, std::int32_t>> shownLists;
    int rankShown = 0;
    std::int32_t shownRank = 0;
};

TEST_F(LobbyMemberLists, AListAsksForTheNamesTheCacheLacksAndOpensItsDialog) {
    // 11 is known; 12 is in the cache without a name; the last id is asked for too.
    manager.ShowMemberList(ListOf({30, 11, 12, 30, 0, -1, 40}), 3);
    EXPECT_EQ(AskedIds(manager.sent), (std::vector<std::int32_t>{30, 12, 40}));
    EXPECT_EQ(shownLists, (std::vector<std::pair<std::int32_t, std::int32_t>>{{7, 3}}));
}

TEST_F(LobbyMemberLists, AListOfKnownNamesAsksNothing) {
    manager.ShowMemberList(ListOf({11}), 1);
    EXPECT_TRUE(manager.sent.empty());
    EXPECT_EQ(shownLists.size(), 1u);
}

TEST_F(LobbyMemberLists, AnEmptyListSaysSoAndOpensNothing) {
    manager.ShowMemberList(ListOf({}), 1);
    EXPECT_TRUE(bed.BoxSays(GetMessageText(1043).GetStr()));
    EXPECT_TRUE(shownLists.empty());
    EXPECT_TRUE(manager.sent.empty());
}

TEST_F(LobbyMemberLists, WithoutADialogTheNamesAreStillAskedFor) {
    LobbyDialogs::Get().memberList = nullptr;
    manager.ShowMemberList(ListOf({30}), 1);
    EXPECT_EQ(AskedIds(manager.sent), (std::vector<std::int32_t>{30}));
}

TEST_F(LobbyMemberLists, RatingOpponentsAreAskedForOnceAndNeverTheAnonymousOne) {
    RatingHistory history(10);
    for (const std::int32_t opponent : {50, 11, -1, 50, 60})
        history.AddResult(GameResultItem(1, 2, true, opponent, 1500));
    manager.RequestOpponentNames(history);
    EXPECT_EQ(AskedIds(manager.sent), (std::vector<std::int32_t>{50, 60}));
}

// The room helper takes the rank requirements (153) before the dispatch: they show once a
// rank information request went out, once for each request; a record cut short shows nothing
// and leaves the request waiting.
TEST_F(LobbyMemberLists, RankInformationIsShownOnceAndOnlyWhenAskedFor) {
    LobbyRoomHelper& helper = manager.GetRoomHelper();
    ASSERT_TRUE(helper.PreDispatch(Requirements("rank-requirements-7.bin")));
    EXPECT_EQ(rankShown, 0) << "not asked for";
    helper.NoteRequestSent(Request(RankRequirements::kType + 1));
    helper.PreDispatch(Requirements("rank-requirements-7.bin"));
    EXPECT_EQ(rankShown, 0) << "another request";
    helper.NoteRequestSent(Request(RankRequirements::kType));
    helper.PreDispatch(Requirements("rank-requirements-cut.bin"));
    EXPECT_EQ(rankShown, 0) << "cut short";
    helper.PreDispatch(Requirements("rank-requirements-7.bin"));
    EXPECT_EQ(rankShown, 1);
    EXPECT_EQ(shownRank, 3);
    helper.PreDispatch(Requirements("rank-requirements-7.bin"));
    EXPECT_EQ(rankShown, 1) << "once a request";
    helper.NoteRequestSent(Request(RankRequirements::kType));
    helper.PreDispatch(Requirements("rank-requirements-7.bin"));
    EXPECT_EQ(rankShown, 2);
}

// The manager notes every request it sends with the room helper.
TEST_F(LobbyMemberLists, ARankInformationRequestTheManagerSendsIsNoted) {
    LobbyManager plain(LogonIdentity("tester"), nullptr);
    plain.Send(Request(RankRequirements::kType));
    ASSERT_TRUE(plain.GetRoomHelper().PreDispatch(Requirements("rank-requirements-7.bin")));
    EXPECT_EQ(rankShown, 1);
}

TEST_F(LobbyMemberLists, WithoutARankDialogTheRequestStaysNoted) {
    LobbyDialogs::Get().rankInfo = nullptr;
    LobbyRoomHelper& helper = manager.GetRoomHelper();
    helper.NoteRequestSent(Request(RankRequirements::kType));
    helper.PreDispatch(Requirements("rank-requirements-7.bin"));
    LobbyDialogs::Get().rankInfo = [this](const RankRequirements&) { ++rankShown; };
    helper.PreDispatch(Requirements("rank-requirements-7.bin"));
    EXPECT_EQ(rankShown, 1);
}

} // namespace
