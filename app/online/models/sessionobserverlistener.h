#pragma once
// SessionObserverListener: what a game session tells the observer lists that show its
// observers. The list implements it and registers with its session
// (GameSession::AddObserverListener); the session calls it with the entries themselves, each
// valid during the call.
class PlayerItem;

class SessionObserverListener {
public:
    virtual ~SessionObserverListener() = default;
    // The session's observers were emptied; the server is asked for them anew.
    virtual void OnObserversCleared() = 0;
    // An observer joined the session, or the lobby handed the session one of the room's players.
    virtual void OnObserverAdded(const PlayerItem& player) = 0;
    // An observer left (his entry is marked left), or a watched game's player went.
    virtual void OnObserverLeft(const PlayerItem& player) = 0;
    // The session is being destroyed: the list must not use it any more.
    virtual void OnSessionGone() = 0;
};
