// Wrapping chat lines into rows: the writer's name on the first row only, codes counted as
// short tokens, the marker choice and words longer than a row.
#include "app/onlinewin/chatwin/chatlinewrap.h"

#include "app/online/chatcodes.h"

#include <gtest/gtest.h>

namespace {

// Builds a line that shows its writer: with the default name its display text starts with "Anna:
// ", which takes 6 columns of the first row.
ClientChatData LineOf(const std::string& text, const char* writer = "Anna") {
    ClientChatData line(SString(text.c_str()), 11, 5000);
    line.senderName = SString(writer);
    return line;
}

// The number runs from 0 to 9 and starts over, so each word has 5 characters however many are
// asked for. Words(3) gives "word0 word1 word2".
std::string Words(int count) {
    std::string text;
    for (int k = 0; k < count; ++k)
        text += (k ? " " : "") + std::string("word") + std::to_string(k % 10);
    return text;
}

TEST(ChatLineWrap, ALongLineShowsTheNameOnItsFirstRowOnly) {
    // 40 words of 5 characters and their blanks: 239 characters.
    const ClientChatData line = LineOf(Words(40));
    // Guards the premise of the test: 239 characters in rows of at most 41 need at least 6 rows,
    // which is what the next check on the row count expects.
    ASSERT_GE(line.text.Len(), 200u);
    const std::vector<ClientChatData> rows = WrapChatLine(line, 40);
    ASSERT_GT(rows.size(), 5u);
    EXPECT_EQ(rows[0].isContinuation, 0);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // row begins with the name.
    EXPECT_EQ(std::string(rows[0].GetDisplayText().GetStr()).rfind("Anna: word0", 0), 0u);
    EXPECT_NE(rows[0].text[0u], ' ') << "no blank in front of the first row's text";
    for (std::size_t k = 1; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].isContinuation, 1) << "row " << k;
        EXPECT_EQ(std::string(rows[k].GetDisplayText().GetStr()).find("Anna"), std::string::npos);
        // The blank that joins a word is not counted against the width.
        EXPECT_LE(rows[k].text.Len(), 41u);
        EXPECT_NE(rows[k].text[0u], ' ');
    }
}

TEST(ChatLineWrap, AnEmoticonCountsAsFourCharactersAndStaysWhole) {
    // "Anna: " (6) + 28 characters + a blank + the code: 39 as four characters, 46 written out.
    const std::string text = std::string(28, 'x') + " [EMO_HAPPY]";
    const std::vector<ClientChatData> rows = WrapChatLine(LineOf(text), 40);
    ASSERT_EQ(rows.size(), 1u) << "the code fits as four characters";
    EXPECT_EQ(std::string(rows[0].text.GetStr()), text);
    // Two more characters push it onto a row of its own, written out again.
    const std::string longer = std::string(31, 'x') + " [EMO_SLAP]";
    const std::vector<ClientChatData> wrapped = WrapChatLine(LineOf(longer), 40);
    // The name and the 31 letters take 37 of the 40 columns. The three that remain are too few
    // even for a code counted as four characters, so it has to move to the second row.
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(std::string(wrapped[1].text.GetStr()), "[EMO_SLAP]");
}

// One text with the marker expected for it. The name only labels the test.
struct MarkerCase {
    const char* name;
    std::string text;
    char marker;
};

class CodeMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(CodeMarker, IsTheFirstFreeCharacterAndRoundTrips) {
    const MarkerCase& c = GetParam();
    EXPECT_EQ(ChooseCodeMarker(c.text), c.marker);
    // The round trip uses the marker chosen for this text. A character already in the text could
    // be mistaken for the edge of a token when the codes are expanded again.
    const std::string compact = CompactChatCodes(c.text, c.marker);
    EXPECT_EQ(ExpandChatCodes(compact, c.marker), c.text);
}

// The second text already holds '@' in its address, so '#' is next. The third uses up the whole
// run of other marks and is left with '-'. The last argument names each case after its name field
// instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodeMarker,
    ::testing::Values(MarkerCase{"Plain", "hello [EMO_WINK]", '@'},
                      MarkerCase{"AtTaken", "mail@home [EMO_SLEEP][SND_GONG]", '#'},
                      MarkerCase{"AllTaken", "@#$%^&*()_+,./;'![]{}| [EMO_UNFAIR]", '-'}),
    [](const auto& info) { return info.param.name; });

TEST(ChatLineWrap, CodesAreCompactedOnlyWithBothBrackets) {
    EXPECT_EQ(CompactChatCodes("a [EMO_LOL] b [SND_PING]", '@'), "a @E9@ b @S1@");
    EXPECT_EQ(CompactChatCodes("a [EMO_SLAP]", '-'), "a -E12-");
    // Without the opening bracket the word is ordinary text and stays unchanged.
    EXPECT_EQ(CompactChatCodes("EMO_LOL]", '@'), "EMO_LOL]");
    // Two tokens side by side each keep their own pair of markers, and the closing one ends the
    // number, so E10 is not read as E1 followed by a 0.
    EXPECT_EQ(ExpandChatCodes("@E1@@E10@", '@'), "[EMO_HAPPY][EMO_SLEEP]");
}

// Every emoticon and every sound, the first and the last of each, becomes its short token and
// is written out again from it.
TEST(ChatLineWrap, EveryCodeBecomesItsTokenAndBack) {
    // Running to 12 covers tokens with one digit and with two.
    for (int code = 1; code <= 12; ++code) {
        // The name comes without brackets, so they are put around it to get the code as it stands
        // in a chat line.
        const std::string name = "[" + std::string(EmoticonNameFromCode(code).GetStr()) + "]";
        const std::string token = "@E" + std::to_string(code) + "@";
        EXPECT_EQ(CompactChatCodes("x " + name, '@'), "x " + token) << name;
        EXPECT_EQ(ExpandChatCodes("x " + token, '@'), "x " + name) << name;
    }
    for (int code = 1; code <= 2; ++code) {
        const std::string name = "[" + std::string(SoundCodeToName(code).GetStr()) + "]";
        const std::string token = "@S" + std::to_string(code) + "@";
        EXPECT_EQ(CompactChatCodes("x " + name, '@'), "x " + token) << name;
        EXPECT_EQ(ExpandChatCodes("x " + token, '@'), "x " + name) << name;
    }
}

TEST(ChatLineWrap, AWordLongerThanTheRowStandsAlone) {
    // At width 12 the 30 letters fit no row, yet the word is not cut. It closes the row before it,
    // and "cd" starts a new one, with the joining blanks dropped at both breaks.
    const std::vector<std::string> rows =
        FillChatRows("ab " + std::string(30, 'z') + " cd", 12, 99);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "ab");
    EXPECT_EQ(rows[1], std::string(30, 'z'));
    EXPECT_EQ(rows[2], "cd");
    // A run of blanks and tabs between two words shrinks to a single blank.
    EXPECT_EQ(FillChatRows("a  \t b", 10, 99), std::vector<std::string>{"a b"});
}

TEST(ChatLineWrap, BlanksAtTheEndAddNothingToTheLastRow) {
    EXPECT_EQ(FillChatRows("a b  ", 10, 99), std::vector<std::string>{"a b"});
    // "a b" fills the width of 3 exactly, so the blanks behind it must neither lengthen the row
    // nor open an empty second one.
    EXPECT_EQ(FillChatRows("a b \t", 3, 99), std::vector<std::string>{"a b"});
}

TEST(ChatLineWrap, AnEmptyLineGivesOneRowAndAServerLineNoName) {
    ClientChatData empty;
    // A line without text still takes a row, so callers get at least one row back for it.
    EXPECT_EQ(WrapChatLine(empty, 40).size(), 1u);
    ClientChatData server(SString("welcome to the room"), 1, 5000);
    // The name is set on purpose: the display text has to leave it out even though the line
    // carries one.
    server.senderName = SString("Server");
    const std::vector<ClientChatData> rows = WrapChatLine(server, 40);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::string(rows[0].GetDisplayText().GetStr()), "welcome to the room");
}

} // namespace
