// A chairman's recording of his transmission, on the real display, against the project's
// loopback playing server and media host: in the chairman's watch frame Window › Panes ›
// Encoder asks the server for the encoder, whose grant opens the session's encoder pane; the
// chairman claims the board's focus, records while he plays three moves, stops and keeps the
// recording; back on the portal, the play window's File › Open › Media File... plays it with
// the board following the recorded game and moves.
#include "common/testing/mediahost.h"
#include "desktop/tests/lobbysession.h"
#include "desktop/tests/playwindowtest.h"

#include "app/settings/rzconfig.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace desktoptest {
namespace chairmanrecording {
namespace {

namespace fs = std::filesystem;
using namespace lobbysession;

// Encoder is the fourth item of Window › Panes, which opens with no item marked.
constexpr int kDownsToEncoder = 4;
// The transmitted game of the chairman scene.
const std::string kTransmitted = "session=3211";
// The encoder pane below the board, at the frame's left edge: the red lamp of its state light
// (dark while idle, lit while recording) lies a few pixels above the buttons' middle; the
// record and wizard buttons' centres from the pane's left edge. The lamp is looked for this far
// below the board, clear of the board's frame and the wood around it.
constexpr int kButtonsBelowLamp = 6;
constexpr int kRecordButtonCentre = 70;
constexpr int kWizardButtonCentre = 164 + 70;
constexpr int kBelowBoard = 30;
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
// The transmitted game stands at 1. e4 e5 2. Nf3 Nc6 3. Bb5; the chairman plays 3... a6
// 4. Ba4 Nf6.
const std::vector<std::pair<std::string, std::string>> kChairmansMoves{
    {"a7", "a6"}, {"b5", "a4"}, {"g8", "f6"}};

// The top row of the encoder's red lamp, dark or lit, in the area; -1 when it does not show.
int LampTop(const ScreenImage& image, const Rect& area) {
    for (int y = area.y; y < area.Bottom(); ++y)
        for (int x = area.x; x < area.Right(); ++x) {
            const auto pixel = image.At(x, y);
            if (pixel.red > 70 && pixel.green < 50 && pixel.blue < 50)
                return y;
        }
    return -1;
}

// The first recording file under the folder; empty while there is none.
fs::path FindRecording(const fs::path& folder) {
    std::error_code failed;
    for (auto it = fs::recursive_directory_iterator(folder, failed);
         !failed && it != fs::recursive_directory_iterator(); it.increment(failed))
        if (it->path().extension() == ".mkv" && it->path().filename().string().rfind("VRQ", 0) == 0)
            return it->path();
    return {};
}

// The script log beside a recording, one line a script command's description.
std::string ReadLog(const fs::path& log) {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const MenuLayout& WatchMenus() {
    static const MenuLayout layout = MenuLayout::Read(
        (fs::path(ARDENIX_SOURCE_DIR) / "resources" / "menus" / "277.menu").string());
    return layout;
}

class ChairmanRecordingPath : public LobbySessionTest {};

TEST_F(ChairmanRecordingPath, TheChairmansRecordingPlaysBackWithTheBoardFollowingHisMoves) {
    ardenix_testing::MediaHost media;
    ASSERT_GT(media.Port(), 0);
    StartServer({"--user", "tester:", "--rooms", "--then", "media-rooms", "--then", "thematic-hall",
                 "--then", "chairman-broadcast", "--then", "encoder-grant:" + media.Host(),
                 "--then", "chairman-focus"});
    WriteOnlineSettings("tester", [](RZConfig& c) { c.WriteBool(SString("HTML"), false); });
    std::vector<WindowId> known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
    known.push_back(lobby);

    // The broadcast record opens the chairman's watch frame; the players' moves follow the
    // whole game.
    ASSERT_TRUE(ServerSaid("CHAIRMAN " + kTransmitted)) << desk.Shot("recording-no-record");
    const WindowId frame = WaitForOtherWindow(known);
    ASSERT_NE(frame, 0u) << desk.Shot("recording-no-frame");
    WaitForSettledWindow(frame);
    ASSERT_TRUE(ServerSaid("WATCHMOVE " + kTransmitted + " f1b5"))
        << desk.Shot("recording-no-moves");
    const Rect window = desk.WindowRect(frame);

    // Window › Panes › Encoder: the server grants the encoder and its pane shows.
    const ScreenImage before = desk.SettledScreen(kWait, window);
    ASSERT_TRUE(desk.ClickMenuPath(frame, WatchMenus(), "Window", "Panes", kWait))
        << desk.Shot("recording-no-panes");
    desk.Shot("recording-panes", desk.SettledScreen(kWait, window));
    for (int down = 0; down < kDownsToEncoder; ++down)
        desk.Key("Down");
    desk.Key("Return");
    ASSERT_TRUE(ServerSaid("ENCODERREQUEST")) << desk.Shot("recording-no-request");
    // The encoder pane opens below the board with its state light; the window changed before
    // already where the move 3. Bb5 arrived late, so the wait is for the light itself.
    const auto belowBoardOf = [&](const ScreenImage& image) {
        const Rect board = BoardRect(image, window);
        return Rect{window.x, board.Bottom() + kBelowBoard, window.width * 2 / 3,
                    window.Bottom() - board.Bottom() - kBelowBoard};
    };
    bool met = false;
    ScreenImage image = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            return now.DifferenceFrom(before, window).width > 100 &&
                   BoardRect(now, window).width > 200 && LampTop(now, belowBoardOf(now)) > 0;
        },
        kWait, &met);
    ASSERT_TRUE(met) << "no encoder pane with its state light; "
                     << desk.Shot("recording-no-encoder-pane", image);
    WaitForSettledWindow(frame);
    image = desk.SettledScreen(kWait, window);
    desk.Shot("recording-encoder-pane", image);
    const Rect board = BoardRect(image, window);
    ASSERT_GT(board.width, 200) << desk.Shot("recording-no-board", image);
    const int lampTop = LampTop(image, belowBoardOf(image));
    ASSERT_GT(lampTop, 0) << "no state light; " << desk.Shot("recording-no-light", image);
    const int buttonsY = lampTop + kButtonsBelowLamp;

    // The wizard: pictures besides the sound, the test tone for the sound.
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(window.x + kWizardButtonCentre, buttonsY);
    const WindowId wizard = WaitForOtherWindow(known);
    ASSERT_NE(wizard, 0u) << "no wizard; " << desk.Shot("recording-no-wizard");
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
    ASSERT_TRUE(desk.WaitForWindowGone(wizard, kWait)) << desk.Shot("recording-wizard-stays");
    WaitForSettledWindow(frame);

    // Game › Claim Exclusive Focus: the server hands the chairman the board.
    ASSERT_TRUE(desk.ClickMenuPath(frame, WatchMenus(), "Game", "Claim Exclusive Focus", kWait))
        << desk.Shot("recording-no-claim-item");
    ASSERT_TRUE(ServerSaid("FOCUSCLAIM " + kTransmitted)) << desk.Shot("recording-no-claim");
    WaitForSettledWindow(frame);

    // Start Recording: the game broadcast starts and its recording file appears.
    desk.Click(window.x + kRecordButtonCentre, buttonsY);
    ASSERT_TRUE(ServerSaid("STREAMING 125")) << desk.Shot("recording-not-started");
    ASSERT_TRUE(WaitUntil([&] { return !FindRecording(program.Home()).empty(); }))
        << desk.Shot("recording-no-file");
    const fs::path recording = FindRecording(program.Home());

    // The chairman's three moves, each shown on his board (the encoder's preview keeps the
    // window changing: the moves are made at once, the recording staying short).
    for (const auto& move : kChairmansMoves) {
        const std::string& from = move.first;
        const std::string& to = move.second;
        const std::pair<int, int> a = SquareCentre(board, from);
        const std::pair<int, int> b = SquareCentre(board, to);
        image = RepeatUntilShown([&] { desk.Drag(a.first, a.second, b.first, b.second); },
                                 [&](const ScreenImage& now) {
                                     return IsEmptySquare(now, board, from) &&
                                            !IsEmptySquare(now, board, to);
                                 },
                                 std::chrono::seconds(5), met);
        ASSERT_TRUE(met) << from << "-" << to << " did not move; "
                         << desk.Shot("recording-no-move", image);
    }
    desk.Shot("recording-moved", image);

    // Stop Recording ends the broadcast; the save dialog keeps the recording under its name,
    // and its script log holds the game and the three moves.
    known = desk.FindWindowsOfProcess(program.Pid());
    desk.Click(window.x + kRecordButtonCentre, buttonsY);
    ASSERT_TRUE(ServerSaid("STREAMING 126")) << desk.Shot("recording-not-stopped");
    const WindowId saver = WaitForOtherWindow(known);
    ASSERT_NE(saver, 0u) << desk.Shot("recording-no-save-dialog");
    WaitForSettledWindow(saver);
    desk.Shot("recording-save-dialog");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(saver, kWait)) << desk.Shot("recording-save-stays");
    ASSERT_TRUE(fs::exists(recording));
    fs::path log = recording;
    log.replace_extension("txt");
    const std::string script = ReadLog(log);
    EXPECT_NE(script.find("GameAction: Set Game"), std::string::npos) << "no game; " << script;
    for (const auto& move : kChairmansMoves)
        EXPECT_NE(script.find("GameAction: " + move.first + move.second), std::string::npos)
            << "no " << move.first << move.second << "; " << script;

    // The window manager's close ends the transmission (Yes to its question), then the lobby
    // closes.
    known = desk.FindWindowsOfProcess(program.Pid());
    const auto asked = [&] {
        for (const WindowId shown : desk.FindWindowsOfProcess(program.Pid()))
            if (std::find(known.begin(), known.end(), shown) == known.end())
                return true;
        return false;
    };
    ASSERT_TRUE(desk.CloseByWindowManager(frame, kWait, asked))
        << desk.Shot("recording-no-question");
    const WindowId question = WaitForOtherWindow(known);
    ASSERT_NE(question, 0u) << desk.Shot("recording-no-question-window");
    ASSERT_TRUE(desk.WaitForActive(question, kWait)) << desk.Shot("recording-question-inactive");
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(frame, kWait)) << desk.Shot("recording-frame-stays");
    ASSERT_TRUE(CloseLoggedOnLobby(lobby)) << desk.Shot("recording-lobby-stays");

    // Back on the portal, Play opens the play window, whose File › Open › Media File... plays
    // the recording: the board takes the recorded game and follows the chairman's moves.
    ASSERT_TRUE(desk.WaitForRect(
        portal, [](const Rect& area) { return area.width > 0; }, kWait))
        << desk.Shot("recording-no-portal");
    WaitForSettledWindow(portal);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u) << desk.Shot("recording-no-play-frame");
    const Rect playWindow = desk.WindowRect(play);
    const ScreenImage start = desk.SettledScreen(kWait, playWindow);
    const Rect playBoard = BoardRect(start, playWindow);
    ASSERT_GT(playBoard.width, 200) << desk.Shot("recording-no-play-board", start);
    known = desk.FindWindowsOfProcess(program.Pid());
    ASSERT_TRUE(PressExactSubMenuItem(play, "File", "Open", "Media File..."))
        << desk.Shot("recording-no-media-item");
    const WindowId opener = WaitForOtherWindow(known);
    ASSERT_NE(opener, 0u) << desk.Shot("recording-no-open-dialog");
    WaitForSettledWindow(opener);
    desk.Type(recording.string());
    desk.Key("Return");
    ASSERT_TRUE(desk.WaitForWindowGone(opener, kWait)) << desk.Shot("recording-open-stays");
    // The recorded game's squares, then the moves' (the last move's origin left out: the arrow
    // of the last move marks it).
    const std::vector<std::string> taken{"e4", "e5", "f3", "c6", "a6", "a4", "f6"};
    const std::vector<std::string> left{"e2", "e7", "g1", "b8", "f1", "a7", "b5"};
    for (const std::string& square : taken)
        ASSERT_TRUE(IsEmptySquare(start, playBoard, square))
            << square << " is taken at the start; " << desk.Shot("recording-not-at-start", start);
    const auto followed = [&](const ScreenImage& now) {
        for (const std::string& square : taken)
            if (IsEmptySquare(now, playBoard, square))
                return false;
        for (const std::string& square : left)
            if (!IsEmptySquare(now, playBoard, square))
                return false;
        return true;
    };
    image = desk.WaitForScreen(followed, kWait, &met);
    EXPECT_TRUE(met) << "the board did not follow the recording; "
                     << desk.Shot("recording-not-followed", image);
    WaitForSettledWindow(play);
    desk.Shot("recording-played");
}

} // namespace
} // namespace chairmanrecording
} // namespace desktoptest
