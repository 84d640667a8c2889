#pragma once
// PeerLinkerHost: what the peer session linker needs of the lobby that owns it: the peer manager
// whose links it hands out and the list of open sessions in which it finds the played session a
// link is for. The lobby manager implements it.
class PeerConnectionManager;
class SessionList;

class PeerLinkerHost {
public:
    // The lobby's peer manager; null while the lobby has none.
    virtual PeerConnectionManager* GetLinkerPeers() const = 0;
    // The lobby's open sessions.
    virtual SessionList& GetLinkerSessions() = 0;

protected:
    ~PeerLinkerHost() = default;
};
