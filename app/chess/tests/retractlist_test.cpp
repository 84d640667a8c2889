// Take-back lists: the examples of the generator and, for every legal move of a table of
// positions, that the list of the position reached holds an entry that leads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/chess/chess960position.h"
#include "app/chess/classicalposition.h"
#include "app/chess/retractlist.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/chess/twinchessposition.h"

namespace {

using namespace chesstest;

std::unique_ptr<ChessPosition> Classical(const std::string& fen) {
    return PositionFromFen(Variant::kClassical, fen, kFenPieceLetters, ChessRights);
}

// NewRetractList hands over a raw pointer that the caller must delete, so it is wrapped at once.
std::unique_ptr<RetractList> ListOf(const ChessPosition& position) {
    return std::unique_ptr<RetractList>(position.NewRetractList(true, 0));
}

// Equal positions with equal king squares (twin chess does not keep its king squares).
bool SameState(const ChessPosition& a, const ChessPosition& b) {
    if (!a.IsEqual(b))
        return false;
    if (a.GetVariant() == Variant::kTwinChess)
        return true;
    return a.whiteKingSquare == b.whiteKingSquare && a.blackKingSquare == b.blackKingSquare;
}

// True when some entry of the list, taken back on a copy of `after`, gives `before`.
bool SomeEntryLeadsBack(const ChessPosition& after, const ChessPosition& before) {
    const auto list = ListOf(after);
    for (int i = 0; i < list->GetCount(); ++i) {
        // UndoMove changes the position it works on, so every entry gets a fresh clone; a failed
        // try would otherwise spoil the next one.
        std::unique_ptr<ChessPosition> copy(after.CloneChess());
        copy->UndoMove(list->GetEntry(i));
        if (SameState(*copy, before))
            return true;
    }
    return false;
}

// Every legal move of every position of the tree (to the depth) can be found again in the
// take-back list of the position it leads to.
void ExpectMovesRetractable(ChessPosition& position, int depth) {
    // The move list is made once for this position, so the position must be back in the same state
    // at the start of each round of the loop.
    std::unique_ptr<MoveList> moves(position.NewMoveList(true, true));
    for (int i = 0; i < moves->GetCount(); ++i) {
        MoveNode node;
        node.from = moves->At(i).from;
        node.to = moves->At(i).to;
        node.promotion = moves->At(i).promotion;
        // Only the squares and the promotion are copied from the list. The rest of the node is
        // filled in from the position before the move, so this has to come before DoMove.
        Position::CompleteMove(position, node);
        std::unique_ptr<ChessPosition> before(position.CloneChess());
        position.DoMove(node);
        // A predecessor with an en passant file set is not demanded of the list. The move is still
        // played, so the positions behind it are visited all the same.
        if (before->enPassantFile == 0) {
            EXPECT_TRUE(SomeEntryLeadsBack(position, *before))
                << "variant " << position.GetVariant() << " move " << int(node.from) << "-"
                << int(node.to);
        }
        if (depth > 1)
            ExpectMovesRetractable(position, depth - 1);
        // Takes back the move with its own completed node, not with an entry of the list under
        // test, so a wrong entry cannot disturb the walk through the tree.
        position.UndoMove(node);
    }
}

TEST(ClassicalRetractList, StartPositionGivesTheKnightsWithUncaptures) {
    ClassicalPosition start;
    const auto list = ListOf(start);
    // White is to move, so Black moved last. Only the knights can have moved: b8 from a6 or c6, g8
    // from f6 or h6. That makes 4 steps, each with 5 choices for the captured piece (none or one
    // of four white kinds), 4 * 5 = 20.
    ASSERT_EQ(list->GetCount(), 20);
    for (int i = 0; i < 20; ++i) {
        const MoveNode& entry = list->GetEntry(i);
        EXPECT_EQ(entry.piece, 11); // a black knight
        // 0 stands for no capture, the others for a white piece that reappears on b8 or g8 when
        // the knight steps back. A white pawn, 6, is not accepted: it could not stand on the last
        // rank.
        EXPECT_TRUE(entry.captured == 0 || entry.captured == 2 || entry.captured == 5 ||
                    entry.captured == 4 || entry.captured == 3);
    }
    EXPECT_EQ(list->GetVariant(), 0);
}

TEST(ClassicalRetractList, EnPassantFileAllowsOnlyTheDoubleStep) {
    const auto withPath = Classical("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1");
    const auto list = ListOf(*withPath);
    // The en passant file tells what the last move was, so e2-e4 has to be the sole entry; king
    // moves and single steps would contradict it.
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetEntry(0).from, 33); // e2
    EXPECT_EQ(list->GetEntry(0).to, 35);   // e4
    EXPECT_EQ(list->GetEntry(0).special, 0x20);

    auto blocked = Classical("4k3/8/8/8/3pP3/8/4N3/4K3 b - e3 0 1");
    // Files count from 1 here, with 0 for none, so 5 is the e-file. The knight on e2 stands where
    // the pawn would have to return to, which leaves no possible last move and an empty list.
    blocked->enPassantFile = 5; // forced: the setup would clear it
    EXPECT_EQ(ListOf(*blocked)->GetCount(), 0);
}

TEST(ClassicalRetractList, PawnsOnTheirStartRanksHaveNoRetraction) {
    const auto position = Classical("4k3/8/8/8/8/8/P7/7K b - - 0 1");
    const auto list = ListOf(*position);
    // Square 1 is a2. The white king still has retractions, so the list itself need not be empty.
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_NE(list->GetEntry(i).to, 1);

    const auto advanced = Classical("4k3/8/8/8/P7/8/8/7K b - - 0 1");
    const auto advancedList = ListOf(*advanced);
    bool doubleStep = false;
    for (int i = 0; i < advancedList->GetCount(); ++i) {
        const MoveNode& entry = advancedList->GetEntry(i);
        // Square 3 is a4 and square 1 is a2: the pawn goes back two ranks in one entry, marked
        // with the double-step flag.
        if (entry.to == 3 && entry.from == 1 && entry.special == 0x20)
            doubleStep = true;
    }
    EXPECT_TRUE(doubleStep);
}

// Counts the entries with bit 0x40 in their special byte, which marks a promotion; other bits may
// be set beside it.
int CountUnpromotions(const RetractList& list) {
    int n = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        n += (list.GetEntry(i).special & 0x40) != 0;
    return n;
}

TEST(ClassicalRetractList, UnpromotionsNeedFewerThanEightPawns) {
    const auto sevenPawns = Classical("N3k3/8/8/8/8/8/PPPPPPP1/7K b - - 0 1");
    const auto sevenList = ListOf(*sevenPawns);
    // The knight on a8 may have been a pawn, since White has seven left and the knight would make
    // the eighth. In the second position it would make a ninth, so no such entry may appear.
    EXPECT_GT(CountUnpromotions(*sevenList), 0);
    for (int i = 0; i < sevenList->GetCount(); ++i) {
        if (sevenList->GetEntry(i).special & 0x40) {
            // The two fields tell apart what the pawn became (3, a knight) and what made the move
            // (6, a pawn).
            EXPECT_EQ(sevenList->GetEntry(i).promotion, 3);
            EXPECT_EQ(sevenList->GetEntry(i).piece, 6); // the pawn that moved
        }
    }
    const auto eightPawns = Classical("N3k3/8/8/8/8/8/PPPPPPPP/7K b - - 0 1");
    EXPECT_EQ(CountUnpromotions(*ListOf(*eightPawns)), 0);
}

TEST(ClassicalRetractList, KingBackHomeRestoresEachCombinationOfRights) {
    const auto position = Classical("4k3/8/8/8/8/8/4K3/R6R b - - 0 1");
    const auto list = ListOf(*position);
    std::vector<int> rights;
    for (int i = 0; i < list->GetCount(); ++i) {
        const MoveNode& entry = list->GetEntry(i);
        // The king goes from e2 (33) back to e1 (32). Entries with a captured piece are left out
        // because they would repeat the same rights for each piece that may come back.
        if (entry.to == 33 && entry.from == 32 && entry.captured == 0)
            rights.push_back(entry.oldCastling);
    }
    // With both rooks at home the king may have had any mix of rights before it moved: none, both,
    // short only (2) or long only (1). The comparison also fixes the order in which the list gives
    // them.
    EXPECT_EQ(rights, (std::vector<int>{0, 3, 2, 1}));
}

TEST(ClassicalRetractList, ShortCastlingIsTakenBackOnlyWithoutTheRight) {
    const auto castled = Classical("4k3/8/8/8/8/8/8/5RK1 b - - 0 1");
    const auto list = ListOf(*castled);
    bool uncastling = false;
    for (int i = 0; i < list->GetCount(); ++i) {
        const MoveNode& entry = list->GetEntry(i);
        // The entry is written as the king's move, e1 (32) to g1 (48), with special 2; the rook on
        // f1 goes back as part of it.
        if (entry.special == 2) {
            uncastling = true;
            EXPECT_EQ(entry.from, 32);
            EXPECT_EQ(entry.to, 48);
            // Bit 2 is White's right to castle short. It must be held in the position before, or
            // the castling could not have been played.
            EXPECT_EQ(entry.oldCastling & 2, 2);
        }
    }
    EXPECT_TRUE(uncastling);

    auto withRight = Classical("4k3/8/8/8/8/8/8/5RK1 b - - 0 1");
    // Set by hand, since the king is not on its home square. Castling uses up the right, so a
    // position that still has it cannot have come from castling.
    withRight->castlingRights = 2;
    const auto rightList = ListOf(*withRight);
    for (int i = 0; i < rightList->GetCount(); ++i)
        EXPECT_NE(rightList->GetEntry(i).special, 2);
}

// A probe that starts the list near its end, to see the full stop.
class NearlyFullList : public ClassicalRetractList {
public:
    // Sets by hand the state that AddRetraction works from: the fill level, the square of the
    // piece that moved and its kind. The mask with 7 drops the colour, so a white king 1 and a
    // black king 9 both become 1. The board must already be there, so Generate has to run first.
    void AddAt(int startCount, int square, int origin) {
        count = startCount;
        full = false;
        this->square = static_cast<std::uint8_t>(square);
        kind = static_cast<std::uint8_t>(board[square] & 7);
        AddRetraction(origin, 0, 0);
    }
};

TEST(ClassicalRetractList, FullListMakesItsLastCastlingEntriesThenStops) {
    const auto position = Classical("4k3/8/8/8/8/8/4K3/R6R b - - 0 1");
    NearlyFullList list;
    list.Generate(*position, 0);
    // The king's step back from e2 to e1 gives four entries, one for each mix of castling rights.
    // Started at 1022, the group is completed and the count ends at 1022 + 4 = 1026.
    list.AddAt(1022, 33, 32);
    EXPECT_EQ(list.GetCount(), 1026);
    // Once the list is full a further retraction adds nothing, and the count stays where the last
    // group left it.
    list.AddRetraction(40, 0, 0);
    EXPECT_EQ(list.GetCount(), 1026);
    // Index 1023 is answered with entry 0 although the count is higher, so code that walks the
    // list up to GetCount sees the first entry again there.
    EXPECT_EQ(&list.GetEntry(1023), &list.GetEntry(0));
}

TEST(ClassicalRetractList, EveryLegalMoveCanBeTakenBack) {
    // Between them the positions offer castling on both wings, promotions for both sides with and
    // without capture, and double steps that land beside an enemy pawn.
    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    for (const char* fen : fens) {
        auto position = Classical(fen);
        // Depth 2 plays each legal move and each reply to it, so the lists of both colours are put
        // to the test.
        ExpectMovesRetractable(*position, 2);
    }
}

TEST(GiveawayRetractList, EveryLegalMoveCanBeTakenBack) {
    // In the first position the bishop on f1 can take the pawn on b5; in the second, pawns of both
    // colours stand one step from promotion; the third has kings and rooks on their castling
    // squares.
    const char* fens[] = {
        "rnbqkbnr/p1pppppp/8/1p6/8/4P3/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
        "4k3/1P4p1/8/8/8/8/1p4P1/4K3 w - - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
    };
    for (const char* fen : fens) {
        auto position = PositionFromFen(Variant::kGiveaway, fen, kFenPieceLetters, ChessRights);
        ExpectMovesRetractable(*position, 2);
    }
}

TEST(Chess960RetractList, EveryLegalMoveCanBeTakenBack) {
    // Kings and rooks start away from the usual squares here. In the last position the king is on
    // b1 beside the rook on a1, so castling long takes it just one file, to c1.
    const char* fens[] = {
        "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w KQkq - 2 9",
        "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w KQkq - 0 1",
        "rk5r/8/8/8/8/8/8/RK5R w KQkq - 0 1",
    };
    for (const char* fen : fens) {
        auto position = PositionFromFen(Variant::kChess960, fen, kFenPieceLetters, ChessRights);
        // Without rights no castling would be generated, and the test would pass without having
        // tried one.
        ASSERT_NE(position->castlingRights, 0) << fen;
        ExpectMovesRetractable(*position, 2);
    }
}

TEST(OukChatrangRetractList, EveryLegalMoveCanBeTakenBack) {
    // The start position with its special rights, a middle game whose kings have moved, and pawns
    // on both edge files, where a capture is possible on one side only.
    const char* fens[] = {
        "rnsmksnr/8/pppppppp/8/8/PPPPPPPP/8/RNSKMSNR w DEde - 0 1",
        "r1sm1s1r/4k3/pp1ppnpp/2p5/2P1n3/PP1PPNPP/3K4/RNSM1S1R w - - 0 1",
        "4k3/8/8/P6p/8/8/8/3K4 w - - 0 1",
    };
    for (const char* fen : fens) {
        // In this string K is at index 1 and k at index 9, the codes that the tests use for the
        // white and the black king.
        auto position =
            PositionFromFen(Variant::kOukChatrang, fen, " KMNSRP  kmnsrp ", CambodianRights);
        ExpectMovesRetractable(*position, 2);
    }
}

TEST(TwinChessRetractList, EveryLegalMoveCanBeTakenBack) {
    TwinChessPosition start;
    ExpectMovesRetractable(start, 2);
    auto kingsInReach =
        PositionFromFen(Variant::kTwinChess, "r2kk2r/8/8/3N4/8/8/3n4/R2KK2R w KQkq - 0 1",
                        kFenPieceLetters, ChessRights);
    ExpectMovesRetractable(*kingsInReach, 2);
}

TEST(TwinChessRetractList, KingsComeBackOnlyWhileTheEnemyLacksOne) {
    // Counts entries that put a black king, 9, back on the board. Black is to move in both
    // positions below, so the piece taken back is White's and the captured one is black.
    const auto countKingUncaptures = [](const ChessPosition& position) {
        const auto list = ListOf(position);
        int n = 0;
        for (int i = 0; i < list->GetCount(); ++i)
            n += list->GetEntry(i).captured == 9;
        return n;
    };
    auto oneBlackKing = PositionFromFen(Variant::kTwinChess, "4k3/8/8/8/8/8/8/3KKR2 b - - 0 1",
                                        kFenPieceLetters, ChessRights);
    // Each side starts with two kings. With one black king left, the other may have been the last
    // piece captured; with both on the board, as below, none is missing.
    EXPECT_GT(countKingUncaptures(*oneBlackKing), 0);
    auto twoBlackKings = PositionFromFen(Variant::kTwinChess, "3kk3/8/8/8/8/8/8/4KR2 b - - 0 1",
                                         kFenPieceLetters, ChessRights);
    EXPECT_EQ(countKingUncaptures(*twoBlackKings), 0);
}

// The first entry whose squares, special byte and captured piece match, or null.
const MoveNode* FindEntry(const RetractList& list, int from, int to, int special, int captured) {
    // The pointer leads into the list and is good only while the list lives. Promotion and old
    // rights are not compared, so of several entries that differ just in those the first is
    // returned.
    for (int i = 0; i < list.GetCount(); ++i) {
        const MoveNode& entry = list.GetEntry(i);
        if (entry.from == from && entry.to == to && entry.special == special &&
            entry.captured == captured)
            return &entry;
    }
    return nullptr;
}

TEST(GiveawayRetractList, CapturedKingsComeBack) {
    auto position = PositionFromFen(Variant::kGiveaway, "8/8/8/8/8/2N5/8/8 b - - 0 1",
                                    kFenPieceLetters, ChessRights);
    const auto list = ListOf(*position);
    // Kings are captured like other pieces in giveaway chess, so 9 is a valid captured piece
    // beside an ordinary one such as the black pawn, 14. Squares 8 and 18 are b1 and c3.
    EXPECT_NE(FindEntry(*list, 8, 18, 0x80, 9), nullptr); // Nb1xc3 took a black king
    EXPECT_NE(FindEntry(*list, 8, 18, 0x80, 14), nullptr);
}

TEST(Chess960RetractList, LongCastlingTakenBackToTheStartSquares) {
    auto position = PositionFromFen(Variant::kChess960, "4k3/8/8/8/8/8/8/2KR4 b - - 0 1",
                                    kFenPieceLetters, ChessRights);
    // The board shows the position after castling, king on c1 and rook on d1. Where they came from
    // cannot be read from it, so the start squares have to be set before the list is made.
    position->SetWhiteKingStart(40);    // f1
    position->SetWhiteLongRookStart(8); // b1
    const auto list = ListOf(*position);
    // Both squares of the entry are c1 (16), the king's target. Nothing in them points to f1, so
    // taking it back depends on the start squares stored in the position.
    const MoveNode* entry = FindEntry(*list, 16, 16, 1, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->oldCastling & 1, 1);
    std::unique_ptr<ChessPosition> before(position->CloneChess());
    before->UndoMove(*entry);
    // The king is back on f1 (40) and the rook on b1 (8), and their castled squares c1 (16) and d1
    // (24) are empty.
    EXPECT_EQ(before->board[40], 1);
    EXPECT_EQ(before->board[8], 5);
    EXPECT_EQ(before->board[16], 0);
    EXPECT_EQ(before->board[24], 0);
}

TEST(OukChatrangRetractList, KingLeapTakenBackRegainsTheRight) {
    auto position = PositionFromFen(Variant::kOukChatrang, "4k3/8/8/8/8/8/1K6/8 b - - 0 1",
                                    " KMNSRP  kmnsrp ", CambodianRights);
    const auto list = ListOf(*position);
    bool plain = false;
    bool withRight = false;
    for (int i = 0; i < list->GetCount(); ++i) {
        const MoveNode& entry = list->GetEntry(i);
        // From d1 (24) to b2 (9) is two files and one rank, which no ordinary king step covers, so
        // what remains is the leap without a capture.
        if (entry.from != 24 || entry.to != 9 || entry.captured != 0)
            continue;
        // The same leap has to be listed twice: once from a position where the right was already
        // gone and once from one where it was still held, as the leap itself gives it up.
        plain = plain || entry.oldCastling == 0;
        withRight = withRight || entry.oldCastling == 1;
    }
    EXPECT_TRUE(plain);
    EXPECT_TRUE(withRight);
}

TEST(RetractList, RuleLessVariantHasNone) {
    std::unique_ptr<Position> position(CreatePosition(Variant::kIllegal));
    // Null, not an empty list, is the answer of a variant without rules, so callers must check
    // before they use the result.
    EXPECT_EQ(position->NewRetractList(true, 0), nullptr);
}

// A pawn on its start rank came from nowhere, one a rank farther came from it, one or two steps;
// the Black mirror of the White case above.
TEST(ClassicalRetractList, BlackPawnsOnTheirStartRankHaveNoRetraction) {
    const auto position = Classical("k7/p7/8/8/8/8/8/4K3 w - - 0 1");
    const auto list = ListOf(*position);
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_NE(list->GetEntry(i).to, 6);
    const auto advanced = Classical("k7/8/8/p7/8/8/8/4K3 w - - 0 1");
    // Black's pawn on a5 (4) goes back to a7 (6): for Black the start rank has the higher number.
    EXPECT_NE(FindEntry(*ListOf(*advanced), 6, 4, MoveFlag::kDoubleStep, 0), nullptr);
}

// An en passant capture is taken back only for a pawn on the rank such a capture reaches (the
// sixth for White, the third for Black), from both neighbouring files.
TEST(ClassicalRetractList, EnPassantIsTakenBackOnlyOnItsRank) {
    struct Case {
        const char* name;
        const char* fen;
        const char* pawn;
        std::vector<int> origins;
    };
    // A pawn on d6 that captured en passant came from c5 or e5, past an enemy pawn on d5. One rank
    // short of that the capture is impossible, hence the empty lists in the last two cases.
    const Case cases[] = {
        {"WhiteOnTheSixthRank",
         "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1",
         "d6",
         {Square("c5"), Square("e5")}},
        {"BlackOnTheThirdRank",
         "4k3/8/8/8/8/3p4/8/4K3 w - - 0 1",
         "d3",
         {Square("c4"), Square("e4")}},
        {"WhiteOnTheFifthRank", "4k3/8/8/3P4/8/8/8/4K3 b - - 0 1", "d5", {}},
        {"BlackOnTheFourthRank", "4k3/8/8/8/3p4/8/8/4K3 w - - 0 1", "d4", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto position = Classical(c.fen);
        const auto list = ListOf(*position);
        std::vector<int> origins;
        for (int i = 0; i < list->GetCount(); ++i) {
            const MoveNode& entry = list->GetEntry(i);
            // Tests the bit, not the whole byte, so other flags in the entry do not hide an en
            // passant capture.
            if (entry.to == Square(c.pawn) && (entry.special & MoveFlag::kEnPassant) != 0)
                origins.push_back(entry.from);
        }
        // The order within the list is not part of the check. Sorted square numbers match the
        // expected ones, which are written in ascending order: c5 is 20, e5 is 36.
        std::sort(origins.begin(), origins.end());
        EXPECT_EQ(origins, c.origins);
    }
}

// A Cambodian king's leap is taken back only to its own start square, only from the squares the
// leap reaches and only while that start square is empty; each case with its Black mirror.
TEST(OukChatrangRetractList, AKingLeapIsTakenBackOnlyFromItsSquaresToAnEmptyStart) {
    struct Case {
        const char* name;
        const char* fen;
        const char* king;
        const char* start;
        bool leap;
    };
    // White leaps from d1 and Black from e8. The knights in the third and fourth case stand on
    // these squares, and the last two kings stand on squares that no leap reaches.
    const Case cases[] = {
        {"WhiteFromB2", "4k3/8/8/8/8/8/1K6/8 b - - 0 1", "b2", "d1", true},
        {"BlackFromG7", "8/6k1/8/8/8/8/8/3K4 w - - 0 1", "g7", "e8", true},
        {"WhiteStartTaken", "4k3/8/8/8/8/8/1K6/3N4 b - - 0 1", "b2", "d1", false},
        {"BlackStartTaken", "4n3/6k1/8/8/8/8/8/3K4 w - - 0 1", "g7", "e8", false},
        {"WhiteFromH4", "3k4/8/8/8/7K/8/8/8 b - - 0 1", "h4", "e8", false},
        {"BlackFromA5", "8/8/8/k7/8/8/8/4K3 w - - 0 1", "a5", "e8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto position =
            PositionFromFen(Variant::kOukChatrang, c.fen, " KMNSRP  kmnsrp ", CambodianRights);
        const auto list = ListOf(*position);
        bool found = false;
        // Comparing squares is enough: in the cases where a leap is expected, king and start
        // square are two files apart, too far for a plain step.
        for (int i = 0; i < list->GetCount(); ++i)
            found = found || (list->GetEntry(i).from == Square(c.start) &&
                              list->GetEntry(i).to == Square(c.king));
        EXPECT_EQ(found, c.leap);
    }
}

// A Cambodian pawn's capture is taken back only from an empty square beside it on the board:
// not from a square its own piece holds, not across the board's edge; each with its Black mirror.
TEST(OukChatrangRetractList, PawnCapturesAreTakenBackFromEmptySquaresOnTheBoardOnly) {
    struct Case {
        const char* name;
        const char* fen;
        const char* pawn;
        std::vector<int> origins;
    };
    // A white pawn on d5 can have captured from c4 or e4, but its own knight holds c4, so e4
    // remains. On a5 there is no file to the left, so b4 is the one origin.
    const Case cases[] = {
        {"WhiteBesideOwnPiece", "4k3/8/8/3P4/2N5/8/8/3K4 b - - 0 1", "d5", {Square("e4")}},
        {"BlackBesideOwnPiece", "4k3/8/8/2n5/3p4/8/8/3K4 w - - 0 1", "d4", {Square("e5")}},
        {"WhiteOnTheAFile", "4k3/8/8/P7/8/8/8/3K4 b - - 0 1", "a5", {Square("b4")}},
        {"BlackOnTheHFile", "4k3/8/8/8/7p/8/8/3K4 w - - 0 1", "h4", {Square("g5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto position =
            PositionFromFen(Variant::kOukChatrang, c.fen, " KMNSRP  kmnsrp ", CambodianRights);
        const auto list = ListOf(*position);
        std::vector<int> origins;
        for (int i = 0; i < list->GetCount(); ++i) {
            const MoveNode& entry = list->GetEntry(i);
            // Entries without a captured piece are the pawn's plain steps back on its own file and
            // do not belong here.
            if (entry.to == Square(c.pawn) && entry.captured != 0)
                origins.push_back(entry.from);
        }
        std::sort(origins.begin(), origins.end());
        // An origin turns up once for each piece that may have been captured. std::unique removes
        // equal neighbours only, so the sort has to come first.
        origins.erase(std::unique(origins.begin(), origins.end()), origins.end());
        EXPECT_EQ(origins, c.origins);
    }
}

// Twin chess: a castling is taken back only for the king of its own colour, and no entry of a
// list is there twice (a rook that left its home with its king home gives the entry without and
// with the right once each); each case with its Black mirror.
TEST(TwinChessRetractList, UncastlingsBelongToTheirColourAndNoEntryIsThereTwice) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        const char* to;
        int special;
        bool present;
    };
    // In the third and fourth case king and rook stand as after castling, but on the other side's
    // back rank. The entry asked for is that side's castling, which must not be offered.
    const Case cases[] = {
        {"WhiteShort", "4k3/8/8/8/8/8/8/5RK1 b - - 0 1", "e1", "g1", 2, true},
        {"BlackShort", "5rk1/8/8/8/8/8/8/4K3 w - - 0 1", "e8", "g8", 8, true},
        {"WhiteKingOnG8", "5RK1/8/8/8/8/8/8/3k4 b - - 0 1", "e8", "g8", 8, false},
        {"BlackKingOnG1", "3K4/8/8/8/8/8/8/5rk1 w - - 0 1", "e1", "g1", 2, false},
        {"WhiteRookLeftHome", "8/8/8/8/8/8/R7/3K3k b - - 0 1", "a1", "a2", 0, true},
        {"BlackRookLeftHome", "3k3K/r7/8/8/8/8/8/8 w - - 0 1", "a8", "a7", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto position = PositionFromFen(Variant::kTwinChess, c.fen, kFenPieceLetters, ChessRights);
        const auto list = ListOf(*position);
        EXPECT_EQ(FindEntry(*list, Square(c.from), Square(c.to), c.special, 0) != nullptr,
                  c.present);
        // Compares each pair of entries once. The old rights are part of the comparison, so the
        // same rook move without and with the right counts as two entries, not as a repeat.
        for (int i = 0; i < list->GetCount(); ++i)
            for (int j = i + 1; j < list->GetCount(); ++j) {
                const MoveNode& a = list->GetEntry(i);
                const MoveNode& b = list->GetEntry(j);
                EXPECT_FALSE(a.from == b.from && a.to == b.to && a.special == b.special &&
                             a.captured == b.captured && a.oldCastling == b.oldCastling &&
                             a.oldEnPassant == b.oldEnPassant)
                    << i << " " << j;
            }
    }
}

} // namespace
