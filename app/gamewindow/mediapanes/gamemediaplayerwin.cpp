/*
 * Plays a recording in a pane and replays the script commands embedded in it on a game kernel, so
 * that the board follows the picture. During playback the host hands each command to a queue
 * guarded by queueLock, and a timer handler empties the queue, shows the newest picture, moves the
 * slider and notices the end. A jump cannot rely on that stream, so it rebuilds the board from the
 * complete command list read when the recording was opened. The settings keep the volume, the last
 * file and the place to resume. A tab window creates the pane and connects it to the log.
 */
#include "app/gamewindow/mediapanes/gamemediaplayerwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gameaction.h"
#include "app/onlinewin/streaming/streaminglogwin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/frames/laterframes.h"
#include "app/toolkit/widgets/clickablebitmap.h"
#include "framework/draw/color.h"
#include "framework/window/button.h"
#include "framework/window/fixedtext.h"
#include "framework/window/timer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr double kNanosecondsPerSecond = 1e9;
constexpr int kPlayerButtonHeight = 26;
// The play button's texts.
constexpr int kMsgPlay = 2801;
constexpr int kMsgPause = 911;
constexpr int kPlayerStatusHeight = 20;
constexpr int kPlayerSliderHeight = 24;
constexpr int kMuteButtonWidth = 40;
constexpr int kVolumeSliderWidth = 100;
constexpr int kVolumeTicks = 10;
constexpr int kPositionTicks = 60;

// Whether the command carries the whole game (the recorder sends it every few seconds).
bool IsWholeGameCue(const plat::TimedScriptCue& cue) {
    // The type is compared first, so commands of other types are never parsed as game actions.
    if (cue.cue.type != "GA")
        return false;
    GameAction action;
    return action.ReadScriptText(SString(cue.cue.data.c_str())) &&
           action.GetKind() == GameAction::kSetGame;
}

} // namespace

PlayerSlider::PlayerSlider(GameMediaPlayerWin* pane) : Slider(pane, false, false), pane(pane) {
    SetTickFreq(kPositionTicks);
}

void PlayerSlider::OnPositionChanged(int position) {
    pane->OnPositionChanged(position);
}

void PlayerSlider::OnLButtonDown() {
    // Press and release bracket a drag: the pane notes at the press whether it was playing and
    // resumes at the release only if it was.
    pane->OnPositionPressed();
}

void PlayerSlider::OnLButtonUp() {
    pane->OnPositionReleased();
}

VolumeSlider::VolumeSlider(GameMediaPlayerWin* pane) : Slider(pane, false, false), pane(pane) {
    // The range equals the host's percent scale, so slider positions are passed on unconverted.
    SetRange(0, 100, false);
    SetTickFreq(kVolumeTicks);
}

void VolumeSlider::OnPositionChanged(int position) {
    pane->OnVolumeChanged(position);
}

GameMediaPlayerWin::GameMediaPlayerWin(Window* parent, std::string audioOutput)
    : Window(parent, 0, 0), video(std::make_unique<MediaFrameWin>(this)),
      status(std::make_unique<FixedText>(this, 0)),
      playButton(std::make_unique<PushButton>(this, 0)),
      positionSlider(std::make_unique<PlayerSlider>(this)),
      muteButton(std::make_unique<ClickableBitmap>(this, 0)),
      volumeSlider(std::make_unique<VolumeSlider>(this)), poll(std::make_unique<Timer>()),
      host(std::move(audioOutput)) {
    // A stored volume of 0 or less is ignored and the member's initial value stays; 140 would
    // become 100.
    if (const ChessParams* chess = GetChessSettings(); chess && chess->MediaPlayerVolume > 0)
        volume = std::clamp(chess->MediaPlayerVolume, 0, 100);
    host.SetVolume(volume);
    volumeSlider->FeedBack(static_cast<unsigned>(volume));
    muteButton->SetToolTip(GetUiMessageText(kMsgMute, true));
    ShowMutePicture();
    muteButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&GameMediaPlayerWin::OnMuteClicked)));
    // Commands are only queued here and played later by OnPoll, so the kernel is never run from
    // inside the playback's callback.
    host.SetCueHandler([this](const plat::TimedScriptCue& cue) { TakeCue(cue); });
    host.SetFinalHandler([this] { OnHostGone(); });
    poll->ChangeTimeoutHdl(Link(this, static_cast<Link::Function>(&GameMediaPlayerWin::OnPoll)));
    playButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&GameMediaPlayerWin::OnPlayClicked)));
    for (Window* part :
         {static_cast<Window*>(video.get()), static_cast<Window*>(status.get()),
          static_cast<Window*>(playButton.get()), static_cast<Window*>(positionSlider.get()),
          static_cast<Window*>(muteButton.get()), static_cast<Window*>(volumeSlider.get())})
        part->Show();
    UpdatePlayButton();
}

GameMediaPlayerWin::~GameMediaPlayerWin() {
    // The order matters: polling ends first, then Close runs OnHostGone while the members it uses
    // still exist, and only then is the handler dropped. Detaching the kernel last leaves it no
    // pointer to a destroyed pane.
    poll->Stop();
    host.Close();
    host.SetFinalHandler(nullptr);
    SetPlayKernel(nullptr);
}

void GameMediaPlayerWin::OnHostGone() {
    // While muted, volume is 0, so the value from before is saved: a pane muted at 70 stores 70
    // and the next one does not start silent.
    if (ChessParams* chess = GetChessSettings())
        chess->MediaPlayerVolume = muted ? volumeBeforeMute : volume;
    std::lock_guard<std::mutex> hold(queueLock);
    arrived.clear();
}

void GameMediaPlayerWin::Resize() {
    const Size size = GetOutputSizePixel();
    playButton->SetPosSizePixel(Point(0, 0),
                                Size(std::min(size.Width(), 120), kPlayerButtonHeight));
    status->SetPosSizePixel(Point(0, kPlayerButtonHeight + 2),
                            Size(size.Width(), kPlayerStatusHeight));
    // For a 400 by 300 pane, the status line ends at 48, the video runs from 50 to 276 and the
    // bottom row has a 260 wide slider, the mute button at 260 and the volume at 300. In a very
    // low pane bottom equals top, and the video's height is 0 instead of negative.
    const int top = kPlayerButtonHeight + kPlayerStatusHeight + 4;
    const int bottom = std::max(top, size.Height() - kPlayerSliderHeight);
    video->SetPosSizePixel(Point(0, top), Size(size.Width(), bottom - top));
    const int sliderWidth = std::max(0, size.Width() - kMuteButtonWidth - kVolumeSliderWidth);
    positionSlider->SetPosSizePixel(Point(0, bottom), Size(sliderWidth, kPlayerSliderHeight));
    muteButton->SetPosSizePixel(Point(sliderWidth, bottom),
                                Size(kMuteButtonWidth, kPlayerSliderHeight));
    volumeSlider->SetPosSizePixel(Point(sliderWidth + kMuteButtonWidth, bottom),
                                  Size(kVolumeSliderWidth, kPlayerSliderHeight));
}

bool GameMediaPlayerWin::OpenMedia(const SString& path) {
    // Everything left from the previous recording is dropped before the new one opens; otherwise
    // its queued commands would be played on the new game.
    poll->Stop();
    playing = false;
    {
        std::lock_guard<std::mutex> hold(queueLock);
        arrived.clear();
    }
    allCues.clear();
    commandsPlayed = 0;
    mediaPath = path;
    std::string error;
    // The whole script first, for jumps; then the playback from the start.
    if (!plat::ReadMediaScript(path.GetStr(), allCues, error) || !host.PutUrl(path, error)) {
        ShowStatus(SString(("Cannot play " + std::string(path.GetStr()) + ": " + error).c_str()));
        UpdatePlayButton();
        return false;
    }
    ShowStatus(SString(("Opened " + std::string(path.GetStr())).c_str()));
    if (ChessParams* chess = GetChessSettings()) {
        // The comparison has to precede the assignment below, which would make it always true. The
        // jump itself waits for the first poll during playback, in FollowResumePosition.
        resumePending = chess->LastStreamingFile.GetFull() == DirEntry(path).GetFull();
        chess->LastStreamingFile = DirEntry(path);
    }
    Play();
    return true;
}

void GameMediaPlayerWin::FollowResumePosition() {
    ChessParams* chess = GetChessSettings();
    if (!playing || chess == nullptr)
        return;
    const double position = GetPosition();
    // The pending jump is taken once and before anything is saved; saving first would overwrite
    // the stored position with one near the start.
    if (resumePending) {
        resumePending = false;
        Seek(chess->LastStreamingPos);
    } else if (position > kResumeLead) {
        // The place is stored kResumeLead seconds early, so a later run repeats a little of what
        // was seen. Nothing is stored until the position exceeds that lead, which keeps the value
        // above 0.
        chess->LastStreamingPos = static_cast<float>(position - kResumeLead);
    }
}

void GameMediaPlayerWin::Play() {
    // When the host refuses, the flag, status and timer all stay as they were.
    if (mediaPath.Len() == 0 || !host.Play())
        return;
    playing = true;
    PlayerStatusThreadHdl(kStatePlaying);
    poll->Start(kPollPeriod);
    UpdatePlayButton();
}

void GameMediaPlayerWin::Pause() {
    if (!playing)
        return;
    // The timer is left running, so pictures and the slider still follow jumps made while paused.
    host.Pause();
    playing = false;
    PlayerStatusThreadHdl(kStatePaused);
    UpdatePlayButton();
}

void GameMediaPlayerWin::SetPositionAndPlay(double seconds) {
    Seek(seconds);
    Play();
    ShowWaiting();
}

void GameMediaPlayerWin::ShowWaiting() {
    // Each call restarts the waiting time, but the text is set only on the first, so repeated
    // jumps lengthen one wait instead of starting several.
    waitedMs = 0;
    if (!waiting)
        status->SetText(GetUiMessageText(kMsgWaiting, true));
    waiting = true;
}

void GameMediaPlayerWin::EndWaiting() {
    waitedMs = 0;
    if (!waiting)
        return;
    status->SetText(SString(playing ? "Playing" : "Paused"));
    // Cleared before the game window is told, so a call back into EndWaiting from there returns at
    // once.
    waiting = false;
    if (gameWindow)
        gameWindow->OnMediaWaitingEnded();
}

void GameMediaPlayerWin::OnPositionChanged(int seconds) {
    // Dragging on restarts the count, so the wait is measured from the last movement.
    waitedMs = 0;
    Seek(seconds);
}

void GameMediaPlayerWin::OnPositionPressed() {
    playedBeforeDrag = playing;
}

void GameMediaPlayerWin::OnPositionReleased() {
    // A recording that was paused before the drag stays paused at its new position.
    if (!playedBeforeDrag)
        return;
    Play();
    ShowWaiting();
}

void GameMediaPlayerWin::ShowPosition() {
    const double duration = host.GetDuration();
    // A duration of 0 means it is not known yet, and the slider keeps its former range. Fractions
    // are cut off: 90.7 seconds gives a range up to 90.
    if (duration > 0)
        positionSlider->SetRange(0, static_cast<unsigned>(duration), false);
    positionSlider->FeedBack(static_cast<unsigned>(GetPosition()));
}

void GameMediaPlayerWin::SetVolume(int percent) {
    // Callers may pass values out of range: VolumeDown with 3 and a step of 5 arrives as -2 and
    // becomes 0. The muted flag is not touched here.
    volume = std::clamp(percent, 0, 100);
    host.SetVolume(volume);
    volumeSlider->FeedBack(static_cast<unsigned>(volume));
}

void GameMediaPlayerWin::OnVolumeChanged(int percent) {
    // Moving the slider ends a mute. The old volume comes back first and is then replaced: muted
    // at 70 and moved to 30, the result is 30 with the sound-on picture.
    if (muted)
        ToggleMute();
    SetVolume(percent);
}

void GameMediaPlayerWin::VolumeDown(int step) {
    SetVolume(volume - step);
}

void GameMediaPlayerWin::ToggleMute() {
    if (muted) {
        muted = false;
        SetVolume(volumeBeforeMute);
    } else {
        // Saved before SetVolume(0), which overwrites volume.
        volumeBeforeMute = volume;
        SetVolume(0);
        muted = true;
    }
    ShowMutePicture();
}

void GameMediaPlayerWin::ShowMutePicture() {
    muteButton->SetBitmap(Bitmap(muted ? kMutedPicture : kSoundOnPicture), Color(ColorMagenta), 0,
                          0);
}

long GameMediaPlayerWin::OnMuteClicked(void*) {
    ToggleMute();
    return 0;
}

const char* GameMediaPlayerWin::StateText(int state) {
    static constexpr const char* texts[] = {"Undefined state", "Stopped",
                                            "Paused",          "Playing",
                                            "Scan Forward",    "Scan Reverse",
                                            "Buffering",       "Waiting",
                                            "Media ended",     "Preparing new media",
                                            "Ready",           "Reconnecting to stream"};
    constexpr int count = static_cast<int>(sizeof texts / sizeof texts[0]);
    // The state is the index into the table, so the kState constants have to match its order: 3
    // gives "Playing", while -1 or 12 gives "Unknown state".
    return state >= 0 && state < count ? texts[state] : "Unknown state";
}

void GameMediaPlayerWin::PlayerStatusThreadHdl(int state) {
    ShowStatus(SString(StateText(state)));
    if (state == kStateStopped || state == kStateMediaEnded)
        EndWaiting();
}

double GameMediaPlayerWin::GetPosition() const {
    return host.GetCurrentPosition();
}

void GameMediaPlayerWin::Seek(double seconds) {
    if (mediaPath.Len() == 0)
        return;
    // The target is in nanoseconds like the commands' times, so they can be compared directly.
    const auto target = static_cast<std::int64_t>(std::max(0.0, seconds) * kNanosecondsPerSecond);
    {
        std::lock_guard<std::mutex> hold(queueLock);
        // Commands still waiting from the old position would otherwise be played by the next poll
        // on top of the rebuilt board.
        arrived.clear();
    }
    host.SetCurrentPosition(std::max(0.0, seconds));
    // The board shows the game as it stood at the target: the last whole game sent before
    // it and every command after that one; before the first command, the game the
    // recording started with.
    auto from = std::find_if(allCues.begin(), allCues.end(), IsWholeGameCue);
    // The search stops at the first later command, so it relies on allCues being in time order.
    // With whole games at 10 and 40 seconds and moves at 15, 45 and 50, a jump to 47 plays those
    // at 40 and 45; a jump to 5 plays just the one at 10.
    for (auto at = from; at != allCues.end() && at->time <= target; ++at)
        if (IsWholeGameCue(*at))
            from = at;
    // Without a whole game there is nothing to rebuild from, and std::next below must not be given
    // the end. The playback has already moved in either case.
    if (from == allCues.end() || !kernel)
        return;
    PlayCue(*from);
    for (auto at = std::next(from); at != allCues.end() && at->time <= target; ++at)
        PlayCue(*at);
}

void GameMediaPlayerWin::PlayCue(const plat::TimedScriptCue& cue) {
    // A command without a type is neither executed nor counted. One that has a type is counted
    // even when no kernel is attached.
    if (cue.cue.type.empty())
        return;
    if (kernel)
        kernel->ExecuteScriptAction(SString(cue.cue.type.c_str()), SString(cue.cue.data.c_str()));
    ++commandsPlayed;
}

void GameMediaPlayerWin::SetPlayKernel(GameDocument::GameKernel* playKernel) {
    // The old kernel lets go before the new one is told, so setting the same kernel twice leaves
    // it attached. Null only detaches.
    if (kernel)
        kernel->SetMediaPlayer(nullptr);
    kernel = playKernel;
    if (kernel)
        kernel->SetMediaPlayer(this);
}

void GameMediaPlayerWin::TakeCue(const plat::TimedScriptCue& cue) {
    std::lock_guard<std::mutex> hold(queueLock);
    arrived.push_back(cue);
}

long GameMediaPlayerWin::OnPoll(void*) {
    std::deque<plat::TimedScriptCue> taken;
    {
        std::lock_guard<std::mutex> hold(queueLock);
        // The queue is swapped out and the lock released before any command runs. Playing under
        // the lock would hold up TakeCue, and a command that led to Seek would lock the same mutex
        // twice.
        taken.swap(arrived);
    }
    for (const plat::TimedScriptCue& cue : taken)
        PlayCue(cue);
    plat::MediaFrame frame;
    if (host.GetLatestFrame(frame))
        video->ShowFrame(frame);
    // Tested after the commands and the picture were taken, so those that arrived just before the
    // end are still used. This branch returns without restarting the timer; the next Play starts
    // it again.
    if (host.IsFinished()) {
        playing = false;
        if (host.LastError().empty())
            PlayerStatusThreadHdl(kStateMediaEnded);
        else
            ShowStatus(SString(("Playback failed: " + host.LastError()).c_str()));
        EndWaiting();
        UpdatePlayButton();
        return 0;
    }
    FollowResumePosition();
    ShowPosition();
    // Because the tests short-circuit, waitedMs grows only while the pane is both waiting and
    // playing, by one poll period each time.
    if (waiting && playing && (waitedMs += kPollPeriod) >= kWaitingMs)
        EndWaiting();
    poll->Start(kPollPeriod);
    return 0;
}

long GameMediaPlayerWin::OnPlayClicked(void*) {
    if (playing)
        Pause();
    else
        Play();
    return 0;
}

void GameMediaPlayerWin::ShowStatus(const SString& text) {
    status->SetText(text);
    // The log gets the same line as the status. The waiting texts bypass this method and so do not
    // fill the log.
    if (logPane)
        logPane->AddLine(text);
}

SString GameMediaPlayerWin::GetStatusText() const {
    return status->GetText();
}

void GameMediaPlayerWin::UpdatePlayButton() {
    // The button names what a click would do, not the current state, so this has to be called
    // after each change of playing.
    playButton->SetText(GetUiMessageText(playing ? kMsgPause : kMsgPlay, true));
}

GameStreamingTabWin::GameStreamingTabWin(Window* parent, std::string audioOutput)
    : StreamingTabWin(parent, SString()), grid(parent), audioOutput(std::move(audioOutput)) {}

GameStreamingTabWin::~GameStreamingTabWin() = default;

void GameStreamingTabWin::CreatePlayer() {
    // The player is a child of the grid, not of this tab window, and gets the sound output kept
    // since construction.
    player = std::make_unique<GameMediaPlayerWin>(grid, audioOutput);
    AddPaneTab(player.get(), SString(kMediaCaption));
}

void GameStreamingTabWin::CreateTabs() {
    // The base call comes first: player and the log must both exist when they are connected below,
    // and player is used there without a null test.
    StreamingTabWin::CreateTabs();
    player->SetLogPane(GetLog());
}

void GameStreamingTabWin::StopMedia() {
    // No player exists until CreatePlayer has run, so an early stop does nothing.
    if (player)
        player->Pause();
}
