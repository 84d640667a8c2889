#pragma once
// The character set of a PGN file's values that are not UTF-8, chosen once per file from all its
// bytes, and its texts turned into the program's own form. A file that is well-formed UTF-8 (or
// begins with a byte order mark) is UTF-8. Otherwise its bytes above 127 that begin no UTF-8
// character are weighed: letters of the DOS code page 437 between ASCII letters ("Br\x81ssel"
// for "Brüssel"), or bytes that Windows-1252 leaves unassigned, make it the DOS code page; else
// it is Windows-1252 when it holds bytes 0x80-0x9F, Latin-1 when not. A value is decided on its
// own: one that is well-formed UTF-8 is read as UTF-8 in a file of any set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The character sets a PGN file is read in.
enum class PgnEncoding : std::uint8_t { kUtf8, kWindows1252, kLatin1, kDosCodePage437 };

// Weighs the bytes of a file piece by piece and tells the character set they were most likely
// written in.
class PgnEncodingGuess {
public:
    // Weighs the next bytes of the file (a piece may end inside a character).
    void Add(std::string_view bytes);
    // Weighs the bytes held back from the last piece: the file has ended.
    void Finish();
    // The character set of the bytes weighed so far.
    PgnEncoding Result() const;

private:
    // Weighs the high bytes that begin from begin to end; where the weighing stopped (at end,
    // or after a sequence that began before it).
    std::size_t Weigh(std::string_view text, std::size_t begin, std::size_t end);
    void AddHighByte(std::string_view bytes, std::size_t at);

    std::string head; // the file's first bytes, where a byte order mark stands
    bool byteOrderMark = false;
    std::int64_t notUtf8 = 0;     // high bytes that start no well-formed UTF-8 sequence
    std::int64_t dosLetters = 0;  // of them, DOS letters between ASCII letters
    std::int64_t ansiLetters = 0; // of them, Windows-1252 letters between ASCII letters
    std::int64_t c1Bytes = 0;     // of them, bytes 0x80-0x9F
    std::int64_t unassigned = 0;  // of them, bytes Windows-1252 has no character for
    std::string carry;            // the end of the last piece, where a sequence may go on
    std::size_t carryContext = 0; // bytes of carry before it that were weighed already
};

// The character set of the whole text.
PgnEncoding GuessPgnEncoding(std::string_view bytes);
// The character set of the file at the path, read a piece at a time; UTF-8 when it cannot be read.
PgnEncoding GuessPgnFileEncoding(const std::string& path);
// The character set's name as the import tells it ("DOS code page 437 (CP437)").
const char* PgnEncodingName(PgnEncoding encoding);
// Whether the text is well-formed UTF-8 (ASCII alone is).
bool PgnIsUtf8(std::string_view text);
// A text of a file in the character set as the program keeps its texts: a text that is
// well-formed UTF-8 as it stands, in any file; another one, in a file of an old code page, in
// that set: a text whose characters are all Latin-1 letters and signs (U+00A0-U+00FF) as those
// bytes, any other as UTF-8. Answers the text itself when it needs no change, else the
// converted text in room.
std::string_view PgnProgramText(PgnEncoding encoding, std::string_view text, std::string& room);
