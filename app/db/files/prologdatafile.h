#pragma once
// A member file that starts with a data-file prolog (the game and annotation files): opening
// writes a new prolog or reads the stored one, and the end of data and the wasted byte count
// are kept in step with it.
#include "app/db/files/datafileprolog.h"
#include "app/db/files/fileio.h"

#include <cstdint>

class PrologDataFile : public FileIO {
public:
    // 0 usable; 1 prolog not readable, not writable or longer than 26 bytes; 10, 11 open state.
    std::int32_t GetState() const { return state; }
    // The prolog length of the file (10 or 26).
    std::uint16_t GetPrologLength() const { return prologLength; }
    // Position just past the last stored record or block.
    std::int64_t GetEndOfData() const { return endOfData; }
    // Bytes that nothing refers to any more.
    std::int64_t GetWastedBytes() const { return wastedBytes; }

    // Writes a new prolog or reads the stored one by the open state.
    void OpenProlog();
    // Stores the end of data (at least 26); EC_OK or EC_WRITE_FAILED.
    std::int32_t SetEndOfData(std::int64_t position);
    // Stores the wasted byte count; EC_OK or EC_WRITE_FAILED.
    std::int32_t SetWastedBytes(std::int64_t count);
    // While on, SetEndOfData keeps the end of data in memory until CommitEndOfData, so that a
    // run of appends stores it only after the bytes it covers.
    void DeferEndOfData(bool on) { deferEnd = on; }
    // Stores the end of data held in memory; EC_OK or EC_WRITE_FAILED.
    std::int32_t CommitEndOfData();

protected:
    // Opens (or with create makes) the member file with the extension, then its prolog.
    PrologDataFile(const SString& databasePath, const SString& extension, bool create,
                   std::int32_t cacheSize, std::uint32_t backStep);

    std::int32_t state = 0;
    std::uint16_t prologLength = DataFileProlog::kCurrentLength;
    std::int64_t endOfData = 0;
    std::int64_t wastedBytes = 0;
    bool deferEnd = false;
};
