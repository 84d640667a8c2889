/*
 * Turns a byte stream of opening lines into positions, moves, weights and flags of a position
 * tree. ImportBytes walks the stream with one board, keeps the moves and assessments of the
 * current line by ply, and hands the board to Enter before a move is made, so that a move is
 * stored under the position it is played from. An assessment serves twice: MarkAndWeight rates the
 * move itself, FlagAfter flags the position it leads to. Bytes that cannot be decoded end the
 * walk, and what was entered until then stays in the tree.
 */
#include "app/books/linebookimporter.h"

#include "app/books/positiontree.h"
#include "app/books/treestatus.h"
#include "app/chess/legacymovelist.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <array>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Length of the line arrays in plies; a line end can name ply 127 at most, so going back stays
// inside them.
constexpr int kMaxLine = 128;
constexpr std::uint8_t kEndOfLine = 0x80;
// Same value as kEndOfLine but in another place: this bit belongs to the userFlags of a tree
// position, kEndOfLine to a byte of the book.
constexpr std::uint8_t kMainFlag = 0x80;
constexpr std::uint8_t kSideFlag = 0x40;
// The book flag that tells how a line book's weights count.
constexpr std::uint32_t kLineBookWeights = 4;

// Compares the squares only, since the book names no promotion piece; completed receives the
// list's entry, with the default piece for a promotion, and is left alone when the answer is
// false.
bool IsLegal(const ChessPosition& position, const CompactMove& move, CompactMove& completed) {
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    for (int i = 0; i < list->GetCount(); ++i) {
        const CompactMove& entry = list->At(i);
        if (entry.from == move.from && entry.to == move.to &&
            (entry.promotion == 0 || entry.promotion == position.GetDefaultPromotionKind())) {
            completed = entry;
            return true;
        }
    }
    return false;
}

} // namespace

bool LineBookImporter::Import(const SString& path, PositionTree& tree) {
    std::ifstream in(path.GetStr(), std::ios::binary);
    if (!in)
        return false;
    // With parentheses instead of braces this line would declare a function.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return ImportBytes(bytes, tree);
}

void LineBookImporter::MarkAndWeight(int value, std::uint8_t& mark, std::uint8_t& weight) const {
    if (mode_ == kModeHbk) {
        static constexpr std::array<std::uint8_t, 8> kMarks = {2, 6, 5, 0, 0, 0, 1, 3};
        mark = value >= 0 && value < 8 ? kMarks[static_cast<std::size_t>(value)] : 2;
        // Value 0 is raised to weight 1 because Enter takes a stored weight of 0 as not yet set;
        // value 2 gives mark 5 and weight 2.
        weight = static_cast<std::uint8_t>(value == 0 ? 1 : value & 7);
        return;
    }
    if (value > 22) {
        mark = 0;
        weight = 0;
    } else if (value <= 1) {
        mark = value == 0 ? 2 : 5;
        weight = 1;
    } else {
        // Three neighbouring values share a weight and differ in the mark: 5 gives x = 6, weight 2
        // and mark 0; 6 gives weight 2 and mark 1; 22 gives x = 23, weight 7 and mark 3.
        const int x = value + 1;
        weight = static_cast<std::uint8_t>(x / 3);
        mark = x % 3 == 1 ? 1 : x % 3 == 2 ? 3 : 0;
    }
}

std::uint8_t LineBookImporter::FlagAfter(int value) const {
    if (mode_ == kModeHbk)
        return value >= 2 && value <= 7 ? kMainFlag : kSideFlag;
    if (value == 0)
        return kSideFlag;
    return value <= 22 ? kMainFlag : 0;
}

void LineBookImporter::Enter(PositionTree& tree, const ChessPosition& position, std::uint8_t flag,
                             const CompactMove* move, int value) {
    QuarnItem learn;
    EvalItem evaluation;
    StatisticItem statistics;
    BookMoveList moves;
    if (!tree.Lookup(position, &statistics, &learn, &evaluation, &moves)) {
        tree.AddPosition(position);
        // The book knows no games, so a new position starts with zero statistics and an empty move
        // list.
        StatisticItem empty;
        empty.games = 0;
        empty.whiteScoreTenths = 0;
        learn.userFlags = flag;
        tree.Update(position, empty, learn, EvalItem());
        moves = BookMoveList();
    } else {
        const std::uint8_t stored = learn.userFlags & (kMainFlag | kSideFlag);
        // A stored main flag stays whatever comes later; a stored side flag gives way to a
        // different one, and also to 0.
        const bool takes = stored == 0 ? flag != 0 : (flag != stored && stored != kMainFlag);
        if (takes) {
            learn.userFlags =
                static_cast<std::uint8_t>((learn.userFlags & ~(kMainFlag | kSideFlag)) | flag);
            tree.SetLearnItem(position, learn);
        }
    }
    if (move == nullptr)
        return;
    std::uint8_t mark = 0, weight = 0;
    MarkAndWeight(value, mark, weight);
    for (int i = 0; i < moves.count; ++i) {
        if (moves.moves[i].from == move->from && moves.moves[i].to == move->to &&
            moves.moves[i].promotion == move->promotion) {
            // The first nonzero weight wins: a move met again by another path keeps its
            // assessment, and only a move still at weight 0 is filled in.
            if (moves.secondSymbols[i] == 0) {
                moves.secondSymbols[i] = weight;
                moves.moveSymbols[i] = mark;
                tree.SetMoves(position, moves);
            }
            return;
        }
    }
    if (moves.count >= BookMoveList::kMaxMoves)
        return;
    MoveNode node;
    node.from = move->from;
    node.to = move->to;
    node.promotion = move->promotion;
    moves.Add(node, mark, weight);
    tree.SetMoves(position, moves);
}

bool LineBookImporter::ImportBytes(const std::vector<std::uint8_t>& bytes, PositionTree& tree) {
    if (tree.GetOpenError() != 0)
        return false;
    if (mode_ == kModeHbb)
        tree.SetBookFlags(tree.GetBookFlags() | kLineBookWeights);
    std::unique_ptr<Position> made(CreatePosition(tree.GetVariant()));
    std::unique_ptr<ChessPosition> start(made->AsChessPosition()->CloneChess());
    std::unique_ptr<ChessPosition> position(start->CloneChess());
    std::array<CompactMove, kMaxLine> line{};
    std::array<int, kMaxLine> values{};
    int ply = 0;
    bool lastWasMove = false;
    // The flag of the position at a ply comes from the move before it, so the start position has
    // none.
    const auto flagAt = [&](int at) {
        return at > 0 ? FlagAfter(values[static_cast<std::size_t>(at - 1)]) : 0;
    };
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint8_t first = bytes[at];
        if (first & kEndOfLine) {
            Enter(tree, *position, flagAt(ply), nullptr, 0);
            // Byte 0x83 goes back to ply 3, but never further than the line reaches, as later
            // entries are not part of it. The board is then rebuilt by replaying those moves from
            // the start.
            const int back = std::min(first & 0x7F, ply);
            position->AssignChess(*start);
            for (int i = 0; i < back; ++i)
                position->MakeMove(line[static_cast<std::size_t>(i)].from,
                                   line[static_cast<std::size_t>(i)].to,
                                   line[static_cast<std::size_t>(i)].promotion);
            ply = back;
            lastWasMove = false;
            ++at;
            continue;
        }
        if (at + 1 >= bytes.size() || ply >= kMaxLine)
            break;
        CompactMove move;
        int value = 0;
        if (mode_ == kModeHbk) {
            // Swaps rank and file into the board's file * 8 + rank: 0x231C holds departure 12
            // (rank 1, file 4), which becomes 33, target 28, which becomes 35, and assessment 2.
            const int d = (first << 8) | bytes[at + 1];
            const CompactMove wanted(((d >> 6) & 7) * 8 + ((d >> 9) & 7),
                                     (d & 7) * 8 + ((d >> 3) & 7), 0, 0);
            value = (first >> 4) & 7;
            // A move that is not legal ends the book: the rest cannot be placed.
            if (!IsLegal(*position, wanted, move))
                break;
        } else {
            LegacyMoveList legacy;
            // The number counts in the list of the board as it stands now, so the list is
            // generated afresh for each record.
            const int count = legacy.Generate(*position, 126);
            if (first == 0 || first > count)
                break;
            move = legacy.At(first - 1);
            value = bytes[at + 1];
        }
        line[static_cast<std::size_t>(ply)] = move;
        values[static_cast<std::size_t>(ply)] = value;
        // Must come before MakeMove, which turns the board into the next position.
        Enter(tree, *position, flagAt(ply), &move, value);
        position->MakeMove(move.from, move.to, move.promotion);
        ++ply;
        lastWasMove = true;
        at += 2;
    }
    // A stream that stops after a move has no line end to enter the last position reached, so it
    // is entered here.
    if (lastWasMove)
        Enter(tree, *position, flagAt(ply), nullptr, 0);
    tree.CloseHandles();
    return true;
}
