#pragma once
// HtmlPublishingManager: the application's publishing of played games on the web. It records
// which play kernel is published and in which mode, and hands the start and the stop to the
// live publisher that the application registers at start-up (the HTML publishing manager).
namespace GameDocument {
class PlayGameKernel;
}

// What publishes a kernel's game live: asks for the options (when ask is set) and answers
// whether publishing runs.
class LivePublishingService {
public:
    virtual ~LivePublishingService() = default;
    virtual bool StartLivePublishing(GameDocument::PlayGameKernel* kernel, bool ask,
                                     bool clocks) = 0;
    virtual void StopLivePublishing() = 0;
};

class HtmlPublishingManager {
public:
    // Publishes the kernel's game (not owned; Stop before it goes) in the mode, with the clocks
    // when clocks is set. A second start replaces the first. With a live publisher registered,
    // publishing runs only when the publisher started (the user may cancel its options).
    void Start(GameDocument::PlayGameKernel* kernel, int mode, bool clocks);
    // Ends the publishing; nothing when none runs.
    void Stop();
    bool IsPublishing() const { return kernel != nullptr; }
    GameDocument::PlayGameKernel* GetKernel() const { return kernel; }
    int GetMode() const { return mode; }
    bool IsXml() const { return xml; }
    // The live publisher (not owned; null to unregister).
    void SetService(LivePublishingService* live) { service = live; }

private:
    GameDocument::PlayGameKernel* kernel = nullptr;
    LivePublishingService* service = nullptr;
    int mode = 0;
    bool xml = false;
};

// The application's one publishing manager.
HtmlPublishingManager& GetHtmlPublishingManager();
