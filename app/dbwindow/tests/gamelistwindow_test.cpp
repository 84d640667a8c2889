#include "app/dbwindow/gamelistwindow.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gameheader.h"
#include "app/chess/rzplayer.h"
#include "app/chess/rzteam.h"
#include "app/core/feedback/feedback.h"
#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/libraries/dbchangeevent.h"
#include "app/dbwindow/databaseviewstate.h"
#include "app/dbwindow/gametitlewindow.h"
#include "app/dbwindow/playersearchprompt.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/dbwindow/tests/dbwindowtesthelpers.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/colsplitter.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listfooter.h"
#include "framework/window/clipboard.h"
#include "platform/controls/editcontrol.h"
#include "platform/system/uiservice.h"
#include "platform/window/accessibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr unsigned kReturn = 0x0D;
constexpr unsigned kDelete = 0x2E;
constexpr unsigned kEscape = 0x1B;
constexpr unsigned kDown = 0x28;
constexpr unsigned kPageDown = 0x22;

// List operations that record what the list asks them to open.
class RecordingFuncs : public DBListFuncs {
public:
    using DBListFuncs::DBListFuncs;
    bool OpenGame(int game) override {
        opened.push_back(game);
        withMask = false;
        return true;
    }
    bool OpenGameAtMatch(int game, const GameSearchMask&) override {
        opened.push_back(game);
        withMask = true;
        return true;
    }
    bool LoadSelectedGames(const SelectedGameArr& games) override {
        for (int i = 0; i < games.GetCount(); ++i)
            merged.push_back(*games.At(i));
        return true;
    }
    bool EditHeader(int item) override {
        edited.push_back(item);
        return true;
    }
    std::vector<int> opened;
    std::vector<int> edited;
    std::vector<int> merged;
    bool withMask = false;
};

// A game list whose operations record.
class RecordingList : public GameListWindow {
public:
    using GameListWindow::GameListWindow;
    std::unique_ptr<DBListFuncs> MakeFuncs() override {
        return std::make_unique<RecordingFuncs>(this);
    }
    RecordingFuncs& Funcs() { return static_cast<RecordingFuncs&>(*GetFuncs()); }
};

// Records the database change events it hears.
class ChangeRecorder : public AppEventBusDevice {
public:
    void OnAppEvent(AppEvent& event) override {
        if (auto* change = dynamic_cast<DBChangeEvent*>(&event))
            heard.emplace_back(change->kind, change->GetValue());
    }
    std::vector<std::pair<int, int>> heard;
};

// Keeps the count of the list that called it.
class CountProbe : public LinkHdl {
public:
    explicit CountProbe(int& counted) : counted(counted) {}
    long OnCount(void* list) {
        counted = static_cast<GameListWindow*>(list)->GetGameCount();
        return 0;
    }
    int& counted;
};

class GameListWindowTest : public DBWindowTest {
protected:
    std::unique_ptr<RecordingList> MakeList(Database* db) {
        auto list =
            std::make_unique<RecordingList>(host.get(), db, Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        list->SetPosSizePixel(Point(0, 0), Size(880, 400));
        list->Show();
        Pump();
        list->GetBody()->Update();
        return list;
    }
    // The mask of the games whose white player is the name.
    static GameSearchMask WhitePlayer(const char* name) {
        GameSearchMask mask;
        mask.players.Set(SString(name), SString(""), SString(""), SString(""), false, false);
        mask.gameDataOn = true;
        mask.UpdateCombined();
        return mask;
    }
    // A PGN file of that many games, each "1. e4 e5 1-0", White named by the function and
    // Black "Black<n>".
    std::string WritePgn(const std::string& name, int count,
                         const std::function<std::string(int)>& white) {
        const std::string pgn = scratch.Path(name);
        std::ofstream out(pgn);
        for (int n = 1; n <= count; ++n)
            out << "[White \"" << white(n) << "\"]\n[Black \"Black" << n
                << "\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n";
        return pgn;
    }
    // A list in the 8-point font on a page with room for 320 rows of at most 20 pixels.
    std::unique_ptr<RecordingList> MakeTallList(Database* db) {
        auto list =
            std::make_unique<RecordingList>(host.get(), db, Font(SString("DejaVu Sans"), 8));
        list->CreateFuncs();
        host->ChangeOutputSizePixel(Size(900, 6400));
        list->SetPosSizePixel(Point(0, 0), Size(880, 6400));
        list->Show();
        Pump();
        return list;
    }
    // How many colours the middle of the list's row shows.
    static std::size_t RowColours(RecordingList& list, int row) {
        const int h = list.GetLineHeight();
        const plat::HDC dc = plat::GetDC(list.GetBody()->GetHWND());
        std::set<plat::COLORREF> seen;
        for (int x = 0; x < 400; ++x)
            seen.insert(plat::GetPixel(dc, x, row * h + h / 2));
        plat::ReleaseDC(list.GetBody()->GetHWND(), dc);
        return seen.size();
    }
    bool IsDeleted(int game) {
        GameHeader header;
        EXPECT_EQ(database->LoadHeader(game, &header), 0);
        return (header.record.kindWord & 0x80) != 0;
    }
};

TEST_F(GameListWindowTest, ListsEveryGameInDatabaseOrder) {
    auto list = MakeList(database.get());
    EXPECT_EQ(list->GetLineCount(), kGames);
    EXPECT_EQ(list->GameAtLine(0), 1);
    EXPECT_EQ(list->GameAtLine(7), 8);
    EXPECT_EQ(list->LineOfGame(8), 7);
    EXPECT_EQ(list->FirstGame(), 1);
    EXPECT_EQ(list->NextGame(1, 5), 6);
    EXPECT_EQ(list->NextGame(-1, 5), 4);
    EXPECT_EQ(list->NextGame(-1, 1), 0);
    EXPECT_EQ(list->NextGame(1, kGames), 0);
    EXPECT_EQ(list->NextGame(0, 17), 1);
    list->GoToEnd();
    Pump();
    EXPECT_EQ(list->GameAtLine(list->GetVisibleLineCount() - 1), kGames);
    SaveScreenshot(*list, "dbwindow-gamelist-end.png");
}

// The games of a player in database order; rows past them are empty and open nothing.
TEST_F(GameListWindowTest, FilterListsFoundGamesOnly) {
    auto list = MakeList(database.get());
    // Names beginning "White3" play white in games 3, 30 to 36 and 40 (seed mod 37).
    EXPECT_EQ(list->RunSearch(WhitePlayer("White3")), 9);
    EXPECT_TRUE(list->IsFilterOn());
    EXPECT_EQ(list->GetFooter()->GetFooterText(), SString("n=9"));
    EXPECT_EQ(list->GameAtLine(0), 3);
    EXPECT_EQ(list->GameAtLine(1), 30);
    EXPECT_EQ(list->GameAtLine(8), 40);
    EXPECT_EQ(list->GameAtLine(9), 0);
    EXPECT_EQ(list->LineOfGame(40), 8);
    EXPECT_EQ(list->LineOfGame(5), 0);
    EXPECT_EQ(list->FirstGame(), 3);
    EXPECT_EQ(list->NextGame(1, 3), 30);
    EXPECT_EQ(list->NextGame(1, 40), 0);
    EXPECT_EQ(list->NextGame(-1, 40), 36);
    SaveScreenshot(*list, "dbwindow-gamelist-filtered.png");

    list->GoToLine(8, 0);
    Press(*list, kReturn);
    Pump();
    ASSERT_EQ(list->Funcs().opened, std::vector<int>{40});
    EXPECT_TRUE(list->Funcs().withMask);

    list->ResetContent();
    EXPECT_FALSE(list->IsFilterOn());
    EXPECT_EQ(list->GetLineCount(), kGames);
    EXPECT_EQ(list->GameAtLine(2), 3);
}

// Rows below the found games are empty: a click or a double click there moves nothing and
// opens nothing, and the list's operations reach only found games.
TEST_F(GameListWindowTest, RowsPastTheFoundGamesTakeNothing) {
    ChangeRecorder recorder;
    auto list = MakeList(database.get());
    ASSERT_EQ(list->RunSearch(WhitePlayer("White3")), 9);
    ASSERT_GT(list->GetVisibleRows(), 12);
    list->GoToLine(2, 0);
    const int h = list->GetLineHeight();
    const plat::LPARAM row12 = plat::MAKELPARAM(40, static_cast<unsigned>(12 * h + h / 2));
    plat::SendMessage(list->GetBody()->GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, row12);
    plat::SendMessage(list->GetBody()->GetHWND(), plat::WM_LBUTTONUP, 0, row12);
    plat::SendMessage(list->GetBody()->GetHWND(), plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, row12);
    Pump();
    EXPECT_EQ(list->GetCursorLine(), 2);
    EXPECT_TRUE(list->Funcs().opened.empty());
    // The cursor keys stop at the last found game.
    list->GoToLine(8, 0);
    for (unsigned key : {kDown, kPageDown}) {
        Press(*list, key);
        Pump();
        EXPECT_EQ(list->GetCursorLine(), 8) << "key " << key;
    }
    EXPECT_EQ(list->GameAtLine(12), 0);
    // Every found game and nothing else is selected; deleting them marks only found games.
    ASSERT_TRUE(list->SelectAll());
    EXPECT_EQ(list->GetSelectionCount(), 9);
    Press(*list, kDelete);
    Pump();
    const auto found = [](int game) {
        return game == 3 || (game >= 30 && game <= 36) || game == 40;
    };
    for (int game = 1; game <= kGames; ++game)
        EXPECT_EQ(IsDeleted(game), found(game)) << "game " << game;
    ASSERT_FALSE(recorder.heard.empty());
    for (const auto& [kind, game] : recorder.heard)
        EXPECT_TRUE(found(game)) << "announced game " << game;
}

// Escape pressed while a search runs ends its loop: the games found so far stay listed.
TEST_F(GameListWindowTest, EscapeEndsTheSearch) {
    class EscapingList : public RecordingList {
    public:
        using RecordingList::RecordingList;
        int PaintLine(int line, const Point& origin, int firstColumn) override {
            if (IsSearching() && GameAtLine(line - GetTopLine()) != 0) {
                Press(*this, kEscape);
                escapeTaken = TookLastKey();
            }
            return RecordingList::PaintLine(line, origin, firstColumn);
        }
        bool escapeTaken = false;
    };
    auto list = std::make_unique<EscapingList>(host.get(), database.get(),
                                               Font(SString("DejaVu Sans"), 12));
    list->CreateFuncs();
    list->SetPosSizePixel(Point(0, 0), Size(880, 400));
    list->Show();
    Pump();
    // The first find (game 3) is painted at once; Escape there leaves the other eight.
    EXPECT_EQ(list->RunSearch(WhitePlayer("White3")), 1);
    EXPECT_FALSE(list->IsSearching());
    EXPECT_EQ(list->GetFooter()->GetFooterText(), SString("n=1"));
    EXPECT_EQ(list->GameAtLine(0), 3);
    EXPECT_EQ(list->GameAtLine(1), 0);
    // The list used the key up: it went on to no other window.
    EXPECT_TRUE(list->escapeTaken);
}

// A search the feedback manager refuses (another operation runs) leaves an empty list.
TEST_F(GameListWindowTest, RefusedSearchLeavesCountZero) {
    auto list = MakeList(database.get());
    ASSERT_TRUE(feedback->BeginOperation(SString("Other work")));
    EXPECT_EQ(list->RunSearch(WhitePlayer("White3")), 0);
    EXPECT_EQ(list->GetFooter()->GetFooterText(), SString("n=0"));
    EXPECT_EQ(list->GameAtLine(0), 0);
    feedback->EndOperation();
}

// A list that notes the game each row showed when it was painted during a search.
class SearchPaintList : public RecordingList {
public:
    using RecordingList::RecordingList;
    int PaintLine(int line, const Point& origin, int firstColumn) override {
        if (IsSearching())
            paintedDuringSearch[line] = GameAtLine(line - GetTopLine());
        return RecordingList::PaintLine(line, origin, firstColumn);
    }
    std::map<int, int> paintedDuringSearch;
};

// While a search runs the page fills as games are found: every found game is painted in its
// row before the search ends, and no row shows a game the search did not find.
TEST_F(GameListWindowTest, SearchPaintsTheRowsItFinds) {
    auto list = std::make_unique<SearchPaintList>(host.get(), database.get(),
                                                  Font(SString("DejaVu Sans"), 12));
    list->CreateFuncs();
    list->SetPosSizePixel(Point(0, 0), Size(880, 400));
    list->Show();
    Pump();
    ASSERT_GE(list->GetVisibleRows(), 9);
    EXPECT_EQ(list->RunSearch(WhitePlayer("White3")), 9);
    const int found[] = {3, 30, 31, 32, 33, 34, 35, 36, 40};
    for (int line = 0; line < 9; ++line) {
        ASSERT_TRUE(list->paintedDuringSearch.count(line)) << "row " << line << " not painted";
        EXPECT_EQ(list->paintedDuringSearch[line], found[line]) << "row " << line;
    }
    for (const auto& [line, game] : list->paintedDuringSearch)
        EXPECT_TRUE(line < 9 || game == 0) << "row " << line << " showed game " << game;
    EXPECT_FALSE(list->IsRefreshPending());
    EXPECT_FALSE(list->IsSearching());
}

// Polish and Russian notation draw the rows' moves with their own letters, other languages
// with figurines; the switch is taken whenever rows are painted.
TEST_F(GameListWindowTest, FigurinesFollowTheNotationLanguage) {
    ChessParams chess;
    BindChessSettings(&chess);
    auto list = MakeList(database.get());
    for (const auto& [language, figurines] :
         std::vector<std::pair<int, bool>>{{12, false}, {0, true}, {17, false}, {3, true}}) {
        chess.LangChoice[0] = language;
        list->SetAllRowModes(DBListWin::kRowMoves);
        list->PaintRows(0, 2);
        EXPECT_EQ(list->GetFigurineText().GetFigurineMode(), figurines) << language;
    }
    BindChessSettings(nullptr);
}

// The footer counts the listed games ahead of the cursor game's moves; after a search it
// counts the games found, and so does the list's count the frame's title shows.
TEST_F(GameListWindowTest, FooterCountsTheGamesAndShowsTheCursorGamesMoves) {
    auto list = MakeList(database.get());
    list->GoToLine(3, 0);
    Pump();
    const std::string footer = list->GetFooter()->GetFooterText().GetStr();
    EXPECT_EQ(footer.rfind("n=40 ", 0), 0u) << footer;
    bool readError = false;
    const std::string moves = list->MovesText(4, readError).GetStr();
    EXPECT_NE(footer.find(moves), std::string::npos) << footer;
    SaveScreenshot(*list, "dbwindow-gamelist-footer.png");
    // The last game shows its moves too.
    list->GoToLine(kGames - 1, 0);
    Pump();
    const std::string last = list->GetFooter()->GetFooterText().GetStr();
    EXPECT_NE(last.find(list->MovesText(kGames, readError).GetStr()), std::string::npos) << last;

    int counted = -1;
    CountProbe probe(counted);
    list->SetCountChangedLink(Link(&probe, static_cast<Link::Function>(&CountProbe::OnCount)));
    const int found = list->RunSearch(WhitePlayer("White3"));
    ASSERT_EQ(found, 9);
    EXPECT_EQ(counted, found);
    EXPECT_EQ(list->GetFooter()->GetFooterText(), SString("n=") + SString(found));
    list->GoToLine(0, 0);
    Pump();
    EXPECT_EQ(std::string(list->GetFooter()->GetFooterText().GetStr())
                  .rfind("n=" + std::to_string(found) + " ", 0),
              0u);
}

TEST_F(GameListWindowTest, SearchWithoutHitsLeavesCountZero) {
    auto list = MakeList(database.get());
    EXPECT_EQ(list->RunSearch(WhitePlayer("Nobody")), 0);
    EXPECT_EQ(list->GetFooter()->GetFooterText(), SString("n=0"));
    EXPECT_EQ(list->GameAtLine(0), 0);
    Press(*list, kReturn);
    Press(*list, kDelete);
    Pump();
    EXPECT_TRUE(list->Funcs().opened.empty());
}

TEST_F(GameListWindowTest, ReturnOpensCursorGameAndSelectionMerges) {
    auto list = MakeList(database.get());
    list->GoToLine(4, 0);
    Press(*list, kReturn);
    Pump();
    ASSERT_EQ(list->Funcs().opened, std::vector<int>{5});
    EXPECT_FALSE(list->Funcs().withMask);
    list->SelectAll();
    list->OpenCurrent();
    EXPECT_EQ(list->Funcs().merged.size(), static_cast<std::size_t>(kGames));
    EXPECT_EQ(list->Funcs().merged.front(), 1);
}

// Games added by another window extend the list when their event comes.
TEST_F(GameListWindowTest, AddedGamesExtendTheList) {
    auto list = MakeList(database.get());
    RZGame game = rzgtest::MakeGame(99, 8);
    ASSERT_EQ(database->AppendGame(&game), 0);
    EXPECT_EQ(list->GetLineCount(), kGames);
    DBChangeEvent added(DBChangeEvent::kGamesAdded, database.get(), 1);
    bus.Broadcast(added, nullptr);
    EXPECT_EQ(list->GetLineCount(), kGames + 1);
    list->GoToEnd();
    EXPECT_EQ(list->GameAtLine(list->GetVisibleLineCount() - 1), kGames + 1);
}

// Delete toggles the mark of the cursor game and announces the change with its number.
// Moving the split far to the right stops at shares 42 and 12; the rows follow the columns.
TEST_F(GameListWindowTest, SplitStopsAtTheShareLimits) {
    auto list = MakeList(database.get());
    GameTitleWindow& title = *list->GetTitleRow();
    const int namesBefore = title.GetLayout().namesWidth;
    title.ShiftSplit(100);
    EXPECT_EQ(title.GetOptions().namesShare, 42);
    EXPECT_EQ(title.GetOptions().tournamentShare, 12);
    EXPECT_GT(title.GetLayout().namesWidth, namesBefore);
    title.ShiftSplit(-100);
    EXPECT_EQ(title.GetOptions().namesShare, 12);
    EXPECT_EQ(title.GetOptions().tournamentShare, 35);
    // A drag by three line heights moves the shares by three.
    title.SplitDraggedTo(title.GetLayout().splitter + 3 * list->GetLineHeight());
    EXPECT_EQ(title.GetOptions().namesShare, 15);
    EXPECT_EQ(title.GetOptions().tournamentShare, 32);
    SaveScreenshot(*list, "dbwindow-gamelist-split.png");
}

// The splitter stands at the split between the names and the tournament column and follows
// it; a drag that ends three line heights to the right moves the shares by three; the title
// lines of text mode hide it.
TEST_F(GameListWindowTest, TheSplitterFollowsTheSplitAndMovesIt) {
    auto list = MakeList(database.get());
    GameTitleWindow& title = *list->GetTitleRow();
    ColSplitter* splitter = title.GetSplitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_TRUE(splitter->IsVisible());
    EXPECT_EQ(splitter->GetPosPixel().X(), title.GetLayout().splitter);
    EXPECT_EQ(splitter->GetSizePixel().Width(), GameTitleWindow::kSplitterWidth);
    title.ShiftSplit(2);
    EXPECT_EQ(splitter->GetPosPixel().X(), title.GetLayout().splitter);
    const int shareBefore = title.GetOptions().namesShare;
    // The end of a drag sets the split position, which tells the title.
    splitter->ChangeSplitPosPixel(
        static_cast<short>(title.GetLayout().splitter + 3 * list->GetLineHeight()));
    EXPECT_EQ(title.GetOptions().namesShare, shareBefore + 3);
    EXPECT_EQ(splitter->GetPosPixel().X(), title.GetLayout().splitter);
    title.HideSplitter();
    EXPECT_FALSE(splitter->IsVisible());
    title.ShowSplitter();
    EXPECT_TRUE(splitter->IsVisible());
    title.SetTexts(SString("B20 - Sicilian"), SString());
    title.Refresh();
    EXPECT_FALSE(splitter->IsVisible());
}

// Copied games paste into another database's list, which then lists them too.
TEST_F(GameListWindowTest, CopiedGamesPasteIntoAnotherDatabase) {
    RzgDatabase other(scratch.SPath("Other.rzh"), true, false);
    auto source = MakeList(database.get());
    auto target = MakeList(&other);
    GetDragDropServer().Clear();
    EXPECT_FALSE(target->CanPaste());
    source->GoToLine(4, 0);
    ASSERT_TRUE(source->CopySelection());
    ASSERT_TRUE(target->CanPaste());
    ASSERT_TRUE(target->Paste());
    EXPECT_EQ(other.GetGameCount(), 1);
    GetDragDropServer().Clear();
    EXPECT_FALSE(target->CanPaste());
}

// The clipboard still holds the copied games when it hands their text back with other line
// ends, one more or one fewer at the end; another text, or none, is not theirs.
TEST_F(GameListWindowTest, TheClipboardHoldsTheCopiedGamesWhateverItsLineEnds) {
    auto source = MakeList(database.get());
    source->GoToLine(4, 0);
    ASSERT_TRUE(source->CopySelection());
    const std::string copied = Clipboard::PasteString().GetStr();
    ASSERT_GT(copied.size(), 2u);
    ASSERT_EQ(copied.substr(copied.size() - 2), "\r\n");
    const std::string bare = copied.substr(0, copied.size() - 2);
    const struct {
        const char* name;
        std::string text;
        bool holds;
    } kTexts[] = {{"AsCopied", copied, true},
                  {"PlainLineEnd", bare + "\n", true},
                  {"NoLineEnd", bare, true},
                  {"TwoLineEnds", copied + "\r\n", true},
                  {"OtherText", bare + "x\r\n", false},
                  {"LastLetterGone", bare.substr(0, bare.size() - 1), false},
                  {"Empty", "", false}};
    for (const auto& c : kTexts)
        EXPECT_EQ(DBListWin::HoldsCopiedGames(SString(c.text.c_str())), c.holds) << c.name;
}

// A screen reader hears the list's visible games, each by its number, players, tournament,
// result and date, with the cursor's game alone selected and focused: on the first row, a
// middle one and the last.
TEST_F(GameListWindowTest, AScreenReaderHearsTheVisibleGamesAndTheCursorsOne) {
    auto list = MakeList(database.get());
    const int rows = list->GetVisibleRows();
    ASSERT_GT(rows, 3);
    ASSERT_LT(rows, kGames);
    for (const int cursor : {0, 2, rows - 1}) {
        list->SetCursorRow(cursor);
        plat::AccessibleQuery query;
        ASSERT_TRUE(list->DescribeAccessible(query)) << cursor;
        EXPECT_EQ(query.role, plat::AccessibleRole::List);
        EXPECT_EQ(query.name, "Games");
        ASSERT_EQ(static_cast<int>(query.items.size()), rows);
        for (int row = 0; row < rows; ++row) {
            EXPECT_EQ(query.items[std::size_t(row)].selected, row == cursor) << cursor << row;
            EXPECT_EQ(query.items[std::size_t(row)].focused, row == cursor) << cursor << row;
        }
    }
    plat::AccessibleQuery query;
    ASSERT_TRUE(list->DescribeAccessible(query));
    // The generated games carry no date; the draw sign is the list's own byte.
    EXPECT_EQ(query.items[0].name, "1. White1,A - Black1,B, Open 1991 (2), \xBD-\xBD");
    EXPECT_EQ(query.items[2].name, "3. White3,A - Black3,B, Open 1993 (4), 0-1");
}

// A page with room for more rows than the database has games: the screen reader hears each
// game once and no row past the last.
TEST_F(GameListWindowTest, AScreenReaderHearsNoRowPastTheLastGame) {
    auto list = MakeList(database.get());
    list->SetPosSizePixel(Point(0, 0), Size(880, 2000));
    Pump();
    ASSERT_GT(list->GetVisibleRows(), kGames);
    plat::AccessibleQuery query;
    ASSERT_TRUE(list->DescribeAccessible(query));
    ASSERT_EQ(static_cast<int>(query.items.size()), kGames);
    EXPECT_EQ(query.items.back().name, "40. White3,A - Black40,B, Open 2000 (5), \xBD-\xBD");
}

// A game without Black's name is heard by White's name alone; its neighbour with both names
// by both.
TEST_F(GameListWindowTest, AScreenReaderHearsAGameWithoutBlacksNameByWhitesAlone) {
    const std::string pgn = scratch.Path("One name.pgn");
    std::ofstream(pgn) << "[White \"Anand\"]\n[Black \"\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n"
                       << "[White \"Anand\"]\n[Black \"Carlsen\"]\n[Result \"0-1\"]\n\n1. d4 0-1\n";
    PgnDatabase games(SString(pgn.c_str()), false, false);
    auto list = MakeList(&games);
    plat::AccessibleQuery query;
    ASSERT_TRUE(list->DescribeAccessible(query));
    ASSERT_EQ(query.items.size(), 2u);
    EXPECT_EQ(query.items[0].name, "1. Anand, 1-0");
    EXPECT_EQ(query.items[1].name, "2. Anand - Carlsen, 0-1");
}

// A selection above 20,000 games is not copied: the user is told the limit; 20,000 are copied.
TEST_F(GameListWindowTest, CopyRefusesMoreThanTwentyThousandGames) {
    const std::string pgn = scratch.Path("many.pgn");
    {
        std::ofstream out(pgn);
        for (int n = 0; n <= GameListWindow::kMaxTransferGames; ++n)
            out << "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 *\n\n";
    }
    PgnDatabase many(SString(pgn.c_str()), false, false);
    ASSERT_EQ(many.GetGameCount(), GameListWindow::kMaxTransferGames + 1);
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    auto list = MakeList(&many);
    GetDragDropServer().Clear();
    ASSERT_TRUE(list->SelectAll());
    EXPECT_FALSE(list->CopySelection());
    EXPECT_EQ(GetDragDropServer().GetGamesClipboard().GetCount(), 0);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().text.find("20000"), std::string::npos) << ui.boxes.back().text;
    // At the limit itself the games are copied, without a word.
    const std::size_t told = ui.boxes.size();
    list->SetCursorRow(0);
    list->GetRowMap().SelectRange(0, GameListWindow::kMaxTransferGames - 1);
    ASSERT_EQ(list->GetSelectionCount(), GameListWindow::kMaxTransferGames);
    EXPECT_TRUE(list->CopySelection());
    ASSERT_EQ(GetDragDropServer().GetGamesClipboard().GetCount(), 1);
    EXPECT_EQ(GetDragDropServer().GetGamesClipboard().GetAt(0).GetGameCount(),
              GameListWindow::kMaxTransferGames);
    EXPECT_EQ(ui.boxes.size(), told);
    plat::SetUiService(previous);
}

// A game with medals shows their tiles in its row: gold for medal 0.
TEST_F(GameListWindowTest, MedalsShowInTheRow) {
    GameHeader header;
    ASSERT_EQ(database->LoadHeader(2, &header), 0);
    header.record.medals = 0x0009;
    ASSERT_EQ(database->WriteHeader(2, &header), 0);
    auto list = MakeList(database.get());
    list->Invalidate();
    list->GetBody()->Update();
    const int h = list->GetLineHeight();
    const plat::HDC dc = plat::GetDC(list->GetBody()->GetHWND());
    int gold = 0;
    for (int x = 0; x < list->GetBody()->GetOutputSizePixel().Width(); ++x)
        gold += plat::GetPixel(dc, x, h + h / 2) == 0x0000C0FFu ? 1 : 0;
    plat::ReleaseDC(list->GetBody()->GetHWND(), dc);
    EXPECT_GT(gold, h / 2);
    SaveScreenshot(*list, "dbwindow-gamelist-medals.png");
}

TEST_F(GameListWindowTest, DeleteTogglesTheMarkAndAnnouncesIt) {
    ChangeRecorder recorder;
    auto list = MakeList(database.get());
    list->GoToLine(2, 0);
    Press(*list, kDelete);
    Pump();
    EXPECT_TRUE(IsDeleted(3));
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ(recorder.heard.back(), std::make_pair(66, 3));
    SaveScreenshot(*list, "dbwindow-gamelist-deleted.png");
    Press(*list, kDelete);
    Pump();
    EXPECT_FALSE(IsDeleted(3));
}

// The row of a game deleted or kept again is drawn anew at once, on the first row of the page
// and on the last: its pixels are those of a full repaint.
TEST_F(GameListWindowTest, DeletionRedrawsTheGamesRowAtOnce) {
    auto list = MakeList(database.get());
    const int rows = list->GetVisibleRows();
    const auto pixels = [&] {
        const Size size = list->GetBody()->GetOutputSizePixel();
        std::vector<plat::COLORREF> all;
        const plat::HDC dc = plat::GetDC(list->GetBody()->GetHWND());
        for (int y = 0; y < size.Height(); ++y)
            for (int x = 0; x < size.Width(); ++x)
                all.push_back(plat::GetPixel(dc, x, y));
        plat::ReleaseDC(list->GetBody()->GetHWND(), dc);
        return all;
    };
    for (const int row : {0, rows - 1})
        for (const bool deleted : {true, false}) {
            list->SetCursorRow(row);
            list->GetBody()->Update();
            list->ToggleDeletion();
            ASSERT_EQ(IsDeleted(row + 1), deleted) << row;
            const auto drawn = pixels();
            list->GetBody()->Invalidate();
            list->GetBody()->Update();
            EXPECT_TRUE(drawn == pixels()) << "row " << row << (deleted ? " deleted" : " kept");
        }
}

// A deleted game's row is struck out: one unbroken line runs through its names and
// tournament, which no row of a kept game shows.
TEST_F(GameListWindowTest, DeletedGamesAreStruckOut) {
    auto list = MakeList(database.get());
    list->GoToLine(2, 0);
    Press(*list, kDelete);
    list->GoToLine(0, 0);
    Pump();
    ASSERT_TRUE(IsDeleted(3));
    list->Invalidate();
    list->GetBody()->Update();
    const int h = list->GetLineHeight();
    const int width = list->GetBody()->GetOutputSizePixel().Width();
    const plat::HDC dc = plat::GetDC(list->GetBody()->GetHWND());
    // The longest horizontal run of ink anywhere in the row.
    const auto longestRun = [&](int row) {
        const plat::COLORREF paper = plat::GetPixel(dc, 2, row * h + h / 2);
        int longest = 0;
        for (int y = row * h; y < (row + 1) * h; ++y) {
            int run = 0;
            for (int x = 0; x < width; ++x) {
                run = plat::GetPixel(dc, x, y) == paper ? 0 : run + 1;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };
    EXPECT_GT(longestRun(2), 6 * h);
    EXPECT_LT(longestRun(1), 3 * h);
    EXPECT_LT(longestRun(3), 3 * h);
    plat::ReleaseDC(list->GetBody()->GetHWND(), dc);
    SaveScreenshot(*list, "dbwindow-gamelist-struck-out.png");
}

// The first move of the rows' moves: header rows become header-and-moves rows.
TEST_F(GameListWindowTest, FirstPlyOfTheRowsMoves) {
    auto list = MakeList(database.get());
    SetNumberAnswerer([](const SString&, int& value, int, int maximum) {
        value = maximum + 9;
        return true;
    });
    EXPECT_TRUE(list->AskFirstPly());
    SetNumberAnswerer({});
    EXPECT_EQ(list->GetFirstPly(), DBListWin::maxFirstPly);
    EXPECT_EQ(list->GetRowMode(0), DBListWin::kRowHeaderAndMoves);
}

// Cancelling the question changes neither the first ply nor the row modes, and the command
// still counts as done.
TEST_F(GameListWindowTest, ACancelledFirstPlyQuestionChangesNothing) {
    auto list = MakeList(database.get());
    SetNumberAnswerer([](const SString&, int& value, int, int) {
        value = 7;
        return false;
    });
    EXPECT_TRUE(list->AskFirstPly());
    SetNumberAnswerer({});
    EXPECT_EQ(list->GetFirstPly(), 0);
    EXPECT_EQ(list->GetRowMode(0), DBListWin::kRowHeader);
}

// Row moves run from the chosen first ply (at most 50) to ply 70 of real games.
TEST_F(GameListWindowTest, RowMovesRunFromTheFirstPlyToPlySeventy) {
    const SString fischer = scratch.SPath("Fischer games.rzh");
    const int games = ImportFixture("pgn-extract_test_fischer.pgn", fischer);
    RzgDatabase real(fischer, false, false);
    auto list = MakeList(&real);
    // The moves text of every game whose text reaches ply 70, from the first ply answered.
    const auto longTexts = [&](int answer) {
        SetNumberAnswerer([answer](const SString&, int& value, int, int) {
            value = answer;
            return true;
        });
        EXPECT_TRUE(list->AskFirstPly());
        SetNumberAnswerer({});
        std::vector<std::string> texts;
        for (int game = 1; game <= games; ++game) {
            bool readError = true;
            const std::string text = list->MovesText(game, readError).GetStr();
            EXPECT_FALSE(readError) << "game " << game;
            EXPECT_EQ(text.find("36."), std::string::npos) << text;
            if (text.find("35.") != std::string::npos)
                texts.push_back(text);
        }
        return texts;
    };
    for (const auto& [answer, firstMove] :
         std::vector<std::pair<int, std::string>>{{0, "1."}, {20, "11."}, {90, "26."}}) {
        const std::vector<std::string> texts = longTexts(answer);
        ASSERT_FALSE(texts.empty()) << answer;
        for (const std::string& text : texts)
            EXPECT_EQ(text.rfind(firstMove, 0), 0u) << answer << ": " << text;
    }
}

// Each row mode draws its own row: the header mode the number, names, tournament and result;
// the moves mode the moves from the row's left edge and nothing in the result column; the
// header-and-moves mode the names, then the moves running on through the medal's, ECO's and
// date's columns. Row 1 (game 2) is looked at in three strips of the 880-pixel list: the
// row's left edge, the columns right of the tournament, the result column.
TEST_F(GameListWindowTest, RowModesCycleAndHomeResetsThem) {
    auto list = MakeList(database.get());
    struct Step {
        const char* name;
        int mode;
        bool leftEdgeInk, medalToDateInk, resultInk;
    };
    const Step steps[] = {{"header", 0, false, false, true},
                          {"moves", 2, true, false, false},
                          {"header-and-moves", 1, false, true, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(list->GetRowMode(0), step.mode);
        list->Invalidate();
        list->GetBody()->Update();
        const int h = list->GetLineHeight();
        const plat::HDC dc = plat::GetDC(list->GetBody()->GetHWND());
        // Whether a dark pixel lies in row 1 between the two x positions.
        const auto ink = [&](int left, int right) {
            for (int y = h; y < 2 * h; ++y)
                for (int x = left; x < right; ++x) {
                    const plat::COLORREF c = plat::GetPixel(dc, x, y);
                    if ((c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && ((c >> 16) & 0xFF) < 0x80)
                        return true;
                }
            return false;
        };
        EXPECT_EQ(ink(0, 12), step.leftEdgeInk);
        EXPECT_EQ(ink(540, 740), step.medalToDateInk);
        EXPECT_EQ(ink(745, 790), step.resultInk);
        plat::ReleaseDC(list->GetBody()->GetHWND(), dc);
        SaveScreenshot(*list, std::string("dbwindow-gamelist-mode-") + step.name + ".png");
        list->CycleRowModes();
    }
    EXPECT_EQ(list->GetRowMode(0), 0);
    list->SetAllRowModes(1);
    list->ResetRowModes();
    EXPECT_EQ(list->GetRowMode(5), 1);
    list->CycleRowMode(3);
    EXPECT_EQ(list->GetRowMode(3), 0);
    list->ResetRowModes();
    EXPECT_EQ(list->GetRowMode(5), 0);
}

// Home resets all 300 row modes when one row is in header mode, and leaves them otherwise.
TEST_F(GameListWindowTest, HomeResetsEveryRowModeOnlyWhenOneIsHeader) {
    constexpr unsigned kHome = 0x24;
    auto list = MakeList(database.get());
    // The modes of all 300 rows, as a set.
    const auto modes = [&] {
        std::set<int> seen;
        for (int row = 0; row < DBListWin::kRowModeCount; ++row)
            seen.insert(list->GetRowMode(row));
        return seen;
    };
    for (const std::uint8_t mode : {DBListWin::kRowMoves, DBListWin::kRowHeaderAndMoves}) {
        list->SetAllRowModes(mode);
        Press(*list, kHome);
        EXPECT_EQ(modes(), std::set<int>{mode}) << "all in mode " << int{mode};
    }
    // Row 3 alone cycles from header-and-moves to header.
    list->GoToLine(6, 0);
    list->CycleRowMode(3);
    ASSERT_EQ(modes(), (std::set<int>{DBListWin::kRowHeader, DBListWin::kRowHeaderAndMoves}));
    Press(*list, kHome);
    EXPECT_EQ(modes(), std::set<int>{DBListWin::kRowHeader});
    EXPECT_EQ(list->GetCursorLine(), 0);
}

// Editing with one game selected edits that game's header; a common player's rename needs two
// or more (CommonPlayerTest). An empty database offers neither editing nor deletion.
TEST_F(GameListWindowTest, OneSelectedGameEditsItsHeaderAndAnEmptyListNothing) {
    auto list = MakeList(database.get());
    list->SetCursorRow(2);
    ASSERT_EQ(list->GetSelectionCount(), 1);
    EXPECT_TRUE(list->CanEditSelection());
    // A rename would ask for the new name.
    ModalDialogDriver driver;
    bool asked = false;
    driver.Arm([&](plat::HWND dialog) {
        asked = true;
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_TRUE(list->EditSelection());
    EXPECT_FALSE(asked);
    EXPECT_EQ(list->Funcs().edited, std::vector<int>{3});
    RzgDatabase empty(scratch.SPath("Empty.rzh"), true, false);
    auto none = MakeList(&empty);
    EXPECT_FALSE(none->CanEditSelection());
    EXPECT_FALSE(none->CanDelete());
}

TEST_F(GameListWindowTest, EmptyDatabaseShowsOneStatusLine) {
    RzgDatabase empty(scratch.SPath("Empty.rzh"), true, false);
    auto list = MakeList(&empty);
    EXPECT_EQ(list->GetLineCount(), 1);
    EXPECT_EQ(list->GameAtLine(0), 1);
    EXPECT_EQ(list->FirstGame(), 0);
    list->OpenCurrent();
    EXPECT_TRUE(list->Funcs().opened.empty());
    // The status text stands on the first line, and the second is blank.
    EXPECT_FALSE(list->GetStatusText().Len() == 0);
    list->Invalidate();
    list->GetBody()->Update();
    const int h = list->GetLineHeight();
    const plat::HDC dc = plat::GetDC(list->GetBody()->GetHWND());
    const auto colours = [&](int row) {
        std::set<plat::COLORREF> seen;
        for (int x = 0; x < 400; ++x)
            seen.insert(plat::GetPixel(dc, x, row * h + h / 2));
        return seen.size();
    };
    EXPECT_GT(colours(0), 1u);
    EXPECT_EQ(colours(1), 1u);
    plat::ReleaseDC(list->GetBody()->GetHWND(), dc);
}

// A page with room for more than 300 rows draws at most 300 and leaves the rest blank.
TEST_F(GameListWindowTest, NoRowDrawnFromTheThreeHundredth) {
    PgnDatabase tall(
        SString(
            WritePgn("tall.pgn", 320, [](int n) { return "White" + std::to_string(n); }).c_str()),
        false, false);
    ASSERT_EQ(tall.GetGameCount(), 320);
    auto list = MakeTallList(&tall);
    ASSERT_LE(list->GetLineHeight(), 20);
    const int rows = list->GetVisibleRows();
    EXPECT_GE(rows, 299);
    EXPECT_LE(rows, 300);
    list->Invalidate();
    list->GetBody()->Update();
    EXPECT_GT(RowColours(*list, 1), 1u);
    EXPECT_GT(RowColours(*list, rows - 1), 1u);
    EXPECT_EQ(RowColours(*list, 300), 1u);
    EXPECT_EQ(RowColours(*list, 301), 1u);
}

// A PGN database that runs a probe as the search comes to one game.
class ProbedPgnDatabase : public PgnDatabase {
public:
    using PgnDatabase::PgnDatabase;
    int MatchGame(GameSearchMask* mask, GameReplayBuffer* info, RZGame* work, int n) override {
        if (n == probeAt && probe)
            probe();
        return PgnDatabase::MatchGame(mask, info, work, n);
    }
    int probeAt = 0;
    std::function<void()> probe;
};

// A search draws each of its first 99 finds as it finds it: on a page with room for them,
// the 99th find's row shows when the 100th game is tested, and the row after it is blank.
TEST_F(GameListWindowTest, TheFirstNinetyNineFindsAreDrawnAsTheyAreFound) {
    ProbedPgnDatabase many(
        SString(WritePgn("many.pgn", 120, [](int) { return std::string("Smith"); }).c_str()), false,
        false);
    ASSERT_EQ(many.GetGameCount(), 120);
    auto list = MakeTallList(&many);
    ASSERT_GT(list->GetVisibleRows(), 100);
    std::size_t ninetyNinth = 0, hundredth = 0;
    many.probeAt = 100;
    many.probe = [&] {
        ninetyNinth = RowColours(*list, 98);
        hundredth = RowColours(*list, 99);
    };
    EXPECT_EQ(list->RunSearch(WhitePlayer("Smith")), 120);
    EXPECT_GT(ninetyNinth, 1u);
    EXPECT_EQ(hundredth, 1u);
}

// A search over more games than 20,000 after its first candidate shows its progress display
// while it runs; a search over up to 20,000 keeps to the list alone.
struct SearchProgressCase {
    const char* name;
    int games;
    bool shown;
};

class SearchProgressTest : public GameListWindowTest,
                           public ::testing::WithParamInterface<SearchProgressCase> {};

TEST_P(SearchProgressTest, LargeSearchesShowTheProgressDisplay) {
    const SearchProgressCase& c = GetParam();
    ProbedPgnDatabase many(
        SString(WritePgn("many.pgn", c.games, [](int) { return std::string("Smith"); }).c_str()),
        false, false);
    ASSERT_EQ(many.GetGameCount(), c.games);
    auto list = MakeList(&many);
    bool shown = !c.shown;
    many.probeAt = 2;
    many.probe = [&] { shown = FeedBack::GetCurrentDisplay() != nullptr; };
    EXPECT_EQ(list->RunSearch(WhitePlayer("Smith")), c.games);
    EXPECT_EQ(shown, c.shown);
    // The display goes with the search's end.
    EXPECT_EQ(FeedBack::GetCurrentDisplay(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    GamesAfterTheFirst, SearchProgressTest,
    ::testing::Values(SearchProgressCase{"NineteenThousandNineHundredNinetyNine", 20000, false},
                      SearchProgressCase{"TwentyThousand", 20001, true},
                      SearchProgressCase{"TwentyThousandAndOne", 20002, true}),
    [](const ::testing::TestParamInfo<SearchProgressCase>& info) { return info.param.name; });

// The flags column marks a game whose White or Black plays for a team with an E, the first
// team of the database's library as well as a later one. The generated games all have
// variations: each row's flags start with a v.
TEST_F(GameListWindowTest, TheFlagsColumnMarksTeamGames) {
    const SString teamsPath = scratch.SPath("Teams.rzh");
    struct TeamGame {
        const char* name;
        const char* white;
        const char* black;
    };
    // Reds, the first team stored, is the library's item 0. The cursor's row, the first, is
    // drawn in the highlight and compared with nothing.
    const TeamGame games[] = {{"cursor", "", ""},
                              {"no team", "", ""},
                              {"White's first team", "Reds", ""},
                              {"Black's first team", "", "Reds"},
                              {"White's second team", "Blues", ""},
                              {"Black's second team", "", "Blues"}};
    {
        RzgDatabase writer(teamsPath, true, false);
        unsigned seed = 1;
        for (const TeamGame& g : games) {
            RZGame game = rzgtest::MakeGame(seed++, 12, false);
            if (*g.white)
                game.header.whiteTeam = RZTeam(SString(g.white));
            if (*g.black)
                game.header.blackTeam = RZTeam(SString(g.black));
            ASSERT_EQ(writer.AppendGame(&game), 0);
        }
    }
    RzgDatabase teams(teamsPath, false, false);
    GameHeader header;
    ASSERT_EQ(teams.LoadHeader(3, &header), 0);
    ASSERT_EQ(header.GetWhiteTeamIndex(), 0);
    ASSERT_EQ(teams.LoadHeader(4, &header), 0);
    ASSERT_EQ(header.GetBlackTeamIndex(), 0);
    ASSERT_EQ(teams.LoadHeader(5, &header), 0);
    ASSERT_EQ(header.GetWhiteTeamIndex(), 1);
    auto list = MakeList(&teams);
    const GameTitleWindow::Layout& layout = list->GetTitleRow()->GetLayout();
    ASSERT_TRUE(layout.shown[GameTitleWindow::kFlags]);
    list->Invalidate();
    list->GetBody()->Update();
    // The pixels of the flags cell of the game's row that differ from its background.
    const int h = list->GetLineHeight();
    const int right = list->GetBody()->GetOutputSizePixel().Width();
    const plat::HDC dc = plat::GetDC(list->GetBody()->GetHWND());
    auto flagInk = [&](int game) {
        std::map<plat::COLORREF, int> seen;
        for (int x = layout.x[GameTitleWindow::kFlags]; x < right; ++x)
            for (int y = (game - 1) * h; y < game * h; ++y)
                ++seen[plat::GetPixel(dc, x, y)];
        int total = 0, background = 0;
        for (const auto& [colour, count] : seen) {
            total += count;
            background = std::max(background, count);
        }
        return total - background;
    };
    const int plain = flagInk(2);
    EXPECT_GT(plain, 0);
    for (int game = 3; game <= 6; ++game) {
        SCOPED_TRACE(games[game - 1].name);
        EXPECT_GT(flagInk(game), plain);
    }
    plat::ReleaseDC(list->GetBody()->GetHWND(), dc);
    SaveScreenshot(*list, "dbwindow-gamelist-team-flags.png");
}

// Cut member files list "Read error" rows and crash nothing.
TEST_F(GameListWindowTest, TruncatedFilesShowReadErrors) {
    database.reset();
    for (const char* extension : {".rzh", ".rzg"}) {
        const std::string member = scratch.Path(std::string("Games list") + extension);
        std::filesystem::resize_file(member, std::filesystem::file_size(member) / 3);
    }
    RzgDatabase cut(path, false, false);
    auto list = MakeList(&cut);
    for (int mode = 0; mode < 3; ++mode) {
        list->CycleRowModes();
        list->Invalidate();
        list->GetBody()->Update();
    }
    list->GoToEnd();
    list->GetBody()->Update();
    // The cursor stands on an unreadable game: the footer says so rather than "Text".
    Pump();
    EXPECT_EQ(list->GetFooter()->GetFooterText(),
              SString("n=") + SString(kGames) + "    Read error");
    // The games past the cut read as errors; those before it still read.
    int errors = 0;
    for (int game = 1; game <= kGames; ++game) {
        bool readError = false;
        const SString text = list->MovesText(game, readError);
        if (readError) {
            EXPECT_EQ(text, SString("Read error")) << "game " << game;
            ++errors;
        }
    }
    EXPECT_GT(errors, 0);
    bool readError = true;
    list->MovesText(1, readError);
    EXPECT_FALSE(readError);
    SaveScreenshot(*list, "dbwindow-gamelist-read-errors.png");
}

// A database of real games: a player's games are found in either colour and open.
TEST_F(GameListWindowTest, RealGamesFilterByPlayer) {
    const SString fischer = scratch.SPath("Fischer games.rzh");
    const int games = ImportFixture("pgn-extract_test_fischer.pgn", fischer);
    ASSERT_GT(games, 30);
    RzgDatabase real(fischer, false, false);
    auto list = MakeList(&real);
    EXPECT_EQ(list->GetLineCount(), games);
    SaveScreenshot(*list, "dbwindow-gamelist-real.png");
    GameSearchMask mask;
    SetPlayerSearch(mask, "Petrosian");
    const int found = list->RunSearch(mask);
    EXPECT_GT(found, 0);
    EXPECT_LT(found, games);
    for (int line = 0; line < found; ++line) {
        GameHeader header;
        ASSERT_EQ(real.LoadHeader(list->GameAtLine(line), &header), 0);
        const bool plays = header.whitePlayer.GetLastName() == SString("Petrosian") ||
                           header.blackPlayer.GetLastName() == SString("Petrosian");
        EXPECT_TRUE(plays) << "line " << line;
    }
    SaveScreenshot(*list, "dbwindow-gamelist-real-filtered.png");
}

// The place a list takes from the database's list settings, also from bad values of the
// settings file.
// The wanted game of a cursor that the page's last row stops.
constexpr int kLastRowOfPage = -1;
// The wanted top of a list scrolled as far as it goes: two lines below the last game end the
// last page.
constexpr int kLastPageTop = -2;

struct PlaceCase {
    const char* name;
    int top;
    int selected;
    int nameSetting;
    int wantTop;
    int wantGame;
    int wantNameLength;
};

class ListPlaceTest : public GameListWindowTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ListPlaceTest, TakesAndClampsThePlace) {
    const PlaceCase& c = GetParam();
    auto list = MakeList(database.get());
    DatabaseViewState state;
    state.topLine = c.top;
    state.cursorLine = c.selected;
    state.nameLength = c.nameSetting;
    list->LoadViewState(state);
    EXPECT_EQ(list->GetTopLine(),
              c.wantTop == kLastPageTop ? kGames + 2 - list->GetVisibleRows() : c.wantTop);
    const int want =
        c.wantGame == kLastRowOfPage ? list->GetTopLine() + list->GetVisibleRows() : c.wantGame;
    EXPECT_EQ(list->CurrentGame(), want);
    EXPECT_EQ(list->GetNameLength(), c.wantNameLength);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ListPlaceTest,
    ::testing::Values(
        PlaceCase{"Stored", 10, 13, 3, 10, 14, 3}, PlaceCase{"CursorAboveTop", 10, 4, 1, 10, 11, 1},
        PlaceCase{"TopTooNearTheEnd", 36, 38, 1, 0, 1, 1},
        PlaceCase{"NegativeTop", -7, 2, 1, 0, 1, 1}, PlaceCase{"TopAtTheStart", 0, 3, 1, 0, 4, 1},
        PlaceCase{"TopSixGamesBeforeTheEnd", 34, 36, 1, kLastPageTop, 37, 1},
        PlaceCase{"TopFiveGamesBeforeTheEnd", 35, 37, 1, 0, 1, 1},
        PlaceCase{"CursorPastThePage", 10, 99999, 1, 10, kLastRowOfPage, 1},
        PlaceCase{"LongNames", 0, 0, 99, 0, 1, 20}, PlaceCase{"NoNames", 0, 0, -4, 0, 1, 1}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// A place taken before the list has a page (as the program reads it while it makes the list)
// is shown at the list's first layout: at the top as below it.
TEST_F(GameListWindowTest, APlaceTakenBeforeTheFirstLayoutShowsThere) {
    for (const auto& [top, cursor] : std::vector<std::pair<int, int>>{{0, 3}, {10, 13}}) {
        auto list = std::make_unique<RecordingList>(host.get(), database.get(),
                                                    Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        ASSERT_EQ(list->GetVisibleRows(), 0);
        DatabaseViewState state;
        state.topLine = top;
        state.cursorLine = cursor;
        list->LoadViewState(state);
        list->SetPosSizePixel(Point(0, 0), Size(880, 400));
        list->Show();
        Pump();
        EXPECT_EQ(list->GetTopLine(), top) << top;
        EXPECT_EQ(list->CurrentGame(), cursor + 1) << top;
    }
}

// Closing a list leaves its place in the settings; a filtered list leaves the line before the
// game at its top.
TEST_F(GameListWindowTest, StoresItsPlace) {
    auto list = MakeList(database.get());
    DatabaseViewState state;
    list->GoToLine(12, 0);
    list->StoreViewState(state);
    EXPECT_EQ(state.cursorLine, 12);
    list->RunSearch(WhitePlayer("White3"));
    list->StoreViewState(state);
    EXPECT_EQ(state.topLine, 2);
    EXPECT_EQ(state.cursorLine, 2);
}

// A PGN database lists its games and opens them; it keeps no deletion marks, so Delete
// announces nothing.
TEST_F(GameListWindowTest, PgnDatabaseListsAndOpens) {
    const std::string source =
        std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/pgn-extract_test_petrosian.pgn";
    PgnDatabase pgn(SString(source.c_str()), false, false);
    ChangeRecorder recorder;
    auto list = MakeList(&pgn);
    EXPECT_EQ(list->GetLineCount(), pgn.GetGameCount());
    EXPECT_FALSE(list->IsRzgDatabase());
    EXPECT_FALSE(list->CanEditSelection());
    list->GoToLine(2, 0);
    Press(*list, kReturn);
    Pump();
    EXPECT_EQ(list->Funcs().opened, std::vector<int>{3});
    list->ToggleDeletion();
    EXPECT_TRUE(recorder.heard.empty());
    SaveScreenshot(*list, "dbwindow-gamelist-pgn.png");
}

// ECO codes are classified into a native database's headers and announced with event 68; a
// PGN database is refused.
TEST_F(GameListWindowTest, EcoCodesOfANativeDatabaseOnly) {
    EcoClassifier classifier(std::string(ARDENIX_SOURCE_DIR) + "/resources");
    ASSERT_EQ(classifier.Load(), 0);
    const SString fischer = scratch.SPath("Fischer games.rzh");
    ASSERT_GT(ImportFixture("pgn-extract_test_fischer.pgn", fischer), 0);
    RzgDatabase real(fischer, false, false);
    ChangeRecorder recorder;
    auto list = MakeList(&real);
    ASSERT_TRUE(list->GetFuncs()->SetEcoCodes());
    GameHeader header;
    ASSERT_EQ(real.LoadHeader(1, &header), 0);
    EXPECT_GT(header.GetEcoText().Len(), 0u);
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ(recorder.heard.back(), std::make_pair(68, -1));

    const std::string source =
        std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/pgn-extract_test_petrosian.pgn";
    PgnDatabase pgn(SString(source.c_str()), false, false);
    auto pgnList = MakeList(&pgn);
    EXPECT_FALSE(pgnList->GetFuncs()->SetEcoCodes());
}

// The real games' tournaments follow each other: the next tournament starts on the top row;
// a game number goes to its line.
TEST_F(GameListWindowTest, NextTournamentAndGameNumber) {
    const SString fischer = scratch.SPath("Fischer games.rzh");
    ASSERT_GT(ImportFixture("pgn-extract_test_fischer.pgn", fischer), 0);
    RzgDatabase real(fischer, false, false);
    auto list = MakeList(&real);
    list->GoToLine(5, 0);
    // Games 6 to 10 are of the Candidates tournament; game 11 starts the next one.
    ASSERT_TRUE(list->GoToNextTournament());
    EXPECT_EQ(list->CurrentGame(), 11);
    EXPECT_EQ(list->GetTopLine(), 10);
    SetNumberAnswerer([](const SString&, int& value, int, int) {
        value = 20;
        return true;
    });
    EXPECT_TRUE(list->AskGameNumber());
    EXPECT_EQ(list->CurrentGame(), 20);
    SetNumberAnswerer({});
    GameSearchMask mask;
    SetPlayerSearch(mask, "Petrosian");
    list->RunSearch(mask);
    EXPECT_FALSE(list->GoToNextTournament());
}

// A list tall enough for all 34 games cannot scroll game 11 to the top: the cursor goes to
// game 11's row, not back to the first game.
TEST_F(GameListWindowTest, NextTournamentInAListThatShowsEveryGameMovesTheCursorToIt) {
    const SString fischer = scratch.SPath("Fischer games.rzh");
    ASSERT_GT(ImportFixture("pgn-extract_test_fischer.pgn", fischer), 0);
    RzgDatabase real(fischer, false, false);
    auto list = MakeList(&real);
    list->SetPosSizePixel(Point(0, 0), Size(880, 2000));
    Pump();
    list->GetBody()->Update();
    ASSERT_GE(list->GetVisibleRows(), 34);
    list->GoToLine(5, 0);
    ASSERT_TRUE(list->GoToNextTournament());
    EXPECT_EQ(list->GetTopLine(), 0);
    EXPECT_EQ(list->CurrentGame(), 11);
}

struct FlagCase {
    const char* name;
    std::uint32_t a;
    std::uint16_t b;
    bool team;
    const char* letters;
};

class FlagLettersTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagLettersTest, Letters) {
    const FlagCase& c = GetParam();
    EXPECT_EQ(GameListWindow::FlagLetters(c.a, c.b, c.team), SString(c.letters));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FlagLettersTest,
    ::testing::Values(
        FlagCase{"None", 0, 0, false, ""}, FlagCase{"Position", 0x1, 0, false, "P"},
        FlagCase{"FewVariations", 0x2, 0, false, "v"}, FlagCase{"Variations", 0x2, 1, false, "V"},
        FlagCase{"Repertoire", 0x2, 2, false, "r"}, FlagCase{"ManyRepertoire", 0x2, 3, false, "R"},
        FlagCase{"CommentsWinOverSymbols", 0xC, 0x4, false, "C"},
        FlagCase{"FewSymbols", 0x8, 0, false, "s"}, FlagCase{"Arrows", 0x300030, 0x10, false, "A"},
        FlagCase{"Training", 0x200, 0, false, "t"},
        FlagCase{"MediaImagesGamesFonts", 0x4070000 | 0x1000000 | 0x80000 | 0x2000000, 0, false,
                 "MIGF"},
        FlagCase{"Team", 0, 0, true, "E"}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return info.param.name; });

TEST(GameListRowTextTest, RoundTexts) {
    EXPECT_EQ(GameListWindow::RoundText(3, 1), SString(" (3.1)"));
    EXPECT_EQ(GameListWindow::RoundText(3, 0), SString(" (3)"));
    EXPECT_EQ(GameListWindow::RoundText(0, 2), SString(" [2]"));
    EXPECT_EQ(GameListWindow::RoundText(0, 0), SString(""));
}

// The tournament column: the round by item kind, and the source and annotator by the list
// format's switches.
struct TournamentCase {
    const char* name;
    std::uint16_t kind;
    int round;
    int subRound;
    const char* source;
    const char* annotator;
    bool withSource;
    bool withAnnotator;
    const char* expected;
};
class TournamentTextTest : public ::testing::TestWithParam<TournamentCase> {};
TEST_P(TournamentTextTest, Text) {
    const TournamentCase& c = GetParam();
    GameHeader header;
    header.record.kindWord = c.kind;
    header.tournament.SetTitle(SString("Open"));
    header.SetRound(static_cast<std::uint8_t>(c.round));
    if (c.kind == HeaderRecord::KindGame)
        header.SetRoundAndSubRound(static_cast<std::uint8_t>(c.round),
                                   static_cast<std::uint8_t>(c.subRound));
    header.source.SetName(SString(c.source));
    header.annotator.SetName(SString(c.annotator));
    EXPECT_EQ(GameListWindow::TournamentText(header, c.withSource, c.withAnnotator),
              SString(c.expected));
}
INSTANTIATE_TEST_SUITE_P(
    Rows, TournamentTextTest,
    ::testing::Values(
        TournamentCase{"GameRound", HeaderRecord::KindGame, 3, 1, "", "", true, true, "Open (3.1)"},
        TournamentCase{"GameSubRoundOnly", HeaderRecord::KindGame, 0, 2, "", "", true, true,
                       "Open [2]"},
        TournamentCase{"TextRound", HeaderRecord::KindText, 4, 0, "", "", true, true, "Open (4)"},
        TournamentCase{"SourceShown", HeaderRecord::KindGame, 0, 0, "Informant", "", true, false,
                       "Open;Informant"},
        TournamentCase{"SourceHidden", HeaderRecord::KindGame, 0, 0, "Informant", "", false, false,
                       "Open"},
        TournamentCase{"AnnotatorShown", HeaderRecord::KindGame, 1, 0, "Informant", "Kasimdzhanov",
                       true, true, "Open (1);Informant [Kasimdzhanov]"},
        TournamentCase{"AnnotatorHidden", HeaderRecord::KindGame, 1, 0, "", "Kasimdzhanov", true,
                       false, "Open (1)"}),
    [](const ::testing::TestParamInfo<TournamentCase>& info) { return info.param.name; });

// The date column: the year alone, or with month and day when full and known.
TEST(GameListRowTextTest, DateTexts) {
    const auto date = [](int year, int month, int day) { return (year << 9) | (month << 5) | day; };
    EXPECT_EQ(GameListWindow::DateText(date(1991, 7, 14), false), SString("1991"));
    EXPECT_EQ(GameListWindow::DateText(date(1991, 7, 14), true), SString("1991/7/14"));
    EXPECT_EQ(GameListWindow::DateText(date(1991, 7, 0), true), SString("1991/7"));
    EXPECT_EQ(GameListWindow::DateText(date(1991, 0, 0), true), SString("1991"));
    EXPECT_EQ(GameListWindow::DateText(date(0, 7, 14), true), SString(""));
}

TEST(GameListRowTextTest, FirstNameLengths) {
    const RZPlayer player(SString("Vandrell"), SString("Alexandrina Konstantina"));
    EXPECT_EQ(GameListWindow::PlayerText(player, 0), SString("Vandrell"));
    EXPECT_EQ(GameListWindow::PlayerText(player, 1), SString("Vandrell,A"));
    EXPECT_EQ(GameListWindow::PlayerText(player, 40), SString("Vandrell,Alexandrina Konstant"));
    const RZPlayer single(SString("Solo"), SString(""));
    EXPECT_EQ(GameListWindow::PlayerText(single, 5), SString("Solo"));
}

} // namespace

namespace {

// Several selected games rename their common player through the player library: the real
// games of Fischer take the name given; games without a common player, or a database without
// libraries, are refused with their messages.
class CommonPlayerTest : public DBWindowTest {
protected:
    // A shown game list of the database with its games from the first to `last` (a row
    // index) selected and the cursor on the first.
    std::unique_ptr<GameListWindow> ListSelecting(Database* games, int last) {
        auto list =
            std::make_unique<GameListWindow>(host.get(), games, Font(SString("DejaVu Sans"), 12));
        list->CreateFuncs();
        list->SetPosSizePixel(Point(0, 0), Size(880, 400));
        list->Show();
        Pump();
        list->SetCursorRow(0);
        list->GetRowMap().SelectRange(0, last);
        return list;
    }
};

TEST_F(CommonPlayerTest, RenamesTheCommonPlayerOfTheSelection) {
    const SString fischerPath = scratch.SPath("Fischer.rzh");
    ASSERT_GT(ImportFixture("pgn-extract_test_fischer.pgn", fischerPath), 3);
    RzgDatabase fischer(fischerPath, false, false);
    auto list = ListSelecting(&fischer, 2);
    RZPlayer common;
    ASSERT_TRUE(list->CommonPlayer(common));
    EXPECT_STREQ(common.GetLastName().GetStr(), "Fischer");
    EXPECT_TRUE(list->CanEditSelection());

    ModalDialogDriver driver;
    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT),
                            "Fisher, Bobby");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(list->EditSelection());
    for (int game = 1; game <= 3; ++game) {
        GameHeader header;
        ASSERT_EQ(fischer.LoadHeader(game, &header), 0);
        const bool renamed = header.whitePlayer.GetLastName() == SString("Fisher") ||
                             header.blackPlayer.GetLastName() == SString("Fisher");
        EXPECT_TRUE(renamed) << game;
    }
    GameHeader untouched;
    ASSERT_EQ(fischer.LoadHeader(4, &untouched), 0);
    EXPECT_NE(untouched.whitePlayer.GetLastName(), SString("Fisher"));
    EXPECT_NE(untouched.blackPlayer.GetLastName(), SString("Fisher"));
}

// An empty name renames nobody: every game of the selection keeps its players.
TEST_F(CommonPlayerTest, AnEmptyNameRenamesNobody) {
    const SString fischerPath = scratch.SPath("Fischer.rzh");
    ASSERT_GT(ImportFixture("pgn-extract_test_fischer.pgn", fischerPath), 3);
    RzgDatabase fischer(fischerPath, false, false);
    auto list = ListSelecting(&fischer, 2);
    std::vector<std::string> before;
    for (int game = 1; game <= 3; ++game) {
        GameHeader header;
        ASSERT_EQ(fischer.LoadHeader(game, &header), 0);
        before.push_back(std::string(header.whitePlayer.GetLastName().GetStr()) + "/" +
                         header.blackPlayer.GetLastName().GetStr());
    }
    ModalDialogDriver driver;
    driver.Arm([](plat::HWND dialog) {
        plat::SetWindowText(ModalDialogDriver::FirstChildOfClass(dialog, plat::WC_EDIT), "");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    EXPECT_TRUE(list->EditSelection());
    EXPECT_EQ(driver.Pending(), 0u);
    for (int game = 1; game <= 3; ++game) {
        GameHeader header;
        ASSERT_EQ(fischer.LoadHeader(game, &header), 0);
        EXPECT_EQ(std::string(header.whitePlayer.GetLastName().GetStr()) + "/" +
                      header.blackPlayer.GetLastName().GetStr(),
                  before[std::size_t(game - 1)])
            << game;
    }
}

TEST_F(CommonPlayerTest, SelectionsWithoutCommonPlayerOrLibraryAreRefused) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        auto list = ListSelecting(database.get(), 1);
        RZPlayer none;
        EXPECT_FALSE(list->CommonPlayer(none)) << "White1 - Black1 and White2 - Black2";
        EXPECT_TRUE(list->EditSelection());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text,
                  GetPlainMessageText(GameListWindow::kMsgNoCommonPlayer).GetStr());
    }
    const std::string pgn = scratch.Path("Two games.pgn");
    std::ofstream(pgn) << "[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 *\n\n"
                       << "[White \"A\"]\n[Black \"C\"]\n[Result \"*\"]\n\n1. d4 *\n";
    PgnDatabase games(SString(pgn.c_str()), false, false);
    auto list = ListSelecting(&games, 1);
    EXPECT_TRUE(list->EditSelection());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, GetPlainMessageText(GameListWindow::kMsgNoLibrary).GetStr());
    plat::SetUiService(previous);
}

} // namespace

// Ctrl+End (and End) show the last page with the cursor on the last game; Ctrl+Home (and
// Home) go back to the first.
TEST_F(GameListWindowTest, CtrlEndSelectsTheLastGameAndCtrlHomeTheFirst) {
    auto list = MakeList(database.get());
    Pump();
    ASSERT_LT(list->GetVisibleRows(), kGames);
    for (const std::uint16_t modifiers : {std::uint16_t{0}, std::uint16_t{1}}) {
        SCOPED_TRACE(modifiers ? "with Ctrl" : "alone");
        list->KeyInput(KeyEvent(0, KeyCode(KEY_END, 0, modifiers, 0), 1));
        Pump();
        EXPECT_EQ(list->CurrentGame(), kGames);
        EXPECT_EQ(list->GetCursorLine(), kGames - 1);
        list->KeyInput(KeyEvent(0, KeyCode(KEY_HOME, 0, modifiers, 0), 1));
        Pump();
        EXPECT_EQ(list->CurrentGame(), 1);
    }
    list->KeyInput(KeyEvent(0, KeyCode(KEY_END, 0, 1, 0), 1));
    list->Invalidate();
    list->GetBody()->Update();
    SaveScreenshot(*list, "dbwindow-gamelist-ctrl-end.png");
}

// Every row mode names what its rows show: all columns over full headers, the players and
// their moves over headers with moves, the moves alone over moves only.
struct HeadingsCase {
    const char* name;
    int mode;
    std::vector<std::string> texts;
};

class GameListHeadingsTest : public GameListWindowTest,
                             public ::testing::WithParamInterface<HeadingsCase> {};

TEST_P(GameListHeadingsTest, HeadingsNameTheRowsColumns) {
    const HeadingsCase& c = GetParam();
    host->ChangeOutputSizePixel(Size(1100, 420));
    auto list = MakeList(database.get());
    Pump();
    const std::array<void (DBListWin::*)(), 3> setters = {&DBListWin::SetRowModesFullHeader,
                                                          &DBListWin::SetRowModesHeaderAndMoves,
                                                          &DBListWin::SetRowModesMovesOnly};
    (list.get()->*setters[static_cast<std::size_t>(c.mode)])();
    GameTitleWindow& title = *list->GetTitleRow();
    std::vector<std::string> texts;
    int lastX = -1;
    for (const GameTitleWindow::Heading& heading : title.GetHeadings()) {
        texts.push_back(heading.text.GetStr());
        EXPECT_GT(heading.x, lastX) << heading.text.GetStr();
        lastX = heading.x;
    }
    EXPECT_EQ(texts, c.texts);
    // A full header shows every column of the wide list, each under its heading.
    if (c.mode == 0)
        for (int column = 0; column < GameTitleWindow::kColumns; ++column)
            EXPECT_TRUE(title.IsShown(static_cast<GameTitleWindow::Column>(column))) << column;
    list->Invalidate();
    list->GetBody()->Update();
    title.Update();
    SaveScreenshot(*list, std::string("dbwindow-gamelist-headings-") + c.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    RowModes, GameListHeadingsTest,
    ::testing::Values(HeadingsCase{"FullHeader",
                                   0,
                                   {"No.", "Players", "Tournament", "Medal", "ECO", "Date",
                                    "Result", "Moves", "Flags"}},
                      HeadingsCase{"HeaderAndMoves", 1, {"Players", "Moves"}},
                      HeadingsCase{"MovesOnly", 2, {"Moves"}}),
    [](const ::testing::TestParamInfo<HeadingsCase>& info) { return info.param.name; });

// Game numbers of up to seven digits, drawn in the rows' font, end before the names column
// starts; so do the headings of the number column.
TEST_F(GameListWindowTest, SevenDigitNumbersEndBeforeTheNames) {
    auto list = MakeList(database.get());
    Pump();
    LineWindow& body = *list->GetBody();
    body.ChangeFont(list->GetPlainFont());
    GameTitleWindow& title = *list->GetTitleRow();
    for (const int largest : {kGames, 145716, 9999999}) {
        SCOPED_TRACE(largest);
        GameTitleWindow::Options options = title.GetOptions();
        options.largestGame = largest;
        const int h = list->GetLineHeight();
        const GameTitleWindow::Layout layout =
            GameTitleWindow::MakeLayout(1100, h, title.GetDigitWidth(), h, options);
        ASSERT_TRUE(layout.shown[GameTitleWindow::kNumber]);
        const SString number(largest);
        const int numberEnd =
            layout.x[GameTitleWindow::kNumber] + body.GetTextSize(number, 0, number.Len()).Width();
        EXPECT_LE(numberEnd + title.GetDigitWidth(), layout.x[GameTitleWindow::kNames]);
    }
}

// Games added while the list shows widen its number column once the count takes another
// digit: game 100 ends before the names start, and so does the heading row's column. They do
// so whether their event comes or the window that appended them starts the list anew (as
// Append Games does, whose copy of a PGN file announces nothing).
class NumberColumnTest : public GameListWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NumberColumnTest, AddedGamesWidenTheNumberColumnToTheirDigits) {
    host->ChangeOutputSizePixel(Size(1100, 420));
    auto list = MakeList(database.get());
    list->SetPosSizePixel(Point(0, 0), Size(1100, 400));
    Pump();
    for (int n = kGames + 1; n <= 100; ++n) {
        RZGame game = rzgtest::MakeGame(n, 8);
        ASSERT_EQ(database->AppendGame(&game), 0);
    }
    if (GetParam()) {
        DBChangeEvent added(DBChangeEvent::kGamesAdded, database.get(), 100 - kGames);
        bus.Broadcast(added, nullptr);
    } else {
        list->ResetContent();
        list->UpdateView(1);
    }
    Pump();
    LineWindow& body = *list->GetBody();
    body.ChangeFont(list->GetPlainFont());
    const GameTitleWindow& title = *list->GetTitleRow();
    const GameTitleWindow::Layout& layout = title.GetLayout();
    ASSERT_TRUE(layout.shown[GameTitleWindow::kNumber]);
    const SString number(100);
    const int numberEnd =
        layout.x[GameTitleWindow::kNumber] + body.GetTextSize(number, 0, number.Len()).Width();
    EXPECT_LE(numberEnd + title.GetDigitWidth(), layout.x[GameTitleWindow::kNames]);
    EXPECT_EQ(title.GetOptions().largestGame, 100);
    // As wide as in a list opened on the hundred games.
    auto opened = MakeList(database.get());
    opened->SetPosSizePixel(Point(0, 0), Size(1100, 400));
    Pump();
    EXPECT_EQ(layout.x[GameTitleWindow::kNames],
              opened->GetTitleRow()->GetLayout().x[GameTitleWindow::kNames]);
}

INSTANTIATE_TEST_SUITE_P(AddedBy, NumberColumnTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Event" : "ListStartedAnew";
                         });
