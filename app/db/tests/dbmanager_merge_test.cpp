// Merging games into one target game as variations: listed games of a database, and every game
// of a collection, a whole database included.
#include "app/chess/gamecursor.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/englishtexts.h"
#include "app/db/tests/operationrecorder.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RzgDatabase db(Db(), true, false);
        // Three games that part at the first move: 7, 4 and 2 plies.
        for (RZGame game :
             {rzgtest::GameOfMoves({"e2e4", "c7c6", "d2d4", "d7d5", "e4e5", "c8f5", "g1f3"}),
              rzgtest::GameOfMoves({"d2d4", "g8f6", "c1g5", "h7h6"}),
              rzgtest::GameOfMoves({"a2a4", "a7a5"})})
            ASSERT_EQ(db.AppendGame(&game), 0);
        target.body.ResetToVariant(0);
    }
    SString Db() const { return dir.SPath("merge.rzh"); }
    int MergedMoves() const { return target.body.mainLine.CountNodes(0); }

    ScratchDir dir;
    DBManager manager;
    RZGame target;
    GameCursor cursor{&target};
};

TEST_F(MergeTest, ListedGamesBecomeVariationsOfTheTarget) {
    DatabaseRef ref(Db());
    ASSERT_NE(ref.Get(), nullptr);
    SortedLONGArr games;
    games.Append(1);
    games.Append(3);
    EXPECT_EQ(manager.MergeGames(ref.Get(), &cursor, games), 0);
    EXPECT_EQ(MergedMoves(), 7 + 2);
    // A number beyond the database stops the merge with its failure.
    SortedLONGArr missing;
    missing.Append(9);
    EXPECT_EQ(manager.MergeGames(ref.Get(), &cursor, missing), DBManager::kMergeLoadFailed);
}

TEST_F(MergeTest, AWholeDatabaseEntryMergesEveryGame) {
    GameCollection collection;
    collection.AddWholeDatabase(DirEntry(Db()));
    EXPECT_EQ(manager.MergeCollection(collection, &cursor), 0);
    EXPECT_EQ(MergedMoves(), 7 + 4 + 2);
}

TEST_F(MergeTest, DroppedGamesFromASetUpPositionStayOut) {
    {
        RzgDatabase db(Db(), false, false);
        // Set up after 1.e4 c6: its 2.Nc3 would part from the first game's 2.d4.
        RZGame setUp;
        GameCursor setUpCursor(&setUp);
        SetupPosition setup(SString("rnbqkbnr/pp1ppppp/2p5/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"),
                            kFenPieceLetters);
        setUpCursor.SetupFromPosition(setup);
        setup.Free();
        setUpCursor.AddMove(1 * 8 + 0, 2 * 8 + 2, 0, GameCursor::kModeOverwrite); // 2.Nc3
        ASSERT_EQ(db.AppendGame(&setUp), 0);
    }
    GameCollection dropped;
    dropped.AddRange(DirEntry(Db()), 3, 4);
    dropped.AddRange(DirEntry(Db()), 1, 1);
    EXPECT_EQ(manager.MergeDroppedGames(dropped, &cursor), 0);
    EXPECT_EQ(MergedMoves(), 2 + 7) << "the set-up game's move stays out";
    EXPECT_EQ(target.body.mainLine.At(0).from, 0 * 8 + 1) << "a2-a4 first, in the drop's order";

    GameCollection missing;
    missing.AddRange(DirEntry(Db()), 9, 9);
    EXPECT_EQ(manager.MergeDroppedGames(missing, &cursor), DBManager::kMergeCollectionLoadFailed);
}

// The merges seen as operations, with the program's English texts.
class MergeOperationTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
    }
    void TearDown() override {
        feedback.reset();
        plat::SetUiService(previous);
    }

    EnglishTexts texts;
    OperationRecorder recorder;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
};

// Dropped games merge inside one operation under the wait cursor; without a target game the
// drop merges nothing and begins no operation. The wait cursor goes again either way.
TEST_F(MergeOperationTest, DroppedGamesMergeInOneOperationAndNeedATarget) {
    GameCollection dropped;
    dropped.AddRange(DirEntry(Db()), 1, 3);
    EXPECT_EQ(manager.MergeDroppedGames(dropped, nullptr), 0);
    EXPECT_TRUE(recorder.Operations().empty());
    EXPECT_EQ(ui.waitCursorOn, ui.waitCursorOff);
    EXPECT_EQ(MergedMoves(), 0);

    EXPECT_EQ(manager.MergeDroppedGames(dropped, &cursor), 0);
    EXPECT_EQ(MergedMoves(), 7 + 4 + 2);
    const std::string title = "Merging the collection";
    EXPECT_EQ(recorder.Operations(), (OperationRecorder::Log{{true, title}, {false, title}}));
    EXPECT_EQ(ui.waitCursorOn, ui.waitCursorOff);
    EXPECT_TRUE(ui.boxes.empty());
}

// A collection or listed games merge only into a target game, inside their operation.
TEST_F(MergeOperationTest, CollectionsAndListedGamesNeedATarget) {
    GameCollection collection;
    collection.AddWholeDatabase(DirEntry(Db()));
    DatabaseRef ref(Db());
    ASSERT_NE(ref.Get(), nullptr);
    SortedLONGArr games;
    games.Append(2);
    EXPECT_EQ(manager.MergeCollection(collection, nullptr), 0);
    EXPECT_EQ(manager.MergeGames(ref.Get(), nullptr, games), 0);
    EXPECT_TRUE(recorder.Operations().empty());

    EXPECT_EQ(manager.MergeCollection(collection, &cursor), 0);
    EXPECT_EQ(manager.MergeGames(ref.Get(), &cursor, games), 0);
    EXPECT_EQ(MergedMoves(), 7 + 4 + 2);
    const std::string collectionTitle = "Merging the collection";
    const std::string gamesTitle = GetMessageText(770).GetStr();
    EXPECT_FALSE(gamesTitle.empty());
    EXPECT_EQ(recorder.Operations(), (OperationRecorder::Log{{true, collectionTitle},
                                                             {false, collectionTitle},
                                                             {true, gamesTitle},
                                                             {false, gamesTitle}}));
}

} // namespace
