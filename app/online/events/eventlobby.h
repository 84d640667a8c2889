#pragma once
// EventLobby: what an online event needs of the lobby (its own user id, sending messages, the
// lobby output, the players in the lobby); LobbyEventLink gives it over the lobby manager.
// Events hold the interface, so that they build and test without a connection.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

class LobbyManager;
class PlayerItem;
class SocketsMessage;

// The playing server as the events address it: announcements go to its user id.
struct Duelhall {
    static constexpr std::int32_t kServerId = 1;
};

class EventLobby {
public:
    virtual ~EventLobby() = default;
    virtual std::int32_t GetOwnId() const = 0;
    // Sends with the send flag; answers what the lobby answers.
    virtual int Send(const SocketsMessage& message, std::int32_t sendFlag) = 0;
    virtual void AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight) = 0;
    // The player of that name (or user id) in the lobby list; null when he is not there.
    virtual const PlayerItem* FindPlayerByName(const SString& name) const = 0;
    virtual const PlayerItem* FindPlayer(std::int32_t userId) const = 0;
    // The user ids of everyone in the lobby list.
    virtual std::vector<std::int32_t> GetPlayerIds() const = 0;
    // A line of the event for everyone in the room, and the room's text page; the user sees
    // both as the room does (the server passes them to the others only).
    virtual void SendRoomLine(const SString&, std::int16_t) {}
    virtual void SendRoomText(const SString&) {}
    // The room's text as two pages: the first, which links to the second, is the one shown.
    virtual void SendRoomTexts(const SString& first, const SString& second) {
        (void)second;
        SendRoomText(first);
    }
    // The lobby manager behind the link; none for a lobby without one.
    virtual LobbyManager* GetLobbyManager() const { return nullptr; }
};

// The lobby manager as the events see it.
class LobbyEventLink : public EventLobby {
public:
    explicit LobbyEventLink(LobbyManager& lobby) : manager(lobby) {}
    std::int32_t GetOwnId() const override;
    int Send(const SocketsMessage& message, std::int32_t sendFlag) override;
    void AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight) override;
    const PlayerItem* FindPlayerByName(const SString& name) const override;
    const PlayerItem* FindPlayer(std::int32_t userId) const override;
    std::vector<std::int32_t> GetPlayerIds() const override;
    void SendRoomLine(const SString& text, std::int16_t weight) override;
    void SendRoomText(const SString& text) override;
    void SendRoomTexts(const SString& first, const SString& second) override;
    LobbyManager* GetLobbyManager() const override { return &manager; }

private:
    // The room's new text in the user's own Info tab.
    void ShowRoomText(const SString& page);

    LobbyManager& manager;
};
