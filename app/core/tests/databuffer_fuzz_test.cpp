// Randomized reading of damaged and random data: every reader must stay inside the data
// and fail cleanly. Run under AddressSanitizer to catch any stray access.
#include "app/core/data/databuffer.h"

#include "app/core/data/rzstream.h"
#include "app/core/data/stringlist.h"
#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A well-formed record of every encoding, as a starting point for mutations.
Bytes ValidRecord(std::mt19937& random) {
    // The record has 64 bytes: an outer block with a 4-byte head and 52 bytes of content, then the
    // double outside it. Length or count words stand at offsets 0, 8, 16, 20 and 44, so a mutation
    // can hit a length at several depths.
    DataBuffer buffer;
    buffer.BeginBlock();
    buffer.WriteInt(static_cast<std::int32_t>(random()));
    buffer.WriteString(SString("name"));
    buffer.BeginBlock();
    buffer.WriteIntVector({1, 2, 3});
    buffer.WritePair({4, 5});
    buffer.EndBlock();
    DataBuffer nested;
    nested.WriteInt64(6);
    buffer.WriteBuffer(nested);
    buffer.EndBlock();
    buffer.WriteDouble(0.5);
    return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetDataLength());
}

// Takes its own copy, so the valid record stays whole for the next round. One to four changes are
// made, and they may pile up on the same byte.
Bytes Mutated(Bytes bytes, std::mt19937& random) {
    const int changes = 1 + static_cast<int>(random() % 4);
    // A cut at offset 0 empties the data; the loop must then stop, as the next random() %
    // bytes.size() would divide by zero.
    for (int c = 0; c < changes && !bytes.empty(); ++c) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 4) {
        case 0:
            bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            break;
        case 1:
            bytes[at] = static_cast<std::uint8_t>(random());
            break;
        case 2:
            bytes.resize(at);
            break;
        default:
            // As the highest byte of a little-endian length word, 0xFF makes the length negative;
            // at offset 11, for example, the length of "name".
            bytes[at] = 0xFF;
            break;
        }
    }
    return bytes;
}

Bytes RandomBytes(std::mt19937& random) {
    // Gives 0 to 47 bytes, so empty data is tried too. About a quarter of the bytes are forced to
    // 0xFF, which makes negative lengths more frequent.
    Bytes bytes(random() % 48);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random() % 4 == 0 ? 0xFF : random());
    return bytes;
}

// One random reader operation; checks that the reader never leaves the data.
void ReadSomething(DataBuffer& buffer, std::mt19937& random) {
    std::vector<std::int32_t> values;
    SString text;
    DataPair pair;
    std::uint32_t u = 0;
    std::uint8_t target[64];
    switch (random() % 14) {
    case 0:
        buffer.ReadByte();
        break;
    case 1:
        buffer.ReadInt();
        break;
    case 2:
        buffer.ReadInt64();
        break;
    case 3:
        buffer.ReadString(text, static_cast<std::int32_t>(random() % 100));
        EXPECT_LE(text.Len(), 100u);
        break;
    case 4: {
        DataBuffer nested;
        if (buffer.ReadBuffer(nested)) {
            EXPECT_LE(nested.GetDataLength(), buffer.GetDataLength());
        }
        break;
    }
    case 5:
        buffer.ReadIntVector(values);
        // The count read from the data must be checked against the bytes left before the vector is
        // sized, or a damaged count could ask for gigabytes.
        EXPECT_LE(values.size() * 4, static_cast<std::size_t>(buffer.GetDataLength()));
        break;
    case 6:
        // Entering and leaving are drawn independently, so blocks stay open and LeaveBlock also
        // runs with none entered.
        buffer.EnterBlock();
        break;
    case 7:
        buffer.LeaveBlock();
        break;
    case 8:
        buffer.Skip(static_cast<std::int32_t>(random() % 21) - 10);
        break;
    case 9:
        // The range is -10 to 69. Data starts at position 4, so the 64-byte record ends at 68 and
        // both sides are overshot.
        buffer.SetPosition(static_cast<std::int32_t>(random() % 80) - 10);
        break;
    case 10:
        buffer.ReadPair(pair);
        break;
    case 11:
        buffer.ReadUInt(u);
        break;
    case 12:
        // At most 63 bytes are asked for, which fits the 64-byte target.
        buffer.Read(target, static_cast<std::int32_t>(random() % sizeof(target)));
        break;
    default:
        buffer.ReadDouble();
        break;
    }
    EXPECT_GE(buffer.Available(), 0);
    EXPECT_LE(buffer.Available(), buffer.GetDataLength());
}

TEST(DataBufferFuzz, ReadersStayInsideRandomAndDamagedData) {
    // The fixed seed makes a failing round repeatable, since this generator's sequence is set by
    // the standard.
    std::mt19937 random(20261213);
    const Bytes valid = ValidRecord(random);
    for (int iteration = 0; iteration < 4000; ++iteration) {
        const Bytes bytes = iteration % 2 ? Mutated(valid, random) : RandomBytes(random);
        DataBuffer buffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        buffer.Rewind();
        // The steps share one buffer, so position and open blocks carry over from one operation to
        // the next.
        for (int step = 0; step < 24; ++step)
            ReadSomething(buffer, random);
        // A fresh reader is used because the first may have ended anywhere, perhaps inside a
        // block.
        DataBuffer again(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        again.Rewind();
        StringList list;
        list.ReadFrom(again);
    }
}

TEST(DataBufferFuzz, TextFormsOfRandomTextsFailCleanly) {
    std::mt19937 random(7);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        std::string text(random() % 40, ' ');
        // Every third text is all digits, which the hexadecimal form can parse as a length and
        // bytes; the others use the printable characters 32 to 126. None holds a zero byte that
        // would end the text early.
        for (auto& c : text)
            c = static_cast<char>(iteration % 3 ? 32 + random() % 95 : '0' + random() % 10);
        DataBuffer sixBit(SString(text.c_str()), true);
        DataBuffer hex(SString(text.c_str()), false);
        sixBit.Rewind();
        hex.Rewind();
        for (int step = 0; step < 4; ++step) {
            ReadSomething(sixBit, random);
            ReadSomething(hex, random);
        }
        EXPECT_LE(hex.GetDataLength(), static_cast<std::int32_t>(text.size()));
    }
}

TEST(DataBufferFuzz, StreamsReadDamagedBuffersCleanly) {
    std::mt19937 random(99);
    for (int iteration = 0; iteration < 2000; ++iteration) {
        const Bytes bytes = RandomBytes(random);
        RZMemStream memory(static_cast<std::int32_t>(bytes.size()));
        memory.WriteRaw(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // Skipping back by the current position returns the stream to its start, where the raw
        // bytes are then read as if they began with a length.
        memory.Skip(-memory.GetPosition());
        DataBuffer buffer;
        memory.ReadDataBuffer(buffer);
        SString text;
        memory.ReadString(text);
        std::string printable(bytes.begin(), bytes.end());
        // Mapping to 32 to 126 removes zero bytes, at which c_str() would cut the text short.
        for (auto& c : printable)
            c = static_cast<char>(32 + static_cast<unsigned char>(c) % 95);
        RZStringStream stream(SString(printable.c_str()));
        stream.ReadDataBuffer(buffer);
        stream.ReadString(text);
        stream.ReadLine(text);
    }
}

} // namespace
