#pragma once
// The header-extension file of a native database: a 32-byte little-endian header and one
// extension record per item, of the file's own version and record size.
#include "app/core/feedback/feedbackobject.h"
#include "app/db/files/fileio.h"
#include "framework/base/link.h"

#include <cstdint>
#include <memory>

class GameHeaderExt;
class FileRzhExtend;

// The state of the record copy loop: the target file and the first error.
class AdaptRecordSizeLoopObject : public LoopObject {
public:
    FileRzhExtend* target = nullptr; // not owned
    std::int32_t firstError = 0;
};

class FileRzhExtend : public FileIO, public LinkHdl {
public:
    // Size of the file header.
    static constexpr std::uint32_t kHeaderSize = 32;
    // Version and record size of the files this program creates.
    static constexpr std::int32_t kCurrentVersion = 8;
    static constexpr std::int32_t kCurrentRecordSize = 78;

    // The member file "rzj" of the database; see GetState.
    FileRzhExtend(const SString& databasePath, bool create);
    // The member file with the given extension; see GetState.
    FileRzhExtend(const SString& databasePath, const SString& extension, bool create);

    // 0 usable; 1 missing (or a header that cannot be right); 12 header write failed;
    // 13 header read failed.
    std::int32_t GetState() const { return state; }
    // The record version of the file.
    std::int32_t GetVersion() const { return version; }
    // Bytes per record.
    std::int32_t GetRecordSize() const { return recordSize; }
    // Records in the file.
    std::int32_t GetRecordCount() const { return recordCount; }

    // Reads or writes the header by the open state; answers the state.
    std::int32_t Open();
    // Opening the file's handle in a mode stays callable beside the header step.
    using FileIO::Open;
    // Reads the 32 header bytes; EC_OK or EC_READ_FAILED.
    std::int32_t ReadHeader();
    // Writes the 32 header bytes; EC_OK or EC_WRITE_FAILED.
    std::int32_t WriteHeader();
    // Reads and decodes record n (1-based); EC_OK or EC_READ_FAILED (also when the state is
    // not EC_OK).
    std::int32_t ReadRecord(std::int32_t n, GameHeaderExt& extension);
    // Encodes and writes record n; EC_OK or EC_WRITE_FAILED (also when the state is not EC_OK).
    std::int32_t WriteRecord(std::int32_t n, const GameHeaderExt& extension);
    // Appends the record and rewrites the header; EC_OK or EC_WRITE_FAILED.
    std::int32_t AppendRecord(const GameHeaderExt& extension);
    // While on, AppendRecord keeps the new count in memory until CommitRecordCount.
    void DeferRecordCount(bool on) { deferCount = on; }
    // Stores the count held in memory; EC_OK or EC_WRITE_FAILED.
    std::int32_t CommitRecordCount() { return WriteHeader(); }
    // Appends default records until the file holds n; 0 or the first error.
    std::int32_t FillTo(std::int32_t n);
    // True when records have at least the current size.
    bool HasCurrentRecordSize() const;
    // Copies every record into the target at its record size; 0 or the first error (also 2
    // when the copy was cancelled).
    std::int32_t CopyRecordsTo(FileRzhExtend& target);
    // Replaces the old file (which this call deletes) by one of the current record size and
    // answers the reopened file. The old file on disk is replaced only after a complete copy;
    // otherwise the old file is reopened and answered and the temporary file removed.
    static std::unique_ptr<FileRzhExtend>
    RebuildWithCurrentSize(std::unique_ptr<FileRzhExtend> old);

private:
    long CopyOneRecord(void* argument);
    bool RecordPosition(std::int32_t n, std::uint64_t& position) const;

    std::int32_t state = 1;
    std::int32_t version = 0;
    std::int32_t recordSize = 0;
    std::int32_t recordCount = 0;
    bool deferCount = false;
    AdaptRecordSizeLoopObject* copyLoop = nullptr; // the running copy, not owned
};
