// The game-position table of the search booster ("rzgi"): the input is the whole file; its
// entries are read, one beyond its last game and one far beyond, it is written to, cut short
// and closed.
#include "app/db/search/filerzgi.h"
#include "common/fuzz/scratchfile.h"

#include <climits>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteScratch("games.rzgi", data, size);
    FileRzgi table(SString((fuzz::ScratchFolder() + "games.rzh").c_str()), SString("rzgi"), false);
    // The last game the file claims, and the numbers around it that exist as numbers.
    const std::int64_t last = table.GetLastGame();
    std::uint32_t value = 0;
    for (std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, last - 1, last,
                           last + 1, std::int64_t{0x7FFFFFFF}, std::int64_t{-1}})
        if (n >= INT32_MIN && n <= INT32_MAX)
            table.Get(static_cast<std::int32_t>(n), value);
    table.Set(3, 1234);
    table.Truncate(2);
    table.Close();
    return 0;
}
