#pragma once
// CDefineShortcuts: the one page of the keyboard shortcut editor. It lists a frame's commands,
// shows the key of the selected one, captures a new key combination in RZShortcutEdit (every
// key press becomes the text of a key code), shows which command already has that key, assigns
// it, restores the defaults, and gives the keys to the commands on OK or Apply. Two commands
// may end up with one key: the page shows the conflict but allows it.
#include "app/dialogs/rzpropertysheet.h"
#include "app/settings/keynames.h"
#include "app/shell/command.h"
#include "platform/controls/editcontrol.h"

#include <cstdint>

class CDefineShortcuts;
class CommandManager;

// The edit that captures key presses for the page.
class RZShortcutEdit : public plat::CEdit {
public:
    // The modifier bits of key codes.
    static constexpr std::uint16_t kShift = 0x1000;
    static constexpr std::uint16_t kCtrl = 0x2000;
    static constexpr std::uint16_t kAlt = 0x4000;

    explicit RZShortcutEdit(CDefineShortcuts& page) : page(page) {}
    // Key presses become shortcut texts; a character without a key code of its own becomes a
    // one-character shortcut.
    plat::BOOL OnWndMsg(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                        plat::LRESULT* result) override;
    // The framework's key code of a platform key with the modifiers: digits 256 to 265,
    // letters 512 to 537, F1 to F24 768 to 791, the cursor and named keys of 1024 and 1280
    // up; 0 for any other key. The modifier bits are added.
    static std::uint16_t KeyCodeOf(plat::WPARAM virtualKey, bool shift, bool ctrl, bool alt);

private:
    CDefineShortcuts& page;
};

class CDefineShortcuts : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 5083;
    static constexpr int kHelpContext = 526;
    static constexpr int kCommands = 2078;
    static constexpr int kAssign = 2079;
    static constexpr int kDefaults = 1621;
    static constexpr int kNewKey = 2075;
    static constexpr int kCurrentKey = 2072;
    static constexpr int kAssignedTo = 2077;

    // The page for the manager's commands (not owned).
    explicit CDefineShortcuts(CommandManager& commands);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // OK and Apply: every command takes the key of its line.
    void OnOK() override;
    void Apply();

    // A captured key code (with modifiers) becomes the new shortcut text; 0 without modifier
    // is not taken (false).
    bool TakeKey(std::uint16_t code);
    // A typed character becomes the new shortcut when the text is still empty.
    void TakeCharacter(char character);
    // Assigns the new shortcut to the selected command.
    void Assign();
    // Every command gets its default key again (in the list).
    void RestoreDefaults();
    // Selects the command of the list position.
    void SelectCommand(int position);

    const ShortcutList& GetList() const { return list; }

private:
    void FillListBox();
    void ShowSelected();
    void ShowConflict();
    // Enables the sheet's Apply button.
    void MarkModified();
    Shortcut* SelectedShortcut();
    std::string ControlText(int id) const;

    CommandManager& commands;
    ShortcutList list;
    KeyNames names{true};
    RZShortcutEdit edit{*this};
    bool filling = false;
};

// Runs the shortcut editor for the manager's commands in a sheet over the parent; true after
// OK.
bool RunShortcutEditor(plat::HWND parent, CommandManager& commands);
