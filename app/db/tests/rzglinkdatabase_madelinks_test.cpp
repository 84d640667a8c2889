// Links the editor's commands make to a game and to a text of a native database lead back to
// that game and that text: the game link finds its game by its header, the text link its text
// by title and tournament; the database lists its texts for the text link's choice.
#include "app/db/database/rzglinkdatabase.h"

#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/gamelink.h"
#include "app/editor/linkmaker.h"
#include "app/editor/rztextitem.h"
#include "app/editor/textlink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text of the tournament with the title.
RZTextItem TextOf(const char* title, const RZTournament& tournament) {
    RZTextItem text;
    text.SetTitle(SString(title), 0);
    text.SetText(SString("body"), 0);
    text.header.tournament = tournament;
    return text;
}

class MadeLinks : public ::testing::Test {
protected:
    void SetUp() override {
        GameFixture second;
        second.white = "Addison";
        second.black = "Fischer";
        second.round = 2;
        AppendFixtureGames(db, {GameFixture{}, second, GameFixture{}});
        RZTextItem notes =
            TextOf("Notes", RZTournament(SString("Open"), SString("Bled"), 1961u << 9));
        ASSERT_EQ(db.AppendTextItem(&notes), 0);
        RZTextItem plain = TextOf("Plain", RZTournament());
        ASSERT_EQ(db.AppendTextItem(&plain), 0);
    }

    ScratchDir dir;
    RzgDatabase db{dir.SPath("made.rzh"), true, false};
    RzgLinkDatabase links{db};
};

TEST_F(MadeLinks, AGameLinkFindsItsGameAndATextLinkItsText) {
    const std::unique_ptr<AHyperLink> game = LinkMaker::ToGame(links, 2);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsGameLink());
    GameHeader wanted = *static_cast<GameLink&>(*game).GetReferenceHeader();
    EXPECT_EQ(links.FindByHeader(wanted, false), 2);
    EXPECT_NE(std::string(game->GetText().GetStr()).find("Addison"), std::string::npos)
        << game->GetText().GetStr();
    // Each text, with its tournament and without one.
    for (const int number : {4, 5}) {
        SCOPED_TRACE(number);
        const std::unique_ptr<AHyperLink> text = LinkMaker::ToText(links, number);
        ASSERT_NE(text, nullptr);
        auto& made = static_cast<TextLink&>(*text);
        RZTournament tournament(made.GetTournamentTitle(), made.GetTournamentPlace(),
                                std::uint32_t(made.GetTournamentYear()) << 9);
        EXPECT_EQ(links.FindText(made.GetTitle(), tournament), number);
    }
    EXPECT_STREQ(static_cast<TextLink&>(*LinkMaker::ToText(links, 4)).GetText().GetStr(),
                 "Notes (Open Bled)");
}

// A game number is no text and a text number no game; a number beyond the items is neither.
TEST_F(MadeLinks, ANumberOfAnotherKindOrBeyondTheItemsMakesNoLink) {
    EXPECT_EQ(LinkMaker::ToGame(links, 4), nullptr);
    EXPECT_EQ(LinkMaker::ToText(links, 1), nullptr);
    for (const int number : {0, 6, -1}) {
        EXPECT_EQ(LinkMaker::ToGame(links, number), nullptr) << number;
        EXPECT_EQ(LinkMaker::ToText(links, number), nullptr) << number;
    }
}

TEST_F(MadeLinks, TheDatabaseListsItsTextsInOrder) {
    const std::vector<LinkMaker::TextChoice> texts = LinkMaker::TextsOf(links);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].number, 4);
    EXPECT_STREQ(texts[0].title.GetStr(), "Notes");
    EXPECT_EQ(texts[1].number, 5);
    EXPECT_STREQ(texts[1].title.GetStr(), "Plain");
}

} // namespace
