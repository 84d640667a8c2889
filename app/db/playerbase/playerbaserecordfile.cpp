#include "app/db/playerbase/playerbaserecordfile.h"

#include "app/core/data/byteorder.h"
#include "app/db/files/fileio.h"
#include "app/db/files/filestatus.h"
#include "app/db/playerbase/scramblebytes.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr std::int32_t kMemberBufferSize = 64 * PlayerBaseRecordFile::kRecordSize;
constexpr std::int32_t kOutside = 5;
constexpr std::int32_t kInError = 7;
constexpr std::int32_t kClosed = 4;

struct TextField {
    std::size_t offset;
    std::size_t size;
};
constexpr TextField kCodeField{0, 4};
constexpr TextField kNameField{4, 40};
constexpr TextField kTextField{44, 30};

SString ReadText(const std::uint8_t* bytes, TextField field) {
    const auto* chars = reinterpret_cast<const char*>(bytes + field.offset);
    const std::size_t length =
        static_cast<std::size_t>(std::find(chars, chars + field.size - 1, '\0') - chars);
    return SString(chars, 0, static_cast<unsigned>(length), true);
}

void WriteText(std::uint8_t* bytes, TextField field, const SString& text) {
    const std::size_t length = std::min<std::size_t>(text.Len(), field.size - 1);
    std::memcpy(bytes + field.offset, text.GetStr(), length);
}
} // namespace

PlayerBaseRecordFile::PlayerBaseRecordFile(const DirEntry& path) : path_(path) {
    try {
        file_ = std::make_unique<FileIO>(path.GetFull(), false, kMemberBufferSize, 0, 0);
    } catch (const std::bad_alloc&) {
        error_ = EC_NO_MEMORY;
        return;
    }
    error_ = file_->GetStatus();
    if (error_ != EC_OK && error_ != EC_CREATED)
        return;
    error_ = EC_OK;
    PlayerBaseRecord header;
    error_ = ReadRecord(0, header);
    if (error_ == EC_OK) {
        recordCount_ = header.valueA;
        valueB_ = header.valueB;
        valueC_ = header.valueC;
    }
}

PlayerBaseRecordFile::~PlayerBaseRecordFile() {
    file_.reset();
    error_ = kClosed;
}

std::int32_t PlayerBaseRecordFile::ReadRecord(std::int32_t n, PlayerBaseRecord& record) {
    if (n < 0 || static_cast<std::uint32_t>(n) > recordCount_)
        return kOutside;
    if (error_ != EC_OK || !file_)
        return kInError;
    std::uint8_t bytes[kRecordSize];
    const std::int32_t result = file_->Read64(bytes, std::uint64_t(n) * kRecordSize, kRecordSize);
    if (result != EC_OK)
        return result;
    ScrambleBytes(bytes, kRecordSize, kPlayerBaseRecordSeed);
    record.code = ReadText(bytes, kCodeField);
    record.name = ReadText(bytes, kNameField);
    record.text = ReadText(bytes, kTextField);
    record.valueA = byteorder::GetLE32(bytes + 74);
    record.valueB = byteorder::GetLE32(bytes + 78);
    record.valueC = byteorder::GetLE32(bytes + 82);
    record.valueD = byteorder::GetLE16(bytes + 86);
    record.valueE = bytes[88];
    return EC_OK;
}

void PlayerBaseRecordFile::ToBytes(const PlayerBaseRecord& record, std::uint8_t* bytes) {
    std::memset(bytes, 0, kRecordSize);
    WriteText(bytes, kCodeField, record.code);
    WriteText(bytes, kNameField, record.name);
    WriteText(bytes, kTextField, record.text);
    byteorder::PutLE32(bytes + 74, record.valueA);
    byteorder::PutLE32(bytes + 78, record.valueB);
    byteorder::PutLE32(bytes + 82, record.valueC);
    byteorder::PutLE16(bytes + 86, record.valueD);
    bytes[88] = record.valueE;
    ScrambleBytes(bytes, kRecordSize, kPlayerBaseRecordSeed);
}
