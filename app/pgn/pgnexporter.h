#pragma once
// Export of the games of a database to a PGN file, each game as the PGN writer makes it.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/pgn/pgnwriter.h"

class Database;
class GameReadAhead;

// Writes the games of a database to a PGN file.
class PgnExporter {
public:
    // What Export answers.
    enum Result { kExported = 0, kCannotCreate = 1, kWriteFailed = 2, kCancelled = 3 };
    // Told the games done of those to export every kProgressGames games; true cancels the
    // export (the file then holds the games written so far, each whole).
    using Progress = std::function<bool(int done, int count)>;
    // Games written between two calls of the progress.
    static constexpr int kProgressGames = 100;

    // Writes games 1 to the database's count to a new file at the path (replacing one there).
    // A game that cannot be loaded is left out and counted in GetSkippedCount.
    Result Export(Database& source, const std::string& path);
    // Writes the listed games (numbers of the database, in the list's order) to a new file at
    // the path, as Export does; the progress, when given, is told how far it got and may cancel.
    Result Export(Database& source, const std::vector<std::int32_t>& games, const std::string& path,
                  const Progress& progress);
    // The export options of the games written (all off when made).
    void SetOptions(const PgnWriteOptions& chosen) { options = chosen; }
    // Whether engine evaluations and clock readings are written as comment commands (on when
    // made).
    void SetCommentCommands(bool on) { commentCommands = on; }
    // Games written by the last Export.
    int GetExportedCount() const { return exported; }
    // Games the last Export could not load.
    int GetSkippedCount() const { return skipped; }

private:
    Result WriteGames(Database& source, const std::vector<std::int32_t>& games, PgnWriter& writer,
                      std::ofstream& out, const Progress& progress);
    // Whether the source's games are loaded on a thread of their own while the writer writes.
    static bool ReadsAhead(Database& source);
    // Tells the progress how far the export got, no load running meanwhile; true cancels.
    static bool Report(const Progress& progress, int done, int count, GameReadAhead* ahead);

    PgnWriteOptions options;
    bool commentCommands = true;
    int exported = 0;
    int skipped = 0;
};
