/*
 * Turns boards into per-file pawn bytes and answers pawn questions by masking the ranks ahead of
 * or behind a pawn. The tracker first stores the maps for each ply, then scans the moves for runs
 * of pawn play on the same or adjacent files. For each run it compares the maps from before and
 * after, and records files that opened and passed pawns that appeared. Later queries read the
 * stored maps, with the ply clamped to the line.
 */
#include "app/commentary/pawnstructuretracker.h"

#include "app/chess/bitboard.h"

namespace {

// The files next to file f that exist on the board.
template <typename Visit> void ForNeighbourFiles(int file, Visit visit) {
    if (file > 0)
        visit(file - 1);
    if (file < 7)
        visit(file + 1);
}

} // namespace

PawnMaps::PawnMaps(const Board& board) {
    for (int square = 0; square < 64; ++square) {
        const int piece = board[square];
        if (Piece::KindOf(piece) != Piece::kPawn)
            continue;
        // A White pawn on e4 has file 4 and rank index 3, so it sets bit 3 (0x08) in byte 4 of the
        // white map.
        PawnMap& map = Piece::ColourOf(piece) == 0 ? white : black;
        map[static_cast<std::size_t>(FileOfSquare(square))] |=
            static_cast<std::uint8_t>(1 << RankOfSquare(square));
    }
}

// Bits run from White's first rank up, so White's front is the higher bits and Black's the lower
// ones. For rank index 3 White gets 0xF0 (ranks 4 to 7) and Black 0x07 (ranks 0 to 2). The pawn's
// own rank is in neither, which puts it in RearMask.
std::uint8_t FrontMask(int side, int rank) {
    if (side == 0)
        return static_cast<std::uint8_t>((0xFE << rank) & 0xFF);
    return static_cast<std::uint8_t>((1 << rank) - 1);
}

std::uint8_t RearMask(int side, int rank) {
    return static_cast<std::uint8_t>(~FrontMask(side, rank));
}

PawnMap PassedPawns(int side, const PawnMap& own, const PawnMap& enemy) {
    PawnMap passed{};
    for (int file = 0; file < 8; ++file) {
        for (int rank = 1; rank <= 6; ++rank) {
            if ((own[static_cast<std::size_t>(file)] & (1 << rank)) == 0)
                continue;
            const std::uint8_t front = FrontMask(side, rank);
            // Only enemy pawns count, so of two doubled pawns both can be passed. For a White pawn
            // on e5 the front is 0xE0: a black pawn on d6 (0x20) stops it, while one on d5 (0x10)
            // is level with it and does not.
            bool blocked = (enemy[static_cast<std::size_t>(file)] & front) != 0;
            ForNeighbourFiles(file, [&](int f) {
                blocked = blocked || (enemy[static_cast<std::size_t>(f)] & front) != 0;
            });
            if (!blocked)
                passed[static_cast<std::size_t>(file)] |= static_cast<std::uint8_t>(1 << rank);
        }
    }
    return passed;
}

PawnMap IsolatedPawns(const PawnMap& map) {
    PawnMap isolated{};
    for (int file = 0; file < 8; ++file) {
        bool neighbour = false;
        ForNeighbourFiles(
            file, [&](int f) { neighbour = neighbour || map[static_cast<std::size_t>(f)]; });
        if (!neighbour)
            isolated[static_cast<std::size_t>(file)] = map[static_cast<std::size_t>(file)];
    }
    return isolated;
}

// With White pawns on e3 and d4 and a black pawn on d5, the e3 pawn has front 0xF8. The d4 pawn is
// ahead, none is level or behind, and d5 supplies the enemy pawn, so e3 is backward if the e-file
// ahead is empty and no White pawn stands on f2 or f3.
bool IsBackwardPawn(int side, const PawnMap& own, const PawnMap& enemy, int file, int rank) {
    const auto f = static_cast<std::size_t>(file);
    if ((own[f] & (1 << rank)) == 0)
        return false;
    if (side == 0 ? (rank < 1 || rank > 5) : (rank < 2 || rank > 6))
        return false;
    const std::uint8_t front = FrontMask(side, rank);
    if (((own[f] | enemy[f]) & front) != 0)
        return false;
    bool ownAhead = false;
    bool ownBehind = false;
    bool enemyAhead = false;
    ForNeighbourFiles(file, [&](int n) {
        const auto g = static_cast<std::size_t>(n);
        ownAhead = ownAhead || (own[g] & front) != 0;
        ownBehind = ownBehind || (own[g] & RearMask(side, rank)) != 0;
        enemyAhead = enemyAhead || (enemy[g] & front) != 0;
    });
    return ownAhead && !ownBehind && enemyAhead;
}

PawnMap BackwardPawns(int side, const PawnMap& own, const PawnMap& enemy) {
    PawnMap backward{};
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank)
            if (IsBackwardPawn(side, own, enemy, file, rank))
                backward[static_cast<std::size_t>(file)] |= static_cast<std::uint8_t>(1 << rank);
    return backward;
}

bool HasPassedPawnOnFile(const Board& board, int square) {
    const int piece = board[square];
    if (piece == 0)
        return false;
    // The piece need not be a pawn: a rook sharing a file with a passed pawn of its colour also
    // gives true.
    const int side = Piece::ColourOf(piece);
    const PawnMaps maps(board);
    const PawnMap passed = PassedPawns(side, maps.Of(side), maps.Of(1 - side));
    return passed[static_cast<std::size_t>(FileOfSquare(square))] != 0;
}

bool IsPawnStep(int& lastFile, const Move& move) {
    if (Piece::KindOf(move.piece) != Piece::kPawn && Piece::KindOf(move.captured) != Piece::kPawn)
        return false;
    // The old file is saved before the overwrite, so a pawn move too far away answers false yet
    // still becomes the last file.
    const int previous = lastFile;
    lastFile = FileOfSquare(move.to);
    return previous < 0 || (previous - lastFile <= 1 && lastFile - previous <= 1);
}

int CountPawns(const PawnMap& map) {
    int count = 0;
    for (std::uint8_t byte : map)
        count += CountBits8(byte);
    return count;
}

bool PawnStructureEventList::Add(const PawnStructureEvent& event) {
    // The caller learns of a full list only through the answer; the events already stored stay.
    if (GetCount() >= kCapacity)
        return false;
    events.push_back(event);
    return true;
}

PawnStructureTracker::PawnStructureTracker(const ReplayedLine& replayed)
    : line(replayed), plies(replayed.GetCount()) {
    // There is one map more than there are moves: index k holds the pawns before move k, and the
    // last index the final position. FindRuns reads these maps, so it has to come after the loop.
    for (int ply = 0; ply <= plies; ++ply) {
        const PawnMaps maps(line.BoardBefore(ply));
        whiteMaps.push_back(maps.white);
        blackMaps.push_back(maps.black);
    }
    FindRuns();
}

std::size_t PawnStructureTracker::Clamp(int ply) const {
    return static_cast<std::size_t>(std::max(0, std::min(ply, plies)));
}

std::uint8_t PawnStructureTracker::OpenFiles(int ply) const {
    std::uint8_t open = 0;
    for (int file = 0; file < 8; ++file)
        if ((WhiteMap(ply)[static_cast<std::size_t>(file)] |
             BlackMap(ply)[static_cast<std::size_t>(file)]) == 0)
            open |= static_cast<std::uint8_t>(1 << file);
    return open;
}

int PawnStructureTracker::SideAt(int ply, int square) const {
    // Any square without a White pawn counts as Black, even an empty one, so callers should pass a
    // square where a pawn stands.
    return (WhiteMap(ply)[static_cast<std::size_t>(FileOfSquare(square))] &
            (1 << RankOfSquare(square))) != 0
               ? 0
               : 1;
}

bool PawnStructureTracker::IsIsolated(int ply, int square) const {
    const int side = SideAt(ply, square);
    const PawnMap& own = side == 0 ? WhiteMap(ply) : BlackMap(ply);
    bool neighbour = false;
    ForNeighbourFiles(FileOfSquare(square),
                      [&](int f) { neighbour = neighbour || own[static_cast<std::size_t>(f)]; });
    return !neighbour;
}

bool PawnStructureTracker::IsBackward(int ply, int square) const {
    const int side = SideAt(ply, square);
    const PawnMap& own = side == 0 ? WhiteMap(ply) : BlackMap(ply);
    const PawnMap& enemy = side == 0 ? BlackMap(ply) : WhiteMap(ply);
    // The rank of the square is not used, so a backward pawn elsewhere on the same file also
    // answers true.
    for (int rank = 0; rank < 8; ++rank)
        if (IsBackwardPawn(side, own, enemy, FileOfSquare(square), rank))
            return true;
    return false;
}

void PawnStructureTracker::GetEventsInRange(int from, int to, PawnStructureEventList& out) const {
    for (int i = 0; i < events.GetCount(); ++i)
        if (events.At(i).firstPly >= from && events.At(i).endPly <= to)
            out.Add(events.At(i));
}

void PawnStructureTracker::FindRuns() {
    int start = 0;
    while (start < plies) {
        // A negative last file lets the first pawn move or pawn capture start a run wherever it
        // happens; later moves must stay within one file of the previous one.
        int lastFile = -1;
        int first = start;
        while (first < plies && !IsPawnStep(lastFile, line.MoveAt(first)))
            ++first;
        if (first >= plies)
            return;
        // The run covers moves first to end - 1. After e4, d5, exd5, Qxd5, Nc3 from ply 0, the
        // files go 4, 3, 3, 3 and the knight move stops it, so first is 0 and end is 4. The
        // queen's move belongs to the run because it takes a pawn.
        int end = first + 1;
        while (end < plies && IsPawnStep(lastFile, line.MoveAt(end)))
            ++end;
        AddOpenedFiles(first, end);
        AddPassedPawns(first, end);
        // The scan resumes after the move that ended the run, at ply 5 in that example.
        start = end + 1;
    }
}

void PawnStructureTracker::AddOpenedFiles(int first, int end) {
    const std::uint8_t before = OpenFiles(first);
    // This map also includes the move that ended the run: for a run from 10 to 13 it is the one
    // after 14 plies. The minimum keeps it on the final position when the run reaches the end of
    // the line.
    const std::uint8_t after = OpenFiles(std::min(end + 1, plies));
    for (int file = 0; file < 8; ++file) {
        // Files that were already open before the run are masked out, and each newly opened file
        // gets its own event.
        if ((after & ~before & (1 << file)) == 0)
            continue;
        PawnStructureEvent event;
        event.kind = PawnStructureEvent::kFilesOpened;
        event.firstPly = static_cast<std::int16_t>(first);
        event.endPly = static_cast<std::int16_t>(end);
        event.file = static_cast<std::int16_t>(file);
        events.Add(event);
    }
}

void PawnStructureTracker::AddPassedPawns(int first, int end) {
    for (int side = 0; side < 2; ++side) {
        const auto mapOf = [&](int ply) {
            return side == 0 ? PassedPawns(0, WhiteMap(ply), BlackMap(ply))
                             : PassedPawns(1, BlackMap(ply), WhiteMap(ply));
        };
        const PawnMap before = mapOf(first);
        // Here the map is taken right after the run's last move, without the move that ended it.
        const PawnMap after = mapOf(end);
        int best = -1;
        for (int file = 0; file < 8; ++file) {
            const auto f = static_cast<std::size_t>(file);
            // Counts are compared rather than bits, so a passed pawn that merely advances on its
            // file is not reported as new.
            if (CountBits8(after[f]) <= CountBits8(before[f]))
                continue;
            for (int rank = 0; rank < 8; ++rank) {
                if ((after[f] & (1 << rank)) == 0)
                    continue;
                // Each side gets at most one event per run, for the pawn nearest promotion: the
                // highest rank for White, the lowest for Black. On equal ranks the strict
                // comparison keeps the pawn on the lower file.
                const bool further =
                    best < 0 || (side == 0 ? rank > RankOfSquare(best) : rank < RankOfSquare(best));
                if (further)
                    best = MakeSquare(file, rank);
            }
        }
        if (best < 0)
            continue;
        PawnStructureEvent event;
        event.kind = PawnStructureEvent::kPassedPawn;
        event.firstPly = static_cast<std::int16_t>(first);
        event.endPly = static_cast<std::int16_t>(end);
        event.square = static_cast<std::uint8_t>(best);
        event.side = side;
        events.Add(event);
    }
}
