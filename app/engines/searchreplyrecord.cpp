/*
 * Converts the search reply record between its fixed byte layout and the fields of
 * SearchReplyRecord. Read and Write walk the same offset constants through small little-endian
 * helpers, so the result depends neither on the machine's byte order nor on struct padding. Both
 * pass through Clamp, Read on the record itself at the end and Write on a copy at the start, so
 * counts and lengths stay within the arrays in either direction. The content flags are carried
 * along but not interpreted here.
 */
#include "app/engines/searchreplyrecord.h"

#include <algorithm>

namespace ChessEngine64 {

// The record, little-endian (i16 signed; a move is from, to, flag byte, promotion piece):
//     0 u32 not read          4 u32 lock word        8 u32 engine id      12 u32 loader arg
//    16 u32 host thread      20 u32 content flags   24 64 bytes board
//    88 i16 reserved         90 i16 main line length (0-32)   92 32 x 4 bytes main line
//   220 i32 search time     224 i16 reserved       226 i16 line count (0-64)
//   228 64 x i16 line lengths (0-32)               356 64 x 128 bytes lines (32 moves each)
//  8548 64 x i16 line scores                       8676 64 x i16 line score types
//  8804 256 bytes reserved  9060 i16 reserved      9062 i16 move-list count (0-128)
//  9064 128 x 4 bytes move-list moves              9576 128 x i16 scores
//  9832 128 x i16 score types                      10088 i16 main score
// 10090 i16 main score type 10092 i16 depth        10094 i16 selective depth
// 10096 i16 root move number 10098 i16 root move count   10100 4 bytes current move
// 10104 i64 nodes           10112 i32 tablebase hits     10116 i32 hash usage
namespace {

// These offsets must match the table above, and both directions use them, so a wrong value would
// still survive a round trip through Read and Write and show only against a foreign sender.
constexpr std::size_t kReplyLockAt = 4;
constexpr std::size_t kReplyEngineIdAt = 8;
constexpr std::size_t kReplyLoaderArgAt = 12;
constexpr std::size_t kReplyHostThreadAt = 16;
constexpr std::size_t kReplyFlagsAt = 20;
constexpr std::size_t kReplyBoardAt = 24;
constexpr std::size_t kReplyMainLengthAt = 90;
constexpr std::size_t kReplyMainLineAt = 92;
constexpr std::size_t kReplySearchTimeAt = 220;
constexpr std::size_t kReplyLineCountAt = 226;
constexpr std::size_t kReplyLineLengthsAt = 228;
constexpr std::size_t kReplyLinesAt = 356;
// The stride from one line to the next, 32 moves of 4 bytes. With 64 lines the block ends at 356 +
// 64 * 128 = 8548, exactly where the line scores begin.
constexpr std::size_t kReplyLineBytes = 128;
constexpr std::size_t kReplyLineScoresAt = 8548;
constexpr std::size_t kReplyLineTypesAt = 8676;
constexpr std::size_t kReplyListCountAt = 9062;
constexpr std::size_t kReplyListMovesAt = 9064;
constexpr std::size_t kReplyListScoresAt = 9576;
constexpr std::size_t kReplyListTypesAt = 9832;
constexpr std::size_t kReplyMainScoreAt = 10088;
constexpr std::size_t kReplyMainTypeAt = 10090;
constexpr std::size_t kReplyDepthAt = 10092;
constexpr std::size_t kReplySelDepthAt = 10094;
constexpr std::size_t kReplyMoveNumberAt = 10096;
constexpr std::size_t kReplyMoveCountAt = 10098;
constexpr std::size_t kReplyCurrentMoveAt = 10100;
constexpr std::size_t kReplyNodesAt = 10104;
constexpr std::size_t kReplyTbHitsAt = 10112;
constexpr std::size_t kReplyHashUsageAt = 10116;

// Starts at the highest byte and shifts it up as lower ones follow. Bytes 0x10 0x27 with width 2
// give 0x27 = 39, then 39 * 256 + 16 = 10000. There is no bounds check; Read tests the size once
// for all calls.
std::uint64_t ReplyReadLe(const std::uint8_t* bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The cast restores the sign: bytes 0xF0 0xFF read as 65520 and come out as -16.
std::int16_t ReplyReadI16(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::int16_t>(ReplyReadLe(bytes, at, 2));
}

std::uint32_t ReplyReadU32(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint32_t>(ReplyReadLe(bytes, at, 4));
}

// The four bytes are taken as they come, without checking that squares or pieces are valid. Their
// order must agree with ReplyWriteMove.
EngineMove ReplyReadMove(const std::uint8_t* bytes, std::size_t at) {
    return EngineMove{bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

// Mirror of ReplyReadLe: 10000 with width 2 stores 0x10, then 0x27. Bits above the width are
// dropped, and the vector must already be long enough, since nothing is appended.
void ReplyWriteLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void ReplyWriteMove(std::vector<std::uint8_t>& out, std::size_t at, const EngineMove& move) {
    out[at] = move.from;
    out[at + 1] = move.to;
    out[at + 2] = move.castling;
    out[at + 3] = move.promotion;
}

// Negative counts become 0 and large ones the limit: with a limit of 32, -1 gives 0 and 40 gives
// 32.
std::int16_t ClampCount(std::int16_t value, int most) {
    return static_cast<std::int16_t>(std::clamp<int>(value, 0, most));
}

} // namespace

void SearchReplyRecord::Clamp() {
    mainLength = ClampCount(mainLength, kMaxLineMoves);
    lineCount = ClampCount(lineCount, kMaxLines);
    // Covers all 64 lengths, not just the first lineCount, because Read fills every slot from
    // outside bytes and a later user may look at any of them.
    for (std::int16_t& length : lineLengths)
        length = ClampCount(length, kMaxLineMoves);
    listCount = ClampCount(listCount, kMaxListEntries);
}

// The size test comes before the first assignment, which is what leaves the record untouched on
// failure. A longer buffer is accepted and its tail ignored. Every field is decoded whatever the
// flags say, so callers must test the flags before trusting a value.
bool SearchReplyRecord::Read(const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr || size < kSize)
        return false;
    // The lock word is merely copied. The source bytes are const here, so releasing the record to
    // its sender is up to the caller.
    lockWord = ReplyReadU32(bytes, kReplyLockAt);
    engineId = ReplyReadU32(bytes, kReplyEngineIdAt);
    loaderArg = ReplyReadU32(bytes, kReplyLoaderArgAt);
    hostThread = ReplyReadU32(bytes, kReplyHostThreadAt);
    flags = ReplyReadU32(bytes, kReplyFlagsAt);
    std::copy_n(bytes + kReplyBoardAt, board.size(), board.begin());
    mainLength = ReplyReadI16(bytes, kReplyMainLengthAt);
    // All 32 slots are read, not just mainLength of them, so no move from an earlier Read stays
    // behind. The lines and the move list are handled the same way.
    for (std::size_t i = 0; i < mainLine.size(); ++i)
        mainLine[i] = ReplyReadMove(bytes, kReplyMainLineAt + 4 * i);
    searchTime = static_cast<std::int32_t>(ReplyReadU32(bytes, kReplySearchTimeAt));
    lineCount = ReplyReadI16(bytes, kReplyLineCountAt);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lineLengths[i] = ReplyReadI16(bytes, kReplyLineLengthsAt + 2 * i);
        for (std::size_t m = 0; m < lines[i].size(); ++m)
            lines[i][m] = ReplyReadMove(bytes, kReplyLinesAt + kReplyLineBytes * i + 4 * m);
        lineScores[i] = ReplyReadI16(bytes, kReplyLineScoresAt + 2 * i);
        lineTypes[i] = ReplyReadI16(bytes, kReplyLineTypesAt + 2 * i);
    }
    listCount = ReplyReadI16(bytes, kReplyListCountAt);
    for (std::size_t i = 0; i < listMoves.size(); ++i) {
        listMoves[i] = ReplyReadMove(bytes, kReplyListMovesAt + 4 * i);
        listScores[i] = ReplyReadI16(bytes, kReplyListScoresAt + 2 * i);
        listTypes[i] = ReplyReadI16(bytes, kReplyListTypesAt + 2 * i);
    }
    mainScore = ReplyReadI16(bytes, kReplyMainScoreAt);
    mainType = ReplyReadI16(bytes, kReplyMainTypeAt);
    depth = ReplyReadI16(bytes, kReplyDepthAt);
    selectiveDepth = ReplyReadI16(bytes, kReplySelDepthAt);
    moveNumber = ReplyReadI16(bytes, kReplyMoveNumberAt);
    moveCount = ReplyReadI16(bytes, kReplyMoveCountAt);
    currentMove = ReplyReadMove(bytes, kReplyCurrentMoveAt);
    nodes = static_cast<std::int64_t>(ReplyReadLe(bytes, kReplyNodesAt, 8));
    tablebaseHits = static_cast<std::int32_t>(ReplyReadU32(bytes, kReplyTbHitsAt));
    hashUsage = static_cast<std::int32_t>(ReplyReadU32(bytes, kReplyHashUsageAt));
    // Must stay after the last count is read. Until then the counts hold raw input, which does no
    // harm because the loops above run over the array sizes.
    Clamp();
    return true;
}

std::vector<std::uint8_t> SearchReplyRecord::Write() const {
    // Clamping a copy keeps this method const: the caller's record may hold an excessive count and
    // still does afterwards, while the bytes carry the limited one.
    SearchReplyRecord clamped = *this;
    clamped.Clamp();
    // Allocated at full size and zeroed, so the indexed writes below are in range and the bytes
    // nobody writes, such as the first four and the reserved blocks, go out as 0.
    std::vector<std::uint8_t> out(kSize, 0);
    ReplyWriteLe(out, kReplyLockAt, clamped.lockWord, 4);
    ReplyWriteLe(out, kReplyEngineIdAt, clamped.engineId, 4);
    ReplyWriteLe(out, kReplyLoaderArgAt, clamped.loaderArg, 4);
    ReplyWriteLe(out, kReplyHostThreadAt, clamped.hostThread, 4);
    ReplyWriteLe(out, kReplyFlagsAt, clamped.flags, 4);
    std::copy(clamped.board.begin(), clamped.board.end(), out.begin() + kReplyBoardAt);
    // Signed values pass through the unsigned type of the same width, so -1 is written as 0xFF
    // 0xFF and read back as -1.
    ReplyWriteLe(out, kReplyMainLengthAt, static_cast<std::uint16_t>(clamped.mainLength), 2);
    for (std::size_t i = 0; i < mainLine.size(); ++i)
        ReplyWriteMove(out, kReplyMainLineAt + 4 * i, clamped.mainLine[i]);
    ReplyWriteLe(out, kReplySearchTimeAt, static_cast<std::uint32_t>(clamped.searchTime), 4);
    ReplyWriteLe(out, kReplyLineCountAt, static_cast<std::uint16_t>(clamped.lineCount), 2);
    // Slots beyond lineCount are written too, so their content still reaches the receiver, which
    // has to go by the count.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ReplyWriteLe(out, kReplyLineLengthsAt + 2 * i,
                     static_cast<std::uint16_t>(clamped.lineLengths[i]), 2);
        for (std::size_t m = 0; m < lines[i].size(); ++m)
            ReplyWriteMove(out, kReplyLinesAt + kReplyLineBytes * i + 4 * m, clamped.lines[i][m]);
        ReplyWriteLe(out, kReplyLineScoresAt + 2 * i,
                     static_cast<std::uint16_t>(clamped.lineScores[i]), 2);
        ReplyWriteLe(out, kReplyLineTypesAt + 2 * i,
                     static_cast<std::uint16_t>(clamped.lineTypes[i]), 2);
    }
    ReplyWriteLe(out, kReplyListCountAt, static_cast<std::uint16_t>(clamped.listCount), 2);
    for (std::size_t i = 0; i < listMoves.size(); ++i) {
        ReplyWriteMove(out, kReplyListMovesAt + 4 * i, clamped.listMoves[i]);
        ReplyWriteLe(out, kReplyListScoresAt + 2 * i,
                     static_cast<std::uint16_t>(clamped.listScores[i]), 2);
        ReplyWriteLe(out, kReplyListTypesAt + 2 * i,
                     static_cast<std::uint16_t>(clamped.listTypes[i]), 2);
    }
    ReplyWriteLe(out, kReplyMainScoreAt, static_cast<std::uint16_t>(clamped.mainScore), 2);
    ReplyWriteLe(out, kReplyMainTypeAt, static_cast<std::uint16_t>(clamped.mainType), 2);
    ReplyWriteLe(out, kReplyDepthAt, static_cast<std::uint16_t>(clamped.depth), 2);
    ReplyWriteLe(out, kReplySelDepthAt, static_cast<std::uint16_t>(clamped.selectiveDepth), 2);
    ReplyWriteLe(out, kReplyMoveNumberAt, static_cast<std::uint16_t>(clamped.moveNumber), 2);
    ReplyWriteLe(out, kReplyMoveCountAt, static_cast<std::uint16_t>(clamped.moveCount), 2);
    ReplyWriteMove(out, kReplyCurrentMoveAt, clamped.currentMove);
    ReplyWriteLe(out, kReplyNodesAt, static_cast<std::uint64_t>(clamped.nodes), 8);
    ReplyWriteLe(out, kReplyTbHitsAt, static_cast<std::uint32_t>(clamped.tablebaseHits), 4);
    ReplyWriteLe(out, kReplyHashUsageAt, static_cast<std::uint32_t>(clamped.hashUsage), 4);
    return out;
}

} // namespace ChessEngine64
