/*
 * Appends game and text records at the end of a member file and reads them back, with GameBody
 * coding the moves in chunks through one shared buffer. The steps are tied together by cursor, the
 * first byte of the current body, and bodyLength: WriteGame and PlaceOnBody set them, and the
 * codec's refill and drain calls rely on them. AppendGame, ReadGame, ReadGameWith and ReadMoves
 * therefore hold the lock and set busy meanwhile. New bytes count as part of the file once
 * SetEndOfData has moved the end past them. Texts pass through a TextRecord between item and
 * bytes.
 */
#include "app/db/members/filerzg.h"

#include "app/chess/gamebodycodec.h"
#include "app/chess/gameheader.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"
#include "app/db/members/filerza.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>

// The file starts with a DataFileProlog (26 bytes, 10 in the older form). Record head at the
// position a header record gives (big-endian):
//   0  1  recordKind    game: bits 0-5 game kind, bit 6 setup position follows;
//                       text: 0x80 (layout below, before the text operations)
//   1  3  recordLength  length of the whole record, head included

namespace {
constexpr std::int32_t kRzgCacheSize = 65536;
constexpr std::uint32_t kRzgBackStep = 28000;
constexpr std::uint32_t kVariantFlag = 0x8000000;
constexpr std::uint8_t kTextKind = 0x80;
constexpr std::uint16_t kHtmlTextVersion = 3;
constexpr std::uint32_t kSetupContent = 0x1;
constexpr std::uint32_t kVariationContent = 0x2;
constexpr std::int32_t kHeadSize = 4;

// Hands the codec's refill and drain calls to the game file.
class ChunkIo : public GameFileIo {
public:
    // Both calls use the file's buffer, cursor and bodyLength, so an object of this class belongs
    // to the one operation that has set them and still holds the lock.
    explicit ChunkIo(FileRzg& file) : file(file) {}
    int Refill(std::int32_t byteCounter, std::int32_t& limit) override {
        return file.ReadBodyChunk(byteCounter, limit);
    }
    int Flush(std::int32_t count) override { return file.AppendBodyChunk(count); }

private:
    FileRzg& file;
};

// Variant number of a stored game kind: kinds 8 to 15 come in pairs, one pair per variant
// starting at variant 1 (so 8 and 9 give 1, 14 and 15 give 4); any other kind gives 0.
int VariantOfKind(int kind) {
    return kind >= 8 && kind <= 15 ? (kind - 8) / 2 + 1 : 0;
}

// Without the setup flag the game counts as starting with White, whatever position the body holds.
bool StartsBlackToMove(const GameBody& body) {
    return (body.flags & GameBody::kSetupFlag) != 0 && body.setup.position != nullptr &&
           body.setup.position->IsBlackToMove();
}

// Clears the busy flag when an operation ends, also on failure.
class BusyGuard {
public:
    explicit BusyGuard(bool& flag) : flag(flag) { flag = true; }
    // The flag is cleared without regard to its earlier value, so guards must not be nested: test
    // busy first and construct the guard afterwards.
    ~BusyGuard() { flag = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag;
};
} // namespace

FileRzg::FileRzg(const SString& databasePath, const SString& extension, bool create)
    : PrologDataFile(databasePath, extension, create, kRzgCacheSize, kRzgBackStep) {}

bool FileRzg::ReadHead(std::int64_t position, std::uint8_t* head, std::int32_t length) {
    // The range is checked against endOfData before reading, so bytes of an append that was broken
    // off, which lie past the end, are refused like a failed read.
    return position >= 0 && position + length <= endOfData &&
           Read64(head, static_cast<std::uint64_t>(position), length) == 0;
}

bool FileRzg::MakeBuffer() {
    if (buffer)
        return true;
    // The nothrow form gives null instead of throwing, which lets a smaller buffer be tried when
    // 4096 bytes are not to be had. The first success is kept for later calls, and bufferSize must
    // go with it because chunk sizes are measured by it.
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
    // cursor stays at the start of the body while bodyLength grows, so their sum is the place of
    // the next chunk. An empty chunk is accepted without a write.
    if (length > 0 &&
        Write64(buffer.get(), static_cast<std::uint64_t>(cursor + bodyLength), length) != 0)
        return EC_WRITE_FAILED;
    bodyLength += length;
    return EC_OK;
}

std::int32_t FileRzg::ReadBodyChunk(std::int32_t offset, std::int32_t& length) {
    length = 0;
    // Past the end of the body the answer is EC_OK with length 0, so running out of bytes is told
    // apart from a failed read.
    if (offset < 0 || offset >= bodyLength)
        return EC_OK;
    // The last chunk is cut at the end of the body: with a 4096-byte buffer and a body of 10000
    // bytes, offset 8192 gives 1808 bytes, and nothing of the following record is read.
    const std::int32_t count = std::min(bufferSize, bodyLength - offset);
    if (Read64(buffer.get(), static_cast<std::uint64_t>(cursor + offset), count) != 0)
        return EC_READ_FAILED;
    length = count;
    return EC_OK;
}

std::int32_t FileRzg::WriteGame(RZGame& game, FileRza* annotations) {
    CritSecGuard guard(GetLock());
    if (!MakeBuffer())
        return EC_NO_MEMORY;
    GameBody& body = game.body;
    const std::int64_t start = endOfData;
    game.header.SetGamePosition(static_cast<std::uint32_t>(start),
                                static_cast<std::int32_t>(start >> 32));
    // The position is dereferenced even for a game without the setup flag, so it must be set. This
    // comes before PackHead because the head's first byte carries the game kind.
    body.SetVariantKind(*body.setup.position);
    // The first head only takes its place in the file; the real length is known after the moves
    // are coded and is written over it below.
    body.recordLength = 0;
    std::uint8_t head[kHeadSize] = {};
    PackHead(body, head);
    if (Write64(head, static_cast<std::uint64_t>(start), kHeadSize) != 0)
        return EC_WRITE_FAILED;
    // From here cursor moves past the setup record, if there is one, and then stays at the first
    // body byte until the end of the method.
    cursor = start + kHeadSize;
    if ((body.flags & GameBody::kSetupFlag) != 0) {
        std::uint8_t setup[SetupPosition::kMaxRecordSize] = {};
        const int setupLength = body.setup.ToRecord(setup);
        if (Write64(setup, static_cast<std::uint64_t>(cursor), setupLength) != 0)
            return EC_WRITE_FAILED;
        cursor += setupLength;
    }
    bodyLength = 0;
    body.withAnnotations = annotations != nullptr;
    if (annotations != nullptr) {
        // The annotation block must be started before the moves are coded, since the codec hands
        // each move's annotations to it on the way. WriteProlog also clears the statistics of the
        // previous game.
        const std::int32_t started = annotations->WriteProlog(game.header);
        if (started != EC_OK)
            return started;
    }
    ChunkIo io(*this);
    // The codec must fill this file's own buffer: AppendBodyChunk gets a count alone and writes
    // that many bytes from buffer.
    const int coded = body.EncodeMoves(
        std::span<std::uint8_t>(buffer.get(), static_cast<std::size_t>(bufferSize)), &io,
        annotations);
    if (coded != 0)
        return coded;
    // The annotation block sets the starting content flags and annotation kinds; a game
    // without annotations starts from none.
    game.header.record.contentFlags = 0;
    game.header.record.annotationKinds = 0;
    if (annotations != nullptr) {
        const std::int32_t finished = annotations->FinishGame(game.header);
        if (finished != EC_OK)
            return finished;
    }
    // The distance from start to cursor covers the head and the setup record. A 100-byte body
    // after a 36-byte setup gives 4 + 36 + 100 = 140.
    body.recordLength = static_cast<std::int32_t>(cursor - start) + bodyLength;
    PackHead(body, head);
    if (Write64(head, static_cast<std::uint64_t>(start), kHeadSize) != 0)
        return EC_WRITE_FAILED;
    // The end moves last. When an earlier step fails, the bytes written so far stay beyond the end
    // and the next append starts at the same place.
    const std::int32_t result = SetEndOfData(cursor + bodyLength);
    // This has to follow FinishGame, which assigns the content flags and annotation kinds
    // outright; the bits added here would otherwise be lost.
    CompleteHeader(game);
    return result;
}

std::int32_t FileRzg::AppendGame(RZGame& game, FileRza* annotations) {
    CritSecGuard guard(GetLock());
    // ReadGame and ReadGameBody both take the lock, so a thread can take it again while holding
    // it. It is busy that turns away a nested call on the same thread, which would overwrite the
    // buffer and cursor of the running operation.
    if (busy)
        return 1;
    BusyGuard busyGuard(busy);
    // A header of another kind is answered as a success with nothing written, and its game
    // position stays as it was.
    if (game.header.record.Kind() != HeaderRecord::KindGame)
        return EC_OK;
    return WriteGame(game, annotations);
}

void FileRzg::CompleteHeader(RZGame& game) const {
    const GameBody& body = game.body;
    HeaderRecord& record = game.header.record;
    if ((body.flags & GameBody::kSetupFlag) != 0)
        record.contentFlags |= kSetupContent;
    if (body.GetVariant() != 0)
        record.contentFlags |= kVariantFlag;
    const bool variations = body.HasVariations();
    if (variations)
        record.contentFlags |= kVariationContent;
    // The nodes beyond the main line are what counts: 420 nodes with a main line of 80 leave 340,
    // which is class 2. Exactly 50 is still class 0.
    const int variationPlies = variations ? body.mainLine.CountNodes(0) - body.mainLine.count : 0;
    const int variationClass = variationPlies > 1000  ? 3
                               : variationPlies > 300 ? 2
                               : variationPlies > 50  ? 1
                                                      : 0;
    // The class takes bits 0 and 1, which FileRza's AnnotationKinds leaves free by starting at
    // type 2; the higher bits are kept.
    record.annotationKinds =
        static_cast<std::uint16_t>((record.annotationKinds & ~3u) | variationClass);
    const int plies = body.mainLine.count;
    // A move begun counts as a whole one. From White's start 79 and 80 plies both give 40; with
    // Black to move first, 80 plies give 41, because the first move holds a single ply.
    record.moveCount =
        plies == 0
            ? 0
            : static_cast<std::uint16_t>((plies + 1 + (StartsBlackToMove(body) ? 1 : 0)) / 2);
}

std::int32_t FileRzg::ReadSetup(RZGame& game, std::int64_t position, std::int32_t& setupLength) {
    GameBody& body = game.body;
    setupLength = 0;
    std::uint8_t bytes[SetupPosition::kMaxRecordSize] = {};
    // The limit comes from body.recordLength, so UnpackHead must have run on the body before this
    // method is called.
    const std::int64_t recordEnd = position + body.recordLength;
    // The longest form that fits into the record is tried first, since the setup's own length is
    // not known yet. A record of 40 bytes rules out 44 (4 + 44 = 48) and is read with 36;
    // FromRecord then tells how many bytes the setup really used.
    for (int length : {44, 36, 28}) {
        if (position + kHeadSize + length > recordEnd ||
            !ReadHead(position + kHeadSize, bytes, length))
            continue;
        const int used = body.setup.FromRecord(bytes, length);
        // Bytes that were read but give no position end the search; shorter lengths would offer
        // the same leading bytes again.
        if (used <= 0)
            break;
        setupLength = used;
        return EC_OK;
    }
    return EC_READ_FAILED;
}

std::int32_t FileRzg::ReadGameRecord(RZGame& game) {
    CritSecGuard guard(GetLock());
    if (!MakeBuffer())
        return EC_NO_MEMORY;
    if (const std::int32_t placed = PlaceOnBody(game); placed != EC_OK)
        return placed;
    // Just the first buffer is read here. For a longer body the codec fetches the rest through
    // ReadBodyChunk, counting its offsets from the same cursor.
    bytesInBuffer = std::min(bufferSize, bodyLength);
    if (bytesInBuffer > 0 &&
        Read64(buffer.get(), static_cast<std::uint64_t>(cursor), bytesInBuffer) != 0)
        return EC_READ_FAILED;
    return EC_OK;
}

std::int32_t FileRzg::PlaceOnBody(RZGame& game) {
    GameBody& body = game.body;
    const std::int64_t position = game.header.GetGamePosition();
    std::uint8_t head[kHeadSize] = {};
    if (!ReadHead(position, head, kHeadSize))
        return EC_READ_FAILED;
    const std::int32_t recordLength = static_cast<std::int32_t>(byteorder::GetBE24(head + 1));
    // The stored length is held against the end of data before the body is touched, so a record
    // that claims to run past the end leaves the previous contents of game.body in place.
    if (position + recordLength > endOfData)
        return EC_READ_FAILED;
    // The lines keep their arrays: a body read game after game allocates them once.
    body.ClearKeepingRoom();
    body.ResetToVariant(VariantOfKind(head[0] & GameBody::kKindMask));
    UnpackHead(body, head);
    std::int32_t setupLength = 0;
    if ((body.flags & GameBody::kSetupFlag) != 0 &&
        ReadSetup(game, position, setupLength) != EC_OK) {
        // The kind is taken before the reset and put back after it, so the body still names its
        // stored kind although its setup could not be read. The answer 1 sets this case apart from
        // a failed read.
        const int kind = body.flags & GameBody::kKindMask;
        body.ResetToVariant(VariantOfKind(kind));
        body.flags = static_cast<std::uint16_t>((body.flags & ~GameBody::kKindMask) | kind);
        return 1;
    }
    const std::int32_t n = recordLength - kHeadSize - setupLength;
    // A negative rest means that the stored length is too small even for the head and the setup.
    if (n < 0)
        return EC_READ_FAILED;
    const int kind = body.flags & GameBody::kKindMask;
    int m = game.header.record.moveCount;
    if (kind <= 15) {
        const bool squareKind = kind == 1 || kind == 3 || kind == 5 || kind == 7;
        // CompleteHeader counts Black's lone first ply as a full move, so 2 plies starting with
        // Black give moveCount 2. One move is taken off, or such a short game would be refused.
        if (!squareKind && m > 0 && StartsBlackToMove(body))
            --m;
        // The header's move count sets a least size for the body, which catches a header and a
        // record that do not belong together before decoding. For 40 moves it is 158 bytes in
        // kinds 1, 3, 5 and 7, and 80 in the others up to 15.
        if (n < (squareKind ? 4 * m - 2 : 2 * m))
            return 1;
    }
    // Room for the main line at once, instead of growing it while the moves are decoded.
    if (m > 0)
        body.mainLine.Reserve(std::min(2 * m + 1, int{body.maxPlies}));
    // Set after the checks have passed; ReadBodyChunk and ReadGameBytes take the body's place and
    // size from these two.
    cursor = position + kHeadSize + setupLength;
    bodyLength = n;
    return EC_OK;
}

std::int32_t FileRzg::ReadGameBody(RZGame& game, FileRza* annotations) {
    CritSecGuard guard(GetLock());
    const std::int32_t result = ReadGameRecord(game);
    if (result != EC_OK)
        return result;
    GameBody& body = game.body;
    // An annotation position of 0 or less means that the game has no block, so none is looked for.
    body.withAnnotations = annotations != nullptr && game.header.GetAnnotationPosition() > 0;
    // A block that does not belong to the game leaves no records to read: the moves are still
    // decoded, without annotations.
    if (body.withAnnotations)
        annotations->ReadProlog(game.header);
    ChunkIo io(*this);
    const std::span<std::uint8_t> span(buffer.get(), static_cast<std::size_t>(bufferSize));
    // The choice goes by the file passed in and not by withAnnotations: a game without a block
    // still goes through DecodeMoves when an annotation file is given.
    if (annotations == nullptr)
        return body.DecodeMovesPlain(span, bytesInBuffer, &io);
    return body.DecodeMoves(span, bytesInBuffer, &io, annotations);
}

std::int32_t FileRzg::ReadGame(RZGame& game, FileRza* annotations) {
    CritSecGuard guard(GetLock());
    if (busy)
        return 1;
    BusyGuard busyGuard(busy);
    if (game.header.record.Kind() != HeaderRecord::KindGame) {
        game.body.Clear();
        return EC_OK;
    }
    // Both settings come before the read because PlaceOnBody already uses maxPlies as the upper
    // limit when it reserves room for the main line.
    game.body.readVariations = true;
    game.body.maxPlies = GameBody::kMaxPlies;
    return ReadGameBody(game, annotations);
}

std::int32_t FileRzg::ReadGameBytes(RZGame& game, std::vector<std::uint8_t>& bytes) {
    CritSecGuard guard(GetLock());
    if (busy)
        return 1;
    if (game.header.record.Kind() != HeaderRecord::KindGame) {
        game.body.Clear();
        bytes.clear();
        return EC_OK;
    }
    game.body.readVariations = true;
    game.body.maxPlies = GameBody::kMaxPlies;
    // This prepares the variant and setup in game.body as well as finding the bytes, so
    // DecodeGameBytes must be given the same game together with these bytes.
    if (const std::int32_t placed = PlaceOnBody(game); placed != EC_OK)
        return placed;
    bytes.resize(static_cast<std::size_t>(bodyLength));
    if (bodyLength > 0 && Read64(bytes.data(), static_cast<std::uint64_t>(cursor), bodyLength) != 0)
        return EC_READ_FAILED;
    return EC_OK;
}

// The whole body is at hand: a decode that reads past it finds the record damaged, as a refill
// past the body's end does.
std::int32_t FileRzg::DecodeGameBytes(RZGame& game, std::vector<std::uint8_t>& bytes) {
    // The decode works from its arguments and uses neither the file's buffer nor its cursor, so it
    // can run after ReadGameBytes has released the lock.
    game.body.withAnnotations = false;
    return game.body.DecodeMovesPlain(std::span<std::uint8_t>(bytes),
                                      static_cast<std::int32_t>(bytes.size()), nullptr);
}

std::int32_t FileRzg::ReadGameWith(RZGame& game, FileRza* annotations, std::int32_t nodeReserve) {
    CritSecGuard guard(GetLock());
    if (busy)
        return 1;
    BusyGuard busyGuard(busy);
    if (game.header.record.Kind() != HeaderRecord::KindGame) {
        game.body.Clear();
        return EC_OK;
    }
    game.body.readVariations = true;
    // Clamping comes before the narrowing to 16 bits: 70000 would otherwise wrap to 4464, and 0 or
    // a negative reserve becomes 1.
    game.body.maxPlies =
        static_cast<std::uint16_t>(std::clamp(nodeReserve, 1, int{GameBody::kMaxPlies}));
    return ReadGameBody(game, annotations);
}

std::int32_t FileRzg::ReadMoves(RZGame& game, GameReplayBuffer& target, std::int32_t nodeReserve) {
    CritSecGuard guard(GetLock());
    if (busy)
        return 1;
    BusyGuard busyGuard(busy);
    GameBody& body = game.body;
    if (game.header.record.Kind() != HeaderRecord::KindGame) {
        // The target is reset along with the body, so that a buffer reused from game to game does
        // not go on showing the previous game's moves.
        body.Clear();
        target.Free();
        target.Init();
        return EC_OK;
    }
    body.readVariations = false;
    body.withAnnotations = false;
    body.maxPlies =
        static_cast<std::uint16_t>(std::clamp(nodeReserve, 1, int{GameBody::kMaxPlies}));
    const std::int32_t result = ReadGameRecord(game);
    if (result != EC_OK)
        return result;
    ChunkIo io(*this);
    return body.DecodeMovesTo(
        target, std::span<std::uint8_t>(buffer.get(), static_cast<std::size_t>(bufferSize)),
        bytesInBuffer, &io);
}

std::int32_t FileRzg::ReadRecordLength(std::int64_t position) {
    std::uint8_t head[4] = {};
    // What must lie within the data is the head; the length it names is passed on without being
    // held against endOfData.
    if (!ReadHead(position, head, 4))
        return -1;
    return static_cast<std::int32_t>(byteorder::GetBE24(head + 1));
}

std::int32_t FileRzg::GetStoredVariant(const GameHeader& header) {
    // CompleteHeader sets this flag for a variant other than 0, so a header without it is answered
    // from memory and saves a file access. An unreadable head also gives 0.
    if ((header.GetContentFlags() & kVariantFlag) == 0)
        return 0;
    std::uint8_t head[4] = {};
    if (!ReadHead(header.GetGamePosition(), head, 4))
        return 0;
    const int kind = head[0] & 0x3F;
    return kind >= 8 && kind <= 15 ? (kind - 8) / 2 + 1 : 0;
}

std::int32_t FileRzg::GetStartPositionKey(const GameHeader& header) {
    constexpr std::uint32_t kVariantSetup = kSetupContent | kVariantFlag;
    // Both bits are required: the key comes from a stored setup position, and the flag test keeps
    // ordinary games from being read at all.
    if ((header.GetContentFlags() & kVariantSetup) != kVariantSetup)
        return -1;
    RZGame game;
    // A scratch game takes a copy of the header, which leaves the caller's header untouched. Its
    // moves are not decoded, as the setup alone gives the number.
    game.header = header;
    if (ReadGameRecord(game) != EC_OK)
        return -1;
    // A missing position and one of another class both give null here and share the answer -1.
    const auto* chess = dynamic_cast<const ChessPosition*>(game.body.setup.position);
    if (chess == nullptr || chess->GetVariant() != Variant::kChess960)
        return -1;
    return chess->GetChess960Number();
}

bool FileRzg::IsHtmlText(const GameHeader& header) {
    // Six bytes reach just past the version field, so the question is settled without loading the
    // text.
    std::uint8_t head[6] = {};
    if (!ReadHead(header.GetGamePosition(), head, 6))
        return false;
    return head[0] == kTextKind && byteorder::GetLE16(head + 4) == kHtmlTextVersion;
}

// Text record (at the position the text item's header gives). The head is big-endian as in
// every record; the counts and lengths after it are little-endian:
//   0  1  recordKind    0x80
//   1  3  recordLength  length of the whole record, head included (big-endian)
//   4  2  textVersion   1 plain text, 2-byte lengths; 2 plain text, 4-byte lengths;
//                       3 HTML text, 4-byte lengths
//   6  2  titleCount    how many title entries follow
//   8     title entries, one per language with a non-empty title:
//           2  language number 0-7
//           2  title length n
//           n  title bytes
//      1  itemFlag      the item's flag byte
//      2  bodyCount     number of body entries
//         body entries, one per language with a non-empty body text:
//           2    language number 0-7
//           2|4  body text length n (4 bytes in versions 2 and 3)
//           n    body text bytes
//           2|4  second text length m (the plain item's format part; 0 in version 3)
//           m    second text bytes

namespace {
constexpr std::uint16_t kPlainTextVersion = 1;
constexpr std::uint16_t kWidePlainTextVersion = 2;
constexpr std::int32_t kTextHeadSize = 8;
constexpr unsigned kShortLengthLimit = 0xFFFF;

// The titles, flag byte and texts of one text record.
struct TextRecord {
    // The index is the language number in the three arrays, and an empty string stands for a
    // language without an entry.
    std::array<SString, RZBaseTextItem::kLanguages> titles;
    std::array<SString, RZBaseTextItem::kLanguages> bodies;
    std::array<SString, RZBaseTextItem::kLanguages> seconds;
    std::uint8_t itemFlag = RZBaseTextItem::kNewItemFlag;
};

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
    // The lowest byte goes first: 0x1234 with width 2 is stored as 34 12. Higher bytes that do not
    // fit the width are dropped, so callers must pick a wide enough field.
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutBytes(std::vector<std::uint8_t>& out, const SString& text, unsigned length) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.GetStr());
    out.insert(out.end(), bytes, bytes + length);
}

// Encodes the record; HTML records (version 3) store an empty second text for every language.
std::vector<std::uint8_t> EncodeTextRecord(const TextRecord& text, std::uint16_t textVersion) {
    const int lengthWidth = textVersion == kPlainTextVersion ? 2 : 4;
    std::vector<std::uint8_t> out = {kTextKind, 0, 0, 0};
    PutLE(out, textVersion, 2);
    // A placeholder at offset 6, overwritten once the non-empty titles have been counted.
    PutLE(out, 0, 2);
    std::uint16_t titleCount = 0;
    for (std::uint16_t language = 0; language < RZBaseTextItem::kLanguages; ++language) {
        const SString& title = text.titles[language];
        if (title.Len() == 0)
            continue;
        // A title longer than its 2-byte length field is cut rather than stored corrupt.
        const unsigned length = std::min(title.Len(), kShortLengthLimit);
        PutLE(out, language, 2);
        PutLE(out, length, 2);
        PutBytes(out, title, length);
        ++titleCount;
    }
    byteorder::PutLE16(out.data() + 6, titleCount);
    out.push_back(text.itemFlag);
    // Kept as an index because the vector may move its storage while the entries are added; a
    // pointer would not survive that.
    const std::size_t bodyCountAt = out.size();
    PutLE(out, 0, 2);
    std::uint16_t bodyCount = 0;
    for (std::uint16_t language = 0; language < RZBaseTextItem::kLanguages; ++language) {
        const SString& body = text.bodies[language];
        // A language without body text gets no entry, so its second text is not stored either.
        if (body.Len() == 0)
            continue;
        // Either way the conditional yields a temporary, whose life the reference extends to the
        // end of this pass of the loop.
        const SString& second =
            textVersion == kHtmlTextVersion ? SString() : text.seconds[language];
        PutLE(out, language, 2);
        // Unlike titles, bodies are not cut to their length field; the version must suit the
        // longest text, which AppendPlainText sees to.
        PutLE(out, body.Len(), lengthWidth);
        PutBytes(out, body, body.Len());
        PutLE(out, second.Len(), lengthWidth);
        PutBytes(out, second, second.Len());
        ++bodyCount;
    }
    byteorder::PutLE16(out.data() + bodyCountAt, bodyCount);
    // Filled in last, because the length counts the whole record including these first four bytes.
    byteorder::PutBE24(out.data() + 1, static_cast<std::uint32_t>(out.size()));
    return out;
}

// Reads little-endian fields from the bytes of a record, never past their end.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}
    bool Number(std::uint32_t& value, int width) {
        // at does not pass the size, so the unsigned subtraction cannot wrap; comparing with what
        // remains also keeps the test right for large lengths.
        if (bytes.size() - at < static_cast<std::size_t>(width))
            return false;
        value = 0;
        for (int i = 0; i < width; ++i)
            value |= std::uint32_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
        at += static_cast<std::size_t>(width);
        return true;
    }
    // A text of the given length; false when it passes the end or no SString can hold it.
    bool Text(std::uint32_t length, SString& text) {
        if (length > StringMaxLength || bytes.size() - at < length)
            return false;
        text = length == 0
                   ? SString()
                   : SString(reinterpret_cast<const char*>(bytes.data() + at), 0, length, true);
        at += length;
        return true;
    }
    // A language number and a text with a length field of the width.
    bool Entry(std::uint32_t& language, SString& text, int width) {
        std::uint32_t length = 0;
        // The order of the operands is the order in the file, and the first failure stops the rest
        // from being read.
        return Number(language, 2) && Number(length, width) && Text(length, text);
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Decodes the record bytes (head included); with titlesOnly the texts are not read. 0 or 13.
std::int32_t DecodeTextRecord(std::span<const std::uint8_t> record, bool titlesOnly,
                              TextRecord& text) {
    // The record must hold at least the 4-byte head; ReadTextBytes hands on no non-empty record
    // shorter than 8 bytes.
    FieldReader in(record.subspan(4));
    std::uint32_t textVersion = 0;
    std::uint32_t titleCount = 0;
    if (!in.Number(textVersion, 2) || !in.Number(titleCount, 2))
        return EC_READ_FAILED;
    for (std::uint32_t i = 0; i < titleCount; ++i) {
        std::uint32_t language = 0;
        SString title;
        if (!in.Entry(language, title, 2))
            return EC_READ_FAILED;
        // The remainder keeps an out-of-range language number inside the array. When a language
        // occurs twice, the later entry stands.
        text.titles[language % RZBaseTextItem::kLanguages] = title;
    }
    if (titlesOnly)
        return EC_OK;
    // This must mirror the widths of EncodeTextRecord, or each field after the first length would
    // be read from the wrong place.
    const int lengthWidth = textVersion == kPlainTextVersion ? 2 : 4;
    std::uint32_t flag = 0;
    std::uint32_t bodyCount = 0;
    if (!in.Number(flag, 1) || !in.Number(bodyCount, 2))
        return EC_READ_FAILED;
    text.itemFlag = static_cast<std::uint8_t>(flag);
    for (std::uint32_t i = 0; i < bodyCount; ++i) {
        std::uint32_t language = 0;
        SString body;
        SString second;
        std::uint32_t secondLength = 0;
        if (!in.Entry(language, body, lengthWidth) || !in.Number(secondLength, lengthWidth) ||
            !in.Text(secondLength, second))
            return EC_READ_FAILED;
        text.bodies[language % RZBaseTextItem::kLanguages] = body;
        text.seconds[language % RZBaseTextItem::kLanguages] = second;
    }
    return EC_OK;
}

// The second texts stay empty here, since only the plain item has a format part; AppendPlainText
// adds them itself.
TextRecord TextsOf(const RZBaseTextItem& item) {
    TextRecord text;
    int language = 0;
    for (SString& title : text.titles)
        title = item.GetTitle(language++);
    language = 0;
    for (SString& body : text.bodies)
        body = item.GetText(language++);
    text.itemFlag = item.GetItemFlag();
    return text;
}

void SetTitles(RZBaseTextItem& item, const TextRecord& text) {
    // Empty titles are set too, which removes titles the item had before in languages the record
    // does not hold.
    int language = 0;
    for (const SString& title : text.titles)
        item.SetTitle(title, language++);
}

void SetTexts(RZBaseTextItem& item, const TextRecord& text) {
    SetTitles(item, text);
    item.SetItemFlag(text.itemFlag);
    int language = 0;
    for (const SString& body : text.bodies)
        item.SetText(body, language++);
}
} // namespace

std::int32_t FileRzg::AppendText(RZBaseTextItem& item, const std::vector<std::uint8_t>& record) {
    CritSecGuard guard(GetLock());
    if (busy)
        return 1;
    BusyGuard busyGuard(busy);
    const std::int64_t start = endOfData;
    item.header.SetGamePosition(static_cast<std::uint32_t>(start),
                                static_cast<std::int32_t>(start >> 32));
    if (Write64(record.data(), static_cast<std::uint64_t>(start),
                static_cast<std::int32_t>(record.size())) != 0)
        return EC_WRITE_FAILED;
    // The whole record goes out in one write before the end is moved, so after a failed write the
    // file still ends where it did.
    return SetEndOfData(start + static_cast<std::int64_t>(record.size()));
}

std::int32_t FileRzg::AppendPlainText(RZTextItem& item) {
    TextRecord text = TextsOf(item);
    unsigned longest = 0;
    int language = 0;
    for (SString& second : text.seconds) {
        second = item.GetFormat(language);
        // Titles are left out because their length field has 2 bytes in each version. A longest
        // text of 65535 bytes still fits version 1, and 65536 calls for version 2.
        longest = std::max({longest, item.GetText(language).Len(), second.Len()});
        ++language;
    }
    const std::uint16_t textVersion =
        longest > kShortLengthLimit ? kWidePlainTextVersion : kPlainTextVersion;
    return AppendText(item, EncodeTextRecord(text, textVersion));
}

std::int32_t FileRzg::AppendHtmlText(RZHtmlTextItem& item) {
    return AppendText(item, EncodeTextRecord(TextsOf(item), kHtmlTextVersion));
}

std::int32_t FileRzg::ReadTextBytes(std::int64_t position, std::vector<std::uint8_t>& record) {
    record.clear();
    std::uint8_t head[kTextHeadSize] = {};
    // A head that cannot be read or is not a text's gives EC_OK with an empty record, so callers
    // must test for emptiness as well as for the result.
    if (!ReadHead(position, head, kTextHeadSize))
        return EC_OK;
    const std::uint16_t textVersion = byteorder::GetLE16(head + 4);
    if (head[0] != kTextKind || textVersion < kPlainTextVersion || textVersion > kHtmlTextVersion)
        return EC_OK;
    const std::int32_t recordLength = static_cast<std::int32_t>(byteorder::GetBE24(head + 1));
    // The lower limit guarantees the decoder its version and title count; the upper one is checked
    // before memory is taken for the record.
    if (recordLength < kTextHeadSize || position + recordLength > endOfData)
        return EC_READ_FAILED;
    try {
        record.resize(static_cast<std::size_t>(recordLength));
    } catch (const std::bad_alloc&) {
        return EC_NO_MEMORY;
    }
    if (Read64(record.data(), static_cast<std::uint64_t>(position), recordLength) != 0) {
        record.clear();
        return EC_READ_FAILED;
    }
    return EC_OK;
}

std::int32_t FileRzg::ReadTextTitles(std::int64_t position, RZBaseTextItem& item) {
    CritSecGuard guard(GetLock());
    std::vector<std::uint8_t> record;
    TextRecord text;
    std::int32_t result = ReadTextBytes(position, record);
    if (result == EC_OK && !record.empty())
        result = DecodeTextRecord(record, true, text);
    // The item is changed after the titles have been decoded in full, so a damaged record leaves
    // its old titles alone.
    if (result == EC_OK && !record.empty())
        SetTitles(item, text);
    // Lack of memory is reported as a failed read here, whereas ReadHtmlText and ReadPlainText
    // pass it on as it is.
    return result == EC_NO_MEMORY ? EC_READ_FAILED : result;
}

std::int32_t FileRzg::ReadHtmlText(RZHtmlTextItem& item) {
    CritSecGuard guard(GetLock());
    std::vector<std::uint8_t> record;
    TextRecord text;
    std::int32_t result = ReadTextBytes(item.header.GetGamePosition(), record);
    if (result == EC_OK && !record.empty())
        result = DecodeTextRecord(record, false, text);
    if (result == EC_OK && !record.empty())
        SetTexts(item, text);
    return result;
}

std::int32_t FileRzg::ReadPlainText(RZTextItem& item) {
    CritSecGuard guard(GetLock());
    std::vector<std::uint8_t> record;
    TextRecord text;
    std::int32_t result = ReadTextBytes(item.header.GetGamePosition(), record);
    if (result == EC_OK && !record.empty())
        result = DecodeTextRecord(record, false, text);
    // An empty record returns EC_OK with the item unchanged, as a failure leaves it unchanged with
    // its error.
    if (result != EC_OK || record.empty())
        return result;
    SetTexts(item, text);
    int language = 0;
    // The format parts are set after the bodies they belong to, and for languages without an entry
    // an empty one is set.
    for (const SString& second : text.seconds)
        item.SetFormat(second, language++);
    return EC_OK;
}
