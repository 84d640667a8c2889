/*
 * Answers reference-game queries in two steps: a board is looked up in the position file to get a
 * key entry, and that entry then yields its game count or game numbers from the openings key. The
 * numbers lead to LoadGame, which reads from the database itself. Without a file database files_
 * is null and the index queries fail, while loading games still works.
 */
#include "app/analysis/keyedreferencedatabase.h"

#include "app/chess/rzgame.h"
#include "app/core/data/packedboard.h"
#include "app/db/database/database.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/keys/ckoio.h"
#include "app/db/keys/cpoio.h"

namespace {

// Depth of the key walks: every entry below the looked-up one.
constexpr std::int32_t kEveryLevel = 9999;

} // namespace

KeyedReferenceDatabase::KeyedReferenceDatabase(Database& database)
    : database_(database), files_(database.AsFileDatabase()) {
    if (files_ && !files_->GetKeyFile(kKeyKindOpenings))
        files_->OpenKeyFiles(static_cast<std::uint32_t>(kKeyKindOpenings), 0);
}

bool KeyedReferenceDatabase::HasPositionIndex() {
    FileCko* key = files_ ? files_->GetKeyFile(kKeyKindOpenings) : nullptr;
    std::int32_t entries = 0;
    // A key with one entry does not count as an index; two are the least accepted.
    return key && files_->openingsPositions && key->GetStatus() == EC_OK &&
           key->GetEntryCount(&entries) == 0 && entries >= 2;
}

bool KeyedReferenceDatabase::LookUpPosition(const std::uint8_t* packedBoard, int side,
                                            std::int32_t& key, bool& partial) {
    if (!HasPositionIndex())
        return false;
    std::uint8_t board[64];
    UnpackNibbles(packedBoard, board);
    std::int32_t record = 0;
    std::int32_t comparison = 0;
    CpoIO& positions = *files_->openingsPositions;
    // The call can succeed without an exact hit, so the comparison result must be zero as well.
    if (positions.FindPosition(board, side, &record, &comparison) != 0 || comparison != 0)
        return false;
    std::int32_t entry = 0;
    // A position whose entry cannot be read is still reported as found, with key -1 and not
    // partial; CountGames then answers -1 for it.
    key = positions.GetEntryRef(record, &entry) == 0 ? entry : -1;
    partial = key == 0;
    return true;
}

int KeyedReferenceDatabase::CountGames(std::int32_t key) {
    FileCko* file = files_ ? files_->GetKeyFile(kKeyKindOpenings) : nullptr;
    std::int32_t count = 0;
    // Failure is -1, which keeps it apart from an entry that has 0 games.
    if (!file || key <= 0 || file->CountGames(key, &count, kEveryLevel) != 0)
        return -1;
    return count;
}

bool KeyedReferenceDatabase::ReadGameNumbers(std::int32_t key, int most,
                                             std::vector<std::int32_t>& out) {
    FileCko* file = files_ ? files_->GetKeyFile(kKeyKindOpenings) : nullptr;
    out.clear();
    if (!file || key <= 0 || most <= 0)
        return file != nullptr && most <= 0;
    std::vector<std::int32_t> values(static_cast<std::size_t>(most));
    std::int32_t count = 0;
    if (file->CollectValues(key, values.data(), most, kEveryLevel, nullptr, &count,
                            CkoIO::CollectGamesFlag) != 0)
        return false;
    // The buffer has room for the limit, but only the filled part is handed on: limit 50 with 12
    // found gives 12 numbers.
    out.assign(values.begin(), values.begin() + count);
    return true;
}

bool KeyedReferenceDatabase::LoadGame(std::int32_t number, int maxPlies, RZGame& game) {
    if (number < 1 || number > database_.GetGameCount())
        return false;
    const int loaded = maxPlies > 0 ? database_.LoadGamePart(number, &game, maxPlies, 1, false)
                                    : database_.LoadGame(number, &game, 1);
    return loaded == EC_OK;
}
