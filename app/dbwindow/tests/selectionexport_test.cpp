// The export of a large selection from a native database of 20,000 real games (the two
// tournament fixtures copied again and again): the bytes written grow with the games exported
// (2,000 and 20,000), each game's text is the one appending it alone writes, the progress
// display shows the games written, and its cancel leaves a PGN file of the games written so far
// (a document of them for the text formats).
#include "app/chess/rzgame.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/pgn/filepgn.h"
#include "app/settings/textfileparams.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Games of the large database.
constexpr int kBigGames = 20000;
const char* const kFixtures[] = {"pgn-extract_test_fischer.pgn", "pgn-extract_test_petrosian.pgn"};
// The caption of the export's progress display.
constexpr const char* kExporting = "Exporting games";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint64_t SizeOf(const std::string& path) {
    std::error_code missing;
    const auto size = fs::file_size(path, missing);
    return missing ? 0 : static_cast<std::uint64_t>(size);
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The games 1 to count of a database in an order where no game follows its neighbour (a list
// sorted by another column), so that every game is a run of its own.
std::unique_ptr<SelectedGameArr> Scattered(int count) {
    auto games = std::make_unique<SelectedGameArr>(count);
    for (int i = 0; i < count; ++i) // 7919 is prime and no factor of 2,000 or 20,000
        games->Append(1 + static_cast<int>((static_cast<std::int64_t>(i) * 7919) % count));
    return games;
}

// Makes the native database of kBigGames games at the path: the fixtures' games round after
// round, each copy with a round of its own; false when that failed.
bool MakeBigDatabase(const ScratchDir& folder, const SString& path) {
    std::vector<RZGame> games;
    for (const char* fixture : kFixtures) {
        const std::string copy = folder.Path(fixture);
        std::error_code failed;
        fs::copy_file(std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/" + fixture, copy, failed);
        if (failed)
            return false;
        PgnDatabase pgn(SString(copy.c_str()), false, false);
        for (int n = 1; n <= pgn.GetGameCount(); ++n) {
            games.emplace_back();
            if (pgn.LoadGame(n, &games.back(), 0) != 0)
                return false;
        }
    }
    if (games.empty())
        return false;
    RzgDatabase db(path, true, false);
    int result = db.BeginUpdate(nullptr, kBigGames);
    db.SetDeferredWrite(true);
    if (result == 0)
        result = db.SetAppendRun(true);
    for (int n = 0; result == 0 && n < kBigGames; ++n) {
        RZGame game = games[static_cast<std::size_t>(n) % games.size()];
        const int copy = n / static_cast<int>(games.size());
        game.header.SetRoundAndSubRound(static_cast<std::uint8_t>(1 + copy % 200),
                                        static_cast<std::uint8_t>(copy / 200 % 100));
        result = db.AppendGame(&game);
    }
    const int ended = db.SetAppendRun(false);
    db.EndUpdate();
    return result == 0 && ended == 0 && db.GetGameCount() == kBigGames;
}

// A recording service whose user presses the cancel button of the export's progress display
// once its bar reaches a given position; it keeps the positions the bar showed.
class CancellingUiService : public plat::RecordingUiService {
public:
    void SetProgressPosition(plat::ProgressId id, int bar, std::int64_t position) override {
        plat::RecordingUiService::SetProgressPosition(id, bar, position);
        const plat::ProgressState* shown = GetProgress(id);
        if (shown == nullptr || shown->caption != kExporting || bar != 0)
            return;
        positions.push_back(position);
        ranges.push_back(shown->range[0]);
        if (cancelAt >= 0 && position >= cancelAt && pressedAt < 0) {
            pressedAt = position;
            PressProgressCancel(id);
        }
    }
    // Whether the bar showed the position.
    bool Showed(std::int64_t position) const {
        return std::find(positions.begin(), positions.end(), position) != positions.end();
    }

    std::int64_t cancelAt = -1;  // no cancel when negative
    std::int64_t pressedAt = -1; // where the bar stood when cancel was pressed

    std::vector<std::int64_t> positions;
    std::vector<std::int64_t> ranges;
};

class SelectionExportTest : public DBWindowTest {
protected:
    static void SetUpTestSuite() {
        bigFolder = new ScratchDir;
        bigPath = new SString(bigFolder->SPath("Big.rzh"));
        bigMade = MakeBigDatabase(*bigFolder, *bigPath);
    }
    static void TearDownTestSuite() {
        delete bigPath;
        delete bigFolder;
        bigPath = nullptr;
        bigFolder = nullptr;
    }
    void SetUp() override {
        DBWindowTest::SetUp();
        previous = plat::SetUiService(&ui);
        ASSERT_TRUE(bigMade) << "the database of " << kBigGames << " games was not made";
        big = std::make_unique<RzgDatabase>(*bigPath, false, false);
        list = std::make_unique<GameListWindow>(host.get(), big.get(),
                                                Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        list->SetPosSizePixel(Point(0, 0), Size(880, 400));
        list->Show();
        Pump();
    }
    void TearDown() override {
        list.reset();
        big.reset();
        plat::SetUiService(previous);
        DBWindowTest::TearDown();
    }

    // Exports the games in the format to the file of the scratch folder; whether it was
    // written, and in cancelled whether the user cancelled it.
    bool Export(std::int32_t format, const std::string& file, const SelectedGameArr& games,
                bool& cancelled) {
        TextFileParams params;
        params.FormatStatus = format;
        params.FileName = DirEntry(scratch.SPath(file));
        return list->GetFuncs()->WriteTextFile(params, games, &cancelled);
    }

    static ScratchDir* bigFolder;
    static SString* bigPath;
    static bool bigMade;
    CancellingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<RzgDatabase> big;
    std::unique_ptr<GameListWindow> list;
};

ScratchDir* SelectionExportTest::bigFolder = nullptr;
SString* SelectionExportTest::bigPath = nullptr;
bool SelectionExportTest::bigMade = false;

// The file grows with the games, for 2,000 games as for 20,000, each game a run of its own (the
// user measured 92 GB written for an 11 MB file before): the export is the PGN exporter's, which
// writes each game once in pieces of a megabyte, and no index beside it.
TEST_F(SelectionExportTest, BytesWrittenGrowWithTheGamesExported) {
    std::map<int, std::uint64_t> written;
    for (const int count : {2000, kBigGames}) {
        SCOPED_TRACE(count);
        const std::string file = "export" + std::to_string(count) + ".pgn";
        const std::unique_ptr<SelectedGameArr> games = Scattered(count);
        bool cancelled = true;
        ASSERT_TRUE(Export(TextFormatPgn, file, *games, cancelled));
        EXPECT_FALSE(cancelled);
        const std::string path = scratch.Path(file);
        written[count] = SizeOf(path);
        EXPECT_FALSE(std::filesystem::exists(FilePgn::IndexPath(path)));

        PgnDatabase reread(scratch.SPath(file), false, false);
        ASSERT_EQ(reread.GetGameCount(), count);
        for (const int k : {1, count / 2, count}) {
            RZGame exported;
            RZGame original;
            ASSERT_EQ(reread.LoadGame(k, &exported, 0), 0);
            ASSERT_EQ(big->LoadGame(*games->At(k - 1), &original, 0), 0);
            EXPECT_STREQ(exported.header.whitePlayer.GetLastName().GetStr(),
                         original.header.whitePlayer.GetLastName().GetStr())
                << "game " << k;
            EXPECT_EQ(exported.header.GetRound(), original.header.GetRound()) << "game " << k;
            EXPECT_EQ(exported.body.mainLine.GetCount(), original.body.mainLine.GetCount())
                << "game " << k;
        }
    }
    EXPECT_LE(written[kBigGames], 12 * written[2000])
        << written[2000] << " bytes for 2,000 games, " << written[kBigGames] << " for 20,000";
    EXPECT_GE(written[kBigGames], 8 * written[2000]);
}

// Each game's text is the one that appending the game alone to a PGN database writes, for runs
// of neighbours longer than a progress step and for games on their own alike.
TEST_F(SelectionExportTest, EachGameIsWrittenAsAppendingItAloneWritesIt) {
    SelectedGameArr games;
    for (int n = 500; n < 750; ++n) // a run of 250 neighbours
        games.Append(n);
    for (int i = 0; i < 60; ++i) // then games on their own
        games.Append(1 + (i * 331) % kBigGames);
    bool cancelled = true;
    ASSERT_TRUE(Export(TextFormatPgn, "listed.pgn", games, cancelled));
    EXPECT_FALSE(cancelled);
    const std::string alone = scratch.Path("alone.pgn");
    {
        PgnDatabase one(SString(alone.c_str()), true, false);
        for (int i = 0; i < games.GetCount(); ++i) {
            RZGame game;
            ASSERT_EQ(big->LoadGame(*games.At(i), &game, 0), 0);
            ASSERT_EQ(one.AppendGame(&game), 0);
        }
    }
    EXPECT_EQ(ReadBytes(scratch.Path("listed.pgn")), ReadBytes(alone));
}

// The progress display counts the games written of those selected; the user's cancel stops
// the export there, and the file holds those games, whole: the beginning of the full export.
TEST_F(SelectionExportTest, CancelLeavesThePgnOfTheGamesWrittenSoFar) {
    const std::unique_ptr<SelectedGameArr> games = Scattered(2000);
    bool cancelled = true;
    ASSERT_TRUE(Export(TextFormatPgn, "whole.pgn", *games, cancelled));
    EXPECT_FALSE(cancelled);
    ASSERT_FALSE(ui.positions.empty()) << "no progress shown";
    for (const std::int64_t position : {100, 1000, 1900, 2000})
        EXPECT_TRUE(ui.Showed(position)) << position;
    for (std::size_t i = 0; i < ui.positions.size(); ++i) {
        EXPECT_EQ(ui.ranges[i], 2000) << "the bar's range is the games selected";
        if (i > 0)
            EXPECT_GE(ui.positions[i], ui.positions[i - 1]);
    }

    ui.positions.clear();
    ui.cancelAt = 500;
    ASSERT_TRUE(Export(TextFormatPgn, "cancelled.pgn", *games, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ui.pressedAt, 500);
    EXPECT_FALSE(feedback->IsOperationRunning());
    EXPECT_EQ(feedback->GetGroup(), nullptr) << "the progress display is closed";

    PgnDatabase reread(scratch.SPath("cancelled.pgn"), false, false);
    EXPECT_EQ(reread.GetGameCount(), 500);
    const std::string part = ReadBytes(scratch.Path("cancelled.pgn"));
    const std::string whole = ReadBytes(scratch.Path("whole.pgn"));
    ASSERT_LT(part.size(), whole.size());
    EXPECT_EQ(whole.compare(0, part.size(), part), 0) << "the first games of the whole export";
    EXPECT_EQ(PgnDatabase(scratch.SPath("whole.pgn"), false, false).GetGameCount(), 2000);
}

// A small export ends within a blink: no progress display comes up for it.
TEST_F(SelectionExportTest, ASmallExportShowsNoProgress) {
    const std::unique_ptr<SelectedGameArr> games = Scattered(999);
    bool cancelled = true;
    for (const std::int32_t format : {TextFormatPgn, TextFormatPlain}) {
        ASSERT_TRUE(Export(format, "small.txt", *games, cancelled));
        EXPECT_FALSE(cancelled);
    }
    EXPECT_TRUE(ui.positions.empty());
    EXPECT_EQ(feedback->GetGroup(), nullptr);
    ASSERT_TRUE(Export(TextFormatPgn, "small.pgn", *games, cancelled));
    EXPECT_EQ(PgnDatabase(scratch.SPath("small.pgn"), false, false).GetGameCount(), 999);
}

// The text formats show the same progress; a cancelled document holds the games written so far
// and ends as a document ends.
TEST_F(SelectionExportTest, CancelEndsTheDocumentAfterTheGamesWrittenSoFar) {
    const std::unique_ptr<SelectedGameArr> games = Scattered(1000);
    ui.cancelAt = 300;
    bool cancelled = false;
    ASSERT_TRUE(Export(TextFormatHtml, "cancelled.html", *games, cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(ui.pressedAt, 300);
    EXPECT_TRUE(ui.Showed(200));
    EXPECT_EQ(ui.ranges.back(), 1000);
    EXPECT_FALSE(feedback->IsOperationRunning());
    const std::string html = ReadBytes(scratch.Path("cancelled.html"));
    EXPECT_EQ(Count(html, "<h3>"), 300);
    EXPECT_EQ(html.substr(html.size() - 14), "</BODY></HTML>");

    ui.positions.clear();
    ui.cancelAt = -1;
    ASSERT_TRUE(Export(TextFormatHtml, "whole.html", *games, cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Count(ReadBytes(scratch.Path("whole.html")), "<h3>"), 1000);
}

} // namespace
