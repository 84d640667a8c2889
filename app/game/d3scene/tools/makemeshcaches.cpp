// Writes the cache file of every mesh below the folder named on the command line that has none
// or an older one; the build runs it over the program's 3-D data folder once every mesh is in.
#include "app/game/d3scene/meshcachebuilder.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const MeshCacheBuilder::Result result = MeshCacheBuilder::WriteMissingCaches(argv[1]);
    std::printf("%zu mesh caches written in %s (%zu files of bones alone)\n", result.written.size(),
                argv[1], result.unread.size());
    return 0;
}
