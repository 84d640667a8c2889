// Game selection and line to book: the games offered by their players with the entry for no
// game last, the chosen entry's game number, and the book marks shown and written back.
#include "app/dbwindow/search/clinetobookdia.h"
#include "app/dbwindow/search/gameselectiondia.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/settings/bookparams.h"

namespace {

using namespace plat;

TEST(GameSelectionTest, AnEmptyDatabaseOffersOnlyNoGame) {
    // Locals are destroyed in reverse order, so dir, declared first, outlives the database whose
    // file lies in it.
    ScratchDir dir;
    RzgDatabase empty(dir.SPath("empty.rzh"), true, false);
    GameSelectionDia selection(&empty);
    EXPECT_EQ(selection.GetGameCount(), 0);
    // With no games the entry for no game sits at index 0, so the same index that means the first
    // game in a filled list answers 0 here.
    EXPECT_EQ(selection.GetInt(SString(GameSelectionDia::kListName)), 0);
    EXPECT_EQ(selection.GetSelectedGame(), 0);
    GameSelectionDia none(nullptr);
    EXPECT_EQ(none.GetSelectedGame(), 0);
}

// The function returns void because ASSERT_EQ needs that. A failed assertion leaves only this
// helper and the calling test runs on, so the callers check the number of games or entries
// themselves.
void AppendTenGames(RzgDatabase& games) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        RZGame game = rzgtest::MakeGame(seed, 6, false);
        ASSERT_EQ(games.AppendGame(&game), 0);
    }
}

// Every game is offered, the last one included, and the entry for no game comes after it.
TEST(GameSelectionTest, EveryGameIsOfferedBeforeNoGame) {
    ScratchDir dir;
    RzgDatabase games(dir.SPath("ten.rzh"), true, false);
    AppendTenGames(games);
    GameSelectionDia selection(&games);
    std::vector<SString> entries;
    ASSERT_TRUE(selection.FindVariable(SString(GameSelectionDia::kListName))
                    ->GetChoiceEntries(false, entries));
    // Ten games and the entry for no game make 11. The size is asserted because indexes 9 and 10
    // are read next.
    ASSERT_EQ(entries.size(), 11u);
    // An opening parenthesis marks the entry for no game; index 9 is the tenth game and must not
    // have it.
    EXPECT_NE(entries[9].GetStr()[0], '(') << entries[9].GetStr();
    EXPECT_EQ(entries[10].GetStr()[0], '(') << entries[10].GetStr();
}

// index counts list entries from 0 while game counts from 1, so index 2 answers game 3. Index 10,
// just past the ten games, answers 0.
struct ChoiceCase {
    const char* name;
    int index;
    int game;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class GameChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(GameChoiceTest, AnswersTheChosenGame) {
    ScratchDir dir;
    RzgDatabase games(dir.SPath("ten.rzh"), true, false);
    AppendTenGames(games);
    GameSelectionDia selection(&games);
    ASSERT_EQ(selection.GetGameCount(), 10);
    // The last entry (no game) is chosen first.
    EXPECT_EQ(selection.GetInt(SString(GameSelectionDia::kListName)), 10);
    // The call has to succeed: a refused index would leave the default 10 in place, and the NoGame
    // case would then pass without having chosen anything.
    ASSERT_TRUE(selection.SetInt(SString(GameSelectionDia::kListName), GetParam().index));
    EXPECT_EQ(selection.GetSelectedGame(), GetParam().game);
}

INSTANTIATE_TEST_SUITE_P(Entries, GameChoiceTest,
                         ::testing::Values(ChoiceCase{"Third", 2, 3}, ChoiceCase{"First", 0, 1},
                                           ChoiceCase{"NoGame", 10, 0}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             return info.param.name;
                         });

class LineToBookTest : public EntryDialogTest {};

TEST_F(LineToBookTest, TheRadiosFollowTheMarksAndOkWritesThemBack) {
    // One record passes through all three dialogs below, so each step starts from the marks the
    // step before left.
    BookParams book;
    book.WhiteFlags = 128;
    book.BlackFlags = 64;
    book.WithLines = false;
    driver.Arm([](HWND window) {
        EXPECT_TRUE(Checked(window, CLineToBookDia::kWhite128));
        EXPECT_FALSE(Checked(window, CLineToBookDia::kWhite64));
        EXPECT_TRUE(Checked(window, CLineToBookDia::kBlack64));
        Screenshot(window, "line-to-book");
        ModalDialogDriver::Click(window, IDOK);
    });
    ASSERT_TRUE(AskLineToBookOptions(book));
    // Nothing was clicked, so OK must hand back the same 128 and 64 the radios were set from.
    EXPECT_EQ(book.WhiteFlags, 128);
    EXPECT_EQ(book.BlackFlags, 64);

    driver.Arm([](HWND window) {
        // The record still holds 128 for White. The result is 64 and not 192, since the radio
        // replaces the mark instead of adding a bit to it.
        ClickCheck(window, CLineToBookDia::kWhite64);
        ClickCheck(window, CLineToBookDia::kWithLines);
        ModalDialogDriver::Click(window, IDOK);
    });
    ASSERT_TRUE(AskLineToBookOptions(book));
    EXPECT_EQ(book.WhiteFlags, 64);
    EXPECT_TRUE(book.WithLines);

    driver.Arm([](HWND window) {
        // BlackFlags is still 64, so this is a real change that Cancel has to drop.
        ClickCheck(window, CLineToBookDia::kBlack128);
        ModalDialogDriver::Click(window, IDCANCEL);
    });
    EXPECT_FALSE(AskLineToBookOptions(book));
    EXPECT_EQ(book.BlackFlags, 64);
}

} // namespace
