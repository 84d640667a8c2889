#pragma once
// Desktop: what a desktop test does on the display, as a user would, from outside the
// program: find windows by title and read their place and size from the X server, move the
// pointer, click, type and press keys (xdotool), open menus and run their items, read the
// clipboard (xclip), take pictures of the screen and save them with a failure's message.
#include "desktop/harness/menulayout.h"
#include "desktop/harness/screenimage.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// An X window's id; 0 for none.
using WindowId = unsigned long;

class Desktop {
public:
    // How long after it is asked a picture shows the screen: the pace the paths' waits were
    // made for. ImageMagick's import, which took the pictures before, read the screen about
    // 100 ms after it was started on a loaded machine: the program had that long to answer the
    // step before, and two pictures in a row that agreed meant the screen had stood still about
    // that long, time a busy program needs between the steps of its painting. The harness's
    // own picture takes a millisecond.
    static constexpr std::chrono::milliseconds kPictureDelay{100};

    // Screenshots go to the folder, their names starting with the prefix (the test's name);
    // the prefix's screenshots of an earlier run are removed.
    Desktop(std::string screenshotFolder, std::string prefix);

    // --- windows ---
    // The visible top-level windows whose title matches the regular expression.
    std::vector<WindowId> FindWindows(const std::string& title) const;
    // The visible top-level windows of the process (by their _NET_WM_PID).
    std::vector<WindowId> FindWindowsOfProcess(int pid) const;
    // The place of the last visible window of the process that is not among the known ones
    // and whose place `where` takes (a popup just opened beside or below something); empty
    // when there is none.
    Rect NewWindowOfProcess(int pid, const std::vector<WindowId>& known,
                            const std::function<bool(const Rect&)>& where) const;
    // The shown windows of the window manager's client list whose title holds the text. The
    // list needs no walk of the window tree, which a window destroyed meanwhile ends with an
    // error, and is read from the X server in-process, fast enough to poll for a window that
    // shows only for a moment: a program that makes and drops windows while it works is seen.
    std::vector<WindowId> FindManagedWindows(const std::string& title) const;
    // Waits until a visible window's title matches; 0 after the time-out.
    WindowId WaitForWindow(const std::string& title, std::chrono::milliseconds timeout) const;
    // Waits until the window is gone or hidden; false after the time-out.
    bool WaitForWindowGone(WindowId window, std::chrono::milliseconds timeout) const;
    // Waits until the window manager made the window the active one, which takes the keys.
    bool WaitForActive(WindowId window, std::chrono::milliseconds timeout) const;
    // The window's area on the screen (without the manager's frame); empty when it is gone.
    Rect WindowRect(WindowId window) const;
    std::string WindowTitle(WindowId window) const;
    // The id of the process that owns the window (its _NET_WM_PID); 0 when it names none.
    int WindowPid(WindowId window) const;
    // Moves or resizes the window from outside, as a user dragging it does; a maximised window
    // is restored first, as a user restores it before dragging its edges.
    void MoveWindow(WindowId window, int x, int y) const;
    void ResizeWindow(WindowId window, int width, int height) const;
    // Closes the window by the window manager's close (openbox's close of that window, as its
    // title bar's button asks it) and waits until `closed` holds (by default: the window no
    // longer shows); false after the time-out. While nothing happens the close is asked again,
    // as a user clicks again.
    bool CloseByWindowManager(WindowId window, std::chrono::milliseconds timeout,
                              const std::function<bool()>& closed = {}) const;
    // Waits until the window's area equals the predicate; false after the time-out.
    bool WaitForRect(WindowId window, const std::function<bool(const Rect&)>& wanted,
                     std::chrono::milliseconds timeout) const;

    // --- input ---
    void MoveMouse(int x, int y) const;
    void Click(int x, int y) const;
    // Presses the left button at the first point, moves the pointer in steps to the second
    // and releases it there, as a user drags a piece.
    void Drag(int fromX, int fromY, int toX, int toY) const;
    // The same with another button (3 the right one).
    void DragWithButton(int button, int fromX, int fromY, int toX, int toY) const;
    // Turns the wheel at the point by the clicks (towards the user when negative) with the
    // keys held ("ctrl"; empty: none).
    void Wheel(int x, int y, int clicks, const std::string& held = "") const;
    // Presses keys in xdotool's names ("Escape", "ctrl+alt+o", "alt+v").
    void Key(const std::string& keys) const;
    // Types the text.
    void Type(const std::string& text) const;

    // --- screen ---
    // A picture of the screen as it stands kPictureDelay from now.
    ScreenImage Screen() const;
    // Waits until the screen fulfils the predicate; the last picture taken either way.
    ScreenImage WaitForScreen(const std::function<bool(const ScreenImage&)>& wanted,
                              std::chrono::milliseconds timeout, bool* met = nullptr) const;
    // The screen once two pictures in a row agree in the area (the whole screen when it is
    // empty): a window still painting would otherwise count as part of what the next step
    // changes. The last picture after the timeout. An area that leaves out what keeps changing
    // on its own (an engine's pane, a running clock) settles at once.
    ScreenImage SettledScreen(std::chrono::milliseconds timeout, const Rect& area = {}) const;
    // Whether the area shows a painted picture rather than one flat colour.
    static bool IsPainted(const ScreenImage& image, const Rect& area);
    // Saves the screen (or the picture given) as <prefix>-<nn>-<name>.png and answers
    // "screenshot: <path>" for a failure's message.
    std::string Shot(const std::string& name) const;
    std::string Shot(const std::string& name, const ScreenImage& image) const;

    // --- menus ---
    // The menu bar titles of the frame on the screen, left to right.
    std::vector<Rect> MenuBarTitles(WindowId frame, const ScreenImage& image) const;
    // The frame's menu bar titles once the bar stands on the screen; with an expected count
    // (the layout's titles), once it shows that many (as it stands when it never did).
    std::vector<Rect> StandingMenuBarTitles(WindowId frame, std::size_t expected,
                                            std::chrono::milliseconds timeout) const;
    // Clicks the title at the index of the frame's menu bar and answers the area of the menu
    // window that opened below it, painted with its items (empty when none did). With the
    // layout's count of titles, only a menu bar showing that many is clicked.
    Rect OpenMenu(WindowId frame, int title, std::chrono::milliseconds timeout,
                  std::size_t titleCount = 0) const;
    // Waits for a painted menu whose left edge lies under the title, against a picture taken
    // with every menu closed; the menu's area (the last block seen, or empty, after the
    // time-out).
    Rect WaitForMenuBelow(const Rect& title, const ScreenImage& closed,
                          std::chrono::milliseconds timeout) const;
    // The item rows of an open menu, top to bottom (separators left out).
    std::vector<Rect> MenuItems(const Rect& menu, const ScreenImage& image) const;
    // Opens the menu of the path's title in the layout and clicks the path's item; false when
    // a step found nothing to click.
    bool ClickMenuPath(WindowId frame, const MenuLayout& layout, const std::string& title,
                       const std::string& item, std::chrono::milliseconds timeout) const;

    // --- clipboard ---
    // The text of the clipboard selection.
    std::string Clipboard() const;

private:
    // Restores the window when the window manager keeps it maximised, and waits until it has.
    void Restore(WindowId window) const;

    std::string folder_;
    std::string prefix_;
    mutable int shots_ = 0;
};

} // namespace desktop
