// The training question window's logic without a window: the points of an attempt (one table),
// the hint button's states, a move and a choice answered right and wrong, a retry, the time
// running out, the default sentence of a one-character question and the answer buttons A to G.
#include "app/game/kernel/traininginput.h"

#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One attempt and its expected score. The fields from points to solution are the arguments of
// AttemptPoints in its own order, so a row reads as a call followed by its result.
struct AttemptCase {
    const char* name;
    int points;
    bool hint1, hint2;
    int retries;
    bool late, solution;
    int expected;
};

// gtest prints a failing parameter through this operator; without it the report would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const AttemptCase& c) {
    return out << c.name;
}

class Attempt : public testing::TestWithParam<AttemptCase> {};

// AttemptPoints is static, so the scoring is checked without building a question or a window.
TEST_P(Attempt, Points) {
    const AttemptCase& c = GetParam();
    EXPECT_EQ(
        CTrainingInput::AttemptPoints(c.points, c.hint1, c.hint2, c.retries, c.late, c.solution),
        c.expected);
}

// Each hint takes one point: 5 becomes 4, then 3. Retries do not cost a flat point each: one
// leaves 4 of 5, three leave 1. A late answer, or one after the solution, keeps nothing of the 5.
// The row names become test names, so they must be unique and fit an identifier.
INSTANTIATE_TEST_SUITE_P(
    Scoring, Attempt,
    testing::Values(AttemptCase{"RightInTime", 5, false, false, 0, false, false, 5},
                    AttemptCase{"AfterTheFirstHint", 5, true, false, 0, false, false, 4},
                    AttemptCase{"AfterBothHints", 5, true, true, 0, false, false, 3},
                    AttemptCase{"AfterOneRetry", 5, false, false, 1, false, false, 4},
                    AttemptCase{"TwoPointsAfterBothHints", 2, true, true, 0, false, false, 0},
                    AttemptCase{"AfterThreeRetries", 5, false, false, 3, false, false, 1},
                    AttemptCase{"Late", 5, false, false, 0, true, false, 0},
                    AttemptCase{"AfterTheSolution", 5, false, false, 0, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A move question: e2-e4 5 points, d2-d4 2 points, with a first hint.
MoveInputItem MoveQuestion() {
    // Text 1 is the question and text 3 the first hint. No second hint is set, and the tests below
    // rely on that: the next press of the hint button goes straight to the solution.
    MoveInputItem item;
    item.timeLimit = 60;
    item.SetText(1, 0, 0, SString("Open the centre"));
    item.SetText(3, 0, 0, SString("The king's pawn"));
    // A square is file * 8 + rank, both counted from 0: e2 is 4 * 8 + 1 = 33 and e4 is 35.
    item.AddAnswer(CompactMove(4 * 8 + 1, 4 * 8 + 3, 0, 0));
    item.AddAnswer(CompactMove(3 * 8 + 1, 3 * 8 + 3, 0, 0));
    // Points go by the order in which the answers were added, so index 0 is e2-e4, the best
    // answer.
    item.SetAnswerPoints(0, 5);
    item.SetAnswerPoints(1, 2);
    return item;
}

TEST(TrainingQuestion, AMoveAfterTheHintScoresLessAndAWrongOneOffersRetry) {
    MoveInputItem item = MoveQuestion();
    // The window writes the score into the caller's item, which the checks below read directly, so
    // the item must outlive the window.
    CTrainingInput window(nullptr, nullptr, item, false, 10, 3, TextLanguages{0, 1});
    window.Start(1000);
    EXPECT_EQ(std::string(window.GetText().GetStr()), "Open the centre");
    EXPECT_EQ(window.GetButtonState(), CTrainingInput::kFirstHint);
    EXPECT_EQ(window.GetAnswerButtonCount(), 0);
    window.PressHintButton();
    EXPECT_EQ(std::string(window.GetText().GetStr()), "The king's pawn");
    EXPECT_EQ(window.GetButtonState(), CTrainingInput::kSolution) << "no second hint";
    // The weaker move: 2 - 1 (hint) = 1 point, wrong, Retry offered.
    window.AnswerMove(Move(3 * 8 + 1, 3 * 8 + 3, 0));
    EXPECT_EQ(item.scoredPoints, 1);
    EXPECT_TRUE(window.IsRetryEnabled());
    EXPECT_EQ(window.GetButtonState(), CTrainingInput::kSolution);
    // Retry, then the best move: 5 - 1 - 1 = 3, but the lowest attempt counts.
    window.Retry();
    EXPECT_FALSE(window.IsRetryEnabled());
    window.AnswerMove(Move(4 * 8 + 1, 4 * 8 + 3, 0));
    EXPECT_EQ(item.scoredPoints, 1);
    // The best answer leaves nothing to solve or retry, so the button now closes, although the
    // stored score is still that of the weaker attempt.
    EXPECT_EQ(window.GetButtonState(), CTrainingInput::kClose);
    std::int32_t possible = 0;
    std::int32_t achieved = 0;
    window.Finish();
    window.GetResults(possible, achieved);
    // The possible points are those of the best answer, 5, not the sum 5 + 2 of both answers.
    EXPECT_EQ(possible, 5);
    EXPECT_EQ(achieved, 1);
    EXPECT_TRUE(item.answered);
}

TEST(TrainingQuestion, TheTimeRunsOutOnceAndTheLateAnswerScoresNothing) {
    MoveInputItem item = MoveQuestion();
    item.timeLimit = 1; // at least 5 seconds
    CTrainingInput window(nullptr, nullptr, item, true, 0, 0, TextLanguages{0, 1});
    // The clock is handed in as plain numbers, so the test takes no real time. Tick returns the
    // seconds left: 100 + 5 - 102 = 3, and 0 at 105, where the time is up.
    window.Start(100);
    EXPECT_EQ(window.GetTimeLimit(), 5);
    EXPECT_EQ(window.Tick(102), 3);
    EXPECT_FALSE(window.IsTimeUp());
    EXPECT_EQ(window.Tick(105), 0);
    EXPECT_TRUE(window.IsTimeUp());
    // The best move, worth 5 in time, gets 0 now.
    window.AnswerMove(Move(4 * 8 + 1, 4 * 8 + 3, 0));
    EXPECT_EQ(item.scoredPoints, 0);
    EXPECT_EQ(std::string(window.GetTotalValue().GetStr()), "0/1 =  0%") << "a total of 0 is 1";
}

TEST(TrainingQuestion, TheBoardTakesAMoveOnlyWhileTheQuestionWaitsForOne) {
    MoveInputItem item = MoveQuestion();
    CTrainingInput window(nullptr, nullptr, item, false, 10, 0, TextLanguages{0, 1});
    window.Start(0);
    EXPECT_EQ(window.GetBoardInputMode(), CTrainingInput::kMoveEntryInput);
    window.AnswerMove(Move(3 * 8 + 1, 3 * 8 + 3, 0));
    EXPECT_EQ(window.GetBoardInputMode(), CTrainingInput::kNoInput) << "the answer shows";
    EXPECT_EQ(item.scoredPoints, 2);
    // A second move while the answer shows is no new attempt.
    window.AnswerMove(Move(4 * 8 + 1, 4 * 8 + 3, 0));
    // e2-e4 is the best answer, so Retry would be off if that second move had counted; still being
    // on shows that the move was dropped.
    EXPECT_TRUE(window.IsRetryEnabled());
    window.Retry();
    EXPECT_TRUE(window.TakesBoardMoves());
    window.PressHintButton(); // the first hint
    window.PressHintButton(); // the solution
    EXPECT_FALSE(window.TakesBoardMoves()) << "the solution shows";
    // An attempt after the solution is worth 0 and the lowest attempt counts, so judging this move
    // would pull the score from 2 down to 0.
    window.AnswerMove(Move(4 * 8 + 1, 4 * 8 + 3, 0));
    EXPECT_EQ(item.scoredPoints, 2) << "a move after the solution scores nothing";
    window.Finish();
    // Finish gives the whole board back; the limits set for the question must not outlast it.
    EXPECT_EQ(window.GetBoardInputMode(), CTrainingInput::kAllInput);
}

TEST(TrainingQuestion, ChoicesShowLettersAndAOneCharacterQuestionGetsTheDefaultSentence) {
    MultipleChoiceItem item;
    item.SetText(1, 0, 0, SString("?"));
    item.SetAnswerCount(7);
    for (int i = 0; i < 7; ++i)
        item.SetChoiceText(i, SString("plan"), 0, 0);
    // The other choices keep 0 points, which makes index 2 the right one.
    item.SetAnswerPoints(2, 4);
    CTrainingInput window(nullptr, nullptr, item, false, 0, 0, TextLanguages{0, 1});
    window.Start(0);
    // Only the length is checked, so the wording of the default sentence may change without
    // breaking the test.
    EXPECT_GT(window.GetText().Len(), 2);
    EXPECT_EQ(window.GetAnswerButtonCount(), 7);
    // The letter follows from the index, 0 giving A and 6 giving G, and is joined to the choice's
    // own text.
    EXPECT_EQ(std::string(window.GetAnswerButtonText(0).GetStr()), "A - plan");
    EXPECT_EQ(std::string(window.GetAnswerButtonText(6).GetStr()), "G - plan");
    EXPECT_EQ(window.GetButtonState(), CTrainingInput::kSolution) << "no hints";
    window.ChooseAnswer(2);
    EXPECT_EQ(item.scoredPoints, 4);
    EXPECT_FALSE(window.AreAnswersEnabled());
    EXPECT_FALSE(window.IsRetryEnabled());
    EXPECT_EQ(window.GetButtonState(), CTrainingInput::kClose);
}

// The flag in a move's special field that marks a promotion; the piece is kept apart from it.
constexpr std::uint8_t kPromotion = 0x40;

// The promotion a7-a8: the queen answers a question whose best answer is the queen, the knight
// does not.
TEST(TrainingQuestion, APromotionIsTheBestAnswerOnlyWithItsPiece) {
    // Each piece gets a fresh item and window, so the queen's score cannot carry over to the
    // knight.
    for (const int piece : {Piece::kQueen, Piece::kKnight}) {
        MoveInputItem item;
        item.AddAnswer(CompactMove(0 * 8 + 6, 0 * 8 + 7, kPromotion, Piece::kQueen));
        item.SetAnswerPoints(0, 5);
        CTrainingInput window(nullptr, nullptr, item, false, 0, 0, TextLanguages{0, 1});
        window.Start(0);
        Move promotion(0 * 8 + 6, 0 * 8 + 7, piece);
        // The constructor is given only squares and piece, so the flag is set by hand to match the
        // stored answer.
        promotion.special = kPromotion;
        window.AnswerMove(promotion);
        // Both moves go from 6 (a7) to 7 (a8), so only the piece tells them apart: the knight
        // matches no answer, scores 0 and may be retried.
        EXPECT_EQ(window.IsRetryEnabled(), piece != Piece::kQueen) << piece;
        EXPECT_EQ(item.scoredPoints, piece == Piece::kQueen ? 5 : 0) << piece;
    }
}

// Four choices: the first replies in the preferred language, the second in the second language
// only; the third (wrong) and the fourth (right) have no reply and get the program's sentence.
TEST(TrainingQuestion, AChoiceShowsItsReplyOrTheSentenceOfARightOrWrongAnswer) {
    MultipleChoiceItem item;
    item.SetText(1, 0, 0, SString("Which plan?"));
    item.SetAnswerCount(4);
    item.SetAnswerText(0, SString("The centre first"), 0, 0);
    item.SetAnswerText(1, SString("Zu langsam"), 1, 0);
    item.SetAnswerPoints(3, 4);
    std::vector<std::string> texts;
    // A new window for each answer makes every choice the first attempt of its window; the item
    // with its texts is shared.
    for (int answer = 0; answer < 4; ++answer) {
        CTrainingInput window(nullptr, nullptr, item, false, 0, 0, TextLanguages{0, 1});
        window.Start(0);
        window.ChooseAnswer(answer);
        texts.emplace_back(window.GetText().GetStr());
    }
    // The window adds the full stop to the catalogue's text. Reading that text here keeps the test
    // independent of its wording.
    const auto sentence = [](std::int32_t id) {
        return std::string(GetPlainMessageText(id).GetStr()) + ".";
    };
    // The first two choices have no points either and so are wrong, yet their replies take the
    // place of the wrong-answer sentence.
    EXPECT_EQ(texts, (std::vector<std::string>{"The centre first", "Zu langsam",
                                               sentence(CTrainingInput::kMsgWrongAnswer),
                                               sentence(CTrainingInput::kMsgRightAnswer)}));
}

TEST(TrainingQuestion, AnAnswerButtonPastTheChoicesHasNoText) {
    MultipleChoiceItem item;
    item.SetAnswerCount(3);
    for (int i = 0; i < 3; ++i)
        item.SetChoiceText(i, SString("plan"), 0, 0);
    CTrainingInput window(nullptr, nullptr, item, false, 0, 0, TextLanguages{0, 1});
    window.Start(0);
    EXPECT_EQ(std::string(window.GetAnswerButtonText(2).GetStr()), "C - plan");
    // Index 3 is one past C and -1 lies before A; both give an empty text, not a letter without a
    // choice.
    EXPECT_EQ(window.GetAnswerButtonText(3).Len(), 0u);
    EXPECT_EQ(window.GetAnswerButtonText(-1).Len(), 0u);
}

TEST(TrainingQuestion, NoRetryAfterTheRightChoice) {
    MultipleChoiceItem item;
    item.SetAnswerCount(2);
    item.SetAnswerPoints(1, 3);
    CTrainingInput window(nullptr, nullptr, item, false, 0, 0, TextLanguages{0, 1});
    window.Start(0);
    window.ChooseAnswer(1);
    // Kept as a copy, to be compared with what the window shows after Retry.
    const std::string shown = window.GetText().GetStr();
    window.Retry();
    EXPECT_FALSE(window.AreAnswersEnabled()) << "the question is not asked again";
    EXPECT_EQ(std::string(window.GetText().GetStr()), shown);
}

// A window that writes down the sounds it is told to play.
class ListeningWindow : public CTrainingInput {
public:
    using CTrainingInput::CTrainingInput;
    std::vector<std::string> sounds;

protected:
    // Does not call the base version, so the test stays silent and the names are kept in the order
    // they were asked for.
    void PlaySound(const SString& name) override { sounds.emplace_back(name.GetStr()); }
};

TEST(TrainingQuestion, WithoutADatabaseNoSoundPlays) {
    MoveInputItem item = MoveQuestion();
    // Gives the question a sound to play; without it the empty list below would prove nothing.
    item.SetText(1, 0, TrainingItem::kAudioVariant, SString("question.wav"));
    ListeningWindow window(nullptr, nullptr, item, false, 0, 0, TextLanguages{0, 1});
    window.Start(0);
    EXPECT_TRUE(window.sounds.empty()) << "the sounds are files of the database's media";
}

} // namespace
