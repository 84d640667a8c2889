#pragma once
// A large native database for the paths that stop a long run over it half way: the book
// fixture's 5,000 real games imported a number of times into a database in the program's home,
// read back outside the program to tell whether it is whole, and the count the database
// window's title gives after its name.
#include "desktop/tests/desktoptest.h"

#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgnimporter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {

// The games of the book fixture.
constexpr int kLargeDatabaseFixtureGames = 5000;

// The native database named name (with its ".rzh") in the folder, of the book fixture's games
// imported copies times; its path, empty when the import failed.
inline std::filesystem::path MakeLargeNativeDatabase(const std::filesystem::path& folder,
                                                     const std::string& name, int copies) {
    std::filesystem::create_directories(folder);
    // The fixture is imported once per copy, each import adding its games after the last: a
    // PGN file of every copy would take as much disk as the database again.
    const std::filesystem::path pgn = folder / (name + ".pgn");
    std::filesystem::copy_file(std::filesystem::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" /
                                   "gnuchess-book_book_1.02_first5000.pgn",
                               pgn, std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path database = folder / (name + ".rzh");
    bool imported = false;
    {
        RzgDatabase target(SString(database.string().c_str()), true, false);
        imported = target.openError == 0;
        for (int copy = 0; imported && copy < copies; ++copy) {
            PgnImporter importer;
            imported = importer.Import(pgn.string(), target) == 0 &&
                       importer.GetImportedCount() == kLargeDatabaseFixtureGames;
        }
        imported = imported && target.GetGameCount() == copies * kLargeDatabaseFixtureGames;
    }
    std::filesystem::remove(pgn);
    std::filesystem::remove(folder / (name + ".pgi"));
    return imported ? database : std::filesystem::path();
}

// What a database holds, read outside the program: its games, and of every thousandth game
// (and the last) its players and its moves, as it loads.
struct StoredDatabase {
    int games = -1;
    std::vector<std::string> samples;

    bool operator==(const StoredDatabase&) const = default;

    static StoredDatabase Read(const std::filesystem::path& database) {
        StoredDatabase stored;
        RzgDatabase opened(SString(database.string().c_str()), false, false);
        if (opened.openError != 0)
            return stored;
        stored.games = opened.GetGameCount();
        for (int n = 1; n <= stored.games;
             n = n == stored.games ? n + 1 : std::min(n + 1000, stored.games)) {
            RZGame game;
            if (opened.LoadGame(n, &game, 0) != 0) {
                stored.samples.push_back("game " + std::to_string(n) + " does not load");
                continue;
            }
            stored.samples.push_back(std::string(game.header.whitePlayer.GetLastName().GetStr()) +
                                     " - " + game.header.blackPlayer.GetLastName().GetStr() + ", " +
                                     std::to_string(game.body.CountMoves()) + " moves");
        }
        return stored;
    }
};

// The number of games the database window's title counts after the database's name; -1
// without one.
inline int CountInTitle(const std::string& title, const std::string& name) {
    const std::size_t named = title.find(name);
    if (named == std::string::npos)
        return -1;
    const auto at = title.find_first_of("0123456789", named + name.size());
    return at == std::string::npos ? -1 : std::stoi(title.substr(at));
}

} // namespace desktoptest
