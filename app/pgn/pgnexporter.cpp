#include "app/pgn/pgnexporter.h"

#include "app/chess/rzgame.h"
#include "app/db/database/database.h"
#include "app/db/database/gamereadahead.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgnwriter.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <numeric>

namespace {

// Bytes collected before they go to the file.
constexpr std::size_t kExportChunk = 1 << 20;
// The fewest games of an export whose loading runs beside the writing: every export of more
// than one game, so that small exports take the same path as large ones.
constexpr int kReadAheadGames = 2;

// Loads game n of the source into the game, its header cleared first; result takes the
// source's answer.
RZGame& LoadInto(Database& source, int n, RZGame& game, int& result) {
    game.header.Clear();
    result = source.LoadGame(n, &game, 0);
    return game;
}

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
    // A native or PGN database's games are loaded on a thread of their own (a PGN file's on
    // several) while the games loaded before are written; the others are loaded here. The writer
    // formats the moves itself, so the loaded games need no move texts.
    std::unique_ptr<GameReadAhead> ahead;
    if (ReadsAhead(source) && count >= kReadAheadGames)
        ahead = std::make_unique<GameReadAhead>(source, games, false, GameReadAhead::CopyThreads());
    // One game object serves every game loaded here: its lines and decoder are made once.
    RZGame work;
    work.body.makeTexts = false;
    Result result = kExported;
    for (int done = 0; done < count; ++done) {
        if (progress && done % kProgressGames == 0 && Report(progress, done, count, ahead.get())) {
            result = kCancelled;
            break;
        }
        int loaded = 0;
        RZGame& game = ahead
                           ? ahead->Take(loaded)
                           : LoadInto(source, games[static_cast<std::size_t>(done)], work, loaded);
        if (loaded == 0)
            writer.AppendGame(game, chunk);
        if (ahead)
            ahead->Release();
        if (loaded != 0) {
            ++skipped;
            continue;
        }
        ++exported;
        if (chunk.size() >= kExportChunk) {
            if (!out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())))
                return kWriteFailed;
            chunk.clear();
        }
    }
    // The source is the caller's again once no load runs.
    ahead.reset();
    if (progress && result == kExported)
        progress(count, count);
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out.close();
    return out ? result : kWriteFailed;
}

bool PgnExporter::ReadsAhead(Database& source) {
    return source.AsRzgDatabase() != nullptr || source.AsPgnDatabase() != nullptr;
}

bool PgnExporter::Report(const Progress& progress, int done, int count, GameReadAhead* ahead) {
    // The progress display lets the window's messages run, whose handlers may read the source:
    // no load runs meanwhile.
    if (ahead != nullptr)
        ahead->Pause();
    const bool cancelled = progress(done, count);
    if (ahead != nullptr)
        ahead->Resume();
    return cancelled;
}
