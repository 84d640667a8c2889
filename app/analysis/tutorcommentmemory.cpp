#include "app/analysis/tutorcommentmemory.h"

#include <algorithm>

namespace {

// The runs of the tutor's catalog whose four comments are one observation at two degrees, two
// for each side (the side by the number's parity): the king's safety (less safe, safer, safer by
// castling), the pawn structure (worse, better), the mobility (at large, in an open fight) and
// the development.
struct ThemeRun {
    int first;
    int last;
};
constexpr ThemeRun kDegreeRuns[] = {{62, 65}, {66, 69}, {70, 73}, {80, 83},
                                    {84, 87}, {88, 91}, {92, 95}, {96, 99}};

} // namespace

int TutorCommentMemory::ThemeOf(int number) {
    for (const ThemeRun& run : kDegreeRuns)
        if (number >= run.first && number <= run.last)
            return run.first + number % 2;
    return number;
}

bool TutorCommentMemory::IsRepeated(const TutorCommentList& list) const {
    return std::any_of(list.comments.begin(), list.comments.end(), [this](const TutorComment& c) {
        if (c.number == last_)
            return true;
        const int theme = ThemeOf(c.number);
        return std::any_of(moves_.begin(), moves_.end(), [theme](const std::vector<int>& said) {
            return std::find(said.begin(), said.end(), theme) != said.end();
        });
    });
}

void TutorCommentMemory::Said(int number) {
    last_ = number;
    current_.push_back(ThemeOf(number));
}

void TutorCommentMemory::EndMove() {
    if (current_.empty())
        return;
    std::rotate(moves_.rbegin(), moves_.rbegin() + 1, moves_.rend());
    moves_.front() = std::move(current_);
    current_.clear();
}

void TutorCommentMemory::Clear() {
    last_ = 0;
    current_.clear();
    for (std::vector<int>& said : moves_)
        said.clear();
}
