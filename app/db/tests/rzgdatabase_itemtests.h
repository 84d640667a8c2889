#pragma once
// Small native databases with chosen headers for the tests of sorting, library items, texts,
// media and imports.
#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rztournament.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/libmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace itemtest {

// The header fields a test game is made with.
struct GameFixture {
    const char* white = "Alpha, Al";
    const char* black = "Beta, Bo";
    const char* event = "Open";
    int year = 2000;
    int round = 1;
    int subRound = 0;
    std::uint32_t eco = 0;
};

// A short game with the given players, tournament, year, round and ECO code.
inline RZGame MakeFixtureGame(const GameFixture& fixture, unsigned seed = 7) {
    RZGame game = rzgtest::MakeGame(seed, 6, false);
    GameHeader& header = game.header;
    header.whitePlayer = RZPlayer(SString(fixture.white));
    header.blackPlayer = RZPlayer(SString(fixture.black));
    header.tournament = RZTournament(SString(fixture.event), fixture.year);
    header.SetRoundAndSubRound(static_cast<std::uint8_t>(fixture.round),
                               static_cast<std::uint8_t>(fixture.subRound));
    header.SetDate(fixture.year << 9);
    header.SetEco(fixture.eco);
    return game;
}

// Appends one game per fixture; item i + 1 is fixture i.
inline void AppendFixtureGames(RzgDatabase& db, const std::vector<GameFixture>& fixtures) {
    unsigned seed = 1;
    for (const GameFixture& fixture : fixtures) {
        RZGame game = MakeFixtureGame(fixture, seed++);
        ASSERT_EQ(db.AppendGame(&game), 0);
    }
}

// The library index of the player with that "Last, First" name, -1 when it has none.
inline std::int32_t PlayerIndex(RzgDatabase& db, const char* name) {
    std::int32_t index = -1;
    if (db.libraries->FindItem(1, RZPlayer(SString(name)), index) != 0)
        return -1;
    return index;
}

} // namespace itemtest
