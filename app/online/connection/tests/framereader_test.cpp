/*
 * Checks FrameReader on byte streams built in memory: which bodies come out, and where reading
 * stops. FrameOf writes the streams with the reader's own ScrambleLength, and ReadByteByByte plays
 * the connection, putting a byte at Space and then telling Advance about it. That helper ends
 * early once Missing is 0, the state in which the reader wants no more bytes.
 */
#include "app/online/connection/framereader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> FrameOf(const std::string& body) {
    const std::uint32_t word = FrameReader::ScrambleLength(static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> bytes;
    // The length word goes out low byte first, ahead of the body: "first" makes 4 + 5 = 9 bytes.
    for (int k = 0; k < 4; ++k)
        bytes.push_back(static_cast<std::uint8_t>(word >> (8 * k)));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Feeds the stream one byte at a time and collects the bodies.
std::vector<std::string> ReadByteByByte(const std::vector<std::uint8_t>& stream,
                                        FrameReader& reader) {
    std::vector<std::string> bodies;
    for (const std::uint8_t byte : stream) {
        if (reader.Missing() == 0)
            break;
        *reader.Space() = byte;
        if (reader.Advance(1) == FrameReader::Step::kBody)
            bodies.emplace_back(reinterpret_cast<const char*>(reader.Body()),
                                static_cast<std::size_t>(reader.BodyLength()));
    }
    return bodies;
}

TEST(FrameReader, BodiesOfAnySizeComeOutWholeOneByOne) {
    std::vector<std::uint8_t> stream = FrameOf("first");
    const std::vector<std::uint8_t> empty = FrameOf("");
    // 70000 does not fit in 16 bits, so a length cut to two bytes would show. The empty frame
    // ahead of it has to give its body on its fourth length byte, as the next byte already belongs
    // to this frame.
    const std::string big(70000, 'x');
    const std::vector<std::uint8_t> large = FrameOf(big);
    stream.insert(stream.end(), empty.begin(), empty.end());
    stream.insert(stream.end(), large.begin(), large.end());
    FrameReader reader;
    EXPECT_EQ(ReadByteByByte(stream, reader), (std::vector<std::string>{"first", "", big}));
}

// A body of exactly the largest length a frame may hold is read whole; one byte more, or a
// negative length, stops the reader with the length it was told.
TEST(FrameReader, LengthOutsideTheLimitStopsReading) {
    const std::string largest(static_cast<std::size_t>(FrameReader::kMaxBody), 'x');
    FrameReader whole;
    EXPECT_EQ(ReadByteByByte(FrameOf(largest), whole), (std::vector<std::string>{largest}));
    for (const std::int32_t length : {FrameReader::kMaxBody + 1, -1}) {
        FrameReader reader;
        // -1 goes in as 0xFFFFFFFF before scrambling and has to come back signed from BadLength.
        const std::uint32_t word = FrameReader::ScrambleLength(static_cast<std::uint32_t>(length));
        std::memcpy(reader.Space(), &word, 4);
        EXPECT_EQ(reader.Advance(4), FrameReader::Step::kBadLength) << length;
        EXPECT_EQ(reader.BadLength(), length);
        EXPECT_EQ(reader.Missing(), 0u);
    }
}

} // namespace
