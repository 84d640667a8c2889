// The real program keeps the recent opening books: it reads "Books.recent" of the user's data
// folder at start-up, drops the books whose files are gone and writes the list back at exit. On a
// fresh home it makes the book it ships the current book.
#include "app/books/rtgbook.h"
#include "app/chess/position.h"
#include "app/settings/chessparams.h"
#include "app/settings/recentbooksfile.h"
#include "app/shell/tests/programrun.h"
#include "common/testing/generouswait.h"
#include "platform/system/filesystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using shelltest::ProgramFolders;
using shelltest::ProgramRun;

constexpr auto kBooksRunTimeout = ardenix_testing::kGenerousWait;

std::vector<std::string> RecentTexts(const std::vector<SString>& paths) {
    std::vector<std::string> texts;
    for (const SString& path : paths)
        texts.emplace_back(path.GetStr());
    return texts;
}

TEST(ProgramBooks, TheRecentBooksOutliveARunWithoutTheBooksThatAreGone) {
    ProgramFolders folders;
    const std::filesystem::path dataFolder = folders.MainSettings().parent_path();
    std::filesystem::create_directories(dataFolder);
    const std::filesystem::path kept = folders.root / "home" / "Main Book.rtg";
    const std::filesystem::path random = folders.root / "home" / "random.rtg-960";
    std::ofstream(kept) << "book";
    std::ofstream(random) << "book";
    const DirEntry file = GetRecentBooksFile(DirEntry(SString((dataFolder / "").c_str())));
    WriteRecentBooks(file, {SString(kept.c_str()),
                            SString((folders.root / "home" / "deleted.rtg").c_str()),
                            SString(random.c_str())});

    ProgramRun run(ARDENIX_PROGRAM, folders.Environment());
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForTrace(folders, "enter MessageLoop", kBooksRunTimeout));
    run.Signal(SIGTERM);
    ASSERT_EQ(run.WaitForEnd(folders, kBooksRunTimeout), 0);
    EXPECT_EQ(RecentTexts(ReadRecentBooks(file)),
              (std::vector<std::string>{kept.string(), random.string()}));
}

// The first run on a fresh home copies the shipped book into the user's book folder and makes
// it the current book, the one the Book tab opens: it knows the moves of the start position.
// The start window shows no book, so the copy is not made at the start: a run that never reads
// its book makes it at its end.
TEST(ProgramBooks, AFreshHomeGetsTheShippedBookAsItsCurrentBook) {
    ProgramFolders folders;
    ProgramRun run(ARDENIX_PROGRAM, folders.Environment());
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForTrace(folders, "enter MessageLoop", kBooksRunTimeout));
    EXPECT_FALSE(std::filesystem::exists(folders.root / "data" / "Ardenix" / "Books" / "Book.rtg"))
        << "the start copied the book";
    run.Signal(SIGTERM);
    ASSERT_EQ(run.WaitForEnd(folders, kBooksRunTimeout), 0);

    ChessParams chess;
    chess.Load(DirEntry(SString(folders.MainSettings().c_str())));
    const std::string current = plat::ToLinuxPath(chess.CurrBook.GetFull().GetStr());
    const std::filesystem::path book(current);
    EXPECT_EQ(book.filename(), "Book.rtg");
    EXPECT_EQ(book.parent_path().filename(), "Books");
    ASSERT_EQ(current.rfind(folders.root.string(), 0), 0u)
        << current << " is not the user's own copy";
    for (const char* extension : {".rtg", ".rtb", ".rto"})
        EXPECT_EQ(
            std::filesystem::file_size(std::filesystem::path(book).replace_extension(extension)),
            std::filesystem::file_size(std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" /
                                       "Books" / ("Book" + std::string(extension))));
    RtgBook opened{SString(current.c_str())};
    const std::unique_ptr<Position> start(CreatePosition(0));
    EXPECT_GE(opened.ComputeBookMoves(*start->AsChessPosition()).size(), 4u);
}

// A copy of the shipped book broken off at an earlier start (the program ended meanwhile)
// leaves files of its own names behind, never a book: the next start copies the book again,
// whole, and nothing of the broken copy stays.
TEST(ProgramBooks, ABrokenOffCopyOfTheShippedBookIsMadeAgainWhole) {
    ProgramFolders folders;
    const std::filesystem::path books = folders.root / "data" / "Ardenix" / "Books";
    std::filesystem::create_directories(books);
    std::ofstream(books / "Book.rtb") << "cut";
    std::ofstream(books / "Book.rtg.part") << "cut";
    ProgramRun run(ARDENIX_PROGRAM, folders.Environment());
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitForTrace(folders, "enter MessageLoop", kBooksRunTimeout));
    run.Signal(SIGTERM);
    ASSERT_EQ(run.WaitForEnd(folders, kBooksRunTimeout), 0);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(books))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Book.rtb", "Book.rtg", "Book.rto"}));
    for (const char* extension : {".rtg", ".rtb", ".rto"})
        EXPECT_EQ(std::filesystem::file_size(books / ("Book" + std::string(extension))),
                  std::filesystem::file_size(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                             "resources" / "Books" /
                                             ("Book" + std::string(extension))));
}

} // namespace
