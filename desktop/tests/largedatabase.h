#pragma once
// A large native database for the paths that stop a long run over it half way: the book
// fixture's 5,000 real games imported a number of times into a database in the program's home,
// read back outside the program to tell whether it is whole, and the count the database
// window's title gives after its name.
#include "desktop/tests/desktoptest.h"

#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgnimporter.h"

#include <algorithm>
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

// The progress display of a long run over a large database, moved aside by the window manager
// while the run goes on: the pictures of it where it appeared and where it went, and whether the
// run ended before the move was seen painted.
struct ProgressMovedAside {
    ScreenImage shown;
    ScreenImage moved;
    bool repainted = false;
    bool endedEarly = false;
};

// Waits until the progress display covers the place where it appeared with its own picture (a
// first picture may still show the window beneath through it: its most common colour there is
// then the one that covered the place before), moves it 320 pixels right and 160 down, and waits
// until it paints itself where it went and the window beneath paints the place it left again as
// it was before the display came (its rows of games, or its empty ground). beneath is a picture
// of the screen before the display appeared.
inline ProgressMovedAside MoveProgressAside(const Desktop& desk, WindowId progress,
                                            const ScreenImage& beneath) {
    constexpr int kAside = 320;
    constexpr int kTolerance = 8;
    ProgressMovedAside result;
    const Rect shownAt = desk.WindowRect(progress);
    // The place it leaves, short of the frame the window manager draws around it where it goes.
    constexpr int kFrame = 8;
    const Rect left{shownAt.x, shownAt.y, std::min(kAside - kFrame, shownAt.width),
                    std::min(kAside / 2 - kFrame, shownAt.height)};
    bool shown = false;
    result.shown = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return Desktop::IsPainted(now, shownAt) &&
                   beneath.CountColour(shownAt, now.MostCommonColour(shownAt), kTolerance) <
                       shownAt.width * shownAt.height / 2;
        },
        kWait, &shown);
    if (!shown)
        return result;
    desk.MoveWindow(progress, shownAt.x + kAside, shownAt.y + kAside / 2);
    result.moved = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            const Rect at = desk.WindowRect(progress);
            result.endedEarly = at.Empty();
            return result.endedEarly || (at.x != shownAt.x && Desktop::IsPainted(now, at) &&
                                         now.DifferenceFrom(beneath, left).Empty());
        },
        kWait, &result.repainted);
    result.repainted = result.repainted && !result.endedEarly;
    return result;
}

} // namespace desktoptest
