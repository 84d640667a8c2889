// The line trainer in the product play kernel: the training databases of the training
// settings opened through the product's database manager, the command that starts and stops
// the opening training, the tree answering the user's move in place of the engine, the opening
// coach taking back a move off the line, and an openings database that does not open.
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/play/quarn/playquarnlinetraining.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <memory>

namespace {

using quarntest::QuarnKernelTest;

// What the play window's dialogs answer and how often they were asked: the training dialogs
// start the training with the move order given, the opening coach takes the move back.
struct TrainingAnswers {
    bool learnMoveOrder = true;
    int dialogs = 0;
    int coachCalls = 0;
    int closes = 0;
};

class ScriptedTrainingView final : public LineTrainingView {
public:
    explicit ScriptedTrainingView(TrainingAnswers& answers) : answers(answers) {}
    bool AskTrainingEntry(LineTrainer& asking) override { return Confirm(asking); }
    bool AskCurrentGameTraining(LineTrainer& asking) override { return Confirm(asking); }
    OpeningCoachAnswer AskOpeningCoach(LineTrainer&) override {
        ++answers.coachCalls;
        return OpeningCoachAnswer{true, true, true};
    }
    void TrainingClosed() override { ++answers.closes; }

private:
    bool Confirm(LineTrainer& asking) {
        ++answers.dialogs;
        asking.learnMoveOrder = answers.learnMoveOrder;
        return true;
    }
    TrainingAnswers& answers;
};

// The product's manager, without standard databases.
class TrainingDatabases : public QuarnDBManager {
public:
    Database* OpenStandardDatabase(int, int) override { return nullptr; }
};

class QuarnLineTraining : public QuarnKernelTest {
protected:
    void SetUp() override {
        QuarnKernelTest::SetUp();
        SetDBManager(std::make_unique<TrainingDatabases>());
        {
            RzgDatabase repertoire(dir.SPath("Openings.rzh"), true, false);
            RZGame sicilian = rzgtest::GameOfMoves({"e2e4", "c7c5", "g1f3", "d7d6"});
            sicilian.header.whitePlayer = RZPlayer(SString("Sicilian"), SString());
            ASSERT_EQ(repertoire.AppendGame(&sicilian), 0);
        }
        openings = DirEntry(SString(dir.Path("Openings.rzh").c_str()));
        endgames = DirEntry(SString(dir.Path("Missing.rzh").c_str()));
        BindTrainingDatabases(&openings, &endgames);
        kernel->GetLineTraining().SetView(std::make_unique<ScriptedTrainingView>(answers));
    }
    void TearDown() override {
        BindTrainingDatabases(nullptr, nullptr);
        QuarnKernelTest::TearDown();
    }
    std::string LastMove() {
        const MoveNode& last = kernel->GetCursor().GetLastMove();
        return chesstest::SquareName(last.from) + chesstest::SquareName(last.to);
    }

    DirEntry openings;
    DirEntry endgames;
    TrainingAnswers answers;
};

TEST_F(QuarnLineTraining, TheTreeAnswersAndAMoveOffTheLineIsTakenBack) {
    kernel->ToggleTraining(LineTrainer::kOpening);
    ASSERT_EQ(answers.dialogs, 1);
    ASSERT_TRUE(kernel->IsTrainingKind(LineTrainer::kOpening));
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kUserWhite);

    kernel->PlayMove(playtest::MoveOf("e2e4"), GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel->GetCurrentPly(), 2) << "the tree answered at once";
    EXPECT_EQ(LastMove(), "c7c5");

    kernel->PlayMove(playtest::MoveOf("a2a3"), GameCursor::kModeOverwrite);
    EXPECT_EQ(answers.coachCalls, 1);
    EXPECT_EQ(kernel->GetCurrentPly(), 2) << "the coach's take-back";
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2) << "the move taken back left the game";

    kernel->ToggleTraining(LineTrainer::kOpening);
    EXPECT_FALSE(kernel->IsTrainingKind(LineTrainer::kOpening));
}

// Without a training the user is White; a training that replays its line at the new game
// gives the user the side to move after the line.
// The training answers a user move only from its tree: without a training, while the user is
// to move, and past the end of its line the engine answers (the training says it did not).
TEST_F(QuarnLineTraining, WithoutATrainingOrPastItsLineTheEngineAnswers) {
    PlayQuarnLineTraining& training = kernel->GetLineTraining();
    EXPECT_FALSE(training.AnswerUserMove()) << "no training";
    EXPECT_FALSE(training.PlayProgramMove()) << "no training";
    EXPECT_EQ(kernel->GetCurrentPly(), 0);

    kernel->ToggleTraining(LineTrainer::kOpening);
    ASSERT_TRUE(kernel->IsTrainingKind(LineTrainer::kOpening));
    kernel->PlayMove(playtest::MoveOf("e2e4"), GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_FALSE(training.PlayProgramMove()) << "the user is to move, though the tree goes on";
    EXPECT_EQ(kernel->GetCurrentPly(), 2);
    kernel->PlayMove(playtest::MoveOf("g1f3"), GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel->GetCurrentPly(), 4) << "the tree answered both moves";
    EXPECT_EQ(LastMove(), "d7d6");

    kernel->PlayMove(playtest::MoveOf("b1c3"), GameCursor::kModeOverwrite);
    EXPECT_EQ(kernel->GetCurrentPly(), 5) << "past the line the move stays and nothing answers";
    EXPECT_EQ(LastMove(), "b1c3");
    EXPECT_EQ(answers.coachCalls, 0);
    EXPECT_FALSE(training.AnswerUserMove()) << "past the line";
    EXPECT_FALSE(training.PlayProgramMove()) << "past the line";
    EXPECT_EQ(kernel->GetCurrentPly(), 5);
}

// A user move off the line is dealt with by the training: the coach takes it back, and the
// training says so, so that the engine does not answer the move that left the game.
TEST_F(QuarnLineTraining, AMoveOffTheLineTakenBackIsTheTrainingsAnswer) {
    kernel->ToggleTraining(LineTrainer::kOpening);
    kernel->PlayMove(playtest::MoveOf("e2e4"), GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel->GetCurrentPly(), 2);
    const Move offLine = playtest::MoveOf("a2a3");
    ASSERT_EQ(kernel->GetCursor().AddMove(offLine.from, offLine.to, 0, GameCursor::kModeOverwrite),
              0);
    EXPECT_TRUE(kernel->GetLineTraining().AnswerUserMove());
    EXPECT_EQ(answers.coachCalls, 1);
    EXPECT_EQ(kernel->GetCurrentPly(), 2) << "the move was taken back";
}

TEST_F(QuarnLineTraining, TheTrainingGivesTheUserTheSideToMoveAfterItsLine) {
    EXPECT_EQ(kernel->GetLineTraining().UserColour(), PlayQuarnGameKernel::kUserWhite);
    answers.learnMoveOrder = false;
    kernel->ToggleTraining(LineTrainer::kOpening);
    ASSERT_EQ(answers.dialogs, 1);
    ASSERT_TRUE(kernel->IsTrainingKind(LineTrainer::kOpening));
    EXPECT_EQ(kernel->GetCurrentPly(), 4) << "the line was replayed";
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kUserWhite);
    EXPECT_EQ(kernel->GetLineTraining().UserColour(), PlayQuarnGameKernel::kUserWhite);
}

TEST_F(QuarnLineTraining, TheCurrentGameBecomesTheTreeOfANewGame) {
    kernel->PlayMove(playtest::MoveOf("d2d4"), GameCursor::kModeOverwrite);
    kernel->PlayMove(playtest::MoveOf("g8f6"), GameCursor::kModeOverwrite);
    kernel->ToggleTraining(LineTrainer::kCurrentGame);
    ASSERT_EQ(answers.dialogs, 1);
    ASSERT_TRUE(kernel->IsTrainingKind(LineTrainer::kCurrentGame));
    EXPECT_EQ(kernel->GetCurrentPly(), 0) << "a new game";

    kernel->PlayMove(playtest::MoveOf("d2d4"), GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel->GetCurrentPly(), 2) << "the tree answered at once";
    EXPECT_EQ(LastMove(), "g8f6");

    kernel->ToggleTraining(LineTrainer::kCurrentGame);
    EXPECT_FALSE(kernel->IsTrainingKind(LineTrainer::kCurrentGame));
}

TEST_F(QuarnLineTraining, AnEndgamesDatabaseThatDoesNotOpenStartsNothingAndSaysSo) {
    kernel->ToggleTraining(LineTrainer::kEndgame);
    EXPECT_EQ(answers.dialogs, 0);
    EXPECT_FALSE(kernel->IsTrainingKind(LineTrainer::kEndgame));
    EXPECT_EQ(Shown(), std::vector<std::string>{Message(PlayQuarnLineTraining::kNoGamesMessage)});
}

// The window's view answers the trainer's questions and hears once that the training closed;
// a training without a view cancels every question, the opening coach as closed without a
// button, and tells nobody.
TEST_F(QuarnLineTraining, TheViewAnswersTheQuestionsAndHearsTheCloseWithoutOneAllIsCancelled) {
    LineTrainer& trainer = kernel->GetLineTraining().GetTrainer();
    TrainingAnswers told;
    {
        PlayQuarnLineTraining viewed(*kernel);
        viewed.SetView(std::make_unique<ScriptedTrainingView>(told));
        EXPECT_TRUE(viewed.AskTrainingEntry(trainer));
        EXPECT_TRUE(viewed.AskCurrentGameTraining(trainer));
        const OpeningCoachAnswer coach = viewed.AskOpeningCoach(trainer);
        EXPECT_TRUE(coach.byButton);
        EXPECT_TRUE(coach.takeBack);
        EXPECT_EQ(told.dialogs, 2);
        EXPECT_EQ(told.coachCalls, 1);
        EXPECT_EQ(told.closes, 0) << "the training still runs";
    }
    EXPECT_EQ(told.closes, 1);

    PlayQuarnLineTraining unviewed(*kernel);
    EXPECT_FALSE(unviewed.AskTrainingEntry(trainer));
    EXPECT_FALSE(unviewed.AskCurrentGameTraining(trainer));
    const OpeningCoachAnswer coach = unviewed.AskOpeningCoach(trainer);
    EXPECT_FALSE(coach.byButton);
    EXPECT_FALSE(coach.takeBack);
    EXPECT_TRUE(coach.keepTraining);
}

} // namespace
