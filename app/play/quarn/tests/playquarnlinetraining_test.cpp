// The line trainer in the product play kernel: the training databases of the training
// settings opened through the product's database manager, the command that starts and stops
// the opening training, the tree answering the user's move in place of the engine, the opening
// coach taking back a move off the line, and an openings database that does not open.
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

namespace {

using quarntest::QuarnKernelTest;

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
        PlayQuarnLineTraining& training = kernel->GetLineTraining();
        training.askTrainingEntry = [this](LineTrainer& trainer) {
            ++dialogs;
            trainer.learnMoveOrder = true;
            return true;
        };
        training.askOpeningCoach = [this](LineTrainer&) {
            ++coachCalls;
            return OpeningCoachAnswer{true, true, true};
        };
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
    int dialogs = 0;
    int coachCalls = 0;
};

TEST_F(QuarnLineTraining, TheTreeAnswersAndAMoveOffTheLineIsTakenBack) {
    kernel->ToggleTraining(LineTrainer::kOpening);
    ASSERT_EQ(dialogs, 1);
    ASSERT_TRUE(kernel->IsTrainingKind(LineTrainer::kOpening));
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kUserWhite);

    kernel->PlayMove(playtest::MoveOf("e2e4"), GameCursor::kModeOverwrite);
    ASSERT_EQ(kernel->GetCurrentPly(), 2) << "the tree answered at once";
    EXPECT_EQ(LastMove(), "c7c5");

    kernel->PlayMove(playtest::MoveOf("a2a3"), GameCursor::kModeOverwrite);
    EXPECT_EQ(coachCalls, 1);
    EXPECT_EQ(kernel->GetCurrentPly(), 2) << "the coach's take-back";
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 2) << "the move taken back left the game";

    kernel->ToggleTraining(LineTrainer::kOpening);
    EXPECT_FALSE(kernel->IsTrainingKind(LineTrainer::kOpening));
}

// Without a training the user is White; a training that replays its line at the new game
// gives the user the side to move after the line.
TEST_F(QuarnLineTraining, TheTrainingGivesTheUserTheSideToMoveAfterItsLine) {
    EXPECT_EQ(kernel->GetLineTraining().UserColour(), PlayQuarnGameKernel::kUserWhite);
    kernel->GetLineTraining().askTrainingEntry = [this](LineTrainer& trainer) {
        ++dialogs;
        trainer.learnMoveOrder = false;
        return true;
    };
    kernel->ToggleTraining(LineTrainer::kOpening);
    ASSERT_EQ(dialogs, 1);
    ASSERT_TRUE(kernel->IsTrainingKind(LineTrainer::kOpening));
    EXPECT_EQ(kernel->GetCurrentPly(), 4) << "the line was replayed";
    EXPECT_EQ(kernel->GetUserColour(), PlayQuarnGameKernel::kUserWhite);
    EXPECT_EQ(kernel->GetLineTraining().UserColour(), PlayQuarnGameKernel::kUserWhite);
}

TEST_F(QuarnLineTraining, TheCurrentGameBecomesTheTreeOfANewGame) {
    kernel->GetLineTraining().askCurrentGame = [this](LineTrainer& trainer) {
        ++dialogs;
        trainer.learnMoveOrder = true;
        return true;
    };
    kernel->PlayMove(playtest::MoveOf("d2d4"), GameCursor::kModeOverwrite);
    kernel->PlayMove(playtest::MoveOf("g8f6"), GameCursor::kModeOverwrite);
    kernel->ToggleTraining(LineTrainer::kCurrentGame);
    ASSERT_EQ(dialogs, 1);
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
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(kernel->IsTrainingKind(LineTrainer::kEndgame));
    EXPECT_EQ(Shown(), std::vector<std::string>{Message(PlayQuarnLineTraining::kNoGamesMessage)});
}

} // namespace
