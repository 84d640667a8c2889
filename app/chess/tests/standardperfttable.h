#pragma once
// The standard-chess positions whose perft the tests compare with stockfish and the perft
// benchmark times against it, and the giveaway positions compared with and timed against
// fairy-stockfish. Beside the start and Kiwipete: promotions (to every piece, by capture, out of
// check and giving check), en passant (pinned along a rank or a diagonal, uncovering or giving
// check, out of check), castling (through, into and out of attacked squares, giving check,
// rights lost to a capture), stalemates and mates near the leaves, and middlegames. Each has
// the depth the tests count and the depth the benchmark times (a tree of some ten to a hundred
// million leaves).

namespace chesstest {

struct StandardPerftPosition {
    const char* name;
    const char* fen;
    int testDepth;
    int benchDepth;
};

inline constexpr StandardPerftPosition kStandardPerftTable[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 6},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 5},
    {"EnPassantRookEndgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 7},
    {"PromotionsAndChecks", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3,
     5},
    {"Mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 5},
    {"PromotionCapture", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 5},
    {"Middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P3/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 5},
    {"EnPassantDiscoveredCheck", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2", 4, 8},
    {"PromotionsOfEightPawns", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", 4, 6},
    {"EnPassantPinnedOnTheRank", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 4, 7},
    {"EnPassantOfAPawnPinnedDiagonally", "8/5bk1/8/2Pp4/8/1K6/8/8 w - d6 0 1", 4, 8},
    {"EnPassantUncoversNothing", "8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", 4, 8},
    {"EnPassantGivesCheck", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 4, 7},
    {"EnPassantOutOfCheck", "8/8/8/2k5/2pP4/8/B7/4K3 b - d3 0 3", 4, 8},
    {"ShortCastlingGivesCheck", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 4, 8},
    {"LongCastlingGivesCheck", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 4, 7},
    {"CastlingRightsLostToCaptures", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 3, 5},
    {"CastlingThroughCheck", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 3, 5},
    {"CastlingOutOfCheckRefused",
     "r3k2r/p1pp1pb1/bn2Qnp1/2qPN3/1p2P3/2N5/PPPBBPPP/R3K2R b KQkq - 3 2", 3, 5},
    {"CastledKingAfterACheck", "2kr3r/p1ppqpb1/bn2Qnp1/3PN3/1p2P3/2N5/PPPBBPPP/R3K2R b KQ - 3 2", 3,
     5},
    {"PromotionOutOfCheck", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 4, 7},
    {"PromotionGivesCheck", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 4, 8},
    {"UnderpromotionGivesCheck", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 4, 9},
    {"DiscoveredCheck", "8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", 4, 7},
    {"StalemateAndMateNearTheLeaves", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 4, 9},
    {"QueenAndKnightMates", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 3, 7},
    {"OpeningAfterKnightMoves", "r1bqkbnr/pppppppp/n7/8/8/P7/1PPPPPPP/RNBQKBNR w KQkq - 2 2", 3, 6},
    {"RookBehindThePasser", "2r5/3pk3/8/2P5/8/2K5/8/8 w - - 5 4", 4, 7},
};

// Giveaway (fairy-stockfish's "giveaway": the king is an ordinary piece that may be taken and
// promoted to, castling is allowed): forced captures, castling, promotions, en passant.
struct GiveawayPerftPosition {
    const char* name;
    const char* fen;
    int testDepth;
    int benchDepth;
};

inline constexpr GiveawayPerftPosition kGiveawayPerftTable[] = {
    {"Start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 6},
    {"OpenGame", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", 4, 5},
    {"CaptureForced", "rnbqkbnr/p1pppppp/8/1p6/8/4P3/PPPP1PPP/RNBQKBNR w KQkq - 0 2", 5, 8},
    {"CastlingWithPawns", "r3k2r/ppp2ppp/8/8/8/8/PPP2PPP/R3K2R w KQkq - 0 1", 4, 5},
    {"PromotionsToAKing", "4k3/1P4p1/8/8/8/8/1p4P1/4K3 w - - 0 1", 5, 7},
    {"EnPassant", "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3", 6, 9},
    {"KingsAlone", "8/8/3k4/8/3K4/8/8/8 w - - 0 1", 5, 8},
};

} // namespace chesstest
