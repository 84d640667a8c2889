// Writing a native database's items: what a replaced game tells the open windows about its
// header-library items.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/rzteam.h"
#include "app/core/events/appeventbus.h"
#include "app/db/libraries/dblibchangeevent.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzhextend.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using itemtest::AppendFixtureGames;
using itemtest::GameFixture;
using itemtest::MakeFixtureGame;
using itemtest::PlayerIndex;

namespace {

// The code, library kind and item of every library change event.
using LibraryChange = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

class LibraryChangeRecorder : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (const auto* change = dynamic_cast<const DBLibChangeEvent*>(&event))
            changes.emplace_back(change->kind, change->libraryKind, change->itemIndex);
    }
    std::vector<LibraryChange> changes;
};

// A player who leaves every game of the database is announced as gone; one who comes with the
// replaced game is new when it is their only game and changed when they play others; every
// library the replacement touched is announced as changed.
TEST(ReplacedGameLibraryEvents, GoneNewAndChangedPlayersAreTold) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    AppendFixtureGames(db, {{"Anna, A", "Bert, B", "Open", 2000, 1, 0, 0},
                            {"Carl, C", "Bert, B", "Open", 2000, 2, 0, 0}});
    const std::int32_t carl = PlayerIndex(db, "Carl, C");
    AppEventBus bus;
    LibraryChangeRecorder recorder;

    // Carl's only game goes to Dora, who plays nowhere else.
    RZGame dora = MakeFixtureGame({"Dora, D", "Bert, B", "Open", 2000, 2, 0, 0}, 2);
    ASSERT_EQ(db.ReplaceGame(2, &dora), 0);
    const std::int32_t doraIndex = PlayerIndex(db, "Dora, D");
    ASSERT_GE(doraIndex, 0);
    EXPECT_EQ(recorder.changes,
              (std::vector<LibraryChange>{{85, 1, carl}, {86, 1, doraIndex}, {88, 1, -1}}));

    // Dora's only game goes to Anna, who plays game 1 too.
    recorder.changes.clear();
    RZGame anna = MakeFixtureGame({"Anna, A", "Bert, B", "Open", 2000, 2, 0, 0}, 2);
    ASSERT_EQ(db.ReplaceGame(2, &anna), 0);
    EXPECT_EQ(recorder.changes,
              (std::vector<LibraryChange>{
                  {85, 1, doraIndex}, {84, 1, PlayerIndex(db, "Anna, A")}, {88, 1, -1}}));
}

} // namespace

// How a header that needs more than an extension file of the older record size holds (28 bytes,
// no room beyond the material) reaches it: written over item 2 or appended as item 3.
struct OlderExtensionCase {
    const char* name;
    bool append;
    std::uint32_t extraLong; // a value the older record has no room for
};

class OlderExtensionFile : public ::testing::TestWithParam<OlderExtensionCase> {};

// The file is rebuilt in the current size (78 bytes); the write goes through and the older items
// keep what they had.
TEST_P(OlderExtensionFile, IsRebuiltForAHeaderThatNeedsMore) {
    const OlderExtensionCase& c = GetParam();
    ScratchDir dir;
    {
        RzgDatabase db(dir.SPath("db.rzh"), true, false);
        AppendFixtureGames(db, {GameFixture{}, GameFixture{}});
    }
    // Version 4, record size 28, two records: teams and media position -1, the rest 0.
    std::vector<std::uint8_t> old(32, 0);
    old[0] = 4;
    old[4] = 28;
    old[8] = 2;
    for (int r = 0; r < 2; ++r) {
        std::vector<std::uint8_t> record(28, 0);
        std::fill(record.begin(), record.begin() + 12, 0xFF);
        old.insert(old.end(), record.begin(), record.end());
    }
    WriteAll(dir.Path("db.rzj"), old);
    const int written = c.append ? 3 : 2;
    {
        RzgDatabase db(dir.SPath("db.rzh"), false, false);
        ASSERT_NE(db.extensionFile, nullptr);
        ASSERT_EQ(db.extensionFile->GetRecordSize(), 28);
        if (c.append) {
            RZGame game = MakeFixtureGame(GameFixture{}, 3);
            game.header.extension.extraLong = c.extraLong;
            ASSERT_EQ(db.AppendGame(&game), 0);
        } else {
            GameHeader header;
            ASSERT_EQ(db.ReadHeader(2, &header), 0);
            header.extension.extraLong = c.extraLong;
            ASSERT_EQ(db.UpdateHeader(2, &header), 0);
        }
    }
    RzgDatabase db(dir.SPath("db.rzh"), false, false);
    EXPECT_EQ(db.extensionFile->GetRecordSize(), 78);
    EXPECT_EQ(db.extensionFile->GetRecordCount(), written);
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(written, &header), 0);
    EXPECT_EQ(header.extension.extraLong, c.extraLong);
    ASSERT_EQ(db.ReadHeader(1, &header), 0);
    EXPECT_EQ(header.extension.extraLong, 0u);
    EXPECT_EQ(header.extension.whiteTeam, -1);
}

INSTANTIATE_TEST_SUITE_P(Writes, OlderExtensionFile,
                         ::testing::Values(OlderExtensionCase{"Updated", false, 77},
                                           OlderExtensionCase{"Appended", true, 77}),
                         [](const ::testing::TestParamInfo<OlderExtensionCase>& info) {
                             return std::string(info.param.name);
                         });

// The games a team library item is used by, as its reference count says; -1 for an item that
// is gone.
std::int64_t TeamUses(RzgDatabase& db, std::int32_t team) {
    std::uint32_t first = 0, uses = 0;
    return db.libraries->GetRefs(16, team, first, uses) == 0 ? std::int64_t(uses) : -1;
}

// A player put in place of another takes the team given with them: the old team loses the
// game (and is gone with its last one), the new one gains it, and without a new team (-1) the
// game has none; White's and Black's side alike.
TEST(ReplacedPlayerTeams, TheTeamsReferencesFollowThePlayersNewTeam) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    for (const auto& [white, team] :
         {std::pair{"Anna, A", "Reds"}, std::pair{"Carl, C", "Blues"}}) {
        RZGame game = MakeFixtureGame({white, "Bert, B", "Open", 2000, 1, 0, 0});
        game.header.whiteTeam = RZTeam(SString(team));
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    GameHeader first, second;
    ASSERT_EQ(db.ReadHeader(1, &first), 0);
    ASSERT_EQ(db.ReadHeader(2, &second), 0);
    const std::int32_t reds = first.GetWhiteTeamIndex();
    const std::int32_t blues = second.GetWhiteTeamIndex();
    ASSERT_GE(reds, 0);
    ASSERT_GE(blues, 0);
    ASSERT_NE(reds, blues);
    const std::int32_t anna = PlayerIndex(db, "Anna, A");
    const std::int32_t bert = PlayerIndex(db, "Bert, B");

    // White: Anna moves from the Reds, who had only her game, to the Blues, then to no team.
    ASSERT_EQ(db.ReplacePlayerInGames(anna, anna, -1, blues, nullptr), 0);
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(1, &header), 0);
    EXPECT_EQ(header.GetWhiteTeamIndex(), blues);
    EXPECT_EQ(TeamUses(db, reds), -1);
    EXPECT_EQ(TeamUses(db, blues), 2);
    ASSERT_EQ(db.ReplacePlayerInGames(anna, anna, -1, -1, nullptr), 0);
    ASSERT_EQ(db.ReadHeader(1, &header), 0);
    EXPECT_EQ(header.GetWhiteTeamIndex(), -1);
    EXPECT_EQ(TeamUses(db, blues), 1);

    // Black: Bert, without a team in both games, joins the Blues and gets the rating.
    ASSERT_EQ(db.ReplacePlayerInGames(bert, bert, 2100, blues, nullptr), 0);
    for (int n = 1; n <= 2; ++n) {
        ASSERT_EQ(db.ReadHeader(n, &header), 0);
        EXPECT_EQ(header.GetBlackTeamIndex(), blues) << n;
        EXPECT_EQ(header.GetBlackElo(), 2100) << n;
    }
    EXPECT_EQ(TeamUses(db, blues), 3);
}

// Games copied into a database in one append run are stored when the run ends: the copy
// answers 0 and the reopened database holds them after its own games.
TEST(AppendRun, CopiedGamesAreStoredWhenTheRunEnds) {
    ScratchDir dir;
    std::vector<RZGame> copied;
    {
        RzgDatabase source(dir.SPath("source.rzh"), true, false);
        for (unsigned seed = 0; seed < 3; ++seed) {
            copied.push_back(rzgtest::MakeGame(40 + seed, 20, seed != 1));
            RZGame game = copied.back();
            ASSERT_EQ(source.AppendGame(&game), 0);
        }
        RzgDatabase target(dir.SPath("target.rzh"), true, false);
        RZGame own = rzgtest::MakeGame(7, 10);
        ASSERT_EQ(target.AppendGame(&own), 0);
        int last = 3;
        EXPECT_EQ(target.CopyGames(&source, 1, &last, nullptr), 0);
    }
    RzgDatabase target(dir.SPath("target.rzh"), false, false);
    ASSERT_EQ(target.GetGameCount(), 4);
    ASSERT_EQ(target.extensionFile->GetRecordCount(), 4);
    for (int n = 2; n <= 4; ++n) {
        RZGame game;
        ASSERT_EQ(target.LoadGame(n, &game, 0), 0) << n;
        EXPECT_EQ(rzgtest::BodyBytes(game), rzgtest::BodyBytes(copied[std::size_t(n - 2)])) << n;
    }
}

// A replaced game's annotation block counts as wasted in the annotation file, by its stored
// length; a game without annotations wastes nothing there.
TEST(ReplacedGameWaste, OnlyAnAnnotationBlockCountsAsWastedAnnotationBytes) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    for (const bool comments : {false, true}) {
        RZGame game = rzgtest::MakeGame(comments ? 61 : 60, 30, comments);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    GameHeader annotated;
    ASSERT_EQ(db.ReadHeader(2, &annotated), 0);
    ASSERT_GT(annotated.GetAnnotationPosition(), 0);
    const std::int64_t block = db.annotationFile->GetBlockLength(annotated.GetAnnotationPosition());
    ASSERT_GT(block, 0);
    const std::int64_t wasted = db.annotationFile->GetWastedBytes();

    RZGame plain = rzgtest::MakeGame(62, 30, false);
    ASSERT_EQ(db.ReplaceGame(1, &plain), 0);
    EXPECT_EQ(db.annotationFile->GetWastedBytes(), wasted);
    RZGame other = rzgtest::MakeGame(63, 30, false);
    ASSERT_EQ(db.ReplaceGame(2, &other), 0);
    EXPECT_EQ(db.annotationFile->GetWastedBytes(), wasted + block);
}
