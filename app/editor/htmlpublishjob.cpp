/*
 * Translates a generator's publishing options into its feature word and reports stop and
 * completion to the owner. Configure has to run before Start, which does nothing without a
 * generator.
 */
#include "app/editor/htmlpublishjob.h"

#include "app/editor/htmlgenerator.h"

#include <chrono>

HtmlPublishJob::HtmlPublishJob(HtmlPublishOwner* jobOwner) : owner(jobOwner) {}

void HtmlPublishJob::NotifyStop() {
    if (owner != nullptr)
        owner->OnPublishStopped(1);
}

bool HtmlPublishJob::Configure(HtmlGenerator& target) {
    generator = &target;
    HtmlGenerator::Options& options = target.GetOptions();
    std::uint32_t features = options.publishGamePages ? kGamePages : 0;
    if (options.publishListPages)
        features |= kListPages;
    if (options.publishLivePages) {
        features |= kLivePages;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        options.publishStart = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    }
    // The feature words share bits, so they are combined with OR and not added: 899 and 0x73 give
    // 0x3F3.
    options.features = features;
    return true;
}

void HtmlPublishJob::Start() {
    if (owner != nullptr && generator != nullptr && generator->GetOptions().notifyWhenDone)
        owner->OnPublishDone(1);
}
