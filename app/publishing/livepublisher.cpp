/*
 * Collects copies of running games on one thread and publishes them from another. CaptureGames
 * stores games, requests and clock values under gamesMutex and raises a counter; Run calls Pass,
 * which compares that counter with the one of the last publication and hands a snapshot to
 * Publish. Publish drives the generator bound by Prepare; without one, a pass only clears the
 * requests and counts itself. Publish goes by the options given to SetOptions, so both calls
 * belong before Run.
 */
#include "app/publishing/livepublisher.h"

#include "app/publishing/htmlmanager.h"

#include <algorithm>
#include <ctime>
#include <thread>

LivePublisher::LivePublisher(GameCapture gameCapture) : capture(std::move(gameCapture)) {}

// The mask is built from the generator's own options, not from the copy kept here, so the
// generator must have its options before this call.
void LivePublisher::Prepare(HTMLManager& target) {
    generator = &target;
    const HtmlPublishOptions& current = target.GetOptions();
    std::uint32_t mask = 0;
    if (current.javaApplet)
        mask |= UploadBit::kForAppletPage;
    if (current.javaScript)
        mask |= UploadBit::kForScriptPages;
    if (current.xmlCode) {
        mask |= UploadBit::kForGameInfo;
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        target.SetTimeStamp(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    }
    target.SetUploadMask(mask);
}

void LivePublisher::SetOptions(const HtmlPublishOptions& given) {
    options = given;
    if (generator != nullptr)
        generator->SetOptions(given);
}

void LivePublisher::TakeClock(ClockCapture source) {
    clockSource = std::move(source);
}

void LivePublisher::ReleaseClock() {
    clockSource = nullptr;
    // The worker reads the clock values while publishing, hence the lock; clockSource is used only
    // on the capturing side.
    const std::lock_guard<std::mutex> lock(gamesMutex);
    clocks.reset();
}

// Example: 754321 hundredths are 2 h 5 min 43.21 s and give 2054321.
std::int32_t LivePublisher::ClockValue(std::int32_t hundredths) {
    const std::int32_t time = std::max(hundredths, 0);
    const std::int32_t seconds = time / 100;
    return seconds / 3600 * 1000000 + seconds / 60 % 60 * 10000 + seconds % 60 * 100 + time % 100;
}

// The source is called before the lock is taken, so a slow one does not hold up the worker. When
// it answers false, or there is none, the earlier values are replaced by none.
void LivePublisher::CaptureClocks() {
    std::optional<std::array<std::int32_t, 2>> read;
    std::array<std::int32_t, 2> hundredths{};
    if (clockSource && clockSource(hundredths))
        read = std::array<std::int32_t, 2>{ClockValue(hundredths[0]), ClockValue(hundredths[1])};
    const std::lock_guard<std::mutex> lock(gamesMutex);
    clocks = read;
}

void LivePublisher::CaptureGames() {
    CaptureClocks();
    if (!capture)
        return;
    std::int32_t plyTotal = 0;
    PublishRequests asked;
    std::vector<RZGame> copies = capture(plyTotal, asked);
    // lastPlyTotal starts at -1, so the first capture is kept even when no move has been played
    // yet.
    if (plyTotal == lastPlyTotal && !asked.publishNow)
        return;
    lastPlyTotal = plyTotal;
    const std::lock_guard<std::mutex> lock(gamesMutex);
    games = std::move(copies);
    // Requests are merged, not overwritten, so one that still waits for its publication survives
    // later captures.
    requests.publishNow = requests.publishNow || asked.publishNow;
    requests.refresh = requests.refresh || asked.refresh;
    ++captured;
}

bool LivePublisher::AnyPublishNow() {
    const std::lock_guard<std::mutex> lock(gamesMutex);
    return requests.publishNow;
}

bool LivePublisher::AnyRefresh() {
    const std::lock_guard<std::mutex> lock(gamesMutex);
    return requests.refresh;
}

void LivePublisher::ClearPublishNow() {
    const std::lock_guard<std::mutex> lock(gamesMutex);
    requests.publishNow = false;
}

void LivePublisher::ClearRefresh() {
    const std::lock_guard<std::mutex> lock(gamesMutex);
    requests.refresh = false;
}

bool LivePublisher::HasChanged() {
    const std::lock_guard<std::mutex> lock(gamesMutex);
    return captured != published;
}

std::vector<RZGame> LivePublisher::SnapshotGames() {
    const std::lock_guard<std::mutex> lock(gamesMutex);
    // Set under the same lock as the copy: a capture that arrives during the publication leaves
    // the counters unequal, and the next pass publishes it.
    published = captured;
    return games;
}

bool LivePublisher::Pass() {
    ++tickCounter;
    if (!HasChanged() && tickCounter < kQuietPasses)
        return false;
    tickCounter = 0;
    const std::vector<RZGame> copies = SnapshotGames();
    if (generator != nullptr)
        Publish(copies);
    else {
        ClearPublishNow();
        ClearRefresh();
    }
    ++publications;
    return true;
}

void LivePublisher::Publish(const std::vector<RZGame>& copies) {
    generator->SetAnchorCounter(0);
    generator->ResetForLivePublication();
    // The generator's methods take games they may change, so they get a private copy. It must not
    // grow once the pointers into it are collected.
    std::vector<RZGame> owned = copies;
    std::vector<RZGame*> list;
    for (RZGame& game : owned)
        list.push_back(&game);
    if (options.javaScript)
        generator->PublishGames(list, SString());
    // A full refresh renews the live files' time stamp, which tells their readers to reload.
    // The current game's live file is the one carrier of the clock times: published clocks
    // write it also without the game-info file.
    if ((options.xmlCode || options.publishClocks) && !owned.empty()) {
        std::optional<std::array<std::int32_t, 2>> times;
        if (options.publishClocks) {
            const std::lock_guard<std::mutex> lock(gamesMutex);
            times = clocks;
        }
        generator->WriteLiveFiles(owned[0], static_cast<int>(owned.size()), options.xmlCode,
                                  AnyRefresh(), times ? &*times : nullptr);
    }
    if (options.javaApplet && !owned.empty()) {
        generator->WriteAppletPage();
        generator->WriteCurrentGameFile(owned[0], 0, SString("0;0;0;0;0;"));
    }
    // Cleared after AnyRefresh was read above and before the upload, so a request captured while
    // files are being sent stays set.
    ClearPublishNow();
    ClearRefresh();
    generator->UploadToDestinations();
}

void LivePublisher::Run() {
    running = true;
    while (!stopRequested) {
        std::this_thread::sleep_for(kPassLength);
        if (stopRequested)
            break;
        Pass();
    }
    running = false;
}
