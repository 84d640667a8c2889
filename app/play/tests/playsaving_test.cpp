// Saving the played game into the played-games database before it is replaced: the length that
// makes a game worth saving, the date, the opening code and the event that tells the windows,
// the adjudication of an unfinished game, and a database that does not open.
#include "app/chess/ecoclassifier.h"
#include "app/chess/gameheader.h"
#include "app/core/dates/packeddate.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;

class PlaySavingTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
        // A failed load stops the test here, where the cause is plain, and not later as a wrong
        // opening code.
        ASSERT_EQ(classifier.Load(), 0);
    }
    // Opens the database anew on each call, so the count reflects what has been written to the
    // file and not the state of an object opened earlier.
    int SavedGames() {
        RzgDatabase database(SString(manager->path.c_str()), false, false);
        return database.GetGameCount();
    }

    // Members are built in this order and destroyed in reverse, so the bus exists before the
    // recorder and outlives it.
    AppEventBus bus;
    EventRecorder events;
    EcoClassifier classifier{std::string(ardenix_testing::SourcePath("resources"))};
};

TEST_F(PlaySavingTest, FourPliesAreNotSavedAndFiveAreWithDateOpeningAndEvent) {
    int asked = 0;
    playView.askAdjudication = [&](int, int& chosen) {
        ++asked;
        chosen = PlayGameKernel::kDraw;
        return true;
    };
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3 b8c6"));
    // A game of four plies is not stored by itself: the user is asked and lets it go.
    ui.ScriptAnswers({plat::IDNO});
    // Declining to save is not a cancel: the call still returns true and the new game starts with
    // an empty line.
    ASSERT_TRUE(kernel->NewGameAskVariant(false));
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(asked, 0) << "a game of four plies is not adjudicated";
    EXPECT_EQ(manager->standardRequests, 0);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);

    // One ply more crosses the limit. The same call now asks for a result through the view and
    // stores the game, without the yes-or-no box.
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3 b8c6 f1b5"));
    ASSERT_TRUE(kernel->NewGameAskVariant(false));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(SavedGames(), 1);
    RzgDatabase database(SString(manager->path.c_str()), false, false);
    RZGame saved;
    ASSERT_EQ(database.LoadGame(1, &saved, 0), 0);
    EXPECT_EQ(saved.header.GetResult(), PlayGameKernel::kDraw);
    EXPECT_EQ(saved.header.GetDate(), static_cast<std::int32_t>(PackedDate().GetWord()));
    // Only the first three characters are compared, so any text after the code itself does not
    // matter.
    EXPECT_EQ(std::string(saved.header.GetEcoText().GetStr()).substr(0, 3), "C60")
        << "the Spanish opening";

    // A single event after both games: the four-ply game that was let go announced nothing.
    ASSERT_EQ(events.heard.size(), 1u);
    EXPECT_EQ(events.heard[0].kind, DBChangeEvent::kGamesAdded);
    EXPECT_EQ(events.heard[0].value, 1);
    EXPECT_EQ(events.heard[0].sender, static_cast<void*>(kernel.get()));
    EXPECT_FALSE(kernel->IsModified());
}

TEST_F(PlaySavingTest, AFinishedGameIsSavedWithoutAQuestion) {
    playView.askAdjudication = [](int, int&) -> bool {
        ADD_FAILURE() << "a finished game is not adjudicated";
        return false;
    };
    // The shortest mate of this kind takes four plies, too few to be saved without asking. The
    // detour over g2g3 and a7a6 stretches it to six, so the length rule is met and the mate
    // supplies the result.
    ASSERT_TRUE(UserPlays("f2f3 e7e5 g2g3 a7a6 g3g4 d8h4"));
    ASSERT_EQ(kernel->GetResult(), PlayGameKernel::kBlackWon);
    ASSERT_TRUE(kernel->NewGameAskVariant(false));
    EXPECT_EQ(SavedGames(), 1);
}

TEST_F(PlaySavingTest, CancellingTheAdjudicationKeepsTheGame) {
    // Starts at a value that is not the expected proposal, so the check below also fails if the
    // question is never asked.
    int proposal = -1;
    playView.askAdjudication = [&](int proposed, int&) {
        proposal = proposed;
        return false;
    };
    // Each side has lost one pawn, on d5, so material is level and the kernel should propose a
    // draw.
    ASSERT_TRUE(UserPlays("e2e4 d7d5 e4d5 d8d5 b1c3"));
    EXPECT_FALSE(kernel->NewGameAskVariant(false));
    EXPECT_EQ(proposal, PlayGameKernel::kDraw) << "material is even";
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 5) << "the new game was abandoned";
    // The question comes before the database is looked up, so a cancel leaves no request behind.
    EXPECT_EQ(manager->standardRequests, 0);
    EXPECT_TRUE(events.heard.empty());
}

TEST_F(PlaySavingTest, WithoutADatabaseTheGameIsLostVisiblyAndClosingGoesOn) {
    manager->path.clear();
    playView.askAdjudication = [](int, int& chosen) {
        chosen = PlayGameKernel::kWhiteWon;
        return true;
    };
    // Two rounds separate the two counts: the database is requested for each game, but the message
    // is shown only for the first.
    for (int game = 0; game < 2; ++game) {
        ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3 b8c6 f1b5"));
        EXPECT_TRUE(kernel->NewGameAskVariant(false)) << "closing is never blocked";
    }
    EXPECT_EQ(manager->standardRequests, 2);
    EXPECT_EQ(Shown(),
              std::vector<std::string>{Message(PlayGameKernel::kNoPlayedGamesDatabaseMessage)})
        << "the user is told once";
    // The comparison above would also hold if the message text were missing, since both sides
    // would read "NOTEXT". This rules that out.
    EXPECT_NE(Message(PlayGameKernel::kNoPlayedGamesDatabaseMessage), "NOTEXT");
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3 b8c6 f1b5"));
    EXPECT_EQ(kernel->SaveGameToDatabase(), PlayGameKernel::kSaveNoDatabase);
    EXPECT_TRUE(events.heard.empty());
}

} // namespace
} // namespace playtest

namespace playtest {
namespace {

TEST_F(PlaySavingTest, ALoadedGameBringsItsResultAndResettingSavesWithoutAQuestion) {
    playView.askAdjudication = [](int, int&) -> bool {
        ADD_FAILURE() << "resetting asks nothing";
        return false;
    };
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3 b8c6 f1b5"));
    // Resetting saves the five-ply game but skips the adjudication that NewGameAskVariant would
    // start, so the game is stored without a result.
    kernel->ResetGame();
    ASSERT_EQ(SavedGames(), 1);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);

    // Gives the kernel a definite colour, so that the change to unknown must come from loading the
    // game.
    kernel->SetProgramColour(GameDocument::PlayGameKernel::kWhite);
    RzgDatabase database(SString(manager->path.c_str()), false, false);
    ASSERT_TRUE(kernel->LoadGameFromDatabase(database, 1));
    EXPECT_EQ(kernel->GetProgramColour(), GameDocument::PlayGameKernel::kColourUnknown);
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kNoResult);
    // OnGameFinished answers true for the loaded game while it has no result. Once a result is
    // set, the same call answers false.
    EXPECT_TRUE(kernel->OnGameFinished()) << "an unfinished game from a database";
    kernel->SetGameResult(GameDocument::PlayGameKernel::kWhiteWon);
    EXPECT_FALSE(kernel->OnGameFinished());
}

TEST_F(PlaySavingTest, TheUsersOwnDrawOfferAndResignationAreNotImplementedHere) {
    kernel->OfferDraw();
    kernel->Resign();
    // The extra parentheses keep the comma in the braces from being read as a separator between
    // macro arguments.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Not implemented yet", "Not implemented yet"}));
    EXPECT_EQ(kernel->GetResult(), GameDocument::PlayGameKernel::kNoResult);
}

} // namespace
} // namespace playtest
