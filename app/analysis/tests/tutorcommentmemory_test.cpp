// The automatic analysis leaves out a tutor comment list that repeats what it said at the last
// two commented moves: the last comment written, or an observation of the same side at another
// degree ("more" or "far more" mobile). A game annotated backwards wrote "Black's pieces are
// (far) more mobile in an open fight" at five moves in a row.
#include "app/analysis/tutorcommentmemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A move's lists, each a list of comment numbers.
using MoveLists = std::vector<std::vector<int>>;

// Writes the moves as the analysis does (a repeated list is left out whole) and answers the
// numbers written at each move.
std::vector<std::vector<int>> Written(const std::vector<MoveLists>& moves) {
    TutorCommentMemory memory;
    std::vector<std::vector<int>> written;
    for (const MoveLists& move : moves) {
        written.emplace_back();
        for (const std::vector<int>& numbers : move) {
            TutorCommentList list;
            for (const int number : numbers)
                list.comments.push_back(TutorComment{SString(), number});
            if (memory.IsRepeated(list))
                continue;
            for (const int number : numbers) {
                memory.Said(number);
                written.back().push_back(number);
            }
        }
        memory.EndMove();
    }
    return written;
}

struct Case {
    const char* name;
    std::vector<MoveLists> moves;
    std::vector<std::vector<int>> written;
};

class TutorCommentMemoryTest : public testing::TestWithParam<Case> {};

TEST_P(TutorCommentMemoryTest, WritesWhatIsNotARepeat) {
    EXPECT_EQ(Written(GetParam().moves), GetParam().written);
}

const Case kCases[] = {
    // 95 "Black's pieces are far more mobile in an open fight", 93 "... more mobile ...".
    {"BlacksMobilityAtAlternatingDegreesIsSaidOnce",
     {{{95}}, {{93}}, {{95}}, {{93}}, {{95}}},
     {{95}, {}, {}, {}, {}}},
    {"WhitesMobilityAtAlternatingDegreesIsSaidOnce",
     {{{94}}, {{92}}, {{94}}, {{92}}, {{94}}},
     {{94}, {}, {}, {}, {}}},
    {"TheSameCommentAgainIsLeftOut", {{{40}}, {{40}}}, {{40}, {}}},
    // The other side's observation is news.
    {"TheOtherSidesMobilityIsSaid", {{{93}}, {{92}}, {{95}}}, {{93}, {92}, {}}},
    {"AThemeStaysOutForTwoCommentedMoves", {{{93}}, {{40}}, {{95}}}, {{93}, {40}, {}}},
    {"AThemeComesBackAfterTwoOtherCommentedMoves",
     {{{93}}, {{40}}, {{52}}, {{95}}},
     {{93}, {40}, {52}, {95}}},
    // A move at which nothing was said does not count as a commented move.
    {"AMoveWithoutCommentsKeepsTheMemory", {{{93}}, {}, {{52}}, {{95}}}, {{93}, {}, {52}, {}}},
    // A list that holds a repeat is left out whole; the other lists of the move are written.
    {"AListWithARepeatIsLeftOutWhole", {{{62, 40}}, {{52, 64}, {41}}}, {{62, 40}, {41}}},
    // Runs of degrees end where their observation ends: 74 ("White can no longer castle") is not
    // 72 ("Castling has made White's king a little safer").
    {"TheNextObservationIsNotARepeat", {{{72}}, {{74}}, {{70}}}, {{72}, {74}, {}}},
};

INSTANTIATE_TEST_SUITE_P(Moves, TutorCommentMemoryTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
