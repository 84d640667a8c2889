/*
 * Records which kernel is published and how, asking the registered service first if there is one.
 */
#include "app/play/htmlpublishingmanager.h"

void HtmlPublishingManager::Start(GameDocument::PlayGameKernel* published, int publishMode,
                                  bool clocks) {
    // A refused start returns here, leaving whatever was recorded before unchanged.
    if (service != nullptr && !service->StartLivePublishing(published, publishMode != 0, clocks))
        return;
    kernel = published;
    mode = publishMode;
    xml = clocks;
}

void HtmlPublishingManager::Stop() {
    if (service != nullptr)
        service->StopLivePublishing();
    kernel = nullptr;
    mode = 0;
    xml = false;
}

HtmlPublishingManager& GetHtmlPublishingManager() {
    static HtmlPublishingManager manager;
    return manager;
}
