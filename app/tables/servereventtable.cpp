/*
 * Reads the event's lists by treating an index at or past the player count as a bye: with 7
 * players, index 7 is one, and its name reads "(Bye)".
 */
#include "app/tables/servereventtable.h"

bool ServerEventTable::IsByePairing(const Pairing* pairing) const {
    if (!pairing)
        return false;
    return pairing->white >= GetPlayerCount() || pairing->black >= GetPlayerCount();
}

SString ServerEventTable::GetPlayerName(int index) const {
    if (index < 0 || index >= GetPlayerCount())
        return SString("(Bye)");
    return players[static_cast<std::size_t>(index)].name;
}

// Byes are counted as well, since each group adds its full size.
int ServerEventTable::GetGameCount() const {
    int count = 0;
    for (const Round& round : rounds)
        for (const auto& group : round.groups)
            count += static_cast<int>(group.size());
    return count;
}
