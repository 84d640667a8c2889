#pragma once
// SyncReader: reads a local media file synchronously on libavformat and libavcodec: which
// streams it holds (sound, pictures, a script track such as the text track of the program's
// own recordings) and the picture of its first key frame, for the thumbnails of video links.
// The file is read only through a CROStream, so that nothing but an ordinary local file is
// ever opened; stream addresses ("http...") are refused before any file access. Damaged and
// truncated files end with an error text, and every read stops within a ceiling of time and
// of packets.
#include "platform/media/crostream.h"
#include "platform/media/mediafilereader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class SyncReader {
public:
    // Results: kOk, or one of the errors.
    static constexpr int kOk = 0;
    static constexpr int kInvalidArgument = -22;
    static constexpr int kFailed = -1;
    // The ceilings of one open or grab: packets read looking for the first picture, seconds,
    // and the largest picture side taken.
    static constexpr int kMostPackets = 5000;
    static constexpr int kMostSeconds = 20;
    static constexpr int kMostPictureSide = 4096;

    SyncReader();
    ~SyncReader();
    SyncReader(const SyncReader&) = delete;
    SyncReader& operator=(const SyncReader&) = delete;

    // Opens the file and reads its stream numbers; the error text tells why it failed.
    int Open(const std::string& path);
    // The stream numbers (1 and up; 0 none) of the open file's first sound, picture and
    // script streams.
    int ReadStreamNumbers();
    // Decodes the picture of the first key frame of the picture stream; GetPicture then has
    // it. Fails without a picture stream, a decoder, or a decodable key frame.
    int GrabFirstKeyFrame();
    // The grabbed picture; null before a grab succeeded.
    const MediaFrame* GetPicture() const { return grabbed ? &picture : nullptr; }
    int Close();

    int GetAudioStream() const { return audioStream; }
    int GetVideoStream() const { return videoStream; }
    int GetScriptStream() const { return scriptStream; }
    bool HasScript() const { return hasScript; }
    const std::string& LastError() const { return lastError; }

private:
    struct Demuxer;
    int Fail(const std::string& text, int result);
    int DecodeFirstKeyFrame(Demuxer& demuxer);

    std::unique_ptr<Demuxer> demuxer;
    CROStream stream;
    int audioStream = 0;
    int videoStream = 0;
    int scriptStream = 0;
    bool hasScript = false;
    MediaFrame picture;
    bool grabbed = false;
    std::string lastError;
};

} // namespace plat
