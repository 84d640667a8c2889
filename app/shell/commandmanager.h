#pragma once
// The registry of the commands of one kind of frame: one instance of each, created in a fixed
// order by the constructor. It serves keys, tool tips and the shortcut lists.
#include "app/shell/command.h"
#include "app/shell/commands/commandlist.h"

#include <cstddef>
#include <memory>
#include <vector>

class CommandManager {
public:
    CommandManager() = default;
    // Deletes every command.
    virtual ~CommandManager() = default;
    CommandManager(const CommandManager&) = delete;
    CommandManager& operator=(const CommandManager&) = delete;

    // The frame kind whose commands it holds ("Null Window" here).
    virtual SString GetName() const { return SString("Null Window"); }

    // Appends a command, which the manager owns from now on.
    void AddCommand(std::unique_ptr<Command> command);
    // Puts a frame kind's own form of a command in the place of the first command with its
    // number, which goes, so that the registry holds one command per number; appends it when no
    // command has the number.
    void ReplaceCommand(std::unique_ptr<Command> command);
    // Moves the commands from the position on before the others, so that a number they share
    // with an earlier command reaches them first; each part keeps its order.
    void MoveToFront(std::size_t first) { commands_.MoveToFront(first); }
    // The text of the first command with the number; empty when none.
    SString GetTextById(std::uint32_t commandId) const;
    // The tool tip (or, when that is empty, the text) of the first command with the number;
    // empty for 0 and numbers no command carries.
    SString GetToolTipById(std::uint32_t commandId) const;
    // Appends one line per command that is not hidden: its text (with " - " and the tool tip
    // when asked) and its current key.
    void FillShortcutList(ShortcutList& list, bool withToolTip) const;
    // The same for the enabled commands only.
    void ListEnabledShortcuts(ShortcutList& list, bool withToolTip) const;
    // The same with the default keys.
    void FillDefaultShortcutList(ShortcutList& list, bool withToolTip) const;
    // Gives every command that is not hidden the key of the first line with its text.
    void StoreShortcutList(const ShortcutList& list, bool withToolTip);
    // Runs the first enabled, not hidden command whose key fits; false when none ran.
    bool ExecuteShortcut(const KeyEvent& event);

    // The commands in list order.
    const CommandList& GetCommands() const { return commands_; }

private:
    SString ListText(const Command& command, bool withToolTip) const;

    CommandList commands_;
};
