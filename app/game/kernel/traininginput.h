#pragma once
// CTrainingInput: the window in which the user answers a training question while a training
// game is replayed. The game kernel opens it through OpenTrainingQuestion when the replay
// reaches a move with a question; it shows the question, counts down the time limit, offers
// two hints and the solution, judges the answer (a move on the board or one of up to seven
// choices A to G), scores it and shows the points of the question and of the game. This base
// holds what the window does; the window on the screen derives from it, shows its state and
// hands it the user's clicks and the seconds of its countdown.
//
// Points of an attempt from the answer's points P: 0 when the time is up or the solution was
// shown; otherwise P, less max(P / 4, 1) after each hint shown, less max(W, W x P / 3) after
// W retries; 1 after three retries or more, else at least 0. The lowest attempt counts.
#include "app/chess/boardsetup.h"
#include "app/chess/move.h"
#include "app/chess/trainingitem.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>

class Move;
class RzgDatabase;

namespace GameDocument {
class MiniGameKernel;
}

class CTrainingInput {
public:
    // What the hint button does next.
    enum ButtonState { kFirstHint = 0, kSecondHint = 1, kSolution = 2, kClose = 3 };
    // The shortest time limit, in seconds.
    static constexpr int kMinTimeLimit = 5;
    // The board input words: a move may be entered as the answer (any of these bits), nothing
    // while an answer or the solution shows, everything once the question ends.
    static constexpr std::uint32_t kMoveEntryInput = 0x8000001;
    static constexpr std::uint32_t kNoInput = 0;
    static constexpr std::uint32_t kAllInput = 0xFFFFFFFF;
    // The texts.
    static constexpr std::int32_t kMsgFirstHint = 0;
    static constexpr std::int32_t kMsgSecondHint = 223;
    static constexpr std::int32_t kMsgSolution = 224;
    static constexpr std::int32_t kMsgClose = 225;
    static constexpr std::int32_t kMsgRetry = 227;
    static constexpr std::int32_t kMsgTitle = 228;
    static constexpr std::int32_t kMsgMovePoints = 234;
    static constexpr std::int32_t kMsgMoveScored = 235;
    static constexpr std::int32_t kMsgTotal = 236;
    static constexpr std::int32_t kMsgWhiteFinds = 239;
    static constexpr std::int32_t kMsgBlackFinds = 240;
    static constexpr std::int32_t kMsgRightMove = 241;
    static constexpr std::int32_t kMsgWhiteToMove = 1100;
    static constexpr std::int32_t kMsgBlackToMove = 1101;
    static constexpr std::int32_t kMsgChooseAnswer = 2903;
    static constexpr std::int32_t kMsgWrongAnswer = 2905;
    static constexpr std::int32_t kMsgRightAnswer = 2906;
    static constexpr std::int32_t kMsgChoicePoints = 3049;
    static constexpr std::int32_t kMsgChoiceScored = 3050;

    // Makes the window of a question (kernel, its game's native database or null, the
    // question, the side to move, the points possible and achieved in the game so far).
    using Opener = std::unique_ptr<CTrainingInput> (*)(GameDocument::MiniGameKernel& kernel,
                                                       RzgDatabase* database, TrainingItem& item,
                                                       bool blackToMove, int totalPossible,
                                                       int totalAchieved);
    // The window the program installs; none: no question opens a window.
    static void SetOpener(Opener opener);
    // The window of a question of kind 1 or 2; null for another kind or without an opener.
    static std::unique_ptr<CTrainingInput>
    OpenTrainingQuestion(GameDocument::MiniGameKernel& kernel, RzgDatabase* database,
                         TrainingItem& item, bool blackToMove, int totalPossible,
                         int totalAchieved);

    // A window without a question (it answers nothing).
    CTrainingInput() = default;
    // The window of the question: nothing shown yet (Start shows it).
    CTrainingInput(GameDocument::MiniGameKernel* kernel, RzgDatabase* database, TrainingItem& item,
                   bool blackToMove, int totalPossible, int totalAchieved, TextLanguages languages);
    CTrainingInput(const CTrainingInput&) = delete;
    CTrainingInput& operator=(const CTrainingInput&) = delete;
    virtual ~CTrainingInput() = default;

    // The points of an attempt (see the header).
    static int AttemptPoints(int points, bool hint1, bool hint2, int retries, bool timeUp,
                             bool solutionShown);

    // ---- what the kernel calls ----
    // The move the user answered on the board during a move question; ignored unless the board
    // input takes moves (an answer or the solution shows, or the question ended).
    virtual void AnswerMove(const Move& answer);
    // The question's possible and achieved points, which the kernel adds to the training
    // statistics of the database.
    virtual void GetResults(std::int32_t& possible, std::int32_t& achieved) const;
    // The board input word of the question (kMoveEntryInput, kNoInput or kAllInput).
    void SetBoardInputMode(std::uint32_t mode) { boardInput = mode; }
    std::uint32_t GetBoardInputMode() const { return boardInput; }
    // Whether a move on the board is taken as the answer.
    bool TakesBoardMoves() const { return (boardInput & kMoveEntryInput) != 0; }
    // The board orientation from before the question, put back when it ends.
    virtual void SetBoardOrientation(bool flipped) { boardFlipped = flipped; }

    // ---- what the window calls ----
    // Shows the question and starts the countdown (at the tick count in seconds).
    void Start(std::int64_t nowSeconds);
    // The countdown: the remaining seconds at the time; at 0 the time is up (once).
    int Tick(std::int64_t nowSeconds);
    // The multiple-choice answer chosen (0 to 6).
    void ChooseAnswer(int index);
    // Retry: the question again, the kernel's wait ended.
    void Retry();
    // The hint button, by its state.
    void PressHintButton();
    // Closing or cancelling the window: the question ends.
    void Finish();

    // ---- what the window shows ----
    SString GetTitle() const;
    const SString& GetText() const { return text; }
    ButtonState GetButtonState() const { return buttonState; }
    std::int32_t GetHintCaption() const;
    bool IsRetryEnabled() const { return retryEnabled; }
    bool AreAnswersEnabled() const { return answersEnabled; }
    // The answer buttons: "A - " to "G - " and the choice's text; count 0 for a move question.
    int GetAnswerButtonCount() const;
    SString GetAnswerButtonText(int index) const;
    // The score fields: the label and value of the question and of the game.
    SString GetPointsLabel() const { return pointsLabel; }
    SString GetPointsValue() const { return pointsValue; }
    SString GetTotalLabel() const { return totalLabel; }
    SString GetTotalValue() const { return totalValue; }
    bool IsTimeUp() const { return timeUp; }
    int GetTimeLimit() const { return timeLimit; }
    bool IsFinished() const { return finished; }
    TrainingItem* GetQuestion() const { return question; }

protected:
    // ---- what the window does for the base (nothing here) ----
    // The fields changed: the window shows them.
    virtual void Refresh() {}
    // Plays the sound of the name (an audio file of the database's media).
    virtual void PlaySound(const SString& name) { (void)name; }
    // The time is up: the window sounds its beep.
    virtual void Beep() {}
    // The window closes.
    virtual void CloseWindow() {}

private:
    void ShowQuestion();
    void ShowScore(bool final);
    void UpdateHintButton();
    void Score(int points);
    void ShowMarkings(const BoardSetup* marks);
    void PlayOwnSound(const SString& name);
    SString Message(std::int32_t id) const;
    bool HasHint(int table) const;

    GameDocument::MiniGameKernel* kernel = nullptr;
    RzgDatabase* database = nullptr;
    TrainingItem* question = nullptr;
    MoveInputItem* moveQuestion = nullptr;
    MultipleChoiceItem* choiceQuestion = nullptr;
    TextLanguages languages;
    bool blackToMove = false;
    int totalPossible = 1;
    int totalAchieved = 0;
    ButtonState buttonState = kFirstHint;
    bool hint1Shown = false;
    bool hint2Shown = false;
    bool solutionShown = false;
    bool answered = false;
    bool wrong = false;
    bool timeUp = false;
    bool finished = false;
    bool retryEnabled = false;
    bool answersEnabled = true;
    bool boardFlipped = false;
    std::uint32_t boardInput = kNoInput;
    int retries = 0;
    int lowestPoints = 32767;
    int timeLimit = kMinTimeLimit;
    std::int64_t startSeconds = 0;
    SString text;
    SString pointsLabel;
    SString pointsValue;
    SString totalLabel;
    SString totalValue;
};
