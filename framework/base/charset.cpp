/*
 * Converts text between single-byte sets by way of a common 16-bit code: CodeOf turns a byte of
 * 128 or more into its code, and ByteOf turns the code into a byte of the target set. In these
 * conversions lower bytes pass unchanged except 0x15, which ConvertSectionSign handles.
 * TranscriptData separately keeps the choice of a Cyrillic or Greek letter table.
 */
#include "framework/base/charset.h"

namespace {

constexpr unsigned char SectionSignDos = 0x15;

bool IsRealSet(CharSet set) {
    return set >= CharSetWindows && set <= CharSetDos865;
}

bool IsDosSet(CharSet set) {
    return set >= CharSetDos437 && set <= CharSetDos865;
}

CharSet ResolveSystem(CharSet set) {
    return set == CharSetSystem ? GetSystemCharSet() : set;
}

// The DOS sets show byte 0x15 as the section sign; other sets keep it elsewhere.
unsigned char ConvertSectionSign(CharSet from, CharSet to) {
    if (from == CharSetUnknown || from == CharSetRaw || to == CharSetUnknown || to == CharSetRaw)
        return SectionSignDos;
    if (from == to || !IsDosSet(from))
        return SectionSignDos;
    switch (to) {
    case CharSetWindows:
        return 0xA7;
    case CharSetMac:
        return 0xA4;
    case CharSetDos850:
        return 0xF5;
    case CharSetDos863:
        return 0x8F;
    // The other DOS sets share the byte 0x15.
    default:
        return SectionSignDos;
    }
}

// Needs a byte of 128 or more and a real set, neither of which is checked here: byte 0xE4 in set 1
// reads row 100, column 0.
unsigned short CodeOf(unsigned char byte, CharSet set) {
    return ByteToCodeTable[byte - 128][set - 1];
}

unsigned char ByteOf(unsigned short code, CharSet set) {
    return CodeToByteTable[code][set - 1];
}

} // namespace

CharSet GetSystemCharSet() {
    return CharSetWindows;
}

void ImpStringConvert(char* text, CharSet from, CharSet to) {
    // CharSetSystem is not resolved here, so it leaves the text unconverted.
    if (!text || !IsRealSet(from) || !IsRealSet(to))
        return;
    for (; *text; ++text) {
        auto b = static_cast<unsigned char>(*text);
        if (b >= 128) {
            unsigned short code = CodeOf(b, from);
            // A code below 128 is its own byte. A target of 0 is ignored, because writing it would
            // end the text early.
            if (code < 128)
                b = static_cast<unsigned char>(code);
            else if (unsigned char target = ByteOf(code, to))
                b = target;
        } else if (b == SectionSignDos) {
            b = ConvertSectionSign(from, to);
        }
        *text = static_cast<char>(b);
    }
}

char ImpCharConvert(char c, CharSet from, CharSet to) {
    from = ResolveSystem(from);
    to = ResolveSystem(to);
    auto b = static_cast<unsigned char>(c);
    if (b < 128)
        return b == SectionSignDos ? static_cast<char>(ConvertSectionSign(from, to)) : c;
    if (!IsRealSet(from) || !IsRealSet(to))
        return 0;
    // Compared after resolving, so CharSetSystem and CharSetWindows count as the same set.
    if (from == to)
        return c;
    unsigned short code = CodeOf(b, from);
    return static_cast<char>(code < 128 ? code : ByteOf(code, to));
}

unsigned short ImpCharToChar16(char c, CharSet set) {
    auto b = static_cast<unsigned char>(c);
    if (b < 128)
        return b;
    set = ResolveSystem(set);
    return IsRealSet(set) ? CodeOf(b, set) : 0;
}

char ImpChar16ToChar(unsigned short code, CharSet set) {
    set = ResolveSystem(set);
    // The range test keeps the row index inside CodeToByteTable.
    if (code >= CharCodeCount || !IsRealSet(set))
        return 0;
    return static_cast<char>(ByteOf(code, set));
}

// The table pointer is set in every state, so a lookup needs no null test.
TranscriptData::TranscriptData() : table(m_cNullTable), language(0), codePage(0) {}

void TranscriptData::Disable() {
    table = m_cNullTable;
    language = 0;
    codePage = 0;
}

void TranscriptData::SetToCyrillic() {
    table = m_cCyrillicTable;
    language = 1;
    codePage = 1251;
}

void TranscriptData::SetToGreek() {
    table = m_cGreekTable;
    language = 2;
    codePage = 1253;
}

void TranscriptData::SetToLanguage(int newLanguage) {
    if (newLanguage == 1)
        SetToCyrillic();
    else if (newLanguage == 2)
        SetToGreek();
    else
        Disable();
}
