// Sounds: in the play frame a move dragged on the board sounds (the program's sound output goes
// into a WAVE file through OpenAL Soft's wave back-end, which sox measures); View > Options,
// the Multimedia page, "Board sounds" switched off and confirmed, and after a restart, with the
// game of the first run back on the board, the next move is silent. With "Announce moves" chosen
// there (and the board's own sounds off), the next start speaks the move from its notation files,
// one after the other.
#include "desktop/tests/playwindowtest.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace desktoptest {
// A namespace of its own: the desktop tests compile together, each file's helpers apart.
namespace soundpath {
namespace {

class SoundPath : public DesktopTest {
protected:
    // View > Options and its Multimedia page; false when a step showed nothing. The sheet's
    // window, its area and the page as shown are kept.
    bool OpenMultimediaPage(WindowId portal, WindowId frame, const std::string& name);
    // Clicks the page's "Board sounds" box, which must show its check, and waits until the
    // check is gone.
    void SwitchBoardSoundsOff();
    // Starts the program with its sound going into the file and opens the play frame; false
    // when a step failed. The portal and the frame are kept.
    bool StartToPlayFrame(const std::filesystem::path& sound, const std::string& run);
    // Drags the pawn from one square to the other and waits for the engine's answer: while it
    // thinks, its running clock would change the screen under the menus the path opens next.
    // False when a step failed.
    bool PlayPawn(const std::string& from, const std::string& to, const std::string& name);
    // File > Quit by its mnemonics (the running clocks keep changing the screen the menus are
    // found on), No to the question about a short played game, and the program's end.
    void QuitByKeys();
    // The talking opponent of the settings stays silent.
    void SilenceTheTalkingOpponent();
    // Later tests start the program with its usual sound output.
    void TearDown() override {
        unsetenv("ALSOFT_CONF");
        unsetenv("ALSOFT_DRIVERS");
        DesktopTest::TearDown();
    }

    WindowId portal = 0;
    WindowId frame = 0;
    WindowId sheet = 0;
    Rect sheetArea;
    ScreenImage multimedia;
};

constexpr Rgb kWhite{255, 255, 255};
// The Multimedia page's tab inside the options sheet (the third tab).
constexpr int kMultimediaTabX = 227;
constexpr int kTabY = 18;
// Where the pages' check boxes of dialog unit (0, 0) start inside the sheet, and pixels per
// dialog unit.
constexpr int kPageLeft = 12;
constexpr int kPageTop = 39;
constexpr double kPixelsPerUnit = 1.5;
// The "Board sounds" check box of the Multimedia page, in dialog units.
constexpr int kBoardSoundsX = 12;
constexpr int kBoardSoundsY = 80;
// The "Announce moves" choice of the page, in dialog units.
constexpr int kAnnounceX = 12;
constexpr int kAnnounceY = 28;
// The longest single notation file plays shorter: a spoken move that lasts longer was spoken
// from two files, one after the other.
constexpr double kSpokenSeconds = 0.55;
// How long a click on the sheet's tab is given to change the page before the user clicks again
// (the sheet may take the first click before it is ready); the whole wait ends at kWait.
constexpr auto kTabAnswer = 2s;

// The largest amplitude sox finds in the WAVE file; -1 when it cannot read it.
double MaximumAmplitude(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return -1;
    const std::string command = "sox '" + file.string() + "' -n stat 2>&1";
    double value = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        const std::string key = "Maximum amplitude:";
        while (fgets(line, sizeof line, pipe))
            if (std::string(line).rfind(key, 0) == 0)
                value = std::atof(line + key.size());
        pclose(pipe);
    }
    return value;
}

// The seconds from the first to the last sound in the WAVE file; -1 when sox cannot read it.
double AudibleSeconds(const std::filesystem::path& file) {
    const std::string command = "sox '" + file.string() +
                                "' -n silence 1 0.005 0.5% reverse silence 1 0.005 0.5% reverse "
                                "stat 2>&1";
    double value = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        const std::string key = "Length (seconds):";
        while (fgets(line, sizeof line, pipe))
            if (std::string(line).rfind(key, 0) == 0)
                value = std::atof(line + key.size());
        pclose(pipe);
    }
    return value;
}

// Sends the program's sound output of the next start into the file.
void SinkSoundInto(const std::filesystem::path& file) {
    const std::filesystem::path conf = file.parent_path() / (file.stem().string() + ".conf");
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << file.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

// Leaves "Talk" off in the settings of an earlier run: only the board's own sounds are heard.
void SoundPath::SilenceTheTalkingOpponent() {
    std::filesystem::create_directories(program.MainSettings().parent_path());
    RZConfig settings(DirEntry(SString(program.MainSettings().c_str())));
    settings.ContinueGroup(SString("QuarnGeneral"));
    settings.WriteBool(SString("Talk"), false);
    settings.Flush();
}

// The check box's white square near its place in dialog units; empty when none is seen.
Rect BoardSoundsBox(const ScreenImage& image, const Rect& sheet) {
    const int x = sheet.x + kPageLeft + int(kBoardSoundsX * kPixelsPerUnit);
    const int y = sheet.y + kPageTop + int(kBoardSoundsY * kPixelsPerUnit);
    const Rect white = image.FindColour({x - 1, y - 1, 16, 16}, kWhite);
    if (white.width < 9 || white.height < 9)
        return {};
    return {white.x, white.y, white.width, white.width};
}

bool ShowsCheck(const ScreenImage& image, const Rect& box) {
    const Rect inside{box.x + 2, box.y + 2, box.width - 4, box.height - 4};
    return image.CountColour(inside, kWhite) < inside.width * inside.height * 9 / 10;
}

void SoundPath::QuitByKeys() {
    // Q chooses Quit once the File menu is open: its popup is a window of the program's own.
    const std::vector<WindowId> closed = desk.FindWindowsOfProcess(program.Pid());
    desk.Key("alt+f");
    bool opened = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) {
            for (const WindowId menu : desk.FindWindowsOfProcess(program.Pid()))
                if (std::find(closed.begin(), closed.end(), menu) == closed.end() &&
                    Desktop::IsPainted(now, desk.WindowRect(menu)))
                    return true;
            return false;
        },
        kWait, &opened);
    ASSERT_TRUE(opened) << "Alt+F opened no menu; " << desk.Shot("no-file-menu");
    desk.Key("q");
    // A short game played before is asked about first: the path lets it go.
    WindowId question = 0;
    WaitUntil([&] {
        for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(closed.begin(), closed.end(), shown) == closed.end() &&
                desk.WindowTitle(shown) == "Ardenix")
                question = shown;
        return question != 0 || !program.Running();
    });
    if (question != 0 && desk.WaitForActive(question, kWait))
        desk.Key("n");
    ASSERT_EQ(WaitForEnd(), 0);
}

bool SoundPath::StartToPlayFrame(const std::filesystem::path& sound, const std::string& run) {
    SinkSoundInto(sound);
    portal = StartToPortal();
    if (portal == 0) {
        ADD_FAILURE() << desk.Shot("no-portal-" + run);
        return false;
    }
    frame = OpenPlayFrame(portal);
    if (frame == 0) {
        ADD_FAILURE() << desk.Shot("no-play-frame-" + run);
        return false;
    }
    return true;
}

bool SoundPath::PlayPawn(const std::string& from, const std::string& to, const std::string& name) {
    const Rect window = desk.WindowRect(frame);
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return BoardRect(now, window).width > 200; }, kWait);
    const Rect board = BoardRect(image, window);
    if (board.width <= 200)
        return false;
    const auto [fromX, fromY] = SquareCentre(board, from);
    const auto [toX, toY] = SquareCentre(board, to);
    // Both squares change: the pawn leaves its square and stands on the other.
    const ScreenImage before = desk.SettledScreen(kWait);
    // Black's answer shows in Black's half of the board (ranks 5 to 8), where the white pawn
    // never goes on its first step.
    const auto blackHalf = [&](const ScreenImage& image) {
        const std::string map = BlackSquares(image, board);
        std::string half;
        for (std::size_t file = 0; file < 8; ++file)
            half += map.substr(file * 8 + 4, 4);
        return half;
    };
    const std::string black = blackHalf(before);
    desk.Drag(fromX, fromY, toX, toY);
    bool moved = false;
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.DifferenceFrom(before, SquareArea(board, from)).Empty() &&
                   !now.DifferenceFrom(before, SquareArea(board, to)).Empty();
        },
        kWait, &moved);
    desk.Shot(name, image);
    bool answered = false;
    desk.WaitForScreen([&](const ScreenImage& now) { return blackHalf(now) != black; },
                       kEngineAnswerWait, &answered);
    return moved && answered;
}

void SoundPath::SwitchBoardSoundsOff() {
    const Rect box = BoardSoundsBox(multimedia, sheetArea);
    ASSERT_FALSE(box.Empty()) << desk.Shot("no-board-sounds-box", multimedia);
    ASSERT_TRUE(ShowsCheck(multimedia, box)) << "board sounds start off; " << desk.Shot("off");
    desk.Click(box.x + box.width / 2, box.y + box.height / 2);
    const ScreenImage image =
        desk.WaitForScreen([&](const ScreenImage& now) { return !ShowsCheck(now, box); }, kWait);
    ASSERT_FALSE(ShowsCheck(image, box)) << desk.Shot("click-missed", image);
    desk.Shot("board-sounds-off", image);
}

bool SoundPath::OpenMultimediaPage(WindowId portal, WindowId frame, const std::string& name) {
    // The options' shortcut (Ctrl+Alt+O): the players' running clocks keep changing the screen
    // the menus are found on.
    desk.Key("ctrl+alt+o");
    sheet = WaitForOtherWindow({portal, frame});
    if (sheet == 0)
        return false;
    sheetArea = desk.WindowRect(sheet);
    const Rect area = sheetArea;
    desk.WaitForScreen([&](const ScreenImage& now) { return Desktop::IsPainted(now, area); },
                       kWait);
    // The page changes when the tab is clicked; the tab is clicked again when the sheet took
    // the first click before it was ready (the sheet may also open on the page used last).
    const Rect page{area.x + 10, area.y + 36, area.width - 20, area.height / 2};
    const ScreenImage firstPage = desk.SettledScreen(kWait);
    ScreenImage image = firstPage;
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (BoardSoundsBox(image, area).Empty() && image.DifferenceFrom(firstPage, page).Empty() &&
           std::chrono::steady_clock::now() < end) {
        desk.Click(area.x + kMultimediaTabX, area.y + kTabY);
        image = desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(firstPage, page).Empty(); },
            kTabAnswer);
    }
    multimedia = desk.SettledScreen(kWait);
    desk.Shot(name, multimedia);
    return true;
}

TEST_F(SoundPath, AMoveSoundsUntilBoardSoundsAreSwitchedOffInTheOptions) {
    const std::filesystem::path sinks = program.Home() / "sound";
    std::filesystem::create_directories(sinks);
    SilenceTheTalkingOpponent();
    ASSERT_TRUE(StartToPlayFrame(sinks / "first.wav", "first"));
    ASSERT_TRUE(PlayPawn("e2", "e4", "moved")) << desk.Shot("not-moved");

    // View > Options, the Multimedia page, Board sounds off, OK.
    ASSERT_TRUE(OpenMultimediaPage(portal, frame, "board-sounds"));
    ASSERT_NO_FATAL_FAILURE(SwitchBoardSoundsOff());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");
    ASSERT_NO_FATAL_FAILURE(QuitByKeys());
    EXPECT_GT(MaximumAmplitude(sinks / "first.wav"), 0.1) << "the move was not heard";

    // After a restart the game of the first run comes back, and the next move is silent.
    ASSERT_TRUE(StartToPlayFrame(sinks / "second.wav", "second"));
    ASSERT_TRUE(PlayPawn("d2", "d4", "moved-silently")) << desk.Shot("not-moved-2");
    ASSERT_NO_FATAL_FAILURE(QuitByKeys());
    EXPECT_LT(MaximumAmplitude(sinks / "second.wav"), 0.01) << "the move sounded while off";
}

TEST_F(SoundPath, AnnouncedMovesAreSpokenFromTheirNotationFilesAfterARestart) {
    const std::filesystem::path sinks = program.Home() / "sound";
    std::filesystem::create_directories(sinks);
    SilenceTheTalkingOpponent();
    ASSERT_TRUE(StartToPlayFrame(sinks / "first.wav", "first"));

    // "Announce moves" on, and the board's own sounds off: only the notation is heard.
    ASSERT_TRUE(OpenMultimediaPage(portal, frame, "announce"));
    ASSERT_NO_FATAL_FAILURE(SwitchBoardSoundsOff());
    const int announceX = sheetArea.x + kPageLeft + int(kAnnounceX * kPixelsPerUnit) + 6;
    const int announceY = sheetArea.y + kPageTop + int(kAnnounceY * kPixelsPerUnit) + 7;
    desk.Click(announceX, announceY);
    desk.Shot("announce-on", desk.SettledScreen(kWait));
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(sheet, kWait)) << desk.Shot("options-stay");
    ASSERT_NO_FATAL_FAILURE(QuitByKeys());

    // After a restart the move is spoken: "Pawn", then "e 4", one file after the other. The
    // files play while the sound goes into the file; the path waits until it holds both.
    const std::filesystem::path spoken = sinks / "spoken.wav";
    ASSERT_TRUE(StartToPlayFrame(spoken, "spoken"));
    ASSERT_TRUE(PlayPawn("e2", "e4", "moved-spoken")) << desk.Shot("not-moved-spoken");
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (AudibleSeconds(spoken) <= kSpokenSeconds && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(100ms);
    ASSERT_NO_FATAL_FAILURE(QuitByKeys());
    // Longer than the longest single notation file: the second file followed the first.
    EXPECT_GT(AudibleSeconds(spoken), kSpokenSeconds) << "the notation was not spoken whole";
}

} // namespace
} // namespace soundpath
} // namespace desktoptest
