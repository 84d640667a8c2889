/*
 * Builds, edits, replays, formats and serialises lines of chess moves held as a tree: a line owns
 * its nodes, and a node may own annotations and a list of variations, which are lines again.
 * Storage changes go through Reserve and Truncate, and nodes or whole arrays are handed over
 * rather than copied where the source is given up. Edits that take a position finish in
 * RevalidateAfter, which replays the following moves on a clone and repairs or cuts them. Replays
 * treat a node's variations before its own move, because they branch from the position before it.
 * Plies count from 0; result 6 means no memory and 13 damaged data.
 */
#include "app/chess/moveline.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "app/chess/gamebody.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/pathstack.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/core/data/databuffer.h"
#include "framework/base/sstring.h"

namespace {

// Adding 3 and clearing the two low bits rounds up: 5 gives 8, while 8 stays 8.
int RoundUpToFour(int n) {
    return (n + 3) & ~3;
}

} // namespace

// A caller that needs the room must check capacity, since a failed allocation raises no exception
// and leaves an empty line.
MoveLine::MoveLine(int n) {
    const int size = RoundUpToFour(n);
    if (size <= 0)
        return;
    nodes = new (std::nothrow) MoveNode[size];
    if (nodes != nullptr)
        capacity = size;
}

MoveLine::~MoveLine() {
    delete[] nodes;
}

void MoveLine::FreeSubtrees(int first) {
    // Most nodes hold neither comments nor variations: test before calling out to free them.
    for (int i = std::max(first, 0); i < count; ++i)
        if (nodes[i].annotations != nullptr || nodes[i].variations != nullptr)
            nodes[i].FreeContents();
}

// Slots cut off without freeStorage lose their annotations and variations but keep their old move
// data, so code that reuses a slot has to clear or overwrite it. A ply at or beyond the count cuts
// nothing and still gives 0.
int MoveLine::Truncate(int ply, bool freeStorage) {
    if (nodes == nullptr)
        return 1;
    FreeSubtrees(ply);
    if (freeStorage) {
        delete[] nodes;
        nodes = nullptr;
        count = 0;
        capacity = 0;
    } else if (ply < count) {
        count = std::max(ply, 0);
    }
    return 0;
}

// The bound is the capacity, not the count, so that a decoder can reach slots it has not yet
// counted.
MoveNode& MoveLine::At(int ply) {
    if (nodes != nullptr && ply >= 0 && ply < capacity)
        return nodes[ply];
    static MoveNode empty;
    // One object serves every call with a bad ply. Clearing it here discards whatever an earlier
    // caller wrote into it, which also means an earlier reference sees its contents vanish.
    empty.Clear();
    return empty;
}

// The self test comes first because Truncate would otherwise free the very array about to be taken
// over. No node is copied, so pointers to the other line's nodes stay valid and now belong to this
// line.
void MoveLine::Take(MoveLine& other) {
    if (this == &other)
        return;
    Truncate(0, true);
    nodes = std::exchange(other.nodes, nullptr);
    count = std::exchange(other.count, 0);
    capacity = std::exchange(other.capacity, 0);
}

// A positive n never shrinks the array, and the count is left alone. Growing moves the nodes to a
// new array, so pointers and references to nodes from before are dead afterwards.
int MoveLine::Reserve(int n) {
    if (n <= 0) {
        Truncate(0, true);
        return 0;
    }
    if (capacity >= n)
        return 0;
    const int size = RoundUpToFour(n);
    MoveNode* grown = new (std::nothrow) MoveNode[size];
    if (grown == nullptr)
        return 6;
    // The new slots are empty: hand over each node's contents without the general move
    // assignment, which would first try to free what the fresh slot does not hold.
    for (int i = 0; i < capacity; ++i) {
        // The loop covers the whole capacity, because slots behind the count may already hold
        // decoded contents.
        grown[i].CopyMoveData(nodes[i]);
        // Setting the old pointers to null keeps the delete below from freeing what the new slots
        // now own.
        grown[i].annotations = std::exchange(nodes[i].annotations, nullptr);
        grown[i].variations = std::exchange(nodes[i].variations, nullptr);
    }
    delete[] nodes;
    nodes = grown;
    capacity = size;
    return 0;
}

// With 10 nodes in the other line and ply 7, nodes 7 to 9 move here and the other keeps 7. Room is
// made before anything moves, so result 6 leaves both lines as they were.
int MoveLine::AppendFrom(MoveLine& other, int ply) {
    if (other.count == 0)
        return 0;
    if (ply < 0 || ply >= other.count || &other == this)
        return 1;
    const int moved = other.count - ply;
    if (Reserve(count + moved) != 0)
        return 6;
    for (int i = 0; i < moved; ++i) {
        nodes[count + i] = std::move(other.nodes[ply + i]);
        // The source slot is reset so that it holds no remains of the moved node behind the
        // shortened count.
        other.nodes[ply + i] = MoveNode();
    }
    count += moved;
    other.count = ply;
    return 0;
}

int MoveLine::MoveFrom(MoveLine& other, int ply) {
    Truncate(0, false);
    return AppendFrom(other, ply);
}

// A ply outside the other line, which includes every ply of an empty line, counts as success
// without touching this line. LineList::Add therefore depends on its target slot being empty
// already.
int MoveLine::CopyFrom(const MoveLine& other, int ply) {
    if (&other == this || ply < 0 || ply >= other.count)
        return 0;
    const int newCount = other.count - ply;
    if (Reserve(newCount) != 0)
        return 6;
    for (int i = 0; i < newCount; ++i)
        nodes[i] = other.nodes[ply + i];
    // When the old line was longer, its surplus nodes are released: copying 3 nodes over 5 empties
    // slots 3 and 4.
    FreeSubtrees(newCount);
    for (int i = newCount; i < count; ++i)
        nodes[i] = MoveNode();
    count = newCount;
    return 0;
}

int MoveLine::Append(const MoveNode& node) {
    // The room doubles, so that a line built move by move moves its nodes a few times only.
    if (count == capacity && Reserve(std::max(capacity * 2, 4)) != 0)
        return 6;
    // A plain move (no comments, no variations) needs no deep copy; the slot is emptied in
    // case a decoder left something in it.
    MoveNode& slot = nodes[count];
    if (node.annotations == nullptr && node.variations == nullptr) {
        slot.Clear();
        slot.CopyMoveData(node);
    } else {
        slot = node;
    }
    ++count;
    return 0;
}

// The node counts as part of the line at once, before the caller fills it. The pointer holds only
// until the array next grows.
MoveNode* MoveLine::AppendEmpty() {
    if (count == capacity && Reserve(std::max(capacity * 2, 4)) != 0)
        return nullptr;
    MoveNode& slot = nodes[count++];
    slot.Clear();
    return &slot;
}

// A ply beyond the end cuts nothing, and the node simply follows the last move, without a gap.
int MoveLine::ReplaceFrom(const MoveNode& node, int ply) {
    if (ply < count && Truncate(ply, false) != 0)
        return 1;
    return Append(node);
}

// A line of 3 moves with one variation of 2 moves gives 5. A negative ply counts from the start.
int MoveLine::CountNodes(int ply) const {
    int total = 0;
    for (int i = std::max(ply, 0); i < count; ++i) {
        ++total;
        const LineList* variations = nodes[i].variations;
        if (variations == nullptr)
            continue;
        for (int v = 0; v < variations->count; ++v)
            total += variations->lines[v].CountNodes(0);
    }
    return total;
}

// Here last is inclusive, and all given criteria must match on the same node. Variations are not
// searched.
bool MoveLine::FindMove(int first, int last, int piece, int from, int to) const {
    const int end = std::min(last, count - 1);
    for (int i = std::max(first, 0); i <= end; ++i) {
        const MoveNode& node = nodes[i];
        if (piece != 0 && node.piece != piece)
            continue;
        if (from != -1 && node.from != from)
            continue;
        if (to != -1 && node.to != to)
            continue;
        return true;
    }
    return false;
}

// With depth 0 and limit 1, the lists on this line are unmarked and those inside its variations
// are marked. The results of the recursive calls can be ignored, since any is already true once a
// list was found.
bool MoveLine::MarkDepth(int depth, int limit) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
        LineList* variations = nodes[i].variations;
        if (variations == nullptr)
            continue;
        any = true;
        if (depth < limit)
            variations->flags &= ~1u;
        else
            variations->flags |= 1u;
        for (int v = 0; v < variations->count; ++v)
            variations->lines[v].MarkDepth(depth + 1, limit);
    }
    return any;
}

LineList::~LineList() {
    delete[] lines;
}

MoveLine& LineList::At(int i) {
    if (lines != nullptr && i >= 0 && i < count)
        return lines[i];
    static MoveLine empty;
    // Emptied on every call, so moves put into the shared line by one caller do not reach the
    // next.
    empty.Truncate(0, true);
    return empty;
}

int LineList::Add(const MoveLine& line) {
    // The room doubles: a node whose variations arrive one at a time (a reader meeting sibling
    // after sibling) moves its lines a few times only, not once every few lines.
    if (count == capacity) {
        // Checked before doubling, so that capacity * 2 cannot overflow an int.
        if (capacity > std::numeric_limits<int>::max() / 2)
            return 6;
        const int size = std::max(capacity * 2, 4);
        MoveLine* grown = new (std::nothrow) MoveLine[size];
        if (grown == nullptr)
            return 6;
        for (int i = 0; i < count; ++i)
            grown[i].Take(lines[i]);
        delete[] lines;
        lines = grown;
        capacity = size;
    }
    if (lines[count].CopyFrom(line, 0) != 0)
        return 6;
    // Counted only after the copy succeeded, so a failed copy adds no line to the list.
    ++count;
    return 0;
}

// Later lines keep their order and drop by one index, so a loop that removes line i must look at i
// again before advancing.
int LineList::Remove(int i) {
    if (lines == nullptr || i < 0 || i >= count)
        return 1;
    for (int j = i; j + 1 < count; ++j)
        lines[j].Take(lines[j + 1]);
    // The slot left behind is emptied so that a later Add of an empty line
    // cannot bring the removed moves back.
    lines[count - 1].Truncate(0, true);
    --count;
    return 0;
}

// Three handovers through a temporary exchange the arrays; no move is copied, so memory cannot run
// out.
int LineList::Swap(int i, int j) {
    if (i < 0 || j < 0 || i >= count || j >= count || i == j)
        return 1;
    MoveLine held;
    held.Take(lines[i]);
    lines[i].Take(lines[j]);
    lines[j].Take(held);
    return 0;
}

// After a failure the lines copied so far remain and the flags are still the old ones.
int LineList::CopyFrom(const LineList& other) {
    if (&other == this)
        return 0;
    Free();
    for (int i = 0; i < other.count; ++i) {
        if (Add(other.lines[i]) != 0)
            return 6;
    }
    flags = other.flags;
    return 0;
}

void LineList::Free() {
    delete[] lines;
    lines = nullptr;
    count = 0;
    capacity = 0;
}

int MoveLine::AppendCompact(const CompactMove& move) {
    MoveNode node;
    node.from = move.from;
    node.to = move.to;
    node.special = move.special;
    node.promotion = move.promotion;
    return Append(node);
}

namespace {

// Completes a node against the position and plays it.
void PlayNode(Position& position, MoveNode& node) {
    Position::CompleteMove(position, node);
    position.DoMove(node);
}

} // namespace

void MoveLine::Revalidate(Position& position, NotationSymbols& writer, PositionStack& stack,
                          int ply) {
    for (int i = std::max(ply, 0); i < count; ++i) {
        MoveNode& node = nodes[i];
        const std::unique_ptr<MoveList> legal(position.NewMoveList(true, true));
        if (legal == nullptr)
            return;
        // When the stored move is not legal, the first legal move of the same piece to the same
        // square supplies a new origin. A knight move to f3 stored from g1 becomes one from d2 if
        // only a knight there can reach f3.
        if (legal->IndexOf(node) < 0) {
            int origin = -1;
            for (int m = 0; m < legal->GetCount() && origin < 0; ++m) {
                const CompactMove& move = legal->At(m);
                if (move.to == node.to && position.GetBoard()[move.from] == node.piece)
                    origin = move.from;
            }
            if (origin < 0) {
                // Without any such origin the move and all behind it go, as they would have no
                // position to be played from.
                Truncate(i, false);
                return;
            }
            node.from = static_cast<std::uint8_t>(origin);
        }
        if (LineList* variations = node.variations) {
            for (int v = 0; v < variations->count;) {
                // The variation plays its moves on this same position, so the state before the
                // node is saved first and brought back by Pop. A variation whose state cannot be
                // saved is dropped unchecked; v stays, because the next one has moved into its
                // place.
                if (stack.Push(position) != 0) {
                    variations->At(v).Truncate(0, true);
                    variations->Remove(v);
                    continue;
                }
                MoveLine& variation = variations->lines[v];
                variation.Revalidate(position, writer, stack, 0);
                const bool emptied = variation.count == 0;
                if (stack.Pop(position) != 0) {
                    // Removing from the end down to v avoids shifting lines that are about to go
                    // as well.
                    while (variations->count > v) {
                        variations->At(variations->count - 1).Truncate(0, true);
                        variations->Remove(variations->count - 1);
                    }
                    break;
                }
                if (emptied) {
                    variation.Truncate(0, true);
                    variations->Remove(v);
                } else {
                    ++v;
                }
            }
            // An empty list is freed so that the node counts again as one without variations,
            // which other methods test by the null pointer.
            if (variations->count == 0)
                node.FreeVariations();
        }
        PlayNode(position, node);
        writer.FormatMove(position, node, node.text, sizeof node.text);
    }
}

// The node at ply is played as it stands, without a legality check and without visiting its
// variations; checking starts at the next ply. The caller must pass a ply within the line. Its
// position stays untouched because a clone is played on.
int MoveLine::RevalidateAfter(const Position& position, int ply) {
    const std::unique_ptr<Position> copy(position.Clone());
    if (copy == nullptr)
        return 6;
    NotationSymbols writer;
    PlayNode(*copy, nodes[ply]);
    writer.FormatMove(*copy, nodes[ply], nodes[ply].text, sizeof nodes[ply].text);
    PositionStack stack;
    Revalidate(*copy, writer, stack, ply + 1);
    return 0;
}

// Only the move data is replaced, so annotations and variations at ply survive. An appended node
// is neither played nor checked.
int MoveLine::ReplaceAndRevalidate(const Position& position, const MoveNode& node, int ply) {
    if (ply >= count)
        return Append(node);
    if (ply < 0)
        return 1;
    nodes[ply].CopyMoveData(node);
    return RevalidateAfter(position, ply);
}

// An even length keeps the same side to move for the moves behind. Inserting 2 moves at ply 4 of
// 10 sets 6 nodes aside, grows the line to 6 and then, with the tail back, to 12.
int MoveLine::InsertLine(const Position& position, const MoveLine& line, int ply) {
    if (ply < 0 || ply >= count || line.count % 2 != 0)
        return 1;
    MoveLine tail;
    if (tail.AppendFrom(*this, ply) != 0)
        return 6;
    for (int i = 0; i < line.count; ++i) {
        if (Append(line.nodes[i]) != 0)
            return 6;
    }
    if (AppendFrom(tail, 0) != 0)
        return 6;
    return RevalidateAfter(position, ply);
}

// The given line stands in for as many moves from ply on as it has itself. With 10 moves here, ply
// 4 and a line of 3, nodes 7 to 9 move over: the line ends with 6 moves and this one keeps 7.
int MoveLine::SpliceTail(const Position& position, MoveLine& line, int ply) {
    if (ply < 0 || ply >= count || ply + line.count >= count || line.count == 0)
        return 1;
    if (line.AppendFrom(*this, ply + line.count) != 0)
        return 6;
    return line.RevalidateAfter(position, 0);
}

Position* MoveLine::ApplyTo(const Position& position) const {
    Position* result = position.Clone();
    if (result == nullptr)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        // Completing a move writes to the node, so a copy is played and the line itself stays
        // unchanged. The caller owns the returned position.
        MoveNode node(nodes[i]);
        PlayNode(*result, node);
    }
    return result;
}

Position* MoveLine::ApplyToStart() const {
    const std::unique_ptr<Position> start(CreatePosition(0));
    return start == nullptr ? nullptr : ApplyTo(*start);
}

// The search runs backwards along this line alone; evaluations inside variations are not
// considered.
EvalScore MoveLine::LastEvaluation() const {
    for (int i = count - 1; i >= 0; --i) {
        const MoveAnnoBlock* block = nodes[i].annotations;
        if (block != nullptr && block->HasEngineEval())
            return block->GetEngineEval();
    }
    return EvalScore();
}

std::int32_t MoveLine::CollectMediaKinds() const {
    std::int32_t kinds = 0;
    for (int i = 0; i < count; ++i) {
        if (nodes[i].annotations != nullptr)
            kinds |= nodes[i].annotations->GetMediaFlags();
        if (const LineList* variations = nodes[i].variations) {
            for (int v = 0; v < variations->count; ++v)
                kinds |= variations->lines[v].CollectMediaKinds();
        }
    }
    return kinds;
}

// Bits are only added to out, so the caller has to set it to a start value first. Just the low 16
// bits of an entry's value count.
void MoveLine::CollectFlagWord(std::uint16_t& out) const {
    constexpr std::uint16_t kFlagWordType = 34;
    for (int i = 0; i < count; ++i) {
        if (const MoveAnnoBlock* block = nodes[i].annotations) {
            const std::uint16_t index = block->FindType(kFlagWordType);
            if (index != MoveAnnoBlock::kNone)
                out |= static_cast<std::uint16_t>(block->EntryAt(index).value);
        }
        if (const LineList* variations = nodes[i].variations) {
            for (int v = 0; v < variations->count; ++v)
                variations->lines[v].CollectFlagWord(out);
        }
    }
}

// Here last is exclusive, unlike in FindMove. The plies are limited on this line only; a variation
// kept at one of them is cleaned from its own ply 0.
void MoveLine::RemoveAnnotations(int first, int last, std::int32_t mask, bool dropVariations) {
    const int end = std::min(last, count);
    for (int i = std::max(first, 0); i < end; ++i) {
        MoveNode& node = nodes[i];
        if (mask == -1)
            node.FreeAnnotations();
        else if (node.annotations != nullptr)
            node.annotations->RemoveKinds(mask);
        if (node.variations == nullptr)
            continue;
        if (dropVariations) {
            node.FreeVariations();
            continue;
        }
        for (int v = 0; v < node.variations->count; ++v)
            node.variations->lines[v].RemoveAnnotations(0, 600, mask, false);
    }
}

void MoveLine::FillTextsFrom(Position& position, NotationSymbols& writer) {
    for (int i = 0; i < count; ++i) {
        MoveNode& node = nodes[i];
        if (LineList* variations = node.variations) {
            // A set-up record does not free its position by itself.
            SetupPosition branch;
            branch.Assign(position);
            // FillTexts clones the set-up's position for each variation, so one branch record
            // serves them all and none disturbs the position of this line.
            for (int v = 0; v < variations->count; ++v)
                variations->lines[v].FillTexts(branch);
            branch.Free();
        }
        PlayNode(position, node);
        writer.FormatMove(position, node, node.text, sizeof node.text);
    }
}

// Without a position in the set-up, or without memory for the clone, the texts stay as they were.
void MoveLine::FillTexts(const SetupPosition& setup) {
    if (setup.position == nullptr)
        return;
    const std::unique_ptr<Position> position(setup.position->Clone());
    if (position == nullptr)
        return;
    NotationSymbols writer(&setup);
    FillTextsFrom(*position, writer);
}

SString MoveLine::ToText(const SetupPosition& setup, int first, int last, bool withAnnotations,
                         bool noReplay) {
    if (!noReplay)
        FillTexts(setup);
    const int end = std::min(count, last);
    NotationSymbols writer(&setup);
    const bool blackBegins = setup.position != nullptr && setup.position->IsBlackToMove();
    constexpr int kRoom = 9600;
    constexpr int kStepRoom = 24;
    std::string text;
    // Formatting stops once fewer than 24 of the 9600 characters are left: at 9576 one more move
    // is added, at 9577 none.
    for (int i = std::max(first, 0); i < end && kRoom - static_cast<int>(text.size()) >= kStepRoom;
         ++i) {
        const MoveNode& node = nodes[i];
        char part[kStepRoom * 2] = {};
        // Numbers stand before White's moves: even plies when White begins, odd ones when Black
        // does. The first ply asked for gets one in either case, so an excerpt starting with a
        // Black move is still numbered.
        if ((i % 2 == 0) != blackBegins || i == first)
            writer.MoveNumberWithEllipsis(i, part, kStepRoom);
        text += part;
        if (withAnnotations && node.annotations != nullptr) {
            char annotated[kStepRoom + 1] = {};
            writer.AppendMoveTextWithoutNumber(node, annotated, kStepRoom);
            text += annotated;
        } else {
            // The length is bounded by the field because a text that fills it completely has no
            // terminating zero.
            text.append(node.text, strnlen(node.text, sizeof node.text));
        }
        text += ' ';
    }
    return text.empty() ? SString("--") : SString(text.c_str());
}

void MoveLine::Write(DataBuffer& buffer) const {
    buffer.WriteInt(count);
    for (int i = 0; i < count; ++i)
        nodes[i].Write(buffer);
}

// The old moves are gone even when the data turns out damaged. The count is checked against its
// range before any room is reserved, so a damaged number cannot request a huge array.
int MoveLine::Read(DataBuffer& buffer, int depth) {
    Truncate(0, true);
    if (depth > GameBody::kMaxReadDepth || buffer.Available() < 4)
        return 13;
    const std::int32_t moves = buffer.ReadInt();
    if (moves == 0)
        return 1;
    if (moves < 0 || moves > GameBody::kMaxPlies || Reserve(moves) != 0)
        return 13;
    for (int i = 0; i < moves; ++i) {
        if (!nodes[i].Read(buffer, depth)) {
            // The half-read node is emptied. As count rises only after a complete node, damage in
            // the fourth move leaves a line of 3.
            nodes[i].Clear();
            return 13;
        }
        count = i + 1;
    }
    return 0;
}
