#pragma once
// ServerMediaEncoderWin: the recorder pane turned into a live broadcaster of the online lobby.
// It publishes the recording to the media host under a generated point name and announces the
// broadcast to the server, for the whole room (made for the lobby window) or for one server
// game (given its session id). Each start and stop also tells the server's leader stream.
#include "app/gamewindow/mediapanes/mediaencoderwin.h"
#include "app/online/connection/messagekind.h"
#include "app/online/lobby/streaminghelper.h"

#include <cstdint>

class LobbyManager;

// The outside streaming service a leader stream (command 1228) goes to; empty by default,
// which greys the command.
struct LeaderStreamService {
    SString host;
    SString path;
    SString streamId;
    SString groupId;
    SString parameter; // the publishing parameter
    bool IsSet() const { return host.Len() != 0; }
};

class ServerMediaEncoderWin : public MediaEncoderWin, public StreamingRecorderPane {
public:
    static constexpr unsigned kCmdClose = 1221;
    static constexpr unsigned kCmdWizard = 1222;
    static constexpr unsigned kCmdLeaderStream = 1228;
    // Messages to the server.
    static constexpr std::uint16_t kMsgGroupStart = Wire(MessageType::RoomBroadcastStart);
    static constexpr std::uint16_t kMsgGroupStop = Wire(MessageType::RoomBroadcastStop);
    static constexpr std::uint16_t kMsgGameStart = Wire(MessageType::GameBroadcastStart);
    static constexpr std::uint16_t kMsgGameStop = Wire(MessageType::GameBroadcastStop);
    static constexpr std::uint16_t kMsgStopLeader = Wire(MessageType::LeaderStreamStop);
    static constexpr std::uint16_t kMsgStartLeader = Wire(MessageType::LeaderStreamStart);
    // The room carries no media; the wizard cannot run while broadcasting.
    static constexpr int kMsgNoMedia = 2721;
    static constexpr int kMsgWizardWhileRecording = 2720;
    // The wizard button's text.
    static constexpr int kMsgWizard = 3325;
    // Point flags.
    static constexpr std::uint16_t kBroadcastFlags = 0x60;
    static constexpr std::uint16_t kAvailableFlag = kBroadcastFlag;

    // A group broadcaster for the lobby window, or (lobby null) a game broadcaster once its
    // session id is set.
    ServerMediaEncoderWin(Window* parent, LobbyManager* manager, Window* lobby);
    ~ServerMediaEncoderWin() override;

    void Resize() override;
    bool ProcessCommandMsg(unsigned long command) override;
    bool IsRecording() const override { return MediaEncoderWin::IsRecording(); }
    void SetSessionId(std::int32_t id) { sessionId = id; }
    static void SetLeaderStreamService(const LeaderStreamService& service);
    static bool CanSendLeaderStream();

    // The own name in capitals, "0" and the tail of the start's minute and second.
    SString MakePointName() const;
    void SendStartLeader();
    void SendStopLeader();

protected:
    void ToggleRecord() override;

private:
    long OnWizardClicked(void*);
    bool IsGroup() const { return lobby != nullptr; }
    bool RoomHasMedia() const;
    void StartBroadcast();
    void StopBroadcast();
    void ToggleLeaderStream();
    // The point as it is announced, with the member's id as its author.
    PubPointData AnnouncedPoint() const;
    // Message type with the room's or the session's id and the point.
    void SendPoint(std::uint16_t type);
    void SendLeader(std::uint16_t type, const char* line);
    void Output(const char* line);

    LobbyManager* manager; // not owned
    Window* lobby;         // not owned; null for a game broadcaster
    std::unique_ptr<PushButton> wizardButton;
    std::int32_t sessionId = -1;
    bool leaderStream = false;
};

// Makes the lobby encoder pane's recorder this broadcaster.
void InstallLobbyMediaPanes();
