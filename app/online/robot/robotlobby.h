#pragma once
// RobotLobby: what the engine account's robot needs of the lobby manager: the connection, the
// own user and his playing-mode settings, copies of the challenge and player lists, the
// challenge operations, private chat and the lobby's clock. The lobby's adapter implements it
// in the program; tests implement it with lists and a clock of their own.
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/localplayeritem.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class RobotLobby {
public:
    virtual ~RobotLobby() = default;

    virtual bool IsConnected() const = 0;
    virtual std::int32_t GetOwnId() const = 0;
    // Whether a game session of the user runs.
    virtual bool IsPlaying() const = 0;
    // The own playing-mode settings (never none while the lobby lives).
    virtual PlayingModeSettings& GetModeSettings() = 0;
    virtual std::int32_t GetVariant() const { return 0; }
    virtual void CopyChallenges(ChallengeItemList& target) const = 0;
    // The room's players who have not left.
    virtual std::vector<const PlayerItem*> GetPlayers() const = 0;
    virtual const PlayerItem* FindPlayer(std::int32_t userId) const = 0;
    virtual void AcceptChallenge(const ChallengeItem& challenge) = 0;
    virtual void DeclineChallenge(const ChallengeItem& challenge) = 0;
    virtual void WithdrawChallenge(const ChallengeItem& challenge) = 0;
    // Enters the own challenge in the list and sends it.
    virtual void IssueChallenge(const ChallengeItem& challenge) = 0;
    virtual void SendPrivateChat(std::int32_t userId, const SString& text) = 0;
    // Milliseconds since a fixed point.
    virtual std::uint32_t Now() const = 0;
    // Whole seconds since the user last touched the keyboard or the mouse.
    virtual std::int32_t UserIdleSeconds() const { return 0; }
    // Whether the server marked the account as a machine account.
    virtual bool IsMarkedMachineAccount() const { return false; }
    virtual void ApplaudPlayer(std::int32_t userId) { (void)userId; }
    // A line of the lobby's output in the colour code, bold or plain.
    virtual void AddOutputLine(const SString& text, std::int16_t colour, bool bold) {
        (void)text, (void)colour, (void)bold;
    }
    // Automatic accepts and challenges go off, and the own status tells the room.
    virtual void SwitchRobotOff() {
        GetModeSettings().autoAccept = false;
        GetModeSettings().autoChallenge = false;
    }
};
