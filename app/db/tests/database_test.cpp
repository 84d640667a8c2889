// Kind codes and the tournament neighbourhoods of the abstract database.
#include "app/db/database/database.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

TEST(Database, KindExtensions) {
    const struct {
        int kind;
        const char* extension;
    } cases[] = {{1, "rzh"}, {2, "rzf"},      {3, "pgn"}, {7, "nnn"},
                 {10, ""},   {14, "rtg-960"}, {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(DatabaseKindExtension(c.kind).GetStr()), c.extension) << c.kind;
    for (int kind : {4, 13, 14, 15, 16})
        EXPECT_TRUE(IsBookKind(kind)) << kind;
    for (int kind : {1, 3, 12, 17})
        EXPECT_FALSE(IsBookKind(kind)) << kind;
}

TEST(Database, TournamentBoundariesAndNeighbours) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    // Games 1-4 in "Open (A)" and game 7 in "Open" share the key "Open 2001"; games 5-6 are
    // in "Cup" 2001.
    const char* events[] = {"Open (A)", "Open (A)", "Open (A)", "Open (A)", "Cup", "Cup", "Open"};
    for (int i = 0; i < 7; ++i) {
        RZGame game = rzgtest::MakeGame(static_cast<unsigned>(i + 1), 10, false);
        game.header.tournament = RZTournament(SString(events[i]), 2001);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    EXPECT_EQ(db.FindTournamentBoundary(1, true), 1);
    EXPECT_EQ(db.FindTournamentBoundary(2, true), 5);
    EXPECT_EQ(db.FindTournamentBoundary(5, false), 1);
    EXPECT_EQ(db.FindTournamentBoundary(6, true), 7);
    EXPECT_EQ(db.FindTournamentBoundary(8, true), 8);
}

// A backslash in a database's name is part of the name, as on Linux: every member file carries
// it, and no folder is made of what stands before it.
TEST(Database, ABackslashInTheNameIsPartOfTheFileName) {
    ScratchDir dir;
    {
        RzgDatabase db(dir.SPath("back\\slash.rzh"), true, false);
        RZGame game = rzgtest::MakeGame(1, 10, false);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path("back\\slash.rzh")));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path("back\\slash.rzg")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("back")));
    RzgDatabase again(dir.SPath("back\\slash.rzh"), false, false);
    EXPECT_EQ(again.GetGameCount(), 1);
}

// Games count from 1: number 0 (the file header's record) and a number past the last load
// nothing and say so; the first and the last game load.
TEST(Database, OnlyTheStoredGamesNumbersLoad) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("db.rzh"), true, false);
    for (unsigned i = 1; i <= 2; ++i) {
        RZGame game = rzgtest::MakeGame(i, 10, false);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    for (const int n : {1, 2}) {
        RZGame game;
        EXPECT_EQ(db.LoadGame(n, &game, 0), 0) << n;
        GameHeader header;
        EXPECT_EQ(db.ReadHeader(n, &header), 0) << n;
    }
    for (const int n : {-1, 0, 3}) {
        RZGame game;
        EXPECT_EQ(db.LoadGame(n, &game, 0), EC_READ_FAILED) << n;
        GameHeader header;
        EXPECT_EQ(db.LoadHeader(n, &header), EC_READ_FAILED) << n;
        EXPECT_EQ(db.ReadHeader(n, &header), EC_READ_FAILED) << n;
    }
}
