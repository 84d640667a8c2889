// The portal's name tune: left alone for ten minutes (ten seconds of a clock sixty times as
// fast), the portal starts the background music, whose MIDI output reads the synthesiser's
// sound font (well over a hundred megabytes). The program reads it, and its window thread reads
// almost nothing of it: the window stays free while the font loads. (The music heard is the
// name-tune paths' matter, on the real clock.)
#include "desktop/tests/desktoptest.h"
#include "desktop/tests/fakeclock.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace desktoptest {
namespace nametuneidle {
namespace {

using NameTuneIdlePath = DesktopTest;

// The clock's speed: the portal's ten minutes pass in ten seconds.
constexpr int kClockSpeed = 60;
// The sound font the synthesiser loads, and how much of it must have been read.
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr long long kFontRead = 100LL * 1000 * 1000;
// What the window thread may read meanwhile (settings, pictures, texts).
constexpr long long kWindowThreadRead = 20LL * 1000 * 1000;

// The bytes the process (or one of its threads, by its id) has read ("rchar" of its io file);
// -1 when it cannot be read.
long long BytesRead(int pid, int thread = 0) {
    std::filesystem::path file = std::filesystem::path("/proc") / std::to_string(pid);
    if (thread != 0)
        file = file / "task" / std::to_string(thread);
    std::ifstream io(file / "io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

TEST_F(NameTuneIdlePath, TheIdlePortalsMusicLoadsTheSoundFontOffTheWindowThread) {
    if (!FastClock::Installed())
        GTEST_SKIP() << "install the package faketime";
    if (!std::filesystem::exists(kSoundFont))
        GTEST_SKIP() << "no General MIDI sound font (fluid-soundfont-gm)";
    WindowId portal = 0;
    {
        const FastClock fast(kClockSpeed);
        portal = StartToPortal();
    }
    ASSERT_NE(portal, 0u) << desk.Shot("no-portal");
    const int pid = program.Pid();
    // The window thread is the process's first: its id is the process's.
    const long long windowBefore = BytesRead(pid, pid);
    const long long allBefore = BytesRead(pid);
    ASSERT_GE(windowBefore, 0) << "no io record of the window thread";
    const bool loaded =
        WaitUntil([&] { return BytesRead(pid) - allBefore > kFontRead; }, 3 * kWait);
    const long long window = BytesRead(pid, pid) - windowBefore;
    desk.Shot("portal-playing");
    ASSERT_TRUE(loaded) << "the idle portal's music read no sound font: "
                        << BytesRead(pid) - allBefore << " bytes read";
    EXPECT_LT(window, kWindowThreadRead)
        << "the window thread read the sound font: " << window << " bytes";
    EXPECT_TRUE(ShowsPortal(desk.Screen(), desk.WindowRect(portal))) << desk.Shot("no-portal");
}

} // namespace
} // namespace nametuneidle
} // namespace desktoptest
