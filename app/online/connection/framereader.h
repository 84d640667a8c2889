#pragma once
// FrameReader: the receiving half of the framing. Bytes arrive in any pieces; the reader
// alternates between a 4-byte scrambled length word and a body of that many bytes, and hands
// each whole body out once. A length word outside 0..262,144 is a protocol error after which it
// reads nothing more.
#include <cstddef>
#include <cstdint>
#include <vector>

class FrameReader {
public:
    // Largest body a length word may announce.
    static constexpr std::int32_t kMaxBody = 0x40000;
    // Initial size of the buffer and the step it grows by.
    static constexpr std::int32_t kInitialCapacity = 65536;
    static constexpr std::int32_t kGrowth = 2048;

    enum class Step { kMore, kBody, kBadLength };

    FrameReader() : buffer_(kInitialCapacity) {}

    // How many bytes the current item still misses (0 once reading stopped).
    std::size_t Missing() const;
    // Where those bytes go.
    std::uint8_t* Space();
    // Takes count bytes written at Space: kBody when a body is complete (see Body), kBadLength
    // when a length word was refused (see BadLength), else kMore.
    Step Advance(std::size_t count);
    // The completed body, valid until the next Advance.
    const std::uint8_t* Body() const { return buffer_.data(); }
    std::int32_t BodyLength() const { return bodyLength_; }
    // The refused length.
    std::int32_t BadLength() const { return badLength_; }
    // Stops reading: Missing answers 0 from now on.
    void Stop() { stopped_ = true; }

    // The program-wide scrambling of a frame's length word, and its inverse.
    static std::uint32_t ScrambleLength(std::uint32_t length);
    static std::uint32_t UnscrambleLength(std::uint32_t word);

private:
    Step TakeLengthWord();

    std::vector<std::uint8_t> buffer_;
    bool expectLength_ = true;
    bool stopped_ = false;
    std::int32_t expected_ = 4;
    std::int32_t received_ = 0;
    std::int32_t bodyLength_ = 0;
    std::int32_t badLength_ = 0;
};
