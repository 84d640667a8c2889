/*
 * Hands windows the platform contexts they draw into and takes them back, writing each result into
 * the dc of the window's output device. A registered paint context wins; otherwise one common
 * context is acquired through the installed calls and kept in the current slot, from which it can
 * move to the locked slot and back. The calls that change this state hold one recursive mutex.
 * SetWindowAccess has to run before any context can be acquired.
 */
#include "framework/draw/dcmanager.h"

#include "framework/draw/outputdevice.h"

namespace {

DCManager* g_manager = nullptr;

} // namespace

DCManager* GetPDCManager() {
    return g_manager;
}

void SetPDCManager(DCManager* manager) {
    g_manager = manager;
}

DCManager::DCManager() = default;

// The windows may be gone by now, so only the platform gets its contexts back.
DCManager::~DCManager() {
    if (access.release == nullptr)
        return;
    if (currentDC != nullptr)
        access.release(currentWnd, currentDC);
    if (lockedDC != nullptr)
        access.release(lockedWnd, lockedDC);
}

void DCManager::SetWindowAccess(const WindowDCAccess& newAccess) {
    std::lock_guard guard(criticalSection);
    access = newAccess;
}

void DCManager::SetWindowDC(Window* window, plat::HDC dc) {
    if (window != nullptr && access.device != nullptr) {
        if (OutputDevice* device = access.device(window)) {
            device->dc = dc;
        }
    }
}

int DCManager::GetDC(Window* window) {
    std::lock_guard guard(criticalSection);
    // A window with a registered paint context gets that one again; nothing is acquired and the
    // current slot stays as it is.
    if (auto entry = paintDCs.find(window); entry != paintDCs.end()) {
        SetWindowDC(window, entry->second);
        return 1;
    }
    // The held context goes back before a new one is taken, even when the same window asks again;
    // overwriting the slot would lose the only record of what to release.
    if (currentDC != nullptr) {
        DeleteDC();
    }
    if (access.handle == nullptr || access.acquire == nullptr) {
        return 0;
    }
    const plat::HWND handle = access.handle(window);
    const plat::HDC dc = access.acquire(handle);
    if (dc == nullptr) {
        return 0;
    }
    SetWindowDC(window, dc);
    currentDC = dc;
    currentWnd = handle;
    currentWindow = window;
    return 1;
}

// GetDC, ChangePaintDC and UnlockDC call this with the mutex already held, which is why the mutex
// has to be recursive.
void DCManager::DeleteDC() {
    std::lock_guard guard(criticalSection);
    if (currentDC == nullptr || currentWindow == nullptr) {
        return;
    }
    SetWindowDC(currentWindow, nullptr);
    if (access.release != nullptr) {
        access.release(currentWnd, currentDC);
    }
    currentDC = nullptr;
    currentWnd = nullptr;
    currentWindow = nullptr;
}

plat::HDC DCManager::ChangePaintDC(Window* window, plat::HDC paintDC) {
    std::lock_guard guard(criticalSection);
    SetWindowDC(window, nullptr);
    if (paintDC == nullptr) {
        paintDCs.erase(window);
        // A window that goes (its paint context removed) gives back its current context too,
        // so that no later call reaches the gone window.
        if (window == currentWindow)
            DeleteDC();
        return nullptr;
    }
    if (window == currentWindow) {
        DeleteDC();
    }
    plat::HDC previous = nullptr;
    if (auto entry = paintDCs.find(window); entry != paintDCs.end()) {
        previous = entry->second;
    }
    paintDCs[window] = paintDC;
    return previous;
}

void DCManager::LockDC(plat::HDC dc) {
    std::lock_guard guard(criticalSection);
    if (dc == nullptr || dc != currentDC) {
        return;
    }
    // Only the slot moves: the window's device keeps its dc, and the next GetDC finds no current
    // context to release.
    lockedDC = currentDC;
    lockedWnd = currentWnd;
    lockedWindow = currentWindow;
    currentDC = nullptr;
    currentWnd = nullptr;
    currentWindow = nullptr;
}

void DCManager::UnlockDC(plat::HDC dc) {
    std::lock_guard guard(criticalSection);
    if (dc == nullptr || dc != lockedDC) {
        return;
    }
    // Empties the current slot first, since the locked context is about to overwrite it.
    DeleteDC();
    currentDC = lockedDC;
    currentWnd = lockedWnd;
    currentWindow = lockedWindow;
    lockedDC = nullptr;
    lockedWnd = nullptr;
    lockedWindow = nullptr;
}
