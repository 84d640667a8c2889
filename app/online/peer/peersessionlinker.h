#pragma once
// PeerSessionLinker: hands the direct links of the lobby's peer manager to the played sessions.
// A session that opens waits for a link to its opponent: one that stands already is its at
// once, else the manager's next established link is taken by the played session of that link's
// user. The session lets go of its link (or of its waiting) through the manager. Nothing is
// kept of a session: each link finds its session by the opponent's id when it arrives, so a
// session that closed meanwhile is never reached.
#include "framework/base/link.h"

#include <cstdint>

class PeerConnection;
class PeerConnectionManager;
class PeerLinkerHost;
class PlayGameSession;

class PeerSessionLinker : public LinkHdl {
public:
    // The host gives the peer manager and the sessions and outlives the linker.
    explicit PeerSessionLinker(PeerLinkerHost& host);
    // Leaves the manager's delivery link empty when it is the linker's.
    ~PeerSessionLinker();
    PeerSessionLinker(const PeerSessionLinker&) = delete;
    PeerSessionLinker& operator=(const PeerSessionLinker&) = delete;

    // The session waits for its link to the opponent; nothing when it has one.
    void Await(PlayGameSession& session);

private:
    long OnDelivered(void* connection);
    void ArmDelivery(PeerConnectionManager& peers);
    // The played session of the opponent that has no link yet, or null.
    PlayGameSession* FindWaitingSession(std::int32_t opponentId) const;

    PeerLinkerHost& host_;
    bool armed_ = false;
};
