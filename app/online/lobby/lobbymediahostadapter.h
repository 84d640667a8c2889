#pragma once
// LobbyManager::MediaHostAdapter: the lobby manager as its media handler sees it
// (LobbyMediaHost). Each request goes to the manager: the record of handled messages, the own
// id and name, the sending, the output, boxes and questions, the sessions' streams, the
// allowances, the media dialogs, the reported position, the own picture and the lobby events.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymediahandler.h"

class LobbyManager::MediaHostAdapter final : public LobbyMediaHost {
public:
    explicit MediaHostAdapter(LobbyManager& manager) : manager_(manager) {}

    void NoteMediaHandled(const char* handler, SocketsMessage& message) override;
    void ReportDamagedMedia(const SocketsMessage& message) override;
    std::int32_t GetMediaUserId() const override;
    SString GetMediaUserName() const override;
    bool IsMediaGuest() const override;
    int SendMedia(const SocketsMessage& message) override;
    void AddMediaLine(const SString& text, std::int16_t colour) override;
    void ShowMediaBox(const SString& text) override;
    bool AskMediaQuestion(const SString& question) override;
    bool OpenSessionStream(const SessionPubPointData& point) override;
    bool HasMediaSession(std::int32_t sessionId) const override;
    bool IsSessionStreamPlaying(std::int32_t sessionId) override;
    void StopSessionStream(std::int32_t sessionId) override;
    AccountLimits& GetMediaLimits() override;
    void StopStreamViewing() override;
    bool EditPublishingPoint(RZPubPointData& point) override;
    bool AskLiveStreamPayment(std::int32_t first, std::int32_t second) override;
    void PostMediaRoutePoint(const GeoPosition& place) override;
    void ShowMediaGeoPosition(std::int32_t nation) override;
    void ShowGeoItems(const std::vector<GeoItem>& items) override;
    void SetOwnPhoto(const std::vector<std::uint8_t>& bytes) override;
    void NoteOwnPictureReceived() override;
    void BroadcastMediaEvent(std::int32_t kind) override;

private:
    LobbyManager& manager_;
};
