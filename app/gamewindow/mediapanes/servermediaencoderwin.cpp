/*
 * Turns the recorder pane into a broadcaster that tells the lobby server when a stream starts and
 * stops. Commands arrive in ProcessCommandMsg; recording goes through ToggleRecord, which starts
 * or stops the broadcast, while ToggleLeaderStream announces a stream held by an outside service
 * and encodes nothing itself. Both fill in the pane's own point first, and the messages then carry
 * a copy of it. Whether a lobby window was given decides between room messages and game messages
 * for a broadcast. The leader service is one static object shared by all panes.
 */
#include "app/gamewindow/mediapanes/servermediaencoderwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/streaming/broadcastpointname.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/button.h"

#include <string>

namespace {

// Built on first use with an empty host, so IsSet is false until SetLeaderStreamService stores a
// service. Setter and readers share this one object.
LeaderStreamService& InstalledLeaderService() {
    static LeaderStreamService service;
    return service;
}

SString MediaHostSetting() {
    const ChessParams* chess = GetChessSettings();
    return chess ? chess->mediaHost : SString();
}

constexpr int kWizardButtonLeft = 164;
constexpr int kWizardButtonWidth = 140;
constexpr int kWizardButtonHeight = 26;

void ShowBroadcastInfo(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

} // namespace

// Registers the pane with the manager's streaming helper, which the destructor undoes. The host
// and the available flag are set here so that the point is already prepared before the wizard or a
// broadcast uses it.
ServerMediaEncoderWin::ServerMediaEncoderWin(Window* parent, LobbyManager* manager, Window* lobby)
    : MediaEncoderWin(parent), manager(manager), lobby(lobby),
      wizardButton(std::make_unique<PushButton>(this, 0)) {
    wizardButton->SetText(GetUiMessageText(kMsgWizard));
    wizardButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&ServerMediaEncoderWin::OnWizardClicked)));
    wizardButton->Show();
    EditPubPoint().serverName = MediaHostSetting();
    EditPubPoint().streamFlags |= kAvailableFlag;
    if (manager && manager->GetStreamingHelper())
        manager->GetStreamingHelper()->SetRecorderPane(this);
}

ServerMediaEncoderWin::~ServerMediaEncoderWin() {
    // The helper holds a plain pointer to this pane, so it must be cleared before the pane is
    // gone.
    if (manager && manager->GetStreamingHelper())
        manager->GetStreamingHelper()->SetRecorderPane(nullptr);
}

void ServerMediaEncoderWin::SetLeaderStreamService(const LeaderStreamService& service) {
    InstalledLeaderService() = service;
}

bool ServerMediaEncoderWin::CanSendLeaderStream() {
    return InstalledLeaderService().IsSet();
}

// False without a manager as well. ToggleRecord relies on that: StartBroadcast and StopBroadcast
// use the manager without testing it.
bool ServerMediaEncoderWin::RoomHasMedia() const {
    return manager && (manager->GetCurrentRoom().flags & StreamingHelper::kRoomMediaFlag) != 0;
}

void ServerMediaEncoderWin::Resize() {
    MediaEncoderWin::Resize();
    // Beside the record button.
    wizardButton->SetPosSizePixel(Point(kWizardButtonLeft, 0),
                                  Size(kWizardButtonWidth, kWizardButtonHeight));
}

long ServerMediaEncoderWin::OnWizardClicked(void*) {
    // Takes the same path as the menu command, so a click is traced and refused while recording in
    // the same way.
    ProcessCommandMsg(kCmdWizard);
    return 0;
}

bool ServerMediaEncoderWin::ProcessCommandMsg(unsigned long command) {
    // Traced before dispatch, so refused and unknown commands are recorded too; the wizard command
    // gives "ServerMediaEncoder_1222".
    LastCommandTrace::Add(SString(("ServerMediaEncoder_" + std::to_string(command)).c_str()));
    switch (command) {
    case kCmdRecord:
        ToggleRecord();
        return true;
    case kCmdWizard:
        if (IsRecording()) {
            ShowBroadcastInfo(SString("Cannot Run Wizard. ") +
                              GetUiMessageText(kMsgWizardWhileRecording));
            return true;
        }
        EditPubPoint().streamFlags |= kAvailableFlag;
        RunWizard();
        return true;
    case kCmdLeaderStream:
        ToggleLeaderStream();
        return true;
    case kCmdClose:
        // While recording, the command counts as handled but the pane stays visible.
        if (!IsRecording())
            Hide();
        return true;
    default:
        return MediaEncoderWin::ProcessCommandMsg(command);
    }
}

void ServerMediaEncoderWin::ToggleRecord() {
    if (!RoomHasMedia())
        ShowBroadcastInfo(GetUiMessageText(kMsgNoMedia));
    else if (IsRecording())
        StopBroadcast();
    else
        StartBroadcast();
    // Runs on every path, so the button shows the real state even when the encoder failed to
    // start.
    UpdateRecordButton();
}

// The order matters. The point is filled in first because the stop-leader message already carries
// its name. The start is announced to the server only once StartEncoding has succeeded, so members
// are not sent to a stream that does not exist.
void ServerMediaEncoderWin::StartBroadcast() {
    PubPointData& point = EditPubPoint();
    point.streamFlags |= MediaEncoder::kSaveToFile;
    point.outputFile = NextOutputFile();
    point.serverName = MediaHostSetting();
    point.pointName = MakePointName();
    // A group broadcast goes out without the script stream; a game broadcast keeps whatever the
    // flag was.
    if (IsGroup())
        point.streamFlags &= static_cast<std::uint16_t>(~MediaEncoder::kScript);
    point.streamFlags |= kBroadcastFlags;
    SendStopLeader();
    if (!StartEncoding(point))
        return;
    Output(IsGroup() ? "Group broadcast" : "Game broadcast");
    SendPoint(IsGroup() ? kMsgGroupStart : kMsgGameStart);
    manager->SendOwnStatus();
}

// Mirrors StartBroadcast: the encoder stops, the server hears of it, and the leader stream that
// was stopped at the start is started again.
void ServerMediaEncoderWin::StopBroadcast() {
    StopRecording();
    SendPoint(IsGroup() ? kMsgGroupStop : kMsgGameStop);
    manager->SendOwnStatus();
    SendStartLeader();
    EndSession();
}

void ServerMediaEncoderWin::ToggleLeaderStream() {
    const LeaderStreamService& service = InstalledLeaderService();
    if (!manager || !service.IsSet())
        return;
    // The second call ends the stream: leaderStream remembers that the start was announced. Both
    // announcements use the room messages, even in a game broadcaster.
    if (leaderStream) {
        SendPoint(kMsgGroupStop);
        leaderStream = false;
        return;
    }
    PubPointData& point = EditPubPoint();
    point.serverName = service.host;
    // With path "live", stream id "7", group id "3" and parameter "x" the name is
    // "live?StreamID=7&sg_id=3&pl_b=x". It replaces the point's name until StartBroadcast
    // generates a new one.
    const std::string name =
        std::string(service.path.GetStr()) + "?StreamID=" + service.streamId.GetStr() +
        "&sg_id=" + service.groupId.GetStr() + "&pl_b=" + service.parameter.GetStr();
    point.pointName = SString(name.c_str());
    if (IsGroup())
        point.streamFlags &= static_cast<std::uint16_t>(~MediaEncoder::kScript);
    point.streamFlags |= kAvailableFlag;
    SendPoint(kMsgGroupStart);
    leaderStream = true;
}

SString ServerMediaEncoderWin::MakePointName() const {
    const LocalPlayerItem* own = manager ? manager->GetLocalPlayer() : nullptr;
    // Depends on the current time, so a later call can give another name; StartBroadcast therefore
    // calls it once and keeps the result in the point.
    return MakeBroadcastPointName(own ? own->GetNameRef() : SString(), BroadcastStartNow());
}

// Works on a copy, so the author text entered by the user survives in the pane's point. Member 42
// is sent as "42", and "0" stands for no manager.
PubPointData ServerMediaEncoderWin::AnnouncedPoint() const {
    PubPointData form = GetPubPoint();
    form.pointText = SString(std::to_string(manager ? manager->GetOwnId() : 0).c_str());
    return form;
}

void ServerMediaEncoderWin::SendPoint(std::uint16_t type) {
    if (!manager)
        return;
    const bool game = type == kMsgGameStart || type == kMsgGameStop;
    SocketsMessage message(type, manager->GetOwnId(), 1);
    // The id comes before the point: the session id for the two game messages, the room id
    // otherwise. The session id is -1 until SetSessionId has been called.
    message.GetStream().WriteInt(game ? sessionId : manager->GetCurrentRoom().roomId);
    AnnouncedPoint().Write(message.GetStream());
    manager->Send(message, 0);
}

void ServerMediaEncoderWin::SendLeader(std::uint16_t type, const char* line) {
    if (!manager)
        return;
    Output(line);
    SocketsMessage message(type, manager->GetOwnId(), 1);
    // Here the point name takes the place that the room or session id has in SendPoint; the full
    // point follows in both.
    message.GetStream().WriteString(GetPubPoint().pointName);
    AnnouncedPoint().Write(message.GetStream());
    manager->Send(message, 0);
}

void ServerMediaEncoderWin::SendStartLeader() {
    SendLeader(kMsgStartLeader, "Start Leader");
}

void ServerMediaEncoderWin::SendStopLeader() {
    SendLeader(kMsgStopLeader, "Stop Leader");
}

void ServerMediaEncoderWin::Output(const char* line) {
    if (manager)
        manager->AddOutputLine(SString(line), LobbyManager::kColourSystem, LobbyManager::kBold);
}

void InstallLobbyMediaPanes() {
    LobbyEncoderTabWin::SetRecorderMaker([](Window* parent, LobbyManager* manager, Window* lobby) {
        auto recorder = std::make_unique<ServerMediaEncoderWin>(parent, manager, lobby);
        // Taken before the move, since the unique_ptr is empty afterwards. Both members of the
        // result refer to the same object, one as its owner and one through the pane interface.
        StreamingRecorderPane* pane = recorder.get();
        return LobbyRecorder{std::move(recorder), pane};
    });
}
