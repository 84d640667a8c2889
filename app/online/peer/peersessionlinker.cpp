#include "app/online/peer/peersessionlinker.h"

#include "app/core/log/programlog.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/sessionlist.h"
#include "app/online/peer/peerconnectionmanager.h"
#include "app/online/peer/peerlinkerhost.h"
#include "app/online/peer/peersessionlink.h"

PeerSessionLinker::PeerSessionLinker(PeerLinkerHost& host) : host_(host) {}

PeerSessionLinker::~PeerSessionLinker() {
    PeerConnectionManager* peers = host_.GetLinkerPeers();
    if (armed_ && peers)
        peers->SetDeliveryLink(Link());
}

void PeerSessionLinker::Await(PlayGameSession& session) {
    PeerConnectionManager* peers = host_.GetLinkerPeers();
    if (!peers || session.HasPeerLink())
        return;
    // Without a link the session's letting go clears the manager's waiting for the opponent.
    session.peerReleased = [this](std::int32_t opponentId) {
        if (PeerConnectionManager* manager = host_.GetLinkerPeers())
            manager->ReleasePeer(opponentId);
        armed_ = false;
    };
    if (PeerConnection* standing = peers->FindPeer(session.GetOpponentId())) {
        // A link that no session holds keeps the use it was established with, which the
        // session now takes; a link another session holds gets one use more. The session's
        // letting go gives its use back.
        if (standing->messageLink.IsSet())
            ++standing->useCount;
        PeerSessionLink::Deliver(*standing, *peers, session);
        return;
    }
    ArmDelivery(*peers);
}

void PeerSessionLinker::ArmDelivery(PeerConnectionManager& peers) {
    peers.SetDeliveryLink(Link(this, static_cast<Link::Function>(&PeerSessionLinker::OnDelivered)));
    armed_ = true;
}

long PeerSessionLinker::OnDelivered(void* delivered) {
    armed_ = false;
    PeerConnectionManager* peers = host_.GetLinkerPeers();
    auto* connection = static_cast<PeerConnection*>(delivered);
    if (!peers || !connection)
        return 0;
    // A link no session waits for stays with the manager: a session of that opponent that
    // opens later takes it.
    if (PlayGameSession* session = FindWaitingSession(connection->peerUserId))
        PeerSessionLink::Deliver(*connection, *peers, *session);
    else
        LogAdd("Peer link kept: no played session waits for user " +
               SString(connection->peerUserId));
    // Other sessions may still wait for theirs.
    for (const auto& listed : host_.GetLinkerSessions().GetSessions()) {
        auto* play = dynamic_cast<PlayGameSession*>(listed.get());
        if (play && !play->HasPeerLink() && !play->IsFinished()) {
            ArmDelivery(*peers);
            break;
        }
    }
    return 0;
}

PlayGameSession* PeerSessionLinker::FindWaitingSession(std::int32_t opponentId) const {
    for (const auto& listed : host_.GetLinkerSessions().GetSessions()) {
        auto* play = dynamic_cast<PlayGameSession*>(listed.get());
        if (play && play->GetOpponentId() == opponentId && !play->HasPeerLink())
            return play;
    }
    return nullptr;
}
