#include "app/db/filerzg.h"

#include "app/chess/gameheader.h"
#include "app/core/byteorder.h"
#include "app/db/filestatus.h"

#include <algorithm>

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
} // namespace

FileRzg::FileRzg(const SString& databasePath, const SString& extension, bool create)
    : FileIO(databasePath, extension, create, kCacheSize, kBackStep, 1) {
    OpenProlog();
}

void FileRzg::OpenProlog() {
    state = GetStatus();
    DataFileProlog prolog;
    if (state == EC_CREATED)
        state = WriteNewFileProlog(*this, prolog) ? EC_OK : EC_BAD_PROLOG;
    if (state != EC_OK)
        return;
    if (!ReadFileProlog(*this, prolog)) {
        state = EC_BAD_PROLOG;
        return;
    }
    prologLength = prolog.prologLength;
    endOfData = prolog.EndOfData();
    wastedBytes = prolog.WastedBytes();
}

std::int32_t FileRzg::SetEndOfData(std::int64_t position) {
    CritSecGuard guard(GetLock());
    position = std::max<std::int64_t>(position, DataFileProlog::kCurrentLength);
    const std::int32_t result = UpdateFileProlog(*this, prologLength, false, position);
    if (result == EC_OK)
        endOfData = position;
    return result;
}

std::int32_t FileRzg::SetWastedBytes(std::int64_t count) {
    CritSecGuard guard(GetLock());
    const std::int32_t result = UpdateFileProlog(*this, prologLength, true, count);
    if (result == EC_OK)
        wastedBytes = count;
    return result;
}

bool FileRzg::ReadHead(std::int64_t position, std::uint8_t* head, std::int32_t length) {
    return position >= 0 && position + length <= endOfData &&
           Read64(head, static_cast<std::uint64_t>(position), length) == 0;
}

std::int32_t FileRzg::ReadRecordLength(std::int64_t position) {
    std::uint8_t head[4] = {};
    if (!ReadHead(position, head, 4))
        return -1;
    return static_cast<std::int32_t>(byteorder::GetBE24(head + 1));
}

std::int32_t FileRzg::GetStoredVariant(const GameHeader& header) {
    if ((header.GetContentFlags() & kVariantFlag) == 0)
        return 0;
    std::uint8_t head[4] = {};
    if (!ReadHead(header.GetGamePosition(), head, 4))
        return 0;
    const int kind = head[0] & 0x3F;
    return kind >= 8 && kind <= 15 ? (kind - 8) / 2 + 1 : 0;
}

bool FileRzg::IsHtmlText(const GameHeader& header) {
    std::uint8_t head[6] = {};
    if (!ReadHead(header.GetGamePosition(), head, 6))
        return false;
    return head[0] == kTextKind && byteorder::GetLE16(head + 4) == kHtmlTextVersion;
}
