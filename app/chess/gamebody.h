#pragma once
// Everything of a game besides its header: where it starts, its moves with their side lines,
// the annotations that belong to the whole game, and the scratch objects the replay, the
// writer and the reader share.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/chess/moveline.h"
#include "app/chess/setupposition.h"
#include "framework/base/sstring.h"

class AnnotationFileIo;
class DataBuffer;
class GameBodyCodec;
class GameFileIo;
class GameReplayBuffer;
class Move;
class MoveAnnoBlock;
class MoveList;
class NotationSymbols;
class PathStack;
class Position;

// One media file referred to by an annotation: its path and its annotation type (16-18).
struct LinkedFile {
    SString path;
    int kind = 0;
};

// True when the move is among the legal moves of the position (the list is made in the holder).
bool IsListedMove(const Position& position, const MoveNode& node, MoveList*& holder);
// Completes, checks and plays every move of a line (and, from the same positions, of its
// variations) on the position, writing each text; the line is cut at the first move that is
// not legal where it stands. True when every move was legal.
bool ReplayLine(MoveLine& line, Position& position, NotationSymbols& writer);

// The move tree of a game with its start position.
class GameBody {
public:
    // Most plies a line holds.
    static constexpr int kMaxPlies = 600;
    // Deepest nesting of variations accepted from stored or received data; deeper data is
    // treated as damaged, so that a hostile buffer cannot exhaust the stack.
    static constexpr int kMaxReadDepth = 100;
    // Most annotation entries of one block in the buffer form.
    static constexpr int kMaxBufferEntries = 100;
    // Most variations of one node in the buffer form.
    static constexpr int kMaxBufferVariations = 126;
    // Body flag: the game starts from a set-up position.
    static constexpr std::uint16_t kSetupFlag = 0x40;
    // Body flags: the game kind.
    static constexpr std::uint16_t kKindMask = 0x3F;

    // Kind 0, the standard classical start, empty lines, InitState.
    GameBody();
    // A deep copy of the other body.
    GameBody(const GameBody& other);
    // A body set up from the position whose main line holds the given moves, each completed,
    // played and given its text; no legality test is made.
    GameBody(const Position& position, std::span<const Move> moves);
    // Frees everything (Free).
    ~GameBody();
    // Deep copy of flags, set-up, main line, game annotations and work position.
    GameBody& operator=(const GameBody& other);

    // Working objects null, 600 plies, variations, texts and annotations on, codec state 0.
    void InitState();
    // Frees the work line, the main line (storage too) and the game annotations.
    void Clear();
    // As Clear, but the lines keep their arrays for the next game read into the body.
    void ClearKeepingRoom();
    // Clear, then frees the working objects and the set-up position.
    void Free();
    // Copies a set-up in; flag 0x40 unless it is the standard start; SetVariantKind.
    void SetSetupPosition(const SetupPosition& other);
    // Sets the game kind (bits 0-5) from the position's variant, keeping a kind of its range.
    void SetVariantKind(const Position& position);
    // The set-up becomes the variant's standard start; flag 0x40 cleared; SetVariantKind.
    void ResetToVariant(int variant);
    // Copies the set-up position into workPosition and answers it.
    Position* MakeWorkPosition();
    // Replaces workPosition by a clone of the position (none for null).
    void SetWorkPosition(const Position* position);
    // Completes the node against workPosition, plays it and writes its text when makeTexts.
    void PlayAndText(MoveNode& node);
    // Writes the node's text as seen from the position after the move.
    void WriteNodeText(const Position& position, MoveNode& node);
    // Replays the whole tree and writes the text of every node.
    void FillAllTexts();
    // The game's moves from ply first to ply last as notation text with move numbers,
    // variations in brackets and, when asked, the comments in braces.
    SString ToNotationText(int first, int last, bool withAnnotations);
    // Full moves of the main line.
    int GetMoveCount() const;
    // GetMoveCount under the name the stored game formats count with.
    int CountMoves() const { return GetMoveCount(); }
    // The game annotations, created empty when absent.
    MoveAnnoBlock& GetGameAnnotations();
    // Replaces the game annotations by a copy of the block (none for null).
    void SetGameAnnotations(const MoveAnnoBlock* block);
    // Deletes the game annotations.
    void FreeGameAnnotations();
    // Adds a text to the game comment (language key 7), in front or behind, with a blank.
    void AddGameComment(const SString& text, bool atFront);
    // Removes annotation kinds (mask -1: all) from the game block and from the main line's
    // nodes; with inVariations also from the nodes of every variation.
    void RemoveAnnotations(std::int32_t mask, bool inVariations);
    // OR of the media masks of the main line and the game annotations.
    std::int32_t CollectMediaKinds() const;
    // The OR of the flag words (type 34) of the main line.
    void CollectFlagWord(std::int32_t& out) const;
    // Sets or clears bits of the game block's flag word; answers the new word.
    std::int32_t SetGameFlagBits(std::int32_t bits, bool on);
    // withAnnotations := the game block is not empty, else any node of the tree has annotations.
    void UpdateAnnotationFlag();
    // Sets withAnnotations when a node of the line or its variations has annotation entries.
    bool HasMoveAnnotations(const MoveLine& line);
    // True when a node of the main line has variations.
    bool HasVariations() const;
    // True with game annotations, or a main-line node with variations or annotations.
    bool HasAnnotationsOrVariations() const;
    // Appends the media files of the game block (at the top level) and of every node.
    void CollectLinkedFiles(std::vector<LinkedFile>& list, bool topLevel = true) const;
    // Appends the buffer form: standard flag, set-up, game annotations, main line.
    void Write(DataBuffer& buffer) const;
    // Replaces the body from the buffer form; true when a main line of 1 to 600 legal moves
    // was read. Damaged data (bad counts, squares, illegal moves, too deep nesting) answers false.
    bool Read(DataBuffer& buffer, int variant);
    // The variant of the set-up position.
    int GetVariant() const;
    // Encodes the main line with its variations into the buffer in the stored stream form,
    // handing each filled buffer and the last part to the game file; with an annotation file the
    // game annotations and every move's annotations are written there, without one the annotation
    // option is cleared. 0 done, 1 busy, 6 no memory, 12 write failure, 29 unknown game kind.
    int EncodeMoves(std::span<std::uint8_t> buffer, GameFileIo* gameFile,
                    AnnotationFileIo* annotations);
    // Replaces the lines and the game annotations by the moves decoded from the first
    // bytesInBuffer bytes of the buffer, refilling it from the game file; with the annotation
    // option and an annotation file the annotation blocks are read as well. 0 done, 1 busy,
    // 6 no memory, 13 damaged or truncated data (lastError tells 13 or 30).
    int DecodeMoves(std::span<std::uint8_t> buffer, std::int32_t bytesInBuffer,
                    GameFileIo* gameFile, AnnotationFileIo* annotations);
    // As DecodeMoves without annotations; the main line stops at maxPlies.
    int DecodeMovesPlain(std::span<std::uint8_t> buffer, std::int32_t bytesInBuffer,
                         GameFileIo* gameFile);
    // As DecodeMovesPlain for the main line only, delivering each move into the target as well.
    int DecodeMovesTo(GameReplayBuffer& target, std::span<std::uint8_t> buffer,
                      std::int32_t bytesInBuffer, GameFileIo* gameFile);

    std::uint16_t flags = 0;                  // bits 0-5 game kind, 0x40 set-up position
    std::int32_t recordLength = 0;            // length of the stored record (file layer)
    SetupPosition setup;                      // the start position; owned
    MoveLine mainLine;                        // the game's moves
    MoveLine workLine;                        // scratch line of the decoders
    Position* workPosition = nullptr;         // owned, may be null
    PathStack* branchStack = nullptr;         // owned, made on demand
    NotationSymbols* textWriter = nullptr;    // owned, made on demand
    MoveAnnoBlock* gameAnnotations = nullptr; // owned, may be null
    std::uint16_t maxPlies = kMaxPlies;       // longest main line a decoder builds
    bool readVariations = true;               // decoders rebuild variations
    bool makeTexts = true;                    // texts are written while moves are played
    bool withAnnotations = true;              // the codec exchanges move annotations
    bool busy = false;                        // a codec run is in progress
    bool markerPending = false;               // the encoder still has to emit the marker
    bool keepHelpers = false;                 // working stacks survive a codec run
    // Every node of the lines was completed against the position before it when it was added
    // (a game just built move by move by a cursor): the encoder then takes the nodes as they
    // are instead of completing them anew. Set only by whoever built the game, for one write.
    bool nodesCompleted = false;
    std::int32_t lastError = 0; // last decoding error (13, 30)

private:
    NotationSymbols* Writer();
    GameBodyCodec& Decoder();
    void CopySetup(const SetupPosition& other);

    // The codec of the decoding runs, made at the first and kept with its move lists and
    // stacks for the next game read into the body; never copied with the body.
    std::unique_ptr<GameBodyCodec> decoder;
};
