/*
 * Builds, copies, replays and prints a game held as a tree: a main line of nodes, each of which
 * may own variations that are lines themselves. Most work is a walk over that tree, and a node's
 * variations are handled before its own move is played, because they start from the same position.
 * The set-up position is the fixed starting point; the walks that play moves do so on workPosition
 * or on clones, so MakeWorkPosition has to run before moves are played there. Stored move streams
 * go through GameBodyCodec, while Write and Read exchange a separate buffer form that is checked
 * for legality on reading. Annotation blocks, working objects and the decoder are owned here and
 * made when first needed.
 */
#include "app/chess/gamebody.h"

#include <memory>
#include <string>

#include "app/chess/gamebodycodec.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/notationsymbols.h"
#include "app/chess/pathstack.h"
#include "app/chess/position.h"
#include "app/core/data/databuffer.h"

namespace {

// Language key of the comments the chess core writes.
constexpr int kBodyCommentKey = 7;
// Room of a node's text.
constexpr int kNodeTextRoom = 16;

// Game kind ranges of the variants: first kind and number of kinds in the range.
struct KindRange {
    int first;
    int size;
};
// Indexed by variant number, 0 to 4. Together the ranges cover kinds 0 to 15, the ones the codec
// accepts.
constexpr KindRange kKindRanges[5] = {{0, 8}, {8, 2}, {10, 2}, {12, 2}, {14, 2}};
// Fills all six kind bits; as it is above 15, the codec answers 29 for a body of this kind instead
// of coding it.
constexpr int kRuleLessKind = 63;

bool HasEntries(const MoveAnnoBlock* block) {
    return block != nullptr && block->GetCount() > 0;
}

// Removes annotation kinds from a node; an emptied block is freed.
void RemoveNodeAnnotations(MoveNode& node, std::int32_t mask) {
    if (node.annotations == nullptr)
        return;
    if (mask != -1)
        node.annotations->RemoveKinds(mask);
    // The pointer goes back to null with the last entry, because HasAnnotationsOrVariations looks
    // at the pointer alone and would count an empty block as an annotation.
    if (mask == -1 || node.annotations->GetCount() == 0) {
        delete node.annotations;
        node.annotations = nullptr;
    }
}

void RemoveLineAnnotations(MoveLine& line, std::int32_t mask, bool inVariations) {
    for (int i = 0; i < line.count && i <= GameBody::kMaxPlies; ++i) {
        MoveNode& node = line.nodes[i];
        RemoveNodeAnnotations(node, mask);
        if (inVariations && node.variations != nullptr)
            for (int v = 0; v < node.variations->count; ++v)
                RemoveLineAnnotations(node.variations->lines[v], mask, true);
    }
}

// Calls visit on every node of the line and of its variations, depth first.
template <typename Visit> void ForEachNode(const MoveLine& line, Visit&& visit) {
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        visit(node);
        if (node.variations != nullptr)
            for (int v = 0; v < node.variations->count; ++v)
                ForEachNode(node.variations->lines[v], visit);
    }
}

void AddLinkedFiles(const MoveAnnoBlock* block, std::vector<LinkedFile>& list) {
    if (block == nullptr || !block->HasMedia())
        return;
    for (std::uint16_t kind = AnnoTypeAudio; kind <= AnnoTypeVideo; ++kind)
        if (block->GetMediaText(kind).Len() > 0)
            list.push_back({block->GetMediaText(kind), kind});
}

} // namespace

GameBody::GameBody() {
    InitState();
}

GameBody::GameBody(const GameBody& other) : GameBody() {
    *this = other;
}

// The order matters: the kind is taken from the set-up, and PlayAndText needs the work position
// that MakeWorkPosition derives from it. Moves beyond the 600th are dropped silently.
GameBody::GameBody(const Position& position, std::span<const Move> moves) : GameBody() {
    setup.Assign(position);
    flags |= kSetupFlag;
    SetVariantKind(*setup.position);
    MakeWorkPosition();
    for (const Move& move : moves) {
        if (mainLine.count >= kMaxPlies)
            break;
        MoveNode node(move);
        PlayAndText(node);
        mainLine.Append(node);
    }
}

GameBody::~GameBody() {
    Free();
}

GameBody& GameBody::operator=(const GameBody& other) {
    // Without this test a self-assignment would empty the main line and free the annotations
    // before they are copied.
    if (this == &other)
        return *this;
    flags = other.flags;
    recordLength = other.recordLength;
    CopySetup(other.setup);
    mainLine.Truncate(0, true);
    mainLine.CopyFrom(other.mainLine, 0);
    SetGameAnnotations(other.gameAnnotations);
    SetWorkPosition(other.workPosition);
    return *this;
}

// Overwrites the owned pointers without deleting them, so it may run only while the body owns none
// of these objects, as in the constructor. Flags, set-up and lines are left alone.
void GameBody::InitState() {
    workPosition = nullptr;
    branchStack = nullptr;
    textWriter = nullptr;
    gameAnnotations = nullptr;
    maxPlies = kMaxPlies;
    readVariations = makeTexts = withAnnotations = true;
    busy = markerPending = keepHelpers = false;
    lastError = 0;
}

void GameBody::Clear() {
    workLine.Truncate(0, true);
    mainLine.Truncate(0, true);
    FreeGameAnnotations();
}

void GameBody::ClearKeepingRoom() {
    workLine.Truncate(0, false);
    mainLine.Truncate(0, false);
    FreeGameAnnotations();
}

// The objects that refer to this body or its set-up, the decoder and the text writer, go before
// the set-up itself. Each deleted pointer is set to null, so the destructor can follow an explicit
// Free without deleting anything twice.
void GameBody::Free() {
    Clear();
    decoder.reset();
    delete workPosition;
    workPosition = nullptr;
    delete textWriter;
    textWriter = nullptr;
    delete branchStack;
    branchStack = nullptr;
    setup.Free();
}

void GameBody::CopySetup(const SetupPosition& other) {
    // A source without a position leaves the present one standing, while the numbers below are
    // still taken over.
    if (other.position != nullptr)
        AssignPosition(setup.position, *other.position);
    setup.boardCoding = other.boardCoding;
    setup.startMoveNumber = other.startMoveNumber;
    setup.halfMoveClock = other.halfMoveClock;
    setup.isStandardStart = other.isStandardStart;
}

void GameBody::SetSetupPosition(const SetupPosition& other) {
    CopySetup(other);
    if (setup.isStandardStart)
        flags &= ~kSetupFlag;
    else
        flags |= kSetupFlag;
    SetVariantKind(*setup.position);
}

// Keeps a kind that already fits the variant, since the kinds of one range differ in their coding.
// For variant 1 the range is 8 to 9: kind 9 stays, kind 3 becomes 8. A variant outside the table
// that is not kIllegal leaves the kind as it is. The bits above the kind, such as 0x40, survive.
void GameBody::SetVariantKind(const Position& position) {
    const int variant = position.GetVariant();
    const int kind = flags & kKindMask;
    int newKind = kind;
    if (variant >= 0 && variant < 5) {
        const KindRange range = kKindRanges[variant];
        if (kind < range.first || kind >= range.first + range.size)
            newKind = range.first;
    } else if (variant == Variant::kIllegal) {
        newKind = kRuleLessKind;
    }
    flags = static_cast<std::uint16_t>((flags & ~kKindMask) | newKind);
}

void GameBody::ResetToVariant(int variant) {
    setup.SetStandard(variant);
    setup.startMoveNumber = 1;
    flags &= ~kSetupFlag;
    SetVariantKind(*setup.position);
}

Position* GameBody::MakeWorkPosition() {
    return AssignPosition(workPosition, *setup.position);
}

// The old position is deleted before the clone is made, so the argument must not be workPosition
// itself.
void GameBody::SetWorkPosition(const Position* position) {
    delete workPosition;
    workPosition = position != nullptr ? position->Clone() : nullptr;
}

NotationSymbols* GameBody::Writer() {
    if (textWriter == nullptr)
        textWriter = new NotationSymbols(&setup);
    return textWriter;
}

// Needs a workPosition that stands before the move. Completion reads the board as it is before the
// move, while the text is formatted from the position after it, so DoMove has to come between the
// two.
void GameBody::PlayAndText(MoveNode& node) {
    Position::CompleteMove(*workPosition, node);
    workPosition->DoMove(node);
    if (makeTexts)
        Writer()->FormatMove(*workPosition, node, node.text, kNodeTextRoom);
}

void GameBody::WriteNodeText(const Position& position, MoveNode& node) {
    // The writer is kept between calls, and the set-up may have changed since it was made, so the
    // start is handed over anew each time.
    Writer()->SetStart(setup);
    textWriter->FormatMove(position, node, node.text, kNodeTextRoom);
}

namespace {

// Plays every node of the line on the position (the position before the line's first move)
// and writes its text; each node's variations are visited first from the same position.
bool FillLineTexts(MoveLine& line, Position& position, PositionStack& stack,
                   NotationSymbols& writer) {
    for (int i = 0; i < line.count; ++i) {
        MoveNode& node = line.nodes[i];
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v) {
            // When the position cannot be saved, the node's remaining variations keep their old
            // texts and the line goes on. A failed Pop below ends the whole walk instead, because
            // the position no longer matches the line.
            if (stack.Push(position) != 0)
                break;
            if (!FillLineTexts(node.variations->lines[v], position, stack, writer) ||
                stack.Pop(position) != 0)
                return false;
        }
        position.DoMove(node);
        writer.FormatMove(position, node, node.text, kNodeTextRoom);
    }
    return true;
}

} // namespace

// Works whatever makeTexts says. When the walk completes, workPosition is left at the end of the
// main line, not at the start.
void GameBody::FillAllTexts() {
    Position* position = MakeWorkPosition();
    Writer()->SetStart(setup);
    PositionStack stack;
    FillLineTexts(mainLine, *position, stack, *textWriter);
    delete textWriter;
    textWriter = nullptr;
}

namespace {

struct TextWalk {
    NotationSymbols& writer;
    bool withAnnotations;
    std::string out;

    void Add(const std::string& part) {
        // Puts one blank between parts but none after an opening bracket or before a closing one,
        // giving "(a b) c".
        if (!out.empty() && out.back() != '(' && !part.empty() && part != ")")
            out += ' ';
        out += part;
    }

    void Comment(const MoveAnnoBlock* block) {
        if (withAnnotations && block != nullptr && block->GetText(kBodyCommentKey).Len() > 0)
            Add(std::string("{") + block->GetText(kBodyCommentKey).GetStr() + "}");
    }

    // Writes plies first..last of a line whose first move is played at ply start.
    void Line(const MoveLine& line, int start, int first, int last) {
        bool forceNumber = true;
        // Ply numbers count from the start of the game, indices from the start of the line. With
        // start 0, first 10 and last 12, nodes 10, 11 and 12 are written.
        for (int i = std::max(0, first - start); i < line.count && start + i <= last; ++i) {
            const MoveNode& node = line.nodes[i];
            char text[64] = {};
            writer.AppendMoveText(node, start + i, forceNumber, text, sizeof text);
            Add(text);
            Comment(node.annotations);
            // A comment or a variation interrupts the moves, so the next move is asked to show its
            // number again.
            forceNumber = withAnnotations && node.annotations != nullptr &&
                          node.annotations->GetText(kBodyCommentKey).Len() > 0;
            for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v) {
                Add("(");
                // A variation replaces the move at this ply and therefore starts at the same
                // number. The high last ply lets it run on past the range asked for in the main
                // line.
                Line(node.variations->lines[v], start + i, start + i, GameBody::kMaxPlies * 2);
                out += ')';
                forceNumber = true;
            }
        }
    }
};

} // namespace

SString GameBody::ToNotationText(int first, int last, bool withAnnotations) {
    // With makeTexts off, nodes may have been played without receiving a text, so the texts are
    // made first. This resets workPosition.
    if (!makeTexts)
        FillAllTexts();
    NotationSymbols writer(&setup);
    TextWalk walk{writer, withAnnotations, {}};
    walk.Comment(gameAnnotations);
    walk.Line(mainLine, 0, first, last);
    return SString(walk.out.c_str());
}

// When Black starts, the first ply fills a move number alone: two plies give (2 + 2) / 2 = 2
// moves, against (2 + 1) / 2 = 1 when White starts.
int GameBody::GetMoveCount() const {
    const int count = mainLine.count;
    if (count == 0)
        return 0;
    if ((flags & kSetupFlag) && setup.position != nullptr && setup.position->IsBlackToMove())
        return (count + 2) / 2;
    return (count + 1) / 2;
}

MoveAnnoBlock& GameBody::GetGameAnnotations() {
    if (gameAnnotations == nullptr)
        gameAnnotations = new MoveAnnoBlock;
    return *gameAnnotations;
}

// The old block is freed before the copy is made, so the argument must not be this body's own
// block.
void GameBody::SetGameAnnotations(const MoveAnnoBlock* block) {
    FreeGameAnnotations();
    if (block != nullptr)
        gameAnnotations = new MoveAnnoBlock(*block);
}

void GameBody::FreeGameAnnotations() {
    delete gameAnnotations;
    gameAnnotations = nullptr;
}

void GameBody::AddGameComment(const SString& text, bool atFront) {
    MoveAnnoBlock& block = GetGameAnnotations();
    const SString old = block.GetText(kBodyCommentKey);
    SString combined = atFront ? text : old;
    combined += " ";
    combined += atFront ? old : text;
    block.SetText(combined, 0, kBodyCommentKey);
}

// A game block emptied by a partial mask stays allocated, unlike a node's block.
void GameBody::RemoveAnnotations(std::int32_t mask, bool inVariations) {
    if (mask == -1)
        FreeGameAnnotations();
    else if (gameAnnotations != nullptr)
        gameAnnotations->RemoveKinds(mask);
    RemoveLineAnnotations(mainLine, mask, inVariations);
}

std::int32_t GameBody::CollectMediaKinds() const {
    std::int32_t kinds = gameAnnotations != nullptr ? gameAnnotations->GetMediaFlags() : 0;
    // ForEachNode descends into variations, so their media count as well as the main line's.
    ForEachNode(mainLine, [&](const MoveNode& node) {
        if (node.annotations != nullptr)
            kinds |= node.annotations->GetMediaFlags();
    });
    return kinds;
}

// The game block's own word is left out; SetGameFlagBits answers that one.
void GameBody::CollectFlagWord(std::int32_t& out) const {
    out = 0;
    ForEachNode(mainLine, [&](const MoveNode& node) {
        if (node.annotations != nullptr)
            out |= node.annotations->GetMedals();
    });
}

// Clearing bits also creates the block when there is none. With the word at 5, clearing 4 gives 1,
// and setting 2 gives 7.
std::int32_t GameBody::SetGameFlagBits(std::int32_t bits, bool on) {
    MoveAnnoBlock& block = GetGameAnnotations();
    const std::int32_t word = on ? (block.GetMedals() | bits) : (block.GetMedals() & ~bits);
    block.SetMedals(word);
    UpdateAnnotationFlag();
    return word;
}

void GameBody::UpdateAnnotationFlag() {
    withAnnotations = HasEntries(gameAnnotations);
    // HasMoveAnnotations can only turn the flag on, so it relies on the flag being false here.
    if (!withAnnotations)
        HasMoveAnnotations(mainLine);
}

// Stops at the first node with entries; false leaves withAnnotations as it was. Blocks without
// entries do not count.
bool GameBody::HasMoveAnnotations(const MoveLine& line) {
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        if (HasEntries(node.annotations))
            return withAnnotations = true;
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v)
            if (HasMoveAnnotations(node.variations->lines[v]))
                return true;
    }
    return false;
}

bool GameBody::HasVariations() const {
    for (int i = 0; i < mainLine.count; ++i)
        if (mainLine.nodes[i].variations != nullptr)
            return true;
    return false;
}

bool GameBody::HasAnnotationsOrVariations() const {
    if (gameAnnotations != nullptr)
        return true;
    for (int i = 0; i < mainLine.count; ++i)
        if (mainLine.nodes[i].variations != nullptr || mainLine.nodes[i].annotations != nullptr)
            return true;
    return false;
}

void GameBody::CollectLinkedFiles(std::vector<LinkedFile>& list, bool topLevel) const {
    if (topLevel)
        AddLinkedFiles(gameAnnotations, list);
    ForEachNode(mainLine, [&](const MoveNode& node) { AddLinkedFiles(node.annotations, list); });
}

// Body: byte 1 for the variant's standard start, else 0 followed by the set-up's buffer
// form; the game annotation block (or int16 0); the main line.
void GameBody::Write(DataBuffer& buffer) const {
    const bool standard = setup.isStandardStart != 0;
    buffer.WriteByte(standard ? 1 : 0);
    if (!standard)
        setup.Write(buffer);
    if (HasEntries(gameAnnotations))
        gameAnnotations->Write(buffer);
    else
        buffer.WriteShort(0);
    mainLine.Write(buffer);
}

// The list is kept in the holder, so a caller checking many moves passes the same holder each time
// and remains responsible for it.
bool IsListedMove(const Position& position, const MoveNode& node, MoveList*& holder) {
    const MoveList* list = position.GetMoveList(holder, true, true);
    return list != nullptr && list->Contains(node);
}

// A failure inside a variation also cuts the line that holds it, at the node that owns the
// variation, and so on outwards. If node 4 fails, nodes 0 to 3 stay and the position stands before
// move 4. Variations are replayed on clones, which leaves this line's position untouched for
// DoMove.
bool ReplayLine(MoveLine& line, Position& position, NotationSymbols& writer) {
    for (int i = 0; i < line.count; ++i) {
        MoveNode& node = line.nodes[i];
        Position::CompleteMove(position, node);
        if (!node.IsRealMove(position.GetBoard().squares) ||
            !IsListedMove(position, node, writer.moveList)) {
            line.Truncate(i, false);
            return false;
        }
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v) {
            const std::unique_ptr<Position> branch(position.Clone());
            if (!branch || !ReplayLine(node.variations->lines[v], *branch, writer)) {
                line.Truncate(i, false);
                return false;
            }
        }
        position.DoMove(node);
        writer.FormatMove(position, node, node.text, kNodeTextRoom);
    }
    return true;
}

// The old moves and annotations go first, so a failed read never leaves them mixed with the new
// set-up. On false the body may hold a changed set-up and the legal beginning of the line. An
// empty main line answers true.
bool GameBody::Read(DataBuffer& buffer, int variant) {
    FreeGameAnnotations();
    mainLine.Truncate(0, true);
    if (buffer.Available() < 1)
        return false;
    if (buffer.ReadByte() != 0) {
        ResetToVariant(variant);
    } else {
        if (!setup.Read(buffer, variant))
            return false;
        flags |= kSetupFlag;
    }
    SetVariantKind(*setup.position);
    if (!ReadAnnotationBlock(buffer, gameAnnotations))
        return false;
    // A line without moves reads as 1, which a game before its first move is.
    if (mainLine.Read(buffer) == 13)
        return false;
    // Stored moves are not trusted: the replay from the set-up completes them, cuts at the first
    // illegal one and writes the texts, whatever makeTexts says.
    Position* position = MakeWorkPosition();
    NotationSymbols writer(&setup);
    return ReplayLine(mainLine, *position, writer);
}

int GameBody::GetVariant() const {
    return setup.position != nullptr ? setup.position->GetVariant() : 0;
}

int GameBody::EncodeMoves(std::span<std::uint8_t> buffer, GameFileIo* gameFile,
                          AnnotationFileIo* annotations) {
    // Encoding can change the kind in flags to the one the stream is written as: kind 2 becomes 0
    // and kind 3 becomes 1.
    GameBodyCodec codec(*this);
    return codec.Encode(buffer, gameFile, annotations);
}

// The codec works on this very body through a reference, so it must not be handed to another one;
// a copied body makes its own.
GameBodyCodec& GameBody::Decoder() {
    if (!decoder)
        decoder = std::make_unique<GameBodyCodec>(*this);
    return *decoder;
}

int GameBody::DecodeMoves(std::span<std::uint8_t> buffer, std::int32_t bytesInBuffer,
                          GameFileIo* gameFile, AnnotationFileIo* annotations) {
    return Decoder().Decode(buffer, bytesInBuffer, gameFile, annotations);
}

// Passing no annotation file turns withAnnotations off for this run only; the codec restores it at
// the end. Variations are still rebuilt while readVariations is set.
int GameBody::DecodeMovesPlain(std::span<std::uint8_t> buffer, std::int32_t bytesInBuffer,
                               GameFileIo* gameFile) {
    return Decoder().Decode(buffer, bytesInBuffer, gameFile, nullptr);
}

// Damaged or exhausted data is answered as 13 only without a game file; with one, such a run
// answers 0 and the target holds the moves delivered until then.
int GameBody::DecodeMovesTo(GameReplayBuffer& target, std::span<std::uint8_t> buffer,
                            std::int32_t bytesInBuffer, GameFileIo* gameFile) {
    return Decoder().DecodeIntoReplay(target, buffer, bytesInBuffer, gameFile);
}
