// Fuzz target of the player tree reader: each input is the "plh" file. It is opened (an 80-byte
// tree converted beside it), its first records read, a range of names counted and collected,
// and the whole file walked in memory as the background load walks it.
#include "app/db/playerbase/playerbasetree.h"
#include "common/fuzz/scratchfile.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("input.plh", data, size);
    {
        PlayerBaseTree tree{DirEntry(SString(path.c_str()))};
        if (tree.GetStatus() == 0) {
            PlayerRecord record;
            const std::int32_t last = std::min(tree.GetLayout().nodeCount, 16);
            for (std::int32_t n = -1; n <= last; ++n)
                tree.ReadRecord(n, record);
            PlayerRecord low;
            PlayerRecord high;
            low.SetNames(SString(""), SString("A"));
            high.SetNames(SString("zzz"), SString("zzz"));
            std::vector<std::int32_t> numbers;
            if (tree.CountRange(low, high) < 4096)
                tree.CollectRange(numbers, low, high);
        }
    }
    PlayerTreeLayout layout;
    if (layout.Read(data, size)) {
        layout.recordLength = std::max<std::int32_t>(layout.recordLength, PlayerRecord::kSize);
        const std::atomic<bool> abort{false};
        PlayerBaseTree::WalkInMemory(data, size, layout, abort, [](const PlayerRecord&) {});
    }
    return 0;
}
