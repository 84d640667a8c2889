#include "framework/base/charset.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/base/sstring.h"
#include "framework/base/tests/basetesting.h"
#include "platform/system/codepage.h"

namespace {

constexpr CharSet RealSets[] = {CharSetWindows, CharSetMac,    CharSetDos437, CharSetDos850,
                                CharSetDos860,  CharSetDos861, CharSetDos863, CharSetDos865};

// The published code page behind each real set.
unsigned CodePageOf(CharSet set) {
    constexpr unsigned pages[] = {1252, 10000, 437, 850, 860, 861, 863, 865};
    return pages[set - 1];
}

unsigned char Convert(unsigned char byte, CharSet from, CharSet to) {
    char text[2] = {static_cast<char>(byte), 0};
    ImpStringConvert(text, from, to);
    return static_cast<unsigned char>(text[0]);
}

unsigned char ConvertOne(unsigned char byte, CharSet from, CharSet to) {
    return static_cast<unsigned char>(ImpCharConvert(static_cast<char>(byte), from, to));
}

char16_t UnicodeOf(unsigned char byte, CharSet set) {
    char in = static_cast<char>(byte);
    char16_t out = 0;
    plat::MultiByteToWideChar(CodePageOf(set), &in, 1, &out, 1);
    return out;
}

struct ConversionCase {
    CharSet from;
    CharSet to;
    unsigned char in;
    unsigned char text;   // result of the text conversion
    unsigned char single; // result of the single-byte conversion
};

class CharSetConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CharSetConversion, TextAndSingleByte) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(Convert(c.in, c.from, c.to), c.text);
    EXPECT_EQ(ConvertOne(c.in, c.from, c.to), c.single);
}

// The case's name: both sets and the byte in hexadecimal ("Windows_To_Dos437_C4").
std::string ConversionCaseName(const ::testing::TestParamInfo<ConversionCase>& info) {
    static const char* const kSetNames[] = {"Unknown", "Windows", "Mac",    "Dos437",
                                            "Dos850",  "Dos860",  "Dos861", "Dos863",
                                            "Dos865",  "System",  "Raw"};
    const char* digits = "0123456789ABCDEF";
    return std::string(kSetNames[info.param.from]) + "_To_" + kSetNames[info.param.to] + "_" +
           digits[info.param.in >> 4] + digits[info.param.in & 0xF];
}

INSTANTIATE_TEST_SUITE_P(
    CharSet, CharSetConversion,
    ::testing::Values(
        ConversionCase{CharSetWindows, CharSetDos437, 0xC4, 0x8E, 0x8E}, // Ä
        ConversionCase{CharSetWindows, CharSetDos437, 0xE9, 0x82, 0x82}, // é
        ConversionCase{CharSetDos437, CharSetWindows, 0x8E, 0xC4, 0xC4}, // Ä back
        ConversionCase{CharSetDos437, CharSetWindows, 0x82, 0xE9, 0xE9}, // é back
        ConversionCase{CharSetDos437, CharSetWindows, 0xC4, 0xC4, 0x00}, // ─ has no counterpart
        ConversionCase{CharSetWindows, CharSetMac, 0x88, '^', '^'},      // circumflex accent
        ConversionCase{CharSetMac, CharSetWindows, 0xF6, '^', '^'},      // circumflex accent
        ConversionCase{CharSetDos850, CharSetWindows, 0xF2, '=', '='},   // double low line
        ConversionCase{CharSetDos863, CharSetDos437, 0x8D, '=', '='},    // double low line
        ConversionCase{CharSetDos437, CharSetWindows, 0x15, 0xA7, 0xA7}, // section sign
        ConversionCase{CharSetWindows, CharSetDos437, 0xA7, 0x15, 0x15}, // section sign
        ConversionCase{CharSetDos437, CharSetMac, 0x15, 0xA4, 0xA4},     // section sign
        ConversionCase{CharSetDos437, CharSetDos850, 0x15, 0xF5, 0xF5},  // section sign
        ConversionCase{CharSetDos437, CharSetDos863, 0x15, 0x8F, 0x8F},  // section sign
        ConversionCase{CharSetDos437, CharSetDos865, 0x15, 0x15, 0x15},  // section sign
        ConversionCase{CharSetWindows, CharSetDos437, 0x15, 0x15, 0x15}, // not from a DOS set
        ConversionCase{CharSetDos850, CharSetDos437, 0xF5, 0x15, 0x15},  // § between DOS sets
        ConversionCase{CharSetWindows, CharSetMac, 0x80, 0x80, 0x00},    // unassigned in Windows
        ConversionCase{CharSetMac, CharSetWindows, 0xDB, 0xA4, 0xA4},    // currency sign
        ConversionCase{CharSetMac, CharSetWindows, 0xBB, 0xA4, 0xA4},    // currency sign
        ConversionCase{CharSetMac, CharSetWindows, 0xDC, 0xAB, 0xAB},    // ‹ as «
        ConversionCase{CharSetMac, CharSetWindows, 0xDD, 0xBB, 0xBB},    // › as »
        ConversionCase{CharSetWindows, CharSetDos437, 0x95, 0xF9, 0xF9}, // • and ∙
        ConversionCase{CharSetDos437, CharSetMac, 0xEB, 0xB6, 0xB6},     // δ and ∂
        ConversionCase{CharSetMac, CharSetDos437, 0xB7, 0xE5, 0xE5},     // ∑ and σ
        ConversionCase{CharSetDos850, CharSetMac, 0xF8, 0xFB, 0xFB},     // ° of DOS 850 and ˚
        ConversionCase{CharSetDos437, CharSetWindows, 0xE6, 0xE6, 0x00}, // μ is not the micro sign
        ConversionCase{CharSetDos850, CharSetWindows, 0xEF, 0xEF, 0x00}, // acute accent of DOS 850
        ConversionCase{CharSetDos860, CharSetWindows, 0x9F, 0xF3, 0xF3}, // ó
        ConversionCase{CharSetDos860, CharSetWindows, 0xA9, 0xF2, 0xF2}, // ò
        ConversionCase{CharSetDos863, CharSetWindows, 0x99, 0xD6, 0xD6}, // Ö
        ConversionCase{CharSetWindows, CharSetDos860, 0xF3, 0xA2, 0xA2}, // ó keeps its own byte
        ConversionCase{CharSetSystem, CharSetDos437, 0xC4, 0xC4,
                       0x8E}, // text form takes real sets only
        ConversionCase{CharSetRaw, CharSetDos437, 0xC4, 0xC4, 0x00},
        ConversionCase{CharSetUnknown, CharSetDos437, 0x15, 0x15, 0x15},
        ConversionCase{CharSetWindows, CharSetWindows, 0x81, 0x81, 0x81},
        ConversionCase{CharSetDos865, CharSetWindows, 0x15, 0xA7, 0xA7}, // § of the last DOS set
        ConversionCase{CharSetWindows, CharSetMac, 0x15, 0x15, 0x15}),   // 0x15 is no § there
    ConversionCaseName);

TEST(CharSetConversionText, ConvertsEveryByteAndKeepsAscii) {
    char text[] = "A\xC4 b\xE9\x15";
    ImpStringConvert(text, CharSetWindows, CharSetDos437);
    EXPECT_EQ(std::string(text), "A\x8E b\x82\x15");
    ImpStringConvert(text, CharSetDos437, CharSetWindows);
    EXPECT_EQ(std::string(text), "A\xC4 b\xE9\xA7");
}

// Every code below 0x0180 is the Unicode value of the character, apart from the listed departures.
TEST(CharSetTables, CodesAreUnicodeForLatinCharacters) {
    struct Departure {
        CharSet set;
        unsigned char byte;
    };
    const Departure departures[] = {
        {CharSetWindows, 0x80}, {CharSetWindows, 0x8E}, {CharSetWindows, 0x9E},
        {CharSetWindows, 0x88}, {CharSetMac, 0xF6},     {CharSetMac, 0xDB},
        {CharSetMac, 0xBB},     {CharSetMac, 0xDC},     {CharSetMac, 0xDD},
        {CharSetDos850, 0xF2},  {CharSetDos863, 0x8D},  {CharSetDos850, 0xF8},
        {CharSetDos850, 0xEF},  {CharSetDos850, 0xF0},  {CharSetDos860, 0x9F},
        {CharSetDos860, 0xA9},  {CharSetDos863, 0x99}};
    for (CharSet set : RealSets) {
        for (unsigned b = 128; b < 256; ++b) {
            bool departs = false;
            for (const Departure& d : departures)
                departs = departs || (d.set == set && d.byte == b);
            departs = departs || (set >= CharSetDos437 && b == 0xE6);
            char16_t unicode = UnicodeOf(static_cast<unsigned char>(b), set);
            unsigned short code = ImpCharToChar16(static_cast<char>(b), set);
            if (departs || unicode == 0xFFFD)
                continue;
            if (unicode < 0x180)
                EXPECT_EQ(code, unicode) << "set " << set << " byte " << b;
            else
                EXPECT_TRUE(code >= 0x193 && code <= 0x2AF) << "set " << set << " byte " << b;
        }
    }
}

TEST(CharSetTables, EveryByteOfAKnownCharacterRoundTrips) {
    for (CharSet from : RealSets) {
        for (CharSet to : RealSets) {
            for (unsigned b = 128; b < 256; ++b) {
                auto byte = static_cast<unsigned char>(b);
                unsigned short code = ImpCharToChar16(static_cast<char>(byte), from);
                if (code < 128 || static_cast<unsigned char>(ImpChar16ToChar(code, from)) != byte)
                    continue; // ASCII look-alikes and the losing bytes of merged characters
                unsigned char there = ConvertOne(byte, from, to);
                if (there < 128)
                    continue; // no counterpart, or the section sign of the DOS sets
                EXPECT_EQ(ImpCharToChar16(static_cast<char>(there), to), code);
                EXPECT_EQ(Convert(there, to, from), byte) << from << "->" << to << " byte " << b;
            }
        }
    }
}

TEST(CharSetTables, CodeToByteAgreesWithByteToCode) {
    for (int code = 0; code < CharCodeCount; ++code) {
        for (CharSet set : RealSets) {
            unsigned char byte = CodeToByteTable[code][set - 1];
            if (code < 128) {
                EXPECT_EQ(byte, 0);
                continue;
            }
            if (byte >= 128) {
                EXPECT_EQ(ByteToCodeTable[byte - 128][set - 1], code);
            }
        }
    }
    EXPECT_EQ(CodeToByteTable[0xA7][CharSetDos437 - 1], 0x15);
    EXPECT_EQ(CodeToByteTable[0xA7][CharSetDos850 - 1], 0xF5);
    EXPECT_EQ(CodeToByteTable[0xA7][CharSetDos863 - 1], 0x8F);
}

TEST(CharSetTables, MergedCharactersShareOneCode) {
    EXPECT_EQ(ImpCharToChar16('\xD7', CharSetDos437),
              ImpCharToChar16('\xB9', CharSetDos437)); // ╫ and ╣
    EXPECT_EQ(ImpCharToChar16('\x95', CharSetWindows),
              ImpCharToChar16('\xF9', CharSetDos437)); // • and ∙
    EXPECT_NE(ImpCharToChar16('\xE6', CharSetDos437),
              ImpCharToChar16('\xB5', CharSetWindows)); // μ, µ
}

TEST(CharSetCodes, AsciiIsItsOwnCodeAndUnknownCodesHaveNoByte) {
    EXPECT_EQ(ImpCharToChar16('A', CharSetMac), 'A');
    EXPECT_EQ(ImpChar16ToChar(0x0100, CharSetWindows), 0); // Ā is in no set
    EXPECT_EQ(ImpChar16ToChar(0x02B0, CharSetWindows), 0); // beyond the codes
    EXPECT_EQ(ImpChar16ToChar(0xE9, CharSetDos850), '\x82');
    EXPECT_EQ(GetSystemCharSet(), CharSetWindows);
}

TEST(CharSetTranscript, StatesAndLetterTables) {
    TranscriptData data;
    EXPECT_FALSE(data.IsTranscript());
    EXPECT_EQ(data.GetCodePage(), 0u);

    data.SetToLanguage(1);
    EXPECT_TRUE(data.IsCyrillic());
    EXPECT_EQ(data.GetCodePage(), 1251u);
    EXPECT_TRUE(data.IsTranscriptChar(0xC0));
    EXPECT_TRUE(data.IsTranscriptChar(0xA8));
    EXPECT_FALSE(data.IsTranscriptChar(0xA9));
    EXPECT_FALSE(data.IsTranscriptChar('a'));

    data.SetToLanguage(2);
    EXPECT_TRUE(data.IsGreek());
    EXPECT_EQ(data.GetLanguage(), 2);
    EXPECT_EQ(data.GetCodePage(), 1253u);
    EXPECT_TRUE(data.IsTranscriptChar(0xC1));
    EXPECT_FALSE(data.IsTranscriptChar(0xD2));
    EXPECT_FALSE(data.IsTranscriptChar(0xBB));
    EXPECT_FALSE(data.IsTranscriptChar(0xFF));

    TranscriptData copy;
    copy = data;
    EXPECT_EQ(copy.GetPLanguageTable(), TranscriptData::m_cGreekTable);

    data.SetToLanguage(3);
    EXPECT_FALSE(data.IsTranscript());
    EXPECT_EQ(data.GetCodePage(), 0u);
    for (int b = 0; b < 256; ++b)
        EXPECT_FALSE(data.IsTranscriptChar(static_cast<unsigned char>(b)));
}

// The library's transcript data decides which texts count as written in its alphabet.
class CharSetTranscriptRecognition : public ::testing::Test {
protected:
    InstalledBaseGlobals globals_;
};

TEST_F(CharSetTranscriptRecognition, CountsDistinctNeighbouringLetters) {
    ASSERT_TRUE(globals_.data.GetTranscriptData()->IsCyrillic()); // the library starts Cyrillic
    EXPECT_TRUE(SString("\xC0\xC1\xC2\xC3"
                        "abc")
                    .IsTranscript());
    EXPECT_FALSE(SString("\xC0\xC0\xC0"
                         "ab")
                     .IsTranscript());
    EXPECT_FALSE(SString::IsTranscript("abc\xC0"));
    globals_.data.GetTranscriptData()->SetToGreek();
    EXPECT_TRUE(SString::IsTranscript("\xE1\xE2\xE3"));
    EXPECT_FALSE(SString::IsTranscript("\xD2\xD2x"));
    globals_.data.GetTranscriptData()->SetToLanguage(0);
    EXPECT_FALSE(SString::IsTranscript("\xE1\xE2\xE3"));
}

// The eight sets read through their code pages into UTF-16 and UTF-8 and back.
TEST(CharSetCodePages, EveryByteRoundTripsThroughUtf16AndUtf8) {
    for (CharSet set : RealSets) {
        unsigned page = CodePageOf(set);
        for (unsigned b = 1; b < 256; ++b) {
            char in = static_cast<char>(b);
            char16_t wide = 0;
            ASSERT_EQ(plat::MultiByteToWideChar(page, &in, 1, &wide, 1), 1);
            if (wide == 0xFFFD)
                continue; // a hole of the code page
            char back = 0;
            ASSERT_EQ(plat::WideCharToMultiByte(page, &wide, 1, &back, 1), 1);
            EXPECT_EQ(back, in) << "code page " << page << " byte " << b;
            char utf8[4];
            int n = plat::WideCharToMultiByte(plat::CP_UTF8, &wide, 1, utf8, 4);
            char16_t again = 0;
            ASSERT_EQ(plat::MultiByteToWideChar(plat::CP_UTF8, utf8, n, &again, 1), 1);
            EXPECT_EQ(again, wide);
        }
    }
}

} // namespace
