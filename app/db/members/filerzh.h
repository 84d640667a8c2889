#pragma once
// The header file of a native database: an array of fixed-length records whose record 0 is the
// file header record and whose record n is the header record of item n.
#include "app/chess/headerrecord.h"
#include "app/db/files/fileio.h"

#include <cstdint>

class GameHeader;

class FileRzh : public FileIO {
public:
    // Bytes of one record buffer; record lengths above this make the file unusable.
    static constexpr std::int32_t kMaxRecordLength = 128;
    // Records end below this position: record positions are 32-bit signed file offsets.
    static constexpr std::uint64_t kPositionLimit = 0x7FFFFFFF;

    // Opens (or, with create, creates) the member file with the extension ("rzh" or "rxh") and
    // loads or writes its file header record; see GetState.
    FileRzh(const SString& databasePath, const SString& extension, bool create);

    // 0 usable; 1 missing, undecodable or record length above 128; 12 header write failed;
    // 13 header read failed.
    std::int32_t GetState() const { return state; }
    // Bytes per record.
    std::int32_t GetRecordLength() const { return recordLength; }
    // The decoded file header record.
    const HeaderRecord& GetFileHeader() const { return fileHeader; }
    // The record count, record 0 included.
    std::uint32_t GetRecordCount() const { return fileHeader.GetRecordCount(); }
    // The number of items (record count - 1).
    std::uint32_t GetItemCount() const;

    // Reads the file header record into the object; EC_OK, EC_BAD_PROLOG (not kind 0) or
    // EC_READ_FAILED.
    std::int32_t ReadFileHeader();
    // Writes the file header record; EC_OK or EC_WRITE_FAILED.
    std::int32_t WriteFileHeader();
    // Reads record n into the header's record part; EC_OK, EC_BAD_PROLOG (unusable file) or
    // EC_READ_FAILED.
    std::int32_t ReadRecord(std::uint32_t n, GameHeader& header);
    // Copies count stored records from record first on, undecoded, into out (count times the
    // record length); EC_OK, EC_BAD_PROLOG (unusable file) or EC_READ_FAILED (a record beyond
    // the file or a failed read).
    std::int32_t ReadStoredRecords(std::uint32_t first, std::uint32_t count, std::uint8_t* out);
    // The count stored records from record first on, undecoded, inside the read view (made or
    // refreshed here, see RefreshReadView); null when the file is unusable, a record lies
    // beyond the file or the view cannot be made. The bytes stay valid until the next call
    // that refreshes or drops the view. A view made for a few scattered records maps its pages
    // as they are read (prefault off).
    const std::uint8_t* ViewStoredRecords(std::uint32_t first, std::uint32_t count,
                                          bool prefault = true);
    // Writes record n (n 0 takes only a file header); EC_OK, EC_BAD_PROLOG (kind refused) or
    // EC_WRITE_FAILED.
    std::int32_t WriteRecord(std::uint32_t n, const GameHeader& header);
    // Appends the header as the next item; EC_OK, EC_BAD_PROLOG (kind refused) or EC_WRITE_FAILED
    // (write failed, or the record would pass the 32-bit position range).
    std::int32_t AppendRecord(const GameHeader& header);
    // While on, AppendRecord keeps the new count in memory until CommitRecordCount, so that a
    // run of appends stores the count only after the records it covers.
    void DeferRecordCount(bool on) { deferCount = on; }
    // Stores the count held in memory; EC_OK or EC_WRITE_FAILED.
    std::int32_t CommitRecordCount() { return WriteFileHeader(); }

private:
    void LoadOrCreateHeader();
    bool RecordFits(std::uint64_t n) const;

    std::int32_t state = 1;
    std::int32_t recordLength = 46;
    HeaderRecord fileHeader;
    bool deferCount = false;
};
