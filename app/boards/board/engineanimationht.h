#pragma once
// EngineAnimationHT: an engine animation that also shows where the engine's search aims: for
// each side the squares its moves reach most often (from the engine's move-statistics table)
// and the routes by which its pieces would get there, drawn as coloured squares and arrows.
#include "app/boards/board/engineanimation.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class GameCursor;
class MoveList;
class Position;

// The piece code and from square whose counter to the target is highest among the side's
// eight piece codes (0-7 white, 8-15 black); ties go to the lower code, then the lower square.
// Piece 0 and square 64 (no board square) when no counter is above 0.
std::pair<int, int> FindTopMoveTo(const std::uint16_t* table, int target, int side);

class EngineAnimationHT : public EngineAnimation {
public:
    // Counters per piece code, from square and to square.
    static constexpr int kPieceCodes = 16;
    static constexpr int kSquares = 64;
    static constexpr int kTableEntries = kPieceCodes * kSquares * kSquares;
    // Longest route, in squares; a route that reaches it is dropped.
    static constexpr std::size_t kRouteLimit = 6;
    // Least share (percent) of a further candidate square, and the share above which a side's
    // top square is marked.
    static constexpr int kCandidateShare = 6;
    static constexpr int kMarkedShare = 10;
    // Arrow colours of White's and Black's routes and moves.
    static constexpr std::uint8_t kWhiteColour = 8;
    static constexpr std::uint8_t kBlackColour = 6;

    // A square and its count or share.
    using SquareValue = std::pair<int, int>;
    using Route = std::vector<std::int32_t>;

    // The line of the output, the statistics table (kTableEntries counters, read only here)
    // turned into target squares and routes, for the position at the cursor (not owned).
    EngineAnimationHT(const std::uint16_t* table, GameCursor* cursor,
                      const EvaluatedVariation& line);

    // Marks the top squares and draws the routes and the main line's first move; nothing while
    // the board moves a piece under the mouse.
    void Show(BoardWindow& board) override;

    // Both sides' target squares by share, highest first, and the candidates picked from them.
    const std::array<SquareValue, kSquares>& GetTargets(int side) const {
        return side == 0 ? whiteTargets : blackTargets;
    }
    const std::vector<SquareValue>& GetCandidates(int side) const {
        return side == 0 ? whiteCandidates : blackCandidates;
    }
    const std::vector<Route>& GetRoutes(int side) const {
        return side == 0 ? whiteRoutes : blackRoutes;
    }

private:
    // Counts, sorts and turns into shares the targets of both sides; picks the candidates.
    void CountTargets(const std::uint16_t* table);
    // The routes to the candidate squares of the side; routes that are too long, repeat a
    // square, leave the board or do not start on their piece are dropped.
    void BuildRoutes(const std::uint16_t* table, const std::vector<SquareValue>& candidates,
                     std::vector<Route>& routes, int side);
    // Whether the route starts on a move of the list or on its piece, or can be extended to one
    // by a move of the list ending on its first square (then extended).
    static bool ExtendRoute(Route& route, const Position& position, const MoveList& moves,
                            int piece);

    std::array<SquareValue, kSquares> whiteTargets{};
    std::array<SquareValue, kSquares> blackTargets{};
    std::vector<SquareValue> whiteCandidates;
    std::vector<SquareValue> blackCandidates;
    std::vector<Route> whiteRoutes;
    std::vector<Route> blackRoutes;
    GameCursor* cursor; // not owned
};
