/*
 * Drives a recording from a pane of child windows and self-restarting timers. A toggle picks a
 * free file name, tells the attached kernel, then builds a session whose sources are GStreamer
 * texts derived from the settings. While it runs, one timer resends the game, one shows pictures,
 * and one replays script commands of a media file used as input. The shared start tick must be set
 * before script commands go out, since their times are counted from it. Stopping leaves the
 * session object in place, because the save step still asks it for the file.
 */
#include "app/gamewindow/mediapanes/mediaencoderwin.h"

#include "app/core/data/base64.h"
#include "app/core/data/databuffer.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/askdialogs.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/gamewindow/mediapanes/capturedevices.h"
#include "app/gamewindow/mediapanes/encodersetupwizard.h"
#include "app/onlinewin/streaming/mediaframewin.h"
#include "app/onlinewin/streaming/streaminglogwin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/widgets/trafficlight.h"
#include "app/toolkit/widgets/volumemeterwin.h"
#include "framework/window/button.h"
#include "framework/window/fixedtext.h"
#include "framework/window/timer.h"
#include "platform/system/clock.h"
#include "platform/system/uiservice.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The status timer's first period after a start and its period afterwards.
constexpr unsigned long kFirstStatusPeriod = 1500;
constexpr unsigned long kStatusPeriod = 6000;
constexpr int kButtonHeight = 26;
// The status line holds two lines of text: "Publishing to" and the address wrap onto the second.
constexpr int kStatusHeight = 36;
// Just the folder part of the path built with this name is used by NextOutputFile, so the name
// itself never becomes a recording's name.
constexpr const char* kDefaultEncodingName = "VRQ00000000-000.mkv";

// A device text without its "Device://" scheme.
std::string DevicePathOf(const SString& device) {
    const std::string text = device.GetStr();
    constexpr std::string_view scheme = "Device://";
    return text.rfind(scheme, 0) == 0 ? text.substr(scheme.size()) : text;
}

// Only plain paths go into a pipeline, so that a setting never adds elements of its own.
bool IsPlainPath(const std::string& path) {
    // The path must be absolute and use the listed characters. A blank or "!" would be read as
    // pipeline syntax, so "/media/my clip.mkv" is refused and its caller goes on to the default
    // source, while "/media/clip.mkv" passes.
    return !path.empty() && path[0] == '/' &&
           path.find_first_not_of("/abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789._-") == std::string::npos;
}

// A media file as the source of one stream: its first stream of the kind.
std::string FileSourceOf(const std::string& path, const char* kind) {
    // With "/media/clip.mkv" and "video" this gives "filesrc location=/media/clip.mkv ! decodebin
    // ! videoconvert". The path is inserted unquoted, so callers must have passed it through
    // IsPlainPath.
    return "filesrc location=" + path + " ! decodebin ! " + kind + "convert";
}

// A device text of the settings as a GStreamer source: a media file, a V4L2 device path, the
// test picture, else the system's default source (which falls back to a test source where no
// device exists).
std::string VideoSourceOf(const std::string& device) {
    if (device == MediaEncoder::kTestVideoDevice)
        return "videotestsrc is-live=true";
    // A device node is not a regular file, so "/dev/video0" fails this test and reaches the V4L2
    // case below.
    if (IsPlainPath(device) && fs::is_regular_file(device))
        return FileSourceOf(device, "video");
    if (IsPlainPath(device) && device.rfind("/dev/video", 0) == 0 && fs::exists(device))
        return "v4l2src device=" + device;
    // Also reached by an empty text, a camera path that does not exist and a path that is not
    // plain; none of these is reported as an error.
    return "autovideosrc";
}

// The same for sound: a media file, the test tone, else the system's default input.
std::string AudioSourceOf(const std::string& device) {
    if (device == MediaEncoder::kTestAudioDevice)
        return "audiotestsrc is-live=true wave=ticks";
    if (IsPlainPath(device) && fs::is_regular_file(device))
        return FileSourceOf(device, "audio");
    return "autoaudiosrc";
}

// The device a recording takes while the settings name none: the system's default input or
// camera when the machine lists one of the kind, else the test tone or picture that stands in
// for it (the default input, "Wave Mapper", is listed on every machine).
std::string DefaultDevice(bool audio) {
    for (const CaptureDevice& device : ListCaptureDevices()) {
        // Skips devices of the other kind and the default input's own entry, which would otherwise
        // hide whether a real input is listed.
        if (!(audio ? device.audio : device.video) || device.name == SString(plat::kWaveMapper))
            continue;
        const std::string name = device.name.GetStr();
        const bool standIn =
            name == MediaEncoder::kTestAudioDevice || name == MediaEncoder::kTestVideoDevice;
        return standIn ? name : std::string();
    }
    return {};
}

// Today's part of a recording's name: two-digit day, month and the four-digit year.
std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    // tm_mon counts from 0 and tm_year from 1900, so a month of 2 is printed as 03 and a year of
    // 124 as 2024.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return text;
}

} // namespace

// Creates the child windows and timers, copies the settings into the point and starts the level
// meter. The preview, replay and status timers get their handlers here but do not run until
// StartEncoding starts them.
MediaEncoderWin::MediaEncoderWin(Window* parent)
    : Window(parent, 0, 0), preview(std::make_unique<MediaFrameWin>(this)),
      status(std::make_unique<FixedText>(this, 0)),
      recordButton(std::make_unique<PushButton>(this, 0)),
      meter(std::make_unique<VolumeMeterWin>(this, false, true)),
      light(std::make_unique<TrafficLight>(this)), statusTimer(std::make_unique<Timer>()) {
    ChessParams* chess = GetChessSettings();
    // Without settings the point keeps its own defaults; the script flag is set here whatever the
    // video, audio and file settings say.
    if (chess) {
        point.streamFlags = static_cast<std::uint16_t>(
            (chess->WithVideo ? MediaEncoder::kVideo : 0) |
            (chess->WithAudio ? MediaEncoder::kAudio : 0) | MediaEncoder::kScript |
            (chess->SaveToFile ? MediaEncoder::kSaveToFile : 0));
        point.spareShort = static_cast<std::uint16_t>(chess->BandwidthCaps);
        point.selectionA = chess->StreamingLanguage;
        point.audioDevice = chess->AudioDevice;
        point.videoDevice = chess->VideoDevice;
    }
    if (chess) {
        point.imageSharpness = chess->VideoImageSharpness;
        point.frameRate = chess->MaxFrameRate;
        point.keyFrameDistance = chess->KeyFrameDistance;
        point.videoWidth = chess->VideoWidth;
        point.videoHeight = chess->VideoHeight;
    }
    // A first suggestion for readers of the point. ToggleRecord asks again at each start, as this
    // name may be taken by then.
    point.outputFile = NextOutputFile();
    statusTimer->ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&MediaEncoderWin::OnStatusTimer)));
    recordButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&MediaEncoderWin::OnRecordClicked)));
    for (Window* part : {static_cast<Window*>(preview.get()), static_cast<Window*>(status.get()),
                         static_cast<Window*>(recordButton.get()),
                         static_cast<Window*>(meter.get()), static_cast<Window*>(light.get())})
        part->Show();
    ShowLight(kLightIdle);
    UpdateRecordButton();
    meter->Start(kFullLevel, 0);
    levelTimer = std::make_unique<Timer>();
    levelTimer->ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&MediaEncoderWin::OnLevelTimer)));
    // The result is ignored: when no input opens, the captured level stays 0 and the pane works on
    // without a moving meter.
    SetLevelInputs({{plat::kWaveMapper, "autoaudiosrc"}});
    levelTimer->Start(kFirstLevelPeriod);
    previewTimer = std::make_unique<Timer>();
    previewTimer->ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&MediaEncoderWin::OnPreviewTimer)));
    replayTimer = std::make_unique<Timer>();
    replayTimer->ChangeTimeoutHdl(
        Link(this, static_cast<Link::Function>(&MediaEncoderWin::OnReplayTimer)));
}

Window* MediaEncoderWin::GetPreviewWindow() const {
    return preview.get();
}

bool MediaEncoderWin::HasPreviewPicture() const {
    return preview->HasPicture();
}

long MediaEncoderWin::OnPreviewTimer(void*) {
    plat::MediaFrame frame;
    // GetPreviewFrame may have nothing to give; the preview then keeps the picture it has.
    if (session && session->GetPreviewFrame(frame))
        preview->ShowFrame(frame);
    // The timer is restarted here just while recording, so it dies out by itself after a stop and
    // StartEncoding has to start it again.
    if (IsRecording())
        previewTimer->Start(kPreviewPeriod);
    return 0;
}

// The order matters: the level input goes first because its handler writes into this object, and
// StopRecording runs while the timers and the kernel pointer are still valid. Detaching the kernel
// last removes its pointer to this pane.
MediaEncoderWin::~MediaEncoderWin() {
    previewTimer->Stop();
    levelTimer->Stop();
    CloseLevelInput();
    statusTimer->Stop();
    StopRecording();
    SetPlayKernel(nullptr);
}

// Replaces the current input, if there is one, by the given devices and starts listening to the
// first of them.
bool MediaEncoderWin::SetLevelInputs(std::vector<plat::WaveInputDevice> devices) {
    CloseLevelInput();
    levelInput = std::make_unique<plat::WaveInDevice>(std::move(devices));
    levelInput->SetFramesPerBuffer(kLevelFrames);
    // The handler is added before the device opens, so no buffer is missed. It touches just the
    // atomic level and no window, because it runs on the capture thread.
    levelHandler = levelInput->AddHandler([this](const plat::WaveBuffer& buffer) {
        capturedLevel = LevelOf(reinterpret_cast<const std::int16_t*>(buffer.GetData()),
                                buffer.GetSize() / sizeof(std::int16_t));
    });
    return levelInput->OpenById(0) && levelInput->Start();
}

void MediaEncoderWin::CloseLevelInput() {
    if (!levelInput)
        return;
    // The handler captures this pane, so it is removed before the device is closed and destroyed.
    levelInput->RemoveHandler(levelHandler);
    levelInput->Close();
    levelInput.reset();
    // Without this reset the meter would stay at the last level heard after the input has gone.
    capturedLevel = 0;
}

long MediaEncoderWin::OnLevelTimer(void*) {
    // The atomic is read once into a plain member, so the meter and GetInputLevel agree until the
    // next tick.
    inputLevel = capturedLevel;
    meter->SetPosition(inputLevel);
    levelTimer->Start(kLevelPeriod);
    return 0;
}

// Turns device texts into source descriptions and overrides the defaults of MediaSources just
// where a setting holds a usable value.
plat::MediaSources MediaEncoderWin::SourcesOf(const PubPointData& settings) {
    plat::MediaSources from;
    const std::string video = DevicePathOf(settings.videoDevice);
    const std::string audio = DevicePathOf(settings.audioDevice);
    from.video = VideoSourceOf(video.empty() ? DefaultDevice(false) : video);
    from.audio = AudioSourceOf(audio.empty() ? DefaultDevice(true) : audio);
    // Width and height count as a pair: 640 by 0 leaves both defaults in place rather than mixing
    // one setting with one default.
    if (settings.videoWidth > 0 && settings.videoHeight > 0) {
        from.width = settings.videoWidth;
        from.height = settings.videoHeight;
    }
    if (settings.frameRate > 0)
        from.frameRate = settings.frameRate;
    if (settings.keyFrameDistance > 0)
        from.keyFrameDistance = settings.keyFrameDistance;
    return from;
}

// Stacks button, status line and preview on the left, light and meter on the right. For a 400 by
// 400 pane the left column is 400 - 50 - 6 = 344 wide, the preview starts at 26 + 36 + 4 = 66 and
// is 334 high, and the meter starts at 154 and is 246 high. The lower bounds of 0 keep a tiny pane
// from getting negative sizes.
void MediaEncoderWin::Resize() {
    const Size size = GetOutputSizePixel();
    const int side = kSideColumn;
    const int width = std::max(0, size.Width() - side - 6);
    recordButton->SetPosSizePixel(Point(0, 0), Size(std::min(width, 160), kButtonHeight));
    status->SetPosSizePixel(Point(0, kButtonHeight + 2), Size(width, kStatusHeight));
    const int top = kButtonHeight + kStatusHeight + 4;
    preview->SetPosSizePixel(Point(0, top), Size(width, std::max(0, size.Height() - top)));
    light->SetPosSizePixel(Point(size.Width() - side - 3, 0), Size(side, kLightHeight));
    meter->SetPosSizePixel(Point(size.Width() - side - 3, kLightHeight + 4),
                           Size(side, std::max(0, size.Height() - kLightHeight - 4)));
}

bool MediaEncoderWin::ProcessCommandMsg(unsigned long command) {
    // Traced before the command is matched, so commands handed on to the base class are recorded
    // too.
    LastCommandTrace::Add(SString(("Streaming_" + std::to_string(command)).c_str()));
    if (command == kCmdPause)
        return TogglePause();
    if (command == kCmdPresenterPause || command == kCmdPresenterMessage ||
        command == kCmdPresenterNotice) {
        RunPresenterCommand(command);
        return true;
    }
    if (command != kCmdRecord)
        return Window::ProcessCommandMsg(command);
    ToggleRecord();
    return true;
}

// Builds a binary record of a kind number and its value: a pause of 5 seconds is the integers 1
// and 5, a message is 2 and its text, a notice is 4 alone. Cancelling a question sends nothing.
void MediaEncoderWin::RunPresenterCommand(unsigned long command) {
    DataBuffer record(64);
    if (command == kCmdPresenterPause) {
        int seconds = kFirstPauseSeconds;
        if (!AskNumber(GetUiMessageText(kMsgPausePrompt, true), seconds, 0, kMostPauseSeconds))
            return;
        record.WriteInt(kControlPause);
        record.WriteInt(seconds);
    } else if (command == kCmdPresenterMessage) {
        SString text;
        if (!AskForText(GetUiMessageText(kMsgMessagePrompt, true), text))
            return;
        record.WriteInt(kControlMessage);
        record.WriteString(
            SString(std::string(text.GetStr()).substr(0, kMostMessageLength).c_str()));
    } else {
        if (!AskYesNo(GetUiMessageText(kMsgNoticeQuestion, true), 1))
            return;
        record.WriteInt(kControlNotice);
    }
    // Tested after the question, so what counts is whether a recording runs at the moment of
    // sending; otherwise the answer is dropped.
    if (!IsRecording())
        return;
    Base64Coder coder;
    // The record is binary while a script command carries text, hence the Base64 form.
    coder.Encode(record.GetData(), static_cast<std::uint32_t>(record.GetDataLength()));
    SendScriptCommand(SString("COMMAND"), coder.GetEncoded());
}

bool MediaEncoderWin::TogglePause() {
    // Returns true here as well, so the command counts as handled even when there is nothing to
    // hold.
    if (!IsRecording())
        return true;
    session->TogglePause();
    ShowLight(session->IsPaused() ? kLightPaused : kLightRecording);
    return true;
}

bool MediaEncoderWin::IsPaused() const {
    return session && session->IsPaused();
}

long MediaEncoderWin::OnRecordClicked(void*) {
    ToggleRecord();
    return 0;
}

bool MediaEncoderWin::IsRecording() const {
    // Resuming passes through this test in TogglePause, so a held session has to count as running.
    return session && session->IsRunning();
}

void MediaEncoderWin::ToggleRecord() {
    // A held recording can't be stopped from here; the user must resume it first.
    if (IsPaused()) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString(kPressPauseFirst));
        UpdateRecordButton();
        return;
    }
    if (IsRecording()) {
        StopRecording();
        EndSession();
    } else {
        // These changes stay in the point, so later starts and the wizard see them as well.
        point.streamFlags |= MediaEncoder::kSaveToFile;
        point.streamFlags &= static_cast<std::uint16_t>(~kBroadcastFlag);
        point.outputFile = NextOutputFile();
        if (point.outputFile.Len() == 0) {
            // No free name in the recordings' folder: the set-up chooses the recording anew.
            RunWizard();
            UpdateRecordButton();
            return;
        }
        // The kernel is told first because StartEncoding makes it send the whole game on success.
        // A failed start takes this back below.
        if (kernel)
            kernel->StartRecording();
        if (!StartEncoding(point)) {
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(SString("Recording failed"));
            if (kernel)
                kernel->StopRecording();
        }
    }
    UpdateRecordButton();
}

// Builds a new session, prepares it and starts it, with the light showing the preparing state
// meanwhile. A failed Prepare leaves a session that does not run, which is why other methods test
// IsRecording and not just the pointer.
bool MediaEncoderWin::StartEncoding(const PubPointData& settings) {
    session = std::make_unique<MediaEncoder>([this](const SString& text) { PostStatus(text); });
    ShowLight(kLightPaused);
    MediaEncoderInput input;
    input.outputFile = settings.outputFile;
    input.mediaFolder = SString(fs::path(settings.outputFile.GetStr()).parent_path().c_str());
    // Sources given through SetSources win over the device settings for all later recordings, as
    // nothing here clears the flag.
    input.sources = sourcesGiven ? sources : SourcesOf(settings);
    input.sources.preview = true;
    if (!session->Prepare(settings, input)) {
        PostStatus(SString("Start broadcast failed"));
        ShowLight(kLightIdle);
        return false;
    }
    const bool started = session->Start();
    if (started && session->IsInputFromFile()) {
        // Starting from -1 makes the first item of the list the next one to replay.
        replayIndex = -1;
        replayList = session->GetScriptItems();
        replayTimer->Start(kReplayPeriod);
    }
    // Set before the kernel sends the game, as SendScriptCommand subtracts this tick to time each
    // command.
    startTick = plat::GetTickCount();
    if (started)
        previewTimer->Start(kPreviewPeriod);
    ShowLight(started ? kLightRecording : kLightIdle);
    // Started even when Start failed; the handler then shows the idle light and refreshes the
    // button.
    statusTimer->Start(kFirstStatusPeriod);
    if (started && kernel)
        kernel->SendWholeGame();
    return started;
}

bool MediaEncoderWin::RunWizard() {
    return RunEncoderSetupWizard(point);
}

// Works without a session or a kernel too, which the destructor relies on. The replay and status
// timers are stopped here because their handlers restart them unconditionally; the preview timer
// ends by itself.
void MediaEncoderWin::StopRecording() {
    replayTimer->Stop();
    statusTimer->Stop();
    if (kernel)
        kernel->StopRecording();
    if (IsRecording())
        session->Stop();
    ShowLight(kLightIdle);
}

void MediaEncoderWin::EndSession() {
    if (!session)
        return;
    const fs::path recorded(session->GetOutputFile().GetStr());
    std::string chosen = recorded.string();
    const std::vector<plat::FileFilter> filters{{"Ardenix Media Files", "*.mkv"}};
    // Keeping the recording under its own name replaces nothing: the chooser does not ask. A
    // recording moved over another file that exists asks first.
    plat::UiService& ui = plat::GetUiService();
    // Cancelling leaves the recording under the name it was made with and does not change the
    // setting.
    if (!ui.ChooseFile(GetHWND(), false, filters, chosen, false) || chosen.empty())
        return;
    // The extension is forced before the checks below, so they look at the final name: "talk" and
    // "talk.avi" both become "talk.mkv".
    fs::path target = fs::path(chosen).replace_extension("mkv");
    std::error_code failed;
    if (target != recorded && fs::exists(target, failed) &&
        ui.MessageBox(
            GetHWND(),
            "\"" + target.filename().string() + "\" already exists.\nDo you want to replace it?",
            "Save As", plat::MB_YESNO | plat::MB_ICONWARNING | plat::MB_DEFBUTTON2) != plat::IDYES)
        return;
    if (target != recorded) {
        // The error code form reports a failure instead of throwing, for instance when the target
        // lies on another file system. The recording then stays where it was.
        fs::rename(recorded, target, failed);
        if (failed) {
            PostStatus(SString(("Moving the recording failed: " + failed.message()).c_str()));
            return;
        }
        // The log shares the recording's base name, so it follows the move. A failure here is not
        // reported, and the recording stays at its new place.
        fs::path log = fs::path(recorded).replace_extension("txt");
        if (fs::exists(log))
            fs::rename(log, fs::path(target).replace_extension("txt"), failed);
    }
    if (ChessParams* chess = GetChessSettings())
        chess->EncodingFile = DirEntry(SString(target.c_str()));
    PostStatus(SString(("Saved " + target.string()).c_str()));
}

void MediaEncoderWin::UpdateRecordButton() {
    const bool recording = IsRecording();
    recordButton->SetText(GetUiMessageText(recording ? kMsgStopRecording : kMsgStartRecording));
    // While recording, the status line is left alone so that posted messages stay readable.
    if (!recording)
        status->SetText(GetUiMessageText(kMsgReady));
}

SString MediaEncoderWin::NextOutputFile() const {
    const ChessParams* chess = GetChessSettings();
    fs::path base = chess && chess->EncodingFile.GetFull().Len() > 0
                        ? fs::path(chess->EncodingFile.GetFull().GetStr())
                        : fs::temp_directory_path() / kDefaultEncodingName;
    // Recordings are Matroska files whatever the setting's extension says.
    const fs::path folder = base.parent_path();
    char number[8];
    // Takes the lowest free number: with 000 and 002 present the result ends in "-001.mkv". The
    // name is tested but not reserved, and when all thousand are taken the empty result tells
    // ToggleRecord to run the wizard.
    for (int n = 0; n < 1000; ++n) {
        std::snprintf(number, sizeof number, "%03d", n);
        const fs::path candidate = folder / ("VRQ" + TodayText() + "-" + number + ".mkv");
        if (!fs::exists(candidate))
            return SString(candidate.c_str());
    }
    return SString();
}

void MediaEncoderWin::SetPlayKernel(GameDocument::GameKernel* playKernel) {
    // The old kernel is released before the new one is linked, so at most one kernel set here
    // points to this pane; passing null just detaches.
    if (kernel)
        kernel->SetMediaEncoder(nullptr);
    kernel = playKernel;
    if (kernel)
        kernel->SetMediaEncoder(this);
}

void MediaEncoderWin::SendScriptCommand(const SString& type, const SString& text) {
    if (!session)
        return;
    // Unsigned subtraction stays right when the tick counter wraps: a start at 4294967000 and a
    // present tick of 704 give 1000 milliseconds.
    const std::uint32_t elapsed = plat::GetTickCount() - startTick;
    session->SendScript(elapsed, ScriptItem(type, text, 0, 0).DescribeAction(), type, text);
}

void MediaEncoderWin::PostStatus(const SString& text) {
    // The session reports through this method as well, so its messages share the status line and
    // the optional log with the pane's own.
    status->SetText(text);
    if (logPane)
        logPane->AddLine(text);
}

long MediaEncoderWin::OnStatusTimer(void*) {
    // Asked before IsRecording, because a held session counts as running too; while held, the game
    // is not resent.
    if (IsPaused()) {
        ShowLight(kLightPaused);
    } else if (IsRecording()) {
        ShowLight(kLightRecording);
        // A publishing that failed on the way says so in the status line and the log.
        session->IsPublishing();
        if (kernel) {
            kernel->SendWholeGame();
            if (logPane)
                logPane->AddLine(SString("Send Game"));
        }
    } else {
        ShowLight(kLightIdle);
    }
    UpdateRecordButton();
    statusTimer->Start(kStatusPeriod);
    return 0;
}

long MediaEncoderWin::OnReplayTimer(void*) {
    if (session && session->IsInputFromFile() && IsRecording()) {
        // Whole seconds are compared on both sides. After 2500 ms this is 2, so an item stamped
        // 29000000 (second 2) is due and one stamped 30000000 (second 3) waits.
        const std::int64_t seconds = (plat::GetTickCount() - startTick) / 1000;
        for (int next = replayIndex + 1; next < replayList.GetItemCount(); ++next) {
            const auto* item = static_cast<const ScriptItem*>(replayList.GetItem(next));
            if (item->GetTimeStamp() / kTimeStampsPerSecond > seconds)
                break;
            if (kernel)
                kernel->ExecuteScriptAction(item->GetType(), item->GetData());
            // Moved on even without a kernel, so a kernel attached later does not receive the
            // commands already passed.
            replayIndex = next;
        }
    }
    replayTimer->Start(kReplayPeriod);
    return 0;
}

void MediaEncoderWin::ShowLight(int state) {
    light->SetState(state);
}

int MediaEncoderWin::GetLightState() const {
    return light->GetState();
}

SString MediaEncoderWin::GetRecordButtonText() const {
    return recordButton->GetText();
}

SString MediaEncoderWin::GetStatusText() const {
    return status->GetText();
}

std::int32_t MediaEncoderWin::LevelOf(const std::int16_t* samples, std::size_t count) {
    // An empty buffer would otherwise divide by zero.
    if (count == 0)
        return 0;
    double sum = 0;
    // Widening to int first lets -32768 be negated without overflow. Samples of 16384 and -16384
    // average about 501.5, which is cut to 501.
    for (std::size_t i = 0; i < count; ++i)
        sum += std::abs(static_cast<int>(samples[i])) / 32.67;
    return static_cast<std::int32_t>(sum / static_cast<double>(count));
}

// The same parent serves as the tab pane's parent and, kept in grid, as the parent the recorder is
// created with.
GameEncoderTabWin::GameEncoderTabWin(Window* parent)
    : EncoderTabWin(parent, SString()), grid(parent) {}

GameEncoderTabWin::~GameEncoderTabWin() = default;

// Must run before anything uses the encoder, which is null until then; IsMediaRunning allows for
// that and reports false.
void GameEncoderTabWin::CreateMediaTab() {
    encoder = std::make_unique<MediaEncoderWin>(grid);
    AddPaneTab(encoder.get(), SString(kMediaCaption));
}

void GameEncoderTabWin::CreateTabs() {
    // The base call has to come first: the next line uses the encoder without a null test, and so
    // depends on CreateMediaTab having run during it.
    EncoderTabWin::CreateTabs();
    encoder->SetLogPane(GetLog());
}
