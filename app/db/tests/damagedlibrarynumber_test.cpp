// A game header whose library number was damaged (a byte of the header file overwritten, so
// that it names an entry far beyond its library): asking for the games of that number never
// grows the index cache, the damage is reported with the database's file, and a rebuilt cache
// leaves the damaged number out while the good lists stay whole.
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/members/indexcachefile.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using itemtest::AppendFixtureGames;
using itemtest::GameFixture;
using itemtest::PlayerIndex;

namespace {

namespace fs = std::filesystem;

// Library kind bits.
constexpr int kPlayerKind = 1;
constexpr int kTournamentKind = 2;

// The high byte of a 24-bit library number in a stored header set to 0xFF.
constexpr std::int32_t kDamagedHigh = 0xFF0000;

const std::vector<GameFixture> kDamageGames = {
    {"Anna, A", "Bert, B", "Open", 2000, 1}, // 1
    {"Carl, C", "Dora, D", "Cup", 2001, 1},  // 2
    {"Bert, B", "Anna, A", "Open", 2000, 2}, // 3
    {"Carl, C", "Bert, B", "Cup", 2001, 2},  // 4
};

std::vector<int> ListedGames(const SortedLONGArr* list) {
    std::vector<int> values;
    for (int i = 0; list && i < list->GetCount(); ++i)
        values.push_back(*list->At(i));
    return values;
}

class DamagedLibraryNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        db = std::make_unique<RzgDatabase>(dir.SPath("games.rzh"), true, false);
        AppendFixtureGames(*db, kDamageGames);
        db->BuildLibraryCache(false);
        ASSERT_NE(db->libraries->GetIndexCache(), nullptr);
        citBytes = fs::file_size(dir.Path("games.cit"));
    }
    void TearDown() override {
        db.reset();
        feedback.reset();
        plat::SetUiService(previous);
    }
    // Overwrites the high byte of game 3's tournament number, as one damaged byte would.
    void DamageTournamentOfGame3() {
        GameHeader header;
        ASSERT_EQ(db->ReadHeader(3, &header), 0);
        header.SetTournamentIndex(header.GetTournamentIndex() | kDamagedHigh);
        ASSERT_EQ(db->WriteHeaderRecordOnly(3, &header), 0);
    }
    std::string Reported() const {
        std::string all;
        for (const auto& box : ui.boxes)
            all += box.text + "\n";
        return all;
    }

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<RzgDatabase> db;
    std::uintmax_t citBytes = 0;
};

TEST_F(DamagedLibraryNumberTest, TournamentNeighboursOfTheDamagedGameLeaveTheCacheAsItWas) {
    DamageTournamentOfGame3();
    std::unique_ptr<SortedLONGArr> games(db->FindTournamentNeighbours(3, true));
    EXPECT_EQ(games, nullptr);
    EXPECT_EQ(fs::file_size(dir.Path("games.cit")), citBytes);
    ASSERT_EQ(ui.boxes.size(), 1u) << Reported();
    EXPECT_NE(ui.boxes[0].text.find(dir.Path("games.rzh")), std::string::npos) << Reported();
    EXPECT_NE(ui.boxes[0].text.find(std::to_string(db->GetTournamentIndex(3))), std::string::npos)
        << Reported();
}

// Every kind of library answers a number beyond its entries alike: no list, no write.
TEST_F(DamagedLibraryNumberTest, EachKindRefusesANumberBeyondItsLibrary) {
    for (const int kind : {1, 2, 4, 8, 16}) {
        SCOPED_TRACE(kind);
        ui.boxes.clear();
        std::unique_ptr<SortedLONGArr> games(db->GetItemGames(kind, kDamagedHigh + 7));
        EXPECT_EQ(games, nullptr);
        EXPECT_EQ(fs::file_size(dir.Path("games.cit")), citBytes);
        EXPECT_EQ(ui.boxes.size(), 1u) << Reported();
    }
}

TEST_F(DamagedLibraryNumberTest, TheGoodListsStayWholeAndTrusted) {
    DamageTournamentOfGame3();
    std::unique_ptr<SortedLONGArr> damaged(db->FindTournamentNeighbours(3, true));
    std::unique_ptr<SortedLONGArr> cup(db->FindTournamentNeighbours(2, false));
    EXPECT_EQ(ListedGames(cup.get()), (std::vector<int>{2, 4}));
    std::unique_ptr<SortedLONGArr> anna(db->GetItemGames(kPlayerKind, PlayerIndex(*db, "Anna, A")));
    EXPECT_EQ(ListedGames(anna.get()), (std::vector<int>{1, 3}));
    EXPECT_NE(db->libraries->GetIndexCache(), nullptr);
}

// A rebuild reads the damaged header too: the cache it writes stays within the libraries'
// size, and the damage is reported once.
TEST_F(DamagedLibraryNumberTest, ARebuiltCacheLeavesTheDamagedNumberOut) {
    DamageTournamentOfGame3();
    ui.boxes.clear();
    db->BuildLibraryCache(false);
    ASSERT_NE(db->libraries->GetIndexCache(), nullptr);
    EXPECT_LE(fs::file_size(dir.Path("games.cit")), citBytes);
    EXPECT_EQ(ui.boxes.size(), 1u) << Reported();
    std::unique_ptr<SortedLONGArr> open(
        db->GetItemGames(kTournamentKind, db->GetTournamentIndex(1)));
    EXPECT_EQ(ListedGames(open.get()), (std::vector<int>{1}));
}

// A cache that an earlier read extended from a damaged number holds more records than any
// library has entries: opening the database reports it and drops it, and the games of an
// entry are found by reading the headers.
TEST_F(DamagedLibraryNumberTest, ACacheGrownBeyondItsLibrariesIsReportedAndDropped) {
    db.reset();
    {
        IndexCacheFile grown(dir.SPath("games"), false, SString("cib"), SString("cit"));
        grown.ExtendTo(5000);
        grown.Shutdown();
    }
    ASSERT_GT(fs::file_size(dir.Path("games.cit")), 5000u * 40u);
    db = std::make_unique<RzgDatabase>(dir.SPath("games.rzh"), false, false);
    EXPECT_EQ(db->libraries->GetIndexCache(), nullptr);
    EXPECT_FALSE(fs::exists(dir.Path("games.cit")));
    ASSERT_EQ(ui.boxes.size(), 1u) << Reported();
    EXPECT_NE(ui.boxes[0].text.find(dir.Path("games.cit")), std::string::npos) << Reported();
    std::unique_ptr<SortedLONGArr> anna(db->GetItemGames(kPlayerKind, PlayerIndex(*db, "Anna, A")));
    EXPECT_EQ(ListedGames(anna.get()), (std::vector<int>{1, 3}));
}

// The cache on its own: reading the record of an item it never stored answers an empty
// record and writes nothing.
TEST(IndexCacheFileRead, ARecordBeyondTheFileReadsEmptyWithoutGrowingIt) {
    ScratchDir dir;
    IndexCacheFile cache(dir.SPath("lists"), true, SString("cib"), SString("cit"));
    cache.AppendGame(0, 1, 5);
    cache.Shutdown();
    const std::uintmax_t bytes = fs::file_size(dir.Path("lists.cit"));
    IndexCacheRecord record;
    record.SetPair(0, 3, 3);
    EXPECT_EQ(cache.ReadIndexRecord(kDamagedHigh, record), EC_OK);
    EXPECT_EQ(record.First(0), -1);
    EXPECT_EQ(cache.GetGames(1, kDamagedHigh, 0), nullptr);
    EXPECT_EQ(cache.GetLastGame(1, kDamagedHigh), 0);
    cache.RemoveGame(1, kDamagedHigh, 5);
    cache.Shutdown();
    EXPECT_EQ(fs::file_size(dir.Path("lists.cit")), bytes);
    EXPECT_EQ(ListedGames(cache.GetGames(0, 1, 0).get()), (std::vector<int>{5}));
}

} // namespace
