#include "app/core/texts/textutils.h"

#include "platform/system/codepage.h"

#include <algorithm>
#include <cstring>

namespace {

// Letters of the Roman numerals from M down to I, with the step to the next lower letter.
constexpr const char* kRomanUpper = "M2D5C2L5X2V5I";
constexpr const char* kRomanLower = "m2d5c2l5x2v5i";

bool IsWrapBlank(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

} // namespace

// The table lists each letter with the factor to the next one: M (1000), D (500), C (100),
// L (50), X (10), V (5), I (1). A letter of a power of ten takes the subtractive pair with
// the letter two steps below it (CM, XC, IX); a five-letter the pair one step below (CD, XL,
// IV).
void ToRomanNumeral(int n, SString& numeral, bool upperCase) {
    numeral = SString();
    if (n < 1 || n > 4999)
        return;
    const char* table = upperCase ? kRomanUpper : kRomanLower;
    int value = 1000;
    for (int at = 0; at <= 12; at += 2) {
        const char letter = table[at];
        while (n >= value) {
            numeral += letter;
            n -= value;
        }
        if (at == 12)
            break;
        const int step = table[at + 1] - '0';
        const int next = value / step;
        // The letter subtracted: the next power of ten below this letter.
        const int subtractAt = step == 2 ? at + 4 : at + 2;
        const int subtracted = step == 2 ? next / 5 : next;
        if (subtractAt <= 12 && n >= value - subtracted) {
            numeral += table[subtractAt];
            numeral += letter;
            n -= value - subtracted;
        }
        value = next;
    }
}

SString RomanNumeralText(int n) {
    SString numeral;
    ToRomanNumeral(n, numeral, true);
    return numeral;
}

void WrapWords(const SString& text, int width, std::vector<SString>& lines, int maxLines) {
    lines.clear();
    const unsigned limit = static_cast<unsigned>(std::max(width, 2));
    SString line;
    unsigned at = 0;
    const unsigned length = text.Len();
    while (at < length && static_cast<int>(lines.size()) < maxLines) {
        while (at < length && IsWrapBlank(text[at]))
            ++at;
        const unsigned start = at;
        while (at < length && !IsWrapBlank(text[at]))
            ++at;
        if (at == start)
            break;
        const SString word = text.Copy(start, at - start);
        if (line.Len() == 0) {
            line = word;
        } else if (line.Len() + word.Len() <= limit) {
            line += ' ';
            line += word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (line.Len() > 0)
        lines.push_back(line);
}

void AnsiToWide(char16_t* wide, const char* text, int length) {
    if (!wide || !text)
        return;
    const int textLength = static_cast<int>(std::strlen(text));
    if (length == -1)
        length = textLength + 1;
    if (length < 1)
        return;
    const int count = std::min(textLength, length - 1);
    const int written =
        count > 0 ? plat::MultiByteToWideChar(plat::CP_ACP, text, count, wide, length - 1) : 0;
    wide[written] = 0;
    wide[length - 1] = 0;
}
