#pragma once
// Export of the games of a database to a PGN file, each game as the PGN writer makes it.
#include <iosfwd>
#include <string>

#include "app/pgn/pgnwriter.h"

class Database;

// Writes the games of a database to a PGN file.
class PgnExporter {
public:
    // What Export answers.
    enum Result { kExported = 0, kCannotCreate = 1, kWriteFailed = 2 };

    // Writes games 1 to the database's count to a new file at the path (replacing one there).
    // A game that cannot be loaded is left out and counted in GetSkippedCount.
    Result Export(Database& source, const std::string& path);
    // The export options of the games written (all off when made).
    void SetOptions(const PgnWriteOptions& chosen) { options = chosen; }
    // Games written by the last Export.
    int GetExportedCount() const { return exported; }
    // Games the last Export could not load.
    int GetSkippedCount() const { return skipped; }

private:
    Result WriteGames(Database& source, PgnWriter& writer, std::ofstream& out);

    PgnWriteOptions options;
    int exported = 0;
    int skipped = 0;
};
