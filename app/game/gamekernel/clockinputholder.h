#pragma once
// ClockInputHolder: the one clock-input window (the dialog in which the user keeps both clocks
// by hand) that the two sides of a game kernel share. Each side acquires it; the window is
// made on the first acquisition and closed when the last side releases it.
#include <functional>

class ClockInputWindow;

class ClockInputHolder {
public:
    // The sides (board positions) that can hold the window.
    static constexpr int kPositions = 2;

    // Makes the window for the kernel when there is none (through make; null when that fails)
    // and marks the position as a user. Answers IsOpenFor(position); false for a position out
    // of range or when no window could be made.
    bool Acquire(const void* kernel, int position, const std::function<ClockInputWindow*()>& make);
    // The position stops using the window; after the last user the window is closed and
    // forgotten. A position that never acquired it changes nothing.
    void Release(int position);
    // Whether a window exists and the position uses it.
    bool IsOpenFor(int position) const;
    // The window when IsOpenFor(position), else null.
    ClockInputWindow* Get(int position) const;
    // Whether a window exists and was made for the kernel.
    bool IsForKernel(const void* kernel) const;
    // Forgets the window without closing it (it closed itself): no window, no users.
    void Reset();
    // Closes the window (when there is one) and forgets it.
    void CloseAndReset();

private:
    static bool IsPosition(int position) { return position >= 0 && position < kPositions; }

    ClockInputWindow* window = nullptr; // closes itself; not owned
    const void* owner = nullptr;        // the kernel the window was made for
    int users = 0;
    bool used[kPositions] = {false, false};
};
