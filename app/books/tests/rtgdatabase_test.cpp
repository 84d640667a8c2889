/*
 * Exercises an RTG opening book through the database interface: books are opened in a scratch
 * folder, filled from PGN games or from another book, then asked for their kind, path, game count
 * and position tree. The test framework builds a new fixture for every test, so no book object
 * carries over from one to the next. A return of 0 does not prove that games were added, which is
 * why the copy and import tests also read the game count.
 */
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/rtgdatabase.h"
#include "app/books/tests/booktesthelpers.h"
#include "app/chess/gamecursor.h"
#include "app/db/database/importparameters.h"
#include "app/db/manager/dbmanager.h"
#include "app/engines/bookmanager.h"
#include "app/pgn/pgndatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class RtgDatabaseTest : public ::testing::Test {
protected:
    // A PGN database of the real games, copied into the scratch folder (it writes an index).
    std::unique_ptr<PgnDatabase> RealGames(const std::string& extra = std::string()) {
        const std::string path = folder_.File("games.pgn");
        const std::string text = booktest::RealGames("gnuchess-book_book_1.02_first5000.pgn");
        // The text is cut at the first "[Event" at or after offset 400000, so the last game kept
        // is whole. The source file must have such a tag beyond that offset, since the search
        // result is used as the end of the range.
        const std::vector<std::uint8_t> bytes(
            text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.find("[Event", 400000)));
        booktest::WriteBytes(path, bytes);
        if (!extra.empty()) {
            // Appending makes the extra game the last one, so its number equals the game count.
            // The stream closes at the end of this block, before the database opens the path.
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out << "\n" << extra;
        }
        return std::make_unique<PgnDatabase>(SString(path.c_str()), false, false);
    }
    // As a fixture member it outlives the books and databases that a test body opens in it.
    booktest::ScratchFolder folder_;
};

TEST_F(RtgDatabaseTest, AChess960BookIsKind14WithItsFullPath) {
    RtgDatabase book(SString(folder_.File("b.rtg-960").c_str()), true, false);
    EXPECT_EQ(book.kind, 14);
    EXPECT_EQ(book.openError, 0);
    EXPECT_TRUE(book.WasCreated());
    SString full;
    book.GetFullPath(&full);
    // The leading slash makes the whole file name match, whatever folder comes before it.
    EXPECT_TRUE(std::string(full.GetStr()).ends_with("/b.rtg-960")) << full.GetStr();
    RtgDatabase classical(SString(folder_.File("c.rtg").c_str()), true, false);
    EXPECT_EQ(classical.kind, 4);
}

// The full path puts the book's extension in place of the name's own, and only a dot of the
// file name starts an extension: a dotted folder keeps its name.
TEST_F(RtgDatabaseTest, TheFullPathReplacesOnlyTheFileNamesExtension) {
    std::filesystem::create_directories(folder_.File("my.books"));
    // In the first name the only dot belongs to the folder: cutting at the last dot of the whole
    // path would give "/my.rtg". In the third, only the part after the last dot counts, so ".old"
    // stays.
    for (const auto& [name, full] : {std::pair{"my.books/book", "/my.books/book.rtg"},
                                     std::pair{"my.books/book.pgn", "/my.books/book.rtg"},
                                     std::pair{"book.old.rtg", "/book.old.rtg"}}) {
        RtgDatabase book(SString(folder_.File(name).c_str()), true, false);
        SString path;
        book.GetFullPath(&path);
        EXPECT_TRUE(std::string(path.GetStr()).ends_with(full)) << name << ": " << path.GetStr();
    }
}

// Without a game or a source nothing is added, and the book says so.
TEST_F(RtgDatabaseTest, NoGameAndNoSourceAddNothing) {
    RtgDatabase book(SString(folder_.File("b.rtg").c_str()), true, false);
    // The refusals differ: a null game or tree returns 1, while a null source for a list or a
    // range returns 0. The count at the end covers both.
    EXPECT_EQ(book.AppendGame(nullptr), 1);
    EXPECT_EQ(book.ImportGameList(nullptr, {1, 2}, nullptr), 0);
    int last = 2;
    EXPECT_EQ(book.CopyGames(nullptr, 1, &last, nullptr), 0);
    EXPECT_EQ(book.ImportTree(nullptr), 1);
    EXPECT_EQ(book.GetGameCount(), 0);
}

// The program's start-up registers the book kinds and installs the book opener: then a book
// opens by its path alone, as a database and as an engine's book.
TEST_F(RtgDatabaseTest, AfterTheStartUpStepsABookOpensByItsPath) {
    // Both steps come before the first open, because the managers below are given nothing but a
    // path.
    RegisterRtgDatabaseKinds();
    InstallRtgBookOpener();
    DBManager databases;
    ChessEngine64::BookManager books;
    for (const auto& [name, kind] : {std::pair{"main.rtg", 4}, std::pair{"random.rtg-960", 14}}) {
        // The tree on the next line lives in its own scope, so it is destroyed before the database
        // opens the same path.
        const SString path(folder_.File(name).c_str());
        { PositionTree made{path}; }
        Database* database = databases.OpenDatabase(path);
        ASSERT_NE(database, nullptr) << name;
        EXPECT_EQ(database->kind, kind) << name;
        EXPECT_NE(dynamic_cast<RtgDatabase*>(database), nullptr) << name;
        databases.CloseDatabase(database);
        ChessEngine64::OpeningsBook* book = books.OpenBook(path);
        ASSERT_NE(book, nullptr) << name;
        books.ReleaseBook(book);
    }
    // The opener is set on the class, not on the local manager, so it would otherwise stay in
    // place for later tests in this process.
    ChessEngine64::BookManager::SetBookOpener(nullptr);
}

TEST_F(RtgDatabaseTest, GamesCannotBeReadOrReplaced) {
    RtgDatabase book(SString(folder_.File("b.rtg").c_str()), true, false);
    RZGame game;
    EXPECT_EQ(book.LoadGame(1, &game, 0), 1);
    EXPECT_EQ(book.ReplaceGame(1, &game), 1);
    EXPECT_FALSE(book.HoldsGames());
    EXPECT_EQ(book.AsRtgDatabase(), &book);
}

TEST_F(RtgDatabaseTest, MoreThanAHundredCopiedGamesGoThroughTheInsertCache) {
    auto source = RealGames();
    ASSERT_GE(source->GetGameCount(), 101);
    RtgDatabase book(SString(folder_.File("b.rtg").c_str()), true, false);
    ImportParameters params;
    int last = 100;
    // The range includes both ends: 1 to 100 is 100 games and is not bulk, while 101 to 201 below
    // is 101 games and is. The counts add up to 201.
    ASSERT_EQ(book.CopyGames(source.get(), 1, &last, &params), 0);
    EXPECT_FALSE(book.LastCopyWasBulk());
    EXPECT_EQ(book.GetGameCount(), 100);
    last = 201;
    ASSERT_EQ(book.CopyGames(source.get(), 101, &last, &params), 0);
    EXPECT_TRUE(book.LastCopyWasBulk());
    EXPECT_EQ(book.GetGameCount(), 201);
    EXPECT_TRUE(book.GetTree()->Lookup(*booktest::StartPosition()));
}

TEST_F(RtgDatabaseTest, AChess960GameIsSkippedByAStandardBook) {
    auto source =
        RealGames("[Event \"x\"]\n[Variant \"chess 960\"]\n[SetUp \"1\"]\n"
                  "[FEN \"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 0 9\"]\n"
                  "[Result \"1-0\"]\n\n9. g3 1-0\n");
    const int count = source->GetGameCount();
    RZGame chess960;
    ASSERT_EQ(source->LoadGame(count, &chess960, 0), 0);
    GameCursor cursor(&chess960);
    cursor.GotoStart();
    // Confirms the premise first: the appended game really loads as variant 2, so the zero count
    // below comes from a Chess960 game.
    ASSERT_EQ(cursor.position->GetVariant(), 2);
    RtgDatabase book(SString(folder_.File("b.rtg").c_str()), true, false);
    int last = count;
    // Skipping is not an error: the copy still returns 0, and only the game count shows that
    // nothing went in.
    ASSERT_EQ(book.CopyGames(source.get(), count, &last, nullptr), 0);
    EXPECT_EQ(book.GetGameCount(), 0);
}

TEST_F(RtgDatabaseTest, CopyingABookIntoABookMergesIt) {
    RtgDatabase first(SString(folder_.File("first.rtg").c_str()), true, false);
    RZGame game;
    // The callback copies the game out, so it can be used after the reader has finished.
    booktest::ForEachGame(booktest::RealGames("pgn-extract_test_fischer.pgn"), 1,
                          [&game](RZGame& read) { game = read; });
    ASSERT_EQ(first.AppendGame(&game), 0);
    // Appending writes the game's number in the book back into the caller's header, here 1 because
    // the book was empty.
    EXPECT_EQ(game.header.gameNumber, 1);
    RtgDatabase second(SString(folder_.File("second.rtg").c_str()), true, false);
    ASSERT_EQ(second.ImportTree(&first), 0);
    EXPECT_EQ(second.GetGameCount(), 1);
    // The second book was empty before the merge, so it must end with exactly as many positions as
    // the first.
    EXPECT_EQ(second.GetTree()->GetPositionCount(), first.GetTree()->GetPositionCount());
}

} // namespace
