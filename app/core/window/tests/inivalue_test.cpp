/*
 * Pins how typed values are written to an ini file and read back. The fixture gives each test a
 * fresh file with one group selected; a test then puts keys in, through the typed writers or as
 * raw text with Store, and reads them with the typed readers. A reader's return value and its
 * output are checked separately, because a reader can succeed with a replaced value or fail and
 * leave the caller's value alone. Outputs are often reused from one check to the next, so the
 * order of the checks within a test matters.
 */
#include "app/core/window/inivalue.h"

#include "app/core/data/base64.h"
#include "app/core/data/bytescrambler.h"
#include "app/core/tests/catalogtestfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// An ini file in a temporary folder with the group "Values" selected.
class IniValue : public testing::Test {
protected:
    IniValue()
        : path_(UniqueTempPath("inivalue").string() + ".ini"),
          config_(ConstructConfig(path_.string().c_str())) {
        // Removes a file of the same name left from before, so that byte comparisons see just the
        // keys of this test.
        std::filesystem::remove(path_);
        config_.SetGroup("Values");
    }
    ~IniValue() override { std::filesystem::remove(path_); }

    // The file's bytes.
    std::string FileBytes() const {
        // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an
        // empty string.
        std::ifstream file(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Stores a text under the key as it stands.
    void Store(const char* key, const char* text) { config_.WriteKey(key, text); }

    // Must stay declared before config_, whose initializer reads it; members are built in the
    // order of declaration.
    std::filesystem::path path_;
    Config config_;
};

// Booleans are stored as 2 for true and 1 for false, not as 1 and 0. An invalid path gets a marker
// text instead of an empty value.
TEST_F(IniValue, WrittenFormsAreByteExact) {
    WriteConfigBool(config_, "Yes", true);
    WriteConfigBool(config_, "No", false);
    WriteConfigInt(config_, "Int", -42);
    const std::int32_t big = 2147483647;
    WriteConfigLong(config_, "Long", &big);
    WriteConfigLong(config_, "Zero", 0);
    WriteConfigString(config_, "Text", "a b;c");
    WriteConfigPath(config_, "Path", DirEntry("/tmp/games/x.rzg"));
    WriteConfigPath(config_, "Bad", DirEntry());
    // config_ is still open here, so the writers must have brought their keys to disk already, in
    // the order they were written.
    EXPECT_EQ(FileBytes(), "[Values]\n"
                           "Yes=2\n"
                           "No=1\n"
                           "Int=-42\n"
                           "Long=2147483647\n"
                           "Zero=0\n"
                           "Text=a b;c\n"
                           "Path=/tmp/games/x.rzg\n"
                           "Bad=?Invalid?\n");
}

// The number 1 means false, and so does the word "yes"; 2 means true, even after a blank. The
// value is set to true before each false case, so the change proves the reader wrote it. A missing
// key leaves it alone.
TEST_F(IniValue, Booleans) {
    bool value = true;
    Store("One", "1");
    EXPECT_TRUE(ReadConfigBool(config_, "One", value));
    EXPECT_FALSE(value);
    value = true;
    Store("Yes", "yes");
    EXPECT_TRUE(ReadConfigBool(config_, "Yes", value));
    EXPECT_FALSE(value);
    Store("Two", " 2");
    EXPECT_TRUE(ReadConfigBool(config_, "Two", value));
    EXPECT_TRUE(value);
    EXPECT_FALSE(ReadConfigBool(config_, "Missing", value));
    EXPECT_TRUE(value);
}

// Text after the digits is ignored ("12ab" gives 12), and text without digits still succeeds with
// 0. Types differ on what does not fit: "-5" becomes 0 as an unsigned long but wraps to 2^32 - 5
// as a date.
TEST_F(IniValue, Integers) {
    Store("Minus", "-5");
    Store("Mixed", "12ab");
    Store("Letters", "ab");
    Store("Wide", "70000");
    // 4294967301 is 2^32 + 5, so the 32-bit reader keeps 5.
    Store("Huge", "4294967301");
    Store("Big64", "-9000000000");
    std::int32_t i = 7;
    EXPECT_TRUE(ReadConfigInt(config_, "Mixed", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(ReadConfigInt(config_, "Letters", i));
    EXPECT_EQ(i, 0);
    std::int32_t l = 0;
    EXPECT_TRUE(ReadConfigLong(config_, "Minus", l));
    EXPECT_EQ(l, -5);
    std::uint32_t u = 9;
    EXPECT_TRUE(ReadConfigULong(config_, "Minus", u));
    EXPECT_EQ(u, 0u);
    EXPECT_TRUE(ReadConfigUInt(config_, "Huge", u));
    EXPECT_EQ(u, 5u);
    std::uint32_t date = 0;
    EXPECT_TRUE(ReadConfigDate(config_, "Minus", date));
    EXPECT_EQ(date, 4294967291u);
    std::int16_t s = 0;
    EXPECT_TRUE(ReadConfigShort(config_, "Wide", s));
    // 70000 does not fit 16 bits; the low 16 bits are 4464.
    EXPECT_EQ(s, static_cast<std::int16_t>(70000 - 65536));
    std::int64_t wide = 0;
    EXPECT_TRUE(ReadConfigInt64(config_, "Big64", wide));
    EXPECT_EQ(wide, -9000000000LL);
    std::uint8_t c = 0;
    // The character reader takes the first character of the text, not a number.
    EXPECT_TRUE(ReadConfigChar(config_, "Letters", c));
    EXPECT_EQ(c, 'a');
    EXPECT_FALSE(ReadConfigInt(config_, "Missing", i));
    EXPECT_EQ(i, 0);
}

// The exponent counts: 2.5e1 is 25, not 2.5.
TEST_F(IniValue, Reals) {
    Store("Real", "2.5e1");
    double d = 0;
    EXPECT_TRUE(ReadConfigDouble(config_, "Real", d));
    EXPECT_DOUBLE_EQ(d, 25.0);
    float f = 0;
    EXPECT_TRUE(ReadConfigFloat(config_, "Real", f));
    EXPECT_FLOAT_EQ(f, 25.0f);
}

// Numbers may be separated by commas, blanks or semicolons, depending on the type. Missing
// trailing numbers become 0, and surplus ones are ignored, so a point or size can be read from a
// rectangle's text. Without a number the reader fails and the old rectangle stays.
TEST_F(IniValue, Lists) {
    Store("Rect", "10,20,300,-40");
    Store("One", "10");
    Store("None", "abc");
    Store("Vector", "1.5 -2 3");
    Store("Choice", "1;2;3");
    CRectangle rect;
    EXPECT_TRUE(ReadConfigRect(config_, "Rect", rect));
    EXPECT_EQ(rect, CRectangle(10, 20, 300, -40));
    EXPECT_TRUE(ReadConfigRect(config_, "One", rect));
    EXPECT_EQ(rect, CRectangle(10, 0, 0, 0));
    EXPECT_FALSE(ReadConfigRect(config_, "None", rect));
    EXPECT_EQ(rect, CRectangle(10, 0, 0, 0));
    Point point;
    EXPECT_TRUE(ReadConfigPoint(config_, "Rect", point));
    EXPECT_EQ(point, Point(10, 20));
    Size size;
    EXPECT_TRUE(ReadConfigSize(config_, "Rect", size));
    EXPECT_EQ(size, Size(10, 20));
    Range range;
    EXPECT_TRUE(ReadConfigRange(config_, "One", range));
    EXPECT_EQ(range.Min(), 10);
    // The maximum is 0 although the minimum is 10: the reader does not put the bounds in order.
    EXPECT_EQ(range.Max(), 0);
    Point3D vector;
    EXPECT_TRUE(ReadConfigVector(config_, "Vector", vector));
    EXPECT_EQ(vector, Point3D(1.5, -2, 3));
    std::array<std::int32_t, 3> choice{};
    EXPECT_TRUE(ReadConfigLanguageChoice(config_, "Choice", choice));
    EXPECT_EQ(choice, (std::array<std::int32_t, 3>{1, 2, 3}));
}

// Components are stored with 16 bits, and the 8-bit value is the upper byte: 32768 / 256 = 128 and
// 256 / 256 = 1. The 1000000 is held at the top, 255; cutting it to 16 bits would give 16960 and
// so 66.
TEST_F(IniValue, Colors) {
    Store("Color", "65535 32768 0");
    Store("Negative", "-1 256 1000000");
    Color color;
    EXPECT_TRUE(ReadConfigColor(config_, "Color", color));
    EXPECT_EQ(color.Get8BitRed(), 255);
    EXPECT_EQ(color.Get8BitGreen(), 128);
    EXPECT_EQ(color.Get8BitBlue(), 0);
    EXPECT_TRUE(ReadConfigColor(config_, "Negative", color));
    EXPECT_EQ(color.Get8BitRed(), 255);
    EXPECT_EQ(color.Get8BitGreen(), 1);
    EXPECT_EQ(color.Get8BitBlue(), 255);
}

// Underscores stand for blanks in the font name, since a blank separates name and height. Height 0
// is replaced by 16. A text with a number alone is refused and leaves the font as it was.
TEST_F(IniValue, Fonts) {
    Store("Font", "Times_New_Roman 0");
    Store("Sized", "Arial 12");
    Font font;
    EXPECT_TRUE(ReadConfigFont(config_, "Font", font));
    EXPECT_EQ(font.GetName(), "Times New Roman");
    EXPECT_EQ(font.GetHeight(), 16);
    EXPECT_TRUE(ReadConfigFont(config_, "Sized", font));
    EXPECT_EQ(font.GetName(), "Arial");
    EXPECT_EQ(font.GetHeight(), 12);
    Store("Bad", "12");
    EXPECT_FALSE(ReadConfigFont(config_, "Bad", font));
    EXPECT_EQ(font.GetName(), "Arial");
}

// The marker of an invalid path reads back successfully and replaces the old "/x" by an invalid
// entry.
TEST_F(IniValue, Paths) {
    WriteConfigPath(config_, "Bad", DirEntry());
    DirEntry path("/x");
    EXPECT_TRUE(ReadConfigPath(config_, "Bad", path));
    EXPECT_FALSE(path.IsValid());
    EXPECT_EQ(path.GetFull(), "");
    Store("Good", "/tmp/a.ini");
    EXPECT_TRUE(ReadConfigPath(config_, "Good", path));
    EXPECT_EQ(path.GetFull(), "/tmp/a.ini");
}

// For a missing key the result tells whether the string holds anything afterwards: true with the
// default "x", false with an empty one.
TEST_F(IniValue, StringsKeepTheirDefault) {
    SString text("x");
    EXPECT_TRUE(ReadConfigString(config_, "Missing", text));
    EXPECT_EQ(text, "x");
    Store("Name", "Anna");
    EXPECT_TRUE(ReadConfigString(config_, "Name", text));
    EXPECT_EQ(text, "Anna");
    SString empty;
    EXPECT_FALSE(ReadConfigString(config_, "Missing", empty));
}

TEST_F(IniValue, CryptedTextsAreUnscrambled) {
    // Builds the stored form the way the settings writer does: scrambled bytes as six-bit text.
    const std::string plain = "secret password";
    // Scrambling works in place, so it gets a copy and the plain text stays for the comparison.
    std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    ByteScrambler(0x5A3C96E1u)
        .Scramble(bytes.data(), static_cast<std::int32_t>(bytes.size()), true);
    SString stored;
    ASSERT_EQ(EncodeSixBit(bytes.data(), static_cast<std::int32_t>(bytes.size()), stored), 0);
    config_.WriteKey("Secret", stored);
    SString text;
    EXPECT_TRUE(ReadConfigCrypted(config_, "Secret", text));
    EXPECT_EQ(text, plain.c_str());
    EXPECT_FALSE(ReadConfigCrypted(config_, "Missing", text));
}

// Runs without the fixture, as it compares path names and key order and stores nothing.
TEST(IniValueConfig, ConstructionAndKeyOrder) {
    EXPECT_EQ(ConstructConfigForPath(DirEntry("/tmp/a.ini")).GetPathName(), "/tmp/a.ini");
    EXPECT_EQ(ConstructConfig("/tmp/b.ini").GetPathName(), "/tmp/b.ini");
    EXPECT_GT(ConstructAppConfig().GetPathName().Len(), 0u);
    EXPECT_TRUE(ConfigKeyLess("Alpha", "Beta"));
    EXPECT_FALSE(ConfigKeyLess("Beta", "Alpha"));
}

} // namespace
