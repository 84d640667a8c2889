// The reading of a UCI engine's output, line by line, by a driver without a process in the
// middle of a search: which info records each table of lines delivers, in order.
#include "app/core/data/databuffer.h"
#include "app/engines/ucidriver.h"
#include "app/engines/uciworker.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ChessEngine64;
using namespace ChessEngineUCI;

namespace {

// Gives a move the text used in the expected records. A castling stored with equal from and to
// squares has no usable from-to text, so it becomes "O" and the square number: f1g1 in the
// Chess960 case reads O48, where 48 is 6 * 8 + 0, the rook's square g1.
std::string OutputMoveText(const EngineMove& move) {
    if (move.castling && move.from == move.to)
        return "O" + std::to_string(move.from);
    return UCIDriver::FormatMove(move, false, nullptr);
}

// Writes kind, colon, value and then any bound. A score of cp 20 with an upper bound becomes
// "1:20+upper", and mate -3 becomes "2:-3".
std::string OutputEvalText(const EngEval& eval) {
    std::string text = std::to_string(eval.Kind()) + ":" + std::to_string(eval.value);
    if (eval.flags & kEvalLowerBound)
        text += "+lower";
    if (eval.flags & kEvalUpperBound)
        text += "+upper";
    return text;
}

// Decodes a record from its written bytes, so the tests see what a reader of those bytes would get
// and not the object the driver filled in. Record must be default constructible and match the type
// that wrote the buffer.
template <class Record> Record ReadBackRecord(const DataBuffer& bytes) {
    Record record;
    // Reading moves the position in the buffer, so it works on a copy, which is rewound to start
    // at the first byte.
    DataBuffer copy(bytes);
    copy.Rewind();
    record.Read(copy);
    return record;
}

// Lists all moves first and all evaluations after them, so the text does not show which move an
// evaluation belongs to; the move flags give a hint of that.
std::string LineExText(const EngLineEx& line) {
    std::string text;
    for (const EngMoveEx& move : line.moves) {
        text += (text.empty() ? "" : " ") + OutputMoveText(move.move);
        // Flags are shown as one decimal number when not zero. In the sample case a move with an
        // evaluation carries 2 and a mark code is multiplied by 16: isb, code 2, gives 32, and
        // isw, code 4, with an evaluation gives 64 + 2 = 66. The move enclosed in brackets with
        // its own evaluation has 512 + 256 + 2 = 770.
        if (move.flags)
            text += "/" + std::to_string(move.flags);
    }
    for (const EngEval& eval : line.evals)
        text += " " + OutputEvalText(eval);
    return text;
}

// The counterpart for plain lines, whose moves have neither flags nor evaluations.
std::string LineText(const EngLine& line) {
    std::string text;
    for (const EngMove& move : line.moves)
        text += (text.empty() ? "" : " ") + OutputMoveText(move);
    return text;
}

// A short text of a delivered record, for comparing whole sequences.
std::string DescribeOutputRecord(std::int32_t kind, const DataBuffer& bytes) {
    std::ostringstream out;
    // The kind selects the type that decodes the bytes, so each case has to name the record class
    // belonging to its constant.
    switch (kind) {
    case kInfoDepth: {
        const auto r = ReadBackRecord<EngSearchDepthInfo>(bytes);
        out << "depth " << r.depth << "/" << r.selDepth;
        break;
    }
    case kInfoNodeCount: {
        const auto r = ReadBackRecord<EngNodeCountInfo>(bytes);
        out << "nodes " << r.nodes << " tb " << r.tbHits;
        break;
    }
    case kInfoSearchMove: {
        const auto r = ReadBackRecord<EngSearchMoveInfo>(bytes);
        // The number and count are printed as delivered; "of 0" appears while the number of root
        // moves is not yet known.
        out << "move " << OutputMoveText(r) << " #" << r.number << " of " << r.count;
        break;
    }
    case kInfoMainlineEx: {
        const auto r = ReadBackRecord<EngMainlineInfoEx>(bytes);
        out << "main " << LineExText(r.line) << " = " << OutputEvalText(r.eval) << " d"
            << r.depth.depth;
        break;
    }
    case kInfoCurrline:
        out << "curr " << LineText(ReadBackRecord<EngCurrlineInfo>(bytes).line);
        break;
    case kInfoRefutation: {
        const auto r = ReadBackRecord<EngRefutationInfo>(bytes);
        out << "refute " << LineText(r.line) << " = " << OutputEvalText(r.eval);
        break;
    }
    case kInfoSearchSample: {
        const auto r = ReadBackRecord<EngSearchSampleInfo>(bytes);
        out << "sample " << LineExText(r.line) << " d" << r.depth.depth;
        break;
    }
    case kInfoMultilineEx: {
        const auto r = ReadBackRecord<EngMultilineInfoEx>(bytes);
        // Shows the moves of each row but not its score or depth, so the table cases check which
        // lines are present and in what order.
        out << "table";
        for (int i = 0; i < r.Count(); ++i)
            out << (i ? ", " : " ") << LineExText(r.Line(i).line);
        break;
    }
    case kInfoText:
        // An empty text still leaves the trailing space, which is why one expected record is "text
        // ".
        out << "text " << ReadBackRecord<EngTextInfo>(bytes).text.GetStr();
        break;
    default:
        // A kind without its own text still yields an entry, so an unexpected record breaks the
        // comparison instead of going unnoticed.
        out << "kind " << kind;
    }
    return out.str();
}

struct OutputCase {
    const char* name;
    int lines;     // lines requested (MultiPV)
    bool chess960; // the searched position: white Kf1, castling rook g1, black Ke8
    // Written without line ends, which the test adds. "<stop>" is a marker for the test and is not
    // passed to the parser.
    std::vector<const char*> output;  // engine lines; "<stop>" stops the search
    // In the form DescribeOutputRecord produces: "main e2e4 = 1:10 d12" is a main line with kind
    // 1, value 10, at depth 12.
    std::vector<const char*> records; // what is delivered, in order
};

// Builds the search request from the number of lines and the chess960 flag; the output and records
// of the case play no part.
EngineAnalyse OutputSearch(const OutputCase& c) {
    EngineAnalyse request;
    request.options.mode = kSearchInfinite;
    request.options.lines = c.lines;
    if (c.chess960) {
        // Indexes are file * 8 + rank as on the other boards here, so g1 is 48. Without the flag
        // the request keeps its default start.
        StartPosition& start = request.game.start;
        start.flags = StartPosition::kFlagPresent | StartPosition::kFlagChess960;
        start.castling = 2;
        start.board[5 * 8 + 0] = 1 + 16; // Kf1
        start.board[6 * 8 + 0] = 5 + 16; // Rg1
        start.board[4 * 8 + 7] = 9;      // ke8
    }
    return request;
}

class UCIOutputLines : public ::testing::TestWithParam<OutputCase> {};

// Feeds the engine's lines straight to the worker, which hands the results to the driver, whose
// event adds one text per record. The delivered list is declared before the driver because the
// event holds a reference to it, and the worker comes last because it refers to the driver.
TEST_P(UCIOutputLines, DeliverTheRecords) {
    const OutputCase& c = GetParam();
    std::vector<std::string> delivered;
    UCIEvents events;
    // Each record is written to bytes inside the event and described from them, so an error in
    // Write or Read shows up as a wrong text.
    events.onRecord = [&delivered](const EngInfo& record) {
        DataBuffer bytes(64);
        record.Write(bytes);
        delivered.push_back(DescribeOutputRecord(record.Kind(), bytes));
    };
    UCIDriver driver("", "", events);
    UCIWorker worker(driver);
    // MultiPV is declared before the search is started; its maximum of 500 leaves room for the two
    // and three lines that the table cases request.
    worker.ParseLine("option name MultiPV type spin default 1 min 1 max 500\n");
    driver.Analyse(OutputSearch(c));
    for (const char* line : c.output) {
        // Making a std::string compares the characters; comparing the two pointers would not.
        if (std::string(line) == "<stop>")
            driver.Stop();
        else
            worker.ParseLine(std::string(line) + "\n");
    }
    // Comparing whole lists makes a missing, extra or reordered record fail, so lines expected to
    // deliver nothing are checked as well.
    EXPECT_EQ(delivered, std::vector<std::string>(c.records.begin(), c.records.end()));
}

// Depth 6 is the threshold: a shallower line waits and goes out just before the next deep depth
// record, still labelled d5, while shallower node counts are dropped. A score of cp 28500 turns
// into mate kind as 30000 - 28500 = 1500. A selective depth of 10 does not lower 12, but 9 at
// depth 9 does, being no higher than the depth. Move numbers starting at 0 are shifted once the
// next depth begins, giving "#1 of 2". A new first row d2d4 replaces the old d2d4 row and keeps
// e2e4 below it.
INSTANTIATE_TEST_SUITE_P(
    Engine, UCIOutputLines,
    ::testing::Values(
        OutputCase{"ShallowLineHeldBackUntilDepthSix",
                   1,
                   false,
                   {"info depth 5 seldepth 7 score cp 31 nodes 100 nps 1000 pv e2e4 e7e5",
                    "info depth 6 seldepth 8"},
                   {"depth 5/7", "main e2e4 e7e5 = 1:31 d5", "depth 6/8"}},
        OutputCase{"DepthNodesThenLine",
                   1,
                   false,
                   {"info depth 12 score cp 10 nodes 5000 nps 100 pv e2e4"},
                   {"depth 12/0", "nodes 5000 tb 0", "main e2e4 = 1:10 d12"}},
        OutputCase{"TablebaseHitsButNotOtherHits",
                   1,
                   false,
                   {"info depth 9 nodes 5000 nps 100 sbhits 7 pv e2e4",
                    "info depth 9 nodes 6000 nps 100 tbhits 12 pv e2e4"},
                   {"depth 9/0", "nodes 5000 tb 0", "main e2e4 = 0:0 d9", "nodes 6000 tb 12",
                    "main e2e4 = 0:0 d9"}},
        OutputCase{"BoundWordsOnlyWithAFollowingSpace",
                   1,
                   false,
                   {"info depth 7 score cp 20 upperbound pv e2e4",
                    "info depth 7 score cp -15 lowerbound pv d2d4",
                    "info depth 7 pv c2c4 score cp 9 upperbound"},
                   {"depth 7/0", "main e2e4 = 1:20+upper d7", "main d2d4 = 1:-15+lower d7",
                    "main c2c4 = 1:9 d7"}},
        OutputCase{"MateAndScoreNumbers",
                   1,
                   false,
                   {"info depth 7 score mate -3 pv h2h4", "info depth 7 score cp 28500 pv a2a3"},
                   {"depth 7/0", "main h2h4 = 2:-3 d7", "main a2a3 = 2:1500 d7"}},
        OutputCase{"CurrentLineOfTheFirstProcessorOnly",
                   1,
                   false,
                   {"info currline 2 e2e4 e7e5", "info currline 1 e2e4 e7e5",
                    "info currline d2d4 d7d5", "info currline d2d4 d7d5"},
                   {"curr e2e4 e7e5", "curr d2d4 d7d5"}},
        OutputCase{"RefutationNeedsTwoMoves",
                   1,
                   false,
                   {"info depth 7 refutation d1h5", "info score cp -300 refutation d1h5 g6h5"},
                   {"refute d1h5 g6h5 = 1:-300"}},
        OutputCase{"CurrentMovesCountedFromZero",
                   1,
                   false,
                   {"info depth 6", "info currmove e2e4 currmovenumber 0",
                    "info currmove d2d4 currmovenumber 1", "info depth 7",
                    "info currmove e2e4 currmovenumber 0", "info currmove zz99 currmovenumber 1"},
                   {"depth 6/0", "move e2e4 #0 of 0", "move d2d4 #1 of 0", "depth 7/0",
                    "move e2e4 #1 of 2"}},
        OutputCase{"BadPonderMoveLeavesTheBestMove",
                   1,
                   false,
                   {"info depth 7 score cp 5 pv d2d4 d7d5", "bestmove e2e4 ponder zz99"},
                   {"depth 7/0", "main d2d4 d7d5 = 1:5 d7", "main e2e4 = 1:5 d7"}},
        OutputCase{"BestMoveKeepsAMainLineStartingWithIt",
                   1,
                   false,
                   {"info depth 7 score cp 5 pv d2d4 d7d5", "bestmove d2d4 ponder d7d5"},
                   {"depth 7/0", "main d2d4 d7d5 = 1:5 d7"}},
        OutputCase{"BestMoveWithoutAnyLine", 1, false, {"bestmove g1f3"}, {"main g1f3 = 1:1 d0"}},
        OutputCase{"BestMoveAndPonderWithoutAnyLine",
                   1,
                   false,
                   {"bestmove e2e4 ponder e7e5"},
                   {"main e2e4 e7e5 = 1:1 d0"}},
        OutputCase{"Chess960KingOntoRookCastles",
                   1,
                   true,
                   {"bestmove f1g1", "info depth 7 pv f1e1 e8d8"},
                   {"main O48 = 1:1 d0", "depth 7/0", "main f1e1 e8d8 = 0:0 d7"}},
        OutputCase{"OutputAfterStopIsIgnored",
                   1,
                   false,
                   {"info depth 7 pv e2e4", "<stop>", "info depth 8 pv d2d4", "bestmove d2d4"},
                   {"depth 7/0", "main e2e4 = 0:0 d7"}},
        OutputCase{"QueryRepliesTakenUntilQueryOk",
                   1,
                   false,
                   {"info string uci3 supported", "info string QueryOK",
                    "info string uci3 supported", "info string", "info stringent"},
                   {"text uci3 supported", "text ", "text ent"}},
        OutputCase{
            "SampleMovesMarksAndEvaluations",
            1,
            false,
            {"info depth 7 sample e2e4 icp ++ 35 d2d4 isb",
             "info depth 7 sample e2e4 icp ++ 35 d2d4 isb", "info depth 6 sample g1f3",
             "info depth 8 sample isw g1f3 icp 10 [ d2d4 -5 ] e7e5"},
            {"sample e2e4/2 d2d4/32 1:35+lower d7", "sample g1f3/66 d2d4/770 e7e5 1:10 1:-5 d8"}},
        OutputCase{"MultiLineTable",
                   3,
                   false,
                   {"info depth 7 multipv 1 score cp 20 pv e2e4",
                    "info depth 7 multipv 2 score cp 10 pv d2d4",
                    "info currmove g1f3 currmovenumber 3",
                    "info depth 8 multipv 1 score cp 25 pv d2d4", "bestmove d2d4"},
                   {"depth 7/0", "table e2e4", "table e2e4, d2d4", "move g1f3 #3 of 0", "depth 8/0",
                    "table d2d4, e2e4"}},
        OutputCase{"NodesFromDepthSixOnNotBefore",
                   1,
                   false,
                   {"info depth 5 nodes 500 nps 100", "info depth 6 nodes 800 nps 100"},
                   {"depth 5/0", "depth 6/0", "nodes 800 tb 0"}},
        OutputCase{"SelectiveDepthNotAboveTheDepthReplacesAHigherOne",
                   1,
                   false,
                   {"info depth 7 seldepth 12", "info depth 8 seldepth 10",
                    "info depth 9 seldepth 9", "info depth 10 seldepth 11"},
                   {"depth 7/12", "depth 8/12", "depth 9/9", "depth 10/11"}},
        OutputCase{"SampleEndsAtAWordThatIsNoMove",
                   1,
                   false,
                   {"info depth 7 sample e2e4 zz99 d2d4"},
                   {"sample e2e4 d7"}},
        OutputCase{"LineAtDepthSixGoesOutAtOnce",
                   1,
                   false,
                   {"info depth 6 score cp 10 pv e2e4"},
                   {"depth 6/0", "main e2e4 = 1:10 d6"}},
        OutputCase{"ShallowTableHeldBackUntilDepthSix",
                   2,
                   false,
                   {"info depth 3 multipv 1 score cp 20 pv e2e4",
                    "info depth 3 multipv 2 score cp 10 pv d2d4",
                    "info depth 4 multipv 1 score cp 25 pv e2e4", "info depth 6"},
                   {"depth 3/0", "depth 4/0", "table e2e4, d2d4", "depth 6/0"}},
        OutputCase{"BestMoveAndPonderExtendAOneMoveLine",
                   1,
                   false,
                   {"info depth 7 score cp 5 pv e2e4", "bestmove e2e4 ponder e7e5"},
                   {"depth 7/0", "main e2e4 = 1:5 d7", "main e2e4 e7e5 = 1:5 d7"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineLengthCase {
    const char* name;
    int moves;     // moves of the engine's line
    // Equal to moves up to 1024 and fixed at 1024 beyond that.
    int delivered; // moves of the delivered main line
};

class UCIOutputLineLength : public ::testing::TestWithParam<LineLengthCase> {};

// A delivered line holds at most the record's move limit: a longer line of the engine keeps
// its first moves, as a reader of the record's bytes would find them.
TEST_P(UCIOutputLineLength, KeepsTheFirstMovesUpToTheLimit) {
    const LineLengthCase& c = GetParam();
    // Holds copies, because the event receives a reference and the checks run after ParseLine has
    // returned.
    std::vector<EngMainlineInfoEx> delivered;
    UCIEvents events;
    events.onRecord = [&delivered](const EngInfo& record) {
        // The kind is tested first because the static_cast is valid only for a record that really
        // is an EngMainlineInfoEx; the depth record of the same line is passed over.
        if (record.Kind() == kInfoMainlineEx)
            delivered.push_back(static_cast<const EngMainlineInfoEx&>(record));
    };
    UCIDriver driver("", "", events);
    UCIWorker worker(driver);
    // The empty lists are just there to complete the OutputCase; OutputSearch reads the line count
    // and the flag.
    driver.Analyse(OutputSearch(OutputCase{c.name, 1, false, {}, {}}));
    // The knights go out and back: every move of the line can be played.
    const char* shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string line = "info depth 7 score cp 12 pv";
    // Four moves bring both knights home, so the cycle can be repeated for any length without an
    // illegal move that would end the line early.
    for (int i = 0; i < c.moves; ++i)
        line += std::string(" ") + shuffle[i % 4];
    worker.ParseLine(line + "\n");
    ASSERT_EQ(delivered.size(), 1u);
    const EngLineEx& moves = delivered[0].line;
    ASSERT_EQ(moves.moves.size(), static_cast<std::size_t>(c.delivered));
    // Tells a cut at the end from a cut at the front. With 1025 moves the last one kept has index
    // 1023, and 1023 % 4 = 3 is f6g8; dropping the first move instead would leave g1f3 at the end.
    EXPECT_EQ(OutputMoveText(moves.moves.back().move), shuffle[(c.delivered - 1) % 4]);
    // The score of a pv line belongs to the record's own eval, and the list inside the line is
    // left for sample evaluations.
    EXPECT_TRUE(moves.evals.empty());
    EXPECT_EQ(OutputEvalText(delivered[0].eval), "1:12");
}

// Lengths on both sides of 1024 catch a limit that is off by one, and 1030 shows that a larger
// excess is cut to the same size.
INSTANTIATE_TEST_SUITE_P(Lengths, UCIOutputLineLength,
                         ::testing::Values(LineLengthCase{"BelowTheLimit", 1023, 1023},
                                           LineLengthCase{"AtTheLimit", 1024, 1024},
                                           LineLengthCase{"OneOver", 1025, 1024},
                                           LineLengthCase{"FarOver", 1030, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UCIOutputEvaluations, SampleTokensAndScoreWords) {
    // A bare "--" is a bound without a number, so kind and value stay 0. The result is an
    // optional, and dereferencing it requires that the token was recognized.
    EXPECT_EQ(OutputEvalText(*UCIDriver::ParseEval("--")), "0:0+upper");
    EXPECT_EQ(OutputEvalText(*UCIDriver::ParseEval("+35")), "1:35");
    // Scores this large are read as mates: 31995 and -31996 give 2 and -2, so neighbouring scores
    // can share a distance while the sign is kept.
    EXPECT_EQ(OutputEvalText(*UCIDriver::ParseEval("31995")), "2:2");
    EXPECT_EQ(OutputEvalText(*UCIDriver::ParseEval("-31996")), "2:-2");
    // A word without a number, or a sign alone, gives an empty optional, which is different from
    // an evaluation of 0.
    EXPECT_FALSE(UCIDriver::ParseEval("x5").has_value());
    EXPECT_FALSE(UCIDriver::ParseEval("-").has_value());
    EXPECT_EQ(OutputEvalText(UCIDriver::MakeEval(-27000, 1, 0)), "3:-1000");
    // The arguments are value, kind and flags. A kind of 3 is kept as given, while kind 0 in the
    // next check discards the value 7.
    EXPECT_EQ(OutputEvalText(UCIDriver::MakeEval(4, 3, 2)), "3:4+lower");
    EXPECT_EQ(OutputEvalText(UCIDriver::MakeEval(7, 0, 0)), "0:0");
    const std::vector<std::pair<const char*, int>> marks = {
        {"isu", 1}, {"isb", 2}, {"ismxxxb", 3}, {"isw", 4}, {"ismxxxw", 5}, {"iss", 6}, {"isx", 0}};
    // The unknown mark isx maps to 0, the same as no mark. Streaming the token names the failing
    // entry, since all of them share this one check.
    for (const auto& [token, code] : marks)
        EXPECT_EQ(UCIDriver::ParseMark(token), code) << token;
}

// Five declarations are parsed and three options are expected: the one with a name of 120
// characters and the one without a type leave no entry, so Book File has index 2.
TEST(UCIOutputOptions, CombosAndEmptyDefaults) {
    UCIDriver driver("", "", {});
    UCIWorker worker(driver);
    // The default is also listed as a var and must not become a second choice, hence three
    // choices. The Mood line below names its default after the choices, and both must resolve to
    // index 0.
    worker.ParseLine("option name Style type combo default Solid var Solid var Normal var Risky\n");
    worker.ParseLine("option name Mood type combo var Solid var Normal var Risky default Solid\n");
    worker.ParseLine("option name Book File type file default <EMPTY>\n");
    worker.ParseLine("option name " + std::string(120, 'n') + " type check default true\n");
    worker.ParseLine("option name Broken\n");
    const auto& options = driver.Options().options;
    ASSERT_EQ(options.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const auto* combo = dynamic_cast<const EngineOptionStringList*>(options[i].get());
        ASSERT_NE(combo, nullptr);
        // A combo's integer value is the index of the selected choice, counted from 0 in the order
        // of the list.
        EXPECT_EQ(combo->GetInt(), 0);
        EXPECT_EQ(combo->choices.size(), 3u);
    }
    // The word <EMPTY> stands for a string of no characters and must not be stored as text.
    EXPECT_EQ(options[2]->GetString().Len(), 0u);
}

// The line's end is no part of the last word of a declaration: a string's default, a combo's
// default named last and a spin's maximum read the same as anywhere else in the line.
TEST(UCIOutputOptions, TheLastWordEndsAtTheLineEnd) {
    UCIDriver driver("", "", {});
    UCIWorker worker(driver);
    // Each of these lines ends with the value under test, directly followed by the newline; one
    // kept by the parser would make this default "book.bin" plus a line end.
    worker.ParseLine("option name Book File type string default book.bin\n");
    worker.ParseLine("option name Style type combo var Solid var Normal var Risky default Risky\n");
    worker.ParseLine("option name Threads type spin default 1 min 1 max 64\n");
    const auto& options = driver.Options().options;
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(std::string(options[0]->GetString().GetStr()), "book.bin");
    // Risky is the third choice, index 2. With a newline attached the default would not equal any
    // of the listed names.
    EXPECT_EQ(options[1]->GetInt(), 2);
    // The maximum is a member of the integer option type, so the base pointer has to be cast
    // before it can be read.
    const auto* spin = dynamic_cast<const EngineOptionInt*>(options[2].get());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->max, 64);
}

} // namespace
