// Fuzz target of the older single-file format's reader: each input is the game file, read as
// one record and, split at the offsets its first bytes name, as several; every header, game,
// game part and sort of the database meets hostile bytes.
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/rzgame.h"
#include "app/db/legacy/filerzf.h"
#include "app/db/legacy/rzfdatabase.h"
#include "common/fuzz/scratchfile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("input.rzf", data, size);
    std::remove((fuzz::ScratchFolder() + "input.rzi").c_str());
    RzfDatabase database(SString(path.c_str()), true, false);
    FileRzf& file = *database.file;
    // Records start at 0 and at the offsets of the first two bytes (at most four records).
    std::vector<std::int64_t> starts{0};
    for (std::size_t i = 0; i < 2 && i < size; ++i)
        starts.push_back(std::min<std::int64_t>(std::int64_t(data[i]) * 16, std::int64_t(size)));
    std::sort(starts.begin(), starts.end());
    for (std::size_t n = 0; n < starts.size(); ++n)
        file.SetGameOffset(int(n) + 1, starts[n]);
    file.SetGameOffset(int(starts.size()) + 1, std::int64_t(size));
    file.SetGameOffset(0, std::int64_t(starts.size()) + 1);
    for (int n = 1; n <= database.GetGameCount(); ++n) {
        GameHeader header;
        database.LoadHeader(n, &header);
        database.ReadHeader(n, &header);
        RZGame game;
        database.LoadGame(n, &game, 1);
        RZGame part;
        database.LoadGamePart(n, &part, 10, 0, false);
        GameReplayBuffer replay;
        RZGame searched;
        database.LoadGameForSearch(n, &replay, &searched, 600);
    }
    int count = 0;
    delete[] database.GetSortedOrder(7, &count);
    return 0;
}
