#pragma once
// The application event bus: any part of the program announces a change, and every device
// registered on the bus hears it.
#include "app/core/threads/critseclock.h"
#include "common/pointerlist.h"

#include <cstdint>
#include <vector>

class AppEvent;

// Base of every object that wants to hear application events: it joins the global bus when
// constructed and leaves it when destroyed, so a destroyed device is never called.
class AppEventBusDevice {
public:
    // Registers on the global bus (once).
    AppEventBusDevice();
    // Leaves the global bus.
    virtual ~AppEventBusDevice();
    AppEventBusDevice(const AppEventBusDevice&) = delete;
    AppEventBusDevice& operator=(const AppEventBusDevice&) = delete;

    // Called with each event broadcast while the device is registered.
    virtual void OnAppEvent(AppEvent& event) = 0;
};

// The one bus of the program, made by the application at start. Registration, removal and
// delivery take the bus lock, so a worker thread may broadcast; delivery runs on the
// broadcasting thread.
class AppEventBus {
public:
    // Initial room of the device list.
    static constexpr std::int32_t InitialCapacity = 100;
    // Place reported with a device's exception.
    static constexpr std::int32_t ErrorPlace = 1130;

    // Becomes the global bus unless one exists.
    AppEventBus();
    // Stops being the global bus.
    ~AppEventBus();
    AppEventBus(const AppEventBus&) = delete;
    AppEventBus& operator=(const AppEventBus&) = delete;

    // Appends the device unless it is registered already.
    void Register(AppEventBusDevice* device);
    // Removes the device.
    void Unregister(AppEventBusDevice* device);
    // Stores data in the event and calls every device in registration order; devices that
    // join during the delivery hear the event later in it, devices that leave are not
    // called, and the others are called once each. An exception out of a device ends the
    // delivery and is reported as a run-time error. The caller keeps the event.
    void Broadcast(AppEvent& event, void* data);
    // The number of registered devices.
    std::int32_t GetCount();

private:
    PointerList<AppEventBusDevice> devices_{InitialCapacity, false};
    CritSecLock lock_;
    // The index of the device being called, per running delivery (they may nest).
    std::vector<std::int32_t*> cursors_;
};

// The program's event bus; null before the application made it.
AppEventBus* GetAppEventBus();
// Broadcasts the event on the global bus with no data.
void BroadcastAppEvent(AppEvent& event);
