// The game list takes a format: the first-name length held to its range, the title row's
// switches, and the footer removed and brought back with the body's height following; a list
// of the database made later takes the source and annotator switches the format left in the
// database's view record.
#include "app/dbwindow/databaseviewstate.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/gametitlewindow.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listfooter.h"

namespace {

class ListFormatTest : public DBWindowTest {};

TEST_F(ListFormatTest, TheListTakesTheFormatAndGivesItBack) {
    GameListWindow list(host.get(), database.get(), Font(SString("DejaVu Sans"), 12));
    list.CreateFuncs();
    list.SetPosSizePixel(Point(0, 0), Size(880, 400));
    list.Show();
    Pump();
    const int bodyWithFooter = list.GetBody()->GetOutputSizePixel().Height();

    GameListFormat format = list.GetListFormat();
    EXPECT_EQ(format.switchE, 1);
    format.firstNameLength = 150;
    format.switchA = 1;
    format.switchC = 0;
    format.switchD = 0;
    format.switchE = 0;
    list.ApplyListFormat(format);
    Pump();
    EXPECT_EQ(list.GetNameLength(), GameListWindow::kMaxFirstNameLength);
    EXPECT_FALSE(list.GetTitleRow()->GetOptions().wideTitle);
    EXPECT_FALSE(list.GetTitleRow()->GetOptions().fullDate);
    EXPECT_FALSE(list.GetFooter()->IsVisible());
    EXPECT_GT(list.GetBody()->GetOutputSizePixel().Height(), bodyWithFooter);
    const GameListFormat taken = list.GetListFormat();
    EXPECT_EQ(taken.switchA, 1);
    EXPECT_EQ(taken.switchE, 0);

    format.switchE = 1;
    format.firstNameLength = 0;
    list.ApplyListFormat(format);
    Pump();
    EXPECT_EQ(list.GetNameLength(), 1);
    EXPECT_TRUE(list.GetFooter()->IsVisible());
    EXPECT_EQ(list.GetBody()->GetOutputSizePixel().Height(), bodyWithFooter);
}

TEST_F(ListFormatTest, ALaterListTakesTheStoredSwitches) {
    DatabaseViewState state;
    GameListWindow first(host.get(), database.get(), Font(SString("DejaVu Sans"), 12));
    GameListFormat format = first.GetListFormat();
    format.switchA = 1;
    format.switchB = 0;
    first.ApplyListFormat(format);
    first.StoreListFormat(state);

    GameListWindow later(host.get(), database.get(), Font(SString("DejaVu Sans"), 12));
    later.LoadViewState(state);
    const GameListFormat taken = later.GetListFormat();
    EXPECT_EQ(taken.switchA, 1);
    EXPECT_EQ(taken.switchB, 0);
}

// A list takes the view record's title shares (held to their limits), footer and row mode, and
// writes the shares it shows back.
TEST_F(ListFormatTest, TheViewRecordSetsSharesFooterAndRowModes) {
    DatabaseViewState state;
    state.namesWidth = 99;
    state.tournamentWidth = 3;
    state.showFooter = false;
    state.rowModeDefault = 2;
    GameListWindow list(host.get(), database.get(), Font(SString("DejaVu Sans"), 12));
    list.LoadViewState(state);
    EXPECT_EQ(list.GetTitleRow()->GetOptions().namesShare, GameTitleWindow::kMaxNamesShare);
    EXPECT_EQ(list.GetTitleRow()->GetOptions().tournamentShare, GameTitleWindow::kMinShare);
    EXPECT_FALSE(list.GetFooter()->IsVisible());
    EXPECT_EQ(list.GetRowMode(0), DBListWin::kRowMoves);
    EXPECT_EQ(list.GetRowMode(DBListWin::kRowModeCount - 1), DBListWin::kRowMoves);

    DatabaseViewState stored;
    list.StoreListFormat(stored);
    EXPECT_EQ(stored.namesWidth, GameTitleWindow::kMaxNamesShare);
    EXPECT_EQ(stored.tournamentWidth, GameTitleWindow::kMinShare);
    EXPECT_FALSE(stored.showFooter);
}

} // namespace
