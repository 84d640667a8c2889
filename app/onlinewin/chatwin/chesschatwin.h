#pragma once
// ChessChatWin: the chat window bound to the online client. It fills in what the chat window
// needs of the lobby manager (player names, the own id, channel choice through the channel pane's
// inquiry, ignoring a writer, reports) and hands private lines, lines to several players,
// prepared lines and typing notices to the manager's chat assistant, which packs and checks them.
// It adds a minimum member rank for private lines, chosen in the program's dialog, and opens the
// program's chat settings. It listens to its lobby manager's chat assistant from its making
// until the assistant goes, and takes the lines it publishes that are addressed to the user. It
// follows the channel the user chose on a channel pane: it listens to the channels of its lobby
// manager, opened once the user is logged on, until they go. The lobby's chat pane and the game
// panes derive from it.
#include "app/online/chat/chatchannellistener.h"
#include "app/online/chat/chatlinelistener.h"
#include "app/online/connection/messagekind.h"
#include "app/onlinewin/chatwin/chatwin.h"

#include <cstdint>
#include <vector>

class ChatAssistant;
class ChatChannelKernel;
class LobbyManager;
class PlayerItemList;

class ChessChatWin : public ChatWin, public ChatChannelListener, public ChatLineListener {
public:
    // Lobby events the window hears and sends.
    static constexpr std::int32_t kEventPlayerChanged = 10;
    static constexpr std::int32_t kEventShowPlayer = 13;
    static constexpr std::int32_t kEventRoomLineAnswered = 14;
    // The server message the window sends itself: a report on a player.
    static constexpr std::uint16_t kReport = Wire(MessageType::ChatReport);
    // The colour of the user's private lines and lines to several players.
    static constexpr std::int16_t kSentColour = 14;
    // Catalog texts.
    static constexpr std::int32_t kMsgListTip = 2613;
    static constexpr std::int32_t kMsgMinRankTitle = 2534;
    // The recipients of a room with room flag 2.
    static constexpr std::int32_t kRoomRecipients = 300;

    // Runs the minimum-rank dialog on the rank with the title; true for OK.
    using MinRankRunner = bool (*)(std::int32_t& rank, const SString& title);
    // Shows the chat settings over the parent; true when they closed with OK.
    using ChatSettingsRunner = bool (*)(plat::CWnd* parent);

    ChessChatWin(Window* parent, const SString& title, bool withChooser, int paneFlags = 0);
    ~ChessChatWin() override;

    // The lobby manager of the pane; none leaves the pane unbound.
    virtual LobbyManager* GetLobbyManager() { return nullptr; }
    // Copies the lobby's players into the list, leaving out those whose state word is 1.
    virtual void FillPlayerList(PlayerItemList& list);
    // The context of what the pane sends: 0 here, -1 in the lobby, a game's id in its pane.
    virtual std::int32_t GetContextId() { return 0; }

    // The program's minimum-rank dialog; none leaves the rank as it is.
    static void SetMinRankRunner(MinRankRunner runner);
    // The program's chat settings; none leaves the list's menu without them.
    static void SetChatSettingsRunner(ChatSettingsRunner runner);

    std::int32_t GetMinRank() const { return minRank_; }
    void SetMinRank(std::int32_t rank) { minRank_ = rank; }

    // ---- ChatWin ----
    void CreateChildren() override;
    void SelectRecipientsByText(const SString& text) override;
    bool AcceptLine(const ClientChatData& line) override;
    bool ChooseMinRank() override;
    bool HasMinRank() override { return minRank_ > 0; }
    void ClearMinRank() override { minRank_ = 0; }
    const ChannelItem* SelectChannelByName(const SString& name) override;
    void ValidateRecipients() override;
    SString GetPlayerName(std::int32_t id) override;
    void IgnorePlayer(std::int32_t id) override;
    // Evaluating the partner, with the evaluation dialog or the preset vote, while the lobby
    // lets the user evaluate players.
    bool CanEvaluate() override;
    void EvaluatePlayer(std::int32_t id) override;
    void SendPresetEvaluation(std::int32_t id) override;
    void PrepareChannelLine(ClientChatData& line) override;
    std::int32_t GetOwnId() override;
    bool SendRecord(ClientChatData& line) override;
    bool SendPrivate(const SString& text, std::int32_t id, std::int32_t count) override;
    bool SendToMany(const SString& text, const std::vector<std::int32_t>& ids) override;
    void SendTypingNotice(bool started, std::int32_t id) override;
    bool IsBound() override { return GetLobbyManager() != nullptr; }
    void ShowPlayer(std::int32_t id) override;
    // Asks the server about the selected row's writer (by name, or else by the partner's id).
    bool OffersPlayerInfo() override { return true; }
    void ShowPlayerInfo() override;
    void SendReport(const SString& text, std::int32_t id) override;
    bool IsFriend(const SString& name) override;
    bool HasChatSettings() override;
    // Speaking incoming lines: offered when the lobby's assistant can speak; on and off as the
    // chat settings' "ChatToSpeech"; switched off, the speech in progress stops.
    bool CanSpeak() override;
    bool IsSpeaking() override;
    void ToggleSpeech() override;
    void OpenChatSettings() override;
    bool RoomAllowsRoomLines() override;
    // Tells the lobby (event 14) that the user answers the writer's room line.
    void OnRoomLineAnswered(std::int32_t writerId) override;

    // The log-on after which the pane follows the opened channels; the other lobby events go to
    // the pane.
    void OnAppEvent(AppEvent& event) override;

    // ---- ChatChannelListener ----
    // The pane talks in the channel chosen on a channel pane: its chooser shows it, and the
    // input takes the focus.
    void OnChannelChosen(const ClientChannelItem& channel) override;
    // The channels' list and counts are the channel panes' to show.
    void OnChannelsChanged() override {}
    void OnChannelsGone() override { listenedChannels_ = nullptr; }

    // ---- ChatLineListener ----
    // A line addressed to the user joins the pane's lines.
    void OnChatLine(const ClientChatData& line) override;
    void OnChatLinesGone(const ChatAssistant&) override { listenedAssistant_ = nullptr; }

protected:
    // The chat assistant of the lobby manager; none without a lobby.
    ChatAssistant* GetChatAssistant();
    // The own member rank code; 0 without a lobby.
    std::int32_t GetOwnRankCode();
    // The channels of the lobby manager, opened once the user is logged on, which the pane
    // listens to from now on; none before.
    ChatChannelKernel* FollowChannels();
    // Listens to the lines of the lobby manager's chat assistant, once.
    void ListenToLines();

private:
    std::int32_t minRank_ = 0;
    // Set while the pane follows a channel pane's choice, which the channels know already.
    bool choosingChannel_ = false;
    // The channels the pane listens to (not owned); none before they opened or once gone.
    ChatChannelKernel* listenedChannels_ = nullptr;
    // The assistant whose lines the pane hears (not owned); none without a lobby or once gone.
    ChatAssistant* listenedAssistant_ = nullptr;
};
