#pragma once
// GameEventModel: the main line of an analysed game as events filed per piece (every move,
// capture, threat and threat support), a mark per ply of what kind of move it was, the
// position events of weak pawns under pressure and prepared pawn advances, and the stretches
// in which one side held the initiative. The analysis adds threats and marks while it walks
// the game; the verbal commentary reads the model at the end.
//
// Piece slots per side: 1 king, 2 queen, 3 the knight from b1/b8, 4 the other knight, 5 the
// light-squared bishop, 6 the dark-squared one, 7 the rook from a1/a8, 8 the other rook,
// 9 pawns. Plies beyond the per-ply tables (600) are not followed.
#include "app/chess/evaluationarr.h"
#include "app/commentary/chessmanevent.h"
#include "app/commentary/chessmansquarelist.h"
#include "app/commentary/moveinterval.h"
#include "app/commentary/pawnstructuretracker.h"
#include "app/commentary/positionevents.h"
#include "app/commentary/replayedline.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct PlyMark {
    static constexpr std::int16_t kExchange = 1;
    static constexpr std::int16_t kCheck = 2;
    static constexpr std::int16_t kThreat = 4;
    static constexpr std::int16_t kMateThreat = 8;

    std::int16_t flags = 0;
    std::int16_t threatValue = 0;
    std::uint8_t target = 255;
    std::int16_t slot = 0;
    std::int16_t side = 0;
    std::int16_t threatNumber = -1;
};

class GameEventModel {
public:
    static constexpr int kSlots = 10;
    static constexpr int kEventsPerSlot = 200;
    static constexpr int kTableSize = ReplayedLine::kTableSize;
    // Result codes of the game.
    static constexpr int kBlackWon = 0;
    static constexpr int kDraw = 1;
    static constexpr int kWhiteWon = 2;
    static constexpr int kUnknown = 3;

    using EventList = std::vector<std::unique_ptr<PieceEvent>>;

    // Collects the move and position events of the line; the line and the evaluations stay
    // the caller's and must outlive the model.
    GameEventModel(const ReplayedLine& line, const EvaluationArr& evaluations, int result);

    // The slot of a piece type of the side on a square, by the slot squares now.
    int PieceSlotOf(int type, int side, int square) const;
    // The same by the events up to the ply.
    int PieceSlotAt(int ply, int side, int piece, int square) const;
    // The destination of the slot's last real move up to the ply; 255 when there is none or
    // the piece was captured since.
    int SquareOfSlotAt(int ply, int side, int slot) const;
    // Appends the event (owned) unless the list is full.
    void AddEvent(std::unique_ptr<PieceEvent> event, int side, int slot);
    // Sorts every list of slots 1 to 9 by ply, then by kind.
    void SortEvents();

    // The move of the ply creates a threat of the threatened move (completed: piece filled)
    // worth the value; values below 51 file nothing (false).
    bool AddThreat(int ply, int side, const Move& threatened, int value, int threatNumber,
                   bool mate);
    // Files a support event for every supporter of the threat on the target.
    void AddThreatSupporters(int ply, int side, int target, const PieceSquareList& supporters,
                             int threatNumber);
    void MarkExchange(int ply);
    void MarkCheck(int ply);
    // A move at ply + 1, ply + 3, ... below ply + 2n captures the piece on the square.
    bool IsRecaptured(int ply, int piece, int square, int n) const;
    // A move of the same side at ply + 2, ply + 4, ... below ply + 2n starts on the square.
    bool MovesAgainFrom(int ply, int square, int n) const;
    // Appends the initiative stretches from the start ply on to the list.
    void FindInitiativeIntervals(int startPly,
                                 std::vector<std::unique_ptr<MoveInterval>>& intervals) const;

    int GetPlyCount() const { return plies; }
    int GetResult() const { return result; }
    const ReplayedLine& GetLine() const { return line; }
    const EvaluationArr& GetEvaluations() const { return evaluations; }
    const PawnStructureTracker& GetTracker() const { return tracker; }
    const EventList& Events(int side, int slot) const { return events[Index(side, slot)]; }
    // The ply's mark; a shared fresh mark outside the table.
    const PlyMark& MarkAt(int ply) const;
    const std::vector<PawnPressureEvent>& PawnPressureEvents() const { return pawnPressure; }
    const std::vector<PrepareAdvanceEvent>& PrepareAdvanceEvents() const { return advances; }
    // Whether no comment has been written at the ply yet (false outside the table).
    bool IsFreeForComment(int ply) const;
    bool IsFreeForAdvanceComment(int ply) const;
    void ClearFreeForComment(int ply);
    void ClearFreeForAdvanceComment(int ply);

private:
    static std::size_t Index(int side, int slot) {
        return static_cast<std::size_t>(side * kSlots + slot);
    }
    PlyMark* MarkSlot(int ply);
    void CollectMoveEvents();
    void FileCastlingRook(int ply, const Move& move);
    void CollectPositionEvents();
    void AddPawnPressure(int ply, const ChessPosition& position, int pawnSide);
    void AddPreparedAdvances(int ply, const ChessPosition& position, int pawnSide);
    int KingSquareAt(int ply, int side) const;

    const ReplayedLine& line;
    const EvaluationArr& evaluations;
    int plies;
    int result;
    PawnStructureTracker tracker;
    std::array<EventList, 2 * kSlots> events;
    std::array<std::array<std::int16_t, kSlots>, 2> slotSquare{};
    std::array<PlyMark, kTableSize> marks{};
    std::vector<PawnPressureEvent> pawnPressure;
    std::vector<PrepareAdvanceEvent> advances;
    std::array<bool, kTableSize> freeForComment{};
    std::array<bool, kTableSize> freeForAdvanceComment{};
};
