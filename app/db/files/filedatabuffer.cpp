/*
 * Keeps fixed-size records, numbered from 1, behind a little-endian prolog that holds their kind,
 * size and count. The constructor reads the prolog of an existing file or writes one for a new
 * file. From then on prologValid decides whether Open, AppendRecord and WriteProlog do anything,
 * while the prolog fields in memory are written back after each append, on a new user value and on
 * Close.
 */
#include "app/db/files/filedatabuffer.h"

#include "app/core/data/byteorder.h"
#include "app/core/data/databuffer.h"
#include "app/core/log/programlog.h"
#include "app/db/files/filestatus.h"
#include "framework/base/direntry.h"

#include <algorithm>
#include <vector>

FileDatabuffer::FileDatabuffer(const DirEntry& path, std::int32_t recordSize,
                               std::uint32_t expectedKind, bool create, const SString& extension)
    : FileIO(path.GetFull(), extension, create, 0, 0, 0), recordSize(recordSize) {
    if (status_ == EC_OK) {
        status = ReadProlog();
        // A wrong kind shows in status alone: prologValid stays true, so callers have to check
        // status.
        if (status == EC_OK && kind != expectedKind)
            status = EC_WRONG_KIND;
    } else if (status_ == EC_CREATED) {
        kind = expectedKind;
        count = 0;
        // Must be set before WriteProlog, which refuses to write otherwise.
        prologValid = true;
        LogAdd(SString("Created File: ") + GetPath());
        status = WriteProlog();
    }
    if (status != EC_OK)
        LogAdd(GetPath() + ", err=" + SString(status));
}

std::int32_t FileDatabuffer::Open(std::int32_t mode) {
    if (!prologValid)
        return 1;
    return FileIO::Open(mode);
}

std::uint64_t FileDatabuffer::RecordOffset(std::int32_t n) const {
    // With 100-byte records, record 3 starts 200 bytes after the prolog. Callers rule out n below
    // 1, which would wrap to a huge offset.
    return kPrologSize + std::uint64_t(n - 1) * std::uint64_t(recordSize);
}

std::int32_t FileDatabuffer::ReadRecord(std::int32_t n, DataBuffer& buffer) {
    if (n < 1 || recordSize <= 0)
        return EC_READ_FAILED;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(recordSize));
    if (Read64(bytes.data(), RecordOffset(n), recordSize) != 0)
        return EC_READ_FAILED;
    // The buffer is touched only after a successful read, so a failure leaves its old content.
    buffer.Clear();
    buffer.Write(bytes.data(), recordSize);
    buffer.Rewind();
    return 0;
}

std::int32_t FileDatabuffer::WriteRecord(std::int32_t n, const DataBuffer& buffer) {
    if (n < 1 || recordSize <= 0)
        return EC_WRITE_FAILED;
    // The data area may be shorter than a record: the rest is written as zeros.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(recordSize), 0);
    // Longer data is cut: of 80 bytes, a 64-byte record keeps the first 64.
    const std::int32_t length = std::min(buffer.GetDataLength(), recordSize);
    if (length > 0)
        std::copy(buffer.GetData(), buffer.GetData() + length, bytes.begin());
    return Write64(bytes.data(), RecordOffset(n), recordSize) != 0 ? EC_WRITE_FAILED : 0;
}

std::int32_t FileDatabuffer::AppendRecord(const DataBuffer& buffer) {
    if (!prologValid)
        return EC_BAD_PROLOG;
    // The record goes in before the count rises, so a failed write leaves the count alone and the
    // next append reuses the number.
    if (WriteRecord(count + 1, buffer) != 0)
        return EC_WRITE_FAILED;
    ++count;
    return WriteProlog();
}

void FileDatabuffer::Grow(std::int32_t n) {
    DataBuffer empty;
    // Stops at the first failed append; count then tells how far it got.
    while (count < n && AppendRecord(empty) == 0) {
    }
}

void FileDatabuffer::SetUserValue(std::uint32_t value) {
    userValue = value;
    WriteProlog();
}

std::int32_t FileDatabuffer::ReadProlog() {
    prologValid = true;
    std::uint8_t prolog[kPrologSize];
    if (Read(prolog, 0, kPrologSize) != 0) {
        prologValid = false;
        LogAdd(SString("Read Prolog Error: ") + GetPath());
        return EC_READ_FAILED;
    }
    const auto storedSize = static_cast<std::int32_t>(byteorder::GetLE32(prolog + 4));
    const auto storedCount = static_cast<std::int32_t>(byteorder::GetLE32(prolog + 8));
    // Sizes that cannot describe this file make the prolog not valid.
    const std::uint64_t need = kPrologSize + std::uint64_t(std::max(storedCount, 0)) *
                                                 std::uint64_t(std::max(storedSize, 0));
    // Three records of 100 bytes need the prolog plus 300 bytes; a longer file is accepted. The
    // fields are assigned only after this test, so a rejected prolog leaves recordSize and count
    // unchanged.
    if (storedSize <= 0 || storedCount < 0 || need > GetSize64()) {
        prologValid = false;
        return EC_BAD_PROLOG;
    }
    kind = byteorder::GetLE32(prolog);
    recordSize = storedSize;
    count = storedCount;
    userValue = byteorder::GetLE32(prolog + 12);
    reserved = byteorder::GetLE32(prolog + 16);
    return 0;
}

std::int32_t FileDatabuffer::WriteProlog() {
    if (!prologValid) {
        LogAdd(GetPath() + ", prolog not written, not valid");
        return EC_BAD_PROLOG;
    }
    std::uint8_t prolog[kPrologSize] = {};
    byteorder::PutLE32(prolog, kind);
    byteorder::PutLE32(prolog + 4, static_cast<std::uint32_t>(recordSize));
    byteorder::PutLE32(prolog + 8, static_cast<std::uint32_t>(count));
    byteorder::PutLE32(prolog + 12, userValue);
    byteorder::PutLE32(prolog + 16, reserved);
    return Write(prolog, 0, kPrologSize) != 0 ? EC_WRITE_FAILED : 0;
}

std::int32_t FileDatabuffer::Close() {
    // Needs the file still open, so it comes first. With a prolog that is not valid it only logs,
    // and the stored bytes stay untouched.
    WriteProlog();
    return FileIO::Close();
}
