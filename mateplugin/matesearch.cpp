#include "mateplugin/matesearch.h"

#include <cstdlib>
#include <initializer_list>

namespace mate {

namespace {

// Window bases of the first iteration and the iteration from which every root move is
// reported as it begins (mate in 3 and deeper).
constexpr int kDirectWindowBase = -15998;
constexpr int kDirectReportAllFrom = -15995;
constexpr int kDirectReportedBefore = -15996;
constexpr int kSelfWindowBase = 15996;
constexpr int kSelfReportAllBelow = 15994;
constexpr int kNoSelfScore = 16000;
constexpr int kThreatBeta = 16000;
constexpr int kFlightTestOff = 8;

} // namespace

MateSearch::MateSearch(MateBoard& board, MateReporter& reporter, const std::atomic<bool>& stop)
    : board(board), reporter(reporter), stop(stop) {}

// Common start: counters and tables reset; the legal root moves in generation order.
bool MateSearch::StartRoot() {
    nodes = 0;
    rootCount = 0;
    board.ResetSearchTables();
    board.ResetPly();
    if (board.OpponentInCheck()) {
        return false;
    }
    const int begin = board.ListTop();
    board.GenerateMoves();
    const int end = board.ListTop();
    for (int index = begin; index < end; ++index) {
        board.MakeMove(index);
        const bool legal = !board.OpponentInCheck();
        board.UnmakeMove();
        if (legal) {
            rootMoves[rootCount++] = index;
        }
    }
    return true;
}

// Makes root move k, searches the reply with the move's killers, takes it back; the score is
// the root side's.
int MateSearch::SearchRootMove(int k, int alpha, int beta, int depth, bool selfmate) {
    board.MakeMove(rootMoves[k]);
    board.InstallRootKillers(k);
    const DirectKind kind = options.heuristic ? DirectKind::Heuristic : DirectKind::Plain;
    const int score =
        selfmate ? -SelfmateNode(alpha, beta, depth) : -DirectNode(alpha, beta, depth, kind);
    board.SaveRootKillers(k);
    board.UnmakeMove();
    return score;
}

int MateSearch::RunDirectMate(int limit) {
    if (!StartRoot()) {
        return 1;
    }
    for (int i = 1; i < limit; i += 2) {
        const int j = kDirectWindowBase + (i - 1);
        int best = 0;
        if (i > 3) {
            reporter.ReportDepth(i);
        }
        for (int k = 0; k < rootCount; ++k) {
            const MateMove& move = board.MoveAt(rootMoves[k]);
            if (j >= kDirectReportAllFrom) {
                reporter.ReportRootMove(move, k + 1, rootCount);
            }
            const int v = SearchRootMove(k, j, j + 1, i - 1, false);
            if (v > best) {
                best = v;
            }
            if (v > 0 && v == best && !Stopped()) {
                if (j <= kDirectReportedBefore) {
                    if (options.heuristic) {
                        reporter.ReportRootMove(move, k + 1, rootCount);
                        reporter.ReportDepth(i);
                    } else {
                        reporter.ReportDepth(i);
                        reporter.ReportRootMove(move, k + 1, rootCount);
                    }
                }
                reporter.ReportSolution(v, move);
            }
            if (Stopped()) {
                return 0;
            }
        }
        if (best != 0) {
            return 0;
        }
    }
    return 0;
}

int MateSearch::RunSelfmate(int limit) {
    if (!StartRoot()) {
        return 1;
    }
    for (int i = 2; i <= limit; i += 2) {
        const int j = kSelfWindowBase - (i - 2);
        int best = 0;
        if (i > 2) {
            reporter.ReportDepth(i);
        }
        for (int k = 0; k < rootCount; ++k) {
            const MateMove& move = board.MoveAt(rootMoves[k]);
            if (j < kSelfReportAllBelow) {
                reporter.ReportRootMove(move, k + 1, rootCount);
            }
            const int v = SearchRootMove(k, j, j + 1, i - 1, true);
            if (v < best) {
                best = v;
            }
            if (v < 0 && v == best && !Stopped()) {
                if (j >= kSelfReportAllBelow) {
                    reporter.ReportDepth(i);
                    reporter.ReportRootMove(move, k + 1, rootCount);
                }
                reporter.ReportSolution(v, move);
            }
            if (Stopped()) {
                return 0;
            }
        }
        if (best != 0) {
            return 0;
        }
    }
    return 0;
}

int MateSearch::RunHelpmate(int limit) {
    if (!StartRoot()) {
        return 1;
    }
    for (int i = 2; i <= limit; i += 2) {
        reporter.ReportDepth(i);
        mateFound = false;
        for (int k = 0; k < rootCount; ++k) {
            reporter.ReportRootMove(board.MoveAt(rootMoves[k]), k + 1, rootCount);
            board.MakeMove(rootMoves[k]);
            HelpmateNode(i - 1);
            board.UnmakeMove();
            if (Stopped()) {
                return 0;
            }
        }
        if (mateFound) {
            return 0;
        }
    }
    return 0;
}

// --- Direct mate --------------------------------------------------------------------------

// The direct-mate node in its three forms: plain; heuristic (flight-square and threat cuts
// at the defender's nodes); and the threat search in which every attacker move must check.
int MateSearch::DirectNode(int alpha, int beta, int depth, DirectKind kind) {
    ++nodes;
    const int ply = board.Ply();
    if (board.OpponentInCheck()) {
        return kIllegalBase - ply;
    }
    if (depth < 0 || board.IsRepetition()) {
        return 0;
    }
    bool inCheck = false;
    bool checkKnown = false;
    if (kind != DirectKind::Plain || depth == 0) {
        inCheck = board.InCheck();
        checkKnown = true;
    }
    if (depth == 0 && !inCheck) {
        return 0; // the mate must be given by the previous move
    }
    if (kind == DirectKind::CheckingThreat && (ply & 1) && !inCheck) {
        return 0;
    }
    if (kind == DirectKind::Heuristic && depth != 0 && (ply & 1) &&
        DirectHeuristicCut(depth, inCheck)) {
        return 0;
    }
    int best = ply - kMatedBase;
    const int begin = board.ListTop();
    board.GenerateMoves();
    const int end = board.ListTop();
    for (int index = board.SelectNext(begin, end); index >= 0;
         index = board.SelectNext(begin, end)) {
        if (depth == 1 && !board.CouldGiveCheck(board.MoveAt(index))) {
            continue;
        }
        board.MakeMove(index);
        const int v = -DirectNode(-beta, -alpha, depth - 1, kind);
        board.UnmakeMove();
        if (v > best) {
            best = v;
            if (v >= beta) {
                board.RecordCutoff(board.MoveAt(index));
                break;
            }
            if (v > alpha) {
                alpha = v;
            }
        }
        if (Stopped()) {
            break;
        }
    }
    board.SetListTop(begin);
    if (Stopped()) {
        return 0;
    }
    if (best == ply - kMatedBase) {
        if (!checkKnown) {
            inCheck = board.InCheck();
        }
        return inCheck ? best : 0;
    }
    return best;
}

// At a defender's node: a king with too many free flight squares, or an attacker without a
// mate threat, is not worth attacking further.
bool MateSearch::DirectHeuristicCut(int depth, bool inCheck) {
    if (options.kingSquares < kFlightTestOff && FlightSquareCut(board.SideToMove())) {
        return true;
    }
    const int threatDepth = options.threatDepth;
    if (!inCheck && threatDepth > 0 && depth > 2 * threatDepth) {
        board.MakeNullMove();
        const DirectKind threat =
            options.threatWithCheck ? DirectKind::CheckingThreat : DirectKind::Plain;
        const int v = DirectNode(0, kThreatBeta, 2 * threatDepth - 1, threat);
        board.UnmakeNullMove();
        if (v <= 0) {
            return true;
        }
    }
    return Stopped();
}

// More than the allowed number of the king's destinations are not attacked by the other side.
bool MateSearch::FlightSquareCut(int kingSide) {
    const int king = board.KingSquare(kingSide);
    const std::uint8_t piece = board.PieceAt(king);
    if (piece != (kKing | kingSide)) {
        return false;
    }
    const int begin = board.ListTop();
    board.GeneratePieceMoves(king);
    const int end = board.ListTop();
    board.Lift(king);
    int free = 0;
    for (int index = begin; index < end; ++index) {
        if (!board.IsAttacked(board.MoveAt(index).to, Opponent(kingSide))) {
            ++free;
        }
    }
    board.PutBack(king, piece);
    board.SetListTop(begin);
    return free > options.kingSquares;
}

// --- Selfmate -----------------------------------------------------------------------------

// Each side picks what is worst for itself: the side to be mated seeks the mate, the other
// side avoids giving it.
int MateSearch::SelfmateNode(int alpha, int beta, int depth) {
    ++nodes;
    const int ply = board.Ply();
    if (board.OpponentInCheck()) {
        return kIllegalBase - ply;
    }
    if (depth < 0) {
        return 0;
    }
    bool inCheck = false;
    if (depth == 0) {
        inCheck = board.InCheck();
        if (!inCheck) {
            return 0;
        }
    }
    if (board.IsRepetition()) {
        return 0;
    }
    if (options.heuristic && depth != 0 && board.SideToMove() == kBlack) {
        if (options.kingSquares < kFlightTestOff && FlightSquareCut(kBlack)) {
            return 0;
        }
        if (Stopped()) {
            return 0;
        }
    }
    int best = kNoSelfScore;
    const int begin = board.ListTop();
    board.GenerateMoves();
    const int end = board.ListTop();
    for (int index = board.SelectNext(begin, end); index >= 0;
         index = board.SelectNext(begin, end)) {
        board.MakeMove(index);
        const int v = -SelfmateNode(-beta, -alpha, depth - 1);
        board.UnmakeMove();
        if (v != ply - kMatedBase && v < best) {
            best = v;
            if (v <= alpha) {
                board.RecordCutoff(board.MoveAt(index));
                break;
            }
            if (v < beta) {
                beta = v;
            }
        }
        if (Stopped()) {
            break;
        }
    }
    board.SetListTop(begin);
    if (Stopped()) {
        return 0;
    }
    if (best != kNoSelfScore) {
        return best;
    }
    if (depth != 0) {
        inCheck = board.InCheck();
    }
    return inCheck ? ply - kMatedBase : 0;
}

// --- Helpmate -----------------------------------------------------------------------------

// Exhaustive: every line that ends in mate exactly at depth 0 is reported.
int MateSearch::HelpmateNode(int depth) {
    ++nodes;
    const int ply = board.Ply();
    if (board.OpponentInCheck()) {
        return kIllegalBase - ply;
    }
    if (depth < 0 || MaterialCut(depth)) {
        return 0;
    }
    bool inCheck = false;
    if (depth == 0) {
        inCheck = board.InCheck();
        if (!inCheck) {
            return 0;
        }
    }
    if ((depth == 1 && LastPlyCut()) || board.IsRepetition()) {
        return 0;
    }
    int best = ply - kMatedBase;
    const int begin = board.ListTop();
    board.GenerateMoves();
    const int end = board.ListTop();
    for (int index = begin; index < end; ++index) {
        if (depth == 1 && !board.CouldGiveCheck(board.MoveAt(index))) {
            continue;
        }
        board.MakeMove(index);
        const int v = -HelpmateNode(depth - 1);
        board.UnmakeMove();
        if (v > best) {
            best = v;
            if (depth == 0 && v == 0) {
                break; // a legal move: not mate
            }
        }
        if (Stopped()) {
            break;
        }
    }
    board.SetListTop(begin);
    if (Stopped()) {
        return 0;
    }
    if (best == ply - kMatedBase) {
        if (depth != 0) {
            return board.InCheck() ? best : 0;
        }
        mateFound = true;
        reporter.ReportLine(best, board, nodes);
    }
    return best;
}

// The cuts by material are written for the side that gives the mate (the side not to move
// at the problem position) against the king of the side that is mated.
int MateSearch::KingDistance() const {
    const int a = board.KingSquare(kWhite);
    const int b = board.KingSquare(kBlack);
    const int files = std::abs(FileOf(a) - FileOf(b));
    const int ranks = std::abs(RankOf(a) - RankOf(b));
    return files > ranks ? files : ranks;
}

bool MateSearch::KingDistanceCut(int depth) const {
    return KingDistance() > depth + 2;
}

bool MateSearch::MaterialCut(int depth) const {
    const int mater = Opponent(board.RootSide());
    const int materTotal = board.Total(mater);
    const int matedTotal = board.Total(board.RootSide());
    if (materTotal == 1) {
        return true;
    }
    if (materTotal == 2) {
        return OnePieceCut(depth, matedTotal);
    }
    if (materTotal == 3) {
        return TwoPieceCut(depth, matedTotal);
    }
    return false;
}

bool MateSearch::OnePieceCut(int depth, int matedTotal) const {
    const int mater = Opponent(board.RootSide());
    const int mated = board.RootSide();
    const int matedKing = board.KingSquare(mated);
    const int h = depth / 2;
    const bool edgeFar = MateBoard::EdgeDistance(matedKing) > h;
    const bool cornerFar = MateBoard::CornerDistance(matedKing) > h;
    auto has = [this](int side, int kind) { return board.Count(kind | side) > 0; };
    if (has(mater, kPawn)) {
        return matedTotal <= 2 && edgeFar;
    }
    if (has(mater, kBishop) || has(mater, kKnight)) {
        const bool bishop = has(mater, kBishop);
        if (matedTotal == 1) {
            return true;
        }
        if (matedTotal == 2) {
            if (cornerFar) {
                return true;
            }
            const bool helper =
                has(mated, bishop ? kKnight : kRook) || has(mated, kBishop) || has(mated, kPawn);
            return !helper || KingDistanceCut(depth);
        }
        if (matedTotal == 3) {
            if (edgeFar) {
                return true;
            }
            return bishop ? cornerFar && KingDistanceCut(depth) : KingDistanceCut(depth);
        }
        return false;
    }
    if (has(mater, kRook)) {
        if (matedTotal <= 2) {
            return edgeFar || KingDistanceCut(depth);
        }
        if (matedTotal == 3) {
            return edgeFar || (cornerFar && KingDistanceCut(depth));
        }
        return false;
    }
    if (has(mater, kQueen)) {
        if (matedTotal == 1) {
            return edgeFar || KingDistanceCut(depth);
        }
        if (matedTotal == 2) {
            return edgeFar || (cornerFar && KingDistanceCut(depth));
        }
        if (matedTotal == 3) {
            return edgeFar && KingDistanceCut(depth);
        }
    }
    return false;
}

bool MateSearch::TwoPieceCut(int depth, int matedTotal) const {
    const int mater = Opponent(board.RootSide());
    const int knights = board.Count(kKnight | mater);
    const int minors = knights + board.Count(kBishop | mater);
    if (minors < 2) {
        return false;
    }
    const int matedKing = board.KingSquare(board.RootSide());
    const int h = depth / 2;
    const bool edgeFar = MateBoard::EdgeDistance(matedKing) > h;
    const bool cornerFar = MateBoard::CornerDistance(matedKing) > h;
    if (matedTotal == 1) {
        if (knights >= 2) {
            return cornerFar || KingDistanceCut(depth);
        }
        return edgeFar || KingDistanceCut(depth);
    }
    if (matedTotal == 2) {
        return edgeFar || ((cornerFar || knights >= 2) && KingDistanceCut(depth));
    }
    if (matedTotal == 3) {
        return edgeFar && KingDistanceCut(depth);
    }
    return false;
}

// One ply before the mate: the mated king's neighbourhood must be tight enough for the
// material that is to mate it.
bool MateSearch::LastPlyCut() {
    const int mater = Opponent(board.RootSide());
    const int mated = board.RootSide();
    const int king = board.KingSquare(mated);
    const std::uint8_t piece = board.PieceAt(king);
    int blocked = 0;
    int free = 1;
    board.Lift(king);
    for (int step : {-9, -8, -7, -1, 1, 7, 8, 9}) {
        if (!MateBoard::CanStep(king, step)) {
            continue;
        }
        const std::uint8_t neighbour = board.PieceAt(king + step);
        if (neighbour != 0 && SideOf(neighbour) == mated) {
            ++blocked;
        } else if (!board.IsAttacked(king + step, mater)) {
            ++free;
        }
    }
    board.PutBack(king, piece);

    const int materTotal = board.Total(mater);
    const int queens = board.Count(kQueen | mater);
    const int pawns = board.Count(kPawn | mater);
    const int rooks = board.Count(kRook | mater);
    const int bishops = board.Count(kBishop | mater);
    const int knights = board.Count(kKnight | mater);
    const int minors = knights + bishops;
    if (free > 6) {
        return true;
    }
    if (queens == 0 && pawns == 0) {
        if (free > 4 || (rooks == 0 && bishops == 0 && free > 2)) {
            return true;
        }
    }
    if (materTotal == 1 + pawns && pawns > 0 && free > 1) {
        const int seventh = mater == kWhite ? 6 : 1;
        bool pawnOnSeventh = false;
        for (int file = 0; file < 8; ++file) {
            pawnOnSeventh |= board.PieceAt(file * 8 + seventh) == (kPawn | mater);
        }
        if (!pawnOnSeventh) {
            return true;
        }
    }
    if (blocked >= 2 || materTotal >= 4) {
        return false;
    }
    const int kingDistance = KingDistance();
    if (materTotal <= 2) {
        return minors >= 1 || kingDistance > 2;
    }
    if (minors < 2) {
        return false;
    }
    if (blocked == 0) {
        const int distance =
            knights >= 2 ? MateBoard::CornerDistance(king) : MateBoard::EdgeDistance(king);
        return !(distance == 0 && kingDistance <= 2);
    }
    if (MateBoard::EdgeDistance(king) != 0) {
        return true;
    }
    return MateBoard::CornerDistance(king) != 0 && kingDistance > 2;
}

} // namespace mate
