#pragma once
// The comments of the position tutor: numbered phrases with their detail texts, gathered in
// lists (general, White, Black, White's plans, Black's plans) with a readable summary.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

// One phrase: the number of its text in the tutor's catalog and its detail (a square, squares,
// a file letter or a move; may be empty).
struct TutorComment {
    SString detail;
    std::int32_t number = 0;
};

// The comments of one list.
class TutorCommentList {
public:
    // Favour codes: the last comment favours White, Black, or neither.
    static constexpr std::int32_t kFavoursWhite = 0;
    static constexpr std::int32_t kFavoursBlack = 1;
    static constexpr std::int32_t kNeutral = 2;

    // No comments, an empty summary, neutral.
    void Clear();

    std::vector<TutorComment> comments;
    SString summary; // the texts of the comments joined with "; "
    std::int32_t favour = kNeutral;
};
