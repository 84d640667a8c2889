#pragma once

#include <cstdint>

struct AnnoEntry;
class DataBuffer;
class LineList;
class Move;
class MoveAnnoBlock;
class SString;

// One move of a game's move tree: the move bytes, the state the move destroys
// (so that a position can take it back), its text, its annotations and the
// variations that branch at it. A plain record; the node owns its annotation
// block and its variations.
class MoveNode {
public:
    // Whether the move puts the opponent in check. Only a side that plays the node against its
    // real position knows it; everything that makes or reshapes the move data leaves it unknown.
    // Kept in memory only, never written to a file.
    enum class CheckState : std::uint8_t { kUnknown, kNoCheck, kCheck };

    // An empty node: no annotations, no variations, every move byte 0.
    MoveNode() = default;
    // Copies the move data only; the new node has no annotations and no variations.
    MoveNode(const MoveNode& other);
    // Takes over the other node's annotations and variations and copies its move data.
    MoveNode(MoveNode&& other) noexcept;
    // Deep copy: frees own subtree, copies the move data and copies of the other's variations.
    MoveNode& operator=(const MoveNode& other);
    // A node from a completed move: squares, promotion, captured and moved piece, special bits.
    explicit MoveNode(const Move& move);
    // A node from the four bytes of a compact move (departure, destination, special bits,
    // promotion piece, in this order): no annotations, no variations, the derived bytes 0.
    static MoveNode FromCompact(const std::uint8_t* bytes);
    // Frees own subtree, then takes over the other's annotations, variations and move data.
    MoveNode& operator=(MoveNode&& other) noexcept;
    // Frees the variations below the node.
    ~MoveNode();

    // Copies the move data of another node, leaving own annotations and variations alone.
    void CopyMoveData(const MoveNode& other);
    // Frees own annotations and variations, then copies only the move data.
    void AssignMove(const MoveNode& other);
    // Deletes the annotation block.
    void FreeAnnotations();
    // Deletes the variations and every line in them.
    void FreeVariations();
    // Frees annotations and variations.
    void FreeContents();
    // Frees the contents and zeroes the move bytes; the check becomes unknown. Inline: decoding
    // clears a node per move, and mostly there is nothing to free.
    void Clear() {
        if (annotations != nullptr || variations != nullptr)
            FreeContents();
        from = to = special = promotion = captured = piece = oldEnPassant = oldCastling = 0;
        checkState = CheckState::kUnknown;
        text[0] = 0;
    }
    // Frees own variations and takes over the other node's variation list.
    void TakeVariations(MoveNode& other);
    // The annotation block, made empty when absent; null only when memory is exhausted.
    MoveAnnoBlock* GetAnnotations();
    // Replaces the own block by a copy of the other node's block, when it has one.
    void CopyAnnotations(const MoveNode& other);
    // Sets one annotation entry (an entry without text, object or value clears its kind);
    // a block left empty is deleted. 6 when out of memory.
    int SetAnnotation(const AnnoEntry& entry);
    // Merges another block, with the text as its attribution, into the own block.
    void AddAnnotations(const MoveAnnoBlock& block, const SString& text);
    // Copies the symbol word into out when the block holds symbols; answers 0.
    int GetSymbols(std::int32_t& out) const;
    // Adds a comment (key 7) before or after the move, at the front or the end of the existing
    // one, separated by style: 1 ". ", 2 in brackets, otherwise a blank.
    void AddComment(const SString& text, bool atFront, bool after, int style);
    // True when origin and target differ, both lie on the board and the origin of the board is
    // occupied.
    bool IsOnBoard(const std::uint8_t* board) const {
        return from != to && from < 64 && to < 64 && board[from] != 0;
    }
    // The same test under the name the positions use when they play a node.
    bool IsRealMove(const std::uint8_t* board) const { return IsOnBoard(board); }
    // Appends a deep copy of the line as a new variation; 6 when out of memory.
    int AddVariation(const class MoveLine& line);
    // Mirrors, turns or transposes the move's squares (bit 0 colours, 1 files, 2 ranks, 3
    // transpose, 4 turn).
    void Transform(int flags);
    // The move as text: bare coordinates ("e2e4") for a coordinates-only node, "0-0" or "0-0-0"
    // for castling, else piece letter (none for a pawn), from, "x" or "-", to and the promoted
    // piece's letter, e.g. "Ng1-f3", "e7xd8Q".
    SString ToText() const;
    // What is known of the check the move gives.
    CheckState GetCheckState() const { return checkState; }
    // Records what the side that played the move learned of its check.
    void SetCheckState(CheckState state) { checkState = state; }
    // Records a check learned as a yes or no.
    void SetGivesCheck(bool check) {
        checkState = check ? CheckState::kCheck : CheckState::kNoCheck;
    }

    // Appends the transfer form: 16-bit move code (promotion folded into the top bits), the
    // annotation block (or a 16-bit 0), a byte with the number of variations, the variations.
    void Write(DataBuffer& buffer) const;
    // Replaces the move, its annotations and its variations from the transfer form; special,
    // captured and moved piece become 0. `depth` is the nesting level of the node's line.
    // False on damaged data: squares off the board, more than 100 annotation entries or 126
    // variations, a damaged variation, nesting deeper than GameBody::kMaxReadDepth.
    bool Read(DataBuffer& buffer, int depth = 0);

    MoveAnnoBlock* annotations = nullptr; // comments, symbols, evaluations; owned, may be null
    LineList* variations = nullptr;       // alternatives to this move; owned, may be null
    std::uint8_t from = 0;                // origin square (file * 8 + rank)
    std::uint8_t to = 0;                  // target square
    std::uint8_t special =
        0; // castling bits, 0x10 en passant, 0x20 double step, 0x40 promotion, 0x80 capture
    std::uint8_t promotion = 0;    // promoted-to piece kind
    std::uint8_t captured = 0;     // captured piece code, 0 none
    std::uint8_t piece = 0;        // moved piece code
    std::uint8_t oldEnPassant = 0; // en-passant file of the position before the move
    std::uint8_t oldCastling = 0;  // castling rights of the position before the move
    char text[16] = {};            // notation text, NUL-terminated; empty until written

private:
    CheckState checkState = CheckState::kUnknown;
};

// Reads an annotation block of the transfer form (16-bit count, then the entries) into a new
// block in the holder (none for a count of 0), deleting the block held before; false when
// damaged or above 100 entries.
bool ReadAnnotationBlock(DataBuffer& buffer, MoveAnnoBlock*& holder);
