// ardenix_make_book: makes an opening book from PGN files with the program's own book code, the
// way Edit > Book > Import Games fills a book, so that the book the program ships
// (resources/Books/Book.rtg with its .rtb and .rto files) can be made again from the games it
// was made of:
//
//     ardenix_make_book <book.rtg> <plies> <games.pgn>...
//
// Every game of each file is added up to the ply limit with its result and ratings. The book
// is made anew (an existing one of the name is cleared first). The PGN files are read from a
// copy in a temporary folder, so that nothing is written beside them.
#include "app/books/bookfilecommands.h"
#include "app/books/positiontree.h"
#include "app/pgn/pgndatabase.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// A folder of its own below the temporary folder, removed at the end.
class WorkFolder {
public:
    WorkFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("ardenix_make_book_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Adds every game of the PGN file to the book up to the ply limit; the number of games, or -1
// when the file cannot be read.
int AddGamesOfFile(PositionTree& tree, const std::filesystem::path& games, int plies,
                   const WorkFolder& work) {
    const std::filesystem::path copy = work.Path() / "games.pgn";
    std::error_code error;
    std::filesystem::copy_file(games, copy, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
        return -1;
    int count = 0;
    {
        PgnDatabase database(SString(copy.c_str()), false, false);
        count = database.GetGameCount();
        if (count > 0 && !BookFileCommands(&tree).AddGamesToBook(database, 1, count, plies))
            return -1;
    }
    std::filesystem::remove(copy, error);
    return count;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <book.rtg> <plies> <games.pgn>...\n", argv[0]);
        return 2;
    }
    const int plies = std::atoi(argv[2]);
    if (plies <= 0) {
        std::fprintf(stderr, "%s: the ply limit must be a number above 0\n", argv[0]);
        return 2;
    }
    const WorkFolder work;
    PositionTree tree{SString(argv[1])};
    if (tree.GetOpenError() != 0 || tree.Clear() != 0) {
        std::fprintf(stderr, "%s: the book %s cannot be made\n", argv[0], argv[1]);
        return 1;
    }
    tree.EnableInsertCache();
    int total = 0;
    for (int i = 3; i < argc; ++i) {
        const int count = AddGamesOfFile(tree, argv[i], plies, work);
        if (count < 0) {
            std::fprintf(stderr, "%s: the games of %s cannot be read\n", argv[0], argv[i]);
            return 1;
        }
        total += count;
    }
    if (tree.EndInsertCache() != 0) {
        std::fprintf(stderr, "%s: the book %s cannot be written\n", argv[0], argv[1]);
        return 1;
    }
    std::printf("%s: %d games, %u positions\n", argv[1], total, tree.GetPositionCount());
    return 0;
}
