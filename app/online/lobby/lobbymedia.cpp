// The lobby manager as the media handler's host: the sessions' streams, the allowances, the
// media dialogs and questions, the reported position, the own picture and the photo cache.
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/localplayeritem.h"

void LobbyManager::NoteMediaHandled(const char* handler, SocketsMessage& message) {
    Pass(handler, message);
}

void LobbyManager::ReportDamagedMedia(const SocketsMessage& message) {
    ReportDamaged(message);
}

std::int32_t LobbyManager::GetMediaUserId() const {
    return GetOwnId();
}

SString LobbyManager::GetMediaUserName() const {
    return ownPlayer_->GetName();
}

bool LobbyManager::IsMediaGuest() const {
    return IsGuest();
}

int LobbyManager::SendMedia(const SocketsMessage& message) {
    return Send(message);
}

void LobbyManager::AddMediaLine(const SString& text, std::int16_t colour) {
    AddOutputLine(text, colour, kBold);
}

void LobbyManager::ShowMediaBox(const SString& text) {
    ShowInfoBox(text);
}

bool LobbyManager::AskMediaQuestion(const SString& question) {
    return AskYesNo(question);
}

bool LobbyManager::OpenSessionStream(const SessionPubPointData& point) {
    return sessions_->OpenStream(point);
}

bool LobbyManager::HasMediaSession(std::int32_t sessionId) const {
    return HasSession(sessionId);
}

bool LobbyManager::IsSessionStreamPlaying(std::int32_t sessionId) {
    const GameSession* session = FindSession(sessionId);
    return session && session->IsStreamPlaying();
}

void LobbyManager::StopSessionStream(std::int32_t sessionId) {
    if (GameSession* session = FindSession(sessionId))
        session->StopStream();
}

AccountLimits& LobbyManager::GetMediaLimits() {
    return accountLimits_;
}

void LobbyManager::StopStreamViewing() {
    if (streaming_)
        streaming_->player.SetViewingAllowed(false);
}

bool LobbyManager::EditPublishingPoint(RZPubPointData& point) {
    const auto& edit = LobbyDialogs::Get().pubPoint;
    return edit && edit(point);
}

bool LobbyManager::AskLiveStreamPayment(std::int32_t first, std::int32_t second) {
    const auto& ask = LobbyDialogs::Get().liveStreamPayment;
    return ask && ask(first, second);
}

void LobbyManager::PostMediaRoutePoint(std::int32_t nation) {
    PostRoutePoint(nation);
}

void LobbyManager::ShowMediaGeoPosition(std::int32_t nation) {
    winLink_->ShowGeoPosition(nation);
}

void LobbyManager::ShowGeoItems(const std::vector<GeoItem>& items) {
    const auto& dialog = LobbyDialogs::Get().geoList;
    if (!dialog)
        return;
    ModalGuard guard(*this);
    dialog(*this, items);
}

void LobbyManager::SetOwnPhoto(const std::vector<std::uint8_t>& bytes) {
    ownPlayer_->photo = bytes;
}

void LobbyManager::NoteOwnPictureReceived() {
    ownPictureReceived_ = true;
    if (ownDataRequested_ && ownRecordReceived_)
        ShowOwnDataDialog();
}

PhotoIconManager* LobbyManager::GetPhotoCache() {
    return photoIcons_.get();
}

void LobbyManager::TellPhotosChanged() {
    PostPhotoEvents();
}
