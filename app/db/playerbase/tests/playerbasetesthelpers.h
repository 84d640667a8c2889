#pragma once
// Fixtures of the player encyclopedia written by the tests: rating files scrambled with the
// program's own seed and player trees built through the sorted index file.
#include "app/core/files/disktree.h"
#include "app/db/playerbase/elohistoryfile.h"
#include "app/db/playerbase/playerrecord.h"
#include "app/db/playerbase/scramblebytes.h"
#include "app/db/tests/testfiles.h"

#include <string>
#include <vector>

namespace playerbasetest {

struct EloRow {
    std::uint32_t key;
    std::uint32_t date;
    std::uint16_t value;
    std::uint8_t flag;
};

// A rating history file of the rows (record 1 first).
inline void WriteEloFile(const std::string& path, const std::vector<EloRow>& rows) {
    std::vector<std::uint8_t> bytes(4 + rows.size() * EloHistoryFile::kRecordSize);
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = std::uint8_t(rows.size() >> (8 * i));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::uint8_t* record = &bytes[4 + r * EloHistoryFile::kRecordSize];
        for (int i = 0; i < 4; ++i) {
            record[i] = std::uint8_t(rows[r].key >> (8 * i));
            record[4 + i] = std::uint8_t(rows[r].date >> (8 * i));
        }
        record[8] = std::uint8_t(rows[r].value);
        record[9] = std::uint8_t(rows[r].value >> 8);
        record[10] = rows[r].flag;
        ScrambleBytes(record, EloHistoryFile::kRecordSize, kEloHistorySeed);
    }
    WriteAll(path, bytes);
}

// A rating file whose player records give rating number key the value (record 1 is a header,
// records 2 and 3 the range records).
inline void WriteRatings(const std::string& path,
                         const std::vector<std::pair<std::uint32_t, std::uint16_t>>& ratings) {
    std::vector<EloRow> rows{{0, 0, 0, 0}, {0, 2001 * 512 + 32 + 1, 0, 0}};
    for (const auto& [key, value] : ratings)
        rows.push_back({key, 2010 * 512 + 32 + 1, value, 1});
    rows.push_back({0, 0, 0, 0}); // the last record is not read into the index
    WriteEloFile(path, rows);
}

struct PlayerRow {
    const char* last;
    const char* first;
    std::int32_t ratingNumber;
};

// The stored record of a row; value G is the row's place, the titles 0x30 (GM).
inline PlayerRecord MakePlayer(const PlayerRow& row, std::int32_t place) {
    PlayerRecord record;
    record.SetNames(SString(row.first), SString(row.last));
    record.ratingNumber = row.ratingNumber;
    record.valueG = place;
    record.titles = 0x30;
    return record;
}

// A player tree of the rows with records of the length (88, or 80 for the older layout).
inline void WritePlayerTree(const std::string& path, const std::vector<PlayerRow>& rows,
                            std::uint16_t recordLength = PlayerRecord::kSize) {
    DiskTree tree(SString(path.c_str()), recordLength, &ComparePlayerKeys, true);
    std::int32_t place = 0;
    for (const PlayerRow& row : rows) {
        std::uint8_t bytes[PlayerRecord::kSize];
        MakePlayer(row, place++).ToBytes(bytes);
        tree.Insert(ByteKey(bytes, recordLength, &ComparePlayerKeys));
    }
}

} // namespace playerbasetest
