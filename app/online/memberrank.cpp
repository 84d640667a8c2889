/*
 * Turns a rank code and its extra bits into names, marks, icon ids, a sort key and limits, and
 * moves ranks and counters through a DataBuffer. The names and icons come from tables or a switch
 * on the code, while the extra bits add marks and can replace the icon and sort key with the
 * helper's. Read can store codes outside 0 to 10, so the table lookups check the range before
 * indexing.
 */
#include "app/online/memberrank.h"

#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"

#include <algorithm>

namespace {

// Catalog texts of the rank names. Catalog texts 15 and 16 hold the board's edge letters, so
// the king and the queen are named in English here.
constexpr std::int32_t kPawnText = 20;
constexpr std::int32_t kKnightText = 17;
constexpr std::int32_t kBishopText = 18;
constexpr std::int32_t kRookText = 19;
constexpr std::int32_t kUnknownRankText = 2077;

// The kIcons rows are indexed directly by rank code, so their order must follow the codes. Where
// both ids are equal, as for code 7, plus marks don't change the icon.
struct RankIcons {
    std::int32_t plain;
    std::int32_t plus;
};

// Icons of the codes 0..10 without and with plus marks.
constexpr RankIcons kIcons[] = {
    {5062, 5062},  {5052, 25114}, {5049, 25111}, {5051, 25113}, {5054, 25116}, {5053, 25115},
    {5050, 25112}, {5063, 5063},  {5063, 5063},  {5060, 5060},  {5104, 5104},
};
constexpr std::int32_t kUnknownIcon = 5062;
constexpr std::int32_t kHelperIconId = 25119;
constexpr std::int32_t kOwnLanguageHelperIconId = 25128;

} // namespace

bool MemberRank::Read(DataBuffer& buffer) {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    if (!buffer.ReadUInt(first) || !buffer.ReadUInt(second))
        return false;
    // Assigned only after both reads succeed, so a short buffer leaves the rank unchanged. Unlike
    // the constructor, this doesn't mask the code to 4 bits: 0xFFFF becomes -1.
    code = static_cast<std::int16_t>(first);
    extra = static_cast<std::int16_t>(second);
    return true;
}

SString MemberRank::GetListName() const {
    switch (code) {
    case 1:
        return GetMessageText(kPawnText);
    case 2:
        return GetMessageText(kKnightText);
    case 3:
        return GetMessageText(kBishopText);
    case 4:
        return GetMessageText(kRookText);
    case 5:
        return "Queen";
    case 6:
        return "King";
    case 7:
        return "Top GM";
    case 8:
        return "V.I.P.";
    case 9:
        return "Sysop";
    case 10:
        return "Tarvex";
    default:
        return GetMessageText(kUnknownRankText);
    }
}

SString MemberRank::GetFullName() const {
    static const char* const kNames[] = {"Guest", "Pawn",   "Knight", "Bishop", "Rook",  "Queen",
                                         "King",  "Top GM", "V.I.P.", "Admin",  "Tarvex"};
    return code >= 0 && code <= kServerStaff ? kNames[code] : "Guest";
}

// Appends without clearing the string first; extra 0x13 adds "++*".
void MemberRank::GetExtraMarks(SString& marks) const {
    static constexpr struct {
        std::uint16_t bit;
        char mark;
    } kMarks[] = {{0x1, '+'}, {0x2, '+'}, {0x10, '*'}, {0x20, '*'}};
    for (const auto& m : kMarks)
        if ((extra & m.bit) != 0)
            marks += m.mark;
}

std::int32_t MemberRank::GetIconId(std::int32_t rankCode, int selector, int language) {
    // Tested before the code's range, so a helper gets this icon whatever the rank code.
    if (selector == kHelperIcon)
        return language == kOwnHelperIconLanguage ? kOwnLanguageHelperIconId : kHelperIconId;
    if (rankCode < 1 || rankCode > kServerStaff)
        return kUnknownIcon;
    return selector == kPlusIcon ? kIcons[rankCode].plus : kIcons[rankCode].plain;
}

std::int32_t MemberRank::GetIcon(int language) const {
    if (IsHelper())
        return GetIconId(code, kHelperIcon, language);
    return GetIconId(code, HasPlusMarks() ? kPlusIcon : kPlainIcon, language);
}

std::int32_t MemberRank::GetReceiverAllowance() const {
    static constexpr std::int32_t kAllowances[] = {2, 4, 10, 20, 40};
    // Negative codes also get 99999, like queen and above.
    return code >= 0 && code <= 4 ? kAllowances[code] : 99999;
}

std::int32_t MemberRank::GetSortKey() const {
    if (code == kServerStaff)
        return 0;
    if (IsHelper())
        return 2049 + extra;
    // The added 1 keeps a plain guest (key 1) apart from server staff (key 0). A knight with extra
    // 3 gets 2 * 256 + 3 + 1 = 516.
    return code * 256 + extra + 1;
}

bool MemberRank::IsWithinReach(const MemberRank& other) const {
    // A pawn (1) reaches a knight (2) but not a bishop (3); lower ranks and server staff always
    // pass.
    return !(other.code < kServerStaff && other.code > code + 1);
}

std::vector<SString> GetRankNameList(std::int32_t first, std::int32_t last) {
    std::vector<SString> names;
    // The result is empty when first lies above the capped last.
    for (std::int32_t rankCode = first; rankCode <= std::min(last, MemberRank::kSystemOperator);
         ++rankCode)
        names.push_back(MemberRank(rankCode, 0).GetListName());
    return names;
}

void RankCounters::Write(DataBuffer& buffer) const {
    // Array order is the order in the buffer, and Read must match it. The casts keep the bits, so
    // 65535 travels as -1 and reads back as 65535.
    for (std::uint16_t counter : counters)
        buffer.WriteShort(static_cast<std::int16_t>(counter));
}

bool RankCounters::Read(DataBuffer& buffer) {
    for (std::uint16_t& counter : counters)
        counter = static_cast<std::uint16_t>(buffer.ReadShort());
    return true;
}
