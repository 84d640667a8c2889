// The small database services: key-kind names, the players of a game list, the hit list's
// keeper and the games transfer block.
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/gameplayers.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/gamestransferblock.h"
#include "app/db/search/keykindname.h"
#include "app/db/search/searchjob.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The kind is compared at its full 64-bit width: 0x100000004 has the low half of 0x4 but gets
// message 505, the one for kinds without a text, as 0x8 and 0 do.
TEST(KeyKindName, KnownKindsHaveTheirTextsAndOthersTheUnknownOne) {
    const struct {
        std::uint64_t kind;
        std::int32_t message;
    } cases[] = {{0x4, 624},       {0x200000, 625}, {0x400000, 327},       {0x800000, 328},
                 {0x1000000, 626}, {0x8, 505},      {0x100000004ull, 505}, {0, 505}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(GetKeyKindName(c.kind, false).GetStr()),
                  std::string(GetMessageText(c.message).GetStr()))
            << c.kind;
    EXPECT_EQ(std::string(GetKeyKindName(0x4, true).GetStr()).find('&'), std::string::npos);
}

class GamePlayers : public ::testing::Test {
protected:
    // The running count is both the generator's argument and, since the database starts empty, the
    // number of the game just added, so tests refer to games by the order of their Add calls.
    void Add(const char* white, const char* black) {
        RZGame game = rzgtest::MakeGame(static_cast<unsigned>(++count), 6, false);
        game.header.whitePlayer = RZPlayer(SString(white));
        game.header.blackPlayer = RZPlayer(SString(black));
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    // Append keeps the order given, so the collector sees the games in the caller's order and not
    // by number.
    std::vector<std::int32_t> PlayersOf(std::initializer_list<int> games) {
        SortedLONGArr list;
        for (int n : games)
            list.Append(n);
        const auto players = CollectGamePlayers(db, list);
        std::vector<std::int32_t> numbers;
        for (int i = 0; i < players->GetCount(); ++i)
            numbers.push_back(*players->At(i));
        return numbers;
    }
    // Expected values come from the stored header record, so the tests do not depend on how the
    // database numbers its players.
    std::int32_t WhiteOf(int n) {
        GameHeader header;
        EXPECT_EQ(db.ReadHeaderRecord(n, &header), 0);
        return header.record.whitePlayer;
    }

    ScratchDir dir;
    // Declared after the folder, so it is destroyed first and its files are closed before the
    // folder is removed.
    RzgDatabase db{dir.SPath("players.rzh"), true, false};
    int count = 0;
};

TEST_F(GamePlayers, EachPlayerOnceInTheOrderOfFirstAppearance) {
    Add("Oster, Kai", "Brandt, Ola");
    Add("Brandt, Ola", "Oster, Kai");
    Add("Nyberg, Sven", "Oster, Kai");
    // Game 1 brings both players, White first; game 2 has the same two with colours swapped and
    // adds nothing. WhiteOf(2) is therefore game 1's Black.
    EXPECT_EQ(PlayersOf({1, 2}), (std::vector<std::int32_t>{WhiteOf(1), WhiteOf(2)}));
    // Game 3 now leads with its White and Black, game 1 adds only its Black, and game 2 nothing.
    EXPECT_EQ(PlayersOf({3, 1, 2}),
              (std::vector<std::int32_t>{WhiteOf(3), WhiteOf(1), WhiteOf(2)}));
}

TEST(SearchHitList, TheKeeperHoldsItsCapacityAndThenRefuses) {
    SearchHitList hits;
    RZGame game;
    EXPECT_FALSE(hits.AddHit(game, 4, 0)) << "no keeper";
    hits.SetKeeper(2);
    EXPECT_TRUE(hits.AddHit(game, 7, 3));
    EXPECT_TRUE(hits.AddHit(game, 9, 5));
    EXPECT_FALSE(hits.AddHit(game, 11, 1));
    // Refused hits count too: one before the keeper was set, two kept and one over capacity make
    // 4.
    EXPECT_EQ(hits.GetCount(), 4);
    ASSERT_EQ(hits.GetKeptGames().size(), 2u);
    EXPECT_EQ(hits.GetKeptGames()[1].ply, 5);
}

// A scan without progress display stops at the hit the full keeper refuses.
TEST(SearchHitList, AFullKeeperStopsTheScan) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("keeper.rzh"), true, false);
    for (unsigned n = 1; n <= 6; ++n) {
        RZGame game = rzgtest::MakeGame(n, 6, false);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    SearchJob job{GameSearchMask()};
    job.hits.SetKeeper(2);
    int hits = 0;
    // Games 1 and 2 fill the keeper; the third hit is counted but refused, which ends the scan
    // before games 4 to 6.
    db.ScanGames(1, job, hits, false, nullptr);
    EXPECT_EQ(job.GetHitCount(), 3);
    EXPECT_EQ(job.hits.GetKeptGames().size(), 2u);
}

TEST(GamesTransferBlock, RenderingFillsOneBlockAndReusesIt) {
    GamesTransferBlock block;
    EXPECT_TRUE(block.IsEmpty());
    // A count above the limit is cut to kMaxGames rather than rejected.
    block.SetCount(25000);
    EXPECT_EQ(block.GetCount(), GamesTransferBlock::kMaxGames);
    EXPECT_FALSE(block.IsEmpty());
    // A null handle pointer is accepted and ignored; a pointer to an empty handle makes the block
    // allocate the buffer.
    block.RenderToGlobal(nullptr);
    std::unique_ptr<std::vector<std::uint8_t>> handle;
    block.RenderToGlobal(&handle);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->size(), GamesTransferBlock::kSize);
    const std::vector<std::uint8_t>* first = handle.get();
    block.SetCount(3);
    block.RenderToGlobal(&handle);
    // An existing buffer is overwritten in place: its address stays the same while its first byte
    // shows the new count.
    EXPECT_EQ(handle.get(), first);
    EXPECT_EQ((*handle)[0], 3);
}

} // namespace
