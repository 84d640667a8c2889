#pragma once
// CommandList: the commands of one command manager in list order, owned by the list.
#include "app/shell/command.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// An owning list of commands; deleting the list deletes every command in it. It starts with
// room for 100 commands, more than any frame kind registers.
class CommandList {
public:
    using Entries = std::vector<std::unique_ptr<Command>>;

    CommandList() { entries_.reserve(kInitialRoom); }
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;

    // Appends the command, which the list owns from now on; a null command is not listed.
    void Add(std::unique_ptr<Command> command) {
        if (command)
            entries_.push_back(std::move(command));
    }
    // Puts the command in the place of the one at the position (not range-checked), which is
    // deleted; a null command changes nothing.
    void Replace(std::size_t index, std::unique_ptr<Command> command) {
        if (command)
            entries_[index] = std::move(command);
    }
    // Moves the commands from the position on before the others; each part keeps its order.
    void MoveToFront(std::size_t first) {
        if (first < entries_.size())
            std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(first),
                        entries_.end());
    }
    // The number of commands.
    std::size_t size() const { return entries_.size(); }
    // The command at the position (not range-checked).
    Command& operator[](std::size_t index) const { return *entries_[index]; }
    // The commands in list order.
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    static constexpr std::size_t kInitialRoom = 100;
    Entries entries_;
};
