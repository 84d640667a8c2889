/*
 * Builds the fair-play report message and keeps the two hooks the program installs: the frame
 * switch counter and the cheating scorer. The hooks are shared by all reports, and a missing
 * counter reads as 0.
 */
#include "app/online/models/gamereport.h"

#include "app/online/models/sessionreport.h"

namespace {

GameReport::FrameSwitchCounter frameSwitchCounter;
GameReport::CheatingScorer cheatingScorer = nullptr;

// The header value of the report: the server.
constexpr std::int32_t kReportToServer = 1;

} // namespace

void GameReport::SetFrameSwitchCounter(const FrameSwitchCounter& counter) {
    frameSwitchCounter = counter;
}

void GameReport::SetCheatingScorer(CheatingScorer scorer) {
    cheatingScorer = scorer;
}

GameReport::CheatingScorer GameReport::GetCheatingScorer() {
    return cheatingScorer;
}

std::int32_t GameReport::ReadFrameSwitches() {
    // The two function pointers are tested separately, so a counter may come with only one of
    // them.
    return frameSwitchCounter.read ? frameSwitchCounter.read() : 0;
}

void GameReport::ResetFrameSwitches() {
    if (frameSwitchCounter.reset)
        frameSwitchCounter.reset();
}

SocketsMessage GameReport::ToMessage() const {
    SessionReport report;
    report.frameSwitches = frameSwitches;
    report.sessionValue = activityCount;
    report.kernelValue = cheatingScore;
    report.flags = peerLinkUsed ? SessionReport::kPeerLinkFlag : 0;
    SocketsMessage message = report.ToMessage();
    // Set on the finished message, since the session report builds the header itself.
    message.value = kReportToServer;
    return message;
}
