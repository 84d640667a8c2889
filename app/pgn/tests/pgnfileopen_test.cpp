// A PGN file opened from its path is scanned in pieces and its games read from their offsets:
// it gives the games, tags and moves that reading the whole text in memory gives, in file
// order and in any order; and the Append Games copy of a PGN database into a native database
// shows its progress, and its cancel leaves a valid database of the games copied so far; a
// search of the appended games likewise; player names keep every word through the copy.
#include "app/pgn/filepgn.h"
#include "app/pgn/pgndatabase.h"
#include "app/pgn/pgnexporter.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/pgnwriter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/search/searchjob.h"
#include "app/db/tests/searchwatch.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pgnfileopentest {

// The cases of the tables below print by name (common/testing/caseprinter.h).
using ardenix_testing::operator<<;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a file gives for game n: the whole game, its main line alone and its tag section, as
// the writer writes them.
std::string GameTexts(FilePgn& file, int n) {
    PgnWriter writer;
    RZGame game;
    EXPECT_EQ(file.ReadGame(n, game), 0) << "game " << n;
    std::string texts = writer.WriteGame(game);
    RZGame part;
    EXPECT_EQ(file.ReadGamePart(n, part), 0) << "game " << n;
    texts += writer.WriteGame(part);
    RZGame header;
    EXPECT_EQ(file.ReadShortHeader(n, header), 0) << "game " << n;
    return texts + writer.WriteGame(header);
}

struct OpenCase {
    const char* name;
    const char* file;   // a fixture of testdata/pgn, or of the tests' data folder
    bool testData;      // the file is in the tests' data folder
    const char* before; // text put in front of the file's text ("" keeps the fixture)
};

const OpenCase kOpenCases[] = {
    {"BookGames", "gnuchess-book_book_1.02_first5000.pgn", false, ""},
    {"TimedOpenings", "gnuchess-book_timed_openings.pgn", false, ""},
    {"Fischer", "pgn-extract_test_fischer.pgn", false, ""},
    {"Petrosian", "pgn-extract_test_petrosian.pgn", false, ""},
    {"MateInTwo", "pychess_mate_in_2.pgn", false, ""},
    {"MateInThree", "pychess_mate_in_3.pgn", false, ""},
    {"Latin1", "scid_gtest_gameLatin1.pgn", false, ""},
    {"Utf8", "scid_gtest_gameUTF8.pgn", false, ""},
    {"RoundTripSource", "roundtrip_source.pgn", true, ""},
    {"FinalPositions", "final_positions.pgn", true, ""},
    {"ByteOrderMarkAndTextBefore", "roundtrip_utf8.pgn", true,
     "\xEF\xBB\xBFText before the first game.\r\n\r\n"},
};

class PgnFileOpen : public testing::TestWithParam<OpenCase> {};

// Every game, read in file order and again from the last to the first (each from its own
// offset), is the game the whole text in memory gives; so are the offsets and the count.
TEST_P(PgnFileOpen, GivesTheGamesOfTheWholeTextInAnyOrder) {
    const OpenCase& c = GetParam();
    const std::string source =
        c.testData ? std::string(ARDENIX_TEST_DATA) + "/" + c.file : PgnFixtureFolder() + c.file;
    const std::string text = c.before + ReadWhole(source);
    ASSERT_FALSE(text.empty()) << source;
    const std::string path = (PgnScratchFolder() / (std::string(c.name) + ".pgn")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::remove(FilePgn::IndexPath(path));

    FilePgn whole;
    whole.OpenText(text);
    FilePgn file;
    ASSERT_EQ(file.Open(path), FilePgn::kOpened);
    ASSERT_EQ(file.GetGameCount(), whole.GetGameCount());
    ASSERT_GT(file.GetGameCount(), 0);
    EXPECT_EQ(file.IsUtf8(), whole.IsUtf8());
    for (int n = 0; n <= file.GetGameCount() + 1; ++n)
        ASSERT_EQ(file.GetGameOffset(n), whole.GetGameOffset(n)) << "offset " << n;
    std::vector<std::string> expected;
    for (int n = 1; n <= whole.GetGameCount(); ++n)
        expected.push_back(GameTexts(whole, n));
    for (int n = 1; n <= file.GetGameCount(); ++n)
        ASSERT_EQ(GameTexts(file, n), expected[static_cast<std::size_t>(n - 1)]) << "game " << n;
    for (int n = file.GetGameCount(); n >= 1; --n)
        ASSERT_EQ(GameTexts(file, n), expected[static_cast<std::size_t>(n - 1)]) << "game " << n;

    // Opened again with the index the first open stored, the file gives the same games.
    FilePgn indexed;
    ASSERT_EQ(indexed.Open(path), FilePgn::kOpened);
    EXPECT_EQ(indexed.UsedStoredIndex(), file.GetGameCount() >= FilePgn::kIndexedGames);
    ASSERT_EQ(indexed.GetGameCount(), whole.GetGameCount());
    for (int n = 1; n <= indexed.GetGameCount(); ++n)
        ASSERT_EQ(GameTexts(indexed, n), expected[static_cast<std::size_t>(n - 1)]) << "game " << n;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PgnFileOpen, testing::ValuesIn(kOpenCases),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                             return std::string(info.param.name);
                         });

// A recording service whose user presses the cancel button of the copy's progress display once
// its bar reaches a position; it keeps the positions the bar showed.
class CancellingUiService : public plat::RecordingUiService {
public:
    void SetProgressPosition(plat::ProgressId id, int bar, std::int64_t position) override {
        plat::RecordingUiService::SetProgressPosition(id, bar, position);
        if (bar != 0)
            return;
        positions.push_back(position);
        if (const plat::ProgressState* shown = GetProgress(id)) {
            caption = shown->caption;
            range = shown->range[0];
        }
        if (cancelAt >= 0 && position >= cancelAt && pressedAt < 0) {
            pressedAt = position;
            PressProgressCancel(id);
        }
    }

    std::int64_t cancelAt = -1;  // no cancel when negative
    std::int64_t pressedAt = -1; // where the bar stood when cancel was pressed
    std::vector<std::int64_t> positions;
    std::string caption;
    std::int64_t range = 0;
};

class PgnAppendGames : public testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        feedback.reset();
        plat::SetUiService(previous);
        std::filesystem::remove_all(folder);
    }

    // New Database, then Append Games of the book fixture opened as a PGN database; the copy's
    // answer.
    int AppendBook(const std::string& name) {
        PgnDatabase source(SString(PgnFixtureCopy(kBook).c_str()), false, false);
        RzgDatabase target(Native(name), true, false);
        int last = source.GetGameCount();
        ImportParameters parameters;
        return target.CopyGameRange(&source, 1, &last, &parameters);
    }
    SString Native(const std::string& name) const {
        return SString((folder / (name + ".rzh")).string().c_str());
    }
    // The games of the native database at the path, as the writer writes them.
    std::vector<std::string> Games(const SString& path) const {
        RzgDatabase database(path, false, false);
        std::vector<std::string> games;
        PgnWriter writer;
        for (int n = 1; n <= database.GetGameCount(); ++n) {
            RZGame game;
            EXPECT_EQ(database.LoadGame(n, &game, 0), 0) << "game " << n;
            games.push_back(writer.WriteGame(game));
        }
        return games;
    }

    static constexpr const char* kBook = "gnuchess-book_book_1.02_first5000.pgn";
    const std::filesystem::path folder = PgnScratchFolder() / "append";
    CancellingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
};

// Append Games of a PGN database stores what the bulk import of the file stores, clock
// readings kept as comment text included.
TEST_F(PgnAppendGames, StoresWhatTheBulkImportStores) {
    for (const char* name : {"roundtrip_source.pgn", "gnuchess-book_timed_openings.pgn",
                             "pgn-extract_test_fischer.pgn"}) {
        const std::string path = (PgnScratchFolder() / name).string();
        std::filesystem::copy_file(std::filesystem::path(name) == "roundtrip_source.pgn"
                                       ? std::string(ARDENIX_TEST_DATA) + "/" + name
                                       : PgnFixtureFolder() + name,
                                   path, std::filesystem::copy_options::overwrite_existing);
        const std::string stem = std::filesystem::path(name).stem().string();
        const std::string appended = "appended-" + stem;
        const std::string imported = "imported-" + stem;
        {
            PgnDatabase source(SString(path.c_str()), false, false);
            RzgDatabase target(Native(appended), true, false);
            int last = source.GetGameCount();
            ImportParameters parameters;
            ASSERT_EQ(target.CopyGameRange(&source, 1, &last, &parameters), 0) << name;
        }
        {
            RzgDatabase target(Native(imported), true, false);
            PgnImporter importer;
            ASSERT_EQ(importer.Import(path, target), 0) << name;
        }
        const std::vector<std::string> games = Games(Native(appended));
        ASSERT_FALSE(games.empty()) << name;
        EXPECT_EQ(games, Games(Native(imported))) << name;
    }
}

// The book fixture is no UTF-8 ("Br\x81ssel" of games 3368 and 3369 is the DOS code page's
// "Brüssel"): the import reads it in that set, its progress display says so, and the games are
// written back in UTF-8. A UTF-8 file is named no character set, a
// Latin-1 file its own.
TEST_F(PgnAppendGames, SaysWhichCharacterSetItReadTheFileIn) {
    ASSERT_EQ(AppendBook("book"), 0);
    EXPECT_NE(ui.caption.find("DOS code page 437 (CP437)"), std::string::npos) << ui.caption;
    const std::vector<std::string> games = Games(Native("book"));
    ASSERT_EQ(games.size(), 5000u);
    EXPECT_NE(games[3367].find("[Site \"Br\xC3\xBCssel\"]"), std::string::npos) << games[3367];

    PgnDatabase utf8(SString(PgnFixtureCopy("scid_gtest_gameUTF8.pgn").c_str()), false, false);
    EXPECT_EQ(std::string(utf8.GetTextEncodingName().GetStr()), "");
    PgnDatabase latin1(SString(PgnFixtureCopy("scid_gtest_gameLatin1.pgn").c_str()), false, false);
    EXPECT_EQ(std::string(latin1.GetTextEncodingName().GetStr()), "Latin-1 (ISO 8859-1)");
}

// The character set is chosen once per file, the same whether the games are found by the
// scan that also weighs the bytes (a file opened first) or taken from the index it wrote (a
// file opened again).
TEST(PgnFileEncoding, IsTheSameWithAndWithoutAStoredIndex) {
    const std::string path = PgnFixtureCopy("gnuchess-book_book_1.02_first5000.pgn");
    ASSERT_FALSE(std::filesystem::exists(FilePgn::IndexPath(path)));
    {
        FilePgn first;
        ASSERT_EQ(first.Open(path), FilePgn::kOpened);
        EXPECT_EQ(first.GetEncoding(), PgnEncoding::kDosCodePage437);
    }
    ASSERT_TRUE(std::filesystem::exists(FilePgn::IndexPath(path)));
    FilePgn again;
    ASSERT_EQ(again.Open(path), FilePgn::kOpened);
    EXPECT_EQ(again.GetEncoding(), PgnEncoding::kDosCodePage437);
    EXPECT_EQ(again.GetGameCount(), 5000);
}

// The bar counts the games copied of those of the file; the user's cancel half way stops the
// copy there, and the database holds those games, whole, the first games of the full copy.
TEST_F(PgnAppendGames, ProgressShowsAndCancelKeepsTheGamesDone) {
    ASSERT_EQ(AppendBook("whole"), 0);
    ASSERT_FALSE(ui.positions.empty()) << "no progress shown";
    EXPECT_EQ(ui.range, 5000) << "the bar's range is the games of the file";
    EXPECT_NE(ui.caption.find(kBook), std::string::npos) << ui.caption;
    for (std::size_t i = 1; i < ui.positions.size(); ++i)
        EXPECT_GE(ui.positions[i], ui.positions[i - 1]);
    const std::vector<std::string> whole = Games(Native("whole"));
    ASSERT_EQ(whole.size(), 5000u);

    ui.positions.clear();
    ui.cancelAt = 2500;
    EXPECT_EQ(AppendBook("cancelled"), EC_CANCELLED) << "a cancelled copy answers so";
    EXPECT_EQ(ui.pressedAt, 2500);
    EXPECT_EQ(feedback->GetGroup(), nullptr) << "the progress display is closed";
    const std::vector<std::string> part = Games(Native("cancelled"));
    ASSERT_EQ(part.size(), 2500u);
    for (std::size_t i = 0; i < part.size(); ++i)
        ASSERT_EQ(part[i], whole[i]) << "game " << i + 1;
}

// A player name of several words with apostrophes keeps every word through Append Games into a
// native database and the export of that database, on either side of the board; so does a
// "Last, First" name with an apostrophe.
TEST_F(PgnAppendGames, PlayerNamesOfSeveralWordsKeepEveryWordThroughAppendAndExport) {
    const std::string path = (PgnScratchFolder() / "computer_names.pgn").string();
    std::filesystem::copy_file(std::string(ARDENIX_TEST_DATA) + "/computer_names.pgn", path,
                               std::filesystem::copy_options::overwrite_existing);
    {
        PgnDatabase source(SString(path.c_str()), false, false);
        RzgDatabase target(Native("names"), true, false);
        int last = source.GetGameCount();
        ImportParameters parameters;
        ASSERT_EQ(target.CopyGameRange(&source, 1, &last, &parameters), 0);
    }
    RzgDatabase appended(Native("names"), false, false);
    ASSERT_EQ(appended.GetGameCount(), 2);
    const std::string exported = (folder / "names.pgn").string();
    ASSERT_EQ(PgnExporter().Export(appended, exported), PgnExporter::kExported);
    const std::string text = ReadWhole(exported);
    for (const char* tag :
         {"[White \"Computer 'Kasparov's Gambit'\"]", "[Black \"Fischer, Robert J.\"]",
          "[White \"O'Kelly de Galway, Alberic\"]", "[Black \"Computer 'Kasparov's Gambit'\"]"})
        EXPECT_NE(text.find(tag), std::string::npos) << tag << " missing from\n" << text;
}

// A search of the games the append stored shows its progress over the games tested; the
// user's cancel half way ends it there with the hits of the games tested so far, and the
// database stays as it was: a second search finds every hit.
TEST_F(PgnAppendGames, SearchShowsProgressAndCancelKeepsTheHitsSoFar) {
    ASSERT_EQ(AppendBook("searched"), 0);
    RzgDatabase database(Native("searched"), false, false);
    GameSearchMask mask;
    mask.gameDataOn = 1;
    mask.yearOn = 1;
    mask.yearMin = 1960;
    mask.yearMax = 1969;
    const auto search = [&] {
        ui.positions.clear();
        SearchJob job(mask);
        searchtest::WatchedSearch(database, job);
        std::vector<int> hits;
        for (int i = 0; i < job.hits.GetCount(); ++i)
            hits.push_back(*job.hits.At(i));
        return hits;
    };
    const std::vector<int> all = search();
    ASSERT_FALSE(all.empty());
    ASSERT_GT(all.back(), 2500) << "the hits must lie on both sides of the cancel";
    EXPECT_EQ(ui.range, 5000) << "the bar's range is the games tested";

    ui.cancelAt = 2500;
    ui.pressedAt = -1;
    const std::vector<int> part = search();
    EXPECT_EQ(ui.pressedAt, 2500);
    EXPECT_EQ(feedback->GetGroup(), nullptr) << "the progress display is closed";
    ASSERT_FALSE(part.empty());
    EXPECT_LT(part.size(), all.size());
    EXPECT_EQ(part, std::vector<int>(all.begin(), all.begin() + std::ptrdiff_t(part.size())))
        << "the hits of a cancelled search are the first of the full one";
    EXPECT_LE(part.back(), 2501);

    ui.cancelAt = -1;
    EXPECT_EQ(search(), all) << "the database stays whole after the cancel";
    EXPECT_EQ(database.GetGameCount(), 5000);
}

} // namespace pgnfileopentest
