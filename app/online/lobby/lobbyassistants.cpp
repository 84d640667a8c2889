#include "app/online/lobby/lobbyassistants.h"

#include "app/core/data/databuffer.h"

#include <algorithm>

namespace {

std::string Describe(const char* what, const SocketsMessage& message) {
    return std::string(what) + " " + std::to_string(message.type) + "/" +
           std::to_string(message.subType);
}

} // namespace

void LobbySessionAssistant::Open(std::int32_t id, LobbySession::Kind kind) {
    switch (kind) {
    case LobbySession::Kind::kPlay:
        sessions_[id] = std::make_unique<PlayGameSession>(id);
        break;
    case LobbySession::Kind::kTactics:
        sessions_[id] = std::make_unique<TacticGameSession>(id);
        break;
    case LobbySession::Kind::kWatch:
        sessions_[id] = std::make_unique<WatchSession>(id);
        break;
    }
}

LobbySession* LobbySessionAssistant::Find(std::int32_t id) {
    const auto found = sessions_.find(id);
    return found == sessions_.end() ? nullptr : found->second.get();
}

bool LobbySessionAssistant::HasPlayOrTacticsSession() const {
    return std::any_of(sessions_.begin(), sessions_.end(), [](const auto& entry) {
        return dynamic_cast<const PlayGameSession*>(entry.second.get()) ||
               dynamic_cast<const TacticGameSession*>(entry.second.get());
    });
}

std::int32_t LobbySessionAssistant::CloseWatchSessions() {
    record.Note("CloseWatchSessions");
    std::erase_if(sessions_, [](const auto& entry) {
        return dynamic_cast<const WatchSession*>(entry.second.get()) != nullptr;
    });
    return GetOpenCount();
}

void LobbySessionAssistant::Handle(const SocketsMessage& message) {
    record.Note(Describe("Handle", message));
}

void PeerConnectionManager::Handle(const SocketsMessage& message) {
    record.Note(Describe("Handle", message));
}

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

void GeoDataManager::Handle(const SocketsMessage& message) {
    record.Note(Describe("Handle", message));
}

int GeoDataManager::Request(std::int32_t a, std::int32_t b) {
    record.Note("Request " + std::to_string(a) + " " + std::to_string(b));
    return 1;
}

int GeoDataManager::PassPosition(std::int32_t position) {
    record.Note("PassPosition " + std::to_string(position));
    return 1;
}

namespace {

int beeps = 0;

} // namespace

void OnlineSounds::Beep() {
    ++beeps;
}

int OnlineSounds::GetBeepCount() {
    return beeps;
}

bool RZGameStatusChange::Read(DataBuffer& payload) {
    // Positions count from the buffer's 4-byte length word.
    if (payload.GetDataLength() + 4 - payload.GetPosition() < 8)
        return false;
    gameId = payload.ReadInt();
    state = payload.ReadInt();
    return true;
}
