// The combination finder: sacrifices that the search shows to win, and those it must refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/core/texts/messagecatalog.h"
#include "app/tactics/combinationfinder.h"
#include "app/tactics/motifdetectors.h"
#include "app/tactics/tacticssearch.h"
#include "app/tactics/tests/tacticstesthelpers.h"

namespace {

using tacticstest::FromFen;

// Turns four characters into program squares, file × 8 + rank: "c4g8" gives 2 × 8 + 3 = 19 and 6 ×
// 8 + 7 = 55. Flags and promotion stay 0, so a test that needs a generated move with its capture
// flag has to build the CompactMove itself.
CompactMove MoveOf(const char* text) {
    return CompactMove((text[0] - 'a') * 8 + (text[1] - '1'), (text[2] - 'a') * 8 + (text[3] - '1'),
                       0, 0);
}

// One question to IsCombination with its expected answer; depthClass is compared only where
// combination is true, so the 0 in the other rows is never checked.
struct Case {
    const char* name;
    const char* fen;
    const char* move;
    bool combination;
    int depthClass;
};

// Lets the test framework print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class CombinationFinderCases : public ::testing::TestWithParam<Case> {};

TEST_P(CombinationFinderCases, Answers) {
    const Case& c = GetParam();
    RZCombinationFinder finder(300, 100, 100);
    // The depth class starts at -1, a value no row expects, so a finder that answers true without
    // writing it fails the comparison below.
    int deep = 0, sacrifice = 0, gain = 0, depthClass = -1;
    auto position = FromFen(c.fen);
    EXPECT_EQ(finder.IsCombination(*position, MoveOf(c.move), deep, sacrifice, gain, depthClass),
              c.combination)
        << "deep " << deep << " sacrifice " << sacrifice << " gain " << gain;
    if (c.combination) {
        EXPECT_EQ(depthClass, c.depthClass);
    }
}

// In SmotheredMate the knight on h6 guards g8, so the king cannot take the queen and the rook from
// d8 must. The rook then fills the king's last flight square, and h6f7 mates.
const Case kCases[] = {
    // Taking a free queen wins material by exchange: never a combination.
    {"WinningCapture", "3qk3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1d8", false, 0},
    // A queen offered on h7 that mates at once (the knight that attacks it is pinned).
    {"MatingSacrifice", "R4n1k/8/8/8/8/3B4/8/K6Q w - - 0 1", "h1h7", false, 0},
    // Queen sacrifice before a smothered mate: Qg8+ Rxg8 Nf7#.
    {"SmotheredMate", "3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1", "c4g8", true, 1},
    // A rook given to a pawn for nothing: a sacrifice that gains nothing, for either side.
    {"SacrificeWithoutGain", "4k3/8/8/3p4/8/8/8/2R1K3 w - - 0 1", "c1c4", false, 0},
    {"SacrificeWithoutGainForBlack", "2r1k3/8/8/8/3P4/8/8/4K3 b - - 0 1", "c8c5", false, 0},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Positions, CombinationFinderCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CombinationFinder, StopAnswersFalse) {
    RZCombinationFinder finder(100, 100, 100);
    // Set before the call. The same position and move are answered with true in kCases, so the
    // false here shows that the finder obeys the flag.
    finder.stop = 1;
    int deep = 0, sacrifice = 0, gain = 0, depthClass = 0;
    auto position = FromFen("3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1");
    EXPECT_FALSE(
        finder.IsCombination(*position, MoveOf("c4g8"), deep, sacrifice, gain, depthClass));
}

TEST(CombinationFinder, ExplainWritesMotifsAndLines) {
    RZCombinationFinder finder(200, 100, 100);
    auto position = FromFen("3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1");
    CombinationResult result;
    ASSERT_TRUE(finder.Explain(*position, MoveOf("c4g8"), result));
    EXPECT_TRUE(result.found);
    // On the scale of TacticsSearch a mate three plies away scores 30000 - 3 = 29997, far above
    // this bound.
    EXPECT_GE(result.deepScore, 20001);
    std::vector<EvaluatedVariation> lines;
    result.BuildLines(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_GE(lines[0].moves.size(), 1u);
    // The numbers checked up to kind 18 are 3689 + kind, and kind 25 fits that too (3714). Kinds
    // 19 and 22 do not: the sum would give 3708 and 3711, but the texts are 3709 and 3708. Numbers
    // outside 1 to 25 answer 0.
    EXPECT_EQ(MotifTextNumber(1), 3690);
    EXPECT_EQ(MotifTextNumber(18), 3707);
    EXPECT_EQ(MotifTextNumber(19), 3709);
    EXPECT_EQ(MotifTextNumber(22), 3708);
    EXPECT_EQ(MotifTextNumber(25), 3714);
    EXPECT_EQ(MotifTextNumber(0), 0);
    EXPECT_EQ(MotifTextNumber(26), 0);
}

// Texts by number ("text 3690"), so that the lines show which kinds they carry.
class NumberedTexts : public ProgramMessageManager {
public:
    // The object installs itself as the program's message manager, so it has to exist before
    // BuildLines asks for texts and must live until the lines are built.
    NumberedTexts() : ProgramMessageManager(7) { SetProgramMessageManager(this); }
    // The destructor sets the manager to null and does not bring back an earlier one, so two of
    // these objects must not overlap in one test.
    ~NumberedTexts() override { SetProgramMessageManager(nullptr); }
    SString GetText(std::int32_t id) override {
        SString text("text ");
        text += static_cast<int>(id);
        return text;
    }
};

// Every motif kind written in the record and its nested records.
void CollectKinds(const CombinationResult& result, std::set<int>& kinds) {
    for (const MotifEntry& entry : result.entries) {
        // Kinds index the slots directly and start at 1, so slot 0 is passed over.
        for (int kind = 1; kind <= MotifKind::kLast; ++kind) {
            if (entry.slots[kind].set)
                kinds.insert(kind);
        }
        // The same set is handed down, so a kind found at any depth counts once; the recursion
        // ends at entries without a nested record.
        if (entry.nested)
            CollectKinds(*entry.nested, kinds);
    }
}

// Every comment of the lines and their branches.
std::string AllTexts(const std::vector<EvaluatedVariation>& lines) {
    // Each text is closed with a bar, so a search for "text 3709" cannot match across the comments
    // of two neighbouring moves.
    std::string texts;
    for (const EvaluatedVariation& line : lines) {
        for (const Move& move : line.moves)
            texts += std::string(move.text.GetStr()) + "|";
        for (const EvaluatedVariation::Branch& branch : line.branches) {
            for (const Move& move : branch.moves)
                texts += std::string(move.text.GetStr()) + "|";
        }
    }
    return texts;
}

// A sacrifice with what Explain must find in it. The kinds are a lower bound: further kinds in the
// record do not fail the test.
struct SacrificeCase {
    const char* name;
    const char* fen;
    const char* move;
    int depthClass;
    std::set<int> kinds; // written somewhere in the record
};

std::ostream& operator<<(std::ostream& out, const SacrificeCase& c) {
    return out << c.name;
}

class ClassicSacrifices : public ::testing::TestWithParam<SacrificeCase> {};

// Checks two stages in turn: first that Explain writes the expected kinds into the record or its
// nested records, then that BuildLines carries each of them into a move comment of a line or
// branch.
TEST_P(ClassicSacrifices, ExplainFindsTheMotifsAndBuildsTheirLines) {
    const SacrificeCase& c = GetParam();
    // Created before the lines are built, since the texts searched for below come from this
    // manager.
    NumberedTexts texts;
    RZCombinationFinder finder(300, 100, 100);
    auto position = FromFen(c.fen);
    CombinationResult result;
    ASSERT_TRUE(finder.Explain(*position, MoveOf(c.move), result));
    EXPECT_EQ(result.depthClass, c.depthClass);
    EXPECT_TRUE(result.found);
    std::set<int> kinds;
    CollectKinds(result, kinds);
    for (int kind : c.kinds)
        EXPECT_TRUE(kinds.count(kind)) << "kind " << kind;
    std::vector<EvaluatedVariation> lines;
    result.BuildLines(lines);
    ASSERT_FALSE(lines.empty());
    const std::string all = AllTexts(lines);
    // The kind is looked up by its text number: kind 19 has to appear as "text 3709". The whole
    // text is printed on failure to show which kinds did arrive.
    for (int kind : c.kinds)
        EXPECT_NE(all.find("text " + std::to_string(MotifTextNumber(kind))), std::string::npos)
            << "kind " << kind << " in " << all;
}

const SacrificeCase kSacrifices[] = {
    // Bxh7+ Kxh7 Ng5+: the answers are examined one by one (a nested record keyed by Ng5+);
    // Kh8 runs into mate.
    {"BishopOnH7",
     "rnbq1rk1/pppn1ppp/4p3/3pP3/1b1P3P/2NB1N2/PPP2PP1/R1BQK2R w KQ - 0 1",
     "d3h7",
     3,
     {19}},
    // Qg8+ Rxg8 Nf7#: the king's own rook on g8 closes its flight square.
    {"QueenBeforeSmotheredMate", "3r3k/6pp/7N/8/2Q5/8/6PP/6K1 w - - 0 1", "c4g8", 1, {6, 10, 19}},
    // Ne7+ Rxe7 draws the rook away and clears the d-file with check: Qd8+ mates.
    // Rxd6 takes the bishop that guards the rook on f4; after cxd6 the queen takes the rook.
    {"RemovingTheDefender", "r5k1/ppp2ppp/3b4/6Q1/5r2/8/PP3PPP/3R2K1 w - - 0 1", "d1d6", 1, {8}},
    {"DeflectionClearsTheFile", "6k1/2r2ppp/8/3N4/8/8/2q2PPP/3Q2K1 w - - 0 1", "d5e7", 1, {9, 19}},
};

INSTANTIATE_TEST_SUITE_P(Positions, ClassicSacrifices, ::testing::ValuesIn(kSacrifices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CombinationFinder, GreekGiftKeepsTheKnightCheckAsNestedRecord) {
    RZCombinationFinder finder(300, 100, 100);
    auto position = FromFen("rnbq1rk1/pppn1ppp/4p3/3pP3/1b1P3P/2NB1N2/PPP2PP1/R1BQK2R w KQ - 0 1");
    CombinationResult result;
    ASSERT_TRUE(finder.Explain(*position, MoveOf("d3h7"), result));
    // The reply Kxh7 carries the capture flag that the generator gives it.
    const int index = result.FindEntry(
        CompactMove(MoveOf("g8h7").from, MoveOf("g8h7").to, MoveFlag::kCapture, 0));
    // Stops the test when the reply has no entry; FindEntry answers -1 then, which must not be
    // used as an index.
    ASSERT_GE(index, 0);
    ASSERT_TRUE(result.entries[index].nested);
    const CombinationResult& nested = *result.entries[index].nested;
    // The nested record belongs to the position after Kxh7, and its key move is the knight check
    // that follows.
    EXPECT_EQ(nested.keyMove.from, MoveOf("f3g5").from);
    EXPECT_EQ(nested.keyMove.to, MoveOf("f3g5").to);
    // In check every answer of the king is examined.
    EXPECT_GE(nested.entries.size(), 3u);
    // The copy is deep: the copied record owns its own nested record.
    CombinationResult copy(result);
    // Both checks are needed: the copy must have a nested record at all, and it must be a
    // different object from that of the source.
    ASSERT_TRUE(copy.entries[index].nested);
    EXPECT_NE(copy.entries[index].nested.get(), result.entries[index].nested.get());
}

TEST(CombinationFinder, SlotRuleKeepsTheHigherScore) {
    CombinationResult result;
    // WriteMotif writes into the selected entry, so an entry has to be selected first; this one
    // becomes entry 0.
    result.SelectEntry(MoveOf("a2a3"));
    result.WriteMotif(2, MoveOf("b1c3"), 50, true, {18});
    // 40 is below the 50 already in the slot, so b1c3 stays; the 60 written next is higher and
    // replaces the move together with its details.
    result.WriteMotif(2, MoveOf("g1f3"), 40, true);
    EXPECT_EQ(result.entries[0].slots[2].move.from, MoveOf("b1c3").from);
    result.WriteMotif(2, MoveOf("g1f3"), 60, true, {21});
    EXPECT_EQ(result.entries[0].slots[2].move.from, MoveOf("g1f3").from);
    // The detail list is replaced as a whole: 21 stands where 18 was, and the unused place after
    // it holds 255.
    EXPECT_EQ(result.entries[0].slots[2].details[0], 21);
    EXPECT_EQ(result.entries[0].slots[2].details[1], 255);
    // Without a score a set slot stays; kinds beyond 25 are ignored.
    result.WriteMotif(2, MoveOf("e2e4"), 0, false);
    EXPECT_EQ(result.entries[0].slots[2].move.from, MoveOf("g1f3").from);
    result.WriteMotif(26, MoveOf("e2e4"), 0, true);
    EXPECT_TRUE(result.found);
    // An entry is found by its reply move; a2a4 was never selected and gives -1.
    EXPECT_EQ(result.FindEntry(MoveOf("a2a3")), 0);
    EXPECT_EQ(result.FindEntry(MoveOf("a2a4")), -1);
}

TEST(CombinationFinder, BuildLinesPutsOtherMovesAsAlternativesAndMarksNullLines) {
    NumberedTexts texts;
    CombinationResult result;
    // The null move has equal squares and is told apart by its flag, so the entry describes what
    // happens when the side replies with nothing.
    result.SelectEntry(CompactMove(0, 0, MoveFlag::kNullMove, 0));
    // Kinds 2 and 3 name the same move and kind 5 another. The line therefore becomes the null
    // move and b1c3 with both texts joined, while g1f3 goes into a branch that replaces the move
    // at index 1.
    result.WriteMotif(2, MoveOf("b1c3"), 50, true);
    result.WriteMotif(3, MoveOf("b1c3"), 50, true);
    result.WriteMotif(5, MoveOf("g1f3"), 50, true);
    std::vector<EvaluatedVariation> lines;
    result.BuildLines(lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].firstMoveSymbol, 140);
    ASSERT_EQ(lines[0].moves.size(), 2u);
    EXPECT_STREQ(lines[0].moves[1].text.GetStr(), "text 3691 text 3692");
    ASSERT_EQ(lines[0].branches.size(), 1u);
    EXPECT_EQ(lines[0].branches[0].at, 1u);
    EXPECT_STREQ(lines[0].branches[0].moves[0].text.GetStr(), "text 3694");
    // A record without a find builds nothing.
    CombinationResult empty;
    // Emptied first, so that the check below speaks of this call and not of the line built before.
    lines.clear();
    empty.BuildLines(lines);
    EXPECT_TRUE(lines.empty());
}

// The kinds some detector or the finder itself writes.
bool IsWrittenKind(int kind) {
    // Of the kinds up to 25, the set leaves out 11, 14, 17, 18, 21, 22 and 25. When a detector
    // starts to write one of these, it has to be added here or ExpectSoundRecord fails.
    static const std::set<int> kWritten = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                           10, 12, 13, 15, 16, 19, 20, 23, 24};
    return kWritten.count(kind) != 0;
}

// Walks the record and its nested records and uses EXPECT checks, so one run reports every bad
// slot; the text passed along names the position.
void ExpectSoundRecord(const CombinationResult& result, const std::string& where) {
    for (const MotifEntry& entry : result.entries) {
        for (int kind = 1; kind <= MotifKind::kLast; ++kind) {
            if (entry.slots[kind].set) {
                EXPECT_TRUE(IsWrittenKind(kind)) << where << " kind " << kind;
                // An entry with any set slot must also carry hasMotifs.
                EXPECT_TRUE(entry.hasMotifs) << where;
            }
        }
        if (entry.nested)
            ExpectSoundRecord(*entry.nested, where);
    }
}

TEST(CombinationFinder, ExplainsSacrificesOfTheMatePuzzlesSoundly) {
    // The first sacrificing solutions of the mate-in-two puzzles: every record holds only
    // kinds that are written, and every line starts with an examined reply.
    std::ifstream in(std::string(ARDENIX_TEST_DATA) + "/mate_fixture.txt");
    // Lives through the whole loop and so keeps an engine reference while the finders come and go.
    TacticsSearch search;
    std::string text;
    int explained = 0;
    // Reads at most 60 rows and stops after six explained positions, which bounds the running
    // time.
    for (int row = 0; row < 60 && explained < 6 && std::getline(in, text); ++row) {
        std::istringstream fields(text);
        std::string file, fen;
        int index = 0, mate = 0;
        // A row holds three fields and then the position text. That text contains spaces, so the
        // rest of the row is read as one string after the leading blanks are skipped.
        fields >> file >> index >> mate;
        std::getline(fields >> std::ws, fen);
        auto position = FromFen(fen);
        std::vector<EvaluatedVariation> best;
        // Time 0 lets the search run its 5 iterations without a clock, and one line gives the
        // principal line, whose first move is the solution to explain.
        search.SearchLines(*position, 5, 0, 1, best);
        ASSERT_FALSE(best.empty() || best[0].moves.empty()) << fen;
        RZCombinationFinder finder(50, 100, 100);
        CombinationResult result;
        // A solution that is no combination is passed over without counting; the test wants only
        // sacrifices.
        if (!finder.Explain(*position, CompactMove(best[0].moves[0]), result))
            continue;
        ++explained;
        ExpectSoundRecord(result, fen);
        std::vector<EvaluatedVariation> lines;
        result.BuildLines(lines);
        for (const EvaluatedVariation& line : lines) {
            ASSERT_FALSE(line.moves.empty());
            bool fromEntry = false;
            // A line may start only with the reply of one of the top entries, since BuildLines
            // begins each line with the move the entry stands for.
            for (const MotifEntry& entry : result.entries)
                fromEntry = fromEntry || Move(entry.reply) == line.moves[0];
            EXPECT_TRUE(fromEntry) << fen;
        }
    }
    // Keeps the test from passing on nothing: with an unreadable file the loop ends at once and
    // explained stays 0.
    EXPECT_GE(explained, 3);
}

struct LineCase {
    const char* name;
    const char* fen;
    const char* move;
    const char* square;
    bool onLine;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) {
    return out << c.name;
}

// Program square of a two-character name: "e4" gives 4 × 8 + 3 = 35.
int SquareOf(const char* text) {
    return (text[0] - 'a') * 8 + (text[1] - '1');
}

class MotifGeometry : public ::testing::TestWithParam<LineCase> {};

TEST_P(MotifGeometry, OnLine) {
    const LineCase& c = GetParam();
    auto position = FromFen(c.fen);
    EXPECT_EQ(OnLine(*position, MoveOf(c.move), SquareOf(c.square)), c.onLine);
}

// The rows fix the borders of a line: the target belongs to it, the origin and squares past the
// target do not. For a knight or king move not even the target counts, while a pawn's double step
// passes over the square between.
const LineCase kLineCases[] = {
    {"RookPassesOver", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "a4", true},
    {"TargetCounts", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "a8", true},
    {"OriginDoesNot", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "a1", false},
    {"BeyondTheTarget", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a4", "a6", false},
    {"OffTheLine", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "b4", false},
    {"BishopDiagonal", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", "c1h6", "e3", true},
    {"QueenFile", "4k3/8/8/8/8/8/8/3QK3 w - - 0 1", "d1d7", "d5", true},
    {"KnightNever", "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", "b1c3", "c3", false},
    {"KingNever", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1e2", "e2", false},
    {"PawnForward", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4", "e3", true},
    {"BlackPawnBackwardNot", "4k3/4p3/8/8/8/8/8/4K3 b - - 0 1", "e7e5", "e8", false},
};

INSTANTIATE_TEST_SUITE_P(Moves, MotifGeometry, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MotifGeometry, SquaresBetween) {
    // The 1 is widened to Bitboard before the shift, because squares run up to 63 and h8 would not
    // fit a plain int.
    auto bit = [](const char* square) { return Bitboard(1) << SquareOf(square); };
    // Both ends are left out: a1 is bit 0 and a4 bit 3, so bits 1 and 2 remain. Neighbouring
    // squares, squares that share no line and a square with itself give an empty set.
    EXPECT_EQ(SquaresBetween(SquareOf("a1"), SquareOf("a4")), bit("a2") | bit("a3"));
    EXPECT_EQ(SquaresBetween(SquareOf("h8"), SquareOf("e5")), bit("g7") | bit("f6"));
    EXPECT_EQ(SquaresBetween(SquareOf("c1"), SquareOf("c2")), Bitboard(0));
    EXPECT_EQ(SquaresBetween(SquareOf("b1"), SquareOf("c3")), Bitboard(0));
    EXPECT_EQ(SquaresBetween(SquareOf("d4"), SquareOf("d4")), Bitboard(0));
}

} // namespace
