#pragma once
// DCManager: decides which platform device context a window's output device draws into.
// Outside painting at most one window context is held from the platform at a time; a window
// that paints draws into the context of its paint cycle; one context can be locked so that it
// survives while a second window acquires its own.
#include "platform/window/gdi.h"

#include <mutex>
#include <unordered_map>

class OutputDevice;
class Window;

// How the manager reaches windows and their platform contexts. Windows come with the window
// layer, which installs these calls at library start; without them no window gets a context.
struct WindowDCAccess {
    OutputDevice* (*device)(Window* window) = nullptr;          // the window's output device
    plat::HWND (*handle)(Window* window) = nullptr;             // its platform window
    plat::HDC (*acquire)(plat::HWND window) = nullptr;          // the window's common context
    void (*release)(plat::HWND window, plat::HDC dc) = nullptr; // gives that context back
};

class DCManager {
public:
    // Empty slots and no paint contexts.
    DCManager();
    // Gives the held current and locked contexts back to the platform without touching their
    // windows (which may be gone); paint contexts belong to their paint cycles.
    ~DCManager();
    DCManager(const DCManager&) = delete;
    DCManager& operator=(const DCManager&) = delete;

    // Installs how windows are reached (see WindowDCAccess).
    void SetWindowAccess(const WindowDCAccess& access);
    // Gives the window a context: 1 when its device has one afterwards, 0 when refused.
    int GetDC(Window* window);
    // Gives the current window context back to the platform and clears the window's context.
    void DeleteDC();
    // Registers (or, with null, removes) the paint context of a window; the one registered
    // before, or null. Removing it also gives back the window's current context.
    plat::HDC ChangePaintDC(Window* window, plat::HDC paintDC);
    // Moves the current context into the locked slot when it is the given one.
    void LockDC(plat::HDC dc);
    // Gives back any current context and makes the locked one current again when it is the
    // given one.
    void UnlockDC(plat::HDC dc);

private:
    void SetWindowDC(Window* window, plat::HDC dc);

    std::unordered_map<Window*, plat::HDC> paintDCs; // window -> context of its paint cycle
    plat::HDC currentDC = nullptr;
    plat::HWND currentWnd = nullptr;
    Window* currentWindow = nullptr;
    plat::HDC lockedDC = nullptr;
    plat::HWND lockedWnd = nullptr;
    Window* lockedWindow = nullptr;
    std::recursive_mutex criticalSection;
    WindowDCAccess access;
};

// The library's one manager; null before library start. The library globals hold it.
DCManager* GetPDCManager();
// Installs the manager made at library start, or null at library end; the caller owns it.
void SetPDCManager(DCManager* manager);
