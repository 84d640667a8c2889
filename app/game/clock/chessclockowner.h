#pragma once
// What a running clock reads of the play kernel that owns it on every tick.
class ChessClockOwner {
public:
    // User colours answered by UserColor.
    static constexpr int kWhite = 0;
    static constexpr int kBlack = 1;
    static constexpr int kNoColor = 16;

    virtual ~ChessClockOwner() = default;
    // The user chose to see the difference of the two clocks.
    virtual bool ShowsClockDifference() const = 0;
    // The game runs against one overall budget (totalTime of the clock).
    virtual bool InTotalTimeMode() const = 0;
    // The colour the user plays, kNoColor when none.
    virtual int UserColor() const = 0;
};
