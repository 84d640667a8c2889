/*
 * Builds, square by square, the tables from which SliderAttacks answers rook and bishop attacks.
 * The constructor runs Fill first for rooks and then for bishops, both writing into the shared
 * attackSets array, where the second run starts at the position the first one returns. Fill takes
 * the squares that matter from BlockersOf, walks through their occupancies and stores each
 * attacked set at the index that LookUp later computes with the same mask, multiplier and shift.
 */
#include "app/chess/sliderattacks.h"

#include <bit>

#include "app/chess/squarerays.h"

// The multipliers ("sliderattacktables": a named namespace, since the unity build compiles this
// file together with others). Each was found by trying sparse random numbers for its square
// until no two occupancies of the blockers that give different attacked sets share an index;
// the tests check every occupancy of every square against the line walk.
namespace sliderattacktables {

// Entry n belongs to square n (file × 8 + rank) and fits only the blocker set BlockersOf gives for
// it. A change to the square numbering or to that set needs new multipliers.
constexpr Bitboard kRookMultipliers[64] = {
    0x008000c000245880ull, 0x0540100020044000ull, 0x01000c4011002000ull, 0x0880100208000480ull,
    0x4a80028088000400ull, 0x2200102e00494408ull, 0x0300020010840100ull, 0x44800c4080026100ull,
    0xc0868000c0018621ull, 0x2834400850002000ull, 0x0801002000401902ull, 0x5420808008001000ull,
    0x0400800400080080ull, 0x0608800400020080ull, 0x0202000200010804ull, 0x1069000081002042ull,
    0x208000c000402000ull, 0x0001020020884200ull, 0x0a20008010082080ull, 0x0011010020081002ull,
    0x8008808008000400ull, 0x0110808002000400ull, 0x4000040010020801ull, 0x02000200004100a4ull,
    0x4000400080208000ull, 0x4021008200420020ull, 0x0a4c110100200040ull, 0x0410008280480010ull,
    0x0016001200080420ull, 0x0001000300040008ull, 0x0001001100320004ull, 0xb104208200011044ull,
    0x0000400080800020ull, 0x0000402001401006ull, 0x1022002082001040ull, 0x1003002009001000ull,
    0x080201200a001004ull, 0x000a040080800200ull, 0x0010100114000268ull, 0x0000800040800100ull,
    0x401aa48140008002ull, 0x0a9000a001424000ull, 0x0310008020008010ull, 0x0050008008008015ull,
    0x4420080005010010ull, 0x2524000201004040ull, 0x0018020004010100ull, 0x00001402c8a20001ull,
    0x0000400080002080ull, 0x0018408022010200ull, 0x1041012009114100ull, 0x000a820800100080ull,
    0x8881000800041300ull, 0x0802000410090200ull, 0x0080280102300400ull, 0x2011000238408100ull,
    0x2800800810402105ull, 0x2000400a8050a101ull, 0x1000084011002001ull, 0x8002000440082012ull,
    0x0202001004210802ull, 0x0002000450810802ull, 0x2490109048010204ull, 0x0048108404290042ull,
};

constexpr Bitboard kBishopMultipliers[64] = {
    0x0009011022020020ull, 0x0008028812022040ull, 0x0408122404202a20ull, 0x0004042080000806ull,
    0x00c4042010030010ull, 0x20029004a0100000ull, 0x0004540228400002ull, 0x020208820d101202ull,
    0x0002041004a90400ull, 0x00020850009c8100ull, 0x0000220228420004ull, 0x0080080610400210ull,
    0x00098450c0200020ull, 0x0406ae0802192000ull, 0x0080008090082020ull, 0x2806220214820900ull,
    0x0110002020022080ull, 0x0014100a18821400ull, 0x0082084108020082ull, 0xc004024840102001ull,
    0x0002000412020804ull, 0x94a2016410421800ull, 0x014504088088a021ull, 0x0402200042083401ull,
    0x2204202410021090ull, 0x201c1040204a0080ull, 0x0000880010102021ull, 0x0801004004040002ull,
    0x0004082004002024ull, 0x1050019012080410ull, 0x00380c8000445c00ull, 0x8600811204210800ull,
    0xc002108408410840ull, 0x0052212000100201ull, 0x0000210108100405ull, 0x2404080800220a00ull,
    0x00240450040a0080ull, 0x003000a200002204ull, 0x0006040150040a00ull, 0x0309240880010240ull,
    0x800404044000040aull, 0x800088014800b000ull, 0x00500a4050000800ull, 0x0000020212000400ull,
    0x0088401812040040ull, 0x2130101000400224ull, 0x001002420404a040ull, 0x08a8280110200240ull,
    0x001108482a082010ull, 0x0809008090482400ull, 0x0500404a00900000ull, 0xac00208084040200ull,
    0x0020001042020131ull, 0x0100202002008942ull, 0x806028100080a610ull, 0x4820044110510044ull,
    0x1006210402114000ull, 0x802f088428880400ull, 0x0840081048441000ull, 0x000ac10122104400ull,
    0x08000200101a0618ull, 0x01000030202a1c21ull, 0x022820a082008102ull, 0x0402101040808880ull,
};

// The squares of the lines through a square that can block a slider on it: each ray without
// its last square, which is attacked whatever stands on it.
template <class IsOwnDirection> Bitboard BlockersOf(int square, IsOwnDirection isOwnDirection) {
    Bitboard blockers = 0;
    for (int direction = 0; direction < 8; ++direction) {
        if (!isOwnDirection(direction))
            continue;
        const Bitboard ray = SquareRays::kRays[direction][square];
        // An empty ray has no last square: the bit counts below would give -1 or 64, neither a
        // valid shift.
        if (ray == 0)
            continue;
        const int end = SquareRays::IsIncreasingDirection(direction) ? 63 - std::countl_zero(ray)
                                                                     : std::countr_zero(ray);
        // The end is dropped per ray, not by masking the whole board edge: a rook on square 0
        // moves along the edge, and squares 1 to 6 and 8 to 48 must stay as its 12 blockers.
        blockers |= ray & ~SquareRays::SquareBit(end);
    }
    return blockers;
}

} // namespace sliderattacktables

SliderAttacks::SliderAttacks() {
    using namespace sliderattacktables;
    Bitboard* next = Fill(rooks, kRookMultipliers, attackSets, [](int square, Bitboard occupied) {
        return SquareRays::LineAttacks(SquareRays::kLineHalves[0][square], occupied) |
               SquareRays::LineAttacks(SquareRays::kLineHalves[1][square], occupied);
    });
    Fill(bishops, kBishopMultipliers, next, [](int square, Bitboard occupied) {
        return SquareRays::LineAttacks(SquareRays::kLineHalves[2][square], occupied) |
               SquareRays::LineAttacks(SquareRays::kLineHalves[3][square], occupied);
    });
}

template <class Attacks>
Bitboard* SliderAttacks::Fill(Lookup (&lookups)[64], const Bitboard (&multipliers)[64],
                              Bitboard* next, Attacks attacks) {
    // The address of the array tells the kind; the comparison below then keeps orthogonal
    // directions for rooks and diagonal ones for bishops.
    const bool rook = &lookups == &rooks;
    for (int square = 0; square < 64; ++square) {
        Lookup& lookup = lookups[square];
        lookup.blockers = sliderattacktables::BlockersOf(square, [rook](int direction) {
            return SquareRays::IsDiagonalDirection(direction) != rook;
        });
        lookup.multiplier = multipliers[square];
        // Leaves as many index bits as there are blockers: 12 for a rook on square 0, so shift 52
        // and 4096 slots. No square has zero blockers, so the shift stays below 64.
        lookup.shift = 64 - std::popcount(lookup.blockers);
        lookup.attacks = next;
        // Every subset of the blockers, by the carry through the squares outside them.
        Bitboard occupancy = 0;
        // The test comes last because the walk both starts and ends at the empty occupancy, which
        // needs its entry too. Blockers 1010 in binary give 0000, 0010, 1000, 1010, then 0000
        // again.
        do {
            // Occupancies sharing a slot write the same set, so the order of writes doesn't
            // matter.
            next[(occupancy * lookup.multiplier) >> lookup.shift] = attacks(square, occupancy);
            occupancy = (occupancy - lookup.blockers) & lookup.blockers;
        } while (occupancy != 0);
        // Reserves a slot for every index the shift can yield; over all squares this adds up to
        // kRookEntries or kBishopEntries.
        next += Bitboard{1} << (64 - lookup.shift);
    }
    return next;
}
