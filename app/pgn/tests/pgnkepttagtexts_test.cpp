// The tag texts a header keeps beside its fields: the PlyCount tag read, the form of a Date, an
// ECO the word gives back otherwise, and the marks of what the reader filled in, each as the
// writer asks for it while the fields are unchanged and once they were changed.
#include "app/pgn/pgnkepttagtexts.h"

#include <gtest/gtest.h>

#include <string>

#include "app/chess/ecocode.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzteam.h"
#include "app/core/nations/nationtable.h"

namespace {

// A header of a game: only a game's header holds a date and an ECO word.
GameHeader GameHeaderOfAGame() {
    GameHeader header;
    header.record.kindWord = HeaderRecord::KindGame;
    return header;
}

struct PlyCountCase {
    const char* name;
    std::int64_t read;   // the PlyCount value read, -1 without the tag
    int readPlies;       // the main line's plies when read
    int plies;           // the main line's plies when written
    const char* written; // the tag's text then, empty for none
};

const PlyCountCase kPlyCountCases[] = {
    {"NoTagGivesNone", -1, 4, 4, ""},
    {"ZeroForAGameWithoutMoves", 0, 0, 0, "0"},
    {"EqualToTheMainLine", 4, 4, 4, "4"},
    {"OtherThanTheMainLineKept", 17, 1, 1, "17"},
    {"MainLineChangedSinceGivesItsPlies", 17, 1, 2, "2"},
    {"LargestValueKept", 2047, 1, 1, "2047"},
    {"ValueBeyond11BitsGivesThePlies", 2048, 1, 1, "1"},
};

class PgnKeptPlyCount : public testing::TestWithParam<PlyCountCase> {};

TEST_P(PgnKeptPlyCount, WrittenAsReadWhileTheMainLineIsUnchanged) {
    const PlyCountCase& c = GetParam();
    GameHeader header;
    PgnKeptTagTexts::KeepPlyCount(header, c.read, c.readPlies);
    EXPECT_EQ(PgnKeptTagTexts::PlyCountText(header, c.plies, false), c.written);
    // Asked for always, a game read without the tag gets its plies.
    EXPECT_EQ(PgnKeptTagTexts::PlyCountText(header, c.plies, true),
              c.read < 0 ? std::to_string(c.plies) : c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnKeptPlyCount, testing::ValuesIn(kPlyCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
    const char* name;
    const char* read;    // the Date value read
    std::int32_t date;   // the packed date
    const char* written; // the Date tag's text
};

constexpr std::int32_t Packed(int year, int month, int day) {
    return year << 9 | month << 5 | day;
}

const DateCase kDateCases[] = {
    {"YearAlone", "1957", Packed(1957, 0, 0), "1957"},
    {"YearAloneUnknown", "????", 0, "????.??.??"},
    {"MonthAndDayOfOneDigit", "1957.3.9", Packed(1957, 3, 9), "1957.3.9"},
    {"MonthAndDayOfTwoDigits", "1957.03.09", Packed(1957, 3, 9), "1957.03.09"},
    {"DayOfOneDigitAlone", "1957.11.9", Packed(1957, 11, 9), "1957.11.9"},
    {"MonthOfOneDigitAlone", "1957.3.19", Packed(1957, 3, 19), "1957.3.19"},
    {"TwoDigitPartsOfTheLastMonthAndDay", "1957.12.31", Packed(1957, 12, 31), "1957.12.31"},
    {"ZeroIsNoPartOfOneDigit", "1957.0.0", Packed(1957, 0, 0), "1957.??.??"},
};

class PgnKeptDateForm : public testing::TestWithParam<DateCase> {};

TEST_P(PgnKeptDateForm, WrittenInTheFormRead) {
    GameHeader header;
    PgnKeptTagTexts::KeepDateForm(header, GetParam().read);
    EXPECT_EQ(PgnKeptTagTexts::DateText(header, GetParam().date), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Cases, PgnKeptDateForm, testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An ECO the word gives back otherwise is kept while the word is unchanged; an edited word gives
// its own text, and no word no ECO.
TEST(PgnKeptEco, KeptWhileTheWordIsUnchanged) {
    GameHeader header = GameHeaderOfAGame();
    header.SetEcoWord(EcoCodeFromText("E04", false));
    PgnKeptTagTexts::KeepEco(header, "E04b");
    EXPECT_EQ(PgnKeptTagTexts::EcoText(header), "E04b");
    header.SetEcoWord(EcoCodeFromText("B12", false));
    EXPECT_EQ(PgnKeptTagTexts::EcoText(header), "B12");
    header.SetEcoWord(0);
    EXPECT_EQ(PgnKeptTagTexts::EcoText(header), "");
}

// A Date filled from the EventDate's year stays so while the game's date is that year; a date
// set since is the game's own. Without the mark it is always the game's own.
TEST(PgnKeptFilledTags, DateFromEventDateWhileItIsStillTheEventsYear) {
    for (const bool marked : {true, false}) {
        GameHeader header = GameHeaderOfAGame();
        PgnKeptTagTexts::MarkFilledTags(header, false, false, marked);
        header.tournament.Date = static_cast<std::uint32_t>(Packed(1999, 5, 1));
        header.SetDate(Packed(1999, 0, 0));
        EXPECT_EQ(PgnKeptTagTexts::IsDateFromEventDate(header), marked);
        header.SetDate(Packed(2000, 0, 0));
        EXPECT_FALSE(PgnKeptTagTexts::IsDateFromEventDate(header)) << marked;
    }
}

// A team country found from the team's name stays so while the name names that country; with
// another country, no country or without the mark it is the team's own. (The nations named here
// have their English names in the table, which needs no message texts.)
TEST(PgnKeptFilledTeams, CountryFromNameWhileTheNameNamesIt) {
    const auto soviet = static_cast<std::uint8_t>(NationFromCountryName(SString("Soviet Union")));
    const auto czech = static_cast<std::uint8_t>(NationFromCountryName(SString("Czechoslovakia")));
    ASSERT_NE(soviet, 0);
    ASSERT_NE(czech, 0);
    for (const bool white : {true, false}) {
        for (const bool marked : {true, false}) {
            GameHeader header;
            RZTeam& team = white ? header.whiteTeam : header.blackTeam;
            team.SetName(SString("Soviet Union"));
            PgnKeptTagTexts::MarkFilledTeam(header, white, false, marked);
            team.Country = soviet;
            EXPECT_EQ(PgnKeptTagTexts::IsTeamCountryFromName(header, white), marked) << white;
            EXPECT_FALSE(PgnKeptTagTexts::IsTeamCountryFromName(header, !white)) << white;
            team.Country = czech;
            EXPECT_FALSE(PgnKeptTagTexts::IsTeamCountryFromName(header, white)) << white;
            team.Country = 0;
            team.SetName(SString("Westend"));
            EXPECT_FALSE(PgnKeptTagTexts::IsTeamCountryFromName(header, white)) << white;
        }
    }
}

} // namespace
