#include "app/online/models/playgamesession.h"

namespace {

// Minutes from which a game without increment is no longer blitz.
constexpr std::int32_t kBlitzMinutes = 3;
// Expected seconds from which a game is slow whatever its clock.
constexpr std::int32_t kSlowSeconds = 600;

} // namespace

std::unique_ptr<PlayGameSession> PlayGameSession::Create(LobbyManager* manager,
                                                         const RZStartGameData& start) {
    auto session = std::make_unique<PlayGameSession>(start.sessionId);
    session->manager = manager;
    session->start = start;
    return session;
}

bool PlayGameSession::IsSlowGame() const {
    const ClockParams& clock = start.clock;
    const bool fast = (start.flags & RZStartGameData::kTimed) &&
                      (clock.incrementSeconds <= 0 || clock.minutes < kBlitzMinutes) &&
                      clock.ExpectedSeconds() < kSlowSeconds;
    return !fast;
}
