// The line segment: which squares lie strictly between its two ends, for files, ranks and
// diagonals, given in both orders.
#include "app/commentary/linesegment.h"
#include "app/commentary/tests/commentarytesthelpers.h"

#include <gtest/gtest.h>

using commentarytest::Sq;
namespace {

TEST(LineSegmentTest, NeitherEndLiesBetweenInEitherOrder) {
    // One file, one rank and both diagonal directions: c3-e5 rises with the files, c5-e3 falls.
    for (const auto& [a, b] : {std::pair{"a1", "a8"}, std::pair{"b2", "h2"}, std::pair{"c3", "e5"},
                               std::pair{"c5", "e3"}}) {
        EXPECT_FALSE(LineSegment(Sq(a), Sq(b)).IsBetween(Sq(a))) << a << b;
        EXPECT_FALSE(LineSegment(Sq(a), Sq(b)).IsBetween(Sq(b))) << a << b;
        // The ends swapped, so a result that depends on which square is named first shows up here.
        EXPECT_FALSE(LineSegment(Sq(b), Sq(a)).IsBetween(Sq(a))) << b << a;
        EXPECT_FALSE(LineSegment(Sq(b), Sq(a)).IsBetween(Sq(b))) << b << a;
    }
}

TEST(LineSegmentTest, ASquareBetweenMustLieOnTheLine) {
    struct Case {
        const char* a;
        const char* b;
        const char* square;
        bool between;
    };
    // d3 and d5 lie inside the box their diagonals span, so comparing bounds alone would fail; f6
    // continues c3-e5 past its end, so being in line is not enough either. a1-b3 is no file, rank
    // or diagonal and has nothing between, not even a2.
    for (const Case& c :
         {Case{"a1", "a8", "a2", true}, Case{"a1", "a8", "a7", true}, Case{"a1", "a8", "b4", false},
          Case{"h1", "h8", "g4", false}, Case{"b2", "h2", "c2", true}, Case{"b2", "h2", "g2", true},
          Case{"b2", "h2", "c3", false}, Case{"b7", "h7", "d6", false},
          Case{"c3", "e5", "d4", true}, Case{"c5", "e3", "d4", true}, Case{"c3", "e5", "d3", false},
          Case{"c5", "e3", "d5", false}, Case{"c3", "e5", "f6", false},
          Case{"a1", "b3", "a2", false}}) {
        EXPECT_EQ(LineSegment(Sq(c.a), Sq(c.b)).IsBetween(Sq(c.square)), c.between)
            << c.a << "-" << c.b << " " << c.square;
        // The table lists a pair in one order only; the swapped call must give the same answer.
        EXPECT_EQ(LineSegment(Sq(c.b), Sq(c.a)).IsBetween(Sq(c.square)), c.between)
            << c.b << "-" << c.a << " " << c.square;
    }
}

} // namespace
