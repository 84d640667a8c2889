/*
 * Takes a received chat line through decoding, foe check, cleaning, rank filter, output and
 * automatic answer, and sends the user's own lines through the host. HandleIncomingChat drives the
 * incoming path: PrepareLine must run before PassesMinRank, since the filter judges the cleaned
 * text, and RunAutoReply needs the filter's verdict. Lines the user sends also record their
 * recipients as unfiltered and as partners, so later replies get past the filter. Both lists hold
 * names, which the host finds from an id; the unfiltered one is loaded at construction and saved
 * at destruction.
 */
#include "app/online/chat/chatassistant.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/chatwordfilter.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/chat/chatchannelkernel.h"
#include "app/online/chat/chathost.h"
#include "app/online/chat/chatlinelistener.h"
#include "app/online/chat/chatsettings.h"
#include "app/online/chatcodes.h"
#include "app/online/chatstreamdata.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/settings/rzconfig.h"
#include "app/sound/gamesoundeffects.h"
#include "app/sound/speechvoice.h"
#include "framework/base/direntry.h"
#include "platform/sound/speech.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

// The colour of server lines that are never spoken, and the one of the applause rule.
constexpr std::int16_t kSilentServerColour = 15;
constexpr std::int16_t kApplauseColour = 8;
// The rank code of a guest.
constexpr std::int32_t kGuestRank = 0;

// A function-local static is built on first use, so the folder can be set at any point of
// start-up. An empty path means that none was set.
std::filesystem::path& DataFolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::string Str(const SString& text) {
    return std::string(text.GetStr(), text.Len());
}

// The mask covers 0x20000, 0x8000, 0x4000 and 0x2000. The id-list bit 0x10000 is not among them,
// so a line sent to several players still counts as private.
bool IsPrivateLine(const RZChatStreamData& line) {
    return (line.flags & ChatAssistant::kGroupMask) == 0;
}

// The rank code is the low four bits, so a member rank of 0x25 gives 5.
std::int32_t RankCode(const PlayerItem& player) {
    return player.GetMemberRank() & 0xF;
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

ChatWordFilter& WordFilter() {
    static ChatWordFilter filter;
    return filter;
}

// A smiley and the emoticon code it becomes.
struct Smiley {
    const char* text;
    std::int32_t code;
};

// The smileys in the order they are tried: the ':' group, then the ';' group.
constexpr Smiley kColonSmileys[] = {{":)", 1},  {":+)", 1}, {":-)", 1}, {":(", 3},
                                    {":+(", 3}, {":-(", 3}, {":0", 5},  {":O", 5}};
constexpr Smiley kSemicolonSmileys[] = {{";)", 2}, {";+)", 2}, {";-)", 2}};

// Replaces at most one smiley and tells whether it did. In "hi :)" the smiley is found at 3, which
// is also where the end match starts, so it is replaced; in ":) hi :)" it is first found at 0, not
// 6, and the text stays.
template <std::size_t N> bool TranslateFrom(std::string& text, const Smiley (&smileys)[N]) {
    for (const Smiley& smiley : smileys) {
        const std::size_t length = std::strlen(smiley.text);
        if (text.size() < length)
            continue;
        // The length test above keeps this unsigned subtraction from wrapping around on a short
        // text.
        const std::size_t end = text.size() - length;
        if (text.compare(end, length, smiley.text) != 0 || text.find(smiley.text) != end)
            continue;
        text.replace(end, length, "[" + Str(EmoticonNameFromCode(smiley.code)) + "]");
        return true;
    }
    return false;
}

} // namespace

ChatAssistant::ChatAssistant(ChatHost& host) : host_(host) {
    // The function captures this, so it must not be called after the assistant is gone. A voice
    // made here is kept in ownVoice_ and so outlives the call.
    outputs_.speak = [this](const SString& text) {
        SpeechVoice* voice = SpeechVoice::Get();
        if (voice == nullptr) {
            ownVoice_ = std::make_unique<SpeechVoice>();
            voice = ownVoice_.get();
        }
        return voice->Speak(Str(text)) != 0;
    };
    outputs_.playSound = [](const std::string& name) {
        if (GameSoundEffects* effects = GameSoundEffects::Get())
            effects->PlayServerSound(name, false);
    };
    outputs_.canSpeak = [] {
        SpeechVoice* voice = SpeechVoice::Get();
        // An existing voice answers through Init; without one only the platform is asked, and no
        // voice is made just for the question.
        return voice != nullptr ? voice->Init() : plat::IsSpeechAvailable();
    };
    outputs_.stopSpeaking = [] {
        if (SpeechVoice* voice = SpeechVoice::Get())
            voice->Shutdown();
    };
    // The own player's name selects the group to read, so the host must already know its local
    // player when the assistant is made.
    LoadUnfiltered();
}

ChatAssistant::~ChatAssistant() {
    if (!host_.IsGuest())
        SaveUnfiltered();
    partners_.clear();
    // The list is moved out before the calls, so a listener that answers with RemoveLineListener
    // changes the member list and not the one being walked.
    const std::vector<ChatLineListener*> listeners = std::move(lineListeners_);
    lineListeners_.clear();
    for (ChatLineListener* listener : listeners)
        listener->OnChatLinesGone(*this);
}

void ChatAssistant::SetDataFolder(const std::filesystem::path& folder) {
    DataFolderOverride() = folder;
}

std::filesystem::path ChatAssistant::GetDataFolder() {
    if (!DataFolderOverride().empty())
        return DataFolderOverride();
    const SystemInfo* info = GetSystemInfo();
    return info ? std::filesystem::path(info->GetMakerAppDataFolder().GetFull().GetStr())
                : std::filesystem::path();
}

// --- incoming lines ---

bool ChatAssistant::HandleIncomingChat(SocketsMessage& message) {
    ClientChatData line;
    if (!line.Read(message.GetReadStream()))
        return false;
    // Both ids come from the message itself and replace whatever the payload left in the line.
    line.senderId = message.userId;
    line.addresseeId = message.value;
    // Foes are matched by name, so a sender the host has no name for skips the test. A foe's line
    // answers true: it was handled, merely not shown or answered.
    const SString senderName = host_.GetUserName(line.senderId);
    if (senderName.Len() > 0 && host_.IsFoe(senderName))
        return true;
    const bool fromServer = line.senderId == RZStreamData::kServerId;
    if (line.senderName.Len() == 0 && !fromServer)
        line.senderName = senderName;
    PrepareLine(line);
    const bool passed = PassesMinRank(line);
    if (passed) {
        if (ShouldSpeak(line))
            Speak(line.text);
        const bool privateLine = IsPrivateLine(line);
        if (privateLine)
            for (const std::string& sound : ChatSoundNames(line.text))
                PlaySound(sound);
        Publish(line);
        // Idle time is read once and serves both decisions below. A server line brings up the chat
        // pane even while the user is active; a private one does so only when he is idle.
        const bool idle = IsUserIdle();
        if (!fromServer && privateLine && idle && ChatSettings::GetChatReceivedSound())
            PlaySound("ChatReceived");
        if ((idle && privateLine) || fromServer)
            host_.SelectChatPane();
        if ((line.flags & kIdListLine) != 0)
            AddPartner(line.senderId);
    }
    // Rejected lines get here too, because the minimum-rank reply is meant for their writers.
    if (!fromServer)
        RunAutoReply(line, passed);
    return true;
}

void ChatAssistant::PrepareLine(ClientChatData& line) {
    if ((line.flags & kChannelLine) != 0) {
        // The line carries only the channel's id, so its name is asked for. Without an answer the
        // prefix stays as it was. The cast relies on the inquiry answering with a
        // ClientChannelItem.
        ChannelInquiry inquiry(ChannelInquiry::kById, host_.GetOwnId(), line.contextId);
        if (inquiry.Ask() && inquiry.answer != nullptr)
            line.prefixTextA = static_cast<const ClientChannelItem*>(inquiry.answer)->name;
    }
    // Must precede CleanText: the addressee is found from names in the raw text, which masking
    // could change.
    if (line.senderId == RZStreamData::kServerId)
        FindServerLineAddressee(line);
    CleanText(line.text, !IsPrivateLine(line));
}

// The order matters: codes are stripped first and the smiley is translated last, so the code made
// from a smiley is not stripped again. Group and private lines have separate switches for the
// stripping.
void ChatAssistant::CleanText(SString& text, bool groupLine) {
    const bool stripCodes = groupLine ? ChatSettings::GetSwitch(ChatSettings::kEmosToAll)
                                      : ChatSettings::GetSwitch(ChatSettings::kEmosToMe);
    if (stripCodes)
        StripChatCodes(text);
    if (ChatSettings::GetSwitch(ChatSettings::kFilterBad))
        WordFilter().FilterText(text);
    // Only a text with a dot can name a program; most lines have none and are not copied.
    if (text.Search('.') != StringNotFound)
        MaskExecutableName(text);
    if (ChatSettings::GetSwitch(ChatSettings::kAutoTranslate))
        TranslateTrailingSmiley(text);
}

void ChatAssistant::TranslateTrailingSmiley(SString& text) {
    // Every smiley holds a ':' or a ';'; a text without either is not copied.
    if (text.Search(':') == StringNotFound && text.Search(';') == StringNotFound)
        return;
    std::string line = Str(text);
    const bool translated =
        (line.find(':') != std::string::npos && TranslateFrom(line, kColonSmileys)) ||
        (line.find(';') != std::string::npos && TranslateFrom(line, kSemicolonSmileys));
    if (translated)
        text = SString(line.c_str());
}

// Sets replyToId of a server line to the player it speaks about, falling back to the own id. An
// applause line names the player in its last word; other lines are tried by their first word, and
// a single word is not looked up at all.
void ChatAssistant::FindServerLineAddressee(ClientChatData& line) {
    const std::vector<std::string> words = SplitWords(Str(line.text));
    if (line.colour == kApplauseColour && (line.flags & kFromServer) != 0 && words.size() >= 2) {
        const std::string& first = words.front();
        // The size test demands more than the four letters, so "Applause" matches and a bare
        // "Appl" does not. The catalog text covers the wording of the user's language.
        const bool applause = (first.size() > 4 && first.compare(0, 4, "Appl") == 0) ||
                              first == Str(GetMessageText(kMsgApplause));
        if (applause) {
            const std::int32_t id = host_.FindUserIdByName(words.back().c_str());
            // Id 0 means no such player; the line then falls through to the first-word rule.
            if (id != 0) {
                line.replyToId = id;
                return;
            }
        }
    }
    std::int32_t addressee = 0;
    if (words.size() > 1) {
        std::string first = words.front();
        // Commas go before colons, so "Rider:," becomes "Rider", while "Rider,:" loses only its
        // colon and is looked up as "Rider,".
        while (!first.empty() && first.back() == ',')
            first.pop_back();
        while (!first.empty() && first.back() == ':')
            first.pop_back();
        addressee = host_.FindUserIdByName(first.c_str());
    }
    line.replyToId = addressee != 0 ? addressee : host_.GetOwnId();
}

// Only private lines from players are judged, and a minimum below 1 switches the filter off. An
// empty text fails before anything else, even from the server.
bool ChatAssistant::PassesMinRank(const ClientChatData& line) const {
    if (line.text.Len() == 0)
        return false;
    const std::int32_t minRank = ChatSettings::GetMinRank();
    if (!IsPrivateLine(line) || minRank < 1 || line.senderId == RZStreamData::kServerId ||
        (line.flags & kFromServer) != 0)
        return true;
    const PlayerItem* sender = host_.FindPlayer(line.senderId);
    // With a minimum set, a sender who is not in the player list has no rank to compare and is
    // rejected.
    if (sender == nullptr)
        return false;
    const SString name = sender->GetName();
    if (IsUnfiltered(name) || host_.IsFriend(name))
        return true;
    const std::int32_t rank = RankCode(*sender);
    // With a minimum of 10, rank 9 still passes because it lies above kAlwaysShownAbove, while
    // rank 8 does not.
    return rank >= minRank || rank > kAlwaysShownAbove;
}

bool ChatAssistant::ShouldSpeak(const ClientChatData& line) const {
    if (line.senderId == RZStreamData::kServerId && line.colour == kSilentServerColour)
        return false;
    return ChatSettings::GetChatToSpeech();
}

// Listeners are kept as plain pointers and not owned, so each must remove itself before it is
// destroyed.
void ChatAssistant::AddLineListener(ChatLineListener& listener) {
    if (std::find(lineListeners_.begin(), lineListeners_.end(), &listener) == lineListeners_.end())
        lineListeners_.push_back(&listener);
}

void ChatAssistant::RemoveLineListener(ChatLineListener& listener) {
    lineListeners_.erase(std::remove(lineListeners_.begin(), lineListeners_.end(), &listener),
                         lineListeners_.end());
}

void ChatAssistant::Publish(const ClientChatData& line) {
    // A listener may leave while it hears the line.
    const std::vector<ChatLineListener*> listeners = lineListeners_;
    // The walk uses a copy, and the search in the live list skips a listener that an earlier one
    // removed, perhaps because it was destroyed. One added during the walk first hears the next
    // line.
    for (ChatLineListener* listener : listeners)
        if (std::find(lineListeners_.begin(), lineListeners_.end(), listener) !=
            lineListeners_.end())
            listener->OnChatLine(line);
}

// --- automatic answers ---

void ChatAssistant::RunAutoReply(const ClientChatData& line, bool passed) {
    // An empty line says nothing to answer; it fails the rank filter without being about rank.
    if (line.senderId == host_.GetOwnId() || (line.flags & kFromServer) != 0 || host_.IsGuest() ||
        line.text.Len() == 0)
        return;
    const PlayerItem* sender = host_.FindPlayer(line.senderId);
    const LocalPlayerItem* own = host_.GetLocalPlayer();
    // Both quiet bits must be set, the own client's and the writer's; either alone does not stop
    // the answer.
    if (own != nullptr && (own->GetState() & kOwnQuietState) != 0 && sender != nullptr &&
        (sender->GetState() & kWriterQuietState) != 0)
        return;
    const SString rankReply = ChatSettings::GetMinRankReply();
    // A rejected line gets the rank reply when one is set, and no other. With an empty rank reply
    // it goes on to the away and game replies like an accepted line.
    if (!passed && rankReply.Len() > 0) {
        ClientChatData answer(rankReply, host_.GetOwnId(), line.senderId);
        // The flag ends RunAutoReply early for a line that carries it, so two absent users do not
        // keep answering each other's automatic lines.
        answer.flags |= kFromServer;
        answer.colour = kAnswerColour;
        MessageDraft draft;
        answer.ToMessage(draft);
        Send(SocketsMessage(draft));
        return;
    }
    const bool privateLine = IsPrivateLine(line);
    const SString idleReply = ChatSettings::GetIdleReplyText();
    // Being away takes precedence over playing, so a writer gets one automatic answer to a line,
    // not two.
    if (host_.IsAway() && idleReply.Len() > 0 && ChatSettings::GetAutoReply() && privateLine) {
        SendAutoReply(line.senderId, idleReply);
        return;
    }
    const SString gameReply = ChatSettings::GetGameReplyText();
    if (gameReply.Len() > 0 && ChatSettings::GetGameReply() && privateLine &&
        host_.HasPlayOrTacticsSession())
        SendAutoReply(line.senderId, gameReply);
}

// Besides sending the answer, this shows it in the lobby output so that the user learns what was
// said in his name; the rank reply above is sent without such an echo.
void ChatAssistant::SendAutoReply(std::int32_t writerId, const SString& text) {
    ClientChatData answer(text, host_.GetOwnId(), writerId);
    answer.flags |= kFromServer;
    answer.colour = kAnswerColour;
    MessageDraft draft;
    answer.ToMessage(draft);
    Send(SocketsMessage(draft));
    SString echo = GetMessageText(kMsgAnswerSent);
    echo += ": ";
    echo += text;
    host_.AddOutputLine(echo, kNoticeColour, RZChatStreamData::kBoldWeight);
}

// --- sending ---

bool ChatAssistant::SendPrivateChat(std::int32_t recipientId, const SString& text,
                                    std::int32_t recipientCount, std::int32_t contextId) {
    // Both refusals return before anything is sent or recorded, so a refused recipient enters
    // neither name list.
    const PlayerItem* recipient = host_.FindPlayer(recipientId);
    if (recipient == nullptr) {
        host_.AddOutputLine(GetMessageText(kMsgUnknownPlayer), kNoticeColour,
                            RZChatStreamData::kBoldWeight);
        return false;
    }
    // A guest may write to other guests only; any rank code but 0 is a member's.
    if (host_.IsGuest() && RankCode(*recipient) != kGuestRank) {
        host_.AddOutputLine(GetMessageText(kMsgGuestToMember), kRefusalColour,
                            RZChatStreamData::kBoldWeight);
        return false;
    }
    ClientChatData line(text, host_.GetOwnId(), recipientId);
    line.recipientCount = recipientCount;
    SendOwnLine(line, contextId);
    // Without this a low-ranked recipient's reply would fail the user's own minimum-rank filter.
    AddUnfiltered(recipientId);
    AddPartner(recipientId);
    return true;
}

// Context 0 means none: neither the flag nor the id is then set.
void ChatAssistant::SendOwnLine(ClientChatData& line, std::int32_t contextId) {
    line.colour = kOwnLineColour;
    if (contextId != 0) {
        line.flags |= kWithContext;
        line.contextId = contextId;
    }
    MessageDraft draft;
    line.ToMessage(draft);
    Send(SocketsMessage(draft));
}

bool ChatAssistant::SendChatToMany(const std::vector<std::int32_t>& ids, const SString& text,
                                   std::int32_t contextId) {
    if (host_.IsGuest())
        return false;
    // A single message goes to the server id and carries the recipients as a list. The count is
    // that of the ids as given, duplicates included.
    ClientChatData line(text, host_.GetOwnId(), RZStreamData::kServerId);
    line.recipientCount = static_cast<std::int32_t>(ids.size());
    for (const std::int32_t id : ids)
        line.recipients.Append(id);
    line.SetKind(kIdListLine);
    SendOwnLine(line, contextId);
    for (const std::int32_t id : ids) {
        AddUnfiltered(id);
        AddPartner(id);
    }
    return true;
}

bool ChatAssistant::SendChatRecord(RZChatStreamData& record) {
    if (host_.IsGuest() && (record.flags & kChannelLine) == 0) {
        host_.AddOutputLine(GetMessageText(kMsgGuestRecord), kRefusalColour,
                            RZChatStreamData::kBoldWeight);
        return false;
    }
    // This writes into the caller's record, so whatever sender it held is replaced by the own id.
    record.senderId = host_.GetOwnId();
    MessageDraft draft;
    record.ToMessage(draft);
    SocketsMessage message(draft);
    // The room is set on the finished message, since the record has been converted by then.
    message.aux2 = host_.GetCurrentRoomId();
    Send(message);
    // The addressee is looked up by name; when the host has none for the id, neither list changes.
    AddUnfiltered(record.addresseeId);
    AddPartner(record.addresseeId);
    return true;
}

void ChatAssistant::SendTypingNotice(bool started, std::int32_t recipientId) {
    SocketsMessage message(kTypingType, host_.GetOwnId(), recipientId);
    message.GetStream().WriteInt(started ? kTypingStarted : kTypingStopped);
    Send(message);
}

const PlayerItem* ChatAssistant::HandleTypingNotice(SocketsMessage& message) {
    const PlayerItem* sender = host_.FindPlayer(message.userId);
    if (sender == nullptr)
        return nullptr;
    DataBuffer& payload = message.GetReadStream();
    // A typing notice carries one four-byte integer. A shorter payload leaves the title alone but
    // still answers the sender, as does a value that is neither started nor stopped.
    if (payload.Available() < 4)
        return sender;
    const std::int32_t value = payload.ReadInt();
    if (value == kTypingStarted) {
        SString title = sender->GetName();
        title += " ";
        title += GetMessageText(kMsgIsTyping);
        SetMainFrameTitle(title);
    } else if (value == kTypingStopped) {
        SetMainFrameTitle(SString());
    }
    return sender;
}

void ChatAssistant::Send(const SocketsMessage& message) {
    host_.Send(message, 0);
}

// --- the name lists ---

void ChatAssistant::AddUnfiltered(std::int32_t playerId) {
    AddUnfiltered(host_.GetUserName(playerId));
}

void ChatAssistant::AddUnfiltered(const SString& name) {
    // New names go to the end and duplicates are refused, which keeps the oldest in front, where
    // SaveUnfiltered cuts. Writing again to a listed player does not move his name back.
    if (name.Len() == 0 || IsUnfiltered(name))
        return;
    unfilteredNames_.Append(new SString(name));
}

void ChatAssistant::ClearUnfiltered() {
    unfilteredNames_.RemoveAll();
}

bool ChatAssistant::IsUnfiltered(const SString& name) const {
    return unfilteredNames_.Contains(name, true);
}

bool ChatAssistant::IsPartner(std::int32_t playerId) const {
    const SString name = host_.GetUserName(playerId);
    return name.Len() > 0 && partners_.count(Str(name)) != 0;
}

void ChatAssistant::AddPartner(std::int32_t playerId) {
    const SString name = host_.GetUserName(playerId);
    if (name.Len() > 0)
        partners_.insert(Str(name));
}

void ChatAssistant::RemovePartner(std::int32_t playerId) {
    // An empty name is never inserted, so erasing for an unknown player changes nothing.
    partners_.erase(Str(host_.GetUserName(playerId)));
}

// --- the unfiltered-names file ---

SString ChatAssistant::GetOwnName() const {
    const LocalPlayerItem* own = host_.GetLocalPlayer();
    return own != nullptr ? own->GetName() : SString();
}

std::filesystem::path ChatAssistant::GetFilePath() const {
    return GetDataFolder() / kFileName;
}

void ChatAssistant::ReadNames(RZConfig& config, const SString& group, StringList& names) {
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(group))
        return;
    int count = 0;
    config.ReadInt("Cnt", count);
    // The bound guards against a damaged count: 5000 reads at most 1000 entries, and zero or a
    // negative count reads none.
    for (int k = 0; k < std::min(count, kMaxReadNames); ++k) {
        SString name;
        SString key = "Val";
        key += k;
        if (config.ReadString(key, name))
            names.Append(new SString(name));
    }
}

void ChatAssistant::LoadUnfiltered() {
    // The names are appended to what the list already holds; it is not cleared first.
    RZConfig config(DirEntry(GetFilePath().string().c_str()));
    SString group = kGroupPrefix;
    group += GetOwnName();
    ReadNames(config, group, unfilteredNames_);
}

void ChatAssistant::SaveUnfiltered() {
    // An empty list writes nothing, so a group saved earlier stays in the file as it was.
    if (unfilteredNames_.GetCount() == 0 || host_.IsGuest())
        return;
    // Cuts from the front, where the oldest names are: of 45 names the first 5 go. This shortens
    // the live list too, not just the saved copy.
    while (unfilteredNames_.GetCount() > kSavedNames)
        unfilteredNames_.RemoveAt(0);
    // The overload with an error code reports failure without throwing, which matters because the
    // destructor calls this method.
    std::error_code ignored;
    std::filesystem::create_directories(GetDataFolder(), ignored);
    RZConfig config(DirEntry(GetFilePath().string().c_str()));
    SString group = kGroupPrefix;
    group += GetOwnName();
    unfilteredNames_.Save(group, config);
    config.Save();
}

// --- outputs ---

bool ChatAssistant::IsUserIdle() const {
    // The comparison is strict: at exactly 60 seconds the user still counts as active, at 61 as
    // idle.
    return LobbyClock::Get().UserIdleSeconds() > kIdleSeconds;
}

void ChatAssistant::Speak(const SString& text) {
    // SetOutputs may leave a function unset, and calling an empty std::function throws, so each
    // output is tested before use.
    if (outputs_.speak)
        outputs_.speak(text);
}

// Later calls return the same kernel, so the reference stays good for as long as the assistant
// lives.
ChatChannelKernel& ChatAssistant::OpenChannels() {
    if (!channels_)
        channels_ = std::make_unique<ChatChannelKernel>(host_);
    return *channels_;
}

void ChatAssistant::StopSpeaking() {
    if (outputs_.stopSpeaking)
        outputs_.stopSpeaking();
}

void ChatAssistant::PlaySound(const std::string& name) {
    if (outputs_.playSound)
        outputs_.playSound(name);
}
