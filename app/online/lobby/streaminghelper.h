#pragma once
// StreamingHelper: the lobby manager's companion for live media. It takes the server's
// streaming messages (the room's channel list, picture notices, the media host), hands them to
// the lobby's streaming panes, sends the stream requests and answers the manager's questions
// about the running recorder and player. The panes are the lobby window's; the helper reaches
// them through the small interfaces below, set when the window makes them.
#include "app/online/connection/messagekind.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/mediaplayerwin.h"

#include <cstdint>
#include <functional>

class LobbyManager;
class SocketsMessage;

// The viewer's picture pane.
class StreamingPicturePane {
public:
    virtual ~StreamingPicturePane() = default;
    // A picture notice: the picture's address and its caption; the pane shows its tab.
    virtual void ShowPicture(const SString& url, const SString& caption) = 0;
};

// The broadcaster's recorder pane.
class StreamingRecorderPane {
public:
    virtual ~StreamingRecorderPane() = default;
    virtual bool IsRecording() const = 0;
};

class StreamingHelper {
public:
    // Message types and routed sub-types it takes or sends.
    static constexpr std::uint16_t kMsgRoomStreams = Wire(MessageType::RoomStreams);
    static constexpr std::uint16_t kMsgPicture = Wire(MessageType::Picture);
    static constexpr std::uint16_t kMsgRoomStreamsRequest = Wire(MessageType::RoomStreamsRequest);
    static constexpr std::uint16_t kMsgStreamRequest = Wire(MessageType::StreamRequest);
    static constexpr std::uint16_t kMsgMediaHost = Wire(MessageType::MediaHost);
    static constexpr std::uint16_t kMsgBroadcastHost = Wire(MessageType::BroadcastHost);
    static constexpr std::uint16_t kSubRatingRequest = Wire(RoutedType::StreamRatingRequest);
    static constexpr std::uint16_t kSubRating = Wire(RoutedType::StreamRating);
    static constexpr std::uint32_t kRoomMediaFlag = ServerMediaPlayerWin::kRoomMediaFlag;
    // The longest picture address and caption a notice carries.
    static constexpr std::int32_t kMaxPictureText = 1024;
    // The output line of a new stream or picture.
    static constexpr std::int32_t kMsgStreamsInRoom = 2809;
    // The lobby event of a new media host.
    static constexpr std::int32_t kMediaHostEvent = 38;
    // Days the log-on date moves on when the server names a media host.
    static constexpr std::uint32_t kLoginDays = 90;
    // The rating a viewer starts from.
    static constexpr std::int32_t kFirstRating = 2;

    // Asks the viewer to rate a broadcast (1 to 5, starting from the value given); true on OK.
    using RatingDialog = std::function<bool(std::int32_t& rating)>;

    explicit StreamingHelper(LobbyManager* manager = nullptr);

    // The streaming messages 120, 123, 914 and 916: 1 when taken, else 0.
    int PreHandle(SocketsMessage& message);
    // The routed rating request (sub-type 469): 1 when taken, else 0.
    int PreHandleRouted(SocketsMessage& message);
    // The lobby closes: the stop-watching notice goes out.
    void CloseWindows();

    // Whether the recorder pane records (the room may not be changed then).
    bool IsEncoderRecording() const;
    bool CanChangeRoom() const { return !IsEncoderRecording(); }
    bool IsPlayerPlaying() const { return player.IsPlaying(); }
    void StopPlayer() { player.Stop(); }
    // The player sends its stop-watching notice.
    void LeaveStream() { player.SendStopWatching(); }
    // Asks the server for the stream of a streamed game (type 850).
    void SendStreamRequest(std::int32_t gameId);
    // Asks for the current room's channels (type 124) when the room carries media.
    void RequestRoomStreams();

    void SetPicturePane(StreamingPicturePane* pane) { picturePane = pane; }
    void SetRecorderPane(StreamingRecorderPane* pane) { recorderPane = pane; }
    // The rating question of the program (none installed: never answered).
    static void SetRatingDialog(RatingDialog dialog);

    ServerMediaPlayerWin player;
    CallRecord record;

private:
    void TakeRoomStreams(SocketsMessage& message);
    void TakePicture(SocketsMessage& message);
    void TakeMediaHost(SocketsMessage& message, bool forBroadcasting);
    void AnswerRating(SocketsMessage& message);
    void NoteStreamsInRoom();

    LobbyManager* manager;                         // not owned
    StreamingPicturePane* picturePane = nullptr;   // not owned
    StreamingRecorderPane* recorderPane = nullptr; // not owned
};
