#pragma once
// PawnStructureTracker: the pawns of a game's main line ply by ply. It keeps both colours'
// pawn maps after every ply, answers whether a pawn is isolated or backward at a ply, and
// records the pawn-structure events of the game: files opened by a run of pawn moves and
// passed pawns created by one. The board-level pawn tests beside it serve the move commentary.
//
// A pawn map holds one byte per file (a = 0), bit r set when a pawn stands on rank index r.
#include "app/commentary/replayedline.h"

#include <array>
#include <cstdint>
#include <vector>

using PawnMap = std::array<std::uint8_t, 8>;

// Both colours' pawn maps of one board.
struct PawnMaps {
    PawnMap white{};
    PawnMap black{};

    explicit PawnMaps(const Board& board);
    PawnMaps() = default;
    const PawnMap& Of(int side) const { return side == 0 ? white : black; }
};

// The ranks ahead of rank r for the side (0 White, 1 Black).
std::uint8_t FrontMask(int side, int rank);
// The ranks level with rank r or behind it for the side.
std::uint8_t RearMask(int side, int rank);
// The side's passed pawns: pawns on rank index 1 to 6 with no enemy pawn ahead of them on
// their own or an adjacent file.
PawnMap PassedPawns(int side, const PawnMap& own, const PawnMap& enemy);
// The pawns of the map with no pawn of the map on an adjacent file.
PawnMap IsolatedPawns(const PawnMap& map);
// The side's backward pawns (see IsBackwardPawn).
PawnMap BackwardPawns(int side, const PawnMap& own, const PawnMap& enemy);
// A pawn of the side on the file and rank (rank index 1 to 5 for White, 2 to 6 for Black)
// is backward when nothing stands ahead of it on its file, an own pawn stands ahead of it on
// an adjacent file, no own pawn stands on an adjacent file level with it or behind it, and an
// enemy pawn stands ahead of it on an adjacent file.
bool IsBackwardPawn(int side, const PawnMap& own, const PawnMap& enemy, int file, int rank);
// The colour of the piece on the square decides; true when that colour's pawn on the square's
// file (rank index 1 to 6) is passed. False for an empty square.
bool HasPassedPawnOnFile(const Board& board, int square);
// For a move of a pawn or a move that takes one: sets lastFile to the destination's file and
// answers whether the last file was unset (negative) or lies next to it or on it. Any other
// move answers false and leaves lastFile alone.
bool IsPawnStep(int& lastFile, const Move& move);
// The number of pawns in the map.
int CountPawns(const PawnMap& map);

struct PawnStructureEvent {
    static constexpr std::int16_t kFilesOpened = 2;
    static constexpr std::int16_t kPassedPawn = 4;

    std::int16_t kind = 0;
    std::int16_t firstPly = 0; // first ply of the pawn run
    std::int16_t endPly = 0;   // the first ply after the run
    std::int16_t file = 0;     // the opened file (kind 2)
    std::uint8_t square = 255; // the new passed pawn (kind 4)
    std::int32_t side = 0;     // the passed pawn's side (kind 4)
};

// Up to 300 events; further ones are dropped.
class PawnStructureEventList {
public:
    static constexpr int kCapacity = 300;

    bool Add(const PawnStructureEvent& event);
    int GetCount() const { return static_cast<int>(events.size()); }
    const PawnStructureEvent& At(int index) const {
        return events[static_cast<std::size_t>(index)];
    }

private:
    std::vector<PawnStructureEvent> events;
};

class PawnStructureTracker {
public:
    // Takes the pawn maps of the replayed line and finds its pawn runs.
    explicit PawnStructureTracker(const ReplayedLine& line);

    // The maps after k plies (k = 0 to the line's ply count).
    const PawnMap& WhiteMap(int ply) const { return whiteMaps[Clamp(ply)]; }
    const PawnMap& BlackMap(int ply) const { return blackMaps[Clamp(ply)]; }
    // Bit f set for every file without a pawn of either colour after k plies.
    std::uint8_t OpenFiles(int ply) const;
    // Whether the pawn on the square is isolated after k plies (the colour is White when a
    // White pawn stands there, else Black).
    bool IsIsolated(int ply, int square) const;
    // Whether a pawn of that colour on the square's file is backward after k plies.
    bool IsBackward(int ply, int square) const;
    // Copies the events with first ply at least from and end ply at most to.
    void GetEventsInRange(int from, int to, PawnStructureEventList& out) const;
    const PawnStructureEventList& GetEvents() const { return events; }

private:
    std::size_t Clamp(int ply) const;
    int SideAt(int ply, int square) const;
    void FindRuns();
    void AddOpenedFiles(int first, int end);
    void AddPassedPawns(int first, int end);

    const ReplayedLine& line;
    int plies = 0;
    PawnStructureEventList events;
    std::vector<PawnMap> whiteMaps;
    std::vector<PawnMap> blackMaps;
};
