// Player items and the player list: status records by their groups, copies, distances, the
// friend-or-foe order, lookups by name and the rank pictures.
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/clientdata.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/tests/modeltexts.h"
#include "app/online/playerstatusrecord.h"
#include "app/settings/gameserverparams.h"
#include "app/settings/rzconfig.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using modeltest::Text;

// The rating goes under the first of the shared rating categories, so its place depends on the
// last SetPlayerListRatingCategories call. Without a marker the player is neither friend nor foe.
std::unique_ptr<PlayerItem> Player(std::int32_t id, const char* name, std::int32_t rating,
                                   const SString& marker = SString()) {
    auto player = std::make_unique<PlayerItem>(id, name);
    player->data.ratings.Set(GetPlayerListRatingCategories().words[0], rating);
    player->friendMarker = marker;
    return player;
}

TEST(PlayerItemTest, StatusRecordsChangeOnlyWhatTheirMaskNames) {
    PlayerItem player(7, "Tessa");
    // One bit from each of three state groups: 0x20 belongs to group A, the other two to B and C,
    // and those must outlast a change of A.
    player.state = 0x20 | 0x400 | 0x40;
    player.SetText("Hello World");

    // The mask names the connection value alone. State bits and text are filled in as well, to
    // show that they are not taken over.
    PlayerStatusRecord connectionOnly;
    connectionOnly.mask = PlayerStatusRecord::kHasStatusValue;
    connectionOnly.statusValue = 0x0A64;
    connectionOnly.stateBits = 0x1;
    connectionOnly.text = "ignored";
    EXPECT_NE(player.ApplyStatusRecord(connectionOnly), 0u);
    EXPECT_EQ(player.connection, 0x0A64);
    EXPECT_EQ(player.state, 0x20u | 0x400 | 0x40);
    EXPECT_EQ(Text(player.text), "Hello World");
    EXPECT_EQ(Text(player.searchKey), "helloworld");

    // A group A record replaces the bits of that group only, so the state goes from 0x460 to
    // 0x2440. The result is 0 although the state has changed, so a caller can't read 0 as "nothing
    // happened".
    PlayerStatusRecord groupA(PlayerItem::kGroupAState);
    EXPECT_EQ(player.ApplyStatusRecord(groupA), 0u);
    EXPECT_EQ(player.state, 0x2000u | 0x400 | 0x40) << "0x20 leaves, groups B and C stay";

    PlayerStatusRecord rating;
    rating.mask = PlayerStatusRecord::kHasKind;
    rating.updateKind = PlayerStatusRecord::kRatingUpdate;
    // A rating update packs the category into the high half and the rating into the low half:
    // category 2 with 1844 points.
    rating.updateValue = (2 << 16) | 1844;
    player.ApplyStatusRecord(rating);
    EXPECT_EQ(player.data.ratings.Get(2), 1844);
}

TEST(PlayerItemTest, ACopyKeepsTheMarksAndDropsThePhoto) {
    PlayerItem player(7, "Tessa");
    player.flagA = player.flagB = player.markOk = 1;
    player.markPhone = player.markSn = player.markSus = 1;
    player.photo = {1, 2, 3};
    player.friendMarker = "friend";
    player.ownPosition = {48.0, 11.0, 82};
    const PlayerItem copy = player;
    // Each mark was set to 1, so the sum reaches 6 only if the copy has the whole set.
    EXPECT_EQ(copy.flagA + copy.flagB + copy.markOk + copy.markPhone + copy.markSn + copy.markSus,
              6);
    EXPECT_FALSE(copy.HasPhoto());
    EXPECT_EQ(Text(copy.friendMarker), "friend");
    EXPECT_EQ(copy.ownPosition.nation, 82);
    // Assignment is a path of its own beside the copy constructor and has to drop the photo too.
    PlayerItem assigned;
    assigned = player;
    EXPECT_EQ(Text(assigned.GetName()), "Tessa");
    EXPECT_FALSE(assigned.HasPhoto());
}

TEST(PlayerItemTest, AClientRecordMakesThePlayer) {
    ChessClientData client;
    client.userId = 815;
    client.name = "Arvid";
    client.statusText = "Ready";
    client.stateBits = 0x400;
    // The low half is the rank, 5. The high half, 0x0040, is the rank extra, and its bit makes the
    // picture 22 where a plain rank 5 shows picture 5.
    client.rankWord = 0x00400005;
    // The two option bits become the ok mark and the phone mark, and the 0x2 of flagWordA below
    // becomes flagB.
    client.optionBits = 0x1 | 0x10;
    client.flagWordA = 0x2;
    client.statusValue = 0x1E20;
    const PlayerItem player(client);
    EXPECT_EQ(player.userId, 815);
    EXPECT_EQ(Text(player.data.GetName()), "Arvid");
    EXPECT_EQ(player.GetMemberRank(), 5);
    EXPECT_EQ(player.GetImageIndex(), 22) << "the helper bit of the rank extra";
    EXPECT_EQ(player.markOk + player.markPhone, 2);
    EXPECT_EQ(player.flagB, 1);
    EXPECT_EQ(player.connection, 0x1E20);
    EXPECT_EQ(player.state, 0x400u);
}

TEST(PlayerItemTest, RankPictures) {
    struct Case {
        std::int16_t extra;
        std::int32_t image;
    };
    // Without an extra, rank 5 shows picture 5; either extra bit replaces that picture, whatever
    // the rank would have shown here.
    for (const Case c : {Case{0, 5}, Case{0x1, 16}, Case{0x40, 22}}) {
        PlayerItem player;
        player.data.rank = MemberRank(5, c.extra);
        EXPECT_EQ(player.GetImageIndex(), c.image) << "extra " << c.extra;
    }
}

TEST(PlayerItemTest, DistancesWithoutPositions) {
    PlayerItem nowhere(1, "Nowhere");
    EXPECT_EQ(Text(nowhere.GetDistanceText()), "---");
    EXPECT_EQ(nowhere.GetDistance(), PlayerItem::kUnknownDistance);

    PlayerItem player(2, "Tessa");
    player.data.geoPosition = {52.52, 13.405, 82};
    // A player whose ownPosition is not set is measured from the built-in home position.
    const GeoPosition home{PlayerItem::kHomeLatitude, PlayerItem::kHomeLongitude, 0};
    // Adding 0.5 before the cut to an integer rounds to the nearest kilometre. The limits of 200
    // and 300 below check the figure itself, since both sides of the comparison come from the same
    // distance formula.
    const auto expected = static_cast<std::int32_t>(player.data.geoPosition.DistanceKm(home) + 0.5);
    EXPECT_EQ(player.GetDistance(), expected);
    EXPECT_GT(expected, 200);
    EXPECT_LT(expected, 300);
    char text[32];
    // The number is padded to four places, so a three-digit distance starts with a blank.
    std::snprintf(text, sizeof text, "%4.0f km", static_cast<double>(expected));
    EXPECT_EQ(Text(player.GetDistanceText()), text);
    // Once ownPosition is set it takes the place of the home position, and a player measured from
    // his own place is 0 km away.
    player.ownPosition = player.data.geoPosition;
    EXPECT_EQ(player.GetDistance(), 0);
}

using PlayerListTexts = modeltest::CatalogTest;

TEST_F(PlayerListTexts, FriendsFirstThenTheUnmarkedThenFoes) {
    PlayerItemList list;
    // Friend and foe are told by the catalog's texts, so the markers come from the catalog and not
    // from literals. The ratings run against the friend order, so a sort by rating can't pass for
    // one by marker.
    list.Append(Player(3, "Foe", 2900, GetMessageText(2085)));
    list.Append(Player(2, "Neutral", 2800));
    list.Append(Player(1, "Friend", 1500, GetMessageText(2084)));
    list.Sort(8, PlayerItemList::StartsDescending(8));
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{1, 2, 3}));
    list.Sort(1, true);
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{3, 2, 1}));
    // None of these players has a position, so only the count is checked after the sort by
    // distance.
    list.Sort(7, false);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(PlayerItemListTest, LookupsCopiesAndStaff) {
    PlayerItemList list;
    // An empty list must answer 0 and not divide by its count.
    EXPECT_EQ(list.GetAveragePing(), 0);
    list.Append(Player(1, "Tessa", 1500));
    list.Append(Player(2, "Arvid", 1600));
    // Names match in any case but only as a whole: neither a beginning nor a longer name finds the
    // player.
    EXPECT_EQ(list.FindByName("TESSA"), list.FindById(1));
    EXPECT_EQ(list.FindByName("Tess"), nullptr);
    EXPECT_EQ(list.FindByName("Tessas"), nullptr);
    list.FindById(1)->connection = 0x0A00;
    list.FindById(2)->connection = 0x1400;
    // The high bytes of the two connection words are 10 and 20, and the expected 300 and 600 stand
    // in the same proportion; their mean is 450.
    EXPECT_EQ(list.GetAveragePing(), (300 + 600) / 2);
    // 0 means that no staff member is listed.
    EXPECT_EQ(list.FindStaffId(), 0);
    list.FindById(2)->state |= PlayerItem::kStaffA;
    EXPECT_EQ(list.FindStaffId(), 2);
    // The id passed in is left out of the search: asked for player 1 it finds player 2, asked for
    // player 2 it finds nobody else.
    EXPECT_TRUE(list.HasOtherStaff(1));
    EXPECT_FALSE(list.HasOtherStaff(2));

    // The copy is taken before the removal, so its count of 2 shows that the lists no longer share
    // rows.
    const PlayerItemList copy = list;
    EXPECT_TRUE(list.RemoveById(1));
    EXPECT_FALSE(list.RemoveById(1));
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.FindById(2), list.FindById(2)) << "a copy owns its own players";
    EXPECT_EQ(Text(copy.GetCellText(0, 0)), "Tessa");
    EXPECT_EQ(Text(copy.GetCellText(0, 1)), "1500");
    EXPECT_EQ(Text(copy.GetCellText(0, 12)), "??");
    EXPECT_EQ(Text(PlayerItemList::GetColumnTitle(-1)), "??");
}

// Equal keys fall back to the rating, equal ratings to the name, both ways of a column.
TEST_F(PlayerListTexts, EqualRatingsAreOrderedByNameBothWays) {
    PlayerItemList list;
    list.Append(Player(1, "Tessa", 1500));
    list.Append(Player(2, "Arvid", 1500));
    list.Append(Player(3, "Mira", 1400));
    list.Sort(1, false);
    // Mira's 1400 comes first, then the two rated 1500 by name, Arvid before Tessa. The descending
    // sort turns the tie round as well and gives the exact reverse.
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{3, 2, 1}));
    list.Sort(1, true);
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{1, 2, 3}));
    // With nothing to tell the players apart in this column, the rating decides and then the name,
    // which gives the order of the ascending rating sort.
    list.Sort(3, false);
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{3, 2, 1})) << "equal titles";

    const PlayerItem& tessa = *list.FindById(1);
    const PlayerItem& mira = *list.FindById(3);
    EXPECT_TRUE(PlayerItemList::ColumnLess(1, mira, tessa));
    EXPECT_FALSE(PlayerItemList::ColumnLess(1, tessa, mira));
    // An ordering that put an element before itself would break the contract of the standard
    // sorting algorithms, so equal players must compare false.
    EXPECT_FALSE(PlayerItemList::ColumnLess(1, tessa, tessa)) << "a player is not before himself";
    EXPECT_FALSE(PlayerItemList::ColumnLess(0, tessa, tessa));
}

// The connection column: the phone mark first, then the line, the faster first.
TEST_F(PlayerListTexts, TheConnectionColumnOrdersByPhoneMarkThenByTheLine) {
    PlayerItemList list;
    list.Append(Player(1, "Slow", 1500));
    list.Append(Player(2, "Fast", 1500));
    list.Append(Player(3, "Phone", 1500));
    list.FindById(1)->connection = 0x1400;
    list.FindById(2)->connection = 0x0A00;
    // The phone player has the same line as the fast one, so only the mark can part them. Without
    // it he would not end up behind the slow player.
    list.FindById(3)->connection = 0x0A00;
    list.FindById(3)->markPhone = 1;
    list.Sort(10, false);
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{2, 1, 3}));
    list.Sort(10, true);
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{3, 1, 2}));
}

// A distance is worked out for a comparison of its own as for a sort.
TEST_F(PlayerListTexts, TheNearerPlayerComesFirstInTheDistanceColumn) {
    auto near = Player(1, "Near", 1500);
    auto far = Player(2, "Far", 1500);
    // Both players share the home longitude, so only the latitude counts: one degree is about 111
    // km, ten degrees about 1,110 km.
    near->data.geoPosition = {PlayerItem::kHomeLatitude + 1, PlayerItem::kHomeLongitude, 0};
    far->data.geoPosition = {PlayerItem::kHomeLatitude + 10, PlayerItem::kHomeLongitude, 0};
    EXPECT_TRUE(PlayerItemList::ColumnLess(7, *near, *far));
    EXPECT_FALSE(PlayerItemList::ColumnLess(7, *far, *near));
    PlayerItemList list;
    // Append takes over the players and leaves both pointers empty, so the direct comparisons have
    // to come first. The far player goes in first so that the sort has something to move.
    list.Append(std::move(far));
    list.Append(std::move(near));
    list.Sort(7, false);
    EXPECT_EQ(list.CollectIds(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(PlayerListTexts, ColumnTitlesAndWidthsAtBothEndsOfTheTable) {
    EXPECT_EQ(Text(PlayerItemList::GetColumnTitle(10)), "Internet");
    EXPECT_EQ(Text(PlayerItemList::GetColumnTitle(0)), Text(GetPlainMessageText(174)));
    EXPECT_NE(Text(PlayerItemList::GetColumnTitle(0)), "Internet");
    EXPECT_EQ(Text(PlayerItemList::GetColumnTitle(11)), Text(GetPlainMessageText(691)));
    EXPECT_EQ(Text(PlayerItemList::GetColumnTitle(PlayerItemList::kColumns)), "??");
    // 100 is the answer outside the table on both sides and also the width of column 0, so the 40
    // of column 1 and the 90 of the last column show that the table is really read.
    EXPECT_EQ(PlayerItemList::GetColumnWidth(-1), 100);
    EXPECT_EQ(PlayerItemList::GetColumnWidth(0), 100);
    EXPECT_EQ(PlayerItemList::GetColumnWidth(1), 40);
    EXPECT_EQ(PlayerItemList::GetColumnWidth(PlayerItemList::kColumns - 1), 90);
    EXPECT_EQ(PlayerItemList::GetColumnWidth(PlayerItemList::kColumns), 100);
    EXPECT_FALSE(PlayerItemList::StartsDescending(PlayerItemList::kColumns));
    EXPECT_FALSE(PlayerItemList::StartsDescending(PlayerItemList::kColumns - 1));
    EXPECT_TRUE(PlayerItemList::StartsDescending(PlayerItemList::kColumns - 2));
}

TEST(PlayerItemListTest, NoRowPastTheLast) {
    PlayerItemList list;
    list.Append(Player(1, "Tessa", 1500));
    list.Append(Player(2, "Arvid", 1600));
    EXPECT_NE(list.GetItem(1), nullptr);
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_EQ(Text(list.GetCellText(2, 0)), "");
}

// The rating columns of a room: the room flag's three whatever the kind, the first category of
// room kinds 1 to 4 with 2 and 1, and 2, 1, 4 for every other kind, on both sides of 1 and 4.
TEST(PlayerItemListTest, RoomRatingCategories) {
    struct Case {
        std::int32_t kind;
        bool flag;
        std::array<std::uint32_t, 3> words;
    };
    // The flag wins over the kind: kind 3 gives 8, 12, 9 with it and 4098, 2, 1 without. The kinds
    // 0, 5 and -1 check the values just outside 1 to 4 and a negative one.
    for (const Case& c :
         {Case{0, true, {8, 12, 9}}, Case{3, true, {8, 12, 9}}, Case{0, false, {2, 1, 4}},
          Case{1, false, {66, 2, 1}}, Case{2, false, {34, 2, 1}}, Case{3, false, {4098, 2, 1}},
          Case{4, false, {130, 2, 1}}, Case{5, false, {2, 1, 4}}, Case{-1, false, {2, 1, 4}}}) {
        // This sets state shared by the whole test program, which the Player helper and GetRating
        // read as well.
        SetPlayerListRatingCategories(c.kind, c.flag);
        const PlayerListRatingCategories& shown = GetPlayerListRatingCategories();
        EXPECT_EQ((std::array<std::uint32_t, 3>{shown.words[0], shown.words[1], shown.words[2]}),
                  c.words)
            << "kind " << c.kind << (c.flag ? " with the room flag" : "");
    }
    // Kind 9 lies outside 1 to 4, so this puts 2, 1, 4 back for the tests that run afterwards and
    // count on category 2 being first.
    SetPlayerListRatingCategories(9, false);
}

// A player's ratings of the three columns, none outside them, and no text without a rating.
TEST(PlayerItemTest, TheRatingsOfTheThreeColumnsOnly) {
    // The categories are set here again so that the result does not hang on the order of the
    // tests. Columns 0, 1 and 2 then read categories 2, 1 and 4.
    SetPlayerListRatingCategories(9, false);
    PlayerItem player(1, "Tessa");
    player.data.ratings.Set(2, 1500);
    // A rating of 1 is the smallest that must still be shown; only a missing rating leaves the
    // text empty.
    player.data.ratings.Set(1, 1);
    player.data.ratings.Set(4, 1700);
    EXPECT_EQ(player.GetRating(0), 1500);
    EXPECT_EQ(player.GetRating(1), 1);
    EXPECT_EQ(player.GetRating(2), 1700);
    EXPECT_EQ(player.GetRating(-1), 0);
    EXPECT_EQ(player.GetRating(3), 0);
    EXPECT_EQ(Text(player.GetRatingText(1)), "1");
    EXPECT_EQ(Text(player.GetRatingText(2)), "1700");
    EXPECT_EQ(Text(PlayerItem(2, "Arvid").GetRatingText(0)), "") << "no rating";
}

// Staff are the ranks above 9, and rank 9 with the staff mark.
TEST(PlayerItemTest, StaffByRankAndTheStaffMarkOfRankNine) {
    struct Case {
        std::int16_t code;
        bool marked;
        bool staff;
    };
    // The mark alone makes nobody staff: rank 8 stays outside with it, rank 9 needs it and rank 10
    // does without.
    for (const Case& c : {Case{8, true, false}, Case{9, false, false}, Case{9, true, true},
                          Case{10, false, true}}) {
        PlayerItem player(1, "Tessa");
        player.data.rank.code = c.code;
        if (c.marked)
            player.state |= PlayerItem::kStaffA;
        EXPECT_EQ(player.IsStaff(), c.staff) << c.code << (c.marked ? " marked" : "");
    }
}

TEST(LocalPlayerItemTest, ModeStateBitsAndTheLogon) {
    struct Case {
        std::int32_t mode;
        bool board, paused;
        std::uint32_t bits;
    };
    // The board adds its bit, 0x200000, for the human player but not for the computer, while a
    // pause adds 0x200 in both modes tried.
    const Case cases[] = {
        {PlayingModeSettings::kComputer, true, false, 0x800},
        {PlayingModeSettings::kCentaur, false, true, 0x1000 | 0x200},
        {PlayingModeSettings::kHuman, true, false, 0x400 | 0x200000},
        {PlayingModeSettings::kHuman, false, true, 0x400 | 0x200},
    };
    for (const Case& c : cases) {
        PlayingModeSettings settings;
        // The reset comes first so that it can't undo the two flags set after it.
        settings.Reset(c.mode);
        settings.electronicBoard = c.board;
        settings.paused = c.paused;
        EXPECT_EQ(settings.GetStateBits(), c.bits) << "mode " << c.mode;
    }

    PlayingModeSettings robot;
    robot.autoChallenge = true;
    robot.Reset(PlayingModeSettings::kComputer);
    EXPECT_TRUE(robot.autoChallenge) << "a reset keeps the robot's own challenges";
    PlayerItem player(9, "Ines");
    EXPECT_TRUE(robot.MayChallenge(player, robot.defaultClock, 0));
    // With the same clock as before, this state bit alone turns the answer to no.
    player.state |= 0x4; // busy
    EXPECT_FALSE(robot.MayChallenge(player, robot.defaultClock, 0));

    LogonIdentity identity("Tessa");
    // The identity's first value becomes the item's logonWord, and the clone below must carry it
    // along with the settings and the name.
    identity.firstValue = 77;
    LocalPlayerItem own(identity);
    own.modeSettings.paused = true;
    EXPECT_EQ(Text(own.GetName()), "Tessa");
    EXPECT_EQ(Text(own.data.GetName()), "Tessa");
    const auto clone = own.Clone();
    EXPECT_EQ(clone->logonWord, 77);
    EXPECT_TRUE(clone->modeSettings.paused);
    EXPECT_EQ(Text(clone->GetName()), "Tessa");
    EXPECT_TRUE(clone->IsPlayingInPerson());
}

} // namespace

namespace {

// An empty playUser, an empty list of engines and a maxGames of 0 each mean no limit. The label
// serves as test name and as part of a folder name, so it must be unique and made of letters,
// digits and underscores.
struct RobotFilterCase {
    const char* label;
    const char* playUser;
    std::vector<const char*> excluded;
    std::int32_t maxGames;
    const char* player;
    const char* playerText;
    bool accepted;
};

// GoogleTest prints a failing case through this operator; without it the report would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RobotFilterCase& c) {
    return out << c.label;
}

class RobotFormulaTest : public ::testing::TestWithParam<RobotFilterCase> {};

} // namespace

TEST_P(RobotFormulaTest, AcceptsPlayer) {
    const RobotFilterCase& c = GetParam();
    // Process id and label keep test programs running side by side, and the cases within one, out
    // of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("robotformula-") + std::to_string(::getpid()) + "-" + c.label);
    std::filesystem::create_directories(folder);
    {
        // The inner block ends the life of the friends and foes before their folder is deleted.
        // They are declared ahead of the formula, which only holds a pointer to them, and so
        // outlive it.
        FriendsFoes friendsFoes(folder);
        friendsFoes.AddFoe("Fiona");
        RobotFormula filter;
        filter.playUser = c.playUser;
        for (const char* engine : c.excluded)
            filter.excludedEngines.emplace_back(engine);
        filter.maxGames = c.maxGames;
        // Each case starts with three games against Gero on record, under his name in lower case:
        // a limit of 4 still lets him in, a limit of 3 refuses him.
        filter.gamesPlayed.push_back({"gero", 3, 0});
        filter.friendsFoes = &friendsFoes;

        PlayerItem player(4, c.player);
        // The excluded engines are looked for in this text, not in the player's name.
        player.SetText(c.playerText);
        EXPECT_EQ(filter.AcceptsPlayer(player), c.accepted);
    }
    std::filesystem::remove_all(folder);
}

// The games against one opponent count by his name in any case, and MaxGames refuses the
// next one; blank engine names excluded nothing.
TEST(RobotFormulaGames, GamesCountByNameInAnyCaseAndBlankEnginesAreLeftOut) {
    RobotFormula filter;
    filter.maxGames = 2;
    filter.RecordGame("Gero", 1);
    filter.RecordGame("GERO", 0);
    // Both spellings must share one entry, and the check stops the test here because the next
    // lines read element 0. The colour kept is that of the later game.
    ASSERT_EQ(filter.gamesPlayed.size(), 1u);
    EXPECT_EQ(filter.gamesPlayed[0].games, 2);
    EXPECT_EQ(filter.gamesPlayed[0].lastColour, 0);
    EXPECT_FALSE(filter.AcceptsPlayer(PlayerItem(4, "gero"))) << "a third game";
    EXPECT_TRUE(filter.AcceptsPlayer(PlayerItem(5, "Ines")));
    filter.SetEngines({SString("Osprey"), SString(""), SString("Wren")});
    EXPECT_EQ(filter.excludedEngines, (std::vector<SString>{SString("Osprey"), SString("Wren")}));
}

// The limits go into the online settings' group and come back through the settings file;
// the games played stay out of it, and a formula without limits leaves none stored.
TEST(RobotFormulaSettings, TheLimitsComeBackFromTheOnlineSettingsFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ardenix-robotformula-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const DirEntry file(SString((folder / "Online.ini").string().c_str()));
    RobotFormula stored;
    stored.maxGames = 2;
    stored.playUser = "Ines";
    stored.SetEngines({SString("Kestrel 17"), SString("alpha")});
    stored.RecordGame("Gero", 1);
    {
        // These parameters live only in this block, so what is read further down can come from
        // nowhere but the file. The formula goes into the store first, since params.Save writes
        // what the store holds at that moment.
        GameServerParams params;
        stored.Save(params.GetRobotStore());
        params.Save(file);
    }
    GameServerParams params;
    params.Load(file);
    RobotFormula read;
    // This formula has a game of its own before it loads. Afterwards it must hold that one, under
    // "ines", and not the stored formula's game against Gero.
    read.RecordGame("Ines", 0);
    ASSERT_TRUE(read.Load(params.GetRobotStore()));
    EXPECT_EQ(read.maxGames, 2);
    EXPECT_EQ(read.playUser, SString("Ines"));
    EXPECT_EQ(read.excludedEngines,
              (std::vector<SString>{SString("Kestrel 17"), SString("alpha")}));
    ASSERT_EQ(read.gamesPlayed.size(), 1u) << "the games played are the robot's own, not stored";
    EXPECT_EQ(read.gamesPlayed[0].name, SString("ines"));

    RobotFormula none;
    // The empty formula is saved over the same store that still holds the limits, so old entries
    // left standing would come back on the next load.
    none.Save(params.GetRobotStore());
    params.Save(file);
    GameServerParams again;
    again.Load(file);
    // Starting from a copy with limits shows that Load clears them; a new formula would be empty
    // anyway.
    RobotFormula cleared = read;
    cleared.Load(again.GetRobotStore());
    EXPECT_EQ(cleared.maxGames, 0);
    EXPECT_EQ(cleared.playUser, SString(""));
    EXPECT_TRUE(cleared.excludedEngines.empty());
    // With an error code, a folder that can't be deleted does not throw and fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

TEST(RobotFormulaSettings, BlankStoredEnginesAreLeftOutAndNoGroupChangesNothing) {
    std::unique_ptr<RZConfig> config = RZConfig::MakeInMemory();
    RobotFormula untouched;
    untouched.maxGames = 3;
    // The group does not exist yet: Load reports false and leaves the limit of 3 as it was.
    EXPECT_FALSE(untouched.Load(*config));
    EXPECT_EQ(untouched.maxGames, 3);
    // The group must exist before the entries are written, because the writes below name only
    // their keys.
    config->ResetGroup(RobotFormula::kGroup);
    // The count includes the blank entry, and the keys run from 0. Reading must go on past the
    // blank Engine1, or Wren would be lost.
    config->WriteLong("NEngines", 3);
    config->WriteString("Engine0", "Osprey");
    config->WriteString("Engine1", "");
    config->WriteString("Engine2", "Wren");
    RobotFormula read;
    ASSERT_TRUE(read.Load(*config));
    EXPECT_EQ(read.excludedEngines, (std::vector<SString>{SString("Osprey"), SString("Wren")}));
}

// Without blanks and stops, "Stock Fish" becomes "stockfish" and is found in "stockfish16". A
// player with no text is refused as soon as an engine is excluded, because his text does not tell
// what he plays with. The labels serve as test names.
INSTANTIATE_TEST_SUITE_P(
    Filters, RobotFormulaTest,
    ::testing::Values(
        RobotFilterCase{"anyone", "", {}, 0, "Ines", "", true},
        RobotFilterCase{"only_the_play_user_any_case", "ines", {}, 0, "INES", "", true},
        RobotFilterCase{"not_another_than_the_play_user", "ines", {}, 0, "Gero", "", false},
        RobotFilterCase{"never_a_foe", "", {}, 0, "fiona", "", false},
        RobotFilterCase{"excluded_engine_blanks_and_stops_ignored",
                        "",
                        {"Stock Fish"},
                        0,
                        "Ines",
                        "stockfish.16",
                        false},
        RobotFilterCase{"other_engine_passes", "", {"Stock Fish"}, 0, "Ines", "Crafty 25", true},
        RobotFilterCase{
            "no_engine_text_while_engines_are_excluded", "", {"Crafty"}, 0, "Ines", "", false},
        RobotFilterCase{"fewer_games_than_the_limit", "", {}, 4, "Gero", "", true},
        RobotFilterCase{"games_limit_reached", "", {}, 3, "Gero", "", false},
        RobotFilterCase{"unplayed_opponent_under_a_limit", "", {}, 1, "Ines", "", true}),
    [](const ::testing::TestParamInfo<RobotFilterCase>& info) { return info.param.label; });

TEST(LocalPlayerItemTest, ElectronicBoardFollowsTheSettingOrSetsIt) {
    GameServerParams params;
    LocalPlayerItem own;
    params.useDgtBoard = false;
    EXPECT_FALSE(own.SyncElectronicBoardSetting(params, true)) << "both off already agree";

    params.useDgtBoard = true;
    // With true the setting is copied into the item, with false the item's flag into the setting.
    // The result tells whether the two differed, so the earlier call, with both off, gave false.
    EXPECT_TRUE(own.SyncElectronicBoardSetting(params, true));
    EXPECT_TRUE(own.modeSettings.electronicBoard);

    own.modeSettings.electronicBoard = false;
    EXPECT_TRUE(own.SyncElectronicBoardSetting(params, false));
    EXPECT_FALSE(params.useDgtBoard) << "the item's flag went into the setting";
}

TEST(LocalPlayerItemTest, TheProgramsOwnPlayerPlaysInPersonWithoutARobot) {
    QuarnPlayerItem own;
    own.SetName("Tessa");
    // Computer mode alone does not make the robot the player: what counts for this class is
    // whether a robot is set.
    own.modeSettings.mode = PlayingModeSettings::kComputer;
    EXPECT_TRUE(own.IsPlayingInPerson());

    // The test needs only a pointer that is not null; no robot is run.
    own.robot = reinterpret_cast<EngineRobot*>(&own);
    EXPECT_FALSE(own.IsPlayingInPerson());
    const std::unique_ptr<LocalPlayerItem> copy = own.Clone();
    // Clone hands back a pointer to the base class, so the cast checks that the copy is still of
    // the derived class. A copy of the base part alone would have lost the robot.
    ASSERT_NE(dynamic_cast<QuarnPlayerItem*>(copy.get()), nullptr);
    EXPECT_FALSE(copy->IsPlayingInPerson()) << "the copy keeps the robot";
    EXPECT_EQ(Text(copy->GetName()), "Tessa");
    EXPECT_EQ(copy->modeSettings.mode, PlayingModeSettings::kComputer);
}

TEST(PlayerItemTest, ARecordAppliedRenamesThePlayerAndSetsHisRank) {
    RZPlayerData record;
    record.name = "Ottilie";
    record.fingerText = "Plays the Dutch";
    record.rank.code = 7;
    PlayerItem player(3, "Old");
    // The record is the source and the player the target. The name has to arrive in two places, in
    // the item itself and in its data.
    record.ApplyToPlayer(player);
    EXPECT_EQ(Text(player.GetName()), "Ottilie");
    EXPECT_EQ(Text(player.data.GetName()), "Ottilie");
    EXPECT_EQ(player.GetMemberRank(), 7);
    EXPECT_EQ(Text(player.GetFingerNote()), "Plays the Dutch");
    EXPECT_EQ(player.userId, 3) << "the list's key stays";
}

TEST(PlayerItemListTest, RefreshFromTheCurrentRecords) {
    PlayerItemList current;
    current.Append(Player(5, "Ines", 1900));
    current.Append(Player(6, "Gero", 2100));
    PlayerItemList shown;
    shown.Append(Player(6, "Gero", 1500));
    shown.Append(Player(7, "Tessa", 1500));

    // The result is the row in the shown list, here 0, and the rating there rises from 1500 to
    // 2100.
    EXPECT_EQ(shown.RefreshFromKernel(6, current.FindById(6)), 0);
    EXPECT_EQ(shown.FindById(6)->GetRating(0), 2100);
    EXPECT_EQ(shown.RefreshFromKernel(5, current.FindById(5)), -1) << "not shown";
    // FindById(7) gives null in the current list, so a null record has to be accepted and answered
    // with -1.
    EXPECT_EQ(shown.RefreshFromKernel(7, current.FindById(7)), -1) << "no current record";
    // Refreshing neither adds player 5, who was not shown, nor removes player 7, who has no
    // current record.
    EXPECT_EQ(shown.GetCount(), 2);
}

namespace {

struct SlowGameCase {
    const char* label;
    std::uint32_t flags;
    std::int32_t minutes;
    std::int32_t increment;
    bool slow;
};

class SlowGameTest : public ::testing::TestWithParam<SlowGameCase> {};

} // namespace

TEST_P(SlowGameTest, IsSlowGame) {
    const SlowGameCase& c = GetParam();
    RZStartGameData start;
    start.flags = c.flags;
    start.clock = ClockParams(c.minutes, c.increment, 0);
    // Only the flags and the clock differ between the cases, and the session is made without its
    // first argument, so the answer must come from the start data.
    EXPECT_EQ(PlayGameSession::Create(nullptr, start)->IsSlowGame(), c.slow);
}

// Without the timed flag the clock does not count and the game is slow. Otherwise 600 seconds is
// the mark: 2 plus 12 reaches it as 120 + 40 * 12, ten minutes reaches it exactly, nine minutes
// gives 540. Three plus two is slow although it comes to just 180 + 80 = 260, so it is a case of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Clocks, SlowGameTest,
    ::testing::Values(SlowGameCase{"untimed_blitz_clock", 0, 3, 0, true},
                      SlowGameCase{"five_minutes", RZStartGameData::kTimed, 5, 0, false},
                      SlowGameCase{"two_plus_twelve_reaches_600_seconds", RZStartGameData::kTimed,
                                   2, 12, true},
                      SlowGameCase{"three_plus_two", RZStartGameData::kTimed, 3, 2, true},
                      SlowGameCase{"ten_minutes", RZStartGameData::kTimed, 10, 0, true},
                      SlowGameCase{"nine_plus_zero", RZStartGameData::kTimed, 9, 0, false},
                      SlowGameCase{"two_plus_five", RZStartGameData::kTimed, 2, 5, false}),
    [](const ::testing::TestParamInfo<SlowGameCase>& info) { return info.param.label; });

TEST(LocalPlayerItemTest, TheSessionOfAStartedGameNeedsABoardOfferToConnectIt) {
    struct Case {
        bool chosen;
        std::int32_t minutes;
    };
    // Long and short games with the board chosen, and a long one without it: in each, the new
    // session takes its id from the start data and its list of calls is still empty.
    for (const Case& c : {Case{true, 15}, Case{true, 5}, Case{false, 15}}) {
        LocalPlayerItem own;
        own.modeSettings.electronicBoard = c.chosen;
        RZStartGameData start;
        start.sessionId = 42;
        start.flags = RZStartGameData::kTimed;
        start.clock = ClockParams(c.minutes, 0, 0);
        const std::unique_ptr<PlayGameSession> session = own.CreatePlayGameSession(nullptr, start);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->id, 42);
        EXPECT_TRUE(session->calls.empty()) << "the session offers no board yet";
    }
}
