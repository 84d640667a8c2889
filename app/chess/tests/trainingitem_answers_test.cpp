// The answers of training questions: matching a played move, the best answer, replies by
// language, reordering, mirroring languages, the audio files, the score totals of a game and
// the refusal of a question too long for its length word.
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/chess/trainingitem.h"
#include "app/core/files/direntrylist.h"
#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With this flag in the third argument of CompactMove, matching also looks at the fourth, the
// promotion piece.
constexpr std::uint8_t kPromotion = 0x40;

// Copies the text into a std::string, so that EXPECT_EQ compares characters and prints them on
// failure.
std::string Str(const SString& text) {
    return text.GetStr();
}

TEST(TrainingItemAnswers, BestAnswerIsTheFirstOfTheHighestPositivePoints) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> points;
        int best;
        std::int16_t max;
    };
    // The search starts from index 0 with a maximum of 0, and only a higher value replaces it. So
    // 3, 5, 5 gives index 1, as the second 5 is not higher, and -2, -1 stays at index 0 with
    // maximum 0. An index of 0 therefore does not prove that there is an answer.
    const Case cases[] = {
        {"no answers", {}, 0, 0},
        {"3, 5, 5", {3, 5, 5}, 1, 5},
        {"all zero", {0, 0}, 0, 0},
        {"all negative", {-2, -1}, 0, 0},
    };
    for (const Case& c : cases) {
        MoveInputItem item;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            item.AddAnswer(CompactMove(static_cast<std::uint8_t>(i), 20, 0, 0));
            item.SetAnswerPoints(static_cast<int>(i), c.points[i]);
        }
        EXPECT_EQ(item.GetBestAnswerIndex(), c.best) << c.name;
        EXPECT_EQ(item.maxPoints, c.max) << c.name;
    }
}

TEST(TrainingItemAnswers, MovesMatchBySquaresAndPromotionPiece) {
    MoveInputItem item;
    item.AddAnswer(CompactMove(52, 60, kPromotion, 3)); // promotion to a knight
    item.AddAnswer(CompactMove(12, 28, 0, 0));
    item.SetAnswerPoints(0, 4);
    item.SetAnswerPoints(1, 2);
    // The squares agree but the promotion piece differs, so no answer matches and the points are
    // 0.
    EXPECT_EQ(item.GetPointsForMove(CompactMove(52, 60, kPromotion, 5)), 0) << "queen";
    EXPECT_EQ(item.GetPointsForMove(CompactMove(52, 60, kPromotion, 3)), 4) << "knight";
    EXPECT_EQ(item.GetPointsForMove(CompactMove(12, 28, 0x20, 9)), 2) << "squares alone";
    // The answer is found by the same matching and goes from 2 to 7 points. That lifts the maximum
    // from 4 to 7 and makes the second answer the best.
    item.SetPointsForMove(CompactMove(12, 28, 0, 0), 7);
    EXPECT_EQ(item.GetAnswerPoints(1), 7);
    EXPECT_EQ(item.maxPoints, 7);
    EXPECT_EQ(item.GetBestMove().from, 12);
}

TEST(TrainingItemAnswers, RepliesFallBackToTheDefaultAndTheCatalogText) {
    MoveInputItem item;
    item.AddAnswer(CompactMove(12, 28, 0, 0));
    const TextLanguages english{0, 1};
    // Neither a matching answer nor a default reply is there yet, so the catalog text comes back;
    // an index out of range ends the same way.
    EXPECT_EQ(Str(item.GetReplyForMove(CompactMove(1, 2, 0, 0), english)),
              Str(GetMessageText(2904)));
    EXPECT_EQ(Str(item.GetReplyText(7, english)), Str(GetMessageText(2904)));
    EXPECT_EQ(Str(MultipleChoiceItem().GetReplyText(7, english)), Str(GetMessageText(2905)));

    // The default reply is text 2, stored here under language 3. The lookup below asks for
    // languages 0 and 1 and still finds it.
    item.SetText(2, 3, 0, SString("Default"));
    item.SetAnswerText(0, SString("Zwei"), 1, 0);
    EXPECT_EQ(Str(item.GetReplyForMove(CompactMove(1, 2, 0, 0), english)), "Default");
    EXPECT_EQ(Str(item.GetReplyForMove(CompactMove(12, 28, 0, 0), english)), "Zwei");
    EXPECT_EQ(Str(item.GetReplyText(0, TextLanguages{4, 5})), "Zwei") << "first of 0-6";
    // Unlike GetReplyForMove, this reads exactly the language asked for. A matching answer does
    // not borrow the default either; only an unmatched move gets it.
    EXPECT_EQ(Str(item.GetAnswerTextForMove(CompactMove(12, 28, 0, 0), 3, 0)), "")
        << "the matching answer's own slot, even when empty";
    EXPECT_EQ(Str(item.GetAnswerTextForMove(CompactMove(1, 2, 0, 0), 3, 0)), "Default");
}

TEST(TrainingItemAnswers, MarkingsOfTheMatchingAnswerOrTheDefaultReply) {
    MoveInputItem item;
    item.AddAnswer(CompactMove(12, 28, 0, 0));
    // Each marking is a pair of characters, value and square, both raised by one so that a 0 can
    // end the string. Here 3, 29 means value 2 on square 28.
    const char answerSquares[] = {2 + 1, 28 + 1, 0};
    const char defaultSquares[] = {1 + 1, 5 + 1, 0};
    // The marking string takes the place of a language in the text slots, both for an answer and
    // for the default reply.
    item.SetAnswerText(0, SString(answerSquares), TrainingItem::kSquaresAnswer, 0);
    item.SetText(2, TrainingItem::kSquaresAnswer, 0, SString(defaultSquares));
    EXPECT_EQ(item.GetMarkingsForMove(CompactMove(12, 28, 0, 0)).squares.At(28), 2);
    const BoardSetup& other = item.GetMarkingsForMove(CompactMove(1, 2, 0, 0));
    EXPECT_EQ(other.squares.At(5), 1);
    EXPECT_EQ(other.squares.At(28), 0);
}

TEST(TrainingItemAnswers, MoveAnswerToFrontShiftsTheEarlierAnswers) {
    MoveInputItem item;
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        item.AddAnswer(CompactMove(static_cast<std::uint8_t>(i), 30, 0, 0));
        item.SetAnswerPoints(i, static_cast<std::int16_t>(i + 1));
        item.SetAnswerText(i, SString(names[i]), 0, 0);
    }
    // The answer is taken out and put first, not swapped: A B C D becomes C A B D, where a swap
    // would give C B A D.
    item.MoveAnswerToFront(2);
    std::string order;
    for (int i = 0; i < 4; ++i) {
        order += Str(item.GetAnswerText(i, 0, 0));
        // The letter tells which answer this was, so its move and points must have travelled with
        // its text: C has from square 2 and 3 points.
        EXPECT_EQ(item.GetAnswerMove(i).from, order.back() - 'A');
        EXPECT_EQ(item.GetAnswerPoints(i), order.back() - 'A' + 1);
    }
    EXPECT_EQ(order, "CABD");
}

TEST(TrainingItemAnswers, MirrorFirstLanguagesCopiesEitherWay) {
    MultipleChoiceItem item;
    item.SetAnswerCount(1);
    item.SetText(1, 0, 0, SString("x"));
    item.SetText(1, 1, 0, SString("y"));
    item.SetText(3, 1, 0, SString("hint"));
    item.SetChoiceText(0, SString("choice"), 1, 0);
    item.SetAnswerText(0, SString("reply"), 0, 0);
    // An empty slot of language 0 or 1 is filled from the other. Where both hold text, language 0
    // wins, so "x" replaces "y".
    item.MirrorFirstLanguages();
    EXPECT_EQ(Str(item.GetText(1, 1, 0)), "x");
    EXPECT_EQ(Str(item.GetText(3, 0, 0)), "hint");
    EXPECT_EQ(Str(item.GetChoiceText(0, 0, 0)), "choice");
    EXPECT_EQ(Str(item.GetAnswerText(0, 1, 0)), "reply");
    EXPECT_EQ(Str(item.GetChoiceLabel(0, TextLanguages{1, 0})), "choice");
    EXPECT_EQ(Str(item.GetChoiceLabel(7, TextLanguages{1, 0})), "");
}

TEST(TrainingItemAnswers, AudioFilesInTheirCollectingOrder) {
    auto item = std::make_unique<MoveInputItem>();
    item->AddAnswer(CompactMove(12, 28, 0, 0));
    // The last index 1 selects the audio file instead of the text. The files are set out of order
    // on purpose, so the result cannot simply follow the order of the calls.
    item->SetText(2, 0, 1, SString("reply.wav"));
    item->SetText(1, 1, 1, SString("question_de.wav"));
    item->SetText(1, 0, 1, SString("question.wav"));
    item->SetText(3, 0, 1, SString("hint.wav"));
    item->SetAnswerText(0, SString("answer.wav"), 0, 1);
    TrainingItemHolder holder(std::move(item));
    ASSERT_TRUE(holder.HasAudio());
    DirEntryList files(4);
    holder.CollectAudioFiles(files);
    std::vector<std::string> names;
    for (int i = 0; i < files.GetCount(); ++i) {
        names.push_back(files.GetAt(i).GetFull().GetStr());
        EXPECT_EQ(files.GetTag(i), 16);
    }
    // Within a language the order is question, hint, default reply; then comes the next language,
    // and the answers' files follow after all of these.
    EXPECT_EQ(names, (std::vector<std::string>{"question.wav", "hint.wav", "reply.wav",
                                               "question_de.wav", "answer.wav"}));
    EXPECT_FALSE(TrainingItemHolder().HasAudio());
}

TEST(TrainingItemAnswers, TotalsCountTheVariationsToo) {
    auto question = [](std::int16_t points, std::int16_t scored) {
        auto item = std::make_unique<MoveInputItem>();
        item->AddAnswer(CompactMove(12, 28, 0, 0));
        item->SetAnswerPoints(0, points);
        item->scoredPoints = scored;
        auto annotations = std::make_unique<MoveAnnoBlock>();
        annotations->SetTraining(std::make_unique<TrainingItemHolder>(std::move(item)));
        // The block is released as a raw pointer because the node's annotations field takes one;
        // the lambda no longer owns it.
        return annotations.release();
    };
    MoveLine variation(2);
    variation.AppendCompact(CompactMove(11, 27, 0, 0));
    variation.nodes[0].annotations = question(3, 1);
    MoveLine main(4);
    main.AppendCompact(CompactMove(12, 28, 0, 0));
    main.AppendCompact(CompactMove(52, 36, 0, 0));
    main.nodes[0].annotations = question(5, 4);
    main.nodes[1].variations = new LineList();
    main.nodes[1].variations->Add(variation);
    // The main line gives 5 and the variation on its second move 3, making 8; the scored points
    // are 4 + 1 = 5. The second move has no question and adds nothing.
    EXPECT_EQ(TotalMaxPoints(main), 8);
    EXPECT_EQ(TotalScoredPoints(main), 5);
    EXPECT_EQ(TotalMaxPoints(MoveLine()), 0);
}

TEST(TrainingItemAnswers, QuestionTooLongForItsLengthWordIsNotWritten) {
    auto item = std::make_unique<MoveInputItem>();
    // 70000 characters are more than the 65535 a 16-bit length can hold.
    item->SetText(1, 0, 0, SString(std::string(70000, 'q').c_str()));
    std::vector<std::uint8_t> block;
    // Write must run before the item is moved into the holder. It reports 0 and leaves the block
    // untouched, with no partial question in it.
    EXPECT_EQ(item->Write(block), 0);
    EXPECT_TRUE(block.empty());
    TrainingItemHolder holder(std::move(item));
    EXPECT_EQ(holder.ToPayload(), (std::vector<std::uint8_t>{0, 0}));
}

TEST(TrainingItemAnswers, EveryTruncationOfAPayloadReadsSafely) {
    MultipleChoiceItem item;
    item.SetText(1, 0, 0, SString("Which plan?"));
    item.SetAnswerCount(2);
    item.SetChoiceText(0, SString("Attack"), 0, 0);
    item.SetAnswerText(1, SString("No."), 0, 0);
    // 200 does not fit a signed byte, so the full payload also shows that points are stored wider
    // than that.
    item.SetAnswerPoints(0, 200);
    const std::vector<std::uint8_t> payload = TrainingItemHolder(item.Clone()).ToPayload();
    for (std::size_t size = 0; size <= payload.size(); ++size) {
        // Each cut is a vector of exactly that size, so the missing bytes cannot be picked up from
        // the full payload. For shorter cuts only the return from Read is tested, not what was
        // read.
        const std::vector<std::uint8_t> cut(payload.begin(), payload.begin() + size);
        TrainingItemHolder holder;
        holder.Read(cut);
        if (size == payload.size()) {
            ASSERT_NE(holder.GetItem(), nullptr);
            EXPECT_EQ(holder.GetItem()->GetAnswerPoints(0), 200);
            EXPECT_EQ(Str(holder.GetItem()->GetChoiceText(0, 0, 0)), "Attack");
        }
    }
}

} // namespace
