/*
 * Turns collections, library entries and move drags into byte blocks and back. The rendering
 * constructors go through DropBlockWriter, which puts the head first, and the reading methods go
 * through DropBlockReader, which checks that head before the payload is touched. Fields carry no
 * tags, so both sides must keep the same order and widths. Reading is all or nothing: one bad
 * field refuses the block. MakeCollectionFromDrop picks the format and hands its bytes to the
 * matching class.
 */
#include "app/db/collections/dropdata.h"

#include <random>

#include "app/core/data/byteorder.h"
#include "app/db/collections/gamecollection.h"
#include "app/db/files/sortedlongarr.h"

namespace {

constexpr std::uint8_t kDropMagic[4] = {'A', 'R', 'D', 'X'};
constexpr std::uint16_t kDropVersion = 1;
constexpr std::uint16_t kDropGames = 1;
constexpr std::uint16_t kDropMoves = 2;
constexpr std::uint16_t kDropLibItems = 3;
constexpr std::size_t kDropHeadBytes = 16;
constexpr std::size_t kDropMaxPath = 4096;
// Entry forms of the games block.
constexpr std::uint8_t kDropWhole = 0;
constexpr std::uint8_t kDropRange = 1;
constexpr std::uint8_t kDropList = 2;

// Appends numbers and texts to a block.
class DropBlockWriter {
public:
    explicit DropBlockWriter(std::uint16_t kind) {
        bytes.insert(bytes.end(), std::begin(kDropMagic), std::end(kDropMagic));
        Put(kDropVersion, 2);
        Put(kind, 2);
        Put(DropDataSender(), 8);
    }
    // Appends value as width big-endian bytes: Put(258, 2) adds 1, 2. The address is taken after
    // the resize, which may move the buffer.
    void Put(std::uint64_t value, int width) {
        const std::size_t at = bytes.size();
        bytes.resize(at + static_cast<std::size_t>(width));
        byteorder::PutBE(bytes.data() + at, value, width);
    }
    void PutPath(const DirEntry& path) {
        const SString full = path.GetFull();
        const std::size_t length = std::min<std::size_t>(full.Len(), kDropMaxPath);
        Put(length, 2);
        bytes.insert(bytes.end(), full.GetStr(), full.GetStr() + length);
    }
    std::vector<std::uint8_t> bytes;
};

// Reads numbers and texts from a block, checking every length first; once a read fails every
// later one fails too.
class DropBlockReader {
public:
    explicit DropBlockReader(std::span<const std::uint8_t> block) : bytes(block) {}

    // The block's head: true when it is of the kind and made by this process.
    bool ReadHead(std::uint16_t kind) {
        // The size check covers the entire head (4 + 2 + 2 + 8 = 16 bytes) and must come before
        // the comparison, which reads from the block without a check of its own.
        if (bytes.size() < kDropHeadBytes ||
            !std::equal(std::begin(kDropMagic), std::end(kDropMagic), bytes.begin()))
            return false;
        at = 4;
        // The operands run left to right, so the fields are read in layout order.
        return Get(2) == kDropVersion && Get(2) == kind && Get(8) == DropDataSender() && good;
    }
    std::uint64_t Get(int width) {
        // The position never passes the end, so the unsigned subtraction can't wrap. A failed read
        // answers 0, which can also be a valid value, so callers must ask Good where 0 would be
        // accepted.
        if (!good || bytes.size() - at < static_cast<std::size_t>(width)) {
            good = false;
            return 0;
        }
        const std::uint64_t value = byteorder::GetBE(bytes.data() + at, width);
        at += static_cast<std::size_t>(width);
        return value;
    }
    // The bytes FF FF FF FF become -1, which the lower bounds checked by the callers then refuse.
    std::int32_t GetSigned() { return static_cast<std::int32_t>(Get(4)); }
    bool GetPath(DirEntry& path) {
        const std::size_t length = static_cast<std::size_t>(Get(2));
        // Length 0 fails too, so one entry with an empty path refuses its entire block.
        if (!good || length == 0 || length > kDropMaxPath || bytes.size() - at < length) {
            good = false;
            return false;
        }
        const std::string text(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        path = DirEntry(SString(text.c_str()));
        return true;
    }
    // How many numbers of 4 bytes the rest of the block can hold.
    std::size_t RoomForNumbers() const { return (bytes.size() - at) / 4; }
    bool Good() const { return good; }
    bool AtEnd() const { return at == bytes.size(); }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool good = true;
};

// A list of numbers of the block: count, then the numbers, each at least `least`. False when
// the count is 0, exceeds the block or a number is below `least`.
bool ReadDropNumbers(DropBlockReader& reader, std::int32_t least,
                     std::vector<std::int32_t>& numbers) {
    const std::uint64_t count = reader.Get(4);
    // The count is held against the remaining bytes before resize allocates: with 12 bytes left, a
    // count of 4 is refused since only 3 numbers fit.
    if (!reader.Good() || count == 0 || count > reader.RoomForNumbers())
        return false;
    numbers.resize(static_cast<std::size_t>(count));
    for (std::int32_t& number : numbers) {
        number = reader.GetSigned();
        if (number < least)
            return false;
    }
    return reader.Good();
}

} // namespace

std::uint64_t DropDataSender() {
    // Drawn once and then fixed for the process, so blocks made at different times still match.
    // Two 32-bit draws fill the halves, and a 0 is drawn again.
    static const std::uint64_t token = [] {
        std::random_device device;
        std::uint64_t value = 0;
        while (value == 0)
            value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        return value;
    }();
    return token;
}

GamesDropData::GamesDropData(const GameCollection& games) {
    DropBlockWriter writer(kDropGames);
    writer.Put(static_cast<std::uint32_t>(games.GetCount()), 4);
    for (std::int32_t i = 0; i < games.GetCount(); ++i) {
        const GameCollectionItem& entry = games.GetAt(i);
        writer.PutPath(entry.GetPath());
        // A range entry is recognised only by being neither of the other forms, so it comes last.
        // With a 20-byte path it takes 2 + 20 + 1 + 4 + 4 = 31 bytes.
        if (entry.IsWholeDatabase()) {
            writer.Put(kDropWhole, 1);
        } else if (const SortedLONGArr* list = entry.GetList()) {
            writer.Put(kDropList, 1);
            writer.Put(static_cast<std::uint32_t>(list->GetCount()), 4);
            for (std::int32_t k = 0; k < list->GetCount(); ++k)
                writer.Put(static_cast<std::uint32_t>(*list->At(k)), 4);
        } else {
            writer.Put(kDropRange, 1);
            writer.Put(static_cast<std::uint32_t>(entry.GetFirst()), 4);
            writer.Put(static_cast<std::uint32_t>(entry.GetLast()), 4);
        }
    }
    bytes = std::move(writer.bytes);
}

std::unique_ptr<GameCollection> GamesDropData::MakeCollection() const {
    DropBlockReader reader(bytes);
    if (!reader.ReadHead(kDropGames))
        return nullptr;
    const std::uint64_t count = reader.Get(4);
    // A count above kMaxEntries is refused here because the Add methods would silently ignore the
    // surplus entries.
    if (!reader.Good() || count == 0 || count > std::uint64_t(GameCollection::kMaxEntries))
        return nullptr;
    auto games = std::make_unique<GameCollection>();
    std::vector<std::int32_t> numbers;
    for (std::uint64_t i = 0; i < count; ++i) {
        DirEntry path;
        if (!reader.GetPath(path))
            return nullptr;
        const std::uint64_t form = reader.Get(1);
        if (form == kDropWhole) {
            games->AddWholeDatabase(path);
        } else if (form == kDropRange) {
            const std::int32_t first = reader.GetSigned();
            const std::int32_t last = reader.GetSigned();
            // The ends are inclusive, so a range 5 to 5 is valid and names one game.
            if (!reader.Good() || first < 1 || last < first)
                return nullptr;
            games->AddRange(path, first, last);
        } else if (form == kDropList) {
            if (!ReadDropNumbers(reader, 1, numbers))
                return nullptr;
            SortedLONGArr list;
            for (std::int32_t number : numbers)
                list.Append(number);
            games->AddGames(path, list);
        } else {
            return nullptr;
        }
    }
    // Needed although the steps above check too: a missing form byte reads as 0, the
    // whole-database form, and after the last entry only this test refuses it. Surplus bytes are
    // refused as well.
    if (!reader.Good() || !reader.AtEnd())
        return nullptr;
    return games;
}

LibItemDropData::LibItemDropData(const DirEntry& database, std::int32_t kindBit,
                                 const std::vector<std::int32_t>& items) {
    DropBlockWriter writer(kDropLibItems);
    writer.PutPath(database);
    writer.Put(static_cast<std::uint32_t>(kindBit), 4);
    writer.Put(static_cast<std::uint32_t>(items.size()), 4);
    for (std::int32_t item : items)
        writer.Put(static_cast<std::uint32_t>(item), 4);
    bytes = std::move(writer.bytes);
}

bool LibItemDropData::Read(DirEntry& database, std::int32_t& kindBit,
                           std::vector<std::int32_t>& items) const {
    DropBlockReader reader(bytes);
    DirEntry path;
    if (!reader.ReadHead(kDropLibItems) || !reader.GetPath(path))
        return false;
    const std::uint64_t kind = reader.Get(4);
    // Exactly one kind bit is accepted, so 3 is refused, and so is the 0 that a failed Get
    // answers.
    if (kind != 1 && kind != 2 && kind != 4 && kind != 8 && kind != 16)
        return false;
    std::vector<std::int32_t> numbers;
    if (!ReadDropNumbers(reader, 0, numbers) || !reader.AtEnd())
        return false;
    // Reading into locals up to here is what keeps the outputs untouched on a refusal.
    database = path;
    kindBit = static_cast<std::int32_t>(kind);
    items = std::move(numbers);
    return true;
}

std::unique_ptr<GameCollection> LibItemDropData::MakeCollection() const {
    DirEntry database;
    std::int32_t kindBit = 0;
    std::vector<std::int32_t> items;
    if (!Read(database, kindBit, items))
        return nullptr;
    return GameCollection::FromLibraryItems(database, kindBit, items);
}

MovesDropData::MovesDropData(std::uint32_t dragSerial) {
    DropBlockWriter writer(kDropMoves);
    writer.Put(dragSerial, 4);
    bytes = std::move(writer.bytes);
}

bool MovesDropData::Read(std::uint32_t& dragSerial) const {
    DropBlockReader reader(bytes);
    if (!reader.ReadHead(kDropMoves))
        return false;
    const std::uint64_t serial = reader.Get(4);
    // A serial of 0 may be real or come from a failed read, so Good decides, not the value.
    if (!reader.Good() || !reader.AtEnd())
        return false;
    dragSerial = static_cast<std::uint32_t>(serial);
    return true;
}

std::unique_ptr<GameCollection> MakeCollectionFromDrop(const DropFormatReader& drop) {
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<GameCollection> games;
    // A games block that is offered but refused ends the search: the library format is asked for
    // only when the games format isn't offered.
    if (drop(GamesDropData::kFormat, bytes))
        games = GamesDropData(std::move(bytes)).MakeCollection();
    else if (drop(LibItemDropData::kFormat, bytes))
        games = LibItemDropData(std::move(bytes)).MakeCollection();
    if (games != nullptr && games->GetCount() == 0)
        games.reset();
    return games;
}
