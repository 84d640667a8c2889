// The size of a record read from a page: key, moves part, fixed part, each inside the bytes
// available; a record that does not fit answers 0.
#include "app/books/recordpage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kFixed = 33;

// A record of a key of keyLength bytes and a moves part of movesLength bytes, then the fixed
// part.
std::vector<std::uint8_t> Record(int keyLength, int movesLength) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(keyLength + 1 + kFixed), 0);
    bytes[0] = static_cast<std::uint8_t>(keyLength);
    bytes[static_cast<std::size_t>(keyLength)] = static_cast<std::uint8_t>(movesLength);
    bytes.resize(static_cast<std::size_t>(keyLength + movesLength + kFixed), 0);
    return bytes;
}

struct SizeCase {
    const char* name;
    int keyLength;
    int movesLength;
    int available;
    int size;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RecordSizeTest, IsTheRecordsSizeOrZero) {
    const SizeCase& c = GetParam();
    auto bytes = Record(c.keyLength, c.movesLength);
    bytes.resize(std::max<std::size_t>(bytes.size(), static_cast<std::size_t>(c.available)), 0);
    EXPECT_EQ(RecordPage::RecordSize(bytes.data(), c.available, kFixed), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordSizeTest,
    ::testing::Values(SizeCase{"Whole", 11, 3, 100, 11 + 3 + kFixed},
                      SizeCase{"EndingAtTheEnd", 11, 3, 11 + 3 + kFixed, 11 + 3 + kFixed},
                      SizeCase{"OneBytePastTheEnd", 11, 3, 11 + 3 + kFixed - 1, 0},
                      SizeCase{"ShortestKey", 9, 1, 100, 9 + 1 + kFixed},
                      SizeCase{"KeyTooShort", 8, 1, 100, 0},
                      SizeCase{"MovesLengthAtTheLastByte", 11, 1, 12, 0},
                      SizeCase{"KeyUpToTheLastByte", 11, 1, 11, 0},
                      SizeCase{"NoMovesLength", 11, 0, 100, 0},
                      SizeCase{"NothingAvailable", 11, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
