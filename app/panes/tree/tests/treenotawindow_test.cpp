// The opening-tree pane on a book made from real games: the moves of a position and of a
// position the book lacks, transpositions, the result pane of a low pane, clicks that step,
// enter a variation or hand over a new move, the game section, weights, marks and the pane's
// picture (screenshots/openingtree.png), and the keys and clicks over the three sections.
#include "app/panes/tree/tests/treepanetesthelpers.h"

#include "app/chess/moveline.h"
#include "app/chess/position.h"
#include "app/core/events/appevent.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/fontdialog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/engines/bookmanager.h"
#include "app/game/tree/postreeitem.h"
#include "app/panes/tree/quarntreenotawindow.h"
#include "app/panes/tree/treebottomwindow.h"
#include "app/panes/tree/treelistwindow.h"
#include "app/panes/tree/treetopwindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/shellversion.h"
#include "framework/window/inputevent.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using treetest::RowOf;
using treetest::Sq;
using treetest::TreePaneTest;

// Records what the pane hands its owner.
class Recorder : public LinkHdl {
public:
    long OnNewMove(void* move) {
        const auto* node = static_cast<MoveNode*>(move);
        newMoves.push_back(node->from * 64 + node->to);
        structureChangedDuringCall = pane->IsStructureChanged();
        return 0;
    }
    long OnChanged(void*) {
        ++changed;
        return 0;
    }
    long OnMove(void* move) {
        const auto* node = static_cast<MoveNode*>(move);
        moves.push_back(node->from * 64 + node->to);
        return 0;
    }
    void Install(TreeNotaWindow& p) {
        pane = &p;
        p.onNewMove = Link(this, static_cast<Link::Function>(&Recorder::OnNewMove));
        p.onChanged = Link(this, static_cast<Link::Function>(&Recorder::OnChanged));
        p.onMove = Link(this, static_cast<Link::Function>(&Recorder::OnMove));
    }

    TreeNotaWindow* pane = nullptr;
    std::vector<int> newMoves;
    // The moves the pane played on the cursor itself.
    std::vector<int> moves;
    int changed = 0;
    bool structureChangedDuringCall = false;
};

TEST_F(TreePaneTest, ListsTheBookMovesOfTheStartWithTheirGames) {
    TreeNotaWindow& tree = MakePane();
    const NotaStatisticEx& moves = tree.GetTreeMoves();
    ASSERT_GE(moves.count, 3);
    EXPECT_GE(RowOf(moves, "e2e4"), 0);
    EXPECT_GE(RowOf(moves, "d2d4"), 0);
    std::int32_t sum = 0;
    for (int i = 0; i < moves.count; ++i) {
        sum += static_cast<std::int32_t>(moves.statistics[i].games);
        if (i > 0) // sort key "N": most games first
            EXPECT_GE(moves.statistics[i - 1].games, moves.statistics[i].games);
    }
    EXPECT_EQ(moves.gameSum, sum);
    EXPECT_STREQ(moves.moves[RowOf(moves, "e2e4")].text, "e4");
    // The book's weights of its moves share 1000 among them.
    std::int32_t weights = 0;
    for (int i = 0; i < moves.count; ++i)
        weights += moves.bookWeights[i];
    EXPECT_GT(moves.bookWeights[RowOf(moves, "e2e4")], 0);
    EXPECT_LE(weights, 1000);
}

TEST_F(TreePaneTest, APositionNotInTheBookListsOnlyTheGameMoves) {
    for (const char* move : {"a2a3", "h7h6", "h2h3", "a7a6"})
        Play(move);
    cursor.GotoPly(3);
    // The game goes on with 2...a6; a variation 2...a5 starts there too.
    ASSERT_EQ(cursor.AddMove(Sq("a7"), Sq("a5"), 0, 0x200), 0);
    cursor.GotoStart();
    cursor.GotoPly(3);
    TreeNotaWindow& tree = MakePane();
    EXPECT_EQ(tree.GetTreeMoves().count, 0);
    EXPECT_EQ(tree.GetTotals().GetResultCount(), 0u);
    ASSERT_EQ(tree.GetGameMoves().count, 2);
    EXPECT_EQ(RowOf(tree.GetGameMoves(), "a7a6"), 0);
    EXPECT_EQ(RowOf(tree.GetGameMoves(), "a7a5"), 1);
}

TEST_F(TreePaneTest, TheGameSectionNeverRepeatsATreeMoveNorItself) {
    Play("e2e4");
    cursor.GotoStart();
    for (const char* move : {"a2a3", "a2a3", "d2d4", "h2h4"}) {
        ASSERT_EQ(cursor.AddMove(Sq(move), Sq(move + 2), 0, 0x200), 0);
        cursor.GotoStart();
    }
    TreeNotaWindow& tree = MakePane();
    const NotaStatisticEx& game = tree.GetGameMoves();
    EXPECT_EQ(RowOf(game, "e2e4"), -1);
    EXPECT_EQ(RowOf(game, "d2d4"), -1);
    ASSERT_EQ(game.count, 2);
    EXPECT_EQ(RowOf(game, "a2a3"), 0);
    EXPECT_EQ(RowOf(game, "h2h4"), 1);
}

TEST_F(TreePaneTest, ALowPaneDropsItsResultPaneAndStoresIt) {
    TreeNotaWindow& tree = MakePane();
    ASSERT_NE(tree.GetBottom(), nullptr);
    tree.SetPosSizePixel(Point(0, 0), Size(440, 199));
    EXPECT_EQ(tree.GetBottom(), nullptr);
    EXPECT_FALSE(params.BottomWin);
    EXPECT_LE(tree.GetList()->GetPosPixel().Y() + tree.GetList()->GetSizePixel().Height(), 199);
}

TEST_F(TreePaneTest, AClickStepsEntersAVariationOrHandsANewMove) {
    Play("e2e4");
    cursor.GotoStart();
    ASSERT_EQ(cursor.AddMove(Sq("d2"), Sq("d4"), 0, 0x200), 0);
    cursor.GotoStart();
    TreeNotaWindow& tree = MakePane();
    Recorder recorder;
    recorder.Install(tree);

    // The game's own next move: one step forward.
    ASSERT_TRUE(tree.PlayTreeMove(RowOf(tree.GetTreeMoves(), "e2e4"), true));
    EXPECT_EQ(cursor.GetPly(), 1);
    EXPECT_EQ(cursor.GetDepth(), 0);
    ASSERT_TRUE(tree.StepBack());

    // The first move of a variation: the variation is entered.
    ASSERT_TRUE(tree.PlayTreeMove(RowOf(tree.GetTreeMoves(), "d2d4"), true));
    EXPECT_EQ(cursor.GetPly(), 1);
    EXPECT_EQ(cursor.GetDepth(), 1);
    cursor.GotoStart();
    tree.Refresh();

    // Any other move by the mouse goes to the owner only.
    const int c4 = RowOf(tree.GetTreeMoves(), "c2c4");
    ASSERT_GE(c4, 0);
    ASSERT_TRUE(tree.PlayTreeMove(c4, true));
    EXPECT_EQ(recorder.newMoves, std::vector<int>{Sq("c2") * 64 + Sq("c4")});
    EXPECT_TRUE(recorder.structureChangedDuringCall);
    EXPECT_FALSE(tree.IsStructureChanged());
    EXPECT_EQ(cursor.GetPly(), 0);
    EXPECT_EQ(cursor.GetVariationCount(0), 1);

    // From the keyboard the pane inserts it itself and tells of the move and the change.
    const int changedBefore = recorder.changed;
    recorder.moves.clear();
    ASSERT_TRUE(tree.PlayTreeMove(c4, false));
    EXPECT_EQ(cursor.GetPly(), 1);
    EXPECT_EQ(recorder.moves, std::vector<int>{Sq("c2") * 64 + Sq("c4")});
    EXPECT_EQ(recorder.changed, changedBefore + 1);
    cursor.GotoStart();
    EXPECT_EQ(cursor.GetVariationCount(0), 2);
}

TEST_F(TreePaneTest, NavigationIsRefusedWithoutTheDisplayFlag) {
    TreeNotaWindow& tree = MakePane();
    tree.SetDisplayFlags(0);
    EXPECT_FALSE(tree.PlayTreeMove(0, false));
    EXPECT_EQ(cursor.GetPly(), 0);
    tree.SetDisplayFlags(TreeNotaWindow::kNavigationFlag);
    EXPECT_TRUE(tree.PlayTreeMove(0, false));
    EXPECT_EQ(cursor.GetPly(), 1);
}

TEST_F(TreePaneTest, TranspositionsListMovesTheBookStoresNoMoveFor) {
    // A book whose start lists only 1.e4 but also holds the position after 1.d4.
    const std::string path = folder.File("small.rtg");
    {
        PositionTree small{SString(path.c_str())};
        auto start = booktest::StartPosition();
        ASSERT_EQ(small.AddPosition(*start), 0);
        BookMoveList stored;
        MoveNode e4;
        e4.from = static_cast<std::uint8_t>(Sq("e2"));
        e4.to = static_cast<std::uint8_t>(Sq("e4"));
        stored.Add(e4, 0, 0);
        ASSERT_EQ(small.WriteMoveList(*start, stored), 0);
        ASSERT_EQ(small.AddPosition(*booktest::After({"e2e4"})), 0);
        ASSERT_EQ(small.AddPosition(*booktest::After({"d2d4"})), 0);
    }
    book = std::make_unique<RtgBook>(SString(path.c_str()));
    TreeNotaWindow& tree = MakePane();
    EXPECT_EQ(tree.GetTreeMoves().count, 1);
    EXPECT_EQ(RowOf(tree.GetTreeMoves(), "d2d4"), -1);
    params.Transpositions = true;
    tree.Refresh();
    EXPECT_EQ(tree.GetTreeMoves().count, 2);
    EXPECT_GE(RowOf(tree.GetTreeMoves(), "d2d4"), 0);
}

// The weight item the book holds for the position after a move from the start.
QuarnItem StoredItem(RtgBook& book, const char* move) {
    QuarnItem item;
    book.GetTree()->Lookup(*booktest::After({move}), nullptr, &item);
    return item;
}

TEST_F(TreePaneTest, WeightsAreClampedAndWrittenOnlyOnCommit) {
    TreeNotaWindow& tree = MakePane();
    TreeListWindow& list = *tree.GetList();
    const int row = RowOf(tree.GetTreeMoves(), "d2d4");
    list.Select(TreeNotaWindow::kSectionTree, row);
    EXPECT_TRUE(list.ChangeWeight(300, false));
    EXPECT_EQ(list.GetEditWeight(row), 125);
    EXPECT_FALSE(list.ChangeWeight(10, true)); // still 125
    EXPECT_TRUE(list.ChangeWeight(-500, true));
    EXPECT_EQ(list.GetEditWeight(row), -125);
    EXPECT_EQ(StoredItem(*book, "d2d4").weight, 0);
    list.CommitWeights();
    EXPECT_EQ(StoredItem(*book, "d2d4").weight, 125);
}

TEST_F(TreePaneTest, TheGreenMarkClearsTheRedOne) {
    TreeNotaWindow& tree = MakePane();
    TreeListWindow& list = *tree.GetList();
    list.Select(TreeNotaWindow::kSectionTree, RowOf(tree.GetTreeMoves(), "e2e4"));
    ASSERT_TRUE(list.MarkSelected(QuarnItem::kRedMark));
    EXPECT_EQ(StoredItem(*book, "e2e4").userFlags, QuarnItem::kRedMark);
    list.Select(TreeNotaWindow::kSectionTree, RowOf(tree.GetTreeMoves(), "e2e4"));
    ASSERT_TRUE(list.MarkSelected(QuarnItem::kGreenMark));
    EXPECT_EQ(StoredItem(*book, "e2e4").userFlags, QuarnItem::kGreenMark);
    list.Select(TreeNotaWindow::kSectionTree, RowOf(tree.GetTreeMoves(), "e2e4"));
    ASSERT_TRUE(list.MarkSelected(QuarnItem::kGreenMark));
    EXPECT_EQ(StoredItem(*book, "e2e4").userFlags, 0);
}

TEST_F(TreePaneTest, WithoutRatingsTheCaptionsLoseAvAndPerf) {
    TreeNotaWindow& tree = MakePane();
    EXPECT_EQ(tree.GetTop()->Captions().size(), 4u);
    params.Elos = false;
    tree.SetFont(Font("DejaVu Sans", 14));
    const std::vector<const char*> captions = tree.GetTop()->Captions();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_STREQ(captions[1], "%");
}

// The pixels from (x, y) rightwards that show one of the colours.
int RunLength(const Window& window, int x, int y, Color colour, Color other = Color(ColorBlack)) {
    int length = 0;
    for (plat::COLORREF pixel = HostWindowTest::Pixel(window, x, y);
         pixel == static_cast<unsigned long>(colour) || pixel == static_cast<unsigned long>(other);
         pixel = HostWindowTest::Pixel(window, x + ++length, y)) {
    }
    return length;
}

// The bands of rows, top to bottom, in which the columns from left to right show anything but
// the background of the window's bottom left corner.
int InkBands(const Window& window, int left, int right) {
    const int height = window.GetOutputSizePixel().Height();
    const plat::COLORREF background = HostWindowTest::Pixel(window, 1, height - 1);
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < height; ++y) {
        bool ink = false;
        for (int x = left; x < right && !ink; ++x)
            ink = HostWindowTest::Pixel(window, x, y) != background;
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    return bands;
}

TEST_F(TreePaneTest, DrawsTheTreeOfTheStart) {
    TreeNotaWindow& tree = MakePane();
    tree.GetList()->Select(TreeNotaWindow::kSectionTree, 0);
    tree.Invalidate();
    tree.Update();
    Pump();
    SaveScreenshot(tree, "openingtree.png");

    // One band of text per stored move in the share column (clear of the selection's frame),
    // none below the last.
    const TreeColumns& columns = tree.GetColumns();
    EXPECT_EQ(InkBands(*tree.GetList(), columns.n + 4, columns.percent), tree.GetTreeMoves().count);

    // The selected move's results as three bars whose lengths are their shares of the frame.
    const TreeBottomWindow& bottom = *tree.GetBottom();
    const StatisticItem& first = tree.GetTreeMoves().statistics[0];
    const double results = first.GetResultCount();
    ASSERT_GT(results, 0);
    const int line = (bottom.GetSizePixel().Height() - 6) / 3;
    const int frame = RunLength(bottom, 4, 3 + line / 2, Color(ColorWhite), Color(ColorDarkGreen));
    const std::vector<std::pair<ColorName, std::uint32_t>> bars{{ColorDarkGreen, first.whiteWins},
                                                                {ColorOlive, first.draws},
                                                                {ColorDarkRed, first.blackWins}};
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const int y = 3 + static_cast<int>(k) * line + line / 2;
        const int length = RunLength(bottom, 3, y, bars[k].first);
        EXPECT_NEAR(length, frame * bars[k].second / results, 2) << "bar " << k;
    }
}

// The moves a tree stores for a position, as "e2e4"-like texts.
std::vector<std::string> StoredMoves(PositionTree& tree, const ChessPosition& position) {
    BookMoveList moves;
    std::vector<std::string> texts;
    if (!tree.Lookup(position, nullptr, nullptr, nullptr, &moves))
        return texts;
    for (int i = 0; i < moves.count; ++i) {
        const int from = moves.moves[i].from;
        const int to = moves.moves[i].to;
        texts.push_back(std::string{char('a' + from / 8), char('1' + from % 8), char('a' + to / 8),
                                    char('1' + to % 8)});
    }
    return texts;
}

TEST_F(TreePaneTest, LearningAddsTheGameToAnEmptyBook) {
    book = std::make_unique<RtgBook>(SString(folder.File("empty.rtg").c_str()));
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        Play(move);
    cursor.GotoPly(1);
    TreeNotaWindow& tree = MakePane();
    EXPECT_FALSE(tree.LearnGame()); // learning is off
    tree.SetLearning(true);
    ASSERT_TRUE(tree.LearnGame());
    PositionTree& stored = *book->GetTree();
    EXPECT_EQ(StoredMoves(stored, *booktest::StartPosition()), std::vector<std::string>{"e2e4"});
    EXPECT_EQ(StoredMoves(stored, *booktest::After({"e2e4"})), std::vector<std::string>{"e7e5"});
    EXPECT_EQ(StoredMoves(stored, *booktest::After({"e2e4", "e7e5"})),
              std::vector<std::string>{"g1f3"});
    EXPECT_TRUE(stored.Lookup(*booktest::After({"e2e4", "e7e5", "g1f3"})));
    tree.Refresh();
    EXPECT_EQ(tree.GetTreeMoves().count, 1);
}

TEST_F(TreePaneTest, LearningTheCurrentMoveMarksItGreen) {
    book = std::make_unique<RtgBook>(SString(folder.File("empty.rtg").c_str()));
    Play("d2d4");
    TreeNotaWindow& tree = MakePane();
    tree.LearnCurrentMove();
    PositionTree& stored = *book->GetTree();
    EXPECT_EQ(StoredMoves(stored, *booktest::StartPosition()), std::vector<std::string>{"d2d4"});
    QuarnItem mark;
    ASSERT_TRUE(stored.Lookup(*booktest::After({"d2d4"}), nullptr, &mark));
    EXPECT_EQ(mark.userFlags, QuarnItem::kGreenMark);
}

TEST_F(TreePaneTest, RetroMovesStepBackOrRestartTheGameBeforeThem) {
    params.RetroMoves = true;
    Play("e2e4");
    TreeNotaWindow& tree = MakePane();
    const int back = RowOf(tree.GetRetroMoves(), "e2e4");
    ASSERT_GE(back, 0);
    EXPECT_GT(tree.GetRetroMoves().statistics[back].games, 100u);
    // The move that led here: one step back.
    ASSERT_TRUE(tree.PlayRetroMove(back));
    EXPECT_EQ(cursor.GetPly(), 0);
    EXPECT_EQ(cursor.GetLineLength(), 1);

    // A game set up after 1.e4: taking 1.e4 back restarts it from the start position.
    cursor.ClearGame();
    cursor.SetStartPosition(*booktest::After({"e2e4"}));
    tree.Refresh();
    Recorder recorder;
    recorder.Install(tree);
    ASSERT_TRUE(tree.StepBack()); // at ply 0: the first retro move
    EXPECT_EQ(recorder.changed, 1);
    EXPECT_TRUE(cursor.position->IsEqual(*booktest::StartPosition()));
    EXPECT_EQ(cursor.GetLineLength(), 0);
}

// The top shows the book's file name (without its folder) under the captions, but not the name
// of a book whose name starts with "_" (the program's own scratch books).
TEST_F(TreePaneTest, TheTopNamesTheBookUnlessItsNameStartsWithAnUnderscore) {
    treetest::MakeBookFromRealGames(folder.File("_scratch.rtg"), 20);
    RtgBook scratch(SString(folder.File("_scratch.rtg").c_str()));
    TreeNotaWindow& tree = MakePane();
    const auto nameInk = [&tree] {
        TreeTopWindow& top = *tree.GetTop();
        top.Invalidate();
        top.Update();
        Pump();
        const int y0 = TreeTopWindow::kBitmapHeight + 4;
        const plat::COLORREF background = HostWindowTest::Pixel(top, 1, y0);
        int ink = 0;
        for (int y = y0; y < y0 + 12; ++y)
            for (int x = 4; x < 60; ++x)
                ink += HostWindowTest::Pixel(top, x, y) != background ? 1 : 0;
        return ink;
    };
    EXPECT_GT(nameInk(), 20) << "real.rtg";
    tree.SetBook(&scratch);
    EXPECT_EQ(nameInk(), 0) << "_scratch.rtg";
    tree.SetBook(book.get());
    EXPECT_GT(nameInk(), 20) << "real.rtg again";
}

// The top's font is 14 points when the pane's has no height and at most 24.
TEST_F(TreePaneTest, TheTopsFontHasFourteenPointsWithoutAHeightAndAtMostTwentyFour) {
    TreeTopWindow& top = *MakePane().GetTop();
    const auto height = [&top](int points) {
        top.SetFont(Font("DejaVu Sans", points));
        return top.PreferredHeight();
    };
    EXPECT_EQ(height(0), height(14));
    EXPECT_EQ(height(40), height(24));
    EXPECT_LT(height(23), height(24));
}

// The bottom's texts of a row: each result's count and share, and the games: with their share
// of the position's games where every game has a result, else beside the count of games. A row
// outside the list, or one with neither results nor games, shows nothing.
TEST_F(TreePaneTest, TheBottomTellsTheResultsAndGamesOfItsRow) {
    TreeNotaWindow& tree = MakePane();
    TreeBottomWindow& bottom = *tree.GetBottom();
    const std::uint32_t all = tree.GetTotals().GetResultCount();
    ASSERT_GT(all, 40u) << "the start of the book";
    NotaStatistic rows;
    rows.count = 3;
    rows.statistics[0].games = 0;
    rows.statistics[1].whiteWins = 5;
    rows.statistics[1].draws = 3;
    rows.statistics[1].blackWins = 2;
    rows.statistics[1].games = 10;
    rows.statistics[2].whiteWins = 1;
    rows.statistics[2].games = 4;
    const auto texts = [&](int row) {
        bottom.ShowRow(&rows, row);
        std::vector<std::string> out;
        for (const SString& text : bottom.Texts())
            out.emplace_back(text.GetStr());
        return out;
    };
    const std::string share = std::to_string(static_cast<int>(std::lround(1000.0 / all)));
    EXPECT_EQ(texts(1), (std::vector<std::string>{"1-0: 5 = 50%", "1/2: 3 = 30%", "0-1: 2 = 20%",
                                                  "N = 10 (" + share + "%)"}));
    EXPECT_EQ(texts(2), (std::vector<std::string>{"1-0: 1 = 100%", "1/2: 0 = 0%", "0-1: 0 = 0%",
                                                  "N = 1 (4)"}));
    for (const int row : {-1, 0, 3})
        EXPECT_TRUE(texts(row).empty()) << row;
    rows.statistics[0].games = 2;
    EXPECT_EQ(texts(0).back(), "N = 0 (2)") << "games without results";

    // A position the book does not hold has no games to share.
    for (const char* move : {"a2a3", "h7h6", "h2h3", "a7a6"})
        Play(move);
    TreeNotaWindow& away = MakePane();
    ASSERT_EQ(away.GetTotals().GetResultCount(), 0u);
    away.GetBottom()->ShowRow(&rows, 1);
    EXPECT_STREQ(away.GetBottom()->Texts().back().GetStr(), "N = 10");
}

TEST_F(TreePaneTest, TheProductFamilyShowsTheWeightColumn) {
    QuarnTreeNotaWindow tree(host.get(), &cursor, book.get(), params, Font("DejaVu Sans", 14));
    tree.SetPosSizePixel(Point(0, 0), Size(440, 400));
    tree.Refresh();
    const std::vector<const char*> captions = tree.GetTop()->Captions();
    ASSERT_EQ(captions.size(), 5u);
    EXPECT_STREQ(captions[4], "Fact");
    EXPECT_EQ(MakePane().GetTop()->Captions().size(), 4u);
}

TEST_F(TreePaneTest, MenuCommandsSetSymbolsAndDeleteTheClickedMove) {
    TreeNotaWindow& tree = MakePane();
    TreeListWindow& list = *tree.GetList();
    list.SetClickedRow(RowOf(tree.GetTreeMoves(), "d2d4"));
    ASSERT_TRUE(list.ProcessMenuCommand(202)); // "!"
    EXPECT_EQ(tree.GetTreeMoves().moveSymbols[RowOf(tree.GetTreeMoves(), "d2d4")], 1);
    list.SetClickedRow(RowOf(tree.GetTreeMoves(), "d2d4"));
    ASSERT_TRUE(list.ProcessMenuCommand(105)); // "="
    EXPECT_EQ(tree.GetTreeMoves().symbols[RowOf(tree.GetTreeMoves(), "d2d4")].symbol, 11);
    EXPECT_EQ(
        std::string(
            list.MoveCellText(tree.GetTreeMoves(), RowOf(tree.GetTreeMoves(), "d2d4")).GetStr()),
        "1.d4!=");
    {
        // The edition's reduced display draws the move alone.
        ShellVersion* previousEdition = GetShellVersion();
        ShellVersion edition;
        ShellVersion::SetGlobal(&edition);
        edition.SetSpecialEdition(true);
        EXPECT_EQ(
            std::string(list.MoveCellText(tree.GetTreeMoves(), RowOf(tree.GetTreeMoves(), "d2d4"))
                            .GetStr()),
            "1.d4");
        ShellVersion::SetGlobal(previousEdition);
    }

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
    list.SetClickedRow(RowOf(tree.GetTreeMoves(), "c2c4"));
    list.ProcessMenuCommand(TreeListWindow::kDeleteMoveCommand); // cancelled
    EXPECT_GE(RowOf(tree.GetTreeMoves(), "c2c4"), 0);
    list.SetClickedRow(RowOf(tree.GetTreeMoves(), "c2c4"));
    list.ProcessMenuCommand(TreeListWindow::kDeleteMoveCommand);
    EXPECT_EQ(RowOf(tree.GetTreeMoves(), "c2c4"), -1);
    EXPECT_FALSE(book->GetTree()->Lookup(*booktest::After({"c2c4"})));
    plat::SetUiService(previous);
}

// The first and the last command of each symbol range set their own symbol; the commands just
// outside the ranges set none.
TEST_F(TreePaneTest, EachSymbolRangeEndsAtItsFirstAndLastCommand) {
    TreeNotaWindow& tree = MakePane();
    TreeListWindow& list = *tree.GetList();
    const auto d4 = [&tree] { return RowOf(tree.GetTreeMoves(), "d2d4"); };
    struct Case {
        unsigned long command;
        bool handled;
        int moveSymbol;
        int positionSymbol;
    };
    const Case cases[] = {{209, true, 8, 0},   {201, true, 0, 0},   {210, false, 0, 0},
                          {116, true, 0, 146}, {101, true, 0, 0},   {208, true, 22, 0},
                          {117, false, 22, 0}, {200, false, 22, 0}, {100, false, 22, 0},
                          {115, true, 22, 32}};
    for (const Case& c : cases) {
        list.SetClickedRow(d4());
        EXPECT_EQ(list.ProcessMenuCommand(c.command), c.handled) << c.command;
        EXPECT_EQ(tree.GetTreeMoves().moveSymbols[d4()], c.moveSymbol) << c.command;
        EXPECT_EQ(tree.GetTreeMoves().symbols[d4()].symbol, c.positionSymbol) << c.command;
    }
}

TEST_F(TreePaneTest, TheReopenCommandWritesThePendingRecordsAfterTheQuestion) {
    book = std::make_unique<RtgBook>(SString(folder.File("pending.rtg").c_str()));
    PositionTree& stored = *book->GetTree();
    stored.EnableInsertCache();
    RZGame added;
    GameCursor at(&added);
    ASSERT_EQ(at.AddMove(Sq("e2"), Sq("e4"), 0, GameCursor::kModeOverwrite), 0);
    ASSERT_EQ(stored.AddGame(added, PositionTree::kAddGames), 0);
    TreeNotaWindow& tree = MakePane();
    ASSERT_EQ(tree.GetTreeMoves().count, 0) << "the game waits in the insert cache";

    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    ui.ScriptAnswers({plat::IDCANCEL, plat::IDOK});
    tree.GetList()->ProcessMenuCommand(TreeListWindow::kReopenCommand);
    EXPECT_EQ(tree.GetTreeMoves().count, 0) << "cancelled";
    tree.GetList()->ProcessMenuCommand(TreeListWindow::kReopenCommand);
    plat::SetUiService(previous);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, GetMessageText(TreeListWindow::kMsgReopen).GetStr());
    EXPECT_GE(RowOf(tree.GetTreeMoves(), "e2e4"), 0) << "the pane refreshed";
    // The records are in the files, where another reader of the book finds them.
    PositionTree reader{SString(folder.File("pending.rtg").c_str())};
    EXPECT_TRUE(reader.Lookup(*booktest::After({"e2e4"})));
}

TEST_F(TreePaneTest, TheContextMenuFollowsTheClickAndTheRightToEdit) {
    using Kind = TreeListWindow::MenuKind;
    TreeNotaWindow& tree = MakePane();
    TreeListWindow& list = *tree.GetList();
    EXPECT_EQ(list.MenuFor(-1), Kind::kTree);
    EXPECT_EQ(list.MenuFor(0), Kind::kMove);
    tree.SetDisplayFlags(0);
    EXPECT_EQ(list.MenuFor(0), Kind::kRefused);
    tree.SetDisplayFlags(TreeNotaWindow::kNavigationFlag);
    tree.EndEditing();
    EXPECT_EQ(list.MenuFor(0), Kind::kRefused);
    EXPECT_EQ(list.MenuFor(-1), Kind::kTree);
}

TEST_F(TreePaneTest, TheNextDisplayListsRepliesAndPlaysAMovePair) {
    params.Next = true;
    TreeNotaWindow& tree = MakePane();
    const NotaStatisticEx& moves = tree.GetTreeMoves();
    ASSERT_TRUE(moves.HasNextLevel());
    const int e4 = RowOf(moves, "e2e4");
    ASSERT_GE(e4, 0);
    ASSERT_GT(static_cast<int>(moves.filledLevels), e4);
    const NotaStatistic& replies = (*moves.subStatistics)[static_cast<std::size_t>(e4)];
    const int c5 = RowOf(replies, "c7c5");
    ASSERT_GE(c5, 0);
    for (int i = 1; i < replies.count; ++i)
        EXPECT_GE(replies.statistics[i - 1].games, replies.statistics[i].games);
    // A reply is numbered as the move after the row's move.
    const TreeListWindow& list = *tree.GetList();
    EXPECT_EQ(std::string(list.MoveCellText(moves, e4).GetStr()), "1.e4");
    EXPECT_EQ(std::string(list.MoveCellText(replies, c5, &moves.moves[e4]).GetStr()), "1...c5");
    ASSERT_TRUE(tree.PlayMovePair(e4, c5, false));
    EXPECT_EQ(cursor.GetPly(), 2);
    EXPECT_EQ(cursor.GetMove(1).from, Sq("c7"));
    EXPECT_FALSE(tree.PlayMovePair(0, 99, false));
}

TEST_F(TreePaneTest, TheFontCommandKeepsTheChosenFontAsTheTreeFont) {
    ChessParams chess;
    chess.TreeFnt = Font("DejaVu Sans", 15);
    BindChessSettings(&chess);
    TreeNotaWindow& tree = MakePane();
    tree.SetFont(chess.TreeFnt);
    ModalDialogDriver driver;
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    tree.GetList()->ProcessMenuCommand(TreeListWindow::kFontCommand);
    EXPECT_EQ(chess.TreeFnt.GetHeight(), 15) << "cancelled";
    // The dialog offers 14, the size nearest to 15.
    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDOK); });
    EXPECT_TRUE(tree.ChooseFont());
    EXPECT_EQ(chess.TreeFnt.GetHeight(), 14);
    BindChessSettings(nullptr);
}

TEST_F(TreePaneTest, ABookTheManagerNoLongerListsIsReported) {
    ChessEngine64::BookManager manager;
    FeedBackManager feedback;
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    TreeNotaWindow& tree = MakePane();
    AppEvent changed(TreeNotaWindow::kBooksChangedEvent);
    tree.OnAppEvent(changed);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Book Crash");

    auto listed = std::make_unique<RtgBook>(SString(folder.File("real.rtg").c_str()));
    RtgBook* open = listed.get();
    manager.AddOpenedBook(std::move(listed));
    tree.SetBook(open);
    tree.OnAppEvent(changed);
    EXPECT_EQ(ui.boxes.size(), 1u);
    tree.SetBook(book.get());
    plat::SetUiService(previous);
}

// The refresh event lists the cursor's position again; another event leaves the list as it was.
TEST_F(TreePaneTest, TheRefreshEventListsTheCursorsPositionAgain) {
    TreeNotaWindow& tree = MakePane();
    ASSERT_GE(RowOf(tree.GetTreeMoves(), "e2e4"), 0);
    Play("e2e4");
    AppEvent other(TreeNotaWindow::kRefreshEvent + 1);
    tree.OnAppEvent(other);
    EXPECT_GE(RowOf(tree.GetTreeMoves(), "e2e4"), 0) << "still the start's moves";
    AppEvent refresh(TreeNotaWindow::kRefreshEvent);
    tree.OnAppEvent(refresh);
    EXPECT_LT(RowOf(tree.GetTreeMoves(), "e2e4"), 0);
    EXPECT_GE(RowOf(tree.GetTreeMoves(), "e7e5"), 0) << "the replies to 1.e4";
}

TEST_F(TreePaneTest, TheSortKeyGoesBackToTheSettingsWithThePane) {
    MakePane().SetSortKey(3);
    pane.reset();
    EXPECT_EQ(params.Sort, 3);
}

// The book the desktop paths open is the repository's Fischer games imported into a new book;
// imported again it has the same bytes (this is its recipe when the book's format changes).
TEST_F(TreePaneTest, TheDesktopPathsBookIsTheFischerGamesImported) {
    const std::string base = "fischer openings.";
    {
        PositionTree tree{SString(folder.File(base + "rtg").c_str())};
        booktest::ForEachGame(
            booktest::RealGames("pgn-extract_test_fischer.pgn"), 1000,
            [&tree](RZGame& game) { tree.AddGame(game, PositionTree::kAddGames); });
    }
    const std::string shipped = std::string(ARDENIX_SOURCE_DIR) + "/desktop/tests/data/" + base;
    for (const std::string extension : {"rtg", "rtb", "rto"})
        EXPECT_EQ(booktest::ReadBytes(folder.File(base + extension)),
                  booktest::ReadBytes(shipped + extension))
            << extension;
}

// A colour of 8-bit channels (the colour class takes them in the 16-bit scale).
Color Rgb8(unsigned red, unsigned green, unsigned blue) {
    return Color(red << 8, green << 8, blue << 8);
}

TEST(TreePaneBackground, IsTheTexturesColourFivePerCentBrighter) {
    EXPECT_EQ(TreeNotaWindow::BackgroundOf(Texture(Rgb8(100, 200, 250))), Rgb8(105, 210, 255));
    EXPECT_EQ(TreeNotaWindow::BackgroundOf(Texture(Rgb8(0, 20, 255))), Rgb8(0, 21, 255));
    // A light background stays light: the lists' black text must stay readable on it.
    EXPECT_EQ(TreeNotaWindow::BackgroundOf(Texture(Rgb8(240, 240, 240))), Rgb8(252, 252, 252));
    EXPECT_EQ(TreeNotaWindow::BackgroundOf(Texture()), Rgb8(255, 255, 255));
}

// A pane after 1.e4 with retro moves on and two moves of the game the book lacks after it
// (1...a5 and 1...h5): its three sections are the tree's replies, the two game moves and the
// retro move 1.e4.
class TreeSectionsTest : public TreePaneTest {
protected:
    TreeNotaWindow& MakeThreeSections(Size size = Size(440, 400)) {
        params.RetroMoves = true;
        Play("e2e4");
        for (const char* move : {"a7a5", "h7h5"}) {
            EXPECT_EQ(cursor.AddMove(Sq(move), Sq(move + 2), 0, 0x200), 0);
            cursor.GotoPly(1);
        }
        TreeNotaWindow& tree = MakePane(size);
        tree.SetDisplayFlags(TreeNotaWindow::kNavigationFlag);
        EXPECT_EQ(RowOf(tree.GetGameMoves(), "a7a5"), 0);
        EXPECT_EQ(RowOf(tree.GetGameMoves(), "h7h5"), 1);
        EXPECT_EQ(tree.GetGameMoves().count, 2);
        EXPECT_EQ(tree.GetRetroMoves().count, 1);
        return tree;
    }
    static bool Press(TreeNotaWindow& tree, std::uint16_t key) {
        return tree.KeyInput(KeyEvent(0, KeyCode(key, 0), 1));
    }
    static std::pair<int, int> Selection(TreeNotaWindow& tree) {
        return {tree.GetList()->GetSelectedSection(), tree.GetList()->GetSelectedRow()};
    }
};

constexpr std::uint16_t kKeyDown = 1024;
constexpr std::uint16_t kKeyUp = 1025;

// Down runs from the last tree row through the game rows and the retro row back to the first
// tree row; up runs the same ring the other way.
TEST_F(TreeSectionsTest, UpAndDownWalkTheThreeSectionsAsOneRing) {
    TreeNotaWindow& tree = MakeThreeSections();
    const int last = tree.GetTreeMoves().count - 1;
    ASSERT_GT(last, 0);
    using Row = std::pair<int, int>;
    const std::vector<Row> ring = {
        {TreeNotaWindow::kSectionTree, last}, {TreeNotaWindow::kSectionGame, 0},
        {TreeNotaWindow::kSectionGame, 1},    {TreeNotaWindow::kSectionRetro, 0},
        {TreeNotaWindow::kSectionTree, 0},    {TreeNotaWindow::kSectionTree, 1}};
    tree.GetList()->Select(ring[0].first, ring[0].second);
    for (std::size_t i = 1; i < ring.size(); ++i) {
        ASSERT_TRUE(Press(tree, kKeyDown));
        EXPECT_EQ(Selection(tree), ring[i]) << "down " << i;
    }
    for (std::size_t i = ring.size() - 1; i-- > 0;) {
        ASSERT_TRUE(Press(tree, kKeyUp));
        EXPECT_EQ(Selection(tree), ring[i]) << "up " << i;
    }
}

// A click on the move column hits the row under it: a tree row hands the tree's move to the
// owner, the blank row between the sections does nothing, a game row plays the game's move and
// the retro row takes 1.e4 back; each row is tried on its first and its last pixel.
TEST_F(TreeSectionsTest, AClickPlaysTheMoveOfTheRowUnderIt) {
    const int treeRows = MakeThreeSections(Size(440, 1400)).GetTreeMoves().count;
    Recorder recorder;
    recorder.Install(*pane);
    const int h = pane->GetRowHeight();
    const int gameTop = TreeListWindow::kTreeTop + h * (treeRows + 1);
    const int retroTop = gameTop + h * 3;
    ASSERT_LT(retroTop + h, pane->GetList()->GetSizePixel().Height());
    const int e5Row = RowOf(pane->GetTreeMoves(), "e7e5");
    ASSERT_GE(e5Row, 0);
    struct Click {
        int y;
        std::vector<int> handed; // the moves handed to the owner
        std::shared_ptr<ChessPosition> reached;
    };
    const std::shared_ptr<ChessPosition> e4 = booktest::After({"e2e4"});
    const std::shared_ptr<ChessPosition> a5 = booktest::After({"e2e4", "a7a5"});
    const std::shared_ptr<ChessPosition> h5 = booktest::After({"e2e4", "h7h5"});
    const std::shared_ptr<ChessPosition> start = booktest::StartPosition();
    const std::vector<int> e5{Sq("e7") * 64 + Sq("e5")};
    const MoveNode& first = pane->GetTreeMoves().moves[0];
    const std::vector<int> firstMove{first.from * 64 + first.to};
    const Click clicks[] = {{TreeListWindow::kTreeTop - 1, {}, e4},
                            {TreeListWindow::kTreeTop, firstMove, e4},
                            {TreeListWindow::kTreeTop + h * e5Row, e5, e4},
                            {TreeListWindow::kTreeTop + h * (e5Row + 1) - 1, e5, e4},
                            {gameTop - h, {}, e4},
                            {gameTop - 1, {}, e4},
                            {gameTop, {}, a5},
                            {gameTop + h - 1, {}, a5},
                            {gameTop + h, {}, h5},
                            {gameTop + 2 * h - 1, {}, h5},
                            {gameTop + 2 * h, {}, e4},
                            {retroTop - 1, {}, e4},
                            {retroTop, {}, start},
                            {retroTop + h - 1, {}, start},
                            {retroTop + h, {}, e4}};
    for (const Click& click : clicks) {
        cursor.GotoStart();
        cursor.Forward();
        pane->Refresh();
        recorder.newMoves.clear();
        TreeListWindow& list = *pane->GetList();
        list.MouseButtonDown(MouseEvent(&list, Point(4, click.y)));
        EXPECT_EQ(recorder.newMoves, click.handed) << click.y;
        EXPECT_TRUE(cursor.position->IsEqual(*click.reached)) << click.y;
    }
}

} // namespace
