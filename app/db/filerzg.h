#pragma once
// The game file of a native database: a prolog, then the records of all games and text items.
#include "app/db/datafileprolog.h"
#include "app/db/fileio.h"

#include <cstdint>

class GameHeader;

class FileRzg : public FileIO {
public:
    // Opens (or with create makes) the member file with the extension ("rzg" or "rxg").
    FileRzg(const SString& databasePath, const SString& extension, bool create);

    // 0 usable; 1 prolog not readable, not writable or longer than 26 bytes; 10, 11 open state.
    std::int32_t GetState() const { return state; }
    // The prolog length of the file (10 or 26).
    std::uint16_t GetPrologLength() const { return prologLength; }
    // Position just past the last record.
    std::int64_t GetEndOfData() const { return endOfData; }
    // Bytes no record refers to any more.
    std::int64_t GetWastedBytes() const { return wastedBytes; }

    // Writes a new prolog or reads the stored one by the open state.
    void OpenProlog();
    // Stores the end of data (at least 26); 0 or 12.
    std::int32_t SetEndOfData(std::int64_t position);
    // Stores the wasted byte count; 0 or 12.
    std::int32_t SetWastedBytes(std::int64_t count);
    // The 3-byte length of the record at the position, or -1 when its head cannot be read.
    std::int32_t ReadRecordLength(std::int64_t position);
    // The variant (0-4) of a stored game whose header marks it as a variant game, else 0.
    std::int32_t GetStoredVariant(const GameHeader& header);
    // True when the record at the header's position is an HTML text record.
    bool IsHtmlText(const GameHeader& header);

private:
    bool ReadHead(std::int64_t position, std::uint8_t* head, std::int32_t length);

    std::int32_t state = 0;
    std::uint16_t prologLength = DataFileProlog::kCurrentLength;
    std::int64_t endOfData = 0;
    std::int64_t wastedBytes = 0;
};
