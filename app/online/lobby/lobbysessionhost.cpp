/*
 * Passes the calls of a game session on to the lobby manager and keeps two things of its own: a
 * table of timers keyed by delay queue, and a list of closed sessions awaiting deletion. Answers
 * about the own user are read from the manager's local player record at the moment of the call,
 * with a neutral value while there is none. Ticks come back through OnDelayTimer, which finds the
 * queue by the timer's address.
 */
#include "app/online/lobby/lobbysessionhost.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbyroommodel.h"
#include "app/online/lobbybase/lobbyevent.h"
#include "app/online/models/actiondelayqueue.h"
#include "app/online/models/localplayeritem.h"

namespace {

// The own record's flag that allows the variants it names.
constexpr std::uint32_t kVariantsAllowed = 0x200000;

} // namespace

// Members are destroyed in reverse order of declaration, so closed_ would go before timers_.
// Clearing here ends the timers while the closed sessions still exist.
LobbySessionHost::~LobbySessionHost() {
    timers_.clear();
}

int LobbySessionHost::Send(const SocketsMessage& message, std::int32_t sendFlag) {
    return manager_.Send(message, sendFlag);
}

// Reports 1 whatever happens to the message; the manager's call gives nothing to pass on.
int LobbySessionHost::SendAndPump(const SocketsMessage& message) {
    manager_.SendAndPump(message);
    return 1;
}

bool LobbySessionHost::SendRoomMoves(const RZGame& game) {
    return manager_.SendRoomMoves(game);
}

void LobbySessionHost::SendRoomText(const SString& text) {
    manager_.GetRoomHelper().SendRoomText(text);
}

bool LobbySessionHost::WantsElectronicBoard() const {
    const LocalPlayerItem* own = manager_.GetLocalPlayer();
    return own != nullptr && own->modeSettings.electronicBoard;
}

// Rank 0 also stands for "no own record yet", so a caller can't tell the two apart.
std::int32_t LobbySessionHost::GetOwnRankCode() const {
    const LocalPlayerItem* own = manager_.GetLocalPlayer();
    return own ? own->GetMemberRank() : 0;
}

bool LobbySessionHost::MaySetRoomMoves() const {
    return manager_.MaySetRoomMoves();
}

std::int32_t LobbySessionHost::GetOwnId() const {
    return manager_.GetOwnId();
}

SString LobbySessionHost::GetOwnName() const {
    const LocalPlayerItem* own = manager_.GetLocalPlayer();
    return own ? own->GetNameRef() : SString();
}

std::uint32_t LobbySessionHost::GetOwnStatus() const {
    const LocalPlayerItem* own = manager_.GetLocalPlayer();
    return own ? own->state : 0;
}

bool LobbySessionHost::IsSysop() const {
    return manager_.IsSysop();
}

bool LobbySessionHost::IsGuest() const {
    return manager_.IsGuest();
}

// Without an own record GetOwnStatus gives 0, so variant 0 is still allowed and variant 5 is
// refused.
bool LobbySessionHost::IsVariantAllowed(int variant) const {
    // The own record names no variant here, so only standard chess goes out.
    return variant == 0 || (GetOwnStatus() & kVariantsAllowed) != 0;
}

SString LobbySessionHost::GetUserName(std::int32_t userId) const {
    return manager_.GetUserName(userId);
}

const PlayerItem* LobbySessionHost::FindPlayer(std::int32_t userId) const {
    return manager_.FindPlayer(userId);
}

void LobbySessionHost::RemoveSession(GameSession& session) {
    // The sessions that closed before have left their Close by now.
    DropClosed();
    // Ownership moves from the manager to closed_, which keeps the object alive while its Close is
    // still on the stack. A null result adds nothing.
    if (std::unique_ptr<GameSession> closed = manager_.OnSessionClosed(&session))
        closed_.push_back(std::move(closed));
}

void LobbySessionHost::Reconnect() {
    manager_.Reconnect();
}

bool LobbySessionHost::AskYesNo(const SString& question) {
    return manager_.AskYesNo(question);
}

void LobbySessionHost::ShowInfo(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

void LobbySessionHost::Broadcast(std::int32_t kind) {
    // Like the lobby's own events: the own id as the second value.
    LobbyEvent event(kind, manager_.GetOwnId());
    manager_.Broadcast(event);
}

std::uint32_t LobbySessionHost::Now() const {
    return LobbyClock::Get().Now();
}

void LobbySessionHost::SetDelayTimer(ActionDelayQueue& queue, bool running) {
    auto found = timers_.find(&queue);
    // A stopped timer stays in the table: the queue may stop it from inside its own tick.
    if (!running) {
        if (found != timers_.end())
            found->second->Stop();
        return;
    }
    if (found == timers_.end())
        found = timers_.emplace(&queue, std::make_unique<LobbyTimer>()).first;
    LobbyTimer& timer = *found->second;
    // A timer already running is left alone, so repeated requests don't push its next tick back.
    if (!timer.IsActive())
        timer.Start(Link(this, static_cast<Link::Function>(&LobbySessionHost::OnDelayTimer)),
                    ActionDelayQueue::kTimerPeriod);
}

long LobbySessionHost::OnDelayTimer(void* timer) {
    for (auto& [queue, own] : timers_)
        if (own.get() == timer) {
            // The tick may call SetDelayTimer and add to the table; map nodes stay where they are,
            // and the loop ends right after.
            queue->OnTimer();
            break;
        }
    return 0;
}
