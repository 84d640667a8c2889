#pragma once
// The commands of the book menu on the current opening book: resetting its marks, merging
// another book file into it, importing a book of another format, saving it under a new name,
// and filling it from a range of a database's games (learning from them, or adding them).
// The file dialogs that choose the paths belong to the windows; these take the chosen path.
// Each command answers false when there is no current book.
#include "framework/base/sstring.h"

#include <cstdint>

class Database;
class PositionTree;

// Which sides of each game the book learns from.
struct LearnSelection {
    bool wins = false;   // the side that won
    bool losses = false; // the side that lost
    bool white = false;  // always White
    bool black = false;  // always Black
    bool player = false; // the side played by the named player
    SString name;
};

class BookFileCommands {
public:
    // The room a saved copy needs beyond the book's own size, in KB.
    static constexpr std::uint64_t kSaveReserveKB = 10240;

    // Commands on the book's tree (null for no current book).
    explicit BookFileCommands(PositionTree* tree) : tree_(tree) {}

    // Keeps only the marks (0x80 and 0x40) of every position's learn flags and clears the
    // learn values; true.
    bool ResetBookFlags();
    // Merges the book at path into the current one; true when the merge succeeded.
    bool MergeBookFile(const SString& path);
    // Reads a book of another format ("hbk" and "hbb" line books, every other extension a
    // record stream) into the current book; true when the reader succeeded.
    bool ImportForeignBook(const SString& path);
    // Copies the book's files to path when the drive has more than the book's size plus
    // kSaveReserveKB free; false (the book as it was) otherwise.
    bool SaveBookAs(const SString& path);
    // Learns from games first to last of the database for the sides the selection names
    // (White first) with the learning strength; false when the learner failed. A range whose
    // first number is above the last learns nothing and answers true.
    bool LearnGamesIntoBook(Database& database, int first, int last,
                            const LearnSelection& selection, std::int32_t strength);
    // Adds games first to last of the database up to the ply limit (games that do not load are
    // skipped); true.
    bool AddGamesToBook(Database& database, int first, int last, int plyLimit);

private:
    PositionTree* tree_;
};
