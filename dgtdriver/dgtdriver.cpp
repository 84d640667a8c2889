// The entry points of the DGT board driver, exported by name. The program registers one callback
// per event; the driver calls them on its reading thread with the event's text (an empty text
// for events without one). What the program sends (positions, clock times, clock messages) is
// kept for a board clock that can show it; the boards read here have no display.
#include "dgtdriver/dgtdriverthread.h"

#include <cstdint>
#include <mutex>
#include <string>

#define DGT_EXPORT extern "C" __attribute__((visibility("default")))

using Callback = std::int32_t (*)(const char* text);

namespace {

enum CallbackSlot {
    kStatus,
    kScan,
    kWhiteClock,
    kBlackClock,
    kResult,
    kNewGame,
    kWhiteMoveInput,
    kBlackMoveInput,
    kWhiteMoveNow,
    kBlackMoveNow,
    kStartSetup,
    kStopSetupWhiteToMove,
    kStopSetupBlackToMove,
    kSlotCount,
};

struct DriverState {
    std::mutex lock;
    Callback callbacks[kSlotCount] = {};
    std::string port;
    std::string position;
    std::string clockMessage;
};

DriverState& State() {
    static DriverState state;
    return state;
}

CallbackSlot SlotOf(dgt::EventKind kind) {
    switch (kind) {
    case dgt::EventKind::Scan:
        return kScan;
    case dgt::EventKind::WhiteClock:
        return kWhiteClock;
    case dgt::EventKind::BlackClock:
        return kBlackClock;
    case dgt::EventKind::Result:
        return kResult;
    case dgt::EventKind::NewGame:
        return kNewGame;
    case dgt::EventKind::WhiteMoveInput:
        return kWhiteMoveInput;
    case dgt::EventKind::BlackMoveInput:
        return kBlackMoveInput;
    case dgt::EventKind::StartSetup:
        return kStartSetup;
    }
    return kStatus;
}

void Report(const dgt::Event& event) {
    Callback callback = nullptr;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        callback = State().callbacks[SlotOf(event.kind)];
    }
    if (callback)
        callback(event.text.c_str());
}

DgtDriverThread& Thread() {
    static DgtDriverThread thread(Report);
    return thread;
}

std::int32_t Register(CallbackSlot slot, Callback callback) {
    std::lock_guard<std::mutex> hold(State().lock);
    State().callbacks[slot] = callback;
    return 0;
}

} // namespace

// The serial device of the board (an absolute path); taken by the next ShowDialog.
DGT_EXPORT std::int32_t _DGTDLL_SetPort(const char* path) {
    std::lock_guard<std::mutex> hold(State().lock);
    State().port = path ? path : "";
    return 0;
}

// Starts talking to the board; 1 when the line could not be opened.
DGT_EXPORT std::int32_t _DGTDLL_ShowDialog(std::int32_t) {
    std::string port;
    {
        std::lock_guard<std::mutex> hold(State().lock);
        port = State().port;
    }
    if (Thread().IsRunning())
        return 0;
    return Thread().Start(port) ? 0 : 1;
}

// Stops the thread; no callback runs after it returns.
DGT_EXPORT std::int32_t _DGTDLL_HideDialog(std::int32_t) {
    Thread().Stop();
    return 0;
}

DGT_EXPORT std::int32_t _DGTDLL_WritePosition(const char* fen) {
    std::lock_guard<std::mutex> hold(State().lock);
    State().position = fen ? fen : "";
    return 0;
}

DGT_EXPORT std::int32_t _DGTDLL_SetNRun(const char*, const char*, std::int32_t) {
    return 0;
}

DGT_EXPORT std::int32_t _DGTDLL_DisplayClockMessage(const char* text, std::int32_t) {
    std::lock_guard<std::mutex> hold(State().lock);
    State().clockMessage = text ? text : "";
    return 0;
}

DGT_EXPORT std::int32_t _DGTDLL_EndDisplay(std::int32_t) {
    std::lock_guard<std::mutex> hold(State().lock);
    State().clockMessage.clear();
    return 0;
}

#define DGT_REGISTER(name, slot)                                                                   \
    DGT_EXPORT std::int32_t name(Callback callback) {                                              \
        return Register(slot, callback);                                                           \
    }

DGT_REGISTER(_DGTDLL_RegisterStatusFunc, kStatus)
DGT_REGISTER(_DGTDLL_RegisterScanFunc, kScan)
DGT_REGISTER(_DGTDLL_RegisterWClockFunc, kWhiteClock)
DGT_REGISTER(_DGTDLL_RegisterBClockFunc, kBlackClock)
DGT_REGISTER(_DGTDLL_RegisterResultFunc, kResult)
DGT_REGISTER(_DGTDLL_RegisterNewGameFunc, kNewGame)
DGT_REGISTER(_DGTDLL_RegisterWhiteMoveInputFunc, kWhiteMoveInput)
DGT_REGISTER(_DGTDLL_RegisterBlackMoveInputFunc, kBlackMoveInput)
DGT_REGISTER(_DGTDLL_RegisterWhiteMoveNowFunc, kWhiteMoveNow)
DGT_REGISTER(_DGTDLL_RegisterBlackMoveNowFunc, kBlackMoveNow)
DGT_REGISTER(_DGTDLL_RegisterStartSetupFunc, kStartSetup)
DGT_REGISTER(_DGTDLL_RegisterStopSetupWTMFunc, kStopSetupWhiteToMove)
DGT_REGISTER(_DGTDLL_RegisterStopSetupBTMFunc, kStopSetupBlackToMove)
