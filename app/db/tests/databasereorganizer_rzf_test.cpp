// Reorganising a single-file database: the kept games byte for byte in list order, theme keys
// that follow their games, unreadable records left out and reported, and a cancel that leaves
// the database as it was.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/db/files/filestatus.h"
#include "app/db/keys/ckoio.h"
#include "app/db/legacy/filerzf.h"
#include "app/db/legacy/rzfdatabase.h"
#include "app/db/maintenance/databasereorganizer.h"
#include "app/db/search/filecgi.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/filesizelimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kSingleFileGames = 7;

// Game i: white player "P<i>" and i + 1 knight moves, so that the records differ in length.
RZGame SingleFileGame(int i) {
    RZGame game;
    game.header.record.kindWord = HeaderRecord::KindGame;
    game.header.whitePlayer = RZPlayer(SString(("P" + std::to_string(i)).c_str()));
    game.header.blackPlayer = RZPlayer(SString("Black, B"));
    int round = 0;
    int subRound = 0;
    game.header.tournament = RZTournament(SString("Event"), 1990, round, subRound);
    GameCursor cursor(&game);
    const int moves[][2] = {{48, 42}, {55, 45}, {42, 48}, {45, 55}}; // Ng1-f3, Ng8-f6 and back
    for (int m = 0; m <= i; ++m)
        EXPECT_EQ(cursor.AddMove(moves[m % 4][0], moves[m % 4][1], 0, 0), 0);
    return game;
}

class ReorganizeSingleFile : public ::testing::Test {
protected:
    void SetUp() override {
        RzfDatabase db(Path(), true, false);
        for (int i = 0; i < kSingleFileGames; ++i) {
            RZGame game = SingleFileGame(i);
            ASSERT_EQ(db.AppendGame(&game), 0);
        }
    }

    SString Path() const { return dir.SPath("old.rzf"); }
    std::string Member(const char* extension) const {
        return dir.Path(std::string("old.") + extension);
    }

    bool Run(const std::vector<int>& order) {
        reorganizer = std::make_unique<DatabaseReorganizer>(
            Path(), order.data(), std::uint32_t(order.size()), false, false);
        return reorganizer->Run();
    }

    // White's name of every game.
    std::vector<std::string> Whites() const {
        RzfDatabase db(Path(), false, false);
        std::vector<std::string> names;
        for (int n = 1; n <= db.GetGameCount(); ++n) {
            GameHeader header;
            EXPECT_EQ(db.LoadHeader(n, &header), EC_OK) << n;
            names.push_back(header.whitePlayer.GetLastName().GetStr());
        }
        return names;
    }

    std::vector<std::string> LeftOvers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("__TMP$DB", 0) == 0 || entry.path().extension() == ".old")
                names.push_back(name);
        }
        return names;
    }

    ScratchDir dir;
    std::unique_ptr<DatabaseReorganizer> reorganizer;
};

TEST_F(ReorganizeSingleFile, KeepsTheListedGamesInListOrder) {
    EXPECT_TRUE(Run({5, 0, 3}));
    EXPECT_EQ(Whites(), (std::vector<std::string>{"P5", "P0", "P3"}));
    RzfDatabase db(Path(), false, false);
    RZGame game;
    ASSERT_EQ(db.LoadGame(1, &game, 0), EC_OK);
    EXPECT_EQ(game.body.mainLine.count, 6);
    EXPECT_TRUE(LeftOvers().empty());
    // A database without theme keys gets none.
    EXPECT_FALSE(std::filesystem::exists(Member("cgi")));
    EXPECT_TRUE(reorganizer->GetSkippedGames().empty());
}

TEST_F(ReorganizeSingleFile, ThemeKeysFollowTheirGames) {
    std::vector<std::vector<std::uint8_t>> records;
    {
        FileCgi keys(Path(), SString("cgi"), true, 1);
        ASSERT_EQ(keys.GetErrorState(), 0);
        records.resize(kSingleFileGames + 1, std::vector<std::uint8_t>(keys.GetRecordSize()));
        // Every game's record gets its own bytes.
        for (int n = 1; n <= kSingleFileGames; ++n) {
            std::fill(records[n].begin(), records[n].end(), std::uint8_t(n));
            ASSERT_EQ(keys.WriteRawRecords(std::uint32_t(n), 1, records[n].data()), EC_OK);
        }
    }
    EXPECT_TRUE(Run({6, 1}));
    FileCgi keys(Path(), SString("cgi"), false, -1);
    ASSERT_EQ(keys.GetErrorState(), 0);
    EXPECT_EQ(keys.GetRecordCount(), 3u);
    std::vector<std::uint8_t> record(std::size_t(keys.GetRecordSize()));
    ASSERT_EQ(keys.ReadRawRecord(1, record.data()), EC_OK);
    EXPECT_EQ(record, records[7]);
    ASSERT_EQ(keys.ReadRawRecord(2, record.data()), EC_OK);
    EXPECT_EQ(record, records[2]);
    EXPECT_TRUE(LeftOvers().empty());
}

TEST_F(ReorganizeSingleFile, AnUnreadableRecordIsLeftOutAndReported) {
    {
        // The last game's end lies beyond the file.
        RzfDatabase db(Path(), false, false);
        ASSERT_EQ(db.file->SetGameOffset(kSingleFileGames + 1, 0x7FFFFFF0), 0);
    }
    EXPECT_TRUE(Run({6, 2, 4}));
    EXPECT_EQ(Whites(), (std::vector<std::string>{"P2", "P4"}));
    EXPECT_EQ(reorganizer->GetSkippedGames(), (std::vector<std::uint32_t>{6}));
}

TEST_F(ReorganizeSingleFile, ACancelLeavesTheDatabaseAsItWas) {
    const auto games = ReadAll(Member("rzf"));
    const auto index = ReadAll(Member("rzi"));
    FeedBackManager manager;
    ASSERT_TRUE(manager.BeginOperation(SString("test")));
    manager.RequestAbort();
    EXPECT_FALSE(Run({1, 2}));
    manager.EndOperation();
    EXPECT_EQ(ReadAll(Member("rzf")), games);
    EXPECT_EQ(ReadAll(Member("rzi")), index);
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_FALSE(Run({1, 1})); // a game listed twice
    EXPECT_EQ(ReadAll(Member("rzf")), games);
}

// The game numbers that a key lists, ascending.
std::vector<std::int32_t> SingleFileKeyGames(CkoIO& file, std::int32_t key) {
    std::vector<std::int32_t> games;
    KeyRecord record;
    if (file.ReadRecord(key, record, kKeyRecordAnyB) != kKeyRecordOk)
        return games;
    for (std::int32_t n = record.a; n != 0; n = record.a) {
        if (file.ReadRecord(n, record, kKeyRecordAnyB) != kKeyRecordOk)
            break;
        for (std::int32_t s = 0; s < record.third && record.values[s] != 0; ++s)
            games.push_back(record.values[s]);
    }
    std::sort(games.begin(), games.end());
    return games;
}

TEST_F(ReorganizeSingleFile, KeyFilesFollowTheCopiedGames) {
    std::int32_t key = 0;
    {
        RzfDatabase db(Path(), false, false);
        ASSERT_EQ(db.file->SetGameOffset(kSingleFileGames + 1, 0x7FFFFFF0), 0);
        FileCko file(Path(), kKeyKindOpenings);
        ASSERT_EQ(file.AllocRecord(&key), kKeyRecordOk);
        KeyRecord entry;
        entry.type = kKeyRecordEntry;
        std::snprintf(entry.name, sizeof entry.name, "%s", "A");
        ASSERT_EQ(file.WriteRecord(key, entry), kKeyRecordOk);
        ASSERT_EQ(file.AddEntry(0, key | kKeyReferenceBit, CkoIO::AddReference), 0);
        for (const std::int32_t game : {2, 5, 7})
            ASSERT_EQ(file.AddEntry(key, game, CkoIO::AddGame), 0);
    }
    // Old games 7 (unreadable), 5 and 2: game 7 goes, 5 becomes 1 and 2 becomes 2.
    ASSERT_TRUE(Run({6, 4, 1}));
    FileCko file(Path(), kKeyKindOpenings);
    EXPECT_EQ(SingleFileKeyGames(file, key), (std::vector<std::int32_t>{1, 2}));
}

TEST(ReorganizerDisplayPath, LongPathsAreShortenedTo255Characters) {
    const SString shortPath("/tmp/games.rzf");
    EXPECT_EQ(DatabaseReorganizer::GetDisplayPath(shortPath).GetStr(),
              std::string("/tmp/games.rzf"));
    const std::string longPath = "/tmp/" + std::string(300, 'a') + "/games.rzf";
    const SString shown = DatabaseReorganizer::GetDisplayPath(SString(longPath.c_str()));
    EXPECT_LE(shown.Len(), 255u);
    EXPECT_GT(shown.Len(), 0u);
}

// Keeps the text of every entry of the program's log while it lives.
class SingleFileLogCapture : public LinkHdl {
public:
    SingleFileLogCapture() {
        log.SetListener(Link(this, static_cast<Link::Function>(&SingleFileLogCapture::OnEntry)));
        ProgramLog::SetGlobal(&log);
    }
    ~SingleFileLogCapture() { ProgramLog::SetGlobal(nullptr); }
    long OnEntry(void* entry) {
        texts.push_back(static_cast<LogEntry*>(entry)->text.GetStr());
        return 0;
    }
    ProgramLog log;
    std::vector<std::string> texts;
};

// A record whose index entries give it no bytes (its end at its own start) is left out like
// one that ends beyond the file; the log names the games left out by their old numbers.
TEST_F(ReorganizeSingleFile, ARecordWithoutBytesIsLeftOutAndNamedInTheLog) {
    {
        RzfDatabase db(Path(), false, false);
        // Game 4 ends where it starts: game 5 begins at game 4's start.
        ASSERT_EQ(db.file->SetGameOffset(5, db.file->GetGameOffset(4)), 0);
        // The last game ends beyond the file.
        ASSERT_EQ(db.file->SetGameOffset(kSingleFileGames + 1, 0x7FFFFFF0), 0);
    }
    SingleFileLogCapture capture;
    EXPECT_TRUE(Run({6, 2, 3, 0}));
    EXPECT_EQ(Whites(), (std::vector<std::string>{"P2", "P0"}));
    EXPECT_EQ(reorganizer->GetSkippedGames(), (std::vector<std::uint32_t>{3, 6}));
    const std::string expected = "2 unreadable game records were left out in " +
                                 std::string(Path().GetStr()) + ", old games: 4 7";
    EXPECT_EQ(capture.texts, std::vector<std::string>{expected});
}

// Theme keys that cannot follow every kept game (they stop before one) are dropped with the
// old games: left beside the new games they would answer the old games' themes.
TEST_F(ReorganizeSingleFile, ThemeKeysThatStopShortAreDropped) {
    {
        FileCgi keys(Path(), SString("cgi"), true, 1);
        ASSERT_EQ(keys.GetErrorState(), 0);
        std::vector<std::uint8_t> record(std::size_t(keys.GetRecordSize()), 9);
        for (std::uint32_t n = 1; n <= 3; ++n)
            ASSERT_EQ(keys.WriteRawRecords(n, 1, record.data()), EC_OK);
    }
    ASSERT_TRUE(std::filesystem::exists(Member("cgi")));
    // Game 6 has no theme record.
    EXPECT_TRUE(Run({0, 5}));
    EXPECT_EQ(Whites(), (std::vector<std::string>{"P0", "P5"}));
    EXPECT_FALSE(std::filesystem::exists(Member("cgi")));
    EXPECT_TRUE(LeftOvers().empty());
}

// A key file that cannot be copied for renumbering (the disk takes no file of its size) stops
// the run before anything is replaced: new games beside the old key numbers would list
// other games under the keys.
TEST_F(ReorganizeSingleFile, AKeyFileThatCannotBeCopiedLeavesTheDatabaseAsItWas) {
    {
        FileCko file(Path(), kKeyKindOpenings);
        for (int k = 0; k < 64; ++k) {
            std::int32_t key = 0;
            ASSERT_EQ(file.AllocRecord(&key), kKeyRecordOk);
            KeyRecord entry;
            entry.type = kKeyRecordEntry;
            std::snprintf(entry.name, sizeof entry.name, "K%d", k);
            ASSERT_EQ(file.WriteRecord(key, entry), kKeyRecordOk);
            ASSERT_EQ(file.AddEntry(0, key | kKeyReferenceBit, CkoIO::AddReference), 0);
            ASSERT_EQ(file.AddEntry(key, 1 + k % kSingleFileGames, CkoIO::AddGame), 0);
        }
    }
    const auto games = ReadAll(Member("rzf"));
    const auto index = ReadAll(Member("rzi"));
    const auto keys = ReadAll(Member("cko"));
    // The one kept game and its index fit under the cap, the key file does not.
    ASSERT_GT(keys.size(), 2 * games.size());
    {
        plat::FileSizeLimit limit(keys.size() / 2);
        ASSERT_TRUE(limit.IsActive());
        EXPECT_FALSE(Run({3}));
    }
    EXPECT_EQ(ReadAll(Member("rzf")), games);
    EXPECT_EQ(ReadAll(Member("rzi")), index);
    EXPECT_EQ(ReadAll(Member("cko")), keys);
    EXPECT_TRUE(LeftOvers().empty());
    EXPECT_TRUE(Run({3}));
    EXPECT_EQ(Whites(), (std::vector<std::string>{"P3"}));
}

} // namespace
