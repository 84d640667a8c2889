/*
 * Turns RIFF WAVE bytes into a PcmSound and back. ReadWaveFile loads a file of limited size and
 * hands it to ParseWave, which walks the chunks, takes the format from ReadFormat and then copies
 * the samples; WriteWaveFile puts a header before the samples. WaveFile::Read deals out the data
 * of a file already loaded, moving a position that Open, Close and ResetFile set back to 0.
 * Numbers are put together byte by byte, so neither alignment nor the machine's byte order
 * matters.
 */
#include "platform/sound/wavefile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace plat {

namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
    // The top byte is widened to unsigned before the shift, because a value of 128 or more shifted
    // by 24 does not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

bool HasTag(const std::uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

constexpr std::uint16_t kPcmFormat = 1;
// A four-character tag and a 32-bit length, which does not count these eight bytes.
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFmtBytes = 16;

// Reads the fields of a "fmt " chunk body; false for a coding this output cannot play.
bool ReadFormat(const std::uint8_t* body, std::uint32_t size, PcmSound& sound) {
    if (size < kFmtBytes || ReadU16(body) != kPcmFormat)
        return false;
    // The fields are stored before they are judged, so after a false answer the sound holds
    // refused values and the caller must clear it. The bytes per second at offset 8 are not read.
    sound.channels = ReadU16(body + 2);
    sound.samplesPerSec = ReadU32(body + 4);
    sound.bitsPerSample = ReadU16(body + 14);
    const std::uint16_t blockAlign = ReadU16(body + 12);
    // The stated frame size must match the one that follows from channels and bits: 16-bit stereo
    // needs 4. ParseWave later divides by FrameBytes, so data may only be handled after this check
    // has passed.
    return (sound.channels == 1 || sound.channels == 2) &&
           (sound.bitsPerSample == 8 || sound.bitsPerSample == 16) && sound.samplesPerSec >= 1000 &&
           sound.samplesPerSec <= 192000 && blockAlign == sound.FrameBytes();
}

} // namespace

bool ParseWave(const std::uint8_t* bytes, std::size_t size, PcmSound& sound) {
    sound = PcmSound{};
    // The size is tested first, so an image under 12 bytes, even one with a null pointer, is
    // refused without being read.
    if (size < 12 || !HasTag(bytes, "RIFF") || !HasTag(bytes + 8, "WAVE"))
        return false;
    bool haveFormat = false;
    std::size_t at = 12;
    // at never exceeds size, so the subtraction cannot wrap round. Keep that true when changing
    // how at moves.
    while (size - at >= kChunkHeader) {
        const std::uint8_t* chunk = bytes + at;
        const std::uint32_t declared = ReadU32(chunk + 4);
        const std::size_t available = size - at - kChunkHeader;
        // The declared length is cut to the bytes that follow, so everything below stays inside
        // the image: a claim of 1000000 with 7 bytes left gives 7.
        const std::size_t body = declared < available ? declared : available;
        if (HasTag(chunk, "fmt ")) {
            if (!ReadFormat(chunk + kChunkHeader, std::uint32_t(body), sound)) {
                sound = PcmSound{};
                return false;
            }
            haveFormat = true;
        } else if (HasTag(chunk, "data")) {
            // Without a format the frame size is unknown, so samples that come first refuse the
            // image even if a format follows.
            if (!haveFormat)
                break;
            const std::size_t whole = body - body % sound.FrameBytes();
            sound.data.assign(chunk + kChunkHeader, chunk + kChunkHeader + whole);
            return true;
        }
        // Chunks are padded to an even size.
        const std::size_t step = kChunkHeader + body + (body & 1);
        // An odd chunk at the very end may lack its padding byte. Stepping over it would put at
        // beyond size, and the unsigned subtraction in the loop condition would wrap to a huge
        // number.
        if (step > size - at)
            break;
        at += step;
    }
    sound = PcmSound{};
    return false;
}

bool ReadWaveFile(const std::string& path, PcmSound& sound) {
    sound = PcmSound{};
    // Opened at its end, so that tellg gives the length and the limit can be checked before memory
    // is taken.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff length = in.tellg();
    if (length < 0 || std::uint64_t(length) > kMaxWaveFileBytes)
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length))
        return false;
    return ParseWave(bytes.data(), bytes.size(), sound);
}

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(value >> shift));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool WriteWaveFile(const std::string& path, const PcmSound& sound) {
    std::vector<std::uint8_t> header;
    const auto dataBytes = std::uint32_t(sound.data.size());
    PutTag(header, "RIFF");
    // The RIFF length leaves out its own eight bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data head make 36. Eight sample bytes give 44 in a file of 52.
    PutU32(header, 36 + dataBytes);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutU32(header, kFmtBytes);
    PutU16(header, kPcmFormat);
    PutU16(header, sound.channels);
    PutU32(header, sound.samplesPerSec);
    PutU32(header, sound.samplesPerSec * sound.FrameBytes());
    PutU16(header, std::uint16_t(sound.FrameBytes()));
    PutU16(header, sound.bitsPerSample);
    PutTag(header, "data");
    PutU32(header, dataBytes);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    out.write(reinterpret_cast<const char*>(sound.data.data()), std::streamsize(dataBytes));
    return bool(out);
}

} // namespace plat

namespace plat {

std::uint32_t WaveFile::Read(std::uint8_t* buffer, std::uint32_t count) {
    if (!open || !buffer)
        return 0;
    // Cannot wrap, as the position grows only by what was taken and goes back to 0 whenever the
    // sound is replaced.
    const std::size_t left = sound.data.size() - readPosition;
    const std::uint32_t taken = std::uint32_t(std::min<std::size_t>(count, left));
    std::copy_n(sound.data.begin() + std::ptrdiff_t(readPosition), taken, buffer);
    readPosition += taken;
    return taken;
}

} // namespace plat
