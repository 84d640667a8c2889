#pragma once
// The dialogs the lobby manager runs (the server log-on, the user data of a new account and the
// new-member dialog) until the log-on windows come: each answers what a caller installed (the
// program's windows, or a test's script) and is cancelled when nothing is installed.
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobby/playingmodehost.h"
#include "app/online/pubpointdata.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FriendsFoes;
class GeoItem;
class RankRequirements;
class UserListsRecord;
class LobbyManager;
namespace ChessEngine64 {
class EngineSpec;
}

// The open rematch dialog as the lobby keeps it: told when the lobby goes first, it answers
// nothing more and closes unanswered.
class LobbyRematchDialog {
public:
    virtual ~LobbyRematchDialog() = default;
    virtual void OnLobbyGone() = 0;
};

// The lobby's one open rematch dialog; the dialog is told when the slot goes with its lobby.
class RematchDialogSlot {
public:
    RematchDialogSlot() = default;
    RematchDialogSlot(const RematchDialogSlot&) = delete;
    RematchDialogSlot& operator=(const RematchDialogSlot&) = delete;
    ~RematchDialogSlot() {
        if (dialog_)
            dialog_->OnLobbyGone();
    }
    bool IsOpen() const { return dialog_ != nullptr; }
    void Keep(LobbyRematchDialog* dialog) { dialog_ = dialog; }
    void Forget() { dialog_ = nullptr; }

private:
    LobbyRematchDialog* dialog_ = nullptr;
};

struct LobbyDialogs {
    // The server log-on dialog over the identity; true when confirmed.
    std::function<bool(LogonIdentity&)> serverLogin;
    // The password dialog over the identity, asking for the current password first (none:
    // empty); true when confirmed, the identity then holding the new password and hint.
    std::function<bool(const SString& current, LogonIdentity&)> setPassword;
    // The user-data dialog in its new-account mode over the own player; true when confirmed.
    std::function<bool(LocalPlayerItem&)> userData;
    // The new-member dialog over the own player; true when confirmed.
    std::function<bool(LocalPlayerItem&)> newMember;
    // The challenge dialog over a challenge to a player of the member rank; true on OK.
    std::function<bool(ChallengeItem&, std::int16_t rank)> challenge;
    // The seek dialog with the own member rank; true on OK.
    std::function<bool(ChallengeItem&, std::int16_t rank)> seek;
    // Confirms a challenge's thalers stake against the opponent; true when confirmed.
    std::function<bool(const ChallengeItem&, const SString& opponent)> confirmStakes;
    // The challenge-formula dialog over a copy of the own formula; true on OK.
    std::function<bool(ChallengeFormula&)> challengeFormula;
    // The user-data dialog over the own player's data; true on OK.
    std::function<bool(LocalPlayerItem&)> ownData;
    // A text-input dialog with the prompt; true when confirmed with the text.
    std::function<bool(const SString& prompt, SString& text)> textInput;
    // Edits the publishing point the server offers; true on OK.
    std::function<bool(RZPubPointData& point)> pubPoint;
    // Confirms paying for a live stream (the request's two numbers); true when accepted.
    std::function<bool(std::int32_t first, std::int32_t second)> liveStreamPayment;
    // Opens the modeless rematch dialog over a challenge of the opponent of an open played game,
    // answering through the lobby; the open dialog, none when it could not open.
    std::function<LobbyRematchDialog*(LobbyManager& lobby, const ChallengeItem&,
                                      const SString& challenger)>
        rematch;
    // The server playing-mode dialog over a copy of the own playing mode, with what the lobby
    // grants and its engine robot; true on OK.
    std::function<bool(PlayingModeSettings&, PlayingModeHost&)> playingMode;
    // The engine choice of the engine robot over its engine; true when one was chosen.
    std::function<bool(ChessEngine64::EngineSpec&)> robotEngine;
    // Opens a web address the server names; without one installed the desktop's opener does.
    std::function<bool(const std::string& address)> openAddress;
    // Shows the server's statistics summary (the payload of message 41).
    std::function<void(SocketsMessage& summary)> serverStatistics;
    // Edits the friends and foes; true on OK.
    std::function<bool(FriendsFoes&)> friends;
    // Shows a player's profile (the payload of message 201) with the position the lobby's
    // list knows for him; true when his ratings are wanted.
    std::function<bool(SocketsMessage& profile, const GeoPosition& listed, bool detailedVotes)>
        personalInfo;
    // Shows what the member lacks for the next rank (message 153).
    std::function<void(const RankRequirements&)> rankInfo;
    // The member list dialog over a member list in its mode (0, 1 or 2).
    std::function<void(LobbyManager&, const UserListsRecord&, std::int32_t mode)> memberList;
    // The members of a geographic query with their places.
    std::function<void(LobbyManager&, const std::vector<GeoItem>&)> geoList;

    // The installed answers.
    static LobbyDialogs& Get();
};
