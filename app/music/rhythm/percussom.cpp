/*
 * Turns one rhythm event from a text token into fields, and those fields into text, a binary
 * record or a silent step of a track's cursor. FromText scans accent letters up to the first digit
 * or slash, hands the length to ReadLengthText and the rest to ReadMarks, and stores the result
 * once the length has proved positive. The accent code is the index shared by the letter and
 * loudness tables. Write and Read must keep the same field order and block nesting, since the
 * record carries no field names.
 */
#include "app/music/rhythm/percussom.h"

#include "app/core/data/databuffer.h"
#include "app/music/model/notetrack.h"
#include "app/music/model/performancetiming.h"
#include "framework/base/sstring.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace MU {

namespace {

// The letters that accent codes 0 to 11 are written with; 5 is the acute accent (0xB4).
constexpr char kAccentLetters[] = {' ', 'r', 'g', 'd', 's', '\xB4', '\'', '^', '!', ' ', '*', 'p'};
// Percent changes indexed by accent code: code 2 gives -50, code 10 gives 100. This table and the
// letter table need kAccentCodes entries each, because the lookups check against that one count.
constexpr std::int32_t kAccentLoudness[] = {0, 0, -50, -25, -35, 10, 22, 35, 65, 85, 100, -24};
constexpr std::int32_t kAccentCodes = 12;

bool IsTokenSpace(unsigned char c) {
    // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= 9 && c <= 13);
}

bool IsDigitChar(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool EndsLength(unsigned char c) {
    // Neither a digit nor the slash is among these, so a length that starts with one of them holds
    // at least one character.
    constexpr std::string_view enders = ".;:~=_-+&s";
    return enders.find(static_cast<char>(c)) != std::string_view::npos;
}

// The integer value of the digits at the start of text, as atoi reads them, kept in range.
std::int32_t LeadingInteger(std::string_view text) {
    // The 64-bit sum cannot overflow: it is at most 0x7fffffff before a further digit is taken,
    // and anything larger returns the limit at once. Text without a leading digit gives 0.
    std::int64_t value = 0;
    std::size_t i = 0;
    while (i < text.size() && IsDigitChar(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        if (value > 0x7fffffff)
            return 0x7fffffff;
        ++i;
    }
    return static_cast<std::int32_t>(value);
}

// The length written by a token's length text from position i to j (exclusive).
Duration ReadLengthText(std::string_view token, std::size_t i, std::size_t j) {
    // The caller starts at a digit or a slash, so the text is not empty and its first character
    // may be read.
    const std::string_view text = token.substr(i, j - i);
    if (text.front() == '/') {
        // A leading slash stands for a numerator of 1: "/8" gives 1/8, and a slash with no digit
        // behind it gives 1/1.
        if (text.size() > 1 && IsDigitChar(static_cast<unsigned char>(text[1])))
            return Duration(1, LeadingInteger(text.substr(1)));
        return Duration(1, 1);
    }
    // A bare number is a denominator, so "4" is a quarter and not four wholes.
    if (text.find('/') == std::string_view::npos)
        return Duration(1, LeadingInteger(text));
    Duration length;
    length.FromText(SString(std::string(text).c_str()));
    return length;
}

// Applies the marks from position j to the end of the token.
void ReadMarks(std::string_view token, std::size_t j, std::int32_t& articulation,
               std::int32_t& marks, std::int8_t& timingOffset) {
    // Articulation signs replace one another, so the last one counts, while the letter marks add
    // up as bits. A character without a meaning is passed over.
    for (std::size_t k = j; k < token.size(); ++k) {
        const char c = token[k];
        const bool digitFollows =
            k + 1 < token.size() && IsDigitChar(static_cast<unsigned char>(token[k + 1]));
        switch (c) {
        case '~':
            articulation = 1;
            break;
        case '=':
            articulation = 2;
            break;
        case '_':
            articulation = 4;
            break;
        case ':':
            articulation = 6;
            break;
        case '.':
            articulation = 8;
            break;
        case ';':
            articulation = 9;
            break;
        case '&':
            // This sign does two things: it sets a mark bit and also chooses the same articulation
            // as the full stop.
            marks |= 8;
            articulation = 8;
            break;
        case 'p':
            marks |= 1;
            break;
        case 'u':
            marks |= 2;
            break;
        case 'c':
            marks |= 4;
            break;
        case 's':
            marks |= 16;
            break;
        case '+':
            // One digit is used, and 5 stands in when none follows: "+3" gives 3, "+" gives 5 and
            // "+12" gives 1. The digit itself is then skipped by the default case.
            timingOffset = static_cast<std::int8_t>(digitFollows ? token[k + 1] - '0' : 5);
            break;
        case '-':
            timingOffset = static_cast<std::int8_t>(digitFollows ? -(token[k + 1] - '0') : -5);
            break;
        default:
            break;
        }
    }
}

} // namespace

Percussom::Percussom(std::int32_t accent, const Duration& length, std::int32_t articulation)
    : TimeAtom(length, kPercussom), accent(accent), articulation(articulation) {}

Percussom::Percussom(std::int32_t numerator, std::int32_t denominator)
    : Percussom(kPlainAccent, Duration(numerator, denominator), RhythmicAtom::kOrdinary) {}

// The defaults are set first, so a refused token leaves a quarter with accent 0.
Percussom::Percussom(const SString& text) : Percussom() {
    FromText(text);
}

bool Percussom::FromText(const SString& text) {
    // A null string is treated as empty text, which has no length and is refused.
    const std::string_view token(text.GetStr() ? text.GetStr() : "");
    Duration length(0, 1);
    std::int32_t readArticulation = RhythmicAtom::kOrdinary;
    std::int32_t readMarks = 0;
    TimingRecord readTiming;
    // Starting from the present accent means that a token of just a length, such as "4", keeps the
    // accent the event had.
    std::int32_t readAccent = accent;

    std::size_t i = 0;
    while (i < token.size() && IsTokenSpace(static_cast<unsigned char>(token[i])))
        ++i;
    // For "g3/8.", the g sets accent 2, the length text runs from the 3 up to the full stop and
    // gives 3/8, and the full stop sets articulation 8. The loop ends after the first length.
    for (; i < token.size(); ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (IsDigitChar(c) || c == '/') {
            std::size_t j = i;
            while (j < token.size() && !EndsLength(static_cast<unsigned char>(token[j])))
                ++j;
            length = ReadLengthText(token, i, j);
            if (j < token.size())
                ReadMarks(token, j, readArticulation, readMarks, readTiming.timingOffset);
            break;
        }
        // Each further letter overrides the one before, and a letter of no code sets the accent
        // back to 0.
        if (!IsTokenSpace(c))
            readAccent = AccentFromLetter(c);
    }
    // A token without a length, or with a length of zero or no positive denominator, is
    // refused: the rhythm code divides by lengths and sums them over their denominators.
    if (length.denominator <= 0 || length.numerator <= 0)
        return false;
    // The values were gathered in locals until here, so a refusal above changes nothing. Ornament
    // and reserved value are not part of the text and stay as they were.
    accent = readAccent;
    SetLength(length);
    articulation = readArticulation;
    timingRecord = readTiming;
    marks = readMarks;
    return true;
}

SString Percussom::ToText() const {
    SString text(AccentLetter(accent));
    text += "_";
    text += playedLength.ToText();
    return text;
}

std::int32_t Percussom::AccentFromLetter(unsigned char letter) {
    switch (letter) {
    case 'r':
        return 1;
    case 'g':
        return 2;
    case 'd':
        return 3;
    case 's':
        return 4;
    // Two bytes lead to code 5, but AccentLetter writes the first of them.
    case 0xB4:
    case 0xB0:
        return 5;
    case '\'':
        return 6;
    case '^':
        return 7;
    case '!':
        return 8;
    case '<':
        return 9;
    case '*':
        return 10;
    case 'p':
        return 11;
    default:
        return 0;
    }
}

char Percussom::AccentLetter(std::int32_t code) {
    // The range test covers negative codes too, so a code read from a record cannot index outside
    // the table.
    return code >= 0 && code < kAccentCodes ? kAccentLetters[code] : ' ';
}

std::int32_t Percussom::AccentLoudness(std::int32_t code) {
    return code >= 0 && code < kAccentCodes ? kAccentLoudness[code] : 0;
}

// Accent, lengths and reserved value are not carried over, so the atom keeps its own lengths.
void CopyRhythmFrom(RhythmicAtom& atom, const Percussom& event) {
    atom.articulation = event.articulation;
    atom.timingRecord = event.timingRecord;
    atom.marks = event.marks;
    atom.ornament = event.ornament;
}

std::unique_ptr<TimeAtom> Percussom::Clone() const {
    return std::make_unique<Percussom>(*this);
}

void Percussom::AddToTrack(NoteTrack& track, const TimeAtom* /*next*/,
                           const PerformanceTiming& timing, const BeatIndex& /*position*/) const {
    // The time has to pass even though no note is added; otherwise whatever follows in the track
    // would start too early.
    track.AdvanceCursor(playedLength.ToMilliseconds(timing.timing));
}

void Percussom::Write(DataBuffer& buffer, std::int32_t version) {
    TimeAtom::Write(buffer, version);
    buffer.WriteShort(static_cast<std::int16_t>(accent));
    // The empty block holds a place in the record that Read steps over; leaving it out would shift
    // the later fields.
    buffer.BeginBlock();
    buffer.EndBlock();
    // Articulation is cut to one byte, and accent, reserved value and ornament to two, so values
    // outside those ranges do not survive storage.
    buffer.WriteByte(static_cast<std::uint8_t>(articulation));
    timingRecord.auxLength.Write(buffer, version);
    buffer.WriteByte(static_cast<std::uint8_t>(timingRecord.auxValue));
    buffer.WriteByte(static_cast<std::uint8_t>(timingRecord.timingOffset));
    buffer.WriteShort(static_cast<std::int16_t>(reservedValue));
    buffer.BeginBlock();
    buffer.WriteInt(marks);
    buffer.WriteShort(static_cast<std::int16_t>(ornament));
    buffer.BeginBlock();
    buffer.EndBlock();
    buffer.EndBlock();
}

bool Percussom::Read(DataBuffer& buffer, std::int32_t version) {
    // On refusal the fields declared in this class keep their old values, since none has been read
    // yet.
    if (!TimeAtom::Read(buffer, version))
        return false;
    accent = buffer.ReadShort();
    buffer.EnterBlock();
    buffer.LeaveBlock();
    articulation = buffer.ReadByte();
    timingRecord.auxLength.Read(buffer, version);
    timingRecord.auxValue = static_cast<std::int8_t>(buffer.ReadByte());
    // The cast brings back the sign: an offset of -5 is stored as byte 251 and becomes -5 again.
    timingRecord.timingOffset = static_cast<std::int8_t>(buffer.ReadByte());
    reservedValue = buffer.ReadShort();
    buffer.EnterBlock();
    marks = buffer.ReadInt();
    ornament = buffer.ReadShort();
    // The inner empty block sits inside the marks block, so it is left first, then the outer one.
    buffer.EnterBlock();
    buffer.LeaveBlock();
    buffer.LeaveBlock();
    return true;
}

} // namespace MU
