// The texts an engine-output pane puts on the clipboard, byte for byte, and the plain form of
// figurine texts.
#include "app/panes/engine/engineoutputtexts.h"
#include "app/panes/engine/plainsymboltext.h"

#include "app/boards/replay/replayboardwin.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/panes/engine/engineoutputwindow.h"
#include "app/panes/engine/enginepaneset.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"
#include "framework/window/clipboard.h"

#include <string>

namespace {

TEST(MakePlainSymbolText, LettersForFigurinesAndAsciiForEvaluations) {
    // The literals are split after \xA7 because a hex escape takes in every hex digit that
    // follows, and the e of e2 is one. The knight \xA4 is the third figurine from \xA2 and so
    // gives the third letter, N.
    EXPECT_EQ(MakePlainSymbolText(SString("\xA4g1-f3 \xA7"
                                          "e2-e4 \xB1 \xB5 \xB2 \xB3"),
                                  0),
              SString("Ng1-f3 Pe2-e4 +/- -/+ += =+"));
    // Flag 1 drops only the pawn's letter; the king keeps his.
    EXPECT_EQ(MakePlainSymbolText(SString("\xA2"
                                          "e1-f1 \xA7"
                                          "e2-e4"),
                                  1),
              SString("Ke1-f1 e2-e4"));
}

TEST(ClipboardTexts, TheAnalysisHasTitleFenEngineRowsAndSignature) {
    EngineOutputTexts::AnalysisParts parts;
    parts.title = "Anand,V - Carlsen,M, World Ch 2013";
    parts.fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
    parts.engineName = "Stockfish 15.1";
    // The first row holds a figurine font symbol on purpose: \xB2 must come out as += in the
    // finished text, while the plain = of the second row passes unchanged.
    parts.rows = {SString("1. \xB2  (0.30): e7-e5 "), SString("2. =  (0.10): c7-c5 ")};
    parts.userLast = "Doe";
    parts.userTown = "Hamburg";
    parts.date = "16.12.2026";
    EXPECT_EQ(std::string(EngineOutputTexts::AnalysisText(parts).GetStr()),
              "Anand,V - Carlsen,M, World Ch 2013\r\n"
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\r\n\r\n"
              "Analysis by Stockfish 15.1:\r\n\r\n"
              "1. +=  (0.30): e7-e5 \r\n"
              "2. =  (0.10): c7-c5 \r\n"
              "\r\n(Doe, Hamburg 16.12.2026)\r\n");
    // Without rows the fixed text takes their place, between the empty line after the heading and
    // the signature. Only that stretch is searched for, as the rest is compared in full above.
    parts.rows.clear();
    parts.fixedText = "e7-e5";
    EXPECT_NE(
        std::string(EngineOutputTexts::AnalysisText(parts).GetStr()).find(":\r\n\r\ne7-e5\r\n(Doe"),
        std::string::npos);
}

TEST(ClipboardTexts, TheMainLineCarriesScoreAndDepth) {
    EvaluatedVariation line;
    line.moves.emplace_back(Sq("e2"), Sq("e4"), 0);
    line.moves.emplace_back(Sq("e7"), Sq("e5"), 0);
    line.score.kind = 0;
    line.score.value = 25;
    line.score.depth = 18;
    // The value 25 is written as 0.25, and the depth follows after a slash. Each move is followed
    // by a space, the last one too.
    EXPECT_EQ(std::string(EngineOutputTexts::MainLineClipText(SString("Stockfish"), line).GetStr()),
              "Stockfish: 0.25/18  e2-e4 e7-e5 ");
    // Depth 0 drops the slash together with the number, and an empty engine name drops the colon
    // as well.
    line.score.depth = 0;
    EXPECT_EQ(std::string(EngineOutputTexts::MainLineClipText(SString(), line).GetStr()),
              "0.25  e2-e4 e7-e5 ");
    // A line without moves gives an empty text, even though an engine name is passed.
    EXPECT_EQ(EngineOutputTexts::MainLineClipText(SString("Stockfish"), EvaluatedVariation()),
              SString());
}

// A game window whose display flags let engine lines go into the game.
class InsertingKernelLink : public GameKernelWinLink {
public:
    std::uint32_t GetDisplayFlags(std::uint32_t& flags) override {
        flags = EngineOutputWindow::kInsertLinesFlag;
        return flags;
    }
};

// Gives each test a pane on a game of its own in the start position. No engine is loaded into the
// pane's wrapper, so the tests hand their lines to the pane themselves.
class PaneClipboardTest : public EnginePaneTest {
protected:
    void SetUp() override {
        EnginePaneTest::SetUp();
        kernel = std::make_unique<GameDocument::MiniGameKernel>(new RZGame(), true, &kernelLink);
        // The link gets the kernel before the pane set is built on it, so the set and its pane
        // find a game from the start.
        link->kernel = kernel.get();
        set = std::make_unique<EnginePaneSet>(link.get());
        // The manager's pause is replaced by an empty function, so no test spends time waiting in
        // it.
        set->GetEngineManager().pause = [](std::uint32_t) {};
        pane = set->CreateNextPane();
    }
    void TearDown() override {
        // Taken down in the reverse order: the panes go while the kernel still exists, and the
        // link lets go of its pointer before the kernel is destroyed.
        set.reset();
        link->kernel = nullptr;
        kernel.reset();
        EnginePaneTest::TearDown();
    }
    InsertingKernelLink kernelLink;
    std::unique_ptr<GameDocument::MiniGameKernel> kernel;
    std::unique_ptr<EnginePaneSet> set;
    EngineOutputWindow* pane = nullptr;
};

TEST_F(PaneClipboardTest, TheAnalysisOfTheStartPositionGoesToTheClipboard) {
    // Emptied first, so that the text read below can only come from this copy.
    OleClipboard::Clear();
    ASSERT_TRUE(pane->CopyAnalysisToClipboard());
    const std::string text = OleClipboard().GetString().GetStr();
    EXPECT_NE(text.find("\r\nrnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\r\n\r\n"),
              std::string::npos)
        << text;
    // No engine is loaded, so the name between "by" and the colon is empty.
    EXPECT_NE(text.find("Analysis by :\r\n\r\n"), std::string::npos) << text;
    EXPECT_FALSE(pane->CopyMainLine()) << "no main line: the clipboard stays";
    EXPECT_EQ(std::string(OleClipboard().GetString().GetStr()), text);
}

// Builds a line from two moves written as four characters: "e2e4" gives e2 as the start and, two
// characters on, e4 as the target. The moves are not checked, so illegal ones can be built as
// well.
EvaluatedVariation TwoMoves(const char* first, const char* second) {
    EvaluatedVariation line;
    line.moves.emplace_back(Sq(first), Sq(first + 2), 0);
    line.moves.emplace_back(Sq(second), Sq(second + 2), 0);
    line.score.kind = 0;
    line.score.value = 20;
    return line;
}

// A row without a line is skipped; the others keep their numbers in their comments.
TEST_F(PaneClipboardTest, InsertingAllLinesCommentsThemWithTheirNumbers) {
    pane->SetMultiLine(true);
    pane->ShowLineRows({TwoMoves("e2e4", "e7e5"), EvaluatedVariation(), TwoMoves("d2d4", "d7d5")});
    pane->InsertAllLines();
    GameCursor& cursor = kernel->GetCursor();
    EXPECT_EQ(cursor.GetPly(), 0) << "the user's place stays";
    ASSERT_EQ(cursor.GetLineLength(), 2);
    const MoveAnnoBlock* first = cursor.GetMove(0).GetAnnotations();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->GetPreText(7).GetStr()), ": 1)");
    // The first row became the game's main line. The third starts from the same position with
    // another move, so it is found as variation 0 there; its comment still says 3, although it was
    // the second line to go in.
    ASSERT_EQ(cursor.EnterVariation(0), 0);
    const MoveAnnoBlock* third = cursor.GetMove(0).GetAnnotations();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(std::string(third->GetPreText(7).GetStr()), ": 3)");
    EXPECT_EQ(cursor.GetMove(0).to, Sq("d4"));
}

// Whether the menu holds the command.
bool Offers(const std::vector<EngineOutputWindow::MenuEntry>& menu, unsigned number) {
    return std::any_of(menu.begin(), menu.end(), [number](const EngineOutputWindow::MenuEntry& e) {
        return e.number == number;
    });
}

// Over a row with a line of the several-line list the menu offers to insert that line, which
// goes into the game; over the empty row, or below the rows, only inserting all of them.
TEST_F(PaneClipboardTest, TheMenuOverALineInsertsThatLine) {
    pane->SetMultiLine(true);
    pane->SetPosSizePixel(Point(0, 0), Size(600, 320));
    pane->Show();
    pane->ShowLineRows({TwoMoves("e2e4", "e7e5"), EvaluatedVariation(), TwoMoves("d2d4", "d7d5")});
    pane->Invalidate();
    // Handles the waiting messages, so that the pane can paint the new rows before it is asked
    // where they are.
    Pump();
    // The rows' places: down the list's left part until each of the three rows was met.
    std::vector<Point> rows;
    for (int y = 0; y < 320 && rows.size() < 3; ++y) {
        const Point at(20, y);
        const bool line = pane->HasLineAt(at);
        // A row begins where the point above it has no line; the empty second row is what keeps
        // the two others apart. While no row is found the point above is not asked for, which also
        // covers y = 0.
        if (line && (rows.empty() || !pane->HasLineAt(Point(20, y - 1))))
            rows.push_back(at);
    }
    ASSERT_EQ(rows.size(), 2u) << "the first and the third row carry lines";
    // The empty row left no point in the list, so index 1 is the pane's third row.
    const auto overThird = pane->BuildContextMenu(rows[1]);
    EXPECT_TRUE(Offers(overThird, EngineOutputWindow::kInsertLine));
    EXPECT_TRUE(Offers(overThird, EngineOutputWindow::kInsertAllLines));
    const auto below = pane->BuildContextMenu(Point(20, 310));
    EXPECT_FALSE(Offers(below, EngineOutputWindow::kInsertLine));
    EXPECT_TRUE(Offers(below, EngineOutputWindow::kInsertAllLines));
    pane->InsertLineAt(rows[1]);
    GameCursor& cursor = kernel->GetCursor();
    ASSERT_EQ(cursor.GetLineLength(), 2);
    EXPECT_EQ(cursor.GetMove(0).to, Sq("d4")) << "the third row's line, not the first";
}

// An engine line with an illegal move goes into the game only up to that move, and the small
// board replays it only that far.
TEST_F(PaneClipboardTest, IllegalEngineMovesReachNeitherTheGameNorTheBoard) {
    // The first move is legal and the second is not: a pawn cannot go from e7 to e4. One move is
    // therefore all that may arrive in the game.
    EvaluatedVariation line = TwoMoves("e2e4", "e7e4");
    pane->InsertLineIntoGame(SString("Engine:"), line);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 1) << "e7-e4 is no move";
    pane->SetPosSizePixel(Point(0, 0), Size(600, 320));
    pane->GetSearchInfo().varBoard = true;
    // The pane is laid out again after the setting is changed, and the board is expected to exist
    // from then on.
    pane->Resize();
    ASSERT_NE(pane->GetBoard(), nullptr);
    // Here the very first move is illegal, so the board's line stays empty.
    pane->ShowLineOnBoard(kernel->GetCursor().position, TwoMoves("e2e5", "e7e5"));
    EXPECT_EQ(pane->GetBoard()->GetCursor()->GetLineLength(), 0);
}

// A locked pane keeps its engine on its position: the manager leaves it there, and the kernel
// can go back to it.
TEST_F(PaneClipboardTest, TheLockFreezesTheEngineAndLeadsBackToItsPosition) {
    pane->SetMultiLine(true);
    LocalEngineManager& engines = set->GetEngineManager();
    pane->ToggleLock();
    ASSERT_TRUE(pane->IsLocked());
    EXPECT_TRUE(engines.IsOutputFrozen(pane->GetEngine()));
    GameCursor& cursor = kernel->GetCursor();
    // The move goes straight to the kernel's cursor: the game is now at ply 1, while the lock
    // still holds the start position at ply 0.
    cursor.AddMove(Move(Sq("e2"), Sq("e4"), 0), 0);
    ASSERT_EQ(cursor.GetPly(), 1);
    EXPECT_TRUE(pane->GotoLockedPosition());
    EXPECT_EQ(cursor.GetPly(), 0);
    // The second toggle releases the lock, and both effects must end with it: the frozen output
    // and the way back.
    pane->ToggleLock();
    EXPECT_FALSE(engines.IsOutputFrozen(pane->GetEngine()));
    EXPECT_FALSE(pane->GotoLockedPosition()) << "no lock, no position";
}

} // namespace
