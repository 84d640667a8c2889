/*
 * Runs one rated game from Start through StartGame to Finish or Cancel, with the stake beside it.
 * Each end goes through Cancel, which clears the running flag, so a game is counted at most once
 * and the destructor then has nothing to report.
 */
#include "app/play/quarn/seriousgamesession.h"

namespace {

// Game results as the game header numbers them.
constexpr int kSessionWhiteWon = 2;
constexpr int kSessionNoResult = 3;

} // namespace

void RatedGameState::Start() {
    stakeFactor = 1;
    doublingMarks = 0;
    active = true;
}

void RatedGameState::OnDoubling(std::uint32_t mark) {
    if (!active)
        return;
    // Two accepted doublings take the stake from 1 to 4; the marks are collected as bits.
    stakeFactor *= 2;
    doublingMarks |= mark;
}

SeriousGameSession::~SeriousGameSession() {
    if (running && abandoned)
        abandoned();
}

void SeriousGameSession::AddEngineRating(EngineStrength& strength, std::int32_t engineRating) {
    if (engineRating > 0)
        strength.fullElo = engineRating;
}

void SeriousGameSession::Start(RatedGames& games, const SString& name, std::int32_t rating) {
    record = &games;
    user = name;
    engineRating = rating;
    stake.End();
    state = kIdle;
    running = true;
}

void SeriousGameSession::StartGame() {
    if (!running)
        return;
    stake.Start();
    state = kCancellable;
}

void SeriousGameSession::Cancel() {
    record = nullptr;
    stake.End();
    state = kIdle;
    running = false;
}

bool SeriousGameSession::Finish(int result, bool userWhite) {
    if (!running || result < 0 || result >= kSessionNoResult)
        return false;
    // Cancel clears the record pointer, so it is copied first. The session is already idle when
    // the award callback runs; the user's name and the engine's rating survive Cancel.
    RatedGames* games = record;
    Cancel();
    if (tournamentGame || games == nullptr)
        return true;
    // Results count from White's side, so Black's score is mirrored: 0 becomes 2, and a draw stays
    // 1.
    const int score = userWhite ? result : kSessionWhiteWon - result;
    // Title and result list must be read before AddResult changes them.
    const std::int32_t titleBefore = games->GetStats(user).title;
    const bool firstGame = games->GetResultList(user).empty();
    const RatedGameStats after = games->AddResult(user, score, !userWhite, engineRating);
    // The first game only places the user; later a rising title is an award.
    if (!firstGame && after.title > titleBefore && showAward)
        showAward("\"" + GetRatedTitleText(after.title) + "\"");
    return true;
}

Link SeriousGameSession::GetCancelHandler() {
    return Link(this, static_cast<Link::Function>(&SeriousGameSession::OnCancelRequest));
}

long SeriousGameSession::OnCancelRequest(void*) {
    if (!running)
        return 0;
    // The session ends before the callback, which therefore sees it idle. A second request returns
    // 0.
    Cancel();
    if (cancelled)
        cancelled();
    return 1;
}

void SeriousGameSession::OnDoubling(std::uint32_t mark) {
    if (!running || !stake.IsActive())
        return;
    stake.OnDoubling(mark);
    state = kCommitted;
}
