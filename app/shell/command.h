#pragma once
// Command objects: every menu item, tool button and keyboard shortcut of a frame is a small
// Command that knows its texts, numbers and shortcut, whether it is enabled or checked, how to
// bind itself to the frame it acts on, and how to execute. Message handlers build one per
// call and drop it again; each frame's CommandManager keeps one of every command of its kind
// for the keys, the tool tips and the shortcut lists.
#include "app/settings/shortcutkey.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

namespace plat {
class CCmdUI;
}
class RZFrameWnd;

// The text of a shortcut for menus and lists: the localized key name when it has a key, the
// character when it has one, else empty.
SString GetShortcutKeyName(const ShortcutKey& key);

// What names a command wherever it is offered: its name (the keyboard file and the
// customisation use it), its number, the text and tool-tip catalog numbers, the keyboard-command
// number and whether the menu text ends in "...". A command that frames of two kinds offer, each
// kind with a class of its own, is declared once as such a value, and both classes take it.
struct CommandDeclaration {
    const char* name;
    std::uint32_t command;
    std::int32_t text;
    std::int32_t toolTip;
    std::int32_t key;
    bool ellipsis;

    // The same command where a frame offers it under another number or with another tool tip
    // (the notation's menus, the lobby's media panes): everything else stays declared once.
    constexpr CommandDeclaration WithNumber(std::uint32_t number) const {
        CommandDeclaration changed = *this;
        changed.command = number;
        return changed;
    }
    constexpr CommandDeclaration WithToolTip(std::int32_t tip) const {
        CommandDeclaration changed = *this;
        changed.toolTip = tip;
        return changed;
    }
};

class Command {
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Runs the command when the program is ready (or the command may run while it is busy)
    // and it binds to a frame: busy and completion notices in the status line around
    // Execute. Exceptions are reported and answered false. Answers Execute's result.
    virtual bool Run();
    // Gives the menu item or button its text and, when the command binds, its enabling and
    // check mark.
    virtual void UpdateUI(plat::CCmdUI* update);
    // The catalog text without mnemonic marks.
    virtual SString GetText() const;
    // The label, "..." when the command opens a dialog, and a tab and the key name when it has
    // a shortcut.
    virtual SString GetMenuText() const;
    // The tool tip, which is also the status prompt.
    virtual SString GetToolTip() const;
    virtual bool IsChecked() const { return false; }
    // False when disabled; true when the program is ready; else IsAvailableWhileBusy.
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool on) { enabled = on; }
    // Whether the keyboard-command table holds a key or character for the command.
    virtual bool HasShortcut() const;
    virtual ShortcutKey GetShortcut() const;
    virtual void SetShortcut(const ShortcutKey& key);
    virtual ShortcutKey GetDefaultShortcut() const;
    // A hidden command is left out of the shortcut lists and of key dispatch.
    virtual bool IsHidden() const { return false; }
    // Whether the command runs while the program is busy (the stop command).
    virtual bool IsAvailableWhileBusy() const { return false; }
    // The command's work; the base says "Empty command called" and answers true.
    virtual bool Execute();
    virtual void BeforeRun();
    virtual void AfterRun(bool result);
    // Binds to the active frame; false without one.
    virtual bool Bind();
    // The catalog text with its mnemonic mark as "&".
    virtual SString GetLabel() const;

    // Whether the key event fits the command's current shortcut.
    bool MatchesKey(const KeyEvent& event) const;
    // Runs the command when the key fits; answers whether it fitted.
    bool RunIfKey(const KeyEvent& event);

    std::uint32_t GetCommandId() const { return commandId; }
    const SString& GetName() const { return name; }
    int GetKeyNumber() const { return keyNumber; }
    // The frame bound last; null before a successful Bind.
    RZFrameWnd* GetFrame() const { return frame; }
    bool IsEnabledFlag() const { return enabled; }
    // The running-command text of the application (set by BeforeRun).
    static const SString& GetRunningCommandText();
    // The application's current command text becomes the text, the current one moving to the
    // previous-command text (Run records each command's text so, panes their key and number).
    static void SetCurrentText(const SString& text);
    static const SString& GetCurrentText();
    static const SString& GetPreviousText();

protected:
    // A command with the declared name, numbers and dots.
    explicit Command(const CommandDeclaration& declaration);

    RZFrameWnd* frame = nullptr;
    std::uint32_t commandId = 0;
    std::int32_t textId = 0;
    std::int32_t toolTipId = 0;
    std::int32_t keyNumber = 0;
    bool hasEllipsis = false;
    bool enabled = true;
    SString name = SString("Command");
    SString resultText;
};

// One line of a shortcut list: a command's text and its key.
struct Shortcut {
    SString text;
    ShortcutKey key;
};
using ShortcutList = std::vector<Shortcut>;
