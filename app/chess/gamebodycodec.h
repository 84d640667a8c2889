#pragma once
// The native stored form of a game's moves: a byte stream of one-byte move indexes (or two-byte
// square values), each byte passed through a per-kind substitution, with the variations framed
// by marker values; plus the 4-byte record head and the file header record of the game files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/chess/move.h"

class GameBody;
class GameReplayBuffer;
class LineList;
class MoveAnnoBlock;
class MoveLine;
class MoveNode;
class Position;

// The game file's record reader or writer as the codec sees it.
class GameFileIo {
public:
    virtual ~GameFileIo() = default;
    // Refills the buffer (reading); 0 with the new number of valid bytes in limit.
    virtual int Refill(std::int32_t byteCounter, std::int32_t& limit) = 0;
    // Takes the first count bytes of the buffer (writing); 0 on success, 12 on a write failure.
    virtual int Flush(std::int32_t count) = 0;
};

// The annotation file as the codec sees it: blocks keyed by the running move counter.
class AnnotationFileIo {
public:
    virtual ~AnnotationFileIo() = default;
    // Stores a block under the key; 0 on success.
    virtual int WriteBlock(const MoveAnnoBlock& block, std::int32_t key) = 0;
    // Reads the next block and the key of the block after it; 0 on success.
    virtual int ReadBlock(MoveAnnoBlock& block, std::int32_t& nextKey) = 0;
};

// Numbers the pieces of a board and turns moves into one-byte indexes and back.
class MoveIndexCoder {
public:
    // The coder's state: slot id per square, square per slot id (255 free).
    struct State {
        std::array<std::uint8_t, 64> squareMap{};
        std::array<std::uint8_t, 256> slotSquare{};
    };
    // Escape byte: the move follows as a 16-bit square value.
    static constexpr int kEscape = 235;

    // Numbers the pieces of the board in the scan order (0 up, 1 down) for the variant selector
    // (3: the Ouk Chatrang tables, 4: a second king tracked, otherwise the standard tables).
    void Configure(const std::uint8_t* board, int scanOrder, int selector);
    // The index of the move (1-234, 237-246; 1-202 with the Ouk Chatrang tables), or kEscape
    // when it cannot be coded.
    int EncodeMove(const MoveNode& node) const;
    // Origin and target of an index for the side to move; false when no piece stands in that slot.
    bool DecodeMove(int value, bool blackToMove, MoveNode& node) const;
    // Follows a played move (node completed against the position before it); variant as in
    // Position.
    void Update(const MoveNode& node, const Position& before);

    State state; // the current numbering

private:
    friend class GameBodyCodec; // its encoder runs the inline forms of EncodeMove and Update
    int IndexOf(const MoveNode& node) const;
    void Follow(const MoveNode& node, const Position& before);
    void FollowSpecialMove(const MoveNode& node, int id, int castling);
    void FollowChess960Castling(const MoveNode& node, const Position& before, int castling);
    // The first id past the tracked slots of the piece kind.
    int Limit(int kind) const { return limits[static_cast<std::size_t>(kind & 7)]; }
    int FreeId(int code) const;
    void RemoveSlot(int id);
    std::array<std::uint8_t, 8> limits{48, 16, 48, 48, 48, 48, 128, 48};
    bool cambodian = false; // the Ouk Chatrang tables (selector 3) are in use
};

// Saved states of the move index coder, one per open branch.
class CoderStateStack {
public:
    // Saves the coder's state. The room for 20 states is taken at the first push only: most
    // games open no variation and never need it.
    void Push(const MoveIndexCoder& coder) {
        if (states.capacity() == 0)
            states.reserve(20);
        states.push_back(coder.state);
    }
    // Restores the newest state into the coder and drops it; 1 (coder unchanged) when empty.
    int Pop(MoveIndexCoder& coder);
    // Drops every state.
    void Clear() { states.clear(); }

private:
    std::vector<MoveIndexCoder::State> states;
};

// Writes and reads a game body's move tree in the stored stream form.
class GameBodyCodec {
public:
    // A codec bound to the body; the body must outlive it.
    explicit GameBodyCodec(GameBody& body);
    // Writes the tree into the buffer, flushing through the writer; 0 once all is flushed, else a
    // status (1 busy, 6 no memory, 12 write failure, 29 unknown kind).
    int Encode(std::span<std::uint8_t> buffer, GameFileIo* writer, AnnotationFileIo* annotations);
    // Rebuilds the main line and (with readVariations) the variations from valid bytes of the
    // buffer, refilling through the reader; 0 or a status, lastError 13/30 on damaged data.
    int Decode(std::span<std::uint8_t> buffer, std::int32_t valid, GameFileIo* reader,
               AnnotationFileIo* annotations);
    // Rebuilds the main line only (up to maxPlies), no annotations.
    int DecodeMainLine(std::span<std::uint8_t> buffer, std::int32_t valid, GameFileIo* reader);
    // As DecodeMainLine, handing each move to the replay buffer as well.
    int DecodeIntoReplay(GameReplayBuffer& replay, std::span<std::uint8_t> buffer,
                         std::int32_t valid, GameFileIo* reader);

    // The substitution table (encoding) of a game kind 0-15, fixed for every stored game.
    static const std::array<std::uint8_t, 256>& EncodingTable(int kind);
    // Its inverse (decoding table).
    static const std::array<std::uint8_t, 256>& DecodingTable(int kind);

    std::int32_t byteCounter = 0;    // bytes read or written in this run
    std::int32_t moveCounter = 0;    // moves coded in this run (low byte: substitution counter)
    std::int32_t nextAnnotated = -1; // decoding: counter of the next annotated move
    std::uint8_t* buffer = nullptr;  // the caller's buffer
    std::int32_t limit = 0;          // valid (reading) or usable (writing) bytes
    std::int32_t bufferPos = 0;      // position in the buffer
    const std::uint8_t* substTable = nullptr;     // encoding or decoding table of the kind
    std::uint8_t substMode = 0;                   // substitution formula 0 or 1
    std::uint16_t squareShift = 0;                // 0 or 6: bit position of the origin square
    GameFileIo* gameFile = nullptr;               // record reader or writer during a run
    AnnotationFileIo* annotationFile = nullptr;   // annotation file during a run, may be null
    std::unique_ptr<CoderStateStack> coderStates; // made on demand
    std::unique_ptr<MoveIndexCoder> indexCoder;   // made on demand
    std::uint16_t markerValue = 0;                // non-zero when the game carries the marker
    std::int32_t markerCounter = 2147483647;      // move counter of the marker

    // Frees the move lists.
    ~GameBodyCodec();
    GameBodyCodec(const GameBodyCodec&) = delete;
    GameBodyCodec& operator=(const GameBodyCodec&) = delete;

    // A move list that generates the moves of one origin square (defined with the codec).
    struct OriginMoves;

private:
    enum class LineEnd { Ended, Stopped };
    struct Branch;
    void SetCoding(int gameKind, bool decoding);
    void Finish(bool savedAnnotations);
    bool PutByte(int value);
    bool PutWord(int value);
    void EncodeIndexLine(const MoveLine& line, Position& position, bool moreSiblings,
                         bool inVariation);
    void EncodeSquareLine(const MoveLine& line, Position& position, bool moreSiblings,
                          bool inVariation);
    void EncodeVariations(const MoveLine& line, std::vector<std::unique_ptr<Position>>& branches,
                          bool square);
    void AfterEncodedMove(const MoveNode& node);
    int SquareValue(const MoveNode& node, const Position& position) const;
    bool GetByte(int& value);
    LineEnd DecodeLine(MoveLine& line, Position& position, int depth, bool inVariation,
                       bool& moreSiblings);
    bool ReadMove(int value, MoveNode& node, int& promotionBits, Position& position);
    // What a decoded line knows of checks (see LineChecks in the source).
    struct LineChecks;
    static LineChecks ChecksAtLineStart(const Position& position);
    const CompactMove* FindLegalEntry(const Position& position, const MoveNode& node,
                                      const LineChecks& checks);
    bool PlayDecoded(MoveNode& node, Position& position, int promotionBits, LineChecks& checks);
    std::unique_ptr<Position> CopyPosition(const Position& source);
    void DropBranches(std::size_t base);
    MoveLine& WorkLine(int depth);
    // Takes the variation lists below the line's nodes (at every depth) into the spare lists,
    // emptied, and their lines' node storage into the spare storage; frees the nodes'
    // annotations.
    void KeepVariations(MoveLine& line);
    // Takes the line's node storage (an empty line after it) into the spare storage.
    void KeepStorage(MoveLine& line);
    // Gives the empty line spare node storage for the plies when its own is smaller and a spare
    // one is large enough.
    void FitStorage(MoveLine& line, int plies);
    int AttachVariation(MoveNode& node, MoveLine& decoded);
    void DecodeBranches(MoveLine& line, std::size_t base, int depth, LineEnd& end);
    int DecodeRun(std::span<std::uint8_t> buf, std::int32_t valid, GameFileIo* reader,
                  AnnotationFileIo* annotations, bool mainOnly, GameReplayBuffer* replay);

    GameBody& body;
    int kind = 0;
    bool squareCoding = false;
    bool variationsOn = false;
    bool mainOnly = false;
    int status = 0;
    std::int32_t capacity = 0;
    GameReplayBuffer* replayBuffer = nullptr;
    class MoveList* moveList = nullptr;       // owned holder of the legality test
    std::unique_ptr<OriginMoves> originMoves; // the moves of one origin square, made on demand
    CompactMove directEntry;                  // a move found legal without a generated list
    std::vector<Branch> branches;             // decoding: the open branches of the lines being read
    std::vector<std::unique_ptr<Position>> sparePositions; // positions to reuse for branches
    std::vector<MoveLine> workLines; // decoding: one reused line per variation depth
    // Decoding: the variation lists and their node storage of the game decoded before, reused
    // for the next game's, so that a body read game after game (a search, a list) allocates
    // little per game. The storage is kept by its capacity / 4 (the last class: any larger).
    static constexpr std::size_t kStorageClasses = 16;
    static constexpr std::size_t kMaxSpares = 512; // per kind and class; beyond, freed
    std::vector<std::unique_ptr<LineList>> spareLists;
    std::array<std::vector<MoveLine>, kStorageClasses> spareStorage;
};

// Packs the 4-byte record head: low byte of the flags, then the 24-bit length big-endian.
void PackHead(const GameBody& body, std::span<std::uint8_t, 4> out);
// Reads the record head into the body's flags and record length.
void UnpackHead(GameBody& body, std::span<const std::uint8_t, 4> in);

// Header record at the start of both the game file and the annotation file.
struct FileHeader {
    std::int32_t size32 = 26;  // used length, 2147483647 when it does not fit
    std::int32_t second32 = 0; // the second size value
    std::int64_t size64 = 26;  // used length
    std::int64_t second64 = 0; // the second value
};
// Size of the file header record written by this program.
constexpr int FileHeaderSize() {
    return 26;
}
// Writes the 26-byte header record, big-endian.
void PackFileHeader(const FileHeader& header, std::span<std::uint8_t, 26> out);
// Reads a header record of length 10 or 26 from the bytes; false when short or of another length.
bool UnpackFileHeader(std::span<const std::uint8_t> in, FileHeader& header);
