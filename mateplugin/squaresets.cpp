/*
 * Fills the static tables that the attack, between and line lookups read. Build derives the king,
 * knight and pawn sets from lists of steps, then the slider tables, then the sets for pairs of
 * squares. For a slider, BuildSlides goes through every blocker subset of a square, finds the
 * attacks by walking the rays, and stores them at the index that Slide::Attacks later computes.
 * Until Build has run, the sets are empty and the slides' attack pointers are null, so no lookup
 * may come before it.
 */
#include "mateplugin/squaresets.h"

#include <cstdlib>
#include <mutex>

namespace mate {

SquareSet AttackTables::kings[64];
SquareSet AttackTables::knights[64];
SquareSet AttackTables::pawns[2][64];
// Build writes only pairs that share a rank, file or diagonal; the others, and a square paired
// with itself, keep the zero of static storage. Adjacent squares also have an empty set here, so
// only lines tells them from unaligned ones.
SquareSet AttackTables::between[64][64];
SquareSet AttackTables::lines[64][64];
AttackTables::Slide AttackTables::bishopSlides[64];
AttackTables::Slide AttackTables::rookSlides[64];
// The size is the sum over all squares of 2 to the number of relevant blockers: 4 squares with 9,
// 12 with 7, 44 with 5 and the 4 corners with 6 give 2048 + 1536 + 1408 + 256 = 5248.
SquareSet AttackTables::bishopTable[5248];
// Counted the same way: 4 corners with 12 blockers, 24 other edge squares with 11 and 36 inner
// squares with 10 give 16384 + 49152 + 36864 = 102400.
SquareSet AttackTables::rookTable[102400];

namespace {

// Steps as (files, ranks).
constexpr int kKingOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                    {0, 1},   {1, -1}, {1, 0},  {1, 1}};
constexpr int kKnightOffsets[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2},
                                      {1, -2},  {1, 2},  {2, -1},  {2, 1}};
// The slider functions read exactly four steps from such a list. Their order is free, because the
// rays are joined into one set.
constexpr int kDiagonalOffsets[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int kStraightOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool OnBoard(int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

// The numbering must match the header's; the divisions and remainders by 8 elsewhere undo it.
int SquareAt(int file, int rank) {
    return file * 8 + rank;
}

// The squares one step away from the square, for each step that stays on the board.
SquareSet StepTargets(int square, const int (*steps)[2], int count) {
    SquareSet targets = 0;
    for (int i = 0; i < count; ++i) {
        const int file = square / 8 + steps[i][0];
        const int rank = square % 8 + steps[i][1];
        // File and rank are tested separately because a square number alone would wrap: one rank
        // above a8 (7) is 8, which is b1.
        if (OnBoard(file, rank)) {
            targets |= SquareBit(SquareAt(file, rank));
        }
    }
    return targets;
}

// The squares a slider reaches from the square in the four directions, up to and including
// the first occupied square of each.
SquareSet SlideTargets(int square, SquareSet occupied, const int (*steps)[2]) {
    SquareSet targets = 0;
    for (int i = 0; i < 4; ++i) {
        int file = square / 8 + steps[i][0];
        int rank = square % 8 + steps[i][1];
        while (OnBoard(file, rank)) {
            const SquareSet bit = SquareBit(SquareAt(file, rank));
            targets |= bit;
            // The test comes after the square is added, so a blocker of either side is in the set:
            // a rook on a1 with a piece on a3 gets a2 and a3 on that file.
            if (occupied & bit) {
                break;
            }
            file += steps[i][0];
            rank += steps[i][1];
        }
    }
    return targets;
}

// The squares whose occupation changes a slider's attacks from the square: its rays without
// their last square.
SquareSet RelevantBlockers(int square, const int (*steps)[2]) {
    SquareSet mask = 0;
    for (int i = 0; i < 4; ++i) {
        int file = square / 8 + steps[i][0];
        int rank = square % 8 + steps[i][1];
        // Looking one step ahead leaves out the last square, which is attacked whether occupied or
        // not. From a1 up the file this gives a2 to a7; if the ray has one square or none, nothing
        // is added.
        while (OnBoard(file + steps[i][0], rank + steps[i][1])) {
            mask |= SquareBit(SquareAt(file, rank));
            file += steps[i][0];
            rank += steps[i][1];
        }
    }
    return mask;
}

// The factors of the sliders' lookups, square by square: each sends the blocker sets with
// different attacks to different entries (found once by trying sparse pseudo-random numbers;
// the tests check every blocker set of every square).
constexpr SquareSet kBishopFactors[64] = {
    0x40044800810A0205ull, 0xA132900E0A810000ull, 0x0004040082080020ull, 0x48040404808A0000ull,
    0x04220210A0100004ull, 0x9000900420040000ull, 0x0192180415040008ull, 0x8000820850040460ull,
    0x4202200501020400ull, 0x0440988104048202ull, 0x00140800A1220100ull, 0x0009044400800A00ull,
    0x8150040421198890ull, 0x04000A0202A10900ull, 0x402000A404024001ull, 0xE000420251480800ull,
    0x0020001320011100ull, 0x2408000410440868ull, 0x040C00280021A600ull, 0x0148020402102420ull,
    0xB00285E400A01000ull, 0x2202020041100104ull, 0x006500040C018400ull, 0x0400801E00510884ull,
    0x20A0108020028244ull, 0x2008030024102200ull, 0x010804001A003200ull, 0x0008080060820500ull,
    0x0104040046410048ull, 0x5002820217880410ull, 0x0404840010866808ull, 0x004082204A840400ull,
    0x0201501001420400ull, 0x01014808013A1000ull, 0x0041080200210408ull, 0x0001110800440040ull,
    0x0401080200102200ull, 0x0044050200040888ull, 0x000480A200040100ull, 0x0001120200902100ull,
    0x0002081424004101ull, 0x0A830A8221011004ull, 0x0021014822001000ull, 0x0A2404A018070100ull,
    0x0082100200810810ull, 0x0C28081004100888ull, 0x20304204A1000400ull, 0x0150430A40920300ull,
    0x0201008804403040ull, 0x008B240158082800ull, 0x85A0002084503800ull, 0x0000202210441000ull,
    0x0500001102020820ull, 0x0003401002008820ull, 0x1020203483224100ull, 0x1C202410A8910104ull,
    0x0909008801088224ull, 0x0110008244101504ull, 0x0000100108880408ull, 0x0002000004840400ull,
    0x40100000110A0600ull, 0x540C014890311208ull, 0x008022084A080242ull, 0x1220012200870208ull,
};
// Each factor belongs to its index's square and to the mask RelevantBlockers gives there, so a
// change to the square numbering or the masks needs new factors.
constexpr SquareSet kRookFactors[64] = {
    0x0C80008010400022ull, 0x0840100820004001ull, 0x3080088020001002ull, 0xC480080010000480ull,
    0x2A00201104080200ull, 0x4180010A000C0080ull, 0x0C000100D0080204ull, 0x8200002400408201ull,
    0x0040800020400080ull, 0x0829004000208100ull, 0x09C1001840200300ull, 0x0000800800801000ull,
    0x0302800802040080ull, 0x0A08808014002200ull, 0x0084005008041A89ull, 0x1041000882084100ull,
    0x0080014000402000ull, 0x4400820040210200ull, 0x080288801001A002ull, 0x0015050008201000ull,
    0x0004008004080080ull, 0x2012008080040002ull, 0x8100040042010810ull, 0x2000860004004885ull,
    0x0000802180004004ull, 0xC080200040401000ull, 0x0248208200104201ull, 0xC480080080801000ull,
    0x00021802800C0080ull, 0x4A88020080040080ull, 0x8000010400020810ull, 0x0800104200048421ull,
    0x0600A04011800080ull, 0x0691008029004000ull, 0x1020200101001440ull, 0x0010900182800800ull,
    0x0582110005004800ull, 0x0040800400800200ull, 0x0020020001010004ull, 0x0201144B82000401ull,
    0x0000800040048024ull, 0x2210005020004000ull, 0x0320001000808020ull, 0x0000200A00120040ull,
    0x004200E0341A0010ull, 0x2281001400030008ull, 0x0020080102040010ull, 0x483004A400420009ull,
    0x0800408010210100ull, 0x2082400020100240ull, 0x00A0002080100080ull, 0x5291B00080280580ull,
    0x0D04800800040080ull, 0x0A02001005080200ull, 0x0020280102300400ull, 0x0440040852A10200ull,
    0x0282004100102082ull, 0x00C08B4001201101ull, 0x1218442000110009ull, 0x40010C8900207001ull,
    0x0001000408000211ull, 0x0822000401100802ull, 0x00410012000400A1ull, 0x0082010840208402ull,
};

// The squares from the square (not included) to the edge, along the step or against it.
SquareSet Ray(int square, const int (&step)[2], int sense = 1) {
    SquareSet ray = 0;
    for (int file = square / 8 + sense * step[0], rank = square % 8 + sense * step[1];
         OnBoard(file, rank); file += sense * step[0], rank += sense * step[1]) {
        ray |= SquareBit(SquareAt(file, rank));
    }
    return ray;
}

} // namespace

// For each square: every subset of its relevant blockers, with the attacks it leaves, at the
// entry its factor sends it to.
void AttackTables::BuildSlides(Slide* slides, const SquareSet* factors, SquareSet* table,
                               const int (*steps)[2]) {
    SquareSet* next = table;
    for (int square = 0; square < 64; ++square) {
        Slide& slide = slides[square];
        slide.mask = RelevantBlockers(square, steps);
        slide.factor = factors[square];
        // Leaves an index exactly as wide as the blocker count: a rook on a1 has 12 blockers, so
        // the shift is 52 and the index runs from 0 to 4095. Every mask has at least 5 squares, so
        // the shift stays below 64.
        slide.shift = 64 - CountSquares(slide.mask);
        slide.attacks = next;
        SquareSet subset = 0;
        do {
            // The product is meant to overflow; only its top bits form the index. Subsets may
            // share an entry if their attacks are equal, otherwise the later write would silently
            // replace the earlier one.
            next[(subset * slide.factor) >> slide.shift] = SlideTargets(square, subset, steps);
            // Steps to the next subset of the mask by letting the borrow run through the bits
            // outside it. For mask 101 the subsets are 000, 001, 100 and 101, and then 000 again,
            // which ends the loop; the empty set is handled first, hence the do-while.
            subset = (subset - slide.mask) & slide.mask;
        } while (subset != 0);
        // Moves past this square's entries, so the squares' parts lie one after another without
        // overlapping.
        next += SquareSet{1} << CountSquares(slide.mask);
    }
}

void AttackTables::Build() {
    static std::once_flag built;
    // Threads that call at the same time wait here until the tables are complete.
    std::call_once(built, [] {
        for (int square = 0; square < 64; ++square) {
            kings[square] = StepTargets(square, kKingOffsets, 8);
            knights[square] = StepTargets(square, kKnightOffsets, 8);
            // Captures only, not advances: side 0 goes one rank up, side 1 one rank down. A pawn
            // set on its last rank gets an empty set.
            const int pawnSteps[2][2][2] = {{{-1, 1}, {1, 1}}, {{-1, -1}, {1, -1}}};
            pawns[0][square] = StepTargets(square, pawnSteps[0], 2);
            pawns[1][square] = StepTargets(square, pawnSteps[1], 2);
        }
        BuildSlides(bishopSlides, kBishopFactors, bishopTable, kDiagonalOffsets);
        BuildSlides(rookSlides, kRookFactors, rookTable, kStraightOffsets);
        for (int a = 0; a < 64; ++a) {
            for (const auto& step : kKingOffsets) {
                SquareSet passed = 0;
                for (int file = a / 8 + step[0], rank = a % 8 + step[1]; OnBoard(file, rank);
                     file += step[0], rank += step[1]) {
                    const int b = SquareAt(file, rank);
                    // Stored before b joins the passed squares, so neither end is included: from
                    // a1 along the diagonal, b2 gets an empty set and c3 gets b2.
                    between[a][b] = passed;
                    // The rays in both directions leave out a itself, so its bit is added. The
                    // result reaches from edge to edge and is the same for every b in this
                    // direction.
                    lines[a][b] = Ray(a, step) | Ray(a, step, -1) | SquareBit(a);
                    passed |= SquareBit(b);
                }
            }
        }
    });
}

} // namespace mate
