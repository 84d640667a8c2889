/*
 * Turns a publishing point and its chosen sources into one recording with a script log beside it.
 * Prepare must come first: it copies both arguments, builds the profile, settles the file names
 * and reads the commands of an input file, and Start then works from those copies. While recording
 * runs, SendScript writes each command to the log and passes it to the recording. IsRunning and
 * IsPublishing double as polls that report a failure once per Start. Results go out as status
 * texts through the poster.
 */
#include "app/gamewindow/mediapanes/mediaencoder.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "platform/media/mediascriptreader.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultName = "NoName.mkv";
constexpr const char* kTooLarge =
    "GameData is too large, remove annotion and variations and retry. Recording stopped";

} // namespace

MediaEncoder::MediaEncoder(StatusPoster poster) : poster(std::move(poster)) {}

// Stops the recording directly instead of through Stop, so no status text reaches the poster
// during destruction.
MediaEncoder::~MediaEncoder() {
    scriptLog.close();
    recording.Stop();
}

// With an empty poster the text is dropped, so callers need not test for one.
void MediaEncoder::PostStatus(const SString& text) const {
    if (poster)
        poster(text);
}

SString MediaEncoder::GetProfileFolder() {
    const SystemInfo* info = GetSystemInfo();
    const SString folder(kProfileFolderName);
    if (info == nullptr)
        return folder + SString("/");
    return info->GetMakerLocalAppDataFolder().GetFull(true) + folder + SString("/");
}

bool MediaEncoder::CreateProfile() {
    // Starts from an empty profile; otherwise a second Prepare would append its audiences to those
    // of the first.
    profile = MediaProfile{};
    profile.name = SString(kProfileName);
    profile.description = SString("Use with audio, video, and script content.");
    const bool video = (point.streamFlags & kVideo) != 0;
    const bool audio = (point.streamFlags & kAudio) != 0;
    // The bits add up: sound, pictures and script together give 1 + 16 + 256 = 273.
    profile.contentType = (audio ? MediaProfile::kAudioContent : 0) |
                          (video ? MediaProfile::kVideoContent : 0) |
                          ((point.streamFlags & kScript) != 0 ? MediaProfile::kScriptContent : 0);
    profile.constantAudio = audio;
    profile.constantVideo = video;
    // The lobby's point keeps the bit-rate set in the 16-bit field behind value B.
    for (int bit = 0; bit < 8; ++bit)
        if ((point.spareShort & (1 << bit)) != 0)
            profile.audiences.push_back(kAudienceBitRates[bit]);
    if (video) {
        // Frames per 1000 s: a source rate of 25 is stored as 25000.
        profile.frameRate = input.sources.frameRate * 1000;
        // Seconds to 100-ns units, so 8 becomes 80,000,000. The cast comes before the
        // multiplication because from 215 s on the product exceeds 32 bits.
        profile.keyFrameDistance =
            static_cast<std::int64_t>(input.sources.keyFrameDistance) * 10000000;
        profile.width = input.sources.width;
        profile.height = input.sources.height;
    }
    // A bit-rate set of 5 (bits 0 and 2) gives the audiences 8192 and 28672; with none of the low
    // eight bits set the list stays empty.
    if (profile.audiences.empty()) {
        PostStatus(SString("Validating bitrate settings failed"));
        return false;
    }
    return true;
}

bool MediaEncoder::Prepare(const PubPointData& from, const MediaEncoderInput& with) {
    point = from;
    input = with;
    inputFile = SString();
    // The video device is tried first, so its file wins when both texts name one. The error code
    // keeps a failing file check from throwing; such a text just counts as no file.
    for (const SString* device : {&point.videoDevice, &point.audioDevice}) {
        std::error_code ignored;
        if (device->Len() != 0 && fs::is_regular_file(fs::path(device->GetStr()), ignored)) {
            inputFile = *device;
            break;
        }
    }
    // Needs inputFile as settled by the loop above.
    ReadInputScript();
    // As the encoder's own profile check, its result does not stop the preparation.
    CreateProfile();
    // A stream the point does not select loses its source in the copied input, so the test below
    // sees only what will be recorded.
    if ((point.streamFlags & kVideo) == 0)
        input.sources.video.clear();
    if ((point.streamFlags & kAudio) == 0)
        input.sources.audio.clear();
    if (input.sources.video.empty() && input.sources.audio.empty()) {
        PostStatus(SString("At least one stream must be specified"));
        return false;
    }
    // The flag alone is not enough: with an empty outputFile the recording still goes to the
    // default name in the media folder.
    const fs::path file = (point.streamFlags & kSaveToFile) != 0 && input.outputFile.Len() > 0
                              ? fs::path(input.outputFile.GetStr())
                              : fs::path(input.mediaFolder.GetStr()) / kDefaultName;
    outputFile = SString(file.string().c_str());
    // The log shares folder and stem with the recording: "game.mkv" gets "game.txt".
    logFile = SString(fs::path(file).replace_extension("txt").string().c_str());
    // Cleared first so that an address already in the caller's input is not used when the publish
    // flag is off.
    input.sources.publishAddress.clear();
    if ((point.streamFlags & kPublish) != 0)
        input.sources.publishAddress = PublishAddressOf(point).GetStr();
    PostStatus(SString("Ok"));
    return true;
}

void MediaEncoder::ReadInputScript() {
    // Drops the commands of an earlier Prepare, also when the new input is no file.
    scriptItems = ScriptItemList();
    if (!IsInputFromFile())
        return;
    std::vector<plat::TimedScriptCue> cues;
    std::string error;
    // A file without script commands is recorded all the same: nothing is replayed then.
    if (!plat::ReadMediaScript(inputFile.GetStr(), cues, error))
        return;
    std::int32_t sequence = 0;
    // Nanoseconds become 100-ns units: 2,500,000,000 is stored as 25,000,000. The sequence number
    // counts from 0 in the order read.
    for (const plat::TimedScriptCue& cue : cues)
        scriptItems.Add(new ScriptItem(SString(cue.cue.type.c_str()), SString(cue.cue.data.c_str()),
                                       cue.time / kNanosecondsPerTimeStamp, sequence++));
}

bool MediaEncoder::Start() {
    std::error_code ignored;
    fs::create_directories(fs::path(outputFile.GetStr()).parent_path(), ignored);
    // An ofstream that is still open refuses another open, so a log left from an earlier Start is
    // closed first. Binary mode keeps the written "\r\n" unchanged.
    scriptLog.close();
    scriptLog.open(logFile.GetStr(), std::ios::binary | std::ios::trunc);
    std::string error;
    if (!recording.Start(outputFile.GetStr(), input.sources, error)) {
        scriptLog.close();
        PostStatus(SString(("Starting the encoder failed: " + error).c_str()));
        return false;
    }
    PostStatus(SString("Recording"));
    // Both flags are reset before IsPublishing is called below, since that call may already post a
    // failure and set its flag.
    publishFailureShown = false;
    stopReported = false;
    if (!input.sources.publishAddress.empty() && IsPublishing())
        PostStatus(SString(("Publishing to " + input.sources.publishAddress).c_str()));
    return true;
}

bool MediaEncoder::Stop() {
    // Closed before the result is known, so the log ends even when finishing the file fails.
    scriptLog.close();
    if (!recording.Stop()) {
        PostStatus(SString(("Stopping the encoder failed: " + recording.LastError()).c_str()));
        return false;
    }
    PostStatus(SString("Stopped"));
    return true;
}

bool MediaEncoder::IsRunning() {
    if (recording.IsRunning())
        return true;
    // A recording the pipeline ended by an error says why, once.
    if (!recording.LastError().empty() && !stopReported) {
        // Set before posting, so a poster that calls back into IsRunning does not get the text
        // twice.
        stopReported = true;
        PostStatus(SString(("The recording stopped: " + recording.LastError()).c_str()));
    }
    return false;
}

bool MediaEncoder::TogglePause() {
    if (recording.IsPaused()) {
        if (recording.Resume())
            PostStatus(SString("Recording"));
    } else if (recording.Pause()) {
        PostStatus(SString("Paused"));
    }
    // True also when the pause or resume was refused; the missing status text is then the only
    // sign.
    return true;
}

bool MediaEncoder::IsPublishing() {
    if (recording.IsPublishing())
        return true;
    // Without an address no publishing was asked for, so the false answer is no failure and posts
    // nothing.
    if (!input.sources.publishAddress.empty() && !publishFailureShown) {
        publishFailureShown = true;
        PostStatus(SString(("Publishing failed: " + recording.PublishError()).c_str()));
    }
    return false;
}

SString MediaEncoder::PublishAddressOf(const PubPointData& point) {
    // The empty result doubles as "do not publish": Start and IsPublishing both test for it.
    if (point.serverName.Len() == 0 || point.pointName.Len() == 0)
        return SString();
    const std::string address = std::string("rtsp://") + point.serverName.GetStr() + "/" +
                                point.pointName.GetStr() + "/publish";
    return SString(address.c_str());
}

void MediaEncoder::WriteLog(std::uint32_t elapsedMs, const SString& description,
                            const SString& type, const SString& data) {
    if (!scriptLog.is_open())
        return;
    // ElapsedTimeText gets hundredths of a second: 12345 ms is passed as 1234, the last 5 ms
    // dropped.
    scriptLog << ElapsedTimeText(elapsedMs / 10).GetStr() << ": " << description.GetStr() << "\r\n"
              << type.GetStr() << ":" << data.GetStr() << "\r\n";
    // Flushed per command, so the lines already written do not wait in the stream's buffer until
    // the log closes.
    scriptLog.flush();
}

bool MediaEncoder::SendScript(std::uint32_t elapsedMs, const SString& description,
                              const SString& type, const SString& data) {
    // Logged before the checks, so a command that is then refused, even the overlong one that ends
    // the recording, still appears while the log is open.
    WriteLog(elapsedMs, description, type, data);
    if (!recording.IsRunning())
        return false;
    // Data of length 10239 still passes; 10240 stops the recording.
    if (data.Len() > kMaxScriptData) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString(kTooLarge));
        // Also closes the log, so later commands leave no lines until the next Start.
        Stop();
        return false;
    }
    return recording.SendScript(type.GetStr(), data.GetStr());
}
