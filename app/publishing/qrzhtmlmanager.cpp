/*
 * Publishes a running game live: a timer captures copies of the game while a worker thread runs
 * the publisher's loop. StartLivePublishing settles the options, prepares the publisher and takes
 * a first capture before the thread starts. StopLivePublishing ends the parts in the order their
 * dependencies demand. The callbacks given to the publisher read the kernel pointer, so the
 * watched kernel must outlive the live run.
 */
#include "app/publishing/qrzhtmlmanager.h"

#include "app/play/playgamekernel.h"
#include "app/settings/savedhtmlparams.h"

#include <array>

namespace {

QRZHtmlManager::OptionsQuestion& Question() {
    static QRZHtmlManager::OptionsQuestion question;
    return question;
}

} // namespace

QRZHtmlManager::QRZHtmlManager() {
    GetHtmlPublishingManager().SetService(this);
}

QRZHtmlManager::~QRZHtmlManager() {
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // before the members go.
    StopLivePublishing();
    GetHtmlPublishingManager().SetService(nullptr);
}

bool QRZHtmlManager::ReadClockTimes(const ChessClock& clock,
                                    std::array<std::int32_t, 2>& hundredths) {
    // A clock that counts up has no time left to report; the output array stays untouched.
    if (clock.countUp)
        return false;
    std::int32_t toMove = clock.GetTimeLeftAtPly(clock.ply);
    if (!clock.IsStopped())
        toMove -= clock.GetElapsed();
    // The next ply belongs to the opponent, whose clock is not running, so no elapsed time is
    // taken off.
    const std::int32_t other = clock.GetTimeLeftAtPly(clock.ply + 1);
    const bool whiteToMove = clock.SideToMove() == 0;
    // White's time comes first. With White to move, 6000 left, 250 elapsed and 5500 for Black, the
    // result is 5750 and 5500.
    hundredths = {whiteToMove ? toMove : other, whiteToMove ? other : toMove};
    return true;
}

void QRZHtmlManager::SetOptionsQuestion(OptionsQuestion question) {
    Question() = std::move(question);
}

bool QRZHtmlManager::StartLivePublishing(GameDocument::PlayGameKernel* watched, bool ask,
                                         bool clocks) {
    // A second start keeps the running publication, with its kernel and options unchanged.
    if (worker != nullptr)
        return true;
    HtmlPublishOptions options =
        ask && stored != nullptr ? HtmlPublishOptions(*stored) : GetOptions();
    if (clocks)
        options.publishClocks = true;
    // Refusal returns before anything is stored or started. Without ask, no question or
    // confirmation is needed.
    if (ask && (!Question() || !Question()(options) || !options.outputConfirmed))
        return false;
    if (ask && stored != nullptr)
        options.StoreInto(*stored);
    kernel = watched;
    publisher = std::make_unique<LivePublisher>(
        [this](std::int32_t& plyTotal, LivePublisher::PublishRequests&) {
            std::vector<RZGame> games;
            plyTotal = 0;
            if (kernel != nullptr) {
                plyTotal = kernel->GetCurrentPly();
                games.push_back(kernel->GetGame());
            }
            return games;
        });
    // The generator takes the options first, so the preparation sees the live switches.
    SetOptions(options);
    publisher->Prepare(*this);
    publisher->SetOptions(options);
    if (options.publishClocks && kernel != nullptr)
        publisher->TakeClock([this](std::array<std::int32_t, 2>& hundredths) {
            return kernel != nullptr && ReadClockTimes(kernel->GetClock(), hundredths);
        });
    // Taken before the thread exists, so its first pass already has a captured game to work on.
    publisher->CaptureGames();
    captureTimer.Start(Link(this, static_cast<Link::Function>(&QRZHtmlManager::OnCaptureTimer)),
                       static_cast<unsigned long>(LivePublisher::kPassLength.count()));
    // The thread holds a bare pointer, so the publisher may be destroyed only after the join.
    worker = std::make_unique<std::thread>([live = publisher.get()] { live->Run(); });
    return true;
}

long QRZHtmlManager::OnCaptureTimer(void*) {
    if (publisher != nullptr)
        publisher->CaptureGames();
    captureTimer.Start();
    return 0;
}

void QRZHtmlManager::StopLivePublishing() {
    captureTimer.Stop();
    // The request must come before the join, which would otherwise wait for a loop that nobody
    // told to end.
    if (publisher != nullptr)
        publisher->RequestStop();
    if (worker != nullptr) {
        worker->join();
        worker.reset();
    }
    if (publisher != nullptr)
        publisher->ReleaseClock();
    publisher.reset();
    kernel = nullptr;
}
