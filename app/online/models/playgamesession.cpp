#include "app/online/models/playgamesession.h"

#include "app/online/models/gamerecord.h"

namespace {

// Minutes from which a game without increment is no longer blitz.
constexpr std::int32_t kBlitzMinutes = 3;
// Expected seconds from which a game is slow whatever its clock.
constexpr std::int32_t kSlowSeconds = 600;

} // namespace

std::unique_ptr<PlayGameSession> PlayGameSession::Create(LobbyManager* manager,
                                                         const RZStartGameData& start) {
    auto session = std::make_unique<PlayGameSession>(start);
    session->manager = manager;
    return session;
}

bool PlayGameSession::IsSlowGame() const {
    const ClockParams& clock = start.clock;
    const bool fast = (start.flags & RZStartGameData::kTimed) &&
                      (clock.incrementSeconds <= 0 || clock.minutes < kBlitzMinutes) &&
                      clock.ExpectedSeconds() < kSlowSeconds;
    return !fast;
}

bool PlayGameSession::AcceptsStart(const RZStartGameData& other) const {
    return other.firstPlayerId == start.firstPlayerId &&
           other.secondPlayerId == start.secondPlayerId;
}

void PlayGameSession::Restart(const RZStartGameData& other) {
    start = other;
    id = other.sessionId;
    Note("Restart " + std::to_string(other.sessionId));
}

void PlayGameSession::Resume(const RZStartGameData& other) {
    start = other;
    Note("Resume " + std::to_string(other.sessionId));
}

void PlayGameSession::ResumeManually(const RZStartGameData& other, const GameRecord& game) {
    start = other;
    Note("ResumeManually " + std::to_string(other.sessionId) + " " + std::to_string(game.value1));
}
