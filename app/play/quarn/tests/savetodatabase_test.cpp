// Saving a played game into a database of the user: the chosen native database receives the
// game and the game then belongs to it; a new game without a database of its own goes straight
// into the database the user saved into last while that file exists, and the user is asked
// again when it is gone.
#include "app/db/database/rzgdatabase.h"
#include "app/game/kernel/tests/scriptedtargetchooser.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quarntest {
namespace {

class SaveToDatabaseTest : public QuarnKernelTest {
protected:
    void SetUp() override {
        QuarnKernelTest::SetUp();
        kernel->SetSaveTargetChooser(&chooser);
        chooser.ask = [this](const DirEntry&, DirEntry& chosen) {
            ++asked;
            if (answer.empty())
                return false;
            chosen = DirEntry(SString(answer.c_str()));
            return true;
        };
    }
    // The main-line length of every game stored in the native database at the path.
    static std::vector<int> StoredLineLengths(const std::string& path) {
        RzgDatabase database(SString(path.c_str()), false, false);
        std::vector<int> lengths;
        for (int number = 1; number <= database.GetGameCount(); ++number) {
            RZGame game;
            lengths.push_back(database.LoadGame(number, &game, 0) == 0
                                  ? static_cast<int>(game.body.mainLine.GetCount())
                                  : -1);
        }
        return lengths;
    }
    void StartNewGame() {
        kernel->NewGame();
        kernel->SetDatabasePath(DirEntry());
    }

    kerneltest::ScriptedTargetChooser chooser;
    std::string answer;
    int asked = 0;
};

TEST_F(SaveToDatabaseTest, TheChosenDatabaseReceivesTheGameWhichThenBelongsToIt) {
    answer = dir.Path("Mine.rzh");
    ASSERT_TRUE(UserPlays("e2e4 e7e5 g1f3"));
    ASSERT_TRUE(kernel->IsModified());
    ASSERT_TRUE(kernel->SaveGameToDatabase(true));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(StoredLineLengths(answer), std::vector<int>{3});
    EXPECT_EQ(kernel->GetDatabasePath(), DirEntry(SString(answer.c_str())));
    EXPECT_FALSE(kernel->IsModified());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(SaveToDatabaseTest, ANewGameGoesIntoTheLastDatabaseWithoutAsking) {
    answer = dir.Path("Mine.rzh");
    ASSERT_TRUE(UserPlays("d2d4 d7d5"));
    ASSERT_TRUE(kernel->SaveGameToDatabase(true));

    StartNewGame();
    answer.clear();
    ASSERT_TRUE(UserPlays("c2c4 e7e5 b1c3 g8f6"));
    ASSERT_TRUE(kernel->SaveGameToDatabase(false));
    EXPECT_EQ(asked, 1) << "the second save asks nothing";
    EXPECT_EQ(StoredLineLengths(dir.Path("Mine.rzh")), (std::vector<int>{2, 4}));
    EXPECT_EQ(kernel->GetDatabasePath(), DirEntry(SString(dir.Path("Mine.rzh").c_str())));
    EXPECT_FALSE(kernel->IsModified());
}

TEST_F(SaveToDatabaseTest, TheSaveCommandOfTheWindowTakesTheSameWay) {
    answer = dir.Path("Mine.rzh");
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->SaveGameAs(true));
    StartNewGame();
    ASSERT_TRUE(UserPlays("g1f3"));
    ASSERT_TRUE(kernel->SaveGameAs(false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(StoredLineLengths(dir.Path("Mine.rzh")), (std::vector<int>{1, 1}));
}

TEST_F(SaveToDatabaseTest, AVanishedLastDatabaseAsksAgainAndACancelSavesNothing) {
    answer = dir.Path("Gone.rzh");
    ASSERT_TRUE(UserPlays("e2e4 c7c5"));
    ASSERT_TRUE(kernel->SaveGameToDatabase(true));
    StartNewGame();
    for (const char* extension : {".rzh", ".rzg", ".rzi", ".rza", ".ini"})
        std::filesystem::remove(dir.Path(std::string("Gone") + extension));
    ASSERT_FALSE(std::filesystem::exists(answer));

    answer.clear();
    ASSERT_TRUE(UserPlays("e2e4"));
    EXPECT_FALSE(kernel->SaveGameToDatabase(false));
    EXPECT_EQ(asked, 2) << "the user is asked for a database again";
    EXPECT_TRUE(kernel->IsModified());
    EXPECT_EQ(kernel->GetDatabasePath().GetName().Len(), 0);
}

TEST_F(SaveToDatabaseTest, AnOwnDatabaseWinsOverTheLastOne) {
    answer = dir.Path("Last.rzh");
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->SaveGameToDatabase(true));
    StartNewGame();
    answer = dir.Path("Own.rzh");
    ASSERT_TRUE(UserPlays("d2d4"));
    ASSERT_TRUE(kernel->SaveGameToDatabase(true));
    ASSERT_TRUE(UserPlays("d7d5"));
    kernel->settings.lastSave = DirEntry(SString(dir.Path("Last.rzh").c_str()));
    // The game belongs to "Own.rzh" now; saving it again without asking appends it there.
    ASSERT_TRUE(kernel->SaveGameToDatabase(false));
    EXPECT_EQ(StoredLineLengths(dir.Path("Own.rzh")), (std::vector<int>{1, 2}));
    EXPECT_EQ(StoredLineLengths(dir.Path("Last.rzh")), std::vector<int>{1});
}

TEST_F(SaveToDatabaseTest, AFileThatTakesNoGameLeavesTheGameUnsavedAndIsPassedOver) {
    const std::string pgn = dir.Path("Games.pgn");
    std::ofstream(pgn) << "[Event \"Club\"]\n[Result \"*\"]\n\n1. e4 *\n";
    answer = pgn;
    ASSERT_TRUE(UserPlays("d2d4"));
    EXPECT_FALSE(kernel->SaveGameToDatabase(true));
    EXPECT_EQ(Shown().size(), 1u) << "the user is told";
    EXPECT_TRUE(kernel->IsModified());
    EXPECT_EQ(kernel->GetDatabasePath().GetName().Len(), 0);
    // As the last database it is passed over: the user is asked.
    kernel->settings.lastSave = DirEntry(SString(pgn.c_str()));
    answer.clear();
    EXPECT_FALSE(kernel->SaveGameToDatabase(false));
    EXPECT_EQ(asked, 2);
}

// A last database the user may not write into is passed over: the user is asked, a cancel
// saves nothing, and the file keeps its one game.
TEST_F(SaveToDatabaseTest, AReadOnlyLastDatabaseIsPassedOverAndTheUserAsked) {
    answer = dir.Path("Kept.rzh");
    ASSERT_TRUE(UserPlays("e2e4"));
    ASSERT_TRUE(kernel->SaveGameToDatabase(true));
    StartNewGame();
    ASSERT_TRUE(UserPlays("d2d4 d7d5"));
    std::filesystem::permissions(dir.Path("Kept.rzg"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    answer.clear();
    EXPECT_FALSE(kernel->SaveGameToDatabase(false));
    EXPECT_EQ(asked, 2) << "the user is asked for another database";
    EXPECT_TRUE(kernel->IsModified());
    EXPECT_EQ(StoredLineLengths(dir.Path("Kept.rzh")), std::vector<int>{1});
}

} // namespace
} // namespace quarntest
