// Name tunes: View > Options, the Multimedia page, the music list's name-tune entry and "Test"
// compose the tune of "Test" and play it: the synthesiser is loaded only then, and the
// program's sound output (a WAVE file through OpenAL Soft's wave back-end, which sox
// measures) holds the tune. Choosing no music and confirming stops it: what follows is silent.
#include "desktop/tests/desktoptest.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace nametunepath {
namespace {

using NameTunePath = DesktopTest;

// The sheet's Multimedia tab, the page's corner inside the sheet and pixels per dialog unit.
constexpr int kMultimediaTabX = 227;
constexpr int kTabY = 18;
constexpr int kPageLeft = 12;
constexpr int kPageTop = 39;
constexpr double kPixelsPerUnit = 1.5;
// The music list and its "Test" button, in dialog units (their centres).
constexpr int kMusicListX = 100;
constexpr int kMusicListY = 122;
constexpr int kTestButtonX = 228;
constexpr int kTestButtonY = 122;
// The open music list's entries below the list's centre: the first one's distance and the
// height of each (pixels).
constexpr int kFirstEntryBelow = 20;
constexpr int kEntryHeight = 18;
// How long a click on the Multimedia tab is given to change the page.
constexpr auto kTabAnswer = std::chrono::seconds(3);
// After the stop, the sound output is judged from this long after the confirming key on.
constexpr double kStopSettleSeconds = 1.5;
// The levels (of full scale) above which the sound output holds music and below which it is
// silent. A tune at the synthesiser's own gain peaks at only about 0.05 to 0.06, and on a
// loaded machine the streamed blocks its notes start in shift, which moves that peak by a
// tenth either way: the music is told by a level well below the tune's.
constexpr double kHeardAbove = 0.02;
constexpr double kSilentBelow = 0.01;

bool MapsSynthesiser(int pid) {
    std::ifstream maps(std::filesystem::path("/proc") / std::to_string(pid) / "maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libfluidsynth") != std::string::npos)
            return true;
    return false;
}

// The value sox prints after the key for the WAVE file (from the second on, when given);
// -1 when it cannot read it.
double SoxValue(const std::filesystem::path& file, const std::string& key, double from = 0) {
    if (!std::filesystem::exists(file))
        return -1;
    const std::string command =
        "sox '" + file.string() + "' -n trim " + std::to_string(from) + " stat 2>&1";
    double value = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (fgets(line, sizeof line, pipe))
            if (std::string(line).rfind(key, 0) == 0)
                value = std::atof(line + key.size());
        pclose(pipe);
    }
    return value;
}

double LoudestFrom(const std::filesystem::path& file, double from = 0) {
    return SoxValue(file, "Maximum amplitude:", from);
}

double LengthSeconds(const std::filesystem::path& file) {
    return SoxValue(file, "Length (seconds):");
}

// Sends the program's sound output of the next start into the file.
void SinkTuneInto(const std::filesystem::path& file) {
    const std::filesystem::path conf = file.parent_path() / (file.stem().string() + ".conf");
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << file.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

class NameTuneSink : public NameTunePath {
protected:
    void TearDown() override {
        unsetenv("ALSOFT_CONF");
        unsetenv("ALSOFT_DRIVERS");
        NameTunePath::TearDown();
    }
    // Starts with the sound going into the file and opens the play frame; false when a step
    // showed nothing.
    bool StartToPlayFrame() {
        const std::filesystem::path sinks = program.Home() / "sound";
        std::filesystem::create_directories(sinks);
        SinkTuneInto(sound);
        portal = StartToPortal();
        if (portal == 0) {
            ADD_FAILURE() << desk.Shot("no-portal");
            return false;
        }
        frame = OpenPlayFrame(portal);
        if (frame == 0) {
            ADD_FAILURE() << desk.Shot("no-play-frame");
            return false;
        }
        return true;
    }
    // View > Options (Ctrl+Alt+O) and its Multimedia tab; false when no sheet showed.
    bool OpenMultimediaPage(const std::string& name) {
        desk.Key("ctrl+alt+o");
        sheet = WaitForOtherWindow({portal, frame});
        if (sheet == 0) {
            ADD_FAILURE() << "Ctrl+Alt+O showed nothing; " << desk.Shot("no-options-" + name);
            return false;
        }
        area = desk.WindowRect(sheet);
        desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                           kWait);
        const Rect page{area.x + 10, area.y + 36, area.width - 20, area.height / 2};
        const ScreenImage firstPage = desk.SettledScreen(kWait);
        desk.Click(area.x + kMultimediaTabX, area.y + kTabY);
        // The sheet opens on the page used last: then the click changes nothing.
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(firstPage, page).Empty(); },
            kTabAnswer);
        desk.Shot(name, desk.SettledScreen(kWait));
        return true;
    }
    // The page's point of the dialog units.
    std::pair<int, int> At(int x, int y) const {
        return {area.x + kPageLeft + int(x * kPixelsPerUnit),
                area.y + kPageTop + int(y * kPixelsPerUnit)};
    }
    // Opens the music list and clicks its entry.
    void ChooseMusic(int entry, const std::string& name) {
        const auto [x, y] = At(kMusicListX, kMusicListY);
        desk.Click(x, y);
        desk.SettledScreen(kWait);
        desk.Click(x, y + kFirstEntryBelow + entry * kEntryHeight);
        desk.Shot(name, desk.SettledScreen(kWait));
    }
    // OK by its key; false when the sheet stays.
    bool Confirm() {
        desk.Key("Return");
        if (desk.WaitForWindowGone(sheet, kWait))
            return true;
        ADD_FAILURE() << desk.Shot("options-stay");
        return false;
    }
    // The sound output goes on running and stays silent from shortly after now on.
    void ExpectSilenceFromNow() {
        const double stoppedAt = LengthSeconds(sound);
        ASSERT_GT(stoppedAt, 0);
        EXPECT_TRUE(WaitUntil([&] {
            return LengthSeconds(sound) > stoppedAt + 3 * kStopSettleSeconds;
        })) << "the sound output stopped running";
        EXPECT_LT(LoudestFrom(sound, stoppedAt + kStopSettleSeconds), kSilentBelow)
            << "the music went on after the stop";
    }
    void Quit() {
        ASSERT_TRUE(desk.ClickMenuPath(frame, PlayMenus(), "File", "Quit", kWait));
        EXPECT_EQ(WaitForEnd(), 0);
    }

    const std::filesystem::path sound = program.Home() / "sound" / "tune.wav";
    WindowId portal = 0;
    WindowId frame = 0;
    WindowId sheet = 0;
    Rect area;
};

TEST_F(NameTuneSink, TestPlaysTheNameTuneAndNoMusicStopsIt) {
    ASSERT_TRUE(StartToPlayFrame());
    EXPECT_FALSE(MapsSynthesiser(program.Pid())) << "the synthesiser was loaded before music";
    ASSERT_TRUE(OpenMultimediaPage("multimedia"));

    // The music list's second entry, the name tune, then Test.
    ChooseMusic(1, "name-tune-chosen");
    const auto [testX, testY] = At(kTestButtonX, kTestButtonY);
    desk.Click(testX, testY);
    EXPECT_TRUE(WaitUntil([&] { return MapsSynthesiser(program.Pid()); }))
        << "Test loaded no synthesiser; " << desk.Shot("no-synthesiser");
    // The first note follows the synthesiser's start, which on a loaded machine takes longer
    // than a window takes to show.
    EXPECT_TRUE(WaitUntil([&] { return LoudestFrom(sound) > kHeardAbove; }, kStartWait))
        << "the tune was not heard";
    desk.Shot("tune-playing", desk.SettledScreen(kWait));

    // No music, confirmed: the tune stops.
    ChooseMusic(0, "no-music-chosen");
    ASSERT_TRUE(Confirm());
    ExpectSilenceFromNow();
    desk.Shot("stopped", desk.SettledScreen(kWait));
    Quit();
}

TEST_F(NameTuneSink, TheConfirmedNameTunePlaysTunesUntilNoMusicIsConfirmed) {
    ASSERT_TRUE(StartToPlayFrame());
    ASSERT_TRUE(OpenMultimediaPage("multimedia"));
    ChooseMusic(1, "name-tune-chosen");
    ASSERT_TRUE(Confirm());
    // The background tunes start on their own, with two drum lead-ins.
    EXPECT_TRUE(WaitUntil([&] { return LoudestFrom(sound) > kHeardAbove; }, kStartWait))
        << "no background tune was heard";
    desk.Shot("tunes-playing", desk.SettledScreen(kWait));

    ASSERT_TRUE(OpenMultimediaPage("multimedia-again"));
    ChooseMusic(0, "no-music-chosen");
    ASSERT_TRUE(Confirm());
    ExpectSilenceFromNow();
    Quit();
}

} // namespace
} // namespace nametunepath
} // namespace desktoptest
