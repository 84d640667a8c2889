#include "platform/media/syncreader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

namespace plat {

namespace {

// The demuxers the reader takes: recordings, AVI, ASF and MP4 files; none of them opens
// further files or addresses named inside the file.
constexpr const char* kReaderFormats = "matroska,webm,avi,asf,mov,mp4,m4a,3gp,3g2,mj2";
constexpr int kReaderBufferBytes = 64 * 1024;
// The alignment and padding of the scaler's rows.
constexpr int kScalerAlignment = 64;
// The result number the error texts show for a refused argument.
constexpr unsigned kShownInvalidArgument = 0x80070057u;

using ReaderClock = std::chrono::steady_clock;

std::string ShownResult(const char* text, unsigned result) {
    char line[160];
    std::snprintf(line, sizeof line, "%s (hr=0x%08x).", text, result);
    return line;
}

std::string LibraryError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool IsHttpPath(const std::string& path) {
    static const char prefix[] = "http";
    if (path.size() < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(path[i])) != prefix[i])
            return false;
    return true;
}

int ReadFromStream(void* opaque, std::uint8_t* buffer, int size) {
    const int got = static_cast<CROStream*>(opaque)->Read(buffer, size);
    if (got == 0)
        return AVERROR_EOF;
    return got < 0 ? AVERROR(EIO) : got;
}

std::int64_t SeekInStream(void* opaque, std::int64_t offset, int whence) {
    auto* stream = static_cast<CROStream*>(opaque);
    if ((whence & AVSEEK_SIZE) != 0)
        return stream->Stat();
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        return stream->Seek(offset, CROStream::kFromStart);
    case SEEK_CUR:
        return stream->Seek(offset, CROStream::kFromCurrent);
    case SEEK_END:
        return stream->Seek(offset, CROStream::kFromEnd);
    default:
        return AVERROR(EINVAL);
    }
}

// Ends the library's reading once the deadline passed.
int PastDeadline(void* deadline) {
    return ReaderClock::now() > *static_cast<ReaderClock::time_point*>(deadline) ? 1 : 0;
}

void QuietLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// The decoded picture as 24-bit bottom-up rows padded to four bytes.
bool CopyPicture(const AVFrame& decoded, MediaFrame& picture) {
    const int width = decoded.width;
    const int height = decoded.height;
    SwsContext* scaler =
        sws_getContext(width, height, static_cast<AVPixelFormat>(decoded.format), width, height,
                       AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler == nullptr)
        return false;
    // The scaler writes whole blocks: its rows are aligned and padded beyond the picture.
    const int scaledStride =
        (width * 3 + kScalerAlignment - 1) / kScalerAlignment * kScalerAlignment;
    std::vector<std::uint8_t> topDown(static_cast<std::size_t>(scaledStride) * (height + 1) +
                                      kScalerAlignment);
    std::uint8_t* planes[4] = {topDown.data(), nullptr, nullptr, nullptr};
    int strides[4] = {scaledStride, 0, 0, 0};
    const int rows = sws_scale(scaler, decoded.data, decoded.linesize, 0, height, planes, strides);
    sws_freeContext(scaler);
    if (rows != height)
        return false;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    picture.width = width;
    picture.height = height;
    picture.rows.assign(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        std::copy_n(topDown.data() + static_cast<std::size_t>(y) * scaledStride,
                    static_cast<std::size_t>(width) * 3,
                    picture.rows.data() + static_cast<std::size_t>(height - 1 - y) * stride);
    return true;
}

} // namespace

struct SyncReader::Demuxer {
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    ReaderClock::time_point deadline;

    ~Demuxer() {
        if (format != nullptr)
            avformat_close_input(&format);
        if (io != nullptr) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
    void StartDeadline() { deadline = ReaderClock::now() + std::chrono::seconds(kMostSeconds); }
};

SyncReader::SyncReader() = default;

SyncReader::~SyncReader() {
    Close();
}

int SyncReader::Fail(const std::string& text, int result) {
    lastError = text;
    return result;
}

int SyncReader::Open(const std::string& path) {
    Close();
    if (path.empty())
        return Fail("Wrong input file.", kInvalidArgument);
    if (IsHttpPath(path))
        return Fail(
            ShownResult("Wrong input file - streams are not supported :", kShownInvalidArgument),
            kInvalidArgument);
    const int opened = stream.Open(path);
    if (opened != 0)
        return Fail(ShownResult("Could not open file", static_cast<unsigned>(opened)), kFailed);
    QuietLibraryOnce();
    auto next = std::make_unique<Demuxer>();
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kReaderBufferBytes));
    next->io = buffer ? avio_alloc_context(buffer, kReaderBufferBytes, 0, &stream, &ReadFromStream,
                                           nullptr, &SeekInStream)
                      : nullptr;
    next->format = next->io ? avformat_alloc_context() : nullptr;
    if (next->format == nullptr) {
        if (next->io == nullptr)
            av_free(buffer);
        return Fail("Could not open file: out of memory.", kFailed);
    }
    next->format->pb = next->io;
    next->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    next->StartDeadline();
    next->format->interrupt_callback.callback = &PastDeadline;
    next->format->interrupt_callback.opaque = &next->deadline;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kReaderFormats, 0);
    const int result = avformat_open_input(&next->format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (result < 0)
        return Fail("Could not open file: " + LibraryError(result) + ".", kFailed);
    const int found = avformat_find_stream_info(next->format, nullptr);
    if (found < 0)
        return Fail("Could not read the streams: " + LibraryError(found) + ".", kFailed);
    demuxer = std::move(next);
    return ReadStreamNumbers();
}

int SyncReader::ReadStreamNumbers() {
    if (!demuxer)
        return Fail("No file is open.", kFailed);
    audioStream = videoStream = scriptStream = 0;
    for (unsigned i = 0; i < demuxer->format->nb_streams; ++i) {
        const AVStream* each = demuxer->format->streams[i];
        const int number = static_cast<int>(i) + 1;
        switch (each->codecpar->codec_type) {
        case AVMEDIA_TYPE_AUDIO:
            if (audioStream == 0)
                audioStream = number;
            break;
        case AVMEDIA_TYPE_VIDEO:
            // A cover picture is no picture stream.
            if (videoStream == 0 && (each->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0)
                videoStream = number;
            break;
        case AVMEDIA_TYPE_SUBTITLE:
        case AVMEDIA_TYPE_DATA:
            if (scriptStream == 0)
                scriptStream = number;
            hasScript = true;
            break;
        default:
            break;
        }
    }
    return kOk;
}

int SyncReader::GrabFirstKeyFrame() {
    grabbed = false;
    if (!demuxer)
        return Fail("No file is open.", kFailed);
    if (videoStream == 0)
        return Fail("The file holds no picture stream.", kFailed);
    demuxer->StartDeadline();
    return DecodeFirstKeyFrame(*demuxer);
}

int SyncReader::DecodeFirstKeyFrame(Demuxer& source) {
    const AVStream* video = source.format->streams[videoStream - 1];
    const AVCodecParameters* parameters = video->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMostPictureSide ||
        parameters->height > kMostPictureSide)
        return Fail("The pictures have no usable size.", kFailed);
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (codec == nullptr)
        return Fail("No decoder for the pictures.", kFailed);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    AVPacket* packet = av_packet_alloc();
    AVFrame* decoded = av_frame_alloc();
    int result = kFailed;
    std::string failure = "The first key frame cannot be decoded.";
    if (decoder != nullptr && packet != nullptr && decoded != nullptr &&
        avcodec_parameters_to_context(decoder, parameters) >= 0) {
        decoder->thread_count = 1;
        if (avcodec_open2(decoder, codec, nullptr) >= 0) {
            bool keyTaken = false;
            bool draining = false;
            for (int read = 0; read < kMostPackets && !grabbed; ++read) {
                if (!draining) {
                    const int got = av_read_frame(source.format, packet);
                    if (got < 0) {
                        if (!keyTaken) {
                            failure = "Last sample reached without a key frame.";
                            break;
                        }
                        draining = true;
                        avcodec_send_packet(decoder, nullptr);
                    } else {
                        const bool ours = packet->stream_index == videoStream - 1;
                        const bool key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
                        if (ours && (keyTaken || key)) {
                            keyTaken = true;
                            avcodec_send_packet(decoder, packet);
                        }
                        av_packet_unref(packet);
                    }
                }
                const int received = avcodec_receive_frame(decoder, decoded);
                if (received == 0) {
                    if (decoded->width > 0 && decoded->height > 0 &&
                        decoded->width <= kMostPictureSide && decoded->height <= kMostPictureSide &&
                        CopyPicture(*decoded, picture))
                        grabbed = true;
                    else
                        break;
                } else if (received != AVERROR(EAGAIN)) {
                    break;
                }
            }
            if (ReaderClock::now() > source.deadline)
                failure = "Reading the file took too long.";
        }
    }
    if (grabbed)
        result = kOk;
    av_frame_free(&decoded);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    return grabbed ? result : Fail(failure, kFailed);
}

int SyncReader::Close() {
    demuxer.reset();
    stream.Close();
    audioStream = videoStream = scriptStream = 0;
    hasScript = false;
    grabbed = false;
    picture = MediaFrame();
    return kOk;
}

} // namespace plat
