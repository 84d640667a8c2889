#include "devicehost/comwire32.h"

#include "devicehost/devicemessagetable.h"
#include "devicehost/devicethread.h"
#include "platform/system/messagequeue.h"

#include <pthread.h>
#include <thread>

using Comwire32::DeviceMessageTable;

namespace {

void* DeviceThreadEntry(void* block) {
    Comwire32::RunDeviceThread(static_cast<std::uint8_t*>(block));
    return nullptr;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t Ser21(std::uint32_t message) {
    return DeviceMessageTable::Get().Index(message);
}

__attribute__((visibility("default"))) std::uint32_t Ser22(std::int32_t index) {
    return DeviceMessageTable::Get().Message(index);
}

__attribute__((visibility("default"))) void Ser23(std::int32_t index, std::uint32_t window,
                                                  std::uintptr_t wParam, std::intptr_t lParam) {
    const Comwire32::DeviceThreadState* state = Comwire32::CurrentDeviceState();
    if (state && state->stop)
        return;
    if (const std::uint32_t message = DeviceMessageTable::Get().Message(index))
        plat::PostMessage(reinterpret_cast<plat::HWND>(static_cast<std::uintptr_t>(window)),
                          message, wParam, lParam);
    std::this_thread::yield();
}

__attribute__((visibility("default"))) std::uintptr_t Ser24(void* parameterBlock) {
    DeviceMessageTable::Get(); // the table exists before any device thread asks for it
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, Comwire32::DeviceThreadStackSize());
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int failed = pthread_create(&thread, &attributes, &DeviceThreadEntry, parameterBlock);
    pthread_attr_destroy(&attributes);
    return failed ? ~std::uintptr_t{0} : static_cast<std::uintptr_t>(thread);
}
}
