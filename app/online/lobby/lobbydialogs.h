#pragma once
// The dialogs the lobby manager runs (the server log-on, the user data of a new account and the
// new-member dialog) until the log-on windows come: each answers what a caller installed (the
// program's windows, or a test's script) and is cancelled when nothing is installed.
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/pubpointdata.h"

#include <cstdint>
#include <functional>
#include <string>

class FriendsFoes;

struct LobbyDialogs {
    // The server log-on dialog over the identity; true when confirmed.
    std::function<bool(LogonIdentity&)> serverLogin;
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

    // The installed answers.
    static LobbyDialogs& Get();
};
