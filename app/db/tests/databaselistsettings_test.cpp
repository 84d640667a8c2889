// The per-database list settings: defaults, the keys written and read back (booleans as
// "2"/"1", the list position only for the same user), the load counters with game 4000 read
// back, and the random pick among the least loaded games.
#include "app/db/database/databaselistsettings.h"

#include "app/chess/rztournament.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/db/tests/testfiles.h"
#include "framework/base/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

std::string KeyOf(const ScratchDir& dir, const char* group, const char* key) {
    // A Config of its own reads the file afresh, so the answer is what was saved and not what a
    // settings object still holds. A missing key reads as an empty string.
    Config config(dir.SPath("db.ini"));
    config.SetGroup(SString(group));
    return config.ReadKey(SString(key)).GetStr();
}

class ListSettingsUser : public ::testing::Test {
protected:
    // The current user is static and outlives a test. One test switches to Ben, so the name is set
    // both before and after each.
    void SetUp() override { DatabaseListSettings::SetCurrentUser(SString("Anna")); }
    void TearDown() override { DatabaseListSettings::SetCurrentUser(SString("Anna")); }
    ScratchDir dir;
};

TEST_F(ListSettingsUser, DefaultsAndTheKeysWritten) {
    DatabaseListSettings settings(DirEntry(dir.SPath("db.ini")));
    // Load has not been called, so these values come from the constructor.
    EXPECT_EQ(settings.playerColumnWidth, 22);
    EXPECT_EQ(settings.firstNameSetting, 99);
    EXPECT_TRUE(settings.showAnnotators);
    EXPECT_EQ(settings.lastPlayer, SString("A"));
    settings.showSources = true;
    settings.usage = 4;
    settings.Save();
    EXPECT_EQ(KeyOf(dir, "Environ", "Sources"), "2");
    // The test leaves the foot line alone, so this "2" shows that a default of true is written out
    // as well.
    EXPECT_EQ(KeyOf(dir, "Environ", "FootLine"), "2");
    EXPECT_EQ(KeyOf(dir, "Environ", "LastUser"), "Anna");
    EXPECT_EQ(KeyOf(dir, "Environ", "Usage"), "4");
    EXPECT_EQ(KeyOf(dir, "Environ", "ListNames"), "22");
}

TEST_F(ListSettingsUser, AnotherUsersFileKeepsOurListPosition) {
    {
        DatabaseListSettings settings(DirEntry(dir.SPath("db.ini")));
        settings.lastSelected = 17;
        settings.lastListTop = 9;
        settings.tournamentColumnWidth = 30;
        settings.showNumbers = false;
        settings.Save();
    }
    DatabaseListSettings same(DirEntry(dir.SPath("db.ini")));
    same.Load();
    EXPECT_EQ(same.lastSelected, 17);
    EXPECT_EQ(same.lastListTop, 9);
    // The file still names Anna as its last user. For Ben, Load takes the column width and the
    // switches but leaves the list position at 0.
    DatabaseListSettings::SetCurrentUser(SString("Ben"));
    DatabaseListSettings other(DirEntry(dir.SPath("db.ini")));
    other.Load();
    EXPECT_EQ(other.tournamentColumnWidth, 30);
    EXPECT_FALSE(other.showNumbers);
    EXPECT_EQ(other.lastSelected, 0);
    EXPECT_EQ(other.lastListTop, 0);
}

TEST_F(ListSettingsUser, LoadCountersRoundTripIncludingGame4000) {
    {
        DatabaseListSettings settings(DirEntry(dir.SPath("db.ini")));
        settings.SetLoadCounter(1, 3);
        settings.SetLoadCounter(4000, 7);
        settings.Save();
    }
    EXPECT_EQ(KeyOf(dir, "LoadedItems", "4000"), "7");
    // Game 2 was given no counter, and Save writes no key for it.
    EXPECT_EQ(KeyOf(dir, "LoadedItems", "2"), "");
    {
        Config config(dir.SPath("db.ini"));
        config.SetGroup(SString("LoadedItems"));
        // Numbers wrap after 4000: 4003 - 4000 = 3. Game 4000 itself keeps its own number and does
        // not become 0, as the check further down shows.
        config.WriteKey(SString("4003"), SString("5")); // counts as game 3
        config.Flush();
    }
    DatabaseListSettings settings(DirEntry(dir.SPath("db.ini")));
    settings.Load();
    EXPECT_EQ(settings.GetLoadCounter(1), 3);
    EXPECT_EQ(settings.GetLoadCounter(3), 5);
    EXPECT_EQ(settings.GetLoadCounter(4000), 7);
    settings.ClearLoadedItems();
    EXPECT_EQ(settings.GetLoadCounter(4000), 0);
}

TEST_F(ListSettingsUser, PickRandomGameTakesTheLeastLoaded) {
    DatabaseListSettings settings(DirEntry(dir.SPath("db.ini")));
    RandomGenerator random(12345);
    // The global generator points at a local object, so it has to be taken out again before the
    // test ends. The fixed seed makes the picks repeatable.
    RandomGenerator::SetGlobal(&random);
    std::set<std::int32_t> seen;
    for (int round = 0; round < 20; ++round) {
        // The counters are set anew in each round because a pick raises the counter of its game.
        // Games 2 and 3 share the lowest value 1, so either may come, and its counter then reads
        // 2.
        settings.SetLoadCounter(1, 2);
        settings.SetLoadCounter(2, 1);
        settings.SetLoadCounter(3, 1);
        const std::int32_t game = settings.PickRandomGame(3);
        ASSERT_TRUE(game == 2 || game == 3) << game;
        EXPECT_EQ(settings.GetLoadCounter(game), 2);
        seen.insert(game);
    }
    EXPECT_EQ(seen.size(), 2u);
    // With no games the pick still answers 1 and counts it: the last round left game 1 at 2, so it
    // now stands at 3.
    EXPECT_EQ(settings.PickRandomGame(0), 1);
    EXPECT_EQ(settings.GetLoadCounter(1), 3);
    for (int g = 1; g <= 3; ++g)
        settings.SetLoadCounter(g, 255);
    EXPECT_EQ(settings.GetLoadCounter(settings.PickRandomGame(3)), 0) << "255 wraps to 0";
    RandomGenerator::SetGlobal(nullptr);
}

TEST_F(ListSettingsUser, TournamentGoesBothWays) {
    DatabaseListSettings settings(DirEntry(dir.SPath("db.ini")));
    // A title of 100 characters is longer than the tournament record holds, so the copy has to cut
    // it.
    settings.tournamentTitle = SString(std::string(100, 'T').c_str());
    settings.tournamentPlace = SString("Biel");
    RZTournament tournament;
    settings.CopyTournamentTo(tournament);
    EXPECT_LT(tournament.Title.Len(), 100u) << "cut to the record's length";
    EXPECT_EQ(tournament.Place, SString("Biel"));
    // The record keeps its date as a packed number, which GetWord gives for the settings' date
    // object; 77 makes the way back below.
    EXPECT_EQ(tournament.Date, settings.tournamentDate.GetWord());
    tournament.Title = SString("Open");
    tournament.Date = 77;
    settings.TakeTournamentFrom(tournament);
    EXPECT_EQ(settings.tournamentTitle, SString("Open"));
    EXPECT_EQ(settings.tournamentDate.GetWord(), 77u);
}

} // namespace
