#pragma once

#include "app/chess/evalscore.h"
#include "app/chess/movenode.h"

struct CompactMove;
class DataBuffer;
class NotationSymbols;
class Position;
class PositionStack;
class SetupPosition;
class SString;

// A line of moves (the main line or one variation): a growable array of nodes.
// Capacity is always a multiple of 4 and every allocated slot holds a
// constructed node, so decoders may fill the slots beyond the count in place.
class MoveLine {
public:
    // An empty line without storage.
    MoveLine() = default;
    // A line with room for n plies (rounded up to a multiple of 4); capacity 0 when allocation
    // fails.
    explicit MoveLine(int n);
    MoveLine(const MoveLine&) = delete;
    MoveLine& operator=(const MoveLine&) = delete;
    // Takes over the other line's storage, leaving it empty.
    MoveLine(MoveLine&& other) noexcept { Take(other); }
    // Frees the line and the subtree below it.
    ~MoveLine();

    // Frees the subtrees of plies from ply on; with freeStorage drops the array, else cuts the
    // count. 1 without storage.
    int Truncate(int ply, bool freeStorage);
    // Frees every node with its annotations and variations and the array; the line is left
    // empty without storage. 1 when it had no storage (nothing changes), else 0.
    int Clear() { return Truncate(0, true); }
    // The node slot at ply (slots up to the capacity), or the shared empty node.
    MoveNode& At(int ply);
    // Frees this line and takes over the other line's storage, leaving it empty.
    void Take(MoveLine& other);
    // Makes room for n plies (n <= 0 frees everything); 6 when allocation fails.
    int Reserve(int n);
    // Moves the other line's nodes from ply on to the end of this line; 0 ok or other empty, 1 bad
    // ply, 6 no memory.
    int AppendFrom(MoveLine& other, int ply);
    // Empties this line, then moves the other line's nodes from ply on into it.
    int MoveFrom(MoveLine& other, int ply);
    // Replaces this line with a full, independent copy of other's nodes starting at ply; a ply
    // beyond other's range leaves everything as it was.
    int CopyFrom(const MoveLine& other, int ply);
    // Appends a deep copy of the node; 6 when out of memory.
    int Append(const MoveNode& node);
    // Appends an empty node for the caller to fill in, and answers it; null (the line as it
    // was) when out of memory.
    MoveNode* AppendEmpty();
    // Appends a node made from a move-list entry (captured piece, moved piece and text zero).
    int AppendCompact(const CompactMove& move);
    // Cuts the line at ply (when it reaches that far) and appends the node.
    int ReplaceFrom(const MoveNode& node, int ply);
    // Puts the node's move at ply (keeping that ply's subtree) and revalidates the moves behind
    // it; `position` is the position before ply. Beyond the end the node is appended.
    int ReplaceAndRevalidate(const Position& position, const MoveNode& node, int ply);
    // Inserts a copy of a line with an even number of moves at ply and revalidates what follows;
    // 1 when ply lies beyond the line or the inserted line's length is odd.
    int InsertLine(const Position& position, const MoveLine& line, int ply);
    // Moves this line's nodes from ply + the other's count on to the end of the other line and
    // revalidates it from its ply 1; 1 when this line is too short.
    int SpliceTail(const Position& position, MoveLine& line, int ply);
    // A copy of the position with every move of the line played; null when no copy can be made.
    Position* ApplyTo(const Position& position) const;
    // The same from the start position of standard chess.
    Position* ApplyToStart() const;
    // Number of nodes from ply to the end, counting every variation below them.
    int CountNodes(int ply) const;
    // True when a node between plies first and last matches (piece 0, from -1, to -1 match
    // anything).
    bool FindMove(int first, int last, int piece, int from, int to) const;
    // Sets or clears the depth mark of every variation list (set from depth limit on); true when
    // any exists.
    bool MarkDepth(int depth, int limit);
    // The engine evaluation of the last node that holds one; kind -1 when none does.
    EvalScore LastEvaluation() const;
    // The media bits (0x10000, 0x20000, 0x40000) of every node's annotations, variations included.
    std::int32_t CollectMediaKinds() const;
    // ORs the flag-word annotation of every node, variations included, into out.
    void CollectFlagWord(std::uint16_t& out) const;
    // Removes the annotation kinds of the mask (-1 the whole block) from plies first to last - 1;
    // variations are dropped with dropVariations, else cleaned the same way.
    void RemoveAnnotations(int first, int last, std::int32_t mask, bool dropVariations);
    // Replays the line and its variations from the set-up and writes every node's text.
    void FillTexts(const SetupPosition& setup);
    // Notation text of plies first to min(last, count) - 1 with move numbers, "--" when empty;
    // the texts are filled first unless noReplay.
    SString ToText(const SetupPosition& setup, int first, int last, bool withAnnotations,
                   bool noReplay);
    // Appends the transfer form: 32-bit move count, then every move (MoveNode::Write).
    void Write(DataBuffer& buffer) const;
    // Replaces the line from the transfer form (`depth`: its nesting level). 0 a line of 1 to
    // 600 moves was read; 1 the count was 0 (an empty line); 13 damaged data (a count out of
    // range, a damaged move, nesting too deep), keeping the moves read before the damage.
    int Read(DataBuffer& buffer, int depth = 0);
    // Number of plies in use.
    int GetCount() const { return count; }

    MoveNode* nodes = nullptr; // node array, owned
    int count = 0;             // plies in use
    int capacity = 0;          // nodes allocated

private:
    void FreeSubtrees(int first);
    // Checks every node from ply on against `position` (the position before ply), repairing
    // its origin or cutting the line at the first move that is not possible; plays the moves
    // and rewrites their texts through the writer.
    void Revalidate(Position& position, NotationSymbols& writer, PositionStack& stack, int ply);
    // Writes the texts of the line played from the position, variations first at each node.
    void FillTextsFrom(Position& position, NotationSymbols& writer);
    // Revalidates from ply + 1 on a copy of `position` (the position before ply).
    int RevalidateAfter(const Position& position, int ply);
};

// The variations that branch at one node.
class LineList {
public:
    LineList() = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;
    // Frees every line.
    ~LineList();

    // Line i, or the shared empty line.
    MoveLine& At(int i);
    // Appends a deep copy of the line; 6 when out of memory.
    int Add(const MoveLine& line);
    // Removes line i, moving the later lines down; 1 when i is outside the list.
    int Remove(int i);
    // Exchanges two lines; 1 when an index is outside the list or both are equal.
    int Swap(int i, int j);
    // Replaces own lines by deep copies of the other's and copies its flags.
    int CopyFrom(const LineList& other);
    // Frees every line and the array; the flags stay.
    void Free();
    // Number of lines.
    int GetCount() const { return count; }

    MoveLine* lines = nullptr; // line array, owned
    int count = 0;             // lines in use
    int capacity = 0;          // lines allocated (4, then doubling)
    std::uint32_t flags = 0;   // bit 0: depth mark
};
