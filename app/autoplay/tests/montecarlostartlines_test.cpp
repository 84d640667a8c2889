// The start lines of a parallel Monte Carlo run, on a scripted analysis: which candidate lines
// branch, how deep the tree grows for the workers, and that each position is analysed once.
#include "app/autoplay/montecarlostartlines.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ChessEngine64::EvaluatedVariationVector;
using playtest::MoveOf;

// A scripted engine: its lines per position, the position named by the coordinate moves that
// lead there from the start ("" the start itself, "e2e4 e7e5" after those two moves).
class ScriptedAnalysis {
public:
    // Lines as "score move move ..." texts, best first.
    void Set(const std::string& position, const std::vector<std::string>& lines) {
        script[position] = lines;
    }
    MonteCarloStartLines::Analyse AsAnalyse() {
        return [this](GameCursor& cursor, int lines, int depth, EvaluatedVariationVector& found) {
            askedLines = lines;
            askedDepth = depth;
            const std::string position = PathOf(cursor);
            ++asked[position];
            found.Tidy();
            for (const std::string& text : script[position]) {
                std::istringstream words(text);
                EvaluatedVariation line;
                int score = 0;
                words >> score;
                line.score.kind = 0;
                line.score.value = static_cast<std::int16_t>(score);
                for (std::string move; words >> move;)
                    line.moves.push_back(MoveOf(move));
                found.Add(line);
            }
            return !failing;
        };
    }
    std::map<std::string, int> asked;
    int askedLines = 0;
    int askedDepth = 0;
    bool failing = false;

private:
    static std::string PathOf(GameCursor& cursor) {
        std::string path;
        for (int ply = 0; ply < cursor.GetPly(); ++ply) {
            const MoveNode& node = cursor.game->body.mainLine.At(ply);
            path += (path.empty() ? "" : " ") + chesstest::SquareName(node.from) +
                    chesstest::SquareName(node.to);
        }
        return path;
    }
    std::map<std::string, std::vector<std::string>> script;
};

// The moves each start game adds to the start, as coordinate texts.
std::set<std::string> Lines(std::vector<RZGame> games, int startPly) {
    std::set<std::string> lines;
    for (RZGame& game : games) {
        std::string line;
        for (int ply = startPly; ply < game.body.mainLine.GetCount(); ++ply) {
            const MoveNode& node = game.body.mainLine.At(ply);
            line += (line.empty() ? "" : " ") + chesstest::SquareName(node.from) +
                    chesstest::SquareName(node.to);
        }
        lines.insert(line);
    }
    return lines;
}

MonteCarloSettings TreeSettings() {
    MonteCarloSettings settings = MonteCarlo::DefaultSettings();
    settings.randomPlies = 2;
    settings.randomDepth = 10;
    settings.randomValue = 10;
    settings.randomMoves = 6;
    return settings;
}

TEST(MonteCarloStartLinesTest, LinesWithinTheWindowBranchAndTheirEndsAreTheStartGames) {
    ScriptedAnalysis engine;
    // Within 10 of the best: e4 and d4; c4 is 11 below; a line of one move is a cut search.
    engine.Set("", {"20 e2e4 e7e5", "10 d2d4 d7d5", "9 c2c4 e7e5", "20 g1f3"});
    engine.Set("e2e4", {"-20 e7e5 g1f3", "-25 c7c5 g1f3", "-40 e7e6 d2d4"});
    engine.Set("d2d4", {"-10 d7d5 c2c4"});
    MonteCarloStartLines tree(TreeSettings(), engine.AsAnalyse());
    const RZGame start;
    const std::vector<RZGame> games = tree.Build(start, 2);
    EXPECT_EQ(Lines(games, 0), (std::set<std::string>{"e2e4 e7e5", "e2e4 c7c5", "d2d4 d7d5"}));
    EXPECT_EQ(engine.askedLines, 6);
    EXPECT_EQ(engine.askedDepth, 10);
    // Three start games are fewer than two for each of two workers: the tree grew a ply and
    // then stopped, the deeper analysis adding no branch; no position was analysed twice.
    for (const auto& [position, count] : engine.asked)
        EXPECT_EQ(count, 1) << "position '" << position << "'";
    EXPECT_EQ(tree.GetAnalysisCount(), static_cast<int>(engine.asked.size()));
}

TEST(MonteCarloStartLinesTest, TheTreeStopsGrowingOnceEveryWorkerHasTwoStartGames) {
    ScriptedAnalysis engine;
    engine.Set("", {"20 e2e4 e7e5", "15 d2d4 d7d5"});
    engine.Set("e2e4", {"-20 e7e5 g1f3", "-25 c7c5 g1f3"});
    engine.Set("d2d4", {"-10 d7d5 c2c4", "-12 g8f6 c2c4"});
    MonteCarloStartLines tree(TreeSettings(), engine.AsAnalyse());
    const RZGame start;
    EXPECT_EQ(tree.Build(start, 2).size(), 4u);
    EXPECT_EQ(tree.GetAnalysisCount(), 3) << "the leaves of a tree big enough are not analysed";
}

// The tree grows while its main line (the first branch of each of its positions) gets
// deeper: a main line with one candidate for two plies in a row adds no start game at the
// second, and the tree grows on to where it branches; a main line that ends (its position has
// no candidate) ends the tree although a later branch could go deeper.
TEST(MonteCarloStartLinesTest, TheTreeGrowsWhileItsMainLineGetsDeeper) {
    const struct {
        const char* name;
        std::map<std::string, std::vector<std::string>> script;
        int workers;
        std::set<std::string> lines;
        int analyses;
    } cases[] = {
        {"one candidate for two plies, then two",
         {{"", {"30 e2e4 e7e5", "10 d2d4 d7d5"}},
          {"e2e4", {"-30 e7e5 g1f3", "-50 c7c5 g1f3"}},
          {"e2e4 e7e5", {"30 g1f3 b8c6", "10 f1c4 g8f6"}},
          {"e2e4 e7e5 g1f3", {"-30 b8c6 f1b5", "-32 g8f6 f3e5"}}},
         1,
         {"e2e4 e7e5 g1f3 b8c6", "e2e4 e7e5 g1f3 g8f6"},
         4},
        {"one candidate for two plies, then none",
         {{"", {"30 e2e4 e7e5"}}, {"e2e4", {"-30 e7e5 g1f3"}}, {"e2e4 e7e5", {"30 g1f3 b8c6"}}},
         1,
         {"e2e4 e7e5 g1f3"},
         4},
        {"the main line ends, the last branch could go deeper",
         {{"", {"30 e2e4 e7e5", "25 d2d4 d7d5"}},
          {"d2d4", {"-25 d7d5 c2c4", "-30 g8f6 c2c4"}},
          {"d2d4 g8f6", {"25 c2c4 e7e6", "20 g1f3 d7d5"}},
          {"d2d4 g8f6 c2c4", {"-25 e7e6 b1c3", "-28 g7g6 b1c3"}}},
         4,
         {"e2e4", "d2d4 d7d5", "d2d4 g8f6 c2c4", "d2d4 g8f6 g1f3"},
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnalysis engine;
        for (const auto& [position, lines] : c.script)
            engine.Set(position, lines);
        MonteCarloStartLines tree(TreeSettings(), engine.AsAnalyse());
        const RZGame start;
        EXPECT_EQ(Lines(tree.Build(start, c.workers), 0), c.lines);
        EXPECT_EQ(tree.GetAnalysisCount(), c.analyses);
    }
}

// Two equal lines in every position, each a pawn step on two files of its own (White's from
// the second rank, Black's from the seventh), so that every branch stays legal: the tree
// doubles with every ply.
bool TwoPawnSteps(GameCursor& cursor, int /*lines*/, int /*depth*/,
                  EvaluatedVariationVector& found) {
    found.Tidy();
    const int ply = cursor.GetPly();
    const bool white = ply % 2 == 0;
    for (int file = ply / 2 * 2; file < ply / 2 * 2 + 2; ++file) {
        const std::string from =
            std::string(1, static_cast<char>('a' + file)) + (white ? "2" : "7");
        const std::string to = std::string(1, static_cast<char>('a' + file)) + (white ? "3" : "6");
        EvaluatedVariation line;
        line.score.kind = 0;
        line.score.value = 0;
        line.moves.push_back(MoveOf(from + to));
        line.moves.push_back(MoveOf(from + to));
        found.Add(line);
    }
    return true;
}

// The tree grows from the first depth (at least 1) by at most five more plies, and stops as
// soon as it holds two start games for each worker.
TEST(MonteCarloStartLinesTest, TheTreeGrowsFiveMorePliesAtMost) {
    const struct {
        const char* name;
        int firstDepth;
        int workers;
        std::size_t games;
    } cases[] = {
        {"two workers: four games at the first depth", 2, 2, 4},
        {"sixteen workers: 32 games three plies deeper", 2, 16, 32},
        {"32 workers: 64 games at the last depth", 2, 32, 64},
        {"40 workers: 64 games, no ply deeper", 2, 40, 64},
        {"first depth 1: 32 games at its last depth", 1, 40, 32},
        {"first depth 0 counts as 1", 0, 40, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonteCarloSettings settings = TreeSettings();
        settings.randomPlies = c.firstDepth;
        MonteCarloStartLines tree(settings, TwoPawnSteps);
        const RZGame start;
        EXPECT_EQ(tree.Build(start, c.workers).size(), c.games);
    }
}

TEST(MonteCarloStartLinesTest, WithoutBranchesOrWhenStoppedTheStartAlone) {
    const RZGame start;
    {
        ScriptedAnalysis engine; // no lines at all
        MonteCarloStartLines tree(TreeSettings(), engine.AsAnalyse());
        const std::vector<RZGame> games = tree.Build(start, 4);
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games.front().body.mainLine.GetCount(), 0);
    }
    {
        ScriptedAnalysis engine;
        engine.Set("", {"20 e2e4 e7e5", "15 d2d4 d7d5"});
        engine.failing = true;
        MonteCarloStartLines tree(TreeSettings(), engine.AsAnalyse());
        EXPECT_TRUE(tree.Build(start, 4).empty()) << "a stopped analysis plays nothing";
    }
}

} // namespace
