// The position signature a booster stores per game: the players' name letters of the older
// format and the pawn counts of the game's last position, each a known byte.
#include "app/db/search/positionsignature.h"

#include "app/chess/rzgame.h"
#include "app/chess/rzplayer.h"
#include "app/db/tests/searchtestgames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

// A named namespace: the test programs compile in batches that share file-local names.
namespace signaturetest {

// The older format marks each letter A to X of both short names; the comma and the blank mark
// none, and Y and Z count as X.
TEST(PositionSignature, TheOlderFormatMarksTheLettersOfBothNames) {
    RZGame game = searchtest::PlayedGame({"e2e4"});
    game.header.whitePlayer = RZPlayer(SString("Abc, D"));
    game.header.blackPlayer = RZPlayer(SString("Yz, E"));
    const PositionSignature older = PositionSignature::FromGame(game, false);
    EXPECT_EQ(older.nameLetters, (std::array<std::uint8_t, 4>{0x1F, 0x00, 0x80, 0x00}));
    const PositionSignature native = PositionSignature::FromGame(game, true);
    EXPECT_EQ(native.nameLetters, (std::array<std::uint8_t, 4>{}));
}

// The pawn counts (White in the low nibble, Black in the high one, each at most 7) are those
// of the last position, counted again after every capture: a game that ends with White's or
// with Black's capture.
TEST(PositionSignature, PawnCountsFollowTheLastCapture) {
    const struct {
        const char* name;
        RZGame game;
        std::uint8_t counts;
    } cases[] = {
        {"WhiteTakesLast", searchtest::PlayedGame({"e2e4", "d7d5", "e4d5", "c7c6", "d5c6"}), 0x67},
        {"BlackTakesLast", searchtest::PlayedGame({"d2d4", "e7e5", "e2e4", "e5d4", "c2c3", "d4c3"}),
         0x76},
        {"NoCapture", searchtest::PlayedGame({"e2e4", "e7e5"}), 0x77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PositionSignature::FromGame(c.game, true).pawnCounts, c.counts) << c.name;
}

} // namespace signaturetest
