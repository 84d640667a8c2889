/*
 * Scores a chess position in whole points, positive for White and negative for Black, whoever is
 * to move. Evaluate looks the position up in a cache and runs Compute on a miss; Compute asks
 * Material for the force balance and the endgame flags, then Pawns for the pawn structure, and
 * adds king, passer, piece, development and centre terms for both sides. Material and Pawns keep
 * caches of their own, because many positions share the same forces or the same pawns. The helpers
 * read one side through an EvalSideView and return values good for that side, which Compute signs.
 * The caches are written without a lock, so one evaluator serves one thread at a time.
 */
#include "app/tactics/engineevaluator.h"

#include <algorithm>
#include <cstdlib>

#include "app/tactics/engineboard.h"

namespace engine {

namespace {

// Square tables for White, [rank][file], rank 0 = rank 1; Black reads them mirrored by rank.
constexpr std::int8_t kPawnTable1[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},     {0, 3, 6, -3, -3, 6, 3, 0},   {1, 4, 8, 11, 11, 8, 4, 1},
    {2, 5, 12, 17, 17, 12, 5, 2}, {3, 6, 14, 19, 19, 14, 6, 3}, {4, 7, 14, 17, 17, 14, 7, 4},
    {5, 8, 16, 19, 19, 16, 8, 5}, {0, 0, 0, 0, 0, 0, 0, 0}};
// Replaces kPawnTable1 for a side in endgame mode: its values climb with each rank up to the
// seventh, so advancing counts for more.
constexpr std::int8_t kPawnTable2[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {0, 3, 6, 9, 9, 6, 3, 0},
    {3, 6, 10, 13, 13, 10, 6, 3},     {6, 9, 15, 18, 18, 15, 9, 6},
    {9, 12, 19, 22, 22, 19, 12, 9},   {12, 15, 22, 25, 25, 22, 15, 12},
    {15, 18, 26, 29, 29, 26, 18, 15}, {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr std::int8_t kKnightTable[8][8] = {{-24, -24, -16, -16, -16, -16, -24, -24},
                                            {-24, -24, -6, -6, -6, -6, -24, -24},
                                            {-12, 2, 6, 6, 6, 6, 2, -12},
                                            {-12, 2, 6, 6, 6, 6, 2, -12},
                                            {-12, 2, 6, 6, 6, 6, 2, -12},
                                            {-12, 2, 2, 2, 2, 2, 2, -12},
                                            {-16, -16, 0, 0, 0, 0, -16, -16},
                                            {-30, -16, -8, -8, -8, -8, -16, -30}};
constexpr std::int8_t kBishopTable[8][8] = {
    {-20, -14, -6, -6, -6, -6, -14, -20}, {-14, -4, -2, -2, -2, -2, -4, -14},
    {-4, 2, 6, 6, 6, 6, 2, -4},           {-4, 2, 6, 6, 6, 6, 2, -4},
    {-4, 2, 4, 4, 4, 4, 2, -4},           {-4, 2, 2, 2, 2, 2, 2, -4},
    {-10, 2, 0, 0, 0, 0, 2, -10},         {-16, -10, -8, -4, -4, -8, -10, -16}};
constexpr std::int8_t kRookTable[8][8] = {{7, 9, 11, 13, 13, 11, 9, 7}, {4, 6, 9, 10, 10, 9, 6, 4},
                                          {3, 4, 5, 6, 6, 5, 4, 3},     {0, 1, 2, 3, 3, 2, 1, 0},
                                          {0, 1, 2, 3, 3, 2, 1, 0},     {0, 1, 2, 3, 3, 2, 1, 0},
                                          {0, 1, 2, 3, 3, 2, 1, 0},     {0, 1, 2, 3, 3, 2, 1, 0}};
// The middlegame king gains on a1 to c1 and on g1 and h1, while d1 and f1 cost 18: having moved
// without reaching a wing is worse than staying on e1.
constexpr std::int8_t kKingMiddleRank1[8] = {12, 12, 12, -18, 0, -18, 12, 12};
constexpr std::int8_t kKingMiddleRank2[8] = {-6, -6, -27, -27, -27, -27, -6, -6};
constexpr std::int8_t kKingEndTable[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},       {0, 9, 12, 12, 12, 12, 9, 0},   {0, 12, 18, 24, 24, 18, 12, 0},
    {0, 12, 24, 30, 30, 24, 12, 0}, {0, 12, 24, 30, 30, 24, 12, 0}, {0, 12, 18, 24, 24, 18, 12, 0},
    {0, 9, 12, 12, 12, 12, 9, 0},   {0, 0, 0, 0, 0, 0, 0, 0}};
// Indexed by the pawn's rank as its own side sees it. The two end entries are fillers, since no
// pawn stands on its first or last rank.
constexpr int kPassedBonus[8] = {0, 0, 5, 10, 18, 35, 60, 0};
// Indexed by the number of open files on the board: the more there are, the less holding one of
// them is worth.
constexpr int kOpenFileBonus[8] = {0, 14, 7, 4, 2, 1, 0, 0};
constexpr int kDoubledHeavyBonus[8] = {0, 10, 7, 5, 3, 2, 0, 0};
constexpr int kQueenDistance[8] = {0, 0, 1, 3, 4, 6, 8, 10};
constexpr int kKnightDistance[8] = {0, 1, 0, 1, 3, 5, 8, 11};
constexpr int kBishopMobility[14] = {-80, -40, -20, -10, 0, 5, 10, 15, 20, 20, 20, 20, 20, 20};
// Indexed by two points per rook or queen plus one per minor piece. Material replaces totals above
// 8 with factor 0, so the table is not read past its end.
constexpr int kMaterialFactor[9] = {5, 4, 4, 3, 3, 2, 2, 1, 1};
constexpr int kKingAttack[8][9] = {{60, 30, 10, 0, 0, 0, 0, 0, 0},
                                   {100, 60, 30, 15, 0, 0, 0, 0, 0},
                                   {200, 120, 90, 50, 30, 10, 0, 0, 0},
                                   {300, 200, 150, 100, 80, 50, 30, 20, 10},
                                   {400, 300, 250, 200, 180, 150, 120, 80, 30},
                                   {500, 400, 350, 300, 250, 200, 150, 150, 70},
                                   {600, 500, 450, 400, 350, 300, 250, 200, 150},
                                   {700, 600, 550, 500, 450, 400, 350, 300, 250}};
// Squares are numbered file * 16 + rank, so a step of 1 moves a rank and 16 a file. EvalKingDanger
// recognises the diagonal steps by their values of 15 and 17.
constexpr int kEvalKingSteps[8] = {-15, 17, -17, 15, 1, -16, 16, -1};

// Rank as seen from the side (0 = own first rank).
int RelativeRank(int square, int side) {
    return side == 0 ? RankOf(square) : 7 - RankOf(square);
}
// King steps between two squares, the larger of the file and rank gaps. The result lies between 0
// and 7, which fits the eight-entry distance tables.
int Distance(int a, int b) {
    return std::max(std::abs(FileOf(a) - FileOf(b)), std::abs(RankOf(a) - RankOf(b)));
}
int Count(const EngineBoard& board, int piece) {
    return Tables().bitCount[board.TypeMask(piece)];
}
bool HasPawn(std::uint64_t pawns, int file, int rank) {
    // The range tests come before the shift, so callers may pass neighbouring files or ranks that
    // lie off the board and get false. Pawn masks use bit file * 8 + rank, unlike the file * 16 +
    // rank of square numbers.
    return file >= 0 && file < 8 && rank >= 0 && rank < 8 && (pawns & (1ULL << (file * 8 + rank)));
}
std::uint64_t FileBits(int file) {
    return 0xFFULL << (file * 8);
}

// Endgame mode test on the forces of one side: false when they are strong enough to attack.
bool KeepsMiddlegame(int queens, int rooks, int minors, int pawns) {
    // True means this force is still big enough to threaten the other king. A queen with a rook
    // and a knight passes (1 + 1 >= 2); a queen with just one rook does not.
    return queens >= 2 || (queens == 1 && rooks + minors >= 2) ||
           (rooks >= 2 && minors >= 2 && pawns >= 4) || (rooks == 1 && minors >= 3 && pawns >= 4);
}

} // namespace

// Both sizes must be powers of two and at least 1, because size - 1 serves as the index mask: 1024
// entries give mask 1023. The second size is used for the material cache and the pawn cache alike.
EngineEvaluator::EngineEvaluator(std::uint32_t evalEntries, std::uint32_t sideEntries)
    : evalCache(new EvalEntry[evalEntries]), materialCache(new MaterialEntry[sideEntries]),
      pawnCache(new PawnEntry[sideEntries]), evalMask(evalEntries - 1), sideMask(sideEntries - 1) {}

EngineEvaluator::~EngineEvaluator() = default;

int EngineEvaluator::Evaluate(const EngineBoard& board) {
    const std::uint64_t key = board.State().key;
    // Different keys can share a slot, so both key halves are compared before the value is used. A
    // miss overwrites whatever the slot held.
    EvalEntry& entry = evalCache[static_cast<std::uint32_t>(key >> 32) & evalMask];
    int value;
    // A key of 0 is recomputed on each call, so an entry whose stored key halves are zero cannot
    // pass for a hit.
    if (entry.keyHigh == static_cast<std::uint32_t>(key >> 32) &&
        entry.keyLow == static_cast<std::uint32_t>(key) && key != 0) {
        value = entry.value;
    } else {
        value = Compute(board);
        entry.keyHigh = static_cast<std::uint32_t>(key >> 32);
        entry.keyLow = static_cast<std::uint32_t>(key);
        entry.value = value;
    }
    // The cache holds the undamped value, so one entry serves the position at whatever counter it
    // is reached. Damping must stay after the store.
    const int counter = board.State().reversible;
    // The score fades towards a draw as the count of reversible moves nears 100: at 90 a value of
    // 60 becomes 60 * 10 / 20 = 30, and from 100 on it is 0. At 80 the factor would be 20 / 20, so
    // there is no jump where fading starts.
    if (counter > 80)
        value = counter >= 100 ? 0 : value * (100 - counter) / 20;
    return value;
}

// Builds the record from piece counts and the running balance alone, so it holds for any position
// with the same material key. The method is const yet fills the cache slot it reads.
MaterialRecord EngineEvaluator::Material(const EngineBoard& board) const {
    const std::uint32_t key = board.State().materialKey;
    MaterialEntry& entry = materialCache[key & sideMask];
    // The used mark keeps an unfilled slot from matching a material key of 0.
    if (entry.used && entry.key == key)
        return entry.record;
    MaterialRecord r;
    int q[2], rk[2], n[2], b[2], p[2];
    for (int s = 0; s < 2; ++s) {
        // Bit 3 of a piece code is the colour and the low three bits are the kind.
        const int c = s << 3;
        q[s] = Count(board, kQueen | c);
        rk[s] = Count(board, kRook | c);
        n[s] = Count(board, kKnight | c);
        b[s] = Count(board, kBishop | c);
        p[s] = Count(board, kPawn | c);
        r.heavies[s] = q[s] + rk[s];
        r.minors[s] = n[s] + b[s];
    }
    // The flags cross over: weak Black forces set bit 4, which Compute reads as endgame mode for
    // White, since White's king then has little to fear. Bit 8 is the same for Black.
    if (!KeepsMiddlegame(q[1], rk[1], r.minors[1], p[1]))
        r.flags |= 4;
    if (!KeepsMiddlegame(q[0], rk[0], r.minors[0], p[0]))
        r.flags |= 8;
    int score = 0;
    for (int s = 0; s < 2; ++s) {
        const int sign = s == 0 ? 1 : -1;
        const int o = s ^ 1;
        // A queen against none needs a rook or minor piece beside it to earn this, and a knight
        // adds 20. With equal heavy and minor counts the queen earns 120 more below, so queen and
        // knight against rook and knight gives 80 + 20 + 120 = 220.
        if (q[s] > 0 && q[o] == 0 && (rk[s] > 0 || r.minors[s] > 0))
            score += sign * (80 + (n[s] > 0 ? 20 : 0));
        if (b[s] >= 2 && b[o] == 0 && q[o] == 0)
            score += sign * 15;
    }
    const int dm = r.minors[0] - r.minors[1];
    const int dh = r.heavies[0] - r.heavies[1];
    if (dm == 0) {
        if (dh == 0) {
            if (q[0] > 0 && q[1] == 0)
                score += 120;
            else if (q[1] > 0 && q[0] == 0)
                score -= 120;
        }
    } else if (dh == 0) {
        const int more = dm > 0 ? 0 : 1;
        const int fewer = more ^ 1;
        // An extra minor piece earns nothing when its side has no pawns and the other side still
        // has pawns and exactly one rook or queen.
        const bool exception = r.heavies[fewer] == 1 && p[fewer] > 0 && p[more] == 0;
        if (!exception)
            score += dm > 0 ? 120 : -120;
    } else if (std::abs(dh) <= 2) {
        // With uneven heavy pieces, minors must outweigh the gap: two more minors against a
        // difference of one heavy piece, three against a difference of two. Larger gaps get no
        // correction.
        const int margin = std::abs(dh) == 1 ? 2 : 3;
        if (dm >= margin)
            score += 120;
        else if (-dm >= margin)
            score -= 120;
    }
    // Sets the dead-draw flag when one side has a bare king and the other has at most two knights
    // or a single bishop. Two bare kings qualify too. Compute then returns 0 and ignores the
    // score.
    if (p[0] == 0 && p[1] == 0 && r.heavies[0] == 0 && r.heavies[1] == 0) {
        for (int s = 0; s < 2; ++s) {
            const int o = s ^ 1;
            if (r.minors[s] == 0 && ((b[o] == 0 && n[o] <= 2) || (b[o] == 1 && n[o] == 0)))
                r.flags |= 2;
        }
    }
    const int balance = board.State().balance;
    score += balance;
    // The side ahead by more than 30 wants to keep its pawns: eight of them add 20, four change
    // nothing and none costs 20. The second branch mirrors this for Black.
    if (balance > 30)
        score += 5 * p[0] - 20;
    else if (balance < -30)
        score += 20 - 5 * p[1];
    r.score = score;
    for (int s = 0; s < 2; ++s) {
        // Weighs the forces that can stop the other side's passed pawns. The full starting set
        // gives 2 * 3 + 4 = 10, hence 0; a lone rook gives 2, hence 4.
        const int k = 2 * r.heavies[s] + r.minors[s];
        r.factor[s] = k <= 8 ? kMaterialFactor[k] : 0;
    }
    entry.key = key;
    entry.used = true;
    entry.record = r;
    return r;
}

PawnRecord EngineEvaluator::Pawns(const EngineBoard& board) const {
    // Bit 32 is cleared, so positions whose pawn keys differ in that bit alone share one record.
    // Nothing stored here may depend on what that bit tells apart.
    const std::uint64_t key = board.State().pawnKey & ~(1ULL << 32);
    PawnEntry& entry = pawnCache[static_cast<std::uint32_t>(key >> 32) & sideMask];
    if (entry.used && entry.key == key)
        return entry.record;
    PawnRecord r;
    const PawnInfo& info = board.Pawns();
    for (int f = 0; f < 8; ++f) {
        if (!(info.pawns[0] & FileBits(f)) && !(info.pawns[1] & FileBits(f)))
            ++r.openFiles;
    }
    for (int s = 0; s < 2; ++s) {
        const int sign = s == 0 ? 1 : -1;
        const std::uint64_t own = info.pawns[s];
        const std::uint64_t enemy = info.pawns[s ^ 1];
        const int ahead = s == 0 ? 1 : -1;
        for (int f = 0; f < 8; ++f) {
            const std::uint64_t onFile = own & FileBits(f);
            if (!onFile)
                continue;
            const int count = Tables().bitCount[(onFile >> (f * 8)) & 0xFF];
            const int wing = f < 4 ? 0 : 1;
            // Charged once per file: two pawns cost 9, three or more cost 15. The wing counter,
            // read later by EvalKingDanger, counts files and not pawns.
            if (count >= 2) {
                r.structure += sign * (count >= 3 ? -15 : -9);
                r.doubledOnWing[s][wing] += 1;
            }
            const bool isolated =
                !((f > 0 && (own & FileBits(f - 1))) || (f < 7 && (own & FileBits(f + 1))));
            // Also per file, so doubled isolated pawns pay it once.
            if (isolated)
                r.structure -= sign * 9;
            for (int rank = 0; rank < 8; ++rank) {
                if (!HasPawn(own, f, rank))
                    continue;
                const int rel = s == 0 ? rank : 7 - rank;
                // Both sums are stored because the endgame mode comes from the material, which is
                // not part of this cache key. Compute picks one.
                r.tableSum[s][0] += kPawnTable1[rel][f];
                r.tableSum[s][1] += kPawnTable2[rel][f];
                r.wingPawns[s][wing] += 1;
                // A weak pawn: not defended, no neighbour beside or able to come up, and it
                // cannot safely advance.
                const bool defended =
                    HasPawn(own, f - 1, rank - ahead) || HasPawn(own, f + 1, rank - ahead);
                const bool beside = HasPawn(own, f - 1, rank) || HasPawn(own, f + 1, rank);
                const bool behind =
                    HasPawn(own, f - 1, rank - 2 * ahead) || HasPawn(own, f + 1, rank - 2 * ahead);
                const int stop = rank + ahead;
                // The stop square counts as barred when a pawn of either colour stands on it or an
                // enemy pawn guards it. For a white pawn on e4 that means a pawn on e5, or a black
                // one on d6 or f6.
                const bool blocked = HasPawn(own, f, stop) || HasPawn(enemy, f, stop) ||
                                     HasPawn(enemy, f - 1, stop + ahead) ||
                                     HasPawn(enemy, f + 1, stop + ahead);
                if (!defended && !beside && !behind && blocked) {
                    bool enemyOnFile = (enemy & FileBits(f)) != 0;
                    r.structure -= sign * (enemyOnFile ? 9 : 8);
                    r.weak[s] |= 1ULL << (f * 8 + rank);
                    r.weakOnWing[s][wing] += 1;
                }
            }
            if (info.passedFiles[s] & (1 << f)) {
                // Just the most advanced pawn of the file enters the passed mask, even when
                // another stands behind it.
                const int most = s == 0 ? info.whiteMost[f] : info.blackMost[f];
                r.structure += sign * 7;
                r.passed[s] |= 1ULL << (FileOf(most) * 8 + RankOf(most));
            }
        }
    }
    entry.key = key;
    entry.used = true;
    entry.record = r;
    return r;
}

namespace {

// One side's view of the position for the piece and king terms.
struct EvalSideView {
    const EngineBoard& board;
    const PawnRecord& pawns;
    // ahead is +1 for White and -1 for Black. It works both as a rank step and as a square step,
    // because the rank sits in the low bits of a square number.
    int s, o, sign, ahead, king, enemyKing;
    // Pawn masks, not masks of whole armies. The two references above are borrowed, so the board
    // and the pawn record must outlive the view.
    std::uint64_t own, enemy;
    bool ownEndgame, enemyEndgame;
};

// 18 is one file and two ranks, 33 is two files and one rank.
constexpr int kEvalKnightSteps[8] = {18, 14, -14, -18, 33, 31, -31, -33};

bool EvalIsHeavyOf(int piece, int side) {
    return piece != kEmpty && piece != kOffBoard && (piece >> 3) == side &&
           ((piece & 7) == kRook || (piece & 7) == kQueen);
}

// Dark squares have an even file + rank sum (a1 is dark): bit 2, light ones bit 1.
int EvalSquareColourBit(int square) {
    return (FileOf(square) + RankOf(square)) % 2 == 0 ? 2 : 1;
}

// An own rook or queen stands further down the file before any enemy pawn.
bool EvalHeavyBehind(const EvalSideView& v, int square) {
    const int enemyPawn = kPawn | (v.o << 3);
    // Pieces other than enemy pawns are passed over, so the heavy piece need not be directly
    // adjacent or have a clear line.
    for (int t = square - v.ahead; OnBoard(t); t -= v.ahead) {
        const int piece = v.board.PieceAt(t);
        if (piece == enemyPawn)
            return false;
        if (EvalIsHeavyOf(piece, v.s))
            return true;
    }
    return false;
}

// The first piece towards the a-file on the square's rank is an own rook or queen.
bool EvalHeavyTowardsA(const EvalSideView& v, int square) {
    // Looking in one direction counts a pair once: with rooks on a7 and h7 and nothing between,
    // only the h7 rook finds its partner.
    for (int t = square - 16; OnBoard(t); t -= 16) {
        const int piece = v.board.PieceAt(t);
        if (piece != kEmpty)
            return EvalIsHeavyOf(piece, v.s);
    }
    return false;
}

// Outpost of a minor piece: bonus[0] unprotected, [1] protected, [2] protected with no enemy
// pawn ahead on its file, [3] more for an enemy weak pawn in front.
int EvalOutpost(const EvalSideView& v, int square, const int (&bonus)[4]) {
    const int f = FileOf(square), r = RelativeRank(square, v.s), rank = RankOf(square);
    if (f < 1 || f > 6 || r < 1 || r > 6)
        return 0;
    bool enemyAhead = false;
    // An enemy pawn further ahead on a neighbouring file could still advance and drive the piece
    // off, which voids the outpost. One on the same file merely lowers the bonus.
    for (int rr = rank + v.ahead; rr >= 0 && rr < 8; rr += v.ahead) {
        if (HasPawn(v.enemy, f - 1, rr) || HasPawn(v.enemy, f + 1, rr))
            return 0;
        enemyAhead = enemyAhead || HasPawn(v.enemy, f, rr);
    }
    // A negative exchange result is taken as the piece being lost where it stands.
    if (v.board.ExchangeOnSquare(square) < 0)
        return 0;
    const bool protectedByPawn =
        HasPawn(v.own, f - 1, rank - v.ahead) || HasPawn(v.own, f + 1, rank - v.ahead);
    int value = !protectedByPawn ? bonus[0] : enemyAhead ? bonus[1] : bonus[2];
    const int front = rank + v.ahead;
    // The weak pawn in front also counts as a pawn ahead, so bonus[3] cannot join bonus[2]. A
    // knight on e5 backed by d4 and facing a weak pawn on e6 gets 15 + 5 = 20, against 24 with the
    // file clear.
    if (front >= 0 && front < 8 && (v.pawns.weak[v.o] & (1ULL << (f * 8 + front))))
        value += bonus[3];
    return value;
}

// Pins and x-rays of a bishop: an enemy piece (not a pawn) on a diagonal with an enemy rook,
// queen or king behind it.
int EvalBishopRays(const EvalSideView& v, int square) {
    int total = 0;
    for (int d : {-15, 17, -17, 15}) {
        int t = square + d;
        while (OnBoard(t) && v.board.PieceAt(t) == kEmpty)
            t += d;
        if (!OnBoard(t))
            continue;
        const int front = v.board.PieceAt(t);
        if ((front >> 3) != v.o || (front & 7) == kPawn || (front & 7) == kKing)
            continue;
        int u = t + d;
        while (OnBoard(u) && v.board.PieceAt(u) == kEmpty)
            u += d;
        if (!OnBoard(u) || (v.board.PieceAt(u) >> 3) != v.o)
            continue;
        const int back = v.board.PieceAt(u) & 7;
        if (back != kRook && back != kQueen && back != kKing)
            continue;
        const int weight = back == kRook ? 230 : back == kQueen ? 710 : 1040;
        // What the front piece stands to lose in an exchange, held between 0 and the weight of the
        // piece behind. A well-defended front piece leaves g at 0, and the constant part still
        // counts.
        const int g = std::min(weight, std::max(0, -v.board.ExchangeOnSquare(t)));
        int value = back == kRook ? g / 16 + 7 : back == kQueen ? g / 8 + 7 : g / 4 + 14;
        // Further enemy pieces on the same diagonal add 10 apiece, and pieces in between do not
        // end the walk.
        for (int w = u + d; OnBoard(w); w += d) {
            const int piece = v.board.PieceAt(w);
            if (piece != kEmpty && (piece >> 3) == v.o)
                value += 10;
        }
        total += value;
    }
    if (total == 0)
        return 0;
    // The pressure counts for a quarter if the bishop itself would be lost.
    return v.board.ExchangeOnSquare(square) >= 0 ? total : total / 4;
}

int EvalKnight(const EvalSideView& v, int square) {
    static constexpr int kBonus[4] = {5, 15, 24, 5};
    const int f = FileOf(square), r = RelativeRank(square, v.s);
    int value = kKnightTable[r][f] - kKnightDistance[Distance(square, v.enemyKing)];
    const bool corner = f == 0 || f == 7;
    // A knight that reached the corner beside an enemy pawn is nearly trapped: on a8, a black pawn
    // on a7 guards b6, one of its two exits.
    if (corner && r == 7 && HasPawn(v.enemy, f, RankOf(square) - v.ahead))
        value -= 130;
    return value + EvalOutpost(v, square, kBonus);
}

int EvalBishop(const EvalSideView& v, int square) {
    static constexpr int kBonus[4] = {4, 9, 16, 4};
    const int f = FileOf(square), r = RelativeRank(square, v.s);
    int value = kBishopTable[r][f] + 20 + EvalOutpost(v, square, kBonus);
    // Enemy pawns on both wings suit a long-range piece once the enemy side is in endgame mode.
    if (v.enemyEndgame && v.pawns.wingPawns[v.o][0] > 0 && v.pawns.wingPawns[v.o][1] > 0)
        value += 12;
    int mobility = 0;
    for (int d : {-15, 17, -17, 15}) {
        for (int t = square + d; OnBoard(t) && v.board.PieceAt(t) == kEmpty; t += d)
            ++mobility;
    }
    // Counts empty squares on the four diagonals, so a shut-in bishop with none loses 80 and one
    // with four is neutral.
    value += kBishopMobility[std::min(mobility, 13)];
    if (r == 6 && (f == 0 || f == 7)) {
        const int g = f == 0 ? 1 : 6;
        // A white bishop on a7 with a black pawn on b6 has its way back cut off. The penalty is
        // skipped when the exchange test already shows the bishop lost.
        if (HasPawn(v.enemy, g, RankOf(square) - v.ahead) && v.board.ExchangeOnSquare(square) >= 0)
            value -= 115;
    }
    return value + EvalBishopRays(v, square);
}

// A rook's file terms on a file without own pawns but with enemy pawns: the first enemy weak
// pawn up the file before a sound enemy pawn.
int EvalRookWeakPawnScan(const EvalSideView& v, int square, bool doubled) {
    bool shielded = false;
    const int f = FileOf(square);
    for (int t = square + v.ahead; OnBoard(t); t += v.ahead) {
        const int piece = v.board.PieceAt(t);
        if (piece == (kPawn | (v.o << 3))) {
            // A sound enemy pawn met first hides whatever lies behind it, so the scan ends with
            // nothing.
            if (!(v.pawns.weak[v.o] & (1ULL << (f * 8 + RankOf(t)))))
                return 0;
            return (shielded ? 3 : 6) + (doubled ? 13 : 0);
        }
        const int kind = piece & 7;
        // An own king, knight or bishop in between halves the 6 points to 3. Own heavy pieces and
        // enemy pieces do not change the result.
        if (piece != kEmpty && (piece >> 3) == v.s &&
            (kind == kKing || kind == kKnight || kind == kBishop))
            shielded = true;
    }
    return 0;
}

int EvalRook(const EvalSideView& v, int square) {
    const int f = FileOf(square), r = RelativeRank(square, v.s);
    const int kingFiles = std::abs(f - FileOf(v.enemyKing));
    int value = kRookTable[r][f];
    const bool doubled = EvalHeavyBehind(v, square);
    const bool ownOnFile = (v.own & FileBits(f)) != 0;
    const bool enemyOnFile = (v.enemy & FileBits(f)) != 0;
    if (!ownOnFile && !enemyOnFile) {
        // With one open file the rook gains 14, plus 10 if doubled; with three it gains 4, plus 5.
        // Standing on the enemy king's file or next to it adds more.
        value += kOpenFileBonus[std::min<int>(v.pawns.openFiles, 7)];
        if (doubled)
            value += kDoubledHeavyBonus[std::min<int>(v.pawns.openFiles, 7)];
        if (kingFiles == 0)
            value += doubled ? 26 : 20;
        else if (kingFiles == 1)
            value += doubled ? 13 : 10;
    } else if (!ownOnFile) {
        value += kingFiles == 0 ? (doubled ? 19 : 16) : kingFiles == 1 ? (doubled ? 12 : 11) : 6;
        value += EvalRookWeakPawnScan(v, square, doubled);
    } else if (!enemyOnFile) {
        value += 3;
    }
    // The seventh rank pays only while the enemy king is on its own first or second rank.
    if (r == 6 && RelativeRank(v.enemyKing, v.s) >= 6)
        value += EvalHeavyTowardsA(v, square) ? 34 : 16;
    if (v.ownEndgame) {
        const std::uint64_t file = FileBits(f);
        // Passed pawns of both colours count, since a rook behind a passer either supports it or
        // holds it back. Behind is judged by the pawn's direction, not the rook's side.
        for (int side = 0; side < 2; ++side) {
            for (std::uint64_t p = v.pawns.passed[side] & file; p; p &= p - 1) {
                const int rank = __builtin_ctzll(p) & 7;
                const bool behind = side == 0 ? RankOf(square) < rank : RankOf(square) > rank;
                if (behind)
                    value += 12;
            }
        }
    }
    return value;
}

int EvalQueen(const EvalSideView& v, int square) {
    int value = -kQueenDistance[Distance(square, v.enemyKing)];
    // In endgame mode only the closeness to the enemy king remains.
    if (v.ownEndgame)
        return value;
    const int f = FileOf(square);
    if (!(v.own & FileBits(f)) && EvalHeavyBehind(v, square)) {
        value += kDoubledHeavyBonus[std::min<int>(v.pawns.openFiles, 7)];
        if (std::abs(f - FileOf(v.enemyKing)) <= 1)
            value += 15;
    }
    if (RelativeRank(square, v.s) == 6 && RelativeRank(v.enemyKing, v.s) >= 6 &&
        EvalHeavyTowardsA(v, square))
        value += 18;
    return value;
}

// The danger around the side's own king from the opponent's pieces (positive = danger).
int EvalKingDanger(const EvalSideView& v) {
    const EngineTables& tables = Tables();
    const EngineBoard& board = v.board;
    const std::uint16_t queens = board.TypeMask(kQueen | (v.o << 3));
    const std::uint16_t bishops = board.TypeMask(kBishop | (v.o << 3));
    const std::uint16_t rooks = board.TypeMask(kRook | (v.o << 3));
    int attacks = 0, free = 0, extra = 0;
    for (int d : kEvalKingSteps) {
        const int t = v.king + d;
        if (!OnBoard(t))
            continue;
        const std::uint16_t attackers = board.Attackers(v.o, t);
        // A piece that attacks several squares next to the king is counted for each of them.
        attacks += tables.bitCount[attackers];
        const int piece = board.PieceAt(t);
        // Squares held by the king's own pieces are not free. The more free squares there are, the
        // lower the table value at the end.
        if (piece == kEmpty || (piece >> 3) != v.s)
            ++free;
        if ((attackers & queens) &&
            tables.bitCount[attackers] > tables.bitCount[board.Attackers(v.s, t)])
            extra += 30;
        if (piece != kEmpty)
            continue;
        // Beyond the empty neighbour: the first undefended square a fitting slider attacks.
        const bool diagonal = d == 15 || d == -15 || d == 17 || d == -17;
        const std::uint16_t sliders = queens | (diagonal ? bishops : rooks);
        for (int u = t + d; OnBoard(u); u += d) {
            // An enemy piece ends the walk before its square is tested, but a piece of the king's
            // side ends it after the test, so an undefended defender can still be the square
            // found.
            const int occupant = board.PieceAt(u);
            if (occupant != kEmpty && (occupant >> 3) == v.o)
                break;
            const std::uint16_t a = board.Attackers(v.o, u);
            if (board.Attackers(v.s, u) == 0 && (a & sliders)) {
                // Two or more attackers score directly, and queen and slider points add up: 30 +
                // 20 on a straight line. A lone attacker only raises the attack count, which acts
                // through the table.
                if (tables.bitCount[a] >= 2) {
                    if (a & queens)
                        extra += 30;
                    if (a & (diagonal ? bishops : rooks))
                        extra += diagonal ? 14 : 20;
                } else {
                    ++attacks;
                }
                break;
            }
            if (occupant != kEmpty)
                break;
        }
    }
    const std::uint16_t knights = board.TypeMask(kKnight | (v.o << 3));
    for (int d : kEvalKnightSteps) {
        const int u = v.king + d;
        if (!OnBoard(u))
            continue;
        const int occupant = board.PieceAt(u);
        if ((occupant != kEmpty && (occupant >> 3) == v.o) || board.Attackers(v.s, u) != 0)
            continue;
        // Squares a knight's step from the king matter when two knights cover one that the king's
        // side leaves undefended.
        if (tables.bitCount[board.Attackers(v.o, u) & knights] >= 2)
            extra += 14;
    }
    // Rows are 2 to 9 attacks, columns 0 to 8 free squares. Four attacks with three free squares
    // read row 2, column 3, giving 50; a single attack gives 0, and more than nine use the last
    // row.
    int danger = attacks >= 2 ? kKingAttack[std::min(attacks, 9) - 2][std::min(free, 8)] : 0;
    const int wing = FileOf(v.king) < 4 ? 0 : 1;
    return danger + extra + 10 * v.pawns.weakOnWing[v.s][wing] +
           10 * v.pawns.doubledOnWing[v.s][wing];
}

// The colours (1 light, 2 dark) of the weak squares in front of the side's king.
int EvalKingWeakColours(const EvalSideView& v) {
    const int kf = FileOf(v.king);
    const int r1 = RankOf(v.king) + v.ahead, r2 = r1 + v.ahead;
    // A king on the far rank has no squares in front to test.
    if (r1 < 0 || r1 > 7)
        return 0;
    auto lacks = [&](int file, int rank) {
        return file >= 0 && file < 8 && rank >= 0 && rank < 8 && !HasPawn(v.own, file, rank);
    };
    auto lacksOrOff = [&](int file, int rank) { return !HasPawn(v.own, file, rank); };
    int flags = 0;
    // Off the board counts as lacking a pawn in the second test but not in the first, so a king on
    // the a-file raises no flag for a file that does not exist. With the king on g1 and pawns on
    // f2, g3 and h2, the empty g2 square yields 1, the light colour.
    if (lacks(kf - 1, r1) && (lacksOrOff(kf, r2) || lacksOrOff(kf - 2, r2)))
        flags |= EvalSquareColourBit(((kf - 1) << 4) | r1);
    if (lacks(kf, r1) && (lacks(kf - 1, r2) || lacks(kf + 1, r2)))
        flags |= EvalSquareColourBit((kf << 4) | r1);
    if (lacks(kf + 1, r1) && (lacksOrOff(kf, r2) || lacksOrOff(kf + 2, r2)))
        flags |= EvalSquareColourBit(((kf + 1) << 4) | r1);
    return flags;
}

// Development of one side (both kings outside endgame mode).
int EvalDevelopment(const EvalSideView& v, int castling) {
    const EngineBoard& board = v.board;
    const int r0 = v.s == 0 ? 0 : 7;
    const int knight = kKnight | (v.s << 3), bishop = kBishop | (v.s << 3);
    int value = 0;
    bool undeveloped = false;
    for (int f : {1, 6}) {
        if (board.PieceAt((f << 4) | r0) == knight) {
            value -= 14;
            undeveloped = true;
        }
    }
    for (int f : {2, 5}) {
        if (board.PieceAt((f << 4) | r0) == bishop) {
            undeveloped = true;
            // Own pawns still on both neighbouring files, as b2 and d2 for c1, close both exits
            // and double the cost.
            const bool locked =
                HasPawn(v.own, f - 1, r0 + v.ahead) && HasPawn(v.own, f + 1, r0 + v.ahead);
            value -= locked ? 20 : 10;
        }
    }
    // A queen that left its home square before the minor pieces costs 25; a side without a queen
    // is spared.
    if (undeveloped && board.PieceAt(0x30 | r0) != (kQueen | (v.s << 3)) &&
        board.TypeMask(kQueen | (v.s << 3)))
        value -= 25;
    // While a castling right remains, the king and rook may yet find their places, so the
    // penalties below wait.
    if ((castling & (v.s == 0 ? 3 : 12)) != 0)
        return value;
    const int kf = FileOf(v.king);
    if (kf >= 3 && kf <= 5)
        value -= 22;
    const int rook = kRook | (v.s << 3);
    if (Tables().bitCount[board.TypeMask(rook)] >= 2) {
        for (int e = board.Head(v.s); e != 32; e = board.Entry(e).next) {
            const int sq = board.Entry(e).square;
            // Charges a rook shut in beside its king on the h-file side, as with king g1, rook h1
            // and pawn h2. One such rook is enough, hence the break.
            const int rankSteps = (RankOf(sq) - RankOf(v.king)) * v.ahead;
            if (board.Entry(e).piece == rook && FileOf(sq) > kf &&
                (rankSteps == 0 || rankSteps == 1) && (v.own & FileBits(FileOf(sq)))) {
                value -= 20;
                break;
            }
        }
    }
    return value;
}

} // namespace

int EngineEvaluator::Compute(const EngineBoard& board) {
    const MaterialRecord material = Material(board);
    // Tested before the pawn and piece work, so a dead draw costs little and leaves no positional
    // points in the score.
    if (material.flags & 2)
        return 0;
    const PawnRecord pawns = Pawns(board);
    const PawnInfo& info = board.Pawns();
    const BoardState& state = board.State();
    // endgame[s] depends on the opponent's forces: it is true when the other side is too weak to
    // attack s's king.
    bool endgame[2] = {(material.flags & 4) != 0, (material.flags & 8) != 0};

    // Pawns, kings and the passed-pawn race: K; king attack: G; the rest: other.
    int pawnPart = pawns.structure + pawns.tableSum[0][endgame[0] ? 1 : 0] -
                   pawns.tableSum[1][endgame[1] ? 1 : 0];
    int kingPart = 0, race = 0, attack = 0, other = 0;
    int officers = 0;
    int bishopColours[2] = {};
    int weakColours[2] = {};
    for (int s = 0; s < 2; ++s) {
        const int sign = s == 0 ? 1 : -1;
        const int o = s ^ 1;
        const EvalSideView v{board,
                             pawns,
                             s,
                             o,
                             sign,
                             s == 0 ? 1 : -1,
                             board.KingSquare(s),
                             board.KingSquare(o),
                             info.pawns[s],
                             info.pawns[o],
                             endgame[s],
                             endgame[o]};
        const int king = v.king;
        const int enemyKing = v.enemyKing;
        const int kf = FileOf(king);
        const int rel = RelativeRank(king, s);
        const std::uint64_t own = v.own;
        const std::uint64_t enemy = v.enemy;
        const int ahead = v.ahead;
        // King.
        if (endgame[s]) {
            kingPart += sign * kKingEndTable[rel][kf];
        } else {
            // Any rank beyond the second costs a flat 27. Intact pawns on f2, g2 and h2 give a
            // king on g1 back 3 * 12 = 36.
            int value = rel == 0 ? kKingMiddleRank1[kf] : rel == 1 ? kKingMiddleRank2[kf] : -27;
            for (int df = -1; df <= 1; ++df) {
                if (HasPawn(own, kf + df, RankOf(king) + ahead))
                    value += 12;
                if (HasPawn(own, kf + df, RankOf(king) + 2 * ahead))
                    value += 5;
            }
            // A file without enemy pawns is one their rooks and queens can use, so it costs points
            // even when an own pawn still stands there.
            if (!((own | enemy) & FileBits(kf)))
                value -= 15;
            else if (!(enemy & FileBits(kf)))
                value -= 7;
            for (int df = -1; df <= 1; df += 2) {
                if (kf + df >= 0 && kf + df < 8 && !(enemy & FileBits(kf + df)))
                    value -= 7;
            }
            const int r0 = s == 0 ? 0 : 7;
            // Home pawns on a wing where castling is still possible earn 4 apiece, so the shelter
            // is valued before the king gets there.
            if (state.castling & (s == 0 ? 1 : 4)) {
                for (int f : {5, 6, 7})
                    value += HasPawn(own, f, r0 + ahead) ? 4 : 0;
            }
            if (state.castling & (s == 0 ? 2 : 8)) {
                for (int f : {0, 1})
                    value += HasPawn(own, f, r0 + ahead) ? 4 : 0;
            }
            kingPart += sign * value;
        }
        weakColours[s] = EvalKingWeakColours(v);
        // Passed pawns in the race.
        int passerSum = 0;
        for (int f = 0; f < 8; ++f) {
            if (!(info.passedFiles[s] & (1 << f)))
                continue;
            const int square = s == 0 ? info.whiteMost[f] : info.blackMost[f];
            const int prank = RelativeRank(square, s);
            const int promotion = (f << 4) | (s == 0 ? 7 : 0);
            const int front = square + ahead;
            int term = kPassedBonus[prank];
            const int pawnDistance = 7 - prank;
            // If the enemy king is too far from the promotion square to catch the pawn, allowing
            // it one move, the term gains 7. For a white pawn on a5, a king on h8 is 7 > 4 away,
            // giving 18 + 7 = 25; a king on c8 gives 18 plus its 2 steps to a6, so 20.
            if (Distance(enemyKing, promotion) > pawnDistance + 1)
                term += 7;
            else
                term += Distance(enemyKing, front);
            // Both halvings can apply, leaving a quarter for a passer that is both blocked and
            // about to be lost.
            if (board.ExchangeOnSquare(square) < 0)
                term /= 2;
            if (board.PieceAt(front) != kEmpty)
                term /= 2;
            passerSum += term;
            // A pawn one step from an empty promotion square also earns an eighth of what the
            // exchange routine finds for queening at once.
            if (prank == 6 && board.PieceAt(front) == kEmpty)
                other += sign * (board.Exchange(EngineMove(square, kQueen | (s << 3), front,
                                                           kPromotionBit | kEmpty)) /
                                 8);
        }
        // Scaled by the opponent's remaining force, so passers count fivefold against a bare king
        // and nothing against a nearly full army.
        race += sign * passerSum * material.factor[o];
        // Pieces.
        for (int e = board.Head(s); e != 32; e = board.Entry(e).next) {
            const int sq = board.Entry(e).square;
            switch (board.Entry(e).piece & 7) {
            case kKnight:
                ++officers;
                other += sign * EvalKnight(v, sq);
                break;
            case kBishop:
                ++officers;
                bishopColours[s] |= EvalSquareColourBit(sq);
                other += sign * EvalBishop(v, sq);
                break;
            case kRook:
                ++officers;
                other += sign * EvalRook(v, sq);
                break;
            case kQueen:
                ++officers;
                other += sign * EvalQueen(v, sq);
                break;
            default:
                break;
            }
        }
        // King attack on this side's king by the opponent.
        if (!(endgame[0] && endgame[1]) && !endgame[s])
            attack -= sign * EvalKingDanger(v);
        // Development.
        if (!endgame[0] && !endgame[1])
            other += sign * EvalDevelopment(v, state.castling);
    }
    // Bishops against the weak square colours around the king, and the pair of colours.
    for (int s = 0; s < 2; ++s) {
        const int sign = s == 0 ? 1 : -1;
        if ((state.castling & (s == 0 ? 3 : 12)) == 0) {
            for (int colour : {1, 2}) {
                if ((weakColours[s] & colour) && !(bishopColours[s] & colour))
                    other -= sign * ((bishopColours[s ^ 1] & colour) ? 13 : 3);
            }
        }
        // The value 3 means bishops on both colours; two bishops on one colour do not qualify.
        if (bishopColours[s] != 3)
            other -= sign * 14;
    }
    // Centre.
    for (int centre : {0x33, 0x43, 0x34, 0x44}) {
        const int w = Tables().bitCount[board.Attackers(0, centre)];
        const int b = Tables().bitCount[board.Attackers(1, centre)];
        if (w && !b)
            other += 3;
        else if (b && !w)
            other -= 3;
        other += w - b;
    }
    int outer = 0;
    for (int square : {0x23, 0x53, 0x24, 0x54})
        outer += Tables().bitCount[board.Attackers(0, square)] -
                 Tables().bitCount[board.Attackers(1, square)];
    other += outer / 2;
    const int n = std::min(officers, 15);
    // Shifts weight as pieces leave. With all 14 officers d is -4, which trims the pawn and king
    // sum by a quarter and raises attack by a quarter; with two left d is 8, which adds half to
    // the first and takes half from the second.
    const int d = 10 - n;
    const int k = pawnPart + kingPart + race;
    // The clamps bound the shift, not the terms themselves: with d = 8 and k = 80 the extra is 8 *
    // 70 / 16 = 35, giving 115.
    const int positional = k + attack + other + d * std::clamp(k, -70, 70) / 16 -
                           d * std::clamp(attack, -256, 256) / 16;
    return material.score + positional;
}

} // namespace engine
