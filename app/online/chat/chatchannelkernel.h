#pragma once
// ChatChannelKernel: what the lobby's channel pane does, without a window. It keeps the list of
// the server's chat channels with the user's status in each (joined, talking), joins, leaves,
// talks in, asks for the members of and creates channels through the lobby manager's send,
// takes the channel lists and member counts the manager hands it and tells its listeners,
// remembers the joined channels per user in "Channels.ini" and joins them again at
// the next log-on, tells its listeners the channel the user chose on a channel pane (the chat
// windows talk in it), and answers the other chat parts' questions for a channel by name or id
// (ChannelInquiry). The pane window draws the list and calls the commands with its selection.
#include "app/core/events/inquirylist.h"
#include "app/online/chat/channelitemlist.h"
#include "app/online/connection/messagekind.h"
#include "app/online/lobbybase/lobbyinquiry.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class ChatChannelListener;
class ChatHost;
class RZConfig;

// A question for a chat channel (lobby inquiry kind 100): by name (sub-kind 0, the name in
// firstText) or by id (sub-kind 1, the id in argument), for the own user id in value. The
// answer is the ClientChannelItem, or null when the channel is not listed.
class ChannelInquiry : public LobbyInquiry {
public:
    static constexpr std::int32_t kKind = 100;
    static constexpr std::int32_t kByName = 0;
    static constexpr std::int32_t kById = 1;

    ChannelInquiry(std::int32_t subKind, std::int32_t ownId, std::int32_t channelId,
                   const SString& name = SString())
        : LobbyInquiry(kKind, ownId, channelId), subKind(subKind) {
        firstText = name;
    }

    std::int32_t subKind;
};

class ChatChannelKernel : public InquiryResponder {
public:
    // Server message types.
    static constexpr std::uint16_t kRequestList = Wire(MessageType::ChannelListRequest);
    static constexpr std::uint16_t kJoin = Wire(MessageType::ChannelJoin);
    static constexpr std::uint16_t kLeave = Wire(MessageType::ChannelLeave);
    static constexpr std::uint16_t kRefresh = Wire(MessageType::ChannelRefresh);
    static constexpr std::uint16_t kRequestMembers = Wire(MessageType::ChannelMembersRequest);
    static constexpr std::uint16_t kCreate = Wire(MessageType::ChannelCreate);
    static constexpr std::uint16_t kRequestChannel = Wire(MessageType::ChannelRequest);
    // The channel list's kind word of a list that adds to the shown one.
    static constexpr std::uint8_t kAdditionList = 1;
    // Periods: between two channel-list requests, member requests and refreshes.
    static constexpr std::uint32_t kListPeriod = 1000000;
    static constexpr std::uint32_t kMembersPeriod = 5001;
    static constexpr std::uint32_t kRefreshPeriod = 5000;
    // The channels a first log-on joins.
    static constexpr std::int32_t kFirstDefaultChannel = 50;
    static constexpr std::int32_t kLastDefaultChannel = 54;
    // Counts of "JoinCnt" that re-join; others join nothing.
    static constexpr std::int32_t kMaxJoinCount = 299;
    // Longest name of a new channel.
    static constexpr std::int32_t kMaxNewName = 20;
    // Lowest own rank code that may create channels.
    static constexpr std::int32_t kCreateRank = 3;
    // Catalog texts of the refusal to create: "…: " and the rank's name.
    static constexpr std::int32_t kMsgCreateRank = 2534;
    static constexpr std::int32_t kMsgCreateRankName = 18;
    // The file and its keys.
    static constexpr const char* kFileName = "Channels.ini";
    static constexpr const char* kJoinCount = "JoinCnt";
    static constexpr const char* kJoinPrefix = "Join";

    // Registers on the inquiry list; the last list request counts from now.
    explicit ChatChannelKernel(ChatHost& host);
    // Saves the joined channels after at least one list arrived, unless the user is a guest;
    // the listeners hear that the channels go.
    ~ChatChannelKernel() override;

    // The pane or chat window is told of the channels' changes and the choices on a channel
    // pane until it is removed (not owned); a listener added twice is told once.
    void AddListener(ChatChannelListener& listener);
    void RemoveListener(ChatChannelListener& listener);

    ChannelItemList& GetList() { return list_; }
    bool IsFirstListPending() const { return firstListPending_; }

    // Command 1201: one join message for the channels of the ids, each joined.
    void JoinChannels(const std::vector<std::int32_t>& ids);
    // Command 1202: a leave message for each joined channel of the ids.
    void LeaveChannels(const std::vector<std::int32_t>& ids);
    // Command 1203 or a double click on a channel pane: talk in the channel (joined first); the
    // listeners hear the choice.
    void TalkIn(std::int32_t id);
    // A chat window chose the channel to talk in: the same, the listeners hear only the change.
    void TakeChatChoice(std::int32_t id);
    // Command 1204: the members of a channel with members, at most once in kMembersPeriod.
    void RequestMembers(std::int32_t id);
    // Command 1031: message 145, or a beep while the last one is younger than kRefreshPeriod.
    void Refresh();
    // Command 1205: whether the user may create channels; says why not in an information box.
    bool MayCreateChannel() const;
    // Sends the name (its first kMaxNewName characters) as a new channel.
    void CreateChannel(const SString& name);
    // The chat tab's request for the channel list: message 142 when kListPeriod passed.
    void RequestChannelList();

    // The server's channel list (a whole list, or one that adds to it) and member counts, as
    // the lobby manager received them; the listeners hear of each.
    void ApplyChannelList(const ChannelListRecord& record);
    void ApplyMemberCounts(const ValueTriplesRecord& record);
    // Channel inquiries of the own user.
    std::int32_t Answer(void* query) override;

    // Reads the own group of "Channels.ini" and joins its channels (50 to 54 without a count).
    void RejoinFromFile();
    // Writes the joined channels into the own group and saves the file.
    void SaveJoined();
    // The ids a group of the file asks to join; empty for a count outside 1 to kMaxJoinCount.
    // Without a count: the default channels 50 to 54 (hasCount false).
    static std::vector<std::int32_t> ReadJoinIds(RZConfig& config, const SString& group,
                                                 bool& hasCount);

private:
    void TakeChannelList(const ChannelListRecord& record);
    void TakeMemberCounts(const ValueTriplesRecord& record);
    void TellChanged();
    void TellChosen(const ClientChannelItem& channel);
    // Marks the channel talked in (joining it first); null when it is not listed or talked in
    // already.
    ClientChannelItem* MarkTalking(std::int32_t id);
    void SendJoin(const std::vector<std::int32_t>& ids, std::int32_t roomField);
    void MarkJoined(ClientChannelItem& channel);
    void SendSimple(std::uint16_t type, std::int32_t roomField);
    std::int32_t OwnId() const;
    std::filesystem::path GetFilePath() const;

    ChatHost& host_;
    ChannelItemList list_;
    // The panes told of the changes, in the order they came (not owned).
    std::vector<ChatChannelListener*> listeners_;
    std::uint32_t lastListRequest_;
    std::uint32_t lastMembersRequest_ = 0;
    bool membersRequested_ = false;
    std::uint32_t lastRefresh_ = 0;
    bool refreshed_ = false;
    bool firstListPending_ = true;
};
