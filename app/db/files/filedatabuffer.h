#pragma once
// A file of equal-sized records behind a 512-byte prolog naming the file's kind, the record
// size and the record count; records are exchanged as DataBuffer contents.
#include "app/db/files/fileio.h"

#include <cstdint>

class DataBuffer;
class DirEntry;

// Prolog layout (little-endian), offset: field
//   0  kind (unsigned 32)        4  record size (signed 32)   8  record count (signed 32)
//  12  user value (unsigned 32) 16  reserved word, 0          20  492 reserved bytes (zeros)
// Record n (1 .. count) starts at 512 + (n - 1) × record size.
// Every file operation runs only while the prolog is valid (read successfully or just created).
class FileDatabuffer : public FileIO {
public:
    // Size of the prolog in bytes.
    static constexpr std::int32_t kPrologSize = 512;

    // Opens or creates the file (no buffer window) and checks or writes the prolog; the
    // outcome is GetStatus: EC_OK, EC_BAD_PROLOG (prolog damaged), EC_READ_FAILED (prolog
    // unreadable) or EC_WRONG_KIND (other kind).
    FileDatabuffer(const DirEntry& path, std::int32_t recordSize, std::uint32_t expectedKind,
                   bool create, const SString& extension);

    // 1 while the prolog is not valid; otherwise FileIO::Open.
    std::int32_t Open(std::int32_t mode) override;
    // Reads record n (1 .. count) into the data area of buffer; EC_OK or EC_READ_FAILED.
    std::int32_t ReadRecord(std::int32_t n, DataBuffer& buffer);
    // Writes record n (1 .. count) from the data area (zero-padded to the record size); EC_OK or
    // EC_WRITE_FAILED.
    std::int32_t WriteRecord(std::int32_t n, const DataBuffer& buffer);
    // Appends a record and writes the prolog; 1 (prolog not valid), 12, or the prolog's result.
    std::int32_t AppendRecord(const DataBuffer& buffer);
    // Appends records until the count reaches n or an append fails.
    void Grow(std::int32_t n);
    // Stores the user value and writes the prolog.
    void SetUserValue(std::uint32_t value);
    // Reads the prolog; EC_OK, EC_READ_FAILED (unreadable) or EC_BAD_PROLOG (sizes that do not fit
    // the file).
    std::int32_t ReadProlog();
    // Writes the prolog; EC_OK, EC_BAD_PROLOG (not valid) or EC_WRITE_FAILED.
    std::int32_t WriteProlog();
    // Writes the prolog, then closes.
    std::int32_t Close();

    // Outcome of construction (codes above).
    std::int32_t GetStatus() const { return status; }
    // The record count.
    std::int32_t GetCount() const { return count; }
    // The record size.
    std::int32_t GetRecordSize() const { return recordSize; }
    // The user value kept for the owner.
    std::uint32_t GetUserValue() const { return userValue; }
    // The kind stored in the prolog.
    std::uint32_t GetKind() const { return kind; }
    // Whether the prolog is valid.
    bool IsPrologValid() const { return prologValid; }

private:
    std::uint64_t RecordOffset(std::int32_t n) const;

    std::uint32_t kind = 0;
    std::int32_t recordSize = 0;
    std::int32_t count = 0;
    std::uint32_t userValue = 1;
    std::uint32_t reserved = 0;
    bool prologValid = false;
    std::int32_t status = 0;
};
