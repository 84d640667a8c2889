/*
 * Drives the notation panes as a user, a menu, a drag or the event bus would, and checks the
 * result in the laid-out lines, the painted pixels and the game behind them. A pane works on a
 * kernel's game and reads and moves that kernel's cursor, so most tests place the cursor, act on
 * the pane and then look at one through the other. Tests that read pixels pump messages and force
 * an update first. Interface letters, bound settings, the drag server's cursor and the drag input
 * are shared beyond a single object, so tests that point them at locals take those back before the
 * locals end.
 */
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/setupposition.h"
#include "app/core/events/appevent.h"
#include "app/db/collections/dragdropserver.h"
#include "app/db/collections/dropdata.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/window/dropdataobject.h"
#include "app/dialogs/fontdialog.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/panes/notation/materialdisplay.h"
#include "app/panes/notation/notationwindow.h"
#include "app/panes/notation/tests/panestesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/command.h"
#include "app/shell/frames/notamenus.h"
#include "app/shell/rzframewinmgr.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "framework/window/dragdrop.h"
#include "platform/controls/menu.h"
#include "platform/controls/tooltipcontrol.h"
#include "platform/window/accessibility.h"
#include "platform/window/clipboard.h"
#include "platform/window/dragdrop.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace NotationFlags;

// Gives each test a shown and laid-out full pane on an annotated game. Tests that need another
// game replace both members, because a pane keeps working on the kernel it was built with.
class NotationWindowTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // The base class sets up first because the pane is built inside its host window. The size
        // of 560 by 420 and the font height of 15 are the starting point that later tests compare
        // against when they resize the pane or change its font.
        kernel = KernelOf(*GameFromFile("fischer_annotated.pgn"));
        pane = std::make_unique<FullNotationWindow>(host.get(), kernel.get(), false,
                                                    ::Font(SString("Liberation Sans"), 15));
        pane->SetPosSizePixel(Point(0, 0), Size(560, 420));
        pane->Show();
        Pump();
        pane->Relayout(true);
    }
    void TearDown() override {
        // The pane goes before the kernel because it was given the kernel as a plain pointer, and
        // both go before the base class takes down the host window.
        pane.reset();
        kernel.reset();
        PaneTest::TearDown();
    }

    // The colours of an item on the list body, read row by row.
    std::vector<plat::COLORREF> ItemPixels(const CRectangle& item, int line) {
        Window& body = *pane->GetBody();
        // Item rectangles are in the coordinates of the whole text, while pixels are read from the
        // visible body, so the horizontal scroll and the row origin are taken off.
        const int shift = pane->GetFirstVisibleColumn() + pane->GetRowOrigin(0).X();
        const int top = (line - pane->GetTopLine()) * pane->GetLineHeight();
        std::vector<plat::COLORREF> pixels;
        // The right edge belongs to the item, hence the "<=" across and the "<" down. Two results
        // can be compared element by element as long as the same rectangle and line height were
        // used.
        for (int y = top; y < top + pane->GetLineHeight(); ++y)
            for (int x = item.Left() - shift; x <= item.Right() - shift; ++x)
                pixels.push_back(Pixel(body, x, y));
        return pixels;
    }

    // Declared before the pane so that it outlives it when the members are destroyed without
    // TearDown's help.
    std::unique_ptr<GameDocument::MiniGameKernel> kernel;
    std::unique_ptr<FullNotationWindow> pane;
};

TEST_F(NotationWindowTest, ShowsTheGameWithTheCurrentMoveMarked) {
    GameCursor& cursor = kernel->GetCursor();
    // Five half-moves are played, then the cursor steps into the first variation there;
    // EnterVariation answers 0 on success. The three further steps make sure the current move lies
    // inside the variation and not at its branching point.
    cursor.GotoPly(5);
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    cursor.Forward();
    cursor.Forward();
    cursor.Forward();
    pane->ShowCurrentMove();
    Pump();
    pane->GetBody()->Update();

    int line = -1;
    int x = -1;
    // The notation finds the current move by itself, and the pane's own cursor line has to agree
    // with it.
    ASSERT_TRUE(pane->GetNotation().FindCurrentMove(line, x));
    EXPECT_EQ(pane->GetCursorLine(), line);
    EXPECT_GT(pane->GetNotation().GetLine(line)->front().context->indent, 0)
        << "the current move stands in the variation";
    const CRectangle marked = pane->GetItemRect(pane->GetCursorLine(), x);
    const NotationRect hit = pane->GetNotation().GetItemRect(line, x);
    // The two rectangles count their right edge differently: the notation's lies one past the last
    // pixel, the pane's on it. An item from 40 to 61 in the notation is thus 40 to 60 in the pane.
    EXPECT_EQ(marked.Left(), hit.left);
    EXPECT_EQ(marked.Right(), hit.right - 1);

    // Variation lines start further right than main-line lines.
    int mainIndent = -1;
    int variationIndent = -1;
    for (int l = 0; l < pane->GetNotation().GetLineCount(); ++l) {
        // Lines that are empty, or whose first item belongs to no move or has no context, say
        // nothing about indentation and are passed over.
        const NotationLine& items = *pane->GetNotation().GetLine(l);
        if (items.empty() || items[0].ply == -1 || items[0].context == nullptr)
            continue;
        // The number of steps in the path is the nesting depth, with 0 for the main line.
        const int depth = items[0].context->path.GetCount();
        if (depth == 0 && mainIndent < 0)
            mainIndent = items[0].context->indent;
        if (depth > 0 && variationIndent < 0)
            variationIndent = items[0].context->indent;
    }
    // Together these two also prove that both kinds of line were found: the first rules out -1 for
    // the main line, and a variation left at -1 could not exceed it.
    EXPECT_GE(mainIndent, 0);
    EXPECT_GT(variationIndent, mainIndent);
    EXPECT_EQ(pane->GetTitleWindow()->GetLineCount(), 2);
    SaveScreenshot(*pane, "notationpane.png");
}

// A screen reader reads the notation's text with the game's and the moves' comments where
// the pane shows them and the result after the moves, its caret after the move played last,
// and the header's two rows as the pane's description. A partial pane, which shows the line
// from the cursor on, reads the moves with their comments alone.
TEST_F(NotationWindowTest, AScreenReaderReadsTheCommentsWithTheMovesAndTheHeader) {
    FilePgn pgn;
    pgn.OpenText("[Event \"Club evening\"]\n[Site \"Town\"]\n[Date \"2026.12.16\"]\n"
                 "[Round \"2\"]\n[White \"Second, Cara\"]\n[Black \"Third, Dan\"]\n"
                 "[Result \"1-0\"]\n\n{A quiet game} 1. e4 {Best by test} e5 2. Nf3 "
                 "(2. f4 {The gambit}) Nc6 {Both knights out} 1-0\n");
    RZGame game;
    ASSERT_EQ(pgn.ReadGame(1, game), 0);
    // The letters of the interface's language, which the program always loads.
    GetInterfaceLetters().SetEnglish();
    kernel = KernelOf(game);
    pane = std::make_unique<FullNotationWindow>(host.get(), kernel.get(), false,
                                                ::Font(SString("Liberation Sans"), 15));
    pane->SetPosSizePixel(Point(0, 0), Size(560, 420));
    // After two half-moves the move played last is 1...e5, which decides where the caret is
    // expected.
    kernel->GetCursor().GotoPly(2);
    pane->Relayout(true);
    const plat::AccessibleQuery query = plat::QueryAccessible(pane->GetHWND());
    // The answer has been taken with English letters, so the knight reads as N. The letters are
    // shared by the whole program and are switched to figurines before the checks, which work on
    // the stored answer.
    GetInterfaceLetters().SetFigurines();
    EXPECT_EQ(query.role, plat::AccessibleRole::EditableText);
    EXPECT_EQ(query.name, "Notation");
    // The number is repeated as 1...e5 and 2...Nc6 because a comment or a variation stands between
    // White's move and the reply. The variation 2.f4 and its comment are not part of the reading.
    EXPECT_EQ(query.text,
              "A quiet game 1.e4 Best by test 1...e5 2.Nf3 2...Nc6 Both knights out 1-0");
    // The caret is an index into the text. "A quiet game 1.e4 Best by test 1...e5" has 37
    // characters, so it stands at 37, directly behind e5 and before the space.
    EXPECT_EQ(query.caret, static_cast<int>(query.text.find(" 2.Nf3")));
    // A line break parts the two rows. The second gives the event with its year, the round in
    // brackets and the date turned round, from 2026.12.16 to 16.12.2026.
    EXPECT_EQ(query.description,
              "Second, Cara - Third, Dan  1-0\nClub evening 2026 (2) 16.12.2026");

    // Shares the kernel's cursor with the full pane, so both read the same game from the same
    // place.
    PartialNotationWindow partial(host.get(), kernel->GetCursor(), false,
                                  ::Font(SString("Liberation Sans"), 15));
    partial.Relayout(true);
    // The letters were set to figurines after the first query, so English has to be chosen again
    // for this one.
    GetInterfaceLetters().SetEnglish();
    const plat::AccessibleQuery line = plat::QueryAccessible(partial.GetHWND());
    GetInterfaceLetters().SetFigurines();
    EXPECT_EQ(line.text, "1.e4 Best by test 1...e5 2.Nf3 2...Nc6 Both knights out");
    EXPECT_EQ(line.description, "");
}

// A game without an event is filed under its place and year; the title names that year once.
TEST_F(NotationWindowTest, TheTitleNamesATournamentsYearOnce) {
    FilePgn pgn;
    pgn.OpenText("[Event \"?\"]\n[Site \"Sarajevo\"]\n[Date \"1972\"]\n[White \"Petrosian\"]\n"
                 "[Black \"Hort\"]\n[Result \"1-0\"]\n\n1. Nf3 c5 1-0\n\n"
                 "[Event \"Candidates\"]\n[Site \"Zurich\"]\n[Date \"1953.09.01\"]\n"
                 "[White \"Smyslov\"]\n[Black \"Keres\"]\n[Result \"*\"]\n\n1. e4 *\n");
    // Game numbers start at 1. The first game has only a year for a date, the second a full date,
    // which are the two cases the title treats differently.
    for (const auto& [number, wanted] :
         {std::pair<int, std::string>{1, "Sarajevo 1972"}, {2, "Candidates"}}) {
        RZGame game;
        ASSERT_EQ(pgn.ReadGame(number, game), 0);
        kernel = KernelOf(game);
        pane = std::make_unique<FullNotationWindow>(host.get(), kernel.get(), false,
                                                    ::Font(SString("Liberation Sans"), 15));
        // Row 0 holds the players and row 1 the event, place and date. The row is asked for
        // directly, so the pane needs neither showing nor painting here.
        const std::string title = pane->TitleRow(1).GetStr();
        EXPECT_NE(title.find(wanted), std::string::npos) << title;
        // "Sarajevo 1972" already carries the year, so adding the date 1972 behind it would give
        // the doubled text looked for here.
        EXPECT_EQ(title.find("1972 1972"), std::string::npos) << title;
        if (number == 2)
            EXPECT_NE(title.find("1953"), std::string::npos) << "a full date stays: " << title;
    }
}

// The header names players in their own letters: a pane whose notation font is the figurine
// face draws the names "Ñandú Öst - Þór × ÷ þ" (Latin-1 and UTF-8 alike) in the face's text
// companion, pixel for pixel as a pane with that text face draws them; the figurine face holds
// chess signs where Þ, × and ÷ stand.
TEST_F(NotationWindowTest, TheHeaderShowsNamesInTheTextFaceBesideTheFigurines) {
    // Renders a game's header in the given face and returns its pixels. It replaces the fixture's
    // kernel and pane on each call, and the equal size of the panes makes two results comparable
    // position by position.
    const auto titlePixels = [&](const std::string& pgn, const char* face) {
        FilePgn file;
        file.OpenText(pgn);
        RZGame game;
        EXPECT_EQ(file.ReadGame(1, game), 0);
        kernel = KernelOf(game);
        pane = std::make_unique<FullNotationWindow>(host.get(), kernel.get(), false,
                                                    ::Font(SString(face), 15));
        pane->SetPosSizePixel(Point(0, 0), Size(560, 420));
        pane->Show();
        Pump();
        pane->Relayout(true);
        Window& title = *pane->GetTitleWindow();
        // Painting is forced here so that the pixels read below come from this header.
        title.Invalidate();
        title.Update();
        // The first row, the players: the second starts one notation line lower, and the
        // figurine face's lines are taller.
        std::vector<plat::COLORREF> pixels;
        // The 16 rows of 560 pixels give 8960 values for each header.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 560; ++x)
                pixels.push_back(Pixel(title, x, y));
        return pixels;
    };
    const std::string tags = "[Event \"Club\"]\n[Site \"Here\"]\n[Result \"*\"]\n";
    // Each literal is broken before "and" because a hex escape takes in every hex digit that
    // follows: without the break, \xD1 would swallow the "a".
    const std::string latin1 =
        tags + "[White \"\xD1"
               "and\xFA \xD6st\"]\n[Black \"\xDE\xF3r \xD7 \xF7 \xFE\"]\n\n1. e4 *\n";
    // The same names with two bytes for each letter outside ASCII; Ñ, for one, is D1 in Latin-1
    // and C3 91 in UTF-8.
    const std::string utf8 =
        tags + "[White \"\xC3\x91"
               "and\xC3\xBA \xC3\x96st\"]\n"
               "[Black \"\xC3\x9E\xC3\xB3r \xC3\x97 \xC3\xB7 \xC3\xBE\"]\n\n1. e4 *\n";
    for (const std::string& pgn : {latin1, utf8}) {
        const std::vector<plat::COLORREF> figurine = titlePixels(pgn, "Ardenix Figurine");
        const std::vector<plat::COLORREF> text = titlePixels(pgn, "Arial");
        EXPECT_EQ(figurine, text) << "the header of a figurine pane is not the text face's";
        // Two blank headers would also be equal, so at least one pixel has to differ from the
        // first.
        EXPECT_NE(std::count(text.begin(), text.end(), text.front()),
                  static_cast<std::ptrdiff_t>(text.size()))
            << "the header shows no names";
    }
}

TEST_F(NotationWindowTest, LowPanesShowOneTitleRow) {
    // The second title row gives way when the pane gets low: a height of 100 leaves one row and
    // 130 is enough for two. Pumping after each change lets the resize reach the pane before the
    // rows are counted.
    pane->SetPosSizePixel(Point(0, 0), Size(560, 100));
    Pump();
    EXPECT_EQ(pane->GetTitleWindow()->GetLineCount(), 1);
    pane->SetPosSizePixel(Point(0, 0), Size(560, 130));
    Pump();
    EXPECT_EQ(pane->GetTitleWindow()->GetLineCount(), 2);
}

TEST_F(NotationWindowTest, ClicksChooseMovesOnlyWithTheFlagAndOnce) {
    struct Counter : LinkHdl {
        long OnCall(void*) {
            ++calls;
            return 0;
        }
        int calls = 0;
    } counter;
    // The link is called when a click chooses a move, so the counter shows choices apart from any
    // change of the cursor.
    pane->SetSelectLink(Link(&counter, static_cast<Link::Function>(&Counter::OnCall)));
    const NotationLine& first = *pane->GetNotation().GetLine(1);
    // Two pixels past the end of the line's first item, so the click falls behind that item and
    // not on it.
    const int x = first[0].right + 2;
    GameCursor& cursor = kernel->GetCursor();
    cursor.GotoStart();

    pane->SetDisplayFlags(0);
    pane->SelectAt(1, x, true);
    EXPECT_EQ(cursor.GetPly(), 0) << "without the flag only the list's place moves";
    EXPECT_EQ(counter.calls, 0);

    // The earlier click at this very place did not count as a choice, so with the flag set the
    // same click now goes through.
    pane->SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves);
    pane->SelectAt(1, x, true);
    const int chosen = cursor.GetPly();
    EXPECT_GT(chosen, 0);
    EXPECT_EQ(counter.calls, 1);
    // The cursor is moved without telling the pane. If the repeated click chose the move again,
    // the ply would leave 0 and the count would rise to 2.
    cursor.GotoStart();
    pane->SelectAt(1, x, true);
    EXPECT_EQ(cursor.GetPly(), 0) << "a second click at the same place chooses once";
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(NotationWindowTest, ArrowKeysStepFromMoveToMove) {
    GameCursor& cursor = kernel->GetCursor();
    cursor.GotoPly(2);
    // The arrow keys step from the place the pane has marked, so the pane is first brought to the
    // game's cursor. From ply 2 the steps then lead to 3, 4 and back to 3.
    pane->ShowCurrentMove();
    pane->SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves);
    pane->MoveCursorRight();
    EXPECT_EQ(cursor.GetPly(), 3);
    pane->MoveCursorRight();
    EXPECT_EQ(cursor.GetPly(), 4);
    pane->MoveCursorLeft();
    EXPECT_EQ(cursor.GetPly(), 3);
}

TEST_F(NotationWindowTest, AtTheStartNoMoveIsMarkedAndAClickStillChoosesOne) {
    GameCursor& cursor = kernel->GetCursor();
    // Moves the cursor and finishes painting before it returns, so the pixels read next belong to
    // the new position.
    const auto show = [&](int ply) {
        cursor.GotoPly(ply);
        pane->ShowCurrentMove();
        Pump();
        pane->GetBody()->Update();
    };
    show(1);
    int line = -1;
    int x = -1;
    ASSERT_TRUE(pane->GetNotation().FindCurrentMove(line, x));
    // Measured once and used for all comparisons below; ItemPixels allows for scrolling on each
    // call.
    const CRectangle item = pane->GetItemRect(line, x);
    ASSERT_FALSE(item.IsEmpty());
    const std::vector<plat::COLORREF> marked = ItemPixels(item, line);
    show(3);
    const std::vector<plat::COLORREF> unmarked = ItemPixels(item, line);
    // If the mark made no difference in colour, the comparisons that follow would hold without
    // proving anything.
    ASSERT_NE(marked, unmarked) << "the mark on the first move shows";

    // Back at the start the first move looks as when another move is marked, and stays so
    // through a repaint.
    show(0);
    EXPECT_EQ(ItemPixels(item, line), unmarked);
    // Drawn once through the change of the mark and once through a full repaint, the item has to
    // look the same, so neither way of drawing may bring the mark back.
    pane->GetBody()->Invalidate();
    pane->GetBody()->Update();
    EXPECT_EQ(ItemPixels(item, line), unmarked);
    SaveScreenshot(*pane, "notationpane-start.png");

    // A click on the first move chooses it, and the mark shows on it again.
    pane->SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves);
    // The left edge of the first move's own rectangle counts as a hit on that move, which brings
    // the cursor to ply 1.
    pane->SelectAt(line, x, false);
    Pump();
    pane->GetBody()->Update();
    EXPECT_EQ(cursor.GetPly(), 1);
    EXPECT_EQ(ItemPixels(item, line), marked);
}

TEST_F(NotationWindowTest, BusyPanesDoNotLayOut) {
    pane->SetBusy1(true);
    EXPECT_FALSE(pane->IsIdle());
    // A layout asked for while the pane is busy does not keep the old text: the lines laid out in
    // SetUp are gone and the count is 0.
    pane->Relayout(true);
    EXPECT_EQ(pane->GetNotation().GetLineCount(), 0);
    pane->SetBusy1(false);
    // The second flag blocks the layout by itself, with the first already cleared. Only when both
    // are off does a layout bring lines again.
    pane->SetBusy2(true);
    pane->Relayout(true);
    EXPECT_EQ(pane->GetNotation().GetLineCount(), 0);
    pane->SetBusy2(false);
    pane->Relayout(true);
    EXPECT_GT(pane->GetNotation().GetLineCount(), 5);
}

} // namespace

namespace {

// Counts the calls of the links made from it.
struct CallCounter : LinkHdl {
    long OnCall(void*) {
        ++calls;
        return 0;
    }
    // The cast turns a member of this struct into one of LinkHdl, which is valid because the
    // struct derives from it and the link is made with this same object.
    Link MakeLink() { return Link(this, static_cast<Link::Function>(&CallCounter::OnCall)); }
    int calls = 0;
};

TEST_F(NotationWindowTest, ToolTipsOnlyOverIconsAndNeverAtNegativePoints) {
    // The arrows give the first move an icon, which appears as an item of its own only after the
    // new layout.
    kernel->GetGame().body.mainLine.At(0).GetAnnotations()->SetArrows(SString("Ge2e4"));
    pane->Relayout(true);
    const NotationLine& line = *pane->GetNotation().GetLine(0);
    int iconX = -1;
    int moveX = -1;
    for (std::size_t i = 0; i < line.size() - 1; ++i) {
        // Two pixels before the right edge is still inside the item. For moves the first one found
        // is kept.
        if (IconOf(line[i].flags) == kIconArrows)
            iconX = line[i].right - 2;
        if (IsPlainMove(line[i].flags) && moveX < 0)
            moveX = line[i].right - 2;
    }
    ASSERT_GE(iconX, 0);
    const int y = pane->GetLineHeight() / 2;
    EXPECT_GT(pane->OnToolTip(iconX, y).Len(), 0u);
    // The tip is bounded as well as present: its length may reach kMaxToolTip but not pass it.
    EXPECT_LE(pane->OnToolTip(iconX, y).Len(), FullNotationWindow::kMaxToolTip);
    EXPECT_EQ(pane->OnToolTip(-1, y).Len(), 0u);
    EXPECT_EQ(pane->OnToolTip(iconX, -1).Len(), 0u);
    EXPECT_EQ(pane->OnToolTip(moveX, y).Len(), 0u) << "a move without icons";
}

// A data object offering one block under a program format.
std::unique_ptr<plat::DataObject> Offering(const char* format,
                                           const std::vector<std::uint8_t>& bytes) {
    // The caller owns the object. A DropEvent gets only a plain pointer to it, so the result has
    // to be kept until the drop has been handled.
    auto data = std::make_unique<plat::DataObject>();
    EXPECT_TRUE(OfferDropBlock(*data, format, bytes));
    return data;
}

TEST_F(NotationWindowTest, DroppedMovesMergeExceptThePanesOwn) {
    auto moves = Offering(MovesDropData::kFormat, MovesDropData(1).GetBytes());
    // The answer depends on the format offered: moves are accepted as a copy, while plain text
    // gives 0 even when it spells out a move.
    EXPECT_EQ(pane->QueryDrop(DropEvent(Point(), moves.get())), plat::DROPEFFECT_COPY);
    plat::DataObject text;
    const std::string plain = "1. e4";
    text.SetData(plat::RegisterClipboardFormat("text/plain"), plain.data(), plain.size());
    EXPECT_EQ(pane->QueryDrop(DropEvent(Point(), &text)), 0u);

    const int before = kernel->GetGame().body.mainLine.count;
    GameCursor& own = kernel->GetCursor();
    own.GotoPly(10);
    // The drop counts as handled although nothing changes. Dropping a game's moves on itself must
    // neither lengthen the main line nor add a variation at the tenth move, At(9), which led to
    // the cursor's ply of 10.
    EXPECT_TRUE(pane->DropMoves(own));
    EXPECT_EQ(kernel->GetGame().body.mainLine.count, before);
    EXPECT_EQ(kernel->GetGame().body.mainLine.At(9).variations, nullptr);
    EXPECT_EQ(own.GetPly(), 10);

    // Another game's moves dragged through the program's server: 1.d4 beside 1.e4.
    RZGame other;
    GameCursor otherCursor(&other);
    // A square is its file times 8 plus its rank, both from 0. So d2 is 3 * 8 + 1 = 25 and d4 is 3
    // * 8 + 3 = 27.
    otherCursor.AddMove(3 * 8 + 1, 3 * 8 + 3, 0, GameCursor::kModeOverwrite);
    DragDropServer& server = GetDragDropServer();
    // The server works on the cursor it is pointed at and renders the moves from it. It is set
    // back to null after the drop because the cursor is a local of this test.
    server.SetMovesCursor(&otherCursor);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(server.RenderMoves(bytes));
    auto dragged = Offering(MovesDropData::kFormat, bytes);
    EXPECT_TRUE(pane->Drop(DropEvent(Point(), dragged.get())));
    server.SetMovesCursor(nullptr);
    // Variations hang on the move they replace, so an alternative to 1.e4 is found at the first
    // move of the main line.
    LineList* variations = kernel->GetGame().body.mainLine.At(0).variations;
    ASSERT_NE(variations, nullptr);
    EXPECT_EQ(variations->At(0).At(0).from, 3 * 8 + 1);
}

TEST_F(NotationWindowTest, DroppedGamesMergeOnlyThoseFromTheNormalStart) {
    // The process id in the name keeps test programs running side by side out of each other's
    // files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix_drop_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const SString path((folder / "dropped.rzh").string().c_str());
    {
        // The inner block ends the database object before the collection refers to the same file
        // by its path.
        RzgDatabase db(path, true, false);
        RZGame first;
        GameCursor cursor(&first);
        cursor.AddMove(4 * 8 + 1, 4 * 8 + 3, 0, GameCursor::kModeOverwrite); // e4
        cursor.AddMove(4 * 8 + 6, 4 * 8 + 4, 0, GameCursor::kModeOverwrite); // e5
        RZGame second;
        GameCursor other(&second);
        other.AddMove(3 * 8 + 1, 3 * 8 + 3, 0, GameCursor::kModeOverwrite); // d4
        // Set up at the position after 1.e4 c6, which the shown game holds.
        RZGame setUp;
        // The third game begins one full move in, with White to play. Its 2.d4 would fit the shown
        // game by position, which makes it the case that tells a normal start from a set-up one.
        SetupPosition setup(SString("rnbqkbnr/pp1ppppp/2p5/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"),
                            kFenPieceLetters);
        GameCursor third(&setUp);
        third.SetupFromPosition(setup);
        setup.Free();
        third.AddMove(3 * 8 + 1, 3 * 8 + 3, 0, GameCursor::kModeOverwrite); // 2.d4
        for (RZGame* game : {&first, &second, &setUp})
            ASSERT_EQ(db.AppendGame(game), 0);
    }
    GameCollection games;
    games.AddWholeDatabase(DirEntry(path));
    auto data = Offering(GamesDropData::kFormat, GamesDropData(games).GetBytes());
    EXPECT_EQ(pane->QueryDrop(DropEvent(Point(), data.get())), plat::DROPEFFECT_COPY);
    // No variation may stand at the first move beforehand, or the count of 1 further down would
    // not show what the drop added.
    ASSERT_EQ(kernel->GetGame().body.mainLine.At(0).variations, nullptr);
    EXPECT_TRUE(pane->Drop(DropEvent(Point(), data.get())));
    // The folder is removed straight after the drop; the checks below look only at the game in
    // memory.
    std::filesystem::remove_all(folder);

    LineList* variations = kernel->GetGame().body.mainLine.At(0).variations;
    ASSERT_NE(variations, nullptr);
    EXPECT_EQ(variations->count, 1) << "1.d4 came in; 1.e4 is the game's own move";
    EXPECT_STREQ(variations->At(0).At(0).text, "d4");
    // The first game shares 1.e4 with the shown game and leaves it at the reply, so its 1...e5
    // hangs on the second half-move, At(1).
    LineList* replies = kernel->GetGame().body.mainLine.At(1).variations;
    ASSERT_NE(replies, nullptr) << "1...e5 of the first game beside 1...c6";
    EXPECT_EQ(replies->count, 1);
    EXPECT_EQ(kernel->GetGame().body.mainLine.At(2).variations, nullptr)
        << "2.d4 of the game from a set-up position stays out";
}

TEST_F(NotationWindowTest, ContextMenuGreysWhatCannotApply) {
    auto menuOf = [] { return std::make_unique<ChangeNotaMenu>(); };
    // Reads the greyed bit out of the item's state, which can carry other bits as well.
    auto greyed = [](RZPopupMenu& menu, unsigned long id) {
        return (menu.GetMenuState(static_cast<plat::UINT>(id), 0) & plat::MF_GRAYED) != 0;
    };
    kernel->GetCursor().GotoPly(4);
    // Every check gets a new menu, since PrepareContextMenu changes the one it is given and an
    // earlier state could otherwise carry over.
    auto menu = menuOf();
    pane->PrepareContextMenu(*menu);
    EXPECT_TRUE(greyed(*menu, NotationWindow::kDeleteVariationCmd)) << "on the main line";
    EXPECT_TRUE(greyed(*menu, NotationWindow::kPromoteVariationCmd));
    EXPECT_FALSE(greyed(*menu, NotationWindow::DeleteRemainingMovesCmd));
    EXPECT_FALSE(greyed(*menu, NotationWindow::NotaShowPosTutorCmd))
        << "a game of standard chess has the position tutor";

    // The same cursor now stands inside a variation, so there is something to delete and the
    // command is open.
    kernel->GetCursor().GotoPly(5);
    ASSERT_EQ(kernel->GetCursor().EnterVariation(0), 0);
    auto inVariation = menuOf();
    pane->PrepareContextMenu(*inVariation);
    EXPECT_FALSE(greyed(*inVariation, NotationWindow::kDeleteVariationCmd));

    // Declared before its pane, so the pane is destroyed first and does not outlast its kernel.
    auto empty = KernelOf(RZGame());
    FullNotationWindow emptyPane(host.get(), empty.get(), false,
                                 ::Font(SString("Liberation Sans"), 15));
    auto none = menuOf();
    emptyPane.PrepareContextMenu(*none);
    EXPECT_TRUE(greyed(*none, NotationWindow::DeleteRemainingMovesCmd)) << "a line without moves";
}

// The context menu's position tutor shows the tutor's lines on the current position in the
// strip under the text: after 2.Nf3 it names the knight's threat on e5; at the start it has
// nothing to say. Its command again hides the lines.
TEST_F(NotationWindowTest, ThePositionTutorTellsAboutTheCurrentPositionUnderTheText) {
    FilePgn pgn;
    pgn.OpenText("[White \"A\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 *\n");
    RZGame game;
    ASSERT_EQ(pgn.ReadGame(1, game), 0);
    kernel = KernelOf(game);
    pane = std::make_unique<FullNotationWindow>(host.get(), kernel.get(), false,
                                                ::Font(SString("Liberation Sans"), 15));
    pane->SetPosSizePixel(Point(0, 0), Size(560, 420));
    pane->Show();
    ChessParams own;
    // The pane reads and writes whichever settings are bound. These are a local, so they are
    // unbound again at the end of the test.
    BindChessSettings(&own);
    ChessParams* settings = &own;
    // Both settings start off, so the strip that appears can only come from the tutor command.
    settings->PosTutorNota = false;
    settings->MaterialNota = false;
    pane->ProcessMenuCommand(NotationWindow::NotaShowPosTutorCmd);
    EXPECT_TRUE(settings->PosTutorNota);
    ASSERT_NE(pane->GetMaterialStrip(), nullptr);
    EXPECT_TRUE(pane->GetMaterialStrip()->ShowsTutor());
    EXPECT_GT(pane->GetMaterialStrip()->GetHeight(), 0);

    GameCursor& cursor = kernel->GetCursor();
    // Ply 3 is the position after 2.Nf3. The lines are asked for directly and do not depend on the
    // strip having been drawn.
    cursor.GotoPly(3);
    const std::vector<TutorLine> lines = pane->TutorLinesAt(cursor);
    ASSERT_FALSE(lines.empty()) << "the tutor said nothing after 2.Nf3";
    std::string all;
    // The threat may stand in any of the lines, so they are joined before the search for "xe5".
    for (const TutorLine& line : lines)
        all += std::string(line.text.GetStr()) + "\n";
    EXPECT_NE(all.find("xe5"), std::string::npos) << "the knight's threat on e5: " << all;
    cursor.GotoStart();
    EXPECT_TRUE(pane->TutorLinesAt(cursor).empty()) << "the start";
    Pump();
    SaveScreenshot(*pane, "notationpane-position-tutor.png");

    pane->ProcessMenuCommand(NotationWindow::NotaShowPosTutorCmd);
    EXPECT_FALSE(settings->PosTutorNota);
    // The strip serves the material display and the tutor together. With both settings off there
    // is no strip at all, not an empty one.
    EXPECT_EQ(pane->GetMaterialStrip(), nullptr);
    BindChessSettings(nullptr);
}

TEST_F(NotationWindowTest, CloseCommandAndDoubleClick) {
    CallCounter closed;
    pane->SetCloseLink(closed.MakeLink());
    // The link is called although the result is false, so the result does not tell whether a
    // command was carried out.
    EXPECT_FALSE(pane->ProcessMenuCommand(NotationWindow::NotaCloseWindowCmd));
    EXPECT_FALSE(pane->ProcessMenuCommand(1));
    EXPECT_EQ(closed.calls, 2);

    // A kernel that notes which annotation text it was asked to edit.
    struct RecordingKernel : GameDocument::MiniGameKernel {
        using GameDocument::MiniGameKernel::MiniGameKernel;
        void EditAnnotationText(int kind) override { edited = kind; }
        // Stays 0 until the pane asks for an edit, which lets the test tell "not asked" from a
        // request for kAfterMove.
        int edited = 0;
    };
    // Works on its own copy of the fixture's game, apart from the fixture's kernel.
    RecordingKernel recording(new RZGame(kernel->GetGame()), true, &link);
    FullNotationWindow editing(host.get(), &recording, false,
                               ::Font(SString("Liberation Sans"), 15));
    editing.SetPosSizePixel(Point(0, 0), Size(560, 300));
    editing.Relayout(true);
    editing.SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves);
    // The double click carries no position; it acts on the place that this click chose.
    editing.SelectAt(1, 40, false);
    editing.OnDoubleClick();
    EXPECT_EQ(recording.edited, 0) << "without the editing flag nothing opens";
    // The flags are set as a whole, so the one for choosing moves is given again beside the one
    // for editing.
    editing.SetDisplayFlags(BasicNotationWindow::kFlagChooseMoves | BasicNotationWindow::kFlagEdit);
    editing.OnDoubleClick();
    EXPECT_EQ(recording.edited, FullNotation::kAfterMove);
}

} // namespace

namespace {

TEST_F(NotationWindowTest, CommandsRecordTheirTextAndTipsFollowTheSetting) {
    ChessParams settings;
    settings.NotaToolTips = true;
    BindChessSettings(&settings);
    // A known text is placed first so that the recording can be seen to push it back: the
    // command's text becomes the current one and "Earlier" the previous one.
    Command::SetCurrentText(SString("Earlier"));
    EXPECT_FALSE(pane->ProcessMenuCommand(NotationWindow::NotaShowToolTipsCmd));
    EXPECT_STREQ(Command::GetCurrentText().GetStr(), "FullNota=630");
    EXPECT_STREQ(Command::GetPreviousText().GetStr(), "Earlier");
    EXPECT_FALSE(settings.NotaToolTips);
    // The command turns the setting over instead of setting it to a fixed value, so a second call
    // restores it.
    pane->ProcessMenuCommand(NotationWindow::NotaShowToolTipsCmd);
    EXPECT_TRUE(settings.NotaToolTips);

    PartialNotationWindow partial(host.get(), kernel->GetCursor(), false,
                                  ::Font(SString("Liberation Sans"), 15));
    // A command that is not carried out leaves the recorded text alone, which therefore still
    // names the tool tip command.
    EXPECT_FALSE(partial.ProcessMenuCommand(NotationWindow::NotaChooseFontCmd))
        << "no kernel takes the font command of the partial pane";
    EXPECT_STREQ(Command::GetCurrentText().GetStr(), "FullNota=630") << "nothing recorded";
    BindChessSettings(nullptr);
}

// Each switch of the pane's commands turns its setting over and back; the context menu's two
// (material and position tutor) show ticked only while they are on, and the material switch also
// shows and hides the strip's material.
TEST_F(NotationWindowTest, TheMenusSwitchesTurnTheirSettingOverAndBack) {
    struct Case {
        const char* name;
        unsigned long command;
        // A pointer to the member lets one loop read and clear a different setting for each case.
        bool ChessParams::*setting;
        bool inMenu;
    };
    const Case cases[] = {
        {"material", NotationWindow::NotaShowMaterialCmd, &ChessParams::MaterialNota, true},
        {"position tutor", NotationWindow::NotaShowPosTutorCmd, &ChessParams::PosTutorNota, true},
        {"tool tips", NotationWindow::NotaShowToolTipsCmd, &ChessParams::NotaToolTips, false},
    };
    // Asks a freshly prepared menu, since the ticks are set while the menu is prepared. Cases
    // without an item in the menu answer false without looking.
    const auto ticked = [this](const Case& c) {
        if (!c.inMenu)
            return false;
        ChangeNotaMenu menu;
        pane->PrepareContextMenu(menu);
        return (menu.GetMenuState(static_cast<plat::UINT>(c.command), 0) & plat::MF_CHECKED) != 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChessParams settings;
        // Every switch starts off, so a tick or strip seen later comes from the command under
        // test.
        for (const Case& each : cases)
            settings.*each.setting = false;
        BindChessSettings(&settings);
        // Binding other settings does not by itself change the strip, so it is brought into line
        // with them here.
        pane->UpdateMaterialStrip();
        for (const Case& other : cases)
            EXPECT_FALSE(ticked(other)) << other.name;
        pane->ProcessMenuCommand(c.command);
        EXPECT_TRUE(settings.*c.setting);
        // Only the item of the switched setting may be ticked. For the tool tips, which have no
        // item, that means no tick at all.
        for (const Case& other : cases)
            EXPECT_EQ(ticked(other), &other == &c && c.inMenu) << other.name;
        if (c.command == NotationWindow::NotaShowMaterialCmd) {
            ASSERT_NE(pane->GetMaterialStrip(), nullptr);
            EXPECT_TRUE(pane->GetMaterialStrip()->ShowsMaterial());
        }
        pane->ProcessMenuCommand(c.command);
        EXPECT_FALSE(settings.*c.setting);
        EXPECT_FALSE(ticked(c));
        // With both settings off the strip may be gone, so it is asked only if it exists.
        if (c.command == NotationWindow::NotaShowMaterialCmd && pane->GetMaterialStrip())
            EXPECT_FALSE(pane->GetMaterialStrip()->ShowsMaterial());
        BindChessSettings(nullptr);
    }
}

TEST_F(NotationWindowTest, TipRequestsAnswerTheIconUnderTheMouse) {
    kernel->GetGame().body.mainLine.At(0).GetAnnotations()->SetArrows(SString("Ge2e4"));
    pane->Relayout(true);
    const NotationLine& line = *pane->GetNotation().GetLine(0);
    int iconX = -1;
    for (const NotationItem& item : line)
        if (IconOf(item.flags) == kIconArrows)
            iconX = item.right - 2;
    ASSERT_GE(iconX, 0);
    plat::NMTTDISPINFOA request;
    request.hdr.code = static_cast<plat::UINT>(plat::TTN_NEEDTEXTA);
    // The request itself holds no position. The pane answers from the last mouse move over its
    // list, and before the first one it has nothing to answer with.
    EXPECT_FALSE(pane->ProcessNotifyMsg(0, reinterpret_cast<long>(&request)))
        << "no mouse over the list yet";

    const int y = pane->GetLineHeight() / 2;
    // The position travels in one number, y in the upper 16 bits and x in the lower: y = 10 and x
    // = 59 give 10 * 65536 + 59 = 655419.
    pane->GetBody()->ProcessMouseMove(0, static_cast<long>((y << 16) | iconX));
    ASSERT_TRUE(pane->ProcessNotifyMsg(0, reinterpret_cast<long>(&request)));
    EXPECT_STREQ(request.lpszText, pane->OnToolTip(iconX, y).GetStr());
    plat::NMTTDISPINFOW wide;
    // The control may ask for narrow or wide text, and both requests have to be answered for the
    // same mouse position. Here the first character of the wide answer is held against the narrow
    // one.
    wide.hdr.code = static_cast<plat::UINT>(plat::TTN_NEEDTEXTW);
    ASSERT_TRUE(pane->ProcessNotifyMsg(0, reinterpret_cast<long>(&wide)));
    EXPECT_EQ(wide.lpszText[0], static_cast<char16_t>(request.szText[0]));
}

TEST_F(NotationWindowTest, EventsOfTheBusReachThePane) {
    AppEventBus bus;
    NotationWindow* receiver = pane.get();
    // The broadcasts below name no bus and still have to reach this pane, which they do through
    // the registration.
    bus.Register(receiver);
    ChessParams settings;
    // The fixture's font has a height of 15, so 22 has to give taller lines once the event makes
    // the pane read its settings.
    settings.NotaFnt = ::Font(SString("Liberation Serif"), 22);
    BindChessSettings(&settings);
    const int before = pane->GetLineHeight();
    AppEvent fontChanged(24);
    BroadcastAppEvent(fontChanged);
    EXPECT_GT(pane->GetLineHeight(), before) << "the larger font of the settings";

    LayoutParams layout;
    layout.windowColors = true;
    BindLayoutSettings(&layout);
    // Gives the pane another background first. Had the design event no effect, this colour would
    // still be found in the corner below.
    pane->SetBackgroundColor(Color(0x0000FFUL));
    DesignChangeEvent design(0x10);
    BroadcastAppEvent(design);
    pane->GetBody()->Update();
    const auto window =
        static_cast<plat::COLORREF>(static_cast<unsigned long>(Color(static_cast<ColorName>(21))));
    // Three pixels in from the lower right corner, where the list shows its background.
    EXPECT_EQ(Pixel(*pane->GetBody(), pane->GetBody()->GetOutputSizePixel().Width() - 3,
                    pane->GetBody()->GetOutputSizePixel().Height() - 3),
              window)
        << "the window colour under the design's window colours";
    // Settings, layout and bus are locals, so all three ties are undone before the test ends.
    BindLayoutSettings(nullptr);
    BindChessSettings(nullptr);
    bus.Unregister(receiver);
}

// The font event applies each pane's own setting: the full notation's font to the full pane,
// the footnote font to the partial one, and neither to the other.
TEST_F(NotationWindowTest, AFontEventAppliesEachPanesOwnSetting) {
    PartialNotationWindow partial(host.get(), kernel->GetCursor(), false,
                                  ::Font(SString("Liberation Sans"), 15));
    partial.SetPosSizePixel(Point(0, 0), Size(560, 200));
    partial.Relayout(true);
    AppEventBus bus;
    NotationWindow* receivers[2] = {pane.get(), &partial};
    for (NotationWindow* receiver : receivers)
        bus.Register(receiver);
    // In the first round the full pane goes from 15 to 30 and the partial one stays at 15. In the
    // second the full one falls back to 15 and the partial one rises to 30, so "higher than
    // before" is true for just one pane each time.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "the notation font" : "the footnote font");
        ChessParams settings;
        settings.NotaFnt = ::Font(SString("Liberation Sans"), full ? 30 : 15);
        settings.FootNotaFnt = ::Font(SString("Liberation Sans"), full ? 15 : 30);
        BindChessSettings(&settings);
        // Measured anew in each round, because the round before has changed the heights.
        const int fullBefore = pane->GetLineHeight();
        const int partialBefore = partial.GetLineHeight();
        AppEvent fontChanged(24);
        BroadcastAppEvent(fontChanged);
        EXPECT_EQ(pane->GetLineHeight() > fullBefore, full);
        EXPECT_EQ(partial.GetLineHeight() > partialBefore, !full);
        BindChessSettings(nullptr);
    }
    for (NotationWindow* receiver : receivers)
        bus.Unregister(receiver);
}

TEST_F(NotationWindowTest, InATabWindowTheTabRowShowsOnlyWhenHighEnough) {
    TabWindow tabs(host.get());
    tabs.SetPosSizePixel(Point(0, 0), Size(400, 300));
    tabs.Show();
    tabs.AddTab(pane.get(), SString("Notation"));
    tabs.SetCurSel(0);
    Pump();
    tabs.SetPosSizePixel(Point(0, 0), Size(400, 90));
    Pump();
    // The pane's own Resize is run after the tab window has its new size; the tab row is checked
    // after that. It goes at a height of 90 and comes back at 300.
    pane->Resize();
    EXPECT_FALSE(tabs.IsTabStripShown());
    tabs.SetPosSizePixel(Point(0, 0), Size(400, 300));
    Pump();
    pane->Resize();
    EXPECT_TRUE(tabs.IsTabStripShown());
    // The pane belongs to the fixture and lives longer than this local tab window, so it is taken
    // out before the window ends.
    tabs.RemoveTab(pane.get());
}

// The drag's pointer released over the window's list body.
void ReleaseOver(Window& body) {
    // The drag works in screen coordinates, so the point (10, 10) of the body is converted first.
    const Point screen = body.OutputToScreenPixel(Point(10, 10));
    plat::DragPointer over;
    over.screen = {screen.X(), screen.Y()};
    over.window = body.GetHWND();
    // With the button already up, the drag ends as a drop at this point as soon as it reads its
    // input.
    over.buttonDown = false;
    // The pointer state is captured by value because the local is gone when the drag asks for it.
    // The input stays in force until another is set or null takes it away.
    plat::SetDragInput([over] { return over; });
}

TEST_F(NotationWindowTest, MovesDraggedOutMergeIntoAnotherPaneButNotIntoTheirOwn) {
    auto otherKernel = KernelOf(RZGame());
    {
        // The moves are entered through a cursor of their own, which ends with this block and
        // leaves the kernel's cursor to the pane.
        GameCursor cursor(&otherKernel->GetGame());
        cursor.AddMove(3 * 8 + 1, 3 * 8 + 3, 0, GameCursor::kModeOverwrite); // d4
        cursor.AddMove(3 * 8 + 6, 3 * 8 + 4, 0, GameCursor::kModeOverwrite); // d5
    }
    FullNotationWindow source(host.get(), otherKernel.get(), false,
                              ::Font(SString("Liberation Sans"), 15));
    source.SetPosSizePixel(Point(0, 0), Size(300, 200));
    source.Show();
    Pump();

    ReleaseOver(*source.GetBody());
    source.StartMovesDrag();
    EXPECT_EQ(otherKernel->GetGame().body.mainLine.count, 2) << "its own moves change nothing";
    EXPECT_EQ(otherKernel->GetGame().body.mainLine.At(0).variations, nullptr);

    ReleaseOver(*pane->GetBody());
    // The case with the flag off comes before the one that merges, since a merged variation would
    // stay in the game and hide a drag that should not have happened.
    feedback->SetDisplayFlag(false);
    source.StartMovesDrag();
    EXPECT_EQ(kernel->GetGame().body.mainLine.At(0).variations, nullptr)
        << "no drag while the feedback manager's flag is off";
    feedback->SetDisplayFlag(true);
    source.StartMovesDrag();
    plat::SetDragInput(nullptr);
    LineList* variations = kernel->GetGame().body.mainLine.At(0).variations;
    ASSERT_NE(variations, nullptr) << "1.d4 d5 beside the game's 1.e4";
    EXPECT_EQ(variations->At(0).At(0).from, 3 * 8 + 1);
    // The whole dragged line arrives, 1.d4 with its reply d5, and not just its first move.
    EXPECT_EQ(variations->At(0).count, 2);
}

TEST_F(NotationWindowTest, TheFontCommandStoresTheChosenFontAndCancelKeepsIt) {
    ChessParams settings;
    settings.NotaFnt = ::Font(SString("Liberation Sans"), 15);
    BindChessSettings(&settings);
    ModalDialogDriver driver;
    // Setting the check by message does not make a button report a click, so the dialog is sent
    // the notification as well and takes the change as if the user had made it.
    auto checkBold = [](plat::HWND dialog) {
        const plat::HWND bold = plat::GetDlgItem(dialog, RZFontDialog::BoldBox);
        plat::SendMessage(bold, plat::BM_SETCHECK, plat::BST_CHECKED, 0);
        plat::SendMessage(dialog, plat::WM_COMMAND,
                          plat::MAKEWPARAM(RZFontDialog::BoldBox, plat::BN_CLICKED),
                          reinterpret_cast<plat::LPARAM>(bold));
    };
    // Armed before the command because the dialog is modal: the command does not return until the
    // dialog has been closed.
    driver.Arm([&](plat::HWND dialog) {
        checkBold(dialog);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(pane->ProcessMenuCommand(NotationWindow::NotaChooseFontCmd));
    // Bold was checked before the cancel, so the weight of 400 shows that the choice was dropped
    // and not merely never made.
    EXPECT_EQ(settings.NotaFnt.GetWeight(), 400) << "cancelled";
    // The driver is armed again for the second dialog; bold is checked the same way, and this time
    // the weight goes from 400 to 700.
    driver.Arm([&](plat::HWND dialog) {
        checkBold(dialog);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    pane->ProcessMenuCommand(NotationWindow::NotaChooseFontCmd);
    EXPECT_EQ(settings.NotaFnt.GetWeight(), 700);
    EXPECT_STREQ(Command::GetCurrentText().GetStr(), "FullNota=631");
    EXPECT_GT(pane->GetNotation().GetLineCount(), 0) << "laid out again";
    BindChessSettings(nullptr);
}

TEST_F(NotationWindowTest, AWiderLayoutShowsEachLineOnce) {
    // The narrow layout fills more rows than the wide one; the wide one, laid out on the
    // resize and once more, leaves none of the narrow one's rows below its last line.
    pane->SetPosSizePixel(Point(0, 0), Size(300, 420));
    Pump();
    pane->Relayout(true);
    Pump();
    // Kept for the check that the wide layout really has fewer lines.
    const int narrowLines = pane->GetLineCount();
    pane->SetPosSizePixel(Point(0, 0), Size(560, 420));
    Pump();
    pane->Relayout(true);
    Pump();
    ASSERT_LT(pane->GetLineCount(), narrowLines);
    // At least two rows have to be free below the text. With 20 visible rows, 18 lines pass and 19
    // do not; without free rows there would be nowhere for old ones to remain.
    ASSERT_LT(pane->GetLineCount() + 1, pane->GetVisibleRows());
    EXPECT_EQ(DrawnRowsBelowTheLines(*pane), 0);
    SaveScreenshot(*pane, "notationpane_widened.png");
}

} // namespace
