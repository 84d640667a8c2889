// The text form of a script command in the text track: what is written and what is read.
#include "platform/media/mediascriptcue.h"

#include <gtest/gtest.h>

namespace {

struct CueCase {
    const char* name;
    const char* text;
    bool parses;
    const char* type;
    const char* data;
};

class ParseScriptCueTest : public testing::TestWithParam<CueCase> {};

TEST_P(ParseScriptCueTest, SplitsAtTheFirstColon) {
    const CueCase& c = GetParam();
    plat::MediaScriptCue cue;
    ASSERT_EQ(plat::ParseScriptCue(c.text, cue), c.parses);
    if (c.parses) {
        EXPECT_EQ(cue.type, c.type);
        EXPECT_EQ(cue.data, c.data);
    }
}

INSTANTIATE_TEST_SUITE_P(Cues, ParseScriptCueTest,
                         testing::Values(CueCase{"GameAction", "GA:~o", true, "GA", "~o"},
                                         CueCase{"EmptyData", "COMMAND:", true, "COMMAND", ""},
                                         CueCase{"ColonInData", "TEXT:a:b", true, "TEXT", "a:b"},
                                         CueCase{"NoColon", "GA~o", false, "", ""},
                                         CueCase{"EmptyType", ":data", false, "", ""},
                                         CueCase{"ControlInType", "G\nA:data", false, "", ""},
                                         CueCase{"MarkupSign", "GA:a&amp;b", false, "", ""}),
                         [](const testing::TestParamInfo<CueCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FormatScriptCue, WritesTypeColonDataAndRefusesTypesThatCannotBeSplit) {
    std::string text = "unchanged";
    EXPECT_TRUE(plat::FormatScriptCue("GA", "~o", text));
    EXPECT_EQ(text, "GA:~o");
    text = "unchanged";
    EXPECT_FALSE(plat::FormatScriptCue("", "x", text));
    EXPECT_FALSE(plat::FormatScriptCue("G:A", "x", text));
    EXPECT_FALSE(plat::FormatScriptCue("G\tA", "x", text));
    EXPECT_FALSE(plat::FormatScriptCue("GA", "<b>", text));
    EXPECT_FALSE(plat::FormatScriptCue("GA", "a&b", text));
    EXPECT_EQ(text, "unchanged");
}

} // namespace
