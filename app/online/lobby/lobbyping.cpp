// Pinging players through the server and tracing the route to a host: the trace runs on a
// worker thread of its own, its lines and hops travel to the user-interface thread.
#include "app/core/events/pumpingwait.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/models/playeritemlist.h"

#include <cstdio>

namespace {

constexpr std::int16_t kColourPing = 11;
// Pings typed in a row are this far apart at least.
constexpr std::uint32_t kPingSpacing = 500;
constexpr int kTraceHops = 30;
constexpr int kTraceHopWait = 30;
constexpr int kTraceProbes = 1;

} // namespace

void LobbyManager::PingPlayer(std::int32_t userId, std::int32_t sendFlag) {
    Send(MakeMessage(MessageType::PlayerPing, GetOwnId(), userId), sendFlag);
    playerPingSentAt_ = LobbyClock::Get().Now();
}

void LobbyManager::PingPlayerByName(const SString& name) {
    if (const std::int32_t userId = FindUserIdByName(name))
        PingPlayer(userId, 0);
}

void LobbyManager::AnswerPlayerPing(SocketsMessage& message) {
    Pass("AnswerPlayerPing", message);
    Send(MakeMessage(MessageType::PlayerPingReply, GetOwnId(), message.userId));
}

void LobbyManager::HandlePingReply(SocketsMessage& message) {
    Pass("HandlePingReply", message);
    const std::uint32_t elapsed = LobbyClock::Get().Now() - playerPingSentAt_;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1fs", elapsed * 0.001);
    winLink_->ShowOutputTab();
    SString line = "Ping ";
    line += GetUserName(message.userId);
    line += " = ";
    line += seconds;
    if (const PlayerItem* player = FindPlayer(message.userId)) {
        line += ", ";
        line += static_cast<int>(player->connection & 0xFF);
        line += " line breaks";
    }
    AddOutputLine(line, kColourPing, kBold, message.userId);
    WaitPumpingMessages(kPingSpacing, false);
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
