// The friends and foes the manager sends to the server: each list only when it holds a name.
#include "app/online/lobby/tests/keepingmanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/friendsfoes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobbyroomplayerstest {

// Gives a manager some friends and foes, has it send them, and compares the types of the messages
// that KeepingManager kept. Each case names both lists and the types expected, which may be none
// at all. The names go in before SendFriendsList is called, since that call decides from the
// lists' contents what goes out.
struct ListsCase {
    const char* name;
    std::vector<const char*> friends;
    std::vector<const char*> foes;
    std::vector<std::uint16_t> sentTypes;
};

std::ostream& operator<<(std::ostream& out, const ListsCase& c) {
    return out << c.name;
}

class LobbyFriendsList : public testing::TestWithParam<ListsCase> {};

TEST_P(LobbyFriendsList, EachListGoesOutOnlyWithANameInIt) {
    const ListsCase& c = GetParam();
    LobbyTestBed bed;
    KeepingManager manager{LogonIdentity("tester"), nullptr};
    for (const char* name : c.friends)
        manager.GetFriendsFoes().AddFriend(SString(name));
    for (const char* name : c.foes)
        manager.GetFriendsFoes().AddFoe(SString(name));
    manager.SendFriendsList();
    std::vector<std::uint16_t> types;
    for (const SocketsMessage& message : manager.sent)
        types.push_back(message.type);
    // Compared in order, so the friends have to go out before the foes. In the case Both, Ilse and
    // Jana share one friends message: a list is sent whole, not name by name.
    EXPECT_EQ(types, c.sentTypes);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LobbyFriendsList,
    testing::Values(ListsCase{"Neither", {}, {}, {}},
                    ListsCase{"OneFriend", {"Ilse"}, {}, {FriendsFoes::kFriendsType}},
                    ListsCase{"OneFoe", {}, {"Bert"}, {FriendsFoes::kFoesType}},
                    ListsCase{"Both",
                              {"Ilse", "Jana"},
                              {"Bert"},
                              {FriendsFoes::kFriendsType, FriendsFoes::kFoesType}}),
    [](const testing::TestParamInfo<ListsCase>& info) { return std::string(info.param.name); });

} // namespace lobbyroomplayerstest
