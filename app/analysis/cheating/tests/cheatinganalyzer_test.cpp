// The engine-assistance analysis of whole games: games it leaves alone, the book marking, the
// engine scan with a scripted engine that always plays the game's move, the report on the last
// move, the stored settings, and the batch over selected games of a database.
#include "app/analysis/analysisengine.h"
#include "app/analysis/cheating/cheatinganalysisbatch.h"
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/analysis/cheating/cheatinganalyzer.h"
#include "app/analysis/cheating/cheatingplayersummary.h"
#include "app/books/bookfilelist.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/engines/bookmanager.h"
#include "app/engines/configuredengine.h"
#include "app/engines/openingsbook.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/pgn/pgndatabase.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace CheatingMoveFlags;

// A Ruy Lopez of 24 plies.
RZGame RuyLopez() {
    return rzgtest::GameOfMoves({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6",
                                 "e1g1", "f8e7", "f1e1", "b7b5", "a4b3", "d7d6", "c2c3", "e8g8",
                                 "h2h3", "c6a5", "b3c2", "c7c5", "d2d4", "d8c7", "b1d2", "c5d4"});
}

// Gives every move a thinking time, seeded so that the games differ.
void AddTimes(RZGame& game, unsigned seed) {
    GameCursor cursor(&game);
    for (int i = 0; i < game.body.mainLine.GetCount(); ++i) {
        PackedTime time;
        time.SetHundredths(300 + (seed * 131 + static_cast<unsigned>(i) * 977) % 2500);
        MoveAnnoBlock*& block = AnnotationSlotAt(cursor, i);
        if (block == nullptr)
            block = new MoveAnnoBlock;
        block->SetTime(static_cast<std::int32_t>(time.GetWord()));
    }
}

// Plays the game's own move first and a far worse second line, unless lines are scripted for the
// ply; knows the first plies as book (four unless set) and answers a depth search (the threat
// search) with the threat lines, none unless set.
class GameMoveEngine : public AnalysisEngine {
public:
    explicit GameMoveEngine(const RZGame& game) {
        for (int i = 0; i < const_cast<RZGame&>(game).body.mainLine.GetCount(); ++i)
            moves.emplace_back(const_cast<RZGame&>(game).body.mainLine.At(i));
    }
    std::vector<EvaluatedVariation> Search(const Position& position, int, bool depth, int lines,
                                           const Move*) override {
        ++searches;
        if (depth)
            return threat;
        const auto ply = static_cast<std::size_t>(position.plyCount);
        if (const auto scripted = this->lines.find(position.plyCount);
            scripted != this->lines.end())
            return scripted->second;
        EvaluatedVariation best;
        best.score.kind = 0;
        best.score.value = 20;
        best.score.depth = 12;
        if (ply >= moves.size())
            return {best};
        best.moves.push_back(moves[ply]);
        std::vector<EvaluatedVariation> result{best};
        if (lines > 1) {
            EvaluatedVariation other;
            other.moves.push_back(Move(0, 1, 0));
            other.score.kind = 0;
            other.score.value = -300;
            result.push_back(other);
        }
        return result;
    }
    void Stop() override {}
    int GetSearchDepth() const override { return 12; }
    SString GetName() const override { return SString("Scripted"); }
    bool IsBookPosition(const Position& position) override { return position.plyCount < bookPlies; }

    std::vector<Move> moves;
    int searches = 0;
    int bookPlies = 4;
    // Lines that replace the game's move at a ply, and the lines of every depth search.
    std::map<int, std::vector<EvaluatedVariation>> lines;
    std::vector<EvaluatedVariation> threat;
};

std::string Notation(RZGame& game) {
    return game.body.ToNotationText(0, 9999, true).GetStr();
}

class CheatingAnalyzerTest : public playtest::PlayKernelTest {
protected:
    void Load(const RZGame& source) {
        RzgDatabase database(dir.SPath("Load.rzh"), true, false);
        RZGame copy = source;
        ASSERT_EQ(database.AppendGame(&copy), 0);
        ASSERT_EQ(database.LoadGame(database.GetGameCount(), &kernel->GetGame(), 1), 0);
    }
    // The batch's source: the Ruy Lopez twice, with the thinking times of seeds 1 and 2.
    static void AppendTwoTimedGames(RzgDatabase& source) {
        for (unsigned seed : {1u, 2u}) {
            RZGame game = RuyLopez();
            AddTimes(game, seed);
            ASSERT_EQ(source.AppendGame(&game), 0);
        }
    }
};

TEST_F(CheatingAnalyzerTest, ShortGamesAndGamesWithoutTimesAreLeftAlone) {
    RZGame five = rzgtest::GameOfMoves({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"});
    AddTimes(five, 1);
    Load(five);
    const std::string before = Notation(kernel->GetGame());
    CheatingGameResult result;
    bool cancelled = true;
    CheatingAnalyzer(*kernel).AnalyseWith(nullptr, SString("NULL"), 0, result, cancelled);
    EXPECT_EQ(Notation(kernel->GetGame()), before);
    EXPECT_FALSE(cancelled);

    RZGame untimed = RuyLopez();
    Load(untimed);
    CheatingAnalyzer(*kernel).AnalyseWith(nullptr, SString("NULL"), 0, result, cancelled);
    const std::string notation = Notation(kernel->GetGame());
    EXPECT_NE(notation.find("No thinking time annotations found, can't analyze, sorry"),
              std::string::npos);
    EXPECT_EQ(notation.find("****"), std::string::npos);
}

// Gives the moves the thinking times in turn (hundredths), from the first move on.
void SetTimes(RZGame& game, const std::vector<std::int32_t>& hundredths) {
    GameCursor cursor(&game);
    for (int i = 0; i < game.body.mainLine.GetCount(); ++i) {
        PackedTime time;
        time.SetHundredths(static_cast<std::uint32_t>(
            hundredths[static_cast<std::size_t>(i) % hundredths.size()]));
        MoveAnnoBlock*& block = AnnotationSlotAt(cursor, i);
        if (block == nullptr)
            block = new MoveAnnoBlock;
        block->SetTime(static_cast<std::int32_t>(time.GetWord()));
    }
}

// The played games' score of the thinking times alone, on a game of its own (no kernel): a
// side that takes the same few seconds for every move, as an engine does, scores above one
// that plays some moves at once and thinks long over others; a game of 10 plies or fewer
// scores 0.
TEST(CheatingTimesOnly, EvenThinkingTimesScoreAboveAHumansMixedOnes) {
    RZGame engineLike = RuyLopez();
    SetTimes(engineLike, {500, 520, 480, 510});
    RZGame humanLike = RuyLopez();
    SetTimes(humanLike, {150, 200, 2400, 90, 6000, 300, 120, 4100, 250, 80, 1800});
    for (int side : {0, 1}) {
        const std::int32_t engine = CheatingAnalyzer::ScoreTimesOnly(engineLike, side);
        const std::int32_t human = CheatingAnalyzer::ScoreTimesOnly(humanLike, side);
        EXPECT_GT(engine, human) << "side " << side;
        EXPECT_GE(human, 0) << "side " << side;
    }
    RZGame tenPlies = rzgtest::GameOfMoves(
        {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7"});
    SetTimes(tenPlies, {500});
    EXPECT_EQ(CheatingAnalyzer::ScoreTimesOnly(tenPlies, 0), 0);
    EXPECT_EQ(CheatingAnalyzer::ScoreTimesOnly(tenPlies, 1), 0);
}

TEST_F(CheatingAnalyzerTest, AnEngineThatPlaysEveryMoveOfTheGame) {
    RZGame game = RuyLopez();
    AddTimes(game, 7);
    Load(game);
    GameMoveEngine engine(kernel->GetGame());
    CheatingAnalyzer analyzer(*kernel);
    CheatingGameResult result;
    bool cancelled = true;
    analyzer.AnalyseWith(&engine, SString("Scripted"), 0, result, cancelled);
    EXPECT_FALSE(cancelled);
    const CheatingAnalyzer::ScanData& data = analyzer.GetScanData();
    ASSERT_EQ(data.lineLength, 24);
    ASSERT_TRUE(data.timesPresent);
    EXPECT_EQ(data.bookEnd, 4);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(data.flags[static_cast<std::size_t>(i)], Book) << i;
    for (int i = 5; i < 24; ++i) {
        const std::uint32_t flags = data.flags[static_cast<std::size_t>(i)];
        if ((flags & Recapture) != 0)
            continue;
        EXPECT_EQ(flags & (Candidate | EngineFirst | BestOnly | SingleChoice),
                  Candidate | EngineFirst | BestOnly | SingleChoice)
            << i;
    }
    int candidates = 0;
    EXPECT_EQ(analyzer.GetEngineQuote(0, candidates), 100);
    EXPECT_GT(candidates, 0);
    const std::string notation = Notation(kernel->GetGame());
    EXPECT_NE(notation.find("Last Book Move"), std::string::npos);
    EXPECT_NE(notation.find("<Scripted="), std::string::npos);
    EXPECT_NE(notation.find("<ONLY>"), std::string::npos);
    EXPECT_NE(notation.find("**** White: "), std::string::npos);
    EXPECT_NE(notation.find("Engine Quote = 100%"), std::string::npos);
    EXPECT_EQ(result.sides[0].weightedQuote, 100);
}

TEST_F(CheatingAnalyzerTest, SettingsKeepTheirGroupAndAlwaysBothSides) {
    const DirEntry file(dir.SPath("Cheat.ini"));
    {
        CheatingAnalysisSettings settings;
        EXPECT_EQ(settings.GetSide(), 2);
        EXPECT_STREQ(settings.GetEngineName(), "NULL");
        EXPECT_STREQ(settings.GetDescription(), "Engine = NULL Speed=0");
        settings.SetSearch(2);
        settings.GetEngineSpec().Name = SString("Stockfish");
        RZConfig config(file);
        settings.Save(config);
        ASSERT_TRUE(config.Save());
    }
    RZConfig config(file);
    ASSERT_TRUE(config.OpenGroup(SString("CheatingAnalysis")));
    int side = 0;
    int search = 0;
    EXPECT_TRUE(config.ReadInt(SString("Side"), side));
    EXPECT_TRUE(config.ReadInt(SString("Search"), search));
    EXPECT_EQ(side, 2);
    EXPECT_EQ(search, 2);
    CheatingAnalysisSettings read;
    read.Load(config);
    EXPECT_EQ(read.GetSearch(), 2);
    EXPECT_STREQ(read.GetEngineName(), "Stockfish");
}

TEST_F(CheatingAnalyzerTest, BatchSkipsAnUnreadableGameAndStoresTheOthers) {
    RzgDatabase source(dir.SPath("Source.rzh"), true, false);
    ASSERT_NO_FATAL_FAILURE(AppendTwoTimedGames(source));
    RzgDatabase target(dir.SPath("Target.rzh"), true, false);
    CheatingAnalysisSettings settings;
    std::vector<SString> log;
    EXPECT_TRUE(RunCheatingAnalysisBatch(source, {1, 9, 2}, target, *kernel, settings, log));
    int analysing = 0;
    for (const SString& line : log)
        analysing += std::string(line.GetStr()).rfind("Analysing Game #", 0) == 0 ? 1 : 0;
    EXPECT_EQ(analysing, 2);
    EXPECT_STREQ(log[0], "Cheating Analysis: Engine = NULL Speed=0");
    EXPECT_STREQ(log[1], " ");
    EXPECT_EQ(std::string(log[2].GetStr()).rfind("Analysing Game #1 of about 3, ", 0), 0u);
    EXPECT_EQ(target.GetGameCount(), 2);
}

TEST_F(CheatingAnalyzerTest, AnEmptySelectionWritesOnlyTheHeadings) {
    RzgDatabase source(dir.SPath("Source.rzh"), true, false);
    RzgDatabase target(dir.SPath("Target.rzh"), true, false);
    CheatingAnalysisSettings settings;
    GameNumberListIterator none({});
    CheatingPlayerSummary report;
    std::vector<SString> lines;
    EXPECT_TRUE(RunCheatingAnalysis(source, &target, none, kernel.get(), settings, report,
                                    [&lines](const SString& line) { lines.push_back(line); }));
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(RunCheatingAnalysis(source, nullptr, none, kernel.get(), settings, report,
                                     [&lines](const SString& line) { lines.push_back(line); }));
    EXPECT_EQ(lines.size(), 2u);
}

// A book that opens for every path; the test sees which paths were opened and which books
// are still alive.
class RecordedBook : public ChessEngine64::OpeningsBook {
public:
    RecordedBook(const SString& path, std::vector<std::string>& alive) : path(path), alive(alive) {
        alive.push_back(path.GetStr());
    }
    ~RecordedBook() override { std::erase(alive, std::string(path.GetStr())); }
    int GetState() const override { return kStateOpen; }
    SString GetPath() const override { return path; }

private:
    SString path;
    std::vector<std::string>& alive;
};

// The batch shows its title in the message bar and runs with the kernel's book: the recent
// book of the kernel's variant, else the chess settings' current book; the book is closed when
// the batch ends.
TEST_F(CheatingAnalyzerTest, BatchRunsWithTheKernelsBookAndShowsItsTitle) {
    ChessEngine64::BookManager books;
    std::vector<std::string> alive;
    std::vector<std::string> opened;
    ChessEngine64::BookManager::SetBookOpener([&](const SString& path) {
        opened.emplace_back(path.GetStr());
        return std::make_unique<RecordedBook>(path, alive);
    });
    std::vector<std::string> messageBar;
    SetCheatingMessageBar([&](const SString& text) { messageBar.emplace_back(text.GetStr()); });
    ChessParams chess;
    chess.CurrBook = DirEntry(dir.SPath("Default.rtg"));
    BindChessSettings(&chess);
    RzgDatabase source(dir.SPath("Source.rzh"), true, false);
    RzgDatabase target(dir.SPath("Target.rzh"), true, false);
    RZGame game = RuyLopez();
    AddTimes(game, 3);
    ASSERT_EQ(source.AppendGame(&game), 0);

    CheatingAnalysisSettings settings;
    std::vector<SString> log;
    EXPECT_TRUE(RunCheatingAnalysisBatch(source, {1}, target, *kernel, settings, log));
    EXPECT_EQ(opened, std::vector<std::string>{dir.Path("Default.rtg")}) << "no recent book";
    EXPECT_EQ(messageBar, std::vector<std::string>{"Cheating Analysis"});
    EXPECT_TRUE(alive.empty()) << "the book is closed after the run";
    EXPECT_EQ(settings.GetBook(), nullptr);

    const std::string recent = dir.Path("Recent.rtg");
    std::ofstream(recent) << "book";
    const std::string otherVariant = dir.Path("Other.rtg-960");
    std::ofstream(otherVariant) << "book";
    {
        BookFileList list({SString(otherVariant.c_str()), SString(recent.c_str())});
        EXPECT_STREQ(GetCheatingBookPath(*kernel), recent.c_str());
        opened.clear();
        EXPECT_TRUE(RunCheatingAnalysisBatch(source, {1}, target, *kernel, settings, log));
        EXPECT_EQ(opened, std::vector<std::string>{recent});
        EXPECT_TRUE(alive.empty());
    }
    EXPECT_EQ(target.GetGameCount(), 2);

    BindChessSettings(nullptr);
    EXPECT_STREQ(GetCheatingBookPath(*kernel), "") << "neither a recent nor a current book";
    opened.clear();
    EXPECT_TRUE(RunCheatingAnalysisBatch(source, {1}, target, *kernel, settings, log));
    EXPECT_TRUE(opened.empty()) << "no book is asked for without a path";
    EXPECT_EQ(target.GetGameCount(), 3);
    SetCheatingMessageBar(nullptr);
    ChessEngine64::BookManager::SetBookOpener(nullptr);
}

// Without the program's book manager the batch opens no book, though the chess settings name one
// and a book opener is installed.
TEST_F(CheatingAnalyzerTest, WithoutABookManagerTheBatchRunsWithoutABook) {
    ASSERT_EQ(ChessEngine64::GetBookManager(), nullptr);
    std::vector<std::string> alive;
    std::vector<std::string> opened;
    ChessEngine64::BookManager::SetBookOpener([&](const SString& path) {
        opened.emplace_back(path.GetStr());
        return std::make_unique<RecordedBook>(path, alive);
    });
    ChessParams chess;
    chess.CurrBook = DirEntry(dir.SPath("Default.rtg"));
    BindChessSettings(&chess);
    RzgDatabase source(dir.SPath("Source.rzh"), true, false);
    ASSERT_NO_FATAL_FAILURE(AppendTwoTimedGames(source));
    RzgDatabase target(dir.SPath("Target.rzh"), true, false);
    CheatingAnalysisSettings settings;
    std::vector<SString> log;
    EXPECT_TRUE(RunCheatingAnalysisBatch(source, {1}, target, *kernel, settings, log));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(settings.GetBook(), nullptr);
    EXPECT_EQ(target.GetGameCount(), 1);
    BindChessSettings(nullptr);
    ChessEngine64::BookManager::SetBookOpener(nullptr);
}

// The comment of the main line's move at the ply, "" without one.
std::string CommentAt(RZGame& game, int ply) {
    const MoveAnnoBlock* block = game.body.mainLine.At(ply).annotations;
    return block != nullptr ? block->GetText(7).GetStr() : "";
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

EvaluatedVariation Line(const Move& move, int value) {
    EvaluatedVariation line;
    line.moves.push_back(move);
    line.score.kind = 0;
    line.score.value = static_cast<std::int16_t>(value);
    line.score.depth = 12;
    return line;
}

// A Scandinavian of 8 plies: the queen recaptures on d5 at ply 3, and leaves d5 at ply 5.
RZGame Scandinavian() {
    return rzgtest::GameOfMoves({"e2e4", "d7d5", "e4d5", "d8d5", "b1c3", "d5a5", "d2d4", "g8f6"});
}

// The pre-scan starts above the book: the queen's recapture on d5 is marked unless the book
// reaches it.
TEST_F(CheatingAnalyzerTest, TheRecaptureIsMarkedAboveTheBookOnly) {
    for (const int book : {2, 3}) {
        SCOPED_TRACE(book);
        RZGame game = Scandinavian();
        AddTimes(game, 3);
        Load(game);
        GameMoveEngine engine(kernel->GetGame());
        engine.bookPlies = book;
        CheatingAnalyzer analyzer(*kernel);
        CheatingGameResult result;
        bool cancelled = true;
        analyzer.AnalyseWith(&engine, SString("Scripted"), 0, result, cancelled);
        ASSERT_EQ(analyzer.GetScanData().bookEnd, book);
        const bool marked = book == 2;
        EXPECT_EQ((analyzer.GetScanData().flags[3] & Recapture) != 0, marked);
        EXPECT_EQ(CommentAt(kernel->GetGame(), 3).find("<Recap>") != std::string::npos, marked);
        EXPECT_EQ(Count(Notation(kernel->GetGame()), "<Recap>"), marked ? 1 : 0);
    }
}

// The king's only move after 3.Qxf7+ is the quick scan's only good move; White's third move,
// one of several, is its best.
TEST_F(CheatingAnalyzerTest, TheQuickScanNamesAnOnlyMoveAndABestOne) {
    RZGame game = rzgtest::GameOfMoves({"e2e4", "e7e5", "d1h5", "b8c6", "h5f7", "e8f7"});
    AddTimes(game, 5);
    Load(game);
    CheatingAnalyzer analyzer(*kernel);
    CheatingGameResult result;
    bool cancelled = true;
    analyzer.AnalyseWith(nullptr, SString("NULL"), 0, result, cancelled);
    const std::uint32_t flags = analyzer.GetScanData().flags[5];
    EXPECT_EQ(flags & (QuickBest | QuickOnly | Forced), QuickBest | QuickOnly | Forced);
    EXPECT_NE(CommentAt(kernel->GetGame(), 5).find("<1Only>"), std::string::npos);
    EXPECT_EQ(CommentAt(kernel->GetGame(), 5).find("<1Best>"), std::string::npos);
    EXPECT_EQ(analyzer.GetScanData().flags[4] & QuickOnly, 0u) << "Qxf7+ is no only move";
}

// The critical-position mark of the main line's move at the ply, 0 without one.
int CriticalAt(RZGame& game, int ply) {
    const MoveAnnoBlock* block = game.body.mainLine.At(ply).annotations;
    return block != nullptr ? block->GetCriticalPosition() : 0;
}

// The engine's only good move is marked critical (2) where the quick scan did not find it best
// too; where the quick scan found it, the mark stays off. The Ruy Lopez has moves of both kinds.
TEST_F(CheatingAnalyzerTest, AnOnlyMoveTheQuickScanMissedIsMarkedCritical) {
    RZGame game = RuyLopez();
    AddTimes(game, 7);
    Load(game);
    GameMoveEngine engine(kernel->GetGame());
    CheatingAnalyzer analyzer(*kernel);
    CheatingGameResult result;
    bool cancelled = true;
    analyzer.AnalyseWith(&engine, SString("Scripted"), 0, result, cancelled);
    int marked = 0;
    int unmarked = 0;
    for (int ply = 5; ply < 24; ++ply) {
        const std::uint32_t flags = analyzer.GetScanData().flags[static_cast<std::size_t>(ply)];
        if ((flags & (Recapture | QuickBad)) != 0 || (flags & BestOnly) == 0)
            continue;
        const bool quickBest = (flags & QuickBest) != 0;
        EXPECT_EQ(CriticalAt(kernel->GetGame(), ply), quickBest ? 0 : 2) << "ply " << ply;
        ++(quickBest ? unmarked : marked);
    }
    EXPECT_GT(marked, 0);
    EXPECT_GT(unmarked, 0);
}

struct ThreatCase {
    const char* name;
    int threatScore; // the best line scores 20
    int threats;
};

class ThreatSearchTest : public CheatingAnalyzerTest,
                         public ::testing::WithParamInterface<ThreatCase> {};

// After each scanned move the mover plays on as if the opponent passed: a line more than 100 from
// the best is a threat of that move; a capture the reply takes back is searched no further. The
// reply that moves the piece the threat aims at reacted, whatever the threat's size.
TEST_P(ThreatSearchTest, AThreatBeyondAHundredIsNamedAndTheReplyToItsSquareReacted) {
    RZGame game = Scandinavian();
    AddTimes(game, 3);
    Load(game);
    GameMoveEngine engine(kernel->GetGame());
    engine.bookPlies = 0;
    // Aims at d5, which the queen leaves at ply 5.
    engine.threat = {Line(Move(2 * 8 + 2, 3 * 8 + 4, 0), GetParam().threatScore)};
    CheatingAnalyzer analyzer(*kernel);
    CheatingGameResult result;
    bool cancelled = true;
    analyzer.AnalyseWith(&engine, SString("Scripted"), 0, result, cancelled);
    RZGame& analysed = kernel->GetGame();
    const std::string notation = Notation(analysed);
    EXPECT_EQ(Count(notation, "<THREAT: "), GetParam().threats) << notation;
    EXPECT_EQ(CommentAt(analysed, 2).find("<THREAT: "), std::string::npos) << "exd5 Qxd5";
    EXPECT_EQ(CommentAt(analysed, 3).find("<THREAT: ") != std::string::npos, GetParam().threats > 0)
        << "Qxd5 is taken back by no reply";
    EXPECT_EQ(Count(notation, "<REACTED>"), 1) << notation;
    EXPECT_NE(CommentAt(analysed, 5).find("<REACTED>"), std::string::npos);
    EXPECT_EQ(analyzer.GetScanData().flags[5] & Reacted, Reacted);
}

INSTANTIATE_TEST_SUITE_P(Threats, ThreatSearchTest,
                         ::testing::Values(ThreatCase{"AHundredAboveIsNone", 120, 0},
                                           ThreatCase{"AHundredAndOneAboveIsAThreat", 121, 5},
                                           ThreatCase{"AHundredAndOneBelowIsAThreat", -81, 5}),
                         [](const ::testing::TestParamInfo<ThreatCase>& info) {
                             return info.param.name;
                         });

// A game move the engine ranks far below its best is no candidate: the move gets the engine's
// own choice as its comment, and the moves it matched do not.
TEST_F(CheatingAnalyzerTest, AGameMoveFarBelowTheBestIsNoCandidate) {
    RZGame game = RuyLopez();
    AddTimes(game, 7);
    Load(game);
    GameMoveEngine engine(kernel->GetGame());
    engine.lines[10] = {Line(Move(0, 1, 0), 20), Line(engine.moves[10], -300)};
    CheatingAnalyzer analyzer(*kernel);
    CheatingGameResult result;
    bool cancelled = true;
    analyzer.AnalyseWith(&engine, SString("Scripted"), 0, result, cancelled);
    EXPECT_EQ(analyzer.GetScanData().flags[10] & (Candidate | EngineFirst), 0u);
    EXPECT_NE(CommentAt(kernel->GetGame(), 10).find("< NOT Scripted: "), std::string::npos)
        << CommentAt(kernel->GetGame(), 10);
    EXPECT_EQ(Count(Notation(kernel->GetGame()), "< NOT Scripted: "), 1);
    EXPECT_EQ(analyzer.GetScanData().flags[12] & Candidate, Candidate);
}

// The analysis runs as an operation of the feedback manager and ends it.
TEST_F(CheatingAnalyzerTest, TheAnalysisEndsItsOperation) {
    ASSERT_EQ(GetFeedBackManager(), &feedback);
    RZGame game = RuyLopez();
    AddTimes(game, 7);
    Load(game);
    GameMoveEngine engine(kernel->GetGame());
    CheatingGameResult result;
    bool cancelled = true;
    CheatingAnalyzer(*kernel).AnalyseWith(&engine, SString("Scripted"), 0, result, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(feedback.IsOperationRunning());
}

// The settings dialog decides: without one, or cancelled, the settings are not stored; accepted,
// they are. Without an engine named the analysis has no engine to load or to search with.
TEST_F(CheatingAnalyzerTest, TheDialogDecidesAndNoEngineIsMadeWithoutOne) {
    const DirEntry previousSettings = GetMainSettingsPath();
    const DirEntry file(dir.SPath("Ardenix.ini"));
    SetMainSettingsPath(file);
    const auto storedSearch = [&file] {
        RZConfig config(file);
        int search = -1;
        if (config.OpenGroup(SString("CheatingAnalysis")))
            config.ReadInt(SString("Search"), search);
        return search;
    };
    CheatingAnalysisSettings settings;
    CheatingAnalysisSettings::SetDialog(nullptr);
    EXPECT_FALSE(settings.Edit());
    int shown = 0;
    for (const bool accepted : {false, true}) {
        CheatingAnalysisSettings::SetDialog([&shown, accepted](CheatingAnalysisSettings& edited) {
            ++shown;
            edited.SetSearch(accepted ? 2 : 1);
            return accepted;
        });
        EXPECT_EQ(settings.Edit(), accepted);
        EXPECT_EQ(storedSearch(), accepted ? 2 : -1);
    }
    EXPECT_EQ(shown, 2);
    CheatingAnalysisSettings::SetDialog(nullptr);
    SetMainSettingsPath(previousSettings);
    EXPECT_FALSE(settings.LoadEngine());
    EXPECT_EQ(settings.MakeAnalysisEngine(), nullptr);
}

// A recent book list without a book of the kernel's variant leaves the chess settings' current
// book.
TEST_F(CheatingAnalyzerTest, ARecentListWithoutTheVariantsBookLeavesTheCurrentBook) {
    ChessParams chess;
    chess.CurrBook = DirEntry(dir.SPath("Default.rtg"));
    BindChessSettings(&chess);
    const std::string otherVariant = dir.Path("Other.rtg-960");
    std::ofstream(otherVariant) << "book";
    {
        BookFileList list({SString(otherVariant.c_str())});
        EXPECT_STREQ(GetCheatingBookPath(*kernel), dir.Path("Default.rtg").c_str());
    }
    BindChessSettings(nullptr);
}

// The user's abort ends the batch before its next game: none is analysed or stored.
TEST_F(CheatingAnalyzerTest, AnAbortEndsTheBatchBeforeItsNextGame) {
    RzgDatabase source(dir.SPath("Source.rzh"), true, false);
    ASSERT_NO_FATAL_FAILURE(AppendTwoTimedGames(source));
    RzgDatabase target(dir.SPath("Target.rzh"), true, false);
    CheatingAnalysisSettings settings;
    ASSERT_TRUE(feedback.BeginOperation(SString("Cheating Analysis")));
    feedback.RequestAbort();
    std::vector<SString> log;
    RunCheatingAnalysisBatch(source, {1, 2}, target, *kernel, settings, log);
    feedback.EndOperation();
    for (const SString& line : log)
        EXPECT_NE(std::string(line.GetStr()).rfind("Analysing Game #", 0), 0u) << line.GetStr();
    EXPECT_EQ(target.GetGameCount(), 0);
}

// Game n of the tests' decided games, with thinking times. Each starts from a quiet ending whose
// kings shuffle for 46 plies; then a queen falls and the winner shuffles on to the 60th ply. In
// the first game Black's queen falls at ply 47, in the second White's at ply 46; the third and
// fourth are the first with a queen (both sides 1800 in pieces) or with a rook and a knight
// (1725) more on each side; in the fifth to seventh a queen falls later, leaving 9, 5 and 6
// won plies.
RZGame DecidedGame(int n) {
    const std::string path = std::string(ARDENIX_TEST_DATA) + "/decidedgames.pgn";
    PgnDatabase games(SString(path.c_str()), false, false);
    RZGame game;
    EXPECT_EQ(games.LoadGame(n, &game, 1), 0);
    AddTimes(game, static_cast<unsigned>(n));
    return game;
}

struct DecidedCase {
    const char* name;
    int game;
    int decidedPly;
    int cutOffPly;
    int engineStartPly;
};

class DecidedGameTest : public CheatingAnalyzerTest,
                        public ::testing::WithParamInterface<DecidedCase> {};

// Walking back from the end, the quick scan counts the clearly won positions (above 4.50 with
// no side holding heavy material) and, once more than five are seen, the open ones from the
// tenth ply before the end on; at the fifth open one, ply p, the game counts as decided at
// p + 8. A decided ply above 50 cuts both sides' moves off there; one of 50 ends only the
// engine scan there, and the cut-off marks stay on the last move. A side with pieces of 1800
// (two queens) holds heavy material, and its game is never decided; one of 1725 does not. The
// open positions count from the tenth ply before the end (ply 50 of 60 does not) and only after
// six won ones.
TEST_P(DecidedGameTest, ADecidedGameEndsTheScanAndAboveFiftyCutsOffItsMoves) {
    const DecidedCase& c = GetParam();
    Load(DecidedGame(c.game));
    GameMoveEngine engine(kernel->GetGame());
    CheatingAnalyzer analyzer(*kernel);
    CheatingGameResult result;
    bool cancelled = true;
    analyzer.AnalyseWith(&engine, SString("Scripted"), 0, result, cancelled);
    const CheatingAnalyzer::ScanData& data = analyzer.GetScanData();
    ASSERT_EQ(data.lineLength, 60);
    EXPECT_EQ(data.decidedPly, c.decidedPly);
    RZGame& analysed = kernel->GetGame();
    const std::string notation = Notation(analysed);
    // The engine knows four plies as book: the fourth move is the last book move.
    EXPECT_EQ(Count(notation, "Last Book Move"), 1) << notation;
    EXPECT_NE(CommentAt(analysed, 3).find("Last Book Move"), std::string::npos);
    EXPECT_EQ(Count(notation, "<CUTOFF White>"), 1) << notation;
    EXPECT_EQ(Count(notation, "<CUTOFF Black>"), 1) << notation;
    EXPECT_NE(CommentAt(analysed, c.cutOffPly).find("<CUTOFF White> <CUTOFF Black>"),
              std::string::npos)
        << CommentAt(analysed, c.cutOffPly);
    for (int ply = c.engineStartPly - 1; ply < data.lineLength; ++ply)
        EXPECT_EQ(CommentAt(analysed, ply).find("<Scripted=") != std::string::npos,
                  ply <= c.engineStartPly)
            << "ply " << ply << ": " << CommentAt(analysed, ply);
}

INSTANTIATE_TEST_SUITE_P(
    Decided, DecidedGameTest,
    ::testing::Values(DecidedCase{"BlacksQueenFallsAtPly47DecidedAt51", 1, 51, 51, 51},
                      DecidedCase{"WhitesQueenFallsAtPly46DecidedAt50", 2, 50, 59, 50},
                      DecidedCase{"TwoQueensAreHeavyMaterialNeverDecided", 3, 0, 59, 59},
                      DecidedCase{"QueenRookAndKnightAreNotHeavyDecidedAt51", 4, 51, 51, 51},
                      DecidedCase{"NineWonPliesCountFromPly49DecidedAt53", 5, 53, 53, 53},
                      DecidedCase{"FiveWonPliesNeverDecided", 6, 0, 59, 59},
                      DecidedCase{"SixWonPliesDecidedAt53", 7, 53, 53, 53}),
    [](const ::testing::TestParamInfo<DecidedCase>& info) { return info.param.name; });

} // namespace
