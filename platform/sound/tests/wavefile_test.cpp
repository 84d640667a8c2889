/*
 * Builds WAVE images in memory, sound ones and ones spoiled in a single respect, and checks what
 * ParseWave accepts and how many sample bytes it keeps. Image turns its fields into bytes, With
 * changes a copy of the plain image, and the parameterised suite runs one test per case. Further
 * tests cut the plain image at field edges, send sounds through a file and back, and step through
 * a WaveFile's reading position. The last one opens the .wav files of the source tree's sound
 * folder, so it depends on ARDENIX_SOURCE_DIR.
 */
#include "platform/sound/wavefile.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, as RIFF stores its numbers: 8000, which is 0x1F40, becomes 40 1F 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8)
        b.push_back(std::uint8_t(v >> s));
}
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// Copies exactly four characters without a terminator, so the tag must have at least four; shorter
// names carry a space, as in "fmt ".
void Tag(Bytes& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

// A WAVE image; fields can be spoiled one by one.
struct Image {
    std::uint16_t coding = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint32_t fmtSize = 16;
    // The length written in the chunk's head and the number of bytes that really follow are kept
    // apart, so that a case can make the head claim more than there is.
    std::uint32_t dataDeclared = 8;
    std::size_t dataPresent = 8;
    // Added to the correct frame size, so a case can make that field disagree with channels and
    // bits while the rest stays right.
    int blockAlignChange = 0;
    // Three bytes are declared and Make writes four: the last is the padding that brings the chunk
    // to an even size.
    std::uint32_t extraDeclared = 3;
    const char* riff = "RIFF";
    const char* wave = "WAVE";
    bool extraChunkFirst = false;
    bool dataBeforeFmt = false;

    // Format and data are built as separate chunks first, so that they can be joined in either
    // order. With the defaults the result has 12 + 24 + 16 = 52 bytes.
    Bytes Make() const {
        Bytes fmt, data, out;
        Tag(fmt, "fmt ");
        Put32(fmt, fmtSize);
        Put16(fmt, coding);
        Put16(fmt, channels);
        Put32(fmt, rate);
        Put32(fmt, rate * channels * bits / 8);
        Put16(fmt, std::uint16_t(channels * bits / 8 + blockAlignChange));
        Put16(fmt, bits);
        // Makes the body as long as its head says: fmtSize 18 adds two zero bytes after the 16
        // written, fmtSize 10 cuts the last six off. The 8 is the chunk's own head.
        fmt.resize(8 + fmtSize, 0);
        Tag(data, "data");
        Put32(data, dataDeclared);
        // Samples count up from 0, so a test that compares contents notices a shift by even one
        // byte.
        for (std::size_t i = 0; i < dataPresent; ++i)
            data.push_back(std::uint8_t(i));
        Tag(out, riff);
        // The RIFF length is left 0 because ParseWave does not read it; the bounds come from the
        // size it is given.
        Put32(out, 0);
        Tag(out, wave);
        if (extraChunkFirst) {
            Tag(out, "LIST");
            Put32(out, extraDeclared);
            out.insert(out.end(), {'a', 'b', 'c', 0});
        }
        const Bytes& first = dataBeforeFmt ? data : fmt;
        const Bytes& second = dataBeforeFmt ? fmt : data;
        out.insert(out.end(), first.begin(), first.end());
        out.insert(out.end(), second.begin(), second.end());
        return out;
    }
};

struct ParseCase {
    // Becomes the last part of the test's name, for which GoogleTest wants unique names of
    // letters, digits and underscores.
    std::string name;
    Image image;
    bool accepted;
    // The bytes expected in the sound afterwards; 0 for a refused image, since ParseWave empties
    // the sound when it fails.
    std::size_t dataBytes;
};

class WaveParse : public testing::TestWithParam<ParseCase> {};

TEST_P(WaveParse, AcceptsOnlyPlayablePcmAndKeepsWhatIsThere) {
    const Bytes bytes = GetParam().image.Make();
    plat::PcmSound sound;
    EXPECT_EQ(plat::ParseWave(bytes.data(), bytes.size(), sound), GetParam().accepted);
    EXPECT_EQ(sound.data.size(), GetParam().dataBytes);
}

// Takes a plain function pointer, so the lambdas passed to it may not capture anything.
Image With(void (*change)(Image&)) {
    Image image;
    change(image);
    return image;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaveParse,
    testing::Values(
        ParseCase{"Plain", Image{}, true, 8},
        ParseCase{"PaddedChunkBeforeFormat", With([](Image& i) { i.extraChunkFirst = true; }), true,
                  8},
        ParseCase{"LongerFormatChunk", With([](Image& i) { i.fmtSize = 18; }), true, 8},
        ParseCase{"DataClaimsMoreThanFollows", With([](Image& i) {
                      // Seven bytes follow in place of the million claimed. A mono 16-bit frame
                      // has two bytes, so the odd last byte is dropped and six are kept.
                      i.dataDeclared = 1000000;
                      i.dataPresent = 7;
                  }),
                  true, 6},
        ParseCase{"CompressedCoding", With([](Image& i) { i.coding = 2; }), false, 0},
        ParseCase{"ThreeChannels", With([](Image& i) { i.channels = 3; }), false, 0},
        ParseCase{"TwelveBits", With([](Image& i) { i.bits = 12; }), false, 0},
        ParseCase{"RateZero", With([](Image& i) { i.rate = 0; }), false, 0},
        ParseCase{"ShortFormatChunk", With([](Image& i) { i.fmtSize = 10; }), false, 0},
        ParseCase{"DataBeforeFormat", With([](Image& i) { i.dataBeforeFmt = true; }), false, 0},
        ParseCase{"RifxMagic", With([](Image& i) { i.riff = "RIFX"; }), false, 0},
        ParseCase{"AviForm", With([](Image& i) { i.wave = "AVI "; }), false, 0},
        ParseCase{"RateBelowTheLowest", With([](Image& i) { i.rate = 999; }), false, 0},
        ParseCase{"LowestRate", With([](Image& i) { i.rate = 1000; }), true, 8},
        ParseCase{"HighestRate", With([](Image& i) { i.rate = 192000; }), true, 8},
        ParseCase{"RateAboveTheHighest", With([](Image& i) { i.rate = 192001; }), false, 0},
        ParseCase{"NoChannels", With([](Image& i) { i.channels = 0; }), false, 0},
        ParseCase{"TwoChannels", With([](Image& i) { i.channels = 2; }), true, 8},
        ParseCase{"EightBits", With([](Image& i) { i.bits = 8; }), true, 8},
        ParseCase{"FrameLargerThanItsSamples", With([](Image& i) { i.blockAlignChange = 1; }),
                  false, 0},
        ParseCase{"FrameSmallerThanItsSamples", With([](Image& i) { i.blockAlignChange = -1; }),
                  false, 0},
        ParseCase{"ChunkBeforeFormatClaimsMoreThanFollows", With([](Image& i) {
                      // The claim is cut down to what follows, which makes the extra chunk swallow
                      // the format and data chunks. The parser then reaches the end without having
                      // met either.
                      i.extraChunkFirst = true;
                      i.extraDeclared = 1000000;
                  }),
                  false, 0},
        ParseCase{"FormatOfFifteenBytes", With([](Image& i) { i.fmtSize = 15; }), false, 0}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// The plain image cut short at each field's edge: the 12-byte RIFF head, the format chunk's
// 8-byte head and 16-byte body, the data chunk's head, and inside the samples, where whole
// 16-bit frames up to the cut are kept.
TEST(WaveFile, ACutShortFileKeepsTheWholeFramesBeforeTheCut) {
    const Bytes whole = Image{}.Make();
    // The sizes below are offsets into this layout, and the comparison from byte 44 on relies on
    // it.
    ASSERT_EQ(whole.size(), 52u);
    // At 35 the format body has 15 of its 16 bytes and is refused. At 43 the data head lacks one
    // byte. At 44 the head is whole, so the file is accepted with no samples, and 45 adds only
    // half a frame. At 51 seven sample bytes give three frames, six bytes.
    const struct {
        std::size_t size;
        bool accepted;
        std::size_t dataBytes;
    } cases[] = {{0, false, 0},  {4, false, 0},  {11, false, 0}, {12, false, 0}, {19, false, 0},
                 {20, false, 0}, {35, false, 0}, {36, false, 0}, {43, false, 0}, {44, true, 0},
                 {45, true, 0},  {46, true, 2},  {51, true, 6},  {52, true, 8}};
    for (const auto& c : cases) {
        plat::PcmSound sound;
        EXPECT_EQ(plat::ParseWave(whole.data(), c.size, sound), c.accepted) << c.size;
        EXPECT_EQ(sound.data.size(), c.dataBytes) << c.size;
        // Samples begin at byte 44. For the refused sizes the range is empty, which matches the
        // emptied sound.
        const Bytes kept(whole.begin() + 44, whole.begin() + 44 + long(c.dataBytes));
        EXPECT_EQ(sound.data, kept) << c.size;
    }
}

TEST(WaveFile, RefusesWhatIsNoWaveAtAll) {
    plat::PcmSound sound;
    const Bytes empty;
    EXPECT_FALSE(plat::ParseWave(empty.data(), 0, sound));
    const std::string riff = "RIFF\x04\0\0\0AVI LIST";
    EXPECT_FALSE(
        plat::ParseWave(reinterpret_cast<const std::uint8_t*>(riff.data()), riff.size(), sound));
    EXPECT_FALSE(plat::ReadWaveFile("/nonexistent/none.wav", sound));
}

TEST(WaveFile, WrittenFileReadsBackAlike) {
    // Two channels of 16 bits make a frame of four bytes, so the eight bytes are the two frames
    // checked at the end.
    plat::PcmSound sound{2, 22050, 16, {1, 2, 3, 4, 5, 6, 7, 8}};
    const ScratchFolder scratch("ardenix-wave-");
    const std::string path = (scratch.path / "roundtrip.wav").string();
    ASSERT_TRUE(plat::WriteWaveFile(path, sound));
    plat::PcmSound back;
    ASSERT_TRUE(plat::ReadWaveFile(path, back));
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.samplesPerSec, 22050u);
    EXPECT_EQ(back.data, sound.data);
    EXPECT_EQ(back.FrameCount(), 2u);
}

TEST(WaveFile, ReadHandsTheDataOutInPiecesAndResetFileStartsAgain) {
    // One byte per frame and an odd length, so the pieces of 3 and 2 below cannot come out right
    // by rounding to frames.
    plat::PcmSound sound{1, 8000, 8, {10, 20, 30, 40, 50}};
    const ScratchFolder scratch("ardenix-wave-");
    const std::string path = (scratch.path / "pieces.wav").string();
    ASSERT_TRUE(plat::WriteWaveFile(path, sound));
    plat::WaveFile file;
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.Read(buffer, 8), 0u) << "a closed file reads nothing";
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.GetSize(), 5u);
    EXPECT_EQ(file.Read(nullptr, 3), 0u) << "no room reads nothing and keeps the position";
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(file.Read(buffer + 3, 8), 2u) << "cut to what is left";
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    // The two pieces were placed one behind the other, so together they must equal the whole data.
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + 5), sound.data);
    ASSERT_TRUE(file.ResetFile());
    EXPECT_EQ(file.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 10);
    file.Close();
    EXPECT_FALSE(file.ResetFile());
}

} // namespace

namespace {

TEST(WaveFile, EveryShippedSoundIsPlayable) {
    const std::filesystem::path sounds =
        std::filesystem::path(ARDENIX_SOURCE_DIR) / "resources" / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sounds)) {
        // The extension is compared with its case, so a file ending in ".WAV" is passed over.
        if (entry.path().extension() != ".wav")
            continue;
        plat::WaveFile file;
        EXPECT_TRUE(file.Open(entry.path().string())) << entry.path();
        EXPECT_GT(file.GetSound().DurationMs(), 10u) << entry.path();
        ++count;
    }
    // Keeps the test from passing on an empty or thinned-out folder, where the loop would check
    // little or nothing.
    EXPECT_GT(count, 150);
}

} // namespace
