// The body search of a game search mask: the material, position and manoeuvre criteria on
// the plies of a line (separately, or at the same plies), the variations, the final position
// and the annotation and time-control criteria of a whole game.
#include "app/db/search/gamesearchmask.h"

#include "app/db/search/matewithinplies.h"

#include "app/chess/gamereplaybuffer.h"
#include "app/chess/headerrecord.h"
#include "app/chess/moveline.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace {

// The plies within which the mate test finds a mate the game did not play.
constexpr int kMatePlies = 2;

// The first ply of a move range (moves counted from 1) and the ply it stops before.
std::int32_t RangeStart(std::int32_t firstMove) {
    return firstMove > 1 ? 2 * firstMove - 2 : 0;
}

std::int32_t RangeEnd(std::int32_t lastMove, std::int32_t count) {
    return std::min(2 * lastMove, count);
}

bool HasVariations(const MoveNode& node) {
    return node.variations != nullptr && node.variations->count > 0;
}

} // namespace

bool GameSearchMask::CanSearchBoard(const Position* start) {
    if (start == nullptr)
        return false;
    const int variant = start->GetVariant();
    return variant == Variant::kClassical || variant == Variant::kChess960;
}

// A game whose start the board criteria cannot walk matches no board criterion; without
// board criteria its annotations and time control are still tested.
std::int32_t GameSearchMask::MatchesGame(RZGame& game) {
    const Position* start = game.body.setup.position;
    const bool boardTest =
        positionOn || materialOn || manoeuvreOn || mateOn || stalemateOn || checkOn;
    if (!CanSearchBoard(start)) {
        if (boardTest)
            return kNoMatchPly;
        return MatchGameRecord(game, 0);
    }
    // With variations searched, the pattern is tested from the first ply of every line.
    const std::int16_t firstMove = position.firstMove;
    if (includeLines)
        position.firstMove = 0;
    std::int32_t offset = 0;
    std::int32_t result = MatchLine(*start, game.body.mainLine, offset);
    position.firstMove = firstMove;
    if (result == kNoMatchPly)
        return result;
    if (mateOn || stalemateOn || checkOn) {
        const MoveLine& line = game.body.mainLine;
        if (line.count == 0 || game.header.record.Kind() != HeaderRecord::KindGame)
            return kNoMatchPly;
        std::unique_ptr<Position> final(start->Clone());
        for (int i = 0; i < line.count; ++i)
            final->DoMove(line.nodes[i]);
        result = MatchFinalPosition(*final, line.nodes[line.count - 1]);
        if (result == kNoMatchPly)
            return result;
    }
    return MatchGameRecord(game, result);
}

std::int32_t GameSearchMask::MatchGameRecord(RZGame& game, std::int32_t result) {
    if (annotationsOn || AreMedalsOn()) {
        result = annotations.MatchGame(game);
        if (result == kNoMatchPly)
            return result;
    }
    if (timeControlOn)
        result = timeControl.MatchGame(game);
    return result;
}

std::int32_t GameSearchMask::MatchLine(const Position& start, const MoveLine& line,
                                       std::int32_t& offset) {
    if (!positionOn && !materialOn && !manoeuvreOn)
        return 0;
    std::int32_t result = kNoMatchPly;
    {
        const GameReplayBuffer buffer(start, line);
        if (!includeLines && combined) {
            result = MatchCombined(buffer);
        } else {
            const std::int32_t best = MatchSeparate(buffer);
            result = best == kNoMatchPly ? kNoMatchPly : best + offset;
        }
    }
    if (includeLines && result == kNoMatchPly)
        result = SearchVariations(start, line, offset);
    return result;
}

// Each variation replaces the move it branches from: the clone stands before that move. Lines
// without a hit advance the offset by their length, so that plies are numbered in the order in
// which the lines are searched.
std::int32_t GameSearchMask::SearchVariations(const Position& start, const MoveLine& line,
                                              std::int32_t& offset) {
    offset += line.count;
    std::int32_t first = -1;
    std::int32_t last = -1;
    for (int i = 0; i < line.count; ++i) {
        if (HasVariations(line.nodes[i])) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    if (first < 0)
        return kNoMatchPly;
    last = std::min<std::int32_t>(last, 2 * position.lastMove);
    std::unique_ptr<Position> clone(start.Clone());
    for (int i = 0; i <= last; ++i)
        clone->DoMove(line.nodes[i]);
    for (std::int32_t c = last; c >= first; --c) {
        const MoveNode& node = line.nodes[c];
        clone->UndoMove(node);
        if (!HasVariations(node))
            continue;
        for (int v = 0; v < node.variations->count; ++v) {
            const std::int32_t result = MatchLine(*clone, node.variations->lines[v], offset);
            if (result != kNoMatchPly)
                return result;
        }
    }
    return kNoMatchPly;
}

std::int32_t GameSearchMask::MatchSeparate(const GameReplayBuffer& buffer) {
    bool ok = true;
    std::int32_t best = kNoMatchPly;
    if (positionOn) {
        best = position.MatchGame(buffer);
        ok = best != kNoMatchPly;
    }
    if (materialOn) {
        const std::int32_t hit = ok ? material.MatchGame(buffer) : kNoMatchPly;
        ok = hit != kNoMatchPly;
        best = ok ? std::min(best, hit) : kNoMatchPly;
    }
    if (manoeuvreOn) {
        const std::int32_t hit = ok ? manoeuvre.MatchGame(buffer) : kNoMatchPly;
        best = hit != kNoMatchPly ? std::min(best, hit) : kNoMatchPly;
    }
    return best;
}

std::int32_t GameSearchMask::MatchCombined(const GameReplayBuffer& buffer) {
    const std::int32_t count = std::clamp(buffer.recordedCount, 0, GameReplayBuffer::kMaxPlies);
    std::array<std::uint8_t, GameReplayBuffer::kMaxPlies> mat{};
    std::array<std::uint8_t, GameReplayBuffer::kMaxPlies> pos{};
    std::array<std::uint8_t, GameReplayBuffer::kMaxPlies> man{};
    if (materialOn) {
        for (std::int32_t i = 0; i < count; ++i)
            mat[i] = material.MatchPly(buffer, i) ? 1 : 0;
    }
    if (positionOn) {
        for (std::int32_t j = RangeStart(position.firstMove);
             j < RangeEnd(position.lastMove, count); ++j)
            pos[j] = (!materialOn || mat[j]) && position.MatchPly(buffer, j) ? 1 : 0;
    }
    if (manoeuvreOn) {
        for (std::int32_t j = RangeStart(manoeuvre.firstMove);
             j < RangeEnd(manoeuvre.lastMove, count); ++j) {
            const bool excluded = (materialOn && !mat[j]) || (positionOn && !pos[j]);
            man[j] = !excluded && manoeuvre.MatchAt(buffer, j) ? 1 : 0;
        }
    }
    std::int32_t need = 1;
    if (!manoeuvreOn) {
        need = positionOn ? position.length : 1;
        if (materialOn)
            need = std::max<std::int32_t>(need, material.minPlies);
    }
    std::int32_t counted = 0;
    std::int32_t first = kNoMatchPly;
    for (std::int32_t j = 0; j < count; ++j) {
        if ((materialOn && !mat[j]) || (positionOn && !pos[j]) || (manoeuvreOn && !man[j]))
            continue;
        if (counted++ == 0)
            first = j;
        if (counted >= need)
            return first;
    }
    return kNoMatchPly;
}

std::int32_t GameSearchMask::MatchFinalPosition(const Position& finalPosition,
                                                const MoveNode& /*lastNode*/) {
    const std::int32_t n = finalPosition.plyCount - 1;
    const auto* chess = dynamic_cast<const ChessPosition*>(&finalPosition);
    if (n < 0 || chess == nullptr)
        return kNoMatchPly;
    if (mateOn) {
        // A game given up in front of a mate counts: the final position is mate, or has a mate
        // within two plies for either side, played out exactly over the legal moves.
        if (chess->IsMate() || (EnsureMateSearch() && mateSearch->Holds(*chess)))
            return n;
        return kNoMatchPly;
    }
    if ((stalemateOn && chess->IsStalemate()) || (checkOn && chess->IsInCheck()))
        return n;
    return kNoMatchPly;
}

std::int32_t GameSearchMask::GetPliesNeeded() const {
    std::int32_t plies = 0;
    if (materialOn)
        plies = std::max(plies, GameReplayBuffer::kMaxPlies);
    if (positionOn)
        plies = std::max<std::int32_t>(plies, 2 * position.lastMove);
    if (manoeuvreOn)
        plies = std::max(plies, manoeuvre.GetPliesNeeded());
    return plies;
}

// The exact mate test is made on first use and kept for the games that follow.
bool GameSearchMask::EnsureMateSearch() {
    if (!mateSearch)
        mateSearch = std::make_unique<MateWithinPlies>(kMatePlies);
    return mateSearch != nullptr;
}
