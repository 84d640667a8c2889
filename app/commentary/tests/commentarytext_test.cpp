// The commentary text: which numbered parts it holds, its first number and its words.
#include "app/commentary/commentarytext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Message 7 and sentence 9 with a literal part between them.
CommentaryText MessageTextSentence() {
    CommentaryText text;
    text.Message(7).Text(": ").Sentence(9, {1, 2});
    return text;
}

TEST(CommentaryTextTest, AMessageAndASentenceAreFoundOnlyByTheirOwnKindAndNumber) {
    const CommentaryText text = MessageTextSentence();
    struct Case {
        int number;
        bool message;
        bool sentence;
    };
    // Numbers 7 and 9 each occur as one kind only, so a lookup that mixed up messages and
    // sentences would fail. 8 belongs to no part, and 0 checks that the literal part between them
    // does not answer as a numbered one.
    for (const Case& c : {Case{7, true, false}, Case{9, false, true}, Case{0, false, false},
                          Case{8, false, false}}) {
        EXPECT_EQ(text.HasMessage(c.number), c.message) << c.number;
        EXPECT_EQ(text.HasSentence(c.number), c.sentence) << c.number;
    }
    // A text without parts holds no number either, not even 0.
    const CommentaryText empty;
    EXPECT_FALSE(empty.HasMessage(0));
    EXPECT_FALSE(empty.HasSentence(0));
}

TEST(CommentaryTextTest, TheFirstNumberSkipsLiteralParts) {
    CommentaryText sentenceAfterText;
    // The sentence stands before the message and has the larger number, so 263 can only come from
    // the order of the parts, not from the kind or the smallest number.
    sentenceAfterText.Text("x").Sentence(263).Message(5);
    EXPECT_EQ(sentenceAfterText.FirstNumber(), 263);
    EXPECT_EQ(MessageTextSentence().FirstNumber(), 7);
    CommentaryText onlyText;
    onlyText.Text("x");
    // 0 is the answer when no part carries a number.
    EXPECT_EQ(onlyText.FirstNumber(), 0);
}

TEST(CommentaryTextTest, RenderJoinsThePartsAndCapitalisesOnlyTheMarkedMessage) {
    CommentaryText text;
    // Message 1 appears twice and only the first is marked, so the capitals must belong to the
    // part and not to the number.
    text.Message(1, true).Text(" / ").Message(1).Text(": ").Sentence(9, {3, 4});
    const auto messages = [](int number) {
        return SString(("move " + std::to_string(number)).c_str());
    };
    const auto sentences = [](int number, const std::vector<int>& values) {
        std::string words = "s" + std::to_string(number);
        for (int value : values)
            words += " " + std::to_string(value);
        return SString(words.c_str());
    };
    EXPECT_EQ(std::string(text.Render(messages, sentences).GetStr()), "MOVE 1 / move 1: s9 3 4");
    // Only the two literal parts are joined here, " / " and ": "; the numbered parts leave nothing
    // behind.
    EXPECT_EQ(std::string(text.LiteralText().GetStr()), " / : ");
}

} // namespace
