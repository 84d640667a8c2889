#include "app/pgn/pgnexporter.h"

#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgnwriter.h"

#include <fstream>

namespace {

// Bytes collected before they go to the file.
constexpr std::size_t kExportChunk = 1 << 20;

} // namespace

PgnExporter::Result PgnExporter::Export(Database& source, const std::string& path) {
    exported = 0;
    skipped = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return kCannotCreate;
    PgnWriter writer;
    writer.SetOptions(options);
    // The PGN style holds for the whole run: the writer's own style switch per game then
    // finds it in force and has nothing to save or restore.
    PgnNotationStyle style(nullptr);
    // A native database keeps the players and tournaments it reads in memory for the run.
    auto* native = dynamic_cast<RzgDatabase*>(&source);
    if (native != nullptr)
        native->KeepHeaderItems(true);
    const Result result = WriteGames(source, writer, out);
    if (native != nullptr)
        native->KeepHeaderItems(false);
    return result;
}

PgnExporter::Result PgnExporter::WriteGames(Database& source, PgnWriter& writer,
                                            std::ofstream& out) {
    std::string chunk;
    chunk.reserve(kExportChunk + kExportChunk / 4);
    const int count = source.GetGameCount();
    // One game object serves every game: its lines and decoder are made once. The writer
    // formats the moves itself, so the loaded game needs no move texts.
    RZGame game;
    game.body.makeTexts = false;
    for (int n = 1; n <= count; ++n) {
        game.header.Clear();
        if (source.LoadGame(n, &game, 0) != 0) {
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
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out.close();
    return out ? kExported : kWriteFailed;
}
