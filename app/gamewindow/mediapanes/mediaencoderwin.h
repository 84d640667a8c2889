#pragma once
// MediaEncoderWin: the recorder pane of a game window. It shows a preview area, the input
// level meter, the state light and the record button with its status line; while a recording
// runs it owns the encoder session and sends the game actions of the attached kernel into the
// file's script track. After a recording it asks where to keep the file.
// GameEncoderTabWin: the game window's recorder tab pane, the recorder on its tab "Audio/Video"
// and the recording log on its tab "Log".
#include "app/game/gamekernel/mediaplayback.h"
#include "app/gamewindow/mediapanes/mediaencoder.h"
#include "app/online/pubpointdata.h"
#include "app/onlinewin/streaming/streamingtabwin.h"
#include "framework/window/window.h"
#include "platform/media/waveindevice.h"

#include <atomic>

#include <cstdint>
#include <memory>

class FixedText;
class MediaFrameWin;
class PushButton;
class StreamingLogWin;
class TrafficLight;
class VolumeMeterWin;
namespace GameDocument {
class GameKernel;
}

class MediaEncoderWin : public Window, public MediaEncoderLink {
public:
    // Commands of the pane.
    static constexpr unsigned kCmdPause = 1148;
    // What 1218 says while the recording is held.
    static constexpr const char* kPressPauseFirst = "Press Pause first";
    static constexpr unsigned kCmdRecord = 1218;
    // The presenter's control records to the viewers: a pause of some seconds, a message, a
    // notice; and their prompts.
    static constexpr unsigned kCmdPresenterPause = 1158;
    static constexpr unsigned kCmdPresenterMessage = 1159;
    static constexpr unsigned kCmdPresenterNotice = 1160;
    static constexpr int kMsgPausePrompt = 3431;
    static constexpr int kMsgMessagePrompt = 3432;
    static constexpr int kMsgNoticeQuestion = 3434;
    static constexpr int kFirstPauseSeconds = 5;
    static constexpr int kMostPauseSeconds = 500;
    static constexpr std::int32_t kMostMessageLength = 255;
    // The control record kinds (the kernel's replay of "COMMAND" reads them).
    static constexpr std::int32_t kControlPause = 1;
    static constexpr std::int32_t kControlMessage = 2;
    static constexpr std::int32_t kControlNotice = 4;
    // The point's flag of an online broadcast; a local recording clears it.
    static constexpr std::uint16_t kBroadcastFlag = StreamFlags::kBroadcastingAvailable;
    // Texts of the record button and the status line.
    static constexpr int kMsgStartRecording = 2714;
    static constexpr int kMsgStopRecording = 2715;
    static constexpr int kMsgReady = 2723;
    // The state light: recording, preparing or paused, idle.
    static constexpr int kLightRecording = 0;
    static constexpr int kLightPaused = 1;
    static constexpr int kLightIdle = 2;
    // The side column of the light and the meter.
    static constexpr int kSideColumn = 50;
    static constexpr int kLightHeight = 150;

    // The settings fill the recording settings; the output file is the next free name.
    explicit MediaEncoderWin(Window* parent);
    ~MediaEncoderWin() override;

    void Resize() override;
    bool ProcessCommandMsg(unsigned long command) override;

    // MediaEncoderLink: whether the session records; the kernel's commands; its start tick.
    bool IsRecording() const override;
    void SendScriptCommand(const SString& type, const SString& text) override;
    std::uint32_t GetStartTick() const override { return startTick; }

    // Starts encoding a recording with the settings; false (with the reason shown) when it did
    // not start.
    bool StartEncoding(const PubPointData& settings);
    void StopRecording();
    // Command 1148: holds the recording or goes on with it; true.
    bool TogglePause();
    bool IsPaused() const;
    // A presenter command (1158, 1159, 1160): asks for its value and, confirmed while
    // recording, sends the control record as a "COMMAND".
    void RunPresenterCommand(unsigned long command);
    // After a stop: the save dialog, which may move the file and its script log elsewhere.
    void EndSession();
    void UpdateRecordButton();
    // "VRQ" + today's date + "-" + the first free three-digit number, in the folder and with
    // the extension of the "EncodingFile" setting.
    SString NextOutputFile() const;
    // The kernel whose game is recorded (not owned), or null.
    void SetPlayKernel(GameDocument::GameKernel* kernel);
    // Shows a status text in the status line and the log.
    void PostStatus(const SString& text);
    void SetLogPane(StreamingLogWin* log) { logPane = log; }
    Window* GetPreviewWindow() const;
    // Whether the preview shows a recorded picture.
    bool HasPreviewPicture() const;
    const PubPointData& GetPubPoint() const { return point; }
    // The sources a recording uses (by default the devices of the settings).
    void SetSources(const plat::MediaSources& sources) {
        this->sources = sources;
        sourcesGiven = true;
    }
    // The sources of the point's device texts and video settings.
    static plat::MediaSources SourcesOf(const PubPointData& settings);
    // The encoder set-up wizard over the pane's point; true when it finished.
    bool RunWizard();
    MediaEncoder* GetSession() const { return session.get(); }
    int GetLightState() const;
    SString GetRecordButtonText() const;
    SString GetStatusText() const;
    // The current input level, 0 to about 1000, as the meter shows it.
    std::int32_t GetInputLevel() const { return inputLevel; }
    // The sound input the meter listens to: the first of the devices (the system's default
    // input unless a caller gives others); false when it does not open.
    bool SetLevelInputs(std::vector<plat::WaveInputDevice> devices);
    // The level timer's first wait and its period.
    static constexpr unsigned long kFirstLevelPeriod = 2000;
    static constexpr unsigned long kLevelPeriod = 240;
    // The meter's full scale.
    static constexpr std::int64_t kFullLevel = 1000;
    // How often the preview shows the latest recorded picture.
    static constexpr unsigned long kPreviewPeriod = 66;
    // How often the script commands of a media file recorded again are replayed, and the time
    // stamps (100-ns units) of a second.
    static constexpr unsigned long kReplayPeriod = 1000;
    static constexpr std::int64_t kTimeStampsPerSecond = 10000000;
    // The input buffers' length in frames.
    static constexpr int kLevelFrames = 4000;

    // The level of 16-bit samples: the mean of |sample| / 32.67.
    static std::int32_t LevelOf(const std::int16_t* samples, std::size_t count);

protected:
    // The record button and command 1218: starts a recording, or stops it and offers to save;
    // without a free name for the recording it runs the set-up wizard instead.
    virtual void ToggleRecord();
    PubPointData& EditPubPoint() { return point; }

private:
    long OnRecordClicked(void*);
    void ShowLight(int state);
    long OnStatusTimer(void*);
    long OnLevelTimer(void*);
    long OnPreviewTimer(void*);
    // While a recording takes its streams from a media file, hands the file's script commands
    // that are due (by the seconds since the start) to the play kernel, in order.
    long OnReplayTimer(void*);
    void CloseLevelInput();

    std::unique_ptr<MediaFrameWin> preview;
    std::unique_ptr<FixedText> status;
    std::unique_ptr<PushButton> recordButton;
    std::unique_ptr<VolumeMeterWin> meter;
    std::unique_ptr<TrafficLight> light;
    std::unique_ptr<MediaEncoder> session;
    PubPointData point;
    plat::MediaSources sources;
    bool sourcesGiven = false;
    StreamingLogWin* logPane = nullptr;         // not owned
    GameDocument::GameKernel* kernel = nullptr; // not owned
    std::unique_ptr<class Timer> statusTimer;
    std::uint32_t startTick = 0;
    std::int32_t inputLevel = 0;
    // The level input: its buffers' level is stored on the capture thread and shown by the
    // level timer.
    std::unique_ptr<plat::WaveInDevice> levelInput;
    int levelHandler = 0;
    std::atomic<std::int32_t> capturedLevel{0};
    std::unique_ptr<class Timer> levelTimer;
    // Shows the recording's latest picture while it records.
    std::unique_ptr<class Timer> previewTimer;
    // The script commands of a media file recorded again, with the last one replayed (-1 none),
    // and the timer that replays them every second.
    ScriptItemList replayList;
    std::int32_t replayIndex = -1;
    std::unique_ptr<class Timer> replayTimer;
};

class GameEncoderTabWin : public EncoderTabWin {
public:
    explicit GameEncoderTabWin(Window* parent);
    ~GameEncoderTabWin() override;

    // The recorder and the log as tabs; the recorder writes to the log.
    void CreateTabs() override;
    bool IsMediaRunning() const override { return encoder && encoder->IsRecording(); }
    MediaEncoderWin* GetEncoder() const { return encoder.get(); }

protected:
    void CreateMediaTab() override;

private:
    Window* grid; // not owned
    std::unique_ptr<MediaEncoderWin> encoder;
};
