#pragma once
// What the automatic analysis said of the position at the moves it commented last: the number of
// the last tutor comment written and the themes of the comments of the last two commented moves.
// A list of the tutor that repeats either is left out, so that one observation ("Black's pieces
// are more mobile in an open fight") is not written at move after move, also where its degree
// ("more", "far more") changes from one move to the next.
#include "app/analysis/tutorcommentlist.h"

#include <array>
#include <vector>

class TutorCommentMemory {
public:
    // How many commented moves the themes are remembered for.
    static constexpr std::size_t kMoves = 2;

    // The theme of a comment number: the comments of one observation for one side that differ
    // only in their degree ("much", "a little", "far", "clearly") share it; any other comment is
    // a theme of its own.
    static int ThemeOf(int number);
    // Whether the list carries the last comment written or a theme said at the remembered moves.
    bool IsRepeated(const TutorCommentList& list) const;
    // The comment was written at the move now commented.
    void Said(int number);
    // The move now commented is done: when something was said at it, its themes are remembered
    // in place of those of the oldest remembered move.
    void EndMove();
    // Nothing said yet.
    void Clear();

private:
    int last_ = 0;
    std::vector<int> current_;
    std::array<std::vector<int>, kMoves> moves_;
};
