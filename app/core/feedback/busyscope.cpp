#include "app/core/feedback/busyscope.h"

#include <atomic>

#include "app/core/feedback/feedbackmanager.h"

namespace {

// Scopes open at once, in any thread, and the ready flag the outermost one found.
std::atomic<int> depth{0};
std::atomic<bool> savedReady{true};

} // namespace

BusyScope::BusyScope() {
    FeedBackManager* manager = GetFeedBackManager();
    if (depth.fetch_add(1) == 0 && manager != nullptr)
        savedReady = manager->IsReady();
    if (manager != nullptr)
        manager->SetReady(false);
}

BusyScope::~BusyScope() {
    FeedBackManager* manager = GetFeedBackManager();
    if (depth.fetch_sub(1) == 1 && manager != nullptr)
        manager->SetReady(savedReady);
}

int BusyScope::GetDepth() {
    return depth.load();
}
