/*
 * Turns a table of move counters into squares and arrows that show where each side's pieces tend
 * to go. The constructor does the analysis: CountTargets must run first, since BuildRoutes follows
 * the strongest counters backwards from the candidates it picks. The table is read only during
 * construction, whereas the cursor is kept and read again in Show, so it must live as long as the
 * animation is shown. Show merely translates the stored results into one square map and one arrow
 * list.
 */
#include "app/boards/board/engineanimationht.h"

#include "app/boards/board/boardwindow.h"
#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/core/data/boardmarks.h"

#include <algorithm>
#include <memory>

namespace {
constexpr int kTableSquares = EngineAnimationHT::kSquares;
// One past the last square, so OnBoard rejects it.
constexpr int kNoSquare = kTableSquares;
// Piece codes of each side in the table: 0-7 White, 8-15 Black; the pieces are 1-6 and 9-14.
constexpr int kSideCodes = 8;
constexpr int kFirstPiece = 1;
constexpr int kLastPiece = 6;

int Counter(const std::uint16_t* table, int piece, int from, int to) {
    // Piece 9 from 12 to 28 is entry (9 * 64 + 12) * 64 + 28 = 37660.
    return table[(piece * kTableSquares + from) * kTableSquares + to];
}

bool OnBoard(std::int32_t square) {
    return square >= 0 && square < kTableSquares;
}

// Sorts by count, highest first, and turns the counts into rounded percentages of their sum.
void ToShares(std::array<EngineAnimationHT::SquareValue, kTableSquares>& targets) {
    // The stable sort leaves squares with equal counts in ascending order, as CountTargets filled
    // them in.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    long total = 0;
    for (const auto& target : targets)
        total += target.second;
    // Counts of 50, 30 and 10 become 56, 33 and 11. A side without any count gets zeros instead of
    // a division by zero.
    for (auto& target : targets)
        target.second = total == 0 ? 0 : static_cast<int>(target.second * 100.0 / total + 0.5);
}

// The two top squares always, then every further one with a share of at least 6.
std::vector<EngineAnimationHT::SquareValue>
PickCandidates(const std::array<EngineAnimationHT::SquareValue, kTableSquares>& targets) {
    // These two are taken even with a share of 0; BuildRoutes then finds no counter leading to
    // them and adds no route.
    std::vector<EngineAnimationHT::SquareValue> candidates{targets[0], targets[1]};
    for (int i = 2; i < kTableSquares; ++i)
        if (targets[i].second >= EngineAnimationHT::kCandidateShare)
            candidates.push_back(targets[i]);
    return candidates;
}
} // namespace

std::pair<int, int> FindTopMoveTo(const std::uint16_t* table, int target, int side) {
    std::pair<int, int> best{0, kNoSquare};
    if (!OnBoard(target))
        return best;
    int highest = 0;
    const int first = side == 0 ? 0 : kSideCodes;
    for (int piece = first; piece < first + kSideCodes; ++piece)
        for (int from = 0; from < kTableSquares; ++from)
            if (const int count = Counter(table, piece, from, target); count > highest) {
                highest = count;
                best = {piece, from};
            }
    return best;
}

EngineAnimationHT::EngineAnimationHT(const std::uint16_t* table, GameCursor* cursor,
                                     const EvaluatedVariation& line)
    : EngineAnimation(line), cursor(cursor) {
    CountTargets(table);
    BuildRoutes(table, whiteCandidates, whiteRoutes, 0);
    BuildRoutes(table, blackCandidates, blackRoutes, 1);
}

void EngineAnimationHT::CountTargets(const std::uint16_t* table) {
    // Each entry carries its square number, because sorting in ToShares separates it from its
    // index.
    for (int square = 0; square < kSquares; ++square) {
        whiteTargets[square] = {square, 0};
        blackTargets[square] = {square, 0};
    }
    for (int from = 0; from < kSquares; ++from)
        for (int to = 0; to < kSquares; ++to)
            for (int piece = kFirstPiece; piece <= kLastPiece; ++piece) {
                whiteTargets[to].second += Counter(table, piece, from, to);
                blackTargets[to].second += Counter(table, piece + kSideCodes, from, to);
            }
    ToShares(whiteTargets);
    ToShares(blackTargets);
    whiteCandidates = PickCandidates(whiteTargets);
    blackCandidates = PickCandidates(blackTargets);
}

void EngineAnimationHT::BuildRoutes(const std::uint16_t* table,
                                    const std::vector<SquareValue>& candidates,
                                    std::vector<Route>& routes, int side) {
    if (cursor == nullptr || cursor->position == nullptr)
        return;
    // The side to move is set on a copy, which leaves the game's position alone and lets both
    // sides be examined whoever is to move. The move list has to be made after that, as it depends
    // on the side.
    std::unique_ptr<Position> position(cursor->position->Clone());
    position->SetSideToMove(side);
    std::unique_ptr<MoveList> moves(position->NewMoveList(true, false));
    for (const SquareValue& candidate : candidates) {
        const auto [piece, from] = FindTopMoveTo(table, candidate.first, side);
        Route route{candidate.first};
        bool offBoard = !OnBoard(from);
        // The route grows at its front. For candidate 36 with its top counter from 42, the first
        // pass yields 42, 36; if the piece stands on 48 and has a listed move to 42, ExtendRoute
        // completes it to 48, 42, 36. The offBoard test comes first, because ExtendRoute would
        // otherwise index the board with 64.
        while (!offBoard && route.size() < kRouteLimit &&
               !ExtendRoute(route, *position, *moves, piece)) {
            const auto [piece2, from2] = FindTopMoveTo(table, route.front(), side);
            // Another piece leads here more often, so the trail is lost; the front square does not
            // hold the piece and the check below drops the route.
            if (piece2 != piece)
                break;
            // No counter leads to the square: the route has nowhere to go on the board.
            offBoard = !OnBoard(from2);
            route.insert(route.begin(), from2);
        }
        // Duplicates are searched in a sorted copy, since the route itself must keep its order of
        // travel.
        Route sorted = route;
        std::sort(sorted.begin(), sorted.end());
        const bool repeats = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
        // ExtendRoute can lengthen a route of five squares to six, and accepts a listed move of a
        // different piece, so length and starting piece are tested again here.
        if (!offBoard && route.size() < kRouteLimit && !repeats &&
            position->GetBoard()[route.front()] == piece)
            routes.push_back(std::move(route));
    }
}

bool EngineAnimationHT::ExtendRoute(Route& route, const Position& position, const MoveList& moves,
                                    int piece) {
    // A lone target has no step to test yet; the caller first adds the square it is reached from.
    if (route.size() < 2)
        return false;
    for (int i = 0; i < moves.GetCount(); ++i)
        if (moves.At(i).from == route[0] && moves.At(i).to == route[1])
            return true;
    if (position.GetBoard()[route[0]] == piece)
        return true;
    for (int i = 0; i < moves.GetCount(); ++i) {
        const CompactMove& move = moves.At(i);
        if (move.to == route[0] && position.GetBoard()[move.from] == piece) {
            route.insert(route.begin(), move.from);
            return true;
        }
    }
    return false;
}

void EngineAnimationHT::Show(BoardWindow& board) {
    if (board.IsDragging())
        return;
    SquareMap squares;
    // The share must exceed 10, so exactly 10 stays unmarked. If both sides lead on the same
    // square, it simply gets the same mark twice.
    if (!whiteCandidates.empty() && whiteCandidates[0].second > kMarkedShare)
        squares.SetAt(whiteCandidates[0].first, 1);
    if (!blackCandidates.empty() && blackCandidates[0].second > kMarkedShare)
        squares.SetAt(blackCandidates[0].first, 1);
    ArrowList arrows;
    const auto addRoutes = [&arrows](const std::vector<Route>& routes, std::uint8_t colour) {
        // A route of three squares gives two arrows; writing i + 1 < size keeps an empty route
        // from wrapping the unsigned size.
        for (const Route& route : routes)
            for (std::size_t i = 0; i + 1 < route.size(); ++i)
                arrows.Add(BoardArrow{colour, static_cast<std::uint8_t>(route[i]),
                                      static_cast<std::uint8_t>(route[i + 1])});
    };
    addRoutes(whiteRoutes, kWhiteColour);
    addRoutes(blackRoutes, kBlackColour);
    int from = 0;
    int to = 0;
    if (GetFirstMove(from, to)) {
        // Without a cursor or position the move is coloured as White's.
        const bool blackToMove = cursor && cursor->position && cursor->position->IsBlackToMove();
        arrows.Add(BoardArrow{blackToMove ? kBlackColour : kWhiteColour,
                              static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to)});
    }
    board.ShowSquaresAndArrows(squares, arrows, true);
}
