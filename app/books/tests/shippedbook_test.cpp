// The opening book the program ships (resources/Books/Book.rtg with its .rtb and .rto files):
// it is what the book maker makes from its games, and it knows the main moves of the opening.
#include "app/books/positiontree.h"
#include "app/books/rtgbook.h"
#include "app/books/tests/booktesthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// The games and the ply limit the shipped book is made of (resources/README.md).
constexpr const char* kShippedGames = "gnuchess-book_book_1.02_first5000.pgn";
constexpr const char* kShippedPlies = "20";
constexpr std::uint32_t kShippedGameCount = 5000;

const char* const kBookExtensions[] = {".rtg", ".rtb", ".rto"};

std::filesystem::path ShippedBook() {
    return std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "Books" / "Book.rtg";
}

// A copy of the shipped book in the folder (opening a book may write to its files).
std::string CopyOfTheShippedBook(const booktest::ScratchFolder& folder) {
    const std::filesystem::path copy = folder.File("Book.rtg");
    for (const char* extension : kBookExtensions)
        std::filesystem::copy_file(
            std::filesystem::path(ShippedBook()).replace_extension(extension),
            std::filesystem::path(copy).replace_extension(extension));
    return copy.string();
}

TEST(ShippedBook, IsWhatTheBookMakerMakesFromItsGames) {
    booktest::ScratchFolder folder;
    const std::string made = folder.File("Made.rtg");
    const std::string command = std::string("'") + ARDENIX_MAKE_BOOK + "' '" + made + "' " +
                                kShippedPlies + " '" + ARDENIX_SOURCE_DIR + "/testdata/pgn/" +
                                kShippedGames + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* extension : kBookExtensions)
        EXPECT_EQ(booktest::ReadBytes(std::filesystem::path(made).replace_extension(extension)),
                  booktest::ReadBytes(ShippedBook().replace_extension(extension)))
            << "resources/Books/Book" << extension
            << " is not what the book maker makes now; make it again (resources/README.md)";
}

TEST(ShippedBook, KnowsTheMainMovesOfTheStartAndTheirGames) {
    booktest::ScratchFolder folder;
    const std::string path = CopyOfTheShippedBook(folder);
    RtgBook book{SString(path.c_str())};
    ASSERT_NE(book.GetTree(), nullptr);
    EXPECT_EQ(book.GetTree()->GetGameCount(), kShippedGameCount);
    const auto start = booktest::StartPosition();
    std::map<std::string, std::uint32_t> games;
    std::uint32_t total = 0;
    for (const BookMoveRow& row : book.ComputeBookMoves(*start)) {
        const std::string move = {char('a' + row.move.from / 8), char('1' + row.move.from % 8),
                                  char('a' + row.move.to / 8), char('1' + row.move.to % 8)};
        games[move] = row.statistics.games;
        total += row.statistics.games;
    }
    EXPECT_EQ(total, kShippedGameCount) << "every game starts with one of the moves";
    for (const char* move : {"e2e4", "d2d4", "c2c4", "g1f3"})
        EXPECT_GT(games[move], 100u) << move;
    // After 1.e4 the book knows Black's main replies.
    const auto afterE4 = booktest::After({"e2e4"});
    std::map<std::string, std::uint32_t> replies;
    for (const BookMoveRow& row : book.ComputeBookMoves(*afterE4))
        replies[std::string{char('a' + row.move.to / 8), char('1' + row.move.to % 8)}] =
            row.statistics.games;
    for (const char* square : {"e5", "c5", "e6"})
        EXPECT_GT(replies[square], 20u) << "1...to " << square;
    EXPECT_TRUE(book.ChooseMoveForPosition(*start).IsValid()) << "an engine gets a book move";
}

} // namespace
