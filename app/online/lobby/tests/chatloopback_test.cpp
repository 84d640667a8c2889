// Two lobby managers, "anna" and "bob", chat through the project's loopback playing server
// (testing/lobbyserver, its chat scene): private lines, lines to many, channel lines, automatic
// answers and typing notices travel from one to the other, and every chat, notice and channel
// message is compared byte for byte with what the server received. The server's own lines and
// damaged lines reach the chat as the server sends them.
#include "app/online/chat/chatassistant.h"

#include "app/online/chat/chatchannelkernel.h"
#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using ardenix_testing::PumpUntil;

// The loopback server numbers its sessions from 5001 in log-on order.
constexpr std::int32_t kAnnaId = 5001;
constexpr std::int32_t kBobId = 5002;

// A 32-bit value as the payload holds it, in hex.
std::string Le32(std::int32_t value) {
    char text[9];
    const auto word = static_cast<std::uint32_t>(value);
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", word & 0xFF, (word >> 8) & 0xFF,
                  (word >> 16) & 0xFF, word >> 24);
    return text;
}

// The server's report of a chat, notice or channel message.
std::string Report(int type, std::int32_t user, std::int32_t value, std::int32_t aux2,
                   const std::string& payload) {
    return "CHAT type=" + std::to_string(type) + " user=" + std::to_string(user) +
           " value=" + std::to_string(value) + " aux2=" + std::to_string(aux2) +
           " payload=" + payload;
}

class ChatLoopback : public ::testing::Test {
protected:
    ChatLoopback() {
        chat.Hear(anna);
        chat.Hear(bob);
        // Each knows the other as a member of the room before the server's first lines come.
        for (auto* own : {&anna, &bob})
            chattest::SetMemberRank(*own->GetLocalPlayer(), 2);
        chattest::AddPlayer(anna, kBobId, "bob", 2);
        chattest::AddPlayer(bob, kAnnaId, "anna", 2);
    }

    void Start(const std::vector<std::string>& steps) {
        std::vector<std::string> arguments = {"--user", "anna:secret", "--user", "bob:secret"};
        for (const auto& step : steps) {
            arguments.push_back("--then");
            arguments.push_back(step);
        }
        ASSERT_TRUE(server.Start(arguments, true));
        for (auto* manager : {&anna, &bob}) {
            manager->SetTrustFile(LobbyServer::Trust().caFile.c_str());
            manager->SetServerList({{"localhost", server.Port(), 20}});
            manager->ConnectCurrentServer();
            ASSERT_TRUE(server.WaitForLogOn([&] { return manager->IsLoggedOn(); }));
        }
        ASSERT_EQ(anna.GetOwnId(), kAnnaId);
        ASSERT_EQ(bob.GetOwnId(), kBobId);
    }
    bool ServerSaw(const std::string& line) { return server.WaitForLine(line); }
    // The next chat, notice or channel message of the user the server reports after the ones
    // taken so far; empty when the server's side of a connection ended first. One connection
    // keeps its messages in order, so a message left out shows at once as the next one in its
    // place, and the wait ends there rather than at the ceiling.
    std::string NextChatOf(std::int32_t user) {
        const std::string from = " user=" + std::to_string(user) + " ";
        std::string next;
        PumpUntil([&] {
            server.HasLine("");
            for (const auto& lines = server.Lines(); taken_ < lines.size();) {
                const std::string& line = lines[taken_++];
                if (line == "EOF")
                    return true;
                if (line.starts_with("CHAT ") && line.find(from) != std::string::npos) {
                    next = line;
                    return true;
                }
            }
            return false;
        });
        return next;
    }
    // Takes the server's lines so far: the next message looked for comes after them.
    void TakeServerLines() {
        server.HasLine("");
        taken_ = server.Lines().size();
    }
    bool AnnaShows(const std::string& text) {
        return PumpUntil([&] {
            const auto texts = chat.TextsFor(kAnnaId);
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        });
    }
    const ClientChatData* AnnasLine(const std::string& text) const {
        for (std::size_t k = 0; k < chat.lines.size(); ++k)
            if (chat.receivers[k] == kAnnaId && text == chat.lines[k].text.GetStr())
                return &chat.lines[k];
        return nullptr;
    }

    LobbyTestBed bed;
    chattest::ChatFolder folder;
    chattest::SettingsScope settings;
    chattest::ChatListener chat;
    LobbyServer server;
    QuarnLobbyManager anna{LogonIdentity("anna", "secret", SString()), nullptr};
    QuarnLobbyManager bob{LogonIdentity("bob", "secret", SString()), nullptr};
    ChatChannelKernel& annasChannels = anna.GetChatAssistant()->OpenChannels();
    std::size_t taken_ = 0;
};

// The payload of a line whose sender name is empty: text, weight 400, colour, spare, ping,
// flags, recipient count, context id, aux value, sender name.
std::string LinePayload(const std::string& textHex, int colourByte, const std::string& flags,
                        std::int32_t count, std::int32_t context) {
    char colour[5];
    std::snprintf(colour, sizeof colour, "%02x00", colourByte);
    return textHex + "9001" + colour + "00000000" + flags + Le32(count) + Le32(context) +
           "00000000" + "00000000";
}

TEST_F(ChatLoopback, PrivateLinesLinesToManyAndTypingNoticesTravelByteExact) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    bob.SendPrivateChat(kAnnaId, "hi anna");
    ASSERT_TRUE(AnnaShows("hi anna"));
    EXPECT_STREQ(AnnasLine("hi anna")->senderName.GetStr(), "bob");
    EXPECT_TRUE(ServerSaw(Report(900, kBobId, kAnnaId, 0,
                                 LinePayload("0700000068692061"
                                             "6e6e61",
                                             14, "00000000", 1, 0))));

    anna.GetChatAssistant()->SendChatToMany({kBobId}, "to you", 0);
    EXPECT_TRUE(ServerSaw(Report(900, kAnnaId, 1, 0,
                                 LinePayload("06000000746f20796f75", 14, "00000100", 1, 0) +
                                     "01000000" + Le32(kBobId))));
    EXPECT_TRUE(
        PumpUntil([&] { return chat.TextsFor(kBobId) == std::vector<std::string>{"to you"}; }));
    EXPECT_TRUE(bob.GetChatAssistant()->IsPartner(kAnnaId)) << "a line to many makes partners";

    bob.GetChatAssistant()->SendTypingNotice(true, kAnnaId);
    EXPECT_TRUE(ServerSaw(Report(903, kBobId, kAnnaId, 0, "01000000")));
    EXPECT_TRUE(PumpUntil([&] {
        return std::string(bed.feedback.GetMainWindowTitle().GetStr()).starts_with("bob ");
    }));
    bob.GetChatAssistant()->SendTypingNotice(false, kAnnaId);
    EXPECT_TRUE(ServerSaw(Report(903, kBobId, kAnnaId, 0, "02000000")));
    EXPECT_TRUE(PumpUntil([&] { return bed.feedback.GetMainWindowTitle().Len() == 0; }));
}

TEST_F(ChatLoopback, AnAwayUserAnswersAutomatically) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    settings.params.SetAutoReply(true);
    settings.params.SetIdleReplyText("Back soon");
    anna.SetAway(true);
    TakeServerLines();
    bob.SendPrivateChat(kAnnaId, "there?");
    // Anna answers while she takes the line in; the notice she sends behind it is her next chat
    // message when no answer went out.
    ASSERT_TRUE(AnnaShows("there?"));
    anna.GetChatAssistant()->SendTypingNotice(false, kBobId);
    ASSERT_EQ(NextChatOf(kAnnaId),
              Report(900, kAnnaId, kBobId, 0,
                     LinePayload("090000004261636b20736f6f6e", 8, "00100000", 1, 0)));
    EXPECT_TRUE(
        PumpUntil([&] { return chat.TextsFor(kBobId) == std::vector<std::string>{"Back soon"}; }));
}

TEST_F(ChatLoopback, ChannelsAreJoinedUsedLeftAndCreatedByteExact) {
    ASSERT_NO_FATAL_FAILURE(Start({"channels", "counts:50=4,99=2"}));
    for (std::int32_t id = 50; id <= 54; ++id)
        EXPECT_TRUE(ServerSaw(Report(143, kAnnaId, 1, 0, "01000000" + Le32(id))));
    EXPECT_TRUE(ServerSaw(Report(149, kAnnaId, 1, 0, Le32(99))));

    // Bob writes in channel 50, where anna is a member: she sees the line with its channel.
    ClientChatData record("in 50", 0, 1);
    record.SetKind(ChatAssistant::kChannelLine);
    record.flags |= ChatAssistant::kWithContext;
    record.contextId = 50;
    bob.SendChatRecord(record);
    EXPECT_TRUE(ServerSaw(
        Report(900, kBobId, 1, 0, LinePayload("05000000696e203530", 15, "00800400", 1, 50))));
    ASSERT_TRUE(AnnaShows("in 50"));
    EXPECT_STREQ(AnnasLine("in 50")->prefixTextA.GetStr(), "Channel 50");

    // Her commands go one after the other; each of her messages must be the next the server
    // reports from her.
    TakeServerLines();
    annasChannels.LeaveChannels({51});
    annasChannels.RequestMembers(50);
    annasChannels.Refresh();
    ASSERT_FALSE(annasChannels.MayCreateChannel());
    chattest::SetMemberRank(*anna.GetLocalPlayer(), 3);
    ASSERT_TRUE(annasChannels.MayCreateChannel());
    annasChannels.CreateChannel("Twenty-five characters!!!");
    ASSERT_EQ(NextChatOf(kAnnaId), Report(144, kAnnaId, 1, 51, ""));
    ASSERT_EQ(NextChatOf(kAnnaId), Report(146, kAnnaId, 1, 50, ""));
    ASSERT_EQ(NextChatOf(kAnnaId), Report(145, kAnnaId, 1, 0, ""));
    ASSERT_EQ(NextChatOf(kAnnaId), Report(148, kAnnaId, 1, 0,
                                          "14000000"
                                          "5477656e74792d66697665206368617261637465"));
    EXPECT_TRUE(PumpUntil([&] { return annasChannels.GetList().FindById(57) != nullptr; }));
    EXPECT_STREQ(annasChannels.GetList().FindById(57)->name.GetStr(), "Twenty-five characte");

    // The channel list is asked for after its long period. The time moves on a clock of its
    // own, so that the managers' keep-alive timers, armed on the test bed's, stay quiet.
    SteppedLobbyClock later;
    LobbyClock* previous = LobbyClock::Install(&later);
    later.Advance(ChatChannelKernel::kListPeriod + 1);
    annasChannels.RequestChannelList();
    EXPECT_TRUE(ServerSaw(Report(142, kAnnaId, 1, 0, "")));
    LobbyClock::Install(previous);
}

TEST_F(ChatLoopback, ScriptedAndServerLinesArriveAndDamagedLinesShowNothing) {
    ASSERT_NO_FATAL_FAILURE(
        Start({"server:15:bob: well played", "server:15:Welcome", "server:8:Applause for bob",
               "say:Mallory:hello from afar", "damagedchat"}));
    ASSERT_TRUE(AnnaShows("after the damage"));
    ASSERT_NE(AnnasLine("hello from afar"), nullptr);
    EXPECT_STREQ(AnnasLine("hello from afar")->senderName.GetStr(), "Mallory");
    ASSERT_TRUE(AnnasLine("bob: well played") && AnnasLine("Welcome") &&
                AnnasLine("Applause for bob"));
    EXPECT_EQ(AnnasLine("bob: well played")->replyToId, kBobId);
    EXPECT_EQ(AnnasLine("Welcome")->replyToId, kAnnaId);
    EXPECT_EQ(AnnasLine("Applause for bob")->replyToId, kBobId);
    EXPECT_EQ(chat.TextsFor(kAnnaId).size(), 5u) << "nothing of the damaged lines";
    EXPECT_EQ(anna.GetDamagedCount(), 3);
}

} // namespace
