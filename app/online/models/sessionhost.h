#pragma once
// SessionHost: what a game session needs of the lobby manager that owns it: sending, the own
// user, names and players of the room, the user's questions and information boxes, the lobby
// events, and the clock and timer of the session's delay queue. The lobby manager's adapter
// implements it in the program; tests implement it with a clock they step by hand.
#include "framework/base/sstring.h"

#include <cstdint>

class ActionDelayQueue;
class GameSession;
class PlayerItem;
class RZGame;
class SocketsMessage;

class SessionHost {
public:
    virtual ~SessionHost() = default;

    // Posts the message to be written; the send flag is the session id to tell about the
    // write result (0 none). Answers the lobby manager's result.
    virtual int Send(const SocketsMessage& message, std::int32_t sendFlag) = 0;
    // The last message of a session that goes away: written at once (posted here).
    virtual int SendAndPump(const SocketsMessage& message) { return Send(message, 0); }
    // The game as the current room's moves (1000/751), then the room's text (115); false
    // without a room to send to.
    virtual bool SendRoomMoves(const RZGame& game) {
        (void)game;
        return false;
    }
    virtual void SendRoomText(const SString& text) { (void)text; }
    // Whether the user may set the current room's moves.
    virtual bool MaySetRoomMoves() const { return false; }
    virtual std::int32_t GetOwnId() const = 0;
    virtual SString GetOwnName() const = 0;
    // The own player record's status word.
    virtual std::uint32_t GetOwnStatus() const = 0;
    virtual bool IsSysop() const = 0;
    // The own member rank code (0 when unknown).
    virtual std::int32_t GetOwnRankCode() const { return 0; }
    virtual bool IsGuest() const = 0;
    // Whether the own player's data asks for the electronic board.
    virtual bool WantsElectronicBoard() const { return false; }
    // Standard chess always; another variant only when the own record allows it.
    virtual bool IsVariantAllowed(int variant) const = 0;
    virtual SString GetUserName(std::int32_t userId) const = 0;
    // The room's entry of the player, or none.
    virtual const PlayerItem* FindPlayer(std::int32_t userId) const = 0;
    // The session ended: the lobby takes it out of its list.
    virtual void RemoveSession(GameSession& session) = 0;
    virtual void Reconnect() = 0;
    // A yes/no question (Yes the default); true for Yes.
    virtual bool AskYesNo(const SString& question) = 0;
    virtual void ShowInfo(const SString& text) = 0;
    // Shows the information once the message loop takes its next turn; at once here.
    virtual void PostInfo(const SString& text) { ShowInfo(text); }
    // A lobby event of the kind for the own user on the event bus.
    virtual void Broadcast(std::int32_t kind) = 0;

    // Milliseconds since a fixed point (the tick count).
    virtual std::uint32_t Now() const = 0;
    // Starts the queue's 1000 ms timer (the host then calls ActionDelayQueue::OnTimer) or
    // stops it.
    virtual void SetDelayTimer(ActionDelayQueue& queue, bool running) = 0;
};
