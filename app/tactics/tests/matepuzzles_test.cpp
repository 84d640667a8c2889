// The mate puzzles of pychess (mate in 2 and mate in 3, 541 positions from real games): the
// engine must report stockfish's shortest mate, and a sample of its first moves is confirmed
// by stockfish live. The fixture holds stockfish's answers, computed once by
// tests/data/make_mate_fixture.py. The searches take half a minute in all, so the quick run
// takes every fifth puzzle of each file and `make deep` all of them
// (ARDENIX_ALL_MATE_PUZZLES=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/tactics/tacticssearch.h"
#include "app/tactics/tests/tacticstesthelpers.h"
#include "common/testing/hangwatch.h"

namespace {

struct Puzzle {
    std::string file;
    int index = 0;
    int nominal = 0; // the file's mate length
    int mate = 0;    // stockfish's shortest mate, 0 none
    std::string fen;
};

std::vector<Puzzle> LoadPuzzles() {
    std::vector<Puzzle> puzzles;
    std::ifstream in(std::string(ARDENIX_TEST_DATA) + "/mate_fixture.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Puzzle p;
        fields >> p.file >> p.index >> p.mate;
        std::getline(fields >> std::ws, p.fen);
        p.nominal = p.file.find("_2") != std::string::npos ? 2 : 3;
        puzzles.push_back(p);
    }
    return puzzles;
}

// Whether the run searches the puzzle: all when the environment asks, else every fifth, which
// keeps every puzzle whose first move stockfish confirms.
bool Searched(const Puzzle& p) {
    static const bool all = std::getenv("ARDENIX_ALL_MATE_PUZZLES") != nullptr;
    return all || p.index % 5 == 0;
}

std::string MoveText(const TacticsResultRecord& r) {
    std::string text = chesstest::SquareName(r.from) + chesstest::SquareName(r.to);
    if (r.promotion)
        text += " qnbr"[r.promotion - 1];
    return text;
}

TEST(MatePuzzles, EveryPuzzleGivesStockfishsShortestMate) {
    const std::vector<Puzzle> puzzles = LoadPuzzles();
    ASSERT_EQ(puzzles.size(), 541u);
    TacticsSearch search;
    chesstest::StockfishPeer& peer = chesstest::SharedStockfish();
    ASSERT_TRUE(peer.IsReady()) << "the peer stockfish is required";
    int checked = 0;
    for (const Puzzle& p : puzzles) {
        // A broken search fails many puzzles, each slower than the last: the first tells.
        if (HasFailure())
            return;
        if (!Searched(p))
            continue;
        auto position = tacticstest::FromFen(p.fen);
        std::vector<EvaluatedVariation> lines;
        const int score = search.SearchLines(*position, 2 * p.nominal + 3, 0, 1, lines);
        if (p.mate == 0) {
            EXPECT_LT(score, 30000 - (2 * p.nominal + 3)) << p.file << " " << p.index;
            continue;
        }
        EXPECT_EQ(score, 30000 - (2 * p.mate - 1)) << p.file << " " << p.index << " " << p.fen;
        // Every 25th first move is confirmed live by stockfish.
        if (p.index % 25 == 0 && !lines.empty() && !lines[0].moves.empty()) {
            TacticsResultRecord first;
            first.from = lines[0].moves[0].from;
            first.to = lines[0].moves[0].to;
            first.promotion = lines[0].moves[0].promotion;
            EXPECT_EQ(peer.MateWith(p.fen, MoveText(first), p.mate, 5000), p.mate)
                << p.file << " " << p.index << " " << MoveText(first);
            ++checked;
        }
    }
    EXPECT_GT(checked, 15);
}

} // namespace
