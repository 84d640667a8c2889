// The texts a printout takes from a game: the date as far as it is known, the game's title from
// the players' last names and the tournament, and the job's title with its fallback.
#include "app/printing/printedtexts.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A day or month of 0 is unknown and drops out together with its dot. Without a year nothing is
// printed, even when day and month are known.
TEST(PrintedTexts, TheDateAsFarAsItIsKnown) {
    const struct {
        int day, month, year;
        const char* text;
    } cases[] = {
        {17, 8, 1957, "17.8.1957"}, {0, 8, 1957, "8.1957"}, {0, 0, 1957, "1957"},
        {1, 1, 1957, "1.1.1957"},   {17, 8, 0, ""},
    };
    for (const auto& c : cases) {
        PackedDate date;
        date.SetFields(c.day, c.month, c.year);
        EXPECT_EQ(std::string(PrintedDateText(date.GetWord()).GetStr()), c.text)
            << c.day << "." << c.month << "." << c.year;
    }
}

// The dash appears only between two names and the comma only between a player and the event, so a
// missing part leaves no stray separator. With nothing known the title is empty, which the job
// title's fallback relies on.
TEST(PrintedTexts, TheGameTitleJoinsTheKnownParts) {
    const struct {
        const char* white;
        const char* black;
        const char* event;
        const char* title;
    } cases[] = {
        {"Fischer", "Tal", "Candidates", "Fischer - Tal, Candidates"},
        {"Fischer", "", "Candidates", "Fischer, Candidates"},
        {"", "Tal", "", "Tal"},
        {"", "", "Candidates", "Candidates"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        GameHeader header;
        header.whitePlayer = RZPlayer(SString(c.white), SString(""));
        header.blackPlayer = RZPlayer(SString(c.black), SString(""));
        header.tournament = RZTournament(SString(c.event), 0);
        EXPECT_EQ(std::string(PrintedGameTitle(header).GetStr()), c.title) << c.title;
    }
}

TEST(PrintedTexts, AJobWithoutATitleTakesItsMessage) {
    constexpr std::int32_t kJobMessage = 1951;
    // Read from the catalog rather than spelled out, so the test doesn't depend on the message's
    // wording.
    const std::string fallback = GetPlainMessageText(kJobMessage).GetStr();
    EXPECT_EQ(std::string(PrintedJobTitle(nullptr, kJobMessage).GetStr()), fallback);
    // A cursor on a game with an empty header gives an empty title, which must fall back just as a
    // null cursor does.
    RZGame game;
    GameCursor cursor(&game);
    EXPECT_EQ(std::string(PrintedJobTitle(&cursor, kJobMessage).GetStr()), fallback);
    // The cursor was built before this change and still yields the new name, so the title is taken
    // from the game's header at the time of the call.
    game.header.whitePlayer = RZPlayer(SString("Fischer"), SString(""));
    EXPECT_EQ(std::string(PrintedJobTitle(&cursor, kJobMessage).GetStr()), "Fischer");
}

} // namespace
