// The training question window on the screen: the question's text, the answer buttons A to G
// of a choice question (none for a move question), a wrong answer and Retry, the hint button,
// the countdown to the time-up beep, and the window the game kernel opens for a game, placed
// and shown in the chess settings' language.
#include "app/dialogs/entry/trainingquestiondialog.h"

#include "app/chess/rzgame.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/pumpmessages.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace plat;

// A choice question of seven plans, the third right (4 points), with a first hint; its text
// also in the second language.
MultipleChoiceItem ChoiceQuestion() {
    MultipleChoiceItem item;
    item.timeLimit = 3725;
    item.SetText(1, 0, 0, SString("Which plan?"));
    item.SetText(1, 1, 0, SString("Welcher Plan?"));
    item.SetText(3, 0, 0, SString("Think of the centre"));
    item.SetAnswerCount(7);
    for (int i = 0; i < 7; ++i)
        item.SetChoiceText(i, SString((std::string("plan ") + char('1' + i)).c_str()), 0, 0);
    item.SetAnswerPoints(2, 4);
    return item;
}

// A move question: e2-e4 5 points, with a first hint.
MoveInputItem MoveQuestion(int seconds) {
    MoveInputItem item;
    item.timeLimit = seconds;
    item.SetText(1, 0, 0, SString("Open the centre"));
    item.SetText(3, 0, 0, SString("The king's pawn"));
    item.AddAnswer(CompactMove(4 * 8 + 1, 4 * 8 + 3, 0, 0));
    item.SetAnswerPoints(0, 5);
    return item;
}

std::string Catalog(std::int32_t id) {
    return GetUiMessageText(id).GetStr();
}

class TrainingQuestionDialogTest : public EntryDialogTest {
protected:
    // The window of the question, made as the kernel's opener makes it, without a game.
    HWND Make(TrainingItem& item) {
        window = std::make_unique<TrainingQuestionDialog>(nullptr, nullptr, item, false, 10, 3,
                                                          TextLanguages{0, 1});
        EXPECT_TRUE(window->CreateIndirect(window->GetTemplate(), nullptr));
        return window->GetSafeHwnd();
    }
    // The control's place in the window's description, in dialog units: its top.
    int TopOf(int id) const {
        for (const DialogItemTemplate& item : window->GetTemplate().items)
            if (item.id == id)
                return item.y;
        ADD_FAILURE() << "no control " << id;
        return -1;
    }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
    // Whether every answer button of the seven shows as the state.
    static bool AllAnswers(HWND dialog, bool enabled) {
        for (int i = 0; i < TrainingQuestionDialog::kAnswerButtons; ++i)
            if (Enabled(dialog, TrainingQuestionDialog::kFirstAnswerId + i) != enabled)
                return false;
        return true;
    }

    std::unique_ptr<TrainingQuestionDialog> window;
};

TEST_F(TrainingQuestionDialogTest, AChoiceQuestionShowsItsTextTheAnswersAToGAndTheCountdown) {
    MultipleChoiceItem item = ChoiceQuestion();
    const HWND dialog = Make(item);
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kTextId), "Which plan?");
    std::vector<std::string> answers;
    for (int i = 0; i < TrainingQuestionDialog::kAnswerButtons; ++i) {
        const HWND button = GetDlgItem(dialog, TrainingQuestionDialog::kFirstAnswerId + i);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_NE(SendMessage(button, WM_GETFONT, 0, 0), 0) << "the figurine font, answer " << i;
        answers.push_back(GetWindowText(button));
    }
    EXPECT_EQ(answers,
              (std::vector<std::string>{"A - plan 1", "B - plan 2", "C - plan 3", "D - plan 4",
                                        "E - plan 5", "F - plan 6", "G - plan 7"}));
    EXPECT_EQ(GetDlgItem(dialog, TrainingQuestionDialog::kFirstAnswerId + 7), nullptr);
    EXPECT_TRUE(AllAnswers(dialog, true));
    EXPECT_FALSE(Enabled(dialog, TrainingQuestionDialog::kRetryId));
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kRetryId), Catalog(CTrainingInput::kMsgRetry));
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kHintId),
              Catalog(CTrainingInput::kMsgFirstHint));
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kPointsId), "4");
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kTotalId), "3/10 =  30%");
    // One hour, two minutes and five seconds, the first second perhaps gone.
    const std::string clock = Text(dialog, TrainingQuestionDialog::kCountdownId);
    EXPECT_TRUE(clock == "1:02:05" || clock == "1:02:04") << clock;
    // The countdown's timer shows the clock again; another timer leaves it.
    SetWindowText(GetDlgItem(dialog, TrainingQuestionDialog::kCountdownId), "-");
    SendMessage(dialog, WM_TIMER, 2, 0);
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kCountdownId), "-");
    SendMessage(dialog, WM_TIMER, 1, 0);
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kCountdownId).substr(0, 6), "1:02:0");
    Screenshot(dialog, "trainingquestion_choice");
}

TEST_F(TrainingQuestionDialogTest, AWrongAnswerDisablesTheAnswersUntilRetryAndTheRightOneEnds) {
    MultipleChoiceItem item = ChoiceQuestion();
    const HWND dialog = Make(item);
    ModalDialogDriver::Click(dialog, TrainingQuestionDialog::kFirstAnswerId + 1);
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kTextId),
              std::string(GetPlainMessageText(CTrainingInput::kMsgWrongAnswer).GetStr()) + ".");
    EXPECT_TRUE(AllAnswers(dialog, false));
    EXPECT_TRUE(Enabled(dialog, TrainingQuestionDialog::kRetryId));
    ModalDialogDriver::Click(dialog, TrainingQuestionDialog::kRetryId);
    EXPECT_TRUE(AllAnswers(dialog, true));
    EXPECT_FALSE(Enabled(dialog, TrainingQuestionDialog::kRetryId));
    ModalDialogDriver::Click(dialog, TrainingQuestionDialog::kFirstAnswerId + 2);
    EXPECT_EQ(item.scoredPoints, 0) << "the wrong first attempt counts";
    EXPECT_TRUE(AllAnswers(dialog, false));
    EXPECT_FALSE(Enabled(dialog, TrainingQuestionDialog::kRetryId));
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kHintId), Catalog(CTrainingInput::kMsgClose));
}

// The first and the last button each answer the question.
TEST_F(TrainingQuestionDialogTest, TheFirstAndTheLastButtonAnswer) {
    for (const int answer : {0, 6}) {
        MultipleChoiceItem item = ChoiceQuestion();
        const HWND dialog = Make(item);
        ModalDialogDriver::Click(dialog, TrainingQuestionDialog::kFirstAnswerId + answer);
        EXPECT_TRUE(AllAnswers(dialog, false)) << answer;
        EXPECT_TRUE(Enabled(dialog, TrainingQuestionDialog::kRetryId)) << answer;
        DestroyWindow(dialog);
    }
}

// A move question has no answer buttons and no room for them: its points follow the text.
TEST_F(TrainingQuestionDialogTest, AMoveQuestionHasNoAnswersAndItsHintButtonShowsTheHint) {
    MoveInputItem item = MoveQuestion(60);
    const HWND dialog = Make(item);
    EXPECT_EQ(GetDlgItem(dialog, TrainingQuestionDialog::kFirstAnswerId), nullptr);
    EXPECT_EQ(TopOf(TrainingQuestionDialog::kPointsLabelId), 7 + 70 + 7);
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kTextId), "Open the centre");
    ModalDialogDriver::Click(dialog, TrainingQuestionDialog::kHintId);
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kTextId), "The king's pawn");
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kHintId), Catalog(CTrainingInput::kMsgSolution))
        << "no second hint";
    Screenshot(dialog, "trainingquestion_move");
}

TEST_F(TrainingQuestionDialogTest, TheAnswersStandBetweenTheTextAndThePoints) {
    MultipleChoiceItem item = ChoiceQuestion();
    item.SetAnswerCount(2);
    Make(item);
    EXPECT_EQ(TopOf(TrainingQuestionDialog::kFirstAnswerId), 7 + 70 + 7);
    EXPECT_EQ(TopOf(TrainingQuestionDialog::kFirstAnswerId + 1), 7 + 70 + 7 + 14);
    EXPECT_EQ(TopOf(TrainingQuestionDialog::kPointsLabelId), 7 + 70 + 7 + 2 * 14 + 7);
}

// The shortest time limit, five seconds, runs out on the window's own timer: the clock stops at
// 0:00:00 with one beep and the question's score shows.
TEST_F(TrainingQuestionDialogTest, TheCountdownRunsOutWithOneBeep) {
    MoveInputItem item = MoveQuestion(1);
    const HWND dialog = Make(item);
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return window->IsTimeUp(); }));
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kCountdownId), "0:00:00");
    EXPECT_EQ(GetPlayedSounds(), (std::vector<UINT>{MB_ICONWARNING}));
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kPointsId), "0/5");
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kPointsLabelId),
              Catalog(CTrainingInput::kMsgMoveScored));
}

TEST_F(TrainingQuestionDialogTest, CancelHidesTheWindowAndEndsTheQuestion) {
    MoveInputItem item = MoveQuestion(60);
    const HWND dialog = Make(item);
    ModalDialogDriver::Click(dialog, IDCANCEL);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(window->IsFinished());
    EXPECT_EQ(window->GetBoardInputMode(), CTrainingInput::kAllInput);
}

// The game's window, the owner of the question's window.
class GameWindowLink : public GameKernelWinLink {
public:
    HWND GetDialogParent() override { return parent; }
    HWND parent = nullptr;
};

TEST_F(TrainingQuestionDialogTest, TheKernelOpensThePlacedQuestionInTheChosenLanguage) {
    ChessParams chess;
    chess.LangChoice = {1, 0, 0};
    BindChessSettings(&chess);
    CDialog game;
    DialogTemplate frame;
    frame.cx = 200;
    frame.cy = 100;
    ASSERT_TRUE(game.CreateIndirect(frame, nullptr));
    GameWindowLink link;
    link.parent = game.GetSafeHwnd();
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    std::vector<HWND> placed;
    TrainingQuestionDialog::SetPopupPlacer([&placed](HWND shown) { placed.push_back(shown); });
    MultipleChoiceItem item = ChoiceQuestion();
    std::unique_ptr<CTrainingInput> opened =
        TrainingQuestionDialog::Open(kernel, nullptr, item, false, 0, 0);
    TrainingQuestionDialog::SetPopupPlacer({});
    BindChessSettings(nullptr);
    auto* question = dynamic_cast<TrainingQuestionDialog*>(opened.get());
    ASSERT_NE(question, nullptr);
    const HWND dialog = question->GetSafeHwnd();
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(placed, std::vector<HWND>{dialog});
    EXPECT_EQ(Text(dialog, TrainingQuestionDialog::kTextId), "Welcher Plan?");
    opened.reset();
    DestroyWindow(game.GetSafeHwnd());
}

} // namespace
