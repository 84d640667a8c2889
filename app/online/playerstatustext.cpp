/*
 * Turns a 32-bit state word into a sort ordinal, a short text or a long text. The three functions
 * are independent and keep no state; constant tables fix which bits count and in what order.
 * Reordering a table therefore changes the ordinals or the sequence of the parts.
 */
#include "app/online/playerstatustext.h"

#include "app/core/texts/messagecatalog.h"

#include <iterator>

namespace {

// Catalog texts.
constexpr std::int32_t kLeftText = 1894;
constexpr std::int32_t kPlayingText = 1895;
constexpr std::int32_t kWatchingText = 1896;

// The bits in their order of PlayerStatusOrder.
constexpr std::uint32_t kOrder[] = {0x1,     0x20,    0x10000,   0x8000,   0x100000, 0x80000,
                                    0x20000, 0x40000, 0x1000000, 0x4,      0x8,      0x2000,
                                    0x100,   0x200,   0x4000,    0x200000, 0x40};

// Catalog texts of a player at play and of an idle player.
constexpr std::int32_t kPlaying = 1886;
constexpr std::int32_t kShortIdle = 1893;

// The activity parts chosen by the state masked with kActivityMask.
constexpr std::uint32_t kActivityMask = 0x10F803E;
// The whole masked state must equal an entry, so two bits of the mask together match none. 0x4
// with 0x40 gives text 1887, as 0x40 lies outside the mask, but 0x4 with 0x8000 gives no activity.
constexpr struct {
    std::uint32_t state;
    std::int32_t text;
} kActivities[] = {{0x4, 1887}, {0x8, 1888}, {0x20, 1889}, {0x1000000, 327}};

// The further parts in their order: a catalog text (plain or as it is) or a literal text.
constexpr struct {
    std::uint32_t bit;
    std::int32_t text;
    bool plain;
    const char* literal;
} kParts[] = {
    {0x2000, 2075, true, nullptr},        {0x40, 1890, true, nullptr},
    {0x4000, 938, true, nullptr},         {0x200, 911, true, nullptr},
    {0x1000, 1892, true, nullptr},        {0x800, 691, true, nullptr},
    {0x200000, 2749, true, nullptr},      {0x8000, 2576, false, nullptr},
    {0x10000, 2577, false, nullptr},      {0x20000, 2578, false, nullptr},
    {0x40000, 2579, false, nullptr},      {0x80000, 2580, false, nullptr},
    {0x400000, 0, false, "Transmitting"}, {0x800000, 0, false, "Listening"},
};
constexpr std::uint32_t kAway = 0x200;
constexpr std::uint32_t kWaiting = 0x4;
constexpr std::uint32_t kTacticsRun = 0x100000;
constexpr std::int32_t kTacticsText = 2339;

// The separator goes in only after existing text, so a state without an activity does not begin
// with "/".
void AppendPart(SString& text, const SString& part) {
    if (text.Len() > 0)
        text += "/";
    text += part;
}

} // namespace

int PlayerStatusOrder(std::uint32_t state) {
    // The first hit in table order wins, whatever the size of the bit: 0x24 gives 1 for 0x20, not
    // 9 for 0x4.
    for (std::size_t k = 0; k < std::size(kOrder); ++k)
        if ((state & kOrder[k]) != 0)
            return static_cast<int>(k);
    return static_cast<int>(std::size(kOrder));
}

SString PlayerStatusShortText(std::uint32_t state) {
    // Tested before 0x1, so state 0x201 gives the idle text here, while the long text lets 0x1
    // win.
    if ((state & 0x200) != 0)
        return GetPlainMessageText(kShortIdle);
    if ((state & 0x1) != 0)
        return GetPlainMessageText(kLeftText);
    if ((state & 0x4) != 0)
        return GetPlainMessageText(kPlayingText);
    if ((state & 0x20) != 0)
        return GetPlainMessageText(kWatchingText);
    return GetPlainMessageText(kShortIdle);
}

SString PlayerStatusText(std::uint32_t state) {
    // This bit suppresses the activity and all further parts.
    if ((state & 0x1) != 0)
        return GetPlainMessageText(kPlaying);
    // Stays empty when nothing below matches, as for state 0.
    SString text;
    for (const auto& activity : kActivities)
        if ((state & kActivityMask) == activity.state)
            text = GetPlainMessageText(activity.text);
    for (const auto& part : kParts) {
        if ((state & part.bit) == 0)
            continue;
        // Away shows only when the player is not waiting as well.
        if (part.bit == kAway && (state & kWaiting) != 0)
            continue;
        if (part.literal != nullptr)
            AppendPart(text, part.literal);
        else
            AppendPart(text,
                       part.plain ? GetPlainMessageText(part.text) : GetMessageText(part.text));
    }
    // Appended after the loop, so this part comes last.
    if ((state & kTacticsRun) != 0)
        AppendPart(text, GetPlainMessageText(kTacticsText));
    return text;
}
