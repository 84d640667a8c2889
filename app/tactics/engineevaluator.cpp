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
constexpr std::int8_t kKingMiddleRank1[8] = {12, 12, 12, -18, 0, -18, 12, 12};
constexpr std::int8_t kKingMiddleRank2[8] = {-6, -6, -27, -27, -27, -27, -6, -6};
constexpr std::int8_t kKingEndTable[8][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},       {0, 9, 12, 12, 12, 12, 9, 0},   {0, 12, 18, 24, 24, 18, 12, 0},
    {0, 12, 24, 30, 30, 24, 12, 0}, {0, 12, 24, 30, 30, 24, 12, 0}, {0, 12, 18, 24, 24, 18, 12, 0},
    {0, 9, 12, 12, 12, 12, 9, 0},   {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr int kPassedBonus[8] = {0, 0, 5, 10, 18, 35, 60, 0};
constexpr int kOpenFileBonus[8] = {0, 14, 7, 4, 2, 1, 0, 0};
constexpr int kDoubledHeavyBonus[8] = {0, 10, 7, 5, 3, 2, 0, 0};
constexpr int kQueenDistance[8] = {0, 0, 1, 3, 4, 6, 8, 10};
constexpr int kKnightDistance[8] = {0, 1, 0, 1, 3, 5, 8, 11};
constexpr int kBishopMobility[14] = {-80, -40, -20, -10, 0, 5, 10, 15, 20, 20, 20, 20, 20, 20};
constexpr int kMaterialFactor[9] = {5, 4, 4, 3, 3, 2, 2, 1, 1};
constexpr int kKingAttack[8][9] = {{60, 30, 10, 0, 0, 0, 0, 0, 0},
                                   {100, 60, 30, 15, 0, 0, 0, 0, 0},
                                   {200, 120, 90, 50, 30, 10, 0, 0, 0},
                                   {300, 200, 150, 100, 80, 50, 30, 20, 10},
                                   {400, 300, 250, 200, 180, 150, 120, 80, 30},
                                   {500, 400, 350, 300, 250, 200, 150, 150, 70},
                                   {600, 500, 450, 400, 350, 300, 250, 200, 150},
                                   {700, 600, 550, 500, 450, 400, 350, 300, 250}};
constexpr int kEvalKingSteps[8] = {-15, 17, -17, 15, 1, -16, 16, -1};

// Rank as seen from the side (0 = own first rank).
int RelativeRank(int square, int side) {
    return side == 0 ? RankOf(square) : 7 - RankOf(square);
}
int Distance(int a, int b) {
    return std::max(std::abs(FileOf(a) - FileOf(b)), std::abs(RankOf(a) - RankOf(b)));
}
int Count(const EngineBoard& board, int piece) {
    return Tables().bitCount[board.TypeMask(piece)];
}
bool HasPawn(std::uint64_t pawns, int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8 && (pawns & (1ULL << (file * 8 + rank)));
}
std::uint64_t FileBits(int file) {
    return 0xFFULL << (file * 8);
}

// Endgame mode test on the forces of one side: false when they are strong enough to attack.
bool KeepsMiddlegame(int queens, int rooks, int minors, int pawns) {
    return queens >= 2 || (queens == 1 && rooks + minors >= 2) ||
           (rooks >= 2 && minors >= 2 && pawns >= 4) || (rooks == 1 && minors >= 3 && pawns >= 4);
}

} // namespace

EngineEvaluator::EngineEvaluator(std::uint32_t evalEntries, std::uint32_t sideEntries)
    : evalCache(new EvalEntry[evalEntries]), materialCache(new MaterialEntry[sideEntries]),
      pawnCache(new PawnEntry[sideEntries]), evalMask(evalEntries - 1), sideMask(sideEntries - 1) {}

EngineEvaluator::~EngineEvaluator() = default;

int EngineEvaluator::Evaluate(const EngineBoard& board) {
    const std::uint64_t key = board.State().key;
    EvalEntry& entry = evalCache[static_cast<std::uint32_t>(key >> 32) & evalMask];
    int value;
    if (entry.keyHigh == static_cast<std::uint32_t>(key >> 32) &&
        entry.keyLow == static_cast<std::uint32_t>(key) && key != 0) {
        value = entry.value;
    } else {
        value = Compute(board);
        entry.keyHigh = static_cast<std::uint32_t>(key >> 32);
        entry.keyLow = static_cast<std::uint32_t>(key);
        entry.value = value;
    }
    const int counter = board.State().reversible;
    if (counter > 80)
        value = counter >= 100 ? 0 : value * (100 - counter) / 20;
    return value;
}

MaterialRecord EngineEvaluator::Material(const EngineBoard& board) const {
    const std::uint32_t key = board.State().materialKey;
    MaterialEntry& entry = materialCache[key & sideMask];
    if (entry.used && entry.key == key)
        return entry.record;
    MaterialRecord r;
    int q[2], rk[2], n[2], b[2], p[2];
    for (int s = 0; s < 2; ++s) {
        const int c = s << 3;
        q[s] = Count(board, kQueen | c);
        rk[s] = Count(board, kRook | c);
        n[s] = Count(board, kKnight | c);
        b[s] = Count(board, kBishop | c);
        p[s] = Count(board, kPawn | c);
        r.heavies[s] = q[s] + rk[s];
        r.minors[s] = n[s] + b[s];
    }
    if (!KeepsMiddlegame(q[1], rk[1], r.minors[1], p[1]))
        r.flags |= 4;
    if (!KeepsMiddlegame(q[0], rk[0], r.minors[0], p[0]))
        r.flags |= 8;
    int score = 0;
    for (int s = 0; s < 2; ++s) {
        const int sign = s == 0 ? 1 : -1;
        const int o = s ^ 1;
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
        const bool exception = r.heavies[fewer] == 1 && p[fewer] > 0 && p[more] == 0;
        if (!exception)
            score += dm > 0 ? 120 : -120;
    } else if (std::abs(dh) <= 2) {
        const int margin = std::abs(dh) == 1 ? 2 : 3;
        if (dm >= margin)
            score += 120;
        else if (-dm >= margin)
            score -= 120;
    }
    if (p[0] == 0 && p[1] == 0 && r.heavies[0] == 0 && r.heavies[1] == 0) {
        for (int s = 0; s < 2; ++s) {
            const int o = s ^ 1;
            if (r.minors[s] == 0 && ((b[o] == 0 && n[o] <= 2) || (b[o] == 1 && n[o] == 0)))
                r.flags |= 2;
        }
    }
    const int balance = board.State().balance;
    score += balance;
    if (balance > 30)
        score += 5 * p[0] - 20;
    else if (balance < -30)
        score += 20 - 5 * p[1];
    r.score = score;
    for (int s = 0; s < 2; ++s) {
        const int k = 2 * r.heavies[s] + r.minors[s];
        r.factor[s] = k <= 8 ? kMaterialFactor[k] : 0;
    }
    entry.key = key;
    entry.used = true;
    entry.record = r;
    return r;
}

PawnRecord EngineEvaluator::Pawns(const EngineBoard& board) const {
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
            if (count >= 2) {
                r.structure += sign * (count >= 3 ? -15 : -9);
            }
            const bool isolated =
                !((f > 0 && (own & FileBits(f - 1))) || (f < 7 && (own & FileBits(f + 1))));
            if (isolated)
                r.structure -= sign * 9;
            for (int rank = 0; rank < 8; ++rank) {
                if (!HasPawn(own, f, rank))
                    continue;
                const int rel = s == 0 ? rank : 7 - rank;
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

int EngineEvaluator::Compute(const EngineBoard& board) {
    const MaterialRecord material = Material(board);
    if (material.flags & 2)
        return 0;
    const PawnRecord pawns = Pawns(board);
    const PawnInfo& info = board.Pawns();
    const BoardState& state = board.State();
    bool endgame[2] = {(material.flags & 4) != 0, (material.flags & 8) != 0};

    // Pawns, kings and the passed-pawn race: K; king attack: G; the rest: other.
    int pawnPart = pawns.structure + pawns.tableSum[0][endgame[0] ? 1 : 0] -
                   pawns.tableSum[1][endgame[1] ? 1 : 0];
    int kingPart = 0, race = 0, attack = 0, other = 0;
    int officers = 0;
    for (int s = 0; s < 2; ++s) {
        const int sign = s == 0 ? 1 : -1;
        const int o = s ^ 1;
        const int king = board.KingSquare(s);
        const int enemyKing = board.KingSquare(o);
        const int kf = FileOf(king);
        const int rel = RelativeRank(king, s);
        const std::uint64_t own = info.pawns[s];
        const std::uint64_t enemy = info.pawns[o];
        const int ahead = s == 0 ? 1 : -1;
        // King.
        if (endgame[s]) {
            kingPart += sign * kKingEndTable[rel][kf];
        } else {
            int v = rel == 0 ? kKingMiddleRank1[kf] : rel == 1 ? kKingMiddleRank2[kf] : -27;
            for (int df = -1; df <= 1; ++df) {
                if (HasPawn(own, kf + df, RankOf(king) + ahead))
                    v += 12;
                if (HasPawn(own, kf + df, RankOf(king) + 2 * ahead))
                    v += 5;
            }
            if (!((own | enemy) & FileBits(kf)))
                v -= 15;
            else if (!(enemy & FileBits(kf)))
                v -= 7;
            for (int df = -1; df <= 1; df += 2) {
                if (kf + df >= 0 && kf + df < 8 && !(enemy & FileBits(kf + df)))
                    v -= 7;
            }
            kingPart += sign * v;
        }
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
            if (Distance(enemyKing, promotion) > pawnDistance + 1)
                term += 7;
            else
                term += Distance(enemyKing, front);
            if (board.ExchangeOnSquare(square) < 0)
                term /= 2;
            if (board.PieceAt(front) != kEmpty)
                term /= 2;
            passerSum += term;
            if (prank == 6 && board.PieceAt(front) == kEmpty)
                other += sign * (board.Exchange(EngineMove(square, kQueen | (s << 3), front,
                                                           kPromotionBit | kEmpty)) /
                                 8);
        }
        race += sign * passerSum * material.factor[o];
        // Pieces.
        int danger = 0;
        for (int e = board.Head(s); e != 32; e = board.Entry(e).next) {
            const PieceListEntry& entry = board.Entry(e);
            const int sq = entry.square;
            const int f = FileOf(sq), r = RelativeRank(sq, s);
            switch (entry.piece & 7) {
            case kKnight: {
                ++officers;
                int v = kKnightTable[r][f] - kKnightDistance[Distance(sq, enemyKing)];
                const int trapFile = f == 0 ? 0 : f == 7 ? 7 : -1;
                if (trapFile >= 0 && r == 7 && HasPawn(enemy, trapFile, RankOf(sq) - ahead))
                    v -= 130;
                other += sign * v;
                break;
            }
            case kBishop: {
                ++officers;
                int v = kBishopTable[r][f] + 20;
                int mobility = 0;
                for (int d : {-15, 17, -17, 15}) {
                    for (int t = sq + d; OnBoard(t) && board.PieceAt(t) == kEmpty; t += d)
                        ++mobility;
                }
                v += kBishopMobility[std::min(mobility, 13)];
                if (r == 6 && (f == 0 || f == 7)) {
                    const int g = f == 0 ? 1 : 6;
                    if (HasPawn(enemy, g, RankOf(sq) - ahead) && board.ExchangeOnSquare(sq) >= 0)
                        v -= 115;
                }
                other += sign * v;
                break;
            }
            case kRook: {
                ++officers;
                int v = kRookTable[r][f];
                const bool ownOnFile = (own & FileBits(f)) != 0;
                const bool enemyOnFile = (enemy & FileBits(f)) != 0;
                if (!ownOnFile && !enemyOnFile) {
                    v += kOpenFileBonus[std::min(pawns.openFiles, 7)];
                    if (f == FileOf(enemyKing))
                        v += 20;
                    else if (std::abs(f - FileOf(enemyKing)) == 1)
                        v += 10;
                } else if (!ownOnFile) {
                    v += f == FileOf(enemyKing)                 ? 16
                         : std::abs(f - FileOf(enemyKing)) == 1 ? 11
                                                                : 6;
                } else if (!enemyOnFile) {
                    v += 3;
                }
                if (r == 6 && RelativeRank(enemyKing, s) >= 6)
                    v += 16;
                other += sign * v;
                break;
            }
            case kQueen:
                ++officers;
                other -= sign * kQueenDistance[Distance(sq, enemyKing)];
                break;
            default:
                break;
            }
        }
        // King attack on this side's king by the opponent.
        if (!(endgame[0] && endgame[1]) && !endgame[s]) {
            int attacks = 0, free = 0;
            for (int d : kEvalKingSteps) {
                const int t = king + d;
                if (!OnBoard(t))
                    continue;
                attacks += Tables().bitCount[board.Attackers(o, t)];
                const int piece = board.PieceAt(t);
                if (piece == kEmpty || (piece >> 3) != s)
                    ++free;
            }
            if (attacks >= 2)
                danger += kKingAttack[std::min(attacks, 9) - 2][std::min(free, 8)];
            const int wing = kf < 4 ? 0 : 1;
            danger += 10 * pawns.weakOnWing[s][wing];
            attack -= sign * danger;
        }
        // Development and centre.
        if (!endgame[0] && !endgame[1]) {
            const int r0 = s == 0 ? 0 : 7;
            const int knight = kKnight | (s << 3), bishop = kBishop | (s << 3);
            int v = 0;
            bool undeveloped = false;
            for (int f : {1, 6}) {
                if (board.PieceAt((f << 4) | r0) == knight) {
                    v -= 14;
                    undeveloped = true;
                }
            }
            for (int f : {2, 5}) {
                if (board.PieceAt((f << 4) | r0) == bishop) {
                    undeveloped = true;
                    const bool locked =
                        HasPawn(own, f - 1, r0 + ahead) && HasPawn(own, f + 1, r0 + ahead);
                    v -= locked ? 20 : 10;
                }
            }
            if (undeveloped && board.PieceAt(0x30 | r0) != (kQueen | (s << 3)) &&
                board.TypeMask(kQueen | (s << 3)))
                v -= 25;
            const int rightsMask = s == 0 ? 3 : 12;
            if ((state.castling & rightsMask) == 0 && kf >= 3 && kf <= 5)
                v -= 22;
            other += sign * v;
        }
    }
    for (int centre : {0x33, 0x43, 0x34, 0x44}) {
        const int w = Tables().bitCount[board.Attackers(0, centre)];
        const int b = Tables().bitCount[board.Attackers(1, centre)];
        if (w && !b)
            other += 3;
        else if (b && !w)
            other -= 3;
        other += w - b;
    }
    const int n = std::min(officers, 15);
    const int d = 10 - n;
    const int k = pawnPart + kingPart + race;
    const int positional = k + attack + other + d * std::clamp(k, -70, 70) / 16 -
                           d * std::clamp(attack, -256, 256) / 16;
    return material.score + positional;
}

} // namespace engine
