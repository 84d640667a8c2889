/*
 * Pins down what the stream classes store and how they behave at their limits: big-endian values
 * in memory and file streams, and the printable text of RZStringStream. Typical tests write
 * through the typed methods and read the values back. A memory stream has one position for both,
 * so a test skips back before reading; RZStringStream keeps a read index of its own and needs no
 * rewinding. Failures show as short counts, result codes or the file stream's status.
 */
#include "app/core/data/rzstream.h"

#include "app/core/data/databuffer.h"
#include "platform/system/filesizelimit.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The position marks the end of the bytes, so this has to be called before the stream is skipped
// back.
Bytes MemBytes(const RZMemStream& stream) {
    return Bytes(stream.GetData(), stream.GetData() + stream.GetPosition());
}

// The write member is a plain function pointer, so its lambdas cannot capture. The name becomes
// part of the test's name and has to be unique and made of letters, digits or underscores.
struct BigEndianCase {
    const char* name;
    void (*write)(RZStream&);
    Bytes bytes;
};

class RZStreamBigEndian : public testing::TestWithParam<BigEndianCase> {};

TEST_P(RZStreamBigEndian, WritesMostSignificantByteFirst) {
    RZMemStream stream(32);
    GetParam().write(stream);
    EXPECT_EQ(MemBytes(stream), GetParam().bytes);
}

// WriteLong stores four bytes whatever the platform's long is, so -2 becomes FF FF FF FE. A string
// is preceded by its length in two bytes. WriteFixed fills exactly the given width: six characters
// are cut to four, two are padded with zeros.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RZStreamBigEndian,
    testing::Values(
        BigEndianCase{"Short", [](RZStream& s) { s.WriteShortBE(0x0102); }, {1, 2}},
        BigEndianCase{"Int", [](RZStream& s) { s.WriteInt(0x01020304); }, {1, 2, 3, 4}},
        BigEndianCase{"Long", [](RZStream& s) { s.WriteLong(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        BigEndianCase{
            "UInt", [](RZStream& s) { s.WriteUInt(0xA0B0C0D0u); }, {0xA0, 0xB0, 0xC0, 0xD0}},
        BigEndianCase{"Int64",
                      [](RZStream& s) { s.WriteInt64(0x0102030405060708LL); },
                      {1, 2, 3, 4, 5, 6, 7, 8}},
        BigEndianCase{"String", [](RZStream& s) { s.WriteString("ab"); }, {0, 2, 'a', 'b'}},
        BigEndianCase{
            "Fixed", [](RZStream& s) { s.WriteFixed("abcdef", 6, 4); }, {'a', 'b', 'c', 'd'}},
        BigEndianCase{
            "FixedPadded", [](RZStream& s) { s.WriteFixed("ab", 2, 4); }, {'a', 'b', 0, 0}},
        BigEndianCase{"Bool", [](RZStream& s) { s.WriteBool(true); }, {1}},
        BigEndianCase{"Char", [](RZStream& s) { s.WriteChar(-1); }, {0xFF}}),
    [](const testing::TestParamInfo<BigEndianCase>& info) { return info.param.name; });

TEST(RZMemStream, TypedValuesReadBack) {
    RZMemStream stream(64);
    stream.WriteShortBE(-3);
    stream.WriteInt(-70000);
    stream.WriteInt64(-5);
    stream.WriteString("text");
    stream.WriteBool(true);
    stream.WriteByte(200);
    stream.Skip(-stream.GetPosition());
    EXPECT_EQ(stream.ReadShortBE(), -3);
    long value = 0;
    EXPECT_TRUE(stream.ReadInt(value));
    EXPECT_EQ(value, -70000);
    std::int64_t wide = 0;
    EXPECT_TRUE(stream.ReadInt64(wide));
    EXPECT_EQ(wide, -5);
    SString text;
    stream.ReadString(text);
    EXPECT_EQ(text, "text");
    EXPECT_TRUE(stream.ReadBool());
    EXPECT_EQ(stream.ReadByte(), 200);
}

TEST(RZMemStream, ReadsAndWritesStopAtTheEnd) {
    RZMemStream stream(3);
    EXPECT_EQ(stream.WriteRaw("abcd", 4), 3);
    stream.Skip(-3);
    char out[4] = {};
    EXPECT_EQ(stream.ReadRaw(out, 4), 3);
    // A failed read sets the value to zero instead of leaving the 7.
    std::int32_t value = 7;
    EXPECT_FALSE(stream.ReadInt(value));
    EXPECT_EQ(value, 0);
    stream.Skip(100);
    EXPECT_EQ(stream.ReadRaw(out, 1), 0);
    // A skip too far back does not stop at the first byte, or the next read would return 1; here
    // it returns 0.
    stream.Skip(-1000);
    EXPECT_EQ(stream.ReadRaw(out, 1), 0);
}

TEST(RZStream, ReadStringRefusesOverlongLengths) {
    RZMemStream stream(8);
    stream.WriteShortBE(1000);
    stream.WriteRaw("xy", 2);
    stream.Skip(-4);
    SString text("keep");
    // The length 1000 is refused before any text is taken: the string keeps its content and the
    // position stands just behind the two length bytes.
    stream.ReadString(text);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(stream.GetPosition(), 2);
}

TEST(RZStream, WriteStringCutsAtTheReadableLength) {
    RZMemStream stream(2000);
    // 1200 characters are cut to 999 and stored behind two length bytes, 1001 in all. The reader
    // refuses 1000, so an uncut string could not be read back.
    stream.WriteString(SString(std::string(1200, 'x').c_str()));
    EXPECT_EQ(stream.GetPosition(), 2 + 999);
    stream.Skip(-stream.GetPosition());
    SString text;
    stream.ReadString(text);
    EXPECT_EQ(text.Len(), 999u);
}

TEST(RZStream, ReadLineSplitsAtLineFeeds) {
    RZMemStream stream(16);
    stream.WriteRaw("ab\r\ncd\n", 7);
    stream.Skip(-7);
    SString line;
    EXPECT_EQ(stream.ReadLine(line), 0);
    EXPECT_EQ(line, "ab");
    stream.ReadLine(line);
    EXPECT_EQ(line, "cd");
}

TEST(RZStream, ReadDataBufferChecksTheLength) {
    RZMemStream tooLong(8);
    // The codes tell the causes apart: 15 for a length that is too large, here 2097153, 14 for a
    // negative one and 13 when the data ends before the promised length. After the first, only the
    // four length bytes have been taken.
    tooLong.WriteInt(0x200001);
    tooLong.Skip(-4);
    DataBuffer buffer;
    EXPECT_EQ(tooLong.ReadDataBuffer(buffer), 15);
    EXPECT_EQ(tooLong.GetPosition(), 4);

    RZMemStream negative(8);
    negative.WriteInt(-1);
    negative.Skip(-4);
    EXPECT_EQ(negative.ReadDataBuffer(buffer), 14);

    RZMemStream truncated(8);
    truncated.WriteInt(10);
    truncated.Skip(-4);
    EXPECT_EQ(truncated.ReadDataBuffer(buffer), 13);
}

TEST(RZStream, DataBufferRoundTripThroughAFile) {
    const ScratchFolder folder("rzstream_");
    const auto path = folder.path / "buffer.bin";
    DataBuffer written;
    written.WriteInt(0x01020304);
    {
        RZFileStream file;
        ASSERT_EQ(file.Open(path.c_str(), RZFileStream::ModeCreate), 0);
        EXPECT_EQ(file.WriteDataBuffer(written), 0);
        EXPECT_TRUE(file.IsOk());
    }
    RZFileStream file;
    ASSERT_EQ(file.Open(path.c_str(), RZFileStream::ModeRead), 0);
    // Four bytes of length and four of data.
    EXPECT_EQ(file.GetSize(), 8);
    DataBuffer read;
    EXPECT_EQ(file.ReadDataBuffer(read), 0);
    // The position counts the bytes now held, while ReadInt still starts at the front, so the
    // buffer needs no rewinding.
    EXPECT_EQ(read.GetPosition(), 4);
    EXPECT_EQ(read.ReadInt(), 0x01020304);
    file.Close();
}

// Written bytes wait in the stream's buffer; when the disk refuses them at the close, the
// status says so.
TEST(RZFileStream, BytesTheDiskRefusesAtTheCloseFailTheStream) {
    const ScratchFolder folder("rzfilestream_");
    const SString path((folder.path / "full.bin").string().c_str());
    const std::vector<std::uint8_t> bytes(1000, 0x5A);
    for (const bool diskFull : {false, true}) {
        RZFileStream file;
        ASSERT_EQ(file.Open(path, RZFileStream::ModeCreate), 0);
        plat::FileSizeLimit cap(diskFull ? 16 : 1u << 20);
        ASSERT_TRUE(cap.IsActive());
        file.WriteRaw(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // The 1000 bytes exceed the limit of 16, but they are still in the buffer, so the write
        // itself looks successful. Callers learn of the loss from the status after Close.
        EXPECT_TRUE(file.IsOk());
        file.Close();
        EXPECT_EQ(file.GetStatus(), diskFull ? RZFileStream::StatusFailed : RZFileStream::StatusOk)
            << (diskFull ? "full disk" : "room enough");
    }
}

TEST(RZFileStream, UnknownModeFails) {
    RZFileStream file;
    EXPECT_NE(file.Open("/tmp/whatever", 4), 0);
    EXPECT_EQ(file.GetStatus(), RZFileStream::StatusFailed);
    EXPECT_FALSE(file.IsOk());
}

TEST(RZFileStream, MissingFileFailsToOpen) {
    RZFileStream file;
    EXPECT_NE(file.Open("/nonexistent-folder/x.bin", RZFileStream::ModeRead), 0);
    EXPECT_EQ(file.GetStatus(), RZFileStream::StatusFailed);
}

TEST(RZFileStream, ReadLineOnAnEmptyFileAnswersSeven) {
    const ScratchFolder folder("rzstream_");
    const auto path = folder.path / "empty.txt";
    RZFileStream file;
    ASSERT_EQ(file.Open(path.c_str(), RZFileStream::ModeCreate), 0);
    SString line("x");
    EXPECT_EQ(file.ReadLine(line), 7);
    EXPECT_EQ(line, "");
    file.Close();
}

TEST(RZFileStream, SeekSkipAppendAndReadAll) {
    const ScratchFolder folder("rzstream_");
    const auto path = folder.path / "text.txt";
    RZFileStream file;
    ASSERT_EQ(file.Open(path.c_str(), RZFileStream::ModeCreate), 0);
    std::vector<char> zeros(200, 'z');
    file.Write(zeros.data(), 200);
    EXPECT_EQ(file.Seek(100, 0), 100);
    file.Skip(10);
    EXPECT_EQ(file.Tell(), 110);
    // The text goes to the end of the file although the position is 110: 200 bytes, four for the
    // word and two for the line end make 206. The carriage return is therefore at index 204.
    file.AppendText("line", true);
    EXPECT_EQ(file.GetSize(), 206);
    SString all;
    EXPECT_TRUE(file.ReadAll(all));
    EXPECT_EQ(all.Len(), 206u);
    EXPECT_EQ(all[204u], '\r');
    file.Close();
    RZFileStream closed;
    EXPECT_EQ(closed.Seek(0, 0), -1);
    EXPECT_EQ(closed.Tell(), 0);
    EXPECT_EQ(closed.GetSize(), 0);
}

// Upper-case hexadecimal digits of a byte, for case names.
std::string HexByte(unsigned byte) {
    const char* digits = "0123456789ABCDEF";
    return {digits[(byte >> 4) & 0xF], digits[byte & 0xF]};
}

struct EscapeCase {
    std::uint8_t byte;
    const char* text;
};

class RZStringStreamEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(RZStringStreamEscape, WritesPrintableCharacters) {
    RZStringStream stream;
    stream.WriteRaw(&GetParam().byte, 1);
    EXPECT_STREQ(stream.GetText().GetStr(), GetParam().text);
    std::uint8_t back = 0;
    EXPECT_EQ(stream.ReadRaw(&back, 1), 1);
    EXPECT_EQ(back, GetParam().byte);
}

// A blank introduces the byte plus 0x52, modulo 256: 0x00 gives R and 0xFF gives Q. For 0xD0 that
// sum would be a quote, so an exclamation mark introduces the byte minus 0x5E instead, which gives
// r. The blank and the exclamation mark are escaped themselves because they introduce escapes.
INSTANTIATE_TEST_SUITE_P(Bytes, RZStringStreamEscape,
                         testing::Values(EscapeCase{0x00, " R"}, EscapeCase{0xFF, " Q"},
                                         EscapeCase{0x80, "!\""}, EscapeCase{'A', "A"},
                                         EscapeCase{' ', " r"}, EscapeCase{'!', " s"},
                                         EscapeCase{'"', "\""}, EscapeCase{0xD1, " #"},
                                         EscapeCase{0xD0, "!r"}),
                         [](const auto& info) { return "Byte" + HexByte(info.param.byte); });

TEST(RZStringStream, EveryByteRoundTrips) {
    RZStringStream stream;
    Bytes all(256);
    for (int b = 0; b < 256; ++b)
        all[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
    stream.WriteRaw(all.data(), 256);
    // The cast matters where char is signed: a character above 127 would otherwise be negative and
    // fail the comparison.
    for (char c : std::string(stream.GetText().GetStr()))
        ASSERT_GE(static_cast<unsigned char>(c), 32);
    Bytes back(256);
    stream.ReadRaw(back.data(), 256);
    EXPECT_EQ(back, all);
}

TEST(RZStringStream, ZeroRunsAreCompressed) {
    RZStringStream stream;
    const std::uint8_t bytes[6] = {0, 0, 0, 0, 0, 'A'};
    stream.Write(bytes, 6);
    // The run of five zeros becomes one escaped zero and a count: 5 + 32 = 37, the percent sign.
    // The letter follows unchanged.
    EXPECT_STREQ(stream.GetText().GetStr(), " R%A");
    std::uint8_t back[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(stream.Read(back, 6), 6);
    EXPECT_EQ(Bytes(back, back + 6), Bytes(bytes, bytes + 6));
}

TEST(RZStringStream, LongZeroRunsTakeSeveralPairs) {
    RZStringStream stream;
    const Bytes zeros(300, 0);
    stream.Write(zeros.data(), 300);
    // 223 zeros (223 + 32 = 255 escaped as " Q"), then 77 (77 + 32 = 109 = "m").
    EXPECT_STREQ(stream.GetText().GetStr(), " R Q Rm");
    Bytes back(300, 1);
    stream.Read(back.data(), 300);
    EXPECT_EQ(back, zeros);
}

TEST(RZStringStream, ShortsTakeOneCharacterBelowNinety) {
    RZStringStream small;
    small.WriteShortBE(89);
    // A small value is one character, the value plus 35: 89 + 35 = 124, the vertical bar. From 90
    // on, the character 0x7F announces the two bytes, here 0x00 as an escaped zero and 0x5A as Z.
    EXPECT_STREQ(small.GetText().GetStr(), "|");
    RZStringStream large;
    large.WriteShortBE(90);
    EXPECT_STREQ(large.GetText().GetStr(), "\x7f RZ");
    EXPECT_EQ(large.ReadShortBE(), 90);
    EXPECT_EQ(small.ReadUShortBE(), 89);
    RZStringStream negative;
    negative.WriteShortBE(-2);
    EXPECT_EQ(negative.ReadShortBE(), -2);
}

TEST(RZStringStream, BoolsAreLetters) {
    RZStringStream stream;
    stream.WriteBool(true);
    stream.WriteBool(false);
    EXPECT_STREQ(stream.GetText().GetStr(), "TF");
    EXPECT_TRUE(stream.ReadBool());
    EXPECT_FALSE(stream.ReadBool());
}

TEST(RZStringStream, TypedValuesRoundTripAndReadZeroPastTheEnd) {
    RZStringStream stream;
    stream.WriteInt(-123456);
    stream.WriteString("name");
    stream.WriteInt64(1LL << 40);
    RZStringStream reader(stream.GetText());
    EXPECT_EQ(reader.ReadIntValue(), -123456);
    SString text;
    reader.ReadString(text);
    EXPECT_EQ(text, "name");
    std::int64_t wide = 0;
    reader.ReadInt64(wide);
    EXPECT_EQ(wide, 1LL << 40);
    // Past the end this stream delivers zeros and reports the full count, unlike RZMemStream,
    // whose reads return fewer bytes. A caller cannot detect the end from the count.
    EXPECT_EQ(reader.ReadIntValue(), 0);
    std::uint8_t tail[4] = {1, 1, 1, 1};
    EXPECT_EQ(reader.Read(tail, 4), 4);
    EXPECT_EQ(Bytes(tail, tail + 4), Bytes(4, 0));
    SString line("x");
    reader.ReadLine(line);
    EXPECT_EQ(line, "");
}

TEST(RZStringStream, SkipMovesTheReadIndex) {
    RZStringStream stream("abc");
    // The letters stand for themselves without an escape, so skipping two lands on the third.
    stream.Skip(2);
    EXPECT_EQ(stream.ReadByte(), 'c');
}

} // namespace
