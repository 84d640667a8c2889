// Move lists of the variants: order, promotions, castling forms and the rule-less list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/chess/chess960position.h"
#include "app/chess/classicalposition.h"
#include "app/chess/movelist.h"
#include "app/chess/tests/chesstesthelpers.h"

namespace {

using namespace chesstest;

// Flags and the promotion kind are left out, so the four promotions of one pawn step give four
// equal texts; tests that care about the kind read it from the entries. A square is file * 8 +
// rank, both from 0: e2 is 4 * 8 + 1 = 33.
std::vector<std::string> MoveTexts(const MoveList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(SquareName(list.At(i).from) + SquareName(list.At(i).to));
    return texts;
}

// NewMoveList hands over a raw pointer that the caller owns, hence the unique_ptr. With true as
// the first argument the list comes filled; the tests that pass false call Generate themselves.
// The second argument keeps only the legal moves.
std::unique_ptr<MoveList> LegalMoves(const Position& position) {
    return std::unique_ptr<MoveList>(position.NewMoveList(true, true));
}

// The scan goes by square number, file by file, so the a2 pawn (1) comes before the b1 knight (8)
// and the b2 pawn (9). A pawn's double step precedes its single one, and a knight's targets rise:
// a3 (2), then c3 (18). An index into the list has a meaning only while this order holds.
TEST(ClassicalMoveList, StartPositionInScanOrder) {
    ClassicalPosition start;
    const auto list = LegalMoves(start);
    EXPECT_EQ(MoveTexts(*list),
              (std::vector<std::string>{"a2a4", "a2a3", "b1a3", "b1c3", "b2b4", "b2b3", "c2c4",
                                        "c2c3", "d2d4", "d2d3", "e2e4", "e2e3", "f2f4", "f2f3",
                                        "g1f3", "g1h3", "g2g4", "g2g3", "h2h4", "h2h3"}));
    EXPECT_EQ(list->GetVariant(), 0);
    EXPECT_EQ(list->At(0).special, 0x20);
}

TEST(ClassicalMoveList, QueriesBySquareAndMove) {
    ClassicalPosition start;
    const auto list = LegalMoves(start);
    EXPECT_EQ(list->CountFrom(8), 2); // b1
    EXPECT_EQ(list->CountTo(18), 2);  // c3: b1 and c2
    // FindFrom and FindTo write to their argument only on a match, so starting from -1 tells a hit
    // from a miss. Of g1's two moves the first in the list is answered: f3 (42), not h3 (58).
    int to = -1;
    list->FindFrom(48, to);
    EXPECT_EQ(to, 42); // g1-f3
    int from = -1;
    list->FindTo(from, 63);
    EXPECT_EQ(from, -1); // untouched
    EXPECT_EQ(list->IndexOf(Move(33, 35, 0)), 10);
    EXPECT_TRUE(list->Contains(CompactMove(48, 42, 0, 0)));
    EXPECT_FALSE(list->Contains(CompactMove(48, 40, 0, 0)));
    EXPECT_TRUE(list->HasFlag(0x20));
    EXPECT_FALSE(list->HasFlag(0x80));
}

// An index outside the entries answers a move that nothing accepts, never a real entry;
// debug builds stop at the assertion instead.
TEST(ClassicalMoveList, IndexOutsideTheListAnswersAnInvalidMove) {
    ClassicalPosition start;
    const auto list = LegalMoves(start);
    const MoveList& constList = *list;
    // The indexes are one below the first entry, one past the last entry in use (20 here), one
    // past the highest place kMaxEntries allows, and far beyond. The second of them shows that the
    // count sets the limit, not the room.
    for (int index : {-1, list->GetCount(), ChessMoveList::kMaxEntries, 300}) {
#ifdef NDEBUG
        EXPECT_EQ(list->At(index), MoveList::InvalidEntry()) << index;
        EXPECT_EQ(constList.At(index), MoveList::InvalidEntry()) << index;
        // The non-const At answers a reference, so a caller can write into the invalid entry. The
        // next call must answer a clean one again, or the 12 would reach a later reader.
        list->At(index).from = 12; // a write through the answer changes no entry
        EXPECT_EQ(list->At(index), MoveList::InvalidEntry()) << index;
#else
        EXPECT_DEATH(list->At(index), "out of range") << index;
        EXPECT_DEATH(constList.At(index), "out of range") << index;
#endif
    }
    EXPECT_FALSE(Move(MoveList::InvalidEntry()).IsValid());
    EXPECT_FALSE(start.IsLegal(MoveList::InvalidEntry()));
    EXPECT_EQ(list->IndexOf(MoveList::InvalidEntry()), -1);
}

TEST(ClassicalMoveList, PromotionsQueenRookBishopKnight) {
    auto position = PositionFromFen(Variant::kClassical, "7k/P7/8/8/8/8/8/K7 w - - 0 1",
                                    kFenPieceLetters, ChessRights);
    const auto list = LegalMoves(*position);
    std::vector<int> kinds;
    for (int i = 0; i < list->GetCount(); ++i) {
        // The king on a1 has moves in the list too, so only entries with the promotion bit 0x40
        // are gathered. The kinds 2, 5, 4, 3 are queen, rook, bishop and knight.
        if (list->At(i).special & 0x40)
            kinds.push_back(list->At(i).promotion);
    }
    EXPECT_EQ(kinds, (std::vector<int>{2, 5, 4, 3}));
    // IndexOf compares the promotion kind as well as the squares: a7 (6) to a8 (7) with a knight
    // is found three places after the same step with a queen.
    EXPECT_EQ(list->IndexOf(Move(6, 7, 3)), list->IndexOf(Move(6, 7, 2)) + 3);
}

TEST(ClassicalMoveList, EnPassantNeedsAnAdjacentPawn) {
    auto position = PositionFromFen(Variant::kClassical, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
                                    kFenPieceLetters, ChessRights);
    EXPECT_TRUE(LegalMoves(*position)->HasFlag(0x10));
    // The file counts from 1, so the d-file of the FEN is 4. The pawn on e5 can take on a
    // neighbouring file only, and the list is made anew because the first one was filled before
    // this change.
    position->enPassantFile = 1; // a-file: no pawn beside
    EXPECT_FALSE(LegalMoves(*position)->HasFlag(0x10));
}

TEST(ClassicalMoveList, LegalityFilterRemovesPinnedMoves) {
    auto position = PositionFromFen(Variant::kClassical, "4r1k1/8/8/8/8/8/4N3/4K3 w - - 0 1",
                                    kFenPieceLetters, ChessRights);
    std::unique_ptr<MoveList> all(position->NewMoveList(true, false));
    const auto legal = LegalMoves(*position);
    // Square 33 is e2, where the knight shields its king on e1 from the rook on e8. Each knight
    // move leaves the e-file, so the unfiltered list has them and the legal one has none.
    // HasLegalMove still answers by legality on the unfiltered list: king steps such as e1d1 make
    // it true.
    EXPECT_GT(all->CountFrom(33), 0);
    EXPECT_EQ(legal->CountFrom(33), 0);
    EXPECT_TRUE(all->HasLegalMove(*position));
}

TEST(GiveawayMoveList, CapturesAreCompulsoryAndKingsArePromotions) {
    auto position = PositionFromFen(Variant::kGiveaway,
                                    "rnbqkbnr/p1pppppp/8/1p6/8/4P3/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
                                    kFenPieceLetters, ChessRights);
    // With the e-pawn on e3 the bishop on f1 sees b5 through e2, d3 and c4. That is the only
    // capture on the board, and a single capture removes the quiet moves from the list.
    const auto list = LegalMoves(*position);
    EXPECT_EQ(MoveTexts(*list), (std::vector<std::string>{"f1b5"}));

    auto promotion = PositionFromFen(Variant::kGiveaway, "8/P7/8/8/8/8/8/7k w - - 0 1",
                                     kFenPieceLetters, ChessRights);
    const auto promotions = LegalMoves(*promotion);
    std::vector<int> kinds;
    // The pawn on a7 is White's only man, so each entry is a promotion and the flag needs no test.
    // Kind 1, the king, follows the four usual kinds.
    for (int i = 0; i < promotions->GetCount(); ++i)
        kinds.push_back(promotions->At(i).promotion);
    EXPECT_EQ(kinds, (std::vector<int>{2, 5, 4, 3, 1}));
}

TEST(Chess960MoveList, CastlingEntryHasEqualSquares) {
    auto position = PositionFromFen(Variant::kChess960,
                                    "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w KQkq - 0 1",
                                    kFenPieceLetters, ChessRights);
    // Castling is entered as the king's destination twice: g1 is 48 and c1 is 16. In Chess960 a
    // king may start next to its destination, and then from and to alone could not tell castling
    // from a plain step. IndexOf answers -1 for a missing entry, hence the comparisons with 0.
    const auto list = LegalMoves(*position);
    EXPECT_GE(list->IndexOf(CompactMove(48, 48, 0, 0)), 0);
    EXPECT_GE(list->IndexOf(CompactMove(16, 16, 0, 0)), 0);
    const int shortCastling = list->IndexOf(CompactMove(48, 48, 0, 0));
    EXPECT_EQ(list->At(shortCastling).special, 2);
}

// A list keeps what castling asks of the board for the king's and the rooks' squares; used
// in turn for positions whose kings and rooks start elsewhere (the same king with another
// rook, another king with the same rook, black to move), it answers as a fresh list does.
TEST(Chess960MoveList, OneListAnswersPositionsOfOtherStartSquaresAsAFreshList) {
    // The rights name the rooks' files, such as GB for g1 and b1. In the last position long
    // castling would take the b1 rook to d1 and open the first rank between the queen on a1 and
    // the king on c1, so the squares the king crosses do not settle the matter alone.
    const char* const fens[] = {
        "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1",
        "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w HAha - 0 1",
        "2r3kr/pp4pp/8/8/8/8/PP4PP/2R3KR w HChc - 0 1",
        "rk5r/p6p/8/8/8/8/P6P/RK5R w AHah - 0 1",
        "3rk2r/p6p/8/8/8/8/P6P/3RK2R w HDhd - 0 1",
        "r2kr3/1pp2ppp/p2p4/4p3/4P3/P2P4/1PP2PPP/R2KR3 b EAea - 0 1",
        "2rk1r2/pp1ppppp/2p5/8/8/2P5/PP1PPPPP/2RK1R2 b FCfc - 0 1",
        "4k3/8/8/8/8/8/8/qRK4R w HB - 0 1",
    };
    std::vector<std::unique_ptr<Position>> positions;
    for (const char* fen : fens)
        positions.push_back(SetupFromFen(fen));
    const std::unique_ptr<MoveList> shared(positions.front()->NewMoveList(false, true));
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t n = 0; n < positions.size(); ++n) {
            // The second pass runs backwards, so a position is met after a different neighbour:
            // number 1 follows number 0 at first and number 2 later. Start squares left over from
            // either one would make the shared list differ from the fresh one.
            const std::size_t i = pass == 0 ? n : positions.size() - 1 - n;
            const Position& position = *positions[i];
            ASSERT_EQ(position.GetVariant(), Variant::kChess960) << fens[i];
            const auto fresh = LegalMoves(position);
            shared->Generate(position, true);
            EXPECT_EQ(MoveTexts(*shared), MoveTexts(*fresh)) << fens[i];
            EXPECT_EQ(shared->CountLegal(position), fresh->GetCount()) << fens[i];
        }
    }
}

TEST(OukChatrangMoveList, PawnReachingTheSixthRankBecomesAMet) {
    auto position = PositionFromFen(Variant::kOukChatrang, "4k3/8/1p6/P7/8/8/8/3K4 w - - 0 1",
                                    " KMNSRP  kmnsrp ", CambodianRights);
    const auto list = LegalMoves(*position);
    int promotions = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        // Square 4 is a5, the pawn's; the king's moves are passed over. The letter string above is
        // laid out by piece code, with M at index 2, so promotion 2 is the met.
        if (list->At(i).from != 4)
            continue;
        EXPECT_EQ(list->At(i).special & 0x40, 0x40);
        EXPECT_EQ(list->At(i).promotion, 2);
        ++promotions;
    }
    EXPECT_EQ(promotions, 2); // a6 and the capture on b6
}

TEST(OukChatrangMoveList, FirstMovesNeedTheirRights) {
    auto position = PositionFromFen(Variant::kOukChatrang,
                                    "rnsmksnr/8/pppppppp/8/8/PPPP1PPP/8/RNSKMSNR w DEde - 0 1",
                                    " KMNSRP  kmnsrp ", CambodianRights);
    auto list = LegalMoves(*position);
    // Row three of the FEN leaves e3 empty, so both men can land there. The king's first move goes
    // like a knight's: two files and one rank to b2, or one file and two ranks to e3. The met
    // steps two squares straight ahead.
    EXPECT_TRUE(list->Contains(CompactMove(24, 9, 0, 0)));  // d1-b2
    EXPECT_TRUE(list->Contains(CompactMove(24, 34, 0, 0))); // d1-e3
    EXPECT_TRUE(list->Contains(CompactMove(32, 34, 0, 0))); // e1-e3
    // The board stays the same, so the moves vanish through the rights alone.
    position->castlingRights = 0;
    list = LegalMoves(*position);
    EXPECT_FALSE(list->Contains(CompactMove(24, 9, 0, 0)));
    EXPECT_FALSE(list->Contains(CompactMove(32, 34, 0, 0)));
}

TEST(TwinChessMoveList, NoQueensAndBothKingsCastle) {
    auto position = PositionFromFen(Variant::kTwinChess, "r2kk2r/8/8/8/8/8/8/R2KK2R w KQkq - 0 1",
                                    kFenPieceLetters, ChessRights);
    const auto list = LegalMoves(*position);
    // White's kings stand on d1 and e1. The first castles towards the a-rook and the second
    // towards the h-rook, each written with the king's own from and to squares, not with the
    // doubled destination of Chess960.
    EXPECT_TRUE(list->Contains(CompactMove(24, 8, 0, 0)));  // d1-b1
    EXPECT_TRUE(list->Contains(CompactMove(32, 48, 0, 0))); // e1-g1
    auto promotion = PositionFromFen(Variant::kTwinChess, "3kk3/P7/8/8/8/8/8/3KK3 w - - 0 1",
                                     kFenPieceLetters, ChessRights);
    const auto promotions = LegalMoves(*promotion);
    std::vector<int> kinds;
    for (int i = 0; i < promotions->GetCount(); ++i) {
        if (promotions->At(i).special & 0x40)
            kinds.push_back(promotions->At(i).promotion);
    }
    EXPECT_EQ(kinds, (std::vector<int>{5, 4, 3}));
}

TEST(IllegalChessMoveList, AcceptsEveryMove) {
    IllegalChessMoveList list;
    ClassicalPosition start;
    // Generate reports no entries, yet the lookups below accept whatever they are asked. The 0
    // from IndexOf therefore means accepted and is not the place of a stored entry, and FindFrom
    // has no single target to name, so the 7 stays.
    EXPECT_EQ(list.Generate(start, true), 0);
    EXPECT_EQ(list.CountFrom(12), 64);
    EXPECT_EQ(list.CountTo(12), 64);
    EXPECT_EQ(list.IndexOf(Move(1, 2, 0)), 0);
    EXPECT_TRUE(list.Contains(CompactMove(5, 60, 0, 0)));
    int to = 7;
    list.FindFrom(3, to);
    EXPECT_EQ(to, 7);
}

// The legal list keeps exactly the generated entries that the position's own legality test
// accepts, in their order: along random games from positions full of checks, pins, en passant
// and castling, and with a king missing from its square (where every entry is played out);
// CountLegal answers the list's size without making it.
TEST(ChessMoveList, LegalListIsThePseudoListFilteredByIsLegalMove) {
    const char* const fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2",
        "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
        "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1",
        "4k3/8/8/8/8/8/8/qRK4R w HB - 0 1",
        "r1k3r1/1p4p1/8/8/8/8/1P4P1/R1K3R1 w GAga - 0 1",
    };
    std::mt19937 random(17);
    for (const char* fen : fens) {
        const std::unique_ptr<Position> start = SetupFromFen(fen);
        auto& position = static_cast<ChessPosition&>(*start);
        // Both lists are made once and refilled at each ply, so anything kept from an earlier
        // position would show up in the comparison.
        const std::unique_ptr<MoveList> legal(position.NewMoveList(false, true));
        const std::unique_ptr<MoveList> pseudo(position.NewMoveList(false, false));
        for (int ply = 0; ply < 400; ++ply) {
            for (bool kingAway : {false, true}) {
                std::unique_ptr<ChessPosition> probe(position.CloneChess());
                // The change is made on a clone because the game goes on from the true position.
                // Flipping the lowest bit moves the kept square one rank: 32 (e1) becomes 33 (e2),
                // and 39 (e8) becomes 38 (e7).
                if (kingAway) // the kept king square no longer holds the king
                    (probe->sideToMove == 0 ? probe->whiteKingSquare : probe->blackKingSquare) ^= 1;
                pseudo->Generate(*probe, false);
                std::vector<CompactMove> expected;
                for (int i = 0; i < pseudo->GetCount(); ++i) {
                    const CompactMove& entry = pseudo->At(i);
                    // The promotion kind is not passed on: what the pawn turns into cannot change
                    // whether its own king is left in check, so the promotions of one step share a
                    // verdict.
                    if (probe->IsLegalMove(entry.from, entry.to, entry.special))
                        expected.push_back(entry);
                }
                legal->Generate(*probe, true);
                std::vector<CompactMove> actual;
                for (int i = 0; i < legal->GetCount(); ++i)
                    actual.push_back(legal->At(i));
                ASSERT_EQ(actual, expected) << fen << " ply " << ply << " king away " << kingAway;
                EXPECT_EQ(legal->CountLegal(*probe), static_cast<int>(expected.size()))
                    << fen << " ply " << ply << " king away " << kingAway;
                EXPECT_EQ(legal->HasLegalMove(*probe), !expected.empty());
            }
            // The list was last filled for the probe with the displaced king, so it is made again
            // for the real position before a move is drawn. An empty list ends the game and also
            // keeps the remainder below from dividing by zero.
            legal->Generate(position, true);
            if (legal->GetCount() == 0)
                break;
            const CompactMove entry = legal->At(static_cast<int>(random() % legal->GetCount()));
            MoveNode node = chesstest::CompletedNode(position, entry);
            position.DoMove(node);
        }
    }
}

// In giveaway the legal list is the generated list cut down to the entries the position's own
// test accepts, and to its captures when there is one; along random games with castling, en
// passant and promotions to a king.
TEST(GiveawayMoveList, LegalListIsThePseudoListFilteredByIsLegalMove) {
    const char* const fens[] = {
        "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq - 0 1",
        "r3k2r/1P6/8/8/3p4/8/6p1/R3K2R w KQkq - 0 1",
        "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
    };
    std::mt19937 random(23);
    for (const char* fen : fens) {
        auto position = PositionFromFen(Variant::kGiveaway, fen, kFenPieceLetters, ChessRights);
        const std::unique_ptr<MoveList> legal(position->NewMoveList(false, true));
        GiveawayMoveList pseudo; // its generators without the filters: the shared Generate
        for (int ply = 0; ply < 200; ++ply) {
            // The qualified name runs the base class's Generate and not GiveawayMoveList's own, so
            // both filters can be applied by hand below and compared with the class's result.
            pseudo.ChessMoveList::Generate(*position, false);
            std::vector<CompactMove> expected;
            bool capture = false;
            for (int i = 0; i < pseudo.GetCount(); ++i) {
                const CompactMove& entry = pseudo.At(i);
                if (position->IsLegalMove(entry.from, entry.to, entry.special)) {
                    expected.push_back(entry);
                    // 0x90 joins the capture bit 0x80 and the en passant bit 0x10, so an en
                    // passant capture is compulsory too. Only captures that pass the legality test
                    // count, and quiet moves are erased after the loop because a capture may come
                    // later than they do.
                    capture = capture || (entry.special & 0x90) != 0;
                }
            }
            if (capture)
                std::erase_if(expected,
                              [](const CompactMove& e) { return (e.special & 0x90) == 0; });
            legal->Generate(*position, true);
            std::vector<CompactMove> actual;
            for (int i = 0; i < legal->GetCount(); ++i)
                actual.push_back(legal->At(i));
            ASSERT_EQ(actual, expected) << fen << " ply " << ply;
            if (actual.empty())
                break;
            const CompactMove entry = actual[random() % actual.size()];
            MoveNode node = chesstest::CompletedNode(*position, entry);
            position->DoMove(node);
        }
    }
}

// A set-up board full of queens: so many moves that the list nears its room before the last
// men are scanned, and those men's moves are added with the room checked. Each legal move is
// there once (245 in all, as chessops counts them), for either side to move.
TEST(ChessMoveList, ANearlyFullListHoldsEachLegalMoveOnce) {
    struct Case {
        const char* name;
        const char* fen;
    };
    // The second board is the first one with its ranks turned over and the colours exchanged, so
    // both sides must reach the same count.
    const Case cases[] = {
        {"white to move", "Q1QQQQbk/Q4Qrn/Q6Q/Q3Q3/QQ4Q1/3Q4/Q4Q1Q/K1Q1Q2Q w - - 0 1"},
        {"black to move", "k1q1q2q/q4q1q/3q4/qq4q1/q3q3/q6q/q4qRN/q1qqqqBK b - - 0 1"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Position> position = SetupFromFen(c.fen);
        const std::unique_ptr<MoveList> list = LegalMoves(*position);
        ASSERT_EQ(list->GetCount(), 245) << c.name;
        std::vector<std::string> texts = MoveTexts(*list);
        // adjacent_find compares neighbours only, so sorting first brings equal texts together.
        // The boards hold no pawns, so promotions cannot produce equal texts for different moves.
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end()) << c.name;
        EXPECT_EQ(list->CountLegal(*position), 245) << c.name;
    }
}

} // namespace
