/*
 * Runs a director's and a player's lobby against one loopback server and lets a test wait until
 * what the director sent has gone through. Start logs both on, one after the other, and the calls
 * after it rely on its success. Settle sends a marker behind the test's own messages and pumps
 * until the server's lines and the player's record both show it; HasServerLine and
 * PlayerReceivedRouted then look in the same two places.
 */
#include "app/online/events/tests/eventlobbyclients.h"

#include "app/online/connection/tests/lobbyserver.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "common/testing/pumpmessages.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A manager that keeps the sub-types of the routed messages it receives.
class RoutedReceiver : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    bool Dispatch(SocketsMessage& message) override {
        // Noted before the base class handles it, so that a message the lobby itself ignores is
        // still on record.
        if (message.type == 1000)
            routed.push_back(message.subType);
        return LobbyManager::Dispatch(message);
    }
    std::vector<std::uint16_t> routed;
};

std::size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto& line) { return line.rfind(prefix, 0) == 0; }));
}

} // namespace

struct EventLobbyClients::Parts {
    // The order matters: members are destroyed in reverse, so the link goes before the director it
    // refers to, and both clients go before the server and the test bed.
    LobbyTestBed bed;
    LobbyServer server;
    LobbyManager director{LogonIdentity("director", "secret", SString()), nullptr};
    RoutedReceiver player{LogonIdentity("Guest"), nullptr};
    LobbyEventLink link{director};
};

EventLobbyClients::EventLobbyClients() : parts(std::make_unique<Parts>()) {}

EventLobbyClients::~EventLobbyClients() = default;

bool EventLobbyClients::Start() {
    if (!parts->server.Start({"--rooms", "--user", "director:secret"}, true))
        return false;
    for (LobbyManager* manager : {&parts->director, static_cast<LobbyManager*>(&parts->player)}) {
        manager->SetTrustFile(LobbyServer::Trust().caFile.c_str());
        manager->SetServerList({{"localhost", parts->server.Port(), 20}});
        manager->ConnectCurrentServer();
        // The next client connects once this one has an id and stands in its own player list.
        if (!ardenix_testing::PumpUntil([manager] {
                return manager->HasOwnId() && manager->FindPlayer(manager->GetOwnId());
            }))
            return false;
    }
    // The director sees the player in the room.
    return ardenix_testing::PumpUntil(
        [this] { return parts->director.FindPlayer(parts->player.GetOwnId()) != nullptr; });
}

EventLobby& EventLobbyClients::Director() {
    return parts->link;
}

std::int32_t EventLobbyClients::PlayerId() const {
    return parts->player.GetOwnId();
}

bool EventLobbyClients::Settle() {
    constexpr RoutedType kMarker = RoutedType::TournamentResultReport;
    const std::int32_t own = parts->director.GetOwnId();
    const std::int32_t player = parts->player.GetOwnId();
    parts->director.Send(SocketsMessage(kMarker, own, player), 0);
    ++markers;
    // The space at the end keeps an id from matching a longer one: without it, to=50 would also
    // match to=501.
    const std::string reported =
        "EVENT sub=37 from=" + std::to_string(own) + " to=" + std::to_string(player) + " ";
    const auto& routed = parts->player.routed;
    return ardenix_testing::PumpUntil([&] {
        parts->server.HasLine(reported);
        // Compares with the markers sent so far because earlier ones stay on record: the second
        // Settle waits for two lines and two messages.
        return CountStarting(parts->server.Lines(), reported) == markers &&
               static_cast<std::size_t>(std::count(routed.begin(), routed.end(), Wire(kMarker))) ==
                   markers;
    });
}

bool EventLobbyClients::HasServerLine(const std::string& prefix) {
    if (parts->server.HasLine(prefix))
        return true;
    for (const auto& line : parts->server.Lines())
        std::fprintf(stderr, "server: %s\n", line.c_str());
    return false;
}

bool EventLobbyClients::PlayerReceivedRouted(std::uint16_t subType) const {
    const auto& routed = parts->player.routed;
    return std::find(routed.begin(), routed.end(), subType) != routed.end();
}
