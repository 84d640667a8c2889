#pragma once
// The application's HTML publishing manager: the HTML generator plus live publishing, which
// republishes a played game from a worker thread while it runs. Created at start-up; the play
// window's Publish Game starts and stops it.
#include "app/play/htmlpublishingmanager.h"
#include "app/publishing/htmlmanager.h"
#include "app/publishing/livepublisher.h"
#include "framework/base/link.h"
#include "framework/window/timer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class ChessClock;
class SavedHTMLParams;

class QRZHtmlManager : public HTMLManager, public LivePublishingService, public LinkHdl {
public:
    // Shows the options sheet on the options; true when the user confirmed it.
    using OptionsQuestion = std::function<bool(HtmlPublishOptions& options)>;

    // Registers itself as the application's live publisher.
    QRZHtmlManager();
    // Stops live publishing and unregisters.
    ~QRZHtmlManager() override;

    // The stored set the options come from and go back to (not owned).
    void SetStoredSettings(SavedHTMLParams* settings) { stored = settings; }
    // Where the options sheet comes from (the dialogs register it).
    static void SetOptionsQuestion(OptionsQuestion question);
    // The times left on a played game's chess clock, White's and Black's, in hundredths: the
    // side to move's less its running turn. False for a clock that counts up (no time control).
    static bool ReadClockTimes(const ChessClock& clock, std::array<std::int32_t, 2>& hundredths);

    // Publishes the kernel's game live: with ask, the options come from the stored set through
    // the options sheet (a cancelled sheet or output step starts nothing and stores nothing);
    // otherwise the generator's own options. True when publishing runs.
    bool StartLivePublishing(GameDocument::PlayGameKernel* kernel, bool ask, bool clocks) override;
    // Ends live publishing, waiting for a publication that is being written or uploaded.
    void StopLivePublishing() override;
    bool IsLivePublishing() const { return worker != nullptr; }
    LivePublisher* GetPublisher() const { return publisher.get(); }

private:
    long OnCaptureTimer(void*);

    SavedHTMLParams* stored = nullptr;
    GameDocument::PlayGameKernel* kernel = nullptr;
    std::unique_ptr<LivePublisher> publisher;
    std::unique_ptr<std::thread> worker;
    Timer captureTimer;
};
