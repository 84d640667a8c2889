#pragma once
// ChatHost: what the chat assistant and the chat channels need of the lobby that owns them: the
// own user and his state, the room's players and their names, the friends and foes, whether a
// game or a tactics run is on, the chat pane to bring forward, the output lines to add and the
// way to the server. The lobby manager's LobbyChatHost implements it.
#include "framework/base/sstring.h"

#include <cstdint>

class LocalPlayerItem;
class PlayerItem;
class SocketsMessage;

class ChatHost {
public:
    virtual std::int32_t GetOwnId() const = 0;
    // The own player; null before the manager has one.
    virtual const LocalPlayerItem* GetLocalPlayer() const = 0;
    virtual bool IsGuest() const = 0;
    virtual bool IsAway() const = 0;
    // The room's player with the id, or null; the name of any user the lobby knows (empty when
    // none); the id of the room's player with the name (0 when none).
    virtual const PlayerItem* FindPlayer(std::int32_t userId) const = 0;
    virtual SString GetUserName(std::int32_t userId) const = 0;
    virtual std::int32_t FindUserIdByName(const SString& name) const = 0;
    virtual bool IsFriend(const SString& name) const = 0;
    virtual bool IsFoe(const SString& name) const = 0;
    virtual std::int32_t GetCurrentRoomId() const = 0;
    // Whether a played game or a tactics run of the user is open.
    virtual bool HasPlayOrTacticsSession() const = 0;
    // Brings the chat pane of the lobby window forward.
    virtual void SelectChatPane() = 0;
    // A line of the lobby's output in the colour and weight.
    virtual void AddOutputLine(const SString& text, std::int16_t colour, std::int16_t weight) = 0;
    virtual int Send(const SocketsMessage& message, std::int32_t sendFlag) = 0;

protected:
    ~ChatHost() = default;
};
