#pragma once
// ServerEventTable: an online event as the tournament tables read it: its players, its rounds
// with their groups of pairings, and the settings of its published table. Filled from a
// server tournament (ServerTournament::GetCrossTableHtml) or from a recorded event.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class ServerEventTable {
public:
    // Pairing systems of an event.
    enum System : int {
        AllPlayAll = 0,
        Knockout = 1,
        Swiss = 2,
        Scheveningen = 3,
        Match = 4,
        NoSystem = 5,
    };
    struct Player {
        SString name; // "Last, First"
        SString team;
        std::int16_t rating = 0;
        std::uint8_t nation = 0;
    };
    struct Pairing {
        int white = 0;
        int black = 0;
        int result = 3;
        std::uint8_t flag = 0;
    };
    struct Round {
        int number = 0; // 0: the round's place in the event
        std::vector<std::vector<Pairing>> groups;
    };

    // Whether a pairing is a bye: its white or black index lies beyond the players.
    bool IsByePairing(const Pairing* pairing) const;
    // The player's name; "(Bye)" for an index beyond the list.
    SString GetPlayerName(int index) const;
    int GetPlayerCount() const { return static_cast<int>(players.size()); }
    int GetRoundCount() const { return static_cast<int>(rounds.size()); }
    // The number of pairings over all rounds.
    int GetGameCount() const;

    SString name;
    SString director;
    SString timeControl;
    int system = Swiss;
    bool teamEvent = false;
    bool showFlags = true;
    bool scriptPages = false;
    std::vector<Player> players;
    std::vector<Round> rounds;
};
