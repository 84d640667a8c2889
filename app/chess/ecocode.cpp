/*
 * Converts opening codes to text and back by plain arithmetic, with a block of 128 codes for each
 * letter and number. A partial text stands for a whole range, whose first or last code is chosen
 * by toRangeEnd.
 */
#include "app/chess/ecocode.h"

namespace {

constexpr int kMaxTextLength = 7;
constexpr int kSubCodes = 128;
constexpr int kIndexCount = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void EcoCodeToText(std::uint16_t code, char* buffer) {
    buffer[0] = 0;
    // Codes below 128 give index -1 and an empty text. 31111 / 128 is 243, so index 242 with
    // remainder 7 becomes "C42/07".
    const int index = code / kSubCodes - 1;
    if (index < 0 || index >= kIndexCount)
        return;
    const int number = index % 100;
    buffer[0] = static_cast<char>('A' + index / 100);
    buffer[1] = static_cast<char>('0' + number / 10);
    buffer[2] = static_cast<char>('0' + number % 10);
    buffer[3] = 0;
    int sub = code % kSubCodes;
    if (sub == 0)
        return;
    if (sub > 99)
        sub = 99;
    buffer[3] = '/';
    buffer[4] = static_cast<char>('0' + sub / 10);
    buffer[5] = static_cast<char>('0' + sub % 10);
    buffer[6] = 0;
}

std::uint16_t EcoCodeFromText(const char* text, bool toRangeEnd) {
    // The first seven characters, NULs from the end of the text on.
    char c[kMaxTextLength] = {};
    for (int i = 0; i < kMaxTextLength && text[i] != 0; ++i)
        c[i] = text[i];

    const char first = c[0] >= 'a' && c[0] <= 'z' ? static_cast<char>(c[0] - 'a' + 'A') : c[0];
    if (first < 'A' || first > 'E')
        return 0;
    int code = ((first - 'A') * 100 + 1) * kSubCodes;
    if (!IsDigit(c[1]))
        return static_cast<std::uint16_t>(code + (toRangeEnd ? 12799 : 0));
    code += (c[1] - '0') * 1280;
    // 1279 is ten blocks of 128 less one: "B2" starts at 15488 and ends at 16767, which is
    // B29/127.
    if (!IsDigit(c[2]))
        return static_cast<std::uint16_t>(code + (toRangeEnd ? 1279 : 0));
    code += (c[2] - '0') * kSubCodes;
    if (c[3] == 0 || !IsDigit(c[4]))
        return static_cast<std::uint16_t>(code + (toRangeEnd ? 127 : 0));
    // A single digit counts as tens: "C42/7" means sub-code 70, or 79 with toRangeEnd.
    code += (c[4] - '0') * 10;
    if (IsDigit(c[5]))
        code += c[5] - '0';
    else if (toRangeEnd)
        code += 9;
    return static_cast<std::uint16_t>(code);
}
