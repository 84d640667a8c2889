// The character set of files that hold a single byte above 127: where the byte stands (the
// file's first or last byte, after a space, between letters, before a closing quote) decides
// whether it counts as a letter, and the guess is the same for the whole text, in pieces of any
// size and for a file whose byte lies at either side of the reader's piece boundary.
#include "app/pgn/pgntextencoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct SingleByteCase {
    const char* name;
    std::string bytes;
    PgnEncoding expected;
};

const SingleByteCase kSingleByteCases[] = {
    // A Windows-1252 byte that stands beside no letter: a dash, the euro sign first or last.
    {"DashAfterABrace", "{\x96 Kasparov}", PgnEncoding::kWindows1252},
    {"EuroAsTheFirstByte", "\x80", PgnEncoding::kWindows1252},
    {"EuroAfterASpace", "[Event \"Cup \x80\"]\n", PgnEncoding::kWindows1252},
    {"DosLetterAsTheFirstByte", "\x84nder", PgnEncoding::kWindows1252},
    // Between letters, or after one at a quote or the file's end, a letter of its set.
    {"DosLetterAsTheLastByte", "Ole\x84", PgnEncoding::kDosCodePage437},
    {"DosLetterBetweenLetters", "[White \"Schottl\x84nder\"]\n", PgnEncoding::kDosCodePage437},
    {"ByteWindowsLeavesUnassigned", "{\x81}", PgnEncoding::kDosCodePage437},
    {"LatinLetterBetweenLetters", "[Site \"Z\xFCrich\"]\n", PgnEncoding::kLatin1},
    {"LatinLetterBeforeAQuote", "[Site \"Andr\xE9\"]\n", PgnEncoding::kLatin1},
    // A letter in both sets: a tie is no DOS file.
    {"LetterOfBothSetsBeforeAQuote", "[White \"Sahovi\x9A\"]\n", PgnEncoding::kWindows1252},
    {"LetterOfBothSetsAfterAQuote",
     "[White \"\x8A"
     "ahovic\"]\n",
     PgnEncoding::kWindows1252},
};

class PgnSingleHighByte : public testing::TestWithParam<SingleByteCase> {};

TEST_P(PgnSingleHighByte, ChoosesTheSetWholeAndInPiecesOfAnySize) {
    const SingleByteCase& c = GetParam();
    EXPECT_EQ(GuessPgnEncoding(c.bytes), c.expected) << PgnEncodingName(GuessPgnEncoding(c.bytes));
    for (std::size_t piece = 1; piece <= 9; ++piece) {
        PgnEncodingGuess guess;
        for (std::size_t at = 0; at < c.bytes.size(); at += piece)
            guess.Add(std::string_view(c.bytes).substr(at, piece));
        guess.Finish();
        EXPECT_EQ(guess.Result(), c.expected)
            << "pieces of " << piece << ": " << PgnEncodingName(guess.Result());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PgnSingleHighByte, testing::ValuesIn(kSingleByteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is read in pieces of a mebibyte: a DOS letter between letters is one on either side
// of the boundary, and an euro sign after a space a Windows-1252 byte.
TEST(PgnSingleHighByteInAFile, IsWeighedTheSameAtEitherSideOfThePieceBoundary) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("ardenix_single_byte_" + std::to_string(::getpid()) + ".pgn");
    struct BoundaryCase {
        std::size_t at;
        char byte;
        char before;
        PgnEncoding expected;
    };
    for (const BoundaryCase& c :
         {BoundaryCase{kPiece - 2, '\x84', 'l', PgnEncoding::kDosCodePage437},
          BoundaryCase{kPiece - 1, '\x84', 'l', PgnEncoding::kDosCodePage437},
          BoundaryCase{kPiece, '\x84', 'l', PgnEncoding::kDosCodePage437},
          BoundaryCase{kPiece + 1, '\x84', 'l', PgnEncoding::kDosCodePage437},
          BoundaryCase{kPiece - 1, '\x80', ' ', PgnEncoding::kWindows1252},
          BoundaryCase{kPiece, '\x80', ' ', PgnEncoding::kWindows1252}}) {
        std::string bytes(kPiece + 64, 'a');
        bytes[c.at - 1] = c.before;
        bytes[c.at] = c.byte;
        {
            std::ofstream out(path, std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        EXPECT_EQ(GuessPgnFileEncoding(path.string()), c.expected)
            << "at " << c.at << ": " << PgnEncodingName(GuessPgnFileEncoding(path.string()));
    }
    std::filesystem::remove(path);
}

} // namespace
