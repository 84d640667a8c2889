#include "app/pgn/pgnexporter.h"

#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgnwriter.h"

#include <algorithm>
#include <fstream>
#include <numeric>

namespace {

// Bytes collected before they go to the file.
constexpr std::size_t kExportChunk = 1 << 20;

} // namespace

PgnExporter::Result PgnExporter::Export(Database& source, const std::string& path) {
    std::vector<std::int32_t> games(static_cast<std::size_t>(std::max(source.GetGameCount(), 0)));
    std::iota(games.begin(), games.end(), 1);
    return Export(source, games, path, nullptr);
}

PgnExporter::Result PgnExporter::Export(Database& source, const std::vector<std::int32_t>& games,
                                        const std::string& path, const Progress& progress) {
    exported = 0;
    skipped = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return kCannotCreate;
    PgnWriter writer;
    writer.SetOptions(options);
    writer.SetCommentCommands(commentCommands);
    // The PGN style holds for the whole run: the writer's own style switch per game then
    // finds it in force and has nothing to save or restore.
    PgnNotationStyle style(nullptr);
    // A native database keeps the players and tournaments it reads in memory for the run.
    auto* native = dynamic_cast<RzgDatabase*>(&source);
    if (native != nullptr)
        native->KeepHeaderItems(true);
    const Result result = WriteGames(source, games, writer, out, progress);
    if (native != nullptr)
        native->KeepHeaderItems(false);
    return result;
}

PgnExporter::Result PgnExporter::WriteGames(Database& source,
                                            const std::vector<std::int32_t>& games,
                                            PgnWriter& writer, std::ofstream& out,
                                            const Progress& progress) {
    std::string chunk;
    chunk.reserve(kExportChunk + kExportChunk / 4);
    const auto count = static_cast<int>(games.size());
    // One game object serves every game: its lines and decoder are made once. The writer
    // formats the moves itself, so the loaded game needs no move texts.
    RZGame game;
    game.body.makeTexts = false;
    Result result = kExported;
    for (int done = 0; done < count; ++done) {
        if (progress && done % kProgressGames == 0 && progress(done, count)) {
            result = kCancelled;
            break;
        }
        game.header.Clear();
        if (source.LoadGame(games[static_cast<std::size_t>(done)], &game, 0) != 0) {
            ++skipped;
            continue;
        }
        writer.AppendGame(game, chunk);
        ++exported;
        if (chunk.size() >= kExportChunk) {
            if (!out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())))
                return kWriteFailed;
            chunk.clear();
        }
    }
    if (progress && result == kExported)
        progress(count, count);
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out.close();
    return out ? result : kWriteFailed;
}
