/*
 * Each rule tests one aspect of a move, writes its text into the MoveExplanation and returns true,
 * or returns false and leaves the text untouched; CheckRule is the exception, as it returns true
 * in every case. The rules get their results by comparing the position before the move with the
 * one after it, or with the one at the end of the line. Some also mark squares or draw an arrow.
 * CaptureRule hands pawn captures to PawnStructureRule first. Positions are cloned before moves
 * are played on them, so the explained position stays as it was.
 */
#include "app/commentary/movecommentaryrules.h"

#include "app/chess/attacktests.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/threatscan.h"
#include "app/commentary/chessmansquarelist.h"
#include "app/commentary/chesspatterns.h"
#include "app/commentary/pawnstructuretracker.h"

#include <cstdlib>
#include <functional>

namespace {

constexpr int kWhite = 62;
constexpr int kAnd = 302;
constexpr int kBlack = 63;
constexpr int kMaterialWon = 246;
constexpr int kCheckAnswer = 247;
constexpr int kKingMoves = 248;
constexpr int kCaptureChecker = 249;
constexpr int kInterpose = 250;
constexpr int kTradeEqual = 258;
constexpr int kTradeUnequal = 259;
constexpr int kExchangeCompleted = 264;
constexpr int kExchangeEven = 265;
// Both tables are indexed by the test's place in PawnStructureRule: passed, isolated, backward.
// Changing the order here means changing it there.
constexpr int kPlural[] = {266, 267, 268};
constexpr int kSingular[] = {269, 270, 271};
constexpr int kBlocked = 272;
constexpr int kFreed = 273;
constexpr int kQueenAttacked = 274;
constexpr int kQueenAttacks = 275;
constexpr int kProtects = 276;
constexpr int kCovers = 277;
constexpr int kCheckGood = 278;
constexpr int kCheckDoubtful = 279;
constexpr int kDoubleAttack = 303;
constexpr int kNoCompensation = 50500;
// Sentences.
constexpr int kStopsShortCastling = 232;
constexpr int kStopsLongCastling = 233;
constexpr int kQuietBest = 237;
constexpr int kQuietGood = 238;
constexpr int kQuietFair = 239;
constexpr int kQuietWeaker = 240;
constexpr int kLoses = 241;
constexpr int kLosesMuch = 242;

int KingOf(const ChessPosition& position, int side) {
    return side == 0 ? position.whiteKingSquare : position.blackKingSquare;
}

// The material balance from the side's view.
int BalanceFor(const ChessPosition& position, int side) {
    const int balance = ChessPatterns::PieceMaterial(position, 0, true) -
                        ChessPatterns::PieceMaterial(position, 1, true);
    return side == 0 ? balance : -balance;
}

// The mover's legal moves in a position where the other side may be to move.
std::unique_ptr<MoveList> MovesOf(const ChessPosition& position, int side) {
    // The turn is set on a copy, so the position passed in keeps its own side to move.
    std::unique_ptr<ChessPosition> copy(position.CloneChess());
    copy->sideToMove = side;
    return std::unique_ptr<MoveList>(copy->NewMoveList(true, true));
}

// A null list counts as no moves, here and in LandsOn.
int CountFrom(const MoveList* moves, int square) {
    int count = 0;
    for (int i = 0; moves && i < moves->GetCount(); ++i)
        count += moves->At(i).from == square ? 1 : 0;
    return count;
}

bool LandsOn(const MoveList* moves, int square) {
    for (int i = 0; moves && i < moves->GetCount(); ++i)
        if (moves->At(i).to == square)
            return true;
    return false;
}

SString SquareNames(const std::vector<int>& squares) {
    SString text;
    for (int square : squares) {
        if (text.Len())
            text += ", ";
        text += SquareToText(square);
    }
    return text;
}

SString PieceNames(const ChessPosition& position, const std::vector<int>& squares,
                   const char* separator) {
    SString text;
    for (int square : squares) {
        if (text.Len())
            text += separator;
        text +=
            PieceSquareList::EntryText({position.board[square], static_cast<std::uint8_t>(square)});
    }
    return text;
}

// With several queens only the one on the lowest square number is considered; -1 means none and
// must be tested before use.
int QueenSquare(const ChessPosition& position, int side) {
    const Bitboard queens = position.GetPieceSquares(Piece::kQueen, side);
    return queens ? LowestSquare(queens) : -1;
}

} // namespace

bool MoveCommentaryRules::CheckRule(const MoveExplanation& e) {
    const int side = e.Mover();
    const int king = KingOf(e.position, side);
    Bitboard checkers = 0;
    FindAttackers(checkers, e.position.board, king, side == 0);
    e.text.Message(kCheckAnswer).Text(" - ");
    MoveThreatClass classifier;
    // In a double check only the checker on the lowest square is classified; with no checker the
    // kind is 0 and the default text follows.
    const int kind =
        checkers ? classifier.Classify(LowestSquare(checkers), king, e.move, e.position) : 0;
    switch (kind) {
    case 4:
        e.text.Message(kInterpose);
        break;
    case 5:
        e.text.Message(kKingMoves);
        break;
    case 6:
        e.text.Message(kCaptureChecker);
        break;
    default:
        e.text.Text("error");
    }
    return true;
}

bool MoveCommentaryRules::ExchangeRule(const MoveExplanation& e) {
    if (e.gameStart == nullptr)
        return false;
    const int side = e.Mover();
    int plies = static_cast<int>(e.history.size());
    int quiet = 0;
    // Walks back through the game until four plies in a row hold no capture, which is taken as the
    // state before the exchange. With 30 plies played and the last capture at index 27, indexes 26
    // to 23 are the quiet ones and the balance is taken at 23.
    while (plies > 0 && quiet < 4) {
        const Move& move = e.history[static_cast<std::size_t>(plies - 1)];
        quiet = move.captured == 0 ? quiet + 1 : 0;
        --plies;
    }
    const int before = BalanceFor(*e.HistoryPosition(plies), side);
    const int now = BalanceFor(e.position, side);
    const int after = BalanceFor(*e.AfterLine(), side);
    // The balance must return to its earlier level while differing from it now: 0 before, -300 now
    // and 0 after the line passes, whereas 0, 0 and 0 does not.
    if (after != before || after == now)
        return false;
    e.text.Message(e.move.captured != 0 ? kExchangeCompleted : kExchangeEven);
    return true;
}

bool MoveCommentaryRules::CaptureRule(const MoveExplanation& e) {
    if (e.move.captured == 0)
        return false;
    // PawnStructureRule writes its own text when it applies, so the trade message must not follow
    // it.
    if (Piece::KindOf(e.move.piece) == Piece::kPawn && PawnStructureRule(e))
        return true;
    const int moving = e.position.GetPieceValue(Piece::KindOf(e.move.piece));
    const int captured = e.position.GetPieceValue(Piece::KindOf(e.move.captured));
    // A difference of exactly 50 still counts as an equal trade.
    e.text.Message(std::abs(moving - captured) > 50 ? kTradeUnequal : kTradeEqual);
    return true;
}

bool MoveCommentaryRules::CheckingMoveRule(const MoveExplanation& e) {
    if (!e.After()->IsInCheck())
        return false;
    e.text.Message(e.distance < 30 ? kCheckGood : kCheckDoubtful);
    return true;
}

int MoveCommentaryRules::FindDoubleAttacks(const ChessPosition& position, const Move& move,
                                           std::vector<int>& squares) {
    squares.clear();
    const int side = position.sideToMove;
    std::unique_ptr<ChessPosition> after(position.CloneChess());
    after->DoMove(move);
    const int enemyPawn = Piece::kPawn | (side == 0 ? Piece::kBlack : 0);
    const int ownPawn = Piece::kPawn | (side == 1 ? Piece::kBlack : 0);
    for (int square = 0; square < 64 && squares.size() < 128; ++square) {
        const int piece = after->board[square];
        if (piece == 0 || Piece::ColourOf(piece) == side)
            continue;
        const int now = CountAttackers(after->board, square, side == 1);
        // The move must add an attacker and bring the count to at least two: going from 1 to 2
        // counts, from 2 to 2 or 0 to 1 does not. The new attacker may be a piece uncovered by the
        // move.
        if (now < 2 || now <= CountAttackers(position.board, square, side == 1))
            continue;
        Bitboard defenders = 0;
        FindAttackers(defenders, after->board, square, side == 0);
        Bitboard attackers = 0;
        FindAttackers(attackers, after->board, square, side == 1);
        const auto hasPawn = [&](Bitboard set, int pawn) {
            for (int s = 0; s < 64; ++s)
                if (((set >> s) & 1U) && after->board[s] == pawn)
                    return true;
            return false;
        };
        // A target guarded by an enemy pawn is dropped unless an own pawn attacks it too.
        if (hasPawn(defenders, enemyPawn) && !hasPawn(attackers, ownPawn))
            continue;
        squares.push_back(square);
    }
    return static_cast<int>(squares.size());
}

bool MoveCommentaryRules::DoubleAttackRule(const MoveExplanation& e) {
    std::vector<int> squares;
    if (FindDoubleAttacks(e.position, e.move, squares) == 0)
        return false;
    e.text.Message(kDoubleAttack).Text(SString(" ") + SquareNames(squares));
    for (int square : squares)
        e.MarkSquare(square, 3);
    // The list cannot be empty here because that case returned above; the arrow points at the
    // lowest-numbered target.
    e.AddArrow(e.move.to, squares.front(), 2);
    return true;
}

bool MoveCommentaryRules::CastlingPreventionRule(const MoveExplanation& e) {
    bool shortLost = false;
    bool longLost = false;
    if (!ChessPatterns::StopsCastling(e.position, e.move, shortLost, longLost))
        return false;
    // If both castlings are lost, the sentence for the short side is used.
    e.text.Sentence(shortLost ? kStopsShortCastling : kStopsLongCastling, {e.Mover()});
    return true;
}

bool MoveCommentaryRules::BlockedPiecesRule(const MoveExplanation& e) {
    const int side = e.Mover();
    const auto after = e.After();
    const auto movesBefore = MovesOf(e.position, side);
    // After the move it is the opponent's turn; MovesOf hands it back to the mover so that both
    // lists describe the same side.
    const auto movesAfter = MovesOf(*after, side);
    std::vector<int> blocked;
    for (int square = 0; square < 64; ++square) {
        const int piece = e.position.board[square];
        const int kind = Piece::KindOf(piece);
        if (piece == 0 || Piece::ColourOf(piece) != side || square == e.move.from ||
            (kind != Piece::kBishop && kind != Piece::kQueen) || after->board[square] != piece)
            continue;
        // A piece counts as blocked only when its legal moves drop to zero; 5 before and 1 after
        // is not enough.
        if (CountFrom(movesBefore.get(), square) > 0 && CountFrom(movesAfter.get(), square) == 0)
            blocked.push_back(square);
    }
    if (blocked.empty())
        return false;
    e.text.Message(kBlocked).Text(SString(" ") + PieceNames(e.position, blocked, ", "));
    for (int square : blocked)
        e.MarkSquare(square, 3);
    return true;
}

bool MoveCommentaryRules::FreedPiecesRule(const MoveExplanation& e) {
    const int side = e.Mover();
    const auto after = e.After();
    const auto movesBefore = MovesOf(e.position, side);
    const auto movesAfter = MovesOf(*after, side);
    std::vector<int> freed;
    for (int i = 0; movesAfter && i < movesAfter->GetCount(); ++i) {
        const int square = movesAfter->At(i).from;
        // The move list names a piece once per move, so squares already found are skipped to list
        // each piece once.
        if (movesAfter->At(i).to == e.move.to ||
            std::find(freed.begin(), freed.end(), square) != freed.end())
            continue;
        const int kind = Piece::KindOf(e.position.board[square]);
        // Freed means going from no legal move to at least three; two new moves are too few.
        if ((kind == Piece::kBishop || kind == Piece::kQueen) &&
            CountFrom(movesBefore.get(), square) == 0 && CountFrom(movesAfter.get(), square) > 2)
            freed.push_back(square);
    }
    if (freed.empty())
        return false;
    e.text.Message(kFreed).Text(SString(" ") + PieceNames(e.position, freed, ", "));
    for (int square : freed)
        e.MarkSquare(square, 1);
    return true;
}

bool MoveCommentaryRules::ProtectionRule(const MoveExplanation& e) {
    const int side = e.Mover();
    const auto after = e.After();
    const int back = side == 0 ? 0 : 7;
    std::vector<int> protectedSquares;
    std::vector<int> covered;
    for (int square = 0; square < 64; ++square) {
        const int piece = after->board[square];
        if (piece == 0 || Piece::ColourOf(piece) != side || square == e.move.to)
            continue;
        const int kind = Piece::KindOf(piece);
        const bool corner = square == MakeSquare(0, back) || square == MakeSquare(7, back);
        // The first case takes pieces that the mover's side defends now but did not before,
        // whether or not the moved piece is the defender. The second takes own pieces under enemy
        // attack that the moved piece newly reaches, and it is also open to the pawns, the king
        // and the corner squares that the first leaves out.
        if (kind != Piece::kPawn && kind != Piece::kKing && !corner &&
            IsSquareAttacked(after->board, square, side == 1) &&
            !IsSquareAttacked(e.position.board, square, side == 1))
            protectedSquares.push_back(square);
        else if (IsSquareAttacked(after->board, square, side == 0) &&
                 PieceReachesSquare(after->board, e.move.to, square) &&
                 !PieceReachesSquare(e.position.board, e.move.from, square))
            covered.push_back(square);
    }
    if (protectedSquares.empty() && covered.empty())
        return false;
    e.text.Message(protectedSquares.empty() ? kCovers : kProtects);
    std::vector<int> all = protectedSquares;
    all.insert(all.end(), covered.begin(), covered.end());
    e.text.Text(SString(" ") + SquareNames(all));
    for (int square : all)
        e.MarkSquare(square, 1);
    return true;
}

bool MoveCommentaryRules::PawnStructureRule(const MoveExplanation& e) {
    // Only a pawn move or the capture of a pawn can change the pawn maps, so other moves return
    // before the maps are built.
    if (Piece::KindOf(e.move.piece) != Piece::kPawn &&
        Piece::KindOf(e.move.captured) != Piece::kPawn)
        return false;
    const PawnMaps before(e.position.board);
    const PawnMaps after(e.After()->board);
    using Test = std::function<PawnMap(int, const PawnMaps&)>;
    // The first test with a gain ends the rule, so a new passed pawn takes precedence over a new
    // isolated or backward one.
    const Test tests[] = {
        [](int side, const PawnMaps& maps) {
            return PassedPawns(side, maps.Of(side), maps.Of(1 - side));
        },
        [](int side, const PawnMaps& maps) { return IsolatedPawns(maps.Of(side)); },
        [](int side, const PawnMaps& maps) {
            return BackwardPawns(side, maps.Of(side), maps.Of(1 - side));
        }};
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<int> gained[2];
        for (int side = 0; side < 2; ++side) {
            const PawnMap was = tests[kind](side, before);
            const PawnMap now = tests[kind](side, after);
            for (int square = 0; square < 64; ++square) {
                const auto file = static_cast<std::size_t>(FileOfSquare(square));
                // A map has one entry per file with one bit per rank: e5 is bit 1 << 4 = 16 of
                // entry 4.
                const int bit = 1 << RankOfSquare(square);
                if ((now[file] & bit) && !(was[file] & bit))
                    gained[side].push_back(square);
            }
        }
        if (gained[0].empty() && gained[1].empty())
            continue;
        if (!gained[0].empty() && !gained[1].empty())
            e.text.Message(kWhite)
                .Text(" ")
                .Message(kAnd)
                .Text(" ")
                .Message(kBlack)
                .Text(" ")
                .Message(kPlural[kind]);
        else
            e.text.Message(gained[0].empty() ? kBlack : kWhite).Text(" ").Message(kSingular[kind]);
        for (const auto& squares : gained)
            for (int square : squares)
                e.MarkSquare(square, 2);
        return true;
    }
    return false;
}

bool MoveCommentaryRules::QueenSafetyRule(const MoveExplanation& e) {
    const int side = e.Mover();
    const auto after = e.After();
    // The enemy queen is looked up before the move and the own queen after it, so a queen that has
    // just moved is judged on its new square.
    const int enemyQueen = QueenSquare(e.position, 1 - side);
    const int ownQueen = QueenSquare(*after, side);
    const auto before = MovesOf(e.position, side);
    const auto replies = MovesOf(*after, 1 - side);
    const bool attacks = enemyQueen >= 0 && LandsOn(before.get(), enemyQueen);
    const bool attacked = ownQueen >= 0 && LandsOn(replies.get(), ownQueen);
    // If both queens or neither can be captured, the rule stays silent.
    if (attacks == attacked)
        return false;
    e.text.Message(attacks ? kQueenAttacks : kQueenAttacked);
    return true;
}

bool MoveCommentaryRules::QuietMoveRule(const MoveExplanation& e) {
    const int d = e.distance;
    if (d >= 70)
        return false;
    // The bands are up to 14, 15 to 29, 30 to 49 and 50 to 69.
    e.text.Sentence(d <= 14  ? kQuietBest
                    : d < 30 ? kQuietGood
                    : d < 50 ? kQuietFair
                             : kQuietWeaker);
    return true;
}

bool MoveCommentaryRules::MaterialRule(const MoveExplanation& e) {
    const int side = e.Mover();
    const int now = BalanceFor(e.position, side);
    const int after = BalanceFor(*e.AfterLine(), side);
    if (now == after)
        return false;
    const double s = e.lineScore;
    // The score must have the sign of the balance after the line and lie between 0.6 and 1.7 times
    // it. For a balance of 300 that is 180 to 510; for -300 it is -510 to -180, where the factors
    // change places, hence the two branches.
    const bool explained =
        s >= 1 ? s > 0.6 * after && s < 1.7 * after : s > 1.7 * after && s < 0.6 * after;
    if (!explained)
        return false;
    std::vector<int> mine;
    std::vector<int> theirs;
    std::vector<int> mineSquares;
    std::vector<int> theirSquares;
    std::unique_ptr<ChessPosition> walk(e.position.CloneChess());
    for (std::size_t i = 0; i < e.line.size(); ++i) {
        Move step = e.line[i];
        // Each step is completed against the current board before its legality is tested. The walk
        // ends at the first illegal step and keeps the captures found so far.
        ChessPosition::CompleteMove(*walk, step);
        if (!walk->IsLegal(step))
            break;
        // Even steps belong to the side to move: mine holds the pieces it captures and theirs the
        // pieces it loses, with the squares in parallel lists.
        if (step.captured != 0) {
            (i % 2 == 0 ? mine : theirs).push_back(step.captured);
            (i % 2 == 0 ? mineSquares : theirSquares).push_back(step.to);
        }
        walk->DoMove(step);
    }
    // Strikes one matching pair from both sides, squares included, and returns at once because the
    // erasures shift the indexes. The loops below repeat it until no pair is left.
    const auto cancel = [&](int ownKind, int otherKind) {
        for (std::size_t a = 0; a < mine.size(); ++a)
            for (std::size_t b = 0; b < theirs.size(); ++b)
                if (Piece::KindOf(mine[a]) == ownKind && Piece::KindOf(theirs[b]) == otherKind) {
                    mine.erase(mine.begin() + static_cast<long>(a));
                    mineSquares.erase(mineSquares.begin() + static_cast<long>(a));
                    theirs.erase(theirs.begin() + static_cast<long>(b));
                    theirSquares.erase(theirSquares.begin() + static_cast<long>(b));
                    return true;
                }
        return false;
    };
    // Equal kinds go first, so that a knight is set against a knight before it may offset a
    // bishop. If the mover captures a knight and a pawn and loses a bishop, the second loop
    // cancels bishop against knight and only the pawn is named.
    for (int kind = Piece::kQueen; kind <= Piece::kPawn; ++kind)
        while (cancel(kind, kind)) {
        }
    while (cancel(Piece::kBishop, Piece::kKnight) || cancel(Piece::kKnight, Piece::kBishop)) {
    }
    const auto names = [](const std::vector<int>& pieces, const std::vector<int>& squares) {
        SString text;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                text += " + ";
            text += PieceSquareList::EntryText(
                {static_cast<std::uint8_t>(pieces[i]), static_cast<std::uint8_t>(squares[i])});
        }
        return text;
    };
    if (theirs.empty()) {
        e.text.Message(kNoCompensation, true).Text(SString(" ") + names(mine, mineSquares));
        return true;
    }
    e.text.Message(kMaterialWon).Text(SString(": ") + names(theirs, theirSquares));
    if (!mine.empty())
        e.text.Text(SString(" <=> ") + names(mine, mineSquares));
    return true;
}

bool MoveCommentaryRules::LossRule(const MoveExplanation& e) {
    // Distances of 101 to 159 get kLoses, larger ones kLosesMuch; from 70 to 100 neither this rule
    // nor QuietMoveRule writes anything.
    if (e.distance <= 100)
        return false;
    e.text.Sentence(e.distance >= 160 ? kLosesMuch : kLoses);
    return true;
}
