#pragma once
// Bulk import of a PGN file into a native database. The games are appended in one run of the
// database with its member files buffered; every kCommitGames games the run is committed, each
// count after the data it covers, so that a process killed or a disk filled part way leaves
// the database openable with every game of the last commit intact.
class FilePgn;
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
    // Games of the last Import that reached the database.
    int GetImportedCount() const { return imported; }

private:
    int commitGames;
    int imported = 0;
};
