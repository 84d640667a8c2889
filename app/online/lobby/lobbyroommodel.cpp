#include "app/online/lobby/lobbyroommodel.h"

#include <algorithm>

void CallRecord::Note(const std::string& call) {
    if (calls.size() >= kKept)
        calls.erase(calls.begin(), calls.begin() + kKept / 2);
    calls.push_back(call);
}

bool CallRecord::Has(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

bool LobbyRoomHelper::PreHandle(const SocketsMessage& message) {
    switch (message.type) {
    case 153: {
        SocketsMessage copy = message;
        if (!rankRequirements.FromMessage(copy))
            rankRequirements.Clear();
        record.Note("PreHandle 153");
        return true;
    }
    case 116:
    case 155:
    case 230:
        record.Note("PreHandle " + std::to_string(message.type));
        return true;
    default:
        return false;
    }
}

void LobbyRoomHelper::ResumeRecentGame(PlayerItem* player, std::uint32_t database) {
    record.Note("ResumeRecentGame " + std::to_string(player ? player->userId : 0) + " " +
                std::to_string(database));
}
