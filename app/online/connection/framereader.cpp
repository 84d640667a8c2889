/*
 * Cuts a byte stream into bodies by switching between two states, length word and body, which
 * share one buffer and the counters expected_ and received_. The caller loops: it asks Missing,
 * writes at most that many bytes at Space and reports them to Advance. A body must be used before
 * more bytes are written, because they land on top of it.
 */
#include "app/online/connection/framereader.h"

#include "app/core/data/bytescrambler.h"

namespace {

// The key of the program-wide frame-length scrambler.
constexpr std::uint32_t kFrameLengthKey = 0x6A09E667u;

// The bytes are split and joined lowest first, so the result does not depend on the machine's byte
// order.
std::uint32_t TransformLength(std::uint32_t value, bool back) {
    static const ByteScrambler scrambler(kFrameLengthKey);
    std::uint8_t bytes[4];
    for (int k = 0; k < 4; ++k)
        bytes[k] = static_cast<std::uint8_t>(value >> (8 * k));
    if (back)
        scrambler.Unscramble(bytes, 4, false);
    else
        scrambler.Scramble(bytes, 4, false);
    std::uint32_t result = 0;
    for (int k = 0; k < 4; ++k)
        result |= std::uint32_t{bytes[k]} << (8 * k);
    return result;
}

} // namespace

std::uint32_t FrameReader::ScrambleLength(std::uint32_t length) {
    return TransformLength(length, false);
}

std::uint32_t FrameReader::UnscrambleLength(std::uint32_t word) {
    return TransformLength(word, true);
}

// Advance never leaves an item complete but pending, so 0 here means that reading has stopped.
std::size_t FrameReader::Missing() const {
    return stopped_ ? 0 : static_cast<std::size_t>(expected_ - received_);
}

std::uint8_t* FrameReader::Space() {
    return buffer_.data() + received_;
}

FrameReader::Step FrameReader::Advance(std::size_t count) {
    if (stopped_)
        return Step::kMore;
    received_ += static_cast<std::int32_t>(count);
    if (received_ < expected_)
        return Step::kMore;
    if (expectLength_) {
        // A length of 0 falls through and is handed out as an empty body at once, since no further
        // bytes would arrive to complete it.
        const Step step = TakeLengthWord();
        if (step != Step::kMore || expected_ > 0)
            return step;
    }
    // A whole body (possibly empty): hand it out and expect the next length word.
    bodyLength_ = expected_;
    expectLength_ = true;
    expected_ = 4;
    received_ = 0;
    return Step::kBody;
}

FrameReader::Step FrameReader::TakeLengthWord() {
    std::uint32_t word = 0;
    for (int k = 0; k < 4; ++k)
        word |= std::uint32_t{buffer_[static_cast<std::size_t>(k)]} << (8 * k);
    // Words with the top bit set turn negative here and are refused with the oversized ones:
    // 262,144 passes, 262,145 does not.
    const auto size = static_cast<std::int32_t>(UnscrambleLength(word));
    if (size < 0 || size > kMaxBody) {
        badLength_ = size;
        stopped_ = true;
        return Step::kBadLength;
    }
    // The buffer grows in steps to the largest body seen; a body always starts at its start.
    if (static_cast<std::size_t>(size) > buffer_.size())
        buffer_.assign(static_cast<std::size_t>((size + kGrowth) / kGrowth * kGrowth), 0);
    expectLength_ = false;
    expected_ = size;
    received_ = 0;
    return Step::kMore;
}
