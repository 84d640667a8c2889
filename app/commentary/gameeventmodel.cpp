/*
 * Turns a replayed game into data for commentary: the constructor walks the moves once to file
 * events per piece slot, sorts them, then walks the positions again for pawn pressure and prepared
 * advances. Threats and marks are added later through AddThreat, AddThreatSupporters, MarkExchange
 * and MarkCheck. FindInitiativeIntervals works from those marks, so it finds nothing until they
 * are set. The slotSquare table follows the pieces during the first walk only; PieceSlotAt and
 * SquareOfSlotAt go by the filed events instead.
 */
#include "app/commentary/gameeventmodel.h"

#include "app/chess/attacktests.h"
#include "app/chess/position.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The move's capture (an en-passant capture carries no capture bit and is not counted).
bool IsMarkedCapture(const Move& move) {
    return move.captured != 0 && (move.special & MoveFlag::kEnPassant) == 0;
}

// The board's pieces of the side on the squares of the set, pawns left out.
Bitboard WithoutPawns(const Board& board, Bitboard squares) {
    Bitboard result = 0;
    for (int square = 0; square < 64; ++square)
        if ((squares >> square) & 1U && Piece::KindOf(board[square]) != Piece::kPawn)
            result |= Bitboard{1} << square;
    return result;
}

bool HasPawn(const Board& board, Bitboard squares) {
    return WithoutPawns(board, squares) != squares;
}

} // namespace

GameEventModel::GameEventModel(const ReplayedLine& replayed, const EvaluationArr& evals,
                               int resultCode)
    : line(replayed), evaluations(evals), plies(replayed.GetCount()), result(resultCode),
      tracker(replayed) {
    // Knights and rooks are told apart by where they stand, so their home squares must be set
    // before CollectMoveEvents starts to follow them.
    for (int side = 0; side < 2; ++side) {
        const int back = side == 0 ? 0 : 7;
        slotSquare[static_cast<std::size_t>(side)][3] =
            static_cast<std::int16_t>(MakeSquare(1, back));
        slotSquare[static_cast<std::size_t>(side)][4] =
            static_cast<std::int16_t>(MakeSquare(6, back));
        slotSquare[static_cast<std::size_t>(side)][7] =
            static_cast<std::int16_t>(MakeSquare(0, back));
        slotSquare[static_cast<std::size_t>(side)][8] =
            static_cast<std::int16_t>(MakeSquare(7, back));
    }
    CollectMoveEvents();
    SortEvents();
    CollectPositionEvents();
    freeForComment.fill(true);
    freeForAdvanceComment.fill(true);
}

int GameEventModel::PieceSlotOf(int type, int side, int square) const {
    const auto& squares = slotSquare[static_cast<std::size_t>(side)];
    switch (type) {
    case Piece::kKing:
        return 1;
    case Piece::kQueen:
        return 2;
    case Piece::kKnight:
        // Only slot 3 is compared; a knight that is not there, a promoted one included, goes to
        // slot 4. Rooks work the same way with slots 7 and 8.
        return squares[3] == square ? 3 : 4;
    case Piece::kBishop:
        // File and rank index of different parity mean a light square: f1 is 5 and 0, slot 5,
        // while c1 is 2 and 0, slot 6.
        return (FileOfSquare(square) % 2) != (RankOfSquare(square) % 2) ? 5 : 6;
    case Piece::kRook:
        return squares[7] == square ? 7 : 8;
    case Piece::kPawn:
        return 9;
    default:
        return 0;
    }
}

int GameEventModel::PieceSlotAt(int ply, int side, int piece, int square) const {
    const int type = Piece::KindOf(piece);
    if (type == Piece::kKnight)
        return SquareOfSlotAt(ply, side, 3) == square ? 3 : 4;
    if (type == Piece::kRook)
        return SquareOfSlotAt(ply, side, 7) == square ? 7 : 8;
    return PieceSlotOf(type, side, square);
}

int GameEventModel::SquareOfSlotAt(int ply, int side, int slot) const {
    // Threats and supports leave the piece where it stands: only real moves and captures
    // tell where the slot's piece is.
    const PieceEvent* last = nullptr;
    // The loop may stop at the first later ply because move and capture events stand in ply order;
    // threats that AddThreat appends behind them are passed over anyway.
    for (const auto& event : Events(side, slot)) {
        if (event->ply > ply)
            break;
        if (!event->IsThreat())
            last = event.get();
    }
    if (last == nullptr || last->AsMoveEvent() == nullptr)
        return 255;
    return last->AsMoveEvent()->to;
}

void GameEventModel::AddEvent(std::unique_ptr<PieceEvent> event, int side, int slot) {
    // A rejected event is destroyed on return, since the pointer was passed by value and is not
    // stored.
    if (side < 0 || side > 1 || slot < 0 || slot >= kSlots)
        return;
    EventList& list = events[Index(side, slot)];
    if (static_cast<int>(list.size()) < kEventsPerSlot)
        list.push_back(std::move(event));
}

void GameEventModel::SortEvents() {
    for (int side = 0; side < 2; ++side)
        for (int slot = 1; slot < kSlots; ++slot)
            std::stable_sort(events[Index(side, slot)].begin(), events[Index(side, slot)].end(),
                             [](const auto& a, const auto& b) {
                                 // Kind breaks ties within a ply, and the stable sort keeps events
                                 // of equal ply and kind in the order they were added.
                                 return a->ply != b->ply ? a->ply < b->ply : a->kind < b->kind;
                             });
}

PlyMark* GameEventModel::MarkSlot(int ply) {
    return ply >= 0 && ply < kTableSize ? &marks[static_cast<std::size_t>(ply)] : nullptr;
}

const PlyMark& GameEventModel::MarkAt(int ply) const {
    static const PlyMark fresh;
    return ply >= 0 && ply < kTableSize ? marks[static_cast<std::size_t>(ply)] : fresh;
}

bool GameEventModel::AddThreat(int ply, int side, const Move& threatened, int value,
                               int threatNumber, bool mate) {
    if (value < 51)
        return false;
    const int slot = PieceSlotAt(ply, side, threatened.piece, threatened.from);
    AddEvent(std::make_unique<ThreatensMoveEvent>(ply, threatened.from, threatened.to,
                                                  threatened.captured, threatNumber),
             side, slot);
    if (PlyMark* mark = MarkSlot(ply)) {
        // Assigned rather than added, so a threat replaces an exchange or check marked earlier on
        // the ply; a mate threat carries both bits, 4 | 8 = 12.
        mark->flags = mate ? PlyMark::kThreat | PlyMark::kMateThreat : PlyMark::kThreat;
        // The field has 16 bits: a value of 40000 is stored as 32767 instead of wrapping to a
        // negative number.
        mark->threatValue = static_cast<std::int16_t>(std::min(value, 32767));
        mark->target = threatened.to;
        mark->slot = static_cast<std::int16_t>(slot);
        mark->side = static_cast<std::int16_t>(side);
        mark->threatNumber = static_cast<std::int16_t>(threatNumber);
    }
    return true;
}

void GameEventModel::AddThreatSupporters(int ply, int side, int target,
                                         const PieceSquareList& supporters, int threatNumber) {
    for (int i = 0; i < supporters.GetCount(); ++i) {
        const PieceSquareList::Entry& entry = supporters.At(i);
        AddEvent(std::make_unique<SupportsThreatEvent>(ply, entry.square, target, threatNumber),
                 side, PieceSlotAt(ply, side, entry.piece, entry.square));
    }
}

// The whole mark is reset before the flag is set, so the value, target and number of an earlier
// threat do not linger. MarkCheck does the same, which means that the last call for a ply decides
// its kind.
void GameEventModel::MarkExchange(int ply) {
    if (PlyMark* mark = MarkSlot(ply)) {
        *mark = PlyMark();
        mark->flags = PlyMark::kExchange;
    }
}

void GameEventModel::MarkCheck(int ply) {
    if (PlyMark* mark = MarkSlot(ply)) {
        *mark = PlyMark();
        mark->flags = PlyMark::kCheck;
    }
}

bool GameEventModel::IsRecaptured(int ply, int piece, int square, int n) const {
    // Steps of two from ply + 1 visit only the other side's moves: for ply 10 and n = 2 these are
    // 11 and 13.
    for (int p = ply + 1; p < ply + 2 * n && p < plies; p += 2) {
        const Move& move = line.MoveAt(p);
        if (move.to == square && move.captured == piece)
            return true;
    }
    return false;
}

bool GameEventModel::MovesAgainFrom(int ply, int square, int n) const {
    // For ply 10, n = 2 looks at 12 alone and n = 3 at 12 and 14; n = 1 looks at none.
    for (int p = ply + 2; p < ply + 2 * n && p < plies; p += 2)
        if (line.MoveAt(p).from == square)
            return true;
    return false;
}

bool GameEventModel::IsFreeForComment(int ply) const {
    return ply >= 0 && ply < kTableSize && freeForComment[static_cast<std::size_t>(ply)];
}

bool GameEventModel::IsFreeForAdvanceComment(int ply) const {
    return ply >= 0 && ply < kTableSize && freeForAdvanceComment[static_cast<std::size_t>(ply)];
}

void GameEventModel::ClearFreeForComment(int ply) {
    if (ply >= 0 && ply < kTableSize)
        freeForComment[static_cast<std::size_t>(ply)] = false;
}

void GameEventModel::ClearFreeForAdvanceComment(int ply) {
    if (ply >= 0 && ply < kTableSize)
        freeForAdvanceComment[static_cast<std::size_t>(ply)] = false;
}

void GameEventModel::CollectMoveEvents() {
    for (int ply = 0; ply < plies; ++ply) {
        const Move& move = line.MoveAt(ply);
        const Board& board = line.BoardBefore(ply);
        const int piece = board[move.from];
        const int side = Piece::ColourOf(piece);
        // This lookup compares with move.from, so it must come before slotSquare is updated below.
        const int slot = PieceSlotOf(Piece::KindOf(piece), side, move.from);
        int capturedType = 0;
        if (IsMarkedCapture(move)) {
            // The board before the move still shows the captured piece on the target square. In an
            // en-passant capture that square is empty, and IsMarkedCapture leaves this case out.
            const int captured = board[move.to];
            const int capturedSide = Piece::ColourOf(captured);
            capturedType = Piece::KindOf(captured);
            AddEvent(std::make_unique<GetsCapturedEvent>(ply), capturedSide,
                     PieceSlotOf(capturedType, capturedSide, move.to));
            // With -1 the slot matches no square, so a later knight or rook there is not mistaken
            // for the captured one.
            auto& squares = slotSquare[static_cast<std::size_t>(capturedSide)];
            if (capturedType == Piece::kKnight)
                squares[squares[3] == move.to ? 3 : 4] = -1;
            if (capturedType == Piece::kRook)
                squares[squares[7] == move.to ? 7 : 8] = -1;
        }
        slotSquare[static_cast<std::size_t>(side)][static_cast<std::size_t>(slot)] = move.to;
        AddEvent(std::make_unique<RealMoveEvent>(ply, move.from, move.to, capturedType), side,
                 slot);
        FileCastlingRook(ply, move);
    }
}

// A Move has one from and one to square, which castling uses for the king, so the rook's step is
// filed as a second move event of the same ply. The rook's slot follows it: after White castles
// long, slot 7 stands on d1.
void GameEventModel::FileCastlingRook(int ply, const Move& move) {
    struct RookMove {
        std::uint8_t flag;
        int side;
        int slot;
        const char* from;
        const char* to;
    };
    static constexpr RookMove kRookMoves[] = {{MoveFlag::kWhiteShort, 0, 8, "h1", "f1"},
                                              {MoveFlag::kWhiteLong, 0, 7, "a1", "d1"},
                                              {MoveFlag::kBlackShort, 1, 8, "h8", "f8"},
                                              {MoveFlag::kBlackLong, 1, 7, "a8", "d8"}};
    for (const RookMove& rook : kRookMoves) {
        if ((move.special & rook.flag) == 0)
            continue;
        const int from = MakeSquare(rook.from[0] - 'a', rook.from[1] - '1');
        const int to = MakeSquare(rook.to[0] - 'a', rook.to[1] - '1');
        slotSquare[static_cast<std::size_t>(rook.side)][static_cast<std::size_t>(rook.slot)] =
            static_cast<std::int16_t>(to);
        AddEvent(std::make_unique<RealMoveEvent>(ply, from, to, 0), rook.side, rook.slot);
    }
}

void GameEventModel::CollectPositionEvents() {
    const std::unique_ptr<ChessPosition> position(line.GetStart().CloneChess());
    for (int ply = 0; ply < plies; ++ply) {
        const Move& move = line.MoveAt(ply);
        // Played before the test below, so the position stays in step with the line even when the
        // ply is skipped.
        position->DoMove(move);
        // Captures that are taken back at ply + 1 or ply + 3, and captures in the last four plies,
        // are passed over because the exchange may not be settled. In a line of 40 plies that end
        // zone starts at ply 36.
        if (IsMarkedCapture(move) &&
            (ply >= plies - 4 || IsRecaptured(ply, move.piece, move.to, 2)))
            continue;
        const int mover = Piece::ColourOf(move.piece);
        AddPawnPressure(ply, *position, 1 - mover);
        if (!IsMarkedCapture(move))
            AddPreparedAdvances(ply, *position, mover);
    }
}

void GameEventModel::AddPawnPressure(int ply, const ChessPosition& position, int pawnSide) {
    const Board& board = position.board;
    const int pawn = Piece::kPawn | (pawnSide == 1 ? Piece::kBlack : 0);
    for (int square = 0; square < 64; ++square) {
        const int rank = RankOfSquare(square);
        // Ranks count from 0 on White's side, so this keeps White pawns up to the fifth rank and
        // Black pawns down to the fourth.
        if (board[square] != pawn || (pawnSide == 0 ? rank > 4 : rank < 3))
            continue;
        Bitboard defenders = 0;
        Bitboard attackers = 0;
        FindAttackers(defenders, board, square, pawnSide == 1);
        FindAttackers(attackers, board, square, pawnSide == 0);
        if (HasPawn(board, defenders) || HasPawn(board, attackers))
            continue;
        const int a = CountBits64(attackers);
        const int u = CountBits64(defenders);
        const bool isolated = rank >= 2 && rank <= 5 && tracker.IsIsolated(ply + 1, square);
        const bool backward = tracker.IsBackward(ply + 1, square);
        const int threshold = isolated || backward ? 1 : 2;
        // A sound pawn needs two attackers, an isolated or backward one only one; it must also be
        // defended, by no more pieces than attack it. Two against two counts, one against one only
        // for a weak pawn, two against three never.
        if (a < threshold || u < 1 || a < u)
            continue;
        PawnPressureEvent event;
        event.ply = static_cast<std::int16_t>(ply);
        event.side = pawnSide;
        event.attackers = static_cast<std::int16_t>(a);
        event.defenders = static_cast<std::int16_t>(u);
        event.square = static_cast<std::uint8_t>(square);
        event.isolated = isolated;
        event.backward = backward;
        event.attackerSquares = attackers;
        event.defenderSquares = defenders;
        pawnPressure.push_back(event);
    }
}

void GameEventModel::AddPreparedAdvances(int ply, const ChessPosition& position, int pawnSide) {
    const int pawn = Piece::kPawn | (pawnSide == 1 ? Piece::kBlack : 0);
    for (int square = 0; square < 64; ++square) {
        const int rank = RankOfSquare(square);
        // A white pawn qualifies from the fourth to the seventh rank, a black one from the fifth
        // down to the second. Leaving out the last rank also keeps the front square, one number up
        // or down, on the same file.
        if (position.board[square] != pawn ||
            (pawnSide == 0 ? rank < 3 || rank == 7 : rank > 4 || rank == 0))
            continue;
        const int front = square + (pawnSide == 0 ? 1 : -1);
        if (position.board[front] != 0)
            continue;
        // The pawn is lifted from a copy so that a rook or queen behind it on the file counts as
        // controlling the square in front.
        Board without = position.board;
        without[square] = 0;
        const int own = CountAttackers(without, front, pawnSide == 1);
        const int enemy = CountAttackers(without, front, pawnSide == 0);
        // Only a contested square counts: two own against two enemy attackers qualifies, one
        // against two or two against none does not.
        if (own == 0 || enemy == 0 || own < enemy)
            continue;
        PrepareAdvanceEvent event;
        event.ply = static_cast<std::int16_t>(ply);
        event.side = pawnSide;
        event.ownControl = static_cast<std::int16_t>(own);
        event.enemyControl = static_cast<std::int16_t>(enemy);
        event.frontSquare = static_cast<std::uint8_t>(front);
        advances.push_back(event);
    }
}

int GameEventModel::KingSquareAt(int ply, int side) const {
    const int square = SquareOfSlotAt(ply, side, 1);
    if (square != 255)
        return square;
    // A king that has not moved yet stands where the board before the ply shows it.
    const Board& board = line.BoardBefore(std::min(ply, plies));
    const int king = Piece::kKing | (side == 1 ? Piece::kBlack : 0);
    for (int s = 0; s < 64; ++s)
        if (board[s] == king)
            return s;
    return 255;
}

void GameEventModel::FindInitiativeIntervals(
    int startPly, std::vector<std::unique_ptr<MoveInterval>>& intervals) const {
    constexpr int kActive = PlyMark::kExchange | PlyMark::kCheck | PlyMark::kThreat;
    int s = std::max(startPly, 0);
    // Unmarked plies are skipped so that a stretch opens on a threat, check or exchange, as long
    // as more than 12 plies remain.
    while (s < plies - 12 && (MarkAt(s).flags & kActive) == 0)
        ++s;
    while (s < plies) {
        std::array<int, 2> threats{}, threatSum{}, checks{}, quiet{}, forcing{};
        int mateThreats = 0;
        int i = s;
        // A stretch runs until both sides have three unmarked plies in total; these need not be
        // consecutive, and one side may exceed three while the other is still busy.
        for (; i < plies && (quiet[0] < 3 || quiet[1] < 3); ++i) {
            const int side = i % 2;
            const PlyMark& mark = MarkAt(i);
            if ((mark.flags & kActive) == 0)
                ++quiet[side];
            if (mark.flags & PlyMark::kThreat) {
                ++threats[side];
                threatSum[side] += mark.threatValue;
            } else if (mark.flags & PlyMark::kCheck) {
                ++checks[side];
            }
            if (mark.flags & PlyMark::kMateThreat)
                ++mateThreats;
            bool forcingMove = (mark.flags & (PlyMark::kCheck | PlyMark::kMateThreat)) != 0;
            if (!forcingMove && (mark.flags & PlyMark::kThreat) && mark.target != 255) {
                const int king = KingSquareAt(i, 1 - side);
                // File and rank distance are added: with the king on g8 a target on f7 gives 1 + 1
                // = 2 and is forcing, one on f6 gives 3 and is not.
                forcingMove = king != 255 &&
                              std::abs(FileOfSquare(king) - FileOfSquare(mark.target)) +
                                      std::abs(RankOfSquare(king) - RankOfSquare(mark.target)) <=
                                  2;
            }
            if (forcingMove)
                ++forcing[side];
        }
        const int end = i;
        bool found = false;
        if (end - s >= 12) {
            const int white = checks[0] + threats[0];
            const int black = checks[1] + threats[1];
            // A lead of three or more checks and threats is needed, so 5 against 2 passes and 5
            // against 3 does not.
            if (std::abs(white - black) > 2) {
                const int side = white > black ? 0 : 1;
                int first = s;
                if (first % 2 != side)
                    ++first;
                const int average = threats[side] == 0 ? 0 : threatSum[side] / threats[side];
                // An attack needs a mate threat by either side, and forcing moves plus checks of
                // at least 70% of the threats: with 5 threats that means 4.
                const int kind =
                    0.7 * threats[side] <= forcing[side] + checks[side] && mateThreats != 0
                        ? InitiativeInterval::kAttack
                        : InitiativeInterval::kInitiative;
                // Without threats the average is 0, so checks alone never make an interval.
                if (average > 100) {
                    intervals.push_back(std::make_unique<InitiativeInterval>(
                        first, end, kind, side, evaluations.GetEntry(end), average));
                    found = true;
                }
            }
        }
        // A stretch of 31 plies or more without a result is tried again from 15 plies further on:
        // from 20 to 60 the next start is 35. Otherwise the scan goes on behind the end, so the
        // intervals added here do not overlap.
        s = found || end - s < 31 ? end + 1 : s + 15;
        while (s < plies - 10 && (MarkAt(s).flags & kActive) == 0)
            ++s;
    }
}
