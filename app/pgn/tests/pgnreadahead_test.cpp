// The copies whose games are loaded on a thread of their own while the games loaded before are
// stored or written give what loading each game in turn gives: Append Games of a PGN file stores
// the bytes of copying the games one at a time, and the export of a selection writes the bytes
// of exporting its games one at a time, in the selection's order, games that cannot be loaded
// left out; a cancelled export holds the games before the cancel, and the progress may read
// the source meanwhile.
#include "app/chess/rzgame.h"
#include "app/db/database/gamereadahead.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnwriter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace pgnreadaheadtest {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes of every file of the folder, by file name.
std::map<std::string, std::string> FilesOfFolder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadWhole(entry.path());
    return files;
}

// A folder of its own for a database, empty.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = PgnScratchFolder() / "readahead" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

SString DatabaseIn(const fs::path& folder) {
    return SString((folder / "games.rzh").string().c_str());
}

// Copies the games first..last of the PGN file into a new native database in the folder, as
// one copy or, with oneAtATime, as one copy of each game (a copy of a single game loads it
// in the copy's own thread).
void CopyInto(const fs::path& folder, const std::string& pgn, int first, int last,
              bool oneAtATime) {
    PgnDatabase source(SString(pgn.c_str()), false, false);
    RzgDatabase target(DatabaseIn(folder), true, false);
    ImportParameters parameters;
    for (int from = first; from <= last; from = oneAtATime ? from + 1 : last + 1) {
        int to = oneAtATime ? from : last;
        ASSERT_EQ(target.CopyGameRange(&source, from, &to, &parameters), 0) << "from " << from;
    }
}

struct CopyCase {
    const char* name;
    const char* fixture; // of testdata/pgn
    int first;
    int last;
};

const CopyCase kCopyCases[] = {
    // Comments, variations and NAGs.
    {"Fischer", "pgn-extract_test_fischer.pgn", 1, 34},
    // Set-up positions.
    {"MateInTwo", "pychess_mate_in_2.pgn", 1, 166},
    // Old code page names, a range from the middle of the file longer than the ring of games
    // read ahead, so that its places are used again.
    {"BookGames", "gnuchess-book_book_1.02_first5000.pgn", 2801,
     2800 + 2 * GameReadAhead::kSlots + 7},
};

class PgnCopyReadAhead : public testing::TestWithParam<CopyCase> {};

TEST_P(PgnCopyReadAhead, StoresTheBytesOfCopyingOneGameAtATime) {
    const CopyCase& c = GetParam();
    const std::string pgn = PgnFixtureCopy(c.fixture);
    const fs::path whole = FreshFolder(std::string(c.name) + "-whole");
    const fs::path single = FreshFolder(std::string(c.name) + "-single");
    CopyInto(whole, pgn, c.first, c.last, false);
    CopyInto(single, pgn, c.first, c.last, true);
    const auto expected = FilesOfFolder(single);
    const auto stored = FilesOfFolder(whole);
    ASSERT_EQ(stored.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_EQ(stored.count(name), 1u) << name;
        EXPECT_TRUE(stored.at(name) == bytes) << name << " differs";
    }
    RzgDatabase copied(DatabaseIn(whole), false, false);
    EXPECT_EQ(copied.GetGameCount(), c.last - c.first + 1);
}

// Games of a PGN file copied onto its own end, more than the ring of games read ahead holds:
// the copy writes the file it reads, so it reads each game in its own thread, before it stores
// it; the file ends with those games again.
TEST(PgnCopyWithoutReadAhead, IntoItsOwnFileEndsWithItsGamesAgain) {
    const std::string pgn = PgnFixtureCopy("gnuchess-book_book_1.02_first5000.pgn");
    PgnDatabase database(SString(pgn.c_str()), false, false);
    const int count = database.GetGameCount();
    const int copied = 2 * GameReadAhead::kSlots + 7;
    ASSERT_GT(count, copied);
    std::vector<std::string> games;
    for (int n = 1; n <= copied; ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(n, &game, 0), 0);
        games.push_back(PgnWriter().WriteGame(game));
    }
    int last = copied;
    ImportParameters parameters;
    ASSERT_EQ(database.CopyGameRange(&database, 1, &last, &parameters), 0);
    ASSERT_EQ(database.GetGameCount(), count + copied);
    for (int n = 1; n <= copied; ++n) {
        RZGame game;
        ASSERT_EQ(database.LoadGame(count + n, &game, 0), 0);
        ASSERT_EQ(PgnWriter().WriteGame(game), games[static_cast<std::size_t>(n - 1)]) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnCopyReadAhead, testing::ValuesIn(kCopyCases),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                             return std::string(info.param.name);
                         });

// Read ahead on several threads, a file gives each game as loading the games one at a time does,
// and the same notes of what reading found: the games repaired and those whose result after the
// moves differs, and the values read in the old code page.
struct ThreadsCase {
    const char* name;
    const char* fixture; // of testdata/pgn
    int threads;
    bool noted; // reading the file finds repairs or other results
};

const ThreadsCase kThreadsCases[] = {
    // Old code page names; more games than the ring holds, so that its places are used again.
    {"BookOnOneThread", "gnuchess-book_book_1.02_first5000.pgn", 1, false},
    {"BookOnTwoThreads", "gnuchess-book_book_1.02_first5000.pgn", 2, false},
    {"BookOnThreeThreads", "gnuchess-book_book_1.02_first5000.pgn", 3, false},
    {"UnreadableTokens", "hostile/unreadable-tokens.pgn", 3, true},
    {"ResultsAfterMoves", "hostile/results-after-moves.pgn", 3, true},
    {"MixedEncodings", "hostile/mixed-encodings.pgn", 2, false},
};

class PgnReadAheadThreads : public testing::TestWithParam<ThreadsCase> {};

TEST_P(PgnReadAheadThreads, GiveTheGamesAndNotesOfLoadingOneAtATime) {
    const ThreadsCase& c = GetParam();
    fs::create_directories(PgnScratchFolder() / "hostile");
    const std::string pgn = PgnFixtureCopy(c.fixture);
    PgnDatabase alone(SString(pgn.c_str()), false, false);
    PgnDatabase ahead(SString(pgn.c_str()), false, false);
    const int count = std::min(alone.GetGameCount(), 2 * GameReadAhead::kSlots + 7);
    ASSERT_GE(count, c.threads);
    std::vector<std::string> games;
    RZGame game;
    game.body.makeTexts = false;
    for (int n = 1; n <= count; ++n) {
        ASSERT_EQ(alone.LoadGame(n, &game, 0), 0);
        games.push_back(PgnWriter().WriteGame(game));
    }
    {
        GameReadAhead reading(ahead, 1, count, false, c.threads);
        for (int n = 1; n <= count; ++n) {
            int result = -1;
            RZGame& taken = reading.Take(result);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(taken.header.gameNumber, n);
            EXPECT_EQ(PgnWriter().WriteGame(taken), games[static_cast<std::size_t>(n - 1)]) << n;
            reading.Release();
        }
    }
    const std::string note = alone.GetReadNote(1, count).GetStr();
    EXPECT_EQ(note.empty(), !c.noted) << note;
    EXPECT_EQ(std::string(ahead.GetReadNote(1, count).GetStr()), note);
    EXPECT_EQ(ahead.GetOldCodePageValues(), alone.GetOldCodePageValues());
    EXPECT_EQ(std::string(ahead.GetImportNote().GetStr()), alone.GetImportNote().GetStr());
}

INSTANTIATE_TEST_SUITE_P(Files, PgnReadAheadThreads, testing::ValuesIn(kThreadsCases),
                         [](const testing::TestParamInfo<ThreadsCase>& info) {
                             return std::string(info.param.name);
                         });

// A native database of the first games of the book fixture and of the games with comments and
// variations, made once for the export cases.
class PgnExportReadAhead : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new fs::path(FreshFolder("export-source"));
        CopyInto(*folder, PgnFixtureCopy("pgn-extract_test_fischer.pgn"), 1, 34, false);
        PgnDatabase book(SString(PgnFixtureCopy(kBook).c_str()), false, false);
        RzgDatabase target(DatabaseIn(*folder), false, false);
        int last = kBookGames;
        ImportParameters parameters;
        ASSERT_EQ(target.CopyGameRange(&book, 1, &last, &parameters), 0);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    // The export of the games, each game exported alone (an export of a single game loads it
    // in the export's own thread), in the list's order.
    static std::string ExportedOneAtATime(Database& source,
                                          const std::vector<std::int32_t>& games) {
        std::string text;
        const fs::path alone = PgnScratchFolder() / "readahead" / "alone.pgn";
        for (const std::int32_t n : games) {
            PgnExporter exporter;
            EXPECT_EQ(exporter.Export(source, {n}, alone.string(), nullptr),
                      PgnExporter::kExported);
            text += ReadWhole(alone);
        }
        return text;
    }

    static constexpr const char* kBook = "gnuchess-book_book_1.02_first5000.pgn";
    static constexpr int kFischerGames = 34;
    // More games than the ring of games read ahead holds, so that its places are used again.
    static constexpr int kBookGames = 2 * GameReadAhead::kSlots + 7;
    static constexpr int kGames = kFischerGames + kBookGames;
    static fs::path* folder;
    const fs::path exported = PgnScratchFolder() / "readahead" / "exported.pgn";
};

fs::path* PgnExportReadAhead::folder = nullptr;

// A selection out of order, a game named twice and a number past the last game (left out and
// counted).
TEST_F(PgnExportReadAhead, WritesTheBytesOfExportingOneGameAtATime) {
    RzgDatabase source(DatabaseIn(*folder), false, false);
    ASSERT_EQ(source.GetGameCount(), kGames);
    std::vector<std::int32_t> selection;
    for (int i = 0; i < kGames; ++i)
        selection.push_back(1 + (i * 37) % kGames);
    selection.insert(selection.begin() + 5, 7);
    selection.insert(selection.begin() + 40, kGames + 1);
    std::vector<std::int32_t> loadable;
    for (const std::int32_t n : selection)
        if (n >= 1 && n <= kGames)
            loadable.push_back(n);
    PgnExporter exporter;
    ASSERT_EQ(exporter.Export(source, selection, exported.string(), nullptr),
              PgnExporter::kExported);
    EXPECT_EQ(exporter.GetExportedCount(), static_cast<int>(loadable.size()));
    EXPECT_EQ(exporter.GetSkippedCount(), 1);
    EXPECT_TRUE(ReadWhole(exported) == ExportedOneAtATime(source, loadable));
}

// On several threads a native database's games come as loading them one at a time gives them:
// those with comments and variations (loaded whole under the database's lock) and those of moves
// alone (decoded outside it), in a selection out of order.
TEST_F(PgnExportReadAhead, NativeGamesLoadOnSeveralThreadsAsOneAtATime) {
    const fs::path commented = FreshFolder("commented");
    RzgDatabase source(DatabaseIn(commented), true, false);
    ImportParameters parameters;
    for (const char* fixture :
         {"scid_gtest_gameUTF8.pgn", "gnuchess-book_timed_openings.pgn", kBook}) {
        PgnDatabase games(SString(PgnFixtureCopy(fixture).c_str()), false, false);
        int last = std::min(games.GetGameCount(), kBookGames);
        ASSERT_EQ(source.CopyGameRange(&games, 1, &last, &parameters), 0) << fixture;
    }
    const int count = source.GetGameCount();
    ASSERT_NE(count % 31, 0);
    std::vector<std::int32_t> selection; // every game once
    for (int i = 0; i < count; ++i)
        selection.push_back(1 + (i * 31) % count);
    std::vector<std::string> games;
    RZGame game;
    game.body.makeTexts = false;
    int annotated = 0;
    for (const std::int32_t n : selection) {
        game.header.Clear();
        ASSERT_EQ(source.LoadGame(n, &game, 0), 0);
        games.push_back(PgnWriter().WriteGame(game));
        annotated += game.header.GetAnnotationPosition() > 0 ? 1 : 0;
    }
    // Both roads are taken.
    EXPECT_GT(annotated, 0);
    EXPECT_LT(annotated, count);
    for (const int threads : {2, 3}) {
        GameReadAhead reading(source, selection, false, threads);
        for (std::size_t i = 0; i < selection.size(); ++i) {
            int result = -1;
            RZGame& taken = reading.Take(result);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(taken.header.gameNumber, selection[i]);
            EXPECT_EQ(PgnWriter().WriteGame(taken), games[i]) << selection[i] << " on " << threads;
            reading.Release();
        }
    }
}

// The whole export of a PGN database (the file's games through the PGN reader) too.
TEST_F(PgnExportReadAhead, WritesAPgnDatabaseAsExportingOneGameAtATime) {
    PgnDatabase source(SString(PgnFixtureCopy("pgn-extract_test_petrosian.pgn").c_str()), false,
                       false);
    ASSERT_GT(source.GetGameCount(), 1);
    std::vector<std::int32_t> every;
    for (int n = source.GetGameCount(); n >= 1; --n)
        every.push_back(n);
    PgnExporter exporter;
    ASSERT_EQ(exporter.Export(source, every, exported.string(), nullptr), PgnExporter::kExported);
    EXPECT_TRUE(ReadWhole(exported) == ExportedOneAtATime(source, every));
}

// The progress is told every hundred games and loads a game itself each time, as a window's
// handler may while the display lets messages run; a cancel at the third call leaves the file
// with the games before it, whole.
TEST_F(PgnExportReadAhead, ACancelledExportHoldsTheGamesBeforeTheCancel) {
    RzgDatabase source(DatabaseIn(*folder), false, false);
    std::vector<std::int32_t> every;
    for (int n = 1; n <= kGames; ++n)
        every.push_back(n);
    std::vector<int> told;
    const PgnExporter::Progress progress = [&](int done, int count) {
        told.push_back(done);
        EXPECT_EQ(count, kGames);
        RZGame game;
        EXPECT_EQ(source.LoadGame(kGames - done, &game, 0), 0);
        return done == 2 * PgnExporter::kProgressGames;
    };
    PgnExporter exporter;
    ASSERT_EQ(exporter.Export(source, every, exported.string(), progress), PgnExporter::kCancelled);
    EXPECT_EQ(told,
              (std::vector<int>{0, PgnExporter::kProgressGames, 2 * PgnExporter::kProgressGames}));
    EXPECT_EQ(exporter.GetExportedCount(), 2 * PgnExporter::kProgressGames);
    every.resize(2 * PgnExporter::kProgressGames);
    EXPECT_TRUE(ReadWhole(exported) == ExportedOneAtATime(source, every));
}

} // namespace pgnreadaheadtest
