/*
 * Turns three code bytes into texts, palette positions and packed codes, and back. The same bytes
 * serve as a game result or as a move's symbols; the method called decides the reading. Symbol
 * texts come from one range table, while three 16-slot palettes translate between codes and
 * positions. Two symbols cross over: palette slots for code 32 and code 8 use the other byte than
 * their neighbours. RoundNumber formats a round separately.
 */
#include "app/chess/evalvalue.h"

#include <string>

#include "app/core/data/databuffer.h"
#include "app/core/system/systeminfo.h"

namespace {

// Symbol texts by code (bytes of the program's figurine font).
const char* SymbolBytes(int code) {
    struct Range {
        int first, last;
        const char* text;
    };
    // The ranges ascend without overlapping. Texts with a digit after a hex escape are split into
    // two literals, because the escape would otherwise swallow the digit.
    static const Range kRanges[] = {{1, 1, "!"},
                                    {2, 2, "?"},
                                    {3, 3, "!!"},
                                    {4, 4, "??"},
                                    {5, 5, "!?"},
                                    {6, 6, "?!"},
                                    {7, 7, "!"},
                                    {8, 8, "\x99"},
                                    {10, 12, "="},
                                    {13, 13, "\xF7"},
                                    {14, 14, "\xB2"},
                                    {15, 15, "\xB3"},
                                    {16, 16, "\xB1"},
                                    {17, 17, "\xB5"},
                                    {18, 18, "+-"},
                                    {19, 19, "-+"},
                                    {20, 20, "+-"},
                                    {21, 21, "-+"},
                                    {22, 23, "\x87"},
                                    {24, 29, "\x86"},
                                    {30, 35, "\x89"},
                                    {36, 39, "\x83"},
                                    {40, 41, "\x82"},
                                    {42, 43, "\xBA\xA9"},
                                    {44, 47, "\xA9"},
                                    {48, 53, "\x94"},
                                    {54, 59, "\xBB"},
                                    {60, 65, "\xAB"},
                                    {66, 66,
                                     "\xD7\x91"
                                     "1"},
                                    {67, 67,
                                     "\xD7\x91"
                                     "8"},
                                    {70, 71, "\xD7\xA2"},
                                    {74, 75, "\xD7\xA2"},
                                    {78, 81, "\xD7\xA7"},
                                    {86, 87, "\xD7\xA4"},
                                    {90, 91, "\xD7\xA5"},
                                    {94, 95, "\xD7\xA6"},
                                    {98, 99, "\xD7\xA3"},
                                    {122, 125, "\xD7\xAC"},
                                    {130, 135, "\x84"},
                                    {136, 139, "\x93"},
                                    {140, 140, "\x85"},
                                    {141, 141, "\x81"},
                                    {142, 142, "\xB9"},
                                    {143, 143, "\x8B"},
                                    {144, 144, "="},
                                    {145, 145, "RR"},
                                    {146, 146, "N"},
                                    {147, 147, "\xD7"},
                                    {148, 148, "\xAC"},
                                    {149, 149, "\x91"},
                                    {150, 150, "\x92"},
                                    {151, 152, "\xAD"},
                                    {153, 153, "\xAE"},
                                    {154, 154, "\xAF"},
                                    {155, 156, "\x95\x95"},
                                    {157, 158, "\x95..\x95"},
                                    {159, 160, "\xDE"},
                                    {161, 162, "\xFE"},
                                    {163, 164, ">"}};
    for (const Range& r : kRanges) {
        if (code >= r.first && code <= r.last)
            return r.text;
    }
    // Code 0 and the gaps between ranges, such as 9 or 68, have no text. The pointers lead to
    // literals, so nobody frees them.
    return "";
}

// A 0 means an unused slot. Slot 9, code 32, is kept in byte 1, the others in byte 0.
constexpr std::uint8_t kMovePalette[16] = {0, 1, 2, 5, 6, 3, 4, 0, 22, 32, 0, 0, 0, 0, 0, 0};
// The slot number is also bits 2-5 of the packed code, so reordering this table changes what
// existing codes mean. GetSymbolText has a table in the same order. Slot 15, code 8, is kept in
// byte 0.
constexpr std::uint8_t kEvaluationPalette[16] = {0,  18,  16, 14,  11, 13, 15,  17,
                                                 19, 146, 44, 132, 36, 40, 138, 8};
// Code 142 stands in slots 2 and 5; searches find the first, so setting slot 5 reads back as 2.
constexpr std::uint8_t kPrefixPalette[16] = {0, 145, 142, 140, 144, 142, 143, 0,
                                             0, 0,   0,   0,   0,   0,   0,   0};

// The range is tested before narrowing; a plain cast would turn 257 into 1.
std::uint8_t Checked(int code) {
    return code >= 0 && code < EvalValue::kCodeCount ? static_cast<std::uint8_t>(code) : 0;
}

// Value 0 matches slot 0, so the palette methods rule out a zero byte before they ask.
int FirstIndex(const std::uint8_t* palette, int value) {
    for (int i = 0; i < 16; ++i) {
        if (palette[i] == value)
            return i;
    }
    return -1;
}

} // namespace

SString GetAnnotationSymbolText(int code) {
    return SString(SymbolBytes(code));
}

SString GetDrawText() {
    switch (GetAnsiCodePage()) {
    case 1250:
    case 28592:
    case 1251:
    case 28595:
        return SString("1/2");
    default:
        return SString("\xBD-\xBD");
    }
}

// Applying it twice gives back 0 to 2 and 256 to 259; other codes end at 3.
int MirrorResultCode(int code) {
    switch (code) {
    case 0:
        return 2;
    case 2:
        return 0;
    case 1:
        return 1;
    case 256:
        return 257;
    case 257:
        return 256;
    case 258:
        return 259;
    case 259:
        return 258;
    default:
        return 3;
    }
}

void EvalValue::Write(DataBuffer& buffer) const {
    buffer.WriteByte(bytes[0]);
    buffer.WriteByte(bytes[1]);
    buffer.WriteByte(bytes[2]);
}

// Byte 3 is not part of the stored form and keeps its value, which the constructor set to 0;
// comparison covers it too.
bool EvalValue::Read(DataBuffer& buffer) {
    bytes[0] = buffer.ReadByte();
    bytes[1] = buffer.ReadByte();
    bytes[2] = buffer.ReadByte();
    return true;
}

std::uint16_t EvalValue::GetPackedCode() const {
    // Results 0 to 2 pack alone and drop the evaluation. With byte 0 at 3 the slot is added: (3,
    // 14, 0) has slot 3 and gives 3 | 12 = 15, which SetPackedCode splits back into 3 and 14. A
    // code outside the palette packs as byte 0 alone.
    if (bytes[0] <= 2)
        return bytes[0];
    const int index = FirstIndex(kEvaluationPalette, bytes[1]);
    return static_cast<std::uint16_t>(index < 0 ? bytes[0] : (bytes[0] | (index << 2)));
}

void EvalValue::SetPackedCode(int code) {
    bytes[0] = static_cast<std::uint8_t>(code & 3);
    bytes[1] = kEvaluationPalette[(code >> 2) & 15];
    // The packed code has no room for the result flags, so they are cleared.
    bytes[2] = 0;
}

void EvalValue::SetSymbol(int code) {
    bytes[0] = Checked(code);
}
void EvalValue::SetEvaluation(int code) {
    bytes[1] = Checked(code);
}
void EvalValue::SetSecondSymbol(int code) {
    bytes[2] = Checked(code);
}
SString EvalValue::GetMoveSymbolText() const {
    return GetAnnotationSymbolText(bytes[0]);
}
SString EvalValue::GetEvaluationText() const {
    return GetAnnotationSymbolText(bytes[1]);
}
SString EvalValue::GetSecondSymbolText() const {
    return GetAnnotationSymbolText(bytes[2]);
}

// Joins the bytes in reverse order, so (1, 18, 0) reads "+-!".
SString EvalValue::GetText() const {
    std::string text;
    if (bytes[2])
        text += SymbolBytes(bytes[2]);
    if (bytes[1])
        text += SymbolBytes(bytes[1]);
    if (bytes[0])
        text += SymbolBytes(bytes[0]);
    return SString(text.c_str());
}

EvalValue EvalValue::Parse(const SString& text) {
    EvalValue value(0, 0, 0);
    const std::string wanted = text.GetStr();
    if (wanted.empty())
        return value;
    // The whole text must equal one symbol, so a joined text such as "+-!" matches nothing. Where
    // codes share a text the lowest wins: "!" gives 1, not 7, and "=" gives 10 in byte 1, not 144
    // in byte 2.
    for (int c = 0; c < kCodeCount; ++c) {
        if (wanted != SymbolBytes(c))
            continue;
        if (c <= 9 || c == 22)
            value.bytes[0] = static_cast<std::uint8_t>(c);
        else if (c >= 140 && c <= 145)
            value.bytes[2] = static_cast<std::uint8_t>(c);
        else
            value.bytes[1] = static_cast<std::uint8_t>(c);
        break;
    }
    return value;
}

int EvalValue::MirrorEvaluation() {
    // In these pairs White's code is even and Black's is one higher, so 16 becomes 17 and a second
    // call restores it. Other codes stay.
    switch (bytes[1]) {
    case 14:
    case 16:
    case 18:
        ++bytes[1];
        break;
    case 15:
    case 17:
    case 19:
        --bytes[1];
        break;
    default:
        break;
    }
    return bytes[1];
}

bool EvalValue::HasMovePaletteSymbol() const {
    if (bytes[0] != 0 && FirstIndex(kMovePalette, bytes[0]) >= 0)
        return true;
    return bytes[1] == 32;
}

// Byte 0 goes first: (1, 32, 0) answers slot 1, (0, 32, 0) slot 9. The answer 0 means no palette
// symbol.
int EvalValue::GetMovePaletteIndex() const {
    if (bytes[0] != 0) {
        const int index = FirstIndex(kMovePalette, bytes[0]);
        if (index >= 0)
            return index;
    }
    return bytes[1] == 32 ? 9 : 0;
}

void EvalValue::SetFromMovePaletteIndex(int index) {
    // The mask wraps the index, so 17 acts as 1. Unused slots change nothing, so slot 0 does not
    // clear a symbol.
    const int j = index & 15;
    if (j == 9)
        bytes[1] = 32;
    else if (kMovePalette[j] != 0)
        bytes[0] = kMovePalette[j];
}

bool EvalValue::HasEvaluationPaletteSymbol() const {
    // Code 10 is not in the palette but has the same text as 11, so it counts as slot 4. Setting
    // slot 4 writes 11.
    if (bytes[1] != 0 && (FirstIndex(kEvaluationPalette, bytes[1]) >= 0 || bytes[1] == 10))
        return true;
    return bytes[0] == 8;
}

int EvalValue::GetEvaluationPaletteIndex() const {
    if (bytes[1] != 0) {
        const int index = FirstIndex(kEvaluationPalette, bytes[1]);
        if (index >= 0)
            return index;
        if (bytes[1] == 10)
            return 4;
    }
    // Code 8 in byte 0 counts when byte 1 yields no slot, so an evaluation symbol takes
    // precedence.
    return bytes[0] == 8 ? 15 : 0;
}

void EvalValue::SetFromEvaluationPaletteIndex(int index) {
    const int j = index & 15;
    if (j == 15)
        bytes[0] = 8;
    else if (kEvaluationPalette[j] != 0)
        bytes[1] = kEvaluationPalette[j];
}

bool EvalValue::HasPrefixPaletteSymbol() const {
    return bytes[2] != 0 && FirstIndex(kPrefixPalette, bytes[2]) >= 0;
}

int EvalValue::GetPrefixPaletteIndex() const {
    // Answers 0 both for no prefix and for a code outside the palette; HasPrefixPaletteSymbol
    // tells whether there is one.
    const int index = bytes[2] != 0 ? FirstIndex(kPrefixPalette, bytes[2]) : -1;
    return index < 0 ? 0 : index;
}

void EvalValue::SetFromPrefixPaletteIndex(int index) {
    if (kPrefixPalette[index & 15] != 0)
        bytes[2] = kPrefixPalette[index & 15];
}

SString EvalValue::GetResultText() const {
    // Bit 0 of byte 2 selects the colon forms, so (2, 0, 1) gives "+:-" and (2, 0, 0) "1-0".
    const bool colon = (bytes[2] & 1) != 0;
    switch (bytes[0]) {
    case 0:
        return SString(colon ? "-:+" : "0-1");
    case 1:
        return colon ? SString("=:=") : GetDrawText();
    case 2:
        return SString(colon ? "+:-" : "1-0");
    case 3:
        // An evaluation replaces the plain text: (3, 18, 0) gives "+-", (3, 0, 0) "Line". The
        // upper bound matters because Read accepts byte values up to 255.
        if (bytes[1] >= 1 && bytes[1] < kCodeCount)
            return GetAnnotationSymbolText(bytes[1]);
        return SString(colon ? "0-0" : "Line");
    default:
        return SString();
    }
}

SString EvalValue::GetSymbolText() const {
    switch (bytes[0]) {
    case 0:
        return SString("0-1");
    case 1:
        return GetDrawText();
    case 2:
        return SString("1-0");
    default:
        break;
    }
    // Must stay in step with kEvaluationPalette, whose slot number indexes it. Null slots and
    // codes outside the palette give "Line". Unlike GetResultText, this is also reached with byte
    // 0 above 3.
    static const char* const kSymbols[16] = {nullptr, "+-",   "\xB1",  "\xB2", "=",    "\xF7",
                                             "\xB3",  "\xB5", "-+",    "N",    "\xB0", "\x84",
                                             "\x83",  "\x82", nullptr, nullptr};
    const int index = FirstIndex(kEvaluationPalette, bytes[1]);
    const char* symbol = index < 0 ? nullptr : kSymbols[index];
    return SString(symbol ? symbol : "Line");
}

SString RoundNumber::GetText() const {
    // A sub-round without a round is not shown: 0 and 2 give an empty text.
    if (round == 0)
        return SString();
    std::string text = std::to_string(round);
    if (subRound != 0)
        text += "." + std::to_string(subRound);
    return SString(text.c_str());
}
