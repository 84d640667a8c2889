/*
 * Keeps stacks of copied positions, PathStack with the line and index of a branch beside each one.
 * Popping lowers the count but keeps the object, and a later push copies into it, so the
 * containers may hold more entries than the count says. The int methods answer 0 for success and 1
 * for failure.
 */
#include "app/chess/pathstack.h"

#include "app/chess/position.h"

PathEntry::~PathEntry() {
    delete branchPosition;
}

int PathStack::Push(const Position& position) {
    if (count < static_cast<int>(entries.size())) {
        if (AssignPosition(entries[count]->branchPosition, position) == nullptr)
            return 1;
    } else {
        auto entry = std::make_unique<PathEntry>();
        entry->branchPosition = position.Clone();
        if (entry->branchPosition == nullptr)
            return 1;
        entries.push_back(std::move(entry));
    }
    // The count grows after the copy has succeeded, so a failed push leaves the stack as it was.
    ++count;
    return 0;
}

int PathStack::PushBranch(const Position& position, LineList* lines, std::int32_t index) {
    if (Push(position) != 0)
        return 1;
    entries[count - 1]->lines = lines;
    entries[count - 1]->index = index;
    return 0;
}

int PathStack::Pop(Position& position) {
    if (count == 0)
        return 1;
    --count;
    // Assign carries over just the ply count between different variants, so the caller's position
    // must be of the variant that was pushed.
    position.Assign(*entries[count]->branchPosition);
    return 0;
}

int PathStack::PopBranch(Position& position, std::int32_t& outIndex, LineList*& outLines) {
    if (count == 0)
        return 1;
    // Read before Pop lowers the count; on an empty stack both outputs stay untouched.
    outIndex = entries[count - 1]->index;
    outLines = entries[count - 1]->lines;
    return Pop(position);
}

const PathEntry& PathStack::At(int i) const {
    if (i >= 0 && i < count && static_cast<int>(entries.size()) >= count)
        return *entries[i];
    // An index out of range gets one shared empty entry, so the reference is valid in every case.
    static const PathEntry empty;
    return empty;
}

void PathStack::Assign(const PathStack& other) {
    if (&other == this)
        return;
    for (int i = 0; i < other.count; ++i) {
        if (static_cast<int>(entries.size()) < i + 1)
            entries.push_back(std::make_unique<PathEntry>());
        const PathEntry& source = *other.entries[i];
        PathEntry& target = *entries[i];
        target.index = source.index;
        // The positions are copied, but the line pointer is shared with the other stack and not
        // owned by the entry.
        target.lines = source.lines;
        AssignPosition(target.branchPosition, *source.branchPosition);
    }
    count = other.count;
}

bool PathStack::Equals(const PathStack& other) const {
    if (count != other.count)
        return false;
    for (int i = 0; i < count; ++i) {
        const PathEntry& a = *entries[i];
        const PathEntry& b = *other.entries[i];
        // Lines are compared by address, so equal lines stored in two places count as different.
        if (a.index != b.index || a.lines != b.lines)
            return false;
        if (!a.branchPosition->IsEqual(*b.branchPosition))
            return false;
    }
    return true;
}

PositionStack::~PositionStack() {
    // Goes through all slots and not just the first count, since popped ones still hold their
    // positions.
    for (Position* slot : slots)
        delete slot;
}

// Reused slots take the copy through AssignPosition, so that a slot left by a position of
// another variant is replaced instead of receiving only the ply count.
int PositionStack::Push(const Position& position) {
    if (count < static_cast<int>(slots.size())) {
        if (AssignPosition(slots[count], position) == nullptr)
            return 1;
    } else {
        Position* copy = position.Clone();
        if (copy == nullptr)
            return 1;
        slots.push_back(copy);
    }
    ++count;
    return 0;
}

int PositionStack::Pop(Position& position) {
    if (count == 0)
        return 1;
    --count;
    position.Assign(*slots[count]);
    return 0;
}

// The stack keeps ownership, and a push after a pop may overwrite or replace this object.
Position* PositionStack::Top() const {
    return count > 0 ? slots[count - 1] : nullptr;
}
