/*
 * Looks up, lists and dispatches the commands of one kind of frame by walking the list from the
 * front, so list order decides between commands that share a number or key. Shortcut lists find
 * their way back by text alone: StoreShortcutList needs the same withToolTip value as the call
 * that filled the list, or no line may match.
 */
#include "app/shell/commandmanager.h"

void CommandManager::AddCommand(std::unique_ptr<Command> command) {
    commands_.Add(std::move(command));
}

void CommandManager::ReplaceCommand(std::unique_ptr<Command> command) {
    if (!command)
        return;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].GetCommandId() == command->GetCommandId()) {
            commands_.Replace(i, std::move(command));
            // The command has been moved away, so the loop must end here; another comparison would
            // read through a null pointer.
            return;
        }
    }
    commands_.Add(std::move(command));
}

SString CommandManager::GetTextById(std::uint32_t commandId) const {
    for (const auto& command : commands_)
        if (command->GetCommandId() == commandId)
            return command->GetText();
    return SString();
}

SString CommandManager::GetToolTipById(std::uint32_t commandId) const {
    // Zero is the id of a command built without a declaration, so it is turned away before the
    // search could match one.
    if (commandId == 0)
        return SString();
    for (const auto& command : commands_) {
        if (command->GetCommandId() != commandId)
            continue;
        const SString tip = command->GetToolTip();
        return tip.Len() != 0 ? tip : command->GetText();
    }
    return SString();
}

SString CommandManager::ListText(const Command& command, bool withToolTip) const {
    SString text = command.GetText();
    if (withToolTip)
        text += SString(" - ") + command.GetToolTip();
    return text;
}

void CommandManager::FillShortcutList(ShortcutList& list, bool withToolTip) const {
    for (const auto& command : commands_)
        if (!command->IsHidden())
            list.push_back({ListText(*command, withToolTip), command->GetShortcut()});
}

// Asks the SetEnabled flag, not IsEnabled, so a busy program does not shorten the list.
void CommandManager::ListEnabledShortcuts(ShortcutList& list, bool withToolTip) const {
    for (const auto& command : commands_)
        if (!command->IsHidden() && command->IsEnabledFlag())
            list.push_back({ListText(*command, withToolTip), command->GetShortcut()});
}

void CommandManager::FillDefaultShortcutList(ShortcutList& list, bool withToolTip) const {
    for (const auto& command : commands_)
        if (!command->IsHidden())
            list.push_back({ListText(*command, withToolTip), command->GetDefaultShortcut()});
}

// A command whose text is not in the list keeps its key, and commands with equal texts all get the
// key of the same line.
void CommandManager::StoreShortcutList(const ShortcutList& list, bool withToolTip) {
    for (const auto& command : commands_) {
        if (command->IsHidden())
            continue;
        const SString text = ListText(*command, withToolTip);
        for (const Shortcut& line : list) {
            if (line.text == text) {
                command->SetShortcut(line.key);
                break;
            }
        }
    }
}

bool CommandManager::ExecuteShortcut(const KeyEvent& event) {
    // A command that fits but cannot bind, is disabled or is hidden does not end the search; a
    // later one with the same key may still run.
    for (const auto& command : commands_) {
        // The enable test asks the frame the command would run on: bound first, as Run does.
        if (!command->MatchesKey(event) || !command->Bind() || !command->IsEnabled() ||
            command->IsHidden())
            continue;
        command->RunIfKey(event);
        return true;
    }
    return false;
}
