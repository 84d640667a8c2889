/*
 * Converts between a word of title bits, small numeric codes and text; both setters replace the
 * whole word, so titles held before are lost.
 */
#include "app/textexport/playertitles.h"

#include <iterator>

namespace {

// The word of each code 0 to 16: none, the single titles, then the open and women's pairs.
constexpr std::uint16_t kCodeValues[] = {0,  16, 32, 48, 4,  8,  12, 2, 20,
                                         24, 28, 36, 40, 44, 52, 56, 60};

// "GM", "IM", "FM" (or with the women's prefix) for the two bits of a title.
const char* GradeText(unsigned grade, bool women) {
    static constexpr const char* kOpen[] = {"", "FM", "IM", "GM"};
    static constexpr const char* kWomen[] = {"", "WFM", "WIM", "WGM"};
    return women ? kWomen[grade & 3] : kOpen[grade & 3];
}

} // namespace

void PlayerTitles::SetFromCode(int code, bool apply) {
    if (!apply || code < 0 || code >= static_cast<int>(std::size(kCodeValues)))
        return;
    // Code 8, for example, stores 20, which is 16 + 4: FM and WFM together.
    word = kCodeValues[code];
}

std::string PlayerTitles::GetText() const {
    std::string text;
    const auto add = [&text](const char* title) {
        if (*title != '\0')
            text += std::string(title) + ", ";
    };
    if (word & kWorldChampion)
        add("WCH");
    if (word & kWomenWorldChampion)
        add("WWCH");
    // The shift makes the two bits an index: 0x30 >> 4 is 3, "GM"; index 0 gives an empty text,
    // which add skips.
    add(GradeText((word & kOpenTitle) >> 4, false));
    add(GradeText((word & kWomenTitle) >> 2, true));
    if (word & kHonoraryGrandmaster)
        add("HGM");
    if (word & kVip)
        add("VIP");
    // Each title leaves ", " behind it, so the blank goes first and then the comma.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    while (!text.empty() && text.back() == ',')
        text.pop_back();
    return text;
}

std::int32_t PlayerTitles::GetLevel() const {
    // The whole word is compared: 48 gives 2, but 50, GM with HGM, gives -1.
    switch (word) {
    case 16:
    case 4:
        return 0;
    case 32:
    case 8:
        return 1;
    case 48:
    case 12:
        return 2;
    default:
        return -1;
    }
}

void PlayerTitles::SetLevel(std::int32_t level) {
    static constexpr std::uint16_t kLevels[] = {16, 32, 48};
    word = level >= 0 && level <= 2 ? kLevels[level] : 0;
}
