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

} // namespace
