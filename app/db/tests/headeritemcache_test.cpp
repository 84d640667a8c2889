// The library records kept in memory for a reading run answer as the library files do.
#include "app/db/libraries/headeritemcache.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names a loaded header shows: players, tournament and year.
std::string HeaderNames(RzgDatabase& db, int n) {
    GameHeader header;
    if (db.LoadHeader(n, &header) != 0)
        return "unreadable";
    return std::string(header.whitePlayer.GetDisplayName().GetStr()) + " / " +
           header.blackPlayer.GetDisplayName().GetStr() + " / " +
           header.tournament.GetDisplayNameWithYear().GetStr();
}

TEST(HeaderItemCache, AReadingRunShowsTheNamesOfTheLibraries) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("names.rzh"), true, false);
    // Forty games over fewer players and tournaments: most names are met again.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RZGame game = rzgtest::MakeGame(seed, 6, false);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
    std::vector<std::string> fromFiles;
    for (int n = 1; n <= 40; ++n)
        fromFiles.push_back(HeaderNames(db, n));
    db.KeepHeaderItems(true);
    for (int round = 0; round < 2; ++round)
        for (int n = 1; n <= 40; ++n)
            EXPECT_EQ(HeaderNames(db, n), fromFiles[static_cast<std::size_t>(n - 1)])
                << "round " << round << " game " << n;
    db.KeepHeaderItems(false);
    EXPECT_EQ(HeaderNames(db, 7), fromFiles[6]);
    EXPECT_NE(fromFiles[0], fromFiles[1]);
}

} // namespace
