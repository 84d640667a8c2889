// Media recording: in a game frame (a PGN file given on the command line), Window > Panes >
// Encoder shows the recorder tab; Start Recording records (the state light turns red and the
// recording file appears; the machine has no sound input, so the recorder takes the test tone),
// the moves replayed go into it, a second press stops and the save dialog keeps the file under
// its name; File > Open > Media File... plays it in the streaming tab, and the board follows the
// recorded moves. The player's mute button, a speaker, is crossed by a click and shows the
// speaker with its waves again at the next.
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace mediarecording {

namespace fs = std::filesystem;

// The state light's lamps as lit: green while idle, red while recording.
constexpr Rgb kGreenLamp{0, 220, 0};
constexpr Rgb kRedLamp{255, 0, 0};
constexpr int kLampTolerance = 40;
// The mute button's pictures: the blue sound waves of the speaker, and the red cross of muted.
constexpr Rgb kSoundWaves{30, 90, 200};
constexpr Rgb kMutedCross{210, 20, 20};
constexpr int kMuteTolerance = 30;
// The record button from the lit green lamp's centre: 112 pixels higher, and 60 pixels right
// of the frame's left edge (the recorder lies below the board, in the frame's left column).
constexpr int kButtonAboveGreenLamp = 112;
constexpr int kButtonFromFrameLeft = 60;
// The width of the side column at the frame's right, left out when the board is watched.
constexpr int kSideColumnThousandths = 350;
// A point of the board window beside its squares (the squares stand in its middle while the
// recorder lies below it), from the frame's left edge.
constexpr int kBesideBoardThousandths = 50;

class MediaRecordingPath : public PlayWindowTest {
protected:
    // Starts the program with the data file, which opens in a game frame, and waits for the
    // game's title; false when a step failed.
    bool OpenGame(const std::string& name, const std::string& title) {
        const fs::path file = program.Home() / name;
        fs::copy_file(fs::path(ARDENIX_TEST_DATA) / name, file);
        if (!program.Start({file.string()}))
            return false;
        frame = desk.WaitForWindow(title, kStartWait);
        if (frame == 0)
            return false;
        window = desk.WindowRect(frame);
        WaitForSettledWindow(frame);
        return true;
    }
    // The first recording file under the program's home; empty while there is none.
    fs::path FindRecording() const {
        std::error_code failed;
        for (auto it = fs::recursive_directory_iterator(program.Home(), failed);
             !failed && it != fs::recursive_directory_iterator(); it.increment(failed))
            if (it->path().extension() == ".mkv" &&
                it->path().filename().string().rfind("VRQ", 0) == 0)
                return it->path();
        return {};
    }
    // Opens the submenu at the row of the title's menu; the rows of its items, in shown the
    // picture that showed them (empty rows when a step found nothing).
    std::vector<Rect> OpenSubmenu(const std::string& name, int panes, ScreenImage& shown) {
        const MenuLayout& menus = PlayMenus();
        const int title = menus.TitleIndex(name);
        const Rect menu = desk.OpenMenu(frame, title, kWait);
        if (menu.Empty() || panes < 0)
            return {};
        const ScreenImage open = desk.Screen();
        const std::vector<Rect> rows = desk.MenuItems(menu, open);
        if (panes >= static_cast<int>(rows.size()))
            return {};
        const Rect submenu = OpenSubMenu(menu, open, rows[static_cast<std::size_t>(panes)], shown);
        return submenu.Empty() ? std::vector<Rect>{} : desk.MenuItems(submenu, shown);
    }
    // The Panes popup's items of the menu resource; every game frame leaves out the streaming
    // editor, and a frame without recorder the encoder, both below the streaming item.
    static constexpr int kPanesItems = 10;
    static constexpr int kStreamingItem = 6;
    static constexpr int kEncoderItem = 7;
    // The rows of Window > Panes and File > Open ("Open..." comes first in File), and the
    // place of Media File... in File > Open.
    static constexpr int kPanesRow = 1;
    static constexpr int kOpenRow = 2;
    static constexpr int kMediaFileItem = 4;
    // Clicks the submenu's item counted from the top; false when it is not shown.
    bool ClickSubmenuRow(const std::string& title, int submenu, int index) {
        ScreenImage shown;
        const std::vector<Rect> rows = OpenSubmenu(title, submenu, shown);
        if (index >= static_cast<int>(rows.size()))
            return false;
        const Rect& row = rows[static_cast<std::size_t>(index)];
        desk.Click(row.x + row.width / 3, row.y + row.height / 2);
        return true;
    }
    // Whether Window > Panes offers the encoder (it holds all items but the streaming editor).
    bool PanesOfferEncoder() {
        ScreenImage shown;
        const std::size_t items = OpenSubmenu("Window", kPanesRow, shown).size();
        for (int i = 0; i < 3; ++i)
            desk.Key("Escape");
        WaitForSettledWindow(frame);
        return items >= kPanesItems - 1;
    }
    // The inside of the board's square d2 (White at the bottom), clear of the file dialog.
    Rect SquareD2() const {
        return {window.x + window.width * 250 / 1000, window.y + window.height * 750 / 1000,
                window.width * 45 / 1000, window.height * 70 / 1000};
    }
    Rect Board() const {
        return {window.x, window.y + 60, window.width * (1000 - kSideColumnThousandths) / 1000,
                window.height / 2};
    }

    WindowId frame = 0;
    Rect window;
};

TEST_F(MediaRecordingPath, ARecordedGamePlaysBackWithTheBoardFollowing) {
    ASSERT_TRUE(OpenGame("fischer games.pgn", "^Fischer - Kampars")) << desk.Shot("not-opened");

    // Window > Panes > Encoder: the recorder tab with its light green.
    ASSERT_TRUE(PanesOfferEncoder())
        << "Window > Panes has no Encoder item; " << desk.Shot("no-encoder-item");
    ASSERT_TRUE(ClickSubmenuRow("Window", kPanesRow, kEncoderItem)) << desk.Shot("no-item");
    bool met = false;
    Rect green;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            green = now.FindColour(window, kGreenLamp, kLampTolerance);
            return !green.Empty();
        },
        kWait, &met);
    ASSERT_TRUE(met) << "no recorder tab; " << desk.Shot("no-recorder", image);
    WaitForSettledWindow(frame);
    desk.Shot("recorder-tab");

    // Start Recording: the light turns red and the recording file appears.
    const int buttonX = window.x + kButtonFromFrameLeft;
    const int buttonY = green.y + green.height / 2 - kButtonAboveGreenLamp;
    const Rect light{green.x - 5, buttonY - 20, green.width + 10, kButtonAboveGreenLamp + 60};
    image = RepeatUntilShown([&] { desk.Click(buttonX, buttonY); },
                             [&](const ScreenImage& now) {
                                 return !now.FindColour(light, kRedLamp, kLampTolerance).Empty();
                             },
                             5s, met);
    ASSERT_TRUE(met) << "the recording did not start; " << desk.Shot("not-recording", image);
    ASSERT_TRUE(WaitUntil([&] { return !FindRecording().empty(); }))
        << desk.Shot("no-recording-file");
    const fs::path recording = FindRecording();
    desk.Shot("recording");

    // Four moves replayed with Right, each recorded as the board shows it; the keys go to the
    // board once the user clicks beside its squares (the record button had them).
    desk.Click(window.x + window.width * kBesideBoardThousandths / 1000,
               window.y + window.height / 4);
    for (int ply = 0; ply < 4; ++ply) {
        const ScreenImage before = desk.Screen();
        desk.Key("Right");
        desk.WaitForScreen(
            [&](const ScreenImage& now) { return !now.DifferenceFrom(before, Board()).Empty(); },
            kWait, &met);
        EXPECT_TRUE(met) << "ply " << ply + 1 << " not shown; " << desk.Shot("no-move");
    }

    // Start Recording again stops; the save dialog offers the recording's name, kept with
    // Return.
    desk.Shot("moves-recorded");
    // (The recorder's start panel, hidden again, stays among the program's windows.)
    const std::vector<WindowId> beforeStop = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(buttonX, buttonY);
    const WindowId saver = WaitForOtherWindow(beforeStop);
    ASSERT_NE(saver, 0u) << desk.Shot("no-save-dialog");
    WaitForSettledWindow(saver);
    desk.Shot("save-dialog");
    const std::vector<WindowId> withSaver = desk.FindWindowsOfProcess(program.Pid());
    desk.Key("Return");
    // The file dialog asks whether the recording, kept under its own name, is to be replaced:
    // Yes keeps it.
    const WindowId replace = WaitForOtherWindow(withSaver);
    ASSERT_NE(replace, 0u) << desk.Shot("no-replace-question");
    WaitForSettledWindow(replace);
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(saver, kWait)) << desk.Shot("save-dialog-stays");
    ASSERT_TRUE(fs::exists(recording));
    EXPECT_GT(fs::file_size(recording), 0u);
    fs::path log = recording;
    log.replace_extension("txt");
    ASSERT_TRUE(fs::exists(log)) << "no script log beside the recording";
    std::ifstream lines(log);
    int gameActions = 0;
    for (std::string line; std::getline(lines, line);)
        gameActions += line.rfind("GA:", 0) == 0;
    EXPECT_GE(gameActions, 5) << "the whole game and the four moves";

    // Back at the start; File > Open > Media File... plays the recording and the board follows
    // the moves.
    desk.Click(window.x + window.width * kBesideBoardThousandths / 1000,
               window.y + window.height / 4);
    const ScreenImage recorded = desk.Screen();
    desk.Key("Home");
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(recorded, Board()).Empty(); },
        kWait, &met);
    EXPECT_TRUE(met) << "not back at the start; " << desk.Shot("not-at-start");
    WaitForSettledWindow(frame);
    const ScreenImage start = desk.Screen();
    const std::vector<WindowId> beforeOpen = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(ClickSubmenuRow("File", kOpenRow, kMediaFileItem)) << desk.Shot("no-media-item");
    const WindowId opener = WaitForOtherWindow(beforeOpen);
    ASSERT_NE(opener, 0u) << desk.Shot("no-open-dialog");
    WaitForSettledWindow(opener);
    desk.Type(recording.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(opener, kWait)) << desk.Shot("open-dialog-stays");
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(start, Board()).Empty(); }, kWait,
        &met);
    EXPECT_TRUE(met) << "the board did not follow the playback; " << desk.Shot("no-follow", image);
    WaitForSettledWindow(frame);
    desk.Shot("playing");
}

// Window > Panes > Streaming shows the player tab; File > Open > Media File... plays a
// recording made by the program's recorder, and the board follows its moves.
TEST_F(MediaRecordingPath, ARecordingOpenedAsMediaFilePlaysWithTheBoardFollowing) {
    ASSERT_TRUE(OpenGame("fischer games.pgn", "^Fischer - Kampars")) << desk.Shot("not-opened");
    const fs::path recording = program.Home() / "recorded game.mkv";
    fs::copy_file(fs::path(ARDENIX_TEST_DATA) / "recorded game.mkv", recording);

    const ScreenImage before = desk.Screen();
    ASSERT_TRUE(ClickSubmenuRow("Window", kPanesRow, kStreamingItem))
        << desk.Shot("no-streaming-item");
    bool met = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, window).Empty(); }, kWait,
        &met);
    ASSERT_TRUE(met) << "no streaming tab; " << desk.Shot("no-streaming-tab", image);
    WaitForSettledWindow(frame);
    desk.Shot("streaming-tab");

    const ScreenImage start = desk.Screen();
    ASSERT_TRUE(ClickSubmenuRow("File", kOpenRow, kMediaFileItem)) << desk.Shot("no-media-item");
    const WindowId opener = WaitForOtherWindow({frame});
    ASSERT_NE(opener, 0u) << desk.Shot("no-open-dialog");
    desk.Shot("open-dialog");
    desk.Type(recording.string());
    desk.Key("Return");
    // 1. d4 empties d2, which the Fischer game's start keeps: the board follows the playback.
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(start, SquareD2()).Empty(); },
        kWait, &met);
    EXPECT_TRUE(met) << "the board did not follow the playback; " << desk.Shot("no-follow", image);
    desk.Shot("playing", image);
    // The last move played (2. ... e6): the board stands still again.
    WaitForSettledWindow(frame);
    desk.Shot("played");
}

// Window > Panes > Streaming shows the player with its mute button, a speaker with blue waves: a
// click crosses it out, the next shows the waves again.
TEST_F(MediaRecordingPath, ThePlayersMuteButtonCrossesTheSpeakerAndGivesTheWavesBack) {
    ASSERT_TRUE(OpenGame("fischer games.pgn", "^Fischer - Kampars")) << desk.Shot("not-opened");
    ASSERT_TRUE(ClickSubmenuRow("Window", kPanesRow, kStreamingItem))
        << desk.Shot("no-streaming-item");
    // The panes' column at the right, below the tool bars (whose icons hold blue too).
    const Rect column{window.x + window.width * 640 / 1000, window.y + 80,
                      window.width * 360 / 1000, window.height - 80};
    bool met = false;
    Rect waves;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            waves = now.FindColour(column, kSoundWaves, kMuteTolerance);
            return !waves.Empty();
        },
        kWait, &met);
    ASSERT_TRUE(met) << "no mute button; " << desk.Shot("no-mute-button", image);
    WaitForSettledWindow(frame);
    ASSERT_LT(waves.width, 20) << "more than the button's waves; " << desk.Shot("waves", image);
    // The button's picture: the speaker left of its waves, the cross where the waves were.
    const Rect button{waves.x - 16, waves.y - 6, waves.width + 24, waves.height + 12};
    const int clickX = waves.x + waves.width / 2;
    const int clickY = waves.y + waves.height / 2;
    desk.Click(clickX, clickY);
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return !now.FindColour(button, kMutedCross, kMuteTolerance).Empty() &&
                   now.FindColour(button, kSoundWaves, kMuteTolerance).Empty();
        },
        kWait, &met);
    EXPECT_TRUE(met) << "the click did not mute; " << desk.Shot("not-muted", image);
    desk.Shot("muted", image);
    desk.Click(clickX, clickY);
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.FindColour(button, kMutedCross, kMuteTolerance).Empty() &&
                   !now.FindColour(button, kSoundWaves, kMuteTolerance).Empty();
        },
        kWait, &met);
    EXPECT_TRUE(met) << "the second click did not unmute; " << desk.Shot("still-muted", image);
}

} // namespace mediarecording
} // namespace desktoptest
