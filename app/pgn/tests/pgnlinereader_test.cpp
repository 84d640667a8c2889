// The line reader's character boundary: a place inside a well-formed UTF-8 sequence moves back
// to the sequence's lead byte; any other place, stray continuation bytes and cut sequences
// stay where they are, and no byte before the text is looked at.
#include "app/pgn/pgnlinereader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct BoundaryCase {
    const char* name;
    std::string text;
    std::size_t at;
    std::size_t boundary;
};

const BoundaryCase kBoundaryCases[] = {
    {"AsciiStays", "abc", 1, 1},
    {"TheEndStays", "ab", 2, 2},
    {"InsideATwoByteLetter", "a\xC3\xA9", 2, 1},
    {"AfterATwoByteLetter", "a\xC3\xA9z", 3, 3},
    {"ThreeByteLetterOneIn", "\xE2\x82\xAC", 1, 0},
    {"ThreeByteLetterTwoIn", "\xE2\x82\xAC", 2, 0},
    {"FourByteLetterOneIn", "\xF0\x9F\x98\x80", 1, 0},
    {"FourByteLetterTwoIn", "\xF0\x9F\x98\x80", 2, 0},
    {"FourByteLetterThreeIn", "\xF0\x9F\x98\x80", 3, 0},
    {"FourByteLetterThreeInAfterText", "ab\xF0\x9F\x98\x80", 5, 2},
    // Four continuation bytes are more than a sequence holds: no lead byte is looked for.
    {"FourContinuationBytesAfterALead", "\xF0\x9F\x98\x80\x80", 4, 4},
    {"StrayContinuationBytesAtTheStart", "\x80\x80\x80", 2, 2},
    {"OneStrayContinuationByteAtTheStart", "\x80", 0, 0},
    {"Latin1LetterBeforeAContinuationByte", "\xE9\xA9", 1, 1},
    {"CutSequenceAtTheEnd", "a\xE2\x82", 2, 2},
    {"LeadFollowedByALetter", "\xE2\x82z", 1, 1},
};

class PgnLineCharacterBoundary : public testing::TestWithParam<BoundaryCase> {};

TEST_P(PgnLineCharacterBoundary, IsTheLeadByteOfAWholeSequence) {
    EXPECT_EQ(PgnCharacterBoundary(GetParam().text, GetParam().at), GetParam().boundary);
}

// A text that begins inside a sequence (a value cut out of a damaged line) has no lead byte
// before its start: the bytes before it are never looked at.
TEST(PgnLineCharacterBoundaryOfAPart, LooksAtNoByteBeforeThePart) {
    const std::string line = "\xE2\x82\xAC\xAC";
    for (std::size_t begin = 1; begin <= 3; ++begin) {
        const std::string_view part = std::string_view(line).substr(begin);
        EXPECT_EQ(PgnCharacterBoundary(part, 0), 0u) << begin;
    }
    EXPECT_EQ(PgnCharacterBoundary(std::string_view(line).substr(1), 1), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnLineCharacterBoundary, testing::ValuesIn(kBoundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
