// The selection's operations: the first game entry (texts skipped) and removing one value; the
// list's own small answers (lines, its search mask, the edit entry's text).
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/editor/rztextitem.h"

#include <vector>

namespace {

// Copies the entries out in their order, so that one comparison covers both the values and their
// sequence.
std::vector<int> Entries(const SelectedGameArr& games) {
    std::vector<int> entries;
    for (int i = 0; i < games.GetCount(); ++i)
        entries.push_back(*games.At(i));
    return entries;
}

class SelectedGames : public DBWindowTest {};

TEST_F(SelectedGames, FirstGameEntrySkipsTexts) {
    RZTextItem text;
    text.SetTitle(SString("Report"), 0);
    text.SetText(SString("Round report"), 0);
    ASSERT_EQ(database->AppendTextItem(&text), 0);
    // The text was appended behind the kGames games, and entries count from 1, so this is its
    // number.
    const int textItem = kGames + 1;
    SelectedGameArr games;
    EXPECT_EQ(games.FirstGameEntry(*database), -1);
    games.Append(textItem);
    EXPECT_EQ(games.FirstGameEntry(*database), -1);
    // The larger number goes in first: the answer 7 shows that the order of the selection decides,
    // not the lowest entry.
    games.Append(7);
    games.Append(3);
    EXPECT_EQ(games.FirstGameEntry(*database), 7);
}

TEST_F(SelectedGames, RemoveValueTakesOnlyTheFirstEqualEntry) {
    SelectedGameArr games;
    // The value 5 stands at both ends of 9, so the result {9, 5, 2} tells removing the first one
    // from removing the last, {5, 9, 2}, or both, {9, 2}.
    for (int n : {5, 9, 5, 2})
        games.Append(n);
    games.RemoveValue(5);
    EXPECT_EQ(Entries(games), (std::vector<int>{9, 5, 2}));
    // A value that is not in the selection leaves it unchanged.
    games.RemoveValue(4);
    EXPECT_EQ(Entries(games), (std::vector<int>{9, 5, 2}));
}

TEST_F(SelectedGames, TheListsSmallAnswers) {
    GameListWindow list(host.get(), database.get(), Font(SString("DejaVu Sans"), 12));
    list.CreateFuncs();
    EXPECT_TRUE(list.HasLines());
    EXPECT_EQ(list.CurrentGameToo(), list.CurrentGame());
    GameSearchMask copied;
    list.CopyOwnMask(copied);
    EXPECT_FALSE(copied.HasCriteria());
    const std::string edit = DBListWin::GetEditMenuText().GetStr();
    EXPECT_NE(edit.find("..."), std::string::npos) << edit;
    // The tab, F and 2 are the last three characters, so nothing may follow the key's name.
    EXPECT_EQ(edit.substr(edit.size() - 3), "\tF2") << edit;
}

} // namespace
