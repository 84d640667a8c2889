#pragma once
// What the message queue needs of the real windows, shared by the platform's implementation
// files only (messagequeue.cpp, window.cpp). The queue lives in the system part, which knows
// nothing of Qt; the window part installs these calls when it creates its first window, and
// until then the queue serves message-only windows alone.
#include "platform/system/messagequeue.h"

namespace plat {

// How long a wait of the message loop lasts at most while real windows exist. The thread of
// the application object waits for the screen's events themselves (waitForScreenEvents) and
// takes them in as they come; other threads' waits take them in at the end of a slice.
constexpr int PumpSliceMs = 10;

// The window part's answers to the queue.
struct RealWindowCalls {
    // Whether any real window exists.
    bool (*hasRealWindows)();
    // Whether the handle is a real window (not a message-only window).
    BOOL (*isRealWindow)(HWND hwnd);
    // Makes WM_PAINT for the first window of the thread (or the filter window) that needs
    // painting; false when none does.
    bool (*takePaintMessage)(DWORD threadId, HWND filter, MSG* msg);
    // Sends WM_DESTROY, destroys the children and frees what the window holds; the caller then
    // removes it from the queue's registry.
    void (*destroyRealWindowParts)(HWND hwnd);
    // Takes in the screen's pending events on the thread of the application object.
    void (*pumpPlatformEvents)();
    // Sees each posted message as the thread takes it out of its queue (not when it only
    // peeks), so that the key state follows the key messages read so far.
    void (*messageTaken)(const MSG& msg);
    // Waits at most the milliseconds for the screen's next events, and takes them in, when
    // called on the thread of the application object; false at once on any other thread.
    bool (*waitForScreenEvents)(int milliseconds);
    // Ends a wait of waitForScreenEvents early; any thread may call it.
    void (*wakeScreenWait)();
};

// Installs the window part's calls (static storage, not owned); installing again replaces them.
void InstallRealWindowCalls(const RealWindowCalls* calls);

} // namespace plat
