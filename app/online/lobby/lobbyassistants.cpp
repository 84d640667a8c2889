#include "app/online/lobby/lobbyassistants.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

namespace {

std::string Describe(const char* what, const SocketsMessage& message) {
    return std::string(what) + " " + std::to_string(message.type) + "/" +
           std::to_string(message.subType);
}

} // namespace

bool TournamentAssistant::OfferMessage(const SocketsMessage& message) {
    if (std::find(takes.begin(), takes.end(), message.subType) == takes.end())
        return false;
    record.Note(Describe("Take", message));
    return true;
}
