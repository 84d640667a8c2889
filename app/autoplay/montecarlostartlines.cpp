#include "app/autoplay/montecarlostartlines.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/engines/evaluatedvariationvector.h"

#include <algorithm>
#include <utility>

using ChessEngine64::EvaluatedVariationVector;

namespace {

// The move's part of a path key.
std::string KeyOf(const Move& move) {
    return std::string{static_cast<char>(move.from), static_cast<char>(move.to),
                       static_cast<char>(move.promotion)};
}

} // namespace

MonteCarloStartLines::MonteCarloStartLines(const MonteCarloSettings& settings, Analyse analyse)
    : settings(settings), analyse(std::move(analyse)) {}

std::vector<RZGame> MonteCarloStartLines::Build(const RZGame& start, int workers) {
    const int wanted = 2 * std::max(1, workers);
    std::vector<RZGame> games;
    RZGame tree(start);
    GameCursor cursor(&tree);
    cursor.GotoEnd();
    const int root = cursor.GetPly();
    int previousEnd = -1;
    for (int depth = std::max(1, settings.randomPlies);
         depth < std::max(1, settings.randomPlies) + kExtraPlies; ++depth) {
        std::vector<RZGame> grown;
        path.clear();
        mainLineEnd = root;
        Expand(cursor, depth, true, grown);
        cursor.GotoPly(root);
        cursor.DeleteRemainingMoves();
        if (stopped)
            return {};
        games = std::move(grown);
        // The tree grows while its main line gets deeper; a ply where the main line has a
        // single candidate adds no start game but is no end of the tree.
        if (mainLineEnd == previousEnd || static_cast<int>(games.size()) >= wanted)
            break;
        previousEnd = mainLineEnd;
    }
    if (games.empty())
        games.push_back(start);
    return games;
}

const EvaluatedVariationVector* MonteCarloStartLines::LinesAt(GameCursor& cursor) {
    auto found = analysed.find(path);
    if (found != analysed.end())
        return &found->second;
    EvaluatedVariationVector lines;
    ++analysisCount;
    if (!analyse(cursor, settings.randomMoves, settings.randomDepth, lines)) {
        stopped = true;
        return nullptr;
    }
    return &analysed.emplace(path, std::move(lines)).first->second;
}

int MonteCarloStartLines::Expand(GameCursor& cursor, int depth, bool mainLine,
                                 std::vector<RZGame>& out) {
    if (mainLine)
        mainLineEnd = cursor.GetPly();
    if (end.Check(cursor, false) != GameEndDetector::kGoesOn)
        return 0;
    if (depth <= 0) {
        out.emplace_back(*cursor.game);
        return 1;
    }
    const EvaluatedVariationVector* lines = LinesAt(cursor);
    if (lines == nullptr)
        return 0;
    const int best = lines->At(0).score.ToScore();
    const int ply = cursor.GetPly();
    int added = 0;
    bool branched = false;
    // Copied: a deeper analysis adds to the remembered lines and may move them.
    const std::vector<EvaluatedVariation> candidates = lines->lines;
    for (const EvaluatedVariation& line : candidates) {
        if (stopped)
            break;
        // A line of a single move is a search cut short; a line far below the best is a
        // worse move, not a choice of equals.
        if (line.moves.size() < 2 || line.score.ToScore() < best - settings.randomValue)
            continue;
        const Move& first = line.moves.front();
        if (!cursor.position->IsLegal(first) ||
            cursor.AddMove(first, GameCursor::kModeOverwrite) != 0)
            continue;
        const std::size_t pathLength = path.size();
        path += KeyOf(first);
        // The first branch of a main-line position continues the main line.
        added += Expand(cursor, depth - 1, mainLine && !branched, out);
        path.resize(pathLength);
        cursor.GotoPly(ply);
        cursor.DeleteRemainingMoves();
        branched = true;
    }
    // A position without a candidate line to follow ends its line early.
    if (!branched && !stopped) {
        out.emplace_back(*cursor.game);
        return 1;
    }
    return added;
}
