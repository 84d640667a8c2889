// A stand-in for the DGT board driver in the adapter's tests: it has every entry point, keeps
// what the program sent, and raises a registered callback from a thread of its own when a test
// asks (FakeDgtRaise), as the real driver does from its reading thread.
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

using Callback = std::int32_t (*)(const char*);

namespace {

constexpr int kSlots = 13;
Callback callbacks[kSlots] = {};
std::mutex lock;
std::string lastPosition;
std::string lastClocks;
std::string lastClockMessage;
int showCalls = 0;
int hideCalls = 0;
int endDisplayCalls = 0;

// The adapter registers the status callback first whenever it loads the driver. The library
// may stay in memory from an earlier load, so that registration starts a fresh record.
void ForgetEarlierLoads() {
    lastPosition.clear();
    lastClocks.clear();
    lastClockMessage.clear();
    showCalls = 0;
    hideCalls = 0;
    endDisplayCalls = 0;
}

std::int32_t Register(int slot, Callback callback) {
    std::lock_guard<std::mutex> hold(lock);
    if (slot == 0)
        ForgetEarlierLoads();
    callbacks[slot] = callback;
    return 0;
}

void CopyOut(const std::string& text, char* buffer, int size) {
    std::lock_guard<std::mutex> hold(lock);
    std::strncpy(buffer, text.c_str(), static_cast<std::size_t>(size - 1));
    buffer[size - 1] = 0;
}

} // namespace

// Raises the callback of the slot (0 status ... 12 set-up done with Black to move, in the
// order of the registration functions) with the text from a new thread and waits for it.
FAKE_EXPORT void FakeDgtRaise(int slot, const char* text) {
    const std::string copy = text ? text : "";
    std::thread raiser([slot, copy] {
        Callback callback = nullptr;
        {
            std::lock_guard<std::mutex> hold(lock);
            callback = slot >= 0 && slot < kSlots ? callbacks[slot] : nullptr;
        }
        if (callback)
            callback(copy.c_str());
    });
    raiser.join();
}

// As FakeDgtRaise, answering what the callback returned; -1 when the slot has none.
FAKE_EXPORT std::int32_t FakeDgtRaiseAnswer(int slot, const char* text) {
    const std::string copy = text ? text : "";
    std::int32_t answer = -1;
    std::thread raiser([slot, copy, &answer] {
        Callback callback = nullptr;
        {
            std::lock_guard<std::mutex> hold(lock);
            callback = slot >= 0 && slot < kSlots ? callbacks[slot] : nullptr;
        }
        if (callback)
            answer = callback(copy.c_str());
    });
    raiser.join();
    return answer;
}

FAKE_EXPORT int FakeDgtShowCalls() {
    return showCalls;
}
FAKE_EXPORT int FakeDgtHideCalls() {
    return hideCalls;
}
FAKE_EXPORT int FakeDgtEndDisplayCalls() {
    return endDisplayCalls;
}
FAKE_EXPORT void FakeDgtLastPosition(char* buffer, int size) {
    CopyOut(lastPosition, buffer, size);
}
FAKE_EXPORT void FakeDgtLastClocks(char* buffer, int size) {
    CopyOut(lastClocks, buffer, size);
}
FAKE_EXPORT void FakeDgtLastClockMessage(char* buffer, int size) {
    CopyOut(lastClockMessage, buffer, size);
}

FAKE_EXPORT std::int32_t _DGTDLL_ShowDialog(std::int32_t) {
    ++showCalls;
    return 0;
}
FAKE_EXPORT std::int32_t _DGTDLL_HideDialog(std::int32_t) {
    ++hideCalls;
    return 0;
}
FAKE_EXPORT std::int32_t _DGTDLL_WritePosition(const char* fen) {
    std::lock_guard<std::mutex> hold(lock);
    lastPosition = fen;
    return 0;
}
FAKE_EXPORT std::int32_t _DGTDLL_SetNRun(const char* white, const char* black, std::int32_t run) {
    std::lock_guard<std::mutex> hold(lock);
    lastClocks = std::string(white) + " " + black + " " + std::to_string(run);
    return 0;
}
FAKE_EXPORT std::int32_t _DGTDLL_DisplayClockMessage(const char* text, std::int32_t) {
    std::lock_guard<std::mutex> hold(lock);
    lastClockMessage = text;
    return 0;
}
FAKE_EXPORT std::int32_t _DGTDLL_EndDisplay(std::int32_t) {
    ++endDisplayCalls;
    return 0;
}

#define FAKE_REGISTER(name, slot)                                                                  \
    FAKE_EXPORT std::int32_t name(Callback callback) {                                             \
        return Register(slot, callback);                                                           \
    }

FAKE_REGISTER(_DGTDLL_RegisterStatusFunc, 0)
FAKE_REGISTER(_DGTDLL_RegisterScanFunc, 1)
FAKE_REGISTER(_DGTDLL_RegisterWClockFunc, 2)
FAKE_REGISTER(_DGTDLL_RegisterBClockFunc, 3)
FAKE_REGISTER(_DGTDLL_RegisterResultFunc, 4)
FAKE_REGISTER(_DGTDLL_RegisterNewGameFunc, 5)
FAKE_REGISTER(_DGTDLL_RegisterWhiteMoveInputFunc, 6)
FAKE_REGISTER(_DGTDLL_RegisterBlackMoveInputFunc, 7)
FAKE_REGISTER(_DGTDLL_RegisterWhiteMoveNowFunc, 8)
FAKE_REGISTER(_DGTDLL_RegisterBlackMoveNowFunc, 9)
FAKE_REGISTER(_DGTDLL_RegisterStartSetupFunc, 10)
FAKE_REGISTER(_DGTDLL_RegisterStopSetupWTMFunc, 11)
FAKE_REGISTER(_DGTDLL_RegisterStopSetupBTMFunc, 12)
