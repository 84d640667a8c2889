#include "app/core/data/base64.h"

#include "framework/base/sstring.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Rfc4648Case {
    const char* plain;
    const char* encoded;
};

class Base64Rfc4648 : public testing::TestWithParam<Rfc4648Case> {};

TEST_P(Base64Rfc4648, EncodesAndDecodes) {
    Base64Coder coder;
    coder.Encode(GetParam().plain);
    const std::string encoded = GetParam().encoded;
    if (encoded.empty()) {
        EXPECT_EQ(coder.GetEncodedLength(), 0);
        return;
    }
    EXPECT_STREQ(coder.GetEncoded(), GetParam().encoded);
    EXPECT_EQ(coder.GetEncodedLength(), static_cast<std::int32_t>(encoded.size()));
    coder.Decode(GetParam().encoded);
    // Whole groups always decode to three bytes; the zero fill ends the text.
    EXPECT_STREQ(reinterpret_cast<const char*>(coder.GetDecoded()), GetParam().plain);
    EXPECT_EQ(coder.GetDecodedLength(), static_cast<std::int32_t>(encoded.size() / 4 * 3));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, Base64Rfc4648,
    testing::Values(Rfc4648Case{"", ""}, Rfc4648Case{"f", "Zg=="}, Rfc4648Case{"fo", "Zm8="},
                    Rfc4648Case{"foo", "Zm9v"}, Rfc4648Case{"foob", "Zm9vYg=="},
                    Rfc4648Case{"fooba", "Zm9vYmE="}, Rfc4648Case{"foobar", "Zm9vYmFy"},
                    Rfc4648Case{"abc", "YWJj"}, Rfc4648Case{"a", "YQ=="}),
    [](const auto& info) { return *info.param.plain ? std::string(info.param.plain) : "Empty"; });

TEST(Base64Coder, EmptyInputOnANewCoderAllocatesNothing) {
    Base64Coder coder;
    coder.Encode(reinterpret_cast<const std::uint8_t*>(""), 0);
    EXPECT_EQ(coder.GetEncodedLength(), 0);
    EXPECT_EQ(coder.GetEncoded(), nullptr);
    coder.Encode("abc");
    coder.Encode("");
    ASSERT_NE(coder.GetEncoded(), nullptr);
    EXPECT_STREQ(coder.GetEncoded(), "");
}

TEST(Base64Coder, NullTextsDoNothing) {
    Base64Coder coder;
    coder.Encode(static_cast<const char*>(nullptr));
    coder.Decode(static_cast<const char*>(nullptr));
    EXPECT_EQ(coder.GetEncoded(), nullptr);
    EXPECT_EQ(coder.GetDecoded(), nullptr);
}

TEST(Base64Coder, PaddedGroupDecodesToThreeBytes) {
    Base64Coder coder;
    coder.Decode("YQ==");
    EXPECT_EQ(coder.GetDecodedLength(), 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(coder.GetDecoded()), "a");
}

TEST(Base64Coder, SkippedCharactersAreIgnored) {
    for (const char* text : {"YW Jj", "YW\r\nJj", "\tYWJj\n"}) {
        Base64Coder coder;
        coder.Decode(text);
        EXPECT_EQ(coder.GetDecodedLength(), 3) << text;
        EXPECT_STREQ(reinterpret_cast<const char*>(coder.GetDecoded()), "abc") << text;
    }
}

TEST(Base64Coder, IncompleteGroupDecodesItsCharacters) {
    Base64Coder coder;
    coder.Decode("YWJ");
    ASSERT_EQ(coder.GetDecodedLength(), 3);
    const std::uint8_t* plain = coder.GetDecoded();
    EXPECT_EQ(plain[0], 0x61);
    EXPECT_EQ(plain[1], 0x62);
    EXPECT_EQ(plain[2], 0x40);
}

TEST(Base64Coder, HighBitCharactersDecodeLikeTheirPlainForm) {
    const std::uint8_t text[4] = {'Y' + 128, 'W' + 128, 'J' + 128, 'j' + 128};
    Base64Coder coder;
    coder.Decode(text, 4);
    EXPECT_STREQ(reinterpret_cast<const char*>(coder.GetDecoded()), "abc");
}

TEST(Base64Coder, LargeInputRoundTrips) {
    std::vector<std::uint8_t> bytes(10000);
    std::mt19937 random(7);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    Base64Coder coder;
    coder.Encode(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(coder.GetEncodedLength(), 13336);
    const std::string encoded = coder.GetEncoded();
    coder.Decode(encoded.c_str());
    ASSERT_EQ(coder.GetDecodedLength(), 10002);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), coder.GetDecoded()));
}

struct SixBitCase {
    std::vector<std::uint8_t> bytes;
    const char* text;
};

class SixBitText : public testing::TestWithParam<SixBitCase> {};

TEST_P(SixBitText, Encodes) {
    SString text("old");
    EXPECT_EQ(EncodeSixBit(GetParam().bytes.data(),
                           static_cast<std::int32_t>(GetParam().bytes.size()), text),
              0);
    EXPECT_STREQ(text.GetStr(), GetParam().text);
}

// The case's name: the bytes in hexadecimal ("Bytes616263"), or "NoBytes".
std::string SixBitCaseName(const testing::TestParamInfo<SixBitCase>& info) {
    const char* digits = "0123456789ABCDEF";
    std::string name = info.param.bytes.empty() ? "NoBytes" : "Bytes";
    for (std::uint8_t byte : info.param.bytes) {
        name += digits[byte >> 4];
        name += digits[byte & 0xF];
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Vectors, SixBitText,
                         testing::Values(SixBitCase{{'a', 'b', 'c'}, "WUHb"}, SixBitCase{{0}, "??"},
                                         SixBitCase{{0xFF, 0xFF, 0xFF}, "~~~~"},
                                         SixBitCase{{}, ""}),
                         SixBitCaseName);

TEST(SixBitText, DecodeDropsLeftoverBits) {
    std::uint8_t out[4] = {9, 9, 9, 9};
    std::int32_t count = -1;
    EXPECT_EQ(DecodeSixBit(out, count, SString("??")), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(out[0], 0);
}

TEST(SixBitText, DecodeStopsAtAForeignCharacter) {
    std::uint8_t out[8] = {};
    std::int32_t count = -1;
    EXPECT_EQ(DecodeSixBit(out, count, SString("WUHb Ab")), 1);
    EXPECT_EQ(count, 0);
}

TEST(SixBitText, RoundTripsAnyBytes) {
    std::mt19937 random(11);
    for (int length = 0; length < 40; ++length) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        SString text;
        EncodeSixBit(bytes.data(), length, text);
        std::vector<std::uint8_t> out(text.Len() * 6 / 8 + 1);
        std::int32_t count = 0;
        ASSERT_EQ(DecodeSixBit(out.data(), count, text), 0);
        ASSERT_EQ(count, length);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), out.begin()));
    }
}

} // namespace
