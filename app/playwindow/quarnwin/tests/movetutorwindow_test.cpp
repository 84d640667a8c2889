// The move tutor with stockfish: a position lists one line per legal move (64 at most), each
// with an evaluation and a comment; a position without a legal move shows only its position
// text; the texts of the start and of moves of both colours; a book that answers the position
// gives message 88; the threat arrow only when the best score differs from the threat's by
// more than 100 and 40 %; a selection marks the candidate; a detached pane starts nothing on a
// later tick; the timer re-arms; a new Chess960 game started by a command that runs while the
// tutor waits (in its threat search or in its pause before the analysis) is the game analysed;
// the tutor turned off in that pause analyses nothing; and a screenshot at a small and a large
// size.
#include "app/playwindow/quarnwin/movetutorwindow.h"

#include "app/chess/chess960position.h"
#include "app/chess/chess960startaliases.h"
#include "app/chess/gamecursor.h"
#include "app/chess/localizednotation.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/events/pumpingwait.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "app/playwindow/quarnwin/tests/quarnwinstockfish.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"
#include "app/playwindow/quarnwin/tutorthreatsearch.h"
#include "app/toolkit/widgets/centeredtext.h"
#include "common/testing/generouswait.h"
#include "platform/system/messagequeue.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr int kSearchWaitMs = ardenix_testing::kGenerousWaitMs;
// A shallow analysis keeps the tests quick.
constexpr std::int32_t kTestDepth = 6;

// A threat search that answers a given line. As the engine's search pumps the messages while
// it waits, a command given may run during the first search; a stop requested meanwhile ends
// the search without a line.
class ScriptedThreatSearch : public TutorThreatSearch {
public:
    bool Run(ChessEngine64::EngineWrapper&, const Position&) override {
        ++runs;
        const int stopsBefore = stops;
        if (during) {
            const std::function<void()> command = std::move(during);
            during = nullptr;
            command();
        }
        return !interrupt && stops == stopsBefore;
    }
    void RequestStop() override { ++stops; }
    bool IsRunning() const override { return false; }
    bool GetFirstLine(EvaluatedVariation& out) const override {
        if (line.moves.empty())
            return false;
        out = line;
        return true;
    }
    EvaluatedVariation line;
    std::function<void()> during;
    bool interrupt = false;
    int runs = 0;
    int stops = 0;
};

// A command of the user's (a menu's item chosen, a control pressed through the accessibility
// tree) that comes as a message: whichever loop pumps the messages next runs it.
class PostedCommand {
public:
    explicit PostedCommand(std::function<void()> command)
        : command(std::move(command)), window(plat::CreateMessageWindow(&Dispatch)) {
        plat::SetWindowLongPtr(window, plat::GWLP_USERDATA, reinterpret_cast<plat::LONG_PTR>(this));
    }
    ~PostedCommand() { plat::DestroyWindow(window); }
    PostedCommand(const PostedCommand&) = delete;
    PostedCommand& operator=(const PostedCommand&) = delete;
    void Post() { plat::PostMessage(window, plat::WM_USER, 0, 0); }
    bool Ran() const { return ran; }

private:
    static plat::LRESULT Dispatch(plat::HWND hwnd, plat::UINT message, plat::WPARAM, plat::LPARAM) {
        auto* posted =
            reinterpret_cast<PostedCommand*>(plat::GetWindowLongPtr(hwnd, plat::GWLP_USERDATA));
        if (message == plat::WM_USER && posted != nullptr) {
            posted->ran = true;
            posted->command();
        }
        return 0;
    }
    std::function<void()> command;
    plat::HWND window;
    bool ran = false;
};

// A board that keeps what the tutor draws.
class RecordingBoard : public TutorBoard {
public:
    void ShowMarking(const BoardMarking& marking) override { shown = marking; }
    void ShowArrow(const ::Move& move, int colour) override {
        shown.arrows.Add(BoardArrow{static_cast<std::uint8_t>(colour), move.from, move.to});
    }
    bool HasArrowOfColour(int colour) const {
        for (std::uint16_t i = 0; i < shown.arrows.GetCount(); ++i)
            if (shown.arrows.GetAt(i).color == colour)
                return true;
        return false;
    }
    BoardMarking shown;
};

// A book that knows every position.
class KnowingBook : public ChessEngine64::OpeningsBook {
public:
    bool LookupPosition(const Position&) override { return true; }
};

class MoveTutorTest : public QuarnPaneTest {
protected:
    MoveTutorTest() : QuarnPaneTest(Size(420, 520)) {}
    static void SetUpTestSuite() { stockfish.Load("tutor"); }
    static void TearDownTestSuite() { stockfish.Unload(); }
    void SetUp() override {
        QuarnPaneTest::SetUp();
        if (!stockfish.engine)
            FAIL() << "install the package stockfish";
        tutor = std::make_unique<MoveTutorWindow>(host.get(), kernel, threat, &board);
        tutor->SetPosSizePixel(Point(0, 0), Size(420, 520));
        tutor->Show();
        tutor->SetAnalysisDepthLimit(kTestDepth);
        auto engine = std::make_unique<ChessEngine64::EngineWrapper>();
        engine->SetEngine(stockfish.engine);
        engine->SetSearchSettings(&settings);
        tutor->SetEngine(std::move(engine));
    }
    // The tutor anew on the engine's own threat search, as the play window makes it.
    void UseTheEnginesThreatSearch() {
        tutor->StopAnalysis();
        tutor = std::make_unique<MoveTutorWindow>(host.get(), kernel, engineThreat, &board);
        tutor->SetPosSizePixel(Point(0, 0), Size(420, 520));
        tutor->Show();
        tutor->SetAnalysisDepthLimit(kTestDepth);
        auto engine = std::make_unique<ChessEngine64::EngineWrapper>();
        engine->SetEngine(stockfish.engine);
        engine->SetSearchSettings(&settings);
        tutor->SetEngine(std::move(engine));
    }
    void TearDown() override {
        if (tutor)
            tutor->StopAnalysis();
        stockfish.WaitUntilIdle();
        tutor.reset();
        QuarnPaneTest::TearDown();
    }
    void SetUpPosition(const char* fen) {
        SetupPosition setup(SString(fen), kFenPieceLetters);
        kernel.GetCursor().SetupFromPosition(setup);
        setup.Free();
    }
    void Play(std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            kernel.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    }
    // What Game > New > Chess 960 Game... does with the start of the number: the game starts
    // anew from it (the cursor's position is then one of another kind), and the play window
    // re-arms the tutor as after every change of the position.
    void StartChess960Game(int number) {
        Chess960Position start;
        SetupChess960Start(start, number);
        kernel.GetCursor().ClearGame();
        kernel.GetCursor().SetStartPosition(start);
        tutor->StopAnalysis();
        tutor->ClearCandidates();
        tutor->StartTimer();
    }
    // Whether the tutor has listed the candidates of the cursor's position to their end.
    bool ListedTheCursorsPosition(int candidates) {
        return !tutor->GetSearch().IsSearching() && tutor->GetList().GetLineCount() == candidates &&
               tutor->GetCandidates().size() == static_cast<std::size_t>(candidates) &&
               kernel.GetCursor().position->IsLegal(tutor->GetCandidates().front().moves.front());
    }
    // One tick of the tutor, then the analysis to its end.
    bool TickAndAnalyse() {
        tutor->OnTimer(nullptr);
        return searchtest::PumpUntil([&] { return !tutor->GetSearch().IsSearching(); },
                                     kSearchWaitMs);
    }
    std::string Status() const { return tutor->GetStatusText().GetText().GetStr(); }
    // The position text with the figurines written as English letters.
    std::string PositionTextShown() const {
        return Letters(tutor->GetPositionTextWindow().GetText());
    }
    static std::string Letters(const SString& text) {
        GetInterfaceLetters().SetEnglish();
        return NotationSymbols::ReplacePieceFigurines(text).GetStr();
    }

    static inline quarnwintest::SuiteStockfish stockfish;

    RecordingLink link;
    GameDocument::GameKernel kernel{new RZGame, true, &link};
    ScriptedThreatSearch threat;
    EngineThreatSearch engineThreat;
    RecordingBoard board;
    ChessEngine64::SearchSettings settings;
    std::unique_ptr<MoveTutorWindow> tutor;
};

TEST_F(MoveTutorTest, TheStartListsEveryLegalMoveWithItsEvaluationAndComment) {
    ASSERT_TRUE(TickAndAnalyse());
    EXPECT_EQ(PositionTextShown(), "1.");
    MoveTutorList& list = tutor->GetList();
    ASSERT_EQ(list.GetLineCount(), 20);
    for (int i = 0; i < list.GetLineCount(); ++i) {
        const std::string line = list.GetString(i).GetStr();
        // The move text, then the evaluation: a number with two decimals.
        EXPECT_NE(line.find('.'), std::string::npos) << line;
        EXPECT_GT(line.size(), 9u) << line;
    }
    EXPECT_NE(std::string(list.GetString(0).GetStr()).find(" !"), std::string::npos);
    EXPECT_NE(Status().find(GetMessageText(MoveTutorWindow::kMsgDepth).GetStr()), std::string::npos)
        << Status();
}

TEST_F(MoveTutorTest, AtMost64CandidatesAreListedAndMarked) {
    // 218 legal moves for White.
    SetUpPosition("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    ASSERT_TRUE(TickAndAnalyse());
    EXPECT_GT(tutor->GetList().GetLineCount(), 20);
    EXPECT_LE(tutor->GetList().GetLineCount(), MoveTutorWindow::kMaxCandidates);
    EXPECT_LE(static_cast<int>(tutor->GetCandidates().size()), MoveTutorWindow::kMaxCandidates);
}

TEST_F(MoveTutorTest, APositionWithoutLegalMovesShowsOnlyItsPositionText) {
    // Fool's mate: White is mated.
    Play({"f2f3", "e7e5", "g2g4", "d8h4"});
    tutor->OnTimer(nullptr);
    EXPECT_EQ(PositionTextShown(), "2...Qh4#");
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(threat.runs, 0);
    EXPECT_FALSE(tutor->GetSearch().IsSearching());
    EXPECT_EQ(tutor->GetList().GetLineCount(), 0);
}

TEST_F(MoveTutorTest, InCheckTheMovesOutOfCheckAreListedWithoutAThreatSearch) {
    // 1.e4 e5 2.d3 d5 3.Nf3 dxe4 4.dxe4 Qxd1+: the king takes the queen, the one way out.
    Play({"e2e4", "e7e5", "d2d3", "d7d5", "g1f3", "d5e4", "d3e4", "d8d1"});
    ASSERT_TRUE(TickAndAnalyse());
    EXPECT_EQ(threat.runs, 0);
    EXPECT_EQ(tutor->GetList().GetLineCount(), 1);
}

struct PositionTextCase {
    const char* name;
    std::vector<const char*> moves;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const PositionTextCase& c) {
    return out << c.name;
}

class TutorPositionText : public MoveTutorTest,
                          public testing::WithParamInterface<PositionTextCase> {};

TEST_P(TutorPositionText, NamesTheLastMoveWithItsNumber) {
    for (const char* move : GetParam().moves)
        Play({move});
    EXPECT_EQ(Letters(tutor->PositionText()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, TutorPositionText,
                         testing::Values(PositionTextCase{"Start", {}, "1."},
                                         PositionTextCase{"WhiteMove", {"g1f3"}, "1.Nf3"},
                                         PositionTextCase{
                                             "BlackMove", {"g1f3", "g8f6"}, "1...Nf6"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The candidates' comments start in one column: after 7 characters for White's moves and 10
// for Black's, two more in the wide notation style.
struct ColumnCase {
    const char* name;
    std::vector<const char*> moves;
    std::int32_t notation;
    const char* pawnMove; // a listed candidate's move text
    std::size_t column;   // where its comment starts
};

std::ostream& operator<<(std::ostream& out, const ColumnCase& c) {
    return out << c.name;
}

class TutorCommentColumn : public MoveTutorTest, public testing::WithParamInterface<ColumnCase> {};

TEST_P(TutorCommentColumn, FollowsTheSideAndTheNotationStyle) {
    chess.NotaType = GetParam().notation;
    for (const char* move : GetParam().moves)
        Play({move});
    ASSERT_TRUE(TickAndAnalyse());
    const std::string start = GetParam().pawnMove;
    MoveTutorList& list = tutor->GetList();
    bool found = false;
    for (int i = 0; i < list.GetLineCount(); ++i) {
        const std::string line = list.GetString(i).GetStr();
        if (line.rfind(start, 0) != 0)
            continue;
        found = true;
        ASSERT_GT(line.size(), GetParam().column) << line;
        EXPECT_EQ(line.substr(0, GetParam().column),
                  start + std::string(GetParam().column - start.size(), ' '));
        EXPECT_NE(line[GetParam().column], ' ') << line;
    }
    EXPECT_TRUE(found) << start;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TutorCommentColumn,
    testing::Values(ColumnCase{"White", {}, 0, "1.e4", 8},
                    ColumnCase{"WhiteWide", {}, MoveTutorWindow::kWideNotationStyle, "1.e4", 10},
                    ColumnCase{"Black", {"e2e4"}, 0, "1...e5", 11},
                    ColumnCase{
                        "BlackWide", {"e2e4"}, MoveTutorWindow::kWideNotationStyle, "1...e5", 13}),
    [](const auto& info) { return std::string(info.param.name); });

// The threat search's line is shown as the threat's arrow only with a value.
TEST_F(MoveTutorTest, OnlyAValuedThreatIsShownAsAnArrow) {
    threat.line.moves = {MoveOf("e2e4")};
    for (const int kind : {0, -1}) {
        threat.line.score.kind = kind;
        board.shown = BoardMarking();
        EXPECT_EQ(tutor->ShowThreat(), kind == 0) << kind;
        EXPECT_EQ(board.HasArrowOfColour(MoveTutorWindow::kThreatArrowColour), kind == 0) << kind;
    }
    threat.line.moves.clear();
    threat.line.score.kind = 0;
    EXPECT_FALSE(tutor->ShowThreat()) << "no line";
}

// After a quiet move the threat is noted when its line has a value; an unvalued line is not.
TEST_F(MoveTutorTest, AfterAQuietMoveOnlyAValuedThreatIsNoted) {
    Play({"g1f3"});
    threat.line.moves = {MoveOf("f3g5")};
    threat.line.score.kind = -1;
    ASSERT_TRUE(TickAndAnalyse());
    EXPECT_FALSE(tutor->IsThreatNoted()) << "no value";
    threat.line.score.kind = 0;
    Play({"g8f6"});
    threat.line.moves = {MoveOf("f6g4")};
    ASSERT_TRUE(TickAndAnalyse());
    EXPECT_TRUE(tutor->IsThreatNoted());
}

// Playing the selected candidate needs one: in a mated position, with no candidate listed,
// the game stays as it is.
TEST_F(MoveTutorTest, PlayingWithoutASelectedCandidatePlaysNothing) {
    Play({"f2f3", "e7e5", "g2g4", "d8h4"});
    tutor->OnTimer(nullptr);
    ASSERT_EQ(tutor->GetList().GetLineCount(), 0);
    tutor->PlaySelectedCandidate();
    EXPECT_EQ(kernel.GetCursor().GetPly(), 4);
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 4);
}

TEST_F(MoveTutorTest, ABookThatKnowsThePositionGivesMessage88AndNoSearch) {
    KnowingBook book;
    ChessEngine64::EngineWrapper* engine = tutor->GetEngine();
    engine->SetBook(&book);
    tutor->OnTimer(nullptr);
    EXPECT_EQ(Status(), std::string(GetMessageText(MoveTutorWindow::kMsgInBook).GetStr()));
    EXPECT_FALSE(tutor->GetSearch().IsSearching());
    engine->SetBook(nullptr);
}

struct ThreatCase {
    const char* name;
    int threatScore; // hundredths, for White
    bool arrow;
};

std::ostream& operator<<(std::ostream& out, const ThreatCase& c) {
    return out << c.name;
}

class TutorThreatArrow : public MoveTutorTest, public testing::WithParamInterface<ThreatCase> {};

TEST_P(TutorThreatArrow, IsDrawnOnlyPastTheGap) {
    // After a quiet move the threat is noted; the best score of the start after 1.e4 is
    // small, so a threat near it draws nothing and one far off draws the arrow.
    Play({"e2e4"});
    threat.line.moves = {MoveOf("d7d5")};
    threat.line.score.kind = 0;
    threat.line.score.value = static_cast<std::int16_t>(GetParam().threatScore);
    ASSERT_TRUE(TickAndAnalyse());
    ASSERT_TRUE(tutor->IsThreatNoted());
    ASSERT_FALSE(tutor->GetCandidates().empty());
    const EvalScore best = tutor->GetCandidates().front().score;
    ASSERT_LT(std::abs(best.ToScore()), 150) << "the best score is far from equal";
    EXPECT_EQ(board.HasArrowOfColour(MoveTutorWindow::kThreatArrowColour), GetParam().arrow);
}

INSTANTIATE_TEST_SUITE_P(Scores, TutorThreatArrow,
                         testing::Values(ThreatCase{"NearTheBest", 40, false},
                                         ThreatCase{"FarFromTheBest", 900, true},
                                         ThreatCase{"FarBelowTheBest", -900, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MaterialCase {
    const char* name;
    int moved;
    int captured;
    bool noted;
};

std::ostream& operator<<(std::ostream& out, const MaterialCase& c) {
    return out << c.name;
}

class ThreatNoting : public testing::TestWithParam<MaterialCase> {};

TEST_P(ThreatNoting, FollowsTheMaterialOfTheLastMove) {
    EXPECT_EQ(MoveTutorWindow::MoveNotesThreat(GetParam().moved, GetParam().captured),
              GetParam().noted);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ThreatNoting,
    testing::Values(
        MaterialCase{"QuietWhiteMove", Piece::kKnight, Piece::kNone, true},
        MaterialCase{"QuietBlackMove", Piece::kPawn | Piece::kBlack, 0, true},
        MaterialCase{"KnightTakesKnight", Piece::kKnight, Piece::kKnight | Piece::kBlack, false},
        MaterialCase{"PawnTakesQueen", Piece::kPawn, Piece::kQueen | Piece::kBlack, false},
        MaterialCase{"QueenTakesPawn", Piece::kQueen | Piece::kBlack, Piece::kPawn, true},
        MaterialCase{"BishopTakesKnight", Piece::kBishop, Piece::kKnight, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveTutorTest, ACaptureOfEqualValueNotesNoThreat) {
    Play({"e2e4", "d7d5", "e4d5"});
    threat.line.moves = {MoveOf("d8d5")};
    threat.line.score.kind = 0;
    ASSERT_TRUE(TickAndAnalyse());
    EXPECT_FALSE(tutor->IsThreatNoted());
}

TEST_F(MoveTutorTest, ASelectionMarksTheCandidateWithAnArrowOfColour1) {
    ASSERT_TRUE(TickAndAnalyse());
    MoveTutorList& list = tutor->GetList();
    ASSERT_GT(list.GetLineCount(), 2);
    list.SetCursorRow(1);
    tutor->OnCandidateSelected(nullptr);
    const ::Move& first = tutor->GetCandidates()[1].moves.front();
    bool found = false;
    for (std::uint16_t i = 0; i < board.shown.arrows.GetCount(); ++i) {
        const BoardArrow arrow = board.shown.arrows.GetAt(i);
        found |= arrow.color == MoveTutorWindow::kCandidateArrowColour &&
                 arrow.from == first.from && arrow.to == first.to;
    }
    EXPECT_TRUE(found);
    EXPECT_NE(Status().find("("), std::string::npos) << Status();
}

TEST_F(MoveTutorTest, AnInterruptedThreatSearchStartsNoAnalysis) {
    threat.interrupt = true;
    tutor->OnTimer(nullptr);
    EXPECT_EQ(threat.runs, 1);
    EXPECT_FALSE(tutor->GetSearch().IsSearching());
    EXPECT_EQ(tutor->GetList().GetLineCount(), 0);
}

TEST_F(MoveTutorTest, ADetachedPaneStartsNoLaterAnalysis) {
    tutor->Detach();
    EXPECT_TRUE(tutor->IsClosed());
    EXPECT_EQ(tutor->GetEngine(), nullptr);
    tutor->OnTimer(nullptr);
    EXPECT_EQ(threat.runs, 0);
    EXPECT_FALSE(tutor->GetSearch().IsSearching());
}

TEST_F(MoveTutorTest, TheTimerReArmsAfterEachMoveAndTicksOnce) {
    tutor->StartTimer();
    EXPECT_TRUE(tutor->GetTimer().IsActive());
    EXPECT_EQ(tutor->GetTimer().GetTimeout(), MoveTutorWindow::kTimerMs);
    Play({"e2e4"});
    tutor->StopAnalysis();
    EXPECT_FALSE(tutor->GetTimer().IsActive());
    tutor->StartTimer();
    ASSERT_TRUE(searchtest::PumpUntil([&] { return threat.runs == 1; }, kSearchWaitMs));
    EXPECT_EQ(PositionTextShown(), "1.e4");
    EXPECT_FALSE(tutor->GetTimer().IsActive());
}

// Chess960's start 192 (BBQNRKNR): twenty legal moves, sixteen of pawns and four of knights.
constexpr int kStart192 = 192;
constexpr int kStart192Moves = 20;

TEST_F(MoveTutorTest, ANewChess960GameChosenDuringTheThreatSearchIsTheGameAnalysed) {
    // The tutor's tick comes from its timer, as in the program. While its threat search waits
    // for the engine, the user chooses the new game; its dialogs stay open longer than the
    // tutor's delay. The timer re-armed meanwhile ticks once that tick has ended.
    threat.during = [&] {
        StartChess960Game(kStart192);
        WaitPumpingMessages(2 * MoveTutorWindow::kTimerMs, false);
    };
    tutor->StartTimer();
    ASSERT_TRUE(searchtest::PumpUntil(
        [&] { return threat.runs == 2 && ListedTheCursorsPosition(kStart192Moves); },
        kSearchWaitMs))
        << threat.runs << " threat searches, " << tutor->GetList().GetLineCount() << " lines";
    EXPECT_EQ(PositionTextShown(), "1.");
}

TEST_F(MoveTutorTest, ANewChess960GameChosenWhileTheEngineSeeksTheThreatIsTheGameAnalysed) {
    // The engine's own threat search: the choice comes while it waits for the engine, which
    // the new game stops; the re-armed tick searches the new game's threat on the same engine.
    UseTheEnginesThreatSearch();
    PostedCommand newGame([&] { StartChess960Game(kStart192); });
    newGame.Post();
    tutor->OnTimer(nullptr);
    ASSERT_TRUE(newGame.Ran());
    ASSERT_TRUE(searchtest::PumpUntil([&] { return ListedTheCursorsPosition(kStart192Moves); },
                                      kSearchWaitMs))
        << tutor->GetList().GetLineCount() << " lines; " << Status();
    EXPECT_EQ(PositionTextShown(), "1.");
}

TEST_F(MoveTutorTest, ANewChess960GameChosenInThePauseBeforeTheAnalysisIsTheGameAnalysed) {
    // The threat search has ended; the user's choice comes in the tutor's short pause before
    // its analysis, and the game's start replaces the classical position by one of Chess960.
    // The tick that paused is over: it analyses nothing, and the re-armed timer's tick
    // analyses the new game.
    PostedCommand newGame([&] { StartChess960Game(kStart192); });
    threat.during = [&] { newGame.Post(); };
    tutor->OnTimer(nullptr);
    ASSERT_TRUE(newGame.Ran());
    EXPECT_EQ(threat.runs, 1);
    EXPECT_FALSE(tutor->GetSearch().IsSearching()) << "the tick that paused went on";
    EXPECT_TRUE(tutor->GetTimer().IsActive());
    ASSERT_TRUE(searchtest::PumpUntil(
        [&] { return threat.runs == 2 && ListedTheCursorsPosition(kStart192Moves); },
        kSearchWaitMs))
        << threat.runs << " threat searches, " << tutor->GetList().GetLineCount() << " lines";
    EXPECT_EQ(PositionTextShown(), "1.");
}

TEST_F(MoveTutorTest, TheTutorTurnedOffInThePauseBeforeTheAnalysisStartsNoAnalysis) {
    // Window > Panes > Explain All Moves again while the tutor pauses: the pane gives its
    // engine up, and the tick that paused analyses nothing.
    PostedCommand turnOff([&] { tutor->SetEngine(nullptr); });
    threat.during = [&] { turnOff.Post(); };
    tutor->OnTimer(nullptr);
    ASSERT_TRUE(turnOff.Ran());
    EXPECT_EQ(tutor->GetEngine(), nullptr);
    EXPECT_FALSE(tutor->GetSearch().IsSearching());
    EXPECT_EQ(tutor->GetList().GetLineCount(), 0);
}

// Counts the calls of the tutor's close link, as the play window's close of the tutor.
class CloseCounter : public LinkHdl {
public:
    long OnClose(void*) {
        ++closes;
        return 0;
    }
    int closes = 0;
};

TEST_F(MoveTutorTest, AClosePressedInThePauseBeforeTheAnalysisClosesTheTutorOnceThePauseEnds) {
    // The pane's close box while the tutor pauses before its analysis: the pause must end
    // before the pane may go, so the close is refused there; once the tick has ended, the
    // tutor asks for its close through its close link, once, and the user's close is not lost.
    CloseCounter counter;
    tutor->closeLink = Link(&counter, static_cast<Link::Function>(&CloseCounter::OnClose));
    bool agreed = true;
    PostedCommand closeBox([&] { agreed = tutor->CanClose(); });
    threat.during = [&] { closeBox.Post(); };
    tutor->OnTimer(nullptr);
    ASSERT_TRUE(closeBox.Ran());
    EXPECT_FALSE(agreed) << "the tutor agreed to go inside its own pause";
    EXPECT_EQ(counter.closes, 0) << "the close was asked inside the tick";
    EXPECT_FALSE(tutor->GetSearch().IsSearching()) << "the tick went on after the close";
    ASSERT_TRUE(searchtest::PumpUntil([&] { return counter.closes > 0; }, kSearchWaitMs))
        << "the refused close was never asked again";
    WaitPumpingMessages(20 * MoveTutorWindow::kSelectionRetryMs, false);
    EXPECT_EQ(counter.closes, 1);
}

TEST_F(MoveTutorTest, AClosePressedWhileTheTutorIsFreeIsAgreedAtOnceAndNotAskedAgain) {
    CloseCounter counter;
    tutor->closeLink = Link(&counter, static_cast<Link::Function>(&CloseCounter::OnClose));
    EXPECT_TRUE(tutor->CanClose());
    WaitPumpingMessages(20 * MoveTutorWindow::kSelectionRetryMs, false);
    EXPECT_EQ(counter.closes, 0);
}

TEST_F(MoveTutorTest, ScreenshotsSmallAndLarge) {
    ASSERT_TRUE(TickAndAnalyse());
    tutor->SetPosSizePixel(Point(0, 0), Size(200, 160));
    PumpAndPaint();
    SaveScreenshot(*tutor, "movetutor-small.png");
    const quarntest::DrawnBox small = quarntest::DrawnBoxOf(*tutor);
    tutor->SetPosSizePixel(Point(0, 0), Size(420, 520));
    PumpAndPaint();
    SaveScreenshot(*tutor, "movetutor-large.png");
    quarntest::ExpectDrawingFollowsTheSize(small, Size(200, 160), quarntest::DrawnBoxOf(*tutor),
                                           true, true);
}

} // namespace
