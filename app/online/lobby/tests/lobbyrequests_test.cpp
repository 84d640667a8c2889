// The lobby manager's requests to the server, byte for byte: the tactics room record with a
// zero word ahead of its own bytes, the start of a server tactics run with its three numbers,
// the ratings query, the message to two players and the quick evaluation's offer.
#include "app/online/connection/logonclientconnection.h"
#include "app/online/connection/messagekind.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobby/tests/keepingmanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/mail/messagingitem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The payload of a message as it goes out.
std::vector<std::uint8_t> PayloadOf(const SocketsMessage& message) {
    SocketsMessage copy = message;
    if (!copy.HasPayload())
        return {};
    DataBuffer& in = copy.GetReadStream();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.Available()));
    if (!bytes.empty())
        in.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

class LobbyRequests : public ::testing::Test {
protected:
    void SetUp() override { plat::SetUiService(&bed.ui); }

    LobbyTestBed bed;
    KeepingManager manager{LogonIdentity("tester"), nullptr};
};

TEST_F(LobbyRequests, ATacticsRoomRecordGoesWithAZeroWordAheadOfItsOwnBytes) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c : {Case{"NoPayload", {}}, Case{"OneByte", {0x7F}},
                          Case{"FiveBytes", {0x01, 0x02, 0x03, 0xFE, 0xFF}}}) {
        SocketsMessage record(Wire(MessageType::UserData), 7001, 1);
        if (!c.bytes.empty())
            record.GetStream().Write(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()));
        manager.sent.clear();
        manager.SendTacticsRoomRecord(record);
        ASSERT_EQ(manager.sent.size(), 1u) << c.name;
        const SocketsMessage& sent = manager.sent[0];
        EXPECT_EQ(sent.type, Wire(MessageType::UserData)) << c.name;
        EXPECT_EQ(sent.subType, Wire(RoutedType::RoomMoves)) << c.name;
        EXPECT_EQ(sent.value, 1) << c.name;
        std::vector<std::uint8_t> expected{0, 0, 0, 0};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(PayloadOf(sent), expected) << c.name;
    }
}

TEST_F(LobbyRequests, AServerTacticsRunStartsWithItsThreeNumbersAndStopsOnlyWhenRunning) {
    EXPECT_FALSE(manager.SendTacticsStop()) << "no run to stop";
    EXPECT_TRUE(manager.sent.empty());
    ASSERT_TRUE(manager.SendTacticsStart(300, 20, -1));
    ASSERT_EQ(manager.sent.size(), 1u);
    const SocketsMessage& sent = manager.sent[0];
    EXPECT_EQ(sent.type, Wire(MessageType::UserData));
    EXPECT_EQ(sent.subType, Wire(RoutedType::TacticsStart));
    EXPECT_EQ(sent.value, 1);
    EXPECT_EQ(PayloadOf(sent),
              (std::vector<std::uint8_t>{0x2C, 0x01, 0, 0, 20, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}))
        << "little-endian 300, 20, -1";
}

// The ratings of a player are asked for while none of them arrived, the user's own too: the
// query names the player's id and name.
TEST_F(LobbyRequests, ThePlayersRatingsAreAskedForWhileNoneArrived) {
    struct Case {
        const char* name;
        std::int32_t userId;
        const char* player;
    };
    for (const Case& c :
         {Case{"TheUsersOwn", 0, "tester"}, Case{"AnotherPlayers", 7002, "Orlanda"}}) {
        manager.sent.clear();
        manager.ShowPlayerRatings(c.userId, c.player);
        ASSERT_EQ(manager.sent.size(), 1u) << c.name;
        SocketsMessage sent = manager.sent[0];
        EXPECT_EQ(sent.subType, Wire(RoutedType::EloQuery)) << c.name;
        EXPECT_EQ(sent.aux2, c.userId) << c.name;
        SString named;
        ASSERT_TRUE(sent.GetReadStream().ReadString(named, 100)) << c.name;
        EXPECT_STREQ(named.GetStr(), c.player) << c.name;
    }
    manager.sent.clear();
    manager.ShowPlayerRatings(-1, "Nobody");
    EXPECT_TRUE(manager.sent.empty()) << "no player";
}

// A message to two players is written once and goes to each of them who is in the room; a
// cancelled or empty answer sends nothing.
TEST_F(LobbyRequests, AMessageToTwoPlayersGoesOnlyWhenTheUserWroteOne) {
    LobbyDialogsScope dialogs;
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7002, SString("Orlanda")));
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7005, SString("Maren")));
    struct Case {
        const char* name;
        bool answered;
        const char* text;
        std::size_t sent;
    };
    for (const Case& c : {Case{"Cancelled", false, "Hello", 0}, Case{"Empty", true, "", 0},
                          Case{"Written", true, "Hello", 2}}) {
        LobbyDialogs::Get().textInput = [&c](const SString&, SString& text) {
            text = c.text;
            return c.answered;
        };
        manager.sent.clear();
        manager.MessageTwoPlayers("Orlanda", "Maren", nullptr);
        EXPECT_EQ(manager.sent.size(), c.sent) << c.name;
    }
}

// Only the editions the server counts apart announce themselves: the fifth version value 28,
// 29, or 53 and above.
TEST_F(LobbyRequests, TheEditionNoticeGoesFor28And29And53AndAbove) {
    struct Case {
        std::uint16_t edition;
        bool announced;
    };
    for (const Case& c : {Case{27, false}, Case{28, true}, Case{29, true}, Case{30, false},
                          Case{52, false}, Case{53, true}, Case{54, true}}) {
        SetLogonClientVersionSource(
            [&c](LogonClientVersion& version) { version.values[4] = c.edition; });
        manager.sent.clear();
        manager.SendEditionNotice();
        ASSERT_EQ(manager.sent.size(), c.announced ? 1u : 0u) << c.edition;
        if (c.announced)
            EXPECT_EQ(manager.sent[0].type, Wire(MessageType::EditionNotice)) << c.edition;
    }
    SetLogonClientVersionSource(nullptr);
}

// A player query goes for a name, never for an empty one, whether asked for directly or with
// its line in the chat.
TEST_F(LobbyRequests, APlayerQueryGoesForANameAndNeverForAnEmptyOne) {
    for (const bool withLine : {false, true}) {
        SCOPED_TRACE(withLine ? "QueryPlayer" : "SendPlayerQuery");
        const auto query = [&](const char* name) {
            manager.sent.clear();
            if (withLine)
                manager.QueryPlayer(name, nullptr);
            else
                manager.SendPlayerQuery(name);
        };
        query("");
        EXPECT_TRUE(manager.sent.empty());
        query("Orlanda");
        ASSERT_EQ(manager.sent.size(), 1u);
        SocketsMessage sent = manager.sent[0];
        EXPECT_EQ(sent.type, Wire(MessageType::PlayerQuery));
        SString named;
        ASSERT_TRUE(sent.GetReadStream().ReadString(named, 100));
        EXPECT_STREQ(named.GetStr(), "Orlanda");
    }
}

// The Elo query the user types goes for a name of at most 19 characters; the answer is taken
// either way.
TEST_F(LobbyRequests, TheTypedEloQueryTakesNamesBelowTwentyCharacters) {
    LobbyDialogsScope dialogs;
    for (const std::size_t length : {1u, 19u, 20u, 21u}) {
        const std::string name(length, 'k');
        LobbyDialogs::Get().textInput = [&name](const SString&, SString& text) {
            text = name.c_str();
            return true;
        };
        manager.sent.clear();
        EXPECT_TRUE(manager.AskEloQuery()) << length;
        ASSERT_EQ(manager.sent.size(), length < 20 ? 1u : 0u) << length;
        if (length < 20) {
            SocketsMessage sent = manager.sent[0];
            EXPECT_EQ(sent.subType, Wire(RoutedType::EloQuery));
            SString named;
            ASSERT_TRUE(sent.GetReadStream().ReadString(named, 100));
            EXPECT_EQ(std::string(named.GetStr()), name);
        }
    }
}

// Following a player names him to the server, following nobody names 0 (the stop).
TEST_F(LobbyRequests, FollowingNamesThePlayerOrNobody) {
    for (const std::int32_t followed : {7002, 0}) {
        manager.sent.clear();
        manager.FollowPlayer(followed);
        ASSERT_EQ(manager.sent.size(), 1u) << followed;
        EXPECT_EQ(manager.sent[0].subType, Wire(RoutedType::FollowPlayer)) << followed;
        SocketsMessage sent = manager.sent[0];
        EXPECT_EQ(sent.GetReadStream().ReadInt(), followed);
    }
}

// A mail is written only to a player in the room, only by a member and only while the
// account has mails left; it goes to the player's name.
TEST_F(LobbyRequests, AMailIsWrittenOnlyToAPlayerInTheRoomWithMailsLeft) {
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7002, SString("Orlanda")));
    std::vector<std::string> recipients;
    MailDialogs::Get().compose = [&recipients](MessagingItem& mail, const std::vector<SString>&) {
        recipients.push_back(mail.recipient.GetStr());
        return false;
    };
    struct Case {
        const char* name;
        std::int32_t userId;
        std::int16_t mailsLeft;
        std::int16_t rank;
        bool written;
    };
    for (const Case& c :
         {Case{"InTheRoomWithMailsLeft", 7002, 3, 2, true},
          Case{"InTheRoomWithoutMails", 7002, 0, 2, false}, Case{"AGuest", 7002, 3, 0, false},
          Case{"NotInTheRoom", 7003, 3, 2, false}}) {
        recipients.clear();
        chattest::SetMemberRank(*manager.GetLocalPlayer(), c.rank);
        manager.GetAccountLimits().Set(2, c.mailsLeft);
        manager.WriteMailTo(c.userId);
        EXPECT_EQ(recipients,
                  c.written ? std::vector<std::string>{"Orlanda"} : std::vector<std::string>{})
            << c.name;
    }
    MailDialogs::Get() = MailDialogs();
}

// A member's quick evaluation is offered for a player in the room only: the offer names him
// and the one item, and goes as an item offer.
TEST_F(LobbyRequests, AQuickEvaluationIsOfferedOnlyForAPlayerInTheRoom) {
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7002, SString("Orlanda")));
    chattest::SetMemberRank(*manager.GetLocalPlayer(), 2);
    manager.GetAccountLimits().Set(1, 5);
    manager.RequestQuickEvaluation(7003);
    EXPECT_TRUE(manager.sent.empty()) << "not in the room";
    manager.RequestQuickEvaluation(7002);
    ASSERT_EQ(manager.sent.size(), 1u);
    EXPECT_EQ(manager.sent[0].subType, Wire(RoutedType::ItemOffer));
    EXPECT_EQ(PayloadOf(manager.sent[0]), (std::vector<std::uint8_t>{0x5A, 0x1B, 0, 0, 2, 0, 0, 0}))
        << "7002 and 2, little-endian";
}

} // namespace
