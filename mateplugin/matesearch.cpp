#include "mateplugin/matesearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <utility>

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
constexpr int kFlightTestOff = 8;
// Plies left from which the direct mate asks and tells the table of proven positions.
constexpr int kTabledFromPlies = 3;
// The direct mate's iteration that looks for mate in 4.
constexpr int kMateInFourIteration = 7;
// The defender's first replies in the probe are ordered as two plies before the mate: checks,
// captures and the history, without the costlier weighing further from the mate.
constexpr int kProbeOrderPlies = 2;
// The defender's replies, mated in the iteration before the last, that bring a root move
// forward in the last.
constexpr int kRepliesMatedToLead = 2;

// Brings the highest score to the front; the first move tried often settles the node.
void BestFirst(MateBoard& board, int begin, int end) {
    int best = begin;
    for (int i = begin + 1; i < end; ++i) {
        best = board.MoveAt(i).score > board.MoveAt(best).score ? i : best;
    }
    std::swap(board.MoveAt(begin), board.MoveAt(best));
}

// The first of the highest scores to the front, the moves before it moved up one place: with
// the rest sorted by SortByScore after it, the order is SortByScore's.
void FirstBestFirst(MateBoard& board, int begin, int end) {
    int best = begin;
    for (int i = begin + 1; i < end; ++i) {
        best = board.MoveAt(i).score > board.MoveAt(best).score ? i : best;
    }
    const MateMove move = board.MoveAt(best);
    for (int i = best; i > begin; --i) {
        board.MoveAt(i) = board.MoveAt(i - 1);
    }
    board.MoveAt(begin) = move;
}

// Highest score first, moves alike in their order (insertion sort: the lists are short).
void SortByScore(MateBoard& board, int begin, int end) {
    for (int i = begin + 1; i < end; ++i) {
        const MateMove move = board.MoveAt(i);
        int j = i;
        for (; j > begin && board.MoveAt(j - 1).score < move.score; --j) {
            board.MoveAt(j) = board.MoveAt(j - 1);
        }
        board.MoveAt(j) = move;
    }
}

// Value of the piece a move takes, for ordering.
int CapturedValue(const MateBoard& board, const MateMove& move) {
    constexpr int kValue[8] = {0, 0, 9, 3, 3, 5, 1, 0};
    if (move.flags & kFlagEnPassant) {
        return 1;
    }
    return kValue[KindOf(board.PieceAt(move.to))];
}

} // namespace

MateSearch::MateSearch(MateBoard& board, MateReporter& reporter, const std::atomic<bool>& stop)
    : board(board), reporter(reporter), stop(stop) {}

// Common start: counters and tables reset; the legal root moves in generation order.
bool MateSearch::StartRoot() {
    nodes = 0;
    rootCount = 0;
    repetitions = 0;
    board.ResetSearchTables();
    board.ResetPly();
    if (board.OpponentInCheck()) {
        return false;
    }
    const int begin = board.ListTop();
    board.GenerateMoves();
    for (int index = begin; index < board.ListTop(); ++index) {
        rootMoves[rootCount++] = index;
    }
    return true;
}

// The direct mate tries its root moves most promising first, the same order in every
// iteration: checks, then the moves that threaten mate at once (were the defender to pass, the
// next move would mate), then captures and promotions to a queen, then the rest; in each group
// the moves that leave the defender fewest replies first, moves alike in generation order. A
// quiet key of a game's mate mostly threatens mate, and a move that mates is proved in a small
// part of what refuting a move before it takes. Where the search goes no deeper than mate in 3,
// looking for the threats costs more than it saves, and they are not looked for.
void MateSearch::OrderRootMoves(bool byThreats) {
    std::array<int, kMoveListSize> rank{};
    for (int k = 0; k < rootCount; ++k) {
        const int index = rootMoves[k];
        const MateMove& move = board.MoveAt(index);
        const bool check = board.GivesCheck(move);
        const bool capture = (move.flags & (kFlagCapture | kFlagEnPassant)) != 0 ||
                             ((move.flags & kFlagPromotion) && move.promotion == kQueen);
        board.MakeMove(index);
        const int replies = board.CountLegalMoves();
        bool threat = false;
        if (byThreats && !check) {
            board.MakeNullMove();
            threat = MatesInOne();
            board.UnmakeNullMove();
        }
        board.UnmakeMove();
        const int group = check ? 0 : threat ? 1 : capture ? 2 : 3;
        rank[index] = group * 1000 + replies;
    }
    std::stable_sort(rootMoves.begin(), rootMoves.begin() + rootCount,
                     [&rank](int a, int b) { return rank[a] < rank[b]; });
}

// The order (of indices into the root moves) in which the last iteration from mate in 4 on
// searches: first the root moves after which the iteration before found at least two of the
// defender's replies mated before one escaped, most such replies first, then the others in
// their order; and ahead of all the root move that the probe finds. After a key of a mate in n
// the defender mostly loses its first replies to a mate in n - 1 already, whereas after
// another move the escape found before escapes again at once. Each move refuted before the
// key costs a search as deep as the mate.
std::array<int, kMoveListSize> MateSearch::LastIterationOrder(int plies) {
    std::array<int, kMoveListSize> order{};
    std::iota(order.begin(), order.begin() + rootCount, 0);
    const auto lead = [this](int k) {
        return rootRepliesMated[k] >= kRepliesMatedToLead ? rootRepliesMated[k] : 0;
    };
    std::stable_sort(order.begin(), order.begin() + rootCount,
                     [&lead](int a, int b) { return lead(a) > lead(b); });
    const int found = ProbeKey(order, plies);
    std::rotate(order.begin(), order.begin() + found, order.begin() + found + 1);
    return order;
}

// Before the last iteration: the place in the order of the first root move after which the
// attacker mates within the plies giving check with every further move, looked for with at
// most as many nodes as the iterations before took; 0 when none is found. A game's mate is
// mostly a run of checks after its key.
int MateSearch::ProbeKey(const std::array<int, kMoveListSize>& order, int plies) {
    nodeLimit = 2 * nodes;
    int found = 0;
    for (int n = 0; n < rootCount && !Stopped(); ++n) {
        if (MatesByChecksAfter(rootMoves[order[n]], plies)) {
            found = n;
            break;
        }
    }
    nodeLimit = kNoNodeLimit;
    return found;
}

// Makes the root move at the list index; true when the attacker then mates within the plies
// giving check with every further move.
bool MateSearch::MatesByChecksAfter(int index, int plies) {
    board.MakeMove(index);
    bool mated = false;
    if (board.InCheck()) {
        mated = DefenderMated(plies, DirectKind::CheckingThreat);
    } else {
        const int begin = board.ListTop();
        board.GenerateLegalMoves();
        const int end = board.ListTop();
        mated = begin != end;
        ScoreDefences(begin, end, kProbeOrderPlies);
        SortByScore(board, begin, end);
        for (int reply = begin; reply < end && mated && !Stopped(); ++reply) {
            board.MakeMove(reply);
            mated = AttackerMates(plies - 1, DirectKind::CheckingThreat);
            board.UnmakeMove();
            if (!mated && !Stopped()) {
                board.RecordCutoff(board.MoveAt(reply));
            }
        }
        board.SetListTop(begin);
    }
    board.UnmakeMove();
    return mated && !Stopped();
}

// Makes root move k, searches the defence with the move's killers, takes it back.
bool MateSearch::RootMoveMates(int k, int depth) {
    board.MakeMove(rootMoves[k]);
    board.InstallRootKillers(k);
    const DirectKind kind = options.heuristic ? DirectKind::Heuristic : DirectKind::Plain;
    repliesMated = 0;
    const bool mates = DefenderMated(depth, kind);
    rootRepliesMated[k] = repliesMated;
    board.SaveRootKillers(k);
    board.UnmakeMove();
    return mates;
}

// As RootMoveMates for the selfmate node; the score is the root side's.
int MateSearch::SelfmateRootMove(int k, int alpha, int beta, int depth) {
    board.MakeMove(rootMoves[k]);
    board.InstallRootKillers(k);
    const int score = -SelfmateNode(alpha, beta, depth);
    board.SaveRootKillers(k);
    board.UnmakeMove();
    return score;
}

// Iteration i looks for mates given by the move at ply i - 1 at the latest. Every root move
// that forces one is a solution; all of them share the iteration's mate score, since no
// earlier iteration found a mate.
int MateSearch::RunDirectMate(int limit) {
    if (!StartRoot()) {
        return 1;
    }
    proven.NewSearch();
    OrderRootMoves(limit > kMateInFourIteration);
    std::array<int, kMoveListSize> order{};
    std::iota(order.begin(), order.begin() + rootCount, 0);
    for (int i = 1; i < limit; i += 2) {
        const int j = kDirectWindowBase + (i - 1);
        bool found = false;
        if (i > 3) {
            reporter.ReportDepth(i);
        }
        if (i + 2 >= limit && i >= kMateInFourIteration) {
            order = LastIterationOrder(i - 1);
        }
        for (int n = 0; n < rootCount; ++n) {
            const int k = order[n];
            const MateMove& move = board.MoveAt(rootMoves[k]);
            if (j >= kDirectReportAllFrom) {
                reporter.ReportRootMove(move, n + 1, rootCount);
            }
            const bool mates = RootMoveMates(k, i - 1);
            if (Stopped()) {
                return 0;
            }
            if (!mates) {
                continue;
            }
            if (j <= kDirectReportedBefore) {
                if (options.heuristic) {
                    reporter.ReportRootMove(move, n + 1, rootCount);
                    reporter.ReportDepth(i);
                } else {
                    reporter.ReportDepth(i);
                    reporter.ReportRootMove(move, n + 1, rootCount);
                }
            }
            reporter.ReportSolution(-j, move);
            found = true;
        }
        if (found) {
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
            const int v = SelfmateRootMove(k, j, j + 1, i - 1);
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
//
// The attacker's nodes have an odd number of plies left, the defender's an even number: at 0
// the defender must stand mated. The node forms: plain; heuristic (flight-square and threat
// cuts at the defender's nodes); and the threat search in which every attacker move must check.
// A repetition, a stalemate and a cut count as escapes.

std::uint64_t MateSearch::KeyOf(DirectKind kind) const {
    constexpr std::uint64_t kKindKeys[] = {0, 0x9B05688C2B3E6C1Full, 0x1F83D9ABFB41BD6Bull};
    return board.Key() ^ kKindKeys[static_cast<int>(kind)];
}

// The attacker to move: true when one of its moves mates within the plies left.
bool MateSearch::AttackerMates(int depth, DirectKind kind) {
    ++nodes;
    if (board.IsRepetition()) {
        ++repetitions;
        return false;
    }
    if (depth == 1) {
        return MatesInOne();
    }
    const std::uint64_t key = KeyOf(kind);
    const bool growing = kind == DirectKind::Plain;
    MateMove hint;
    const ProvenPositions::Verdict known = proven.Look(key, depth, growing, hint);
    if (known != ProvenPositions::Verdict::Unknown) {
        return known == ProvenPositions::Verdict::Mates;
    }
    // A mate at once is the cheapest proof; it is a mate within any number of plies.
    if (MatesInOne()) {
        proven.StoreMate(key, depth, MateMove{});
        return true;
    }
    const std::int64_t repetitionsBefore = repetitions;
    const int begin = board.ListTop();
    board.GenerateLegalMoves();
    const int end = board.ListTop();
    ScoreAttacks(begin, end, hint, depth);
    BestFirst(board, begin, end);
    bool mates = false;
    MateMove proof;
    for (int index = begin; index < end && !mates; ++index) {
        if (index == begin + 1) {
            SortByScore(board, index, end);
        }
        board.MakeMove(index);
        mates = DefenderMated(depth - 1, kind);
        board.UnmakeMove();
        if (Stopped()) {
            break;
        }
        if (mates) {
            proof = board.MoveAt(index);
            board.RecordCutoff(proof);
            board.RecordAnswer(proof);
        }
    }
    board.SetListTop(begin);
    if (Stopped()) {
        return false;
    }
    if (mates) {
        proven.StoreMate(key, depth, proof);
    } else if (repetitions == repetitionsBefore) {
        proven.StoreEscape(key, depth, MateMove{});
    }
    return mates;
}

// The attacker to move with one ply left: a checking move after which the defender has no
// legal move. Of the moves listed, only the promotions, en-passant captures and castlings need
// a test for check.
bool MateSearch::MatesInOne() {
    const MateBoard::CheckSquares checks = board.ChecksOfSideToMove();
    const int begin = board.ListTop();
    board.GenerateCheckCandidates(checks);
    const int end = board.ListTop();
    bool mates = false;
    for (int index = begin; index < end && !mates; ++index) {
        const MateMove& move = board.MoveAt(index);
        const bool special = (move.flags & kSpecialFlags) != 0;
        if ((special && !board.GivesCheck(move, checks)) || board.OtherKingCanStepAfter(move)) {
            continue;
        }
        board.MakeMove(index);
        ++nodes;
        if (board.IsRepetition()) {
            ++repetitions;
        } else {
            mates = !board.HasLegalMove();
        }
        board.UnmakeMove();
        if (mates) {
            board.RecordCutoff(board.MoveAt(index));
        }
    }
    board.SetListTop(begin);
    return mates;
}

// Makes the defender's move at the list index; true when the attacker mates after it. The
// replies mated right after a root move are counted.
bool MateSearch::DefenceIsMated(int index, int depth, DirectKind kind) {
    board.MakeMove(index);
    const bool mated = AttackerMates(depth - 1, kind);
    board.UnmakeMove();
    if (mated && board.Ply() == 1) {
        ++repliesMated;
    }
    return mated;
}

// The defender to move: true when every move it has is mated within the plies left (with no
// move, when it stands in check).
bool MateSearch::DefenderMated(int depth, DirectKind kind) {
    ++nodes;
    // The table's entry is fetched while the repetition and check tests run.
    const std::uint64_t key = KeyOf(kind);
    if (depth >= 2) {
        proven.Prefetch(key, depth == 2);
    }
    if (board.IsRepetition()) {
        ++repetitions;
        return false;
    }
    if (depth == 0) {
        return board.InCheck() && !board.HasLegalMove();
    }
    // The plain node needs to know whether the defender stands in check only when it has no
    // move; the others decide on it at once.
    const bool inCheck = kind != DirectKind::Plain && board.InCheck();
    if (kind == DirectKind::CheckingThreat && !inCheck) {
        return false;
    }
    if (kind == DirectKind::Heuristic && DirectHeuristicCut(depth, inCheck)) {
        return false;
    }
    // Two plies before the mate the position goes to the table's small part for that depth,
    // without a move.
    const bool tabled = depth >= kTabledFromPlies;
    const bool twoPlies = depth == 2;
    const bool growing = kind == DirectKind::Plain;
    MateMove hint;
    const ProvenPositions::Verdict known = tabled     ? proven.Look(key, depth, growing, hint)
                                           : twoPlies ? proven.LookTwoPlies(key)
                                                      : ProvenPositions::Verdict::Unknown;
    if (known != ProvenPositions::Verdict::Unknown) {
        return known == ProvenPositions::Verdict::Mates;
    }
    const std::int64_t repetitionsBefore = repetitions;
    const int begin = board.ListTop();
    // The escapes that refuted before are tried before the other moves are generated: the
    // table's move, then (two plies before the mate) the ply's killers. Further from the mate
    // the other moves are weighed first (ScoreDefences).
    const KillerPair& killers = board.Killers(board.Ply());
    std::array<MateMove, 3> tried;
    int triedCount = 0;
    bool mated = true;
    MateMove escape;
    const std::array<const MateMove*, 3> escapesBefore = {&hint, &killers.first, &killers.second};
    const int escapesFirst = depth <= 2 ? 3 : 1;
    for (int i = 0; i < escapesFirst; ++i) {
        const MateMove* wanted = escapesBefore[i];
        MateMove move;
        if (!mated || !board.FindLegalMove(*wanted, move) ||
            std::any_of(tried.begin(), tried.begin() + triedCount,
                        [&move](const MateMove& other) { return other.SameAs(move); })) {
            continue;
        }
        const int index = board.ListMove(move);
        if (index < 0) {
            continue;
        }
        tried[triedCount++] = move;
        mated = DefenceIsMated(index, depth, kind);
        escape = move;
        board.SetListTop(begin);
    }
    if (mated && !Stopped()) {
        board.GenerateLegalMoves();
        const int end = board.ListTop();
        if (begin == end) {
            return board.InCheck();
        }
        ScoreDefences(begin, end, depth);
        // The first reply mostly escapes: the others are sorted only when it does not.
        FirstBestFirst(board, begin, end);
        for (int index = begin; index < end && mated && !Stopped(); ++index) {
            if (index == begin + 1) {
                SortByScore(board, index, end);
            }
            const MateMove& move = board.MoveAt(index);
            if (std::none_of(tried.begin(), tried.begin() + triedCount,
                             [&move](const MateMove& other) { return other.SameAs(move); })) {
                mated = DefenceIsMated(index, depth, kind);
                escape = move;
            }
        }
    }
    if (!mated && !Stopped()) {
        board.RecordCutoff(escape);
    }
    board.SetListTop(begin);
    if (Stopped()) {
        return false;
    }
    // A mate found stands whatever led there; an escape only when no repetition was met.
    const bool kept = mated || repetitions == repetitionsBefore;
    if (kept && twoPlies) {
        proven.StoreTwoPlies(key, mated);
    } else if (kept && tabled) {
        if (mated) {
            proven.StoreMate(key, depth, MateMove{});
        } else {
            proven.StoreEscape(key, depth, escape);
        }
    }
    return mated;
}

// The attacker's moves: the move that proved this position before, then the move that mated
// after the defender's last move elsewhere, the ply's killers, checks, captures by value and
// promotions, and the history; with more than three plies left, fewer replies of the defender
// first. After the defender's other replies the same mating move mostly works again, quiet or
// not, and each move tried before it costs a search of its own.
void MateSearch::ScoreAttacks(int begin, int end, const MateMove& hint, int depth) {
    const KillerPair& killers = board.Killers(board.Ply());
    const MateBoard::CheckSquares checks = board.ChecksOfSideToMove();
    for (int index = begin; index < end; ++index) {
        MateMove& move = board.MoveAt(index);
        int score = board.HistoryValue(move.from, move.to);
        if (board.GivesCheck(move, checks)) {
            score += 100000;
        }
        score += 1000 * CapturedValue(board, move);
        if (move.flags & kFlagPromotion) {
            score += move.promotion == kQueen ? 5000 : 1000;
        }
        if (board.IsAnswerToLast(move)) {
            score += 300000;
        }
        if (move.SameAs(killers.first)) {
            score += 150000;
        } else if (move.SameAs(killers.second)) {
            score += 140000;
        }
        if (depth > 3) {
            board.MakeMove(index);
            score -= 400 * board.CountLegalMoves();
            board.UnmakeMove();
        }
        if (move.SameAs(hint) && hint.from != hint.to) {
            score += 10000000;
        }
        move.score = score;
    }
}

// The defender's moves: captures by value and the history; further from the mate, the ply's
// killers, checks and the moves that leave the attacker fewest replies first.
void MateSearch::ScoreDefences(int begin, int end, int depth) {
    const KillerPair& killers = board.Killers(board.Ply());
    const MateBoard::CheckSquares checks = board.ChecksOfSideToMove();
    for (int index = begin; index < end; ++index) {
        MateMove& move = board.MoveAt(index);
        int score = board.HistoryValue(move.from, move.to) + 1000 * CapturedValue(board, move);
        if (board.GivesCheck(move, checks)) {
            score += 100000;
        }
        if (depth > 4) {
            if (move.SameAs(killers.first)) {
                score += 30000;
            } else if (move.SameAs(killers.second)) {
                score += 20000;
            }
            board.MakeMove(index);
            score -= 400 * board.CountLegalMoves();
            board.UnmakeMove();
        }
        move.score = score;
    }
}

// At a defender's node: a king with too many free flight squares, or an attacker without a
// mate threat, is not worth attacking further.
bool MateSearch::DirectHeuristicCut(int depth, bool inCheck) {
    if (options.kingSquares < kFlightTestOff && FlightSquareCut()) {
        return true;
    }
    const int threatDepth = options.threatDepth;
    if (!inCheck && threatDepth > 0 && depth > 2 * threatDepth) {
        board.MakeNullMove();
        const DirectKind threat =
            options.threatWithCheck ? DirectKind::CheckingThreat : DirectKind::Plain;
        const bool threatens = AttackerMates(2 * threatDepth - 1, threat);
        board.UnmakeNullMove();
        if (!threatens) {
            return true;
        }
    }
    return Stopped();
}

// More than the allowed number of destinations of the king of the side to move are free.
bool MateSearch::FlightSquareCut() {
    return board.KingMoveCount() > options.kingSquares;
}

// --- Selfmate -----------------------------------------------------------------------------

// Each side picks what is worst for itself: the side to be mated seeks the mate, the other
// side avoids giving it.
int MateSearch::SelfmateNode(int alpha, int beta, int depth) {
    ++nodes;
    const int ply = board.Ply();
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
        if (options.kingSquares < kFlightTestOff && FlightSquareCut()) {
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
        if (v < best) {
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

// Exhaustive: every line that ends in mate exactly at depth 0 is reported, in the order of
// the moves as generated.
int MateSearch::HelpmateNode(int depth) {
    ++nodes;
    const int ply = board.Ply();
    if (MaterialCut(depth)) {
        return 0;
    }
    if (depth == 0) {
        if (!board.InCheck() || board.IsRepetition() || board.HasLegalMove()) {
            return 0;
        }
        mateFound = true;
        reporter.ReportLine(ply - kMatedBase, board, nodes);
        return ply - kMatedBase;
    }
    if ((depth == 1 && LastPlyCut()) || board.IsRepetition()) {
        return 0;
    }
    int best = ply - kMatedBase;
    const int begin = board.ListTop();
    board.GenerateMoves();
    const int end = board.ListTop();
    for (int index = begin; index < end; ++index) {
        if (depth == 1 && !board.GivesCheck(board.MoveAt(index))) {
            continue; // the last move must give the mate
        }
        board.MakeMove(index);
        const int v = -HelpmateNode(depth - 1);
        board.UnmakeMove();
        best = v > best ? v : best;
        if (Stopped()) {
            break;
        }
    }
    board.SetListTop(begin);
    if (Stopped()) {
        return 0;
    }
    if (best == ply - kMatedBase) {
        return board.InCheck() ? best : 0;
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
    const SquareSet withoutKing = board.Occupied() & ~SquareBit(king);
    int blocked = 0;
    int free = 1;
    SquareSet neighbours = AttackTables::King(king);
    while (neighbours) {
        const int square = PopLowestSquare(neighbours);
        const std::uint8_t neighbour = board.PieceAt(square);
        if (neighbour != 0 && SideOf(neighbour) == mated) {
            ++blocked;
        } else if (!board.IsAttacked(square, mater, withoutKing)) {
            ++free;
        }
    }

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
