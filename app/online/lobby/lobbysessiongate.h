#pragma once
// LobbySessionGate: whether game sessions may open now. The connection handler keeps it closed
// while it asks about and runs an upgrade offer; the challenge and games handlers and the
// manager ask it before a game starts or a session opens.
class LobbySessionGate {
public:
    virtual bool AreSessionsAllowed() const = 0;

protected:
    ~LobbySessionGate() = default;
};
