#pragma once
// The checked reader of RIFF WAVE files: plain PCM, mono or stereo, 8 or 16 bits. Every field
// is read one by one from the bytes; a header that lies about its sizes, an unknown coding or a
// missing chunk is refused instead of being trusted.
#include "platform/sound/pcmsound.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// Files larger than this are refused before they are read.
constexpr std::uint64_t kMaxWaveFileBytes = 64u * 1024 * 1024;

// Reads a WAVE image into the sound; false, with the sound left empty, when it is not a PCM
// WAVE this output can play. A data chunk that claims more bytes than follow keeps the bytes
// that are there (whole frames only).
bool ParseWave(const std::uint8_t* bytes, std::size_t size, PcmSound& sound);
// Reads the WAVE file; false when it cannot be read, is too large or is no playable WAVE.
bool ReadWaveFile(const std::string& path, PcmSound& sound);
// Writes the sound as a canonical 44-byte-header PCM WAVE file; false when it cannot be written.
bool WriteWaveFile(const std::string& path, const PcmSound& sound);

// A wave file opened for reading: Open checks and reads it whole, ResetFile and Read hand its
// data out from the start, Close forgets it.
class WaveFile {
public:
    // False when the file cannot be read or is no playable WAVE; the file is then closed.
    bool Open(const std::string& path) {
        open = ReadWaveFile(path, sound);
        readPosition = 0;
        return open;
    }
    void Close() {
        sound = PcmSound{};
        open = false;
        readPosition = 0;
    }
    bool IsOpen() const { return open; }
    const PcmSound& GetSound() const { return sound; }
    // The number of data bytes; 0 for a closed file.
    std::uint32_t GetSize() const { return open ? std::uint32_t(sound.data.size()) : 0; }
    // Starts reading the data again from its first byte; false for a closed file.
    bool ResetFile() {
        readPosition = 0;
        return open;
    }
    // Copies up to count data bytes from the reading position into the buffer and answers how
    // many it copied (0 at the end and for a closed file).
    std::uint32_t Read(std::uint8_t* buffer, std::uint32_t count);

private:
    PcmSound sound;
    bool open = false;
    std::size_t readPosition = 0;
};

} // namespace plat
