#pragma once
// Bulk import of a PGN file into a native database. The games are appended in one run of the
// database with its member files buffered; every kCommitGames games the run is committed, each
// count after the data it covers, so that a process killed or a disk filled part way leaves
// the database openable with every game of the last commit intact.
#include <functional>
#include <string>

class FilePgn;
class RZGame;
class RzgDatabase;

// Imports the games of a PGN file into a native database.
class PgnImporter {
public:
    // Games appended between two commits of the run.
    static constexpr int kCommitGames = 10000;

    // An importer that commits every commitGames games.
    explicit PgnImporter(int commitGames = kCommitGames)
        : commitGames(commitGames > 0 ? commitGames : 1) {}

    // Appends every game of the file to the database. 0; otherwise the answer of the append
    // or commit that failed (the games committed before it stay).
    int Import(FilePgn& file, RzgDatabase& target);
    // Appends every game of the PGN file at the path, read as a stream: the memory the file
    // takes stays below a few pieces of PgnGameStream whatever its size. Answers as the other
    // Import; EC_CANNOT_OPEN when the file cannot be opened, EC_READ_FAILED when reading it
    // failed part way (the games appended before stay).
    int Import(const std::string& path, RzgDatabase& target);
    // Games of the last Import that reached the database.
    int GetImportedCount() const { return imported; }
    // The native format stores no clock readings: those of the game's main line become the
    // clock command at the end of the move's comment, where the writer puts a clock reading, so
    // that an exported game carries the command the file gave.
    static void KeepClockReadingsAsText(RZGame& game);

private:
    // The import run over the games that readNext gives (false after the last one); count is
    // the number of games expected, for the disk-space check.
    int Run(RzgDatabase& target, int count, const std::function<bool(RZGame&)>& readNext);

    int commitGames;
    int imported = 0;
};
