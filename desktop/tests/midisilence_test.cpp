// MIDI at rest: a run of the program that plays no music creates nothing of the MIDI output.
// The program starts to its portal and quits by the window manager's close with 0, and while
// it runs no synthesiser library is loaded into it: the MIDI session made at start-up stays
// empty until music first plays.
#include "desktop/tests/desktoptest.h"

#include <fstream>
#include <string>

namespace desktoptest {
namespace {

using MidiSilencePath = DesktopTest;

// Whether the process has the library mapped.
bool MapsLibrary(int pid, const std::string& library) {
    std::ifstream maps(std::filesystem::path("/proc") / std::to_string(pid) / "maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos)
            return true;
    return false;
}

TEST_F(MidiSilencePath, ARunWithoutMusicLoadsNoSynthesiserAndQuitsCleanly) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    WaitForSettledWindow(portal);
    desk.Shot("portal-without-music");
    EXPECT_FALSE(MapsLibrary(program.Pid(), "libfluidsynth"))
        << "the synthesiser was loaded although no music played";
    EXPECT_TRUE(desk.CloseByWindowManager(portal, kWait, [&] { return !program.Running(); }))
        << desk.Shot("still-running");
    EXPECT_EQ(WaitForEnd(), 0);
}

} // namespace
} // namespace desktoptest
