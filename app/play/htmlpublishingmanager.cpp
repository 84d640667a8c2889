#include "app/play/htmlpublishingmanager.h"

void HtmlPublishingManager::Start(GameDocument::PlayGameKernel* published, int publishMode,
                                  bool xmlForm) {
    kernel = published;
    mode = publishMode;
    xml = xmlForm;
}

void HtmlPublishingManager::Stop() {
    kernel = nullptr;
    mode = 0;
    xml = false;
}

HtmlPublishingManager& GetHtmlPublishingManager() {
    static HtmlPublishingManager manager;
    return manager;
}
