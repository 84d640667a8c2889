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
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ardenix_testing::PumpUntil;

// The loopback server numbers its sessions from 5001 in log-on order.
constexpr std::int32_t kAnnaId = 5001;
constexpr std::int32_t kBobId = 5002;
constexpr std::int32_t kServerId = 1;
// The chat scene's delivery probes carry this plus their number as their user id.
constexpr std::int32_t kProbeBase = 90000;

// A 32-bit value as the payload holds it, in hex.
std::string Le32(std::int32_t value) {
    char text[9];
    const auto word = static_cast<std::uint32_t>(value);
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", word & 0xFF, (word >> 8) & 0xFF,
                  (word >> 16) & 0xFF, word >> 24);
    return text;
}

using Lines = std::vector<std::string>;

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
        std::vector<std::string> arguments = {"--user", "anna:secret", "--user", "bob:secret",
                                              "--probe"};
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
    // The chat, notice and channel messages the manager sent since the server's lines taken so
    // far, in order, up to a round trip request the test sends behind them: one connection
    // keeps its messages in order, so the request's report ends the list, and a message left
    // out shows at once rather than at the ceiling. The lines up to the request are taken.
    std::vector<std::string> SentBy(QuarnLobbyManager& manager) {
        const std::string own = std::to_string(manager.GetOwnId());
        const std::string behind =
            "RECEIVED type=10 user=" + own + " value=" + std::to_string(++requests_) + " ";
        manager.Send(SocketsMessage(MessageType::RoundTripRequest, manager.GetOwnId(), requests_));
        std::vector<std::string> sent;
        PumpUntil([&] {
            server.HasLine("");
            for (const auto& lines = server.Lines(); taken_ < lines.size();) {
                const std::string& line = lines[taken_++];
                if (line.starts_with(behind) || line == "EOF")
                    return true;
                if (line.starts_with("CHAT ") &&
                    line.find(" user=" + own + " ") != std::string::npos)
                    sent.push_back(line);
            }
            return false;
        });
        return sent;
    }
    // Takes the server's lines so far, and answers their count: a message looked for comes after
    // them.
    std::size_t Mark() {
        server.HasLine("");
        taken_ = server.Lines().size();
        return taken_;
    }
    // The server follows every message it hands to a client with a round trip request, which
    // the client answers once it has taken in what came before. Whether the manager answered
    // the request behind the nth message of the type and sender handed to it after the mark,
    // and has nothing left to handle: then all of it has been taken in.
    bool TookIn(QuarnLobbyManager& manager, std::size_t mark, int type, std::int32_t from,
                int nth) {
        const std::string own = std::to_string(manager.GetOwnId());
        const std::string delivery = "DELIVER user=" + own + " type=" + std::to_string(type) +
                                     " from=" + std::to_string(from) + " n=";
        server.HasLine("");
        const auto& lines = server.Lines();
        std::size_t k = mark;
        for (int seen = 0; k < lines.size(); ++k)
            if (lines[k].starts_with(delivery) && ++seen == nth)
                break;
        if (k == lines.size())
            return false;
        const std::string answer =
            "RECEIVED type=11 user=" + own +
            " value=" + std::to_string(kProbeBase + std::stoi(lines[k].substr(delivery.size()))) +
            " ";
        for (++k; k < lines.size(); ++k)
            if (lines[k].starts_with(answer))
                return manager.GetQueuedCount() == 0;
        return false;
    }
    // Waits until the manager took in the nth such message.
    bool TakesIn(QuarnLobbyManager& manager, std::size_t mark, int type, std::int32_t from,
                 int nth = 1) {
        return PumpUntil([&] { return TookIn(manager, mark, type, from, nth); });
    }
    // Waits until the condition holds; once the manager took in the nth such message a
    // condition still false will not come true, and the wait ends there rather than at the
    // ceiling.
    bool Arrives(QuarnLobbyManager& manager, std::size_t mark, int type, std::int32_t from,
                 const std::function<bool()>& condition, int nth = 1) {
        PumpUntil([&] { return condition() || TookIn(manager, mark, type, from, nth); });
        return condition();
    }
    bool Shows(QuarnLobbyManager& manager, std::size_t mark, int type, std::int32_t from,
               const std::string& text, int nth = 1) {
        return Arrives(
            manager, mark, type, from,
            [&] {
                const auto texts = chat.TextsFor(manager.GetOwnId());
                return std::find(texts.begin(), texts.end(), text) != texts.end();
            },
            nth);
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
    std::int32_t requests_ = 0;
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
    auto mark = Mark();
    bob.SendPrivateChat(kAnnaId, "hi anna");
    ASSERT_EQ(SentBy(bob),
              Lines{Report(900, kBobId, kAnnaId, 0,
                           LinePayload("07000000686920616e6e61", 14, "00000000", 1, 0))});
    ASSERT_TRUE(Shows(anna, mark, 900, kBobId, "hi anna"));
    EXPECT_STREQ(AnnasLine("hi anna")->senderName.GetStr(), "bob");

    mark = Mark();
    anna.GetChatAssistant()->SendChatToMany({kBobId}, "to you", 0);
    ASSERT_EQ(SentBy(anna), Lines{Report(900, kAnnaId, 1, 0,
                                         LinePayload("06000000746f20796f75", 14, "00000100", 1, 0) +
                                             "01000000" + Le32(kBobId))});
    EXPECT_TRUE(Arrives(bob, mark, 900, kAnnaId, [&] {
        return chat.TextsFor(kBobId) == std::vector<std::string>{"to you"};
    }));
    EXPECT_TRUE(bob.GetChatAssistant()->IsPartner(kAnnaId)) << "a line to many makes partners";

    mark = Mark();
    bob.GetChatAssistant()->SendTypingNotice(true, kAnnaId);
    ASSERT_EQ(SentBy(bob), Lines{Report(903, kBobId, kAnnaId, 0, "01000000")});
    EXPECT_TRUE(Arrives(anna, mark, 903, kBobId, [&] {
        return std::string(bed.feedback.GetMainWindowTitle().GetStr()).starts_with("bob ");
    }));
    mark = Mark();
    bob.GetChatAssistant()->SendTypingNotice(false, kAnnaId);
    ASSERT_EQ(SentBy(bob), Lines{Report(903, kBobId, kAnnaId, 0, "02000000")});
    EXPECT_TRUE(Arrives(anna, mark, 903, kBobId,
                        [&] { return bed.feedback.GetMainWindowTitle().Len() == 0; }));
}

TEST_F(ChatLoopback, AnAwayUserAnswersAutomatically) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    settings.params.SetAutoReply(true);
    settings.params.SetIdleReplyText("Back soon");
    anna.SetAway(true);
    const auto mark = Mark();
    bob.SendPrivateChat(kAnnaId, "there?");
    ASSERT_EQ(SentBy(bob).size(), 1u);
    // Anna answers while she takes the line in, before the notice she sends behind it.
    ASSERT_TRUE(Shows(anna, mark, 900, kBobId, "there?"));
    anna.GetChatAssistant()->SendTypingNotice(false, kBobId);
    ASSERT_EQ(SentBy(anna),
              Lines({Report(900, kAnnaId, kBobId, 0,
                            LinePayload("090000004261636b20736f6f6e", 8, "00100000", 1, 0)),
                     Report(903, kAnnaId, kBobId, 0, "02000000")}));
    EXPECT_TRUE(Arrives(bob, mark, 900, kAnnaId, [&] {
        return chat.TextsFor(kBobId) == std::vector<std::string>{"Back soon"};
    }));
}

TEST_F(ChatLoopback, ChannelsAreJoinedUsedLeftAndCreatedByteExact) {
    ASSERT_NO_FATAL_FAILURE(Start({"channels", "counts:50=4,99=2"}));
    // With the channel list and the counts taken in, she has joined the first five channels and
    // asked for the unknown one.
    ASSERT_TRUE(TakesIn(anna, 0, 140, kServerId));
    const Lines joined = SentBy(anna);
    for (std::int32_t id = 50; id <= 54; ++id)
        EXPECT_EQ(std::count(joined.begin(), joined.end(),
                             Report(143, kAnnaId, 1, 0, "01000000" + Le32(id))),
                  1)
            << id;
    EXPECT_EQ(std::count(joined.begin(), joined.end(), Report(149, kAnnaId, 1, 0, Le32(99))), 1);

    // Bob writes in channel 50, where anna is a member: she sees the line with its channel.
    ClientChatData record("in 50", 0, 1);
    record.SetKind(ChatAssistant::kChannelLine);
    record.flags |= ChatAssistant::kWithContext;
    record.contextId = 50;
    auto mark = Mark();
    bob.SendChatRecord(record);
    ASSERT_EQ(SentBy(bob), Lines{Report(900, kBobId, 1, 0,
                                        LinePayload("05000000696e203530", 15, "00800400", 1, 50))});
    ASSERT_TRUE(Shows(anna, mark, 900, kBobId, "in 50"));
    EXPECT_STREQ(AnnasLine("in 50")->prefixTextA.GetStr(), "Channel 50");

    // Her commands go one after the other, in the order she gave them.
    mark = Mark();
    annasChannels.LeaveChannels({51});
    annasChannels.RequestMembers(50);
    annasChannels.Refresh();
    ASSERT_FALSE(annasChannels.MayCreateChannel());
    chattest::SetMemberRank(*anna.GetLocalPlayer(), 3);
    ASSERT_TRUE(annasChannels.MayCreateChannel());
    annasChannels.CreateChannel("Twenty-five characters!!!");
    ASSERT_EQ(SentBy(anna), Lines({Report(144, kAnnaId, 1, 51, ""), Report(146, kAnnaId, 1, 50, ""),
                                   Report(145, kAnnaId, 1, 0, ""),
                                   Report(148, kAnnaId, 1, 0,
                                          "14000000"
                                          "5477656e74792d66697665206368617261637465")}));
    EXPECT_TRUE(Arrives(anna, mark, 141, kServerId,
                        [&] { return annasChannels.GetList().FindById(57) != nullptr; }));
    EXPECT_STREQ(annasChannels.GetList().FindById(57)->name.GetStr(), "Twenty-five characte");

    // The channel list is asked for after its long period. The time moves on a clock of its
    // own, so that the managers' keep-alive timers, armed on the test bed's, stay quiet.
    SteppedLobbyClock later;
    LobbyClock* previous = LobbyClock::Install(&later);
    later.Advance(ChatChannelKernel::kListPeriod + 1);
    annasChannels.RequestChannelList();
    EXPECT_EQ(SentBy(anna), Lines{Report(142, kAnnaId, 1, 0, "")});
    LobbyClock::Install(previous);
}

TEST_F(ChatLoopback, ScriptedAndServerLinesArriveAndDamagedLinesShowNothing) {
    ASSERT_NO_FATAL_FAILURE(
        Start({"server:15:bob: well played", "server:15:Welcome", "server:8:Applause for bob",
               "say:Mallory:hello from afar", "damagedchat"}));
    // The steps go to anna in order: three server lines, one from the stranger, the damaged ones
    // and the server's fourth line behind them.
    ASSERT_TRUE(Shows(anna, 0, 900, kServerId, "after the damage", 4));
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
