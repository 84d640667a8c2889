#include "app/core/data/databuffer.h"
#include "app/core/log/programlog.h"
#include "app/core/tests/programlogcapture.h"
#include "app/engines/ucidriver.h"
#include "app/engines/ucipipereader.h"
#include "app/engines/uciworker.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace ChessEngine64;
using namespace ChessEngineUCI;

namespace {

// How long a test, and the driver, wait for a reply that comes: only a hang reaches it.
constexpr int kReplyTimeoutMs = ardenix_testing::kGenerousWaitMs;

// Collects a driver's events from its reading thread.
class DriverRecorder {
public:
    UCIEvents Events() {
        UCIEvents events;
        events.onRecord = [this](const EngInfo& record) {
            DataBuffer bytes(64);
            record.Write(bytes);
            Add(records, std::make_pair(record.Kind(), bytes));
        };
        events.onSearchFinished = [this] { Add(finished, 1); };
        events.onReady = [this] { Add(ready, 1); };
        events.onError = [this](int code, int detail) {
            Add(errors, std::make_pair(code, detail));
        };
        return events;
    }
    // Waits until the predicate over the recorder holds (named time-out); true when it did.
    bool WaitFor(const std::function<bool()>& predicate, int ms = kReplyTimeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            {
                std::lock_guard<std::mutex> hold(lock);
                if (predicate())
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::lock_guard<std::mutex> hold(lock);
        return predicate();
    }
    template <typename T> T Get(const T& member) {
        std::lock_guard<std::mutex> hold(lock);
        return member;
    }

    // The records of one kind, read back from their bytes.
    template <class Record> std::vector<Record> Records() {
        std::lock_guard<std::mutex> hold(lock);
        return RecordsLocked<Record>();
    }
    template <class Record> std::vector<Record> RecordsLocked() {
        std::vector<Record> found;
        for (auto& [kind, bytes] : records) {
            Record record;
            if (kind != record.Kind())
                continue;
            DataBuffer copy(bytes);
            copy.Rewind();
            record.Read(copy);
            found.push_back(std::move(record));
        }
        return found;
    }
    // The moves of the last main line delivered, in UCI form; the second form for use
    // inside WaitFor, which holds the lock.
    std::string LastMainLine() {
        std::lock_guard<std::mutex> hold(lock);
        return LastMainLineLocked();
    }
    std::string LastMainLineLocked() {
        const auto lines = RecordsLocked<EngMainlineInfoEx>();
        std::string text;
        if (lines.empty())
            return text;
        for (const EngMoveEx& move : lines.back().line.moves)
            text += (text.empty() ? "" : " ") + UCIDriver::FormatMove(move.move, false, nullptr);
        return text;
    }

    std::mutex lock;
    std::vector<std::pair<std::int32_t, DataBuffer>> records;
    std::vector<int> finished;
    std::vector<int> ready;
    std::vector<std::pair<int, int>> errors;

private:
    template <typename V, typename T> void Add(V& into, const T& value) {
        std::lock_guard<std::mutex> hold(lock);
        into.push_back(value);
    }
};

EngineAnalyse SearchRequest(int mode) {
    EngineAnalyse request;
    request.options.mode = mode;
    request.options.depth = 1;
    request.options.nodes = 1;
    return request;
}

std::string LastGoLine(const UCIDriver& driver) {
    const auto lines = driver.SentLines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind("go", 0) == 0)
            return *it;
    return "";
}

bool HasLine(const UCIDriver& driver, const std::string& wanted) {
    const auto lines = driver.SentLines();
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

int CountLines(const UCIDriver& driver, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : driver.SentLines())
        count += line.rfind(prefix, 0) == 0;
    return count;
}

// A real engine from Debian; the test fails naming the package when it is missing.
std::string DebianEngine(const char* program, const char* package) {
    const std::string path = std::string("/usr/games/") + program;
    if (!std::filesystem::exists(path))
        ADD_FAILURE() << "the engine " << path << " is missing: install the package " << package;
    return path;
}

// Gives each wait of the driver for an answer that comes the ceiling.
void GiveAnswersTheCeiling(UCITimeouts& timeouts) {
    for (int UCITimeouts::*wait :
         {&UCITimeouts::uciOk, &UCITimeouts::query, &UCITimeouts::extension, &UCITimeouts::ready,
          &UCITimeouts::searchEnd, &UCITimeouts::quit, &UCITimeouts::terminate})
        timeouts.*wait = kReplyTimeoutMs;
}

class UCIDriverFake : public ::testing::Test {
protected:
    std::unique_ptr<UCIDriver> Start(const char* behaviour) {
        auto driver =
            std::make_unique<UCIDriver>(ARDENIX_FAKE_UCI_ENGINE, behaviour, recorder.Events());
        GiveAnswersTheCeiling(driver->timeouts);
        return driver;
    }
    std::unique_ptr<UCIDriver> StartReady(const char* behaviour) {
        auto driver = Start(behaviour);
        EXPECT_EQ(driver->Load(), kDriverRunning);
        EXPECT_EQ(driver->Init(16 * 1024, InitTB()), kDriverRunning);
        EXPECT_TRUE(driver->WaitUntilReady(kReplyTimeoutMs));
        return driver;
    }
    DriverRecorder recorder;
};

TEST_F(UCIDriverFake, HandshakeTakesOverDeclaredOptions) {
    auto driver = Start("normal");
    ASSERT_EQ(driver->Load(), kDriverRunning);
    const EngineDescription& description = driver->Description();
    EXPECT_EQ(SString(description.name), SString("Fake Engine 1.0"));
    EXPECT_EQ(SString(description.author), SString("Ardenix tests"));
    EXPECT_EQ(description.words[3], 3);
    EXPECT_EQ(description.words[0] & 3, 2);
    std::vector<std::string> names;
    for (const auto& option : description.options.options)
        names.emplace_back(option->name.GetStr());
    EXPECT_EQ(names, (std::vector<std::string>{"Threads", "Style", "Log File"}));
    EXPECT_EQ(description.options.options[1]->GetInt(), 1);
    EXPECT_EQ(description.options.options[2]->GetString().Len(), 0u);
    ASSERT_NE(description.features.Find(kFeatureEloStrength), nullptr);
    EXPECT_EQ(description.features.Find(kFeatureEloStrength)->max, 2800);
}

TEST_F(UCIDriverFake, PrivateHandshakeRunsQueryAndExtensions) {
    auto driver = Start("handshake");
    ASSERT_EQ(driver->Load(), kDriverRunning);
    EXPECT_TRUE(HasLine(*driver, "setoption name UCI_Query\n"));
    EXPECT_TRUE(HasLine(*driver, "uci3\n"));
    EXPECT_TRUE(HasLine(*driver, "rzr3\n"));
    EXPECT_EQ(driver->Description().words[2] & 0x40000, 0x40000);
}

// An engine that declares it accepts null moves is told to once it starts; one that does not
// is never told.
TEST_F(UCIDriverFake, NullMovesAreSwitchedOnOnlyForAnEngineThatDeclaresThem) {
    for (const auto& [behaviour, declared] : {std::pair{"handshake", 1}, std::pair{"normal", 0}}) {
        SCOPED_TRACE(behaviour);
        auto driver = StartReady(behaviour);
        EXPECT_EQ(CountLines(*driver, "setoption name UCI_AcceptNullMove value true\n"), declared);
    }
}

TEST_F(UCIDriverFake, StartLinesClampHashAndEndWithIsReady) {
    auto driver = Start("normal");
    ASSERT_EQ(driver->Load(), kDriverRunning);
    ASSERT_EQ(driver->Init(1048576, InitTB()), kDriverRunning);
    ASSERT_TRUE(driver->WaitUntilReady(kReplyTimeoutMs));
    const auto lines = driver->SentLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "setoption name Hash value 512\n");
    EXPECT_EQ(lines.back(), "isready\n");
    driver->SetHash(500);
    EXPECT_EQ(driver->SentLines().back(), "setoption name Hash value 1\n");
    EXPECT_EQ(recorder.Get(recorder.ready).size(), 1u);
}

TEST_F(UCIDriverFake, ClockSearchSendsMillisecondsSideToMoveFirst) {
    auto driver = StartReady("normal");
    EngineAnalyse request = SearchRequest(kSearchClock);
    request.game.start.flags = StartPosition::kFlagPresent;
    request.game.start.side = 1;
    request.game.start.board[4 * 8 + 0] = 1; // white king e1
    request.game.start.board[4 * 8 + 7] = 9; // black king e8
    request.options.own.remaining = 33075;   // 5:30.75
    request.options.other.remaining = 30000;
    request.options.own.increment = 200;
    request.options.other.increment = 200;
    driver->Analyse(request);
    EXPECT_EQ(LastGoLine(*driver), "go btime 330750 wtime 300000 binc 2000 winc 2000\n");
    EXPECT_TRUE(HasLine(*driver, "position fen 4k3/8/8/8/8/8/8/4K3 b - - 0 0\n"));
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.finished.empty(); }));

    request.options.own.increment = 50;
    request.options.other.increment = 50;
    request.options.own.remaining = 90; // 0.9 s
    driver->Analyse(request);
    EXPECT_EQ(LastGoLine(*driver), "go btime 900 wtime 300000 binc 500 winc 500\n");
}

struct GoLineCase {
    const char* name;
    int startSide;      // the side to move at the start position
    bool blackKingMove; // Black's Ke8-d8 played from a start with Black to move
    std::int32_t ownRemaining;
    std::int32_t otherRemaining;
    std::int32_t ownIncrement;
    std::int32_t otherIncrement;
    std::int32_t movesToGo;
    const char* goLine;
};

class UCIGoLine : public UCIDriverFake, public ::testing::WithParamInterface<GoLineCase> {};

// The clock words of a search: the side to move's own time and increment under its own
// colour's words, the opponent's under the other colour's, both in milliseconds; the
// increments only when either side has one, the moves to go only below the no-limit mark.
TEST_P(UCIGoLine, TheClockWordsFollowTheSideToMove) {
    const GoLineCase& c = GetParam();
    auto driver = StartReady("normal");
    EngineAnalyse request = SearchRequest(kSearchClock);
    StartPosition& start = request.game.start;
    start.flags = StartPosition::kFlagPresent;
    start.side = c.startSide;
    start.board[4 * 8 + 0] = 1; // white king e1
    start.board[4 * 8 + 7] = 9; // black king e8
    if (c.blackKingMove)
        request.game.moves.moves = {{4 * 8 + 7, 3 * 8 + 7, 0, 0}};
    request.options.own.remaining = c.ownRemaining;
    request.options.other.remaining = c.otherRemaining;
    request.options.own.increment = c.ownIncrement;
    request.options.other.increment = c.otherIncrement;
    request.options.own.movesToGo = c.movesToGo;
    driver->Analyse(request);
    EXPECT_EQ(LastGoLine(*driver), c.goLine);
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.finished.empty(); }));
}

constexpr std::int32_t kNoLimit = EngSearchTime::kNoMoveLimit;

INSTANTIATE_TEST_SUITE_P(
    Clocks, UCIGoLine,
    ::testing::Values(GoLineCase{"WhiteToMove", 0, false, 12345, 6789, 100, 0, kNoLimit,
                                 "go wtime 123450 btime 67890 winc 1000 binc 0\n"},
                      GoLineCase{"BlackToMove", 1, false, 12345, 6789, 100, 0, kNoLimit,
                                 "go btime 123450 wtime 67890 binc 1000 winc 0\n"},
                      GoLineCase{"WhiteAfterBlacksMove", 1, true, 12345, 6789, 0, 100, kNoLimit,
                                 "go wtime 123450 btime 67890 winc 0 binc 1000\n"},
                      GoLineCase{"NoIncrementsNoIncrementWords", 0, false, 10, 20, 0, 0, kNoLimit,
                                 "go wtime 100 btime 200\n"},
                      GoLineCase{"MovesToGoBelowTheMark", 1, false, 500, 600, 0, 0, kNoLimit - 1,
                                 "go movestogo 32766 btime 5000 wtime 6000\n"},
                      GoLineCase{"OneMoveToGo", 0, false, 500, 600, 0, 0, 1,
                                 "go movestogo 1 wtime 5000 btime 6000\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UCIDriverFake, MultiPvIsClampedAndSentOnceAndStrengthClamped) {
    auto driver = StartReady("normal");
    EngineAnalyse request = SearchRequest(kSearchDepth);
    request.options.lines = 4;
    request.game.moves.moves = {{4 * 8 + 1, 4 * 8 + 3, 0, 0}, {4 * 8 + 6, 4 * 8 + 4, 0, 0}};
    driver->Analyse(request);
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.finished.size() == 1; }));
    driver->Analyse(request);
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.finished.size() == 2; }));
    EXPECT_EQ(CountLines(*driver, "setoption name MultiPV value 3\n"), 1);
    EXPECT_TRUE(HasLine(*driver, "position startpos moves e2e4 e7e5\n"));
    EXPECT_EQ(LastGoLine(*driver), "go depth 1\n");
    EXPECT_EQ(recorder.LastMainLine(), "e2e4 e7e5");

    driver->LimitStrength(3500);
    const auto lines = driver->SentLines();
    EXPECT_EQ(lines[lines.size() - 2], "setoption name UCI_LimitStrength value true\n");
    EXPECT_EQ(lines.back(), "setoption name UCI_Elo value 2800\n");
}

TEST_F(UCIDriverFake, Chess960CastlingLettersAndKingTakesRook) {
    EngSearchGame game;
    game.start.flags = StartPosition::kFlagPresent | StartPosition::kFlagChess960;
    game.start.castling = 15;
    game.start.board[1 * 8 + 0] = 5 + 16;  // b1
    game.start.board[6 * 8 + 0] = 5 + 16;  // g1
    game.start.board[3 * 8 + 0] = 1 + 16;  // d1
    game.start.board[1 * 8 + 7] = 13 + 16; // b8
    game.start.board[6 * 8 + 7] = 13 + 16; // g8
    game.start.board[3 * 8 + 7] = 9 + 16;  // d8
    game.moves.moves = {{3 * 8 + 0, 5 * 8 + 0, 2, 0}};
    EXPECT_EQ(UCIDriver::BuildPositionLine(game),
              "position fen 1r1k2r1/8/8/8/8/8/8/1R1K2R1 w GBgb - 0 0 moves d1g1\n");

    EngSearchGame standard;
    standard.start.flags = StartPosition::kFlagPresent;
    standard.start.castling = 2;
    standard.start.board[4 * 8 + 0] = 1;
    standard.start.board[4 * 8 + 7] = 9;
    EXPECT_EQ(UCIDriver::BuildPositionLine(standard),
              "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 0\n");
}

// The game gives a Chess960 castling by the king's target square alone (from and to the same
// square): the engine gets the king taking its own rook, never a null move, for either side.
TEST_F(UCIDriverFake, Chess960CastlingOfTheGameGoesAsKingTakesRook) {
    EngSearchGame game;
    game.start.flags = StartPosition::kFlagPresent | StartPosition::kFlagChess960;
    game.start.castling = 15;
    // Start 192: BBQNRKNR.
    const std::uint8_t rank[8] = {4, 4, 2, 3, 5 + 16, 1 + 16, 3, 5 + 16};
    for (int file = 0; file < 8; ++file) {
        game.start.board[file * 8 + 0] = rank[file];
        game.start.board[file * 8 + 1] = 6;
        game.start.board[file * 8 + 6] = 14;
        game.start.board[file * 8 + 7] = static_cast<std::uint8_t>(rank[file] + 8);
    }
    const auto square = [](const char* name) {
        return static_cast<std::uint8_t>((name[0] - 'a') * 8 + (name[1] - '1'));
    };
    // A pawn's double step (flag 0x20) is no castling.
    constexpr std::uint8_t kDoubleStep = 0x20;
    game.moves.moves = {
        {square("g1"), square("f3"), 0, 0},           {square("c7"), square("c5"), kDoubleStep, 0},
        {square("g1"), square("g1"), 2, 0},           {square("g8"), square("f6"), 0, 0},
        {square("d2"), square("d4"), kDoubleStep, 0}, {square("g8"), square("g8"), 8, 0}};
    EXPECT_EQ(UCIDriver::BuildPositionLine(game),
              "position fen bbqnrknr/pppppppp/8/8/8/8/PPPPPPPP/BBQNRKNR w HEhe - 0 0 moves g1f3 "
              "c7c5 f1h1 g8f6 d2d4 f8h8\n");
}

TEST_F(UCIDriverFake, ExcludedBestMoveRestartsOnTheOtherMoves) {
    auto driver = StartReady("normal");
    driver->Analyse(SearchRequest(kSearchInfinite));
    // The engine's one info line gives its depth first, then its main line. The driver hands
    // on the records of a line under its record lock, which ExcludeBestMove takes too: once the
    // first record is in, the call reads the whole line, and a missing or wrong main line fails
    // here at once.
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.records.empty(); }));
    driver->ExcludeBestMove();
    ASSERT_EQ(recorder.LastMainLine(), "e2e4 e7e5");
    ASSERT_TRUE(HasLine(*driver, "stop\n"));
    // The engine answers "bestmove e2e4"; the search goes on with the 19 other moves.
    ASSERT_TRUE(
        recorder.WaitFor([&] { return CountLines(*driver, "go infinite searchmoves") == 1; }));
    const std::string restart = LastGoLine(*driver);
    EXPECT_EQ(restart.find("e2e4"), std::string::npos) << restart;
    EXPECT_EQ(std::count(restart.begin(), restart.end(), ' '), 2 + 19) << restart;
    EXPECT_TRUE(recorder.Get(recorder.finished).empty());
    driver->Stop();
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.finished.empty(); }));
}

TEST_F(UCIDriverFake, RandomizerOnceOnAndOffWithReset) {
    auto driver = StartReady("handshake");
    ASSERT_NE(driver->Description().features.Find(kFeatureRandomizer), nullptr);
    RandomizerSettings settings;
    settings.threshold = 12;
    const std::size_t before = driver->SentLines().size();
    driver->RandomizerOn(settings);
    driver->RandomizerOn(settings);
    driver->RandomizerOff();
    const auto lines = driver->SentLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              (std::vector<std::string>{"setoption name rzr3_randomizer_mode value true\n",
                                        "setoption name rzr3_randomizer_reset\n",
                                        "setoption name rzr3_randomizer_threshold value 12\n",
                                        "setoption name rzr3_randomizer_reset\n",
                                        "setoption name rzr3_randomizer_mode value false\n"}));
}

// The engine is told of Chess960 only when the kind of game changes: once on for two Chess960
// searches, once off again, and nothing for the first standard search.
TEST_F(UCIDriverFake, Chess960IsSwitchedOnlyWhenTheKindOfGameChanges) {
    auto driver = StartReady("normal");
    EngineAnalyse standard = SearchRequest(kSearchDepth);
    EngineAnalyse chess960 = SearchRequest(kSearchDepth);
    StartPosition& start = chess960.game.start;
    start.flags = StartPosition::kFlagPresent | StartPosition::kFlagChess960;
    start.castling = 15;
    // Start 192: BBQNRKNR.
    const std::uint8_t rank[8] = {4, 4, 2, 3, 5 + 16, 1 + 16, 3, 5 + 16};
    for (int file = 0; file < 8; ++file) {
        start.board[file * 8 + 0] = rank[file];
        start.board[file * 8 + 1] = 6;
        start.board[file * 8 + 6] = 14;
        start.board[file * 8 + 7] = static_cast<std::uint8_t>(rank[file] + 8);
    }
    std::size_t searches = 0;
    for (const EngineAnalyse* request : {&standard, &chess960, &chess960, &standard}) {
        driver->Analyse(*request);
        ++searches;
        ASSERT_TRUE(recorder.WaitFor([&] { return recorder.finished.size() == searches; }));
    }
    EXPECT_EQ(CountLines(*driver, "setoption name UCI_Chess960 value true\n"), 1);
    EXPECT_EQ(CountLines(*driver, "setoption name UCI_Chess960 value false\n"), 1);
    EXPECT_TRUE(HasLine(*driver, "position fen bbqnrknr/pppppppp/8/8/8/8/PPPPPPPP/BBQNRKNR w "
                                 "HEhe - 0 0\n"));
}

// Once a search has ended by itself, excluding its best move sends no "stop"; while a search
// runs, the strength is not set (the engine takes options only between searches), and after
// it ends it is.
TEST_F(UCIDriverFake, NoStopAfterTheSearchAndNoStrengthDuringIt) {
    auto driver = StartReady("normal");
    driver->Analyse(SearchRequest(kSearchDepth));
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.finished.size() == 1; }));
    ASSERT_EQ(recorder.LastMainLine(), "e2e4 e7e5");
    driver->ExcludeBestMove();
    EXPECT_EQ(CountLines(*driver, "stop\n"), 0);

    driver->Analyse(SearchRequest(kSearchInfinite));
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.LastMainLineLocked() == "e2e4 e7e5"; }));
    driver->LimitStrength(2000);
    EXPECT_EQ(CountLines(*driver, "setoption name UCI_"), 0);
    driver->Stop();
    ASSERT_TRUE(recorder.WaitFor([&] { return recorder.finished.size() == 2; }));
    driver->LimitStrength(2000);
    const auto lines = driver->SentLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "setoption name UCI_LimitStrength value true\n");
    EXPECT_EQ(lines.back(), "setoption name UCI_Elo value 2000\n");
}

struct EnPassantCase {
    const char* name;
    int side;
    int enPassantFile;
    std::vector<std::pair<int, std::uint8_t>> pieces; // square, piece code
    const char* field;
};

class UCIPositionEnPassant : public ::testing::TestWithParam<EnPassantCase> {};

// The en-passant square is named only when the capture can be played.
TEST_P(UCIPositionEnPassant, NamesTheSquareOnlyWhenCapturable) {
    const EnPassantCase& c = GetParam();
    EngSearchGame game;
    game.start.flags = StartPosition::kFlagPresent;
    game.start.side = c.side;
    game.start.enPassant = c.enPassantFile;
    game.start.board[4 * 8 + 0] = 1;
    game.start.board[4 * 8 + 7] = 9;
    for (const auto& [square, piece] : c.pieces)
        game.start.board[square] = piece;
    const std::string line = UCIDriver::BuildPositionLine(game);
    EXPECT_NE(line.find(std::string(" - ") + c.field + " 0 0\n"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Fen, UCIPositionEnPassant,
    ::testing::Values(
        // White to move after ...d7-d5 with a white pawn on e5: d6.
        EnPassantCase{"WhiteCapturesFromTheRight", 0, 4, {{3 * 8 + 4, 14}, {4 * 8 + 4, 6}}, "d6"},
        EnPassantCase{"WhiteCapturesFromTheLeft", 0, 4, {{3 * 8 + 4, 14}, {2 * 8 + 4, 6}}, "d6"},
        // Black to move after a2-a4 with a black pawn on b4: a3.
        EnPassantCase{"BlackOnTheEdgeFile", 1, 1, {{0 * 8 + 3, 6}, {1 * 8 + 3, 14}}, "a3"},
        EnPassantCase{"BlackOnTheOtherEdgeFile", 1, 8, {{7 * 8 + 3, 6}, {6 * 8 + 3, 14}}, "h3"},
        // White to move after ...b7-b5 with a white pawn on a5: b6.
        EnPassantCase{"WhiteCapturesFromTheAFile", 0, 2, {{1 * 8 + 4, 14}, {0 * 8 + 4, 6}}, "b6"},
        // Black to move after g2-g4 with a black pawn on h4: g3.
        EnPassantCase{"BlackCapturesFromTheHFile", 1, 7, {{6 * 8 + 3, 6}, {7 * 8 + 3, 14}}, "g3"},
        EnPassantCase{"NoPawnBeside", 0, 4, {{3 * 8 + 4, 14}}, "-"},
        EnPassantCase{"PawnOfTheOtherSideBeside", 0, 4, {{3 * 8 + 4, 14}, {4 * 8 + 4, 14}}, "-"},
        EnPassantCase{
            "SquareBehindOccupied", 0, 4, {{3 * 8 + 4, 14}, {4 * 8 + 4, 6}, {3 * 8 + 5, 11}}, "-"},
        EnPassantCase{"NoFile", 0, 0, {{3 * 8 + 4, 14}, {4 * 8 + 4, 6}}, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UCIDriverFake, PositionWithoutLegalMoveGetsNoGo) {
    auto driver = StartReady("normal");
    // Fool's mate: white is mated after 1.f3 e5 2.g4 Qh4.
    EngineAnalyse request = SearchRequest(kSearchDepth);
    request.game.moves.moves = {{5 * 8 + 1, 5 * 8 + 2, 0, 0},
                                {4 * 8 + 6, 4 * 8 + 4, 0, 0},
                                {6 * 8 + 1, 6 * 8 + 3, 0, 0},
                                {3 * 8 + 7, 7 * 8 + 3, 0, 0}};
    driver->Analyse(request);
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.finished.empty(); }));
    EXPECT_EQ(LastGoLine(*driver), "");
    EXPECT_FALSE(driver->IsSearching());

    request.game.moves.moves.pop_back(); // one move earlier white still has moves
    driver->Analyse(request);
    EXPECT_EQ(LastGoLine(*driver), "go depth 1\n");
}

// Busy-waits the count of loop steps: a delay far shorter than any sleep.
void Spin(int steps) {
    for (volatile int step = 0; step < steps; step = step + 1) {
    }
}

std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits until the counter reaches the value: spinning at first, so that the other thread's
// step is seen at once, then giving the processor up, so that a busy machine goes on.
void AwaitCount(const std::atomic<int>& counter, int value) {
    for (int look = 0; counter.load() < value; ++look)
        if (look > 10000)
            std::this_thread::yield();
}

// The engine's "readyok" may come while the waiting thread has found the engine not ready but
// has not yet fallen asleep; the answer must wake it all the same, not leave it asleep until its
// time-out. A second thread hands the line to the reading side while this thread starts to
// wait, one of the two held back by a spin that grows from attempt to attempt, so that some
// answers land in that gap. A wait that ends long after its answer came is a lost wake-up.
TEST_F(UCIDriverFake, ReadyAnswerRacingTheWaitWakesTheWaiter) {
    constexpr int kAttempts = 15000;
    constexpr int kSpinSteps = 100;
    // A lost wake-up sleeps to the end of the wait; half of it is far beyond any delay of a
    // loaded machine, so only a lost wake-up is taken for one.
    constexpr int kWaitMs = kReplyTimeoutMs;
    // A busy machine makes fewer attempts rather than a longer test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    // Even attempts hold the waiter back, odd ones the answer.
    const auto waiterSpin = [](int attempt) {
        return attempt % 2 ? 0 : attempt / 2 % kSpinSteps * 2;
    };
    const auto answerSpin = [](int attempt) { return attempt % 2 ? attempt / 2 % kSpinSteps : 0; };
    std::atomic<int> asked{-1};
    std::atomic<int> answered{-1};
    std::atomic<std::int64_t> answeredAt{0};
    std::atomic<UCIWorker*> reading{nullptr};
    std::thread answerer([&] {
        for (int attempt = 0;; ++attempt) {
            AwaitCount(asked, attempt);
            if (asked.load() == kAttempts)
                return;
            Spin(answerSpin(attempt));
            reading.load()->ParseLine("readyok\n");
            answeredAt = SteadyNanoseconds();
            answered = attempt;
        }
    });
    int lostAttempt = -1;
    std::int64_t lostByMs = 0;
    for (int attempt = 0;
         attempt < kAttempts && lostAttempt < 0 && std::chrono::steady_clock::now() < giveUp;
         ++attempt) {
        UCIDriver driver("", "", UCIEvents());
        UCIWorker worker(driver);
        reading = &worker;
        asked = attempt;
        Spin(waiterSpin(attempt));
        driver.WaitUntilReady(kWaitMs);
        const std::int64_t wokeAt = SteadyNanoseconds();
        AwaitCount(answered, attempt);
        // A slow answer is no fault; a waiter that slept on long after its answer is.
        if (wokeAt - answeredAt.load() >= std::int64_t{kWaitMs} * 1000000 / 2) {
            lostAttempt = attempt;
            lostByMs = (wokeAt - answeredAt.load()) / 1000000;
        }
    }
    asked = kAttempts;
    answerer.join();
    EXPECT_EQ(lostAttempt, -1) << "the waiter of this attempt woke " << lostByMs
                               << " ms after its answer";
}

// An engine that dies mid-search ends the search with the broken pipe already the status:
// whoever hears of the end and asks why gets the answer, not a running engine.
TEST_F(UCIDriverFake, CrashIsTheStatusWhenTheSearchEnds) {
    std::atomic<UCIDriver*> running{nullptr};
    std::atomic<int> statusAtEnd{-1};
    UCIEvents events = recorder.Events();
    events.onSearchFinished = [&] { statusAtEnd = running.load()->GetStatus(); };
    UCIDriver driver(ARDENIX_FAKE_UCI_ENGINE, "crash", events);
    GiveAnswersTheCeiling(driver.timeouts);
    running = &driver;
    ASSERT_EQ(driver.Load(), kDriverRunning);
    driver.Init(16 * 1024, InitTB());
    ASSERT_TRUE(driver.WaitUntilReady(kReplyTimeoutMs));
    driver.Analyse(SearchRequest(kSearchNodes));
    ASSERT_TRUE(recorder.WaitFor([&] { return statusAtEnd.load() != -1; }));
    EXPECT_EQ(statusAtEnd.load(), kDriverPipeBroken);
}

// How long a case waits for an answer its fake engine never gives. The outcome does not
// depend on the length, so these waits are short; the answers that do come keep the long ones.
constexpr int kUnansweredMs = 200;

struct MisbehaviourCase {
    const char* name;
    const char* behaviour;
    int loadStatus;
    bool ready;
    int finalStatus;
    std::vector<std::pair<int, int>> errors;
    bool searchEnds = true;                       // the fake ends the search it is given
    std::vector<int UCITimeouts::*> unanswered{}; // the waits the fake never answers
};

class UCIDriverMisbehaving : public UCIDriverFake,
                             public ::testing::WithParamInterface<MisbehaviourCase> {};

TEST_P(UCIDriverMisbehaving, BecomesAStatusNotAHang) {
    const MisbehaviourCase& c = GetParam();
    const auto started = std::chrono::steady_clock::now();
    {
        auto driver = Start(c.behaviour);
        for (int UCITimeouts::*wait : c.unanswered)
            driver->timeouts.*wait = kUnansweredMs;
        ASSERT_EQ(driver->Load(), c.loadStatus);
        if (c.loadStatus == kDriverRunning) {
            driver->Init(16 * 1024, InitTB());
            EXPECT_EQ(driver->WaitUntilReady(kReplyTimeoutMs), c.ready);
            if (c.ready) {
                driver->Analyse(SearchRequest(kSearchNodes));
                EXPECT_EQ(recorder.WaitFor([&] { return !recorder.finished.empty(); },
                                           c.searchEnds ? kReplyTimeoutMs : kUnansweredMs),
                          c.searchEnds);
            }
            EXPECT_EQ(driver->GetStatus(), c.finalStatus);
        }
    }
    // A hang guard, not a speed check: every wait above is bounded by its named time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(90));
    EXPECT_EQ(recorder.Get(recorder.errors), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, UCIDriverMisbehaving,
    ::testing::Values(
        MisbehaviourCase{"NoUciOk",
                         "nouciok",
                         kDriverFailed,
                         false,
                         kDriverFailed,
                         {},
                         true,
                         {&UCITimeouts::uciOk}},
        MisbehaviourCase{"NoReadyOk",
                         "noreadyok",
                         kDriverRunning,
                         false,
                         kDriverFailed,
                         {{2, 0}},
                         true,
                         {&UCITimeouts::ready}},
        MisbehaviourCase{"IgnoresStopAndQuit",
                         "ignorestop",
                         kDriverRunning,
                         true,
                         kDriverRunning,
                         {},
                         false,
                         {&UCITimeouts::searchEnd, &UCITimeouts::quit, &UCITimeouts::terminate}},
        MisbehaviourCase{
            "CrashesMidSearch", "crash", kDriverRunning, true, kDriverPipeBroken, {{0, 1}}},
        MisbehaviourCase{"Garbage", "garbage", kDriverRunning, true, kDriverRunning, {}},
        MisbehaviourCase{"LongLines", "longlines", kDriverRunning, true, kDriverRunning, {}},
        MisbehaviourCase{"CrLf", "crlf", kDriverRunning, true, kDriverRunning, {}},
        MisbehaviourCase{"BareCr", "barecr", kDriverRunning, true, kDriverRunning, {}},
        MisbehaviourCase{"HugeCounts", "hugecounts", kDriverRunning, true, kDriverRunning, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UCIDriverFake, MissingExecutableGivesStatusThree) {
    UCIDriver driver("/nonexistent/engine", "", recorder.Events());
    EXPECT_EQ(driver.Load(), kDriverNoExecutable);
}

TEST_F(UCIDriverFake, LongLinesReachTheParserCut) {
    auto driver = StartReady("longlines");
    driver->Analyse(SearchRequest(kSearchNodes));
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.finished.empty(); }));
    const auto texts = recorder.Records<EngTextInfo>();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text.Len(), UCIPipeReader::kMaxKept - 12);
    EXPECT_EQ(texts[1].text.Len(), UCIPipeReader::kMaxKept - 12);
}

// Ends an engine's whole process group when a step overruns its bound, so that a driver that
// would wait forever fails the test instead of hanging it.
class HangGuard {
public:
    HangGuard(int group, std::chrono::milliseconds bound)
        : watch([this, group, bound] {
              std::unique_lock<std::mutex> hold(lock);
              if (!ended.wait_for(hold, bound, [this] { return done; })) {
                  fired = true;
                  ::kill(-group, SIGKILL);
              }
          }) {}
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    ~HangGuard() { Disarm(); }
    // Ends the watch; true when the bound passed first and the group was ended.
    bool Disarm() {
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        ended.notify_all();
        if (watch.joinable())
            watch.join();
        return fired;
    }

private:
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::atomic<bool> fired{false};
    std::thread watch;
};

// How long a step may take before its guard ends the engine: far beyond every named time-out
// the step waits on, so only a wait without end reaches it.
constexpr auto kHangBound = 3 * ardenix_testing::kGenerousWait;

// True while the process exists and has not ended (a zombie waiting for its parent has).
bool ProcessRuns(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

// The process id an info string "helper <pid>" named; 0 when none did.
int NamedHelper(DriverRecorder& recorder) {
    for (const EngTextInfo& text : recorder.Records<EngTextInfo>()) {
        const std::string words = text.text.GetStr();
        if (words.rfind("helper ", 0) == 0)
            return std::atoi(words.c_str() + 7);
    }
    return 0;
}

// A game of the given count of plies: both sides move a knight out and back.
EngineAnalyse LongGameRequest(int plies) {
    EngineAnalyse request = SearchRequest(kSearchDepth);
    const EngineMove shuffle[4] = {{6 * 8 + 0, 5 * 8 + 2, 0, 0},
                                   {6 * 8 + 7, 5 * 8 + 5, 0, 0},
                                   {5 * 8 + 2, 6 * 8 + 0, 0, 0},
                                   {5 * 8 + 5, 6 * 8 + 7, 0, 0}};
    for (int ply = 0; ply < plies; ++ply)
        request.game.moves.moves.push_back(shuffle[ply % 4]);
    return request;
}

// The engine exits mid-search while a helper it started keeps its output open: the exit ends
// the search with the broken pipe as the status and one error, and the quit ends the helper
// with the engine's process group instead of waiting for the output to close.
TEST_F(UCIDriverFake, EngineExitLeavingItsOutputOpenEndsTheSearchAndTheQuit) {
    ProgramLogCapture log;
    auto driver = StartReady("orphan");
    HangGuard guard(driver->GetProcessId(), kHangBound);
    driver->Analyse(SearchRequest(kSearchNodes));
    EXPECT_TRUE(recorder.WaitFor([&] { return !recorder.finished.empty(); }));
    EXPECT_EQ(driver->GetStatus(), kDriverPipeBroken);
    EXPECT_EQ(recorder.Get(recorder.errors), (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(
        log.Holds({"\"Fake Engine 1.0\"", "exited while a process it started holds its output"}));
    const int helper = NamedHelper(recorder);
    ASSERT_NE(helper, 0);
    const auto quitStarted = std::chrono::steady_clock::now();
    driver->Quit();
    EXPECT_LE(std::chrono::steady_clock::now() - quitStarted,
              std::chrono::milliseconds(driver->timeouts.QuitBound()) + std::chrono::seconds(10));
    EXPECT_TRUE(recorder.WaitFor([&] { return !ProcessRuns(helper); }));
    EXPECT_FALSE(guard.Disarm()) << "the driver waited on the engine's output without end";
}

// An engine that stops reading its input fills the pipe: the write that cannot finish within
// its time-out ends the engine, reports it once, and the searches asked for after it end at
// once. A hundred searches of 300-move games overfill the pipe many times.
TEST_F(UCIDriverFake, EngineThatStopsReadingIsEndedAndTheSearchesGoOn) {
    ProgramLogCapture log;
    auto driver = StartReady("deaf");
    driver->timeouts.write = kUnansweredMs;
    HangGuard guard(driver->GetProcessId(), kHangBound);
    const EngineAnalyse request = LongGameRequest(300);
    for (int search = 0; search < 100; ++search)
        driver->Analyse(request);
    EXPECT_FALSE(guard.Disarm()) << "a write to the engine waited without end";
    EXPECT_EQ(driver->GetStatus(), kDriverPipeBroken);
    EXPECT_EQ(recorder.Get(recorder.errors), (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_TRUE(
        log.Holds({"\"Fake Engine 1.0\"", "did not read its input for 200 ms and was ended"}));
    // Nothing is written after the write the engine did not take (a position with its search
    // line): one write waited, no other.
    const std::vector<std::string> sent = driver->SentLines();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].rfind("position ", 0), 0u);
    EXPECT_EQ(sent.back().rfind("go", 0), 0u);
    EXPECT_TRUE(recorder.WaitFor([&] { return !driver->IsSearching(); }));
    EXPECT_FALSE(recorder.Get(recorder.finished).empty());
    HangGuard quitGuard(driver->GetProcessId(), kHangBound);
    driver->Quit();
    EXPECT_FALSE(quitGuard.Disarm()) << "the quit waited on the engine without end";
}

// Options beyond the limit are ignored: the first ones declared are kept, in order.
TEST_F(UCIDriverFake, ManyOptionsKeepTheFirstUpToTheLimit) {
    ProgramLogCapture log;
    auto driver = Start("options 10000");
    ASSERT_EQ(driver->Load(), kDriverRunning);
    // The fake's own three options and its 10,000 extra ones, less the ones kept.
    EXPECT_TRUE(log.Holds({"\"Fake Engine 1.0\"", "declared 9003 options beyond the 1000 kept"}));
    const auto& options = driver->Description().options.options;
    ASSERT_EQ(options.size(), static_cast<std::size_t>(kMaxDeclaredOptions));
    EXPECT_EQ(SString(options[0]->name), SString("Threads"));
    EXPECT_EQ(SString(options[3]->name), SString("Extra 0"));
    EXPECT_EQ(SString(options.back()->name),
              SString(("Extra " + std::to_string(kMaxDeclaredOptions - 4)).c_str()));
}

// Options without end never make the handshake complete: it fails at its time-out, and what
// the driver keeps of them stays within the limit. The handshake keeps the long time-out: the
// stream must pass the limit before it, and a loaded machine reads it slowly.
TEST_F(UCIDriverFake, OptionsWithoutEndFailTheHandshakeWithinTheLimit) {
    ProgramLogCapture log;
    auto driver = Start("options endless");
    driver->timeouts.quit = kUnansweredMs;
    driver->timeouts.terminate = kUnansweredMs;
    HangGuard guard(driver->GetProcessId(), kHangBound);
    EXPECT_EQ(driver->Load(), kDriverFailed);
    driver->Quit();
    EXPECT_FALSE(guard.Disarm()) << "the handshake waited without end";
    const std::string giveUp =
        "gave no \"uciok\" within " + std::to_string(driver->timeouts.uciOk) + " ms after";
    EXPECT_TRUE(log.Holds({ARDENIX_FAKE_UCI_ENGINE, giveUp, "options beyond the 1000 kept"}));
    EXPECT_LE(driver->Options().options.size(), static_cast<std::size_t>(kMaxDeclaredOptions));
}

class UCIDriverReal : public UCIDriverFake {
protected:
    std::unique_ptr<UCIDriver> StartReal(const std::string& path,
                                         const std::string& parameters = "") {
        auto driver = std::make_unique<UCIDriver>(path, parameters, recorder.Events());
        GiveAnswersTheCeiling(driver->timeouts);
        EXPECT_EQ(driver->Load(), kDriverRunning) << path;
        EXPECT_EQ(driver->Init(16 * 1024, InitTB()), kDriverRunning);
        EXPECT_TRUE(driver->WaitUntilReady(kReplyTimeoutMs));
        return driver;
    }
    void SearchOnce(UCIDriver& driver, EngineAnalyse request) {
        const std::size_t before = recorder.Get(recorder.finished).size();
        driver.Analyse(request);
        ASSERT_TRUE(recorder.WaitFor([&] { return recorder.finished.size() > before; }));
        EXPECT_GE(recorder.LastMainLine().size(), 4u);
    }
};

TEST_F(UCIDriverReal, StockfishSearchesAndReportsInfoInOrder) {
    const std::string path = DebianEngine("stockfish", "stockfish");
    auto driver = StartReal(path);
    EXPECT_NE(driver->Options().Find("Threads"), nullptr);
    EXPECT_EQ(driver->Options().Find("Hash"), nullptr);
    EngineAnalyse request = SearchRequest(kSearchDepth);
    request.options.depth = 3;
    request.game.moves.moves = {{4 * 8 + 1, 4 * 8 + 3, 0, 0}};
    SearchOnce(*driver, request);
    int lastDepth = 0;
    for (const EngSearchDepthInfo& depth : recorder.Records<EngSearchDepthInfo>()) {
        EXPECT_GT(depth.depth, lastDepth);
        lastDepth = depth.depth;
    }
    EXPECT_EQ(lastDepth, 3);
    // Lines below depth 6 are held back: the last one arrives when the search ends.
    const auto lines = recorder.Records<EngMainlineInfoEx>();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().depth.depth, 3);
}

TEST_F(UCIDriverReal, StockfishStopsAnInfiniteSearchAndKillGivesOneError) {
    auto driver = StartReal(DebianEngine("stockfish", "stockfish"));
    driver->Analyse(SearchRequest(kSearchInfinite));
    driver->Stop();
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.finished.empty(); }));
    EXPECT_TRUE(HasLine(*driver, "stop\n"));

    driver->Analyse(SearchRequest(kSearchInfinite));
    ::kill(driver->GetProcessId(), SIGKILL);
    ASSERT_TRUE(recorder.WaitFor([&] { return !recorder.errors.empty(); }));
    EXPECT_EQ(driver->GetStatus(), kDriverPipeBroken);
    EXPECT_EQ(recorder.Get(recorder.errors), (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(UCIDriverReal, FairyStockfishPlaysChess960) {
    auto driver = StartReal(DebianEngine("fairy-stockfish", "fairy-stockfish"));
    EngineAnalyse request = SearchRequest(kSearchDepth);
    auto& start = request.game.start;
    start.flags = StartPosition::kFlagPresent | StartPosition::kFlagChess960;
    start.castling = 15;
    // Back rank B R K N Q N R B style set-up: files a..h.
    const std::uint8_t rank1[8] = {4, 5 + 16, 1 + 16, 3, 2, 3, 5 + 16, 4};
    for (int file = 0; file < 8; ++file) {
        start.board[file * 8 + 0] = rank1[file];
        start.board[file * 8 + 1] = 6;
        start.board[file * 8 + 6] = 14;
        start.board[file * 8 + 7] = static_cast<std::uint8_t>(rank1[file] + 8);
    }
    SearchOnce(*driver, request);
    EXPECT_TRUE(HasLine(*driver, "setoption name UCI_Chess960 value true\n"));
    EXPECT_TRUE(HasLine(*driver,
                        "position fen brknqnrb/pppppppp/8/8/8/8/PPPPPPPP/BRKNQNRB w GBgb - 0 0\n"));
}

struct DebianUciEngine {
    const char* program;
    const char* package;
    const char* parameters;
};

class UCIDriverDebianEngines : public UCIDriverReal,
                               public ::testing::WithParamInterface<DebianUciEngine> {};

TEST_P(UCIDriverDebianEngines, HandshakeAndSearch) {
    auto driver =
        StartReal(DebianEngine(GetParam().program, GetParam().package), GetParam().parameters);
    SearchOnce(*driver, SearchRequest(kSearchDepth));
}

INSTANTIATE_TEST_SUITE_P(Uci, UCIDriverDebianEngines,
                         ::testing::Values(DebianUciEngine{"glaurung", "glaurung", ""},
                                           DebianUciEngine{"ethereal-chess", "ethereal-chess", ""},
                                           DebianUciEngine{"toga2", "toga2", ""},
                                           DebianUciEngine{"gnuchess", "gnuchess", "--uci"}),
                         [](const auto& info) {
                             std::string name = info.param.program;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Debian's polyglot adapts UCI engines to xboard programs and passes UCI through (playing
// its book moves); it cannot present an xboard engine as a UCI one, so the wrapped engine is
// a UCI one here.
TEST_F(UCIDriverReal, PolyglotWrapsAnEngine) {
    const std::string polyglot = DebianEngine("polyglot", "polyglot");
    const std::string wrapped = DebianEngine("glaurung", "glaurung");
    const auto folder =
        std::filesystem::temp_directory_path() / ("ardenix polyglot " + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto ini = folder / "wrapped engine.ini";
    std::ofstream(ini) << "[PolyGlot]\nEngineDir = " << folder.string()
                       << "\nEngineCommand = " << wrapped << "\nBook = false\n";
    {
        auto driver = StartReal(polyglot, "\"" + ini.string() + "\"");
        SearchOnce(*driver, SearchRequest(kSearchDepth));
    }
    std::filesystem::remove_all(folder);
}

} // namespace
