#include "app/core/events/appeventbus.h"

#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"

#include <exception>
#include <new>

namespace {

AppEventBus* globalBus = nullptr;

} // namespace

AppEventBusDevice::AppEventBusDevice() {
    if (globalBus)
        globalBus->Register(this);
}

AppEventBusDevice::~AppEventBusDevice() {
    if (globalBus)
        globalBus->Unregister(this);
}

AppEventBus::AppEventBus() {
    if (!globalBus)
        globalBus = this;
}

AppEventBus::~AppEventBus() {
    if (globalBus == this)
        globalBus = nullptr;
}

void AppEventBus::Register(AppEventBusDevice* device) {
    const CritSecGuard guard(lock_);
    if (devices_.IndexOf(device) < 0)
        devices_.Append(device);
}

void AppEventBus::Unregister(AppEventBusDevice* device) {
    const CritSecGuard guard(lock_);
    const std::int32_t index = devices_.IndexOf(device);
    if (index < 0)
        return;
    devices_.Remove(device);
    // A running delivery keeps its place: the device after the removed one is not skipped.
    for (std::int32_t* cursor : cursors_) {
        if (index <= *cursor)
            --*cursor;
    }
}

void AppEventBus::Broadcast(AppEvent& event, void* data) {
    const CritSecGuard guard(lock_);
    event.broadcastData = data;
    std::int32_t index = 0;
    cursors_.push_back(&index);
    try {
        for (; index < devices_.GetCount(); ++index)
            devices_[index]->OnAppEvent(event);
    } catch (const std::bad_alloc&) {
        cursors_.pop_back();
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ReportRuntimeError(FeedBackManager::MemoryProblem, ErrorPlace);
        return;
    } catch (...) {
        cursors_.pop_back();
        if (FeedBackManager* manager = GetFeedBackManager())
            manager->ReportRuntimeError(ErrorPlace, event.kind);
        return;
    }
    cursors_.pop_back();
}

std::int32_t AppEventBus::GetCount() {
    const CritSecGuard guard(lock_);
    return devices_.GetCount();
}

AppEventBus* GetAppEventBus() {
    return globalBus;
}

void BroadcastAppEvent(AppEvent& event) {
    if (globalBus)
        globalBus->Broadcast(event, nullptr);
}
