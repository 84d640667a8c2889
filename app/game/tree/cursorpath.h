#pragma once
// The variations a game cursor entered to reach its line, as plain numbers: for each level the
// ply at which the variation branches and which variation of that move it is. The notation
// keeps one per laid-out line and goes back there with Replay. At most 50 levels are kept;
// Take of a deeper cursor keeps the outermost 50.
#include <array>
#include <cstdint>

class GameCursor;

class CursorPath {
public:
    // Most variation levels a path holds.
    static constexpr int kMaxLevels = 50;
    // Replay answers: the place was reached; a forward step did not advance the ply (the line
    // ended before the place). Entering a missing variation answers the cursor's own error.
    static constexpr int kReplayDone = 0;
    static constexpr int kReplayStuck = 1;

    // One level: the ply of the position where the variation branches off, and its index.
    struct Level {
        std::uint16_t startPly = 0;
        std::uint16_t index = 0;
        bool operator==(const Level&) const = default;
    };

    // The empty path: the main line.
    CursorPath() = default;

    // Takes the cursor's entered variations (the outermost 50 of a deeper cursor).
    void Take(const GameCursor& cursor);
    // Sends the cursor to the start, enters the path's variations in order and steps forward
    // to the target ply; answers kReplayDone, kReplayStuck or the cursor's error of a
    // variation that does not exist (the cursor then stands at its branch).
    int Replay(GameCursor& cursor, int targetPly) const;

    // Appends a level; false when the path is full.
    bool Push(std::uint16_t startPly, std::uint16_t index);
    // Drops the innermost level; nothing on the main line.
    void Pop();
    bool IsFull() const { return count >= static_cast<std::uint32_t>(kMaxLevels); }
    int GetCount() const { return static_cast<int>(count); }
    const Level& At(int i) const { return levels[static_cast<std::size_t>(i)]; }
    // Same levels in the same order.
    bool operator==(const CursorPath& other) const;

private:
    // Steps forward to the ply; false when a step does not advance.
    static bool StepTo(GameCursor& cursor, int ply);

    std::array<Level, kMaxLevels> levels{};
    std::uint32_t count = 0;
};
