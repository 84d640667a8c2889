/*
 * Keeps one move of a game tree together with the annotation block and variation list it owns, and
 * converts it to text and to a binary transfer form. The move bytes and the two owned pointers are
 * handled separately: CopyMoveData touches just the bytes, while assignment, Read and AssignMove
 * first run FreeContents. GetAnnotations and AddVariation allocate their containers on first use,
 * so a plain move costs no extra memory. Write and Read recurse through the lines of the variation
 * list, which makes the two formats a pair that must change together.
 */
#include "app/chess/movenode.h"

#include <cstring>
#include <new>
#include <utility>

#include "app/chess/annoentry.h"
#include "app/chess/board.h"
#include "app/chess/gamebody.h"
#include "app/chess/localizednotation.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/moveline.h"
#include "app/core/data/databuffer.h"
#include "framework/base/sstring.h"

// Copy construction differs from copy assignment: a node passed by value or built from another
// loses the subtree, whereas operator= duplicates it.
MoveNode::MoveNode(const MoveNode& other) {
    CopyMoveData(other);
}

// The source keeps its move bytes but its pointers become null, so its destructor cannot free what
// now belongs here.
MoveNode::MoveNode(MoveNode&& other) noexcept
    : annotations(std::exchange(other.annotations, nullptr)),
      variations(std::exchange(other.variations, nullptr)) {
    CopyMoveData(other);
}

MoveNode::MoveNode(const Move& move)
    : from(move.from), to(move.to), special(move.special), promotion(move.promotion),
      captured(move.captured), piece(move.piece) {}

MoveNode MoveNode::FromCompact(const std::uint8_t* bytes) {
    MoveNode node;
    node.from = bytes[0];
    node.to = bytes[1];
    node.special = bytes[2];
    node.promotion = bytes[3];
    return node;
}

MoveNode& MoveNode::operator=(const MoveNode& other) {
    if (this == &other)
        return *this;
    // Own contents go before the source is read, so other must not be a node inside this node's
    // own variations. The self test above exists for the same reason.
    FreeContents();
    CopyMoveData(other);
    if (other.annotations != nullptr)
        annotations = new (std::nothrow) MoveAnnoBlock(*other.annotations);
    if (other.variations != nullptr) {
        // If memory runs out, the annotations or variations stay null and the caller gets no
        // error.
        variations = new (std::nothrow) LineList;
        if (variations != nullptr)
            variations->CopyFrom(*other.variations);
    }
    return *this;
}

MoveNode& MoveNode::operator=(MoveNode&& other) noexcept {
    if (this == &other)
        return *this;
    FreeContents();
    annotations = std::exchange(other.annotations, nullptr);
    variations = std::exchange(other.variations, nullptr);
    CopyMoveData(other);
    return *this;
}

MoveNode::~MoveNode() {
    if (annotations != nullptr || variations != nullptr)
        FreeContents();
}

void MoveNode::CopyMoveData(const MoveNode& other) {
    from = other.from;
    to = other.to;
    special = other.special;
    promotion = other.promotion;
    captured = other.captured;
    piece = other.piece;
    oldEnPassant = other.oldEnPassant;
    oldCastling = other.oldCastling;
    checkState = other.checkState;
    // Copies the whole array, so the text arrives with its terminator. A new move field has to be
    // added to this list, because all copying and moving passes through it.
    std::memcpy(text, other.text, sizeof text);
}

void MoveNode::AssignMove(const MoveNode& other) {
    if (this == &other)
        return;
    FreeContents();
    CopyMoveData(other);
}

void MoveNode::FreeVariations() {
    delete variations;
    variations = nullptr;
}

void MoveNode::FreeAnnotations() {
    delete annotations;
    annotations = nullptr;
}

// Both pointers end up null, so a repeated call does nothing.
void MoveNode::FreeContents() {
    FreeAnnotations();
    FreeVariations();
}

MoveAnnoBlock* MoveNode::GetAnnotations() {
    if (annotations == nullptr)
        annotations = new (std::nothrow) MoveAnnoBlock;
    return annotations;
}

void MoveNode::CopyAnnotations(const MoveNode& other) {
    if (other.annotations == nullptr || &other == this)
        return;
    // The copy is made before the old block is freed, so running out of memory leaves the present
    // annotations intact.
    auto* copy = new (std::nothrow) MoveAnnoBlock(*other.annotations);
    if (copy == nullptr)
        return;
    FreeAnnotations();
    annotations = copy;
}

int MoveNode::SetAnnotation(const AnnoEntry& entry) {
    // For example, an entry with no text, no object and value 0 is a request to delete. On a node
    // without a block this returns 0 at once instead of allocating one.
    const bool clears = !entry.text.has_value() && entry.object == nullptr && entry.value == 0;
    if (annotations == nullptr && clears)
        return 0;
    MoveAnnoBlock* block = GetAnnotations();
    if (block == nullptr)
        return 6;
    // An index equal to or above the count means no match. Removing the match first makes the new
    // entry replace it rather than stand beside it.
    const std::uint16_t existing = block->FindMatching(entry);
    if (existing < block->GetCount())
        block->RemoveAt(existing);
    if (!clears && !block->AddCopy(entry))
        return 6;
    // Keeps null as the sign for no annotations after the last entry has been cleared.
    if (block->GetCount() == 0)
        FreeAnnotations();
    return 0;
}

void MoveNode::AddAnnotations(const MoveAnnoBlock& block, const SString& text) {
    if (MoveAnnoBlock* own = GetAnnotations())
        own->MergeWithAttribution(block, text);
}

int MoveNode::GetSymbols(std::int32_t& out) const {
    // When there are no symbols, out keeps the caller's value, so it must be initialised
    // beforehand.
    if (annotations != nullptr && annotations->HasSymbols())
        out = annotations->GetSymbols();
    return 0;
}

namespace {

constexpr int kCommentKey = 7;

// The old comment joined with the new text by the style's separator.
SString JoinComment(const SString& old, const SString& text, bool atFront, int style) {
    // Without an old comment the text is returned bare, even for style 2. With old "good" and text
    // "Smith", style 2 gives "(Smith) good" in front and "good (Smith)" at the end; style 1 at the
    // end gives "good. Smith".
    if (old.Len() == 0)
        return text;
    if (style == 2)
        return atFront ? SString("(") + text + ") " + old : old + " (" + text + ")";
    const char* separator = style == 1 ? ". " : " ";
    return atFront ? text + separator + old : old + separator + text;
}

} // namespace

void MoveNode::AddComment(const SString& text, bool atFront, bool after, int style) {
    MoveAnnoBlock* block = GetAnnotations();
    if (block == nullptr)
        return;
    const SString old = after ? block->GetText(kCommentKey) : block->GetPreText(kCommentKey);
    const SString joined = JoinComment(old, text, atFront, style);
    if (after)
        block->SetText(joined, 0, kCommentKey);
    else
        block->SetPreText(joined, 0, kCommentKey);
}

void MoveNode::TakeVariations(MoveNode& other) {
    if (this == &other)
        return;
    FreeVariations();
    variations = std::exchange(other.variations, nullptr);
}

int MoveNode::AddVariation(const MoveLine& line) {
    if (variations == nullptr) {
        variations = new (std::nothrow) LineList;
        if (variations == nullptr)
            return 6;
    }
    return variations->Add(line);
}

namespace {

// Swaps the colours of the castling bits (white long 1 <-> black long 4, white short 2 <-> black
// short 8).
std::uint8_t SwapCastlingColours(std::uint8_t special) {
    // The upper four bits stay as they are. White short, 2, is shifted left by two and becomes 8;
    // black short, 8, comes back as 2.
    return static_cast<std::uint8_t>((special & 0xF0) | ((special & 0x03) << 2) |
                                     ((special >> 2) & 0x03));
}

// Swaps the wings of the castling bits within each colour (1 <-> 2, 4 <-> 8).
std::uint8_t SwapCastlingWings(std::uint8_t special) {
    return static_cast<std::uint8_t>((special & 0xF0) | ((special & 0x05) << 1) |
                                     ((special >> 1) & 0x05));
}

// A square is file * 8 + rank, so XOR with 7 mirrors the ranks and XOR with 56 the files.
// Transposing swaps the two three-bit halves and then XORs with 63: with mask 0, e2 (33) becomes
// 12 and then 51, which is g4, while a8 (7) stays in place.
std::uint8_t MapSquare(std::uint8_t square, int mask, bool transpose) {
    if (!transpose)
        return static_cast<std::uint8_t>(square ^ mask);
    const int transposed = ((square & 7) << 3) | (square >> 3);
    return static_cast<std::uint8_t>(mask ^ 63 ^ transposed);
}

} // namespace

// Changes this node's own bytes; its variations are not visited. The colour step runs first, and
// the file, rank and transpose steps work on its result.
void MoveNode::Transform(int flags) {
    checkState = CheckState::kUnknown; // the move now belongs to another position
    if (flags & 1) {
        const bool turn = (flags & 0x10) != 0;
        // Without the turn e2 (33) becomes e7 (38); with it, d7 (30).
        const int colourMask = turn ? 63 : 7;
        from = static_cast<std::uint8_t>(from ^ colourMask);
        to = static_cast<std::uint8_t>(to ^ colourMask);
        special = turn ? SwapCastlingWings(special) : SwapCastlingColours(special);
        // Bit 8 is the colour of a piece code. A zero code means no piece and must stay zero.
        if (piece != 0)
            piece ^= 8;
        if (captured != 0)
            captured ^= 8;
    }
    int mask = 0;
    if (flags & 2)
        mask = 56;
    // With both mirror flags the mask is 56 ^ 7 = 63, a half turn of the board.
    if (flags & 4)
        mask ^= 7;
    const bool transpose = (flags & 8) != 0;
    from = MapSquare(from, mask, transpose);
    to = MapSquare(to, mask, transpose);
}

SString MoveNode::ToText() const {
    if (special == MoveFlag::kNullMove)
        return SquareToText(from) + SquareToText(to);
    if (special & (MoveFlag::kWhiteShort | MoveFlag::kBlackShort))
        return SString("0-0");
    if (special & (MoveFlag::kWhiteLong | MoveFlag::kBlackLong))
        return SString("0-0-0");
    SString text;
    if (Piece::KindOf(piece) != Piece::kPawn)
        text = PieceLetterText(piece);
    text += SquareToText(from);
    // The sign follows the captured byte, not the capture bit in special, so captured must be
    // filled in for an "x".
    text += captured != 0 ? "x" : "-";
    text += SquareToText(to);
    if (special & MoveFlag::kPromotion)
        text += PieceLetterText(promotion);
    return text;
}

namespace {

// The 16-bit move code of the transfer form: low byte origin, high byte target; a promotion to
// kind 2-5 sets 0x40 in the low byte and kind - 2 in bits 6-7 of the high byte, a promotion to
// a king (giveaway) 0x80 in the low byte and 0x40 in the high byte.
std::uint16_t MoveCode(const MoveNode& node) {
    std::uint16_t low = node.from;
    std::uint16_t high = node.to;
    // The special bit decides, so a promotion byte alone is not written, as with a node fresh from
    // Read, where special is 0. Example: e7 (0x26) to d8 (0x1F) promoting to kind 3 gives low
    // 0x66, high 0x5F and the code 0x5F66.
    if (node.special & MoveFlag::kPromotion) {
        if (node.promotion >= 2 && node.promotion <= 5) {
            low |= 0x40;
            high |= static_cast<std::uint16_t>((node.promotion - 2) << 6);
        } else if (node.promotion == 1) {
            low |= 0x80;
            high |= 0x40;
        }
    }
    return static_cast<std::uint16_t>(low | (high << 8));
}

} // namespace

void MoveNode::Write(DataBuffer& buffer) const {
    buffer.WriteShort(static_cast<std::int16_t>(MoveCode(*this)));
    // The 16-bit 0 is the entry count that ReadAnnotationBlock takes as no block.
    if (annotations != nullptr)
        annotations->Write(buffer);
    else
        buffer.WriteShort(0);
    const int lines = variations != nullptr ? variations->count : 0;
    buffer.WriteByte(static_cast<std::uint8_t>(lines));
    for (int v = 0; v < lines; ++v)
        variations->lines[v].Write(buffer);
}

// The old contents are gone before the data is checked, so after false the node may be partly
// filled and should be discarded.
bool MoveNode::Read(DataBuffer& buffer, int depth) {
    FreeContents();
    checkState = CheckState::kUnknown;
    if (buffer.Available() < 2)
        return false;
    const auto code = static_cast<std::uint16_t>(buffer.ReadShort());
    std::uint8_t low = code & 0xFF;
    std::uint8_t high = code >> 8;
    special = 0;
    promotion = 0;
    captured = 0;
    piece = 0;
    // Squares need six bits, so the top two bits of low mark a promotion. Code 0x5F66 has the mark
    // 0x40 and yields kind (0x5F >> 6) + 2 = 3; mark 0x80 with high bits 0x40 yields 1. If both
    // marks are set, promotion stays 0.
    if (low & 0xC0) {
        if ((low & 0xC0) == 0x40)
            promotion = static_cast<std::uint8_t>((high >> 6) + 2);
        else if ((low & 0xC0) == 0x80)
            promotion = static_cast<std::uint8_t>(high >> 6);
        low &= 0x3F;
        high &= 0x3F;
    }
    // The marks are already stripped from a promotion, so this rejects a high byte with extra bits
    // on an unmarked move.
    if (low >= 64 || high >= 64)
        return false;
    from = low;
    to = high;
    if (!ReadAnnotationBlock(buffer, annotations) || buffer.Available() < 1)
        return false;
    const int lines = buffer.ReadByte();
    if (lines > GameBody::kMaxBufferVariations)
        return false;
    for (int v = 0; v < lines; ++v) {
        MoveLine variation;
        // Result 13 counts as damage; other results are accepted. AddVariation stores a deep copy,
        // so the local line can be destroyed on each pass.
        if (variation.Read(buffer, depth + 1) == 13 || AddVariation(variation) != 0)
            return false;
    }
    return true;
}

bool ReadAnnotationBlock(DataBuffer& buffer, MoveAnnoBlock*& holder) {
    if (buffer.Available() < 2)
        return false;
    // Read as unsigned, so a negative short turns into a large count and fails the limit. Up to
    // this point a failure leaves the holder's old block in place.
    const auto count = static_cast<std::uint16_t>(buffer.ReadShort());
    if (count > GameBody::kMaxBufferEntries)
        return false;
    delete holder;
    holder = nullptr;
    if (count == 0)
        return true;
    // The holder owns the new block before its entries are read, so a block that fails midway is
    // still freed with its node.
    holder = new MoveAnnoBlock;
    return holder->Read(count, buffer);
}
