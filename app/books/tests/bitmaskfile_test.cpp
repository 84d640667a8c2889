// The split bitmask of a position tree: a new file, and headers that do not fit their file.
// The books program's hang watch lives here: a book walk that never ends grows its files
// without end, and the watch ends the program before it fills the disk.
#include "app/books/bitmaskfile.h"

#include "app/books/tests/booktesthelpers.h"
#include "app/books/treestatus.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

namespace {

class BitMaskFileTest : public ::testing::Test {
protected:
    std::string Path() const { return folder_.File("book.rtb"); }
    booktest::ScratchFolder folder_;
};

TEST_F(BitMaskFileTest, ANewFileIsCreatedAndReopensWithItsBits) {
    {
        BitMaskFile bits(SString(Path().c_str()), SString("rtb"));
        EXPECT_EQ(bits.GetOpenState(), TreeStatus::kCreated);
        ASSERT_EQ(bits.SetBit(9), TreeStatus::kOk);
    }
    BitMaskFile bits(SString(Path().c_str()), SString("rtb"));
    ASSERT_EQ(bits.GetOpenState(), TreeStatus::kOk);
    EXPECT_TRUE(bits.TestBit(9));
    EXPECT_FALSE(bits.TestBit(8));
    EXPECT_FALSE(bits.TestBit(10));
    EXPECT_EQ(bits.GetTotalBits(), 16u);
    EXPECT_FALSE(bits.TestBit(15)) << "the last bit kept";
    EXPECT_FALSE(bits.TestBit(16)) << "beyond the bits kept";
    EXPECT_FALSE(bits.TestBit(1000));
}

// A header: its size, the format word, the full-prefix bits and the total bits, big-endian;
// then the bytes of the bits between the prefix and the total.
std::vector<std::uint8_t> Header(std::uint16_t size, std::uint32_t prefix, std::uint32_t total,
                                 std::size_t bytesAfter) {
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(size >> 8),
                                       static_cast<std::uint8_t>(size),
                                       0,
                                       1,
                                       static_cast<std::uint8_t>(prefix >> 24),
                                       static_cast<std::uint8_t>(prefix >> 16),
                                       static_cast<std::uint8_t>(prefix >> 8),
                                       static_cast<std::uint8_t>(prefix),
                                       static_cast<std::uint8_t>(total >> 24),
                                       static_cast<std::uint8_t>(total >> 16),
                                       static_cast<std::uint8_t>(total >> 8),
                                       static_cast<std::uint8_t>(total)};
    bytes.resize(bytes.size() + bytesAfter, 0);
    return bytes;
}

struct HeaderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int state;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

class BitMaskHeaderTest : public BitMaskFileTest,
                          public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(BitMaskHeaderTest, OpensOnlyAHeaderThatFitsItsFile) {
    booktest::WriteBytes(Path(), GetParam().bytes);
    BitMaskFile bits(SString(Path().c_str()), SString("rtb"));
    EXPECT_EQ(bits.GetOpenState(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, BitMaskHeaderTest,
    ::testing::Values(
        HeaderCase{"BitsBeforeTheFilesEnd", Header(12, 8, 24, 4), TreeStatus::kOk},
        HeaderCase{"BitsEndingAtTheFilesEnd", Header(12, 8, 24, 3), TreeStatus::kOk},
        HeaderCase{"BitsOneBytePastTheFilesEnd", Header(12, 8, 24, 2), TreeStatus::kDamaged},
        HeaderCase{"OtherHeaderSize", Header(16, 8, 24, 3), TreeStatus::kDamaged},
        HeaderCase{"PrefixNotWholeBytes", Header(12, 4, 24, 3), TreeStatus::kDamaged},
        HeaderCase{"TotalNotWholeBytes", Header(12, 8, 20, 3), TreeStatus::kDamaged},
        HeaderCase{"PrefixBeyondTheTotal", Header(12, 24, 16, 3), TreeStatus::kDamaged},
        HeaderCase{"PrefixAtTheTotal", Header(12, 16, 16, 3), TreeStatus::kOk},
        HeaderCase{"ShortHeader", {0, 12, 0, 1, 0}, TreeStatus::kDamaged}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
