/*
 * Keeps the state of a media player, with a listener told of its changes, and feeds game actions
 * arriving with a stream to a board. The server player adds the channels of a room or session:
 * FillChannels takes the points from a message, SelectedChannelUrl turns the chosen one into an
 * address, and ProcessCommand opens and plays it. Messages about ratings and watching go out
 * through the lobby manager and are skipped without one.
 */
#include "app/online/lobby/mediaplayerwin.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/sessiongamekernel.h"

#include <string>

void MediaPlayerWin::Changed() const {
    if (listener_)
        listener_();
}

void MediaPlayerWin::Play() {
    if (playing_)
        return;
    // The flag is set and the listener told before OnPlaying runs, so both already see a playing
    // player. A second Play does nothing.
    playing_ = true;
    Changed();
    OnPlaying();
}

void MediaPlayerWin::Stop() {
    const bool was = playing_;
    playing_ = false;
    if (was)
        Changed();
    // Runs even if nothing was playing, whereas the listener hears just of a real change.
    OnStopped();
}

void MediaPlayerWin::PauseOrResume() {
    if (playing_) {
        // A pause clears the flag without calling OnStopped; resuming goes through Play, so
        // OnPlaying runs again.
        playing_ = false;
        Changed();
        return;
    }
    Play();
}

// Records the address and tells the listener; starting is left to a separate Play.
void MediaPlayerWin::OpenMediaFile(const SString& address) {
    opened_ = address;
    Changed();
}

void MediaPlayerWin::UpdateButtonText() {
    if (!toolBar_)
        return;
    try {
        toolBar_(kTextButton, GetMessageText(kMsgTextButton));
    } catch (...) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString("Exception in MediaPlayerWin::UpdateButtonText"));
    }
}

void MediaPlayerWin::SendGameActionToBoard(const SString& type, const SString& data) {
    GameDocument::GameKernel* kernel = ReplayKernel();
    if (kernel == nullptr)
        return;
    // Actions and controls take different ways into the kernel; a type that matches none of the
    // three is ignored.
    if (type == SString(kGameActionType) || type == SString(kTextActionType)) {
        // The kernel performs replayed actions through its media player: this one for the
        // command, its own one again afterwards.
        MediaPlayer* own = kernel->GetMediaPlayer();
        kernel->SetMediaPlayer(this);
        kernel->ExecuteScriptAction(type, data);
        kernel->SetMediaPlayer(own);
    } else if (type == SString(kControlType)) {
        kernel->ExecuteScriptControl(data);
    }
}

// An attached kernel comes first. Otherwise the session is looked up by id at each call and no
// pointer is kept, so a session that has closed simply yields null.
GameDocument::GameKernel* ServerMediaPlayerWin::ReplayKernel() const {
    if (GameDocument::GameKernel* attached = GetGameKernel())
        return attached;
    if (manager_ == nullptr || sessionId_ < 0 || manager_->GetSessionAssistant() == nullptr)
        return nullptr;
    GameSession* session = manager_->GetSessionAssistant()->Find(sessionId_);
    return session != nullptr ? session->GetKernel() : nullptr;
}

void ServerMediaPlayerWin::SendGameActionToBoard(const SString& type, const SString& data) {
    // The broadcaster's own board (his point carries game events) takes nothing from his own
    // stream, unless the kernel replays it.
    const GameDocument::GameKernel* attached = GetGameKernel();
    if (attached != nullptr && !attached->ReplayStateFlag() &&
        (ownPoint_.streamFlags & kGameEventsFlag) != 0)
        return;
    MediaPlayerWin::SendGameActionToBoard(type, data);
}

// Withdrawing the permission stops the player at once; giving it back starts nothing.
void ServerMediaPlayerWin::SetViewingAllowed(bool allowed) {
    viewingAllowed_ = allowed;
    if (!allowed)
        Stop();
}

void ServerMediaPlayerWin::SetControlsEnabled(bool enabled) {
    controlsEnabled_ = enabled;
    if (!enabled)
        Stop();
}

void ServerMediaPlayerWin::FillChannels(const MediaServerUrlList& points) {
    // A copy the channels are taken from, whatever becomes of the message's list.
    const MediaServerUrlList copy(points);
    channels_.clear();
    selected_ = -1;
    for (std::int32_t i = 0; i < copy.GetCount(); ++i) {
        if (i == 0) {
            ownPoint_ = *copy[0];
            if (ownPoint_.serverName.Len() == 0)
                ownPoint_.serverName = SString(kDefaultMediaHost);
        }
        channels_.emplace_back(*copy[i]);
        // The selection ends on the last point: 2 after three points, and -1 after an empty list.
        selected_ = static_cast<std::int32_t>(channels_.size()) - 1;
    }
    const bool broadcasting = recordingTest_ && recordingTest_();
    // A single channel starts by itself, unless the recording test says the user is broadcasting.
    // With several, the user has to choose.
    if (copy.GetCount() == 1 && !broadcasting) {
        OpenMediaFile(SelectedChannelUrl());
        Play();
    }
    Changed();
}

void ServerMediaPlayerWin::SelectChannel(std::int32_t index) {
    // An index out of range keeps the present selection. This check and FillChannels keep
    // selected_ either -1 or a valid index, which SelectedChannelUrl relies on.
    if (index < 0 || index >= static_cast<std::int32_t>(channels_.size()))
        return;
    selected_ = index;
    Changed();
}

void ServerMediaPlayerWin::SetPoint(const RZPubPointData& point) {
    ownPoint_ = point;
    UpdateButtonText();
}

SString ServerMediaPlayerWin::StreamAddress(const RZPubPointData& point) {
    // Empty when neither name is known; ProcessCommand tests for that before it opens anything.
    if (point.serverName.Len() == 0 && point.pointName.Len() == 0)
        return SString();
    const std::string address =
        std::string(kStreamScheme) + point.serverName.GetStr() + "/" + point.pointName.GetStr();
    return SString(address.c_str());
}

SString ServerMediaPlayerWin::SelectedChannelUrl() const {
    // The media host serves every point over the one stream scheme, also the own point that a
    // session's player opens.
    if (!withChannelList_)
        return StreamAddress(ownPoint_);
    if (selected_ < 0)
        return SString();
    return StreamAddress(channels_[static_cast<std::size_t>(selected_)].point);
}

// True means the command was one of the player's own, even if disabled controls or a room without
// media kept it from acting; false leaves it to others.
bool ServerMediaPlayerWin::ProcessCommand(unsigned command) {
    LastCommandTrace::Add(SString(("Streaming_" + std::to_string(command)).c_str()));
    switch (command) {
    case kCmdPlayChannel: {
        const bool media = manager_ && (manager_->GetCurrentRoom().flags & kRoomMediaFlag) != 0;
        if (!controlsEnabled_ || !media)
            return true;
        const SString address = SelectedChannelUrl();
        if (address.Len() != 0)
            OpenMediaFile(address);
        Play();
        UpdateButtonText();
        return true;
    }
    case kCmdStop:
        // The rating request goes out before the player stops. Stopping, unlike the other
        // commands, works with disabled controls too.
        RequestRating();
        Stop();
        return true;
    case kCmdRestart:
        if (controlsEnabled_) {
            // Play returns early while playing, so a restart has to stop first.
            Stop();
            Play();
        }
        return true;
    case kCmdPause:
        if (controlsEnabled_)
            PauseOrResume();
        return true;
    default:
        return false;
    }
}

void ServerMediaPlayerWin::RequestRating() {
    if (!manager_ || sessionId_ < 0)
        return;
    SocketsMessage request(MessageType::UserData, manager_->GetOwnId(), 1);
    request.subType = kSubRatingRequest;
    request.GetStream().WriteInt(sessionId_);
    manager_->Send(request, 0);
}

void ServerMediaPlayerWin::SendStartWatching() {
    if (!manager_)
        return;
    const LocalPlayerItem* own = manager_->GetLocalPlayer();
    // Name and id are kept so that the stop notice names the same viewer as this one, even if the
    // own record has gone by then.
    watchingName_ = own ? own->GetNameRef() : SString();
    watchingId_ = manager_->GetOwnId();
    SocketsMessage notice(kMsgStartWatching, watchingId_, 1);
    notice.GetStream().WriteString(ownPoint_.pointName);
    notice.GetStream().WriteString(watchingName_);
    manager_->Send(notice, 0);
}

void ServerMediaPlayerWin::SendStopWatching() {
    // An empty watchingName_ means no start notice with a name went out, so there is nothing to
    // end.
    if (!manager_ || ownPoint_.pointName.Len() == 0 || watchingName_.Len() == 0)
        return;
    SocketsMessage notice(kMsgStopWatching, watchingId_, 1);
    notice.GetStream().WriteString(ownPoint_.pointName);
    notice.GetStream().WriteString(watchingName_);
    manager_->Send(notice, 0);
}
