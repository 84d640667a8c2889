/*
 * Keeps the packed boards of a line and searches a database for games that share them. The
 * constructor fills positions_ and side_ by walking a copy of the cursor; FindReferenceGames tries
 * the boards from the end and passes the key of the first full hit to CollectGames, which reads
 * the game numbers for RankGames. RankGames measures each game with MatchPly and fills results_,
 * which the two getters read.
 */
#include "app/analysis/referencegamefinder.h"

#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

#include <algorithm>

namespace {

// The nibble form of the cursor's board.
std::array<std::uint8_t, kNibbleBoardSize> PackedBoardOf(const GameCursor& cursor) {
    std::array<std::uint8_t, kNibbleBoardSize> packed{};
    PackNibbles(cursor.position->GetBoard().squares, packed.data());
    return packed;
}

} // namespace

ReferenceGameFinder::ReferenceGameFinder(GameCursor& cursor) {
    GameCursor copy(cursor);
    const int length = copy.GetLineLength();
    copy.GotoPly(length);
    side_ = copy.position->IsBlackToMove() ? 1 : 0;
    positions_.resize(static_cast<std::size_t>(std::max(length, 0)));
    // Entry k is taken before the step back, so the last board goes in first and the starting
    // position is not stored.
    for (int k = length - 1; k >= 0; --k) {
        positions_[static_cast<std::size_t>(k)] = PackedBoardOf(copy);
        copy.Back(false);
    }
}

void ReferenceGameFinder::Clear() {
    positions_.clear();
    results_.clear();
    side_ = 2;
}

int ReferenceGameFinder::FindReferenceGames(ReferenceDatabase& database) {
    if (!database.HasPositionIndex())
        return -1;
    int side = side_;
    // side_ belongs to the last ply, so the side must flip with each step back: with Black to move
    // after ply 5, ply 4 is looked up with White to move.
    for (int k = static_cast<int>(positions_.size()) - 1; k >= 0; --k, side = 1 - side) {
        std::int32_t key = -1;
        bool partial = false;
        if (!database.LookUpPosition(positions_[static_cast<std::size_t>(k)].data(), side, key,
                                     partial) ||
            partial)
            continue;
        if (key < 0)
            return -1;
        return CollectGames(database, key);
    }
    return -1;
}

int ReferenceGameFinder::CollectGames(ReferenceDatabase& database, std::int32_t key) {
    const int count = database.CountGames(key);
    if (count <= 0)
        return count;
    std::vector<std::int32_t> numbers;
    if (!database.ReadGameNumbers(key, std::min(count, kMaxGames), numbers))
        return -1;
    return RankGames(database, numbers);
}

int ReferenceGameFinder::RankGames(ReferenceDatabase& database,
                                   const std::vector<std::int32_t>& numbers) {
    const std::size_t count = std::min(numbers.size(), static_cast<std::size_t>(kMaxGames));
    results_.assign(count, Result());
    for (std::size_t i = 0; i < count; ++i) {
        results_[i].game = numbers[i];
        RZGame game;
        // A game that cannot be loaded stays in the list with ply -1, so it sorts to the end and
        // still counts in the returned number.
        if (!database.LoadGame(numbers[i], kMaxPlies, game))
            continue;
        GameCursor cursor(&game);
        cursor.GotoStart();
        results_[i].ply = MatchPly(cursor);
    }
    std::stable_sort(results_.begin(), results_.end(),
                     [](const Result& a, const Result& b) { return a.ply > b.ply; });
    return static_cast<int>(results_.size());
}

bool ReferenceGameFinder::IsLinePosition(const Packed& board, int plies) const {
    return plies >= 1 && plies <= static_cast<int>(positions_.size()) &&
           board == positions_[static_cast<std::size_t>(plies - 1)];
}

// Walks the game back from the shorter of the two lengths and answers the matched ply of the line,
// not of the game: reaching the board of line ply 10 at game ply 8 gives 10. The boards hold no
// side to move, but a shift of two plies keeps it the same.
int ReferenceGameFinder::MatchPly(GameCursor& game) const {
    const int length = static_cast<int>(positions_.size());
    int r = std::min(length, game.GetLineLength());
    game.GotoPly(r);
    while (r >= kLeastPlies) {
        const Packed board = PackedBoardOf(game);
        if (IsLinePosition(board, r))
            return r;
        if (r > 4 && IsLinePosition(board, r - 2))
            return r - 2;
        // The bound keeps r + 2 inside the line: with 10 plies, r = 8 still tests ply 10 and r = 9
        // does not.
        if (r < length - 1 && IsLinePosition(board, r + 2))
            return r + 2;
        game.Back(false);
        --r;
    }
    return -1;
}

int ReferenceGameFinder::GetGameNumbers(std::int32_t* out, int n) const {
    const int count = std::min(n, static_cast<int>(results_.size()));
    for (int i = 0; i < count; ++i)
        out[i] = results_[static_cast<std::size_t>(i)].game;
    return std::max(count, 0);
}

void ReferenceGameFinder::GetMatchPlies(std::int32_t* out, int n) const {
    const int count = std::min(n, static_cast<int>(results_.size()));
    for (int i = 0; i < count; ++i)
        out[i] = results_[static_cast<std::size_t>(i)].ply;
}
