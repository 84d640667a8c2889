// The header test of the search mask: ranges, results, text records, player names with their
// flags, patterns, free text and the reversed verdict.
#include "app/db/search/gamesearchmask.h"

#include "app/chess/gameheader.h"
#include "app/db/tests/searchtestgames.h"
#include "framework/base/datetime.h"

#include <gtest/gtest.h>

namespace {

// Players are given as "Last, First" or as a last name alone. Results follow the header's own
// numbers: the tests below treat 0 as a win for Black, 1 as a draw and 2 as a win for White.
GameHeader GameWith(const char* white, const char* black, int result) {
    GameHeader header;
    header.record.InitGame();
    header.whitePlayer = RZPlayer(SString(white));
    header.blackPlayer = RZPlayer(SString(black));
    header.SetResult(result);
    return header;
}

// InitText makes this a text record instead of a game, so the mask's tests of ratings and moves
// must refuse it, while textOnly and free text can still accept it.
GameHeader TextRecord(const char* title) {
    GameHeader header;
    header.record.InitText();
    header.title = title;
    return header;
}

// A mask with the header test switched on.
GameSearchMask HeaderMask() {
    GameSearchMask mask;
    // The tests of MatchHeader start from this switch and add one condition at a time, so a
    // refusal can be traced to that condition.
    mask.gameDataOn = 1;
    return mask;
}

TEST(GameSearchMaskHeader, NewMaskHasNoCriteriaAndTheCurrentYear) {
    const GameSearchMask mask;
    EXPECT_FALSE(mask.HasHeaderCriteria());
    EXPECT_FALSE(mask.HasCriteria());
    EXPECT_EQ(mask.yearMin, Date().GetYear());
    EXPECT_EQ(mask.yearMax, Date().GetYear());
    EXPECT_EQ(mask.players.ignoreColours, 1);
    // With no criteria set, a header passes; the year range stored in the mask does not count
    // until yearOn is set.
    EXPECT_TRUE(mask.MatchHeader(GameWith("A", "B", 1)));
}

// The first check uses the mask's starting range, whose lower end is 2500, so an unrated pair
// fails. The range 900 to 1000 then contains 999 but not 0, so a rating of zero taken literally
// would fail the second check.
TEST(GameSearchMaskHeader, RatingZeroCountsAs999) {
    GameSearchMask mask = HeaderMask();
    mask.eloOn = 1;
    mask.eloMode = GameSearchMask::kEloBoth;
    const GameHeader unrated = GameWith("A", "B", 1);
    EXPECT_FALSE(mask.MatchHeader(unrated));
    mask.eloMin = 900;
    mask.eloMax = 1000;
    EXPECT_TRUE(mask.MatchHeader(unrated));
}

TEST(GameSearchMaskHeader, RatingModes) {
    GameHeader header = GameWith("A", "B", 1);
    header.SetWhiteElo(2600);
    header.SetBlackElo(2300);
    GameSearchMask mask = HeaderMask();
    mask.eloOn = 1;
    mask.eloMin = 2400;
    mask.eloMax = 2700;
    // The range is 2400 to 2700. White's 2600 lies inside and Black's 2300 below it, so kEloOne
    // passes and kEloBoth fails. Mode 0 passes although one rating is outside.
    const struct {
        std::uint16_t mode;
        bool passes;
    } cases[] = {{0, true},
                 {GameSearchMask::kEloAverage, true}, // (2600 + 2300) / 2 = 2450
                 {GameSearchMask::kEloOne, true},
                 {GameSearchMask::kEloBoth, false}};
    for (const auto& c : cases) {
        mask.eloMode = c.mode;
        EXPECT_EQ(mask.MatchHeader(header), c.passes) << c.mode;
    }
    // The loop leaves kEloBoth set, so the text record is tried with that mode.
    EXPECT_FALSE(mask.MatchHeader(TextRecord("text"))) << "ratings need a game record";
}

// Each rating mode takes its range's ends and refuses one point beyond either: White 2600 and
// Black 2300, whose average is 2450.
TEST(GameSearchMaskHeader, RatingRangesHoldAtBothEnds) {
    GameHeader header = GameWith("A", "B", 1);
    header.SetWhiteElo(2600);
    header.SetBlackElo(2300);
    GameSearchMask mask = HeaderMask();
    mask.eloOn = 1;
    // Ranges of a single point, such as 2450 to 2450, show that both ends are included.
    // OneBetweenThem contains the average 2450 but neither rating, so it would pass if kEloOne
    // looked at the average or at the span between the players.
    const struct {
        const char* name;
        std::uint16_t mode;
        std::uint16_t min;
        std::uint16_t max;
        bool passes;
    } cases[] = {
        {"AverageAtBothEnds", GameSearchMask::kEloAverage, 2450, 2450, true},
        {"AverageBelowTheLeast", GameSearchMask::kEloAverage, 2451, 3000, false},
        {"AverageAboveTheMost", GameSearchMask::kEloAverage, 1000, 2449, false},
        {"BothAtTheEnds", GameSearchMask::kEloBoth, 2300, 2600, true},
        {"BothBlackBelowTheLeast", GameSearchMask::kEloBoth, 2301, 2600, false},
        {"BothWhiteAboveTheMost", GameSearchMask::kEloBoth, 2300, 2599, false},
        {"OneWhiteAtBothEnds", GameSearchMask::kEloOne, 2600, 2600, true},
        {"OneBlackAtBothEnds", GameSearchMask::kEloOne, 2300, 2300, true},
        {"OneAboveBoth", GameSearchMask::kEloOne, 2601, 3000, false},
        {"OneBelowBoth", GameSearchMask::kEloOne, 1000, 2299, false},
        {"OneBetweenThem", GameSearchMask::kEloOne, 2301, 2599, false},
    };
    // The mask is reused, so each round sets the mode and both ends; nothing carries over from the
    // case before.
    for (const auto& c : cases) {
        mask.eloMode = c.mode;
        mask.eloMin = c.min;
        mask.eloMax = c.max;
        EXPECT_EQ(mask.MatchHeader(header), c.passes) << c.name;
    }
}

// A result is accepted when the bit 1 << result is set: result 2 needs flag 4, and flags 7 lack
// the 8 that result 3 needs. Flags of 0 mean no condition on the result, not that no result is
// wanted.
TEST(GameSearchMaskHeader, ResultFlags) {
    GameSearchMask mask = HeaderMask();
    const struct {
        std::uint16_t flags;
        int result;
        bool passes;
    } cases[] = {{15, 3, true}, {7, 3, false}, {0, 3, true}, {1, 0, true},
                 {1, 2, false}, {4, 2, true},  {2, 1, true}, {8, 3, true}};
    for (const auto& c : cases) {
        mask.resultFlags = c.flags;
        EXPECT_EQ(mask.MatchHeader(GameWith("A", "B", c.result)), c.passes)
            << c.flags << " " << c.result;
    }
}

TEST(GameSearchMaskHeader, YearEcoAndMoveRanges) {
    GameHeader header = GameWith("A", "B", 1);
    header.SetDate(searchtest::YearDate(1995));
    // A letter spans 12800 values and ten codes span 1280, so B20 is 128 + 12800 + 2560 = 15488.
    header.SetEco(128 + 12800 * 1 + 1280 * 2); // B20
    // The move range below is tested against this value, which equals movesMax and so checks that
    // the upper end is included.
    header.SetLastByte(30);
    GameSearchMask mask = HeaderMask();
    mask.yearOn = 1;
    mask.yearMin = 1990;
    mask.yearMax = 1995;
    EXPECT_TRUE(mask.MatchHeader(header));
    mask.yearMax = 1994;
    EXPECT_FALSE(mask.MatchHeader(header));
    // The year test must be off from here on, because the limit of 1994 left behind would refuse
    // the header whatever the ECO range says.
    mask.yearOn = 0;
    mask.ecoOn = 1;
    mask.ecoMin = 128 + 12800;        // B00
    // This makes the range 12928 to 14207, which ends before the header's 15488.
    mask.ecoMax = 128 + 12800 + 1279; // B09
    EXPECT_FALSE(mask.MatchHeader(header));
    // The upper end becomes 25727, the last value of the letter B, so B20 now lies inside.
    mask.ecoMax = 128 + 2 * 12800 - 1;
    EXPECT_TRUE(mask.MatchHeader(header));
    mask.ecoOn = 0;
    mask.movesOn = 1;
    mask.movesMin = 20;
    mask.movesMax = 30;
    EXPECT_TRUE(mask.MatchHeader(header));
    EXPECT_FALSE(mask.MatchHeader(TextRecord("x"))) << "with movesOn a text record always fails";
}

// textOnly is a criterion of its own: it needs no other field to be filled, and it refuses a game
// that would pass an otherwise empty mask.
TEST(GameSearchMaskHeader, TextOnlyPassesTextRecordsAlone) {
    GameSearchMask mask = HeaderMask();
    mask.textOnly = 1;
    EXPECT_TRUE(mask.HasHeaderCriteria());
    EXPECT_TRUE(mask.MatchHeader(TextRecord("Opening notes")));
    EXPECT_FALSE(mask.MatchHeader(GameWith("A", "B", 1)));
}

TEST(GameSearchMaskHeader, PlayersWithColoursExchanged) {
    GameSearchMask mask = HeaderMask();
    // Set takes White's last and first name, Black's last and first name, then ignoreColours and
    // winnerOnly. An empty last name leaves that side open.
    mask.players.Set("vandrell", "", "", "", true, false);
    // The last names are optional values, so the test has to stop here if none was stored, before
    // the next line dereferences it.
    ASSERT_TRUE(mask.players.whiteLast.has_value());
    EXPECT_STREQ(mask.players.whiteLast->GetStr(), "Vandrell");
    EXPECT_TRUE(mask.MatchHeader(GameWith("Vandrell, Mira", "Oster, Kai", 1)));
    EXPECT_TRUE(mask.MatchHeader(GameWith("Oster, Kai", "Vandrell, Mira", 1)));
    // Clearing the flag alone ties the name to White again; the names need not be set anew.
    mask.players.ignoreColours = 0;
    EXPECT_FALSE(mask.MatchHeader(GameWith("Oster, Kai", "Vandrell, Mira", 1)));
}

// A last name's first character is raised when it is a letter a to z, the ends included, for
// either colour; the characters just outside the letters stay as typed.
TEST(GameSearchMaskHeader, OnlyALowerCaseFirstLetterIsRaised) {
    // The backquote stands just before a in ASCII and the brace just after z, so these two cases
    // catch a range test that is off by one at either end.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"anand", "Anand"}, {"zhu", "Zhu"}, {"`x", "`x"}, {"{x", "{x"}, {"Anand", "Anand"}};
    for (const auto& c : cases) {
        PlayerCriterion players;
        players.Set(c.typed, "", c.typed, "", false, false);
        ASSERT_TRUE(players.whiteLast.has_value() && players.blackLast.has_value()) << c.typed;
        EXPECT_STREQ(players.whiteLast->GetStr(), c.kept) << c.typed;
        EXPECT_STREQ(players.blackLast->GetStr(), c.kept) << c.typed;
    }
}

// "Mi" accepts Mira and refuses Lena. A player stored without a first name is refused as well,
// since there is nothing for the prefix to match.
TEST(GameSearchMaskHeader, FirstNameIsAPrefix) {
    GameSearchMask mask = HeaderMask();
    mask.players.Set("Vandrell", "Mi", "", "", false, false);
    EXPECT_TRUE(mask.MatchHeader(GameWith("Vandrell, Mira", "Oster, Kai", 1)));
    EXPECT_FALSE(mask.MatchHeader(GameWith("Vandrell, Lena", "Oster, Kai", 1)));
    EXPECT_FALSE(mask.MatchHeader(GameWith("Vandrell", "Oster, Kai", 1)));
}

TEST(GameSearchMaskHeader, WinnerOnly) {
    GameSearchMask mask = HeaderMask();
    mask.players.Set("Vandrell", "", "", "", false, true);
    EXPECT_TRUE(mask.MatchHeader(GameWith("Vandrell", "Oster", 2)));
    EXPECT_FALSE(mask.MatchHeader(GameWith("Vandrell", "Oster", 1)));
    EXPECT_FALSE(mask.MatchHeader(GameWith("Oster", "Vandrell", 0)));
    // With colours ignored, the named player may win from either side, so result 0 passes with
    // Vandrell as Black. Result 2 fails because there the opponent won.
    mask.players.ignoreColours = 1;
    EXPECT_TRUE(mask.MatchHeader(GameWith("Oster", "Vandrell", 0)));
    EXPECT_FALSE(mask.MatchHeader(GameWith("Oster", "Vandrell", 2)));
    // Both colours named: no game is won by both sides.
    mask.players.Set("Vandrell", "", "Oster", "", true, true);
    for (int result = 0; result < 4; ++result) {
        EXPECT_FALSE(mask.MatchHeader(GameWith("Vandrell", "Oster", result))) << result;
        EXPECT_FALSE(mask.MatchHeader(GameWith("Oster", "Vandrell", result))) << result;
    }
}

// One pattern is tried against both the title and the place, and it may match inside the text:
// "Open" is found in the title and "Harbour" in the place.
TEST(GameSearchMaskHeader, TournamentTitleOrPlaceAndAnnotator) {
    GameHeader header = GameWith("A", "B", 1);
    header.tournament = RZTournament(SString("Spring Open"), SString("Harbourtown"), 0);
    header.annotator = RZAnnotator(SString("Lindqvist"));
    GameSearchMask mask = HeaderMask();
    mask.tournament = "Open";
    EXPECT_TRUE(mask.MatchHeader(header));
    mask.tournament = "Harbour";
    EXPECT_TRUE(mask.MatchHeader(header));
    mask.tournament = "Winter";
    EXPECT_FALSE(mask.MatchHeader(header));
    // The tournament pattern has to be emptied first, as "Winter" would go on refusing the header
    // before the annotator could decide.
    mask.tournament = SString();
    // The closing quote is not looked for as a character: the name contains none and still
    // matches.
    mask.annotator = "qvist\"";
    EXPECT_TRUE(mask.MatchHeader(header));
    mask.annotator = "Berg";
    EXPECT_FALSE(mask.MatchHeader(header));
}

// "Open" and 95 stars make exactly 99 characters, so "zzz" is cut off and the stars match the
// empty rest. With 94 stars the first z is the 99th character and stays in the pattern, and the
// title has no z. The place is empty so that it cannot match instead.
TEST(GameSearchMaskHeader, LongPatternsAreCutTo99Characters) {
    GameHeader header = GameWith("A", "B", 1);
    header.tournament = RZTournament(SString("Spring Open"), SString(), 0);
    GameSearchMask mask = HeaderMask();
    // The characters behind the 99th ("zzz") take no part in the match.
    mask.tournament = SString(("Open" + std::string(95, '*') + "zzz").c_str());
    EXPECT_TRUE(mask.MatchHeader(header));
    mask.tournament = SString(("Open" + std::string(94, '*') + "zzz").c_str());
    EXPECT_FALSE(mask.MatchHeader(header));
}

TEST(GameSearchMaskHeader, FreeTextSearchesEveryField) {
    GameHeader header = GameWith("Vandrell, Mira", "Oster, Kai", 1);
    header.source.SetName("Chess Weekly");
    // A date is packed as year << 9, month << 5 and day, here 14 March 2001. The search for "2001"
    // shows that it is compared as text.
    header.SetDate((2001 << 9) | (3 << 5) | 14);
    for (const char* text : {"Mira", "Kai", "Weekly", "2001", ""})
        EXPECT_TRUE(MatchHeaderText(text, header)) << text;
    // The search respects case: the source is "Chess Weekly".
    EXPECT_FALSE(MatchHeaderText("weekly", header));
    EXPECT_TRUE(MatchHeaderText("Notes", TextRecord("Opening Notes")));
    GameSearchMask mask = HeaderMask();
    mask.freeText = "Oster";
    EXPECT_TRUE(mask.MatchHeader(header));
    mask.freeText = "Nobody";
    EXPECT_FALSE(mask.MatchHeader(header));
}

// The verdict is turned after the conditions have been tested. A White win meets the result flag
// and therefore fails, and a Black win passes. Without any flag a header would pass, so inverting
// refuses it.
TEST(GameSearchMaskHeader, InvertHeaderTurnsEveryVerdict) {
    GameSearchMask mask = HeaderMask();
    mask.resultFlags = GameSearchMask::kResultWhiteWins;
    mask.invertHeader = 1;
    EXPECT_FALSE(mask.MatchHeader(GameWith("A", "B", 2)));
    EXPECT_TRUE(mask.MatchHeader(GameWith("A", "B", 0)));
    mask.resultFlags = 0;
    EXPECT_FALSE(mask.MatchHeader(GameWith("A", "B", 0))) << "a passing header fails";
}

// HasHeaderCriteria looks at what the fields contain, IsHeaderSearchOn at whether the header test
// is switched on. The free text alone therefore satisfies the first but not the second.
TEST(GameSearchMaskHeader, SwitchesTellTheKindOfSearch) {
    GameSearchMask mask;
    mask.freeText = "x";
    EXPECT_TRUE(mask.HasHeaderCriteria());
    EXPECT_FALSE(mask.IsHeaderSearchOn());
    EXPECT_TRUE(mask.HasCriteria());
    mask.freeText = SString();
    mask.annotations.medals = 8;
    EXPECT_FALSE(mask.HasCriteria()) << "medals count only when switched on";
    mask.medalsOn = 1;
    EXPECT_TRUE(mask.HasCriteria());
    EXPECT_FALSE(mask.AllowsBoosterSearch());
    mask.medalsOn = 0;
    mask.materialOn = mask.positionOn = 1;
    EXPECT_TRUE(mask.AllowsBoosterSearch());
    mask.checkOn = 1;
    EXPECT_FALSE(mask.AllowsBoosterSearch()) << "the booster cannot test the final position";
    mask.checkOn = 0;
    // combined is a stored value, so UpdateCombined has to follow a change of the switches. It
    // gives 1 with material and position both on, and 0 once material is left alone.
    mask.UpdateCombined();
    EXPECT_EQ(mask.combined, 1);
    mask.positionOn = 0;
    mask.UpdateCombined();
    EXPECT_EQ(mask.combined, 0);
}

TEST(GameSearchMaskHeader, ResetKeepsIncludeLinesAndCopiesAreIndependent) {
    GameSearchMask mask = HeaderMask();
    mask.players.Set("Vandrell", "", "", "", false, true);
    mask.tournament = "Open";
    mask.eloOn = mask.mateOn = mask.invertHeader = mask.includeLines = 1;
    mask.eloMin = 100;
    mask.manoeuvre.stepCount = 2;
    // The copy is taken before Reset, so its names, texts and steps would change with the mask if
    // the two shared storage.
    const GameSearchMask copy = mask;
    mask.Reset();
    EXPECT_FALSE(mask.HasCriteria());
    EXPECT_EQ(mask.includeLines, 1);
    EXPECT_EQ(mask.invertHeader, 0);
    // Reset restores the starting value of 2500 rather than zero.
    EXPECT_EQ(mask.eloMin, 2500);
    EXPECT_EQ(mask.manoeuvre.stepCount, 0);
    EXPECT_FALSE(mask.players.IsSet());
    EXPECT_TRUE(copy.players.IsSet());
    EXPECT_STREQ(copy.tournament.GetStr(), "Open");
    EXPECT_EQ(copy.eloMin, 100);
    EXPECT_EQ(copy.manoeuvre.stepCount, 2);
    EXPECT_EQ(copy.mateOn, 1);
}

TEST(PlayerCriterion, NamesFlagsAndPlayers) {
    PlayerCriterion players;
    EXPECT_EQ(players.CountNames(), 0);
    players.Set("", "", "oster", "Kai", true, true);
    EXPECT_EQ(players.CountNames(), 1);
    // Bit 0 holds ignoreColours and bit 1 winnerOnly, so both together give 3.
    EXPECT_EQ(players.GetFlags(), 3);
    RZPlayer player;
    // Index 0 is White and 1 is Black. MakePlayer reports false for White because no name was
    // given.
    EXPECT_FALSE(players.MakePlayer(0, player));
    ASSERT_TRUE(players.MakePlayer(1, player));
    EXPECT_STREQ(player.LastName.GetStr(), "Oster");
    EXPECT_STREQ(player.FirstName.GetStr(), "Kai");
    players.SetFlags(0);
    EXPECT_EQ(players.ignoreColours, 0);
    EXPECT_EQ(players.winnerOnly, 0);
    players.Clear();
    EXPECT_FALSE(players.IsSet());
    // Clear returns to the starting state, where colours are ignored, and not to flags of 0.
    EXPECT_EQ(players.GetFlags(), 1);
}

} // namespace
