#pragma once
// The records crossing from the program to a single-entry engine library: start-up records,
// command records and their batch, the search request, the engine's self-description with its
// feature list, and the randomizer block. Each record is one DataBuffer block starting with
// its code (little-endian int32); the description, the feature list, the start-position,
// move-list and randomizer blocks carry no code. These bytes are a wire format.
#include "app/engines/engineoption.h"
#include "framework/base/sstring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

namespace ChessEngine64 {

// Text limits of the start-up record readers.
constexpr std::int32_t kInitTextLimit = 1024;
constexpr std::int32_t kInitTbTextLimit = 512;
// Windows language identifier sent when the user-interface language has none.
constexpr std::int32_t kLanguageEnglishUs = 1033;

// Base of the start-up records.
class InitData {
public:
    virtual ~InitData() = default;
    // Writes the record as one block beginning with its code.
    virtual void Write(DataBuffer& buffer) const = 0;
    // Reads the record; another code leaves the block and gives the defaults (answer false);
    // false also on an over-long text or a truncated buffer.
    virtual bool Read(DataBuffer& buffer) = 0;
};

// Code 1: int32 reserved; int32 key word 1; int32 key word 2; 16 reserved bytes; string library
// path; string program folder; block { 4 bytes callback address; int32 context word }.
class InitGUI : public InitData {
public:
    static constexpr std::int32_t kCode = 1;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::int32_t reserved = 0;
    std::int32_t keyWord1 = 0;
    std::int32_t keyWord2 = 0;
    SString libraryPath;
    SString programFolder;
    // Id of the post callback in the process-local handle table (32 bits wide on the wire).
    std::uint32_t postCallback = 0;
    // The reader's thread-callback index.
    std::int32_t contextWord = 0;
};

// Code 2: int32 flags (1 = resize); int64 hash (low half KB, high half mode); string engines
// folder; the same folder again.
class InitEng : public InitData {
public:
    static constexpr std::int32_t kCode = 2;
    static constexpr std::int32_t kFlagResize = 1;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::int32_t flags = 0;
    std::int32_t hashKB = 0;
    std::int32_t hashMode = 0;
    SString enginesFolder;
    SString enginesFolder2;
};

// Code 3: int32 flags (15 once the settings were read); int64 cache KB; two folder strings.
class InitTB : public InitData {
public:
    static constexpr std::int32_t kCode = 3;
    static constexpr std::int32_t kFlagsRead = 15;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::int32_t flags = 0;
    std::int64_t cacheKB = 0;
    SString folder;
    SString folder2;
};

// Code 4: int32 Windows language identifier of the user-interface language.
class InitLoad : public InitData {
public:
    static constexpr std::int32_t kCode = 4;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::int32_t languageId = 0;
};

// Command codes; 12 and 13 are unused.
enum CommandCode : std::int32_t {
    kCmdInit = 1,
    kCmdQuit = 2,
    kCmdResize = 3,
    kCmdAnalyse = 4,
    kCmdStart = 5,
    kCmdStop = 6,
    kCmdPonderHit = 7,
    kCmdExcludeBest = 8,
    kCmdResult = 9,
    kCmdClearHash = 10,
    kCmdParams = 11,
    kCmdRandomizer = 14,
    kCmdRandomizerOff = 15,
    kCmdElo = 16,
    kCmdEloOff = 17,
};

// Base of the command records: one block beginning with the command code. A bare command
// (quit, start, stop, ponder hit, exclude best, clear hash, randomizer off, strength off) is
// this class alone.
class EngineCommand {
public:
    explicit EngineCommand(std::int32_t commandCode) : code(commandCode) {}
    virtual ~EngineCommand() = default;
    // Writes the block: code, then the payload.
    void Write(DataBuffer& buffer) const;
    // Reads the block; another code gives the defaults and answers false.
    bool Read(DataBuffer& buffer);
    std::int32_t code;

protected:
    virtual void WritePayload(DataBuffer&) const {}
    virtual bool ReadPayload(DataBuffer&) { return true; }
    virtual void SetDefaults() {}
};

// Start-position block: int32 flags (1 position follows, 2 Chess960); with flag 1: int32 side,
// int32 castling, int32 en passant, int32 board length 64, 64 piece bytes (square = file*8 +
// rank; 1 king .. 6 pawn, +8 black, +16 for castling pieces in Chess960).
struct StartPosition {
    static constexpr std::int32_t kFlagPresent = 1;
    static constexpr std::int32_t kFlagChess960 = 2;
    void Write(DataBuffer& buffer) const;
    // A board length other than 64 or fewer than 64 bytes resets the block (answer false).
    bool Read(DataBuffer& buffer);
    std::int32_t flags = 0;
    std::int32_t side = 0;
    std::int32_t castling = 0;
    std::int32_t enPassant = 0;
    std::array<std::uint8_t, 64> board{};
};

// One move of a move list: from, to, castling bits, promotion piece (one byte each).
struct EngineMove {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t castling = 0;
    std::uint8_t promotion = 0;
    bool IsNull() const { return from == to; }
    bool operator==(const EngineMove&) const = default;
};

// Move-list block: int32 count, then 4 bytes per move; a negative count reads as empty.
struct EngineMoveList {
    void Write(DataBuffer& buffer) const;
    bool Read(DataBuffer& buffer);
    bool operator==(const EngineMoveList&) const = default;
    std::vector<EngineMove> moves;
};

// A part of the search request: a record with its code word first.
struct EngSearchData {
    virtual ~EngSearchData() = default;
    virtual void Write(DataBuffer& buffer) const = 0;
    virtual bool Read(DataBuffer& buffer) = 0;
};

// Code 1 of the search request: variant, reserved, start position, the game's moves.
struct EngSearchGame : EngSearchData {
    static constexpr std::int32_t kCode = 1;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::int32_t variant = 0;
    StartPosition start;
    EngineMoveList moves;
};

// Code 3: nine int32 clock values in hundredths of a second.
struct EngSearchTime : EngSearchData {
    static constexpr std::int32_t kCode = 3;
    static constexpr std::int32_t kNoMoveLimit = 32767;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::int32_t remaining = 0;
    std::int32_t increment = 0;
    std::int32_t movesToGo = kNoMoveLimit;
    std::int32_t nextRemaining = 0;
    std::int32_t nextIncrement = 0;
    std::int32_t nextMovesToGo = kNoMoveLimit;
    std::int32_t used = 0;
    std::int32_t moveNumber = 0;
    std::int32_t unused = 0;
};

// Search modes of EngSearchOptions.
enum SearchMode : std::int32_t {
    kSearchClock = 1,
    kSearchDepth = 2,
    kSearchInfinite = 4,
    kSearchNodes = 8,
};
// Option flags of EngSearchOptions.
constexpr std::int32_t kSearchFlagLineMargin = 0x10000;
constexpr std::int32_t kSearchFlagMinScore = 0x20000;

// Code 2: the two clocks (side to move first), lines, depth, purpose, mode, flags, margin,
// minimum score, int64 node limit.
struct EngSearchOptions : EngSearchData {
    static constexpr std::int32_t kCode = 2;
    static constexpr std::int32_t kNoDepthLimit = 255;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    EngSearchTime own;
    EngSearchTime other;
    std::int32_t lines = 1;
    std::int32_t depth = kNoDepthLimit;
    std::int32_t purpose = 0;
    std::int32_t mode = 0;
    std::int32_t flags = 0;
    std::int32_t lineMargin = 0;
    std::int32_t minScore = 0;
    std::int64_t nodes = 0;
};

// Code 4: int32 list mode (0 none, 1 exclude, 2 limit to), int32 reserved, move-list block.
struct EngSearchMoveList : EngSearchData {
    static constexpr std::int32_t kCode = 4;
    void Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::int32_t mode = 0;
    EngineMoveList moves;
};

// Code 1: the three start-up records.
class EngineInit : public EngineCommand {
public:
    EngineInit() : EngineCommand(kCmdInit) {}
    InitGUI gui;
    InitEng eng;
    InitTB tb;

protected:
    void WritePayload(DataBuffer& buffer) const override;
    bool ReadPayload(DataBuffer& buffer) override;
    void SetDefaults() override;
};

// Code 3: an InitEng carrying the new hash size (resize flag set).
class EngineResize : public EngineCommand {
public:
    EngineResize() : EngineCommand(kCmdResize) {}
    InitEng eng;

protected:
    void WritePayload(DataBuffer& buffer) const override { eng.Write(buffer); }
    bool ReadPayload(DataBuffer& buffer) override { return eng.Read(buffer); }
    void SetDefaults() override { eng = InitEng(); }
};

// Code 4: the search request.
class EngineAnalyse : public EngineCommand {
public:
    EngineAnalyse() : EngineCommand(kCmdAnalyse) {}
    EngSearchGame game;
    EngSearchOptions options;
    EngSearchMoveList rootMoves;

protected:
    void WritePayload(DataBuffer& buffer) const override;
    bool ReadPayload(DataBuffer& buffer) override;
    void SetDefaults() override;
};

// Code 9: the game result 0-3 (only the two low bits are sent); default 3.
class EngineResult : public EngineCommand {
public:
    EngineResult() : EngineCommand(kCmdResult) {}
    std::int32_t result = 3;

protected:
    void WritePayload(DataBuffer& buffer) const override;
    bool ReadPayload(DataBuffer& buffer) override;
    void SetDefaults() override { result = 3; }
};

// Code 11: the option list.
class EngineParams : public EngineCommand {
public:
    EngineParams() : EngineCommand(kCmdParams) {}
    EngineSettings settings;

protected:
    void WritePayload(DataBuffer& buffer) const override { settings.Write(buffer); }
    bool ReadPayload(DataBuffer& buffer) override { return settings.Read(buffer); }
    void SetDefaults() override { settings.Clear(); }
};

// The randomizer settings: twelve words in memory, eleven on the wire (tree size not sent).
struct RandomizerSettings {
    std::int32_t flags = 0;
    std::int32_t threshold = 0;
    std::int32_t depth = 0;
    std::int32_t moves = 0;
    std::int32_t adjustValue = 0;
    std::int32_t winValue = 0;
    std::int32_t randomPlies = 0;
    std::int32_t randomDepth = 0;
    std::int32_t randomValue = 0;
    std::int32_t randomMoves = 0;
    std::int32_t parallel = 0;
    std::int32_t treeSize = 0;
    // Randomizer block: flags, threshold, depth, moves, adjust, win, random plies, random
    // value, random depth, random moves, parallel count (eleven int32).
    void Write(DataBuffer& buffer) const;
    bool Read(DataBuffer& buffer);
    // The defaults of the automatic analysis for a tree size (depth kept).
    void SetDefaults(std::int32_t size);
};

// Code 14: the randomizer block.
class EngineRandomizer : public EngineCommand {
public:
    EngineRandomizer() : EngineCommand(kCmdRandomizer) {}
    RandomizerSettings settings;

protected:
    void WritePayload(DataBuffer& buffer) const override { settings.Write(buffer); }
    bool ReadPayload(DataBuffer& buffer) override { return settings.Read(buffer); }
    void SetDefaults() override { settings = RandomizerSettings(); }
};

// Code 16: the playing strength in Elo.
class EngineElo : public EngineCommand {
public:
    EngineElo() : EngineCommand(kCmdElo) {}
    std::int32_t elo = 0;

protected:
    void WritePayload(DataBuffer& buffer) const override;
    bool ReadPayload(DataBuffer& buffer) override;
    void SetDefaults() override { elo = 0; }
};

// Builds a batch: a block holding an int32 count and the records; the count is written last.
class RecordBatch {
public:
    // Opens the outer block in the (empty) buffer with a count of 0.
    explicit RecordBatch(DataBuffer& target);
    void Add(const EngineCommand& command);
    // Closes the block and writes the real count.
    void Finish();
    int Count() const { return count; }
    // Counts a record written directly into the buffer.
    void CountOne() { ++count; }
    DataBuffer& buffer;

private:
    std::int32_t countPosition = 0;
    int count = 0;
};

// Feature kinds of the engine description.
enum FeatureKind : std::int32_t {
    kFeatureRandomizer = 1,
    kFeatureEloStrength = 2,
};

// One feature: four int32 (first value, default, minimum, maximum).
class EngFeature {
public:
    virtual ~EngFeature() = default;
    virtual std::int32_t Kind() const = 0;
    virtual std::unique_ptr<EngFeature> Clone() const = 0;
    virtual bool ReadValues(DataBuffer& buffer) = 0;
    virtual void WriteValues(DataBuffer& buffer) const = 0;
};

class EngFeatureNum : public EngFeature {
public:
    EngFeatureNum(std::int32_t featureKind, std::int32_t first, std::int32_t defaultValue,
                  std::int32_t minimum, std::int32_t maximum)
        : kind(featureKind), value0(first), def(defaultValue), min(minimum), max(maximum) {}
    std::int32_t Kind() const override { return kind; }
    std::unique_ptr<EngFeature> Clone() const override;
    bool ReadValues(DataBuffer& buffer) override;
    void WriteValues(DataBuffer& buffer) const override;
    std::int32_t kind;
    std::int32_t value0;
    std::int32_t def;
    std::int32_t min;
    std::int32_t max;
};

// The randomizer threshold an engine declares (first value 0, default, minimum, maximum).
class EngFeatureRandomizer : public EngFeatureNum {
public:
    EngFeatureRandomizer(std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum)
        : EngFeatureNum(kFeatureRandomizer, 0, defaultValue, minimum, maximum) {}
};

// The playing strength (Elo) an engine can be limited to.
class EngFeatureEloStrength : public EngFeatureNum {
public:
    EngFeatureEloStrength(std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum)
        : EngFeatureNum(kFeatureEloStrength, 0, defaultValue, minimum, maximum) {}
};

// The feature list: block { int32 count; per feature a block { int32 kind; fields } }.
class EngineFeatures {
public:
    EngineFeatures() = default;
    EngineFeatures(const EngineFeatures&) = delete;
    EngineFeatures& operator=(const EngineFeatures&) = delete;
    EngineFeatures(EngineFeatures&&) = default;
    EngineFeatures& operator=(EngineFeatures&&) = default;
    virtual ~EngineFeatures() = default;
    // Reads a library's list; keeps kind 1 only, skips others; false on a damaged list.
    bool Read(DataBuffer& buffer);
    void Write(DataBuffer& buffer) const;
    void DeleteAll();
    void Add(std::unique_ptr<EngFeature> feature);
    // The first feature of the kind, or null.
    const EngFeatureNum* Find(std::int32_t kind) const;
    // Clones every feature of the other list.
    void CopyFrom(const EngineFeatures& other);
    // Bit 1 << kind for every feature present.
    std::uint32_t mask = 0;
    std::vector<std::unique_ptr<EngFeature>> features;
};

// Capability bits of description word 3.
constexpr std::int64_t kCapExcludeBestMove = 4;
constexpr std::int64_t kCapLimitRootMoves = 0x80;
constexpr std::int64_t kCapExcludeRootMoves = 0x100;
// Elo taken when the description gives none.
constexpr std::int32_t kDefaultDescriptionElo = 2500;

// The engine's self-description (the load answer): block { author(255), name(255),
// info(511), country(255) strings; six int64; six int32; block { 4 bytes command entry;
// int32 context }; option list; feature list }. No code word.
class EngineDescription {
public:
    void Write(DataBuffer& buffer) const;
    // Reads the description; on any failure everything is cleared and false answered.
    bool Read(DataBuffer& buffer);
    void Clear();
    // Copies texts, words and entry, and (unless the same object) options and features.
    void Assign(const EngineDescription& other);
    // Elo of the description, 2500 when the engine gives none.
    std::int32_t Elo() const { return ints[2] ? ints[2] : kDefaultDescriptionElo; }
    bool CanExcludeBestMove() const { return (words[2] & kCapExcludeBestMove) != 0; }
    bool CanLimitRootMoves() const { return (words[2] & kCapLimitRootMoves) != 0; }
    bool CanExcludeRootMoves() const { return (words[2] & kCapExcludeRootMoves) != 0; }

    SString author;
    SString name;
    SString info;
    SString country;
    std::array<std::int64_t, 6> words{};
    std::array<std::int32_t, 6> ints{};
    // Id of the command function in the process-local handle table (32 bits on the wire).
    std::uint32_t commandEntry = 0;
    std::int32_t commandContext = 0;
    EngineSettings options;
    EngineFeatures features;
};

} // namespace ChessEngine64
