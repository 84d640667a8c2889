#pragma once
// LobbyChatHost: the lobby manager as its chat assistant and chat channels see it (ChatHost).
// Each answer and request goes to the manager.
#include "app/online/chat/chathost.h"

class LobbyManager;

class LobbyChatHost : public ChatHost {
public:
    explicit LobbyChatHost(LobbyManager& manager) : manager_(manager) {}

    std::int32_t GetOwnId() const override;
    const LocalPlayerItem* GetLocalPlayer() const override;
    bool IsGuest() const override;
    bool IsAway() const override;
    const PlayerItem* FindPlayer(std::int32_t userId) const override;
    SString GetUserName(std::int32_t userId) const override;
    std::int32_t FindUserIdByName(const SString& name) const override;
    bool IsFriend(const SString& name) const override;
    bool IsFoe(const SString& name) const override;
    std::int32_t GetCurrentRoomId() const override;
    bool HasPlayOrTacticsSession() const override;
    void SelectChatPane() override;
    void AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight) override;
    int Send(const SocketsMessage& message, std::int32_t sendFlag) override;

private:
    LobbyManager& manager_;
};
