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

bool PaymentsHelper::Offer(const SocketsMessage& message) {
    switch (message.subType) {
    case 451:
    case 452:
    case 454:
    case 472:
    case 474:
        record.Note(Describe("Take", message));
        return true;
    default:
        return false;
    }
}

bool PremiumThalersHelper::PreHandle(const SocketsMessage& message) {
    if (message.subType == 467)
        record.Note(Describe("Read", message));
    return false;
}
