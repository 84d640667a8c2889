#pragma once
// Live publishing: republishes played games while they run. The user-interface thread copies the
// watched games into the publisher whenever their ply count changes (CaptureGames); a worker
// thread polls every 250 ms and publishes the latest copy on a change, and at the latest after
// 480 quiet polls (two minutes), as script pages, the applet page with its current-game file and
// the game-info file, then uploads them.
#include "app/chess/rzgame.h"
#include "app/publishing/htmlpublishoptions.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class HTMLManager;

class LivePublisher {
public:
    // The watched games' requests: publish now (the game window's publish key) and a full
    // refresh (its refresh key, which asks to publish now as well).
    struct PublishRequests {
        bool publishNow = false;
        bool refresh = false;
    };
    // Copies the published games (user-interface thread) and answers their total ply count
    // and the requests made since the last capture; the source hands each request over once.
    using GameCapture =
        std::function<std::vector<RZGame>(std::int32_t& plyTotal, PublishRequests& requests)>;
    // Reads the watched game's clocks (user-interface thread): White's and Black's time left in
    // hundredths; false when the game has no clocks that count down.
    using ClockCapture = std::function<bool(std::array<std::int32_t, 2>& hundredths)>;
    static constexpr int kQuietPasses = 480;
    static constexpr std::chrono::milliseconds kPassLength{250};

    explicit LivePublisher(GameCapture capture);

    // Binds the publisher to the generator: the upload mask of the live switches and, with the
    // game-info file, the time stamp.
    void Prepare(HTMLManager& generator);
    void SetOptions(const HtmlPublishOptions& options);
    // Takes the watched game's clocks: each capture reads them, and the live files of the
    // publications that follow carry them when the options publish clocks.
    void TakeClock(ClockCapture source);
    // Stops reading the clocks; the live files carry none from then on.
    void ReleaseClock();
    // User-interface thread: takes a copy of the games when their plies changed or a
    // publication was asked for, and the clocks' times whenever a clock is taken.
    void CaptureGames();
    // A time in hundredths as the live files' clock value (hours × 1000000 + minutes × 10000 +
    // seconds × 100 + hundredths); a negative time counts as 0.
    static std::int32_t ClockValue(std::int32_t hundredths);
    // Whether a new copy arrived since the last publication.
    bool HasChanged();
    // The latest copy of the games.
    std::vector<RZGame> SnapshotGames();
    // Whether a publication or a full refresh was asked for since the last publication.
    bool AnyPublishNow();
    bool AnyRefresh();
    // The requests are served: the publication that follows clears them.
    void ClearPublishNow();
    void ClearRefresh();
    // One poll: publishes on a change or after kQuietPasses quiet polls; true when it did.
    bool Pass();
    // The worker's loop: a poll every kPassLength until a stop is asked for.
    void Run();
    // Asks the loop to end after the running pass (a stop during the sleep publishes nothing).
    void RequestStop() { stopRequested = true; }
    bool IsRunning() const { return running; }
    int GetPublications() const { return publications; }

private:
    void Publish(const std::vector<RZGame>& games);

    void CaptureClocks();

    GameCapture capture;
    ClockCapture clockSource;
    HTMLManager* generator = nullptr;
    HtmlPublishOptions options;
    std::mutex gamesMutex;
    std::vector<RZGame> games;
    PublishRequests requests;
    std::optional<std::array<std::int32_t, 2>> clocks; // clock values, none without a clock
    std::int32_t lastPlyTotal = -1;
    std::uint64_t captured = 0;
    std::uint64_t published = 0;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};
    std::atomic<int> publications{0};
    int tickCounter = 0;
};
