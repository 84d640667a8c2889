/*
 * Holds a constant table of named Chess960 positions in FEN form, to be walked through by whatever
 * counts their perft. Each entry is self-contained, with the side to move and the castling rights
 * inside its FEN. The inline constexpr table can be included in several source files and still be
 * one object.
 */
#pragma once
// Chess960 positions whose perft the tests compare with stockfish and the perft benchmark times
// against it: middlegames from Chess960 starts, and thinned starts whose kings and rooks may
// castle at once from many files (castling through, onto and past the rooks).
#include <string>

namespace chesstest {

// Both pointers refer to string literals, so entries can be copied freely and nothing has to be
// released.
struct Chess960PerftPosition {
    const char* name;
    const char* fen;
};

// Castling rights name the rook's file, in capitals for White: in "2RKR3" the king on d1 may
// castle with the rooks on e1 and c1, hence "EC". Castling to the c side there puts the king on
// the rook's own square. Lower-case letters alone, as in "QBBNNR1R", mean that White has lost its
// rights. Names repeat White's first rank, with "Black" added when Black is to move, except for
// "RookShieldsKing". There the b1 rook covers the c1 king from the queen on a1, so castling with
// it would expose the king and is illegal.
inline constexpr Chess960PerftPosition kChess960PerftTable[] = {
    {"BQ1BNRKR", "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9"},
    {"BQNNRBKR", "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9"},
    {"BQNNRKRB", "b1q1rrkb/pppppppp/3nn3/8/P7/1PPP4/4PPPP/BQNNRKRB w GE - 1 9"},
    {"QBBNNR1R", "qbbnnrkr/2pp2pp/p7/1p2pp2/8/P3PP2/1PPP1KPP/QBBNNR1R w hf - 0 9"},
    {"QNBBNRKR", "1nbbnrkr/p1p1ppp1/3p4/1p3P1p/3Pq2P/8/PPP1P1P1/QNBBNRKR w HFhf - 0 9"},
    {"QNB1R1KR", "qnbnr1kr/ppp1b1pp/4p3/3p1p2/8/2NPP3/PPP1BPPP/QNB1R1KR w HEhe - 1 9"},
    {"QNB1RRKB", "q1bnrkr1/ppppp2p/2n2p2/4b1p1/2NP4/8/PPP1PPPP/QNB1RRKB w ge - 1 9"},
    {"1BNNBRKR", "qbn1brkr/ppp1p1p1/2n4p/3p1p2/P7/6PP/QPPPPP2/1BNNBRKR w HFhf - 0 9"},
    {"Q1NBBRKR", "qnnbbrkr/1p2ppp1/2pp3p/p7/1P5P/2NP4/P1P1PPP1/Q1NBBRKR w HFhf - 0 9"},
    {"QNNRBB1R", "qn1rbbkr/ppp2p1p/1n1pp1p1/8/3P4/P6P/1PP1PPPK/QNNRBB1R w hd - 2 9"},
    {"QN1RBKRB", "qnr1bkrb/pppp2pp/3np3/5p2/8/P2P2P1/NPP1PP1P/QN1RBKRB w GDg - 3 9"},
    {"BNQNRKRB", "b1qnrrkb/ppp1pp1p/n2p1Pp1/8/8/P7/1PPPP1PP/BNQNRKRB w GE - 0 9"},
    {"1R2K1R1", "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1"},
    {"RK5R", "rk5r/p6p/8/8/8/8/P6P/RK5R w AHah - 0 1"},
    {"2R3KR", "2r3kr/pp4pp/8/8/8/8/PP4PP/2R3KR w HChc - 0 1"},
    {"3RK2R", "3rk2r/p6p/8/8/8/8/P6P/3RK2R w HDhd - 0 1"},
    {"R1K3R1", "r1k3r1/1p4p1/8/8/8/8/1P4P1/R1K3R1 w GAga - 0 1"},
    {"RKR5", "rkr5/pppppppp/8/8/8/8/PPPPPPPP/RKR5 w CAca - 0 1"},
    {"5RKR", "5rkr/pppppppp/8/8/8/8/PPPPPPPP/5RKR w HFhf - 0 1"},
    {"R2K3R", "r2k3r/pppppppp/8/8/8/8/PPPPPPPP/R2K3R w HAha - 0 1"},
    {"R5KR", "r5kr/pppppppp/8/8/8/8/PPPPPPPP/R5KR w HAha - 0 1"},
    {"RK2R3", "rk2r3/pppppppp/8/8/8/8/PPPPPPPP/RK2R3 w EAea - 0 1"},
    {"1RKR4", "1rkr4/pppppppp/8/8/8/8/PPPPPPPP/1RKR4 w DBdb - 0 1"},
    {"2RKR3", "2rkr3/pppppppp/8/8/8/8/PPPPPPPP/2RKR3 w ECec - 0 1"},
    {"3RKR2", "3rkr2/pppppppp/8/8/8/8/PPPPPPPP/3RKR2 w FDfd - 0 1"},
    {"4RKR1", "4rkr1/pppppppp/8/8/8/8/PPPPPPPP/4RKR1 w GEge - 0 1"},
    {"R3KR2", "r3kr2/pppppppp/8/8/8/8/PPPPPPPP/R3KR2 w FAfa - 0 1"},
    {"2R2KR1", "2r2kr1/pppppppp/8/8/8/8/PPPPPPPP/2R2KR1 w GCgc - 0 1"},
    {"RQ2K1R1", "rq2k1r1/pppppppp/8/8/8/8/PPPPPPPP/RQ2K1R1 w GAga - 0 1"},
    {"R1BK2NR", "r1bk2nr/pppppppp/8/8/8/8/PPPPPPPP/R1BK2NR w HAha - 0 1"},
    {"RK1R4", "rk1r4/1pp2ppp/8/3pp3/3PP3/8/1PP2PPP/RK1R4 w DAda - 0 1"},
    {"1RK3R1", "1rk3r1/p1pp1pp1/8/1p2p2p/1P2P2P/8/P1PP1PP1/1RK3R1 w GBgb - 0 1"},
    {"R2KR3Black", "r2kr3/1pp2ppp/p2p4/4p3/4P3/P2P4/1PP2PPP/R2KR3 b EAea - 0 1"},
    {"2RK1R2Black", "2rk1r2/pp1ppppp/2p5/8/8/2P5/PP1PPPPP/2RK1R2 b FCfc - 0 1"},
    {"QRK3R1", "qrk3r1/pppppppp/8/8/8/8/PPPPPPPP/QRK3R1 w GBgb - 0 1"},
    {"BRK3RB", "brk3rb/pppppppp/8/8/8/8/PPPPPPPP/BRK3RB w GBgb - 0 1"},
    {"RKR1N1B1", "rkr1n1b1/pppppppp/8/8/8/8/PPPPPPPP/RKR1N1B1 w CAca - 0 1"},
    {"1R1K2RQ", "1r1k2rq/pppppppp/8/8/8/8/PPPPPPPP/1R1K2RQ w GBgb - 0 1"},
    {"RookShieldsKing", "4k3/8/8/8/8/8/8/qRK4R w HB - 0 1"},
};

} // namespace chesstest
