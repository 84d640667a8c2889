// Writes the accelerated board's twelve piece meshes into the folder named on the command
// line; the build runs it to fill the program's 3-D data folder.
#include "app/boards/boarddx/chessmanmeshes.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    if (!chessmanmeshes::WriteAll(argv[1])) {
        std::fprintf(stderr, "%s: the piece meshes could not be written into %s\n", argv[0],
                     argv[1]);
        return 1;
    }
    return 0;
}
