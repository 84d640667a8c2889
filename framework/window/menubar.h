#pragma once
// CMenuBar: a window menu shown as a row of flat tool-bar buttons, one per top-level item.
// A click, Alt with a mnemonic or the keyboard opens a button's drop-down; while one is open,
// the menu's input filter lets the mouse slide to neighbouring buttons and the left and right
// arrow keys switch drop-downs. The drop-down items are owner-drawn with images.
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/geometry.h"
#include "platform/controls/menu.h"
#include "platform/controls/toolbarcontrol.h"

#include <map>
#include <memory>

class CAlphaToolBar;

// The menu object a bar owns; destroying it destroys the menu.
class CMenuInBar : public plat::CMenu {};

// The bar's private message: open the drop-down of the current position.
constexpr plat::UINT MenuBarOpenMessage = 0x0B09;
// Hides the mnemonic underlines of DrawText.
constexpr plat::UINT DT_HIDEPREFIX = 0x00100000;

class CMenuBar : public plat::CToolBarCtrl {
public:
    // No menus, no handlers, current position -1, underlines shown, active.
    CMenuBar();
    ~CMenuBar() override;

    // Creates the flat tool-bar control in the parent; false on failure.
    plat::BOOL Create(plat::CWnd* parent, plat::UINT id);
    // Loads the menu description of the number as the bar menu and builds the buttons;
    // discards all item images. 0 when the menu cannot be loaded.
    plat::BOOL LoadMenuBar(plat::UINT resourceId, int unused);
    // Shows an existing menu (not owned) and builds the buttons; keeps the item images.
    plat::BOOL AttachMenu(plat::CMenu* menu);
    // Loads a menu description as the popup menu; whether it could be loaded.
    plat::BOOL LoadPopupMenu(plat::UINT resourceId);
    // Rereads the system settings and resizes the bar.
    void UpdateSettings();
    // Cuts the strip into `count` equal images stored under the command numbers; numbers
    // that have an image keep it.
    void LoadButtonsFromBitmap(Bitmap& strip, const unsigned* ids, int count);
    // Takes image and command number of every button of the bar, replacing stored images.
    void LoadButtonsFromToolBar(CAlphaToolBar& bar);
    // Handlers: right click (screen point), drop-down about to open (its menu), opened
    // and closed (null).
    void SetRightClickHdl(const Link& handler) { rightClickHdl = handler; }
    void SetProcessPopupHdl(Link& handler) { processPopupHdl = handler; }
    void SetOpenHdl(const Link& handler) { openHdl = handler; }
    void SetCloseHdl(const Link& handler) { closeHdl = handler; }

    // The bar menu; null when there is none.
    plat::CMenu* GetMenuHandle() const { return menu; }
    // The drop-down of the top-level item; null at or beyond the button count.
    plat::CMenu* GetSubMenu(int position) const;
    // The number of top-level items.
    int GetButtonCount() const { return buttonCount; }
    // Renames the button and the top-level item at the position, keeping its drop-down.
    void SetButtonText(int position, const SString& text);

    // Marks the frame active or inactive; redraws when it changed.
    void Activate(plat::BOOL active);
    // Shows or hides the mnemonic underlines (hiding is ignored while keyboard cues are on).
    void SetPrefix(plat::BOOL show);
    // Makes the button hot (-1: none), taking the focus or giving it back.
    void Highlight(int position);
    // Alt or F10 (key 0) and the window menu (key 32) of the frame; whether handled.
    plat::BOOL OnKeyMenu(plat::UINT key);
    // Opens the drop-down whose top-level text has the key as mnemonic; 0 when none.
    plat::BOOL OpenMenu(plat::UINT key);
    // Keyboard handling while the bar has the focus; whether handled.
    virtual plat::BOOL PreTranslateMessage(plat::MSG* message);
    // Shows the drop-down of the popup menu (or bar menu) at the position as a context menu.
    void TrackPopup(int position, Point screenPoint);
    // The same for the first top-level item whose text equals the name.
    void TrackPopup(const char* name, Point screenPoint);

    // Hands the command to the parent frame; its answer.
    virtual plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam);
    // The bar's messages (mouse, focus, menu initialisation, owner drawing, custom drawing).
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;

    // Size of one drop-down item.
    void OnMeasureItem(int id, plat::MEASUREITEMSTRUCT* item);
    // Draws one drop-down item in the flat or three-dimensional look.
    void OnDrawItem(int id, plat::DRAWITEMSTRUCT* item);

    // The button whose drop-down is open or about to open; -1 before any.
    int GetCurrentPosition() const { return current; }
    // Whether the mnemonic underlines are shown.
    bool IsPrefixShown() const { return prefix; }
    // Whether an image is stored for the command number.
    bool HasItemImage(unsigned id) const { return images.count(id) != 0; }
    // The image stored for the command number; empty when none.
    Bitmap GetItemImage(unsigned id) const;
    // Chooses the flat (true) or three-dimensional look until the next UpdateSettings.
    void SetFlatMenus(bool on) { flatMenus = on; }

protected:
    // Draws one drop-down item in the flat look (menu-highlight fill and frame).
    void DrawItemFlat(plat::DRAWITEMSTRUCT* item);
    // Draws one drop-down item in the three-dimensional look (raised and sunken boxes).
    void DrawItem3D(plat::DRAWITEMSTRUCT* item);
    // The reflected custom-draw notification of the bar's own buttons; the CDRF_ answer.
    plat::LRESULT OnCustomDraw(plat::NMHDR* header);
    // The text of the item with the command number.
    SString GetTranslatedMenuString(plat::CMenu* source, plat::UINT id);
    // Has no effect.
    void DebugDumpMenu(plat::CMenu* source, const SString& title);

private:
    plat::BOOL BuildButtons(plat::BYTE style);
    void OpenPopup();
    bool MenuInput(plat::MSG& message);
    bool InSubMenu() const;
    void SwitchTo(int position, bool selectFirstItem);
    void ShowPrefix(bool show);
    void PressCurrent(bool pressed);
    void SendToFrame(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    void OnInitMenuPopup(plat::CMenu* popup);
    plat::CMenu* ItemSource() const;

    std::unique_ptr<CMenuInBar> barMenu;
    std::unique_ptr<CMenuInBar> popupMenu;
    plat::CMenu* menu = nullptr; // the bar menu shown: barMenu or an attached one
    plat::HFONT barFont = nullptr;
    Link rightClickHdl;
    int buttonCount = 0;
    int current = -1;
    int lastX = 0;
    int lastY = 0;
    bool selectFirst = false;
    plat::HWND previousFocus = nullptr;
    bool prefix = true;
    bool closedByBar = false;
    bool switching = false;
    bool inSubmenu = false;
    plat::CMenu* selectionMenu = nullptr; // null: no selection
    std::map<unsigned, Bitmap> images;
    bool flatMenus = false;
    bool keyboardCues = false;
    bool active = true;
    bool popupTracking = false;
    Link processPopupHdl;
    Link openHdl;
    Link closeHdl;
};
