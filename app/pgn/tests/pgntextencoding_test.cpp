#include "app/pgn/pgntextencoding.h"

#include "app/pgn/pgngamestream.h"
#include "app/pgn/pgnwriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct GuessCase {
    const char* name;
    std::string bytes;
    PgnEncoding expected;
};

const GuessCase kGuessCases[] = {
    {"Ascii", "[Site \"Moscow\"]\n", PgnEncoding::kUtf8},
    {"Utf8WithoutMark", "[Site \"Br\xC3\xBCssel\"]\n", PgnEncoding::kUtf8},
    {"ByteOrderMark", "\xEF\xBB\xBF[Site \"Br\x81ssel\"]\n", PgnEncoding::kUtf8},
    // The real book file's "Br\x81ssel", "Z\x81rich", "Schottl\x84nder" and "K\x94ln".
    {"DosLettersOfTheBookFile", "[Site \"Br\x81ssel\"]\n[White \"Schottl\x84nder A\"]\n",
     PgnEncoding::kDosCodePage437},
    {"DosUmlautsBetweenLetters", "[Site \"K\x94ln\"]\n[Site \"M\x81nchen\"]\n",
     PgnEncoding::kDosCodePage437},
    {"Latin1Letters",
     "[White \"Kr\xE0mn\xECk, Vl\xE3\xDA"
     "dimir\"]\n",
     PgnEncoding::kLatin1},
    {"AnsiQuotesAndLetters",
     "{\x93Gut\x94 sagt M\xFCller, \x84\x9A"
     "ach\x93}",
     PgnEncoding::kWindows1252},
    {"AnsiLetterOfTheUpperHalf",
     "[White \"\x8A"
     "ahovi\x9A\"]\n[Site \"Z\xFCrich\"]\n",
     PgnEncoding::kWindows1252},
};

class PgnEncodingGuessOf : public testing::TestWithParam<GuessCase> {};

TEST_P(PgnEncodingGuessOf, ChoosesTheCharacterSetTheBytesShow) {
    EXPECT_EQ(GuessPgnEncoding(GetParam().bytes), GetParam().expected)
        << PgnEncodingName(GuessPgnEncoding(GetParam().bytes));
}

// Weighed in pieces of every size, the guess is the same: a piece may end inside a UTF-8
// sequence or beside the letter that shows a byte's set.
TEST_P(PgnEncodingGuessOf, IsTheSameInPiecesOfAnySize) {
    const std::string& bytes = GetParam().bytes;
    for (std::size_t piece = 1; piece <= 9; ++piece) {
        PgnEncodingGuess guess;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            guess.Add(std::string_view(bytes).substr(at, piece));
        guess.Finish();
        if (GetParam().expected == PgnEncoding::kUtf8)
            EXPECT_EQ(guess.Result(), PgnEncoding::kUtf8) << "pieces of " << piece;
        else
            EXPECT_NE(guess.Result(), PgnEncoding::kUtf8) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PgnEncodingGuessOf, testing::ValuesIn(kGuessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text of the file in the program's form: Latin-1 letters as their bytes, any other
// character as UTF-8; a UTF-8 file's texts as they stand. As UTF-8 each is valid.
TEST(PgnProgramTextOf, KeepsEveryCharacterOfTheFile) {
    std::string room;
    EXPECT_EQ(PgnProgramText(PgnEncoding::kDosCodePage437, "Br\x81ssel", room), "Br\xFCssel");
    EXPECT_EQ(PgnProgramText(PgnEncoding::kDosCodePage437, "\xE0-\x81", room),
              "\xCE\xB1-\xC3\xBC"); // alpha is no Latin-1 letter: UTF-8 throughout
    EXPECT_EQ(PgnProgramText(PgnEncoding::kWindows1252, "\x84Gut\x93", room), "\xE2\x80\x9E"
                                                                              "Gut\xE2\x80\x9C");
    EXPECT_EQ(PgnProgramText(PgnEncoding::kLatin1, "M\xFCller", room), "M\xFCller");
    EXPECT_EQ(PgnProgramText(PgnEncoding::kUtf8, "Br\x81ssel", room), "Br\x81ssel");
    EXPECT_EQ(PgnUtf8Text(PgnProgramText(PgnEncoding::kDosCodePage437, "Br\x81ssel", room)),
              "Br\xC3\xBCssel");
}

// The stream that the import reads chooses the set of the whole file: the first high byte
// stands far behind the first piece it reads.
TEST(PgnEncodingOfAStream, IsChosenFromTheWholeFile) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "ardenix_pgntextencoding_test.pgn";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int n = 0; n < 3000; ++n)
            out << "[Event \"E\"]\n[Site \"Moscow\"]\n[White \"A\"]\n[Black \"B\"]\n\n1. e4 *\n\n";
        out << "[Event \"E\"]\n[Site \"Br\x81ssel\"]\n\n1. e4 *\n";
    }
    PgnGameStream stream(4096);
    ASSERT_TRUE(stream.Open(path.string()));
    EXPECT_EQ(stream.Encoding(), PgnEncoding::kDosCodePage437);
    std::filesystem::remove(path);
}

// One byte above 127 between ASCII letters (or before a blank, a quote or the text's end) shows
// its set: a letter of code page 437 only (0x80-0x9A, 0xA0-0xA5) makes the guess DOS, one of
// Windows-1252 as well (Š, Œ, Ž, š) leaves it to the C1 bytes; a byte elsewhere counts as no
// letter. Each limit of the tables is tried on both sides.
struct OneByteCase {
    const char* name;
    std::string bytes;
    PgnEncoding expected;
};

const OneByteCase kOneByteCases[] = {
    {"FirstDosLetter", "a\x80z", PgnEncoding::kDosCodePage437},
    {"LastDosLetterOfTheFirstRunAgainstADosLetter", "a\x9Az a\x82z", PgnEncoding::kDosCodePage437},
    {"DosAndAnsiLetterSmallS", "a\x9Az", PgnEncoding::kWindows1252},
    {"AfterTheDosLettersOfTheC1Bytes", "a\x9Bz", PgnEncoding::kWindows1252},
    {"BeforeTheSecondDosLetters", "a\x9Fz", PgnEncoding::kWindows1252},
    {"FirstOfTheSecondDosLetters", "a\xA0z", PgnEncoding::kDosCodePage437},
    {"LastOfTheSecondDosLetters", "a\xA5z", PgnEncoding::kDosCodePage437},
    {"AfterTheSecondDosLetters", "a\xA6z", PgnEncoding::kLatin1},
    {"DosAndAnsiLetterCapitalS", "a\x8Az", PgnEncoding::kWindows1252},
    {"DosAndAnsiLetterCapitalOE", "a\x8Cz", PgnEncoding::kWindows1252},
    {"DosAndAnsiLetterCapitalZ", "a\x8Ez", PgnEncoding::kWindows1252},
    {"DosLetterBesideTheAnsiLetters", "a\x8Bz", PgnEncoding::kDosCodePage437},
    // A DOS letter (0x82) against an ANSI letter: equal weights leave DOS out.
    {"AnsiLetterSmallOEAgainstADosLetter", "a\x82z a\x9Cz", PgnEncoding::kWindows1252},
    {"AnsiLetterSmallZAgainstADosLetter", "a\x82z a\x9Ez", PgnEncoding::kWindows1252},
    {"AnsiLetterCapitalYAgainstADosLetter", "a\x82z a\x9Fz", PgnEncoding::kWindows1252},
    {"NoAnsiLetterAgainstADosLetter", "a\x82z a\x9Dz", PgnEncoding::kDosCodePage437},
    {"LastByteBeforeTheAnsiLetters", "a\x82z a\xBFz", PgnEncoding::kDosCodePage437},
    {"FirstAnsiLetterOfTheUpperHalf", "a\x82z a\xC0z", PgnEncoding::kWindows1252},
    {"TimesSignIsNoLetter", "a\x82z a\xD7z", PgnEncoding::kDosCodePage437},
    {"LetterBeforeTheTimesSign", "a\x82z a\xD6z", PgnEncoding::kWindows1252},
    {"LetterAfterTheTimesSign", "a\x82z a\xD8z", PgnEncoding::kWindows1252},
    {"DivisionSignIsNoLetter", "a\x82z a\xF7z", PgnEncoding::kDosCodePage437},
    {"LastAnsiLetter", "a\x82z a\xFFz", PgnEncoding::kWindows1252},
    // Where the byte stands: after a letter and before a letter, a blank, a quote or the end.
    {"BeforeABlank", "Z\xA0 ", PgnEncoding::kDosCodePage437},
    {"BeforeAQuote", "A\xA0\"", PgnEncoding::kDosCodePage437},
    {"AtTheEnd", "a\xA0", PgnEncoding::kDosCodePage437},
    {"AfterSmallZ", "z\xA0 ", PgnEncoding::kDosCodePage437},
    {"BeforeAFullStop", "a\xA0.", PgnEncoding::kLatin1},
    {"AtTheStart", "\xA0z", PgnEncoding::kLatin1},
    {"AfterADigit", "1\xA0z", PgnEncoding::kLatin1},
    {"AfterTheByteBeforeA", "@\xA0z", PgnEncoding::kLatin1},
    {"AfterTheByteAfterZ", "[\xA0z", PgnEncoding::kLatin1},
    {"AfterTheByteBeforeSmallA", "`\xA0z", PgnEncoding::kLatin1},
    {"AfterTheByteAfterSmallZ", "{\xA0z", PgnEncoding::kLatin1},
    {"BeforeTheByteBeforeA", "a\xA0@", PgnEncoding::kLatin1},
    {"BeforeTheByteAfterSmallZ", "a\xA0{", PgnEncoding::kLatin1},
    // Bytes Windows-1252 leaves unassigned make it DOS wherever they stand; the C1 bytes
    // around them do not.
    {"UnassignedFirst", "1\x81 ", PgnEncoding::kDosCodePage437},
    {"Unassigned8D", "1\x8D ", PgnEncoding::kDosCodePage437},
    {"Unassigned8F", "1\x8F ", PgnEncoding::kDosCodePage437},
    {"Unassigned90", "1\x90 ", PgnEncoding::kDosCodePage437},
    {"UnassignedLast", "1\x9D ", PgnEncoding::kDosCodePage437},
    {"AssignedBeforeTheLastUnassigned", "1\x9C ", PgnEncoding::kWindows1252},
    {"AssignedAfterTheLastUnassigned", "1\x9E ", PgnEncoding::kWindows1252},
    {"FirstC1Byte", "1\x80 ", PgnEncoding::kWindows1252},
    {"LastC1Byte", "1\x9F ", PgnEncoding::kWindows1252},
    {"ByteAfterTheC1Bytes", "1\xA0 ", PgnEncoding::kLatin1},
};

class PgnEncodingOfOneByte : public testing::TestWithParam<OneByteCase> {};

TEST_P(PgnEncodingOfOneByte, ShowsTheSetByTheTablesLimits) {
    EXPECT_EQ(GuessPgnEncoding(GetParam().bytes), GetParam().expected)
        << PgnEncodingName(GuessPgnEncoding(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Bytes, PgnEncodingOfOneByte, testing::ValuesIn(kOneByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text whose characters are all Latin-1 letters or signs (U+00A0 to U+00FF) stays in
// Latin-1 bytes; one character outside them (a C1 control, or beyond U+00FF) makes the whole
// text UTF-8. Both ends of the Latin-1 range are tried, in each set that reaches them.
TEST(PgnProgramTextOf, StaysLatin1ExactlyWhileEveryCharacterIsLatin1) {
    const struct {
        PgnEncoding encoding;
        const char* bytes;
        const char* text;
    } cases[] = {
        {PgnEncoding::kDosCodePage437, "a\xFF", "a\xA0"},       // no-break space, U+00A0
        {PgnEncoding::kDosCodePage437, "a\x98", "a\xFF"},       // y with diaeresis, U+00FF
        {PgnEncoding::kDosCodePage437, "a\xE0", "a\xCE\xB1"},   // alpha, U+03B1
        {PgnEncoding::kWindows1252, "a\xFF", "a\xFF"},          // U+00FF
        {PgnEncoding::kWindows1252, "a\x8C", "a\xC5\x92"},      // OE, U+0152
        {PgnEncoding::kLatin1, "a\xA0", "a\xA0"},               // U+00A0
        {PgnEncoding::kLatin1, "a\x9F", "a\xC2\x9F"},           // the last C1 control
        {PgnEncoding::kLatin1, "a\x80", "a\xC2\x80"},           // the first C1 control
        {PgnEncoding::kLatin1, "\xE9\x80", "\xC3\xA9\xC2\x80"}, // one control: all UTF-8
    };
    for (const auto& c : cases) {
        std::string room;
        EXPECT_EQ(PgnProgramText(c.encoding, c.bytes, room), c.text)
            << PgnEncodingName(c.encoding) << " " << c.bytes;
    }
}

} // namespace
