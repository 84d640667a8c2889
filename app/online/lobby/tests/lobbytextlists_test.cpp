// The server's ranking lists (answers 506, 508 and 510 to the lobby's top-list requests): each
// shows once per request, under the title and heading of its kind, with the name and value of
// every entry; an entry cut short ends the list. The player the user picks in a list is queried
// at the server.
#include "app/core/data/databuffer.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobby/lobbyadministrationhandler.h"
#include "app/online/lobby/tests/keepingmanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/namedvalueentry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ShownList {
    std::string title;
    std::string heading;
    std::vector<std::string> lines;
};

class LobbyTextLists : public ::testing::Test {
protected:
    LobbyTextLists() {
        LobbyAdministrationHandler::SetTextListRunner(
            [this](const LobbyAdministrationHandler::PlayerQuery& query, const SString& title,
                   const SString& heading, const std::vector<NamedValueEntry>& entries) {
                ShownList list{title.GetStr(), heading.GetStr(), {}};
                for (const NamedValueEntry& entry : entries)
                    list.lines.push_back(std::string(entry.name.GetStr()) + "=" +
                                         std::to_string(entry.value));
                shown.push_back(list);
                listQuery = query;
            });
    }
    ~LobbyTextLists() override { LobbyAdministrationHandler::SetTextListRunner({}); }

    // The answer of the sub-type with the entries, each a block of its name and value; the
    // count may claim more than there are.
    static SocketsMessage Answer(std::uint16_t subType,
                                 const std::vector<std::pair<const char*, std::int32_t>>& entries,
                                 std::int32_t count) {
        SocketsMessage answer(1000, 1, 0);
        answer.subType = subType;
        answer.GetStream().WriteInt(count);
        for (const auto& [name, value] : entries) {
            DataBuffer entry;
            entry.WriteString(SString(name));
            entry.WriteInt(value);
            answer.GetStream().WriteBuffer(entry);
        }
        return answer;
    }

    LobbyTestBed bed;
    KeepingManager manager{LogonIdentity("tester"), nullptr};
    std::vector<ShownList> shown;
    LobbyAdministrationHandler::PlayerQuery listQuery;
};

TEST_F(LobbyTextLists, EachListShowsOncePerRequestUnderTheTitleOfItsKind) {
    SocketsMessage unasked = Answer(510, {{"Orlanda", 900}}, 1);
    manager.Dispatch(unasked);
    EXPECT_TRUE(shown.empty()) << "nobody asked";

    struct Case {
        std::uint16_t request;
        const char* title;
        const char* heading;
    };
    for (const Case& c :
         {Case{505, "Top List: Applause", "Applause"}, Case{507, "Top List: Manners", "Manners"},
          Case{509, "Top List: Nr of Games", "Games"}}) {
        shown.clear();
        ASSERT_TRUE(manager.RequestTopList(c.request, 100));
        SocketsMessage answer = Answer(c.request + 1, {{"Orlanda", 900}, {"Grimbald", 800}}, 2);
        manager.Dispatch(answer);
        SocketsMessage again = Answer(c.request + 1, {{"Kiri", 700}}, 1);
        manager.Dispatch(again);
        ASSERT_EQ(shown.size(), 1u) << c.title;
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].heading, c.heading);
        EXPECT_EQ(shown[0].lines, (std::vector<std::string>{"Orlanda=900", "Grimbald=800"}));
    }
}

TEST_F(LobbyTextLists, AListThatClaimsMoreEntriesThanItHoldsShowsThoseItHolds) {
    ASSERT_TRUE(manager.RequestTopList(509, 100));
    SocketsMessage answer = Answer(510, {{"Orlanda", 900}}, 40);
    manager.Dispatch(answer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].lines, std::vector<std::string>{"Orlanda=900"});
}

// The dialog's query of a picked player sends the server's player query for the name.
TEST_F(LobbyTextLists, APlayerPickedInAListIsQueriedAtTheServer) {
    ASSERT_TRUE(manager.RequestTopList(505, 100));
    SocketsMessage answer = Answer(506, {{"Orlanda", 900}}, 1);
    manager.Dispatch(answer);
    ASSERT_TRUE(listQuery);
    manager.sent.clear();
    listQuery("Orlanda");
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].type, Wire(MessageType::PlayerQuery));
    SString named;
    ASSERT_TRUE(manager.sent[0].GetReadStream().ReadString(named, 100));
    EXPECT_STREQ(named.GetStr(), "Orlanda");
}

} // namespace
