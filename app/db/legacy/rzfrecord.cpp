#include "app/db/legacy/rzfrecord.h"

#include "app/core/data/byteorder.h"

#include <algorithm>

namespace {

// The scrambler's constants are this program's own: the sequences only have to be the same for
// reading and writing. All multipliers and seeds are odd, so no sequence reaches 0.
constexpr std::uint8_t kRzfHeadSeed = 0x6B;
constexpr std::uint8_t kRzfTextMultiplier = 0xA5;
constexpr std::uint8_t kRzfMoveMultiplier = 0x3D;
// Byte 11 is XOR-ed further with a value of the two text lengths.
std::uint8_t RzfExtraByteMask(int namesLength, int eventLength) {
    return static_cast<std::uint8_t>((namesLength * 7 + eventLength * 13 + 0x29) & 0xFF);
}

void RzfXorWithSequence(std::span<std::uint8_t> bytes, std::size_t first, std::uint8_t seed,
                        std::uint8_t multiplier) {
    std::uint8_t value = static_cast<std::uint8_t>(seed | 1);
    for (std::size_t i = bytes.size(); i > first; --i) {
        value = static_cast<std::uint8_t>(value * multiplier);
        bytes[i - 1] ^= value;
    }
}

constexpr std::array<std::uint8_t, 16> kRzfLineEvaluations = {0,  18,  16, 14,  11, 13, 15,  17,
                                                              19, 146, 44, 132, 36, 40, 138, 8};

} // namespace

void ScrambleRzfHead(std::span<std::uint8_t> bytes) {
    RzfXorWithSequence(bytes, 0, kRzfHeadSeed, kRzfTextMultiplier);
}

void ScrambleRzfTexts(std::span<std::uint8_t> bytes) {
    RzfXorWithSequence(bytes, 0, static_cast<std::uint8_t>(bytes.size() * 3 + 0x11),
                       kRzfTextMultiplier);
}

void ScrambleRzfMoves(std::span<std::uint8_t> bytes) {
    if (bytes.size() < 2)
        return;
    RzfXorWithSequence(bytes, 1, static_cast<std::uint8_t>(bytes.size() * 5 + 0x47),
                       kRzfMoveMultiplier);
}

int RzfLineEvaluationOfIndex(int index) {
    return index >= 0 && index < 16 ? kRzfLineEvaluations[std::size_t(index)] : 0;
}

int RzfIndexOfLineEvaluation(int code) {
    if (code == 0)
        return 0;
    const auto* at = std::find(kRzfLineEvaluations.begin(), kRzfLineEvaluations.end(), code);
    return at == kRzfLineEvaluations.end() ? 0 : int(at - kRzfLineEvaluations.begin());
}

std::uint8_t RzfRecordHead::ComputeCheckByte() const {
    const std::uint32_t sum = yearCode * 0x9E37u + movesLength * 0x7F4Bu + namesLength * 0x3C6Fu +
                              eventLength * 0x1B87u + commentsLength * 0x2F1Du +
                              whiteEloCode * 0x2545u + blackEloCode * 0x5851u;
    return static_cast<std::uint8_t>((sum >> 8) ^ sum);
}

std::array<std::uint8_t, RzfRecordHead::kSize> RzfRecordHead::Encode() const {
    std::array<std::uint8_t, kSize> bytes{};
    bytes[0] = yearCode;
    bytes[1] = resultCode;
    byteorder::PutBE(&bytes[2], movesLength, 2);
    bytes[4] = namesLength;
    bytes[5] = eventLength;
    byteorder::PutBE(&bytes[6], commentsLength, 2);
    bytes[8] = whiteEloCode;
    bytes[9] = blackEloCode;
    bytes[10] = flagsByte;
    bytes[11] = static_cast<std::uint8_t>(extraByte ^
                                          RzfExtraByteMask(NamesTextLength(), EventTextLength()));
    bytes[12] = moveCount;
    bytes[13] = ComputeCheckByte();
    ScrambleRzfHead(bytes);
    return bytes;
}

bool RzfRecordHead::Decode(std::span<const std::uint8_t, kSize> stored) {
    std::array<std::uint8_t, kSize> bytes{};
    std::copy(stored.begin(), stored.end(), bytes.begin());
    ScrambleRzfHead(bytes);
    yearCode = bytes[0];
    resultCode = bytes[1];
    movesLength = static_cast<std::uint16_t>(byteorder::GetBE(&bytes[2], 2));
    namesLength = bytes[4];
    eventLength = bytes[5];
    commentsLength = static_cast<std::uint16_t>(byteorder::GetBE(&bytes[6], 2));
    whiteEloCode = bytes[8];
    blackEloCode = bytes[9];
    flagsByte = bytes[10];
    extraByte = static_cast<std::uint8_t>(bytes[11] ^
                                          RzfExtraByteMask(NamesTextLength(), EventTextLength()));
    moveCount = bytes[12];
    checkByte = bytes[13];
    if (movesLength == 0 || movesLength > kMaxDataLength || commentsLength > kMaxDataLength)
        return false;
    if ((resultCode & 3) != 3 && (resultCode & 0x3C) != 0)
        return false;
    return moveCount <= 2 * movesLength;
}

int RzfRecordHead::GetYear() const {
    if (yearCode < kNoYear)
        return 1900 + yearCode;
    if (yearCode > kNoYear)
        return 1644 + yearCode;
    return 0;
}

void RzfRecordHead::SetYear(int year) {
    if (year >= 1900 && year <= 2026)
        yearCode = static_cast<std::uint8_t>(year - 1900);
    else if (year >= 1782 && year < 1900)
        yearCode = static_cast<std::uint8_t>(year - 1644);
    else
        yearCode = kNoYear;
}

int RzfRecordHead::EloOfCode(std::uint8_t code) {
    return code == 0 ? 0 : 1600 + 5 * code;
}

std::uint8_t RzfRecordHead::CodeOfElo(int rating) {
    return rating >= 1605 && rating <= 2875 ? static_cast<std::uint8_t>((rating - 1600) / 5) : 0;
}

std::uint16_t RzfRecordHead::GetEcoWord() const {
    if (HasSetup())
        return 0;
    const unsigned word = (extraByte & 0x3Fu) | ((extraByte & 0x80u) >> 1) |
                          (((flagsByte >> 1) & 0x1Fu) << 7) | (((namesLength >> 6) & 3u) << 12) |
                          (((eventLength >> 6) & 3u) << 14);
    return static_cast<std::uint16_t>(word);
}

void RzfRecordHead::SetEcoWord(std::uint16_t word) {
    if (HasSetup())
        return;
    extraByte = static_cast<std::uint8_t>((extraByte & kNewerFormFlag) | (word & 0x3F) |
                                          ((word & 0x40) << 1));
    flagsByte = static_cast<std::uint8_t>((flagsByte & 0xC1) | (((word >> 7) & 0x1F) << 1));
    namesLength = static_cast<std::uint8_t>((namesLength & 0x3F) | (((word >> 12) & 3) << 6));
    eventLength = static_cast<std::uint8_t>((eventLength & 0x3F) | (((word >> 14) & 3) << 6));
}

int RzfRecordHead::GetLineEvaluation() const {
    return GetResult() == 3 ? RzfLineEvaluationOfIndex((resultCode >> 2) & 0x0F) : 0;
}

void RzfRecordHead::SetResult(int result, int lineEvaluation) {
    const int index = (result & 3) == 3 ? RzfIndexOfLineEvaluation(lineEvaluation) : 0;
    resultCode = static_cast<std::uint8_t>((result & 3) | (index << 2));
}

namespace {

std::string RzfNameForNamesText(const std::string& name) {
    std::string out = name;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '-')
            continue;
        const bool zeroBefore = i > 0 && name[i - 1] == '0';
        const bool zeroAfter = i + 1 < name.size() && name[i + 1] == '0';
        if (!zeroBefore && !zeroAfter)
            out[i] = '_';
    }
    return out;
}

} // namespace

std::string RzfRecord::NamesText() const {
    std::string text = RzfNameForNamesText(white);
    if (!white.empty() && !black.empty())
        text += '-';
    text += RzfNameForNamesText(black);
    return text.substr(0, RzfRecordHead::kMaxTextLength);
}

std::string RzfRecord::EventText() const {
    std::string text = event.substr(0, RzfRecordHead::kMaxTextLength);
    if (!annotator.empty() &&
        text.size() + annotator.size() + 3 <= std::size_t(RzfRecordHead::kMaxTextLength))
        text += " [" + annotator + "]";
    return text;
}

void RzfRecord::SplitTexts(const std::string& names, const std::string& eventText) {
    const std::size_t dash = names.find('-');
    white = names.substr(0, dash);
    black = dash == std::string::npos ? std::string() : names.substr(dash + 1);
    event = eventText;
    annotator.clear();
    if (!event.empty() && event.back() == ']') {
        const std::size_t open = event.rfind('[');
        if (open != std::string::npos) {
            annotator = event.substr(open + 1, event.size() - open - 2);
            event.erase(open);
            while (!event.empty() && event.back() == ' ')
                event.pop_back();
        }
    }
}
