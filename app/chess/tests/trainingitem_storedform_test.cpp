// The stored form of training questions (the training annotation's payload), their answers,
// and the media files and linked files that a question names per language.
#include "app/chess/trainingitem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A null item is accepted and yields the two zero bytes of an empty count.
Bytes PayloadOf(const TrainingItem* item) {
    Bytes payload;
    WriteOptionalItem(item, payload);
    return payload;
}

// The holder starts empty, so a field lost or altered in reading shows up as a difference from the
// argument.
Bytes Rewritten(const Bytes& payload) {
    TrainingItemHolder holder;
    holder.Read(payload);
    return holder.ToPayload();
}

// A move question with texts in several tables, two answers with replies and audio files.
MoveInputItem SampleMoveQuestion() {
    MoveInputItem item;
    item.timeLimit = 90;
    item.SetText(1, 0, 0, SString("Find the mate"));
    item.SetText(1, 0, 1, SString("question_en"));
    item.SetText(3, 1, 1, SString("hint_de"));
    item.SetText(2, TrainingItem::kArrowsAnswer, 0, SString("\x03\x0d\x1d"));
    item.AddAnswer(CompactMove(12, 28, 0, 0));
    item.AddAnswer(CompactMove(52, 60, 0x40, 5));
    item.SetAnswerPoints(0, 3);
    item.SetAnswerPoints(1, -1);
    item.SetAnswerText(0, SString("Right"), 0, 0);
    item.SetAnswerText(0, SString("right_en"), 0, 1);
    item.SetAnswerText(1, SString("wrong_de"), 1, 1);
    return item;
}

TEST(TrainingItemStoredForm, EmptyQuestionIsSeventeenBytesOfBlock) {
    const MoveInputItem item;
    Bytes block;
    EXPECT_EQ(item.Write(block), 17);
    // The first word, 17, is the block's length and counts its own two bytes. Words are stored low
    // byte first, so 0x2C, 0x01 is 300.
    const Bytes expected{17, 0, 0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(block, expected);
    Bytes payload;
    EXPECT_EQ(WriteOptionalItem(&item, payload), 20);
    EXPECT_EQ(payload.size(), 20u);
    EXPECT_EQ(payload[2], 1);
}

TEST(TrainingItemStoredForm, TextEntryLayout) {
    MoveInputItem item;
    item.SetText(2, 8, 1, SString("ab"));
    Bytes block;
    item.Write(block);
    // Table 1 count 0, table 2: count 1, answer 8, variant 1, length 2, "ab".
    const Bytes group{1, 0, 8, 1, 2, 0, 'a', 'b'};
    EXPECT_TRUE(std::search(block.begin(), block.end(), group.begin(), group.end()) != block.end());
    // The table's count word is already part of the empty block, so the entry adds just its answer
    // byte, variant byte, length word and two characters: 1 + 1 + 2 + 2 = 6.
    EXPECT_EQ(block.size(), 17u + 6u);
}

TEST(TrainingItemStoredForm, MoveQuestionRoundTripsByteForByte) {
    const MoveInputItem item = SampleMoveQuestion();
    const Bytes payload = PayloadOf(&item);
    EXPECT_EQ(Rewritten(payload), payload);

    TrainingItemHolder holder;
    holder.Read(payload);
    auto* read = dynamic_cast<MoveInputItem*>(holder.GetItem());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->timeLimit, 90);
    EXPECT_EQ(read->maxPoints, 3);
    EXPECT_EQ(read->GetAnswerCount(), 2);
    // The move was added with 0x40 as its third value, yet after reading it must equal one with 0
    // there.
    EXPECT_EQ(read->GetAnswerMove(1), CompactMove(52, 60, 0, 5));
    EXPECT_EQ(read->GetAnswerPoints(1), -1);
    EXPECT_TRUE(read->GetText(1, 0, 0) == "Find the mate");
    EXPECT_TRUE(read->GetAnswerText(0, 0, 0) == "Right");
}

TEST(TrainingItemStoredForm, ChoiceQuestionRoundTripsByteForByte) {
    MultipleChoiceItem item;
    item.SetAnswerCount(2);
    item.SetChoiceText(0, SString("Nf3"), 0, 0);
    item.SetChoiceText(1, SString("choice.wav"), 2, 1);
    item.SetAnswerText(1, SString("Too slow"), 0, 0);
    item.SetAnswerPoints(0, 200);
    const Bytes payload = PayloadOf(&item);
    EXPECT_EQ(Rewritten(payload), payload);

    TrainingItemHolder holder;
    holder.Read(payload);
    auto* read = dynamic_cast<MultipleChoiceItem*>(holder.GetItem());
    ASSERT_NE(read, nullptr);
    // A choice answer brings 200 back unchanged, unlike a move answer.
    EXPECT_EQ(read->GetAnswerPoints(0), 200);
    EXPECT_TRUE(read->GetChoiceText(1, 2, 1) == "choice.wav");
    EXPECT_TRUE(read->GetAnswerText(1, 0, 0) == "Too slow");
}

TEST(TrainingItemStoredForm, MovePointsAreReadSigned) {
    MoveInputItem item;
    item.AddAnswer(CompactMove(1, 2, 0, 0));
    item.SetAnswerPoints(0, 200);
    TrainingItemHolder holder;
    holder.Read(PayloadOf(&item));
    // 200 is 0xC8, and one byte read as signed gives 200 - 256 = -56. Points of a move answer
    // therefore survive storing just from -128 to 127.
    EXPECT_EQ(dynamic_cast<MoveInputItem*>(holder.GetItem())->GetAnswerPoints(0), -56);
}

TEST(TrainingItemStoredForm, HolderKeepsFirstMoveItemAndTakesAChoiceItem) {
    MoveInputItem first;
    first.timeLimit = 11;
    MoveInputItem second;
    second.timeLimit = 22;
    MultipleChoiceItem choice;
    choice.timeLimit = 33;
    Bytes blockA, blockB, blockC;
    first.Write(blockA);
    second.Write(blockB);
    choice.Write(blockC);

    // Builds payloads of several items by hand: a count word whose high byte stays 0, then a kind
    // byte and a block for each pair.
    auto payloadOf = [](std::initializer_list<std::pair<std::uint8_t, const Bytes*>> items) {
        Bytes payload{static_cast<std::uint8_t>(items.size()), 0};
        for (const auto& [kind, block] : items) {
            payload.push_back(kind);
            payload.insert(payload.end(), block->begin(), block->end());
        }
        return payload;
    };
    TrainingItemHolder twoMoves;
    twoMoves.Read(payloadOf({{1, &blockA}, {1, &blockB}}));
    EXPECT_EQ(twoMoves.GetItem()->timeLimit, 11);

    TrainingItemHolder replaced;
    // The block under kind 7 has to be stepped over by its full 17 bytes for the choice item
    // behind it to be found. That item then takes the place of the move item, which a second move
    // item does not.
    replaced.Read(payloadOf({{1, &blockA}, {7, &blockB}, {2, &blockC}}));
    ASSERT_NE(replaced.GetItem(), nullptr);
    EXPECT_EQ(replaced.GetItem()->GetKind(), 2);
    EXPECT_EQ(replaced.GetItem()->timeLimit, 33);
}

TEST(TrainingItemStoredForm, TruncatedPayloadKeepsWhatWasRead) {
    const MoveInputItem item = SampleMoveQuestion();
    const Bytes payload = PayloadOf(&item);
    for (std::size_t cut = 0; cut < payload.size(); ++cut) {
        TrainingItemHolder holder;
        holder.Read(std::span<const std::uint8_t>(payload.data(), cut));
        // The sum is 30: count and kind (3), the block's bytes before its tables (8), table 1's
        // count (2), the entry's answer, variant and length (4) and the text's 13 characters.
        // Shorter cuts are read too, with no demand on the result.
        if (cut >= 3 + 8 + 2 + 4 + 13) { // the first text is whole
            ASSERT_NE(holder.GetItem(), nullptr) << cut;
            EXPECT_TRUE(holder.GetItem()->GetText(1, 0, 0) == "Find the mate") << cut;
        }
    }
    // An empty holder and a holder of a zero count read nothing.
    TrainingItemHolder none;
    // The bytes after the zero count look like a kind and the start of a block; the count decides,
    // so they are ignored.
    none.Read(Bytes{0, 0, 1, 17, 0});
    EXPECT_EQ(none.GetItem(), nullptr);
    EXPECT_EQ(none.ToPayload(), (Bytes{0, 0}));
}

TEST(TrainingItemStoredForm, MediaNamesAndLinkedFilesPerLanguage) {
    MoveInputItem item = SampleMoveQuestion();
    // A media name is variant 1 of a text: the language picks the answer index and the second
    // argument the table, so (1, 3) reads what SetText(3, 1, 1) stored.
    EXPECT_TRUE(item.GetMediaName(0, 1) == "question_en");
    EXPECT_TRUE(item.GetMediaName(1, 3) == "hint_de");
    EXPECT_TRUE(item.GetMediaName(1, 1) == "");
    const std::vector<SString> english = item.GetLinkedFiles(0);
    ASSERT_EQ(english.size(), 2u);
    EXPECT_TRUE(english[0] == "right_en");
    // The list has an entry per answer, empty where the language has no file, so that an index in
    // it stays an answer index.
    EXPECT_TRUE(english[1] == "");
    EXPECT_TRUE(item.GetLinkedFiles(1)[1] == "wrong_de");

    item.SetMediaName(0, 1, SString("7"));
    item.SetLinkedFile(1, 1, SString());
    EXPECT_TRUE(item.GetText(1, 0, 1) == "7");
    EXPECT_TRUE(item.GetAnswerText(1, 1, 1) == "");
}

TEST(TrainingItemStoredForm, HolderCopiesItsItem) {
    const TrainingItemHolder holder(std::make_unique<MoveInputItem>(SampleMoveQuestion()));
    std::unique_ptr<AnnoObject> copy = holder.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ToPayload(), holder.ToPayload());
    auto* copied = dynamic_cast<TrainingItemHolder*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // Equal bytes with different pointers mean a deep copy: each holder has its own item.
    EXPECT_NE(copied->GetItem(), holder.GetItem());
    TrainingItemHolder empty;
    empty.CopyFrom(TrainingItemHolder());
    EXPECT_EQ(empty.GetItem(), nullptr);
}

} // namespace
