#pragma once
// ChatWin: the pane in which the user reads and writes chat. From top to bottom it holds the chat
// list, an optional recipient chooser and the input line with its ">" prompt, an emoticon bar the
// user shows and hides and the button that toggles it. It keeps to whom the next line goes, in
// one of five modes; Enter builds the right kind of chat line, sends it and echoes it into the
// list, and typing privately to one player sends typing notices. It knows nothing of the server:
// what needs the lobby is a virtual operation that ChessChatWin fills in.
#include "app/online/chatstreamdata.h"
#include "app/panegrid/panes/ingridwindow.h"
#include "framework/draw/font.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChannelItem;
class ChatEdit;
class ChatList;
class EmoticonBar;
class EmoticonBarButton;
class ReceiversWinEx;

class ChatWin : public InGridWindow {
public:
    // The recipient modes.
    static constexpr int kModePlayers = 1;
    static constexpr int kModeChannel = 2;
    static constexpr int kModeRoom = 3;
    static constexpr int kModeObservers = 4;
    static constexpr int kModeObserversAndPlayers = 5;
    // Commands: the two sounds and the twelve emoticons.
    static constexpr unsigned long kCmdSoundPing = 1032;
    static constexpr unsigned long kCmdSoundGong = 1167;
    static constexpr unsigned long kCmdFirstEmoticon = 1254;
    static constexpr unsigned long kCmdLastEmoticon = 1265;
    // Catalog texts.
    static constexpr std::int32_t kMsgNoRecipient = 1923;
    // The word on a line longer than a reader takes (it stays in the input).
    static constexpr std::int32_t kMsgLineTooLong = 3763;
    static constexpr std::int32_t kMsgRoom = 1928;
    static constexpr std::int32_t kMsgObservers = 2389;
    static constexpr std::int32_t kMsgObserversAndPlayers = 2390;
    static constexpr std::int32_t kMsgInputTip = 2611;
    static constexpr std::int32_t kMsgBarButtonTip = 3236;
    // Styles of the notice that nobody was chosen.
    static constexpr std::int16_t kNoticeWeight = 700;
    static constexpr std::int16_t kNoticeColour = 12;

    // A pane of the parent with the title; with a recipient chooser when withChooser is set.
    // The maker calls CreateChildren next.
    ChatWin(Window* parent, const SString& title, bool withChooser, int paneFlags = 0);
    ~ChatWin() override;

    // ---- Operations the subclasses fill in (neutral here) ----
    virtual bool CanSendRoomLine() { return true; }
    // Makes the text's players (names joined by "+") the recipients; nothing here.
    virtual void SelectRecipientsByText(const SString& text);
    // Makes the chooser offer the room entry.
    virtual void AddRoomEntry();
    // The window's own filter of incoming lines; true here.
    virtual bool AcceptLine(const ClientChatData& line);
    virtual bool ChooseMinRank() { return false; }
    virtual bool HasMinRank() { return false; }
    virtual void ClearMinRank() {}
    // Shows or removes the chooser's room entry and lays the chooser out again.
    virtual void ShowRoomEntry(bool show);
    // The channel of the name, made the recipient; none here.
    virtual const ChannelItem* SelectChannelByName(const SString& name);
    // Makes list, chooser (withChooser), input and bar button, then applies the chat font.
    virtual void CreateChildren();
    // The players selected elsewhere, or the room's players, become the recipients.
    virtual void FillSelectedPlayers() {}
    virtual void FillRoomPlayers() {}
    virtual void PrepareRoomLine(ClientChatData& line);
    virtual void PrepareChannelLine(ClientChatData& line);
    virtual void PrepareObserverLine(ClientChatData& line, bool withPlayers);
    // Drops recipients the user may not write to; nothing here.
    virtual void ValidateRecipients() {}
    virtual SString GetPlayerName(std::int32_t id);
    virtual void IgnorePlayer(std::int32_t /*id*/) {}
    virtual void EvaluatePlayer(std::int32_t /*id*/) {}
    virtual void SendPresetEvaluation(std::int32_t /*id*/) {}
    virtual bool CanEvaluate() { return false; }
    // Enter in the input: sends the line to the current recipients and echoes it. A line that
    // is not sent (nobody chosen, a room line the user may not write, a line the lobby refuses)
    // is not echoed and stays in the input.
    virtual void Send();
    // The input's text changed: starts or stops the typing notice.
    virtual void OnInputChanged();
    virtual std::int32_t GetOwnId() { return 0; }
    // The user selected players elsewhere: they become the recipients.
    virtual void UseSelectedPlayers();
    // What leaves the window, answering whether it went out; nothing leaves here.
    virtual bool SendRecord(ClientChatData& /*line*/) { return true; }
    virtual bool SendPrivate(const SString& /*text*/, std::int32_t /*id*/, std::int32_t /*count*/) {
        return true;
    }
    virtual bool SendToMany(const SString& /*text*/, const std::vector<std::int32_t>& /*ids*/) {
        return true;
    }
    virtual void SendTypingNotice(bool /*started*/, std::int32_t /*id*/) {}
    // Colours and weights of the user's own lines and of incoming ones; nothing here.
    virtual void StyleOutgoing(ClientChatData& /*line*/) {}
    // Lists a line the window shows (an incoming line or the own echo).
    virtual void AddChatLine(const ClientChatData& line);
    virtual void StyleIncoming(ClientChatData& /*line*/) {}
    // Whether the window talks to the lobby; false here.
    virtual bool IsBound() { return false; }
    virtual void ShowPlayerInfo() {}
    // Whether ShowPlayerInfo can ask the server about a player; false here.
    virtual bool OffersPlayerInfo() { return false; }
    virtual void ShowPlayer(std::int32_t /*id*/) {}
    virtual void AfterSend(const SString& /*text*/) {}
    virtual void SendReport(const SString& /*text*/, std::int32_t /*id*/) {}
    // Whether the writer's name is on the user's friends list; false here.
    virtual bool IsFriend(const SString& /*name*/) { return false; }
    // Whether the current room takes room lines (the lobby's room flag 2); false here.
    virtual bool RoomAllowsRoomLines() { return false; }
    // The user answered a room line of the writer; nothing here.
    virtual void OnRoomLineAnswered(std::int32_t /*writerId*/) {}
    // The chat settings page of the list's menu: whether there is one, and opening it.
    virtual bool HasChatSettings() { return false; }
    virtual void OpenChatSettings() {}
    // Speaking incoming lines: whether a voice can be made, whether it is on, switching it.
    virtual bool CanSpeak() { return false; }
    virtual bool IsSpeaking() { return false; }
    virtual void ToggleSpeech() {}

    // ---- Operations ----
    // Appends a plain text row and scrolls to the end.
    void AddLine(const SString& text, std::int16_t weight, std::int16_t colour);
    // Mode 3 goes through ChooseRoom; the other modes empty the recipients.
    void SetMode(int newMode);
    // true: the room mode with the room's players and no minimum rank; false: players mode
    // without recipients. Then the chooser's entry is refreshed.
    void ChooseRoom(bool room);
    // In players mode: the recipients' names joined by "+" become the chooser's list entry.
    void RefreshChooserEntry();
    // Appends "[" + the emoticon's name + "]" (codes 1 to 12) to the input, caret at the end.
    void InsertEmoticon(int code);
    // Appends "[" + the sound's name + "]" (codes 1 and 2) to the input.
    void InsertSound(int code);
    // The chat font of the online settings, chosen by the user.
    void ChooseFont();
    // Sets the chat font on list, input and title.
    void ApplyFont();
    // Stops a running typing notice.
    void StopTypingNotice();
    // Shows or hides the emoticon bar, lays out and focuses the input.
    void ToggleEmoticonBar();
    // Gives the keyboard focus to the input.
    void FocusInput();
    // Shows or hides the chat's own windows (list, chooser, input, emoticon bar and its button)
    // for a pane that shows something else in their place.
    void ShowChatParts(bool show);
    bool AreChatPartsShown() const { return chatPartsShown_; }

    // ---- State ----
    ChatList* GetList() const { return list_.get(); }
    ChatEdit* GetInput() const { return input_.get(); }
    ReceiversWinEx* GetChooser() const { return chooser_.get(); }
    EmoticonBar* GetEmoticonBar() const { return emoticonBar_.get(); }
    EmoticonBarButton* GetEmoticonBarButton() const { return barButton_.get(); }
    int GetMode() const { return mode_; }
    const std::vector<std::int32_t>& GetRecipients() const { return recipients_; }
    void SetRecipients(std::vector<std::int32_t> ids) { recipients_ = std::move(ids); }
    std::int32_t GetChannelId() const { return channelId_; }
    const SString& GetChannelName() const { return channelName_; }
    void SetChannel(std::int32_t id, const SString& name);
    bool IsTyping() const { return typingFlag_; }
    // The chat font (the online settings' "ChatFont").
    const Font& GetChatFont() const { return chatFont_; }

    // The four display filters of the list.
    bool publicFilter = true;
    bool privateFilter = true;
    bool channelsFilter = true;
    bool friendsFilter = true;

    // ---- Framework ----
    void ArrangeClient() override;
    void PaintClient() override;
    bool ProcessCommandMsg(unsigned long command) override;
    void ChangeBackgroundTexture(const Texture& texture) override;

protected:
    // The recipients' names (or channel, room, observers) as the echo shows them.
    SString GetRecipientText();
    // The own echo of a sent text.
    ClientChatData MakeEchoLine(const SString& text) const;

    std::vector<std::int32_t> recipients_;
    int mode_ = kModePlayers;

private:
    // Whether the optional tooltips show (the design's optional-pane switch, early starts).
    static bool ShowsOptionalTips();
    void StartTypingNotice();
    // Whether the line went out; a line that did not stays in the input.
    bool SendInMode(const SString& text);
    bool SendPrepared(const SString& text, int lineMode);
    void LayoutChildren();

    bool withChooser_;
    std::unique_ptr<ChatList> list_;
    std::unique_ptr<ChatEdit> input_;
    std::unique_ptr<ReceiversWinEx> chooser_;
    std::unique_ptr<EmoticonBar> emoticonBar_;
    std::unique_ptr<EmoticonBarButton> barButton_;
    std::int32_t channelId_ = 0;
    SString channelName_;
    std::int32_t typingPartner_ = 0;
    bool typingFlag_ = false;
    Font chatFont_;
    // Where the prompt and the input sit, from the last layout.
    int inputTop_ = 0;
    bool chatPartsShown_ = true;
};
