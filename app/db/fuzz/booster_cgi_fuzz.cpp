// The position search booster file ("rzb"), damaged as a hostile or unlucky user would: the
// input is the whole file beside a database; it is opened, a search of each part (material,
// pattern, either form) scans it, each record is tested and read, and a game is written into it.
#include "app/chess/rzgame.h"
#include "app/db/files/sortedlongarr.h"
#include "app/db/search/filecgi.h"
#include "app/db/search/gamesearchmask.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "common/fuzz/scratchfile.h"

#include <cstdint>
#include <string>

namespace {

// A search of all three parts that every booster record is tested against.
GameSearchMask EveryPartMask() {
    GameSearchMask mask;
    mask.materialOn = 1;
    mask.material.queensMaxA = 1;
    mask.material.rooksMaxA = 2;
    mask.material.pawnsMaxA = 8;
    mask.material.differenceMode = 1;
    // A white pawn on e4 (byte per file, bit per rank) in the pattern's first group.
    mask.positionOn = 1;
    mask.position.groups[0][0][0] = std::uint64_t(1) << (4 * 8 + 3);
    mask.position.coloursSwapped = 1;
    mask.position.filesMirrored = 1;
    return mask;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteScratch("games.rzb", data, size);
    const SString database((fuzz::ScratchFolder() + "games.rzh").c_str());
    FileCgi booster(database, SString("rzb"), false, 2);
    if (booster.GetErrorState() != 0)
        return 0;
    static const GameSearchMask mask = EveryPartMask();
    bool cancelled = false;
    booster.FindCandidates(mask, nullptr, cancelled);
    const std::uint32_t count = booster.GetRecordCount();
    std::uint8_t record[256] = {};
    for (std::uint32_t n = 0; n < count && n < 64; ++n) {
        booster.TestGame(n);
        if (booster.GetRecordSize() > 0 && booster.GetRecordSize() <= 256)
            booster.ReadRawRecord(n, record);
    }
    static const RZGame game = rzgtest::MakeGame(7, 20);
    booster.AddGame(game, 0);
    return 0;
}
