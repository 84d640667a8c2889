#pragma once
// One member file of a native database, damaged as a hostile or unlucky user would: a sound
// database of a few games is made once; each input takes the member's place in a fresh copy,
// and the database is opened, every header and game read, and the games' texts looked up.
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "common/fuzz/scratchfile.h"

#include <filesystem>
#include <limits>
#include <string>

namespace fuzz {

inline int FuzzMember(const char* extension, const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path sound = [] {
        const fs::path folder = fs::path(ScratchFolder()) / "sound";
        fs::create_directories(folder);
        RzgDatabase db(SString((folder / "db.rzh").string().c_str()), true, false);
        // Few and short games: every input loads them all again, and decoding them is most of
        // an input's cost.
        for (unsigned seed = 1; seed <= 4; ++seed) {
            RZGame game = rzgtest::MakeGame(seed, 8 + int(seed) * 4, seed % 2 == 1);
            db.AppendGame(&game);
        }
        db.CloseFiles();
        return folder;
    }();
    const fs::path work = fs::path(ScratchFolder()) / "work";
    fs::remove_all(work);
    fuzz::CopyScratchFolder(sound, work);
    WriteScratch("work/db." + std::string(extension), data, size);
    RzgDatabase db(SString((work / "db.rzh").string().c_str()), false, false);
    const int count = db.GetGameCount();
    for (int n = 1; n <= count && n <= 12; ++n) {
        GameHeader header;
        db.LoadHeader(n, &header);
        RZGame game;
        db.LoadGame(n, &game, 0);
    }
    // The number past the last game, unless a damaged header file claims every number.
    GameHeader beyond;
    if (count < std::numeric_limits<int>::max())
        db.LoadHeader(count + 1, &beyond);
    return 0;
}

} // namespace fuzz
