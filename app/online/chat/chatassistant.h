#pragma once
// ChatAssistant: the lobby manager's companion for chat traffic, one per manager for its whole
// life. Every received chat line (message 900) passes through it: foes are dropped, the line is
// cleaned (emoticon codes, bad words, program names, trailing smileys), filtered by the minimum
// rank, spoken, sounded and published to the chat windows that listen (ChatLineListener), with
// the lobby's own output lines; writers are
// answered automatically while the user is away or playing. It sends the user's private lines,
// lines to several players and prepared chat records, and the typing notices (message 903).
// It keeps the names whose lines always pass the minimum-rank filter ("NoChatFilter.ini", one
// group per user) and the partners of the current private conversations.
#include "app/core/data/stringlist.h"
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ChatChannelKernel;
class ChatLineListener;
class ClientChatData;
class ChatHost;
class PlayerItem;
class RZChatStreamData;
class RZConfig;
class SocketsMessage;
class SpeechVoice;

class ChatAssistant {
public:
    // Message types.
    static constexpr std::uint16_t kChatType = Wire(MessageType::Chat);
    static constexpr std::uint16_t kTypingType = Wire(MessageType::ChatRecord);
    // Typing notice values.
    static constexpr std::int32_t kTypingStarted = 1;
    static constexpr std::int32_t kTypingStopped = 2;
    // The kinds that make a line a group line; a line with none of them is private.
    static constexpr std::uint32_t kGroupMask = 0x2E000;
    static constexpr std::uint32_t kChannelLine = 0x8000;
    static constexpr std::uint32_t kIdListLine = 0x10000;
    static constexpr std::uint32_t kWithContext = 0x40000;
    static constexpr std::uint32_t kFromServer = 0x1000;
    // Colours of the lines it makes.
    static constexpr std::int16_t kAnswerColour = 8;
    static constexpr std::int16_t kNoticeColour = 10;
    static constexpr std::int16_t kRefusalColour = 12;
    static constexpr std::int16_t kOwnLineColour = 14;
    static constexpr std::int16_t kDefaultColour = 15;
    // Seconds without input after which the user counts as idle.
    static constexpr std::int32_t kIdleSeconds = 60;
    // Names the unfiltered list keeps on disk, the most recent ones.
    static constexpr std::int32_t kSavedNames = 40;
    // Names read from the file at most, whatever its count says.
    static constexpr std::int32_t kMaxReadNames = 1000;
    // Rank codes above this one (system operators, staff) always pass the filter.
    static constexpr std::int32_t kAlwaysShownAbove = 8;
    // State bits: the own client's, and the writer's that together suppress automatic answers.
    static constexpr std::uint32_t kOwnQuietState = 0x2000;
    static constexpr std::uint32_t kWriterQuietState = 0x8000;
    // Catalog texts.
    static constexpr std::int32_t kMsgAnswerSent = 1917;
    static constexpr std::int32_t kMsgApplause = 2203;
    static constexpr std::int32_t kMsgGuestToMember = 3016;
    static constexpr std::int32_t kMsgUnknownPlayer = 3017;
    static constexpr std::int32_t kMsgGuestRecord = 3018;
    static constexpr std::int32_t kMsgIsTyping = 3069;
    // The file and its groups.
    static constexpr const char* kFileName = "NoChatFilter.ini";
    static constexpr const char* kGroupPrefix = "ChatNoFilter_";

    // Where the assistant's spoken texts and sounds go. The program speaks through the program's
    // voice and plays through the game sound effects; tests record them.
    struct Outputs {
        // Speaks the text; false when no speech engine could be made.
        std::function<bool(const SString&)> speak;
        // Plays the named sound ("Ping", "Gong", "ChatReceived").
        std::function<void(const std::string&)> playSound;
        // Whether a speech engine can be made; none: it cannot.
        std::function<bool()> canSpeak;
        // Stops what is being spoken and forgets what waits.
        std::function<void()> stopSpeaking;
    };

    // Empty lists, then LoadUnfiltered for the manager's own player.
    explicit ChatAssistant(ChatHost& host);
    // SaveUnfiltered unless the own account is a guest; forgets the partners; tells the line
    // listeners that it goes.
    ~ChatAssistant();
    ChatAssistant(const ChatAssistant&) = delete;
    ChatAssistant& operator=(const ChatAssistant&) = delete;

    // The folder of "NoChatFilter.ini" and the other per-user chat files: the one set here, else
    // the maker's application-data folder (empty path: none known).
    static void SetDataFolder(const std::filesystem::path& folder);
    static std::filesystem::path GetDataFolder();

    // The received line of a message 900; false when its payload is not a chat line (nothing of
    // it is shown then).
    bool HandleIncomingChat(SocketsMessage& message);
    // The manager's entry points: a chat line, a typing notice and the reset of its helpers.
    bool HandleChat(SocketsMessage& message) { return HandleIncomingChat(message); }
    const PlayerItem* HandleChatRecord(SocketsMessage& message) {
        return HandleTypingNotice(message);
    }
    void Reset() { ClearUnfiltered(); }

    // One private line to the player; refused with a lobby output line for an unknown player or
    // a guest writing to a member. The senders answer whether the line went out.
    bool SendPrivateChat(std::int32_t recipientId, const SString& text, std::int32_t recipientCount,
                         std::int32_t contextId);
    // One line to several players (not for guests).
    bool SendChatToMany(const std::vector<std::int32_t>& ids, const SString& text,
                        std::int32_t contextId);
    // A line a chat window or another part built; a guest may send channel lines only.
    bool SendChatRecord(RZChatStreamData& record);
    // Message 903 to the recipient: 1 started, 2 stopped.
    void SendTypingNotice(bool started, std::int32_t recipientId);
    // Shows (1) or clears (2) the writer's typing notice in the main window's title; answers the
    // writer's player entry, or null for an unknown writer.
    const PlayerItem* HandleTypingNotice(SocketsMessage& message);

    // The names whose lines always pass the minimum-rank filter.
    void AddUnfiltered(std::int32_t playerId);
    void AddUnfiltered(const SString& name);
    void ClearUnfiltered();
    const StringList& GetUnfiltered() const { return unfilteredNames_; }
    bool IsUnfiltered(const SString& name) const;

    // The partners of private conversations.
    bool IsPartner(std::int32_t playerId) const;
    void AddPartner(std::int32_t playerId);
    void RemovePartner(std::int32_t playerId);

    // Reads and writes the own player's group of the unfiltered-names file.
    void LoadUnfiltered();
    void SaveUnfiltered();
    // Appends the group's names ("Cnt", then "Val0" ...; missing items skipped, at most
    // kMaxReadNames read) to the list.
    static void ReadNames(RZConfig& config, const SString& group, StringList& names);

    void SetOutputs(Outputs outputs) { outputs_ = std::move(outputs); }

    // The chat windows that hear the published lines; a listener registers once.
    void AddLineListener(ChatLineListener& listener);
    void RemoveLineListener(ChatLineListener& listener);
    // Tells every line listener the line: a received line once prepared, and the lobby's own
    // output lines.
    void Publish(const ClientChatData& line);

    // The chat channels of the manager's user, made by the first OpenChannels (the channel pane
    // opens them once the user is logged on). They live as long as the manager, so that the
    // joined channels are saved while the own name is still known; GetChannels answers null
    // before they were opened.
    ChatChannelKernel& OpenChannels();
    ChatChannelKernel* GetChannels() const { return channels_.get(); }
    // Whether incoming lines can be spoken (a speech engine can be made), and stopping the
    // speech when the user switches it off.
    bool CanSpeak() const { return outputs_.canSpeak && outputs_.canSpeak(); }
    void StopSpeaking();

    // The cleaning of a received line's text, in order: emoticon codes removed when the
    // settings say so, bad words masked, program names defused, a trailing smiley translated.
    static void CleanText(SString& text, bool groupLine);
    // Replaces a smiley at the very end of the text by its emoticon code, when that is the
    // smiley's first occurrence in the text.
    static void TranslateTrailingSmiley(SString& text);

private:
    void PrepareLine(ClientChatData& line);
    void FindServerLineAddressee(ClientChatData& line);
    bool PassesMinRank(const ClientChatData& line) const;
    bool ShouldSpeak(const ClientChatData& line) const;
    void RunAutoReply(const ClientChatData& line, bool passed);
    void SendAutoReply(std::int32_t writerId, const SString& text);
    void Send(const SocketsMessage& message);
    // Sends one of the user's own lines in the own colour, tied to the context when one is given.
    void SendOwnLine(ClientChatData& line, std::int32_t contextId);
    bool IsUserIdle() const;
    void Speak(const SString& text);
    void PlaySound(const std::string& name);
    SString GetOwnName() const;
    std::filesystem::path GetFilePath() const;

    ChatHost& host_;
    StringList unfilteredNames_{16};
    std::set<std::string> partners_;
    Outputs outputs_;
    std::unique_ptr<SpeechVoice> ownVoice_;
    std::vector<ChatLineListener*> lineListeners_;
    // Destroyed first, while the lists above still stand.
    std::unique_ptr<ChatChannelKernel> channels_;
};
