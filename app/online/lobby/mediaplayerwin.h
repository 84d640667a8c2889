#pragma once
// MediaPlayerWin: the player of server streams as the lobby keeps it, and its server kind
// ServerMediaPlayerWin: the room's channel list, the address it plays, the watching notices to
// the server and the rating request of a game broadcast. It holds no window: the lobby's
// streaming pane shows what it plays and hands it its commands, so that the lobby manager and
// its streaming helper reach it without a window. The script commands of a stream replay on
// a game kernel's board.
#include "app/game/gamekernel/mediaplayback.h"
#include "app/online/connection/messagekind.h"
#include "app/online/pubpointdata.h"
#include "app/online/streaming/mediaserverurl.h"

#include <cstdint>
#include <functional>
#include <vector>

class LobbyManager;
namespace GameDocument {
class GameKernel;
}

// As the kernel's media player it tells the kernel the play state; a live stream has no
// position to seek and never waits.
class MediaPlayerWin : public MediaPlayer {
public:
    // The script command types: a game action as six-bit text, one as hex text, a control
    // record.
    static constexpr const char* kGameActionType = "GA";
    static constexpr const char* kTextActionType = "TEXT";
    static constexpr const char* kControlType = "COMMAND";
    // The button of a tool bar whose text the player sets, and that text.
    static constexpr unsigned kTextButton = 1218;
    static constexpr std::int32_t kMsgTextButton = 2712;
    // The tool bar of the pane that shows the player, as the player changes it: gives the
    // button of the command the text; a bar without such a button stays as it is.
    using ToolBarText = std::function<void(unsigned command, const SString& text)>;

    bool IsPlaying() const override { return playing_; }
    double GetPosition() const override { return 0.0; }
    void Seek(double) override {}
    bool IsWaiting() const override { return false; }
    void LeaveWaiting() override {}
    // Starts playing what was opened; OnPlaying tells when it starts.
    void Play();
    // Stops; OnStopped follows.
    void Stop();
    // Pauses when playing, else starts playing.
    void PauseOrResume();
    // The address to play next.
    void OpenMediaFile(const SString& address);
    const SString& GetOpenedAddress() const { return opened_; }
    // Told of every change of the address or the play state (the pane that shows it).
    void SetChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }
    // Whether the streams are live server streams (never resumed at a stored position).
    virtual bool IsOnline() const { return false; }
    // The tool bar of the pane that shows the player; none: the player changes no bar.
    void SetToolBar(ToolBarText bar) { toolBar_ = std::move(bar); }
    bool HasToolBar() const { return static_cast<bool>(toolBar_); }
    // With a tool bar, its button 1218 gets text 2712; an exception is shown as information.
    void UpdateButtonText();

    // The board the stream's commands replay on (not owned; none: nothing replays).
    void SetGameKernel(GameDocument::GameKernel* kernel) { kernel_ = kernel; }
    GameDocument::GameKernel* GetGameKernel() const { return kernel_; }
    // A script command of the stream: a game action ("GA", "TEXT") the replay kernel performs
    // with this player as its media player, a control record ("COMMAND") it runs; other types
    // are ignored.
    virtual void SendGameActionToBoard(const SString& type, const SString& data);

protected:
    // The kernel a command replays on: the attached one.
    virtual GameDocument::GameKernel* ReplayKernel() const { return kernel_; }
    virtual void OnPlaying() {}
    virtual void OnStopped() {}
    void Changed() const;

private:
    bool playing_ = false;
    GameDocument::GameKernel* kernel_ = nullptr; // not owned
    SString opened_;
    std::function<void()> listener_;
    ToolBarText toolBar_;
};

class ServerMediaPlayerWin : public MediaPlayerWin {
public:
    // Commands of the pane.
    static constexpr unsigned kCmdPlayChannel = 1145;
    static constexpr unsigned kCmdStop = 1146;
    static constexpr unsigned kCmdRestart = 1147;
    static constexpr unsigned kCmdPause = 1148;
    // Messages it sends.
    static constexpr std::uint16_t kMsgStartWatching = Wire(MessageType::StartWatching);
    static constexpr std::uint16_t kMsgStopWatching = Wire(MessageType::StopWatching);
    static constexpr std::uint16_t kSubRatingRequest = Wire(RoutedType::StreamRatingRequest);
    // A listed point without a host plays from this media host.
    static constexpr const char* kDefaultMediaHost = "localhost";
    // The room flag of a room that carries media.
    static constexpr std::uint32_t kRoomMediaFlag = 0x80000;
    // The address scheme of the media host's streams.
    static constexpr const char* kStreamScheme = "rtsp://";

    void SetLobbyManager(LobbyManager* manager) { manager_ = manager; }
    LobbyManager* GetLobbyManager() const { return manager_; }
    // Whether this client's own recorder broadcasts (a single channel is then not played).
    void SetRecordingTest(std::function<bool()> test) { recordingTest_ = std::move(test); }
    // Whether the pane lists channels (else it plays its own point).
    void SetWithChannelList(bool with) { withChannelList_ = with; }
    bool HasChannelList() const { return withChannelList_; }

    // Remembers whether the viewing is paid for; a refused viewing stops the playback.
    void SetViewingAllowed(bool allowed);
    bool IsViewingAllowed() const { return viewingAllowed_; }
    // The session owner's switch of the play commands; off also stops.
    void SetControlsEnabled(bool enabled);
    bool AreControlsEnabled() const { return controlsEnabled_; }
    // The game session whose broadcast plays (-1 none).
    void SetGameSession(std::int32_t sessionId) { sessionId_ = sessionId; }
    std::int32_t GetGameSession() const { return sessionId_; }
    // The own point's stream flag of a game broadcast: the broadcaster's own board is never
    // replayed on from his stream.
    static constexpr std::uint16_t kGameEventsFlag = StreamFlags::kBroadcast;
    // Replays unless the attached board is the broadcaster's own.
    void SendGameActionToBoard(const SString& type, const SString& data) override;

    // The room's channels (message 120): the list replaces the channels, the last stays
    // selected; a single channel plays unless this client broadcasts itself.
    void FillChannels(const MediaServerUrlList& points);
    const std::vector<StreamingItem>& GetChannels() const { return channels_; }
    std::int32_t GetSelected() const { return selected_; }
    void SelectChannel(std::int32_t index);
    // The selected channel's address on the media host; without a channel list the own point's.
    SString SelectedChannelUrl() const;
    const RZPubPointData& GetOwnPoint() const { return ownPoint_; }
    // The own point becomes a copy of the point (a game broadcast's, named by the server); the
    // tool bar's text follows.
    void SetPoint(const RZPubPointData& point);
    // The address of a point's stream on its media host.
    static SString StreamAddress(const RZPubPointData& point);

    // The commands 1145 to 1148; false for another.
    bool ProcessCommand(unsigned command);
    // Asks the broadcaster of the game session for a rating (routed 469).
    void RequestRating();
    // The start-watching notice (852), sent when the playing starts.
    void SendStartWatching();
    // The stop-watching notice (853), once watching started.
    void SendStopWatching();
    bool IsOnline() const override { return true; }

protected:
    void OnPlaying() override { SendStartWatching(); }
    // The attached kernel, else the board of the game session whose broadcast plays, when the
    // lobby has that session.
    GameDocument::GameKernel* ReplayKernel() const override;
    void OnStopped() override { SendStopWatching(); }

private:
    LobbyManager* manager_ = nullptr; // not owned
    std::function<bool()> recordingTest_;
    bool viewingAllowed_ = true;
    bool controlsEnabled_ = true;
    bool withChannelList_ = true;
    std::int32_t sessionId_ = -1;
    std::vector<StreamingItem> channels_;
    std::int32_t selected_ = -1;
    RZPubPointData ownPoint_;
    SString watchingName_;
    std::int32_t watchingId_ = 0;
};
