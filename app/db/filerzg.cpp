/*
 * Stores games as records of head, optional setup position and coded moves, and reads them back.
 * The codec works through one shared buffer and calls back through ChunkIo whenever the buffer
 * must be refilled or emptied; cursor, bodyLength and bytesInBuffer tell those calls where the
 * body lies. This state belongs to one operation at a time, so the work runs under the lock, and
 * the public game reads also refuse to start inside one another. For reading, ReadGameRecord must
 * prepare the buffer before a decoder runs.
 */
#include "app/db/filerzg.h"

#include "app/chess/gamebodycodec.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/byteorder.h"
#include "app/db/filestatus.h"

#include <algorithm>
#include <new>

// The file starts with a DataFileProlog (26 bytes, 10 in the older form). Record head at the
// position a header record gives (big-endian):
//   0  1  recordKind    game: bits 0-5 game kind, bit 6 setup position follows;
//                       text: 0x80
//   1  3  recordLength  length of the whole record, head included
// Text records go on with little-endian counts:
//   4  2  textVersion   1 plain (2-byte lengths), 2 plain (4-byte), 3 HTML (4-byte)

namespace {
constexpr std::int32_t kCacheSize = 65536;
constexpr std::uint32_t kBackStep = 28000;
constexpr std::uint32_t kVariantFlag = 0x8000000;
constexpr std::uint8_t kTextKind = 0x80;
constexpr std::uint16_t kHtmlTextVersion = 3;
constexpr std::uint32_t kSetupContent = 0x1;
constexpr std::uint32_t kVariationContent = 0x2;
constexpr std::int32_t kHeadSize = 4;

// Hands the codec's refill and drain calls to the game file.
class ChunkIo : public GameFileIo {
public:
    explicit ChunkIo(FileRzg& file) : file(file) {}
    int Refill(std::int32_t byteCounter, std::int32_t& limit) override {
        return file.ReadBodyChunk(byteCounter, limit);
    }
    int Flush(std::int32_t count) override { return file.AppendBodyChunk(count); }

private:
    FileRzg& file;
};

// Variant number of a stored game kind: 8/9 -> 1, 10/11 -> 2, 12/13 -> 3, 14/15 -> 4, else 0.
int VariantOfKind(int kind) {
    return kind >= 8 && kind <= 15 ? (kind - 8) / 2 + 1 : 0;
}

// A game without a setup position starts with White, so the position is consulted only when the
// flag is set.
bool StartsBlackToMove(const GameBody& body) {
    return (body.flags & GameBody::kSetupFlag) != 0 && body.setup.position != nullptr &&
           body.setup.position->IsBlackToMove();
}

// Clears the busy flag when an operation ends, also on failure.
class BusyGuard {
public:
    // Sets the flag itself, so the caller must test busy before making the guard.
    explicit BusyGuard(bool& flag) : flag(flag) { flag = true; }
    ~BusyGuard() { flag = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag;
};
} // namespace

FileRzg::FileRzg(const SString& databasePath, const SString& extension, bool create)
    : PrologDataFile(databasePath, extension, create, kCacheSize, kBackStep) {}

// The whole range must lie before the end of data, so bytes left behind it by an unfinished write
// are not taken for a record.
bool FileRzg::ReadHead(std::int64_t position, std::uint8_t* head, std::int32_t length) {
    return position >= 0 && position + length <= endOfData &&
           Read64(head, static_cast<std::uint64_t>(position), length) == 0;
}

bool FileRzg::MakeBuffer() {
    if (buffer)
        return true;
    // Falls back to 1024 bytes when 4096 are not available. The nothrow form gives null on
    // failure, which lets the callers report EC_NO_MEMORY. Once made, the buffer serves all later
    // operations.
    for (std::int32_t size : {4096, 1024}) {
        buffer.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
        if (buffer) {
            bufferSize = size;
            return true;
        }
    }
    return false;
}

std::int32_t FileRzg::AppendBodyChunk(std::int32_t length) {
    if (length < 0 || length > bufferSize)
        return EC_WRITE_FAILED;
    // Chunks follow one another from the body start: after 4096 bytes the next chunk goes to
    // cursor + 4096. bodyLength grows only after a successful write, and WriteGame uses it for the
    // record length.
    if (length > 0 && Write64(buffer.get(), static_cast<std::uint64_t>(cursor + bodyLength), length) != 0)
        return EC_WRITE_FAILED;
    bodyLength += length;
    return EC_OK;
}

std::int32_t FileRzg::ReadBodyChunk(std::int32_t offset, std::int32_t& length) {
    length = 0;
    // An offset at the end of the body is no error; a length of 0 with EC_OK tells the codec that
    // nothing is left. For a body of 5000 bytes and a buffer of 4096, offset 0 gives 4096 bytes
    // and offset 4096 gives the last 904.
    if (offset < 0 || offset >= bodyLength)
        return EC_OK;
    const std::int32_t count = std::min(bufferSize, bodyLength - offset);
    if (Read64(buffer.get(), static_cast<std::uint64_t>(cursor + offset), count) != 0)
        return EC_READ_FAILED;
    length = count;
    return EC_OK;
}

// Writes the head twice, because the record length is known only after encoding. The end of data
// moves last, so a failure before that leaves the partial record outside the data, where the next
// game overwrites it.
std::int32_t FileRzg::WriteGame(RZGame& game, AnnotationFileIo* annotations) {
    CritSecGuard guard(GetLock());
    if (!MakeBuffer())
        return EC_NO_MEMORY;
    GameBody& body = game.body;
    const std::int64_t start = endOfData;
    // The 64-bit position is handed over as its low and high 32 bits.
    game.header.SetGamePosition(static_cast<std::uint32_t>(start), static_cast<std::int32_t>(start >> 32));
    // The kind is part of the head byte, so it must be settled before the head is packed.
    body.SetVariantKind(*body.setup.position);
    body.recordLength = 0;
    std::uint8_t head[kHeadSize] = {};
    PackHead(body, head);
    if (Write64(head, static_cast<std::uint64_t>(start), kHeadSize) != 0)
        return EC_WRITE_FAILED;
    cursor = start + kHeadSize;
    if ((body.flags & GameBody::kSetupFlag) != 0) {
        std::uint8_t setup[SetupPosition::kMaxRecordSize] = {};
        const int setupLength = body.setup.ToRecord(setup);
        if (Write64(setup, static_cast<std::uint64_t>(cursor), setupLength) != 0)
            return EC_WRITE_FAILED;
        cursor += setupLength;
    }
    // AppendBodyChunk adds to this count from the body start in cursor, so both must be set before
    // the codec first empties the buffer.
    bodyLength = 0;
    body.withAnnotations = annotations != nullptr;
    ChunkIo io(*this);
    GameBodyCodec codec(body);
    const int coded = codec.Encode(std::span<std::uint8_t>(buffer.get(), static_cast<std::size_t>(bufferSize)),
                                   &io, annotations);
    if (coded != 0)
        return coded;
    // The length covers head, setup and body: 4 + 28 + 100 gives 132.
    body.recordLength = static_cast<std::int32_t>(cursor - start) + bodyLength;
    PackHead(body, head);
    if (Write64(head, static_cast<std::uint64_t>(start), kHeadSize) != 0)
        return EC_WRITE_FAILED;
    const std::int32_t result = SetEndOfData(cursor + bodyLength);
    CompleteHeader(game);
    return result;
}

// Derives header fields from the body that was just encoded. Content flags are only added here,
// never removed.
void FileRzg::CompleteHeader(RZGame& game) const {
    const GameBody& body = game.body;
    HeaderRecord& record = game.header.record;
    if ((body.flags & GameBody::kSetupFlag) != 0)
        record.contentFlags |= kSetupContent;
    if (body.GetVariant() != 0)
        record.contentFlags |= kVariantFlag;
    if (body.HasVariations())
        record.contentFlags |= kVariationContent;
    const int variationPlies = body.mainLine.CountNodes(0) - body.mainLine.count;
    // Sorts the plies outside the main line into four classes, kept in the two lowest bits of
    // annotationKinds: up to 50 gives 0, up to 300 gives 1, up to 1000 gives 2 and more gives 3.
    // The other bits of that field stay as they are.
    const int variationClass = variationPlies > 1000 ? 3 : variationPlies > 300 ? 2 : variationPlies > 50 ? 1 : 0;
    record.annotationKinds = static_cast<std::uint16_t>((record.annotationKinds & ~3u) | variationClass);
    const int plies = body.mainLine.count;
    // Turns plies into full moves, rounding up: 5 plies from White give 6 / 2 = 3. When Black
    // starts, the missing white ply is counted too, so 4 plies give 6 / 2 = 3 instead of 2.
    record.moveCount =
        plies == 0 ? 0 : static_cast<std::uint16_t>((plies + 1 + (StartsBlackToMove(body) ? 1 : 0)) / 2);
}

std::int32_t FileRzg::ReadSetup(RZGame& game, std::int64_t position, std::int32_t& setupLength) {
    GameBody& body = game.body;
    setupLength = 0;
    std::uint8_t bytes[SetupPosition::kMaxRecordSize] = {};
    const std::int64_t recordEnd = position + body.recordLength;
    // The length of the setup record is not known in advance, so the largest that fits is read and
    // FromRecord answers how much it used. With 40 bytes after the head, 44 is skipped and 36 is
    // tried. The first length that can be read decides; if decoding fails there, no shorter one is
    // tried. body.recordLength must already hold the length of this record.
    for (int length : {44, 36, 28}) {
        if (position + kHeadSize + length > recordEnd || !ReadHead(position + kHeadSize, bytes, length))
            continue;
        const int used = body.setup.FromRecord(bytes, length);
        if (used <= 0)
            break;
        setupLength = used;
        return EC_OK;
    }
    return EC_READ_FAILED;
}

// Leaves the reader ready for the codec: cursor at the body, bodyLength set and the first chunk in
// the buffer. Until the head has been read and its length checked against the end of data, the
// body of the game is not touched.
std::int32_t FileRzg::ReadGameRecord(RZGame& game) {
    CritSecGuard guard(GetLock());
    if (!MakeBuffer())
        return EC_NO_MEMORY;
    GameBody& body = game.body;
    const std::int64_t position = game.header.GetGamePosition();
    std::uint8_t head[kHeadSize] = {};
    if (!ReadHead(position, head, kHeadSize))
        return EC_READ_FAILED;
    const std::int32_t recordLength = static_cast<std::int32_t>(byteorder::GetBE24(head + 1));
    if (position + recordLength > endOfData)
        return EC_READ_FAILED;
    body.Clear();
    // The kind in the head chooses the variant, whose normal start position stands unless a setup
    // position follows.
    body.ResetToVariant(VariantOfKind(head[0] & GameBody::kKindMask));
    UnpackHead(body, head);
    std::int32_t setupLength = 0;
    if ((body.flags & GameBody::kSetupFlag) != 0 && ReadSetup(game, position, setupLength) != EC_OK) {
        // A setup position that cannot be read leaves the variant's normal start position in the
        // body, and the stored kind is put back into the flags after the reset.
        const int kind = body.flags & GameBody::kKindMask;
        body.ResetToVariant(VariantOfKind(kind));
        body.flags = static_cast<std::uint16_t>((body.flags & ~GameBody::kKindMask) | kind);
        return 1;
    }
    const std::int32_t n = recordLength - kHeadSize - setupLength;
    if (n < 0)
        return EC_READ_FAILED;
    const int kind = body.flags & GameBody::kKindMask;
    int m = game.header.record.moveCount;
    if (kind <= 15) {
        const bool squareKind = kind == 1 || kind == 3 || kind == 5 || kind == 7;
        if (!squareKind && m > 0 && StartsBlackToMove(body))
            --m;
        // Refuses a body too short for the header's move count. For 40 moves the kinds 1, 3, 5 and
        // 7 need 158 bytes and the other kinds 80, or 78 when Black starts, as the first move then
        // has only one ply. Kinds above 15 are not checked.
        if (n < (squareKind ? 4 * m - 2 : 2 * m))
            return 1;
    }
    cursor = position + kHeadSize + setupLength;
    bodyLength = n;
    bytesInBuffer = std::min(bufferSize, n);
    if (bytesInBuffer > 0 && Read64(buffer.get(), static_cast<std::uint64_t>(cursor), bytesInBuffer) != 0)
        return EC_READ_FAILED;
    return EC_OK;
}

std::int32_t FileRzg::ReadGameBody(RZGame& game, AnnotationFileIo* annotations) {
    CritSecGuard guard(GetLock());
    const std::int32_t result = ReadGameRecord(game);
    if (result != EC_OK)
        return result;
    GameBody& body = game.body;
    body.withAnnotations = annotations != nullptr;
    ChunkIo io(*this);
    GameBodyCodec codec(body);
    // bytesInBuffer tells the codec how much ReadGameRecord has already loaded; everything after
    // that comes through ChunkIo, with offsets counted from the body start.
    return codec.Decode(std::span<std::uint8_t>(buffer.get(), static_cast<std::size_t>(bufferSize)), bytesInBuffer,
                        &io, annotations);
}

std::int32_t FileRzg::ReadGame(RZGame& game, AnnotationFileIo* annotations) {
    CritSecGuard guard(GetLock());
    // The lock is taken again by the nested calls, so it lets its own thread through. The flag
    // catches what the lock cannot, a second read started on the same thread that would overwrite
    // the shared buffer.
    if (busy)
        return 1;
    BusyGuard busyGuard(busy);
    // Headers of other kinds do not lead to a game record, so they succeed with an empty body and
    // without a file access.
    if (game.header.record.Kind() != HeaderRecord::KindGame) {
        game.body.Clear();
        return EC_OK;
    }
    game.body.readVariations = true;
    game.body.maxPlies = GameBody::kMaxPlies;
    return ReadGameBody(game, annotations);
}

std::int32_t FileRzg::ReadGameWith(RZGame& game, AnnotationFileIo* annotations, std::int32_t nodeReserve) {
    CritSecGuard guard(GetLock());
    if (busy)
        return 1;
    BusyGuard busyGuard(busy);
    if (game.header.record.Kind() != HeaderRecord::KindGame) {
        game.body.Clear();
        return EC_OK;
    }
    game.body.readVariations = true;
    // The reserve is held within 1 and the ply limit before it is narrowed to 16 bits; 0 or a
    // negative value becomes 1.
    game.body.maxPlies = static_cast<std::uint16_t>(std::clamp(nodeReserve, 1, int{GameBody::kMaxPlies}));
    return ReadGameBody(game, annotations);
}

std::int32_t FileRzg::ReadMoves(RZGame& game, GameReplayBuffer& target, std::int32_t nodeReserve) {
    CritSecGuard guard(GetLock());
    if (busy)
        return 1;
    BusyGuard busyGuard(busy);
    GameBody& body = game.body;
    if (game.header.record.Kind() != HeaderRecord::KindGame) {
        body.Clear();
        // The target is emptied and made ready again, so that it does not keep the moves of a game
        // replayed before.
        target.Free();
        target.Init();
        return EC_OK;
    }
    // Only the main line is wanted here, so variations and annotations are both turned off.
    body.readVariations = false;
    body.withAnnotations = false;
    body.maxPlies = static_cast<std::uint16_t>(std::clamp(nodeReserve, 1, int{GameBody::kMaxPlies}));
    const std::int32_t result = ReadGameRecord(game);
    if (result != EC_OK)
        return result;
    ChunkIo io(*this);
    GameBodyCodec codec(body);
    return codec.DecodeIntoReplay(target, std::span<std::uint8_t>(buffer.get(), static_cast<std::size_t>(bufferSize)),
                                  bytesInBuffer, &io);
}

// Needs no knowledge of the record's kind, since games and texts share the 4-byte head.
std::int32_t FileRzg::ReadRecordLength(std::int64_t position) {
    std::uint8_t head[4] = {};
    if (!ReadHead(position, head, 4))
        return -1;
    return static_cast<std::int32_t>(byteorder::GetBE24(head + 1));
}

std::int32_t FileRzg::GetStoredVariant(const GameHeader& header) {
    // The header flag settles the answer for ordinary games without a read from the file.
    if ((header.GetContentFlags() & kVariantFlag) == 0)
        return 0;
    std::uint8_t head[4] = {};
    if (!ReadHead(header.GetGamePosition(), head, 4))
        return 0;
    // The mask removes the setup bit: a head byte of 0x4A gives kind 10 and so variant 2. Without
    // it, variant games with a setup position would fall outside 8 to 15 and count as 0.
    const int kind = head[0] & 0x3F;
    return kind >= 8 && kind <= 15 ? (kind - 8) / 2 + 1 : 0;
}

bool FileRzg::IsHtmlText(const GameHeader& header) {
    std::uint8_t head[6] = {};
    if (!ReadHead(header.GetGamePosition(), head, 6))
        return false;
    // The kind must be tested as well, because in a game record bytes 4 and 5 already belong to
    // the setup position or the moves. The version is little-endian, unlike the length before it,
    // so bytes 03 00 mean 3.
    return head[0] == kTextKind && byteorder::GetLE16(head + 4) == kHtmlTextVersion;
}
