#pragma once
// The dialogs the player lists' commands open through the lobby manager: the opponent
// information, the conduct evaluation and the staff pairing of two players. Each runs what the
// program or a test installed (its answer is injected) and answers false, showing nothing,
// while nothing is installed.
#include "app/online/records/conductvote.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

class LobbyManager;
class SocketsMessage;

// The user's results against a player: the player's name, the user's own rating results (the
// server's rating data; none while they are not at hand) and the player's user id.
class OpponentInfoDia {
public:
    using Runner = std::function<bool(OpponentInfoDia&)>;

    OpponentInfoDia(const SString& name, const SocketsMessage* results, std::int32_t userId)
        : name(name), results(results), userId(userId) {}

    // Shows the dialog; true when it was shown and closed with OK.
    bool DoModal();
    // What shows the dialog; none: nothing is shown.
    static void SetRunner(Runner runner);

    SString name;
    const SocketsMessage* results;
    std::int32_t userId;
    // The lobby whose rating data the dialog follows while it is open; none: only `results`.
    LobbyManager* lobby = nullptr;
};

// The conduct evaluation of a player with the evaluations the user has left (allowance); when
// confirmed it has filled `vote` for the player.
class CPlayerEvalDia {
public:
    using Runner = std::function<bool(CPlayerEvalDia&)>;

    CPlayerEvalDia(const SString& name, std::int32_t allowance)
        : vote(name), allowance(allowance) {}

    bool DoModal();
    static void SetRunner(Runner runner);

    ConductVote vote;
    std::int32_t allowance;
};

// A game staff pair two players to: the two names, the proposed time control (3 minutes and 2
// seconds) and the two options (rated, both on).
class PlayerPairingDia {
public:
    using Runner = std::function<bool(PlayerPairingDia&)>;

    PlayerPairingDia(const SString& first, const SString& second) : first(first), second(second) {}

    bool DoModal();
    static void SetRunner(Runner runner);

    SString first;
    SString second;
    std::int32_t minutes = 3;
    std::int32_t seconds = 2;
    bool firstOption = true;
    bool secondOption = true;
};
