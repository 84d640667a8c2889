#pragma once
// Stacks of position copies whose entries stay allocated and are reused, so that deep
// walks through a move tree allocate nothing after the first visit.
#include <cstdint>
#include <memory>
#include <vector>

class LineList;
class Position;

// One entry of a path: the position before a variation's first move and the variation entered.
struct PathEntry {
    Position* branchPosition = nullptr; // owned copy; its ply count is the variation's start ply
    LineList* lines = nullptr;          // the variations list holding the entered line; not owned
    std::int32_t index = 0;             // which line of `lines` is entered

    PathEntry() = default;
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;
    // Deletes the position copy.
    ~PathEntry();
};

// The branch points of a walk through a move tree.
class PathStack {
public:
    PathStack() = default;
    PathStack(const PathStack&) = delete;
    PathStack& operator=(const PathStack&) = delete;

    // Pushes a copy of the position (reusing an allocated entry); 1 when no copy can be made.
    int Push(const Position& position);
    // Push, then names the entered line; 1 when the push fails.
    int PushBranch(const Position& position, LineList* lines, std::int32_t index);
    // Copies the top entry's position into the given one and drops the entry; 1 when empty.
    int Pop(Position& position);
    // Copies the top entry's line index and list out, then Pop; 1 when empty.
    int PopBranch(Position& position, std::int32_t& outIndex, LineList*& outLines);
    // Entry i below the depth, or a shared empty entry.
    const PathEntry& At(int i) const;
    // The top entry, or the shared empty entry.
    const PathEntry& Top() const { return At(count - 1); }
    // Makes this stack a copy of the other (entries reused, positions copied).
    void Assign(const PathStack& other);
    // Same depth, and per entry the same line index, list and an equal position.
    bool Equals(const PathStack& other) const;
    // Number of entries in use.
    int GetCount() const { return count; }

private:
    std::vector<std::unique_ptr<PathEntry>> entries;
    int count = 0;
};

// A stack of bare positions with reused slots.
class PositionStack {
public:
    PositionStack() = default;
    PositionStack(const PositionStack&) = delete;
    PositionStack& operator=(const PositionStack&) = delete;
    // Deletes every slot.
    ~PositionStack();

    // Copies the position into the next slot (reused when allocated); 1 when no copy can be made.
    int Push(const Position& position);
    // Copies the top slot back into the given position and drops it; 1 when empty.
    int Pop(Position& position);
    // The top slot, or null when empty.
    Position* Top() const;
    // Number of positions in use.
    int GetCount() const { return count; }

private:
    std::vector<Position*> slots;
    int count = 0;
};
