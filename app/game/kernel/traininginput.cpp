/*
 * Holds the state and rules of a question window, leaving display and sound to overrides in a
 * derived class. After Start, the answer, hint, retry and countdown calls change a few flags, from
 * which UpdateHintButton and ShowScore work out the button and the score fields. Those two
 * therefore run after the flags are set and before Refresh. An answer does not end the question:
 * Finish does, by telling the kernel, which can then collect the points through GetResults.
 */
#include "app/game/kernel/traininginput.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/game/kernel/minigamekernel.h"

#include <algorithm>

namespace {

// One opener for the whole program. While it is null, OpenTrainingQuestion returns null for every
// question.
CTrainingInput::Opener installedOpener = nullptr;

// The promotion mark of a move.
constexpr std::uint8_t kPromotionMark = 0x40;
// Retries after which an answer scores 1 point.
constexpr int kRetriesForOnePoint = 3;

// The answer as the question's stored moves hold it.
CompactMove AsCompact(const Move& move) {
    // Keeps only the promotion bit of the special flags. The piece is copied even without that
    // bit, and SameAnswer then ignores it.
    return CompactMove(move.from, move.to, move.special & kPromotionMark, move.promotion);
}

// Whether two moves are the same answer: the squares, and the piece of a promotion.
bool SameAnswer(const CompactMove& a, const CompactMove& b) {
    // The second move decides whether the piece matters, so the played move belongs there and the
    // stored one first.
    return a.from == b.from && a.to == b.to &&
           ((b.special & kPromotionMark) == 0 || a.promotion == b.promotion);
}

} // namespace

void CTrainingInput::SetOpener(Opener opener) {
    installedOpener = opener;
}

std::unique_ptr<CTrainingInput>
CTrainingInput::OpenTrainingQuestion(GameDocument::MiniGameKernel& kernel, RzgDatabase* database,
                                     TrainingItem& item, bool blackToMove, int totalPossible,
                                     int totalAchieved) {
    if ((item.GetKind() != 1 && item.GetKind() != 2) || installedOpener == nullptr)
        return nullptr;
    return installedOpener(kernel, database, item, blackToMove, totalPossible, totalAchieved);
}

// The two casts tell the kinds of question apart, and later code branches on which pointer is set.
// The possible total is raised to at least 1 because ShowScore divides by it, and a shorter time
// limit is raised to kMinTimeLimit.
CTrainingInput::CTrainingInput(GameDocument::MiniGameKernel* owner, RzgDatabase* trainingDatabase,
                               TrainingItem& item, bool black, int possible, int achieved,
                               TextLanguages textLanguages)
    : kernel(owner), database(trainingDatabase), question(&item),
      moveQuestion(dynamic_cast<MoveInputItem*>(&item)),
      choiceQuestion(dynamic_cast<MultipleChoiceItem*>(&item)), languages(textLanguages),
      blackToMove(black), totalPossible(possible > 0 ? possible : 1), totalAchieved(achieved),
      timeLimit(std::max(item.timeLimit, kMinTimeLimit)) {}

// Deductions are taken from the full points, not from what is left. For 12 points, one hint and
// one retry: 12 / 4 = 3 leaves 9, then max(1, 12 / 3) = 4 leaves 5. The divisions drop fractions,
// so the max calls make sure that even a small question loses something.
int CTrainingInput::AttemptPoints(int points, bool hint1, bool hint2, int retries, bool timeUp,
                                  bool solutionShown) {
    if (timeUp || solutionShown)
        return 0;
    int result = points;
    for (bool hint : {hint1, hint2})
        if (hint)
            result -= std::max(points / 4, 1);
    result -= std::max(retries, retries * points / 3);
    // Replaces the computed result. For 12 points and three retries the deduction is 12 and would
    // leave 0, but the attempt gives 1. Time up and a shown solution were handled before and still
    // give 0.
    if (retries >= kRetriesForOnePoint)
        return 1;
    return std::max(result, 0);
}

SString CTrainingInput::Message(std::int32_t id) const {
    return GetPlainMessageText(id);
}

SString CTrainingInput::GetTitle() const {
    return Message(kMsgTitle) + SString(": ") +
           Message(blackToMove ? kMsgBlackToMove : kMsgWhiteToMove);
}

std::int32_t CTrainingInput::GetHintCaption() const {
    // Indexed by ButtonState, so the order must follow the enumerators.
    static constexpr std::int32_t kCaptions[] = {kMsgFirstHint, kMsgSecondHint, kMsgSolution,
                                                 kMsgClose};
    return kCaptions[buttonState];
}

int CTrainingInput::GetAnswerButtonCount() const {
    // The cap also bounds the index checks in ChooseAnswer and GetAnswerButtonText.
    return choiceQuestion ? std::min(choiceQuestion->GetAnswerCount(), TrainingItem::kMaxAnswers)
                          : 0;
}

SString CTrainingInput::GetAnswerButtonText(int index) const {
    if (!choiceQuestion || index < 0 || index >= GetAnswerButtonCount())
        return SString();
    const char label[] = {static_cast<char>('A' + index), ' ', '-', ' ', 0};
    return SString(label) + choiceQuestion->GetChoiceLabel(index, languages);
}

void CTrainingInput::Start(std::int64_t nowSeconds) {
    if (!question)
        return;
    startSeconds = nowSeconds;
    retryEnabled = false;
    UpdateHintButton();
    ShowQuestion();
    // A multiple choice leaves the board input at kNoInput, its initial value.
    if (moveQuestion)
        SetBoardInputMode(kMoveEntryInput);
    Refresh();
}

int CTrainingInput::Tick(std::int64_t nowSeconds) {
    // With a limit of 30 started at second 100, second 112 gives 18 and anything from 130 on gives
    // 0.
    const int remaining =
        static_cast<int>(std::max<std::int64_t>(timeLimit - (nowSeconds - startSeconds), 0));
    // The timeUp flag makes the beep sound once. The question stays open and can still be
    // answered, but AttemptPoints then gives 0.
    if (remaining == 0 && !timeUp && !finished) {
        Beep();
        timeUp = true;
        ShowScore(true);
        Refresh();
    }
    return remaining;
}

void CTrainingInput::ShowQuestion() {
    text = question->GetQuestionText(languages);
    // A text shorter than two characters counts as missing, and a stock sentence for the kind of
    // question or the side to move is added.
    if (text.Len() < 2) {
        const std::int32_t sentence = choiceQuestion ? kMsgChooseAnswer
                                      : blackToMove  ? kMsgBlackFinds
                                                     : kMsgWhiteFinds;
        text += Message(sentence) + SString(".");
    }
    ShowMarkings(nullptr);
    PlayOwnSound(question->GetText(1, languages.preferred, TrainingItem::kAudioVariant));
}

void CTrainingInput::Score(int points) {
    question->answered = true;
    // The lowest attempt stays: 5 points followed by 8 on a retry keeps 5. The initial limit of
    // 32767 lets the first attempt through.
    if (points < lowestPoints) {
        lowestPoints = points;
        question->scoredPoints = static_cast<std::int16_t>(points);
    }
}

void CTrainingInput::ChooseAnswer(int index) {
    if (!choiceQuestion || index < 0 || index >= GetAnswerButtonCount() || !answersEnabled)
        return;
    answered = true;
    SetBoardInputMode(kNoInput);
    const int points = choiceQuestion->GetAnswerPoints(index);
    Score(AttemptPoints(points, hint1Shown, hint2Shown, retries, timeUp, solutionShown));
    // Judged by the answer's own points, not by the reduced score, so a full answer given after a
    // hint is still right.
    wrong = points < question->maxPoints;
    text = choiceQuestion->GetReplyText(index, languages);
    // The stock right or wrong sentence is used only when neither language has a reply text for
    // this answer.
    if (choiceQuestion->GetAnswerText(index, languages.preferred, 0).Len() == 0 &&
        choiceQuestion->GetAnswerText(index, languages.second, 0).Len() == 0)
        text = Message(wrong ? kMsgWrongAnswer : kMsgRightAnswer) + SString(".");
    PlayOwnSound(choiceQuestion->GetAnswerText(index, languages.preferred, 1));
    answersEnabled = false;
    retryEnabled = wrong;
    UpdateHintButton();
    Refresh();
}

void CTrainingInput::AnswerMove(const Move& played) {
    if (!moveQuestion || !TakesBoardMoves())
        return;
    answered = true;
    // Closed at once, so another board move is ignored while the reply shows; Retry opens the
    // input again.
    SetBoardInputMode(kNoInput);
    const CompactMove move = AsCompact(played);
    const int points = moveQuestion->GetPointsForMove(move);
    Score(AttemptPoints(points, hint1Shown, hint2Shown, retries, timeUp, solutionShown));
    // Only the best move is right. Another listed move can earn points and still be marked wrong,
    // which enables the retry.
    wrong = !SameAnswer(moveQuestion->GetBestMove(), move);
    const int index = moveQuestion->FindAnswer(move);
    text = index >= 0 ? moveQuestion->GetReplyForMove(move, languages) : SString();
    // The stock sentence fills in for an empty reply to the best move. For an unlisted move the
    // reply was not asked for yet, so it is fetched here.
    if (text.Len() == 0)
        text = index >= 0 && !wrong ? Message(kMsgRightMove) + SString(".")
                                    : moveQuestion->GetReplyForMove(move, languages);
    PlayOwnSound(moveQuestion->GetAnswerTextForMove(move, languages.preferred, 1));
    ShowMarkings(&moveQuestion->GetMarkingsForMove(move));
    retryEnabled = wrong;
    UpdateHintButton();
    Refresh();
}

void CTrainingInput::Retry() {
    if (!question || !retryEnabled)
        return;
    ShowQuestion();
    // Ends the kernel's wait without ending the question, so no move is played on.
    if (kernel)
        kernel->GetTraining().RequestRetry();
    retryEnabled = false;
    SetBoardInputMode(kMoveEntryInput);
    // Must be cleared before UpdateHintButton, which otherwise treats the question as answered.
    // Shown hints, the solution and an expired time stay in force and still lower the next
    // attempt.
    answered = false;
    ++retries;
    answersEnabled = choiceQuestion != nullptr;
    UpdateHintButton();
    Refresh();
}

bool CTrainingInput::HasHint(int table) const {
    const SString hint =
        table == 3 ? question->GetFirstHintText(languages) : question->GetSecondHintText(languages);
    // A hint that exists only as a sound also counts.
    return hint.Len() > 0 ||
           question->GetText(table, languages.preferred, TrainingItem::kAudioVariant).Len() > 0 ||
           question->GetText(table, languages.second, TrainingItem::kAudioVariant).Len() > 0;
}

// With both hints present the button goes from first hint to second hint, solution and close. The
// second hint is offered only once the first was shown. After an answer the button offers the
// solution if it was wrong and close if it was right.
void CTrainingInput::UpdateHintButton() {
    buttonState = wrong && !solutionShown ? kSolution : kClose;
    if (!solutionShown && !answered) {
        if (hint1Shown)
            buttonState = !hint2Shown && HasHint(4) ? kSecondHint : kSolution;
        else
            buttonState = HasHint(3) ? kFirstHint : kSolution;
    }
    ShowScore(buttonState == kClose || answered);
}

void CTrainingInput::PressHintButton() {
    if (!question)
        return;
    switch (buttonState) {
    case kFirstHint:
    case kSecondHint: {
        const bool first = buttonState == kFirstHint;
        text =
            first ? question->GetFirstHintText(languages) : question->GetSecondHintText(languages);
        (first ? hint1Shown : hint2Shown) = true;
        // The shown flag is already set here, so UpdateHintButton below moves on to the next state
        // and lowers the points on offer.
        ShowMarkings(&question->LoadDiagramMarks(first ? 3 : 4));
        UpdateHintButton();
        PlayOwnSound(
            question->GetText(first ? 3 : 4, languages.preferred, TrainingItem::kAudioVariant));
        break;
    }
    case kSolution: {
        solutionShown = true;
        // Keeps the move that is about to be shown from being played as the answer.
        if (moveQuestion)
            SetBoardInputMode(kNoInput);
        const int best = question->GetBestAnswerIndex();
        const SString shown = moveQuestion ? moveQuestion->GetBestMove().ToText()
                                           : choiceQuestion->GetChoiceLabel(best, languages);
        text = Message(kMsgSolution) + SString(": ") + shown + SString("\n") +
               question->GetReplyText(best, languages);
        if (moveQuestion)
            ShowMarkings(&moveQuestion->GetMarkingsForMove(moveQuestion->GetBestMove()));
        UpdateHintButton();
        PlayOwnSound(question->GetAnswerText(best, languages.preferred, 1));
        break;
    }
    case kClose:
        ShowMarkings(nullptr);
        CloseWindow();
        Finish();
        // Leaves without Refresh, as the window has been closed.
        return;
    }
    Refresh();
}

void CTrainingInput::ShowScore(bool final) {
    const int possible = question->maxPoints;
    if (possible <= 0)
        return;
    // What a full answer would earn now; it is shown until the score is final.
    const int points =
        AttemptPoints(possible, hint1Shown, hint2Shown, retries, timeUp, solutionShown);
    const int achieved = question->scoredPoints;
    if (!final) {
        pointsLabel = Message(moveQuestion ? kMsgMovePoints : kMsgChoicePoints);
        pointsValue = SString(points);
    } else {
        pointsLabel = Message(moveQuestion ? kMsgMoveScored : kMsgChoiceScored);
        pointsValue = SString(achieved) + SString("/") + SString(possible);
    }
    // The question's points join the game's total only once it is answered or final. With 14
    // achieved before, 6 scored here and 40 possible, the field shows 20/40 and 50%; fractions of
    // a percent are dropped.
    const int sum = totalAchieved + (answered || final ? achieved : 0);
    totalLabel = Message(kMsgTotal);
    totalValue = SString(sum) + SString("/") + SString(totalPossible) + SString(" =  ") +
                 SString(sum * 100 / totalPossible) + SString("%");
}

void CTrainingInput::Finish() {
    // Makes a second call harmless, for instance when closing the window leads here again.
    if (finished || !question)
        return;
    finished = true;
    question->answered = true;
    // Retry clears the answered flag, so closing after a retry without a new answer also sets the
    // points to 0.
    if (!answered)
        question->scoredPoints = 0;
    ShowMarkings(nullptr);
    SetBoardInputMode(kAllInput);
    // Comes last, so the points are settled before the kernel ends the question.
    if (kernel)
        kernel->EndTrainingQuestion();
}

void CTrainingInput::GetResults(std::int32_t& possible, std::int32_t& achieved) const {
    possible = question ? question->maxPoints : 0;
    achieved = question ? question->scoredPoints : 0;
}

void CTrainingInput::ShowMarkings(const BoardSetup* marks) {
    if (!kernel)
        return;
    // Without marks an empty set is sent, which clears the board's markings.
    BoardMarks shown;
    if (marks) {
        shown.squares = marks->squares;
        shown.arrows = marks->arrows;
    }
    kernel->SetBoardMarks(shown);
}

void CTrainingInput::PlayOwnSound(const SString& name) {
    if (name.Len() == 0 || database == nullptr)
        return;
    PlaySound(name);
}
