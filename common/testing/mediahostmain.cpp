// The loopback media host as a program of its own, for trying the lobby's streaming by hand
// beside the loopback playing server: serves a test channel under each point name given,
// takes the broadcasts of the clients that publish to it, prints "127.0.0.1:PORT" and serves
// until killed.
#include "common/testing/mediahost.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    ardenix_testing::MediaHost host;
    if (host.Port() == 0) {
        std::fprintf(stderr, "the media host did not start\n");
        return 1;
    }
    for (int i = 1; i < argc; ++i)
        host.AddTestChannel(argv[i], i - 1);
    std::printf("%s\n", host.Host().c_str());
    std::fflush(stdout);
    for (;;)
        pause();
}
