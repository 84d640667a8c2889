/*
 * Passes the media handler's calls on to the lobby manager and the objects it holds. The adapter
 * keeps nothing but its reference to the manager, so the manager must live as long as it does.
 * Calls that need a session look it up by its id each time, and the dialogs come from the slots in
 * LobbyDialogs, where an empty slot counts as a refusal or does nothing. The own picture takes two
 * steps: it is stored in the own player, then noted as arrived, which may open the own data
 * dialog.
 */
#include "app/online/lobby/lobbymediahostadapter.h"

#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/localplayeritem.h"

void LobbyManager::MediaHostAdapter::NoteMediaHandled(const char* handler,
                                                      SocketsMessage& message) {
    manager_.Pass(handler, message);
}

void LobbyManager::MediaHostAdapter::ReportDamagedMedia(const SocketsMessage& message) {
    manager_.ReportDamaged(message);
}

std::int32_t LobbyManager::MediaHostAdapter::GetMediaUserId() const {
    return manager_.GetOwnId();
}

SString LobbyManager::MediaHostAdapter::GetMediaUserName() const {
    return manager_.ownPlayer_->GetName();
}

bool LobbyManager::MediaHostAdapter::IsMediaGuest() const {
    return manager_.IsGuest();
}

int LobbyManager::MediaHostAdapter::SendMedia(const SocketsMessage& message) {
    return manager_.Send(message);
}

void LobbyManager::MediaHostAdapter::AddMediaLine(const SString& text, std::int16_t colour) {
    manager_.AddOutputLine(text, colour, kBold);
}

void LobbyManager::MediaHostAdapter::ShowMediaBox(const SString& text) {
    manager_.ShowInfoBox(text);
}

bool LobbyManager::MediaHostAdapter::AskMediaQuestion(const SString& question) {
    return manager_.AskYesNo(question);
}

bool LobbyManager::MediaHostAdapter::OpenSessionStream(const SessionPubPointData& point) {
    return manager_.sessions_->OpenStream(point);
}

bool LobbyManager::MediaHostAdapter::HasMediaSession(std::int32_t sessionId) const {
    return manager_.HasSession(sessionId);
}

// An id without a session gives false, the same as a session whose stream stands still.
bool LobbyManager::MediaHostAdapter::IsSessionStreamPlaying(std::int32_t sessionId) {
    const GameSession* session = manager_.FindSession(sessionId);
    return session && session->IsStreamPlaying();
}

void LobbyManager::MediaHostAdapter::StopSessionStream(std::int32_t sessionId) {
    if (GameSession* session = manager_.FindSession(sessionId))
        session->StopStream();
}

// The reference is to the manager's own counters, so a change made through it holds for the whole
// lobby.
AccountLimits& LobbyManager::MediaHostAdapter::GetMediaLimits() {
    return manager_.accountLimits_;
}

void LobbyManager::MediaHostAdapter::StopStreamViewing() {
    if (manager_.streaming_)
        manager_.streaming_->player.SetViewingAllowed(false);
}

// The slot is tested before it is called, as calling an empty std::function would throw.
bool LobbyManager::MediaHostAdapter::EditPublishingPoint(RZPubPointData& point) {
    const auto& edit = LobbyDialogs::Get().pubPoint;
    return edit && edit(point);
}

bool LobbyManager::MediaHostAdapter::AskLiveStreamPayment(std::int32_t first, std::int32_t second) {
    const auto& ask = LobbyDialogs::Get().liveStreamPayment;
    return ask && ask(first, second);
}

void LobbyManager::MediaHostAdapter::PostMediaRoutePoint(const GeoPosition& place) {
    manager_.PostRoutePoint(place);
}

void LobbyManager::MediaHostAdapter::ShowMediaGeoPosition(std::int32_t nation) {
    manager_.winLink_->ShowGeoPosition(nation);
}

void LobbyManager::MediaHostAdapter::ShowGeoItems(const std::vector<GeoItem>& items) {
    const auto& dialog = LobbyDialogs::Get().geoList;
    if (!dialog)
        return;
    // Raised only once a dialog is known to exist, and held until that dialog returns.
    ModalGuard guard(manager_);
    dialog(manager_, items);
}

void LobbyManager::MediaHostAdapter::SetOwnPhoto(const std::vector<std::uint8_t>& bytes) {
    manager_.ownPlayer_->photo = bytes;
}

// The photo must be stored before this runs, because the dialog works on the own player. Opening
// it drops the request, so a further picture does not open it a second time.
void LobbyManager::MediaHostAdapter::NoteOwnPictureReceived() {
    if (manager_.ownDataRequest_.NotePicture())
        manager_.ShowOwnDataDialog();
}

void LobbyManager::MediaHostAdapter::BroadcastMediaEvent(std::int32_t kind) {
    LobbyEvent event(kind, manager_.GetOwnId());
    manager_.Broadcast(event);
}
