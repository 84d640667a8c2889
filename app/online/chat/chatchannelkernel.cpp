/*
 * Keeps a local copy of the channel list and changes it as soon as the user joins, leaves or
 * talks, without waiting for the server's reply. The records the server sends later replace or
 * adjust that copy, and the listeners are told afterwards. The first whole list brings back the
 * channels saved in the file, later ones carry the present statuses over by id. firstListPending_
 * divides these two phases and also decides whether the destructor may save. At most one channel
 * is talked in at a time, which MarkTalking ensures.
 */
#include "app/online/chat/chatchannelkernel.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/chat/chatassistant.h"
#include "app/online/chat/chatchannellistener.h"
#include "app/online/chat/chathost.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/cues/onlinesounds.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/models/localplayeritem.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"

#include <algorithm>

namespace {

// The channel messages go to the server.
constexpr std::int32_t kServerValue = 1;

// ReadJoinIds and SaveJoined both build their keys here, with indexes from 0, so what one writes
// the other finds.
SString JoinKey(std::int32_t index) {
    SString key = ChatChannelKernel::kJoinPrefix;
    key += index;
    return key;
}

std::uint32_t Now() {
    return LobbyClock::Get().Now();
}

} // namespace

ChatChannelKernel::ChatChannelKernel(ChatHost& host) : host_(host), lastListRequest_(Now()) {}

ChatChannelKernel::~ChatChannelKernel() {
    // Before the first whole list nothing is joined, and saving then would overwrite the user's
    // stored channels with a count of 0.
    if (!firstListPending_ && !host_.IsGuest())
        SaveJoined();
    // The loop runs over a copy, so a listener may add or remove itself during the call without
    // disturbing the iteration.
    const std::vector<ChatChannelListener*> listeners = listeners_;
    for (ChatChannelListener* listener : listeners)
        listener->OnChannelsGone();
}

void ChatChannelKernel::AddListener(ChatChannelListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void ChatChannelKernel::RemoveListener(ChatChannelListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void ChatChannelKernel::TellChanged() {
    // A copy again: a listener added during the round is first told in the next one.
    const std::vector<ChatChannelListener*> listeners = listeners_;
    for (ChatChannelListener* listener : listeners)
        listener->OnChannelsChanged();
}

void ChatChannelKernel::TellChosen(const ClientChannelItem& channel) {
    const std::vector<ChatChannelListener*> listeners = listeners_;
    for (ChatChannelListener* listener : listeners)
        listener->OnChannelChosen(channel);
}

// --- commands ---

void ChatChannelKernel::JoinChannels(const std::vector<std::int32_t>& ids) {
    std::vector<std::int32_t> joining;
    for (const std::int32_t id : ids) {
        ClientChannelItem* channel = list_.FindById(id);
        // A channel joined already keeps its status and count.
        if (channel != nullptr && !channel->IsJoined()) {
            joining.push_back(id);
            // Marking inside the loop makes an id given twice count and go out once, as the second
            // pass finds the channel joined.
            MarkJoined(*channel);
        }
    }
    if (!joining.empty())
        SendJoin(joining, 0);
}

void ChatChannelKernel::LeaveChannels(const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids) {
        ClientChannelItem* channel = list_.FindById(id);
        if (channel == nullptr || !channel->IsJoined())
            continue;
        SendSimple(kLeave, id);
        // The server's counts may already have brought this to 0, so the guard keeps it from going
        // negative.
        if (channel->memberCount > 0)
            --channel->memberCount;
        channel->state = ChannelItem::kNone;
    }
}

void ChatChannelKernel::TalkIn(std::int32_t id) {
    if (const ClientChannelItem* channel = MarkTalking(id))
        TellChosen(*channel);
}

void ChatChannelKernel::TakeChatChoice(std::int32_t id) {
    if (MarkTalking(id))
        TellChanged();
}

// Joins first when needed, then turns the channel talked in so far back to joined, then marks the
// new one. With A talked in and B not joined at 4 members, B is joined and counts 5, A becomes
// joined and B is talked in. Null tells both callers that nothing changed, so they notify nobody.
ClientChannelItem* ChatChannelKernel::MarkTalking(std::int32_t id) {
    ClientChannelItem* channel = list_.FindById(id);
    if (channel == nullptr || channel->state == ChannelItem::kTalking)
        return nullptr;
    if (channel->state == ChannelItem::kNone)
        JoinChannels({id});
    for (std::int32_t row = 0; row < list_.GetCount(); ++row)
        if (list_.GetItem(row)->state == ChannelItem::kTalking)
            list_.GetItem(row)->state = ChannelItem::kJoined;
    channel->state = ChannelItem::kTalking;
    return channel;
}

void ChatChannelKernel::RequestMembers(std::int32_t id) {
    const ClientChannelItem* channel = list_.FindById(id);
    if (channel == nullptr || channel->memberCount < 1)
        return;
    // One timer serves all channels, so a request for a second channel within the period is
    // dropped too. The unsigned difference stays right when the clock wraps: 0x10 minus 0xFFFFFFF0
    // is 32. The flag lets the first request through even while the clock itself is still below
    // the period.
    if (membersRequested_ && Now() - lastMembersRequest_ < kMembersPeriod)
        return;
    SendSimple(kRequestMembers, id);
    lastMembersRequest_ = Now();
    membersRequested_ = true;
}

void ChatChannelKernel::Refresh() {
    // At 4999 elapsed units this beeps, at 5000 it sends; a refused attempt does not restart the
    // period.
    if (refreshed_ && Now() - lastRefresh_ < kRefreshPeriod) {
        OnlineSounds::Beep();
        return;
    }
    SendSimple(kRefresh, 0);
    lastRefresh_ = Now();
    refreshed_ = true;
}

bool ChatChannelKernel::MayCreateChannel() const {
    const LocalPlayerItem* own = host_.GetLocalPlayer();
    // The low four bits alone hold the rank compared here: 0x13 gives 3 and passes, 0x12 gives 2
    // and is refused. Without a local player the answer is a refusal as well.
    if (own != nullptr && (own->GetMemberRank() & 0xF) >= kCreateRank)
        return true;
    SString text = GetMessageText(kMsgCreateRank);
    text += ": ";
    text += GetMessageText(kMsgCreateRankName);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
    return false;
}

void ChatChannelKernel::CreateChannel(const SString& name) {
    const std::string full(name.GetStr(), name.Len());
    SocketsMessage message(kCreate, OwnId(), kServerValue);
    // A shorter name goes out whole. Nothing is added to list_ here; the channel shows up once a
    // record from the server brings it.
    message.GetStream().WriteString(full.substr(0, kMaxNewName).c_str());
    host_.Send(message, 0);
}

void ChatChannelKernel::RequestChannelList() {
    // The constructor sets lastListRequest_ to its own time, so the first request has to wait out
    // the period too. A difference of exactly kListPeriod is still refused.
    if (Now() - lastListRequest_ <= kListPeriod)
        return;
    lastListRequest_ = Now();
    SendSimple(kRequestList, 0);
}

// --- what the server tells ---

void ChatChannelKernel::ApplyChannelList(const ChannelListRecord& record) {
    TakeChannelList(record);
    TellChanged();
}

void ChatChannelKernel::ApplyMemberCounts(const ValueTriplesRecord& record) {
    TakeMemberCounts(record);
    TellChanged();
}

void ChatChannelKernel::TakeChannelList(const ChannelListRecord& record) {
    // An addition leaves the present items and their statuses alone. It also returns before
    // firstListPending_ is cleared, so the rejoin from the file waits for a whole list.
    if (record.listKind == kAdditionList) {
        for (const auto& channel : record.channels)
            list_.Append(std::make_unique<ClientChannelItem>(*channel));
        return;
    }
    const ClientChannelItem* talking = list_.FindTalking();
    // The id is copied out because the item behind the pointer does not outlive the Clear below;
    // -1 stands for no channel talked in.
    const std::int32_t talkingId = talking != nullptr ? talking->channelId : -1;
    std::vector<std::int32_t> joinedIds;
    for (std::int32_t row = 0; row < list_.GetCount(); ++row)
        if (list_.GetItem(row)->state == ChannelItem::kJoined)
            joinedIds.push_back(list_.GetItem(row)->channelId);
    list_.Clear();
    for (const auto& channel : record.channels)
        list_.Append(std::make_unique<ClientChannelItem>(*channel));
    if (firstListPending_) {
        RejoinFromFile();
    } else {
        // The server already knows these joins, so the status is set directly: no message goes out
        // and the record's member counts are not raised. With 50 joined and 52 talked in, a new
        // list of 50 and 51 keeps 50 joined and drops the status of 52.
        for (const std::int32_t id : joinedIds)
            if (ClientChannelItem* channel = list_.FindById(id))
                channel->state = ChannelItem::kJoined;
        if (ClientChannelItem* channel = list_.FindById(talkingId))
            channel->state = ChannelItem::kTalking;
    }
    firstListPending_ = false;
}

void ChatChannelKernel::TakeMemberCounts(const ValueTriplesRecord& record) {
    // The record's byte marks a complete count: channels it does not name have no members.
    if (record.byteValue != 0)
        for (std::int32_t row = 0; row < list_.GetCount(); ++row)
            list_.GetItem(row)->memberCount = 0;
    for (const ValueTriplesRecord::Triple& triple : record.triples) {
        const std::int32_t id = triple.values[0];
        const std::int32_t count = triple.values[1];
        // A count for an unlisted channel means the list lacks it, so the server is asked for that
        // channel: the triple 60, 3 sends a request with 60 in the payload. An unlisted channel
        // with count 0 is ignored.
        if (ClientChannelItem* channel = list_.FindById(id)) {
            channel->memberCount = count;
        } else if (count != 0) {
            SocketsMessage ask(kRequestChannel, OwnId(), kServerValue);
            ask.GetStream().WriteInt(id);
            host_.Send(ask, 0);
        }
    }
    // Comes last so that it works on the new counts. Item pointers taken from the list earlier
    // should not be used after it.
    list_.RemoveEmptyTemporary();
}

std::int32_t ChatChannelKernel::Answer(void* query) {
    // The caller must pass a pointer to a GlobalInquiry, since the static_cast cannot check it;
    // the dynamic_cast then sorts out other inquiries. Comparing the value with the own id leaves
    // questions for another user unanswered.
    auto* inquiry = dynamic_cast<ChannelInquiry*>(static_cast<GlobalInquiry*>(query));
    if (inquiry == nullptr || inquiry->kind != ChannelInquiry::kKind || inquiry->value != OwnId())
        return NoAnswer;
    switch (inquiry->subKind) {
    case ChannelInquiry::kByName:
        // The answer points into list_, so it must not be kept beyond the next whole list.
        inquiry->answer = list_.FindByName(inquiry->firstText);
        return FinalAnswer;
    case ChannelInquiry::kById:
        inquiry->answer = list_.FindById(inquiry->argument);
        return FinalAnswer;
    default:
        return NoAnswer;
    }
}

// --- "Channels.ini" ---

std::vector<std::int32_t> ChatChannelKernel::ReadJoinIds(RZConfig& config, const SString& group,
                                                         bool& hasCount) {
    std::int32_t count = 0;
    hasCount = config.OpenGroup(group) && config.ReadLong(kJoinCount, count);
    std::vector<std::int32_t> ids;
    if (!hasCount) {
        for (std::int32_t id = kFirstDefaultChannel; id <= kLastDefaultChannel; ++id)
            ids.push_back(id);
        return ids;
    }
    // A stored count of 0 differs from a missing one: the user had left every channel, so nothing
    // is joined instead of the defaults. A count of 300 also yields no ids.
    if (count < 1 || count > kMaxJoinCount)
        return ids;
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t id = 0;
        config.ReadLong(JoinKey(k), id);
        ids.push_back(id);
    }
    return ids;
}

void ChatChannelKernel::RejoinFromFile() {
    RZConfig config(DirEntry(GetFilePath().string().c_str()));
    bool hasCount = false;
    const std::vector<std::int32_t> ids =
        ReadJoinIds(config, host_.GetLocalPlayer()->GetName(), hasCount);
    if (!hasCount) {
        // The defaults go through JoinChannels one by one, giving a message for each, and those
        // not in the list are skipped.
        for (const std::int32_t id : ids)
            JoinChannels({id});
        return;
    }
    if (ids.empty())
        return;
    // Saved ids go out in one message, even those not listed at present. For 50, 52 and 54 the
    // payload is 3, 50, 52, 54 and the room field is 50. The check for an empty vector above is
    // what permits front().
    SendJoin(ids, ids.front());
    for (const std::int32_t id : ids) {
        ClientChannelItem* channel = list_.FindById(id);
        // The status check keeps an id stored twice from raising the member count twice.
        if (channel != nullptr && channel->state == ChannelItem::kNone)
            MarkJoined(*channel);
    }
}

void ChatChannelKernel::SaveJoined() {
    // With the error code the call reports failure without throwing a filesystem error, which
    // matters as the destructor runs this.
    std::error_code ignored;
    std::filesystem::create_directories(ChatAssistant::GetDataFolder(), ignored);
    RZConfig config(DirEntry(GetFilePath().string().c_str()));
    config.ResetGroup(host_.GetLocalPlayer()->GetName());
    std::int32_t count = 0;
    for (std::int32_t row = 0; row < list_.GetCount(); ++row)
        if (list_.GetItem(row)->IsJoined())
            config.WriteLong(JoinKey(count++), list_.GetItem(row)->channelId);
    config.WriteLong(kJoinCount, count);
    config.Save();
}

// --- helpers ---

void ChatChannelKernel::SendJoin(const std::vector<std::int32_t>& ids, std::int32_t roomField) {
    SocketsMessage message(kJoin, OwnId(), kServerValue);
    message.aux2 = roomField;
    DataBuffer& payload = message.GetStream();
    // The number of ids comes before the ids themselves.
    payload.WriteInt(static_cast<std::int32_t>(ids.size()));
    for (const std::int32_t id : ids)
        payload.WriteInt(id);
    host_.Send(message, 0);
}

// Raises the count ahead of the server's next one. Callers check first that the channel is not
// joined, or the user would be counted twice.
void ChatChannelKernel::MarkJoined(ClientChannelItem& channel) {
    ++channel.memberCount;
    channel.state = ChannelItem::kJoined;
}

void ChatChannelKernel::SendSimple(std::uint16_t type, std::int32_t roomField) {
    SocketsMessage message(type, OwnId(), kServerValue);
    // The channel id travels in this field and the payload stays empty; requests that concern no
    // single channel pass 0.
    message.aux2 = roomField;
    host_.Send(message, 0);
}

std::int32_t ChatChannelKernel::OwnId() const {
    return host_.GetOwnId();
}

std::filesystem::path ChatChannelKernel::GetFilePath() const {
    return ChatAssistant::GetDataFolder() / kFileName;
}
