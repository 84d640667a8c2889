// Bulk import into a native database and export from it: every game of a fixture comes back
// from the database as the PGN file gave it, and exported PGN re-reads to the same games. An
// import killed (SIGKILL) at a random moment or stopped by a full disk leaves the database
// openable with every game of its last commit intact.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/pgnwriter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/filestatus.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace pgnimporttest {

const std::string kBookFixture = "gnuchess-book_book_1.02_first5000.pgn";

// A fresh folder under the temporary folder, removed with the object.
class ImportFolder {
public:
    ImportFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ardenix_pgnimport_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "no scratch folder " << pattern;
        folder = pattern;
    }
    ~ImportFolder() { std::filesystem::remove_all(folder); }
    ImportFolder(const ImportFolder&) = delete;
    ImportFolder& operator=(const ImportFolder&) = delete;
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    SString Database() const { return SString(Path("import.rzh").c_str()); }

private:
    std::filesystem::path folder;
};

// The PGN text of every game of the file, as the writer makes it.
std::vector<std::string> TextsOfFile(FilePgn& file) {
    std::vector<std::string> texts;
    PgnWriter writer;
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        file.ReadGame(n, game);
        texts.push_back(writer.WriteGame(game));
    }
    return texts;
}

// The PGN text of every game of the native database at the path.
std::vector<std::string> TextsOfDatabase(const SString& path) {
    RzgDatabase db(path, false, false);
    std::vector<std::string> texts;
    PgnWriter writer;
    for (int n = 1; n <= db.GetGameCount(); ++n) {
        RZGame game;
        EXPECT_EQ(db.LoadGame(n, &game, 0), 0) << "game " << n;
        texts.push_back(writer.WriteGame(game));
    }
    return texts;
}

// Every game the database holds is the source's game of the same number.
void ExpectGamesOfSource(const std::vector<std::string>& database,
                         const std::vector<std::string>& source) {
    ASSERT_LE(database.size(), source.size());
    for (std::size_t i = 0; i < database.size(); ++i)
        ASSERT_EQ(database[i], source[i]) << "game " << i + 1;
}

class PgnImportFixture : public testing::TestWithParam<const char*> {};

TEST_P(PgnImportFixture, EveryGameComesBackFromTheDatabaseAndFromItsExport) {
    FilePgn file;
    ASSERT_EQ(file.Open(PgnFixtureCopy(GetParam())), FilePgn::kOpened);
    const std::vector<std::string> source = TextsOfFile(file);
    ImportFolder folder;
    {
        RzgDatabase db(folder.Database(), true, false);
        PgnImporter importer(7);
        ASSERT_EQ(importer.Import(file, db), 0);
        EXPECT_EQ(importer.GetImportedCount(), file.GetGameCount());
    }
    const std::vector<std::string> stored = TextsOfDatabase(folder.Database());
    ASSERT_EQ(stored.size(), source.size());
    ExpectGamesOfSource(stored, source);

    RzgDatabase db(folder.Database(), false, false);
    PgnExporter exporter;
    ASSERT_EQ(exporter.Export(db, folder.Path("export.pgn")), PgnExporter::kExported);
    EXPECT_EQ(exporter.GetExportedCount(), file.GetGameCount());
    EXPECT_EQ(exporter.GetSkippedCount(), 0);
    FilePgn exported;
    ASSERT_EQ(exported.Open(folder.Path("export.pgn")), FilePgn::kOpened);
    EXPECT_EQ(TextsOfFile(exported), source);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnImportFixture,
                         testing::Values("pgn-extract_test_fischer.pgn",
                                         "pgn-extract_test_petrosian.pgn", "pychess_mate_in_2.pgn",
                                         "scid_gtest_gameLatin1.pgn"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c != '.'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The bytes of every file of the folder, by file name.
std::map<std::string, std::string> FilesOfFolder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The import run keeps member files, libraries and the index cache in memory between its
// commits; what it leaves on disk is what appending the games one by one writes.
TEST(PgnImportRun, StoresTheSameBytesAsAppendingGameByGame) {
    FilePgn file;
    ASSERT_EQ(file.Open(PgnFixtureCopy("pgn-extract_test_fischer.pgn")), FilePgn::kOpened);
    ImportFolder batched;
    {
        RzgDatabase db(batched.Database(), true, false);
        PgnImporter importer(7);
        ASSERT_EQ(importer.Import(file, db), 0);
    }
    ImportFolder single;
    {
        RzgDatabase db(single.Database(), true, false);
        for (int n = 1; n <= file.GetGameCount(); ++n) {
            RZGame game;
            file.ReadGame(n, game);
            ASSERT_EQ(db.AppendGame(&game), 0) << "game " << n;
        }
    }
    const auto expected = FilesOfFolder(single.Path(""));
    const auto stored = FilesOfFolder(batched.Path(""));
    ASSERT_EQ(stored.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_EQ(stored.count(name), 1u) << name;
        EXPECT_TRUE(stored.at(name) == bytes) << name << " differs";
    }
}

// A path that names a folder or nothing is refused as a file that cannot be opened, and the
// database is left without games.
TEST(PgnImportRun, AFolderOrAMissingFileCannotBeOpened) {
    ImportFolder folder;
    std::filesystem::create_directories(folder.Path("games.pgn"));
    RzgDatabase db(folder.Database(), true, false);
    for (const std::string& path : {folder.Path("games.pgn"), folder.Path("none.pgn")}) {
        PgnImporter importer;
        EXPECT_EQ(importer.Import(path, db), EC_CANNOT_OPEN) << path;
        EXPECT_EQ(importer.GetImportedCount(), 0) << path;
    }
    EXPECT_EQ(db.GetGameCount(), 0);
}

TEST(PgnExport, MissingFolderIsReportedAsCannotCreate) {
    ImportFolder folder;
    RzgDatabase db(folder.Database(), true, false);
    PgnExporter exporter;
    EXPECT_EQ(exporter.Export(db, folder.Path("missing/out.pgn")), PgnExporter::kCannotCreate);
}

// Games between two commits in the crash rounds: many commits within the fixture.
constexpr int kCrashCommitGames = 150;

// The book fixture's games as a whole import stores them (the database keeps shorter sites
// than some of its games carry).
const std::vector<std::string>& BookGamesStored() {
    static const std::vector<std::string> texts = [] {
        ImportFolder folder;
        FilePgn file;
        EXPECT_EQ(file.Open(PgnFixtureCopy(kBookFixture)), FilePgn::kOpened);
        {
            RzgDatabase db(folder.Database(), true, false);
            PgnImporter importer;
            EXPECT_EQ(importer.Import(file, db), 0);
        }
        std::vector<std::string> stored = TextsOfDatabase(folder.Database());
        EXPECT_EQ(static_cast<int>(stored.size()), file.GetGameCount());
        return stored;
    }();
    return texts;
}

TEST(PgnImportCrash, KilledImportKeepsEveryCommittedGame) {
    FilePgn file;
    ASSERT_EQ(file.Open(PgnFixtureCopy(kBookFixture)), FilePgn::kOpened);
    const std::vector<std::string>& source = BookGamesStored();
    std::mt19937 random(2026);
    for (int round = 0; round < 4; ++round) {
        ImportFolder folder;
        { RzgDatabase create(folder.Database(), true, false); }
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            RzgDatabase db(folder.Database(), false, false);
            PgnImporter importer(kCrashCommitGames);
            importer.Import(file, db);
            ::pause(); // the kill may come after the whole import too
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + random() % 600));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::vector<std::string> stored = TextsOfDatabase(folder.Database());
        EXPECT_EQ(stored.size() % kCrashCommitGames == 0 || stored.size() == source.size(), true)
            << stored.size() << " games in round " << round;
        ExpectGamesOfSource(stored, source);
    }
}

class PgnImportFullDisk : public testing::TestWithParam<std::uint64_t> {};

TEST_P(PgnImportFullDisk, ImportStoppedByTheLimitKeepsWhatItReports) {
    FilePgn file;
    ASSERT_EQ(file.Open(PgnFixtureCopy(kBookFixture)), FilePgn::kOpened);
    const std::vector<std::string>& source = BookGamesStored();
    ImportFolder folder;
    { RzgDatabase create(folder.Database(), true, false); }
    int imported = 0;
    {
        plat::FileSizeLimit cap(GetParam());
        ASSERT_TRUE(cap.IsActive());
        RzgDatabase db(folder.Database(), false, false);
        PgnImporter importer(kCrashCommitGames);
        EXPECT_NE(importer.Import(file, db), 0);
        imported = importer.GetImportedCount();
        db.CloseFiles();
    }
    const std::vector<std::string> stored = TextsOfDatabase(folder.Database());
    EXPECT_EQ(static_cast<int>(stored.size()), imported);
    ExpectGamesOfSource(stored, source);
}

INSTANTIATE_TEST_SUITE_P(Limits, PgnImportFullDisk,
                         testing::Values(30000u, 90000u, 180000u, 270000u),
                         [](const testing::TestParamInfo<std::uint64_t>& info) {
                             return "Bytes" + std::to_string(info.param);
                         });

// A clock reading is kept in the stored game as its command before the move's comment, and
// alone where the move has none: the export gives back both moves' comments as they were.
TEST(PgnImportClocks, AClockReadingIsKeptBeforeTheCommentOrAlone) {
    ImportFolder folder;
    const std::string pgn = folder.Path("clocks.pgn");
    std::ofstream(pgn, std::ios::binary) << "[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n\n"
                                            "1. e4 {[%clk 0:04:58] good} e5 {[%clk 0:04:50]} *\n";
    {
        RzgDatabase db(folder.Database(), true, false);
        PgnImporter importer;
        ASSERT_EQ(importer.Import(pgn, db), 0);
    }
    const std::vector<std::string> texts = TextsOfDatabase(folder.Database());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("1. e4 {[%clk 0:04:58] good} e5 {[%clk 0:04:50]} *"), std::string::npos)
        << texts[0];
}

} // namespace pgnimporttest
