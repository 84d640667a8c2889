#include "app/db/members/filerzk.h"

#include "app/chess/gameheader.h"
#include "app/chess/gameheaderext.h"
#include "app/chess/headertagtexts.h"
#include "app/core/data/byteorder.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <cstdio>

namespace {

// The file's first bytes; a file that begins otherwise holds no tag texts.
constexpr char kRzkMagic[4] = {'R', 'Z', 'K', '1'};
// Bytes before a record's tags: its length (4), then the count of its tags (2).
constexpr std::size_t kRzkLengthBytes = 4;
constexpr std::size_t kRzkCountBytes = 2;
// The longest name and value a record holds, and the most tags.
constexpr std::size_t kRzkLongestName = 0xFF;
constexpr std::size_t kRzkLongestValue = 0xFFFF;
constexpr std::size_t kRzkMostTags = 0xFFFF;
// The largest place of a record the link's two 16-bit values name: the first holds the high
// half plus one, so that it is never 0 (an item whose first value is 0 is not stored).
constexpr std::uint64_t kRzkLargestPlace = (std::uint64_t{0xFFFE} << 16) | 0xFFFF;

// A record's check: FNV-1a over its tag bytes, as eight hexadecimal digits in the link's text.
std::string RzkCheckText(std::string_view bytes) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", HeaderTagTexts::Check(bytes));
    return text;
}

// The link items of an extension.
ExtensionItem* RzkLinkItem(GameHeaderExt& extension) {
    for (ExtensionItem* item : {&extension.item1, &extension.item2})
        if (item->code == static_cast<std::uint32_t>(FileRzk::kLinkCode) && item->value1 != 0)
            return item;
    return nullptr;
}

const ExtensionItem* RzkLinkItem(const GameHeaderExt& extension) {
    return RzkLinkItem(const_cast<GameHeaderExt&>(extension));
}

std::uint64_t RzkPlaceOf(const ExtensionItem& link) {
    return (std::uint64_t{link.value1} - 1) << 16 | link.value2;
}

void RzkAppendLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

FileRzk::FileRzk(const SString& databasePath) : path(databasePath) {}

FileRzk::~FileRzk() {
    Flush();
}

// File layout (little-endian): "RZK1", then one record per stored game's tags, in the order
// stored:
//   0 length n of the rest (4) | 4 tag count c (2) | then c tags:
//   0 kind (1: 0 from the fields, 1 kept, 2 no field's) | 1 name length a (1) | 2 name (a)
//   | 2 + a value length v (2) | 4 + a value (v) | for kind 1: 4 + a + v fields check (4)
// A game's extension names its record by place (the offset of its length) and check.
std::string FileRzk::RecordBytes(const HeaderTagTexts& texts, int& leftOut) {
    std::string bytes;
    std::size_t count = 0;
    RzkAppendLE(bytes, 0, static_cast<int>(kRzkCountBytes));
    for (const HeaderTagTexts::Tag& tag : texts.tags) {
        if (tag.name.size() > kRzkLongestName || tag.value.size() > kRzkLongestValue ||
            count == kRzkMostTags) {
            leftOut += tag.kind == HeaderTagTexts::Kind::kFromFields ? 0 : 1;
            continue;
        }
        bytes += static_cast<char>(tag.kind);
        bytes += static_cast<char>(tag.name.size());
        bytes += tag.name;
        RzkAppendLE(bytes, static_cast<std::uint32_t>(tag.value.size()), 2);
        bytes += tag.value;
        if (tag.kind == HeaderTagTexts::Kind::kKept)
            RzkAppendLE(bytes, tag.fieldsCheck, 4);
        ++count;
    }
    bytes[0] = static_cast<char>(count & 0xFF);
    bytes[1] = static_cast<char>(count >> 8);
    return bytes;
}

bool FileRzk::ReadRecord(std::string_view bytes, HeaderTagTexts& texts) {
    texts.tags.clear();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (bytes.size() < kRzkCountBytes)
        return false;
    const std::size_t count = byteorder::GetLE16(data);
    std::size_t at = kRzkCountBytes;
    for (std::size_t i = 0; i < count; ++i) {
        if (at + 2 > bytes.size() || data[at] > 2)
            break;
        HeaderTagTexts::Tag tag;
        tag.kind = static_cast<HeaderTagTexts::Kind>(data[at]);
        const std::size_t nameLength = data[at + 1];
        const std::size_t valueAt = at + 2 + nameLength + 2;
        if (valueAt > bytes.size())
            break;
        const std::size_t valueLength = byteorder::GetLE16(data + valueAt - 2);
        const std::size_t end =
            valueAt + valueLength + (tag.kind == HeaderTagTexts::Kind::kKept ? 4 : 0);
        if (end > bytes.size())
            break;
        tag.name.assign(bytes.substr(at + 2, nameLength));
        tag.value.assign(bytes.substr(valueAt, valueLength));
        if (tag.kind == HeaderTagTexts::Kind::kKept)
            tag.fieldsCheck = byteorder::GetLE32(data + valueAt + valueLength);
        texts.tags.push_back(std::move(tag));
        at = end;
    }
    if (texts.tags.size() != count || at != bytes.size()) {
        texts.tags.clear();
        return false;
    }
    return true;
}

bool FileRzk::OpenForReading() {
    if (opened)
        return readable;
    opened = true;
    file = std::make_unique<FileIO>(path, SString("rzk"), false, 0, 0, 0);
    if (file->GetStatus() == EC_MISSING) {
        file.reset();
        return false;
    }
    fileSize = file->GetSize64();
    char magic[sizeof(kRzkMagic)] = {};
    readable = fileSize >= sizeof(kRzkMagic) && file->Read64(magic, 0, sizeof(magic)) == 0 &&
               std::equal(kRzkMagic, kRzkMagic + sizeof(kRzkMagic), magic);
    // Not a file of tag texts: it is left as it is, and nothing is added to it.
    writeFailed = !readable;
    return readable;
}

bool FileRzk::NamesRecord(const GameHeaderExt& extension) {
    return RzkLinkItem(extension) != nullptr;
}

int FileRzk::StoreTagTexts(GameHeader& header) {
    GameHeaderExt& extension = header.extension;
    ExtensionItem* link = RzkLinkItem(extension);
    if (header.tagTexts.tags.empty()) {
        if (link != nullptr)
            *link = ExtensionItem();
        return 0;
    }
    int leftOut = 0;
    const std::string bytes = RecordBytes(header.tagTexts, leftOut);
    const std::string check = RzkCheckText(bytes);
    // The record the extension names already holds these tags in this file: nothing to write.
    // An extension copied from another database names a record of that database's file.
    std::string stored;
    if (link != nullptr && check == link->text.GetStr() &&
        RecordBytesAt(RzkPlaceOf(*link), stored) && stored == bytes)
        return leftOut;
    if (link == nullptr)
        for (ExtensionItem* item : {&extension.item1, &extension.item2})
            if (item->value1 == 0) {
                link = item;
                break;
            }
    OpenForReading();
    // A new file begins with its magic, which the first write puts before the records.
    const std::uint64_t place =
        std::max<std::uint64_t>(fileSize, sizeof(kRzkMagic)) + unwritten.size();
    if (link == nullptr || writeFailed || place > kRzkLargestPlace) {
        if (link != nullptr && link->code == static_cast<std::uint32_t>(kLinkCode))
            *link = ExtensionItem();
        return header.tagTexts.ValueCount();
    }
    RzkAppendLE(unwritten, static_cast<std::uint32_t>(bytes.size()),
                static_cast<int>(kRzkLengthBytes));
    unwritten += bytes;
    link->code = static_cast<std::uint32_t>(kLinkCode);
    link->value1 = static_cast<std::uint16_t>((place >> 16) + 1);
    link->value2 = static_cast<std::uint16_t>(place & 0xFFFF);
    link->text = SString(check.c_str());
    return leftOut;
}

bool FileRzk::RecordBytesAt(std::uint64_t place, std::string& bytes) {
    bytes.clear();
    if (!OpenForReading() && unwritten.empty())
        return false;
    if (place >= fileSize) {
        // A record stored since the last write is still in memory.
        const std::uint64_t first = std::max<std::uint64_t>(fileSize, sizeof(kRzkMagic));
        if (place < first || place - first + kRzkLengthBytes > unwritten.size())
            return false;
        const auto at = static_cast<std::size_t>(place - first);
        const std::size_t length =
            byteorder::GetLE32(reinterpret_cast<const std::uint8_t*>(unwritten.data() + at));
        if (length > unwritten.size() - at - kRzkLengthBytes)
            return false;
        bytes = unwritten.substr(at + kRzkLengthBytes, length);
        return true;
    }
    std::uint8_t head[kRzkLengthBytes] = {};
    if (place < sizeof(kRzkMagic) || place + kRzkLengthBytes > fileSize ||
        file->Read64(head, place, static_cast<std::int32_t>(kRzkLengthBytes)) != 0)
        return false;
    const std::size_t length = byteorder::GetLE32(head);
    if (length > fileSize - place - kRzkLengthBytes)
        return false;
    bytes.resize(length);
    return length == 0 || file->Read64(bytes.data(), place + kRzkLengthBytes,
                                       static_cast<std::int32_t>(length)) == 0;
}

void FileRzk::LoadTagTexts(GameHeader& header) {
    header.tagTexts.tags.clear();
    const ExtensionItem* link = RzkLinkItem(header.extension);
    std::string bytes;
    // Only the record the link was made for is the game's: another one is no part of it.
    if (link != nullptr && RecordBytesAt(RzkPlaceOf(*link), bytes) &&
        RzkCheckText(bytes) == link->text.GetStr())
        ReadRecord(bytes, header.tagTexts);
}

std::int32_t FileRzk::Flush() {
    if (unwritten.empty())
        return writeFailed ? EC_WRITE_FAILED : EC_OK;
    if (!file) {
        file = std::make_unique<FileIO>(path, SString("rzk"), true, 0, 0, 0);
        fileSize = 0;
    }
    if (fileSize == 0) {
        unwritten.insert(0, kRzkMagic, sizeof(kRzkMagic));
        file->SetSize(0);
    }
    const bool written =
        file->Open(2) == EC_OK &&
        file->Write64(unwritten.data(), fileSize, static_cast<std::int32_t>(unwritten.size())) == 0;
    file->Close();
    if (!written) {
        // The records kept in memory are lost with the write; later ones are not kept.
        writeFailed = true;
        unwritten.clear();
        return EC_WRITE_FAILED;
    }
    fileSize += unwritten.size();
    readable = true;
    unwritten.clear();
    return EC_OK;
}
