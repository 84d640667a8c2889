/*
 * Finds the best move by iterative deepening with alpha-beta search and manages the thinking time
 * as it goes. Search orders the root moves, then runs RootSingle or RootMulti once per depth;
 * these reach NodeSearch through SearchRootMove, and NodeSearch ends in Quiesce when its depth
 * runs out. Scores are from the side to move and are negated at each step down. The calls share
 * the board, the table, the pv rows and the control block, whose stop flag makes the tree unwind
 * with values that mean nothing. StartClock has to precede a search, since the limits are measured
 * from it.
 */
#include "app/tactics/enginesearcher.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "app/tactics/engineboard.h"
#include "app/tactics/engineevaluator.h"
#include "app/tactics/enginehashtable.h"

namespace engine {

namespace {

// Depth is counted in 1/128 ply, so extensions smaller than a ply can add up along a line.
constexpr int kPly = 128;
constexpr int kMaxPly = 58;
constexpr int kWidenSteps[3] = {80, 400, 31999};

// Check extensions in 1/128 ply by the mask: 1 one legal evasion, 2 none wins material,
// 4 at most two keep it level, 8 none keeps it level, 16 double check, 32 the checker is safe.
constexpr int kCheckExtension[64] = {
    32,  0, 128, 128, 64,  0, 128, 128, 0, 0, 0, 0, 48,  128, 128, 128,
    128, 0, 192, 256, 160, 0, 256, 256, 0, 0, 0, 0, 128, 256, 256, 256,
    48,  0, 85,  256, 96,  0, 128, 160, 0, 0, 0, 0, 96,  192, 192, 256,
    256, 0, 256, 256, 256, 0, 256, 256, 0, 0, 0, 0, 256, 256, 256, 256};

// Runs 1, 3, 7 up to 63 at five plies, then 128 at six and 4096 at eleven, and stays at 8192 from
// twelve on.
int HistoryBonus(int plies) {
    static constexpr int kSmall[6] = {1, 3, 7, 15, 31, 63};
    if (plies < 0)
        return 1;
    if (plies < 6)
        return kSmall[plies];
    if (plies >= 12)
        return 8192;
    return 128 << (plies - 6);
}

int Clamp(int v) {
    return std::clamp(v, -kMated, kWindowHigh);
}

} // namespace

// ---- control ----

std::int64_t (*SearchControl::sharedClock)() = nullptr;

// The instance's own clock wins over the shared one. The fallback counts hundredths of a second on
// a clock that never runs backwards; budgets have to be in the unit of the clock in use.
std::int64_t SearchControl::Now() const {
    if (clock)
        return clock();
    if (sharedClock)
        return sharedClock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 10;
}

// A budget of 300 puts softA at 150, softB at 200 and hard at 300 after the start. With a budget
// of zero or less, hard still lies one tick after the start.
void SearchControl::StartClock(std::int64_t budget) {
    start = Now();
    hard = budget <= 0 ? start + 1 : start + budget;
    softB = start + 2 * budget / 3;
    softA = start + budget / 2;
    iterationsDone = 0;
    stop = false;
    stopReason = 0;
}

// Scales the distance from the start, so repeated calls compound. With a budget of 300, 260
// percent would move softB from 200 to 520, and the cap brings it back to 300; hard itself stays
// put. Shrinking needs no cap.
void SearchControl::Rescale(int percent) {
    softA = start + (softA - start) * percent / 100;
    softB = start + (softB - start) * percent / 100;
    if (percent >= 100) {
        softB = std::min(softB, hard);
        softA = std::min(softA, softB);
    }
}

// ---- searcher ----

EngineSearcher::EngineSearcher(SearchControl& control, EngineBoard& board,
                               EngineEvaluator& evaluator, EngineHashTable& table)
    : control(control), board(board), evaluator(evaluator), table(table) {}

int EngineSearcher::SideEval() {
    const int v = evaluator.Evaluate(board);
    return board.Side() == 0 ? v : -v;
}

// Evaluate and Search both start here, so a static evaluation also moves the table on by one
// generation and ages the history. Afterwards rootMoves is sorted with the most promising move
// first.
void EngineSearcher::Prepare() {
    board.nodes = 0;
    totalNodes = 0;
    clockCountdown = 5000;
    dampCountdown = 255;
    damping = 200;
    deepest = 0;
    unchanged = 0;
    table.NewSearch();
    board.AgeHistory();
    rootCount = board.GenerateLegal(rootMoves);
    const int own = board.KingSquare(board.Side());
    for (int i = 0; i < rootCount; ++i) {
        const EngineMove m = rootMoves[i];
        auto distance = [](int a, int b) {
            return std::max(std::abs(FileOf(a) - FileOf(b)), std::abs(RankOf(a) - RankOf(b)));
        };
        // ExchangeOnSquare is negative for a piece that can be won where it stands, so subtracting
        // it favours moving that piece away: a value of -330 adds 330. The king distances, at most
        // 7 each, separate otherwise equal moves.
        rootScores[i] = board.Exchange(m) - board.ExchangeOnSquare(m.from) - distance(m.from, own) -
                        distance(m.to, own);
    }
    // Insertion sort, highest first; the strict comparison keeps equal moves in generated order.
    for (int i = 1; i < rootCount; ++i) {
        const EngineMove m = rootMoves[i];
        const std::int32_t s = rootScores[i];
        int j = i;
        for (; j > 0 && rootScores[j - 1] < s; --j) {
            rootMoves[j] = rootMoves[j - 1];
            rootScores[j] = rootScores[j - 1];
        }
        rootMoves[j] = m;
        rootScores[j] = s;
    }
    // A line ends at its first kNoMove, so this empties every row.
    for (auto& row : pv)
        row[0] = kNoMove;
    rootLine[0] = kNoMove;
}

int EngineSearcher::Evaluate() {
    Prepare();
    int score;
    if (board.CanCaptureKing())
        score = kKingCapture;
    else if (rootCount > 0)
        score = SideEval();
    else
        score = board.InCheck() ? -kMated : 0;
    rootLine[0] = kNoMove;
    // Mate scores are moved 2000 toward zero for the callback only; the returned score keeps the
    // internal scale. ReportLine does the same.
    if (control.onLine)
        control.onLine("", score >= kMateBound    ? score - 2000
                           : score <= -kMateBound ? score + 2000
                                                  : score);
    return score;
}

// Puts the move in front of the line the child left in row ply + 1, so it must run before another
// child is searched. At most 60 moves are copied, which leaves index 61 for the terminator.
void EngineSearcher::UpdateLine(int ply, EngineMove move) {
    pv[ply][0] = move;
    int i = 0;
    if (ply + 1 < 62) {
        for (; i < 60 && !pv[ply + 1][i].IsNone(); ++i)
            pv[ply][i + 1] = pv[ply + 1][i];
    }
    pv[ply][std::min(i + 1, 61)] = kNoMove;
}

// Writes rootLine, not pv, so the text is the last accepted line. It ends at a null move, which
// NodeSearch records where passing was enough, and it is cut between moves to stay within 380
// characters.
void EngineSearcher::ReportLine(int score) {
    std::string text;
    for (int i = 0; i < 62 && !rootLine[i].IsNone() && !rootLine[i].IsNull(); ++i) {
        const std::string move = rootLine[i].ToText();
        if (text.size() + move.size() + 1 > 380)
            break;
        if (!text.empty())
            text += ' ';
        text += move;
    }
    const int reported = score >= kMateBound    ? score - 2000
                         : score <= -kMateBound ? score + 2000
                                                : score;
    if (control.onLine)
        control.onLine(text, reported);
}

// Looks back two plies at a time, as only those positions have the same side to move; one earlier
// occurrence is enough. Fewer than four reversible plies cannot lead back to a position. The
// current key must not be pushed yet, or the offsets would be one off.
bool EngineSearcher::Repeats() const {
    const int counter = board.State().reversible;
    if (counter <= 3)
        return false;
    const std::uint64_t key = board.State().key;
    for (int k = 2; k <= counter && k <= control.keyCount; k += 2) {
        if (control.keys[control.keyCount - k] == key)
            return true;
    }
    return false;
}

void EngineSearcher::PushKey() {
    if (control.keyCount < SearchControl::kKeyCapacity)
        control.keys[control.keyCount] = board.State().key;
    ++control.keyCount;
}

// The side to move's greatest single loss if its pieces were captured where they stand: values of
// -230 and -100 give 230, not 330. Pawns and the king are left out, and 32 ends the piece list.
int EngineSearcher::Threat() const {
    int worst = 0;
    const int s = board.Side();
    for (int e = board.Head(s); e != 32; e = board.Entry(e).next) {
        const PieceListEntry& entry = board.Entry(e);
        if ((entry.piece & 7) == kPawn || (entry.piece & 7) == kKing)
            continue;
        worst = std::max(worst, -board.ExchangeOnSquare(entry.square));
    }
    return worst;
}

// Reads the clock on one call in 5000 and otherwise passes on the stop flag. The hard limit
// applies once three iterations are done, and twice the budget once two are done, so a finished
// iteration is there to fall back on.
bool EngineSearcher::ClockInTree() {
    if (--clockCountdown > 0)
        return control.stop;
    clockCountdown = 5000;
    const std::int64_t now = control.Now();
    if ((now >= control.hard && control.iterationsDone > 2) ||
        (now - control.start >= 2 * (control.hard - control.start) && control.iterationsDone > 1)) {
        control.stop = true;
        control.stopReason = 2;
    }
    return control.stop;
}

// Runs between root moves, where softB can end the search as well, but only while deepEnough
// holds; hard ends it at any depth.
bool EngineSearcher::ClockAtRoot() const {
    const std::int64_t now = control.Now();
    if (now >= control.hard || (now >= control.softB && control.deepEnough)) {
        control.stop = true;
        control.stopReason = 2;
    }
    return control.stop;
}

// Answers the extra depth earned by the move just played, in 1/128 ply. In check the table alone
// decides; otherwise the first reason that applies wins, so the order of the tests matters.
int EngineSearcher::Extension(bool inCheck) {
    if (!control.extensions)
        return 0;
    const PlyMoveList& here = board.PlyList();
    if (inCheck) {
        int mask = 0;
        if (here.evasions == 1)
            mask |= 1;
        if (here.evasionsPositive == 0)
            mask |= 2;
        if (here.evasionsZero <= 2)
            mask |= 4;
        // No level evasion sets both 4 and 8, so the table cells with 8 but not 4 are never
        // reached and hold 0.
        if (here.evasionsZero == 0)
            mask |= 8;
        const int s = board.Side();
        // Attack masks have one bit per piece-list slot, and a side's sixteen slots start at side
        // * 16.
        const std::uint16_t checkers = board.Attackers(s ^ 1, board.KingSquare(s));
        if (Tables().bitCount[checkers] >= 2)
            mask |= 16;
        else if (checkers) {
            const int square = board.Entry((s ^ 1) * 16 + Tables().lowBit[checkers]).square;
            if (board.ExchangeOnSquare(square) >= 0)
                mask |= 32;
        }
        // One evasion that keeps level but wins nothing, against a checker safe on its square,
        // gives 1 + 2 + 4 + 32 = 39 and so 160, a ply and a quarter.
        return kCheckExtension[mask];
    }
    const int ply = board.Ply();
    if (ply < 1)
        return 0;
    const EngineMove last = board.PlyListAt(ply - 1).played;
    if (last.IsNone() || last.IsNull())
        return 0;
    const int mover = board.Side() ^ 1;
    if ((last.piece & 7) == kPawn && !last.IsPromotion()) {
        // Ranks are counted from the mover's side, so 6 is one step before promotion: a white pawn
        // on e7 or a black one on d2.
        const int rel = mover == 0 ? RankOf(last.to) : 7 - RankOf(last.to);
        if (rel == 6)
            return 90;
        const PawnInfo& info = board.Pawns();
        const int f = FileOf(last.to);
        const int most = mover == 0 ? info.whiteMost[f] : info.blackMost[f];
        if ((info.passedFiles[mover] & (1 << f)) && most == last.to &&
            board.ExchangeOnSquare(last.to) >= 0)
            return 90;
    }
    if (board.Pawns().onSeventh[mover]) {
        const int extension = PromotionThreat(last);
        if (extension)
            return extension;
    }
    if (ply > 1 && last.IsCapture()) {
        const EngineMove previous = board.PlyListAt(ply - 2).played;
        if (!previous.IsNone() && !previous.IsNull() && previous.IsCapture()) {
            const int a = kPieceValue[last.Captured()];
            const int b = kPieceValue[previous.Captured()];
            // Equal values on one square are a recapture: a full ply when neither side attacks the
            // square any more, 96 while the exchange may go on. On different squares, equal pieces
            // of 330 or more get 32; bishop and knight count as equal.
            if (a == b) {
                if (last.to == previous.to)
                    return (board.Attackers(0, last.to) | board.Attackers(1, last.to)) == 0 ? 128
                                                                                            : 96;
                if (a >= 330)
                    return 32;
            }
            // An exchange that left the material as it was four plies ago, both pieces safe.
            if (ply >= 4 && last.to != previous.to &&
                board.State().balance == board.StateAt(ply - 4).balance &&
                board.ExchangeOnSquare(last.to) >= 0 && board.ExchangeOnSquare(previous.to) >= 0)
                return 96;
        }
    }
    return TempoThreat(last);
}

// Checks each pawn of the mover one step from promotion for two signs: the side to move has fewer
// defenders of the promotion square than before the last move, or the mover has more attackers on
// it than two plies ago.
int EngineSearcher::PromotionThreat(EngineMove last) const {
    const int ply = board.Ply();
    const int s = board.Side();
    const int mover = s ^ 1;
    const int seventh = mover == 0 ? 6 : 1;
    const std::uint64_t pawns = board.Pawns().pawns[mover];
    for (int f = 0; f < 8; ++f) {
        if (!(pawns & (1ULL << (f * 8 + seventh))))
            continue;
        const int promotion = (f << 4) | (mover == 0 ? 7 : 0);
        const int defendersNow = Tables().bitCount[board.Attackers(s, promotion)];
        // Bit 3 of an on-board square number is always clear, so the attack table keeps the side
        // there: h8 is 0x77 for White and 0x7F for Black.
        const int defendersBefore =
            Tables().bitCount[board.StateAt(ply - 1).attacks[promotion | (s << 3)]];
        if (defendersNow < defendersBefore) {
            // The last move took a defender of the promotion square away.
            if (last.IsCapture() || board.ExchangeOnSquare(last.to) >= 0)
                return 96;
            continue;
        }
        if (board.PieceAt(promotion) != kEmpty || ply <= 1)
            continue;
        const int attackersNow = Tables().bitCount[board.Attackers(mover, promotion)];
        const int attackersBefore =
            Tables().bitCount[board.StateAt(ply - 2).attacks[promotion | (mover << 3)]];
        const int from = (f << 4) | seventh;
        // Tries the queen promotion as an exchange; it counts only if it loses no material and the
        // piece just moved is not lost either.
        if (attackersNow > attackersBefore &&
            board.Exchange(
                EngineMove(from, kQueen | (mover << 3), promotion, kPromotionBit | kEmpty)) >= 0 &&
            board.ExchangeOnSquare(last.to) >= 0)
            return 96;
    }
    return 0;
}

int EngineSearcher::TempoThreat(EngineMove last) const {
    const int ply = board.Ply();
    if (ply < 2 || !last.IsQuiet() || (last.piece & 7) == kPawn)
        return 0;
    const int s = board.Side();
    const int mover = s ^ 1;
    // The piece went to a square the side to move does not attack and left one that the side
    // to move's previous move newly attacked.
    if (board.Attackers(s, last.to) != 0 ||
        board.Attackers(s, last.from) <= board.StateAt(ply - 2).attacks[last.from | (s << 3)])
        return 0;
    const EngineMove previous = board.PlyListAt(ply - 2).played;
    if (previous.IsNone() || previous.IsNull())
        return 0;
    // The piece that made the threat is itself attacked and undefended, so the retreat was not
    // forced.
    if (board.Attackers(mover, previous.to) != 0 && board.Attackers(s, previous.to) == 0)
        return 0;
    // Only an attacker cheaper than the piece counts: a rook chased by a pawn, 100 against 560,
    // gives 64, while one attacked only by a queen gives 0.
    int cheapest = kPieceValue[kKing];
    for (std::uint16_t bits = board.Attackers(s, last.from); bits; bits &= bits - 1) {
        const int entry = (s << 4) | Tables().lowBit[bits];
        cheapest = std::min(cheapest, kPieceValue[board.Entry(entry).piece]);
    }
    if (cheapest >= kPieceValue[last.piece])
        return 0;
    const int kind = last.piece & 7;
    return kind == kKnight || kind == kQueen ? 32 : 64;
}

// Searches on without a depth count until the picker has no move left or beta is reached; kMaxPly
// is the only depth limit. Out of check, the static value s is a floor, since the side to move may
// decline to capture. The result can lie outside the window.
int EngineSearcher::Quiesce(int alpha, int beta) {
    const int ply = board.Ply();
    pv[ply][0] = kNoMove;
    if (board.CanCaptureKing())
        return kKingCapture - ply;
    if (ply > deepest) {
        if (ply >= kMaxPly)
            return 0;
        deepest = ply;
        if (control.onDepth)
            control.onDepth(iterationDepth, deepest);
    }
    if (ply >= kMaxPly)
        return 0;
    const int alphaIn = alpha;
    const bool inCheck = board.InCheck();
    const int s = SideEval();
    int best;
    if (!inCheck) {
        if (s >= beta)
            return s;
        if (s > alpha)
            alpha = s;
        best = s;
        board.BeginPicking(true, kNoMove);
    } else {
        board.BeginPicking(true, kNoMove);
        const PlyMoveList& here = board.PlyList();
        if (here.evasionsPositive == 0 && s + 60 <= alpha)
            return s;
        // In check, s is accepted only when it exceeds beta by at least 60 plus the largest
        // threatened loss: with beta 0 and a threat of 30, s must be 90 or more. The loop below
        // then ends before playing a move. Otherwise best starts as a mate score, which an evasion
        // has to improve.
        if ((here.evasionsPositive == 0 && here.evasionsZero == 0) || Threat() > s - beta - 60) {
            best = ply - kMated;
        } else {
            best = s;
            if (s > alpha)
                alpha = s;
        }
    }
    std::int32_t score = 0;
    for (EngineMove move = board.NextMove(score); !move.IsNone() && best < beta;
         move = board.NextMove(score)) {
        // Drops moves that stay 180 or more short of alpha. With s 0, alpha 200 and score 0 a move
        // is skipped, unless it uncovers a check, or gives one directly and captures enough: a
        // knight gives 330 - 20 = 310, above 200. Evasions are not dropped.
        if (s + score + 180 <= alpha && score < 100 && !board.UncoversCheck(move)) {
            const bool checkWorthIt = score >= 0 && s + kPieceValue[move.Captured()] - 20 > alpha &&
                                      board.GivesDirectCheck(move);
            if (!checkWorthIt && !inCheck)
                continue;
        }
        board.MakeMove(move);
        const int value = -Quiesce(-beta, -alpha);
        board.UnmakeMove();
        if (value > best) {
            best = value;
            UpdateLine(ply, move);
            if (value > alpha)
                alpha = value;
        }
    }
    (void)alphaIn;
    return best;
}

// Searches one node to depth h, in 1/128 ply. The steps build on each other: draws, extensions,
// static pruning, table, quiescence, clock, null move, then the moves. Once control.stop is set,
// the 0 it returns is no score, so callers test the flag before using it.
int EngineSearcher::NodeSearch(int h, int alpha, int beta, bool nullAllowed) {
    const int ply = board.Ply();
    pv[ply][0] = kNoMove;
    if (board.CanCaptureKing()) {
        --board.nodes;
        return kKingCapture - ply;
    }
    // Tested before PushKey, as Repeats expects the current key to be absent. Exactly 100
    // reversible plies are still searched.
    if (board.State().reversible > 100 || Repeats())
        return 0;
    if (ply >= kMaxPly)
        return 0;
    // From here on every return needs a PopKey first, or the key history that Repeats reads goes
    // out of step.
    PushKey();
    const int alphaIn = alpha, betaIn = beta;
    const bool inCheck = board.InCheck();
    // Picking starts before Extension, which reads the evasion counts in the ply list. Further
    // down only the hash move is handed to this running picker.
    if (inCheck)
        board.BeginPicking(false, kNoMove);
    int extension = Extension(inCheck);
    if (extension) {
        // Holds back long extended lines: half beyond twice the iteration depth, otherwise scaled
        // down once damping passes 256. With damping 320, an extension of 128 becomes 102.
        if (ply > 2 * iterationDepth)
            extension /= 2;
        else if (damping > 256)
            extension = extension * 256 / damping;
    }
    // An extension of 256 would wrap to 0 in a byte.
    extensionGiven[ply] = static_cast<std::uint8_t>(std::min(extension, 255));
    h += extension;
    // A node in check keeps at least one full ply, so its evasions go through the move loop and
    // not through Quiesce.
    if (inCheck && h < kPly)
        h = kPly;

    bool futility = false;
    int margin = 0;
    if (h >= kPly && h < 2 * kPly && !inCheck && extension == 0) {
        const int v = SideEval();
        // With under two plies left, a static value 50 above beta even after the largest
        // threatened loss sends the node to quiescence: beta 0, v 150 and a threat of 80 qualify,
        // as 80 <= 100.
        if (v - 50 >= beta && Threat() <= v - beta - 50)
            h -= kPly;
        // Marks the node for skipping moves in the loop; margin is the gain a move needs to reach
        // alpha.
        if (v + 170 <= alpha && alpha > -kMateBound) {
            futility = true;
            margin = alpha - v;
        }
    }

    HashEntry entry;
    EngineMove hashMove = kNoMove;
    std::uint8_t flags = 0;
    const std::uint64_t key = board.State().key;
    if (table.Probe(key, entry)) {
        // The stored move can be no move at all, so it is checked against this board before it is
        // played.
        if (board.IsPseudoLegal(entry.move))
            hashMove = entry.move;
        flags = entry.flags & 0xF8;
        const int plies = h / kPly;
        // The null move search goes three plies less deep. An entry of about that depth that
        // already puts the value under beta makes a cutoff by passing unlikely.
        if (entry.depth >= plies - 3 && entry.Bound() != kLowerBound && entry.score < beta)
            nullAllowed = false;
        if (entry.depth >= plies) {
            const int stored = EngineHashTable::ScoreFromTable(entry.score, ply);
            // A mate stored as exact was found within a limited depth: a shorter mate may
            // still exist, so it bounds the value from the winner's side only.
            int bound = entry.Bound();
            if (bound == kExact && stored > kMateBound)
                bound = kLowerBound;
            else if (bound == kExact && stored < -kMateBound)
                bound = kUpperBound;
            if (bound == kExact) {
                PopKey();
                return std::min(stored, beta);
            }
            if (bound == kUpperBound) {
                if (stored <= alpha) {
                    PopKey();
                    return alpha;
                }
                // A bound that does not decide the node still narrows the window.
                beta = std::min(beta, stored);
            } else if (bound == kLowerBound) {
                if (stored >= beta) {
                    PopKey();
                    return beta;
                }
                alpha = std::max(alpha, stored);
            }
        }
    }

    // The window this node really searches: the table may have narrowed the one passed in,
    // and a result is stored as exact only inside it.
    const int alphaWindow = alpha, betaWindow = beta;
    if (h < kPly) {
        // Quiesce does not use the key history, so the key can go first.
        PopKey();
        const int q = Quiesce(alpha, beta);
        // A value inside the window is taken as exact by the parent, so a mate in one must be
        // ruled out before it is returned; only a fail high can skip the test.
        if (q >= beta)
            return q;
        if (board.HasMateInOne()) {
            const int score = kWindowHigh - ply;
            table.Store(EngineHashTable::MakeBound(key, alphaWindow, betaWindow, score, 0, ply,
                                                   kNoMove, 0));
            return score;
        }
        return q;
    }

    if (ClockInTree()) {
        PopKey();
        return 0;
    }
    // Every 255th node that gets here is a sample: if it lies deeper than twice the iteration
    // depth, damping grows by one. Starting from 200, it takes 57 such samples before extensions
    // shrink.
    if (--dampCountdown <= 0) {
        dampCountdown = 255;
        if (ply > 2 * iterationDepth)
            ++damping;
    }
    // A mate found from here could not be shorter than the one alpha already stands for.
    if (alpha >= kWindowHigh - ply) {
        PopKey();
        return alpha;
    }

    // flags is nonzero only after a table hit, so entry is filled here. The extension is topped up
    // to a whole ply, for instance by 96 after 32, and kExtendedFlag is stored so that later
    // visits extend again.
    if ((flags & kThreatFlag) &&
        ((flags & kExtendedFlag) || ((flags & kMateThreatFlag) && entry.Bound() != kUpperBound &&
                                     !hashMove.IsNone() && !hashMove.IsCapture()))) {
        int more = kPly - extensionGiven[ply];
        if (ply >= 2 * iterationDepth)
            more /= 2;
        if (more > 0)
            h += more;
        flags |= kExtendedFlag;
    } else if (nullAllowed && h >= 3 * kPly && !inCheck) {
        const int s = board.Side();
        const int officers = Tables().bitCount[static_cast<std::uint16_t>(
            board.TypeMask(kKing | (s << 3)) | board.TypeMask(kBishop | (s << 3)) |
            board.TypeMask(kKnight | (s << 3)) | board.TypeMask(kRook | (s << 3)) |
            board.TypeMask(kQueen | (s << 3)))];
        // The king counts among the officers, so more than 2 means at least two other pieces. With
        // fewer, passing can be better than every real move (zugzwang), so nodes above six plies
        // do not try it.
        if (h <= 6 * kPly || officers > 2) {
            board.MakeNullMove();
            // If passing still reaches beta, a real move is expected to as well. The one-point
            // window asks just that, and the false prevents two passes in a row.
            const int value = -NodeSearch(h - 3 * kPly, -beta, -beta + 1, false);
            board.UnmakeNullMove();
            if (control.stop) {
                PopKey();
                return 0;
            }
            if (value >= beta) {
                pv[ply][0] = kNullMove;
                pv[ply][1] = kNoMove;
                PopKey();
                return beta;
            }
            // Passing runs into a mate, so the opponent threatens one. The flags go into the table
            // with this node and can lengthen a later visit.
            if (value < -kMateBound)
                flags |= kThreatFlag | kMateThreatFlag;
        }
    }

    int best = ply - kMated;
    EngineMove bestMove = kNoMove;
    int legal = 0;
    bool skipped = false;
    bool first = true;
    if (inCheck)
        board.SetPickerHashMove(hashMove);
    else
        board.BeginPicking(false, hashMove);
    bool triedHash = hashMove.IsNone();
    std::int32_t order = 0;
    for (;;) {
        EngineMove move;
        if (!triedHash) {
            move = hashMove;
            triedHash = true;
        } else {
            move = board.NextMove(order);
        }
        if (move.IsNone())
            break;
        // Applies only after one legal move has been searched, so mate and stalemate are still
        // noticed. With margin 400, taking a pawn (100 + 120) is skipped unless it gives check,
        // while taking a knight (330 + 120) is searched.
        if (!first && futility && !move.IsCastling()) {
            int gain = move.IsCapture() ? kPieceValue[move.Captured()] : 0;
            if (move.IsPromotion())
                gain += kPieceValue[move.piece] - 100;
            const bool toSeventh =
                (move.piece & 7) == kPawn &&
                (board.Side() == 0 ? RankOf(move.to) == 6 : RankOf(move.to) == 1);
            const bool futile = margin >= gain + (toSeventh ? 960 : 120) &&
                                !board.GivesDirectCheck(move) && !board.UncoversCheck(move);
            if (futile) {
                skipped = true;
                // Skipped moves have no value of their own, so the result is not allowed to fall
                // below alpha.
                if (alphaIn > best)
                    best = alphaIn;
                continue;
            }
        }
        board.MakeMove(move);
        // A pseudo-legal move that leaves the own king attacked is refuted at once; it is
        // counted apart so that a fail-soft value can never pass for "no legal move".
        if (board.CanCaptureKing()) {
            board.UnmakeMove();
            --board.nodes;
            continue;
        }
        ++legal;
        int value;
        // The first move gets the whole window. The others only have to show that they are not
        // better, in a one-point window, and one that lands between alpha and beta is searched
        // again for its value.
        if (first) {
            value = -NodeSearch(h - kPly, -beta, -alpha, true);
        } else {
            value = -NodeSearch(h - kPly, -alpha - 1, -alpha, true);
            if (value > alpha && value < beta && !control.stop)
                value = -NodeSearch(h - kPly, -beta, -alpha, true);
        }
        // The board is restored before the stop test, so an abandoned search leaves it as it was.
        board.UnmakeMove();
        first = false;
        if (control.stop) {
            PopKey();
            return 0;
        }
        if (value > best) {
            best = value;
            bestMove = move;
            UpdateLine(ply, move);
            if (value >= beta)
                break;
            if (value > alpha)
                alpha = value;
        }
    }
    // Compares with the caller's beta: a cutoff against a beta that the table lowered earns no
    // killer or history credit.
    if (best >= betaIn && !bestMove.IsNone() && bestMove.IsQuiet()) {
        board.SetKiller(bestMove);
        board.AddHistory(bestMove, HistoryBonus(h / kPly));
    }
    // Mate is scored by the distance from the root, so a nearer one weighs more.
    if (legal == 0 && !skipped) {
        best = inCheck ? ply - kMated : 0;
        bestMove = kNoMove;
        pv[ply][0] = kNoMove;
    }
    table.Store(EngineHashTable::MakeBound(key, alphaWindow, betaWindow, best, h / kPly, ply,
                                           bestMove, flags));
    PopKey();
    return best;
}

// The extra 60 lets an extension of 68 or more complete another ply; at iteration 1 the reply goes
// to Quiesce without one. Row 0 of pv is overwritten even for a rejected move, so callers copy it
// to rootLine only when they accept the result.
int EngineSearcher::SearchRootMove(int index, int alpha, int beta) {
    const EngineMove move = rootMoves[index];
    board.MakeMove(move);
    const int value = -NodeSearch((iterationDepth - 1) * kPly + 60, -beta, -alpha, true);
    board.UnmakeMove();
    UpdateLine(0, move);
    return value;
}

// Searches the first move in the given window and each later one against the best so far. It also
// collects unchanged, firstMoveNodes and otherNodes, from which AfterIteration adjusts the time.
int EngineSearcher::RootSingle(int alpha, int beta) {
    int best = -kMated;
    for (int i = 0; i < rootCount; ++i) {
        if (control.onNodes)
            control.onNodes(board.nodes);
        if (control.onCurrentMove)
            control.onCurrentMove(rootMoves[i].ToText(), i + 1, rootCount);
        const std::uint64_t before = board.nodes;
        if (i == 0) {
            int score = SearchRootMove(0, alpha, beta);
            if (control.stop)
                break;
            // The leading move got worse. Each retry lowers the bottom edge from the latest score:
            // -120 is searched down to -200, and if that fails too, 400 below the new score, then
            // down to the limit.
            if (score <= alpha) {
                unchanged = 0;
                for (int step : kWidenSteps) {
                    const int low = std::max(-kMated, score - step);
                    score = SearchRootMove(0, low, score);
                    if (control.stop || score > low)
                        break;
                }
                // Suspends both soft limits until the next iteration, so the other moves get time
                // to replace this one.
                control.deepEnough = false;
                if (board.nodes > 30000) {
                    const bool big = board.nodes > 250000;
                    const bool fell = score < alpha - 60;
                    control.Rescale(fell ? (big ? 260 : 180) : (big ? 150 : 120));
                }
            } else if (score >= beta) {
                for (int step : kWidenSteps) {
                    const int high = std::min(kWindowHigh, score + step);
                    score = SearchRootMove(0, score, high);
                    if (control.stop || score < high)
                        break;
                }
                if (board.nodes > 30000)
                    control.Rescale(130);
            }
            if (control.stop && i == 0 && iterationDepth > 1)
                break;
            // The next root move overwrites pv[0], so the line is saved now.
            std::copy(pv[0], pv[0] + 62, rootLine);
            ReportLine(score);
            rootScores[0] = score;
            best = score;
            firstMoveNodes = board.nodes - before;
            if (ClockAtRoot())
                break;
            continue;
        }
        // From iteration 4 on, a one-point window only asks whether the move beats best; earlier
        // iterations leave the lower side open.
        const int low = iterationDepth > 3 ? best : -kMated;
        int score = SearchRootMove(i, low, best + 1);
        if (control.stop)
            break;
        if (score > best) {
            unchanged = 0;
            const int research = SearchRootMove(i, best, kWindowHigh);
            if (control.stop)
                break;
            if (research > best) {
                score = research;
                const EngineMove move = rootMoves[i];
                // Moves the new best to the front and shifts the earlier ones back by one. Slots
                // after i stay put, so the loop can go on, and the next iteration starts with this
                // move.
                for (int j = i; j > 0; --j) {
                    rootMoves[j] = rootMoves[j - 1];
                    rootScores[j] = rootScores[j - 1];
                }
                rootMoves[0] = move;
                rootScores[0] = score;
                best = score;
                std::copy(pv[0], pv[0] + 62, rootLine);
                ReportLine(score);
                if (board.nodes > 30000)
                    control.Rescale(board.nodes > 250000 ? 110 : 105);
            } else {
                // The wide search did not confirm the gain, so the old line, still in rootLine, is
                // reported again and the soft limits are extended.
                ReportLine(best);
                if (board.nodes > 30000)
                    control.Rescale(board.nodes > 250000 ? 170 : 135);
                rootScores[i] = research;
            }
        } else {
            rootScores[i] = score;
        }
        otherNodes += board.nodes - before;
        if (ClockAtRoot())
            break;
    }
    return best;
}

// Keeps the n best moves in front. The first n are searched again on the side where they leave the
// window; the others only have to beat the n-th score. n is at least 1, as Search returns early
// without legal moves.
int EngineSearcher::RootMulti(int lines, int alpha, int beta, int& lastScore) {
    const int n = std::min(lines, rootCount);
    for (int i = 0; i < rootCount; ++i) {
        if (control.onNodes)
            control.onNodes(board.nodes);
        if (control.onCurrentMove)
            control.onCurrentMove(rootMoves[i].ToText(), i + 1, rootCount);
        int score;
        if (i < n) {
            const int low = iterationDepth <= 3 ? -kMated : alpha;
            score = SearchRootMove(i, low, beta);
            if (!control.stop && score <= low && low > -kMated)
                score = SearchRootMove(i, -kMated, score + 1);
            if (!control.stop && score >= beta)
                score = SearchRootMove(i, score - 1, kWindowHigh);
            if (control.stop)
                break;
            std::copy(pv[0], pv[0] + 62, rootLine);
            ReportLine(score);
        } else {
            // The first n slots hold scores of this iteration by now, so this is the n-th best so
            // far.
            const int nth = rootScores[n - 1];
            const int low = iterationDepth <= 3 ? -kMated : nth;
            score = SearchRootMove(i, low, nth + 1);
            if (control.stop)
                break;
            if (score > nth) {
                score = SearchRootMove(i, nth, kWindowHigh);
                if (control.stop)
                    break;
                if (score > nth) {
                    std::copy(pv[0], pv[0] + 62, rootLine);
                    ReportLine(score);
                }
            }
        }
        rootScores[i] = score;
        // Insertion: the first n entries stay the n best, sorted by score.
        if (i < n || score > rootScores[n - 1]) {
            const EngineMove move = rootMoves[i];
            int j = i;
            for (; j > 0 && rootScores[j - 1] < score; --j) {
                rootMoves[j] = rootMoves[j - 1];
                rootScores[j] = rootScores[j - 1];
            }
            rootMoves[j] = move;
            rootScores[j] = score;
        }
        if (ClockAtRoot())
            break;
    }
    lastScore = rootScores[n - 1];
    return rootScores[0];
}

void EngineSearcher::AfterIteration(EngineMove best) {
    ++control.iterationsDone;
    const std::uint64_t spent = board.nodes - iterationStartNodes;
    // Search raises unchanged just before this call, so more than 1 means a whole iteration passed
    // without a new first move or a fail low. The reset makes a further cut wait two more
    // iterations. RootMulti leaves both node counts at 0, so the test fails there.
    if (unchanged > 1 && spent > 25000 && otherNodes < firstMoveNodes) {
        control.Rescale(70);
        unchanged = 0;
    }
    if (board.nodes > 30000 && !best.IsNone()) {
        if ((best.piece & 7) == kPawn && (!best.IsCapture() || (best.Captured() & 7) == kPawn))
            control.Rescale(110);
    }
    // stopReason is not set here, unlike in the time stops, which set 2.
    if (control.iterationsDone >= control.iterationCap) {
        control.stop = true;
        return;
    }
    if (control.Now() >= control.softA && control.deepEnough) {
        control.stop = true;
        control.stopReason = 2;
    }
}

EngineMove EngineSearcher::Search(int lines, int& score, int& lastScore) {
    Prepare();
    lastScore = 0;
    if (board.CanCaptureKing()) {
        score = kKingCapture;
        rootLine[0] = kNoMove;
        ReportLine(score);
        return kNoMove;
    }
    if (rootCount == 0) {
        score = board.InCheck() ? -kMated : 0;
        rootLine[0] = kNoMove;
        ReportLine(score);
        return kNoMove;
    }
    // The first iteration has no earlier result to centre on, so it takes the whole range.
    int alpha = -kMated, beta = kWindowHigh;
    score = 0;
    EngineMove best = rootMoves[0];
    for (int d = 1; d <= 60; ++d) {
        iterationStartNodes = board.nodes;
        firstMoveNodes = otherNodes = 0;
        iterationDepth = d;
        control.deepEnough = d > 3;
        if (control.onDepth)
            control.onDepth(d, deepest);
        int result;
        if (lines >= 2) {
            result = RootMulti(lines, alpha, beta, lastScore);
        } else {
            result = RootSingle(alpha, beta);
        }
        ++unchanged;
        // An interrupted iteration is dropped, and score and best remain those of the last
        // finished one. Iteration 1 is accepted even when stopped.
        if (control.stop && d > 1)
            break;
        score = result;
        best = rootMoves[0];
        AfterIteration(best);
        if (lines >= 2) {
            // With several lines the window reaches from below the n-th score to above the best.
            alpha = Clamp(lastScore - 40);
            beta = Clamp(result + 40);
            const bool bothMate = (result > kMateBound && lastScore > kMateBound) ||
                                  (result < -kMateBound && lastScore < -kMateBound);
            if (bothMate && d > 4 && d >= kWindowHigh - std::abs(result) &&
                d >= kWindowHigh - std::abs(lastScore))
                break;
        } else {
            alpha = Clamp(result - 40);
            beta = Clamp(result + 40);
            // Ends once the iteration depth covers the length of the mate: a result of kWindowHigh
            // - 7 stops the loop from depth 7 on.
            if (std::abs(result) > kMateBound && d > 4 && d >= kWindowHigh - std::abs(result))
                break;
        }
        if (control.stop)
            break;
    }
    totalNodes = board.nodes;
    return best;
}

} // namespace engine
