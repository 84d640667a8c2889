// The temporary book of a Monte Carlo run: kept under the user's name (with or without the
// position file's ending, also in a folder whose name has a dot), and a book that cannot be
// moved to its target says so.
#include "app/autoplay/montecarlobook.h"
#include "app/chess/rzgame.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class MonteCarloBookTest : public playtest::PlayKernelTest {
protected:
    // A run's book holding one game.
    static void AddOneGame(MonteCarloBook& book) {
        RZGame game = rzgtest::GameOfMoves({"e2e4", "e7e5"});
        ASSERT_TRUE(book.AddGame(game));
        EXPECT_EQ(book.GetGameCount(), 1u);
    }
};

TEST_F(MonteCarloBookTest, TheKeptBookTakesTheTargetsNameInAFolderWithADot) {
    const std::string folder = dir.Path("my.books");
    fs::create_directories(folder);
    for (const char* target : {"Kept", "Kept.rtg"}) {
        SCOPED_TRACE(target);
        fs::path temporary;
        {
            MonteCarloBook book("Run", 0);
            ASSERT_TRUE(book.IsOpen());
            ASSERT_NO_FATAL_FAILURE(AddOneGame(book));
            temporary = book.GetPath();
            EXPECT_EQ(temporary.filename(), "Run.rtg");
            ASSERT_TRUE(book.SaveAs(folder + "/" + target));
            EXPECT_FALSE(book.IsOpen());
        }
        for (const char* kind : {"rtg", "rtb", "rto"})
            EXPECT_TRUE(fs::exists(folder + "/Kept." + kind)) << kind;
        EXPECT_FALSE(fs::exists(temporary.parent_path())) << "the temporary folder goes";
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

TEST_F(MonteCarloBookTest, ABookThatCannotReachItsTargetSaysSo) {
    MonteCarloBook book("Run", 0);
    ASSERT_TRUE(book.IsOpen());
    ASSERT_NO_FATAL_FAILURE(AddOneGame(book));
    EXPECT_FALSE(book.SaveAs(dir.Path("missing/Kept.rtg")));
    EXPECT_FALSE(book.IsOpen()) << "the book is closed all the same";
    EXPECT_FALSE(fs::exists(dir.Path("missing")));
}

} // namespace
