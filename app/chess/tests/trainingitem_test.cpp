// The training question's text tables, board marks, null-safe readers and optional writer.
#include "app/chess/trainingitem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A question kind whose stored block is a fixed number of bytes.
class FixedItem : public TrainingItem {
public:
    // Declared because the copy constructor below would otherwise suppress the implicit default
    // constructor.
    FixedItem() = default;
    FixedItem(const FixedItem& other) = default;
    int GetKind() const override { return 2; }
    int Write(std::vector<std::uint8_t>& out) const override {
        // The leading word 5 is the block's length and counts its own two bytes; the returned
        // value has to match it and the bytes appended.
        out.insert(out.end(), {5, 0, 9, 9, 9});
        return 5;
    }
    int Read(std::span<const std::uint8_t> /*block*/) override { return 5; }
    std::unique_ptr<TrainingItem> Clone() const override {
        return std::make_unique<FixedItem>(*this);
    }
    int GetAnswerCount() const override { return 0; }
    SString GetAnswerText(int, int, int) const override { return SString(); }
    void SetAnswerText(int, const SString&, int, int) override {}
    void ClearAnswers() override {}
    std::int16_t GetAnswerPoints(int) const override { return 0; }
    void SetAnswerPoints(int, std::int16_t) override {}
    std::int32_t GetNoReplyMessage() const override { return 2905; }
};

TEST(TrainingItem, TextsAreKeptPerTableAnswerAndVariant) {
    FixedItem item;
    item.SetText(1, 0, 0, SString("Find the win"));
    item.SetText(1, 10, 3, SString("speech.wav")); // answer 10 is 1, variant 3 is 1
    item.SetText(4, 8, 0, SString("x"));
    // Tables run from 1 to 4 and, unlike answers and variants, do not wrap: a write to 5 must not
    // land in table 1, and one to 0 is dropped as well.
    item.SetText(5, 0, 0, SString("lost")); // no table 5
    item.SetText(0, 0, 0, SString("lost"));
    EXPECT_TRUE(item.GetText(1, 0, 0) == "Find the win");
    EXPECT_TRUE(item.GetText(1, 1, 1) == "speech.wav");
    EXPECT_TRUE(item.GetText(1, 19, 1) == "speech.wav");
    // Wrapping is by 9 answers and 2 variants with a non-negative result: -8 becomes 1 and -1
    // becomes 1. Plain % in C++ would leave both negative.
    EXPECT_TRUE(item.GetText(1, -8, -1) == "speech.wav");
    EXPECT_TRUE(item.GetText(4, 8, 0) == "x");
    EXPECT_TRUE(item.GetText(2, 0, 0) == "");
    EXPECT_TRUE(item.GetText(5, 0, 0) == "");
}

TEST(TrainingItem, DiagramMarksReplaceTheDisplayRecord) {
    FixedItem item;
    // Squares: colour + 1, square + 1 per entry; arrows: colour + 1, from + 1, to + 1.
    const char squares[] = {3 + 1, 28 + 1, 1 + 1, 0 + 1, 0};
    // Adding 1 keeps zero out of the entries, so square 0 is stored as 1 and the first zero byte
    // can end the string.
    const char arrows[] = {2 + 1, 12 + 1, 28 + 1, 0};
    item.SetText(3, TrainingItem::kSquaresAnswer, 0, SString(squares));
    item.SetText(3, TrainingItem::kArrowsAnswer, 0, SString(arrows));
    // A mark set beforehand on a square the text does not name shows that loading replaces the
    // marks and does not merge them.
    item.display.squares.SetAt(63, 5);
    const BoardSetup& display = item.LoadDiagramMarks(3);
    EXPECT_EQ(display.squares.At(28), 3);
    EXPECT_EQ(display.squares.At(0), 1);
    EXPECT_EQ(display.squares.At(63), 0);
    ASSERT_EQ(display.arrows.GetCount(), 1);
    EXPECT_EQ(display.arrows.GetAt(0).from, 12);
    EXPECT_EQ(display.arrows.GetAt(0).to, 28);
    item.LoadDiagramMarks(SString(), SString());
    EXPECT_TRUE(item.display.squares.IsEmpty());
    EXPECT_EQ(item.display.arrows.GetCount(), 0);
}

TEST(TrainingItem, CopyLeavesTheAnsweredFlagBehind) {
    FixedItem item;
    item.maxPoints = 7;
    item.answered = true;
    item.SetText(2, 3, 0, SString("Well done"));
    const FixedItem copy(item);
    EXPECT_EQ(copy.maxPoints, 7);
    // A copy is a question still to be answered; Clone goes through the same constructor and gives
    // the same result.
    EXPECT_FALSE(copy.answered);
    EXPECT_TRUE(copy.GetText(2, 3, 0) == "Well done");
}

TEST(TrainingItem, ReadersOfAHeldItemAreNullSafe) {
    EXPECT_FALSE(HasItemFlag(nullptr));
    EXPECT_EQ(ItemWordA(nullptr), 0);
    EXPECT_EQ(ItemWordB(nullptr), 0);
    FixedItem item;
    item.maxPoints = 12;
    item.scoredPoints = -3;
    EXPECT_FALSE(HasItemFlag(&item));
    item.answered = true;
    EXPECT_TRUE(HasItemFlag(&item));
    EXPECT_EQ(ItemWordA(&item), 12);
    EXPECT_EQ(ItemWordB(&item), -3);
}

TEST(TrainingItem, OptionalItemPayload) {
    std::vector<std::uint8_t> none;
    EXPECT_EQ(WriteOptionalItem(nullptr, none), 2);
    EXPECT_EQ(none, (std::vector<std::uint8_t>{0, 0}));
    FixedItem item;
    std::vector<std::uint8_t> held{0xAA};
    // The 8 counts what this call appended, 2 for the count, 1 for the kind and 5 for the block;
    // the 0xAA already in the vector is kept in front and not counted.
    EXPECT_EQ(WriteOptionalItem(&item, held), 8);
    EXPECT_EQ(held, (std::vector<std::uint8_t>{0xAA, 1, 0, 2, 5, 0, 9, 9, 9}));
}

} // namespace
