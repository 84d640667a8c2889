#pragma once
// LobbySessionHost: the lobby manager as its game sessions see it (SessionHost). It sends
// through the manager, answers the own user and the room's players, asks the manager's
// questions, and runs each session's delay queue on a lobby timer of the manager's clock. A
// session that closes leaves the manager's list here; it is deleted when the next one closes or
// the host goes, never while its own Close runs.
#include "app/online/lobbybase/lobbyclock.h"
#include "app/online/models/sessionhost.h"
#include "framework/base/link.h"

#include <map>
#include <memory>
#include <vector>

class LobbyManager;

class LobbySessionHost : public SessionHost, public LinkHdl {
public:
    explicit LobbySessionHost(LobbyManager& manager) : manager_(manager) {}
    ~LobbySessionHost() override;

    int Send(const SocketsMessage& message, std::int32_t sendFlag) override;
    int SendAndPump(const SocketsMessage& message) override;
    bool SendRoomMoves(const RZGame& game) override;
    void SendRoomText(const SString& text) override;
    bool MaySetRoomMoves() const override;
    std::int32_t GetOwnId() const override;
    SString GetOwnName() const override;
    std::uint32_t GetOwnStatus() const override;
    bool IsSysop() const override;
    std::int32_t GetOwnRankCode() const override;
    bool IsGuest() const override;
    bool WantsElectronicBoard() const override;
    bool IsVariantAllowed(int variant) const override;
    SString GetUserName(std::int32_t userId) const override;
    const PlayerItem* FindPlayer(std::int32_t userId) const override;
    void RemoveSession(GameSession& session) override;
    void Reconnect() override;
    bool AskYesNo(const SString& question) override;
    void ShowInfo(const SString& text) override;
    void Broadcast(std::int32_t kind) override;
    std::uint32_t Now() const override;
    void SetDelayTimer(ActionDelayQueue& queue, bool running) override;

    LobbyManager& GetManager() const { return manager_; }
    // Deletes the sessions that closed.
    void DropClosed() { closed_.clear(); }

private:
    long OnDelayTimer(void* timer);

    LobbyManager& manager_;
    std::map<ActionDelayQueue*, std::unique_ptr<LobbyTimer>> timers_;
    std::vector<std::unique_ptr<GameSession>> closed_;
};
