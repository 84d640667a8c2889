#pragma once
// LobbyEvent and WatchEvent: what the lobby core tells the rest of the program over the
// application event bus. Both carry the event class 1024 in the bus event's kind word; their own
// kind says what happened, the data points at the object concerned.
#include "app/core/events/appevent.h"

#include <cstdint>

class LobbyEvent : public AppEvent {
public:
    // The event class of lobby and watch events.
    static constexpr std::int32_t kEventClass = 1024;

    // Kinds the lobby core sends and receives.
    static constexpr std::int32_t kRoomEntered = 2;
    static constexpr std::int32_t kChallengesChanged = 3;
    static constexpr std::int32_t kPlayersListed = 8;
    static constexpr std::int32_t kPlayerAdded = 9;
    static constexpr std::int32_t kPlayerRefreshed = 10;
    static constexpr std::int32_t kOwnStatusChanged = 11;
    static constexpr std::int32_t kPlayersLeft = 16;
    static constexpr std::int32_t kNamesKnown = 33;
    static constexpr std::int32_t kLoggedOn = 35;
    static constexpr std::int32_t kSetAway = 36;

    // Kind, data and value; the second value is the value.
    LobbyEvent(std::int32_t kind, void* data, std::int32_t value)
        : AppEvent(kEventClass, 0, value), lobbyKind(kind), data(data), secondValue(value) {}
    // Kind and value without data.
    LobbyEvent(std::int32_t kind, std::int32_t value) : LobbyEvent(kind, nullptr, value) {}
    // Kind, value and a byte carried as the data word.
    LobbyEvent(std::int32_t kind, std::int32_t value, std::uint8_t byte)
        : LobbyEvent(kind, reinterpret_cast<void*>(static_cast<std::uintptr_t>(byte)), value) {}
    // Kind, object and another word as the second value.
    LobbyEvent(std::int32_t kind, void* object, std::intptr_t other, bool)
        : AppEvent(kEventClass, 0, 0), lobbyKind(kind), data(object), secondValue(other) {}

    bool IsLobbyEvent() const { return AppEvent::kind == kEventClass; }

    std::int32_t lobbyKind;
    void* data;
    std::intptr_t secondValue;
    // The sending device, set by the sender while it broadcasts.
    void* sender = nullptr;
};

// An event about a watched game; the second value stays empty.
class WatchEvent : public LobbyEvent {
public:
    WatchEvent(std::int32_t kind, void* data) : LobbyEvent(kind, data, 0, true) {}
};

// The bus event as a lobby event; null for any other event.
inline const LobbyEvent* AsLobbyEvent(const AppEvent& event) {
    const auto* lobby = dynamic_cast<const LobbyEvent*>(&event);
    return lobby && lobby->IsLobbyEvent() ? lobby : nullptr;
}

// Whether the bus event is a lobby event of the kind.
inline bool IsLobbyEventOf(const AppEvent& event, std::int32_t kind) {
    const LobbyEvent* lobby = AsLobbyEvent(event);
    return lobby && lobby->lobbyKind == kind;
}
