// Draws engine numbers from a named engine-number counter and prints one a line: the tests
// run two of these at once to see that no number is given twice across processes.
// Arguments: the counter's name, the count of numbers.
#include "app/engines/engineidcounter.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    EngineIdCounter::SetName(argv[1]);
    EngineIdCounter counter;
    if (counter.Open() != 0)
        return 1;
    const int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i)
        std::printf("%d\n", counter.Next());
    return 0;
}
