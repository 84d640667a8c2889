// The game window's recorder: Window > Panes > Encoder makes the recorder tab pane with its
// log; the record command records the moves played into the file's script track, a second
// one stops and offers the save dialog, and a new name moves the media with its script log;
// the next recording's name takes the first free number of the day; the input level; the
// player's volume, mute, play-state texts and its waiting after a move of the position, whose
// end a whole game tells the window once; its mute
// button's click and pictures; the
// recorder's meter following its sound input and its preview of what it records; a held
// recording that record does not stop.
#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/chess/gamecursor.h"
#include "app/core/data/base64.h"
#include "app/core/data/databuffer.h"
#include "app/core/feedback/questions.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/gamewindow/mediapanes/gamemediaplayerwin.h"
#include "app/gamewindow/mediapanes/mediaencoderwin.h"
#include "app/onlinewin/streaming/streaminglogwin.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/toolkit/widgets/clickablebitmap.h"
#include "common/testing/generouswait.h"
#include "common/testing/pumpmessages.h"
#include "platform/media/mediafilereader.h"
#include "platform/media/mediarecording.h"
#include "platform/media/mediascriptreader.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests drive the recorder and player through the same commands as the user. The recording UI
// service takes the place of the real one, so dialogs are answered from choices scripted
// beforehand and message boxes are kept in a list. Everything recorded goes into a folder of the
// test.
class GameWinRecorderTest : public GameWinTest {
protected:
    void SetUp() override {
        // The base comes first, because the folder and the settings used below belong to it.
        GameWinTest::SetUp();
        previousUi = plat::SetUiService(&ui);
        media = fs::path(folder.Entry("Media").GetFull().GetStr());
        fs::create_directories(media);
        // The recorder takes the folder for its next file from this setting, so the new recordings
        // land in the test's media folder. The file itself need not exist.
        chess.EncodingFile = DirEntry(SString((media / "VRQ00000000-000.mkv").c_str()));
        chess.WithVideo = chess.WithAudio = chess.SaveToFile = true;
    }
    void TearDown() override {
        // The base is torn down while the test's UI service is still installed, so a dialog raised
        // there still meets it. The previous service goes back before the ui member is destroyed.
        GameWinTest::TearDown();
        plat::SetUiService(previousUi);
    }
    // A built game window filling the host, with an empty game to play.
    ClockedGameWin& MakeEmptyGameWindow() {
        // Assigning the new window destroys the former one, so references taken from an earlier
        // call end here. Tests that need two windows keep the first one's references in an inner
        // block.
        window = std::make_unique<TestGameWin>(host.get(), folder.Entry("Default.lay"));
        window->CreateKernel(new RZGame, true);
        // The size is set before the build, so the panes are laid out for the host's full output
        // size from the start.
        window->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        window->Build();
        window->Show();
        PumpFor(250);
        return *window;
    }
    // The recorder of the window, shown, with test pictures and sound.
    MediaEncoderWin& ShowRecorder(ClockedGameWin& win) {
        // The checks here are EXPECTs because an ASSERT returns without a value and cannot stand
        // in a function that returns a reference.
        EXPECT_TRUE(win.ShowRecorderPane());
        MediaEncoderWin* encoder = win.GetEncoder();
        EXPECT_NE(encoder, nullptr);
        // Generated pictures and sound need no camera or microphone. A live source runs at the
        // speed of the clock, so a recording lasts about as long as the test pumps messages.
        plat::MediaSources sources;
        sources.video = "videotestsrc is-live=true";
        sources.audio = "audiotestsrc is-live=true";
        encoder->SetSources(sources);
        PumpFor(100);
        return *encoder;
    }
    // Builds the file name the recorder is expected to choose for the local day. tm_mon counts
    // from 0 and tm_year from 1900, hence the additions; the number is padded to three digits, so
    // 2 becomes 002.
    static std::string Today(int number) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[64];
        std::snprintf(text, sizeof text, "VRQ%02d.%02d.%04d-%03d.mkv", local.tm_mday,
                      local.tm_mon + 1, local.tm_year + 1900, number);
        return text;
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    fs::path media;
};

TEST_F(GameWinRecorderTest, ThePaneShowsTheRecorderAndTheLogTabs) {
    ClockedGameWin& win = MakeWindow();
    // Creating the pane is refused until the user has asked for it; ShowRecorder below makes that
    // request.
    EXPECT_FALSE(win.CreateRecorderPane()) << "no pane before the user asks for one";
    MediaEncoderWin& encoder = ShowRecorder(win);
    EXPECT_TRUE(win.IsRecorderPaneVisible());
    ASSERT_NE(win.GetRecorderPane(), nullptr);
    EXPECT_EQ(win.GetRecorderPane()->GetTabCaptions(),
              (std::vector<std::string>{"Audio/Video", "Log"}));
    EXPECT_EQ(win.GetRecorderPane()->GetLog()->GetLines(), std::vector<std::string>{"Log Ready"});
    EXPECT_EQ(encoder.GetLightState(), MediaEncoderWin::kLightIdle);
    EXPECT_EQ(encoder.GetRecordButtonText(), GetUiMessageText(MediaEncoderWin::kMsgStartRecording));
    SaveScreenshot(*window, "gamewin_recorder_tab.png");
    // The result tells that the command was carried out, not that the pane is visible: it is true
    // here although the pane has just been hidden.
    EXPECT_TRUE(win.ToggleRecorderPane());
    EXPECT_FALSE(win.IsRecorderPaneVisible());
}

TEST_F(GameWinRecorderTest, RecordTwiceRecordsTheMovesStopsAndMovesTheFileToTheChosenName) {
    ClockedGameWin& win = MakeEmptyGameWindow();
    MediaEncoderWin& encoder = ShowRecorder(win);
    // The same command starts and stops: the first call begins the recording, the next one ends it
    // and asks for a name.
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    ASSERT_TRUE(encoder.IsRecording()) << encoder.GetStatusText().GetStr();
    EXPECT_EQ(encoder.GetLightState(), MediaEncoderWin::kLightRecording);
    EXPECT_EQ(encoder.GetRecordButtonText(), GetUiMessageText(MediaEncoderWin::kMsgStopRecording));
    // The path is read while the session is recording, since the file is moved away from it when
    // the recording is saved.
    const fs::path recorded(encoder.GetSession()->GetOutputFile().GetStr());
    EXPECT_EQ(recorded, media / Today(0));
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6"};
    for (const char* move : moves) {
        // Pumping between the moves lets the recording run on, so the moves fall at different
        // times of the script track.
        PumpFor(60);
        win.GetKernel()->PlayMove(MoveOf(move), 64);
    }
    PumpFor(100);
    SaveScreenshot(*window, "gamewin_recorder_recording.png");

    const fs::path chosen = media / "my game.mkv";
    // The choice is scripted before the command, because the save dialog is answered inside the
    // call.
    ui.ScriptChoice(chosen.string());
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    EXPECT_FALSE(encoder.IsRecording());
    EXPECT_EQ(encoder.GetLightState(), MediaEncoderWin::kLightIdle);
    // The file is moved, not copied: the old name has to be gone, and the setting has to follow to
    // the new one.
    EXPECT_FALSE(fs::exists(recorded));
    ASSERT_TRUE(fs::exists(chosen));
    EXPECT_TRUE(fs::exists(media / "my game.txt")) << "the script log goes with the media";
    EXPECT_EQ(fs::path(chess.EncodingFile.GetFull().GetStr()), chosen);

    std::vector<plat::TimedScriptCue> cues;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaScript(chosen.string(), cues, error)) << error;
    int gameActions = 0;
    for (const plat::TimedScriptCue& cue : cues)
        gameActions += cue.cue.type == "GA";
    // The whole game when recording starts, then one action per move.
    EXPECT_GE(gameActions, 1 + 4);
    // The lines are searched for rather than compared as a whole, so other entries in the log do
    // not matter.
    const std::vector<std::string> log = win.GetRecorderPane()->GetLog()->GetLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Recording"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Stopped"), log.end());
}

TEST_F(GameWinRecorderTest, AnOpenedRecordingPlaysInTheStreamingTabAndTheBoardFollows) {
    fs::path recorded;
    {
        ClockedGameWin& win = MakeEmptyGameWindow();
        MediaEncoderWin& encoder = ShowRecorder(win);
        ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
        ASSERT_TRUE(encoder.IsRecording()) << encoder.GetStatusText().GetStr();
        recorded = encoder.GetSession()->GetOutputFile().GetStr();
        for (const char* move : {"d2d4", "d7d5", "c2c4", "e7e6"}) {
            PumpFor(150);
            win.GetKernel()->PlayMove(MoveOf(move), 64);
        }
        PumpFor(150);
        // Choosing the name the recording already has must leave the file in place; the second
        // half of the test opens it from there.
        ui.ScriptChoice(recorded.string());
        ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
        ASSERT_TRUE(fs::exists(recorded));
    }
    ClockedGameWin& win = MakeEmptyGameWindow();
    ui.ScriptChoice(recorded.string());
    // An empty name makes the window ask for the file, which takes the scripted choice. A name
    // passed in, as in other tests here, is opened directly.
    ASSERT_TRUE(win.OpenMediaFile(SString()));
    EXPECT_TRUE(win.IsMediaPlayerPaneVisible());
    GameMediaPlayerWin* player = win.GetMediaPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    // The moves arrive as the recording plays, so the loop polls and stops at the fourth. The
    // ceiling ends the wait if they never come, and the check below then reports the ply reached.
    const auto ceiling = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (win.GetKernel()->GetCurrentPly() < 4 && std::chrono::steady_clock::now() < ceiling)
        PumpFor(20);
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), 4) << player->GetStatusText().GetStr();
    EXPECT_TRUE(player->GetVideo()->HasPicture()) << "the recording's pictures are shown";
    SaveScreenshot(*window, "gamewin_player_tab.png");
    // A jump back to the start shows the game as it stood there: no move yet.
    // A jump to the second move's cue shows the game as it stood there, and a jump back to
    // the start the game the recording began with.
    std::vector<plat::TimedScriptCue> cues;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaScript(recorded.string(), cues, error)) << error;
    ASSERT_EQ(cues.size(), 5u) << "the whole game at the start, then the four moves";
    // The player is paused first, so that playback does not add moves between a jump and its
    // check.
    player->Pause();
    // Cue times are in nanoseconds and Seek takes seconds, so 300000000 becomes 0.3. Cue 0 is the
    // whole game and cue 1 the first move, so cue 2 stands at ply 2.
    player->Seek(static_cast<double>(cues[2].time) / 1e9);
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), 2);
    player->Seek(0.0);
    EXPECT_EQ(win.GetKernel()->GetCurrentPly(), 0);
}

TEST_F(GameWinRecorderTest, AFileThatIsNoRecordingEndsWithAClearError) {
    ClockedGameWin& win = MakeEmptyGameWindow();
    const fs::path damaged = media / "damaged.mkv";
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the player opens it.
    std::ofstream(damaged) << "no media here";
    EXPECT_FALSE(win.OpenMediaFile(SString(damaged.c_str())));
    // The player exists even though the file could not be opened, since its status text carries
    // the error.
    ASSERT_NE(win.GetMediaPlayer(), nullptr);
    EXPECT_FALSE(win.GetMediaPlayer()->IsPlaying());
    EXPECT_NE(std::string(win.GetMediaPlayer()->GetStatusText().GetStr()).find("Cannot play"),
              std::string::npos);
}

TEST_F(GameWinRecorderTest, TheNextFileTakesTheFirstFreeNumberOfTheDay) {
    ClockedGameWin& win = MakeWindow();
    MediaEncoderWin& encoder = ShowRecorder(win);
    // Asking for the name does not reserve it: number 0 is still free after this call, and the
    // files that take 0 and 1 are made by the test itself.
    EXPECT_EQ(fs::path(encoder.NextOutputFile().GetStr()), media / Today(0));
    for (int n : {0, 1})
        std::ofstream(media / Today(n)) << "x";
    EXPECT_EQ(fs::path(encoder.NextOutputFile().GetStr()), media / Today(2));
}

TEST_F(GameWinRecorderTest, ThePlayersVolumeMuteStatesAndWaitingAfterAPositionMove) {
    fs::path recorded;
    {
        ClockedGameWin& win = MakeEmptyGameWindow();
        MediaEncoderWin& encoder = ShowRecorder(win);
        ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
        recorded = encoder.GetSession()->GetOutputFile().GetStr();
        PumpFor(150);
        win.GetKernel()->PlayMove(MoveOf("e2e4"), 64);
        // Long enough to be still playing while the position moves.
        PumpFor(3000);
        ui.ScriptChoice(recorded.string());
        ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    }
    // The volume is stored before the window makes its player, which has to take it over and set
    // the slider to match.
    chess.MediaPlayerVolume = 40;
    ClockedGameWin& win = MakeEmptyGameWindow();
    ui.ScriptChoice(recorded.string());
    ASSERT_TRUE(win.OpenMediaFile(SString()));
    GameMediaPlayerWin* player = win.GetMediaPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetVolume(), 40) << "the stored volume";
    EXPECT_EQ(player->GetVolumeSlider()->GetPos(), 40u);

    // Lowering stops at 0: from 3 by 5 gives 0, not -2. Lowering by 0 keeps the top value of 100.
    struct VolumeCase {
        int set;
        int down;
        int left;
    };
    for (const VolumeCase& c :
         {VolumeCase{3, 5, 0}, VolumeCase{50, 5, 45}, VolumeCase{100, 0, 100}}) {
        player->SetVolume(c.set);
        player->VolumeDown(c.down);
        EXPECT_EQ(player->GetVolume(), c.left) << c.set << " lowered by " << c.down;
    }
    player->SetVolume(60);
    player->ToggleMute();
    EXPECT_TRUE(player->IsMuted());
    EXPECT_EQ(player->GetVolume(), 0);
    player->ToggleMute();
    EXPECT_EQ(player->GetVolume(), 60) << "unmuting gives the volume back";
    // The player is muted again from 60. The new volume of 30 has to win over the 60 that unmuting
    // would give back.
    player->ToggleMute();
    player->OnVolumeChanged(30);
    EXPECT_FALSE(player->IsMuted()) << "moving the volume unmutes";
    EXPECT_EQ(player->GetVolume(), 30);

    EXPECT_STREQ(GameMediaPlayerWin::StateText(3), "Playing");
    EXPECT_STREQ(GameMediaPlayerWin::StateText(11), "Reconnecting to stream");
    // A state without a text of its own still leaves a line in the log, and it has to be the last
    // one.
    player->PlayerStatusThreadHdl(42);
    EXPECT_EQ(win.GetMediaPlayerPane()->GetLog()->GetLines().back(), "Unknown state");

    // A move of the position while playing waits for the next whole game: a single move
    // leaves it waiting, the whole game ends the waiting.
    std::vector<plat::TimedScriptCue> cues;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaScript(recorded.string(), cues, error)) << error;
    ASSERT_GE(cues.size(), 2u) << "the whole game, then the move (then the whole game again)";
    ASSERT_TRUE(player->IsPlaying());
    // Script actions are handed to the kernel directly, as if they came from the recording, which
    // needs the derived type. The cast gives null for any other kernel, and the test then stops.
    auto* kernel = dynamic_cast<GameDocument::GameKernel*>(win.GetKernel());
    ASSERT_NE(kernel, nullptr);
    // Pressing, changing and releasing are the steps of one drag of the slider. The waiting is
    // checked after the release.
    player->OnPositionPressed();
    player->OnPositionChanged(0);
    player->OnPositionReleased();
    EXPECT_TRUE(player->IsWaiting());
    // The single move goes in before the whole game. The other way round, the waiting would
    // already have ended and the move would show nothing.
    kernel->ExecuteScriptAction(SString(cues[1].cue.type.c_str()),
                                SString(cues[1].cue.data.c_str()));
    EXPECT_TRUE(player->IsWaiting());
    kernel->ExecuteScriptAction(SString(cues[0].cue.type.c_str()),
                                SString(cues[0].cue.data.c_str()));
    EXPECT_FALSE(player->IsWaiting());
    // Without a whole game the waiting ends after its 15 passes of 500 ms of playing (a
    // recording of ten seconds, made at once from a source that ends).
    const fs::path longer = media / "ten-seconds.mkv";
    plat::MediaSources tenSeconds;
    // The picture count bounds the recording, so it can be made without waiting for a clock. The
    // waiting needs 15 * 500 ms = 7.5 s of playing, which fits into the ten seconds, so the end of
    // the media does not come first.
    tenSeconds.video = "videotestsrc num-buffers=150";
    plat::MediaRecording making;
    ASSERT_TRUE(making.Start(longer.string(), tenSeconds, error)) << error;
    ASSERT_TRUE(making.Finish()) << making.LastError();
    ASSERT_TRUE(player->OpenMedia(SString(longer.c_str())));
    player->SetPositionAndPlay(0.0);
    EXPECT_TRUE(player->IsWaiting());
    const auto ceiling = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (player->IsWaiting() && std::chrono::steady_clock::now() < ceiling)
        PumpFor(50);
    EXPECT_FALSE(player->IsWaiting());
    SaveScreenshot(*window, "gamewin_player_controls.png");
}

TEST_F(GameWinRecorderTest, TheMuteButtonTogglesTheMuteAndShowsASpeakerOrACrossedSpeaker) {
    ClockedGameWin& win = MakeEmptyGameWindow();
    ASSERT_TRUE(win.ShowMediaPlayerPane());
    GameMediaPlayerWin* player = win.GetMediaPlayer();
    ASSERT_NE(player, nullptr);
    PumpFor(100);
    ClickableBitmap* button = player->GetMuteButton();
    ASSERT_NE(button, nullptr);
    player->SetVolume(70);
    // The 20 x 20 picture sits centred in the button: a speaker pixel, and one that only the
    // muted picture's red cross covers.
    const Size size = button->GetOutputSizePixel();
    // The picture's offset inside the button: in a button 30 wide it starts at (30 - 20) / 2 = 5,
    // and the pixel positions used below count from there.
    const int left = (size.Width() - 20) / 2;
    const int top = (size.Height() - 20) / 2;
    const auto pixel = [&](int x, int y) {
        return Color(static_cast<unsigned long>(Pixel(*button, left + x, top + y)));
    };
    // A colour holds red in the lowest byte, green in the next and blue in the third. Shifts bind
    // tighter than the bitwise or, so no inner brackets are needed.
    const Color crossRed(static_cast<unsigned long>(210 | 20 << 8 | 20 << 16));
    const Color speaker(static_cast<unsigned long>(40 | 40 << 8 | 40 << 16));
    // Each row is the state after one more click, not an independent case. The third click leaves
    // the player muted, which the volume change after the loop needs in order to unmute something.
    const struct {
        bool muted;
        int volume;
        bool crossed;
    } clicks[] = {{true, 0, true}, {false, 70, false}, {true, 0, true}};
    EXPECT_EQ(pixel(3, 10), speaker);
    EXPECT_NE(pixel(15, 9), crossRed) << "not muted: no cross";
    for (const auto& c : clicks) {
        const plat::LPARAM centre = plat::MAKELPARAM(size.Width() / 2, size.Height() / 2);
        // Both messages are sent, not posted, so each is handled before the next line runs. The
        // pumping afterwards gives the button time to repaint before its pixels are read.
        plat::SendMessage(button->GetHWND(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, centre);
        plat::SendMessage(button->GetHWND(), plat::WM_LBUTTONUP, 0, centre);
        PumpFor(50);
        EXPECT_EQ(player->IsMuted(), c.muted);
        EXPECT_EQ(player->GetVolume(), c.volume);
        // The speaker is there in both pictures, so this pixel must not change; the next one alone
        // tells them apart.
        EXPECT_EQ(pixel(3, 10), speaker);
        EXPECT_EQ(pixel(15, 9) == crossRed, c.crossed) << "muted " << c.muted;
    }
    SaveScreenshot(*player, "gamewin_player_mute_button.png");
    // Moving the volume unmutes, and the button shows the sound on again.
    player->OnVolumeChanged(25);
    PumpFor(50);
    EXPECT_FALSE(player->IsMuted());
    EXPECT_NE(pixel(15, 9), crossRed);
    // When the player's host goes with the window, the volume kept is the one before muting.
    player->ToggleMute();
    // The window takes the player and the button with it, so only the setting is read after this.
    // It has to be 25, the volume before muting, and not the 0 of the muted player.
    window.reset();
    EXPECT_EQ(chess.MediaPlayerVolume, 25);
}

TEST_F(GameWinRecorderTest, TheLastMediaResumesTwentySecondsBeforeWhereItWasLeft) {
    // Recordings made at once from sources that end: 40 s and 10 s of pictures.
    const auto make = [&](const char* name, int frames) {
        const fs::path path = media / name;
        plat::MediaSources sources;
        sources.video = "videotestsrc num-buffers=" + std::to_string(frames);
        plat::MediaRecording making;
        std::string error;
        EXPECT_TRUE(making.Start(path.string(), sources, error)) << error;
        EXPECT_TRUE(making.Finish()) << making.LastError();
        return path;
    };
    const fs::path longer = make("forty-seconds.mkv", 600);
    const fs::path shorter = make("ten-seconds.mkv", 150);
    ClockedGameWin& win = MakeEmptyGameWindow();
    ui.ScriptChoice(shorter.string());
    ASSERT_TRUE(win.OpenMediaFile(SString()));
    GameMediaPlayerWin* player = win.GetMediaPlayer();
    ASSERT_NE(player, nullptr);
    // The condition is tested once more after the loop, so the result tells whether it was met and
    // not just that the wait is over.
    const auto pumpUntil = [&](const std::function<bool()>& met) {
        const auto ceiling = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (!met() && std::chrono::steady_clock::now() < ceiling)
            PumpFor(40);
        return met();
    };

    // A medium under 20 s never changes the stored position, however far it plays.
    chess.LastStreamingPos = 7.0F;
    // Second 9 of 10 is close to the end, so the wait accepts either a position past 9.5 or a
    // player that has already stopped.
    player->Seek(9.0);
    EXPECT_TRUE(pumpUntil([&] { return !player->IsPlaying() || player->GetPosition() > 9.5; }));
    EXPECT_FLOAT_EQ(chess.LastStreamingPos, 7.0F);
    EXPECT_EQ(std::string(chess.LastStreamingFile.GetFull().GetStr()), shorter.string());

    // Past 20 s the position less 20 s is kept.
    ASSERT_TRUE(player->OpenMedia(SString(longer.c_str())));
    // From 30 s the stored position is 30 - 20 = 10, which is what the wait looks for.
    player->Seek(30.0);
    EXPECT_TRUE(pumpUntil([&] { return chess.LastStreamingPos >= 10.0F; }))
        << chess.LastStreamingPos;
    // Playing would move the stored position on, so the player is paused before the value is kept
    // for comparison.
    player->Pause();
    const float kept = chess.LastStreamingPos;

    // Opened again, the last media goes on from there; another medium starts at its start.
    ASSERT_TRUE(player->OpenMedia(SString(longer.c_str())));
    EXPECT_TRUE(pumpUntil([&] { return player->GetPosition() >= kept - 0.5; }))
        << player->GetPosition();
    // The upper bound tells the resumed place from the place left: with about 10 kept the limit is
    // about 15, well below the 30 where the player stood.
    EXPECT_LT(player->GetPosition(), kept + 5.0);
    // The stored position belongs to the longer medium. Used here it would start the short one at
    // about 10 s, so a position below 5 shows it was not.
    ASSERT_TRUE(player->OpenMedia(SString(shorter.c_str())));
    PumpFor(200);
    EXPECT_LT(player->GetPosition(), 5.0);
}

TEST_F(GameWinRecorderTest, ThePresentersPauseAndNoticeGoIntoTheRecordingOnlyWhenConfirmed) {
    ClockedGameWin& win = MakeEmptyGameWindow();
    MediaEncoderWin& encoder = ShowRecorder(win);
    const fs::path chosen = media / "presented.mkv";
    // Not recording: confirmed, nothing to send to.
    ui.ScriptAnswers({plat::IDYES});
    EXPECT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdPresenterNotice));
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    ASSERT_TRUE(encoder.IsRecording()) << encoder.GetStatusText().GetStr();
    std::vector<int> asked;
    // The answerer notes the value offered, always sets 7 and accepts just the first time; the
    // second return of false is a cancelled prompt. It refers to the local list, so it is taken
    // out before the next ASSERT could leave the test.
    SetNumberAnswerer([&](const SString&, int& value, int minimum, int maximum) {
        asked.push_back(value);
        EXPECT_EQ(minimum, 0);
        EXPECT_EQ(maximum, MediaEncoderWin::kMostPauseSeconds);
        value = 7;
        return asked.size() == 1;
    });
    PumpFor(60);
    EXPECT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdPresenterPause));
    EXPECT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdPresenterPause)) << "cancelled";
    SetNumberAnswerer({});
    // The second prompt offers the first value again, not the 7 entered before.
    EXPECT_EQ(asked, (std::vector<int>{MediaEncoderWin::kFirstPauseSeconds,
                                       MediaEncoderWin::kFirstPauseSeconds}));
    // The answers are used in order: the first notice is declined and the second confirmed, so one
    // notice is written.
    ui.ScriptAnswers({plat::IDNO, plat::IDYES});
    EXPECT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdPresenterNotice));
    EXPECT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdPresenterNotice));
    PumpFor(60);
    ui.ScriptChoice(chosen.string());
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));

    std::vector<plat::TimedScriptCue> cues;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaScript(chosen.string(), cues, error)) << error;
    std::vector<std::vector<std::int32_t>> records;
    for (const plat::TimedScriptCue& cue : cues) {
        // The script track also carries the game's own actions; just the presenter's commands are
        // of interest here.
        if (cue.cue.type != "COMMAND")
            continue;
        Base64Coder coder;
        coder.Decode(reinterpret_cast<const std::uint8_t*>(cue.cue.data.data()),
                     static_cast<std::uint32_t>(cue.cue.data.size()));
        DataBuffer record(coder.GetDecoded(), coder.GetDecodedLength());
        // The buffer is set to its start before reading. The first integer is the kind of command,
        // and a pause is followed by one more, its length in seconds.
        record.Rewind();
        std::vector<std::int32_t> values{record.ReadInt()};
        if (values[0] == MediaEncoderWin::kControlPause)
            values.push_back(record.ReadInt());
        records.push_back(values);
    }
    // Five commands were given, but one came before the recording, one was cancelled and one
    // declined. What is left is the pause of 7 and the notice, in the order they were sent.
    EXPECT_EQ(records, (std::vector<std::vector<std::int32_t>>{{MediaEncoderWin::kControlPause, 7},
                                                               {MediaEncoderWin::kControlNotice}}));
}

TEST_F(GameWinRecorderTest, WhileHeldRecordSaysPressPauseFirstAndPauseGoesOn) {
    ClockedGameWin& win = MakeEmptyGameWindow();
    MediaEncoderWin& encoder = ShowRecorder(win);
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    ASSERT_TRUE(encoder.IsRecording()) << encoder.GetStatusText().GetStr();
    // The preview picture arrives some time after the recording starts, so the test waits for it
    // rather than checking at once.
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return encoder.HasPreviewPicture(); }))
        << "the preview shows what is recorded";
    SaveScreenshot(*window, "gamewin_recorder_preview.png");
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdPause));
    EXPECT_TRUE(encoder.IsPaused());
    EXPECT_EQ(encoder.GetLightState(), MediaEncoderWin::kLightPaused);
    EXPECT_STREQ(encoder.GetStatusText().GetStr(), "Paused");
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    // The message may stand among others and within a longer text, so every box is searched for
    // the phrase.
    const bool told = std::any_of(ui.boxes.begin(), ui.boxes.end(), [](const auto& box) {
        return box.text.find(MediaEncoderWin::kPressPauseFirst) != std::string::npos;
    });
    EXPECT_TRUE(told);
    EXPECT_TRUE(encoder.IsRecording()) << "the held recording goes on";
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdPause));
    EXPECT_FALSE(encoder.IsPaused());
    EXPECT_STREQ(encoder.GetStatusText().GetStr(), "Recording");
    // The recording runs on for a while after the hold, so the file read below covers recording on
    // both sides of the pause.
    PumpFor(300);
    const fs::path recorded(encoder.GetSession()->GetOutputFile().GetStr());
    // The name it already has is chosen, so the path taken before the stop can be used to read the
    // finished file.
    ui.ScriptChoice(recorded.string());
    ASSERT_TRUE(encoder.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    EXPECT_FALSE(encoder.IsRecording());
    plat::MediaFileInfo info;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaFileInfo(recorded.string(), info, error)) << error;
    EXPECT_TRUE(info.hasVideo);
}

TEST_F(GameWinRecorderTest, TheMeterShowsTheInputsLevel) {
    ClockedGameWin& win = MakeEmptyGameWindow();
    MediaEncoderWin& encoder = ShowRecorder(win);
    struct LevelCase {
        const char* source;
        int least;
        int most;
    };
    // The loud tone comes first, so the silence has to bring the meter down to 0. In the other
    // order a meter that had not moved yet would pass.
    for (const LevelCase& c :
         {LevelCase{"audiotestsrc is-live=true wave=square volume=1.0", 900, 1010},
          LevelCase{"audiotestsrc is-live=true wave=silence", 0, 0}}) {
        ASSERT_TRUE(encoder.SetLevelInputs({{"Test Tone", c.source}})) << c.source;
        const auto ceiling = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        // The level follows the input with a delay, so the loop waits until it lies within the
        // bounds. Both bounds are then checked separately, which shows on which side a failure
        // lies.
        while ((encoder.GetInputLevel() < c.least || encoder.GetInputLevel() > c.most) &&
               std::chrono::steady_clock::now() < ceiling)
            PumpFor(50);
        EXPECT_GE(encoder.GetInputLevel(), c.least) << c.source;
        EXPECT_LE(encoder.GetInputLevel(), c.most) << c.source;
        if (c.least > 0)
            SaveScreenshot(*window, "gamewin_recorder_meter.png");
    }
}

// A game window that counts the ends of its player's waiting.
class WaitingCountingGameWin : public TestGameWin {
public:
    using TestGameWin::TestGameWin;
    // The count is taken before the call goes on to the base class, so the window still does its
    // own work when the waiting ends.
    void OnMediaWaitingEnded() override {
        ++waitingEnds;
        TestGameWin::OnMediaWaitingEnded();
    }
    int waitingEnds = 0;
};

TEST_F(GameWinRecorderTest, AWholeGameEndsThePlayersWaitingOnceAndTheWindowShowsThatGame) {
    const fs::path recorded = media / "ten-seconds.mkv";
    plat::MediaSources tenSeconds;
    tenSeconds.video = "videotestsrc num-buffers=150";
    plat::MediaRecording making;
    std::string error;
    ASSERT_TRUE(making.Start(recorded.string(), tenSeconds, error)) << error;
    ASSERT_TRUE(making.Finish()) << making.LastError();
    // The window is made here because MakeEmptyGameWindow would make a plain TestGameWin. Moving
    // the pointer into the fixture does not move the object, so the reference keeps its type and
    // stays valid.
    auto counting =
        std::make_unique<WaitingCountingGameWin>(host.get(), folder.Entry("Default.lay"));
    WaitingCountingGameWin& win = *counting;
    window = std::move(counting);
    win.CreateKernel(new RZGame, true);
    win.SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
    win.Build();
    win.Show();
    PumpFor(250);
    ASSERT_TRUE(win.OpenMediaFile(SString(recorded.c_str())));
    GameMediaPlayerWin* player = win.GetMediaPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameWindow(), &win) << "the window's own player tells it";
    ASSERT_TRUE(player->IsPlaying());
    auto* kernel = dynamic_cast<GameDocument::GameKernel*>(win.GetKernel());
    ASSERT_NE(kernel, nullptr);

    // A drag of the position slider while playing: the player waits for a whole game.
    player->OnPositionPressed();
    player->OnPositionChanged(1);
    player->OnPositionReleased();
    ASSERT_TRUE(player->IsWaiting());
    kernel->ExecuteScriptAction(SString("GA"),
                                GameAction::MakeMove(MoveOf("e2e4"), 64).ToScriptText());
    // The move must not reach the board, since it belongs to a place in the recording that the
    // drag has left.
    EXPECT_EQ(kernel->GetCurrentPly(), 0) << "a single move is ignored while waiting";
    EXPECT_EQ(win.waitingEnds, 0);

    // The whole game that arrives ends the waiting, and the window shows it.
    RZGame arrived;
    // The cursor stands behind the fourth move once the loop is done, and the action is made from
    // the cursor, so the kernel is expected at ply 4.
    GameCursor cursor{&arrived};
    for (const char* move : {"d2d4", "g8f6", "c2c4", "e7e6"})
        ASSERT_EQ(cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite), 0) << move;
    kernel->ExecuteScriptAction(SString("GA"), GameAction::MakeSetGame(cursor).ToScriptText());
    EXPECT_FALSE(player->IsWaiting());
    EXPECT_EQ(win.waitingEnds, 1);
    PumpFor(200);
    EXPECT_EQ(kernel->GetCurrentPly(), 4);
    const BoardWindow* board = win.GetBoardArea() ? win.GetBoardArea()->GetBoard() : nullptr;
    ASSERT_NE(board, nullptr);
    // The squares are compared byte by byte as a whole array, so one differing square is enough to
    // fail.
    const Board wanted = kernel->GetBoardToShow();
    EXPECT_EQ(std::memcmp(board->GetShown().squares, wanted.squares, sizeof wanted.squares), 0)
        << "the board shows the game that arrived";

    // Later whole games, the end of the playback and the pane's going tell nothing more.
    kernel->ExecuteScriptAction(SString("GA"), GameAction::MakeSetGame(cursor).ToScriptText());
    // Ending a waiting that is already over has to be harmless: the count stays at 1.
    player->EndWaiting();
    player->PlayerStatusThreadHdl(GameMediaPlayerWin::kStateStopped);
    EXPECT_EQ(win.waitingEnds, 1);
    SaveScreenshot(*window, "gamewin_player_waiting_ended.png");
}

TEST(MediaEncoderWinLevel, SilenceIsZeroAndFullScaleIs1002) {
    // Samples of -32767 and 32767 take turns, so both halves have the same size and their plain
    // sum is zero; the level therefore has to come from their magnitude. With no samples at all
    // the result is 0, and the null pointer must not be read.
    const std::vector<std::int16_t> silence(400, 0);
    std::vector<std::int16_t> full(400, 32767);
    for (std::size_t i = 0; i < full.size(); i += 2)
        full[i] = -32767;
    EXPECT_EQ(MediaEncoderWin::LevelOf(silence.data(), silence.size()), 0);
    EXPECT_EQ(MediaEncoderWin::LevelOf(full.data(), full.size()), 1002);
    EXPECT_EQ(MediaEncoderWin::LevelOf(nullptr, 0), 0);
}

} // namespace
