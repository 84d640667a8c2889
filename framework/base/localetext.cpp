/*
 * Cases, tests and compares 8-bit text by turning its bytes into 16-bit codes and working on
 * those. The built-in forms get one code per byte from CodeOf and hand it to a small code function
 * through MapCase, EveryCode or CompareByKeys. The system forms read the text as code page 1252
 * characters instead; their comparison expands these into collation elements and compares the two
 * lists level by level. Both families share the case mappings and letter tests, so a change to
 * UpperCode or IsLowerLetterCode reaches both.
 */
#include "framework/base/localetext.h"

#include <string>
#include <vector>

#include "platform/system/codepage.h"

namespace {

constexpr unsigned SharpS = 223; // ß
constexpr unsigned WindowsCodePage = 1252;

bool Between(unsigned c, unsigned low, unsigned high) {
    return c >= low && c <= high;
}

bool OddBetween(unsigned c, unsigned low, unsigned high) {
    return Between(c, low, high) && c % 2 == 1;
}

bool EvenBetween(unsigned c, unsigned low, unsigned high) {
    return Between(c, low, high) && c % 2 == 0;
}

// The 16-bit character code of a byte: ASCII as itself, higher bytes by the set's table.
unsigned CodeOf(char byte, CharSet set) {
    // Where char is signed, bytes from 128 up are negative and would pass the ASCII test without
    // this cast.
    auto b = static_cast<unsigned char>(byte);
    return b < 128 ? b : ImpCharToChar16(byte, set);
}

// --- Codes (Latin 1 and Latin Extended-A; the same values as Unicode there) ---

unsigned UpperCode(unsigned c) {
    // 247 is left out because it is the division sign; taking off 32 would turn it into 215, the
    // multiplication sign. 255 has its own case below, since 255 - 32 is 223, the ß.
    if (Between(c, 'a', 'z') || Between(c, 224, 246) || Between(c, 248, 254))
        return c - 32;
    if (c == 255)
        return 376;
    // In Latin Extended-A a capital stands just before its small letter, but whether the small one
    // is odd or even changes along the way: 257 gives 256, 314 gives 313, 331 gives 330. 312 and
    // 329 have no such capital and stay outside the ranges.
    if (OddBetween(c, 257, 311) || EvenBetween(c, 314, 328) || OddBetween(c, 331, 375) ||
        c == 380 || c == 382)
        return c - 1;
    return c;
}

unsigned LowerCode(unsigned c) {
    if (Between(c, 'A', 'Z') || Between(c, 192, 214) || Between(c, 216, 222))
        return c + 32;
    if (c == 376)
        return 255;
    if (EvenBetween(c, 256, 310) || OddBetween(c, 313, 327) || EvenBetween(c, 330, 374) ||
        c == 379 || c == 381)
        return c + 1;
    return c;
}

// The accented vowels matched here become plain ASCII letters, which need no lookup in the set's
// table: é (233) gives E. Anything else takes the ordinary mapping, so ç (231) still becomes Ç
// (199).
unsigned FrenchUpperCode(unsigned c) {
    if (Between(c, 224, 226))
        return 'A';
    if (Between(c, 232, 235))
        return 'E';
    if (Between(c, 236, 239))
        return 'I';
    if (Between(c, 242, 244))
        return 'O';
    if (Between(c, 250, 252))
        return 'U';
    return UpperCode(c);
}

// Also counts 312 and 329, which UpperCode leaves alone, so text that has been upper-cased can
// still fail BuiltInIsUpper. ß (223) is not counted.
bool IsLowerLetterCode(unsigned c) {
    return Between(c, 'a', 'z') || Between(c, 224, 246) || Between(c, 248, 255) ||
           OddBetween(c, 257, 311) || EvenBetween(c, 312, 328) || OddBetween(c, 329, 375) ||
           c == 378 || c == 380 || c == 382;
}

bool IsUpperLetterCode(unsigned c) {
    return Between(c, 'A', 'Z') || Between(c, 192, 214) || Between(c, 216, 222) ||
           EvenBetween(c, 256, 310) || OddBetween(c, 313, 327) || EvenBetween(c, 330, 376) ||
           c == 377 || c == 379 || c == 381;
}

bool IsAlphaCode(unsigned c) {
    return Between(c, 65, 90) || Between(c, 97, 122) || Between(c, 192, 214) ||
           Between(c, 216, 246) || Between(c, 248, 382);
}

bool IsDigitCode(unsigned c) {
    return Between(c, '0', '9');
}

// Maps every character's code; a result the set cannot show leaves the byte unchanged.
void MapCase(SString& text, CharSet set, unsigned (*map)(unsigned)) {
    const SString& source = text;
    // One byte replaces one byte, so the length never changes and the index stays valid. Reading
    // goes through the const reference; the writable operator[] is used only when a byte really
    // changes.
    for (unsigned i = 0; i < source.Len(); ++i) {
        unsigned code = CodeOf(source[i], set);
        if (code == 0)
            continue;
        unsigned mapped = map(code);
        if (mapped == code)
            continue;
        char byte = mapped < 128 ? static_cast<char>(mapped)
                                 : ImpChar16ToChar(static_cast<unsigned short>(mapped), set);
        // Zero means that the set has no byte for the mapped character. ÿ (255) maps to 376, for
        // example, and stays ÿ in a set without that capital.
        if (byte != 0)
            text[i] = byte;
    }
}

int EveryCode(const SString& text, CharSet set, bool (*test)(unsigned)) {
    for (unsigned i = 0; i < text.Len(); ++i) {
        if (!test(CodeOf(text[i], set)))
            return 0;
    }
    return 1;
}

// --- Built-in sort keys ---

enum class SortRules { Default, English, German };

struct SortKey {
    unsigned key;
    int weight; // decides between equal keys
};

constexpr unsigned LetterKey(char letter) {
    return 0x8000 + static_cast<unsigned>(letter - 'a');
}

// The weights fit between those KeyOf gives plain letters under German rules, 0 for capitals and
// 10 for small letters: A 0, Ä 5, a 10, ä 15. When the result is false, out is untouched.
bool GermanKey(unsigned c, SortKey& out) {
    switch (c) {
    case 196:
        out = {LetterKey('a'), 5};
        return true; // Ä
    case 228:
        out = {LetterKey('a'), 15};
        return true; // ä
    case 214:
        out = {LetterKey('o'), 5};
        return true; // Ö
    case 246:
        out = {LetterKey('o'), 15};
        return true; // ö
    case 220:
        out = {LetterKey('u'), 5};
        return true; // Ü
    case 252:
        out = {LetterKey('u'), 15};
        return true; // ü
    case SharpS:
        out = {LetterKey('s'), 3};
        return true;
    default:
        return false;
    }
}

// The high digits of a key separate the classes: digits from 0x7000, plain letters from 0x8000,
// Latin 1 letters from 0x9000, Latin Extended-A from 0xA000. Other characters keep their code and
// so sort before digits while it is below 0x7000. É (201) and é (233) share the key 0x9009 and
// differ only in weight, whereas 256 and 257 have different keys.
SortKey KeyOf(unsigned c, SortRules rules) {
    SortKey german{};
    if (rules == SortRules::German && GermanKey(c, german))
        return german;
    int upperWeight = rules == SortRules::Default ? 10 : 0;
    int lowerWeight = rules == SortRules::Default ? 0 : 10;
    if (IsDigitCode(c))
        return {0x7000 + (c - '0'), 0};
    if (Between(c, 'A', 'Z'))
        return {0x8000 + (c - 'A'), upperWeight};
    if (Between(c, 'a', 'z'))
        return {0x8000 + (c - 'a'), lowerWeight};
    if (Between(c, 192, 214) || Between(c, 216, 223))
        return {0x9000 + (c - 192), upperWeight};
    if (Between(c, 224, 246) || Between(c, 248, 255))
        return {0x9000 + (c - 224), lowerWeight};
    if (Between(c, 256, 382))
        return {0xA000 + (c - 256), 0};
    return {c, 0};
}

// CompareGreater when the weight of a's character is lower (a sorts first).
StringCompare WeightOrder(int a, int b) {
    return a < b ? CompareGreater : CompareLess;
}

// A difference of keys decides at once; a difference of weights is only noted and counts if no key
// differs later. With the default rules "ab" against "Aa" first notes a before A, but then b
// against a has different keys and the answer is CompareLess.
StringCompare CompareByKeys(const SString& a, const SString& b, CharSet set, SortRules rules) {
    const bool german = rules == SortRules::German;
    StringCompare secondary = CompareEqual;      // first difference of weights
    StringCompare sharpSecondary = CompareEqual; // German: first difference involving ß
    unsigned i = 0, j = 0;
    // StringNotFound stands for no position held yet.
    unsigned heldA = StringNotFound, heldB = StringNotFound; // a ß position already compared twice
    while (i < a.Len() && j < b.Len()) {
        bool advanceA = true, advanceB = true;
        if (a[i] != b[j]) {
            unsigned ca = CodeOf(a[i], set), cb = CodeOf(b[j], set);
            SortKey ka = KeyOf(ca, rules), kb = KeyOf(cb, rules);
            if (ka.key != kb.key)
                return ka.key < kb.key ? CompareGreater : CompareLess;
            bool sharp = german && (ca == SharpS || cb == SharpS);
            StringCompare& note = sharp ? sharpSecondary : secondary;
            // Only the first difference is kept, so later ones cannot override it.
            if (ka.weight != kb.weight && note == CompareEqual)
                note = WeightOrder(ka.weight, kb.weight);
            // A ß counts as "ss": compared as 's', it is compared once more with the next
            // character.
            if (sharp && ca == SharpS && heldA != i) {
                // Holding the position once makes ß use up two characters of the other text. For
                // "ß" against "ss", ß meets the first s and stays, then meets the second, finds
                // heldA equal to i and moves on, so both texts end together. Without the held
                // position the same ß would be compared again and again.
                heldA = i;
                advanceA = false;
            } else if (sharp && cb == SharpS && heldB != j) {
                heldB = j;
                advanceB = false;
            }
        }
        i += advanceA ? 1 : 0;
        j += advanceB ? 1 : 0;
    }
    if (sharpSecondary != CompareEqual)
        return sharpSecondary;
    // German rules let length decide before the noted weights, the others after them. "a" against
    // "AB" is CompareLess in English, where the capital comes first, but CompareGreater in German,
    // where the shorter text does.
    if (!german && secondary != CompareEqual)
        return secondary;
    if (i < a.Len())
        return CompareLess; // b ended first: the shorter text sorts first
    if (j < b.Len())
        return CompareGreater;
    return secondary;
}

// --- System forms over code page 1252 ---

// The text as Unicode characters, read in code page 1252 after converting from `set`.
std::u16string WindowsCharacters(const SString& text, CharSet set) {
    SString copy(text);
    if (set != CharSetWindows && copy.Len())
        copy.Convert(set, CharSetWindows);
    // Code page 1252 has one byte per character, so the byte count is also the character count,
    // and character i belongs to byte i. SystemMapCase relies on this when it writes back.
    std::u16string units(copy.Len(), u'\0');
    if (copy.Len())
        plat::MultiByteToWideChar(WindowsCodePage, copy.GetStr(), static_cast<int>(copy.Len()),
                                  units.data(), static_cast<int>(units.size()));
    return units;
}

// The code page 1252 byte of a character, or 0 when the code page lacks it.
char WindowsByte(char16_t c) {
    char byte = 0;
    int n = plat::WideCharToMultiByte(WindowsCodePage, &c, 1, &byte, 1);
    // The conversion puts '?' in place of a character the code page lacks, so a '?' counts only
    // when it was asked for.
    return n == 1 && (byte != '?' || c == u'?') ? byte : 0;
}

// Besides the shared small letters this counts µ, ß and ƒ. A text of just ß therefore passes
// BuiltInIsUpper but fails SystemIsUpper.
bool SystemLowerChar(unsigned c) {
    return IsLowerLetterCode(c) || c == 0xB5 || c == SharpS || c == 0x192;
}

bool SystemUpperChar(unsigned c) {
    return IsUpperLetterCode(c);
}

// ª and º are alphabetic here but belong to neither case, so they pass both SystemIsUpper and
// SystemIsLower.
bool SystemAlphaChar(unsigned c) {
    return IsAlphaCode(c) || c == 0xAA || c == 0xB5 || c == 0xBA || c == 0x192;
}

void SystemMapCase(SString& text, unsigned (*map)(unsigned)) {
    // The characters are a snapshot taken before the first write. The text must already be in code
    // page 1252, because the bytes written back are of that code page.
    std::u16string chars = WindowsCharacters(text, CharSetWindows);
    for (unsigned i = 0; i < chars.size(); ++i) {
        unsigned mapped = map(chars[i]);
        if (mapped == chars[i])
            continue;
        if (char byte = WindowsByte(static_cast<char16_t>(mapped)))
            text[i] = byte;
    }
}

// Characters are judged after conversion, so one that code page 1252 lacks is judged by whatever
// Convert puts in its place.
int EveryWindowsChar(const SString& text, CharSet set, bool (*test)(unsigned)) {
    for (char16_t c : WindowsCharacters(text, set)) {
        if (!test(c))
            return 0;
    }
    return 1;
}

// One collation element: the letter without accent and case, then the accent, then the case.
struct CollationElement {
    unsigned primary;
    unsigned accent;
    unsigned upper;
};

// Base letters and accents of U+00C0..U+00FF; '*' marks a sign, two letters a ligature.
constexpr const char* LatinBase[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "*", "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "*", "o", "u", "u", "u", "u", "y", "th", "y"};
// Accents: 1 grave, 2 acute, 3 circumflex, 4 tilde, 5 diaeresis, 6 ring, 7 cedilla, 8 stroke, 9
// eth.
constexpr unsigned char LatinAccent[64] = {
    1, 2, 3, 4, 5, 6, 0, 7, 1, 2, 3, 5, 1, 2, 3, 5, 9, 4, 1, 2, 3, 4, 5, 0, 8, 1, 2, 3, 5, 2, 0, 0,
    1, 2, 3, 4, 5, 6, 0, 7, 1, 2, 3, 5, 1, 2, 3, 5, 9, 4, 1, 2, 3, 4, 5, 0, 8, 1, 2, 3, 5, 2, 0, 5};

unsigned LetterPrimary(char letter) {
    // Starts above the digits at 0x10000, which in turn lie above every 16-bit code, so signs sort
    // before digits and digits before letters.
    return 0x20000 + static_cast<unsigned>(letter - 'a');
}

// A ligature gives one element per letter, each with the same accent and case: Æ becomes a and e,
// both marked upper.
void AddLetters(const char* letters, unsigned accent, unsigned upper,
                std::vector<CollationElement>& out) {
    for (; *letters; ++letters)
        out.push_back({LetterPrimary(*letters), accent, upper});
}

// Appends one or two elements for a character. For é (0xE9) the table index is 41, which gives the
// letter e and accent 2, so the element is {0x20004, 2, 0}.
void AddCollationElements(char16_t c, std::vector<CollationElement>& out) {
    if (IsDigitCode(c)) {
        out.push_back({0x10000u + (c - u'0'), 0, 0});
        return;
    }
    if (Between(c, 'a', 'z') || Between(c, 'A', 'Z')) {
        out.push_back(
            {LetterPrimary(static_cast<char>(c | 0x20)), 0, Between(c, 'A', 'Z') ? 1u : 0u});
        return;
    }
    if (Between(c, 0xC0, 0xFF) && LatinBase[c - 0xC0][0] != '*') {
        // The capitals end at 0xDE; ß at 0xDF already counts as small.
        unsigned upper = c < 0xDF ? 1 : 0;
        AddLetters(LatinBase[c - 0xC0], LatinAccent[c - 0xC0], upper, out);
        return;
    }
    switch (c) {
    case 0x152:
        AddLetters("oe", 0, 1, out);
        return; // Œ
    case 0x153:
        AddLetters("oe", 0, 0, out);
        return; // œ
    case 0x160:
        AddLetters("s", 10, 1, out);
        return; // Š
    case 0x161:
        AddLetters("s", 10, 0, out);
        return; // š
    case 0x178:
        AddLetters("y", 5, 1, out);
        return; // Ÿ
    case 0x17D:
        AddLetters("z", 10, 1, out);
        return; // Ž
    case 0x17E:
        AddLetters("z", 10, 0, out);
        return; // ž
    case 0x192:
        AddLetters("f", 11, 0, out);
        return; // ƒ
    default:
        out.push_back({c, 0, 0});
        return; // signs sort before digits and letters
    }
}

std::vector<CollationElement> CollationElements(const std::u16string& chars) {
    std::vector<CollationElement> elements;
    for (char16_t c : chars)
        AddCollationElements(c, elements);
    return elements;
}

// Compares one field along both lists; if the common part is equal, the shorter list comes first.
// Negative means that a sorts first.
template <typename Field>
int CompareLevel(const std::vector<CollationElement>& a, const std::vector<CollationElement>& b,
                 Field field) {
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        if (a[k].*field != b[k].*field)
            return a[k].*field < b[k].*field ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

// --- Built-in forms ---

void BuiltInUpper(SString& text, CharSet set) {
    MapCase(text, set, UpperCode);
}

void BuiltInLower(SString& text, CharSet set) {
    MapCase(text, set, LowerCode);
}

void FrenchUpper(SString& text, CharSet set) {
    MapCase(text, set, FrenchUpperCode);
}

int BuiltInIsUpper(const SString& text, CharSet set) {
    // Only small letters fail the test, so digits and signs pass: "A1" is upper case, and "1" is
    // both upper and lower case.
    return EveryCode(text, set, [](unsigned c) { return !IsLowerLetterCode(c); });
}

int BuiltInIsLower(const SString& text, CharSet set) {
    return EveryCode(text, set, [](unsigned c) { return !IsUpperLetterCode(c); });
}

int BuiltInIsAlpha(const SString& text, CharSet set) {
    return EveryCode(text, set, IsAlphaCode);
}

int BuiltInIsNumeric(const SString& text, CharSet) {
    for (unsigned i = 0; i < text.Len(); ++i) {
        // Digits are ASCII, which CodeOf passes through unchanged, so the bytes can be tested
        // without the set.
        if (!IsDigitCode(static_cast<unsigned char>(text[i])))
            return 0;
    }
    return 1;
}

int BuiltInIsAlphaNumeric(const SString& text, CharSet set) {
    return EveryCode(text, set, [](unsigned c) { return IsDigitCode(c) || IsAlphaCode(c); });
}

StringCompare BuiltInCompare(const SString& a, const SString& b, CharSet set) {
    return CompareByKeys(a, b, set, SortRules::Default);
}

StringCompare EnglishCompare(const SString& a, const SString& b, CharSet set) {
    return CompareByKeys(a, b, set, SortRules::English);
}

StringCompare GermanCompare(const SString& a, const SString& b, CharSet set) {
    return CompareByKeys(a, b, set, SortRules::German);
}

// --- System forms ---

void SystemUpper(SString& text, CharSet set) {
    // The system mapping writes code page 1252 bytes, so text in another set must go through that
    // set's own table.
    if (set == CharSetWindows)
        SystemMapCase(text, UpperCode);
    else
        BuiltInUpper(text, set);
}

void SystemLower(SString& text, CharSet set) {
    if (set == CharSetWindows)
        SystemMapCase(text, LowerCode);
    else
        BuiltInLower(text, set);
}

int SystemIsUpper(const SString& text, CharSet set) {
    return EveryWindowsChar(text, set, [](unsigned c) { return !SystemLowerChar(c); });
}

int SystemIsLower(const SString& text, CharSet set) {
    return EveryWindowsChar(text, set, [](unsigned c) { return !SystemUpperChar(c); });
}

int SystemIsAlpha(const SString& text, CharSet set) {
    return EveryWindowsChar(text, set, SystemAlphaChar);
}

int SystemIsAlphaNumeric(const SString& text, CharSet set) {
    return EveryWindowsChar(text, set,
                            [](unsigned c) { return IsDigitCode(c) || SystemAlphaChar(c); });
}

// Primary letters decide over the whole text before any accent counts, and accents before case.
// "Cote" sorts before "coté" because the accent on the last letter outranks the capital at the
// start. Texts with the same elements are equal even if their bytes differ, as "ß" and "ss" are.
StringCompare SystemCompare(const SString& a, const SString& b, CharSet set) {
    std::vector<CollationElement> ea = CollationElements(WindowsCharacters(a, set));
    std::vector<CollationElement> eb = CollationElements(WindowsCharacters(b, set));
    // This level also settles any difference in element count, so the later levels see lists of
    // equal length.
    int order = CompareLevel(ea, eb, &CollationElement::primary);
    if (order == 0)
        order = CompareLevel(ea, eb, &CollationElement::accent);
    if (order == 0)
        order = CompareLevel(ea, eb, &CollationElement::upper);
    // The sign is turned round for the slot's convention: a negative order, a first, becomes
    // CompareGreater.
    return order < 0 ? CompareGreater : order > 0 ? CompareLess : CompareEqual;
}
