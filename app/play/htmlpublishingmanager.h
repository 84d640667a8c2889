#pragma once
// HtmlPublishingManager: the application's publishing of played games on the web. This form
// records which play kernel is published and in which mode; the pages and their upload come
// with the HTML publishing item.
namespace GameDocument {
class PlayGameKernel;
}

class HtmlPublishingManager {
public:
    // Publishes the kernel's game (not owned; Stop before it goes) in the mode, with the XML
    // form when xml is set. A second start replaces the first.
    void Start(GameDocument::PlayGameKernel* kernel, int mode, bool xml);
    // Ends the publishing; nothing when none runs.
    void Stop();
    bool IsPublishing() const { return kernel != nullptr; }
    GameDocument::PlayGameKernel* GetKernel() const { return kernel; }
    int GetMode() const { return mode; }
    bool IsXml() const { return xml; }

private:
    GameDocument::PlayGameKernel* kernel = nullptr;
    int mode = 0;
    bool xml = false;
};

// The application's one publishing manager.
HtmlPublishingManager& GetHtmlPublishingManager();
