#pragma once
// The popup menu every context menu of the program is built on: text items, separators and
// submenus, shown at a screen point only while the program may take a command.
#include "framework/base/sstring.h"
#include "platform/controls/menu.h"

#include <memory>
#include <vector>

class MouseEvent;
class Point;
class Window;

// True exactly while some RZPopupMenu is being tracked (the online lobby waits for it).
extern bool PopupMenuOpen;

class RZPopupMenu : public plat::CMenu {
public:
    // An empty menu.
    RZPopupMenu();
    // Deletes the menu with every submenu added to it, however many there are.
    ~RZPopupMenu() override;

    // Appends the submenu under the text as a popup entry and takes it over; nothing for no
    // submenu. The submenu stays reachable through `subMenus` and may still be filled.
    void AddSubMenu(std::unique_ptr<RZPopupMenu> subMenu, const SString& text);
    // Appends a separator unless the menu is empty or already ends with a plain separator.
    void AddSeparator();
    // Inserts a separator before the first entry.
    void InsertSeparatorAtTop();
    // Inserts a text entry with the command number before the first entry.
    void InsertItemAtTop(plat::UINT id, const SString& text);
    // Appends a text entry with the command number.
    void AppendItem(plat::UINT id, const SString& text);

    // Shows the menu at the screen point for the owner, whose window receives the chosen
    // command as WM_COMMAND; then empties the active frame's info line. Refused silently
    // (false) while the program is not ready, a dialog of the program is open or a message
    // box is up, unless `forceTrack` is set. Answers whether the menu was shown.
    bool Track(plat::HWND owner, const Point& screenPoint);
    // Track, but the chosen command (0 for none, or when refused) is answered instead of sent:
    // for owners whose window does not route WM_COMMAND to them (a wrapped platform control).
    plat::UINT TrackForCommand(plat::HWND owner, const Point& screenPoint);
    // Track at the event's position, converted from the event's window to the screen.
    bool TrackAt(Window* owner, const MouseEvent& event);

    // Installs the function that counts the program's open dialogs (the frame-window manager
    // installs its own while it exists); null: no dialog counts as open.
    static void SetDialogCounter(int (*counter)());

    // Shows the menu whatever the program's state.
    bool forceTrack = false;
    // The submenus added, in order; the menu owns them (through their entries).
    std::vector<RZPopupMenu*> subMenus;
    // The number of submenus added.
    int subMenuCount = 0;

private:
    // Whether the program's state lets a menu be shown now.
    bool MayTrack() const;
    // Shows the menu with the flags; the platform's answer.
    int Show(plat::HWND owner, const Point& screenPoint, plat::UINT flags);
};
