#pragma once
// MediaEncoder: one recording session of a game window's recorder. It records the streams the
// publishing point selects from the chosen sources into a Matroska file, sends the game's
// script commands into the file's timed text track, keeps the script log beside the file and
// reports each step as a status text.
#include "app/gamewindow/mediapanes/scriptitems.h"
#include "app/online/pubpointdata.h"
#include "framework/base/sstring.h"
#include "platform/media/mediarecording.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

// What a recording is made from beyond the point's stream flags.
struct MediaEncoderInput {
    // The archive file, used when the point's flag 0x10 is set.
    SString outputFile;
    // The folder of "NoName.mkv" and "NoName.txt" otherwise.
    SString mediaFolder;
    // The picture and sound sources of the chosen devices (the point's flags pick which).
    plat::MediaSources sources;
};

// The encoding settings of a recording, built from the publishing point and the input.
struct MediaProfile {
    // Content-type bits: sound, pictures, script commands.
    static constexpr std::int32_t kAudioContent = 1;
    static constexpr std::int32_t kVideoContent = 16;
    static constexpr std::int32_t kScriptContent = 256;
    // Bits per second of the script stream of every audience.
    static constexpr std::int32_t kScriptBitRate = 10000;
    // Milliseconds of the video buffer of every audience.
    static constexpr std::int32_t kVideoBuffer = 5000;

    SString name;
    SString description;
    std::int32_t contentType = 0;
    // Sound and pictures are encoded at a constant bit rate.
    bool constantAudio = false;
    bool constantVideo = false;
    // One audience per bit of the point's bit-rate set, in increasing order: bits per second.
    std::vector<std::int32_t> audiences;
    // Video settings of every audience: frames per 1000 s, key-frame distance in 100-ns units,
    // width and height (0 keeps the source's size).
    std::int32_t frameRate = 0;
    std::int64_t keyFrameDistance = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class MediaEncoder {
public:
    // Stream flags of the publishing point.
    static constexpr std::uint16_t kVideo = StreamFlags::kVideo;
    static constexpr std::uint16_t kAudio = StreamFlags::kAudio;
    static constexpr std::uint16_t kScript = StreamFlags::kGameEvents;
    static constexpr std::uint16_t kSaveToFile = StreamFlags::kSaveToFile;
    // The pictures are also published to the point on its media host while they record.
    static constexpr std::uint16_t kPublish = StreamFlags::kBroadcast;
    // The device names of the test picture and the test tone, listed where no capture device
    // exists.
    static constexpr const char* kTestVideoDevice = "Test Picture";
    static constexpr const char* kTestAudioDevice = "Test Tone";
    // The longest data text a script command may carry.
    static constexpr unsigned kMaxScriptData = 10239;

    using StatusPoster = std::function<void(const SString&)>;

    // Status texts go to the poster (the recorder pane shows them later).
    explicit MediaEncoder(StatusPoster poster);
    virtual ~MediaEncoder();
    MediaEncoder(const MediaEncoder&) = delete;
    MediaEncoder& operator=(const MediaEncoder&) = delete;

    // The profile folder's name in the local application data folder.
    static constexpr const char* kProfileFolderName = "Media Profiles";
    // The profile's name; every recording uses it.
    static constexpr const char* kProfileName = "Default recording profile";
    // Bits per second of each bit of the point's bit-rate set, lowest bit first.
    static constexpr std::int32_t kAudienceBitRates[8] = {8192,   16384,  28672,  65536,
                                                          131072, 262144, 393216, 524288};

    // Where recording profiles are kept: the local application data folder + "Media
    // Profiles", with a trailing separator (the folder's name alone without system
    // information).
    static SString GetProfileFolder();
    // Builds the profile from the point taken by Prepare; false (with a status text) when it
    // has no audience.
    bool CreateProfile();
    const MediaProfile& GetProfile() const { return profile; }

    // Takes the point and the input and builds the profile; false (with a status text) when
    // no stream is selected. A device text of the point that names an existing file makes
    // that file the input, whose script commands become the script items.
    bool Prepare(const PubPointData& point, const MediaEncoderInput& input);
    // Opens the script log anew and starts recording; posts "Recording" or the failure.
    bool Start();
    // Closes the log and finishes the file; posts "Stopped" and answers true when the file
    // was finished (or nothing was recording).
    bool Stop();
    // Whether it records; a recording that the pipeline ended by an error posts the error once.
    bool IsRunning();
    // Holds a running recording, posting "Paused", or goes on with a held one, posting
    // "Recording" (the script log keeps its lines); true.
    bool TogglePause();
    bool IsPaused() const { return recording.IsPaused(); }
    // The latest picture recorded, when the input asked for a preview.
    bool GetPreviewFrame(plat::MediaFrame& frame) const { return recording.GetPreviewFrame(frame); }
    // Whether the recording is published to the media host; a publishing that failed posts
    // its reason once.
    bool IsPublishing();
    // The address a point's pictures are published to: "rtsp://" + host + "/" + point name
    // + "/publish"; empty without host or name.
    static SString PublishAddressOf(const PubPointData& point);
    // Writes the two log lines of the command, then sends it; false when nothing records, the
    // file does not take it, or the data is too long (which stops the recording).
    bool SendScript(std::uint32_t elapsedMs, const SString& description, const SString& type,
                    const SString& data);
    void PostStatus(const SString& text) const;

    // The media file of the recording and its script log.
    const SString& GetOutputFile() const { return outputFile; }
    const SString& GetLogFile() const { return logFile; }
    // The script commands of the input file in time order (empty without one); the recorder
    // replays them while it records the file again.
    ScriptItemList& GetScriptItems() { return scriptItems; }
    // The nanoseconds of a script item's time stamp unit.
    static constexpr std::int64_t kNanosecondsPerTimeStamp = 100;
    // Whether the recording takes its streams from a media file, and that file.
    bool IsInputFromFile() const { return inputFile.Len() != 0; }
    const SString& GetInputFile() const { return inputFile; }

private:
    // The input file's script commands as the script items.
    void ReadInputScript();
    void WriteLog(std::uint32_t elapsedMs, const SString& description, const SString& type,
                  const SString& data);

    StatusPoster poster;
    PubPointData point;
    MediaEncoderInput input;
    MediaProfile profile;
    plat::MediaRecording recording;
    std::ofstream scriptLog;
    ScriptItemList scriptItems;
    SString outputFile;
    SString logFile;
    SString inputFile;
    bool publishFailureShown = false;
    bool stopReported = false;
};
