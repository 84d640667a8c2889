// Pinging players by name and tracing the route to a host: the trace runs on a worker thread
// of its own, its lines and hops travel to the user-interface thread.
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"

namespace {

constexpr int kTraceHops = 30;
constexpr int kTraceHopWait = 30;
constexpr int kTraceProbes = 1;

} // namespace

void LobbyManager::PingPlayerByName(const SString& name) {
    if (const std::int32_t userId = FindUserIdByName(name))
        PingPlayer(userId, 0);
}

void LobbyManager::SendTraceHop(const SString& address) {
    SocketsMessage message = OwnRequest(MessageType::TraceHop);
    message.GetStream().WriteString(address);
    Send(message);
}

bool LobbyManager::IsTraceRunning() const {
    return traceRunning_.load();
}

bool LobbyManager::StartTraceRoute(const SString& host) {
    // One route object and one hop list: a second trace waits for the first to end.
    if (traceRunning_.exchange(true))
        return false;
    if (traceThread_.joinable())
        traceThread_.join();
    winLink_->BeginTraceRoute();
    PostOutputFromThread("Begin Trace:");
    const std::string target = host.GetStr();
    traceThread_ = std::thread([this, target] {
        std::vector<plat::CHostTraceMultiReply> hops;
        traceRoute_->Trace(target, hops, kTraceHops, kTraceHopWait, kTraceProbes);
        traceRunning_ = false;
        PostOutputFromThread("End Trace.");
    });
    return true;
}
