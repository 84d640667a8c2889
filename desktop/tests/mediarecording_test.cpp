// Media recording: the lobby's recorder (its encoder pane, granted by the project's loopback
// playing server in a room with media) records the test picture and tone set in its wizard; a
// second press of its record button stops, and the save dialog keeps the recording under its
// name; back on the portal, the game window's File > Open > Media File... plays it in the
// streaming tab. A recording with the moves of a game in its script track (made by the
// program's recorder) plays with the board following its moves. The player's mute button, a
// speaker, is crossed by a click and shows the speaker with its waves again at the next.
#include "common/testing/mediahost.h"
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/playwindowtest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace mediarecording {

namespace fs = std::filesystem;

// The mute button's pictures: the blue sound waves of the speaker, and the red cross of muted.
constexpr Rgb kSoundWaves{30, 90, 200};
constexpr Rgb kMutedCross{210, 20, 20};
constexpr int kMuteTolerance = 30;
// The lobby's recorder: its state light's strip at the window's right edge, where the red
// lamp (dark while idle, lit while recording) lies a few pixels above the buttons' middle; the
// record and wizard buttons' centres from the pane's left edge.
constexpr int kLightStrip = 60;
constexpr int kButtonsBelowLamp = 6;
constexpr int kRecordButtonCentre = 70;
constexpr int kWizardButtonCentre = 164 + 70;
// The recording wizard's pages (streams, devices, the test recording) and, in thousandths of
// its window, the first page's Video check and its 128 kbit/s audience, the second page's test
// tone and the Next (on the last page Finish) button.
constexpr int kWizardPages = 3;
constexpr int kVideoCheckX = 80;
constexpr int kVideoCheckY = 130;
constexpr int kAudienceX = 587;
constexpr int kAudienceY = 348;
constexpr int kTestToneX = 663;
constexpr int kTestToneY = 180;
constexpr int kNextX = 555;
constexpr int kNextY = 954;
// Bytes of a recording of some seconds of the test picture and tone.
constexpr std::uintmax_t kSomeSeconds = 20000;
// The player's picture is wider than this many pixels.
constexpr int kPictureWidth = 100;

// The top row of the lobby recorder's red lamp, dark or lit, in the strip at the window's right
// edge; -1 when it does not show.
int RecorderLampTop(const ScreenImage& image, const Rect& window) {
    for (int y = window.y; y < window.Bottom(); ++y)
        for (int x = window.Right() - kLightStrip; x < window.Right(); ++x) {
            const auto pixel = image.At(x, y);
            if (pixel.red > 70 && pixel.green < 50 && pixel.blue < 50)
                return y;
        }
    return -1;
}
// The width of the side column at the frame's right, left out when the board is watched.
constexpr int kSideColumnThousandths = 350;

class MediaRecordingPath : public lobbysession::LobbySessionTest {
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
    // The row of Window > Panes.
    static constexpr int kPanesRow = 1;
    // Whether Window > Panes offers the encoder (then it holds all items but the streaming
    // editor).
    bool PanesOfferEncoder() {
        ScreenImage shown;
        const std::size_t items = OpenSubmenu("Window", kPanesRow, shown).size();
        for (int i = 0; i < 3; ++i)
            desk.Key("Escape");
        WaitForSettledWindow(frame);
        return items >= kPanesItems - 1;
    }
    WindowId frame = 0;
    Rect window;
};

TEST_F(MediaRecordingPath, TheLobbysRecordingIsKeptAndPlaysBackInTheGameWindow) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    StartServer({"--user", "tester:", "--rooms", "--then", "media-rooms", "--then",
                 "broadcasthost:" + media.Host()});
    WriteOnlineSettings("tester");
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    const Rect lobbyArea = desk.WindowRect(lobby);
    int lampTop = -1;
    bool met = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            lampTop = RecorderLampTop(now, lobbyArea);
            return lampTop > 0;
        },
        kWait, &met);
    ASSERT_TRUE(met) << "no encoder pane; " << desk.Shot("no-encoder-pane", image);
    WaitForSettledWindow(lobby);

    // The wizard: pictures besides the sound, the test tone for the sound.
    const std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(ChatPane().x + kWizardButtonCentre, lampTop + kButtonsBelowLamp);
    const WindowId wizard = WaitForOtherWindow(known);
    ASSERT_NE(wizard, 0u) << "no wizard; " << desk.Shot("no-wizard");
    WaitForSettledWindow(wizard);
    const Rect box = desk.WindowRect(wizard);
    const auto in = [&](int x, int y) {
        desk.Click(box.x + box.width * x / 1000, box.y + box.height * y / 1000);
    };
    in(kVideoCheckX, kVideoCheckY);
    in(kAudienceX, kAudienceY);
    for (int page = 1; page <= kWizardPages; ++page) {
        WaitForSettledWindow(wizard);
        if (page == 2) {
            in(kTestToneX, kTestToneY);
            WaitForSettledWindow(wizard);
        }
        in(kNextX, kNextY);
    }
    ASSERT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("wizard-stays");
    const Rect buttons{ChatPane().x, lampTop, kWizardButtonCentre * 2, kButtonsBelowLamp * 4};
    desk.SettledScreen(kWait, buttons);

    // Record: the room's broadcast starts and its recording file appears.
    desk.Click(ChatPane().x + kRecordButtonCentre, lampTop + kButtonsBelowLamp);
    ASSERT_TRUE(ServerSaid("STREAMING 119")) << desk.Shot("not-recording");
    ASSERT_TRUE(WaitUntil([&] { return !FindRecording().empty(); }))
        << desk.Shot("no-recording-file");
    const fs::path recording = FindRecording();
    // The recording holds some seconds of the test picture before it stops.
    ASSERT_TRUE(WaitUntil([&] { return fs::file_size(recording) > kSomeSeconds; }))
        << desk.Shot("recording-stays-empty");
    desk.Shot("recording", desk.SettledScreen(kWait, buttons));

    // Record again stops; the save dialog keeps the recording under its name.
    const std::vector<WindowId> beforeStop = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(ChatPane().x + kRecordButtonCentre, lampTop + kButtonsBelowLamp);
    EXPECT_TRUE(ServerSaid("STREAMING 121")) << desk.Shot("not-stopped");
    const WindowId saver = WaitForOtherWindow(beforeStop);
    ASSERT_NE(saver, 0u) << desk.Shot("no-save-dialog");
    WaitForSettledWindow(saver);
    desk.Shot("save-dialog");
    desk.Key("Return");
    // Kept under its own name, the recording replaces nothing: no question whether to replace
    // it holds the dialog, which goes at once.
    ASSERT_TRUE(desk.WaitForWindowGone(saver, kWait)) << desk.Shot("save-dialog-stays");
    ASSERT_TRUE(fs::exists(recording));
    const auto recorded = fs::file_size(recording);
    fs::path log = recording;
    log.replace_extension("txt");
    EXPECT_TRUE(fs::exists(log)) << "no script log beside the recording";

    // Back on the portal, Play opens the game window, whose File > Open > Media File... plays
    // the recording in its streaming tab: the player shows the recorded picture.
    ASSERT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("lobby-stays");
    // The portal comes back as the lobby goes: Play is clicked once it stands drawn.
    ASSERT_TRUE(desk.WaitForRect(
        portal, [](const Rect& area) { return area.width > 0; }, kWait))
        << desk.Shot("no-portal");
    WaitForSettledWindow(portal);
    frame = OpenPlayFrame(portal);
    ASSERT_NE(frame, 0u) << desk.Shot("no-play-frame");
    window = desk.WindowRect(frame);
    // The game window leaves the recorder to the lobby: its Window > Panes has no Encoder.
    EXPECT_FALSE(PanesOfferEncoder()) << desk.Shot("encoder-in-game-window");
    const ScreenImage start = desk.Screen();
    const std::vector<WindowId> beforeOpen = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(PressExactSubMenuItem(frame, "File", "Open", "Media File..."))
        << desk.Shot("no-media-item");
    const WindowId opener = WaitForOtherWindow(beforeOpen);
    ASSERT_NE(opener, 0u) << desk.Shot("no-open-dialog");
    WaitForSettledWindow(opener);
    desk.Type(recording.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(opener, kWait)) << desk.Shot("open-dialog-stays");
    const Rect column{window.x + window.width * (1000 - kSideColumnThousandths) / 1000,
                      window.y + 80, window.width * kSideColumnThousandths / 1000,
                      window.height - 80};
    image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DifferenceFrom(start, column).width > kPictureWidth;
        },
        kWait, &met);
    EXPECT_TRUE(met) << "the recording shows nothing; " << desk.Shot("no-playback", image);
    desk.Shot("playing", image);
    EXPECT_EQ(fs::file_size(recording), recorded) << "playing leaves the recording as it was";
}

// Window > Panes > Streaming shows the player tab; File > Open > Media File... plays a
// recording made by the program's recorder, and the board follows its four moves.
TEST_F(MediaRecordingPath, ARecordingOpenedAsMediaFilePlaysWithTheBoardFollowing) {
    ASSERT_TRUE(OpenGame("fischer games.pgn", "^Fischer - Kampars")) << desk.Shot("not-opened");
    const fs::path recording = program.Home() / "recorded game.mkv";
    fs::copy_file(fs::path(ARDENIX_TEST_DATA) / "recorded game.mkv", recording);

    const ScreenImage before = desk.Screen();
    ASSERT_TRUE(PressExactSubMenuItem(frame, "Window", "Panes", "Streaming"))
        << desk.Shot("no-streaming-item");
    bool met = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(before, window).Empty(); }, kWait,
        &met);
    ASSERT_TRUE(met) << "no streaming tab; " << desk.Shot("no-streaming-tab", image);
    WaitForSettledWindow(frame);
    desk.Shot("streaming-tab");

    const ScreenImage start = desk.Screen();
    ASSERT_TRUE(PressExactSubMenuItem(frame, "File", "Open", "Media File..."))
        << desk.Shot("no-media-item");
    const WindowId opener = WaitForOtherWindow({frame});
    ASSERT_NE(opener, 0u) << desk.Shot("no-open-dialog");
    desk.Shot("open-dialog");
    desk.Type(recording.string());
    desk.Key("Return");
    // The recording's moves, 1. d4 d5 2. c4 e6: each takes the square it went to, which the
    // Fischer game's start leaves empty, and empties the square it left (but the last, which
    // the arrow of the last move marks).
    const std::vector<std::pair<std::string, std::string>> moves{
        {"d2", "d4"}, {"d7", "d5"}, {"c2", "c4"}, {"e7", "e6"}};
    const Rect board = BoardRect(start, window);
    ASSERT_GT(board.width, 200) << desk.Shot("no-board", start);
    for (const auto& [from, to] : moves)
        ASSERT_TRUE(!IsEmptySquare(start, board, from) && IsEmptySquare(start, board, to))
            << from << "-" << to << " is not the start's; " << desk.Shot("not-at-start", start);
    const auto followed = [&](const ScreenImage& now) {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const auto& [from, to] = moves[i];
            if (IsEmptySquare(now, board, to) ||
                (i + 1 < moves.size() && !IsEmptySquare(now, board, from)))
                return false;
        }
        return true;
    };
    image = desk.WaitForScreen(followed, kWait, &met);
    EXPECT_TRUE(met) << "the board did not follow the recording's four moves; "
                     << desk.Shot("no-follow", image);
    // The last move played: the board stands still again.
    WaitForSettledWindow(frame);
    desk.Shot("played");
}

// Window > Panes > Streaming shows the player with its mute button, a speaker with blue waves: a
// click crosses it out, the next shows the waves again.
TEST_F(MediaRecordingPath, ThePlayersMuteButtonCrossesTheSpeakerAndGivesTheWavesBack) {
    ASSERT_TRUE(OpenGame("fischer games.pgn", "^Fischer - Kampars")) << desk.Shot("not-opened");
    ASSERT_TRUE(PressExactSubMenuItem(frame, "Window", "Panes", "Streaming"))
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
