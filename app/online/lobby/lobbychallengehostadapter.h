#pragma once
// LobbyManager::ChallengeHostAdapter: the lobby manager as its challenge handler sees it
// (LobbyChallengeHost). Each request goes to the manager: the record of handled messages, the own
// player and his formula, the room's players and category, the foes, the stakes dialog, the
// rematch dialog over the challenger's open played game, the output, the private chat and the
// sending.
#include "app/online/lobby/lobbychallengehandler.h"
#include "app/online/lobby/lobbymanager.h"

class LobbyManager::ChallengeHostAdapter final : public LobbyChallengeHost {
public:
    explicit ChallengeHostAdapter(LobbyManager& manager) : manager_(manager) {}

    void NoteChallengeHandled(const char* handler, SocketsMessage& message) override;
    void ReportDamagedChallenge(const SocketsMessage& message) override;
    std::int32_t GetChallengeUserId() const override;
    SString GetOwnChallengeName() const override;
    bool IsChallengeGuest() const override;
    const PlayingModeSettings& GetChallengeModeSettings() const override;
    const PlayerItem* FindChallengePlayer(std::int32_t userId) const override;
    SString GetChallengeUserName(std::int32_t userId) const override;
    bool IsChallengeFoe(const SString& name) const override;
    bool PassesOwnFormula(const ChallengeItem& challenge) const override;
    LobbyRematchDialog* OpenChallengeRematch(const ChallengeItem& challenge) override;
    std::uint32_t GetChallengeRoomCategory() const override;
    bool ConfirmChallengeStakes(const ChallengeItem& challenge, const SString& challenger) override;
    void AddChallengeLine(const SString& text, std::int16_t colour, std::int16_t weight,
                          std::int32_t replyTarget) override;
    void SendChallengeChat(std::int32_t userId, const SString& text) override;
    void TellChallengesChanged() override;
    void RefreshChallengePlayer(std::int32_t userId) override;
    int SendChallengeMessage(const SocketsMessage& message) override;
    void SendChallengeOwnStatus() override;
    bool HasChallengeFriends() const override;
    void SendChallengeFriends() override;

private:
    LobbyManager& manager_;
};
