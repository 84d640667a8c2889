// Results and annotation symbols in one value: its stored form, palettes, packed codes and texts.
#include <gtest/gtest.h>

#include <string>

#include "app/chess/evalvalue.h"
#include "app/chess/gameheader.h"
#include "app/core/data/databuffer.h"
#include "app/core/system/systeminfo.h"

namespace evalvaluetest {

// Turns the text into a std::string, so that EXPECT_EQ compares characters and prints both sides
// on a failure.
std::string Text(const SString& s) {
    return s.GetStr();
}

TEST(EvalValue, ThreeByteFormRoundTripsThroughADataBuffer) {
    DataBuffer buffer;
    EvalValue(3, 146, 141).Write(buffer);
    EXPECT_EQ(buffer.GetDataLength(), 3);
    buffer.Rewind();
    EvalValue read(0, 0, 0);
    EXPECT_TRUE(read.Read(buffer));
    EXPECT_EQ(read, EvalValue(3, 146, 141));
    // Read returns true here too, so its result doesn't tell a caller that the buffer has run out.
    EXPECT_TRUE(read.Read(buffer)) << "past the end reads zeros";
    EXPECT_EQ(read, EvalValue(0, 0, 0));
}

TEST(EvalValue, SymbolSettersRefuseCodesOutOfRange) {
    EvalValue v(0, 0, 0);
    // One value is used for all rows, and the order matters: -1 follows 164, so the expected 0
    // shows that a refused code clears the byte and doesn't leave the old one. The highest code
    // accepted is 164.
    const struct {
        int code;
        int stored;
    } cases[] = {{200, 0}, {164, 164}, {-1, 0}, {165, 0}, {1, 1}};
    for (const auto& c : cases) {
        v.SetSymbol(c.code);
        EXPECT_EQ(v[0], c.stored) << c.code;
        v.SetEvaluation(c.code);
        EXPECT_EQ(v[1], c.stored) << c.code;
        v.SetSecondSymbol(c.code);
        EXPECT_EQ(v[2], c.stored) << c.code;
    }
}

TEST(EvalValue, PackedCodes) {
    EXPECT_EQ(EvalValue(2, 18, 0).GetPackedCode(), 2) << "a game result drops the evaluation";
    EXPECT_EQ(EvalValue(3, 10, 0).GetPackedCode(), 3);
    EXPECT_EQ(EvalValue(3, 10, 0).GetEvaluationPaletteIndex(), 4);
    // The low two bits hold the result and the bits above them the palette index: 18 has index 1,
    // so 3 + 4 * 1 is 7. Code 10 has palette index 4 and yet packs as plain 3.
    EXPECT_EQ(EvalValue(3, 18, 0).GetPackedCode(), 7);
    EvalValue v;
    v.SetPackedCode(7);
    EXPECT_EQ(v, EvalValue(3, 18, 0));
    // 63 is 3 + 4 * 15, palette index 15 with result 3.
    v.SetPackedCode(63);
    EXPECT_EQ(v, EvalValue(3, 8, 0)) << "entry 15 lands in byte 1 on this path";
    EvalValue w(0, 0, 0);
    w.SetFromEvaluationPaletteIndex(15);
    EXPECT_EQ(w, EvalValue(8, 0, 0));
}

TEST(EvalValue, ResultAndSymbolTexts) {
    // The expected texts are single bytes of code page 1252, and the draw text depends on the page
    // in force, so it is fixed before any text is asked for.
    OverrideAnsiCodePage(1252);
    // The two texts read the same bytes differently. A third byte of 1 changes the result text,
    // "0-0" for "Line", but not the symbol text. With first byte 3, an evaluation can take the
    // place of "Line", as code 16 does in both columns; code 138 does so only in the result text.
    const struct {
        EvalValue value;
        std::string result;
        std::string symbol;
    } cases[] = {
        {EvalValue(3, 0, 0), "Line", "Line"},   {EvalValue(3, 0, 1), "0-0", "Line"},
        {EvalValue(3, 16, 0), "\xB1", "\xB1"},  {EvalValue(1, 0, 0), "\xBD-\xBD", "\xBD-\xBD"},
        {EvalValue(5, 0, 0), "", "Line"},       {EvalValue(0, 0, 1), "-:+", "0-1"},
        {EvalValue(2, 0, 0), "1-0", "1-0"},     {EvalValue(1, 0, 1), "=:=", "\xBD-\xBD"},
        {EvalValue(3, 138, 0), "\x93", "Line"}, {EvalValue(3, 44, 0), "\xA9", "\xB0"},
    };
    for (const auto& c : cases) {
        // The casts make a failure print the bytes as numbers and not as characters.
        EXPECT_EQ(Text(c.value.GetResultText()), c.result)
            << int(c.value[0]) << " " << int(c.value[1]);
        EXPECT_EQ(Text(c.value.GetSymbolText()), c.symbol)
            << int(c.value[0]) << " " << int(c.value[1]);
    }
    // In code page 1251 the byte 0xBD is a letter and not the one-half sign, so the draw has to be
    // spelled out.
    OverrideAnsiCodePage(1251);
    EXPECT_EQ(Text(GetDrawText()), "1/2");
    // Puts 1252 back so that the 1251 setting doesn't last beyond this test.
    OverrideAnsiCodePage(1252);
}

TEST(EvalValue, ParseTakesTheLowestCodeOfAText) {
    // The code found also decides which byte receives it: 1 and 22 go to the first, 10, 18, 30,
    // 130 and 146 to the second, and 145 to the third. An unknown text gives the same zero value
    // as an empty one.
    const struct {
        const char* text;
        EvalValue value;
    } cases[] = {{"", EvalValue(0, 0, 0)},      {"xyz", EvalValue(0, 0, 0)},
                 {"RR", EvalValue(0, 0, 145)},  {"N", EvalValue(0, 146, 0)},
                 {"!", EvalValue(1, 0, 0)},     {"=", EvalValue(0, 10, 0)},
                 {"+-", EvalValue(0, 18, 0)},   {"\x89", EvalValue(0, 30, 0)},
                 {"\x87", EvalValue(22, 0, 0)}, {"\x84", EvalValue(0, 130, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(EvalValue::Parse(SString(c.text)), c.value) << c.text;
}

TEST(EvalValue, GetTextPutsPrefixThenEvaluationThenMoveSymbol) {
    // The text runs against the byte order: 140 from the third byte comes first, then 18 as "+-",
    // then 1 as "!".
    EXPECT_EQ(Text(EvalValue(1, 18, 140).GetText()), "\x85+-!");
    EXPECT_EQ(Text(EvalValue(0, 0, 0).GetText()), "");
}

TEST(EvalValue, Palettes) {
    EvalValue v(0, 0, 0);
    v.SetFromPrefixPaletteIndex(5);
    EXPECT_EQ(v[2], 142);
    EvalValue p(0, 0, 141);
    // Index 0 is also the answer for a code outside the palette, so HasPrefixPaletteSymbol must be
    // asked to be sure.
    EXPECT_EQ(p.GetPrefixPaletteIndex(), 0);
    EXPECT_FALSE(p.HasPrefixPaletteSymbol());
    EvalValue m(0, 0, 0);
    m.SetFromMovePaletteIndex(9);
    // Entry 9 is stored in the second byte, unlike entry 5 below, which goes into the first.
    EXPECT_EQ(m[1], 32);
    EXPECT_TRUE(m.HasMovePaletteSymbol());
    EXPECT_EQ(m.GetMovePaletteIndex(), 9);
    m.SetFromMovePaletteIndex(12);
    EXPECT_EQ(m[0], 0) << "an empty entry changes nothing";
    m.SetFromMovePaletteIndex(5);
    EXPECT_EQ(m[0], 3);
    // The value held entry 9 before this, and the index must now follow the new symbol.
    EXPECT_EQ(m.GetMovePaletteIndex(), 5);
}

TEST(EvalValue, Mirroring) {
    EvalValue v(3, 14, 0);
    EXPECT_EQ(v.MirrorEvaluation(), 15);
    // The call changes the object as well as returning the new code, so a second one leads back to
    // 14. Code 20 has no counterpart and stays.
    EXPECT_EQ(v.MirrorEvaluation(), 14);
    EvalValue w(3, 18, 0);
    EXPECT_EQ(w.MirrorEvaluation(), 19);
    EvalValue x(3, 20, 0);
    EXPECT_EQ(x.MirrorEvaluation(), 20);
    // 0 and 2 swap, while 1 and 3 stay. The codes from 256 have pairs of their own, and an unknown
    // code such as 1000 becomes 3.
    const int cases[][2] = {{0, 2}, {2, 0}, {1, 1}, {3, 3}, {1000, 3}, {256, 257}, {259, 258}};
    for (const auto& c : cases)
        EXPECT_EQ(MirrorResultCode(c[0]), c[1]) << c[0];
}

TEST(EvalValue, RoundTexts) {
    // Without a round number the sub-round is dropped as well.
    EXPECT_EQ(Text(RoundNumber{0, 4}.GetText()), "");
    EXPECT_EQ(Text(RoundNumber{12, 0}.GetText()), "12");
    EXPECT_EQ(Text(RoundNumber{5, 2}.GetText()), "5.2");
}

TEST(EvalValue, GameHeaderResultBytesGoThroughIt) {
    GameHeader header;
    header.record.kindWord = HeaderRecord::KindGame;
    header.SetResultValue(EvalValue(3, 18, 1));
    const EvalValue back = header.GetResultValue();
    std::uint8_t result, evaluation, qualifier;
    // The same bytes are read by a second route, which fills the three variables by reference;
    // both routes must agree.
    header.GetResultInfo(result, evaluation, qualifier);
    EXPECT_EQ(back, EvalValue(result, evaluation, qualifier));
    EXPECT_EQ(back, EvalValue(3, 18, 1));
}

// Every entry of the move palette (the symbol byte, index 9 the second byte's code 32) is found
// at its own index, a code outside the palette and no symbol at none; the same for the
// evaluation palette (index 4 also for the code 10, index 15 the first byte's code 8).
TEST(EvalValue, EveryPaletteEntryIsFoundAtItsIndex) {
    // An index of -1 means that the value has no entry in that palette.
    struct Case {
        const char* name;
        EvalValue value;
        int moveIndex;
        int evaluationIndex;
    };
    // No row sets more than one byte, so a symbol of one palette also shows that the other palette
    // reports nothing.
    const Case cases[] = {
        {"Nothing", EvalValue(0, 0, 0), -1, -1},
        {"Good", EvalValue(1, 0, 0), 1, -1},
        {"Mistake", EvalValue(2, 0, 0), 2, -1},
        {"Interesting", EvalValue(5, 0, 0), 3, -1},
        {"Dubious", EvalValue(6, 0, 0), 4, -1},
        {"Brilliant", EvalValue(3, 0, 0), 5, -1},
        {"Blunder", EvalValue(4, 0, 0), 6, -1},
        {"OnlyMove", EvalValue(22, 0, 0), 8, -1},
        {"MoveCodeOutsideThePalette", EvalValue(7, 0, 0), -1, -1},
        {"SecondByte32", EvalValue(0, 32, 0), 9, -1},
        {"WhiteWins", EvalValue(0, 18, 0), -1, 1},
        {"WhiteBetter", EvalValue(0, 16, 0), -1, 2},
        {"WhiteSlightly", EvalValue(0, 14, 0), -1, 3},
        {"Unclear", EvalValue(0, 11, 0), -1, 4},
        {"Equal", EvalValue(0, 10, 0), -1, 4},
        {"BlackSlightly", EvalValue(0, 15, 0), -1, 6},
        {"BlackWins", EvalValue(0, 19, 0), -1, 8},
        {"Novelty", EvalValue(0, 146, 0), -1, 9},
        {"Zugzwang", EvalValue(0, 138, 0), -1, 14},
        {"FirstByte8", EvalValue(8, 0, 0), -1, 15},
        {"EvaluationCodeOutsideThePalette", EvalValue(0, 12, 0), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.HasMovePaletteSymbol(), c.moveIndex >= 0);
        // The getters return 0 and not -1 when nothing is found, hence the max; only the Has
        // methods above tell the cases apart.
        EXPECT_EQ(c.value.GetMovePaletteIndex(), std::max(c.moveIndex, 0));
        EXPECT_EQ(c.value.HasEvaluationPaletteSymbol(), c.evaluationIndex >= 0);
        EXPECT_EQ(c.value.GetEvaluationPaletteIndex(), std::max(c.evaluationIndex, 0));
    }
}

} // namespace evalvaluetest
