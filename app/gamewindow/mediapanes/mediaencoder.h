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

// What a recording is made from beyond the point's stream flags.
struct MediaEncoderInput {
    // The archive file, used when the point's flag 0x10 is set.
    SString outputFile;
    // The folder of "NoName.mkv" and "NoName.txt" otherwise.
    SString mediaFolder;
    // The picture and sound sources of the chosen devices (the point's flags pick which).
    plat::MediaSources sources;
};

class MediaEncoder {
public:
    // Stream flags of the publishing point.
    static constexpr std::uint16_t kVideo = 0x01;
    static constexpr std::uint16_t kAudio = 0x02;
    static constexpr std::uint16_t kScript = 0x08;
    static constexpr std::uint16_t kSaveToFile = 0x10;
    // The longest data text a script command may carry.
    static constexpr unsigned kMaxScriptData = 10239;

    using StatusPoster = std::function<void(const SString&)>;

    // Status texts go to the poster (the recorder pane shows them later).
    explicit MediaEncoder(StatusPoster poster);
    virtual ~MediaEncoder();
    MediaEncoder(const MediaEncoder&) = delete;
    MediaEncoder& operator=(const MediaEncoder&) = delete;

    // Takes the point and the input; false (with a status text) when no stream is selected.
    bool Prepare(const PubPointData& point, const MediaEncoderInput& input);
    // Opens the script log anew and starts recording; posts "Recording" or the failure.
    bool Start();
    // Closes the log and finishes the file; posts "Stopped" and answers true when the file
    // was finished (or nothing was recording).
    bool Stop();
    bool IsRunning();
    // Writes the two log lines of the command, then sends it; false when nothing records, the
    // file does not take it, or the data is too long (which stops the recording).
    bool SendScript(std::uint32_t elapsedMs, const SString& description, const SString& type,
                    const SString& data);
    void PostStatus(const SString& text) const;

    // The media file of the recording and its script log.
    const SString& GetOutputFile() const { return outputFile; }
    const SString& GetLogFile() const { return logFile; }
    ScriptItemList& GetScriptItems() { return scriptItems; }

private:
    void WriteLog(std::uint32_t elapsedMs, const SString& description, const SString& type,
                  const SString& data);

    StatusPoster poster;
    PubPointData point;
    MediaEncoderInput input;
    plat::MediaRecording recording;
    std::ofstream scriptLog;
    ScriptItemList scriptItems;
    SString outputFile;
    SString logFile;
};
