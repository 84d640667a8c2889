#include "app/play/quarn/ratedgame.h"

#include "app/core/feedback/feedbackmanager.h"

#include <algorithm>

namespace {

// Game results as the game header numbers them.
constexpr int kRatedBlackWon = 0;
constexpr int kRatedWhiteWon = 2;
constexpr int kRatedNoResult = 3;
// What the user is told of a rated game he stops: it counts as lost, or it is not rated.
constexpr std::int32_t kStoppedLostMessage = 3752;
constexpr std::int32_t kStoppedUncountedMessage = 3753;

} // namespace

void RatedGameState::Start() {
    stakeFactor = 1;
    doublingMarks = 0;
    active = true;
}

void RatedGameState::OnDoubling(std::uint32_t mark) {
    if (!active)
        return;
    stakeFactor *= 2;
    doublingMarks |= mark;
}

RatedGame::~RatedGame() {
    if (running && view)
        view->RatedGameAbandoned();
}

void RatedGame::AddEngineRating(EngineStrength& strength, std::int32_t engineRating) {
    if (engineRating > 0)
        strength.fullElo = engineRating;
}

void RatedGame::Start(RatedResultStore& games, const SString& name, std::int32_t rating,
                      bool withDoubling) {
    store = &games;
    user = name;
    engineElo = static_cast<std::int16_t>(std::clamp(rating, 0, 0x7FFF));
    doubling = withDoubling;
    tournamentMode = false;
    userIsBlack = games.GetNextColour(name) != 0;
    const RatedGameStats stats = games.GetStatistics(name);
    capital = stats.capital;
    titleBefore = stats.title;
    doublingRight = kAnyoneDoubles;
    stake.End();
    state = kIdle;
    running = true;
}

void RatedGame::EnterTournamentMode(bool userBlack) {
    store = nullptr;
    tournamentMode = true;
    userIsBlack = userBlack;
    doubling = false;
    doublingRight = kAnyoneDoubles;
    stake.End();
    state = kIdle;
    running = true;
}

void RatedGame::StartGame() {
    if (!running)
        return;
    stake.Start();
    doublingRight = kAnyoneDoubles;
    state = kCancellable;
    // Lost until the game says otherwise: an abandoned rated game counts as lost.
    Record(userIsBlack ? kRatedWhiteWon : kRatedBlackWon, doubling ? capital - 1 : capital, false);
}

void RatedGame::Record(int result, std::int32_t withCapital, bool update) {
    if (tournamentMode || store == nullptr)
        return;
    store->RecordResult(user, userIsBlack ? 1 : 0, engineElo, result, withCapital, update);
    store->Save();
}

void RatedGame::Cancel() {
    if (running && !tournamentMode && store) {
        // Only a doubling game took its stake from the capital at the start.
        store->CancelLast(user, doubling ? stake.GetStakeFactor() : 0);
        store->Save();
    }
    Stop();
}

void RatedGame::Stop() {
    stake.End();
    state = kIdle;
    running = false;
}

bool RatedGame::GameOver(int result, bool userWhite) {
    if (!running || result < 0 || result >= kRatedNoResult)
        return false;
    if (tournamentMode || store == nullptr) {
        Stop();
        return true;
    }
    userIsBlack = !userWhite;
    const int userScore = userWhite ? result : kRatedWhiteWon - result;
    if (doubling && userScore == kRatedWhiteWon)
        capital += stake.GetStakeFactor();
    else if (doubling && userScore == kRatedBlackWon)
        capital -= stake.GetStakeFactor();
    Record(result, capital, true);
    Stop();
    const RatedGameStats after = GetUserStatistics();
    if (after.title < titleBefore && view)
        view->ShowRatedAward("\"" + GetRatedTitleText(after.title) + "\"");
    return true;
}

RatedGameStats RatedGame::GetUserStatistics() {
    if (store == nullptr)
        return RatedGameStats{};
    const RatedGameStats stats = store->GetStatistics(user);
    capital = stats.capital;
    return stats;
}

Link RatedGame::GetCancelHandler() {
    return Link(this, static_cast<Link::Function>(&RatedGame::OnCancelRequest));
}

long RatedGame::OnCancelRequest(void*) {
    if (!running)
        return 0;
    const bool taken = view && view->MayCancelRatedGame();
    // Whether the stopped game still counts: a tournament game counts nothing here.
    const bool counted = !taken && !tournamentMode && store != nullptr;
    if (taken)
        Cancel();
    else
        Stop();
    if (view)
        view->RatedGameCancelled();
    // The user stopped a game that had not ended: he is told what became of it. A program that
    // closes tells nobody.
    FeedBackManager* feedback = GetFeedBackManager();
    if (!tournamentMode && feedback && !feedback->IsClosing())
        feedback->ShowInfo(counted ? kStoppedLostMessage : kStoppedUncountedMessage);
    return 1;
}

void RatedGame::OnDoubling(std::uint32_t mark) {
    if (!running || !stake.IsActive())
        return;
    stake.OnDoubling(mark);
    state = kCommitted;
    // The next doubling belongs to the other side.
    doublingRight = static_cast<std::int32_t>(mark == kUserDoubled ? kEngineDoubled : kUserDoubled);
    if (doubling)
        Record(userIsBlack ? kRatedWhiteWon : kRatedBlackWon, capital - stake.GetStakeFactor(),
               true);
}
