// Fuzz target of the drop data readers: the first input byte picks the block's kind (games,
// moves, library entries); the rest follows a head of this process, so that the fields after
// the sender check meet hostile bytes.
#include "app/db/collections/dropdata.h"
#include "app/db/collections/gamecollection.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> block = MovesDropData(0).GetBytes();
    block.resize(16);
    block[7] = static_cast<std::uint8_t>(data[0] % 3 + 1);
    block.insert(block.end(), data + 1, data + size);
    if (std::unique_ptr<GameCollection> games = GamesDropData(block).MakeCollection())
        (void)games->RenderDropData();
    std::uint32_t serial = 0;
    (void)MovesDropData(block).Read(serial);
    DirEntry path;
    std::int32_t kind = 0;
    std::vector<std::int32_t> items;
    (void)LibItemDropData(block).Read(path, kind, items);
    return 0;
}
