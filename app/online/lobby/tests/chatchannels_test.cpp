// The chat channels without a server: the channel list and its columns, the channel pane's
// kernel with its commands, the lists and counts the lobby hands it (and the server's lists
// reaching the manager's own channels), "Channels.ini" and the
// channel questions of the other chat parts; the member list's columns.
#include "app/online/chat/chatchannelkernel.h"

#include "app/online/chat/channelitemlist.h"
#include "app/online/chat/channelmemberitemlist.h"
#include "app/online/chat/chatchannellistener.h"
#include "app/online/lobby/tests/chattestbed.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a channel as the server would list it. The flags go into ownerValue, which is where
// kTemporary is passed below.
std::unique_ptr<ChannelItem> Channel(std::int32_t id, const char* name, std::int32_t members,
                                     std::int32_t flags = 0) {
    auto channel = std::make_unique<ChannelItem>();
    channel->channelId = id;
    channel->name = name;
    channel->memberCount = members;
    channel->ownerValue = flags;
    return channel;
}

// A full channel list of the ids 50 to 56, each with 3 members; 60 is temporary with 1.
ChannelListRecord FullList() {
    ChannelListRecord record;
    for (std::int32_t id = 50; id <= 56; ++id)
        record.channels.push_back(Channel(id, ("Channel " + std::to_string(id)).c_str(), 3));
    // The eighth channel. Being temporary, it is the one that disappears when its member count
    // falls to 0.
    record.channels.push_back(Channel(60, "Blitz talk", 1, ClientChannelItem::kTemporary));
    return record;
}

// A sent message: its type, room field and payload words.
struct Sent {
    // A comparable copy of a message, so that a test can state a whole sequence of messages as one
    // expected value.
    std::uint16_t type;
    std::int32_t roomField;
    std::vector<std::int32_t> words;
    bool operator==(const Sent&) const = default;
};

// GoogleTest finds this function through the argument's namespace and uses it to print a failed
// comparison in readable form.
void PrintTo(const Sent& sent, std::ostream* out) {
    *out << "type " << sent.type << " room " << sent.roomField << " words";
    for (const std::int32_t word : sent.words)
        *out << " " << word;
}

class ChatChannelsTest : public ::testing::Test {
protected:
    // Rank 3 is enough to create channels, while rank 2 is not, as the test of new channel names
    // shows.
    ChatChannelsTest() { chattest::SetMemberRank(*manager->GetLocalPlayer(), 3); }

    // The messages sent so far, the payload read as 32-bit words; then forgotten.
    std::vector<Sent> TakeSent() {
        std::vector<Sent> taken;
        for (SocketsMessage& message : manager->sent) {
            Sent sent{message.type, message.aux2, {}};
            // A create message begins with the channel's name, which would make no sense as
            // integers, so its words stay empty. In other payloads a rest of fewer than four bytes
            // is left unread.
            if (message.HasPayload() && message.type != ChatChannelKernel::kCreate) {
                DataBuffer& payload = message.GetReadStream();
                while (payload.Available() >= 4)
                    sent.words.push_back(payload.ReadInt());
            }
            taken.push_back(sent);
        }
        // Forgetting the messages makes each call cover just the time since the last one. Tests
        // therefore call it once after the first list to drop the default joins.
        manager->sent.clear();
        return taken;
    }
    // Hands the record straight to the fixture's kernel, without going through the manager's
    // dispatch.
    void Publish(const ChannelListRecord& record) { kernel->ApplyChannelList(record); }
    void Publish(const ValueTriplesRecord& counts) { kernel->ApplyMemberCounts(counts); }
    void WriteChannelsFile(const std::function<void(RZConfig&)>& write) {
        // The group has the log-on name of the fixture's manager, which is where the kernel looks
        // for the channels to join again.
        RZConfig config(DirEntry((folder.path / ChatChannelKernel::kFileName).string().c_str()));
        config.ResetGroup("tester");
        write(config);
        config.Save();
    }
    // The id must be in the list, since the result of the search is used without a test.
    ClientChannelItem& Item(std::int32_t id) { return *kernel->GetList().FindById(id); }

    LobbyTestBed bed;
    chattest::ChatFolder folder;
    std::unique_ptr<chattest::CapturingManager> manager =
        std::make_unique<chattest::CapturingManager>(LogonIdentity("tester"), nullptr);
    // Declared last and so destroyed first: the kernel works with the manager's chat host and must
    // not outlive the manager.
    std::unique_ptr<ChatChannelKernel> kernel =
        std::make_unique<ChatChannelKernel>(manager->GetChatHost());
};

// A channel pane or chat window that writes down what the channels tell it.
struct RecordingPane : ChatChannelListener {
    void OnChannelsChanged() override { heard.push_back("changed"); }
    void OnChannelChosen(const ClientChannelItem& channel) override {
        heard.push_back("chosen " + std::to_string(channel.channelId));
    }
    void OnChannelsGone() override { heard.push_back("gone"); }
    std::vector<std::string> heard;
};

// Without a saved file the first list joins the default channels 50 to 54, as far as they are
// listed. Each join is a message of its own with the words 1 and the channel id, and 0 in the room
// field.
TEST_F(ChatChannelsTest, AFirstLogOnJoinsTheListedDefaultChannelsOneMessageEach) {
    ChannelListRecord record = FullList();
    record.channels.erase(record.channels.begin() + 2); // 52 is not listed
    Publish(record);
    EXPECT_EQ(TakeSent(),
              (std::vector<Sent>{
                  {143, 0, {1, 50}}, {143, 0, {1, 51}}, {143, 0, {1, 53}}, {143, 0, {1, 54}}}));
    EXPECT_EQ(Item(50).state, ChannelItem::kJoined);
    // The user counts himself in at once: the list gave 3 members and joining makes it 4, before
    // the server sends a new count.
    EXPECT_EQ(Item(50).memberCount, 4);
    EXPECT_EQ(Item(55).state, ChannelItem::kNone);
    EXPECT_FALSE(kernel->IsFirstListPending());
}

// The server's channel list and member counts, as the manager receives them: they reach the
// manager's own channels once those are open, and no other channels.
TEST_F(ChatChannelsTest, TheServersListsReachTheManagersOwnOpenChannelsOnly) {
    // Writes the list as it comes over the wire, so the test covers reading the message as well as
    // handing it on. The payload starts with the number of channels.
    SocketsMessage list(ChannelListRecord::kMessageType, 1, 0);
    DataBuffer& payload = list.GetStream();
    payload.WriteInt(2);
    payload.WriteShort(0);
    payload.WriteShort(0);
    payload.WriteInt(0);
    for (const std::int32_t id : {50, 51}) {
        payload.WriteString(SString(("Channel " + std::to_string(id)).c_str()));
        // Of these four words the second is the channel's id and the last its member count; the 3
        // becomes 4 once the channel is joined.
        for (const std::int32_t word : {0, id, 0, 3})
            payload.WriteInt(word);
        payload.WriteShort(0);
        payload.WriteShort(0);
        payload.BeginBlock();
        payload.EndBlock();
    }
    SocketsMessage counts(ValueTriplesRecord::kMessageType, 1, 0);
    // One triple: channel 51 has 8 members now. Channel 50 is not named and keeps its count.
    for (const std::int32_t word : {1, 51, 8, 0})
        counts.GetStream().WriteInt(word);
    counts.GetStream().WriteByte(0);
    counts.GetStream().WriteInt(0);

    // The manager takes the message although its channels are not open yet, but the list is not
    // kept for later: after opening, the count is still 0 until the same message is dispatched
    // again.
    EXPECT_TRUE(manager->Dispatch(list)) << "taken while the manager's channels are not open";
    ChatChannelKernel& own = manager->GetChatAssistant()->OpenChannels();
    EXPECT_EQ(own.GetList().GetCount(), 0);
    ASSERT_TRUE(manager->Dispatch(list));
    ASSERT_TRUE(manager->Dispatch(counts));
    ASSERT_EQ(own.GetList().GetCount(), 2);
    EXPECT_EQ(own.GetList().FindById(50)->memberCount, 4) << "joined at the first log-on";
    EXPECT_EQ(own.GetList().FindById(51)->memberCount, 8);
    // The fixture's kernel is a second one on the same chat host. It must stay empty, because the
    // manager serves just the channels it opened itself.
    EXPECT_EQ(kernel->GetList().GetCount(), 0);
    EXPECT_TRUE(kernel->IsFirstListPending()) << "other channels still await their list";
}

// A pane hears each list, addition and count, once however often it was added; one removed
// hears no more, and one still listening hears that the channels go.
TEST_F(ChatChannelsTest, ThePanesHearEachChangeAndTheEnd) {
    // Adding a listener twice must not double what it hears. The first list also joins the default
    // channels, yet gives a single "changed", so list, addition and counts make three.
    RecordingPane told, removed;
    kernel->AddListener(told);
    kernel->AddListener(told);
    kernel->AddListener(removed);
    kernel->RemoveListener(removed);
    ChannelListRecord record = FullList();
    Publish(record);
    ChannelListRecord addition;
    addition.listKind = ChatChannelKernel::kAdditionList;
    Publish(addition);
    Publish(ValueTriplesRecord());
    // Destroying the kernel here, while both panes still live, lets the remaining one hear "gone"
    // inside the test.
    kernel.reset();
    EXPECT_EQ(told.heard, (std::vector<std::string>{"changed", "changed", "changed", "gone"}));
    EXPECT_TRUE(removed.heard.empty());
}

// Any saved count replaces the default joins, even one that joins nothing, such as 0 or the
// excessive 300. A valid count sends one message with all ids and puts the first one in the room
// field as well, unlike the separate messages of a first log-on.
TEST_F(ChatChannelsTest, TheFileDecidesWhatIsJoinedAgain) {
    const struct {
        const char* name;
        std::int32_t count;
        std::vector<std::int32_t> ids;
        std::vector<Sent> sent;
        // The channels then joined, in the list's order.
        std::vector<std::int32_t> joined;
    } cases[] = {
        {"a count of 300 joins nothing", 300, {55}, {}, {}},
        {"a count of 0 joins nothing", 0, {}, {}, {}},
        {"the saved channels in one message, the first in the room field",
         3,
         {55, 60, 56},
         {{143, 55, {3, 55, 60, 56}}},
         {55, 56, 60}},
        {"a missing item counts as channel 0", 2, {55}, {{143, 55, {2, 55, 0}}}, {55}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        WriteChannelsFile([&](RZConfig& config) {
            // The ids written may be fewer than the count. In the last row the count is 2 but only
            // Join0 exists, so the second id reads as 0; it is sent too, but no listed channel is
            // joined for it.
            for (std::size_t k = 0; k < one.ids.size(); ++k)
                config.WriteLong(("Join" + std::to_string(k)).c_str(), one.ids[k]);
            config.WriteLong("JoinCnt", one.count);
        });
        kernel = std::make_unique<ChatChannelKernel>(manager->GetChatHost());
        manager->sent.clear();
        ChannelListRecord record = FullList();
        Publish(record);
        EXPECT_EQ(TakeSent(), one.sent);
        // Collected by row, so the order is the list's: the ids saved as 55, 60, 56 come out as
        // 55, 56, 60.
        std::vector<std::int32_t> joined;
        for (std::int32_t row = 0; row < kernel->GetList().GetCount(); ++row)
            if (kernel->GetList().GetItem(row)->IsJoined())
                joined.push_back(kernel->GetList().GetItem(row)->channelId);
        EXPECT_EQ(joined, one.joined);
        // A kernel saves its joined channels when it is destroyed. It has to go before the next
        // row writes its file, or its own save would replace that row's data.
        kernel.reset();
    }
}

TEST_F(ChatChannelsTest, JoinedChannelsAreSavedAndSurviveALaterList) {
    ChannelListRecord record = FullList();
    Publish(record);
    // The first list joined 50 to 54, so 54 remains, and talking in 56 joins that one too.
    kernel->LeaveChannels({50, 51, 52, 53});
    kernel->TalkIn(56);
    ChannelListRecord again = FullList();
    Publish(again);
    EXPECT_EQ(Item(54).state, ChannelItem::kJoined);
    EXPECT_EQ(Item(56).state, ChannelItem::kTalking);
    // The default channels are joined for the first list alone; a later list must not bring back a
    // channel the user has left.
    EXPECT_EQ(Item(50).state, ChannelItem::kNone);
    kernel.reset();

    RZConfig config(DirEntry((folder.path / ChatChannelKernel::kFileName).string().c_str()));
    bool hasCount = false;
    // The channel being talked in is saved along with the joined one, as 54 and 56; that it was
    // the talking one is not part of the ids.
    EXPECT_EQ(ChatChannelKernel::ReadJoinIds(config, "tester", hasCount),
              (std::vector<std::int32_t>{54, 56}));
    EXPECT_TRUE(hasCount);
}

// The defaults are joined for a guest as well, but destroying the kernel must leave no group with
// his name in the file.
TEST_F(ChatChannelsTest, AGuestsChannelsAreNotSaved) {
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 0);
    ChannelListRecord record = FullList();
    Publish(record);
    kernel.reset();
    RZConfig config(DirEntry((folder.path / ChatChannelKernel::kFileName).string().c_str()));
    EXPECT_FALSE(config.OpenGroup("tester"));
}

TEST_F(ChatChannelsTest, JoiningLeavingAndTalking) {
    ChannelListRecord record = FullList();
    Publish(record);
    TakeSent();
    Item(55).memberCount = 0;
    // Channel 55 is not joined, so leaving it sends nothing. Channel 50 gets a message with its id
    // in the room field and no payload, and its count falls from 4 to 3.
    kernel->LeaveChannels({50, 55});
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{144, 50, {}}}));
    EXPECT_EQ(Item(50).memberCount, 3);

    // Channel 51 is joined already and is left out, so the message names two channels. Channel 55
    // goes from 0 members to 1.
    kernel->JoinChannels({55, 56, 51});
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{143, 0, {2, 55, 56}}}));
    EXPECT_EQ(Item(55).memberCount, 1);

    // Talking in 52 needs no message because it is joined. Channel 60 is not, so it is joined
    // first. One channel at most is talked in, so 52 falls back to joined.
    kernel->TalkIn(52);
    kernel->TalkIn(60);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{143, 0, {1, 60}}}));
    EXPECT_EQ(Item(52).state, ChannelItem::kJoined);
    EXPECT_EQ(Item(60).state, ChannelItem::kTalking);
    EXPECT_EQ(kernel->GetList().FindTalking(), &Item(60));
}

TEST_F(ChatChannelsTest, LeavingAChannelWithoutMembersKeepsItsCountAtZero) {
    ChannelListRecord record = FullList();
    Publish(record);
    // The count can be out of step with the joined state. Taking the user away from 0 must not
    // give -1.
    Item(50).memberCount = 0;
    kernel->LeaveChannels({50});
    EXPECT_EQ(Item(50).memberCount, 0);
    EXPECT_EQ(Item(50).state, ChannelItem::kNone);
}

// The pause is shared by all channels and counted from the last request sent. At 4000 ms the
// second call is ignored; at 5100 ms the third goes out, although the ignored call was just 1100
// ms earlier.
TEST_F(ChatChannelsTest, MembersAreAskedForOnceInFiveSeconds) {
    ChannelListRecord record = FullList();
    Publish(record);
    TakeSent();
    kernel->RequestMembers(50);
    bed.clock.Advance(4000);
    kernel->RequestMembers(50);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{146, 50, {}}}));
    bed.clock.Advance(1100);
    kernel->RequestMembers(51);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{146, 51, {}}}));
}

// Members are asked for only where there are some, and again once more than five seconds
// passed.
TEST_F(ChatChannelsTest, MembersAreAskedForOnlyOfAChannelWithMembers) {
    ChannelListRecord record = FullList();
    Publish(record);
    TakeSent();
    Item(50).memberCount = 0;
    Item(51).memberCount = 1;
    // Neither call sends anything, and neither starts the pause, since the request for channel 51
    // goes out right after them.
    kernel->RequestMembers(50);
    kernel->RequestMembers(99);
    EXPECT_EQ(TakeSent(), std::vector<Sent>{}) << "an empty channel and an unknown one";
    kernel->RequestMembers(51);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{146, 51, {}}}));
    // Exactly 5000 ms is still too early; one more millisecond lets the request through.
    bed.clock.Advance(5000);
    kernel->RequestMembers(52);
    EXPECT_EQ(TakeSent(), std::vector<Sent>{});
    bed.clock.Advance(1);
    kernel->RequestMembers(52);
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{146, 52, {}}}));
}

TEST_F(ChatChannelsTest, RefreshingTwiceWithinFiveSecondsBeeps) {
    // The beep counter belongs to the whole program and may have been raised by other tests, so
    // the difference is what counts.
    const int beeps = OnlineSounds::GetBeepCount();
    kernel->Refresh();
    kernel->Refresh();
    EXPECT_EQ(OnlineSounds::GetBeepCount(), beeps + 1);
    // Exactly 5000 ms is enough for a refresh, while a request for members needs more than that.
    // Two of the three calls send a message; the middle one beeps instead.
    bed.clock.Advance(5000);
    kernel->Refresh();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{145, 0, {}}, {145, 0, {}}}));
}

// A new kernel does not ask at once: its period has to pass first. The request that goes out
// starts the period again, so the call right after it sends nothing.
TEST_F(ChatChannelsTest, TheChannelListIsAskedForOnlyAfterItsLongPeriod) {
    kernel->RequestChannelList();
    EXPECT_TRUE(TakeSent().empty());
    bed.clock.Advance(ChatChannelKernel::kListPeriod + 1);
    kernel->RequestChannelList();
    kernel->RequestChannelList();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{142, 0, {}}}));
}

TEST_F(ChatChannelsTest, ANewChannelNameIsCutTo20Characters) {
    ASSERT_TRUE(kernel->MayCreateChannel());
    // The name has the 25 letters a to y, and the cut leaves a to t. It is read back below with
    // room for 100 characters, so the cut must have been made before sending.
    kernel->CreateChannel("abcdefghijklmnopqrstuvwxy");
    ASSERT_EQ(manager->sent.size(), 1u);
    SString name;
    manager->sent[0].GetReadStream().ReadString(name, 100);
    EXPECT_STREQ(name.GetStr(), "abcdefghijklmnopqrst");
    chattest::SetMemberRank(*manager->GetLocalPlayer(), 2);
    EXPECT_FALSE(kernel->MayCreateChannel());
}

TEST_F(ChatChannelsTest, MemberCountsUpdateAskAndDropEmptyTemporaryChannels) {
    ChannelListRecord record = FullList();
    Publish(record);
    TakeSent();
    ValueTriplesRecord counts;
    // Covers four cases: a known channel gets its new count of 9, the temporary channel at 0 is
    // removed, the unknown 77 with 2 members is asked for, and the unknown 78 without members is
    // ignored.
    counts.triples = {{{50, 9, 0}}, {{60, 0, 0}}, {{77, 2, 0}}, {{78, 0, 0}}};
    Publish(counts);
    EXPECT_EQ(Item(50).memberCount, 9);
    EXPECT_EQ(Item(51).memberCount, 4) << "a partial update keeps the others";
    EXPECT_EQ(kernel->GetList().FindById(60), nullptr) << "a temporary channel at 0 goes";
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{149, 0, {77}}}));

    ValueTriplesRecord complete;
    // Marks the counts as complete, so a channel not named in them has no members: 51 falls from 4
    // to 0.
    complete.byteValue = 1;
    complete.triples = {{{50, 2, 0}}};
    Publish(complete);
    EXPECT_EQ(Item(51).memberCount, 0);
    EXPECT_EQ(Item(50).memberCount, 2);
}

TEST_F(ChatChannelsTest, AnAdditionAppendsAndChannelsAreFoundByNameAndId) {
    ChannelListRecord record = FullList();
    Publish(record);
    ChannelListRecord addition;
    addition.listKind = ChatChannelKernel::kAdditionList;
    addition.channels.push_back(Channel(77, "Endgames", 2));
    Publish(addition);
    // The eight channels of the full list stay and the new one is added. A list of the ordinary
    // kind would have replaced them.
    EXPECT_EQ(kernel->GetList().GetCount(), 9);

    ChannelInquiry byName(ChannelInquiry::kByName, manager->GetOwnId(), 0, "Endgames");
    ASSERT_TRUE(byName.Ask());
    EXPECT_EQ(byName.answer, kernel->GetList().FindById(77));
    ChannelInquiry byId(ChannelInquiry::kById, manager->GetOwnId(), 51);
    ASSERT_TRUE(byId.Ask());
    EXPECT_EQ(byId.answer, kernel->GetList().FindById(51));
    // An unknown id is still answered, with a null channel. For another user, by contrast, nobody
    // answers and Ask returns false, so the two results must be told apart.
    ChannelInquiry missing(ChannelInquiry::kById, manager->GetOwnId(), 999);
    EXPECT_TRUE(missing.Ask());
    EXPECT_EQ(missing.answer, nullptr);
    ChannelInquiry otherUser(ChannelInquiry::kById, 4711, 51);
    EXPECT_FALSE(otherUser.Ask());
    // Only a channel inquiry of its kind is answered: not a lobby inquiry of the same kind and
    // user, nor a channel inquiry of another kind.
    LobbyInquiry plain(ChannelInquiry::kKind, manager->GetOwnId(), 51);
    // Calls the kernel directly, so the refusal is seen to come from the kernel itself and not
    // from the way an inquiry is passed around.
    EXPECT_EQ(kernel->Answer(&plain), InquiryResponder::NoAnswer);
    ChannelInquiry otherKind(ChannelInquiry::kById, manager->GetOwnId(), 51);
    otherKind.kind = ChannelInquiry::kKind + 1;
    EXPECT_EQ(kernel->Answer(&otherKind), InquiryResponder::NoAnswer);
    EXPECT_EQ(otherKind.answer, nullptr);
}

TEST_F(ChatChannelsTest, AChannelLineCarriesItsChannelsName) {
    ChannelListRecord record = FullList();
    Publish(record);
    chattest::ChatListener chat;
    chat.Hear(*manager);
    ClientChatData line("hello channel", 1, 0);
    line.SetKind(ChatAssistant::kChannelLine);
    // The line carries just the channel's id. The name expected below has to be looked up in the
    // kernel's list while the manager handles the message.
    line.contextId = 53;
    MessageDraft draft;
    line.ToMessage(draft);
    SocketsMessage message(draft);
    EXPECT_TRUE(manager->Dispatch(message));
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_STREQ(chat.lines[0].prefixTextA.GetStr(), "Channel 53");
}

// A chat window's choice is talked in and the panes hear the change, not a choice to follow; a
// channel pane's choice the listeners hear as chosen; the bus's old word of a choice does
// nothing.
TEST_F(ChatChannelsTest, AChannelChosenElsewhereIsTalkedInWithoutAnEcho) {
    ChannelListRecord record = FullList();
    Publish(record);
    RecordingPane pane;
    kernel->AddListener(pane);
    // A choice made in a chat window is reported as "changed" and not as "chosen"; otherwise the
    // window would be told to follow its own choice. Choosing the same channel again reports
    // nothing.
    kernel->TakeChatChoice(55);
    EXPECT_EQ(Item(55).state, ChannelItem::kTalking);
    EXPECT_EQ(pane.heard, std::vector<std::string>{"changed"}) << "a chat window's choice";
    kernel->TakeChatChoice(55);
    EXPECT_EQ(pane.heard.size(), 1u) << "talked in already";
    // A choice in the channel pane is reported as "chosen", with no further "changed", and 55 goes
    // back from talking to joined.
    kernel->TalkIn(51);
    EXPECT_EQ(Item(51).state, ChannelItem::kTalking);
    EXPECT_EQ(Item(55).state, ChannelItem::kJoined);
    EXPECT_EQ(pane.heard, (std::vector<std::string>{"changed", "chosen 51"}));
    // Copies the channel out of the temporary pointer, which is gone after this statement, because
    // the event below refers to it by address.
    ChannelItem elsewhere = *Channel(56, "Channel 56", 3);
    LobbyEvent onTheBus(32, &elsewhere, manager->GetOwnId());
    manager->Broadcast(onTheBus);
    EXPECT_EQ(Item(56).state, ChannelItem::kNone) << "the bus's word";
    // The pane is a local and dies before the fixture's kernel, which would otherwise tell a
    // destroyed listener that the channels are gone.
    kernel->RemoveListener(pane);
}

TEST(ChannelItemListTest, ColumnsAndOrders) {
    ChannelItemList list;
    // The record returned by FullList lives until the loop ends, because the loop is bound to its
    // member. Each entry is copied into the client's own item type.
    for (auto& channel : FullList().channels)
        list.Append(std::make_unique<ClientChannelItem>(*channel));
    list.GetItem(1)->state = ChannelItem::kTalking;
    list.GetItem(2)->state = ChannelItem::kJoined;
    list.GetItem(3)->memberCount = 0;
    EXPECT_STREQ(list.GetCellText(1, 1).GetStr(), "Talking");
    EXPECT_STREQ(list.GetCellText(2, 1).GetStr(), "Joined");
    // A channel without members shows an empty cell, not a 0.
    EXPECT_STREQ(list.GetCellText(3, 2).GetStr(), "");
    EXPECT_STREQ(list.GetCellText(0, 2).GetStr(), "3");
    // The state column puts 51, talked in, before 52, joined. The rest are ordered by members and
    // then id, so 50 leads the channels with 3 members.
    list.Sort(1, false);
    EXPECT_EQ(list.GetItem(0)->channelId, 51) << "talking first";
    EXPECT_EQ(list.GetItem(1)->channelId, 52);
    EXPECT_EQ(list.GetItem(2)->channelId, 50) << "then by members descending, then by id";
    // The member column normally starts with the largest count, so descending brings channel 53
    // with no members to the top.
    list.Sort(2, true);
    EXPECT_EQ(list.GetItem(0)->channelId, 53) << "reversed: no members first";
    EXPECT_EQ(list.IndexOfId(53), 0);
    EXPECT_EQ(list.IndexOfId(999), -1);
    const std::int32_t count = list.GetCount();
    ASSERT_NE(list.GetItem(count - 1), nullptr) << "the last row";
    EXPECT_EQ(list.GetItem(count), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_STREQ(list.GetCellText(count, 0).GetStr(), "");
    // Channels of one name keep their order in the name column, either way.
    for (const bool descending : {false, true}) {
        ChannelItemList same;
        same.Append(std::make_unique<ClientChannelItem>(*Channel(60, "Openings", 1)));
        same.Append(std::make_unique<ClientChannelItem>(*Channel(61, "Openings", 2)));
        same.Sort(0, descending);
        EXPECT_EQ(same.GetItem(0)->channelId, 60) << descending;
        EXPECT_EQ(same.GetItem(1)->channelId, 61) << descending;
    }
}

// The order value is what the rank column sorts by: a plain bishop has 3 * 256 + 1 = 769, a plus
// makes it 770, a helper has 2049 + 64 = 2113, and staff 0.
TEST(ChannelMemberItemListTest, PicturesAndRankOrder) {
    const struct {
        const char* name;
        std::int32_t code;
        std::int32_t extra;
        std::int32_t picture;
        std::int32_t order;
    } cases[] = {
        {"a plain bishop", 3, 0, 3, 3 * 256 + 1},
        {"a bishop with a plus", 3, 1, 14, 3 * 256 + 2},
        {"a helper", 4, 0x40, 22, 2049 + 0x40},
        {"staff", 10, 0, 10, 0},
    };
    for (const auto& one : cases) {
        ChannelMemberListItem member;
        member.rank = MemberRank(one.code, one.extra);
        EXPECT_EQ(member.GetImageIndex(), one.picture) << one.name;
        EXPECT_EQ(member.GetRankOrder(), one.order) << one.name;
    }
    ChannelMemberItemList list;
    auto first = std::make_unique<ChannelMemberListItem>();
    first->name = "Zoe";
    first->rank = MemberRank(5, 0);
    auto second = std::make_unique<ChannelMemberListItem>();
    second->name = "Adam";
    second->rank = MemberRank(10, 0);
    list.Append(std::move(first));
    list.Append(std::move(second));
    // Adam's code 10 gives order 0, so ascending puts staff before Zoe's code 5. The insertion
    // order was the other way round, so the sort must have moved him.
    list.Sort(2, false);
    EXPECT_STREQ(list.GetCellText(0, 0).GetStr(), "Adam");
    list.Sort(0, true);
    EXPECT_STREQ(list.GetCellText(0, 0).GetStr(), "Zoe");
}

// The member list's five columns have their titles and widths, the columns beside them none.
TEST(ChannelMemberItemListTest, TheFiveColumnsHaveTheirTitlesAndWidths) {
    LobbyTestBed bed;
    // The first and last rows, columns -1 and 5, lie just outside the table and must give an empty
    // title and a width of 0.
    const struct {
        int column;
        const char* title;
        std::int32_t width;
    } cases[] = {{-1, "", 0},     {0, "Name", 110},         {1, "Session", 160},
                 {2, "Rank", 60}, {3, "Friend or foe", 60}, {4, "Country", 50},
                 {5, "", 0}};
    for (const auto& one : cases) {
        EXPECT_STREQ(ChannelMemberItemList::GetColumnTitle(one.column).GetStr(), one.title)
            << one.column;
        EXPECT_EQ(ChannelMemberItemList::GetColumnWidth(one.column), one.width) << one.column;
    }
}

// A member of the channel list's member dialog: his name, session, rank, relation and nation.
std::unique_ptr<ChannelMemberListItem> Member(const char* name, const char* session,
                                              std::int32_t rankCode, const char* relation,
                                              std::int32_t nation) {
    auto member = std::make_unique<ChannelMemberListItem>();
    member->name = name;
    member->sessionText = session;
    member->rank = MemberRank(rankCode, 0);
    member->relationText = relation;
    member->position.nation = nation;
    return member;
}

// The rows' names from the first to the last.
std::vector<std::string> Names(const ChannelMemberItemList& list) {
    // Reads the names through the cells of column 0, so a test sees the order a user would see
    // after sorting.
    std::vector<std::string> names;
    for (std::int32_t row = 0; row < list.GetCount(); ++row)
        names.push_back(list.GetCellText(row, 0).GetStr());
    return names;
}

// Each cell shows its field, the nation its name in the last column only; a row or a column
// outside the list shows nothing.
TEST(ChannelMemberItemListTest, EachCellShowsItsFieldAndNothingOutsideTheList) {
    LobbyTestBed bed;
    ChannelMemberItemList list;
    list.Append(Member("Adam", "Blitz 5", 3, "friend", 49));
    list.Append(Member("Zoe", "", 2, "", 1));
    // Six values for five columns: the last checks that column 5 is empty. Rank code 3 is shown as
    // Bishop and nation 49 as FRA.
    const std::vector<std::string> adam = {"Adam", "Blitz 5", "Bishop", "friend", "FRA", ""};
    for (int column = 0; column < static_cast<int>(adam.size()); ++column)
        EXPECT_EQ(std::string(list.GetCellText(0, column).GetStr()), adam[column]) << column;
    EXPECT_STREQ(list.GetCellText(1, 0).GetStr(), "Zoe") << "the last row";
    EXPECT_STREQ(list.GetCellText(1, 4).GetStr(), "AFG");
    // The list has rows 0 and 1, so -1 and 2 are the nearest rows outside it.
    for (const std::int32_t row : {-1, 2})
        EXPECT_STREQ(list.GetCellText(row, 0).GetStr(), "") << row;
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_STREQ(list.GetItem(1)->name.GetStr(), "Zoe");
}

// Each column sorts by its own field both ways; members equal in it keep their order.
TEST(ChannelMemberItemListTest, EachColumnSortsBothWaysAndKeepsTheOrderOfEquals) {
    // Ties show whether equal members keep their order. Dora and Bea both play Blitz and were
    // added in that order, so Dora stays before Bea in both directions; reversing the ascending
    // result would swap them.
    const struct {
        int column;
        std::vector<std::string> ascending;
        std::vector<std::string> descending;
    } cases[] = {
        {0, {"Adam", "Bea", "Carl", "Dora"}, {"Dora", "Carl", "Bea", "Adam"}},
        {1, {"Dora", "Bea", "Carl", "Adam"}, {"Adam", "Carl", "Dora", "Bea"}},
        {2, {"Carl", "Dora", "Bea", "Adam"}, {"Adam", "Dora", "Bea", "Carl"}},
        {3, {"Dora", "Carl", "Adam", "Bea"}, {"Adam", "Bea", "Carl", "Dora"}},
        {4, {"Carl", "Bea", "Adam", "Dora"}, {"Adam", "Dora", "Carl", "Bea"}},
    };
    for (const auto& one : cases) {
        for (const bool descending : {false, true}) {
            // A new list for each direction makes ties start from the order of insertion and not
            // from the result of an earlier sort.
            ChannelMemberItemList list;
            list.Append(Member("Carl", "Rapid", 1, "foe", 33));
            list.Append(Member("Adam", "Swiss", 5, "friend", 49));
            list.Append(Member("Dora", "Blitz", 3, "", 49));
            list.Append(Member("Bea", "Blitz", 3, "friend", 33));
            list.Sort(one.column, descending);
            EXPECT_EQ(Names(list), descending ? one.descending : one.ascending)
                << "column " << one.column << (descending ? " descending" : " ascending");
        }
    }
    // Two members of one name keep their order too, either way.
    for (const bool descending : {false, true}) {
        ChannelMemberItemList list;
        list.Append(Member("Adam", "Swiss", 5, "", 49));
        list.Append(Member("Adam", "Blitz", 3, "", 49));
        list.Sort(0, descending);
        // The names are equal, so the session column is used to tell which of the two came first.
        EXPECT_STREQ(list.GetCellText(0, 1).GetStr(), "Swiss") << descending;
        EXPECT_STREQ(list.GetCellText(1, 1).GetStr(), "Blitz") << descending;
    }
}

} // namespace

// The channel list's three columns have a title and a width; the columns beside them none.
TEST(ChannelColumns, OnlyTheThreeColumnsHaveATitleAndAWidth) {
    // Goes from one column before the table to the one after it, and requires title and width to
    // be present for exactly the same columns.
    for (const int column : {-1, 0, 1, 2, 3}) {
        const bool exists = column >= 0 && column < ChannelItemList::kColumns;
        EXPECT_EQ(ChannelItemList::GetColumnTitle(column).Len() > 0, exists) << column;
        EXPECT_EQ(ChannelItemList::GetColumnWidth(column) > 0, exists) << column;
    }
}
