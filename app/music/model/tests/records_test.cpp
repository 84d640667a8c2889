// The stored records of lengths and time atoms, byte by byte for each format version: the
// wide form before version 13, the byte form from 13, the played length from 18.
#include "app/core/data/databuffer.h"
#include "app/music/model/duration.h"
#include "app/music/model/rest.h"
#include "app/music/model/tests/musictesthelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace musicrecordstest {

using MU::Duration;
using music_testing::CaseName;
using music_testing::Text;

std::vector<std::uint8_t> Bytes(const DataBuffer& buffer) {
    return std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetDataLength());
}

struct LengthRecord {
    const char* name;
    std::int32_t numerator;
    std::int32_t denominator;
    std::int32_t version;
    std::vector<std::uint8_t> bytes;
    const char* readBack;
};

std::ostream& operator<<(std::ostream& out, const LengthRecord& c) {
    return out << c.name;
}

class LengthRecords : public testing::TestWithParam<LengthRecord> {};

TEST_P(LengthRecords, WriteTheirBytesAndReadThemBack) {
    const LengthRecord& c = GetParam();
    DataBuffer buffer;
    Duration(c.numerator, c.denominator).Write(buffer, c.version);
    EXPECT_EQ(Bytes(buffer), c.bytes);
    buffer.Rewind();
    Duration read;
    read.Read(buffer, c.version);
    EXPECT_EQ(Text(read.ToText()), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, LengthRecords,
    testing::Values(
        // Two little-endian 4-byte terms, kept as they are.
        LengthRecord{"WideTerms", 300, 400, 12, {0x2C, 1, 0, 0, 0x90, 1, 0, 0}, "300/400"},
        LengthRecord{"WideNegative", -3, 8, 12, {0xFD, 0xFF, 0xFF, 0xFF, 8, 0, 0, 0}, "-3/8"},
        // A byte a term: 127 fits and stays, a larger term is reduced first.
        LengthRecord{"ByteTermsOf127", 127, 127, 13, {0x7F, 0x7F}, "127/127"},
        LengthRecord{"ByteTermsReduced", 128, 256, 13, {1, 2}, "1/2"},
        LengthRecord{"ByteDenominatorReduced", 2, 256, 13, {1, 0x80}, "1/-128"},
        LengthRecord{"ByteNegative", -3, 8, 20, {0xFD, 8}, "-3/8"}),
    CaseName());

// A rest of 3/8 with a played length of 1/4, reserved 2 and tempo 90%.
MU::Rest Sample() {
    MU::Rest rest(Duration(3, 8));
    rest.playedLength = Duration(1, 4);
    rest.reserved = 2;
    rest.tempoPercent = 90;
    return rest;
}

struct AtomRecord {
    const char* name;
    std::int32_t version;
    std::vector<std::uint8_t> bytes;
    const char* played; // the played length read back
};

std::ostream& operator<<(std::ostream& out, const AtomRecord& c) {
    return out << c.name;
}

class AtomRecords : public testing::TestWithParam<AtomRecord> {};

TEST_P(AtomRecords, WriteTheirBytesAndReadThemBack) {
    const AtomRecord& c = GetParam();
    DataBuffer buffer;
    MU::Rest written = Sample();
    written.Write(buffer, c.version);
    EXPECT_EQ(Bytes(buffer), c.bytes);
    buffer.WriteByte(0xA5); // what follows the record
    buffer.Rewind();
    MU::Rest read(Duration(0, 1));
    ASSERT_TRUE(read.Read(buffer, c.version));
    EXPECT_EQ(read.kind, MU::TimeAtom::kRest);
    EXPECT_EQ(Text(read.writtenLength.ToText()), "3/8");
    EXPECT_EQ(Text(read.playedLength.ToText()), c.played);
    EXPECT_EQ(read.reserved, 2);
    EXPECT_EQ(read.tempoPercent, 90);
    EXPECT_EQ(buffer.ReadByte(), 0xA5) << "the whole record read, and no more";
}

INSTANTIATE_TEST_SUITE_P(
    Versions, AtomRecords,
    testing::Values(
        // Kind, written length, reserved and tempo as 4-byte integers, then an empty block;
        // the played length is not stored and keeps the reader's own.
        AtomRecord{"Wide",
                   12,
                   {1, 0, 0, 0, 3, 0, 0, 0, 8, 0, 0, 0, 2, 0, 0, 0, 90, 0, 0, 0, 0, 0, 0, 0},
                   "0/1"},
        // Bytes; up to version 17 the played length is the written one.
        AtomRecord{"BytesOf13", 13, {1, 3, 8, 2, 90}, "3/8"},
        AtomRecord{"BytesOf17", 17, {1, 3, 8, 2, 90}, "3/8"},
        AtomRecord{"BytesWithThePlayedLength", 18, {1, 3, 8, 1, 4, 2, 90}, "1/4"}),
    CaseName());

// Kinds 1 to 10 are read; any other stops the record before its lengths.
TEST(AtomRecords, OnlyKindsOneToTenAreRead) {
    for (const int kind : {-1, 0, 1, 10, 11, 127}) {
        for (const int version : {12, 13}) {
            DataBuffer buffer;
            MU::Rest rest = Sample();
            rest.kind = kind;
            rest.Write(buffer, version);
            buffer.Rewind();
            MU::Rest read(Duration(5, 16));
            const bool accepted = kind >= 1 && kind <= 10;
            EXPECT_EQ(read.Read(buffer, version), accepted) << kind << " in " << version;
            EXPECT_EQ(read.kind, accepted ? kind : MU::TimeAtom::kRest) << kind;
            EXPECT_EQ(Text(read.writtenLength.ToText()), accepted ? "3/8" : "5/16") << kind;
        }
    }
}

} // namespace musicrecordstest
